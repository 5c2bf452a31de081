// The fillet constructions of the plan street: the arc of a radius between a line and a circle
// that fits a street junction, the start direction of an arc, and an arc of a radius inscribed
// into the corner of two legs.

#include "VdDbStreet.h"
#include "vdcvStreetPoints.h"

#include "VdGeFillet.h"

#include "ge/AcGeArrays.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <cmath>
#include <numbers>

namespace vdDbStreetFillet
{
using vdcvStreetPoints::angleBetween;

// Larger than any sweep, so it also marks that no arc has been accepted yet.
constexpr double kNone = 1e20;

// The arc through a's start, the reflection of its middle through its centre, and its end.
AcGeCircArc2d complement(const AcGeCircArc2d& a)
{
    // This gives the rest of the circle between the same end points, run the other way round.
    // About centre (0, 0), the arc from (1, 0) over (0.707, 0.707) to (0, 1) gets the middle
    // (-0.707, -0.707), and its sweep goes from 90 to 270 degrees.
    AcGePoint2dArray points;
    a.getSamplePoints(3, points);
    const AcGePoint2d centre = a.center();
    const AcGePoint2d mirrored = points[1] - 2.0 * (points[1] - centre);
    AcGeCircArc2d result;
    result.set(points[0], mirrored, points[2]);
    return result;
}

AcGeCircArc2d reversed(const AcGeCircArc2d& a)
{
    AcGePoint2dArray points;
    a.getSamplePoints(3, points);
    AcGeCircArc2d result;
    result.set(points[2], points[1], points[0]);
    return result;
}

} // namespace vdDbStreetFillet

AcGeVector2d VdDbStreet::getStartDirectionOfArc(const AcGeCircArc2d& arc)
{
    AcGePoint2dArray points;
    arc.getSamplePoints(4, points);
    const AcGeVector2d v = points[1] - points[0];
    AcGeLine2d line;
    // The tangent line may point either way, so the chord to the second of four samples decides
    // the sign. That chord spans a third of the arc and leaves the true start direction by half of
    // it, at most 60 degrees even for a full circle, so the 90 degree test below is conclusive.
    // Without a tangent the chord itself is the answer.
    if (!arc.tangent(arc.startPoint(), line, AcGeContext::gTol))
        return v.length() > 0.0 ? v.normal() : AcGeVector2d();
    const AcGeVector2d t = line.direction();
    return vdDbStreetFillet::angleBetween(t, v) > std::numbers::pi / 2.0 ? -t : t;
}

// Returns 1 only when an accepted arc is in result. An arc whose start faces the wrong way for
// direction may be left in result as well, but the return value is then 0.
int VdDbStreet::filletTC(const AcGeLineSeg2d& line, const AcGeCircArc2d& circle, const AcGeVector2d& direction,
                         double radius, AcGeCircArc2d& result, int)
{
    using namespace vdDbStreetFillet;
    AcGeVoidPointerArray candidates;
    const int found =
        VdGeFillet::math_fillet_TC_arc_radius(line.startPoint(), line.endPoint(), circle, radius, candidates);
    double best = kNone;
    bool taken = false;
    if (found >= 1)
    {
        for (int k = 0; k < candidates.length(); ++k)
        {
            AcGeCircArc2d a = *static_cast<const AcGeCircArc2d*>(candidates[k]);
            // A candidate must touch the circle with one end and the segment with the other. The
            // segment is bounded, so an arc touching only the line's extension is dropped.
            const bool onCircleFirst = circle.isOn(a.startPoint(), AcGeContext::gTol) && line.isOn(a.endPoint(), AcGeContext::gTol);
            const bool onLineFirst = circle.isOn(a.endPoint(), AcGeContext::gTol) && line.isOn(a.startPoint(), AcGeContext::gTol);
            if (!onCircleFirst && !onLineFirst)
                continue;
            double g = std::fabs(a.endAng() - a.startAng());
            if (!a.isClockWise())
                g = 2.0 * std::numbers::pi - g;
            if (g >= std::numbers::pi)
            {
                // Arc and sweep have to change together: a g of 3π/2 becomes π/2 along with its
                // complement.
                a = complement(a);
                g = 2.0 * std::numbers::pi - g;
            }
            if (taken && (!(g < best) || angleBetween(direction, a.startPoint() - a.center()) >= std::numbers::pi / 2.0))
                continue;
            // From here on the arc starts on the line and ends on the circle.
            if (onCircleFirst)
                a = reversed(a);
            // An arc that sets off back towards the line's start is turned into its complement.
            // Its g of, say, π/2 then becomes 3π/2, and the test below drops it.
            if (angleBetween(getStartDirectionOfArc(a), line.startPoint() - line.endPoint()) < std::numbers::pi / 2.0)
            {
                a = complement(a);
                g = 2.0 * std::numbers::pi - g;
            }
            if (g < std::numbers::pi)
            {
                if (angleBetween(direction, a.startPoint() - a.center()) >= std::numbers::pi / 2.0)
                {
                    result = a;
                    taken = true;
                    best = g;
                }
                else if (!taken)
                    result = a;
            }
        }
    }
    // The candidates are heap objects held as void pointers, so they are deleted here through
    // their real type; result holds a copy and stays valid.
    for (int k = 0; k < candidates.length(); ++k)
        delete static_cast<AcGeCircArc2d*>(candidates[k]);
    return best != kNone ? 1 : 0;
}

int VdDbStreet::localInscribeArcByRadius(AcGePoint2d first, AcGePoint2d corner, AcGePoint2d last, double radius,
                                         AcGeCircArc2d& arc) const
{
    const double b = first.distanceTo(corner);
    const double c = corner.distanceTo(last);
    const double d = first.distanceTo(last);
    if (b + c == 0.0 || d == 0.0 || c == 0.0 || b == 0.0)
        return 0;
    // The bisector of the corner divides the opposite side in the ratio of the legs. With corner
    // (0, 0), first (3, 0) and last (0, 4), b = 3, c = 4 and d = 5 put the foot 15/7 from first,
    // at about (1.71, 1.71).
    const AcGePoint2d foot = first + (last - first).normal() * (d * b / (b + c));
    const double t = (first - corner).angleTo(last - corner);
    // Legs in one line or folded back on each other have no corner to inscribe into.
    if (t <= 0.0 || t >= std::numbers::pi)
        return 0;
    // Distance from the corner to the tangent point: a right angle and radius 1 give 1 / tan(45°)
    // = 1. Only the leg to last is checked here; on the other leg a tangent point beyond first
    // makes the intersection below fail.
    const double along = radius / std::tan(t / 2.0);
    if (along < 0.0 || along > c)
        return 0;
    const AcGeVector2d leg = last - corner;
    const AcGePoint2d tangentPoint = corner + leg.normal() * along;
    AcGePoint2d centre;
    // The centre lies where the bisector meets the perpendicular to the leg at its tangent point,
    // (1, 1) in the example with radius 1.
    if ((foot - corner).length() == 0.0 ||
        !AcGeLine2d(corner, foot).intersectWith(AcGeLine2d(tangentPoint, AcGeVector2d(-leg.y, leg.x)), centre))
        return 0;
    const AcGeCircArc2d circle(centre, radius);
    int n = 0;
    AcGePoint2d t1, m, t2, other;
    // The circle touches each leg once, and the segment from corner to centre cuts it at the near
    // side, which gives the middle of the arc. In the example t1 is (1, 0), m about (0.29, 0.29)
    // and t2 (0, 1), so the arc runs from the first leg to the last.
    if (!circle.intersectWith(AcGeLineSeg2d(first, corner), n, t1, other) ||
        !circle.intersectWith(AcGeLineSeg2d(corner, centre), n, m, other) ||
        !circle.intersectWith(AcGeLineSeg2d(corner, last), n, t2, other))
        return 0;
    arc.set(t1, m, t2);
    return 1;
}
