#pragma once
// One code entry of a plan corridor style set: the code that polyline or surface names are
// compared with, a free description, a visibility switch (0: objects of the code are not
// drawn) and the polyline or surface style that draws them.
//
// Only the style set makes, files and deletes entries. Its owner object (for the read and write
// checks) is the set's owner when the set has one, else the set; the entry also keeps the set
// that holds it, which ownerStyleSet answers.
//
// Filing: version (UInt32, 1), code and description (strings), visibility (Boolean), style
// (hard pointer). A version above 1 is refused with eMakeMeProxy and the entry keeps its values.

#include "VdAlgObjectsExport.h"
#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class VdDbCorridorStyleSet;

class VD_ALGOBJECTS_API VdRsCorridorStyleSetCode : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // Copies owner, code, description, visibility and style (a write check first); the set
    // then gives the entry its own owner.
    VdRsCorridorStyleSetCode& operator=(const VdRsCorridorStyleSetCode& source);

    CString code() const;
    CString description() const;
    void setDescription(const CString& description);
    int visibility() const;
    void setVisibility(int visibility);
    AcDbObjectId objectStyleId() const;
    void setObjectStyleId(const AcDbObjectId& id);
    // The set that holds the entry.
    VdDbCorridorStyleSet* ownerStyleSet() const;

protected:
    friend class VdDbCorridorStyleSet;

    VdRsCorridorStyleSetCode(VdDbCorridorStyleSet* set, AcDbObject* owner, const CString& code);
    VdRsCorridorStyleSetCode(const VdRsCorridorStyleSetCode& source);
    ~VdRsCorridorStyleSetCode() override;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    // The fields as filed, read in place (dwgInFields reads them whole).
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    CString m_code;
    CString m_description;
    int m_visibility = 1;
    AcDbObjectId m_objectStyleId;
    VdDbCorridorStyleSet* m_pStyleSet = nullptr; // the holding set, not owned
};
