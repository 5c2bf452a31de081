/*
 * Keeps a plane network of nodes and straight edges, reads and writes it as flat arrays, checks
 * it, and finds its faces. Edge e stands for two half-edges: 2e runs from a to b, 2e + 1 from b to
 * a, so h ^ 1 is the opposite one. Stars sort the half-edges leaving a node by angle, and faces
 * come from walking from star to star. Input goes through Section::read and Network::validate; the
 * face, contact and cleaning code then indexes nodes by edge ends without checking them. Column
 * nodes come first in the node list, and their numbers survive cleaning.
 */
#include "vdnGeoNetwork.h"

#include "vdnPredicates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <unordered_set>

namespace vdn::geo
{
namespace
{
// The sign tells on which side of the line ab the point c lies. Callers compare the result with
// exactly 0.0 for collinear points, so they depend on orient2d giving a true zero and a true sign,
// not a rounded one.
double orient(Point a, Point b, Point c)
{
    const double pa[2] = {a.x, a.y}, pb[2] = {b.x, b.y}, pc[2] = {c.x, c.y};
    return orient2d(pa, pb, pc);
}


// Whether p lies within the closed box of ab.
bool inBox(Point a, Point b, Point p)
{
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}
} // namespace

// The smaller number goes into the upper 32 bits, so both directions of an edge give one key: (5,
// 2) and (2, 5) both become 2 * 2^32 + 5 = 8589934597. The casts through 32 bits keep a sign from
// spreading into the upper half.
std::uint64_t pairKey(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

// Both ends are excluded by exact comparison, so a second node with the same coordinates as an end
// does not count as lying inside. Collinearity alone would accept the whole line; the box limits
// it to the segment.
bool onSegmentInterior(Point a, Point b, Point p)
{
    if ((p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y))
        return false;
    return orient(a, b, p) == 0.0 && inBox(a, b, p);
}

// Meeting at a common end point is allowed, since neighbouring edges of a network do that; a
// crossing, an end touching the other's interior, or an overlap counts. Ends are compared by
// coordinates, not by node number.
bool segmentsMeet(Point a, Point b, Point c, Point d)
{
    // Apart boxes: apart segments (most pairs of a cell).
    if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
        std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y))
        return false;
    // o1 and o2 place c and d against line ab, o3 and o4 place a and b against line cd. A proper
    // crossing needs opposite strict signs in both pairs; one pair alone only shows that a segment
    // crosses the other's line.
    const double o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
    auto same = [](Point p, Point q) { return p.x == q.x && p.y == q.y; };
    const bool sharedEnd = same(a, c) || same(a, d) || same(b, c) || same(b, d);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0)))
        return true;
    // Touching or collinear cases: an end of one lying on the other, other than a shared end.
    if (o1 == 0 && !same(c, a) && !same(c, b) && inBox(a, b, c))
        return true;
    if (o2 == 0 && !same(d, a) && !same(d, b) && inBox(a, b, d))
        return true;
    if (o3 == 0 && !same(a, c) && !same(a, d) && inBox(c, d, a))
        return true;
    if (o4 == 0 && !same(b, c) && !same(b, d) && inBox(c, d, b))
        return true;
    // Collinear overlap sharing one end: the other ends lie on the same side.
    if (sharedEnd && o1 == 0 && o2 == 0)
    {
        // s is the shared end, p and q the other ends. This catches a segment given twice, where
        // the tests above skip every end as shared: (0,0)-(2,0) against itself gives 2 * 2 = 4 >
        // 0. Segments running on in opposite directions, to (2,0) and (-1,0), give -2 and do not
        // meet.
        const Point s = same(a, c) || same(a, d) ? a : b;
        const Point p = same(s, a) ? b : a;
        const Point q = same(s, c) ? d : c;
        return (p.x - s.x) * (q.x - s.x) + (p.y - s.y) * (q.y - s.y) > 0.0;
    }
    return false;
}

// Twice the signed area by the shoelace sum, positive for a counter-clockwise ring: the unit
// square walked that way gives 2. buildFaces tells inner faces from the outside by this sign. An
// empty ring gives 0.
double ringArea2(const std::vector<Point>& nodes, const std::vector<int>& ring)
{
    double a = 0.0;
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const Point& p = nodes[static_cast<std::size_t>(ring[i])];
        const Point& q = nodes[static_cast<std::size_t>(ring[(i + 1) % n])];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

// Returns 2 on the boundary within tol, 1 inside and 0 outside. The boundary test on an edge comes
// before its crossing test, and a hit returns at once, whatever the parity counted so far.
int ringLocate(const std::vector<Point>& nodes, const std::vector<int>& ring, Point p, double tol)
{
    bool inside = false;
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const Point a = nodes[static_cast<std::size_t>(ring[i])];
        const Point b = nodes[static_cast<std::size_t>(ring[(i + 1) % n])];
        // On the edge, within tol.
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        // The foot of the perpendicular as a fraction of the edge, clamped to its ends. For the
        // edge (0,0)-(4,0) and p = (6,1), t = 24 / 16 = 1.5 becomes 1, so the distance is taken to
        // (4,0). An edge of no length uses its start point.
        double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
        if (ex * ex + ey * ey <= tol * tol)
            return 2;
        // Counts the edges crossed by a ray from p towards larger x. One strict comparison for
        // both ends puts a vertex at the height of p on the lower side for both its edges, so it
        // is not counted twice by mistake; it also leaves out level edges, so dy is not zero in
        // the division.
        if ((a.y > p.y) != (b.y > p.y))
        {
            const double x = a.x + (p.y - a.y) * dx / dy;
            if (x > p.x)
                inside = !inside;
        }
    }
    return inside ? 1 : 0;
}

// The ring must be counter-clockwise, or the left normal points out of it, and must have an edge
// of some length, since the normal is divided by bestLen. For the rectangle (0,0), (4,0), (4,2),
// (0,2) the bottom edge is longest, the ray from (2,0) meets the top at distance 2, and the result
// is (2,1).
Point pointInside(const std::vector<Point>& nodes, const std::vector<int>& ring)
{
    // The longest edge's middle, moved inward (to the left) by a small part of the ring's width
    // there: the nearest other edge crossed by the inward normal bounds the step.
    const std::size_t n = ring.size();
    std::size_t best = 0;
    double bestLen = -1.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const Point a = nodes[static_cast<std::size_t>(ring[i])], b = nodes[static_cast<std::size_t>(ring[(i + 1) % n])];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len > bestLen)
        {
            bestLen = len;
            best = i;
        }
    }
    const Point a = nodes[static_cast<std::size_t>(ring[best])], b = nodes[static_cast<std::size_t>(ring[(best + 1) % n])];
    const Point m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const double nx = -(b.y - a.y) / bestLen, ny = (b.x - a.x) / bestLen;
    // The nearest crossing of the ray m + s (nx, ny), s > 0, with another edge.
    double nearest = bestLen;
    for (std::size_t i = 0; i < n; ++i)
    {
        if (i == best)
            continue;
        const Point c = nodes[static_cast<std::size_t>(ring[i])], d = nodes[static_cast<std::size_t>(ring[(i + 1) % n])];
        const double ex = d.x - c.x, ey = d.y - c.y;
        // Solves m + s n = c + u (d - c) with cross products; den is the cross product of the
        // normal and the edge, zero when they are parallel. s is a distance because n has unit
        // length, and u within [0, 1] means that the hit lies on the edge itself.
        const double den = nx * ey - ny * ex;
        if (den == 0.0)
            continue;
        const double s = ((c.x - m.x) * ey - (c.y - m.y) * ex) / den;
        const double u = ((c.x - m.x) * ny - (c.y - m.y) * nx) / den;
        if (s > 0.0 && u >= 0.0 && u <= 1.0)
            nearest = std::min(nearest, s);
    }
    // Half the way to the nearest hit leaves no other edge between the middle and the result.
    // Without a hit the step is half the longest edge, the starting value of the bound.
    const double step = nearest / 2;
    return {m.x + step * nx, m.y + step * ny};
}

// Lines hold pairs of node numbers counted from 1, and a negative start marks an outline edge:
// (-3, 4) becomes the edge 2 to 3 with outline set. The nodes must be in place first, as the range
// check uses their count, and count must not be negative. On false, the edges read so far remain.
bool Network::readLines(const int* lines, int count)
{
    edges.clear();
    edges.reserve(static_cast<std::size_t>(count));
    const int n = static_cast<int>(nodes.size());
    for (int k = 0; k < count; ++k)
    {
        const int s = lines[2 * static_cast<std::ptrdiff_t>(k)], e = lines[2 * static_cast<std::ptrdiff_t>(k) + 1];
        const int a = s < 0 ? -s : s;
        if (a < 1 || a > n || e < 1 || e > n)
            return false;
        edges.push_back({a - 1, e - 1, s < 0});
    }
    return true;
}

// The inverse of readLines: back to numbers from 1, with the outline mark as the sign of the
// start. Counting from 1 matters here, since node 0 could not carry a sign.
void Network::writeLines(int* lines) const
{
    for (std::size_t k = 0; k < edges.size(); ++k)
    {
        lines[2 * k] = edges[k].outline ? -(edges[k].a + 1) : edges[k].a + 1;
        lines[2 * k + 1] = edges[k].b + 1;
    }
}

// A negative capacity counts as zero; cast directly to an unsigned type it would become huge and
// let everything fit.
bool Network::fits(int nodeCapacity, int lineCapacity) const
{
    return nodes.size() <= static_cast<std::size_t>(std::max(nodeCapacity, 0)) &&
           edges.size() <= static_cast<std::size_t>(std::max(lineCapacity, 0));
}

// Checks no capacity itself, so the caller has to ask fits first. The buffers need two doubles per
// node and two ints per line.
void Network::write(double* nodeBuffer, int* nodeCount, int* lines, int* lineCount) const
{
    for (std::size_t v = 0; v < nodes.size(); ++v)
    {
        nodeBuffer[2 * v] = nodes[v].x;
        nodeBuffer[2 * v + 1] = nodes[v].y;
    }
    writeLines(lines);
    *nodeCount = static_cast<int>(nodes.size());
    *lineCount = static_cast<int>(edges.size());
}

// Validation and the room check both come before the first write, so on kInvalid or kNoRoom the
// caller's buffers and counts are left as they were.
int writeEdited(const Network& net, double* nodes, int* nodeCount, int nodeCapacity, int* lines, int* lineCount,
                int lineCapacity)
{
    if (net.validate() != 0)
        return kInvalid;
    if (!net.fits(nodeCapacity, lineCapacity))
        return kNoRoom;
    net.write(nodes, nodeCount, lines, lineCount);
    return 0;
}

std::size_t Network::degree(int node) const
{
    std::size_t d = 0;
    for (const Edge& e : edges)
        d += (e.a == node) + (e.b == node);
    return d;
}

// Each star lists the half-edges leaving its node counter-clockwise, by angles from -pi to pi. The
// face walks and columnSegmentFace rely on this order. The stars hold edge indices, so they must
// be rebuilt after the edges change.
void Network::buildStars(std::vector<std::vector<int>>& stars) const
{
    stars.assign(nodes.size(), {});
    for (std::size_t e = 0; e < edges.size(); ++e)
    {
        stars[static_cast<std::size_t>(edges[e].a)].push_back(static_cast<int>(2 * e));
        stars[static_cast<std::size_t>(edges[e].b)].push_back(static_cast<int>(2 * e + 1));
    }
    // Each half-edge's direction, once.
    std::vector<double> angle(2 * edges.size());
    for (std::size_t e = 0; e < edges.size(); ++e)
    {
        const Point a = nodes[static_cast<std::size_t>(edges[e].a)], b = nodes[static_cast<std::size_t>(edges[e].b)];
        angle[2 * e] = std::atan2(b.y - a.y, b.x - a.x);
        angle[2 * e + 1] = std::atan2(a.y - b.y, a.x - b.x);
    }
    for (std::vector<int>& s : stars)
        std::sort(s.begin(), s.end(), [&](int p, int q) {
            return angle[static_cast<std::size_t>(p)] < angle[static_cast<std::size_t>(q)];
        });
}

// Walks every half-edge once, keeping the face on its left. In leftFace, -2 means not visited, -3
// on the current walk, -1 outside, and 0 or more an index into rings and area. False means that a
// walk ran into a half-edge already taken before returning to its start.
bool Network::buildFaces(Faces& faces) const
{
    std::vector<std::vector<int>> stars;
    buildStars(stars);
    const std::size_t halves = 2 * edges.size();
    // The position of each half-edge in the star of its start node, so the walk finds its twin
    // there without searching.
    std::vector<int> place(halves, 0);
    for (const std::vector<int>& s : stars)
        for (std::size_t i = 0; i < s.size(); ++i)
            place[static_cast<std::size_t>(s[i])] = static_cast<int>(i);
    auto tail = [&](int h) { const Edge& e = edges[static_cast<std::size_t>(h / 2)]; return h % 2 == 0 ? e.a : e.b; };
    auto head = [&](int h) { const Edge& e = edges[static_cast<std::size_t>(h / 2)]; return h % 2 == 0 ? e.b : e.a; };

    faces.rings.clear();
    faces.area.clear();
    faces.leftFace.assign(halves, -2);
    std::vector<int> cycle;
    for (std::size_t start = 0; start < halves; ++start)
    {
        if (faces.leftFace[start] != -2)
            continue;
        cycle.clear();
        int h = static_cast<int>(start);
        do
        {
            if (faces.leftFace[static_cast<std::size_t>(h)] != -2 || cycle.size() > halves)
                return false;
            faces.leftFace[static_cast<std::size_t>(h)] = -3; // being walked
            cycle.push_back(h);
            const int v = head(h);
            const std::vector<int>& s = stars[static_cast<std::size_t>(v)];
            const int twin = h ^ 1;
            const std::size_t i = static_cast<std::size_t>(place[static_cast<std::size_t>(twin)]);
            // From the twin, the next half-edge clockwise around the node is the sharpest left
            // turn, which keeps to the same face. On the unit square, half-edge 0 arrives at
            // (1,0); the star there is [2, 1] (up, then back), the twin 1 is at place 1, so the
            // walk goes on with 2, up the right side.
            h = s[(i + s.size() - 1) % s.size()];
        } while (h != static_cast<int>(start));
        std::vector<int> ring;
        ring.reserve(cycle.size());
        for (int c : cycle)
            ring.push_back(tail(c));
        const double a = ringArea2(nodes, ring);
        int id = -1;
        // Inner faces are walked counter-clockwise and have positive area. The outer side of a
        // connected part comes out negative, and a walk out and back along loose edges gives zero;
        // both get -1.
        if (a > 0.0)
        {
            id = static_cast<int>(faces.rings.size());
            faces.rings.push_back(std::move(ring));
            faces.area.push_back(a / 2);
        }
        for (int c : cycle)
            faces.leftFace[static_cast<std::size_t>(c)] = id;
    }
    return true;
}

// Scales with the largest absolute coordinate, but does not fall below 1e-9: a largest coordinate
// of 200 gives 2e-7.
double Network::tolerance() const
{
    double size = 0.0;
    for (const Point& p : nodes)
        size = std::max({size, std::fabs(p.x), std::fabs(p.y)});
    return 1e-9 * std::max(size, 1.0);
}

// The nearest node within tol, the limit included, or -1 when there is none. At equal distance the
// later node wins, because the comparison accepts equality.
int Network::nodeAt(Point p, double tol) const
{
    int best = -1;
    double bestD = tol * tol;
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        const double dx = nodes[i].x - p.x, dy = nodes[i].y - p.y, d = dx * dx + dy * dy;
        if (d <= bestD)
        {
            bestD = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Returns 0 or the first fault found, and the order matters: finite coordinates before the grid
// turns them into cell numbers, and no crossings before the faces are walked, as face walks only
// make sense when edges meet at nodes. Edge ends must already be valid node indices, which
// readLines ensures.
int Network::validate() const
{
    for (const Point& p : nodes)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return kFaultNotFinite;
    // Edges: of some length, each once.
    std::unordered_set<std::uint64_t> seen;
    seen.reserve(edges.size() * 2);
    std::vector<int> deg(nodes.size(), 0), outlineDeg(nodes.size(), 0);
    for (const Edge& e : edges)
    {
        const Point a = nodes[static_cast<std::size_t>(e.a)], b = nodes[static_cast<std::size_t>(e.b)];
        // Equal coordinates are refused even between different nodes, since such an edge has no
        // direction to sort by. The key ignores direction, so an edge repeated backwards is a
        // duplicate too.
        if (e.a == e.b || (a.x == b.x && a.y == b.y) || !seen.insert(pairKey(e.a, e.b)).second)
            return kFaultEdge;
        ++deg[static_cast<std::size_t>(e.a)];
        ++deg[static_cast<std::size_t>(e.b)];
        if (e.outline)
        {
            ++outlineDeg[static_cast<std::size_t>(e.a)];
            ++outlineDeg[static_cast<std::size_t>(e.b)];
        }
    }
    // Crossings, through a grid of about one cell per edge: pairs of edges, and nodes on edges.
    if (!edges.empty())
    {
        double x0 = nodes[0].x, x1 = x0, y0 = nodes[0].y, y1 = y0;
        for (const Point& p : nodes)
        {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        // Square cells, about one edge's share of the box each (sections are long and low).
        const double w = std::max(x1 - x0, 1e-300), h = std::max(y1 - y0, 1e-300);
        const double count = static_cast<double>(edges.size());
        // With 100 edges in a box of 100 by 1 both terms give a cell of 1, hence 100 by 1 cells; a
        // box of 10 by 10 gives 10 by 10. For a nearly flat box the second term takes over and
        // limits the longer side to one cell per edge.
        const double cell = std::max(std::sqrt(w * h / count), std::max(w, h) / count);
        const int nx = static_cast<int>(std::clamp(std::ceil(w / cell), 1.0, count));
        const int ny = static_cast<int>(std::clamp(std::ceil(h / cell), 1.0, count));
        const int side = ny;
        const double cw = w / nx, ch = h / ny;
        // The clamp puts a point on the far border, whose quotient is nx, into the last cell.
        auto cellX = [&](double x) { return std::clamp(static_cast<int>((x - x0) / cw), 0, nx - 1); };
        auto cellY = [&](double y) { return std::clamp(static_cast<int>((y - y0) / ch), 0, ny - 1); };
        std::vector<std::vector<int>> cellEdges(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny));
        std::vector<std::vector<int>> cellNodes(cellEdges.size());
        // An edge goes into every cell that its box covers, so two edges with a common point share
        // at least the cell of that point, and comparing within cells misses no pair. A pair may
        // be compared more than once.
        for (std::size_t k = 0; k < edges.size(); ++k)
        {
            const Point a = nodes[static_cast<std::size_t>(edges[k].a)], b = nodes[static_cast<std::size_t>(edges[k].b)];
            for (int i = cellX(std::min(a.x, b.x)); i <= cellX(std::max(a.x, b.x)); ++i)
                for (int j = cellY(std::min(a.y, b.y)); j <= cellY(std::max(a.y, b.y)); ++j)
                    cellEdges[static_cast<std::size_t>(i) * static_cast<std::size_t>(side) + static_cast<std::size_t>(j)]
                        .push_back(static_cast<int>(k));
        }
        for (std::size_t v = 0; v < nodes.size(); ++v)
            cellNodes[static_cast<std::size_t>(cellX(nodes[v].x)) * static_cast<std::size_t>(side) +
                      static_cast<std::size_t>(cellY(nodes[v].y))]
                .push_back(static_cast<int>(v));
        for (std::size_t c = 0; c < cellEdges.size(); ++c)
        {
            const std::vector<int>& list = cellEdges[c];
            for (std::size_t i = 0; i < list.size(); ++i)
            {
                const Edge& e = edges[static_cast<std::size_t>(list[i])];
                const Point a = nodes[static_cast<std::size_t>(e.a)], b = nodes[static_cast<std::size_t>(e.b)];
                for (std::size_t j = i + 1; j < list.size(); ++j)
                {
                    const Edge& f = edges[static_cast<std::size_t>(list[j])];
                    if (segmentsMeet(a, b, nodes[static_cast<std::size_t>(f.a)], nodes[static_cast<std::size_t>(f.b)]))
                        return kFaultCrossing;
                }
                // Edge pairs already reveal a node that ends another edge. This finds the nodes
                // without edges, such as free column nodes, lying on an edge.
                for (int v : cellNodes[c])
                    if (v != e.a && v != e.b && onSegmentInterior(a, b, nodes[static_cast<std::size_t>(v)]))
                        return kFaultCrossing;
            }
        }
    }
    // No loose ends: a node on one edge only, or a node after the columns on none.
    for (std::size_t v = 0; v < nodes.size(); ++v)
        if (deg[v] == 1 || (deg[v] == 0 && static_cast<int>(v) >= columnNodes))
            return kFaultDangling;
    // The outline: every node on it has two outline edges, and the faces agree: an outline edge
    // has the outside on one side only, any other edge faces on both; one outside in all.
    for (std::size_t v = 0; v < nodes.size(); ++v)
        if (outlineDeg[v] != 0 && outlineDeg[v] != 2)
            return kFaultOutline;
    Faces faces;
    if (!buildFaces(faces))
        return kFaultOutline;
    std::size_t outside = 0;
    for (std::size_t e = 0; e < edges.size(); ++e)
    {
        const int l = faces.leftFace[2 * e], r = faces.leftFace[2 * e + 1];
        // The same face on both sides means an edge that encloses nothing, such as a bar joining
        // two loops. Its nodes can all have two or more edges, so the degree test above lets it
        // through.
        if (l == r)
            return kFaultDangling;
        if (edges[e].outline != (l < 0 || r < 0))
            return kFaultOutline;
        outside += (l < 0) + (r < 0);
    }
    // Outside half-edges form one ring exactly when their count is the outline's edge count and
    // the walk of the outside meets them all: count the outside cycles.
    std::vector<char> walked(2 * edges.size(), 0);
    // Two separate squares pass the tests so far, each with its own outside walk, and an island
    // within a face likewise adds a walk with negative area. Only a count of one means a single
    // connected outline. The step from half-edge to half-edge must stay the same as in buildFaces.
    std::size_t outsideCycles = 0;
    {
        std::vector<std::vector<int>> stars;
        buildStars(stars);
        std::vector<int> place(2 * edges.size(), 0);
        for (const std::vector<int>& s : stars)
            for (std::size_t i = 0; i < s.size(); ++i)
                place[static_cast<std::size_t>(s[i])] = static_cast<int>(i);
        for (std::size_t h0 = 0; h0 < 2 * edges.size(); ++h0)
        {
            if (faces.leftFace[h0] >= 0 || walked[h0])
                continue;
            ++outsideCycles;
            int h = static_cast<int>(h0);
            do
            {
                walked[static_cast<std::size_t>(h)] = 1;
                const Edge& e = edges[static_cast<std::size_t>(h / 2)];
                const int v = h % 2 == 0 ? e.b : e.a;
                const std::vector<int>& s = stars[static_cast<std::size_t>(v)];
                const std::size_t i = static_cast<std::size_t>(place[static_cast<std::size_t>(h ^ 1)]);
                h = s[(i + s.size() - 1) % s.size()];
            } while (h != static_cast<int>(h0));
        }
    }
    // A network without edges is accepted; it has no outside walk to count.
    if (!edges.empty() && outsideCycles != 1)
        return kFaultOutline;
    (void)outside;
    return 0;
}

// keep needs one entry per node. Column nodes stay whatever it says, and as they come first their
// numbers do not change, so the runs of a Section remain right. With two column nodes and only
// node 3 of 0 to 4 kept, the new numbers are 0, 1, -1, 2, -1. Edges that lose an end are dropped.
void Network::removeNodes(const std::vector<char>& keep)
{
    std::vector<int> renumber(nodes.size(), -1);
    std::vector<Point> kept;
    kept.reserve(nodes.size());
    for (std::size_t v = 0; v < nodes.size(); ++v)
        if (keep[v] || static_cast<int>(v) < columnNodes)
        {
            renumber[v] = static_cast<int>(kept.size());
            kept.push_back(nodes[v]);
        }
    std::vector<Edge> keptEdges;
    keptEdges.reserve(edges.size());
    for (const Edge& e : edges)
        if (renumber[static_cast<std::size_t>(e.a)] >= 0 && renumber[static_cast<std::size_t>(e.b)] >= 0)
            keptEdges.push_back({renumber[static_cast<std::size_t>(e.a)], renumber[static_cast<std::size_t>(e.b)], e.outline});
    nodes.swap(kept);
    edges.swap(keptEdges);
}

// Drops edges with the same face on both sides, then the nodes left without edges, except column
// nodes. Faces are rebuilt after each removal because their numbers and walks change; each further
// pass has fewer edges, so the loop ends. If the faces cannot be built it returns before any node
// is removed.
void Network::clean()
{
    for (;;)
    {
        Faces faces;
        if (!buildFaces(faces))
            return;
        std::vector<Edge> kept;
        kept.reserve(edges.size());
        for (std::size_t e = 0; e < edges.size(); ++e)
            if (faces.leftFace[2 * e] != faces.leftFace[2 * e + 1])
                kept.push_back(edges[e]);
        if (kept.size() == edges.size())
            break;
        edges.swap(kept);
    }
    std::vector<char> keep(nodes.size(), 0);
    for (const Edge& e : edges)
        keep[static_cast<std::size_t>(e.a)] = keep[static_cast<std::size_t>(e.b)] = 1;
    removeNodes(keep);
}

// Maps an end pair, in either direction, to its edge index; for a repeated pair the first edge
// stays. The indices hold only until the edge list changes.
std::unordered_map<std::uint64_t, int> indexEdges(const Network& net)
{
    std::unordered_map<std::uint64_t, int> index;
    index.reserve(net.edges.size() * 2);
    for (std::size_t e = 0; e < net.edges.size(); ++e)
        index.emplace(pairKey(net.edges[e].a, net.edges[e].b), static_cast<int>(e));
    return index;
}

// The highest node number named by lines or runs, counted from 1, or 0 if there are none. Starts
// go through abs because an outline edge has a negative one; for a run its last node is enough.
int Section::namedNodes(const int* contents, int contentsCount, const int* lines, int lineCount)
{
    int n = 0;
    for (int k = 0; k < lineCount; ++k)
        n = std::max({n, std::abs(lines[2 * static_cast<std::ptrdiff_t>(k)]), lines[2 * static_cast<std::ptrdiff_t>(k) + 1]});
    for (int r = 0; r < contentsCount; ++r)
        n = std::max(n, contents[3 * static_cast<std::ptrdiff_t>(r) + 2]);
    return n;
}

// Separates input that cannot be read, or lacks required runs (kBadInput), from a network that
// reads well but breaks a rule of validate (kInvalid). Validation has to come second, as it
// indexes nodes by the edge ends that read has checked.
int Section::readValid(const double* nodes, int nodeCount, const int* contents, int contentsCount,
                       const int* lines, int lineCount, bool runsRequired)
{
    if (!read(nodes, nodeCount, contents, contentsCount, lines, lineCount) || (runsRequired && runFirst.empty()))
        return kBadInput;
    if (net.validate() != 0)
        return kInvalid;
    return 0;
}

// Contents hold three ints per run, the second and third being its first and last node, counted
// from 1. On false the section may be partly filled.
bool Section::read(const double* nodes, int nodeCount, const int* contents, int contentsCount, const int* lines,
                   int lineCount)
{
    if (nodeCount < 0 || contentsCount < 0 || lineCount < 0)
        return false;
    net.nodes.resize(static_cast<std::size_t>(nodeCount));
    for (int v = 0; v < nodeCount; ++v)
        net.nodes[static_cast<std::size_t>(v)] = {nodes[2 * static_cast<std::ptrdiff_t>(v)], nodes[2 * static_cast<std::ptrdiff_t>(v) + 1]};
    runFirst.clear();
    runLast.clear();
    // Runs follow each other from node 1 on.
    int next = 0;
    for (int r = 0; r < contentsCount; ++r)
    {
        const int first = contents[3 * static_cast<std::ptrdiff_t>(r) + 1] - 1, last = contents[3 * static_cast<std::ptrdiff_t>(r) + 2] - 1;
        // Runs must join without gap or overlap: 1 to 3 then 4 to 6 gives runs 0..2 and 3..5 and
        // six column nodes, while a second run starting at 5 is refused. runOf depends on this
        // order for its search.
        if (first != next || last < first || last >= nodeCount)
            return false;
        runFirst.push_back(first);
        runLast.push_back(last);
        next = last + 1;
    }
    // The end of the last run is also the number of column nodes, so nodes from here on belong to
    // no run.
    net.columnNodes = next;
    return net.readLines(lines, lineCount);
}

int Section::runOf(int v) const
{
    const auto it = std::upper_bound(runFirst.begin(), runFirst.end(), v);
    if (it == runFirst.begin())
        return -1;
    // The run before the first one starting beyond v is the only candidate. With runs 0..2 and
    // 3..5, v = 4 gives run 1, while v = 7 also lands on run 1 but exceeds its last node and gives
    // -1.
    const int r = static_cast<int>(it - runFirst.begin()) - 1;
    return v <= runLast[static_cast<std::size_t>(r)] ? r : -1;
}

// The face that the segment ab borders or lies in, or -1 for the outside or when neither end has
// edges. No edge may cross between a and b, because away from an edge only the surroundings of one
// end are examined. stars and edgeIndex must come from this same network.
int columnSegmentFace(const Network& net, const Faces& faces, const std::vector<std::vector<int>>& stars,
                      const std::unordered_map<std::uint64_t, int>& edgeIndex, int a, int b)
{
    const auto found = edgeIndex.find(pairKey(a, b));
    if (found != edgeIndex.end())
    {
        const int e = found->second;
        const int l = faces.leftFace[2 * static_cast<std::size_t>(e)], r = faces.leftFace[2 * static_cast<std::size_t>(e) + 1];
        // Along an edge the left face is preferred; the right one is taken when the left is
        // outside. Both outside gives -1.
        return l >= 0 ? l : r;
    }
    for (int end = 0; end < 2; ++end)
    {
        const int v = end == 0 ? a : b, w = end == 0 ? b : a;
        const std::vector<int>& s = stars[static_cast<std::size_t>(v)];
        if (s.empty())
            continue;
        const Point o = net.nodes[static_cast<std::size_t>(v)], t = net.nodes[static_cast<std::size_t>(w)];
        // The segment leaves v between two neighbouring half-edges, and the face there is on the
        // left of the one clockwise from it. With half-edges at -90, 0 and 90 degrees and a
        // segment at 45, the one at 0 is chosen. If all angles are larger, the sector wraps past
        // 180 degrees and belongs to the last half-edge.
        const double theta = std::atan2(t.y - o.y, t.x - o.x);
        auto angle = [&](int h) {
            const Edge& e = net.edges[static_cast<std::size_t>(h / 2)];
            const Point q = net.nodes[static_cast<std::size_t>(h % 2 == 0 ? e.b : e.a)];
            return std::atan2(q.y - o.y, q.x - o.x);
        };
        // The last half-edge at or before theta, counter-clockwise (the last of all when none).
        int chosen = s.back();
        for (int h : s)
            if (angle(h) <= theta)
                chosen = h;
        return faces.leftFace[static_cast<std::size_t>(chosen)];
    }
    return -1;
}

// Gives, for each column segment, the faces it touches and the length of each contact. Pieces
// outside every face are left out, so the lengths may add up to less than the segment.
std::vector<ColumnContact> columnContacts(const Section& s, const Faces& faces)
{
    const Network& net = s.net;
    std::vector<std::vector<int>> stars;
    net.buildStars(stars);
    const auto edgeIndex = indexEdges(net);
    // Nodes by their x, for the nodes lying on a column segment.
    std::unordered_map<double, std::vector<int>> atX;
    // Column nodes are left out because they already bound the segments, and nodes without edges
    // because no face changes there. The lookup is by exactly equal x.
    for (std::size_t v = static_cast<std::size_t>(s.columns()); v < net.nodes.size(); ++v)
        if (!stars[v].empty())
            atX[net.nodes[v].x].push_back(static_cast<int>(v));
    std::vector<ColumnContact> out;
    std::vector<int> pieces;
    for (std::size_t r = 0; r < s.runFirst.size(); ++r)
        for (int v = s.runFirst[r]; v < s.runLast[r]; ++v)
        {
            const Point a = net.nodes[static_cast<std::size_t>(v)], b = net.nodes[static_cast<std::size_t>(v + 1)];
            pieces.assign(1, v);
            const auto found = atX.find(a.x);
            if (found != atX.end() && a.x == b.x)
            {
                const std::size_t from = pieces.size();
                for (int n : found->second)
                {
                    const double y = net.nodes[static_cast<std::size_t>(n)].y;
                    // Only nodes strictly between the ends count, with a above b. Each splits the
                    // segment, as the face may change there: a segment from y = 10 to y = 4 with a
                    // node at 7 gives two pieces of length 3, each with its own face.
                    if (y < a.y && y > b.y)
                        pieces.push_back(n);
                }
                // From top to bottom, so that neighbours in the list bound one piece with no
                // further node inside.
                std::sort(pieces.begin() + static_cast<std::ptrdiff_t>(from), pieces.end(), [&](int p, int q) {
                    return net.nodes[static_cast<std::size_t>(p)].y > net.nodes[static_cast<std::size_t>(q)].y;
                });
            }
            pieces.push_back(v + 1);
            for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
            {
                const int p = pieces[i], q = pieces[i + 1];
                const int f = columnSegmentFace(net, faces, stars, edgeIndex, p, q);
                if (f >= 0)
                    out.push_back({v, f, std::fabs(net.nodes[static_cast<std::size_t>(p)].y - net.nodes[static_cast<std::size_t>(q)].y)});
            }
        }
    return out;
}
} // namespace vdn::geo
