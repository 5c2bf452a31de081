#pragma once
// The profile view: a station/elevation graph placed in the drawing. An insertion point, a
// station and elevation window and horizontal, vertical and ground scales map stations and
// elevations to drawing coordinates; profiles, design entities, bands, labels and geology place
// their graphics through these transforms. Whether the graph runs right to left is a setting of
// the view style, never stored in the view.
//
// The view lists the profiles it shows (each profile lists the view in turn, with an override
// record) and the design entities that belong to it; it owns a band set (the data rows above
// and below the graph) and a set of view labels, both filed inside the view's record. View
// breaks (faults) cut the graph into parts, each continuing from its own base elevation with
// its own style; the transforms with useBreaks route a point through these parts (sub-views:
// temporary copies of the view, one per part).
//
// Drawing: the dynamic windows are recomputed first, then the title, the frame of each part
// through its view style, every top and bottom band and the view labels. One GS marker counter,
// started at 1, runs through the frame and the bands; each selectable line drawn under marker m
// appends its ends to the segment lists at index m - 1. View labels use the markers
// -(label index + 1).
//
// Filing: the VdDbBaseView record, version (UInt32, 8), then the fields in the order of
// dwgOutFields. Versions 1 to 7 keep the break list without its main entry; older versions lack
// later fields, which keep their defaults. A newer version is refused with 301 and nothing
// changed; so is a record whose lists or sets fail to read.

#include "VdPrfObjectsExport.h"

#include "VdDbBaseView.h"

#include "db/AcDbArrays.h"
#include "db/AcDbFullSubentPath.h"
#include "db/AcDbGripOperations.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"

#include <vector>

class AcGePolyline2d;
class AcGiViewportDraw;
class AcGiWorldDraw;
class VdDbAlignment;
class VdDbProfile;
class VdDbProfileViewBandSet;
class VdDbProfileViewStyle;
class VdRsProfileViewLabelSet;

class VD_PRFOBJECTS_API VdDbProfileView : public VdDbBaseView
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileView);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 8
    };

    VdDbProfileView();
    VdDbProfileView(const VdDbProfileView& source);
    ~VdDbProfileView() override;
    // The entity properties, the styled part and the view's fields (the lists by value).
    VdDbProfileView& operator=(const VdDbProfileView& source);
    // A copy outside any database; the caller owns it.
    AcRxObject* clone() const override;

    // The station and elevation window. The single setters refuse (0, no change) an end that
    // would pass the other; setStationElevation stores all four without checks.
    double startStation() const;
    double startElevation() const;
    double endStation() const;
    double endElevation() const;
    int setStartStation(double station);
    int setStartElevation(double elevation);
    int setEndStation(double station);
    int setEndElevation(double elevation);
    int setStationElevation(double startStation, double startElevation, double endStation,
                            double endElevation);
    // 1 when the graph runs right to left: the direction of the first break style while breaks
    // are used and the break style list is not empty, else of the view's own style. With a
    // pointer, the style's negate-offset flag is stored there. A style that does not open counts
    // as not reversed (0, nothing stored).
    int isGraphReversed(int* negateOffset = nullptr) const;
    // The stations at the left and right edge of the frame.
    double leftStation() const;
    double rightStation() const;
    // A station equal to an end within the global tolerance, or strictly between them.
    int isStationValid(double station) const;
    // start elevation <= elevation <= end elevation, without tolerance.
    int isElevationValid(double elevation) const;

    double scaleHorizontal() const override;
    double scaleVertical() const override;
    double scaleGround() const override;
    // The scale setters ignore 0 and values that are not finite (setScale each one alone).
    void setScale(double horizontal, double vertical, double ground);
    void setScaleHorizontal(double scale);
    void setScaleVertical(double scale);
    void setScaleGround(double scale);
    AcGePoint3d position() const override;
    void setPosition(const AcGePoint3d& position);

    // The alignment whose stations the view shows. setAlignmentId stores without an access check.
    AcDbObjectId alignmentId() const;
    void setAlignmentId(const AcDbObjectId& id);
    AcDbObjectId planEntityId() const override;
    // The alignment opened for read; the caller closes it. Null when the view has none or it
    // does not open (no abort).
    VdDbAlignment* alignment() const;

    int isStationDynamic() const;
    void setStationDynamic(int dynamic);
    int isElevationDynamic() const;
    void setElevationDynamic(int dynamic);
    int showTooltip() const override;
    void setShowTooltip(int show);
    int clipLabels() const;
    void setClipLabels(int clip);
    int autoUpdate() const;
    void setAutoUpdate(int update);
    int clipProfile() const;
    void setClipProfile(int index);
    // The break switch. Breaks act only while it is set and the break list is not empty.
    int useFaults() const override;
    void setUseFaults(int use);
    // Appends one new sub-view per part of the window (a copy of the view with that part's
    // window, style and insertion point, without breaks); none while the break list is empty.
    // The caller deletes them. 1.
    int getFaultViews(AcArray<void*>& views) const override;
    // The break list: entry 0 is the main entry (-1e20, -1e20), the part before the first break;
    // entries 1 on are breaks (station where a part starts, elevation at its base line) in
    // ascending station order, each with the view style of the part it begins.
    int faultCount() const;
    AcGePoint2d faultAt(int index) const;
    AcDbObjectId faultStyleIdAt(int index) const;
    // On an empty list appends the main entry with the style: 1; else 0 and no change.
    int defaultFaultNew(const AcDbObjectId& styleId);
    // Adds a break; its index, or -1 when a break already stands at the station (tolerance).
    // The style of the last part stays with the last part: a break appended at the end gives
    // the part before it newStyleId.
    int faultNew(double station, double elevation, const AcDbObjectId& newStyleId, const AcDbObjectId& viewStyleId);
    // Moves break index (1 or more) to the station, keeping its elevation; its new index, or -1
    // when another break stands there. The style list is not reordered.
    int setFaultStation(int index, double station);
    void setFaultElevation(int index, double elevation);
    void setFaultStyleId(int index, const AcDbObjectId& styleId);
    // Removes break index; 0 does nothing. The last break hands its style to the one before.
    void faultDelete(int index);
    // 1 when the station/elevation point lies in the box of the view, or of any of its parts
    // while breaks are used.
    int containsStEl(const AcGePoint2d& point) const;

    // Stored for the outside modules.
    int useWipeoutInView() const;
    void setUseWipeoutInView(int use);
    int useWipeoutInBand() const;
    void setUseWipeoutInBand(int use);
    int wipeoutCount() const;
    // Appends (station, elevation); its index.
    int wipeoutNew(double station, double elevation);
    AcGePoint2d wipeoutAt(int index) const;
    void wipeoutDelete(int index);
    int showTooltipCurveDistance() const;
    void setShowTooltipCurveDistance(int show);

    // The view's own bands and labels; their read and write checks go to the view.
    VdDbProfileViewBandSet& bandSet();
    const VdDbProfileViewBandSet& bandSet() const;
    VdRsProfileViewLabelSet& labelSet();
    const VdRsProfileViewLabelSet& labelSet() const;

    int showGeology() const override;
    void setShowGeology(int show);
    int overloadStyle() const override;
    void setOverloadStyle(int overload);
    AcDbObjectId sectionStyleId() const override;
    void setSectionStyleId(const AcDbObjectId& id);
    double groundOffset() const;
    void setGroundOffset(double offset);

    // The profiles the view shows (ids only). A listed profile lists the view in turn, with an
    // override record of its own.
    int profileCount() const;
    AcDbObjectId profileIdAt(int index) const;
    int profileContains(const AcDbObjectId& id) const;
    // The listed profile opened in the mode; null for a null id or a failed open. The caller
    // closes it.
    VdDbProfile* profileAt(int index, AcDb::OpenMode mode) const;
    // 0 when the id is already listed. Otherwise lists it, opens the profile for write and
    // appends this view to it with a new override record set to the drawing's standard profile
    // style (none in a drawing without the profile style branch): 1; 0 when the profile does not
    // open (the id stays listed).
    int profileAppend(const AcDbObjectId& id);
    // 0 when the id is not listed. Otherwise unlists it, opens the profile for write and removes
    // this view from it: 1; 0 when the profile does not open (the id is unlisted all the same).
    int profileRemove(const AcDbObjectId& id);
    // Unlists the entry; the profile is not told.
    void profileRemoveAt(int index);

    // The design entities that belong to the view (ids only; the drawing owns the entities).
    int entityCount() const;
    AcDbObjectId entityIdAt(int index) const;
    // 0 when the id is already listed, else appends it: 1.
    int entityAppend(const AcDbObjectId& id);
    // 0 when the id is not listed, else removes it: 1.
    int entityRemove(const AcDbObjectId& id);
    void entityRemoveAt(int index);

    // The station range of the listed profiles that open, widened to hold 0 (a profile without
    // PVIs counts as 0).
    double minStation() const;
    double maxStation() const;
    // The elevation range of the listed profiles that open, widened to hold 0.
    double minElevation() const;
    double maxElevation() const;
    // Recompute the station window (the alignment's plan; the profiles' stations for a plan of
    // zero length; 0 to 1000 when nothing answers) and the elevation window (profiles, design
    // entities and geology, rounded outwards to tens; 0 to 30 when nothing answers). The window
    // is written without a write check (the draw does it on a view open for read); when it
    // changed, every listed profile is marked to redraw and the answer is 1, else 0. A view
    // whose alignment does not open uses its profiles alone.
    int updateStationDynamic();
    int updateElevationDynamic();

    VdSt::ViewType type() const override;

    // Station/elevation to drawing: x = P.x + (station - S0) h, y = P.y + (elevation - E0) v, z = 0.
    AcGePoint3d transToAcad(double station, double elevation, int useBreaks) const override;
    AcGePoint3d transToAcad(const AcGePoint2d& point, int useBreaks) const override;
    // The inverse of transToAcad.
    virtual AcGePoint2d transToStEl(const AcGePoint3d& point, int useBreaks) const;
    AcGePoint2d transToView(const AcGePoint3d& point) const override;

    // The window in station/elevation, and in drawing coordinates (corners through transToAcad).
    AcGeBoundBlock2d bound() const override;
    AcGeBoundBlock2d acadBound() const override;
    AcGeBoundBlock2d acadBoundFull() const override;
    AcGeLineSeg2d acadLeftAxe() const override;
    AcGeLineSeg2d acadRightAxe() const override;
    AcGeLineSeg2d acadTopAxe() const override;
    AcGeLineSeg2d acadBottomAxe() const override;
    // From the drawing point of (S0, E0) to that of (S1, E1).
    AcGeLineSeg2d acadDiagonal() const override;
    AcGePoint2d acadLocationPoint(VdSt::AnchorLocationType anchor) const override;

    // Geology placed against the transient top profile; the origin (or the undefined point)
    // where there is none.
    AcGePoint3d transToAcadForGeology(double station, double elevation) const override;
    AcGePoint3d transToAcadForGeology(const AcGePoint2d& point) const override;
    AcGePoint2d transToViewForGeology(const AcGePoint3d& point) const override;

    Adesk::Boolean isPlanar() const override;

    // Stores the name when it differs (case-sensitive).
    void setName(const CString& name) override;
    // The closed outline of the frame as a new polyline (caller owns it): true.
    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;
    // The view labels and every band as plain entities; with hideOriginals the labels and bands
    // are made invisible. true.
    bool modelLabels(AcArray<void*>& entities, int hideOriginals) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // Moves the insertion point only; scales and window stay.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // Title, frame of each part, bands and labels (only the frame, or the dragged labels, while
    // dragging); nothing in a view that is not a plan view. false.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    // Unlinks the view from its alignment and profiles (or relinks them on unerase, with fresh
    // default override records) and erases or unerases its design entities along.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    // The frame without bands; error status 1 (nothing added) for a view of another project.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;

private:
    friend class VdDbProfileViewTestAccess;

    // One part of the window between breaks: what a sub-view holds of its own.
    struct Part
    {
        double startStation = 0.0;
        double endStation = 0.0;
        double startElevation = 0.0;
        double endElevation = 0.0;
        AcDbObjectId styleId;
        bool reversed = false; // of the part's style
        AcGePoint3d position;  // the drawing point of (startStation, startElevation)
    };

    void copyFields(const VdDbProfileView& source);
    // The parts of the window while breaks are used and the list is not empty; none otherwise
    // (and none for a window of zero width).
    void faultParts(std::vector<Part>& parts) const;
    // A sub-view of the part (the view's fields without bands and labels).
    VdDbProfileView* makeSubView(const Part& part) const;
    // The clip outline of a part drawn with the style: 1 when the outline is to be used.
    int clipOutline(const VdDbProfileView* part, const VdDbProfileViewStyle* style, AcGePolyline2d& outline) const;
    // Marks every listed profile to redraw.
    void profilesModified() const;

    AcDbObjectId m_alignmentId;
    AcGePoint3d m_position;
    double m_startStation = 0.0;
    double m_startElevation = 0.0;
    double m_endStation = 2000.0;
    double m_endElevation = 50.0;
    int m_isStationDynamic = 0;
    int m_isElevationDynamic = 0;
    double m_scaleHorizontal = 0.5;
    double m_scaleVertical = 5.0;
    double m_scaleGround = 1.0;
    int m_showTooltip = 1;
    int m_clipLabels = 1;
    int m_autoUpdate = 0;
    int m_clipProfile = 0;
    int m_useFaults = 0;
    AcGePoint2dArray m_faults;
    AcDbObjectIdArray m_faultStyleIds;
    int m_useWipeoutInView = 0;
    int m_useWipeoutInBand = 0;
    AcGePoint2dArray m_wipeouts;
    AcDbObjectId m_reservedId; // filed and copied only
    AcDbObjectIdArray m_profileIds;
    AcDbObjectIdArray m_entityIds;
    int m_showTooltipCurveDistance = 1;
    VdDbProfileViewBandSet* m_bandSet = nullptr;
    VdRsProfileViewLabelSet* m_labelSet = nullptr;
    int m_showGeology = 0;
    int m_overloadStyle = 0;
    AcDbObjectId m_sectionStyleId;
    double m_groundOffset = 0.0;
    // Refilled by every draw, filed: the ends of the selectable segments by GS marker - 1.
    AcArray<AcGePoint2d> m_segmentStarts;
    AcArray<AcGePoint2d> m_segmentEnds;

    // ---- Grips, snapping and label sub-entities ----
    // A positive GS marker m is segment m of the segment lists (index m - 1); a negative marker
    // -(i + 1) is view label i. Label points are station/elevation points shown through the
    // breaks. A view of a project that is not the current one offers no grips.
public:
    enum GripKind : int
    {
        kGripMove = 0,
        kGripEndStationReversed = 1,
        kGripEndStation = 2,
        kGripEndElevation = 3,
        kGripEndElevationReversed = 4,
        kGripEndStationElevationReversed = 5,
        kGripEndStationElevation = 6,
        kGripLabelPoint = 7,
        kGripDepthFirst = 9,
        kGripDepthWhole = 10,
        kGripDepthSecond = 11,
    };

    // The application data of every grip the view hands out: its kind, the label index (-1 for
    // frame grips) and the label's sub-entity path (empty for frame grips).
    struct GripRecord
    {
        int kind = 0;
        int labelIndex = -1;
        AcDbFullSubentPath path;
    };

    // The glyph of the record's kind through vdobGripWorldDraw, turned along X.
    static bool grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    // Hot grip, hover and right click: eOk, nothing done.
    static AcDbGripOperations::ReturnValue grip_hotGrip(AcDbGripData* grip, const AcDbObjectId& entityId,
                                                        int contextFlags);
    static AcDbGripOperations::ReturnValue grip_rtClk(AcDbGripDataPtrArray& hotGrips, const AcDbObjectIdArray& ents,
                                                      ACHAR*& menuName, HMENU& menu,
                                                      ContextMenuItemIndexPtr& cb);
    // Operation status and viewport draw: nothing.
    static void grip_opStatus(AcDbGripData* grip, const AcDbObjectId& entityId,
                              AcDbGripOperations::GripStatus status);
    static void grip_viewportDraw(AcDbGripData* grip, AcGiViewportDraw* viewportDraw,
                                  const AcDbObjectId& entityId, AcDbGripOperations::DrawType type,
                                  AcGePoint3d* imageGripPoint, int gripSize);

protected:
    // The move grip and the three window grips (their kinds by the graph direction); none and
    // status 1 for a view hidden by the project rule.
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                       const int gripSize, const AcGeVector3d& curViewDir,
                                       const int bitflags) const override;
    // Moves the insertion point, or the window's end station and/or end elevation (never below
    // the start; the dynamic flags are cleared).
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    // kGripsToBeDeleted frees the frame grip records.
    void subGripStatus(const AcDb::GripStat status) override;
    // Points of the segment or view label under the marker.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    // The picked segment against lines, arcs, circles and polylines, or against every other
    // segment of the view for any other entity.
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       const AcGePlane& projPlane, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    // One class sub-entity path for the view label of a negative marker.
    Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                  const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                  int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                  int numInserts, AcDbObjectId* entAndInsertStack) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    // Deletes the view labels the paths name.
    Acad::ErrorStatus subDeleteSubentPaths(const AcDbFullSubentPathArray& paths) override;
    Acad::ErrorStatus subGetGripPointsAtSubentPath(const AcDbFullSubentPath& subPath, AcDbGripDataPtrArray& grips,
                                                   const double curViewUnitSize, const int gripSize,
                                                   const AcGeVector3d& curViewDir,
                                                   const int bitflags) const override;
    // Moves label points in station/elevation (refused outside the window while labels are
    // clipped).
    Acad::ErrorStatus subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                     const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                                     const int bitflags) override;
    // kGripsToBeDeleted frees the label grip records of the path.
    void subSubentGripStatus(const AcDb::GripStat status, const AcDbFullSubentPath& subentity) override;

private:
    // Grip records the view owns until the host lets them go; freed with the list.
    class GripRecordList
    {
    public:
        GripRecordList() = default;
        GripRecordList(const GripRecordList&) = delete;
        GripRecordList& operator=(const GripRecordList&) = delete;
        ~GripRecordList();
        GripRecord* append(int kind, int labelIndex, const AcDbFullSubentPath& path);
        // Frees every record (all of them, or those whose path equals the one given).
        void clear();
        void clear(const AcDbFullSubentPath& path);
        int count() const;

    private:
        AcArray<GripRecord*> m_records;
    };

    // 1 when the view belongs to a project other than the current one (or none is current).
    int isHiddenByProject() const;
    AcDbGripData* makeGrip(const AcGePoint3d& point, GripRecord* record) const;
    // Both intersection overloads; the plane is null for the one without.
    Acad::ErrorStatus intersectPicked(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane* projPlane,
                                      AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                      Adesk::GsMarker otherGsMarker) const;

    mutable GripRecordList m_frameGrips;
    mutable GripRecordList m_labelGrips;
};
