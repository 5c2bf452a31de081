// Triangles of a closed polyline as 3-D faces.

#include "vdutTriangulation.h"

#include "db/AcDbFace.h"
#include "db/AcDbPolyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace vdutTriangulationTest
{
namespace
{
// One corner of an outline. The bulge describes the segment that starts at this vertex, and 0
// makes it straight.
struct Vertex
{
    double x, y, bulge;
};

// Builds a polyline that belongs to no database, so the unique_ptr deletes it. The closed flag
// adds the segment from the last vertex to the first; callers therefore do not repeat the first
// vertex.
std::unique_ptr<AcDbPolyline> closedPolyline(const std::vector<Vertex>& vertices)
{
    auto polyline = std::make_unique<AcDbPolyline>();
    for (size_t i = 0; i < vertices.size(); ++i)
        polyline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(vertices[i].x, vertices[i].y),
                              vertices[i].bulge);
    polyline->setClosed(Adesk::kTrue);
    return polyline;
}

// Plain copy of what the checks need from an AcDbFace, so that the entity itself can be deleted at
// once.
struct Face
{
    AcGePoint3d corner[4];
    bool visible[4];
};

// Runs the tested function, passes its return value out through result and turns the returned
// pointers into Face values. Each entity is deleted at the end of its loop pass.
std::vector<Face> triangulate(AcDbPolyline* polyline, BOOL hide, int& result)
{
    AcArray<void*> faces;
    result = vdutTriangByPolyline(polyline, faces, hide);
    std::vector<Face> out;
    for (int i = 0; i < faces.length(); ++i)
    {
        // The array holds untyped pointers, so the cast must name the class the function really
        // created. Taking ownership first means the face is freed whatever the checks below
        // report.
        std::unique_ptr<AcDbFace> face(static_cast<AcDbFace*>(faces[i]));
        // A face without an object id is not in a database, which is why the caller may delete it
        // directly.
        EXPECT_FALSE(face->objectId().isValid());
        Face f;
        for (Adesk::UInt16 k = 0; k < 4; ++k)
        {
            face->getVertexAt(k, f.corner[k]);
            // Preset to false, so an edge whose flag could not be read counts as hidden.
            Adesk::Boolean visible = Adesk::kFalse;
            face->isEdgeVisibleAt(k, visible);
            f.visible[k] = visible != Adesk::kFalse;
        }
        out.push_back(f);
    }
    return out;
}

// Half the cross product of two sides in the XY plane. The absolute value makes the winding
// irrelevant, and the fourth corner is left out, so the result holds for triangles only.
double planArea(const Face& f)
{
    const AcGeVector3d u = f.corner[1] - f.corner[0];
    const AcGeVector3d v = f.corner[2] - f.corner[0];
    return 0.5 * std::fabs(u.x * v.y - u.y * v.x);
}

// On the outline of an axis-parallel polygon given by its corners: both ends on one side.
bool onOutline(const AcGePoint3d& a, const AcGePoint3d& b, const std::vector<Vertex>& outline)
{
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i)
    {
        // The side is lifted to the height of the tested point, so that only the plan position
        // counts; both points are expected at the same height.
        const AcGePoint3d p(outline[i].x, outline[i].y, a.z);
        const AcGePoint3d q(outline[(i + 1) % n].x, outline[(i + 1) % n].y, a.z);
        // A point lies on a segment when its distances to the two ends add up to the segment's
        // length. For the side (0,0)-(10,0) the point (10,5) gives 11.18 + 5 - 10 = 6.18, so a
        // rectangle's diagonal fails on every side.
        const double length = p.distanceTo(q);
        if (std::fabs(p.distanceTo(a) + a.distanceTo(q) - length) < 1e-9 &&
            std::fabs(p.distanceTo(b) + b.distanceTo(q) - length) < 1e-9)
            return true;
    }
    return false;
}

// Every side of every face is visible exactly when it lies on the outline; the third side
// governs edges 2 and 3 together. Gives the visible length.
double checkEdges(const std::vector<Face>& faces, const std::vector<Vertex>& outline)
{
    // The sum equals the outline's perimeter when each piece of the outline is a side of one face.
    // A gap makes it smaller, a piece covered twice makes it larger.
    double visibleLength = 0.0;
    for (const Face& f : faces)
    {
        // A triangle is stored as a four-cornered face whose last corner repeats the third. Edge 2
        // then has no length, and edge 3 runs from the third corner back to the first.
        EXPECT_TRUE(f.corner[3].isEqualTo(f.corner[2]));
        const AcGePoint3d* c = f.corner;
        const bool sides[3] = {onOutline(c[0], c[1], outline), onOutline(c[1], c[2], outline),
                               onOutline(c[2], c[0], outline)};
        EXPECT_EQ(f.visible[0], sides[0]);
        EXPECT_EQ(f.visible[1], sides[1]);
        EXPECT_EQ(f.visible[2], sides[2]);
        EXPECT_EQ(f.visible[3], sides[2]);
        visibleLength += (sides[0] ? c[0].distanceTo(c[1]) : 0.0) + (sides[1] ? c[1].distanceTo(c[2]) : 0.0) +
                         (sides[2] ? c[2].distanceTo(c[0]) : 0.0);
    }
    return visibleLength;
}

TEST(VdutTriangulationTest, ARectangleGivesTwoFacesWithTheDiagonalHidden)
{
    const std::vector<Vertex> outline = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}};
    auto rectangle = closedPolyline(outline);
    int result = 0;
    const std::vector<Face> faces = triangulate(rectangle.get(), TRUE, result);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(faces.size(), 2u);
    double area = 0.0;
    for (const Face& f : faces)
    {
        area += planArea(f);
        // Only three flags are counted, because the fourth repeats the third and would count the
        // diagonal twice when it falls there.
        int hidden = 0;
        for (bool v : {f.visible[0], f.visible[1], f.visible[2]})
            hidden += v ? 0 : 1;
        EXPECT_EQ(hidden, 1); // the diagonal
    }
    EXPECT_NEAR(area, 50.0, 1e-9);
    // The perimeter is 2 * (10 + 5) = 30; the diagonal adds nothing, since it does not lie on the
    // outline.
    EXPECT_NEAR(checkEdges(faces, outline), 30.0, 1e-9);

    // Without hiding every edge shows.
    const std::vector<Face> shown = triangulate(rectangle.get(), FALSE, result);
    ASSERT_EQ(shown.size(), 2u);
    for (const Face& f : shown)
        for (bool v : f.visible)
            EXPECT_TRUE(v);
}

TEST(VdutTriangulationTest, AConcaveOutlineIsFilledOnlyInside)
{
    // An L of area 75 and perimeter 40.
    const std::vector<Vertex> outline = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {5, 5, 0}, {5, 10, 0}, {0, 10, 0}};
    auto shape = closedPolyline(outline);
    int result = 0;
    const std::vector<Face> faces = triangulate(shape.get(), TRUE, result);
    EXPECT_EQ(result, 1);
    // A simple outline of n corners splits into n - 2 triangles, here 6 - 2 = 4.
    ASSERT_EQ(faces.size(), 4u);
    double area = 0.0;
    for (const Face& f : faces)
        area += planArea(f);
    // Filling the notch by the triangle (10,5), (5,5), (5,10) would add 12.5 and give 87.5.
    EXPECT_NEAR(area, 75.0, 1e-9);
    EXPECT_NEAR(checkEdges(faces, outline), 40.0, 1e-9);
}

// Outlines that cross themselves: the points added at the crossings split the sides, and every
// piece of every side stays visible (the kept area lies on one side of each piece).
TEST(VdutTriangulationTest, EveryPieceOfAnOutlineThatCrossesItselfStaysVisible)
{
    std::vector<Vertex> star;
    for (int k = 0; k < 5; ++k)
    {
        // Each step turns by 4 * pi / 5, or 144 degrees, from the top point. Neighbours in the
        // list are thus not neighbours on the circle, and the sides cross.
        const double a = 3.141592653589793 / 2 + k * 4 * 3.141592653589793 / 5;
        star.push_back({100 * std::cos(a), 100 * std::sin(a), 0});
    }
    // The chord of 144 degrees at radius 100 is 200 * sin(72 degrees), about 190.2, so the star's
    // perimeter is about 951.
    const double chord = 200 * std::sin(2 * 3.141592653589793 / 5);
    const struct
    {
        const char* name;
        std::vector<Vertex> outline;
        // Length of the outline as drawn, crossings included. The bow-tie has two upright sides of
        // 10 and two diagonals of 14.14, about 48.28 in all.
        double perimeter;
    } cases[] = {
        {"bow-tie", {{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}, 20 + 2 * std::sqrt(200.0)},
        {"five-pointed star", star, 5 * chord},
        {"bow-tie at survey coordinates",
         {{500000, 6000000, 0}, {500010, 6000010, 0}, {500010, 6000000, 0}, {500000, 6000010, 0}},
         20 + 2 * std::sqrt(200.0)},
    };
    for (const auto& c : cases)
    {
        auto shape = closedPolyline(c.outline);
        int result = 0;
        const std::vector<Face> faces = triangulate(shape.get(), TRUE, result);
        EXPECT_EQ(result, 1) << c.name;
        // The tolerance is wider than in the other tests because near 6,000,000 neighbouring
        // doubles already lie about 1e-9 apart.
        EXPECT_NEAR(checkEdges(faces, c.outline), c.perimeter, 1e-6) << c.name;
    }
}

TEST(VdutTriangulationTest, ElevationAndThicknessLiftTheFacesAndArcsAreIgnored)
{
    // Three of the four bulges would bend their sides into arcs; the expected area is still that
    // of the straight rectangle.
    auto lifted = closedPolyline({{0, 0, 0.5}, {10, 0, -1.0}, {10, 5, 0}, {0, 5, 0.3}});
    // Elevation and thickness add up: 10 + 2 puts every corner at z = 12.
    lifted->setElevation(10.0);
    lifted->setThickness(2.0);
    int result = 0;
    const std::vector<Face> faces = triangulate(lifted.get(), FALSE, result);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(faces.size(), 2u);
    double area = 0.0;
    for (const Face& f : faces)
    {
        area += planArea(f);
        for (const AcGePoint3d& c : f.corner)
            EXPECT_DOUBLE_EQ(c.z, 12.0);
    }
    EXPECT_NEAR(area, 50.0, 1e-9); // the vertices' rectangle, whatever the bulges
}

TEST(VdutTriangulationTest, NothingToTriangulate)
{
    // Starts at -1 so that the expected 0 must have come from the call.
    int result = -1;
    EXPECT_TRUE(triangulate(nullptr, TRUE, result).empty());
    EXPECT_EQ(result, 0);
    // Two vertices get no end mark and make no triangle.
    auto two = closedPolyline({{0, 0, 0}, {10, 0, 0}});
    EXPECT_TRUE(triangulate(two.get(), TRUE, result).empty());
    EXPECT_EQ(result, 0);
    // Three points on one line.
    auto flat = closedPolyline({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    // The outline is closed and has enough vertices, but it encloses no area, so neither a face
    // nor a success is reported.
    EXPECT_TRUE(triangulate(flat.get(), TRUE, result).empty());
    EXPECT_EQ(result, 0);
}
} // namespace
} // namespace vdutTriangulationTest
