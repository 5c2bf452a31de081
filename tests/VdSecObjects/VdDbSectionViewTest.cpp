// The section view's window: defaults, the transforms both ways (z always 0), the refusing
// setters, the tolerance of the validity tests, the outward rounding of the elevation window
// against the hand examples, and the dynamic windows from the line's offsets, the cross
// sections' elevations and the installed design-section and geology providers.

#include "VdDbSampleLineTestSupport.h"

#include "VdDbSectionView.h"
#include "vdscFunctions.h"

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
