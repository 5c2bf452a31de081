// The styled entity and curve bases through two small concrete classes: fields and stamps,
// filing with the version ladders of both bases, marker bookkeeping and sub-entity paths,
// references and links (the link walk ends on circles), the draw block, explode (a failure
// status when nothing can be given, a draw-block reference in the output), copies and the
// listing.

#include "StoreTestSupport.h"

#include "VdDbLabelSet.h"
#include "VdDbStyleCurve.h"
#include "VdDbStyleEntity.h"
#include "vdutProject.h"

#include "AbortRecorder.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbSymbolUtilities.h"
#include "db/resbuf.h"
#include "ed/acedOutput.h"
#include "ed/acedSysVar.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxMembers.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace vdDbStyleEntityTest
{
namespace
{
using vdStoreTest::addRoot;
using vdStoreTest::addUnder;
using vdStoreTest::appendToModelSpace;
using vdStoreTest::entityIds;
using vdStoreTest::fileOut;

// What the test classes record of the calls the bases make on them.
struct Calls
{
    int updates = 0;
    std::vector<AcDbObjectId> erasedLinks;
};

// A styled object with links set by the test, drawing one segment (none while `blank`; it
// holds for copies too).
template <class Base> class StyledThing : public Base
{
public:
    AcDbObjectIdArray links;
    Calls calls;
    // Each instantiation of the template has its own flag, so the entity and the curve are
    // switched separately. The value outlives a test, and whoever sets it must set it back.
    static inline bool blank = false;

    // The answer says whether there are any links: 0 for an empty list, 1 otherwise. The assertion
    // makes a caller that has not opened the object for reading show up.
    int getLinkArray(AcDbObjectIdArray& ids) const override
    {
        this->assertReadEnabled();
        ids = links;
        return links.isEmpty() ? 0 : 1;
    }
    void updateData() override { ++calls.updates; }
    // The assertion demands that the base has opened the dependent for writing before it reports
    // an erased link, since a real class would change its fields here.
    void linkErased(const AcDbObjectId& id) override
    {
        this->assertWriteEnabled();
        calls.erasedLinks.push_back(id);
    }
    // Runs only the assignment of the styled base. The links and the recorded calls of the target
    // stay as they were, so the tests see exactly what the base copies.
    void assignFrom(const StyledThing& source) { Base::operator=(source); }

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override
    {
        if (blank)
            return true;
        const AcGePoint3d points[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0)};
        draw->geometry().polyline(2, points);
        return true;
    }
};

class StyledTestEntity : public StyledThing<VdDbStyleEntity>
{
public:
    ACRX_DECLARE_MEMBERS(StyledTestEntity);
    StyledTestEntity() = default;
    // Starts from a default-made base and then assigns, so copying by constructor goes through the
    // same base operator as assignFrom. Links and recorded calls are not taken over.
    StyledTestEntity(const StyledTestEntity& source) : StyledThing<VdDbStyleEntity>() { assignFrom(source); }
};

class StyledTestCurve : public StyledThing<VdDbStyleCurve>
{
public:
    ACRX_DECLARE_MEMBERS(StyledTestCurve);
};

} // namespace
} // namespace vdDbStyleEntityTest

using vdDbStyleEntityTest::StyledTestCurve;
using vdDbStyleEntityTest::StyledTestEntity;
// The macros stand at global scope and use bare class names, which the using declarations above
// make visible. They name the styled base as the parent, so the StyledThing layer between them
// does not appear in the runtime class tree.
ACRX_DXF_DEFINE_MEMBERS(StyledTestEntity, VdDbStyleEntity, 29, 6, 0, STYLEDTESTENTITY, VdStylesTest)
ACRX_DXF_DEFINE_MEMBERS(StyledTestCurve, VdDbStyleCurve, 29, 6, 0, STYLEDTESTCURVE, VdStylesTest)

namespace vdDbStyleEntityTest
{
namespace
{
// Reads the login name independently of the classes under test, for comparison with their stamps.
// acedGetVar allocates the string, so it is copied first and then released; a failed read or a
// value of another type gives an empty name.
std::wstring loginName()
{
    resbuf value{};
    if (acedGetVar(L"LOGINNAME", &value) != RTNORM || value.restype != RTSTR)
        return L"";
    std::wstring name = value.resval.rstring;
    acutDelString(value.resval.rstring);
    return name;
}

// Makes a repeatable GUID in which only the first field depends on the argument. The last eight
// bytes are 1, 18, 35 and so on up to 120, all different, so bytes that are swapped or dropped in
// filing would show.
GUID guidOf(unsigned long data1)
{
    GUID guid{};
    guid.Data1 = static_cast<DWORD>(data1);
    guid.Data2 = 0x1234;
    guid.Data3 = 0xABCD;
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<unsigned char>(i * 17 + 1);
    return guid;
}

// A byte comparison is enough because the fields of a GUID (4, 2, 2 and 8 bytes) fill its 16 bytes
// without padding.
bool sameGuid(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

// Entities given by explode belong to the caller and to no database, so they must be deleted here.
// The array holds untyped pointers; the cast is needed for the virtual destructor to run.
void deleteAll(AcDbVoidPtrArray& entities)
{
    for (void* entity : entities)
        delete static_cast<AcDbEntity*>(entity);
    entities.removeAll();
}

class VdDbStyleEntityTest : public vdStoreTest::StoreTest
{
protected:
    static void SetUpTestSuite()
    {
        // The order matters: the shared setup comes first, then the test classes register under
        // their parents, and only then is the class hierarchy rebuilt to include them. Teardown
        // goes the other way round, removing the test classes before the shared part.
        vdStoreTest::StoreTest::SetUpTestSuite();
        StyledTestEntity::rxInit();
        StyledTestCurve::rxInit();
        acrxBuildClassHierarchy();
    }
    static void TearDownTestSuite()
    {
        deleteAcRxClass(StyledTestCurve::desc());
        deleteAcRxClass(StyledTestEntity::desc());
        vdStoreTest::StoreTest::TearDownTestSuite();
    }
    // The open project is state shared by the whole process. Clearing it after each test keeps a
    // test that stopped halfway from changing how later ones explode.
    void TearDown() override { vdutSetProjectData(0, GUID{}); }
};

TEST_F(VdDbStyleEntityTest, BothBasesAreAbstractClassesUnderTheObjectsModuleBases)
{
    for (const auto& [cls, parent] : {std::pair{VdDbStyleEntity::desc(), VdDbEntity::desc()},
                                      std::pair{VdDbStyleCurve::desc(), VdDbCurve::desc()}})
    {
        ASSERT_NE(cls, nullptr);
        SCOPED_TRACE(cls->name());
        EXPECT_EQ(cls->myParent(), parent);
        EXPECT_EQ(cls->dxfName(), nullptr);
        EXPECT_EQ(cls->appName(), nullptr);
        // An abstract class has no factory, so create answers null; the missing DXF and
        // application names likewise show that no object of the base itself is ever filed.
        EXPECT_EQ(cls->create(), nullptr);
    }
}

// Every field a file keeps, set on either base.
template <class Thing> void fill(Thing& thing, const AcDbObjectId& style, const AcDbObjectId& block)
{
    thing.setObjectClass(77);
    thing.setName(L"Трасса 1");
    thing.setDescription(L"Главная улица");
    thing.updateCreated();
    thing.setStyleId(style);
    thing.setDrawBlockId(block);
    // The project switch, the number, the automatic update and the erased switch are all set away
    // from their starting values (the number starts at -1, automatic update at 1), so a field that
    // is skipped in filing or copying cannot pass by chance.
    thing.setHasProject(1);
    thing.setProjectGUID(guidOf(0xDEADBEEF));
    thing.setNumber(12);
    thing.setAutoUpdate(0);
    thing.setErasedFromProject(1);
    // Both markers are negative because negative ones gather in the list. Two positive markers
    // would leave only the last, and the filed list would never be longer than one.
    thing.gsMarkerAppend(-3);
    thing.gsMarkerAppend(-5);
}

// The flag is false for copies made in memory, which do not take over the draw block; a filed
// record must bring back every field compared here.
template <class Thing> void expectSame(const Thing& actual, const Thing& expected, bool withBlockAndErased = true)
{
    EXPECT_EQ(actual.objectClass(), expected.objectClass());
    EXPECT_STREQ(actual.name(), expected.name());
    EXPECT_STREQ(actual.description(), expected.description());
    EXPECT_STREQ(actual.createdName(), expected.createdName());
    EXPECT_STREQ(actual.createdDate(), expected.createdDate());
    EXPECT_STREQ(actual.modifiedName(), expected.modifiedName());
    EXPECT_STREQ(actual.modifiedDate(), expected.modifiedDate());
    EXPECT_EQ(actual.styleId(), expected.styleId());
    EXPECT_EQ(actual.hasProject(), expected.hasProject());
    EXPECT_TRUE(sameGuid(actual.projectGUID(), expected.projectGUID()));
    EXPECT_EQ(actual.number(), expected.number());
    EXPECT_EQ(actual.autoUpdate(), expected.autoUpdate());
    // Stops here when the counts differ, since the loop below would otherwise read past the end of
    // the shorter list.
    ASSERT_EQ(actual.gsMarkerCount(), expected.gsMarkerCount());
    for (int i = 0; i < expected.gsMarkerCount(); ++i)
        EXPECT_EQ(actual.gsMarkerAt(i), expected.gsMarkerAt(i));
    if (withBlockAndErased)
    {
        EXPECT_EQ(actual.drawBlockId(), expected.drawBlockId());
        EXPECT_EQ(actual.isErasedFromProject(), expected.isErasedFromProject());
    }
}

TEST_F(VdDbStyleEntityTest, StartsUnnumberedWithDefaultsAndStampsFromTheLogin)
{
    StyledTestEntity entity;
    StyledTestCurve curve;
    EXPECT_EQ(entity.number(), -1);
    EXPECT_EQ(curve.number(), -1);
    EXPECT_EQ(entity.autoUpdate(), 1);
    EXPECT_EQ(curve.isErasedFromProject(), 0);
    EXPECT_TRUE(sameGuid(entity.projectGUID(), GUID{}));
    // An object that was never stamped shows the start of the Unix epoch as its date, which is
    // what the later check on the curve compares against.
    EXPECT_STREQ(entity.createdDate(), L"01.01.1970 00:00:00");
    EXPECT_EQ(entity.updateDataByStyle(), 1);
    EXPECT_EQ(curve.updateDataByStyle(), 1);

    entity.updateCreatedDefault();
    entity.updateModifiedDefault();
    EXPECT_STREQ(entity.createdName(), L"Admin");
    EXPECT_STREQ(entity.modifiedName(), L"Admin");
    // This one call stamps both pairs: the modified name and date are checked below without any
    // call that sets them on their own.
    curve.updateCreated();
    EXPECT_EQ(std::wstring(curve.createdName()), loginName());
    EXPECT_EQ(std::wstring(curve.modifiedName()), loginName());
    EXPECT_STRNE(curve.modifiedDate(), L"01.01.1970 00:00:00");

    // The remaining calls are hooks that a derived class may override. Neither test class does, so
    // these are the answers of the bases: no children, no labels, no models, and nothing added to
    // the array.
    AcDbObjectIdArray none;
    AcArray<void*> made;
    EXPECT_EQ(entity.getChildObjects(1, none), 0);
    EXPECT_FALSE(entity.modelLabels(made, 0));
    EXPECT_FALSE(curve.model2d(made));
    EXPECT_FALSE(curve.model3d(made));
    EXPECT_TRUE(made.isEmpty());
}

TEST_F(VdDbStyleEntityTest, FilesEveryFieldOfBothBases)
{
    AcDbDatabase db;
    const AcDbObjectId style = addUnder(db, addRoot(db), L"Стиль", new VdDbLabelSet);
    // Model space serves here only as a valid block id to store; nothing is drawn into it or read
    // from it.
    const AcDbObjectId block = db.modelSpaceId();
    {
        StyledTestEntity source;
        fill(source, style, block);
        vdhost::DwgMemoryFiler filer;
        fileOut(source, filer);
        StyledTestEntity copy;
        ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
        // The reader must take exactly what the writer put out. An item filed but not read would
        // leave the filer short of its end even if all the compared fields matched.
        EXPECT_TRUE(filer.atEnd());
        expectSame(copy, source);
    }
    {
        StyledTestCurve source;
        fill(source, style, block);
        vdhost::DwgMemoryFiler filer;
        fileOut(source, filer);
        StyledTestCurve copy;
        ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
        EXPECT_TRUE(filer.atEnd());
        expectSame(copy, source);
    }
}

// A record of the version: items written as a drawing of that version holds them (the
// entity base's versions 2 to 4 without draw-block id and erased switch when `short4`).
template <class Thing>
void writeRecord(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version, bool shortForm, const AcDbObjectId& id)
{
    // Only the plain entity part is written by the object. Everything after it is laid down by
    // hand, so the test pins the filed order itself and would notice a writer and a reader that
    // changed together.
    Thing blank;
    ASSERT_EQ(blank.AcDbEntity::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
    // A record of version 0 ends right after its version number.
    if (version == 0)
    {
        filer.rewind();
        return;
    }
    filer.writeUInt32(5);
    filer.writeString(L"Имя");
    filer.writeString(L"Описание");
    filer.writeString(L"Автор");
    AcDbDate().dwgOut(&filer);
    filer.writeString(L"Правщик");
    AcDbDate().dwgOut(&filer);
    filer.writeHardPointerId(id);
    // The second id is the draw block, which follows the style in the long form. Both get the same
    // id, so the reader is checked by which of the two fields is filled.
    if (!shortForm)
        filer.writeHardPointerId(id);
    filer.writeBoolean(true);
    // The GUID is filed field by field in its native widths, 32, 16 and 16 bits and then eight
    // single bytes, not as one block of 16.
    const GUID guid = guidOf(42);
    filer.writeUInt32(guid.Data1);
    filer.writeUInt16(guid.Data2);
    filer.writeUInt16(guid.Data3);
    filer.writeBytes(guid.Data4, 8);
    filer.writeInt32(8);
    filer.writeBoolean(false);
    if (!shortForm)
        filer.writeBoolean(true);
    // A marker list of length one: first the count, then the marker -9.
    filer.writeInt32(1);
    filer.writeInt32(-9);
    filer.writeInt32(0);
    filer.rewind();
}

// Runs one class through every step of the version ladder. The argument tells whether versions 2
// to 4 use the short form: that holds for the entity base only, while a curve of the same versions
// already carries the draw block and the erased switch.
template <class Thing> void checkLadder(bool entityBase)
{
    AcDbDatabase db;
    const AcDbObjectId id = db.modelSpaceId();
    struct Case
    {
        Adesk::UInt32 version;
        Acad::ErrorStatus status;
        bool reads;
    };
    for (const Case& c : {Case{0, Acad::eOk, false}, Case{1, Acad::eMakeMeProxy, false}, Case{2, Acad::eOk, true},
                          Case{4, Acad::eOk, true}, Case{5, Acad::eOk, true}, Case{30, Acad::eOk, true},
                          Case{31, Acad::eMakeMeProxy, false}})
    {
        SCOPED_TRACE(c.version);
        const bool shortForm = entityBase && c.version >= 2 && c.version <= 4;
        vdhost::DwgMemoryFiler filer;
        writeRecord<Thing>(filer, c.version, shortForm, id);
        Thing thing;
        // A name set beforehand tells the outcomes apart: an accepted record overwrites it, and a
        // refused one leaves it. Version 0 answers eOk yet also leaves it, as such a record has no
        // fields to give.
        thing.setName(L"Прежнее");
        EXPECT_EQ(thing.dwgInFields(&filer), c.status);
        EXPECT_STREQ(thing.name(), c.reads ? L"Имя" : L"Прежнее");
        EXPECT_EQ(thing.number(), c.reads ? 8 : -1);
        EXPECT_EQ(thing.styleId(), c.reads ? id : AcDbObjectId::kNull);
        // With the short form the two absent items keep their starting values: for version 4 the
        // entity ends with a null draw block and an erased switch of 0, although its style id was
        // read.
        EXPECT_EQ(thing.drawBlockId(), c.reads && !shortForm ? id : AcDbObjectId::kNull);
        EXPECT_EQ(thing.isErasedFromProject(), c.reads && !shortForm ? 1 : 0);
        EXPECT_EQ(thing.gsMarkerCount(), c.reads ? 1 : 0);
        if (c.reads)
        {
            // Checked for accepted records only, because a refused version stops at its number and
            // leaves the rest unread.
            EXPECT_TRUE(filer.atEnd());
        }
    }
}

TEST_F(VdDbStyleEntityTest, ReadsOlderRecordsByEachBasesLadderAndRefusesNewerOnes)
{
    checkLadder<StyledTestEntity>(true);
    checkLadder<StyledTestCurve>(false);
}

TEST_F(VdDbStyleEntityTest, SavesIntoTheDrawingFileAndReadsBack)
{
    TempFolder folder("vd-style-entity");
    const std::filesystem::path file = folder / "styled.vdw";
    // A second object, filled alike, keeps the expected values: it never enters the database, so
    // it is still there after the database and the saved entity are gone.
    StyledTestEntity expected;
    {
        AcDbDatabase db;
        const AcDbObjectId style = addUnder(db, addRoot(db), L"Стиль", new VdDbLabelSet);
        fill(expected, style, AcDbObjectId::kNull);
        auto* entity = new StyledTestEntity;
        fill(*entity, style, AcDbObjectId::kNull);
        entity->setDrawBlockId(AcDbObjectId::kNull);
        expected.setDrawBlockId(AcDbObjectId::kNull);
        const_cast<StyledTestEntity&>(expected).updateModifiedDefault();
        entity->updateModifiedDefault();
        ASSERT_FALSE(appendToModelSpace(db, entity).isNull());
        ASSERT_EQ(db.saveAs(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    }
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    const std::vector<AcDbObjectId> ids = entityIds(read.modelSpaceId());
    ASSERT_EQ(ids.size(), 1u);
    AcDbObjectPointer<StyledTestEntity> entity(ids[0], AcDb::kForRead);
    ASSERT_EQ(entity.openStatus(), Acad::eOk);
    EXPECT_STREQ(entity->name(), expected.name());
    EXPECT_STREQ(entity->createdDate(), expected.createdDate());
    EXPECT_EQ(entity->number(), 12);
    EXPECT_TRUE(sameGuid(entity->projectGUID(), expected.projectGUID()));
    // The stored style id has to be translated into the new database on reading. Opening it as a
    // label set shows that it points to the right kind of object there.
    AcDbObjectPointer<VdDbLabelSet> style(entity->styleId(), AcDb::kForRead);
    EXPECT_EQ(style.openStatus(), Acad::eOk);
}

// --- Markers ---

TEST_F(VdDbStyleEntityTest, KeepsMarkersByTheSignOfTheFirst)
{
    struct Case
    {
        std::vector<long> appended;
        std::vector<long> entityList;
        std::vector<long> curveList;
    };
    // The cases pin these rules: a positive first marker is always replaced by the next one; a
    // negative first marker is replaced by a positive one, while negatives and zero are added;
    // after a zero first marker others are added; a marker already listed is not added again. So
    // -3, -5, -3 gives two entries, and a following 7 leaves only 7. The bases differ on INT_MIN
    // alone: the entity adds it, the curve starts a new list with it.
    const Case cases[] = {
        {{-3, -5, -3}, {-3, -5}, {-3, -5}},
        {{-3, -5, -3, 7}, {7}, {7}},
        {{7, 9}, {9}, {9}},
        {{9, -2}, {-2}, {-2}},
        {{-2, -4, 0}, {-2, -4, 0}, {-2, -4, 0}},
        {{0, 5}, {0, 5}, {0, 5}},
        {{0, 5, INT_MIN}, {0, 5, INT_MIN}, {INT_MIN}},
        {{-1, INT_MIN}, {-1, INT_MIN}, {INT_MIN}},
    };
    for (const Case& c : cases)
    {
        StyledTestEntity entity;
        StyledTestCurve curve;
        for (const long marker : c.appended)
        {
            // The answer is 1 even when the marker was a repeat and the list did not grow, so it
            // cannot be used to tell whether something was added.
            EXPECT_EQ(entity.gsMarkerAppend(marker), 1);
            EXPECT_EQ(curve.gsMarkerAppend(marker), 1);
        }
        std::vector<long> entityList, curveList;
        for (int i = 0; i < entity.gsMarkerCount(); ++i)
            entityList.push_back(entity.gsMarkerAt(i));
        for (int i = 0; i < curve.gsMarkerCount(); ++i)
            curveList.push_back(curve.gsMarkerAt(i));
        EXPECT_EQ(entityList, c.entityList);
        EXPECT_EQ(curveList, c.curveList);
        EXPECT_EQ(entity.gsMarkerFirst(), c.entityList.front());
    }
}

TEST_F(VdDbStyleEntityTest, GivesEdgePathsForTheMarkersAndForgetsThemOnADrag)
{
    AcDbDatabase db;
    auto* made = new StyledTestEntity;
    const AcDbObjectId id = appendToModelSpace(db, made);
    AcDbObjectPointer<StyledTestEntity> entity(id, AcDb::kForRead);
    ASSERT_EQ(entity.openStatus(), Acad::eOk);

    // Markers can be changed while the object is open for reading only. A positive marker stands
    // for the object as a whole and gives one edge path with index 0, not 7.
    entity->gsMarkerAppend(7);
    AcDbFullSubentPathArray paths;
    entity->gsMarkerSubentPaths(paths);
    ASSERT_EQ(paths.length(), 1);
    EXPECT_EQ(paths[0].subentId().index(), 0);
    EXPECT_EQ(paths[0].subentId().type(), AcDb::kEdgeSubentType);

    // The first negative marker pushes out the 7, and the second joins it. Each negative marker
    // then gives its own path, with the marker itself as the index.
    entity->gsMarkerAppend(-3);
    entity->gsMarkerAppend(-5);
    paths.removeAll();
    entity->gsMarkerSubentPaths(paths);
    ASSERT_EQ(paths.length(), 2);
    EXPECT_EQ(paths[0].subentId().index(), -3);
    EXPECT_EQ(paths[1].subentId().index(), -5);
    ASSERT_EQ(paths[1].objectIds().length(), 1);
    EXPECT_EQ(paths[1].objectIds()[0], id);

    // The start of a drag empties the list, so the checks below do not depend on any marker
    // gathered above.
    entity->dragStatus(AcDb::kDragStart);
    EXPECT_EQ(entity->gsMarkerCount(), 0);

    struct Case
    {
        AcDb::SubentType type;
        Adesk::GsMarker marker;
        Acad::ErrorStatus status;
    };
    // Only an edge with a marker other than zero gives a path; a zero marker and a face are both
    // answered with eInvalidInput.
    for (const Case& c : {Case{AcDb::kEdgeSubentType, 4, Acad::eOk}, Case{AcDb::kEdgeSubentType, 0, Acad::eInvalidInput},
                          Case{AcDb::kFaceSubentType, 4, Acad::eInvalidInput}})
    {
        // Starts at -1 so that the check below proves the call writes the count on failure too, as
        // 0.
        int count = -1;
        AcDbFullSubentPath* found = nullptr;
        EXPECT_EQ(entity->getSubentPathsAtGsMarker(c.type, c.marker, AcGePoint3d::kOrigin, AcGeMatrix3d::kIdentity,
                                                   count, found),
                  c.status);
        EXPECT_EQ(count, c.status == Acad::eOk ? 1 : 0);
        if (found != nullptr)
        {
            EXPECT_EQ(found[0].subentId().index(), c.marker);
        }
        // The call allocates the array of paths and the caller owns it. On failure the pointer may
        // still be null, which delete[] accepts.
        delete[] found;
    }
    AcDbGsMarkerArray markers;
    // The way back from a path to its marker: the index 6 is returned as marker 6. A wrong
    // sub-entity type has a status of its own here, unlike in the call above.
    EXPECT_EQ(entity->getGsMarkersAtSubentPath(AcDbFullSubentPath(id, AcDb::kEdgeSubentType, 6), markers), Acad::eOk);
    ASSERT_EQ(markers.length(), 1);
    EXPECT_EQ(markers[0], 6);
    EXPECT_EQ(entity->getGsMarkersAtSubentPath(AcDbFullSubentPath(id, AcDb::kFaceSubentType, 6), markers),
              Acad::eWrongSubentityType);
}

// --- References and links ---

struct Net
{
    // A small database whose objects are named by their position. Even positions hold styled
    // entities and odd ones styled curves, so a chain of links passes through both bases.
    AcDbDatabase db;
    std::vector<AcDbObjectId> ids;
    // n entities in model space.
    explicit Net(int n)
    {
        for (int i = 0; i < n; ++i)
            ids.push_back(appendToModelSpace(db, i % 2 == 0 ? static_cast<AcDbEntity*>(new StyledTestEntity)
                                                            : static_cast<AcDbEntity*>(new StyledTestCurve)));
    }
    // Opens the object, runs the action on its concrete type and closes it again. The two test
    // classes share no common C++ type that has the styled methods, hence the two casts and an
    // action that compiles for both. If opening fails, the action does not run and only this
    // function returns, not the test.
    template <class Action> void with(int i, AcDb::OpenMode mode, Action&& action)
    {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, ids[i], mode), Acad::eOk);
        if (auto* thing = dynamic_cast<StyledTestEntity*>(entity))
            action(*thing);
        else if (auto* curve = dynamic_cast<StyledTestCurve*>(entity))
            action(*curve);
        entity->close();
    }
    // Writes both halves of a dependency: the first object lists the second as a link, and the
    // second lists the first as a reference. The update goes along references and the link walk
    // along links, so both must agree.
    void link(int from, int to)
    {
        with(from, AcDb::kForWrite, [&](auto& thing) { thing.links.append(ids[to]); });
        with(to, AcDb::kForWrite, [&](auto& thing) { thing.referenceAppend(ids[from]); });
    }
    int crossLink(int from, const AcDbObjectId& id)
    {
        // Stays -1, which no check expects, when the object could not be opened.
        int answer = -1;
        with(from, AcDb::kForRead, [&](auto& thing) { answer = thing.hasCrossLink(id); });
        return answer;
    }
};

TEST_F(VdDbStyleEntityTest, ListsEachReferenceOnceAndUpdatesAndUnwindsThem)
{
    Net net(4); // 1 and 2 depend on 0; 0 depends on 3
    net.link(1, 0);
    net.link(2, 0);
    net.link(0, 3);
    net.with(0, AcDb::kForWrite,
             [&](auto& thing)
             {
                 // Object 1 is already listed and the null id is no reference, so both calls
                 // change nothing and the count stays at 2.
                 thing.referenceAppend(net.ids[1]);
                 thing.referenceAppend(AcDbObjectId::kNull);
                 EXPECT_EQ(thing.referenceCount(), 2);
                 EXPECT_EQ(thing.referenceIsExist(net.ids[2]), 1);
                 EXPECT_EQ(thing.referenceIsExist(net.ids[3]), 0);
             });
    // Reading access to object 0 is enough, because the call changes the dependents and not the
    // object itself. Each dependent gets exactly one update, although object 1 was appended twice.
    net.with(0, AcDb::kForRead, [&](auto& thing) { thing.referenceUpdateAll(); });
    net.with(1, AcDb::kForRead, [&](auto& thing) { EXPECT_EQ(thing.calls.updates, 1); });
    net.with(2, AcDb::kForRead, [&](auto& thing) { EXPECT_EQ(thing.calls.updates, 1); });

    // Unwinds both directions: objects 1 and 2 are told that their link to 0 is gone, and 3, which
    // 0 links to, loses 0 from its references.
    net.with(0, AcDb::kForRead, [&](auto& thing) { thing.referenceRemoveThis(); });
    for (const int dependent : {1, 2})
        net.with(dependent, AcDb::kForRead, [&](auto& thing)
                 { EXPECT_EQ(thing.calls.erasedLinks, std::vector<AcDbObjectId>{net.ids[0]}); });
    net.with(3, AcDb::kForRead, [&](auto& thing) { EXPECT_EQ(thing.referenceCount(), 0); });

    net.with(0, AcDb::kForWrite,
             [&](auto& thing)
             {
                 // The unwinding above left the list of object 0 itself alone: it still has two
                 // entries, so removing one leaves 1.
                 thing.referenceRemove(net.ids[1]);
                 EXPECT_EQ(thing.referenceCount(), 1);
             });
}

TEST_F(VdDbStyleEntityTest, FindsCrossLinksAndEndsOnACircleOfLinks)
{
    Net net(4);
    net.link(0, 1);
    net.link(1, 2);
    net.link(2, 0); // a circle 0 -> 1 -> 2 -> 0
    EXPECT_EQ(net.crossLink(0, net.ids[2]), 1);
    EXPECT_EQ(net.crossLink(0, net.ids[1]), 1);
    // Object 3 is not on the circle, so the walk has to go right round it from 0 and back. It can
    // end with 0 only if it remembers the objects it has already visited.
    EXPECT_EQ(net.crossLink(0, net.ids[3]), 0);
    EXPECT_EQ(net.crossLink(3, net.ids[0]), 0);

    // A link that cannot be opened counts as reaching the id, unless it is the id itself,
    // which answers without opening anything.
    net.link(3, 2);
    // Held for writing until the end of the test, so a second opening of object 2 is refused while
    // the walks below run.
    AcDbObjectPointer<AcDbEntity> writer(net.ids[2], AcDb::kForWrite);
    EXPECT_EQ(net.crossLink(3, net.ids[2]), 1);
    EXPECT_EQ(net.crossLink(3, net.ids[0]), 1);
}

// --- Draw block and explode ---

TEST_F(VdDbStyleEntityTest, DrawBlockHoldsWhatTheObjectDrawsAndIsReplacedWhenMadeAgain)
{
    // Both conditions for a draw block are tried apart: this entity has a project but is in no
    // database, and the first one in the net is in a database but has no project. Each answers 0.
    StyledTestEntity loose;
    loose.setHasProject(1);
    EXPECT_EQ(loose.createDrawBlock(), 0);

    Net net(2);
    net.with(0, AcDb::kForWrite, [&](auto& thing) { EXPECT_EQ(thing.createDrawBlock(), 0); });
    AcDbObjectId first;
    net.with(0, AcDb::kForWrite,
             [&](auto& thing)
             {
                 thing.setHasProject(1);
                 EXPECT_EQ(thing.createDrawBlock(), 1);
                 first = thing.drawBlockId();
             });
    ASSERT_FALSE(first.isNull());
    {
        // The block is closed again at the end of this scope; left open, it could not be erased
        // when the draw block is made anew below.
        AcDbObjectPointer<AcDbBlockTableRecord> block(first, AcDb::kForRead);
        ASSERT_EQ(block.openStatus(), Acad::eOk);
        EXPECT_TRUE(block->isAnonymous());
    }
    EXPECT_EQ(entityIds(first).size(), 1u);

    AcDbObjectId second;
    net.with(0, AcDb::kForWrite,
             [&](auto& thing)
             {
                 EXPECT_EQ(thing.createDrawBlock(), 1);
                 second = thing.drawBlockId();
             });
    EXPECT_NE(second, first);
    AcDbObject* old = nullptr;
    // Making the block again gives a new id and erases the old block, so an id kept from before no
    // longer opens.
    EXPECT_EQ(acdbOpenAcDbObject(old, first, AcDb::kForRead), Acad::eWasErased);
}

// What explode gives: the number of entities and whether the first is a block reference.
struct Exploded
{
    Acad::ErrorStatus status;
    int count;
    bool blockReference;
};

template <class Thing> Exploded explodeOf(const AcDbObjectId& id)
{
    AcDbObjectPointer<Thing> thing(id, AcDb::kForRead);
    AcDbVoidPtrArray entities;
    // The order of the initializers matters: items in braces are evaluated from left to right, so
    // the length is taken after explode has filled the array.
    Exploded result{thing->explode(entities), entities.length(), false};
    if (!entities.isEmpty())
    {
        auto* reference = AcDbBlockReference::cast(static_cast<AcDbEntity*>(entities[0]));
        result.blockReference = reference != nullptr;
        if (reference != nullptr)
        {
            // The reference must take the layer and colour of the object it replaces, so that the
            // exploded result looks the same.
            EXPECT_EQ(reference->blockTableRecord(), thing->drawBlockId());
            EXPECT_EQ(reference->layerId(), thing->layerId());
            EXPECT_EQ(reference->colorIndex(), thing->colorIndex());
        }
    }
    deleteAll(entities);
    return result;
}

TEST_F(VdDbStyleEntityTest, ExplodesByProjectAndAnswersAFailureWhenNothingCanBeGiven)
{
    Net net(2); // 0 an entity, 1 a curve
    const GUID mine = guidOf(1);
    const GUID other = guidOf(2);
    for (int i = 0; i < 2; ++i)
        net.with(i, AcDb::kForWrite, [&](auto& thing) { thing.setColorIndex(3); });
    const auto entity = [&] { return explodeOf<StyledTestEntity>(net.ids[0]); };
    const auto curve = [&] { return explodeOf<StyledTestCurve>(net.ids[1]); };
    const auto expect = [](const Exploded& actual, const Exploded& expected)
    {
        EXPECT_EQ(actual.status, expected.status);
        EXPECT_EQ(actual.count, expected.count);
        EXPECT_EQ(actual.blockReference, expected.blockReference);
    };

    // No project: the graphics.
    expect(entity(), {Acad::eOk, 1, false});
    expect(curve(), {Acad::eOk, 1, false});

    // Of the open project: the graphics.
    for (int i = 0; i < 2; ++i)
        net.with(i, AcDb::kForWrite,
                 [&](auto& thing)
                 {
                     thing.setHasProject(1);
                     thing.setProjectGUID(mine);
                 });
    // Opens the project whose GUID both objects carry. The outcome of explode depends on this
    // shared state as well as on the fields of the object.
    vdutSetProjectData(1, mine);
    expect(entity(), {Acad::eOk, 1, false});
    expect(curve(), {Acad::eOk, 1, false});

    // Of another project, no draw block: the entity draws, the curve cannot be exploded.
    vdutSetProjectData(1, other);
    // The bases differ here: without a draw block the entity falls back to its graphics, while the
    // curve refuses. With no project open at all, the curve answers the same.
    expect(entity(), {Acad::eOk, 1, false});
    expect(curve(), {Acad::eNotApplicable, 0, false});
    vdutSetProjectData(0, GUID{});
    expect(curve(), {Acad::eNotApplicable, 0, false});

    // With a draw block: one reference to it, in the output and not in model space.
    const std::vector<AcDbObjectId> before = entityIds(net.db.modelSpaceId());
    for (int i = 0; i < 2; ++i)
        net.with(i, AcDb::kForWrite, [&](auto& thing) { ASSERT_EQ(thing.createDrawBlock(), 1); });
    expect(entity(), {Acad::eOk, 1, true});
    expect(curve(), {Acad::eOk, 1, true});
    EXPECT_EQ(entityIds(net.db.modelSpaceId()), before);

    // An object that draws nothing cannot be exploded.
    for (int i = 0; i < 2; ++i)
        net.with(i, AcDb::kForWrite, [&](auto& thing) { thing.setHasProject(0); });
    StyledTestEntity::blank = true;
    StyledTestCurve::blank = true;
    expect(entity(), {Acad::eNotApplicable, 0, false});
    expect(curve(), {Acad::eNotApplicable, 0, false});
    // The flags are static and would carry over into later tests. The checks above do not stop the
    // test on failure, so these lines are always reached after them.
    StyledTestEntity::blank = false;
    StyledTestCurve::blank = false;
}

TEST_F(VdDbStyleEntityTest, GivesNoCopyToCopyOrBlockWriting)
{
    Net net(2);
    for (int i = 0; i < 2; ++i)
    {
        AcDbIdMapping map;
        AcDbObjectIdArray ids;
        ids.append(net.ids[i]);
        const std::vector<AcDbObjectId> before = entityIds(net.db.modelSpaceId());
        // The clone call itself succeeds; only the unchanged contents of model space show that the
        // object took no part. Code that copies such objects cannot tell this from the status.
        ASSERT_EQ(net.db.deepCloneObjects(ids, net.db.modelSpaceId(), map), Acad::eOk);
        EXPECT_EQ(entityIds(net.db.modelSpaceId()), before);
    }
}

TEST_F(VdDbStyleEntityTest, CopiesFiledFieldsButNotTheDrawBlockOrReferences)
{
    AcDbDatabase db;
    StyledTestEntity source;
    fill(source, db.modelSpaceId(), db.modelSpaceId());
    source.referenceAppend(db.modelSpaceId());
    VdDbLabelSet parent;
    StyledTestEntity copy(source);
    // The draw block is left out of this comparison because the copy must not share it; it and the
    // erased switch are checked on the lines below.
    expectSame(copy, source, false);
    EXPECT_EQ(copy.isErasedFromProject(), 1);
    EXPECT_TRUE(copy.drawBlockId().isNull());
    EXPECT_EQ(copy.referenceCount(), 0);

    source.setParentForErase(&parent);
    EXPECT_EQ(source.parenForErase(), &parent);
    // The parent for erase is set on the source just before this assignment, and the copy must
    // still have none.
    copy.assignFrom(source);
    EXPECT_EQ(copy.parenForErase(), nullptr);
    source.resetParentForErase();
    EXPECT_EQ(source.parenForErase(), nullptr);
    EXPECT_TRUE(source.idParenForErase().isNull());

    // The erase-by-owner flag belongs to one erase of one object: neither base copies it.
    source.erasingByOwner = 1;
    // A temporary copy checks the constructor path, and the assignment below checks the other one,
    // this time on an existing object.
    EXPECT_EQ(StyledTestEntity(source).erasingByOwner, 0);
    copy.assignFrom(source);
    EXPECT_EQ(copy.erasingByOwner, 0);
    StyledTestCurve curve;
    EXPECT_EQ(curve.erasingByOwner, 0);
    curve.erasingByOwner = 1;
    StyledTestCurve curveCopy;
    curveCopy.assignFrom(curve);
    EXPECT_EQ(curveCopy.erasingByOwner, 0);
}

// --- Listing ---

std::wstring listed(const AcDbObjectId& id)
{
    vdhost::clearCommandLine();
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    entity->list();
    return vdhost::commandLineText();
}

TEST_F(VdDbStyleEntityTest, ListsNumberNameStyleAndProjectAndGoesOnWhenTheStyleCannotOpen)
{
    AcDbDatabase db;
    const AcDbObjectId root = addRoot(db);
    const AcDbObjectId style = addUnder(db, root, L"Стиль", new VdDbLabelSet);
    {
        AcDbObjectPointer<VdDbLabelSet> named(style, AcDb::kForWrite);
        // The style's own name differs from the key it is filed under in the tree. The listing
        // below must show this name, so the text has to come from the opened style.
        named->setName(L"Основной");
    }
    auto* made = new StyledTestEntity;
    made->setNumber(4);
    made->setName(L"Ось");
    made->setDescription(L"Проектная");
    const AcDbObjectId id = appendToModelSpace(db, made);

    // With a null style id the label is printed with nothing after it; the text for a missing
    // value is kept for a style that is set but cannot be opened.
    const std::wstring noStyle = listed(id);
    EXPECT_NE(noStyle.find(L"\n\t Номер: 4\n\t Название: Ось\n\t Описание: Проектная\n\n\t Стиль объекта: \n"
                           L"\n\t Принадлежность к проекту: Нет"),
              std::wstring::npos)
        << noStyle;

    {
        AcDbObjectPointer<StyledTestEntity> entity(id, AcDb::kForWrite);
        entity->setStyleId(style);
        entity->setHasProject(1);
    }
    EXPECT_NE(listed(id).find(L"\n\t Стиль объекта: Основной\n\n\t Принадлежность к проекту: Да"),
              std::wstring::npos);

    // A style that cannot be opened: no value, and the listing goes on without an abort.
    AbortRecorder aborts;
    {
        AcDbObjectPointer<VdDbLabelSet> gone(style, AcDb::kForWrite);
        // The entity still holds the id of the erased style, so the listing has an id that is not
        // null but fails to open.
        ASSERT_EQ(gone->erase(), Acad::eOk);
    }
    EXPECT_NE(listed(id).find(L"\n\t Стиль объекта: <НЕТ ЗНАЧЕНИЯ>\n\n\t Принадлежность к проекту: Да"),
              std::wstring::npos);
    EXPECT_TRUE(aborts.messages().empty());
}
} // namespace
} // namespace vdDbStyleEntityTest
