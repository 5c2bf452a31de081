#pragma once
// One layer of a borehole: the geological element it consists of and its thickness (drawing
// units, measured down). The owning borehole keeps its layers from the mouth down; a layer's
// elevations follow from the mouth elevation and the thicknesses of the layers above it, so
// nothing but the thickness is stored. A record without an owning borehole, or one its owner
// does not list, has no place: its elevations are -1e20.
//
// Filing: version (UInt32, 1), element id (hard pointer), thickness (Double). Version 0 reads
// nothing more; a newer version answers 301 and changes nothing.

#include "VdGeoObjectsExport.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbObject;
class VdDbGeologyBorehole;

class VD_GEOOBJECTS_API VdRsGeologyBoreholeElement : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    explicit VdRsGeologyBoreholeElement(AcDbObject* owner = nullptr);
    // Starts without an owner and then assigns, so the copy refers to the source's owner.
    VdRsGeologyBoreholeElement(const VdRsGeologyBoreholeElement& source);
    VdRsGeologyBoreholeElement& operator=(const VdRsGeologyBoreholeElement& source);
    ~VdRsGeologyBoreholeElement() override;

    AcDbObjectId elementId() const;
    void setElementId(const AcDbObjectId& id);
    double power() const;
    void setPower(double power);
    // The owner when it is a borehole, else null.
    VdDbGeologyBorehole* ownerBorehole() const;

    // The mouth elevation less the thicknesses of the layers above; the bottom less this
    // thickness too; the relative forms less the mouth elevation. -1e20 without a place.
    double elevationUpperAbsolute() const;
    double elevationBottomAbsolute() const;
    double elevationUpperRelative() const;
    double elevationBottomRelative() const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    // False without a place; else the upper elevation and the mouth.
    bool upper(double& upper, double& mouth) const;

    AcDbObjectId m_elementId;
    double m_power = 0.0;
};
