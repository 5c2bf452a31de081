#pragma once
// A style property (see VdStProperty) holding the id of a text style table record, null by
// default. Filed as a hard pointer, so what the style uses cannot be purged from the drawing.
// `name` is the record's name, **ERROR** when it cannot be opened (null, erased or another class).

#include "VdStProperty.h"
#include "VdStylesExport.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class VD_STYLES_API VdStPropertyTextStyle : public VdStProperty
{
public:
    VdStPropertyTextStyle();
    VdStPropertyTextStyle(const AcDbObjectId& value, AcDbObject* owner);
    VdStPropertyTextStyle(const VdStPropertyTextStyle& source);
    // The owner reference, the flags and the value; nothing is asserted.
    VdStPropertyTextStyle& operator=(const VdStPropertyTextStyle& source);
    // Stores the value (write access) and answers it.
    const AcDbObjectId& operator=(const AcDbObjectId& value);
    ~VdStPropertyTextStyle() override;

    AcDbObjectId value() const;
    void setValue(const AcDbObjectId& value);
    CString name() const;

    // The values alone are compared: flags and owner play no part.
    bool operator==(const VdStPropertyTextStyle& other) const;
    bool operator!=(const VdStPropertyTextStyle& other) const;
    bool operator==(const AcDbObjectId& value) const;
    bool operator!=(const AcDbObjectId& value) const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    AcDbObjectId m_value;
};
