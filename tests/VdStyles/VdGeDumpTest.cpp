// The debug dump entry points leave everything as it was.

#include "VdGeDump.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

namespace vdGeDumpTest
{
namespace
{
// Passes each kind of point, polyline and line segment to its dump overload with a different
// second argument, then checks that the named array and polyline still hold what was put in; the
// temporaries are only required not to crash.
TEST(VdGeDump, EveryDumpReturnsWithoutTouchingItsValue)
{
    const VdGeDump dump;
    (void)dump;
    AcGePoint3dArray points;
    points.append(AcGePoint3d(1, 2, 3));
    AcDbPolyline pline;
    pline.addVertexAt(0, AcGePoint2d(1, 1));
    VdGeDump::dumpPoint(points[0], 1);
    VdGeDump::dumpPoint(AcGePoint2d(1, 2), 2);
    VdGeDump::dumpPolyline(points, 3);
    VdGeDump::dumpPolyline(AcGePolyline2d(), 4);
    VdGeDump::dumpPolyline(AcGePolyline3d(), 5);
    VdGeDump::dumpPolyline(&pline, 6);
    // A null entity pointer must be accepted too; the cast gives it the pointer overload's type.
    VdGeDump::dumpPolyline(static_cast<const AcDbPolyline*>(nullptr), 7);
    VdGeDump::dumpLine(AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(1, 0)), 8);
    VdGeDump::dumpLine(AcGeLineSeg3d(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), 9);
    // One point went in, so a length of 1 shows that neither dump of the array added or removed
    // any.
    EXPECT_EQ(points.length(), 1);
    EXPECT_EQ(points[0], AcGePoint3d(1, 2, 3));
    EXPECT_EQ(pline.numVerts(), 1u);
}
} // namespace
} // namespace vdGeDumpTest
