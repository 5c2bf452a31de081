// The stations of an interval's imaginary design sections: by the corridor data's alignment
// plan, by its design profile and by the geometry points of the objects the targets follow.

#include "VdRsCorridorInterval.h"

#include "VdDbAlignment.h"
#include "VdDbCorridorData.h"
#include "VdDbProfile.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsEntity.h"
#include "VdRsProfilePVI.h"
#include "VdRsTarget.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace vdRsCorridorIntervalStations
{
// Appends from, from + step, from + 2 step, ... while below `to`, at most `limit` values. A step
// that is not greater than 0, or not finite, gives nothing. Each value is from + k step, so a
// long walk does not drift.
void appendSteps(AcArray<double>& stations, double from, double to, double step, int limit,
                 double rangeStart = -HUGE_VAL, double rangeEnd = HUGE_VAL)
{
    // The step test is written in the negative so that a NaN, for which each comparison is false,
    // is refused too.
    if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(from) || !std::isfinite(to))
        return;
    // The limit counts the steps walked, including those that the range test below drops.
    for (int k = 0; k < limit; ++k)
    {
        // The upper end is excluded: from 10 to 60 by 25 gives 10 and 35, and 60 ends the walk.
        const double station = from + k * step;
        if (!(station < to))
            return;
        if (station >= rangeStart && station <= rangeEnd)
            stations.append(station);
    }
}

// The alignment or design profile (by `which`) of the owning corridor data; null without one.
AcDbObjectId ownerLink(const AcDbObject* owner, AcDbObjectId (VdDbCorridorData::*which)() const)
{
    // A null owner, or one of another class, makes the cast give null. The null id then fails to
    // open in the caller, which returns without adding stations.
    const auto* data = dynamic_cast<const VdDbCorridorData*>(owner);
    return data != nullptr ? (data->*which)() : AcDbObjectId::kNull;
}
} // namespace vdRsCorridorIntervalStations

// Appends to the array without clearing, sorting or removing repeats. For a range of 0 to 100 with
// steps of 25 and geometry points on, a tangent from 0 to 60 gives 0, 25, 50, 0, 60, and a curve
// from 60 to 150 gives 60, 85, 60. The curve's end at 150 is left out, and 100 itself is not
// added.
void VdRsCorridorInterval::getStationsForImaginaryRedSectionsByAligPlan(AcArray<double>& stations) const
{
    using namespace vdRsCorridorIntervalStations;
    assertReadEnabled();
    AcDbObjectPointer<VdDbAlignment> alignment(ownerLink(ownerDbObject(), &VdDbCorridorData::alignmentId),
                                               AcDb::kForRead);
    if (alignment.openStatus() != Acad::eOk)
        return;
    const double tol = AcGeContext::gTol.equalPoint();
    const VdRsAlignmentPlan& plan = alignment->plan();
    const VdRsAlignmentPlan::StationScope scope(plan);
    for (int i = 0; i < plan.count(); ++i)
    {
        const VdRsEntity* element = plan.at(i);
        const double s = element->startStation(0);
        const double e = element->endStation(0);
        // Leaving the loop here relies on the plan holding its elements in ascending station
        // order.
        if (s > m_stationEnd + tol)
            break;
        if (!(m_stationStart <= e && s <= m_stationEnd + tol))
            continue;
        // Steps are counted from the later of the element's start and the interval's start, so an
        // interval that begins inside a curve has its first station at its own start.
        const double from = m_stationStart > s ? m_stationStart : s;
        const double to = m_stationEnd < e ? m_stationEnd : e;
        double step = 0.0;
        switch (element->type())
        {
        case VdSt::kTangent:
            step = m_sampleData.tangentStep();
            break;
        case VdSt::kCurve:
            step = m_sampleData.curveStep();
            break;
        case VdSt::kSpiral:
            step = m_sampleData.spiralStep();
            break;
        // Other element types keep a step of 0, which appendSteps turns into no stations; their
        // ends can still be added as geometry points.
        default:
            break;
        }
        appendSteps(stations, from, to, step, kMaxSteppedStations);
        if (m_sampleData.usePlanGeomPoints())
        {
            if (s >= m_stationStart)
                stations.append(s);
            if (e <= m_stationEnd)
                stations.append(e);
        }
    }
}

void VdRsCorridorInterval::getStationsForImaginaryRedSectionsByAligProfile(AcArray<double>& stations) const
{
    using namespace vdRsCorridorIntervalStations;
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfile> profile(ownerLink(ownerDbObject(), &VdDbCorridorData::profileId),
                                           AcDb::kForRead);
    if (profile.openStatus() != Acad::eOk)
        return;
    const auto inRange = [this](double station)
    { return station >= m_stationStart && station <= m_stationEnd; };
    for (int i = 0; i < profile->pviCount(); ++i)
    {
        const VdRsProfilePVI* pvi = profile->pviAt(i);
        if (pvi->curveType() != VdRsProfilePVI::kCurveNone)
        {
            const double c = pvi->curveStartStation();
            const double e = pvi->curveEndStation();
            // The curve is cut to the interval before stepping. With a range of 90 to 200 and a
            // step of 25, a curve from 80 to 140 gives 90 and 115. A curve wholly outside the
            // range ends up with its start at or past its end, which gives nothing.
            appendSteps(stations, c < m_stationStart ? m_stationStart : c,
                        e > m_stationEnd ? m_stationEnd : e, m_sampleData.vericalCurveStep(),
                        kMaxSteppedStations, m_stationStart, m_stationEnd);
            if (m_sampleData.useProfileGeomPoints())
            {
                if (inRange(c))
                    stations.append(c);
                if (inRange(e))
                    stations.append(e);
            }
        }
        // Stands outside the curve test, so a PVI without a vertical curve counts too.
        if (m_sampleData.usePVIPoints() && inRange(pvi->station()))
            stations.append(pvi->station());
    }
}

// Gathers the points of the followed objects in one array, then sorts it and appends what lies in
// the range, each station once.
void VdRsCorridorInterval::getStationsForImaginaryRedSectionsByTarget(AcArray<double>& stations) const
{
    using namespace vdRsCorridorIntervalStations;
    assertReadEnabled();
    const bool offsets = m_sampleData.useHorisontalTargetGeomPoints() != 0;
    const bool elevations = m_sampleData.useVerticalTargetGeomPoints() != 0;
    if (!offsets && !elevations)
        return;
    AcDbObjectPointer<VdDbAlignment> alignment(ownerLink(ownerDbObject(), &VdDbCorridorData::alignmentId),
                                               AcDb::kForRead);
    if (alignment.openStatus() != Acad::eOk)
        return;
    const VdRsAlignmentPlan& plan = alignment->plan();
    AcGeDoubleArray found;
    // An object followed by several targets of one kind gives its points once.
    std::set<std::pair<int, AcDbObjectId>> asked;
    for (const VdRsTarget* target : m_targets)
    {
        // Assembly targets are folded into the plain offset or elevation kind, so they share its
        // switch and its entry in the asked set. A kind that is switched off stays kTargetNone and
        // is skipped.
        VdRsTarget::TargetType kind = VdRsTarget::kTargetNone;
        switch (target->type())
        {
        case VdRsTarget::kTargetOffset:
        case VdRsTarget::kTargetAssemblyOffset:
            if (offsets)
                kind = VdRsTarget::kTargetOffset;
            break;
        case VdRsTarget::kTargetElevation:
        case VdRsTarget::kTargetAssemblyElevation:
            if (elevations)
                kind = VdRsTarget::kTargetElevation;
            break;
        default:
            break;
        }
        if (kind == VdRsTarget::kTargetNone)
            continue;
        for (int i = 0; i < target->objectIdCount(); ++i)
        {
            const AcDbObjectId id = target->objectIdAt(i);
            // The key holds both kind and id, so an object followed for offset and for elevation
            // is asked once for each.
            if (asked.insert({kind, id}).second)
                VdRsTarget::getTargetGeometryPoints(kind, plan, id, found);
        }
    }
    // The gathered stations are plain numbers, so the alignment is no longer needed; the plan
    // reference must not be used after this.
    alignment.close();
    std::vector<double> sorted(found.begin(), found.end());
    std::sort(sorted.begin(), sorted.end());
    // Marks that nothing was appended yet; without it a first station of 0 would equal the initial
    // previous value and be lost. For a range of 0 to 100, sorted points 0, 0, 100, 120 append 0
    // and 100.
    bool first = true;
    double previous = 0.0;
    for (double station : sorted)
    {
        if (station < m_stationStart || station > m_stationEnd)
            continue;
        if (!first && station == previous)
            continue;
        stations.append(station);
        previous = station;
        first = false;
    }
}
