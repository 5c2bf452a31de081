// The projection drawing of the horizontal-geometry band against hand values: the straightened
// plan on the band's middle line, curve bumps (half ellipses when narrow, quarter-circle corners
// when wide, mirrored in a reversed view), the fitted texts, and the clipping of elements to
// the shown range. The band lies from y 0 to 25 (height 25): middle line 12.5, corner radius
// 6.25; at a view scale of 1 from x 0, x is the station.

#include "BandProjTestSupport.h"

#include "VdDbProfileViewBandStyleHG.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"

#include "db/AcDbMText.h"

#include <cmath>

namespace vdBandStyleHGProjTest
{
using bandProj::countLines;
using bandProj::findText;
using bandProj::linesOf;
using bandProj::Text;
using bandProj::textsOf;

constexpr double kPi = 3.14159265358979323846;
constexpr double kInfinite = 1e20;

AcGeVector2d unitAt(double angle)
{
    return AcGeVector2d(std::cos(angle), std::sin(angle));
}

// Builds a plan element by element from a running end point and direction of travel.
class PlanBuilder
{
public:
    explicit PlanBuilder(VdRsAlignmentPlan& plan) : m_plan(plan) {}
    PlanBuilder& tangent(double length)
    {
        return add(new VdRsEntityTangent(m_point, m_point + unitAt(m_direction) * length));
    }
    // A circular curve of the length turning right (clockwise) or left.
    PlanBuilder& curve(double radius, double length, bool right)
    {
        const double side = right ? -1.0 : 1.0;
        const AcGePoint2d centre = m_point + unitAt(m_direction + side * kPi / 2) * radius;
        AcGeVector2d spoke = m_point - centre;
        spoke.rotateBy(side * length / radius);
        return add(new VdRsEntityCurve(m_point, centre, centre + spoke, right ? 1 : 0));
    }
    PlanBuilder& spiral(double from, double to, double length, bool right)
    {
        return add(new VdRsEntitySpiral(m_point, right ? from : -from, m_direction, to, length, 0.0));
    }

private:
    PlanBuilder& add(VdRsEntity* element)
    {
        EXPECT_EQ(m_plan.append(element), 1);
        m_point = element->endPoint(0);
        m_direction = element->endDirection(0);
        return *this;
    }

    VdRsAlignmentPlan& m_plan;
    AcGePoint2d m_point;
    double m_direction = 0.0;
};

// The points of the drawn polylines of more than two points (an ellipse's outline).
std::vector<const vdhost::GiPrimitive*> curvesOf(const vdhost::GiDisplayList& list)
{
    std::vector<const vdhost::GiPrimitive*> found;
    for (const vdhost::GiPrimitive& primitive : list)
        if ((primitive.kind == vdhost::GiPrimitive::kPolyline && primitive.points.size() > 2) ||
            primitive.kind == vdhost::GiPrimitive::kArc)
            found.push_back(&primitive);
    return found;
}

class HGProjTest : public BandProjTest
{
protected:
    void SetUp() override
    {
        BandProjTest::SetUp();
        registered = registerBandStyle<VdDbProfileViewBandStyleHG>(L"VdDbProfileViewBandStyleHG");
        style = std::make_unique<VdDbProfileViewBandStyleHG>();
        style->setUseProjectGraphic(1);
        style->setProjTangentFormat(L"<[(Uds_m|P0|Rn|Sn|Ap|En|Of)]>");
        style->setProjSpiralFormat(L"<[(Uds_m|P0|Rn|Sn|Ap|En|Of)]>");
        style->setProjCurveLenFormat(L"<[(Uds_m|P0|Rn|Sn|Ap|En|Of)]>");
    }
    void TearDown() override
    {
        style.reset();
        unregisterBandStyle<VdDbProfileViewBandStyleHG>(registered);
        BandProjTest::TearDown();
    }

    // Draws the plan with the band's alignment cached as the band alignment.
    vdhost::GiDisplayList draw(const AcDbObjectId& viewId, const VdRsAlignmentPlan& plan, double from, double to,
                               int expected = 1)
    {
        return drawWith(viewId, [&](AcGiWorldDraw* worldDraw, VdDbProfileView* view) {
            // The band alignment cache closes the alignment it is handed.
            VdDbAlignment* alignment = nullptr;
            ASSERT_EQ(acdbOpenObject(alignment, alignmentId, AcDb::kForRead), Acad::eOk);
            VdMtProfile::openAlignmentBandHG(alignment);
            EXPECT_EQ(style->drawBandProj(worldDraw, 0.0, view, plan, from, to), expected);
            VdMtProfile::closeAlignmentBandHG();
        });
    }
    void onlyGeometry()
    {
        for (VdRsDisplayStyle* display : {style->displayProjTangentLabel(), style->displayProjCurveLabel(),
                                          style->displayProjSpiralLabel(), style->displayProjBordersLabel()})
            display->setVisible(0);
    }

    std::unique_ptr<VdDbProfileViewBandStyleHG> style;
    RegisteredClasses registered;
};

// Tangents on the middle line; a wide clockwise curve rises to 12.5 + 6.25 with quarter-circle
// corners, a wide counter-clockwise one drops to 12.5 - 6.25.
TEST_F(HGProjTest, WideCurvesGetCornersAndAFlatTopOrBottom)
{
    onlyGeometry();
    VdRsAlignmentPlan plan;
    PlanBuilder(plan).tangent(100.0).curve(100.0, 100.0, true).tangent(80.0).curve(50.0, 100.0, false);
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 380.0, false);
    const vdhost::GiDisplayList list = draw(viewId, plan, 0.0, 380.0);
    const auto lines = linesOf(list);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(countLines(lines, {0.0, 12.5}, {100.0, 12.5}), 1);
    EXPECT_EQ(countLines(lines, {106.25, 18.75}, {193.75, 18.75}), 1);
    EXPECT_EQ(countLines(lines, {200.0, 12.5}, {280.0, 12.5}), 1);
    EXPECT_EQ(countLines(lines, {286.25, 6.25}, {373.75, 6.25}), 1);

    std::vector<const vdhost::GiPrimitive*> arcs;
    for (const vdhost::GiPrimitive& primitive : list)
        if (primitive.kind == vdhost::GiPrimitive::kArc)
            arcs.push_back(&primitive);
    ASSERT_EQ(arcs.size(), 4u);
    const double centres[] = {106.25, 193.75, 286.25, 373.75};
    for (int i = 0; i < 4; ++i)
    {
        const vdhost::GiPrimitive& arc = *arcs[static_cast<std::size_t>(i)];
        EXPECT_NEAR(arc.center.x, centres[i], 1e-9);
        EXPECT_NEAR(arc.center.y, 12.5, 1e-9);
        EXPECT_NEAR(arc.radius, 6.25, 1e-9);
        EXPECT_NEAR(arc.sweep, kPi / 2, 1e-12);
    }
    // Each corner joins the middle line at the curve's end to the flat part.
    EXPECT_TRUE(arcs[0]->startVector.isEqualTo(AcGeVector3d::kYAxis));  // from the top, round to x 100
    EXPECT_TRUE(arcs[1]->startVector.isEqualTo(AcGeVector3d::kXAxis));  // from x 200 up
    EXPECT_TRUE(arcs[2]->startVector.isEqualTo(-AcGeVector3d::kXAxis)); // from x 280 down
    EXPECT_TRUE(arcs[3]->startVector.isEqualTo(-AcGeVector3d::kYAxis)); // from the bottom to x 380
}

// In a reversed view (x = 380 - station) the corners are mirrored.
TEST_F(HGProjTest, AReversedViewMirrorsTheCorners)
{
    onlyGeometry();
    VdRsAlignmentPlan plan;
    PlanBuilder(plan).tangent(100.0).curve(100.0, 100.0, true).tangent(80.0).curve(50.0, 100.0, false);
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 380.0, true, AcGePoint3d(380.0, 0.0, 0.0));
    const vdhost::GiDisplayList list = draw(viewId, plan, 0.0, 380.0);
    const auto lines = linesOf(list);
    EXPECT_EQ(countLines(lines, {280.0 - 6.25, 18.75}, {180.0 + 6.25, 18.75}), 1);
    EXPECT_EQ(countLines(lines, {100.0 - 6.25, 6.25}, {0.0 + 6.25, 6.25}), 1);
    std::vector<const vdhost::GiPrimitive*> arcs;
    for (const vdhost::GiPrimitive& primitive : list)
        if (primitive.kind == vdhost::GiPrimitive::kArc)
            arcs.push_back(&primitive);
    ASSERT_EQ(arcs.size(), 4u);
    EXPECT_NEAR(arcs[0]->center.x, 273.75, 1e-9);
    EXPECT_TRUE(arcs[0]->startVector.isEqualTo(AcGeVector3d::kXAxis));  // from x 280 up
    EXPECT_TRUE(arcs[1]->startVector.isEqualTo(AcGeVector3d::kYAxis));  // from the top to x 180
    EXPECT_TRUE(arcs[2]->startVector.isEqualTo(-AcGeVector3d::kYAxis)); // from the bottom to x 100
    EXPECT_TRUE(arcs[3]->startVector.isEqualTo(-AcGeVector3d::kXAxis)); // from x 0 down
}

// A curve narrower than half the band height is half an ellipse across its width, bulging by
// a quarter of the height.
TEST_F(HGProjTest, ANarrowCurveIsHalfAnEllipse)
{
    onlyGeometry();
    VdRsAlignmentPlan plan;
    PlanBuilder(plan).tangent(100.0).curve(200.0, 10.0, true).tangent(100.0);
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 210.0, false);
    const vdhost::GiDisplayList list = draw(viewId, plan, 0.0, 210.0);
    const auto curves = curvesOf(list);
    ASSERT_EQ(curves.size(), 1u);
    double minX = 1e9, maxX = -1e9, maxY = -1e9, minY = 1e9;
    for (const AcGePoint3d& point : curves[0]->points)
    {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    EXPECT_NEAR(minX, 100.0, 1e-6);
    EXPECT_NEAR(maxX, 110.0, 1e-6);
    EXPECT_NEAR(minY, 12.5, 1e-6);
    EXPECT_NEAR(maxY, 18.75, 0.1); // sampled within the context's deviation
}

// The shown range clips: an element spanning the whole view is drawn across it; a range that
// ends inside an element draws it up to the range's end and nothing after it.
TEST_F(HGProjTest, ElementsAreClippedToTheShownRange)
{
    onlyGeometry();
    VdRsAlignmentPlan plan;
    PlanBuilder(plan).tangent(100.0).curve(100.0, 100.0, true).tangent(80.0);
    // The view shows 20 to 80 of the first tangent: x 0 to 60.
    const AcDbObjectId inside = addBandView(1.0, 20.0, 80.0, false);
    auto lines = linesOf(draw(inside, plan, 20.0, 80.0));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(countLines(lines, {0.0, 12.5}, {60.0, 12.5}), 1);

    // The band's range ends at 150, inside the curve: its flat top runs to 150 - 6.25.
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 280.0, false);
    const vdhost::GiDisplayList list = draw(viewId, plan, 0.0, 150.0);
    lines = linesOf(list);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(countLines(lines, {0.0, 12.5}, {100.0, 12.5}), 1);
    EXPECT_EQ(countLines(lines, {106.25, 18.75}, {143.75, 18.75}), 1);

    // The curve's start keeps its station; where the range cuts it no border station stands.
    style->displayProjBordersLabel()->setVisible(1);
    const auto texts = textsOf(draw(viewId, plan, 0.0, 150.0));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].direction.isEqualTo(AcGeVector3d::kYAxis));
    EXPECT_LT(texts[0].max.x, 100.0);
    EXPECT_GT(texts[0].max.x, 99.0);
}

// Texts: the tangent length above the middle line, the curve's parameters on one line, the
// stations of the curve's ends upright beside their ticks.
TEST_F(HGProjTest, TextsOfTangentsAndCurves)
{
    VdRsAlignmentPlan plan;
    PlanBuilder(plan).tangent(100.0).curve(100.0, 150.0, true).tangent(100.0);
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 350.0, false);
    const auto texts = textsOf(draw(viewId, plan, 0.0, 350.0));
    const Text* length = findText(texts, L"100");
    ASSERT_NE(length, nullptr);
    // Placed by the width measured with two leading spaces: a little left of the middle.
    EXPECT_LT(length->midX(), 50.0);
    EXPECT_GT(length->midX(), 47.0);
    EXPECT_GT(length->min.y, 12.5);
    EXPECT_DOUBLE_EQ(length->height, 1.6);
    const Text* parameters = nullptr;
    for (const Text& text : texts)
        if (text.text.find(L"Р- 100") != std::wstring::npos)
            parameters = &text;
    ASSERT_NE(parameters, nullptr);
    EXPECT_NE(parameters->text.find(L"К- 150"), std::wstring::npos);
    EXPECT_NE(parameters->text.find(L"У- "), std::wstring::npos);
    EXPECT_NE(parameters->text.find(L"Т- "), std::wstring::npos);
    // Upright station texts at the curve's start and end.
    int upright = 0;
    for (const Text& text : texts)
        if (text.direction.isEqualTo(AcGeVector3d::kYAxis))
        {
            ++upright;
            EXPECT_TRUE(std::abs(text.max.x - 100.0) < 1.0 || std::abs(text.max.x - 250.0) < 1.0)
                << std::string(text.text.begin(), text.text.end());
            EXPECT_LE(text.max.y, 12.5 + 25.0 * 7.0 / 16.0 + 1e-6);
        }
    EXPECT_EQ(upright, 2);
}

// A tangent too short for its length at the style's height gets it shrunk to fit, and upright
// when that would fall under the minimum height; a shorter one still gets nothing.
TEST_F(HGProjTest, ShortTangentTextsShrinkTurnOrVanish)
{
    VdRsAlignmentPlan plan;
    PlanBuilder(plan).tangent(100.0).curve(100.0, 100.0, true).tangent(4.0).curve(100.0, 100.0, false).tangent(100.0);
    style->displayProjCurveLabel()->setVisible(0);
    style->displayProjBordersLabel()->setVisible(0);
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 304.0, false);
    auto texts = textsOf(draw(viewId, plan, 0.0, 304.0));
    const Text* shortOne = findText(texts, L"4");
    ASSERT_NE(shortOne, nullptr);
    EXPECT_LE(shortOne->max.x - shortOne->min.x, 4.0 + 1e-6); // fits its 4 units
    EXPECT_GE(shortOne->height, style->projMinTextHeight());

    style->setProjMinTextHeight(3.0); // nothing at or above 3 fits 4 units lying or upright
    style->setProjTangentTextHeight(1.6);
    texts = textsOf(draw(viewId, plan, 0.0, 304.0));
    EXPECT_EQ(findText(texts, L"4"), nullptr);
}

// A spiral group after a tangent draws its border marks and its spiral lengths; a spiral text
// that does not fit even shrunk takes its short form " L1".
TEST_F(HGProjTest, SpiralGroupTextsAndTheirShortForm)
{
    VdRsAlignmentPlan plan;
    PlanBuilder(plan)
        .tangent(100.0)
        .spiral(kInfinite, 200.0, 50.0, true)
        .curve(200.0, 80.0, true)
        .spiral(200.0, kInfinite, 50.0, true)
        .tangent(100.0);
    style->displayProjCurveLabel()->setVisible(0);
    style->displayProjTangentLabel()->setVisible(0);
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 380.0, false);
    auto list = draw(viewId, plan, 0.0, 380.0);
    auto texts = textsOf(list);
    EXPECT_NE(findText(texts, L" L1- 50"), nullptr);
    EXPECT_NE(findText(texts, L" L2- 50"), nullptr);
    // The group's border: down from the middle line at 100 and 280, along 12.5 - 9.375.
    const auto lines = linesOf(list);
    EXPECT_EQ(countLines(lines, {100.0, 12.5}, {100.0, 3.125}), 1);
    EXPECT_EQ(countLines(lines, {100.0, 3.125}, {280.0, 3.125}), 1);
    EXPECT_EQ(countLines(lines, {280.0, 12.5}, {280.0, 3.125}), 1);

    // A scale at which the long form would need less than the minimum height 1.0 while the
    // short form fits at 1.0 or more: the room (180 x scale / 2) between the two widths at
    // the spiral height 1.6, both measured with the host's text extents.
    const auto widthOf = [this](const wchar_t* contents) {
        AcDbMText text;
        text.setDatabaseDefaults(db);
        text.setTextStyle(style->textStyle());
        text.setTextHeight(1.6);
        text.setContents(contents);
        return text.actualWidth();
    };
    const double longWidth = widthOf(L" L1- 50");
    const double shortWidth = widthOf(L" L1");
    ASSERT_GT(longWidth, shortWidth);
    const double room = (longWidth + shortWidth) / 2.0 / 1.6;
    const AcDbObjectId smallView = addBandView(room * 2.0 / 180.0, 0.0, 380.0, false);
    style->setProjMinTextHeight(1.0);
    texts = textsOf(draw(smallView, plan, 0.0, 380.0));
    EXPECT_EQ(findText(texts, L" L1- 50"), nullptr);
    const Text* shortForm = findText(texts, L" L1");
    ASSERT_NE(shortForm, nullptr);
    EXPECT_GE(shortForm->height, 1.0);
    EXPECT_LE(shortForm->height, 1.6);
}

// An empty plan draws nothing and answers 0.
TEST_F(HGProjTest, AnEmptyPlanAnswersZero)
{
    VdRsAlignmentPlan plan;
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 100.0, false);
    EXPECT_TRUE(draw(viewId, plan, 0.0, 100.0, 0).empty());
}
} // namespace vdBandStyleHGProjTest
