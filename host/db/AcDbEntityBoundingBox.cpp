// AcDbEntity::boundingBoxIntersectWith: the crossings of the outlines of two entities'
// bounding boxes, in the XY plane or in a given plane.

#include "db/AcDbEntity.h"
#include "db/AcDbExtents.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint2d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
// An axis-aligned rectangle in the plane's own coordinates.
struct Box2d
{
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
};

// One side of a box: x fixed (vertical) or y fixed (horizontal) between two values.
struct Side
{
    bool vertical = false;
    double fixed = 0.0;
    double from = 0.0;
    double to = 0.0;
};

std::array<Side, 4> sidesOf(const Box2d& box)
{
    // Bottom, right, top, left.
    return {Side{false, box.minY, box.minX, box.maxX}, Side{true, box.maxX, box.minY, box.maxY},
            Side{false, box.maxY, box.minX, box.maxX}, Side{true, box.minX, box.minY, box.maxY}};
}

void addOnce(std::vector<AcGePoint2d>& found, const AcGePoint2d& point)
{
    const AcGeTol& tol = AcGeContext::gTol;
    for (const AcGePoint2d& known : found)
        if (known.isEqualTo(point, tol))
            return;
    found.push_back(point);
}

// The crossings of two sides; sides on one line give the ends of their common part.
void crossSides(const Side& a, const Side& b, std::vector<AcGePoint2d>& found)
{
    const double eps = AcGeContext::gTol.equalPoint();
    const auto point = [](bool vertical, double fixed, double along) {
        return vertical ? AcGePoint2d(fixed, along) : AcGePoint2d(along, fixed);
    };
    if (a.vertical != b.vertical)
    {
        // a's fixed value lies within b's span and b's fixed value within a's span.
        if (a.fixed >= b.from - eps && a.fixed <= b.to + eps && b.fixed >= a.from - eps && b.fixed <= a.to + eps)
            addOnce(found, point(a.vertical, a.fixed, b.fixed));
        return;
    }
    if (std::fabs(a.fixed - b.fixed) > eps)
        return;
    const double from = std::max(a.from, b.from);
    const double to = std::min(a.to, b.to);
    if (from > to + eps)
        return;
    addOnce(found, point(a.vertical, a.fixed, from));
    addOnce(found, point(a.vertical, a.fixed, std::max(to, from)));
}

// The box of the extents' eight corners in the plane's axes (projected along its normal).
Box2d boxInPlane(const AcDbExtents& extents, const AcGePoint3d& origin, const AcGeVector3d& u, const AcGeVector3d& v)
{
    const AcGePoint3d lo = extents.minPoint();
    const AcGePoint3d hi = extents.maxPoint();
    Box2d box{1e300, 1e300, -1e300, -1e300};
    for (int corner = 0; corner < 8; ++corner)
    {
        const AcGePoint3d p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        const AcGeVector3d d = p - origin;
        const double x = d.dotProduct(u);
        const double y = d.dotProduct(v);
        box.minX = std::min(box.minX, x);
        box.minY = std::min(box.minY, y);
        box.maxX = std::max(box.maxX, x);
        box.maxY = std::max(box.maxY, y);
    }
    return box;
}

Acad::ErrorStatus boxCrossings(const AcDbEntity* self, const AcDbEntity* other, const AcGePlane& plane,
                               AcGePoint3dArray& points)
{
    if (other == nullptr)
        return Acad::eNullEntityPointer;
    AcDbExtents mine;
    if (const Acad::ErrorStatus es = self->getGeomExtents(mine); es != Acad::eOk)
        return es;
    AcDbExtents theirs;
    if (const Acad::ErrorStatus es = other->getGeomExtents(theirs); es != Acad::eOk)
        return es;
    AcGePoint3d origin;
    AcGeVector3d u;
    AcGeVector3d v;
    plane.getCoordSystem(origin, u, v);
    u.normalize();
    v = plane.normal().crossProduct(u).normalize();

    std::vector<AcGePoint2d> found;
    for (const Side& a : sidesOf(boxInPlane(mine, origin, u, v)))
        for (const Side& b : sidesOf(boxInPlane(theirs, origin, u, v)))
            crossSides(a, b, found);
    for (const AcGePoint2d& p : found)
        points.append(origin + u * p.x + v * p.y);
    return Acad::eOk;
}
} // namespace

Acad::ErrorStatus AcDbEntity::boundingBoxIntersectWith(const AcDbEntity* entity, AcDb::Intersect,
                                                       AcGePoint3dArray& points, Adesk::GsMarker,
                                                       Adesk::GsMarker) const
{
    assertReadEnabled();
    return boxCrossings(this, entity, AcGePlane::kXYPlane, points);
}

Acad::ErrorStatus AcDbEntity::boundingBoxIntersectWith(const AcDbEntity* entity, AcDb::Intersect,
                                                       const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                       Adesk::GsMarker, Adesk::GsMarker) const
{
    assertReadEnabled();
    return boxCrossings(this, entity, projPlane, points);
}
