/*
 * Keeps two parallel lists, interval numbers and their flags, in step for a deriving description.
 * Apart from the flag lookup by number, each call first runs that description's read or write
 * check; edits then pass both lists together to a helper, so one position keeps meaning one
 * interval in both.
 */
#include "VdCrCoveredIntervalList.h"

#include "VdDbCorridorData.h"
#include "vdcrCoveredIntervals.h"

int VdCrCoveredIntervalList::intervalCount() const
{
    checkCoveredRead();
    return m_intervalNumbers.length();
}

int VdCrCoveredIntervalList::intervalNumberAt(int index) const
{
    checkCoveredRead();
    return m_intervalNumbers[index];
}

int VdCrCoveredIntervalList::useImplicitStationsAt(int index) const
{
    checkCoveredRead();
    return m_useImplicitStations[index];
}

int VdCrCoveredIntervalList::isIntervalExists(int number) const
{
    checkCoveredRead();
    return m_intervalNumbers.contains(number) ? 1 : 0;
}

int VdCrCoveredIntervalList::useImplicitStationsAtNumber(int number) const
{
    const int index = m_intervalNumbers.findFrom(number);
    // Zero means either a cleared flag or an unlisted number; isIntervalExists tells them apart.
    return index >= 0 ? m_useImplicitStations[index] : 0;
}

void VdCrCoveredIntervalList::setUseImplicitStationsAtNumber(int number, int useImplicitStations)
{
    checkCoveredWrite();
    vdcrCoveredSetFlag(m_intervalNumbers, m_useImplicitStations, number, useImplicitStations);
}

void VdCrCoveredIntervalList::addInterval(int number, int useImplicitStations)
{
    checkCoveredWrite();
    // The place in the order depends on the corridor data's intervals, so without that data both
    // lists stay unchanged.
    if (VdDbCorridorData* data = coveredCorridorData())
        data->addIntervalInOrder(m_intervalNumbers, m_useImplicitStations, number, useImplicitStations);
}

void VdCrCoveredIntervalList::removeIntervalAt(int index)
{
    checkCoveredWrite();
    vdcrCoveredRemoveAt(m_intervalNumbers, m_useImplicitStations, index);
}

void VdCrCoveredIntervalList::removeIntervalAtNumber(int number)
{
    checkCoveredWrite();
    // An unlisted number gives a negative index, which removes nothing; with numbers 4, 7, 9,
    // removing 7 drops position 1 from both lists.
    vdcrCoveredRemoveAt(m_intervalNumbers, m_useImplicitStations, m_intervalNumbers.findFrom(number));
}

void VdCrCoveredIntervalList::updateIntervals()
{
    checkCoveredWrite();
    vdcrCoveredDropUnheld(coveredCorridorData(), m_intervalNumbers, m_useImplicitStations);
}

AcArray<AcDbObjectId> VdCrCoveredIntervalList::getSampleLines() const
{
    checkCoveredRead();
    return vdcrCoveredSampleLines(coveredCorridorData(), m_intervalNumbers);
}
