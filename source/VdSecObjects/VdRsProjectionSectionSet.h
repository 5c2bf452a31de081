#pragma once
// The objects projected onto a sample line: an ordered list of owned projection records. The
// set lives inside the line, which is its owner object and the owner of every projection.
//
// Filing: version (UInt32, 1); count (Int32) and each projection's record. Versions below 1
// read nothing more; a version above 1 is refused with eMakeMeProxy. A projection that fails
// to read ends the read with its status and the set stays as it was.

#include "VdSecObjectsExport.h"

#include "VdRsObject.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class VdRsProjectionSection;

class VD_SECOBJECTS_API VdRsProjectionSectionSet : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    explicit VdRsProjectionSectionSet(AcDbObject* owner = nullptr);
    // An empty set without owner, then assigned.
    VdRsProjectionSectionSet(const VdRsProjectionSectionSet& source);
    // The own projections replaced by copies appended through append; the owner stays.
    VdRsProjectionSectionSet& operator=(const VdRsProjectionSectionSet& source);
    ~VdRsProjectionSectionSet() override;

    // Also hands the owner to every projection.
    void setOwnerDbObject(AcDbObject* owner) override;

    int count() const;
    VdRsProjectionSection* at(int index) const;
    // Write check; takes the projection over and gives it the set's owner.
    void append(VdRsProjectionSection* projection);
    void removeAt(int index);
    void removeAll();
    // 0 for an empty name; 1 when a projection has the name, ignoring case.
    int contains(const CString& name) const;
    // The base when free, else the first free "base (n)" (n up to 999999).
    CString nextName(const CString& base) const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    void deleteAll();

    AcArray<VdRsProjectionSection*> m_projections;
};
