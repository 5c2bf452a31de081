/*
 * Files a style object with a separate version number behind it and leaves everything else to the
 * base class. Writing and reading both run the base part first, so the number is met at the same
 * place in either direction.
 */
#include "VdDbStationDataSet.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbStationDataSet, VdDbStyleObject, 29, 6, 3071, VDDBSTATIONDATASET, VdStyles | Набор пикетажных данных)

VdDbStationDataSet::VdDbStationDataSet() = default;

VdDbStationDataSet::VdDbStationDataSet(const VdDbStationDataSet& source) : VdDbStyleObject(source) {}

VdDbStationDataSet::~VdDbStationDataSet() = default;

VdDbStationDataSet& VdDbStationDataSet::operator=(const VdDbStationDataSet& source)
{
    assertWriteEnabled();
    VdDbStyleObject::operator=(source);
    return *this;
}

Acad::ErrorStatus VdDbStationDataSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbStyleObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbStationDataSet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbStyleObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Versions 0 and 1 both pass. The base part has already been read into the object when a
    // higher version is refused.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    return filer->filerStatus();
}
