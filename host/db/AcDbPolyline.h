#pragma once
// The lightweight polyline: 2-D vertices in the plane of its normal (the entity coordinate
// system of that normal by the arbitrary-axis rule, at z = elevation), each with a bulge for
// the segment that starts at it (tan of a quarter of the arc's included angle, positive
// counter-clockwise about the normal) and a start and end width. A closed polyline has a
// segment from its last vertex back to the first.
//
// Parameters: vertex i at parameter i; inside a segment the fraction of its length (of its
// angle for an arc). The end parameter is n - 1, n when closed. Distances along the curve
// come from a table of cumulative segment lengths, built on the first query after a change;
// nearest points search runs of segments by their boxes (likewise built when needed).
//
// Widths: a negative width given to addVertexAt or setWidthsAt means the polyline's default
// width (the last constant width set, 0 at first). A polyline with any width draws its
// segments as filled bands.
//
// Drawing: segment i is drawn with the GS marker i + 1 (getOsnapPoints with marker i + 1
// answers for segment i; edge subentities carry the same index). Grips: one per vertex, then
// one in the middle of each segment: a line's moves the segment, an arc's bends the arc
// through the moved point.
//
// Filing: entity part, version (UInt32, 1), closed and plinegen (Booleans), elevation,
// thickness, default width (doubles), normal (vector), vertex count (UInt32), then per vertex
// point (2-D), bulge, start and end width. DXF: LWPOLYLINE (90 count, 70 flags: 1 closed, 128
// plinegen, 43 constant width when every width is one value, else 40/41 per vertex, 38
// elevation and 39 thickness when not 0, 10 and 42 (when not 0) per vertex, 210 when not +Z).

#include "db/AcDbCurve.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

#include <vector>

class AcGeCircArc2d;
class AcGeCircArc3d;
class AcGeLineSeg2d;
class AcGeLineSeg3d;

class AcDbPolyline : public AcDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(AcDbPolyline);
    AcDbPolyline();
    // Room for numVerts vertices; the polyline has none yet.
    explicit AcDbPolyline(unsigned int numVerts);
    ~AcDbPolyline() override;

    // What segment index is: a line, an arc, a segment between two equal points, the single
    // vertex of a one-vertex polyline, or nothing (past the last segment, no vertices).
    enum SegType
    {
        kLine = 0,
        kArc = 1,
        kCoincident = 2,
        kPoint = 3,
        kEmpty = 4
    };

    // --- Vertices ---
    unsigned int numVerts() const;
    // index may equal numVerts (append); eInvalidIndex beyond.
    Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge = 0.0,
                                  double startWidth = -1.0, double endWidth = -1.0);
    Acad::ErrorStatus removeVertexAt(unsigned int index);
    // The vertex in world coordinates, and in the polyline's own 2-D coordinates.
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& point) const;
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& point) const;
    Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& point);
    Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
    Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
    Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
    // Every vertex gets the width at both ends; it becomes the default width. Negative:
    // eInvalidInput. getConstantWidth answers eInvalidInput when the widths differ.
    Acad::ErrorStatus setConstantWidth(double width);
    Acad::ErrorStatus getConstantWidth(double& width) const;
    // Removes every vertex; with reuse the first numVerts are kept (all when there are fewer),
    // otherwise none is kept and room is made for numVerts.
    void reset(Adesk::Boolean reuse, unsigned int numVerts);

    // --- Segments ---
    SegType segType(unsigned int index) const;
    // eWrongSubentityType when the segment is not of that kind, eInvalidIndex past the end.
    Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg2d& line) const;
    Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg3d& line) const;
    // Arcs start at vertex index: a clockwise segment is a clockwise 2-D arc, and a 3-D arc
    // about the reversed normal.
    Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const;
    Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const;
    // Whether the 2-D point lies on segment index, and its polyline parameter there.
    Adesk::Boolean onSegAt(unsigned int index, const AcGePoint2d& point, double& param) const;
    Adesk::Boolean isOnlyLines() const;
    Adesk::Boolean hasBulges() const;
    Adesk::Boolean hasWidth() const;

    // --- Properties of the whole ---
    void setClosed(Adesk::Boolean closed);
    Adesk::Boolean hasPlinegen() const;
    void setPlinegen(Adesk::Boolean plinegen);
    double elevation() const;
    void setElevation(double elevation);
    double thickness() const;
    Acad::ErrorStatus setThickness(double thickness);
    AcGeVector3d normal() const;
    // A zero vector is refused (eInvalidInput); others are normalised. The 2-D vertices are
    // kept, so the polyline turns with its plane.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

    // Takes the vertices of an AcDb2dPolyline that lie on its curve (spline control vertices
    // do not) with their bulges and widths, and its closure, elevation, normal, thickness and
    // properties; the old polyline is not changed. With transferId and a resident old
    // polyline (open for write), this polyline takes its place in the drawing (id, handle,
    // extended data), its vertices are erased, the old object is deleted and pPline2d
    // becomes this polyline. eIllegalEntityType when pPline2d is not an AcDb2dPolyline.
    Acad::ErrorStatus convertFrom(AcDbEntity*& pPline2d, Adesk::Boolean transferId = Adesk::kTrue);

    // Copies another polyline (this class or one derived from it, whatever this object's
    // own class): its entity properties, vertices, closure, elevation, normal, thickness.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    void getEcs(AcGeMatrix3d& retVal) const override;

    // --- Curve protocol ---
    Adesk::Boolean isClosed() const override;
    Adesk::Boolean isPeriodic() const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
    using AcDbCurve::getFirstDeriv;
    using AcDbCurve::getSecondDeriv;
    // At a vertex: the derivative of the segment that starts there (of the last segment at
    // the end of an open polyline). Derivatives are with respect to the parameter.
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    // extend: the first and last segments of an open polyline run on (lines beyond their
    // ends, arcs round their circles).
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    // A direction along the normal is the plain form; any other not parallel to the plane
    // takes the point along the direction onto the plane first.
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    // A polyline in the plane (the projection along projectionDir, which must not be parallel
    // to the plane); eNotApplicable when the projection would turn arcs into ellipses or
    // collapse the polyline onto a line. The orthographic form is the base's.
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                        AcDbCurve*& projectedCurve) const override;
    // One polyline: each segment moved sideways (arcs stay concentric arcs), neighbours
    // trimmed or extended to meet, gaps at outer corners filled with arcs about the vertex,
    // and segments that the offset turns round (or arcs it shrinks to nothing) left out.
    // A closed polyline whose offset turns inside out answers eDegenerateGeometry.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    using AcDbCurve::getSplitCurves;
    // Pieces keep the bulges (a part of an arc the part of its angle) and widths
    // (interpolated). A closed polyline split at parameters p1 < ... < pk gives the pieces
    // p1..p2, ..., pk..p1 round the closing point; one parameter gives one open piece.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    // Lengthens an open polyline: a parameter below 0 runs the first segment backwards, one
    // beyond the end runs the last segment on (an arc round its circle, less than a turn).
    // A closed polyline, or a parameter inside, answers eInvalidInput.
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    // Bulge segments included; an open polyline is closed by the chord.
    Acad::ErrorStatus getArea(double& area) const override;
    // The same points in the opposite order (bulges negated, widths swapped); a closed
    // polyline keeps its first vertex.
    Acad::ErrorStatus reverseCurve() override;

    // --- Filing ---
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    using AcDbEntity::subGetGripPoints;
    using AcDbEntity::subMoveGripPointsAt;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    using AcDbEntity::subGetOsnapPoints;
    // Any non-degenerate transform of a polyline without arcs; with arcs only those that keep
    // circles circles in the plane (eNotApplicable otherwise). A mirror turns the bulges round.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    // Lines and arcs (with the polyline's properties and thickness); coincident segments give
    // nothing.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    // Edges: GS marker i + 1 is segment i.
    Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                  const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                  int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                  int numInserts,
                                                  AcDbObjectId* entAndInsertStack) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    // The edge as a new line or arc (the caller owns it); null for other paths.
    AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;
    void subList() const override;

public:
    // The segment's own data, for the drawing and geometry helpers of the host.
    struct Vertex
    {
        AcGePoint2d point;
        double bulge = 0.0;
        double startWidth = 0.0;
        double endWidth = 0.0;
    };
    // The vertices as stored (read-enabled).
    const std::vector<Vertex>& vertices() const;
    // Segments: n - 1, n when closed (0 without vertices).
    unsigned int numSegments() const;

private:
    void changed();
    const std::vector<double>& cumulativeLengths() const;
    const std::vector<double>& segmentBoxes() const;
    double nearestParam(const AcGePoint2d& point, bool extend, AcGePoint2d& nearest) const;
    AcGePoint2d viewNearest(const AcGePoint2d& point, const AcGeVector2d& squashAxis, double squash,
                            bool extend, unsigned int fromSegment, unsigned int toSegment) const;
    double widthOrDefault(double width) const;

    std::vector<Vertex> m_vertices;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_elevation = 0.0;
    double m_thickness = 0.0;
    double m_defaultWidth = 0.0;
    bool m_closed = false;
    bool m_plinegen = false;
    // Length of the curve up to each vertex (numSegments + 1 entries), rebuilt when empty.
    mutable std::vector<double> m_cumLength;
    // Boxes round runs of segments for the nearest-point search, rebuilt when empty.
    mutable std::vector<double> m_boxes;
};
