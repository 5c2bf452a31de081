#pragma once
// The covered-interval list that the corridor surface and slope descriptions share: interval
// numbers of a corridor data in station order, with an implicit-stations flag beside each
// number (two parallel arrays of one length). Module-internal.

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
class VdDbCorridorData;

// Sets the flag beside every position holding the number.
void vdcrCoveredSetFlag(const AcArray<int>& numbers, AcArray<int>& flags, int number, int flag);

// Removes the position from both lists; a position outside them changes nothing.
void vdcrCoveredRemoveAt(AcArray<int>& numbers, AcArray<int>& flags, int index);

// Removes every listed number (with its flag) whose interval the corridor data no longer holds;
// nothing without a corridor data. Looks the intervals up for write.
void vdcrCoveredDropUnheld(VdDbCorridorData* data, AcArray<int>& numbers, AcArray<int>& flags);

// The alignment's sample lines within the listed intervals that the corridor data holds (numbers
// it no longer holds are left out), in the alignment's order; none without a corridor data.
// Reads the corridor data only.
AcDbObjectIdArray vdcrCoveredSampleLines(const VdDbCorridorData* data, const AcArray<int>& numbers);

// What a walk through the covered intervals' sections starts from.
struct VdCrCoveredWalk
{
    // The design sections of the intervals' sample lines, in sample-line order (null for a line
    // without one).
    AcDbObjectIdArray sections;
    // The implicit stations of the intervals whose flag is exactly 1: ascending, near-equal
    // stations merged.
    AcArray<double> implicitStations;
    // The end station of every interval, in listed order.
    AcArray<double> intervalEnds;
};

// The walk's inputs for the listed intervals; numbers the corridor data no longer holds are left
// out of all three lists. Empty without a corridor data. Reads the corridor data only.
VdCrCoveredWalk vdcrCoveredWalkInputs(const VdDbCorridorData* data, const AcArray<int>& numbers,
                                      const AcArray<int>& flags);

// Files the numbers, then the flags, each as a count (UInt32) and its values (UInt32).
void vdcrCoveredWrite(AcDbDwgFiler* filer, const AcArray<int>& numbers, const AcArray<int>& flags);

// Reads what vdcrCoveredWrite files into the two lists (emptied first). A count the filer
// cannot hold, or a flag count other than the number count, is refused: the filer's status
// becomes eFilerError, which is answered. A failed read answers its error.
Acad::ErrorStatus vdcrCoveredRead(AcDbDwgFiler* filer, AcArray<int>& numbers, AcArray<int>& flags);
