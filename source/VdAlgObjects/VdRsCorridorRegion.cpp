/*
 * Gathers what one corridor region consists of: its polylines and surfaces, an alignment plan and
 * a style set. Polylines and surfaces are heap records owned by the region; appending one hands it
 * over and gives it the region's owner and a pointer back to the region. A change of owner is
 * passed on to them and to the style set. Reading fills a second, temporary region and then moves
 * its contents over, so that a failure at any depth leaves this one unchanged and the temporary
 * one cleans up.
 */
#include "VdRsCorridorRegion.h"

#include "VdDbCorridor.h"
#include "VdDbCorridorStyleSet.h"
#include "VdRsCorridorPolyline.h"
#include "VdRsCorridorSurface.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"

VdRsCorridorRegion::VdRsCorridorRegion(AcDbObject* owner)
    : VdRsObject(owner), m_plan(nullptr), m_pStyleSet(new VdDbCorridorStyleSet)
{
    // The owner is set before the default styles are created.
    m_pStyleSet->setOwnerDbObject(owner);
    // The standard styles of the owner's drawing, or of the working one.
    AcDbDatabase* db = owner != nullptr ? owner->database() : nullptr;
    // The fallback serves a region without an owner and one whose owner is not yet in a drawing,
    // where database() is null.
    m_pStyleSet->createDefault(db != nullptr ? db : acdbHostApplicationServices()->workingDatabase());
}

// Skips createDefault: dwgInFields fills the style set from the drawing, so default styles would
// be made for nothing.
VdRsCorridorRegion::VdRsCorridorRegion(AcDbObject* owner, ForReading)
    : VdRsObject(owner), m_plan(nullptr), m_pStyleSet(new VdDbCorridorStyleSet)
{
    m_pStyleSet->setOwnerDbObject(owner);
}

VdRsCorridorRegion::VdRsCorridorRegion(const VdRsCorridorRegion& source)
    : VdRsObject(nullptr), m_plan(nullptr), m_pStyleSet(new VdDbCorridorStyleSet)
{
    *this = source;
}

VdRsCorridorRegion& VdRsCorridorRegion::operator=(const VdRsCorridorRegion& source)
{
    // A self-assignment would otherwise delete the polylines and surfaces that it is about to
    // copy.
    if (this == &source)
        return *this;
    m_number = source.m_number;
    m_name = source.m_name;
    m_description = source.m_description;
    m_visibility = source.m_visibility;
    polylineRemoveAll();
    // Goes through polylineAppend so that each copy gets this region's owner and back pointer,
    // which the copy constructor leaves null.
    for (const VdRsCorridorPolyline* polyline : source.m_polylines)
        polylineAppend(new VdRsCorridorPolyline(*polyline));
    surfaceRemoveAll();
    for (const VdRsCorridorSurface* surface : source.m_surfaces)
        surfaceAppend(new VdRsCorridorSurface(*surface));
    m_plan = source.m_plan;
    *m_pStyleSet = *source.m_pStyleSet;
    // Set again after the copy, so that the style set answers to this region's owner whatever the
    // assignment brought over.
    m_pStyleSet->setOwnerDbObject(ownerDbObject());
    return *this;
}

VdRsCorridorRegion::~VdRsCorridorRegion()
{
    polylineRemoveAll();
    surfaceRemoveAll();
    delete m_pStyleSet;
}

// The records received their owner when they were appended, possibly before the region had one.
// Without passing the change on they would keep the former owner, against which their read and
// write checks run.
void VdRsCorridorRegion::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    for (VdRsCorridorPolyline* polyline : m_polylines)
        polyline->setOwnerDbObject(owner);
    for (VdRsCorridorSurface* surface : m_surfaces)
        surface->setOwnerDbObject(owner);
    m_pStyleSet->setOwnerDbObject(owner);
}

int VdRsCorridorRegion::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdRsCorridorRegion::setNumber(int number)
{
    assertWriteEnabled(1, 1);
    m_number = number;
}

CString VdRsCorridorRegion::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsCorridorRegion::setName(const CString& name)
{
    assertWriteEnabled(1, 1);
    m_name = name;
}

CString VdRsCorridorRegion::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsCorridorRegion::setDescription(const CString& description)
{
    assertWriteEnabled(1, 1);
    m_description = description;
}

VdDbCorridor* VdRsCorridorRegion::ownerCorridor() const
{
    return VdDbCorridor::cast(ownerDbObject());
}

int VdRsCorridorRegion::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

void VdRsCorridorRegion::setVisibility(int visibility)
{
    assertWriteEnabled(1, 1);
    m_visibility = visibility;
}

int VdRsCorridorRegion::polylineCount() const
{
    assertReadEnabled();
    return m_polylines.length();
}

// The index must lie between 0 and polylineCount() - 1. The region keeps the polyline, and the
// pointer is good only until that polyline is removed or the region is assigned to, read again or
// deleted.
VdRsCorridorPolyline* VdRsCorridorRegion::polylineAt(int index) const
{
    assertReadEnabled();
    return m_polylines[index];
}

// Takes over the polyline, which must come from new and be in no other region, as both would
// delete it. Returns its index, 0 for the first one.
int VdRsCorridorRegion::polylineAppend(VdRsCorridorPolyline* polyline)
{
    assertWriteEnabled(1, 1);
    polyline->setOwnerDbObject(ownerDbObject());
    polyline->m_pRegion = this;
    m_polylines.append(polyline);
    return m_polylines.length() - 1;
}

// Later polylines move down by one: after removing index 1 of three, the former index 2 is index
// 1. A loop that removes while counting should therefore run from the end.
void VdRsCorridorRegion::polylineRemoveAt(int index)
{
    assertWriteEnabled(1, 1);
    delete m_polylines[index];
    m_polylines.removeAt(index);
}

// Makes no write check of its own. The destructor and the assignment come through here as well as
// dwgInFields.
void VdRsCorridorRegion::polylineRemoveAll()
{
    for (VdRsCorridorPolyline* polyline : m_polylines)
        delete polyline;
    m_polylines.setLogicalLength(0);
}

// Compares whole names without regard to case: "Edge" is found as "EDGE" but not as "Edge1".
// Returns 1 or 0, not an index.
int VdRsCorridorRegion::polylineContains(const CString& name) const
{
    assertReadEnabled();
    for (const VdRsCorridorPolyline* polyline : m_polylines)
        if (polyline->m_name.CompareNoCase(name) == 0)
            return 1;
    return 0;
}

int VdRsCorridorRegion::surfaceCount() const
{
    assertReadEnabled();
    return m_surfaces.length();
}

VdRsCorridorSurface* VdRsCorridorRegion::surfaceAt(int index) const
{
    assertReadEnabled();
    return m_surfaces[index];
}

// The same handover as in polylineAppend: the surface must come from new, and the region deletes
// it.
int VdRsCorridorRegion::surfaceAppend(VdRsCorridorSurface* surface)
{
    assertWriteEnabled(1, 1);
    surface->setOwnerDbObject(ownerDbObject());
    surface->m_pRegion = this;
    m_surfaces.append(surface);
    return m_surfaces.length() - 1;
}

void VdRsCorridorRegion::surfaceRemoveAt(int index)
{
    assertWriteEnabled(1, 1);
    delete m_surfaces[index];
    m_surfaces.removeAt(index);
}

void VdRsCorridorRegion::surfaceRemoveAll()
{
    for (VdRsCorridorSurface* surface : m_surfaces)
        delete surface;
    m_surfaces.setLogicalLength(0);
}

int VdRsCorridorRegion::surfaceContains(const CString& name) const
{
    assertReadEnabled();
    for (const VdRsCorridorSurface* surface : m_surfaces)
        if (surface->m_name.CompareNoCase(name) == 0)
            return 1;
    return 0;
}

VdRsAlignmentPlan& VdRsCorridorRegion::alignPlan()
{
    assertReadEnabled();
    return m_plan;
}

const VdRsAlignmentPlan& VdRsCorridorRegion::alignPlan() const
{
    assertReadEnabled();
    return m_plan;
}

// Do not keep the reference across dwgInFields: a successful read puts another style set in place
// and deletes the one referred to. The plan is assigned in place, so a reference from alignPlan()
// stays good.
VdDbCorridorStyleSet& VdRsCorridorRegion::styleSet()
{
    assertReadEnabled();
    return *m_pStyleSet;
}

const VdDbCorridorStyleSet& VdRsCorridorRegion::styleSet() const
{
    assertReadEnabled();
    return *m_pStyleSet;
}

Acad::ErrorStatus VdRsCorridorRegion::getGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    AcDbExtents box;
    bool any = false;
    // Serves polylines and surfaces alike. A record without extents, such as a polyline with no
    // vertices, is passed over and does not make the whole call fail.
    auto add = [&box, &any](const auto* record) {
        AcDbExtents own;
        if (record->getGeomExtents(own) == Acad::eOk)
        {
            box.addExt(own);
            any = true;
        }
    };
    for (const VdRsCorridorPolyline* polyline : m_polylines)
        add(polyline);
    for (const VdRsCorridorSurface* surface : m_surfaces)
        add(surface);
    // Without any contribution the box is still empty and its corners mean nothing, so the
    // caller's extents stay untouched.
    if (!any)
        return Acad::eInvalidExtents;
    // For example, a polyline over (0, 0) to (10, 5) and a surface over (8, -2) to (20, 4) give
    // (0, -2) to (20, 5) in plan.
    return extents.set(box.minPoint(), box.maxPoint());
}

Acad::ErrorStatus VdRsCorridorRegion::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_number);
    filer->writeString(m_name);
    filer->writeString(m_description);
    filer->writeBoolean(m_visibility != 0);
    filer->writeInt32(m_polylines.length());
    // The results of the single records are not looked at; a failed write shows in the filer's
    // status at the end.
    for (const VdRsCorridorPolyline* polyline : m_polylines)
        polyline->dwgOutFields(filer);
    filer->writeInt32(m_surfaces.length());
    for (const VdRsCorridorSurface* surface : m_surfaces)
        surface->dwgOutFields(filer);
    m_plan.dwgOutFields(filer);
    m_pStyleSet->dwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsCorridorRegion::dwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Everything is read into a fresh region and taken only when the whole record was read.
    VdRsCorridorRegion read(ownerDbObject(), ForReading{});
    // A version-0 record holds only its version number. The fields below then take the values of a
    // freshly made region.
    if (version == kCurrentVersionNumber)
    {
        Adesk::Int32 number = -1;
        filer->readInt32(&number);
        read.m_number = number;
        read.m_name = vdstReadString(filer);
        read.m_description = vdstReadString(filer);
        Adesk::Boolean visible = true;
        filer->readBoolean(&visible);
        read.m_visibility = visible ? 1 : 0;
        // Two passes over the same steps, polylines first and then surfaces, in the order in which
        // dwgOutFields writes them.
        for (const bool polylines : {true, false})
        {
            Adesk::Int32 count = 0;
            filer->readInt32(&count);
            if (filer->filerStatus() != Acad::eOk)
                return filer->filerStatus();
            // Every record files at least its version.
            if (!vdstFilerHolds(filer, count, 1))
                return Acad::eEndOfFile;
            for (Adesk::Int32 i = 0; i < count; ++i)
            {
                Acad::ErrorStatus es = Acad::eOk;
                if (polylines)
                {
                    auto* polyline = new VdRsCorridorPolyline(ownerDbObject());
                    // Points to this region and not to the temporary one, which is gone by the
                    // time the polyline is used.
                    polyline->m_pRegion = this;
                    // Appended before it is read: on a failed read the early return destroys the
                    // temporary region, which deletes this record with the others.
                    read.m_polylines.append(polyline);
                    es = polyline->dwgInFields(filer);
                }
                else
                {
                    auto* surface = new VdRsCorridorSurface(ownerDbObject());
                    surface->m_pRegion = this;
                    read.m_surfaces.append(surface);
                    es = surface->dwgInFields(filer);
                }
                if (es != Acad::eOk)
                    return es;
            }
        }
        if (const Acad::ErrorStatus es = read.m_plan.dwgInFields(filer); es != Acad::eOk)
            return es;
        if (const Acad::ErrorStatus es = read.m_pStyleSet->dwgInFields(filer); es != Acad::eOk)
            return es;
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
    }
    // Everything that can fail lies above, so from here the old contents may go.
    m_number = read.m_number;
    m_name = read.m_name;
    m_description = read.m_description;
    m_visibility = read.m_visibility;
    polylineRemoveAll();
    surfaceRemoveAll();
    m_polylines = read.m_polylines;
    m_surfaces = read.m_surfaces;
    // The records now belong to this region. Emptying the temporary arrays keeps the temporary
    // region's destructor from deleting them.
    read.m_polylines.setLogicalLength(0);
    read.m_surfaces.setLogicalLength(0);
    if (version == kCurrentVersionNumber)
    {
        m_plan = read.m_plan;
        // Swapping hands the old style set to the temporary region, which deletes it on return.
        // The new set already has the right owner from the ForReading constructor.
        std::swap(m_pStyleSet, read.m_pStyleSet);
    }
    else
        m_plan.removeAll();
    return Acad::eOk;
}
