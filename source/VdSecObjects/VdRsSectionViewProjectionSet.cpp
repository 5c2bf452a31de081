#include "VdRsSectionViewProjectionSet.h"

#include "VdDbSectionView.h"
#include "VdRsSectionViewProjection.h"
#include "vdgeFunctions.h"
#include "VdScNameIndex.h"

#include "db/AcDbDwgFiler.h"

VdRsSectionViewProjectionSet::VdRsSectionViewProjectionSet(AcDbObject* owner) : VdscRecordSet(owner) {}

VdRsSectionViewProjectionSet::VdRsSectionViewProjectionSet(const VdRsSectionViewProjectionSet& source)
    : VdscRecordSet(nullptr)
{
    *this = source;
}

VdRsSectionViewProjectionSet& VdRsSectionViewProjectionSet::operator=(const VdRsSectionViewProjectionSet& source)
{
    if (this == &source)
        return *this;
    vdscDeleteRecords(m_records);
    VdScNameIndex names;
    for (const VdRsSectionViewProjection* projection : source.m_records)
        take(new VdRsSectionViewProjection(*projection), names);
    return *this;
}

VdRsSectionViewProjectionSet::~VdRsSectionViewProjectionSet() = default;

CString VdRsSectionViewProjectionSet::nextName(const CString& name) const
{
    assertReadEnabled();
    VdScNameIndex names;
    indexNames(names);
    return names.nextName(name);
}

void VdRsSectionViewProjectionSet::indexNames(VdScNameIndex& names) const
{
    for (const VdRsSectionViewProjection* projection : m_records)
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
    names.add(projection->name());
    appendRecord(projection);
}

void VdRsSectionViewProjectionSet::append(VdRsSectionViewProjection* projection)
{
    assertWriteEnabled();
    VdScNameIndex names;
    indexNames(names);
    take(projection, names);
}

VdDbSectionView* VdRsSectionViewProjectionSet::ownerView() const
{
    assertReadEnabled();
    return VdDbSectionView::cast(ownerDbObject());
}

Acad::ErrorStatus VdRsSectionViewProjectionSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    return writeSet(filer, kCurrentVersionNumber, false);
}

Acad::ErrorStatus VdRsSectionViewProjectionSet::dwgInFields(AcDbDwgFiler* filer)
{
    return readSet(
        filer, kCurrentVersionNumber, false, [] { return new VdRsSectionViewProjection(-1e20, 0.0, nullptr); },
        [this](AcArray<VdRsSectionViewProjection*>& read) {
            vdscDeleteRecords(m_records);
            // One index for the whole read: n projections stored under one name cost n log n.
            VdScNameIndex names;
            for (VdRsSectionViewProjection* projection : read)
                take(projection, names);
            read.setLogicalLength(0);
        });
}
