// The profile's station lists, extrema, clip outline and the areas between two profiles, and
// the operations that tie the PVIs to the plan of the alignment.

#include "VdDbProfile.h"

#include "VdDbAlignment.h"
#include "VdDbProfileView.h"
#include "VdRsProfilePVI.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePolyline2d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace vdDbProfileStations
{
// Drops, from the second entry on, every station nearer than the gap to the last one kept.
void thinStations(AcGeDoubleArray& stations, double gap)
{
    // A gap of 0 switches the thinning off; a single station has no neighbour to be compared with.
    if (gap == 0.0 || stations.length() < 2)
        return;
    AcGeDoubleArray kept;
    kept.append(stations[0]);
    // With a gap of 10 the stations 0, 4, 10, 12, 25 become 0, 10, 25: 4 is too near 0, 10 lies
    // exactly one gap away and stays, 12 is too near 10. The comparison is with the last station
    // kept, not with the previous one in the list.
    for (int i = 1; i < stations.length(); ++i)
        if (!(gap > std::fabs(kept.last() - stations[i])))
            kept.append(stations[i]);
    stations = kept;
}

// A PVI whose curve turns from rising to falling (crest, +1) or from falling to rising (sag, -1);
// 0 for neither. Strict comparisons: a level grade makes neither.
int crestOrSag(const VdRsProfilePVI* pvi)
{
    // The first PVI has no line before it, so there is no incoming grade to compare.
    if (pvi->curveType() == VdRsProfilePVI::kCurveNone || pvi->prevPVI() == nullptr)
        return 0;
    const double in = pvi->gradeIn(0);
    const double out = pvi->gradeOut(0);
    if (in > 0.0 && out < 0.0)
        return 1;
    if (in < 0.0 && out > 0.0)
        return -1;
    return 0;
}
} // namespace vdDbProfileStations

using namespace vdDbProfileStations;

// Works on a list of its own and appends it to the caller's array at the end, so stations already
// in that array neither take part in the thinning nor get lost.
void VdDbProfile::getVGPStation(AcGeDoubleArray& stations, double gap, int includeHidden) const
{
    assertReadEnabled();
    AcGePoint2dArray points;
    getVGPoints(points);
    AcGeDoubleArray list;
    for (const AcGePoint2d& point : points)
        list.append(point.x);
    if (includeHidden == 0)
    {
        // A hidden PVI takes out the points lying exactly at its own station. The start and end of
        // its curve stay when they lie elsewhere.
        for (const VdRsProfilePVI* pvi : m_pvis)
        {
            if (pvi->visibility() != 0)
                continue;
            const double station = pvi->station();
            AcGeDoubleArray kept;
            for (double value : list)
                if (value != station)
                    kept.append(value);
            list = kept;
        }
    }
    thinStations(list, gap);
    if (!points.isEmpty())
    {
        // The two ends of the line always survive the filters.
        const double first = points.first().x;
        const double last = points.last().x;
        // The list can be empty here when hidden PVIs took out all the points. A line whose two
        // ends share a station gets that station once.
        if (list.isEmpty())
        {
            list.append(first);
            if (last != first)
                list.append(last);
        }
        else
        {
            if (list.first() != first)
                list.insertAt(0, first);
            // The last end comes back even when it is nearer than the gap: with a gap of 10, 0,
            // 20, 25 is thinned to 0, 20 and then ends as 0, 20, 25.
            if (list.last() != last)
                list.append(last);
        }
    }
    stations.append(list);
}

void VdDbProfile::getPVIStation(AcGeDoubleArray& stations, double gap, int includeHidden) const
{
    assertReadEnabled();
    AcGeDoubleArray list;
    // Hidden PVIs are left out before the thinning, so they cannot push out a visible neighbour.
    // Unlike getVGPStation, the ends of the line are not put back.
    for (const VdRsProfilePVI* pvi : m_pvis)
        if (includeHidden != 0 || pvi->visibility() != 0)
            list.append(pvi->station());
    thinStations(list, gap);
    stations.append(list);
}

void VdDbProfile::getPVIPoints(AcGePoint2dArray& points) const
{
    assertReadEnabled();
    for (const VdRsProfilePVI* pvi : m_pvis)
        points.append(pvi->position());
}

void VdDbProfile::getExtremumPoints(AcGePoint2dArray& points) const
{
    assertReadEnabled();
    // A PVI without a curve, or one whose grades keep their sign, gives no point, so the result
    // may be shorter than the PVI list.
    for (const VdRsProfilePVI* pvi : m_pvis)
        if (crestOrSag(pvi) != 0)
            points.append(pvi->curveExtremumPoint());
}

void VdDbProfile::getExtremumHighPoints(AcGePoint2dArray& points) const
{
    assertReadEnabled();
    for (const VdRsProfilePVI* pvi : m_pvis)
        if (crestOrSag(pvi) > 0)
            points.append(pvi->curveHighPoint());
}

void VdDbProfile::getExtremumLowPoints(AcGePoint2dArray& points) const
{
    assertReadEnabled();
    for (const VdRsProfilePVI* pvi : m_pvis)
        if (crestOrSag(pvi) < 0)
            points.append(pvi->curveLowPoint());
}

int VdDbProfile::getBoundaryForClip(AcGePolyline2d& outline, VdDbProfileView* view, VdDbProfileStyle* style) const
{
    assertReadEnabled();
    // The outline needs a stretch of line and a view to convert its points; on a return of 0 the
    // caller's outline is untouched.
    if (m_pvis.length() < 2 || view == nullptr)
        return 0;
    AcGePoint3dArray points;
    for (const VdRsProfilePVI* pvi : m_pvis)
    {
        AcGePoint3dArray drawn;
        if (pvi->getPointsForClip(drawn, view, style) == 0)
            continue;
        int first = 0;
        // Neighbouring PVIs can share the joint between them; the repeated point is skipped so the
        // outline gets no segment of zero length.
        if (!drawn.isEmpty() && !points.isEmpty() && drawn.first().isEqualTo(points.last(), AcGeContext::gTol))
            first = 1;
        for (int i = first; i < drawn.length(); ++i)
            points.append(drawn[i]);
    }
    if (points.length() < 2)
        return 0;
    // Down to the bottom of the window at both ends.
    const double firstStation = view->transToStEl(points.first(), 0).x;
    const double lastStation = view->transToStEl(points.last(), 0).x;
    // Both corner stations were taken from the line's own ends above, before the insertion makes a
    // corner the first point.
    points.insertAt(0, view->transToAcad(firstStation, view->startElevation(), 0));
    points.append(view->transToAcad(lastStation, view->startElevation(), 0));
    AcGePoint2dArray flat;
    for (const AcGePoint3d& point : points)
        flat.append(AcGePoint2d(point.x, point.y));
    outline = AcGePolyline2d(flat);
    return 1;
}

int VdDbProfile::getVolumeArea(const VdDbProfileStyle* style, const VdDbProfile* other,
                               const VdDbProfileStyle* otherStyle, double& areaAbove, double& areaBelow,
                               AcArray<void*>* outlinesAbove, AcArray<void*>* outlinesBelow) const
{
    assertReadEnabled();
    // On this return, and on the two below for a missing or unopened view, the two areas keep the
    // caller's values.
    if (other == nullptr || m_pvis.length() < 2 || other->pviCount() < 2)
        return 0;
    // The first view both profiles list.
    int thisPosition = -1;
    int otherPosition = -1;
    for (int i = 0; i < m_viewIds.length() && thisPosition < 0; ++i)
        for (int j = 0; j < other->viewCount(); ++j)
            if (m_viewIds[i] == other->viewIdAt(j))
            {
                thisPosition = i;
                otherPosition = j;
                break;
            }
    if (thisPosition < 0)
        return 0;
    AcDbObjectPointer<VdDbProfileView> view(m_viewIds[thisPosition], AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return 0;

    AcGePoint3dArray crossings;
    // The crossings are sought in the drawing of the shared view, which can stand at different
    // places in the two lists; so both positions are passed, counted from 1.
    intersectWith(other, AcDb::kOnBothOperands, crossings, thisPosition + 1, otherPosition + 1);
    const double from = std::max(startStation(), other->startStation());
    const double to = std::min(endStation(), other->endStation());
    if (from > to)
    {
        // The two lines share no stations: nothing lies between them.
        areaAbove = 0.0;
        areaBelow = 0.0;
        return 0;
    }
    AcGeDoubleArray stations;
    for (const AcGePoint3d& point : crossings)
    {
        // The crossings come in drawing coordinates and go back through the same view to become
        // stations.
        const double station = view->transToStEl(point, 0).x;
        // Strict comparisons, because from and to are added just below and would otherwise appear
        // twice.
        if (station > from && station < to)
            stations.append(station);
    }
    stations.append(from);
    stations.append(to);
    std::sort(stations.begin(), stations.end());

    // Every elevation is lowered by the common base, so neither line crosses zero and each
    // area is the plain area under its line.
    const double base = std::min(minElevation(), other->minElevation());
    areaAbove = 0.0;
    areaBelow = 0.0;
    int measured = 0;
    // Sorted stations 0, 40, 100 give the stretches 0 to 40 and 40 to 100, and the lines do not
    // cross inside either.
    for (int k = 0; k + 1 < stations.length(); ++k)
    {
        const double a = stations[k];
        const double b = stations[k + 1];
        // Two crossings can fall on one station. areaAt answers equal stations with -1e20, which
        // is no area.
        if (a == b)
            continue;
        ++measured;
        // Areas of 120 and 95 under the two lines leave 25 between them.
        const double difference = std::fabs(areaAt(a, b, -base) - other->areaAt(a, b, -base));
        // With no crossing inside the stretch, one comparison at its middle tells which line is
        // higher; equal elevations count as below.
        const double middle = (a + b) * 0.5;
        const bool above = elevationAt(middle) > other->elevationAt(middle);
        (above ? areaAbove : areaBelow) += difference;
        // Curves are sampled by the styles: without both there is no outline.
        AcArray<void*>* outlines = above ? outlinesAbove : outlinesBelow;
        if (outlines == nullptr || style == nullptr || otherStyle == nullptr)
            continue;
        AcGePoint2dArray points;
        getPolyline(a, b, style, points);
        AcGePoint2dArray otherPoints;
        other->getPolyline(a, b, otherStyle, otherPoints);
        // Interior ends are crossings both lines share: the other line's ends are left out there.
        const int n = otherPoints.length();
        // The outline runs forward along this line and back along the other. With stations 0, 40,
        // 100 the other line's point at 100 is added in the last stretch and its point at 0 in the
        // first, while the shared point at 40 comes from this line alone.
        if (n > 0 && k + 2 == stations.length())
            points.append(otherPoints[n - 1]);
        for (int i = n - 2; i >= 1; --i)
            points.append(otherPoints[i]);
        if (n > 1 && k == 0)
            points.append(otherPoints[0]);
        // The new polyline passes to the caller's list as a void pointer; nothing here frees it.
        if (points.length() >= 2)
            outlines->append(new AcGePolyline2d(points));
    }
    return measured > 0 ? 1 : 0;
}

int VdDbProfile::updateCoordinatePlan()
{
    assertWriteEnabled();
    VdDbAlignment* alignment = this->alignment();
    if (alignment == nullptr)
        return 0;
    AcGePoint2dArray points;
    const AcGePoint2d undefined(-1e20, -1e20);
    for (const VdRsProfilePVI* pvi : m_pvis)
    {
        const AcGePoint2d point = alignment->pointLocation(pvi->station(), 0.0);
        // The alignment answers a station it cannot place with -1e20 in both coordinates.
        if (point.isEqualTo(undefined, AcGeContext::gTol))
        {
            alignment->close();
            return 0;
        }
        points.append(point);
    }
    alignment->close();
    // Written only after every PVI was located, so a failure midway leaves the old plan
    // coordinates whole. The two lists match by index.
    for (int i = 0; i < m_pvis.length(); ++i)
        m_pvis[i]->setCoordinatePlan(points[i]);
    return 1;
}

int VdDbProfile::updateStationByCoordinate()
{
    assertWriteEnabled();
    VdDbAlignment* alignment = this->alignment();
    if (alignment == nullptr)
        return 0;
    AcGeDoubleArray stations;
    for (const VdRsProfilePVI* pvi : m_pvis)
    {
        const double station = alignment->stationOffset(pvi->coordinatePlan()).x;
        // One point without a station ends the update before any PVI has moved.
        if (station == -1e20)
        {
            alignment->close();
            return 0;
        }
        stations.append(station);
    }
    alignment->close();

    // A trial on a copy first: the profile is changed only when the moved PVIs calculate.
    std::unique_ptr<VdDbProfile> trial(static_cast<VdDbProfile*>(clone()));
    // The stations are written straight into the fields, so nothing is recalculated until all of
    // them stand in place.
    for (int i = 0; i < trial->m_pvis.length(); ++i)
        trial->m_pvis[i]->m_dStation = stations[i];
    if (trial->calculate() == 0)
        return 0;
    trial.reset();
    for (int i = 0; i < m_pvis.length(); ++i)
        m_pvis[i]->m_dStation = stations[i];
    // The same stations calculated on the copy, so the same PVIs are expected to calculate here.
    calculate();
    return 1;
}

void VdDbProfile::updateParamAtStation()
{
    assertWriteEnabled();
    if (VdDbAlignment* alignment = this->alignment())
        alignment->close();
}

void VdDbProfile::updateStationAtParam()
{
    assertWriteEnabled();
    if (VdDbAlignment* alignment = this->alignment())
        alignment->close();
}
