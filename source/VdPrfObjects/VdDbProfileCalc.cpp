// Recalculation of simple and superimposed profiles, and sampling of a profile.

#include "VdDbProfile.h"

#include "VdDbAlignment.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsEntity.h"
#include "VdRsProfilePVI.h"
#include "vddbFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeTol.h"

#include <algorithm>
#include <cmath>

namespace vdDbProfileCalc
{
// Recalculates a profile according to its type and samples elevations along it. A simple profile
// has the curves at its PVIs reset and checked. A superimposed one is rebuilt by sampling its
// source profile, converting each sampled station to its own alignment and appending the results
// as new PVIs. The sampler gathers candidate stations first, then sorts them, drops near
// duplicates and looks up the elevations. kUndefined marks an absent limit, station or elevation
// throughout, so it is tested before a value is used.
constexpr double kUndefined = -1e20;

struct Range
{
    double start;
    double end;
};

// Merges the range into the first range it touches, else appends it.
void addRange(AcArray<Range>& ranges, double start, double end)
{
    for (Range& range : ranges)
    {
        // Both ends count as inside, so ranges that only share a station are joined: 0 to 10
        // followed by 10 to 20 becomes 0 to 20.
        if ((range.start <= start && start <= range.end) || (start <= range.start && range.start <= end))
        {
            range.start = std::min(range.start, start);
            range.end = std::max(range.end, end);
            return;
        }
    }
    ranges.append(Range{start, end});
}

// start, start + step, ... up to the end inclusive, then the end when it lies beyond the last
// station added. A range that runs backwards adds nothing.
void addSteps(AcArray<double>& stations, double start, double end, double step)
{
    if (start > end)
        return;
    double last = start;
    for (int k = 0;; ++k)
    {
        // Multiplying from the start keeps rounding errors from building up over a long range.
        // With start 0, end 25 and step 10 this gives 0, 10 and 20, and the check after the loop
        // adds 25.
        const double station = start + k * step;
        if (station > end)
            break;
        stations.append(station);
        last = station;
    }
    if (end > last)
        stations.append(end);
}

bool isCurveOrSpiral(const VdRsEntity* element)
{
    const int type = element->type();
    return type == 1 || type == 2;
}
} // namespace vdDbProfileCalc

// Returns 0 on failure. Types without a calculation here count as success, and m_isRecalculated is
// set only after a simple profile succeeds.
int VdDbProfile::calculate()
{
    assertWriteEnabled();
    switch (m_profileType)
    {
    case VdPf::kProfileSuperimposed:
        return calculateSuperimposed(nullptr);
    case VdPf::kProfileOffset:
        return calculateOffset(nullptr);
    case VdPf::kProfileSimple:
        break;
    default:
        return 1;
    }
    const int result = calculateSimple();
    if (result != 0)
        m_isRecalculated = 1;
    return result;
}

int VdDbProfile::calculateSimple()
{
    assertWriteEnabled();
    if (m_profileType != VdPf::kProfileSimple)
        return 0;
    // All curves are reset before the first check, so no PVI is checked while a later one still
    // holds its old curve.
    for (VdRsProfilePVI* pvi : m_pvis)
        pvi->resetCurve();
    for (VdRsProfilePVI* pvi : m_pvis)
        if (pvi->isValid(0) == 0)
            return 0;
    return 1;
}

int VdDbProfile::calculateSuperimposed(const VdDbProfile* source)
{
    assertWriteEnabled();
    if (m_profileType != VdPf::kProfileSuperimposed)
        return 0;
    // Declared outside the if block because source may point into it and must stay open until the
    // sampling is done.
    AcDbObjectPointer<VdDbProfile> opened;
    if (source == nullptr)
    {
        if (opened.open(m_profileSourceId, AcDb::kForRead) != Acad::eOk)
            return 0;
        source = opened.object();
    }
    VdDbAlignment* own = alignment();
    VdDbAlignment* sourceAlignment = source->alignment();
    if (own == nullptr || sourceAlignment == nullptr)
    {
        // Either alignment may have opened without the other, so whichever did is closed before
        // leaving.
        if (own != nullptr)
            own->close();
        if (sourceAlignment != nullptr)
            sourceAlignment->close();
        return 0;
    }
    const double step = m_superimposedSampleType != VdPf::kSampleByGeometry ? m_superimposedStationStep
                                                                            : m_superimposedCurveStep;
    AcGePoint2dArray points;
    // The old PVIs are removed only once there are samples to replace them; with none, the profile
    // keeps its PVIs and the result is still 1.
    if (source->getProfileSamplePoints(m_superimposedSampleType, step, points, m_superimposedStartStation,
                                       m_superimposedEndStation, own) != 0)
    {
        pviRemoveAll();
        for (const AcGePoint2d& point : points)
        {
            // Samples carry stations of the source alignment, while the PVIs need stations along
            // this profile's own alignment.
            const double station = vddbConvertLength(point.x, sourceAlignment->plan(), own->plan(), 1);
            if (station != vdDbProfileCalc::kUndefined && point.y != vdDbProfileCalc::kUndefined)
                pviAppend(station, point.y);
        }
    }
    own->close();
    sourceAlignment->close();
    return 1;
}

int VdDbProfile::getProfileSamplePoints(VdPf::ProfileSamplePointType type, double step,
                                        AcGePoint2dArray& points, double startStation, double endStation,
                                        const VdDbAlignment* otherAlignment) const
{
    using namespace vdDbProfileCalc;
    assertReadEnabled();
    // Cleared before any early return, so a call that fails leaves no points from an earlier one.
    points.setLogicalLength(0);
    // A step that does not advance gives no samples.
    if (!(step > 0.0))
        return 0;
    const bool hasStart = startStation != kUndefined;
    const bool hasEnd = endStation != kUndefined;
    AcArray<double> stations;

    if (type == VdPf::kSampleByStep)
    {
        // Without a limit the first or last PVI bounds the sampling; with no PVIs either, both
        // bounds fall back to 0.
        const double first = hasStart ? startStation : (m_pvis.isEmpty() ? 0.0 : m_pvis.first()->station());
        const double last = hasEnd ? endStation : (m_pvis.isEmpty() ? 0.0 : m_pvis.last()->station());
        addSteps(stations, first, last, step);
    }
    else if (type == VdPf::kSampleByGeometry)
    {
        AcArray<Range> ranges;
        for (const VdRsProfilePVI* pvi : m_pvis)
        {
            // Grade is constant between PVIs without curves, so their own stations suffice,
            // whereas a vertical curve needs stepping along its length.
            if (pvi->curveType() == VdRsProfilePVI::kCurveNone)
                stations.append(pvi->station());
            else
                addRange(ranges, pvi->curveStartPoint().x, pvi->curveEndPoint().x);
        }
        VdDbAlignment* own = alignment();
        if (own == nullptr)
            return 0;
        const VdRsAlignmentPlan& plan = own->plan();
        for (int i = 0; i < plan.count(); ++i)
        {
            const VdRsEntity* element = plan.at(i);
            if (isCurveOrSpiral(element))
                addRange(ranges, element->startStation(0), element->endStation(0));
        }
        if (otherAlignment != nullptr)
        {
            const VdRsAlignmentPlan& other = otherAlignment->plan();
            for (int i = 0; i < other.count(); ++i)
            {
                const VdRsEntity* element = other.at(i);
                if (!isCurveOrSpiral(element))
                    continue;
                // The other alignment's curves are converted to this alignment's stations, so that
                // all ranges share one scale before merging.
                const double start = vddbConvertLength(element->startStation(0), other, plan, 1);
                const double end = vddbConvertLength(element->endStation(0), other, plan, 1);
                if (start != kUndefined && end != kUndefined)
                    addRange(ranges, start, end);
            }
        }
        // Closed only after both loops, because plan refers into this alignment.
        own->close();
        for (const Range& range : ranges)
            addSteps(stations, range.start, range.end, step);
    }

    // Adding the limits makes them candidates even where no curve or PVI lies there; repeats from
    // stepping are removed below.
    if (hasStart)
        stations.append(startStation);
    if (hasEnd)
        stations.append(endStation);
    // Duplicates are found by comparing neighbours only, which relies on this order.
    std::sort(stations.begin(), stations.end());

    const double tol = AcGeContext::gTol.equalPoint();
    bool havePrevious = false;
    double previous = 0.0;
    for (const double station : stations)
    {
        if (havePrevious && std::fabs(station - previous) <= tol)
            continue;
        havePrevious = true;
        previous = station;
        // Geometry is gathered from the whole profile and alignment, so stations beyond the
        // requested limits are dropped here.
        if ((hasStart && station < startStation) || (hasEnd && station > endStation))
            continue;
        const double elevation = elevationAt(station);
        if (elevation != kUndefined)
            points.append(AcGePoint2d(station, elevation));
    }
    return points.isEmpty() ? 0 : 1;
}
