// Read-only questions to the profile line: elevation, grade and area at stations, the drawn
// direction, the vertical-geometry points, the line as a polyline, its length.

#include "VdDbProfile.h"

#include "VdDbProfileStyle.h"
#include "VdDbProfileView.h"
#include "VdRsProfilePVI.h"

#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeTol.h"

#include <cmath>

namespace vdDbProfileQuery
{
// Where the stretch of a PVI ends: the next PVI's curve start (the end of the tangent after),
// or the PVI's own curve end for the last one.
double stretchEnd(const VdRsProfilePVI* pvi)
{
    const VdRsProfilePVI* next = pvi->nextPVI();
    return next != nullptr ? next->curveStartPoint().x : pvi->curveEndPoint().x;
}
} // namespace vdDbProfileQuery

// Every stretch runs from its PVI's curve start to the next PVI's curve start, so the stretch
// ends grow with the list wherever the curve starts do (every profile that calculates as valid).
// The first stretch whose end reaches the station (within the tolerance) is found by bisection;
// from there the PVIs are asked in list order, as a walk from the first PVI would ask them,
// until one answers or a stretch starts beyond the station. A station on the boundary of two
// stretches is so answered by the earlier PVI.
const VdRsProfilePVI* VdDbProfile::pviAnswering(double station, double& elevation, double& grade) const
{
    const double tol = AcGeContext::gTol.equalPoint();
    int low = 0;
    int high = m_pvis.length();
    while (low < high)
    {
        const int middle = low + (high - low) / 2;
        if (vdDbProfileQuery::stretchEnd(m_pvis[middle]) + tol < station)
            low = middle + 1;
        else
            high = middle;
    }
    for (int i = low; i < m_pvis.length(); ++i)
    {
        const VdRsProfilePVI* pvi = m_pvis[i];
        if (pvi->curveStartPoint().x - tol > station)
            break;
        if (pvi->getDataAt(station, elevation, grade) != 0)
            return pvi;
    }
    return nullptr;
}

const VdRsProfilePVI* VdDbProfile::pviAnsweringByWalk(double station, double& elevation, double& grade) const
{
    for (const VdRsProfilePVI* pvi : m_pvis)
        if (pvi->getDataAt(station, elevation, grade) != 0)
            return pvi;
    return nullptr;
}

double VdDbProfile::elevationAt(double station) const
{
    assertReadEnabled();
    double elevation = -1e20;
    double grade = -1e20;
    return pviAnswering(station, elevation, grade) != nullptr ? elevation : -1e20;
}

double VdDbProfile::gradeAt(double station, int) const
{
    assertReadEnabled();
    double elevation = -1e20;
    double grade = -1e20;
    return pviAnswering(station, elevation, grade) != nullptr ? grade : -1e20;
}

int VdDbProfile::getProfileDataAtStation(double station, double& elevation, double& grade) const
{
    assertReadEnabled();
    double foundElevation = 0.0;
    double foundGrade = 0.0;
    if (pviAnswering(station, foundElevation, foundGrade) == nullptr)
        return 0;
    elevation = foundElevation;
    grade = foundGrade;
    return 1;
}

double VdDbProfile::areaAt(double station1, double station2, double shift) const
{
    assertReadEnabled();
    if (station1 == station2)
        return -1e20;
    const double low = std::min(station1, station2);
    const double high = std::max(station1, station2);
    double area = 0.0;
    for (const VdRsProfilePVI* pvi : m_pvis)
    {
        const double part = pvi->areaAt(low, high, shift);
        if (part != -1e20)
            area += part;
    }
    return area;
}

AcGeVector2d VdDbProfile::directionAt(double station, VdDbProfileView* view)
{
    assertReadEnabled();
    return directionAt(station, view, view != nullptr ? length() : 0.0);
}

AcGeVector2d VdDbProfile::directionAt(double station, VdDbProfileView* view, double profileLength)
{
    assertReadEnabled();
    const AcGeVector2d xAxis(1.0, 0.0);
    if (view == nullptr || profileLength < 0.002 || isStationValid(station) == 0)
        return xAxis;
    double first = station - 0.001;
    double second = station + 0.001;
    if (startStation() > station - 0.001)
        first = station;
    else if (second > endStation())
        second = station;
    const AcGePoint3d from = view->transToAcad(first, elevationAt(first), 0);
    const AcGePoint3d to = view->transToAcad(second, elevationAt(second), 0);
    return AcGeVector2d(to.x - from.x, to.y - from.y);
}

void VdDbProfile::getVGPoints(AcGePoint2dArray& points) const
{
    assertReadEnabled();
    const AcGeTol& tol = AcGeContext::gTol;
    const auto add = [&points, &tol](const AcGePoint2d& point)
    {
        if (points.isEmpty() || !points.last().isEqualTo(point, tol))
            points.append(point);
    };
    for (const VdRsProfilePVI* pvi : m_pvis)
    {
        add(pvi->curveStartPoint());
        add(pvi->curveEndPoint());
    }
}

void VdDbProfile::getPolyline(double from, double to, const VdDbProfileStyle* style,
                              AcGePoint2dArray& points) const
{
    assertReadEnabled();
    points.setLogicalLength(0);
    for (const VdRsProfilePVI* pvi : m_pvis)
    {
        if (pvi->curveStartPoint().x > to)
            break;
        if (vdDbProfileQuery::stretchEnd(pvi) < from)
            continue;
        AcGePoint2dArray part;
        pvi->getPolyline(style, part);
        points.append(part);
    }

    const AcGeTol& tol = AcGeContext::gTol;
    for (int i = 1; i < points.length();)
    {
        if (points[i].isEqualTo(points[i - 1], tol))
            points.removeAt(i);
        else
            ++i;
    }

    // The point where the segment from a to b meets the vertical line at the station.
    const auto cut = [](const AcGePoint2d& a, const AcGePoint2d& b, double station, AcGePoint2d& point)
    {
        const AcGeLineSeg2d segment(a, b);
        const AcGeLine2d vertical(AcGePoint2d(station, 0.0), AcGeVector2d(0.0, 1.0));
        return segment.intersectWith(vertical, point);
    };

    int first = 0;
    while (first < points.length() && points[first].x < from)
        ++first;
    if (first > 0)
    {
        const AcGePoint2d before = points[first - 1];
        points.removeSubArray(0, first - 1);
        AcGePoint2d point;
        if (!points.isEmpty() && points.first().x != from && cut(before, points.first(), from, point))
            points.insertAt(0, point);
    }

    int last = points.length() - 1;
    while (last >= 0 && points[last].x > to)
        --last;
    if (last >= 0 && last < points.length() - 1)
    {
        const AcGePoint2d after = points[last + 1];
        points.setLogicalLength(last + 1);
        AcGePoint2d point;
        if (points.last().x != to && cut(points.last(), after, to, point))
            points.append(point);
    }
    else if (last < 0)
        points.setLogicalLength(0);
}

int VdDbProfile::isCurveExist() const
{
    assertReadEnabled();
    for (const VdRsProfilePVI* pvi : m_pvis)
        if (pvi->curveType() != VdRsProfilePVI::kCurveNone)
            return 1;
    return 0;
}

double VdDbProfile::length() const
{
    assertReadEnabled();
    double total = 0.0;
    for (const VdRsProfilePVI* pvi : m_pvis)
        total += pvi->lengthFull() + pvi->tangentAfter(0).length();
    return total;
}

int VdDbProfile::isStationValid(double station) const
{
    assertReadEnabled();
    if (m_pvis.isEmpty())
        return 0;
    return m_pvis.first()->station() <= station && station <= endStation() ? 1 : 0;
}
