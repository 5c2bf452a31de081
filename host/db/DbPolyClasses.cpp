// Registration of the old-style polylines, their vertices, meshes, faces and splines, and
// the geometry they offer intersections.

#include "db/AcDb2dPolyline.h"
#include "db/AcDb2dVertex.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbFace.h"
#include "db/AcDbFaceRecord.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyFaceMesh.h"
#include "db/AcDbPolyFaceMeshVertex.h"
#include "db/AcDbPolygonMesh.h"
#include "db/AcDbPolygonMeshVertex.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSequenceEnd.h"
#include "db/AcDbSpline.h"
#include "db/AcDbVertex.h"
#include "db/DbEntityClasses.h"
#include "db/DbEntityGeometry.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeNurbCurve3d.h"
#include "ge/AcGeRay3d.h"
#include "rx/RxClassRegistrar.h"

namespace vdhost
{
// Borrows the geometry of another entity: the pieces are whatever entityGeometry gives for the
// lightweight polyline, so nothing is worked out here.
struct DbPolyGeometry
{
    // The lightweight polyline of the same vertices describes a 2-D polyline.
    static bool polyline2d(const AcDbEntity& entity, DbEntityGeometry& out)
    {
        // The unchecked cast relies on this function being registered for AcDb2dPolyline.
        const AcDbPolyline* lw = static_cast<const AcDb2dPolyline&>(entity).lightweight();
        return lw != nullptr && entityGeometry(*lw, out);
    }
};
} // namespace vdhost

namespace
{
// Segment i with marker i + 1; an open polyline's first and last segments extend outwards
// (rays; a single segment: its line).
bool polyline3dGeometry(const AcDbEntity& entity, vdhost::DbEntityGeometry& out)
{
    const auto& polyline = static_cast<const AcDb3dPolyline&>(entity);
    double end = 0.0;
    // The end parameter serves as the number of segments, so below 1 there is nothing to describe.
    if (polyline.getEndParam(end) != Acad::eOk || end < 1.0)
        return false;
    const bool closed = polyline.isClosed();
    // Adding a half before the cut rounds to the nearest whole number: an end of 2.9999999 gives 3
    // segments, not 2.
    const auto segments = static_cast<int>(end + 0.5);
    for (int s = 0; s < segments; ++s)
    {
        AcGePoint3d a, b;
        polyline.getPointAtParam(s, a);
        polyline.getPointAtParam(s + 1, b);
        // Equal points give no direction for a line or ray. The marker follows s, so with the
        // middle one of three segments skipped the markers are 1 and 3.
        if (a.isEqualTo(b))
            continue;
        vdhost::DbGeometryPiece piece;
        piece.curve = std::make_unique<AcGeLineSeg3d>(a, b);
        piece.marker = s + 1;
        // Each ray starts at the inner end of its segment and runs over it and beyond. For points
        // at x = 0, 1 and 2 both rays start at x = 1, the first towards -x and the last towards
        // +x.
        if (!closed && segments == 1)
            piece.extended = std::make_unique<AcGeLine3d>(a, b);
        else if (!closed && s == 0)
            piece.extended = std::make_unique<AcGeRay3d>(b, a - b);
        else if (!closed && s == segments - 1)
            piece.extended = std::make_unique<AcGeRay3d>(a, b - a);
        out.pieces.push_back(std::move(piece));
    }
    return !out.pieces.empty();
}

// The visible edges of a face, edge i with marker i + 1.
bool faceGeometry(const AcDbEntity& entity, vdhost::DbEntityGeometry& out)
{
    const auto& face = static_cast<const AcDbFace&>(entity);
    for (Adesk::UInt16 i = 0; i < 4; ++i)
    {
        AcGePoint3d a, b;
        Adesk::Boolean visible = Adesk::kTrue;
        face.getVertexAt(i, a);
        // The last edge wraps round: for i = 3 it runs from corner 3 back to corner 0.
        face.getVertexAt(static_cast<Adesk::UInt16>((i + 1) % 4), b);
        face.isEdgeVisibleAt(i, visible);
        // A triangle whose fourth corner repeats its third has no length in edge 2, leaving the
        // markers 1, 2 and 4.
        if (!visible || a.isEqualTo(b))
            continue;
        vdhost::DbGeometryPiece piece;
        piece.curve = std::make_unique<AcGeLineSeg3d>(a, b);
        piece.marker = i + 1;
        out.pieces.push_back(std::move(piece));
    }
    return !out.pieces.empty();
}

bool splineGeometry(const AcDbEntity& entity, vdhost::DbEntityGeometry& out)
{
    const auto& spline = static_cast<const AcDbSpline&>(entity);
    if (spline.isNull())
        return false;
    // The whole spline is one piece with no extension set, even when it is open.
    vdhost::DbGeometryPiece piece;
    piece.curve = std::make_unique<AcGeNurbCurve3d>(spline.curve());
    out.pieces.push_back(std::move(piece));
    return true;
}

void registerDbPolyClasses()
{
    // Base classes come first, because a class is registered under its parent. The lightweight
    // polyline's registration makes this call too, so neither relies on the other having run.
    vdhost::registerDbEntityClasses();
    AcDbObjectIterator::rxInit();
    AcDbVertex::rxInit();
    AcDb2dVertex::rxInit();
    AcDb3dPolylineVertex::rxInit();
    AcDbPolyFaceMeshVertex::rxInit();
    AcDbFaceRecord::rxInit();
    AcDbPolygonMeshVertex::rxInit();
    AcDbSequenceEnd::rxInit();
    AcDbFace::rxInit();
    AcDbPolyFaceMesh::rxInit();
    AcDbPolygonMesh::rxInit();
    AcDb2dPolyline::rxInit();
    AcDb3dPolyline::rxInit();
    AcDbSpline::rxInit();
    // These follow the rxInit calls because desc() gives the descriptor that rxInit sets up.
    vdhost::registerEntityGeometry(AcDb2dPolyline::desc(), &vdhost::DbPolyGeometry::polyline2d);
    vdhost::registerEntityGeometry(AcDb3dPolyline::desc(), &polyline3dGeometry);
    vdhost::registerEntityGeometry(AcDbSpline::desc(), &splineGeometry);
    vdhost::registerEntityGeometry(AcDbFace::desc(), &faceGeometry);
}
} // namespace

// Building this static object hands the function to the registrar; nothing else in the file calls
// it.
static vdhost::RxClassRegistrar s_polyRegistrar(&registerDbPolyClasses);
