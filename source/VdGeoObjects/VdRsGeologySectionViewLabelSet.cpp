/*
 * Keeps a list of heap-allocated labels and deletes them itself, since the array holds bare
 * pointers. Each label carries its own owner pointer, so the operations that add labels or change
 * the owner bring the two into line. Reading builds a separate list first and exchanges it for the
 * current one at the end.
 */
#include "VdRsGeologySectionViewLabelSet.h"

#include "VdRsGeologySectionViewLabel.h"
#include "vdscRecordList.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsGeologySectionViewLabelSet::VdRsGeologySectionViewLabelSet(AcDbObject* owner) : VdRsObject(owner), m_labels(0, 8)
{
}

// The base is made without an owner, so the copied labels have none either until setOwnerDbObject
// is called on the new set.
VdRsGeologySectionViewLabelSet::VdRsGeologySectionViewLabelSet(const VdRsGeologySectionViewLabelSet& source)
    : VdRsObject(), m_labels(0, 8)
{
    *this = source;
}

VdRsGeologySectionViewLabelSet& VdRsGeologySectionViewLabelSet::operator=(const VdRsGeologySectionViewLabelSet& source)
{
    if (this == &source)
        return *this;
    // A label's assignment takes the source's owner: each copy is given this set's owner.
    vdscCopyRecords(m_labels, source.m_labels, ownerDbObject());
    return *this;
}

VdRsGeologySectionViewLabelSet::~VdRsGeologySectionViewLabelSet()
{
    vdscDeleteRecords(m_labels);
}

void VdRsGeologySectionViewLabelSet::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    // The labels make their access checks through their own owner pointer; left behind, they would
    // still ask the former owner.
    vdscSetRecordsOwner(m_labels, owner);
}

int VdRsGeologySectionViewLabelSet::count() const
{
    assertReadEnabled();
    return m_labels.length();
}

VdRsGeologySectionViewLabel* VdRsGeologySectionViewLabelSet::at(int index) const
{
    assertReadEnabled();
    // The pointer stays the set's property and dangles once removeAt or removeAll has deleted the
    // label.
    return m_labels[index];
}

// The label must not be null and must come from new, because the set will delete it.
void VdRsGeologySectionViewLabelSet::append(VdRsGeologySectionViewLabel* label)
{
    assertWriteEnabled();
    label->setOwnerDbObject(ownerDbObject());
    m_labels.append(label);
}

void VdRsGeologySectionViewLabelSet::removeAt(int index)
{
    assertWriteEnabled();
    // Deleting comes first, while the slot still holds the pointer. Removing index 1 of four
    // labels turns index 2 into 1, and its marker in a full drawing from -3 into -2.
    delete m_labels[index];
    m_labels.removeAt(index);
}

// Emptying the list changes the view: it takes the write check (with undo) as every other
// change does.
void VdRsGeologySectionViewLabelSet::removeAll()
{
    assertWriteEnabled();
    vdscDeleteRecords(m_labels);
}

Acad::ErrorStatus VdRsGeologySectionViewLabelSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    return vdscWriteRecords(filer, m_labels);
}

Acad::ErrorStatus VdRsGeologySectionViewLabelSet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    if (version == 0)
        return filer->filerStatus();
    // Labels are created here without an owner and stay outside the set until every one has been
    // read.
    AcArray<VdRsGeologySectionViewLabel*> read(0, 8);
    if (const Acad::ErrorStatus es =
            vdscReadRecords(filer, read, [] { return new VdRsGeologySectionViewLabel(nullptr); });
        es != Acad::eOk)
        return es;
    // Reached only after a complete read; this is the one step that changes m_labels, and it also
    // gives the new labels the set's owner.
    vdscTakeRecords(m_labels, read, ownerDbObject());
    return filer->filerStatus();
}
