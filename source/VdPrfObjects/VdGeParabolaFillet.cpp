// Parabolic fillets between tangent segments and circular arcs. A parabola's chord has the
// mean slope of its end grades, on which the closed forms rest; the members against arcs
// solve quartics for the contact point, or search along the arc.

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
// The contact point T = (centre.x + W, centre.y + Y) of a circle of radius R with
// Y = sign * sqrt(R^2 - W^2), and the circle's slope there.
struct Contact
{
    AcGePoint2d point;
    double slope = 0.0;
    bool valid = false;
};

Contact contactAt(const AcGePoint2d& centre, double radius, double w, double sign)
{
    Contact c;
    const double height = radius * radius - w * w;
    if (!(height > 0.0))
        return c;
    const double y = sign * std::sqrt(height);
    c.point.set(centre.x + w, centre.y + y);
    c.slope = -w / y;
    c.valid = true;
    return c;
}

// Refines a root w of a contact condition by Newton steps (numeric derivative) for as long as
// its residual falls, keeping w inside the circle; answers the residual.
template <typename Condition> double refineContact(double& w, double radius, const Condition& residualOf)
{
    double residual = residualOf(w);
    const double h = 1e-7 * std::fmax(std::fabs(radius), 1e-3);
    for (int i = 0; i < 12 && std::isfinite(residual) && residual != 0.0; ++i)
    {
        const double slope = (residualOf(w + h) - residualOf(w - h)) / (2.0 * h);
        if (!(std::fabs(slope) > 0.0) || !std::isfinite(slope))
            break;
        double next = w - residual / slope;
        next = std::fmax(-std::fabs(radius), std::fmin(std::fabs(radius), next));
        const double nextResidual = residualOf(next);
        if (!(std::fabs(nextResidual) < std::fabs(residual)))
            break;
        w = next;
        residual = nextResidual;
    }
    return residual;
}
} // namespace

// The end point lies where the line from S with the chord's slope (g1 + g2)/2 crosses seg2's
// line.
int VdGeParabola::fillet_TT_PointStart(const AcGeLineSeg2d& seg1, const AcGeLineSeg2d& seg2,
                                       const AcGePoint2d& start, VdGeParabola& parabola)
{
    double g1 = 0.0;
    double g2 = 0.0;
    if (!slopeOf(seg1, g1) || !slopeOf(seg2, g2))
        return 0;
    const double m = (g1 + g2) / 2.0;
    const AcGePoint2d s2 = seg2.startPoint();
    const AcGePoint2d e2 = seg2.endPoint();
    const double denominator = (e2.x - s2.x) * m - (e2.y - s2.y);
    if (denominator == 0.0)
        return 0; // the chord runs along the second tangent
    const double sigma = (s2.y - start.y - (s2.x - start.x) * m) / denominator;
    parabola.set(start, g1, g2, s2.x + sigma * (e2.x - s2.x) - start.x);
    return (sigma >= -kParamSlack && sigma <= 1.0 + kParamSlack) ? 1 : 0;
}

// The start point lies where the line through E with the chord's slope meets seg1's line,
// found as the station distance back from E.
int VdGeParabola::fillet_TT_PointEnd(const AcGeLineSeg2d& seg1, const AcGeLineSeg2d& seg2,
                                     const AcGePoint2d& end, VdGeParabola& parabola, int extend)
{
    double g1 = 0.0;
    double g2 = 0.0;
    if (!slopeOf(seg1, g1) || !slopeOf(seg2, g2) || g1 == g2)
        return 0;
    const double m = (g1 + g2) / 2.0;
    const AcGePoint2d s1 = seg1.startPoint();
    const double length = std::fabs(((end.x - s1.x) * g1 + s1.y - end.y) / (g1 - m));
    const AcGePoint2d base(end.x - length, end.y - m * length);
    parabola.set(base, g1, g2, length);
    AcGeLine2d line;
    seg1.getLine(line);
    if (line.distanceTo(base) > pointTolerance())
        return 0;
    if (extend == 0 && seg1.distanceTo(base) > pointTolerance())
        return 0;
    return 1;
}

int VdGeParabola::fillet_TT_LenProj(const AcGeLineSeg2d& seg1, const AcGeLineSeg2d& seg2, double lengthProj,
                                    VdGeParabola& parabola)
{
    double g1 = 0.0;
    double g2 = 0.0;
    if (!slopeOf(seg1, g1) || !slopeOf(seg2, g2))
        return 0;
    const AcGePoint2d s1 = seg1.startPoint();
    const AcGePoint2d e1 = seg1.endPoint();
    const AcGePoint2d s2 = seg2.startPoint();
    const double d = g2 * (e1.x - s1.x) - (e1.y - s1.y);
    if (std::fabs(d) < pointTolerance())
        return 0; // parallel tangents
    const double sigma = ((g1 + g2) * lengthProj / 2.0 + s1.y - s2.y - (s1.x + lengthProj - s2.x) * g2) / d;
    parabola.set(AcGePoint2d(s1.x + sigma * (e1.x - s1.x), s1.y + sigma * (e1.y - s1.y)), g1, g2, lengthProj);
    const bool onFirst = sigma >= -kParamSlack && sigma <= 1.0 + kParamSlack;
    return (onFirst && seg2.isOn(parabola.endPoint(), AcGeContext::gTol)) ? 1 : 0;
}

// The arc length grows with the projection length: bisection of L in [0, s].
int VdGeParabola::fillet_TT_Length(const AcGeLineSeg2d& seg1, const AcGeLineSeg2d& seg2, double length,
                                   VdGeParabola& parabola)
{
    double trial = length;
    double lo = 0.0;
    double hi = length;
    for (;;)
    {
        const int kept = fillet_TT_LenProj(seg1, seg2, trial, parabola);
        const double arc = parabola.length();
        if (std::fabs(arc - length) < 1e-8)
            return kept;
        if (arc < length)
        {
            if (trial == hi)
                return 0;
            lo = trial;
            trial = (trial + hi) / 2.0;
        }
        else
        {
            if (trial == lo)
                return 0;
            hi = trial;
            trial = (lo + trial) / 2.0;
        }
        if (!(hi - lo > 1e-8))
            return 0;
    }
}

// Bisection of L: a longer curve lies farther from the tangents' corner. The bracket ends at
// the larger horizontal distance from seg1's ends to seg2's line; when seg2 is level those
// lines never meet it, and the bracket ends at twice the largest station distance of the
// segments' ends from the corner instead.
int VdGeParabola::fillet_TT_PointOn(const AcGeLineSeg2d& seg1, const AcGeLineSeg2d& seg2,
                                    const AcGePoint2d& point, VdGeParabola& parabola)
{
    double g1 = 0.0;
    double g2 = 0.0;
    if (!slopeOf(seg1, g1) || !slopeOf(seg2, g2))
        return 0;
    const AcGePoint2d s1 = seg1.startPoint();
    const AcGePoint2d e1 = seg1.endPoint();
    const AcGePoint2d s2 = seg2.startPoint();
    const AcGePoint2d e2 = seg2.endPoint();
    double upper = 0.0;
    if (g2 != 0.0)
    {
        for (const AcGePoint2d& p : {s1, e1})
            upper = std::fmax(upper, std::fabs(s2.x + (p.y - s2.y) / g2 - p.x));
    }
    else
    {
        if (g1 == g2)
            return 0; // parallel
        const double corner = (s2.y - g2 * s2.x - (s1.y - g1 * s1.x)) / (g1 - g2);
        for (const AcGePoint2d& p : {s1, e1, s2, e2})
            upper = std::fmax(upper, 2.0 * std::fabs(p.x - corner));
    }
    double lo = 0.0;
    double hi = upper;
    double trial = upper / 2.0;
    for (;;)
    {
        const int result = fillet_TT_LenProj(seg1, seg2, trial, parabola);
        const double yQ = elevationAt(parabola, point.x);
        if (std::fabs(yQ - point.y) < 1e-8)
            return result;
        const bool lengthen = (g1 > g2 && yQ > point.y) || (g1 <= g2 && yQ < point.y);
        if (lengthen)
        {
            if (trial == hi)
                return 0;
            lo = trial;
            trial = (trial + hi) / 2.0;
        }
        else
        {
            if (trial == lo)
                return 0;
            hi = trial;
            trial = (lo + trial) / 2.0;
        }
        if (!(hi - lo > 1e-10))
            return 0;
    }
}

int VdGeParabola::fillet_TT_Radius(const AcGeLineSeg2d& seg1, const AcGeLineSeg2d& seg2, double radius,
                                   VdGeParabola& parabola)
{
    double g1 = 0.0;
    double g2 = 0.0;
    if (!slopeOf(seg1, g1) || !slopeOf(seg2, g2))
        return 0;
    return fillet_TT_LenProj(seg1, seg2, std::fabs((g1 - g2) * radius), parabola);
}

int VdGeParabola::fillet_VT_PointStart(const AcGeVector2d& direction, const AcGePoint2d& start,
                                       const AcGeLineSeg2d& seg2, VdGeParabola& parabola)
{
    return fillet_TT_PointStart(AcGeLineSeg2d(start - direction, start + direction), seg2, start, parabola);
}

int VdGeParabola::fillet_TV_PointEnd(const AcGeLineSeg2d& seg1, const AcGeVector2d& direction,
                                     const AcGePoint2d& end, VdGeParabola& parabola)
{
    return fillet_TT_PointEnd(seg1, AcGeLineSeg2d(end - direction, end + direction), end, parabola, 0);
}

// The first curve leaves seg1 at X - L1 with seg1's grade; the junction grade F makes the
// second, from the junction over L2, end on seg2's line with seg2's grade.
int VdGeParabola::fillet_Asymmetrical_TT_LenProjMidShift(const AcGeLineSeg2d& seg1, const AcGeLineSeg2d& seg2,
                                                         double lengthProj1, double lengthProj2,
                                                         double midShift, VdGeParabola& parabola1,
                                                         VdGeParabola& parabola2, int extend1, int extend2)
{
    double g1 = 0.0;
    double g2 = 0.0;
    if (!slopeOf(seg1, g1) || !slopeOf(seg2, g2))
        return 0;
    if (g1 == g2 || lengthProj2 == 0.0 || lengthProj1 + lengthProj2 == 0.0)
        return 0; // no crossing, or no junction grade
    const AcGePoint2d s1 = seg1.startPoint();
    const AcGePoint2d s2 = seg2.startPoint();
    const double b1 = s1.y - g1 * s1.x;
    const double b2 = s2.y - g2 * s2.x;
    const double corner = (b2 - b1) / (g1 - g2);
    const double junction = corner + midShift;
    const double grade =
        (2.0 * (g2 - g1) * junction + 2.0 * (b2 - b1) + g2 * lengthProj2 + g1 * lengthProj1) /
        (lengthProj1 + lengthProj2);
    const double baseStation = junction - lengthProj1;
    parabola1.set(AcGePoint2d(baseStation, g1 * baseStation + b1), g1, grade, lengthProj1);
    const AcGePoint2d joint = parabola1.endPoint();
    const double gradeIn2 = parabola1.gradeAtParam(lengthProj1);
    const double gradeOut2 = 2.0 * (g2 * (junction + lengthProj2) + b2 - joint.y) / lengthProj2 - gradeIn2;
    parabola2.set(joint, gradeIn2, gradeOut2, lengthProj2);
    if (extend1 == 0 && !seg1.isOn(parabola1.basePoint(), AcGeContext::gTol))
        return 0;
    if (extend2 != 0)
        return 1;
    return seg2.isOn(parabola2.endPoint(), AcGeContext::gTol) ? 1 : 0;
}

// The contact T with the circle at station offset W from the centre: the curve from S with
// the segment's grade ends at T with the circle's slope there, a quartic in W. Each root is
// refined on the contact condition itself, on the side of the circle where it holds.
int VdGeParabola::fillet_TC_PointStart(const AcGeLineSeg2d& seg, const AcGeCircArc2d& arc,
                                       const AcGePoint2d& start, AcArray<VdGeParabola>& parabolas)
{
    parabolas.removeAll();
    double g = 0.0;
    if (!slopeOf(seg, g) || !seg.isOn(start, AcGeContext::gTol))
        return 0;
    const AcGePoint2d centre = arc.center();
    const double r = arc.radius();
    const double r2 = r * r;
    const double delta = centre.x - start.x;
    const double d = 2.0 * (start.y - centre.y) + g * delta;
    AcGeDoubleArray roots;
    vdmtSolveFourExpEq(g * g + 1.0, 2.0 * d * g - 2.0 * delta, delta * delta - 4.0 * r2 + d * d - r2 * g * g,
                       4.0 * r2 * delta - 2.0 * r2 * d * g, 4.0 * r2 * r2 - r2 * d * d, roots);
    for (double root : roots)
    {
        Contact best;
        double bestResidual = 0.0;
        for (double sign : {-1.0, 1.0})
        {
            const auto residualOf = [&](double w)
            {
                const Contact c = contactAt(centre, r, w, sign);
                if (!c.valid)
                    return 1e20;
                return c.point.y - start.y - (c.point.x - start.x) * (g + c.slope) / 2.0;
            };
            double w = std::fmax(-r, std::fmin(r, root));
            const double residual = std::fabs(refineContact(w, r, residualOf));
            const Contact c = contactAt(centre, r, w, sign);
            if (c.valid && (!best.valid || residual < bestResidual))
            {
                best = c;
                bestResidual = residual;
            }
        }
        if (!best.valid)
            continue;
        const VdGeParabola candidate(start, g, best.slope, std::fabs(best.point.x - start.x));
        if (arc.isOn(candidate.endPoint(), AcGeContext::gTol))
            parabolas.append(candidate);
    }
    return parabolas.isEmpty() ? 0 : 1;
}

// E is the end point; the second tangent's direction is the arc's at its point nearest E.
int VdGeParabola::fillet_TC_PointEnd(const AcGeLineSeg2d& seg, const AcGeCircArc2d& arc,
                                     const AcGePoint2d& end, VdGeParabola& parabola, int extend)
{
    const AcGePoint2d nearest = arc.closestPointTo(end);
    AcGeVector2d direction;
    if (!arcDirection(arc, nearest, direction))
        return 0;
    return fillet_TT_PointEnd(seg, tangentSegment(nearest, direction), end, parabola, extend);
}

// The contact at station offset X from the centre for a curve of the given L that leaves the
// segment's line: a quartic in X, each root refined on the contact condition.
int VdGeParabola::fillet_TC_LenProj(const AcGeLineSeg2d& seg, const AcGeCircArc2d& arc, double lengthProj,
                                    AcArray<VdGeParabola>& parabolas, int extend)
{
    double g = 0.0;
    if (!slopeOf(seg, g))
        return 0;
    parabolas.removeAll();
    const AcGePoint2d s = seg.startPoint();
    const double b = s.y - g * s.x;
    const AcGePoint2d centre = arc.center();
    const double r = arc.radius();
    const double r2 = r * r;
    const double h = lengthProj / 2.0;
    const double e = g * (centre.x - h) + b - centre.y;
    AcGeDoubleArray roots;
    vdmtSolveFourExpEq(g * g + 1.0, 2.0 * g * e - 2.0 * h, h * h - 2.0 * r2 + e * e - r2 * g * g,
                       2.0 * r2 * h - 2.0 * r2 * g * e, r2 * r2 - r2 * e * e, roots);
    for (double root : roots)
    {
        Contact best;
        double bestResidual = 0.0;
        for (double sign : {-1.0, 1.0})
        {
            const auto residualOf = [&](double x)
            {
                const Contact c = contactAt(centre, r, x, sign);
                if (!c.valid)
                    return 1e20;
                const double baseStation = c.point.x - lengthProj;
                return c.point.y - (g * baseStation + b) - lengthProj * (g + c.slope) / 2.0;
            };
            double x = std::fmax(-r, std::fmin(r, root));
            const double residual = std::fabs(refineContact(x, r, residualOf));
            const Contact c = contactAt(centre, r, x, sign);
            if (c.valid && (!best.valid || residual < bestResidual))
            {
                best = c;
                bestResidual = residual;
            }
        }
        if (!best.valid)
            continue;
        const double baseStation = best.point.x - lengthProj;
        const VdGeParabola candidate(AcGePoint2d(baseStation, g * baseStation + b), g, best.slope,
                                     lengthProj);
        if (extend == 0 && !seg.isOn(candidate.basePoint(), AcGeContext::gTol))
            continue;
        if (arc.distanceTo(candidate.endPoint()) <= 1e-5)
            parabolas.append(candidate);
    }
    return parabolas.isEmpty() ? 0 : 1;
}

// Two passes along half circles, each from where the circle runs parallel to the segment to
// its rightmost (then leftmost) point, halving the chord of the contact points towards the
// curve through the point.
int VdGeParabola::fillet_TC_PointOn(const AcGeLineSeg2d& seg, const AcGeCircArc2d& arc,
                                    const AcGePoint2d& point, AcArray<VdGeParabola>& parabolas, int extend)
{
    parabolas.removeAll();
    double g = 0.0;
    if (!slopeOf(seg, g))
        return 0;
    const AcGePoint2d centre = arc.center();
    const double r = std::fabs(arc.radius());
    const AcGeVector2d direction = seg.endPoint() - seg.startPoint();
    const int flag = g <= 0.0 ? 1 : 0;
    const AcGeCircArc2d passes[2] = {
        vdmtCreateArc(centre, direction, AcGePoint2d(centre.x + r, centre.y), flag),
        vdmtCreateArc(centre, -direction, AcGePoint2d(centre.x - r, centre.y), flag),
    };
    for (const AcGeCircArc2d& search : passes)
    {
        if (search.radius() == 0.0)
            continue;
        AcGePoint2d chordStart = search.startPoint();
        AcGePoint2d chordEnd = search.endPoint();
        VdGeParabola trial;
        while (chordStart.distanceTo(chordEnd) > 1e-12)
        {
            const AcGePoint2d middle((chordStart.x + chordEnd.x) / 2.0, (chordStart.y + chordEnd.y) / 2.0);
            const AcGePoint2d contact = search.closestPointTo(middle);
            if (fillet_TC_PointEnd(seg, search, contact, trial, 1) == 0)
                break;
            const double yQ = elevationAt(trial, point.x);
            if (std::fabs(yQ - point.y) < pointTolerance())
            {
                if (arc.isOn(trial.endPoint(), AcGeContext::gTol) &&
                    (extend != 0 || seg.isOn(trial.basePoint(), AcGeContext::gTol)))
                    parabolas.append(trial);
                break;
            }
            const bool before = trial.basePoint().x <= point.x;
            const bool second = g > 0.0 ? (before && yQ < point.y) : (yQ > point.y && before);
            if (second)
                chordStart = middle;
            else
                chordEnd = middle;
        }
    }
    return parabolas.isEmpty() ? 0 : 1;
}

// Seeds: the circular fillets of the radius between the segment's line and the circle;
// their contact points on the arc are moved along it until the top radius matches.
int VdGeParabola::fillet_TC_Radius(const AcGeLineSeg2d& seg, const AcGeCircArc2d& arc, double radius,
                                   AcArray<VdGeParabola>& parabolas, int extend)
{
    parabolas.removeAll();
    SeedArcs seeds;
    VdGeFillet::math_fillet_TC_arc_radius(seg.startPoint(), seg.endPoint(), arc, radius, seeds.arcs);
    const ArcPath path(arc);
    std::vector<AcGePoint2d> starts;
    std::vector<double> positions;
    for (const AcGeCircArc2d* seed : seeds.list())
    {
        starts.push_back(seed->startPoint());
        if (arc.isOn(seed->endPoint(), AcGeContext::gTol))
            positions.push_back(path.position(seed->endPoint()));
    }
    const auto fit = [&](double w, VdGeParabola& out, bool first)
    { return fillet_TC_PointEnd(seg, arc, path.point(w), out, first ? 1 : extend) != 0; };
    const auto error = [&](const VdGeParabola& p) { return std::fabs(p.topRadius() - radius); };
    seededSearch(positions, initialStep(starts), path.total(), fit, error, parabolas);
    return 1;
}

int VdGeParabola::fillet_CT_PointStart(const AcGeCircArc2d& arc, const AcGeLineSeg2d& seg,
                                       const AcGePoint2d& start, VdGeParabola& parabola, int extend)
{
    const Mirror mirror(arc.center().x);
    return mirror.single(parabola,
                         [&](VdGeParabola& out) {
                             return fillet_TC_PointEnd(mirror(seg), mirror(arc), mirror(start), out, extend);
                         });
}

int VdGeParabola::fillet_CT_PointEnd(const AcGeCircArc2d& arc, const AcGeLineSeg2d& seg,
                                     const AcGePoint2d& end, AcArray<VdGeParabola>& parabolas)
{
    const Mirror mirror(arc.center().x);
    const int result = fillet_TC_PointStart(mirror(seg), mirror(arc), mirror(end), parabolas);
    mirror.back(parabolas);
    return result;
}

int VdGeParabola::fillet_CT_LenProj(const AcGeCircArc2d& arc, const AcGeLineSeg2d& seg, double lengthProj,
                                    AcArray<VdGeParabola>& parabolas, int extend)
{
    const Mirror mirror(arc.center().x);
    const int result = fillet_TC_LenProj(mirror(seg), mirror(arc), lengthProj, parabolas, extend);
    mirror.back(parabolas);
    return result;
}

int VdGeParabola::fillet_CT_Radius(const AcGeCircArc2d& arc, const AcGeLineSeg2d& seg, double radius,
                                   AcArray<VdGeParabola>& parabolas, int extend)
{
    const Mirror mirror(arc.center().x);
    const int result = fillet_TC_Radius(mirror(seg), mirror(arc), radius, parabolas, extend);
    mirror.back(parabolas);
    return result;
}

int VdGeParabola::fillet_CT_PointOn(const AcGeCircArc2d& arc, const AcGeLineSeg2d& seg,
                                    const AcGePoint2d& point, AcArray<VdGeParabola>& parabolas)
{
    const Mirror mirror(arc.center().x);
    const int result = fillet_TC_PointOn(mirror(seg), mirror(arc), mirror(point), parabolas, 0);
    mirror.back(parabolas);
    return result;
}

// Leaving arc1 at S: first the curves that reach arc2 at higher stations, else those that
// leave arc2 and arrive at S.
int VdGeParabola::fillet_CC_PointStart(const AcGeCircArc2d& arc1, const AcGeCircArc2d& arc2,
                                       const AcGePoint2d& start, AcArray<VdGeParabola>& parabolas)
{
    parabolas.removeAll();
    AcGeVector2d direction;
    if (!arc1.isOn(start, AcGeContext::gTol) || !arcDirection(arc1, start, direction))
        return 0;
    const AcGeLineSeg2d tangent(start + direction, start - direction);
    fillet_TC_PointStart(tangent, arc2, start, parabolas);
    if (parabolas.isEmpty())
        fillet_CT_PointEnd(arc2, tangent, start, parabolas);
    return parabolas.isEmpty() ? 0 : 1;
}

int VdGeParabola::fillet_CC_PointOn(const AcGeCircArc2d& arc1, const AcGeCircArc2d& arc2,
                                    const AcGePoint2d& point, AcArray<VdGeParabola>& parabolas)
{
    return fillet_CC(arc1, arc2, kPointOn, point.x, point.y, parabolas);
}

int VdGeParabola::fillet_CC_Length(const AcGeCircArc2d& arc1, const AcGeCircArc2d& arc2, double length,
                                   AcArray<VdGeParabola>& parabolas)
{
    return fillet_CC(arc1, arc2, kLength, length, 0.0, parabolas);
}

int VdGeParabola::fillet_CC_LenProj(const AcGeCircArc2d& arc1, const AcGeCircArc2d& arc2, double lengthProj,
                                    AcArray<VdGeParabola>& parabolas)
{
    return fillet_CC(arc1, arc2, kLenProj, lengthProj, 0.0, parabolas);
}

int VdGeParabola::fillet_CC_Radius(const AcGeCircArc2d& arc1, const AcGeCircArc2d& arc2, double radius,
                                   AcArray<VdGeParabola>& parabolas)
{
    return fillet_CC(arc1, arc2, kRadius, radius, 0.0, parabolas);
}

// Seeds: circular fillets between the arcs meeting the condition (none for a projection
// length), those that start on arc1 and end on arc2; each start is moved along arc1.
int VdGeParabola::fillet_CC(const AcGeCircArc2d& arc1, const AcGeCircArc2d& arc2, int condition, double x,
                            double y, AcArray<VdGeParabola>& parabolas)
{
    parabolas.removeAll();
    SeedArcs seeds;
    switch (condition)
    {
    case kPointOn:
        VdGeFillet::math_fillet_CC_arc_point(arc1, arc2, AcGePoint2d(x, y), seeds.arcs);
        break;
    case kLength:
        VdGeFillet::math_fillet_CC_arc_length_new(arc1, arc2, x, seeds.arcs);
        break;
    case kRadius:
        VdGeFillet::math_fillet_CC_arc_radius_new(arc1, arc2, x, seeds.arcs);
        break;
    default:
        break;
    }
    const ArcPath path(arc1);
    std::vector<AcGePoint2d> starts;
    std::vector<double> positions;
    for (const AcGeCircArc2d* seed : seeds.list())
        if (arc1.isOn(seed->startPoint(), AcGeContext::gTol) &&
            arc2.isOn(seed->endPoint(), AcGeContext::gTol))
        {
            starts.push_back(seed->startPoint());
            positions.push_back(path.position(seed->startPoint()));
        }
    const auto fit = [&](double w, VdGeParabola& out, bool /*first*/)
    {
        AcArray<VdGeParabola> found;
        if (fillet_CC_PointStart(arc1, arc2, path.point(w), found) == 0)
            return false;
        out = selectClosestParabolaTo(found, condition, x, y);
        return true;
    };
    const auto error = [&](const VdGeParabola& p) { return diffCalculate(p, condition, x, y); };
    seededSearch(positions, initialStep(starts), path.total(), fit, error, parabolas);
    return 1;
}

double VdGeParabola::diffCalculate(const VdGeParabola& parabola, int condition, double x, double y)
{
    switch (condition)
    {
    case kPointOn:
        return parabola.distanceTo(AcGePoint2d(x, y), 0);
    case kLength:
        return std::fabs(std::fabs(parabola.length()) - std::fabs(x));
    case kLenProj:
        return std::fabs(std::fabs(parabola.lengthProj()) - std::fabs(x));
    case kRadius:
        return std::fabs(std::fabs(parabola.topRadius()) - std::fabs(x));
    default:
        return 1e20;
    }
}

VdGeParabola VdGeParabola::selectClosestParabolaTo(const AcArray<VdGeParabola>& parabolas, int condition,
                                                   double x, double y)
{
    if (parabolas.isEmpty())
        return VdGeParabola(AcGePoint2d(-1e20, -1e20), 0.0, 1.0, 1.0);
    int best = 0;
    double bestDiff = diffCalculate(parabolas[0], condition, x, y);
    for (int i = 1; i < parabolas.length(); ++i)
    {
        const double diff = diffCalculate(parabolas[i], condition, x, y);
        if (diff < bestDiff)
        {
            best = i;
            bestDiff = diff;
        }
    }
    return parabolas[best];
}

// The half circle (counter-clockwise, angles from the x axis) is chosen by the direction and
// the flag; the line through the centre perpendicular to the direction crosses it at T, where
// the circle runs parallel to the direction. The result runs from T through a point a little
// along the direction to P.
AcGeCircArc2d VdGeParabola::vdmtCreateArc(const AcGePoint2d& centre, const AcGeVector2d& direction,
                                          const AcGePoint2d& point, int flag)
{
    if (direction.x == 0.0 && direction.y == 0.0)
        return AcGeCircArc2d(centre, 0.0);
    const double radius = point.distanceTo(centre);
    if (!(radius > 0.0))
        return AcGeCircArc2d(centre, 0.0);
    double from = 0.0;
    if (direction.y > 0.0)
        from = 1.5 * M_PI; // the right half
    else if (direction.y < 0.0)
        from = 0.5 * M_PI; // the left half
    else
        from = direction.x > 0.0 ? M_PI : 0.0; // the lower half, else the upper
    if (flag == 0)
        from += M_PI; // the opposite half
    from = std::fmod(from, 2.0 * M_PI);
    const AcGeCircArc2d half(centre, radius, from, from + M_PI);
    const AcGeVector2d unit = direction / direction.length();
    const AcGeVector2d across = unit.perpVector();
    int crossings = 0;
    AcGePoint2d touch;
    for (double side : {1.0, -1.0})
    {
        const AcGePoint2d candidate = centre + across * (side * radius);
        if (half.isOn(candidate, AcGeContext::gTol))
        {
            ++crossings;
            touch = candidate;
        }
    }
    if (crossings != 1 || touch.distanceTo(point) < AcGeContext::gTol.equalPoint())
        return AcGeCircArc2d(centre, 0.0);
    const double step = std::fmin(radius / 2.0, touch.distanceTo(point) / 2.0);
    const AcGeVector2d out = (touch + unit * step) - centre;
    const AcGePoint2d middle = centre + out * (radius / out.length());
    return AcGeCircArc2d(touch, middle, point);
}
