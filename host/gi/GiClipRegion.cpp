/*
 * Turns a clip boundary into a polygon and optional depth limits in the boundary's own plane, and
 * cuts world points, lines and areas against them. The constructor fixes the world-to-plane map
 * and its inverse; later calls map their input through toPlane, test or cut there, and answer in
 * world points or line parameters. Lines go from clipOpen through lineIntervals to insidePolygon
 * and insideDepth. Areas go through clipDepth, then through clipHalfPlane for the edges of each
 * part from convexParts. An invalid region contains nothing.
 */
#include "gi/GiClipRegion.h"

#include "ge/AcGeVector3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Positive when b lies counter-clockwise of a: (1,0) with (0,1) gives 1. The turn, side and area
// tests below all rest on this sign.
double cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// Shoelace sum, positive for a counter-clockwise polygon. The unit square adds 0, 1, 1 and 0, so
// the area is 1.
double signedArea(const std::vector<AcGePoint2d>& polygon)
{
    double area = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i)
    {
        const AcGePoint2d& p = polygon[i];
        const AcGePoint2d& q = polygon[(i + 1) % polygon.size()];
        area += cross(p.x, p.y, q.x, q.y);
    }
    return area / 2.0;
}

// Compares the turn at successive vertices; a left turn and a right turn together mean the polygon
// is concave.
bool isConvex(const std::vector<AcGePoint2d>& polygon)
{
    int sign = 0;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const AcGePoint2d& a = polygon[i];
        const AcGePoint2d& b = polygon[(i + 1) % n];
        const AcGePoint2d& c = polygon[(i + 2) % n];
        const double turn = cross(b.x - a.x, b.y - a.y, c.x - b.x, c.y - b.y);
        // A straight run turns neither way, so it must not set or contradict the sign.
        if (turn == 0.0)
            continue;
        const int s = turn > 0.0 ? 1 : -1;
        if (sign != 0 && s != sign)
            return false;
        sign = s;
    }
    return true;
}

// Exact comparison with no tolerance: points that differ in the last bit count as distinct.
bool samePoint(const AcGePoint2d& a, const AcGePoint2d& b)
{
    return a.x == b.x && a.y == b.y;
}

// True when b, between a and c, is a corner: not repeated, not on the line through a and c
// (a spike that turns straight back is on it).
bool isCorner(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c)
{
    return !samePoint(a, b) && !samePoint(b, c) && cross(b.x - a.x, b.y - a.y, c.x - b.x, c.y - b.y) != 0.0;
}

// Keeps the corners only, in one pass plus the closing vertices; a polygon left with fewer
// than three encloses nothing and is emptied.
void dropDegenerateVertices(std::vector<AcGePoint2d>& polygon)
{
    std::vector<AcGePoint2d> kept;
    kept.reserve(polygon.size());
    for (const AcGePoint2d& p : polygon)
    {
        while (!kept.empty() && samePoint(kept.back(), p))
            kept.pop_back();
        // A loop, because each removal gives p a new neighbour to be tested against. With (0,0),
        // (1,0) kept, the arrival of (2,0) removes (1,0).
        while (kept.size() >= 2 && !isCorner(kept[kept.size() - 2], kept.back(), p))
            kept.pop_back();
        // Removing a spike can bring the last kept vertex back to p: (0,0), (4,0), (0,0) keeps a
        // single (0,0).
        if (kept.empty() || !samePoint(kept.back(), p))
            kept.push_back(p);
    }
    // Where the loop closes: the last and first vertices against their neighbours.
    bool dropped = true;
    while (dropped && kept.size() >= 3)
    {
        const std::size_t n = kept.size();
        // Each removal makes new neighbours at the seam, so the check repeats until a round
        // removes nothing.
        dropped = true;
        if (!isCorner(kept[n - 2], kept[n - 1], kept[0]))
            kept.pop_back();
        else if (!isCorner(kept[n - 1], kept[0], kept[1]))
            kept.erase(kept.begin());
        else
            dropped = false;
    }
    if (kept.size() < 3)
        kept.clear();
    polygon = std::move(kept);
}

AcGePoint3d lerp(const AcGePoint3d& a, const AcGePoint3d& b, double t)
{
    return a + (b - a) * t;
}
} // namespace

// m_valid is set last, so each early return leaves a region that contains nothing and draws no
// outline.
vdhost::GiClipRegion::GiClipRegion(const AcGiClipBoundary& boundary, const AcGeMatrix3d& modelToWorld)
    : m_drawBoundary(boundary.m_bDrawBoundary), m_clipFront(boundary.m_bClippingFront),
      m_clipBack(boundary.m_bClippingBack), m_front(boundary.m_dFrontClipZ), m_back(boundary.m_dBackClipZ)
{
    const int count = boundary.m_aptPoints.length();
    if (count < 2)
        return;
    if (count == 2)
    {
        // The two points may be any opposite corners: (5,1) and (2,4) give (2,1), (5,1), (5,4),
        // (2,4), counter-clockwise.
        const AcGePoint2d& p = boundary.m_aptPoints[0];
        const AcGePoint2d& q = boundary.m_aptPoints[1];
        const double x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x);
        const double y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
        m_polygon = {AcGePoint2d(x0, y0), AcGePoint2d(x1, y0), AcGePoint2d(x1, y1), AcGePoint2d(x0, y1)};
    }
    else
    {
        for (int i = 0; i < count; ++i)
            m_polygon.push_back(boundary.m_aptPoints[i]);
        // A repeated closing point is dropped because the loops below join the last vertex to the
        // first themselves.
        if (m_polygon.size() > 3 && m_polygon.front().x == m_polygon.back().x &&
            m_polygon.front().y == m_polygon.back().y)
            m_polygon.pop_back();
    }
    // Copied before the cleaning, so the outline can still be drawn when the polygon ends up
    // empty.
    m_outline = m_polygon;
    dropDegenerateVertices(m_polygon);

    AcGeVector3d normal = boundary.m_vNormal;
    if (normal.isZeroLength())
        normal = AcGeVector3d::kZAxis;
    AcGeMatrix3d worldToModel;
    if (!modelToWorld.inverse(worldToModel, 1e-12))
        return;
    // Read from right to left: world to model, model to clip space, boundary point to the origin,
    // then onto the plane's axes. The product is not commutative, so the order matters.
    m_worldToPlane = AcGeMatrix3d::worldToPlane(normal) *
                     AcGeMatrix3d::translation(AcGePoint3d::kOrigin - boundary.m_ptPoint) *
                     boundary.m_xToClipSpace * worldToModel;
    if (!m_worldToPlane.inverse(m_planeToWorld, 1e-12))
        return;
    m_valid = true;
}

// In the result x and y compare with the polygon, and z is the height along the normal that the
// depth limits use.
AcGePoint3d vdhost::GiClipRegion::toPlane(const AcGePoint3d& worldPoint) const
{
    return m_worldToPlane * worldPoint;
}

bool vdhost::GiClipRegion::insidePolygon(double x, double y) const
{
    // Crossing number of a ray towards +x.
    bool inside = false;
    // With no vertices the loop does not run and the answer is false, so an emptied polygon
    // contains nothing.
    const std::size_t n = m_polygon.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const AcGePoint2d& a = m_polygon[i];
        const AcGePoint2d& b = m_polygon[j];
        // The one-sided comparison counts a vertex shared by two edges once, and it skips
        // horizontal edges, which keeps the division below from having a zero divisor.
        if ((a.y > y) != (b.y > y))
        {
            const double xCross = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x < xCross)
                inside = !inside;
        }
    }
    return inside;
}

// The front limit is the upper z and the back limit the lower one; a point exactly on a limit is
// inside.
bool vdhost::GiClipRegion::insideDepth(double z) const
{
    if (m_clipFront && z > m_front)
        return false;
    if (m_clipBack && z < m_back)
        return false;
    return true;
}

bool vdhost::GiClipRegion::contains(const AcGePoint3d& worldPoint) const
{
    if (!m_valid)
        return false;
    const AcGePoint3d p = toPlane(worldPoint);
    return insidePolygon(p.x, p.y) && insideDepth(p.z);
}

// Cuts the line wherever it meets a polygon edge or depth limit, then keeps the spans whose middle
// is inside. For a square with x from 0 to 4, the line from x = -2 to x = 6 is cut at 0.25 and
// 0.75, and the interval between them is returned.
std::vector<std::pair<double, double>>
vdhost::GiClipRegion::lineIntervals(const AcGePoint3d& a, const AcGePoint3d& b, double t0, double t1) const
{
    std::vector<std::pair<double, double>> result;
    // Written as a negation so that a NaN parameter is refused too.
    if (!m_valid || !(t0 <= t1))
        return result;
    const AcGePoint3d pa = toPlane(a);
    const AcGePoint3d pb = toPlane(b);
    // The map is affine, so a parameter t found in the plane marks the same point on the world
    // line.
    const double dx = pb.x - pa.x, dy = pb.y - pa.y, dz = pb.z - pa.z;

    std::vector<double> cuts;
    if (std::isfinite(t0))
        cuts.push_back(t0);
    if (std::isfinite(t1))
        cuts.push_back(t1);
    auto addCut = [&](double t)
    {
        if (std::isfinite(t) && t > t0 && t < t1)
            cuts.push_back(t);
    };
    const std::size_t n = m_polygon.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const AcGePoint2d& e0 = m_polygon[i];
        const AcGePoint2d& e1 = m_polygon[(i + 1) % n];
        const double ex = e1.x - e0.x, ey = e1.y - e0.y;
        const double denom = cross(dx, dy, ex, ey);
        // An edge parallel to the line gives no cut; where the line runs along it, the
        // neighbouring edges supply the cuts at its ends.
        if (denom == 0.0)
            continue;
        const double wx = e0.x - pa.x, wy = e0.y - pa.y;
        const double t = cross(wx, wy, ex, ey) / denom;
        const double u = cross(wx, wy, dx, dy) / denom;
        // Both edge ends count, so a line through a vertex is not missed. The cut may then come
        // twice, and the empty span between the two is left out below.
        if (u >= 0.0 && u <= 1.0)
            addCut(t);
    }
    // A line parallel to the plane has one depth throughout, which insideDepth judges when the
    // spans are tested.
    if (dz != 0.0)
    {
        if (m_clipFront)
            addCut((m_front - pa.z) / dz);
        if (m_clipBack)
            addCut((m_back - pa.z) / dz);
    }
    std::sort(cuts.begin(), cuts.end());

    // Test the middle of every span between cuts, the open ends included.
    std::vector<std::pair<double, double>> spans;
    // No cuts are left only when both ends are infinite and the line meets nothing.
    if (cuts.empty())
        spans.push_back({t0, t1});
    else
    {
        if (!std::isfinite(t0))
            spans.push_back({t0, cuts.front()});
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
            if (cuts[i] < cuts[i + 1])
                spans.push_back({cuts[i], cuts[i + 1]});
        if (!std::isfinite(t1))
            spans.push_back({cuts.back(), t1});
    }
    for (const auto& span : spans)
    {
        // Nothing is crossed between two cuts, so one inner point decides the whole span. An
        // open-ended span is tested one parameter unit from its finite end.
        double mid;
        if (std::isfinite(span.first) && std::isfinite(span.second))
            mid = (span.first + span.second) / 2.0;
        else if (std::isfinite(span.first))
            mid = span.first + 1.0;
        else if (std::isfinite(span.second))
            mid = span.second - 1.0;
        else
            mid = 0.0;
        const double x = pa.x + mid * dx, y = pa.y + mid * dy, z = pa.z + mid * dz;
        if (!insidePolygon(x, y) || !insideDepth(z))
            continue;
        // Spans that touch are joined, so a cut that does not leave the region does not split the
        // line. GiDisplayContext::insideAllClips relies on this when it looks for the single
        // interval 0 to 1.
        if (!result.empty() && result.back().second == span.first)
            result.back().second = span.second;
        else
            result.push_back(span);
    }
    return result;
}

// Cuts segment by segment and carries a piece across a vertex when it reaches it. With a square
// from 0 to 4, the path (1,1), (3,1), (3,9) gives one piece, (1,1), (3,1), (3,4).
std::vector<std::vector<AcGePoint3d>>
vdhost::GiClipRegion::clipOpen(const std::vector<AcGePoint3d>& points) const
{
    std::vector<std::vector<AcGePoint3d>> pieces;
    if (!m_valid)
        return pieces;
    if (points.size() == 1)
    {
        if (contains(points[0]))
            pieces.push_back(points);
        return pieces;
    }
    bool open = false; // the last piece ends at the previous vertex and may go on
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
    {
        const AcGePoint3d& a = points[i];
        const AcGePoint3d& b = points[i + 1];
        const auto intervals = lineIntervals(a, b, 0.0, 1.0);
        bool reachesEnd = false;
        for (const auto& interval : intervals)
        {
            if (open && interval.first == 0.0)
                pieces.back().push_back(lerp(a, b, interval.second));
            else
                pieces.push_back({lerp(a, b, interval.first), lerp(a, b, interval.second)});
            // A second interval on the same segment lies beyond a gap, so it must start a new
            // piece.
            open = false;
            reachesEnd = interval.second == 1.0;
        }
        open = reachesEnd;
    }
    return pieces;
}

vdhost::GiClipRegion::PlaneLoop vdhost::GiClipRegion::clipHalfPlane(const PlaneLoop& loop, double ax,
                                                                    double ay, double bx, double by,
                                                                    double sign)
{
    // Keeps the side where sign * cross(b - a, p - a) >= 0 (Sutherland-Hodgman step).
    PlaneLoop out;
    const std::size_t n = loop.size();
    auto side = [&](const PlanePoint& p) { return sign * cross(bx - ax, by - ay, p.x - ax, p.y - ay); };
    for (std::size_t i = 0; i < n; ++i)
    {
        const PlanePoint& p = loop[i];
        const PlanePoint& q = loop[(i + 1) % n];
        const double sp = side(p), sq = side(q);
        if (sp >= 0.0)
            out.push_back(p);
        if ((sp >= 0.0) != (sq >= 0.0))
        {
            // The sides differ here, so the divisor is not zero: distances 3 and -1 give t = 0.75.
            // The world point is moved by the same t and needs no mapping back.
            const double t = sp / (sp - sq);
            out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z),
                           lerp(p.world, q.world, t)});
        }
    }
    return out;
}

// The same cutting step as clipHalfPlane, with the height above or below the limit as the signed
// distance.
vdhost::GiClipRegion::PlaneLoop vdhost::GiClipRegion::clipDepth(const PlaneLoop& loop, double limit,
                                                                bool keepBelow)
{
    PlaneLoop out;
    const std::size_t n = loop.size();
    auto side = [&](const PlanePoint& p) { return keepBelow ? limit - p.z : p.z - limit; };
    for (std::size_t i = 0; i < n; ++i)
    {
        const PlanePoint& p = loop[i];
        const PlanePoint& q = loop[(i + 1) % n];
        const double sp = side(p), sq = side(q);
        if (sp >= 0.0)
            out.push_back(p);
        if ((sp >= 0.0) != (sq >= 0.0))
        {
            const double t = sp / (sp - sq);
            out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z),
                           lerp(p.world, q.world, t)});
        }
    }
    return out;
}

// Gives clipArea convex pieces, since cutting by one edge line after another is right only for a
// convex polygon.
std::vector<std::vector<AcGePoint2d>> vdhost::GiClipRegion::convexParts() const
{
    if (isConvex(m_polygon))
        return {m_polygon};
    // Ear clipping of a simple polygon, counter-clockwise.
    std::vector<AcGePoint2d> poly = m_polygon;
    if (signedArea(poly) < 0.0)
        std::reverse(poly.begin(), poly.end());
    std::vector<std::vector<AcGePoint2d>> parts;
    // Each round removes one ear or leaves the loop, so this count is merely an upper bound on the
    // rounds.
    std::size_t guard = poly.size() * poly.size() + 8;
    while (poly.size() > 3 && guard-- > 0)
    {
        const std::size_t n = poly.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n; ++i)
        {
            const AcGePoint2d& a = poly[(i + n - 1) % n];
            const AcGePoint2d& b = poly[i];
            const AcGePoint2d& c = poly[(i + 1) % n];
            // A reflex or straight corner cannot be an ear.
            if (cross(b.x - a.x, b.y - a.y, c.x - b.x, c.y - b.y) <= 0.0)
                continue;
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j)
            {
                const AcGePoint2d& p = poly[j];
                // The corners are recognised by address, which works because a, b and c refer to
                // elements of poly itself.
                if (&p == &a || &p == &b || &p == &c)
                    continue;
                if (cross(b.x - a.x, b.y - a.y, p.x - a.x, p.y - a.y) >= 0.0 &&
                    cross(c.x - b.x, c.y - b.y, p.x - b.x, p.y - b.y) >= 0.0 &&
                    cross(a.x - c.x, a.y - c.y, p.x - c.x, p.y - c.y) >= 0.0)
                    empty = false;
            }
            if (!empty)
                continue;
            // The corners are copied out before the erase, which invalidates the references a, b
            // and c.
            parts.push_back({a, b, c});
            poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped)
            break; // not a simple polygon: keep what is left as one part
    }
    parts.push_back(poly);
    return parts;
}

std::vector<std::vector<AcGePoint3d>>
vdhost::GiClipRegion::clipArea(const std::vector<AcGePoint3d>& loop) const
{
    std::vector<std::vector<AcGePoint3d>> pieces;
    if (!m_valid || loop.size() < 3 || m_polygon.empty())
        return pieces;
    // Each vertex carries its plane coordinates for the tests and its world point for the result.
    PlaneLoop subject;
    for (const AcGePoint3d& point : loop)
    {
        const AcGePoint3d p = toPlane(point);
        subject.push_back({p.x, p.y, p.z, point});
    }
    if (m_clipFront)
        subject = clipDepth(subject, m_front, true);
    if (m_clipBack)
        subject = clipDepth(subject, m_back, false);
    for (const std::vector<AcGePoint2d>& part : convexParts())
    {
        // A convex polygon comes back from convexParts in its given direction, so the sign makes
        // the inner side positive for clockwise parts too.
        const double sign = signedArea(part) >= 0.0 ? 1.0 : -1.0;
        PlaneLoop piece = subject;
        for (std::size_t i = 0; i < part.size() && piece.size() >= 3; ++i)
        {
            const AcGePoint2d& a = part[i];
            const AcGePoint2d& b = part[(i + 1) % part.size()];
            piece = clipHalfPlane(piece, a.x, a.y, b.x, b.y, sign);
        }
        if (piece.size() < 3)
            continue;
        std::vector<AcGePoint3d> worldPiece;
        for (const PlanePoint& p : piece)
            worldPiece.push_back(p.world);
        pieces.push_back(std::move(worldPiece));
    }
    return pieces;
}

std::vector<AcGePoint3d> vdhost::GiClipRegion::worldOutline() const
{
    std::vector<AcGePoint3d> outline;
    if (!m_valid)
        return outline;
    // Uses the polygon as given, at height 0, which is the plane through the boundary point.
    for (const AcGePoint2d& p : m_outline)
        outline.push_back(m_planeToWorld * AcGePoint3d(p.x, p.y, 0.0));
    return outline;
}
