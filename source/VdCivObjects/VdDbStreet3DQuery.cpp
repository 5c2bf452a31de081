// Spatial queries of the 3-D street: distances to the axis (in space, the axis lying at z = 0,
// and in plan) and to offset lines, and the 3-D offset piece crossed by a line. The walks
// themselves are VdDbStreetCommon's.

#include "VdDbStreet3D.h"

#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

#include <cstdlib>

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
    return offsetDistance(point, side, offsetIndex, segIndex);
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
