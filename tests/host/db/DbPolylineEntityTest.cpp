// The lightweight polyline as an entity: what it draws (markers, arcs, widths), grips, object
// snaps by marker, extents, explode, edge subentities and its listing.

#include "db/AcDbArc.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/DbEntityGeometry.h"
#include "db/DbListOutput.h"
#include "ge/AcGeCurve3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiPrimitive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace dbPolylineEntityTest
{
using vdhost::GiDisplayContext;
using vdhost::GiDisplayList;
using vdhost::GiPrimitive;

namespace
{
constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-9;

// (0,0) -> (10,0), a counter-clockwise half circle about (10,5) to (10,10), then to (0,10).
std::unique_ptr<AcDbPolyline> slot()
{
    // Left open, it has three segments. Segment i starts at vertex i and carries marker i + 1,
    // which the tests below rely on: the arc is segment 1 with marker 2. Its bulge is tan(180 / 4
    // degrees) = 1.
    auto p = std::make_unique<AcDbPolyline>();
    p->addVertexAt(0, {0, 0});
    p->addVertexAt(1, {10, 0}, 1.0);
    p->addVertexAt(2, {10, 10});
    p->addVertexAt(3, {0, 10});
    return p;
}

void expectNear(const AcGePoint3d& a, const AcGePoint3d& b, double tol = kTol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Looks for the point at any index, so the tests using it don't depend on the order in which
// points are answered.
bool contains(const AcGePoint3dArray& points, const AcGePoint3d& p)
{
    for (int i = 0; i < points.length(); ++i)
        if (points[i].distanceTo(p) < 1e-9)
            return true;
    return false;
}

GiDisplayList drawn(AcDbPolyline& p)
{
    GiDisplayList list;
    GiDisplayContext context(list);
    context.draw(&p);
    return list;
}

// The sink is handed nothing but the text, so the listing collects here. keepListing appends,
// because a listing may arrive in several calls; a test clears the string before it starts.
std::wstring s_listed;
void keepListing(const ACHAR* text)
{
    s_listed += text;
}
} // namespace

TEST(DbPolylineEntityTest, SegmentsAreDrawnWithTheirMarkers)
{
    const auto p = slot();
    p->setThickness(2.0);
    const GiDisplayList list = drawn(*p);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].kind, GiPrimitive::kPolyline);
    EXPECT_EQ(list[0].traits.marker, 1);
    expectNear(list[0].points.back(), AcGePoint3d(10, 0, 0));
    // The arc: centre (10,5), radius 5, from (10,0) half a turn counter-clockwise.
    EXPECT_EQ(list[1].kind, GiPrimitive::kArc);
    EXPECT_EQ(list[1].traits.marker, 2);
    expectNear(list[1].center, AcGePoint3d(10, 5, 0));
    EXPECT_NEAR(list[1].radius, 5.0, kTol);
    EXPECT_NEAR(list[1].sweep, kPi, kTol);
    // The start vector runs from the centre (10,5) to the arc's start (10,0), which is straight
    // down.
    EXPECT_NEAR(list[1].startVector.normal().y, -1.0, kTol);
    EXPECT_EQ(list[2].traits.marker, 3);
    for (const GiPrimitive& g : list)
        EXPECT_EQ(g.traits.thickness, 2.0);

    // A clockwise arc is drawn counter-clockwise from its end, over the same points.
    p->setBulgeAt(1, -1.0);
    const GiDisplayList cw = drawn(*p);
    ASSERT_EQ(cw.size(), 3u);
    // The chord from (10,0) to (10,10) is a diameter, so the centre stays put when the bulge
    // changes sign and only the side changes. The start vector now points up to (10,10), and the
    // sweep stays positive.
    expectNear(cw[1].center, AcGePoint3d(10, 5, 0));
    EXPECT_NEAR(cw[1].startVector.normal().y, 1.0, kTol);
    EXPECT_NEAR(cw[1].sweep, kPi, kTol);
}

TEST(DbPolylineEntityTest, WideSegmentsAreFilledBands)
{
    auto p = std::make_unique<AcDbPolyline>();
    p->addVertexAt(0, {0, 0}, 0.0, 1.0, 3.0);
    p->addVertexAt(1, {10, 0});
    const GiDisplayList list = drawn(*p);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, GiPrimitive::kPolygon);
    EXPECT_TRUE(list[0].filled);
    // Half the start width either side at the start, half the end width at the end.
    std::vector<AcGePoint3d> expected = {{0, 0.5, 0}, {10, 1.5, 0}, {10, -1.5, 0}, {0, -0.5, 0}};
    // The order counts as well: along the left of travel from start to end, then back along the
    // right, which makes one simple outline.
    ASSERT_EQ(list[0].points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        expectNear(list[0].points[i], expected[i]);

    // A dot: two half circles of constant width r about a centre; every band point lies
    // between radius 0 and r.
    auto dot = std::make_unique<AcDbPolyline>();
    // The centre line has radius 0.5 and the width reaches 0.5 to either side, so the band's inner
    // edge shrinks to the centre (0.5 - 0.5 = 0) and its outer edge has radius 0.5 + 0.5 = 1. The
    // check below accepts those two radii and nothing between them.
    dot->addVertexAt(0, {-0.5, 0}, 1.0);
    dot->addVertexAt(1, {0.5, 0}, 1.0);
    // Closing uses the second vertex's bulge for the way back; without it there would be one band
    // instead of two.
    dot->setClosed(true);
    dot->setConstantWidth(1.0);
    const GiDisplayList bands = drawn(*dot);
    ASSERT_EQ(bands.size(), 2u);
    for (const GiPrimitive& g : bands)
    {
        EXPECT_TRUE(g.filled);
        for (const AcGePoint3d& pt : g.points)
        {
            const double r = pt.distanceTo(AcGePoint3d::kOrigin);
            EXPECT_TRUE(std::fabs(r) < 1e-9 || std::fabs(r - 1.0) < 1e-9) << r;
        }
    }
}

TEST(DbPolylineEntityTest, GripsAtVerticesAndSegmentMiddlesMoveAndBend)
{
    const auto p = slot();
    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    ASSERT_EQ(p->getGripPoints(grips, modes, ids), Acad::eOk);
    ASSERT_EQ(grips.length(), 7); // 4 vertices, 3 segment middles
    // Vertex grips come first, then the middles in segment order: with 4 vertices, grip 4 is the
    // middle of segment 0 and grip 5 that of the arc.
    expectNear(grips[4], AcGePoint3d(5, 0, 0));
    expectNear(grips[5], AcGePoint3d(15, 5, 0));
    EXPECT_EQ(modes[0], AcDb::kOsModeEnd);
    EXPECT_EQ(modes[5], AcDb::kOsModeMid);

    // A line's middle moves the segment; an arc's bends the arc through the new point.
    AcDbIntArray which;
    which.append(4);
    ASSERT_EQ(p->moveGripPointsAt(which, AcGeVector3d(0, -1, 0)), Acad::eOk);
    AcGePoint3d pt;
    p->getPointAt(0, pt);
    // Both ends of the line move down by 1. The second is also the arc's start, so the arc's chord
    // grows from 10 to 11 and, with the bulge still 1, its radius becomes 5.5 about (10,4.5).
    expectNear(pt, AcGePoint3d(0, -1, 0));
    p->getPointAt(1, pt);
    expectNear(pt, AcGePoint3d(10, -1, 0));
    // Without emptying the list, grip 4 would be moved again together with the arc's middle.
    which.removeAll();
    which.append(5);
    ASSERT_EQ(p->moveGripPointsAt(which, AcGeVector3d(2, 0.5, 0)), Acad::eOk);
    // The half circle from (10,-1) to (10,10) had its middle at (15.5,4.5): the arc still
    // joins the two vertices and now passes through (17.5,5).
    p->getPointAt(1, pt);
    expectNear(pt, AcGePoint3d(10, -1, 0));
    double param = 0;
    // Segment i covers the parameters from i to i + 1, so a point inside the arc has to answer
    // between 1 and 2.
    EXPECT_EQ(p->getParamAtPoint(AcGePoint3d(17.5, 5.0, 0), param), Acad::eOk);
    EXPECT_GT(param, 1.0);
    EXPECT_LT(param, 2.0);
    // The list now holds the valid 5 and the unknown 99; one bad index is enough for the call to
    // report an error.
    which.append(99);
    EXPECT_EQ(p->moveGripPointsAt(which, AcGeVector3d(1, 0, 0)), Acad::eInvalidIndex);
}

TEST(DbPolylineEntityTest, SnapsAnswerForTheMarkedSegmentOrAll)
{
    const auto p = slot();
    const AcGeMatrix3d view;
    // Marker 0 asks all segments, marker n segment n alone. The pick point matters for the nearest
    // snap, the last point for perpendicular and tangent; the other modes are given the origin for
    // both. A mode that finds nothing still answers eOk with no points.
    const auto snap =
        [&](AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pick, const AcGePoint3d& last)
    {
        AcGePoint3dArray points;
        AcDbIntArray ids;
        EXPECT_EQ(p->getOsnapPoints(mode, marker, pick, last, view, points, ids), Acad::eOk);
        return points;
    };
    const AcGePoint3d o(0, 0, 0);
    AcGePoint3dArray pts = snap(AcDb::kOsModeEnd, 0, o, o);
    // Three segments have six ends, but neighbours share a vertex and each shared one is answered
    // once.
    EXPECT_EQ(pts.length(), 4);
    pts = snap(AcDb::kOsModeEnd, 2, o, o); // the arc's ends
    ASSERT_EQ(pts.length(), 2);
    EXPECT_TRUE(contains(pts, {10, 0, 0}) && contains(pts, {10, 10, 0}));
    pts = snap(AcDb::kOsModeMid, 0, o, o);
    EXPECT_EQ(pts.length(), 3);
    EXPECT_TRUE(contains(pts, {15, 5, 0}));
    pts = snap(AcDb::kOsModeCen, 0, o, o);
    ASSERT_EQ(pts.length(), 1);
    expectNear(pts[0], AcGePoint3d(10, 5, 0));
    pts = snap(AcDb::kOsModeCen, 1, o, o); // a line has no centre
    EXPECT_EQ(pts.length(), 0);
    // The full circle's quadrants are (15,5), (10,10), (5,5) and (10,0); (5,5) lies on the half
    // that isn't drawn.
    pts = snap(AcDb::kOsModeQuad, 0, o, o); // of the four, three lie on the half circle
    EXPECT_EQ(pts.length(), 3);
    EXPECT_TRUE(contains(pts, {15, 5, 0}) && contains(pts, {10, 0, 0}) && contains(pts, {10, 10, 0}));
    pts = snap(AcDb::kOsModePerp, 1, o, AcGePoint3d(4, 7, 0));
    ASSERT_EQ(pts.length(), 1);
    expectNear(pts[0], AcGePoint3d(4, 0, 0));
    // The line from (20,5) through the centre meets the full circle at (15,5) and (5,5), and again
    // the second is off the arc.
    pts = snap(AcDb::kOsModePerp, 2, o, AcGePoint3d(20, 5, 0));
    ASSERT_EQ(pts.length(), 1);
    expectNear(pts[0], AcGePoint3d(15, 5, 0));
    // Tangents from (20,5): the circle's points at 60 degrees either side of its middle.
    pts = snap(AcDb::kOsModeTan, 2, o, AcGePoint3d(20, 5, 0));
    ASSERT_EQ(pts.length(), 2);
    EXPECT_TRUE(contains(pts, {10 + 2.5, 5 + 2.5 * std::sqrt(3.0), 0}));
    EXPECT_TRUE(contains(pts, {10 + 2.5, 5 - 2.5 * std::sqrt(3.0), 0}));
    // The pick floats 5 above the plane and 2 beyond the last segment; the answer is brought back
    // onto the segment itself, at z = 0.
    pts = snap(AcDb::kOsModeNear, 3, AcGePoint3d(4, 12, 5), o);
    ASSERT_EQ(pts.length(), 1);
    expectNear(pts[0], AcGePoint3d(4, 10, 0));
    pts = snap(AcDb::kOsModeNode, 0, o, o);
    EXPECT_EQ(pts.length(), 0);
}

TEST(DbPolylineEntityTest, ExtentsReachTheArcsExtremes)
{
    const auto p = slot();
    AcDbExtents box;
    ASSERT_EQ(p->getGeomExtents(box), Acad::eOk);
    expectNear(box.minPoint(), AcGePoint3d(0, 0, 0));
    // The vertices reach x = 10 only; 15 comes from the arc's middle, so a box round the vertices
    // would be too small.
    expectNear(box.maxPoint(), AcGePoint3d(15, 10, 0));
    // Standing on its side (normal +X: plane axes Y and Z), thick 2 along X, at elevation 1.
    p->setNormal(AcGeVector3d::kXAxis);
    p->setElevation(1.0);
    p->setThickness(2.0);
    AcDbExtents side;
    ASSERT_EQ(p->getGeomExtents(side), Acad::eOk);
    // Plane x (0 to 15, arc included) becomes world Y and plane y (0 to 10) world Z. Along X the
    // box starts at the elevation 1 and ends at 1 + 2 = 3.
    expectNear(side.minPoint(), AcGePoint3d(1, 0, 0));
    expectNear(side.maxPoint(), AcGePoint3d(3, 15, 10));
    AcDbPolyline empty;
    AcDbExtents none;
    // With no vertices there is no box to give; the test asks for a failure without fixing which
    // status it is.
    EXPECT_NE(empty.getGeomExtents(none), Acad::eOk);
}

TEST(DbPolylineEntityTest, ExplodeGivesLinesAndArcsWithTheProperties)
{
    const auto p = slot();
    p->addVertexAt(4, {0, 10}); // a segment between equal points gives nothing
    p->setColorIndex(4);
    p->setThickness(0.5);
    p->setBulgeAt(1, -1.0); // clockwise: the arc bulges to (5,5)
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(p->explode(pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 3);
    // The pieces belong to the caller, so they go into owning pointers before any further check
    // can leave the test. The cast gives null for a piece of another class, which the ASSERT below
    // catches.
    std::unique_ptr<AcDbLine> first(AcDbLine::cast(static_cast<AcRxObject*>(pieces[0])));
    std::unique_ptr<AcDbArc> arc(AcDbArc::cast(static_cast<AcRxObject*>(pieces[1])));
    std::unique_ptr<AcDbLine> last(AcDbLine::cast(static_cast<AcRxObject*>(pieces[2])));
    ASSERT_TRUE(first && arc && last);
    expectNear(first->endPoint(), AcGePoint3d(10, 0, 0));
    EXPECT_EQ(first->colorIndex(), 4);
    EXPECT_EQ(first->thickness(), 0.5);
    // Counter-clockwise from the end (10,10) at 90 degrees to the start (10,0) at 270.
    expectNear(arc->center(), AcGePoint3d(10, 5, 0));
    EXPECT_NEAR(arc->radius(), 5.0, kTol);
    // Going counter-clockwise from 90 to 270 degrees passes 180, the point (5,5) to which the
    // clockwise segment bulges. An arc entity has no direction of its own, so start and end are
    // swapped against the polyline's.
    EXPECT_NEAR(arc->startAngle(), 0.5 * kPi, kTol);
    EXPECT_NEAR(arc->endAngle(), 1.5 * kPi, kTol);
    EXPECT_EQ(arc->colorIndex(), 4);
    EXPECT_EQ(arc->thickness(), 0.5);
    expectNear(last->startPoint(), AcGePoint3d(10, 10, 0));
}

TEST(DbPolylineEntityTest, EdgeSubentitiesFollowTheMarkers)
{
    const auto p = slot();
    int count = 0;
    // The call allocates this array and the caller frees it with delete[], after the last use of
    // paths[0] below.
    AcDbFullSubentPath* paths = nullptr;
    ASSERT_EQ(p->getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 2, AcGePoint3d(15, 5, 0), AcGeMatrix3d(),
                                          count, paths),
              Acad::eOk);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(paths[0].subentId().type(), AcDb::kEdgeSubentType);
    // An edge's subentity index equals its marker, so both count from 1, unlike vertex indices.
    EXPECT_EQ(paths[0].subentId().index(), 2);
    AcDbGsMarkerArray markers;
    ASSERT_EQ(p->getGsMarkersAtSubentPath(paths[0], markers), Acad::eOk);
    ASSERT_EQ(markers.length(), 1);
    EXPECT_EQ(markers[0], 2);
    // The edge comes back as a separate entity that the caller owns.
    std::unique_ptr<AcDbEntity> edge(p->subentPtr(paths[0]));
    delete[] paths;
    AcDbArc* arc = AcDbArc::cast(edge.get());
    ASSERT_NE(arc, nullptr);
    expectNear(arc->center(), AcGePoint3d(10, 5, 0));

    EXPECT_EQ(
        p->getSubentPathsAtGsMarker(AcDb::kFaceSubentType, 1, AcGePoint3d(), AcGeMatrix3d(), count, paths),
        Acad::eWrongSubentityType);
    // An open polyline with four vertices has three segments, so 4 is the first marker past the
    // end.
    EXPECT_EQ(
        p->getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 4, AcGePoint3d(), AcGeMatrix3d(), count, paths),
        Acad::eInvalidInput);
    EXPECT_EQ(p->subentPtr(AcDbFullSubentPath(AcDb::kEdgeSubentType, 9)), nullptr);
}

TEST(DbPolylineEntityTest, ListingNamesTheVerticesAndMeasures)
{
    const auto p = slot();
    p->setClosed(true);
    s_listed.clear();
    // The sink is shared by the whole program, so the previous one is put back straight after
    // listing. The checks come later, so that none of them can leave the test with keepListing
    // still installed.
    const vdhost::DbListSink previous = vdhost::setDbListSink(&keepListing);
    p->list();
    vdhost::setDbListSink(previous);
    EXPECT_NE(s_listed.find(L"LWPOLYLINE"), std::wstring::npos);
    EXPECT_NE(s_listed.find(L"Closed"), std::wstring::npos);
    // Closed, the outline is the 10 x 10 square plus the half disc: 100 + 25 pi / 2 = 139.2699.
    EXPECT_NE(s_listed.find(L"Area              139.2699"), std::wstring::npos)
        << std::string(s_listed.begin(), s_listed.end());
    EXPECT_NE(s_listed.find(L"X=10.0000  Y=10.0000"), std::wstring::npos);
    EXPECT_NE(s_listed.find(L"Bulge             1.0000"), std::wstring::npos);
}

TEST(DbPolylineEntityTest, AnyDrawableCanDrawAPartOfAPolyline)
{
    // The host's drawer behind AcGiGeometry::pline: segments 1 and 2 only.
    const auto p = slot();
    GiDisplayList list;
    GiDisplayContext context(list);
    // Segment numbers count from 0 here, unlike markers: segment 1 is the arc and segment 2 the
    // line back to (0,10).
    context.worldDraw().geometry().pline(*p, 1, 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, GiPrimitive::kArc);
    EXPECT_EQ(list[1].kind, GiPrimitive::kPolyline);
    expectNear(list[1].points.front(), AcGePoint3d(10, 10, 0));
    expectNear(list[1].points.back(), AcGePoint3d(0, 10, 0));
}

TEST(DbPolylineEntityTest, IntersectionGeometryHasOnePiecePerSegmentAndExtendsTheEnds)
{
    const auto p = slot();
    vdhost::DbEntityGeometry geometry;
    ASSERT_TRUE(vdhost::entityGeometry(*p, geometry));
    ASSERT_EQ(geometry.pieces.size(), 3u);
    EXPECT_EQ(geometry.pieces[1].marker, 2);
    EXPECT_EQ(geometry.pieces[1].curve->type(), AcGe::kCircArc3d);
    EXPECT_TRUE(geometry.pieces[1].curve->isOn(AcGePoint3d(15, 5, 0)));
    EXPECT_EQ(geometry.pieces[1].extended, nullptr); // inner segments do not extend
    // The first segment runs on backwards from its start, the last on from its end.
    ASSERT_NE(geometry.pieces[0].extended, nullptr);
    EXPECT_TRUE(geometry.pieces[0].extended->isOn(AcGePoint3d(-5, 0, 0)));
    // The extension is one-sided: (15,0) lies on the same straight line, but past the inner end at
    // (10,0).
    EXPECT_FALSE(geometry.pieces[0].extended->isOn(AcGePoint3d(15, 0, 0)));
    ASSERT_NE(geometry.pieces[2].extended, nullptr);
    // The last segment travels from (10,10) towards negative x, so running on from its end leads
    // to (-5,10).
    EXPECT_TRUE(geometry.pieces[2].extended->isOn(AcGePoint3d(-5, 10, 0)));
    p->setClosed(true);
    // Empties the pieces of the open polyline, so that the count below is that of the closed one
    // alone.
    geometry.pieces.clear();
    ASSERT_TRUE(vdhost::entityGeometry(*p, geometry));
    // Closing adds the segment from (0,10) to (0,0) and leaves no free end, so no piece is
    // extended any more.
    ASSERT_EQ(geometry.pieces.size(), 4u);
    for (const vdhost::DbGeometryPiece& piece : geometry.pieces)
        EXPECT_EQ(piece.extended, nullptr);
}

TEST(DbPolylineEntityTest, IntersectionsWithLinesIncludingATangentAndExtensions)
{
    const auto p = slot();
    // The polyline is "this" and the line the argument. At x = -5 the line misses the polyline
    // itself, but meets its first and last segments once they run on to the left. The short line
    // from y = 1 to 2 touches nothing until it is extended itself, and then meets y = 0 and y =
    // 10.
    struct Row
    {
        AcGePoint3d from, to;
        AcDb::Intersect mode;
        std::vector<AcGePoint3d> expected;
    } rows[] = {
        {{5, -5, 0}, {5, 15, 0}, AcDb::kOnBothOperands, {{5, 0, 0}, {5, 10, 0}}},
        {{15, -5, 0}, {15, 15, 0}, AcDb::kOnBothOperands, {{15, 5, 0}}}, // tangent to the arc
        {{-5, -5, 0}, {-5, 15, 0}, AcDb::kOnBothOperands, {}},
        {{-5, -5, 0}, {-5, 15, 0}, AcDb::kExtendThis, {{-5, 0, 0}, {-5, 10, 0}}},
        {{5, 1, 0}, {5, 2, 0}, AcDb::kExtendArg, {{5, 0, 0}, {5, 10, 0}}},
    };
    for (const Row& row : rows)
    {
        AcDbLine line(row.from, row.to);
        AcGePoint3dArray points;
        ASSERT_EQ(p->intersectWith(&line, row.mode, points), Acad::eOk);
        // The count rules out extra points, such as the tangent point (15,5) answered twice; the
        // loop below then finds each expected point in whatever order they came.
        ASSERT_EQ(points.length(), static_cast<int>(row.expected.size()))
            << row.from.x << " mode " << row.mode;
        for (const AcGePoint3d& e : row.expected)
            EXPECT_TRUE(contains(points, e)) << e.x << "," << e.y;
    }
}
} // namespace dbPolylineEntityTest
