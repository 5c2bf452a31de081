#pragma once
// What the plan street (VdDbStreet) and the 3-D street (VdDbStreet3D) do alike, written once:
// the members both hold, the curve protocol answered by the plan axis polyline, the list of the
// streets that adjoin this one, the join search, the junction cuts and the grips. Where a street
// does a step its own way (its offset geometry, its vertex records, the 3-D street's
// elevations and section library), the base calls that street's member (`Street`, which
// befriends it). Each street keeps its class, registration and filing exactly.

#include "VdCivObjectsExport.h"
#include "VdDbCurve.h"
#include "vdcvStreetJoin.h"

#include "db/AcCmColor.h"
#include "db/AcDb.h"
#include "db/AcDbArrays.h"
#include "db/AcDbGripOperations.h"
#include "db/AcDbObject.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <type_traits>
#include <vector>

class AcDbAlignedDimension;
class AcDbGripData;
class AcDbRadialDimension;
class AcDbCurve;
class AcDbDatabase;
class AcDbDwgFiler;
class AcDbEntity;
class AcDbExtents;
class AcDbPolyline;
class AcDbFullSubentPath;
class AcDbSpline;
class AcGeCircArc2d;
class AcGeCircArc3d;
class AcGeLineSeg2d;
class AcGeLineSeg3d;
class AcGeMatrix3d;
class AcGePlane;
class AcGeVector2d;
class AcGiViewportDraw;
class AcGiWorldDraw;
class VdRsStreetVertex;
struct VdGpData;
struct VdJunctionCut;
struct VdJunctionCut3d;

template <class Street, int Dimension> class VD_CIVOBJECTS_API VdDbStreetCommon : public VdDbCurve
{
public:
    // The junction points of the ends: plan points on the plan street (Dimension 2), points
    // with their elevation on the 3-D street (Dimension 3). A number, not a point type, picks
    // them, so that the instantiations keep the module's export (a host type as an argument
    // would hide them).
    using JunctionPoint = std::conditional_t<Dimension == 2, AcGePoint2d, AcGePoint3d>;
    // How an end is joined: one enumeration for both streets (VdDbStreet::JoinCondition,
    // VdDbStreet::kNotJoined, ... name it as before).
    using JoinCondition = vdcvStreetJoin::JoinCondition;
    static constexpr JoinCondition kNotJoined = vdcvStreetJoin::kNotJoined;
    static constexpr JoinCondition kJoinedToItself = vdcvStreetJoin::kJoinedToItself;
    static constexpr JoinCondition kJoinedToStreet = vdcvStreetJoin::kJoinedToStreet;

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
    JoinCondition getStartJoin() const;
    JoinCondition getEndJoin() const;
    void setStartJoin(JoinCondition join);
    void setEndJoin(JoinCondition join);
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
    // Queues (in the registry of this street's document) the streets the ends are joined to and
    // every adjoining street whose start or end is still joined here, then raises the update
    // flag.
    void redrawAdjoiningStreets() const;

    // --- Joining the ends ---
    // Joins the start (end) of offset line index to the first registered street of this
    // street's document it lies on: another street of the same class (or a continuation,
    // borrowing the partner's next vertex), or this street itself (a loop, or at the end a
    // closed ring). id is the street's own object id. 0 for fewer than two vertices or a free
    // line that cannot be built, else 1 (joined or not). Needs write access; opens the
    // registered streets for write one at a time. The plan street prints the couplings its
    // joined ends miss; the 3-D street pads its junction lists to a wider host (AddWidth).
    int findIntersectionStart(const AcDbObjectId& id, int index);
    int findIntersectionEnd(const AcDbObjectId& id, int index);

    // --- Grips (records VdGpData, owned until the grips are released) ---
    // Per vertex: the corner arc's start, end and middle (a rounded vertex), the vertex, the
    // axis segment ending there; on the plan street then the offset lines at the vertex, right
    // and left, offset 1 first.
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                       const int gripSize, const AcGeVector3d& curViewDir,
                                       const int bitflags) const override;
    // Applies the dragged grips; an edit after which an offset line cannot be built is taken
    // back whole (vertices, widths, radii, continuation ids); otherwise a street in a drawing
    // joins its ends anew. Refused (with a message) while a street is being created. A 3-D
    // street in a drawing is checked and joined anew even for a zero drag, and the hot
    // dimensions of the dragged grips follow it.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    // kGripsToBeDeleted frees the records; kDimDataToBeDeleted makes them forget the
    // dimensions made for them.
    void subGripStatus(const AcDb::GripStat status) override;
    // The dimensions of a hovered grip (the host, or a grip editor, calls it): the street's
    // gripDimensionCbackFuncGuts, not hot.
    static void hoverDimensionCbackFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                        AcDbDimDataPtrArray& dimData);
    // The dimensions of a grip of the street of entityId, opened for read meanwhile (hot: also
    // kept as the grip's hot dimensions, which follow a drag); nothing for a grip without a
    // record or an id that is no street of this class.
    static void gripDimensionCbackFuncGuts(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                           AcDbDimDataPtrArray& dimData, int hot);

    // --- Offset geometry ---
    // The straight piece of an offset line and its corner or junction arc: in plan on the plan
    // street, in space on the 3-D street (offset points lie below the axis by their cross slope).
    using Segment = std::conditional_t<Dimension == 2, AcGeLineSeg2d, AcGeLineSeg3d>;
    using Arc = std::conditional_t<Dimension == 2, AcGeCircArc2d, AcGeCircArc3d>;
    // One piece of offset line (offsetIndex, side) ending at vertex record vertexIndex (0: the
    // start of the line), from `point`, which moves on to where the next piece begins: the end
    // of a corner arc for offsetIndex >= 0, its start for offsetIndex < 0 (reversed at a
    // joined start). segment receives the straight part, arc the corner or join arc (on the
    // plan street three points at the origin where there is none). With draw the piece is
    // drawn. 1 done, 0 the piece cannot be built.
    int calcStreet(int vertexIndex, AcGePoint3d& point, int offsetIndex, int side, AcGiWorldDraw* draw,
                   Segment* segment, Arc* arc) const;

    // --- Spatial queries ---
    // The piece of offset line (offsetIndex, side) beside the axis piece that holds the point
    // (the offset index is cut to the street's offsets); 0 for a point off the axis or a piece
    // that cannot be built.
    int getOffsetLineTo(const AcGePoint2d& point, int offsetIndex, Segment& segment, int side) const;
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
    // New streets of this class (the caller's) between the parameters, which are taken to
    // ascend. A plan piece takes this street's radii, layer, names, couplings and offset colours;
    // a 3-D piece this street's layer, and each copied vertex its cross section into the piece's
    // library.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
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

    // --- Filing (each street's header gives its record) ---
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // Reads the record into a staging street and takes it only when it was read whole: a
    // version newer than the class's answers eMakeMeProxy, a damaged record the filer's status,
    // and neither changes the street.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

    // Moves the vertices in plan. The plan part of the matrix must be a rotation times a uniform
    // scale, possibly mirrored; anything else is refused (eCannotScaleNonUniformly) with the
    // street unchanged. A mirror swaps the left and right widths (plan street: of the vertices
    // and the end radii; 3-D street: the bands of every section), a scale scales widths and
    // radii. A street in a drawing then joins both ends anew (queueing the streets joined to it
    // before and after); otherwise both ends are free.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // The entity's list, then a line per offset with its area.
    void subList() const override;

    // The exploded drawing, in plan and in 3-D alike.
    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;
    void subViewportDraw(AcGiViewportDraw* draw) override;
    void dragStatus(const AcDb::DragStat status) override;

protected:
    VdDbStreetCommon() = default;
    // Both ends of a street in a drawing joined anew, offset by offset.
    void joinEndsAnew();
    // Re-joins both ends after an edit of a street in a database: queues the dependent streets,
    // empties the adjoining list, joins every offset's start and end, queues the hosts.
    void rejoinEnds();
    // Gives up the vertex borrowed at the end (atEnd) or the start and the partner's record of
    // it; that end's street id is cleared.
    void undoContinuation(bool atEnd);
    // The offset-line check of a joined end: on a side of the host, the right point lies on the
    // host's line of offsetIndex while the left point does not.
    bool offsetLineRejects(const Street* host, const JunctionPoint& left, const JunctionPoint& right,
                           int offsetIndex) const;

    // --- Grips ---
    // A grip at the point with the record (kept in gripDataList), the glyph and the hot-grip
    // function, and the street's dimension functions.
    AcDbGripData* makeGrip(const AcGePoint3d& point, void* appData, GripWorldDrawPtr drawFunction,
                           GripOperationPtr hotFunction) const;
    // The legs of a corner give no arc: one of them empty, or (plan street) an angle below
    // 1e-7 rad between them, (3-D street) parallel.
    static bool degenerateCorner(const AcGeVector2d& a, const AcGeVector2d& b);
    // The grip arc at vertex c: the fillet on the vertex radius plus the width of the outermost
    // offset on the inner side of the turn (plan street) or on the left (3-D street); degenerate
    // legs answer true with no arc.
    bool gripCornerArc(int c, AcGeCircArc2d& arc, bool& degenerate) const;
    // Checks the edited street with free ends: a street whose offset lines no longer build gets
    // the vertices and continuation ids it had before the edit back (false); otherwise the ends
    // are joined anew (true).
    bool finishEdit(const std::vector<VdRsStreetVertex>& before, const AcDbSoftPointerId& startContinuation,
                    const AcDbSoftPointerId& endContinuation);
    // The record of a grip and the street of entityId opened for read (the caller closes it);
    // false, with nothing open, for a grip without a record or an id that does not open as a
    // street of this class.
    static bool gripStreet(AcDbGripData* grip, const AcDbObjectId& entityId, VdGpData*& data,
                           Street*& street);
    // The aligned dimension of the axis segment from a to b, its line dimScale / 10 to the left.
    static AcDbAlignedDimension* segmentDimension(const AcGePoint2d& a, const AcGePoint2d& b,
                                                  double dimScale);
    // The corner arc of the radius dimension at vertex k: the fillet on the vertex radius plus the
    // left side's width; false at an end vertex or when the fillet fails.
    bool radiusDimensionArc(int k, AcGeCircArc2d& arc) const;
    // The radius dimension at vertex k with the host's defaults, in plan: centre and chord point
    // (the arc's start, end or middle by the grip's kind) of radiusDimensionArc; no centre or
    // chord point where that arc cannot be built.
    void placeRadiusDimension(AcDbRadialDimension* dimension, int k, int kind) const;

    // --- Offset pieces ---
    // calcStreet with the vertex index and side as in-out: a start piece answers vertex index -1
    // and side 0 for a free start.
    int localCalcStreet(int& vertexIndex, AcGePoint3d& point, int offsetIndex, int& side, AcGiWorldDraw* draw,
                        Segment* segment, Arc* arc) const;
    // localCalcStreet; with freeEnd the last piece ends plainly whatever the end join. The street
    // builds the start, corner and end pieces (calcStart, calcCorner, calcEnd).
    int computePiece(int& vertexIndex, AcGePoint3d& point, int offsetIndex, int& side, AcGiWorldDraw* draw,
                     Segment* segment, Arc* arc, bool freeEnd) const;

    // A piece is built: its caller's vertex index and side are spent (-1 and 0); answers 1.
    static int pieceDone(int& vertexIndex, int& side)
    {
        vertexIndex = -1;
        side = 0;
        return 1;
    }

    // --- The axis walk (see VdDbStreetCommonQuery.cpp) ---
    // A rounded vertex that is not the last record.
    bool isRoundedAt(int i) const;
    // The drawn radius of the axis arc at vertex j: the vertex radius plus the street's width on
    // the inner side of the turn.
    double axisRadius(int j) const;
    // The corner arc of the walk at vertex i from the walk's point prev, on the radius (or the
    // drawn axis radius); legs along one line give the arc through the vertex three times. False
    // when the fillet cannot be built or does not fit the legs.
    bool axisCornerArc(int i, const AcGePoint2d& prev, double radius, AcGeCircArc2d& arc) const;
    bool axisCornerArc(int i, const AcGePoint2d& prev, AcGeCircArc2d& arc) const;
    // The distance of a point from the axis walk from piece segIndex on (which becomes the
    // nearest piece); -1 when there is no piece or a corner cannot be built. Point: a plan point,
    // or on the 3-D street also a point in space.
    template <class Point> double axisDistance(const Point& point, int& segIndex) const;
    // The piece of offset line (offsetIndex, side) that `line` crosses nearest the axis piece of
    // point, before vertex record vertexLimit; with lastFree the last of them ends plainly.
    int closestPiece(const AcGePoint2d& point, const AcGeLineSeg2d& line, int offsetIndex, int& segIndex,
                     Segment& segment, int side, int vertexLimit, bool lastFree) const;
    // The distance of a plan point from offset line (offsetIndex, side), from piece segIndex on
    // (which becomes the nearest piece); -1 when the line has no start.
    double offsetDistance(const AcGePoint2d& point, int side, int offsetIndex, int& segIndex) const;
    // The axis-polyline parameter of each vertex record (0 at the first real vertex, -1 before).
    bool vertexParams(AcArray<double>& params) const;

    // --- Junction cuts of the drawing ---
    // The gaps cut into a straight piece (VdJunctionCut on the plan street, VdJunctionCut3d on
    // the 3-D street), made on the heap and deleted by the routine that consumes them.
    using CutList = AcArray<void*, AcArrayMemCopyReallocator<void*>>;
    using JunctionCut = std::conditional_t<Dimension == 2, VdJunctionCut, VdJunctionCut3d>;
    static void deleteCuts(CutList& cuts);

    // The adjoining street of an entry of the adjoining list: this street (its object id, on
    // the plan street also the id it joined with), or the entry opened for read while the holder
    // lives; null for an entry that does not open or is of another class.
    class ReachedStreet
    {
    public:
        ReachedStreet(const Street* self, const AcDbObjectId& ownId, const AcDbObjectId& entry);
        ~ReachedStreet();
        ReachedStreet(const ReachedStreet&) = delete;
        ReachedStreet& operator=(const ReachedStreet&) = delete;
        const Street* get() const { return m_pStreet; }
        bool isSelf() const { return m_pStreet != nullptr && m_pOpened == nullptr; }

    private:
        const Street* m_pStreet = nullptr;
        Street* m_pOpened = nullptr;
    };

    // The street an end is joined to: this street for kJoinedToItself, the street id opened for
    // read while the holder lives for kJoinedToStreet; null for a free end or an id that does not
    // open as a street of this class.
    class JoinedStreet
    {
    public:
        JoinedStreet(const Street* self, JoinCondition join, const AcDbObjectId& id);
        ~JoinedStreet();
        JoinedStreet(const JoinedStreet&) = delete;
        JoinedStreet& operator=(const JoinedStreet&) = delete;
        const Street* street() const { return m_pStreet; }
        bool isOther() const { return m_pOpened != nullptr; }

    private:
        const Street* m_pStreet = nullptr;
        Street* m_pOpened = nullptr;
    };

    // Whether the piece ending at vertex record vertexIndex (side, offsetIndex) lies within the
    // junction of adjoining entry listIndex at its end (atEnd) or start: 1 or 0.
    int localIntersectCheck(int vertexIndex, int side, int offsetIndex, int listIndex, int atEnd) const;
    // Draws the straight piece start-end of offset line (offsetIndex, side) ending at vertex
    // record vertexIndex with the gaps the adjoining streets cut into it left out, or moved onto
    // a street that continues this one: 1 when the street drew the piece (or nothing of it is to
    // be drawn), 0 when the caller draws it whole. drawStart and drawEnd say whether the piece's
    // ends are drawn.
    int findIntersectionPoints(int vertexIndex, int side, int offsetIndex, int& drawStart, int& drawEnd,
                               const AcGePoint3d& start, const AcGePoint3d& end, AcGiWorldDraw* draw) const;

    // A vertex borrowed from a partner street for a continuation; the 3-D street also notes
    // the section it took into its library for it (sectionIndex, and the library's size
    // before), so that a refused vertex takes the section back.
    struct BorrowedVertex
    {
        VdRsStreetVertex* vertex = nullptr;
        int sectionIndex = -1;
        int sectionsBefore = 0;
    };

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
    // The start of both records: the entity part, the class's version, the head and the count of
    // the offset colours; the filer's status.
    Acad::ErrorStatus writeHead(AcDbDwgFiler* filer) const;
    // Reads the entity part and the version: a version newer than the class's answers
    // eMakeMeProxy (nothing read further).
    Acad::ErrorStatus readVersion(AcDbDwgFiler* filer, Adesk::UInt32& version);
    void writeSharedHead(AcDbDwgFiler* filer) const;
    void writeSharedTail(AcDbDwgFiler* filer) const;
    // Reads the head into this street (a staging copy): vertex records in the full layout or the
    // short one, each at least vertexItems filer items; the filer's status.
    Acad::ErrorStatus readSharedHead(AcDbDwgFiler* filer, bool fullVertices, int vertexItems);
    void readSharedTail(AcDbDwgFiler* filer);

    // Deletes the vertices and empties the adjoining list, the junction lists, the colours and,
    // on the plan street, the offset names and couplings.
    void ClearMemory();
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
    // An empty axis polyline (the caller's) on the street's layer, linetype "CENTER" at the
    // scale of a 0.1 text height of the working drawing.
    AcDbPolyline* newAxisPolyline() const;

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

    // --- The members both streets hold; each street files them itself (see its header) ---
    AcArray<VdRsStreetVertex*> m_vertices{0, 8};
    // Pruned of stale entries while the street is drawn.
    mutable AcArray<AcDbSoftPointerId> m_adjoiningStreets{0, 8};
    AcDbSoftPointerId m_startId;
    AcDbSoftPointerId m_endId;
    JoinCondition m_endJoin = kNotJoined;
    JoinCondition m_startJoin = kNotJoined;
    Adesk::Boolean m_bEndContinued = false;
    Adesk::Boolean m_bStartContinued = false;
    AcDbSoftPointerId m_startContinuationId;
    AcGePoint3d m_startContinuationPoint;
    AcDbSoftPointerId m_endContinuationId;
    AcGePoint3d m_endContinuationPoint;
    // The junction lists, one entry per offset: plan points on the plan street, points with
    // their elevation on the 3-D street.
    AcArray<JunctionPoint> m_leftEndPoints{0, 8};
    AcArray<int> m_leftEndVertices{0, 8};
    AcArray<JunctionPoint> m_rightEndPoints{0, 8};
    AcArray<int> m_rightEndVertices{0, 8};
    int m_nEndDirection = 0;
    AcArray<JunctionPoint> m_leftStartPoints{0, 8};
    AcArray<int> m_leftStartVertices{0, 8};
    AcArray<JunctionPoint> m_rightStartPoints{0, 8};
    AcArray<int> m_rightStartVertices{0, 8};
    int m_nStartDirection = 0;
    AcArray<AcCmColor> m_offsetColors{0, 8};
    AcDbSoftPointerId m_ownId;
    Adesk::Boolean m_bShowVertex = true;
    mutable AcArray<void*> m_gripDataList{0, 8}; // VdGpData records handed out; never filed

private:
    // The search of findIntersectionEnd (atEnd) and findIntersectionStart.
    int joinAt(bool atEnd, const AcDbObjectId& id, int index);
    // The end (start) on the street's own axis: true when the search is over (answer 1), false
    // to try the next registered street.
    bool joinSelfAtEnd(const AcDbObjectId& id, int index, bool carried, const AcGePoint2d& end);
    bool joinSelfAtStart(const AcDbObjectId& id, int index, bool carried, const AcGePoint2d& start);
    // Continues the end (start) into the partner host, whose end partnerStart meets it at own;
    // false to try the next registered street. Closes host.
    bool continueInto(OpenedStreet& host, const AcDbObjectId& entry, const AcDbObjectId& id, bool atEnd,
                      bool partnerStart, bool carried, const AcGePoint3d& own);
    // The traced junction points, vertices and direction of a joined end (start: sides swapped).
    void storeJoined(bool atEnd, int index, const JunctionPoint& left, const JunctionPoint& right, int iL,
                     int iR, int s);

    const Street& self() const { return static_cast<const Street&>(*this); }
    Street& self() { return static_cast<Street&>(*this); }
};
