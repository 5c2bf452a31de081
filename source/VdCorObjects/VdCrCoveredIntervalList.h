#pragma once
// The covered intervals of a corridor surface or slope description and the calls that read and
// edit them: the numbers of corridor intervals (VdRsCorridorInterval::number) in station order,
// each with its implicit-stations flag (two parallel lists of one length). A description derives
// from it and answers its read and write checks and its corridor data; the lists are filed and
// copied by the description.

#include "VdCorObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"

class VdDbCorridorData;

class VD_COROBJECTS_API VdCrCoveredIntervalList
{
public:
    // Plain reads by position (a valid position expected).
    int intervalCount() const;
    int intervalNumberAt(int index) const;
    int useImplicitStationsAt(int index) const;
    // 1 when the number is listed, else 0.
    int isIntervalExists(int number) const;
    // The flag of the first position holding the number, 0 when none does. No check.
    int useImplicitStationsAtNumber(int number) const;
    // Sets the flag at every position holding the number.
    void setUseImplicitStationsAtNumber(int number, int useImplicitStations);
    // Lists the corridor data's interval of that number before the first listed interval that
    // starts at or beyond its end, else last; a number already listed, or one the corridor data
    // does not hold, changes nothing.
    void addInterval(int number, int useImplicitStations);
    // A position outside the list changes nothing.
    void removeIntervalAt(int index);
    // The first position holding the number; nothing when none does.
    void removeIntervalAtNumber(int number);
    // Drops every listed number (with its flag) whose interval the corridor data no longer holds.
    void updateIntervals();
    // The alignment's sample lines within the covered intervals that the corridor data still
    // holds, in the alignment's order; none without a corridor data. Reads the corridor data
    // only: it may be open for read.
    AcArray<AcDbObjectId> getSampleLines() const;

protected:
    VdCrCoveredIntervalList() = default;
    VdCrCoveredIntervalList(const VdCrCoveredIntervalList&) = default;
    VdCrCoveredIntervalList& operator=(const VdCrCoveredIntervalList&) = default;
    virtual ~VdCrCoveredIntervalList() = default;

    // The description's read check, its write check (with undo recording and the modified
    // mark) and its corridor data (null without one).
    virtual void checkCoveredRead() const = 0;
    virtual void checkCoveredWrite() = 0;
    virtual VdDbCorridorData* coveredCorridorData() const = 0;

    AcArray<int> m_intervalNumbers;
    AcArray<int> m_useImplicitStations; // parallel to the numbers
};
