// The constrained Delaunay triangulation engine of the surface routines.
//
// Triangles live in one array of records: corner j of triangle t is cornerAt(3t + j),
// counter-clockwise; half-edge 3t + j runs from corner j to corner j + 1 and twinAt(3t + j) is the half-edge
// that runs the other way in the neighbouring triangle. The hull is closed by ghost triangles that have the
// vertex kGhost as one corner, so every half-edge has a twin.
//
// Points are inserted in a biased randomized order (rounds of growing size, each sorted along
// a Hilbert curve) by Bowyer-Watson cavities, which gives expected O(n log n) time. Constraint
// segments are inserted by edge flips, crossing constraints meet at added points.
#ifndef VDNTRIANGULATION_H
#define VDNTRIANGULATION_H

#include "vdnPredicates.h"
#include "vdnTinBuffers.h"

#include <cstdint>
#include <vector>

namespace vdn
{
// The triangle slots grow without filling: each slot is written before it is read, and a
// large mesh is not filled twice.
template <class T> using TinSlots = TinVector<T>;

class TinMesh
{
public:
    static constexpr int kGhost = -1;

    // Half-edge flags.
    static constexpr std::uint8_t kConstrained = 1; // a constraint edge: never flipped
    static constexpr std::uint8_t kParity = 2;      // crossing it toggles inside and outside
    static constexpr std::uint8_t kInsideLeft = 4;  // the kept area lies to its left

    // Vertices: `xy` holds x, y of vertex i at 2i, `z` its height, `label` the number the
    // caller knows it by. The mesh keeps vertices that are not (yet) inserted; vertex numbers
    // never change. Vertices added in insertion order sit close in memory when they are close
    // in the plane, which keeps the insertion cache-friendly.
    TinVector<double> xy;
    TinVector<double> z;
    TinVector<int> label;

    // A triangle slot in one record of 32 bytes, so that a step of a search or a flip reads
    // one cache line for the corners, links, flags and search stamp of a triangle.
    struct alignas(32) Triangle
    {
        int corner[3];
        int twin[3];
        std::uint32_t stamp;
        std::uint8_t flags[3];
        std::uint8_t spare;
    };

    // Half-edge h is edge h % 3 of triangle h / 3.
    int& cornerAt(int h)
    {
        return m_tri[static_cast<unsigned>(h) / 3u].corner[static_cast<unsigned>(h) % 3u];
    }
    int cornerAt(int h) const
    {
        return m_tri[static_cast<unsigned>(h) / 3u].corner[static_cast<unsigned>(h) % 3u];
    }
    int& twinAt(int h) { return m_tri[static_cast<unsigned>(h) / 3u].twin[static_cast<unsigned>(h) % 3u]; }
    int twinAt(int h) const
    {
        return m_tri[static_cast<unsigned>(h) / 3u].twin[static_cast<unsigned>(h) % 3u];
    }
    std::uint8_t& flagsAt(int h)
    {
        return m_tri[static_cast<unsigned>(h) / 3u].flags[static_cast<unsigned>(h) % 3u];
    }
    std::uint8_t flagsAt(int h) const
    {
        return m_tri[static_cast<unsigned>(h) / 3u].flags[static_cast<unsigned>(h) % 3u];
    }
    const Triangle& triangle(int t) const { return m_tri[static_cast<std::size_t>(t)]; }

    // Room for `count` vertices without reallocation.
    void reserveVertices(int count);
    // Adds a vertex (not yet inserted) known to the caller as `name` (-1: its own number).
    int addVertex(double x, double y, double height, int name = -1);
    // Adds `count` vertices at once, answering the first one's number: the caller writes their
    // xy, z and label, then calls coverVertices(first, count), or coverBox with their box
    // (lowest x, y, then highest x, y) when it has it.
    int appendVertices(int count);
    void coverVertices(int first, int count);
    void coverBox(const double* box)
    {
        cover(box);
        cover(box + 2);
    }

    // The order in which to insert the points (point i at x[i * stride], y[i * stride]): cut
    // into rounds that double in size, each round sorted along a Hilbert curve. `box` (lowest
    // x, y, then highest x, y of the points, as std::min and std::max give them from the first
    // point on) spares a pass over the points when the caller has it.
    static TinVector<int> insertionOrder(const double* x, const double* y, std::size_t stride,
                                         std::size_t count, const double* box = nullptr);
    int vertexCount() const { return static_cast<int>(z.size()); }
    int triangleSlots() const { return m_slotCount; }
    bool isGhost(int t) const
    {
        // kGhost is the only negative corner: one test for the three.
        const int* c = m_tri[static_cast<std::size_t>(t)].corner;
        return (c[0] | c[1] | c[2]) < 0;
    }

    // Triangulates vertices 0..count-1, inserting them in that order. Vertices within
    // `tolerance` of a vertex inserted before them are not inserted; `representative[v]` tells
    // the vertex that stands for v (itself when inserted, -1 when never considered). Answers
    // false when no three of them span a triangle.
    bool build(int count, double tolerance);

    // Takes over a triangulation of the vertices added (before anything is inserted): the
    // first `count` records of `tris` hold counter-clockwise triangles, their corners and the
    // half-edge across each of their half-edges (-1 on the boundary); the other fields are
    // ignored. Its boundary must be one convex loop; every edge that is not Delaunay is
    // flipped. The records become the mesh's (room for 2 max(count, vertices) + 128 spares a
    // copy). Answers false, leaving the mesh and the records untouched, when the boundary is
    // not one convex loop. `delaunay`: the records are known to be a Delaunay triangulation of
    // a convex area (the triangulation routine's own output), taken over without checks or
    // flips.
    bool adopt(TinVector<Triangle>&& tris, int count, bool delaunay = false);

    // Inserts vertex v, added before but not yet inserted (before constraints); answers the
    // vertex that stands for it (v, or one within `tolerance`).
    int insertVertex(int v, double tolerance);

    // Inserts one more point (before constraints): answers the vertex within `tolerance` of
    // it if there is one, else a new vertex; -5 when a new vertex would reach `maxVertices`.
    int insertPoint(double x, double y, double height, double tolerance, int maxVertices);

    // Inserts the constraint segment a-b with the flags given for its a-to-b side and its
    // b-to-a side. Crossing constraints are split at added vertices; `maxVertices` bounds the
    // vertex count. Answers 0, -5 when the bound is reached, -7 on an inconsistency.
    int insertConstraint(int a, int b, std::uint8_t forward, std::uint8_t backward, int maxVertices);
    // Inserts the segments ends[2k]-ends[2k + 1] in turn as insertConstraint does (a segment
    // whose ends are one vertex is passed over), stopping at the first code that is not 0.
    // The records that the segments some way ahead start from are fetched meanwhile.
    int insertConstraints(const int* ends, std::size_t count, std::uint8_t forward, std::uint8_t backward,
                          int maxVertices);

    // Marks the triangles to keep: all real triangles when `mode` is 0; inside an odd number
    // of parity edges when 1; on the inside of kInsideLeft edges when 2.
    TinVector<std::uint8_t> keptTriangles(int mode) const;
    // Whether the kInsideLeft half-edges are exactly the hull's edges on their inner side: then
    // the inside is every real triangle. With `real` (one entry a triangle slot), writes there
    // in the same pass whether each slot holds a real triangle.
    bool insideIsHull(std::uint8_t* real = nullptr) const;

    TinVector<int> representative;
    int crossingsAdded = 0;

private:
    struct Location
    {
        int triangle;
        int kind; // 0 inside, 1 on edge `index`, 2 at corner `index`, 3 outside (ghost triangle)
        int index;
    };

    const double* pt(int v) const { return &xy[2 * static_cast<std::size_t>(v)]; }
    // Takes q into the box of the vertices, which bounds the predicates' rounding errors.
    void cover(const double* q)
    {
        if (q[0] >= m_low[0] && q[0] <= m_high[0] && q[1] >= m_low[1] && q[1] <= m_high[1])
            return;
        coverOutside(q);
    }
    void coverOutside(const double* q);
    // Whether q lies strictly inside the circle of the triangle, or for a ghost triangle in
    // the open half-plane beyond its hull edge or on the open edge.
    bool conflicts(const Triangle& tr, const double* q) const
    {
        const int* c = tr.corner;
        // kGhost is the only negative corner.
        if ((c[0] | c[1] | c[2]) >= 0)
            return incircle(pt(c[0]), pt(c[1]), pt(c[2]), q, m_bounds) > 0.0;
        return ghostConflicts(tr, q);
    }
    bool ghostConflicts(const Triangle& tr, const double* q) const;
    bool inConflict(int t, const double* q) const { return conflicts(m_tri[static_cast<std::size_t>(t)], q); }
    Location locate(const double* q, int start);
    int insertCavity(int v, const Location& loc, double tolerance);
    int insertByFlips(int v, const Location& loc);
    // A half-edge of a cavity's border as the fan needs it: its ends, the half-edge across it
    // (in triangle `across`) and its flags.
    struct BorderEdge
    {
        int a, b, twin, across;
        std::uint8_t flags;
    };
    BorderEdge borderEdge(int h) const
    {
        const Triangle& tr = m_tri[static_cast<unsigned>(h) / 3u];
        const unsigned j = static_cast<unsigned>(h) % 3u;
        const int g = tr.twin[j];
        return {tr.corner[j], tr.corner[j < 2 ? j + 1 : 0], g,
                static_cast<int>(static_cast<unsigned>(g) / 3u), tr.flags[j]};
    }
    // Replaces the cavity whose border is `border` (in the order found) by the triangles joining
    // its edges to v, in the slots given and then in new ones.
    void fan(int v, const int* slots, std::size_t slotCount, const BorderEdge* border, std::size_t count);
    int nextAround(int h) const { return twinAt(3 * (h / 3) + (h % 3 + 2) % 3); }
    int head(int h) const { return cornerAt(3 * (h / 3) + (h % 3 + 1) % 3); }
    void markEdge(int h, std::uint8_t forward, std::uint8_t backward);
    // The walk's generator (xorshift) on a state held by the caller.
    static std::uint32_t nextRandom(std::uint32_t& state)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int flip(int h);
    int findHalfEdge(int a, int b) const;
    void setTriangle(int t, int a, int b, int c);
    int appendSlot();
    void growSlots(std::size_t slots);
    void link(int h, int g)
    {
        twinAt(h) = g;
        twinAt(g) = h;
    }
    int makeEdge(int a, int b, const std::vector<int>& crossing);
    int legalize(std::vector<int>& edges);

    // A half-edge leaving vertex v (-1: not inserted) at v + 1. The entry in front belongs to
    // the ghost vertex: a fan writes it like any other, so that its links need no test.
    int& vertexEdge(int v) { return m_vertexEdge[static_cast<std::size_t>(v + 1)]; }
    int vertexEdge(int v) const { return m_vertexEdge[static_cast<std::size_t>(v + 1)]; }
    TinVector<int> m_vertexEdge = TinVector<int>(1, -1);
    TinSlots<Triangle> m_tri;
    std::uint32_t m_stampNow = 0;
    // Scratch of the insertions, grown and never shrunk.
    TinVector<int> m_cavity;
    TinVector<std::uint8_t> m_cavityEntry; // the edge each cavity triangle was joined across
    TinVector<BorderEdge> m_borderEdges;
    // Scratch of the constraint insertion, grown and never shrunk: the pieces of constraints
    // still to insert (with the flags of their two sides), the edges a piece crosses, the
    // queue of edges to flip away and the edges the flips made.
    struct ConstraintPiece
    {
        int a, b;
        std::uint8_t fwd, bwd;
    };
    std::vector<ConstraintPiece> m_pieces;
    std::vector<int> m_crossing;
    std::vector<std::uint64_t> m_edgeQueue;
    std::vector<int> m_created;
    TinVector<int> m_newTriangles; // the triangles of the last fan, m_newCount of them
    std::size_t m_newCount = 0;
    int m_last = 0;
    int m_slotCount = 0;
    // The box of the vertices and of the points searched for, and the predicates' error bounds
    // for points in it.
    double m_low[2] = {0.0, 0.0};
    double m_high[2] = {-1.0, -1.0};
    SetBounds m_bounds;
    std::uint32_t m_random = 2463534242u;
};
} // namespace vdn

#endif
