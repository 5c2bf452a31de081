// Spatial queries of the plan street: distances to the axis and to offset lines, the offset
// piece beside an axis point or crossed by a line, the rounding of a line onto an offset line,
// the nearest vertex and outline, object snaps and the stationing along the axis.
//
// The axis walk: from a vertex, each following vertex i gives the straight leg to it, or at a
// rounded vertex (not the last record) the leg to the corner arc and the arc, whose radius is
// the drawn axis radius (the vertex radius plus the street's width on the inner side of the
// turn). A piece is named by the vertex at which it ends.

#include "VdDbStreet.h"
#include "vdcvStreetPoints.h"

#include "VdGeFillet.h"
#include "vdcvStreetLegs.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace vdDbStreetQuery
{
using vdcvStreetPoints::plan;
using vdcvStreetPoints::space;
using vdcvStreetPoints::tol;

// A corner arc of radius 1e-10 or less is no arc.
bool isArc(const AcGeCircArc2d& arc)
{
    return arc.radius() > 1e-10;
}
} // namespace vdDbStreetQuery

double VdDbStreet::distanceTo(const AcGePoint2d& point, int& segIndex) const
{
    return axisDistance(point, segIndex);
}

double VdDbStreet::distanceTo(const AcGePoint2d& point) const
{
    int segIndex = 0;
    return distanceTo(point, segIndex);
}

// The start of offset line (offsetIndex, side) at vertex 0, without the start join.
bool VdDbStreet::offsetStart(int offsetIndex, int side, AcGePoint3d& start) const
{
    if (m_vertices.length() < 2)
        return false;
    AcGePoint2d point;
    if (!offsetPoint(0, 0, std::abs(offsetIndex), side > 0 ? 1 : -1, point))
        return false;
    start = vdDbStreetQuery::space(point);
    return true;
}

double VdDbStreet::distanceToOffset(const AcGePoint2d& point, int side, int offsetIndex, int& segIndex) const
{
    return offsetDistance(point, side, offsetIndex, segIndex);
}

double VdDbStreet::distanceToOffset(const AcGePoint2d& point, int side, int offsetIndex) const
{
    int segIndex = 0;
    return distanceToOffset(point, side, offsetIndex, segIndex);
}

int VdDbStreet::closestOffsetTo(const AcGePoint2d& point, const AcGeLineSeg2d& line, int offsetIndex, int& segIndex,
                                AcGeLineSeg2d& segment, int side, int vertexLimit) const
{
    return closestPiece(point, line, offsetIndex, segIndex, segment, side, vertexLimit, true);
}

int VdDbStreet::closestArcOffsetTo(const AcGeLineSeg2d& guideLine, const AcGePoint2d& point, const AcGeLineSeg2d& line,
                                   int otherSide, double radius, int offsetIndex, int& segIndex,
                                   AcGeLineSeg2d& outLine, AcGeCircArc2d& outArc, int side, int vertexLimit) const
{
    using namespace vdDbStreetQuery;
    assertReadEnabled();
    const int count = m_vertices.length();
    int s = segIndex > 0 ? segIndex : 0;
    const double d = distanceTo(point, s);
    if (d < 0.0 || d > tol())
        return 0;
    s += m_bStartContinued ? 1 : 0;
    AcGePoint3d current;
    if (!offsetStart(offsetIndex, side, current))
        return 0;
    int best = 2 * count;
    const AcGePoint2d lineStart = line.startPoint();
    const AcGePoint2d foot =
        AcGeLine2d(guideLine.startPoint(), guideLine.endPoint()).closestPointTo(lineStart, AcGeContext::gTol);
    AcGeVector2d dir = lineStart - foot;
    if (dir.length() > 0.0)
        dir.normalize();
    const AcGeLine2d across(lineStart, line.endPoint());
    const int limit = vertexLimit < count ? vertexLimit : count;
    for (int i = 1; i <= limit - 1; ++i)
    {
        int vertexIndex = i;
        int sideArg = side;
        AcGeLineSeg2d piece;
        AcGeCircArc2d corner;
        if (computePiece(vertexIndex, current, std::abs(offsetIndex), sideArg, nullptr, &piece, &corner,
                         i == limit - 1) != 1)
            return 0;
        AcGeCircArc2d fillet;
        if (isArc(corner) && filletTC(line, corner, dir, radius, fillet, 1) == 1)
        {
            if (std::abs(i - s) < std::abs(best - s))
            {
                outLine.set(lineStart, fillet.startPoint());
                outArc = fillet;
                segIndex = i;
                best = i;
            }
            continue;
        }
        AcGePoint2d x;
        if (!AcGeLine2d(piece.startPoint(), piece.endPoint()).intersectWith(across, x))
            continue;
        const AcGePoint2d e = otherSide == side ? piece.endPoint() : piece.startPoint();
        if (VdGeFillet::math_fillet_TT_arc_radius(lineStart, x, e, radius, fillet) != 1)
            continue;
        if (piece.distanceTo(fillet.endPoint()) < tol() && std::abs(i - s) <= std::abs(best - s))
        {
            outLine.set(lineStart, fillet.startPoint());
            outArc = fillet;
            segIndex = i;
            best = i;
        }
    }
    return 1;
}

Acad::ErrorStatus VdDbStreet::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    const int n = getWidthNum();
    AcDbPolyline* outline = nullptr;
    int made = 0;
    if (gsSelectionMark == 1)
        made = CreateAxesPoly(outline);
    else if (gsSelectionMark >= 2 && gsSelectionMark <= n)
        made = CreateOffsetPoly(outline, static_cast<int>(gsSelectionMark) - 1, 1);
    else if (gsSelectionMark >= n + 1 && gsSelectionMark <= 2 * n - 1)
        made = CreateOffsetPoly(outline, static_cast<int>(gsSelectionMark) - n, -1);
    std::unique_ptr<AcDbPolyline> held(outline);
    if (made != 1 || outline == nullptr)
        return Acad::eOk;
    AcGePoint3d nearest;
    double param = 0.0;
    if (outline->getClosestPointTo(pickPoint, nearest, false) != Acad::eOk ||
        outline->getParamAtPoint(nearest, param) != Acad::eOk)
        return Acad::eOk;
    const int t = static_cast<int>(param);
    outline->getOsnapPoints(osnapMode, t + 1, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    return Acad::eOk;
}

double VdDbStreet::stationAtPoint(const AcGePoint2d& point) const
{
    assertReadEnabled();
    AcDbPolyline* axis = nullptr;
    const int made = CreateAxesPoly(axis);
    std::unique_ptr<AcDbPolyline> held(axis);
    if (made != 1)
        return -1.0;
    AcGePoint3d nearest;
    double station = 0.0;
    if (axis->getClosestPointTo(vdDbStreetQuery::space(point), nearest, false) != Acad::eOk ||
        axis->getDistAtPoint(nearest, station) != Acad::eOk)
        return -1.0;
    return station;
}

AcGePoint2d VdDbStreet::pointAtStation(double station) const
{
    assertReadEnabled();
    AcDbPolyline* axis = nullptr;
    const int made = CreateAxesPoly(axis);
    std::unique_ptr<AcDbPolyline> held(axis);
    if (made != 1)
        return AcGePoint2d::kOrigin;
    AcGePoint3d point;
    if (axis->getPointAtDist(station, point) != Acad::eOk)
        return AcGePoint2d(0.0, 0.0);
    return AcGePoint2d(point.x, point.y);
}

int VdDbStreet::vertexIndexAtAtStation(double station) const
{
    using vdDbStreetQuery::plan;
    assertReadEnabled();
    double sum = 0.0;
    for (int i = 1; i < m_vertices.length(); ++i)
    {
        sum += plan(m_vertices[i]->getVertex()).distanceTo(plan(m_vertices[i - 1]->getVertex()));
        if (sum >= station)
            return i - 1;
    }
    return 0;
}
