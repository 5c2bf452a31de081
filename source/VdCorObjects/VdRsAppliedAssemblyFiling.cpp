// Copying the applied assembly and its drawing record, which its owner files inside its own.
//
// Version 3 (UInt32 counts): version; applied subassembly count, each applied subassembly's
// record (table order); shift entry count, each entry as Point2d (offset, elevation) then
// Int32 (assembly offset number); calculated mode (Boolean); the assembly-level record;
// station (Double, from version 2); alignment (hard pointer id, from version 3). The older
// record without a version holds only the applied subassemblies and the shift entries.

#include "VdRsAppliedAssembly.h"

#include "VdRsAppliedSubassembly.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"

#include <map>
#include <memory>
#include <vector>

namespace vdRsAppliedAssemblyFiling
{
// The fewest filer items of an applied subassembly's record (version 0: version, base, three
// element counts, two value counts, point codes) and of a shift entry (point, number).
constexpr int kAppliedSubassemblyItems = 8;
constexpr int kShiftEntryItems = 2;
} // namespace vdRsAppliedAssemblyFiling

// What one read of the record yields, taken by the record only when the whole record was read.
struct VdRsAppliedAssembly::FiledRecord
{
    std::vector<std::unique_ptr<VdRsAppliedSubassembly>> applied;
    std::map<int, AcGePoint2d> shifts;

    // The applied subassemblies and the shift entries, each record read with the owner object
    // (so that its elements take it).
    Acad::ErrorStatus readAppliedAndShifts(AcDbDwgFiler* filer, AcDbObject* owner)
    {
        using namespace vdRsAppliedAssemblyFiling;
        Adesk::UInt32 count = 0;
        if (const Acad::ErrorStatus es = filer->readUInt32(&count); es != Acad::eOk)
            return es;
        if (!vdstFilerHolds(filer, count, kAppliedSubassemblyItems))
            return Acad::eFilerError;
        for (Adesk::UInt32 i = 0; i < count; ++i)
        {
            auto record = std::make_unique<VdRsAppliedSubassembly>();
            record->setOwnerDbObject(owner);
            if (const Acad::ErrorStatus es = record->dwgInFields(filer); es != Acad::eOk)
                return es;
            applied.push_back(std::move(record));
        }
        if (const Acad::ErrorStatus es = filer->readUInt32(&count); es != Acad::eOk)
            return es;
        if (!vdstFilerHolds(filer, count, kShiftEntryItems))
            return Acad::eFilerError;
        for (Adesk::UInt32 i = 0; i < count; ++i)
        {
            AcGePoint2d offsetElevation;
            Adesk::Int32 number = 0;
            filer->readPoint2d(&offsetElevation);
            if (const Acad::ErrorStatus es = filer->readInt32(&number); es != Acad::eOk)
                return es;
            shifts[number] = offsetElevation;
        }
        return filer->filerStatus();
    }
};

VdRsAppliedAssembly::VdRsAppliedAssembly(const VdRsAppliedAssembly& source) : VdRsAppliedAssembly()
{
    *this = source;
}

VdRsAppliedAssembly& VdRsAppliedAssembly::operator=(const VdRsAppliedAssembly& source)
{
    if (this == &source)
        return *this;
    // Entities this record held open would stay open with nothing left to close them.
    closeSubassemblies();
    AcDbObject* owner = ownerDbObject();
    m_dbAssembly = source.m_dbAssembly;
    m_subassembliesOpened = 0;
    m_assemblyShiftOffsetElevations = source.m_assemblyShiftOffsetElevations;
    for (auto& entry : m_appliedSubassembliesMap)
        delete entry.second;
    m_appliedSubassembliesMap.clear();
    for (const auto& entry : source.m_appliedSubassembliesMap)
    {
        auto* copy = new VdRsAppliedSubassembly(*entry.second);
        copy->setBaseSubassemblyId(entry.second->idBaseSubassembly());
        copy->setOwnerDbObject(owner);
        m_appliedSubassembliesMap[copy->idBaseSubassembly()] = copy;
    }
    auto* additional = new VdRsAppliedSubassembly(*source.m_appliedSubassAdditional);
    additional->setBaseSubassemblyId(AcDbObjectId::kNull);
    additional->setOwnerDbObject(owner);
    delete m_appliedSubassAdditional;
    m_appliedSubassAdditional = additional;
    m_modeCalculated = source.m_modeCalculated;
    m_station = source.m_station;
    m_alignmentId = source.m_alignmentId;
    m_superElevationEnabled = source.m_superElevationEnabled;
    return *this;
}

Acad::ErrorStatus VdRsAppliedAssembly::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_appliedSubassembliesMap.size()));
    for (const auto& entry : m_appliedSubassembliesMap)
    {
        if (const Acad::ErrorStatus es = entry.second->dwgOutFields(filer); es != Acad::eOk)
            return es;
    }
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_assemblyShiftOffsetElevations.size()));
    for (const auto& [number, offsetElevation] : m_assemblyShiftOffsetElevations)
    {
        filer->writePoint2d(offsetElevation);
        filer->writeInt32(number);
    }
    filer->writeBoolean(m_modeCalculated != 0);
    if (const Acad::ErrorStatus es = m_appliedSubassAdditional->dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeDouble(m_station);
    filer->writeHardPointerId(m_alignmentId);
    // A failed write anywhere is reported.
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsAppliedAssembly::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    AcDbObject* owner = ownerDbObject();
    FiledRecord read;
    if (const Acad::ErrorStatus es = read.readAppliedAndShifts(filer, owner); es != Acad::eOk)
        return es;
    Adesk::Boolean calculated = true;
    filer->readBoolean(&calculated);
    auto additional = std::make_unique<VdRsAppliedSubassembly>();
    additional->setOwnerDbObject(owner);
    if (const Acad::ErrorStatus es = additional->dwgInFields(filer); es != Acad::eOk)
        return es;
    double station = m_station;
    if (version >= 2)
        filer->readDouble(&station);
    AcDbHardPointerId alignmentId = m_alignmentId;
    if (version >= 3)
        filer->readHardPointerId(&alignmentId);
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;

    takeRead(read);
    m_modeCalculated = calculated ? 1 : 0;
    delete m_appliedSubassAdditional;
    m_appliedSubassAdditional = additional.release();
    m_station = station;
    m_alignmentId = alignmentId;
    return Acad::eOk;
}

Acad::ErrorStatus VdRsAppliedAssembly::dwgInFieldsNoVersion(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    FiledRecord read;
    if (const Acad::ErrorStatus es = read.readAppliedAndShifts(filer, ownerDbObject()); es != Acad::eOk)
        return es;
    takeRead(read);
    return Acad::eOk;
}

void VdRsAppliedAssembly::takeRead(FiledRecord& read)
{
    for (auto& entry : m_appliedSubassembliesMap)
        delete entry.second;
    m_appliedSubassembliesMap.clear();
    // A later record of the same subassembly replaces an earlier one.
    for (std::unique_ptr<VdRsAppliedSubassembly>& applied : read.applied)
    {
        VdRsAppliedSubassembly*& held = m_appliedSubassembliesMap[applied->idBaseSubassembly()];
        delete held;
        held = applied.release();
    }
    m_assemblyShiftOffsetElevations = read.shifts;
    m_superElevationEnabled = 1;
}
