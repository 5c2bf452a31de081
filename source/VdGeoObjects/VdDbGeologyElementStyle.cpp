/*
 * Keeps three colour-source choices of a style as plain integers and moves them between memory and
 * a drawing. The setters and the copy path store what they are given, so a value is narrowed to
 * its allowed set when dwgInFields reads it, not before. dwgOutFields and dwgInFields mirror one
 * another: base record, version, then the three values in one fixed order. The setters do not
 * redraw anything; that happens through referenceUpdate.
 */
#include "VdDbGeologyElementStyle.h"

#include "VdGo.h"
#include "VdGoObjectManager.h"
#include "vdgoFiling.h"
#include "vdgoRegistration.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VD_ACRX_DEFINE_DESC(VdDbGeologyElementStyle)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologyElementStyle, VdDbObjectStyle, 29, 6, 0,
    []() -> AcRxObject* { return new VdDbGeologyElementStyle(); }, ACRX_T("VDDBGEOLOGYELEMENTSTYLE"),
    VDGO_APP_TEXT(L"Стиль ИГЭ"))

namespace vdDbGeologyElementStyle
{
// A valid enumerator can still be replaced here: 3 is the main ground colour, but as a hatch
// source it comes back as 5, while 6 stays 6.
int hatchSource(Adesk::Int32 value)
{
    return value == 1 || value == 2 || value == 5 || value == 6 ? value
                                                                : VdDbGeologyElementStyle::kColorGroundBoth;
}

// The caller names the fallback because background and 3-D share the range but not the substitute:
// a stored 0 or 8 becomes 7 for the background and 1 for 3-D.
int inRangeOrElse(Adesk::Int32 value, int fallback)
{
    return value >= 1 && value <= 7 ? value : fallback;
}
} // namespace vdDbGeologyElementStyle

VdDbGeologyElementStyle::VdDbGeologyElementStyle() = default;

// The base is default-constructed because the assignment in the body copies the base part together
// with the three sources.
VdDbGeologyElementStyle::VdDbGeologyElementStyle(const VdDbGeologyElementStyle& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbGeologyElementStyle& VdDbGeologyElementStyle::operator=(const VdDbGeologyElementStyle& source)
{
    if (this == &source)
        return *this;
    // Checked after the self test, so assigning an object to itself does not need it open for
    // write.
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    m_color2dHatch = source.m_color2dHatch;
    m_color2dBackground = source.m_color2dBackground;
    m_color3d = source.m_color3d;
    return *this;
}

VdDbGeologyElementStyle::~VdDbGeologyElementStyle() = default;

VdDbGeologyElementStyle::ColorSourceType VdDbGeologyElementStyle::color2dHatch() const
{
    assertReadEnabled();
    return static_cast<ColorSourceType>(m_color2dHatch);
}

void VdDbGeologyElementStyle::setColor2dHatch(const ColorSourceType& source)
{
    assertWriteEnabled();
    m_color2dHatch = source;
}

VdDbGeologyElementStyle::ColorSourceType VdDbGeologyElementStyle::color2dBackground() const
{
    assertReadEnabled();
    return static_cast<ColorSourceType>(m_color2dBackground);
}

void VdDbGeologyElementStyle::setColor2dBackground(const ColorSourceType& source)
{
    assertWriteEnabled();
    m_color2dBackground = source;
}

VdDbGeologyElementStyle::ColorSourceType VdDbGeologyElementStyle::color3d() const
{
    assertReadEnabled();
    return static_cast<ColorSourceType>(m_color3d);
}

void VdDbGeologyElementStyle::setColor3d(const ColorSourceType& source)
{
    assertWriteEnabled();
    m_color3d = source;
}

AcRxObject* VdDbGeologyElementStyle::clone() const
{
    assertReadEnabled();
    return new VdDbGeologyElementStyle(*this);
}

Acad::ErrorStatus VdDbGeologyElementStyle::copyFrom(const AcRxObject* source)
{
    assertWriteEnabled();
    if (source == nullptr)
        return Acad::eNullObjectPointer;
    if (source == this)
        return Acad::eOk;
    // The cast also accepts a class derived from this one; the assignment then takes over the part
    // declared here and in the base.
    const VdDbGeologyElementStyle* style = VdDbGeologyElementStyle::cast(source);
    if (style == nullptr)
        return Acad::eNotThatKindOfClass;
    *this = *style;
    return Acad::eOk;
}

void VdDbGeologyElementStyle::referenceUpdate() const
{
    if (referenceCount() <= 0)
        return;
    // The manager is given a kind of object and the database, not this style, so the request is
    // not limited to objects that use the style.
    VdGoObjectManager manager;
    manager.updateObjects(VdGo::kObjectElement, database());
    manager.updateObjects(VdGo::kObjectSection, database());
    manager.updateObjects(VdGo::kObjectBoreholeView, database());
}

Acad::ErrorStatus VdDbGeologyElementStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The single writes are not tested; a failure among them is reported by the filer status
    // returned at the end.
    filer->writeInt32(m_color2dHatch);
    filer->writeInt32(m_color2dBackground);
    filer->writeInt32(m_color3d);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologyElementStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // The members keep the values they had before the read, which for a new object are the
    // defaults from the class.
    if (version == 0)
        return filer->filerStatus();
    // Read into locals first, so a read that fails part-way leaves the three members untouched.
    Adesk::Int32 values[3] = {0, 0, 0};
    for (Adesk::Int32& value : values)
        filer->readInt32(&value);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Stored values 3, 0 and 9 end up as 5, 7 and 1. The 3-D fallback differs from the default of
    // a new style, which is 3.
    m_color2dHatch = vdDbGeologyElementStyle::hatchSource(values[0]);
    m_color2dBackground = vdDbGeologyElementStyle::inRangeOrElse(values[1], kColorBackground);
    m_color3d = vdDbGeologyElementStyle::inRangeOrElse(values[2], kColorElement);
    return filer->filerStatus();
}
