#pragma once
// The area of one material at one sample line: two lists of closed polygons in section
// coordinates (x the offset along the sample line, y the elevation). The first list holds the
// stretches above every lower bound and below every upper bound of the material (or the coded
// shapes of the design section), the second, for cut-and-fill materials, the stretches where the
// lower bounds rise above the upper bounds. Its compute-materials object creates, calculates and
// appends it; it draws its regions into every section view of its sample line.
//
// Filing: version 2 adds the three coefficient copies at the end of the record; a version-1
// record reads 1.0 for them. The record is read whole: a refused or cut read changes nothing.

#include "VdVolObjectsExport.h"

#include "VdVl.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

class AcDbPolyline;
class AcGePolyline2d;
class VdRsVolumeMaterial;
class VdRsVolumeMaterialCriteria;

class VD_VOLOBJECTS_API VdDbVolumeMaterialSection : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbVolumeMaterialSection);

    // A line or a closed polygon in section coordinates, and a list of them.
    using Line = AcGePoint2dArray;
    using LineList = AcArray<AcGePoint2dArray>;

    static constexpr Adesk::UInt32 kCurrentVersionNumber = 2;

    VdDbVolumeMaterialSection();
    // The styled-entity part as its own copy gives it, both ids, names, kind, region lists and
    // coefficient copies.
    VdDbVolumeMaterialSection(const VdDbVolumeMaterialSection& source);
    // Write check; the styled-entity part, both ids, names, kind, region lists and coefficient
    // copies.
    VdDbVolumeMaterialSection& operator=(const VdDbVolumeMaterialSection& source);
    ~VdDbVolumeMaterialSection() override;

    AcDbObjectId sampleLineId() const;
    AcDbObjectId computeMaterialId() const;
    void setComputeMaterialId(const AcDbObjectId& id);
    CString materialName() const;
    CString materialSetName() const;
    VdVl::CriteriaType typeCriteria() const;

    // Recalculates from the material found again by set name (case-sensitive) and material name
    // (without regard to case) in the compute object; nothing when either is gone.
    void update();
    // Rebuilds both region lists from the material (names, kind and coefficients taken from it).
    // A sample line that does not open leaves both lists empty.
    void calculate(const VdRsVolumeMaterial* material);
    // The absolute areas of the first and second region lists; with a non-zero flag scaled by
    // the coefficients of the kind (0: cut; 1: none on the first, slope on the second; 2:
    // additional slope; 3: cut and slope; other kinds: none).
    void getArea(double& area1, double& area2, int flag) const;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
    // Keeps the compute object's and the sample line's lists of sections in step.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

protected:
    friend class VdDbVolumeComputeMaterials;

    void setSampleLineId(const AcDbObjectId& id);

    // Regions of one criterion of a surface or cross-section kind (0 to 3) along the two-point
    // section line; surface offsets are the distances along it less |leftWidth|. A point without
    // a finite offset or elevation breaks its line in two.
    void calculateSurfaces(const VdRsVolumeMaterialCriteria* criterion, const AcGePolyline2d& sectionLine,
                           double leftWidth, double rightWidth);
    // The design section's shapes whose codes the criterion's shape items list (kind 4).
    void calculateRedSectionShapes(const VdRsVolumeMaterialCriteria* criterion);

    // Merges the lines into envelopes (flag 1 upper, 0 lower): in `out` no two lines overlap in
    // x and none starts where another ends. Lines without points are left out.
    static void createSurfacePolyline(const LineList& lines, LineList& out, int flag);
    // Joins two lines whose x increase along them. Apart in x: both go to `result` (0), or one
    // line when they meet at a common end point (1). Overlapping: one line to `result`, the
    // upper (flag 1) or lower (flag 0) envelope over the common x interval and the longer line
    // beyond it (1); between consecutive crossings the polygons where `first` lies below
    // `second` go to `below`, the others to `above` (either may be null). An empty line joins
    // nothing (0, the other line alone in `result`).
    static int joinSurfacePolyline(const Line& first, const Line& second, LineList& result, int flag,
                                   LineList* below, LineList* above);
    // Splits the polyline at the vertical line through x; the caller owns both new pieces
    // (empty polylines where there is nothing on that side).
    static void trimPolyAt(const AcDbPolyline* polyline, double x, AcDbPolyline*& left, AcDbPolyline*& right);
    // The y of the first crossing of the vertical line through x with the polyline; 1e20 when
    // there is none.
    static double elevationAt(const AcDbPolyline* polyline, double x);

    // Every field of the section from the source's; no access checks.
    void copyFields(const VdDbVolumeMaterialSection& source);

    AcDbObjectId m_sampleLineId;
    AcDbObjectId m_computeMaterialId;
    LineList m_firstRegions;
    LineList m_secondRegions;
    CString m_materialName;
    CString m_materialSetName;
    VdVl::CriteriaType m_typeCriteria = VdVl::kCriteria0;
    double m_coeffCut = 1.0;
    double m_coeffSlope = 1.0;
    double m_coeffAdditionalSlope = 1.0;
};
