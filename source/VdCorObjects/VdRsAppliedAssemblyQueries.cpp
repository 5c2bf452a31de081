// Queries over the elements of the applied assembly's current source (the computed section
// while calculated, the frozen set while not): elements by code, the element nearest a point
// of the section plane, and the mapping of the section's points by a matrix.

#include "VdRsAppliedAssembly.h"

#include "VdCrSubassembly.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"

#include "db/AcDb.h"
#include "db/AcDbObject.h"
#include "ge/AcArray.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"

#include <algorithm>

namespace vdRsAppliedAssemblyQueries
{
// Every element of the records, in their order, that bears one of the codes (ignoring case),
// each once; the output is emptied first and its storage released.
template <class Element>
void withCodes(const AcArray<const VdRsAppliedSubassembly*>& records,
               const AcArray<Element*>& (VdRsAppliedSubassembly::*list)() const, const AcArray<CString>& codes,
               AcArray<Element*>& found)
{
    found.setLogicalLength(0);
    found.setPhysicalLength(0);
    for (const VdRsAppliedSubassembly* record : records)
    {
        for (Element* element : (record->*list)())
        {
            if (std::any_of(codes.begin(), codes.end(), [element](const CString& code) { return element->hasCode(code); }))
                found.append(element);
        }
    }
}
} // namespace vdRsAppliedAssemblyQueries

void VdRsAppliedAssembly::getPointsWithCodes(const AcArray<CString>& codes, AcArray<VdRsCorridorPoint*>& points) const
{
    assertReadEnabled();
    vdRsAppliedAssemblyQueries::withCodes(sources(), &VdRsAppliedSubassembly::points, codes, points);
}

void VdRsAppliedAssembly::getLinksWithCodes(const AcArray<CString>& codes, AcArray<VdRsCorridorLink*>& links) const
{
    assertReadEnabled();
    vdRsAppliedAssemblyQueries::withCodes(sources(), &VdRsAppliedSubassembly::links, codes, links);
}

void VdRsAppliedAssembly::getInformationOfClosestElementTo(const AcGePoint2d& point, VdCr::SubassemblyElementType& type,
                                                           CString& codes, double& distance, CString& subassemblyName,
                                                           CString& libraryItemName, CString& kindName) const
{
    assertReadEnabled();
    distance = 1e20;
    const VdRsAppliedSubassembly* nearestRecord = nullptr;
    for (const auto& entry : m_appliedSubassembliesMap)
    {
        VdCr::SubassemblyElementType nearestType = VdCr::kElementPoint;
        CString nearestCodes;
        double nearest = 1e20;
        entry.second->getInformationOfClosestElementTo(point, nearestType, nearestCodes, nearest);
        if (!(nearest < distance))
            continue;
        distance = nearest;
        type = nearestType;
        codes = nearestCodes;
        nearestRecord = entry.second;
    }
    // The names are those of the nearest element's own subassembly, opened once; when it does
    // not open they stay as given (never those of a subassembly passed on the way).
    if (nearestRecord == nullptr)
        return;
    VdDbSubassembly* entity = nearestRecord->baseSubassembly(AcDb::kForRead);
    if (entity == nullptr)
        return;
    subassemblyName = entity->name();
    libraryItemName = entity->libraryItemName();
    if (const VdCrSubassembly* kind = entity->subassemblyBaseClass())
        kindName = kind->name();
    entity->close();
}

void VdRsAppliedAssembly::getPoints(AcArray<VdRsCorridorPoint*>& points, const AcGePoint3d& origin,
                                    const AcGeVector3d& xAxis, const AcGeVector3d& yAxis, const AcGeVector3d& zAxis,
                                    double elevationFactor, double offsetFactor) const
{
    AcArray<VdRsCorridorPoint*> own;
    getPoints(own);
    AcGeMatrix3d system;
    system.setCoordSystem(origin, xAxis, yAxis, zAxis);
    points.setLogicalLength(0);
    for (const VdRsCorridorPoint* point : own)
    {
        AcGePoint3d mapped(point->offset() * offsetFactor, point->elevation() * elevationFactor, point->station());
        mapped.transformBy(system);
        auto* copy = new VdRsCorridorPoint(*point);
        copy->setOwnerDbObject(nullptr);
        copy->set(mapped.x, mapped.y, mapped.z);
        points.append(copy);
    }
}

void VdRsAppliedAssembly::transformBy(const AcGeMatrix3d& matrix, double elevationFactor, double offsetFactor)
{
    assertWriteEnabled();
    AcArray<VdRsAppliedSubassembly*> records;
    for (const auto& entry : m_appliedSubassembliesMap)
        records.append(entry.second);
    if (m_modeCalculated == 0)
        records.append(m_appliedSubassAdditional);
    for (VdRsAppliedSubassembly* record : records)
    {
        for (VdRsCorridorPoint* point : record->m_points)
        {
            AcGePoint3d mapped(point->offset() * offsetFactor, point->elevation() * elevationFactor, point->station());
            mapped.transformBy(matrix);
            // The record's write check above stands for the points: each point is written with
            // its owner link cleared, so it does not check (and record) the owner once more.
            AcDbObject* owner = point->ownerDbObject();
            point->VdRsObject::setOwnerDbObject(nullptr);
            point->set(mapped.x, mapped.y, mapped.z);
            point->VdRsObject::setOwnerDbObject(owner);
        }
    }
}
