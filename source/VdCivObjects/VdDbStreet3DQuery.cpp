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

// The drawn axis radius at vertex j: the vertex radius plus the street's width on the inner
// side of the turn (the side from the cross product of the legs).
double VdDbStreet3D::drawnAxisRadius(int j) const
{
    using vdDbStreet3DQuery::plan;
    const VdRsStreetVertex* vertex = m_vertices[j];
    const int n = getWidthNum() - 1;
    const AcGePoint2d c = plan(vertex->getVertex());
    int inner = 1;
    if (j >= 1 && j + 1 < m_vertices.length())
    {
        const AcGeVector2d in = c - plan(m_vertices[j - 1]->getVertex());
        const AcGeVector2d out = plan(m_vertices[j + 1]->getVertex()) - c;
        inner = in.x * out.y - in.y * out.x < 0.0 ? -1 : 1;
    }
    const double width = n > 0 ? vertex->getWidth(n, inner) : 0.0;
    return vertex->getRadius() + (width > 0.0 ? width : 0.0);
}

// The corner arc of the axis walk at vertex i from prev; legs along one line give the arc
// through the vertex three times. False when the fillet fails.
bool VdDbStreet3D::axisCornerArc(int i, const AcGePoint2d& prev, double radius, AcGeCircArc2d& arc) const
{
    using vdDbStreet3DQuery::plan;
    const AcGePoint2d c = plan(m_vertices[i]->getVertex());
    const AcGePoint2d next = plan(m_vertices[i + 1]->getVertex());
    const AcGeVector2d in = prev - c;
    const AcGeVector2d out = next - c;
    if (in.length() == 0.0 || out.length() == 0.0 || in.isParallelTo(out, AcGeContext::gTol))
    {
        arc.set(c, c, c);
        return true;
    }
    return VdGeFillet::math_fillet_TT_arc_radius(prev, c, next, radius, arc) == 1 &&
           vdcvCornerArcFits(arc, prev, i > 0 ? plan(m_vertices[i - 1]->getVertex()) : prev, c, next);
}

namespace vdDbStreet3DQuery
{
// The axis walk measuring each piece: in space when `spacePoint` is set, else in plan.
template <class Measure>
double walkAxis(const AcArray<VdRsStreetVertex*>& vertices, int first, int last, int& segIndex, Measure measure,
                bool& failed)
{
    double best = -1.0;
    failed = false;
    AcGePoint2d prev = plan(vertices[first]->getVertex());
    for (int i = first + 1; i <= last; ++i)
    {
        const int found = measure(i, prev, best);
        if (found < 0)
        {
            failed = true;
            return -1.0;
        }
        if (found > 0)
            segIndex = i;
        if (best >= 0.0 && best < tol())
            return best;
    }
    return best;
}
} // namespace vdDbStreet3DQuery

double VdDbStreet3D::distanceTo(const AcGePoint3d& point, int& segIndex) const
{
    using namespace vdDbStreet3DQuery;
    assertReadEnabled();
    const int count = m_vertices.length();
    if (segIndex >= count)
        segIndex = count - 1;
    const int first = segIndex < 1 ? 0 : segIndex;
    const int last = numVerts() - 1;
    if (first < 0 || first >= last)
        return -1.0;
    bool failed = false;
    const double best = walkAxis(
        m_vertices, first, last, segIndex,
        [&](int i, AcGePoint2d& prev, double& bestSoFar)
        {
            int taken = 0;
            const auto take = [&](double measured)
            {
                if (bestSoFar < 0.0 || measured < bestSoFar)
                {
                    bestSoFar = measured;
                    taken = 1;
                }
            };
            const AcGePoint2d vertex = plan(m_vertices[i]->getVertex());
            if (m_vertices[i]->getJoinType() == VdRsStreetVertex::kRoundJoin && i < count - 1)
            {
                AcGeCircArc2d arc;
                if (!axisCornerArc(i, prev, drawnAxisRadius(i), arc))
                    return -1;
                AcGePoint2dArray ends;
                arc.getSamplePoints(3, ends);
                take(spaceDistance(arc, point));
                take(AcGeLineSeg3d(space(prev), space(ends[0])).distanceTo(point));
                prev = ends[2];
            }
            else
            {
                take(AcGeLineSeg3d(space(prev), space(vertex)).distanceTo(point));
                prev = vertex;
            }
            return taken;
        },
        failed);
    return failed ? -1.0 : best;
}

double VdDbStreet3D::distanceTo(const AcGePoint3d& point) const
{
    int segIndex = 0;
    return distanceTo(point, segIndex);
}

double VdDbStreet3D::distanceTo(const AcGePoint2d& point, int& segIndex) const
{
    using namespace vdDbStreet3DQuery;
    assertReadEnabled();
    const int count = m_vertices.length();
    if (segIndex >= count)
        segIndex = count - 1;
    const int first = segIndex < 1 ? 0 : segIndex;
    const int last = numVerts() - 1;
    if (first < 0 || first >= last)
        return -1.0;
    bool failed = false;
    const double best = walkAxis(
        m_vertices, first, last, segIndex,
        [&](int i, AcGePoint2d& prev, double& bestSoFar)
        {
            int taken = 0;
            const auto take = [&](double measured)
            {
                if (bestSoFar < 0.0 || measured < bestSoFar)
                {
                    bestSoFar = measured;
                    taken = 1;
                }
            };
            const AcGePoint2d vertex = plan(m_vertices[i]->getVertex());
            if (m_vertices[i]->getJoinType() == VdRsStreetVertex::kRoundJoin && i < count - 1)
            {
                AcGeCircArc2d arc;
                if (!axisCornerArc(i, prev, drawnAxisRadius(i), arc))
                    return -1;
                AcGePoint2dArray ends;
                arc.getSamplePoints(3, ends);
                take(planDistance(arc, point));
                take(AcGeLineSeg2d(prev, ends[0]).distanceTo(point));
                prev = ends[2];
            }
            else
            {
                take(AcGeLineSeg2d(prev, vertex).distanceTo(point));
                prev = vertex;
            }
            return taken;
        },
        failed);
    return failed ? -1.0 : best;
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

int VdDbStreet3D::getOffsetLineTo(const AcGePoint2d& point, int offsetIndex, AcGeLineSeg3d& segment, int side) const
{
    using namespace vdDbStreet3DQuery;
    assertReadEnabled();
    const double d = distanceTo(point);
    if (d < 0.0 || d > 0.0)
        return 0;
    const int widthNum = getWidthNum();
    if (offsetIndex > widthNum - 1)
        offsetIndex = widthNum - 1;
    const int count = m_vertices.length();
    int j = -1;
    AcGePoint2d prev = plan(m_vertices[0]->getVertex());
    for (int i = 1; i < count && j < 0; ++i)
    {
        const AcGePoint2d vertex = plan(m_vertices[i]->getVertex());
        if (m_vertices[i]->getJoinType() == VdRsStreetVertex::kRoundJoin && i < count - 1)
        {
            AcGeCircArc2d arc;
            if (!axisCornerArc(i, prev, m_vertices[i]->getRadius(), arc))
                return 0;
            AcGePoint2dArray ends;
            arc.getSamplePoints(3, ends);
            if (planDistance(arc, point) == 0.0 || AcGeLineSeg3d(space(prev), space(ends[0])).distanceTo(space(point)) == 0.0)
                j = i;
            prev = ends[2];
        }
        else
        {
            if (AcGeLineSeg3d(space(prev), space(vertex)).distanceTo(space(point)) == 0.0)
                j = i;
            prev = vertex;
        }
    }
    // No piece holds the point.
    if (j < 0)
        return 0;
    const int s = side > 0 ? 1 : -1;
    const int n = std::abs(offsetIndex);
    AcGePoint3d current;
    if (!offsetPoint3d(0, 0, m_vertices[0]->getWidth(n, s), n, s, current))
        return 0;
    for (int i = 1; i <= j; ++i)
    {
        int vertexIndex = i;
        int sideArg = s;
        if (localCalcStreet(vertexIndex, current, offsetIndex, sideArg, nullptr, &segment, nullptr) != 1)
            return 0;
    }
    return 1;
}

int VdDbStreet3D::closestOffsetTo(const AcGePoint2d& point, const AcGeLineSeg2d& line, int offsetIndex, int& segIndex,
                                  AcGeLineSeg3d& segment, int side, int vertexLimit, bool lastFree) const
{
    using namespace vdDbStreet3DQuery;
    assertReadEnabled();
    const int count = m_vertices.length();
    if (segIndex >= count)
        segIndex = count - 1;
    const int widthNum = getWidthNum();
    if (offsetIndex > widthNum - 1)
        offsetIndex = widthNum - 1;
    int s = segIndex > 0 ? segIndex : 0;
    const double d = distanceTo(point, s);
    if (d < 0.0 || d > tol())
        return 0;
    const int sideSign = side > 0 ? 1 : -1;
    const int n = std::abs(offsetIndex);
    if (count < 2)
        return 0;
    AcGePoint3d current;
    if (!offsetPoint3d(0, 0, m_vertices[0]->getWidth(n, sideSign), n, sideSign, current))
        return 0;
    int best = 2 * count;
    const int low = segIndex - 1;
    segIndex = -1;
    if (vertexLimit < 2)
        return 1;
    const int limit = vertexLimit < count ? vertexLimit : count;
    const AcGeLine2d across(line.startPoint(), line.endPoint());
    for (int i = 1; i <= limit - 1; ++i)
    {
        int vertexIndex = i;
        int sideArg = sideSign;
        AcGeLineSeg3d piece;
        if (computePiece(vertexIndex, current, n, sideArg, nullptr, &piece, nullptr, lastFree && i == limit - 1) != 1)
            return 0;
        const AcGeLineSeg2d flat = asLine2d(piece);
        AcGePoint2d x;
        if (flat.length() == 0.0 || !AcGeLine2d(flat.startPoint(), flat.endPoint()).intersectWith(across, x))
            continue;
        const bool candidate =
            flat.isOn(x, AcGeContext::gTol) ||
            (i == 1 && point.isEqualTo(plan(m_vertices[0]->getVertex()), AcGeContext::gTol)) ||
            (m_bStartContinued && i == 2 && point.isEqualTo(plan(m_vertices[1]->getVertex()), AcGeContext::gTol)) ||
            (i == numVerts() - 1 && point.isEqualTo(plan(m_vertices[i]->getVertex()), AcGeContext::gTol));
        if (candidate && std::abs(i - s) < std::abs(best - s) && i > low)
        {
            segment = piece;
            segIndex = i;
            best = i;
        }
        if (i - s >= std::abs(s - best))
            break;
    }
    return 1;
}
