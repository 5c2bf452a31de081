// The corridor data's sample lines, design sections and implicit stations: which sample lines
// of the alignment lie in which intervals, the design section kept at each of them, and the
// stations between them at which sections are interpolated.

#include "VdDbCorridorData.h"

#include "VdCrDatabaseReactor.h"
#include "VdCrUtilities.h"
#include "VdDbRedSection.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsCorridorInterval.h"
#include "vdcrFunctions.h"

#include "VdDbAlignment.h"
#include "VdDbSampleLine.h"
#include "VdUtLockDocument.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/resbuf.h"
#include "ge/AcGeContext.h"

#include <algorithm>
#include <cmath>

namespace vdDbCorridorDataSections
{
// The station of the sample line; false when the line does not open for read.
bool lineStation(const AcDbObjectId& lineId, double& station)
{
    AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
    if (line.openStatus() != Acad::eOk)
        return false;
    station = line->station();
    return true;
}

// The design section of the line opened for write, or a new one (not in any drawing) when the
// line has none or it does not open for write; isNew tells which. Null when the line does not
// open for read.
VdDbRedSection* sectionOfLine(const AcDbObjectId& lineId, bool& isNew)
{
    AcDbObjectId sectionId;
    {
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            return nullptr;
        sectionId = line->redSectionId();
    }
    VdDbRedSection* section = nullptr;
    if (!sectionId.isNull() && acdbOpenObject(section, sectionId, AcDb::kForWrite) != Acad::eOk)
        section = nullptr;
    isNew = section == nullptr;
    return isNew ? new VdDbRedSection : section;
}

// Records a newly appended section in its sample line. A line that does not open for write
// cannot list it, so the section is erased again rather than left without a line that knows
// it.
void recordInLine(const AcDbObjectId& lineId, const AcDbObjectId& sectionId)
{
    {
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForWrite);
        if (line.openStatus() == Acad::eOk)
        {
            line->setRedSectionId(sectionId);
            return;
        }
    }
    vdcrEraseEntity(sectionId);
}
} // namespace vdDbCorridorDataSections

AcDbObjectIdArray VdDbCorridorData::formatSampleLineIds(const AcArray<int>& intervalIndexes) const
{
    assertReadEnabled();
    AcDbObjectIdArray found;
    if (intervalIndexes.isEmpty())
        return found;
    AcDbObjectIdArray lines;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(m_alignmentId, AcDb::kForRead);
        if (alignment.openStatus() != Acad::eOk)
            return found;
        alignment->lineGetObjectIdArray(lines);
    }
    // The lines come in ascending station order and so must the intervals listed: one walk
    // over both. A line above the current interval's end moves the walk on to the next listed
    // interval, so a line on the station one listed interval ends and the next starts is taken
    // once, for the first of them.
    const int listed = intervalIndexes.length();
    int j = 0;
    for (int k = 0; k < lines.length() && j < listed; ++k)
    {
        double station = 0.0;
        if (!vdDbCorridorDataSections::lineStation(lines[k], station))
            continue;
        for (; j < listed; ++j)
        {
            // An index the corridor data does not hold lists no interval.
            const int index = intervalIndexes[j];
            if (index < 0 || index >= static_cast<int>(m_intervals.size()))
                continue;
            if (station <= m_intervals[static_cast<size_t>(index)]->stationEnd())
                break;
        }
        if (j < listed && station >= m_intervals[static_cast<size_t>(intervalIndexes[j])]->stationStart())
            found.append(lines[k]);
    }
    return found;
}

AcDbObjectIdArray VdDbCorridorData::formatSampleLineIds(int intervalIndex) const
{
    AcArray<int> indexes;
    indexes.append(intervalIndex);
    return formatSampleLineIds(indexes);
}

AcDbObjectIdArray VdDbCorridorData::formatRedSectionIds(const AcArray<int>& intervalIndexes) const
{
    AcDbObjectIdArray sections;
    for (const AcDbObjectId& lineId : formatSampleLineIds(intervalIndexes))
    {
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
        if (line.openStatus() == Acad::eOk)
            sections.append(line->redSectionId());
    }
    return sections;
}

void VdDbCorridorData::updateRedSections()
{
    assertWriteEnabled();
    // The sections are kept in the drawing of this entity (of its alignment while it is in none),
    // whichever drawing is the working one: their sample lines, assembly and profile are there,
    // and a section kept in another drawing would point across drawings and be lost on saving.
    AcDbDatabase* db = database() != nullptr ? database() : m_alignmentId.database();
    // They go on this entity's own layer, made in that drawing when missing.
    AcDbObjectId layerId;
    if (ACHAR* layerName = layer())
    {
        layerId = VdCrUtilities::getLayerId(layerName, 1, db);
        acutDelString(layerName);
    }
    for (int i = 0; i < static_cast<int>(m_intervals.size()); ++i)
    {
        const AcDbObjectIdArray lines = formatSampleLineIds(i);
        // Read from a copy: the loop holds no pointer into the interval list while the
        // sections compute, whatever their computation does to this entity.
        const VdRsCorridorInterval interval(*m_intervals[static_cast<size_t>(i)]);
        const AcDbObjectId assemblyId = interval.assemblyId();
        for (const AcDbObjectId& lineId : lines)
        {
            bool isNew = false;
            VdDbRedSection* section = vdDbCorridorDataSections::sectionOfLine(lineId, isNew);
            if (section == nullptr)
                continue;
            // A result computed for another assembly says nothing about this one.
            if (!isNew && section->assemblyId() != assemblyId)
                section->appliedAssembly().clearAll();
            section->setAssemblyId(assemblyId, 1);
            section->setProfileId(m_profileId);
            section->setSampleLineId(lineId);
            section->setCorridorStyleSet(m_corridorStyleSet);
            section->setTargets(interval.targets(), 1);
            if (!layerId.isNull())
                section->setLayer(layerId, Adesk::kTrue);
            section->updateCreated();
            section->calculate();
            if (!isNew)
            {
                section->close();
                continue;
            }
            // A section model space refuses is deleted there; the line keeps the id it had.
            const AcDbObjectId sectionId = VdCrDatabaseReactor::appendToModelSpace(section, db);
            if (!sectionId.isNull())
                vdDbCorridorDataSections::recordInLine(lineId, sectionId);
        }
    }
}

void VdDbCorridorData::updateTargetData()
{
    assertWriteEnabled();
    for (auto& interval : m_intervals)
        interval->updateTargetData();
}

AcArray<double> VdDbCorridorData::implicitStations(const AcArray<int>& intervalNumbers) const
{
    assertReadEnabled();
    AcArray<double> stations;
    for (int number : intervalNumbers)
    {
        const VdRsCorridorInterval* interval = intervalByNumber(static_cast<unsigned long>(number));
        if (interval == nullptr)
            continue;
        stations.append(interval->stationStart());
        interval->getStationsForImaginaryRedSectionsByAligPlan(stations);
        interval->getStationsForImaginaryRedSectionsByAligProfile(stations);
        interval->getStationsForImaginaryRedSectionsByTarget(stations);
        const VdRsCorridorIntervalSampleData& sampling = interval->intervalSampleData();
        for (int i = 0; i < sampling.additionalStaionCount(); ++i)
            stations.append(sampling.additionalStation(i));
        stations.append(interval->stationEnd());
    }
    // A station that is not a number (a damaged record) has no place in the order.
    AcArray<double> finite;
    for (double station : stations)
        if (std::isfinite(station))
            finite.append(station);
    std::sort(finite.begin(), finite.end());
    // Of neighbours closer than the equal-point tolerance the first stays; the ones after it
    // are measured against it.
    const double tol = AcGeContext::gTol.equalPoint();
    AcArray<double> merged;
    for (double station : finite)
        if (merged.isEmpty() || std::fabs(station - merged.last()) >= tol)
            merged.append(station);
    return merged;
}

void VdDbCorridorData::removeIntervalAt(int index)
{
    assertWriteEnabled();
    if (index < 0 || index >= static_cast<int>(m_intervals.size()))
        return;
    VdUtLockDocument lock;
    // Every section at a line of the interval goes, the one on the station it shares with the
    // next interval too: that line is the next interval's as well, and keeps no section until
    // the sections are updated again.
    AcArray<int> removed;
    removed.append(index);
    for (const AcDbObjectId& sectionId : formatRedSectionIds(removed))
        if (!sectionId.isNull())
            vdcrEraseEntity(sectionId);
    m_intervals.erase(m_intervals.begin() + index);
}
