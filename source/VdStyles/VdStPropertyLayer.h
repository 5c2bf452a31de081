#pragma once
// A style property (see VdStProperty) holding the id of a layer table record, null by default.
// Filed as a hard pointer, so what the style uses cannot be purged from the drawing. `name` is the
// record's name, **ERROR** when it cannot be opened (null, erased or another class).

#include "VdStProperty.h"
#include "VdStylesExport.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class VD_STYLES_API VdStPropertyLayer : public VdStProperty
{
public:
    VdStPropertyLayer();
    VdStPropertyLayer(const AcDbObjectId& value, AcDbObject* owner);
    VdStPropertyLayer(const VdStPropertyLayer& source);
    // The owner reference, the flags and the value; nothing is asserted.
    VdStPropertyLayer& operator=(const VdStPropertyLayer& source);
    // Stores the value (write access) and answers it.
    const AcDbObjectId& operator=(const AcDbObjectId& value);
    ~VdStPropertyLayer() override;

    AcDbObjectId value() const;
    void setValue(const AcDbObjectId& value);
    CString name() const;

    // The values alone are compared: flags and owner play no part.
    bool operator==(const VdStPropertyLayer& other) const;
    bool operator!=(const VdStPropertyLayer& other) const;
    bool operator==(const AcDbObjectId& value) const;
    bool operator!=(const AcDbObjectId& value) const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    AcDbObjectId m_value;
};
