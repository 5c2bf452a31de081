// AcDbEntity::boundingBoxIntersectWith: where the outlines of two entities' bounding boxes
// cross, against boxes worked out by hand.

#include "db/AcDbEntity.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbXline.h"
#include "ge/AcGePlane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace dbBoundingBoxIntersectTest
{
namespace
{
struct Expected
{
    double x, y, z;
};

// The points as found, in any order, each matched once.
void expectPoints(const AcGePoint3dArray& points, std::vector<Expected> expected, const char* what)
{
    ASSERT_EQ(points.length(), static_cast<int>(expected.size())) << what;
    for (const AcGePoint3d& point : points)
    {
        const auto match = std::find_if(expected.begin(), expected.end(), [&](const Expected& e) {
            return point.distanceTo(AcGePoint3d(e.x, e.y, e.z)) < 1e-9;
        });
        EXPECT_NE(match, expected.end()) << what << ": unexpected (" << point.x << ", " << point.y << ", "
                                         << point.z << ")";
        if (match != expected.end())
            expected.erase(match);
    }
}
} // namespace

// Boxes [0,10]x[0,4] and [5,15]x[2,8]: the first's right side meets the second's bottom at
// (10, 2), its top meets the second's left side at (5, 4).
TEST(DbBoundingBoxIntersect, OverlappingBoxesCrossTwice)
{
    AcDbLine a(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 4, 0));
    AcDbLine b(AcGePoint3d(15, 8, 0), AcGePoint3d(5, 2, 0));
    AcGePoint3dArray points;
    EXPECT_EQ(a.boundingBoxIntersectWith(&b, AcDb::kOnBothOperands, points, 0, 0), Acad::eOk);
    expectPoints(points, {{10, 2, 0}, {5, 4, 0}}, "a with b");

    // The two lines themselves do not meet; their boxes do, the same way round.
    AcGePoint3dArray back;
    EXPECT_EQ(b.boundingBoxIntersectWith(&a, AcDb::kExtendBoth, back, 0, 0), Acad::eOk);
    expectPoints(back, {{10, 2, 0}, {5, 4, 0}}, "b with a");
}

TEST(DbBoundingBoxIntersect, SeparateNestedAndTouchingBoxes)
{
    AcDbLine a(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 4, 0));
    const struct
    {
        AcGePoint3d from, to;
        std::vector<Expected> expected;
        const char* what;
    } cases[] = {
        {{20, 0, 0}, {30, 4, 0}, {}, "apart"},
        {{2, 1, 0}, {8, 3, 0}, {}, "inside"},
        // Sides on one line give the ends of their common part.
        {{10, 0, 0}, {20, 4, 0}, {{10, 0, 0}, {10, 4, 0}}, "side by side"},
        {{10, 4, 0}, {20, 9, 0}, {{10, 4, 0}}, "corner to corner"},
    };
    for (const auto& c : cases)
    {
        AcDbLine b(c.from, c.to);
        AcGePoint3dArray points;
        EXPECT_EQ(a.boundingBoxIntersectWith(&b, AcDb::kOnBothOperands, points, 0, 0), Acad::eOk) << c.what;
        expectPoints(points, c.expected, c.what);
    }
}

// Without a plane the boxes are taken in the XY plane; with one they are the rectangles of the
// boxes projected onto it, and the points lie on it.
TEST(DbBoundingBoxIntersect, InAPlane)
{
    AcDbLine a(AcGePoint3d(0, 0, 3), AcGePoint3d(10, 4, 7));
    AcDbLine b(AcGePoint3d(5, 2, -1), AcGePoint3d(15, 8, 1));
    AcGePoint3dArray flat;
    EXPECT_EQ(a.boundingBoxIntersectWith(&b, AcDb::kOnBothOperands, flat, 0, 0), Acad::eOk);
    expectPoints(flat, {{10, 2, 0}, {5, 4, 0}}, "no plane");

    const AcGePlane raised(AcGePoint3d(0, 0, 5), AcGeVector3d(0, 0, 1));
    AcGePoint3dArray onRaised;
    EXPECT_EQ(a.boundingBoxIntersectWith(&b, AcDb::kOnBothOperands, raised, onRaised, 0, 0), Acad::eOk);
    expectPoints(onRaised, {{10, 2, 5}, {5, 4, 5}}, "plane z = 5");

    // Seen along x: a spans y 0..4, z 3..7; b spans y 2..8, z -1..1: apart.
    const AcGePlane side(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0));
    AcGePoint3dArray onSide;
    EXPECT_EQ(a.boundingBoxIntersectWith(&b, AcDb::kOnBothOperands, side, onSide, 0, 0), Acad::eOk);
    EXPECT_EQ(onSide.length(), 0);

    // Seen along y: a spans x 0..10, z 3..7; c spans x 5..15, z 5..9: crossings at x 10, z 5
    // and x 5, z 7, on the plane y = 0.
    AcDbLine c(AcGePoint3d(5, 40, 5), AcGePoint3d(15, 50, 9));
    const AcGePlane front(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0));
    AcGePoint3dArray onFront;
    EXPECT_EQ(a.boundingBoxIntersectWith(&c, AcDb::kOnBothOperands, front, onFront, 0, 0), Acad::eOk);
    expectPoints(onFront, {{10, 0, 5}, {5, 0, 7}}, "plane y = 0");
}

TEST(DbBoundingBoxIntersect, WithoutExtentsOrOtherEntity)
{
    AcDbLine a(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 4, 0));
    AcDbXline endless;
    endless.setBasePoint(AcGePoint3d(0, 0, 0));
    endless.setUnitDir(AcGeVector3d(1, 0, 0));
    AcGePoint3dArray points;
    AcDbExtents extents;
    const Acad::ErrorStatus noExtents = endless.getGeomExtents(extents);
    if (noExtents != Acad::eOk)
    {
        EXPECT_EQ(a.boundingBoxIntersectWith(&endless, AcDb::kOnBothOperands, points, 0, 0), noExtents);
        EXPECT_EQ(points.length(), 0);
    }
    EXPECT_EQ(a.boundingBoxIntersectWith(nullptr, AcDb::kOnBothOperands, points, 0, 0), Acad::eNullEntityPointer);
    EXPECT_EQ(points.length(), 0);
}
} // namespace dbBoundingBoxIntersectTest
