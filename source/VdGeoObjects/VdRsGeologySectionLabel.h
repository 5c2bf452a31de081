#pragma once
// A point label of a geological section, placed by an outside command at a point of the
// section: the labelled point and the leader point are kept in section coordinates (x =
// station along the section's sample object, y = elevation) and placed through the view's
// geology transform at every draw. Its kind is the style kind of a section point label (73),
// the only kind the setter takes; a label read from a drawing keeps whatever kind was stored.
// The owner (the section) answers its read and write checks.
//
// Filing: the placed label's record (VdRsLabel), then version (UInt32, 1), kind (UInt8),
// labelled point (Point2d), leader point (Point2d). Version 0 reads nothing more; a newer
// version is refused with 301; a refused read leaves the label as it was.

#include "VdGeoObjectsExport.h"
#include "VdGo.h"

#include "VdRsLabel.h"

#include "ge/AcGePoint2d.h"
#include "rx/AdeskTypes.h"

class VD_GEOOBJECTS_API VdRsGeologySectionLabel : public VdRsLabel
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // The placed label's defaults, kind 73, both points (0, 0).
    explicit VdRsGeologySectionLabel(AcDbObject* owner = nullptr);
    // No owner, then the placed label's part (which takes over the source's owner) and the
    // three own fields.
    VdRsGeologySectionLabel(const VdRsGeologySectionLabel& source);
    VdRsGeologySectionLabel& operator=(const VdRsGeologySectionLabel& source);
    ~VdRsGeologySectionLabel() override;

    VdGo::StyleType type() const;
    // Stores 73 only; any other kind leaves the label as it is.
    void setType(VdGo::StyleType type);
    // Station and elevation of the labelled point.
    AcGePoint2d positionSE() const;
    void setPositionSE(const AcGePoint2d& point);
    // Station and elevation of the leader point.
    AcGePoint2d positionSEoffset() const;
    void setPositionSEoffset(const AcGePoint2d& point);

    void drawLabel(AcGiWorldDraw* context, VdDbLabelStyle* style, AcDbEntity* labelled) override;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    Acad::ErrorStatus readOwnFields(AcDbDwgFiler* filer);

    int m_type = VdGo::kStyleSectionViewLabelPoint;
    AcGePoint2d m_positionSE;
    AcGePoint2d m_positionSEoffset;
};
