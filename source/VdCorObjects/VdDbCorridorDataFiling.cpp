// The corridor data's drawing record.
//
// Version (UInt32, now 1) first, then the styled entity's record, then: alignment, design
// profile and code style set (hard pointer ids); interval count (UInt32) and each interval's
// record; surface description count (UInt32) and each record; slope description count (UInt32)
// and each record. The version standing before the base record is this class's own order.
//
// The record is read in the order in which it is written, whatever the drawing's version or the
// entity's checkDrawingVersion: the copy and undo filers read back what dwgOutFields wrote, and
// no writer of this class ever put the base record first, so reading it first would take the
// version from the base record's bytes. checkDrawingVersion is kept for the module's load,
// which tells read entities (1) from its fresh copies (0).
//
// nextIntervalNumber is not filed: after reading it stands above every interval's number and
// every number a description still lists, so no number is given out twice.

#include "VdDbCorridorData.h"

#include "VdRsCorridorInterval.h"
#include "VdRsCorridorSlopeDescription.h"
#include "VdRsCorridorSurfaceDescription.h"

#include "VdRsObject.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectId.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vdDbCorridorDataFiling
{
// The fewest filer items of each record: an interval's fields up to its target count and its
// sample data's version; a surface description's version, name, text, two counts and eight
// settings; a slope description's version, name, text, two counts and four settings, then per
// edge a code count and three settings.
constexpr int kIntervalItems = 9;
constexpr int kSurfaceDescriptionItems = 13;
constexpr int kSlopeDescriptionItems = 17;

Acad::ErrorStatus refuse(AcDbDwgFiler* filer)
{
    filer->setFilerStatus(Acad::eFilerError);
    return Acad::eFilerError;
}

// Reads a count and that many records, each made by `make` and read by its own dwgInFields,
// into `records`; refused when the count asks for more than remains.
template <class Record, class Make>
Acad::ErrorStatus readRecords(AcDbDwgFiler* filer, int itemsPerRecord, const Make& make,
                              std::vector<std::unique_ptr<Record>>& records)
{
    Adesk::UInt32 count = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&count); es != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, itemsPerRecord))
        return refuse(filer);
    for (Adesk::UInt32 i = 0; i < count; ++i)
    {
        std::unique_ptr<Record> record = make();
        if (const Acad::ErrorStatus es = record->dwgInFields(filer); es != Acad::eOk)
            return es;
        if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
            return es;
        records.push_back(std::move(record));
    }
    return Acad::eOk;
}

// The highest interval number a description lists; 0 for none.
template <class Description> unsigned long highestListed(const Description& description)
{
    unsigned long highest = 0;
    for (int i = 0; i < description.intervalCount(); ++i)
        if (const int number = description.intervalNumberAt(i); number > 0)
            highest = std::max(highest, static_cast<unsigned long>(number));
    return highest;
}
} // namespace vdDbCorridorDataFiling

Acad::ErrorStatus VdDbCorridorData::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeHardPointerId(m_alignmentId);
    filer->writeHardPointerId(m_profileId);
    filer->writeHardPointerId(m_corridorStyleSet);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_intervals.size()));
    for (const auto& interval : m_intervals)
        if (const Acad::ErrorStatus es = interval->dwgOutFields(filer); es != Acad::eOk)
            return es;
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_surfaceDescriptions.size()));
    for (const auto& description : m_surfaceDescriptions)
        if (const Acad::ErrorStatus es = description->dwgOutFields(filer); es != Acad::eOk)
            return es;
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_slopeDescriptions.size()));
    for (const auto& description : m_slopeDescriptions)
        if (const Acad::ErrorStatus es = description->dwgOutFields(filer); es != Acad::eOk)
            return es;
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbCorridorData::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    return VdRsObject::readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

// The records are read into new objects and taken at the end; the base record reads into the
// entity, and readWhole puts back what it held when the record is refused after that.
Acad::ErrorStatus VdDbCorridorData::readFields(AcDbDwgFiler* filer)
{
    using namespace vdDbCorridorDataFiling;
    Adesk::UInt32 version = 0;
    // A newer version answers 301 before anything else is read.
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // No corridor data was ever filed with version 0.
    if (version == 0)
        return refuse(filer);
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    AcDbHardPointerId alignmentId;
    AcDbHardPointerId profileId;
    AcDbHardPointerId styleSetId;
    filer->readHardPointerId(&alignmentId);
    filer->readHardPointerId(&profileId);
    filer->readHardPointerId(&styleSetId);
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;

    std::vector<std::unique_ptr<VdRsCorridorInterval>> intervals;
    std::vector<std::unique_ptr<VdRsCorridorSurfaceDescription>> surfaces;
    std::vector<std::unique_ptr<VdRsCorridorSlopeDescription>> slopes;
    if (const Acad::ErrorStatus es = readRecords(
            filer, kIntervalItems, [this] { return std::make_unique<VdRsCorridorInterval>(0.0, 0.0, this); },
            intervals);
        es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = readRecords(
            filer, kSurfaceDescriptionItems,
            [this] { return std::make_unique<VdRsCorridorSurfaceDescription>(this); }, surfaces);
        es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = readRecords(
            filer, kSlopeDescriptionItems, [this] { return std::make_unique<VdRsCorridorSlopeDescription>(this); },
            slopes);
        es != Acad::eOk)
        return es;

    unsigned long next = 1;
    for (const auto& interval : intervals)
        next = std::max(next, interval->number() + 1);
    for (const auto& description : surfaces)
        next = std::max(next, highestListed(*description) + 1);
    for (const auto& description : slopes)
        next = std::max(next, highestListed(*description) + 1);

    m_alignmentId = alignmentId;
    m_profileId = profileId;
    m_corridorStyleSet = styleSetId;
    m_intervals = std::move(intervals);
    m_surfaceDescriptions = std::move(surfaces);
    m_slopeDescriptions = std::move(slopes);
    m_nextIntervalNumber = next;
    setRecordOwners();
    return Acad::eOk;
}
