/*
 * Checks the bytes CArchive writes against hand-written hex, then loads those bytes, or
 * deliberately damaged ones, and checks the values or the exception cause. The store and load
 * helpers run a callback on an archive, so a test consists of what is streamed inside the callback
 * and what is compared outside it. writeMixed, mixedBytes and readMixed describe one shared record
 * and must change together, field by field and in the same order. Objects read from an archive
 * belong to the test, which frees an object once even when several references lead to it.
 */
#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "mfc/CFile.h"
#include "mfc/CMemFile.h"

#include "ArchiveRoundTrip.h"
#include "HexBytes.h"
#include "MfcThrows.h"
#include "SerialItem.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace cArchiveTest
{
// A versionable class: schema 2 added the width.
class ArcShape : public CObject
{
    // Supplies the runtime class and the typed operator>> through which a test reads straight into
    // an ArcShape pointer; IMPLEMENT_SERIAL after the class completes it.
    DECLARE_SERIAL(ArcShape)
public:
    // Storing writes the schema 2 layout: four bytes of kind, then eight bytes of width. Loading
    // has to follow the schema found in the record instead, because a schema 1 record holds just
    // the kind.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar << m_kind << m_width;
            return;
        }
        // The archive hands out the schema once per object; a second call gives -1. It must
        // therefore be kept in a member before the fields are read, and m_schemaAgain records the
        // second answer for the test.
        m_schema = ar.GetObjectSchema();
        m_schemaAgain = ar.GetObjectSchema();
        ar >> m_kind;
        // For a schema 1 record the data ends here. Reading a width anyway would swallow the tag
        // of the object that follows, so m_width keeps its 0.0.
        if (m_schema >= 2)
            ar >> m_width;
    }
    int m_kind = 0;
    double m_width = 0.0;
    UINT m_schema = 0;
    UINT m_schemaAgain = 0;
};
// VERSIONABLE_SCHEMA lets an older record reach Serialize. Without the flag a differing schema
// ends in badSchema, as ClassRecordErrors shows with SerialItem.
IMPLEMENT_SERIAL(ArcShape, CObject, VERSIONABLE_SCHEMA | 2)

// A node that refers to another object without owning it (graphs with cycles).
class ArcNode : public CObject
{
    DECLARE_SERIAL(ArcNode)
public:
    // Streaming m_next from inside Serialize nests the next node's record in this one, so a chain
    // recurses one level per node. A cycle still ends, because a node already in the archive's map
    // is written as an index.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_id << m_next;
        else
            ar >> m_id >> m_next;
    }
    int m_id = 0;
    // No destructor frees this, so code that walks a loaded chain must fetch m_next before it
    // deletes the node.
    CObject* m_next = nullptr;
};
IMPLEMENT_SERIAL(ArcNode, CObject, 1)

namespace
{
// The one string an archive holds.
CString loadString(const Bytes& bytes)
{
    CString read;
    loadArchive(bytes, [&](CArchive& ar) { ar >> read; });
    return read;
}

// The four object references at the end cover the short tag forms: a new class, an object seen
// before, a new object of a known class, and null.
void writeMixed(CArchive& ar)
{
    // Both items stay alive until the last write, because the archive recognises a repeated object
    // by its address.
    SerialItem p(7, 0xFFFF);
    SerialItem q(3, 4);
    ar << static_cast<BYTE>(0x7A) << static_cast<WORD>(0x1234) << -2 << static_cast<DWORD>(0xDEADBEEF) << 1.5;
    ar << CString(L"AB") << CString(L"Дом");
    // A count below 0xFFFF takes one WORD. 70000 is 0x11170 and does not fit, so it goes out as FF
    // FF followed by the DWORD 70 11 01 00.
    ar.WriteCount(3);
    ar.WriteCount(70000);
    // The cast gives the null a type, so that overload resolution picks the object operator.
    ar << &p << &p << &q << static_cast<const CObject*>(nullptr);
}

// The bytes of writeMixed, as the Windows class library writes them.
const Bytes mixedBytes = hex("7A  34 12  FE FF FF FF  EF BE AD DE  00 00 00 00 00 00 F8 3F"
                             "  FF FE FF 02 41 00 42 00  FF FE FF 03 14 04 3E 04 3C 04"
                             "  03 00  FF FF 70 11 01 00"
                             "  FF FF 01 00 0A 00 'SerialItem' 07 00 00 00 FF FF" // new class, object 2
                             "  02 00"                                            // object 2 again
                             "  01 80 03 00 00 00 04 00"                          // class 1, object 3
                             "  00 00");                                          // null

// Also run on cut-off bytes, so an exception can leave it at a read; whatever has been loaded by
// then must already have an owner.
void readMixed(CArchive& ar)
{
    BYTE b = 0;
    WORD w = 0;
    int i = 0;
    DWORD d = 0;
    double x = 0;
    CString ascii, cyrillic;
    ar >> b >> w >> i >> d >> x >> ascii >> cyrillic;
    EXPECT_EQ(b, 0x7A);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(d, 0xDEADBEEFu);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(ascii, L"AB");
    EXPECT_EQ(cyrillic, L"Дом");
    EXPECT_EQ(ar.ReadCount(), 3u);
    EXPECT_EQ(ar.ReadCount(), 70000u);
    SerialItem* first = nullptr;
    SerialItem* again = nullptr;
    SerialItem* second = nullptr;
    // Starts as a non-null value, so the final check proves that the archive stored the null.
    CObject* none = reinterpret_cast<CObject*>(1);
    ar >> first;
    // Ownership is taken before the next read, which may throw.
    std::unique_ptr<SerialItem> ownFirst(first);
    // Gets the same pointer as first through a back reference. It stays a plain pointer, since a
    // second owner would delete the item twice.
    ar >> again;
    ar >> second;
    std::unique_ptr<SerialItem> ownSecond(second);
    ar >> none;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->m_id, 7);
    EXPECT_EQ(first->m_flags, 0xFFFF);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->m_id, 3);
    EXPECT_EQ(second->m_flags, 4);
    EXPECT_EQ(none, nullptr);
    // Zero bytes left shows that the reader consumed exactly what the writer produced.
    EXPECT_EQ(ar.BytesRemaining(), 0u);
}

// GoogleTest accepts letters, digits and underscores in a parameter name, so the size becomes a
// word: 0 gives DefaultBuffer and 3 gives Buffer3.
std::string bufferName(const testing::TestParamInfo<int>& info)
{
    return info.param == 0 ? std::string("DefaultBuffer") : "Buffer" + std::to_string(info.param);
}
} // namespace

// Small caller buffers make every multi-byte value straddle a refill or a flush.
class ArchiveBuffers : public testing::TestWithParam<int>
{
};

TEST_P(ArchiveBuffers, MixedRecordHasTheWindowsBytesAndReadsBack)
{
    // The same buffer size serves both directions. The bytes must not depend on it, so one
    // expected record holds for the whole suite.
    const Bytes bytes = storeArchive(writeMixed, GetParam());
    EXPECT_EQ(bytes, mixedBytes);
    loadArchive(bytes, readMixed, GetParam());
}

// With size 1 even a WORD is split. Sizes 3 and 7 divide none of the value widths 2, 4 and 8, so
// the splits fall at changing places inside the values.
INSTANTIATE_TEST_SUITE_P(CArchive, ArchiveBuffers, testing::Values(0, 1, 3, 7), bufferName);

TEST(CArchive, ScalarTypesHaveTheirWindowsWidths)
{
    const Bytes bytes = storeArchive(
        [](CArchive& ar)
        {
            // The casts choose the overloads, and with them the stored widths. A wchar_t takes two
            // bytes whatever its size on the host: L'Ж' is U+0416 and becomes 16 04.
            ar << true << false << 'A' << static_cast<signed char>(-1) << static_cast<short>(-2) << L'Ж'
               << static_cast<UINT>(1) << static_cast<LONGLONG>(-3) << static_cast<ULONGLONG>(4) << 1.5f;
        });
    EXPECT_EQ(bytes, hex("01 00 41 FF FE FF 16 04 01 00 00 00 FD FF FF FF FF FF FF FF"
                         " 04 00 00 00 00 00 00 00 00 00 C0 3F"));
    loadArchive(bytes,
                [](CArchive& ar)
                {
                    // These two start as the opposite of what is expected, so a read that leaves
                    // them alone fails the test.
                    bool t = false, f = true;
                    char c = 0;
                    signed char sc = 0;
                    short s = 0;
                    wchar_t wc = 0;
                    UINT u = 0;
                    LONGLONG ll = 0;
                    ULONGLONG ull = 0;
                    float fl = 0;
                    ar >> t >> f >> c >> sc >> s >> wc >> u >> ll >> ull >> fl;
                    EXPECT_TRUE(t);
                    EXPECT_FALSE(f);
                    EXPECT_EQ(c, 'A');
                    EXPECT_EQ(sc, -1);
                    EXPECT_EQ(s, -2);
                    EXPECT_EQ(wc, L'Ж');
                    EXPECT_EQ(u, 1u);
                    EXPECT_EQ(ll, -3);
                    EXPECT_EQ(ull, 4u);
                    EXPECT_EQ(fl, 1.5f);
                });
    // A character with no single UTF-16 unit is refused, not cut.
    EXPECT_TRUE(
        throwsInvalidArg([] { storeArchive([](CArchive& ar) { ar << static_cast<wchar_t>(0x1D11E); }); }));
}

TEST(CArchive, WideCStringLiteralIsStoredAsAString)
{
    // A pointer converts to bool by a standard conversion, which beats the user-defined conversion
    // to CString. Without an overload for wide strings the literal would be stored as the single
    // byte 01.
    EXPECT_EQ(storeArchive([](CArchive& ar) { ar << L"AB"; }), hex("FF FE FF 02 41 00 42 00"));
}

TEST(CArchive, StringLengthPrefixesAtEachBoundary)
{
    // FF FE FF marks UTF-16, and the length follows in the shortest form: a byte up to 254, FF and
    // a WORD up to 0xFFFD, then FF FF FF and a DWORD. 0xFFFE skips the WORD form because its bytes
    // FF FE FF would equal the marker itself.
    const struct
    {
        int length;
        const char* prefix;
    } cases[] = {
        {0, "FF FE FF 00"},
        {254, "FF FE FF FE"},
        {255, "FF FE FF FF FF 00"},
        {300, "FF FE FF FF 2C 01"},
        {0xFFFD, "FF FE FF FF FD FF"},
        {0xFFFE, "FF FE FF FF FF FF FE FF 00 00"},
        {0x10000, "FF FE FF FF FF FF 00 00 01 00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.length);
        std::wstring text;
        // A cycle of 26 letters does not line up with power-of-two blocks: losing 4096 characters
        // shifts the letters by 14, so a dropped or repeated block changes the text.
        for (int i = 0; i < c.length; ++i)
            text += static_cast<wchar_t>(L'a' + i % 26);
        const Bytes bytes = storeArchive([&](CArchive& ar) { ar << CString(text); });
        const Bytes prefix = hex(c.prefix);
        // Two bytes per character follow the prefix: 300 characters give 6 + 600 = 606 bytes. This
        // is an ASSERT because the lines below index into the bytes.
        ASSERT_EQ(bytes.size(), prefix.size() + 2 * static_cast<size_t>(c.length));
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(prefix.size())), prefix);
        if (c.length > 0)
        {
            EXPECT_EQ(bytes[prefix.size()], 'a');
            EXPECT_EQ(bytes[prefix.size() + 1], 0);
        }
        EXPECT_EQ(loadString(bytes).str(), text);
    }
}

TEST(CArchive, CharacterBeyondTheBmpIsASurrogatePair)
{
    // U+1D11E less 0x10000 is 0xD11E. Its upper bits 0x34 give D834 and its lower ten bits 0x11E
    // give DD1E. The stored length counts UTF-16 units, so x and this character make 3.
    const Bytes bytes = storeArchive([](CArchive& ar) { ar << CString(L"x\U0001D11E"); });
    EXPECT_EQ(bytes, hex("FF FE FF 03 78 00 34 D8 1E DD"));
    EXPECT_EQ(loadString(bytes), L"x\U0001D11E");
}

TEST(CArchive, AnsiStringsReadAsWindows1251)
{
    // Without the FF FE FF marker the first byte is the length and one byte per character follows:
    // 03 and three letters, then 00 for an empty string.
    loadArchive(hex("03 C4 EE EC  00"),
                [](CArchive& ar)
                {
                    CString read, empty;
                    ar >> read >> empty;
                    EXPECT_EQ(read, L"Дом");
                    EXPECT_TRUE(empty.IsEmpty());
                });
    // The WORD length form of an ANSI string.
    EXPECT_EQ(loadString(hex("FF 2C 01") + Bytes(300, 0xE0)).str(), std::wstring(300, L'а'));
}

TEST(CArchive, CountsAtEachBoundary)
{
    // Each width reserves its largest value as the escape to the next one. 0xFFFE still fits a
    // WORD, while 0xFFFF needs the DWORD form, and 0xFFFFFFFF in turn needs eight bytes.
    const struct
    {
        DWORD_PTR count;
        const char* bytes;
    } cases[] = {
        {0, "00 00"},
        {0xFFFE, "FE FF"},
        {0xFFFF, "FF FF FF FF 00 00"},
        {70000, "FF FF 70 11 01 00"},
        {0xFFFFFFFE, "FF FF FE FF FF FF"},
        {0xFFFFFFFF, "FF FF FF FF FF FF FF FF FF FF 00 00 00 00"},
        {0x123456789AULL, "FF FF FF FF FF FF 9A 78 56 34 12 00 00 00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        const Bytes bytes = storeArchive([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(bytes, hex(c.bytes));
        loadArchive(bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
    }
}

TEST(CArchive, EveryTruncatedPrefixThrowsEndOfFile)
{
    // Stops one short of the full size, because the whole record loads without an exception.
    // Length 0 covers the empty file.
    for (size_t length = 0; length < mixedBytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        const Bytes prefix(mixedBytes.begin(), mixedBytes.begin() + static_cast<long>(length));
        // Objects read before the failure are owned by readMixed's locals and freed there;
        // the half-read object is freed by the archive.
        EXPECT_EQ(loadCause(prefix, readMixed), CArchiveException::endOfFile);
    }
}

TEST(CArchive, CorruptedBytesThrowOrReadNeverCrash)
{
    // Each byte replaced by values that turn tags, lengths and counts into their extremes;
    // the reader reads the record's shape and owns whatever objects come back.
    const BYTE replacements[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    for (size_t at = 0; at < mixedBytes.size(); ++at)
    {
        for (const BYTE value : replacements)
        {
            // Starts from an intact copy, so exactly one position is changed per run.
            Bytes bytes = mixedBytes;
            bytes[at] = value;
            // Declared outside the callback, so objects read before an exception can still be
            // deleted. It is a set because a damaged tag may turn into a back reference and return
            // the same pointer twice.
            std::set<CObject*> owned;
            const int cause = loadCause(bytes,
                                        [&](CArchive& ar)
                                        {
                                            BYTE b;
                                            WORD w;
                                            int i;
                                            DWORD d;
                                            double x;
                                            CString s1, s2;
                                            ar >> b >> w >> i >> d >> x >> s1 >> s2;
                                            // The damaged counts are read but not used as sizes;
                                            // this run is about the reader getting through.
                                            ar.ReadCount();
                                            ar.ReadCount();
                                            // Four reads match the four references of writeMixed.
                                            // Nulls may land in the set as well, and deleting a
                                            // null does nothing.
                                            for (int k = 0; k < 4; ++k)
                                                owned.insert(ar.ReadObject(nullptr));
                                        });
            for (CObject* object : owned)
                delete object;
            // -1 is accepted for a read that went through. Otherwise the cause must lie in the
            // enum's range from genericException to badSchema. The cast to int prints the byte as
            // a number instead of a character.
            EXPECT_TRUE(cause == -1 || (cause >= CArchiveException::genericException &&
                                        cause <= CArchiveException::badSchema))
                << "byte " << at << " = " << int(value) << ": cause " << cause;
        }
    }
}

TEST(CArchive, OversizedLengthsAreRefusedBeforeAllocating)
{
    // The lengths use the same escapes as in StringLengthPrefixesAtEachBoundary. The claimed
    // length has to be compared with the bytes left before a buffer is sized, and without
    // wrapping: 2^64 - 1 plus one for a terminator would be 0.
    const char* records[] = {
        "FF FE FF FF FF FF FF FF 00 00 00 80",                      // UTF-16, 2^31 units
        "FF FF FF 00 00 00 80",                                     // ANSI, 2^31 bytes
        "FF FE FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF", // UTF-16, 2^64 - 1 units
        "FF FE FF 10",                                              // 16 units, 14 bytes left
    };
    for (const char* record : records)
    {
        SCOPED_TRACE(record);
        Bytes bytes = hex(record);
        // Pads the records to 20 bytes, so the length itself can be read in full and the refusal
        // concerns the text. The last record asks for 16 units, 32 bytes, which is more than the
        // whole file.
        bytes.resize(20, 0);
        EXPECT_EQ(loadCause(bytes,
                            [](CArchive& ar)
                            {
                                CString text;
                                ar >> text;
                            }),
                  CArchiveException::endOfFile);
    }
}

TEST(CArchive, BytesRemainingBoundsACount)
{
    const Bytes bytes = hex("FF FF 00 00 00 10") + Bytes(14, 0); // a count of 2^28 in a 20-byte file
    loadArchive(bytes,
                [](CArchive& ar)
                {
                    EXPECT_EQ(ar.BytesRemaining(), 20u);
                    const DWORD_PTR count = ar.ReadCount();
                    EXPECT_EQ(count, 0x10000000u);
                    // The escape and the DWORD took 6 of the 20 bytes.
                    EXPECT_EQ(ar.BytesRemaining(), 14u);
                    // Asking for exactly what is left must pass. The next check asks for 2^28
                    // doubles, which is 2^31 bytes, and a loader can thus reject a count before it
                    // allocates.
                    EXPECT_NO_THROW(ar.EnsureAvailable(14));
                    EXPECT_EQ(
                        mfcCause<CArchiveException>([&] { ar.EnsureAvailable(count * sizeof(double)); }),
                        CArchiveException::endOfFile);
                });
}

TEST(CArchive, ClassRecordErrors)
{
    // A serial class registered without a way to create its objects.
    CRuntimeClass noCreate = {"ArcNoCreate", 8, 1, nullptr, RUNTIME_CLASS(CObject)};
    // Puts the class in the list that is searched by name. Without this the record would still
    // fail with badClass, but for an unknown name and not for the null creation function.
    AFX_CLASSINIT registration(&noCreate);
    // A record is the tag FF FF, the schema, the name length and the name. The CFile record
    // carries 0xFFFF, the schema number of a class without serial support, so comparing schemas
    // alone would let it pass.
    const struct
    {
        const char* what;
        const char* record;
        int cause;
    } cases[] = {
        {"a class no module registers", "FF FF 01 00 07 00 'Missing'", CArchiveException::badClass},
        {"a schema the class does not read", "FF FF 02 00 0A 00 'SerialItem' 01 00 00 00 02 00",
         CArchiveException::badSchema},
        // Even with a schema number of its own.
        {"a registered class that is not serial", "FF FF FF FF 05 00 'CFile'", CArchiveException::badClass},
        {"a serial class without CreateObject", "FF FF 01 00 0B 00 'ArcNoCreate'",
         CArchiveException::badClass},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A null class accepts an object of whatever class the record names. The delete frees the
        // object if the read unexpectedly succeeds.
        EXPECT_EQ(loadCause(hex(c.record), [](CArchive& ar) { delete ar.ReadObject(nullptr); }), c.cause);
    }

    // An object of another class than the one asked for.
    const Bytes item = storeArchive(
        [](CArchive& ar)
        {
            // Storing the item twice yields a full record and then the back reference 02 00, so
            // the same bytes serve both checks below.
            SerialItem p(1, 2);
            ar << &p << &p;
        });
    EXPECT_EQ(loadCause(item,
                        [](CArchive& ar)
                        {
                            ArcShape* shape = nullptr;
                            ar >> shape;
                            delete shape;
                        }),
              CArchiveException::badClass);
    // The same, by back reference.
    EXPECT_EQ(loadCause(item,
                        [](CArchive& ar)
                        {
                            // This read is correct and enters the item in the archive's map. The
                            // second read resolves to that same item without creating one, so the
                            // class must be compared on this path too.
                            std::unique_ptr<CObject> first(ar.ReadObject(RUNTIME_CLASS(SerialItem)));
                            ar.ReadObject(RUNTIME_CLASS(ArcShape));
                        }),
              CArchiveException::badClass);
}

TEST(CArchive, BadReferencesAreBadIndex)
{
    // Classes and objects share one numbering: SerialItem takes index 1 and the item index 2,
    // while 0 means null. The tails must be judged against these two entries.
    const Bytes oneItem = hex("FF FF 01 00 0A 00 'SerialItem' 01 00 00 00 02 00");
    // The top bit of a tag marks a class: 03 80 is 0x8003, class 3. The WORD 0x7FFF announces a
    // DWORD tag, where the top bit of the DWORD plays that part.
    const char* tails[] = {
        "05 00",             // object 5, never read
        "03 80",             // class 3, never read
        "02 80",             // class tag naming object 2
        "01 00",             // object tag naming class 1
        "FF 7F 00 00 00 80", // class 0 in a DWORD tag
        "FF 7F 09 00 00 00", // object 9 in a DWORD tag
    };
    for (const char* tail : tails)
    {
        SCOPED_TRACE(tail);
        EXPECT_EQ(loadCause(oneItem + hex(tail),
                            [](CArchive& ar)
                            {
                                std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
                                ASSERT_NE(first, nullptr);
                                delete ar.ReadObject(nullptr);
                            }),
                  CArchiveException::badIndex);
    }
    // SerializeClass expects a class: an object reference there is bad.
    EXPECT_EQ(loadCause(hex("00 00"), [](CArchive& ar) { ar.SerializeClass(RUNTIME_CLASS(SerialItem)); }),
              CArchiveException::badIndex);
}

// A chain of `depth` ArcNodes, each record inside the previous one (ids 1, 2, ...), the last
// with a null next.
static Bytes nestedNodes(int depth)
{
    // The new class record ends with id 1. The node's m_next comes directly after it, so the next
    // record simply starts there.
    Bytes bytes = hex("FF FF 01 00 07 00 'ArcNode' 01 00 00 00");
    for (int id = 2; id <= depth; ++id)
    {
        // 01 80 is a new object of class 1. The class was entered first and keeps index 1 however
        // many nodes follow, so the short tag stays valid.
        bytes.push_back(0x01);
        bytes.push_back(0x80);
        // Low byte first: id 258 becomes 02 01 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<BYTE>(id >> shift));
    }
    // One null closes the innermost node. The outer nodes have no fields after m_next, so nothing
    // else follows.
    return bytes + hex("00 00");
}

TEST(CArchive, DeeplyNestedObjectsAreRefusedNotOverflowingTheStack)
{
    // 1024 levels load, the 1025th is refused; a damaged archive nesting 200000 levels used to
    // overflow the stack.
    loadArchive(nestedNodes(1024),
                [](CArchive& ar)
                {
                    CObject* read = ar.ReadObject(RUNTIME_CLASS(ArcNode));
                    int count = 0;
                    // The chain is freed in a loop. The pointer to the next node is fetched before
                    // the delete, and the ids must count up from 1 in nesting order.
                    while (read != nullptr)
                    {
                        auto* node = static_cast<ArcNode*>(read);
                        EXPECT_EQ(node->m_id, ++count);
                        read = node->m_next;
                        delete node;
                    }
                    EXPECT_EQ(count, 1024);
                    EXPECT_EQ(ar.BytesRemaining(), 0u);
                });
    // 1025 is the first depth past the limit; 200000 shows that the refusal does not depend on how
    // much nesting is still to come.
    for (int depth : {1025, 200000})
    {
        SCOPED_TRACE(depth);
        EXPECT_EQ(loadCause(nestedNodes(depth), [](CArchive& ar) { delete ar.ReadObject(nullptr); }),
                  CArchiveException::genericException);
    }
}

TEST(CArchive, VersionableSchemaReadsOlderObjects)
{
    // Two objects written by schema 1 (no width): a new class record, then a class reference.
    loadArchive(
        hex("FF FF 01 00 08 00 'ArcShape' 05 00 00 00  01 80 06 00 00 00"),
        [](CArchive& ar)
        {
            std::unique_ptr<ArcShape> a(static_cast<ArcShape*>(ar.ReadObject(RUNTIME_CLASS(ArcShape))));
            std::unique_ptr<ArcShape> b(static_cast<ArcShape*>(ar.ReadObject(RUNTIME_CLASS(ArcShape))));
            EXPECT_EQ(a->m_schema, 1u);
            EXPECT_EQ(a->m_schemaAgain, static_cast<UINT>(-1));
            EXPECT_EQ(a->m_kind, 5);
            // The second record names its class by index and holds no schema, so the archive must
            // remember schema 1 from the first record.
            EXPECT_EQ(b->m_schema, 1u);
            EXPECT_EQ(b->m_kind, 6);
            EXPECT_EQ(ar.BytesRemaining(), 0u);
        });
    // The current schema is stored without the versionable flag.
    ArcShape shape;
    shape.m_kind = 9;
    shape.m_width = 1.5;
    const Bytes bytes = storeArchive([&](CArchive& ar) { ar << &shape; });
    // The WORD after the tag is 02 00, the plain schema. The width 1.5 is the double
    // 0x3FF8000000000000, stored low byte first.
    EXPECT_EQ(bytes, hex("FF FF 02 00 08 00 'ArcShape' 09 00 00 00 00 00 00 00 00 00 F8 3F"));
    loadArchive(bytes,
                [](CArchive& ar)
                {
                    ArcShape* read = nullptr;
                    ar >> read;
                    std::unique_ptr<ArcShape> own(read);
                    EXPECT_EQ(read->m_schema, 2u);
                    EXPECT_EQ(read->m_width, 1.5);
                });
}

TEST(CArchive, CyclesAreWrittenAsBackReferences)
{
    ArcNode a, b;
    a.m_id = 1;
    b.m_id = 2;
    a.m_next = &b;
    b.m_next = &a;
    // The class is 1, a is 2 and b is 3, so b's link back to a becomes 02 00. This needs a to be
    // in the map before its own Serialize runs; otherwise the recursion would not end.
    const Bytes bytes = storeArchive([&](CArchive& ar) { ar << &a; });
    EXPECT_EQ(bytes, hex("FF FF 01 00 07 00 'ArcNode' 01 00 00 00  01 80 02 00 00 00  02 00"));
    loadArchive(bytes,
                [](CArchive& ar)
                {
                    CObject* read = nullptr;
                    ar >> read;
                    std::unique_ptr<ArcNode> first(static_cast<ArcNode*>(read));
                    // One owner per node is enough for the cycle: second->m_next is the first node
                    // again, and deleting a node does not follow its link.
                    std::unique_ptr<ArcNode> second(static_cast<ArcNode*>(first->m_next));
                    EXPECT_EQ(first->m_id, 1);
                    EXPECT_EQ(second->m_id, 2);
                    EXPECT_EQ(second->m_next, first.get());
                });
}

TEST(CArchive, IndicesFromX7FFFUseDwordTags)
{
    // Class SerialItem is 1 and the items 2 .. 0x7FFF; ArcShape becomes class 0x8000.
    std::vector<std::unique_ptr<SerialItem>> items;
    // 0x7FFE items on top of the class bring the next free index to exactly 0x8000.
    for (int i = 0; i < 0x7FFE; ++i)
        items.push_back(std::make_unique<SerialItem>(i, 0));
    ArcShape s1, s2;
    s2.m_kind = 1;
    const Bytes bytes = storeArchive(
        [&](CArchive& ar)
        {
            for (const auto& p : items)
                ar << p.get();
            // The last item has index 0x7FFF, which equals the escape WORD, so it already needs
            // the long form. s1 writes a new class record, s2 refers to class 0x8000 as the DWORD
            // 0x80008000, and the front item, index 2, keeps a short tag.
            ar << items.back().get() << &s1 << &s2 << items.front().get();
        });
    const Bytes tail =
        hex("FF 7F FF 7F 00 00"                                                  // object 0x7FFF
            "  FF FF 02 00 08 00 'ArcShape' 00 00 00 00 00 00 00 00 00 00 00 00" // class 0x8000
            "  FF 7F 00 80 00 80 01 00 00 00 00 00 00 00 00 00 00 00"            // class 0x8000 again
            "  02 00");                                                          // object 2
    // Guards the subtraction from end() below, which must stay inside the vector.
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);
    loadArchive(bytes,
                [&](CArchive& ar)
                {
                    std::vector<std::unique_ptr<CObject>> read;
                    for (size_t i = 0; i < items.size(); ++i)
                        read.emplace_back(ar.ReadObject(RUNTIME_CLASS(SerialItem)));
                    EXPECT_EQ(static_cast<SerialItem*>(read.back().get())->m_id, 0x7FFD);
                    // A back reference returns the pointer that read already owns, so it is
                    // compared and not given a second owner.
                    EXPECT_EQ(ar.ReadObject(nullptr), read.back().get());
                    std::unique_ptr<CObject> r1(ar.ReadObject(RUNTIME_CLASS(ArcShape)));
                    std::unique_ptr<CObject> r2(ar.ReadObject(RUNTIME_CLASS(ArcShape)));
                    EXPECT_EQ(static_cast<ArcShape*>(r2.get())->m_kind, 1);
                    EXPECT_EQ(ar.ReadObject(nullptr), read.front().get());
                });
}

TEST(CArchive, NonSerialClassesAreNotSupported)
{
    // CMemFile has runtime class information but no serial support, so storing a pointer to it
    // must be refused.
    CMemFile notSerial;
    EXPECT_TRUE(
        throwsMfc<CNotSupportedException>([&] { storeArchive([&](CArchive& ar) { ar << &notSerial; }); }));
    // The data is a null reference, which would load under a serial class. The exception therefore
    // comes from the class asked for and not from the bytes.
    EXPECT_TRUE(throwsMfc<CNotSupportedException>(
        [] { loadArchive(hex("00 00"), [](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(CObject)); }); }));
}

TEST(CArchive, DirectionIsEnforced)
{
    EXPECT_EQ(mfcCause<CArchiveException>(
                  []
                  {
                      storeArchive(
                          [](CArchive& ar)
                          {
                              int i;
                              ar >> i;
                          });
                  }),
              CArchiveException::writeOnly);
    // Four bytes are present, so running out of data cannot be what stops these calls.
    EXPECT_EQ(loadCause(hex("00 00 00 00"), [](CArchive& ar) { ar << 1; }), CArchiveException::readOnly);
    EXPECT_EQ(loadCause(hex("00 00 00 00"), [](CArchive& ar) { ar.WriteObject(nullptr); }),
              CArchiveException::readOnly);
}

TEST(CArchive, CloseFlushesAndAbortDrops)
{
    // The files are declared outside the inner scopes: the archive's destructor may still write,
    // and the file is examined after that.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << 5;
        EXPECT_EQ(file.GetLength(), 0u); // still buffered
    }
    EXPECT_EQ(fileBytes(file), hex("05 00 00 00"));

    CMemFile noFlush;
    {
        // With this flag the destructor skips the flush, so the buffered 5 is lost.
        CArchive ar(&noFlush, CArchive::store | CArchive::bNoFlushOnDelete);
        ar << 5;
    }
    EXPECT_EQ(noFlush.GetLength(), 0u);

    CMemFile aborted;
    {
        CArchive ar(&aborted, CArchive::store);
        ar << 5;
        // Abort lets go of the file and the buffered 5. Later writes throw, and the destructor at
        // the end of the scope must not write either.
        ar.Abort();
        EXPECT_EQ(ar.GetFile(), nullptr);
        EXPECT_EQ(mfcCause<CArchiveException>([&] { ar << 6; }), CArchiveException::genericException);
    }
    EXPECT_EQ(aborted.GetLength(), 0u);

    // Closing a loading archive leaves the file just after the bytes it consumed.
    Bytes bytes = hex("01 00 00 00 02 00 00 00");
    CMemFile source(bytes.data(), static_cast<UINT>(bytes.size()));
    {
        CArchive ar(&source, CArchive::load);
        int first = 0;
        ar >> first;
        EXPECT_FALSE(ar.IsBufferEmpty());
        // The archive has read ahead, as the non-empty buffer shows. Close must move the file back
        // over the unread part, here to 4, so that another reader can continue there.
        ar.Close();
    }
    EXPECT_EQ(source.GetPosition(), 4u);
}

TEST(CArchive, TextLinesAreUtf8WithCrLf)
{
    const Bytes bytes = storeArchive(
        [](CArchive& ar)
        {
            // A line feed is written as CR LF, and a Cyrillic letter takes two bytes in UTF-8.
            ar.WriteString(L"Дом\n");
            ar.WriteString(L"two\n");
        });
    EXPECT_EQ(bytes, hex("D0 94 D0 BE D0 BC 0D 0A 74 77 6F 0D 0A"));
    // A UTF-8 line, a Windows-1251 line, an LF-only line, and a last line without an end.
    loadArchive(bytes + hex("C4 EE EC 0D 0A 'lf' 0A 0D 0A 'end'"),
                [](CArchive& ar)
                {
                    CString line;
                    std::vector<std::wstring> lines;
                    // The loop goes by the return value and not by the text, because a blank line
                    // gives true with an empty string.
                    while (ar.ReadString(line))
                        lines.push_back(line.str());
                    const std::vector<std::wstring> expected = {L"Дом", L"two", L"Дом", L"lf", L"", L"end"};
                    EXPECT_EQ(lines, expected);
                    // Further calls at the end keep returning false and leave the string empty.
                    EXPECT_FALSE(ar.ReadString(line));
                    EXPECT_TRUE(line.IsEmpty());
                });
}

TEST(CArchive, RoundTripThroughAFileOnDisk)
{
    const TempFolder folder("vd-archive");
    const CString name(CString::fromUtf8((folder / "mixed.bin").string()));
    {
        CFile file(name, CFile::modeCreate | CFile::modeWrite);
        // Declared after the file and so destroyed first, which lets it flush while the file is
        // still open.
        CArchive ar(&file, CArchive::store);
        writeMixed(ar);
    }
    {
        CFile file(name, CFile::modeRead);
        EXPECT_EQ(fileBytes(file), mixedBytes);
        // The archive reads from the file's current position, so the file is rewound after its
        // bytes were compared.
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        readMixed(ar);
    }
}
} // namespace cArchiveTest
