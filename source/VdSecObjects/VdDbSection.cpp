/*
 * Keeps three lists of heap-allocated records and one style set, all owned by the section, and
 * copies, files and frees them together. The records and the style set are told that this section
 * is their owner, and the style set sends its access checks to that owner. Reading gathers the
 * whole class part in local objects first and hands it over at the end, so a failed read leaves
 * the previous lists and styles in place. The erase flag is static and shared by all sections.
 */
#include "VdDbSection.h"

#include "VdDbSectionStyleSet.h"
#include "VdRsSectionPoint.h"
#include "VdRsSectionSurface.h"
#include "VdRsSectionVolume.h"
#include "vdscRecordList.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

#include <memory>

VD_ACRX_DEFINE_DESC(VdDbSection)
VD_ACRX_DEFINE_RXINIT(VdDbSection, VdDbStyleEntity, 29, 6, 0, []() -> AcRxObject* { return new VdDbSection(); },
                      ACRX_T("VDDBSECTION"),
                      L"VdSecObjects|Product Desc:\tСечение|Company:\tVardino|WEB Address:\twww.vardino.ru")

int VdDbSection::isEraseEnable = 0;

int VdDbSection::eraseEnable()
{
    return isEraseEnable;
}

void VdDbSection::setEraseEnable(int enable)
{
    // This is a plain value and not a counter: two calls with 1 are undone by a single call with
    // 0.
    isEraseEnable = enable;
}

// The first argument reserves no storage; the second is the grow length of each list.
VdDbSection::VdDbSection() : m_points(0, 8), m_surfaces(0, 8), m_volumes(0, 8)
{
    m_styleSet = new VdDbSectionStyleSet;
    // With the section as owner, the set's read and write checks test whether the section is open.
    m_styleSet->setOwnerDbObject(this);
}

// Delegating to the default constructor is needed because the assignment writes through
// m_styleSet, which would otherwise still be null.
VdDbSection::VdDbSection(const VdDbSection& source) : VdDbSection()
{
    *this = source;
}

VdDbSection& VdDbSection::operator=(const VdDbSection& source)
{
    // Self-assignment returns before the write check, so it needs no write access.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    setPropertiesFrom(&source, true);
    VdDbStyleEntity::operator=(source);
    vdscCopyRecords(m_points, source.m_points, this);
    vdscCopyRecords(m_surfaces, source.m_surfaces, this);
    vdscCopyRecords(m_volumes, source.m_volumes, this);
    *m_styleSet = *source.m_styleSet;
    // Setting the owner again after the assignment also passes it on to every code entry in the
    // set, including the entries just copied.
    m_styleSet->setOwnerDbObject(this);
    m_switch = source.m_switch;
    m_objectId = source.m_objectId;
    return *this;
}

VdDbSection::~VdDbSection()
{
    // The lists hold plain pointers and do not delete what these point to, so the records must be
    // freed explicitly.
    vdscDeleteRecords(m_points);
    vdscDeleteRecords(m_surfaces);
    vdscDeleteRecords(m_volumes);
    delete m_styleSet;
}

AcRxObject* VdDbSection::clone() const
{
    return new VdDbSection(*this);
}

int VdDbSection::pointCount() const
{
    assertReadEnabled();
    return m_points.length();
}

VdRsSectionPoint* VdDbSection::pointAt(int index) const
{
    assertReadEnabled();
    // The index must be from 0 to pointCount() - 1. The section keeps ownership, so the caller
    // must not delete the point.
    return m_points[index];
}

void VdDbSection::pointAppend(VdRsSectionPoint* point)
{
    assertWriteEnabled();
    // The point must be non-null and created with new, and may be appended to one section only,
    // because the section deletes it later.
    point->setOwnerDbObject(this);
    m_points.append(point);
}

void VdDbSection::pointRemoveAll()
{
    assertWriteEnabled();
    // Pointers obtained earlier from pointAt are dangling after this call.
    vdscDeleteRecords(m_points);
}

int VdDbSection::surfaceCount() const
{
    assertReadEnabled();
    return m_surfaces.length();
}

VdRsSectionSurface* VdDbSection::surfaceAt(int index) const
{
    assertReadEnabled();
    return m_surfaces[index];
}

void VdDbSection::surfaceAppend(VdRsSectionSurface* surface)
{
    assertWriteEnabled();
    // Surfaces follow the same ownership rule as points: non-null, created with new, held by one
    // section.
    surface->setOwnerDbObject(this);
    m_surfaces.append(surface);
}

void VdDbSection::surfaceRemoveAll()
{
    assertWriteEnabled();
    vdscDeleteRecords(m_surfaces);
}

int VdDbSection::volumeCount() const
{
    assertReadEnabled();
    return m_volumes.length();
}

VdRsSectionVolume* VdDbSection::volumeAt(int index) const
{
    assertReadEnabled();
    return m_volumes[index];
}

void VdDbSection::volumeAppend(VdRsSectionVolume* volume)
{
    assertWriteEnabled();
    // The volume passes to this section in the same way as points and surfaces do.
    volume->setOwnerDbObject(this);
    m_volumes.append(volume);
}

void VdDbSection::volumeRemoveAll()
{
    assertWriteEnabled();
    vdscDeleteRecords(m_volumes);
}

VdDbSectionStyleSet& VdDbSection::styleSet()
{
    // No access check is made here, because the set's own accessors assert on their owner, which
    // is this section.
    return *m_styleSet;
}

const VdDbSectionStyleSet& VdDbSection::styleSet() const
{
    return *m_styleSet;
}

int VdDbSection::sectionSwitch() const
{
    assertReadEnabled();
    return m_switch;
}

AcDbObjectId VdDbSection::sectionObjectId() const
{
    assertReadEnabled();
    return m_objectId;
}

Acad::ErrorStatus VdDbSection::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // From here on the order of writes must match readFields step by step; the base part goes
    // first because dwgInFields reads it first.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = vdscWriteRecords(filer, m_points); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = vdscWriteRecords(filer, m_surfaces); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = vdscWriteRecords(filer, m_volumes); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_styleSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeBoolean(m_switch != 0);
    // Filed as a hard pointer, so the host treats the referenced object as in use when it purges.
    filer->writeHardPointerId(m_objectId);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbSection::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // The base part is read directly into this object; only the fields handled by readFields are
    // gathered aside.
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    return readFields(filer);
}

// The lists, the style set, the switch and the id are read aside and taken only when the whole
// record was read; the first record that fails ends the read with its status.
Acad::ErrorStatus VdDbSection::readFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A version 2 record, for instance, is answered with eMakeMeProxy, which lets the host keep
    // the data as a proxy object.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Nothing of this class follows in such a record, and the present lists, styles and switch
    // stay as they are.
    if (version == 0)
        return filer->filerStatus();

    AcArray<VdRsSectionPoint*> points(0, 8);
    AcArray<VdRsSectionSurface*> surfaces(0, 8);
    AcArray<VdRsSectionVolume*> volumes(0, 8);
    // Captures the lists by reference, so it frees whatever has been read when it is called,
    // including a list that is only partly filled.
    const auto dropAll = [&] {
        vdscDeleteRecords(points);
        vdscDeleteRecords(surfaces);
        vdscDeleteRecords(volumes);
    };
    // The lambda supplies a blank record for each entry to be read. This section is passed in only
    // when the lists are taken below.
    Acad::ErrorStatus es = vdscReadRecords(filer, points, [] { return new VdRsSectionPoint(0.0, 0.0, nullptr); });
    if (es == Acad::eOk)
        es = vdscReadRecords(filer, surfaces, [] { return new VdRsSectionSurface(nullptr); });
    if (es == Acad::eOk)
        es = vdscReadRecords(filer, volumes, [] { return new VdRsSectionVolume(nullptr); });
    // The temporary set has no owner, so it checks write access on itself. The unique_ptr frees it
    // on every way out.
    auto styleSet = std::make_unique<VdDbSectionStyleSet>();
    if (es == Acad::eOk)
        es = styleSet->dwgInFields(filer);
    Adesk::Boolean flag = true;
    AcDbHardPointerId id;
    if (es == Acad::eOk)
    {
        filer->readBoolean(&flag);
        filer->readHardPointerId(&id);
        // The two reads above are not checked one by one; the filer's status covers both.
        es = filer->filerStatus();
    }
    if (es != Acad::eOk)
    {
        dropAll();
        return es;
    }
    // No step from here on returns an error, so the members are replaced together.
    vdscTakeRecords(m_points, points, this);
    vdscTakeRecords(m_surfaces, surfaces, this);
    vdscTakeRecords(m_volumes, volumes, this);
    *m_styleSet = *styleSet;
    // The values were assigned into the existing set instead of swapping the pointer, so
    // references handed out by styleSet() stay valid. The owner is then passed on to the new
    // entries.
    m_styleSet->setOwnerDbObject(this);
    m_switch = flag ? 1 : 0;
    m_objectId = id;
    return Acad::eOk;
}
