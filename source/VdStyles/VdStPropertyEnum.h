#pragma once
// A style property (see VdStProperty) holding one of the values of an enumeration, unsigned 32-bit. Filed as
// a UInt32.

#include "VdStProperty.h"
#include "VdStylesExport.h"

class VD_STYLES_API VdStPropertyEnum : public VdStProperty
{
public:
    explicit VdStPropertyEnum(Adesk::UInt32 value = 0, AcDbObject* owner = nullptr);
    VdStPropertyEnum(const VdStPropertyEnum& source);
    // The owner reference, the flags and the value; nothing is asserted.
    VdStPropertyEnum& operator=(const VdStPropertyEnum& source);
    // Stores the value (write access) and answers it.
    Adesk::UInt32 operator=(Adesk::UInt32 value);
    ~VdStPropertyEnum() override;

    Adesk::UInt32 value() const;
    void setValue(Adesk::UInt32 value);

    // The values alone are compared: flags and owner play no part.
    bool operator==(const VdStPropertyEnum& other) const;
    bool operator!=(const VdStPropertyEnum& other) const;
    bool operator==(const Adesk::UInt32& value) const;
    bool operator!=(const Adesk::UInt32& value) const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    Adesk::UInt32 m_value = 0;
};
