/*
 * Checks the extended data and the extension dictionary that a database object can carry. The data
 * goes in as a resbuf chain, is copied out again and turned into text, so that a whole chain is
 * compared as one string. The fixture gives each test a new database with one xrecord in it, which
 * the tests open, change and close by its id. They cover registration of applications, replacement
 * per application, refusal of malformed input, filing, reactors and undo, and the life of the
 * dictionary together with its object.
 */
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbObjectReactor.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbRegAppTableRecord.h"
#include "db/AcDbXrecord.h"
#include "db/DbResbufFiling.h"
#include "db/DbUndo.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "db/resbuf.h"
#include "rx/AcadErrorStatus.h"

#include "AbortRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace dbXDataTest
{
namespace
{
// Extended data as text: "code:value|" per node (strings, reals, 16/32-bit integers, points).
std::wstring describe(const resbuf* chain)
{
    // An empty chain gives an empty string, so a null result from xData can be compared as text as
    // well.
    std::wstring text;
    for (const resbuf* node = chain; node != nullptr; node = node->rbnext)
    {
        wchar_t buffer[96];
        // The value type derived from the code decides which member of the resval union is read;
        // reading another member would give meaningless data. A type without a case is written as
        // "?", so it still shows up in a comparison.
        switch (vdResbufValueType(node->restype))
        {
        case VdResbufValueType::kString:
        case VdResbufValueType::kHandle:
            std::swprintf(buffer, 96, L"%d:%ls|", node->restype, node->resval.rstring);
            break;
        case VdResbufValueType::kReal:
            std::swprintf(buffer, 96, L"%d:%g|", node->restype, node->resval.rreal);
            break;
        case VdResbufValueType::kInt16:
            std::swprintf(buffer, 96, L"%d:%d|", node->restype, node->resval.rint);
            break;
        case VdResbufValueType::kInt32:
            std::swprintf(buffer, 96, L"%d:%d|", node->restype, node->resval.rlong);
            break;
        case VdResbufValueType::kPoint3d:
            std::swprintf(buffer, 96, L"%d:%g,%g,%g|", node->restype, node->resval.rpoint[0],
                          node->resval.rpoint[1], node->resval.rpoint[2]);
            break;
        default:
            std::swprintf(buffer, 96, L"%d:?|", node->restype);
            break;
        }
        text += buffer;
    }
    return text;
}

// The object's extended data (of one application, or all) as text; frees the copy.
std::wstring xdataOf(const AcDbObject* object, const ACHAR* app = nullptr)
{
    // xData hands out a copy that the caller must free. It returns null when there is no data for
    // the application, hence the check before the release.
    resbuf* chain = object->xData(app);
    const std::wstring text = describe(chain);
    if (chain != nullptr)
        acutRelRb(chain);
    return text;
}

// Takes over the chain and frees it whether the call succeeds or not, so tests can pass the result
// of acutBuildList directly. A chain must not be used again after this call. The data is read back
// later, so the object has to hold its own copy.
Acad::ErrorStatus setXData(AcDbObject* object, resbuf* chain)
{
    const Acad::ErrorStatus es = object->setXData(chain);
    acutRelRb(chain);
    return es;
}

// Adds the name to the table of registered applications, which setXData consults for an object in
// a database. The record and the table are both closed at the end, since later calls need to open
// the table again. A failed ASSERT leaves this helper but not the calling test.
void registerApp(AcDbDatabase& db, const ACHAR* name)
{
    AcDbRegAppTable* table = nullptr;
    ASSERT_EQ(db.getRegAppTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbRegAppTableRecord;
    ASSERT_EQ(record->setName(name), Acad::eOk);
    ASSERT_EQ(table->add(record), Acad::eOk);
    record->close();
    table->close();
}

// Keeps the notifications in the order they arrive, so a test can check their sequence as well as
// their number. The object holds a plain pointer to the watcher, which therefore has to be removed
// before it goes out of scope.
class XDataWatcher : public AcDbObjectReactor
{
public:
    void modifiedXData(const AcDbObject*) override { events.push_back(L"modifiedXData"); }
    void modified(const AcDbObject*) override { events.push_back(L"modified"); }
    std::vector<std::wstring> events;
};

class DbXDataTest : public ::testing::Test
{
protected:
    // The database owns the record after the add; the tests keep its id and not the pointer.
    // Closing it here lets each test open it in the mode it needs.
    void SetUp() override
    {
        auto* record = new AcDbXrecord;
        ASSERT_EQ(db.addAcDbObject(objectId, record), Acad::eOk);
        record->close();
    }

    // The caller must close or cancel the object. While it is open for write, a second open of the
    // same object would be refused.
    AcDbObject* openForWrite()
    {
        AcDbObject* object = nullptr;
        EXPECT_EQ(acdbOpenAcDbObject(object, objectId, AcDb::kForWrite), Acad::eOk);
        return object;
    }

    AcDbDatabase db;
    AcDbObjectId objectId;
};

TEST_F(DbXDataTest, ApplicationsMustBeRegisteredInTheDrawing)
{
    AcDbObject* object = openForWrite();
    // A chain built by acutBuildList ends at the 0 code, which is the end mark of the argument
    // list and does not become a node.
    EXPECT_EQ(setXData(object, acutBuildList(1001, L"VDUT_SHADE", 1000, L"2A", 0)), Acad::eInvalidInput);
    EXPECT_EQ(object->xData(), nullptr);
    // One unregistered application refuses the whole chain.
    EXPECT_EQ(setXData(object, acutBuildList(1001, L"ACAD", 1000, L"a", 1001, L"VDUT_SHADE", 1000, L"b", 0)),
              Acad::eInvalidInput);
    EXPECT_EQ(object->xData(), nullptr);

    registerApp(db, L"VDUT_SHADE");
    // Names match without regard to case, and the data keeps the spelling given in the chain and
    // not the one in the table. The lookup with capitals then finds the lower-case entry.
    EXPECT_EQ(setXData(object, acutBuildList(1001, L"vdut_shade", 1000, L"2A", 0)), Acad::eOk);
    EXPECT_EQ(xdataOf(object), L"1001:vdut_shade|1000:2A|");
    EXPECT_EQ(xdataOf(object, L"VDUT_SHADE"), L"1001:vdut_shade|1000:2A|");
    object->close();

    // Changing an object open for read goes through the abort handler and changes nothing.
    ASSERT_EQ(acdbOpenAcDbObject(object, objectId, AcDb::kForRead), Acad::eOk);
    {
        // The recorder lives just inside these braces, so it catches the message of this one call.
        AbortRecorder recorder;
        EXPECT_EQ(setXData(object, acutBuildList(1001, L"ACAD", 1000, L"x", 0)), Acad::eNotOpenForWrite);
        EXPECT_EQ(recorder.messages().size(), 1u);
    }
    EXPECT_EQ(xdataOf(object), L"1001:vdut_shade|1000:2A|");
    object->close();

    // An object outside any database takes any application.
    AcDbXrecord loose;
    // Without a database there is no table to look the name up in.
    EXPECT_EQ(setXData(&loose, acutBuildList(1001, L"UNKNOWN_APP", 1070, 3, 0)), Acad::eOk);
    EXPECT_EQ(xdataOf(&loose), L"1001:UNKNOWN_APP|1070:3|");
}

TEST_F(DbXDataTest, EachApplicationsDataIsReplacedOnItsOwn)
{
    registerApp(db, L"Alpha");
    // A Cyrillic name checks that the matching by case goes beyond the Latin letters: a later step
    // removes this data under its lower-case spelling.
    registerApp(db, L"Бета");
    AcDbObject* object = openForWrite();
    ASSERT_EQ(
        setXData(object, acutBuildList(1001, L"Alpha", 1000, L"a1", 1040, 1.5, 1001, L"Бета", 1070, 2, 0)),
        Acad::eOk);

    struct Step
    {
        resbuf* chain;
        const wchar_t* all;
    };
    // The steps build on each other, so their order matters: each expected text is the state after
    // all steps up to that one. The first replaces both values of Alpha, the string and the real,
    // with a single integer. All chains are built up front, and each is freed by setXData in its
    // own pass.
    const Step steps[] = {
        // Replacing Alpha keeps its place; Бета is untouched.
        {acutBuildList(1001, L"ALPHA", 1071, 70000, 0), L"1001:ALPHA|1071:70000|1001:Бета|1070:2|"},
        // A new application is appended.
        {acutBuildList(1001, L"ACAD", 1000, L"c", 1010, nullptr, 0),
         L"1001:ALPHA|1071:70000|1001:Бета|1070:2|1001:ACAD|1000:c|1010:0,0,0|"},
        // An application named without items loses its data.
        {acutBuildList(1001, L"бета", 0), L"1001:ALPHA|1071:70000|1001:ACAD|1000:c|1010:0,0,0|"},
        // Removing one that has none changes nothing.
        {acutBuildList(1001, L"Бета", 0), L"1001:ALPHA|1071:70000|1001:ACAD|1000:c|1010:0,0,0|"},
    };
    for (const Step& step : steps)
    {
        EXPECT_EQ(setXData(object, step.chain), Acad::eOk);
        EXPECT_EQ(xdataOf(object), step.all);
    }
    EXPECT_EQ(xdataOf(object, L"acad"), L"1001:ACAD|1000:c|1010:0,0,0|");
    // The application is still registered, but its group is gone, so the lookup gives a null chain
    // and an empty text.
    EXPECT_EQ(xdataOf(object, L"Бета"), L"");
    object->close();
}

TEST_F(DbXDataTest, MalformedChainsAreRefusedAndChangeNothing)
{
    AcDbObject* object = openForWrite();
    ASSERT_EQ(setXData(object, acutBuildList(1001, L"ACAD", 1000, L"kept", 0)), Acad::eOk);
    // In order: a value before any application name, an empty application name, and two codes
    // below 1000, which extended data does not use. The last two follow a valid name, so checking
    // the first node alone would not catch them.
    const std::vector<resbuf*> bad = {
        acutBuildList(1000, L"no application first", 0),
        acutBuildList(1001, L"", 1000, L"empty name", 0),
        acutBuildList(1001, L"ACAD", 1, L"not an extended data code", 0),
        acutBuildList(1001, L"ACAD", 40, 1.0, 0),
    };
    for (resbuf* chain : bad)
    {
        EXPECT_EQ(setXData(object, chain), Acad::eInvalidInput);
        EXPECT_EQ(xdataOf(object), L"1001:ACAD|1000:kept|");
    }
    object->close();
}

// A stream whose extended data is no well-formed chain of application groups (a damaged
// drawing) is refused: stored as it stood, xData would walk a value that is no name as one.
TEST_F(DbXDataTest, StreamsWithMalformedExtendedDataAreRefused)
{
    // This record is in no database, so no application name has to be registered and a refusal can
    // come from the form of the chain alone.
    AcDbXrecord target;
    ASSERT_EQ(setXData(&target, acutBuildList(1001, L"ACAD", 1000, L"kept", 0)), Acad::eOk);
    const std::vector<resbuf*> bad = {
        acutBuildList(40, 1.5, 0),
        acutBuildList(1000, L"no application first", 0),
        acutBuildList(1001, L"", 1000, L"empty name", 0),
        acutBuildList(1001, L"ACAD", 1, L"not an extended data code", 0),
        acutBuildList(1001, L"ACAD", 1000, L"x", 90, 7, 0),
    };
    for (resbuf* chain : bad)
    {
        // The object part: owner, extended data, extension dictionary.
        vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
        // The fields are written by hand in the order the base class reads them. The ids are null,
        // so the chain between them is the one damaged part and the read cannot fail for another
        // reason.
        filer.writeSoftPointerId(AcDbObjectId());
        ASSERT_EQ(vdhost::dwgOutResbufChain(&filer, chain), Acad::eOk);
        filer.writeHardOwnershipId(AcDbObjectId());
        acutRelRb(chain);
        filer.rewind();
        // The qualified call reads just the base part. The virtual one would go on to the
        // xrecord's own fields, which this stream does not have.
        EXPECT_EQ(target.AcDbObject::dwgInFields(&filer), Acad::eFilerError);
        EXPECT_EQ(xdataOf(&target, L"ACAD"), L"1001:ACAD|1000:kept|");
    }

    // In DXF the extended data is the groups from the first 1001 on.
    vdhost::DxfMemoryFiler dxf;
    // The stream starts with the good group of the target itself and the bad one is appended, so
    // the read meets valid data first. It must still refuse the whole and keep what the target
    // had.
    ASSERT_EQ(target.AcDbObject::dxfOutFields(&dxf), Acad::eOk);
    dxf.writeItem(1001, L"");
    dxf.writeItem(1000, L"empty name");
    dxf.rewind();
    EXPECT_EQ(target.dxfIn(&dxf), Acad::eBadDxfSequence);
    EXPECT_EQ(xdataOf(&target), L"1001:ACAD|1000:kept|");
}

TEST_F(DbXDataTest, ExtendedDataIsFiledWithTheObject)
{
    registerApp(db, L"VDUT_SHADE");
    AcDbObject* object = openForWrite();
    ads_point where = {1.0, 2.0, 3.0};
    // The chain covers each value type that describe prints in full: string, point, real, a
    // negative 16-bit integer and 123456, which would not fit into 16 bits.
    ASSERT_EQ(setXData(object, acutBuildList(1001, L"VDUT_SHADE", 1000, L"1F", 1010, where, 1001, L"ACAD",
                                             1040, 0.25, 1070, -4, 1071, 123456, 0)),
              Acad::eOk);
    const std::wstring expected =
        L"1001:VDUT_SHADE|1000:1F|1010:1,2,3|1001:ACAD|1040:0.25|1070:-4|1071:123456|";

    // The copy filer and the file filer may store the application names in different ways, so the
    // same text is expected from both.
    for (AcDb::FilerType type : {AcDb::kCopyFiler, AcDb::kFileFiler})
    {
        vdhost::DwgMemoryFiler filer(type, &db);
        ASSERT_EQ(object->dwgOutFields(&filer), Acad::eOk);
        filer.rewind();
        AcDbXrecord copy;
        ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(xdataOf(&copy), expected) << type;
    }
    AcDbXrecord copy;
    ASSERT_EQ(copy.copyFrom(object), Acad::eOk);
    EXPECT_EQ(xdataOf(&copy), expected);
    object->close();
}

TEST_F(DbXDataTest, ReactorsHearOfTheChangeAndUndoRestoresTheOldData)
{
    AcDbObject* object = openForWrite();
    ASSERT_EQ(setXData(object, acutBuildList(1001, L"ACAD", 1000, L"before", 0)), Acad::eOk);
    XDataWatcher watcher;
    object->addReactor(&watcher);
    object->close();
    watcher.events.clear(); // the close of the first change

    // The group is opened before the object and ended after its close, so the whole change from
    // open to close falls into one undo step.
    vdhost::beginUndoGroup(&db);
    object = openForWrite();
    ASSERT_EQ(setXData(object, acutBuildList(1001, L"ACAD", 1000, L"after", 0)), Acad::eOk);
    object->close();
    vdhost::endUndoGroup(&db);
    // The notice about the extended data comes before the general one, and each arrives once.
    EXPECT_EQ(watcher.events, (std::vector<std::wstring>{L"modifiedXData", L"modified"}));

    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    ASSERT_EQ(acdbOpenAcDbObject(object, objectId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(xdataOf(object), L"1001:ACAD|1000:before|");
    // The watcher is a local variable while the object lives on in the fixture's database, so the
    // object must drop its pointer before the test ends.
    object->removeReactor(&watcher);
    object->close();
}

TEST_F(DbXDataTest, ExtensionDictionaryIsCreatedOnceAndReleasedWhenEmpty)
{
    AcDbObject* object = openForWrite();
    EXPECT_TRUE(object->extensionDictionary().isNull());
    ASSERT_EQ(object->createExtensionDictionary(), Acad::eOk);
    const AcDbObjectId dictionaryId = object->extensionDictionary();
    ASSERT_FALSE(dictionaryId.isNull());
    // A second create reports that the dictionary exists and must not replace it; a new one would
    // leave the entries of the first without an owner.
    EXPECT_EQ(object->createExtensionDictionary(), Acad::eAlreadyInDb);
    EXPECT_EQ(object->extensionDictionary(), dictionaryId);

    AcDbDictionary* dictionary = nullptr;
    ASSERT_EQ(acdbOpenObject(dictionary, dictionaryId, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(dictionary->ownerId(), objectId);
    auto* record = new AcDbXrecord;
    AcDbObjectId recordId;
    ASSERT_EQ(dictionary->setAt(L"Data", record, recordId), Acad::eOk);
    record->close();
    // The dictionary is closed before the release below, which has to open it to see whether it is
    // empty. With it closed, the refusal is due to its content.
    dictionary->close();

    EXPECT_EQ(object->releaseExtensionDictionary(), Acad::eContainerNotEmpty);
    EXPECT_EQ(object->extensionDictionary(), dictionaryId);
    ASSERT_EQ(acdbOpenObject(dictionary, dictionaryId, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(dictionary->remove(recordId), Acad::eOk);
    dictionary->close();
    EXPECT_EQ(object->releaseExtensionDictionary(), Acad::eOk);
    EXPECT_TRUE(object->extensionDictionary().isNull());
    EXPECT_TRUE(dictionaryId.isErased());
    // Releasing when there is no dictionary is not an error, so a caller need not check first.
    EXPECT_EQ(object->releaseExtensionDictionary(), Acad::eOk);
    object->close();

    AcDbXrecord loose;
    EXPECT_EQ(loose.createExtensionDictionary(), Acad::eNoDatabase);
}

// The extension dictionary and what it holds go with their object: erase, unerase, cancel of
// an erase, undo and redo.
TEST_F(DbXDataTest, ExtensionDictionaryIsErasedAndUnerasedWithItsObject)
{
    AcDbObject* object = openForWrite();
    ASSERT_EQ(object->createExtensionDictionary(), Acad::eOk);
    const AcDbObjectId dictionaryId = object->extensionDictionary();
    object->close();
    AcDbDictionary* dictionary = nullptr;
    ASSERT_EQ(acdbOpenObject(dictionary, dictionaryId, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbXrecord;
    AcDbObjectId recordId;
    ASSERT_EQ(dictionary->setAt(L"Data", record, recordId), Acad::eOk);
    record->close();
    dictionary->close();
    // Reads the erase flags of the object, its dictionary and the entry in it at the moment of the
    // call. The ids stay valid after an erase, so nothing has to be opened.
    const auto states = [&] {
        return std::vector<bool>{objectId.isErased(), dictionaryId.isErased(), recordId.isErased()};
    };
    const std::vector<bool> live{false, false, false};
    const std::vector<bool> gone{true, true, true};

    object = openForWrite();
    ASSERT_EQ(object->erase(), Acad::eOk);
    EXPECT_EQ(states(), gone);
    ASSERT_EQ(object->erase(false), Acad::eOk);
    EXPECT_EQ(states(), live);
    ASSERT_EQ(object->erase(), Acad::eOk);
    // Cancel also closes the object, which is why it is opened again further down. It takes back
    // all changes since the open, here an erase, an unerase and another erase.
    ASSERT_EQ(object->cancel(), Acad::eOk); // the erase is taken back with the rest
    EXPECT_EQ(states(), live);

    // An open dictionary cannot follow: the erase is refused and nothing changes.
    ASSERT_EQ(acdbOpenObject(dictionary, dictionaryId, AcDb::kForWrite), Acad::eOk);
    object = openForWrite();
    // The status is that of the dictionary, which is open for write. The check has to come before
    // any flag is set, or the object would be gone while its dictionary stayed.
    EXPECT_EQ(object->erase(), Acad::eWasOpenForWrite);
    object->close();
    dictionary->close();
    EXPECT_EQ(states(), live);

    // One group holds the erase of all three objects, so a single undo brings them back together
    // and a single redo erases them again.
    vdhost::beginUndoGroup(&db);
    object = openForWrite();
    ASSERT_EQ(object->erase(), Acad::eOk);
    object->close();
    vdhost::endUndoGroup(&db);
    EXPECT_EQ(states(), gone);
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(states(), live);
    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(states(), gone);
}
} // namespace
} // namespace dbXDataTest
