/*
 * Checks faces, polyface meshes and polygon meshes through what a caller gets back from them:
 * corners, edge visibility, drawn primitives, exploded pieces, extents and filed bytes. Small
 * helpers turn an entity into something comparable: one draws it into a display list, one picks
 * the edge markers out of such a list, and one reads a face into a plain struct. Filing tests
 * write to a memory filer, rewind it and read into a fresh object; some then cut the bytes short
 * and expect the read to fail without touching its target. The last test writes a whole drawing to
 * disk and has ezdxf read it.
 */
#include "db/AcDbDatabase.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbFace.h"
#include "db/AcDbFaceRecord.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyFaceMesh.h"
#include "db/AcDbPolyFaceMeshVertex.h"
#include "db/AcDbPolygonMesh.h"
#include "db/AcDbPolygonMeshVertex.h"
#include "db/AcDbSpline.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include "DxfAudit.h"
#include "TempFolder.h"
#include "WorkingDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace dbMeshFaceTest
{
namespace
{

// Each point is compared to within 1e-12 per coordinate. The point argument is expanded three
// times, so an expression such as a call to viewOf runs once per coordinate and must give the same
// answer each time.
#define EXPECT_VERTEX_NEAR(p, ex, ey, ez)                                                                     \
    do                                                                                                       \
    {                                                                                                        \
        EXPECT_NEAR((p).x, (ex), 1e-12);                                                                     \
        EXPECT_NEAR((p).y, (ey), 1e-12);                                                                     \
        EXPECT_NEAR((p).z, (ez), 1e-12);                                                                     \
    } while (false)

vdhost::GiDisplayList drawn(AcDbEntity& entity)
{
    // The context writes into this list, so the list is declared first and outlives it.
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.draw(&entity);
    return list;
}

// The markers of the drawn edges (two-point polylines), in drawing order.
std::vector<Adesk::GsMarker> edgeMarkers(const vdhost::GiDisplayList& list)
{
    std::vector<Adesk::GsMarker> markers;
    // Mesh shells and polylines with more than two points are passed over, so a test that needs to
    // know nothing else was drawn must also check the size of the list.
    for (const vdhost::GiPrimitive& g : list)
        if (g.kind == vdhost::GiPrimitive::kPolyline && g.points.size() == 2)
            markers.push_back(g.traits.marker);
    return markers;
}

// Frees what explode returned. The array holds bare void pointers and does not delete them itself,
// and a void pointer cannot be deleted properly, hence the cast. Emptying the array afterwards
// leaves no dangling pointers in it.
void deleteAll(AcDbVoidPtrArray& pieces)
{
    for (int i = 0; i < pieces.length(); ++i)
        delete static_cast<AcDbEntity*>(pieces[i]);
    pieces.setLogicalLength(0);
}

// Corners and edge visibility of a face.
struct FaceView
{
    AcGePoint3d corners[4];
    bool visible[4];
};

FaceView viewOf(const AcDbFace& face)
{
    FaceView view{};
    for (Adesk::UInt16 i = 0; i < 4; ++i)
    {
        // The getter fills an Adesk::Boolean by reference, which is then copied into the plain
        // bool of the view. Corner and edge indexes both run from 0 to 3, and edge i starts at
        // corner i.
        Adesk::Boolean visible = Adesk::kFalse;
        face.getVertexAt(i, view.corners[i]);
        face.isEdgeVisibleAt(i, visible);
        view.visible[i] = visible;
    }
    return view;
}

// A unit square pyramid's base and one side: vertices 1..5, a quadrilateral face with a hidden
// third edge and a triangle.
std::unique_ptr<AcDbPolyFaceMesh> pyramid()
{
    // Face records name vertices by their 1-based place in the order of appending, so reordering
    // the points changes the faces. The apex is number 5. A 0 as the fourth number makes the face
    // a triangle.
    auto mesh = std::make_unique<AcDbPolyFaceMesh>();
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                                 AcGePoint3d(0, 1, 0), AcGePoint3d(0.5, 0.5, 1)})
        mesh->appendVertex(new AcDbPolyFaceMeshVertex(p));
    mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 4, true, true, false, true));
    mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 5, 0));
    return mesh;
}
} // namespace

// --- Face ------------------------------------------------------------------------------------

TEST(DbFaceTest, TrianglesRepeatTheThirdCornerAndEdgesHide)
{
    // A 4 by 3 right triangle given by three corners; the fourth corner then reads back equal to
    // the third, (0, 3, 0).
    AcDbFace face(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(0, 3, 0));
    FaceView view = viewOf(face);
    EXPECT_VERTEX_NEAR(view.corners[3], 0, 3, 0);
    EXPECT_EQ(face.makeEdgeInvisibleAt(1), Acad::eOk);
    // Edge indexes end at 3, so 4 is refused.
    EXPECT_EQ(face.makeEdgeInvisibleAt(4), Acad::eInvalidIndex);
    view = viewOf(face);
    EXPECT_TRUE(view.visible[0]);
    EXPECT_FALSE(view.visible[1]);

    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    // The marker passed here is 1-based, unlike the edge index: marker 1 is edge 0, from (0, 0, 0)
    // to (4, 0, 0), whose midpoint is (2, 0, 0).
    face.getOsnapPoints(AcDb::kOsModeMid, 1, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d::kIdentity, snaps,
                        ids);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_VERTEX_NEAR(snaps[0], 2, 0, 0);

    ASSERT_EQ(face.transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
    AcDbExtents extents;
    ASSERT_EQ(face.getGeomExtents(extents), Acad::eOk);
    EXPECT_VERTEX_NEAR(extents.maxPoint(), 8, 6, 0);
}

TEST(DbFaceTest, FilingRoundTripsAndRefusesDamage)
{
    const WorkingDatabase working;
    // The flags alternate and all four corners differ, so a shifted or inverted flag or a repeated
    // third corner would show after reading back.
    AcDbFace face(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 1), AcGePoint3d(0, 1, 1),
                  true, false, true, false);
    vdhost::DxfMemoryFiler dxf;
    ASSERT_EQ(face.dxfOutFields(&dxf), Acad::eOk);
    // Writing leaves the filer at its end, so it has to be rewound before the same data can be
    // read.
    dxf.rewind();
    AcDbFace fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk) << dxf.errorMessage();
    vdhost::DwgMemoryFiler dwg(AcDb::kCopyFiler);
    ASSERT_EQ(face.dwgOutFields(&dwg), Acad::eOk);
    // The complete bytes are kept as the source for the shortened streams below.
    const std::vector<std::uint8_t> whole = dwg.bytes();
    dwg.rewind();
    AcDbFace fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
    for (const AcDbFace* copy : {&fromDxf, &fromDwg})
    {
        const FaceView view = viewOf(*copy);
        EXPECT_VERTEX_NEAR(view.corners[2], 1, 1, 1);
        EXPECT_VERTEX_NEAR(view.corners[3], 0, 1, 1);
        EXPECT_TRUE(view.visible[0]);
        EXPECT_FALSE(view.visible[1]);
        EXPECT_TRUE(view.visible[2]);
        EXPECT_FALSE(view.visible[3]);
    }
    // The cuts go from 40 bytes short to one byte short in steps of three, so the stream ends at
    // many places in the last fields. The subtraction is unsigned: with fewer than 40 bytes it
    // would wrap and the loop would not run at all.
    for (size_t cut = whole.size() - 40; cut < whole.size(); cut += 3)
    {
        // The target starts with corners found nowhere in the stream, so a read that stored some
        // values before failing would be noticed.
        AcDbFace target(AcGePoint3d(9, 9, 9), AcGePoint3d(8, 8, 8), AcGePoint3d(7, 7, 7));
        vdhost::DwgMemoryFiler damaged(AcDb::kCopyFiler);
        damaged.setBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_NE(target.dwgInFields(&damaged), Acad::eOk);
        EXPECT_VERTEX_NEAR(viewOf(target).corners[0], 9, 9, 9);
    }
}

TEST(DbFaceTest, OnlyVisibleEdgesAreDrawnWithTheirMarkers)
{
    // A triangle with its second edge hidden: edges 0 and 3 (edge 2 is empty).
    AcDbFace face(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(0, 3, 0), true, false, true, true);
    // Markers are edge index plus one. Edge 2 is flagged visible but joins the repeated corners,
    // so it has no length and yields no line.
    EXPECT_EQ(edgeMarkers(drawn(face)), (std::vector<Adesk::GsMarker>{1, 4}));

    // The pyramid: the quadrilateral without its third edge, then the triangle's three.
    auto mesh = pyramid();
    const vdhost::GiDisplayList list = drawn(*mesh);
    // In a polyface mesh the marker is the 1-based number of the face, shared by all its edges,
    // not the number of the edge.
    EXPECT_EQ(edgeMarkers(list), (std::vector<Adesk::GsMarker>{1, 1, 1, 2, 2, 2}));
    // Three edges from each face and nothing else; this also guards the access to the sixth
    // primitive below.
    ASSERT_EQ(list.size(), 6u);
    // The triangle's closing edge runs from the apex back to vertex 1.
    EXPECT_VERTEX_NEAR(list[5].points[0], 0.5, 0.5, 1);
    EXPECT_VERTEX_NEAR(list[5].points[1], 0, 0, 0);
}

// --- Polyface mesh ---------------------------------------------------------------------------

TEST(DbPolyFaceMeshTest, VerticesComeBeforeFacesAndExplodeIntoFaces)
{
    auto mesh = pyramid();
    // A vertex appended after the faces still goes before them.
    mesh->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(2, 2, 2)));
    EXPECT_EQ(mesh->numVertices(), 6);
    EXPECT_EQ(mesh->numFaces(), 2);
    // The caller owns the iterator. The cast gives null for a plain vertex, so the flags record
    // where the face records begin: six vertices, then two faces.
    std::unique_ptr<AcDbObjectIterator> it(mesh->vertexIterator());
    std::vector<bool> isFace;
    for (it->start(); !it->done(); it->step())
        isFace.push_back(AcDbFaceRecord::cast(it->entity()) != nullptr);
    EXPECT_EQ(isFace, (std::vector<bool>{false, false, false, false, false, false, true, true}));

    AcDbVoidPtrArray faces;
    // Each face record becomes a new AcDbFace that the caller must delete. The record stores
    // vertex numbers, while the exploded face carries the points themselves.
    ASSERT_EQ(mesh->explode(faces), Acad::eOk);
    ASSERT_EQ(faces.length(), 2);
    const FaceView quad = viewOf(*static_cast<AcDbFace*>(faces[0]));
    EXPECT_VERTEX_NEAR(quad.corners[2], 1, 1, 0);
    EXPECT_FALSE(quad.visible[2]);
    EXPECT_TRUE(quad.visible[3]);
    const FaceView triangle = viewOf(*static_cast<AcDbFace*>(faces[1]));
    EXPECT_VERTEX_NEAR(triangle.corners[2], 0.5, 0.5, 1);
    EXPECT_VERTEX_NEAR(triangle.corners[3], 0.5, 0.5, 1);
    deleteAll(faces);

    // The late vertex (2, 2, 2) belongs to no face, yet it counts towards the extents.
    AcDbExtents extents;
    ASSERT_EQ(mesh->getGeomExtents(extents), Acad::eOk);
    EXPECT_VERTEX_NEAR(extents.maxPoint(), 2, 2, 2);
}

TEST(DbPolyFaceMeshTest, RoundTripThroughTheFilerKeepsVerticesAndFaces)
{
    const WorkingDatabase working;
    auto mesh = pyramid();
    // Moving the mesh makes its coordinates differ from a fresh pyramid: vertex 2 goes from (1, 0,
    // 0) to (11, 0, 0), which is checked after reading.
    mesh->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler);
    ASSERT_EQ(mesh->dwgOutFields(&filer), Acad::eOk);
    const std::vector<std::uint8_t> whole = filer.bytes();
    filer.rewind();
    AcDbPolyFaceMesh copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(copy.numVertices(), 5);
    EXPECT_EQ(copy.numFaces(), 2);
    AcDbVoidPtrArray faces;
    ASSERT_EQ(copy.explode(faces), Acad::eOk);
    ASSERT_EQ(faces.length(), 2);
    const FaceView quad = viewOf(*static_cast<AcDbFace*>(faces[0]));
    EXPECT_VERTEX_NEAR(quad.corners[1], 11, 0, 0);
    EXPECT_FALSE(quad.visible[2]);
    deleteAll(faces);

    // Damaged streams: an error, nothing changed.
    for (size_t cut = 1; cut < whole.size(); cut += 9)
    {
        // A new mesh for each cut, so one failed read cannot influence the next. Its counts must
        // stay at five vertices and two faces, neither emptied nor added to.
        auto target = pyramid();
        vdhost::DwgMemoryFiler damaged(AcDb::kFileFiler);
        damaged.setBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_NE(target->dwgInFields(&damaged), Acad::eOk);
        EXPECT_EQ(target->numVertices(), 5);
        EXPECT_EQ(target->numFaces(), 2);
    }

    // The face record's DXF carries hidden edges as negative vertex numbers.
    AcDbFaceRecord record(1, 2, 3, 4, true, false, true, true);
    vdhost::DxfMemoryFiler dxf;
    ASSERT_EQ(record.dxfOutFields(&dxf), Acad::eOk);
    dxf.rewind();
    AcDbFaceRecord back;
    ASSERT_EQ(back.dxfInFields(&dxf), Acad::eOk) << dxf.errorMessage();
    // Both start with values other than the expected ones, so a getter that leaves them alone
    // fails the test. Index 1 is the second vertex, written as -2 and read back as number 2 with a
    // hidden edge.
    Adesk::Int16 number = 0;
    Adesk::Boolean visible = Adesk::kTrue;
    back.getVertexAt(1, number);
    back.isEdgeVisibleAt(1, visible);
    EXPECT_EQ(number, 2);
    EXPECT_FALSE(visible);
}

// --- Polygon mesh ----------------------------------------------------------------------------

TEST(DbPolygonMeshTest, ExplodeCountsQuadsOfOpenAndClosedMeshes)
{
    // Points go in row by row, with the N index running fastest. The height r * c lifts only the
    // second row, giving (1, 1, 1) and (2, 1, 2).
    AcGePoint3dArray points;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            points.append(AcGePoint3d(c, r, r * c));
    struct Case
    {
        bool mClosed, nClosed;
        int faces;
    };
    // 2 x 3 vertices: 1 x 2 quads open; closing N adds a column of quads, closing M a row.
    for (const Case& c :
         {Case{false, false, 2}, Case{false, true, 3}, Case{true, false, 4}, Case{true, true, 6}})
    {
        // Closing adds a strip of quads joining the last vertices to the first. With M closed
        // there are 2 rows instead of 1, with N closed 3 columns instead of 2, so both closed give
        // 2 x 3 = 6.
        AcDbPolygonMesh mesh(AcDb::kSimpleMesh, 2, 3, points, c.mClosed, c.nClosed);
        AcDbVoidPtrArray faces;
        ASSERT_EQ(mesh.explode(faces), Acad::eOk);
        EXPECT_EQ(faces.length(), c.faces) << c.mClosed << c.nClosed;
        // Drawn as a mesh: one face loop per quadrilateral.
        const vdhost::GiDisplayList list = drawn(mesh);
        EXPECT_EQ(list.size(), static_cast<size_t>(c.faces));
        for (const vdhost::GiPrimitive& g : list)
            EXPECT_EQ(g.kind, vdhost::GiPrimitive::kShellFace);
        const FaceView first = viewOf(*static_cast<AcDbFace*>(faces[0]));
        // The first quad spans rows 0 and 1 and columns 0 and 1; its third corner is the diagonal
        // one, at height 1 * 1. Closing the mesh does not change it.
        EXPECT_VERTEX_NEAR(first.corners[2], 1, 1, 1);
        deleteAll(faces);
    }
    // A vertex count that does not fill M x N explodes into nothing.
    AcDbPolygonMesh wrong(AcDb::kSimpleMesh, 3, 3, points, false, false);
    // The six points fall short of the nine that 3 x 3 needs.
    AcDbVoidPtrArray faces;
    EXPECT_EQ(wrong.explode(faces), Acad::eDegenerateGeometry);
    EXPECT_EQ(faces.length(), 0);
}

TEST(DbPolygonMeshTest, FilingRoundTripsTheGridAndFlags)
{
    const WorkingDatabase working;
    AcGePoint3dArray points;
    for (int i = 0; i < 4; ++i)
        points.append(AcGePoint3d(i % 2, i / 2, i));
    // M is open and N closed, so swapped flags would be caught.
    AcDbPolygonMesh mesh(AcDb::kCubicSurfaceMesh, 2, 2, points, false, true);
    mesh.setMSurfaceDensity(8);
    vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
    ASSERT_EQ(mesh.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    AcDbPolygonMesh copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    vdhost::DxfMemoryFiler dxf;
    ASSERT_EQ(mesh.dxfOutFields(&dxf), Acad::eOk);
    dxf.rewind();
    AcDbPolygonMesh header;
    ASSERT_EQ(header.dxfInFields(&dxf), Acad::eOk) << dxf.errorMessage();
    for (const AcDbPolygonMesh* m : {&copy, &header})
    {
        EXPECT_EQ(m->polyMeshType(), AcDb::kCubicSurfaceMesh);
        EXPECT_EQ(m->mSize(), 2);
        EXPECT_EQ(m->nSize(), 2);
        EXPECT_FALSE(m->isMClosed());
        EXPECT_TRUE(m->isNClosed());
        EXPECT_EQ(m->mSurfaceDensity(), 8);
    }
    // The extents show that the vertices came along in the DWG copy: the last point, i = 3, is (3
    // % 2, 3 / 2, 3) = (1, 1, 3).
    AcDbExtents extents;
    ASSERT_EQ(copy.getGeomExtents(extents), Acad::eOk);
    EXPECT_VERTEX_NEAR(extents.maxPoint(), 1, 1, 3);
}

// --- DXF of a drawing --------------------------------------------------------------------------

TEST(DbPolyDxfOutTest, ADrawingOfPolylinesMeshesFacesAndSplinesPassesTheAudit)
{
    AcDbDatabase db;
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    // A failed ASSERT returns only from this lambda, not from the test. Each entity is closed as
    // soon as it has been appended.
    auto add = [&](AcDbEntity* entity)
    {
        ASSERT_EQ(space->appendAcDbEntity(entity), Acad::eOk);
        entity->close();
    };

    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(10, 0, 0));
    points.append(AcGePoint3d(10, 10, 0));
    points.append(AcGePoint3d(0, 10, 0));
    AcGeDoubleArray bulges;
    // A bulge is the tangent of a quarter of the arc's angle, so 1.0 makes a half circle, here
    // from (10, 0) to (10, 10).
    for (const double b : {0.0, 1.0, 0.0, 0.0})
        bulges.append(b);
    add(new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 0.0, Adesk::kTrue, 0.0, 0.0, &bulges));
    add(new AcDb3dPolyline(AcDb::k3dSimplePoly, points));
    // The mesh is handed over to the drawing, so the unique_ptr must let go of it.
    add(pyramid().release());
    AcGePoint3dArray grid;
    for (int i = 0; i < 6; ++i)
        grid.append(AcGePoint3d(i % 3, i / 3, i));
    add(new AcDbPolygonMesh(AcDb::kSimpleMesh, 2, 3, grid, false, false));
    add(new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), true, false, true,
                     true));
    add(new AcDbSpline(points, AcGeVector3d(1, 0, 0), AcGeVector3d(-1, 0, 0)));
    // Model space was opened for write and is closed before the drawing is written out.
    space->close();

    TempFolder folder("vd-polydxf");
    const std::filesystem::path dxf = folder / "poly.dxf";
    ASSERT_EQ(db.dxfOut(dxf.wstring().c_str()), Acad::eOk);
    expectAuditClean(dxf, folder);

    // ezdxf reads each back as what it is.
    const std::string script = "import sys, ezdxf\n"
                               "doc = ezdxf.readfile(sys.argv[1])\n"
                               "for e in doc.modelspace():\n"
                               "    t = e.dxftype()\n"
                               "    if t == 'POLYLINE':\n"
                               "        kind = 'face' if e.is_poly_face_mesh else 'mesh' if "
                               "e.is_polygon_mesh else '3d' if e.is_3d_polyline "
                               "else '2d'\n"
                               "        print(t, kind, len(e.vertices), int(e.is_closed), "
                               "[float(round(v.dxf.bulge, 6)) for v in e.vertices])\n"
                               "    elif t == 'SPLINE':\n"
                               "        print(t, len(e.fit_points), len(e.control_points))\n"
                               "    else:\n"
                               "        print(t)\n";
    std::string output;
    ASSERT_EQ(runDxfScript(script, dxf, folder, output), 0) << output;
    // A polyline line reads: kind, number of vertices, closed flag, bulges. The 2D one has four
    // vertices and is closed.
    EXPECT_NE(output.find("POLYLINE 2d 4 1 [0.0, 1.0, 0.0, 0.0]"), std::string::npos) << output;
    EXPECT_NE(output.find("POLYLINE 3d 4 0"), std::string::npos) << output;
    // ezdxf counts face records among the vertices: 5 + 2 = 7.
    EXPECT_NE(output.find("POLYLINE face 7 0"), std::string::npos) << output;
    EXPECT_NE(output.find("POLYLINE mesh 6 0"), std::string::npos) << output;
    EXPECT_NE(output.find("3DFACE"), std::string::npos) << output;
    // Four fit points and two end tangents give six control points.
    EXPECT_NE(output.find("SPLINE 4 6"), std::string::npos) << output;
}
#undef EXPECT_VERTEX_NEAR
} // namespace dbMeshFaceTest
