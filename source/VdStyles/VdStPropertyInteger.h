#pragma once
// A style property (see VdStProperty) holding a signed 32-bit integer. Filed as an Int32.

#include "VdStProperty.h"
#include "VdStylesExport.h"

class VD_STYLES_API VdStPropertyInteger : public VdStProperty
{
public:
    explicit VdStPropertyInteger(Adesk::Int32 value = 0, AcDbObject* owner = nullptr);
    VdStPropertyInteger(const VdStPropertyInteger& source);
    // The owner reference, the flags and the value; nothing is asserted.
    VdStPropertyInteger& operator=(const VdStPropertyInteger& source);
    // Stores the value (write access) and answers it.
    Adesk::Int32 operator=(Adesk::Int32 value);
    ~VdStPropertyInteger() override;

    Adesk::Int32 value() const;
    void setValue(Adesk::Int32 value);

    // The values alone are compared: flags and owner play no part.
    bool operator==(const VdStPropertyInteger& other) const;
    bool operator!=(const VdStPropertyInteger& other) const;
    bool operator==(const Adesk::Int32& value) const;
    bool operator!=(const Adesk::Int32& value) const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    Adesk::Int32 m_value = 0;
};
