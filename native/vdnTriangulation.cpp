#include "vdnTriangulation.h"

#include "vdnPredicates.h"
#include "vdnTinParallel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <utility>

namespace
{
// The Hilbert curve's digits, four bits of x and four of y at a time. Walking the curve down
// from the top bit, each quadrant turns the sub-square below it: reflected (both coordinates
// complemented) in the lower right quadrant, x and y swapped in both lower quadrants. The
// turns commute, so their sum is a state of two bits: bit 0 complemented, bit 1 swapped. Entry
// state * 256 + x * 16 + y holds the four digits (two bits each, high first) and, from bit 8,
// the state after them.
constexpr std::array<std::uint16_t, 1024> kTinHilbertSteps = []
{
    std::array<std::uint16_t, 1024> steps{};
    for (unsigned state = 0; state < 4; ++state)
        for (unsigned xs = 0; xs < 16; ++xs)
            for (unsigned ys = 0; ys < 16; ++ys)
            {
                unsigned complemented = state & 1u, swapped = state >> 1, digits = 0;
                for (int k = 3; k >= 0; --k)
                {
                    const unsigned xb = (xs >> k) & 1u, yb = (ys >> k) & 1u;
                    const unsigned rx = (swapped ? yb : xb) ^ complemented;
                    const unsigned ry = (swapped ? xb : yb) ^ complemented;
                    digits |= ((3u * rx) ^ ry) << (2 * k);
                    if (ry == 0)
                    {
                        complemented ^= rx;
                        swapped ^= 1u;
                    }
                }
                steps[state * 256 + xs * 16 + ys] =
                    static_cast<std::uint16_t>(digits | ((complemented | (swapped << 1)) << 8));
            }
    return steps;
}();

// Position of (x, y), each 0..8191, along a Hilbert curve over the 8192 x 8192 grid. The 13
// bits are read as 16: the three zero bits on top give zero digits and swap three times, so
// the walk starts swapped to stand unswapped at the top bit that counts.
std::uint32_t tinHilbertKey(std::uint32_t x, std::uint32_t y)
{
    std::uint32_t d = 0, state = 2;
    for (int k = 12; k >= 0; k -= 4)
    {
        const std::uint32_t step = kTinHilbertSteps[state * 256 + ((x >> k) & 15u) * 16 + ((y >> k) & 15u)];
        d = (d << 8) | (step & 0xffu);
        state = step >> 8;
    }
    return d;
}

// Sorts keys (curve position in the high 32 bits, vertex in the low) by their high half, a
// byte at a time (few enough buckets for the scatter to stay in cache); stable, so keys of
// equal position keep their order. Each byte's pass counts and scatters in chunks on several
// threads: a chunk's keys go after those of the chunks before it with the same byte.
void tinRadixSort(vdn::TinVector<std::uint64_t>& keys, std::size_t first, std::size_t last,
                  vdn::TinVector<std::uint64_t>& scratch)
{
    const std::size_t count = last - first;
    if (count < 512)
    {
        std::sort(keys.begin() + first, keys.begin() + last);
        return;
    }
    scratch.resize(count);
    std::uint64_t* src = keys.data() + first;
    std::uint64_t* dst = scratch.data();
    constexpr std::size_t grain = std::size_t(1) << 15;
    const std::size_t chunks = vdn::tinChunks(count, grain);
    std::vector<std::array<std::size_t, 256>> bucket(chunks);
    for (int b = 0; b < 4; ++b)
    {
        const int shift = 32 + 8 * b;
        vdn::tinParallel(count, grain,
                         [&](std::size_t c, std::size_t from, std::size_t to)
                         {
                             std::array<std::size_t, 256>& n = bucket[c];
                             n.fill(0);
                             for (std::size_t i = from; i < to; ++i)
                                 ++n[(src[i] >> shift) & 0xffu];
                         });
        std::size_t sum = 0;
        for (std::size_t digit = 0; digit < 256; ++digit)
            for (std::size_t c = 0; c < chunks; ++c)
            {
                const std::size_t n = bucket[c][digit];
                bucket[c][digit] = sum;
                sum += n;
            }
        vdn::tinParallel(count, grain,
                         [&](std::size_t c, std::size_t from, std::size_t to)
                         {
                             std::array<std::size_t, 256>& at = bucket[c];
                             for (std::size_t i = from; i < to; ++i)
                                 dst[at[(src[i] >> shift) & 0xffu]++] = src[i];
                         });
        std::swap(src, dst);
    }
    // Four passes: the sorted keys are back in place.
}

// q lies strictly between p and r, the three being on one line (exact comparisons).
bool tinStrictlyBetween(const double* p, const double* r, const double* q)
{
    const int axis = std::fabs(r[0] - p[0]) >= std::fabs(r[1] - p[1]) ? 0 : 1;
    if (p[axis] < r[axis])
        return p[axis] < q[axis] && q[axis] < r[axis];
    return r[axis] < q[axis] && q[axis] < p[axis];
}

// The first edge of a triangle, trying them from edge r on (r, r + 1, r + 2 modulo 3), whose bit
// is set in the mask (1..7).
constexpr std::array<std::array<std::uint8_t, 8>, 3> kTinFirstEdgeFrom = []
{
    std::array<std::array<std::uint8_t, 8>, 3> first{};
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned mask = 1; mask < 8; ++mask)
            for (unsigned k = 3; k-- > 0;)
            {
                const unsigned j = (r + k) % 3;
                if ((mask >> j) & 1u)
                    first[r][mask] = static_cast<std::uint8_t>(j);
            }
    return first;
}();

inline std::uint64_t tinEdgeKey(int a, int b)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}
} // namespace

namespace vdn
{
void TinMesh::coverOutside(const double* q)
{
    if (m_low[0] > m_high[0])
    {
        m_low[0] = m_high[0] = q[0];
        m_low[1] = m_high[1] = q[1];
    }
    else
        for (int k = 0; k < 2; ++k)
        {
            m_low[k] = std::min(m_low[k], q[k]);
            m_high[k] = std::max(m_high[k], q[k]);
        }
    m_bounds = SetBounds::forSpan(std::max(m_high[0] - m_low[0], m_high[1] - m_low[1]));
}

int TinMesh::addVertex(double x, double y, double height, int name)
{
    const double q[2] = {x, y};
    cover(q);
    label.push_back(name < 0 ? vertexCount() : name);
    xy.push_back(x);
    xy.push_back(y);
    z.push_back(height);
    representative.push_back(-1);
    m_vertexEdge.push_back(-1);
    return vertexCount() - 1;
}

int TinMesh::appendVertices(int count)
{
    const int first = vertexCount();
    const std::size_t total = static_cast<std::size_t>(first) + static_cast<std::size_t>(count);
    label.resize(total);
    xy.resize(2 * total);
    z.resize(total);
    representative.resize(total);
    m_vertexEdge.resize(total + 1);
    int* const rep = representative.data() + first;
    int* const edge = m_vertexEdge.data() + first + 1;
    tinParallel(static_cast<std::size_t>(count), std::size_t(1) << 16,
                [&](std::size_t, std::size_t from, std::size_t to)
                {
                    std::fill(rep + from, rep + to, -1);
                    std::fill(edge + from, edge + to, -1);
                });
    return first;
}

void TinMesh::coverVertices(int first, int count)
{
    if (count <= 0)
        return;
    // In chunks, each taking its box from its own first vertex; the boxes are met in order, which
    // keeps of equal values (0.0 and -0.0) the first, as one pass from the first vertex would.
    constexpr std::size_t grain = std::size_t(1) << 15;
    std::vector<std::array<double, 4>> boxes(tinChunks(static_cast<std::size_t>(count), grain));
    tinParallel(static_cast<std::size_t>(count), grain,
                [&](std::size_t c, std::size_t from, std::size_t to)
                {
                    const double* p = pt(first + static_cast<int>(from));
                    std::array<double, 4> box = {p[0], p[1], p[0], p[1]};
                    for (std::size_t k = from + 1; k < to; ++k)
                    {
                        p += 2;
                        box[0] = std::min(box[0], p[0]);
                        box[2] = std::max(box[2], p[0]);
                        box[1] = std::min(box[1], p[1]);
                        box[3] = std::max(box[3], p[1]);
                    }
                    boxes[c] = box;
                });
    std::array<double, 4> box = boxes[0];
    for (std::size_t c = 1; c < boxes.size(); ++c)
    {
        box[0] = std::min(box[0], boxes[c][0]);
        box[1] = std::min(box[1], boxes[c][1]);
        box[2] = std::max(box[2], boxes[c][2]);
        box[3] = std::max(box[3], boxes[c][3]);
    }
    cover(box.data());
    cover(box.data() + 2);
}

void TinMesh::setTriangle(int t, int a, int b, int c)
{
    int* r = m_tri[t].corner;
    r[0] = a;
    r[1] = b;
    r[2] = c;
}

bool TinMesh::ghostConflicts(const Triangle& tr, const double* q) const
{
    const int a = tr.corner[0], b = tr.corner[1], c = tr.corner[2];
    int p = -1, r = -1;
    if (c == kGhost)
        p = a, r = b;
    else if (a == kGhost)
        p = b, r = c;
    else if (b == kGhost)
        p = c, r = a;
    else
        return incircle(pt(a), pt(b), pt(c), q, m_bounds) > 0.0;
    // A ghost triangle: the open half-plane beyond its hull edge p-r, and the open edge.
    const double o = orient2d(pt(p), pt(r), q, m_bounds);
    if (o != 0.0)
        return o > 0.0;
    return tinStrictlyBetween(pt(p), pt(r), q);
}

TinMesh::Location TinMesh::locate(const double* q, int start)
{
    int t = start;
    if (t < 0 || t >= triangleSlots())
        t = 0;
    if (isGhost(t))
    {
        for (int j = 0; j < 3; ++j)
            if (cornerAt(3 * t + j) != kGhost && cornerAt(3 * t + (j + 1) % 3) != kGhost)
            {
                t = twinAt(3 * t + j) / 3;
                break;
            }
    }
    // The edge of t the walk came in by (3: none): never crossed back.
    int came = 3;
    const long long limit = 8LL * triangleSlots() + 64;
    const double bound = m_bounds.orient;
    // The generator's state is held here and stored back on the way out.
    std::uint32_t random = m_random;
    // Held here, read once rather than at each step.
    const Triangle* const tri = m_tri.data();
    const double* const coords = xy.data();
    const double qx = q[0], qy = q[1];
    for (long long step = 0; step < limit; ++step)
    {
        // The walk stays on real triangles. The three orientations of q against the edges, as
        // orient2d computes them before its filters, at once; an edge is decided when its
        // value is beyond the set's bound, else through the filters. The edges are tried from
        // a random one on: the first one with q on its right is crossed. The outcomes are
        // gathered in bits and the edge taken from a table. The neighbour across it is then
        // picked among the three read with the record by branches on the edge: predicted, they
        // let the next triangle's record be read before the orientations are known, where a
        // load at an address computed from the edge would wait for them.
        const unsigned r = nextRandom(random) % 3u;
        const Triangle& tr = tri[t];
        const int g0 = tr.twin[0], g1 = tr.twin[1], g2 = tr.twin[2];
        const int n0 = static_cast<int>(static_cast<unsigned>(g0) / 3u);
        const int n1 = static_cast<int>(static_cast<unsigned>(g1) / 3u);
        const int n2 = static_cast<int>(static_cast<unsigned>(g2) / 3u);
        const double* p0 = coords + 2 * static_cast<std::ptrdiff_t>(tr.corner[0]);
        const double* p1 = coords + 2 * static_cast<std::ptrdiff_t>(tr.corner[1]);
        const double* p2 = coords + 2 * static_cast<std::ptrdiff_t>(tr.corner[2]);
        const double u0x = p0[0] - qx, u0y = p0[1] - qy;
        const double u1x = p1[0] - qx, u1y = p1[1] - qy;
        const double u2x = p2[0] - qx, u2y = p2[1] - qy;
        double o[3] = {u0x * u1y - u0y * u1x, u1x * u2y - u1y * u2x, u2x * u0y - u2y * u0x};
        const unsigned others = ~(1u << came) & 7u;
        // Mostly all three are beyond the bound: one test of their least before the edges one
        // by one. A finite bound comes from a span too small for the products to overflow, so
        // no NaN can slip past the minimum; an infinite one sends every step to the edges.
        unsigned unsure = 0;
        if (!(std::min(std::min(std::fabs(o[0]), std::fabs(o[1])), std::fabs(o[2])) > bound))
        {
            unsure = (static_cast<unsigned>(!(std::fabs(o[0]) > bound)) |
                      static_cast<unsigned>(!(std::fabs(o[1]) > bound)) << 1 |
                      static_cast<unsigned>(!(std::fabs(o[2]) > bound)) << 2) &
                     others;
            for (int j = 0; j < 3; ++j)
                if ((unsure >> j) & 1u)
                    o[j] = orient2d(pt(tr.corner[j]), pt(tr.corner[j < 2 ? j + 1 : 0]), q);
        }
        const unsigned right = (static_cast<unsigned>(o[0] < 0.0) | static_cast<unsigned>(o[1] < 0.0) << 1 |
                                static_cast<unsigned>(o[2] < 0.0) << 2) &
                               others;
        if (right != 0)
        {
            const unsigned e = kTinFirstEdgeFrom[r][right];
            const int g = e == 0 ? g0 : (e == 1 ? g1 : g2);
            const int n = e == 0 ? n0 : (e == 1 ? n1 : n2);
            if (isGhost(n))
            {
                m_random = random;
                m_last = t;
                return {n, 3, g - 3 * n};
            }
            t = n;
            came = g - 3 * n;
            continue;
        }
        // The next search starts here: points come in spatial order. The cavity search that
        // follows tests the neighbours first: their records are fetched now.
        m_random = random;
        m_last = t;
        for (const int g : tr.twin)
            __builtin_prefetch(&m_tri[static_cast<unsigned>(g) / 3u]);
        // Only an edge decided by the filters can hold q.
        if (unsure == 0)
            return {t, 0, 0};
        if (came < 3)
            o[came] = 1.0;
        int zeros = 0, zeroEdge = -1, nonZero = -1;
        for (int j = 0; j < 3; ++j)
        {
            if (o[j] == 0.0)
            {
                ++zeros;
                zeroEdge = j;
            }
            else
                nonZero = j;
        }
        if (zeros == 0)
            return {t, 0, 0};
        if (zeros == 1)
            return {t, 1, zeroEdge};
        // On two edges: the corner opposite the third.
        return {t, 2, (nonZero + 2) % 3};
    }
    m_random = random;
    // The walk did not settle (not expected): search every real triangle.
    for (int s = 0; s < triangleSlots(); ++s)
    {
        if (isGhost(s))
            continue;
        double o[3];
        bool inside = true;
        for (int j = 0; j < 3 && inside; ++j)
        {
            o[j] = orient2d(pt(cornerAt(3 * s + j)), pt(cornerAt(3 * s + (j + 1) % 3)), q);
            inside = o[j] >= 0.0;
        }
        if (!inside)
            continue;
        int zeros = 0, zeroEdge = -1, nonZero = -1;
        for (int j = 0; j < 3; ++j)
            (o[j] == 0.0) ? (++zeros, zeroEdge = j) : (nonZero = j);
        if (zeros == 0)
            return {s, 0, 0};
        if (zeros == 1)
            return {s, 1, zeroEdge};
        return {s, 2, (nonZero + 2) % 3};
    }
    // Outside the hull: any ghost triangle whose hull edge sees the point.
    for (int s = 0; s < triangleSlots(); ++s)
        if (isGhost(s) && inConflict(s, q))
            return {s, 3, 0};
    return {0, 0, 0};
}

void TinMesh::fan(int v, const int* slots, std::size_t slotCount, const BorderEdge* border, std::size_t count)
{
    // Room for the new triangles first: the records are written through one pointer.
    if (count > slotCount)
    {
        const std::size_t needed = static_cast<std::size_t>(m_slotCount) + (count - slotCount);
        if (needed > m_tri.size())
            growSlots(std::max(needed, 2 * m_tri.size()));
    }
    Triangle* const tri = m_tri.data();
    // Held here: the records written below could otherwise be the member.
    int slotCountNow = m_slotCount;
    // Each border vertex starts one new triangle (edge 0 of it leaves the vertex): the half-edge
    // recorded for the vertex finds the triangle that follows around v.
    int* const vertexEdges = m_vertexEdge.data() + 1;
    if (m_newTriangles.size() < count)
        m_newTriangles.resize(std::max<std::size_t>(count, 2 * m_newTriangles.size()));
    int* const made = m_newTriangles.data();
    m_newCount = count;
    int realOne = -1;
    for (std::size_t i = 0; i < count; ++i)
    {
        int t;
        if (i < slotCount)
            t = slots[i];
        else
        {
            t = slotCountNow++;
            tri[t].stamp = 0;
            tri[t].spare = 0;
        }
        made[i] = t;
        const BorderEdge& e = border[i];
        Triangle& tr = tri[t];
        tr.corner[0] = e.a;
        tr.corner[1] = e.b;
        tr.corner[2] = v;
        tr.flags[0] = e.flags;
        tr.flags[1] = 0;
        tr.flags[2] = 0;
        tr.twin[0] = e.twin;
        tri[e.across].twin[e.twin - 3 * e.across] = 3 * t;
        vertexEdges[e.a] = 3 * t;
        realOne = (e.a | e.b) >= 0 ? t : realOne;
    }
    m_slotCount = slotCountNow;
    for (std::size_t i = 0; i < count; ++i)
    {
        const int following = vertexEdges[border[i].b];
        const int t = made[i];
        tri[t].twin[1] = following + 2;
        tri[static_cast<unsigned>(following) / 3u].twin[2] = 3 * t + 1;
    }
    if (realOne >= 0)
    {
        vertexEdges[v] = 3 * realOne + 2;
        m_last = realOne;
    }
    else
        vertexEdges[v] = 3 * made[0] + 2;
}

int TinMesh::insertCavity(int v, const Location& loc, double tolerance)
{
    if (loc.kind == 2)
        return cornerAt(3 * loc.triangle + loc.index);
    const double* q = pt(v);
    if (m_stampNow >= 0xfffffff0u)
    {
        for (std::size_t i = 0; i < m_tri.size(); ++i)
            m_tri[i].stamp = 0;
        m_stampNow = 0;
    }
    m_stampNow += 2;
    const std::uint32_t inside = m_stampNow, outside = m_stampNow + 1;
    if (m_cavity.size() < 64)
    {
        m_cavity.resize(64);
        m_cavityEntry.resize(64);
    }
    if (m_borderEdges.size() < 64)
        m_borderEdges.resize(64);
    int* cavity = m_cavity.data();
    std::uint8_t* entry = m_cavityEntry.data();
    BorderEdge* border = m_borderEdges.data();
    std::size_t cavityCount = 1, borderCount = 0;
    std::size_t room = std::min(m_cavity.size(), m_borderEdges.size());
    cavity[0] = loc.triangle;
    Triangle* const tri = m_tri.data();
    tri[loc.triangle].stamp = inside;
    // Held here: the records' flag bytes written below could otherwise be the members' bytes.
    const double* const coords = xy.data();
    const SetBounds bounds = m_bounds;
    // Whether q lies strictly inside the circle of the triangle, or for a ghost triangle in the
    // open half-plane beyond its hull edge or on the open edge.
    auto conflictsWith = [&](const Triangle& tr) __attribute__((always_inline))
    {
        const int* c = tr.corner;
        // kGhost is the only negative corner.
        if ((c[0] | c[1] | c[2]) >= 0)
            return incircle(coords + 2 * c[0], coords + 2 * c[1], coords + 2 * c[2], q, bounds) > 0.0;
        return ghostConflicts(tr, q);
    };
    // Breadth first from the located triangle. Each neighbour's outcome is computed whole and
    // then written to both lists, only one of them keeping it: no branch on the outcome.
    // Inlined always: called out of line, its counts would go through memory.
    auto visit = [&](int t, int j) __attribute__((always_inline))
    {
        const Triangle& tr = tri[t];
        const int g = tr.twin[j];
        const int n = static_cast<int>(static_cast<unsigned>(g) / 3u);
        Triangle& across = tri[n];
        // Should it join, its neighbours are visited soon: their records are fetched now.
        for (const int h : across.twin)
            __builtin_prefetch(&tri[static_cast<unsigned>(h) / 3u]);
        const std::uint32_t stamp = across.stamp;
        // Bitwise, not short-circuit: nothing here is branched on.
        const unsigned in = stamp == inside;
        // Neither inside nor outside: the two stamps are consecutive.
        const unsigned open = static_cast<unsigned>(stamp - inside > 1u) &
                              (~static_cast<unsigned>(tr.flags[j]) & kConstrained);
        const unsigned joins = static_cast<unsigned>(conflictsWith(across)) & open;
        across.stamp = outside - (in | joins);
        cavity[cavityCount] = n;
        entry[cavityCount] = static_cast<std::uint8_t>(g - 3 * n);
        cavityCount += joins;
        border[borderCount] = {tr.corner[j], tr.corner[j < 2 ? j + 1 : 0], g, n, tr.flags[j]};
        borderCount += (in | joins) ^ 1u;
    };
    visit(loc.triangle, 0);
    visit(loc.triangle, 1);
    visit(loc.triangle, 2);
    // A later triangle joined across its edge `entry` from one inside: that edge is skipped as
    // the stamp test would skip it; the other two are visited in their order.
    for (std::size_t i = 1; i < cavityCount; ++i)
    {
        if (std::max(cavityCount, borderCount) + 2 > room)
        {
            m_cavity.resize(2 * m_cavity.size());
            m_cavityEntry.resize(m_cavity.size());
            cavity = m_cavity.data();
            entry = m_cavityEntry.data();
            m_borderEdges.resize(2 * m_borderEdges.size());
            border = m_borderEdges.data();
            room = std::min(m_cavity.size(), m_borderEdges.size());
        }
        const int t = cavity[i];
        const unsigned k = entry[i];
        visit(t, k == 0 ? 1 : 0);
        visit(t, k == 2 ? 1 : 2);
    }
    // The nearest vertex to q is one of the cavity's corners.
    if (tolerance > 0.0)
    {
        int nearest = -1;
        double best = tolerance * tolerance;
        for (std::size_t k = 0; k < borderCount; ++k)
        {
            const int a = border[k].a;
            if (a == kGhost)
                continue;
            const double dx = coords[2 * a] - q[0], dy = coords[2 * a + 1] - q[1];
            const double d = dx * dx + dy * dy;
            if (d <= best)
            {
                best = d;
                nearest = a;
            }
        }
        if (nearest >= 0)
            return nearest;
    }
    fan(v, cavity, cavityCount, border, borderCount);
    representative[v] = v;
    return v;
}

TinVector<int> TinMesh::insertionOrder(const double* x, const double* y, std::size_t stride,
                                       std::size_t count, const double* box)
{
    TinVector<int> order(count);
    if (count == 0)
        return order;
    double lx = x[0], hx = lx, ly = y[0], hy = ly;
    if (box)
    {
        lx = box[0];
        ly = box[1];
        hx = box[2];
        hy = box[3];
    }
    else
        for (std::size_t i = 0; i < count; ++i)
        {
            lx = std::min(lx, x[stride * i]);
            hx = std::max(hx, x[stride * i]);
            ly = std::min(ly, y[stride * i]);
            hy = std::max(hy, y[stride * i]);
        }
    // Rounds: the last holds about half the points, the one before a quarter, ... the first
    // at least 1024. A point's round is drawn from a hash of its number (deterministic), so
    // the points are read in their own order, never shuffled in memory.
    int rounds = 1;
    while ((count >> rounds) >= 1024 && rounds < 30)
        ++rounds;
    const double span = std::max(hx - lx, hy - ly);
    const double scale = span > 0.0 ? 8191.0 / span : 0.0;
    TinVector<std::uint64_t> keys(count);
    auto keyOf = [&](std::size_t i)
    {
        std::uint32_t h = static_cast<std::uint32_t>(i) * 0x9E3779B1u;
        h ^= h >> 15;
        h *= 0x85EBCA77u;
        h ^= h >> 13;
        h |= 1u << 31;
        const int lastRound = rounds - 1;
        const int zeros = std::min(__builtin_ctz(h), lastRound);
        const std::uint64_t round = static_cast<std::uint64_t>(lastRound - zeros);
        const auto gx = static_cast<std::uint32_t>(std::clamp((x[stride * i] - lx) * scale, 0.0, 8191.0));
        const auto gy = static_cast<std::uint32_t>(std::clamp((y[stride * i] - ly) * scale, 0.0, 8191.0));
        // Round in bits 58..62, the curve position (13 bits an axis) in 32..57, the point below.
        return (round << 58) | (static_cast<std::uint64_t>(tinHilbertKey(gx, gy)) << 32) |
               static_cast<std::uint32_t>(i);
    };
    constexpr std::size_t grain = std::size_t(1) << 15;
    tinParallel(count, grain,
                [&](std::size_t, std::size_t from, std::size_t to)
                {
                    for (std::size_t i = from; i < to; ++i)
                        keys[i] = keyOf(i);
                });
    TinVector<std::uint64_t> scratch;
    tinRadixSort(keys, 0, count, scratch);
    tinParallel(count, grain,
                [&](std::size_t, std::size_t from, std::size_t to)
                {
                    for (std::size_t i = from; i < to; ++i)
                        order[i] = static_cast<int>(keys[i] & 0xffffffffu);
                });
    return order;
}

int TinMesh::appendSlot()
{
    if (static_cast<std::size_t>(m_slotCount) >= m_tri.size())
        growSlots(std::max<std::size_t>(64, 2 * m_tri.size()));
    const int t = m_slotCount++;
    m_tri[t] = Triangle{{kGhost, kGhost, kGhost}, {-1, -1, -1}, 0, {0, 0, 0}, 0};
    return t;
}

void TinMesh::growSlots(std::size_t slots)
{
    if (slots <= m_tri.size())
        return;
    m_tri.resize(slots);
}

void TinMesh::reserveVertices(int count)
{
    const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
    xy.reserve(2 * n);
    z.reserve(n);
    label.reserve(n);
    representative.reserve(n);
    m_vertexEdge.reserve(n + 1);
}

bool TinMesh::build(int count, double tolerance)
{
    if (count < 3)
        return false;
    // Every vertex adds two triangles (ghosts included): room for them at once.
    growSlots(2 * static_cast<std::size_t>(vertexCount()) + 64);
    if (tolerance < 0.0 || !std::isfinite(tolerance))
        tolerance = 0.0;
    // The first triangle: two points apart and a third off their line.
    const double tol2 = tolerance * tolerance;
    auto apart = [&](int a, int b)
    {
        const double dx = xy[2 * a] - xy[2 * b], dy = xy[2 * a + 1] - xy[2 * b + 1];
        return (dx != 0.0 || dy != 0.0) && dx * dx + dy * dy > tol2;
    };
    const int v0 = 0;
    std::size_t i1 = 1;
    while (i1 < static_cast<std::size_t>(count) && !apart(v0, static_cast<int>(i1)))
        ++i1;
    if (i1 >= static_cast<std::size_t>(count))
        return false;
    const int v1 = static_cast<int>(i1);
    std::size_t i2 = i1 + 1;
    while (i2 < static_cast<std::size_t>(count) &&
           (orient2d(pt(v0), pt(v1), pt(static_cast<int>(i2))) == 0.0 || !apart(v0, static_cast<int>(i2)) ||
            !apart(v1, static_cast<int>(i2))))
        ++i2;
    if (i2 >= static_cast<std::size_t>(count))
        return false;
    int a = v0, b = v1, c = static_cast<int>(i2);
    if (orient2d(pt(a), pt(b), pt(c)) < 0.0)
        std::swap(b, c);
    m_slotCount = 0;
    for (int k = 0; k < 4; ++k)
        appendSlot();
    setTriangle(0, a, b, c);
    setTriangle(1, b, a, kGhost);
    setTriangle(2, c, b, kGhost);
    setTriangle(3, a, c, kGhost);
    link(0, 3);
    link(1, 6);
    link(2, 9);
    link(4, 11);
    link(7, 5);
    link(10, 8);
    vertexEdge(a) = 0;
    vertexEdge(b) = 1;
    vertexEdge(c) = 2;
    representative[a] = a;
    representative[b] = b;
    representative[c] = c;
    m_last = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
    {
        const int v = static_cast<int>(i);
        if (i == 0 || i == i1 || i == i2 || representative[v] >= 0)
            continue;
        const Location loc = locate(pt(v), m_last);
        representative[v] = insertCavity(v, loc, tolerance);
    }
    return true;
}

bool TinMesh::adopt(TinVector<Triangle>&& tris, int count, bool delaunay)
{
    auto cornerList = [&](std::size_t h) -> int { return tris[h / 3].corner[h % 3]; };
    // The boundary: one half-edge leaving each vertex on it, one loop that turns left (or runs
    // straight on) at every vertex.
    const std::size_t halfEdges = 3 * static_cast<std::size_t>(count);
    TinVector<int> boundaryOut(static_cast<std::size_t>(vertexCount()), -1);
    std::size_t boundaryCount = 0;
    int firstBoundary = -1;
    auto headOf = [&](std::size_t h) { return cornerList(h - h % 3 + (h % 3 + 1) % 3); };
    // The half-edges with no twin, in order: listed by chunks of triangles, joined after.
    constexpr std::size_t grain = std::size_t(1) << 15;
    std::vector<std::vector<int>> boundaryParts(tinChunks(static_cast<std::size_t>(count), grain));
    tinParallel(static_cast<std::size_t>(count), grain,
                [&](std::size_t c, std::size_t from, std::size_t to)
                {
                    for (std::size_t t = from; t < to; ++t)
                        for (std::size_t j = 0; j < 3; ++j)
                            if (tris[t].twin[j] < 0)
                                boundaryParts[c].push_back(static_cast<int>(3 * t + j));
                });
    TinVector<int> boundary;
    for (const std::vector<int>& part : boundaryParts)
        boundary.insert(boundary.end(), part.begin(), part.end());
    for (const int h : boundary)
    {
        const int a = cornerList(static_cast<std::size_t>(h));
        if (boundaryOut[a] >= 0)
            return false;
        boundaryOut[a] = h;
        firstBoundary = h;
        ++boundaryCount;
    }
    // The vertices used (for the count below), unless the TIN is known.
    long long vertices = 0;
    if (!delaunay)
    {
        TinVector<std::uint8_t> seen(static_cast<std::size_t>(vertexCount()), 0);
        for (std::size_t h = 0; h < halfEdges; ++h)
        {
            const int a = cornerList(h);
            vertices += seen[a] == 0;
            seen[a] = 1;
        }
    }
    if (firstBoundary < 0 || boundaryCount < 3)
        return false;
    std::size_t loop = 0;
    int h = firstBoundary;
    do
    {
        const int a = cornerList(h), b = headOf(h);
        const int next = boundaryOut[b];
        if (next < 0 || ++loop > boundaryCount)
            return false;
        const int c = headOf(next);
        const double o = orient2d(pt(a), pt(b), pt(c));
        if (o < 0.0)
            return false;
        if (o == 0.0)
        {
            const double* pa = pt(a);
            const double* pb = pt(b);
            const double* pc = pt(c);
            if ((pb[0] - pa[0]) * (pc[0] - pb[0]) + (pb[1] - pa[1]) * (pc[1] - pb[1]) <= 0.0)
                return false;
        }
        h = next;
    } while (h != firstBoundary);
    if (loop != boundaryCount)
        return false;
    // A disk: vertices - edges + triangles = 1 (a vertex where two fans meet would give 0). The
    // triangulation routine's own TIN is one: its vertices are not counted.
    const long long edges = (static_cast<long long>(halfEdges) + static_cast<long long>(boundaryCount)) / 2;
    if (!delaunay && vertices - edges + count != 1)
        return false;

    // The triangles, then a ghost triangle beyond each boundary edge. The records become the
    // mesh's own (with room reserved by the caller, no copy).
    const std::size_t slots = static_cast<std::size_t>(count) + boundaryCount;
    m_tri = std::move(tris);
    growSlots(std::max(slots + 64, 2 * static_cast<std::size_t>(vertexCount()) + 64));
    m_slotCount = static_cast<int>(slots);
    // Each corner records the half-edge leaving it in its last triangle: one pass in slot order,
    // run beside the chunks that clear the records' search fields and mark the corners inserted
    // (the pass reads only the corners, the chunks write only the other fields).
    const std::size_t chunks = tinChunks(static_cast<std::size_t>(count), grain);
    auto task = [&](std::size_t k)
    {
        // Held here: a flag byte written could otherwise be any of them.
        Triangle* const tri = m_tri.data();
        int* const edges = m_vertexEdge.data() + 1;
        int* const reps = representative.data();
        if (k == 0)
        {
            for (std::size_t h = 0; h < halfEdges; ++h)
                edges[tri[h / 3].corner[h % 3]] = static_cast<int>(h);
            return;
        }
        const std::size_t to = tinChunkStart(static_cast<std::size_t>(count), chunks, k);
        for (std::size_t t = tinChunkStart(static_cast<std::size_t>(count), chunks, k - 1); t < to; ++t)
        {
            Triangle& r = tri[t];
            r.stamp = 0;
            r.flags[0] = r.flags[1] = r.flags[2] = 0;
            r.spare = 0;
            for (const int a : r.corner)
                std::atomic_ref<int>(reps[static_cast<std::size_t>(a)]).store(a, std::memory_order_relaxed);
        }
    };
    tinRunChunks(
        chunks + 1, [](void* p, std::size_t k) { (*static_cast<decltype(task)*>(p))(k); }, &task);
    int ghost = count;
    for (const int h : boundary)
    {
        const Triangle& r = m_tri[static_cast<unsigned>(h) / 3u];
        const unsigned j = static_cast<unsigned>(h) % 3u;
        const int g = ghost++;
        m_tri[g] = Triangle{{r.corner[j < 2 ? j + 1 : 0], r.corner[j], kGhost}, {-1, -1, -1}, 0, {0, 0, 0}, 0};
        link(h, 3 * g);
    }
    for (std::size_t g = static_cast<std::size_t>(count); g < slots; ++g)
    {
        // Ghost (b, a, G) of edge a-b meets ghost (c, b, G) of the next edge b-c at G-b.
        const int next = boundaryOut[m_tri[g].corner[0]];
        link(static_cast<int>(3 * g + 2), twinAt(next) + 1);
    }
    m_last = 0;
    if (delaunay)
        return true;
    // Lawson's flips make it Delaunay: every shared edge is tested, and the edges around a
    // flipped one again.
    std::vector<int> stack;
    // The triangles across lie anywhere in the records: those of a triangle some way ahead are
    // fetched, and a little later their corners' coordinates, while this one is tested.
    constexpr std::size_t ahead = 16;
    for (std::size_t i = 0; i < halfEdges; ++i)
    {
        if (i % 3 == 0)
        {
            const std::size_t t = i / 3;
            if (t + ahead < static_cast<std::size_t>(count))
                for (const int g : m_tri[t + ahead].twin)
                    __builtin_prefetch(&m_tri[static_cast<unsigned>(g) / 3u]);
            if (t + ahead / 2 < static_cast<std::size_t>(count))
                for (const int g : m_tri[t + ahead / 2].twin)
                {
                    const int d = cornerAt(3 * (g / 3) + (g % 3 + 2) % 3);
                    if (d != kGhost)
                        __builtin_prefetch(pt(d));
                }
        }
        if (twinAt(i) <= static_cast<int>(i))
            continue;
        stack.push_back(static_cast<int>(i));
        while (!stack.empty())
        {
            const int e = stack.back();
            stack.pop_back();
            const int g = twinAt(e);
            if (isGhost(e / 3) || isGhost(g / 3))
                continue;
            const int t = e / 3, u = g / 3;
            const int c = cornerAt(3 * t + (e % 3 + 2) % 3);
            const int d = cornerAt(3 * u + (g % 3 + 2) % 3);
            if (incircle(pt(cornerAt(e)), pt(head(e)), pt(c), pt(d)) <= 0.0)
                continue;
            const int diag = flip(e);
            const int t1 = diag / 3, t2 = twinAt(diag) / 3;
            stack.insert(stack.end(), {3 * t1, 3 * t1 + 1, 3 * t2, 3 * t2 + 1});
        }
    }
    return true;
}

int TinMesh::insertVertex(int v, double tolerance)
{
    if (representative[v] >= 0)
        return representative[v];
    const Location loc = locate(pt(v), m_last);
    representative[v] = insertCavity(v, loc, tolerance);
    return representative[v];
}

int TinMesh::insertPoint(double x, double y, double height, double tolerance, int maxVertices)
{
    const double q[2] = {x, y};
    cover(q);
    const Location loc = locate(q, m_last);
    if (loc.kind == 2)
        return cornerAt(3 * loc.triangle + loc.index);
    if (vertexCount() >= maxVertices)
    {
        // Only a match within the tolerance can still answer.
        if (tolerance > 0.0)
        {
            const int t = loc.triangle;
            for (int j = 0; j < 3; ++j)
            {
                const int a = cornerAt(3 * t + j);
                if (a != kGhost && std::hypot(xy[2 * a] - x, xy[2 * a + 1] - y) <= tolerance)
                    return a;
            }
        }
        return -5;
    }
    const int v = addVertex(x, y, height);
    const int r = insertCavity(v, loc, tolerance);
    if (r != v)
    {
        // Within the tolerance of an existing vertex: the new vertex is not kept.
        xy.resize(xy.size() - 2);
        z.pop_back();
        label.pop_back();
        representative.pop_back();
        m_vertexEdge.pop_back();
    }
    return r;
}

int TinMesh::flip(int h)
{
    const int t = h / 3, j = h % 3;
    Triangle& T = m_tri[t];
    const int g = T.twin[j];
    const int u = g / 3, k = g % 3;
    Triangle& U = m_tri[u];
    const int j1 = j < 2 ? j + 1 : 0, j2 = j > 0 ? j - 1 : 2;
    const int k1 = k < 2 ? k + 1 : 0, k2 = k > 0 ? k - 1 : 2;
    const int a = T.corner[j];
    const int b = T.corner[j1];
    const int c = T.corner[j2];
    const int d = U.corner[k2];
    const int oBC = T.twin[j1], oCA = T.twin[j2], oAD = U.twin[k1], oDB = U.twin[k2];
    const std::uint8_t fBC = T.flags[j1], fCA = T.flags[j2], fAD = U.flags[k1], fDB = U.flags[k2];
    T.corner[0] = c;
    T.corner[1] = a;
    T.corner[2] = d;
    U.corner[0] = d;
    U.corner[1] = b;
    U.corner[2] = c;
    T.flags[0] = fCA;
    T.flags[1] = fAD;
    T.flags[2] = 0;
    U.flags[0] = fDB;
    U.flags[1] = fBC;
    U.flags[2] = 0;
    T.twin[0] = oCA;
    T.twin[1] = oAD;
    T.twin[2] = 3 * u + 2;
    U.twin[0] = oDB;
    U.twin[1] = oBC;
    U.twin[2] = 3 * t + 2;
    twinAt(oCA) = 3 * t;
    twinAt(oAD) = 3 * t + 1;
    twinAt(oDB) = 3 * u;
    twinAt(oBC) = 3 * u + 1;
    if (c != kGhost)
        vertexEdge(c) = 3 * t;
    if (a != kGhost)
        vertexEdge(a) = 3 * t + 1;
    if (d != kGhost)
        vertexEdge(d) = 3 * u;
    if (b != kGhost)
        vertexEdge(b) = 3 * u + 1;
    return 3 * t + 2;
}

int TinMesh::findHalfEdge(int a, int b) const
{
    if (a == kGhost || a >= vertexCount())
        return -1;
    const int start = vertexEdge(a);
    if (start < 0)
        return -1;
    int h = start;
    for (int guard = 0; guard < (1 << 22); ++guard)
    {
        if (head(h) == b)
            return h;
        h = nextAround(h);
        if (h == start)
            return -1;
    }
    return -1;
}

void TinMesh::markEdge(int h, std::uint8_t forward, std::uint8_t backward)
{
    const int g = twinAt(h);
    flagsAt(h) = static_cast<std::uint8_t>((flagsAt(h) | (forward & (kConstrained | kInsideLeft))) ^
                                           (forward & kParity));
    flagsAt(g) = static_cast<std::uint8_t>((flagsAt(g) | (backward & (kConstrained | kInsideLeft))) ^
                                           (backward & kParity));
}

int TinMesh::insertByFlips(int v, const Location& loc)
{
    const double* q = pt(v);
    std::vector<int> slots, border;
    const int t = loc.triangle;
    // On an edge: its two halves keep its flags (a constraint stays one, v lying exactly on it).
    int p = kGhost, r = kGhost;
    std::uint8_t fromP = 0, fromR = 0;
    if (loc.kind == 1)
    {
        const int h = 3 * t + loc.index;
        const int g = twinAt(h);
        const int u = g / 3;
        p = cornerAt(h);
        r = head(h);
        fromP = flagsAt(h);
        fromR = flagsAt(g);
        slots = {t, u};
        border = {3 * t + (loc.index + 1) % 3, 3 * t + (loc.index + 2) % 3, 3 * u + (g % 3 + 1) % 3,
                  3 * u + (g % 3 + 2) % 3};
    }
    else
    {
        slots = {t};
        border = {3 * t, 3 * t + 1, 3 * t + 2};
    }
    std::vector<BorderEdge> edges;
    for (const int h : border)
        edges.push_back(borderEdge(h));
    fan(v, slots.data(), slots.size(), edges.data(), edges.size());
    representative[v] = v;
    if ((fromP | fromR) != 0)
    {
        flagsAt(findHalfEdge(p, v)) = fromP;
        flagsAt(findHalfEdge(v, r)) = fromP;
        flagsAt(findHalfEdge(v, p)) = fromR;
        flagsAt(findHalfEdge(r, v)) = fromR;
    }
    // Lawson flips of the edges opposite v, never across a constraint.
    std::vector<int> stack;
    for (std::size_t i = 0; i < m_newCount; ++i)
        stack.push_back(3 * m_newTriangles[i]);
    long long guard = 0;
    while (!stack.empty())
    {
        const int h = stack.back();
        stack.pop_back();
        if (++guard > (1LL << 26))
            return -7;
        if (flagsAt(h) & kConstrained)
            continue;
        const int n = twinAt(h) / 3;
        if (!inConflict(n, q))
            continue;
        const int tt = h / 3;
        if (cornerAt(3 * tt + (h % 3 + 2) % 3) != v)
            continue;
        const int diag = flip(h);
        const int t1 = diag / 3;         // (v, a, d)
        const int t2 = twinAt(diag) / 3; // (d, b, v)
        stack.push_back(3 * t1 + 1);
        stack.push_back(3 * t2);
    }
    return v;
}

int TinMesh::makeEdge(int a, int b, const std::vector<int>& crossing)
{
    // A first-in first-out queue in a scratch list kept between calls: entries before `front`
    // are done, and dropped once they are most of the list.
    std::vector<std::uint64_t>& queue = m_edgeQueue;
    queue.clear();
    std::size_t front = 0;
    for (int h : crossing)
        queue.push_back(tinEdgeKey(cornerAt(h), head(h)));
    std::vector<int>& created = m_created;
    created.clear();
    const long long limit = 64LL * static_cast<long long>(crossing.size() + 4) * (crossing.size() + 4);
    long long steps = 0;
    while (front < queue.size())
    {
        if (++steps > limit)
            return -7;
        if (front >= 64 && 2 * front >= queue.size())
        {
            queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(front));
            front = 0;
        }
        const std::uint64_t key = queue[front++];
        const int x = static_cast<int>(key >> 32), y = static_cast<int>(key & 0xffffffffu);
        const int h = findHalfEdge(x, y);
        if (h < 0)
            return -7;
        const int t = h / 3;
        const int c = cornerAt(3 * t + (h % 3 + 2) % 3);
        const int g = twinAt(h);
        const int d = cornerAt(3 * (g / 3) + (g % 3 + 2) % 3);
        if (c == kGhost || d == kGhost)
            return -7;
        const double o1 = orient2d(pt(c), pt(d), pt(x));
        const double o2 = orient2d(pt(c), pt(d), pt(y));
        if ((o1 > 0.0 && o2 < 0.0) || (o1 < 0.0 && o2 > 0.0))
        {
            flip(h);
            bool crosses = false;
            if (c != a && c != b && d != a && d != b)
            {
                const double oc = orient2d(pt(a), pt(b), pt(c));
                const double od = orient2d(pt(a), pt(b), pt(d));
                crosses = (oc > 0.0 && od < 0.0) || (oc < 0.0 && od > 0.0);
            }
            if (crosses)
                queue.push_back(tinEdgeKey(d, c));
            else
            {
                created.push_back(d);
                created.push_back(c);
            }
        }
        else
            queue.push_back(key);
    }
    const int ab = findHalfEdge(a, b);
    if (ab < 0)
        return -7;
    // The constraint is marked by the caller before the new edges (in m_created) are made
    // Delaunay again.
    return 0;
}

int TinMesh::legalize(std::vector<int>& edges)
{
    long long guard = 0;
    while (edges.size() >= 2)
    {
        const int y = edges.back();
        edges.pop_back();
        const int x = edges.back();
        edges.pop_back();
        if (++guard > (1LL << 26))
            return -7;
        const int h = findHalfEdge(x, y);
        if (h < 0 || (flagsAt(h) & kConstrained))
            continue;
        const int t = h / 3;
        const int g = twinAt(h);
        if (isGhost(t) || isGhost(g / 3))
            continue;
        const int c = cornerAt(3 * t + (h % 3 + 2) % 3);
        const int d = cornerAt(3 * (g / 3) + (g % 3 + 2) % 3);
        if (incircle(pt(x), pt(y), pt(c), pt(d)) <= 0.0)
            continue;
        flip(h);
        const int outer[8] = {c, x, x, d, d, y, y, c};
        edges.insert(edges.end(), outer, outer + 8);
    }
    return 0;
}

int TinMesh::insertConstraint(int a0, int b0, std::uint8_t forward, std::uint8_t backward, int maxVertices)
{
    std::vector<ConstraintPiece>& work = m_pieces;
    work.clear();
    work.push_back({a0, b0, forward, backward});
    std::vector<int>& crossing = m_crossing;
    long long guard = 0;
    while (!work.empty())
    {
        if (++guard > (1LL << 24))
            return -7;
        const ConstraintPiece piece = work.back();
        work.pop_back();
        const int a = piece.a, b = piece.b;
        if (a == b)
            continue;
        if (a < 0 || b < 0 || vertexEdge(a) < 0 || vertexEdge(b) < 0)
            return -7;
        // Around a: the edge to b, a vertex on the segment, or the edge that the segment crosses.
        const int start = vertexEdge(a);
        int h = start;
        int first = -1;
        bool done = false;
        for (int turn = 0; turn < (1 << 22); ++turn)
        {
            const int x = head(h);
            if (x == b)
            {
                markEdge(h, piece.fwd, piece.bwd);
                done = true;
                break;
            }
            // The side of the segment x lies on, decided once (through the filters of the
            // vertices' box; the sign is exact).
            const double ox = x != kGhost ? orient2d(pt(a), pt(b), pt(x), m_bounds) : 0.0;
            if (x != kGhost && ox == 0.0 && tinStrictlyBetween(pt(a), pt(b), pt(x)))
            {
                markEdge(h, piece.fwd, piece.bwd);
                work.push_back({x, b, piece.fwd, piece.bwd});
                done = true;
                break;
            }
            const int t = h / 3;
            const int y = cornerAt(3 * t + (h % 3 + 2) % 3);
            if (x != kGhost && y != kGhost && ox < 0.0 && orient2d(pt(a), pt(b), pt(y), m_bounds) > 0.0)
            {
                first = 3 * t + (h % 3 + 1) % 3;
                break;
            }
            h = nextAround(h);
            if (h == start)
                break;
        }
        if (done)
            continue;
        if (first < 0)
            return -7;
        // Walk along the segment collecting the crossed edges.
        crossing.clear();
        int e = first;
        int target = b;
        bool split = false;
        for (;;)
        {
            if (flagsAt(e) & kConstrained)
            {
                split = true;
                break;
            }
            crossing.push_back(e);
            const int g = twinAt(e);
            const int u = g / 3, k = g % 3;
            const int zv = cornerAt(3 * u + (k + 2) % 3);
            if (zv == b)
                break;
            if (zv == kGhost)
                return -7;
            const double oz = orient2d(pt(a), pt(b), pt(zv), m_bounds);
            if (oz == 0.0)
            {
                target = zv;
                break;
            }
            e = oz < 0.0 ? 3 * u + (k + 2) % 3 : 3 * u + (k + 1) % 3;
            if (static_cast<int>(crossing.size()) > 4 * triangleSlots() + 16)
                return -7;
        }
        if (split)
        {
            // The segment crosses the constraint x-y: both meet at a point added at the crossing.
            const int x = cornerAt(e), y = head(e);
            const long double ax = xy[2 * a], ay = xy[2 * a + 1], bx = xy[2 * b], by = xy[2 * b + 1];
            const long double xx = xy[2 * x], xyy = xy[2 * x + 1], yx = xy[2 * y], yy = xy[2 * y + 1];
            const long double den = (bx - ax) * (yy - xyy) - (by - ay) * (yx - xx);
            long double s = den != 0.0L ? ((xx - ax) * (yy - xyy) - (xyy - ay) * (yx - xx)) / den : 0.5L;
            long double r = den != 0.0L ? ((xx - ax) * (by - ay) - (xyy - ay) * (bx - ax)) / den : 0.5L;
            s = std::clamp(s, 0.0L, 1.0L);
            r = std::clamp(r, 0.0L, 1.0L);
            const double q[2] = {static_cast<double>(ax + s * (bx - ax)),
                                 static_cast<double>(ay + s * (by - ay))};
            const double height = 0.5 * (static_cast<double>(z[a] + s * (z[b] - z[a])) +
                                         static_cast<double>(z[x] + r * (z[y] - z[x])));
            const std::uint8_t fx = flagsAt(e), fy = flagsAt(twinAt(e));
            cover(q);
            const Location loc = locate(q, e / 3);
            if (loc.kind == 2)
            {
                // The crossing falls on an existing vertex: both lines pass through it.
                const int w = cornerAt(3 * loc.triangle + loc.index);
                flagsAt(e) = 0;
                flagsAt(twinAt(e)) = 0;
                work.push_back({x, w, fx, fy});
                work.push_back({w, y, fx, fy});
                work.push_back({a, w, piece.fwd, piece.bwd});
                work.push_back({w, b, piece.fwd, piece.bwd});
                continue;
            }
            if (vertexCount() >= maxVertices)
                return -5;
            flagsAt(e) = 0;
            flagsAt(twinAt(e)) = 0;
            const int w = addVertex(q[0], q[1], height);
            const Location at = locate(q, e / 3);
            if (insertByFlips(w, at) != w)
                return -7;
            ++crossingsAdded;
            work.push_back({x, w, fx, fy});
            work.push_back({w, y, fx, fy});
            work.push_back({a, w, piece.fwd, piece.bwd});
            work.push_back({w, b, piece.fwd, piece.bwd});
            continue;
        }
        const int code = makeEdge(a, target, crossing);
        if (code != 0)
            return code;
        markEdge(findHalfEdge(a, target), piece.fwd, piece.bwd);
        if (legalize(m_created) != 0)
            return -7;
        if (target != b)
            work.push_back({target, b, piece.fwd, piece.bwd});
    }
    return 0;
}

int TinMesh::insertConstraints(const int* ends, std::size_t count, std::uint8_t forward,
                               std::uint8_t backward, int maxVertices)
{
    // Each segment starts around its first end, in a part of the mesh that the one before
    // rarely touched: a segment's records are fetched in three steps ahead of it, each step
    // reading what the one before fetched (the half-edge leaving the end, then that
    // half-edge's triangle, then the triangles and corners around it).
    constexpr std::size_t far = 12, middle = 6, near = 3;
    const int vertices = vertexCount();
    auto valid = [&](int v) { return v >= 0 && v < vertices; };
    for (std::size_t k = 0; k < count; ++k)
    {
        if (k + far < count)
        {
            const int a = ends[2 * (k + far)], b = ends[2 * (k + far) + 1];
            if (valid(a))
            {
                __builtin_prefetch(&m_vertexEdge[static_cast<std::size_t>(a) + 1]);
                __builtin_prefetch(pt(a));
            }
            if (valid(b))
                __builtin_prefetch(pt(b));
        }
        if (k + middle < count)
            if (const int a = ends[2 * (k + middle)]; valid(a) && vertexEdge(a) >= 0)
                __builtin_prefetch(&m_tri[static_cast<unsigned>(vertexEdge(a)) / 3u]);
        if (k + near < count)
            if (const int a = ends[2 * (k + near)]; valid(a) && vertexEdge(a) >= 0)
            {
                const Triangle& tr = m_tri[static_cast<unsigned>(vertexEdge(a)) / 3u];
                for (int j = 0; j < 3; ++j)
                {
                    __builtin_prefetch(&m_tri[static_cast<unsigned>(tr.twin[j]) / 3u]);
                    if (tr.corner[j] != kGhost)
                        __builtin_prefetch(pt(tr.corner[j]));
                }
            }
        const int a = ends[2 * k], b = ends[2 * k + 1];
        if (a == b)
            continue;
        const int code = insertConstraint(a, b, forward, backward, maxVertices);
        if (code != 0)
            return code;
    }
    return 0;
}

bool TinMesh::insideIsHull(std::uint8_t* real) const
{
    // In chunks: each counts its flagged half-edges and lists its ghost triangles, the lists
    // joined in order after.
    const std::size_t count = static_cast<std::size_t>(triangleSlots());
    constexpr std::size_t grain = std::size_t(1) << 15;
    struct Part
    {
        std::size_t flagged = 0;
        std::vector<int> ghosts;
    };
    std::vector<Part> parts(tinChunks(count, grain));
    tinParallel(count, grain,
                [&](std::size_t c, std::size_t from, std::size_t to)
                {
                    // Held here: a byte written to `real` could otherwise be any of them.
                    const Triangle* const tri = m_tri.data();
                    std::uint8_t* const realOut = real;
                    Part& part = parts[c];
                    for (std::size_t t = from; t < to; ++t)
                    {
                        const Triangle& r = tri[t];
                        part.flagged += ((r.flags[0] & kInsideLeft) != 0) + ((r.flags[1] & kInsideLeft) != 0) +
                                        ((r.flags[2] & kInsideLeft) != 0);
                        const bool ghost = (r.corner[0] | r.corner[1] | r.corner[2]) < 0;
                        if (realOut)
                            realOut[t] = ghost ? 0 : 1;
                        if (ghost)
                            part.ghosts.push_back(static_cast<int>(t));
                    }
                });
    std::size_t flagged = 0;
    TinVector<int> ghosts;
    for (const Part& part : parts)
    {
        flagged += part.flagged;
        ghosts.insert(ghosts.end(), part.ghosts.begin(), part.ghosts.end());
    }
    // As many flagged half-edges as hull edges, and each hull edge flagged on its inner side.
    if (flagged != ghosts.size())
        return false;
    for (const int g : ghosts)
        for (int j = 0; j < 3; ++j)
            if (cornerAt(3 * g + j) != kGhost && head(3 * g + j) != kGhost &&
                !(flagsAt(twinAt(3 * g + j)) & kInsideLeft))
                return false;
    return true;
}

TinVector<std::uint8_t> TinMesh::keptTriangles(int mode) const
{
    const int count = triangleSlots();
    // Every entry is written below, whichever way the triangles are told.
    TinVector<std::uint8_t> keep(static_cast<std::size_t>(count));
    if (mode == 0)
    {
        tinParallel(static_cast<std::size_t>(count), std::size_t(1) << 15,
                    [&](std::size_t, std::size_t from, std::size_t to)
                    {
                        // Held here: a byte written to `keep` could otherwise be either of them.
                        const Triangle* const tri = m_tri.data();
                        std::uint8_t* const out = keep.data();
                        for (std::size_t t = from; t < to; ++t)
                        {
                            // kGhost is the only negative corner.
                            const int* c = tri[t].corner;
                            out[t] = (c[0] | c[1] | c[2]) < 0 ? 0 : 1;
                        }
                    });
        return keep;
    }
    // The real triangles are marked in the same pass over the records: where the inside is
    // not the hull's, the spread below overwrites every mark.
    if (mode == 2 && insideIsHull(keep.data()))
        return keep;
    // 0 unknown, 1 outside, 2 inside.
    TinVector<std::uint8_t> state(static_cast<std::size_t>(count));
    TinVector<int> queue;
    queue.reserve(static_cast<std::size_t>(count));
    // The triangles where the spread starts, in the order of their slots: with mode 1 the
    // ghost triangles (outside); with mode 2 the two sides of each kInsideLeft edge.
    auto seed = [&]
    {
        std::fill(state.begin(), state.end(), std::uint8_t(0));
        queue.clear();
        if (mode == 1)
        {
            for (int t = 0; t < count; ++t)
                if (isGhost(t))
                {
                    state[t] = 1;
                    queue.push_back(t);
                }
            return;
        }
        for (int t = 0; t < count; ++t)
        {
            const Triangle& r = m_tri[t];
            for (int j = 0; j < 3; ++j)
            {
                if (!(r.flags[j] & kInsideLeft))
                    continue;
                const int n = r.twin[j] / 3;
                if (state[t] == 0)
                {
                    state[t] = 2;
                    queue.push_back(t);
                }
                if (state[n] == 0)
                {
                    state[n] = 1;
                    queue.push_back(n);
                }
            }
        }
    };
    // The state that the spread carries from half-edge h's triangle (in state s) across h; 0
    // where it does not cross (mode 2: a kInsideLeft edge on either side).
    auto across = [&](int h, std::uint8_t s) -> std::uint8_t
    {
        if (mode == 1)
            return (flagsAt(h) & kParity) ? static_cast<std::uint8_t>(3 - s) : s;
        return ((flagsAt(h) | flagsAt(twinAt(h))) & kInsideLeft) ? 0 : s;
    };
    // Depth first, which stays among triangles close in memory: where no triangle is reached
    // with two different states (areas whose edges agree), every order of the spread gives
    // these states.
    seed();
    bool agree = true;
    while (!queue.empty() && agree)
    {
        const int t = queue.back();
        queue.pop_back();
        const std::uint8_t s = state[t];
        for (int j = 0; j < 3; ++j)
        {
            const int h = 3 * t + j;
            const std::uint8_t carried = across(h, s);
            if (carried == 0)
                continue;
            const int n = twinAt(h) / 3;
            if (state[n] == 0)
            {
                state[n] = carried;
                queue.push_back(n);
            }
            else if (state[n] != carried)
                agree = false;
        }
    }
    if (!agree)
    {
        // Edges that disagree: breadth first from the seeds in order, the first state to reach a
        // triangle standing. The queue runs far ahead of its head: the records of the triangles
        // some way along it are fetched, and a little later those of their neighbours.
        seed();
        constexpr std::size_t ahead = 16;
        for (std::size_t i = 0; i < queue.size(); ++i)
        {
            if (i + ahead < queue.size())
                __builtin_prefetch(&m_tri[static_cast<std::size_t>(queue[i + ahead])]);
            if (i + ahead / 2 < queue.size())
                for (const int g : m_tri[static_cast<std::size_t>(queue[i + ahead / 2])].twin)
                {
                    __builtin_prefetch(&m_tri[static_cast<unsigned>(g) / 3u]);
                    __builtin_prefetch(&state[static_cast<unsigned>(g) / 3u]);
                }
            const int t = queue[i];
            for (int j = 0; j < 3; ++j)
            {
                const int h = 3 * t + j;
                const int n = twinAt(h) / 3;
                if (state[n] != 0)
                    continue;
                const std::uint8_t carried = across(h, state[t]);
                if (carried == 0)
                    continue;
                state[n] = carried;
                queue.push_back(n);
            }
        }
    }
    for (int t = 0; t < count; ++t)
        keep[t] = (!isGhost(t) && state[t] == 2) ? 1 : 0;
    return keep;
}
} // namespace vdn
