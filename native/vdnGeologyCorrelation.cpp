// The correlation of a geological section (VD_IG_G3GG): the columns of the section's
// boreholes, the layers of neighbouring columns matched, and the boundary lines between them.

#include "VdMathematicsNativeGeology.h"

#include "vdnGeoNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vdn::geo
{
namespace
{

// One borehole of the section: its column nodes (0-based numbers of its layer boundaries, top
// down), the elements of its layers and where it stands.
struct Column
{
    int firstNode = 0;
    int layers = 0;
    std::vector<int> elements; // per layer
    double x = 0.0;
    bool extended = false;     // a depth-extrapolated borehole
    int bottomNode = 0;        // the node the bottom outline passes: the column's last, or the one added below
};

// A matched pair of layers (0-based layer indexes in the left and the right column).
struct Match
{
    int left, right;
};

// The longest common subsequence of two element sequences restricted to the layers `useLeft`
// and `useRight` mark, ties broken by the least sum of the matched layers' gaps between their
// middle elevations. Only layers inside [l0, l1) and [r0, r1) take part.
void matchLayers(const std::vector<int>& a, const std::vector<double>& ma, const std::vector<char>& useA, int a0,
                 int a1, const std::vector<int>& b, const std::vector<double>& mb, const std::vector<char>& useB, int b0,
                 int b1, std::vector<Match>& out)
{
    const int n = a1 - a0, m = b1 - b0;
    if (n <= 0 || m <= 0)
        return;
    struct Cell
    {
        int count = 0;
        double gap = 0.0;
    };
    auto better = [](const Cell& p, const Cell& q) { return p.count > q.count || (p.count == q.count && p.gap < q.gap); };
    std::vector<Cell> t(static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(m + 1));
    auto at = [&](int i, int j) -> Cell& { return t[static_cast<std::size_t>(i) * static_cast<std::size_t>(m + 1) + static_cast<std::size_t>(j)]; };
    // t(i, j): the best matching of the layers from i and j on.
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
        {
            Cell best = better(at(i + 1, j), at(i, j + 1)) ? at(i + 1, j) : at(i, j + 1);
            const int ea = a[static_cast<std::size_t>(a0 + i)], eb = b[static_cast<std::size_t>(b0 + j)];
            if (ea != 0 && ea == eb && useA[static_cast<std::size_t>(a0 + i)] && useB[static_cast<std::size_t>(b0 + j)])
            {
                Cell take = at(i + 1, j + 1);
                take.count += 1;
                take.gap += std::fabs(ma[static_cast<std::size_t>(a0 + i)] - mb[static_cast<std::size_t>(b0 + j)]);
                if (better(take, best))
                    best = take;
            }
            at(i, j) = best;
        }
    int i = 0, j = 0;
    while (i < n && j < m && at(i, j).count > 0)
    {
        const int ea = a[static_cast<std::size_t>(a0 + i)], eb = b[static_cast<std::size_t>(b0 + j)];
        if (ea != 0 && ea == eb && useA[static_cast<std::size_t>(a0 + i)] && useB[static_cast<std::size_t>(b0 + j)])
        {
            Cell take = at(i + 1, j + 1);
            take.count += 1;
            take.gap += std::fabs(ma[static_cast<std::size_t>(a0 + i)] - mb[static_cast<std::size_t>(b0 + j)]);
            if (take.count == at(i, j).count && take.gap == at(i, j).gap)
            {
                out.push_back({a0 + i, b0 + j});
                ++i;
                ++j;
                continue;
            }
        }
        if (at(i + 1, j).count == at(i, j).count && at(i + 1, j).gap == at(i, j).gap)
            ++i;
        else
            ++j;
    }
}

class SectionBuilder
{
public:
    std::vector<Point> nodes;
    std::vector<Edge> edges;
    std::unordered_set<std::uint64_t> seen;

    int addNode(Point p)
    {
        nodes.push_back(p);
        return static_cast<int>(nodes.size()) - 1;
    }
    void addEdge(int a, int b, bool outline)
    {
        if (a == b)
            return;
        const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(std::min(a, b))) << 32) |
                                  static_cast<std::uint32_t>(std::max(a, b));
        if (seen.insert(key).second)
            edges.push_back({a, b, outline});
    }
    double y(int node) const { return nodes[static_cast<std::size_t>(node)].y; }
};

// The node of boundary j of a column (the added bottom node for the last boundary of an
// extended column).
int boundaryNode(const Column& c, int j)
{
    return j == c.layers ? c.bottomNode : c.firstNode + j;
}

// Joins the boundaries lo..hi of both columns across one gap between matched layers: a run of
// more than one boundary pinches out to one node a third of the way across (two thirds from the
// right column), on the line `lineY` gives; the ends of both sides are joined. `outline` marks
// the chain from the first boundary of each side (the top or the bottom gap).
template <class LineY>
void joinGap(SectionBuilder& s, const Column& a, int loA, int hiA, const Column& b, int loB, int hiB, LineY lineY,
             int outlineA, int outlineB)
{
    const double length = b.x - a.x;
    int endA = boundaryNode(a, loA), endB = boundaryNode(b, loB);
    if (hiA > loA)
    {
        const double x = a.x + length / 3;
        const int p = s.addNode({x, lineY(x)});
        for (int j = loA; j <= hiA; ++j)
            s.addEdge(boundaryNode(a, j), p, j == outlineA);
        endA = p;
    }
    if (hiB > loB)
    {
        const double x = a.x + 2 * length / 3;
        const int q = s.addNode({x, lineY(x)});
        for (int j = loB; j <= hiB; ++j)
            s.addEdge(q, boundaryNode(b, j), j == outlineB);
        endB = q;
    }
    s.addEdge(endA, endB, outlineA >= 0);
}

double lineThrough(double x0, double y0, double x1, double y1, double x)
{
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

// Joins two neighbouring columns whose layers match nowhere: a divider halfway takes each
// side's boundaries in proportion to their depth in their column.
void joinByDivider(SectionBuilder& s, const Column& a, const Column& b)
{
    const double x = (a.x + b.x) / 2;
    const double top = (s.y(boundaryNode(a, 0)) + s.y(boundaryNode(b, 0))) / 2;
    const double bottom = (s.y(boundaryNode(a, a.layers)) + s.y(boundaryNode(b, b.layers))) / 2;
    struct Mark
    {
        double fraction;
        int column, boundary;
    };
    std::vector<Mark> marks;
    for (const Column* c : {&a, &b})
    {
        const double y0 = s.y(boundaryNode(*c, 0)), y1 = s.y(boundaryNode(*c, c->layers));
        for (int j = 0; j <= c->layers; ++j)
        {
            const double f = j == 0 ? 0.0 : j == c->layers ? 1.0 : (y0 - s.y(boundaryNode(*c, j))) / (y0 - y1);
            marks.push_back({f, c == &a ? 0 : 1, j});
        }
    }
    std::stable_sort(marks.begin(), marks.end(), [](const Mark& p, const Mark& q) { return p.fraction < q.fraction; });
    int previous = -1;
    double previousFraction = -1.0;
    for (const Mark& m : marks)
    {
        int d = previous;
        if (previous < 0 || m.fraction != previousFraction)
        {
            d = s.addNode({x, top - m.fraction * (top - bottom)});
            if (previous >= 0)
                s.addEdge(previous, d, false);
            previous = d;
            previousFraction = m.fraction;
        }
        const Column& c = m.column == 0 ? a : b;
        const bool outline = m.boundary == 0 || m.boundary == c.layers;
        if (m.column == 0)
            s.addEdge(boundaryNode(c, m.boundary), d, outline);
        else
            s.addEdge(d, boundaryNode(c, m.boundary), outline);
    }
}
} // namespace

extern "C" VD_NATIVE_API int VD_IG_G3GG(int* siteDescriptive, double* sitePoints, int* siteContents,
                                        int* siteContentsCount, int* boreholeList, int* boreholeCount,
                                        int* descriptive, double* nodesOut, int* descriptiveCount, int* nodeCount,
                                        int* capacity, int* contents, int* contentsCount, int* contentsCapacity,
                                        int* lines, int* /*pairWork*/, int* lineCount, int* lineCapacity, int* mode,
                                        double* columnPoints, int* nodeInts, int* /*work1*/, int* /*work2*/,
                                        int* correlation, int* correlationCount)
{
    const int runs = *siteContentsCount, m = *boreholeCount;
    if (runs < 0 || m < 2 || *correlationCount < 0 || *capacity < 0 || *contentsCapacity < 0 || *lineCapacity < 0)
        return kBadInput;
    if (*mode != 2 && *mode != 3)
        return kBadInput;
    std::unordered_map<int, int> runOf; // site position -> site run
    for (int r = 0; r < runs; ++r)
    {
        const int* c = siteContents + 3 * static_cast<std::ptrdiff_t>(r);
        if (c[1] < 1 || c[2] < c[1] + 1)
            return kBadInput;
        runOf.emplace(c[0], r);
    }
    std::unordered_set<int> listed(correlation, correlation + *correlationCount);

    // The columns, at their plan distance along the boreholes.
    SectionBuilder s;
    std::vector<Column> columns(static_cast<std::size_t>(m));
    std::vector<int> nodeRun;
    std::vector<const int*> records;
    double x = 0.0, px = 0.0, py = 0.0;
    for (int i = 0; i < m; ++i)
    {
        const int position = std::abs(boreholeList[i]);
        const auto found = runOf.find(position);
        if (boreholeList[i] == 0 || found == runOf.end())
            return kBadInput;
        const int* run = siteContents + 3 * static_cast<std::ptrdiff_t>(found->second);
        const double* top = sitePoints + 3 * static_cast<std::ptrdiff_t>(run[1] - 1);
        if (i > 0)
        {
            const double step = std::hypot(top[0] - px, top[1] - py);
            if (!(step > 0.0))
                return kSameStation;
            x += step;
        }
        px = top[0];
        py = top[1];
        Column& c = columns[static_cast<std::size_t>(i)];
        c.firstNode = static_cast<int>(s.nodes.size());
        c.layers = run[2] - run[1];
        c.x = x;
        c.extended = boreholeList[i] > 0;
        double previous = 0.0;
        for (int k = run[1]; k <= run[2]; ++k)
        {
            const int* d = siteDescriptive + 5 * static_cast<std::ptrdiff_t>(k - 1);
            const double z = sitePoints[3 * static_cast<std::ptrdiff_t>(k - 1) + 2];
            if (!std::isfinite(z) || (k > run[1] && !(z < previous)))
                return kBadInput;
            previous = z;
            if (k < run[2])
                c.elements.push_back(d[2] % 1000);
            s.addNode({x, z});
            nodeRun.push_back(i + 1);
            records.push_back(d);
        }
        c.bottomNode = c.firstNode + c.layers;
    }
    const int d = static_cast<int>(s.nodes.size());
    if (d > *capacity || m > *contentsCapacity)
        return kNoRoom;

    // Depth-extrapolated boreholes reach down to their neighbours' deepest bottom.
    for (int i = 0; i < m; ++i)
    {
        Column& c = columns[static_cast<std::size_t>(i)];
        if (!c.extended)
            continue;
        double deepest = s.y(c.firstNode + c.layers);
        for (int j : {i - 1, i + 1})
            if (j >= 0 && j < m)
            {
                const Column& n = columns[static_cast<std::size_t>(j)];
                deepest = std::min(deepest, s.y(n.firstNode + n.layers));
            }
        if (deepest < s.y(c.firstNode + c.layers))
            c.bottomNode = s.addNode({c.x, deepest});
    }

    // The end columns are outline.
    for (int i : {0, m - 1})
    {
        const Column& c = columns[static_cast<std::size_t>(i)];
        for (int j = 0; j < c.layers; ++j)
            s.addEdge(c.firstNode + j, c.firstNode + j + 1, true);
        if (c.bottomNode != c.firstNode + c.layers)
            s.addEdge(c.firstNode + c.layers, c.bottomNode, true);
    }

    // Each pair of neighbours.
    for (int i = 0; i + 1 < m; ++i)
    {
        const Column& a = columns[static_cast<std::size_t>(i)];
        const Column& b = columns[static_cast<std::size_t>(i + 1)];
        std::vector<double> ma(static_cast<std::size_t>(a.layers)), mb(static_cast<std::size_t>(b.layers));
        for (int j = 0; j < a.layers; ++j)
            ma[static_cast<std::size_t>(j)] = (s.y(a.firstNode + j) + s.y(a.firstNode + j + 1)) / 2;
        for (int j = 0; j < b.layers; ++j)
            mb[static_cast<std::size_t>(j)] = (s.y(b.firstNode + j) + s.y(b.firstNode + j + 1)) / 2;
        std::vector<char> inListA(static_cast<std::size_t>(a.layers)), inListB(static_cast<std::size_t>(b.layers));
        for (int j = 0; j < a.layers; ++j)
            inListA[static_cast<std::size_t>(j)] = listed.count(a.elements[static_cast<std::size_t>(j)]) != 0;
        for (int j = 0; j < b.layers; ++j)
            inListB[static_cast<std::size_t>(j)] = listed.count(b.elements[static_cast<std::size_t>(j)]) != 0;
        std::vector<Match> matches;
        matchLayers(a.elements, ma, inListA, 0, a.layers, b.elements, mb, inListB, 0, b.layers, matches);
        if (*mode == 3)
        {
            // The other elements, within each interval the list's matches leave.
            std::vector<char> otherA(inListA.size()), otherB(inListB.size());
            for (std::size_t j = 0; j < inListA.size(); ++j)
                otherA[j] = !inListA[j];
            for (std::size_t j = 0; j < inListB.size(); ++j)
                otherB[j] = !inListB[j];
            std::vector<Match> all;
            int la = 0, lb = 0;
            for (std::size_t k = 0; k <= matches.size(); ++k)
            {
                const int ra = k < matches.size() ? matches[k].left : a.layers;
                const int rb = k < matches.size() ? matches[k].right : b.layers;
                matchLayers(a.elements, ma, otherA, la, ra, b.elements, mb, otherB, lb, rb, all);
                if (k < matches.size())
                {
                    all.push_back(matches[k]);
                    la = ra + 1;
                    lb = rb + 1;
                }
            }
            matches.swap(all);
        }
        if (matches.empty())
        {
            joinByDivider(s, a, b);
            continue;
        }
        const double topA = s.y(a.firstNode), topB = s.y(b.firstNode);
        const double botA = s.y(a.bottomNode), botB = s.y(b.bottomNode);
        // The top gap, on the top line; the inner gaps, on the line between the runs' middles; the
        // bottom gap, on the bottom line.
        joinGap(s, a, 0, matches.front().left, b, 0, matches.front().right,
                [&](double at) { return lineThrough(a.x, topA, b.x, topB, at); }, 0, 0);
        for (std::size_t k = 0; k + 1 < matches.size(); ++k)
        {
            const int loA = matches[k].left + 1, hiA = matches[k + 1].left;
            const int loB = matches[k].right + 1, hiB = matches[k + 1].right;
            const double midA = (s.y(boundaryNode(a, loA)) + s.y(boundaryNode(a, hiA))) / 2;
            const double midB = (s.y(boundaryNode(b, loB)) + s.y(boundaryNode(b, hiB))) / 2;
            joinGap(s, a, loA, hiA, b, loB, hiB, [&](double at) { return lineThrough(a.x, midA, b.x, midB, at); }, -1,
                    -1);
        }
        // The bottom gap, its outline chain from each side's bottom.
        const int loA = matches.back().left + 1, loB = matches.back().right + 1;
        joinGap(s, a, loA, a.layers, b, loB, b.layers, [&](double at) { return lineThrough(a.x, botA, b.x, botB, at); },
                a.layers, b.layers);
    }
    if (static_cast<int>(s.nodes.size()) > *capacity || static_cast<int>(s.edges.size()) > *lineCapacity)
        return kNoRoom;

    // Out: the column records, all nodes, the runs, their tops and the lines.
    for (int k = 0; k < d; ++k)
        std::copy(records[static_cast<std::size_t>(k)], records[static_cast<std::size_t>(k)] + 5,
                  descriptive + 5 * static_cast<std::ptrdiff_t>(k));
    for (std::size_t k = 0; k < s.nodes.size(); ++k)
    {
        nodesOut[2 * k] = s.nodes[k].x;
        nodesOut[2 * k + 1] = s.nodes[k].y;
        nodeInts[k] = static_cast<int>(k) < d ? nodeRun[k] : 0;
    }
    for (int i = 0; i < m; ++i)
    {
        const Column& c = columns[static_cast<std::size_t>(i)];
        contents[3 * i] = std::abs(boreholeList[i]);
        contents[3 * i + 1] = c.firstNode + 1;
        contents[3 * i + 2] = c.firstNode + c.layers + 1;
        columnPoints[2 * i] = c.x;
        columnPoints[2 * i + 1] = s.y(c.firstNode);
    }
    Network net;
    net.nodes = s.nodes;
    net.edges = s.edges;
    net.writeLines(lines);
    *descriptiveCount = d;
    *nodeCount = static_cast<int>(s.nodes.size());
    *contentsCount = m;
    *lineCount = static_cast<int>(s.edges.size());
    return 0;
}
} // namespace vdn::geo
