// Clothoid transitions between two circles, and the clothoid from a triangle.
//
// A transition is a chain of elements (clothoids, arcs, straights) that leaves the first circle
// on it, tangent to it and with its curvature, and ends on the second circle the same way
// (the arc-ended constructions end on an arc that touches the second circle instead). The
// chain is laid out in a canonical frame (start at the origin, travelling along +X) and then
// moved rigidly so that its two centres of curvature fall on the circles' centres; one unknown
// of the chain (a length or a curvature) is solved so that the distance of those centres is
// the distance of the circles' centres.
#ifndef VDNCIRCLECIRCLE_H
#define VDNCIRCLECIRCLE_H

#include "vdnTransitionGroup.h"

#include <vector>

namespace vdn
{

struct Circle
{
    Vec2 centre;
    double radius = 0.0;
};

// Sense of travel: +1 counter-clockwise, -1 clockwise.
enum
{
    kCcw = 1,
    kCw = -1
};

// The single clothoid from c1 to c2 (the egg shape): c2 lies inside c1 or c1 inside c2, neither
// concentric nor touching; it turns the given way around both. Returns 0, -1 for bad input, -2
// when the circles are not nested or no such clothoid turns by less than a full turn.
int eggClothoid(const Circle& c1, const Circle& c2, int sense, SpiralData& out);

// The clothoid that starts straight on the line p1 -> p2, turns towards p3 and ends at p3 along
// the direction p2 -> p3 (the triangle is its tangent polygon: p2 is where its end tangents
// meet). Returns 0, -1 for coincident points or non-finite values, -2 when p1, p2, p3 are on
// one line or the turn from p1 -> p2 to p2 -> p3 is not below half a turn. startOnSide (may be
// null) receives whether the clothoid starts on the side from p1 to p2.
int clothoidFromTriangle(Vec2 p1, Vec2 p2, Vec2 p3, SpiralData& out, bool* startOnSide);

} // namespace vdn

#endif
