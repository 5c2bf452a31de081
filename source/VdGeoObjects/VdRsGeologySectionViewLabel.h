#pragma once
// A point label of a geological section view: it stands at a point of the view (x the station,
// y the elevation) and shows, through its label style, that point's station and elevation and
// the number and geological index of the element whose stratum holds the point in the view's
// section. Its kind is the style kind of the view's point labels (73), the only kind the setter
// takes; a label read from a drawing keeps the kind stored. Labels are kept by the view's
// VdRsGeologySectionViewLabelSet; the owner (the view) answers their read and write checks.
//
// Filing: the placed label's record (VdRsLabel), then version (UInt32, 1), kind (UInt8),
// position (Point2d). Version 0 reads nothing more; a newer version is refused with 301; a
// refused read leaves the label as it was.

#include "VdGeoObjectsExport.h"
#include "VdGo.h"

#include "VdRsLabel.h"

#include "ge/AcGePoint2d.h"
#include "rx/AdeskTypes.h"

class VD_GEOOBJECTS_API VdRsGeologySectionViewLabel : public VdRsLabel
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // The placed label's defaults, kind 73, position (0, 0).
    explicit VdRsGeologySectionViewLabel(AcDbObject* owner = nullptr);
    // No owner; then assigned.
    VdRsGeologySectionViewLabel(const VdRsGeologySectionViewLabel& source);
    // The placed label's fields (its owner too), the kind and the position.
    VdRsGeologySectionViewLabel& operator=(const VdRsGeologySectionViewLabel& source);
    ~VdRsGeologySectionViewLabel() override;

    VdGo::StyleType type() const;
    // Takes 73 only; any other kind leaves the label as it is.
    void setType(VdGo::StyleType type);
    // The labelled point in view coordinates (station, elevation).
    AcGePoint2d positionSE() const;
    void setPositionSE(const AcGePoint2d& point);

    // Read check, then the placed label's drawing.
    void drawLabel(AcGiWorldDraw* context, VdDbLabelStyle* style, AcDbEntity* labelled) override;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    Acad::ErrorStatus readOwnFields(AcDbDwgFiler* filer);

    Adesk::UInt8 m_type = VdGo::kStyleSectionViewLabelPoint;
    AcGePoint2d m_positionSE;
};
