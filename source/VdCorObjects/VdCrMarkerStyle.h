#pragma once
// The part a corridor point style and a corridor assembly style share: an object style that
// holds one marker (VdCrMarker), offers its fields with the database object's read and write
// checks, and draws it through two drawers a derived style may replace. Not a class of its
// own in the drawing: the styles are filed and named as before, each filing the marker's
// fields itself.

#include "VdCorObjectsExport.h"
#include "VdCr.h"
#include "VdCrMarker.h"

#include "VdDbObjectStyle.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"

class AcGiWorldDraw;

class VD_COROBJECTS_API VdCrMarkerStyle : public VdDbObjectStyle
{
public:
    ~VdCrMarkerStyle() override;

    VdCr::MarkerType markerType() const;
    void setMarkerType(VdCr::MarkerType type);
    unsigned char additionalMarkerType() const;
    void setAdditionalMarkerType(unsigned char type);
    VdCr::MarkerRotationType markerRotationType() const;
    bool setMarkerRotationType(VdCr::MarkerRotationType type);
    // Radians.
    double markerRotation() const;
    void setMarkerRotation(double rotation);
    int useIndividualMarkerRotation() const;
    void setUseIndividualMarkerRotation(int use);
    VdCr::MarkerSizeType markerSizeType() const;
    void setMarkerSizeType(VdCr::MarkerSizeType type);
    double markerSize() const;
    // 0 and no change for a negative size (write access is not asked then); else 1.
    int setMarkerSize(double size);
    AcGeScale3d markerScale() const;
    void setMarkerScale(double x, double y, double z);
    VdCr::MarkerFormType markerForm() const;
    void setMarkerForm(VdCr::MarkerFormType form);
    AcDbObjectId markerBlock() const;
    // 0 and no change unless the id is a block of the host's working database; else 1.
    int setMarkerBlock(const AcDbObjectId& block);

protected:
    // A style with no display components and this marker (VdCrMarker's other defaults).
    VdCrMarkerStyle(VdCr::MarkerType type, unsigned char additionalType, VdCr::MarkerSizeType sizeType,
                    double size);
    // The marker only: the derived style copies the base part as it needs.
    VdCrMarkerStyle(const VdCrMarkerStyle& source);
    // The base part (components as copies) and the marker; the derived style checks write
    // access first.
    VdCrMarkerStyle& operator=(const VdCrMarkerStyle& source);

    // The marker's parts (VdCrMarker); a derived style may draw its own.
    virtual int drawBaseMarker(const AcGePoint3d& position, double rotation, AcGiWorldDraw* context) const;
    virtual int drawAdditionalMarker(const AcGePoint3d& position, double rotation, AcGiWorldDraw* context) const;
    // 1 when drawn or nothing was to be drawn, 0 when the size is unavailable or the
    // regeneration was aborted.
    int drawMarker(const AcGePoint3d& position, double rotation, AcGiWorldDraw* context) const;
    // Height, then width, in drawing units; 0 when the size type gives none.
    int getMarkerSize(double& height, double& width) const;

    VdCrMarker m_marker;
};
