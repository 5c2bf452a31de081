#pragma once
// The 3-D polyline: straight segments through AcDb3dPolylineVertex points in world
// coordinates. Vertices are owned as the 2-D polyline's are (see AcDb2dPolyline.h): objects
// of the database for a resident polyline, kept inside a non-resident one.
//
// Curve: vertex i at parameter i, the fraction of the segment's length in between; the end
// parameter is n-1 (n when closed). Spline-fit types are kept and filed; the geometry is the
// chain of the vertices in every type.
//
// Filing: version (UInt32, 1), type (Int16), closed, then the vertices as the 2-D polyline
// files them. DXF: POLYLINE with 100 AcDb3dPolyline, 66 1, 10/20/30 (origin), 70 (8, with 1
// closed, 4 spline fit), 75 (5 quadratic, 6 cubic); the vertices and SEQEND follow.

#include "db/AcDbCurve.h"

#include <memory>
#include <vector>

class AcDb3dPolylineVertex;
class AcDbObjectIterator;
class AcDbSequenceEnd;
namespace vdhost
{
class DbVertexList;
} // namespace vdhost

class AcDb3dPolyline : public AcDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(AcDb3dPolyline);
    AcDb3dPolyline();
    AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices,
                   Adesk::Boolean closed = Adesk::kFalse);
    ~AcDb3dPolyline() override;

    AcDb::Poly3dType polyType() const;
    Acad::ErrorStatus setPolyType(AcDb::Poly3dType type);
    Acad::ErrorStatus makeClosed();
    Acad::ErrorStatus makeOpen();

    // Vertices, as AcDb2dPolyline's.
    Acad::ErrorStatus appendVertex(AcDb3dPolylineVertex* vertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& vertexId, AcDb3dPolylineVertex* vertex);
    Acad::ErrorStatus insertVertexAt(const AcDb3dPolylineVertex* indexVertex,
                                     AcDb3dPolylineVertex* newVertex);
    Acad::ErrorStatus insertVertexAt(AcDbObjectId& newVertexId, const AcDbObjectId& indexVertexId,
                                     AcDb3dPolylineVertex* newVertex);
    Acad::ErrorStatus openVertex(AcDb3dPolylineVertex*& vertex, AcDbObjectId vertexId, AcDb::OpenMode mode,
                                 bool openErasedOne = false) const;
    Acad::ErrorStatus openSequenceEnd(AcDbSequenceEnd*& sequenceEnd, AcDb::OpenMode mode) const;
    AcDbObjectIterator* vertexIterator() const;

    // Planar when every vertex lies in one plane (the plane of the first three that span one).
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
    // extend: the first and last segments of an open polyline extended.
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    using AcDbCurve::getClosestPointTo;
    // The spline through the vertices, closed for a closed polyline.
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
    // Pieces are 3-D polylines.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    using AcDbCurve::getSplitCurves;
    // Moves the first (last) vertex of an open polyline along its segment's line.
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    // The area of a planar polyline (eNotApplicable otherwise).
    Acad::ErrorStatus getArea(double& area) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    // Segment i with the GS marker i + 1.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // A line per segment, with the polyline's properties.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    // A grip per vertex.
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    using AcDbEntity::subGetGripPoints;
    using AcDbEntity::subMoveGripPointsAt;
    // End, mid, near and perp; a marker t+1 limits the answer to segment t.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    using AcDbEntity::subGetOsnapPoints;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    // The common header, then open or closed, each vertex, the length (and the area of a
    // planar polyline).
    void subList() const override;

private:
    // The vertex points and the cumulative length at each vertex (closing segment included),
    // kept until a 3-D vertex or polyline changes. False when a vertex cannot be read.
    struct Chain
    {
        std::vector<AcGePoint3d> points;
        std::vector<double> lengths;
        bool closed = false;
        size_t segments() const;
        const AcGePoint3d& end(size_t segment) const;
    };
    const Chain* chain() const;
    // The segment and fraction of a parameter inside the curve; false outside.
    bool locate(double param, size_t& segment, double& fraction) const;
    // Sets the vertex points (same count), for in-place edits.
    Acad::ErrorStatus setPoints(const std::vector<AcGePoint3d>& points);

    std::unique_ptr<vdhost::DbVertexList> m_vertices;
    AcDb::Poly3dType m_type = AcDb::k3dSimplePoly;
    bool m_closed = false;
    mutable std::unique_ptr<Chain> m_chain;
    mutable Adesk::UInt64 m_chainStamp = 0;
};
