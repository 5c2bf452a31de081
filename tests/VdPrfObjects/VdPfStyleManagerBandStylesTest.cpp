// The band styles of the profiles module's branch: every kind's standard style and the named
// variants in a new drawing, the standard band set naming the standard vertical-geometry style,
// and what the later loads of an older drawing add (the error band node with its style, the
// curve labels of geometry band styles) and leave alone.

#include "VdDbProfileViewBandSet.h"
#include "VdDbProfileViewBandStyleError.h"
#include "VdDbProfileViewBandStyleHG.h"
#include "VdDbProfileViewBandStyleProfile.h"
#include "VdDbProfileViewBandStyleSD.h"
#include "VdDbProfileViewBandStyleVG.h"
#include "VdDbTreeNode.h"
#include "VdPfStyleManager.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelLayout.h"
#include "VdRsProfileViewBand.h"
#include "VdStStylesApp.h"

#include "AbortRecorder.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

namespace vdPfStyleManagerBandStylesTest
{
namespace
{
class BandStylesOfTheBranchTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_tolerance = AcGeContext::gTol;
        ASSERT_TRUE(acrxLoadModule(L"VdPrfObjects10.dbx", false));
    }
    static void TearDownTestSuite()
    {
        vdhost::unloadAllModules();
        AcGeContext::gTol = s_tolerance;
    }
    static inline AcGeTol s_tolerance;
    void SetUp() override
    {
        previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        VdStStylesApp::prepareDrawing(&db);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(previous); }

    AcDbObjectId entry(VdPf::StyleType type, const wchar_t* name)
    {
        AcDbObjectPointer<VdDbTreeNode> node(manager.styleRoot(type, &db), AcDb::kForRead);
        EXPECT_EQ(node.openStatus(), Acad::eOk);
        return node.openStatus() == Acad::eOk ? node->at(CString(name)) : AcDbObjectId::kNull;
    }
    // The label count of each vertical-geometry layout, in member order: three tangents, the
    // simple crest and sag, the five extended crests and the five extended sags.
    std::vector<int> vgCounts(const AcDbObjectId& id)
    {
        AcDbObjectPointer<VdDbProfileViewBandStyleVG> s(id, AcDb::kForWrite);
        EXPECT_EQ(s.openStatus(), Acad::eOk);
        if (s.openStatus() != Acad::eOk)
            return {};
        return {s->layoutUphillTangent().count(),         s->layoutDownhillTangent().count(),
                s->layoutHorizontalTangent().count(),     s->layoutCrestCurve().count(),
                s->layoutSagCurve().count(),              s->layoutCrestCurvePlusMinus().count(),
                s->layoutCrestCurvePlusPlus().count(),    s->layoutCrestCurveMinusMinus().count(),
                s->layoutCrestCurveStartZeroGrade().count(), s->layoutCrestCurveEndZeroGrade().count(),
                s->layoutSagCurveMinusPlus().count(),     s->layoutSagCurveMinusMinus().count(),
                s->layoutSagCurvePlusPlus().count(),      s->layoutSagCurveStartZeroGrade().count(),
                s->layoutSagCurveEndZeroGrade().count()};
    }

    AcDbDatabase db;
    AcDbDatabase* previous = nullptr;
    const VdPfStyleManager manager;
};

// The design-profile set: three labels on rising and falling tangents, two on level ones; five
// on the simple curves and the crest (+ -) and sag (- +) curves, four on the other curves.
const std::vector<int> kFG = {3, 3, 2, 5, 5, 5, 4, 4, 4, 4, 5, 4, 4, 4, 4};
// The existing-ground set: one grade per tangent, no curve labels.
const std::vector<int> kEG = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
} // namespace

TEST_F(BandStylesOfTheBranchTest, ANewDrawingHoldsEveryStandardBandStyleAndTheVariants)
{
    AbortRecorder aborts;
    ASSERT_EQ(manager.createDatabase(&db), 1);
    EXPECT_TRUE(aborts.messages().empty());

    // Each kind's standard style is of its exact class, named and typed.
    struct Kind
    {
        VdPf::StyleType type;
        AcRxClass* cls;
    };
    for (const Kind& k : {Kind{VdPf::kStyleBandProfile, VdDbProfileViewBandStyleProfile::desc()},
                          Kind{VdPf::kStyleBandVG, VdDbProfileViewBandStyleVG::desc()},
                          Kind{VdPf::kStyleBandHG, VdDbProfileViewBandStyleHG::desc()},
                          Kind{VdPf::kStyleBandSD, VdDbProfileViewBandStyleSD::desc()},
                          Kind{VdPf::kStyleBandError, VdDbProfileViewBandStyleError::desc()}})
    {
        SCOPED_TRACE(static_cast<int>(k.type));
        const AcDbObjectId id = manager.styleStandard(k.type, &db);
        ASSERT_FALSE(id.isNull());
        EXPECT_EQ(id.objectClass(), k.cls);
        EXPECT_EQ(manager.styleType(id), k.type);
        AcDbObjectPointer<VdDbProfileViewBandStyle> style(id, AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        EXPECT_STREQ(style->name(), L"Стандартный");
        EXPECT_EQ(style->typeString(), manager.styleTypeString(k.type));
    }

    // The profile-data variants by their heights and the components each hides.
    struct Variant
    {
        const wchar_t* name;
        double height;
        std::vector<int> visible;
        std::vector<int> hidden;
    };
    for (const Variant& v : {Variant{L"Пикеты", 5.0, {4, 5}, {6, 7, 12, 13, 19, 20}},
                             Variant{L"Отметки", 12.0, {3, 4, 5, 6, 9, 12, 13}, {7, 19, 20}},
                             Variant{L"Расстояния", 10.0, {7, 20}, {4, 5, 6, 12, 13, 19}}})
    {
        SCOPED_TRACE(CString(v.name).toUtf8());
        AcDbObjectPointer<VdDbProfileViewBandStyleProfile> style(entry(VdPf::kStyleBandProfile, v.name),
                                                                 AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        EXPECT_DOUBLE_EQ(style->height(), v.height);
        for (int i : v.visible)
            EXPECT_EQ(style->displayStyle2dAt(i)->visible(), 1) << i;
        for (int i : v.hidden)
            EXPECT_EQ(style->displayStyle2dAt(i)->visible(), 0) << i;
    }

    // The vertical-geometry styles: the design set, the ground set, the design set again.
    EXPECT_EQ(vgCounts(manager.styleStandard(VdPf::kStyleBandVG, &db)), kFG);
    EXPECT_EQ(vgCounts(entry(VdPf::kStyleBandVG, L"Черный профиль")), kEG);
    EXPECT_EQ(vgCounts(entry(VdPf::kStyleBandVG, L"Красный профиль")), kFG);

    // The standard band set's band names the standard vertical-geometry style.
    AcDbObjectPointer<VdDbProfileViewBandSet> set(manager.styleStandard(VdPf::kStyleBandSet, &db), AcDb::kForRead);
    ASSERT_EQ(set.openStatus(), Acad::eOk);
    ASSERT_EQ(set->bandBottomCount(), 1);
    EXPECT_EQ(set->bandBottomAt(0)->type(), VdRsProfileViewBand::kTypeVerticalGeometry);
    EXPECT_EQ(set->bandBottomAt(0)->style(), manager.styleStandard(VdPf::kStyleBandVG, &db));
}

TEST_F(BandStylesOfTheBranchTest, AnOlderDrawingGainsWhatIsMissing)
{
    ASSERT_EQ(manager.createDatabase(&db), 1);
    const AcDbObjectId vg = manager.styleStandard(VdPf::kStyleBandVG, &db);
    const AcDbObjectId black = entry(VdPf::kStyleBandVG, L"Черный профиль");
    const AcDbObjectId hg = manager.styleStandard(VdPf::kStyleBandHG, &db);
    // A drawing made before the error band, whose geometry band styles lack curve labels, and
    // whose user emptied a tangent layout.
    {
        AcDbObjectPointer<VdDbTreeNode> bands(manager.styleRoot(VdPf::kStyleBandRoot, &db), AcDb::kForWrite);
        ASSERT_EQ(bands.openStatus(), Acad::eOk);
        bands->remove(CString(L"View_Band_Error"));
    }
    {
        AcDbObjectPointer<VdDbProfileViewBandStyleVG> style(vg, AcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        style->layoutCrestCurve().removeAll();
        style->layoutSagCurvePlusPlus().removeAll();
        style->layoutCrestCurvePlusMinus().removeAll();
        style->layoutUphillTangent().removeAll();
    }
    int spiralLabels = 0;
    {
        AcDbObjectPointer<VdDbProfileViewBandStyleHG> style(hg, AcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        spiralLabels = style->layoutSpiralMiddle().count();
        style->layoutSpiralMiddle().removeAll();
    }
    ASSERT_GT(spiralLabels, 0);

    ASSERT_EQ(manager.createDatabase(&db), 1);
    // The error band node comes back with its standard style.
    const AcDbObjectId error = manager.styleStandard(VdPf::kStyleBandError, &db);
    ASSERT_FALSE(error.isNull());
    EXPECT_EQ(error.objectClass(), VdDbProfileViewBandStyleError::desc());
    // The six curve layouts that older styles lack are filled when empty; the others, and the
    // emptied tangent layout, stay as they are.
    std::vector<int> expected = kFG;
    expected[0] = 0; // uphill tangent
    expected[5] = 0; // crest (+ -)
    EXPECT_EQ(vgCounts(vg), expected);
    // The ground style gains the simple, (+ +) and (- -) curve labels, not the others.
    EXPECT_EQ(vgCounts(black), (std::vector<int>{1, 1, 1, 5, 5, 0, 4, 4, 0, 0, 0, 4, 4, 0, 0}));
    {
        AcDbObjectPointer<VdDbProfileViewBandStyleHG> style(hg, AcDb::kForRead);
        EXPECT_EQ(style->layoutSpiralMiddle().count(), spiralLabels);
    }

    // A later load adds nothing more.
    ASSERT_EQ(manager.createDatabase(&db), 1);
    EXPECT_EQ(vgCounts(black), (std::vector<int>{1, 1, 1, 5, 5, 0, 4, 4, 0, 0, 0, 4, 4, 0, 0}));
    AcDbObjectPointer<VdDbTreeNode> node(manager.styleRoot(VdPf::kStyleBandError, &db), AcDb::kForRead);
    EXPECT_EQ(node->count(), 1);
}
} // namespace vdPfStyleManagerBandStylesTest
