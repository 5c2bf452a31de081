#pragma once
// One entry of a section style set: a code of cross-section data (a point code, a section
// name or a volume code) with the styles it is drawn with: an object style, a label style and
// an additional label style, a visibility switch, a description and the name of another
// surface. Entries are made only by their set (VdDbSectionStyleSet), which owns them; the
// owner object that answers their open-state checks is the set's owner (the object the set
// is embedded in) or the set itself.
//
// Filing: version (UInt32, 3), code, description (strings), visibility (Boolean), object
// style, label style, additional label style (hard pointers), other surface (string). Version
// 1 ends after the label style, version 2 after the additional label style; version 0 reads
// nothing; the fields a version lacks keep their values. A version above 3 is refused with 301.

#include "VdSecObjectsExport.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class AcDbDwgFiler;
class VdDbSectionStyleSet;

class VD_SECOBJECTS_API VdRsSectionStyleSetCode : public VdRsObject
{
    friend class VdDbSectionStyleSet;

public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 3
    };

    // Every field (the owner pointer included).
    VdRsSectionStyleSetCode& operator=(const VdRsSectionStyleSetCode& source);

    CString code() const;
    CString description() const;
    void setDescription(const CString& description);
    int visibility() const;
    void setVisibility(int visibility);
    AcDbObjectId objectStyleId() const;
    void setObjectStyleId(const AcDbObjectId& id);
    AcDbObjectId labelStyleId() const;
    void setLabelStyleId(const AcDbObjectId& id);
    AcDbObjectId labelStyleIdAdditional() const;
    void setLabelStyleIdAdditional(const AcDbObjectId& id);
    // The name of the other surface.
    CString blackSurface() const;
    void setOtherSurface(const CString& surface);

    // The owner object taken as a style set: null for an entry of a set embedded in another
    // object (its owner is that object).
    VdDbSectionStyleSet* ownerStyleSet() const;

protected:
    explicit VdRsSectionStyleSetCode(AcDbObject* owner = nullptr, const CString& code = CString());
    VdRsSectionStyleSetCode(const VdRsSectionStyleSetCode& source);
    ~VdRsSectionStyleSetCode() override;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    CString m_code;
    CString m_description;
    int m_visibility = 1;
    AcDbObjectId m_objectStyleId;
    AcDbObjectId m_labelStyleId;
    AcDbObjectId m_labelStyleIdAdditional;
    CString m_otherSurface;
};
