#include "VdRsSectionViewLabelSet.h"

#include "VdDbSectionView.h"
#include "VdRsSectionViewLabel.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

namespace vdRsSectionViewLabelSet
{
void deleteAll(AcArray<VdRsSectionViewLabel*>& labels)
{
    for (VdRsSectionViewLabel* label : labels)
        delete label;
    labels.setLogicalLength(0);
}
} // namespace vdRsSectionViewLabelSet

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
    vdRsSectionViewLabelSet::deleteAll(m_labels);
    for (const VdRsSectionViewLabel* label : source.m_labels)
    {
        auto* copy = new VdRsSectionViewLabel(*label);
        copy->setOwnerDbObject(ownerDbObject());
        m_labels.append(copy);
    }
    return *this;
}

VdRsSectionViewLabelSet::~VdRsSectionViewLabelSet()
{
    vdRsSectionViewLabelSet::deleteAll(m_labels);
}

void VdRsSectionViewLabelSet::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    for (VdRsSectionViewLabel* label : m_labels)
        label->setOwnerDbObject(owner);
}

int VdRsSectionViewLabelSet::count() const
{
    assertReadEnabled();
    return m_labels.length();
}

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
    delete m_labels[index];
    m_labels.removeAt(index);
}

void VdRsSectionViewLabelSet::removeAll()
{
    assertWriteEnabled();
    vdRsSectionViewLabelSet::deleteAll(m_labels);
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
    filer->writeInt32(m_labels.length());
    for (const VdRsSectionViewLabel* label : m_labels)
        if (const Acad::ErrorStatus es = label->dwgOutFields(filer); es != Acad::eOk)
            return es;
    return filer->filerStatus();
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
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, 1))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    AcArray<VdRsSectionViewLabel*> read(0, 8);
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto* label = new VdRsSectionViewLabel(nullptr);
        const Acad::ErrorStatus es = label->dwgInFields(filer);
        read.append(label);
        if (es != Acad::eOk)
        {
            vdRsSectionViewLabelSet::deleteAll(read);
            return es;
        }
    }
    if (filer->filerStatus() != Acad::eOk)
    {
        vdRsSectionViewLabelSet::deleteAll(read);
        return filer->filerStatus();
    }
    vdRsSectionViewLabelSet::deleteAll(m_labels);
    for (VdRsSectionViewLabel* label : read)
    {
        label->setOwnerDbObject(ownerDbObject());
        m_labels.append(label);
    }
    return filer->filerStatus();
}
