#include "db/DbCurveMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vdhost
{
double curveOnTolerance(const AcGePoint3d& point, double size)
{
    return 1e-9 * std::max({1.0, size, std::fabs(point.x), std::fabs(point.y), std::fabs(point.z)});
}

double wrapAngle(double angle)
{
    constexpr double twoPi = 2.0 * std::numbers::pi;
    angle = std::fmod(angle, twoPi);
    if (angle < 0.0)
        angle += twoPi;
    return angle >= twoPi ? 0.0 : angle;
}

AcGeVector3d viewDirection(const AcGeMatrix3d& viewXform)
{
    AcGeVector3d dir = AcGeVector3d::kZAxis;
    dir.transformBy(viewXform.inverse());
    return dir.isZeroLength() ? AcGeVector3d::kZAxis : dir.normal();
}
} // namespace vdhost
