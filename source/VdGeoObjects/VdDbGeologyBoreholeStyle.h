#pragma once
// The style of a borehole in plan: a point entity (form 0), a drawn marker (form 1: a base shape
// and an additional frame and/or ellipse) or a block (form 2, drawn by the borehole), its size
// rule, its rotation and the display components of the plan marker and of the 3-D column.
//
// Marker size (getMarkerSize), s the stored size: type 0 s times the working drawing's output
// scale, 1 s, 2 VIEWSIZE / 100 times s (fails when VIEWSIZE cannot be read), 3 the marker scale's
// X and Y times s. Any other type fails: no size is defined for it, so the drawn forms draw
// nothing and the borehole's extents refuse it.
//
// Display components: plan list 0 "Условный знак" (on), 1 "3D отображение" (off); 3-D list the
// same two, both on.
//
// Filing (after the object style's record): version (UInt32, 1), marker type (UInt8), additional
// marker type (UInt8), rotation type (UInt8), rotation (Double, radians), use individual
// rotation (Boolean), size type (UInt8), size (Double), scale (Scale3d), form (UInt8), block
// (hard pointer), use class colour (Boolean). Version 0 reads nothing more; a newer version
// answers 301. A negative size read is refused as its setter refuses it.

#include "VdGeoObjectsExport.h"
#include "VdGo.h"

#include "VdDbObjectStyle.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"

class AcGiWorldDraw;
class VdDbGeologyBorehole;
class VdRsDisplayStyle;

class VD_GEOOBJECTS_API VdDbGeologyBoreholeStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologyBoreholeStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // Bits of the additional marker type.
    enum : unsigned char
    {
        kAdditionalFrame = 1,
        kAdditionalEllipse = 2
    };

    VdDbGeologyBoreholeStyle();
    VdDbGeologyBoreholeStyle(const VdDbGeologyBoreholeStyle& source);
    VdDbGeologyBoreholeStyle& operator=(const VdDbGeologyBoreholeStyle& source);
    ~VdDbGeologyBoreholeStyle() override;

    AcRxObject* clone() const override;
    // eNullObjectPointer for null, eOk for itself, eNotThatKindOfClass for a source that is no
    // borehole style; else the source is assigned.
    Acad::ErrorStatus copyFrom(const AcRxObject* source) override;

    // The plan component in a plan view, else the 3-D one.
    VdRsDisplayStyle* displayMarker(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* displayView3d(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dMarker() const;
    VdRsDisplayStyle* display2dView3d() const;
    VdRsDisplayStyle* display3dMarker() const;
    VdRsDisplayStyle* display3dView3d() const;

    VdGo::MarkerType markerType() const;
    void setMarkerType(VdGo::MarkerType type);
    unsigned char additionalMarkerType() const;
    void setAdditionalMarkerType(unsigned char type);
    VdGo::MarkerRotationType markerRotationType() const;
    bool setMarkerRotationType(VdGo::MarkerRotationType type);
    // Radians.
    double markerRotation() const;
    void setMarkerRotation(double rotation);
    int useIndividualMarkerRotation() const;
    void setUseIndividualMarkerRotation(int use);
    VdGo::MarkerSizeType markerSizeType() const;
    void setMarkerSizeType(VdGo::MarkerSizeType type);
    double markerSize() const;
    // 0 (nothing changed) for a negative size, else 1.
    int setMarkerSize(double size);
    AcGeScale3d markerScale() const;
    void setMarkerScale(double x, double y, double z);
    VdGo::MarkerFormType markerForm() const;
    void setMarkerForm(VdGo::MarkerFormType form);
    AcDbObjectId markerBlock() const;
    // 0 (nothing changed) without a working drawing, when its block table does not open or does
    // not hold the id; else 1.
    int setMarkerBlock(const AcDbObjectId& block);
    int useClassColor() const;
    void setUseClassColor(int use);

    // Drawing units of the marker: 1 with both sizes set, 0 when they cannot be had (VIEWSIZE
    // unreadable, a size type outside 0..3).
    int getMarkerSize(double& sizeY, double& sizeX) const;
    // The point or drawn form at the position, turned by the angle (radians); 1 also for form 2
    // and no context, 0 when a shape could not be sized or the host asked to stop.
    int drawMarker(const AcGePoint3d& position, double angle, AcGiWorldDraw* draw) const;

    // With any hard reference to the style, the drawing's boreholes redraw.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    virtual int drawBaseMarker(const AcGePoint3d& position, double angle, AcGiWorldDraw* draw) const;
    virtual int drawAdditionalMarker(const AcGePoint3d& position, double angle, AcGiWorldDraw* draw) const;

private:
    int m_markerType = VdGo::kMarkerCross;
    unsigned char m_additionalMarkerType = kAdditionalEllipse;
    int m_markerRotationType = VdGo::kMarkerRotationWorld;
    double m_markerRotation = 0.0;
    int m_useIndividualMarkerRotation = 0;
    int m_markerSizeType = VdGo::kMarkerSizeAbsolute;
    double m_markerSize = 0.3;
    AcGeScale3d m_markerScale;
    int m_markerForm = VdGo::kMarkerFormDrawn;
    AcDbObjectId m_markerBlock;
    int m_useClassColor = 1;
};
