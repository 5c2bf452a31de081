#pragma once
// One water level met by a borehole: the aquifer, its depth below the mouth (drawing units,
// positive down) and when it was detected (the local date and time when the record was made).
// Its elevations follow the owner's mouth elevation; a record without an owning borehole has
// an absolute elevation of -1e20.
//
// Filing: version (UInt32, 2), aquifer id (hard pointer), depth (Double), detection date (the
// host's date filing). Version 1 has no date (the record keeps its own); version 0 reads
// nothing more; a newer version answers 301 and changes nothing.

#include "VdGeoObjectsExport.h"

#include "VdRsObject.h"

#include "db/AcDbDate.h"
#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbObject;
class VdDbGeologyBorehole;

class VD_GEOOBJECTS_API VdRsGeologyBoreholeAquifer : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    explicit VdRsGeologyBoreholeAquifer(AcDbObject* owner = nullptr);
    VdRsGeologyBoreholeAquifer(const VdRsGeologyBoreholeAquifer& source);
    VdRsGeologyBoreholeAquifer& operator=(const VdRsGeologyBoreholeAquifer& source);
    ~VdRsGeologyBoreholeAquifer() override;

    AcDbObjectId aquiferId() const;
    void setAquiferId(const AcDbObjectId& id);
    double depth() const;
    void setDepth(double depth);
    AcDbDate detectionDate() const;
    void setDetectionDate(const AcDbDate& date);
    // "DD.MM.YYYY".
    CString detectionDateString() const;
    VdDbGeologyBorehole* ownerBorehole() const;
    // -depth.
    double elevationRelative() const;
    // The owner's mouth elevation less the depth; -1e20 without an owning borehole.
    double elevationAbsolute() const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    AcDbObjectId m_aquiferId;
    double m_depth = 0.0;
    AcDbDate m_detectionDate;
};
