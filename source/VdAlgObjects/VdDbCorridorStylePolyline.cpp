/*
 * Keeps the display components with which corridor polylines are drawn, one list for plan views
 * and one for other views. The accessors index the lists by fixed position, so construction,
 * assignment and reading each call completeComponents before the style is used. The draw-context
 * accessors pick the list by the kind of view. When a style in use changes, referenceUpdate has
 * the corridors of its drawing updated.
 */
#include "VdDbCorridorStylePolyline.h"

#include "VdAgObjectManager.h"
#include "VdRsDisplayStyle.h"
#include "vdagFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbCorridorStylePolyline, VdDbObjectStyle, 29, 6, 0, VDDBCORRIDORSTYLEPOLYLINE,
                        VdAlgObjects | Стиль струны коридора)

namespace vdDbCorridorStylePolyline
{
struct ComponentDefault
{
    const wchar_t* name;
    int visible;
};

// Row i describes list position i, so the order must follow the positions the accessors use;
// moving a row would give new components the wrong name and visibility.
const ComponentDefault kComponents[VdDbCorridorStylePolyline::kComponentCount] = {
    {L"Линии", 1},
    {L"Вершины", 0},
    {L"Проектные точки", 0},
};
} // namespace vdDbCorridorStylePolyline

VdDbCorridorStylePolyline::VdDbCorridorStylePolyline()
{
    completeComponents();
}

// The base part is default-constructed, not copied: all copying goes through operator=, which also
// fills up the lists.
VdDbCorridorStylePolyline::VdDbCorridorStylePolyline(const VdDbCorridorStylePolyline& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbCorridorStylePolyline& VdDbCorridorStylePolyline::operator=(const VdDbCorridorStylePolyline& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    // The source's lists may be short, and the base assignment knows nothing of the positions
    // needed here.
    completeComponents();
    return *this;
}

VdDbCorridorStylePolyline::~VdDbCorridorStylePolyline() = default;

AcRxObject* VdDbCorridorStylePolyline::clone() const
{
    assertReadEnabled();
    return new VdDbCorridorStylePolyline(*this);
}

Acad::ErrorStatus VdDbCorridorStylePolyline::copyFrom(const AcRxObject* other)
{
    // An object of another class is refused before anything changes; the write check follows
    // inside operator=.
    const auto* source = VdDbCorridorStylePolyline::cast(other);
    if (source == nullptr)
        return Acad::eWrongObjectType;
    *this = *source;
    return Acad::eOk;
}

// Appends the default component of every position a list lacks (all of them for a new style).
void VdDbCorridorStylePolyline::completeComponents()
{
    using vdDbCorridorStylePolyline::kComponents;
    // Each list is filled up on its own and only at its end, so components already there keep
    // their settings. A list of one component gets rows 1 and 2, both hidden; a full list is left
    // alone.
    for (AcArray<VdRsDisplayStyle*>* list : {&m_arrDisplayStyles2d, &m_arrDisplayStyles3d})
        for (int i = list->length(); i < kComponentCount; ++i)
            list->append(new VdRsDisplayStyle(kComponents[i].name, this, kComponents[i].visible, 0));
}

VdRsDisplayStyle* VdDbCorridorStylePolyline::display2dLine() const
{
    return displayStyle2dAt(kLine);
}

VdRsDisplayStyle* VdDbCorridorStylePolyline::display2dVertex() const
{
    return displayStyle2dAt(kVertex);
}

VdRsDisplayStyle* VdDbCorridorStylePolyline::display2dPoint() const
{
    return displayStyle2dAt(kPoint);
}

VdRsDisplayStyle* VdDbCorridorStylePolyline::display3dLine() const
{
    return displayStyle3dAt(kLine);
}

VdRsDisplayStyle* VdDbCorridorStylePolyline::display3dVertex() const
{
    return displayStyle3dAt(kVertex);
}

VdRsDisplayStyle* VdDbCorridorStylePolyline::display3dPoint() const
{
    return displayStyle3dAt(kPoint);
}

VdRsDisplayStyle* VdDbCorridorStylePolyline::displayLine(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dLine() : display3dLine();
}

VdRsDisplayStyle* VdDbCorridorStylePolyline::displayVertex(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dVertex() : display3dVertex();
}

VdRsDisplayStyle* VdDbCorridorStylePolyline::displayPoint(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dPoint() : display3dPoint();
}

void VdDbCorridorStylePolyline::referenceUpdate() const
{
    assertReadEnabled();
    AcDbDatabase* db = database();
    VdAgObjectManager* manager = vdagObjectManager();
    // Nothing to redraw for a style outside a database or one that no object refers to, and
    // nothing to do it with when there is no manager.
    if (db == nullptr || manager == nullptr || referenceCount() <= 0)
        return;
    manager->updateObjects(VdAg::kObjectCorridor, db);
}

Acad::ErrorStatus VdDbCorridorStylePolyline::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbCorridorStylePolyline::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer);
    // A list of one component predates the vertex and point components; whatever the base
    // read left, the accessors find every position.
    completeComponents();
    // The base status is tested only after the lists were completed, so even a failed read leaves
    // a style whose accessors work.
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // No fields follow the version number, so any version up to the current one reads the same
    // way.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    return filer->filerStatus();
}
