#include "VdRsSectionViewProjectionSet.h"

#include "VdDbSectionView.h"
#include "VdRsSectionViewProjection.h"
#include "vdgeFunctions.h"
#include "VdScNameIndex.h"
#include "vdscRecordList.h"

#include "db/AcDbDwgFiler.h"

VdRsSectionViewProjectionSet::VdRsSectionViewProjectionSet(AcDbObject* owner) : VdRsObject(owner), m_projections(0, 8)
{
}

VdRsSectionViewProjectionSet::VdRsSectionViewProjectionSet(const VdRsSectionViewProjectionSet& source)
    : VdRsObject(), m_projections(0, 8)
{
    *this = source;
}

VdRsSectionViewProjectionSet& VdRsSectionViewProjectionSet::operator=(const VdRsSectionViewProjectionSet& source)
{
    if (this == &source)
        return *this;
    vdscDeleteRecords(m_projections);
    VdScNameIndex names;
    for (const VdRsSectionViewProjection* projection : source.m_projections)
        take(new VdRsSectionViewProjection(*projection), names);
    return *this;
}

VdRsSectionViewProjectionSet::~VdRsSectionViewProjectionSet()
{
    vdscDeleteRecords(m_projections);
}

void VdRsSectionViewProjectionSet::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    vdscSetRecordsOwner(m_projections, owner);
}

int VdRsSectionViewProjectionSet::count() const
{
    assertReadEnabled();
    return m_projections.length();
}

VdRsSectionViewProjection* VdRsSectionViewProjectionSet::at(int index) const
{
    assertReadEnabled();
    return m_projections[index];
}

int VdRsSectionViewProjectionSet::containsName(const CString& name) const
{
    if (name.IsEmpty())
        return 0;
    for (const VdRsSectionViewProjection* projection : m_projections)
        if (isStringEqual(projection->name(), name, 1) != 0)
            return 1;
    return 0;
}

int VdRsSectionViewProjectionSet::contains(const CString& name) const
{
    assertReadEnabled();
    return containsName(name);
}

CString VdRsSectionViewProjectionSet::nextName(const CString& name) const
{
    assertReadEnabled();
    VdScNameIndex names;
    indexNames(names);
    return names.nextName(name);
}

void VdRsSectionViewProjectionSet::indexNames(VdScNameIndex& names) const
{
    for (const VdRsSectionViewProjection* projection : m_projections)
        names.add(projection->name());
}

// The projection joins with a name no other projection of the set carries, chosen from the
// names of the list as the index holds them; the index then holds its name too.
void VdRsSectionViewProjectionSet::take(VdRsSectionViewProjection* projection, VdScNameIndex& names)
{
    const CString name = projection->name();
    if (names.contains(name) != 0)
    {
        // Renamed without an owner: the free name was chosen against this set already.
        projection->setOwnerDbObject(nullptr);
        projection->setName(names.nextName(name));
    }
    projection->setOwnerDbObject(ownerDbObject());
    names.add(projection->name());
    m_projections.append(projection);
}

void VdRsSectionViewProjectionSet::append(VdRsSectionViewProjection* projection)
{
    assertWriteEnabled();
    VdScNameIndex names;
    indexNames(names);
    take(projection, names);
}

void VdRsSectionViewProjectionSet::removeAt(int index)
{
    assertWriteEnabled();
    delete m_projections[index];
    m_projections.removeAt(index);
}

void VdRsSectionViewProjectionSet::removeAll()
{
    assertWriteEnabled();
    vdscDeleteRecords(m_projections);
}

VdDbSectionView* VdRsSectionViewProjectionSet::ownerView() const
{
    assertReadEnabled();
    return VdDbSectionView::cast(ownerDbObject());
}

Acad::ErrorStatus VdRsSectionViewProjectionSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    return vdscWriteRecords(filer, m_projections);
}

Acad::ErrorStatus VdRsSectionViewProjectionSet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    AcArray<VdRsSectionViewProjection*> read(0, 8);
    if (const Acad::ErrorStatus es =
            vdscReadRecords(filer, read, [] { return new VdRsSectionViewProjection(-1e20, 0.0, nullptr); });
        es != Acad::eOk)
        return es;
    vdscDeleteRecords(m_projections);
    // One index for the whole read: n projections stored under one name cost n log n.
    VdScNameIndex names;
    for (VdRsSectionViewProjection* projection : read)
        take(projection, names);
    return filer->filerStatus();
}
