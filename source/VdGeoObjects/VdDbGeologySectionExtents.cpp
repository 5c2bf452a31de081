// The extents of a geological section, in section coordinates, for the modules that size views.

#include "VdDbGeologySection.h"

#include "VdDbGeologyExtendedData.h"

#include "ge/AcGePoint3d.h"

#include <algorithm>
#include <cmath>

// The station range runs from the first to the last borehole the extended data lists, each plan
// position turned into a station by stationOffset. Without extended data or boreholes it stays at
// -30 to 30.
void VdDbGeologySection::getBoundaries(double& startStation, double& endStation, double& lowest,
                                       double& highest) const
{
    assertReadEnabled();
    startStation = -30.0;
    endStation = 30.0;
    if (VdDbGeologyExtendedData* data = extendedData())
    {
        const auto stationOf = [data](int index) {
            const AcGePoint3d plan = data->boreholePosition(index, 1);
            return data->stationOffset(AcGePoint2d(plan.x, plan.y)).x;
        };
        if (data->boreholeCount() > 0)
        {
            startStation = stationOf(0);
            endStation = stationOf(data->boreholeCount() - 1);
        }
        // Closed after the last use of the lambda, which reads through this pointer.
        data->close();
    }
    if (m_sets[0].nodes.isEmpty())
    {
        lowest = 0.0;
        highest = 20.0;
        return;
    }
    // The bottom line's gaps (-1e20) are no elevations.
    lowest = 1e10;
    for (int i = 0; i < m_bottomLine.length(); ++i)
        if (m_bottomLine[i].y > -1e19)
            lowest = std::min(lowest, m_bottomLine[i].y);
    highest = 0.0;
    for (int i = 0; i < m_topLine.length(); ++i)
        highest = std::max(highest, m_topLine[i].y);
}

void VdDbGeologySection::getBoundariesView(double& startStation, double& endStation, double& lowest,
                                           double& highest) const
{
    getBoundaries(startStation, endStation, lowest, highest);
    // The default range of an empty section passes through unrounded.
    if (m_sets[0].nodes.isEmpty())
        return;
    // Trunc rounds towards zero, so the negative side needs one more step of 5 to keep a margin of
    // at least 5: 12 gives 5 * (2 - 1) = 5, and -3 gives 5 * (0 - 2) = -10.
    lowest = lowest >= 0.0 ? 5.0 * (std::trunc(lowest / 5.0) - 1.0) : 5.0 * (std::trunc(lowest / 5.0) - 2.0);
    // The mirror case: 12 gives 5 * (2 + 2) = 20, and -3 gives 5 * (0 + 1) = 5.
    highest = highest >= 0.0 ? 5.0 * (std::trunc(highest / 5.0) + 2.0) : 5.0 * (std::trunc(highest / 5.0) + 1.0);
}
