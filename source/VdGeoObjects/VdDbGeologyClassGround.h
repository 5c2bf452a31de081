#pragma once
// A ground (soil) class of the geology style tree: how a soil is hatched as the main soil of a
// layer and as an inclusion in another soil. Pattern names, angles (radians) and scales are
// handed unchanged to the hatch of the drawing code that uses the class; setters store any
// value.
//
// A new class hatches "SOLID" at angle 0 and scale 1 in colour index 7 in both roles.
//
// Filing (after the styled object's record): version (UInt32, 1), main pattern (String), main
// angle, main scale (Double), main colour (the host's colour filing), then the same four for
// the inclusion. Version 0 reads nothing more; a newer version answers 301.

#include "VdGeoObjectsExport.h"

#include "VdDbStyleObject.h"

#include "db/AcCmColor.h"
#include "mfc/CString.h"

class VD_GEOOBJECTS_API VdDbGeologyClassGround : public VdDbStyleObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologyClassGround);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    VdDbGeologyClassGround();
    VdDbGeologyClassGround(const VdDbGeologyClassGround& source);
    VdDbGeologyClassGround& operator=(const VdDbGeologyClassGround& source);
    ~VdDbGeologyClassGround() override;

    CString hatchMainName() const;
    void setHatchMainName(const CString& name);
    double hatchMainAngle() const;
    void setHatchMainAngle(double angle);
    double hatchMainScale() const;
    void setHatchMainScale(double scale);
    AcCmColor colorMain() const;
    void setColorMain(const AcCmColor& color);
    CString hatchIncludeName() const;
    void setHatchIncludeName(const CString& name);
    double hatchIncludeAngle() const;
    void setHatchIncludeAngle(double angle);
    double hatchIncludeScale() const;
    void setHatchIncludeScale(double scale);
    AcCmColor colorInclude() const;
    void setColorInclude(const AcCmColor& color);

    // With any hard reference to the class, the drawing's borehole views and then its
    // geological sections redraw; with none nothing happens.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    CString m_hatchMainName = L"SOLID";
    double m_hatchMainAngle = 0.0;
    double m_hatchMainScale = 1.0;
    AcCmColor m_colorMain;
    CString m_hatchIncludeName = L"SOLID";
    double m_hatchIncludeAngle = 0.0;
    double m_hatchIncludeScale = 1.0;
    AcCmColor m_colorInclude;
};
