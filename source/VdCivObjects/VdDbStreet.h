#pragma once
// The plan street: a curve entity whose axis is a chain of street vertices (VdRsStreetVertex)
// and whose named offsets (axis, carriageway edge, sidewalk, lawn, ...) are derived from that
// axis on demand: offset pieces along each axis segment (tapered where the widths of the
// segment's two vertices differ), sharp mitres or concentric corner arcs at the vertices, and
// join arcs where an end is joined to a street. Nothing but the axis is stored.
//
// Offsets and sides: offset 0 is the axis, 1 .. getWidthNum()-1 lie outward on both sides;
// side +1 is the left of the direction of travel, -1 the right. A vertex's radius is the
// radius of the outermost line on the inner side of its turn; every other line, the axis
// included, gets the concentric radius.
//
// Ends: an end is free (kNotJoined), lies on the street's own axis (kJoinedToItself) or on the
// street startId / endId (kJoinedToStreet). While the end runs on into another street
// (endContinued) the last vertex record is an extra continuation vertex that numVerts() does
// not count.
//
// Results: 1 for success and 0 for failure; distance queries give -1.0 when nothing was
// measured. A polyline handed out through an out-argument is new, outside any database, and
// belongs to the caller.
//
// Filing (version 4): the entity part, then version (UInt32); startId, endId (SoftPointerId);
// startJoin, endJoin (UInt8); the adjoining streets (Int32 count, SoftPointerId each); the
// vertex records (Int32 count, full vertex records); the four junction point lists (Int32
// count, Point2d each) and the four junction vertex lists (Int32 count, Int32 each) in the
// order left end, right end, left start, right start; startDirection, endDirection (Int32);
// the offset colours (Int32 count, AcCmColor records); ownId (SoftPointerId); showVertex,
// endContinued, startContinued (Boolean); startContinuationId (SoftPointerId),
// startContinuationPoint (Point3d), endContinuationId, endContinuationPoint; the offset names
// and the couplings (UInt32 count, then per name UInt32 length and String); the four end radii
// (left start, right start, left end, right end; Double each).
// Older versions: 1 has short vertex records, 40-byte colour blocks and no names or radii
// (defaults from the vertices); 2 has short vertex records and 20-byte colour blocks; 3 short
// vertex records. Colours come back as index colours. A newer version answers 301 and changes
// nothing; a damaged record answers the filer's status and changes nothing of the street.

#include "VdCivObjectsExport.h"
#include "VdDbCurve.h"
#include "VdDbStreetCommon.h"
#include "VdRsStreetVertex.h"

#include "db/AcCmColor.h"
#include "db/AcDb.h"
#include "db/AcDbArrays.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeVector2d.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "db/AcDbGripOperations.h"

#include <vector>

struct VdGpData;

class AcDbAlignedDimension;
class AcDbCurve;
class AcDbDimData;
class AcDbGripData;
class AcDbDatabase;
class AcDbExtents;
class AcDbFullSubentPath;
class AcDbPolyline;
class AcDbSpline;
class AcGePlane;
class AcGeCircArc2d;
class AcGeLineSeg2d;
class AcGeMatrix3d;
class AcGiViewportDraw;
class AcGiWorldDraw;

class VD_CIVOBJECTS_API VdDbStreet : public VdDbStreetCommon<VdDbStreet, 2>
{
public:
    ACRX_DECLARE_MEMBERS(VdDbStreet);

    // The filing version this class writes.
    static constexpr Adesk::UInt32 kCurrentVersion = 4;

    VdDbStreet();
    // An empty street, then the assignment from the source.
    VdDbStreet(const VdDbStreet& source);
    // Layer, names, couplings, deep copies of the vertices (owned by this street), the junction
    // lists, colours, continuation members, radii and showVertex of the source. Both ends of
    // the copy are free (kNotJoined): the ids they were joined to are not copied.
    VdDbStreet& operator=(const VdDbStreet& source);
    ~VdDbStreet() override;

    AcRxObject* clone() const override;
    // Rebuilds the vertex chain from the source's counted vertices (each appended and checked),
    // then takes the source's colours for this street's offsets, its radii and showVertex; the
    // ends are free and not continued.
    void CopyFromStreet(const VdDbStreet* source);

    // --- Vertices ---
    int getWidthNum() const;                     // offsets of vertex 0, the axis included

    // Vertex editing. An adding operation takes the vertex (and becomes its owner) only when
    // it answers 1; after 0 the caller still owns it. Every edit checks that the offset lines
    // can still be built and takes itself back when they cannot.
    int addVertexAt(int index, VdRsStreetVertex* vertex);
    int addVertexStart(VdRsStreetVertex* vertex);
    int appendVertex(VdRsStreetVertex* vertex);
    // Removes and deletes vertex `index` unless the street then no longer builds, in which case
    // the vertex is put back.
    // Puts the vertex in place of vertex `index` when the street still builds with it (the old
    // vertex is then the caller's) and answers 1; otherwise the old vertex is put back, the new
    // one stays the caller's, and the answer is 0.
    int setVertexAt(int index, VdRsStreetVertex* vertex);

    // --- Named offsets and couplings (names compare ignoring case) ---
    CString getNameOffset(int i) const; // |i|; the last past the end; empty for none
    void setNameOffsetAt(int i, const CString& name);
    void setOffsetNames(const CStringArray& names);
    void removeNameOffsetAt(int i);
    void removeNameOffsetAll();
    int getIndexOffsetByName(const CString& name) const; // not found: count - 1
    int hasName(const CString& name) const;
    CString getNameOffsetCoupling(int i) const;
    void setNameOffsetCouplingAt(int i, const CString& name);
    void setNameOffsetCoupling(const CStringArray& names);
    int hasNameCoupling(const CString& name) const;
    int getIndexNeedOffsetByName(const CString& name) const;

    // --- Offset colours ---
    AcCmColor getBorderColor(int i) const;
    int getColorIndexOffset(int i) const; // -1 out of range
    AcCmColor getAcColorOffset(int i) const; // the last past the end
    int offsetColorCount() const;

    // --- Corner radii at the ends ---
    double getLeftStartRadius() const;
    void setLeftStartRadius(double radius);
    double getRightStartRadius() const;
    void setRightStartRadius(double radius);
    double getLeftEndRadius() const;
    void setLeftEndRadius(double radius);
    double getRightEndRadius() const;
    void setRightEndRadius(double radius);

    // --- Ends ---
    void setStartId(const AcDbSoftPointerId& id);
    void setEndId(const AcDbSoftPointerId& id);
    int getStartDirection() const { return m_nStartDirection; }
    int getEndDirection() const { return m_nEndDirection; }

    // --- Adjoining streets and joins ---
    // Has the host regenerate every adjoining street, then brings the display up to date.
    void updateAdjoiningStreets() const;
    Adesk::Boolean isStartContinued() const { return m_bStartContinued; }
    Adesk::Boolean isEndContinued() const { return m_bEndContinued; }
    AcDbSoftPointerId getStartContinuationId() const { return m_startContinuationId; }
    AcDbSoftPointerId getEndContinuationId() const { return m_endContinuationId; }
    AcGePoint3d getStartContinuationPoint() const { return m_startContinuationPoint; }
    AcGePoint3d getEndContinuationPoint() const { return m_endContinuationPoint; }

    // --- Grips (records VdGpData, owned until the grips are released) ---
    AcDbGripData* grip_create(const AcGePoint3d& point, void* appData, GripWorldDrawPtr drawFunction) const;

    // Dynamic dimensions of the grips (the host, or a grip editor, calls them).
    static void hotGripDimensionCbackFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                          AcDbDimDataPtrArray& dimData);
    // A typed corner radius or own offset width (its magnitude), checked and joined as a drag.
    static AcGeVector3d dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity, double newValue,
                                            const AcGeVector3d& offset);
    static void dim_changeText(const VdDbStreet* street, VdGpData* data);
    static double segmentTextRotation(const AcGePoint2d& a, const AcGePoint2d& b);

    // --- Fillet constructions ---
    // The arc of `radius` inscribed into the corner of the legs corner-first and corner-last;
    // 0 when it does not fit the legs.
    int localInscribeArcByRadius(AcGePoint2d first, AcGePoint2d corner, AcGePoint2d last, double radius,
                                 AcGeCircArc2d& arc) const;

    // --- Outlines ---
    // The axis with its corner arcs (radius: the drawn axis radius), linetype "CENTER". 0 for
    // fewer than 2 vertex records or a corner that cannot be filleted (pline untouched).
    int CreateAxesPoly(AcDbPolyline*& pline) const;
    // Offset |offsetIndex| on the side (>= 1 left, else right); 0 when a piece cannot be built
    // (pline untouched).
    int CreateOffsetPoly(AcDbPolyline*& pline, int offsetIndex, int side) const;
    // The caps of an offset across the start and the end.
    int CreateOffsetPolyStart(AcDbPolyline*& cap, int offsetIndex) const;
    int CreateOffsetPolyEnd(AcDbPolyline*& cap, int offsetIndex) const;
    // The plan area of the band of an offset closed by its caps: 0 for an offset out of range
    // or fewer than 2 vertices, -1.0 when a piece of its outline cannot be built.
    double area(int offsetIndex) const;

    // --- Spatial queries ---
    double distanceTo(const AcGePoint2d& point, int& segIndex) const;
    double distanceTo(const AcGePoint2d& point) const;
    double distanceToOffset(const AcGePoint2d& point, int side, int offsetIndex, int& segIndex) const;
    double distanceToOffset(const AcGePoint2d& point, int side, int offsetIndex) const;
    int closestOffsetTo(const AcGePoint2d& point, const AcGeLineSeg2d& line, int offsetIndex, int& segIndex,
                        AcGeLineSeg2d& segment, int side, int vertexLimit) const;
    int closestArcOffsetTo(const AcGeLineSeg2d& guideLine, const AcGePoint2d& point, const AcGeLineSeg2d& line,
                           int otherSide, double radius, int offsetIndex, int& segIndex, AcGeLineSeg2d& outLine,
                           AcGeCircArc2d& outArc, int side, int vertexLimit) const;
    double stationAtPoint(const AcGePoint2d& point) const;
    AcGePoint2d pointAtStation(double station) const;
    int vertexIndexAtAtStation(double station) const;

    // Loads the linetype "CENTER", which the axis outline uses, into the drawing when it has
    // none.
    static void loadCenterLinetype(AcDbDatabase* db);

    // --- Curve protocol: the street answers as its axis polyline (CreateAxesPoly); the queries
    // alike on both streets are VdDbStreetCommon's ---
    // The area enclosed by offset 1.
    Acad::ErrorStatus getArea(double& area) const override;
    // Inserts the vertex at the axis point of the station, after the vertex that begins the
    // chord holding it; addVertexAt's answer (after 0 the vertex stays the caller's).
    int addVertexAtStation(VdRsStreetVertex* vertex, double station);

    // --- Host overrides ---
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;

    using AcDbEntity::subGetOsnapPoints;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    // Raises the reload flag of the street's document, then intersects one drawn line (a
    // marker of this street: 1 the axis, 2 .. W the left lines, beyond the right ones), the
    // axis alone (another plan street), or the axis and then each offset's left and right line.
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane& projPlane,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
    // The street draws nothing per viewport of its own.

protected:
    static int filletTC(const AcGeLineSeg2d& line, const AcGeCircArc2d& circle, const AcGeVector2d& direction,
                        double radius, AcGeCircArc2d& result, int);
    static AcGeVector2d getStartDirectionOfArc(const AcGeCircArc2d& arc);

private:
    friend class VdDbStreetCommon<VdDbStreet, 2>;
    // What the offset geometry asks of the street (see VdDbStreetCommon::computePiece).
    void beginPiece(int vertexIndex, int offsetIndex, int side, AcGiWorldDraw* draw, AcGeCircArc2d* arc) const;
    int calcStart(int& vertexIndex, AcGePoint3d& point, int offsetIndex, int& side, AcGiWorldDraw* draw,
                  AcGeCircArc2d* arc) const;
    int calcCorner(int& vertexIndex, AcGePoint3d& point, int offsetIndex, int& side, AcGiWorldDraw* draw,
                   AcGeLineSeg2d* segment, AcGeCircArc2d* arc) const;
    int calcEnd(int& vertexIndex, AcGePoint3d& point, int offsetIndex, int& side, AcGiWorldDraw* draw,
                AcGeLineSeg2d* segment, AcGeCircArc2d* arc, bool freeEnd) const;
    AcGeVector2d segmentNormal(int k) const;
    bool offsetPoint(int j, int k, int i, int s, AcGePoint2d& point) const;
    bool offsetStart(int offsetIndex, int side, AcGePoint3d& start) const;
    bool drawAxisPiece(int j, AcGePoint2d& axisPoint, AcGiWorldDraw* draw) const;
    int createCap(AcDbPolyline*& cap, int offsetIndex, bool start) const;
    bool offsetLineEnd(int k, int side, bool start, AcGePoint2d& point) const;
    int joinPoly(AcDbPolyline*& target, const AcDbPolyline* piece) const;

    static AcDbObjectId lineTypeOf(const VdRsStreetVertex* vertex, int i);
    static double scaleOf(const VdRsStreetVertex* vertex, int i);
    void drawCornerArc(const AcGePoint2d& t, const AcGePoint2d& q1, const AcGePoint2d& q2, AcGiWorldDraw* draw,
                       AcDb::LineWeight weight, const AcDbObjectId& lineType, double scale) const;
    void localDrawLine(AcGePoint3d start, AcGePoint3d end, AcGiWorldDraw* draw, AcDb::LineWeight lineWeight,
                       AcDbObjectId linetypeId, double linetypeScale) const;
    void localDrawArc(AcGePoint3d start, AcGePoint3d middle, AcGePoint3d end, AcGiWorldDraw* draw,
                      AcDb::LineWeight lineWeight, AcDbObjectId linetypeId, double linetypeScale) const;

    void growJunctionLists(int n);
    // Where offset line index begins on the side at vertex 0, in space (z 0 on the plan street).
    bool lineStart(int index, int side, AcGePoint3d& running) const;
    void reportMissingCouplings(const VdDbStreet* host) const;
    void reportOwnCouplings() const;
    // The partner's vertex next to its shared end, with this street's number of offsets.
    VdRsStreetVertex* partnerVertex(const VdDbStreet* partner, bool partnerStart) const;
    // What the join search asks of the plan street (see VdDbStreetCommon).
    void dropEndVertex();
    void dropStartVertex();
    void releaseStart(const AcDbObjectId& id);
    VdRsStreetVertex* ringVertex() const;
    BorrowedVertex borrowVertex(const VdDbStreet* partner, bool partnerStart) const;
    bool attachBorrowed(BorrowedVertex& borrowed, bool atEnd);
    AcGePoint3d continuationPoint(const AcGePoint3d& own, bool atEnd) const;

    // Junction cuts of the drawing.
    // What the junction search asks of the street (see VdDbStreetCommon).
    bool couplesWith(const VdDbStreet* other, int offsetIndex, bool atEnd, int& k) const;
    int drawCutPiece(CutList& cuts, int vertexIndex, int side, int offsetIndex, int drawStart, int drawEnd,
                     const AcGePoint2d& startMoved, const AcGePoint2d& endMoved, AcGiWorldDraw* draw) const;
    void drawMovedPiece(int vertexIndex, int offsetIndex, const AcGePoint2d& startMoved, const AcGePoint2d& endMoved,
                        AcGiWorldDraw* draw) const;
    int localDrawPLineIntersected(AcArray<void*, AcArrayMemCopyReallocator<void*>> cuts, const AcDbPolyline* pline,
                                  AcGiWorldDraw* draw, AcDb::LineWeight lineWeight) const;
    int trimArcByFindingIntersectionPoints(int offsetIndex, AcGeCircArc2d& arc, int keepEnd) const;
    void localDrawPline(const AcDbPolyline* pline, AcGiWorldDraw* draw, AcDb::LineWeight lineWeight,
                        AcDbObjectId linetypeId, double linetypeScale) const;

    bool offsetLinesBuild() const;

    Acad::ErrorStatus intersectLines(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane* projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                     Adesk::GsMarker otherGsMarker) const;

    void copyFrom(const VdDbStreet& source);
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer, Adesk::UInt32 version);
    // What splitting asks of the street (see VdDbStreetCommon::getSplitCurves).
    VdDbStreet* newPiece() const;
    VdRsStreetVertex* pieceVertex(VdDbStreet* piece, int at, double param, bool move,
                                  const AcArray<double>& vertexParam) const;
    // What listing, grip dimensions, transforming and filing ask of the street (see
    // VdDbStreetCommon's subList, gripDimensionCbackFuncGuts, subTransformBy, dwgOutFields and
    // dwgInFields).
    void listOffset(int k) const;
    void addGripDimensions(VdGpData* data, const AcDbObjectId& entityId, double dimScale, AcDbDimDataPtrArray& dimData,
                           int hot) const;
    void transformOwn(double scale, bool mirrored);
    void writeColor(AcDbDwgFiler* filer, const AcCmColor& color) const;
    void writeOwnFields(AcDbDwgFiler* filer) const;
    void prepareStaged(VdDbStreet& staged) const;
    void takeFields(VdDbStreet& staged);
    // The offset lines over vertices 0 .. count-1 with free computation; 1 when every piece
    // builds. With storeEnds the end points of each offset line go to leftEndPoints /
    // rightEndPoints.
    int validate(int count, bool storeEnds);
    void sizeJunctionLists(int n);

    CStringArray m_offsetNames;
    CStringArray m_offsetCouplings;
    double m_dLeftStartRadius = 0.0;
    double m_dRightStartRadius = 0.0;
    double m_dLeftEndRadius = 0.0;
    double m_dRightEndRadius = 0.0;
};

extern template class VdDbStreetCommon<VdDbStreet, 2>;
