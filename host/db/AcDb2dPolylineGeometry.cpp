// The curve protocol, drawing and editing of the 2-D polyline: answered by the lightweight
// polyline of the same vertices (same parameters), kept until a vertex or the polyline changes.

#include "db/AcDb2dPolyline.h"

#include "db/AcDb2dVertex.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSpline.h"
#include "db/DbListOutput.h"
#include "db/DbVertexList.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"

#include <cmath>
#include <vector>

namespace
{
// Whether the transform keeps shapes (rotation, reflection, uniform scale, translation), and
// its scale.
bool isSimilarity(const AcGeMatrix3d& m, double& scale)
{
    // Transforming a vector leaves the translation out, so these three images describe only the
    // linear part. They must have equal lengths and be at right angles to each other for shapes to
    // survive.
    const AcGeVector3d x = m * AcGeVector3d::kXAxis;
    const AcGeVector3d y = m * AcGeVector3d::kYAxis;
    const AcGeVector3d z = m * AcGeVector3d::kZAxis;
    scale = x.length();
    // The tolerance grows with the scale but never drops below 1e-9. A uniform scale of 2 gives
    // lengths 2, 2, 2 and a tolerance of 2e-9, and passes; scaling x alone by 2 gives lengths 2
    // and 1 and fails. The scale is set in both cases, but means something only when the result is
    // true.
    const double tol = 1e-9 * (scale > 1.0 ? scale : 1.0);
    return scale > 0.0 && std::fabs(y.length() - scale) <= tol && std::fabs(z.length() - scale) <= tol &&
           std::fabs(x.dotProduct(y)) <= tol * scale && std::fabs(y.dotProduct(z)) <= tol * scale &&
           std::fabs(z.dotProduct(x)) <= tol * scale;
}

// The triple product of the axis images is the signed volume of the transformed unit cube. It is
// negative exactly when the transform mirrors, for example -1 for x to -x.
double determinant(const AcGeMatrix3d& m)
{
    const AcGeVector3d x = m * AcGeVector3d::kXAxis;
    const AcGeVector3d y = m * AcGeVector3d::kYAxis;
    const AcGeVector3d z = m * AcGeVector3d::kZAxis;
    return x.crossProduct(y).dotProduct(z);
}
} // namespace

// Returns the cached polyline while its stamp equals AcDb2dVertex::s_changes, and otherwise builds
// a new one. That counter is shared by all vertices, so a change to a vertex of another polyline
// also forces a rebuild here, which costs time but not correctness. The object stays owned by
// m_lightweight: callers must not delete it or hold it across a change, because the next rebuild
// destroys it.
const AcDbPolyline* AcDb2dPolyline::lightweight() const
{
    if (m_lightweight != nullptr && m_lightweightStamp == AcDb2dVertex::s_changes)
        return m_lightweight.get();
    auto lw = std::make_unique<AcDbPolyline>(static_cast<unsigned>(m_vertices->size()));
    lw->setNormal(m_normal);
    lw->setElevation(m_elevation);
    lw->setThickness(m_thickness);
    lw->setClosed(m_closed);
    lw->setPlinegen(m_plinegen);
    for (size_t i = 0; i < m_vertices->size(); ++i)
    {
        const AcDb2dVertex* vertex = AcDb2dVertex::cast(m_vertices->at(i));
        // An entry that cannot be had as a 2-D vertex ends the build before the cache and its
        // stamp are touched, so the next call tries again. Callers turn the null into eWasErased
        // or draw nothing.
        if (vertex == nullptr)
            return nullptr;
        lw->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(vertex->m_position.x, vertex->m_position.y),
                        vertex->m_bulge, vertex->m_startWidth, vertex->m_endWidth);
    }
    m_lightweight = std::move(lw);
    m_lightweightStamp = AcDb2dVertex::s_changes;
    return m_lightweight.get();
}

// Builds a new polyline that the caller owns. Shape data (normal, elevation, thickness, closure,
// vertices) comes from the source, since an offset or split may have changed it; entity
// properties, type, linetype generation and default widths come from this polyline.
AcDb2dPolyline* AcDb2dPolyline::fromLightweight(const AcDbPolyline& source) const
{
    auto* result = new AcDb2dPolyline();
    result->setPropertiesFrom(this);
    result->m_type = m_type;
    result->m_normal = source.normal();
    result->m_elevation = source.elevation();
    result->m_thickness = source.thickness();
    result->m_closed = source.isClosed();
    result->m_plinegen = m_plinegen;
    result->m_defStartWidth = m_defStartWidth;
    result->m_defEndWidth = m_defEndWidth;
    for (unsigned i = 0; i < source.numVerts(); ++i)
    {
        AcGePoint2d point;
        double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
        source.getPointAt(i, point);
        source.getBulgeAt(i, bulge);
        source.getWidthsAt(i, startWidth, endWidth);
        AcDbObjectId unused;
        // The source stores flat points plus one elevation, so each vertex gets that elevation as
        // its z. The tangent and identifier are left to the constructor's defaults.
        result->m_vertices->insert(
            i,
            new AcDb2dVertex(AcGePoint3d(point.x, point.y, result->m_elevation), bulge, startWidth, endWidth),
            unused);
    }
    return result;
}

// Copies point, bulge and widths back into the existing vertices, which therefore remain the same
// objects and keep their z, type, tangent and identifier. The vertices are paired by index, so a
// source with a different count is refused before anything is written.
Acad::ErrorStatus AcDb2dPolyline::takeVertices(const AcDbPolyline& source)
{
    if (source.numVerts() != m_vertices->size())
        return Acad::eInvalidInput;
    m_vertices->promote();
    // Outdates the cached lightweight polyline, which still describes the old coordinates. Direct
    // writes to the vertex fields bypass the setters that would otherwise count the change.
    ++AcDb2dVertex::s_changes;
    return m_vertices->forEachForWrite(
        [&source](AcDbVertex& v, size_t i)
        {
            auto& vertex = static_cast<AcDb2dVertex&>(v);
            vertex.assertWriteEnabled();
            AcGePoint2d point;
            const auto index = static_cast<unsigned>(i);
            source.getPointAt(index, point);
            source.getBulgeAt(index, vertex.m_bulge);
            source.getWidthsAt(index, vertex.m_startWidth, vertex.m_endWidth);
            vertex.m_position.x = point.x;
            vertex.m_position.y = point.y;
            return Acad::eOk;
        });
}

// --- Curve protocol --------------------------------------------------------------------------

#define VD_VIA_LIGHTWEIGHT(call)                                                                             \
    assertReadEnabled();                                                                                     \
    const AcDbPolyline* lw = lightweight();                                                                  \
    return lw != nullptr ? lw->call : Acad::eWasErased

Acad::ErrorStatus AcDb2dPolyline::getStartParam(double& param) const
{
    // The macro expands to several statements, including a local variable and the return, so it
    // has to be the whole body of a method. The output argument is passed straight through, and
    // nothing here writes it when no lightweight polyline can be built.
    VD_VIA_LIGHTWEIGHT(getStartParam(param));
}

Acad::ErrorStatus AcDb2dPolyline::getEndParam(double& param) const
{
    VD_VIA_LIGHTWEIGHT(getEndParam(param));
}

Acad::ErrorStatus AcDb2dPolyline::getStartPoint(AcGePoint3d& point) const
{
    VD_VIA_LIGHTWEIGHT(getStartPoint(point));
}

Acad::ErrorStatus AcDb2dPolyline::getEndPoint(AcGePoint3d& point) const
{
    VD_VIA_LIGHTWEIGHT(getEndPoint(point));
}

Acad::ErrorStatus AcDb2dPolyline::getPointAtParam(double param, AcGePoint3d& point) const
{
    VD_VIA_LIGHTWEIGHT(getPointAtParam(param, point));
}

Acad::ErrorStatus AcDb2dPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    VD_VIA_LIGHTWEIGHT(getParamAtPoint(point, param));
}

Acad::ErrorStatus AcDb2dPolyline::getDistAtParam(double param, double& dist) const
{
    VD_VIA_LIGHTWEIGHT(getDistAtParam(param, dist));
}

Acad::ErrorStatus AcDb2dPolyline::getParamAtDist(double dist, double& param) const
{
    VD_VIA_LIGHTWEIGHT(getParamAtDist(dist, param));
}

Acad::ErrorStatus AcDb2dPolyline::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    VD_VIA_LIGHTWEIGHT(getFirstDeriv(param, firstDeriv));
}

Acad::ErrorStatus AcDb2dPolyline::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    VD_VIA_LIGHTWEIGHT(getSecondDeriv(param, secDeriv));
}

Acad::ErrorStatus AcDb2dPolyline::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                    Adesk::Boolean extend) const
{
    VD_VIA_LIGHTWEIGHT(getClosestPointTo(givenPoint, pointOnCurve, extend));
}

Acad::ErrorStatus AcDb2dPolyline::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                    const AcGeVector3d& direction, AcGePoint3d& pointOnCurve,
                                                    Adesk::Boolean extend) const
{
    VD_VIA_LIGHTWEIGHT(getClosestPointTo(givenPoint, direction, pointOnCurve, extend));
}

Acad::ErrorStatus AcDb2dPolyline::getArea(double& area) const
{
    VD_VIA_LIGHTWEIGHT(getArea(area));
}

Acad::ErrorStatus AcDb2dPolyline::subGetGeomExtents(AcDbExtents& extents) const
{
    VD_VIA_LIGHTWEIGHT(getGeomExtents(extents));
}

Acad::ErrorStatus AcDb2dPolyline::subGetOsnapPoints(AcDb::OsnapMode osnapMode,
                                                    Adesk::GsMarker gsSelectionMark,
                                                    const AcGePoint3d& pickPoint,
                                                    const AcGePoint3d& lastPoint,
                                                    const AcGeMatrix3d& viewXform,
                                                    AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const
{
    // The selection marker needs no translation, because subWorldDraw lets the same lightweight
    // polyline draw the segments and so hand out the markers.
    VD_VIA_LIGHTWEIGHT(
        getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds));
}

#undef VD_VIA_LIGHTWEIGHT

// Curves the lightweight polyline handed back become 2-D polylines with this one's properties
// (other curves pass as they are, with this one's properties).
static Acad::ErrorStatus convertPieces(const AcDb2dPolyline& self, AcDbVoidPtrArray& pieces, int from,
                                       AcDb2dPolyline* (*convert)(const AcDb2dPolyline&, const AcDbPolyline&))
{
    // Entries before this index were in the caller's array already and must not be converted or
    // given new properties.
    for (int i = from; i < pieces.length(); ++i)
    {
        auto* piece = static_cast<AcDbEntity*>(pieces[i]);
        if (const AcDbPolyline* lw = AcDbPolyline::cast(piece))
        {
            // The replacement has to be made first: lw points to the same object as piece, which
            // is deleted on the next line.
            pieces[i] = convert(self, *lw);
            delete piece;
        }
        else if (piece != nullptr)
            piece->setPropertiesFrom(&self);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    const AcDbPolyline* lw = lightweight();
    if (lw == nullptr)
        return Acad::eWasErased;
    const int from = offsetCurves.length();
    const Acad::ErrorStatus es = lw->getOffsetCurves(offsetDist, offsetCurves);
    // Runs whatever the status is, so pieces appended before a failure are converted too and the
    // caller never has to handle two kinds of polyline. The status returned is the one from the
    // offset itself.
    convertPieces(*this, offsetCurves, from,
                  [](const AcDb2dPolyline& self, const AcDbPolyline& piece)
                  { return self.fromLightweight(piece); });
    return es;
}

Acad::ErrorStatus AcDb2dPolyline::getSplitCurves(const AcGeDoubleArray& params,
                                                 AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    const AcDbPolyline* lw = lightweight();
    if (lw == nullptr)
        return Acad::eWasErased;
    // Marks where the new segments begin. If the array already holds 2 curves and the split adds
    // 3, entries 2 to 4 are converted and entries 0 and 1 stay as they are.
    const int from = curveSegments.length();
    const Acad::ErrorStatus es = lw->getSplitCurves(params, curveSegments);
    convertPieces(*this, curveSegments, from,
                  [](const AcDb2dPolyline& self, const AcDbPolyline& piece)
                  { return self.fromLightweight(piece); });
    return es;
}

Acad::ErrorStatus AcDb2dPolyline::extend(double newParam)
{
    assertReadEnabled();
    const AcDbPolyline* lw = lightweight();
    if (lw == nullptr)
        return Acad::eWasErased;
    // The extension is tried on a copy, because the cached polyline must go on matching the
    // vertices if the extension is refused.
    AcDbPolyline changed;
    changed.copyFrom(lw);
    const Acad::ErrorStatus es = changed.extend(newParam);
    if (es != Acad::eOk)
        return es;
    // Write access is asserted only once the extension has succeeded, so a refused one returns
    // with the polyline and its vertices unmodified.
    assertWriteEnabled();
    return takeVertices(changed);
}

Acad::ErrorStatus AcDb2dPolyline::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertReadEnabled();
    const AcDbPolyline* lw = lightweight();
    if (lw == nullptr)
        return Acad::eWasErased;
    AcDbPolyline changed;
    changed.copyFrom(lw);
    const Acad::ErrorStatus es = changed.extend(extendStart, toPoint);
    if (es != Acad::eOk)
        return es;
    assertWriteEnabled();
    // Only vertex data is taken back from the copy; normal, elevation and closure of this polyline
    // are not touched.
    return takeVertices(changed);
}

// Fits a spline through the vertex positions alone, so bulges and widths have no influence on it.
// On success the caller owns the result; on each failure the pointer is null, as it is cleared
// first.
Acad::ErrorStatus AcDb2dPolyline::getSpline(AcDbSpline*& spline) const
{
    spline = nullptr;
    assertReadEnabled();
    AcGePoint3dArray points;
    for (size_t i = 0; i < m_vertices->size(); ++i)
    {
        const AcDb2dVertex* vertex = AcDb2dVertex::cast(m_vertices->at(i));
        if (vertex == nullptr)
            return Acad::eWasErased;
        points.append(vertexPosition(*vertex));
    }
    // Repeating the first vertex closes the loop: 4 vertices give 5 points. A closed polyline with
    // a single vertex therefore reaches 2 points and passes the count test below.
    if (m_closed && points.length() > 0)
        points.append(points[0]);
    if (points.length() < 2)
        return Acad::eDegenerateGeometry;
    auto* result = new AcDbSpline(points, 4, 0.0);
    // Asks the spline how many fit points it really holds, since the count of points passed in
    // does not prove that it accepted them.
    if (result->numFitPoints() < 2)
    {
        delete result;
        return Acad::eDegenerateGeometry;
    }
    result->setPropertiesFrom(this);
    spline = result;
    return Acad::eOk;
}

// --- Entity ----------------------------------------------------------------------------------

Adesk::Boolean AcDb2dPolyline::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    const AcDbPolyline* lw = lightweight();
    // Returning kTrue says that no drawing per viewport is needed, so a polyline that cannot be
    // built simply shows nothing.
    if (lw == nullptr)
        return Adesk::kTrue;
    // The lightweight polyline draws segment i with marker i + 1, widths as filled bands.
    return const_cast<AcDbPolyline*>(lw)->worldDraw(worldDraw);
}

Acad::ErrorStatus AcDb2dPolyline::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    const AcDbPolyline* lw = lightweight();
    if (lw == nullptr)
        return Acad::eWasErased;
    // Only the entities added by this call receive the polyline's properties; those already in the
    // set keep their own.
    const int from = entitySet.length();
    const Acad::ErrorStatus es = lw->explode(entitySet);
    for (int i = from; i < entitySet.length(); ++i)
        static_cast<AcDbEntity*>(entitySet[i])->setPropertiesFrom(this);
    return es;
}

// Appends one grip per vertex in vertex order. subMoveGripPointsAt relies on this, as it reads
// each grip index as a vertex index.
Acad::ErrorStatus AcDb2dPolyline::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                                   AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    for (size_t i = 0; i < m_vertices->size(); ++i)
    {
        const AcDb2dVertex* vertex = AcDb2dVertex::cast(m_vertices->at(i));
        if (vertex == nullptr)
            return Acad::eWasErased;
        gripPoints.append(vertexPosition(*vertex));
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    // All indices are checked before the first write, so one bad index leaves every vertex where
    // it was.
    for (int i = 0; i < indices.length(); ++i)
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= m_vertices->size())
            return Acad::eInvalidIndex;
    m_vertices->promote();
    ++AcDb2dVertex::s_changes;
    // The offset moves the vertices within the plane (its part along the normal is dropped).
    AcGeMatrix3d toPlane;
    toPlane.setToWorldToPlane(m_normal);
    // Vertex coordinates are in the polyline's plane, so the world offset must be turned into that
    // plane first. With the normal along world Z, an offset of (3, 4, 5) adds 3 to x and 4 to y.
    const AcGeVector3d inPlane = toPlane * offset;
    std::vector<bool> moved(m_vertices->size(), false);
    // Flags instead of a direct loop over the indices make a repeated index harmless: indices 2, 2
    // move vertex 2 once.
    for (int i = 0; i < indices.length(); ++i)
        moved[static_cast<size_t>(indices[i])] = true;
    return m_vertices->forEachForWrite(
        [&](AcDbVertex& v, size_t i)
        {
            if (!moved[i])
                return Acad::eOk;
            auto& vertex = static_cast<AcDb2dVertex&>(v);
            vertex.assertWriteEnabled();
            vertex.m_position.x += inPlane.x;
            vertex.m_position.y += inPlane.y;
            return Acad::eOk;
        });
}

Acad::ErrorStatus AcDb2dPolyline::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    double scale = 1.0;
    const bool similar = isSimilarity(xform, scale);
    std::vector<const AcDb2dVertex*> vertices;
    bool shaped = m_defStartWidth != 0.0 || m_defEndWidth != 0.0;
    // The whole list is checked before anything is modified, so the refusals below leave the
    // polyline as it was. It also makes the unchecked static_cast in the writing loop valid.
    for (size_t i = 0; i < m_vertices->size(); ++i)
    {
        const AcDb2dVertex* vertex = AcDb2dVertex::cast(m_vertices->at(i));
        if (vertex == nullptr)
            return Acad::eWasErased;
        shaped = shaped || vertex->m_bulge != 0.0 || vertex->m_startWidth != 0.0 || vertex->m_endWidth != 0.0;
        vertices.push_back(vertex);
    }
    // Arcs and widths keep their shape only under a similarity.
    if (!similar && shaped)
        return Acad::eNotApplicable;

    // The new plane: the images of the plane's axes; its normal on the side of the image of the
    // normal, so a reflection in the plane of the polyline keeps the normal and reverses arcs.
    AcGeMatrix3d toWorld;
    toWorld.setToPlaneToWorld(m_normal);
    const AcGeVector3d ux = xform * (toWorld * AcGeVector3d::kXAxis);
    const AcGeVector3d uy = xform * (toWorld * AcGeVector3d::kYAxis);
    AcGeVector3d normal = ux.crossProduct(uy);
    // The transform flattens the plane to a line or a point, as a projection along a direction in
    // the plane does, so no normal can be derived.
    if (normal.isZeroLength())
        return Acad::eNotApplicable;
    normal.normalize();
    const AcGeVector3d imageOfNormal = xform * m_normal;
    if (normal.dotProduct(imageOfNormal) < 0.0)
        normal = -normal;
    // Because the new normal lies on the side of the old normal's image, the plane is mirrored
    // within itself exactly when the whole transform mirrors. Mapping x to -x with the normal
    // along Z keeps the normal, gives a determinant of -1 and turns a bulge of 0.5 into -0.5.
    const bool reverses = determinant(xform) < 0.0;
    AcGeMatrix3d toNewPlane;
    toNewPlane.setToWorldToPlane(normal);

    std::vector<AcGePoint3d> positions;
    positions.reserve(vertices.size());
    // All new positions are computed while the vertices, normal and elevation still hold their old
    // values; a mix of old and new would give wrong points.
    for (const AcDb2dVertex* vertex : vertices)
        positions.push_back(toNewPlane * (xform * vertexPosition(*vertex)));
    // One elevation serves all vertices, taken from the first. Without vertices, the point of the
    // old plane nearest the origin is transformed instead, so even an empty polyline moves to the
    // right height.
    const double elevation = positions.empty()
                                 ? (toNewPlane * (xform * (AcGePoint3d::kOrigin + m_normal * m_elevation))).z
                                 : positions.front().z;

    m_vertices->promote();
    ++AcDb2dVertex::s_changes;
    const Acad::ErrorStatus es = m_vertices->forEachForWrite(
        [&](AcDbVertex& v, size_t i)
        {
            auto& vertex = static_cast<AcDb2dVertex&>(v);
            vertex.assertWriteEnabled();
            vertex.m_position.set(positions[i].x, positions[i].y, elevation);
            if (reverses)
                vertex.m_bulge = -vertex.m_bulge;
            // Without a similarity the widths are known to be zero here, because the test on
            // shaped has refused any others. With one, a width of 0.25 at scale 2 becomes 0.5.
            if (similar)
            {
                vertex.m_startWidth *= scale;
                vertex.m_endWidth *= scale;
            }
            return Acad::eOk;
        });
    if (es != Acad::eOk)
        return es;
    // The plane is replaced only after the vertices were written, since their x and y are
    // meaningful only together with the normal they were computed for.
    m_normal = normal;
    m_elevation = elevation;
    if (similar)
    {
        m_thickness *= scale;
        m_defStartWidth *= scale;
        m_defEndWidth *= scale;
    }
    return Acad::eOk;
}

void AcDb2dPolyline::subList() const
{
    AcDbCurve::subList();
    vdhost::dbListPrintf(L"\n              %s", m_closed ? L"Closed" : L"Open");
    for (size_t i = 0; i < m_vertices->size(); ++i)
    {
        const AcDb2dVertex* vertex = AcDb2dVertex::cast(m_vertices->at(i));
        // A listing skips an unusable vertex and goes on, where the geometry methods would return
        // an error.
        if (vertex == nullptr)
            continue;
        const AcGePoint3d p = vertexPosition(*vertex);
        vdhost::dbListPrintf(L"\n                  VERTEX  at point, X=%10.4f  Y=%10.4f  Z=%10.4f", p.x, p.y,
                             p.z);
        if (vertex->m_bulge != 0.0)
            vdhost::dbListPrintf(L"\n                     bulge %10.4f", vertex->m_bulge);
        if (vertex->m_startWidth != 0.0 || vertex->m_endWidth != 0.0)
            vdhost::dbListPrintf(L"\n            starting width %10.4f\n              ending width %10.4f",
                                 vertex->m_startWidth, vertex->m_endWidth);
    }
    double end = 0.0, length = 0.0, area = 0.0;
    // The distance at the end parameter is the total length. If either call fails the line is left
    // out, and the area is tried on its own.
    if (getEndParam(end) == Acad::eOk && getDistAtParam(end, length) == Acad::eOk)
        vdhost::dbListPrintf(L"\n                    length %10.4f", length);
    if (getArea(area) == Acad::eOk)
        vdhost::dbListPrintf(L"\n                      area %10.4f", area);
}
