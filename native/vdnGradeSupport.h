// Buffers of the grading routines: layouts, records, plan geometry on points of three doubles.
#ifndef VDNGRADESUPPORT_H
#define VDNGRADESUPPORT_H

#include "vdnPredicates.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace vdn::grade
{
constexpr int kOk = 0;
constexpr int kBadInput = -1;
constexpr int kNothing = -2;
constexpr int kTooSmall = -5;

constexpr double kSeparator = -999999.0;

struct P3
{
    double x = 0.0, y = 0.0, z = 0.0;
};

// A layout descriptor: record width and the 0-based places of x, y and z (z = -1: none).
struct Layout
{
    int width = 3;
    int x = 0, y = 1, z = 2;

    // Reads a descriptor whose z place may be 0 (no z) when `zOptional`.
    bool read(const int* w, const int* xp, const int* yp, const int* zp, bool zOptional)
    {
        if (!w || !xp || !yp || !zp)
            return false;
        width = *w;
        x = *xp - 1;
        y = *yp - 1;
        z = *zp - 1;
        if (width < 2 || x < 0 || x >= width || y < 0 || y >= width || x == y)
            return false;
        if (z < 0)
            return zOptional && *zp == 0;
        return z < width;
    }
    const double* record(const double* buffer, std::size_t i) const
    {
        return buffer + i * static_cast<std::size_t>(width);
    }
    double* record(double* buffer, std::size_t i) const { return buffer + i * static_cast<std::size_t>(width); }
    P3 point(const double* buffer, std::size_t i) const
    {
        const double* r = record(buffer, i);
        return {r[x], r[y], z >= 0 ? r[z] : 0.0};
    }
    void put(double* buffer, std::size_t i, const P3& p) const
    {
        double* r = record(buffer, i);
        r[x] = p.x;
        r[y] = p.y;
        if (z >= 0)
            r[z] = p.z;
    }
};

inline bool finite(const P3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Twice the signed area of a, b, c (exact sign).
inline double orient(const P3& a, const P3& b, const P3& c)
{
    const double pa[2] = {a.x, a.y}, pb[2] = {b.x, b.y}, pc[2] = {c.x, c.y};
    return orient2d(pa, pb, pc);
}

inline int sign(double v)
{
    return (v > 0.0) - (v < 0.0);
}

inline P3 lerp(const P3& a, const P3& b, double t)
{
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

inline double planDistance(const P3& a, const P3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The closest point of segment a-b to p in plan: its parameter in [0, 1].
inline double closestParameter(const P3& a, const P3& b, const P3& p)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0.0)
        return 0.0;
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
}

// The closest point of a chain to p in plan: segment index and parameter (the chain has at
// least one point; a chain of one point answers segment 0, parameter 0).
struct ChainPlace
{
    std::size_t segment = 0;
    double t = 0.0;
    P3 point;
    double distance = 0.0;
};

inline ChainPlace closestOnChain(const std::vector<P3>& chain, const P3& p)
{
    ChainPlace best;
    best.point = chain.front();
    best.distance = planDistance(chain.front(), p);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
    {
        const double t = closestParameter(chain[i], chain[i + 1], p);
        const P3 q = lerp(chain[i], chain[i + 1], t);
        const double d = planDistance(q, p);
        if (d < best.distance)
        {
            best.segment = i;
            best.t = t;
            best.point = q;
            best.distance = d;
        }
    }
    return best;
}

// The height of a chain at a place found by closestOnChain.
inline double heightAt(const std::vector<P3>& chain, const ChainPlace& c)
{
    if (chain.size() == 1)
        return chain[0].z;
    return chain[c.segment].z + c.t * (chain[c.segment + 1].z - chain[c.segment].z);
}

// A place along a chain as one number: segment + parameter.
inline double placeKey(const ChainPlace& c)
{
    return static_cast<double>(c.segment) + c.t;
}

} // namespace vdn::grade

#endif
