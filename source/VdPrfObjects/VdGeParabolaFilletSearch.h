#pragma once
// What the parabolic fillets share: slopes of tangent segments, tangent segments at points of
// arcs, positions along an arc by arc length, mirroring about a vertical line, and the seeded
// search that refines circular-fillet seeds into parabolic ones. Used by the fillet sources of
// VdGeParabola only.

#include "VdGeParabola.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeInterval.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <cmath>
#include <vector>

namespace vdGeParabolaFillet
{
// How far a parameter along a segment may stray outside [0, 1] by rounding.
constexpr double kParamSlack = 1e-10;

inline double pointTolerance()
{
    return AcGeContext::gTol.equalPoint();
}

// The slope of a segment; false for a vertical one (stations closer than the tolerance).
inline bool slopeOf(const AcGeLineSeg2d& seg, double& slope)
{
    const AcGePoint2d s = seg.startPoint();
    const AcGePoint2d e = seg.endPoint();
    if (std::fabs(e.x - s.x) < pointTolerance())
        return false;
    slope = (e.y - s.y) / (e.x - s.x);
    return true;
}

// The curve's elevation at a station, on its extension too.
inline double elevationAt(const VdGeParabola& parabola, double station)
{
    return parabola.pointAtLengthProj(station - parabola.basePoint().x).y;
}

// The unit direction of the arc's tangent line at a point of it; false off the arc.
inline bool arcDirection(const AcGeCircArc2d& arc, const AcGePoint2d& point, AcGeVector2d& direction)
{
    AcGeLine2d line;
    if (!arc.tangent(point, line, AcGeContext::gTol))
        return false;
    direction = line.direction().normal();
    return true;
}

// The tangent segment at a point: from the point minus the unit direction to the point plus it.
inline AcGeLineSeg2d tangentSegment(const AcGePoint2d& point, const AcGeVector2d& direction)
{
    return AcGeLineSeg2d(point - direction, point + direction);
}

// The circular arcs a seed source allocates; deleted with the list.
struct SeedArcs
{
    AcGeVoidPointerArray arcs;

    SeedArcs() = default;
    SeedArcs(const SeedArcs&) = delete;
    SeedArcs& operator=(const SeedArcs&) = delete;
    ~SeedArcs()
    {
        for (void* arc : arcs)
            delete static_cast<AcGeCircArc2d*>(arc);
    }
    std::vector<const AcGeCircArc2d*> list() const
    {
        std::vector<const AcGeCircArc2d*> result;
        for (void* arc : arcs)
            result.push_back(static_cast<const AcGeCircArc2d*>(arc));
        return result;
    }
};

// Points of an arc addressed by their arc length from its start.
class ArcPath
{
public:
    explicit ArcPath(const AcGeCircArc2d& arc) : m_arc(arc)
    {
        AcGeInterval range;
        arc.getInterval(range);
        m_lower = range.lowerBound();
        m_total = arc.length(m_lower, range.upperBound());
    }
    double total() const { return m_total; }
    AcGePoint2d point(double w) const
    {
        return m_arc.evalPoint(m_arc.paramAtLength(m_lower, w, true, 1e-12));
    }
    double position(const AcGePoint2d& point) const { return m_arc.length(m_lower, m_arc.paramOf(point)); }

private:
    const AcGeCircArc2d& m_arc;
    double m_lower = 0.0;
    double m_total = 0.0;
};

// The mirror about the vertical line at a station.
class Mirror
{
public:
    explicit Mirror(double station) : m_station(station) {}

    AcGePoint2d operator()(const AcGePoint2d& p) const { return {2.0 * m_station - p.x, p.y}; }
    AcGeVector2d operator()(const AcGeVector2d& v) const { return {-v.x, v.y}; }
    AcGeLineSeg2d operator()(const AcGeLineSeg2d& seg) const
    {
        return AcGeLineSeg2d((*this)(seg.startPoint()), (*this)(seg.endPoint()));
    }
    AcGeCircArc2d operator()(const AcGeCircArc2d& arc) const
    {
        AcGeCircArc2d mirrored(arc);
        mirrored.mirror(AcGeLine2d(AcGePoint2d(m_station, 0.0), AcGeVector2d(0.0, 1.0)));
        return mirrored;
    }
    VdGeParabola operator()(const VdGeParabola& parabola) const
    {
        VdGeParabola mirrored(parabola);
        mirrored.mirrorVert(AcGePoint2d(m_station, 0.0));
        return mirrored;
    }
    // Every curve of the list mirrored back.
    void back(AcArray<VdGeParabola>& parabolas) const
    {
        for (VdGeParabola& parabola : parabolas)
            parabola.mirrorVert(AcGePoint2d(m_station, 0.0));
    }
    // Solves into the mirrored output and mirrors it back; an output the solver did not
    // touch is left as it was.
    template <typename Solve> int single(VdGeParabola& parabola, const Solve& solve) const
    {
        VdGeParabola mirrored = (*this)(parabola);
        const VdGeParabola before = mirrored;
        const int result = solve(mirrored);
        if (!sameFields(mirrored, before))
            parabola = (*this)(mirrored);
        return result;
    }

private:
    static bool sameFields(const VdGeParabola& a, const VdGeParabola& b)
    {
        return a.gradeIn() == b.gradeIn() && a.gradeOut() == b.gradeOut() &&
               a.lengthProj() == b.lengthProj() && a.basePoint().x == b.basePoint().x &&
               a.basePoint().y == b.basePoint().y;
    }

    double m_station;
};

// The first step of the seeded search: 1, or a tenth of the smallest distance between two
// seeds' start points where that is smaller.
inline double initialStep(const std::vector<AcGePoint2d>& starts)
{
    double step = 1.0;
    for (std::size_t i = 0; i < starts.size(); ++i)
        for (std::size_t j = i + 1; j < starts.size(); ++j)
        {
            const double d = starts[i].distanceTo(starts[j]);
            if (d > 0.0 && d < step / 10.0)
                step = d / 10.0;
        }
    return step;
}

// A pattern search along a curve from each seed position (0 to total): fits one step below
// and above, moves to the better one keeping the step while it goes on the same way, and
// shortens the step tenfold otherwise, until the error is below 1e-8 or the step below
// 1e-14. A seed's best fit joins the list when its error is below 1e-4. `fit` (position,
// output, first fit of the seed) answers whether it made a curve; `error` measures it.
template <typename Fit, typename Error>
void seededSearch(const std::vector<double>& positions, double step, double total, const Fit& fit,
                  const Error& error, AcArray<VdGeParabola>& parabolas)
{
    enum Way
    {
        kNone,
        kDown,
        kUp
    };
    for (double position : positions)
    {
        VdGeParabola best;
        if (!fit(position, best, true))
            continue;
        double e = error(best);
        double w = position;
        double h = step;
        Way way = kNone;
        for (int i = 0; i < 100000 && e > 1e-8; ++i)
        {
            const double lo = std::fmax(w - h, 0.0);
            const double hi = std::fmin(w + h, total);
            VdGeParabola lower;
            VdGeParabola upper;
            const double eL = fit(lo, lower, false) ? error(lower) : 1e20;
            const double eH = fit(hi, upper, false) ? error(upper) : 1e20;
            double next = h / 10.0;
            if ((e < eL && e < eH) || (eL < eH ? lo : hi) == w)
                way = kNone; // stay, with a shorter step
            else if (eL < eH)
            {
                best = lower;
                e = eL;
                w = lo;
                if (way != kUp)
                    next = h;
                way = kDown;
            }
            else
            {
                best = upper;
                e = eH;
                w = hi;
                if (way != kDown)
                    next = h;
                way = kUp;
            }
            if (next < 1e-14)
                break;
            h = next;
        }
        if (e < 1e-4)
            parabolas.append(best);
    }
}
} // namespace vdGeParabolaFillet
