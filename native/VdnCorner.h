// The corner of two tangents (start -> corner -> end) that the fillet solvers work in.
#ifndef VDNCORNER_H
#define VDNCORNER_H

#include "vdnGeometry.h"

namespace vdn
{

class VdnCorner
{
public:
    // Returns 0, or -1 for non-finite input, a zero-length tangent or parallel tangents.
    int set(double sx, double sy, double cx, double cy, double ex, double ey);

    Vec2 start() const { return m_start; }
    Vec2 corner() const { return m_corner; }
    Vec2 end() const { return m_end; }
    Vec2 dir1() const { return m_d1; } // unit, start -> corner
    Vec2 dir2() const { return m_d2; } // unit, corner -> end
    double length1() const { return m_l1; }
    double length2() const { return m_l2; }
    // Deflection angle at the corner, in (0, pi).
    double deflection() const { return m_delta; }
    // +1 when the route turns clockwise (right), -1 counter-clockwise.
    double sense() const { return m_sense; }
    // Unit normals towards the inside of the turn.
    Vec2 inner1() const { return m_n1; }
    Vec2 inner2() const { return m_n2; }
    // Heading of a direction turned from dir1 by the angle in the sense of the route.
    Vec2 turned(double angle) const;

    // Tangent length of a point on the first tangent line (positive before the corner) and on
    // the second (positive after the corner).
    double tangent1Of(Vec2 p) const { return dot(m_corner - p, m_d1); }
    double tangent2Of(Vec2 p) const { return dot(p - m_corner, m_d2); }
    Vec2 onFirst(double t) const { return m_corner - t * m_d1; }
    Vec2 onSecond(double t) const { return m_corner + t * m_d2; }

    // Remark code of a solution: 1 beyond start, 2 beyond end, 3 both (tolerance relative).
    int remark(double t1, double t2) const;

private:
    Vec2 m_start;
    Vec2 m_corner;
    Vec2 m_end;
    Vec2 m_d1;
    Vec2 m_d2;
    Vec2 m_n1;
    Vec2 m_n2;
    double m_l1 = 0.0;
    double m_l2 = 0.0;
    double m_delta = 0.0;
    double m_sense = 1.0;
};

} // namespace vdn

#endif
