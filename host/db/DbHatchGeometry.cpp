/*
 * Turns a chord and bulge into a circular arc, tests angles against such an arc and samples hatch
 * loops into points. sampleSegments gets each curved segment's arc from bulgeArc and steps along
 * its signed sweep from startAngle.
 */
#include "db/DbHatchGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vdhost
{
DbBulgeArc bulgeArc(const AcGePoint2d& a, const AcGePoint2d& b, double bulge)
{
    DbBulgeArc arc;
    const AcGeVector2d chord = b - a;
    const double d = chord.length();
    arc.sweep = 4.0 * std::atan(bulge);
    // The centre lies on the chord's perpendicular bisector, d (1 - b^2) / (4 b) to the left.
    const AcGeVector2d left(-chord.y / d, chord.x / d);
    // For a chord from (0,0) to (2,0) and bulge 0.5, h is 0.75, the centre (1, 0.75) and the
    // radius 1.25.
    const double h = d * (1.0 - bulge * bulge) / (4.0 * bulge);
    arc.center = a + chord * 0.5 + left * h;
    arc.radius = (a - arc.center).length();
    arc.startAngle = std::atan2(a.y - arc.center.y, a.x - arc.center.x);
    return arc;
}

bool bulgeArcContains(const DbBulgeArc& arc, double phi)
{
    const double twoPi = 2.0 * std::numbers::pi;
    // Measures from the start in the direction of the sweep, brought into one turn. With start 0
    // and sweep -pi/2, phi 3pi/2 gives pi/2, the arc's end.
    double along = std::fmod((phi - arc.startAngle) * (arc.sweep > 0.0 ? 1.0 : -1.0), twoPi);
    if (along < 0.0)
        along += twoPi;
    return along <= std::fabs(arc.sweep) + 1e-12;
}

std::vector<AcGePoint2d> sampleSegments(const std::vector<AcDbHatch::Segment>& segments)
{
    std::vector<AcGePoint2d> points;
    for (const AcDbHatch::Segment& s : segments)
    {
        points.push_back(s.start);
        if (s.bulge == 0.0 || s.start.isEqualTo(s.end))
            continue;
        const DbBulgeArc arc = bulgeArc(s.start, s.end, s.bulge);
        // A chord of angle t strays r (1 - cos(t/2)) from the arc.
        const double step = 2.0 * std::acos(1.0 - 1e-3);
        // The step is about 0.0894 radians, so a half circle takes 36 chords.
        const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(arc.sweep) / step)), 4, 256);
        // Stops before the end point, which the next segment adds as its start.
        for (int i = 1; i < n; ++i)
        {
            const double phi = arc.startAngle + arc.sweep * i / n;
            points.emplace_back(arc.center.x + arc.radius * std::cos(phi),
                                arc.center.y + arc.radius * std::sin(phi));
        }
    }
    if (points.size() > 1 && points.back().isEqualTo(points.front()))
        points.pop_back();
    return points;
}
} // namespace vdhost
