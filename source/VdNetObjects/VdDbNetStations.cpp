// The utility line's station arithmetic: stations from plan distances and their text.

#include "VdDbNet.h"

#include <climits>
#include <cmath>

namespace vdDbNetStations
{
// A whole number for "%d": truncated toward zero, clamped to the int range.
int wholePart(double value)
{
    const double whole = std::trunc(value);
    if (!(whole > INT_MIN))
        return INT_MIN;
    if (!(whole < INT_MAX))
        return INT_MAX;
    return static_cast<int>(whole);
}
} // namespace vdDbNetStations

int VdDbNet::getStationAtDist(double dist, double& station) const
{
    double length = 0.0;
    if (numVerts() < 1 || getDistAtParam(numVerts() - 1, length) != Acad::eOk)
        return 0;
    if (dist < 0.0 || dist > length + 1e-10)
        return 0;
    station = m_stationOrder == kStationIncrease ? m_startStation + dist : m_startStation + (length - dist);
    return 1;
}

CString VdDbNet::stationToString(double station) const
{
    using vdDbNetStations::wholePart;
    const int intervals = m_stationInterval > 0.0 ? wholePart(station / m_stationInterval) : 0;
    const int rest = wholePart(station - intervals * m_stationInterval);
    CString text;
    text.Format(L"%d+%d", intervals, rest);
    return text;
}
