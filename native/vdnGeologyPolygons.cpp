// The strata polygons of a geological section and what is read from them: the polygons with
// their elements (VD_IG_L35Q), the top and bottom outline chains (VD_IG_H6), the elements on
// both sides of each line (VD_IG_L37), the column tops (VD_IG_H8), the contact nodes
// (VD_IG_H9), the network's validity (VD_IG_R24), the element at a point (VD_IG_IG2,
// VD_IG_IG3) and the renaming of elements (VD_IG_R26, VD_IG_R27, VD_IG_R25Q).

#include "VdMathematicsNativeGeology.h"

#include "vdnGeoNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

namespace vdn::geo
{
// Builds the outline ring from the edges flagged as outline, finds its corner nodes, then picks
// one of the two ways round the ring for each chain. Both chains run from left to right and hold
// 0-based node numbers. It answers false when no edge is an outline edge, when an outline node has
// other than two outline edges, or when no path between the corners can be picked; callers turn
// that into kInvalid.
bool outlineChains(const Network& net, std::vector<int>& top, std::vector<int>& bottom)
{
    // Neighbours along outline edges only, so a node inside the section keeps an empty list and is
    // skipped below.
    std::vector<std::vector<int>> next(net.nodes.size());
    int any = -1;
    for (const Edge& e : net.edges)
        if (e.outline)
        {
            next[static_cast<std::size_t>(e.a)].push_back(e.b);
            next[static_cast<std::size_t>(e.b)].push_back(e.a);
            any = e.a;
        }
    // The corner search starts from `any`, so it needs at least one outline edge.
    if (any < 0)
        return false;
    // The ends: the outline nodes of least and greatest x, each with its highest and lowest.
    int tl = any, bl = any, tr = any, br = any;
    auto at = [&](int v) { return net.nodes[static_cast<std::size_t>(v)]; };
    for (std::size_t v = 0; v < next.size(); ++v)
    {
        // A closed ring gives each of its nodes exactly two neighbours. Walking relies on this:
        // with one neighbour there is no way on, with three the way would be ambiguous.
        if (next[v].size() != 2)
        {
            if (!next[v].empty())
                return false;
            continue;
        }
        const Point p = net.nodes[v];
        const int i = static_cast<int>(v);
        // Ties in x are broken by y, so a vertical left side gives its upper node to tl and its
        // lower one to bl. Where the section tapers to a single node, both are that node.
        if (p.x < at(tl).x || (p.x == at(tl).x && p.y > at(tl).y))
            tl = i;
        if (p.x < at(bl).x || (p.x == at(bl).x && p.y < at(bl).y))
            bl = i;
        if (p.x > at(tr).x || (p.x == at(tr).x && p.y > at(tr).y))
            tr = i;
        if (p.x > at(br).x || (p.x == at(br).x && p.y < at(br).y))
            br = i;
    }
    // The two ways round the ring from `from` to `to`.
    auto walk = [&](int from, int to, int firstStep, std::vector<int>& path) {
        // Two nodes are needed to know the direction: the one just left and the one being entered.
        path.assign(1, from);
        int previous = from, v = firstStep;
        while (true)
        {
            path.push_back(v);
            if (v == to)
                return true;
            // Ends the walk when `to` lies on another ring than `from`; without this limit it
            // would circle for good.
            if (path.size() > next.size())
                return false;
            const std::vector<int>& n = next[static_cast<std::size_t>(v)];
            // Goes on to the neighbour it did not come from.
            const int w = n[0] == previous ? n[1] : n[0];
            previous = v;
            v = w;
        }
    };
    // Tries both directions from `from` and prefers the only one that does not pass `avoid`, the
    // other chain's left corner. On a rectangle with corners (0,10), (10,10), (10,0), (0,0) the
    // top goes from (0,10) straight to (10,10), because the other way passes bl at (0,0). If both
    // directions or neither pass the test, the mean height decides.
    auto pick = [&](int from, int to, int avoid, bool higher, std::vector<int>& out) {
        std::vector<int> p[2];
        bool ok[2];
        double height[2] = {0.0, 0.0};
        bool avoids[2];
        for (int k = 0; k < 2; ++k)
        {
            ok[k] = walk(from, to, next[static_cast<std::size_t>(from)][static_cast<std::size_t>(k)], p[k]);
            // Only the nodes between the two ends are searched. When tl and bl are the same node,
            // `avoid` equals `from` and both directions count as avoiding it, which leaves the
            // choice to the height.
            avoids[k] = std::find(p[k].begin() + 1, p[k].end() - 1, avoid) == p[k].end() - 1 || avoid == from || avoid == to;
            for (int v : p[k])
                height[k] += at(v).y;
            // The mean rather than the sum, so that a path does not win by having more nodes. On a
            // ring (0,0), (5,3), (10,0), (5,-3) the two ways have means 1 and -1; the top takes
            // the first, the bottom the second.
            if (!p[k].empty())
                height[k] /= static_cast<double>(p[k].size());
        }
        int k = -1;
        if (ok[0] && avoids[0] && !(ok[1] && avoids[1]))
            k = 0;
        else if (ok[1] && avoids[1] && !(ok[0] && avoids[0]))
            k = 1;
        else if (ok[0] && ok[1])
            k = (height[0] > height[1]) == higher ? 0 : 1;
        if (k < 0)
            return false;
        out = p[k];
        return true;
    };
    // The highest nodes at least and greatest x are the same only if the whole outline lies on one
    // x. There is no way across then, so each chain is a single node.
    if (tl == tr)
    {
        top.assign(1, tl);
        bottom.assign(1, bl);
        return true;
    }
    // Each chain avoids the left corner of the other, which keeps the vertical sides out of both
    // where the corners differ.
    return pick(tl, tr, bl, true, top) && pick(bl, br, tl, false, bottom);
}
namespace
{

// Relative to the larger coordinate, but never below 1e-9: a point at (5000, 20) gets 5e-6, one at
// (0.2, 0.1) gets 1e-9.
double pointTolerance(double x, double y)
{
    return 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
}

// The polygons of a polygon node list and its contents list: rings of 0-based node numbers (the
// closing repeat dropped) and their elements.
struct PolygonSet
{
    // rings and ids run in parallel: ids[k] is the element of rings[k], and k is also the place of
    // the polygon's triple in the contents list.
    std::vector<std::vector<int>> rings;
    std::vector<int> ids;

    // Each contents triple holds the element and the 1-based first and last place of its nodes in
    // the list. A nodeCount of 0 switches off the upper limit on node numbers, for callers that
    // are given no count. On false the set may hold the polygons read so far and must not be used.
    bool read(const int* list, const int* contents, int contentsCount, int nodeCount)
    {
        if (contentsCount < 0)
            return false;
        for (int k = 0; k < contentsCount; ++k)
        {
            const int* c = contents + 3 * static_cast<std::ptrdiff_t>(k);
            if (c[1] < 1 || c[2] < c[1])
                return false;
            std::vector<int> ring;
            for (int i = c[1]; i <= c[2]; ++i)
            {
                const int v = list[i - 1];
                if (v < 1 || (nodeCount > 0 && v > nodeCount))
                    return false;
                ring.push_back(v - 1);
            }
            // Nodes 4, 7, 9, 4 become the ring 3, 6, 8. The size test keeps a ring of one node
            // from being emptied.
            if (ring.size() > 1 && ring.front() == ring.back())
                ring.pop_back();
            rings.push_back(std::move(ring));
            ids.push_back(c[0]);
        }
        return true;
    }
    // The highest node number the rings name.
    static int namedNodes(const int* list, const int* contents, int contentsCount)
    {
        int n = 0;
        for (int k = 0; k < contentsCount; ++k)
        {
            const int* c = contents + 3 * static_cast<std::ptrdiff_t>(k);
            for (int i = std::max(c[1], 1); i <= c[2]; ++i)
                n = std::max(n, list[i - 1]);
        }
        return n;
    }
    // The first polygon holding p (inside or on its boundary), or -1.
    int locate(const std::vector<Point>& nodes, Point p) const
    {
        // The tolerance comes from the point asked for, not from the ring, so it is the same for
        // each polygon tried.
        const double tol = pointTolerance(p.x, p.y);
        // A point on a border shared by two polygons goes to the one listed first, so the order of
        // the contents list matters. Rings with fewer than three nodes enclose nothing and are
        // passed over.
        for (std::size_t k = 0; k < rings.size(); ++k)
            if (rings[k].size() >= 3 && ringLocate(nodes, rings[k], p, tol) != 0)
                return static_cast<int>(k);
        return -1;
    }
};

// Turns the interleaved x, y list into points; a negative count gives an empty vector.
std::vector<Point> readNodes(const double* nodes, int count)
{
    std::vector<Point> out(static_cast<std::size_t>(std::max(count, 0)));
    for (int v = 0; v < count; ++v)
        out[static_cast<std::size_t>(v)] = {nodes[2 * static_cast<std::ptrdiff_t>(v)], nodes[2 * static_cast<std::ptrdiff_t>(v) + 1]};
    return out;
}

// The override records (point pairs and their elements).
struct Overrides
{
    // Views of the caller's arrays, not copies: setSecond writes straight into them. A record is
    // four doubles, x and y of the first point and then of the second, with one int in `elements`.
    double* pairs;
    int* elements;
    int count;
    Point first(int i) const { return {pairs[4 * static_cast<std::ptrdiff_t>(i)], pairs[4 * static_cast<std::ptrdiff_t>(i) + 1]}; }
    Point second(int i) const { return {pairs[4 * static_cast<std::ptrdiff_t>(i) + 2], pairs[4 * static_cast<std::ptrdiff_t>(i) + 3]}; }
    void setSecond(int i, Point p)
    {
        pairs[4 * static_cast<std::ptrdiff_t>(i) + 2] = p.x;
        pairs[4 * static_cast<std::ptrdiff_t>(i) + 3] = p.y;
    }
};

// Gives the polygon at p element n, as an override kept with the others: an override already in
// that polygon takes the new element, else one is added at p. Answers the polygon's former
// element through n.
int renameAt(const std::vector<Point>& nodes, PolygonSet& polygons, int* contents, Point p, int& n, int& pairCount,
             double* pairs, int* pairInts, int& polygon)
{
    if (n < 0 || n > kMaxElement || !std::isfinite(p.x) || !std::isfinite(p.y))
        return kBadInput;
    polygon = polygons.locate(nodes, p);
    if (polygon < 0)
        return kNothingThere;
    const int former = polygons.ids[static_cast<std::size_t>(polygon)];
    // The set and the contents list are changed together, so a later call on the same set sees the
    // new element.
    polygons.ids[static_cast<std::size_t>(polygon)] = n;
    contents[3 * static_cast<std::ptrdiff_t>(polygon)] = n;
    // Takes the count before a record may be added, so the search below covers only the existing
    // overrides.
    Overrides o{pairs, pairInts, pairCount};
    int existing = -1;
    // An override belongs to this polygon when its first point lies there; the second point is not
    // consulted here.
    for (int i = 0; i < o.count && existing < 0; ++i)
        if (polygons.locate(nodes, o.first(i)) == polygon)
            existing = i;
    if (existing < 0)
    {
        existing = pairCount++;
        pairs[4 * static_cast<std::ptrdiff_t>(existing)] = p.x;
        pairs[4 * static_cast<std::ptrdiff_t>(existing) + 1] = p.y;
    }
    // For a new override both points are now p. An existing one keeps its first point and only its
    // second moves to p.
    o.setSecond(existing, p);
    pairInts[existing] = n;
    n = former;
    return 0;
}
} // namespace

// Gives each face its element in three steps of rising precedence: the longest contact with a
// borehole column, then the profile triples for faces that still have 0, then the overrides, which
// replace whatever was found. An id of 0 left at the end means that no step gave the face an
// element.
FaceElements faceElements(const Section& s, const Faces& faces, const int* descriptive, const int* profile,
                          int profileCount, const double* pairs, const int* pairInts, int pairCount)
{
    const Network& net = s.net;
    FaceElements out;
    out.ids.assign(faces.rings.size(), 0);
    out.onColumn.assign(faces.rings.size(), 0);
    // Stays -1 for an override that gives no face its element, which tells L35Q to leave that
    // record's points alone.
    out.overrideFace.assign(static_cast<std::size_t>(std::max(pairCount, 0)), -1);
    const auto edgeIndex = indexEdges(net);

    // Contact lengths of each face with the elements of the column segments it touches.
    std::vector<std::map<int, double>> contact(faces.rings.size());
    // The third of a node's five ints holds 1000 times the element above plus the element below,
    // so % 1000 of the upper node is the element of the segment under it: 5007 gives 7. Lengths
    // add up per element, so two segments of 2 and 3 with element 7 outweigh one of 4 with element
    // 9.
    for (const ColumnContact& c : columnContacts(s, faces))
        contact[static_cast<std::size_t>(c.face)][descriptive[5 * static_cast<std::ptrdiff_t>(c.upper) + 2] % 1000] +=
            c.length;
    for (std::size_t f = 0; f < faces.rings.size(); ++f)
    {
        double longest = -1.0;
        // The map is ordered by element and the test is strict, so at equal lengths the lower
        // element number wins.
        for (const auto& [element, length] : contact[f])
            if (length > longest)
            {
                longest = length;
                out.ids[f] = element;
            }
        out.onColumn[f] = contact[f].empty() ? 0 : 1;
        // The face touches segments of different elements. The longest still wins, but L35Q
        // reports it as kRemark.
        if (contact[f].size() > 1)
            out.mixed = true;
    }
    // Pieces the ground cut off from every column keep the element their triple names.
    const int* separator = std::find(profile, profile + profileCount, 0);
    for (const int* t = separator + 1; t + 2 < profile + profileCount + 1 && separator != profile + profileCount;
         t += 3)
    {
        // A triple names the two ends of a directed edge and the column node whose element
        // applies, all 1-based. The sign of the first number is dropped.
        const int a = std::abs(t[0]) - 1, b = t[1] - 1, c = t[2] - 1;
        const auto found = edgeIndex.find(pairKey(a, b));
        // A triple whose edge is no longer in the network, or whose column node is out of range,
        // is passed over without an error.
        if (found == edgeIndex.end() || c < 0 || c >= s.columns())
            continue;
        const int e = found->second;
        // leftFace has two places per edge: 2e for the face left of a to b and 2e + 1 for the face
        // left of b to a. If the edge is stored as 4 to 9 and the triple names 9 to 4, the second
        // place is read.
        const int f = faces.leftFace[2 * static_cast<std::size_t>(e) + (net.edges[static_cast<std::size_t>(e)].a == a ? 0 : 1)];
        // Only faces still at 0 are filled, so a contact with a column outranks the triple.
        if (f >= 0 && out.ids[static_cast<std::size_t>(f)] == 0)
            out.ids[static_cast<std::size_t>(f)] = descriptive[5 * static_cast<std::ptrdiff_t>(c) + 2] % 1000;
    }
    // Overrides: the face holding the first point (else the second) takes the element.
    for (int i = 0; i < pairCount; ++i)
    {
        const double* pair = pairs + 4 * static_cast<std::ptrdiff_t>(i);
        int face = -1;
        // The second point is tried only when no face holds the first, so an override can still
        // find its face after the outlines have moved away from its first point.
        for (const Point p : {Point{pair[0], pair[1]}, Point{pair[2], pair[3]}})
        {
            const double tol = pointTolerance(p.x, p.y);
            for (std::size_t f = 0; f < faces.rings.size() && face < 0; ++f)
                if (ringLocate(net.nodes, faces.rings[f], p, tol) == 1)
                    face = static_cast<int>(f);
            if (face >= 0)
                break;
        }
        // An override outside every face or with an element out of range is ignored rather than
        // refused, and its overrideFace stays -1.
        if (face < 0 || pairInts[i] < 0 || pairInts[i] > kMaxElement)
            continue;
        out.ids[static_cast<std::size_t>(face)] = pairInts[i];
        out.overrideFace[static_cast<std::size_t>(i)] = face;
    }
    return out;
}

extern "C"
{
    // Reads the section, builds its faces, gives them elements and writes the polygons and both
    // outline chains with 1-based node numbers. A result of kRemark still comes with complete
    // lists; it only says that a face has no element or touches several.
    VD_NATIVE_API int VD_IG_L35Q(int* descriptive, double* nodes, int* contents, int* contentsCount, int* lines,
                                 int* lineCount, int* /*lineCapacity*/, int* profile, int* profileCount,
                                 int* /*profileCapacity*/, int* polygonNodes, int* polygonNodeCount,
                                 int* polygonNodeCapacity, int* polygonContents, int* polygonCount,
                                 int* polygonCapacity, int* topOut, int* topCount, int* topCapacity,
                                 int* bottomOut, int* bottomCount, int* bottomCapacity, int* pairCount,
                                 double* pairs, int* pairInts)
    {
        if (*contentsCount < 1 || *lineCount < 0 || *profileCount < 0 || *pairCount < 0)
            return kBadInput;
        Section s;
        // No node count is passed in, so the highest number named by the boreholes and lines tells
        // how many nodes to read.
        const int n = Section::namedNodes(contents, *contentsCount, lines, *lineCount);
        if (!s.read(nodes, n, contents, *contentsCount, lines, *lineCount))
            return kBadInput;
        const Network& net = s.net;
        Faces faces;
        // Validity is tested first, so faces are built only from a network that passes.
        if (net.validate() != 0 || !net.buildFaces(faces))
            return kInvalid;
        const FaceElements elements =
            faceElements(s, faces, descriptive, profile, *profileCount, pairs, pairInts, *pairCount);
        const std::vector<int>& ids = elements.ids;
        int status = elements.mixed ? kRemark : 0;
        // The second point of each override that gave a face its element follows that face.
        Overrides o{pairs, pairInts, *pairCount};
        // pointInside gives a point of the present face, which faceElements can fall back on in a
        // later call if the first point no longer lies in a face.
        for (int i = 0; i < o.count; ++i)
            if (const int face = elements.overrideFace[static_cast<std::size_t>(i)]; face >= 0)
                o.setSecond(i, pointInside(net.nodes, faces.rings[static_cast<std::size_t>(face)]));
        for (int id : ids)
            if (id == 0)
                status = kRemark;

        std::vector<int> top, bottom;
        if (!outlineChains(net, top, bottom))
            return kInvalid;
        std::size_t listed = 0;
        // One more than the ring's size, because the list repeats the first node at the end.
        for (const std::vector<int>& r : faces.rings)
            listed += r.size() + 1;
        // All four capacities are tested before any of these lists is written, so none of them is
        // left half filled.
        if (listed > static_cast<std::size_t>(*polygonNodeCapacity) || faces.rings.size() > static_cast<std::size_t>(*polygonCapacity) ||
            top.size() > static_cast<std::size_t>(*topCapacity) || bottom.size() > static_cast<std::size_t>(*bottomCapacity))
            return kNoRoom;
        int at = 0;
        for (std::size_t f = 0; f < faces.rings.size(); ++f)
        {
            polygonContents[3 * f] = ids[f];
            // First and last places are 1-based. A first ring of 4 nodes takes places 1 to 5 with
            // its closing node, and the next ring starts at 6; after the closing node is stored,
            // `at` equals the last place.
            polygonContents[3 * f + 1] = at + 1;
            for (int v : faces.rings[f])
                polygonNodes[at++] = v + 1;
            polygonNodes[at++] = faces.rings[f].front() + 1;
            polygonContents[3 * f + 2] = at;
        }
        *polygonNodeCount = at;
        *polygonCount = static_cast<int>(faces.rings.size());
        for (std::size_t i = 0; i < top.size(); ++i)
            topOut[i] = top[i] + 1;
        for (std::size_t i = 0; i < bottom.size(); ++i)
            bottomOut[i] = bottom[i] + 1;
        *topCount = static_cast<int>(top.size());
        *bottomCount = static_cast<int>(bottom.size());
        return status;
    }

    // The outline chains alone, from nodes and lines without boreholes. Neither the network's
    // validity nor its faces are needed, only a proper outline ring.
    VD_NATIVE_API int VD_IG_H6(double* nodes, int* lines, int* lineCount, int* /*work*/, int* topOut, int* topCount,
                               int* topCapacity, int* bottomOut, int* bottomCount, int* bottomCapacity)
    {
        if (*lineCount < 0)
            return kBadInput;
        Network net;
        const int n = Section::namedNodes(nullptr, 0, lines, *lineCount);
        net.nodes = readNodes(nodes, n);
        if (!net.readLines(lines, *lineCount))
            return kBadInput;
        std::vector<int> top, bottom;
        if (!outlineChains(net, top, bottom))
            return kInvalid;
        if (top.size() > static_cast<std::size_t>(*topCapacity) || bottom.size() > static_cast<std::size_t>(*bottomCapacity))
            return kNoRoom;
        for (std::size_t i = 0; i < top.size(); ++i)
            topOut[i] = top[i] + 1;
        for (std::size_t i = 0; i < bottom.size(); ++i)
            bottomOut[i] = bottom[i] + 1;
        *topCount = static_cast<int>(top.size());
        *bottomCount = static_cast<int>(bottom.size());
        return 0;
    }

    // Looks up each line in both directions among the directed polygon sides. Neighbouring
    // polygons run along a shared line in opposite directions, so each direction finds at most the
    // polygon on its own side.
    VD_NATIVE_API int VD_IG_L37(int* polygonNodes, int* polygonContents, int* polygonCount, int* lines,
                                int* lineCount, int* out)
    {
        if (*polygonCount < 0 || *lineCount < 0)
            return kBadInput;
        PolygonSet polygons;
        if (!polygons.read(polygonNodes, polygonContents, *polygonCount, 0))
            return kBadInput;
        // The polygon left of each directed side (rings run counter-clockwise).
        std::unordered_map<std::uint64_t, int> left;
        for (std::size_t k = 0; k < polygons.rings.size(); ++k)
        {
            const std::vector<int>& r = polygons.rings[k];
            for (std::size_t i = 0; i < r.size(); ++i)
            {
                const int a = r[i], b = r[(i + 1) % r.size()];
                // The start node fills the upper 32 bits and the end node the lower ones, so a to
                // b and b to a are different keys. The cast through uint32_t keeps the sign of an
                // int from spreading into the upper half.
                left[(static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b)] =
                    polygons.ids[k];
            }
        }
        auto side = [&](int a, int b) {
            const auto f = left.find((static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b));
            // 0 stands for no polygon on that side, as along the outline.
            return f == left.end() ? 0 : f->second;
        };
        for (int k = 0; k < *lineCount; ++k)
        {
            const int a = std::abs(lines[2 * k]) - 1, b = lines[2 * k + 1] - 1;
            // With element 7 on the left and 12 on the right the result is 7012; with nothing on
            // the right it is 7000. The two can be told apart only while elements stay below 1000.
            out[k] = 1000 * side(a, b) + side(b, a);
        }
        return 0;
    }

    // Copies the coordinates of each borehole's first node. The caller must supply coordinates for
    // every node named, since no node count is passed to check against.
    VD_NATIVE_API int VD_IG_H8(double* nodes, int* contents, int* contentsCount, double* out)
    {
        if (*contentsCount < 0)
            return kBadInput;
        // All records are checked before the first is written, so a refusal leaves `out`
        // untouched.
        for (int r = 0; r < *contentsCount; ++r)
            if (contents[3 * r + 1] < 1)
                return kBadInput;
        for (int r = 0; r < *contentsCount; ++r)
        {
            const int v = contents[3 * r + 1] - 1;
            out[2 * r] = nodes[2 * v];
            out[2 * r + 1] = nodes[2 * v + 1];
        }
        return 0;
    }

    // Lists the 1-based column nodes where two different known elements meet. The caller's `out`
    // must have room for every column node in the worst case; outCount is set only on success.
    VD_NATIVE_API int VD_IG_H9(int* descriptive, int* descriptiveCount, int* contents, int* contentsCount, int* out,
                               int* outCount)
    {
        if (*descriptiveCount < 0 || *contentsCount < 0)
            return kBadInput;
        int n = 0;
        for (int r = 0; r < *contentsCount; ++r)
        {
            const int first = contents[3 * r + 1], last = contents[3 * r + 2];
            if (first < 1 || last < first || last > *descriptiveCount)
                return kBadInput;
            for (int v = first; v <= last; ++v)
            {
                const int e = descriptive[5 * (v - 1) + 2], above = e / 1000, below = e % 1000;
                // 5007 is a contact. 5005 is not, as the element does not change, nor are 7 and
                // 5000, where one side has no element.
                if (above != 0 && below != 0 && above != below)
                    out[n++] = v;
            }
        }
        *outCount = n;
        return 0;
    }

    // Answers 0 for a valid section, else the code of the first fault met. The tests go from
    // readable numbers to finite coordinates, to the columns and finally to the network as a
    // whole, each relying on the ones before.
    VD_NATIVE_API int VD_IG_R24(double* nodes, int* nodeCount, int* contents, int* contentsCount, int* lines,
                                int* lineCount)
    {
        Section s;
        if (*nodeCount < 0 || *contentsCount < 0 || *lineCount < 0)
            return kFaultNodeNumber;
        if (!s.read(nodes, *nodeCount, contents, *contentsCount, lines, *lineCount))
            return kFaultNodeNumber;
        // Must precede the column test: comparisons with NaN would fail there and report the wrong
        // fault.
        for (const Point& p : s.net.nodes)
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return kFaultNotFinite;
        // A column runs straight down.
        for (std::size_t r = 0; r < s.runFirst.size(); ++r)
            for (int v = s.runFirst[r]; v < s.runLast[r]; ++v)
            {
                const Point a = s.net.nodes[static_cast<std::size_t>(v)], b = s.net.nodes[static_cast<std::size_t>(v + 1)];
                // x must match exactly and y must fall at every step, so heights 10, 7, 7 are
                // refused at the second step.
                if (a.x != b.x || !(b.y < a.y))
                    return kFaultNodeNumber;
            }
        return s.net.validate();
    }

    // Finds the first polygon holding the point and gives its element and 1-based number. If there
    // is none, both are 0 and the result is kRemark.
    VD_NATIVE_API int VD_IG_IG2(double* nodes, int* polygonNodes, int* polygonContents, int* polygonCount, double* x,
                                double* y, int* element, int* number)
    {
        PolygonSet polygons;
        if (!polygons.read(polygonNodes, polygonContents, *polygonCount, 0))
            return kBadInput;
        const int n = PolygonSet::namedNodes(polygonNodes, polygonContents, *polygonCount);
        const int k = polygons.locate(readNodes(nodes, n), {*x, *y});
        *element = k < 0 ? 0 : polygons.ids[static_cast<std::size_t>(k)];
        *number = k + 1;
        return k < 0 ? kRemark : 0;
    }

    // The same search as in IG2, but the polygon is returned as a list of at most one entry;
    // `borders` is not written when nothing is found.
    VD_NATIVE_API int VD_IG_IG3(double* nodes, int* polygonNodes, int* polygonContents, int* polygonCount, double* x,
                                double* y, int* borders, int* borderCount, int* /*work*/, int* element)
    {
        PolygonSet polygons;
        if (!polygons.read(polygonNodes, polygonContents, *polygonCount, 0))
            return kBadInput;
        const int n = PolygonSet::namedNodes(polygonNodes, polygonContents, *polygonCount);
        const int k = polygons.locate(readNodes(nodes, n), {*x, *y});
        *element = k < 0 ? 0 : polygons.ids[static_cast<std::size_t>(k)];
        *borderCount = k < 0 ? 0 : 1;
        if (k >= 0)
            borders[0] = k + 1;
        return k < 0 ? kRemark : 0;
    }

    // Renames every polygon that has the element `from` by running renameAt once at a point inside
    // each. If there is none, it succeeds without changes. The caller's pair arrays need room for
    // one more record per renamed polygon.
    VD_NATIVE_API int VD_IG_R26(double* nodes, int* /*contents*/, int* /*contentsCount*/, int* polygonNodes,
                                int* polygonContents, int* polygonCount, int* from, int* to, int* pairCount,
                                double* pairs, int* pairInts)
    {
        if (*from < 0 || *from > kMaxElement || *to < 0 || *to > kMaxElement || *pairCount < 0)
            return kBadInput;
        PolygonSet polygons;
        if (!polygons.read(polygonNodes, polygonContents, *polygonCount, 0))
            return kBadInput;
        const std::vector<Point> at = readNodes(nodes, PolygonSet::namedNodes(polygonNodes, polygonContents, *polygonCount));
        // Each renamed polygon gets (or updates) an override at a point inside it; copies first,
        // so that a refusal changes nothing.
        std::vector<int> renamed;
        // Collected before any renaming, because renameAt changes polygons.ids while the second
        // loop runs.
        for (std::size_t k = 0; k < polygons.rings.size(); ++k)
            if (polygons.ids[k] == *from && polygons.rings[k].size() >= 3)
                renamed.push_back(static_cast<int>(k));
        int count = *pairCount;
        std::vector<int> contentsCopy(polygonContents, polygonContents + 3 * static_cast<std::ptrdiff_t>(*polygonCount));
        // Sized for the worst case, in which no renamed polygon has an override yet and each adds
        // one.
        std::vector<double> pairsCopy(4 * (static_cast<std::size_t>(count) + renamed.size()), 0.0);
        std::copy(pairs, pairs + 4 * static_cast<std::ptrdiff_t>(count), pairsCopy.begin());
        std::vector<int> intsCopy(static_cast<std::size_t>(count) + renamed.size(), 0);
        std::copy(pairInts, pairInts + count, intsCopy.begin());
        for (int k : renamed)
        {
            // Set afresh on every pass, since renameAt overwrites n with the former element.
            int n = *to, polygon = -1;
            const Point p = pointInside(at, polygons.rings[static_cast<std::size_t>(k)]);
            const int code = renameAt(at, polygons, contentsCopy.data(), p, n, count, pairsCopy.data(), intsCopy.data(), polygon);
            if (code != 0)
                return code;
        }
        std::copy(contentsCopy.begin(), contentsCopy.end(), polygonContents);
        // Copies back only the records in use; `count` may be smaller than the room allowed for.
        std::copy(pairsCopy.begin(), pairsCopy.begin() + 4 * static_cast<std::ptrdiff_t>(count), pairs);
        std::copy(intsCopy.begin(), intsCopy.begin() + count, pairInts);
        *pairCount = count;
        return 0;
    }

    // Renames the one polygon at (x, y). `element` goes in as the new element and comes back as
    // the former one, so a second call with the same point and the returned value restores the
    // polygon's element.
    VD_NATIVE_API int VD_IG_R27(double* nodes, int* /*contents*/, int* /*contentsCount*/, int* polygonNodes,
                                int* polygonContents, int* polygonCount, double* x, double* y, int* element,
                                int* pairCount, double* pairs, int* pairInts)
    {
        if (*pairCount < 0)
            return kBadInput;
        PolygonSet polygons;
        if (!polygons.read(polygonNodes, polygonContents, *polygonCount, 0))
            return kBadInput;
        const std::vector<Point> at = readNodes(nodes, PolygonSet::namedNodes(polygonNodes, polygonContents, *polygonCount));
        int n = *element, polygon = -1, count = *pairCount;
        // Work on copies so that a refusal changes nothing.
        std::vector<int> contentsCopy(polygonContents, polygonContents + 3 * static_cast<std::ptrdiff_t>(*polygonCount));
        // One record more than now, as a single renaming adds at most one override.
        std::vector<double> pairsCopy(4 * (static_cast<std::size_t>(count) + 1), 0.0);
        std::copy(pairs, pairs + 4 * static_cast<std::ptrdiff_t>(count), pairsCopy.begin());
        std::vector<int> intsCopy(static_cast<std::size_t>(count) + 1, 0);
        std::copy(pairInts, pairInts + count, intsCopy.begin());
        const int code = renameAt(at, polygons, contentsCopy.data(), {*x, *y}, n, count, pairsCopy.data(), intsCopy.data(), polygon);
        if (code != 0)
            return code;
        std::copy(contentsCopy.begin(), contentsCopy.end(), polygonContents);
        std::copy(pairsCopy.begin(), pairsCopy.begin() + 4 * static_cast<std::ptrdiff_t>(count), pairs);
        std::copy(intsCopy.begin(), intsCopy.begin() + count, pairInts);
        *pairCount = count;
        *element = n;
        return 0;
    }

    // Renames the polygon at a point as R27 does and, if asked, carries the new element into the
    // borehole records along it. `element` returns the former element. Columns are touched only
    // after renameAt has succeeded, so a refusal changes nothing.
    VD_NATIVE_API int VD_IG_R25Q(int* descriptive, double* nodes, int* contents, int* contentsCount, int* polygonNodes,
                                 int* polygonContents, int* polygonCount, double* x, double* y, int* element,
                                 int* result, int* resultCount, int* /*work1*/, int* /*work2*/, int* pairCount,
                                 double* pairs, int* pairInts, int* columnsToo)
    {
        if (*pairCount < 0 || *contentsCount < 0)
            return kBadInput;
        PolygonSet polygons;
        if (!polygons.read(polygonNodes, polygonContents, *polygonCount, 0))
            return kBadInput;
        // Column nodes are included because the midpoints of column segments are needed below, and
        // the polygons need not name every one of them.
        int n = std::max(PolygonSet::namedNodes(polygonNodes, polygonContents, *polygonCount),
                         Section::namedNodes(contents, *contentsCount, nullptr, 0));
        const std::vector<Point> at = readNodes(nodes, n);
        int value = *element, polygon = -1, count = *pairCount;
        std::vector<int> contentsCopy(polygonContents, polygonContents + 3 * static_cast<std::ptrdiff_t>(*polygonCount));
        std::vector<double> pairsCopy(4 * (static_cast<std::size_t>(count) + 1), 0.0);
        std::copy(pairs, pairs + 4 * static_cast<std::ptrdiff_t>(count), pairsCopy.begin());
        std::vector<int> intsCopy(static_cast<std::size_t>(count) + 1, 0);
        std::copy(pairInts, pairInts + count, intsCopy.begin());
        const int code = renameAt(at, polygons, contentsCopy.data(), {*x, *y}, value, count, pairsCopy.data(),
                                  intsCopy.data(), polygon);
        if (code != 0)
            return code;
        // With a final int of 0 the column records of the segments in the polygon change too: the
        // element below the upper node and above the lower one; the result lists those nodes.
        int listed = 0;
        if (*columnsToo == 0)
        {
            const std::vector<int>& ring = polygons.rings[static_cast<std::size_t>(polygon)];
            // *element still holds the new element here; the former one waits in `value` and is
            // stored only at the end.
            const int renamed = *element;
            for (int r = 0; r < *contentsCount; ++r)
                for (int v = contents[3 * r + 1]; v < contents[3 * r + 2]; ++v)
                {
                    const Point a = at[static_cast<std::size_t>(v - 1)], b = at[static_cast<std::size_t>(v)];
                    const Point m{(a.x + b.x) / 2, (a.y + b.y) / 2};
                    // A segment counts when its midpoint is inside the ring or on its border,
                    // since a polygon's side can run along the column. Testing an end node instead
                    // would also catch segments that merely touch a corner.
                    if (ringLocate(at, ring, m, pointTolerance(m.x, m.y)) == 0)
                        continue;
                    // v is 1-based, so v - 1 is the upper node's record and v the lower one's.
                    // With new element 9, an upper 5007 becomes 5009 and a lower 7012 becomes
                    // 9012; the halves facing other segments are kept.
                    int* upper = descriptive + 5 * static_cast<std::ptrdiff_t>(v - 1) + 2;
                    int* lower = descriptive + 5 * static_cast<std::ptrdiff_t>(v) + 2;
                    *upper = *upper / 1000 * 1000 + renamed;
                    *lower = renamed * 1000 + *lower % 1000;
                    // Successive segments share a node: segments 3 to 4 and 4 to 5 list 3, 4, 5,
                    // with 4 only once.
                    if (listed == 0 || result[listed - 1] != v)
                        result[listed++] = v;
                    result[listed++] = v + 1;
                }
        }
        std::copy(contentsCopy.begin(), contentsCopy.end(), polygonContents);
        std::copy(pairsCopy.begin(), pairsCopy.begin() + 4 * static_cast<std::ptrdiff_t>(count), pairs);
        std::copy(intsCopy.begin(), intsCopy.begin() + count, pairInts);
        *pairCount = count;
        *resultCount = listed;
        *element = value;
        return 0;
    }
}
} // namespace vdn::geo
