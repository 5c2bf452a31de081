// Spatial queries alike on both streets: the axis walk, distances to the axis, the offset piece
// beside an axis point or crossed by a line, and the axis-polyline parameters of the vertices.
//
// The axis walk: from a vertex, each following vertex i gives the straight leg to it, or at a
// rounded vertex (not the last record) the leg to the corner arc and the arc, whose radius is the
// drawn axis radius (the vertex radius plus the street's width on the inner side of the turn). A
// piece is named by the vertex record at which it ends.
//
// Where the streets differ: the plan street measures its axis in plan from its first real vertex
// (past a borrowed start vertex) and names pieces from there; the 3-D street measures from vertex
// record 0, in space (the axis at z = 0) for a point in space, and takes a corner arc that
// shrank to a point as its point. The plan street also calls legs within 1e-7 rad of one line
// straight.

#include "VdDbStreetCommon.h"
#include "vdcvStreetPoints.h"

#include "VdDbStreet.h"
#include "VdDbStreet3D.h"
#include "VdRsStreetVertex.h"
#include "vdcvStreetLegs.h"

#include "VdGeFillet.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace vdDbStreetCommonQuery
{
using vdcvStreetPoints::plan;
using vdcvStreetPoints::space;
using vdcvStreetPoints::tol;

// The ends of a corner arc of the walk: its start and end points (plan street), or its first and
// last sample points (3-D street).
template <int Dimension> void arcEnds(const AcGeCircArc2d& arc, AcGePoint2d& start, AcGePoint2d& end)
{
    if constexpr (Dimension == 2)
    {
        start = arc.startPoint();
        end = arc.endPoint();
    }
    else
    {
        AcGePoint2dArray ends;
        arc.getSamplePoints(3, ends);
        start = ends[0];
        end = ends[2];
    }
}

// The distance of a point from a corner arc of the walk. The 3-D street lifts the arc to z = 0
// for a point in space, and measures an arc that shrank to a point as that point.
template <int Dimension, class Point> double arcDistance(const AcGeCircArc2d& arc, const Point& point)
{
    if constexpr (Dimension == 2)
        return arc.distanceTo(point);
    else if constexpr (std::is_same_v<Point, AcGePoint2d>)
        return arc.radius() <= 1e-10 ? arc.startPoint().distanceTo(point) : arc.distanceTo(point);
    else
    {
        AcGePoint2dArray points;
        arc.getSamplePoints(3, points);
        if (arc.radius() <= 1e-10 || points[0].isEqualTo(points[2], AcGeContext::gTol))
            return space(points[0]).distanceTo(point);
        const AcGeCircArc3d lifted(space(points[0]), space(points[1]), space(points[2]));
        return lifted.distanceTo(point);
    }
}

// The distance of a point from a straight leg of the walk: in space at z = 0 for a point in
// space and on the plan street, in plan for a plan point on the 3-D street.
template <int Dimension, class Point>
double legDistance(const AcGePoint2d& from, const AcGePoint2d& to, const Point& point)
{
    if constexpr (std::is_same_v<Point, AcGePoint3d>)
        return AcGeLineSeg3d(space(from), space(to)).distanceTo(point);
    else if constexpr (Dimension == 2)
        return AcGeLineSeg3d(space(from), space(to)).distanceTo(space(point));
    else
        return AcGeLineSeg2d(from, to).distanceTo(point);
}
} // namespace vdDbStreetCommonQuery

// --- Offset pieces ---

template <class Street, int Dimension>
int VdDbStreetCommon<Street, Dimension>::calcStreet(int vertexIndex, AcGePoint3d& point, int offsetIndex,
                                                    int side, AcGiWorldDraw* draw, Segment* segment,
                                                    Arc* arc) const
{
    int index = vertexIndex;
    int s = side;
    return localCalcStreet(index, point, offsetIndex, s, draw, segment, arc);
}

template <class Street, int Dimension>
int VdDbStreetCommon<Street, Dimension>::localCalcStreet(int& vertexIndex, AcGePoint3d& point,
                                                         int offsetIndex, int& side, AcGiWorldDraw* draw,
                                                         Segment* segment, Arc* arc) const
{
    return computePiece(vertexIndex, point, offsetIndex, side, draw, segment, arc, false);
}

// The plan street starts a piece (no arc, the offset's colour) even for a vertex index out of
// range; the 3-D street only for a piece it builds.
template <class Street, int Dimension>
int VdDbStreetCommon<Street, Dimension>::computePiece(int& vertexIndex, AcGePoint3d& point, int offsetIndex,
                                                      int& side, AcGiWorldDraw* draw, Segment* segment,
                                                      Arc* arc, bool freeEnd) const
{
    assertReadEnabled();
    const Street& street = self();
    side = side > 0 ? 1 : -1;
    const int count = m_vertices.length();
    if constexpr (Dimension == 2)
        street.beginPiece(vertexIndex, offsetIndex, side, draw, arc);
    if (vertexIndex < 0 || vertexIndex >= count)
        return 0;
    if constexpr (Dimension == 3)
        street.beginPiece(vertexIndex, offsetIndex, side, draw, arc);
    if (vertexIndex == 0)
        return street.calcStart(vertexIndex, point, offsetIndex, side, draw, arc);
    if (vertexIndex <= count - 2)
        return street.calcCorner(vertexIndex, point, offsetIndex, side, draw, segment, arc);
    return street.calcEnd(vertexIndex, point, offsetIndex, side, draw, segment, arc, freeEnd);
}

// --- The axis walk ---

template <class Street, int Dimension> bool VdDbStreetCommon<Street, Dimension>::isRoundedAt(int i) const
{
    return m_vertices[i]->getJoinType() == VdRsStreetVertex::kRoundJoin && i < m_vertices.length() - 1;
}

// The side of the turn is the side towards which the next leg turns.
template <class Street, int Dimension> double VdDbStreetCommon<Street, Dimension>::axisRadius(int j) const
{
    using vdDbStreetCommonQuery::plan;
    const VdRsStreetVertex* vertex = m_vertices[j];
    const int n = self().getWidthNum() - 1;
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

template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::axisCornerArc(int i, const AcGePoint2d& prev, double radius,
                                                        AcGeCircArc2d& arc) const
{
    using vdDbStreetCommonQuery::plan;
    const AcGePoint2d c = plan(m_vertices[i]->getVertex());
    const AcGePoint2d next = plan(m_vertices[i + 1]->getVertex());
    const AcGeVector2d in = prev - c;
    const AcGeVector2d out = next - c;
    // Legs along one line (running straight on or folding back) need no arc: the walk passes
    // through the vertex.
    if (in.length() == 0.0 || out.length() == 0.0 || (Dimension == 2 && std::fabs(in.angleTo(out)) < 1e-7) ||
        in.isParallelTo(out, AcGeContext::gTol))
    {
        arc.set(c, c, c);
        return true;
    }
    return VdGeFillet::math_fillet_TT_arc_radius(prev, c, next, radius, arc) == 1 &&
           vdcvCornerArcFits(arc, prev, i > 0 ? plan(m_vertices[i - 1]->getVertex()) : prev, c, next);
}

template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::axisCornerArc(int i, const AcGePoint2d& prev,
                                                        AcGeCircArc2d& arc) const
{
    return axisCornerArc(i, prev, axisRadius(i), arc);
}

template <class Street, int Dimension>
template <class Point>
double VdDbStreetCommon<Street, Dimension>::axisDistance(const Point& point, int& segIndex) const
{
    using namespace vdDbStreetCommonQuery;
    assertReadEnabled();
    const int count = m_vertices.length();
    // The plan street counts its pieces from its first real vertex.
    const int c = Dimension == 2 && m_bStartContinued ? 1 : 0;
    double best = -1.0;
    if (segIndex >= count)
        segIndex = count - 1;
    const int first = segIndex < 1 ? c : segIndex + c;
    const int last = numVerts() - 1;
    if (first < 0 || first >= last)
        return best;
    AcGePoint2d prev = plan(m_vertices[first]->getVertex());
    const auto take = [&](double measured, int i)
    {
        if (best < 0.0 || measured < best)
        {
            best = measured;
            segIndex = i - c;
        }
    };
    for (int i = first + 1; i <= last; ++i)
    {
        const AcGePoint2d vertex = plan(m_vertices[i]->getVertex());
        if (isRoundedAt(i))
        {
            AcGeCircArc2d arc;
            if (!axisCornerArc(i, prev, arc))
                return -1.0;
            AcGePoint2d arcStart, arcEnd;
            arcEnds<Dimension>(arc, arcStart, arcEnd);
            take(arcDistance<Dimension>(arc, point), i);
            take(legDistance<Dimension>(prev, arcStart, point), i);
            prev = arcEnd;
        }
        else
        {
            take(legDistance<Dimension>(prev, vertex, point), i);
            prev = vertex;
        }
        if (best >= 0.0 && best < tol())
            return best;
    }
    return best;
}

// --- Offset pieces ---

template <class Street, int Dimension>
int VdDbStreetCommon<Street, Dimension>::getOffsetLineTo(const AcGePoint2d& point, int offsetIndex,
                                                         Segment& segment, int side) const
{
    using namespace vdDbStreetCommonQuery;
    assertReadEnabled();
    const Street& street = self();
    // A point off the axis has no piece; so has a street whose axis cannot be measured (the
    // 3-D street; the plan street goes on).
    const double d = street.distanceTo(point);
    if (d > 0.0 || (Dimension == 3 && d < 0.0))
        return 0;
    const int widthNum = street.getWidthNum();
    if (offsetIndex > widthNum - 1)
        offsetIndex = widthNum - 1;
    const int count = m_vertices.length();
    int j = -1;
    AcGePoint2d prev = count > 0 ? plan(m_vertices[0]->getVertex()) : AcGePoint2d();
    for (int i = 1; i < count && j < 0; ++i)
    {
        const AcGePoint2d vertex = plan(m_vertices[i]->getVertex());
        if (isRoundedAt(i))
        {
            // The plan street walks on the drawn axis radius, the 3-D street on the vertex radius.
            AcGeCircArc2d arc;
            if (!axisCornerArc(i, prev, Dimension == 2 ? axisRadius(i) : m_vertices[i]->getRadius(), arc))
                return 0;
            AcGePoint2d arcStart, arcEnd;
            arcEnds<Dimension>(arc, arcStart, arcEnd);
            if (arcDistance<Dimension>(arc, point) == 0.0 ||
                AcGeLineSeg3d(space(prev), space(arcStart)).distanceTo(space(point)) == 0.0)
                j = i;
            prev = arcEnd;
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
    AcGePoint3d current;
    if (!street.offsetStart(offsetIndex, side, current))
        return 0;
    for (int i = 1; i <= j; ++i)
    {
        int vertexIndex = i;
        int s = Dimension == 2 ? side : (side > 0 ? 1 : -1);
        if (street.localCalcStreet(vertexIndex, current, offsetIndex, s, nullptr, &segment, nullptr) != 1)
            return 0;
    }
    return 1;
}

template <class Street, int Dimension>
int VdDbStreetCommon<Street, Dimension>::closestPiece(const AcGePoint2d& point, const AcGeLineSeg2d& line,
                                                      int offsetIndex, int& segIndex, Segment& segment,
                                                      int side, int vertexLimit, bool lastFree) const
{
    using namespace vdDbStreetCommonQuery;
    assertReadEnabled();
    const Street& street = self();
    const int count = m_vertices.length();
    if (segIndex >= count)
        segIndex = count - 1;
    const int widthNum = street.getWidthNum();
    if (offsetIndex > widthNum - 1)
        offsetIndex = widthNum - 1;
    int s = segIndex > 0 ? segIndex : 0;
    const double d = street.distanceTo(point, s);
    if (d < 0.0 || d > tol())
        return 0;
    AcGePoint3d current;
    if (!street.offsetStart(offsetIndex, side, current))
        return 0;
    // The plan street hands its pieces the side as given, the 3-D street its sign.
    const int pieceSide = Dimension == 2 ? side : (side > 0 ? 1 : -1);
    int best = 2 * count;
    const int low = segIndex - 1;
    segIndex = -1;
    const int limit = vertexLimit < count ? vertexLimit : count;
    const AcGeLine2d across(line.startPoint(), line.endPoint());
    for (int i = 1; i <= limit - 1; ++i)
    {
        int vertexIndex = i;
        int sideArg = pieceSide;
        Segment piece;
        if (street.computePiece(vertexIndex, current, std::abs(offsetIndex), sideArg, nullptr, &piece,
                                nullptr, lastFree && i == limit - 1) != 1)
            return 0;
        AcGeLineSeg2d flat;
        if constexpr (Dimension == 2)
            flat = piece;
        else
        {
            flat = street.asLine2d(piece);
            if (flat.length() == 0.0)
                continue;
        }
        AcGePoint2d x;
        if (!AcGeLine2d(flat.startPoint(), flat.endPoint()).intersectWith(across, x))
            continue;
        // The 3-D street also takes the first real vertex past a borrowed start vertex.
        const bool candidate =
            flat.isOn(x, AcGeContext::gTol) ||
            (i == 1 && point.isEqualTo(plan(m_vertices[0]->getVertex()), AcGeContext::gTol)) ||
            (Dimension == 3 && m_bStartContinued && i == 2 &&
             point.isEqualTo(plan(m_vertices[1]->getVertex()), AcGeContext::gTol)) ||
            (i == numVerts() - 1 && point.isEqualTo(plan(m_vertices[i]->getVertex()), AcGeContext::gTol));
        if (candidate && std::abs(i - s) < std::abs(best - s) && i > low)
        {
            segment = piece;
            segIndex = i;
            best = i;
        }
        if (std::abs(s - best) <= i - s)
            break;
    }
    return 1;
}

template <class Street, int Dimension>
double VdDbStreetCommon<Street, Dimension>::offsetDistance(const AcGePoint2d& point, int side,
                                                           int offsetIndex, int& segIndex) const
{
    using namespace vdDbStreetCommonQuery;
    assertReadEnabled();
    const Street& street = self();
    double best = -1.0;
    AcGePoint3d current;
    if (!street.offsetStart(offsetIndex, side, current))
        return best;
    // A piece that cannot be built ends the walk: -1 on the 3-D street, 1e20 (no distance that
    // lies on the line) on the plan street.
    const double failed = Dimension == 2 ? 1e20 : -1.0;
    const int count = m_vertices.length();
    for (int i = 1; i < count; ++i)
    {
        int vertexIndex = i;
        int s = Dimension == 2 ? side : (side > 0 ? 1 : -1);
        Segment piece;
        AcGeCircArc2d arc;
        AcGeLineSeg2d flat;
        double arcMeasured = -1.0;
        if constexpr (Dimension == 2)
        {
            if (street.localCalcStreet(vertexIndex, current, offsetIndex, s, nullptr, &piece, &arc) != 1)
                return failed;
            flat = piece;
            if (arc.radius() > 1e-10)
                arcMeasured = arc.distanceTo(point);
        }
        else
        {
            if (street.localCalcStreet(vertexIndex, current, offsetIndex, s, nullptr, &piece, nullptr) != 1)
                return failed;
            flat = street.asLine2d(piece);
        }
        // The plan street measures its corner arcs too and names a piece from segIndex on, the
        // 3-D street its straight pieces after segIndex.
        for (const double measured : {flat.distanceTo(point), arcMeasured})
        {
            if (measured >= 0.0 && (best < 0.0 || measured < best) &&
                (Dimension == 2 ? segIndex <= i : segIndex < i))
            {
                best = measured;
                segIndex = i;
            }
        }
        if (best >= 0.0 && best < tol())
            return best;
    }
    return best;
}

// --- Axis-polyline parameters ---

template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::vertexParams(AcArray<double>& params) const
{
    using vdDbStreetCommonQuery::plan;
    params.setLogicalLength(0);
    const int c = m_bStartContinued ? 1 : 0;
    double param = 0.0;
    AcGePoint2d prev = m_vertices.length() > c ? plan(m_vertices[c]->getVertex()) : AcGePoint2d();
    for (int i = 0; i < m_vertices.length(); ++i)
    {
        if (i > c)
        {
            // An interior rounded vertex puts the corner arc's start into the axis polyline: the
            // plan street counts an arc of radius above 1e-10, the 3-D street one whose ends
            // differ.
            bool arc = false;
            if (isRoundedAt(i) && i < numVerts())
            {
                AcGeCircArc2d corner;
                if (!axisCornerArc(i, prev, corner))
                    return false;
                AcGePoint2d cornerStart;
                vdDbStreetCommonQuery::arcEnds<Dimension>(corner, cornerStart, prev);
                if constexpr (Dimension == 2)
                    arc = corner.radius() > 1e-10;
                else
                    arc = !cornerStart.isEqualTo(prev, AcGeContext::gTol);
            }
            else
                prev = plan(m_vertices[i]->getVertex());
            param += arc ? 2.0 : 1.0;
        }
        params.append(i < c ? -1.0 : param);
    }
    return true;
}

// The members defined here, for both streets (VdDbStreetCommon.cpp instantiates the others).
#define VD_STREET_COMMON_QUERY(Street, Dimension)                                                            \
    template int VdDbStreetCommon<Street, Dimension>::calcStreet(int, AcGePoint3d&, int, int,                \
                                                                 AcGiWorldDraw*, Segment*, Arc*) const;      \
    template int VdDbStreetCommon<Street, Dimension>::localCalcStreet(int&, AcGePoint3d&, int, int&,         \
                                                                      AcGiWorldDraw*, Segment*, Arc*) const; \
    template int VdDbStreetCommon<Street, Dimension>::computePiece(                                          \
        int&, AcGePoint3d&, int, int&, AcGiWorldDraw*, Segment*, Arc*, bool) const;                          \
    template bool VdDbStreetCommon<Street, Dimension>::isRoundedAt(int) const;                               \
    template double VdDbStreetCommon<Street, Dimension>::axisRadius(int) const;                              \
    template bool VdDbStreetCommon<Street, Dimension>::axisCornerArc(int, const AcGePoint2d&, double,        \
                                                                     AcGeCircArc2d&) const;                  \
    template bool VdDbStreetCommon<Street, Dimension>::axisCornerArc(int, const AcGePoint2d&,                \
                                                                     AcGeCircArc2d&) const;                  \
    template double VdDbStreetCommon<Street, Dimension>::axisDistance(const AcGePoint2d&, int&) const;       \
    template int VdDbStreetCommon<Street, Dimension>::getOffsetLineTo(const AcGePoint2d&, int, Segment&,     \
                                                                      int) const;                            \
    template int VdDbStreetCommon<Street, Dimension>::closestPiece(                                          \
        const AcGePoint2d&, const AcGeLineSeg2d&, int, int&, Segment&, int, int, bool) const;                \
    template bool VdDbStreetCommon<Street, Dimension>::vertexParams(AcArray<double>&) const;                 \
    template double VdDbStreetCommon<Street, Dimension>::offsetDistance(const AcGePoint2d&, int, int, int&)  \
        const;

VD_STREET_COMMON_QUERY(VdDbStreet, 2)
VD_STREET_COMMON_QUERY(VdDbStreet3D, 3)
#undef VD_STREET_COMMON_QUERY
template double VdDbStreetCommon<VdDbStreet3D, 3>::axisDistance(const AcGePoint3d&, int&) const;
