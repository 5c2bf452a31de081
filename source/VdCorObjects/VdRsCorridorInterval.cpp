#include "VdRsCorridorInterval.h"

#include "VdDbAssembly.h"
#include "VdDbCorridorData.h"
#include "VdRsTarget.h"

#include "db/AcDbObjectPointer.h"

VdRsCorridorInterval::VdRsCorridorInterval(double stationStart, double stationEnd, AcDbObject* owner)
    : VdRsObject(owner), m_stationStart(stationStart), m_stationEnd(stationEnd)
{
}

VdRsCorridorInterval::VdRsCorridorInterval(const VdRsCorridorInterval& source) : VdRsObject(source)
{
    *this = source;
}

VdRsCorridorInterval& VdRsCorridorInterval::operator=(const VdRsCorridorInterval& source)
{
    if (this == &source)
        return *this;
    m_number = source.m_number;
    m_name = source.m_name;
    m_stationStart = source.m_stationStart;
    m_stationEnd = source.m_stationEnd;
    m_isTransition = source.m_isTransition;
    m_assemblyId = source.m_assemblyId;
    deleteTargets();
    for (const VdRsTarget* target : source.m_targets)
    {
        auto* copy = new VdRsTarget(*target);
        copy->setOwnerDbObject(ownerDbObject());
        m_targets.append(copy);
    }
    return *this;
}

VdRsCorridorInterval::~VdRsCorridorInterval()
{
    deleteTargets();
}

void VdRsCorridorInterval::deleteTargets()
{
    for (VdRsTarget* target : m_targets)
        delete target;
    m_targets.setLogicalLength(0);
}

void VdRsCorridorInterval::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    for (VdRsTarget* target : m_targets)
        target->setOwnerDbObject(owner);
}

unsigned long VdRsCorridorInterval::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdRsCorridorInterval::setNumber(unsigned long number)
{
    assertWriteEnabled();
    m_number = number;
}

CString VdRsCorridorInterval::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsCorridorInterval::setName(const CString& name)
{
    assertWriteEnabled();
    m_name = name;
    const auto* data = dynamic_cast<const VdDbCorridorData*>(ownerDbObject());
    if (data == nullptr)
        return;
    m_name = VdDbCorridorData::uniqueName(name,
                                          [&](const CString& candidate)
                                          {
                                              for (int i = 0; i < data->intervalCount(); ++i)
                                              {
                                                  const VdRsCorridorInterval* other = data->intervalAt(i);
                                                  if (other != this && other->m_number != m_number &&
                                                      other->m_name.Compare(candidate) == 0)
                                                      return true;
                                              }
                                              return false;
                                          });
}

double VdRsCorridorInterval::stationStart() const
{
    assertReadEnabled();
    return m_stationStart;
}

void VdRsCorridorInterval::setStationStart(double station)
{
    assertWriteEnabled();
    m_stationStart = station;
}

double VdRsCorridorInterval::stationEnd() const
{
    assertReadEnabled();
    return m_stationEnd;
}

void VdRsCorridorInterval::setStationEnd(double station)
{
    assertWriteEnabled();
    m_stationEnd = station;
}

int VdRsCorridorInterval::isTransition() const
{
    assertReadEnabled();
    return m_isTransition;
}

void VdRsCorridorInterval::setIsTransition(int transition)
{
    assertWriteEnabled();
    m_isTransition = transition;
}

AcDbObjectId VdRsCorridorInterval::assemblyId() const
{
    assertReadEnabled();
    return m_assemblyId;
}

void VdRsCorridorInterval::setAssemblyId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_assemblyId = id;
    deleteTargets();
    AcDbObjectPointer<VdDbAssembly> assembly(id, AcDb::kForRead);
    if (assembly.openStatus() != Acad::eOk)
        return;
    assembly->getAllTargets(m_targets, ownerDbObject());
    for (VdRsTarget* target : m_targets)
        target->setOwnerDbObject(ownerDbObject());
}

const AcArray<VdRsTarget*>& VdRsCorridorInterval::targets() const
{
    assertReadEnabled();
    return m_targets;
}

AcArray<VdRsTarget*>& VdRsCorridorInterval::targets()
{
    assertWriteEnabled();
    return m_targets;
}
