// A geological section fitted to its boreholes' stations and to the ground (VD_IG_H7Q), and
// extended sideways past its end columns (VD_IG_H4).

#include "VdMathematicsNativeGeology.h"

#include "vdnGeoNetwork.h"
#include "vdnPredicates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vdn::geo
{
namespace
{
double orientOf(Point a, Point b, Point c)
{
    const double pa[2] = {a.x, a.y}, pb[2] = {b.x, b.y}, pc[2] = {c.x, c.y};
    return orient2d(pa, pb, pc);
}

// The element reference of each face: the upper column node of its longest column contact, -1
// for none.
std::vector<int> faceColumnRefs(const Section& s, const Faces& faces)
{
    std::vector<int> ref(faces.rings.size(), -1);
    std::vector<double> longest(faces.rings.size(), -1.0);
    for (const ColumnContact& c : columnContacts(s, faces))
        if (c.length > longest[static_cast<std::size_t>(c.face)])
        {
            longest[static_cast<std::size_t>(c.face)] = c.length;
            ref[static_cast<std::size_t>(c.face)] = c.upper;
        }
    return ref;
}

// The y of a polyline of increasing (or equal, at a vertical step) x at x: the first segment
// holding x.
double polylineAt(const std::vector<Point>& p, double x)
{
    if (p.size() == 1 || x <= p.front().x)
        return p.front().y;
    if (x >= p.back().x)
        return p.back().y;
    const auto it = std::lower_bound(p.begin(), p.end(), x, [](const Point& q, double v) { return q.x < v; });
    const std::size_t i = static_cast<std::size_t>(it - p.begin());
    if (p[i].x == x)
        return p[i].y;
    const Point a = p[i - 1], b = p[i];
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

// The new top line: old top outside the ground's stretch, the ground (through the column tops)
// inside it, vertical steps where they meet. Vertices carry their node (-1: new).
struct TopVertex
{
    Point p;
    int node;
};

std::vector<TopVertex> newTop(const Network& net, const std::vector<int>& oldTop, const std::vector<Point>& ground,
                              const std::vector<int>& columnTops, double tol)
{
    std::vector<Point> oldLine;
    for (int v : oldTop)
        oldLine.push_back(net.nodes[static_cast<std::size_t>(v)]);
    const double xmin = oldLine.front().x, xmax = oldLine.back().x;
    const double lo = std::max(ground.front().x, xmin), hi = std::min(ground.back().x, xmax);
    std::vector<TopVertex> out;
    for (std::size_t i = 0; i < oldTop.size(); ++i)
        if (oldLine[i].x < lo)
            out.push_back({oldLine[i], oldTop[i]});
    // Events inside [lo, hi]: ground points, column tops, old top nodes.
    std::map<double, TopVertex> events;
    for (const Point& g : ground)
        if (g.x >= lo && g.x <= hi)
            events.emplace(g.x, TopVertex{g, -1});
    for (const double x : {lo, hi})
        events.emplace(x, TopVertex{{x, polylineAt(ground, x)}, -1});
    for (std::size_t i = 0; i < oldTop.size(); ++i)
        if (oldLine[i].x > lo && oldLine[i].x < hi)
            events.emplace(oldLine[i].x, TopVertex{{oldLine[i].x, polylineAt(ground, oldLine[i].x)}, -1});
    for (int c : columnTops)
    {
        const Point p = net.nodes[static_cast<std::size_t>(c)];
        if (p.x >= lo && p.x <= hi)
            events[p.x] = TopVertex{p, c};
    }
    // Old top nodes that the new top passes (within tol) carry it.
    for (std::size_t i = 0; i < oldTop.size(); ++i)
    {
        auto e = events.find(oldLine[i].x);
        if (e != events.end() && e->second.node < 0 && std::fabs(e->second.p.y - oldLine[i].y) <= tol)
            e->second = TopVertex{oldLine[i], oldTop[i]};
    }
    if (lo > xmin)
    {
        const double y = polylineAt(oldLine, lo);
        auto it = std::find_if(oldTop.begin(), oldTop.end(), [&](int v) { return net.nodes[static_cast<std::size_t>(v)].x == lo; });
        const TopVertex step{{lo, y}, it != oldTop.end() ? *it : -1};
        // The step is kept unless the ground starts at the very node the old top has there
        // (a new point, -1, is never that node).
        if (std::fabs(events.begin()->second.p.y - y) > tol && (step.node < 0 || events.begin()->second.node != step.node))
            out.push_back(step);
    }
    for (const auto& [x, v] : events)
        out.push_back(v);
    if (hi < xmax)
    {
        const double y = polylineAt(oldLine, hi);
        auto it = std::find_if(oldTop.begin(), oldTop.end(), [&](int v) { return net.nodes[static_cast<std::size_t>(v)].x == hi; });
        const TopVertex step{{hi, y}, it != oldTop.end() ? *it : -1};
        if (std::fabs(events.rbegin()->second.p.y - y) > tol &&
            (step.node < 0 || events.rbegin()->second.node != step.node))
            out.push_back(step);
    }
    for (std::size_t i = 0; i < oldTop.size(); ++i)
        if (oldLine[i].x > hi)
            out.push_back({oldLine[i], oldTop[i]});
    return out;
}

// Where the ground runs above an old top node that is not a column node (a pinch-out on the
// straight top between two mouths, a node of a lens's end), the node moves up onto the ground
// at its station: the layers meeting there thin out to the surface instead of ending in a
// vertical edge under the strip that the cut joins to the faces below. A move that would make
// the network invalid (an edge crossing another) is not made; the strip rule then holds there.
void liftTopNodes(Network& net, const std::vector<int>& oldTop, const std::vector<Point>& ground, int columnNodes,
                  double tol)
{
    const double lo = ground.front().x, hi = ground.back().x;
    for (int v : oldTop)
    {
        if (v < columnNodes)
            continue;
        Point& p = net.nodes[static_cast<std::size_t>(v)];
        if (p.x < lo || p.x > hi)
            continue;
        const double y = polylineAt(ground, p.x);
        if (!(y > p.y + tol))
            continue;
        const Point was = p;
        p.y = y;
        if (net.validate() != 0)
            p = was;
    }
}

// Cuts the network along the new top: what lies above is removed, old top edges below it are
// removed (the strip above them joins the faces below), verticals from old top nodes up to it
// divide the strip where the faces below differ.
void cutByTop(Network& net, std::vector<TopVertex> top, const std::vector<int>& oldTop, double tol)
{
    for (TopVertex& v : top)
        if (v.node < 0)
        {
            v.node = static_cast<int>(net.nodes.size());
            net.nodes.push_back(v.p);
        }
    std::vector<Point> line;
    for (const TopVertex& v : top)
        line.push_back(v.p);
    std::unordered_set<std::uint64_t> oldTopEdges;
    for (std::size_t i = 0; i + 1 < oldTop.size(); ++i)
        oldTopEdges.insert(pairKey(oldTop[i], oldTop[i + 1]));

    // Verticals from old top nodes below the new top.
    std::unordered_map<double, int> topNodeAtX;
    for (const TopVertex& v : top)
        topNodeAtX.emplace(v.p.x, v.node);
    std::vector<Edge> extra;
    for (int u : oldTop)
    {
        const Point p = net.nodes[static_cast<std::size_t>(u)];
        const auto it = topNodeAtX.find(p.x);
        if (it == topNodeAtX.end() || it->second == u)
            continue;
        if (net.nodes[static_cast<std::size_t>(it->second)].y > p.y + tol)
            extra.push_back({u, it->second, false});
    }

    // Split points on network edges and on top segments.
    const std::size_t segments = top.size() - 1;
    std::vector<std::vector<std::pair<double, int>>> edgeSplits(net.edges.size()), topSplits(segments);
    for (std::size_t e = 0; e < net.edges.size(); ++e)
    {
        const Edge ed = net.edges[e];
        const Point a = net.nodes[static_cast<std::size_t>(ed.a)], b = net.nodes[static_cast<std::size_t>(ed.b)];
        const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        // Top segments whose x range meets [x0, x1].
        std::size_t k = static_cast<std::size_t>(
            std::lower_bound(line.begin(), line.end(), x0, [](const Point& q, double v) { return q.x < v; }) - line.begin());
        k = k > 0 ? k - 1 : 0;
        for (; k < segments && line[k].x <= x1; ++k)
        {
            const int pn = top[k].node, qn = top[k + 1].node;
            const Point p = line[k], q = line[k + 1];
            const double o1 = orientOf(p, q, a), o2 = orientOf(p, q, b), o3 = orientOf(a, b, p), o4 = orientOf(a, b, q);
            auto param = [](Point s, Point t, Point m) {
                const double dx = t.x - s.x, dy = t.y - s.y;
                return ((m.x - s.x) * dx + (m.y - s.y) * dy) / (dx * dx + dy * dy);
            };
            if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0)))
            {
                const double t = o1 / (o1 - o2);
                const Point m{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
                const int n = static_cast<int>(net.nodes.size());
                net.nodes.push_back(m);
                edgeSplits[e].push_back({t, n});
                topSplits[k].push_back({param(p, q, m), n});
                continue;
            }
            auto within = [](Point s, Point t, Point m) {
                return m.x >= std::min(s.x, t.x) && m.x <= std::max(s.x, t.x) && m.y >= std::min(s.y, t.y) &&
                       m.y <= std::max(s.y, t.y);
            };
            if (o1 == 0 && ed.a != pn && ed.a != qn && within(p, q, a))
                topSplits[k].push_back({param(p, q, a), ed.a});
            if (o2 == 0 && ed.b != pn && ed.b != qn && within(p, q, b))
                topSplits[k].push_back({param(p, q, b), ed.b});
            if (o3 == 0 && pn != ed.a && pn != ed.b && within(a, b, p))
                edgeSplits[e].push_back({param(a, b, p), pn});
            if (o4 == 0 && qn != ed.a && qn != ed.b && within(a, b, q))
                edgeSplits[e].push_back({param(a, b, q), qn});
        }
    }
    // The pieces.
    struct Piece
    {
        Edge e;
        bool onTop;
        bool oldTop;
    };
    std::vector<Piece> pieces;
    auto cut = [&](int a, int b, std::vector<std::pair<double, int>>& splits, bool outline, bool onTop, bool isOldTop) {
        std::sort(splits.begin(), splits.end());
        int from = a;
        for (const auto& [t, n] : splits)
        {
            if (t <= 0.0 || t >= 1.0 || n == from)
                continue;
            pieces.push_back({{from, n, outline}, onTop, isOldTop});
            from = n;
        }
        if (from != b)
            pieces.push_back({{from, b, outline}, onTop, isOldTop});
    };
    for (std::size_t e = 0; e < net.edges.size(); ++e)
        cut(net.edges[e].a, net.edges[e].b, edgeSplits[e], net.edges[e].outline,
            false, oldTopEdges.count(pairKey(net.edges[e].a, net.edges[e].b)) != 0);
    for (std::size_t k = 0; k < segments; ++k)
        cut(top[k].node, top[k + 1].node, topSplits[k], true, true, false);
    for (const Edge& e : extra)
        pieces.push_back({e, false, false});

    // Keep: the top's pieces; pieces below it, old top pieces only where they run along it.
    std::unordered_map<std::uint64_t, std::size_t> kept; // edge key -> place in `edges`
    std::vector<Edge> edges;
    for (const Piece& piece : pieces)
    {
        const Point a = net.nodes[static_cast<std::size_t>(piece.e.a)], b = net.nodes[static_cast<std::size_t>(piece.e.b)];
        if (piece.e.a == piece.e.b)
            continue;
        if (!piece.onTop)
        {
            const Point m{(a.x + b.x) / 2, (a.y + b.y) / 2};
            const double y = polylineAt(line, m.x);
            if (m.y > y + tol)
                continue;
            if (piece.oldTop && m.y < y - tol)
                continue;
        }
        const auto placed = kept.emplace(pairKey(piece.e.a, piece.e.b), edges.size());
        if (!placed.second)
        {
            // One edge given twice (an old top piece along the new top): the top's flag wins.
            edges[placed.first->second].outline = edges[placed.first->second].outline || piece.e.outline;
            continue;
        }
        edges.push_back(piece.e);
    }
    net.edges.swap(edges);
    net.clean();
}
} // namespace

extern "C" VD_NATIVE_API int VD_IG_H7Q(double* nodes, int* nodeCount, int* capacity, int* contents, int* contentsCount,
                                       int* lines, int* lineCount, int* lineCapacity, double* boreholePoints,
                                       double* groundPoints, int* groundCount, double* factor, int* /*work1*/,
                                       int* /*capacity1*/, int* /*work2*/, int* /*capacity2*/, int* /*work3*/,
                                       int* /*capacity3*/, int* profile, int* profileCount, int* profileCapacity)
{
    if (!std::isfinite(*factor) || *factor < 0.0 || *factor > 1.0 || *groundCount < 0)
        return kBadInput;
    Section s;
    if (const int status = s.readValid(nodes, *nodeCount, contents, *contentsCount, lines, *lineCount, true))
        return status;
    const std::size_t runs = s.runFirst.size();
    std::vector<double> oldX(runs), newX(runs), shift(runs);
    for (std::size_t r = 0; r < runs; ++r)
    {
        const Point top = s.net.nodes[static_cast<std::size_t>(s.runFirst[r])];
        const double bx = boreholePoints[2 * r], by = boreholePoints[2 * r + 1];
        if (!std::isfinite(bx) || !std::isfinite(by))
            return kBadInput;
        if (r > 0 && !(bx > newX[r - 1]))
            return kSameStation;
        oldX[r] = top.x;
        newX[r] = bx;
        shift[r] = *factor * (by - top.y);
        if (r > 0 && !(oldX[r] > oldX[r - 1]))
            return kInvalid;
    }
    std::vector<Point> ground;
    for (int i = 0; i < *groundCount; ++i)
    {
        const Point g{groundPoints[2 * i], groundPoints[2 * i + 1]};
        if (!std::isfinite(g.x) || !std::isfinite(g.y) || (i > 0 && g.x < ground.back().x))
            return kBadInput;
        ground.push_back(g);
    }

    // Columns to their stations; other nodes by the columns beside them.
    Network& net = s.net;
    for (std::size_t v = 0; v < net.nodes.size(); ++v)
    {
        Point& p = net.nodes[v];
        const int run = s.runOf(static_cast<int>(v));
        if (run >= 0)
        {
            p = {newX[static_cast<std::size_t>(run)], p.y + shift[static_cast<std::size_t>(run)]};
            continue;
        }
        const std::size_t i = static_cast<std::size_t>(std::upper_bound(oldX.begin(), oldX.end(), p.x) - oldX.begin());
        if (i == 0)
            p = {p.x + newX[0] - oldX[0], p.y + shift[0]};
        else if (i == runs)
            p = {p.x + newX[runs - 1] - oldX[runs - 1], p.y + shift[runs - 1]};
        else
        {
            const double t = (p.x - oldX[i - 1]) / (oldX[i] - oldX[i - 1]);
            p = {newX[i - 1] + t * (newX[i] - newX[i - 1]), p.y + (1 - t) * shift[i - 1] + t * shift[i]};
        }
    }
    Faces before;
    if (net.validate() != 0 || !net.buildFaces(before))
        return kInvalid;
    const std::vector<int> refs = faceColumnRefs(s, before);

    std::vector<int> oldTop, oldBottom;
    if (!outlineChains(net, oldTop, oldBottom))
        return kInvalid;
    const double tol = net.tolerance();
    const double xmin = net.nodes[static_cast<std::size_t>(oldTop.front())].x;
    const double xmax = net.nodes[static_cast<std::size_t>(oldTop.back())].x;
    if (ground.size() >= 2 && std::max(ground.front().x, xmin) < std::min(ground.back().x, xmax))
    {
        std::vector<int> columnTops(s.runFirst.begin(), s.runFirst.end());
        liftTopNodes(net, oldTop, ground, net.columnNodes, tol);
        cutByTop(net, newTop(net, oldTop, ground, columnTops, tol), oldTop, tol);
        if (net.validate() != 0)
            return kInvalid;
    }

    // The profile list: the top chain, 0, a triple per piece touching no column.
    Faces after;
    std::vector<int> top, bottom;
    if (!net.buildFaces(after) || !outlineChains(net, top, bottom))
        return kInvalid;
    const std::vector<int> touched = faceColumnRefs(s, after);
    std::vector<int> list;
    for (int v : top)
        list.push_back(v + 1);
    list.push_back(0);
    for (std::size_t f = 0; f < after.rings.size(); ++f)
    {
        if (touched[f] >= 0)
            continue;
        const std::vector<int>& ring = after.rings[f];
        const Point p = pointInside(net.nodes, ring);
        for (std::size_t g = 0; g < before.rings.size(); ++g)
            if (refs[g] >= 0 && ringLocate(net.nodes, before.rings[g], p, 0.0) == 1)
            {
                list.insert(list.end(), {ring[0] + 1, ring[1] + 1, refs[g] + 1});
                break;
            }
    }
    if (!net.fits(*capacity, *lineCapacity) || list.size() > static_cast<std::size_t>(*profileCapacity))
        return kNoRoom;
    net.write(nodes, nodeCount, lines, lineCount);
    std::copy(list.begin(), list.end(), profile);
    *profileCount = static_cast<int>(list.size());
    return 0;
}

extern "C" VD_NATIVE_API int VD_IG_H4(double* nodes, int* nodeCount, int* capacity, int* contents, int* contentsCount,
                                      int* lines, int* lineCount, int* lineCapacity, double* left, double* right,
                                      int* mode)
{
    if (!std::isfinite(*left) || !std::isfinite(*right) || *left < 0.0 || *right < 0.0 || (*mode != 1 && *mode != 2))
        return kBadInput;
    Section s;
    if (const int status = s.readValid(nodes, *nodeCount, contents, *contentsCount, lines, *lineCount, true))
        return status;
    Network& net = s.net;
    const std::size_t runs = s.runFirst.size();
    const double tol = net.tolerance();
    const Point firstTop = net.nodes[static_cast<std::size_t>(s.runFirst.front())];
    const Point lastTop = net.nodes[static_cast<std::size_t>(s.runFirst.back())];

    // An earlier extension goes: the nodes beyond the end columns.
    std::vector<char> keep(net.nodes.size(), 1);
    for (std::size_t v = static_cast<std::size_t>(net.columnNodes); v < net.nodes.size(); ++v)
        if (net.nodes[v].x < firstTop.x - tol || net.nodes[v].x > lastTop.x + tol)
            keep[v] = 0;
    net.removeNodes(keep);

    for (int side = 0; side < 2; ++side)
    {
        const Point colTop = side == 0 ? firstTop : lastTop;
        // The end column's chain: its nodes on edges, top down.
        std::vector<int> chain;
        std::vector<std::size_t> deg(net.nodes.size(), 0);
        for (const Edge& e : net.edges)
        {
            ++deg[static_cast<std::size_t>(e.a)];
            ++deg[static_cast<std::size_t>(e.b)];
        }
        for (std::size_t v = 0; v < net.nodes.size(); ++v)
            if (std::fabs(net.nodes[v].x - colTop.x) <= tol && deg[v] > 0)
                chain.push_back(static_cast<int>(v));
        std::sort(chain.begin(), chain.end(), [&](int a, int b) { return net.nodes[static_cast<std::size_t>(a)].y > net.nodes[static_cast<std::size_t>(b)].y; });
        // Chain edges: restored when an extension took them, removed when one is made.
        std::unordered_set<std::uint64_t> chainKeys;
        for (std::size_t i = 0; i + 1 < chain.size(); ++i)
            chainKeys.insert(pairKey(chain[i], chain[i + 1]));
        std::vector<Edge> edges;
        for (const Edge& e : net.edges)
            if (!chainKeys.count(pairKey(e.a, e.b)))
                edges.push_back(e);
        const double distance = side == 0 ? *left : *right;
        if (distance == 0.0 || chain.size() < 2)
        {
            for (std::size_t i = 0; i + 1 < chain.size(); ++i)
                edges.push_back({chain[i], chain[i + 1], true});
            net.edges.swap(edges);
            continue;
        }
        // Level, or along the chord through the last two column tops.
        double dy = 0.0;
        if (*mode == 2 && runs >= 2)
        {
            const Point a = net.nodes[static_cast<std::size_t>(s.runFirst[side == 0 ? 0 : runs - 2])];
            const Point b = net.nodes[static_cast<std::size_t>(s.runFirst[side == 0 ? 1 : runs - 1])];
            const double slope = (b.y - a.y) / (b.x - a.x);
            dy = side == 0 ? -slope * distance : slope * distance;
        }
        const double x = side == 0 ? colTop.x - distance : colTop.x + distance;
        // A chain node on chain edges only (the bottom of a deepened end borehole) gets no end:
        // no layer boundary leaves it.
        std::vector<std::size_t> inner(net.nodes.size(), 0);
        for (const Edge& e : edges)
        {
            ++inner[static_cast<std::size_t>(e.a)];
            ++inner[static_cast<std::size_t>(e.b)];
        }
        chain.erase(std::remove_if(chain.begin(), chain.end(), [&](int v) { return inner[static_cast<std::size_t>(v)] == 0; }),
                    chain.end());
        std::vector<int> ends;
        for (int v : chain)
        {
            ends.push_back(static_cast<int>(net.nodes.size()));
            net.nodes.push_back({x, net.nodes[static_cast<std::size_t>(v)].y + dy});
        }
        for (std::size_t i = 0; i < chain.size(); ++i)
        {
            const bool outline = i == 0 || i + 1 == chain.size();
            if (side == 0)
                edges.push_back({ends[i], chain[i], outline});
            else
                edges.push_back({chain[i], ends[i], outline});
            if (i + 1 < chain.size())
                edges.push_back({ends[i], ends[i + 1], true});
        }
        net.edges.swap(edges);
    }
    return writeEdited(net, nodes, nodeCount, *capacity, lines, lineCount, *lineCapacity);
}
} // namespace vdn::geo
