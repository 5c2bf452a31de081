/*
 * Checks run-time class records (lookup by name, derivation, object creation, registration
 * lifetime and stored form) and then the exceptions raised by the AfxThrow functions. Three small
 * classes, each derived from the one before, add one ability at a time: type identity, creation,
 * serialization. The IMPLEMENT macros register them at namespace scope, so the name lookups work
 * with no setup inside the tests. Thrown exceptions are caught as pointers to the base class,
 * inspected, and released by the handler with Delete.
 */
#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "mfc/CMemFile.h"
#include "mfc/CObject.h"

#include "ArchiveRoundTrip.h"
#include "HexBytes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cwchar>
#include <memory>

namespace cObjectTest
{
// A small hierarchy: dynamic only, dynamically creatable, serial.
class ObjBase : public CObject
{
    DECLARE_DYNAMIC(ObjBase)
};
IMPLEMENT_DYNAMIC(ObjBase, CObject)

class ObjCreatable : public ObjBase
{
    DECLARE_DYNCREATE(ObjCreatable)
};
IMPLEMENT_DYNCREATE(ObjCreatable, ObjBase)

class ObjSerial : public ObjCreatable
{
    DECLARE_SERIAL(ObjSerial)
};
// Store writes this schema number in front of the class name. ClassRecordStoresAndLoads spells it
// out as the bytes 03 00, so a change here has to be matched there.
IMPLEMENT_SERIAL(ObjSerial, ObjCreatable, 3)

TEST(CRuntimeClass, RegisteredClassesAreFoundByNarrowOrWideName)
{
    EXPECT_EQ(CRuntimeClass::FromName("ObjSerial"), RUNTIME_CLASS(ObjSerial));
    EXPECT_EQ(CRuntimeClass::FromName(L"ObjSerial"), RUNTIME_CLASS(ObjSerial));
    EXPECT_EQ(CRuntimeClass::FromName("ObjBase"), RUNTIME_CLASS(ObjBase));
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
    // Exact, case-sensitive names only.
    EXPECT_EQ(CRuntimeClass::FromName("objserial"), nullptr);
    // The last letter is ł, not l: a wide name with a character outside ASCII must not match a
    // registered name that merely looks like it.
    EXPECT_EQ(CRuntimeClass::FromName(L"ObjSeriał"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(""), nullptr);
    // The cast picks the narrow overload; a bare nullptr would fit the wide one equally well and
    // not compile.
    EXPECT_EQ(CRuntimeClass::FromName(static_cast<const char*>(nullptr)), nullptr);
}

TEST(CRuntimeClass, DerivationAndKind)
{
    ObjSerial serial;
    ObjCreatable creatable;
    EXPECT_TRUE(RUNTIME_CLASS(ObjSerial)->IsDerivedFrom(RUNTIME_CLASS(ObjBase)));
    EXPECT_TRUE(RUNTIME_CLASS(ObjSerial)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    // A class counts as derived from itself, so a true answer does not prove a strict subclass.
    EXPECT_TRUE(RUNTIME_CLASS(ObjBase)->IsDerivedFrom(RUNTIME_CLASS(ObjBase)));
    EXPECT_FALSE(RUNTIME_CLASS(ObjBase)->IsDerivedFrom(RUNTIME_CLASS(ObjSerial)));
    EXPECT_FALSE(RUNTIME_CLASS(ObjBase)->IsDerivedFrom(nullptr));
    EXPECT_TRUE(serial.IsKindOf(RUNTIME_CLASS(ObjCreatable)));
    EXPECT_FALSE(creatable.IsKindOf(RUNTIME_CLASS(ObjSerial)));
    // Through a base pointer the dynamic class answers.
    const CObject& asObject = serial;
    EXPECT_EQ(asObject.GetRuntimeClass(), RUNTIME_CLASS(ObjSerial));
    // Being creatable is not enough to be serializable: ObjSerial uses the SERIAL macros, its base
    // ObjCreatable just the DYNCREATE ones.
    EXPECT_TRUE(serial.IsSerializable());
    EXPECT_FALSE(creatable.IsSerializable());
}

TEST(CRuntimeClass, CreateObjectMakesTheNamedClass)
{
    // The caller owns what CreateObject returns, hence the unique_ptr, which deletes through the
    // virtual destructor of CObject.
    std::unique_ptr<CObject> byClass(RUNTIME_CLASS(ObjCreatable)->CreateObject());
    ASSERT_NE(byClass, nullptr);
    EXPECT_EQ(byClass->GetRuntimeClass(), RUNTIME_CLASS(ObjCreatable));
    std::unique_ptr<CObject> byName(CRuntimeClass::CreateObject("ObjSerial"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->GetRuntimeClass(), RUNTIME_CLASS(ObjSerial));
    std::unique_ptr<CObject> byWideName(CRuntimeClass::CreateObject(L"ObjSerial"));
    ASSERT_NE(byWideName, nullptr);
    EXPECT_EQ(byWideName->GetRuntimeClass(), RUNTIME_CLASS(ObjSerial));
    // Not creatable, and not registered.
    EXPECT_EQ(RUNTIME_CLASS(ObjBase)->CreateObject(), nullptr);
    // A registered class that cannot be created and an unregistered name both give null, so the
    // result alone does not tell a caller which of the two happened.
    EXPECT_EQ(CRuntimeClass::CreateObject("ObjBase"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject(L"NoSuchClass"), nullptr);
}

TEST(CRuntimeClass, RegistrationLastsAsLongAsItsClassInit)
{
    // The fields are name, object size, schema, creation function and base class. Both records
    // carry the same name, and the checks compare addresses, which shows which of the two
    // answered.
    CRuntimeClass first = {"ObjScoped", 8, 1, nullptr, RUNTIME_CLASS(CObject)};
    CRuntimeClass second = {"ObjScoped", 8, 2, nullptr, RUNTIME_CLASS(CObject)};
    // Building a record does not register it; the AFX_CLASSINIT object does.
    EXPECT_EQ(CRuntimeClass::FromName("ObjScoped"), nullptr);
    {
        AFX_CLASSINIT loadFirst(&first);
        EXPECT_EQ(CRuntimeClass::FromName("ObjScoped"), &first);
        {
            // A second module defining the same name answers until it is unloaded.
            AFX_CLASSINIT loadSecond(&second);
            EXPECT_EQ(CRuntimeClass::FromName(L"ObjScoped"), &second);
        }
        // Leaving the inner block destroyed loadSecond, which withdrew its own record and
        // uncovered the first one again.
        EXPECT_EQ(CRuntimeClass::FromName("ObjScoped"), &first);
    }
    EXPECT_EQ(CRuntimeClass::FromName("ObjScoped"), nullptr);
}

TEST(CRuntimeClass, ClassRecordStoresAndLoads)
{
    // The record holds the class's schema (3) and its name as IMPLEMENT_SERIAL gave them.
    const Bytes bytes = storeArchive([](CArchive& ar) { RUNTIME_CLASS(ObjSerial)->Store(ar); });
    // 03 00 is the schema as a little-endian 16-bit value and 09 00 the length of the name; the
    // nine characters follow without a terminator.
    EXPECT_EQ(bytes, hex("03 00 09 00 'ObjSerial'"));

    // Loading gives the class and the stored schema; an unknown name gives null, with its
    // bytes consumed and the schema still reported.
    loadArchive(bytes + hex("07 00 04 00 'None' 2A"),
                [](CArchive& ar)
                {
                    UINT schema = 0;
                    EXPECT_EQ(CRuntimeClass::Load(ar, &schema), RUNTIME_CLASS(ObjSerial));
                    EXPECT_EQ(schema, 3u);
                    EXPECT_EQ(CRuntimeClass::Load(ar, &schema), nullptr);
                    EXPECT_EQ(schema, 7u);
                    // Reading 2A here proves that the unknown name was consumed in full; a loader
                    // that stopped early would leave one of its letters to be read instead.
                    BYTE next = 0;
                    ar >> next;
                    EXPECT_EQ(next, 0x2A);
                });
}

TEST(CException, ThrownAsPointersOfTheirClass)
{
    try
    {
        AfxThrowFileException(CFileException::diskFull, ENOSPC, L"C:\\out.dat");
    }
    catch (CException* e)
    {
        // Guards the static_cast below: for an exception of another class the test ends before the
        // cast.
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
        const CFileException* file = static_cast<CFileException*>(e);
        EXPECT_EQ(file->m_cause, CFileException::diskFull);
        EXPECT_EQ(file->m_lOsError, ENOSPC);
        EXPECT_EQ(file->m_strFileName, L"C:\\out.dat");
        e->Delete();
    }
    const struct
    {
        // Lambdas without captures convert to plain function pointers, so each row can hold its
        // own throwing call.
        void (*thrower)();
        CRuntimeClass* runtimeClass;
    } cases[] = {
        {[] { AfxThrowArchiveException(CArchiveException::badClass); }, RUNTIME_CLASS(CArchiveException)},
        {[] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException)},
        {[] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
        {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.runtimeClass->m_lpszClassName);
        try
        {
            c.thrower();
            // The checks sit in the handler, so without this line a thrower that simply returned
            // would let its row pass.
            ADD_FAILURE() << "nothing thrown";
        }
        catch (CException* e)
        {
            // Compares the exact class, since IsKindOf would also accept a subclass.
            EXPECT_EQ(e->GetRuntimeClass(), c.runtimeClass);
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
            EXPECT_FALSE(e->GetErrorMessage().IsEmpty());
            e->Delete();
        }
    }
}

TEST(CException, ErrorMessageIsTruncatedToTheBuffer)
{
    CArchiveException e(CArchiveException::endOfFile, L"plan.dat");
    const CString full = e.GetErrorMessage();
    EXPECT_NE(full.Find(L"plan.dat"), -1);
    wchar_t small[6];
    UINT help = 99;
    EXPECT_TRUE(e.GetErrorMessage(small, 6, &help));
    // A buffer of six holds five characters and the terminator, hence Left(5).
    EXPECT_EQ(std::wstring(small), full.Left(5).str());
    // The starting value 99 shows that the call really wrote the 0.
    EXPECT_EQ(help, 0u);
    EXPECT_FALSE(e.GetErrorMessage(small, 0));
    // The base class has no message.
    CException plain;
    // A marker: the failed call must still overwrite it with an empty string.
    small[0] = L'x';
    EXPECT_FALSE(plain.GetErrorMessage(small, 6));
    EXPECT_EQ(small[0], L'\0');
    EXPECT_TRUE(plain.GetErrorMessage().IsEmpty());
}

TEST(CException, ErrnoMapsToFileCauses)
{
    // Several errno values fold into one cause (EACCES, EISDIR and EEXIST all give accessDenied),
    // so a cause cannot be turned back into its errno. ECONNRESET stands for the codes with no
    // cause of their own, which end up as genericException.
    const struct
    {
        int osError;
        int cause;
    } cases[] = {
        {0, CFileException::none},
        {ENOENT, CFileException::fileNotFound},
        {ENOTDIR, CFileException::badPath},
        {ENAMETOOLONG, CFileException::badPath},
        {EMFILE, CFileException::tooManyOpenFiles},
        {EACCES, CFileException::accessDenied},
        {EISDIR, CFileException::accessDenied},
        {EEXIST, CFileException::accessDenied},
        {EBADF, CFileException::invalidFile},
        {ESPIPE, CFileException::badSeek},
        {EIO, CFileException::hardIO},
        {ETXTBSY, CFileException::sharingViolation},
        {ENOLCK, CFileException::lockViolation},
        {ENOSPC, CFileException::diskFull},
        {EDQUOT, CFileException::diskFull},
        {ECONNRESET, CFileException::genericException},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFileException::OsErrorToException(c.osError), c.cause) << "errno " << c.osError;
}
} // namespace cObjectTest
