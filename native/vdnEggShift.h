// The shift of a clothoid between two circles: how far apart its two osculating circles lie.
#ifndef VDNEGGSHIFT_H
#define VDNEGGSHIFT_H

#include "vdnGeometry.h"

namespace vdn
{

// The clothoid of the given length whose curvature runs from 1/r1 to 1/r2 (magnitudes; 1e20
// and beyond is straight): shift = |r1 - r2| less the distance of the centres of the two
// circles, or, when one radius is infinite, the distance of the circle from the straight's
// line less its radius. 0, or -1 for bad input (non-finite, radius <= 0, equal curvatures,
// length <= 0).
int eggShift(double r1, double r2, double length, double& shift);

// The shortest length whose shift is the given one, the clothoid turning by at most half a
// turn. 0, -1 bad input, -2 out of reach.
int eggLengthByShift(double r1, double r2, double shift, double& length);

// The end of such a clothoid in its own frame (start at the origin along +X, curvature
// counter-clockwise): end point, end heading and the centre of the end circle.
void eggEnd(double k1, double k2, double length, Vec2& end, double& heading, Vec2& centre);

} // namespace vdn

#endif
