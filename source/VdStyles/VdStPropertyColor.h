#pragma once
// A style property (see VdStProperty) holding a colour, ByLayer (index 256) by default. Filed by the colour's
// own DWG filing.

#include "VdStProperty.h"
#include "VdStylesExport.h"

#include "db/AcCmColor.h"

class VD_STYLES_API VdStPropertyColor : public VdStProperty
{
public:
    VdStPropertyColor();
    VdStPropertyColor(const AcCmColor& value, AcDbObject* owner);
    VdStPropertyColor(const VdStPropertyColor& source);
    // The owner reference, the flags and the value; nothing is asserted.
    VdStPropertyColor& operator=(const VdStPropertyColor& source);
    // Stores the value (write access) and answers it.
    const AcCmColor& operator=(const AcCmColor& value);
    ~VdStPropertyColor() override;

    AcCmColor value() const;
    void setValue(const AcCmColor& value);

    // The values alone are compared: flags and owner play no part.
    bool operator==(const VdStPropertyColor& other) const;
    bool operator!=(const VdStPropertyColor& other) const;
    bool operator==(const AcCmColor& value) const;
    bool operator!=(const AcCmColor& value) const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    AcCmColor m_value;
};
