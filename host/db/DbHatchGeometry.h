#pragma once
// Plane geometry shared by the hatch, the wipeout and the dimensions: arcs given by a chord
// and a bulge (tan of a quarter of the included angle, positive counter-clockwise), and loop
// outlines sampled into points.

#include "db/AcDbHatch.h"
#include "ge/AcGePoint2d.h"

#include <vector>

namespace vdhost
{
struct DbBulgeArc
{
    AcGePoint2d center;
    double radius = 0.0;
    double startAngle = 0.0; // of the chord's start, radians
    double sweep = 0.0;      // signed: > 0 counter-clockwise
};

// The arc from a to b with the bulge (a != b, bulge != 0).
DbBulgeArc bulgeArc(const AcGePoint2d& a, const AcGePoint2d& b, double bulge);

// Whether the direction at angle phi lies on the arc.
bool bulgeArcContains(const DbBulgeArc& arc, double phi);

// The outline of a loop as points (each segment's start, arcs sampled so that no chord strays
// more than a thousandth of the radius, and at least 4 and at most 256 chords per arc); the
// closing point is not repeated.
std::vector<AcGePoint2d> sampleSegments(const std::vector<AcDbHatch::Segment>& segments);
} // namespace vdhost
