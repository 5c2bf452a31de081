/*
 * Owns the labels of a section view and keeps them in order, with the same owner as the set.
 * Labels enter by append, by copying another set or by reading a file, and each of these ways
 * gives them this set's owner; they are deleted on removal and with the set. Positions are plain
 * indexes, so a removal shifts the later labels down by one.
 */
#include "VdRsSectionViewLabelSet.h"

#include "VdDbSectionView.h"
#include "VdRsSectionViewLabel.h"
#include "vdscRecordList.h"

#include "db/AcDbDwgFiler.h"

VdRsSectionViewLabelSet::VdRsSectionViewLabelSet(AcDbObject* owner) : VdRsObject(owner), m_labels(0, 8)
{
}

VdRsSectionViewLabelSet::VdRsSectionViewLabelSet(const VdRsSectionViewLabelSet& source)
    : VdRsObject(), m_labels(0, 8)
{
    *this = source;
}

VdRsSectionViewLabelSet& VdRsSectionViewLabelSet::operator=(const VdRsSectionViewLabelSet& source)
{
    if (this == &source)
        return *this;
    vdscCopyRecords(m_labels, source.m_labels, ownerDbObject());
    return *this;
}

VdRsSectionViewLabelSet::~VdRsSectionViewLabelSet()
{
    vdscDeleteRecords(m_labels);
}

// The owner answers the labels' access checks, so it must be passed on to them together with the
// set's own.
void VdRsSectionViewLabelSet::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    vdscSetRecordsOwner(m_labels, owner);
}

int VdRsSectionViewLabelSet::count() const
{
    assertReadEnabled();
    return m_labels.length();
}

// The index is not checked here; callers keep it within 0 to count() - 1. The set keeps ownership
// of the label returned.
VdRsSectionViewLabel* VdRsSectionViewLabelSet::at(int index) const
{
    assertReadEnabled();
    return m_labels[index];
}

void VdRsSectionViewLabelSet::append(VdRsSectionViewLabel* label)
{
    assertWriteEnabled();
    label->setOwnerDbObject(ownerDbObject());
    m_labels.append(label);
}

void VdRsSectionViewLabelSet::removeAt(int index)
{
    assertWriteEnabled();
    // Deleted before its slot goes, while the pointer is still in the list; pointers obtained from
    // at() for this label are invalid from here on.
    delete m_labels[index];
    m_labels.removeAt(index);
}

void VdRsSectionViewLabelSet::removeAll()
{
    assertWriteEnabled();
    vdscDeleteRecords(m_labels);
}

VdDbSectionView* VdRsSectionViewLabelSet::ownerView() const
{
    assertReadEnabled();
    return VdDbSectionView::cast(ownerDbObject());
}

Acad::ErrorStatus VdRsSectionViewLabelSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    return vdscWriteRecords(filer, m_labels);
}

Acad::ErrorStatus VdRsSectionViewLabelSet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    // Labels gather in a local list and replace the current ones only after all were read, which
    // is what keeps the set unchanged on failure. They are made without an owner and get it in the
    // take-over.
    AcArray<VdRsSectionViewLabel*> read(0, 8);
    if (const Acad::ErrorStatus es = vdscReadRecords(filer, read, [] { return new VdRsSectionViewLabel(nullptr); });
        es != Acad::eOk)
        return es;
    vdscTakeRecords(m_labels, read, ownerDbObject());
    return filer->filerStatus();
}
