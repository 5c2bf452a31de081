// Edits of a geological section's network: a node moved (VD_IG_R23S), a fragment inserted
// (VD_IG_R21; VD_IG_R21Q keeping the elements of the faces it splits) or deleted (VD_IG_R22), and the list form of the lines (VD_IG_L21, VD_IG_L22).
// Every edit leaves a network that VD_IG_R24 accepts, or refuses (code 4) changing nothing.

#include "VdMathematicsNativeGeology.h"

#include "vdnGeoNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace vdn::geo
{
namespace
{
// How far from a node or an edge a point given by a user may lie and still mean it: a
// millionth of the section's size, and never below the coincidence tolerance.
double pickTolerance(const Network& net)
{
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (std::size_t v = 0; v < net.nodes.size(); ++v)
    {
        const Point p = net.nodes[v];
        if (v == 0 || p.x < x0)
            x0 = p.x;
        if (v == 0 || p.x > x1)
            x1 = p.x;
        if (v == 0 || p.y < y0)
            y0 = p.y;
        if (v == 0 || p.y > y1)
            y1 = p.y;
    }
    return std::max(net.tolerance(), 1e-6 * std::max(x1 - x0, y1 - y0));
}

// The nearest point of segment ab to p, with its parameter.
Point nearestOn(Point a, Point b, Point p, double& t)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    t = len2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return {a.x + t * dx, a.y + t * dy};
}

double distance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The edge nearest to p within tol, or -1.
int edgeAt(const Network& net, Point p, double tol)
{
    int best = -1;
    double bestD = tol;
    for (std::size_t e = 0; e < net.edges.size(); ++e)
    {
        double t = 0.0;
        const Point q = nearestOn(net.nodes[static_cast<std::size_t>(net.edges[e].a)], net.nodes[static_cast<std::size_t>(net.edges[e].b)], p, t);
        const double d = distance(p, q);
        if (d <= bestD)
        {
            bestD = d;
            best = static_cast<int>(e);
        }
    }
    return best;
}

// The node at p: an existing node within tol, or a new one splitting the edge p lies on; -1
// when p lies on neither.
int nodeOrSplit(Network& net, Point p, double tol)
{
    const int v = net.nodeAt(p, tol);
    if (v >= 0)
        return v;
    const int e = edgeAt(net, p, tol);
    if (e < 0)
        return -1;
    const Edge old = net.edges[static_cast<std::size_t>(e)];
    double t = 0.0;
    const Point q = nearestOn(net.nodes[static_cast<std::size_t>(old.a)], net.nodes[static_cast<std::size_t>(old.b)], p, t);
    const int n = static_cast<int>(net.nodes.size());
    net.nodes.push_back(q);
    net.edges[static_cast<std::size_t>(e)] = {old.a, n, old.outline};
    net.edges.push_back({n, old.b, old.outline});
    return n;
}

// Moves node n to p, removing the passed nodes (inner nodes of two edges) and merging their
// edges into n's; false when a passed node is a column node or not on two edges.
bool slideNode(Network& net, int n, const std::vector<int>& passed, Point p)
{
    std::vector<char> keep(net.nodes.size(), 1);
    for (int m : passed)
    {
        if (m == n)
            continue;
        if (m < net.columnNodes || net.degree(m) != 2)
            return false;
        // n's edge to m goes; m's other edge now starts at n.
        std::vector<Edge> kept;
        for (const Edge& e : net.edges)
        {
            if ((e.a == n && e.b == m) || (e.a == m && e.b == n))
                continue;
            Edge f = e;
            if (f.a == m)
                f.a = n;
            if (f.b == m)
                f.b = n;
            kept.push_back(f);
        }
        net.edges.swap(kept);
        keep[static_cast<std::size_t>(m)] = 0;
    }
    net.nodes[static_cast<std::size_t>(n)] = p;
    net.removeNodes(keep);
    return true;
}

bool finite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

// The fragment: an edge between the nodes at p and q, each an existing node or a new one
// splitting the edge it lies on. 0, kNothingThere (a point on no node or edge) or kBadInput (both
// at one node); the network is not checked here.
int insertEdge(Network& net, Point p, Point q)
{
    const double tol = pickTolerance(net);
    const int a = nodeOrSplit(net, p, tol);
    const int b = a < 0 ? -1 : nodeOrSplit(net, q, tol);
    if (a < 0 || b < 0)
        return kNothingThere;
    if (a == b)
        return kBadInput;
    net.edges.push_back({a, b, false});
    return 0;
}
} // namespace

extern "C"
{
    VD_NATIVE_API int VD_IG_R23S(double* nodes, int* nodeCount, int* contents, int* contentsCount, double* fromX,
                                 double* fromY, double* toX, double* toY, int* lines, int* lineCount, int* capacity)
    {
        if (!finite(*fromX, *fromY) || !finite(*toX, *toY))
            return kBadInput;
        Section s;
        if (const int status = s.readValid(nodes, *nodeCount, contents, *contentsCount, lines, *lineCount))
            return status;
        Network& net = s.net;
        const double tol = pickTolerance(net);
        const int v = net.nodeAt({*fromX, *fromY}, tol);
        if (v < 0)
            return kNothingThere;
        if (v < net.columnNodes)
            return kInvalid;
        Point target{*toX, *toY};
        // A node of the top or bottom outline moves only along it: the target goes to its nearest
        // point on that chain.
        std::vector<int> top, bottom;
        if (outlineChains(net, top, bottom))
            for (const std::vector<int>* chain : {&top, &bottom})
                if (std::find(chain->begin(), chain->end(), v) != chain->end())
                {
                    Point best = net.nodes[static_cast<std::size_t>(v)];
                    double bestD = -1.0;
                    for (std::size_t i = 0; i + 1 < chain->size(); ++i)
                    {
                        double t = 0.0;
                        const Point q = nearestOn(net.nodes[static_cast<std::size_t>((*chain)[i])],
                                                  net.nodes[static_cast<std::size_t>((*chain)[i + 1])], target, t);
                        if (bestD < 0.0 || distance(q, target) < bestD)
                        {
                            bestD = distance(q, target);
                            best = q;
                        }
                    }
                    target = best;
                    break;
                }
        net.nodes[static_cast<std::size_t>(v)] = target;
        return writeEdited(net, nodes, nodeCount, *nodeCount, lines, lineCount, *capacity);
    }

    VD_NATIVE_API int VD_IG_R21(double* nodes, int* nodeCount, int* capacity, int* contents, int* contentsCount,
                                double* x1, double* y1, double* x2, double* y2, int* lines, int* lineCount,
                                int* lineCapacity)
    {
        if (!finite(*x1, *y1) || !finite(*x2, *y2))
            return kBadInput;
        Section s;
        if (const int status = s.readValid(nodes, *nodeCount, contents, *contentsCount, lines, *lineCount))
            return status;
        if (const int status = insertEdge(s.net, {*x1, *y1}, {*x2, *y2}))
            return status;
        return writeEdited(s.net, nodes, nodeCount, *capacity, lines, lineCount, *lineCapacity);
    }

    VD_NATIVE_API int VD_IG_R21Q(double* nodes, int* nodeCount, int* capacity, int* contents, int* contentsCount,
                                 double* x1, double* y1, double* x2, double* y2, int* lines, int* lineCount,
                                 int* lineCapacity, int* descriptive, int* profile, int* profileCount,
                                 int* pairCount, int* pairCapacity, double* pairs, int* pairInts)
    {
        if (!finite(*x1, *y1) || !finite(*x2, *y2) || *profileCount < 0 || *pairCount < 0 ||
            *pairCount > *pairCapacity)
            return kBadInput;
        Section s;
        if (const int status = s.readValid(nodes, *nodeCount, contents, *contentsCount, lines, *lineCount))
            return status;
        Network& net = s.net;
        // The faces and their elements before the edit. The edit only appends nodes, so the old
        // rings' node numbers stay valid; the old coordinates are kept all the same.
        Faces before;
        if (!net.buildFaces(before))
            return kInvalid;
        const std::vector<Point> oldNodes = net.nodes;
        const FaceElements was = faceElements(s, before, descriptive, profile, *profileCount, pairs, pairInts, *pairCount);
        if (const int status = insertEdge(net, {*x1, *y1}, {*x2, *y2}))
            return status;
        Faces after;
        if (net.validate() != 0 || !net.buildFaces(after))
            return kInvalid;
        const FaceElements now = faceElements(s, after, descriptive, profile, *profileCount, pairs, pairInts, *pairCount);
        // A face touching no column takes its element from a profile triple or an override only;
        // one that the edit left with another element than the face it lies in had (a piece cut
        // between two fragments, a piece whose triple's edge was split) gets an override: a
        // point inside it, twice, and that element.
        std::vector<Point> kept;
        std::vector<int> keptIds;
        for (std::size_t f = 0; f < after.rings.size(); ++f)
        {
            if (now.onColumn[f])
                continue;
            const Point p = pointInside(net.nodes, after.rings[f]);
            int former = 0;
            for (std::size_t g = 0; g < before.rings.size(); ++g)
                if (ringLocate(oldNodes, before.rings[g], p, 0.0) == 1)
                {
                    former = was.ids[g];
                    break;
                }
            if (former != 0 && former != now.ids[f])
            {
                kept.push_back(p);
                keptIds.push_back(former);
            }
        }
        if (kept.size() > static_cast<std::size_t>(*pairCapacity - *pairCount))
            return kNoRoom;
        if (const int status = writeEdited(net, nodes, nodeCount, *capacity, lines, lineCount, *lineCapacity))
            return status;
        for (std::size_t i = 0; i < kept.size(); ++i)
        {
            double* pair = pairs + 4 * static_cast<std::ptrdiff_t>(*pairCount);
            pair[0] = pair[2] = kept[i].x;
            pair[1] = pair[3] = kept[i].y;
            pairInts[*pairCount] = keptIds[i];
            ++*pairCount;
        }
        return 0;
    }

    VD_NATIVE_API int VD_IG_R22(double* nodes, int* nodeCount, int* contents, int* contentsCount, double* x, double* y,
                                int* lines, int* lineCount)
    {
        if (!finite(*x, *y))
            return kBadInput;
        Section s;
        if (const int status = s.readValid(nodes, *nodeCount, contents, *contentsCount, lines, *lineCount))
            return status;
        Network& net = s.net;
        const int e = edgeAt(net, {*x, *y}, pickTolerance(net));
        if (e < 0)
            return kNothingThere;
        if (net.edges[static_cast<std::size_t>(e)].outline)
            return kInvalid;
        net.edges.erase(net.edges.begin() + e);
        net.clean();
        return writeEdited(net, nodes, nodeCount, *nodeCount, lines, lineCount, *lineCount);
    }

    VD_NATIVE_API int VD_IG_L21(int* list, int* listCount, int* lines, int* lineCount, int* capacity)
    {
        if (*listCount < 0)
            return kBadInput;
        int n = 0;
        for (int i = 0; i + 1 < *listCount; ++i)
        {
            const int a = list[i], b = list[i + 1];
            if (a == 0 || b == 0)
                continue;
            if ((a < 0) != (b < 0))
                return kBadInput;
            if (n >= *capacity)
                return kNoRoom;
            lines[2 * n] = a;
            lines[2 * n + 1] = std::abs(b);
            ++n;
        }
        *lineCount = n;
        return 0;
    }

    VD_NATIVE_API int VD_IG_L22(double* nodes, int* lines, int* lineCount, int* out, int* outCount, int* outCapacity,
                                int* /*work*/, int* /*workCapacity*/, int* contentsOut, int* contentsCount,
                                int* contentsCapacity)
    {
        if (*lineCount < 0)
            return kBadInput;
        Network net;
        net.nodes.resize(static_cast<std::size_t>(Section::namedNodes(nullptr, 0, lines, *lineCount)));
        (void)nodes;
        if (!net.readLines(lines, *lineCount))
            return kBadInput;
        // Chains: maximal paths through nodes on exactly two edges of the same kind.
        std::vector<std::vector<int>> at(net.nodes.size());
        for (std::size_t e = 0; e < net.edges.size(); ++e)
        {
            at[static_cast<std::size_t>(net.edges[e].a)].push_back(static_cast<int>(e));
            at[static_cast<std::size_t>(net.edges[e].b)].push_back(static_cast<int>(e));
        }
        auto passes = [&](int v, bool outline) {
            const std::vector<int>& a = at[static_cast<std::size_t>(v)];
            return a.size() == 2 && net.edges[static_cast<std::size_t>(a[0])].outline == outline &&
                   net.edges[static_cast<std::size_t>(a[1])].outline == outline;
        };
        std::vector<char> used(net.edges.size(), 0);
        std::vector<int> list;
        std::vector<int> runs;
        auto walk = [&](int e0, int from) {
            const bool outline = net.edges[static_cast<std::size_t>(e0)].outline;
            const int sign = outline ? -1 : 1;
            if (!list.empty())
                list.push_back(0);
            const int first = static_cast<int>(list.size()) + 1;
            list.push_back(sign * (from + 1));
            int e = e0, v = from;
            while (true)
            {
                used[static_cast<std::size_t>(e)] = 1;
                const Edge& ed = net.edges[static_cast<std::size_t>(e)];
                v = ed.a == v ? ed.b : ed.a;
                list.push_back(sign * (v + 1));
                if (!passes(v, outline))
                    break;
                const std::vector<int>& a = at[static_cast<std::size_t>(v)];
                const int next = a[0] == e ? a[1] : a[0];
                if (used[static_cast<std::size_t>(next)])
                    break;
                e = next;
            }
            runs.insert(runs.end(), {outline ? 1 : 0, first, static_cast<int>(list.size())});
        };
        // Chains from their ends first, then closed rings.
        for (std::size_t e = 0; e < net.edges.size(); ++e)
            if (!used[e])
            {
                const Edge& ed = net.edges[e];
                if (!passes(ed.a, ed.outline))
                    walk(static_cast<int>(e), ed.a);
                else if (!passes(ed.b, ed.outline))
                    walk(static_cast<int>(e), ed.b);
            }
        for (std::size_t e = 0; e < net.edges.size(); ++e)
            if (!used[e])
                walk(static_cast<int>(e), net.edges[e].a);
        if (list.size() > static_cast<std::size_t>(*outCapacity) || runs.size() / 3 > static_cast<std::size_t>(*contentsCapacity))
            return kNoRoom;
        std::copy(list.begin(), list.end(), out);
        std::copy(runs.begin(), runs.end(), contentsOut);
        *outCount = static_cast<int>(list.size());
        *contentsCount = static_cast<int>(runs.size() / 3);
        return 0;
    }

    VD_NATIVE_API int VD_IG_R19(double* nodes, int* nodeCount, int* contents, int* contentsCount, int* lines,
                                int* /*description*/, int* lineCount, double* x, double* y, double* /*value*/,
                                int* path, int* pathCount, int* pathCapacity, int* steps, int* stepCount,
                                int* stepCapacity, int* mode)
    {
        if (!finite(*x, *y) || (*mode != 1 && *mode != 2))
            return kBadInput;
        Section s;
        if (const int status = s.readValid(nodes, *nodeCount, contents, *contentsCount, lines, *lineCount))
            return status;
        Network& net = s.net;
        const int n = net.nodeAt({*x, *y}, pickTolerance(net));
        if (n < 0)
            return kNothingThere;
        if (n < net.columnNodes)
            return kInvalid;
        std::vector<std::vector<int>> stars;
        net.buildStars(stars);
        std::vector<char> outlineNode(net.nodes.size(), 0);
        for (const Edge& e : net.edges)
            if (e.outline)
                outlineNode[static_cast<std::size_t>(e.a)] = outlineNode[static_cast<std::size_t>(e.b)] = 1;
        // Whether n may stand at p, the nodes passed on the way removed: the network stays valid.
        auto admissible = [&](Point p, const std::vector<int>& passed) {
            Network trial = net;
            return slideNode(trial, n, passed, p) && trial.validate() == 0;
        };
        // A leg from n out along half-edge h: on through inner nodes of two edges, ending at a
        // column or outline node, at any other node, or before the first step n may not slide
        // into (tested at the step's middle). Nodes and edges (0-based) of the steps.
        auto leg = [&](int h, std::vector<int>& legNodes, std::vector<int>& legEdges) {
            int from = n;
            while (true)
            {
                const int e = h / 2;
                const Edge& ed = net.edges[static_cast<std::size_t>(e)];
                const int to = ed.a == from ? ed.b : ed.a;
                const Point a = net.nodes[static_cast<std::size_t>(from)], b = net.nodes[static_cast<std::size_t>(to)];
                if (!admissible({(a.x + b.x) / 2, (a.y + b.y) / 2}, legNodes))
                    return;
                legNodes.push_back(to);
                legEdges.push_back(e);
                if (to < net.columnNodes || outlineNode[static_cast<std::size_t>(to)] ||
                    stars[static_cast<std::size_t>(to)].size() != 2 || to == n)
                    return;
                const std::vector<int>& st = stars[static_cast<std::size_t>(to)];
                const int next = st[0] / 2 == e ? st[1] : st[0];
                from = to;
                h = next;
            }
        };
        std::vector<int> first, second; // 1-based, n negative; line numbers, 0 for no edge
        if (*mode == 2)
        {
            first.push_back(-(n + 1));
            for (int h : stars[static_cast<std::size_t>(n)])
            {
                // A node of the outline moves only along it.
                if (outlineNode[static_cast<std::size_t>(n)] && !net.edges[static_cast<std::size_t>(h / 2)].outline)
                    continue;
                std::vector<int> legNodes, legEdges;
                leg(h, legNodes, legEdges);
                if (legNodes.empty())
                    continue;
                for (std::size_t i = 0; i < legNodes.size(); ++i)
                {
                    first.push_back(legNodes[i] + 1);
                    second.push_back(legEdges[i] + 1);
                }
                for (std::size_t i = legNodes.size(); i-- > 0;)
                {
                    first.push_back(i == 0 ? -(n + 1) : legNodes[i - 1] + 1);
                    second.push_back(legEdges[i] + 1);
                }
            }
        }
        else
        {
            // A pinch node: edges to two or more nodes of one column (the lens) and the contact
            // beyond. The path runs from the contact's far end through the node to the lens's
            // middle node on its column (a step on no edge).
            // The lens: the column two or more of the node's edges reach.
            std::vector<int> runCount(s.runFirst.size(), 0);
            for (int h : stars[static_cast<std::size_t>(n)])
            {
                const Edge& ed = net.edges[static_cast<std::size_t>(h / 2)];
                const int r = s.runOf(ed.a == n ? ed.b : ed.a);
                if (r >= 0)
                    ++runCount[static_cast<std::size_t>(r)];
            }
            const auto lensRun = std::max_element(runCount.begin(), runCount.end());
            if (lensRun == runCount.end() || *lensRun < 2)
                return kNothingThere;
            const int lensColumn = static_cast<int>(lensRun - runCount.begin());
            std::vector<int> contact, columnNodes;
            for (int h : stars[static_cast<std::size_t>(n)])
            {
                const Edge& ed = net.edges[static_cast<std::size_t>(h / 2)];
                const int m = ed.a == n ? ed.b : ed.a;
                if (s.runOf(m) == lensColumn)
                    columnNodes.push_back(m);
                else
                    contact.push_back(h);
            }
            if (contact.size() != 1)
                return kNothingThere;
            std::sort(columnNodes.begin(), columnNodes.end());
            const double middle = (net.nodes[static_cast<std::size_t>(columnNodes.front())].y +
                                   net.nodes[static_cast<std::size_t>(columnNodes.back())].y) / 2;
            int c = columnNodes.front();
            for (int v : columnNodes)
                if (std::fabs(net.nodes[static_cast<std::size_t>(v)].y - middle) <
                    std::fabs(net.nodes[static_cast<std::size_t>(c)].y - middle))
                    c = v;
            std::vector<int> legNodes, legEdges;
            leg(contact.front(), legNodes, legEdges);
            for (std::size_t i = legNodes.size(); i-- > 0;)
            {
                first.push_back(legNodes[i] + 1);
                second.push_back(legEdges[i] + 1);
            }
            first.push_back(-(n + 1));
            // The midline leaves the outline: not for a node of the outline (a pinch on the top
            // or bottom line).
            if (!outlineNode[static_cast<std::size_t>(n)])
            {
                first.push_back(c + 1);
                second.push_back(0);
            }
        }
        if (second.empty())
            return kNothingThere;
        if (first.size() > static_cast<std::size_t>(*pathCapacity) || second.size() > static_cast<std::size_t>(*stepCapacity))
            return kNoRoom;
        std::copy(first.begin(), first.end(), path);
        std::copy(second.begin(), second.end(), steps);
        *pathCount = static_cast<int>(first.size());
        *stepCount = static_cast<int>(second.size());
        return 0;
    }

    VD_NATIVE_API int VD_IG_R18(double* nodes, int* nodeCount, int* capacity, int* contents, int* contentsCount,
                                int* lines, int* lineCount, int* lineCapacity, int* path, int* pathCount, int* steps,
                                int* stepCount, double* x, double* y)
    {
        if (!finite(*x, *y) || *pathCount < 2 || *stepCount < 1 || *stepCount > *pathCount - 1)
            return kBadInput;
        Section s;
        if (const int status = s.readValid(nodes, *nodeCount, contents, *contentsCount, lines, *lineCount))
            return status;
        Network& net = s.net;
        const int count = static_cast<int>(net.nodes.size());
        int n = -1;
        for (int i = 0; i < *pathCount; ++i)
        {
            const int v = path[i];
            if (v == 0 || std::abs(v) > count)
                return kBadInput;
            if (v < 0 && n < 0)
                n = -v - 1;
        }
        for (int i = 0; i < *stepCount; ++i)
            if (steps[i] < 0 || steps[i] > static_cast<int>(net.edges.size()))
                return kBadInput;
        if (n < 0)
            return kBadInput;
        if (n < net.columnNodes)
            return kInvalid;
        // The step nearest the target, and the target's foot on it; a node of the outline only
        // along outline steps.
        bool onOutline = false;
        for (const Edge& e : net.edges)
            onOutline = onOutline || (e.outline && (e.a == n || e.b == n));
        const Point target{*x, *y};
        int best = -1;
        double bestD = 0.0;
        Point foot;
        for (int i = 0; i < *stepCount; ++i)
        {
            if (onOutline && (steps[i] == 0 || !net.edges[static_cast<std::size_t>(steps[i] - 1)].outline))
                continue;
            double t = 0.0;
            const Point q = nearestOn(net.nodes[static_cast<std::size_t>(std::abs(path[i]) - 1)],
                                      net.nodes[static_cast<std::size_t>(std::abs(path[i + 1]) - 1)], target, t);
            if (best < 0 || distance(q, target) < bestD)
            {
                best = i;
                bestD = distance(q, target);
                foot = q;
            }
        }
        if (best < 0)
            return kInvalid;
        // The node's place in the path before that step: the nodes between are passed.
        int from = -1;
        for (int i = best; i >= 0 && from < 0; --i)
            if (path[i] < 0)
                from = i;
        if (from < 0)
            for (int i = best + 1; i < *pathCount && from < 0; ++i)
                if (path[i] < 0)
                    from = i;
        std::vector<int> passed;
        if (from <= best)
            for (int i = from + 1; i <= best; ++i)
                passed.push_back(std::abs(path[i]) - 1);
        else
            for (int i = from - 1; i > best; --i)
                passed.push_back(std::abs(path[i]) - 1);
        // Passed nodes of two edges go, their edges merged into n's.
        if (!slideNode(net, n, passed, foot))
            return kInvalid;
        return writeEdited(net, nodes, nodeCount, *capacity, lines, lineCount, *lineCapacity);
    }

    // Routines without a caller in the system and without given roles for their arguments: they
    // compute nothing and answer kNotDefined. VD_IG_R13 (a probe move of four points), VD_IG_R15
    // (an admissible path between two points), VD_IG_R16 (a node split by an int list),
    // VD_IG_R32 (pinch-outs from two ints and a double), VD_IG_L36 (polygons from two point
    // arrays), VD_IG_H5 (a section with a column from three doubles), VD_IG_L38 (a polygon
    // contents list corrected from points and ints).
    VD_NATIVE_API int VD_IG_R13(double*, int*, int*, int*, int*, int*, int*, int*, double*, double*, double*, double*,
                                double*, double*, double*, double*, double*)
    {
        return kNotDefined;
    }
    VD_NATIVE_API int VD_IG_R15(double*, int*, int*, int*, int*, int*, double*, double*, double*, double*, int*, int*,
                                int*, int*)
    {
        return kNotDefined;
    }
    VD_NATIVE_API int VD_IG_R16(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*, double*)
    {
        return kNotDefined;
    }
    VD_NATIVE_API int VD_IG_R32(int*, double*, int*, int*, int*, int*, int*, int*, double*, int*, int*, int*)
    {
        return kNotDefined;
    }
    VD_NATIVE_API int VD_IG_L36(int*, double*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                int*, int*, int*, int*)
    {
        return kNotDefined;
    }
    VD_NATIVE_API int VD_IG_H5(int*, double*, int*, int*, int*, int*, double*, double*, double*, double*, int*, int*,
                               int*, int*, int*, int*)
    {
        return kNotDefined;
    }
    VD_NATIVE_API int VD_IG_L38(int*, double*, int*, int*, double*, int*, int*, int*)
    {
        return kNotDefined;
    }
}
} // namespace vdn::geo
