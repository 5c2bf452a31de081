#pragma once
// A point of an old-format section (VdDbSection): offset and elevation in section coordinates
// (x the signed offset along the sample line, negative to the left; y the elevation), its code
// and description, visibility, the name of the surface it belongs to and a colour. Old-format
// records are only read, copied and converted.
//
// Filing, version 2: code, description (String), offset, elevation (Double), surface name
// (String), visibility (Boolean), colour. Version 1 ends after the surface name; version 0
// reads nothing more; a newer version is refused with 301; a refused read leaves the point as
// it was.

#include "VdSecObjectsExport.h"

#include "VdRsObject.h"

#include "db/AcCmColor.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;

class VD_SECOBJECTS_API VdRsSectionPoint : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // Empty texts, visible, colour ByLayer.
    VdRsSectionPoint(double offset = 0.0, double elevation = 0.0, AcDbObject* owner = nullptr);
    // Every field; the copy has no owner until one is set.
    VdRsSectionPoint(const VdRsSectionPoint& source);
    VdRsSectionPoint& operator=(const VdRsSectionPoint& source);
    ~VdRsSectionPoint() override;

    double offset() const;
    void setOffset(double offset);
    double elevation() const;
    void setElevation(double elevation);
    CString code() const;
    void setCode(const CString& code);
    CString description() const;
    void setDescription(const CString& description);
    int visibility() const;
    void setVisibility(int visibility);
    CString surfaceName() const;
    void setSurfaceName(const CString& name);
    AcCmColor color() const;
    void setColor(const AcCmColor& color);

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    void copyFields(const VdRsSectionPoint& source);
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    double m_offset;
    double m_elevation;
    CString m_code;
    CString m_description;
    int m_visibility = 1;
    CString m_surfaceName;
    AcCmColor m_color;
};
