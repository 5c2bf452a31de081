// The profiles module's branch of the style tree: what a new drawing receives, a second load,
// the completion of older branches, single default styles, the kind of an object, the names and
// help topics of the kinds, and drawings whose nodes are missing.

#include "VdDbLabelStyle.h"
#include "VdDbProfileStationDataSet.h"
#include "VdDbProfileStyle.h"
#include "VdDbSettingsProfile.h"
#include "VdDbTreeNode.h"
#include "VdPfStyleManager.h"
#include "VdRsLabelLayout.h"
#include "VdStStylesApp.h"
#include "vdstProductFunctions.h"

#include "AbortRecorder.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"
#include "db/AcDbXrecord.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vdPfStyleManagerTest
{
namespace
{
// Gives each test its own drawing, prepared by the styles module but still without the profiles
// branch. A test that needs the branch calls createDatabase itself, and calling it again plays the
// part of a later load of the same drawing.
class PfStyleManagerTest : public ::testing::Test
{
protected:
    // The styles module sets the global point tolerance when it attaches; other suites of this
    // program run with the host's.
    static void SetUpTestSuite()
    {
        s_tolerance = AcGeContext::gTol;
        ASSERT_TRUE(acrxLoadModule(L"VdPrfObjects10.dbx", false));
    }
    static void TearDownTestSuite()
    {
        vdhost::unloadAllModules();
        // Put back after the unloading, so that nothing the modules do while they leave can alter
        // the value the next suite sees.
        AcGeContext::gTol = s_tolerance;
    }
    static inline AcGeTol s_tolerance;
    void SetUp() override
    {
        previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        // The branch is built below the styles root. Without that root createDatabase returns 0,
        // as the last test shows with a bare drawing.
        VdStStylesApp::prepareDrawing(&db);
    }
    // Has to happen before the fixture is destroyed: db is one of its members, and the host would
    // otherwise keep a working database that no longer exists.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(previous); }

    AcDbDatabase db;
    AcDbDatabase* previous = nullptr;
    const VdPfStyleManager manager;
};

// A node as the Part's table gives it.
struct NodeRow
{
    // The numeric value of a VdPf::StyleType, converted by kind() at each use. Kept as an int so
    // that it also serves as a map key and prints as a number in failure messages.
    int type;
    const wchar_t* key;
    const wchar_t* caption;
    int sorted;
    int parent; // 0: the styles root
};

// The order of rows that share a parent matters, because the first test compares it with the order
// of the entries in that parent node. Moving a row past rows of another parent changes nothing.
const NodeRow kNodeTable[] = {
    {10, L"Profile", L"Профиль", 0, 0},
    {20, L"Profile_Object_Styles", L"Стили профиля", 1, 10},
    {30, L"Profile_Label_Styles", L"Стили подписей", 0, 10},
    {31, L"Profile_Label_Set", L"Наборы подписей", 1, 30},
    {32, L"Profile_Label_Station", L"Пикет", 1, 30},
    {33, L"Profile_Label_PVI", L"Точка перелома", 1, 30},
    {34, L"Profile_Label_Tangent", L"Прямая", 1, 30},
    {35, L"Profile_Label_Curve", L"Вертикальная кривая", 1, 30},
    {36, L"Profile_Label_HGP", L"Точка горизонтальной геометрии", 1, 30},
    {37, L"Profile_Label_VGP", L"Точка вертикальной геометрии", 1, 30},
    {38, L"Profile_Label_StationData", L"Пикетажные данные", 1, 30},
    {40, L"Profile_Station_Data_Set", L"Пикетажные данные", 1, 10},
    {50, L"View", L"Окно профиля", 0, 0},
    {60, L"View_Object_Styles", L"Стили окна профиля", 1, 50},
    {70, L"View_Label_Styles", L"Стили подписей", 0, 50},
    {71, L"View_Label_StationElevation", L"Пикет - отметка", 1, 70},
    {72, L"View_Label_Depth", L"Две точки", 1, 70},
    {80, L"View_Band_Styles", L"Стили полосок", 0, 50},
    {81, L"View_Band_Set", L"Набор полосок", 1, 80},
    {82, L"View_Band_Profile", L"Данные профиля", 1, 80},
    {83, L"View_Band_VG", L"Вертикальная геометрия", 1, 80},
    {84, L"View_Band_HG", L"Горизонтальная геометрия", 1, 80},
    {85, L"View_Band_SD", L"Пикетажные данные", 1, 80},
    {86, L"View_Band_Error", L"Контроль нарушений", 1, 80},
};

// The entries of a new drawing's nodes that hold styles.
const std::map<int, std::vector<std::wstring>> kStyleEntries = {
    {20, {L"Стандартный"}}, {31, {L"Стандартный"}}, {32, {L"Стандартный"}}, {33, {L"Стандартный"}},
    {34, {L"Стандартный"}}, {35, {L"Стандартный"}}, {36, {L"Стандартный"}}, {37, {L"Стандартный"}},
    {38, {L"Стандартный"}}, {40, {L"Стандартный"}}, {60, {L"Стандартный"}}, {71, {L"Стандартный"}},
    {72, {L"Стандартный"}}, {81, {L"Стандартный"}},
    {82, {L"Стандартный", L"Пикеты", L"Отметки", L"Расстояния"}},
    {83, {L"Стандартный", L"Черный профиль", L"Красный профиль"}},
    {84, {L"Стандартный"}}, {85, {L"Стандартный"}}, {86, {L"Стандартный"}},
};

// Returns the keys in the node's own entry order, without sorting them. A node that cannot be
// opened gives an empty list but also records a failure, so a test that expects an empty node does
// not pass by accident.
std::vector<std::wstring> keysOf(const AcDbObjectId& nodeId)
{
    std::vector<std::wstring> keys;
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the early return follows separately.
    EXPECT_EQ(node.openStatus(), Acad::eOk);
    if (node.openStatus() != Acad::eOk)
        return keys;
    for (int i = 0; i < node->count(); ++i)
    {
        CString key;
        AcDbObjectId id;
        node->at(i, key, id);
        keys.emplace_back(key.GetString());
    }
    return keys;
}

// Every object of the branch below the node, counted through the entries.
int objectsBelow(const AcDbObjectId& nodeId)
{
    // Styles are not tree nodes, so opening one here fails and ends the recursion with 0; its
    // parent has already counted it. A node with two entries, one of them a node with three
    // styles, gives 2 + 3 = 5.
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
    if (node.openStatus() != Acad::eOk)
        return 0;
    int count = node->count();
    for (int i = 0; i < node->count(); ++i)
        count += objectsBelow(node->at(i));
    return count;
}

// Lets the tests pass numbers that belong to no kind, such as 99, as well as the values of the
// table.
VdPf::StyleType kind(int value)
{
    return static_cast<VdPf::StyleType>(value);
}

TEST_F(PfStyleManagerTest, ANewDrawingGetsTheNodesTheirStandardStylesAndTheSettings)
{
    // Created before the load so that it records whatever abort messages the load raises.
    AbortRecorder aborts;
    ASSERT_EQ(manager.createDatabase(&db), 1);
    EXPECT_TRUE(aborts.messages().empty());

    // The nodes in the order of the table within each parent, with captions, sort flags and data 0.
    std::map<int, std::vector<std::wstring>> children;
    for (const NodeRow& row : kNodeTable)
    {
        const AcDbObjectId id = manager.styleRoot(kind(row.type), &db);
        // Stops the test at the first missing node, since the lines below open the node and read
        // from it.
        ASSERT_FALSE(id.isNull()) << row.key;
        AcDbObjectPointer<VdDbTreeNode> node(id, AcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        EXPECT_STREQ(node->key(), row.key);
        EXPECT_STREQ(node->caption(), row.caption) << row.key;
        EXPECT_EQ(node->needSort(), row.sorted) << row.key;
        EXPECT_EQ(node->data(), 0) << row.key;
        // Collects the expected children in table order. The two top nodes have parent 0 and are
        // looked up in the styles root further down.
        if (row.parent != 0)
            children[row.parent].push_back(row.key);
        // Checks the way back: styleRoot leads from kind to node, and styleType has to lead from
        // that node to the same kind.
        EXPECT_EQ(manager.styleType(id), row.type) << row.key;
    }
    for (const auto& [parent, keys] : children)
    {
        std::vector<std::wstring> expected = keys;
        // The settings object is an entry of the profile node but has no kind and no row in the
        // table. It comes last, so node 10 is expected to hold the object styles, the label
        // styles, the station data sets and then the settings.
        if (parent == 10)
            expected.push_back(L"Profile_Settings");
        EXPECT_EQ(keysOf(manager.styleRoot(kind(parent), &db)), expected) << parent;
    }
    // The styles root can hold nodes of other modules, so its whole contents are not compared; the
    // test asks just that the view node directly follows the profile node.
    const std::vector<std::wstring> root = keysOf(vdstGetStylesRoot(&db));
    const auto profileAt = std::find(root.begin(), root.end(), L"Profile");
    ASSERT_NE(profileAt, root.end());
    EXPECT_EQ(std::find(root.begin(), root.end(), L"View"), profileAt + 1);

    // One standard style per style node built so far, named and typed, and the settings naming them.
    AcDbObjectPointer<VdDbSettingsProfile> settings(manager.settings(&db), AcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Acad::eOk);
    for (const auto& [type, entries] : kStyleEntries)
    {
        EXPECT_EQ(keysOf(manager.styleRoot(kind(type), &db)), entries) << type;
        const AcDbObjectId standard = manager.styleStandard(kind(type), &db);
        // Three sources have to agree on one id: the standard entry in the node, the id kept in
        // the settings, and the manager's default for the kind.
        EXPECT_EQ(settings->styleId(kind(type)), standard) << type;
        EXPECT_EQ(manager.styleDefault(kind(type), &db), standard) << type;
        if (standard.isNull())
            continue;
        EXPECT_EQ(manager.styleType(standard), type);
        // Opened through the common base class, so one loop can read the name and type string of
        // label styles, object styles, sets and bands alike.
        AcDbObjectPointer<VdDbStyleObject> style(standard, AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        EXPECT_STREQ(style->name(), L"Стандартный");
        EXPECT_EQ(style->typeString(), manager.styleTypeString(kind(type))) << type;
    }
    // The fault style is a view style, so it is expected to be the standard style of the view
    // kind.
    EXPECT_EQ(settings->startFaultStyleId(), manager.styleStandard(VdPf::kStyleView, &db));
    EXPECT_EQ(settings->useStationSnap(), 0);
    EXPECT_EQ(settings->stationSnapStep(), 1.0);
    EXPECT_EQ(settings->savedSettingsVersion(), 1);
    // The settings live in the branch but are no style, so they answer with no kind.
    EXPECT_EQ(manager.styleType(manager.settings(&db)), VdPf::kStyleNone);

    // The label styles of the branch are stored with useScale off.
    AcDbObjectPointer<VdDbLabelStyle> pvi(manager.styleStandard(VdPf::kStyleLabelPVI, &db), AcDb::kForRead);
    ASSERT_EQ(pvi.openStatus(), Acad::eOk);
    // The label builders leave useScale at 1, so a 0 here shows that the manager switched it off
    // before or while storing the style.
    EXPECT_FALSE(pvi->layout().useScale() == 1);
}

TEST_F(PfStyleManagerTest, ASecondLoadMakesNothingAndADeletedStandardStyleStaysDeleted)
{
    ASSERT_EQ(manager.createDatabase(&db), 1);
    // Counts from the styles root, so an object added by the second load would show wherever in
    // the tree it was put.
    const int before = objectsBelow(vdstGetStylesRoot(&db));
    ASSERT_EQ(manager.createDatabase(&db), 1);
    EXPECT_EQ(objectsBelow(vdstGetStylesRoot(&db)), before);

    // Fetched while the entry still exists; once the entry is removed, the manager can no longer
    // find the style.
    const AcDbObjectId standard = manager.styleStandard(VdPf::kStyleProfile, &db);
    {
        // The inner block closes the node before the next load. An object still open for write
        // could not be opened by createDatabase.
        AcDbObjectPointer<VdDbTreeNode> node(manager.styleRoot(VdPf::kStyleProfile, &db), AcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        node->remove(CString(L"Стандартный"));
    }
    {
        // The last argument allows an erased object to be opened, so the test works whether or not
        // removing the entry has already erased the style.
        AcDbObjectPointer<VdDbProfileStyle> style(standard, AcDb::kForWrite, true);
        if (style.openStatus() == Acad::eOk && !style->isErased())
            style->erase();
    }
    // The node itself is still there, only empty, and a load must not refill it: a user who
    // deleted the standard style does not get it back. The next test shows the other case, where a
    // missing node returns together with its style.
    ASSERT_EQ(manager.createDatabase(&db), 1);
    EXPECT_TRUE(keysOf(manager.styleRoot(VdPf::kStyleProfile, &db)).empty());
    EXPECT_TRUE(manager.styleStandard(VdPf::kStyleProfile, &db).isNull());
}

// Ages a complete branch in several ways at once, runs one load, and then checks what was repaired
// and what was left alone.
TEST_F(PfStyleManagerTest, AnOlderBranchIsCompletedAtLoad)
{
    ASSERT_EQ(manager.createDatabase(&db), 1);
    // A branch made before the error band: its node is gone.
    {
        AcDbObjectPointer<VdDbTreeNode> bands(manager.styleRoot(VdPf::kStyleBandRoot, &db), AcDb::kForWrite);
        ASSERT_EQ(bands.openStatus(), Acad::eOk);
        bands->remove(CString(L"View_Band_Error"));
    }
    // Confirms that the node really is gone. Otherwise the later check that it exists would prove
    // nothing about the load.
    ASSERT_TRUE(manager.styleRoot(VdPf::kStyleBandError, &db).isNull());
    // A profile label style with useScale switched on, and a view label style too.
    for (VdPf::StyleType type : {VdPf::kStyleLabelCurve, VdPf::kStyleViewLabelDepth})
    {
        AcDbObjectPointer<VdDbLabelStyle> style(manager.styleStandard(type, &db), AcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        // Both styles get the same change, so the different results after the load come from their
        // kinds alone.
        style->layout().useScale().setValue(1);
    }
    // Settings saved before the fault styles; and a standard view style to name.
    AcDbObjectId viewStandard = manager.styleStandard(VdPf::kStyleView, &db);
    // Runs only when the branch holds no standard view style. Any database object would do under
    // that key, since the load needs just an id to find there.
    if (viewStandard.isNull())
    {
        auto* stand = new AcDbXrecord;
        ASSERT_EQ(db.addAcDbObject(viewStandard, stand), Acad::eOk);
        // A newly added object stays open until it is closed, and an object left open for write
        // would block later opens. The database owns it from here on, so it is not deleted.
        stand->close();
        AcDbObjectPointer<VdDbTreeNode> node(manager.styleRoot(VdPf::kStyleView, &db), AcDb::kForWrite);
        node->setAt(L"Стандартный", viewStandard, true);
    }
    {
        AcDbObjectPointer<VdDbSettingsProfile> settings(manager.settings(&db), AcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Acad::eOk);
        const AcDbObjectId none;
        // Clears the fault styles but leaves the saved settings version as it is. That version is
        // what the last check of this test depends on.
        settings->setStartFaultStyleId(none);
        settings->setMidFaultStyleId(none);
        settings->setEndFaultStyleId(none);
    }
    ASSERT_EQ(manager.createDatabase(&db), 1);

    const AcDbObjectId error = manager.styleRoot(VdPf::kStyleBandError, &db);
    ASSERT_FALSE(error.isNull());
    AcDbObjectPointer<VdDbTreeNode> node(error, AcDb::kForRead);
    EXPECT_STREQ(node->caption(), L"Контроль нарушений");
    EXPECT_EQ(node->needSort(), 1);
    node.close();
    // With its standard style.
    EXPECT_EQ(keysOf(error), std::vector<std::wstring>{L"Стандартный"});
    EXPECT_EQ(manager.styleType(manager.styleStandard(VdPf::kStyleBandError, &db)), VdPf::kStyleBandError);
    {
        AcDbObjectPointer<VdDbLabelStyle> curve(manager.styleStandard(VdPf::kStyleLabelCurve, &db), AcDb::kForRead);
        // The load switches useScale off again for the profile label style, while the view label
        // style below keeps the 1 that was set.
        EXPECT_FALSE(curve->layout().useScale() == 1);
        AcDbObjectPointer<VdDbLabelStyle> depth(manager.styleStandard(VdPf::kStyleViewLabelDepth, &db), AcDb::kForRead);
        EXPECT_TRUE(depth->layout().useScale() == 1);
    }
    // The settings at the current content version are left as they are.
    AcDbObjectPointer<VdDbSettingsProfile> settings(manager.settings(&db), AcDb::kForRead);
    // The empty fault style is kept although a standard view style exists. The settings carry
    // version 1 since the first load, so the load does not treat them as old and fills nothing in.
    EXPECT_TRUE(settings->startFaultStyleId().isNull());
}

TEST_F(PfStyleManagerTest, ABranchWithoutSettingsGainsThem)
{
    ASSERT_EQ(manager.createDatabase(&db), 1);
    // Kept so that the test can tell a newly made settings object from the old one being entered
    // again.
    const AcDbObjectId old = manager.settings(&db);
    {
        AcDbObjectPointer<VdDbTreeNode> profile(manager.profileRoot(&db), AcDb::kForWrite);
        profile->remove(CString(L"Profile_Settings"));
    }
    // Shows that the settings are found through their entry in the profile node: with the entry
    // gone the answer is null.
    ASSERT_TRUE(manager.settings(&db).isNull());
    ASSERT_EQ(manager.createDatabase(&db), 1);
    const AcDbObjectId settings = manager.settings(&db);
    ASSERT_FALSE(settings.isNull());
    EXPECT_NE(settings, old);
    // The styles survived the first load untouched, and with the new settings the default of a
    // kind leads to its standard style again.
    EXPECT_EQ(manager.styleDefault(VdPf::kStyleLabelTangent, &db),
              manager.styleStandard(VdPf::kStyleLabelTangent, &db));
}

TEST_F(PfStyleManagerTest, SingleDefaultStyles)
{
    ASSERT_EQ(manager.createDatabase(&db), 1);
    const AcDbObjectId id = manager.createDefault(VdPf::kStyleLabelCurve, L"Мой", &db);
    ASSERT_FALSE(id.isNull());
    // The new style comes after the standard one although the node has its sort flag set. The flag
    // does not reorder the entries; by letters "Мой" would come first.
    EXPECT_EQ(keysOf(manager.styleRoot(VdPf::kStyleLabelCurve, &db)),
              (std::vector<std::wstring>{L"Стандартный", L"Мой"}));
    EXPECT_EQ(manager.styleType(id), VdPf::kStyleLabelCurve);
    {
        AcDbObjectPointer<VdDbLabelStyle> style(id, AcDb::kForRead);
        EXPECT_STREQ(style->typeString(), L"Стиль подписей профиля - Вертикальная кривая");
        EXPECT_STREQ(style->name(), L"Мой");
    }
    // A name the node holds: nothing made, the existing style unchanged.
    EXPECT_TRUE(manager.createDefault(VdPf::kStyleLabelCurve, L"Мой", &db).isNull());
    EXPECT_EQ(manager.styleRoot(VdPf::kStyleLabelCurve, &db).isNull(), false);
    // Still the two entries from above: the refused call neither added a second entry nor replaced
    // the first.
    EXPECT_EQ(keysOf(manager.styleRoot(VdPf::kStyleLabelCurve, &db)).size(), 2u);
    // Kinds that hold nodes, not styles, and unknown kinds make nothing.
    for (int type : {0, 10, 30, 50, 70, 80, 99})
        EXPECT_TRUE(manager.createDefault(kind(type), L"Новый", &db).isNull()) << type;
    // The 19 kinds that hold styles, the same ones as the keys of kStyleEntries. The name has not
    // been used in any of their nodes, so each call has to succeed.
    for (int type : {20, 31, 32, 33, 34, 35, 36, 37, 38, 40, 60, 71, 72, 81, 82, 83, 84, 85, 86})
    {
        const AcDbObjectId second = manager.createDefault(kind(type), L"Второй", &db);
        ASSERT_FALSE(second.isNull()) << type;
        EXPECT_EQ(manager.styleType(second), type);
    }

    // A label style for outside callers: named, typed, useScale off, outside any database.
    EXPECT_EQ(manager.createDefaultLabelStyle(VdPf::kStyleProfile, L"x"), nullptr);
    // A label set groups label styles but is not one itself, so it is refused just like an object
    // style.
    EXPECT_EQ(manager.createDefaultLabelStyle(VdPf::kStyleLabelSet, L"x"), nullptr);
    // The caller owns the returned style. It is in no database, so the unique_ptr may delete it.
    const std::unique_ptr<VdDbLabelStyle> outside(manager.createDefaultLabelStyle(VdPf::kStyleViewLabelDepth, L"Две"));
    ASSERT_NE(outside, nullptr);
    EXPECT_TRUE(outside->objectId().isNull());
    EXPECT_STREQ(outside->name(), L"Две");
    EXPECT_STREQ(outside->typeString(), L"Стиль подписей окна профиля - Две точки");
    // Here useScale is already off, unlike in the styles that come straight from the builders.
    EXPECT_FALSE(outside->layout().useScale() == 1);
}

TEST_F(PfStyleManagerTest, TheKindOfAnObject)
{
    ASSERT_EQ(manager.createDatabase(&db), 1);
    // A node whose key differs from a table key only in letter case is not one of the branch.
    AcDbObjectId strange;
    {
        AcDbObjectPointer<VdDbTreeNode> profile(manager.profileRoot(&db), AcDb::kForWrite);
        // No key of the table equals this one in any letter case, because of its last two
        // characters. The node also serves below as the parent of another node and as the place
        // for a label style.
        strange = profile->create(L"profile_object_styles_x", L"x", 0, 0);
    }
    EXPECT_EQ(manager.styleType(strange), VdPf::kStyleNone);
    AcDbObjectId lower;
    {
        AcDbObjectPointer<VdDbTreeNode> node(strange, AcDb::kForWrite);
        // Differs from the table's "View_Band_SD" in letter case alone. The expected answer of no
        // kind means that keys are compared with case.
        lower = node->create(L"view_band_sd", L"x", 0, 0);
    }
    EXPECT_EQ(manager.styleType(lower), VdPf::kStyleNone);
    // A label style in a node of another key is of no kind; one outside any node neither.
    const AcDbObjectId labelElsewhere = [&] {
        auto* style = new VdDbLabelStyle;
        AcDbObjectId id;
        EXPECT_EQ(db.addAcDbObject(id, style), Acad::eOk);
        // Closed but not deleted, since the database has owned the object from addAcDbObject on.
        // It must be closed before the manager can open it to find its kind.
        style->close();
        AcDbObjectPointer<VdDbTreeNode> node(strange, AcDb::kForWrite);
        node->setAt(L"s", id, true);
        return id;
    }();
    EXPECT_EQ(manager.styleType(labelElsewhere), VdPf::kStyleNone);
    // This label style is in the database but is an entry of no node.
    const AcDbObjectId loose = [&] {
        auto* style = new VdDbLabelStyle;
        AcDbObjectId id;
        EXPECT_EQ(db.addAcDbObject(id, style), Acad::eOk);
        style->close();
        return id;
    }();
    // Nine kinds share the label style class, so the class alone cannot tell them apart; the kind
    // has to come from the key of the node that holds the style.
    EXPECT_EQ(manager.styleType(loose), VdPf::kStyleNone);
    EXPECT_EQ(manager.styleType(AcDbObjectId::kNull), VdPf::kStyleNone);
    // Exact classes decide for styles, wherever they are kept.
    const AcDbObjectId style = [&] {
        auto* object = new VdDbProfileStyle;
        AcDbObjectId id;
        EXPECT_EQ(db.addAcDbObject(id, object), Acad::eOk);
        object->close();
        return id;
    }();
    // This object was never entered in a node either, yet it has a kind, because its class belongs
    // to a single kind. The station data set below works the same way.
    EXPECT_EQ(manager.styleType(style), VdPf::kStyleProfile);
    const AcDbObjectId set = [&] {
        auto* object = new VdDbProfileStationDataSet;
        AcDbObjectId id;
        EXPECT_EQ(db.addAcDbObject(id, object), Acad::eOk);
        object->close();
        return id;
    }();
    EXPECT_EQ(manager.styleType(set), VdPf::kStyleStationDataSet);
}

// Builds no branch, since both answers depend on the kind alone.
TEST_F(PfStyleManagerTest, TypeStringsAndHelpTopics)
{
    struct Row
    {
        int type;
        const wchar_t* typeString;
        const wchar_t* help;
    };
    // Kinds 32 to 38 each have their own type string but share one help topic. Kinds 10 and 30
    // hold nodes instead of styles and are answered like the unknown values 0 and 99.
    const Row rows[] = {
        {20, L"Стиль профиля", L"vardino.chm::/cug_profiles28.htm"},
        {31, L"Набор подписей профиля", L"vardino.chm::/cug_profiles46.htm"},
        {32, L"Стиль подписей профиля - Пикет", L"vardino.chm::/cug_profiles49.htm"},
        {33, L"Стиль подписей профиля - Точка перелома", L"vardino.chm::/cug_profiles49.htm"},
        {34, L"Стиль подписей профиля - Прямая", L"vardino.chm::/cug_profiles49.htm"},
        {35, L"Стиль подписей профиля - Вертикальная кривая", L"vardino.chm::/cug_profiles49.htm"},
        {36, L"Стиль подписей профиля - Точка горизонтальной геометрии", L"vardino.chm::/cug_profiles49.htm"},
        {37, L"Стиль подписей профиля - Точка вертикальной геометрии", L"vardino.chm::/cug_profiles49.htm"},
        {38, L"Стиль подписей профиля - Пикетажные данные", L"vardino.chm::/cug_profiles49.htm"},
        {40, L"Набор пикетажных данных профиля", L"vardino.chm::/set_pd.htm"},
        {60, L"Стиль окна профиля", L"vardino.chm::/cug_profiles37.htm"},
        {71, L"Стиль подписей окна профиля - Пикет - отметка", L"vardino.chm::/cug_profiles56.htm"},
        {72, L"Стиль подписей окна профиля - Две точки", L""},
        {81, L"Набор полосок окна профиля", L"vardino.chm::/cug_profiles71.htm"},
        {82, L"Стиль полоски окна профиля - Данные профиля", L"vardino.chm::/prof_dat.htm"},
        {83, L"Стиль полоски окна профиля - Вертикальная геометрия", L"vardino.chm::/prof_vert.htm"},
        {84, L"Стиль полоски окна профиля - Горизонтальная геометрия", L"vardino.chm::/prof_gor.htm"},
        {85, L"Стиль полоски окна профиля - Пикетажные данные", L"vardino.chm::/pol_pic_data.htm"},
        {86, L"Стиль полоски окна профиля - Контроль нарушений", L"vardino.chm::/prof_error.htm"},
        {0, L"Неизвестный стиль", L""},
        {10, L"Неизвестный стиль", L""},
        {30, L"Неизвестный стиль", L""},
        {99, L"Неизвестный стиль", L""},
    };
    for (const Row& row : rows)
    {
        EXPECT_STREQ(manager.styleTypeString(kind(row.type)), row.typeString) << row.type;
        EXPECT_STREQ(manager.styleHelpTheme(kind(row.type)), row.help) << row.type;
    }
}

// The branch is never created here, so each lookup meets a missing node. Null has to come back
// without an abort message.
TEST_F(PfStyleManagerTest, MissingNodesAnswerNullWithoutEndingTheHost)
{
    AbortRecorder aborts;
    // A mix of cases: 0 and 99 are no kinds, 10 and 50 hold nodes, and 20, 32, 60 and 86 hold
    // styles.
    for (int type : {0, 10, 20, 32, 50, 60, 86, 99})
    {
        EXPECT_TRUE(manager.styleRoot(kind(type), &db).isNull()) << type;
        EXPECT_TRUE(manager.styleStandard(kind(type), &db).isNull()) << type;
        EXPECT_TRUE(manager.styleDefault(kind(type), &db).isNull()) << type;
        // createDefault does not build a missing node for the new style; it makes nothing and
        // returns null.
        EXPECT_TRUE(manager.createDefault(kind(type), L"Стандартный", &db).isNull()) << type;
    }
    EXPECT_TRUE(manager.settings(&db).isNull());
    EXPECT_TRUE(aborts.messages().empty());

    // A drawing without the styles root gets nothing.
    AcDbDatabase bare(false, true);
    // Returns 0 where a successful load returns 1, and the null profile root below shows that no
    // part of the branch was left behind.
    EXPECT_EQ(manager.createDatabase(&bare), 0);
    EXPECT_TRUE(manager.profileRoot(&bare).isNull());
    EXPECT_TRUE(aborts.messages().empty());
}
} // namespace
} // namespace vdPfStyleManagerTest
