#pragma once
// The horizontal alignment: a styled curve entity whose geometry is a plan of tangents, curves,
// spirals and breaks, with the stationing of that plan, the descriptions of its points of
// intersection, the tooltip and design-check switches and the ids of the objects that other
// modules build on it (profiles, profile views, the sections container, corridor, geology and
// volume data). The alignment knows those objects only by id and through VdDbStyleEntity.
//
// Lengths and stations: a length runs along the alignment's own plan from 0 at its start to
// the plan length. A station is what the user sees: the start station plus the length
// (increasing order) or minus it (decreasing order), possibly rewritten by station equations,
// possibly in station-index form, or borrowed from a station alignment, of which the alignment
// keeps only copies of the plan and of the equations. The members are the truth of the
// stationing; the base stored in `equations` is refreshed from them whenever it is asked for.
//
// Ownership: both plans, the label set and the superelevation container have this alignment as
// owner object, so their records check read and write access through it; the container also
// reads this alignment's plan. Copying another alignment's records into them keeps these links.
// The projection source sets are owned and deleted with the alignment, on assignment and on
// reading. The design-check lists are run-time state: not filed, copied by assignment, filled
// while the alignment draws (open for read).
//
// Filing: the styled-curve part, then the version (UInt32) and the fields.
//   1-11: the fields of the first releases, growing version by version (see dwgInFields);
//         versions 1 to 11 end their id lists with a third, superseded one, read and dropped;
//         versions 7 to 11 hold the root of the corridor surface descriptions, 10 and 11 the
//         superelevation container.
//   12:   holds no fields of the alignment's own.
//   13:   every field but the corridor surface descriptions' root.
//   14:   the fields of 13, then the root of the corridor surface descriptions (soft
//         ownership), so that it survives a save and reload.
// The alignment's own fields are read aside and taken only when the whole record was read: a
// record cut short, a damaged count or a newer record inside it fails with the status and
// leaves them as they were. A version above 14 is refused with eMakeMeProxy, nothing changed.

#include "VdAlgObjectsExport.h"

#include "VdDbAlignmentLabelSet.h"
#include "VdDbStyleCurve.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsSuperElevation.h"
#include "VdStStationEquations.h"

#include "db/AcDbArrays.h"
#include "db/AcDbFullSubentPath.h"
#include "db/AcDbGripOperations.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"

class AcDbDimData;
class VdDbAlignmentStyle;
class VdDbStyleEntity;
class COleVariant;
class VdRsProjectionSourceSet;
class VdStFeatureData;
class VdStValue;

class VD_ALGOBJECTS_API VdDbAlignment : public VdDbStyleCurve
{
public:
    ACRX_DECLARE_MEMBERS(VdDbAlignment);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 14
    };

    VdDbAlignment();
    // Members empty with this alignment as owner, then operator=.
    VdDbAlignment(const VdDbAlignment& other);
    // Entity properties, the styled-curve part and every member but the grip records; the
    // projection source sets are replaced by deep copies owned by this alignment.
    VdDbAlignment& operator=(const VdDbAlignment& other);
    ~VdDbAlignment() override;

    // A new alignment made by the copy constructor; the caller owns it.
    AcRxObject* clone() const override;

    // --- Plain members ---
    int isCompound() const;
    void setIsCompound(int isCompound);
    int startNumberPI() const;
    void setStartNumberPI(int number);
    double startInternalStation() const;
    void setStartInternalStation(double station);
    VdSt::StationOrderType stationOrder() const;
    void setStationOrder(VdSt::StationOrderType order);
    int useEquations() const;
    void setUseEquations(int use);
    int useStationIndex() const;
    void setUseStationIndex(int use);
    double stationIndex() const;
    void setStationIndex(double index);
    int useStationAlignment() const;
    void setUseStationAlignment(int use);
    int stationAlignmentUseStationIndex() const;
    void setStationAlignmentUseStationIndex(int use);
    double stationAlignmentStationIndex() const;
    void setStationAlignmentStationIndex(double index);

    VdRsAlignmentPlan& plan();
    const VdRsAlignmentPlan& plan() const;
    VdRsAlignmentPlan& stationAlignmentPlan();
    const VdRsAlignmentPlan& stationAlignmentPlan() const;
    VdStStationEquations& stationAlignmentEquations();
    const VdStStationEquations& stationAlignmentEquations() const;
    // The label generators and single labels of the alignment.
    VdDbAlignmentLabelSet& labelSet();
    const VdDbAlignmentLabelSet& labelSet() const;
    // The superelevation curves of the alignment.
    VdRsSuperElevation& superElevation();
    const VdRsSuperElevation& superElevation() const;

    // --- Stationing ---
    // The alignment's own equations with their base set from the start station, the order,
    // the plan length and the use switch.
    VdStStationEquations& equations();
    const VdStStationEquations& equations() const;
    // The equations stations are measured by: the station alignment's copy, untouched, when
    // stationing is borrowed; otherwise the refreshed own equations.
    VdStStationEquations* workEquations();
    const VdStStationEquations* workEquations() const;
    // Start station of workEquations() plus the length (increasing) or minus it (decreasing);
    // equations are not applied. stationToLength is the inverse.
    double lengthToStation(double length) const;
    double stationToLength(double station) const;
    // A length on the own plan converted to the station alignment's plan (towards non-zero)
    // or back: through the foot of the point on the other plan, back along the station
    // alignment's normal. Unchanged without a station alignment; -1e20 when it fails.
    double convertLength(double length, int toStationAlignment) const;
    // (length, offset) of a point; with a station alignment the length is taken where the
    // station alignment's normal through the point's foot meets the own plan and the offset
    // is measured along that normal. The undefined point when a step fails.
    AcGePoint2d stationOffset(const AcGePoint2d& point) const;
    void stationOffset(const AcGePoint2d& point, double& length, double& offset) const;
    // The inverse of stationOffset.
    AcGePoint2d pointLocation(double length, double offset) const;
    AcGePoint2d pointLocation(const AcGePoint2d& lengthOffset) const;
    // The plan's direction and degree at the length; with a station alignment those of the
    // station alignment's plan at the converted length.
    AcGeVector2d direction(double length) const;
    double degree(double length) const;
    CString negativeSymbol() const;
    void setNegativeSymbol(const CString& symbol);
    // Whether a spiral of the plan stands for a parallel curve (non-zero offset). The name
    // begins with the Cyrillic small es (U+0441), as the modules that call it spell it.
    bool сontainSpiralOffset() const;

    // --- Station marks ---
    // The lengths of the station marks in the alignment's own stationing (start station and
    // equations, station-index form, or a station alignment's stationing carried over to this
    // plan): whole marks as their length, intermediate marks every `step` of length as the
    // negated length, -1e20 for a mark of the station alignment that does not reach this plan.
    // `mode` goes to the equation list's routine as its spans switch. A step of 0 (point
    // tolerance) gives no intermediate marks. Non-zero on success; lengths replaced.
    int getStationLength(AcGeDoubleArray& lengths, int mode, int withIntermediate, double step,
                         VdSt::StationDelimiterDigitType digit) const;
    // With a station alignment: appends every interval between neighbouring whole marks whose
    // length here differs by `tolerance` or more from its length on the station alignment
    // (start, end, length there). 0 without a station alignment or when the marks cannot be
    // made, the arrays untouched; else 1.
    int getIrregularStation(AcGeDoubleArray& starts, AcGeDoubleArray& ends, AcGeDoubleArray& spacings,
                            double tolerance) const;

    // --- PI descriptions ---
    // One description per PI of the plan's PI list with its ends (start point first, end
    // point last), kept with the coordinates of the PI it belongs to. A stored "%def%" stands
    // for the automatic text built from the format string; the first and last stored entries
    // are never shown (the start and end texts are). Indices outside the stored lists read
    // as empty text (the undefined point for a coordinate) and are not written.
    static const wchar_t* const kAutomaticDescriptionPI;
    // The values handed to the token callback during one formatting (not re-entrant).
    struct LayoutData
    {
        double station = 0.0;
        Adesk::Int32 counter = 0;
    };
    static LayoutData layout_data;

    CString descriptionPI(int index) const;
    const AcArray<CString>& descriptionPI() const;
    const AcGePoint2dArray& coordinatesPI() const;
    AcGePoint2d descriptionPICoordinate(int index) const;
    bool isDescriptionPIChanged(int index) const;
    // Index 0 sets the start text, the last stored index the end text.
    void setDescriptionPI(int index, const CString& text);
    void setDescriptionPI(const AcArray<CString>& descriptions);
    void setCoordiantesPI(const AcGePoint2dArray& coordinates);
    // Makes the description at the index automatic again.
    void removeDescriptionPI(int index);
    CString descriptionPIStart() const;
    void setDescriptionPIStart(const CString& text);
    CString descriptionPIEnd() const;
    void setDescriptionPIEnd(const CString& text);
    CString descriptionPIFormatString() const;
    void setDescriptionPIFormatString(const CString& format);
    int skipPIRedefinedDescIndexing() const;
    void setSkipPIRedefinedDescIndexing(int skip);
    // Takes the PI points as coordinates when there are as many PIs as descriptions.
    void updatePICoordinates();
    // Re-matches the descriptions with the PIs: by index when their number is unchanged, else
    // by coordinates (unmatched PIs become automatic); then, with a non-zero flag, the single
    // PI labels are deleted since their indices may name other PIs.
    void updateInfoPI(int flag);
    // Prepares feature data for the format string: the tokens "Следующий счетчик" (integer)
    // and "Пикет" (station), answered by layout_FeatureGetValue.
    static void connectToPIDescriptionData(VdStFeatureData& data);
    // The counter or the station of layout_data for those two names; 1 always.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

    // --- Curve protocol ---
    // A distance is a length along the own plan from its start (start station, equations and
    // the station alignment play no part); a parameter is an element index plus the share of
    // that element's length. Queries on a plan of length 0 answer eNotImplementedYet.
    Adesk::Boolean isClosed() const override;
    Adesk::Boolean isPeriodic() const override;
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    // Parameters from the element count up to count + 1 give the end point, larger ones the
    // undefined point.
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    // Snaps to the end parameters within the point tolerance of the plan's ends; a point the
    // plan cannot measure answers eInvalidInput (param -1e20).
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    // dist is stored before a point the plan cannot measure is refused.
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
    // The unit tangent of travel at the point (through the station alignment when one is
    // set); eInvalidInput when the point cannot be measured.
    Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const override;
    // The nearest point of the plan's elements (the earlier of equally near ones); extend is
    // ignored. The direction form takes the Z axis only (eNotInPlane otherwise).
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve, Adesk::Boolean extend = Adesk::kFalse) const override;
    // Three-way comparison of the doubles behind two pointers, for sorting callbacks.
    static int compareDbl(const void* a, const void* b);
    // The alignment cannot be lengthened, offset in another plane or split through the curve
    // protocol: each answers eNotImplementedYet (extend after asserting write access).
    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& planeNormal, double offsetDist,
                                                      AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;

    // --- Split and offset alignments (VdDbAlignmentSplit.cpp, VdDbAlignmentOffset.cpp) ---
    // One new alignment per stretch between consecutive cuts (the plan's start, the given
    // parameters in the given order, the plan's end); a stretch taken backwards runs against
    // the travel and counts its stations the other way, a stretch of no length makes none.
    // The pieces (emptied first) are the caller's, outside any database. eInvalidInput for no
    // cut, or a cut that is not on the plan; eInvalidParameter when a stretch cannot be
    // cut or does not chain. On failure the pieces made for earlier stretches stay in pieces.
    virtual Acad::ErrorStatus getAlignmentSplitCurves(const AcGeDoubleArray& params,
                                                      AcArray<VdDbAlignment*>& pieces) const;
    // The same with the cuts given as points (x and y used).
    virtual Acad::ErrorStatus getAlignmentSplitCurves(const AcGePoint3dArray& points,
                                                      AcArray<VdDbAlignment*>& pieces) const;
    // The plan as one plain polyline (spirals as chords of the style's spiral segment count,
    // the style's default when it does not open), offset by the host's polyline offset: a
    // positive distance to the right of travel. The host's status.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    // A new alignment (the caller's, null when none is made) running at dist beside this one,
    // positive to the right of travel: tangents and curves moved parallel, adjacent tangents
    // extended or cut back to meet, spirals given their offset attribute plus dist, breaks put
    // where the element before them now ends. eInvalidInput when an element cannot be offset,
    // two tangents do not meet or a tangent comes out reversed; eInvalidParameter when the
    // offset elements do not chain. An empty plan gives eOk and null.
    Acad::ErrorStatus getAlignmentOffsetCurves(double dist, VdDbAlignment*& result) const;

    // --- Tooltip and design checks ---
    int showTooltip() const;
    void setShowTooltip(int show);
    int showTooltipProfile1() const;
    void setShowTooltipProfile1(int show);
    int showTooltipProfile2() const;
    void setShowTooltipProfile2(int show);
    int showTooltipProfileDifference() const;
    void setShowTooltipProfileDifference(int show);
    // The stored id, or null when it does not open as a styled entity (the member keeps it).
    AcDbObjectId tooltipProfile1() const;
    void setTooltipProfile1(const AcDbObjectId& id);
    AcDbObjectId tooltipProfile2() const;
    void setTooltipProfile2(const AcDbObjectId& id);
    int checkError() const;
    void setCheckError(int check);
    AcDbObjectId errorStyleId() const;
    void setErrorStyleId(const AcDbObjectId& id);
    AcDbObjectId errorProfileId() const;
    void setErrorProfileId(const AcDbObjectId& id);
    // The marks of the design checks last drawn; no access check (filled while drawing).
    AcGeIntArray& errorGsMarkerArray() const;
    AcArray<CString>& errorStringArray() const;
    AcGePoint3dArray& errorBorderArray() const;

    // --- Profiles and profile views ---
    int profileCount() const;
    // No bounds check.
    AcDbObjectId profileAt(int index) const;
    void profileGetObjectIdArray(AcDbObjectIdArray& ids) const;
    // Duplicates are not refused.
    void profileAppend(const AcDbObjectId& id);
    // Removes the first equal id.
    void profileRemove(const AcDbObjectId& id);
    // No access check.
    void profileRemoveAll();
    // Records the graphics of every listed profile as modified; ids that do not open for
    // write are skipped.
    void profileUpdateAll();
    int viewCount() const;
    AcDbObjectId viewAt(int index) const;
    void viewGetObjectIdArray(AcDbObjectIdArray& ids) const;
    void viewAppend(const AcDbObjectId& id);
    void viewRemove(const AcDbObjectId& id);
    void viewRemoveAll();
    void viewUpdateAll();
    // Whether a listed view has the name, ignoring case; views that do not open are skipped.
    bool viewIsNameExist(const CString& name) const;
    // The name when no view has it, else the first free "name (n)", n = 1 ... 999999 (the
    // last is returned when all are taken).
    CString viewNextName(const CString& name) const;

    // By VdAg::ObjectType: 1 profiles, 2 profile views, 3 sample lines and 7 sample groups of
    // the sections container; other kinds empty ids. Non-zero when ids is not empty.
    int getChildObjects(long kind, AcDbObjectIdArray& ids) const override;

    // --- Links to the objects of other modules ---
    AcDbObjectId sectionsId() const;
    void setSectionsId(const AcDbObjectId& id);
    // The sections container opened in the mode; null when it does not open. The caller
    // closes it.
    VdDbStyleEntity* sections(AcDb::OpenMode mode) const;
    // The sample lines and the sample groups of the sections container; empty without one.
    void lineGetObjectIdArray(AcDbObjectIdArray& ids) const;
    void groupGetObjectIdArray(AcDbObjectIdArray& ids) const;
    // Superseded: each tells the user so in a message box and answers 0 or the null id.
    int lineCount() const;
    AcDbObjectId lineAt(int index) const;

    AcDbObjectId idCorridorSurfaceDescTree() const;
    // A new tree node owned by this alignment, added to db, unless the root is set already.
    void createCorridorSurfaceDescTreeRoot(AcDbDatabase* db);
    // Forgets the root; the node stays in the drawing.
    void corridorSurfaceDescRemoveId();
    AcDbObjectId idCorridorData() const;
    void setCorridorDataId(const AcDbObjectId& id);
    AcDbObjectId volumeComputeMaterialsId();
    const AcDbObjectId& volumeComputeMaterialsId() const;
    void setVolumeComputeMaterialsId(const AcDbObjectId& id);
    AcDbObjectId geologyExtendedDataId() const;
    void setGeologyExtendedDataId(const AcDbObjectId& id);
    AcDbObjectId surveyObejctId() const;
    void setSurveyObjectId(const AcDbObjectId& id);
    bool isSurveyAlignment() const;
    AcDbObjectId currentProfile() const;
    void setCurrentProfile(const AcDbObjectId& id);

    // --- Projection source sets (owned) ---
    int projectionSourceSetCount() const;
    // No bounds check; the alignment keeps ownership.
    VdRsProjectionSourceSet* projectionSourceSetAt(int index) const;
    bool projectionSourceSetIsNameExist(const CString& name) const;
    // As viewNextName over the names of the sets.
    CString projectionSourceSetNextName(const CString& name) const;
    // A new set named projectionSourceSetNextName(name), appended; the alignment owns it.
    VdRsProjectionSourceSet* projectionSourceSetAppend(const CString& name, const CString& description);
    // Deletes the first set with the name (ignoring case); nothing when none has it.
    void projectionSourceSetRemove(const CString& name);
    // No bounds check.
    void projectionSourceSetRemoveAt(int index);
    // No access check.
    void projectionSourceSetRemoveAll();

    // --- Style, drawing and plain-entity output (VdDbAlignmentDraw.cpp) ---
    // Selection markers: plan element i (1-based) draws under marker i; the PI marks and the
    // tangent extensions under kPIMarker; single label k of the label set under -(k + 1); the
    // whole-line polyline before any marker is set.
    static constexpr Adesk::GsMarker kPIMarker = 2147483647;
    // The style opened for read; null when it does not open as an alignment style. The caller
    // closes it.
    VdDbAlignmentStyle* style() const;
    // The centre line as one new lightweight polyline with default properties (the caller owns
    // it): tangents as straight vertices, curves as arc segments, spirals as ten chords. False,
    // nothing appended, for an empty plan.
    bool model2d(AcArray<void*>& entities) const override;
    // The labels of the label set (generated ones, then the single labels) as new plain entities
    // recorded with the alignment's properties (the caller owns them); true. With hide set the
    // generators and single labels are switched off afterwards, which needs the alignment open
    // for write: open for read only, nothing is handed and false is returned.
    bool modelLabels(AcArray<void*>& entities, int hide) const override;

    // --- Erase with the dependants (VdDbAlignmentErase.cpp) and the polyline print ---
    // Prints the plan's polyline form (its curve-group and spiral records) on the command line
    // and marks its vertices with temporary crosses; nothing for an empty plan. The argument is
    // not read.
    void testPolyline(int unused) const;

protected:
    // Erasing takes the profiles, the profile views, the sections container, the corridor
    // data and the corridor surface descriptions with it, leaves the project's alignment tree
    // and deletes every single label (of any alignment of the tree, and of this one) that
    // points at this alignment. Unerasing brings the profiles and views back and enters the
    // alignment into the tree again under its number. A survey alignment refuses both
    // (eNotImplementedYet; eOk while undoing) unless its owner erases it or the objects
    // module's erase switch is on; it then tells the survey callback instead of the tree.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    // Erases the object of the id, and first, when it is a tree node, every object listed
    // under it (the deepest first). An object met twice is taken once.
    void removeCorridorDescTreeNode(const AcDbObjectId& id);

public:
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    // Node snap: the PI nearest to the pick point; any mode with an element's marker: the snap
    // points of that element's plain entity.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    // Only labels are subentities: a class subentity (kClassSubentType, class VdDbAlignment)
    // whose index is the label's negative marker. Other markers answer eInvalidInput, other
    // types eWrongSubentityType.
    Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                  const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                  int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                  int numInserts = 0,
                                                  AcDbObjectId* entAndInsertStack = nullptr) const override;
    // A class subentity's index, or for index 0 the markers of every element.
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    // Deletes the single labels named by label paths (index -(k + 1) for label k), the highest
    // first so the lower indices stay valid; other paths, labels outside the list and repeats
    // are ignored.
    Acad::ErrorStatus subDeleteSubentPaths(const AcDbFullSubentPathArray& paths) override;
    // A label is highlighted alone; any other path highlights the whole alignment.
    Acad::ErrorStatus subHighlight(const AcDbFullSubentPath& subId,
                                   const Adesk::Boolean highlightAll = false) const override;
    // The union of the elements' plain entities; eNotImplementedYet for an alignment of
    // another project than the current one, or erased from its project.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    // The elements' plain entities in plan order; eNotImplementedYet, nothing appended, for a
    // survey alignment.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    // The intersections of the plan elements' plain entities with the other entity, appended
    // to points; the alignment itself is never extended (kExtendThis counts as
    // kOnBothOperands, kExtendBoth as kExtendArg). eNotImplementedYet, keeping the points
    // found so far, when an element has no plain entity.
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane& projPlane,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    // The class id of the entity's automation wrapper.
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;

    // --- Plan rebuilt from PI records (VdDbAlignmentPlanCalc.cpp), transform
    //     (VdDbAlignmentTransform.cpp) ---
    // Rebuilds the plan from PI records in travel order, made by
    // plan().getTangentIntersectionPoints(records, 0, 1, 1) and possibly edited: tangents between
    // consecutive PIs, standard PIs filleted again from their radius and spiral lengths, single
    // curves of other groups at their radius, the remaining groups copied, breaks rebuilt. The
    // replaced elements hand their numbers and lock flags to their successors. The indices of the
    // records name elements of the plan as it is now. With the style's enableEntCountChanging
    // clear (or no style), a rebuild that would drop or add a tangent is refused. 1 rebuilt; 0 the
    // plan untouched. The alignment must be open for write.
    int calculatePlan(const AcArray<VdRsAlignmentPlan::PIInfo>& records);
    // Moves the PI records (plan start and end, PIs, breaks, compound joints) by the matrix,
    // taken in the XY plane, and rebuilds the plan from them, so radii and spiral lengths stay as
    // they are under a scaling. eNotImplementedYet (refused, nothing changed) for a compound
    // alignment, a plan with an offset spiral, a plan with a PI of a group that is not a simple
    // curve (kPIGroup), or when the rebuild fails.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

private:
    // Appends new elements (the caller's) covering the plan lengths from `from` to `to`, in
    // travel from `from` to `to` (flipped when from > to); nothing for equal lengths. 0, with
    // nothing appended, when a length is off the plan or an element cannot be cut.
    int getObjectsSplitCurves(double from, double to, AcArray<VdRsEntity*>& elements) const;
    // A new alignment of this one's class (the caller's) with its entity properties, style,
    // tooltip switch, negative symbol and full-length flags, and the given start station and
    // order; an empty plan and every other member at its default.
    VdDbAlignment* newDerivedAlignment(double startStation, VdSt::StationOrderType order) const;
    // The stored description of the PI at the point (global tolerance), taken out of both lists
    // when remove is set; 0 when no stored coordinate matches.
    int findPIDescription(const AcGePoint2d& point, CString& text, int remove);
    // The automatic text of the PI at the index.
    CString formatPIDescription(int index) const;
    // The PI points of the plan with its ends, in travel order.
    void planPIPoints(AcGePoint2dArray& points) const;

    void setRecordOwners();
    // Members 1 to 45 of the other alignment: every member but the projection source sets and
    // the grip records; the records keep this alignment as owner.
    void copyFields(const VdDbAlignment& other);
    // The own fields of a record of the version (1 to 11, 13, 14) into this alignment, which
    // has no projection source sets; fields the version lacks keep their values.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer, Adesk::UInt32 version);

    int m_bIsCompound = 0;
    int m_nStartNumberPI = 1;
    double m_dStartInternalStation = 0.0;
    Adesk::UInt8 m_stationOrder = VdSt::kStationIncreasing;
    int m_bUseEquations = 0;
    int m_bUseStationIndex = 0;
    double m_dStationIndex = 20.0;
    int m_bUseStationAlignment = 0;
    VdRsAlignmentPlan m_stationAlignmentPlan;
    VdStStationEquations m_stationAlignmentEquations;
    int m_bStationAlignmentUseStationIndex = 0;
    double m_dStationAlignmentStationIndex = 20.0;
    VdRsAlignmentPlan m_plan;
    // Its base is a cache of the members above, refreshed by equations() (also when const).
    mutable VdStStationEquations m_equations;
    AcDbObjectIdArray m_profileIds;
    AcDbObjectIdArray m_viewIds;
    AcDbObjectId m_sectionsId;
    VdDbAlignmentLabelSet m_labelSet;
    int m_bShowTooltip = 1;
    AcArray<VdRsProjectionSourceSet*> m_projectionSourceSets{0, 4}; // owned
    AcArray<CString> m_descriptionPI;
    AcGePoint2dArray m_coordinatesPI;
    CString m_descriptionPIStart;
    CString m_descriptionPIEnd;
    CString m_descriptionPIFormatString;
    int m_bSkipPIRedefinedDescIndexing = 1;
    int m_bShowTooltipProfile1 = 0;
    AcDbObjectId m_tooltipProfile1;
    int m_bShowTooltipProfile2 = 0;
    AcDbObjectId m_tooltipProfile2;
    int m_bShowTooltipProfileDifference = 0;
    mutable AcGeIntArray m_errorGsMarkerArray;
    mutable AcArray<CString> m_errorStringArray;
    mutable AcGePoint3dArray m_errorBorderArray;
    int m_bCheckError = 0;
    AcDbObjectId m_errorStyleId;
    AcDbObjectId m_errorProfileId;
    AcDbObjectId m_surveyObjectId;
    AcDbObjectId m_geologyExtendedDataId;
    AcDbObjectId m_idCorridorSurfaceDescTree;
    CString m_negativeSymbol;
    AcDbObjectId m_currentProfile;
    VdRsSuperElevation m_superElevation{this};
    AcDbObjectId m_volumeComputeMaterialsId;
    AcDbObjectId m_idCorridorData;

    // --- Grips (VdDbAlignmentGrips.cpp) ---
    // The alignment is edited through grips on its PIs, on the tangents beside them, at the
    // start, middle and end of its curve groups, before its start and after its end, and on its
    // labels. A move edits a copy of the plan's PI records (getTangentIntersectionPoints with
    // 0, 1, 1) and rebuilds the plan from them; dynamic dimensions show and take radii, spiral
    // lengths and the distance a PI moved along a tangent.
public:
    // The application data of one grip. The alignment owns the records in its two lists
    // (alignment grips, label grips) until the host says the grips are to be deleted; a record
    // owns the dimension data made for its grip and frees them with itself.
    struct VD_ALGOBJECTS_API GripInfo
    {
        enum Kind : int
        {
            kVertex = 0,         // a PI
            kTangentMiddle = 1,  // middle of a tangent (no grip of it is made)
            kCurveStart = 2,     // where a curve group leaves its back tangent
            kCurveRadius = 3,    // middle of a curve
            kCurveEnd = 4,       // where a curve group joins its forward tangent
            kLabelAnchor = 6,    // the point a label is anchored to
            kLabelText = 7,      // where a label's leader ends (its dragged position)
            kAlongBackTangent = 8,  // moves a PI along its back tangent
            kAlongAheadTangent = 9, // moves a PI along its forward tangent
            kCompoundJoint = 10, // the joint of two curves of a compound curve
            kPlanEnd = 11        // before the start or after the end of the alignment
        };

        GripInfo(int kind, int index, const CString& text = CString());
        GripInfo(int kind, int labelIndex, const AcDbFullSubentPath& path);
        ~GripInfo();
        GripInfo(const GripInfo&) = delete;
        GripInfo& operator=(const GripInfo&) = delete;

        // The tooltip of a grip of the kind ("" for label grips and unknown kinds).
        static const wchar_t* toolTipOf(int kind);

        int kind = kVertex;
        // The PI record the grip belongs to (0 start, the last record end); -1 for label grips.
        int index = -1;
        // The label's subentity path; empty for alignment grips.
        AcDbFullSubentPath path;
        // The curve of a radius grip (plan index).
        int elementIndex = -1;
        // The dynamic dimension made last for the grip (one of `dimensions`); null for none.
        AcDbDimData* dimData = nullptr;
        CString text;
        // The scale last handed to the dimension callback; -1e20 until then.
        double dimScale = -1e20;
        int labelIndex = -1;
        // Offset of the glyph from its base point (tangent-move and start/end grips).
        AcGeVector2d direction = AcGeVector2d::kXAxis;
        // The PI record's point for vertex, tangent-move and curve grips.
        AcGePoint2d basePoint{0.0, 0.0};
        // Every dimension data made for the grip (owned).
        AcArray<AcDbDimData*> dimensions;
    };

    // The records of the grips handed out and not yet released.
    const AcArray<GripInfo*>& gripRecords() const { return m_gripRecords; }
    const AcArray<GripInfo*>& subentGripRecords() const { return m_subentGripRecords; }

    // A new grip at the point with the record as application data and the alignment's draw,
    // tooltip and dimension callbacks; the caller owns the grip, the record stays the list's.
    static AcDbGripData* grip_create(const AcGePoint3d& point, GripInfo* record);
    // The glyph of the record's kind at the grip point; true (no glyph of the host's own).
    static bool grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    static const ACHAR* grip_toolTipFunc(AcDbGripData* grip);
    // Hover and hot-grip dimensions: a radius, a spiral length or the distance a PI moves
    // along a tangent, when the style shows dimensions.
    static void dim_gripDimensionFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                      AcDbDimDataPtrArray& dimData);
    // A value typed into a dynamic dimension (the alignment open for write): 0 changes
    // nothing; otherwise the PI record takes it and the plan is rebuilt. Answers the offset
    // the grip moves by: the PI's displacement along a tangent, the offset given for other
    // kinds, and no offset when the plan could not be rebuilt.
    static AcGeVector3d dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity, double newValue,
                                            const AcGeVector3d& offset);

protected:
    // No grips (eNotImplementedYet) for an alignment of another project, a compound or survey
    // alignment, one with parallel spirals, an invalid plan or no PI records.
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                       const int gripSize, const AcGeVector3d& curViewDir,
                                       const int bitflags) const override;
    // eNotImplementedYet when a fillet refuses a curve grip's point or the plan cannot be
    // rebuilt; the plan is then unchanged.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    void subGripStatus(const AcDb::GripStat status) override;
    // The grips of one label (path index -(k + 1) for label k).
    Acad::ErrorStatus subGetGripPointsAtSubentPath(const AcDbFullSubentPath& subPath, AcDbGripDataPtrArray& grips,
                                                   const double curViewUnitSize, const int gripSize,
                                                   const AcGeVector3d& curViewDir,
                                                   const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                     const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                                     const int bitflags) override;
    void subSubentGripStatus(const AcDb::GripStat status, const AcDbFullSubentPath& subentity) override;
    void subentGripStatusImpl(const AcDb::GripStat status, const AcDbFullSubentPath& subentity);

private:
    // Frees every record of the list and empties it.
    static void releaseGripRecords(AcArray<GripInfo*>& records);
    // Whether grips may be offered: the project test of the extents.
    bool isGripProjectValid() const;
    // The dimension of a moved grip follows the rebuilt record.
    void updateGripDimension(GripInfo& record, const AcArray<VdRsAlignmentPlan::PIInfo>& records) const;

    mutable AcArray<GripInfo*> m_gripRecords;       // owned
    mutable AcArray<GripInfo*> m_subentGripRecords; // owned
};
