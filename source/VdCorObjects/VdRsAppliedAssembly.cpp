#include "VdRsAppliedAssembly.h"

#include "VdDbAssembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"

VdRsAppliedAssembly::VdRsAppliedAssembly(AcDbObject* owner)
    : VdRsObject(owner), m_appliedSubassAdditional(new VdRsAppliedSubassembly())
{
    m_appliedSubassAdditional->setOwnerDbObject(owner);
}

VdRsAppliedAssembly::VdRsAppliedAssembly(VdDbAssembly* const& assembly) : VdRsAppliedAssembly(static_cast<AcDbObject*>(assembly))
{
    m_dbAssembly = assembly;
}

VdRsAppliedAssembly::~VdRsAppliedAssembly()
{
    for (auto& entry : m_appliedSubassembliesMap)
        delete entry.second;
    delete m_appliedSubassAdditional;
}

void VdRsAppliedAssembly::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    for (auto& entry : m_appliedSubassembliesMap)
        entry.second->setOwnerDbObject(owner);
    m_appliedSubassAdditional->setOwnerDbObject(owner);
}

VdRsAppliedSubassembly* VdRsAppliedAssembly::appliedSubassembly(const AcDbObjectId& id) const
{
    assertReadEnabled();
    if (id.isNull())
        return m_appliedSubassAdditional;
    const auto found = m_appliedSubassembliesMap.find(id);
    return found == m_appliedSubassembliesMap.end() ? nullptr : found->second;
}

AcArray<const VdRsAppliedSubassembly*> VdRsAppliedAssembly::sources() const
{
    AcArray<const VdRsAppliedSubassembly*> records;
    if (m_modeCalculated == 0)
    {
        records.append(m_appliedSubassAdditional);
        return records;
    }
    for (const auto& entry : m_appliedSubassembliesMap)
        records.append(entry.second);
    return records;
}

namespace vdRsAppliedAssembly
{
template <class Element, class List>
void gather(const AcArray<const VdRsAppliedSubassembly*>& records, AcArray<Element*>& out, List list)
{
    out.setLogicalLength(0);
    out.setPhysicalLength(0);
    for (const VdRsAppliedSubassembly* record : records)
        for (Element* element : (record->*list)())
            out.append(element);
}
} // namespace vdRsAppliedAssembly

void VdRsAppliedAssembly::getPoints(AcArray<VdRsCorridorPoint*>& points) const
{
    assertReadEnabled();
    vdRsAppliedAssembly::gather(sources(), points, &VdRsAppliedSubassembly::points);
}

void VdRsAppliedAssembly::getLinks(AcArray<VdRsCorridorLink*>& links) const
{
    assertReadEnabled();
    vdRsAppliedAssembly::gather(sources(), links, &VdRsAppliedSubassembly::links);
}

void VdRsAppliedAssembly::getShapes(AcArray<VdRsCorridorShape*>& shapes) const
{
    assertReadEnabled();
    vdRsAppliedAssembly::gather(sources(), shapes, &VdRsAppliedSubassembly::shapes);
}

// --- placement of the section ------------------------------------------------------------------

void VdRsAppliedAssembly::setDbAssembly(VdDbAssembly* assembly)
{
    assertWriteEnabled();
    m_dbAssembly = assembly;
}

double VdRsAppliedAssembly::station() const
{
    assertReadEnabled();
    return m_station;
}

void VdRsAppliedAssembly::setStation(double station)
{
    assertWriteEnabled();
    m_station = station;
}

AcDbObjectId VdRsAppliedAssembly::alignmentId() const
{
    assertReadEnabled();
    return m_alignmentId;
}

void VdRsAppliedAssembly::setAlignmentId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_alignmentId = id;
}

void VdRsAppliedAssembly::setAssemblyShiftOffsetElevation(int offsetNumber, const AcGePoint2d& offsetElevation)
{
    assertWriteEnabled();
    m_assemblyShiftOffsetElevations[offsetNumber] = offsetElevation;
}

void VdRsAppliedAssembly::removeAssemblyShiftOffsetElevation(int offsetNumber)
{
    assertWriteEnabled();
    m_assemblyShiftOffsetElevations.erase(offsetNumber);
}

void VdRsAppliedAssembly::clearAssemblyShiftOffsetElevation()
{
    assertWriteEnabled();
    m_assemblyShiftOffsetElevations.clear();
}

int VdRsAppliedAssembly::getAssemblyShiftOffsetElevation(int offsetNumber, AcGePoint2d& offsetElevation) const
{
    assertReadEnabled();
    const auto found = m_assemblyShiftOffsetElevations.find(offsetNumber);
    if (found == m_assemblyShiftOffsetElevations.end())
        return 0;
    offsetElevation = found->second;
    return 1;
}
