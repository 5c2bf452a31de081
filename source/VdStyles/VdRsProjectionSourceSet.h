#pragma once
// A named set of projection sources, the sources owned by the set. Names of the sources in one
// set are kept unique (ignoring case) by VdRsProjectionSource::setName and nextName; append
// does not check them.
//
// Filing: version (UInt32, 1); name, description (String); source count (Int32); each
// source's own record. Reading version 1 replaces every source; version 0 reads nothing; a
// version above 1 is refused with eMakeMeProxy.

#include "VdStylesExport.h"

#include "VdRsObject.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
class VdRsProjectionSource;

class VD_STYLES_API VdRsProjectionSourceSet : public VdRsObject
{
public:
    explicit VdRsProjectionSourceSet(AcDbObject* owner = nullptr);
    // Starts without owner, then copies as operator= does.
    VdRsProjectionSourceSet(const VdRsProjectionSourceSet& source);
    // Name, description and a copy of each source; the owner stays.
    VdRsProjectionSourceSet& operator=(const VdRsProjectionSourceSet& source);
    ~VdRsProjectionSourceSet() override;

    CString name() const;
    void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);

    int count() const;
    // No range check; the set keeps ownership.
    VdRsProjectionSource* at(int index) const;
    // The set takes the source, gives it its owner and becomes its set.
    void append(VdRsProjectionSource* source);
    void removeAt(int index);
    void removeAll();
    // Whether a source has the name, ignoring case; false for an empty name.
    bool contains(const CString& name) const;
    // The base when no source holds it, else the first of "base (1)", "base (2)", ... that is
    // free (the one numbered 999999 when all are taken).
    CString nextName(const CString& base) const;

    void setOwnerDbObject(AcDbObject* owner) override;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    CString m_strName;
    CString m_strDescription;
    AcArray<VdRsProjectionSource*> m_sources{0, 8};
};
