/*
 * Keeps the numbered list of alignment records that a section view shows, with lookup by number or
 * offset and filing. The storage, access checks, counter and record loop come from VdscRecordSet;
 * this code adds what is specific to the alignment record. Numbers are given only in append, so a
 * record found by number keeps that number when others are removed.
 */
#include "VdRsSectionViewAlignmentSet.h"

#include "VdDbSectionView.h"
#include "VdRsSectionViewAlignment.h"
#include "vdbsCompare.h"
#include "vdgeFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcGeContext.h"

VdRsSectionViewAlignmentSet::VdRsSectionViewAlignmentSet(AcDbObject* owner) : VdscRecordSet(owner) {}

VdRsSectionViewAlignmentSet::VdRsSectionViewAlignmentSet(const VdRsSectionViewAlignmentSet& source)
    : VdscRecordSet(nullptr)
{
    *this = source;
}

VdRsSectionViewAlignmentSet& VdRsSectionViewAlignmentSet::operator=(const VdRsSectionViewAlignmentSet& source)
{
    if (this != &source)
        copyRecords(source);
    return *this;
}

VdRsSectionViewAlignmentSet::~VdRsSectionViewAlignmentSet() = default;

VdRsSectionViewAlignment* VdRsSectionViewAlignmentSet::atNumber(int number) const
{
    assertReadEnabled();
    return recordAtNumber(number);
}

VdRsSectionViewAlignment* VdRsSectionViewAlignmentSet::atOffset(double offset) const
{
    assertReadEnabled();
    // The field is read directly as a friend, so only the set's own read check runs, not one per
    // record.
    for (VdRsSectionViewAlignment* record : m_records)
        if (isEqual(record->m_offset, offset, AcGeContext::gTol))
            return record;
    return nullptr;
}

void VdRsSectionViewAlignmentSet::append(VdRsSectionViewAlignment* record)
{
    assertWriteEnabled();
    record->m_number = takeNumber();
    appendRecord(record);
}

void VdRsSectionViewAlignmentSet::removeAtNumber(int number)
{
    if (const int index = indexOfNumber(number); index >= 0)
        removeAt(index);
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
    return writeSet(filer, kCurrentVersionNumber, true);
}

Acad::ErrorStatus VdRsSectionViewAlignmentSet::dwgInFields(AcDbDwgFiler* filer)
{
    // A blank record starts with offset -1e20, so one filed as version 0 stays undefined and
    // generateAlignments passes over it.
    return readSet(filer, kCurrentVersionNumber, true, [] { return new VdRsSectionViewAlignment(-1e20, 0.0, nullptr); });
}
