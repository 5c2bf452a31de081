#pragma once
// The hatch pattern of one hatched part of an object's graphics: pattern type, pattern name,
// angle and scale. Kept by value inside an object style, which owns, files and copies it.
//
// Filing: version (UInt32, 1), name, pattern type (Int32), pattern name, angle, scale.
// Version 0 reads nothing; a version above 1 is refused with eMakeMeProxy. A pattern type that
// is none of AcDbHatch::HatchPatternType reads as predefined.

#include "VdRsObject.h"
#include "VdStylesExport.h"

#include "db/AcDbHatch.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;

class VD_STYLES_API VdRsDisplayHatchStyle : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // A predefined "SOLID" pattern, angle 0, scale 1.
    VdRsDisplayHatchStyle(const CString& name, AcDbObject* owner);
    // An empty component to be read from a filer (predefined, angle 0, scale 1, no names).
    explicit VdRsDisplayHatchStyle(AcDbObject* owner = nullptr);
    // Every field and the owner reference; nothing is asserted.
    VdRsDisplayHatchStyle(const VdRsDisplayHatchStyle& source);
    VdRsDisplayHatchStyle& operator=(const VdRsDisplayHatchStyle& source);
    ~VdRsDisplayHatchStyle() override;

    CString name() const;
    void setName(const CString& name);
    AcDbHatch::HatchPatternType type() const;
    // Sets the pattern type (the setter of type, under the name the module exports).
    void setVisible(AcDbHatch::HatchPatternType type);
    CString hatchName() const;
    void setHatchName(const CString& name);
    // Radians, stored as given.
    double angle() const;
    void setAngle(double angle);
    CString angleString() const;
    // Stored as its absolute value.
    double scale() const;
    void setScale(double scale);
    CString scaleString() const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    CString m_name;
    AcDbHatch::HatchPatternType m_type = AcDbHatch::kPreDefined;
    CString m_hatchName;
    double m_angle = 0.0;
    double m_scale = 1.0;
};
