// The frame a profile view style draws: selectable lines with their markers and segment lists,
// tick values and positions computed by hand, the default frame, dragging, intervals that
// cannot count, the title border, the plan's regions and the grid at its geometry points.
// A frame is also rendered into a PNG for a reviewer.

#include "ProfileEntityTestSupport.h"

#include "PictureApplicationSupport.h"
#include "TestPicture.h"

#include "VdDbAlignment.h"
#include "VdDbProfileViewStyle.h"
#include "VdMtProfile.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntityTangent.h"

#include "db/AcDbExtents.h"
#include "db/AcDbMText.h"
#include "ge/AcGePolyline2d.h"
#include "gi/AcGiDrawableTraits.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QApplication>
#include <QImage>

#include <cmath>
#include <limits>
#include <vector>

namespace vdDbProfileViewStyleDrawTest
{
namespace
{
using Style = VdDbProfileViewStyle;
constexpr double kEps = 1e-9;

struct Frame
{
    vdhost::GiDisplayList list;
    AcArray<AcGePoint2d> starts;
    AcArray<AcGePoint2d> ends;
    int marker = 1;

    // The selectable lines, in marker order.
    std::vector<const vdhost::GiPrimitive*> lines() const
    {
        std::vector<const vdhost::GiPrimitive*> result;
        for (const vdhost::GiPrimitive& p : list)
            if (p.kind == vdhost::GiPrimitive::kPolyline && p.traits.marker >= 1)
                result.push_back(&p);
        return result;
    }
    // Lines of the given length along x (horizontal) or y (vertical), by their other coordinate.
    std::vector<double> ticks(double length, bool horizontal) const
    {
        std::vector<double> result;
        for (const vdhost::GiPrimitive* p : lines())
        {
            const AcGePoint3d& a = p->points.front();
            const AcGePoint3d& b = p->points.back();
            const double along = horizontal ? b.x - a.x : b.y - a.y;
            const double across = horizontal ? b.y - a.y : b.x - a.x;
            if (std::fabs(along - length) < kEps && std::fabs(across) < kEps)
                result.push_back(horizontal ? a.y : a.x);
        }
        return result;
    }
    int texts() const
    {
        int count = 0;
        for (const vdhost::GiPrimitive& p : list)
            count += p.kind == vdhost::GiPrimitive::kText ? 1 : 0;
        return count;
    }
};

class ProfileViewStyleDrawTest : public ProfileEntityTest
{
protected:
    // A view in the drawing at the origin, window (s0, e0) to (s1, e1), scales 0.5 and 5.
    AcDbObjectId view(double s0, double e0, double s1, double e1) const
    {
        return addView(0.5, 5.0, AcGePoint3d(0.0, 0.0, 0.0), s0, e0, s1, e1);
    }

    Frame draw(const Style& style, const AcDbObjectId& viewId, bool dragging = false,
               AcGePolyline2d* clip = nullptr, bool title = false) const
    {
        Frame frame;
        AcDbObjectPointer<VdDbProfileView> v(viewId, AcDb::kForRead);
        EXPECT_EQ(v.openStatus(), Acad::eOk);
        vdhost::GiDisplayContext context(frame.list);
        context.setDatabase(db);
        context.setDragging(dragging);
        if (title)
            style.drawViewTitle(&context.worldDraw(), v.object(), frame.marker);
        style.drawView(&context.worldDraw(), v.object(), frame.marker, frame.starts, frame.ends, clip);
        return frame;
    }
};

// Only the left axis's major ticks of the given interval and skip flag are drawn.
Style leftMajorTicksOnly(double interval, int skip)
{
    Style style;
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        style.displayStyle2dAt(i)->setVisible(0);
    style.displayLeftAxeMajorTick()->setVisible(1);
    style.axeLeft().majorInterval = interval;
    style.axeLeft().skipFirstTick = skip;
    return style;
}

void expectValues(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

// Elevations of drawn y values of a view from elevation e0 at vertical scale 5.
std::vector<double> elevations(const std::vector<double>& ys, double e0)
{
    std::vector<double> result;
    for (const double y : ys)
        result.push_back(e0 + y / 5.0);
    return result;
}

// Draws the title and the frame of one view for the graphics system.
class FrameDrawable : public AcGiDrawable
{
public:
    FrameDrawable(const Style& style, VdDbProfileView* view) : m_style(style), m_view(view) {}
    Adesk::Boolean isPersistent() const override { return false; }
    AcDbObjectId id() const override { return AcDbObjectId::kNull; }

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits*) override { return kDrawableNone; }
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
    {
        int marker = 1;
        AcArray<AcGePoint2d> starts;
        AcArray<AcGePoint2d> ends;
        m_style.drawViewTitle(worldDraw, m_view, marker);
        m_style.drawView(worldDraw, m_view, marker, starts, ends, nullptr);
        return true;
    }
    void subViewportDraw(AcGiViewportDraw*) override {}

private:
    const Style& m_style;
    VdDbProfileView* m_view;
};

QApplication& pictureApplication()
{
    return vdpfTestPictureApplication();
}
} // namespace

// 0..2000 by 0..50: the left axis has its line, 5 major ticks (10 to 50: the edge is left out)
// and 15 minor ones; the right axis its line, 6 major (0 to 50) and 15 minor ticks; the top axis
// its line, 21 major (every 100) and 60 minor ticks; the bottom axis its line only.
TEST_F(ProfileViewStyleDrawTest, TheDefaultFrameOfAView)
{
    const Style style;
    const Frame frame = draw(style, view(0.0, 0.0, 2000.0, 50.0));
    const auto lines = frame.lines();
    ASSERT_EQ(lines.size(), 126u);
    ASSERT_EQ(frame.starts.length(), 126);
    ASSERT_EQ(frame.ends.length(), 126);
    EXPECT_EQ(frame.marker, 127);
    for (int m = 1; m <= 126; ++m)
    {
        const vdhost::GiPrimitive& p = *lines[m - 1];
        ASSERT_EQ(p.traits.marker, m);
        ASSERT_EQ(p.points.size(), 2u);
        EXPECT_TRUE(AcGePoint2d(p.points[0].x, p.points[0].y).isEqualTo(frame.starts[m - 1])) << m;
        EXPECT_TRUE(AcGePoint2d(p.points[1].x, p.points[1].y).isEqualTo(frame.ends[m - 1])) << m;
    }
    // The left axis line runs from the bottom-left to the top-left corner; the bottom axis line,
    // the last line, along the bottom edge.
    EXPECT_TRUE(frame.starts[0].isEqualTo(AcGePoint2d(0.0, 0.0)));
    EXPECT_TRUE(frame.ends[0].isEqualTo(AcGePoint2d(0.0, 250.0)));
    EXPECT_TRUE(frame.starts[125].isEqualTo(AcGePoint2d(0.0, 0.0)));
    EXPECT_TRUE(frame.ends[125].isEqualTo(AcGePoint2d(1000.0, 0.0)));
    // Left major ticks: 2.5 long across x = 0 at 10, 20, ..., 50 (y = 50, ..., 250), left to right.
    const std::vector<double> leftMajor = {50.0, 100.0, 150.0, 200.0, 250.0};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_TRUE(frame.starts[1 + i].isEqualTo(AcGePoint2d(-1.25, leftMajor[i]))) << i;
        EXPECT_TRUE(frame.ends[1 + i].isEqualTo(AcGePoint2d(1.25, leftMajor[i]))) << i;
    }
    // Texts: 5 left and 6 right elevations, 21 top stations, the top and left axis titles.
    EXPECT_EQ(frame.texts(), 5 + 6 + 21 + 2);
}

TEST_F(ProfileViewStyleDrawTest, MajorAndMinorTickValuesByHand)
{
    Style style;
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        style.displayStyle2dAt(i)->setVisible(0);
    style.displayLeftAxeMajorTick()->setVisible(1);
    style.displayLeftAxeMinorTick()->setVisible(1);
    const Frame frame = draw(style, view(0.0, 13.7, 2000.0, 47.2));
    expectValues(elevations(frame.ticks(2.5, true), 13.7), {20.0, 30.0, 40.0});
    expectValues(elevations(frame.ticks(1.6, true), 13.7),
                 {15.0, 17.5, 22.5, 25.0, 27.5, 32.5, 35.0, 37.5, 42.5, 45.0});

    // With every major component off, the minor ticks take the major places too.
    style.displayLeftAxeMajorTick()->setVisible(0);
    const Frame minorsOnly = draw(style, view(0.0, 13.7, 2000.0, 47.2));
    std::vector<double> all;
    for (double v = 15.0; v <= 45.0; v += 2.5)
        all.push_back(v);
    expectValues(elevations(minorsOnly.ticks(1.6, true), 13.7), all);
}

TEST_F(ProfileViewStyleDrawTest, TheFirstElevationTick)
{
    struct Case
    {
        double lower, upper, interval;
        int skip;
        std::vector<double> values;
    };
    const Case cases[] = {
        {0.0, 30.0, 10.0, 1, {10.0, 20.0, 30.0}},
        {0.0, 30.0, 10.0, 0, {0.0, 10.0, 20.0, 30.0}},
        {-7.0, 6.0, 5.0, 1, {-5.0, 0.0, 5.0}},
        {-10.0, 6.0, 5.0, 0, {-10.0, -5.0, 0.0, 5.0}},
        {-10.0, 6.0, 5.0, 1, {-5.0, 0.0, 5.0}},
        {13.7, 31.0, 10.0, 1, {20.0, 30.0}},
        {20.0, 40.0, 10.0, 0, {20.0, 30.0, 40.0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lower << " by " << c.interval << " skip " << c.skip);
        const Frame frame = draw(leftMajorTicksOnly(c.interval, c.skip), view(0.0, c.lower, 100.0, c.upper));
        expectValues(elevations(frame.ticks(2.5, true), c.lower), c.values);
    }
}

// Station ticks start at the start station, not at a multiple of the interval.
TEST_F(ProfileViewStyleDrawTest, StationTicksRunFromTheStartStation)
{
    for (const int skip : {0, 1})
    {
        Style style;
        for (int i = 0; i < style.displayStyle2dCount(); ++i)
            style.displayStyle2dAt(i)->setVisible(0);
        style.displayTopAxeMajorTick()->setVisible(1);
        style.axeTop().skipFirstTick = skip;
        const Frame frame = draw(style, view(1234.5, 0.0, 1600.0, 50.0));
        std::vector<double> stations;
        for (const double x : frame.ticks(2.5, false))
            stations.push_back(1234.5 + x / 0.5);
        expectValues(stations, skip != 0 ? std::vector<double>{1334.5, 1434.5, 1534.5}
                                         : std::vector<double>{1234.5, 1334.5, 1434.5, 1534.5});
        // Vertical ticks on the top edge (elevation 50, y = 250), bottom to top.
        for (const vdhost::GiPrimitive* p : frame.lines())
        {
            EXPECT_NEAR(p->points[0].y, 248.75, kEps);
            EXPECT_NEAR(p->points[1].y, 251.25, kEps);
        }
    }
}

// Values accumulate by repeated addition: 0.1 + 0.1 + 0.1 is 0.30000000000000004, above a
// window that ends at 0.3, so that tick is not drawn.
TEST_F(ProfileViewStyleDrawTest, RepeatedAdditionDecidesTheLastTick)
{
    const Frame frame = draw(leftMajorTicksOnly(0.1, 0), view(0.0, 0.0, 100.0, 0.3));
    expectValues(elevations(frame.ticks(2.5, true), 0.0), {0.0, 0.1, 0.2});
}

// An interval that cannot count ticks draws no ticks of that kind and ends.
TEST_F(ProfileViewStyleDrawTest, IntervalsThatCannotCountDrawNoTicks)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double interval : {0.0, -10.0, nan, inf, -inf, 1e-300, 1e-9})
    {
        SCOPED_TRACE(interval);
        Style style = leftMajorTicksOnly(interval, 0);
        style.displayLeftAxeMinorTick()->setVisible(1); // minor ticks every 2.5 still come
        const Frame frame = draw(style, view(0.0, 1000.0, 100.0, 1010.0));
        EXPECT_TRUE(frame.ticks(2.5, true).empty());
        EXPECT_EQ(frame.ticks(1.6, true).size(), 5u);
    }
}

// A reversed graph (the view's style runs right to left): the left axis stands at the end
// station, left of the insertion point, and still shows elevations; the top axis's ticks still
// run from the start station, now leftwards.
TEST_F(ProfileViewStyleDrawTest, AReversedGraph)
{
    auto* stored = new Style;
    stored->setGraphDirection(VdPf::kRightToLeft);
    AcDbObjectId styleId;
    ASSERT_EQ(db->addAcDbObject(styleId, stored), Acad::eOk);
    stored->close();
    const AcDbObjectId viewId = view(0.0, 0.0, 2000.0, 50.0);
    {
        AcDbObjectPointer<VdDbProfileView> v(viewId, AcDb::kForWrite);
        v->setStyleId(styleId);
    }
    Style style;
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        style.displayStyle2dAt(i)->setVisible(0);
    style.displayLeftAxeLine()->setVisible(1);
    style.displayLeftAxeMajorTick()->setVisible(1);
    style.displayTopAxeMajorTick()->setVisible(1);
    style.axeTop().majorInterval = 500.0;
    const Frame frame = draw(style, viewId);
    // The left axis line, from the bottom-left to the top-left corner at x = -1000.
    EXPECT_TRUE(frame.starts[0].isEqualTo(AcGePoint2d(-1000.0, 0.0)));
    EXPECT_TRUE(frame.ends[0].isEqualTo(AcGePoint2d(-1000.0, 250.0)));
    // Left ticks at elevations 10 to 50 across x = -1000.
    const std::vector<double> ys = frame.ticks(2.5, true);
    expectValues(elevations(ys, 0.0), {10.0, 20.0, 30.0, 40.0, 50.0});
    for (int i = 1; i <= 5; ++i)
        EXPECT_NEAR(frame.starts[i].x, -1001.25, kEps) << i;
    // Top ticks at stations 0, 500, ..., 2000: x = 0, -250, ..., -1000.
    expectValues(frame.ticks(2.5, false), {0.0, -250.0, -500.0, -750.0, -1000.0});
}

TEST_F(ProfileViewStyleDrawTest, WhileDraggingOnlyTheAxisLinesAreDrawn)
{
    Style style;
    style.displayHGPGrid()->setVisible(1);
    style.displayRegionTangent()->setVisible(1);
    const Frame frame = draw(style, view(0.0, 0.0, 2000.0, 50.0), true, nullptr, true);
    const auto lines = frame.lines();
    ASSERT_EQ(lines.size(), 4u);
    // Left, right, top, bottom.
    EXPECT_TRUE(frame.starts[1].isEqualTo(AcGePoint2d(1000.0, 0.0)));
    EXPECT_TRUE(frame.ends[1].isEqualTo(AcGePoint2d(1000.0, 250.0)));
    EXPECT_TRUE(frame.starts[2].isEqualTo(AcGePoint2d(0.0, 250.0)));
    EXPECT_TRUE(frame.ends[2].isEqualTo(AcGePoint2d(1000.0, 250.0)));
    EXPECT_EQ(frame.texts(), 1); // the view title was asked for
}

TEST_F(ProfileViewStyleDrawTest, NothingOutsideAPlanView)
{
    const Style style;
    Frame frame;
    AcDbObjectPointer<VdDbProfileView> v(view(0.0, 0.0, 2000.0, 50.0), AcDb::kForRead);
    vdhost::GiDisplayContext context(frame.list);
    context.setDatabase(db);
    context.setRegenType(kAcGiHideOrShadeCommand);
    style.drawView(&context.worldDraw(), v.object(), frame.marker, frame.starts, frame.ends, nullptr);
    EXPECT_TRUE(frame.list.empty());
    EXPECT_EQ(frame.marker, 1);
}

// The title stands on the middle of the top edge, 25 above it, its border 3.75 off its extents.
TEST_F(ProfileViewStyleDrawTest, TheTitleAndItsBorder)
{
    const Style style;
    const AcDbObjectId id = view(0.0, 0.0, 2000.0, 50.0);
    Frame frame;
    {
        AcDbObjectPointer<VdDbProfileView> v(id, AcDb::kForRead);
        vdhost::GiDisplayContext context(frame.list);
        context.setDatabase(db);
        style.drawViewTitle(&context.worldDraw(), v.object(), frame.marker);
    }
    EXPECT_EQ(frame.marker, 1);
    EXPECT_TRUE(frame.starts.isEmpty());
    ASSERT_EQ(frame.texts(), 1);
    AcDbMText text;
    text.setDatabaseDefaults(db);
    text.setTextHeight(5.0);
    text.setAttachment(AcDbMText::kBottomCenter);
    text.setLocation(AcGePoint3d(500.0, 275.0, 0.0));
    text.setContents(L"Окно профиля");
    AcDbExtents extents;
    ASSERT_EQ(text.getGeomExtents(extents), Acad::eOk);
    const double x0 = extents.minPoint().x - 3.75, y0 = extents.minPoint().y - 3.75;
    const double x1 = extents.maxPoint().x + 3.75, y1 = extents.maxPoint().y + 3.75;
    const double edges[4][4] = {{x0, y0, x0, y1}, {x0, y1, x1, y1}, {x1, y1, x1, y0}, {x1, y0, x0, y0}};
    std::vector<const vdhost::GiPrimitive*> border;
    for (const vdhost::GiPrimitive& p : frame.list)
        if (p.kind == vdhost::GiPrimitive::kPolyline)
            border.push_back(&p);
    ASSERT_EQ(border.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(border[i]->points[0].x, edges[i][0], kEps) << i;
        EXPECT_NEAR(border[i]->points[0].y, edges[i][1], kEps) << i;
        EXPECT_NEAR(border[i]->points[1].x, edges[i][2], kEps) << i;
        EXPECT_NEAR(border[i]->points[1].y, edges[i][3], kEps) << i;
    }
    EXPECT_LT(x0, 500.0);
    EXPECT_GT(x1, 500.0);
    EXPECT_NEAR(y0, 275.0 - 3.75, 1e-6);
}

// The plan of 100 tangent, a quarter circle of radius 50 (25π) and 80 tangent: with only the
// curve component on, one hatch over the curve's stations; with all on, three (the first cut at
// the frame where it starts before the window).
TEST_F(ProfileViewStyleDrawTest, RegionsOfThePlanByTheirOwnComponents)
{
    AcDbObjectId alignmentId;
    {
        auto* alignment = new VdDbAlignment;
        ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
        ASSERT_EQ(alignment->plan().append(new VdRsEntityCurve(AcGePoint2d(100.0, 0.0), AcGePoint2d(100.0, 50.0),
                                                               AcGePoint2d(150.0, 50.0), 0)),
                  1);
        ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(150.0, 50.0, 150.0, 130.0)), 1);
        ASSERT_EQ(db->addAcDbObject(alignmentId, alignment), Acad::eOk);
        alignment->close();
    }
    const AcDbObjectId viewId = view(50.0, 0.0, 400.0, 50.0);
    {
        AcDbObjectPointer<VdDbProfileView> v(viewId, AcDb::kForWrite);
        v->setAlignmentId(alignmentId);
    }
    const auto filled = [](const Frame& frame)
    {
        std::vector<const vdhost::GiPrimitive*> result;
        for (const vdhost::GiPrimitive& p : frame.list)
            if (p.kind == vdhost::GiPrimitive::kPolygon && p.filled)
                result.push_back(&p);
        return result;
    };
    Style style;
    style.displayRegionCurve()->setVisible(1);
    const Frame curveOnly = draw(style, viewId);
    const auto hatches = filled(curveOnly);
    ASSERT_EQ(hatches.size(), 1u);
    const double curveEnd = 100.0 + 25.0 * M_PI;
    double xMin = 1e300, xMax = -1e300;
    for (const AcGePoint3d& p : hatches[0]->points)
    {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
    }
    EXPECT_NEAR(xMin, (100.0 - 50.0) * 0.5, 1e-6);
    EXPECT_NEAR(xMax, (curveEnd - 50.0) * 0.5, 1e-6);
    // The regions add no selectable line.
    EXPECT_EQ(curveOnly.lines().size(), draw(Style(), viewId).lines().size());

    style.displayRegionTangent()->setVisible(1);
    style.displayRegionSpiral()->setVisible(1);
    const Frame all = draw(style, viewId);
    const auto allHatches = filled(all);
    ASSERT_EQ(allHatches.size(), 3u);
    EXPECT_TRUE(allHatches[0]->clipped);
    double firstMin = 1e300;
    for (const AcGePoint3d& p : allHatches[0]->points)
        firstMin = std::min(firstMin, p.x);
    EXPECT_NEAR(firstMin, 0.0, 1e-6);

    // A view inside one element (neither end in the window) hatches nothing.
    const AcDbObjectId inside = view(10.0, 0.0, 90.0, 50.0);
    {
        AcDbObjectPointer<VdDbProfileView> v(inside, AcDb::kForWrite);
        v->setAlignmentId(alignmentId);
    }
    EXPECT_TRUE(filled(draw(style, inside)).empty());
}

// Vertical lines at the plan's geometry points inside the window, from the view's alignment
// made current for the draw.
TEST_F(ProfileViewStyleDrawTest, GridAtTheGeometryPoints)
{
    VdDbAlignment alignment;
    ASSERT_EQ(alignment.plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    ASSERT_EQ(alignment.plan().append(
                  new VdRsEntityCurve(AcGePoint2d(100.0, 0.0), AcGePoint2d(100.0, 50.0), AcGePoint2d(150.0, 50.0), 0)),
              1);
    ASSERT_EQ(alignment.plan().append(new VdRsEntityTangent(150.0, 50.0, 150.0, 130.0)), 1);
    Style style;
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        style.displayStyle2dAt(i)->setVisible(0);
    style.displayHGPGrid()->setVisible(1);
    const AcDbObjectId viewId = view(50.0, 0.0, 400.0, 50.0);
    EXPECT_TRUE(draw(style, viewId).lines().empty()); // no alignment current

    VdMtProfile::s_pAlignmentView = &alignment;
    const Frame frame = draw(style, viewId);
    VdMtProfile::s_pAlignmentView = nullptr;
    // Stations 0 (outside), 100, 100 + 25π and 180 + 25π.
    const std::vector<double> stations = {100.0, 100.0 + 25.0 * M_PI, 180.0 + 25.0 * M_PI};
    ASSERT_EQ(frame.starts.length(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(frame.starts[i].x, (stations[i] - 50.0) * 0.5, 1e-6);
        EXPECT_NEAR(frame.starts[i].y, 0.0, kEps);
        EXPECT_NEAR(frame.ends[i].y, 250.0, kEps);
    }
}

// With the vertical grid clipped, the top axis's grid lines are drawn under the outline and
// the left axis's are not.
TEST_F(ProfileViewStyleDrawTest, TheClipOutlineCutsTheGridOfItsKind)
{
    Style style;
    style.displayTopAxeMajorGrid()->setVisible(1);
    style.displayLeftAxeMajorGrid()->setVisible(1);
    style.setClipVerticalGrid(1);
    AcGePoint2dArray outline;
    outline.append(AcGePoint2d(-10.0, -10.0));
    outline.append(AcGePoint2d(1010.0, -10.0));
    outline.append(AcGePoint2d(1010.0, 100.0));
    outline.append(AcGePoint2d(-10.0, 200.0));
    outline.append(AcGePoint2d(-10.0, -10.0));
    AcGePolyline2d polyline(outline);
    const Frame frame = draw(style, view(0.0, 0.0, 2000.0, 50.0), false, &polyline);
    int cutVertical = 0, wholeHorizontal = 0;
    for (const vdhost::GiPrimitive* p : frame.lines())
    {
        const bool vertical = std::fabs(p->points[0].x - p->points.back().x) < kEps;
        // Ticks are 2.5 long; cut grid lines still reach 100 up from the bottom edge.
        const bool gridLong = std::fabs(p->points[0].y - p->points.back().y) > 50.0 ||
                              std::fabs(p->points[0].x - p->points.back().x) > 900.0;
        if (!gridLong)
            continue;
        if (vertical && p->clipDepth == 1)
            ++cutVertical;
        if (!vertical && p->clipDepth == 0)
            ++wholeHorizontal;
    }
    EXPECT_EQ(cutVertical, 21); // every 100 stations, the grid of the top axis
    EXPECT_GE(wholeHorizontal, 5); // the left axis's grid (and the top and bottom axis lines)
}

TEST_F(ProfileViewStyleDrawTest, AFramePicture)
{
    pictureApplication();
    Style style;
    style.displayLeftAxeMajorGrid()->setVisible(1);
    style.displayTopAxeMajorGrid()->setVisible(1);
    style.displayBottomAxeMajorText()->setVisible(1);
    style.displayBottomAxeMajorTick()->setVisible(1);
    AcDbObjectPointer<VdDbProfileView> v(view(0.0, 90.0, 1000.0, 130.0), AcDb::kForRead);
    FrameDrawable drawable(style, v.object());

    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(1200, 500);
    AcGsView* gsView = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(gsView);
    // 600 x 250 units about the frame (500 x 200) and its title.
    const AcGePoint3d target(250.0, 110.0, 0.0);
    gsView->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 600.0, 250.0);
    gsView->add(&drawable, model);
    device->update();
    const QImage picture = device->image();
    EXPECT_FALSE(vdtest::savePicture(picture, QStringLiteral("profile-view-frame")).isEmpty());
    // The frame's left edge (x = 0) is drawn: some dark pixel on that column mid-height.
    const int column = static_cast<int>(600 + (0.0 - 250.0) * 2.0);
    bool inked = false;
    for (int dx = -2; dx <= 2; ++dx)
        inked = inked || picture.pixelColor(column + dx, 250).lightness() != picture.pixelColor(5, 5).lightness();
    EXPECT_TRUE(inked);

    gsView->eraseAll();
    manager->getGSClassFactory()->deleteView(gsView);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
}
} // namespace vdDbProfileViewStyleDrawTest
