#include "VdDbProfileStationDataSet.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbProfileStationDataSet, VdDbStationDataSet, 29, 6, 0, VDDBPROFILESTATIONDATASET,
                        VdPrfObjects | Набор пикетажных данных для профиля)

VdDbProfileStationDataSet::VdDbProfileStationDataSet() = default;

VdDbProfileStationDataSet::VdDbProfileStationDataSet(const VdDbProfileStationDataSet& source)
    : VdDbProfileStationDataSet()
{
    *this = source;
}

VdDbProfileStationDataSet& VdDbProfileStationDataSet::operator=(const VdDbProfileStationDataSet& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbStationDataSet::operator=(source);
    return *this;
}

VdDbProfileStationDataSet::~VdDbProfileStationDataSet() = default;

void VdDbProfileStationDataSet::assertReadEnabled() const
{
    ownerDbObject()->AcDbObject::assertReadEnabled();
}

void VdDbProfileStationDataSet::assertWriteEnabled(int autoUndo, int recordModified)
{
    ownerDbObject()->AcDbObject::assertWriteEnabled(autoUndo != 0, recordModified != 0);
}

void VdDbProfileStationDataSet::setOwnerDbObject(AcDbObject* owner)
{
    m_pOwner = owner;
}

AcDbObject* VdDbProfileStationDataSet::ownerDbObject() const
{
    return m_pOwner != nullptr ? m_pOwner : const_cast<VdDbProfileStationDataSet*>(this);
}

Acad::ErrorStatus VdDbProfileStationDataSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStationDataSet::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileStationDataSet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStationDataSet::dwgInFields(filer); es != Acad::eOk)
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
    // Series cannot be read yet; refusing keeps the stored ones from being lost.
    if (count != 0)
        return Acad::eNotImplementedYet;
    return filer->filerStatus();
}
