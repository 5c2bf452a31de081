#pragma once
// A style property (see VdStProperty) holding a switch, on (1) by default. Filed as a Boolean, so any
// non-zero value reads back as 1.

#include "VdStProperty.h"
#include "VdStylesExport.h"

class VD_STYLES_API VdStPropertyBoolean : public VdStProperty
{
public:
    explicit VdStPropertyBoolean(int value = 1, AcDbObject* owner = nullptr);
    VdStPropertyBoolean(const VdStPropertyBoolean& source);
    // The owner reference, the flags and the value; nothing is asserted.
    VdStPropertyBoolean& operator=(const VdStPropertyBoolean& source);
    // Stores the value (write access) and answers it.
    int operator=(int value);
    ~VdStPropertyBoolean() override;

    int value() const;
    void setValue(int value);

    // The values alone are compared: flags and owner play no part.
    bool operator==(const VdStPropertyBoolean& other) const;
    bool operator!=(const VdStPropertyBoolean& other) const;
    bool operator==(const int& value) const;
    bool operator!=(const int& value) const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    int m_value = 1;
};
