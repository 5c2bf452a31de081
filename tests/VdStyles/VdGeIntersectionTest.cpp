// Intersections of a point list with lines, arcs, circles and polyline entities, and of
// lightweight polylines, against points worked out by hand.

#include "VdGeIntersection.h"

#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSpline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <vector>

namespace vdGeIntersectionTest
{
namespace
{
constexpr double kPi = std::numbers::pi;

AcGePoint3dArray list(std::initializer_list<AcGePoint3d> points)
{
    AcGePoint3dArray array;
    for (const AcGePoint3d& p : points)
        array.append(p);
    return array;
}

void expectPoints(const AcGePoint3dArray& actual, std::initializer_list<AcGePoint3d> expected)
{
    ASSERT_EQ(actual.length(), static_cast<int>(expected.size()));
    int i = 0;
    for (const AcGePoint3d& p : expected)
    {
        EXPECT_NEAR(actual[i].x, p.x, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].y, p.y, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].z, p.z, 1e-9) << "point " << i;
        ++i;
    }
}

// Exposes the bulge-arc helper.
class ArcMaker : public VdGeIntersection
{
public:
    using VdGeIntersection::util_makeArc;
};

TEST(VdGeIntersection, UnboundedLineMeetsEverySegmentOnceAndASharedVertexTwice)
{
    const AcGePoint3dArray points = list({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    AcGePoint3dArray result;
    // x + y = 10 passes through the shared vertex (10, 0).
    EXPECT_EQ(VdGeIntersection::intLine(points, AcGeLine3d(AcGePoint3d(0, 10, 0), AcGePoint3d(5, 5, 0)), result),
              Acad::eOk);
    expectPoints(result, {{10, 0, 0}, {10, 0, 0}});

    // One point has no segment; the result keeps what it held.
    EXPECT_EQ(VdGeIntersection::intLine(list({{5, 5, 0}}), AcGeLine3d(AcGePoint3d(0, 10, 0), AcGePoint3d(5, 5, 0)),
                                        result),
              Acad::eOk);
    EXPECT_EQ(result.length(), 2);
}

// Only the argument is ever extended: modes 2 and 3 reach its extension, 0 and 1 do not.
TEST(VdGeIntersection, SegmentExtensionFollowsTheMode)
{
    const AcGePoint3dArray points = list({{0, 0, 0}, {10, 0, 0}});
    const AcGeLineSeg3d shortSegment(AcGePoint3d(5, 1, 0), AcGePoint3d(5, 3, 0));
    AcDbLine line(AcGePoint3d(5, 1, 0), AcGePoint3d(5, 3, 0));
    for (const auto& [mode, found] : std::vector<std::pair<AcDb::Intersect, bool>>{
             {AcDb::kOnBothOperands, false}, {AcDb::kExtendThis, false}, {AcDb::kExtendArg, true}, {AcDb::kExtendBoth, true}})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        AcGePoint3dArray result;
        EXPECT_EQ(VdGeIntersection::intLine(points, shortSegment, mode, nullptr, result), Acad::eOk);
        EXPECT_EQ(VdGeIntersection::intLine(points, line, mode, nullptr, result), Acad::eOk);
        if (found)
            expectPoints(result, {{5, 0, 0}, {5, 0, 0}});
        else
            EXPECT_TRUE(result.isEmpty());
    }
    // Along the long segment's own extension nothing is found in any mode.
    AcGePoint3dArray result;
    VdGeIntersection::intLine(points, AcGeLineSeg3d(AcGePoint3d(20, -1, 0), AcGePoint3d(20, 1, 0)), AcDb::kExtendThis,
                              nullptr, result);
    EXPECT_TRUE(result.isEmpty());
}

// Skew lines meet only as seen along the plane's normal; the point lies on the list's segment.
TEST(VdGeIntersection, APlaneProjectsAlongItsNormal)
{
    const AcGePoint3dArray points = list({{0, 0, 0}, {10, 0, 0}});
    const AcGeLineSeg3d above(AcGePoint3d(5, -1, 5), AcGePoint3d(5, 1, 5));
    const AcGePlane plan(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
    AcGePoint3dArray result;
    VdGeIntersection::intLine(points, above, AcDb::kOnBothOperands, nullptr, result);
    EXPECT_TRUE(result.isEmpty());
    VdGeIntersection::intLine(points, above, AcDb::kOnBothOperands, &plan, result);
    expectPoints(result, {{5, 0, 0}});

    // The circle of radius 2 about (0, 0, 7) seen from above meets y = 1 at x = -sqrt 3 and +sqrt 3.
    AcGePoint3dArray onCircle;
    const AcGeCircArc3d raised(AcGePoint3d(0, 0, 7), AcGeVector3d::kZAxis, 2.0);
    VdGeIntersection::intCircle(list({{-5, 1, 0}, {5, 1, 0}}), raised, AcDb::kOnBothOperands, &plan, onCircle);
    expectPoints(onCircle, {{-std::sqrt(3.0), 1, 7}, {std::sqrt(3.0), 1, 7}});
}

// The quarter arc of radius 2 about the origin in the first quadrant against y = 1: the arc
// holds (sqrt 3, 1); its circle also (-sqrt 3, 1), first in the order of the segment.
TEST(VdGeIntersection, ArcsAndCirclesGiveThePointsOnThem)
{
    const AcGePoint3dArray points = list({{-5, 1, 0}, {5, 1, 0}});
    const double r3 = std::sqrt(3.0);
    AcDbArc arc(AcGePoint3d::kOrigin, 2.0, 0.0, kPi / 2);
    AcDbCircle circle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 2.0);
    struct Case
    {
        AcDb::Intersect mode;
        std::vector<AcGePoint3d> onArc;
    };
    const Case cases[] = {{AcDb::kOnBothOperands, {{r3, 1, 0}}},
                          {AcDb::kExtendThis, {{r3, 1, 0}}},
                          {AcDb::kExtendArg, {{-r3, 1, 0}, {r3, 1, 0}}},
                          {AcDb::kExtendBoth, {{-r3, 1, 0}, {r3, 1, 0}}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        AcGePoint3dArray result;
        EXPECT_EQ(VdGeIntersection::intArc(points, arc, c.mode, nullptr, result), Acad::eOk);
        ASSERT_EQ(result.length(), static_cast<int>(c.onArc.size()));
        for (int i = 0; i < result.length(); ++i)
            EXPECT_TRUE(result[i].isEqualTo(c.onArc[i]));
        AcGePoint3dArray full;
        EXPECT_EQ(VdGeIntersection::intCircle(points, circle, c.mode, nullptr, full), Acad::eOk);
        expectPoints(full, {{-r3, 1, 0}, {r3, 1, 0}});
    }
}

TEST(VdGeIntersection, BulgeArcsTurnByTheSignOfTheBulge)
{
    struct Case
    {
        double bulge;
        AcGeVector3d normal;
        AcGePoint3d centre;
        double included;
    };
    // From (0, 0) to (10, 0): bulge 1 is a half circle about (5, 0); tan(pi/8) a quarter circle
    // about (5, 5) for a counter-clockwise turn (the arc runs below the chord), (5, -5) for a
    // clockwise one.
    const double quarter = std::tan(kPi / 8);
    const Case cases[] = {{1.0, AcGeVector3d::kZAxis, {5, 0, 2}, kPi},
                          {-1.0, -AcGeVector3d::kZAxis, {5, 0, 2}, kPi},
                          {quarter, AcGeVector3d::kZAxis, {5, 5, 2}, kPi / 2},
                          {-quarter, -AcGeVector3d::kZAxis, {5, -5, 2}, kPi / 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bulge);
        AcGeCircArc3d arc;
        ASSERT_EQ(ArcMaker::util_makeArc(AcGePoint3d(0, 0, 2), AcGePoint3d(10, 0, 2), c.bulge, AcGeVector3d::kZAxis, arc),
                  Acad::eOk);
        EXPECT_TRUE(arc.center().isEqualTo(c.centre));
        EXPECT_TRUE(arc.normal().isEqualTo(c.normal));
        EXPECT_NEAR(arc.endAng() - arc.startAng(), c.included, 1e-12);
        EXPECT_TRUE(arc.startPoint().isEqualTo(AcGePoint3d(0, 0, 2)));
        EXPECT_TRUE(arc.endPoint().isEqualTo(AcGePoint3d(10, 0, 2)));
    }
    AcGeCircArc3d untouched;
    EXPECT_EQ(ArcMaker::util_makeArc(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0), 1.0, AcGeVector3d::kZAxis, untouched),
              Acad::eInvalidInput);
}

class VdGeIntersectionPolylines : public vdStoreTest::StoreTest
{
protected:
    // A 2-D polyline of the drawing, open for read (its vertices are opened by id).
    AcDb2dPolyline* add2d(std::initializer_list<AcGePoint3d> vertices, std::initializer_list<double> bulges = {},
                          bool closed = false)
    {
        AcGeDoubleArray b;
        for (double v : bulges)
            b.append(v);
        auto* pline = new AcDb2dPolyline(AcDb::k2dSimplePoly, list(vertices), 0.0, closed, 0, 0,
                                         bulges.size() > 0 ? &b : nullptr);
        m_ids.push_back(vdStoreTest::appendToModelSpace(m_db, pline));
        AcDb2dPolyline* opened = nullptr;
        EXPECT_EQ(acdbOpenObject(opened, m_ids.back(), AcDb::kForRead), Acad::eOk);
        return opened;
    }
    AcDb3dPolyline* add3d(std::initializer_list<AcGePoint3d> vertices, bool closed)
    {
        m_ids.push_back(vdStoreTest::appendToModelSpace(m_db, new AcDb3dPolyline(AcDb::k3dSimplePoly, list(vertices), closed)));
        AcDb3dPolyline* opened = nullptr;
        EXPECT_EQ(acdbOpenObject(opened, m_ids.back(), AcDb::kForRead), Acad::eOk);
        return opened;
    }

    AcDbDatabase m_db;
    std::vector<AcDbObjectId> m_ids;
};

TEST_F(VdGeIntersectionPolylines, TwoDimensionalPolylinesMeetByTheirSegmentsAndBulges)
{
    const AcGePoint3dArray vertical = list({{5, -10, 0}, {5, 10, 0}});
    for (const auto& [bulge, y] : std::vector<std::pair<double, double>>{{1.0, -5.0}, {-1.0, 5.0}, {0.0, 0.0}})
    {
        SCOPED_TRACE(bulge);
        AcDb2dPolyline* pline = add2d({{0, 0, 0}, {10, 0, 0}}, {bulge, 0.0});
        AcGePoint3dArray result;
        EXPECT_EQ(VdGeIntersection::intPline(vertical, *pline, AcDb::kOnBothOperands, nullptr, result), Acad::eOk);
        pline->close();
        expectPoints(result, {{5, y, 0}});
    }

    // The closing segment of a closed polyline, (10, 10) to (0, 0), would cross x = 5 at y = 5.
    AcDb2dPolyline* closed = add2d({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {}, true);
    AcGePoint3dArray result;
    EXPECT_EQ(VdGeIntersection::intPline(list({{5, -1, 0}, {5, 20, 0}}), *closed, AcDb::kOnBothOperands, nullptr, result),
              Acad::eOk);
    closed->close();
    expectPoints(result, {{5, 0, 0}});

    AcDb3dPolyline* closed3d = add3d({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true);
    AcGePoint3dArray result3d;
    EXPECT_EQ(VdGeIntersection::intPline(list({{5, -1, 0}, {5, 20, 0}}), *closed3d, AcDb::kOnBothOperands, nullptr,
                                         result3d),
              Acad::eOk);
    closed3d->close();
    expectPoints(result3d, {{5, 0, 0}});
}

// Extension reaches only the last segment: the first segment's line y = -x would meet
// y = 5 at (-5, 5), the last segment's line x = 0 meets it at (0, 5).
TEST_F(VdGeIntersectionPolylines, OnlyTheLastSegmentIsExtended)
{
    const AcGePoint3dArray horizontal = list({{-10, 5, 0}, {10, 5, 0}});
    AcDb2dPolyline* pline = add2d({{4, -4, 0}, {0, 0, 0}, {0, 1, 0}});
    AcDb3dPolyline* pline3d = add3d({{4, -4, 0}, {0, 0, 0}, {0, 1, 0}}, false);
    for (const AcDb::Intersect mode : {AcDb::kOnBothOperands, AcDb::kExtendThis, AcDb::kExtendArg, AcDb::kExtendBoth})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        AcGePoint3dArray result;
        EXPECT_EQ(VdGeIntersection::intPline(horizontal, *pline, mode, nullptr, result), Acad::eOk);
        EXPECT_EQ(VdGeIntersection::intPline(horizontal, *pline3d, mode, nullptr, result), Acad::eOk);
        if (mode == AcDb::kExtendArg || mode == AcDb::kExtendBoth)
            expectPoints(result, {{0, 5, 0}, {0, 5, 0}});
        else
            EXPECT_TRUE(result.isEmpty());
    }
    pline->close();
    pline3d->close();
}

// A spline-fit polyline is met through its spline: the point found lies on that spline and on
// the list's segment.
TEST_F(VdGeIntersectionPolylines, SplineFitPolylinesAreMetThroughTheirSpline)
{
    const AcGePoint3dArray vertical = list({{5, -10, 0}, {5, 10, 0}});
    m_ids.push_back(vdStoreTest::appendToModelSpace(
        m_db, new AcDb3dPolyline(AcDb::k3dQuadSplinePoly, list({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}}), false)));
    AcDb3dPolyline* pline = nullptr;
    ASSERT_EQ(acdbOpenObject(pline, m_ids.back(), AcDb::kForRead), Acad::eOk);
    AcGePoint3dArray result;
    EXPECT_EQ(VdGeIntersection::intPline(vertical, *pline, AcDb::kOnBothOperands, nullptr, result), Acad::eOk);
    AcDbSpline* spline = nullptr;
    ASSERT_EQ(pline->getSpline(spline), Acad::eOk);
    pline->close();
    std::unique_ptr<AcDbSpline> owned(spline);
    ASSERT_EQ(result.length(), 1);
    EXPECT_NEAR(result[0].x, 5.0, 1e-6);
    EXPECT_GT(result[0].y, 0.0);
    AcGePoint3d closest;
    ASSERT_EQ(spline->getClosestPointTo(result[0], closest), Acad::eOk);
    EXPECT_LT(closest.distanceTo(result[0]), 1e-6);
}

std::unique_ptr<AcDbPolyline> lightweight(std::initializer_list<std::pair<AcGePoint2d, double>> vertices)
{
    auto pline = std::make_unique<AcDbPolyline>();
    unsigned int i = 0;
    for (const auto& [point, bulge] : vertices)
        pline->addVertexAt(i++, point, bulge);
    return pline;
}

TEST(VdGeIntersection, LightweightPolylinesReportWhetherThisCallFoundAnything)
{
    const auto horizontal = lightweight({{{0, 0}, 0.0}, {{10, 0}, 0.0}});
    const auto vertical = lightweight({{{5, -5}, 0.0}, {{5, 5}, 0.0}});
    const auto farAway = lightweight({{{50, -5}, 0.0}, {{50, 5}, 0.0}});
    // Bulge 1 from (0, 0) to (10, 0): the lower half circle about (5, 0).
    const auto halfCircle = lightweight({{{0, 0}, 1.0}, {{10, 0}, 0.0}});
    const auto longVertical = lightweight({{{5, -10}, 0.0}, {{5, 10}, 0.0}});

    AcGePoint3dArray result;
    EXPECT_EQ(VdGeIntersection::intPline(*horizontal, *vertical, result), Acad::eOk);
    EXPECT_EQ(VdGeIntersection::intPline(*halfCircle, *longVertical, result), Acad::eOk);
    EXPECT_EQ(VdGeIntersection::intPline(*longVertical, *halfCircle, result), Acad::eOk);
    expectPoints(result, {{5, 0, 0}, {5, -5, 0}, {5, -5, 0}});

    // Polylines that do not meet: status 1, the array as it was, also when it held points.
    AcGePoint3dArray empty;
    EXPECT_EQ(VdGeIntersection::intPline(*horizontal, *farAway, empty), Acad::eNotImplementedYet);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(VdGeIntersection::intPline(*horizontal, *farAway, result), Acad::eNotImplementedYet);
    EXPECT_EQ(result.length(), 3);

    AcGePoint3dArray withSegment;
    EXPECT_EQ(VdGeIntersection::intPline(*halfCircle, AcGeLineSeg2d(AcGePoint2d(0, -3), AcGePoint2d(10, -3)), withSegment),
              Acad::eOk);
    expectPoints(withSegment, {{1, -3, 0}, {9, -3, 0}});
    EXPECT_EQ(VdGeIntersection::intPline(*halfCircle, AcGeLineSeg2d(AcGePoint2d(0, 3), AcGePoint2d(10, 3)), withSegment),
              Acad::eNotImplementedYet);
    EXPECT_EQ(withSegment.length(), 2);
}
} // namespace
} // namespace vdGeIntersectionTest
