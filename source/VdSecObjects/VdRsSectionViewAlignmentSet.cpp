#include "VdRsSectionViewAlignmentSet.h"

#include "VdDbSectionView.h"
#include "VdRsSectionViewAlignment.h"
#include "vdbsCompare.h"
#include "vdgeFunctions.h"
#include "vdscRecordList.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcGeContext.h"

VdRsSectionViewAlignmentSet::VdRsSectionViewAlignmentSet(AcDbObject* owner) : VdRsObject(owner), m_records(0, 8)
{
}

VdRsSectionViewAlignmentSet::VdRsSectionViewAlignmentSet(const VdRsSectionViewAlignmentSet& source)
    : VdRsObject(), m_records(0, 8)
{
    *this = source;
}

VdRsSectionViewAlignmentSet& VdRsSectionViewAlignmentSet::operator=(const VdRsSectionViewAlignmentSet& source)
{
    if (this == &source)
        return *this;
    m_nextNumber = source.m_nextNumber;
    vdscCopyRecords(m_records, source.m_records, ownerDbObject());
    return *this;
}

VdRsSectionViewAlignmentSet::~VdRsSectionViewAlignmentSet()
{
    vdscDeleteRecords(m_records);
}

void VdRsSectionViewAlignmentSet::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    vdscSetRecordsOwner(m_records, owner);
}

int VdRsSectionViewAlignmentSet::count() const
{
    assertReadEnabled();
    return m_records.length();
}

VdRsSectionViewAlignment* VdRsSectionViewAlignmentSet::at(int index) const
{
    assertReadEnabled();
    return m_records[index];
}

VdRsSectionViewAlignment* VdRsSectionViewAlignmentSet::atNumber(int number) const
{
    assertReadEnabled();
    for (VdRsSectionViewAlignment* record : m_records)
        if (record->m_number == number)
            return record;
    return nullptr;
}

VdRsSectionViewAlignment* VdRsSectionViewAlignmentSet::atOffset(double offset) const
{
    assertReadEnabled();
    for (VdRsSectionViewAlignment* record : m_records)
        if (isEqual(record->m_offset, offset, AcGeContext::gTol))
            return record;
    return nullptr;
}

int VdRsSectionViewAlignmentSet::contains(const CString& name) const
{
    assertReadEnabled();
    if (name.IsEmpty())
        return 0;
    for (const VdRsSectionViewAlignment* record : m_records)
        if (isStringEqual(record->m_name, name, 1) != 0)
            return 1;
    return 0;
}

void VdRsSectionViewAlignmentSet::append(VdRsSectionViewAlignment* record)
{
    assertWriteEnabled();
    record->m_number = m_nextNumber++;
    record->setOwnerDbObject(ownerDbObject());
    m_records.append(record);
}

void VdRsSectionViewAlignmentSet::removeAt(int index)
{
    assertWriteEnabled();
    delete m_records[index];
    m_records.removeAt(index);
}

void VdRsSectionViewAlignmentSet::removeAtNumber(int number)
{
    for (int i = 0; i < m_records.length(); ++i)
        if (m_records[i]->m_number == number)
        {
            removeAt(i);
            return;
        }
}

void VdRsSectionViewAlignmentSet::removeAll()
{
    assertWriteEnabled();
    vdscDeleteRecords(m_records);
}

int VdRsSectionViewAlignmentSet::nextNumber() const
{
    return m_nextNumber;
}

VdDbSectionView* VdRsSectionViewAlignmentSet::ownerSectionView() const
{
    assertReadEnabled();
    return VdDbSectionView::cast(ownerDbObject());
}

Acad::ErrorStatus VdRsSectionViewAlignmentSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_nextNumber);
    return vdscWriteRecords(filer, m_records);
}

Acad::ErrorStatus VdRsSectionViewAlignmentSet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    Adesk::Int32 next = 1;
    filer->readInt32(&next);
    // Read aside; taken only when every record was read.
    AcArray<VdRsSectionViewAlignment*> read(0, 8);
    if (const Acad::ErrorStatus es =
            vdscReadRecords(filer, read, [] { return new VdRsSectionViewAlignment(-1e20, 0.0, nullptr); });
        es != Acad::eOk)
        return es;
    m_nextNumber = next;
    vdscTakeRecords(m_records, read, ownerDbObject());
    return filer->filerStatus();
}
