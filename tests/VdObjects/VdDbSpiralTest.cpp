// The spiral element: its points against the clothoid geometry and the clothoid's series,
// drawing with the approximation polyline and arrow, snaps, grips, intersections, splits,
// offsets, reversal and transforms, listing, and filing through DWG, the drawing file and DXF.

#include "ElementTestSupport.h"

#include "VdDbLine.h"
#include "VdDbSpiral.h"
#include "VdGeSpiral.h"

#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "ed/acedOutput.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"

#include "../host/db/WorkingDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace vdDbSpiralTest
{
namespace
{
using vdElementTest::appendToModelSpace;
using vdElementTest::drawn;
using vdElementTest::fileOut;
using vdElementTest::modelSpaceIds;
using vdElementTest::widePath;

// Default tolerance for values that come straight out of a formula. The tests pass a looser one,
// mostly 1e-6, where a point has been mapped back to the curve or has gone through a split, a
// reversal or a transform, and 0.0 where two results must agree exactly.
constexpr double kTol = 1e-9;
constexpr double kPi = std::numbers::pi;

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Lifts a plan point into space at z = 0, so that the geometry's 2d answers can be compared with
// the element's 3d ones.
AcGePoint3d spatial(const AcGePoint2d& point)
{
    return AcGePoint3d(point.x, point.y, 0.0);
}

// Every field a file keeps, exactly.
void expectSameSpiral(const VdDbSpiral& actual, const VdDbSpiral& expected)
{
    // EXPECT_EQ on doubles is deliberate: a value that went through a clone or a file must come
    // back unchanged, not merely close. Colour, layer and the approximation polyline are not
    // compared here, so a test that cares about them has to check them separately.
    EXPECT_EQ(actual.basePoint().x, expected.basePoint().x);
    EXPECT_EQ(actual.basePoint().y, expected.basePoint().y);
    EXPECT_EQ(actual.startDirection().x, expected.startDirection().x);
    EXPECT_EQ(actual.startDirection().y, expected.startDirection().y);
    EXPECT_EQ(actual.startRadius(), expected.startRadius());
    EXPECT_EQ(actual.endRadius(), expected.endRadius());
    EXPECT_EQ(actual.baseLength(), expected.baseLength());
    EXPECT_EQ(actual.offset(), expected.offset());
    EXPECT_EQ(actual.segmentCount(), expected.segmentCount());
    EXPECT_EQ(actual.arrowVisibility(), expected.arrowVisibility());
}

// From the origin along +X out of a straight, turning clockwise to radius 100 after 50:
// A^2 = R L = 5000.
VdDbSpiral* newRoadSpiral(double offset = 0.0, int segments = 10)
{
    // The caller owns the raw pointer and puts it in a unique_ptr or appends it to a database.
    // With length 50 and end radius 100 the tangent turns by L / (2 R) = 50 / 200 = 0.25 rad, a
    // figure that several expectations below rely on. The segment count goes to the constructor as
    // given, which is how the tests get a spiral with a count of 0 or -4.
    return new VdDbSpiral(AcGePoint2d(0, 0), AcGeVector2d(1, 0), 1e20, 100.0, 50.0, offset, segments);
}

// The module is loaded once for the suite, because the class descriptor and its registration exist
// only while it is loaded. GoogleTest builds a new fixture object for each test, so m_working is
// constructed and destroyed around every single one.
class VdDbSpiralTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }

    WorkingDatabase m_working;
};

TEST_F(VdDbSpiralTest, IsRegisteredAsACurveElementAndCreatedWithItsDefaults)
{
    AcRxClass* cls = VdDbSpiral::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), VdDbCurve::desc());
    EXPECT_STREQ(cls->dxfName(), L"VDDBSPIRAL");
    EXPECT_STREQ(cls->appName(), L"VdObjects|Базовый примитив - Спираль");
    // create() hands over a new object, which made owns; spiral is only a cast view of it and must
    // not be deleted. The values that follow are therefore those of the default constructor, and
    // other tests lean on them when they start from a plain VdDbSpiral.
    std::unique_ptr<AcRxObject> made(cls->create());
    const VdDbSpiral* spiral = VdDbSpiral::cast(made.get());
    ASSERT_NE(spiral, nullptr);
    expectPoint(spatial(spiral->basePoint()), AcGePoint3d::kOrigin, 0.0);
    EXPECT_EQ(spiral->startDirection().x, 1.0);
    EXPECT_EQ(spiral->startRadius(), 1e20);
    EXPECT_EQ(spiral->endRadius(), 1.0);
    EXPECT_EQ(spiral->baseLength(), 1.0);
    EXPECT_EQ(spiral->offset(), 0.0);
    EXPECT_EQ(spiral->segmentCount(), 10);
    EXPECT_EQ(spiral->arrowVisibility(), 1);

    CLSID id{};
    ASSERT_EQ(spiral->getClassID(&id), Acad::eOk);
    EXPECT_EQ(id.Data1, 0x08CA5165u);
    EXPECT_EQ(id.Data4[7], 0xC9);
}

// The points, tangents and lengths are those of the clothoid geometry, and agree with the
// clothoid's series x = s - s^5 / (40 A^4) + s^9 / (3456 A^8), y = -(s^3 / (6 A^2) - s^7 /
// (336 A^6)) (clockwise), and with the tangent's turn s^2 / (2 A^2).
TEST_F(VdDbSpiralTest, AnswersTheCurveProtocolAlongTheClothoid)
{
    // The element is held against two independent references: the geometry class built from the
    // same numbers, which must agree to 1e-9, and the power series, which would also catch an
    // error that the element and the geometry share.
    std::unique_ptr<VdDbSpiral> spiral(newRoadSpiral());
    const VdGeSpiral geometry(AcGePoint2d(0, 0), AcGeVector2d(1, 0), 1e20, 100.0, 50.0, 0.0);
    const double a2 = 5000.0;
    EXPECT_EQ(spiral->length(), 50.0);
    double param = -1.0;
    ASSERT_EQ(spiral->getStartParam(param), Acad::eOk);
    EXPECT_EQ(param, 0.0);
    ASSERT_EQ(spiral->getEndParam(param), Acad::eOk);
    EXPECT_EQ(param, 1.0);
    // The parameter runs from 0 to 1 in proportion to the length along the curve, so the full
    // length of 50 must map to exactly 1.0. The loop below uses the same proportion, s = 50 t.
    ASSERT_EQ(spiral->getParamAtDist(spiral->length(), param), Acad::eOk);
    EXPECT_EQ(param, 1.0);
    EXPECT_TRUE(spiral->isPlanar());
    EXPECT_FALSE(spiral->isClosed());
    EXPECT_FALSE(spiral->isPeriodic());

    for (const double t : {0.0, 0.2, 0.5, 0.9, 1.0})
    {
        SCOPED_TRACE(t);
        const double s = 50.0 * t;
        AcGePoint3d point;
        ASSERT_EQ(spiral->getPointAtParam(t, point), Acad::eOk);
        expectPoint(point, spatial(geometry.evalPoint(t)), 1e-9);
        // At t = 1, s = 50 and the terms give x = 50 - 0.3125 + 0.0009 = 49.6884 and y = -(4.1667
        // - 0.0186) = -4.1481. The first term left out of y is about 4e-5 there, which is why the
        // comparison allows 1e-4 and not kTol.
        const double x = s - std::pow(s, 5) / (40 * a2 * a2) + std::pow(s, 9) / (3456 * std::pow(a2, 4));
        const double y = -(std::pow(s, 3) / (6 * a2) - std::pow(s, 7) / (336 * std::pow(a2, 3)));
        expectPoint(point, AcGePoint3d(x, y, 0), 1e-4);

        double dist = -1.0;
        ASSERT_EQ(spiral->getDistAtParam(t, dist), Acad::eOk);
        EXPECT_NEAR(dist, s, kTol);
        // Going from a point back to a distance or a parameter is given more room than the direct
        // way. An error of 1e-7 in the parameter is 5e-6 along a curve of length 50.
        ASSERT_EQ(spiral->getDistAtPoint(point, dist), Acad::eOk);
        EXPECT_NEAR(dist, s, 1e-6);
        ASSERT_EQ(spiral->getParamAtPoint(point, param), Acad::eOk);
        EXPECT_NEAR(param, t, 1e-7);

        // The first derivative is expected as a unit tangent, (cos, -sin) of the turn, with the
        // minus sign for the clockwise bend. It is not scaled by the length: a derivative by the 0
        // to 1 parameter would be 50 long here. Code that uses it gets a direction only.
        const double turn = s * s / (2 * a2);
        AcGeVector3d deriv;
        ASSERT_EQ(spiral->getFirstDeriv(t, deriv), Acad::eOk);
        expectPoint(AcGePoint3d::kOrigin + deriv, AcGePoint3d(std::cos(turn), -std::sin(turn), 0), 1e-9);
        ASSERT_EQ(spiral->getFirstDeriv(point, deriv), Acad::eOk);
        expectPoint(AcGePoint3d::kOrigin + deriv, AcGePoint3d(std::cos(turn), -std::sin(turn), 0), 1e-6);

        // A point 3 to the left of the curve comes back to it.
        const AcGePoint3d beside = point + AcGeVector3d(std::sin(turn), std::cos(turn), 0) * 3.0;
        // The vector (sin, cos) of the turn is the left normal of the tangent (cos, -sin). The
        // curve bends to the right, so the point lies on the outer side, away from the centre of
        // curvature, and its nearest curve point is the one it was built from, even at the two
        // ends.
        AcGePoint3d closest;
        ASSERT_EQ(spiral->getClosestPointTo(beside, closest), Acad::eOk);
        expectPoint(closest, point, 1e-6);
    }
    AcGePoint3d end;
    ASSERT_EQ(spiral->getEndPoint(end), Acad::eOk);
    expectPoint(end, spatial(geometry.endPoint()));
    expectPoint(spatial(spiral->endPoint()), end, 0.0);
    // Start heading east, end turned 0.25 rad clockwise from it.
    EXPECT_NEAR(spiral->startAzimuth(), kPi / 2.0, kTol);
    // Azimuths are measured from +Y clockwise: east is a quarter turn, and a clockwise bend makes
    // the value grow.
    EXPECT_NEAR(spiral->endAzimuth(), kPi / 2.0 + 0.25, 1e-9);

    // The azimuth of a westward start lies in the second half turn.
    VdDbSpiral west(AcGePoint2d(0, 0), AcGeVector2d(-1, -1).normal(), 1e20, 100.0, 50.0, 0.0, 10);
    // The direction (-1, -1) points south-west, 225 degrees clockwise from +Y, hence 1.25 pi. A
    // signed angle would give -0.75 pi instead, so this pins the range to positive values.
    EXPECT_NEAR(west.startAzimuth(), 1.25 * kPi, 1e-9);
}

TEST_F(VdDbSpiralTest, SettersKeepWhatTheyAreGivenAndRefuseTooFewSegments)
{
    VdDbSpiral spiral;
    // The sign of a radius is kept on the element, while the geometry it hands out reports the
    // magnitude: -50 is stored and spiral() answers 50. Code that needs the sign has to ask the
    // element.
    EXPECT_EQ(spiral.setEndRadius(-50.0), Acad::eOk);
    EXPECT_EQ(spiral.endRadius(), -50.0);
    EXPECT_EQ(spiral.spiral().endRadius(), 50.0);
    EXPECT_EQ(spiral.set(AcGePoint2d(1, 2), AcGeVector2d(0, 1), -200.0, -80.0, 40.0, 1.5, 6), Acad::eOk);
    EXPECT_EQ(spiral.endRadius(), -80.0);
    EXPECT_EQ(spiral.segmentCount(), 6);

    for (const int refused : {0, -3})
    {
        SCOPED_TRACE(refused);
        EXPECT_EQ(spiral.setSegmentCount(refused), Acad::eInvalidInput);
        // The refused call carries a new base point (9, 9) and new radii as well. The base point
        // must still have x = 1 afterwards, so set has to check the segment count before it stores
        // anything.
        EXPECT_EQ(spiral.set(AcGePoint2d(9, 9), AcGeVector2d(1, 0), 1.0, 1.0, 1.0, 0.0, refused),
                  Acad::eInvalidInput);
        EXPECT_EQ(spiral.segmentCount(), 6);
        EXPECT_EQ(spiral.basePoint().x, 1.0);
    }
    // setSpiral takes the geometry's numbers but keeps the offset.
    const VdGeSpiral other(AcGePoint2d(5, 6), AcGeVector2d(0, -1), 300.0, 30.0, 20.0, 7.0);
    // The other geometry has an offset of 7, yet the element must still answer 1.5, the value
    // given by the earlier set call.
    ASSERT_EQ(spiral.setSpiral(other), Acad::eOk);
    EXPECT_EQ(spiral.basePoint().x, 5.0);
    EXPECT_EQ(spiral.startRadius(), 300.0);
    EXPECT_EQ(spiral.endRadius(), 30.0);
    EXPECT_EQ(spiral.baseLength(), 20.0);
    EXPECT_EQ(spiral.offset(), 1.5);
}

// The drawing follows the geometry's approximation points at steps of length / segments; the
// approximation polyline takes them with clockwise (negative) bulges; the arrow's three
// strokes sit on it at 0.5425 L.
TEST_F(VdDbSpiralTest, DrawsTheApproximationAndTheArrow)
{
    std::unique_ptr<VdDbSpiral> spiral(newRoadSpiral(0.0, 5));
    spiral->setColorIndex(4);
    AcGePoint3dArray expected;
    // The step of 10 is the length over the segment count, 50 / 5, and must match what the element
    // derives for itself. If the helper's length or the count given above changes, this number has
    // to change too.
    ASSERT_GE(spiral->spiral().math_getPolyline(10.0, expected), 0);
    ASSERT_GE(expected.length(), 2);

    const vdhost::GiDisplayList list = drawn(*spiral);
    // Four primitives: the curve as one polyline, then the three arrow strokes. The index order
    // matters to the checks below, where 1 and 2 are the sides that end in the tip and 3 is the
    // base.
    ASSERT_EQ(list.size(), 4u);
    ASSERT_EQ(list[0].points.size(), static_cast<size_t>(expected.length()));
    for (int i = 0; i < expected.length(); ++i)
        expectPoint(list[0].points[static_cast<size_t>(i)], AcGePoint3d(expected[i].x, expected[i].y, 0));
    EXPECT_EQ(list[0].traits.color.colorIndex(), 4);

    // The approximation is read only after drawn(), since drawing is what fills it. Before that it
    // holds just two default vertices, as the explode test shows.
    const AcDbPolyline* approximation = spiral->approximation();
    ASSERT_EQ(approximation->numVerts(), static_cast<unsigned>(expected.length()));
    for (unsigned i = 0; i + 1 < approximation->numVerts(); ++i)
    {
        double bulge = 0.0;
        approximation->getBulgeAt(i, bulge);
        EXPECT_LE(bulge, 0.0) << i;
    }
    // A bulge belongs to the segment that starts at its vertex, and the last vertex of an open
    // polyline starts none, so it must be 0. The variable begins at 1.0 so that a call that writes
    // nothing cannot pass.
    double bulge = 1.0;
    approximation->getBulgeAt(approximation->numVerts() - 1, bulge);
    EXPECT_EQ(bulge, 0.0);

    // The arrow is placed by the length of the arcs, which is within 1e-3 of 50 but not equal to
    // it, so total is measured rather than assumed. The tip sits at about 0.5425 * 50 = 27.125
    // along the curve, and the base is about 2 * 0.012 * 50 = 1.2 wide.
    double total = 0.0;
    double endParam = 0.0;
    approximation->getEndParam(endParam);
    approximation->getDistAtParam(endParam, total);
    EXPECT_NEAR(total, 50.0, 1e-3);
    AcGePoint3d tip;
    approximation->getPointAtDist(0.5425 * total, tip);
    for (size_t stroke = 1; stroke <= 3; ++stroke)
        ASSERT_EQ(list[stroke].points.size(), 2u);
    expectPoint(list[1].points[1], tip);
    expectPoint(list[2].points[1], tip);
    EXPECT_NEAR(list[1].points[0].distanceTo(list[2].points[0]), 2 * 0.012 * total, 1e-9);
    EXPECT_NEAR(list[3].points[0].distanceTo(list[3].points[1]), 2 * 0.012 * total, 1e-9);

    // With the arrow off only the curve's polyline remains, one primitive instead of four.
    spiral->setArrowVisibility(0);
    EXPECT_EQ(drawn(*spiral).size(), 1u);
}

// A count below 1 that still comes in (constructor, file) draws, bounds and splits as 1.
TEST_F(VdDbSpiralTest, TreatsASegmentCountBelowOneAsOne)
{
    // A spiral with a real count of 1 is the reference. The corrected counts must lead to the very
    // same calculation, so points and boxes are compared with a tolerance of 0.0.
    std::unique_ptr<VdDbSpiral> one(newRoadSpiral(0.0, 1));
    const vdhost::GiDisplayList expected = drawn(*one);
    AcDbExtents expectedBox;
    ASSERT_EQ(one->getGeomExtents(expectedBox), Acad::eOk);
    for (const int count : {0, -4})
    {
        SCOPED_TRACE(count);
        std::unique_ptr<VdDbSpiral> spiral(newRoadSpiral(0.0, count));
        const vdhost::GiDisplayList list = drawn(*spiral);
        ASSERT_EQ(list.size(), expected.size());
        ASSERT_EQ(list[0].points.size(), expected[0].points.size());
        for (size_t i = 0; i < list[0].points.size(); ++i)
            expectPoint(list[0].points[i], expected[0].points[i], 0.0);
        AcDbExtents box;
        ASSERT_EQ(spiral->getGeomExtents(box), Acad::eOk);
        expectPoint(box.minPoint(), expectedBox.minPoint(), 0.0);
        expectPoint(box.maxPoint(), expectedBox.maxPoint(), 0.0);

        AcGeDoubleArray params;
        params.append(0.5);
        AcDbVoidPtrArray pieces;
        ASSERT_EQ(spiral->getSplitCurves(params, pieces), Acad::eOk);
        ASSERT_EQ(pieces.length(), 2);
        for (int i = 0; i < pieces.length(); ++i)
        {
            // The array holds plain pointers to new objects that belong to the caller, and the
            // unique_ptr takes each one over. The pieces carry the corrected count 1, not the 0 or
            // -4 of their source.
            std::unique_ptr<VdDbSpiral> piece(static_cast<VdDbSpiral*>(pieces[i]));
            EXPECT_EQ(piece->segmentCount(), 1);
        }
    }
}

TEST_F(VdDbSpiralTest, ExtentsBoundTheApproximationPoints)
{
    std::unique_ptr<VdDbSpiral> spiral(newRoadSpiral());
    AcDbExtents box;
    ASSERT_EQ(spiral->getGeomExtents(box), Acad::eOk);
    AcGePoint3d end;
    spiral->getEndPoint(end);
    // With a total turn of only 0.25 rad, x grows and y falls all the way along, so the start and
    // the end are the corners of the box. Both are vertices of the approximation, which makes 1e-9
    // possible. A spiral that turned past a quarter would need other expectations.
    expectPoint(box.minPoint(), AcGePoint3d(0, end.y, 0), 1e-9);
    expectPoint(box.maxPoint(), AcGePoint3d(end.x, 0, 0), 1e-9);
}

TEST_F(VdDbSpiralTest, SnapsToItsEndsMiddleTangentsAndNearestPoint)
{
    std::unique_ptr<VdDbSpiral> spiral(newRoadSpiral());
    const VdGeSpiral geometry = spiral->spiral();
    AcGePoint3d end;
    spiral->getEndPoint(end);
    auto snaps = [&](AcDb::OsnapMode mode, const AcGePoint3d& pick, const AcGePoint3d& last)
    {
        AcGePoint3dArray points;
        AcDbIntArray ids;
        // Success is expected for every mode, including those that find nothing, so an empty
        // result means no snap point of that kind and not a failure. Perpendicular snaps work from
        // the last point and nearest snaps from the pick point, which is why the calls below swap
        // the two arguments.
        EXPECT_EQ(spiral->getOsnapPoints(mode, 0, pick, last, AcGeMatrix3d::kIdentity, points, ids), Acad::eOk);
        return points;
    };
    AcGePoint3dArray points = snaps(AcDb::kOsModeEnd, end, end);
    ASSERT_EQ(points.length(), 2);
    expectPoint(points[0], AcGePoint3d::kOrigin);
    expectPoint(points[1], end);

    points = snaps(AcDb::kOsModeMid, end, end);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], spatial(geometry.evalPoint(0.5)));

    // The start tangent is the X axis: the end tangent (turned 0.25 rad) meets it at
    // x = end.x + end.y / tan(0.25).
    points = snaps(AcDb::kOsModeNode, end, end);
    // With the end at (49.688, -4.148), the tangent meets the X axis at 49.688 - 4.148 / 0.2553,
    // about 33.44.
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], AcGePoint3d(end.x + end.y / std::tan(0.25), 0, 0), 1e-6);

    // The foot of the perpendicular from a point left of the middle.
    AcGePoint3d middle;
    spiral->getPointAtParam(0.5, middle);
    // The turn at s = 25 is 25^2 / (2 * 5000) = 0.0625 rad. It gives the left normal at the
    // middle, so the foot of the perpendicular from the point 2 away is the middle itself.
    const double turn = 25.0 * 25.0 / 10000.0;
    const AcGePoint3d beside = middle + AcGeVector3d(std::sin(turn), std::cos(turn), 0) * 2.0;
    points = snaps(AcDb::kOsModePerp, end, beside);
    bool foundMiddle = false;
    // A curve may have more than one perpendicular foot for a given point, so the test looks for
    // the middle among the results and fixes neither their number nor their order.
    for (int i = 0; i < points.length(); ++i)
        foundMiddle = foundMiddle || points[i].distanceTo(middle) < 1e-6;
    EXPECT_TRUE(foundMiddle);

    points = snaps(AcDb::kOsModeNear, beside, end);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], middle, 1e-6);

    EXPECT_EQ(snaps(AcDb::kOsModeCen, end, end).length(), 0);
}

TEST_F(VdDbSpiralTest, OneGripAtTheStartMovesTheWholeSpiralInPlan)
{
    std::unique_ptr<VdDbSpiral> spiral(newRoadSpiral());
    AcGePoint3dArray grips;
    AcDbIntArray modes;
    AcDbIntArray ids;
    ASSERT_EQ(spiral->getGripPoints(grips, modes, ids), Acad::eOk);
    ASSERT_EQ(grips.length(), 1);
    expectPoint(grips[0], AcGePoint3d::kOrigin);

    // The same grip index is given twice, but the spiral must move once: the base ends at (5, 5),
    // not (10, 10). The z of 7 has no effect because the base is a plan point. Index 1, which is
    // no grip, is accepted and moves nothing.
    AcDbIntArray indices;
    indices.append(0);
    indices.append(0);
    ASSERT_EQ(spiral->moveGripPointsAt(indices, AcGeVector3d(5, 5, 7)), Acad::eOk);
    EXPECT_EQ(spiral->basePoint().x, 5.0);
    EXPECT_EQ(spiral->basePoint().y, 5.0);
    AcDbIntArray other;
    other.append(1);
    ASSERT_EQ(spiral->moveGripPointsAt(other, AcGeVector3d(5, 5, 7)), Acad::eOk);
    EXPECT_EQ(spiral->basePoint().x, 5.0);
}

// Every point found lies on the spiral and on the other entity's plan form.
TEST_F(VdDbSpiralTest, IntersectsLinesArcsPolylinesAndOtherSpirals)
{
    std::unique_ptr<VdDbSpiral> spiral(newRoadSpiral());
    AcGePoint3d mid;
    spiral->getPointAtParam(0.6, mid);
    auto onSpiral = [&](const AcGePoint3d& point)
    {
        // A result counts as lying on the spiral when its closest curve point is within 1e-6. The
        // exact test on z demands that results lie in the plan, whatever the height of the other
        // entity.
        AcGePoint3d closest;
        spiral->getClosestPointTo(point, closest);
        return closest.distanceTo(point) < 1e-6 && point.z == 0.0;
    };

    // A vertical line through the point at 0.6, short and long.
    AcDbLine shortLine(AcGePoint3d(mid.x, mid.y + 1, 5), AcGePoint3d(mid.x, mid.y + 3, 5));
    AcGePoint3dArray points;
    // The line spans only 1 to 3 above the curve, so within its own ends it meets nothing, and
    // still the call succeeds. Extended as the argument it reaches the curve at about (29.98,
    // -0.90). It lies at z = 5, and the point found must come back at z = 0.
    ASSERT_EQ(spiral->intersectWith(&shortLine, AcDb::kOnBothOperands, points), Acad::eOk);
    EXPECT_EQ(points.length(), 0);
    ASSERT_EQ(spiral->intersectWith(&shortLine, AcDb::kExtendArg, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], AcGePoint3d(mid.x, mid.y, 0), 1e-6);

    VdDbLine element(AcGePoint3d(mid.x, mid.y + 10, 0), AcGePoint3d(mid.x, mid.y - 10, 0));
    points.removeAll();
    ASSERT_EQ(spiral->intersectWith(&element, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(onSpiral(points[0]));

    // A circle about the point at 0.6 of radius 4 crosses it twice.
    AcDbCircle circle(mid, AcGeVector3d::kZAxis, 4.0);
    points.removeAll();
    ASSERT_EQ(spiral->intersectWith(&circle, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    // Both conditions are needed: the first puts the point on the spiral, the second on the
    // circle. The circle is centred 30 along the curve, so the crossings fall near 26 and 34, well
    // inside the length of 50.
    for (int i = 0; i < points.length(); ++i)
    {
        EXPECT_TRUE(onSpiral(points[i]));
        EXPECT_NEAR(points[i].distanceTo(mid), 4.0, 1e-6);
    }

    // A polyline: a zigzag whose spans cross the curve once each.
    AcDbPolyline zigzag;
    zigzag.addVertexAt(0, AcGePoint2d(10, 5));
    zigzag.addVertexAt(1, AcGePoint2d(20, -10));
    zigzag.addVertexAt(2, AcGePoint2d(30, 5));
    points.removeAll();
    ASSERT_EQ(spiral->intersectWith(&zigzag, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    for (int i = 0; i < points.length(); ++i)
        EXPECT_TRUE(onSpiral(points[i]));

    // Another spiral that crosses: mirrored about the vertical through the point at 0.6.
    VdDbSpiral crossing(AcGePoint2d(2 * mid.x, 0), AcGeVector2d(-1, 0), -1e20, 100.0, 50.0, 0.0, 10);
    // The crossing spiral heads west, where a clockwise bend would lead it up and away. Its
    // negative start radius makes it bend the other way, down like the first, and so the two meet
    // on the mirror axis x = mid.x.
    points.removeAll();
    ASSERT_EQ(spiral->intersectWith(&crossing, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_GE(points.length(), 1);
    EXPECT_TRUE(onSpiral(points[0]));
    EXPECT_NEAR(points[0].x, mid.x, 1e-6);
    VdDbSpiral apart(AcGePoint2d(0, 500), AcGeVector2d(1, 0), 1e20, 100.0, 50.0, 0.0, 10);
    // Two spirals that do not meet answer eNotApplicable, unlike the short line above and the
    // ellipse below, which succeed with no points. A caller must not take that status for a real
    // error.
    EXPECT_EQ(spiral->intersectWith(&apart, AcDb::kOnBothOperands, points), Acad::eNotApplicable);

    // A true ellipse gives nothing; a text is not handled.
    AcDbEllipse ellipse(mid, AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5);
    points.removeAll();
    EXPECT_EQ(spiral->intersectWith(&ellipse, AcDb::kOnBothOperands, points), Acad::eOk);
    EXPECT_EQ(points.length(), 0);
    AcDbText text;
    EXPECT_EQ(spiral->intersectWith(&text, AcDb::kOnBothOperands, points), Acad::eIllegalEntityType);
}

// Pieces meet where the parameters say; falling parameters give a reversed piece.
TEST_F(VdDbSpiralTest, SplitsIntoPiecesThatFollowTheCurve)
{
    for (const double offset : {0.0, 2.0})
    {
        SCOPED_TRACE(offset);
        std::unique_ptr<VdDbSpiral> spiral(newRoadSpiral(offset, 8));
        spiral->setColorIndex(5);
        AcGeDoubleArray params;
        AcDbVoidPtrArray pieces;
        // An empty parameter list is refused; it does not give back the whole curve as a single
        // piece.
        EXPECT_EQ(spiral->getSplitCurves(params, pieces), Acad::eInvalidInput);

        // The repeated parameter would give a piece from 0.5 to 0.5. Such a piece of no length is
        // dropped, so two remain.
        params.append(0.5);
        params.append(0.5);
        ASSERT_EQ(spiral->getSplitCurves(params, pieces), Acad::eOk);
        EXPECT_EQ(pieces.length(), 2);
        for (int i = 0; i < pieces.length(); ++i)
            delete static_cast<VdDbSpiral*>(pieces[i]);

        params.removeAll();
        params.append(0.7);
        params.append(0.3);
        // The pieces array still holds the two deleted pointers of the previous call. The count of
        // 3 holds only if getSplitCurves empties the array before it fills it, and the later call
        // by points relies on this too.
        ASSERT_EQ(spiral->getSplitCurves(params, pieces), Acad::eOk);
        ASSERT_EQ(pieces.length(), 3);
        // The parameters are taken in the order given and are not sorted. 0.7 then 0.3 yields 0 to
        // 0.7, then back from 0.7 to 0.3, then 0.3 to 1, so the pieces overlap and their base
        // lengths add up to more than the whole.
        const double ends[3][2] = {{0.0, 0.7}, {0.7, 0.3}, {0.3, 1.0}};
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            std::unique_ptr<VdDbSpiral> piece(static_cast<VdDbSpiral*>(pieces[i]));
            EXPECT_EQ(piece->colorIndex(), 5);
            // The reversed piece measures its offset across its own direction of travel.
            EXPECT_EQ(piece->offset(), i == 1 ? -offset : offset);
            EXPECT_EQ(piece->segmentCount(), 8);
            AcGePoint3d from;
            AcGePoint3d to;
            spiral->getPointAtParam(ends[i][0], from);
            spiral->getPointAtParam(ends[i][1], to);
            AcGePoint3d pieceStart;
            AcGePoint3d pieceEnd;
            piece->getStartPoint(pieceStart);
            piece->getEndPoint(pieceEnd);
            expectPoint(pieceStart, from, 1e-6);
            expectPoint(pieceEnd, to, 1e-6);
            // The middle of the piece lies on the curve.
            AcGePoint3d inside;
            // Matching ends alone would also suit a wrong curve between the same two points. The
            // middle must lie on the source as well, which checks the piece's radii and, in the
            // second pass, its offset.
            piece->getPointAtParam(0.5, inside);
            AcGePoint3d closest;
            spiral->getClosestPointTo(inside, closest);
            EXPECT_LT(closest.distanceTo(inside), 1e-6);
        }

        // By points: the points' parameters.
        AcGePoint3dArray at;
        AcGePoint3d quarter;
        spiral->getPointAtParam(0.25, quarter);
        at.append(quarter);
        ASSERT_EQ(spiral->getSplitCurves(at, pieces), Acad::eOk);
        ASSERT_EQ(pieces.length(), 2);
        std::unique_ptr<VdDbSpiral> first(static_cast<VdDbSpiral*>(pieces[0]));
        std::unique_ptr<VdDbSpiral> second(static_cast<VdDbSpiral*>(pieces[1]));
        // For ends given in rising order the pieces do not overlap, so their lengths must add up
        // to the whole, with and without an offset.
        EXPECT_NEAR(first->length() + second->length(), spiral->length(), 1e-6);
    }
}

// Reversal runs the same points the other way, also for an offset spiral.
TEST_F(VdDbSpiralTest, ReversesAlongTheSamePoints)
{
    for (const double offset : {0.0, -3.0})
    {
        SCOPED_TRACE(offset);
        std::unique_ptr<VdDbSpiral> spiral(newRoadSpiral(offset));
        AcGePoint3d start;
        AcGePoint3d end;
        AcGePoint3d middle;
        spiral->getStartPoint(start);
        spiral->getEndPoint(end);
        spiral->getPointAtParam(0.25, middle);
        ASSERT_EQ(spiral->reverseCurve(), Acad::eOk);
        AcGePoint3d point;
        spiral->getStartPoint(point);
        expectPoint(point, end, 1e-6);
        spiral->getEndPoint(point);
        expectPoint(point, start, 1e-6);
        // A quarter from the old start is three quarters from the new one. For an offset spiral
        // this works only if the offset changes sign with the direction, as left of travel becomes
        // right; otherwise the curve would land on the other side of its base.
        spiral->getPointAtParam(0.75, point);
        expectPoint(point, middle, 1e-6);
    }
}

TEST_F(VdDbSpiralTest, OffsetsAsACopyWithTheLargerOffset)
{
    std::unique_ptr<VdDbSpiral> spiral(newRoadSpiral());
    spiral->setArrowVisibility(0);
    AcDbVoidPtrArray curves;
    ASSERT_EQ(spiral->getOffsetCurves(2.0, curves), Acad::eOk);
    ASSERT_EQ(curves.length(), 1);
    std::unique_ptr<VdDbSpiral> copy(static_cast<VdDbSpiral*>(curves[0]));
    EXPECT_EQ(copy->offset(), 2.0);
    EXPECT_EQ(copy->arrowVisibility(), 0);
    AcGePoint3d start;
    copy->getStartPoint(start);
    EXPECT_NEAR(start.distanceTo(AcGePoint3d::kOrigin), 2.0, 1e-9);
    // An offset past the centre of curvature (radius 100 at the end) is no curve: on the inner
    // side 150 is refused, on the outer side taken.
    int refused = 0;
    // Both signs are tried, and the test only demands that exactly one is refused, so it does not
    // fix which sign is the inner side. On that side an offset of 150 would pass the centre at the
    // end, where the radius is 100. A refusal must also leave the array empty.
    for (const double distance : {150.0, -150.0})
    {
        curves.removeAll();
        const Acad::ErrorStatus es = spiral->getOffsetCurves(distance, curves);
        if (es == Acad::eNotApplicable)
        {
            ++refused;
            EXPECT_EQ(curves.length(), 0);
        }
        else
        {
            EXPECT_EQ(es, Acad::eOk);
            ASSERT_EQ(curves.length(), 1);
            delete static_cast<VdDbSpiral*>(curves[0]);
        }
    }
    EXPECT_EQ(refused, 1);
}

// The curve's points go where the map sends them: moves, turns, mirrors and uniform scales.
TEST_F(VdDbSpiralTest, TransformsMoveTurnMirrorAndScaleTheCurve)
{
    AcGeMatrix3d mirror;
    mirror.setToMirroring(AcGePlane(AcGePoint3d(0, 5, 0), AcGeVector3d::kYAxis));
    AcGeMatrix3d turn;
    turn.setToRotation(0.7, AcGeVector3d::kZAxis, AcGePoint3d(3, 4, 0));
    AcGeMatrix3d scale;
    scale.setToScaling(2.5, AcGePoint3d(1, 1, 0));
    // The last map turns first and then mirrors, as matrix products apply from the right. It
    // checks that a mirrored bend and a changed start direction work together, which neither map
    // alone would show.
    const AcGeMatrix3d maps[] = {AcGeMatrix3d::translation(AcGeVector3d(10, -20, 0)), turn, mirror, scale,
                                 mirror * turn};
    for (size_t m = 0; m < std::size(maps); ++m)
        for (const double offset : {0.0, 1.5})
        {
            SCOPED_TRACE(m);
            SCOPED_TRACE(offset);
            std::unique_ptr<VdDbSpiral> spiral(newRoadSpiral(offset));
            AcGePoint3d before[3];
            // The start, the middle and the end are recorded before the map and must land where
            // the map sends them, at the same parameters. Together they catch a curve that bends
            // or is offset to the wrong side, for example after the mirror, although its start is
            // right.
            for (int i = 0; i < 3; ++i)
                spiral->getPointAtParam(i * 0.5, before[i]);
            ASSERT_EQ(spiral->transformBy(maps[m]), Acad::eOk);
            for (int i = 0; i < 3; ++i)
            {
                AcGePoint3d after;
                spiral->getPointAtParam(i * 0.5, after);
                expectPoint(after, before[i].transformBy(maps[m]), 1e-6);
            }
        }
    // A stretch would make it no clothoid: refused, nothing changed.
    AcGeMatrix3d stretch;
    stretch.setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d(2, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d::kZAxis);
    std::unique_ptr<VdDbSpiral> spiral(newRoadSpiral());
    // The map doubles x and keeps y, which no set of radii and length can express. The unchanged
    // length shows that the refusal comes before any field is altered.
    EXPECT_EQ(spiral->transformBy(stretch), Acad::eNotApplicable);
    EXPECT_EQ(spiral->baseLength(), 50.0);
}

TEST_F(VdDbSpiralTest, ExplodesIntoTheApproximationPolyline)
{
    std::unique_ptr<VdDbSpiral> spiral(newRoadSpiral());
    spiral->setColorIndex(2);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(spiral->explode(pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 1);
    {
        // The array holds untyped pointers, so each is first taken as an AcDbEntity and then
        // passed through the checked class cast. The unique_ptr takes over the object that the
        // caller now owns.
        std::unique_ptr<AcDbPolyline> fresh(AcDbPolyline::cast(static_cast<AcDbEntity*>(pieces[0])));
        ASSERT_NE(fresh, nullptr);
        // This spiral has not been drawn yet, so the polyline still has its two default vertices
        // (0, 0) and (0, 1). The explosion hands out the approximation as it stands and does not
        // compute it. It does not pass on the spiral's colour either.
        ASSERT_EQ(fresh->numVerts(), 2u);
        AcGePoint3d point;
        fresh->getPointAt(0, point);
        expectPoint(point, AcGePoint3d(0, 0, 0), 0.0);
        fresh->getPointAt(1, point);
        expectPoint(point, AcGePoint3d(0, 1, 0), 0.0);
        EXPECT_NE(fresh->colorIndex(), 2);
    }
    // After drawing: the arcs that follow the curve.
    drawn(*spiral);
    pieces.removeAll();
    ASSERT_EQ(spiral->explode(pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 1);
    std::unique_ptr<AcDbPolyline> drawnPolyline(AcDbPolyline::cast(static_cast<AcDbEntity*>(pieces[0])));
    ASSERT_NE(drawnPolyline, nullptr);
    ASSERT_GT(drawnPolyline->numVerts(), 2u);
    AcGePoint3d end;
    AcGePoint3d last;
    spiral->getEndPoint(end);
    drawnPolyline->getPointAt(drawnPolyline->numVerts() - 1, last);
    expectPoint(last, end, 1e-9);
    // The arcs stay close to the clothoid between the vertices.
    for (double t = 0.05; t < 1.0; t += 0.1)
    {
        AcGePoint3d onArcs;
        // The polyline's parameter counts vertices, with the fraction running along the arc. With
        // ten arcs, for example, t = 0.05 gives 0.5, the middle of the first arc, so the samples
        // fall between the vertices and not on them, where the distance would be zero anyway.
        drawnPolyline->getPointAtParam(t * (drawnPolyline->numVerts() - 1), onArcs);
        AcGePoint3d closest;
        spiral->getClosestPointTo(onArcs, closest);
        EXPECT_LT(closest.distanceTo(onArcs), 1e-3) << t;
    }
}

TEST_F(VdDbSpiralTest, ClonesAndCopiesTheDefiningNumbers)
{
    std::unique_ptr<VdDbSpiral> spiral(newRoadSpiral(1.25, 7));
    spiral->setArrowVisibility(0);
    spiral->setLayer(L"0");
    spiral->setColorIndex(6);
    std::unique_ptr<VdDbSpiral> copy(static_cast<VdDbSpiral*>(spiral->clone()));
    ASSERT_NE(copy, nullptr);
    // A clone carries all the filed fields, the hidden arrow among them, and the entity's colour.
    // copyFrom below differs in one point: the target keeps its own arrow setting, here the
    // default 1.
    expectSameSpiral(*copy, *spiral);
    EXPECT_EQ(copy->colorIndex(), 6);

    // copyFrom takes all but the arrow; another class is refused.
    VdDbSpiral target;
    ASSERT_EQ(target.copyFrom(spiral.get()), Acad::eOk);
    EXPECT_EQ(target.baseLength(), 50.0);
    EXPECT_EQ(target.segmentCount(), 7);
    EXPECT_EQ(target.colorIndex(), 6);
    EXPECT_EQ(target.arrowVisibility(), 1);
    AcDbLine line;
    EXPECT_EQ(target.copyFrom(&line), Acad::eInvalidInput);
}

TEST_F(VdDbSpiralTest, ListsTheClothoidsParameters)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // The listing formats its numbers with the working database's precision, so two decimals are
    // set first; the expected texts such as 1.00 depend on it.
    db->setLuprec(2);
    VdDbSpiral spiral;
    vdhost::clearCommandLine();
    spiral.list();
    std::wstring text = vdhost::commandLineText();
    for (const wchar_t* expected :
         {L"\n----- ПАРАМЕТРЫ КЛОТОИДЫ -----", L"\n\tНачальная точка\t\t\t= (0.00, 0.00)",
          L"\n\tНаправление\t\t\t\t= (1.00, 0.00)", L"\n\tНачальный радиус\t\t= +Бесконечность",
          L"\n\tКонечный радиус\t\t\t= 1.00", L"\n\tДлина (базовая)\t\t\t= 1.00", L"\n\tДлина (общая)\t\t\t= 1.00",
          L"\n\tСмещение\t\t\t\t= 0.00", L"\n\tКоличество сегментов    = 10"})
        EXPECT_NE(text.find(expected), std::wstring::npos) << vdhost::wideToUtf8(expected);

    // The command line text is cleared before each listing, or a search could match a line of an
    // earlier one. While the end radius is -50, only the start radius can print the negative
    // infinity looked for here.
    spiral.setEndRadius(-50.0);
    spiral.setStartRadius(-1e20);
    vdhost::clearCommandLine();
    spiral.list();
    text = vdhost::commandLineText();
    EXPECT_NE(text.find(L"= -Бесконечность"), std::wstring::npos);
    EXPECT_NE(text.find(L"\n\tКонечный радиус\t\t\t= -50.00"), std::wstring::npos);
    spiral.setEndRadius(-1e20);
    vdhost::clearCommandLine();
    spiral.list();
    // An infinite end radius is listed without a sign even when it is -1e20, whereas the start
    // radius shows + or -. A finite one keeps its minus, as -50.00 above.
    EXPECT_NE(vdhost::commandLineText().find(L"\n\tКонечный радиус\t\t\t= Бесконечность"), std::wstring::npos);
}

TEST_F(VdDbSpiralTest, FilesEveryFieldAndTheApproximationThroughTheDwgFiler)
{
    std::unique_ptr<VdDbSpiral> spiral(newRoadSpiral(0.5, 12));
    spiral->setEndRadius(-100.0);
    spiral->setArrowVisibility(0);
    spiral->setColorIndex(3);
    // Drawing first gives the source a real approximation. Without it both polylines would have
    // the two default vertices, and the comparison at the end could not tell whether any were
    // filed.
    drawn(*spiral);
    vdhost::DwgMemoryFiler filer;
    fileOut(*spiral, filer);
    VdDbSpiral copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    // The reader must use up exactly what the writer produced. A field missing on either side
    // would leave bytes over, or shift whatever is read after this object.
    EXPECT_TRUE(filer.atEnd());
    expectSameSpiral(copy, *spiral);
    EXPECT_EQ(copy.endRadius(), -100.0);
    EXPECT_EQ(copy.colorIndex(), 3);
    ASSERT_EQ(copy.approximation()->numVerts(), spiral->approximation()->numVerts());
    for (unsigned i = 0; i < copy.approximation()->numVerts(); ++i)
    {
        AcGePoint3d a;
        AcGePoint3d b;
        copy.approximation()->getPointAt(i, a);
        spiral->approximation()->getPointAt(i, b);
        expectPoint(a, b, 0.0);
    }
}

// Version 0 kept nothing after the version; newer versions are refused; a stream cut short
// fails. None of them changes the spiral.
TEST_F(VdDbSpiralTest, ReadsOlderVersionsAndRefusesNewerOnes)
{
    std::unique_ptr<VdDbSpiral> source(newRoadSpiral(0.5, 12));
    for (const Adesk::UInt32 version : {0u, 2u, 9u})
    {
        SCOPED_TRACE(version);
        vdhost::DwgMemoryFiler filer;
        // The stream is put together by hand: the entity part, the version under test, then one
        // point (9, 9). Had the reader gone on past the version it would take that point as its
        // base, so a base that still has x = 1 proves that it stopped.
        ASSERT_EQ(static_cast<const AcDbEntity&>(*source).AcDbEntity::dwgOutFields(&filer), Acad::eOk);
        filer.writeUInt32(version);
        filer.writePoint2d(AcGePoint2d(9, 9));
        filer.rewind();
        VdDbSpiral target(AcGePoint2d(1, 2), AcGeVector2d(0, 1), 300.0, 40.0, 20.0, 0.0, 4);
        EXPECT_EQ(target.dwgInFields(&filer), version == 0 ? Acad::eOk : Acad::eMakeMeProxy);
        EXPECT_EQ(target.basePoint().x, 1.0);
        EXPECT_EQ(target.startRadius(), 300.0);
        EXPECT_EQ(target.segmentCount(), 4);
    }
    vdhost::DwgMemoryFiler filer;
    fileOut(*source, filer);
    std::vector<std::uint8_t> bytes = filer.bytes();
    // Only the last 10 bytes are missing, so fields ahead of the cut can still be read. The target
    // must nevertheless keep its defaults, which means the reader has to collect the values and
    // store them only after the last read has succeeded.
    bytes.resize(bytes.size() - 10);
    filer.setBytes(bytes);
    VdDbSpiral target;
    EXPECT_NE(target.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(target.baseLength(), 1.0);
    EXPECT_EQ(target.approximation()->numVerts(), 2u);
}

TEST_F(VdDbSpiralTest, SavesIntoTheDrawingFileAndExportsAnAuditCleanDxf)
{
    TempFolder folder("vd-spiral");
    const std::filesystem::path file = folder / "spirals.vdw";
    // The spiral put into the drawing belongs to that database and goes with it at the end of the
    // block. A twin with the same numbers is therefore kept outside for the comparison after
    // reading back.
    std::unique_ptr<VdDbSpiral> expected(newRoadSpiral(0.75, 9));
    expected->setEndRadius(-100.0);
    {
        AcDbDatabase db;
        auto* spiral = newRoadSpiral(0.75, 9);
        spiral->setEndRadius(-100.0);
        ASSERT_FALSE(appendToModelSpace(db, spiral).isNull());
        ASSERT_EQ(db.saveAs(widePath(file).c_str()), Acad::eOk);
    }
    {
        // The database is built without the default drawing, as readDwgFile requires; its contents
        // come from the file alone, so exactly one entity is expected in model space.
        AcDbDatabase read(false, true);
        ASSERT_EQ(read.readDwgFile(widePath(file).c_str()), Acad::eOk);
        const std::vector<AcDbObjectId> ids = modelSpaceIds(read);
        ASSERT_EQ(ids.size(), 1u);
        AcDbObjectPointer<VdDbSpiral> spiral(ids[0], AcDb::kForRead);
        ASSERT_EQ(spiral.openStatus(), Acad::eOk);
        expectSameSpiral(*spiral, *expected);
    }
    const std::filesystem::path dxf = folder / "spirals.dxf";
    std::string output;
    ASSERT_EQ(vdElementTest::exportDxfWithHost(file, dxf, folder, output), 0) << output;
    expectAuditClean(dxf, folder);
    EXPECT_NE(readFileBytes(dxf).find("VDDBSPIRAL"), std::string::npos);
}
} // namespace
} // namespace vdDbSpiralTest
