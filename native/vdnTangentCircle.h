// Clothoid constructions between a straight tangent and a circle.
//
// The tangent is the line through p1 and p2, travelled from p1 towards p2. Every construction
// is laid out in a canonical frame: origin at p1, x along the travel, y towards the circle's
// side, so that the first curve from the tangent turns counter-clockwise there; the real
// sense of turning is the side of the circle (left: counter-clockwise, negative signed
// radius; right: clockwise, positive).
#ifndef VDNTANGENTCIRCLE_H
#define VDNTANGENTCIRCLE_H

#include "vdnTransitionGroup.h"

#include <vector>

namespace vdn
{

// The clothoid from the line p1 -> p2 (straight at its start, on the line, travelling from p1
// towards p2) to the circle: it ends on the circle, tangent to it, with curvature 1 / radius,
// turning towards the circle's side and by at most half a turn. Returns 0, -1 for bad input
// (non-finite values, p1 = p2, radius <= 0), -2 when no such clothoid exists (the circle meets
// the line, or lies too far for a turn of half a turn).
int clothoidLineToCircle(Vec2 p1, Vec2 p2, Vec2 centre, double radius, SpiralData& out);

// One element of the chain that follows the arc of a compound transition: curvature (counter-
// clockwise in the canonical frame) from k0 to k1 over the length. k0 = k1 = 0 is a straight.
struct ChainPiece
{
    double k0 = 0.0;
    double k1 = 0.0;
    double length = 0.0;
};

// A compound transition from the tangent to the circle: a clothoid from the tangent to the
// arc radius over length1, the arc, then the chain (which starts at the arc's curvature and
// ends at the circle's curvature, with either sign) ending on the circle and tangent to it.
// An empty chain means that the arc ends where it touches the circle from inside or outside
// with the same direction of travel (|arc radius - radius| from centre to centre).
struct CompoundGivens
{
    Vec2 p1, p2, centre;
    double radius = 0.0;    // the circle's
    double arcRadius = 0.0; // magnitude
    double length1 = 0.0;
    std::vector<ChainPiece> chain; // built by the caller in canonical curvatures
};

struct CompoundSolution
{
    SpiralData first;
    std::vector<SpiralData> chain; // one per chain element (a straight element: zero radii)
    std::vector<Vec2> chainStart;  // start point of each chain element
    Vec2 arcStart, arcEnd;
    double arcRadius = 0.0; // signed, clockwise positive
    double arcLength = 0.0;
    Vec2 endDirection; // unit direction of travel where the construction ends
};

// The sense of turning of the constructions: +1 when the circle lies left of the travel p1 ->
// p2, -1 when right, 0 when the centre is on the line or the input is unusable.
double circleSide(Vec2 p1, Vec2 p2, Vec2 centre);

// The solutions of the compound transition: there are at most two, told apart by where the
// first clothoid starts on the tangent; mode 1 answers the one that starts farther back
// (towards p1), mode 2 the one farther on; mode 0 answers both, farther back first. Returns
// the count written (0 to 2) or -1 for bad input, -2 when no solution exists for the mode.
int solveCompound(const CompoundGivens& g, int mode, CompoundSolution* out);

} // namespace vdn

#endif
