#pragma once
// One typed setting of a style, a label style or a label component, kept by value inside its
// owning database object, which files it field by field at its place in its own record.
// Besides the value that each kind adds, a property carries three flags for the style
// editors: locked, overridden and overrideable.
//
// Filing of the base part: version (UInt32, 1), locked, overridden, overrideable (Booleans).
// A stored version 0 keeps the flags (the kind still reads its value); a version above 1 is
// refused with eMakeMeProxy; a version that cannot be read or written answers eFilerError.

#include "VdRsObject.h"
#include "VdStylesExport.h"

#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;

class VD_STYLES_API VdStProperty : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    virtual int locked() const;
    virtual void setLocked(int locked);
    virtual int overridden() const;
    virtual void setOverridden(int overridden);
    virtual int overrideable() const;
    virtual void setOverrideable(int overrideable);

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

protected:
    explicit VdStProperty(AcDbObject* owner = nullptr);
    VdStProperty(const VdStProperty& source);
    // The owner reference and the three flags; nothing is asserted.
    VdStProperty& operator=(const VdStProperty& source);
    ~VdStProperty() override;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    int m_locked = 0;
    int m_overridden = 0;
    int m_overrideable = 1;
};
