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

#include "VdDbStyleEntity.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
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

class VD_SECOBJECTS_API VdDbCrossSection : public VdDbStyleEntity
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

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer, Adesk::UInt32 version);
    // sortPoints after an append, in one pass when the points before the last are in order.
    void sortAppended();

    AcDbObjectId m_sampleLineId;
    long m_sourceNumber = -1;
    AcDbObjectId m_sourceId;
    long m_sectionNumber = -1;
    AcArray<VdRsCrossSectionPoint*> m_points;
    VdDbCrossSectionLabelSet* m_labelSet = nullptr; // owned
    int m_showTooltip = 1;
    AcArray<VdRsCrossSectionOverride*> m_overrides;
    int m_isDinamicMode = 1;
};
