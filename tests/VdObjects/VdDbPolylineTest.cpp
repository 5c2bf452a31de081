// The constrained polyline: registration, chain bookkeeping, fixed lines, tangent points,
// conversion from host polylines and splines, drawing with direction arrows, cloning, and
// filing through the DWG filer, the drawing file and the host program's DXF export.

#include "ElementTestSupport.h"

#include "VdDbPolyline.h"
#include "VdDbPropertyFilterVetoCustomizationPE.h"
#include "VdRsPolyEntityCurve.h"
#include "VdRsPolyEntitySpline.h"
#include "VdRsPolyEntityTangent.h"

#include "db/AcDb2dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSpline.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"

#include "../host/db/WorkingDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

namespace vdDbPolylineTest
{
namespace
{
using vdElementTest::appendToModelSpace;
using vdElementTest::drawn;
using vdElementTest::fileOut;
using vdElementTest::modelSpaceIds;
using vdElementTest::widePath;

constexpr double kTol = 1e-9;
constexpr double kPi = std::numbers::pi;

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

std::vector<std::uint8_t> filing(const VdDbPolyline& polyline)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(polyline.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// The polyline's own part of its filing, after the entity part (whose ids depend on the drawing).
std::vector<std::uint8_t> ownFiling(const VdDbPolyline& polyline)
{
    vdhost::DwgMemoryFiler entityPart;
    EXPECT_EQ(static_cast<const AcDbEntity&>(polyline).AcDbEntity::dwgOutFields(&entityPart), Acad::eOk);
    std::vector<std::uint8_t> bytes = filing(polyline);
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(entityPart.bytes().size()));
    return bytes;
}

VdRsPolyEntity* element(const VdDbPolyline& polyline, int id)
{
    VdRsPolyEntity* found = nullptr;
    polyline.getSegmentById(found, id);
    return found;
}

// A polyline read from a stream with showDirection set and no elements.
void switchDirectionOn(VdDbPolyline& polyline)
{
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(static_cast<const AcDbEntity&>(polyline).AcDbEntity::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(1);
    filer.writeInt32(0);
    filer.writeBoolean(true);
    filer.rewind();
    ASSERT_EQ(polyline.dwgInFields(&filer), Acad::eOk);
}

// A circle element by centre and radius, counter-clockwise, appended with the next id.
VdRsPolyEntityCurve* circle(const AcGePoint3d& centre, double radius, int id)
{
    auto* curve = new VdRsPolyEntityCurve;
    curve->setId(static_cast<Adesk::UInt32>(id));
    curve->setCurveConstraint(VdRsPolyEntityCurve::kCurveCentreRadius);
    curve->setIsClockWise(0);
    VdRsPolyEntityCurve::CurveGeometry g;
    g.centre = centre;
    g.radius = radius;
    g.direction = AcGeVector3d(1, 0, 0);
    curve->setDefinition(g);
    curve->setActual(g);
    return curve;
}

// Gives access to the protected append of element records, as the construction operations do.
class TestPolyline : public VdDbPolyline
{
public:
    void append(VdRsPolyEntity* record) { appendElement(record); }
};

// A polyline of each element kind with every field set to something of its own.
void fillEveryKind(TestPolyline& polyline)
{
    polyline.addFixedLine1(AcGePoint3d(0, 0, 1), AcGePoint3d(10, 0, 2));
    auto* line = dynamic_cast<VdRsPolyEntityTangent*>(element(polyline, 1));
    VdRsPolyEntityTangent::LineGeometry def = line->definition();
    def.freePoint = AcGePoint3d(1, 2, 3);
    def.junction = AcGePoint3d(4, 5, 6);
    def.vector = AcGeVector3d(7, 8, 9);
    line->setDefinition(def);
    line->setIsModified(1);
    line->setAddedToEnd(1);

    VdRsPolyEntityCurve* curve = circle(AcGePoint3d(20, 5, 0), 5.0, 2);
    VdRsPolyEntityCurve::CurveGeometry actual = curve->actual();
    actual.start = AcGePoint3d(10, 0, 0);
    actual.middle = AcGePoint3d(15, 5, 0);
    actual.end = AcGePoint3d(20, 10, 0);
    actual.radiusPoint = AcGePoint3d(25, 5, 0);
    actual.arcBulge = 0.25;
    actual.arcParameter = -1.0;
    actual.direction = AcGeVector3d(0, -1, 0);
    curve->setActual(actual);
    curve->setConstraint(VdRsPolyEntity::kFloating);
    curve->setEntityBefore(1);
    curve->setIsModified(1);
    curve->setIsGreatePI(1);
    curve->setAddedToEnd(1);
    polyline.append(curve);
    line->setEntityAfter(2);

    auto* spline = new VdRsPolyEntitySpline;
    spline->setId(3);
    spline->setConstraint(VdRsPolyEntity::kFloating);
    spline->setEntityBefore(2);
    spline->setOrder(4);
    AcGePoint3dArray points;
    points.append(AcGePoint3d(20, 10, 0));
    points.append(AcGePoint3d(30, 12, 0));
    points.append(AcGePoint3d(40, 8, 0));
    spline->setPointsOfSpline(points);
    spline->setVecDirAtStart(AcGeVector3d(1, 0, 0));
    spline->setVecDirAtEnd(AcGeVector3d(0, 1, 0));
    spline->setIsBlockedStartVecDir(1);
    spline->setAngleAtStart(0.3);
    spline->setAngleAtEnd(-0.2);
    polyline.append(spline);
}

class VdDbPolylineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }

    WorkingDatabase m_working;
};

TEST_F(VdDbPolylineTest, IsRegisteredAsACurveWithItsDxfNameAndAPropertyFilterVeto)
{
    AcRxClass* cls = VdDbPolyline::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), VdDbCurve::desc());
    EXPECT_STREQ(cls->dxfName(), L"VDDBPOLYLINE");
    EXPECT_STREQ(cls->appName(), L"VdObjects|Class for VdDbPolyline");
    EXPECT_EQ(cls->proxyFlags(), 3071);
    std::unique_ptr<AcRxObject> made(cls->create());
    auto* polyline = VdDbPolyline::cast(made.get());
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->numSegments(), 0);
    EXPECT_EQ(polyline->showDirection(), 0);

    auto* veto = dynamic_cast<VdDbPropertyFilterVetoCustomizationPE*>(
        cls->getX(AcDbPropertyFilterCustomizationPE::desc()));
    ASSERT_NE(veto, nullptr);
    EXPECT_TRUE(veto->vetoCustomization(0, cls));
    EXPECT_TRUE(veto->vetoCustomization(1, cls));
    EXPECT_FALSE(veto->vetoCustomization(2, cls));

    // Unloading detaches the veto and removes the class; a new load brings both back.
    ASSERT_TRUE(acrxUnloadModule(L"VdObjects10.dbx"));
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbPolyline"), nullptr);
    ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false));
    ASSERT_NE(VdDbPolyline::desc(), nullptr);
    EXPECT_NE(VdDbPolyline::desc()->getX(AcDbPropertyFilterCustomizationPE::desc()), nullptr);
}

// Four vertices: elements 1, 2, 3 run from the last vertex back to the first; the arc's
// flags follow the bulge seen in the element's own direction.
TEST_F(VdDbPolylineTest, ConvertsAHostPolylineBackToFrontIntoLinkedFixedElements)
{
    struct Case
    {
        double bulge;
        int clockWise;
        int great;
    };
    for (const Case c : {Case{0.5, 1, 0}, Case{-1.5, 0, 1}})
    {
        SCOPED_TRACE(c.bulge);
        AcDbPolyline host;
        host.addVertexAt(0, AcGePoint2d(0, 0));
        host.addVertexAt(1, AcGePoint2d(10, 0), c.bulge);
        host.addVertexAt(2, AcGePoint2d(20, 0));
        host.addVertexAt(3, AcGePoint2d(20, 10));
        host.setElevation(5.0);
        VdDbPolyline polyline;
        polyline.setPolyline(&host);
        ASSERT_EQ(polyline.numSegments(), 3);
        for (int id = 1; id <= 3; ++id)
        {
            VdRsPolyEntity* e = element(polyline, id);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(polyline.idByIndexInArray(id - 1), id);
            EXPECT_EQ(e->entityBefore(), static_cast<Adesk::UInt32>(id - 1));
            EXPECT_EQ(e->entityAfter(), id == 3 ? 0u : static_cast<Adesk::UInt32>(id + 1));
            EXPECT_EQ(e->constraint(), VdRsPolyEntity::kFixed);
        }
        expectPoint(element(polyline, 1)->startPoint(), AcGePoint3d(20, 10, 0));
        expectPoint(element(polyline, 1)->endPoint(), AcGePoint3d(20, 0, 0));
        expectPoint(element(polyline, 3)->startPoint(), AcGePoint3d(10, 0, 0));
        expectPoint(element(polyline, 3)->endPoint(), AcGePoint3d(0, 0, 0));
        auto* arc = dynamic_cast<VdRsPolyEntityCurve*>(element(polyline, 2));
        ASSERT_NE(arc, nullptr);
        EXPECT_EQ(arc->curveConstraint(), VdRsPolyEntityCurve::kCurveThreePoints);
        EXPECT_EQ(arc->isClockWise(), c.clockWise);
        EXPECT_EQ(arc->isGreatPI(), c.great);
        // The arc's middle is the host polyline's point halfway along the segment.
        AcGePoint3d middle;
        host.getPointAtParam(1.5, middle);
        expectPoint(arc->passThroughPoint2(), AcGePoint3d(middle.x, middle.y, 0), 1e-9);
        EXPECT_NEAR(std::fabs(arc->bulge()), std::fabs(c.bulge), 1e-9);
        EXPECT_EQ(arc->bulge() * c.bulge < 0.0, true); // run the other way
        EXPECT_EQ(polyline.idByIndexInArray(-1), -1);
        EXPECT_EQ(polyline.idByIndexInArray(3), -1);
    }
}

TEST_F(VdDbPolylineTest, ConvertsA2dPolylineAndASplineWithItsTangents)
{
    AcGePoint3dArray vertices;
    vertices.append(AcGePoint3d(0, 0, 0));
    vertices.append(AcGePoint3d(5, 0, 0));
    vertices.append(AcGePoint3d(5, 5, 0));
    AcDb2dPolyline old(AcDb::k2dSimplePoly, vertices);
    VdDbPolyline fromOld;
    fromOld.setPolyline(&old);
    ASSERT_EQ(fromOld.numSegments(), 2);
    expectPoint(element(fromOld, 1)->startPoint(), AcGePoint3d(5, 5, 0));
    expectPoint(element(fromOld, 2)->endPoint(), AcGePoint3d(0, 0, 0));

    AcGePoint3dArray fit;
    fit.append(AcGePoint3d(0, 0, 0));
    fit.append(AcGePoint3d(10, 5, 0));
    fit.append(AcGePoint3d(20, 0, 0));
    AcDbSpline host(fit, AcGeVector3d(1, 1, 0), AcGeVector3d(1, -1, 0), 4, 0.0);
    VdDbPolyline fromSpline;
    fromSpline.setPolyline(&host);
    ASSERT_EQ(fromSpline.numSegments(), 1);
    auto* spline = dynamic_cast<VdRsPolyEntitySpline*>(element(fromSpline, 1));
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->constraint(), VdRsPolyEntity::kFloating);
    EXPECT_EQ(spline->entityBefore(), 0u);
    EXPECT_EQ(spline->entityAfter(), 0u);
    EXPECT_EQ(spline->numPoints(), 3);
    expectPoint(spline->getPointAt(1), AcGePoint3d(10, 5, 0), 0.0);
    EXPECT_TRUE(spline->vecDirAtStart().normal().isEqualTo(AcGeVector3d(1, 1, 0).normal()));
    EXPECT_TRUE(spline->vecDirAtEnd().normal().isEqualTo(AcGeVector3d(1, -1, 0).normal()));

    // A polyline that already has elements is not converted into: its ids would clash.
    AcDbPolyline more;
    more.addVertexAt(0, AcGePoint2d(0, 0));
    more.addVertexAt(1, AcGePoint2d(1, 0));
    fromSpline.setPolyline(&more);
    EXPECT_EQ(fromSpline.numSegments(), 1);
}

// Ids follow the last element in the array; neighbours are found by coincidence, in either
// direction, and linked on both sides.
TEST_F(VdDbPolylineTest, FixedLinesTakeTheNextIdAndLinkBothWays)
{
    VdDbPolyline polyline;
    ASSERT_EQ(polyline.addFixedLine1(AcGePoint3d(10, 0, 0), AcGePoint3d(20, 0, 0)), 1);
    ASSERT_EQ(polyline.addFixedLine1(AcGePoint3d(30, 0, 0), AcGePoint3d(40, 0, 0)), 1);
    // Between the two: it follows the first and precedes the second.
    ASSERT_EQ(polyline.addFixedLine1(AcGePoint3d(20, 0, 0), AcGePoint3d(30, 0, 0)), 1);
    ASSERT_EQ(polyline.numSegments(), 3);
    EXPECT_EQ(polyline.idByIndexInArray(2), 3);
    EXPECT_EQ(element(polyline, 1)->entityAfter(), 3u);
    EXPECT_EQ(element(polyline, 3)->entityBefore(), 1u);
    EXPECT_EQ(element(polyline, 3)->entityAfter(), 2u);
    EXPECT_EQ(element(polyline, 2)->entityBefore(), 3u);
    EXPECT_EQ(element(polyline, 1)->entityBefore(), 0u);
    EXPECT_EQ(polyline.indexInArrayById(3), 2);
    EXPECT_EQ(polyline.indexInArrayById(9), -1);
    EXPECT_EQ(polyline.checkEntityBefore(element(polyline, 2), true), 3);
    EXPECT_EQ(polyline.checkEntityBefore(element(polyline, 2), false), -1);

    AcDbIntArray ids;
    // (25, 0) lies on all three unbounded lines.
    EXPECT_EQ(polyline.idOfSegments(ids, AcGePoint3d(25, 0, 0)), 1);
    EXPECT_EQ(ids.length(), 3);
    EXPECT_EQ(polyline.idOfSegments(ids, AcGePoint3d(25, 1, 0)), 0);
    EXPECT_TRUE(ids.isEmpty());
}

// A fixed line continues a curve along the curve's direction at its end; a straight element
// cannot be continued that way and nothing is added.
TEST_F(VdDbPolylineTest, AFixedLineContinuesACurveButNotALine)
{
    TestPolyline polyline;
    polyline.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    const std::vector<std::uint8_t> before = filing(polyline);
    EXPECT_EQ(polyline.addFixedLine2(1, 5.0), 0);
    EXPECT_EQ(polyline.addFixedLine2(7, 5.0), 0);
    EXPECT_EQ(filing(polyline), before);

    // A quarter arc from (10, 0) to (20, 10) about (10, 10), counter-clockwise.
    auto* arc = new VdRsPolyEntityCurve;
    arc->setId(2);
    arc->setCurveConstraint(VdRsPolyEntityCurve::kCurveThreePoints);
    arc->setIsClockWise(0);
    VdRsPolyEntityCurve::CurveGeometry g;
    g.start = AcGePoint3d(10, 0, 0);
    g.middle = AcGePoint3d(10 + 10 * std::sqrt(0.5), 10 - 10 * std::sqrt(0.5), 0);
    g.end = AcGePoint3d(20, 10, 0);
    arc->setDefinition(g);
    arc->setActual(g);
    polyline.append(arc);
    ASSERT_EQ(polyline.addFixedLine2(2, 5.0), 1);
    VdRsPolyEntity* line = element(polyline, 3);
    ASSERT_NE(line, nullptr);
    expectPoint(line->startPoint(), AcGePoint3d(20, 10, 0), 1e-9);
    expectPoint(line->endPoint(), AcGePoint3d(20, 15, 0), 1e-9);
    EXPECT_EQ(line->entityBefore(), 2u);
    EXPECT_EQ(arc->entityAfter(), 3u);
}

// A line from (10, 0) touches the circle of radius 5 about the origin at (2.5, +-4.33): of
// the two, the one where the counter-clockwise circle runs the way the line does.
TEST_F(VdDbPolylineTest, FindsTheTangentPointWhereTheCurveRunsLikeTheLine)
{
    TestPolyline polyline;
    polyline.append(circle(AcGePoint3d::kOrigin, 5.0, 1));
    polyline.addFixedLine1(AcGePoint3d(100, 100, 0), AcGePoint3d(110, 100, 0));
    const double h = std::sqrt(25.0 - 2.5 * 2.5);
    AcGePoint3d t;
    ASSERT_EQ(polyline.isOkAddFloatingLine1(1, t, AcGePoint3d(10, 0, 0), 0), 1);
    expectPoint(t, AcGePoint3d(2.5, h, 0), 1e-9);
    ASSERT_EQ(polyline.isOkAddFloatingLine1(1, t, AcGePoint3d(10, 0, 0), 1), 1);
    expectPoint(t, AcGePoint3d(2.5, -h, 0), 1e-9);

    // Inside the circle, on a straight element or on no element: none.
    EXPECT_EQ(polyline.isOkAddFloatingLine1(1, t, AcGePoint3d(1, 0, 0), 1), 0);
    EXPECT_EQ(polyline.isOkAddFloatingLine1(2, t, AcGePoint3d(10, 0, 0), 1), 0);
    EXPECT_EQ(polyline.isOkAddFloatingLine1(5, t, AcGePoint3d(10, 0, 0), 1), 0);

    VdRsPolyEntityCurve* found = nullptr;
    EXPECT_EQ(polyline.getSegmentByCenter(found, AcGePoint3d::kOrigin), 1);
    EXPECT_EQ(found, element(polyline, 1));
    EXPECT_EQ(polyline.getSegmentByCenter(found, AcGePoint3d(1, 0, 0)), 0);
    EXPECT_EQ(found, nullptr);
}

TEST_F(VdDbPolylineTest, SmallHelpersMeasureAnglesAndArcs)
{
    VdDbPolyline polyline;
    EXPECT_NEAR(polyline.angleBetweenVectors(AcGeVector2d(1, 0), AcGeVector2d(0, 1)), kPi / 2.0, kTol);
    EXPECT_NEAR(polyline.angleBetweenVectors(AcGeVector2d(0, 1), AcGeVector2d(1, 0)), 1.5 * kPi, kTol);
    const AcGePoint2d plan = polyline.asPoint2d(AcGePoint3d(1, 2, 3));
    EXPECT_EQ(plan.x, 1.0);
    EXPECT_EQ(plan.y, 2.0);
    const AcDbArc arc(AcGePoint3d(0, 0, 0), 2.0, 0.0, kPi);
    expectPoint(polyline.midPoint(arc), AcGePoint3d(0, 2, 0), 1e-12);
}

// Elements draw in array order: a fixed line its definition in grey (8) and its actual line
// (10); a whole circle one circle (5); a three-point arc its definition (8) and actual arc (5);
// a spline as a drawable of its own.
TEST_F(VdDbPolylineTest, DrawsDefinitionsInGreyAndSolvedGeometryInColour)
{
    TestPolyline polyline;
    polyline.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    polyline.append(circle(AcGePoint3d(50, 0, 0), 5.0, 2));
    auto* arc = new VdRsPolyEntityCurve;
    arc->setId(3);
    arc->setCurveConstraint(VdRsPolyEntityCurve::kCurveThreePoints);
    VdRsPolyEntityCurve::CurveGeometry g;
    g.start = AcGePoint3d(10, 0, 0);
    g.middle = AcGePoint3d(20, 10, 0);
    g.end = AcGePoint3d(30, 0, 0);
    arc->setDefinition(g);
    arc->setActual(g);
    polyline.append(arc);
    const vdhost::GiDisplayList list = drawn(polyline);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kPolyline);
    EXPECT_EQ(list[0].traits.color.colorIndex(), 8);
    EXPECT_EQ(list[1].kind, vdhost::GiPrimitive::kPolyline);
    EXPECT_EQ(list[1].traits.color.colorIndex(), 10);
    EXPECT_EQ(list[2].kind, vdhost::GiPrimitive::kCircle);
    EXPECT_EQ(list[2].traits.color.colorIndex(), 5);
    EXPECT_NEAR(list[2].radius, 5.0, kTol);
    EXPECT_EQ(list[3].kind, vdhost::GiPrimitive::kArc);
    EXPECT_EQ(list[3].traits.color.colorIndex(), 8);
    EXPECT_EQ(list[4].kind, vdhost::GiPrimitive::kArc);
    EXPECT_EQ(list[4].traits.color.colorIndex(), 5);
    EXPECT_NEAR(list[4].radius, 10.0, 1e-9);

    // A cut circle: the whole circle in grey, the kept arc in colour.
    auto* cut = dynamic_cast<VdRsPolyEntityCurve*>(element(polyline, 2));
    VdRsPolyEntityCurve::CurveGeometry kept = cut->actual();
    kept.start = AcGePoint3d(55, 0, 0);
    kept.middle = AcGePoint3d(50, 5, 0);
    kept.end = AcGePoint3d(45, 0, 0);
    cut->setActual(kept);
    cut->setIsModified(1);
    const vdhost::GiDisplayList again = drawn(polyline);
    ASSERT_EQ(again.size(), 6u);
    EXPECT_EQ(again[2].kind, vdhost::GiPrimitive::kCircle);
    EXPECT_EQ(again[2].traits.color.colorIndex(), 8);
    EXPECT_EQ(again[3].kind, vdhost::GiPrimitive::kArc);
    EXPECT_EQ(again[3].traits.color.colorIndex(), 5);

    // The spline is drawn by a host spline in colour 4.
    TestPolyline splined;
    auto* spline = new VdRsPolyEntitySpline;
    spline->setId(1);
    spline->setOrder(4);
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(5, 3, 0));
    points.append(AcGePoint3d(10, 0, 0));
    spline->setPointsOfSpline(points);
    splined.append(spline);
    const vdhost::GiDisplayList curve = drawn(splined);
    ASSERT_FALSE(curve.empty());
    for (const auto& primitive : curve)
    {
        EXPECT_EQ(primitive.nesting, 1);
        EXPECT_EQ(primitive.traits.color.colorIndex(), 4);
    }
}

// A straight element of length 100: the arrow's tip 54.25 from the start, its base 8.5 back,
// 1.2 to each side; a whole circle's arrow straddles the point at angle pi from its start.
TEST_F(VdDbPolylineTest, DirectionArrowsSitJustPastTheMiddle)
{
    TestPolyline polyline;
    switchDirectionOn(polyline);
    EXPECT_EQ(polyline.showDirection(), 1);
    polyline.addFixedLine1(AcGePoint3d(10, 20, 0), AcGePoint3d(70, 100, 0));
    const vdhost::GiDisplayList list = drawn(polyline);
    ASSERT_EQ(list.size(), 5u);
    const AcGeVector3d u(0.6, 0.8, 0);
    const AcGeVector3d n(-0.8, 0.6, 0);
    const AcGePoint3d tip = AcGePoint3d(10, 20, 0) + u * 54.25;
    const AcGePoint3d base = tip - u * 8.5;
    expectPoint(list[2].points[0], base + n * 1.2);
    expectPoint(list[2].points[1], tip);
    expectPoint(list[3].points[0], base - n * 1.2);
    expectPoint(list[3].points[1], tip);
    expectPoint(list[4].points[0], base + n * 1.2);
    expectPoint(list[4].points[1], base - n * 1.2);
    for (size_t i = 2; i < 5; ++i)
        EXPECT_EQ(list[i].traits.color.colorIndex(), 4);

    TestPolyline ring;
    switchDirectionOn(ring);
    VdRsPolyEntityCurve* whole = circle(AcGePoint3d::kOrigin, 10.0, 1);
    ring.append(whole);
    const double length = 2.0 * kPi * 10.0;
    const double delta = 0.0425 * length / 10.0; // as an angle on the circle
    const AcGePoint3d p1(10 * std::cos(kPi + delta), 10 * std::sin(kPi + delta), 0);
    const AcGePoint3d p2(10 * std::cos(kPi - delta), 10 * std::sin(kPi - delta), 0);
    const vdhost::GiDisplayList circleList = drawn(ring);
    ASSERT_EQ(circleList.size(), 4u);
    // Counter-clockwise: the tip is the farther point.
    expectPoint(circleList[1].points[1], p1, 1e-6);
    whole->setIsClockWise(1);
    const vdhost::GiDisplayList clockwise = drawn(ring);
    expectPoint(clockwise[1].points[1], p2, 1e-6);
}

TEST_F(VdDbPolylineTest, ClonesEveryElementIntoRecordsOfItsOwn)
{
    TestPolyline polyline;
    switchDirectionOn(polyline);
    fillEveryKind(polyline);
    polyline.setColorIndex(3);
    std::unique_ptr<VdDbPolyline> copy(VdDbPolyline::cast(polyline.clone()));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->numSegments(), 3);
    for (int id = 1; id <= 3; ++id)
    {
        EXPECT_NE(element(*copy, id), element(polyline, id));
        EXPECT_EQ(element(*copy, id)->ownerDbObject(), copy.get());
    }
    EXPECT_EQ(copy->showDirection(), 1);
    // Same elements, same filing, except the entity's own properties, which are not copied.
    copy->setColorIndex(3);
    EXPECT_EQ(filing(*copy), filing(polyline));
}

TEST_F(VdDbPolylineTest, FilesEveryElementFieldThroughTheDwgFiler)
{
    TestPolyline polyline;
    switchDirectionOn(polyline);
    fillEveryKind(polyline);
    vdhost::DwgMemoryFiler filer;
    fileOut(polyline, filer);
    VdDbPolyline back;
    back.addFixedLine1(AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2)); // replaced by what is read
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    ASSERT_EQ(back.numSegments(), 3);
    EXPECT_EQ(filing(back), filing(polyline));
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(element(back, id)->ownerDbObject(), &back);
    const auto* line = dynamic_cast<VdRsPolyEntityTangent*>(element(back, 1));
    ASSERT_NE(line, nullptr);
    expectPoint(line->definition().junction, AcGePoint3d(4, 5, 6), 0.0);
    EXPECT_EQ(line->isModified(), 1);
    EXPECT_EQ(line->addedToEnd(), 1);
    const auto* curve = dynamic_cast<VdRsPolyEntityCurve*>(element(back, 2));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->actual().arcBulge, 0.25);
    EXPECT_EQ(curve->actual().direction.y, -1.0);
    EXPECT_EQ(curve->isGreatPI(), 1);
    EXPECT_EQ(curve->isClockWise(), 0);
    const auto* spline = dynamic_cast<VdRsPolyEntitySpline*>(element(back, 3));
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->angleAtStart(), 0.3);
    EXPECT_EQ(spline->angleAtEnd(), -0.2);
    EXPECT_EQ(spline->isBlockedStartVecDir(), 1);
    EXPECT_EQ(spline->numPoints(), 3);
}

// What a reader refuses leaves the polyline exactly as it was: a newer version (a proxy),
// an unknown element type, a count or a fit point count beyond the data, a cut stream.
TEST_F(VdDbPolylineTest, RefusedStreamsLeaveThePolylineAsItWas)
{
    TestPolyline source;
    fillEveryKind(source);
    source.setColorIndex(5); // the entity part differs from the target's too
    const std::vector<std::uint8_t> good = filing(source);

    vdhost::DwgMemoryFiler entityPart;
    ASSERT_EQ(static_cast<const AcDbEntity&>(source).AcDbEntity::dwgOutFields(&entityPart), Acad::eOk);
    const size_t headerSize = entityPart.bytes().size();

    auto expectRefused = [&](std::vector<std::uint8_t> bytes, Acad::ErrorStatus expected, const char* what)
    {
        SCOPED_TRACE(what);
        TestPolyline target;
        target.addFixedLine1(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
        const std::vector<std::uint8_t> before = filing(target);
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(std::move(bytes));
        const Acad::ErrorStatus es = target.dwgInFields(&filer);
        if (expected == Acad::eOk)
            EXPECT_NE(es, Acad::eOk);
        else
            EXPECT_EQ(es, expected);
        EXPECT_EQ(filing(target), before);
    };
    // The memory filer tags every item with one byte; a 32-bit integer is the tag and 4 bytes,
    // a point the tag and 24.
    constexpr size_t kInt32Size = 5;
    constexpr size_t kPointSize = 25;
    auto patchInt32 = [](std::vector<std::uint8_t>& bytes, size_t itemAt, std::int32_t value)
    { std::memcpy(bytes.data() + itemAt + 1, &value, sizeof value); };

    for (const std::int32_t version : {2, 0})
    {
        std::vector<std::uint8_t> other = good;
        patchInt32(other, headerSize, version);
        expectRefused(other, Acad::eMakeMeProxy, "version");
    }
    // The first element's type code follows the version, the count and the Boolean.
    vdhost::DwgMemoryFiler probe;
    probe.writeBoolean(true);
    const size_t countAt = headerSize + kInt32Size;
    const size_t typeAt = countAt + kInt32Size + probe.bytes().size();
    std::vector<std::uint8_t> unknown = good;
    patchInt32(unknown, typeAt, 3);
    expectRefused(unknown, Acad::eFilerError, "type code");

    std::vector<std::uint8_t> huge = good;
    patchInt32(huge, countAt, 0x7fffffff);
    expectRefused(huge, Acad::eOk, "element count");
    std::vector<std::uint8_t> negative = good;
    patchInt32(negative, countAt, -1);
    expectRefused(negative, Acad::eOk, "negative count");

    // The fit point count stands just before the spline's three points, at the end.
    std::vector<std::uint8_t> points = good;
    patchInt32(points, good.size() - 3 * kPointSize - kInt32Size, 0x7fffffff);
    expectRefused(points, Acad::eOk, "fit point count");

    std::vector<std::uint8_t> cut = good;
    cut.resize(cut.size() - 10);
    expectRefused(cut, Acad::eOk, "cut");
}

TEST_F(VdDbPolylineTest, SavesIntoTheDrawingFileAndReadsBack)
{
    TempFolder folder("vd-polyline");
    const std::filesystem::path file = folder / "polylines.vdw";
    std::vector<std::uint8_t> expected;
    {
        AcDbDatabase db;
        auto* polyline = new TestPolyline;
        fillEveryKind(*polyline);
        ASSERT_FALSE(appendToModelSpace(db, polyline).isNull());
        AcDbObjectPointer<VdDbPolyline> open(modelSpaceIds(db)[0], AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        expected = ownFiling(*open);
        open.close();
        ASSERT_EQ(db.saveAs(widePath(file).c_str()), Acad::eOk);
    }
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(widePath(file).c_str()), Acad::eOk);
    const std::vector<AcDbObjectId> ids = modelSpaceIds(read);
    ASSERT_EQ(ids.size(), 1u);
    AcDbObjectPointer<VdDbPolyline> polyline(ids[0], AcDb::kForRead);
    ASSERT_EQ(polyline.openStatus(), Acad::eOk);
    EXPECT_EQ(polyline->numSegments(), 3);
    EXPECT_EQ(ownFiling(*polyline), expected);
}

TEST_F(VdDbPolylineTest, HostProgramExportsAnAuditCleanDxf)
{
    TempFolder folder("vd-polyline-dxf");
    const std::filesystem::path file = folder / "polylines.vdw";
    {
        AcDbDatabase db;
        auto* polyline = new TestPolyline;
        fillEveryKind(*polyline);
        ASSERT_FALSE(appendToModelSpace(db, polyline).isNull());
        ASSERT_EQ(db.saveAs(widePath(file).c_str()), Acad::eOk);
    }
    const std::filesystem::path dxf = folder / "polylines.dxf";
    std::string output;
    ASSERT_EQ(vdElementTest::exportDxfWithHost(file, dxf, folder, output), 0) << output;
    expectAuditClean(dxf, folder);
    EXPECT_NE(readFileBytes(dxf).find("VDDBPOLYLINE"), std::string::npos);
}
} // namespace
} // namespace vdDbPolylineTest
