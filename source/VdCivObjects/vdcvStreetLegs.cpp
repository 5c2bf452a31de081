#include "vdcvStreetLegs.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeVector2d.h"

#include <algorithm>
#include <cmath>

bool vdcvRunsAlongLeg(const AcGePoint2d& from, const AcGePoint2d& to, const AcGePoint2d& legStart,
                      const AcGePoint2d& legEnd)
{
    const AcGeVector2d leg = legEnd - legStart;
    const double length = leg.length();
    if (!(length > 0.0))
        return false;
    // The rounding of points far from the origin (survey coordinates) may put a piece of no
    // length a hair behind its start.
    const double size =
        std::max({1.0, std::fabs(from.x), std::fabs(from.y), std::fabs(to.x), std::fabs(to.y)});
    const double along = (to - from).dotProduct(leg) / length;
    return along >= -1e-9 * size;
}

bool vdcvCornerArcFits(const AcGeCircArc2d& arc, const AcGePoint2d& from, const AcGePoint2d& legStart,
                       const AcGePoint2d& corner, const AcGePoint2d& next)
{
    const AcGePoint2d first = arc.startPoint();
    const AcGePoint2d second = arc.endPoint();
    // The arc's end on the incoming leg is the one nearer that leg's line.
    const AcGeVector2d in = corner - legStart;
    const double inLength = in.length();
    if (!(inLength > 0.0))
        return false;
    const auto offLeg = [&](const AcGePoint2d& p)
    { return std::fabs((p - corner).dotProduct(in.perpVector())) / inLength; };
    const bool firstIn = offLeg(first) <= offLeg(second);
    const AcGePoint2d& onIn = firstIn ? first : second;
    const AcGePoint2d& onOut = firstIn ? second : first;
    return vdcvRunsAlongLeg(from, onIn, legStart, corner) && vdcvRunsAlongLeg(onOut, next, corner, next);
}
