// The plan stations of the element joints that a station scope keeps, the search for the
// element that holds a plan station, by bisection over them or by the walk from the first
// element, and the nearest perpendicular foot found without asking the elements that lie too
// far away to hold it.

#include "VdRsAlignmentPlan.h"

#include "VdRsEntity.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"

#include "vdbsCompare.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

VdRsAlignmentPlan::StationScope::StationScope(const VdRsAlignmentPlan& plan) : m_plan(plan)
{
    ++m_plan.m_nStationScopes;
}

VdRsAlignmentPlan::StationScope::~StationScope()
{
    if (--m_plan.m_nStationScopes == 0)
        m_plan.dropJoints();
}

void VdRsAlignmentPlan::assertWriteEnabled(int autoUndo, int recordModified)
{
    VdRsObject::assertWriteEnabled(autoUndo, recordModified);
    dropJoints();
}

void VdRsAlignmentPlan::dropJoints() const
{
    m_joints.reset();
}

const VdRsAlignmentPlan::Joints* VdRsAlignmentPlan::joints() const
{
    if (m_nStationScopes == 0)
        return nullptr;
    if (!m_joints)
    {
        auto made = std::make_unique<Joints>();
        const int n = m_entities.length();
        made->stations.reserve(static_cast<std::size_t>(n) + 1);
        made->lengths.reserve(static_cast<std::size_t>(n));
        double start = 0.0;
        made->stations.push_back(start);
        for (int i = 0; i < n; ++i)
        {
            const double len = m_entities[i]->length(0);
            const double end = start + len;
            if (!(end >= start))
                made->ordered = false;
            made->lengths.push_back(len);
            made->stations.push_back(end);
            start = end;
        }
        m_joints = std::move(made);
    }
    return m_joints->ordered ? m_joints.get() : nullptr;
}

int VdRsAlignmentPlan::locate(double station, bool tolerant, double& start, double& length, bool& atEnd) const
{
    atEnd = false;
    const int n = m_entities.length();
    const auto isPlanEnd = [station, tolerant](double end) {
        return tolerant ? isEqual(end, station, AcGeContext::gTol) : end == station;
    };
    // A station before the plan's start is outside it, as one past its end is: the first
    // element would otherwise answer it at the mirrored station (elements measure the absolute
    // value). Within the tolerance it is the start.
    if (station < 0.0 && !isEqual(0.0, station, AcGeContext::gTol))
        return -1;
    if (const Joints* joints = this->joints())
    {
        // The first element end beyond the station closes the element that holds it.
        const auto beyond = std::upper_bound(joints->stations.begin() + 1, joints->stations.end(), station);
        if (beyond != joints->stations.end())
        {
            const auto index = static_cast<std::size_t>(beyond - joints->stations.begin()) - 1;
            start = joints->stations[index];
            length = joints->lengths[index];
            return static_cast<int>(index);
        }
        if (n == 0 || !isPlanEnd(joints->stations.back()))
            return -1;
        start = joints->stations[static_cast<std::size_t>(n) - 1];
        length = joints->lengths.back();
        atEnd = true;
        return n - 1;
    }
    double at = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const double len = m_entities[i]->length(0);
        const double end = at + len;
        if (station < end || (i == n - 1 && isPlanEnd(end)))
        {
            start = at;
            length = len;
            atEnd = !(station < end);
            return i;
        }
        at = end;
    }
    return -1;
}

namespace
{
bool stationsFinite(const AcGePoint2d& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// The answer of an element that has no foot for the point.
bool stationsNoFoot(const AcGePoint2d& answer)
{
    return answer.isEqualTo(AcGePoint2d(-1e20, -1e20));
}
} // namespace

const VdRsAlignmentPlan::Joints* VdRsAlignmentPlan::jointsWithBounds() const
{
    const Joints* kept = joints();
    if (kept == nullptr || kept->boundsTaken)
        return kept;
    Joints& joints = *m_joints;
    const auto n = static_cast<std::size_t>(m_entities.length());
    joints.starts.assign(n, AcGePoint2d());
    joints.ends.assign(n, AcGePoint2d());
    joints.curveLengths.assign(n, 0.0);
    joints.bounded.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i)
    {
        // The curve on which the element's feet lie: the tangent's segment, the curve's arc,
        // the spiral's clothoid (an offset spiral's feet lie on a parallel of another length).
        const VdRsEntity* element = m_entities[static_cast<int>(i)];
        AcGePoint2d start;
        AcGePoint2d end;
        double length = -1.0;
        if (const VdRsEntityTangent* tangent = element->asTangent())
        {
            start = tangent->startPoint(0);
            end = tangent->endPoint(0);
            length = joints.lengths[i];
        }
        else if (const VdRsEntityCurve* curve = element->asCurve())
        {
            const AcGeCircArc2d arc = curve->curve();
            start = arc.startPoint();
            end = arc.endPoint();
            length = joints.lengths[i];
        }
        else if (const VdRsEntitySpiral* spiral = element->asSpiral(); spiral != nullptr && spiral->offset() == 0.0)
        {
            const VdGeSpiral geometry = spiral->spiral();
            start = geometry.evalPoint(0.0);
            end = geometry.evalPoint(1.0);
            length = geometry.length();
        }
        if (length >= 0.0 && std::isfinite(length) && stationsFinite(start) && stationsFinite(end))
        {
            joints.starts[i] = start;
            joints.ends[i] = end;
            joints.curveLengths[i] = length;
            joints.bounded[i] = 1;
        }
    }
    joints.boundsTaken = true;
    return kept;
}

bool VdRsAlignmentPlan::stationOffsetBounded(const AcGePoint2d& point, const Joints& kept, AcGePoint2d& best) const
{
    const auto n = static_cast<std::size_t>(m_entities.length());
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // The least offset a foot of each element can have. A foot X on a curve of length L from A
    // to B lies within s of A and within L - s of B (s its distance along the curve), so
    // |P - X| >= (|P - A| + |P - B| - L) / 2; the margin covers the rounding of feet and ends.
    std::vector<double> least(n, -kInfinity);
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        if (kept.bounded[i] != 0)
        {
            const double toStart = point.distanceTo(kept.starts[i]);
            const double toEnd = point.distanceTo(kept.ends[i]);
            const double length = kept.curveLengths[i];
            const double bound = (toStart + toEnd - length) / 2.0 - 1e-6 * (1.0 + toStart + toEnd + length);
            if (std::isfinite(bound))
                least[i] = bound;
        }
        if (least[i] < least[nearest])
            nearest = i;
    }

    // The element that may lie nearest is asked first, so that the others are measured against
    // the offset it answers.
    std::vector<AcGePoint2d> answers(n);
    std::vector<char> asked(n, 0);
    double limit = kInfinity;
    bool nanOffset = false;
    auto ask = [&](std::size_t i) {
        answers[i] = m_entities[static_cast<int>(i)]->stationOffset(point);
        asked[i] = 1;
        if (stationsNoFoot(answers[i]))
            return;
        if (std::isnan(answers[i].y))
            nanOffset = true;
        else
            limit = std::min(limit, std::fabs(answers[i].y));
    };
    if (n > 0)
        ask(nearest);

    // The walk's ranking over the elements asked: an element left out has every foot farther
    // than one asked, so it never ranks first.
    AcGePoint2d found(-1e20, -1e20);
    bool any = false;
    for (std::size_t i = 0; i < n; ++i)
    {
        if (asked[i] == 0)
        {
            if (least[i] > limit)
                continue;
            ask(i);
        }
        const AcGePoint2d& answer = answers[i];
        if (!stationsNoFoot(answer) && (!any || std::fabs(answer.y) < std::fabs(found.y)))
        {
            found.set(kept.stations[i] + answer.x, answer.y);
            any = true;
        }
    }
    if (nanOffset)
        return false;
    best = found;
    return true;
}
