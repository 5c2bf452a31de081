/*
 * Does plane trigonometry on the X and Y of points, checking for null before reading any
 * coordinate.
 */
#include "ed/acutGeometry.h"

#include <cmath>

int acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result)
{
    if (pt == nullptr || result == nullptr)
        return RTERROR;
    const double x = pt[0] + dist * std::cos(angle);
    const double y = pt[1] + dist * std::sin(angle);
    result[2] = pt[2]; // in and out may be the same point
    result[0] = x;
    result[1] = y;
    return RTNORM;
}

ads_real acutAngle(const ads_point pt1, const ads_point pt2)
{
    if (pt1 == nullptr || pt2 == nullptr)
        return 0.0;
    const double angle = std::atan2(pt2[1] - pt1[1], pt2[0] - pt1[0]);
    if (angle < 0.0)
    {
        // A line straight down gives -pi/2, turned into 3*pi/2; for about -1e-20 the sum rounds to
        // 2*pi itself, so 0 is returned.
        const double turned = angle + 2.0 * M_PI;
        return turned < 2.0 * M_PI ? turned : 0.0; // -0 and -tiny angles stay below 2*pi
    }
    return angle;
}
