#pragma once
// What the plan street (VdDbStreet) and the 3-D street (VdDbStreet3D) do alike, written once:
// the curve protocol answered by the plan axis polyline, and the list of the streets that
// adjoin this one. The base holds no data of its own: it works on the members of the street
// class it is instantiated for (`Street`, which befriends it), so both classes keep their
// members, filing and registration exactly. The streets differ only where the 3-D street has
// elevations, and those members stay with each class.

#include "VdCivObjectsExport.h"
#include "VdDbCurve.h"

#include "db/AcCmColor.h"
#include "db/AcDb.h"
#include "db/AcDbArrays.h"
#include "db/AcDbObject.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <type_traits>

class AcDbCurve;
class AcDbDatabase;
class AcDbDwgFiler;
class AcDbEntity;
class AcDbExtents;
class AcDbPolyline;
class AcDbFullSubentPath;
class AcDbSpline;
class AcGeMatrix3d;
class AcGePlane;
class AcGiViewportDraw;
class VdRsStreetVertex;

template <class Street, int Dimension> class VD_CIVOBJECTS_API VdDbStreetCommon : public VdDbCurve
{
public:
    // The junction points of the ends: plan points on the plan street (Dimension 2), points
    // with their elevation on the 3-D street (Dimension 3). A number, not a point type, picks
    // them, so that the instantiations keep the module's export (a host type as an argument
    // would hide them).
    using JunctionPoint = std::conditional_t<Dimension == 2, AcGePoint2d, AcGePoint3d>;

    // --- Vertices, colours and ends ---
    VdRsStreetVertex* getVertexAt(int i) const; // |i|; null past the end
    int numVerts() const;                       // less a trailing continuation vertex
    // Removes vertex index and checks the street without it; a street that no longer builds
    // takes the vertex back with its joins. Nothing for fewer than 2 vertices or a bad index.
    void removeVertexAt(int index);
    // Deletes the first (last) vertex; both ends are freed and a street in a drawing joins them
    // anew.
    void removeFirstVertex();
    void removeLastVertex();
    // The junction points of offset i at the end and the start (the caller keeps i within the
    // lists): plan points on the plan street, 3-D points on the 3-D street.
    JunctionPoint getLeftEnd(int i) const;
    JunctionPoint getRightEnd(int i) const;
    JunctionPoint getLeftStart(int i) const;
    JunctionPoint getRightStart(int i) const;
    // Offset colours by offset index (0 the axis); an index outside the list reads as the
    // default colour and writes nothing.
    void addBorderColor(AcCmColor color);
    AcCmColor getOffsetColorAt(int i) const;
    void setOffsetColorAt(int i, AcCmColor color);
    AcDbSoftPointerId getStartId() const;
    AcDbSoftPointerId getEndId() const;
    // The host vertex reached by offset i at the end and the start; past the list the last entry,
    // 0 for an empty list or a negative index.
    int getLeftEndVertex(int i) const;
    int getRightEndVertex(int i) const;
    int getLeftStartVertex(int i) const;
    int getRightStartVertex(int i) const;
    int getShowVertex() const;
    void setShowVertex(int show);
    // Has the host regenerate the streets the ends are joined to, then brings the display up to
    // date.
    void redrawVerges() const;

    // --- Adjoining streets ---
    // The streets whose start or end is joined to this one (this street itself after it has
    // joined itself). Entries are kept even when equal ones stand there.
    int appendSoftPtrIdStreets(const AcDbSoftPointerId& id);     // 1
    int findSoftPtrIdStreets(const AcDbSoftPointerId& id) const; // -1 when none is equal
    // Removes every entry equal to id.
    void removeSoftPtrIdStreets(const AcDbSoftPointerId& id);
    // Removes entry index; 0 when there is none. The drawing drops stale entries through it, so
    // it needs no write access.
    int deleteSoftPtrIdStreets(int index) const;
    // Removes entry index, which the caller keeps within the list.
    void removeIdAt(int index) const;
    int adjoiningStreetCount() const;
    AcDbSoftPointerId adjoiningStreetAt(int index) const; // null outside the list

    // --- Spatial queries ---
    // The real vertex nearest the point in plan.
    int GetClosestVertex(const AcGePoint2d& point) const;
    // The nearest of the axis and the offset outlines to the point (a new polyline, the
    // caller's) and its distance; -1 when the axis cannot be built.
    double getClosestPLineTo(const AcGePoint3d& point, AcDbPolyline*& pline) const;

    // --- Curve protocol: the plan axis polyline answers ---
    // A query whose axis cannot be built answers eDegenerateGeometry and leaves its outputs.
    Adesk::Boolean isClosed() const override; // an end continued onto its own start
    Adesk::Boolean isPeriodic() const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    // The first (last) real vertex, z = 0; a street without vertices leaves the point.
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    // On the 3-D street the point's z is taken as 0.
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane,
                                             AcDbCurve*& projectedCurve) const override;
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                        AcDbCurve*& projectedCurve) const override;
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
    // Split at the axis points, in any order: the pieces follow the axis.
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                     AcDbVoidPtrArray& curveSegments) const override;
    using VdDbCurve::getSplitCurves;
    // Extends the axis to the parameter and moves the end vertex there.
    Acad::ErrorStatus extend(double newParam) override;
    // Moves the end vertex to a point on the prolongation of the end segment, then joins both
    // ends anew. eNotOpenForWrite when not open for write, eInvalidInput (nothing changed) for a
    // point on the axis or off the prolongation.
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    void getEcs(AcGeMatrix3d& retVal) const override; // leaves the matrix as it was passed
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override; // the axis only
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;
    // Refused: eNotImplementedYet.
    Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const override;

    // The exploded drawing, in plan and in 3-D alike.
    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;
    void subViewportDraw(AcGiViewportDraw* draw) override;
    void dragStatus(const AcDb::DragStat status) override;

protected:
    VdDbStreetCommon() = default;
    // Both ends of a street in a drawing joined anew, offset by offset.
    void joinEndsAnew();

    // --- Joining the ends: what the search of both streets uses ---
    static double tol(); // the host's point tolerance
    // Two points at one place in plan.
    static bool coincide(const AcGePoint3d& a, const AcGePoint3d& b);
    // A measured distance that says the point lies on the line: a failed measurement (negative)
    // never does.
    static bool onLine(double distance);
    // The registered streets a street of db searches: none when db has no document.
    static AcArray<AcDbObjectId> candidatesOf(const AcDbDatabase* db);

    // A registered street of this class opened for write; closed when the holder goes or on
    // close(). Another kind of entity does not open.
    class OpenedStreet
    {
    public:
        OpenedStreet() = default;
        OpenedStreet(const OpenedStreet&) = delete;
        OpenedStreet& operator=(const OpenedStreet&) = delete;
        ~OpenedStreet() { close(); }
        bool open(const AcDbObjectId& id)
        {
            close();
            return acdbOpenObject(m_pStreet, id, AcDb::kForWrite) == Acad::eOk;
        }
        void close()
        {
            if (m_pStreet != nullptr)
                m_pStreet->close();
            m_pStreet = nullptr;
        }
        Street* operator->() const { return m_pStreet; }
        Street* get() const { return m_pStreet; }

    private:
        Street* m_pStreet = nullptr;
    };

    // The items both streets file alike, in their places of the record: from startId to
    // endDirection (the head), and from ownId to endContinuationPoint (the tail). Each street
    // files its version before the head, its colours between, its own items after the tail.
    void writeSharedHead(AcDbDwgFiler* filer) const;
    void writeSharedTail(AcDbDwgFiler* filer) const;
    // Reads the head into this street (a staging copy): vertex records in the full layout or the
    // short one, each at least vertexItems filer items; the filer's status.
    Acad::ErrorStatus readSharedHead(AcDbDwgFiler* filer, bool fullVertices, int vertexItems);
    void readSharedTail(AcDbDwgFiler* filer);

    // The members both streets file, taken from a staged street read whole (its vertex records
    // come over); each street takes its own members after.
    void takeSharedFields(Street& staged);
    // Moves the vertices by the plan part of the matrix, which must be a rotation times a uniform
    // scale, possibly mirrored (else eCannotScaleNonUniformly, nothing moved); scales the radii
    // and, on the plan street, the widths (swapped sides when mirrored).
    Acad::ErrorStatus transformVertices(const AcGeMatrix3d& xform, double& scale, bool& mirrored);

    // A split piece takes a copy of a vertex (null: none); one the piece refuses is tried again,
    // with retry, after the piece's first vertex is dropped, else deleted.
    static void offerToPiece(Street* piece, VdRsStreetVertex* copy, bool retry);

    // The printed-sheet lineweight of offset k at a vertex in drawing units, the width its
    // outline polyline gets; a weight without a width (ByLayer, ByBlock, Default) gives none.
    static double pen(const VdRsStreetVertex* vertex, int k);

    // The junction point of a point of an offset line: its plan point on the plan street.
    static JunctionPoint junctionPoint(const AcGePoint3d& p);
    // The ends of offset line index on both sides from the start of the line (the street's
    // lineStart), carried over every later vertex record as the end join stands.
    bool freeLineEnds(int index, JunctionPoint& left, JunctionPoint& right) const;
    // Both lines of offset index traced to the end as joined now; iL, iR: the host pieces reached,
    // s: the host's side (from the right line).
    bool traceEnd(int index, int& iL, int& iR, int& s, JunctionPoint& left, JunctionPoint& right) const;
    // Both lines of offset index at the start, from the start call of vertex record vertexIndex
    // (0, or 1 past a borrowed start vertex) with the negated offset.
    bool traceStart(int index, int vertexIndex, int& iL, int& iR, int& s, JunctionPoint& left,
                    JunctionPoint& right) const;

private:
    const Street& self() const { return static_cast<const Street&>(*this); }
    Street& self() { return static_cast<Street&>(*this); }
};
