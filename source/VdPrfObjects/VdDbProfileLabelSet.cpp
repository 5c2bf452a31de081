#include "VdDbProfileLabelSet.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbProfileLabelSet, VdDbLabelSet, 29, 6, 0, VDDBPROFILELABELSET,
                        VdPrfObjects | Набор подписей профиля)

VdDbProfileLabelSet::VdDbProfileLabelSet() = default;

VdDbProfileLabelSet::VdDbProfileLabelSet(const VdDbProfileLabelSet& source) : VdDbProfileLabelSet()
{
    *this = source;
}

VdDbProfileLabelSet& VdDbProfileLabelSet::operator=(const VdDbProfileLabelSet& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbLabelSet::operator=(source);
    return *this;
}

VdDbProfileLabelSet::~VdDbProfileLabelSet() = default;

void VdDbProfileLabelSet::assertReadEnabled() const
{
    ownerDbObject()->AcDbObject::assertReadEnabled();
}

void VdDbProfileLabelSet::assertWriteEnabled(int autoUndo, int recordModified)
{
    ownerDbObject()->AcDbObject::assertWriteEnabled(autoUndo != 0, recordModified != 0);
}

void VdDbProfileLabelSet::setOwnerDbObject(AcDbObject* owner)
{
    m_pOwner = owner;
}

AcDbObject* VdDbProfileLabelSet::ownerDbObject() const
{
    return m_pOwner != nullptr ? m_pOwner : const_cast<VdDbProfileLabelSet*>(this);
}

Acad::ErrorStatus VdDbProfileLabelSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileLabelSet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgInFields(filer); es != Acad::eOk)
        return es;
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
    if (count < 0)
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    // Generators cannot be read yet; refusing keeps the stored ones from being lost.
    if (count != 0)
        return Acad::eNotImplementedYet;
    return filer->filerStatus();
}
