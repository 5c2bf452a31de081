// The 2-D slope style, the module's style subtree and its settings: the tree a loaded drawing
// holds, its completion, the lookups, the style's record and components, and the update of
// the slopes of a changed style.

#include "SlopeTestSupport.h"

#include "RefusedReads.h"

#include "VdDbSettingsTopoplan.h"
#include "VdDbTreeNode.h"
#include "VdRsDisplayStyle.h"
#include "VdTcStyleManager.h"
#include "vdstProductFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"

#include <gtest/gtest.h>

namespace vdDbSlope2dStyleTest
{
namespace
{
using vdSlopeTest::slope;

// Adds only a shortcut to the shared slope fixture, which supplies db and app to the tests.
class VdDbSlope2dStyleTest : public vdSlopeTest::SlopeTest
{
protected:
    // The pointer is dereferenced unchecked, so the style manager must exist before a test calls
    // this.
    VdTcStyleManager& manager() { return *vdtcStyleManager(); }
};

TEST_F(VdDbSlope2dStyleTest, ALoadedDrawingHoldsTheTreeTheStandardStyleAndTheSettings)
{
    ASSERT_EQ(&manager(), &app->styleManager());
    const AcDbObjectId root = manager().styleRoot(VdTc::kStyleTopoplanRoot, db);
    const AcDbObjectId folder = manager().styleRoot(VdTc::kStyleSlope2dRoot, db);
    const AcDbObjectId styles = manager().styleRoot(VdTc::kStyleSlope2d, db);
    ASSERT_FALSE(root.isNull());
    ASSERT_FALSE(styles.isNull());
    EXPECT_EQ(root, manager().topoplanRoot(db));
    EXPECT_EQ(manager().styleType(root), VdTc::kStyleTopoplanRoot);
    EXPECT_EQ(manager().styleType(folder), VdTc::kStyleSlope2dRoot);
    // The node that holds the styles and a style inside it (checked below) report the same type,
    // so styleType alone cannot tell them apart.
    EXPECT_EQ(manager().styleType(styles), VdTc::kStyleSlope2d);
    EXPECT_TRUE(manager().styleRoot(static_cast<VdTc::StyleType>(40), db).isNull());

    const AcDbObjectId standard = manager().styleStandard(VdTc::kStyleSlope2d, db);
    ASSERT_FALSE(standard.isNull());
    // The stored name starts with a capital letter, so this hit shows that the lookup ignores case
    // for Cyrillic too.
    EXPECT_EQ(manager().styleByName(VdTc::kStyleSlope2d, L"стандартный", db), standard);
    EXPECT_EQ(manager().styleType(standard), VdTc::kStyleSlope2d);
    EXPECT_EQ(manager().styleDefault(VdTc::kStyleSlope2d, db), standard);
    // A folder type has no default style, and the lookup answers null instead of falling back to
    // the styles below it.
    EXPECT_TRUE(manager().styleDefault(VdTc::kStyleSlope2dRoot, db).isNull());
    EXPECT_EQ(manager().styleTypeString(VdTc::kStyleSlope2d), CString(L"Стиль 2D откоса"));
    EXPECT_EQ(manager().styleTypeString(VdTc::kStyleSlope2dRoot), CString(L"Неизвестный стиль"));
    EXPECT_TRUE(manager().styleHelpTheme(VdTc::kStyleSlope2d).IsEmpty());
    // The standard style exists: no second one, and the first is left alone.
    EXPECT_TRUE(manager().createDefault(VdTc::kStyleSlope2d, L"Стандартный", db).isNull());
    EXPECT_TRUE(manager().createDefault(VdTc::kStyleSlope2dRoot, L"Другой", db).isNull());
    const AcDbObjectId other = manager().createDefault(VdTc::kStyleSlope2d, L"Другой", db);
    EXPECT_FALSE(other.isNull());

    AcDbObjectPointer<VdDbSlope2dStyle> style(standard, AcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Acad::eOk);
    EXPECT_EQ(style->name(), CString(L"Стандартный"));
    EXPECT_EQ(style->typeString(), CString(L"Стиль 2D откоса"));
    // Positive values are real lengths; zero or less would mean a percentage. A slope without a
    // style starts with 1e10 and 1.5, so one that reports 100 has taken it from this style.
    EXPECT_EQ(style->lengthLong(), 100.0);
    EXPECT_EQ(style->lengthShort(), 4.0);
    EXPECT_EQ(style->backgroundFill(), 1);
    EXPECT_EQ(style->linetypeUp(), db->continuousLinetype());
    // A fatal check, because the components are dereferenced just below.
    ASSERT_EQ(style->displayStyle2dCount(), 4);
    EXPECT_EQ(style->displayStyle3dCount(), 0);
    EXPECT_EQ(style->display2dUpperBorder()->name(), CString(L"Бровка"));
    EXPECT_EQ(style->display2dBottomBorder()->name(), CString(L"Подошва"));
    EXPECT_EQ(style->display2dShortTouches()->name(), CString(L"Короткие штрихи"));
    EXPECT_EQ(style->displayLongTouches(nullptr)->name(), CString(L"Длинные штрихи"));
    // Ends the read open here; the pointer would otherwise hold the style open until the test
    // returns.
    style.close();

    AcDbObjectPointer<VdDbSettingsTopoplan> settings(manager().settings(db), AcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Acad::eOk);
    EXPECT_EQ(settings->layerName(VdTc::kObjectSlope2d), CString(L"A_2D_ОТКОС"));
    EXPECT_TRUE(settings->layerName(static_cast<VdTc::ObjectType>(1)).IsEmpty());
    EXPECT_EQ(settings->styleId(VdTc::kStyleSlope2d), standard);
    EXPECT_TRUE(settings->styleId(VdTc::kStyleSlope2dRoot).isNull());

    auto entity = slope({{0, 0}, {1, 0}}, {{0, -1}, {1, -1}});
    // release() gives up the unique pointer because an object added to the drawing belongs to the
    // database; keeping both owners would delete it twice.
    const AcDbObjectId slopeId = addToModelSpace(entity.release());
    EXPECT_EQ(manager().styleType(slopeId), VdTc::kStyleUnknown);
}

// A "Topoplan" node that lacks its folders and settings is completed when the drawing loads
// again; until then the lookups answer the null id.
TEST_F(VdDbSlope2dStyleTest, AnIncompleteTopoplanNodeIsCompletedOnLoad)
{
    const AcDbObjectId root = manager().topoplanRoot(db);
    // Kept so that the settings found after the reload can be told from the removed ones.
    const AcDbObjectId oldSettings = manager().settings(db);
    {
        // The inner scope closes the node before the lookups and the load need it; an object open
        // for write refuses further opens.
        AcDbObjectPointer<VdDbTreeNode> node(root, AcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        // The styles hang below this folder, so removing this one entry also puts the standard
        // style out of reach.
        node->remove(CString(L"Slope2d_Root"));
        node->remove(CString(L"Topoplan_Settings"));
    }
    EXPECT_TRUE(manager().styleRoot(VdTc::kStyleSlope2d, db).isNull());
    EXPECT_TRUE(manager().styleStandard(VdTc::kStyleSlope2d, db).isNull());
    EXPECT_TRUE(manager().styleByName(VdTc::kStyleSlope2d, L"Стандартный", db).isNull());
    EXPECT_TRUE(manager().styleDefault(VdTc::kStyleSlope2d, db).isNull());
    // Creating a style does not rebuild the missing folder: with nowhere to put the style, the
    // call returns null.
    EXPECT_TRUE(manager().createDefault(VdTc::kStyleSlope2d, L"Новый", db).isNull());

    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    // The same id shows that the node was completed in place, not replaced.
    EXPECT_EQ(manager().topoplanRoot(db), root);
    const AcDbObjectId standard = manager().styleStandard(VdTc::kStyleSlope2d, db);
    EXPECT_FALSE(standard.isNull());
    EXPECT_FALSE(manager().settings(db).isNull());
    // The removed settings do not come back; a new object takes their place, so an id kept from
    // before the load no longer leads to the current settings.
    EXPECT_NE(manager().settings(db), oldSettings);
    EXPECT_EQ(manager().styleDefault(VdTc::kStyleSlope2d, db), standard);
    // Loading once more replaces nothing.
    const AcDbObjectId settings = manager().settings(db);
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    EXPECT_EQ(manager().settings(db), settings);
    EXPECT_EQ(manager().styleStandard(VdTc::kStyleSlope2d, db), standard);
}

// Style and settings get the same treatment: write to memory, rewind, read into a fresh object and
// compare, then offer a record with a hand-written version number.
TEST_F(VdDbSlope2dStyleTest, StyleAndSettingsRecords)
{
    VdDbSlope2dStyle style;
    EXPECT_EQ(style.setSlopeType(static_cast<VdDbSlope2d::SlopeType>(3)), Acad::eInvalidInput);
    EXPECT_EQ(style.setStepShading(0.0), Acad::eInvalidInput);
    // The refusal shows only in the value: 1.0 is too large, so the angle stays 0, while 0.2 below
    // is accepted.
    style.setWeedAngle(1.0);
    EXPECT_EQ(style.weedAngle(), 0.0);
    ASSERT_EQ(style.setBuildMethod(VdDbSlope2d::kBuildGuideCurve), Acad::eOk);
    // A negative length is a percentage, here 20 per cent, and the sign must survive the record.
    ASSERT_EQ(style.setLengthShort(-20.0), Acad::eOk);
    style.setWeedAngle(0.2);
    style.display2dUpperBorder()->setVisible(0);
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    ASSERT_EQ(style.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbSlope2dStyle copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    // The values alone would not reveal unread bytes; the reader must consume exactly what the
    // writer wrote.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(copy.buildMethod(), VdDbSlope2d::kBuildGuideCurve);
    EXPECT_EQ(copy.lengthShort(), -20.0);
    EXPECT_EQ(copy.weedAngle(), 0.2);
    EXPECT_EQ(copy.shadeDeadMethod(), VdDbSlope2d::kShadeDeadNarrow);
    EXPECT_EQ(copy.display2dUpperBorder()->visible(), 0);
    std::unique_ptr<AcRxObject> cloned(style.clone());
    EXPECT_EQ(VdDbSlope2dStyle::cast(cloned.get())->lengthShort(), -20.0);
    EXPECT_GT(checkRefusedReads(style, copy, "slope style"), 0);

    // Version 2 of the style or of the settings is refused.
    vdhost::DwgMemoryFiler newer(AcDb::kFileFiler, db);
    // The qualified call writes the base part alone, so the next value read is the style's
    // version, supplied by hand. A plain virtual call would write the whole record with its own
    // version.
    ASSERT_EQ(style.VdDbObjectStyle::dwgOutFields(&newer), Acad::eOk);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(copy.dwgInFields(&newer), Acad::eMakeMeProxy);

    VdDbSettingsTopoplan settings;
    settings.setLayerName(VdTc::kObjectSlope2d, L"Откосы");
    settings.setStyleId(VdTc::kStyleSlope2d, manager().styleStandard(VdTc::kStyleSlope2d, db));
    vdhost::DwgMemoryFiler settingsFiler(AcDb::kFileFiler, db);
    ASSERT_EQ(settings.dwgOutFields(&settingsFiler), Acad::eOk);
    settingsFiler.rewind();
    VdDbSettingsTopoplan read;
    ASSERT_EQ(read.dwgInFields(&settingsFiler), Acad::eOk);
    EXPECT_EQ(read.layerName(VdTc::kObjectSlope2d), CString(L"Откосы"));
    EXPECT_EQ(read.styleId(VdTc::kStyleSlope2d), manager().styleStandard(VdTc::kStyleSlope2d, db));
    vdhost::DwgMemoryFiler settingsNewer(AcDb::kFileFiler, db);
    ASSERT_EQ(settings.VdDbSettings::dwgOutFields(&settingsNewer), Acad::eOk);
    settingsNewer.writeUInt32(2);
    settingsNewer.rewind();
    // The object still holds the values of the good record, so the layer name checked next shows
    // that the refused one overwrote nothing.
    EXPECT_EQ(read.dwgInFieldsWhole(&settingsNewer), Acad::eMakeMeProxy);
    EXPECT_EQ(read.layerName(VdTc::kObjectSlope2d), CString(L"Откосы"));
}

// A changed style recomputes the slopes of its own drawing that use it, and only those.
TEST_F(VdDbSlope2dStyleTest, AChangedStyleRecomputesItsSlopesOnly)
{
    const AcDbObjectId first = manager().styleStandard(VdTc::kStyleSlope2d, db);
    const AcDbObjectId second = manager().createDefault(VdTc::kStyleSlope2d, L"Второй", db);
    ASSERT_FALSE(second.isNull());
    auto add = [&](const AcDbObjectId& style) {
        auto entity = slope({{0, 0}, {40, 0}}, {{0, -10}, {40, -10}});
        // The style goes in before the computation, which takes its parameters from it; the
        // strokes counted later then start from the style's own step.
        entity->setStyleId(style);
        entity->evaluateSlope();
        return addToModelSpace(entity.release());
    };
    const AcDbObjectId ours = add(first), theirs = add(second);
    auto strokes = [](const AcDbObjectId& id) {
        // The pointer closes the slope on return, so counting leaves nothing open that could block
        // the later update.
        AcDbObjectPointer<VdDbSlope2d> entity(id, AcDb::kForRead);
        return entity->modelShade().longTouches.length() + entity->modelShade().shortTouches.length();
    };
    const int oursBefore = strokes(ours), theirsBefore = strokes(theirs);
    // Both styles get the wider step. If only the first changed, an untouched second slope would
    // prove nothing about which slopes are updated.
    for (const AcDbObjectId& id : {first, second})
    {
        AcDbObjectPointer<VdDbSlope2dStyle> style(id, AcDb::kForWrite);
        ASSERT_EQ(style->setStepShading(4.0), Acad::eOk);
    }
    {
        AcDbObjectPointer<VdDbSlope2dStyle> style(first, AcDb::kForRead);
        style->referenceUpdate();
    }
    EXPECT_LT(strokes(ours), oursBefore);
    // The second style also has step 4 now, but its referenceUpdate was not called: changing and
    // closing a style does not by itself recompute its slopes.
    EXPECT_EQ(strokes(theirs), theirsBefore);
    AcDbObjectPointer<VdDbSlope2d> entity(ours, AcDb::kForRead);
    EXPECT_EQ(entity->stepShading(), 4.0);
}

// Drawing by the style's components: a crest component switched off hides the crest and
// leaves the strokes; the long strokes take the component's lineweight.
TEST_F(VdDbSlope2dStyleTest, TheComponentsDecideWhatIsDrawnAndHow)
{
    // A separate style, so the standard one keeps its visible crest and its lineweights.
    const AcDbObjectId styleId = manager().createDefault(VdTc::kStyleSlope2d, L"Без бровки", db);
    {
        AcDbObjectPointer<VdDbSlope2dStyle> style(styleId, AcDb::kForWrite);
        style->display2dUpperBorder()->setVisible(0);
        style->display2dLongTouches()->setLineWeight(AcDb::kLnWt070);
        style->setBackgroundFill(0);
    }
    auto entity = slope({{0, 0}, {20, 0}}, {{0, -10}, {20, -10}});
    entity->setStyleId(styleId);
    ASSERT_EQ(entity->evaluateSlope(), 1);
    int crestPieces = 0, toePieces = 0, wideStrokes = 0;
    for (const auto& line : vdSlopeTest::twoPointLines(drawSlope(*entity)))
    {
        // Markers count the crest segments, then the toe segments, and the strokes share the next
        // number. With two vertices on each edge the crest is 1, the toe 2 and the strokes 2 - 1 +
        // 2 = 3; more vertices would shift these numbers.
        crestPieces += line.marker == 1 ? 1 : 0;
        toePieces += line.marker == 2 ? 1 : 0;
        wideStrokes += line.marker == 3 && line.weight == AcDb::kLnWt070 ? 1 : 0;
    }
    EXPECT_EQ(crestPieces, 0);
    // The toe keeps marker 2 although no crest is drawn, so hiding a component does not renumber
    // the rest.
    EXPECT_EQ(toePieces, 1);
    // Equality works both ways: a long stroke without the weight, or a short one with it under
    // this marker, would break the count.
    EXPECT_EQ(wideStrokes, entity->modelShade().longTouches.length());
}
} // namespace
} // namespace vdDbSlope2dStyleTest
