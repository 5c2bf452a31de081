#pragma once
// The profile: a vertical alignment along one horizontal alignment, kept as an ordered list of
// PVIs (points of vertical intersection), each with an optional circular, parabolic or
// asymmetric vertical curve. The line is derived from the PVIs on demand: each PVI answers for
// its stretch, its curve followed by the tangent to the next PVI's curve start.
//
// Beside the PVIs the profile keeps the profile views that draw it (one override record per
// view, at the same index), its own label set and station data set, the links that make it a
// superimposed or offset profile of a source profile (and the lists of its own dependants),
// and a block of creation settings that outside commands store on it and read back.
//
// Stations are lengths along the alignment's plan; -1e20 is the undefined station or elevation.
// Grades are plain ratios. Station lookups find the answering PVI by a binary search over the
// stretch starts; a station on the boundary of two stretches is answered by the earlier PVI, and
// the line reaches the global point tolerance beyond its first and last PVI.
//
// Filing (after the styled entity record): version (UInt32, 14), then the fields in the order of
// dwgOutFields. Versions 1 to 13 are read in the layouts they were written in; a newer version is
// refused with 301. A record is taken only whole: a refused read leaves the profile as it was.

#include "VdPf.h"
#include "VdPrfObjectsExport.h"

#include "VdDbStyleEntity.h"
#include "VdRsLabelMarkerFactory.h"

#include "db/AcDb.h"
#include "db/AcDbArrays.h"
#include "db/AcDbGripOperations.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"

class AcDbDimData;
class AcDbExtents;
class AcDbGripData;
class AcGeMatrix3d;
class AcGePlane;
class AcGePolyline2d;
class AcGiViewportDraw;
class AcGiWorldDraw;
class VdDbAlignment;
class VdDbProfileEntity;
class VdDbProfileLabelSet;
class VdDbProfileStationDataSet;
class VdDbProfileStyle;
class VdDbProfileView;
class VdRsProfileOverride;
class VdRsProfilePVI;

class VD_PRFOBJECTS_API VdDbProfile : public VdDbStyleEntity
{
    // Tests and benchmarks reach the walk that the station search is measured against.
    friend struct VdDbProfileTestAccess;
    // Drawing tests set the dragged PVIs and call the protected drawing members.
    friend struct VdDbProfileDrawTestAccess;
    // A view clips its grid under the profile with getBoundaryForClip.
    friend class VdDbProfileView;

public:
    ACRX_DECLARE_MEMBERS(VdDbProfile);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 14
    };

    // Every field at its default; an empty label set and station data set owned by the profile.
    VdDbProfile();
    // Empty containers, new sets, then operator=. The recalculated flag starts clear.
    VdDbProfile(const VdDbProfile& source);
    // Entity properties, the styled part, then every field: the PVIs are appended as copies (and
    // so renumbered 1, 2, ...), the override records copied and owned, the label and station
    // data sets assigned. The recalculated flag and the drag indexes are not copied. Links to
    // other objects are copied as plain ids; nothing is attached or detached.
    VdDbProfile& operator=(const VdDbProfile& source);
    ~VdDbProfile() override;
    // A copy outside any database; the caller owns it.
    AcRxObject* clone() const override;

    // Sets the name only when it differs.
    void setName(const CString& name) override;

    // --- Links ---
    // No open check.
    AcDbObjectId alignmentId() const;
    void setAlignmentId(const AcDbObjectId& id);
    // The alignment opened for read; the caller closes it. One that does not open ends in the
    // host's abort ("!VdDbProfile@line: status"); when the abort returns the answer is null.
    VdDbAlignment* alignment() const;
    // The profile's object style opened for read as a profile style, or null; the caller closes it.
    VdDbProfileStyle* style() const;
    int profileNumber() const;
    void setProfileNumber(int number);
    AcDbObjectId driverId() const;
    void setDriverId(const AcDbObjectId& id);
    AcDbObjectId profileOtherId() const;
    void setProfileOtherId(const AcDbObjectId& id);
    VdPf::ProfileType profileType() const;
    void setProfileType(VdPf::ProfileType type);
    AcDbObjectId profileSourceId() const;
    void setProfileSourceId(const AcDbObjectId& id);

    // --- Owned sets ---
    VdDbProfileLabelSet& labelSet() const;
    VdDbProfileStationDataSet& stationDataSet() const;
    VdRsLabelMarkerFactory& markerFactory() const;

    // Has the host regenerate every listed view; a view id without an entity name ends in the
    // host's abort.
    void viewUpdateAll() const;

    // --- Tooltips and drawing settings ---
    int showTooltip() const;
    void setShowTooltip(int show);
    int showTooltipProfileOther() const;
    void setShowTooltipProfileOther(int show);
    int showTooltipProfileDifference() const;
    void setShowTooltipProfileDifference(int show);
    CString workStationDataName() const;
    void setWorkStationDataName(const CString& name);

    // --- Creation settings (kept, copied and filed for the commands that build profiles) ---
    CString surfaceName() const;
    void setSurfaceName(const CString& name);
    int updateDynamic() const;
    void setUpdateDynamic(int update);
    int tableFixingNumber() const;
    int useRangeStation() const;
    void setUseRangeStation(int use);
    double rangeStartStation() const;
    double rangeEndStation() const;
    void setRangeStation(double start, double end);
    int outBorderMode() const;
    void setOutBorderMode(int mode);
    double outBorderElevation() const;
    void setOutBorderElevation(double elevation);
    int isAddPointsStations() const;
    void setIsAddPointsStations(int add);
    int isAddPointsStartEnd() const;
    void setIsAddPointsStartEnd(int add);
    int isAddPointsByStep() const;
    void setIsAddPointsByStep(int add, double step);
    double pointsStep() const;
    int isAddPointsIntersect() const;
    void setIsAddPointsIntersect(int add);
    int isAddPointsFixingTable() const;
    void setIsAddPointsFixingTable(int add, int number);
    int isAddPointsVGP() const;
    void setIsAddPointsVGP(int add, int number);
    int profileVGPNumber() const;
    int isRoundElevation() const;
    void setIsRoundElevation(int round, int precision);
    int roundPrecitionElevation() const;
    double alignmentOffset() const;
    void setAlignmentOffset(double offset);
    int recreateProfile() const;
    void setRecreateProfile(int recreate);
    int isCreatedModeAdvanced() const;
    void setIsCreatedModeAdvanced(int advanced);
    double advancedCurveStep() const;
    void setAdvancedCurveStep(double step);
    int isAddPointsHGP() const;
    void setIsAddPointsHGP(int add);
    int isClearGradePoints() const;
    void setIsClearGradePoints(int clear);
    int isClearOffsetPoints() const;
    void setIsClearOffsetPoints(int clear);
    double clearGradeValue() const;
    void setClearGradeValue(double value);
    double clearOffsetValue() const;
    void setClearOffsetValue(double value);

    // --- PVI descriptions ---
    CString startPVIDescription() const;
    void setStartPVIDescription(const CString& format);
    CString endPVIDescription() const;
    void setEndPVIDescription(const CString& format);
    CString midPVIDescription() const;
    void setMidPVIDescription(const CString& format);
    int skipUserPVIDescription() const;
    void setSkipUserPVIDescription(int skip);

    // --- Superimposed profiles ---
    double superimposedCurveStep() const;
    void setSuperimposedCurveStep(double step);
    double superimposedStartStation() const;
    void setSuperimposedStartStation(double station);
    double superimposedEndStation() const;
    void setSuperimposedEndStation(double station);
    VdPf::ProfileSamplePointType superimposedSampleType() const;
    void setSuperimposedSampleType(VdPf::ProfileSamplePointType type);
    double superimposedStationStep() const;
    void setSuperimposedStationStep(double step);

    // --- Offset profiles ---
    double offset() const;
    void setOffset(double offset);
    double offsetStartStation() const;
    void setOffsetStartStation(double station);
    double offsetEndStation() const;
    void setOffsetEndStation(double station);

    // The recalculated flag: set when a simple profile or one of its curves was computed; the
    // module's reactor passes the change on to the dependants and clears it. No open checks;
    // neither filed nor copied.
    int isRecalculated() const;
    void setRecalcualted(int recalculated);

    // --- PVI list (strictly increasing stations; records owned, linked to their neighbours) ---
    int pviCount() const;
    VdRsProfilePVI* pviAt(int index) const;
    VdRsProfilePVI* pviFirst() const;
    VdRsProfilePVI* pviLast() const;
    // 1 when some PVI's station equals the station within the global tolerance.
    int pviContains(double station) const;
    // The first PVI whose station equals the station (global tolerance), or null.
    VdRsProfilePVI* pviAt(double station) const;
    VdRsProfilePVI* pviFindByNumber(int number) const;
    // The PVI nearest to the point (station and elevation in the same units); the earlier on a tie.
    VdRsProfilePVI* pviFindClosest(double station, double elevation) const;
    // Appends a record the caller made and numbers it; 0 (the caller keeps it) when the list is
    // not empty and the record's station is not above the last one.
    int pviAppend(VdRsProfilePVI* pvi);
    // A new record at the point, appended; null when the station is not above the last one.
    VdRsProfilePVI* pviAppend(double station, double elevation);
    // Inserts a new record at the index (0..count) and recalculates; null when the calculation
    // fails (the PVIs and their numbers are put back) and for a superimposed or offset profile,
    // whose recalculation rebuilds the list.
    VdRsProfilePVI* pviInsertAt(int index, double station, double elevation);
    // pviInsertAt at the index the station belongs at; null for a station already present.
    VdRsProfilePVI* pviInsert(double station, double elevation);
    // Removes and deletes the record, clears the curves of the end PVIs and recalculates; the
    // old PVIs come back when the calculation fails. An index outside the list does nothing.
    void pviRemoveAt(int index);
    // Deletes every record; the next PVI number goes back to 1. No open check.
    void pviRemoveAll();
    // Replaces the PVIs by copies of the source's, which keep their numbers; the next PVI number
    // is then one past the highest number kept (1 when the source has none).
    void loadPVIs(const VdDbProfile* source);
    // The first and last PVI's station and elevation; 0 without PVIs.
    double startStation() const;
    double startElevation() const;
    double endStation() const;
    double endElevation() const;
    // The lowest and highest elevation of the line; -1e20 with fewer than two PVIs.
    double minElevation() const;
    double maxElevation() const;

    // --- Views (the override record at index i belongs to the view at index i) ---
    int viewCount() const;
    AcDbObjectId viewIdAt(int index) const;
    // The view opened in the mode; null for an index outside the list, a null id or a failed
    // open. The caller closes it.
    VdDbProfileView* viewAt(int index, AcDb::OpenMode mode) const;
    // Appends the id and the record (a new one for null), which the profile then owns. No open
    // check, no duplicate check.
    void viewAppend(const AcDbObjectId& viewId, VdRsProfileOverride* record = nullptr);
    // Removes the first entry of the id and deletes its record.
    void viewRemove(const AcDbObjectId& viewId);
    // Deletes the records and empties both lists. No open check.
    void viewRemoveAll();
    void viewGetObjectIdArray(AcDbObjectIdArray& ids) const;
    VdRsProfileOverride* override(const AcDbObjectId& viewId) const;
    VdRsProfileOverride* overrideAt(int index) const;
    // Deletes the records; the view list stays. No open check.
    void overrideRemoveAll();
    // The style to draw with in the view at the index, opened for read (the caller closes it):
    // the record's style when its switch is on and it opens, else the record's style id (the
    // drawing's standard style for a record without one), else the profile's own style. Null
    // when none opens.
    VdDbProfileStyle* overrideStyle(int index) const;
    AcDbObjectId overrideStyleId(int index) const;
    VdDbProfileLabelSet& overrideLabelSet(int index) const;

    // --- Dependants: profiles superimposed on, and offset from, this one ---
    int profileSuperimposedCount() const;
    void profileSuperimposedAppend(const AcDbObjectId& id);
    AcDbObjectId profileSuperimposedAt(int index) const;
    void profileSuperimposedRemove(int index);
    void profileSuperimposedRemove(const AcDbObjectId& id);
    void profileSuperimposedRemoveAll();
    int profileOffsetCount() const;
    void profileOffsetAppend(const AcDbObjectId& id);
    AcDbObjectId profileOffsetAt(int index) const;
    void profileOffsetRemove(int index);
    void profileOffsetRemove(const AcDbObjectId& id);
    void profileOffsetRemoveAll();

    // --- Offset parts, ordered by start station ---
    // 0 (nothing changed) when either end of the part lies within an existing part.
    int offsetPartAppend(const VdPf::ProfileOffsetPart& part);
    VdPf::ProfileOffsetPart offsetPartGetAt(int index) const;
    void offsetPartSetAt(int index, const VdPf::ProfileOffsetPart& part);
    void offsetPartRemoveAt(int index);
    int offsetPartCount() const;
    void offsetPartRemoveAll();

    // --- Calculation ---
    // 1 when the profile is valid after recalculation.
    int calculate();
    int calculateSimple();
    // Rebuilds the PVIs from samples of the source (the argument, else the source id opened for
    // read). 0 for another type or a source that does not open.
    int calculateSuperimposed(const VdDbProfile* source);
    // Rebuilds the PVIs from the source's design pieces over the offset range, raised by the
    // offset. 0 for another type, a source that does not open, or nothing in the range.
    int calculateOffset(const VdDbProfile* source);
    // (station, elevation) samples of this profile between the stations (-1e20: not given); 1
    // when at least one point results. A step <= 0 gives none.
    int getProfileSamplePoints(VdPf::ProfileSamplePointType type, double step, AcGePoint2dArray& points,
                               double startStation, double endStation,
                               const VdDbAlignment* otherAlignment) const;

    // --- Line queries ---
    // -1e20 where no PVI answers.
    double elevationAt(double station) const;
    double gradeAt(double station, int unused = 0) const;
    int getProfileDataAtStation(double station, double& elevation, double& grade) const;
    // The area between the line raised by the shift and elevation zero; -1e20 for equal stations.
    double areaAt(double station1, double station2, double shift) const;
    // The drawn direction at the station in the view (not normalised); the X axis where the
    // line has none.
    AcGeVector2d directionAt(double station, VdDbProfileView* view);
    // The same with the profile's length() given by a caller that asks at many stations of an
    // unchanged profile (the length sums every PVI's curve and tangent).
    AcGeVector2d directionAt(double station, VdDbProfileView* view, double profileLength);
    // Appends the curve start and end points of every PVI, skipping repeats of the last point.
    void getVGPoints(AcGePoint2dArray& points) const;
    // The line between the stations as (station, elevation) points, curves sampled by the style.
    void getPolyline(double from, double to, const VdDbProfileStyle* style, AcGePoint2dArray& points) const;
    int isCurveExist() const;
    double length() const;
    int isStationValid(double station) const;

    // --- Design pieces ---
    // New design entities of the whole line (the caller owns them), bound to the view.
    void getProfileDbEntities(AcArray<void*>& entities, const AcDbObjectId& viewId) const;
    void getProfileDbEntities(AcArray<void*>& entities, const AcDbObjectId& viewId, double from,
                              double to) const;
    // New geometry pieces meeting the range with their codes (0 line segment, 1 arc, 2 parabola).
    void getProfileGeEntities(AcArray<void*>& pieces, AcArray<int>& codes, double from, double to) const;
    void getClosestEntityTo(const AcGePoint3d& point, VdDbProfileEntity*& entity) const;
    void getEntityOnStation(double station, VdDbProfileEntity*& entity) const;
    int intersectWithOtherProfile(const VdDbProfile* other, AcGePoint2dArray& points) const;

    // --- Stations, extrema and areas handed to views, labels and bands ---
    // The stations of the vertical-geometry points, appended to the list. Unless includeHidden
    // is set, stations equal to an invisible PVI's are left out; then a station nearer than the
    // gap to the last one kept is dropped (a gap <= 0 drops nothing); the first and last
    // vertical-geometry stations always survive.
    void getVGPStation(AcGeDoubleArray& stations, double gap, int includeHidden) const;
    // The stations of the PVIs (visible ones unless includeHidden), thinned by the gap as above,
    // appended to the list.
    void getPVIStation(AcGeDoubleArray& stations, double gap, int includeHidden) const;
    // (station, elevation) of every PVI in list order, appended.
    void getPVIPoints(AcGePoint2dArray& points) const;
    // The extremum of every crest and sag curve (a curved PVI with a previous PVI whose grades
    // change sign strictly), appended in list order.
    void getExtremumPoints(AcGePoint2dArray& points) const;
    // The highest point of every crest curve, appended.
    void getExtremumHighPoints(AcGePoint2dArray& points) const;
    // The lowest point of every sag curve, appended.
    void getExtremumLowPoints(AcGePoint2dArray& points) const;
    // The areas between this profile and the other over their common stations in the first view
    // both list: above gets the stretches where this one is higher, below the others. Areas are
    // taken from the lower of the two minimum elevations (every elevation lowered by it). Each
    // stretch's outline (this line forward, the other back) is appended as a new polyline to the
    // list given for its side; the caller owns them. 1 when a stretch was measured. 0 with
    // above and below untouched for a missing other profile, fewer than two PVIs on either
    // profile, no common view or one that does not open; 0 with both 0 when the two lines share
    // no stretch of stations.
    int getVolumeArea(const VdDbProfileStyle* style, const VdDbProfile* other,
                      const VdDbProfileStyle* otherStyle, double& areaAbove, double& areaBelow,
                      AcArray<void*>* outlinesAbove, AcArray<void*>* outlinesBelow) const;
    // Stores the plan point of every PVI's station on the alignment; 0 (nothing stored) when a
    // station lies off the plan. Requires write access; an alignment that does not open ends in
    // the host's abort.
    int updateCoordinatePlan();
    // Moves every PVI to the station of its stored plan point; 0 (nothing moved) when a point
    // does not project or the moved profile would not calculate.
    int updateStationByCoordinate();
    // Open and close the alignment; nothing changes.
    void updateParamAtStation();
    void updateStationAtParam();

    // --- Export to plain entities ---
    // One new polyline per listed view (the caller owns them): the drawn line's points inside
    // the view's window, in drawing coordinates. false when the profile's style does not open.
    bool model2d(AcArray<void*>& entities) const override;
    // model2d.
    bool model3d(AcArray<void*>& entities) const override;
    // The labels of the profile's own label set in every listed view as plain entities, appended
    // (the caller owns them). With hide set (the profile must be open for write) the generators
    // stop drawing afterwards. false when a project profile's alignment gives nothing or hiding
    // is asked of a profile that is not open for write.
    bool modelLabels(AcArray<void*>& entities, int hide) const override;

    // Identity: the profile is drawn in its views only.
    void getEcs(AcGeMatrix3d& retVal) const override;
    // true.
    Adesk::Boolean isPlanar() const override;
    // The platform's not-applicable status.
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // --- Drawing ---
    // Into every listed view whose override draws: with view breaks the line in each sub-view
    // and the labels; otherwise fill and cut hatches and work elevations against the other
    // profile (marker -2147483648), the line and PVIs (marker view position + 1), the labels.
    // A project profile also draws its 3-D chain along the alignment (marker 2147483647). The
    // alignment caches of VdMtProfile are filled for the draw and emptied after it. true.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
    // Snaps on the design piece nearest the pick in the view the marker names (node snap adds
    // the PVIs); eNotImplementedYet for a marker <= 0 or a view that does not open or is of
    // another number.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    // The outline the view clips its grid with: the drawn line dropped to the bottom of the
    // window at both ends (drawing coordinates). 0 with fewer than two PVIs or points.
    int getBoundaryForClip(AcGePolyline2d& outline, VdDbProfileView* view, VdDbProfileStyle* style) const;

    // --- Sub-entities and extents ---
    // One class path of the marker for a label marker (negative, not -2147483648); the line,
    // hatch and text markers answer eInvalidInput.
    Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                  const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                  int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                  int numInserts = 0,
                                                  AcDbObjectId* entAndInsertStack = nullptr) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    Acad::ErrorStatus subDeleteSubentPaths(const AcDbFullSubentPathArray& paths) override;
    // No grips.
    Acad::ErrorStatus subGetGripPointsAtSubentPath(const AcDbFullSubentPath& subPath, AcDbGripDataPtrArray& grips,
                                                   const double curViewUnitSize, const int gripSize,
                                                   const AcGeVector3d& curViewDir,
                                                   const int bitflags) const override;
    // Records the paths' markers as the selected sub-entities; moves nothing.
    Acad::ErrorStatus subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                     const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                                     const int bitflags) override;
    // The line in every listed view (the given path when the profile lists none).
    Acad::ErrorStatus subHighlight(const AcDbFullSubentPath& subId,
                                   const Adesk::Boolean highlightAll) const override;
    AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;
    Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const override;
    // The frames of the listed views; none (eNotImplementedYet) for a hidden project object and
    // for superimposed and offset profiles.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;

    // Detaches from (or reattaches to) the alignment, the views and the source, erases (or
    // unerases) the dependants, and clears the other-profile id of every profile of the
    // project that pointed at this one.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       const AcGePlane& projPlane, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;

private:
    // The line and PVIs of the listed indexes (null: every PVI) into the view, with the solid
    // line clipped to the view's window (and an offset profile's range); a marker of 0 leaves
    // the traits' marker as it is. 1.
    int worldDrawProfileLine(AcGiWorldDraw* draw, VdDbProfileView* view, VdDbProfileStyle* style,
                             const int* indexes, int count, Adesk::GsMarker marker) const;
    // Fill and cut hatches against the other profile in the view at the position.
    void worldDrawAreas(AcGiWorldDraw* draw, VdDbProfileView* view, int position, VdDbProfileStyle* style) const;
    // Work-elevation texts against the other profile in the view at the position.
    void worldDrawWorkElevations(AcGiWorldDraw* draw, VdDbProfileView* view, int position,
                                 VdDbProfileStyle* style) const;
    // The stations that get work-elevation texts, in the style's order (not sorted).
    void workElevationStations(const VdDbProfileView* view, int position, const VdDbProfileStyle* style,
                               const VdDbProfile* other, AcGeDoubleArray& stations) const;
    // The 3-D chain along the alignment by the profile's own style (a step <= 0 draws none).
    void worldDrawChain3d(AcGiWorldDraw* draw) const;

    // The PVI whose stretch answers the station (the earlier one on a boundary), or null.
    const VdRsProfilePVI* pviAnswering(double station, double& elevation, double& grade) const;
    // The same by asking every PVI from the first: the reference the search must agree with.
    const VdRsProfilePVI* pviAnsweringByWalk(double station, double& elevation, double& grade) const;
    // Links a record in at the index, owned and numbered.
    void pviLinkIn(int index, VdRsProfilePVI* pvi, bool number);
    void copyFields(const VdDbProfile& source);
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer, Adesk::UInt32 version);
    void eraseLinks(Adesk::Boolean erasing);

    AcDbObjectId m_alignmentId;
    int m_profileNumber = -1;
    Adesk::UInt32 m_nextPVINumber = 1;
    AcDbObjectIdArray m_viewIds;
    AcArray<VdRsProfileOverride*> m_overrides;
    AcArray<VdRsProfilePVI*> m_pvis;
    AcDbObjectId m_driverId;
    int m_showTooltip = 1;
    mutable VdRsLabelMarkerFactory m_markerFactory;
    VdDbProfileLabelSet* m_labelSet = nullptr;
    VdDbProfileStationDataSet* m_stationDataSet = nullptr;
    AcDbObjectId m_profileOtherId;
    int m_showTooltipProfileOther = 0;
    int m_showTooltipProfileDifference = 0;
    CString m_surfaceName;
    int m_updateDynamic = 0;
    int m_tableFixingNumber = -1;
    int m_useRangeStation = 0;
    double m_rangeStartStation = -1e20;
    double m_rangeEndStation = -1e20;
    Adesk::UInt8 m_outBorderMode = 0;
    double m_outBorderElevation = 0.0;
    VdPf::ProfileType m_profileType = VdPf::kProfileSimple;
    AcDbObjectId m_profileSourceId;
    AcDbObjectIdArray m_superimposedIds;
    double m_superimposedCurveStep = 10.0;
    double m_superimposedStartStation = -1e20;
    double m_superimposedEndStation = -1e20;
    int m_isAddPointsStations = 0;
    int m_isAddPointsStartEnd = 1;
    int m_isAddPointsByStep = 0;
    double m_pointsStep = 10.0;
    int m_isAddPointsIntersect = 1;
    int m_isAddPointsFixingTable = 0;
    int m_isAddPointsVGP = 0;
    int m_profileVGPNumber = -1;
    int m_isRoundElevation = 0;
    Adesk::UInt8 m_roundPrecitionElevation = 2;
    double m_alignmentOffset = 0.0;
    int m_isRecalculated = 0;
    int m_recreateProfile = 1;
    double m_offset = 0.0;
    AcArray<VdPf::ProfileOffsetPart> m_offsetParts;
    double m_offsetStartStation = -1e20;
    double m_offsetEndStation = -1e20;
    AcDbObjectIdArray m_offsetIds;
    CString m_workStationDataName;
    VdPf::ProfileSamplePointType m_superimposedSampleType = VdPf::kSampleByGeometry;
    double m_superimposedStationStep = 20.0;
    int m_isCreatedModeAdvanced = 0;
    double m_advancedCurveStep = 10.0;
    CString m_startPVIDescription;
    CString m_endPVIDescription;
    CString m_midPVIDescription;
    int m_skipUserPVIDescription = 0;
    int m_isAddPointsHGP = 1;
    int m_isClearGradePoints = 0;
    int m_isClearOffsetPoints = 0;
    double m_clearGradeValue = 0.1;
    double m_clearOffsetValue = 0.5;
    // Indexes of the PVIs being dragged and their neighbours; neither filed nor copied.
    AcArray<int> m_dragPVIIndexes;

    // Offset calculation and design pieces

    // Grips and editing
    // --- Grips and dynamic dimensions (VdDbProfileGrips.cpp) ---
    // The profile is edited in every view that lists it: grips on its PVIs, tangents and curves
    // (offered by the profile's own style), dynamic dimensions of radii and grades at a grip.
public:
    // The application data of one grip. The profile owns the records (gripRecords) until the
    // host says the grips are to be deleted, and the dimension data made for them until the
    // host says those are to be deleted.
    struct GripData
    {
        enum Type : int
        {
            kPVI = 0,
            kTangentMiddle = 1,
            kCurveStart = 2,
            kCurveMiddle = 3,
            kCurveEnd = 4,
            kThroughPoint = 5,
            kAsymmetricMiddle = 6
        };
        int gripType = kPVI;
        int viewPosition = -1;
        int pviIndex = -1;
        AcDbDimData* dimRadius = nullptr;
        AcDbDimData* dimGradeIn = nullptr;
        AcDbDimData* dimGradeOut = nullptr;
        double dimScale = 1.0;
    };

    const AcArray<GripData*>& gripRecords() const;
    // Indexes (ascending) of the PVIs dragged by the last grip move and of their neighbours.
    const AcArray<int>& dragPVIIndexes() const;

    static AcDbGripOperations::ReturnValue grip_hotGripFunc(AcDbGripData* grip, const AcDbObjectId& entityId,
                                                            int contextFlags);
    static AcDbGripOperations::ReturnValue grip_hoverFunc(AcDbGripData* grip, const AcDbObjectId& entityId,
                                                          int contextFlags);
    static AcDbGripOperations::ReturnValue grip_rtClk(AcDbGripDataPtrArray& hotGrips, const AcDbObjectIdArray& entities,
                                                      ACHAR*& menuName, HMENU& menu,
                                                      ContextMenuItemIndexPtr& callback);
    static void grip_contextMenuItemIndexFunc(unsigned itemIndex);
    static void grip_gripOpStatFunc(AcDbGripData* grip, const AcDbObjectId& entityId,
                                    AcDbGripOperations::GripStatus status);
    static bool grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    static void grip_viewportDraw(AcDbGripData* grip, AcGiViewportDraw* viewportDraw, const AcDbObjectId& entityId,
                                  AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, int gripSize);
    static const ACHAR* grip_toolTipFunc(AcDbGripData* grip);
    static void dim_gripDimensionFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                      AcDbDimDataPtrArray& dimData);
    static AcGeVector3d dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity, double newValue,
                                            const AcGeVector3d& offset);

    // --- Editing as a whole (VdDbProfileEdit.cpp) ---
    // Each saves the PVIs, changes them, recalculates once and puts the saved PVIs back when
    // the profile comes out invalid. A PVI is in the range when from <= station <= to.
    // 1 applied (or nothing to do), 0 restored.
    int changeElevation(double value, int relative, double stationFrom, double stationTo);
    int changeGradeIn(double grade, double stationFrom, double stationTo);
    int changeGradeOut(double grade, double stationFrom, double stationTo);

protected:
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                       const AcGeVector3d& curViewDir, const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    void subGripStatus(const AcDb::GripStat status) override;
    // A new grip at the point carrying the record and the profile's callbacks; the record joins
    // gripRecords.
    AcDbGripData* grip_create(const AcGePoint3d& point, GripData* record) const;
    // The PVIs as drawn in the first listed view, transformed; eNotImplementedYet (nothing
    // changed) without views, for superimposed and offset profiles and when the result is invalid.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

private:
    // The grip records and the dimension data made for them, freed with the holder. A copy of
    // the holder is empty: grips belong to the profile that made them.
    struct VD_PRFOBJECTS_API GripStore
    {
        GripStore() = default;
        GripStore(const GripStore&) {}
        GripStore& operator=(const GripStore&) { return *this; }
        ~GripStore();
        // Frees every dimension data and clears the records' pointers to them.
        void releaseDimensions();
        // Frees the dimension data and the records.
        void releaseAll();

        AcArray<GripData*> records;        // owned
        AcArray<AcDbDimData*> dimensions;  // owned
    };
    mutable GripStore m_grips;
};
