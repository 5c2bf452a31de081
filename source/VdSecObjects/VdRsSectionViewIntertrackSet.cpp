#include "VdRsSectionViewIntertrackSet.h"

#include "VdDbSectionView.h"
#include "VdRsSectionViewAlignment.h"
#include "VdRsSectionViewAlignmentSet.h"
#include "VdRsSectionViewIntertrack.h"
#include "vdgeFunctions.h"
#include "vdscRecordList.h"

#include "db/AcDbDwgFiler.h"

VdRsSectionViewIntertrackSet::VdRsSectionViewIntertrackSet(AcDbObject* owner) : VdRsObject(owner), m_records(0, 8)
{
}

VdRsSectionViewIntertrackSet::VdRsSectionViewIntertrackSet(const VdRsSectionViewIntertrackSet& source)
    : VdRsObject(), m_records(0, 8)
{
    *this = source;
}

VdRsSectionViewIntertrackSet& VdRsSectionViewIntertrackSet::operator=(const VdRsSectionViewIntertrackSet& source)
{
    if (this == &source)
        return *this;
    m_nextNumber = source.m_nextNumber;
    vdscCopyRecords(m_records, source.m_records, ownerDbObject());
    return *this;
}

VdRsSectionViewIntertrackSet::~VdRsSectionViewIntertrackSet()
{
    vdscDeleteRecords(m_records);
}

void VdRsSectionViewIntertrackSet::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    vdscSetRecordsOwner(m_records, owner);
}

int VdRsSectionViewIntertrackSet::count() const
{
    assertReadEnabled();
    return m_records.length();
}

VdRsSectionViewIntertrack* VdRsSectionViewIntertrackSet::at(int index) const
{
    assertReadEnabled();
    return m_records[index];
}

VdRsSectionViewIntertrack* VdRsSectionViewIntertrackSet::atNumber(int number) const
{
    assertReadEnabled();
    for (VdRsSectionViewIntertrack* record : m_records)
        if (record->m_number == number)
            return record;
    return nullptr;
}

int VdRsSectionViewIntertrackSet::contains(const CString& name) const
{
    assertReadEnabled();
    if (name.IsEmpty())
        return 0;
    for (const VdRsSectionViewIntertrack* record : m_records)
        if (isStringEqual(record->m_name, name, 1) != 0)
            return 1;
    return 0;
}

void VdRsSectionViewIntertrackSet::append(VdRsSectionViewIntertrack* intertrack)
{
    assertWriteEnabled();
    intertrack->m_number = m_nextNumber++;
    intertrack->setOwnerDbObject(ownerDbObject());
    m_records.append(intertrack);
}

void VdRsSectionViewIntertrackSet::removeAt(int index)
{
    assertWriteEnabled();
    VdRsSectionViewIntertrack* intertrack = m_records[index];
    if (VdDbSectionView* view = ownerSectionView(); view != nullptr)
    {
        VdRsSectionViewAlignmentSet& alignments = view->alignmentSet();
        for (int number : intertrack->m_alignments)
        {
            VdRsSectionViewAlignment* record = alignments.atNumber(number);
            if (record != nullptr && record->useIntertrack() != 0 &&
                record->intertrackNumber() == intertrack->m_number)
                record->setUseIntertrack(0);
        }
    }
    delete intertrack;
    m_records.removeAt(index);
}

void VdRsSectionViewIntertrackSet::removeAtNumber(int number)
{
    for (int i = 0; i < m_records.length(); ++i)
        if (m_records[i]->m_number == number)
        {
            removeAt(i);
            return;
        }
}

void VdRsSectionViewIntertrackSet::removeAll()
{
    assertWriteEnabled();
    vdscDeleteRecords(m_records);
}

int VdRsSectionViewIntertrackSet::nextNumber() const
{
    return m_nextNumber;
}

VdDbSectionView* VdRsSectionViewIntertrackSet::ownerSectionView() const
{
    return VdDbSectionView::cast(ownerDbObject());
}

Acad::ErrorStatus VdRsSectionViewIntertrackSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_nextNumber);
    return vdscWriteRecords(filer, m_records);
}

Acad::ErrorStatus VdRsSectionViewIntertrackSet::dwgInFields(AcDbDwgFiler* filer)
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
    AcArray<VdRsSectionViewIntertrack*> read(0, 8);
    if (const Acad::ErrorStatus es = vdscReadRecords(filer, read, [] { return new VdRsSectionViewIntertrack(nullptr); });
        es != Acad::eOk)
        return es;
    m_nextNumber = next;
    vdscTakeRecords(m_records, read, ownerDbObject());
    return filer->filerStatus();
}
