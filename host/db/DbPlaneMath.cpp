/*
 * Converts between directions in a plane and rotation angles. Both ways take their axes from
 * planeAxes, so for one normal an angle from planeRotation fits planeDirection.
 */
#include "db/DbPlaneMath.h"

#include "ge/AcGeMatrix3d.h"

#include <cmath>
#include <numbers>

void vdhost::planeAxes(const AcGeVector3d& normal, AcGeVector3d& x, AcGeVector3d& y)
{
    const AcGeMatrix3d m = AcGeMatrix3d::planeToWorld(normal);
    x.set(m(0, 0), m(1, 0), m(2, 0));
    y.set(m(0, 1), m(1, 1), m(2, 1));
}

AcGeVector3d vdhost::planeDirection(const AcGeVector3d& normal, double rotation)
{
    AcGeVector3d x, y;
    planeAxes(normal, x, y);
    return x * std::cos(rotation) + y * std::sin(rotation);
}

double vdhost::planeRotation(const AcGeVector3d& normal, const AcGeVector3d& direction)
{
    AcGeVector3d x, y;
    planeAxes(normal, x, y);
    // The direction need not have unit length, since atan2 uses only the ratio and signs. Straight
    // down the plane's Y axis gives -pi/2, which becomes 3 pi/2.
    double angle = std::atan2(direction.dotProduct(y), direction.dotProduct(x));
    if (angle < 0.0)
        angle += 2.0 * std::numbers::pi;
    return angle;
}

AcGeVector3d vdhost::readableDirection(const AcGeVector3d& normal, const AcGeVector3d& direction)
{
    constexpr double kPi = std::numbers::pi;
    const double angle = planeRotation(normal, direction);
    // A rotation of pi/2 is kept, while 3 pi/2 is turned back to pi/2.
    return angle > 0.5 * kPi + 1e-9 && angle < 1.5 * kPi + 1e-9 ? -direction : direction;
}

bool vdhost::isFinitePoint(const AcGePoint3d& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}
