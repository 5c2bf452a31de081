#include "VdDbAlignment.h"

#include "ge/AcGeContext.h"

#include <cmath>

namespace vdDbAlignmentStationMarks
{
constexpr double kUnplaced = -1e20;
// A step no call uses, handed on when no intermediate marks are asked for.
constexpr double kUnusedStep = 5.0;
} // namespace vdDbAlignmentStationMarks

int VdDbAlignment::getStationLength(AcGeDoubleArray& lengths, int mode, int withIntermediate, double step,
                                    VdSt::StationDelimiterDigitType digit) const
{
    using namespace vdDbAlignmentStationMarks;
    assertReadEnabled();
    if (std::fabs(step) < AcGeContext::gTol.equalPoint())
    {
        withIntermediate = 0;
        step = kUnusedStep;
    }

    int result = 0;
    if (m_bUseStationAlignment && m_bStationAlignmentUseStationIndex)
    {
        result = m_stationAlignmentEquations.getStationLength(lengths, m_dStationAlignmentStationIndex,
                                                              withIntermediate, step);
    }
    else if (!m_bUseStationAlignment && m_bUseStationIndex)
    {
        result = equations().getStationLength(lengths, m_dStationIndex, withIntermediate, step);
    }
    else
    {
        // The list's routine adds and removes its implicit equations while it runs: it works on
        // a copy, so that the alignment stays untouched.
        VdStStationEquations work(*workEquations());
        result = work.at(digit).getStationLength(lengths, mode, withIntermediate, step);
    }
    if (!result || !m_bUseStationAlignment)
        return result;

    // Marks measured on the station alignment, carried over to this plan. A mark that does not
    // reach this plan stays -1e20 whether whole or intermediate.
    for (int i = 0; i < lengths.length(); ++i)
    {
        const double entry = lengths[i];
        const bool intermediate = entry < 0.0;
        const double converted = convertLength(intermediate ? -entry : entry, 0);
        if (converted == kUnplaced)
            lengths[i] = kUnplaced;
        else
            lengths[i] = intermediate ? -converted : converted;
    }
    return result;
}

int VdDbAlignment::getIrregularStation(AcGeDoubleArray& starts, AcGeDoubleArray& ends, AcGeDoubleArray& spacings,
                                       double tolerance) const
{
    using namespace vdDbAlignmentStationMarks;
    assertReadEnabled();
    if (!m_bUseStationAlignment)
        return 0;
    AcGeDoubleArray marks;
    if (!getStationLength(marks, 0, 0, kUnusedStep, VdSt::kDelimiterDigit2))
        return 0;

    int first = 0;
    int last = marks.length() - 1;
    while (first <= last && marks[first] == kUnplaced)
        ++first;
    while (last >= first && marks[last] == kUnplaced)
        --last;
    for (int j = first; j < last; ++j)
    {
        if (marks[j] == kUnplaced || marks[j + 1] == kUnplaced)
            continue;
        const double there = std::fabs(convertLength(marks[j + 1], 1) - convertLength(marks[j], 1));
        if (std::fabs((marks[j + 1] - marks[j]) - there) >= tolerance)
        {
            starts.append(marks[j]);
            ends.append(marks[j + 1]);
            spacings.append(there);
        }
    }
    return 1;
}
