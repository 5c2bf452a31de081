#pragma once
// The section view: the window in which the cross sections of one sample line are drawn, in
// section coordinates (offset across the alignment, growing to the right; elevation upward),
// placed at a drawing point and drawn to a horizontal and a vertical scale, with no mirroring
// and no view breaks:
//   x = position.x + offset * scaleHorizontal,
//   y = position.y + (elevation - datumElevation) * scaleVertical, z = 0.
//
// The window: offsets leftOffset <= 0 <= rightOffset, elevations datumElevation to
// maximumElevation. While offsetDynamic is set the offsets follow the sample line; while
// elevationDynamic is set the elevations follow the line's cross sections, its design section
// and its geological section, rounded outward to multiples of 5 with a margin.
//
// This is the part of the view that sample lines, groups and the module's reactor work with:
// window, scales, transforms, the sample line and the view group. The view's drawing, bands,
// annotations and filing are not here, so the class is not yet registered with a constructor.

#include "VdSecObjectsExport.h"

#include "VdDbBaseView.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

class VD_SECOBJECTS_API VdDbSectionView : public VdDbBaseView
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSectionView);

    ~VdDbSectionView() override;

    AcGePoint3d position() const override;
    void setPosition(const AcGePoint3d& position);
    double scaleHorizontal() const override;
    void setScaleHorizontal(double scale);
    double scaleVertical() const override;
    void setScaleVertical(double scale);
    void setScale(double horizontal, double vertical);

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

    // Section coordinates to the drawing (useBreaks is ignored; z is always 0).
    AcGePoint3d transToAcad(double offset, double elevation, int useBreaks) const override;
    AcGePoint3d transToAcad(const AcGePoint2d& point, int useBreaks) const override;
    // The drawing point to section coordinates (no guard against a zero scale).
    virtual AcGePoint2d transToOfEl(const AcGePoint3d& point) const;
    AcGePoint2d transToView(const AcGePoint3d& point) const override;
    // The window in section coordinates, and in the drawing.
    AcGeBoundBlock2d bound() const override;
    AcGeBoundBlock2d acadBound() const override;

    // The offsets of the sample line (nothing changes when it does not open). No write check:
    // it also runs while the view draws.
    void updateOffsetDynamic();
    // The elevations of the line's cross sections, widened by the installed design-section
    // bound and geology border providers, then rounded outward to multiples of 5 with a
    // margin; 0 to 20 when nothing gave an elevation. No write check.
    void updateElevationDynamic();
    // The outward rounding of the elevation window: a datum v becomes 5 (k - 1) for v >= 0 and
    // -5 (k + 2) below, a maximum 5 (k + 2) for v >= 0 and 5 (1 - k) below, k = trunc(|v| / 5).
    static void roundElevationWindow(double& datum, double& maximum);

protected:
    VdDbSectionView();
    VdDbSectionView(const VdDbSectionView& source);
    VdDbSectionView& operator=(const VdDbSectionView& source);

private:
    AcGePoint3d m_position;
    double m_leftOffset = -30.0;
    double m_rightOffset = 30.0;
    double m_datumElevation = 0.0;
    double m_maximumElevation = 20.0;
    int m_offsetDynamic = 1;
    int m_elevationDynamic = 0;
    double m_scaleHorizontal = 10.0;
    double m_scaleVertical = 10.0;
    AcDbObjectId m_sampleLineId;
    AcDbObjectId m_sectionViewGroupId;
};
