#include "VdRsCorridorSurfaceDescription.h"

#include "VdDbCorridorData.h"

VdRsCorridorSurfaceDescription::VdRsCorridorSurfaceDescription(VdDbCorridorData* data)
    : VdRsObject(data), m_corridorData(data)
{
}

VdRsCorridorSurfaceDescription::VdRsCorridorSurfaceDescription(const VdRsCorridorSurfaceDescription& source)
    : VdRsObject(nullptr)
{
    *this = source;
}

VdRsCorridorSurfaceDescription&
VdRsCorridorSurfaceDescription::operator=(const VdRsCorridorSurfaceDescription& source)
{
    if (this == &source)
        return *this;
    VdRsObject::operator=(source);
    m_name = source.m_name;
    m_description = source.m_description;
    m_corridorData = source.m_corridorData;
    m_intervalNumbers = source.m_intervalNumbers;
    m_useImplicitStations = source.m_useImplicitStations;
    m_codes = source.m_codes;
    m_styleId = source.m_styleId;
    m_boundaryType = source.m_boundaryType;
    m_directionType = source.m_directionType;
    m_priorityLink = source.m_priorityLink;
    m_useDifferentTypeLinks = source.m_useDifferentTypeLinks;
    return *this;
}

VdRsCorridorSurfaceDescription::~VdRsCorridorSurfaceDescription() = default;

void VdRsCorridorSurfaceDescription::setOwnerDbObject(AcDbObject* owner)
{
    if (auto* data = dynamic_cast<VdDbCorridorData*>(owner))
        m_corridorData = data;
    VdRsObject::setOwnerDbObject(owner);
}

CString VdRsCorridorSurfaceDescription::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsCorridorSurfaceDescription::setName(const CString& name)
{
    assertWriteEnabled();
    if (m_name.Compare(name) != 0)
        m_name = m_corridorData != nullptr ? m_corridorData->uniqueSurfaceDescriptionName(name) : name;
}

CString VdRsCorridorSurfaceDescription::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsCorridorSurfaceDescription::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

AcDbObjectId VdRsCorridorSurfaceDescription::styleId() const
{
    assertReadEnabled();
    return m_styleId;
}

void VdRsCorridorSurfaceDescription::setStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_styleId = id;
}

VdRsCorridorSurfaceDescription::BoundaryType VdRsCorridorSurfaceDescription::boundaryType() const
{
    assertReadEnabled();
    return m_boundaryType;
}

void VdRsCorridorSurfaceDescription::setBoundaryType(BoundaryType type)
{
    assertWriteEnabled();
    m_boundaryType = type;
}

VdRsCorridorSurfaceDescription::DirectionType VdRsCorridorSurfaceDescription::directionType() const
{
    assertReadEnabled();
    return m_directionType;
}

void VdRsCorridorSurfaceDescription::setDirectionType(DirectionType type)
{
    assertWriteEnabled();
    m_directionType = type;
}

VdRsCorridorSurfaceDescription::LinkPriority VdRsCorridorSurfaceDescription::priorityLink() const
{
    assertReadEnabled();
    return m_priorityLink;
}

void VdRsCorridorSurfaceDescription::setPriorityLink(LinkPriority priority)
{
    assertWriteEnabled();
    m_priorityLink = priority;
}

int VdRsCorridorSurfaceDescription::useDifferentTypeLinks() const
{
    assertReadEnabled();
    return m_useDifferentTypeLinks;
}

void VdRsCorridorSurfaceDescription::setUseDifferentTypeLinks(int use)
{
    assertWriteEnabled();
    m_useDifferentTypeLinks = use;
}

int VdRsCorridorSurfaceDescription::numCodes() const
{
    assertReadEnabled();
    return m_codes.length();
}

const VdCrSelectedCode& VdRsCorridorSurfaceDescription::getCodeAt(int index) const
{
    assertReadEnabled();
    return m_codes[index];
}

void VdRsCorridorSurfaceDescription::appendCode(const VdCrSelectedCode& code)
{
    assertWriteEnabled();
    m_codes.append(code);
}

int VdRsCorridorSurfaceDescription::intervalCount() const
{
    assertReadEnabled();
    return m_intervalNumbers.length();
}

int VdRsCorridorSurfaceDescription::intervalNumberAt(int index) const
{
    assertReadEnabled();
    return m_intervalNumbers[index];
}

int VdRsCorridorSurfaceDescription::useImplicitStationsAt(int index) const
{
    assertReadEnabled();
    return m_useImplicitStations[index];
}

void VdRsCorridorSurfaceDescription::addInterval(int number, int useImplicitStations)
{
    assertWriteEnabled();
    if (m_corridorData != nullptr)
        m_corridorData->addIntervalInOrder(m_intervalNumbers, m_useImplicitStations, number,
                                           useImplicitStations);
}
