// The constrained polyline's curve protocol: parameters, distances, points and derivatives of
// the chain against hand values, rings, closest points and snaps element by element, and
// transforms that keep every element's geometry (scale, mirror, rotation, refused shears).

#include "ElementTestSupport.h"

#include "VdDbPolyline.h"
#include "VdRsPolyEntityCurve.h"
#include "VdRsPolyEntitySpline.h"
#include "VdRsPolyEntityTangent.h"

#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbExtents.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "rx/AcRxDynamicLinker.h"

#include "../host/db/WorkingDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace vdDbPolylineCurveTest
{
namespace
{
constexpr double kTol = 1e-9;
constexpr double kPi = std::numbers::pi;

// Each coordinate is compared by itself, so the tolerance is per axis and not a distance. A
// tolerance of 0.0 demands exact equality, which the tests use to show that a refused call left
// its output argument alone.
void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Files the polyline into memory so that two states can be compared byte for byte. A failed write
// is reported without ending the test, because a fatal assertion cannot be used in a function that
// returns a value.
std::vector<std::uint8_t> filing(const VdDbPolyline& polyline)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(polyline.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// Returns the polyline's own record and not a copy: changes made through the pointer reach the
// chain, and records read through it show later transforms. It stays null if the lookup sets
// nothing, and callers that dereference it directly rely on the id being present.
VdRsPolyEntity* element(const VdDbPolyline& polyline, int id)
{
    VdRsPolyEntity* found = nullptr;
    polyline.getSegmentById(found, id);
    return found;
}

// Opens appendElement to the tests so that hand-built records can join the chain. The polyline
// keeps the very record it is given, so a test may go on reading its own pointer after the call
// and must not delete it.
class TestPolyline : public VdDbPolyline
{
public:
    void append(VdRsPolyEntity* record) { appendElement(record); }
};

// Builds an arc held by three points, where the middle one decides which way round the arc runs
// between its ends. Definition and actual geometry start out equal. The sense of turning and the
// links to neighbours are left for the caller to set.
VdRsPolyEntityCurve* arcRecord(int id, const AcGePoint3d& s, const AcGePoint3d& m, const AcGePoint3d& e)
{
    auto* arc = new VdRsPolyEntityCurve;
    arc->setId(static_cast<Adesk::UInt32>(id));
    arc->setCurveConstraint(VdRsPolyEntityCurve::kCurveThreePoints);
    VdRsPolyEntityCurve::CurveGeometry g;
    g.start = s;
    g.middle = m;
    g.end = e;
    arc->setDefinition(g);
    arc->setActual(g);
    return arc;
}

// Builds a full circle from centre and radius alone; start, middle and end are not filled in.
// Definition and actual geometry start out equal, so a test can later trim the actual one and
// leave the definition whole.
VdRsPolyEntityCurve* circleRecord(int id, const AcGePoint3d& centre, double radius)
{
    auto* curve = new VdRsPolyEntityCurve;
    curve->setId(static_cast<Adesk::UInt32>(id));
    curve->setCurveConstraint(VdRsPolyEntityCurve::kCurveCentreRadius);
    VdRsPolyEntityCurve::CurveGeometry g;
    g.centre = centre;
    g.radius = radius;
    curve->setDefinition(g);
    curve->setActual(g);
    return curve;
}

// Tangent (0,0)-(10,0), quarter arc about (10,10) to (20,10), tangent up to (20,30); the
// array holds them as the second tangent (id 1), the arc (id 2), the first tangent (id 3).
void fillRoute(TestPolyline& polyline)
{
    polyline.addFixedLine1(AcGePoint3d(20, 10, 0), AcGePoint3d(20, 30, 0));
    // The cosine of 45 degrees. It puts the middle point at about (17.07, 2.93), which is 10 from
    // the centre (10, 10) and halfway round the quarter arc.
    const double s = std::sqrt(0.5);
    auto* arc =
        arcRecord(2, AcGePoint3d(10, 0, 0), AcGePoint3d(10 + 10 * s, 10 - 10 * s, 0), AcGePoint3d(20, 10, 0));
    // Zero means counter-clockwise: about (10, 10) the arc runs from the lowest point of its
    // circle to the rightmost one.
    arc->setIsClockWise(0);
    // The link between the arc and the tangent after it is written by hand on both records, and
    // both sides must agree.
    arc->setEntityAfter(1);
    element(polyline, 1)->setEntityBefore(2);
    polyline.append(arc);
    // This line goes in last because its end (10, 0) meets the start of the arc already in the
    // array; addFixedLine1 makes that link itself.
    polyline.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
}

// The module is loaded once for the whole suite and unloaded after its last test, while the
// working database is built anew for each test, since the framework creates a fresh fixture object
// every time.
class VdDbPolylineCurveTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }

    WorkingDatabase m_working;
};

// Each element takes up one unit of parameter in link order: 0 to 1 is the first tangent, 1 to 2
// the arc and 2 to 3 the second tangent. Were the array order used, the chain would begin at (20,
// 10).
TEST_F(VdDbPolylineCurveTest, MeasuresTheChainInLinkOrderWhateverTheArrayOrder)
{
    TestPolyline route;
    fillRoute(route);
    ASSERT_EQ(element(route, 3)->entityAfter(), 2u);
    // A quarter of a circle of radius 10 is 5 pi long, so the whole chain measures about 45.708.
    const double total = 10.0 + 5.0 * kPi + 20.0;

    AcGePoint3d point;
    ASSERT_EQ(route.getStartPoint(point), Acad::eOk);
    expectPoint(point, AcGePoint3d(0, 0, 0));
    ASSERT_EQ(route.getEndPoint(point), Acad::eOk);
    expectPoint(point, AcGePoint3d(20, 30, 0));
    // Starts at a value that is not the answer, so the check for 0 shows that the call really
    // wrote it.
    double param = -1.0;
    ASSERT_EQ(route.getStartParam(param), Acad::eOk);
    EXPECT_EQ(param, 0.0);
    ASSERT_EQ(route.getEndParam(param), Acad::eOk);
    EXPECT_NEAR(param, 3.0, kTol);
    double dist = 0.0;
    ASSERT_EQ(route.getDistAtParam(3.0, dist), Acad::eOk);
    EXPECT_NEAR(dist, total, 1e-9);
    // Halfway round the arc: 45 degrees from (10, 0) about (10, 10).
    ASSERT_EQ(route.getPointAtDist(10.0 + 2.5 * kPi, point), Acad::eOk);
    expectPoint(point, AcGePoint3d(10 + 10 * std::sqrt(0.5), 10 - 10 * std::sqrt(0.5), 0), 1e-9);
    // (20, 20) lies halfway up the last tangent, which runs from y 10 to y 30: parameter 2 + 0.5,
    // and distance 10 + 5 pi + 10.
    ASSERT_EQ(route.getParamAtPoint(AcGePoint3d(20, 20, 0), param), Acad::eOk);
    EXPECT_NEAR(param, 2.5, kTol);
    ASSERT_EQ(route.getDistAtPoint(AcGePoint3d(20, 20, 0), dist), Acad::eOk);
    EXPECT_NEAR(dist, 20.0 + 5.0 * kPi, 1e-9);
    ASSERT_EQ(route.getPointAtParam(0.5, point), Acad::eOk);
    expectPoint(point, AcGePoint3d(5, 0, 0));
    AcGeVector3d d;
    // For the derivatives the direction alone is checked, not the magnitude, once by parameter and
    // once by a point on the chain.
    ASSERT_EQ(route.getFirstDeriv(0.5, d), Acad::eOk);
    EXPECT_GT(d.x, 0.0);
    EXPECT_NEAR(d.y, 0.0, kTol);
    ASSERT_EQ(route.getFirstDeriv(AcGePoint3d(20, 20, 0), d), Acad::eOk);
    EXPECT_NEAR(d.x, 0.0, kTol);
    EXPECT_GT(d.y, 0.0);
    EXPECT_TRUE(route.isPlanar());
    EXPECT_FALSE(route.isClosed());

    // Splitting and extending do nothing, and say so.
    AcDbVoidPtrArray pieces;
    AcGeDoubleArray params;
    params.append(1.5);
    EXPECT_EQ(route.getSplitCurves(params, pieces), Acad::eNotApplicable);
    AcGePoint3dArray at;
    at.append(AcGePoint3d(5, 0, 0));
    EXPECT_EQ(route.getSplitCurves(at, pieces), Acad::eNotApplicable);
    EXPECT_TRUE(pieces.isEmpty());
    // The filing is taken first so that the refused extensions are also shown to leave no trace in
    // the stored data.
    const std::vector<std::uint8_t> before = filing(route);
    EXPECT_EQ(route.extend(4.0), Acad::eNotApplicable);
    EXPECT_EQ(route.extend(Adesk::kTrue, AcGePoint3d(-5, 0, 0)), Acad::eNotApplicable);
    EXPECT_EQ(filing(route), before);
    AcDbSpline* spline = nullptr;
    EXPECT_EQ(route.getSpline(spline), Acad::eNotApplicable);
    EXPECT_EQ(spline, nullptr);

    // Offsets come from the plain polyline: 1 to the left shortens the tangent before the
    // left-turning arc.
    AcDbVoidPtrArray offsets;
    ASSERT_EQ(route.getOffsetCurves(1.0, offsets), Acad::eOk);
    ASSERT_FALSE(offsets.isEmpty());
    // The caller owns the offset curves. They come as void pointers and must be cast back to
    // entities, or their destructors would not run.
    for (void* curve : offsets)
        delete static_cast<AcDbEntity*>(curve);
}

// Extending a chain records no undo: the polyline opened for read answers without trying to
// write.
TEST_F(VdDbPolylineCurveTest, ExtendAsksNoWriteAccess)
{
    // Declared before the object pointer below, so that the polyline is closed before its database
    // is destroyed.
    AcDbDatabase db;
    auto* polyline = new TestPolyline;
    fillRoute(*polyline);
    const AcDbObjectId id = vdElementTest::appendToModelSpace(db, polyline);
    AcDbObjectPointer<VdDbPolyline> open(id, AcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Acad::eOk);
    EXPECT_EQ(open->extend(5.0), Acad::eNotApplicable);
    EXPECT_FALSE(open->isModified());
}

// Four lines that link into a ring: a closed plain polyline of length 40; the chain still
// has no start point of its own.
TEST_F(VdDbPolylineCurveTest, ARingMeasuresAsAClosedPolyline)
{
    VdDbPolyline ring;
    ring.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    ring.addFixedLine1(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0));
    ring.addFixedLine1(AcGePoint3d(10, 10, 0), AcGePoint3d(0, 10, 0));
    ring.addFixedLine1(AcGePoint3d(0, 10, 0), AcGePoint3d(0, 0, 0));
    // The fourth line ends where the first one starts, and adding it also links the first line
    // back to it, which closes the ring.
    ASSERT_EQ(element(ring, 1)->entityBefore(), 4u);
    EXPECT_TRUE(ring.isClosed());
    double param = 0.0, dist = 0.0;
    ASSERT_EQ(ring.getEndParam(param), Acad::eOk);
    ASSERT_EQ(ring.getDistAtParam(param, dist), Acad::eOk);
    EXPECT_NEAR(dist, 40.0, kTol);
    double area = 0.0;
    ASSERT_EQ(ring.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 100.0, kTol);
    // An unlikely point serves as a marker: both refused calls must leave it exactly as it is.
    AcGePoint3d start(7, 7, 7);
    EXPECT_EQ(ring.getStartPoint(start), Acad::eNotApplicable);
    EXPECT_EQ(ring.getEndPoint(start), Acad::eNotApplicable);
    expectPoint(start, AcGePoint3d(7, 7, 7), 0.0);
}

// The status differs by question: with no element to measure, the closest point is invalid input,
// start and end points are not applicable, and a snap search succeeds with an empty result.
// Transforming succeeds too, and the filing stays the same.
TEST_F(VdDbPolylineCurveTest, AnEmptyChainHasNoPointsAndTransformsToItself)
{
    VdDbPolyline empty;
    AcGePoint3d point(1, 2, 3);
    EXPECT_EQ(empty.getClosestPointTo(AcGePoint3d(5, 5, 0), point), Acad::eInvalidInput);
    EXPECT_EQ(empty.getStartPoint(point), Acad::eNotApplicable);
    EXPECT_EQ(empty.getEndPoint(point), Acad::eNotApplicable);
    expectPoint(point, AcGePoint3d(1, 2, 3), 0.0);
    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    EXPECT_EQ(empty.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                                   AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    EXPECT_TRUE(snaps.isEmpty());
    const std::vector<std::uint8_t> before = filing(empty);
    EXPECT_EQ(empty.transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
    EXPECT_EQ(filing(empty), before);
}

// Closest points: plan distance decides, the earlier element wins a tie, circle kinds answer
// on their whole circle, and the answer lies at z 0.
TEST_F(VdDbPolylineCurveTest, ClosestPointsComeElementByElementInPlan)
{
    TestPolyline polyline;
    polyline.addFixedLine1(AcGePoint3d(0, 0, 5), AcGePoint3d(10, 0, 5));
    polyline.addFixedLine1(AcGePoint3d(0, 10, 5), AcGePoint3d(10, 10, 5));
    AcGePoint3d point;
    // In plan the point is 3 from the first line and 7 from the second. Both lines lie at z 5, yet
    // the expected answer has z 0.
    ASSERT_EQ(polyline.getClosestPointTo(AcGePoint3d(4, 3, 0), point), Acad::eOk);
    expectPoint(point, AcGePoint3d(4, 0, 0));
    // Halfway between: the first in the array.
    ASSERT_EQ(polyline.getClosestPointTo(AcGePoint3d(6, 5, 0), point), Acad::eOk);
    expectPoint(point, AcGePoint3d(6, 0, 0));
    ASSERT_EQ(polyline.getClosestPointTo(AcGePoint3d(6, 5, 0), AcGeVector3d(0, 0, 1), point), Acad::eOk);
    expectPoint(point, AcGePoint3d(6, 0, 0));

    // A circle cut to its upper half still answers below.
    auto* circle = circleRecord(3, AcGePoint3d(50, 0, 0), 5.0);
    // Copying the actual geometry keeps its centre and radius. The trim then goes into the actual
    // geometry alone, and the definition still describes the full circle.
    VdRsPolyEntityCurve::CurveGeometry kept = circle->actual();
    kept.start = AcGePoint3d(55, 0, 0);
    kept.middle = AcGePoint3d(50, 5, 0);
    kept.end = AcGePoint3d(45, 0, 0);
    circle->setActual(kept);
    circle->setIsModified(1);
    polyline.append(circle);
    // The lowest point of the circle is 15 away and lies on the half cut off. On the kept half the
    // nearest points would be its ends, about 20.6 away.
    ASSERT_EQ(polyline.getClosestPointTo(AcGePoint3d(50, -20, 0), point), Acad::eOk);
    expectPoint(point, AcGePoint3d(50, -5, 0));

    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    ASSERT_EQ(polyline.getOsnapPoints(AcDb::kOsModeQuad, 0, AcGePoint3d(50, -5, 0), AcGePoint3d::kOrigin,
                                      AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    // All four quadrants are expected, the one on the removed half included. Their order is left
    // open, so the lowest one is searched for.
    ASSERT_EQ(snaps.length(), 4);
    bool below = false;
    for (const AcGePoint3d& snap : snaps)
        below = below || snap.isEqualTo(AcGePoint3d(50, -5, 0));
    EXPECT_TRUE(below);
    // Emptied so that the next count covers the end snaps alone.
    snaps.removeAll();
    ASSERT_EQ(polyline.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                                      AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    EXPECT_GE(snaps.length(), 4); // both ends of both lines at least
}

// SCALE 2 about (10, 0): points double their distance from the base, radii and the arc length
// of a radius-length arc double; the sense of the arcs stays.
TEST_F(VdDbPolylineCurveTest, ScalingDoublesPointsRadiiAndArcLengths)
{
    TestPolyline polyline;
    fillRoute(polyline);
    polyline.append(circleRecord(4, AcGePoint3d(40, 0, 0), 5.0));
    // An arc given by radius and length: 5 along a radius of 10 turns 0.5 radians. After scaling
    // it is 10 along a radius of 20, the same angle, so both values must grow together.
    auto* continuation = new VdRsPolyEntityCurve;
    continuation->setId(5);
    continuation->setCurveConstraint(VdRsPolyEntityCurve::kCurveRadiusLength);
    VdRsPolyEntityCurve::CurveGeometry g;
    g.radius = 10.0;
    g.arcParameter = 5.0;
    g.start = AcGePoint3d(60, 0, 0);
    continuation->setDefinition(g);
    continuation->setActual(g);
    polyline.append(continuation);
    double length = 0.0;
    polyline.getDistAtParam(3.0, length);

    // With the base at x 10, x becomes 10 + 2 (x - 10): 0 goes to -10, 20 to 30 and the circle's
    // centre from 40 to 70, while y simply doubles.
    AcGeMatrix3d scale = AcGeMatrix3d::scaling(2.0, AcGePoint3d(10, 0, 0));
    ASSERT_EQ(polyline.transformBy(scale), Acad::eOk);
    expectPoint(element(polyline, 3)->startPoint(), AcGePoint3d(-10, 0, 0));
    expectPoint(element(polyline, 1)->endPoint(), AcGePoint3d(30, 60, 0));
    auto* arc = dynamic_cast<VdRsPolyEntityCurve*>(element(polyline, 2));
    EXPECT_NEAR(arc->radius(), 20.0, 1e-9);
    EXPECT_EQ(arc->isClockWise(), 0);
    auto* circle = dynamic_cast<VdRsPolyEntityCurve*>(element(polyline, 4));
    EXPECT_NEAR(circle->radius(), 10.0, kTol);
    EXPECT_NEAR(circle->actual().radius, 10.0, kTol);
    expectPoint(circle->center(), AcGePoint3d(70, 0, 0));
    // Definition and actual geometry are separate copies, so a transform has to scale both.
    EXPECT_NEAR(continuation->definition().radius, 20.0, kTol);
    EXPECT_NEAR(continuation->actual().arcParameter, 10.0, kTol);
    EXPECT_NEAR(continuation->length(), 10.0, kTol);
    double scaled = 0.0;
    polyline.getDistAtParam(3.0, scaled);
    EXPECT_NEAR(scaled, 2.0 * length, 1e-9);
}

// MIRROR about the Y axis (in the vertical plane through it, or as a half-turn about it):
// every arc turns the other way, its stored bulge changes sign, and the chain keeps its length.
TEST_F(VdDbPolylineCurveTest, MirroringTurnsTheSenseOfEveryArc)
{
    // The two matrices have the same effect in plan, x to -x, but differ in space: the first is a
    // reflection with determinant -1, the second a half-turn with determinant +1 that also flips
    // z. The sign of the determinant alone would therefore miss the second case.
    for (const AcGeMatrix3d& mirror :
         {AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis)),
          AcGeMatrix3d::mirroring(AcGeLine3d(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis))})
    {
        TestPolyline polyline;
        fillRoute(polyline);
        auto* arc = dynamic_cast<VdRsPolyEntityCurve*>(element(polyline, 2));
        VdRsPolyEntityCurve::CurveGeometry g = arc->definition();
        // The hand-built record has no stored bulge, so one is set here; otherwise its change of
        // sign could not be seen.
        g.arcBulge = 0.4;
        arc->setDefinition(g);
        // Read before the transform, because arc points to the live record that the transform
        // changes.
        const double bulge = arc->bulge();
        double length = 0.0;
        polyline.getDistAtParam(3.0, length);

        ASSERT_EQ(polyline.transformBy(mirror), Acad::eOk);
        EXPECT_EQ(arc->isClockWise(), 1);
        EXPECT_NEAR(arc->definition().arcBulge, -0.4, kTol);
        EXPECT_NEAR(arc->bulge(), -bulge, 1e-9);
        // The end (20, 10) lands at (-20, 10) and is still the end: the direction of travel is
        // kept, which is why the sense of turning has to flip.
        expectPoint(arc->endPoint(), AcGePoint3d(-20, 10, 0));
        double mirrored = 0.0;
        polyline.getDistAtParam(3.0, mirrored);
        EXPECT_NEAR(mirrored, length, 1e-9);
    }
}

// Rotating a spline element turns its fit points and its end directions.
TEST_F(VdDbPolylineCurveTest, RotatingTurnsSplineFitPointsAndEndDirections)
{
    TestPolyline polyline;
    auto* spline = new VdRsPolyEntitySpline;
    spline->setId(1);
    spline->setOrder(4);
    AcGePoint3dArray points;
    points.append(AcGePoint3d(10, 0, 0));
    points.append(AcGePoint3d(20, 5, 0));
    points.append(AcGePoint3d(30, 0, 0));
    spline->setPointsOfSpline(points);
    spline->setVecDirAtStart(AcGeVector3d(1, 0, 0));
    spline->setVecDirAtEnd(AcGeVector3d(1, -1, 0));
    polyline.append(spline);
    // A quarter turn counter-clockwise takes (x, y) to (-y, x), so (20, 5) becomes (-5, 20) and
    // the end direction (1, -1) becomes (1, 1), its length unchanged.
    ASSERT_EQ(
        polyline.transformBy(AcGeMatrix3d::rotation(kPi / 2.0, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin)),
        Acad::eOk);
    expectPoint(spline->getPointAt(0), AcGePoint3d(0, 10, 0), 1e-9);
    expectPoint(spline->getPointAt(1), AcGePoint3d(-5, 20, 0), 1e-9);
    EXPECT_TRUE(spline->vecDirAtStart().isEqualTo(AcGeVector3d(0, 1, 0)));
    EXPECT_TRUE(spline->vecDirAtEnd().isEqualTo(AcGeVector3d(1, 1, 0)));
}

// A non-uniform scaling cannot keep arcs circular: refused, the filing byte-identical; the
// transformed copy of the same is refused too and of a rotation is a new polyline.
TEST_F(VdDbPolylineCurveTest, NonUniformScalingIsRefusedAndChangesNothing)
{
    TestPolyline polyline;
    fillRoute(polyline);
    const std::vector<std::uint8_t> before = filing(polyline);
    // A new matrix is the identity, so raising this one entry stretches x by 2 and leaves y and z
    // alone.
    AcGeMatrix3d stretch;
    stretch.entry[0][0] = 2.0;
    EXPECT_EQ(polyline.transformBy(stretch), Acad::eNotApplicable);
    EXPECT_EQ(filing(polyline), before);
    AcDbEntity* copy = nullptr;
    EXPECT_EQ(polyline.getTransformedCopy(stretch, copy), Acad::eNotApplicable);
    EXPECT_EQ(copy, nullptr);

    // Moving by nothing still yields a separate polyline, but one whose filing can be compared
    // byte for byte with the source.
    ASSERT_EQ(polyline.getTransformedCopy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 0)), copy), Acad::eOk);
    // The copy belongs to the caller. It is taken into ownership before the next fatal check,
    // which could otherwise leave the test early and leak it.
    std::unique_ptr<AcDbEntity> owned(copy);
    ASSERT_NE(VdDbPolyline::cast(copy), nullptr);
    EXPECT_EQ(filing(*VdDbPolyline::cast(copy)), before);
    EXPECT_EQ(filing(polyline), before);
}

// Intersections and extents are those of the plain polyline.
TEST_F(VdDbPolylineCurveTest, IntersectsAndBoundsLikeItsPlainPolyline)
{
    TestPolyline route;
    fillRoute(route);
    // Crosses the first tangent at x 5, well inside both curves, so neither has to be extended to
    // meet the other.
    AcDbLine across(AcGePoint3d(5, -5, 0), AcGePoint3d(5, 5, 0));
    AcGePoint3dArray points;
    ASSERT_EQ(route.intersectWith(&across, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], AcGePoint3d(5, 0, 0));
    // The arc does not widen the box: its lowest point (10, 0) and its rightmost point (20, 10)
    // are the ends it shares with the tangents.
    AcDbExtents extents;
    ASSERT_EQ(route.getGeomExtents(extents), Acad::eOk);
    expectPoint(extents.minPoint(), AcGePoint3d(0, 0, 0), 1e-9);
    expectPoint(extents.maxPoint(), AcGePoint3d(20, 30, 0), 1e-9);
}
} // namespace
} // namespace vdDbPolylineCurveTest
