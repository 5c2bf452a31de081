/*
 * Keeps the look of geology sample lines: two lists of display components, one for plan views and
 * one for 3-D, and the reach of the end strokes. The drawing code asks for a component by meaning,
 * and displayFor turns that into a list index for the view in use. A new style fills both lists
 * from one table; a style read from a drawing has its lists adapted to the present layout before
 * the versioned fields are read.
 */
#include "VdDbGeologySampleLineStyle.h"

#include "VdGo.h"
#include "VdGoObjectManager.h"
#include "VdRsDisplayStyle.h"
#include "vdgoRegistration.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VD_ACRX_DEFINE_DESC(VdDbGeologySampleLineStyle)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologySampleLineStyle, VdDbObjectStyle, 29, 6, 0,
    []() -> AcRxObject* { return new VdDbGeologySampleLineStyle(); }, ACRX_T("VDDBGEOLOGYSAMPLELINESTYLE"),
    VDGO_APP_TEXT(L"Стиль линии геологического разреза"))

namespace vdDbGeologySampleLineStyle
{
// A row's position in the table is the index that the display functions pass to displayFor, and
// stored lists follow the same order. Moving a row would give existing drawings the wrong
// component.
struct Component
{
    const wchar_t* name;
    int visible;
};

// The components in list order with their visibility in a new style (both lists alike).
constexpr Component kComponents[VdDbGeologySampleLineStyle::kDisplayCount] = {
    {L"Сегмент", 1}, {L"Штрих", 1}, {L"Вершина", 0}, {L"Стрелка направления", 0}};

// The older layout's length: components 4 and 5 were the borehole projection and its line.
constexpr int kOlderCount = 6;

// Adds just the missing tail: a list of two gets rows 2 and 3 with their default visibility, and a
// full list is left as it is. Components already present keep their settings.
void completeList(AcArray<VdRsDisplayStyle*>& list, AcDbObject* owner)
{
    for (int i = list.length(); i < VdDbGeologySampleLineStyle::kDisplayCount; ++i)
        list.append(new VdRsDisplayStyle(kComponents[i].name, owner, kComponents[i].visible, 0));
}

// Deletes and removes the component at the index when the list holds it.
void removeComponent(AcArray<VdRsDisplayStyle*>& list, int index)
{
    if (index >= list.length())
        return;
    // The list holds plain pointers, so the object is deleted before its entry goes. Removal
    // shifts later entries down, which is why callers take the higher index first.
    delete list[index];
    list.removeAt(index);
}
} // namespace vdDbGeologySampleLineStyle

VdDbGeologySampleLineStyle::VdDbGeologySampleLineStyle()
{
    vdDbGeologySampleLineStyle::completeList(m_arrDisplayStyles2d, this);
    vdDbGeologySampleLineStyle::completeList(m_arrDisplayStyles3d, this);
}

VdDbGeologySampleLineStyle::VdDbGeologySampleLineStyle(const VdDbGeologySampleLineStyle& source)
    : VdDbObjectStyle()
{
    *this = source;
}

// Self-assignment leaves before the write check, so it needs no write access. The base class part
// is assigned first, then the stroke.
VdDbGeologySampleLineStyle& VdDbGeologySampleLineStyle::operator=(const VdDbGeologySampleLineStyle& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    m_stroke = source.m_stroke;
    return *this;
}

VdDbGeologySampleLineStyle::~VdDbGeologySampleLineStyle() = default;

AcRxObject* VdDbGeologySampleLineStyle::clone() const
{
    assertReadEnabled();
    return new VdDbGeologySampleLineStyle(*this);
}

// A null source and a source of another class are refused with different errors and change
// nothing; copying from itself succeeds without work.
Acad::ErrorStatus VdDbGeologySampleLineStyle::copyFrom(const AcRxObject* source)
{
    assertWriteEnabled();
    if (source == nullptr)
        return Acad::eNullObjectPointer;
    if (source == this)
        return Acad::eOk;
    const VdDbGeologySampleLineStyle* style = VdDbGeologySampleLineStyle::cast(source);
    if (style == nullptr)
        return Acad::eNotThatKindOfClass;
    *this = *style;
    return Acad::eOk;
}

double VdDbGeologySampleLineStyle::stroke() const
{
    assertReadEnabled();
    return m_stroke;
}

void VdDbGeologySampleLineStyle::setStroke(const double& stroke)
{
    assertWriteEnabled();
    m_stroke = stroke;
}

// Null means that the list is too short for the index; the drawing code takes that as a component
// not to draw.
VdRsDisplayStyle* VdDbGeologySampleLineStyle::displayFor(AcGiWorldDraw* draw, int index) const
{
    assertReadEnabled();
    const AcArray<VdRsDisplayStyle*>& list = isView2D(draw) != 0 ? m_arrDisplayStyles2d : m_arrDisplayStyles3d;
    return index < list.length() ? list[index] : nullptr;
}

VdRsDisplayStyle* VdDbGeologySampleLineStyle::displaySegment(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 0);
}

VdRsDisplayStyle* VdDbGeologySampleLineStyle::displayStroke(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 1);
}

VdRsDisplayStyle* VdDbGeologySampleLineStyle::displayVertex(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 2);
}

VdRsDisplayStyle* VdDbGeologySampleLineStyle::displayArrow(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 3);
}

// Indexes 4 and 5 belong to the older layout, so a list without them gives null here.
VdRsDisplayStyle* VdDbGeologySampleLineStyle::displayBoreholeProjection(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 4);
}

VdRsDisplayStyle* VdDbGeologySampleLineStyle::displayBoreholeProjectionLine(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 5);
}

// Skipped when nothing refers to the style; otherwise the sample lines of the style's own database
// are updated.
void VdDbGeologySampleLineStyle::referenceUpdate() const
{
    if (referenceCount() <= 0)
        return;
    VdGoObjectManager manager;
    manager.updateObjects(VdGo::kObjectSampleLine, database());
}

// The length of the plan list alone decides for both lists. Six components lose 5 and then 4,
// leaving 0 to 3; taking 4 first would move 5 into its place and out of reach of the second call.
void VdDbGeologySampleLineStyle::adaptComponentLists()
{
    using namespace vdDbGeologySampleLineStyle;
    if (m_arrDisplayStyles2d.length() == kOlderCount)
    {
        // Components 5 and then 4, from the 3-D list and then from the plan list; a list that
        // does not hold one has nothing to remove.
        removeComponent(m_arrDisplayStyles3d, 5);
        removeComponent(m_arrDisplayStyles3d, 4);
        removeComponent(m_arrDisplayStyles2d, 5);
        removeComponent(m_arrDisplayStyles2d, 4);
    }
    completeList(m_arrDisplayStyles2d, this);
    completeList(m_arrDisplayStyles3d, this);
}

// The order is base data, version, stroke, and dwgInFields must read it the same way. A failed
// write of the stroke shows in the filer status returned at the end.
Acad::ErrorStatus VdDbGeologySampleLineStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeDouble(m_stroke);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologySampleLineStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Runs once the base class has read its data and before the version is looked at, so that
    // version 0 styles get adapted lists as well.
    adaptComponentLists();
    // Version 0 holds no stroke, so m_stroke keeps the value it had.
    if (version == 0)
        return filer->filerStatus();
    double stroke = 0.0;
    filer->readDouble(&stroke);
    if (version == 1)
    {
        double dropped = 0.0;
        // Version 1 has a second number after the stroke; it is read to keep the filer in step for
        // the data that follows and is then discarded.
        filer->readDouble(&dropped);
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Set after the status check, so a failed read does not replace the stroke with a partial
    // value.
    m_stroke = stroke;
    return filer->filerStatus();
}
