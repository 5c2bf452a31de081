#pragma once
// The 3-D street: the plan street's chain of axis vertices (VdRsStreetVertex), whose offsets
// are the bands of the cross sections of a library the street carries (VdRsStreetSection).
// Each vertex names its section; the bands give every offset its distance from the axis, its
// cross slope and its colour. Offset lines are 3-D: an offset point lies at
// z = -tan(slope) * width below the axis (which lies at z = 0). Along a segment an offset keeps
// the width of the segment's first vertex, so a change of section shows as a step at the
// vertex, not as a taper.
//
// The street has no offset names, couplings or end radii: a joined end bends onto the offset of
// the same number of the adjoining 3-D street, on the radius of its end vertex.
//
// Filing (version 1): the entity part, then version (UInt32); startId, endId (SoftPointerId);
// startJoin, endJoin (UInt8); the adjoining streets (Int32 count, SoftPointerId each); the
// vertex records (Int32 count, full vertex records); the four junction point lists (Int32
// count, Point3d each) in the order left end, right end, left start, right start, and the four
// junction vertex lists (Int32 count, Int32 each) in the same order; startDirection,
// endDirection (Int32); the offset colours (Int32 count, 40-byte blocks with the colour word at
// bytes 8 to 11, zeros around it); ownId (SoftPointerId); showVertex, endContinued,
// startContinued (Boolean); startContinuationId (SoftPointerId), startContinuationPoint
// (Point3d), endContinuationId, endContinuationPoint; addedWidthCount (Int32); the section
// library. Version 0 reads as version 1; a newer version answers 301 and changes nothing; a
// damaged record answers the filer's status and changes nothing.

#include "VdCivObjectsExport.h"
#include "VdDbCurve.h"
#include "VdDbStreetCommon.h"
#include "VdDbStreet.h"
#include "VdRsStreetSection.h"
#include "VdRsStreetVertex.h"

#include "db/AcCmColor.h"
#include "db/AcDb.h"
#include "db/AcDbArrays.h"
#include "db/AcDbGripOperations.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

class AcDbAlignedDimension;
class AcDbCurve;
class AcDbGripData;
class AcDbRadialDimension;
class AcDbExtents;
class AcDbFullSubentPath;
class AcDbLine;
class AcDbPolyline;
class AcDbSpline;
class AcGePlane;
class AcGeCircArc2d;
class AcGeCircArc3d;
class AcGeLineSeg2d;
class AcGeLineSeg3d;
class AcGeMatrix3d;
class AcGiViewportDraw;
class AcGiWorldDraw;
class VdDb3dPolyline;

class VD_CIVOBJECTS_API VdDbStreet3D : public VdDbStreetCommon<VdDbStreet3D, 3>
{
public:
    ACRX_DECLARE_MEMBERS(VdDbStreet3D);

    // The filing version this class writes.
    static constexpr Adesk::UInt32 kCurrentVersion = 1;

    VdDbStreet3D();
    VdDbStreet3D(const VdDbStreet3D&) = delete;
    VdDbStreet3D& operator=(const VdDbStreet3D&) = delete;
    ~VdDbStreet3D() override;

    // A new street on the layer of this one with a copy of the library, clones of the
    // vertices (owned by the copy), the plan end points of the junction lists and the
    // continuation members; no colours, free ends.
    AcRxObject* clone() const override;

    // --- Vertices ---
    // Offsets including the axis over the whole library: 1 + the most bands of a side of any
    // section + the added widths; 0 without vertices.
    int getWidthNum() const;

    // Vertex editing, as on the plan street. A vertex whose section the library does not hold
    // is refused; the caller keeps it.
    int addVertexAt(int index, VdRsStreetVertex* vertex);
    int addVertexStart(VdRsStreetVertex* vertex);
    int appendVertex(VdRsStreetVertex* vertex);
    int setVertexAt(int index, VdRsStreetVertex* vertex);

    // --- Section library ---
    VdRsStreetSection getSection() const; // a copy
    void setSection(VdRsStreetSection library);

    // --- Offset colours ---

    // --- Ends ---
    int getStartDirection() const { return m_nStartDirection; }
    int getEndDirection() const { return m_nEndDirection; }

    // --- Continuations (the joins are VdDbStreetCommon's; hosts are 3-D streets) ---
    Adesk::Boolean isStartContinued() const { return m_bStartContinued; }
    Adesk::Boolean isEndContinued() const { return m_bEndContinued; }
    AcDbSoftPointerId getStartContinuationId() const { return m_startContinuationId; }
    AcDbSoftPointerId getEndContinuationId() const { return m_endContinuationId; }

    // --- Grips: corner arcs, vertices and axis segments (records VdGpData) ---
    // Read-only dimensions: the segment before a vertex or segment grip, the corner radius.
    static void hotGripDimensionCbackFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                          AcDbDimDataPtrArray& dimData);
    bool updateDimensions(const AcDbVoidPtrArray& gripAppData);

    // --- Spatial queries ---
    double distanceTo(const AcGePoint3d& point, int& segIndex) const;
    double distanceTo(const AcGePoint3d& point) const;
    double distanceTo(const AcGePoint2d& point, int& segIndex) const;
    double distanceTo(const AcGePoint2d& point) const;
    double distanceToOffset(const AcGePoint2d& point, int side, int offsetIndex, int& segIndex) const;
    double distanceToOffset(const AcGePoint2d& point, int side, int offsetIndex) const;
    double distanceToOffset(const AcGePoint3d& point, int side, int offsetIndex, int& segIndex) const;
    double distanceToOffset(const AcGePoint3d& point, int side, int offsetIndex) const;
    // The 3-D piece of offset line (offsetIndex, side) that `line` crosses, nearest the axis
    // piece of point; with lastFree the piece at vertexLimit-1 ends plainly whatever the end
    // join (the end join itself is left alone).
    int closestOffsetTo(const AcGePoint2d& point, const AcGeLineSeg2d& line, int offsetIndex, int& segIndex,
                        AcGeLineSeg3d& segment, int side, int vertexLimit, bool lastFree = true) const;

    // --- Outlines ---
    // The plan axis with its corner arcs (radius: the drawn axis radius), linetype "CENTER".
    int CreateAxesPoly(AcDbPolyline*& pline) const;
    int CreateOffsetPoly(AcDbPolyline*& pline, int offsetIndex, int side) const;
    // The same with one elevation per vertex.
    int CreateAxes3DPoly(VdDb3dPolyline*& pline) const;
    int CreateOffset3DPoly(VdDb3dPolyline*& pline, int offsetIndex, int side) const;
    // The plan area between the axis and the offset line on the side; 0 when it cannot be
    // built.
    double area(int offsetIndex, int side) const;

    // --- Curve protocol: the plan axis polyline answers; the queries alike on both streets are
    // VdDbStreetCommon's ---
    // The plan area of offset 1 on both sides.
    Acad::ErrorStatus getArea(double& area) const override;
    // The plan axis with the other entity, both markers passed on.
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane& projPlane,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;

    // --- Host overrides ---
    using AcDbEntity::subGetOsnapPoints;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;

protected:
    // The joining code pads the street to the offsets of a wider adjoining street: n more
    // entries in each of the eight junction lists (copies of their last) and n more added
    // widths; and takes them back.
    void AddWidth(int n);
    void ClearAddedWidth();

private:
    friend class VdDbStreetCommon<VdDbStreet3D, 3>;
    friend class VdRsStreetVertex;
    const VdRsStreetSection& library() const { return m_section; }

    // What the offset geometry asks of the street (see VdDbStreetCommon::computePiece).
    void beginPiece(int vertexIndex, int offsetIndex, int side, AcGiWorldDraw* draw, AcGeCircArc3d* arc) const;
    int calcStart(int& vertexIndex, AcGePoint3d& point, int offsetIndex, int& side, AcGiWorldDraw* draw,
                  AcGeCircArc3d* arc) const;
    int calcCorner(int& vertexIndex, AcGePoint3d& point, int offsetIndex, int& side, AcGiWorldDraw* draw,
                   AcGeLineSeg3d* segment, AcGeCircArc3d* arc) const;
    int calcEnd(int& vertexIndex, AcGePoint3d& point, int offsetIndex, int& side, AcGiWorldDraw* draw,
                AcGeLineSeg3d* segment, AcGeCircArc3d* arc, bool freeEnd) const;
    int junctionArc(const AcGeLineSeg3d& piece, const AcGePoint3d& far, const AcGeLineSeg3d& coupled,
                    const AcGePoint2d& axisStart, const AcGePoint2d& axisEnd, int endVertex, int i, int s, bool endForm,
                    bool closedRing, AcGePoint3d& t, AcGePoint3d& mid, AcGePoint3d& u) const;
    bool offsetPoint3d(int j, int k, double width, int i, int s, AcGePoint3d& point) const;
    bool offsetStart(int offsetIndex, int side, AcGePoint3d& start) const;
    static double localGetElevation(const AcDbLine& line, const AcGePoint2d& p);
    AcGePoint2d asPoint2d(AcGePoint3d p) const;
    AcGeLineSeg2d asLine2d(const AcGeLineSeg3d& seg) const;
    void localDrawLine(AcGePoint3d start, AcGePoint3d end, AcGiWorldDraw* draw, double thickness,
                       const wchar_t* linetypeName) const;
    void localDrawArc(AcGePoint3d start, AcGePoint3d middle, AcGePoint3d end, AcGiWorldDraw* draw, double thickness,
                      const wchar_t* linetypeName) const;
    void drawArcPiece(const AcGePoint3d& t, const AcGePoint3d& mid, const AcGePoint3d& u, AcGiWorldDraw* draw) const;

    bool axisOutline(AcDbPolyline*& pline, AcArray<double>* elevations) const;
    bool offsetOutline(AcDbPolyline*& pline, int offsetIndex, int side, AcArray<double>* elevations) const;

    // Joining: what the join search asks of the 3-D street (see VdDbStreetCommon).
    // Where offset line index begins on the side at vertex 0, in space.
    bool lineStart(int index, int side, AcGePoint3d& running) const;
    void dropEndVertex();
    void dropStartVertex();
    void releaseStart(const AcDbObjectId& id);
    VdRsStreetVertex* ringVertex();
    BorrowedVertex borrowVertex(const VdDbStreet3D* partner, bool partnerStart);
    bool attachBorrowed(BorrowedVertex& borrowed, bool atEnd);
    AcGePoint3d continuationPoint(const AcGePoint3d& own, bool atEnd) const;

    // Junction cuts of the drawing.
    // What the junction search asks of the street (see VdDbStreetCommon).
    bool couplesWith(const VdDbStreet3D* other, int offsetIndex, bool atEnd, int& k) const;
    int drawCutPiece(CutList& cuts, int vertexIndex, int side, int offsetIndex, int drawStart, int drawEnd,
                     const AcGePoint3d& startMoved, const AcGePoint3d& endMoved, AcGiWorldDraw* draw) const;
    void drawMovedPiece(int vertexIndex, int offsetIndex, const AcGePoint3d& startMoved, const AcGePoint3d& endMoved,
                        AcGiWorldDraw* draw) const;
    int localDrawLineIntersected(AcArray<void*, AcArrayMemCopyReallocator<void*>> cuts, int& drawStart,
                                 int& drawEnd, AcGePoint3d start, AcGePoint3d end, AcGiWorldDraw* draw,
                                 double thickness) const;

    // Filing, as VdDbStreetCommon::dwgOutFields and dwgInFields ask it: the colour blocks, the
    // added widths and the library after the shared tail.
    void prepareStaged(VdDbStreet3D& staged) const;
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer, Adesk::UInt32 version);
    void takeFields(VdDbStreet3D& staged);
    void writeColor(AcDbDwgFiler* filer, const AcCmColor& color) const;
    void writeOwnFields(AcDbDwgFiler* filer) const;
    // The library's bands follow a transformation (VdDbStreetCommon::subTransformBy).
    void transformOwn(double scale, bool mirrored);
    // Pieces of a split (VdDbStreetCommon::getSplitCurves) carry their sections along.
    VdDbStreet3D* newPiece() const;
    VdRsStreetVertex* pieceVertex(VdDbStreet3D* piece, int at, double param, bool move,
                                  const AcArray<double>& vertexParam) const;
    bool sectionHeld(const VdRsStreetVertex* vertex) const;
    int validate(int count, bool storeEnds);
    void growJunctionLists(int length);
    // The list line of an offset and the read-only grip dimensions (VdDbStreetCommon's subList
    // and gripDimensionCbackFuncGuts).
    void listOffset(int k) const;
    void addGripDimensions(VdGpData* data, const AcDbObjectId& entityId, double dimScale, AcDbDimDataPtrArray& dimData,
                           int hot) const;

    VdRsStreetSection m_section;
    int m_nAddedWidthCount = 0;
};

extern template class VdDbStreetCommon<VdDbStreet3D, 3>;
