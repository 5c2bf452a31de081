/*
 * Owns the heap-allocated labels behind the list: they are taken over on append, cloned on copy,
 * and deleted on removal, on replacement and at destruction. Assignment and reading both build a
 * complete second list first and only then swap it in after deleteLabels, so the old labels stay
 * in place until the new ones are ready. The list accessors assert read or write state before
 * touching the list, while deleteLabels leaves that check to its callers.
 */
#include "VdRsGeologySectionLabelSet.h"

#include "VdRsGeologySectionLabel.h"
#include "vdgoFiling.h"

#include "db/AcDbDwgFiler.h"

VdRsGeologySectionLabelSet::VdRsGeologySectionLabelSet(AcDbObject* owner) : VdRsObject(owner), m_labels(0, 8)
{
}

VdRsGeologySectionLabelSet::VdRsGeologySectionLabelSet(const VdRsGeologySectionLabelSet& source)
    : VdRsObject(), m_labels(0, 8)
{
    *this = source;
}

VdRsGeologySectionLabelSet& VdRsGeologySectionLabelSet::operator=(const VdRsGeologySectionLabelSet& source)
{
    if (this == &source)
        return *this;
    AcArray<VdRsGeologySectionLabel*> copies(0, 8);
    for (int i = 0; i < source.m_labels.length(); ++i)
    {
        // Null entries are dropped, so the copy can be shorter than the source: A, null, B arrives
        // as A, B, and B moves from index 2 to 1.
        if (source.m_labels[i] == nullptr)
            continue;
        auto* copy = new VdRsGeologySectionLabel(*source.m_labels[i]);
        copy->setOwnerDbObject(ownerDbObject());
        copies.append(copy);
    }
    deleteLabels();
    // Copies pointers only; the local array then goes away without deleting the labels, which now
    // belong to m_labels.
    m_labels = copies;
    return *this;
}

VdRsGeologySectionLabelSet::~VdRsGeologySectionLabelSet()
{
    deleteLabels();
}

void VdRsGeologySectionLabelSet::deleteLabels()
{
    for (int i = 0; i < m_labels.length(); ++i)
        delete m_labels[i];
    // Forgets the deleted pointers, so a later call, such as the destructor's after
    // labelRemoveAll, finds nothing to delete twice.
    m_labels.setLogicalLength(0);
}

void VdRsGeologySectionLabelSet::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    for (int i = 0; i < m_labels.length(); ++i)
        if (m_labels[i] != nullptr)
            m_labels[i]->setOwnerDbObject(owner);
}

int VdRsGeologySectionLabelSet::labelCount() const
{
    assertReadEnabled();
    return m_labels.length();
}

VdRsGeologySectionLabel* VdRsGeologySectionLabelSet::labelAt(int index) const
{
    assertReadEnabled();
    return m_labels[index];
}

void VdRsGeologySectionLabelSet::labelAppend(VdRsGeologySectionLabel* label)
{
    assertWriteEnabled();
    label->setOwnerDbObject(ownerDbObject());
    m_labels.append(label);
}

void VdRsGeologySectionLabelSet::labelRemoveAt(int index)
{
    assertWriteEnabled();
    delete m_labels[index];
    // Later labels also change their selection marker, which drawing derives from the index: label
    // 3 with marker -4 becomes label 2 with marker -3.
    m_labels.removeAt(index);
}

// Emptying the list changes the section: it takes the write check (with undo) as every
// other change does.
void VdRsGeologySectionLabelSet::labelRemoveAll()
{
    assertWriteEnabled();
    deleteLabels();
}

Acad::ErrorStatus VdRsGeologySectionLabelSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_labels.length());
    for (int i = 0; i < m_labels.length(); ++i)
        m_labels[i]->dwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsGeologySectionLabelSet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // A label files at least its tagged version: a count the record cannot hold is refused
    // before anything is allocated.
    if (!vdgoCountFits(filer, count, 1))
        return Acad::eFilerError;
    AcArray<VdRsGeologySectionLabel*> read(0, 8);
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto* label = new VdRsGeologySectionLabel(nullptr);
        Acad::ErrorStatus es = label->dwgInFields(filer);
        // The filer is asked as well, so a label joins the list only when both report success.
        if (es == Acad::eOk)
            es = filer->filerStatus();
        if (es != Acad::eOk)
        {
            delete label;
            // The labels read so far belong to the local array alone and would leak: if the third
            // of five fails, it and the two before it are freed.
            for (int j = 0; j < read.length(); ++j)
                delete read[j];
            return es;
        }
        read.append(label);
    }
    deleteLabels();
    m_labels = read;
    // Hands the set's unchanged owner to the new labels, which were built with none.
    setOwnerDbObject(ownerDbObject());
    return filer->filerStatus();
}
