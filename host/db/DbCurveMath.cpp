/*
 * Stateless numeric helpers: curveOnTolerance gets its result through relativeTolerance, while the
 * angle and view direction functions stand alone.
 */
#include "db/DbCurveMath.h"

#include "ge/AcGeContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vdhost
{
double relativeTolerance(double size, double tol)
{
    return std::max(tol, kCurveRelativeTol * size);
}

double curveOnTolerance(const AcGePoint3d& point, double size)
{
    return relativeTolerance(std::max({size, std::fabs(point.x), std::fabs(point.y), std::fabs(point.z)}),
                             AcGeContext::gTol.equalPoint());
}

double wrapAngle(double angle)
{
    constexpr double twoPi = 2.0 * std::numbers::pi;
    angle = std::fmod(angle, twoPi);
    if (angle < 0.0)
        angle += twoPi;
    // A tiny negative angle such as -1e-20 plus 2 pi rounds to 2 pi itself, which lies outside the
    // half-open range, so it becomes 0.
    return angle >= twoPi ? 0.0 : angle;
}

AcGeVector3d viewDirection(const AcGeMatrix3d& viewXform)
{
    AcGeVector3d dir = AcGeVector3d::kZAxis;
    dir.transformBy(viewXform.inverse());
    return dir.isZeroLength() ? AcGeVector3d::kZAxis : dir.normal();
}
} // namespace vdhost
