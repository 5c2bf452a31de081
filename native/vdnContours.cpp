// Contours of a TIN: the segments of one triangle at every level, and whole contours at one
// level traced across neighbouring triangles. A corner exactly at a level counts as above it,
// so every edge is either crossed once or not at all and each triangle holds at most one
// segment of a level.

#include "VdMathematicsNative.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Cuts triangles at given heights, either one separate triangle at the multiples of an interval or
// a whole TIN at one level. The TIN path validates the tables, walks from triangle to triangle
// through crossed edges while marking the visited ones, and packs the resulting polylines into the
// caller's array. Polylines that begin at a border edge are traced first, because a walk started
// in the middle of one would find only the part on one side. A polyline is stored as a header
// pair, the closed or open mark and the point count, followed by its x, y pairs.
const double kContourClosed = -999998.0;
const double kContourOpen = -999997.0;

struct ContourPoint
{
    double x, y;
};

// The crossing of edge p-q with the level, computed from the lower-numbered end so that both
// triangles of an edge give the same point.
ContourPoint contourCrossing(const double* p, const double* q, int pi, int qi, int px, int py, int pz, double level)
{
    // Interpolating from p to q and from q to p can differ in the last bits. With a snap distance
    // of 0 the last point of a ring would then not equal its first and would stay in the output as
    // a near duplicate.
    if (qi < pi)
        std::swap(p, q);
    // The divisor is not zero, since callers pass edges whose ends lie on different sides of the
    // level. Ends at 10 and 14 with level 11 give t = 0.25.
    const double t = std::clamp((level - p[pz]) / (q[pz] - p[pz]), 0.0, 1.0);
    return {p[px] + t * (q[px] - p[px]), p[py] + t * (q[py] - p[py])};
}

// A view of the caller's arrays that owns nothing. Triangles t and edges k count from 0, while the
// numbers stored in corners and neighbours count from 1. Edge k runs from corner k to corner (k +
// 1) % 3.
struct ContourTin
{
    const double* points;
    // size is the number of doubles in a point record; px, py and pz are 0-based places within it.
    int size, px, py, pz;
    const int* corners;
    // Entry 3 * t + k is the triangle across edge k of t, or 0 at the border.
    const int* neighbours;
    int count;
    double level;

    const double* point(int t, int k) const
    {
        // Corner number 5 with records of 4 doubles starts at points[16]. Widening before the
        // product keeps large tables from overflowing int.
        return points + static_cast<std::size_t>(corners[3 * t + k] - 1) * static_cast<std::size_t>(size);
    }
    bool above(int t, int k) const { return point(t, k)[pz] >= level; }
    // As every corner is either above or below, a triangle has no crossed edge or exactly two.
    // That is why follow can take the one other crossed edge as its way out.
    bool crossed(int t, int k) const { return above(t, k) != above(t, (k + 1) % 3); }
    ContourPoint crossing(int t, int k) const
    {
        const int kn = (k + 1) % 3;
        return contourCrossing(point(t, k), point(t, kn), corners[3 * t + k], corners[3 * t + kn], px, py, pz, level);
    }
    // The edge of triangle u that joins the same two points as edge k of t.
    int matchingEdge(int u, int t, int k) const
    {
        const int a = corners[3 * t + k], b = corners[3 * t + (k + 1) % 3];
        for (int m = 0; m < 3; ++m)
        {
            const int c = corners[3 * u + m], d = corners[3 * u + (m + 1) % 3];
            // Both directions are compared, because two triangles of the same orientation run
            // along their common edge in opposite senses.
            if ((c == a && d == b) || (c == b && d == a))
                return m;
        }
        return -1;
    }
};

// Returns the number of entries written, an entry being a pair of doubles, or -1 for bad input and
// -5 when the contours do not fit.
int contourTrace(double* points, int* recordSize, int* xPlace, int* yPlace, int* zPlace, double* level, double* snap,
                 int* corners, int* neighbours, int* triangleCount, double* entries, int* entryCapacity, bool check)
{
    if (!points || !recordSize || !xPlace || !yPlace || !zPlace || !level || !corners || !neighbours ||
        !triangleCount || !entries || !entryCapacity)
        return -1;
    ContourTin tin{points, *recordSize, *xPlace - 1, *yPlace - 1, *zPlace - 1, corners, neighbours, *triangleCount,
                   *level};
    for (int p : {tin.px, tin.py, tin.pz})
        if (p < 0 || p >= tin.size)
            return -1;
    if (tin.count < 0 || !std::isfinite(tin.level) || *entryCapacity < 0)
        return -1;
    // A null, zero, negative or NaN snap becomes 0, which still drops exact repeats.
    const double snapDistance = (snap && *snap > 0.0) ? *snap : 0.0;
    const std::size_t halfEdges = 3 * static_cast<std::size_t>(tin.count);
    for (std::size_t i = 0; i < halfEdges; ++i)
        if (corners[i] < 1 || neighbours[i] < 0 || neighbours[i] > tin.count)
            return -1;
    if (check)
        for (int t = 0; t < tin.count; ++t)
            for (int k = 0; k < 3; ++k)
            {
                const int nb = neighbours[3 * t + k];
                if (nb == 0)
                    continue;
                // The neighbour must hold the same edge and name this triangle back across it, so
                // that a walk can cross in either direction.
                const int m = tin.matchingEdge(nb - 1, t, k);
                if (m < 0 || neighbours[3 * (nb - 1) + m] != t + 1)
                    return -1;
            }

    std::vector<char> visited(static_cast<std::size_t>(tin.count), 0);
    std::vector<ContourPoint> line;
    int written = 0;
    const int capacity = *entryCapacity;
    auto addPoint = [&](const ContourPoint& p) {
        // Measured from the last kept point, so a run of tiny steps still yields a point once it
        // has moved farther than the snap distance.
        if (!line.empty() && std::hypot(p.x - line.back().x, p.y - line.back().y) <= snapDistance)
            return;
        line.push_back(p);
    };
    // Follows the contour that enters triangle t through edge k; answers true when it came
    // back to where it started.
    auto follow = [&](int t, int k) {
        const int startTriangle = t;
        line.clear();
        addPoint(tin.crossing(t, k));
        for (;;)
        {
            // Marked before leaving, so that no triangle is walked twice and a ring is recognised
            // on reaching its start.
            visited[t] = 1;
            int out = -1;
            for (int m = 0; m < 3; ++m)
                if (m != k && tin.crossed(t, m))
                    out = m;
            if (out < 0)
                return false;
            addPoint(tin.crossing(t, out));
            const int nb = neighbours[3 * t + out];
            if (nb == 0)
                return false;
            const int u = nb - 1;
            // In a ring the last exit edge is the edge the walk began with, so its crossing has
            // just been computed a second time; emit removes the repeat.
            if (visited[u])
                return u == startTriangle;
            const int m = tin.matchingEdge(u, t, out);
            // When the neighbour table was not checked it may disagree here. The walk then ends,
            // and what was collected goes out as an open contour.
            if (m < 0 || !tin.crossed(u, m))
                return false;
            t = u;
            k = m;
        }
    };
    auto emit = [&](bool closed) {
        if (closed && line.size() > 1 &&
            std::hypot(line.front().x - line.back().x, line.front().y - line.back().y) <= snapDistance)
            line.pop_back();
        // A contour that snapping has shrunk to one point is dropped, which does not count as a
        // failure.
        if (line.size() < 2)
            return true;
        // One extra entry for the header: 4 points need 5 entries, that is 10 doubles.
        const std::size_t need = line.size() + 1;
        if (static_cast<std::size_t>(capacity - written) < need)
            return false;
        double* e = entries + 2 * static_cast<std::size_t>(written);
        e[0] = closed ? kContourClosed : kContourOpen;
        e[1] = static_cast<double>(line.size());
        for (std::size_t i = 0; i < line.size(); ++i)
        {
            e[2 + 2 * i] = line[i].x;
            e[3 + 2 * i] = line[i].y;
        }
        written += static_cast<int>(need);
        return true;
    };
    // Open contours start where a crossed edge has no neighbour.
    for (int t = 0; t < tin.count; ++t)
        for (int k = 0; k < 3; ++k)
            if (!visited[t] && neighbours[3 * t + k] == 0 && tin.crossed(t, k))
            {
                // The result is not needed, as a walk from the border is open. The triangle at its
                // far end is visited by then, so the same contour is not traced again from there.
                follow(t, k);
                if (!emit(false))
                    return -5;
            }
    // What is left are closed contours.
    for (int t = 0; t < tin.count; ++t)
    {
        if (visited[t])
            continue;
        int k = -1;
        for (int m = 0; m < 3 && k < 0; ++m)
            if (tin.crossed(t, m))
                k = m;
        if (k < 0)
            continue;
        // Either crossed edge will do as the start, since a ring comes back through it.
        const bool closed = follow(t, k);
        if (!emit(closed))
            return -5;
    }
    return written;
}
} // namespace

extern "C"
{
    // Stores six doubles per segment, x, y and z of both ends. Returns 0, -1 for bad input or -5
    // when the segments do not fit, with segmentCount then giving how many were stored.
    VD_NATIVE_API int VD_ISO_TRZ(double* x1, double* y1, double* z1, double* x2, double* y2, double* z2,
                                 double* x3, double* y3, double* z3, double* interval, int* segmentCount,
                                 double* segments, int* segmentCapacity)
    {
        if (!x1 || !y1 || !z1 || !x2 || !y2 || !z2 || !x3 || !y3 || !z3 || !interval || !segmentCount ||
            !segments || !segmentCapacity)
            return -1;
        *segmentCount = 0;
        const double p[3][3] = {{*x1, *y1, *z1}, {*x2, *y2, *z2}, {*x3, *y3, *z3}};
        for (const auto& c : p)
            for (double v : c)
                if (!std::isfinite(v))
                    return -1;
        const double step = *interval;
        if (!(step > 0.0) || !std::isfinite(step))
            return -1;
        const double low = std::min({p[0][2], p[1][2], p[2][2]});
        const double high = std::max({p[0][2], p[1][2], p[2][2]});
        // Levels k * step with low < level <= high.
        double k = std::floor(low / step);
        // The lowest corner counts as above a level equal to it, so that level crosses nothing.
        // For heights 10 to 12.5 and step 1, k moves from 10 to 11 and the levels are 11 and 12; a
        // flat triangle gets none.
        if (k * step <= low)
            k += 1.0;
        int count = 0;
        const int capacity = *segmentCapacity;
        for (; k * step <= high; k += 1.0)
        {
            const double level = k * step;
            double ends[2][2];
            int found = 0;
            for (int e = 0; e < 3 && found < 2; ++e)
            {
                const double* a = p[e];
                const double* b = p[(e + 1) % 3];
                if ((a[2] >= level) == (b[2] >= level))
                    continue;
                const double t = std::clamp((level - a[2]) / (b[2] - a[2]), 0.0, 1.0);
                ends[found][0] = a[0] + t * (b[0] - a[0]);
                ends[found][1] = a[1] + t * (b[1] - a[1]);
                ++found;
            }
            // When just the highest corner touches the level, both crossings can land on it; a
            // segment without length is skipped.
            if (found < 2 || (ends[0][0] == ends[1][0] && ends[0][1] == ends[1][1]))
                continue;
            if (count >= capacity)
            {
                *segmentCount = count;
                return -5;
            }
            double* s = segments + 6 * static_cast<std::size_t>(count);
            s[0] = ends[0][0];
            s[1] = ends[0][1];
            s[2] = level;
            s[3] = ends[1][0];
            s[4] = ends[1][1];
            s[5] = level;
            ++count;
            // From 2^53 on, adding 1 can leave k unchanged, and the same level would be stored
            // again and again.
            if (k + 1.0 == k)
                break;
        }
        *segmentCount = count;
        return 0;
    }

    // Checks that the neighbour table is symmetric before tracing and answers -1 if it is not.
    VD_NATIVE_API int VD_ISO_2SD(double* points, int* recordSize, int* xPlace, int* yPlace, int* zPlace,
                                 double* level, double* snap, int* corners, int* neighbours, int* triangleCount,
                                 double* entries, int* entryCapacity)
    {
        return contourTrace(points, recordSize, xPlace, yPlace, zPlace, level, snap, corners, neighbours,
                            triangleCount, entries, entryCapacity, true);
    }

    // Same tracing without the symmetry check, so an inconsistent table can break a contour into
    // open pieces instead of giving -1.
    VD_NATIVE_API int VD_ISO_2SU(double* points, int* recordSize, int* xPlace, int* yPlace, int* zPlace,
                                 double* level, double* snap, int* corners, int* neighbours, int* triangleCount,
                                 double* entries, int* entryCapacity)
    {
        return contourTrace(points, recordSize, xPlace, yPlace, zPlace, level, snap, corners, neighbours,
                            triangleCount, entries, entryCapacity, false);
    }
}
