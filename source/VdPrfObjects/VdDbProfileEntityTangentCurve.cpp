// The tangent as a curve of the drawing. Each answer comes from a temporary AcDbLine: the
// station/elevation line from (S0, E0) to (S1, E1) for everything measured along the tangent
// (parameters and distances are station/elevation lengths from the start, so getEndParam is the
// full length whatever the view's scales), converted through the owner view; the drawing line
// between the drawing points of the ends (no breaks) for plane, extents, projections,
// sub-entities, area and intersections.

#include "VdDbProfileEntityTangent.h"

#include "VdDbProfileView.h"
#include "vdpfFunctions.h"

#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

namespace vdDbProfileEntityTangentCurve
{
// Lifts a station/elevation point into the plane z = 0, so that a temporary AcDbLine can do the
// geometry with x as the station and y as the elevation. The overloads below go the other way and
// drop z from what the line answers.
AcGePoint3d flat(const AcGePoint2d& point)
{
    return AcGePoint3d(point.x, point.y, 0.0);
}

AcGePoint2d flat(const AcGePoint3d& point)
{
    return AcGePoint2d(point.x, point.y);
}

// For derivatives: the components are taken over as they stand, and the owner view converts them
// afterwards as a vector, not as a point.
AcGeVector2d flat(const AcGeVector3d& vector)
{
    return AcGeVector2d(vector.x, vector.y);
}
} // namespace vdDbProfileEntityTangentCurve

// Shared first step of the answers given in drawing space. On false the line has not been touched
// and es holds the reason, which callers with a status to return pass on.
bool VdDbProfileEntityTangent::drawingLine(AcDbLine& line, Acad::ErrorStatus& es) const
{
    AcGePoint3d start;
    AcGePoint3d end;
    // The 0 is useBreaks: the ends are converted as if the view had no breaks, so the line stays
    // one straight piece.
    es = getAcadPoints(start, end, 0);
    if (es != Acad::eOk)
        return false;
    line.setStartPoint(start);
    line.setEndPoint(end);
    return true;
}

// Needs no owner view and so cannot fail; a view matters just where a point or vector enters or
// leaves in drawing coordinates. Parameters and distances therefore do not change with the view.
void VdDbProfileEntityTangent::stationLine(AcDbLine& line) const
{
    line.setStartPoint(vdDbProfileEntityTangentCurve::flat(m_start));
    line.setEndPoint(vdDbProfileEntityTangentCurve::flat(m_end));
}

// Turns the plain lines AcDbLine hands out into tangents, in place, so that offset and split
// results stay design entities. The array keeps its length and order; whoever holds it owns the
// new tangents, while the lines they replace are deleted here.
Acad::ErrorStatus VdDbProfileEntityTangent::rebuildPieces(AcDbVoidPtrArray& pieces) const
{
    using namespace vdDbProfileEntityTangentCurve;
    // An empty result is reported as a failure, with a bare number cast to the status type, so
    // callers have to compare with eOk and not look for a named code.
    if (pieces.length() == 0)
        return static_cast<Acad::ErrorStatus>(150);
    for (int i = 0; i < pieces.length(); ++i)
    {
        // An entry that is not an AcDbLine gives null here and stays in the array as it is, still
        // owned by the array's holder.
        auto* line = AcDbLine::cast(static_cast<AcRxObject*>(pieces[i]));
        if (line == nullptr)
            continue;
        auto* piece = new VdDbProfileEntityTangent(flat(line->startPoint()), flat(line->endPoint()));
        piece->setBlockType(blockType());
        piece->setBlockGradeType(blockGradeType());
        // A tangent built from two points does not know its view. Without this the piece could not
        // be converted to drawing coordinates like its source.
        piece->setOwnerView(ownerView());
        // The slot takes the new tangent before the line is deleted, so the array does not hold a
        // dangling pointer. The line's ends were already copied into the piece above.
        pieces[i] = piece;
        delete line;
    }
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Along the station/elevation line
// ---------------------------------------------------------------------------------------------

Adesk::Boolean VdDbProfileEntityTangent::isClosed() const
{
    return Adesk::kFalse;
}

Adesk::Boolean VdDbProfileEntityTangent::isPeriodic() const
{
    return Adesk::kFalse;
}

Acad::ErrorStatus VdDbProfileEntityTangent::getStartParam(double& param) const
{
    // AcDbLine counts its parameter from the start point, so 0 holds for any tangent, even one
    // without a view.
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityTangent::getEndParam(double& param) const
{
    assertReadEnabled();
    AcDbLine line;
    stationLine(line);
    // For a tangent from (100, 10) to (130, 50) the differences are 30 and 40, so the end
    // parameter is 50.
    return line.getEndParam(param);
}

Acad::ErrorStatus VdDbProfileEntityTangent::getStartPoint(AcGePoint3d& point) const
{
    // getAcadPoints delivers both ends at once; the one not asked for goes into a local and is
    // dropped.
    AcGePoint3d end;
    return getAcadPoints(point, end, 0);
}

Acad::ErrorStatus VdDbProfileEntityTangent::getEndPoint(AcGePoint3d& point) const
{
    AcGePoint3d start;
    return getAcadPoints(start, point, 0);
}

Acad::ErrorStatus VdDbProfileEntityTangent::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    AcDbLine line;
    stationLine(line);
    // The result is taken into a local first, so the caller's point keeps its value when the line
    // refuses the parameter.
    AcGePoint3d found;
    const Acad::ErrorStatus es = line.getPointAtParam(param, found);
    if (es == Acad::eOk)
        point = vdpfGetAcadPoint(vdDbProfileEntityTangentCurve::flat(found), ownerView());
    return es;
}

Acad::ErrorStatus VdDbProfileEntityTangent::getPointAtDist(double dist, AcGePoint3d& point) const
{
    assertReadEnabled();
    AcDbLine line;
    stationLine(line);
    AcGePoint3d found;
    const Acad::ErrorStatus es = line.getPointAtDist(dist, found);
    if (es == Acad::eOk)
        point = vdpfGetAcadPoint(vdDbProfileEntityTangentCurve::flat(found), ownerView());
    return es;
}

Acad::ErrorStatus VdDbProfileEntityTangent::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    using namespace vdDbProfileEntityTangentCurve;
    assertReadEnabled();
    AcDbLine line;
    stationLine(line);
    // The drawing point has to become station/elevation before the line sees it, since the line's
    // ends are in those units. A raw drawing point would be compared with a line lying elsewhere.
    return line.getParamAtPoint(flat(vdpfGetStElPoint(point, ownerView())), param);
}

Acad::ErrorStatus VdDbProfileEntityTangent::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    using namespace vdDbProfileEntityTangentCurve;
    assertReadEnabled();
    AcDbLine line;
    stationLine(line);
    return line.getDistAtPoint(flat(vdpfGetStElPoint(point, ownerView())), dist);
}

Acad::ErrorStatus VdDbProfileEntityTangent::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    AcDbLine line;
    stationLine(line);
    // No conversion on either side: parameter and distance are both lengths along the
    // station/elevation line.
    return line.getDistAtParam(param, dist);
}

Acad::ErrorStatus VdDbProfileEntityTangent::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    AcDbLine line;
    stationLine(line);
    return line.getParamAtDist(dist, param);
}

Acad::ErrorStatus VdDbProfileEntityTangent::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    using namespace vdDbProfileEntityTangentCurve;
    assertReadEnabled();
    AcDbLine line;
    stationLine(line);
    // Found in station/elevation space and converted only on success; the caller's vector is
    // untouched when the line fails.
    AcGeVector3d derivative;
    const Acad::ErrorStatus es = line.getFirstDeriv(param, derivative);
    if (es == Acad::eOk)
        firstDeriv = vdpfGetAcadVector(flat(derivative), ownerView());
    return es;
}

Acad::ErrorStatus VdDbProfileEntityTangent::getFirstDeriv(const AcGePoint3d& point,
                                                          AcGeVector3d& firstDeriv) const
{
    using namespace vdDbProfileEntityTangentCurve;
    assertReadEnabled();
    AcDbLine line;
    stationLine(line);
    AcGeVector3d derivative;
    // The point goes into the view and the derivative comes back out of it, so this overload uses
    // the owner view twice, the parameter overload once.
    const Acad::ErrorStatus es = line.getFirstDeriv(flat(vdpfGetStElPoint(point, ownerView())), derivative);
    if (es == Acad::eOk)
        firstDeriv = vdpfGetAcadVector(flat(derivative), ownerView());
    return es;
}

Acad::ErrorStatus VdDbProfileEntityTangent::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    using namespace vdDbProfileEntityTangentCurve;
    assertReadEnabled();
    AcDbLine line;
    stationLine(line);
    AcGeVector3d derivative;
    // Same path as the first derivative: the temporary line answers, then the owner view converts
    // the vector.
    const Acad::ErrorStatus es = line.getSecondDeriv(param, derivative);
    if (es == Acad::eOk)
        secDeriv = vdpfGetAcadVector(flat(derivative), ownerView());
    return es;
}

Acad::ErrorStatus VdDbProfileEntityTangent::getSecondDeriv(const AcGePoint3d& point,
                                                           AcGeVector3d& secDeriv) const
{
    using namespace vdDbProfileEntityTangentCurve;
    assertReadEnabled();
    AcDbLine line;
    stationLine(line);
    AcGeVector3d derivative;
    const Acad::ErrorStatus es = line.getSecondDeriv(flat(vdpfGetStElPoint(point, ownerView())), derivative);
    if (es == Acad::eOk)
        secDeriv = vdpfGetAcadVector(flat(derivative), ownerView());
    return es;
}

// The distance is measured in station/elevation units, not on the drawing. A level tangent at
// elevation 5 offset by 2 gives one at 7 or 3, whatever the view's scales.
Acad::ErrorStatus VdDbProfileEntityTangent::getOffsetCurves(double offsetDist,
                                                            AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    AcDbLine line;
    stationLine(line);
    // Collected in a local array, because the caller's array may already hold entries, and
    // rebuildPieces would replace and delete lines among them.
    AcDbVoidPtrArray pieces;
    if (const Acad::ErrorStatus es = line.getOffsetCurves(offsetDist, pieces); es != Acad::eOk)
        return es;
    const Acad::ErrorStatus es = rebuildPieces(pieces);
    // Runs whatever rebuildPieces answered: with its failure status the array is empty and nothing
    // is added.
    offsetCurves.append(pieces);
    return es;
}

Acad::ErrorStatus
VdDbProfileEntityTangent::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& planeNormal, double offsetDist,
                                                          AcDbVoidPtrArray& offsetCurves) const
{
    // The normal is handed to the station/elevation line as given, without passing through the
    // owner view; +Z is the normal of the plane that line lies in.
    assertReadEnabled();
    AcDbLine line;
    stationLine(line);
    AcDbVoidPtrArray pieces;
    if (const Acad::ErrorStatus es = line.getOffsetCurvesGivenPlaneNormal(planeNormal, offsetDist, pieces);
        es != Acad::eOk)
        return es;
    const Acad::ErrorStatus es = rebuildPieces(pieces);
    offsetCurves.append(pieces);
    return es;
}

// Parameters are lengths from the start. Splitting (100, 10) to (130, 50) at 20 gives a cut at
// (112, 26), hence one piece of length 20 and one of length 30.
Acad::ErrorStatus VdDbProfileEntityTangent::getSplitCurves(const AcGeDoubleArray& params,
                                                           AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcDbLine line;
    stationLine(line);
    AcDbVoidPtrArray pieces;
    if (const Acad::ErrorStatus es = line.getSplitCurves(params, pieces); es != Acad::eOk)
        return es;
    const Acad::ErrorStatus es = rebuildPieces(pieces);
    curveSegments.append(pieces);
    return es;
}

Acad::ErrorStatus VdDbProfileEntityTangent::getSplitCurves(const AcGePoint3dArray& points,
                                                           AcDbVoidPtrArray& curveSegments) const
{
    using namespace vdDbProfileEntityTangentCurve;
    assertReadEnabled();
    const AcDbObjectId viewId = ownerView();
    AcGePoint3dArray onLine;
    // The points keep the caller's order; they are converted but neither sorted nor filtered
    // before the line splits at them.
    for (int i = 0; i < points.length(); ++i)
        onLine.append(flat(vdpfGetStElPoint(points[i], viewId)));
    AcDbLine line;
    stationLine(line);
    AcDbVoidPtrArray pieces;
    if (const Acad::ErrorStatus es = line.getSplitCurves(onLine, pieces); es != Acad::eOk)
        return es;
    const Acad::ErrorStatus es = rebuildPieces(pieces);
    curveSegments.append(pieces);
    return es;
}

Acad::ErrorStatus VdDbProfileEntityTangent::extend(double newParam)
{
    using namespace vdDbProfileEntityTangentCurve;
    // Comes before the members change, so that the state before the edit can be recorded for undo.
    assertWriteEnabled();
    AcDbLine line;
    stationLine(line);
    // The temporary line is extended, not the tangent, so a refused parameter leaves both ends as
    // they were. With (100, 10) to (130, 50), a new parameter of 100 moves the end to (160, 90).
    if (const Acad::ErrorStatus es = line.extend(newParam); es != Acad::eOk)
        return es;
    setPointsIfFinite(flat(line.startPoint()), flat(line.endPoint()));
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityTangent::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    using namespace vdDbProfileEntityTangentCurve;
    assertWriteEnabled();
    AcDbLine line;
    stationLine(line);
    // extendStart selects the end that moves, and the target is taken into station/elevation
    // first, like the points of the other queries.
    if (const Acad::ErrorStatus es = line.extend(extendStart, flat(vdpfGetStElPoint(toPoint, ownerView())));
        es != Acad::eOk)
        return es;
    setPointsIfFinite(flat(line.startPoint()), flat(line.endPoint()));
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// The drawing line
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbProfileEntityTangent::getSpline(AcDbSpline*& /*spline*/) const
{
    AcGePoint3d start;
    AcGePoint3d end;
    // The points themselves are not used. The call is made for its status, so that a view that
    // cannot be opened is reported ahead of eNotApplicable; the spline pointer is not set in
    // either case.
    const Acad::ErrorStatus es = getAcadPoints(start, end, 0);
    return es != Acad::eOk ? es : Acad::eNotApplicable;
}

Acad::ErrorStatus VdDbProfileEntityTangent::getOrthoProjectedCurve(const AcGePlane& plane,
                                                                   AcDbCurve*& projectedCurve) const
{
    // The plane is given in drawing space, so the drawing line is projected, not the
    // station/elevation one. The result is handed on as the platform made it and does not go
    // through rebuildPieces.
    assertReadEnabled();
    AcDbLine line;
    Acad::ErrorStatus es = Acad::eOk;
    if (!drawingLine(line, es))
        return es;
    return line.getOrthoProjectedCurve(plane, projectedCurve);
}

Acad::ErrorStatus VdDbProfileEntityTangent::getProjectedCurve(const AcGePlane& plane,
                                                              const AcGeVector3d& projectionDir,
                                                              AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    AcDbLine line;
    Acad::ErrorStatus es = Acad::eOk;
    if (!drawingLine(line, es))
        return es;
    // The direction, like the plane, is in drawing coordinates and needs no conversion.
    return line.getProjectedCurve(plane, projectionDir, projectedCurve);
}

Acad::ErrorStatus VdDbProfileEntityTangent::getArea(double& area) const
{
    assertReadEnabled();
    AcDbLine line;
    Acad::ErrorStatus es = Acad::eOk;
    if (!drawingLine(line, es))
        return es;
    return line.getArea(area);
}

Adesk::Boolean VdDbProfileEntityTangent::isPlanar() const
{
    assertReadEnabled();
    AcGePoint3d start;
    AcGePoint3d end;
    // A straight line is planar by nature, so false here means that the drawing points could not
    // be had, not that the shape is out of plane.
    return getAcadPoints(start, end, 0) == Acad::eOk ? Adesk::kTrue : Adesk::kFalse;
}

Acad::ErrorStatus VdDbProfileEntityTangent::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    AcDbLine line;
    Acad::ErrorStatus es = Acad::eOk;
    if (!drawingLine(line, es))
        return es;
    return line.getPlane(plane, planarity);
}

// There is no status to return: when the owner view cannot be opened the matrix keeps what the
// caller put in it, so initialise it before the call.
void VdDbProfileEntityTangent::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    AcDbLine line;
    Acad::ErrorStatus es = Acad::eOk;
    if (drawingLine(line, es))
        line.getEcs(retVal);
}

Acad::ErrorStatus VdDbProfileEntityTangent::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    AcDbLine line;
    Acad::ErrorStatus es = Acad::eOk;
    if (!drawingLine(line, es))
        return es;
    // The box is that of the whole line between the ends, not of the part clipped for display.
    return line.getGeomExtents(extents);
}

Acad::ErrorStatus VdDbProfileEntityTangent::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                                        AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    AcDbLine line;
    Acad::ErrorStatus es = Acad::eOk;
    if (!drawingLine(line, es))
        return es;
    return line.getGsMarkersAtSubentPath(subPath, gsMarkers);
}

AcDbEntity* VdDbProfileEntityTangent::subSubentPtr(const AcDbFullSubentPath& id) const
{
    assertReadEnabled();
    AcDbLine line;
    Acad::ErrorStatus es = Acad::eOk;
    // The status has no way out through a pointer result, so a view that cannot be opened shows as
    // null.
    if (!drawingLine(line, es))
        return nullptr;
    return line.subentPtr(id);
}

// ---------------------------------------------------------------------------------------------
// Transformations
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbProfileEntityTangent::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    const double a = xform(0, 0);
    const double b = xform(0, 1);
    // Rotations are refused silently: the tangent lives in its view's axes.
    if (a != 1.0 && b != 0.0)
        return Acad::eOk;
    // For a plain move a is 1 and b is 0, so scale is 1 and the displacement is the translation
    // itself: tx = 30 and ty = 5 give (30, 5). The z part of the matrix is dropped, as the tangent
    // has no z of its own.
    const double tx = xform(0, 3);
    const double ty = xform(1, 3);
    const double scale = a * a + b * b;
    const AcGeVector3d displacement((tx * a - ty * b) / scale, (tx * b + ty * a) / scale, 0.0);
    // The move arrives in drawing units and the members are in station/elevation, so it is
    // converted as a vector before it is added.
    const AcGeVector2d d = vdpfGetStElVector(displacement, ownerView());
    // Both ends take the same vector, which keeps length and grade. If either sum is not finite,
    // neither end changes.
    setPointsIfFinite(m_start + d, m_end + d);
    return Acad::eOk;
}

// Works on a copy, so the tangent itself stays open for read. Since a refused rotation answers
// eOk, the caller then receives an unmoved copy and not an error.
Acad::ErrorStatus VdDbProfileEntityTangent::subGetTransformedCopy(const AcGeMatrix3d& xform,
                                                                  AcDbEntity*& entity) const
{
    assertReadEnabled();
    auto* copy = new VdDbProfileEntityTangent(*this);
    if (const Acad::ErrorStatus es = copy->transformBy(xform); es != Acad::eOk)
    {
        // The copy belongs to no one yet, so it is deleted here, and the output is set to null to
        // leave the caller no stale pointer.
        delete copy;
        entity = nullptr;
        return es;
    }
    // From here on the caller owns the copy.
    entity = copy;
    return Acad::eOk;
}
