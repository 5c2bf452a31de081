#pragma once
// The corridor of one alignment: its station intervals (each applying one assembly), its
// corridor surface and slope descriptions, the design profile and the code style set given to
// its design sections. One per alignment, which keeps its id; it lives in model space and draws
// nothing of its own. It is the owner object of every record it holds, set again after every
// construction, copy and insertion.
//
// Interval numbers are unique in the entity and never reused while it lives: each new interval
// takes the next number. The interval array is in station order.
//
// checkDrawingVersion is 1 for entities read from a drawing or made by the class factory and 0
// for copies made by the copy constructor and the entities the module makes for new
// alignments. It is kept and answered, but the record is always read in the order in which it
// is written (see VdDbCorridorDataFiling.cpp).

#include "VdCorObjectsExport.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"

#include <functional>
#include <memory>
#include <vector>

class VdRsCorridorInterval;
class VdRsCorridorSlopeDescription;
class VdRsCorridorSurfaceDescription;

class VD_COROBJECTS_API VdDbCorridorData : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbCorridorData);

    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    VdDbCorridorData(const AcDbObjectId& alignmentId = AcDbObjectId::kNull, int checkDrawingVersion = 1);
    // Everything but checkDrawingVersion, which is 0.
    VdDbCorridorData(const VdDbCorridorData& source);
    // The styled-entity fields, alignment, profile, next interval number, code style set and
    // deep copies of the intervals and descriptions owned by this entity; checkDrawingVersion
    // stays.
    VdDbCorridorData& operator=(const VdDbCorridorData& source);
    ~VdDbCorridorData() override;

    Adesk::Boolean isPlanar() const override;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // Whole or not at all: a refused or cut record leaves the entity as it was.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

    AcDbObjectId alignmentId() const;
    void setAlignmentId(const AcDbObjectId& id);
    AcDbObjectId profileId() const;
    void setProfileId(const AcDbObjectId& id);
    AcDbObjectId corridorStyleSet() const;
    void setCorridorStyleSet(const AcDbObjectId& id);
    int checkDrawingVersion() const;
    void resetCheckDrawingVersion();

    int intervalCount() const;
    // A valid 0-based index expected; the non-const form makes the write check.
    const VdRsCorridorInterval* intervalAt(int index) const;
    VdRsCorridorInterval* intervalAt(int index);
    // The interval of that number, or null; the non-const form makes the write check.
    const VdRsCorridorInterval* intervalByNumber(unsigned long number) const;
    VdRsCorridorInterval* intervalByNumber(unsigned long number);
    // The 0-based index of the interval of that number, or -1.
    int intervalIndexByNumber(unsigned long number) const;
    // A new interval "Интервал" (made unique) at the end: from the plan's start station, or
    // from the last interval's end, to the plan's end station, with the next number. Null,
    // and no number used up, when the alignment does not open.
    VdRsCorridorInterval* appendInterval();
    // A full copy of the interval at the index (assembly, targets, sampling), zero-length at its
    // start and inserted before it, or at its end and inserted after it, with the next number
    // and the name "Интервал" (made unique). Null, and nothing changed, for an index outside
    // the list. The alignment is not opened.
    VdRsCorridorInterval* insertIntervalBefore(int index);
    VdRsCorridorInterval* insertIntervalAfter(int index);
    // Splits the interval at the index at the station: a copy with a new number covers its start
    // to the station and comes before it; the interval keeps its number and covers the station
    // to its end. A station at either end gives a zero-length interval. 1 when split; 0, and
    // nothing changed, for a station outside the interval (or not finite) or an index outside
    // the list.
    int breakInterval(int index, double station);

    int surfaceDescriptionsCount() const;
    // A valid index expected; no open-mode check.
    const VdRsCorridorSurfaceDescription* surfaceDescriptionAt(int index) const;
    VdRsCorridorSurfaceDescription* surfaceDescriptionAt(int index);
    // A new default description at the end, owned by this entity; its index.
    int createSurfaceDescription();
    // Removes the description at the index; nothing for an index outside the list.
    void removeSurfaceDescription(int index);
    int slopeDescriptionsCount() const;
    const VdRsCorridorSlopeDescription* slopeDescriptionAt(int index) const;
    VdRsCorridorSlopeDescription* slopeDescriptionAt(int index);
    int createSlopeDescription();
    void removeSlopeDescription(int index);

    // The name to give: the text while `taken` says no, else the text + " (k)" for k = 1, 2, ...,
    // the first that is not taken. The naming rule of intervals and descriptions.
    static CString uniqueName(const CString& text, const std::function<bool(const CString&)>& taken);
    // The naming rule of the descriptions: the text, else the text + " (k)", the first that none
    // of the corridor data's surface (slope) descriptions bears, case-sensitive.
    CString uniqueSurfaceDescriptionName(const CString& text) const;
    CString uniqueSlopeDescriptionName(const CString& text) const;
    // The covered-interval list of a description: the interval of `number` is inserted before
    // the first listed interval (one this entity still holds) that starts at or beyond its end,
    // else appended, with its flag beside it; nothing for a listed number or one this entity
    // does not hold. Makes the write check.
    void addIntervalInOrder(AcArray<int>& numbers, AcArray<int>& flags, int number, int flag);

    // --- Sample lines, design sections and implicit stations (VdDbCorridorDataSections.cpp) ---
    // Ids of the alignment's sample lines inside the listed intervals (0-based indexes, in
    // station order), both ends included; a line on the station one listed interval ends and
    // the next starts is taken once, for the first. An index this entity does not hold lists
    // nothing. Empty for an empty list or an alignment that does not open; lines that do not
    // open are left out.
    AcDbObjectIdArray formatSampleLineIds(const AcArray<int>& intervalIndexes) const;
    AcDbObjectIdArray formatSampleLineIds(int intervalIndex) const;
    // One design-section id (null for a line without one) per sample line of the intervals.
    AcDbObjectIdArray formatRedSectionIds(const AcArray<int>& intervalIndexes) const;
    // The stations at which sections are interpolated in the intervals of these numbers: each
    // interval's ends, its stations by plan, profile and target and its additional stations,
    // sorted; a station closer than the equal-point tolerance to the one kept before it is
    // dropped. Unknown numbers give nothing.
    AcArray<double> implicitStations(const AcArray<int>& intervalNumbers) const;
    // Creates or recomputes the design section at every sample line of every interval, in
    // interval order (so a line two intervals share takes the later one's assembly): the
    // interval's assembly and target copies, this entity's profile and code style set, on
    // this entity's layer; a new section goes to model space of this entity's drawing (not the
    // working one's) and its line records it, or is erased again when the line does not open
    // for write. Lines in no interval are left alone.
    void updateRedSections();
    // Brings every interval's target copies up to date with its assembly.
    void updateTargetData();
    // Erases the design sections at the interval's sample lines, that on the station it
    // shares with the next interval too, and removes it; an index not held changes nothing.
    void removeIntervalAt(int index);
    // --- end of sample lines, design sections and implicit stations ---

private:
    void setRecordOwners();
    // The interval at the index copied, numbered, owned and named as a new one, inserted at
    // `at` with both stations at `station`.
    VdRsCorridorInterval* insertCopy(int index, int at, double station);
    // The record as dwgOutFields writes it, read straight into the entity (dwgInFields puts
    // back what it held when the record is refused).
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    AcDbObjectId m_alignmentId;
    AcDbObjectId m_profileId;
    std::vector<std::unique_ptr<VdRsCorridorInterval>> m_intervals;
    std::vector<std::unique_ptr<VdRsCorridorSurfaceDescription>> m_surfaceDescriptions;
    std::vector<std::unique_ptr<VdRsCorridorSlopeDescription>> m_slopeDescriptions;
    AcDbObjectId m_corridorStyleSet;
    unsigned long m_nextIntervalNumber = 1;
    int m_checkDrawingVersion = 1;
};
