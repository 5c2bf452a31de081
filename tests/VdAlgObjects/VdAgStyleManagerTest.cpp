// The style manager's branches of a drawing: what a new drawing receives, idempotence, the
// completion of an older branch, the curve label migration, single default styles, the kind of
// an object, and drawings that must not end the program or borrow another drawing's objects.

#include "VdAgConstants.h"
#include "VdAgStyleManager.h"
#include "VdDbAlignmentErrorStyle.h"
#include "VdDbAlignmentLabelSet.h"
#include "VdDbAlignmentStyle.h"
#include "VdDbCorridorStylePolyline.h"
#include "VdDbCorridorStyleSet.h"
#include "VdDbCorridorStyleSurface.h"
#include "VdDbLabelStyle.h"
#include "VdDbSettingsAlignment.h"
#include "VdDbTreeNode.h"
#include "VdRsLabelEntityText.h"
#include "VdStStylesApp.h"
#include "VdStValueDouble.h"
#include "vdstProductFunctions.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "AbortRecorder.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vdAgStyleManagerTest
{
namespace
{
// Runs the style manager against a real drawing database. For each test the fixture makes an empty
// drawing, sets it as the working database and prepares it. The test then calls createDatabase,
// which returns 1, and reads the folders and styles back by their StyleType. Several tests next
// remove, add or lock objects and call the manager again, to see what it completes, leaves alone
// or refuses. An object counts as unreadable while the test itself holds it open for write.
class StyleManagerTest : public ::testing::Test
{
protected:
    // The module is loaded once for the whole suite and unloaded after the last test. By then
    // every fixture, and with it every test drawing, has been destroyed.
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
    void SetUp() override
    {
        // The earlier working database is kept so that TearDown can put it back. The drawing is
        // prepared only after it has become the working one, and before any test calls
        // createDatabase.
        previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        VdStStylesApp::prepareDrawing(&db);
    }
    // TearDown runs before the fixture is destroyed, so the host stops pointing at db before that
    // member goes away.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(previous); }

    AcDbDatabase db;
    AcDbDatabase* previous = nullptr;
    const VdAgStyleManager manager;
};

// The keys of a node's entries, in order.
std::vector<std::wstring> keysOf(const AcDbObjectId& nodeId)
{
    // Opens the node for read and copies its keys by index. The order is the node's own, so a
    // direct comparison of the result also checks where each entry stands.
    std::vector<std::wstring> keys;
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
    // A fatal ASSERT cannot be used in a function that returns a value. The failure is recorded
    // here and the empty list returned below, so an unopened node is never dereferenced.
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

// Takes its argument by value and so sorts a copy. Strings compare by character code, and expected
// lists must be written in that order: "Начало и Конец" comes before "Стандартный" because Н
// precedes С.
std::vector<std::wstring> sorted(std::vector<std::wstring> keys)
{
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The order matters: this list is compared unsorted with the label root's keys, both for a new
// drawing and after removed folders have been put back.
const std::vector<std::wstring> kLabelFolderKeys = {
    L"Alignment_Label_Set",         L"Alignment_Label_Station",     L"Alignment_Label_HGP",
    L"Alignment_Label_PI",          L"Alignment_Label_Equation",    L"Alignment_Label_Profile_VGP",
    L"Alignment_Label_Profile_PVI", L"Alignment_Label_SO",          L"Alignment_Label_Point_On",
    L"Alignment_Label_Tangent",     L"Alignment_Label_Curve",       L"Alignment_Label_Spiral",
    L"Alignment_Label_Break"};

// The entries that a new drawing's folders hold, by kind.
const std::map<VdAg::StyleType, std::vector<std::wstring>> kDefaultEntries = {
    {VdAg::kStyleAlignment, {L"Стандартный"}},
    {VdAg::kStyleError, {L"Стандартный"}},
    {VdAg::kStyleLabelSet, {L"Стандартный"}},
    {VdAg::kStyleLabelStation, {L"Начало и Конец", L"Стандартный"}},
    {VdAg::kStyleLabelHGP, {L"Переход Прямая - Клотоида", L"Переход Прямая - Кривая", L"Стандартный"}},
    {VdAg::kStyleLabelPI, {L"Выноска", L"Стандартный"}},
    {VdAg::kStyleLabelEquation, {L"Стандартный"}},
    {VdAg::kStyleLabelProfileVGP, {L"Стандартный"}},
    {VdAg::kStyleLabelProfilePVI, {L"Стандартный"}},
    {VdAg::kStyleLabelSO, {L"Выноска", L"Стандартный"}},
    {VdAg::kStyleLabelPointOn, {L"Стандартный"}},
    {VdAg::kStyleLabelTangent, {L"Стандартный"}},
    {VdAg::kStyleLabelCurve, {L"Стандартный"}},
    {VdAg::kStyleLabelSpiral, {L"Стандартный"}},
    {VdAg::kStyleLabelBreak, {L"Стандартный"}},
    {VdAg::kStyleCorridorSet, {L"Стандартный"}},
    {VdAg::kStyleCorridorPolyline, {L"Стандартный"}},
    {VdAg::kStyleCorridorSurface, {L"Стандартный"}},
};

// Checks the branches from the outside in: folder keys first, then each folder's entries, then the
// ids that the sets and settings hold, and last that a second run adds nothing.
TEST_F(StyleManagerTest, ANewDrawingGetsEveryFolderAndTheDefaultStylesOnce)
{
    ASSERT_EQ(manager.createDatabase(&db), 1);
    const AcDbObjectId alignment = manager.alignmentRoot(&db);
    EXPECT_EQ(keysOf(alignment), (std::vector<std::wstring>{L"Alignment_Object_Styles", L"Alignment_Label_Styles",
                                                             L"Alignment_Error_Styles", L"Alignment_Settings"}));
    EXPECT_EQ(keysOf(manager.styleRoot(VdAg::kStyleLabelRoot, &db)), kLabelFolderKeys);
    EXPECT_EQ(keysOf(manager.corridorRoot(&db)),
              (std::vector<std::wstring>{L"Corridor_Style_Set", L"Corridor_Polyline", L"Corridor_Surface"}));

    int labelStyles = 0;
    for (const auto& [type, names] : kDefaultEntries)
    {
        SCOPED_TRACE(type);
        const std::vector<std::wstring> keys = keysOf(manager.styleRoot(type, &db));
        // Only the contents of a folder are fixed here, not the order of its entries, so the keys
        // are sorted before the comparison.
        EXPECT_EQ(sorted(keys), names);
        for (const std::wstring& key : keys)
        {
            // Every entry is of the folder's kind, which its type string names too.
            const AcDbObjectId id = manager.styleByName(type, key.c_str(), &db);
            EXPECT_EQ(manager.styleType(id), type);
            AcDbObjectPointer<VdDbStyleObject> style(id, AcDb::kForRead);
            ASSERT_EQ(style.openStatus(), Acad::eOk);
            EXPECT_EQ(style->typeString(), manager.styleTypeString(type));
            EXPECT_FALSE(style->createdDate().IsEmpty());
            // The cast gives null for an object of another class, so alignment, error, corridor
            // and label set entries skip this branch and are not counted.
            if (const auto* label = VdDbLabelStyle::cast(style.object()))
            {
                ++labelStyles;
                EXPECT_EQ(label->layout().useScale().value(), 1);
            }
        }
    }
    // The sum of the label folders in kDefaultEntries: Station 2, HGP 3, PI 2, SO 2, and one each
    // for the eight others, 9 + 8 = 17. Adding a default label style means changing both the table
    // and this number.
    EXPECT_EQ(labelStyles, 17);

    // The label set labels the major stations and the start and end with the station styles.
    {
        // The block closes the set when the pointer goes out of scope. An object left open here
        // could get in the way of the second createDatabase call below.
        AcDbObjectPointer<VdDbAlignmentLabelSet> set(manager.styleStandard(VdAg::kStyleLabelSet, &db), AcDb::kForRead);
        ASSERT_EQ(set.openStatus(), Acad::eOk);
        ASSERT_EQ(set->count(), 2);
        EXPECT_EQ(set->at(0)->generatorType(), VdRsAlignmentGenerator::kMajorStations);
        EXPECT_EQ(set->at(0)->styleId(), manager.styleStandard(VdAg::kStyleLabelStation, &db));
        EXPECT_EQ(set->at(1)->generatorType(), VdRsAlignmentGenerator::kStartEnd);
        EXPECT_EQ(set->at(1)->styleId(), manager.styleByName(VdAg::kStyleLabelStation, L"Начало и Конец", &db));
    }
    // The style set names the standard polyline and surface styles.
    {
        AcDbObjectPointer<VdDbCorridorStyleSet> set(manager.styleStandard(VdAg::kStyleCorridorSet, &db),
                                                    AcDb::kForRead);
        ASSERT_EQ(set.openStatus(), Acad::eOk);
        const AcDbObjectId polyline = manager.styleStandard(VdAg::kStyleCorridorPolyline, &db);
        const AcDbObjectId surface = manager.styleStandard(VdAg::kStyleCorridorSurface, &db);
        // Two null ids are equal, so without this check a missing polyline style would let both
        // polyline comparisons below pass.
        EXPECT_FALSE(polyline.isNull());
        EXPECT_EQ(set->polylineCodeDefault()->objectStyleId(), polyline);
        EXPECT_EQ(set->polylineCodeNoCodes()->objectStyleId(), polyline);
        EXPECT_EQ(set->surfaceCodeDefault()->objectStyleId(), surface);
        EXPECT_EQ(set->surfaceCodeNoCodes()->objectStyleId(), surface);
    }
    // The settings name the standard style of every kind.
    for (VdAg::StyleType type : VdDbSettingsAlignment::kStyleKinds)
    {
        // The null check comes first for the same reason: a default and a standard style that are
        // both missing would compare equal.
        EXPECT_FALSE(manager.styleDefault(type, &db).isNull()) << type;
        EXPECT_EQ(manager.styleDefault(type, &db), manager.styleStandard(type, &db)) << type;
    }

    // createDatabase returns 1 on the first run and on a repeat, so the return value cannot show
    // idempotence. The unchanged object count does.
    const Adesk::Int32 objects = db.approxNumObjects();
    ASSERT_EQ(manager.createDatabase(&db), 1);
    EXPECT_EQ(db.approxNumObjects(), objects);
}

// Imitates an older drawing by taking entries out of a complete one, then lets createDatabase fill
// the gaps. The ids of the two parent folders are taken beforehand and reused afterwards, which
// shows that the parents were completed and not replaced.
TEST_F(StyleManagerTest, AnOlderBranchGainsTheLaterLabelFoldersInPlaceWithOnlyTheirStyles)
{
    ASSERT_EQ(manager.createDatabase(&db), 1);
    const AcDbObjectId labels = manager.styleRoot(VdAg::kStyleLabelRoot, &db);
    const AcDbObjectId alignment = manager.alignmentRoot(&db);
    {
        // Both nodes are open for write only inside this block. They must be closed again before
        // createDatabase runs, since it has to open them to add the folders.
        AcDbObjectPointer<VdDbTreeNode> node(labels, AcDb::kForWrite);
        for (const wchar_t* key : {L"Alignment_Label_Profile_VGP", L"Alignment_Label_Profile_PVI",
                                   L"Alignment_Label_Point_On", L"Alignment_Label_Break"})
            node->remove(CString(key));
        AcDbObjectPointer<VdDbTreeNode> branch(alignment, AcDb::kForWrite);
        branch->remove(CString(L"Alignment_Error_Styles"));
    }
    // Counted after the removals, so the difference of 10 below holds only what the second run
    // creates, whether or not the removed objects still count in the drawing.
    const Adesk::Int32 objects = db.approxNumObjects();
    ASSERT_EQ(manager.createDatabase(&db), 1);
    // The four folders were taken from the middle and the end of the list and must return to their
    // old positions. The alignment branch checked next differs: its missing folder is appended.
    EXPECT_EQ(keysOf(labels), kLabelFolderKeys);
    // The design-check folder comes back after the existing entries.
    EXPECT_EQ(keysOf(alignment), (std::vector<std::wstring>{L"Alignment_Object_Styles", L"Alignment_Label_Styles",
                                                             L"Alignment_Settings", L"Alignment_Error_Styles"}));
    for (VdAg::StyleType type : {VdAg::kStyleLabelProfileVGP, VdAg::kStyleLabelProfilePVI, VdAg::kStyleLabelPointOn,
                                 VdAg::kStyleLabelBreak, VdAg::kStyleError})
        EXPECT_EQ(keysOf(manager.styleRoot(type, &db)), std::vector<std::wstring>{L"Стандартный"}) << type;
    // Five folders and their five styles, nothing else.
    EXPECT_EQ(db.approxNumObjects(), objects + 10);
}

// Builds the text tokens with the same value objects that labels use, stores them in two folders
// and runs createDatabase again, which performs the migration on the existing styles.
TEST_F(StyleManagerTest, CurveLabelsOfTheTurningAngleAskForTheCurveAngle)
{
    ASSERT_EQ(manager.createDatabase(&db), 1);
    std::unique_ptr<VdStValue> value(vdstDefaultValue(VdSt::kValueAngle, L"Угол поворота", nullptr));
    // The precision is changed so that the token carries a format part, confirmed by the search
    // for P3 below. The migration must swap the name and keep that part, so the new token gets the
    // same precision.
    value->asDouble()->setPrecision(VdSt::kPrecision3);
    const CString oldToken = value->formatString();
    value.reset(vdstDefaultValue(VdSt::kValueAngle, L"Угол кривой", nullptr));
    value->asDouble()->setPrecision(VdSt::kPrecision3);
    const CString newToken = value->formatString();
    // This name ends with the old name, "Угол поворота". A plain search and replace of the words
    // would damage it, so it must come through unchanged.
    value.reset(vdstDefaultValue(VdSt::kValueAngle, L"ВУ - Угол поворота", nullptr));
    const CString other = value->formatString();
    ASSERT_NE(oldToken.Find(L"P3"), -1);

    // A style of an earlier release in the curve folder, and one in the tangent folder.
    const auto store = [&](VdAg::StyleType type, const wchar_t* name, const CString& contents) {
        // The new style is a raw pointer. Once addAcDbObject succeeds the database owns it, so it
        // is closed and not deleted. Only then is it entered in the folder under its name.
        VdDbLabelStyle* style = manager.createDefaultLabelStyle(type, name);
        style->layout().at(0)->asText()->contents().setValue(contents);
        AcDbObjectId id;
        EXPECT_EQ(db.addAcDbObject(id, style), Acad::eOk);
        style->close();
        AcDbObjectPointer<VdDbTreeNode> folder(manager.styleRoot(type, &db), AcDb::kForWrite);
        folder->setAt(name, id);
        return id;
    };
    // The old token stands twice with the similar one between them. The curve style must end as
    // "Y-" new " и " other " " new, which fails if only the first match is replaced.
    const CString contents = CString(L"Y-") + oldToken + L" и " + other + L" " + oldToken;
    const AcDbObjectId curve = store(VdAg::kStyleLabelCurve, L"Старый", contents);
    // The same text in the tangent folder is the control: the migration may touch curve labels
    // only, so this one must stay as it was stored.
    const AcDbObjectId tangent = store(VdAg::kStyleLabelTangent, L"Старый", contents);

    ASSERT_EQ(manager.createDatabase(&db), 1);
    const auto textOf = [](const AcDbObjectId& id) {
        AcDbObjectPointer<VdDbLabelStyle> style(id, AcDb::kForRead);
        EXPECT_EQ(style.openStatus(), Acad::eOk);
        return style->layout().at(0)->asText()->contents().value();
    };
    EXPECT_STREQ(textOf(curve), CString(L"Y-") + newToken + L" и " + other + L" " + newToken);
    EXPECT_STREQ(textOf(tangent), contents);
}

TEST_F(StyleManagerTest, SingleDefaultStylesOfAKind)
{
    ASSERT_EQ(manager.createDatabase(&db), 1);
    const AcDbObjectId existing = manager.styleStandard(VdAg::kStyleAlignment, &db);
    // A name already taken gives a null id, and the next line checks that the existing style was
    // neither replaced nor renamed.
    EXPECT_TRUE(manager.createDefault(VdAg::kStyleAlignment, L"Стандартный", &db).isNull());
    EXPECT_EQ(manager.styleStandard(VdAg::kStyleAlignment, &db), existing);
    // Raw numbers cast to StyleType, for which createDefault must return null and not build a
    // style.
    for (int type : {0, 10, 30, 60, 44})
        EXPECT_TRUE(manager.createDefault(VdAg::StyleType(type), L"Новый", &db).isNull()) << type;

    const AcDbObjectId curve = manager.createDefault(VdAg::kStyleLabelCurve, L"Новый", &db);
    ASSERT_FALSE(curve.isNull());
    // Looking the style up by name shows that createDefault also entered it in its folder, and did
    // not just add it to the drawing.
    EXPECT_EQ(manager.styleByName(VdAg::kStyleLabelCurve, L"Новый", &db), curve);
    {
        AcDbObjectPointer<VdDbLabelStyle> style(curve, AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        EXPECT_EQ(style->layout().count(), 2);
        EXPECT_STREQ(style->name(), L"Новый");
    }
    const AcDbObjectId surface = manager.createDefault(VdAg::kStyleCorridorSurface, L"Новый", &db);
    EXPECT_EQ(manager.styleType(surface), VdAg::kStyleCorridorSurface);
}

TEST_F(StyleManagerTest, TheKindOfStylesSetsAndFolders)
{
    ASSERT_EQ(manager.createDatabase(&db), 1);
    const AcDbObjectId curve = manager.styleStandard(VdAg::kStyleLabelCurve, &db);
    EXPECT_EQ(manager.styleType(curve), VdAg::kStyleLabelCurve);
    AcDbObjectId child;
    {
        // The child is created through the curve style, not in the folder itself, yet must get the
        // folder's kind. The parent is closed at the end of the block, because an owner held for
        // write leaves a style without a kind, as shown further down.
        AcDbObjectPointer<VdDbLabelStyle> style(curve, AcDb::kForWrite);
        child = style->create(L"Вложенный");
    }
    ASSERT_FALSE(child.isNull());
    EXPECT_EQ(manager.styleType(child), VdAg::kStyleLabelCurve);

    // A folder has a kind of its own, so looking up the folder of a type and asking for its kind
    // must lead back to that type, for root folders too.
    for (VdAg::StyleType type :
         {VdAg::kStyleAlignmentRoot, VdAg::kStyleAlignment, VdAg::kStyleError, VdAg::kStyleLabelRoot,
          VdAg::kStyleLabelSet, VdAg::kStyleLabelStation, VdAg::kStyleLabelBreak, VdAg::kStyleCorridorRoot,
          VdAg::kStyleCorridorSet, VdAg::kStyleCorridorPolyline, VdAg::kStyleCorridorSurface})
        EXPECT_EQ(manager.styleType(manager.styleRoot(type, &db)), type) << type;

    // A folder keyed in another case, a label style outside the tree, one whose owner does not
    // open, an object of another class and the null id have no kind, and nothing aborts.
    AbortRecorder aborts;
    AcDbObjectId lower;
    {
        // The node is created under one key and then given another. Both pointers close at the end
        // of the block, so the lookup below meets a readable folder and fails because of its key
        // alone.
        AcDbObjectPointer<VdDbTreeNode> root(vdstGetStylesRoot(&db), AcDb::kForWrite);
        lower = root->create(L"alignment-x", L"x", 0, 0);
        AcDbObjectPointer<VdDbTreeNode> node(lower, AcDb::kForWrite);
        node->setKey(L"alignment");
    }
    EXPECT_EQ(manager.styleType(lower), VdAg::kStyleNone);
    AcDbObjectId loose;
    auto* style = new VdDbLabelStyle;
    // Added straight to the database and never entered in a folder, so there is no tree above it
    // from which a kind could be found.
    ASSERT_EQ(db.addAcDbObject(loose, style), Acad::eOk);
    style->close();
    EXPECT_EQ(manager.styleType(loose), VdAg::kStyleNone);
    AcDbObjectId record;
    auto* owner = new AcDbXrecord;
    ASSERT_EQ(db.addAcDbObject(record, owner), Acad::eOk);
    owner->close();
    {
        AcDbObjectPointer<VdDbLabelStyle> orphan(loose, AcDb::kForWrite);
        // The owner is now a real object that opens but is not a tree node, so the search for a
        // kind has to stop there without treating it as one.
        orphan->setOwnerId(record);
    }
    EXPECT_EQ(manager.styleType(loose), VdAg::kStyleNone); // owned by a record: no folder
    {
        // While the record is held for write it cannot be opened for read, which gives the case of
        // an owner that does not open.
        AcDbObjectPointer<AcDbXrecord> busy(record, AcDb::kForWrite);
        EXPECT_EQ(manager.styleType(loose), VdAg::kStyleNone);
    }
    EXPECT_EQ(manager.styleType(record), VdAg::kStyleNone);
    EXPECT_EQ(manager.styleType(AcDbObjectId::kNull), VdAg::kStyleNone);
    EXPECT_TRUE(aborts.messages().empty());
}

// Each block holds one object open for write, so that the manager's own attempt to open it fails,
// and checks that only the answers depending on that object become null.
TEST_F(StyleManagerTest, ADamagedFolderOrSettingsObjectGivesNoStyleAndEndsNothing)
{
    ASSERT_EQ(manager.createDatabase(&db), 1);
    const AcDbObjectId curveFolder = manager.styleRoot(VdAg::kStyleLabelCurve, &db);
    AbortRecorder aborts;
    {
        // A folder that exists but cannot be opened.
        AcDbObjectPointer<VdDbTreeNode> held(curveFolder, AcDb::kForWrite);
        EXPECT_TRUE(manager.styleStandard(VdAg::kStyleLabelCurve, &db).isNull());
        EXPECT_TRUE(manager.styleByName(VdAg::kStyleLabelCurve, L"Стандартный", &db).isNull());
        EXPECT_TRUE(manager.createDefault(VdAg::kStyleLabelCurve, L"Другой", &db).isNull());
        // Its entries keep their kind only while the folder opens.
        VdDbSettingsAlignment settings;
        settings.createDefault(&db);
        EXPECT_TRUE(settings.styleId(VdAg::kStyleLabelCurve).isNull());
        EXPECT_FALSE(settings.styleId(VdAg::kStyleLabelTangent).isNull());
        // Loading the drawing again skips the migration and completes.
        EXPECT_EQ(manager.createDatabase(&db), 1);
    }
    {
        // Here the style folders are readable and only the settings object is held, so the default
        // cannot be read and the result is null, with no fallback to the standard style.
        AcDbObjectPointer<VdDbSettingsAlignment> held(manager.settings(&db), AcDb::kForWrite);
        EXPECT_TRUE(manager.styleDefault(VdAg::kStyleAlignment, &db).isNull());
    }
    {
        // A damaged corridor branch: the style set's standard styles stay null.
        AcDbObjectPointer<VdDbTreeNode> held(manager.styleRoot(VdAg::kStyleCorridorPolyline, &db), AcDb::kForWrite);
        // Also a stack object outside the drawing. Only the polyline folder is held, so the
        // surface codes still find their standard style.
        VdDbCorridorStyleSet set;
        set.createDefault(&db);
        EXPECT_TRUE(set.polylineCodeDefault()->objectStyleId().isNull());
        EXPECT_FALSE(set.surfaceCodeDefault()->objectStyleId().isNull());
    }
    EXPECT_TRUE(aborts.messages().empty());
}

// Keeps db as the working database while the other drawing is equipped. Code that took an id from
// the working database instead of the one passed in would store an id of db, which the checks
// below would catch.
TEST_F(StyleManagerTest, ASideDrawingEquippedWhileAnotherWorksHoldsOnlyItsOwnObjects)
{
    ASSERT_EQ(manager.createDatabase(&db), 1);
    // Declared in the test body, so it is destroyed when the test ends. The blocks below close
    // every object opened from it before that.
    AcDbDatabase side;
    VdStStylesApp::prepareDrawing(&side);
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase(), &db);
    ASSERT_EQ(manager.createDatabase(&side), 1);

    // True only for an id that is set and belongs to the side drawing, so a missing reference
    // fails just as one into db does.
    const auto own = [&](const AcDbObjectId& id) { return !id.isNull() && id.database() == &side; };
    {
        AcDbObjectPointer<VdDbAlignmentErrorStyle> style(manager.styleStandard(VdAg::kStyleError, &side),
                                                         AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        EXPECT_TRUE(own(style->planTextStyle()));
        EXPECT_TRUE(own(style->profileTextStyle()));
        EXPECT_TRUE(own(style->borderLayerId()));
        EXPECT_EQ(style->borderLayerId(), vdstLayerZeroId(&side));
    }
    {
        AcDbObjectPointer<VdDbCorridorStyleSurface> style(manager.styleStandard(VdAg::kStyleCorridorSurface, &side),
                                                          AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        // Each database has its own ByLayer linetype object, so comparing with the id from side
        // also proves which drawing the style refers to.
        EXPECT_EQ(style->slopeLongLineTypeId(), side.byLayerLinetype());
        EXPECT_EQ(style->slopeShortLineTypeId(), side.byLayerLinetype());
    }
    {
        AcDbObjectPointer<VdDbAlignmentLabelSet> set(manager.styleStandard(VdAg::kStyleLabelSet, &side),
                                                     AcDb::kForRead);
        ASSERT_EQ(set.openStatus(), Acad::eOk);
        ASSERT_EQ(set->count(), 2);
        EXPECT_TRUE(own(set->at(0)->styleId()));
        EXPECT_TRUE(own(set->at(1)->styleId()));
    }
    {
        AcDbObjectPointer<VdDbCorridorStyleSet> set(manager.styleStandard(VdAg::kStyleCorridorSet, &side),
                                                    AcDb::kForRead);
        ASSERT_EQ(set.openStatus(), Acad::eOk);
        EXPECT_TRUE(own(set->polylineCodeDefault()->objectStyleId()));
        EXPECT_TRUE(own(set->surfaceCodeNoCodes()->objectStyleId()));
    }
    // The settings are checked for every kind they list, which also covers kinds whose styles were
    // not opened above.
    for (VdAg::StyleType type : VdDbSettingsAlignment::kStyleKinds)
        EXPECT_TRUE(own(manager.styleDefault(type, &side))) << type;
}
} // namespace
} // namespace vdAgStyleManagerTest
