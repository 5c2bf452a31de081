#pragma once
// A style property (see VdStProperty) holding a number; equality is exact (a NaN equals nothing). Filed as a
// Double.

#include "VdStProperty.h"
#include "VdStylesExport.h"

class VD_STYLES_API VdStPropertyDouble : public VdStProperty
{
public:
    explicit VdStPropertyDouble(double value = 0.0, AcDbObject* owner = nullptr);
    VdStPropertyDouble(const VdStPropertyDouble& source);
    // The owner reference, the flags and the value; nothing is asserted.
    VdStPropertyDouble& operator=(const VdStPropertyDouble& source);
    // Stores the value (write access) and answers it.
    double operator=(double value);
    ~VdStPropertyDouble() override;

    double value() const;
    void setValue(double value);

    // The values alone are compared: flags and owner play no part.
    bool operator==(const VdStPropertyDouble& other) const;
    bool operator!=(const VdStPropertyDouble& other) const;
    bool operator==(const double& value) const;
    bool operator!=(const double& value) const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    double m_value = 0.0;
};
