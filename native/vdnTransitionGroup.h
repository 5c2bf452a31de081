// The transition group of a corner: entry clothoid (straight -> R), circular arc, exit clothoid
// (R -> straight). A biclothoid is the group whose arc has zero length.
#ifndef VDNTRANSITIONGROUP_H
#define VDNTRANSITIONGROUP_H

#include "VdnCorner.h"

namespace vdn
{

struct SpiralData
{
    double r1 = 0.0;
    double r2 = 0.0;
    double length = 0.0;
    Vec2 base;
    Vec2 dir;
};

struct TransitionGroup
{
    double radius = 0.0;    // signed, clockwise positive
    double arcLength = 0.0; // R times the arc's angle
    double tangent1 = 0.0;  // corner to the start of the entry spiral
    double tangent2 = 0.0;  // corner to the end of the exit spiral
    Vec2 centre;
    Vec2 point1; // entry spiral end = arc start
    Vec2 point2; // arc end = exit spiral start
    SpiralData entry;
    SpiralData exit;
};

// End point of the clothoid from zero curvature to radius r over the length len, in its own
// frame (start at the origin along +X, turning to +Y).
Vec2 transitionEnd(double len, double r);

// Lays the group out in the corner from the spiral lengths and the radius magnitude. Returns 0,
// -1 for bad values, -2 when the spirals turn more than the corner or start past it.
int buildGroup(const VdnCorner& k, double len1, double len2, double r, TransitionGroup& g);

// The group with entry : exit : radius in the proportions q1 : q2 : 1, scaled so that the
// tangent length on the first (side 1) or second (side 2) tangent is t.
int buildGroupByTangent(const VdnCorner& k, double q1, double q2, int side, double t, TransitionGroup& g);

void writeSpiral(const SpiralData& s, double* r1, double* r2, double* len, double* bx, double* by, double* dx,
                 double* dy);
// The same seven data as one record: r1, r2, length, base x, y, direction x, y.
void writeSpiral(const SpiralData& s, double* record);

} // namespace vdn

#endif
