#pragma once
// The older grading object: a footprint (a 3-D polyline held by value), a grade side, target
// conditions along the footprint, cut and fill slopes and display settings for the footprint
// and the results. Its results come from the grading implementation installed with
// vdsfSetMathematicsGrade, which fills the eight result lists (cut daylights, fill daylights,
// cut projections, fill projections, cut polygons, fill polygons, extra lines, boundaries);
// the object owns the curves in them (AcGePolyline3d, AcGeLineSeg3d for the projections).
//
// Filing (DWG only, version 2, UInt32): see dwgOutFields; version 1 has no boundaries list;
// any other version is refused with eMakeMeProxy (301) and nothing changes. DXF carries the
// subclass marker and the version (group 90) only.

#include "VdDb3dPolyline.h"
#include "VdDbEntity.h"
#include "VdSrfObjectsExport.h"

#include "db/AcCmColor.h"
#include "ge/AcGeArrays.h"
#include "mfc/CString.h"

class AcDbArc;
class AcDbCircle;
class AcDbLine;

class VD_SRFOBJECTS_API VdDbGrade : public VdDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGrade);

    static constexpr Adesk::UInt32 kCurrentVersionNumber = 2;

    using GradeSide = Adesk::UInt8;     // 0 left / outward, 1 right / inward
    using CoordType = Adesk::UInt8;     // 1 geodetic ("С", "В"), other Cartesian
    using GradeTarget = Adesk::UInt8;   // 0 surface, 1 elevation, 2 distance
    using ElevationType = Adesk::UInt8; // 0 relative height, other absolute elevation
    using DistanceType = Adesk::UInt8;  // 1 fill, other cut
    using SlopeType = Adesk::UInt8;     // 0 ratio 1:m, 1 percent, 2 vertical, 3 horizontal
    using ConvexType = Adesk::UInt8;
    using GradeAccuracy = Adesk::UInt8; // 0 fixed, other automatic

    struct TargetRegion
    {
        double startParam = 0.0;
        double endParam = 0.0;
        Adesk::UInt8 gradeTarget = 1;
        CString surfaceName;
        double elevation = 10.0;
        Adesk::UInt8 elevationType = 0;
        double distance = 10.0;
        Adesk::UInt8 distanceType = 1;
    };

    VdDbGrade();
    ~VdDbGrade() override;

    // --- Footprint set-up: results cleared, footprint set, resetInternalArrays ---
    void init(AcDbPolyline* source);
    void init(AcDb2dPolyline* source);
    void init(AcDb3dPolyline* source);
    void init(VdDb3dPolyline* source);
    void init(AcDbLine* source);
    void init(AcDbArc* source);
    // Two vertices as for an arc over the full circle (start and end coincide).
    void init(AcDbCircle* source);
    // One region over the footprint with the object's target, two slope tags with the slopes
    // as ratios, one convex type 3 per vertex.
    void resetInternalArrays();

    // --- Settings (getters need read access, setters write access with undo) ---
    CString name() const;
    void setName(const CString& value);
    CString description() const;
    void setDescription(const CString& value);
    CString targetSurfaceName() const;
    void setTargetSurfaceName(const CString& value);
    double baseElevation() const;
    void setBaseElevation(double value);
    double stepElevation() const;
    void setStepElevation(double value);
    double targetElevation() const;
    void setTargetElevation(double value);
    double targetDistance() const;
    void setTargetDistance(double value);
    double minimalRegionLength() const;
    void setMinimalRegionLength(double value);
    double cutSlopeValue() const;
    void setCutSlopeValue(double value);
    double fillSlopeValue() const;
    void setFillSlopeValue(double value);
    double stepLine() const;
    void setStepLine(double value);
    double stepArc() const;
    void setStepArc(double value);
    GradeSide gradeSide() const;
    void setGradeSide(GradeSide value);
    CoordType coordType() const;
    void setCoordType(CoordType value);
    GradeTarget gradeTarget() const;
    void setGradeTarget(GradeTarget value);
    ElevationType targetElevationType() const;
    void setTargetElevationType(ElevationType value);
    DistanceType targetDistanceType() const;
    void setTargetDistanceType(DistanceType value);
    SlopeType cutSlopeType() const;
    void setCutSlopeType(SlopeType value);
    SlopeType fillSlopeType() const;
    void setFillSlopeType(SlopeType value);
    ConvexType convexType() const;
    void setConvexType(ConvexType value);
    GradeAccuracy accuracyType() const;
    void setAccuracyType(GradeAccuracy value);
    AcArray<TargetRegion>& targetRegions();
    AcGePoint3dArray& slopeTags();
    AcGeIntArray& convexTypes();
    VdDb3dPolyline* footprint() { return &m_footprint; }
    const VdDb3dPolyline* footprint() const { return &m_footprint; }

    AcCmColor colorFootprint() const;
    AcCmColor colorCutProjection() const;
    AcCmColor colorFillProjection() const;
    AcCmColor colorCutDaylight() const;
    AcCmColor colorFillDaylight() const;
    AcCmColor colorFootprintSurface() const;
    AcCmColor colorCutSurface() const;
    AcCmColor colorFillSurface() const;
    void setColorFootprint(const AcCmColor& color);
    void setColorFootprint(Adesk::UInt16 index);
    void setColorCutProjection(const AcCmColor& color);
    void setColorCutProjection(Adesk::UInt16 index);
    void setColorFillProjection(const AcCmColor& color);
    void setColorFillProjection(Adesk::UInt16 index);
    void setColorCutDaylight(const AcCmColor& color);
    void setColorCutDaylight(Adesk::UInt16 index);
    void setColorFillDaylight(const AcCmColor& color);
    void setColorFillDaylight(Adesk::UInt16 index);
    void setColorFootprintSurface(const AcCmColor& color);
    void setColorFootprintSurface(Adesk::UInt16 index);
    void setColorCutSurface(const AcCmColor& color);
    void setColorCutSurface(Adesk::UInt16 index);
    void setColorFillSurface(const AcCmColor& color);
    void setColorFillSurface(Adesk::UInt16 index);

    // A stored BYBLOCK linetype answers the entity's own linetype.
    AcDbObjectId linetypeFootprint() const;
    AcDbObjectId linetypeCutProjection() const;
    AcDbObjectId linetypeFillProjection() const;
    AcDbObjectId linetypeCutDaylight() const;
    AcDbObjectId linetypeFillDaylight() const;
    // By id (stored as given) or by name (a name that does not resolve stores BYLAYER).
    void setLinetypeFootprint(const AcDbObjectId& id);
    void setLinetypeFootprint(const wchar_t* name);
    void setLinetypeCutProjection(const AcDbObjectId& id);
    void setLinetypeCutProjection(const wchar_t* name);
    void setLinetypeFillProjection(const AcDbObjectId& id);
    void setLinetypeFillProjection(const wchar_t* name);
    void setLinetypeCutDaylight(const AcDbObjectId& id);
    void setLinetypeCutDaylight(const wchar_t* name);
    void setLinetypeFillDaylight(const AcDbObjectId& id);
    void setLinetypeFillDaylight(const wchar_t* name);

    bool visibleCutProjection() const;
    void setVisibleCutProjection(bool value);
    bool visibleFillProjection() const;
    void setVisibleFillProjection(bool value);
    bool visibleCutDaylight() const;
    void setVisibleCutDaylight(bool value);
    bool visibleFillDaylight() const;
    void setVisibleFillDaylight(bool value);
    bool visibleFootprintSurface() const;
    void setVisibleFootprintSurface(bool value);
    bool visibleCutSurface() const;
    void setVisibleCutSurface(bool value);
    bool visibleFillSurface() const;
    void setVisibleFillSurface(bool value);
    bool gripFootprint() const;
    void setGripFootprint(bool value);
    bool gripTargetRegion() const;
    void setGripTargetRegion(bool value);
    bool gripSlopeTag() const;
    void setGripSlopeTag(bool value);
    bool gripSlopeValue() const;
    void setGripSlopeValue(bool value);

    // --- Results (owned) ---
    AcGeVoidPointerArray& cutDaylights() { return m_results[0]; }
    AcGeVoidPointerArray& fillDaylights() { return m_results[1]; }
    AcGeVoidPointerArray& cutProjections() { return m_results[2]; }
    AcGeVoidPointerArray& fillProjections() { return m_results[3]; }
    AcGeVoidPointerArray& cutPolygons() { return m_results[4]; }
    AcGeVoidPointerArray& fillPolygons() { return m_results[5]; }
    AcGeVoidPointerArray& extraLines() { return m_results[6]; }
    AcGeVoidPointerArray& boundaries() { return m_results[7]; }

    // --- Computation ---
    // Clears the results, then, with a grading implementation installed, has it fill them.
    // Needs write access.
    void calculate();
    // Deletes every result curve and empties the lists (no access check).
    void clearData();
    // The module-wide editor target (null clears it; cleared when that object is destroyed).
    void SetRecalculateForEditor(VdDbGrade* grade);
    static VdDbGrade* editorTarget();
    // With an editor target: results cleared, footprint copied, arrays reset, computed.
    static void ReCalculateGrade(VdDb3dPolyline& polyline);
    // With an editor target: results cleared, footprint copied, arrays reset.
    void initForEditor(VdDb3dPolyline* polyline);
    // With an editor target: computed as calculate (no access check); the property palette told
    // when an implementation computed.
    void calculateForEditor();

    // A copy through filing with every setting assigned from this object (not the results).
    AcRxObject* clone() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subList() const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    using AcDbEntity::subGetGripPoints;
    using AcDbEntity::subMoveGripPointsAt;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

private:
    // Every setting (not the results, not the entity part) from the source.
    void assignSettings(const VdDbGrade& source);
    Acad::ErrorStatus readRecord(AcDbDwgFiler* filer, Adesk::UInt32 version);
    void compute(bool notify);
    void finishInit();
    AcDbObjectId shownLinetype(const AcDbObjectId& stored) const;

    CString m_name;
    CString m_description;
    Adesk::UInt8 m_gradeSide = 1;
    double m_baseElevation = 0.0;
    double m_stepElevation = 1.0;
    VdDb3dPolyline m_footprint{1.0, 0.0};
    Adesk::UInt8 m_coordType = 1;
    Adesk::UInt8 m_gradeTarget = 1;
    CString m_targetSurfaceName;
    double m_targetElevation = 10.0;
    Adesk::UInt8 m_targetElevationType = 0;
    double m_targetDistance = 10.0;
    Adesk::UInt8 m_targetDistanceType = 1;
    AcArray<TargetRegion> m_targetRegions;
    double m_minimalRegionLength = 1.0;
    Adesk::UInt8 m_cutSlopeType = 0;
    double m_cutSlopeValue = 2.0 / 3.0;
    Adesk::UInt8 m_fillSlopeType = 0;
    double m_fillSlopeValue = 2.0 / 3.0;
    AcGePoint3dArray m_slopeTags;
    Adesk::UInt8 m_convexType = 3;
    AcGeIntArray m_convexTypes;
    Adesk::UInt8 m_accuracyType = 0;
    double m_stepLine = 5.0;
    double m_stepArc = 5.0;
    // Footprint, cut projection, fill projection, cut daylight, fill daylight, footprint
    // surface, cut surface, fill surface.
    AcCmColor m_colors[8];
    // Footprint, cut projection, fill projection, cut daylight, fill daylight.
    AcDbObjectId m_linetypes[5];
    // Cut projection, fill projection, cut daylight, fill daylight, footprint surface, cut
    // surface, fill surface.
    int m_visible[7] = {1, 1, 1, 1, 0, 0, 0};
    // Footprint, target region, slope tag, slope value.
    int m_grips[4] = {1, 1, 1, 1};
    AcGeVoidPointerArray m_results[8];
};
