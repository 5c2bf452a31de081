// Spatial queries of the 3-D street: distances to the axis (in space, the axis lying at z = 0,
// and in plan) and to offset lines, the 3-D offset piece beside an axis point or crossed by a
// line, the nearest vertex and outline.
//
// The axis walk: from a vertex, each following vertex i gives the straight leg to it, or at a
// rounded vertex (not the last record) the leg to the corner arc and the arc. Pieces are named
// by the index of the vertex record at which they end.

#include "VdDbStreet3D.h"

#include "VdGeFillet.h"
#include "vdcvStreetLegs.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace vdDbStreet3DQuery
{
AcGePoint2d plan(const AcGePoint3d& p)
{
    return AcGePoint2d(p.x, p.y);
}

AcGePoint3d space(const AcGePoint2d& p)
{
    return AcGePoint3d(p.x, p.y, 0.0);
}

double tol()
{
    return AcGeContext::gTol.equalPoint();
}

// The arc in space at z = 0 through the plan arc's three sample points; a point arc measures
// as its point.
double spaceDistance(const AcGeCircArc2d& arc, const AcGePoint3d& point)
{
    AcGePoint2dArray points;
    arc.getSamplePoints(3, points);
    if (arc.radius() <= 1e-10 || points[0].isEqualTo(points[2], AcGeContext::gTol))
        return space(points[0]).distanceTo(point);
    const AcGeCircArc3d lifted(space(points[0]), space(points[1]), space(points[2]));
    return lifted.distanceTo(point);
}

double planDistance(const AcGeCircArc2d& arc, const AcGePoint2d& point)
{
    if (arc.radius() <= 1e-10)
        return arc.startPoint().distanceTo(point);
    return arc.distanceTo(point);
}
} // namespace vdDbStreet3DQuery

double VdDbStreet3D::distanceTo(const AcGePoint3d& point, int& segIndex) const
{
    return axisDistance(point, segIndex);
}

double VdDbStreet3D::distanceTo(const AcGePoint3d& point) const
{
    int segIndex = 0;
    return distanceTo(point, segIndex);
}

double VdDbStreet3D::distanceTo(const AcGePoint2d& point, int& segIndex) const
{
    return axisDistance(point, segIndex);
}

double VdDbStreet3D::distanceTo(const AcGePoint2d& point) const
{
    int segIndex = 0;
    return distanceTo(point, segIndex);
}

double VdDbStreet3D::distanceToOffset(const AcGePoint2d& point, int side, int offsetIndex, int& segIndex) const
{
    using namespace vdDbStreet3DQuery;
    assertReadEnabled();
    const int count = m_vertices.length();
    if (count < 2)
        return -1.0;
    const int s = side > 0 ? 1 : -1;
    const int i = std::abs(offsetIndex);
    AcGePoint3d current;
    if (!offsetPoint3d(0, 0, m_vertices[0]->getWidth(i, s), i, s, current))
        return -1.0;
    double best = -1.0;
    for (int k = 1; k < count; ++k)
    {
        int vertexIndex = k;
        int sideArg = s;
        AcGeLineSeg3d piece;
        if (localCalcStreet(vertexIndex, current, offsetIndex, sideArg, nullptr, &piece, nullptr) != 1)
            return -1.0;
        const double d = asLine2d(piece).distanceTo(point);
        if ((best < 0.0 || d < best) && segIndex < k)
        {
            best = d;
            segIndex = k;
        }
        if (best >= 0.0 && best < tol())
            return best;
    }
    return best;
}

double VdDbStreet3D::distanceToOffset(const AcGePoint2d& point, int side, int offsetIndex) const
{
    int segIndex = 0;
    return distanceToOffset(point, side, offsetIndex, segIndex);
}

double VdDbStreet3D::distanceToOffset(const AcGePoint3d& point, int side, int offsetIndex, int& segIndex) const
{
    return distanceToOffset(AcGePoint2d(point.x, point.y), side, offsetIndex, segIndex);
}

double VdDbStreet3D::distanceToOffset(const AcGePoint3d& point, int side, int offsetIndex) const
{
    int segIndex = 0;
    return distanceToOffset(AcGePoint2d(point.x, point.y), side, offsetIndex, segIndex);
}

int VdDbStreet3D::closestOffsetTo(const AcGePoint2d& point, const AcGeLineSeg2d& line, int offsetIndex, int& segIndex,
                                  AcGeLineSeg3d& segment, int side, int vertexLimit, bool lastFree) const
{
    return closestPiece(point, line, offsetIndex, segIndex, segment, side, vertexLimit, lastFree);
}

// The start of offset line (offsetIndex, side) at vertex 0, without the start join.
bool VdDbStreet3D::offsetStart(int offsetIndex, int side, AcGePoint3d& start) const
{
    if (m_vertices.length() < 2)
        return false;
    const int s = side > 0 ? 1 : -1;
    const int n = std::abs(offsetIndex);
    return offsetPoint3d(0, 0, m_vertices[0]->getWidth(n, s), n, s, start);
}
