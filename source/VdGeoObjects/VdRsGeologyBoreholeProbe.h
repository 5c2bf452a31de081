#pragma once
// One sample taken in a borehole: its depth below the mouth (drawing units, positive down),
// its kind (VdGo::ProbeType, 1 when new) and its number within the borehole (-1 until one is
// given). A record without an owning borehole has an absolute elevation of -1e20.
//
// Filing: version (UInt32, 1), depth (Double), kind (UInt8), number (Int32). Version 0 reads
// nothing more; a newer version answers 301 and changes nothing.

#include "VdGeoObjectsExport.h"
#include "VdGo.h"

#include "VdRsObject.h"

#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbObject;
class VdDbGeologyBorehole;

class VD_GEOOBJECTS_API VdRsGeologyBoreholeProbe : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    explicit VdRsGeologyBoreholeProbe(AcDbObject* owner = nullptr);
    VdRsGeologyBoreholeProbe(const VdRsGeologyBoreholeProbe& source);
    VdRsGeologyBoreholeProbe& operator=(const VdRsGeologyBoreholeProbe& source);
    ~VdRsGeologyBoreholeProbe() override;

    double depth() const;
    void setDepth(double depth);
    // Kept in one byte, as it is filed.
    VdGo::ProbeType probeType() const;
    void setProbeType(VdGo::ProbeType type);
    long number() const;
    void setNumber(long number);
    VdDbGeologyBorehole* ownerBorehole() const;
    double elevationRelative() const;
    double elevationAbsolute() const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    double m_depth = 0.0;
    Adesk::UInt8 m_probeType = VdGo::kProbeUndisturbed;
    Adesk::Int32 m_number = -1;
};
