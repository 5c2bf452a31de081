#pragma once
// The older form of the section style, kept so that drawings that hold it can be read: six
// display components (point, surface line, line down, fill and cut elevations, the line
// between surfaces), each in a plan-view list and, switched off, in a list for all other
// views, and six work-text fields that are only kept, copied and filed. The style manager
// replaces every such style of a drawing by a VdDbSectionStyleSection under the same id.
//
// Filing: the VdDbObjectStyle part (which holds the component lists); version (UInt32, 2);
// the work-text style (hard pointer), height and offset (doubles), format (string) and the two
// flags (Booleans). A stored plan list of three components (an older drawing) gains the last
// three, whatever the version; version 1 (or 0) keeps the work-text fields as they were; a
// version above 2 is refused with 301, and so are component lists of any other length than six.

#include "VdSecObjectsExport.h"

#include "VdDbObjectStyle.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class VD_SECOBJECTS_API VdDbSectionStyleSurface : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSectionStyleSurface);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };
    static constexpr int kComponentCount = 6;
    // The components that older drawings stored.
    static constexpr int kOldComponentCount = 3;

    // The work-text style the working drawing's standard text style, the format that of the
    // drawing's elevation values when a document is current.
    VdDbSectionStyleSurface();
    VdDbSectionStyleSurface(const VdDbSectionStyleSurface& source);
    // The base part with copies of the component lists, then the work-text fields.
    VdDbSectionStyleSurface& operator=(const VdDbSectionStyleSurface& source);
    ~VdDbSectionStyleSurface() override;
    AcRxObject* clone() const override;
    // Assigns from another surface style; eOk.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // With a hard reference held to the style, every cross section of its drawing is redrawn.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    // Fields kept for the drawings that hold them; nothing in the module reads them.
    struct WorkText
    {
        AcDbObjectId workTextStyle;
        double workTextHeight = 2.5;
        double workTextOffset = 0.5;
        CString workTextFormat;
        int workFlag1 = 1;
        int workFlag2 = 1;
    };
    WorkText m_work;
};
