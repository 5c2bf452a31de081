// Point-array utilities through the mathematics module: finding points, marking and removing
// duplicates, perpendicular feet on arcs and segments, chain ordering and centres of mass.

#include "VdUtMathematics.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vdUtMathematicsTest
{
namespace
{
const double kPi = 3.14159265358979323846;

AcGePoint3dArray points3d(std::initializer_list<AcGePoint3d> points)
{
    AcGePoint3dArray array;
    for (const AcGePoint3d& p : points)
        array.append(p);
    return array;
}

AcGePoint2dArray points2d(std::initializer_list<AcGePoint2d> points)
{
    AcGePoint2dArray array;
    for (const AcGePoint2d& p : points)
        array.append(p);
    return array;
}

TEST(VdUtMathematics, DuplicatesAreMarkedWithTheCallersValueAndRemoved)
{
    const AcGePoint3dArray points = points3d({{0, 0, 0}, {1, 1, 1}, {0, 0, 5}});
    AcArray<int> marks;
    int result = -1;
    ASSERT_EQ(VdUtMathematics::markDuplicatesPoints3D(points, marks, result, 7, 1e-5), 1);
    EXPECT_EQ(std::vector<int>(marks.begin(), marks.end()), (std::vector<int>{0, 0, 7}));
    EXPECT_EQ(result, 1);

    // The caller may change the marks and remove its own.
    marks[1] = 7;
    AcGePoint3dArray edited = points;
    ASSERT_EQ(VdUtMathematics::removeDuplicatesPoints3D(edited, marks, 7), 1);
    ASSERT_EQ(edited.length(), 1);
    EXPECT_EQ(edited[0], AcGePoint3d(0, 0, 0));

    // The tolerance form, as the grid-point test uses it: intersection points met twice.
    AcGePoint3dArray crossings = points3d({{1, 2, 0}, {1 + 1e-7, 2, 0}, {3, 4, 0}, {1, 2, 0}});
    ASSERT_EQ(VdUtMathematics::removeDuplicatesPoints3D(crossings, result, 1e-5), 1);
    EXPECT_EQ(crossings.length(), 2);
    EXPECT_EQ(result, 2);
    AcGePoint2dArray plane = points2d({{0, 0}, {0, 0}, {2, 2}});
    ASSERT_EQ(VdUtMathematics::removeDuplicatesPoints2D(plane, result, 1e-19), 1);
    EXPECT_EQ(plane.length(), 2);

    // A single point: 0, nothing touched.
    AcGePoint3dArray single = points3d({{1, 1, 1}});
    result = 42;
    EXPECT_EQ(VdUtMathematics::removeDuplicatesPoints3D(single, result, 1e-5), 0);
    EXPECT_EQ(single.length(), 1);
    EXPECT_EQ(result, 42);
    AcArray<int> noMarks;
    EXPECT_EQ(VdUtMathematics::markDuplicatesPoints2D(points2d({{1, 1}}), noMarks, result, 7, 1.0), 0);
}

TEST(VdUtMathematics, FindPointAnswersTheOneBasedNumberOfTheNearest)
{
    const AcGePoint3dArray points = points3d({{0, 0, 0}, {10, 0, 5}, {10, 0.05, 9}});
    int index = -1;
    ASSERT_EQ(VdUtMathematics::findPoint(points, AcGePoint3d(10, 0.04, 5), index, 0.1, 0.0), 1);
    EXPECT_EQ(index, 3);
    ASSERT_EQ(VdUtMathematics::findPoint(points, AcGePoint3d(10, 0.04, 5), index, 0.1, 1.0), 1);
    EXPECT_EQ(index, 2);
    ASSERT_EQ(VdUtMathematics::findPoint(points2d({{1, 1}, {2, 2}}), AcGePoint2d(5, 5), index, 0.1), 1);
    EXPECT_EQ(index, 0);
    index = -1;
    EXPECT_EQ(VdUtMathematics::findPoint(AcGePoint2dArray(), AcGePoint2d(5, 5), index, 0.1), 0);
    EXPECT_EQ(index, -1);
}

TEST(VdUtMathematics, NormalPointOnArcsAndSegments)
{
    // Counter-clockwise quarter circle of radius 10 about the origin.
    const AcGeCircArc2d arc(AcGePoint2d(0, 0), 10.0, 0.0, kPi / 2.0);
    AcGePoint2d foot(-1, -1);
    double offset = 0;
    ASSERT_EQ(VdUtMathematics::getNormalPoint(arc, AcGePoint2d(6, 8) * 1.5, foot, offset), 1);
    EXPECT_NEAR(foot.x, 6.0, 1e-9);
    EXPECT_NEAR(foot.y, 8.0, 1e-9);
    EXPECT_NEAR(offset, 5.0, 1e-9); // outside a counter-clockwise arc: to the right
    // The same arc clockwise (from (0, 10) to (10, 0)): the outside is to the left.
    const AcGeCircArc2d clockwise(AcGePoint2d(0, 0), 10.0, 0.0, kPi / 2.0, AcGeVector2d(0, 1), true);
    ASSERT_EQ(VdUtMathematics::getNormalPoint(clockwise, AcGePoint2d(9, 12), foot, offset), 1);
    EXPECT_NEAR(offset, -5.0, 1e-9);
    // Beyond the arc: the foot stays as it was and the code is passed on.
    foot.set(-1, -1);
    EXPECT_EQ(VdUtMathematics::getNormalPoint(arc, AcGePoint2d(5, -5), foot, offset), 0);
    EXPECT_EQ(foot, AcGePoint2d(-1, -1));
    // A whole circle is refused.
    const AcGeCircArc2d circle(AcGePoint2d(0, 0), 10.0, 0.0, 2.0 * kPi);
    EXPECT_EQ(VdUtMathematics::getNormalPoint(circle, AcGePoint2d(20, 0), foot, offset), 0);
    EXPECT_EQ(foot, AcGePoint2d(-1, -1));

    // A track switch tells its side from the sign on a segment.
    const AcGeLineSeg2d segment(AcGePoint2d(0, 0), AcGePoint2d(10, 0));
    ASSERT_EQ(VdUtMathematics::getNormalPoint(segment, AcGePoint2d(3, -2), foot, offset), 1);
    EXPECT_EQ(foot, AcGePoint2d(3, 0));
    EXPECT_DOUBLE_EQ(offset, 2.0);
    ASSERT_EQ(VdUtMathematics::getNormalPoint(segment, AcGePoint2d(10, 0), foot, offset), 1);
    EXPECT_EQ(offset, 0.0);
}

TEST(VdUtMathematics, SortPolylineAndCentreOfMass)
{
    const AcGePoint2dArray points = points2d({{2, 0}, {0, 0}, {1, 0}});
    AcArray<int> attributes;
    for (int a : {2, 0, 1})
        attributes.append(a);
    AcGePoint2dArray ordered = points2d({{9, 9}});
    AcGeDoubleArray values;
    ASSERT_EQ(
        VdUtMathematics::sortPolyline(points, attributes, AcGePoint3d(-1, 0, 50), ordered, values, 1e-9), 1);
    EXPECT_EQ(ordered.length(), 3);
    EXPECT_EQ(ordered[2], AcGePoint2d(2, 0));
    EXPECT_EQ(values[2], 2.0);
    EXPECT_EQ(
        VdUtMathematics::sortPolyline(AcGePoint2dArray(), attributes, AcGePoint3d(), ordered, values, 0.0),
        0);
    EXPECT_EQ(ordered.length(), 3);

    // A closed ring repeating its first point: the repeat is left out.
    const AcGePoint2d centre =
        VdUtMathematics::getCoordinatesCentreMass(points2d({{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}}));
    EXPECT_NEAR(centre.x, 2.0, 1e-12);
    EXPECT_NEAR(centre.y, 1.0, 1e-12);
    const AcGePoint2d fromSolid =
        VdUtMathematics::getCoordinatesCentreMass(points3d({{0, 0, 1}, {3, 0, 1}, {0, 3, 1}}));
    EXPECT_NEAR(fromSolid.x, 1.0, 1e-12);
    EXPECT_EQ(VdUtMathematics::getCoordinatesCentreMass(points2d({{1, 1}})), AcGePoint2d(-1e20, -1e20));
}
} // namespace
} // namespace vdUtMathematicsTest
