#pragma once
// A utility line: one pipe or cable run of a utility network. Its route is an embedded plan
// polyline (vertices with bulges); beside it the line keeps one vertex object per polyline
// vertex (a plain vertex or a structure standing there: connector, well, inlet, dock,
// connection to a building or a construction) and one segment record per segment (pipe
// material and diameter, the pipe's bottom elevations at both ends, slope, casings, channel,
// pipe and cable counts). Vertex object i belongs to polyline vertex i; segment record i to
// the segment from vertex i to vertex i + 1. The elevation of a vertex lives in the segment
// records: the end elevation of the incoming segment and the start elevation of the outgoing
// one; when the two differ the vertex has a drop.
//
// Parameters. The global parameter is the plan polyline's: vertex i at i, the fraction between
// i and i + 1 the fraction of the plan length of segment i. Labels, breaks and the curve
// protocol use it. The local parameter is that of the 3-D polyline get3dPolyline builds,
// which may hold extra vertices where a breaking structure connects its pipes away from its
// centre; the vertex map (1 for a vertex of the line, 0 for an inserted connection point) and
// the segment map (1 for a segment carrying a segment of the line, 0 for one inside a
// structure) convert between them. Every curve query builds a fresh temporary 3-D polyline
// (arc step 1.0, line step 0.0); nothing is cached.
//
// Vertex ids. Every vertex object carries an int id by which casings, connections and grips
// refer to it. New ids come from one process-wide counter that is never lowered; whenever a
// line reads or receives ids (reading, addVertexAt, setVertexId) the counter rises to at
// least the largest, so an id made later collides with none already in use.
//
// Operations answer 1 for success and 0 for refusal (or null) and leave the line unchanged
// when they refuse; every operation that changes the line asserts write access, except
// reset, delInscription and setViewNodeScheme.
//
// Filing: entity part, version (Int16, 19), then the layout of that version; versions 5 to 18
// read with the fields they held (the others keep their values), versions 0 to 4 (the first
// releases' layout) through readFromOldNet. A stored version above 19 answers status 301 and
// changes nothing; so does a nested vertex, scheme, segment, casing or channel record of a
// newer version, and a vertex that cannot be inserted (the host keeps such a record as a
// proxy).
// Kind and id counts unlike the point count, a bulge count neither points - 1 nor 0, and a
// filer in error are refused with a status; the host's whole-or-nothing read then restores
// the line. Reading never erases the line, whatever its number of vertices.

#include "VdDbVertex.h"
#include "VdNetObjectsExport.h"

#include "VdDbCurve.h"
#include "VdObGripType.h"

#include "db/AcCmColor.h"
#include "db/AcDbArrays.h"
#include "db/AcDbGripOperations.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CArray.h"
#include "mfc/CMap.h"
#include "mfc/CString.h"

#include <memory>
#include <utility>
#include <vector>

class AcDbDimData;
class AcDbGripData;
class AcGeCircArc2d;
class AcGiWorldDraw;
class VdDb3dPolyline;
class VdDbCase;
class VdDbSegmentInfo;
class VdDbShaft;

class VD_NETOBJECTS_API VdDbNet : public VdDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(VdDbNet);

    // The filing version this class writes; versions below kFirstCurrentLayout are the first
    // releases' layout (readFromOldNet).
    static constexpr int kCurrentVersion = 19;
    static constexpr int kFirstCurrentLayout = 5;

    // 0: stations increase along the line; any other value: they decrease.
    enum StationOrderType
    {
        kStationIncrease = 0,
        kStationDecrease = 1
    };

    using TypeVertex = VdDbVertex::TypeVertex;
    using PrefixMap = CMap<int, int, CString, const CString&>;

    VdDbNet();
    ~VdDbNet() override;

    // --- Names, texts and flags ---
    CString uniqueName() const { return m_uniqueName; }
    void setUniqueName(CString name);
    CString typeNet() const { return m_typeNet; }
    void setTypeNet(CString name);
    CString description() const { return m_description; }
    void setDescription(CString text);
    // Flow direction: non-zero forward, 0 backward.
    int direction() const { return m_direction; }
    void setDirection(int direction);
    CString textStyle() const { return m_textStyle; }
    void setTextStyle(CString name);
    int isPipe() const { return m_isPipe; }
    void setIsPipe(int isPipe);
    Adesk::Boolean isClosed() const override;
    virtual void setClosed(int closed);
    // Neither asserts an open mode.
    int isViewNodeScheme() const { return m_viewNodeScheme; }
    void setViewNodeScheme(int view);
    int isNumberShaftVisible() const { return m_numberShaftVisible; }
    void setNumberShaftVisible(int visible);
    int isViewSrfSection() const { return m_viewSrfSection; }
    void setViewSrfSection(int view);
    int isDrawMultiPipe() const { return m_drawMultiPipe; }
    void setDrawMultiPipe(int draw);
    int drawFireAction() const { return m_drawFireAction; }
    void setDrawFireAction(int draw);
    AcCmColor fireActionColor() const { return m_fireActionColor; }
    void setFireActionColor(const AcCmColor& color);
    short typeCase() const { return m_typeCase; }
    void setTypeCase(short type);
    // 1 when the last drawing was the plan drawing.
    int is2dMode() const { return m_is2dMode; }
    // The version of the record last read (19 for a new line).
    int versionVdDbNet() const { return m_version; }
    // The filing version a record read within net follows: the net's, or the current writer's
    // for a record that belongs to no net.
    static int versionOf(const VdDbNet* net)
    {
        return net != nullptr ? net->versionVdDbNet() : kCurrentVersion;
    }

    // --- Drawing sizes and defaults (paper units unless said) ---
    double pipeDiamDefault() const { return m_pipeDiamDefault; }
    // Stores only values >= 0.
    void setPipeDiamDefault(double diameter);
    double pipeLineWidth() const { return m_pipeLineWidth; }
    void setPipeLineWidth(double width);
    double nameTextHeight() const { return m_nameTextHeight; }
    void setNameTextHeight(double height);
    double vertexNumberTextHeight() const { return m_vertexNumberTextHeight; }
    void setVertexNumberTextHeight(double height);
    double approximateByArc() const { return m_approximateByArc; }
    void setApproximateByArc(double step);
    double shaftDiamDefault() const { return m_shaftDiamDefault; }
    void setShaftDiamDefault(double diameter);
    void getChamberSizeDefault(double& a, double& b) const;
    void setChamberSizeDefault(double a, double b);
    double drawShaftDiamDefault() const { return m_drawShaftDiamDefault; }
    void setDrawShaftDiamDefault(double diameter);
    void getDrawChamberSizeDefault(double& a, double& b) const;
    void setDrawChamberSizeDefault(double a, double b);
    double shaftLineWidth() const { return m_shaftLineWidth; }
    void setShaftLineWidth(double width);
    double getDrawChannelWidth() const { return m_drawChannelWidth; }
    void setDrawChannelWidth(double width);
    double getDrawCaseWidth() const { return m_drawCaseWidth; }
    void setDrawCaseWidth(double width);
    int isUseNetWidthInChannel() const { return m_useNetWidthInChannel; }
    void setUseNetWidthInChannel(int use);
    int isUseNetWidthInCase() const { return m_useNetWidthInCase; }
    void setUseNetWidthInCase(int use);
    // The minimum slope of the line.
    double minBias() const { return m_minBias; }
    void setMinBias(double bias);

    // --- Stations ---
    double startStation() const { return m_startStation; }
    void setStartStation(double station);
    int stationOrder() const { return m_stationOrder; }
    void setStationOrder(int order);
    int StationDrawingStatus() const { return m_stationDrawingStatus; }
    void setStationDrawingStatus(int status);
    double stationInterval() const { return m_stationInterval; }
    // Refused (the interval stays) unless above 0.
    void setStationInterval(double interval);
    // The station at a plan distance from the first vertex: startStation + d with increasing
    // stations, startStation + (length - d) with decreasing ones; 0 and s unchanged when d
    // lies outside the line.
    int getStationAtDist(double dist, double& station) const;
    // "n+r": the whole intervals and the whole metres left of a station (12+34 for 1234.56 at
    // an interval of 100); without a positive interval n is 0.
    CString stationToString(double station) const;

    // --- Vertex number formats, by vertex number kind (keys 0 to 24 are filed) ---
    // Replaces the map by a copy (write check first); 1.
    int setPrefixMap(const PrefixMap& map);
    // Replaces the given map's content by a copy of the line's; 1.
    int getPrefixMap(PrefixMap& map) const;

    // --- Name labels (global parameters, in the order added) ---
    // At the point of the line nearest to the given point; 0 when the projection fails or
    // lies outside the line.
    int addInscription(const AcGePoint3d& point);
    // Removes the first label of the segment of the given point (which must lie on the line)
    // whose text, the name in the line's text style at the label height, covers that point;
    // 0 when none does.
    int delInscription(const AcGePoint3d& point);
    void delAllInscriptions();
    int numberInscriptions() const { return m_inscriptions.length(); }
    // 0.0 outside the list.
    double inscription(int index) const;
    void getInscriptions(AcGeDoubleArray& params) const;

    // --- Breaks of the drawn line (start and end in one segment, global parameters) ---
    // Refused unless 0 <= start <= end <= numVerts() - 1 with equal integer parts.
    int addBreakOfNet(double start, double end);
    int numBreakOfNet() const { return m_breakStarts.length(); }
    // start = end = -1 and 0 outside the list.
    int getBreakOfNet(int index, double& start, double& end) const;
    int removeBreakOfNet(int index);

    // --- Profile points: two lists ordered by their first value, chosen by flag 1 or 0 ---
    // A first value within 1e-10 of an entry's replaces its second value; always 1.
    int addPrfPoint(double first, double second, int list);
    int removePrfPoint(int index, int list);
    int getPrfPoint(int index, double& first, double& second, int list) const;
    int numberPrfPoints(int list) const;
    void resetPrfPoints();
    // The ground profile: pairs (distance along the line, elevation), appended in order.
    void addViewPrfPoint(double distance, double elevation);
    // Leaves the values unchanged outside the list.
    void getViewPrfPoint(int index, double& distance, double& elevation) const;
    int numberViewPrfPoints() const { return static_cast<int>(m_viewPrfPoints.length()); }
    void resetViewPrfPoints();
    // A section polyline kept for callers; neither drawn nor filed.
    const AcDbPolyline& getPrfSection() const { return m_prfSection; }
    void setPrfSection(const AcDbPolyline& section);

    // --- Plan route ---
    // The embedded plan polyline (owned by the line, never in a database).
    AcDbPolyline* polyline() const { return const_cast<AcDbPolyline*>(&m_polyline); }
    int numVerts() const;
    // The plan point (the 3-D form carries the polyline's elevation as z); 0 outside the line.
    int getPointAt(int index, AcGePoint3d& point) const;
    int getPointAt(int index, AcGePoint2d& point) const;
    // Moves the polyline vertex to (x, y); z is ignored.
    int setPointAt(int index, const AcGePoint3d& point);
    int setPointAt(int index, const AcGePoint2d& point);
    // The bulge of a segment; 0 outside 0 .. numVerts() - 2.
    double bulgeAt(int index) const;
    void setBulgeAt(int index, const double& bulge);
    // Every segment straight.
    void setLinearNet();

    // --- Vertices ---
    VdDbVertex* vertex(int index) const;
    // The first vertex object with that id; null when none.
    VdDbVertex* vertexById(int id) const;
    // A new vertex object of the kind (owned by the caller until inserted): 0, 7, 9 and values
    // outside 0 to 21 give a plain vertex; 1 connector, 2 well, 3 chamber, 4 fire hydrant,
    // 5 turning vertex, 6 light pole, 8 connection to a building, 10 connection to a
    // construction, 11 gas transition, 12 gas regulator, 13 gas bibb, 14 storm collector,
    // 15 hydro lock, 16 water inlet, 17 dock, 18 compensator, 19 compensator vertex, 20 fixed
    // stay, 21 sliding stay. A non-zero newId gives it the next id of the counter, else it
    // keeps its class's default id.
    VdDbVertex* createVertex(TypeVertex type, int newId);
    // Inserts a vertex object of that kind with that id at index (0 .. numVerts()); null when
    // refused (index outside, a connected end extended).
    VdDbVertex* addVertexAt(int index, const AcGePoint3d& point, TypeVertex type, int id);
    VdDbVertex* addVertexAt(int index, const AcGePoint2d& point, TypeVertex type, int id);
    int removeVertexAt(int index);
    // Replaces the vertex object by one of another kind that takes over its common data and
    // its id; null when index is outside or the kind is the same.
    VdDbVertex* changeTypeVertex(int index, TypeVertex type);
    int setVertexId(int index, int id);
    int getVertexId(int index, int& id) const;
    // The index of the first vertex with that id; 0 when none.
    int getVertexIndex(int id, int& index) const;
    // The vertex elevation: interior vertices the end of the incoming and the start of the
    // outgoing segment (removing a drop), the ends their one segment.
    int setZInVertex(int index, double z);
    // 0 (with the outgoing start elevation) also for a vertex with a drop.
    int getZInVertex(int index, double& z) const;

    // --- Segments ---
    int numSegments() const { return static_cast<int>(m_segments.GetSize()); }
    // Null outside 0 .. numVerts() - 2.
    VdDbSegmentInfo* segmentInfo(int index) const;
    // -1 when absent.
    int segmentIndex(VdDbSegmentInfo* segment) const;
    // The slope of segment i as its own elevations give it, as a bias angle (radians; its
    // tangent is the fall per unit of length, negated when the line runs backwards): what
    // LIST and the grip dimensions show and what grip moves keep. The stored bias where the
    // segment has no length; 0 outside.
    double segmentBias(int index) const;
    // The casing with that id on any segment; null when none.
    VdDbCase* findCase(int id) const;

    // --- Wells (the vertex kinds for which isKindOf(2) is true) ---
    int numShafts() const;
    VdDbShaft* shaft(int index) const;
    // Makes a vertex that is not a well a well (kind 2) or a chamber (kind 3); other kinds are
    // refused.
    VdDbShaft* addShaft(int index, TypeVertex type);
    int removeShaft(int index);
    int getShaftIndex(int id, int& index) const;
    int getShaftId(int index, int& id) const;

    // --- Connections of the two ends (atEnd non-zero: the end, else the start) ---
    int isConnected(int atEnd) const;
    // Joins one end to a connector kind of another line, which is opened for write and told
    // of the join; the end vertex takes that structure's kind and data. Null, and neither line
    // changed, when that end is connected, the other line is this one or cannot be opened
    // for write, the vertex is missing or not a connector kind, or this line has fewer than
    // two vertices.
    VdDbVertex* connect(int atEnd, AcDbObjectId otherNet, int otherVertexId);
    // Records a connection by name only.
    int connect(int atEnd, CString otherName, int otherVertexId);
    int delConnect(int atEnd);
    int getConnection(int atEnd, CString& name, int& vertexId) const;
    // The end vertex connected to the net of that name (without regard to case).
    VdDbVertex* connectedVertex(CString name) const;

    // --- 3-D polyline and parameters ---
    int get3dPolyline(VdDb3dPolyline& line, AcArray<int>* vertexMap, AcArray<int>* segmentMap) const;
    int getPolyline(AcDbPolyline& line, AcArray<int>* vertexMap, AcArray<int>* segmentMap) const;
    // -1 for a parameter outside the line.
    double convertParamToGlobal(double local, const VdDb3dPolyline& line, const AcArray<int>& vertexMap,
                                const AcArray<int>& segmentMap) const;
    double convertParamToGlobal(double local) const;
    double convertParamToLocal(double global, const VdDb3dPolyline& line, const AcArray<int>& vertexMap,
                               const AcArray<int>& segmentMap) const;
    double convertParamToLocal(double global) const;

    // --- Curve protocol (global parameters; distances in plan) ---
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    // The plan polyline's own start and end (its elevation, not the pipe's).
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    // With z the pipe elevation interpolated along the 3-D polyline.
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    // New lines offset in plan with the bulges and elevations of this one; nothing for an
    // offset below 1e-10; eInvalidInput when the offset changes the vertex count.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                      AcDbVoidPtrArray& offsetCurves) const override;
    // The pieces are VdDb3dPolyline entities.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                     AcDbVoidPtrArray& curveSegments) const override;

    // --- Elevations, segments and parts ---
    // The pipe's bottom elevation at a global parameter; inside a well the segment's
    // elevation at that well; beyond the chord's end the segment's end elevation.
    int getZInParam(double param, double& z) const;
    int getZInPoint(const AcGePoint2d& point, double& z) const;
    // Segment i between its connection points, with its elevations and plan bulge.
    int getSegment(int index, AcGePoint3d& start, AcGePoint3d& end, double& bulge) const;
    // Parts of the line between its breaking structures (wells) and its ends.
    int numPartOfNet() const;
    int getPartOfNet(int index, VdDb3dPolyline& line, int& first, int& last) const;
    int getPartOfNetNumber(double param, int& index) const;
    // A new line (not in a database, owned by the caller) of vertices a .. b of this one.
    VdDbNet* getPartOfNetDrawing(int a, int b);

    // --- Geometric helpers ---
    // A new offset of a lightweight polyline or of a VdDb3dPolyline (owned by the caller);
    // null on failure or for another entity.
    AcDbEntity* vdobGetOffsetPoly(const AcDbEntity* entity, double offset) const;
    // The bulges of the two arcs the point splits the arc into.
    void vdobSplitArc(const AcGeCircArc2d& arc, const AcGePoint2d& point, double& bulge1,
                      double& bulge2) const;
    // The bulge of the arc from p1 through p2 to p3 (negative when turning clockwise seen
    // from above); 0 for collinear points.
    void vdobGetBulgeFrom3Point(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                                double& bulge) const;
    // Clones of the entities (AcDbEntity pointers) flattened onto the XY plane, owned by the
    // caller; out is emptied first.
    void projection(const AcDbVoidPtrArray& in, AcDbVoidPtrArray& out) const;
    // x rounded up to an integer, with a tolerance of 1e-10 below.
    double ceil(double x) const;
    // 1 when the current UCS's Z axis is parallel to the world Z axis.
    int isView2d() const;

    // --- Stations and station labels, label checks, models, DXF ---
    // The station at a distance, -1 outside the line.
    double stationEquationAtDist(double dist) const;
    // The distance of a station; 0 and dist unchanged outside the line's station range.
    int getDistAtStation(double station, double& dist) const;
    // Replaces the list by the distances of every whole-interval station of the line, in
    // increasing station order; 1.
    int getStationDist(AcGeDoubleArray& dists) const;
    // "ПК" and the text, its first "м" removed.
    CString correctStationString(const CString& text) const;
    // Appends a tick (plan polyline, width 0.2) and a text "ПК<n>" for every whole-interval
    // station that does not fall on a well; the texts take the line's text style, the colour
    // text's colour, the layer and the height (the style name argument is not used). New
    // entities owned by the caller; 0 (what was appended stays) when the line's text style is
    // missing, else 1.
    int getStation(const CString& textStyleName, const CString& color, const CString& layer, double height,
                   AcArray<void*>& entities) const;
    // Appends the vertex labels as new extension lines (owned by the caller): end stations,
    // joins of other lines, turns at connectors; 1.
    int createStationObjects(AcArray<void*>& entities) const;
    // Draws the vertex labels and the station marks into the graphics; 1.
    int createInscriprionStations(AcGiWorldDraw* draw) const;
    // "УП<turn>@<side>" of an inner vertex of this line: the turn in whole degrees, the side
    // "прав." or "лев." (looking along the line when forward is non-zero); empty otherwise.
    CString getStringCornerVertex(VdDbVertex* vertex, int forward) const;
    // 1 when p3 lies right of the line p1 -> p2 seen along it, -1 otherwise, 0 when undecided.
    static int directionTurn(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3);
    // 1 when p3 lies within 3.0 of the infinite line through p1 and p2.
    static int isPointOnLine(AcGePoint2d p1, AcGePoint2d p2, AcGePoint2d p3);
    static void setUCSRotation(int useRotate, double angle, AcGeVector3d normal);
    // Checks label parameters against the wells at their ends and against each other (a label
    // is the name at the label height plus the pipe width long): with remove 0 answers 0 at
    // the first conflict and changes nothing, otherwise removes the conflicting entries and
    // answers 1. Nothing stored changes (a missing text style is measured as "Standard").
    int testInscription(AcGeDoubleArray& params, int remove) const;
    // The id, obliquing angle and width factor of a text style of the working drawing.
    Acad::ErrorStatus getTextStyleParam(const wchar_t* name, AcDbObjectId& id, double& oblique,
                                        double& widthFactor) const;
    // Takes the drawing parameters, the labels and breaks (mapped by vertex id) and the ground
    // profile of another line; nothing when it has no vertex.
    virtual void copyDrawingParam(VdDbNet* source);
    // As reset, keeping the pipe and well drawing defaults; asserts write.
    void resetGeometry();
    // Replaces the array by the stretches drawn during a drag; 1.
    int getActiveGripBounds(AcArray<int>& bounds) const;
    // Empties the polyline and copies the section polyline into it.
    void getPrfSection(AcDbPolyline& section) const;
    // A copy of the plan polyline.
    bool model2d(AcArray<void*>& entities) const override;
    // Straight 3-D polylines through the pipe's bottom elevations, a new one after every drop.
    bool model3d(AcArray<void*>& entities) const override;
    // 100 "VdDbNet", 70 version, 1 unique name, 2 net type, then the rest of the record in
    // the order of the DWG filing; a record of those four groups alone reads as before.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    // The record after the entity part and the version, as the DWG filing writes it.
    Acad::ErrorStatus writeRecord(AcDbDwgFiler* filer) const;

public:
    // --- Resets ---
    // Deletes every vertex object and segment record, empties the polyline and the labels,
    // clears both connections and gives the drawing defaults their constructor values; the
    // texts, text style, breaks and stored connection names and ids stay. No write check.
    void reset();

    // --- Drawing ---
    // The plan drawing: the pipe cut at structure outlines, label gaps and breaks (several
    // parallel lines per segment when asked), the name labels, then the structures, casings,
    // station labels and channels. Leaves is2dMode 1 and snaps answered; the stored labels,
    // breaks and text style stay as they are. Always 1.
    int draw2d(AcGiWorldDraw* draw);
    // The 3-D drawing: pipes as cylinders resting on their stored bottoms, cables as 3-D
    // lines, labels at the line's elevation, structures, casings, channels and (unless
    // dragging) the ground profile. Leaves is2dMode 0 and snaps answered. Always 1.
    int draw3d(AcGiWorldDraw* draw);

    // --- Grips ---
    // How the elevations around a vertex follow when the vertex is moved in plan.
    enum GripFixType
    {
        kGripFixNone = 0,     // nothing follows
        kGripFixSlopes = 1,   // both neighbours keep their slopes, the line downstream shifts
        kGripFixGround = 2,   // the pipe ends follow the change of ground elevation
        kGripFixIncoming = 3, // the incoming segment keeps its slope, the outgoing start shifts
        kGripFixOutgoing = 4  // the outgoing segment keeps its slope and end, the incoming end follows
    };
    // What a grip of the grip-data path edits (kind): 1 a vertex of the line, 2 the diameter
    // grip of a well, 3 an end grip of a casing, 4 the middle grip of a casing, 0 anything else.
    struct GripAppData
    {
        VdOb::GripType gripType = VdOb::kGripSquare;
        AcGeVector2d direction = AcGeVector2d::kXAxis;
        AcArray<AcDbDimData*> dimData{0, 8};
        int gripIndex = -1;
        int kind = 0;
        int id = 0;
        int vertexIndex = -1;
    };
    // The grip list: casing grips, the plan route's grips in the interleaved order (each vertex
    // followed by the middle of the segment after it: every arc, and on hosts whose version
    // code is above 10 every straight segment), name labels, the vertex objects' own grips,
    // break starts, break ends. The optional lists get one entry per grip. The integer-index
    // grip move reads indices against the same layout.
    virtual Acad::ErrorStatus getGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                            AcDbIntArray& geomIds, AcArray<VdOb::GripType>* gripTypes,
                                            AcGeVector2dArray* directions, AcDbIntArray* kinds,
                                            AcDbIntArray* ids) const;
    using AcDbEntity::getGripPoints;
    // Casings whose ends lie beyond their segment's length are brought back onto it.
    void verifyCases();
    // The grip-data protocol's callbacks.
    static bool grip_worldDraw(AcDbGripData* gripData, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    static void dim_gripDimensionFunc(AcDbGripData* gripData, const AcDbObjectId& entityId, double viewUnitSize,
                                      AcDbDimDataPtrArray& dimData);
    static AcGeVector3d dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity, double newValue,
                                            const AcGeVector3d& offset);
    // The grip records handed out since the grips were last discarded.
    int numGripAppData() const { return m_gripDataList.length(); }
    GripAppData* gripAppData(int index) const;

    // Class-wide: the fix type of the grip moves (kept from one move to the next; an installed
    // outside getter may replace it at every move) and the unique name of the line moved last.
    static GripFixType m_eGripFixType;
    static CString m_strCurrentNet;

    // --- Filing ---
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // 1 and the number when the whole text is made of "+-.0123456789" and does not begin with
    // two signs or two points; the number is read from the start ("1-2" gives 1).
    static int vdobStrToDouble(const CString* text, double& number);

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
    // The plan route turns and moves with the matrix, and the directions the structures keep
    // turn with it; a move along Z shifts every segment elevation.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    using AcDbEntity::subGetOsnapPoints;
    // The entities of the plan drawing of a copy, whatever the view.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                       const AcGeVector3d& curViewDir, const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    void subGripStatus(const AcDb::GripStat status) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    void subList() const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    using AcDbEntity::subIntersectWith;
    // Increments the process-wide counter and answers it (it stops at the largest int).
    static int newVertexId();
    // Raises the counter to at least id (it is never lowered).
    static void noteVertexId(int id);
    int deleteBreakOfNet(int index);
    // The rest of a record of versions 0 to 4 (the version already in m_version): the line
    // rebuilt with new vertex ids, its wells and labels, pipe and well data taken from the
    // extension dictionary's xrecords, which is then erased; the filer's status.
    Acad::ErrorStatus readFromOldNet(AcDbDwgFiler* filer);

    // The last vertex id handed out by the whole process; -1 at load.
    static int m_nVertexIdCounter;

public:
    // Class-wide drawing state of the grip editing: inscriptions turn with the UCS while
    // m_bUseRotate is set, by m_dUCSRotationAngle about m_objUCSNormal.
    static int m_bUseRotate;
    static double m_dUCSRotationAngle;
    static AcGeVector3d m_objUCSNormal;

private:
    using PointPair = std::pair<double, double>;

    // Deletes the vertex objects and segment records and empties both lists.
    void deleteStructures();
    AcArray<PointPair>& prfList(int list) { return list != 0 ? m_prfPoints1 : m_prfPoints0; }
    const AcArray<PointPair>& prfList(int list) const { return list != 0 ? m_prfPoints1 : m_prfPoints0; }
    // The clip of a chord end at a well's outline (getZInParam).
    AcGePoint3d clipAtWell(VdDbVertex* well, const AcGePoint3d& start, const AcGePoint3d& end,
                           bool clipStart) const;
    // The boundary vertices of the parts: 0, every breaking structure, the last vertex.
    void partBoundaries(AcArray<int>& bounds) const;
    Acad::ErrorStatus readRecord(AcDbDwgFiler* filer, int version);
    // A part of the line between breaking structures, built once for a drawing: its polyline
    // (parameter 0 at position first), its first and last positions on the 3-D polyline of
    // the whole line, and the vertices of the line it runs between (part segment k is segment
    // firstVertex + k of the line).
    struct DrawPart
    {
        std::unique_ptr<VdDb3dPolyline> line;
        int first = 0;
        int last = 0;
        int firstVertex = 0;
        int lastVertex = 0;
    };
    // Appends to line the segments from vertex firstVertex to vertex lastVertex with their
    // elevations; startShift (endShift) is 1 where the polyline starts (ends) at a connection
    // point beside the vertex rather than at the vertex itself, else 0.
    void partPolyline(int firstVertex, int lastVertex, VdDb3dPolyline& line, int& startShift,
                      int& endShift) const;
    // Every part, as getPartOfNet gives them one at a time, in one pass.
    void buildParts(const AcArray<int>& vertexMap, std::vector<DrawPart>& parts) const;
    // A cut of the drawn line: a position on the 3-D polyline of the whole line, and whether it
    // lies at a structure outline or an end of the line (1) or at a label gap or break (0).
    struct DrawCut
    {
        double position = 0.0;
        int atStructure = 1;
    };
    // The cut list both drawings share: structure outlines (plan: the crossing farthest from
    // the vertex, and a breaking structure that is not crossed cuts at the part's end; 3-D:
    // the last crossing at a part's start, the first at its end), the ends of the line, the
    // name labels' gaps (each label drawn through drawLabel at its point and angle), sorted,
    // then the breaks inserted.
    void makeCuts(AcGiWorldDraw* draw, const VdDb3dPolyline& line, const AcArray<int>& vertexMap,
                  const AcArray<int>& segmentMap, const std::vector<DrawPart>& parts, bool plan,
                  AcArray<DrawCut>& cuts);
    // What both drawings start from: the line's 3-D polyline cut into its parts, and the cut
    // list over it (plan or 3-D rules, as makeCuts).
    void drawingCuts(AcGiWorldDraw* draw, bool plan, std::vector<DrawPart>& parts, AcArray<DrawCut>& cuts);
    // The piece of the line from cut j to cut j + 1: the index of the part that holds it (-1
    // for a piece of no length or outside every part), its part parameters t0 and t1 and the
    // piece as pieceOf gives it.
    int cutPiece(const std::vector<DrawPart>& parts, const AcArray<DrawCut>& cuts, int j, double& t0, double& t1,
                 AcGePoint2dArray& points, AcGeDoubleArray& bulges, AcGeDoubleArray& params) const;
    // The index of the part that holds a position (parts in order); -1 for none.
    static int partAt(const std::vector<DrawPart>& parts, double position);
    // The piece of a part's polyline from parameter from to parameter to: its plan points, the
    // bulge of each stretch (an arc cut keeps its share of the sweep) and the part parameters.
    void pieceOf(const VdDb3dPolyline& part, double from, double to, AcGePoint2dArray& points,
                 AcGeDoubleArray& bulges, AcGeDoubleArray& params) const;
    // The plan grip list of the route in the interleaved order (hostIndex: the host's index of
    // the same grip in the polyline's own list, its vertices then its segment middles).
    void planGripLayout(AcArray<int>& hostIndex) const;
    // The number of grips each casing and vertex object hands out.
    int casingGripCount() const;
    void vertexGripCounts(AcArray<int>& counts) const;
    // The length of segment i along the line (getDistAtParam); 0 outside.
    double segmentLength(int index) const;

    // The elevations of the segments around vertex l follow its plan move (m_eGripFixType);
    // falls: each segment's fall per unit of length before the move; groundBefore: the ground
    // at vertex l's old place, when the provider answered there.
    void followElevations(int l, const AcGeDoubleArray& falls, const double* groundBefore);
    // Whether a trial list of label parameters is free of collisions (nothing removed).
    int labelsAccepted(const AcGeDoubleArray& labels) const;

    CString m_uniqueName;
    CString m_typeNet;
    CString m_description;
    int m_direction = 1;
    AcGeDoubleArray m_breakStarts;
    AcGeDoubleArray m_breakEnds;
    double m_pipeDiamDefault = 0.15;
    double m_pipeLineWidth = 0.5;
    double m_nameTextHeight = 1.8;
    double m_vertexNumberTextHeight = 1.8;
    CString m_textStyle;
    AcGeDoubleArray m_inscriptions;
    AcDbPolyline m_polyline;
    double m_minBias = 0.0;
    int m_endConnected = 0;
    int m_startConnected = 0;
    CString m_endConnectionNet;
    CString m_startConnectionNet;
    int m_endConnectionVertexId = -1;
    int m_startConnectionVertexId = -1;
    CArray<VdDbVertex*, VdDbVertex*> m_vertices;
    CArray<VdDbSegmentInfo*, VdDbSegmentInfo*> m_segments;
    double m_shaftDiamDefault = 1.0;
    double m_chamberSizeDefaultA = 2.0;
    double m_chamberSizeDefaultB = 2.0;
    double m_drawChamberSizeDefaultA = 2.0;
    double m_drawChamberSizeDefaultB = 1.0;
    double m_drawShaftDiamDefault = 1.0;
    double m_shaftLineWidth = 0.3;
    int m_numberShaftVisible = 0;
    double m_approximateByArc = 5.0;
    int m_is2dMode = 1;
    double m_startStation = 0.0;
    int m_stationOrder = kStationIncrease;
    int m_stationDrawingStatus = 0;
    double m_stationInterval = 100.0;
    int m_isPipe = 1;
    int m_snapReady = 1;
    int m_viewSrfSection = 0;
    AcDbPolyline m_prfSection;
    int m_version = kCurrentVersion;
    int m_partDrawing = 0;
    AcArray<int> m_activeGripBounds;
    double m_drawChannelWidth = 1.5;
    double m_drawCaseWidth = 1.0;
    int m_useNetWidthInChannel = 0;
    int m_useNetWidthInCase = 0;
    int m_drawMultiPipe = 0;
    AcArray<PointPair> m_prfPoints1;
    AcArray<PointPair> m_prfPoints0;
    AcArray<PointPair> m_viewPrfPoints;
    int m_closed = 0;
    int m_viewNodeScheme = 1;
    short m_typeCase = 0;
    int m_drawFireAction = 1;
    AcCmColor m_fireActionColor;
    PrefixMap m_prefixMap;
    mutable AcArray<void*> m_gripDataList;
};
