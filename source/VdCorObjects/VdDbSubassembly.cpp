#include "VdDbSubassembly.h"

#include "VdCrParam.h"
#include "VdCrSubassembly.h"
#include "VdRsAppliedSubassembly.h"
#include "vdcrFunctions.h"

#include "VdRsCorridorPoint.h"

#include "db/AcDbExtents.h"
#include "ge/AcArray.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbSubassembly, VdDbStyleEntity, 29, 6, 3071, VDDBSUBASSEMBLY,
                        VdCrObjects | Object of VdDbSubassembly)

VdDbSubassembly::VdDbSubassembly() : m_appliedSubassembly(new VdRsAppliedSubassembly())
{
    m_appliedSubassembly->setOwnerDbObject(this);
}

VdDbSubassembly::~VdDbSubassembly()
{
    delete m_appliedSubassembly;
}

VdRsAppliedSubassembly* VdDbSubassembly::appliedSubassembly() const
{
    return m_appliedSubassembly;
}

CString VdDbSubassembly::subassemblyBaseClassName() const
{
    assertReadEnabled();
    return m_subassemblyBaseClassName;
}

void VdDbSubassembly::setSubassemblyBaseClassName(const CString& name)
{
    m_subassemblyBaseClassName = name;
    const VdCrSubassembly* kind = vdcrSubassemblyBaseClass(name);
    m_libraryItemName = kind != nullptr ? kind->name() : name;
}

VdCrSubassembly* VdDbSubassembly::subassemblyBaseClass() const
{
    return vdcrSubassemblyBaseClass(m_subassemblyBaseClassName);
}

AcDbObjectId VdDbSubassembly::idAssembly() const
{
    assertReadEnabled();
    return m_idAssembly;
}

void VdDbSubassembly::setIdAssembly(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_idAssembly = id;
}

Acad::ErrorStatus VdDbSubassembly::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    for (const VdRsCorridorPoint* point : m_appliedSubassembly->points())
        extents.addPoint(point->asPoint3d());
    return Acad::eOk;
}

CString VdDbSubassembly::libraryItemName() const
{
    assertReadEnabled();
    return m_libraryItemName;
}

void VdDbSubassembly::setLibraryItemName(const CString& name)
{
    assertWriteEnabled();
    m_libraryItemName = name;
}

int VdDbSubassembly::getInputParamByKey(const CString& key, VdCrParam& param) const
{
    assertReadEnabled();
    const VdCrSubassembly* kind = subassemblyBaseClass();
    if (kind == nullptr)
        return 0;
    AcArray<VdCrParam> params;
    kind->GetInputParameters(params, 0);
    for (const VdCrParam& declared : params)
    {
        if (declared.key().Compare(key) != 0)
            continue;
        param = declared;
        if (const VdRsParamValue* changed = m_appliedSubassembly->changedParamByKey(key))
            param.setParamValue(*changed);
        return 1;
    }
    return 0;
}
