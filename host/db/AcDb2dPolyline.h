#pragma once
// The old-style 2-D polyline: a chain of AcDb2dVertex (straight or bulged segments with
// widths) in the plane of its normal at its elevation.
//
// Vertices: a resident polyline keeps them as objects of the database that it owns (with a
// sequence end after them); appendVertex adds the vertex to the database. A non-resident
// polyline keeps them inside itself: its iterator's objectId() is null and entity() is the
// vertex. Vertices held inside a polyline that has since become resident (appended to a
// block) move into the database at its next change or when it is closed.
//
// Curve: the parameter of vertex i is i; the polyline ends at parameter n-1 (n when closed,
// the closing segment running back to the first vertex). Within a segment the parameter is
// the fraction of its length (of its angle for an arc). Spline-fit and curve-fit types are
// kept and filed; the geometry is the chain of the vertices in every type.
//
// Filing: version (UInt32, 1), type, closed and linetype-generation flags, default widths,
// thickness, elevation, normal, then the vertices: for a resident polyline (and any filer
// but the copy filer) their ids and the sequence end's (hard ownership), otherwise the
// vertices themselves. DXF: POLYLINE with 100 AcDb2dPolyline, 66 1, 10/20/30 (0, 0,
// elevation), 39, 70 (1 closed, 2 curve fit, 4 spline fit, 128 linetype generation), 40, 41,
// 75 (0, 5 quadratic, 6 cubic spline), 210; the vertices and SEQEND follow as entities.

#include "db/AcDbCurve.h"
#include "ge/AcGeVector3d.h"

#include <memory>

class AcDb2dVertex;
class AcDbPolyline;
class AcDbObjectIterator;
class AcDbSequenceEnd;
namespace vdhost
{
class DbVertexList;
struct DbPolyGeometry;
} // namespace vdhost

class AcDb2dPolyline : public AcDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(AcDb2dPolyline);
    AcDb2dPolyline();
    // vertices in the polyline's coordinate system (their z is replaced by elevation);
    // bulges and identifiers, when given, one per vertex.
    AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0,
                   Adesk::Boolean closed = Adesk::kFalse, double defStartWidth = 0, double defEndWidth = 0,
                   const AcGeDoubleArray* bulges = nullptr,
                   const AcArray<Adesk::Int32>* vertexIdentifiers = nullptr);
    ~AcDb2dPolyline() override;

    AcDb::Poly2dType polyType() const;
    Acad::ErrorStatus setPolyType(AcDb::Poly2dType type);

    Acad::ErrorStatus makeClosed();
    Acad::ErrorStatus makeOpen();
    Adesk::Boolean isLinetypeGenerationOn() const;
    Acad::ErrorStatus setLinetypeGenerationOn();
    Acad::ErrorStatus setLinetypeGenerationOff();

    // eNotApplicable when the default and vertex widths are not all one value.
    Acad::ErrorStatus constantWidth(double& width) const;
    // Sets the default widths and every vertex's widths.
    Acad::ErrorStatus setConstantWidth(double width);
    double defaultStartWidth() const;
    Acad::ErrorStatus setDefaultStartWidth(double width);
    double defaultEndWidth() const;
    Acad::ErrorStatus setDefaultEndWidth(double width);

    double thickness() const;
    Acad::ErrorStatus setThickness(double thickness);
    AcGeVector3d normal() const;
    // A zero vector is eInvalidInput.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    double elevation() const;
    Acad::ErrorStatus setElevation(double elevation);

    // The vertex's position in world coordinates.
    AcGePoint3d vertexPosition(const AcDb2dVertex& vertex) const;

    // Vertices. The polyline takes the vertex (eAlreadyInDb for a resident one, eNullEntityPointer
    // for null); the id is null for a non-resident polyline. insertVertexAt puts the new vertex
    // after the given one (a null index vertex: at the front); eInvalidInput when the polyline
    // does not hold the index vertex.
    Acad::ErrorStatus appendVertex(AcDb2dVertex* vertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& vertexId, AcDb2dVertex* vertex);
    Acad::ErrorStatus insertVertexAt(const AcDb2dVertex* indexVertex, AcDb2dVertex* newVertex);
    Acad::ErrorStatus insertVertexAt(AcDbObjectId& newVertexId, const AcDbObjectId& indexVertexId,
                                     AcDb2dVertex* newVertex);
    // Opens a vertex of this polyline by id (eInvalidInput for a vertex of another one).
    Acad::ErrorStatus openVertex(AcDb2dVertex*& vertex, AcDbObjectId vertexId, AcDb::OpenMode mode,
                                 bool openErasedOne = false) const;
    // The sequence end of a resident polyline; eNotApplicable while it has none.
    Acad::ErrorStatus openSequenceEnd(AcDbSequenceEnd*& sequenceEnd, AcDb::OpenMode mode) const;
    // A new iterator over the vertices, which the caller deletes.
    AcDbObjectIterator* vertexIterator() const;

    void getEcs(AcGeMatrix3d& retVal) const override;
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

    // The curve protocol.
    Adesk::Boolean isClosed() const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    using AcDbCurve::getFirstDeriv;
    using AcDbCurve::getSecondDeriv;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    // Offsets keep arcs (as the lightweight polyline's do); the pieces are 2-D polylines.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    using AcDbCurve::getOffsetCurvesGivenPlaneNormal;
    // The spline through the vertex positions (world), closed for a closed polyline.
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    using AcDbCurve::getSplitCurves;
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus getArea(double& area) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // Lines and arcs, one per segment, with the polyline's properties.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    // A grip per vertex; moving one moves the vertex in the polyline's plane.
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    using AcDbEntity::subGetGripPoints;
    using AcDbEntity::subMoveGripPointsAt;
    // End, mid, cen, near and perp; a marker t+1 limits the answer to segment t.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    using AcDbEntity::subGetOsnapPoints;
    // Erasing the polyline erases (unerases) its vertices and sequence end with it.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    // The common header, then open or closed, each vertex (world point, bulge, widths), the
    // length and the area.
    void subList() const override;

private:
    friend struct vdhost::DbPolyGeometry;

    // The lightweight polyline with this one's vertices, bulges, widths, closure, plane and
    // thickness: the geometry the curve protocol answers from (same parameters). Null when a
    // vertex cannot be read.
    const AcDbPolyline* lightweight() const;
    // A new non-resident 2-D polyline of the lightweight one's geometry, with this one's
    // properties and type.
    AcDb2dPolyline* fromLightweight(const AcDbPolyline& source) const;
    // Moves the vertices onto the lightweight one's (same count), for in-place edits.
    Acad::ErrorStatus takeVertices(const AcDbPolyline& source);

    std::unique_ptr<vdhost::DbVertexList> m_vertices;
    AcDb::Poly2dType m_type = AcDb::k2dSimplePoly;
    bool m_closed = false;
    bool m_plinegen = false;
    double m_defStartWidth = 0.0;
    double m_defEndWidth = 0.0;
    double m_thickness = 0.0;
    double m_elevation = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    // The lightweight polyline and the vertex change count it was built at.
    mutable std::unique_ptr<AcDbPolyline> m_lightweight;
    mutable Adesk::UInt64 m_lightweightStamp = 0;
};
