/*
 * Implements a display style whose four drawable components are found by fixed index in two
 * inherited lists, one for plan views and one for the other views. The constructor fills both
 * lists from a single table, and the display accessors pick the list by draw context and the entry
 * by number. Reading therefore checks the list lengths before it accepts a record. The four
 * switches are integers in memory but Booleans in the record, so only zero or nonzero survives
 * filing.
 */
#include "VdDbSampleLineStyle.h"

#include "VdAg.h"
#include "VdRsDisplayStyle.h"
#include "vdscStyleComponents.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbSampleLineStyle)
VD_ACRX_DEFINE_RXINIT(VdDbSampleLineStyle, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbSampleLineStyle(); }, ACRX_T("VDDBSAMPLELINESTYLE"),
                      L"VdSecObjects|Product Desc:\tСтиль линии сечения|Company:\tVardino|WEB Address:\twww.vardino.ru")

namespace vdDbSampleLineStyle
{
// The components by index: the line, its vertices, its insertion point, its source points;
// colour BYLAYER.
const VdScComponentDefault kComponents[VdDbSampleLineStyle::kComponentCount] = {
    {L"Линии", 1, L"BYLAYER"},
    {L"Вершины", 0, L"BYLAYER"},
    {L"Точка вставки", 0, L"BYLAYER"},
    {L"Исходные точки", 0, L"BYLAYER"}};
} // namespace vdDbSampleLineStyle

VdDbSampleLineStyle::VdDbSampleLineStyle()
{
    // The row order of the table becomes the component index. Moving or inserting a row would make
    // displayLine and the other accessors return the wrong component.
    for (const VdScComponentDefault& component : vdDbSampleLineStyle::kComponents)
        vdscAppendComponent(this, m_arrDisplayStyles2d, m_arrDisplayStyles3d, component);
}

// The base is default-constructed and the component table is not run; the lists and switches come
// from the assignment alone.
VdDbSampleLineStyle::VdDbSampleLineStyle(const VdDbSampleLineStyle& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbSampleLineStyle::~VdDbSampleLineStyle() = default;

VdDbSampleLineStyle& VdDbSampleLineStyle::operator=(const VdDbSampleLineStyle& source)
{
    // The write check comes before the self-assignment test, so even assigning a style to itself
    // needs write access.
    assertWriteEnabled();
    if (this == &source)
        return *this;
    VdDbObjectStyle::operator=(source);
    m_gripInsertion = source.m_gripInsertion;
    m_gripEndPoint = source.m_gripEndPoint;
    m_gripExtension = source.m_gripExtension;
    m_showDimExtension = source.m_showDimExtension;
    return *this;
}

AcRxObject* VdDbSampleLineStyle::clone() const
{
    assertReadEnabled();
    return new VdDbSampleLineStyle(*this);
}

Acad::ErrorStatus VdDbSampleLineStyle::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    // An object of another class casts to null and leaves this style unchanged. The result is eOk
    // in that case too.
    if (const VdDbSampleLineStyle* source = VdDbSampleLineStyle::cast(other); source != nullptr)
        *this = *source;
    return Acad::eOk;
}

VdRsDisplayStyle* VdDbSampleLineStyle::display(AcGiWorldDraw* context, int index) const
{
    // The index must be below kComponentCount; the constructor and the length check in dwgInFields
    // keep both lists long enough for 0 to 3.
    return vdscDisplayFor(*this, context, index);
}

VdRsDisplayStyle* VdDbSampleLineStyle::displayLine(AcGiWorldDraw* context) const
{
    return display(context, 0);
}

VdRsDisplayStyle* VdDbSampleLineStyle::displayVertex(AcGiWorldDraw* context) const
{
    return display(context, 1);
}

VdRsDisplayStyle* VdDbSampleLineStyle::displayPosition(AcGiWorldDraw* context) const
{
    return display(context, 2);
}

VdRsDisplayStyle* VdDbSampleLineStyle::displayPoint(AcGiWorldDraw* context) const
{
    return display(context, 3);
}

int VdDbSampleLineStyle::gripInsertion() const
{
    assertReadEnabled();
    return m_gripInsertion;
}

void VdDbSampleLineStyle::setGripInsertion(int value)
{
    assertWriteEnabled();
    // The value is kept as given. A 5 is returned as 5 by gripInsertion, but after the style is
    // filed and read it becomes 1. The other three setters work the same way.
    m_gripInsertion = value;
}

int VdDbSampleLineStyle::gripEndPoint() const
{
    assertReadEnabled();
    return m_gripEndPoint;
}

void VdDbSampleLineStyle::setGripEndPoint(int value)
{
    assertWriteEnabled();
    m_gripEndPoint = value;
}

int VdDbSampleLineStyle::gripExtension() const
{
    assertReadEnabled();
    return m_gripExtension;
}

void VdDbSampleLineStyle::setGripExtension(int value)
{
    assertWriteEnabled();
    m_gripExtension = value;
}

int VdDbSampleLineStyle::showDimExtension() const
{
    assertReadEnabled();
    return m_showDimExtension;
}

void VdDbSampleLineStyle::setShowDimExtension(int value)
{
    assertWriteEnabled();
    m_showDimExtension = value;
}

void VdDbSampleLineStyle::referenceUpdate() const
{
    assertReadEnabled();
    vdscUpdateStyleUsers(*this, VdAg::kObjectSampleLine);
}

Acad::ErrorStatus VdDbSampleLineStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The helper is given the style itself because dwgInFields expects the base part first and the
    // version after it; both must be written before the switches.
    if (const Acad::ErrorStatus es = vdscWriteStyleVersion(filer, *this, kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The order of these four writes must match flags[0] to flags[3] in dwgInFields. All are
    // Booleans, so a swap would not show up as a read error.
    filer->writeBoolean(m_gripInsertion != 0);
    filer->writeBoolean(m_gripEndPoint != 0);
    filer->writeBoolean(m_gripExtension != 0);
    filer->writeBoolean(m_showDimExtension != 0);
    return filer->filerStatus();
}

// A refused record changes nothing: the host reads an object whole or restores it.
Acad::ErrorStatus VdDbSampleLineStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    // The version is only checked against the current number; no later step depends on it.
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // The accessors address four components by index in both lists.
    if (!vdscHasComponents(*this, kComponentCount))
        return Acad::eFilerError;
    // The switches are read into a local array so that the members change only after the filer
    // reports that all four reads succeeded.
    Adesk::Boolean flags[4] = {};
    for (Adesk::Boolean& flag : flags)
        filer->readBoolean(&flag);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_gripInsertion = flags[0] ? 1 : 0;
    m_gripEndPoint = flags[1] ? 1 : 0;
    m_gripExtension = flags[2] ? 1 : 0;
    m_showDimExtension = flags[3] ? 1 : 0;
    return Acad::eOk;
}
