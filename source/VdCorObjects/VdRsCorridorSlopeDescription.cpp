#include "VdRsCorridorSlopeDescription.h"

#include "VdDbCorridorData.h"

VdRsCorridorSlopeDescription::VdRsCorridorSlopeDescription(VdDbCorridorData* data)
    : VdRsObject(data), m_corridorData(data)
{
}

VdRsCorridorSlopeDescription::VdRsCorridorSlopeDescription(const VdRsCorridorSlopeDescription& source)
    : VdRsObject(nullptr)
{
    *this = source;
}

VdRsCorridorSlopeDescription&
VdRsCorridorSlopeDescription::operator=(const VdRsCorridorSlopeDescription& source)
{
    if (this == &source)
        return *this;
    VdRsObject::operator=(source);
    m_name = source.m_name;
    m_description = source.m_description;
    m_corridorData = source.m_corridorData;
    m_intervalNumbers = source.m_intervalNumbers;
    m_useImplicitStations = source.m_useImplicitStations;
    m_directionType = source.m_directionType;
    m_priorityLink = source.m_priorityLink;
    m_styleId = source.m_styleId;
    m_slopeDirectionTypeMin = source.m_slopeDirectionTypeMin;
    m_slopeCalculateDirectionMin = source.m_slopeCalculateDirectionMin;
    m_slopeLineNumberMin = source.m_slopeLineNumberMin;
    m_slopeDirectionTypeMax = source.m_slopeDirectionTypeMax;
    m_slopeCalculateDirectionMax = source.m_slopeCalculateDirectionMax;
    m_slopeLineNumberMax = source.m_slopeLineNumberMax;
    return *this;
}

VdRsCorridorSlopeDescription::~VdRsCorridorSlopeDescription() = default;

void VdRsCorridorSlopeDescription::setOwnerDbObject(AcDbObject* owner)
{
    if (auto* data = dynamic_cast<VdDbCorridorData*>(owner))
        m_corridorData = data;
    VdRsObject::setOwnerDbObject(owner);
}

CString VdRsCorridorSlopeDescription::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsCorridorSlopeDescription::setName(const CString& name)
{
    assertWriteEnabled();
    if (m_name.Compare(name) != 0)
        m_name = m_corridorData != nullptr ? m_corridorData->uniqueSlopeDescriptionName(name) : name;
}

CString VdRsCorridorSlopeDescription::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsCorridorSlopeDescription::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

AcDbObjectId VdRsCorridorSlopeDescription::styleId() const
{
    assertReadEnabled();
    return m_styleId;
}

void VdRsCorridorSlopeDescription::setStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_styleId = id;
}

VdRsCorridorSlopeDescription::DirectionType VdRsCorridorSlopeDescription::directionType() const
{
    assertReadEnabled();
    return m_directionType;
}

void VdRsCorridorSlopeDescription::setDirectionType(DirectionType type)
{
    assertWriteEnabled();
    m_directionType = type;
}

VdRsCorridorSlopeDescription::LinkPriority VdRsCorridorSlopeDescription::priorityLink() const
{
    assertReadEnabled();
    return m_priorityLink;
}

void VdRsCorridorSlopeDescription::setPriorityLink(LinkPriority priority)
{
    assertWriteEnabled();
    m_priorityLink = priority;
}

VdRsCorridorSlopeDescription::DirectionType VdRsCorridorSlopeDescription::slopeDirectionTypeMin() const
{
    assertReadEnabled();
    return m_slopeDirectionTypeMin;
}

void VdRsCorridorSlopeDescription::setSlopeDirectionTypeMin(DirectionType type)
{
    assertWriteEnabled();
    m_slopeDirectionTypeMin = type;
}

VdRsCorridorSlopeDescription::SlopeCalculateDirection
VdRsCorridorSlopeDescription::slopeCalculateDirectionMin() const
{
    assertReadEnabled();
    return m_slopeCalculateDirectionMin;
}

void VdRsCorridorSlopeDescription::setSlopeCalculateDirectionMin(SlopeCalculateDirection direction)
{
    assertWriteEnabled();
    m_slopeCalculateDirectionMin = direction;
}

int VdRsCorridorSlopeDescription::slopeLineNumberMin() const
{
    assertReadEnabled();
    return m_slopeLineNumberMin;
}

void VdRsCorridorSlopeDescription::setSlopeLineNumberMin(int number)
{
    assertWriteEnabled();
    m_slopeLineNumberMin = number;
}

VdRsCorridorSlopeDescription::DirectionType VdRsCorridorSlopeDescription::slopeDirectionTypeMax() const
{
    assertReadEnabled();
    return m_slopeDirectionTypeMax;
}

void VdRsCorridorSlopeDescription::setSlopeDirectionTypeMax(DirectionType type)
{
    assertWriteEnabled();
    m_slopeDirectionTypeMax = type;
}

VdRsCorridorSlopeDescription::SlopeCalculateDirection
VdRsCorridorSlopeDescription::slopeCalculateDirectionMax() const
{
    assertReadEnabled();
    return m_slopeCalculateDirectionMax;
}

void VdRsCorridorSlopeDescription::setSlopeCalculateDirectionMax(SlopeCalculateDirection direction)
{
    assertWriteEnabled();
    m_slopeCalculateDirectionMax = direction;
}

int VdRsCorridorSlopeDescription::slopeLineNumberMax() const
{
    assertReadEnabled();
    return m_slopeLineNumberMax;
}

void VdRsCorridorSlopeDescription::setSlopeLineNumberMax(int number)
{
    assertWriteEnabled();
    m_slopeLineNumberMax = number;
}

int VdRsCorridorSlopeDescription::intervalCount() const
{
    assertReadEnabled();
    return m_intervalNumbers.length();
}

int VdRsCorridorSlopeDescription::intervalNumberAt(int index) const
{
    assertReadEnabled();
    return m_intervalNumbers[index];
}

int VdRsCorridorSlopeDescription::useImplicitStationsAt(int index) const
{
    assertReadEnabled();
    return m_useImplicitStations[index];
}

void VdRsCorridorSlopeDescription::addInterval(int number, int useImplicitStations)
{
    assertWriteEnabled();
    if (m_corridorData != nullptr)
        m_corridorData->addIntervalInOrder(m_intervalNumbers, m_useImplicitStations, number,
                                           useImplicitStations);
}
