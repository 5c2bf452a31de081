// The section view's window: defaults, the transforms both ways (z always 0), the anchors and
// edges of the window, the refusing setters (window edges, scales), the tolerance of the
// validity tests, the geology transforms against the top profile, the outward rounding of the
// elevation window against the hand examples, and the dynamic windows from the line's offsets,
// the cross sections' elevations (undefined ones passed over) and the installed design-section
// and geology providers.

#include "VdDbSampleLineTestSupport.h"

#include "VdDbSectionView.h"
#include "VdRsCrossSectionPoint.h"
#include "vdscFunctions.h"

#include "ge/AcGeMatrix3d.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace vdDbSectionViewTest
{
namespace
{
class SectionViewTest : public SampleLineTest
{
protected:
    void TearDown() override
    {
        vdscSetRedSectionBoundFunc(nullptr);
        vdscSetSectionViewGetGeologySectionBorderFunc(nullptr);
        SampleLineTest::TearDown();
    }
    // The view's elevation window after a dynamic update.
    std::pair<double, double> dynamicElevations(const AcDbObjectId& viewId) const
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
        EXPECT_EQ(view.openStatus(), Acad::eOk);
        view->updateElevationDynamic();
        return {view->datumElevation(), view->maximumElevation()};
    }
};

TEST(SectionViewWindow, DefaultsAndTransforms)
{
    SampleLineTestView view;
    EXPECT_EQ(view.leftOffset(), -30.0);
    EXPECT_EQ(view.rightOffset(), 30.0);
    EXPECT_EQ(view.datumElevation(), 0.0);
    EXPECT_EQ(view.maximumElevation(), 20.0);
    EXPECT_EQ(view.isOffsetDynamic(), 1);
    EXPECT_EQ(view.isElevationDynamic(), 0);
    EXPECT_EQ(view.transToAcad(30.0, 20.0, 0), AcGePoint3d(300.0, 200.0, 0.0));

    // Origin (100, 50, 7), datum 90, scales 2 and 5: z is dropped, the way back is exact.
    view.setPosition(AcGePoint3d(100.0, 50.0, 7.0));
    ASSERT_EQ(view.setElevationRange(90.0, 120.0), 1);
    view.setScale(2.0, 5.0);
    const AcGePoint3d p = view.transToAcad(AcGePoint2d(-12.5, 101.0), 1);
    EXPECT_EQ(p, AcGePoint3d(75.0, 105.0, 0.0));
    const AcGePoint2d back = view.transToOfEl(p);
    EXPECT_DOUBLE_EQ(back.x, -12.5);
    EXPECT_DOUBLE_EQ(back.y, 101.0);
    EXPECT_EQ(view.transToView(p), back);

    const AcGeBoundBlock2d window = view.bound();
    EXPECT_EQ(window.minPoint(), AcGePoint2d(-30.0, 90.0));
    EXPECT_EQ(window.maxPoint(), AcGePoint2d(30.0, 120.0));
    const AcGeBoundBlock2d drawn = view.acadBound();
    EXPECT_EQ(drawn.minPoint(), AcGePoint2d(40.0, 50.0));
    EXPECT_EQ(drawn.maxPoint(), AcGePoint2d(160.0, 200.0));
}

TEST(SectionViewWindow, SettersRefuseAnInvertedWindow)
{
    SampleLineTestView view;
    const struct
    {
        const char* what;
        std::function<int(VdDbSectionView&)> set;
        int answer;
    } cases[] = {
        {"left 0.5", [](VdDbSectionView& v) { return v.setLeftOffset(0.5); }, 0},
        {"left 0", [](VdDbSectionView& v) { return v.setLeftOffset(0.0); }, 1},
        {"right -0.1", [](VdDbSectionView& v) { return v.setRightOffset(-0.1); }, 0},
        {"right 0", [](VdDbSectionView& v) { return v.setRightOffset(0.0); }, 1},
        {"datum 25", [](VdDbSectionView& v) { return v.setDatumElevation(25.0); }, 0},
        {"maximum -1", [](VdDbSectionView& v) { return v.setMaximumElevation(-1.0); }, 0},
        {"range 5..4", [](VdDbSectionView& v) { return v.setElevationRange(5.0, 4.0); }, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.set(view), c.answer) << c.what;
    EXPECT_EQ(view.leftOffset(), 0.0);
    EXPECT_EQ(view.rightOffset(), 0.0);
    EXPECT_EQ(view.datumElevation(), 0.0);
    EXPECT_EQ(view.maximumElevation(), 20.0);

    ASSERT_EQ(view.setOffsetElevation(-30.0, 30.0, 0.0, 20.0), 1);
    EXPECT_EQ(view.isOffsetValid(30.0 + 1e-11), 1);
    EXPECT_EQ(view.isOffsetValid(30.001), 0);
    EXPECT_EQ(view.isElevationValid(-1e-11), 1);
    EXPECT_EQ(view.isElevationValid(20.01), 0);
    EXPECT_DOUBLE_EQ(view.width(), 60.0);
}

// Origin (1000, 500, 7), scales 2 and 20, window -40..35 by 95..110, against hand values:
// x = 1000 + 2 o, y = 500 + 20 (e - 95).
TEST(SectionViewWindow, TransformsAnchorsAndEdgesAgainstHandValues)
{
    VdDbSectionView view;
    EXPECT_EQ(view.type(), 1);
    view.setPosition(AcGePoint3d(1000.0, 500.0, 7.0));
    ASSERT_EQ(view.setScale(2.0, 20.0), 1);
    ASSERT_EQ(view.setOffsetElevation(-40.0, 35.0, 95.0, 110.0), 1);
    EXPECT_EQ(view.transToAcad(-12.5, 101.25, 0), AcGePoint3d(975.0, 625.0, 0.0));
    EXPECT_EQ(view.transToOfEl(AcGePoint3d(975.0, 625.0, 3.0)), AcGePoint2d(-12.5, 101.25));
    EXPECT_EQ(view.scaleGround(), 20.0);

    const struct
    {
        int anchor;
        AcGePoint2d point;
    } anchors[] = {
        {0, {920.0, 500.0}},  {1, {995.0, 650.0}},  {2, {1070.0, 800.0}}, {3, {920.0, 800.0}},
        {4, {995.0, 800.0}},  {5, {1070.0, 800.0}}, {6, {920.0, 650.0}},  {7, {995.0, 650.0}},
        {8, {1070.0, 650.0}}, {9, {920.0, 500.0}},  {10, {995.0, 500.0}}, {11, {1070.0, 500.0}},
        {12, {0.0, 0.0}},     {-1, {0.0, 0.0}},
    };
    for (const auto& a : anchors)
        EXPECT_EQ(view.acadLocationPoint(static_cast<VdSt::AnchorLocationType>(a.anchor)), a.point) << a.anchor;

    const struct
    {
        const char* what;
        AcGeLineSeg2d edge;
        AcGePoint2d start, end;
    } edges[] = {
        {"left", view.acadLeftAxe(), {920.0, 500.0}, {920.0, 800.0}},
        {"right", view.acadRightAxe(), {1070.0, 500.0}, {1070.0, 800.0}},
        {"top", view.acadTopAxe(), {920.0, 800.0}, {1070.0, 800.0}},
        {"bottom", view.acadBottomAxe(), {920.0, 500.0}, {1070.0, 500.0}},
        {"diagonal", view.acadDiagonal(), {920.0, 500.0}, {1070.0, 800.0}},
    };
    for (const auto& e : edges)
    {
        EXPECT_EQ(e.edge.startPoint(), e.start) << e.what;
        EXPECT_EQ(e.edge.endPoint(), e.end) << e.what;
    }
    // Without bands the full box is the window; a moved view moves its origin alone.
    EXPECT_EQ(view.acadBoundFull().minPoint(), AcGePoint2d(920.0, 500.0));
    EXPECT_EQ(view.acadBoundFull().maxPoint(), AcGePoint2d(1070.0, 800.0));
    AcGeMatrix3d shift;
    shift.setToTranslation(AcGeVector3d(5.0, -3.0, 0.0));
    EXPECT_EQ(view.transformBy(shift), Acad::eOk);
    EXPECT_EQ(view.position(), AcGePoint3d(1005.0, 497.0, 7.0));
    EXPECT_EQ(view.scaleHorizontal(), 2.0);
    EXPECT_EQ(view.leftOffset(), -40.0);
}

// A scale that is not a positive finite number is refused (the way back divides by it); a
// pair is taken whole or not at all.
TEST(SectionViewWindow, ScalesArePositiveAndFinite)
{
    VdDbSectionView view;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double bad : {0.0, -2.0, nan, inf, -inf})
    {
        EXPECT_EQ(view.setScaleHorizontal(bad), 0) << bad;
        EXPECT_EQ(view.setScaleVertical(bad), 0) << bad;
        EXPECT_EQ(view.setScale(4.0, bad), 0) << bad;
        EXPECT_EQ(view.setScale(bad, 4.0), 0) << bad;
    }
    EXPECT_EQ(view.scaleHorizontal(), 10.0);
    EXPECT_EQ(view.scaleVertical(), 10.0);
    EXPECT_EQ(view.setScale(0.5, 1e-3), 1);
    EXPECT_EQ(view.transToOfEl(AcGePoint3d(1.0, 1.0, 0.0)), AcGePoint2d(2.0, 1000.0));
}

// Geology is placed against the top profile (section coordinates): with the profile level at
// 100, datum 90, vertical scale 10 and a ground offset of 5, the elevation 95 at offset 10 lies
// at y = (95 - 100) 10 + 100 - 5 = 45, and back; off the profile the origin and the undefined
// point.
TEST(SectionViewWindow, GeologyIsPlacedAgainstTheTopProfile)
{
    VdDbSectionView view;
    ASSERT_EQ(view.setScale(1.0, 10.0), 1);
    ASSERT_EQ(view.setElevationRange(90.0, 120.0), 1);
    view.setGroundOffset(5.0);
    AcGePoint2dArray top;
    top.append(AcGePoint2d(-50.0, 100.0));
    top.append(AcGePoint2d(50.0, 100.0));
    view.setGeologyTopProfile(top);
    EXPECT_EQ(view.transToAcadForGeology(10.0, 95.0), AcGePoint3d(10.0, 45.0, 0.0));
    EXPECT_EQ(view.transToAcadForGeology(AcGePoint2d(10.0, 95.0)), AcGePoint3d(10.0, 45.0, 0.0));
    const AcGePoint2d back = view.transToViewForGeology(AcGePoint3d(10.0, 45.0, 0.0));
    EXPECT_DOUBLE_EQ(back.x, 10.0);
    EXPECT_DOUBLE_EQ(back.y, 95.0);
    view.clearGeologyTopProfile();
    EXPECT_EQ(view.transToAcadForGeology(10.0, 95.0), AcGePoint3d(0.0, 0.0, 0.0));
    EXPECT_EQ(view.transToViewForGeology(AcGePoint3d(10.0, 45.0, 0.0)), AcGePoint2d(-1e20, -1e20));
}

// The hand examples of the outward rounding to multiples of 5.
TEST(SectionViewWindow, RoundingOutwardToFives)
{
    const struct
    {
        double datum, maximum, roundedDatum, roundedMaximum;
    } cases[] = {
        {12.3, 17.9, 5.0, 25.0}, {10.0, 10.0, 5.0, 20.0}, {-3.0, -3.0, -10.0, 5.0},
        {-5.0, -5.0, -15.0, 0.0}, {0.0, 0.0, -5.0, 10.0}, {-3.0, 12.0, -10.0, 20.0},
    };
    for (const auto& c : cases)
    {
        double datum = c.datum;
        double maximum = c.maximum;
        VdDbSectionView::roundElevationWindow(datum, maximum);
        EXPECT_EQ(datum, c.roundedDatum) << c.datum;
        EXPECT_EQ(maximum, c.roundedMaximum) << c.maximum;
    }
}

int g_boundCalls = 0;
int designSectionBound(const AcDbObjectId& /*id*/, AcGePoint2d& upperLeft, AcGePoint2d& lowerRight)
{
    ++g_boundCalls;
    upperLeft.set(0.0, 31.0);
    lowerRight.set(10.0, 8.0);
    return 1;
}
int noBound(const AcDbObjectId&, AcGePoint2d& upperLeft, AcGePoint2d& lowerRight)
{
    upperLeft.set(0.0, 1000.0);
    lowerRight.set(0.0, -1000.0);
    return 0;
}
int geologyBorder(const AcDbObjectId&, AcGePoint2d& low, AcGePoint2d& high)
{
    low.set(0.0, -12.0);
    high.set(0.0, 2.0);
    return 1;
}

// Points from -3 to 12 give the window -10 to 20; the design section's extent 8..31 widens the
// window of points 12..17 to 0..40; a provider that answers 0 changes nothing; the geology
// border widens downward; no elevations at all give 0..20.
TEST_F(SectionViewTest, TheDynamicElevationWindow)
{
    const AcDbObjectId line = addLineAt(50.0);
    const AcDbObjectId view = addView(line, -30.0, 30.0, 100.0, 200.0);
    const std::pair<double, double> empty{0.0, 20.0};
    EXPECT_EQ(dynamicElevations(view), empty);

    addSection(line, L"Земля", {AcGePoint2d(-10.0, 4.0), AcGePoint2d(0.0, -3.0), AcGePoint2d(10.0, 12.0)});
    EXPECT_EQ(dynamicElevations(view), std::make_pair(-10.0, 20.0));

    const AcDbObjectId other = addLineAt(80.0);
    const AcDbObjectId otherView = addView(other);
    addSection(other, L"Земля", {AcGePoint2d(-10.0, 12.0), AcGePoint2d(10.0, 17.0)});
    EXPECT_EQ(dynamicElevations(otherView), std::make_pair(5.0, 25.0));
    vdscSetRedSectionBoundFunc(noBound);
    EXPECT_EQ(dynamicElevations(otherView), std::make_pair(5.0, 25.0));
    g_boundCalls = 0;
    vdscSetRedSectionBoundFunc(designSectionBound);
    EXPECT_EQ(dynamicElevations(otherView), std::make_pair(0.0, 40.0));
    EXPECT_EQ(g_boundCalls, 1); // called although the line has no design section
    vdscSetRedSectionBoundFunc(nullptr);
    vdscSetSectionViewGetGeologySectionBorderFunc(geologyBorder);
    EXPECT_EQ(dynamicElevations(otherView), std::make_pair(-20.0, 25.0));
}

// A point without an elevation (-1e20) is no edge of the window: points 12.3 and 17.9 with an
// undefined one between them still give 5..25, and a section of undefined points alone leaves
// the default 0..20.
TEST_F(SectionViewTest, UndefinedElevationsAreLeftOutOfTheWindow)
{
    const AcDbObjectId line = addLineAt(50.0);
    const AcDbObjectId view = addView(line);
    addSection(line, L"Пустое", {AcGePoint2d(-5.0, -1e20), AcGePoint2d(5.0, -1e20)});
    EXPECT_EQ(dynamicElevations(view), std::make_pair(0.0, 20.0));
    addSection(line, L"Земля", {AcGePoint2d(-10.0, 12.3), AcGePoint2d(0.0, -1e20), AcGePoint2d(10.0, 17.9)});
    EXPECT_EQ(dynamicElevations(view), std::make_pair(5.0, 25.0));
}

// Candidates the providers answer as undefined (-1e20) are passed over as the points' are: a
// ground of 151..158 keeps its window 145..165 whatever the design-section or geology provider
// leaves undefined, a defined candidate beside an undefined one still widens its own edge, and
// a line without points takes its window from the defined candidates alone.
double g_candidates[4] = {}; // design upper, design lower, geology lower, geology upper
int designCandidates(const AcDbObjectId&, AcGePoint2d& upperLeft, AcGePoint2d& lowerRight)
{
    upperLeft.set(-5.0, g_candidates[0]);
    lowerRight.set(5.0, g_candidates[1]);
    return 1;
}
int geologyCandidates(const AcDbObjectId&, AcGePoint2d& low, AcGePoint2d& high)
{
    low.set(-5.0, g_candidates[2]);
    high.set(5.0, g_candidates[3]);
    return 1;
}

TEST_F(SectionViewTest, UndefinedProviderCandidatesAreLeftOutOfTheWindow)
{
    constexpr double u = -1e20;
    const AcDbObjectId line = addLineAt(50.0);
    const AcDbObjectId view = addView(line);
    addSection(line, L"Земля", {AcGePoint2d(-10.0, 151.0), AcGePoint2d(10.0, 158.0)});
    const AcDbObjectId bare = addView(addLineAt(80.0));
    const struct
    {
        const char* what;
        double candidates[4];
        std::pair<double, double> ground, withoutPoints;
    } cases[] = {
        {"all undefined", {u, u, u, u}, {145.0, 165.0}, {0.0, 20.0}},
        {"design undefined, geology 150..171", {u, u, 150.0, 171.0}, {145.0, 180.0}, {145.0, 180.0}},
        {"design upper 172 only", {172.0, u, u, u}, {145.0, 180.0}, {0.0, 20.0}},
        {"design lower 131 only", {u, 131.0, u, u}, {125.0, 165.0}, {0.0, 20.0}},
        {"geology lower 139 only", {u, u, 139.0, u}, {130.0, 165.0}, {0.0, 20.0}},
        {"design 140..150, geology undefined", {150.0, 140.0, u, u}, {135.0, 165.0}, {135.0, 160.0}},
    };
    vdscSetRedSectionBoundFunc(designCandidates);
    vdscSetSectionViewGetGeologySectionBorderFunc(geologyCandidates);
    for (const auto& c : cases)
    {
        std::copy(std::begin(c.candidates), std::end(c.candidates), g_candidates);
        EXPECT_EQ(dynamicElevations(view), c.ground) << c.what;
        EXPECT_EQ(dynamicElevations(bare), c.withoutPoints) << c.what;
    }
}

TEST_F(SectionViewTest, TheDynamicOffsetsFollowTheLine)
{
    const AcDbObjectId line = addLineAt(50.0, 12.0, 25.0);
    const AcDbObjectId viewId = addView(line);
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
    view->updateOffsetDynamic();
    EXPECT_NEAR(view->leftOffset(), -12.0, 1e-9);
    EXPECT_NEAR(view->rightOffset(), 25.0, 1e-9);
}
} // namespace
} // namespace vdDbSectionViewTest
