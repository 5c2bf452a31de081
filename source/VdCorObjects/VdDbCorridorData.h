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
// checkDrawingVersion tells the order in which a stored record is read; copies made by the copy
// constructor have it at 0, as do the entities the module makes for new alignments.
//
// So far the entity holds what the module's drawing load and database reactor need: the
// construction, the copy, the alignment and code style set, appending intervals, the interval
// and description lists. It is not yet registered by the module and has no filing of its own;
// the design sections it computes and its editing come with the rest of the corridor model.

#include "VdCorObjectsExport.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbObjectId.h"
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
    // A new interval "Интервал" (made unique) at the end: from the plan's start station, or
    // from the last interval's end, to the plan's end station, with the next number. Null,
    // and no number used up, when the alignment does not open.
    VdRsCorridorInterval* appendInterval();

    int surfaceDescriptionsCount() const;
    // A valid index expected; no open-mode check.
    VdRsCorridorSurfaceDescription* surfaceDescriptionAt(int index) const;
    // A new default description at the end, owned by this entity; its index.
    int createSurfaceDescription();
    int slopeDescriptionsCount() const;
    VdRsCorridorSlopeDescription* slopeDescriptionAt(int index) const;
    int createSlopeDescription();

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

private:
    void setRecordOwners();

    AcDbObjectId m_alignmentId;
    AcDbObjectId m_profileId;
    std::vector<std::unique_ptr<VdRsCorridorInterval>> m_intervals;
    std::vector<std::unique_ptr<VdRsCorridorSurfaceDescription>> m_surfaceDescriptions;
    std::vector<std::unique_ptr<VdRsCorridorSlopeDescription>> m_slopeDescriptions;
    AcDbObjectId m_corridorStyleSet;
    unsigned long m_nextIntervalNumber = 1;
    int m_checkDrawingVersion = 1;
};
