#pragma once
// The section view: the window in which the cross sections of one sample line are drawn, in
// section coordinates (offset across the alignment, growing to the right; elevation upward),
// placed at a drawing point and drawn to a horizontal and a vertical scale, with no mirroring
// and no view breaks:
//   x = position.x + offset * scaleHorizontal,
//   y = position.y + (elevation - datumElevation) * scaleVertical, z = 0.
// Scales are positive finite numbers: the setters and the reader refuse anything else, so the
// way back never divides by zero.
//
// The window: offsets leftOffset <= 0 <= rightOffset, elevations datumElevation to
// maximumElevation. While offsetDynamic is set the offsets follow the sample line; while
// elevationDynamic is set the elevations follow the line's cross sections, its design section
// and its geological section, rounded outward to multiples of 5 with a margin.
//
// The view owns its band set (VdDbSectionViewBandSet), its label, alignment, intertrack and
// projection sets and its own section style set; the band set and the style set are database
// object classes used embedded (never added to the database, filed inside the view). The view
// is their owner: their read and write checks are the view's.
//
// Filing (VdDbSectionViewFiling.cpp), version 3 after the base view's record: position
// (Point3d); left and right offset, datum and maximum elevation (Double); offset and
// elevation dynamic (Boolean); horizontal and vertical scale (Double); clip surface (String);
// own style set switch (Boolean) and the style set's record; clip section (soft pointer); show
// tooltip (Boolean); view group (soft pointer); sample line (hard pointer); segment starts and
// ends (point arrays); the band, label, alignment, intertrack and projection sets; show geology,
// overload style (Boolean); geology section style (hard pointer); ground offset (Double).
// Version 2 has, after the style set, show tooltip, a dropped Int32, the sample line, the
// point arrays and the five sets; version 1 as 2 without the alignment, intertrack and
// projection sets. Version 0 reads nothing more; a newer version is refused with 301.

#include "VdSecObjectsExport.h"
#include "VdScGripCallbacks.h"

#include "VdDbBaseView.h"

#include "db/AcDbFullSubentPath.h"
#include "db/AcDbGripOperations.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"

class VdDbSampleLine;
class VdDbSectionStyleSet;
class VdDbSectionViewBandSet;
class VdDbSectionViewGroup;
class VdRsSectionViewAlignmentSet;
class VdRsSectionViewIntertrackSet;
class VdRsSectionViewLabelSet;
class VdRsSectionViewProjectionSet;
class VdStFeatureData;
class VdStValue;
class COleVariant;

class VD_SECOBJECTS_API VdDbSectionView : public VdDbBaseView, public VdScGripCallbacks
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSectionView);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 3
    };

    // Window -30..30 by 0..20, scales 10 and 10, offsets dynamic, elevations fixed, tooltip
    // on, geology off, at the origin; empty sets and a default section style set.
    VdDbSectionView();
    // Fresh sets owned by the new view, then assigned.
    VdDbSectionView(const VdDbSectionView& source);
    // The entity properties, the base view and every filed field; the sets by value, owned by
    // this view. The segment lists are not copied. Itself: nothing changes.
    VdDbSectionView& operator=(const VdDbSectionView& source);
    ~VdDbSectionView() override;

    AcRxObject* clone() const override;

    // --- The view protocol ---
    VdSt::ViewType type() const override;
    AcDbObjectId planEntityId() const override;
    AcGePoint3d position() const override;
    void setPosition(const AcGePoint3d& position);
    double scaleHorizontal() const override;
    // Refuse a scale that is not a positive finite number (0, unchanged); else 1.
    int setScaleHorizontal(double scale);
    double scaleVertical() const override;
    int setScaleVertical(double scale);
    // Both or neither.
    int setScale(double horizontal, double vertical);
    // The vertical scale.
    double scaleGround() const override;
    // A section view has no breaks.
    int useFaults() const override;
    int getFaultViews(AcArray<void*>& views) const override;
    int showTooltip() const override;
    void setShowTooltip(int show);

    double leftOffset() const;
    // Refuses an offset above 0 (0, unchanged); else 1.
    int setLeftOffset(double offset);
    double rightOffset() const;
    // Refuses an offset below 0.
    int setRightOffset(double offset);
    double width() const;
    double datumElevation() const;
    // Refuses an elevation above the maximum.
    int setDatumElevation(double elevation);
    double maximumElevation() const;
    // Refuses an elevation below the datum.
    int setMaximumElevation(double elevation);
    // Refuses datum > maximum; else stores both and 1.
    int setElevationRange(double datum, double maximum);
    // Stores all four without checks; 1.
    int setOffsetElevation(double left, double right, double datum, double maximum);
    // 1 within the window, 1e-10 wider on each side.
    int isOffsetValid(double offset) const;
    int isElevationValid(double elevation) const;
    int isOffsetDynamic() const;
    void setOffsetDynamic(int dynamic);
    int isElevationDynamic() const;
    void setElevationDynamic(int dynamic);

    AcDbObjectId sampleLineId() const;
    // No write check.
    void setSampleLineId(const AcDbObjectId& id);
    AcDbObjectId sectionViewGroupId() const;
    void setSectionViewGroupId(const AcDbObjectId& id);
    int isGroupView() const;
    AcDbObjectId clipSection() const;
    void setClipSection(const AcDbObjectId& id);
    CString clipSurface() const;
    // The design section of the sample line; null when the line does not open.
    AcDbObjectId redSectionId() const;

    // Section coordinates to the drawing (useBreaks is ignored; z is always 0).
    AcGePoint3d transToAcad(double offset, double elevation, int useBreaks) const override;
    AcGePoint3d transToAcad(const AcGePoint2d& point, int useBreaks) const override;
    // The drawing point to section coordinates.
    virtual AcGePoint2d transToOfEl(const AcGePoint3d& point) const;
    AcGePoint2d transToView(const AcGePoint3d& point) const override;
    // The window in section coordinates, and in the drawing.
    AcGeBoundBlock2d bound() const override;
    AcGeBoundBlock2d acadBound() const override;
    // The drawn window stretched to the far edge of the last bottom band and the last top band.
    AcGeBoundBlock2d acadBoundFull() const override;
    AcGeLineSeg2d acadLeftAxe() const override;
    AcGeLineSeg2d acadRightAxe() const override;
    AcGeLineSeg2d acadTopAxe() const override;
    AcGeLineSeg2d acadBottomAxe() const override;
    AcGeLineSeg2d acadDiagonal() const override;
    // 0 and 9 lower left, 1 and 7 centre, 2 and 5 upper right, 3 upper left, 4 top middle,
    // 6 left middle, 8 right middle, 10 bottom middle, 11 lower right; others (0, 0).
    AcGePoint2d acadLocationPoint(VdSt::AnchorLocationType anchor) const override;

    // --- Geology ---
    int showGeology() const override;
    void setShowGeology(int show);
    int overloadStyle() const override;
    void setOverloadStyle(int overload);
    AcDbObjectId sectionStyleId() const override;
    void setSectionStyleId(const AcDbObjectId& id);
    double groundOffset() const;
    void setGroundOffset(double offset);
    // Geology is placed against the top profile t(o): y = (e - t) * scaleVertical + y(t) -
    // groundOffset; the origin when the top profile gives nothing at the offset.
    AcGePoint3d transToAcadForGeology(double offset, double elevation) const override;
    AcGePoint3d transToAcadForGeology(const AcGePoint2d& point) const override;
    // The way back; the undefined point (-1e20, -1e20) when the top profile gives nothing.
    AcGePoint2d transToViewForGeology(const AcGePoint3d& point) const override;

    // --- Owned sets ---
    int overrideStyleSet() const;
    VdDbSectionStyleSet& sectionStyleSet();
    VdDbSectionViewBandSet& bandSet();
    const VdDbSectionViewBandSet& bandSet() const;
    VdRsSectionViewLabelSet& labelSet();
    VdRsSectionViewAlignmentSet& alignmentSet();
    const VdRsSectionViewAlignmentSet& alignmentSet() const;
    VdRsSectionViewIntertrackSet& intertrackSet();
    VdRsSectionViewProjectionSet& projectionSet();
    const VdRsSectionViewProjectionSet& projectionSet() const;
    // The end points of the lines drawn with selection markers (marker m at index m - 1).
    AcGePoint2dArray& segmentStarts();
    AcGePoint2dArray& segmentEnds();
    const AcGePoint2dArray& segmentStarts() const;
    const AcGePoint2dArray& segmentEnds() const;
    // Write check only (the argument is not used).
    void convertAlignmentSet(void* set);
    void convertIntertrackSet(void* set);
    void convertViewProjectionSet(void* set);

    // --- Dynamic windows ---
    // The offsets of the sample line (nothing changes when it does not open). No write check:
    // it also runs while the view draws.
    void updateOffsetDynamic();
    // The elevations of the line's cross sections (undefined ones passed over), widened by the
    // installed design-section bound and geology border providers, then rounded outward to
    // multiples of 5 with a margin; 0 to 20 when nothing gave an elevation. No write check.
    void updateElevationDynamic();
    // The outward rounding of the elevation window: a datum v becomes 5 (k - 1) for v >= 0 and
    // -5 (k + 2) below, a maximum 5 (k + 2) for v >= 0 and 5 (1 - k) below, k = trunc(|v| / 5).
    static void roundElevationWindow(double& datum, double& maximum);

    // --- Links ---
    // Stores the name unless it equals the current one but for letter case.
    void setName(const CString& name) override;
    // Lists the view in its sample line (the given one, open for write, or opened here) and
    // its group, and gives each cross section of the line an override for the view. 0 when
    // the line must be opened here and does not open; else 1.
    int updateReferences(VdDbSampleLine* line, VdDbSectionViewGroup* group);

    // --- The view-name template ---
    // Empties the feature data and gives it the three name values and the value callback.
    static void connectToViewNameData(VdStFeatureData& data);
    // The sample line the name values are read from (null: none).
    static void fillLayoutData(const VdDbSampleLine* line);
    static void clearLayoutData();

    Adesk::Boolean isPlanar() const override;

    // The labels, alignment marks, intertrack dimensions, bottom bands and top bands as plain
    // entities (the caller owns them); with hide set each of them is made invisible after it
    // is recorded. Projections are not exported. true.
    bool modelLabels(AcArray<void*>& entities, int hide) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // --- Grips (VdDbSectionViewGrips.cpp) ---
    // Whole-entity grips 0 to 5 (3 is never made): origin, lower left, lower right, -, upper
    // left, upper right; sub-entity grips 6 to 10 on labels (6 offset-elevation point, 7 moved
    // like 6, 8 grade start, 9 grade middle, 10 grade end) and 11 on each middle point of an
    // intertrack dimension.
    enum GripKind : int
    {
        kGripOrigin = 0,
        kGripLowerLeft = 1,
        kGripLowerRight = 2,
        kGripUnused = 3,
        kGripUpperLeft = 4,
        kGripUpperRight = 5,
        kGripLabelPoint = 6,
        kGripLabelPointOther = 7,
        kGripGradeStart = 8,
        kGripGradeMiddle = 9,
        kGripGradeEnd = 10,
        kGripIntertrack = 11,
    };
    // The application data of a grip: its kind, the label or intertrack index (-1 for the
    // whole-entity grips), the grip's drawing point (sub-entity grips) and its path.
    struct GripData
    {
        int kind = 0;
        int index = -1;
        AcGePoint3d point;
        AcDbFullSubentPath path;
    };
    // The glyph of a kind (vdobGripWorldDraw's shapes); -1 for none.
    static int gripGlyph(int kind);
    static AcDbGripData* grip_create(const AcGePoint3d& point, GripData* data);
    static bool grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    // grip_hotGripFunc, grip_rtClk, grip_gripOpStatFunc and grip_viewportDraw: VdScGripCallbacks.
    // The grip records held now (whole entity, sub-entities).
    int gripDataCount() const;
    int subentGripDataCount() const;

protected:
    // --- Drawing (VdDbSectionViewDraw.cpp) ---
    // In a plan view: the style's frame, the top and bottom bands and the annotations, every
    // selectable line recorded in the segment lists under its marker; while dragged, only the
    // frame (or only the dragged annotations). Nothing in another view direction. false only
    // when the view style does not open.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    // The window (acadDiagonal) without bands or title; status 1 for a view of another project.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

    // --- Snapping and intersections (VdDbSectionViewSnap.cpp) ---
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane& projPlane,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;

    // --- Grips and sub-entities (VdDbSectionViewGrips.cpp) ---
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                       const AcGeVector3d& curViewDir, const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    void subGripStatus(const AcDb::GripStat status) override;
    Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                  const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                  int& numPaths, AcDbFullSubentPath*& subentPaths, int numInserts,
                                                  AcDbObjectId* entAndInsertStack) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    // Deletes the labels and intertrack dimensions that negative markers name.
    Acad::ErrorStatus subDeleteSubentPaths(const AcDbFullSubentPathArray& paths) override;
    Acad::ErrorStatus subGetGripPointsAtSubentPath(const AcDbFullSubentPath& subPath, AcDbGripDataPtrArray& grips,
                                                   const double curViewUnitSize, const int gripSize,
                                                   const AcGeVector3d& curViewDir, const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                     const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                                     const int bitflags) override;
    void subSubentGripStatus(const AcDb::GripStat status, const AcDbFullSubentPath& subentity) override;
    void subentGripStatusImpl(const AcDb::GripStat status, const AcDbFullSubentPath* subentity);

    // Moves the origin only.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;

    // The name values of the remembered sample line and its alignment: 1, or 0 when there is
    // no line or its container or alignment does not open.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

private:
    // 1 when the view belongs to a project that is not the current one (or none is open).
    int isHiddenByProject() const;
    // The recorded line of a positive marker; false when the marker names none.
    bool recordedLine(Adesk::GsMarker marker, AcGePoint2d& start, AcGePoint2d& end) const;
    Acad::ErrorStatus intersectRecorded(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane* plane,
                                        AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                        Adesk::GsMarker otherGsMarker) const;
    void freeGripData(AcArray<GripData*>& list, const AcDbFullSubentPath* path);

    void makeSets();
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer, Adesk::UInt32 version);

    AcGePoint3d m_position;
    double m_leftOffset = -30.0;
    double m_rightOffset = 30.0;
    double m_datumElevation = 0.0;
    double m_maximumElevation = 20.0;
    int m_offsetDynamic = 1;
    int m_elevationDynamic = 0;
    double m_scaleHorizontal = 10.0;
    double m_scaleVertical = 10.0;
    AcDbObjectId m_clipSection;
    int m_showTooltip = 1;
    AcDbObjectId m_sampleLineId;
    AcDbObjectId m_sectionViewGroupId;
    VdDbSectionViewBandSet* m_bandSet = nullptr;
    VdRsSectionViewLabelSet* m_labelSet = nullptr;
    VdRsSectionViewAlignmentSet* m_alignmentSet = nullptr;
    VdRsSectionViewIntertrackSet* m_intertrackSet = nullptr;
    VdRsSectionViewProjectionSet* m_projectionSet = nullptr;
    // Geology switches: off for a new view.
    int m_showGeology = 0;
    int m_overloadStyle = 0;
    AcDbObjectId m_sectionStyleId;
    double m_groundOffset = 0.0;
    CString m_clipSurface;
    int m_overrideStyleSet = 0;
    VdDbSectionStyleSet* m_sectionStyleSet = nullptr;
    AcGePoint2dArray m_segmentStarts;
    AcGePoint2dArray m_segmentEnds;
    // Grip records handed to the host, kept until it lets them go (freed with the view).
    mutable AcArray<GripData*> m_gripData;
    mutable AcArray<GripData*> m_subentGripData;
};
