#pragma once
// The geological section view: a framed window of stations (along the geology sample line) and
// elevations, placed at an insertion point and drawn to a horizontal and a vertical scale. It
// belongs to one geology sample line (hard pointer, which lists the view) and names the
// geological section drawn into it (soft pointer); the section draws its strata through the
// base view's operations, the view itself draws only its frame (by its view style), its bands
// and its point labels.
//
// View coordinates (station s, elevation e) map to the drawing linearly, with no mirroring and
// no shift at faults:
//   x = position.x + (s - startStation) * scaleHorizontal,
//   y = position.y + (e - startElevation) * scaleVertical, z = 0.
// Scales are never 0 nor non-finite: the setters ignore such values and the reader refuses
// them, so the way back never divides by zero.
//
// Faults (station, elevation) are kept sorted by station, one per station; with useFaults set
// the section is drawn once per fault sub-view (getFaultViews).
//
// Selection markers: the frame, axis ticks and band borders take markers 1, 2, ... while the
// view draws, and the two segment lists hold at index m - 1 the drawing end points of the line
// drawn with marker m (rebuilt at every plan draw, filed with the view). Label i is drawn with
// marker -(i + 1) and is the sub-entity of index -(i + 1).
//
// Filing: the base view's record, then version 1 (UInt32) and the fields in this order: sample
// line (hard pointer), section (soft pointer), show tooltip, clip labels, auto update, use
// faults (Boolean each), faults (point array), wipeout in view and in band (Boolean), wipeouts
// (point array), position (Point3d), start station, start elevation, end station, end
// elevation, horizontal and vertical scale (Double each), station and elevation dynamic
// (Boolean), section draw mode (Int32), segment starts and ends (point arrays), the band set's
// and the label set's records, overload style (Boolean), section style (soft pointer). Version 0
// reads nothing more; a newer version answers 301 and changes nothing; a record that fails
// anywhere (a band or label included) leaves the view as it was.

#include "VdGeoObjectsExport.h"

#include "VdDbBaseView.h"
#include "VdGo.h"

#include "db/AcDbFullSubentPath.h"
#include "db/AcDbGripOperations.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"

class VdDbGeologySampleLine;
class VdDbGeologySectionViewBandSet;
class VdRsGeologySectionViewLabelSet;

class VD_GEOOBJECTS_API VdDbGeologySectionView : public VdDbBaseView
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologySectionView);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // The kinds of grip records: the insertion point, three corners of the window, a label.
    enum GripKind : int
    {
        kGripPosition = 0,
        kGripLowerRight = 1,
        kGripUpperLeft = 2,
        kGripUpperRight = 3,
        kGripLabel = 4
    };
    // The application data of a grip: its kind, the label index (-1 for the frame grips) and
    // the label's sub-entity path (empty for the frame grips).
    struct GripData
    {
        int kind = kGripPosition;
        int index = -1;
        AcDbFullSubentPath path;
    };

    // Window 0..2000 by 0..50 at the origin, scales 0.5 and 1.0, tooltip and label clipping on,
    // everything else off or empty; an empty band set and label set owned by the view.
    VdDbGeologySectionView();
    // Empty sets owned by the new view, then assigned.
    VdDbGeologySectionView(const VdDbGeologySectionView& source);
    // The entity properties, the base view and every filed member but the segment lists; the
    // band and label sets by value, owned by this view. Grip records are not copied.
    VdDbGeologySectionView& operator=(const VdDbGeologySectionView& source);
    ~VdDbGeologySectionView() override;

    // A copy by the copy constructor, not in a database.
    AcRxObject* clone() const override;

    // --- Window, scales and position ---
    double startStation() const;
    double startElevation() const;
    double endStation() const;
    double endElevation() const;
    // Each refuses (0, unchanged) a value beyond the opposite edge; an equal value is taken (1).
    int setStartStation(double station);
    int setStartElevation(double elevation);
    int setEndStation(double station);
    int setEndElevation(double elevation);
    // All four without checks; 1.
    int setStationElevation(double startStation, double startElevation, double endStation, double endElevation);
    double scaleHorizontal() const override;
    double scaleVertical() const override;
    // The vertical scale.
    double scaleGround() const override;
    // A scale of 0 or one that is not finite is ignored (each of the pair on its own).
    void setScale(double horizontal, double vertical);
    void setScaleHorizontal(double scale);
    void setScaleVertical(double scale);
    AcGePoint3d position() const override;
    void setPosition(const AcGePoint3d& position);
    // 1 inside the stations, or at an end within the global equal-point tolerance.
    int isStationValid(double station) const;
    // 1 inside the elevations, ends included, with no tolerance.
    int isElevationValid(double elevation) const;
    // 0.0 each.
    double minStation() const;
    double maxStation() const;
    double minElevation() const;
    double maxElevation() const;
    // 1 when an end of the window is not a number; nothing changes.
    int updateStationDynamic() const;
    int updateElevationDynamic() const;

    // --- Flags and links ---
    int showTooltip() const override;
    void setShowTooltip(int show);
    int clipLabels() const;
    void setClipLabels(int clip);
    int autoUpdate() const;
    void setAutoUpdate(int update);
    int useFaults() const override;
    void setUseFaults(int use);
    int isStationDynamic() const;
    void setStationDynamic(int dynamic);
    int isElevationDynamic() const;
    void setElevationDynamic(int dynamic);
    int useWipeoutInView() const;
    void setUseWipeoutInView(int use);
    int useWipeoutInBand() const;
    void setUseWipeoutInBand(int use);
    int overloadStyle() const override;
    void setOverloadStyle(int overload);
    AcDbObjectId sectionStyleId() const override;
    void setSectionStyleId(const AcDbObjectId& id);
    VdGo::SectionDrawMode sectionDarwMode() const;
    void setSectionDrawMode(VdGo::SectionDrawMode mode);
    AcDbObjectId sampleLineId() const;
    void setSampleLineId(const AcDbObjectId& id);
    AcDbObjectId sectionId() const;
    void setSectionId(const AcDbObjectId& id);

    // --- Faults and wipeouts (an index outside the list is the caller's error) ---
    int faultCount() const;
    AcGePoint2d faultAt(int index) const;
    void faultDelete(int index);
    // -1 (nothing changes) when a fault has exactly this station; else inserted before the
    // first fault of a greater station, and its index.
    int faultNew(double station, double elevation);
    int wipeoutCount() const;
    AcGePoint2d wipeoutAt(int index) const;
    void wipeoutDelete(int index);
    // Appended; its index.
    int wipeoutNew(double first, double second);

    // --- Owned parts and links ---
    VdDbGeologySectionViewBandSet& bandSet();
    const VdDbGeologySectionViewBandSet& bandSet() const;
    VdRsGeologySectionViewLabelSet& labelSet();
    const VdRsGeologySectionViewLabelSet& labelSet() const;
    // The end points of the lines drawn with selection markers (marker m at index m - 1).
    const AcGePoint2dArray& segmentStarts() const;
    const AcGePoint2dArray& segmentEnds() const;
    // The sample line open for read (the caller closes it); null when it does not open.
    VdDbGeologySampleLine* sampleLine() const;
    // Lists the view in its sample line (opened for write) unless it is there; nothing when the
    // line does not open.
    void updateReferences();

    // --- The base view's answers ---
    // 2: a geological section view.
    VdSt::ViewType type() const override;
    // The sample line.
    AcDbObjectId planEntityId() const override;
    // 1: the section draws into the view.
    int showGeology() const override;
    // Appends new views (the caller deletes them): one per pair of neighbouring faults inside
    // the window, the window's ends added; a copy of the whole view when no fault is inside.
    // The parts lie side by side on the parent's base line, each an elevation window of the
    // parent's height that starts at its fault's elevation. 1.
    int getFaultViews(AcArray<void*>& views) const override;
    // All the same linear map (useBreaks has no effect).
    AcGePoint3d transToAcad(double station, double elevation, int useBreaks) const override;
    AcGePoint3d transToAcad(const AcGePoint2d& point, int useBreaks) const override;
    AcGePoint2d transToView(const AcGePoint3d& point) const override;
    AcGePoint3d transToAcadForGeology(double station, double elevation) const override;
    AcGePoint3d transToAcadForGeology(const AcGePoint2d& point) const override;
    AcGePoint2d transToViewForGeology(const AcGePoint3d& point) const override;
    // The window in view coordinates, in the drawing, and in the drawing stretched to the far
    // edges of the last top and the last bottom band.
    AcGeBoundBlock2d bound() const override;
    AcGeBoundBlock2d acadBound() const override;
    AcGeBoundBlock2d acadBoundFull() const override;
    AcGeLineSeg2d acadLeftAxe() const override;
    AcGeLineSeg2d acadRightAxe() const override;
    AcGeLineSeg2d acadTopAxe() const override;
    AcGeLineSeg2d acadBottomAxe() const override;
    // Lower-left to upper-right corner.
    AcGeLineSeg2d acadDiagonal() const override;
    // 0 and 9 lower left, 1 and 7 centre, 2 and 5 upper right, 3 upper left, 4 top middle,
    // 6 left middle, 8 right middle, 10 bottom middle, 11 lower right; others (0, 0).
    AcGePoint2d acadLocationPoint(VdSt::AnchorLocationType anchor) const override;

    // Stores the name when it differs (case-sensitive).
    void setName(const CString& name) override;
    Adesk::Boolean isPlanar() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // --- Grips (VdDbGeologySectionViewEdit.cpp) ---
    // The glyph of a grip kind: 0, 10, 7, 9, 2 for kinds 0 to 4; -1 (nothing drawn) otherwise.
    static int gripGlyph(int kind);
    static AcDbGripData* grip_create(const AcGePoint3d& point, GripData* data);
    static bool grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    static AcDbGripOperations::ReturnValue grip_hotGripFunc(AcDbGripData* grip, const AcDbObjectId& entityId,
                                                            int contextFlags);
    static AcDbGripOperations::ReturnValue grip_rtClk(AcDbGripDataPtrArray& hotGrips, const AcDbObjectIdArray& ents,
                                                      ACHAR*& menuName, HMENU& menu, ContextMenuItemIndexPtr& cb);
    static void grip_gripOpStatFunc(AcDbGripData* grip, const AcDbObjectId& entityId,
                                    AcDbGripOperations::GripStatus status);
    static void grip_viewportDraw(AcDbGripData* grip, AcGiViewportDraw* viewportDraw, const AcDbObjectId& entityId,
                                  AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, int gripSize);
    // The grip records held now (frame grips, label grips).
    int gripDataCount() const;
    int subentGripDataCount() const;

protected:
    // --- Drawing, erase, extents (VdDbGeologySectionViewDraw.cpp) ---
    // In a plan view: the style's frame, the top then the bottom bands, then the labels, the
    // marker counter running on from 1; while dragged only the frame, or only the dragged
    // labels. Nothing in another view direction. false only when the view style does not open.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
    // Marks the section's graphics modified (the section reactor muted) and, unless the sample
    // line is what erases the view, takes the view out of the line's list; un-erasing puts it
    // back in that list.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    // The window (acadDiagonal) without bands or labels; eNotImplementedYet for a view of
    // another project (or none open).
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    // Moves the insertion point only.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;

    // --- Snaps, intersections, grips and sub-entities (VdDbGeologySectionViewEdit.cpp) ---
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane& projPlane,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                       const AcGeVector3d& curViewDir, const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    void subGripStatus(const AcDb::GripStat status) override;
    void subSubentGripStatus(const AcDb::GripStat status, const AcDbFullSubentPath& subentity) override;
    // eInvalidInput for a view of a drawing whose owner is neither model nor paper space, and for
    // a view with an owner but no drawing.
    Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                  const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                  int& numPaths, AcDbFullSubentPath*& subentPaths, int numInserts,
                                                  AcDbObjectId* entAndInsertStack) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    Acad::ErrorStatus subGetGripPointsAtSubentPath(const AcDbFullSubentPath& subPath, AcDbGripDataPtrArray& grips,
                                                   const double curViewUnitSize, const int gripSize,
                                                   const AcGeVector3d& curViewDir, const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                     const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                                     const int bitflags) override;
    // Deletes the labels that negative markers name, from the highest index down, each once.
    Acad::ErrorStatus subDeleteSubentPaths(const AcDbFullSubentPathArray& paths) override;

private:
    // Not 0 and finite: a scale the way back can divide by.
    static bool isUsableScale(double scale);
    // 1 when the view belongs to a project that is not the one open (or none is open).
    int failsProjectTest() const;
    // The segment of a positive marker; false when the marker names none.
    bool segmentAt(Adesk::GsMarker marker, AcGePoint2d& start, AcGePoint2d& end) const;
    Acad::ErrorStatus intersectSegment(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane* plane,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const;
    static void freeGripData(AcArray<GripData*>& list, const AcDbFullSubentPath* path);
    // Copies members 1 to 20 and 25 to 26 of the filed table (no access checks).
    void copyMembers(const VdDbGeologySectionView& source);
    bool openStyleAndDrawFrame(AcGiWorldDraw* draw, int& marker);

    AcDbObjectId m_sampleLineId;
    AcDbObjectId m_sectionId;
    int m_showTooltip = 1;
    int m_clipLabels = 1;
    int m_autoUpdate = 0;
    int m_useFaults = 0;
    AcGePoint2dArray m_faults;
    int m_useWipeoutInView = 0;
    int m_useWipeoutInBand = 0;
    AcGePoint2dArray m_wipeouts;
    AcGePoint3d m_position;
    double m_startStation = 0.0;
    double m_startElevation = 0.0;
    double m_endStation = 2000.0;
    double m_endElevation = 50.0;
    double m_scaleHorizontal = 0.5;
    double m_scaleVertical = 1.0;
    int m_stationDynamic = 0;
    int m_elevationDynamic = 0;
    int m_sectionDrawMode = VdGo::kSectionDrawModeMain;
    AcGePoint2dArray m_segmentStarts;
    AcGePoint2dArray m_segmentEnds;
    VdDbGeologySectionViewBandSet* m_bandSet = nullptr;
    VdRsGeologySectionViewLabelSet* m_labelSet = nullptr;
    int m_overloadStyle = 0;
    AcDbObjectId m_sectionStyleId;
    // Grip records handed to the host, kept until it lets them go (freed with the view).
    mutable AcArray<GripData*> m_gripData;
    mutable AcArray<GripData*> m_subentGripData;
};
