/*
 * Holds the corridor's regions as owned raw pointers and carries them through copying, filing,
 * measuring and erasing. A region enters the list by append, by the copy constructor or by a read;
 * removeAt and removeAll delete it. Assignment and a successful read replace the whole list, so
 * pointers taken earlier from at or atNumber dangle afterwards. Erase and unerase also keep the
 * project's corridor tree in step with the entity.
 */
#include "VdDbCorridor.h"

#include "VdAg.h"
#include "VdAgObjectManager.h"
#include "VdDbTreeNode.h"
#include "VdRsCorridorRegion.h"
#include "vdstNumberText.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxMembers.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbCorridor, VdDbStyleEntity, 29, 6, 0, VDDBCORRIDOR, VdAlgObjects | Коридор)

VdDbCorridor::VdDbCorridor() = default;

// Each region is duplicated and given the new corridor as owner, so both corridors can delete
// their own list. The copies go straight into the list instead of through append, which keeps the
// write check away from an object still under construction.
VdDbCorridor::VdDbCorridor(const VdDbCorridor& source) : VdDbStyleEntity(source)
{
    m_showTooltip = source.m_showTooltip;
    for (const VdRsCorridorRegion* region : source.m_regions)
    {
        auto* copy = new VdRsCorridorRegion(*region);
        copy->setOwnerDbObject(this);
        m_regions.append(copy);
    }
}

VdDbCorridor& VdDbCorridor::operator=(const VdDbCorridor& source)
{
    // Self-assignment has to stop here: removeAll below would delete the very regions about to be
    // copied.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbStyleEntity::operator=(source);
    m_showTooltip = source.m_showTooltip;
    removeAll();
    for (const VdRsCorridorRegion* region : source.m_regions)
        append(new VdRsCorridorRegion(*region));
    return *this;
}

VdDbCorridor::~VdDbCorridor()
{
    removeAll();
}

int VdDbCorridor::count() const
{
    assertReadEnabled();
    return m_regions.length();
}

VdRsCorridorRegion* VdDbCorridor::at(int index) const
{
    assertReadEnabled();
    return m_regions[index];
}

VdRsCorridorRegion* VdDbCorridor::atNumber(int number) const
{
    assertReadEnabled();
    for (VdRsCorridorRegion* region : m_regions)
        if (region->m_number == number)
            return region;
    return nullptr;
}

int VdDbCorridor::append(VdRsCorridorRegion* region)
{
    assertWriteEnabled();
    region->setOwnerDbObject(this);
    m_regions.append(region);
    return m_regions.length() - 1;
}

// The regions behind the removed one move down by one, so indexes answered earlier by append go
// stale: after removeAt(0) the region that was at 1 is at 0.
void VdDbCorridor::removeAt(int index)
{
    assertWriteEnabled();
    delete m_regions[index];
    m_regions.removeAt(index);
}

void VdDbCorridor::removeAll()
{
    for (VdRsCorridorRegion* region : m_regions)
        delete region;
    // Drops the pointers just freed; otherwise a later append would add behind dangling entries.
    m_regions.setLogicalLength(0);
}

int VdDbCorridor::showTooltip() const
{
    assertReadEnabled();
    return m_showTooltip;
}

void VdDbCorridor::setShowTooltip(int show)
{
    assertWriteEnabled();
    m_showTooltip = show;
}

AcRxObject* VdDbCorridor::clone() const
{
    assertReadEnabled();
    return new VdDbCorridor(*this);
}

Acad::ErrorStatus VdDbCorridor::copyFrom(const AcRxObject* other)
{
    const auto* source = VdDbCorridor::cast(other);
    if (source == nullptr)
        return Acad::eWrongObjectType;
    assertWriteEnabled();
    *this = *source;
    return Acad::eOk;
}

Adesk::Boolean VdDbCorridor::isPlanar() const
{
    return false;
}

Acad::ErrorStatus VdDbCorridor::getPlane(AcGePlane& /*plane*/, AcDb::Planarity& /*planarity*/) const
{
    return Acad::eNotApplicable;
}

Acad::ErrorStatus VdDbCorridor::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    AcDbExtents box;
    // Stays false for an empty corridor and for one whose regions all fail to measure. A single
    // failing region is only left out of the union.
    bool any = false;
    for (const VdRsCorridorRegion* region : m_regions)
    {
        AcDbExtents own;
        if (region->getGeomExtents(own) == Acad::eOk)
        {
            box.addExt(own);
            any = true;
        }
    }
    if (!any)
        return Acad::eInvalidExtents;
    return extents.set(box.minPoint(), box.maxPoint());
}

Acad::ErrorStatus VdDbCorridor::subErase(Adesk::Boolean erasing)
{
    // The base class goes first: when it refuses, the tree must stay as it is.
    if (const Acad::ErrorStatus es = VdDbStyleEntity::subErase(erasing); es != Acad::eOk)
        return es;
    // The project's corridor tree, when it is there and opens.
    const VdAgObjectManager manager;
    AcDbObjectPointer<VdDbTreeNode> tree(manager.root(VdAg::kObjectCorridor, projectGUID(), database()),
                                         AcDb::kForWrite);
    // The entity is already erased or restored by now, so a tree that does not open is no error.
    if (tree.openStatus() != Acad::eOk)
        return Acad::eOk;
    if (erasing)
        tree->remove(objectId());
    else
        tree->setAtReference(vdstIntegerToString(static_cast<int>(number()), 0, L'0'), objectId());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbCorridor::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeBoolean(m_showTooltip != 0);
    filer->writeInt32(m_regions.length());
    for (const VdRsCorridorRegion* region : m_regions)
        region->dwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbCorridor::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // The regions are read aside and take the list's place only when all of them were read.
    AcArray<VdRsCorridorRegion*> regions;
    auto discard = [&regions]() {
        for (VdRsCorridorRegion* region : regions)
            delete region;
    };
    Adesk::Boolean show = false;
    // For version 0 the list read aside stays empty, which clears the regions below, while
    // m_showTooltip keeps its value.
    if (version == kCurrentVersionNumber)
    {
        filer->readBoolean(&show);
        Adesk::Int32 count = 0;
        filer->readInt32(&count);
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        if (!vdstFilerHolds(filer, count, 1))
            return Acad::eEndOfFile;
        for (Adesk::Int32 i = 0; i < count; ++i)
        {
            auto* region = new VdRsCorridorRegion(this, VdRsCorridorRegion::ForReading{});
            // Appended before it is read, so that discard also frees the region whose read fails.
            regions.append(region);
            if ((es = region->dwgInFields(filer)) != Acad::eOk)
            {
                discard();
                return es;
            }
        }
        if (filer->filerStatus() != Acad::eOk)
        {
            discard();
            return filer->filerStatus();
        }
    }
    removeAll();
    // Only the pointers are copied: the regions now belong to m_regions, and the local array ends
    // without deleting them. discard must not run after this line.
    m_regions = regions;
    if (version == kCurrentVersionNumber)
        m_showTooltip = show ? 1 : 0;
    return Acad::eOk;
}
