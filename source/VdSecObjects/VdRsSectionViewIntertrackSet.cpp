/*
 * Manages the intertracks of a section view on top of the general record set, which does the
 * storing, copying and filing. This layer hands out numbers on append and, on removal, releases
 * the alignments that refer to the intertrack, so the two sets of the view stay in step.
 */
#include "VdRsSectionViewIntertrackSet.h"

#include "VdDbSectionView.h"
#include "VdRsSectionViewAlignment.h"
#include "VdRsSectionViewAlignmentSet.h"
#include "VdRsSectionViewIntertrack.h"
#include "vdgeFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsSectionViewIntertrackSet::VdRsSectionViewIntertrackSet(AcDbObject* owner) : VdscRecordSet(owner) {}

VdRsSectionViewIntertrackSet::VdRsSectionViewIntertrackSet(const VdRsSectionViewIntertrackSet& source)
    : VdscRecordSet(nullptr)
{
    *this = source;
}

VdRsSectionViewIntertrackSet& VdRsSectionViewIntertrackSet::operator=(const VdRsSectionViewIntertrackSet& source)
{
    if (this != &source)
        copyRecords(source);
    return *this;
}

VdRsSectionViewIntertrackSet::~VdRsSectionViewIntertrackSet() = default;

VdRsSectionViewIntertrack* VdRsSectionViewIntertrackSet::atNumber(int number) const
{
    assertReadEnabled();
    return recordAtNumber(number);
}

// Any number the intertrack brought along, for instance from a copy, is overwritten with one from
// the set's counter.
void VdRsSectionViewIntertrackSet::append(VdRsSectionViewIntertrack* intertrack)
{
    assertWriteEnabled();
    intertrack->m_number = takeNumber();
    appendRecord(intertrack);
}

// References are released before the base removal, while the intertrack's list can still be read.
// An alignment is released only if it names this intertrack: when 3 is removed, a listed alignment
// that uses 4 keeps its setting.
void VdRsSectionViewIntertrackSet::removeAt(int index)
{
    assertWriteEnabled();
    const VdRsSectionViewIntertrack* intertrack = m_records[index];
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
    VdscRecordSet::removeAt(index);
}

void VdRsSectionViewIntertrackSet::removeAtNumber(int number)
{
    // An unknown number is ignored; a known one goes through removeAt() so that its alignments are
    // released too.
    if (const int index = indexOfNumber(number); index >= 0)
        removeAt(index);
}

// Reads the counter without advancing it.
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
    return writeSet(filer, kCurrentVersionNumber, true);
}

Acad::ErrorStatus VdRsSectionViewIntertrackSet::dwgInFields(AcDbDwgFiler* filer)
{
    // Records are created without an owner and with default values, then filled from the filer.
    return readSet(filer, kCurrentVersionNumber, true, [] { return new VdRsSectionViewIntertrack(nullptr); });
}
