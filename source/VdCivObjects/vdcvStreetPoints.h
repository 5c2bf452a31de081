#pragma once
// Small conversions every street file uses: the plan point of a point in space, the point in
// space (z = 0) of a plan point, the three sample points of an arc, the unsigned angle between two
// directions, and the host's point tolerance.

#include "ge/AcGeArrays.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"

namespace vdcvStreetPoints
{
inline AcGePoint2d plan(const AcGePoint3d& p)
{
    return AcGePoint2d(p.x, p.y);
}

inline AcGePoint2d plan(const AcGePoint2d& p)
{
    return p;
}

inline AcGePoint3d space(const AcGePoint2d& p)
{
    return AcGePoint3d(p.x, p.y, 0.0);
}

// The start, middle and end of the arc.
inline void samples(const AcGeCircArc2d& arc, AcGePoint2d& start, AcGePoint2d& middle, AcGePoint2d& end)
{
    AcGePoint2dArray points;
    arc.getSamplePoints(3, points);
    start = points[0];
    middle = points[1];
    end = points[2];
}

// 0 when either direction has no length.
inline double angleBetween(const AcGeVector2d& a, const AcGeVector2d& b)
{
    if (a.length() == 0.0 || b.length() == 0.0)
        return 0.0;
    return a.angleTo(b);
}

inline double tol()
{
    return AcGeContext::gTol.equalPoint();
}
} // namespace vdcvStreetPoints
