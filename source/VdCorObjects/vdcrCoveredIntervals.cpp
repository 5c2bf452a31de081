/*
 * Keeps interval numbers and their flags paired by position, resolves the numbers through the
 * corridor data into sample lines, sections and stations, and files both lists to a DWG filer and
 * back. The caller owns the two arrays. Removal takes the same position from both, and reading
 * ends by comparing their lengths, so the pairing survives editing and filing.
 */
#include "vdcrCoveredIntervals.h"

#include "VdDbCorridorData.h"
#include "VdRsCorridorInterval.h"

#include "vdcrFiling.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AdeskTypes.h"

void vdcrCoveredSetFlag(const AcArray<int>& numbers, AcArray<int>& flags, int number, int flag)
{
    // The loop runs on past a match: with numbers 3, 5, 3, setting 3 changes positions 0 and 2.
    // The flags must be at least as long as the numbers.
    for (int i = 0; i < numbers.length(); ++i)
        if (numbers[i] == number)
            flags[i] = flag;
}

void vdcrCoveredRemoveAt(AcArray<int>& numbers, AcArray<int>& flags, int index)
{
    if (index < 0 || index >= numbers.length())
        return;
    numbers.removeAt(index);
    flags.removeAt(index);
}

void vdcrCoveredDropUnheld(VdDbCorridorData* data, AcArray<int>& numbers, AcArray<int>& flags)
{
    if (data == nullptr)
        return;
    // Backwards, because a removal shifts later entries down: going forward, removing position 1
    // would bring the next number there while the loop moved on to 2, leaving it unchecked.
    for (int i = numbers.length() - 1; i >= 0; --i)
        if (data->intervalByNumber(static_cast<unsigned long>(numbers[i])) == nullptr)
            vdcrCoveredRemoveAt(numbers, flags, i);
}

AcDbObjectIdArray vdcrCoveredSampleLines(const VdDbCorridorData* data, const AcArray<int>& numbers)
{
    if (data == nullptr)
        return AcDbObjectIdArray();
    AcArray<int> indexes;
    for (int number : numbers)
        if (const int index = data->intervalIndexByNumber(static_cast<unsigned long>(number)); index >= 0)
            indexes.append(index);
    return data->formatSampleLineIds(indexes);
}

VdCrCoveredWalk vdcrCoveredWalkInputs(const VdDbCorridorData* data, const AcArray<int>& numbers,
                                      const AcArray<int>& flags)
{
    VdCrCoveredWalk walk;
    if (data == nullptr)
        return walk;
    // Sections are asked for by interval position, implicit stations by interval number, so each
    // gets its own list.
    AcArray<int> indexes;
    AcArray<int> implicitNumbers;
    for (int i = 0; i < numbers.length(); ++i)
    {
        const int index = data->intervalIndexByNumber(static_cast<unsigned long>(numbers[i]));
        if (index < 0)
            continue;
        indexes.append(index);
        walk.intervalEnds.append(data->intervalAt(index)->stationEnd());
        // A number past the end of the flags counts as unflagged: numbers 2, 5, 8 with flags 1, 0
        // give only 2 here, if it is held.
        if (i < flags.length() && flags[i] == 1)
            implicitNumbers.append(numbers[i]);
    }
    walk.sections = data->formatRedSectionIds(indexes);
    walk.implicitStations = data->implicitStations(implicitNumbers);
    return walk;
}

void vdcrCoveredWrite(AcDbDwgFiler* filer, const AcArray<int>& numbers, const AcArray<int>& flags)
{
    filer->writeUInt32(static_cast<Adesk::UInt32>(numbers.length()));
    for (int number : numbers)
        filer->writeUInt32(static_cast<Adesk::UInt32>(number));
    filer->writeUInt32(static_cast<Adesk::UInt32>(flags.length()));
    for (int flag : flags)
        filer->writeUInt32(static_cast<Adesk::UInt32>(flag));
}

namespace vdcrCoveredIntervals
{
// One list: a count the filer holds, then its values.
Acad::ErrorStatus readList(AcDbDwgFiler* filer, AcArray<int>& values)
{
    values.removeAll();
    // The count is filed as UInt32; no list of 2^31 entries or more fits in a record.
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = vdcrReadCount(filer, count, 1); es != Acad::eOk)
        return es;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        Adesk::UInt32 value = 0;
        // Values read before a failure stay in the list, so after an error its contents are
        // incomplete.
        if (const Acad::ErrorStatus es = filer->readUInt32(&value); es != Acad::eOk)
            return es;
        values.append(static_cast<int>(value));
    }
    return Acad::eOk;
}
} // namespace vdcrCoveredIntervals

Acad::ErrorStatus vdcrCoveredRead(AcDbDwgFiler* filer, AcArray<int>& numbers, AcArray<int>& flags)
{
    using namespace vdcrCoveredIntervals;
    if (const Acad::ErrorStatus es = readList(filer, numbers); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = readList(filer, flags); es != Acad::eOk)
        return es;
    // A flag for every number and no more, or the lists fall out of step.
    if (flags.length() != numbers.length())
    {
        // Both lists read without error, say 3 numbers and 2 flags, so the mismatch has to be put
        // on the filer here.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    return Acad::eOk;
}
