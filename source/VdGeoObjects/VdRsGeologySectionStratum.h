#pragma once
// A stratum of a geological section: the area of one geological element, bounded by borders.
// Its number is the 1-based position of its element in the site's element list; it keeps the
// numbers of its borders, each once, resolved through the owning section within the record set
// of the stratum's own draw mode.
//
// Filing: version (UInt32, 1), number (Int32), element id (hard pointer), border numbers
// (integer list), draw mode (Int32). Version 0 reads nothing more; a newer version answers 301
// and changes nothing.

#include "VdGeoObjectsExport.h"
#include "VdGo.h"

#include "VdRsGeologySectionBorderNumbers.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGeArrays.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbObject;

class VD_GEOOBJECTS_API VdRsGeologySectionStratum : public VdRsGeologySectionBorderNumbers
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    explicit VdRsGeologySectionStratum(AcDbObject* owner = nullptr,
                                       VdGo::SectionDrawMode mode = VdGo::kSectionDrawModeMain);
    // Starts without an owner and then assigns, so the copy refers to the source's owner.
    VdRsGeologySectionStratum(const VdRsGeologySectionStratum& source);
    VdRsGeologySectionStratum& operator=(const VdRsGeologySectionStratum& source);
    ~VdRsGeologySectionStratum() override;

    long number() const;
    void setNumber(long number);
    AcDbObjectId elementId() const;
    void setElementId(const AcDbObjectId& id);

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    Adesk::Int32 m_number = -1;
    AcDbObjectId m_elementId;
};
