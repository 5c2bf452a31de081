// The full drawing of the horizontal-geometry band against hand values: the curvature graph's
// levels and rounding arcs (also in a reversed view), ticks and breaks, PI labels with and
// without curve PIs, spiral groups that take their elements' cells, the style selector, an
// element that spans the whole band; the label anchors and values; pictures of both labelling
// modes.

#include "BandStyleHGTestAccess.h"
#include "ProfileViewTestSupport.h"

#include "PictureApplicationSupport.h"
#include "TestPicture.h"

#include "VdDbProfileViewBandStyleHG.h"
#include "VdMtProfile.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"
#include "VdRsLabelEntityText.h"
#include "VdDbProfileViewBandSet.h"
#include "VdRsProfileViewBand.h"
#include "VdRsStyleSelector.h"

#include "gi/AcGiDrawable.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"
#include "mfc/COleVariant.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vdDbProfileViewBandStyleHGDrawTest
{
namespace
{
using Style = VdDbProfileViewBandStyleHG;
using Access = VdDbProfileViewBandStyleHGTestAccess;
using vdhost::GiPrimitive;

constexpr double kPi = 3.14159265358979323846;
constexpr double kInfinite = 1e20;
constexpr double kEps = 1e-6;

// The band of every drawing here: bottom at -40, the style's height 25, so the middle line is
// at -27.5 and, with the default shift 0.2, the curve levels at -22.5 (clockwise) and -32.5.
constexpr double kBottom = -40.0;
constexpr double kTop = -15.0;
constexpr double kMiddle = -27.5;
constexpr double kAbove = -22.5;
constexpr double kBelow = -32.5;

AcGeVector2d unitAt(double angle)
{
    return AcGeVector2d(std::cos(angle), std::sin(angle));
}

// Plan elements one after another from a running end point and direction of travel.
class Plan
{
public:
    Plan() = default;
    Plan& tangent(double length)
    {
        add(new VdRsEntityTangent(m_point, m_point + unitAt(m_direction) * length));
        return *this;
    }
    Plan& curve(double radius, double sweep, bool right)
    {
        const double side = right ? -1.0 : 1.0;
        const AcGePoint2d centre = m_point + unitAt(m_direction + side * kPi / 2) * radius;
        AcGeVector2d spoke = m_point - centre;
        spoke.rotateBy(side * sweep);
        add(new VdRsEntityCurve(m_point, centre, centre + spoke, right ? 1 : 0));
        return *this;
    }
    Plan& spiral(double from, double to, double length, bool right)
    {
        add(new VdRsEntitySpiral(m_point, right ? from : -from, m_direction, to, length, 0.0));
        return *this;
    }
    Plan& turn(double angle) // a break turning left by the angle
    {
        add(new VdRsEntityBreak(m_point, m_direction, m_direction + angle));
        return *this;
    }
    std::vector<VdRsEntity*> elements;

private:
    void add(VdRsEntity* element)
    {
        elements.push_back(element);
        m_point = element->endPoint(0);
        m_direction = element->endDirection(0);
    }
    AcGePoint2d m_point{0.0, 0.0};
    double m_direction = 0.0;
};

struct Segment
{
    double x1, y1, x2, y2;
};

// The two-point lines of a list (either direction).
bool hasLine(const vdhost::GiDisplayList& list, const Segment& s)
{
    for (const GiPrimitive& p : list)
    {
        if (p.kind != GiPrimitive::kPolyline || p.points.size() != 2)
            continue;
        const AcGePoint3d& a = p.points.front();
        const AcGePoint3d& b = p.points.back();
        const bool forward = std::fabs(a.x - s.x1) < kEps && std::fabs(a.y - s.y1) < kEps &&
                             std::fabs(b.x - s.x2) < kEps && std::fabs(b.y - s.y2) < kEps;
        const bool backward = std::fabs(b.x - s.x1) < kEps && std::fabs(b.y - s.y1) < kEps &&
                              std::fabs(a.x - s.x2) < kEps && std::fabs(a.y - s.y2) < kEps;
        if (forward || backward)
            return true;
    }
    return false;
}

int countKind(const vdhost::GiDisplayList& list, GiPrimitive::Kind kind)
{
    return static_cast<int>(std::count_if(list.begin(), list.end(), [kind](const GiPrimitive& p) { return p.kind == kind; }));
}

// Vertical lines across the whole band, by x.
std::vector<double> ticks(const vdhost::GiDisplayList& list)
{
    std::vector<double> result;
    for (const GiPrimitive& p : list)
        if (p.kind == GiPrimitive::kPolyline && p.points.size() == 2 &&
            std::fabs(p.points[0].x - p.points[1].x) < kEps &&
            std::fabs(std::fabs(p.points[0].y - p.points[1].y) - (kTop - kBottom)) < kEps)
            result.push_back(p.points[0].x);
    std::sort(result.begin(), result.end());
    return result;
}

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], kEps) << i;
}

std::vector<std::wstring> texts(const vdhost::GiDisplayList& list)
{
    std::vector<std::wstring> result;
    for (const GiPrimitive& p : list)
        if (p.kind == GiPrimitive::kText)
            result.push_back(p.text);
    return result;
}

// A style that draws only the given plan components (the base's and the projection ones off).
void showOnly(Style& style, std::initializer_list<int> components)
{
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        style.displayStyle2dAt(i)->setVisible(0);
    for (int i : components)
        style.displayStyle2dAt(i)->setVisible(1);
}

// A text component of fixed contents at the element's middle (for a group layout: the middle of
// its first spiral).
void mark(Style& style, VdRsLabelLayout& layout, const wchar_t* contents, Adesk::UInt32 anchor = 84)
{
    auto* text = new VdRsLabelEntityText(&style);
    text->setName(L"Метка");
    text->contents() = CString(contents);
    text->anchorPoint() = anchor;
    EXPECT_EQ(layout.append(text), 1);
}

class BandStyleHGDrawTest : public ProfileViewTest
{
protected:
    void TearDown() override
    {
        while (VdMtProfile::alignmentBandHG() != nullptr)
            VdMtProfile::closeAlignmentBandHG();
        while (VdMtProfile::alignmentView() != nullptr)
            VdMtProfile::closeAlignmentView();
        ProfileViewTest::TearDown();
    }

    AcDbObjectId addAlignment(const Plan& plan, long number = 1) const
    {
        auto* alignment = new VdDbAlignment;
        alignment->setNumber(number);
        alignment->setStartNumberPI(1);
        for (VdRsEntity* element : plan.elements)
            EXPECT_EQ(alignment->plan().append(element), 1);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, alignment), Acad::eOk);
        alignment->close();
        return id;
    }
    // A view of the alignment at the origin, stations s0 to s1, horizontal scale 1.
    AcDbObjectId addViewOf(const AcDbObjectId& alignmentId, double s0, double s1, bool reversed = false,
                           int negateOffset = 1) const
    {
        const AcDbObjectId id = addView(1.0, 10.0, AcGePoint3d(0.0, 0.0, 0.0), s0, 0.0, s1, 50.0);
        AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForWrite);
        view->setAlignmentId(alignmentId);
        view->setDatabaseDefaults(db); // labels draw on the view's layer
        if (reversed)
            view->setStyleId(addViewStyle(true, negateOffset));
        return id;
    }
    AcDbObjectId addStyle(Style* style) const
    {
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, style), Acad::eOk);
        style->close();
        return id;
    }

    // Draws the band as the band record does: the view's and the band's alignment cached.
    vdhost::GiDisplayList draw(const Style& style, const AcDbObjectId& viewId, double from, double to,
                               const VdRsStyleSelector* selector = nullptr, int* result = nullptr) const
    {
        vdhost::GiDisplayList list;
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        EXPECT_EQ(view.openStatus(), Acad::eOk);
        EXPECT_EQ(VdMtProfile::openAlignmentView(view.object()), 1);
        VdDbAlignment* alignment = nullptr;
        EXPECT_EQ(acdbOpenObject(alignment, view->alignmentId(), AcDb::kForRead), Acad::eOk);
        VdMtProfile::openAlignmentBandHG(alignment);
        {
            vdhost::GiDisplayContext context(list);
            context.setDatabase(db);
            const int drawn =
                style.drawBand(&context.worldDraw(), kBottom, view.object(), nullptr, nullptr, from, to, selector);
            if (result != nullptr)
                *result = drawn;
        }
        VdMtProfile::closeAlignmentBandHG();
        VdMtProfile::closeAlignmentView();
        return list;
    }
};

// T 100, clockwise spiral 50, curve R 200 over 0.4 rad (80), spiral 50, T 100, break, T 100.
Plan referencePlan()
{
    Plan plan;
    plan.tangent(100.0).spiral(kInfinite, 200.0, 50.0, true).curve(200.0, 0.4, true);
    plan.spiral(200.0, kInfinite, 50.0, true).tangent(100.0).turn(0.3).tangent(100.0);
    return plan;
}
} // namespace

TEST_F(BandStyleHGDrawTest, TheGraphLiesOnItsLevelsAndTheTicksBoundEveryCell)
{
    const AcDbObjectId view = addViewOf(addAlignment(referencePlan()), 0.0, 480.0);
    for (int mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        Style style;
        style.setDrawLabelMode(static_cast<VdPf::ViewBandDrawLabelMode>(mode));
        showOnly(style, {3, 4, 5, 6});
        int result = 0;
        const vdhost::GiDisplayList list = draw(style, view, 0.0, 480.0, nullptr, &result);
        EXPECT_EQ(result, 1);
        // Tangents on the middle line, the clockwise curve on the upper level, the spirals
        // between them; the curve meets spirals only, so it has no steps.
        const Segment graph[] = {
            {0, kMiddle, 100, kMiddle},   {100, kMiddle, 150, kAbove}, {150, kAbove, 230, kAbove},
            {230, kAbove, 280, kMiddle},  {280, kMiddle, 380, kMiddle}, {380, kMiddle, 480, kMiddle},
        };
        for (const Segment& s : graph)
            EXPECT_TRUE(hasLine(list, s)) << s.x1 << " " << s.x2;
        EXPECT_FALSE(hasLine(list, {150, kMiddle, 150, kAbove}));
        // Two ticks per element, the break's two at its station.
        const std::vector<double> expected{0, 100, 100, 150, 150, 230, 230, 280, 280, 380, 380, 380, 380, 480};
        const std::vector<double> actual = ticks(list);
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], kEps) << i;
        EXPECT_EQ(countKind(list, GiPrimitive::kPolyline), 6 + 14);
    }
}

TEST_F(BandStyleHGDrawTest, RoundedCurveStepsAreQuarterCirclesMirroredInAReversedView)
{
    // T 100, a counter-clockwise curve R 100 over 0.5 (50), T 100.
    Plan plan;
    plan.tangent(100.0).curve(100.0, 0.5, false).tangent(100.0);
    const AcDbObjectId alignment = addAlignment(plan);
    Style style;
    style.setGraphRoundCurve(1);
    showOnly(style, {5});
    const double d = 5.0;
    struct Case
    {
        bool reversed;
        double sign; // drawing x = sign * station
    };
    for (const Case& c : {Case{false, 1.0}, Case{true, -1.0}})
    {
        SCOPED_TRACE(c.reversed);
        const vdhost::GiDisplayList list = draw(style, addViewOf(alignment, 0.0, 250.0, c.reversed), 0.0, 250.0);
        const double xs = c.sign * 100.0;
        const double xe = c.sign * 150.0;
        ASSERT_EQ(countKind(list, GiPrimitive::kArc), 2);
        std::vector<const GiPrimitive*> arcs;
        for (const GiPrimitive& p : list)
            if (p.kind == GiPrimitive::kArc)
                arcs.push_back(&p);
        // Start corner centred d inside the curve, end corner likewise, both of radius d,
        // sweeping a quarter turn from the middle line down to the lower level.
        EXPECT_NEAR(arcs[0]->center.x, xs + c.sign * d, kEps);
        EXPECT_NEAR(arcs[1]->center.x, xe - c.sign * d, kEps);
        for (const GiPrimitive* arc : arcs)
        {
            EXPECT_NEAR(arc->center.y, kMiddle, kEps);
            EXPECT_NEAR(arc->radius, d, kEps);
            EXPECT_NEAR(arc->sweep, kPi / 2, kEps);
        }
        const AcGeVector3d firstStart = c.reversed ? -AcGeVector3d::kYAxis : -AcGeVector3d::kXAxis;
        const AcGeVector3d secondStart = c.reversed ? -AcGeVector3d::kXAxis : -AcGeVector3d::kYAxis;
        EXPECT_TRUE(arcs[0]->startVector.normal().isEqualTo(firstStart)) << arcs[0]->startVector.x;
        EXPECT_TRUE(arcs[1]->startVector.normal().isEqualTo(secondStart));
        // The arcs' far ends: on the middle line at the curve's ends and on the level inside.
        EXPECT_TRUE(hasLine(list, {xs + c.sign * d, kBelow, xe - c.sign * d, kBelow}));
    }
}

TEST_F(BandStyleHGDrawTest, ANarrowRoundedCurveIsAHalfEllipseAndNothingBetweenSpirals)
{
    // A clockwise curve of 8 (narrower than 2d = 10) between tangents, and another between spirals.
    Plan plan;
    plan.tangent(100.0).curve(100.0, 0.08, true).tangent(100.0);
    plan.spiral(kInfinite, 100.0, 20.0, true).curve(100.0, 0.08, true).spiral(100.0, kInfinite, 20.0, true);
    plan.tangent(50.0);
    Style style;
    style.setGraphRoundCurve(1);
    showOnly(style, {5});
    const vdhost::GiDisplayList list = draw(style, addViewOf(addAlignment(plan), 0.0, 306.0), 0.0, 306.0);
    // Only the two quarter ellipses of the first curve (its steps); no line on its level and
    // nothing at all for the second curve.
    EXPECT_EQ(countKind(list, GiPrimitive::kArc), 0);
    bool levelLine = false;
    double minX = 1e9;
    double maxX = -1e9;
    for (const GiPrimitive& p : list)
        for (const AcGePoint3d& point : p.points)
        {
            minX = std::min(minX, point.x);
            maxX = std::max(maxX, point.x);
            levelLine = levelLine || (p.points.size() == 2 && std::fabs(p.points[0].y - kAbove) < kEps &&
                                      std::fabs(p.points[1].y - kAbove) < kEps);
        }
    EXPECT_FALSE(levelLine);
    ASSERT_FALSE(list.primitives().empty());
    // The ellipses span the first curve's cell, from 100 to 108, and reach the upper level.
    EXPECT_NEAR(minX, 100.0, 1e-3);
    EXPECT_NEAR(maxX, 108.0, 1e-3);
}

TEST_F(BandStyleHGDrawTest, RoundedSpiralsAreQuarterEllipsesThroughTheirCell)
{
    Plan plan;
    plan.tangent(100.0).spiral(kInfinite, 200.0, 50.0, false).curve(200.0, 0.4, false);
    plan.spiral(200.0, kInfinite, 50.0, false).tangent(100.0);
    Style style;
    style.setGraphRoundSpiral(1);
    showOnly(style, {6});
    const vdhost::GiDisplayList list = draw(style, addViewOf(addAlignment(plan), 0.0, 380.0), 0.0, 380.0);
    // No straight spiral lines; the sampled quarter ellipses run from the middle line to the
    // lower level within each spiral's cell.
    EXPECT_FALSE(hasLine(list, {100, kMiddle, 150, kBelow}));
    ASSERT_FALSE(list.primitives().empty());
    for (const GiPrimitive& p : list)
        for (const AcGePoint3d& point : p.points)
        {
            EXPECT_TRUE((point.x > 100 - 1e-3 && point.x < 150 + 1e-3) || (point.x > 230 - 1e-3 && point.x < 280 + 1e-3))
                << point.x;
            EXPECT_GE(point.y, kBelow - 1e-3);
            EXPECT_LE(point.y, kMiddle + 1e-3);
        }
}

TEST_F(BandStyleHGDrawTest, AnElementSpanningTheBandIsDrawnClippedToIt)
{
    // The view shows 110 to 170 of a curve from 100 to 180.
    Plan plan;
    plan.tangent(100.0).curve(200.0, 0.4, true).tangent(100.0);
    Style style;
    showOnly(style, {3, 5});
    const vdhost::GiDisplayList list = draw(style, addViewOf(addAlignment(plan), 110.0, 170.0), 110.0, 170.0);
    EXPECT_TRUE(hasLine(list, {0, kAbove, 60, kAbove}));
    const std::vector<double> t = ticks(list);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NEAR(t[0], 0.0, kEps);
    EXPECT_NEAR(t[1], 60.0, kEps);

    // A band range that ends inside an element: drawn up to the range end, nothing after it.
    Plan again; // a plan's elements belong to one alignment
    again.tangent(100.0).curve(200.0, 0.4, true).tangent(100.0);
    const vdhost::GiDisplayList part = draw(style, addViewOf(addAlignment(again, 2), 0.0, 280.0), 0.0, 140.0);
    EXPECT_TRUE(hasLine(part, {100, kAbove, 140, kAbove}));
    expectNear(ticks(part), {0.0, 100.0, 100.0, 140.0});
}

TEST_F(BandStyleHGDrawTest, PILabelsStandAtTheirStationAndCurvePIsCanBeLeftOut)
{
    // A right turn through a curve R 100 over 0.5 (T = 100 tan 0.25), then a left turn through
    // two spirals without a curve.
    Plan plan;
    plan.tangent(100.0).curve(100.0, 0.5, true).tangent(100.0);
    plan.spiral(kInfinite, 150.0, 40.0, false).spiral(150.0, kInfinite, 40.0, false).tangent(100.0);
    const AcDbObjectId view = addViewOf(addAlignment(plan), 0.0, 430.0);
    Style style;
    style.createDefault();
    showOnly(style, {25, 26});
    const double tangent = 100.0 * std::tan(0.25);

    // Simple labelling: the PI along the incoming tangent; the right turn's caret under the
    // middle line, the left turn's above it.
    style.setDrawLabelMode(VdPf::kDrawLabelSimple);
    vdhost::GiDisplayList list = draw(style, view, 0.0, 430.0);
    const double right = 100.0 + tangent;
    EXPECT_TRUE(hasLine(list, {right - 3, kMiddle, right, kMiddle - 5})) << right;
    EXPECT_TRUE(hasLine(list, {right + 3, kMiddle, right, kMiddle - 5}));
    int carets = 0;
    for (const GiPrimitive& p : list)
        carets += p.kind == GiPrimitive::kPolyline && p.points.size() == 2 ? 1 : 0;
    EXPECT_EQ(carets, 4);

    // Extended labelling: the PI at the station of its own point, the curve's middle (125).
    style.setDrawLabelMode(VdPf::kDrawLabelExtended);
    list = draw(style, view, 0.0, 430.0);
    EXPECT_TRUE(hasLine(list, {122, kMiddle, 125, kMiddle - 5}));

    // Curve PIs left out: only the spiral group's PI remains, a left turn.
    style.setCurvePIVisibility(0);
    list = draw(style, view, 0.0, 430.0);
    carets = 0;
    for (const GiPrimitive& p : list)
        if (p.kind == GiPrimitive::kPolyline && p.points.size() == 2)
        {
            ++carets;
            EXPECT_NEAR(std::max(p.points[0].y, p.points[1].y), kMiddle + 5, kEps);
        }
    EXPECT_EQ(carets, 2);
    EXPECT_EQ(texts(list).size(), 1u);
}

TEST_F(BandStyleHGDrawTest, BreaksAreLabelledInExtendedLabellingOnly)
{
    const AcDbObjectId view = addViewOf(addAlignment(referencePlan()), 0.0, 480.0);
    Style style;
    mark(style, style.layoutBreakLeft(), L"влево");
    mark(style, style.layoutBreakRight(), L"вправо");
    showOnly(style, {24});
    style.setDrawLabelMode(VdPf::kDrawLabelExtended);
    vdhost::GiDisplayList list = draw(style, view, 0.0, 480.0);
    ASSERT_EQ(texts(list), std::vector<std::wstring>{L"влево"});
    // Outside the band's range the break is not labelled; simple labelling has no break labels.
    EXPECT_TRUE(texts(draw(style, view, 0.0, 300.0)).empty());
    style.setDrawLabelMode(VdPf::kDrawLabelSimple);
    EXPECT_TRUE(texts(draw(style, view, 0.0, 480.0)).empty());
}

TEST_F(BandStyleHGDrawTest, AGroupLabelTakesTheCellsOfItsElementsWhenAskedTo)
{
    Plan plan;
    plan.tangent(100.0).spiral(kInfinite, 200.0, 50.0, true).curve(200.0, 0.4, true);
    plan.spiral(200.0, kInfinite, 50.0, true).tangent(100.0);
    const AcDbObjectId view = addViewOf(addAlignment(plan), 0.0, 380.0);
    Style style;
    style.setDrawLabelMode(VdPf::kDrawLabelExtended);
    mark(style, style.layoutComboSpiCurSpiPlus(), L"группа", 114);
    showOnly(style, {3, 4, 5, 6, 16});

    vdhost::GiDisplayList list = draw(style, view, 0.0, 380.0);
    EXPECT_EQ(texts(list), std::vector<std::wstring>{L"группа"});
    EXPECT_EQ(ticks(list).size(), 10u);

    style.setDrawComboOnly(1);
    list = draw(style, view, 0.0, 380.0);
    EXPECT_EQ(texts(list), std::vector<std::wstring>{L"группа"});
    expectNear(ticks(list), {0.0, 100.0, 280.0, 380.0});
    EXPECT_FALSE(hasLine(list, {150, kAbove, 230, kAbove}));
    EXPECT_TRUE(hasLine(list, {0, kMiddle, 100, kMiddle}));

    // A group whose label is not drawn keeps its elements' cells.
    style.displayLabelComboSpiCurSpiPlus()->setVisible(0);
    EXPECT_EQ(ticks(draw(style, view, 0.0, 380.0)).size(), 10u);
}

TEST_F(BandStyleHGDrawTest, TheSelectorPicksAStyleByTheDrawnWidth)
{
    Plan plan;
    plan.tangent(100.0).spiral(kInfinite, 200.0, 50.0, true).curve(200.0, 0.4, true);
    plan.spiral(200.0, kInfinite, 50.0, true).tangent(100.0);
    const AcDbObjectId view = addViewOf(addAlignment(plan), 0.0, 380.0);
    auto* narrow = new Style;
    mark(*narrow, narrow->layoutSpiralStart(), L"узкий");
    mark(*narrow, narrow->layoutSpiralEnd(), L"узкий");
    const AcDbObjectId narrowId = addStyle(narrow);
    Style style;
    mark(style, style.layoutSpiralStart(), L"свой");
    mark(style, style.layoutSpiralEnd(), L"свой");
    mark(style, style.layoutCurvePlus(), L"кривая");
    showOnly(style, {9, 21, 23});

    VdRsStyleSelector selector;
    selector.setUseSelector(1);
    ASSERT_EQ(selector.append(40.0, 60.0, narrowId), 1);
    std::vector<std::wstring> drawn = texts(draw(style, view, 0.0, 380.0, &selector));
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::wstring>{L"кривая", L"узкий", L"узкий"}));

    // Off: this style's layouts.
    selector.setUseSelector(0);
    drawn = texts(draw(style, view, 0.0, 380.0, &selector));
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), std::wstring(L"свой")), 2);

    // A range naming something that is not a horizontal-geometry style: that label is left out.
    VdRsStyleSelector wrong;
    wrong.setUseSelector(1);
    ASSERT_EQ(wrong.append(40.0, 60.0, addViewStyle(false)), 1);
    drawn = texts(draw(style, view, 0.0, 380.0, &wrong));
    EXPECT_EQ(drawn, std::vector<std::wstring>{L"кривая"});
}

TEST_F(BandStyleHGDrawTest, ExtendedPIsOfAnotherAlignmentStandAtTheViewsStation)
{
    // The band shows a right turn (curve R 100 over 0.5 from (100, 0)); the view's alignment is a
    // straight line along the same x axis that starts 50 earlier.
    Plan band;
    band.tangent(100.0).curve(100.0, 0.5, true).tangent(100.0);
    const AcDbObjectId bandAlignment = addAlignment(band, 1);
    Plan straight;
    straight.tangent(400.0);
    auto* moved = new VdDbAlignment;
    moved->setNumber(2);
    auto* line = new VdRsEntityTangent(AcGePoint2d(-50.0, 0.0), AcGePoint2d(350.0, 0.0));
    EXPECT_EQ(moved->plan().append(line), 1);
    for (VdRsEntity* element : straight.elements)
        delete element;
    AcDbObjectId viewAlignment;
    ASSERT_EQ(db->addAcDbObject(viewAlignment, moved), Acad::eOk);
    moved->close();
    const AcDbObjectId view = addViewOf(viewAlignment, 0.0, 400.0);

    Style style;
    style.createDefault();
    style.setDrawLabelMode(VdPf::kDrawLabelExtended);
    showOnly(style, {26});
    // Draw the band's plan over the view's alignment (the band record caches the band's).
    vdhost::GiDisplayList list;
    {
        AcDbObjectPointer<VdDbProfileView> v(view, AcDb::kForRead);
        ASSERT_EQ(VdMtProfile::openAlignmentView(v.object()), 1);
        VdDbAlignment* hg = nullptr;
        ASSERT_EQ(acdbOpenObject(hg, bandAlignment, AcDb::kForRead), Acad::eOk);
        VdMtProfile::openAlignmentBandHG(hg);
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        EXPECT_EQ(style.drawBand(&context.worldDraw(), kBottom, v.object(), nullptr, nullptr, 0.0, 400.0, nullptr), 1);
        VdMtProfile::closeAlignmentBandHG();
        VdMtProfile::closeAlignmentView();
    }
    // The PI point itself lies at 125 on the band's plan: the arc's middle, 100 sin 0.25 past
    // the curve's start along x, so 150 + 100 sin 0.25 on the view's alignment.
    const double x = 150.0 + 100.0 * std::sin(0.25);
    EXPECT_TRUE(hasLine(list, {x - 3, kMiddle, x, kMiddle - 5})) << x;
    EXPECT_FALSE(hasLine(list, {122, kMiddle, 125, kMiddle - 5}));
}

TEST_F(BandStyleHGDrawTest, TheViewsBandRecordDrawsTheBandOfItsAlignment)
{
    const AcDbObjectId alignment = addAlignment(referencePlan());
    const AcDbObjectId view = addViewOf(alignment, 0.0, 480.0);
    auto* style = new Style;
    showOnly(*style, {0, 4, 5, 6});
    const AcDbObjectId styleId = addStyle(style);
    {
        AcDbObjectPointer<VdDbProfileView> v(view, AcDb::kForWrite);
        ASSERT_EQ(v.openStatus(), Acad::eOk);
        auto* band = new VdRsProfileViewBand(VdRsProfileViewBand::kTypeHorizontalGeometry);
        band->setStyle(styleId);
        band->setAlignment(alignment);
        v->bandSet().bandBottomAppend(band);
    }
    vdhost::GiDisplayList list;
    AcArray<AcGePoint2d> starts;
    AcArray<AcGePoint2d> ends;
    int marker = 1;
    {
        AcDbObjectPointer<VdDbProfileView> v(view, AcDb::kForRead);
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        v->bandSet().bandBottomAt(0)->worldDraw(&context.worldDraw(), marker, starts, ends);
    }
    // The band hangs under the graph (its top at the view's start elevation, y 0), 25 high:
    // its frame with four markers, then the graph on its middle line at -12.5.
    EXPECT_EQ(marker, 5);
    EXPECT_TRUE(hasLine(list, {0, -12.5, 100, -12.5}));
    EXPECT_TRUE(hasLine(list, {150, -7.5, 230, -7.5}));
    EXPECT_TRUE(hasLine(list, {380, -12.5, 480, -12.5}));
    // Nothing stays cached once the band is drawn.
    EXPECT_EQ(VdMtProfile::alignmentBandHG(), nullptr);
    EXPECT_EQ(Style::layout_data.profile1, nullptr);
}

TEST_F(BandStyleHGDrawTest, NothingIsDrawnOutsideAPlanView)
{
    const AcDbObjectId view = addViewOf(addAlignment(referencePlan()), 0.0, 480.0);
    Style style;
    vdhost::GiDisplayList list;
    AcDbObjectPointer<VdDbProfileView> v(view, AcDb::kForRead);
    vdhost::GiDisplayContext context(list);
    context.setDatabase(db);
    context.setRegenType(kAcGiHideOrShadeCommand);
    EXPECT_EQ(style.drawBandFullExtend(&context.worldDraw(), kBottom, v.object(), nullptr, nullptr, nullptr, 0.0,
                                       480.0),
              0);
    EXPECT_TRUE(list.primitives().empty());
}

TEST_F(BandStyleHGDrawTest, AnchorsOfCellsAndGroupsTakeTheMiddleBetweenTheirEnds)
{
    Style::LayoutData& data = Style::layout_data;
    const Style::LayoutData saved = data;
    data.yBottom = 0.0;
    data.yTop = 20.0;
    struct Case
    {
        double start, end;
        int reversed;
    };
    for (const Case& c : {Case{100.0, 140.0, 0}, Case{140.0, 100.0, 1}})
    {
        data.xStart = c.start;
        data.xEnd = c.end;
        data.graphReversed = c.reversed;
        AcGePoint2d point;
        ASSERT_EQ(Access::location(81, point), 1);
        EXPECT_NEAR(point.x, 120.0, kEps);
        EXPECT_NEAR(point.y, 20.0, kEps);
        ASSERT_EQ(Access::location(86, point), 1);
        EXPECT_NEAR(point.x, c.start, kEps);
        EXPECT_NEAR(point.y, 0.0, kEps);
        ASSERT_EQ(Access::location(84, point), 1);
        EXPECT_NEAR(point.y, 10.0, kEps);
    }
    // Group parts: the curve of a reversed graph (140 to 100) has its middle at 120 too.
    data.xCurveStart = 140.0;
    data.xCurveEnd = 100.0;
    AcGePoint2d point;
    ASSERT_EQ(Access::locationCombo(121, point), 1);
    EXPECT_NEAR(point.x, 120.0, kEps);
    EXPECT_NEAR(point.y, 20.0, kEps);
    ASSERT_EQ(Access::locationCombo(128, point), 1);
    EXPECT_NEAR(point.x, 100.0, kEps);
    EXPECT_NEAR(point.y, 0.0, kEps);
    EXPECT_EQ(Access::locationCombo(119, point), 0);
    EXPECT_EQ(Access::locationCombo(129, point), 0);
    data.xCurveStart = data.xCurveEnd = -1e20;
    EXPECT_EQ(Access::locationCombo(124, point), 0);
    EXPECT_EQ(Access::location(89, point), 0);

    // The graph anchors only while the element has a graph line.
    data.graphSegmentValid = 0;
    AcGeVector2d direction(7.0, 7.0);
    EXPECT_EQ(Access::location(1091, point), 0);
    EXPECT_EQ(Access::direction(direction, 1091), 0);
    EXPECT_TRUE(direction.isEqualTo(AcGeVector2d(7.0, 7.0)));
    data.graphSegment.set(AcGePoint2d(0.0, 0.0), AcGePoint2d(10.0, 4.0));
    data.graphSegmentValid = 1;
    ASSERT_EQ(Access::location(1091, point), 1);
    EXPECT_TRUE(point.isEqualTo(AcGePoint2d(5.0, 2.0)));
    ASSERT_EQ(Access::direction(direction, 1092), 1);
    EXPECT_NEAR(direction.y / direction.x, 0.4, kEps);

    // Labels are told of a reversed graph only when the view also negates offsets.
    int flag = 5;
    data.graphReversed = 1;
    data.graphOffsetNegated = 0;
    EXPECT_EQ(Access::reversed(flag), 0);
    EXPECT_EQ(flag, 0);
    data.graphOffsetNegated = 1;
    EXPECT_EQ(Access::reversed(flag), 1);
    EXPECT_EQ(flag, 1);
    data = saved;
}

TEST_F(BandStyleHGDrawTest, PIValuesComeFromTheLabelledPI)
{
    Style::LayoutData& data = Style::layout_data;
    const Style::LayoutData saved = data;
    data.elementIndex = -1;
    data.piNumber = 4;
    data.piDescription = L"ВУ у моста";
    data.piInfo.point.set(100.0, 0.0);
    data.piInfo.startPoint.set(0.0, 0.0);
    data.piInfo.endPoint.set(100.0 + 100.0 * std::cos(0.6), 100.0 * std::sin(0.6));
    data.profile1 = nullptr;
    data.profile2 = nullptr;
    COleVariant value;
    ASSERT_EQ(Access::value(L"ВУ - Номер", value), 1);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 4);
    ASSERT_EQ(Access::value(L"ВУ - Угол поворота", value), 1);
    EXPECT_NEAR(value.dblVal, 0.6, 1e-12);
    ASSERT_EQ(Access::value(L"ВУ - Описание", value), 1);
    EXPECT_EQ(CString(value.bstrVal), CString(L"ВУ у моста"));
    ASSERT_EQ(Access::value(L"ВУ - Восток", value), 1);
    EXPECT_EQ(value.dblVal, 100.0);
    EXPECT_EQ(Access::value(L"Отметка Профиля 2", value), 0);
    EXPECT_EQ(Access::value(L"Разность отметок Профиль 1 - Профиль 2", value), 0);
    data = saved;
}

namespace
{
// The band of a style drawn into a view for a picture: its frame and contents.
class BandDrawable : public AcGiDrawable
{
public:
    BandDrawable(const Style& style, VdDbProfileView* view) : m_style(style), m_view(view) {}
    Adesk::Boolean isPersistent() const override { return false; }
    AcDbObjectId id() const override { return AcDbObjectId::kNull; }

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits*) override { return kDrawableNone; }
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
    {
        m_style.drawBand(worldDraw, kBottom, m_view, nullptr, nullptr, m_view->startStation(), m_view->endStation(),
                         nullptr);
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

TEST_F(BandStyleHGDrawTest, PicturesOfBothLabellingModes)
{
    pictureApplication();
    const AcDbObjectId viewId = addViewOf(addAlignment(referencePlan()), 0.0, 480.0);
    for (int mode : {0, 1})
    {
        Style style;
        style.createDefault();
        style.setDrawLabelMode(static_cast<VdPf::ViewBandDrawLabelMode>(mode));
        for (int i = 3; i <= 26; ++i)
            style.displayStyle2dAt(i)->setVisible(1);
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        ASSERT_EQ(VdMtProfile::openAlignmentView(view.object()), 1);
        VdDbAlignment* alignment = nullptr;
        ASSERT_EQ(acdbOpenObject(alignment, view->alignmentId(), AcDb::kForRead), Acad::eOk);
        VdMtProfile::openAlignmentBandHG(alignment);
        BandDrawable drawable(style, view.object());

        AcGsManager* manager = acgsGetGsManager();
        AcGsDevice* device = manager->createAutoCADOffScreenDevice();
        device->onSize(1200, 200);
        AcGsView* gsView = manager->getGSClassFactory()->createView();
        AcGsModel* model = manager->createAutoCADModel();
        device->add(gsView);
        const AcGePoint3d target(240.0, -27.5, 0.0);
        gsView->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 500.0, 500.0 / 6.0);
        gsView->add(&drawable, model);
        device->update();
        const QImage picture = device->image();
        const QString name = mode == 0 ? QStringLiteral("hg-band-simple") : QStringLiteral("hg-band-extended");
        EXPECT_FALSE(vdtest::savePicture(picture, name).isEmpty());
        // The curve's level line is inked: some pixel on its row differs from the background.
        const int row = static_cast<int>(100 - (kAbove - target.y) * 1200.0 / 500.0);
        bool inked = false;
        for (int x = 0; x < picture.width() && !inked; ++x)
            inked = picture.pixelColor(x, row).lightness() != picture.pixelColor(2, 2).lightness();
        EXPECT_TRUE(inked);

        gsView->eraseAll();
        manager->getGSClassFactory()->deleteView(gsView);
        manager->destroyAutoCADModel(model);
        manager->destroyAutoCADDevice(device);
        VdMtProfile::closeAlignmentBandHG();
        VdMtProfile::closeAlignmentView();
    }
}
} // namespace vdDbProfileViewBandStyleHGDrawTest
