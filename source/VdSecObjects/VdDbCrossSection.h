#pragma once
// What one cross-section source gives along one sample line: an ordered list of points across
// the line, each an (offset, elevation) pair, kept sorted by offset. Offsets are signed
// distances along the sample line from its alignment crossing, negative to the left;
// elevations are in drawing units; -1e20 is undefined. The section computes nothing from its
// source: other modules fill its points. Per section view it carries an override record, and
// its own labels come from an owned label set.
//
// Filing (version 2): the styled entity's record; version (UInt32); the label set's record;
// section number, source number (Int32); source id (hard pointer); point count (Int32) and the
// point records; sample line id (hard pointer); show tooltip, dynamic mode (Boolean); override
// count (Int32) and the override records. Version 1 has no dynamic mode; a version above 2 is
// refused with eMakeMeProxy (301) and changes nothing.

#include "VdSc.h"
#include "VdSecObjectsExport.h"
#include "VdScGripCallbacks.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbFullSubentPath.h"
#include "db/AcDbGripOperations.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

class AcDbPolyline;
class VdDbCrossSectionLabelSet;
class VdDbCrossSectionSource;
class VdDbSampleLine;
class VdDbSectionStyleSection;
class VdDbSectionView;
class VdRsCrossSectionOverride;
class VdRsCrossSectionPoint;

class VD_SECOBJECTS_API VdDbCrossSection : public VdDbStyleEntity, public VdScGripCallbacks
{
public:
    ACRX_DECLARE_MEMBERS(VdDbCrossSection);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // While non-zero anybody may erase a cross section. 0 at start.
    static int isEraseEnable;
    static int eraseEnable();
    static void setEraseEnable(int enable);
    static void resetEraseEnable();

    // No points or overrides, an empty label set, numbers -1, tooltip and dynamic mode on.
    VdDbCrossSection();
    VdDbCrossSection(const VdDbCrossSection& source);
    // Entity properties, the styled part, numbers, ids, copies of points and overrides, the
    // label set, tooltip and dynamic mode.
    VdDbCrossSection& operator=(const VdDbCrossSection& source);
    ~VdDbCrossSection() override;

    AcRxObject* clone() const override;

    // --- References ---
    AcDbObjectId sampleLineId() const;
    void setSampleLineId(const AcDbObjectId& id);
    // Opened in the mode; null when it does not open. The caller closes it.
    VdDbSampleLine* sampleLine(AcDb::OpenMode mode) const;
    AcDbObjectId sourceId() const;
    void setSourceId(const AcDbObjectId& id);
    VdDbCrossSectionSource* source(AcDb::OpenMode mode) const;
    // The source's type; 0 when it does not open.
    VdSc::SectionSourceType sourceType() const;
    long sourceNumber() const;
    void setSourceNumber(long number);
    long sectionNumber() const;
    void setSectionNumber(long number);
    int showTooltip() const;
    void setShowTooltip(int show);
    int isDinamicMode() const;
    void setIsDinamicMode(int dynamic);
    // No access check.
    VdDbCrossSectionLabelSet& labelSet();
    const VdDbCrossSectionLabelSet& labelSet() const;
    // An override per view of the line (open for write, or null: opened here) and this
    // section's id appended to the line's list; 0 when the line does not open, else 1.
    int updateReferences(VdDbSampleLine* line);

    // --- Points ---
    int pointCount() const;
    VdRsCrossSectionPoint* pointAt(int index) const;
    VdRsCrossSectionPoint* pointAppend(double offset, double elevation);
    VdRsCrossSectionPoint* pointAppend(const AcGePoint2d& point);
    // Takes the record over and sorts; 1. 0 and nothing taken when the record already
    // belongs to another object.
    int pointAppend(VdRsCrossSectionPoint* point);
    int pointRemoveAt(int index);
    // No access check.
    void pointRemoveAll();
    // The exchange sort by offset (not stable).
    void sortPoints();
    // Whether a point's offset equals the offset within the host's equal-point tolerance.
    int pointOffsetExist(double offset) const;
    int pointIsContains(const CString& code) const;
    double startOffset() const;
    double endOffset() const;
    double minElevation() const;
    double maxElevation() const;
    // (offset, elevation) of every point (or the visible ones); 1.
    int polyline(AcGePoint2dArray& points, int visibleOnly) const;
    // A new non-resident polyline of those points; the caller deletes it.
    AcDbPolyline* polyline(int visibleOnly) const;
    // The segments between consecutive points (or visible points) in list order, leaving out
    // every segment with an end of undefined offset or elevation (-1e20): such a point breaks
    // the section, so nothing is measured across it. 1 when any segment is left.
    int definedSegments(AcArray<AcGeLineSeg2d>& segments, int visibleOnly) const;

    // --- Queries ---
    // The line's offsets and the range of defined elevations; 0 with 0..20 when there is none,
    // 0 and nothing written when the line does not open.
    int getBoundaries(double& left, double& right, double& minElevation, double& maxElevation) const;
    // The same with the elevations widened to multiples of 5 with a margin.
    int getBoundariesView(double& left, double& right, double& minElevation, double& maxElevation) const;
    // Where a vertical at the offset crosses the points' polyline; -1e20 outside it.
    double elevationAt(double offset) const;
    // Rise over run of the segment there; -1e20 outside it.
    double gradeAt(double offset) const;
    // The offsets with neighbours closer than minDistance dropped, appended; 1 when offsets
    // is not empty afterwards.
    int getPointOffset(AcGeDoubleArray& offsets, double minDistance, int visibleOnly) const;
    // The section inside the view's offset range, its ends dropped to the datum, in drawing
    // coordinates; 0 and nothing changed with fewer than two usable points.
    int getBoundaryForClip(AcGePoint2dArray& outline, const VdDbSectionView* view) const;

    // --- Per-view overrides ---
    int overrideCount() const;
    VdRsCrossSectionOverride* overrideAt(int index) const;
    VdRsCrossSectionOverride* override(const AcDbObjectId& viewId) const;
    int isOverrideContains(const AcDbObjectId& viewId) const;
    // A new default override for the view; null when it has one.
    VdRsCrossSectionOverride* overrideAppend(const AcDbObjectId& viewId);
    // Takes the record over; 0 (the caller keeps it) when its view has one.
    int overrideAppend(VdRsCrossSectionOverride* record);
    void overrideRemoveAt(const AcDbObjectId& viewId);
    void overrideRemoveAll();
    int overrideDrawSection(const AcDbObjectId& viewId) const;
    AcDbObjectId overrideStyleId(const AcDbObjectId& viewId) const;
    // The section's own style opened for read, and the style it is drawn with in the view (its
    // override's when that switches the style, else its own); the caller closes it, null when
    // it does not open.
    VdDbSectionStyleSection* style() const;
    VdDbSectionStyleSection* overrideStyle(const AcDbObjectId& viewId) const;
    VdDbCrossSectionLabelSet& overrideLabelSet(const AcDbObjectId& viewId);

    // True and nothing added.
    bool modelLabels(AcArray<void*>& entities, int kind) const override;
    Adesk::Boolean isPlanar() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // --- Drawing, selection and grips (VdDbCrossSectionDraw.cpp, VdDbCrossSectionGrips.cpp) ---
    // A section draws once into every section view of its line, numbering the drawn views
    // 1, 2, 3 ... per draw: that number is the GS marker of all its primitives in the view and
    // a class sub-entity index (type 5). A point with an undefined offset or elevation
    // (-1e20) gets no circle, down line or grip, and the section line breaks there.
    struct GsMarkerData
    {
        int kind = 0;
        // Index of the view in the sample line's view list.
        int viewIndex = -1;
    };
    // The application data of a grip: kind 1 for a point with a code, else 0; the point's and
    // the view's indexes; the sub-entity path it was asked through (empty for the whole entity).
    struct GripAppData
    {
        int kind = 0;
        int pointIndex = -1;
        int viewIndex = -1;
        AcDbFullSubentPath path;
    };
    // The view index of a marker of the last draw; -1 when the marker names no drawn view.
    int markerViewIndex(Adesk::GsMarker marker) const;
    // The indexes of the points moved by the running grip edit (their places after the move).
    const AcArray<int>& draggedPoints() const;
    int gripDataCount() const;
    int subentGripDataCount() const;
    static AcDbGripData* grip_create(const AcGePoint3d& point, GripAppData* data);
    static bool grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    // grip_hotGripFunc, grip_rtClk, grip_gripOpStatFunc and grip_viewportDraw: VdScGripCallbacks.

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;

    // Draws into each view of the line (clipped to its window, 0.001 wider each side): while
    // dragging only the moved points, else the style's points, down lines, section line and,
    // in a plan view, the labels. false with no points or when the line does not open.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                  const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                  int& numPaths, AcDbFullSubentPath*& subentPaths, int numInserts,
                                                  AcDbObjectId* entAndInsertStack) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    // Nothing can be deleted: eOk.
    Acad::ErrorStatus subDeleteSubentPaths(const AcDbFullSubentPathArray& paths) override;
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                       const AcGeVector3d& curViewDir, const int bitflags) const override;
    Acad::ErrorStatus subGetGripPointsAtSubentPath(const AcDbFullSubentPath& subPath, AcDbGripDataPtrArray& grips,
                                                   const double curViewUnitSize, const int gripSize,
                                                   const AcGeVector3d& curViewDir, const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    Acad::ErrorStatus subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                     const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                                     const int bitflags) override;
    void subGripStatus(const AcDb::GripStat status) override;
    void subSubentGripStatus(const AcDb::GripStat status, const AcDbFullSubentPath& subentity) override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane& projPlane,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer, Adesk::UInt32 version);
    // sortPoints after an append, in one pass when the points before the last are in order.
    void sortAppended();
    // The grip moves of both forms: every grip resolved to its point before any moves, the
    // points stored, sorted once, and the final indexes of the moved points recorded. A sample
    // line that does not open gives its open status and moves nothing.
    Acad::ErrorStatus moveGripPoints(const AcArray<const GripAppData*>& grips, const AcGeVector3d& offset);
    // 1 when the section belongs to a project that is not the current one (or none is open),
    // or is marked erased from its project.
    int hiddenByProject() const;
    // Grips at the points of one view (open for read) inside its window.
    void appendViewGrips(const VdDbSectionView* view, int viewIndex, const AcDbFullSubentPath& path,
                         AcDbGripDataPtrArray& grips, AcArray<GripAppData*>& list) const;
    Acad::ErrorStatus intersectInView(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane* plane,
                                      AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                      Adesk::GsMarker otherGsMarker) const;

    AcDbObjectId m_sampleLineId;
    long m_sourceNumber = -1;
    AcDbObjectId m_sourceId;
    long m_sectionNumber = -1;
    AcArray<VdRsCrossSectionPoint*> m_points;
    VdDbCrossSectionLabelSet* m_labelSet = nullptr; // owned
    int m_showTooltip = 1;
    AcArray<VdRsCrossSectionOverride*> m_overrides;
    int m_isDinamicMode = 1;
    // Transient: markers of the last draw (index marker - 1), the points the running grip edit
    // moved, the grip records held for the host (freed with the section).
    mutable AcArray<GsMarkerData> m_gsMarkers;
    AcArray<int> m_draggedPoints;
    mutable AcArray<GripAppData*> m_gripData;
    mutable AcArray<GripAppData*> m_subentGripData;
};
