// The lightweight polyline: vertices, its plane, the curve protocol against hand-computed
// values, split, extend, area, reversal, transforms and filing.

#include "db/AcDb2dPolyline.h"
#include "db/AcDb2dVertex.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace dbPolylineTest
{
namespace
{
// Tests that work out arc lengths, areas and bulges by hand use this, so an expected half circle
// of radius 5 has length 5 * kPi, about 15.708.
constexpr double kPi = std::numbers::pi;
// Absolute tolerance, used as the default by the comparison helpers below. Tests pass a looser one
// where rounding adds up, and 0.0 where filed values must come back exactly.
constexpr double kTol = 1e-9;

using Pline = std::unique_ptr<AcDbPolyline>;

// The bulge list may be shorter than the point list: points without a bulge get 0, a straight
// segment. With four points and {0, 1}, vertices 2 and 3 are straight. Bulge i shapes the segment
// that leaves vertex i.
Pline makePolyline(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges = {},
                   bool closed = false)
{
    // Passing numVerts() as the index appends, because an insertion index equal to the count is
    // accepted. This keeps the vertices in the order of the list.
    auto p = std::make_unique<AcDbPolyline>();
    for (size_t i = 0; i < points.size(); ++i)
        p->addVertexAt(p->numVerts(), points[i], i < bulges.size() ? bulges[i] : 0.0);
    p->setClosed(closed);
    return p;
}

// (0,0) -> (10,0), a counter-clockwise half circle about (10,5) of radius 5 to (10,10), then
// back to (0,10): length 20 + 5 pi.
Pline slot(bool closed = false)
{
    return makePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 1, 0, 0}, closed);
}

// Closed by default, unlike slot(), so its parameters run from 0 to 4 and segment 3 is the closing
// edge from (0,10) back to (0,0).
Pline square(bool closed = true)
{
    return makePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}, closed);
}

// Compares by coordinate rather than by distance, so a failure names the axis that is off.
void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

void expectNear(const AcGeVector3d& actual, const AcGeVector3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// A void pointer carries no type, so it is first read as the AcRxObject it was stored as, and the
// run-time cast then checks the class. The result is borrowed: the array still holds the same
// object, and deleteAll() frees it.
AcDbPolyline* asPolyline(void* p)
{
    return AcDbPolyline::cast(static_cast<AcRxObject*>(p));
}

// Frees the pieces that getSplitCurves handed over. The array is emptied afterwards, so the same
// array can take the next split without keeping dangling pointers or wrong counts.
void deleteAll(AcDbVoidPtrArray& items)
{
    for (int i = 0; i < items.length(); ++i)
        delete static_cast<AcRxObject*>(items[i]);
    items.removeAll();
}

// One vertex in the polyline's own plane. Normal and elevation play no part here, so tests that
// depend on them check world points as well.
struct VertexData
{
    double x, y, bulge, sw, ew;
};

// Reads through the 2d form of getPointAt, so the coordinates are those of the plane. The widths
// are the ones getWidthsAt reports, after a negative stored width has been replaced by the
// default.
std::vector<VertexData> dataOf(const AcDbPolyline& p)
{
    std::vector<VertexData> out;
    for (unsigned int i = 0; i < p.numVerts(); ++i)
    {
        AcGePoint2d pt;
        VertexData v{};
        p.getPointAt(i, pt);
        p.getBulgeAt(i, v.bulge);
        p.getWidthsAt(i, v.sw, v.ew);
        v.x = pt.x;
        v.y = pt.y;
        out.push_back(v);
    }
    return out;
}

void expectSameVertices(const AcDbPolyline& a, const std::vector<VertexData>& expected, double tol = kTol)
{
    const std::vector<VertexData> actual = dataOf(a);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, tol);
        EXPECT_NEAR(actual[i].y, expected[i].y, tol);
        EXPECT_NEAR(actual[i].bulge, expected[i].bulge, tol);
        EXPECT_NEAR(actual[i].sw, expected[i].sw, tol);
        EXPECT_NEAR(actual[i].ew, expected[i].ew, tol);
    }
}
} // namespace

// --- Vertices and the plane --------------------------------------------------------------------

TEST(DbPolylineTest, VerticesAreInsertedRemovedAndCheckedByIndex)
{
    // The constructor argument does not create vertices: the count is still 0, and index 1 is
    // therefore already past the one place where a vertex can go.
    AcDbPolyline p(3);
    EXPECT_EQ(p.numVerts(), 0u);
    EXPECT_EQ(p.addVertexAt(1, {1, 1}), Acad::eInvalidIndex);
    ASSERT_EQ(p.addVertexAt(0, {2, 0}), Acad::eOk);
    ASSERT_EQ(p.addVertexAt(0, {0, 0}, 0.5), Acad::eOk); // in front
    ASSERT_EQ(p.addVertexAt(2, {4, 0}), Acad::eOk);      // appended
    expectSameVertices(p, {{0, 0, 0.5, 0, 0}, {2, 0, 0, 0, 0}, {4, 0, 0, 0, 0}});
    // Insertion accepts an index equal to the count, removal does not: with three vertices, 3
    // would append but cannot be removed.
    EXPECT_EQ(p.removeVertexAt(3), Acad::eInvalidIndex);
    ASSERT_EQ(p.removeVertexAt(1), Acad::eOk);
    expectSameVertices(p, {{0, 0, 0.5, 0, 0}, {4, 0, 0, 0, 0}});
    AcGePoint3d w;
    double b = 0.0;
    // Two vertices are left, so 2 is the first index out of range for both reading and writing.
    EXPECT_EQ(p.getPointAt(2, w), Acad::eInvalidIndex);
    EXPECT_EQ(p.getBulgeAt(2, b), Acad::eInvalidIndex);
    EXPECT_EQ(p.setPointAt(2, {0, 0}), Acad::eInvalidIndex);
    // Index 0 exists, so the error is about the value: a bulge that is not a number is refused,
    // with a different status from a bad index.
    EXPECT_EQ(p.setBulgeAt(0, std::nan("")), Acad::eInvalidInput);

    // With true the argument is an upper limit on what is kept: two vertices become one, and a
    // limit of 5 adds nothing. With false the polyline is emptied whatever the number says.
    p.reset(true, 1);
    EXPECT_EQ(p.numVerts(), 1u);
    p.reset(true, 5); // keeps what there is
    EXPECT_EQ(p.numVerts(), 1u);
    p.reset(false, 5);
    EXPECT_EQ(p.numVerts(), 0u);
}

TEST(DbPolylineTest, NegativeWidthsMeanTheDefaultWidth)
{
    AcDbPolyline p;
    p.addVertexAt(0, {0, 0});
    // Starting from -1 shows that getWidthsAt really writes both values, since a call that left
    // them alone would fail the comparison with 0.
    double sw = -1, ew = -1;
    p.getWidthsAt(0, sw, ew);
    EXPECT_EQ(sw, 0.0);
    EXPECT_EQ(ew, 0.0);
    ASSERT_EQ(p.setConstantWidth(0.2), Acad::eOk);
    p.addVertexAt(1, {1, 0}); // widths -1: the constant width
    // Start and end fall back separately: the start keeps its own 0.5, and the end, given as -1,
    // becomes the constant 0.2.
    p.addVertexAt(2, {2, 0}, 0.0, 0.5, -1.0);
    p.getWidthsAt(1, sw, ew);
    EXPECT_EQ(sw, 0.2);
    EXPECT_EQ(ew, 0.2);
    p.getWidthsAt(2, sw, ew);
    EXPECT_EQ(sw, 0.5);
    EXPECT_EQ(ew, 0.2);
    double width = 0.0;
    // Vertex 2 tapers from 0.5 to 0.2, so there is no single width to report, although a constant
    // width was set earlier.
    EXPECT_EQ(p.getConstantWidth(width), Acad::eInvalidInput);
    EXPECT_TRUE(p.hasWidth());
    // Setting a constant width also replaces the widths that vertices hold themselves. Otherwise
    // vertex 2 would still taper, and both the query and hasWidth() would answer differently.
    p.setConstantWidth(0.0);
    EXPECT_EQ(p.getConstantWidth(width), Acad::eOk);
    EXPECT_EQ(width, 0.0);
    EXPECT_FALSE(p.hasWidth());
    EXPECT_EQ(p.setConstantWidth(-1.0), Acad::eInvalidInput);
}

// Checks the plane three ways for each normal: vertex to world, the entity's own matrix, and world
// back to a parameter.
TEST(DbPolylineTest, VerticesLieInTheEcsOfTheNormalAtTheElevation)
{
    // The arbitrary-axis rule: for -Z the X axis is -X world; for +X it is +Y, Y is +Z.
    struct Case
    {
        AcGeVector3d normal;
        AcGePoint3d world;
    } cases[] = {
        {AcGeVector3d(0, 0, 1), AcGePoint3d(3, 4, 2)},
        {AcGeVector3d(0, 0, -1), AcGePoint3d(-3, 4, -2)},
        {AcGeVector3d(2, 0, 0), AcGePoint3d(2, 3, 4)},
    };
    // For -Z the plane's axes are (-1,0,0) and (0,1,0), so (3,4) at elevation 2 becomes (-3, 4,
    // -2). The elevation is measured along the normal, which is why z changes sign.
    for (const Case& c : cases)
    {
        AcDbPolyline p;
        p.addVertexAt(0, {3, 4});
        p.addVertexAt(1, {5, 4});
        // The third normal has length 2 and must be made a unit vector. Used as given, elevation 2
        // would put the vertex at x = 4 instead of the expected 2.
        ASSERT_EQ(p.setNormal(c.normal), Acad::eOk);
        p.setElevation(2.0);
        AcGePoint3d w;
        ASSERT_EQ(p.getPointAt(0, w), Acad::eOk);
        expectNear(w, c.world);
        // The entity's coordinate system agrees.
        AcGeMatrix3d ecs;
        p.getEcs(ecs);
        expectNear(ecs * AcGePoint3d(3, 4, 2), c.world);
        double param = 0.0;
        // The way back: the world point has to be taken into the plane before the search, and it
        // is vertex 0, hence parameter 0.
        EXPECT_EQ(p.getParamAtPoint(c.world, param), Acad::eOk);
        EXPECT_NEAR(param, 0.0, kTol);
    }
    AcDbPolyline p;
    // A zero vector gives no direction for a plane, so it is refused and the default normal stays
    // in place.
    EXPECT_EQ(p.setNormal(AcGeVector3d(0, 0, 0)), Acad::eInvalidInput);
    expectNear(p.normal(), AcGeVector3d::kZAxis);
}

// Index i names the segment from vertex i to the next one. Vertices 1 and 2 share a place on
// purpose, to give a segment of no length.
TEST(DbPolylineTest, SegmentTypesAndSegments)
{
    const Pline p = makePolyline({{0, 0}, {10, 0}, {10, 0}, {10, 10}}, {0, 0, -1, 0}, true);
    EXPECT_EQ(p->segType(0), AcDbPolyline::kLine);
    EXPECT_EQ(p->segType(1), AcDbPolyline::kCoincident);
    EXPECT_EQ(p->segType(2), AcDbPolyline::kArc);
    EXPECT_EQ(p->segType(3), AcDbPolyline::kLine); // the closing segment
    EXPECT_EQ(p->segType(4), AcDbPolyline::kEmpty);
    // Opening the polyline takes away the closing segment, so the last vertex no longer starts
    // one. Segments 0 to 2 stay as they were, and the checks below go on using them.
    p->setClosed(false);
    EXPECT_EQ(p->segType(3), AcDbPolyline::kEmpty);
    const Pline one = makePolyline({{1, 1}});
    EXPECT_EQ(one->segType(0), AcDbPolyline::kPoint);
    AcDbPolyline none;
    EXPECT_EQ(none.segType(0), AcDbPolyline::kEmpty);

    AcGeLineSeg3d line;
    AcGeCircArc3d arc;
    // Two kinds of refusal: the segment exists but has the other shape, or there is no such
    // segment at all.
    EXPECT_EQ(p->getLineSegAt(2, line), Acad::eWrongSubentityType);
    EXPECT_EQ(p->getArcSegAt(0, arc), Acad::eWrongSubentityType);
    EXPECT_EQ(p->getArcSegAt(7, arc), Acad::eInvalidIndex);
    ASSERT_EQ(p->getLineSegAt(0, line), Acad::eOk);
    expectNear(line.endPoint(), AcGePoint3d(10, 0, 0));

    // A clockwise half circle (bulge -1) from (10,0) to (10,10): centre (10,5), through (5,5).
    // Both forms start at the vertex and run to the next one.
    ASSERT_EQ(p->getArcSegAt(2, arc), Acad::eOk);
    expectNear(arc.center(), AcGePoint3d(10, 5, 0));
    EXPECT_NEAR(arc.radius(), 5.0, kTol);
    expectNear(arc.startPoint(), AcGePoint3d(10, 0, 0));
    expectNear(arc.endPoint(), AcGePoint3d(10, 10, 0));
    // Both half circles between these ends share centre, radius and end points. The middle angle
    // is what tells them apart: (5,5) for the clockwise one, (15,5) for the other.
    expectNear(arc.evalPoint(0.5 * (arc.startAng() + arc.endAng())), AcGePoint3d(5, 5, 0));
    AcGeCircArc2d arc2;
    ASSERT_EQ(p->getArcSegAt(2, arc2), Acad::eOk);
    EXPECT_TRUE(arc2.isClockWise());
    EXPECT_NEAR(arc2.startPoint().distanceTo({10, 0}), 0.0, kTol);
    EXPECT_NEAR(arc2.endPoint().distanceTo({10, 10}), 0.0, kTol);
    EXPECT_NEAR(arc2.evalPoint(0.5 * (arc2.startAng() + arc2.endAng())).distanceTo({5, 5}), 0.0, kTol);

    double param = 0.0;
    // The parameter counts along the whole polyline, not within the segment: halfway along segment
    // 2 is 2.5.
    EXPECT_TRUE(p->onSegAt(2, {5, 5}, param));
    EXPECT_NEAR(param, 2.5, kTol);
    EXPECT_FALSE(p->onSegAt(0, {5, 5}, param));
}

// --- Curve protocol ----------------------------------------------------------------------------

TEST(DbPolylineTest, ParametersPointsDistancesAndDerivativesOfLinesAndArcs)
{
    const Pline p = slot();
    double start = -1, end = -1;
    p->getStartParam(start);
    p->getEndParam(end);
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(end, 3.0);
    const double arc = 5.0 * kPi;
    // param, point, distance, first and second derivative (d/dparam)
    struct Row
    {
        double param;
        AcGePoint3d point;
        double dist;
        AcGeVector3d d1;
        AcGeVector3d d2;
    } rows[] = {
        {0.0, {0, 0, 0}, 0.0, {10, 0, 0}, {0, 0, 0}},
        {0.5, {5, 0, 0}, 5.0, {10, 0, 0}, {0, 0, 0}},
        {1.0, {10, 0, 0}, 10.0, {arc, 0, 0}, {0, 5 * kPi * kPi, 0}}, // the arc starts here
        {1.5, {15, 5, 0}, 10.0 + 0.5 * arc, {0, arc, 0}, {-5 * kPi * kPi, 0, 0}},
        {2.25, {7.5, 10, 0}, 12.5 + arc, {-10, 0, 0}, {0, 0, 0}},
        {3.0, {0, 10, 0}, 20.0 + arc, {-10, 0, 0}, {0, 0, 0}},
    };
    // Each row is checked in both directions, from parameter to point and distance and back again.
    // At a vertex the derivatives belong to the segment that starts there; at 3.0, the end of the
    // open polyline, they come from the last segment.
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.param);
        AcGePoint3d pt;
        ASSERT_EQ(p->getPointAtParam(r.param, pt), Acad::eOk);
        expectNear(pt, r.point);
        double dist = -1;
        ASSERT_EQ(p->getDistAtParam(r.param, dist), Acad::eOk);
        EXPECT_NEAR(dist, r.dist, kTol);
        double back = -1;
        ASSERT_EQ(p->getParamAtDist(r.dist, back), Acad::eOk);
        EXPECT_NEAR(back, r.param, kTol);
        ASSERT_EQ(p->getPointAtDist(r.dist, pt), Acad::eOk);
        expectNear(pt, r.point);
        ASSERT_EQ(p->getParamAtPoint(r.point, back), Acad::eOk);
        EXPECT_NEAR(back, r.param, kTol);
        ASSERT_EQ(p->getDistAtPoint(r.point, dist), Acad::eOk);
        EXPECT_NEAR(dist, r.dist, kTol);
        AcGeVector3d d;
        ASSERT_EQ(p->getFirstDeriv(r.param, d), Acad::eOk);
        expectNear(d, r.d1);
        ASSERT_EQ(p->getSecondDeriv(r.param, d), Acad::eOk);
        expectNear(d, r.d2);
    }
    AcGePoint3d pt;
    double value = 0;
    // Values outside the range are refused, not moved to the nearest end. The whole length is 20 +
    // 5 pi, so 21 + 5 pi lies one unit past it.
    EXPECT_EQ(p->getPointAtParam(3.5, pt), Acad::eInvalidInput);
    EXPECT_EQ(p->getPointAtParam(-0.1, pt), Acad::eInvalidInput);
    EXPECT_EQ(p->getDistAtParam(3.1, value), Acad::eInvalidInput);
    EXPECT_EQ(p->getParamAtDist(21 + arc, value), Acad::eInvalidInput);
    EXPECT_EQ(p->getParamAtPoint(AcGePoint3d(5, 1, 0), value), Acad::eInvalidInput);
    EXPECT_EQ(p->getParamAtPoint(AcGePoint3d(5, 0, 1e-3), value), Acad::eInvalidInput); // above the plane
    p->getEndPoint(pt);
    expectNear(pt, AcGePoint3d(0, 10, 0));

    // Closed: one more segment, ending at the start.
    const Pline c = slot(true);
    c->getEndParam(end);
    EXPECT_EQ(end, 4.0);
    c->getEndPoint(pt);
    expectNear(pt, AcGePoint3d(0, 0, 0));
    // The closing segment from (0,10) to (0,0) is 10 long, and half of it adds 5 to the open
    // length of 20 + 5 pi.
    ASSERT_EQ(c->getDistAtParam(3.5, value), Acad::eOk);
    EXPECT_NEAR(value, 25.0 + arc, kTol);
    // On a closed polyline this point is both parameter 0 and parameter 4. The lower one is the
    // answer.
    ASSERT_EQ(c->getParamAtPoint(AcGePoint3d(0, 0, 0), value), Acad::eOk);
    EXPECT_EQ(value, 0.0);
}

TEST(DbPolylineTest, DistancesOfALongPolylineMatchTheSumOfItsSegments)
{
    // 2000 vertices on a wavy line, every other segment an arc; the lengths summed with the
    // geometry library's own segments.
    AcDbPolyline p;
    for (int i = 0; i < 2000; ++i)
        p.addVertexAt(p.numVerts(), {i * 3.0, (i % 3) * 1.5}, i % 2 == 0 ? 0.3 : 0.0);
    std::vector<double> cumulative = {0.0};
    // Stops one short of the vertex count, because the last vertex of an open polyline starts no
    // segment. The 1999 lengths give 2000 running sums, where entry i is the distance at vertex i.
    for (unsigned int i = 0; i + 1 < p.numVerts(); ++i)
    {
        double length = 0.0;
        if (p.segType(i) == AcDbPolyline::kArc)
        {
            AcGeCircArc2d a;
            p.getArcSegAt(i, a);
            length = a.length(a.startAng(), a.endAng());
        }
        else
        {
            AcGeLineSeg2d l;
            p.getLineSegAt(i, l);
            length = l.length();
        }
        cumulative.push_back(cumulative.back() + length);
    }
    for (const double param : {0.0, 1.0, 17.25, 1000.5, 1998.0, 1998.999, 1999.0})
    {
        double dist = 0.0;
        ASSERT_EQ(p.getDistAtParam(param, dist), Acad::eOk);
        // The end parameter 1999 belongs to segment 1998, taken to its full length. Without the
        // limit the next line would read cumulative[2000], one past the last entry.
        const size_t whole = std::min<size_t>(static_cast<size_t>(param), 1998);
        // Straight interpolation of length is right for arcs too, because the parameter is
        // proportional to the angle turned. For 17.25 this is the sum up to vertex 17 plus a
        // quarter of segment 17.
        const double expected =
            cumulative[whole] + (cumulative[whole + 1] - cumulative[whole]) * (param - whole);
        // Looser than the default tolerance, since distances far along come from adding up to 1999
        // rounded lengths in two separate ways.
        EXPECT_NEAR(dist, expected, 1e-7) << param;
        double back = 0.0;
        ASSERT_EQ(p.getParamAtDist(dist, back), Acad::eOk);
        EXPECT_NEAR(back, param, 1e-9) << param;
    }
    // The table follows a change: the first arc now starts 3 further back.
    p.setPointAt(0, {-3.0, 0.0});
    AcGeCircArc2d first;
    ASSERT_EQ(p.getArcSegAt(0, first), Acad::eOk);
    const double firstLength = first.length(first.startAng(), first.endAng());
    // The first chord grows from about 3.35 to about 6.18, and the arc over it grows in the same
    // ratio, so an increase of more than 2 is certain.
    EXPECT_GT(firstLength, cumulative[1] + 2.0);
    double dist = 0.0;
    p.getDistAtParam(1000.0, dist);
    // Just the first segment changed, so its old length, cumulative[1], is taken out and the new
    // one put in. A length table kept from before the change would still give cumulative[1000].
    EXPECT_NEAR(dist, cumulative[1000] - cumulative[1] + firstLength, 1e-7);
}

// The first group of rows gives the point alone, with the nearest point measured in space; the
// calls at the end use the form with a viewing direction.
TEST(DbPolylineTest, ClosestPointsWithAndWithoutExtension)
{
    const Pline p = slot();
    struct Row
    {
        AcGePoint3d given;
        bool extend;
        AcGePoint3d expected;
    } rows[] = {
        {{20, 5, 0}, false, {15, 5, 0}}, // outside the arc, on its middle radius
        {{12, 2, 3}, false, {10 + 5 * std::cos(-std::atan2(3, 2)), 5 - 5 * std::sin(std::atan2(3, 2)), 0}},
        {{5, -3, 0}, false, {5, 0, 0}},
        {{-5, 0, 0}, false, {0, 0, 0}},
        {{-5, 0, 0}, true, {-5, 0, 0}},   // first segment run backwards
        {{-3, 12, 0}, true, {-3, 10, 0}}, // last segment run on
        {{5, 5, 0}, false, {5, 0, 0}},    // equally near two segments: the first wins
        {{10, 5, 0}, false, {10, 0, 0}},  // the arc's centre: its start
    };
    // In the second row the height 3 makes no difference, as the curve is flat. From the arc's
    // centre (10,5) the given point lies towards (2,-3), so the answer is 5 units that way, about
    // (12.77, 0.84).
    for (const Row& r : rows)
    {
        AcGePoint3d got;
        ASSERT_EQ(p->getClosestPointTo(r.given, got, r.extend), Acad::eOk);
        expectNear(got, r.expected);
    }
    // Seen along a slanted direction: the point is taken along it onto the plane first.
    AcGePoint3d got;
    // From (5,-2,2) two steps back along (0,-1,1) reach the plane at (5,0,0), which is on the
    // first segment. Dropping straight down would land at (5,-2,0) instead.
    ASSERT_EQ(p->getClosestPointTo(AcGePoint3d(5, -2, 2), AcGeVector3d(0, -1, 1), got), Acad::eOk);
    expectNear(got, AcGePoint3d(5, 0, 0));
    ASSERT_EQ(p->getClosestPointTo(AcGePoint3d(5, 3, 7), AcGeVector3d::kZAxis, got), Acad::eOk);
    expectNear(got, AcGePoint3d(5, 0, 0));
}

// Seen along a slanted direction the nearest point is the one nearest to the line of sight
// through the given point. Checked against a fine walk along the curve measuring each point's
// distance to that line, and by hand for the diagonal: its plane looks halved in x^2 along
// (1,0,1), so (t,t) is nearest to (10,0) where t^2 + (t - 10)^2 / 2 is least, t = 10/3.
TEST(DbPolylineTest, ClosestPointsAlongASlantedViewAreNearestToTheLineOfSight)
{
    // From (13,0,3) the line of sight meets the plane at (10,0,0). The nearest point measured
    // within the plane would be (5,5); setting the derivative 2t + (t - 10) to zero gives 10/3, so
    // the two ideas of nearest are clearly told apart.
    const AcGeVector3d slant = AcGeVector3d(1, 0, 1).normal();
    AcGePoint3d got;
    const Pline diagonal = makePolyline({{0, 0}, {10, 10}});
    ASSERT_EQ(diagonal->getClosestPointTo(AcGePoint3d(13, 0, 3), slant, got), Acad::eOk);
    expectNear(got, AcGePoint3d(10.0 / 3, 10.0 / 3, 0));

    const Pline flat = slot();
    Pline downwards = slot();
    // With the normal turned down, plane x becomes world -x and elevation 2 becomes z = -2. That
    // is why the points given for this polyline have negative x.
    downwards->setNormal(AcGeVector3d(0, 0, -1));
    downwards->setElevation(2);
    struct Row
    {
        const AcDbPolyline* polyline;
        AcGePoint3d given;
        AcGeVector3d direction;
    } rows[] = {
        {diagonal.get(), {2, 9, 4}, {1, 2, 3}},     {flat.get(), {17, 2, 5}, {1, 0, 1}}, // near the arc
        {flat.get(), {11, 8, -3}, {0.3, -1, 0.6}}, // inside the arc's circle
        {downwards.get(), {-12, 6, 1}, {2, 1, -1}}, {downwards.get(), {-3, 11, 0}, {-1, 1, 1}},
    };
    // Distance from a point to the line of sight: the part of the offset along the unit direction
    // is taken away, and the length of the rest remains. The direction must be made a unit vector
    // first, or the part removed would be wrong.
    const auto sightDistance = [](const AcGePoint3d& p, const AcGePoint3d& given, const AcGeVector3d& dir)
    {
        const AcGeVector3d u = dir.normal();
        const AcGeVector3d w = p - given;
        return (w - u * w.dotProduct(u)).length();
    };
    for (const Row& r : rows)
    {
        ASSERT_EQ(r.polyline->getClosestPointTo(r.given, r.direction, got), Acad::eOk);
        double endParam = 0.0;
        r.polyline->getEndParam(endParam);
        // A coarse walk, then a fine one round its best point.
        double walked = HUGE_VAL;
        double walkedParam = 0.0;
        AcGePoint3d walkedPoint;
        // Keeps the best point found so far in the captured variables, so a second walk can only
        // improve on the first. The range is cut to the curve's own parameters, because
        // getPointAtParam refuses anything outside them.
        const auto walk = [&](double from, double to, double step)
        {
            for (double param = std::max(0.0, from); param <= std::min(endParam, to); param += step)
            {
                AcGePoint3d p;
                ASSERT_EQ(r.polyline->getPointAtParam(param, p), Acad::eOk);
                if (sightDistance(p, r.given, r.direction) < walked)
                {
                    walked = sightDistance(p, r.given, r.direction);
                    walkedParam = param;
                    walkedPoint = p;
                }
            }
        };
        walk(0.0, endParam, 1e-3);
        // The window covers two coarse steps on either side of the best one, so a minimum lying
        // between coarse samples is still inside it.
        walk(walkedParam - 2e-3, walkedParam + 2e-3, 1e-7);
        double param = 0.0;
        EXPECT_EQ(r.polyline->getParamAtPoint(got, param), Acad::eOk);
        // One-sided on purpose: the walk sees samples, so the real nearest point may be slightly
        // closer than the best of them, but must not be farther.
        EXPECT_LE(sightDistance(got, r.given, r.direction), walked + 1e-9);
        // Much looser than the distance check. Near a minimum the distance hardly changes while
        // the point moves, so the walk fixes the distance far better than the place.
        expectNear(got, walkedPoint, 1e-3);
    }
}

// A point at infinity or NaN is on no curve and has no nearest point, on a short polyline and
// on a long one (whose search orders runs of segments by their distance).
TEST(DbPolylineTest, NonFinitePointsHaveNoParameterAndNoNearestPoint)
{
    // A mix of straight and bent segments, since the bulge is 0 at each third vertex and 0.2 or
    // 0.4 at the others.
    auto zigzag = std::make_unique<AcDbPolyline>();
    for (int i = 0; i < 1000; ++i)
        zigzag->addVertexAt(zigzag->numVerts(), AcGePoint2d(i, (i % 7) * 0.5), (i % 3) * 0.2);
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    // Each coordinate is bad in at least one entry. Comparisons with NaN are false, so a search
    // that merely keeps the smaller distance would finish without having chosen a segment.
    const AcGePoint3d given[] = {{nan, 1, 0}, {1, nan, 0}, {1, 1, nan}, {inf, 1, 0}, {1, -inf, 0}};
    const Pline shortOne = slot();
    for (const AcDbPolyline* p : {shortOne.get(), zigzag.get()})
    {
        for (const AcGePoint3d& g : given)
        {
            double param = 0.0;
            EXPECT_EQ(p->getParamAtPoint(g, param), Acad::eInvalidInput);
            AcGePoint3d got;
            EXPECT_EQ(p->getClosestPointTo(g, got, false), Acad::eInvalidInput);
            EXPECT_EQ(p->getClosestPointTo(g, got, true), Acad::eInvalidInput);
            EXPECT_EQ(p->getClosestPointTo(g, AcGeVector3d::kZAxis, got), Acad::eInvalidInput);
        }
    }
}

// The area is that of the polygon through the vertices, plus or minus the cap between each arc and
// its chord. A half circle of radius 5 has a cap of 12.5 pi, about 39.27.
TEST(DbPolylineTest, AreaCountsArcCapsWhicheverWayRound)
{
    const double semicircle = 12.5 * kPi;
    struct Row
    {
        const char* name;
        Pline p;
        double area;
    };
    // The rows own their polylines through unique_ptr and cannot be copied, so they are pushed one
    // by one; a braced list for the vector would need copies.
    std::vector<Row> rows;
    // An open polyline is measured as if a straight line joined its ends, so the open and the
    // closed slot have the same area.
    rows.push_back({"open slot", slot(false), 100 + semicircle});
    rows.push_back({"closed slot", slot(true), 100 + semicircle});
    rows.push_back({"square", square(), 100.0});
    // The polygon through two points has no area, so the whole result comes from the two caps: 2 *
    // 12.5 pi.
    rows.push_back({"circle of two bulges", makePolyline({{0, 0}, {10, 0}}, {1, 1}, true), 25 * kPi});
    // A square with its bottom edge bent inwards by a half circle (clockwise, inside).
    rows.push_back({"notched", makePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {-1, 0, 0, 0}, true),
                    100 - semicircle});
    // The slot walked the other way round, with its bulge turned to match. Signed sums would come
    // out negative, but the reported area must stay positive.
    rows.push_back({"clockwise slot", makePolyline({{0, 10}, {10, 10}, {10, 0}, {0, 0}}, {0, -1, 0, 0}),
                    100 + semicircle});
    for (Row& r : rows)
    {
        double area = -1;
        ASSERT_EQ(r.p->getArea(area), Acad::eOk);
        EXPECT_NEAR(area, r.area, 1e-9) << r.name;
    }
}

// --- Split, extend, reverse --------------------------------------------------------------------

TEST(DbPolylineTest, SplitPiecesKeepTheirPartOfEachArc)
{
    const Pline p = slot();
    AcGeDoubleArray params;
    // Just 0.5 and 1.5 count. The range is 0 to 3, so 7 and -1 fall outside it, 0 would cut off an
    // empty piece, and the repeated 0.5 must not add a piece of no length.
    for (const double v : {1.5, 0.5, 0.5, 7.0, -1.0, 0.0})
        params.append(v); // unsorted, repeated and outside ones
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(p->getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 3);
    // A bulge is the tangent of a quarter of the arc's angle. Half of the half circle turns pi /
    // 2, so its bulge is tan(pi / 8), about 0.414, and not half of the original 1.
    const double quarter = std::tan(kPi / 8.0); // a quarter turn of the half circle
    expectSameVertices(*asPolyline(pieces[0]), {{0, 0, 0, 0, 0}, {5, 0, 0, 0, 0}});
    expectSameVertices(*asPolyline(pieces[1]), {{5, 0, 0, 0, 0}, {10, 0, quarter, 0, 0}, {15, 5, 0, 0, 0}});
    expectSameVertices(*asPolyline(pieces[2]), {{15, 5, quarter, 0, 0}, {10, 10, 0, 0, 0}, {0, 10, 0, 0, 0}});
    // The pieces add up to the whole.
    double total = 0.0;
    // Each piece counts its parameters from 0 again, so its length is the distance at its own end
    // parameter.
    for (int i = 0; i < pieces.length(); ++i)
    {
        double end = 0.0, length = 0.0;
        asPolyline(pieces[i])->getEndParam(end);
        asPolyline(pieces[i])->getDistAtParam(end, length);
        total += length;
    }
    EXPECT_NEAR(total, 20 + 5 * kPi, kTol);
    deleteAll(pieces);

    // The same cut by points (the curve base turns points into parameters).
    AcGePoint3dArray points;
    points.append(AcGePoint3d(15, 5, 0));
    points.append(AcGePoint3d(5, 0, 0));
    ASSERT_EQ(p->getSplitCurves(points, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 3);
    expectSameVertices(*asPolyline(pieces[1]), {{5, 0, 0, 0, 0}, {10, 0, quarter, 0, 0}, {15, 5, 0, 0, 0}});
    deleteAll(pieces);

    // Widths are interpolated along a cut segment.
    const Pline w = makePolyline({{0, 0}, {10, 0}});
    // The width runs from 1 to 3 along the segment, so at a quarter of the way it is 1 + 0.25 * 2
    // = 1.5. Both pieces must have that width at the cut, or the outline would jump there.
    w->setWidthsAt(0, 1.0, 3.0);
    params.removeAll();
    params.append(0.25);
    ASSERT_EQ(w->getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    expectSameVertices(*asPolyline(pieces[0]), {{0, 0, 0, 1.0, 1.5}, {2.5, 0, 0, 1.5, 1.5}});
    // The last vertex of a piece starts no segment; it takes the width with which the segment
    // before it ends, here 3.0.
    expectSameVertices(*asPolyline(pieces[1]), {{2.5, 0, 0, 1.5, 3.0}, {10, 0, 0, 3.0, 3.0}});
    deleteAll(pieces);
}

// On a closed polyline the start is not a cut. Two cuts give two pieces, where an open polyline
// would give three, and the piece that crosses the start is joined into one.
TEST(DbPolylineTest, ClosedPolylinesSplitRoundTheirClosingPoint)
{
    const Pline p = square();
    AcGeDoubleArray params;
    params.append(3.0);
    params.append(1.0);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(p->getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    expectSameVertices(*asPolyline(pieces[0]), {{10, 0, 0, 0, 0}, {10, 10, 0, 0, 0}, {0, 10, 0, 0, 0}});
    // Runs from parameter 3 to 4 and on from 0 to 1, with the shared vertex (0,0) listed once.
    expectSameVertices(*asPolyline(pieces[1]), {{0, 10, 0, 0, 0}, {0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}});
    EXPECT_FALSE(asPolyline(pieces[1])->isClosed());
    deleteAll(pieces);

    params.removeAll();
    params.append(0.5);
    ASSERT_EQ(p->getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 1);
    // A single cut opens the polyline at that place: the one piece goes all the way round, and the
    // cut point (5,0) appears at both ends, giving six vertices.
    expectSameVertices(*asPolyline(pieces[0]), {{5, 0, 0, 0, 0},
                                                {10, 0, 0, 0, 0},
                                                {10, 10, 0, 0, 0},
                                                {0, 10, 0, 0, 0},
                                                {0, 0, 0, 0, 0},
                                                {5, 0, 0, 0, 0}});
    deleteAll(pieces);

    // Nothing to cut at: one copy.
    params.removeAll();
    // The square's range is 0 to 4, so nothing remains to cut at. The copy stays closed, unlike
    // the pieces made by real cuts.
    params.append(9.0);
    ASSERT_EQ(p->getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 1);
    EXPECT_TRUE(asPolyline(pieces[0])->isClosed());
    deleteAll(pieces);
}

// A parameter below the range extends the start, and for the form with a point the flag chooses
// the end: kTrue the start, kFalse the end.
TEST(DbPolylineTest, ExtendRunsTheEndSegmentsOnLinesStraightArcsRound)
{
    const Pline p = slot();
    // The first segment is 10 long, so half a parameter before the start is 5 units back, at
    // (-5,0). The end segment itself is lengthened; no vertex is added.
    ASSERT_EQ(p->extend(-0.5), Acad::eOk);
    AcGePoint3d pt;
    p->getStartPoint(pt);
    expectNear(pt, AcGePoint3d(-5, 0, 0));
    ASSERT_EQ(p->extend(Adesk::kFalse, AcGePoint3d(-2, 10, 0)), Acad::eOk);
    p->getEndPoint(pt);
    expectNear(pt, AcGePoint3d(-2, 10, 0));
    EXPECT_EQ(p->extend(1.5), Acad::eInvalidInput);                                 // inside
    EXPECT_EQ(p->extend(Adesk::kTrue, AcGePoint3d(-7, 1, 0)), Acad::eInvalidInput); // off the line

    // A lower half circle from (0,0) to (10,0) about (5,0) runs on to three quarters: (5,5).
    const Pline a = makePolyline({{0, 0}, {10, 0}}, {1});
    // From 180 degrees the arc ran to 360 and now runs on to 450, which is a sweep of 270 degrees.
    // A quarter of that is 67.5 degrees, so the bulge becomes tan(3 pi / 8), about 2.414.
    ASSERT_EQ(a->extend(Adesk::kFalse, AcGePoint3d(5, 5, 0)), Acad::eOk);
    expectSameVertices(*a, {{0, 0, std::tan(3 * kPi / 8), 0, 0}, {5, 5, 0, 0, 0}});
    // ... and backwards from its start by a quarter turn to (5,5) as well (the other way).
    const Pline b = makePolyline({{0, 0}, {10, 0}}, {1});
    ASSERT_EQ(b->extend(-0.5), Acad::eOk);
    expectSameVertices(*b, {{5, 5, std::tan(3 * kPi / 8), 0, 0}, {10, 0, 0, 0, 0}});
    // The arc already sweeps 270 degrees for one unit of parameter, so two more units would add
    // 540. One bulge cannot describe more than a full turn.
    EXPECT_EQ(b->extend(-2.0), Acad::eInvalidInput); // more than a turn

    // A closed polyline has no free end to run on from.
    EXPECT_EQ(square()->extend(5.0), Acad::eInvalidInput);
}

TEST(DbPolylineTest, ReversedPolylineRunsBackwardsThroughTheSamePoints)
{
    for (const bool closed : {false, true})
    {
        const Pline p = slot(closed);
        p->setWidthsAt(1, 0.5, 1.5);
        // clone() returns a new object that belongs to the caller, so the unique_ptr takes it
        // over. The original stays as the reference for the comparison.
        const Pline r(AcDbPolyline::cast(p->clone()));
        ASSERT_EQ(r->reverseCurve(), Acad::eOk);
        double end = 0.0;
        p->getEndParam(end);
        // The step 0.125 is exact in binary, so the loop reaches the end parameter itself and the
        // two end points are compared too.
        for (double t = 0.0; t <= end; t += 0.125)
        {
            AcGePoint3d a, b;
            p->getPointAtParam(t, a);
            r->getPointAtParam(end - t, b);
            expectNear(b, a);
        }
        // The arc's widths swap ends along with its direction.
        const unsigned int arcIndex = closed ? 2 : 1;
        double sw = 0, ew = 0, bulge = 0;
        r->getWidthsAt(arcIndex, sw, ew);
        r->getBulgeAt(arcIndex, bulge);
        EXPECT_EQ(sw, 1.5);
        EXPECT_EQ(ew, 0.5);
        // Walked backwards, the same arc turns the other way, so the bulge keeps its size and
        // changes sign.
        EXPECT_EQ(bulge, -1.0);
    }
}

// --- Transforms --------------------------------------------------------------------------------

TEST(DbPolylineTest, TransformsMoveEveryPointOfTheCurve)
{
    AcGeMatrix3d mirrorYZ;
    mirrorYZ.setToMirroring(AcGePlane(AcGePoint3d(1, 0, 0), AcGeVector3d::kXAxis));
    AcGeMatrix3d mirrorXY;
    mirrorXY.setToMirroring(AcGePlane(AcGePoint3d(0, 0, 2), AcGeVector3d::kZAxis));
    struct Row
    {
        const char* name;
        AcGeMatrix3d xform;
    } rows[] = {
        {"translation", AcGeMatrix3d::translation(AcGeVector3d(3, -2, 5))},
        {"rotation about Z", AcGeMatrix3d::rotation(0.7, AcGeVector3d::kZAxis, AcGePoint3d(1, 2, 0))},
        {"rotation about a slanted axis",
         AcGeMatrix3d::rotation(1.1, AcGeVector3d(1, 2, 3), AcGePoint3d(4, 0, 1))},
        {"scaling", AcGeMatrix3d::scaling(2.5, AcGePoint3d(1, 1, 1))},
        {"mirror in a vertical plane", mirrorYZ},
        {"mirror in a horizontal plane", mirrorXY},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const Pline original = slot(true);
        original->setElevation(1.5);
        original->setConstantWidth(0.4);
        const Pline moved(AcDbPolyline::cast(original->clone()));
        ASSERT_EQ(moved->transformBy(row.xform), Acad::eOk);
        for (double t = 0.0; t <= 4.0; t += 0.125)
        {
            AcGePoint3d a, b;
            original->getPointAtParam(t, a);
            moved->getPointAtParam(t, b);
            // Looser than usual, since the point passes through the transform on one side and a
            // newly derived plane on the other.
            expectNear(b, row.xform * a, 1e-8);
        }
        double area0 = 0, area1 = 0, width = 0;
        original->getArea(area0);
        moved->getArea(area1);
        // Lengths grow by s and areas by s * s: scaling by 2.5 turns the width 0.4 into 1.0 and
        // multiplies the area by 6.25.
        const double s = row.xform.scale();
        EXPECT_NEAR(area1, area0 * s * s, 1e-8);
        ASSERT_EQ(moved->getConstantWidth(width), Acad::eOk);
        EXPECT_NEAR(width, 0.4 * s, 1e-12);
    }
    // A mirror in a vertical plane keeps the normal and turns the bulges round.
    const Pline m = slot();
    m->transformBy(mirrorYZ);
    expectNear(m->normal(), AcGeVector3d::kZAxis);
    double bulge = 0;
    m->getBulgeAt(1, bulge);
    EXPECT_EQ(bulge, -1.0);

    // Non-uniform scaling: fine for lines, refused for arcs (nothing changes).
    AcGeMatrix3d stretch;
    // Starting from the identity, this doubles x alone. The corner (10,10) goes to (20,10), while
    // a circle would become an ellipse, which no bulge can describe.
    stretch.entry[0][0] = 2.0;
    const Pline lines = square();
    ASSERT_EQ(lines->transformBy(stretch), Acad::eOk);
    AcGePoint3d pt;
    lines->getPointAt(2, pt);
    expectNear(pt, AcGePoint3d(20, 10, 0));
    const Pline arcs = slot();
    EXPECT_EQ(arcs->transformBy(stretch), Acad::eNotApplicable);
    // Vertex 1 would be at (20,0) if the vertices had been moved before the arc was noticed. The
    // check for arcs has to come before the first change.
    arcs->getPointAt(1, pt);
    expectNear(pt, AcGePoint3d(10, 0, 0));
}

// --- Filing ------------------------------------------------------------------------------------

namespace
{
// A module-like polyline: the host polyline's fields first, then its own.
class PlineTestParam : public AcDbPolyline
{
public:
    ACRX_DECLARE_MEMBERS(PlineTestParam);
    int rule = 0;
    // The base part is written first and its error ends the writing, so nothing is added after a
    // failed polyline part. The stream has no field names: dwgInFields must read the same fields
    // in the same order.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        const Acad::ErrorStatus es = AcDbPolyline::dwgOutFields(filer);
        if (es != Acad::eOk)
            return es;
        filer->writeUInt32(1);
        filer->writeInt32(rule);
        return filer->filerStatus();
    }
    // Mirrors dwgOutFields. The base reads its own part completely, which leaves the filer exactly
    // at this class's first field.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        const Acad::ErrorStatus es = AcDbPolyline::dwgInFields(filer);
        if (es != Acad::eOk)
            return es;
        Adesk::UInt32 version = 0;
        filer->readUInt32(&version);
        filer->readInt32(&rule);
        return filer->filerStatus();
    }
};

// Sets values away from the defaults, so a field lost in filing shows up as a difference. The
// normal is not of unit length, and vertex 1 tapers, which rules out a single constant width.
Pline configured()
{
    Pline p = slot(true);
    p->setWidthsAt(1, 0.25, 0.75);
    p->setElevation(-4.5);
    p->setThickness(2.0);
    p->setNormal(AcGeVector3d(0, 1, 1));
    p->setPlinegen(true);
    p->setColorIndex(3);
    return p;
}

void expectSamePolyline(const AcDbPolyline& a, const AcDbPolyline& b)
{
    // Zero tolerance: filing must bring back the same numbers, not merely close ones.
    expectSameVertices(a, dataOf(b), 0.0);
    EXPECT_EQ(a.isClosed(), b.isClosed());
    EXPECT_EQ(a.hasPlinegen(), b.hasPlinegen());
    EXPECT_EQ(a.elevation(), b.elevation());
    EXPECT_EQ(a.thickness(), b.thickness());
    EXPECT_TRUE(a.normal().isEqualTo(b.normal()));
    EXPECT_EQ(a.colorIndex(), b.colorIndex());
}
} // namespace
ACRX_DXF_DEFINE_MEMBERS(PlineTestParam, AcDbPolyline, 29, 6, 0, PLINETESTPARAM, VdHostTests)

TEST(DbPolylineTest, DwgFilingRoundTripsAndEmbedsInADerivedClass)
{
    // The class description must be registered before cast() and clone() below can work with the
    // derived type.
    PlineTestParam::rxInit();
    const Pline p = configured();
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(p->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    AcDbPolyline back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    // The reader must take exactly what was written. Bytes left over here would be read as the
    // first field of a derived class.
    EXPECT_TRUE(filer.atEnd());
    expectSamePolyline(back, *p);

    // A derived class files the polyline part first; clone and copyFrom go through it.
    PlineTestParam derived;
    ASSERT_EQ(derived.copyFrom(p.get()), Acad::eOk); // a plain polyline into a derived one
    derived.rule = 7;
    expectSamePolyline(derived, *p);
    // clone() must give the derived type and not a plain polyline. The copied rule shows that the
    // derived fields travelled along.
    std::unique_ptr<PlineTestParam> copy(PlineTestParam::cast(derived.clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->rule, 7);
    expectSamePolyline(*copy, *p);
    AcDbPolyline plain;
    ASSERT_EQ(plain.copyFrom(copy.get()), Acad::eOk); // derived into plain: the polyline part
    expectSamePolyline(plain, *p);
    EXPECT_EQ(plain.copyFrom(nullptr), Acad::eNullObjectPointer);
}

// Reading must collect the values first and take them over once all of them are good, so that a
// refused stream leaves the target with the vertices it had.
TEST(DbPolylineTest, DamagedOrNewerStreamsAreRefusedAndChangeNothing)
{
    const Pline p = configured();
    vdhost::DwgMemoryFiler filer;
    p->dwgOutFields(&filer);
    // A copy, since the filer's own content is replaced for every cut below.
    const std::vector<std::uint8_t> whole = filer.bytes();
    const Pline target = slot();
    const std::vector<VertexData> before = dataOf(*target);

    // Cut anywhere in the polyline's part.
    for (const size_t cut : {whole.size() - 1, whole.size() - 20, whole.size() / 2})
    {
        filer.setBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + cut));
        EXPECT_NE(target->dwgInFields(&filer), Acad::eOk);
        expectSameVertices(*target, before, 0.0);
    }

    // A count far beyond the vertices that follow.
    const Pline entityOnly = slot();
    // Writes a stream by hand in the order the reader expects: the entity part, the version, the
    // polyline's fields, the count, and always one vertex. The version and the count can then be
    // made wrong one at a time.
    const auto header = [&](Adesk::UInt32 version, Adesk::UInt32 count)
    {
        filer.clear();
        entityOnly->AcDbEntity::dwgOutFields(&filer);
        filer.writeUInt32(version);
        filer.writeBoolean(false);
        filer.writeBoolean(false);
        filer.writeDouble(0.0);
        filer.writeDouble(0.0);
        filer.writeDouble(0.0);
        filer.writeVector3d(AcGeVector3d::kZAxis);
        filer.writeUInt32(count);
        filer.writePoint2d(AcGePoint2d(1, 1));
        filer.writeDouble(0.0);
        filer.writeDouble(0.0);
        filer.writeDouble(0.0);
        filer.rewind();
    };
    // Over four billion vertices are promised and one follows. The count must not be trusted for
    // reserving memory or for looping past the end of the data.
    header(1, 0xFFFFFFFFu);
    EXPECT_NE(target->dwgInFields(&filer), Acad::eOk);
    expectSameVertices(*target, before, 0.0);
    header(2, 1);
    // A newer version gets its own status, not a general read error: it tells the caller to keep
    // the object as a proxy.
    EXPECT_EQ(target->dwgInFields(&filer), Acad::eMakeMeProxy);
    expectSameVertices(*target, before, 0.0);
    // The counter-check: with the right version and count the same layout is read, so the two
    // refusals above came from those values and not from the way the stream was built.
    header(1, 1);
    ASSERT_EQ(target->dwgInFields(&filer), Acad::eOk);
    expectSameVertices(*target, {{1, 1, 0, 0, 0}}, 0.0);
}

TEST(DbPolylineTest, DxfGroupsRoundTripAndMalformedGroupsAreRefused)
{
    const Pline p = makePolyline({{1, 2}, {3, 4}}, {0.5, 0}, true);
    p->setElevation(2.0);
    AcDbDatabase db; // the entity part's layer names are looked up in it
    vdhost::DxfMemoryFiler filer(AcDb::kFileFiler, &db);
    ASSERT_EQ(p->dxfOutFields(&filer), Acad::eOk);
    // The polyline's groups in the reference order, after the entity part.
    std::vector<int> codes;
    // The entity part may contain the same group codes, so collecting starts at the polyline's own
    // subclass marker.
    bool inPolyline = false;
    for (const auto& item : filer.items())
    {
        if (item.code == 100 && item.text == L"AcDbPolyline")
            inPolyline = true;
        if (inPolyline)
            codes.push_back(item.code);
    }
    // After the marker come the count, the flags, the constant width and the elevation, then a 10
    // for each vertex. The 42 stands after the first vertex alone, as the second has no bulge to
    // write.
    EXPECT_EQ(codes, (std::vector<int>{100, 90, 70, 43, 38, 10, 42, 10}));
    filer.rewind();
    AcDbPolyline back;
    ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
    expectSamePolyline(back, *p);

    // Per-vertex widths and a normal.
    const Pline q = configured();
    filer.clear();
    ASSERT_EQ(q->dxfOutFields(&filer), Acad::eOk);
    filer.rewind();
    AcDbPolyline back2;
    ASSERT_EQ(back2.dxfInFields(&filer), Acad::eOk);
    expectSamePolyline(back2, *q);

    // Damaged copies of the first stream: each refused, the target unchanged.
    const std::vector<vdhost::DxfMemoryFiler::Item> good = [&]
    {
        vdhost::DxfMemoryFiler f(AcDb::kFileFiler, &db);
        p->dxfOutFields(&f);
        return f.items();
    }();
    size_t marker = 0;
    while (!(good[marker].code == 100 && good[marker].text == L"AcDbPolyline"))
        ++marker;
    // Each case starts from a fresh copy of the good stream, so it holds one kind of damage and
    // its status can be put down to that.
    const auto withChange = [&](auto change)
    {
        std::vector<vdhost::DxfMemoryFiler::Item> items = good;
        change(items);
        return items;
    };
    struct Case
    {
        const char* name;
        std::vector<vdhost::DxfMemoryFiler::Item> items;
        Acad::ErrorStatus status;
    } cases[] = {
        {"no subclass marker", withChange([&](auto& items) { items.erase(items.begin() + marker); }),
         Acad::eBadDxfSequence},
        {"count too large", withChange([&](auto& items) { items[marker + 1].integer = 3; }),
         Acad::eInvalidDxfCode},
        {"bulge before any vertex", withChange([&](auto& items) { items[marker + 5].code = 42; }),
         Acad::eInvalidDxfCode},
        {"negative width", withChange([&](auto& items) { items[marker + 3].real[0] = -1.0; }),
         Acad::eInvalidDxfCode},
    };
    const Pline target = slot();
    const std::vector<VertexData> before = dataOf(*target);
    for (Case& c : cases)
    {
        vdhost::DxfMemoryFiler bad(AcDb::kFileFiler, &db);
        bad.setItems(c.items);
        EXPECT_EQ(target->dxfInFields(&bad), c.status) << c.name;
        expectSameVertices(*target, before, 0.0);
    }
}

// --- Conversion from the old-style polyline ------------------------------------------------------

namespace
{
// The polyline's own values, then its vertices.
void addOldVertices(AcDb2dPolyline* old)
{
    // Put between two real vertices and far away at (50,50), so a conversion that fails to skip it
    // is plain to see in the vertex list.
    auto* control = new AcDb2dVertex(AcGePoint3d(50, 50, 0));
    control->setVertexType(AcDb::k2dSplineCtlVertex); // not on the curve
    for (AcDb2dVertex* v :
         {new AcDb2dVertex(AcGePoint3d(0, 0, 0), 0.0, 0.5, 1.0), new AcDb2dVertex(AcGePoint3d(10, 0, 0), 1.0),
          control, new AcDb2dVertex(AcGePoint3d(10, 10, 0))})
    {
        old->appendVertex(v);
        v->close(); // a vertex appended to a resident polyline stays open for write
    }
}

// The caller owns the result. Without vertices it can be added to a drawing first and filled
// afterwards, as the transfer test does.
AcDb2dPolyline* oldStyle(bool withVertices = true)
{
    auto* old = new AcDb2dPolyline;
    if (withVertices)
        addOldVertices(old);
    old->setNormal(AcGeVector3d(0, 0, -1));
    old->setElevation(2.5);
    old->setThickness(0.75);
    old->makeClosed();
    old->setColorIndex(6);
    return old;
}
} // namespace

TEST(DbPolylineTest, ConvertFromAnOldStylePolylineKeepsItsCurve)
{
    std::unique_ptr<AcDb2dPolyline> old(oldStyle());
    AcDbEntity* source = old.get();
    AcDbPolyline p;
    ASSERT_EQ(p.convertFrom(source, Adesk::kFalse), Acad::eOk);
    // Without transfer the source pointer is left alone, and the unique_ptr still owns the old
    // polyline.
    EXPECT_EQ(source, old.get());
    // Three vertices from four: the control vertex is left out, and the bulge of 1 still leads
    // from (10,0) to (10,10).
    expectSameVertices(p, {{0, 0, 0, 0.5, 1.0}, {10, 0, 1, 0, 0}, {10, 10, 0, 0, 0}});
    EXPECT_TRUE(p.isClosed());
    EXPECT_EQ(p.elevation(), 2.5);
    EXPECT_EQ(p.thickness(), 0.75);
    EXPECT_EQ(p.colorIndex(), 6);
    // Same plane: the vertices land on the old polyline's world points.
    AcGePoint3d mine;
    p.getPointAt(2, mine);
    // The normal points down, so x changes sign and elevation 2.5 becomes z = -2.5.
    expectNear(mine, AcGePoint3d(-10, 10, -2.5));

    AcDbPolyline other;
    AcDbEntity* notOld = &other;
    // A new-style polyline is not a valid source, even though it is a polyline.
    EXPECT_EQ(p.convertFrom(notOld), Acad::eIllegalEntityType);
}

TEST(DbPolylineTest, ConvertFromWithTransferTakesTheOldPolylinesPlace)
{
    AcDbDatabase db;
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    AcDb2dPolyline* appended = oldStyle(false);
    ASSERT_EQ(space->appendAcDbEntity(id, appended), Acad::eOk);
    // Both objects are closed here, because the polyline is opened again for write below.
    appended->close();
    space->close();
    AcDbObjectIdArray vertexIds;
    {
        AcDb2dPolyline* old = nullptr;
        ASSERT_EQ(acdbOpenObject(old, id, AcDb::kForWrite), Acad::eOk);
        addOldVertices(old); // resident: the vertices become objects of the drawing
        std::unique_ptr<AcDbObjectIterator> it(old->vertexIterator());
        // The ids are noted before the conversion, as afterwards the old polyline can no longer be
        // asked for them.
        for (it->start(); !it->done(); it->step())
            vertexIds.append(it->objectId());
        old->close();
    }
    // Four, because the control vertex is an object of the drawing as well, even though it is not
    // on the curve.
    ASSERT_EQ(vertexIds.length(), 4);

    AcDbEntity* source = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(source, id, AcDb::kForWrite), Acad::eOk);
    auto* p = new AcDbPolyline;
    ASSERT_EQ(p->convertFrom(source, Adesk::kTrue), Acad::eOk);
    // With transfer the caller's pointer is moved on to the new polyline, which also takes over
    // the old object's id. References to that id therefore now lead to the new object.
    EXPECT_EQ(source, p);
    EXPECT_EQ(p->objectId(), id);
    // The new polyline now belongs to the drawing, so it is closed and not deleted.
    p->close();

    AcDbPolyline* reopened = nullptr;
    ASSERT_EQ(acdbOpenObject(reopened, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(reopened->numVerts(), 3u);
    reopened->close();
    // The old vertices must not be left behind without an owner; this includes the control vertex
    // that was not converted.
    for (int i = 0; i < vertexIds.length(); ++i)
        EXPECT_TRUE(vertexIds[i].isErased()) << i;
}

// A projection can keep arcs if circles stay circles, as between parallel planes. Otherwise the
// result is possible for straight segments alone.
TEST(DbPolylineTest, ProjectionsOntoPlanesKeepArcsWhenTheyStayCircles)
{
    const Pline p = slot();
    const AcGePlane raised(AcGePoint3d(0, 0, 5), AcGeVector3d::kZAxis);
    AcDbCurve* curve = nullptr;
    // Along a slanted direction every point moves by the same vector: (5, 0, 5).
    ASSERT_EQ(p->getProjectedCurve(raised, AcGeVector3d(1, 0, 1), curve), Acad::eOk);
    // The projected curve is a new object owned by the caller.
    std::unique_ptr<AcDbPolyline> moved(AcDbPolyline::cast(curve));
    ASSERT_NE(moved, nullptr);
    for (double t = 0.0; t <= 3.0; t += 0.25)
    {
        AcGePoint3d a, b;
        p->getPointAtParam(t, a);
        moved->getPointAtParam(t, b);
        expectNear(b, a + AcGeVector3d(5, 0, 5));
    }
    // Straight down onto a slanted plane squeezes one direction: fine for lines only.
    const AcGePlane slanted(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 1));
    // Seen square on to this plane, lengths along y shrink by a factor of about 0.707 and those
    // along x do not, so the slot's half circle would become an ellipse.
    EXPECT_EQ(p->getOrthoProjectedCurve(slanted, curve), Acad::eNotApplicable);
    const Pline sq = square();
    ASSERT_EQ(sq->getProjectedCurve(slanted, AcGeVector3d::kZAxis, curve), Acad::eOk);
    std::unique_ptr<AcDbPolyline> flat(AcDbPolyline::cast(curve));
    AcGePoint3d corner;
    flat->getPointAt(2, corner);
    expectNear(corner, AcGePoint3d(10, 10, -10)); // z = -y on the plane y + z = 0
    // The direction (1,0,0) is at right angles to the normal (0,1,1), so it runs along the plane
    // and a point moved that way never reaches it.
    EXPECT_EQ(sq->getProjectedCurve(slanted, AcGeVector3d(1, 0, 0), curve), Acad::eInvalidInput);
}

TEST(DbPolylineTest, NearestPointsOfALongPolylineMatchASearchOfEverySegment)
{
    // Long enough for the search by boxes; checked against each segment's own nearest point.
    AcDbPolyline p;
    for (int i = 0; i < 1000; ++i)
        p.addVertexAt(p.numVerts(), {i * 2.0, 3.0 * std::sin(0.37 * i)}, i % 3 == 0 ? 0.4 : 0.0);
    for (int k = 0; k < 200; ++k)
    {
        // Spreads x from -50 to about 2050 and y between -8 and 8, so some points lie beyond
        // either end of the curve, which runs from x = 0 to 1998.
        const AcGePoint3d given(std::fmod(k * 97.3, 2100.0) - 50.0, 8.0 * std::cos(k * 0.7), 0.0);
        double best = HUGE_VAL;
        for (unsigned int i = 0; i + 1 < p.numVerts(); ++i)
        {
            // Every segment becomes a polyline of its own, so its nearest point is found without
            // the search over many segments that is being tested.
            AcDbPolyline one;
            AcGePoint2d a, b;
            double bulge = 0;
            p.getPointAt(i, a);
            p.getPointAt(i + 1, b);
            p.getBulgeAt(i, bulge);
            one.addVertexAt(0, a, bulge);
            one.addVertexAt(1, b);
            AcGePoint3d q;
            one.getClosestPointTo(given, q);
            best = std::min(best, q.distanceTo(given));
        }
        AcGePoint3d nearest;
        ASSERT_EQ(p.getClosestPointTo(given, nearest), Acad::eOk);
        // Distances are compared, not points, because two segments can be equally near and either
        // answer would be right.
        EXPECT_NEAR(nearest.distanceTo(given), best, 1e-9) << k;
        double param = 0;
        EXPECT_EQ(p.getParamAtPoint(nearest, param), Acad::eOk);
    }
    // Extended beyond the last segment (a line), far outside every box: the point on that
    // segment's line.
    AcDbPolyline last;
    AcGePoint2d a, b;
    // Vertex 998 has bulge 0, as 998 % 3 is 2, so the last segment is a straight line and its
    // extension is one as well.
    p.getPointAt(998, a);
    p.getPointAt(999, b);
    last.addVertexAt(0, a);
    last.addVertexAt(1, b);
    AcGePoint3d nearest, expected;
    const AcGePoint3d far(2500, 0, 0);
    ASSERT_EQ(p.getClosestPointTo(far, nearest, Adesk::kTrue), Acad::eOk);
    ASSERT_EQ(last.getClosestPointTo(far, expected, Adesk::kTrue), Acad::eOk);
    // Makes sure the case tests what it should: the curve ends at x = 1998, so a value above 2100
    // can come from the extension alone.
    EXPECT_GT(expected.x, 2100.0);
    EXPECT_NEAR(nearest.distanceTo(expected), 0.0, 1e-9);
}
} // namespace dbPolylineTest
