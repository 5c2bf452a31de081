// The area between a curve and its chord: circular segments in closed form, the generic
// measure of the base beside them, and polylines against their polygons.

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePolyline2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace geCurveAreaTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;

TEST(GeCurveArea, ArcSegmentsInClosedFormAndByTheGenericMeasure)
{
    struct Case
    {
        double radius, start, end, area;
    };
    const Case cases[] = {
        {2, 0, kPi, 2 * kPi},                            // a half circle
        {2, 0, kPi / 2, 4 * (kPi / 4 - 0.5)},            // a quarter: sector less triangle
        {500, 1.2, 1.3, 125000 * (0.1 - std::sin(0.1))}, // a flat vertical curve
        {3, 0.5, 0.5 + 2 * kPi, 9 * kPi},                // the whole circle
        {3, 2, 1, 4.5 * (1 - std::sin(1.0))},            // parameters in either order
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.radius << " " << c.start << " " << c.end);
        const AcGeCircArc2d arc(AcGePoint2d(10, -4), c.radius, 0, 2 * kPi);
        double value = -1;
        ASSERT_TRUE(arc.area(c.start, c.end, value));
        EXPECT_NEAR(value, c.area, 1e-12 * std::max(1.0, c.area));
        double generic = -1;
        ASSERT_TRUE(arc.AcGeCurve2d::area(c.start, c.end, generic));
        EXPECT_NEAR(generic, c.area, 1e-8 * std::max(1.0, c.area));
    }
}

TEST(GeCurveArea, PolylinesAndLines)
{
    AcGePoint2dArray points;
    points.append(AcGePoint2d(0, 0));
    points.append(AcGePoint2d(1, 1));
    points.append(AcGePoint2d(2, 0));
    const AcGePolyline2d roof(points);
    double value = -1;
    ASSERT_TRUE(roof.area(0, 2, value));
    EXPECT_NEAR(value, 1.0, 1e-12);
    ASSERT_TRUE(roof.area(1.5, 0.5, value));
    EXPECT_NEAR(value, 0.25, 1e-12);
    // A polyline crossing its chord: the two triangles cancel.
    points.append(AcGePoint2d(3, -1));
    points.append(AcGePoint2d(4, 0));
    ASSERT_TRUE(AcGePolyline2d(points).area(0, 4, value));
    EXPECT_NEAR(value, 0.0, 1e-12);

    const AcGeLineSeg2d line(AcGePoint2d(1, 2), AcGePoint2d(7, 5));
    ASSERT_TRUE(line.area(0, 1, value));
    EXPECT_NEAR(value, 0.0, 1e-12);

    value = 42;
    EXPECT_FALSE(roof.area(0, std::numeric_limits<double>::quiet_NaN(), value));
    EXPECT_FALSE(roof.area(-std::numeric_limits<double>::infinity(), 1, value));
    EXPECT_EQ(value, 42);
    ASSERT_TRUE(roof.area(1, 1, value));
    EXPECT_EQ(value, 0);
}
} // namespace
} // namespace geCurveAreaTest
