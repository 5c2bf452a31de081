/*
 * Builds, copies and files a cross-section style made of six display components and a block of
 * work-text settings. The constructor fills the 2-D and 3-D component lists from one table, whose
 * order fixes the index of each component. Copying leaves the lists to the base class and takes
 * the work-text block as a whole. Reading runs base part, component upgrade, version, length check
 * and work text in that order, each stage relying on the one before it.
 */
#include "VdDbSectionStyleSurface.h"

#include "VdAg.h"
#include "VdRsDisplayStyle.h"
#include "VdSt.h"
#include "VdStValue.h"
#include "vdscStyleComponents.h"
#include "vdstStoreFunctions.h"
#include "vdstProductFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbSectionStyleSurface)
VD_ACRX_DEFINE_RXINIT(VdDbSectionStyleSurface, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbSectionStyleSurface(); }, ACRX_T("VDDBSECTIONSTYLESURFACE"),
                      L"VdSecObjects|Product Desc:\tСтиль поверхностей сечения|Company:\tVardino|WEB Address:\twww.vardino.ru")

namespace vdDbSectionStyleSurface
{
// The components by index: name, plan visibility, colour index (null: BYLAYER).
const VdScComponentDefault kComponents[VdDbSectionStyleSurface::kComponentCount] = {
    {L"Точка сечения", 1, L"6"},         {L"Поверхность сечения", 1, L"153"},
    {L"Линия к низу окна", 0, L"6"},     {L"Отметки насыпи", 0, nullptr},
    {L"Отметки выемки", 0, nullptr},     {L"Линия между поверхностями", 0, nullptr}};

// The format of the drawing's elevation values, when a document is current.
CString defaultWorkTextFormat()
{
    // A style may be constructed while no document is current; the format then stays empty rather
    // than being looked up.
    if (acDocManager == nullptr || acDocManager->curDocument() == nullptr)
        return CString();
    const VdStValue* value =
        vdstSettingsValue(VdSt::kValueElevation, acdbHostApplicationServices()->workingDatabase(), nullptr);
    return value != nullptr ? value->formatString() : CString();
}
} // namespace vdDbSectionStyleSurface

// The table is appended in order, so the position of a row becomes the component's index in both
// lists: row 3, the fill elevations, is found at index 3.
VdDbSectionStyleSurface::VdDbSectionStyleSurface()
{
    for (const VdScComponentDefault& component : vdDbSectionStyleSurface::kComponents)
        vdscAppendComponent(this, m_arrDisplayStyles2d, m_arrDisplayStyles3d, component);
    m_work.workTextStyle = vdstStandardTextStyleId();
    m_work.workTextFormat = vdDbSectionStyleSurface::defaultWorkTextFormat();
}

// The base is default-constructed and the component table is not appended here. The assignment
// brings the source's lists, so the copy does not start with six components of its own.
VdDbSectionStyleSurface::VdDbSectionStyleSurface(const VdDbSectionStyleSurface& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbSectionStyleSurface::~VdDbSectionStyleSurface() = default;

VdDbSectionStyleSurface& VdDbSectionStyleSurface::operator=(const VdDbSectionStyleSurface& source)
{
    assertWriteEnabled();
    // Assigning a style to itself stops here, before the base part would copy its lists from
    // themselves.
    if (this == &source)
        return *this;
    VdDbObjectStyle::operator=(source);
    m_work = source.m_work;
    return *this;
}

AcRxObject* VdDbSectionStyleSurface::clone() const
{
    assertReadEnabled();
    return new VdDbSectionStyleSurface(*this);
}

// An object of another class makes the cast null; the style then keeps its contents and the result
// is still eOk.
Acad::ErrorStatus VdDbSectionStyleSurface::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    if (const VdDbSectionStyleSurface* source = VdDbSectionStyleSurface::cast(other); source != nullptr)
        *this = *source;
    return Acad::eOk;
}

void VdDbSectionStyleSurface::referenceUpdate() const
{
    assertReadEnabled();
    vdscUpdateStyleUsers(*this, VdAg::kObjectSection);
}

// The fields go out in the order in which dwgInFields() takes them back. A field added here needs
// a new version number and a matching branch in the reader, or the values after it would be read
// from the wrong place.
Acad::ErrorStatus VdDbSectionStyleSurface::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = vdscWriteStyleVersion(filer, *this, kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeHardPointerId(m_work.workTextStyle);
    filer->writeDouble(m_work.workTextHeight);
    filer->writeDouble(m_work.workTextOffset);
    filer->writeString(m_work.workTextFormat);
    filer->writeBoolean(m_work.workFlag1 != 0);
    filer->writeBoolean(m_work.workFlag2 != 0);
    return filer->filerStatus();
}

// A refused record changes nothing: the host reads an object whole or restores it.
Acad::ErrorStatus VdDbSectionStyleSurface::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // The base part comes first because it restores the component lists, whose length is tested
    // next.
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    // A drawing of the three first components gains the last three, with their 3-D copies.
    if (displayStyle2dCount() == kOldComponentCount)
        for (int i = kOldComponentCount; i < kComponentCount; ++i)
            vdscAppendComponent(this, m_arrDisplayStyles2d, m_arrDisplayStyles3d,
                                vdDbSectionStyleSurface::kComponents[i]);
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Every component is addressed by its index in both lists.
    if (!vdscHasComponents(*this, kComponentCount))
        return Acad::eFilerError;
    // Records below version 2 end here, so nothing more may be requested from the filer.
    if (version < 2)
        return filer->filerStatus();
    // The values are gathered in a local block and reach the member only after the filer has
    // reported success, so a read that breaks off halfway leaves no mixture of old and new
    // settings.
    WorkText work;
    AcDbHardPointerId textStyle;
    filer->readHardPointerId(&textStyle);
    filer->readDouble(&work.workTextHeight);
    filer->readDouble(&work.workTextOffset);
    ACHAR* format = nullptr;
    filer->readString(&format);
    Adesk::Boolean flag1 = false;
    Adesk::Boolean flag2 = false;
    filer->readBoolean(&flag1);
    filer->readBoolean(&flag2);
    work.workTextStyle = textStyle;
    // A null string becomes an empty format. The text is copied into the CString before the buffer
    // that the filer allocated is released.
    work.workTextFormat = format != nullptr ? format : L"";
    acutDelString(format);
    work.workFlag1 = flag1 ? 1 : 0;
    work.workFlag2 = flag2 ? 1 : 0;
    // One check after the last read covers the whole run of reads above.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_work = work;
    return Acad::eOk;
}
