#pragma once
// How much of a street's leg (the axis from one vertex to the next) its corners take.

#include "ge/AcGePoint2d.h"

// Whether the straight piece of an offset line from `from` to `to` runs along the leg from
// `legStart` to `legEnd`, or has no length. A corner whose tangent length R·tan(Δ/2) is more
// than what the corner before it left of the leg puts `to` behind `from`: the line would run
// back along its leg and over it again, so the piece is refused.
bool vdcvRunsAlongLeg(const AcGePoint2d& from, const AcGePoint2d& to, const AcGePoint2d& legStart,
                      const AcGePoint2d& legEnd);

class AcGeCircArc2d;

// Whether the corner arc at `corner` (tangent to the leg from `legStart` and to the leg on to
// `next`) fits its legs: its tangent point on the incoming leg lies ahead of `from`, where the
// corner before it left that leg, and `next` lies ahead of its tangent point on the outgoing leg.
bool vdcvCornerArcFits(const AcGeCircArc2d& arc, const AcGePoint2d& from, const AcGePoint2d& legStart,
                       const AcGePoint2d& corner, const AcGePoint2d& next);
