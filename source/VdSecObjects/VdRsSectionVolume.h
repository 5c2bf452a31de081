#pragma once
// A volume of an old-format section (VdDbSection): four texts, a switch and a colour. Nothing
// reads them; they are filed and copied only.
//
// Filing, version 2: the four texts (String), the switch (Boolean), the colour. Version 1 ends
// after the texts; version 0 reads nothing more; a newer version is refused with 301; a refused
// read leaves the volume as it was.

#include "VdSecObjectsExport.h"

#include "VdRsObject.h"

#include "db/AcCmColor.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;

class VD_SECOBJECTS_API VdRsSectionVolume : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    explicit VdRsSectionVolume(AcDbObject* owner = nullptr);
    // Every field; the copy has no owner until one is set.
    VdRsSectionVolume(const VdRsSectionVolume& source);
    VdRsSectionVolume& operator=(const VdRsSectionVolume& source);
    ~VdRsSectionVolume() override;

    // The texts 1 to 4 (index 0 to 3).
    CString textAt(int index) const;
    void setTextAt(int index, const CString& text);
    int flag() const;
    AcCmColor color() const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    CString m_texts[4];
    int m_flag = 1;
    AcCmColor m_color;
};
