#include "VdRsTarget.h"

VdRsTarget::VdRsTarget() = default;

VdRsTarget::VdRsTarget(const CString& name, const CString& description, TargetType type, const CString& key)
    : m_name(name), m_description(description), m_key(key), m_type(type)
{
}

VdRsTarget::VdRsTarget(const VdRsTarget& source) : VdRsObject(source)
{
    copyFields(source);
}

VdRsTarget& VdRsTarget::operator=(const VdRsTarget& source)
{
    if (this == &source)
        return *this;
    VdRsObject::operator=(source);
    copyFields(source);
    return *this;
}

VdRsTarget::~VdRsTarget() = default;

void VdRsTarget::copyFields(const VdRsTarget& source)
{
    m_name = source.m_name;
    m_description = source.m_description;
    m_key = source.m_key;
    m_type = source.m_type;
    m_subassemblyId = source.m_subassemblyId;
    m_calculated = source.m_calculated;
    m_value = source.m_value;
    m_surfaceLine = source.m_surfaceLine;
}

CString VdRsTarget::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsTarget::setName(const CString& name)
{
    assertWriteEnabled();
    m_name = name;
}

CString VdRsTarget::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsTarget::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

CString VdRsTarget::key() const
{
    assertReadEnabled();
    return m_key;
}

void VdRsTarget::setKey(const CString& key)
{
    m_key = key;
}

VdRsTarget::TargetType VdRsTarget::type() const
{
    assertReadEnabled();
    return m_type;
}

void VdRsTarget::setType(TargetType type)
{
    assertWriteEnabled();
    m_type = type;
}

AcDbObjectId VdRsTarget::subassemblyId() const
{
    assertReadEnabled();
    return m_subassemblyId;
}

void VdRsTarget::setSubassemblyId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_subassemblyId = id;
}

int VdRsTarget::isCalculated() const
{
    assertReadEnabled();
    return m_calculated;
}

int VdRsTarget::getOffset(double& offset) const
{
    assertReadEnabled();
    if (m_calculated != 0)
        offset = m_value;
    return m_calculated;
}

int VdRsTarget::getElevation(double& elevation) const
{
    return getOffset(elevation);
}

int VdRsTarget::getSurfacePoly(AcGePolyline2d& line) const
{
    assertReadEnabled();
    if (m_calculated != 0)
        line = m_surfaceLine;
    return m_calculated;
}

void VdRsTarget::setCalculatedOffsetElevation(double value)
{
    assertWriteEnabled();
    if (m_type == kTargetSurface)
        return;
    m_value = value;
    m_calculated = 1;
}

void VdRsTarget::setSurfacePoly(const AcGePolyline2d& line)
{
    assertWriteEnabled();
    m_surfaceLine = line;
    m_calculated = 1;
}
