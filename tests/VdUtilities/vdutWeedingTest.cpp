// Duplicate removal, curves weeded into polylines and point chains weeded by length and turn.

#include "vdutWeeding.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace vdutWeedingTest
{
namespace
{
// Lets a test write its points as a braced list and still pass the array type the tested functions
// need.
AcGePoint3dArray pointsOf(const std::vector<AcGePoint3d>& list)
{
    AcGePoint3dArray out;
    for (const AcGePoint3d& p : list)
        out.append(p);
    return out;
}

// The length is checked with a fatal assertion, since the loop would otherwise read past the end
// of a shorter array. Points are compared within the library's default tolerance.
void expectPoints(const AcGePoint3dArray& actual, const std::vector<AcGePoint3d>& expected, const char* what)
{
    ASSERT_EQ(actual.length(), static_cast<int>(expected.size())) << what;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(actual[static_cast<int>(i)].isEqualTo(expected[i])) << what << ": point " << i;
}

// The vertices of a lightweight polyline at its elevation.
std::vector<AcGePoint3d> verticesOf(const AcDbPolyline& polyline)
{
    std::vector<AcGePoint3d> out;
    for (unsigned int i = 0; i < polyline.numVerts(); ++i)
    {
        // The overload for a 3-D point supplies the z coordinate as well, so a wrong elevation
        // makes the comparison fail.
        AcGePoint3d p;
        polyline.getPointAt(i, p);
        out.push_back(p);
    }
    return out;
}

TEST(VdutWeedingTest, DuplicatesAreRemovedKeepingTheOrder)
{
    AcArray<AcGePoint2d> one;
    one.append(AcGePoint2d(1, 2));
    // A list of one point is left as it is, and 0 reports that nothing was removed.
    EXPECT_EQ(vdutRemoveDuplicatesPoints2D(one), 0);
    EXPECT_EQ(one.length(), 1);

    AcArray<AcGePoint2d> pair;
    pair.append(AcGePoint2d(1, 2));
    pair.append(AcGePoint2d(1, 2));
    EXPECT_EQ(vdutRemoveDuplicatesPoints2D(pair), 1);
    ASSERT_EQ(pair.length(), 1);
    EXPECT_EQ(pair[0], AcGePoint2d(1, 2));

    AcGePoint3dArray points = pointsOf({{0, 0, 1}, {1, 0, 2}, {0, 0, 1}, {2, 0, 3}, {1, 0, 2}, {2, 1, 4}});
    // The repeated points are not neighbours here: the third equals the first and the fifth equals
    // the second. Two are removed, yet the result is 1, so it tells whether anything was removed
    // and not how many.
    EXPECT_EQ(vdutRemoveDuplicatesPoints3D(points), 1);
    expectPoints(points, {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {2, 1, 4}}, "3-D");
    AcGePoint3dArray single = pointsOf({{5, 5, 5}});
    EXPECT_EQ(vdutRemoveDuplicatesPoints3D(single), 0);
    EXPECT_EQ(single.length(), 1);
}

TEST(VdutWeedingTest, ACircleIsWalkedFromItsStartPoint)
{
    // Radius 10: 62.83 long; the point at distance d is at the angle d / 10.
    AcDbCircle circle(AcGePoint3d(0, 0, 3), AcGeVector3d::kZAxis, 10.0);
    AcDbEntity* result = nullptr;
    ASSERT_EQ(vdutObjectWeeding(&circle, result, 10.0, 0), 1);
    // The weeded curve is a new entity that the caller has to delete.
    std::unique_ptr<AcDbEntity> owned(result);
    auto* polyline = AcDbPolyline::cast(result);
    ASSERT_NE(polyline, nullptr);
    // The start point appears again as the last vertex, so the polyline is complete without the
    // closed flag.
    EXPECT_FALSE(polyline->isClosed());
    EXPECT_DOUBLE_EQ(polyline->elevation(), 3.0);
    const std::vector<AcGePoint3d> v = verticesOf(*polyline);
    ASSERT_EQ(v.size(), 8u); // 0, 10, ... 60 and the full length
    for (int k = 0; k < 7; ++k)
    {
        // At distance 10 * k on a radius of 10 the angle is k radians, which is why k goes
        // straight into the cosine.
        EXPECT_NEAR(v[k].x, 10.0 * std::cos(k), 1e-9) << k;
        EXPECT_NEAR(v[k].y, 10.0 * std::sin(k), 1e-9) << k;
    }
    EXPECT_TRUE(v.back().isEqualTo(v.front()));

    // Equal steps: floor(62.83 / 10) = 6 equal pieces, so seven points and the last repeats
    // the first.
    AcDbEntity* equal = nullptr;
    ASSERT_EQ(vdutObjectWeeding(&circle, equal, 10.0, 1), 1);
    std::unique_ptr<AcDbEntity> ownedEqual(equal);
    const std::vector<AcGePoint3d> e = verticesOf(*AcDbPolyline::cast(equal));
    ASSERT_EQ(e.size(), 7u);
    // Six equal pieces of the circle span 60 degrees each, and their chord is 20 * sin(30 degrees)
    // = 10.
    for (size_t k = 0; k + 1 < e.size(); ++k)
        EXPECT_NEAR(e[k].distanceTo(e[k + 1]), 20.0 * std::sin(M_PI / 6.0), 1e-9) << k;
}

TEST(VdutWeedingTest, ArcsAndEllipsesEndOnTheirEndPoint)
{
    // A quarter of radius 10, 15.71 long: points at 0, 5, 10, 15 and the end.
    AcDbArc arc(AcGePoint3d(0, 0, 0), 10.0, 0.0, M_PI / 2);
    AcDbEntity* result = nullptr;
    ASSERT_EQ(vdutObjectWeeding(&arc, result, 5.0, 0), 1);
    std::unique_ptr<AcDbEntity> owned(result);
    const std::vector<AcGePoint3d> v = verticesOf(*AcDbPolyline::cast(result));
    ASSERT_EQ(v.size(), 5u);
    // Distance 5 on radius 10 is an angle of 0.5, and the fourth point at distance 15 is at 1.5.
    // The last piece is only 0.71 long.
    EXPECT_NEAR(v[1].x, 10.0 * std::cos(0.5), 1e-9);
    EXPECT_NEAR(v[3].y, 10.0 * std::sin(1.5), 1e-9);
    EXPECT_TRUE(v.back().isEqualTo(AcGePoint3d(0, 10, 0)));

    // An ellipse ends on the point at its full length.
    AcDbEllipse ellipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(20, 0, 0), 0.5, 0.0, M_PI);
    AcDbEntity* fromEllipse = nullptr;
    ASSERT_EQ(vdutObjectWeeding(&ellipse, fromEllipse, 7.0, 0), 1);
    std::unique_ptr<AcDbEntity> ownedEllipse(fromEllipse);
    const std::vector<AcGePoint3d> w = verticesOf(*AcDbPolyline::cast(fromEllipse));
    // Fewer than three points would leave the loop below without a single pass.
    ASSERT_GE(w.size(), 3u);
    EXPECT_TRUE(w.front().isEqualTo(AcGePoint3d(20, 0, 0)));
    EXPECT_NEAR(w.back().x, -20.0, 1e-6);
    EXPECT_NEAR(w.back().y, 0.0, 1e-6);
    // The final pair is left out because the last piece is the remainder and may be shorter than
    // the step.
    for (size_t k = 0; k + 2 < w.size(); ++k)
    {
        double d0 = 0.0, d1 = 0.0;
        // The step is measured along the curve, not as the straight distance between vertices, so
        // both points are turned back into distances on the ellipse.
        ellipse.getDistAtPoint(w[k], d0);
        ellipse.getDistAtPoint(w[k + 1], d1);
        EXPECT_NEAR(d1 - d0, 7.0, 1e-6) << k;
    }
}

TEST(VdutWeedingTest, SplinesGiveFlatOrSpacePolylines)
{
    // All the fit points have z = 5, so the curve lies in a horizontal plane and a lightweight
    // polyline with that elevation can hold it.
    AcDbSpline flat(pointsOf({{0, 0, 5}, {10, 5, 5}, {20, 0, 5}}));
    AcDbEntity* result = nullptr;
    ASSERT_EQ(vdutObjectWeeding(&flat, result, 3.0, 0), 1);
    std::unique_ptr<AcDbEntity> owned(result);
    auto* polyline = AcDbPolyline::cast(result);
    ASSERT_NE(polyline, nullptr);
    EXPECT_NEAR(polyline->elevation(), 5.0, 1e-9);
    const std::vector<AcGePoint3d> v = verticesOf(*polyline);
    ASSERT_GT(v.size(), 4u);
    EXPECT_TRUE(v.front().isEqualTo(AcGePoint3d(0, 0, 5)));
    EXPECT_TRUE(v.back().isEqualTo(AcGePoint3d(20, 0, 5)));
    // The fit points are kept among the walked ones.
    bool middleKept = false;
    for (const AcGePoint3d& p : v)
        middleKept = middleKept || p.isEqualTo(AcGePoint3d(10, 5, 5));
    EXPECT_TRUE(middleKept);

    // These fit points rise from z = 0 to z = 4. One elevation cannot describe them, so the result
    // has to be a 3-D polyline.
    AcDbSpline rising(pointsOf({{0, 0, 0}, {10, 5, 2}, {20, 0, 4}}));
    AcDbEntity* space = nullptr;
    ASSERT_EQ(vdutObjectWeeding(&rising, space, 3.0, 1), 1);
    std::unique_ptr<AcDbEntity> ownedSpace(space);
    auto* poly3d = AcDb3dPolyline::cast(space);
    ASSERT_NE(poly3d, nullptr);
    EXPECT_FALSE(poly3d->isClosed());
    AcGePoint3d end;
    poly3d->getEndPoint(end);
    EXPECT_TRUE(end.isEqualTo(AcGePoint3d(20, 0, 4)));
}

TEST(VdutWeedingTest, OtherEntitiesAndStepsThatWouldNotAdvance)
{
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 10.0);
    // A marker that is neither null nor a result the function could make. It is only compared, and
    // shows at the end that the failing calls left the output pointer alone.
    AcDbEntity* const unset = reinterpret_cast<AcDbEntity*>(&line);
    AcDbEntity* result = unset;
    EXPECT_EQ(vdutObjectWeeding(&line, result, 1.0, 0), 0);
    EXPECT_EQ(vdutObjectWeeding(nullptr, result, 1.0, 0), 0);
    // Steps that would keep a walk from ending or advancing. NaN fails every comparison, so a
    // plain "step <= 0" lets it through, and 1e-300 is positive but vanishes when added: 10.0 +
    // 1e-300 is still 10.0.
    for (double step : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(), 1e-300})
        for (int equal : {0, 1})
            EXPECT_EQ(vdutObjectWeeding(&circle, result, step, equal), 0) << step << " " << equal;
    EXPECT_EQ(result, unset);
}

TEST(VdutWeedingTest, ChainsWeededByLengthAndTurn)
{
    // One chain with its limits and outcome. A limit of 0 switches that test off, and the expected
    // points are read only when the result is 1.
    struct Case
    {
        const char* what;
        std::vector<AcGePoint3d> input;
        double minLength, maxAngle;
        int result;
        std::vector<AcGePoint3d> expected;
    };
    const Case cases[] = {
        {"no limit", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.0, 0.0, 0, {}},
        {"two points", {{0, 0, 0}, {1, 0, 0}}, 1.0, 0.1, 0, {}},
        {"open collinear chain",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}},
         0.0,
         0.01,
         1,
         {{0, 0, 0}, {4, 0, 0}}},
        // The length is measured from the input point before, not from the last kept one.
        {"short segment",
         {{0, 0, 0}, {1, 0, 0}, {1, 5, 0}, {6, 5, 0}},
         2.0,
         0.0,
         1,
         {{0, 0, 0}, {1, 5, 0}, {6, 5, 0}}},
        // Directions just above and just below the X axis (near 0 and near 2 pi) hardly turn.
        {"zigzag about the X axis",
         {{0, 0, 0}, {10, 0.01, 0}, {20, 0, 0}, {30, 0, 0}},
         0.0,
         0.01,
         1,
         {{0, 0, 0}, {30, 0, 0}}},
        {"zigzag about the Y axis",
         {{0, 0, 0}, {0.01, 10, 0}, {0, 20, 0}, {0, 30, 0}},
         0.0,
         0.01,
         1,
         {{0, 0, 0}, {0, 30, 0}}},
        {"closed square with a point on a side",
         {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}},
         0.0,
         0.01,
         1,
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}},
        {"closed chain with nothing kept", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {0, 0, 0}}, 100.0, 0.0, 0, {}},
    };
    for (const Case& c : cases)
    {
        // Starts with a foreign point, so the checks also show that the output is cleared both
        // when the function succeeds and when it returns 0.
        AcGePoint3dArray output = pointsOf({{9, 9, 9}});
        // In the zigzag cases the direction changes by about 0.002, below the limit of 0.01, so
        // only the ends remain. The square's corners turn by a quarter circle and stay, while the
        // point in the middle of a side goes.
        EXPECT_EQ(vdutWeedPointsByLineSeg(pointsOf(c.input), output, c.minLength, c.maxAngle), c.result) << c.what;
        if (c.result == 1)
            expectPoints(output, c.expected, c.what);
        else
            EXPECT_EQ(output.length(), 0) << c.what;
    }
}
} // namespace
} // namespace vdutWeedingTest
