// Points and angles between the WCS and the current UCS.

#include "vdutCoordinates.h"

#include "VdMtRedirect.h"

#include "db/resbuf.h"
#include "ed/EdInputTrans.h"
#include "ed/acutGeometry.h"

#include <cmath>

namespace
{
// acedTrans codes of the coordinate systems.
constexpr short kVdutWcs = 0;
constexpr short kVdutUcs = 1;
// The display system of the current view: x and y lie in the screen plane, which lets
// vdutTransToPlane compare where points are seen.
constexpr short kVdutDcs = 2;

int vdutTransPoint(AcGePoint3d& point, short from, short to)
{
    // acedTrans takes each system as a result buffer holding its code. The 0 passed to it marks
    // the input as a point and not a displacement, so the origin's shift is applied. The point is
    // overwritten only on RTNORM.
    resbuf fromSystem{};
    fromSystem.restype = RTSHORT;
    fromSystem.resval.rint = from;
    resbuf toSystem{};
    toSystem.restype = RTSHORT;
    toSystem.resval.rint = to;
    ads_point in = {point.x, point.y, point.z};
    ads_point out = {point.x, point.y, point.z};
    const int result = acedTrans(in, &fromSystem, &toSystem, 0, out);
    if (result == RTNORM)
        point.set(out[0], out[1], out[2]);
    return result;
}

// Drops the status: when the conversion fails, the point comes back as it was given.
AcGePoint3d vdutConverted(const AcGePoint3d& point, short from, short to)
{
    AcGePoint3d result = point;
    vdutTransPoint(result, from, to);
    return result;
}

// The angle of the line o-q in the XY plane of `to`, o and q given in `from`.
double vdutAngleIn(AcGePoint3d o, double radians, short from, short to)
{
    // A direction is converted through two points a unit apart. The second must be built before o
    // is converted, because it is laid out in the source system.
    ads_point origin = {o.x, o.y, o.z};
    ads_point towards;
    acutPolar(origin, radians, 1.0, towards);
    AcGePoint3d q(towards[0], towards[1], towards[2]);
    vdutTransPoint(o, from, to);
    vdutTransPoint(q, from, to);
    const ads_point a = {o.x, o.y, o.z};
    const ads_point b = {q.x, q.y, q.z};
    return acutAngle(a, b);
}
} // namespace

double vdutAngleOf3d(const AcGeVector3d& a, const AcGeVector3d& b, const AcGeVector3d& reference)
{
    return a.angleTo(b, reference);
}

// The swapped operands matter: for a = (0, 1) and b = (1, 0) the result is pi/2, the other way
// round 3*pi/2.
double vdutAngleOf2d(const AcGeVector3d& a, const AcGeVector3d& b)
{
    const AcGeVector3d planA(a.x, a.y, 0.0);
    const AcGeVector3d planB(b.x, b.y, 0.0);
    return planB.angleTo(planA, AcGeVector3d::kZAxis);
}

int vdutTransToWcs(AcGePoint3d& point)
{
    return vdutTransPoint(point, kVdutUcs, kVdutWcs);
}

int vdutTransToUcs(AcGePoint3d& point)
{
    return vdutTransPoint(point, kVdutWcs, kVdutUcs);
}

AcGePoint3d vdutUcsPoint2Wcs(const AcGePoint3d& point)
{
    return vdutConverted(point, kVdutUcs, kVdutWcs);
}

AcGePoint3d vdutWcsPoint2Ucs(const AcGePoint3d& point)
{
    return vdutConverted(point, kVdutWcs, kVdutUcs);
}

void vdutTransToPlane(AcGePoint3d& point)
{
    // Three world points of the XY plane and where the view shows them.
    AcGePoint3d worldOrigin(0.0, 0.0, 0.0);
    AcGePoint3d worldY(0.0, 10.0, 0.0);
    AcGePoint3d worldX(10.0, 0.0, 0.0);
    const AcGePoint3d shownOrigin = vdutConverted(worldOrigin, kVdutWcs, kVdutDcs);
    const AcGePoint3d shownY = vdutConverted(worldY, kVdutWcs, kVdutDcs);
    const AcGePoint3d shownX = vdutConverted(worldX, kVdutWcs, kVdutDcs);
    // Converted in place first, since the step to the view starts from the WCS. This also leaves
    // the WCS z in the point, and its x and y as the fallback.
    vdutTransPoint(point, kVdutUcs, kVdutWcs);
    const AcGePoint3d shown = vdutConverted(point, kVdutWcs, kVdutDcs);

    // The three pairs of positions, in the view and in the world plane, fix the mapping that is
    // applied to the shown point. The routine takes addresses, so every value needs a variable of
    // its own.
    double s1x = shownOrigin.x, s1y = shownOrigin.y, s2x = shownY.x, s2y = shownY.y, s3x = shownX.x, s3y = shownX.y;
    double px = shown.x, py = shown.y;
    double t1x = worldOrigin.x, t1y = worldOrigin.y, t2x = worldY.x, t2y = worldY.y, t3x = worldX.x, t3y = worldX.y;
    double x = 0.0;
    double y = 0.0;
    if (VdMtRedirect::J_AFFTR(&s1x, &s1y, &s2x, &s2y, &s3x, &s3y, &px, &py, &t1x, &t1y, &t2x, &t2y, &t3x, &t3y, &x,
                              &y) != 0)
    {
        point.x = x;
        point.y = y;
    }
}

// Degrees go in and radians come out, the reverse of vdutWcsAngle2Ucs. With a UCS turned 30
// degrees about Z, 60 gives pi/2.
double vdutUcsAngle2Wcs(double degrees)
{
    const AcGePoint3d origin = vdutConverted(AcGePoint3d::kOrigin, kVdutWcs, kVdutUcs);
    return vdutAngleIn(origin, degrees * M_PI / 180.0, kVdutUcs, kVdutWcs);
}

double vdutWcsAngle2Ucs(double radians)
{
    const AcGePoint3d origin = vdutConverted(AcGePoint3d::kOrigin, kVdutUcs, kVdutWcs);
    const double degrees = vdutAngleIn(origin, radians, kVdutWcs, kVdutUcs) * 180.0 / M_PI;
    // Only an exact 360 is folded to 0; a value just below it stays.
    return degrees == 360.0 ? 0.0 : degrees;
}

int vdutReductPoint3dArray(AcArray<AcGePoint3d>& points)
{
    for (int i = 0; i < points.length() - 1; ++i)
    {
        for (int j = i + 1; j < points.length();)
        {
            // After a removal the next point moves into place j, so j advances only when nothing
            // was removed.
            if (points[j].x == points[i].x && points[j].y == points[i].y)
                points.removeAt(j);
            else
                ++j;
        }
    }
    // This is the last valid index, not the count: (0,0,0), (1,0,0), (0,0,5) keeps two points and
    // gives 1, and an empty array gives -1.
    return points.length() - 1;
}

void vdutZoomWindow()
{
}
