#pragma once
// One entry of a code style set: a code of section points, links or shapes with the object
// style that draws such an element (a corridor point, link or shape style, by table), the
// label style of its label (null: no label), a visibility switch (0: nothing is drawn or
// labelled through it) and a description that labels show. Entries are made only by their
// set (VdDbCorridorCodeStyleSet), which owns them; the owner object that answers their
// open-state checks is the set's owner object or the set itself.
//
// Filing: version (UInt32, 1); code, description (Strings); visibility (Boolean); object style
// and label style (hard pointers). Versions 0 and 1 read the same fields; a version above 1 is
// refused with 301, and a refused read leaves the entry as it was.

#include "VdCorObjectsExport.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class VdDbCorridorCodeStyleSet;

class VD_COROBJECTS_API VdRsCorridorCodeStyle : public VdRsObject
{
    friend class VdDbCorridorCodeStyleSet;

public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // The owner and all five fields.
    VdRsCorridorCodeStyle& operator=(const VdRsCorridorCodeStyle& source);
    ~VdRsCorridorCodeStyle() override;

    // A table entry's code changes only through its set's rename.
    CString code() const;
    CString description() const;
    void setDescription(const CString& description);
    int visibility() const;
    void setVisibility(int visibility);
    AcDbObjectId objectStyleId() const;
    void setObjectStyleId(const AcDbObjectId& id);
    AcDbObjectId labelStyleId() const;
    void setLabelStyleId(const AcDbObjectId& id);

    // The owner object seen as a code style set; null when the owner is another object.
    VdDbCorridorCodeStyleSet* ownerStyleSet() const;

protected:
    explicit VdRsCorridorCodeStyle(AcDbObject* owner = nullptr, const CString& code = CString());
    VdRsCorridorCodeStyle(const VdRsCorridorCodeStyle& source);

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    CString m_code;
    CString m_description;
    int m_visibility = 1;
    AcDbObjectId m_objectStyleId;
    AcDbObjectId m_labelStyleId;
};
