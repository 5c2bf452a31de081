// Parabolic fillets where a neighbour is itself a parabola, or only a direction at the start
// point, and the common tangents of a parabola with a parabola or an arc.

#include "VdGeParabola.h"
#include "VdGeParabolaFilletSearch.h"

#include "VdGeFillet.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <cmath>

using namespace vdGeParabolaFillet;

namespace
{
// A condition point on a parabola: within the point tolerance of it.
bool onParabola(const VdGeParabola& parabola, const AcGePoint2d& point)
{
    return parabola.distanceTo(point, 0) <= pointTolerance();
}

// The three-point arc through a parabola's points at arc lengths 0, half and all of its
// length: the parabola's stand-in for the circular-fillet seeds.
AcGeCircArc2d standIn(const VdGeParabola& parabola)
{
    // All three points lie on the parabola and the ends coincide with its own, so a seed ending on
    // this arc starts a search close to the real curve. The arc only supplies starting positions;
    // the fits themselves use the parabola.
    const double full = parabola.length();
    AcGePoint2d middle;
    AcGePoint2d end;
    parabola.getPointAtDist(full / 2.0, middle, 1);
    parabola.getPointAtDist(full, end, 1);
    return AcGeCircArc2d(parabola.basePoint(), middle, end);
}

// The magnitudes are compared, so a crest and a sag curve with the same top radius score alike and
// the sign of the requested radius has no effect on the search.
double radiusError(const VdGeParabola& parabola, double radius)
{
    return std::fabs(std::fabs(parabola.topRadius()) - std::fabs(radius));
}

// The deviation of a fitted curve from the point at the point's station, 1e20 when the fit
// failed.
double deviation(bool fitted, const VdGeParabola& parabola, const AcGePoint2d& point)
{
    // The huge value makes a failed fit lose against a successful one when two halves are
    // compared. Two failed fits tie, and the caller's comparison then decides which half stays.
    if (!fitted)
        return 1e20;
    return std::fabs(elevationAt(parabola, point.x) - point.y);
}
} // namespace

// The new curve ends at P2's parameter f with P2's grade there; its quadratic terms cancel and
// f solves a linear equation. A vertical direction, or a zero denominator, has no curve.
int VdGeParabola::fillet_VP_PointStart(const AcGeVector2d& direction, const VdGeParabola& parabola2,
                                       const AcGePoint2d& start, VdGeParabola& parabola, int extend)
{
    if (direction.x == 0.0)
        return 0;
    const double gradeIn = direction.y / direction.x;
    const AcGePoint2d base2 = parabola2.basePoint();
    const double g2 = parabola2.gradeIn();
    const double k2 = parabola2.curvatureTerm();
    const double run = base2.x - start.x;
    // The curve runs over L = run + f and rises by L times the mean of its end grades, while P2
    // rises by g2*f + k2*f^2/2 from its base. Setting the two elevations equal leaves k2*f^2/2 on
    // both sides, and what multiplies f after that is this denominator.
    const double denominator = (g2 + gradeIn + run * k2) / 2.0 - g2;
    const double scale = std::fmax(std::fabs(g2), std::fmax(std::fabs(gradeIn), std::fabs(run * k2)));
    // The limit is relative to the grades involved, because a fixed one would misjudge very flat
    // or very steep data. The comparison includes equality so that a scale of zero, with level
    // grades throughout, also leaves here instead of dividing by zero.
    if (std::fabs(denominator) <= 1e-12 * scale)
        return 0; // zero up to rounding: the curve meets P2 nowhere
    // With S = (0, 0), a level direction, P2's base at (10, 1), g2 = 0 and k2 = 0.1, the
    // denominator is 0.5 and f = 1 / 0.5 = 2. The curve has L = 12 and end grade 0.2 and rises 12
    // * 0.1 = 1.2, which is P2's elevation 1 + 0.05 * 4.
    const double f = (base2.y - start.y - (g2 + gradeIn) * run / 2.0) / denominator;
    parabola.set(start, gradeIn, g2 + k2 * f, run + f);
    // f is not limited to P2's own range, so the contact can fall on the extension of P2. A
    // nonzero extend accepts that; otherwise the end point must lie on P2 itself. The output curve
    // has been set by now even if the answer is 0.
    if (extend != 0)
        return 1;
    return onParabola(parabola2, parabola.endPoint()) ? 1 : 0;
}

int VdGeParabola::fillet_PV_PointEnd(const VdGeParabola& parabola1, const AcGeVector2d& direction,
                                     const AcGePoint2d& end, VdGeParabola& parabola, int extend)
{
    // The mirror line passes through the end point, which therefore stays in place and is handed
    // on unmirrored. Reflection swaps the curve's ends, so the known end becomes the known start
    // of the forward solution.
    const Mirror mirror(end.x);
    return mirror.single(
        parabola, [&](VdGeParabola& out)
        { return fillet_VP_PointStart(mirror(direction), mirror(parabola1), end, out, extend); });
}

int VdGeParabola::fillet_TP_PointStart(const AcGeLineSeg2d& seg, const VdGeParabola& parabola2,
                                       const AcGePoint2d& start, VdGeParabola& parabola, int extend)
{
    // Only the segment's direction enters. Whether start lies on the segment is not tested here,
    // so that is the caller's condition, and a vertical segment answers 0.
    return fillet_VP_PointStart(seg.direction(), parabola2, start, parabola, extend);
}

int VdGeParabola::fillet_TP_PointEnd(const AcGeLineSeg2d& seg, const VdGeParabola& parabola2,
                                     const AcGePoint2d& end, VdGeParabola& parabola, int extend)
{
    // The end must be on P2 because the grade there becomes the second tangent. From then on the
    // problem is one between two lines, and extend decides whether the computed start may lie
    // beyond the segment's ends.
    if (!onParabola(parabola2, end))
        return 0;
    return fillet_TT_PointEnd(seg, tangentSegment(end, parabola2.tangentAtPointOn(end)), end, parabola,
                              extend);
}

// Halving of the start point along the segment (run towards increasing station) towards the
// curve through the point.
int VdGeParabola::fillet_TP_PointOn(const AcGeLineSeg2d& seg, const VdGeParabola& parabola2,
                                    const AcGePoint2d& point, VdGeParabola& parabola, int extend)
{
    double g = 0.0;
    if (!slopeOf(seg, g))
        return 0;
    AcGePoint2d from = seg.startPoint();
    AcGePoint2d to = seg.endPoint();
    // With the ends ordered by station, the first half below is the one at lower stations,
    // whichever way the segment was drawn.
    if (from.x > to.x)
        std::swap(from, to);
    const auto midpoint = [](const AcGePoint2d& a, const AcGePoint2d& b)
    { return AcGePoint2d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0); };
    const auto signedDeviation = [&](const AcGePoint2d& start)
    {
        VdGeParabola fit;
        // The probes run with extend set, so a contact beyond P2's ends still gives a usable
        // deviation. P2's real extent is tested only once a curve through the point has been
        // found.
        if (fillet_TP_PointStart(seg, parabola2, start, fit, 1) == 0)
            return 1e20;
        return elevationAt(fit, point.x) - point.y;
    };
    while (from.distanceTo(to) > 1e-12)
    {
        const AcGePoint2d middle = midpoint(from, to);
        // A failed fit at the middle ends the search, since there is no curve to judge. After the
        // first round this middle is the probe that won the previous comparison.
        if (fillet_TP_PointStart(seg, parabola2, middle, parabola, 1) == 0)
            return 0;
        if (std::fabs(elevationAt(parabola, point.x) - point.y) < 1e-8)
        {
            if (extend != 0)
                return 1;
            return onParabola(parabola2, parabola.endPoint()) ? 1 : 0;
        }
        // Each half is judged by the fit from its own midpoint, and the half that misses the point
        // by less is kept. For a segment over stations 0 to 100 the trial is at 50 and the probes
        // at 25 and 75; if these miss by 3 and 1, the next trial is at 75. Equal misses, including
        // two failed fits, keep the half at higher stations.
        const double first = signedDeviation(midpoint(from, middle));
        const double second = signedDeviation(midpoint(middle, to));
        if (std::fabs(second) > std::fabs(first))
            to = middle;
        else
            from = middle;
    }
    return 0;
}

// The curve of top radius rho leaving the segment's line with its grade g over L = J meets
// P2 where the grades agree, at P2's parameter R2*(g2 - g + J/rho); the elevations agree when
// J solves a quadratic without a linear term.
int VdGeParabola::fillet_TP_Radius(const AcGeLineSeg2d& seg, const VdGeParabola& parabola2, double radius,
                                   AcArray<VdGeParabola>& parabolas, int extend)
{
    parabolas.removeAll();
    double g = 0.0;
    // A zero radius is refused because the coefficients below divide by it.
    if (!slopeOf(seg, g) || radius == 0.0)
        return 0;
    const double radius2 = parabola2.topRadius();
    if (radius2 == 1e20)
        return 0; // a straight P2 meets no curve where the grades agree but once
    const AcGePoint2d s = seg.startPoint();
    const double intercept = s.y - g * s.x;
    const AcGePoint2d base2 = parabola2.basePoint();
    const double delta = parabola2.gradeIn() - g;
    AcGeDoubleArray roots;
    // Grades fall by length over radius, so a positive radius is a crest. Take the segment on y =
    // 0, radius 100, and P2 from (0, 1) with grade -0.2 and top radius -100. The coefficient is
    // 1/200 + 100/20000 = 0.01 and the constant 1 - 100 * 0.04 / 2 = -1, which gives J = 10 or
    // -10.
    vdmtSolveSqareEq(1.0 / (2.0 * radius) - radius2 / (2.0 * radius * radius), 0.0,
                     base2.y - intercept - g * base2.x + radius2 * delta * delta / 2.0, roots);
    for (double j : roots)
    {
        // Without a linear term the roots come as a pair of opposite signs. J is a projection
        // length measured forward from the base, so the negative one is dropped.
        if (j < 0.0)
            continue;
        // This is the contact station, P2's base plus its parameter there, less the curve's own
        // length J. In the example above it is 0 + 20 - 10 - 10 = 0, and the curve ends at (10,
        // -0.5) with grade -0.1, the same point and grade P2 has at parameter 10.
        const double baseStation = base2.x + radius2 * delta + j * radius2 / radius - j;
        const VdGeParabola candidate(AcGePoint2d(baseStation, g * baseStation + intercept), g, g - j / radius,
                                     j);
        // The contact must lie on P2 itself whatever extend says; extend only frees the start
        // point from the segment's ends.
        if (!onParabola(parabola2, candidate.endPoint()))
            continue;
        if (extend != 0 || seg.isOn(candidate.basePoint(), AcGeContext::gTol))
            parabolas.append(candidate);
    }
    return parabolas.isEmpty() ? 0 : 1;
}

int VdGeParabola::fillet_PT_PointStart(const VdGeParabola& parabola1, const AcGeLineSeg2d& seg,
                                       const AcGePoint2d& start, VdGeParabola& parabola, int extend)
{
    // The start lies on the mirror line and becomes the end of the mirrored curve without moving.
    // Here extend concerns the segment side, and start must lie on P1 in either case.
    const Mirror mirror(start.x);
    return mirror.single(parabola, [&](VdGeParabola& out)
                         { return fillet_TP_PointEnd(mirror(seg), mirror(parabola1), start, out, extend); });
}

int VdGeParabola::fillet_PT_PointOn(const VdGeParabola& parabola1, const AcGeLineSeg2d& seg,
                                    const AcGePoint2d& point, VdGeParabola& parabola, int extend)
{
    // Mirroring about the point's own station keeps the point fixed, so it is passed as it is. The
    // halving then runs along the mirrored segment, and extend frees only the contact with P1.
    const Mirror mirror(point.x);
    return mirror.single(parabola, [&](VdGeParabola& out)
                         { return fillet_TP_PointOn(mirror(seg), mirror(parabola1), point, out, extend); });
}

int VdGeParabola::fillet_PT_PointEnd(const VdGeParabola& parabola1, const AcGeLineSeg2d& seg,
                                     const AcGePoint2d& end, VdGeParabola& parabola, int extend)
{
    // The end lies on the mirror line and serves unchanged as the mirrored start. As in the
    // forward member, extend frees the contact with P1 from that parabola's ends.
    const Mirror mirror(end.x);
    return mirror.single(parabola, [&](VdGeParabola& out)
                         { return fillet_TP_PointStart(mirror(seg), mirror(parabola1), end, out, extend); });
}

// Mirrored about the vertical through P1's centre, or through its base point when P1 is
// straight and has none (any vertical line serves the mirror).
int VdGeParabola::fillet_PT_Radius(const VdGeParabola& parabola1, const AcGeLineSeg2d& seg, double radius,
                                   AcArray<VdGeParabola>& parabolas, int extend)
{
    const AcGePoint2d centre = parabola1.center();
    const Mirror mirror(centre.x == -1e20 ? parabola1.basePoint().x : centre.x);
    // Reflection about a vertical line reverses grades but keeps the sense of curvature, so the
    // radius is passed with its sign unchanged. The curves found are in the mirrored frame until
    // they are reflected back below.
    const int result = fillet_TP_Radius(mirror(seg), mirror(parabola1), radius, parabolas, extend);
    mirror.back(parabolas);
    return result;
}

int VdGeParabola::fillet_CP_PointStart(const AcGeCircArc2d& arc, const VdGeParabola& parabola2,
                                       const AcGePoint2d& start, VdGeParabola& parabola, int extend)
{
    AcGeVector2d direction;
    if (!arc.isOn(start, AcGeContext::gTol) || !arcDirection(arc, start, direction))
        return 0;
    // Once the start is known to be on the arc, the arc contributes only its direction there.
    // Where that direction is vertical no parabola can leave it, and the call answers 0.
    return fillet_VP_PointStart(direction, parabola2, start, parabola, extend);
}

// Halving along each quarter of the circle towards the curve through the point.
int VdGeParabola::fillet_CP_PointOn(const AcGeCircArc2d& arc, const VdGeParabola& parabola2,
                                    const AcGePoint2d& point, AcArray<VdGeParabola>& parabolas, int extend)
{
    parabolas.removeAll();
    const AcGePoint2d centre = arc.center();
    const double radius = std::fabs(arc.radius());
    // The cuts at multiples of 90 degrees are where the circle is level or vertical, so its slope
    // keeps one sign inside a quarter. The whole circle is searched regardless of the arc's
    // extent, and a quarter adds at most one curve, which makes four the upper limit.
    for (int i = 0; i < 4; ++i)
    {
        const AcGeCircArc2d quarter(centre, radius, i * M_PI / 2.0, (i + 1) * M_PI / 2.0);
        AcGePoint2d from = quarter.startPoint();
        AcGePoint2d to = quarter.endPoint();
        const auto fitAt = [&](const AcGePoint2d& a, const AcGePoint2d& b, VdGeParabola& fit)
        {
            fit = VdGeParabola();
            const AcGePoint2d middle((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
            // The middle of a chord lies inside the circle, so it is projected back onto the
            // quarter before it can serve as a start. Extend is set here so that P2's ends do not
            // disturb the search.
            return fillet_CP_PointStart(quarter, parabola2, quarter.closestPointTo(middle), fit, 1) != 0;
        };
        while (from.distanceTo(to) > 1e-12)
        {
            VdGeParabola fit;
            // No curve at the middle abandons this quarter only; the remaining ones are still
            // searched.
            if (!fitAt(from, to, fit))
                break;
            if (deviation(true, fit, point) < pointTolerance())
            {
                // The search ran on the full circle and on P2's extension, so the real limits are
                // applied here. The start must lie on the given arc even with extend set, while
                // the end may then leave P2.
                if (arc.isOn(fit.basePoint(), AcGeContext::gTol) &&
                    (extend != 0 || onParabola(parabola2, fit.endPoint())))
                    parabolas.append(fit);
                break;
            }
            const AcGePoint2d middle((from.x + to.x) / 2.0, (from.y + to.y) / 2.0);
            VdGeParabola secondFit;
            VdGeParabola firstFit;
            // The fit is passed by reference, so it has been filled in before deviation reads it.
            // Passing it by value would leave the order of filling and copying open.
            const double second = deviation(fitAt(middle, to, secondFit), secondFit, point);
            const double first = deviation(fitAt(from, middle, firstFit), firstFit, point);
            // The second half must be strictly better to be kept; equal deviations, two failed
            // fits among them, keep the first half.
            if (second < first)
                from = middle;
            else
                to = middle;
        }
    }
    return parabolas.isEmpty() ? 0 : 1;
}

int VdGeParabola::fillet_CP_PointEnd(const AcGeCircArc2d& arc, const VdGeParabola& parabola2,
                                     const AcGePoint2d& end, AcArray<VdGeParabola>& parabolas)
{
    if (!onParabola(parabola2, end))
        return 0;
    // P2 is replaced by its tangent at the end point, which is enough because the new curve has to
    // match P2 only in position and grade there. The arc side can give several contacts, hence the
    // array.
    return fillet_CT_PointEnd(arc, tangentSegment(end, parabola2.tangentAtPointOn(end)), end, parabolas);
}

// Seeds: circular fillets of the radius between the arc and P2's three-point stand-in; their
// start points are moved along the arc.
int VdGeParabola::fillet_CP_Radius(const AcGeCircArc2d& arc, const VdGeParabola& parabola2, double radius,
                                   AcArray<VdGeParabola>& parabolas, int extend)
{
    parabolas.removeAll();
    const AcGeCircArc2d second = standIn(parabola2);
    SeedArcs seeds;
    VdGeFillet::math_fillet_CC_arc_radius_new(arc, second, radius, seeds.arcs);
    const ArcPath path(arc);
    std::vector<AcGePoint2d> starts;
    std::vector<double> positions;
    for (const AcGeCircArc2d* seed : seeds.list())
        if (arc.isOn(seed->startPoint(), AcGeContext::gTol) &&
            second.isOn(seed->endPoint(), AcGeContext::gTol))
        {
            starts.push_back(seed->startPoint());
            positions.push_back(path.position(seed->startPoint()));
        }
    // A position along the arc fixes the start and with it the whole curve, so the search varies
    // one number. Extend applies to each trial here, so without it a trial whose contact is off P2
    // counts as failed.
    const auto fit = [&](double w, VdGeParabola& out, bool /*first*/)
    { return fillet_CP_PointStart(arc, parabola2, path.point(w), out, extend) != 0; };
    const auto error = [&](const VdGeParabola& p) { return radiusError(p, radius); };
    seededSearch(positions, initialStep(starts), path.total(), fit, error, parabolas);
    // The answer is 1 whether or not the search found a curve; callers learn that from the array.
    return 1;
}

int VdGeParabola::fillet_PC_PointStart(const VdGeParabola& parabola1, const AcGeCircArc2d& arc,
                                       const AcGePoint2d& start, AcArray<VdGeParabola>& parabolas)
{
    if (!onParabola(parabola1, start))
        return 0;
    // P1's tangent at the start stands in for a segment, so P1 has no further influence on the
    // curve. That is why the start must be on P1 before its tangent is taken.
    return fillet_TC_PointStart(tangentSegment(start, parabola1.tangentAtPointOn(start)), arc, start,
                                parabolas);
}

int VdGeParabola::fillet_PC_PointOn(const VdGeParabola& parabola1, const AcGeCircArc2d& arc,
                                    const AcGePoint2d& point, AcArray<VdGeParabola>& parabolas, int extend)
{
    // The arc's centre stays in place under this mirror, but the point in general does not and has
    // to be mirrored too. In the mirrored frame the curve starts on the arc, and extend concerns
    // its contact with P1.
    const Mirror mirror(arc.center().x);
    const int result = fillet_CP_PointOn(mirror(arc), mirror(parabola1), mirror(point), parabolas, extend);
    mirror.back(parabolas);
    return result;
}

int VdGeParabola::fillet_PC_PointEnd(const VdGeParabola& parabola1, const AcGeCircArc2d& arc,
                                     const AcGePoint2d& end, VdGeParabola& parabola, int extend)
{
    AcGeVector2d direction;
    if (!arcDirection(arc, end, direction))
        return 0;
    // The arc is reduced to its tangent at the end point, and the curve is then solved backwards
    // from there to P1. With extend zero, its start must lie on P1.
    return fillet_PT_PointEnd(parabola1, tangentSegment(end, direction), end, parabola, extend);
}

int VdGeParabola::fillet_PC_Radius(const VdGeParabola& parabola1, const AcGeCircArc2d& arc, double radius,
                                   AcArray<VdGeParabola>& parabolas, int extend)
{
    const Mirror mirror(arc.center().x);
    const int result = fillet_CP_Radius(mirror(arc), mirror(parabola1), radius, parabolas, extend);
    mirror.back(parabolas);
    return result;
}

int VdGeParabola::fillet_PP_PointStart(const VdGeParabola& parabola1, const VdGeParabola& parabola2,
                                       const AcGePoint2d& start, VdGeParabola& parabola, int extend)
{
    if (!onParabola(parabola1, start))
        return 0;
    // P1 supplies its tangent at the start and nothing more; the contact with P2 follows from the
    // linear equation for a known start and direction.
    return fillet_VP_PointStart(parabola1.tangentAtPointOn(start), parabola2, start, parabola, extend);
}

// Halving of the start parameter along P1 towards the curve through the point.
int VdGeParabola::fillet_PP_PointOn(const VdGeParabola& parabola1, const VdGeParabola& parabola2,
                                    const AcGePoint2d& point, VdGeParabola& parabola, int extend)
{
    const auto fitAt = [&](double t, VdGeParabola& fit)
    {
        // Start point and direction come from the same parameter, so the trial curve continues P1
        // without a break in grade.
        return fillet_VP_PointStart(parabola1.tangentAtParam(t), parabola2, parabola1.pointAtLengthProj(t),
                                    fit, 1) != 0;
    };
    double lo = 0.0;
    double hi = parabola1.lengthProj();
    for (;;)
    {
        const double mid = (lo + hi) / 2.0;
        // A missing curve at the middle ends the search at once. After the first round the middle
        // repeats the better probe, so this happens when both probes of the previous round failed.
        if (!fitAt(mid, parabola))
            return 0;
        if (deviation(true, parabola, point) < pointTolerance())
        {
            if (extend != 0)
                return 1;
            return onParabola(parabola2, parabola.endPoint()) ? 1 : 0;
        }
        VdGeParabola upperFit;
        VdGeParabola lowerFit;
        // The probes sit at the quarter points of the bracket: for a P1 of length 80 the trial is
        // at 40 and the probes at 60 and 20. If 60 misses the point by less, the bracket becomes
        // 40 to 80 and the next trial is at 60. A tie keeps the lower half.
        const double upper = deviation(fitAt((mid + hi) / 2.0, upperFit), upperFit, point);
        const double lower = deviation(fitAt((lo + mid) / 2.0, lowerFit), lowerFit, point);
        if (upper < lower)
            lo = mid;
        else
            hi = mid;
        // The negated comparison also stops the loop when the bracket is not a number.
        if (!(std::fabs(hi - lo) > 1e-12))
            return 0;
    }
}

int VdGeParabola::fillet_PP_PointEnd(const VdGeParabola& parabola1, const VdGeParabola& parabola2,
                                     const AcGePoint2d& end, VdGeParabola& parabola, int extend)
{
    if (!onParabola(parabola2, end))
        return 0;
    // The tangent of P2 at the end is the given direction, and the curve is solved backwards from
    // it to P1, whose extent matters only when extend is zero.
    return fillet_PV_PointEnd(parabola1, parabola2.tangentAtPointOn(end), end, parabola, extend);
}

// Seeds: circular fillets of the radius between the two stand-in arcs; each start is moved
// along P1 by its parameter.
int VdGeParabola::fillet_PP_Radius(const VdGeParabola& parabola1, const VdGeParabola& parabola2,
                                   double radius, AcArray<VdGeParabola>& parabolas, int extend)
{
    parabolas.removeAll();
    const AcGeCircArc2d first = standIn(parabola1);
    const AcGeCircArc2d second = standIn(parabola2);
    SeedArcs seeds;
    VdGeFillet::math_fillet_CC_arc_radius_new(first, second, radius, seeds.arcs);
    std::vector<AcGePoint2d> starts;
    std::vector<double> positions;
    for (const AcGeCircArc2d* seed : seeds.list())
        if (first.isOn(seed->startPoint(), AcGeContext::gTol) &&
            second.isOn(seed->endPoint(), AcGeContext::gTol))
        {
            starts.push_back(seed->startPoint());
            // Parameters on P1 are station offsets from its base, so the nearest point on P1 to
            // the seed's start converts to a parameter by subtraction.
            positions.push_back(parabola1.closestPointTo(seed->startPoint(), 0).x - parabola1.basePoint().x);
        }
    // The step stays 1 unless two starts lie closer in station than a tenth of it. Two starts 0.05
    // apart on a level line give 0.05 / 10 = 0.005, and a later pair then has to be closer than
    // 0.0005 to reduce it again. Coinciding starts are skipped, as they would make the step zero.
    double step = 1.0;
    for (std::size_t i = 0; i < starts.size(); ++i)
        for (std::size_t j = i + 1; j < starts.size(); ++j)
        {
            const double d = starts[i].distanceTo(starts[j]);
            if (d > 0.0 && std::fabs(starts[i].x - starts[j].x) < step / 10.0)
                step = d / 10.0;
        }
    const auto fit = [&](double t, VdGeParabola& out, bool /*first*/)
    { return fillet_PP_PointStart(parabola1, parabola2, parabola1.pointAtLengthProj(t), out, extend) != 0; };
    const auto error = [&](const VdGeParabola& p) { return radiusError(p, radius); };
    seededSearch(positions, step, parabola1.lengthProj(), fit, error, parabolas);
    return 1;
}

namespace
{
// The scan for a common tangent along P1: at each position the point of the other curve with
// P1's grade there is found (`other`), and its distance from P1's tangent line measured. The
// step shrinks tenfold whenever the distance stops falling.
template <typename Other>
int commonTangent(const VdGeParabola& parabola1, const Other& other, AcGeLineSeg2d& segment)
{
    const double length = parabola1.lengthProj();
    double h = length / 10.0;
    // Written this way the test refuses a zero, negative or undefined length, with which the scan
    // could not advance.
    if (!(h > 1e-12))
        return 0;
    const double sign = length >= 0.0 ? 1.0 : -1.0;
    // Starting one step before the base makes the first position examined 0.
    double u0 = -h;
    double best = 1e20;
    double before = 1e20;
    AcGePoint2d touch1;
    AcGePoint2d touch2;
    while (h > 1e-12)
    {
        // At P1's end the position stops growing. The distance then repeats instead of falling, so
        // the step shrinks and the loop still comes to an end.
        const double u = std::fmin(u0 + h, length);
        const AcGePoint2d point = parabola1.pointAtLengthProj(u);
        const double grade = parabola1.gradeAtParam(u);
        AcGePoint2d touch;
        double d = 1e20;
        if (other(grade, touch))
            d = AcGeLine2d(point, AcGeVector2d(1.0, sign * grade)).distanceTo(touch);
        // The position advances only while the distance falls. The previous best is kept in before
        // because the minimum may lie on either side of the newest best position.
        if (d < best)
        {
            touch1 = point;
            touch2 = touch;
            before = best;
            best = d;
            u0 = u;
        }
        else
        {
            // The scan goes back one step and restores the distance belonging there, so the finer
            // steps cover both sides of the best position. With a step of 10 and distances falling
            // up to 30 but not at 40, it resumes from 20 with step 1, and 21 is examined next. The
            // lower limit keeps it on P1.
            u0 = std::fmax(u0 - h, 0.0);
            best = before;
            h /= 10.0;
        }
    }
    // The touch point has P1's grade by construction, so the tangent line of P1 is tangent to the
    // other curve as well once the touch point lies on it. A minimum that stays above this limit
    // means the scan met no common tangent.
    if (!(best < 1e-7))
        return 0;
    // The segment is handed out running towards higher stations, whichever curve lies first.
    if (touch1.x <= touch2.x)
        segment.set(touch1, touch2);
    else
        segment.set(touch2, touch1);
    return 1;
}
} // namespace

int VdGeParabola::fillet_Tangent_PP(const VdGeParabola& parabola1, const VdGeParabola& parabola2,
                                    AcGeLineSeg2d& segment)
{
    return commonTangent(
        parabola1,
        [&](double grade, AcGePoint2d& touch)
        {
            const double t = parabola2.paramAtGrade(grade);
            // The value 1e20 signals that P2 has no parameter with this grade; the scan then
            // treats the position as infinitely far off and moves on.
            if (t == 1e20)
                return false;
            touch = parabola2.pointAtLengthProj(t);
            return true;
        },
        segment);
}

int VdGeParabola::fillet_Tangent_PC(const VdGeParabola& parabola1, const AcGeCircArc2d& arc,
                                    AcGeLineSeg2d& segment)
{
    return commonTangent(
        parabola1,
        [&](double grade, AcGePoint2d& touch)
        {
            touch = mathPointByGrade(arc, grade);
            // A contact at -1e20 is the mark mathPointByGrade gives for an arc without a radius.
            return touch.x != -1e20;
        },
        segment);
}

// The circle's slope is g where its normal is (-g, 1); the normal points down or up by the
// arc's angles.
AcGePoint2d VdGeParabola::mathPointByGrade(const AcGeCircArc2d& arc, double grade)
{
    AcGeVector2d normal(-grade, 1.0);
    const double start = arc.startAng();
    const double end = arc.endAng();
    const bool down = (!arc.isClockWise() && start < end && start < M_PI) ||
                      (arc.isClockWise() && start > end && start <= M_PI);
    if ((down && normal.y > 0.0) || (!down && normal.y < 0.0))
        normal = -normal;
    const double radius = std::fabs(arc.radius());
    if (!(radius > 0.0))
        return AcGePoint2d(-1e20, -1e20);
    // The normal is stretched to the radius. For grade 0.75 and radius 5 the normal (-0.75, 1) has
    // length 1.25, so the factor is 4 and the point is (-3, 4) from the centre. The reversed
    // normal gives (3, -4), where the slope is 0.75 too.
    return arc.center() + normal * (radius / normal.length());
}
