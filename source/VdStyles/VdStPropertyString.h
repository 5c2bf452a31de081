#pragma once
// A style property (see VdStProperty) holding a text; equality is case-sensitive. Filed as a String.

#include "VdStProperty.h"
#include "VdStylesExport.h"

#include "mfc/CString.h"

class VD_STYLES_API VdStPropertyString : public VdStProperty
{
public:
    explicit VdStPropertyString(const CString& value = CString(), AcDbObject* owner = nullptr);
    VdStPropertyString(const VdStPropertyString& source);
    // The owner reference, the flags and the value; nothing is asserted.
    VdStPropertyString& operator=(const VdStPropertyString& source);
    // Stores the value (write access) and answers it.
    const CString& operator=(const CString& value);
    ~VdStPropertyString() override;

    CString value() const;
    // The stored text itself, for editing in place.
    CString& value();
    void setValue(const CString& value);

    // The values alone are compared: flags and owner play no part.
    bool operator==(const VdStPropertyString& other) const;
    bool operator!=(const VdStPropertyString& other) const;
    bool operator==(const CString& value) const;
    bool operator!=(const CString& value) const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    CString m_value;
};
