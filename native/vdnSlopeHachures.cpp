// The slope drawing: the band between a top and a bottom edge split into regions, and the
// hachure strokes of one region.

#include "VdMathematicsNative.h"

#include "vdnGradeSupport.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vdn::grade
{
namespace
{
constexpr int kSlopeBadInput = -2;

struct Plane
{
    double x, y;
};

// An edge flattened (arcs as chords no more than a small angle apart) with the arc length at
// each point; `vertex[i]` is the point index of input vertex i.
struct FlatEdge
{
    std::vector<Plane> pts;
    std::vector<double> at; // arc length from the first point
    std::vector<int> vertex;
    double length() const { return at.back(); }

    // The point at normalised arc length u (0..1).
    Plane point(double u) const
    {
        const double s = std::clamp(u, 0.0, 1.0) * length();
        std::size_t i = static_cast<std::size_t>(std::upper_bound(at.begin(), at.end(), s) - at.begin());
        if (i == 0)
            return pts.front();
        if (i >= pts.size())
            return pts.back();
        const double span = at[i] - at[i - 1];
        const double t = span > 0.0 ? (s - at[i - 1]) / span : 0.0;
        return {pts[i - 1].x + t * (pts[i].x - pts[i - 1].x), pts[i - 1].y + t * (pts[i].y - pts[i - 1].y)};
    }
    double u(std::size_t i) const { return length() > 0.0 ? at[i] / length() : 0.0; }
    // The point at arc length s; a vertex exactly where s falls within `snap` of it.
    Plane pointAtLength(double s, double snap) const
    {
        const std::size_t i = static_cast<std::size_t>(std::lower_bound(at.begin(), at.end(), s - snap) - at.begin());
        if (i < at.size() && std::fabs(at[i] - s) <= snap)
            return pts[i];
        return point(length() > 0.0 ? s / length() : 0.0);
    }
};

bool flatten(const double* vertices, int count, bool reversed, FlatEdge& edge)
{
    std::vector<Plane> v(static_cast<std::size_t>(count));
    std::vector<double> bulge(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const double* r = vertices + 3 * static_cast<std::size_t>(i);
        if (!std::isfinite(r[0]) || !std::isfinite(r[1]) || !std::isfinite(r[2]))
            return false;
        v[static_cast<std::size_t>(i)] = {r[0], r[1]};
        bulge[static_cast<std::size_t>(i)] = r[2];
    }
    if (reversed)
    {
        // Walked backwards each arc turns the other way: the bulge of the segment moves to its
        // other end and changes sign.
        std::reverse(v.begin(), v.end());
        std::vector<double> b(bulge.size(), 0.0);
        for (std::size_t i = 0; i + 1 < bulge.size(); ++i)
            b[bulge.size() - 2 - i] = -bulge[i];
        bulge = b;
    }
    edge = FlatEdge{};
    edge.pts.push_back(v[0]);
    edge.vertex.push_back(0);
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
    {
        const Plane p = v[i], q = v[i + 1];
        const double b = bulge[i];
        if (b != 0.0 && (p.x != q.x || p.y != q.y))
        {
            const double f = (1.0 - b * b) / (4.0 * b);
            const double cx = 0.5 * (p.x + q.x) - f * (q.y - p.y), cy = 0.5 * (p.y + q.y) + f * (q.x - p.x);
            const double a0 = std::atan2(p.y - cy, p.x - cx);
            const double sweep = 4.0 * std::atan(b);
            const double r = std::hypot(p.x - cx, p.y - cy);
            const int pieces = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (std::numbers::pi / 360.0))));
            for (int k = 1; k < pieces; ++k)
            {
                const double a = a0 + sweep * k / pieces;
                edge.pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
            }
        }
        edge.pts.push_back(q);
        edge.vertex.push_back(static_cast<int>(edge.pts.size() - 1));
    }
    edge.at.assign(edge.pts.size(), 0.0);
    for (std::size_t i = 1; i < edge.pts.size(); ++i)
        edge.at[i] = edge.at[i - 1] + std::hypot(edge.pts[i].x - edge.pts[i - 1].x, edge.pts[i].y - edge.pts[i - 1].y);
    return edge.length() > 0.0;
}

// The edges read back from the region call's lists: list entries name result points whose third
// value is the normalised arc length.
bool edgeFromList(const double* points, int pointCount, const int* list, int count, FlatEdge& edge)
{
    edge = FlatEdge{};
    if (count < 2)
        return false;
    for (int i = 0; i < count; ++i)
    {
        const int k = list[i];
        if (k < 1 || k > pointCount)
            return false;
        const double* r = points + 3 * static_cast<std::size_t>(k - 1);
        edge.pts.push_back({r[0], r[1]});
    }
    edge.at.assign(edge.pts.size(), 0.0);
    for (std::size_t i = 1; i < edge.pts.size(); ++i)
        edge.at[i] = edge.at[i - 1] + std::hypot(edge.pts[i].x - edge.pts[i - 1].x, edge.pts[i].y - edge.pts[i - 1].y);
    return edge.length() > 0.0;
}

double span(const Plane& a, const Plane& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The longest stroke between corresponding points of the edges for u in [u0, u1]: the distance
// is convex where both edges are straight, so its largest value lies at a point of either edge
// or at an end.
double longestBetween(const FlatEdge& top, const FlatEdge& bottom, double u0, double u1)
{
    double best = std::max(span(top.point(u0), bottom.point(u0)), span(top.point(u1), bottom.point(u1)));
    for (const FlatEdge* e : {&top, &bottom})
        for (std::size_t i = 0; i < e->pts.size(); ++i)
        {
            const double u = e->u(i);
            if (u > u0 && u < u1)
                best = std::max(best, span(top.point(u), bottom.point(u)));
        }
    return best;
}
} // namespace
} // namespace vdn::grade

using namespace vdn::grade;

extern "C"
{
    VD_NATIVE_API int VD_JS_F05W(double* top, int* topCount, double* bottom, int* bottomCount, int* topList,
                                 int* topListCount, double* points, int* pointCount, int* pointCapacity,
                                 int* bottomList, int* bottomListCount, int* bottomListCapacity, double* band,
                                 int* reserved1, int* reserved1Count, int* reserved1Capacity, double* tolerance,
                                 int* chains, int* chainCount, int* chainCapacity, int* pairs, int* pairCount,
                                 int* pairCapacity, double* regions, int* /*reserved2*/, int* /*reserved3*/,
                                 char* vertexFlags, int* lines, int* lineCount, int* lineCapacity)
    {
        if (!top || !topCount || !bottom || !bottomCount || !topList || !topListCount || !points || !pointCount ||
            !pointCapacity || !bottomList || !bottomListCount || !bottomListCapacity || !band || !chains ||
            !chainCount || !chainCapacity || !pairs || !pairCount || !pairCapacity || !regions || !lines ||
            !lineCount || !lineCapacity || *topCount < 2 || *bottomCount < 2)
            return kSlopeBadInput;
        const int S = *pointCapacity;
        const double tol = tolerance && std::isfinite(*tolerance) ? std::max(*tolerance, 0.0) : 0.0;
        FlatEdge upper, lower;
        if (!flatten(top, *topCount, false, upper))
            return kSlopeBadInput;
        // Edges that run opposite ways: the bottom edge is taken reversed.
        const Plane t0{top[0], top[1]}, t1{top[3 * (*topCount - 1)], top[3 * (*topCount - 1) + 1]};
        const Plane b0{bottom[0], bottom[1]}, b1{bottom[3 * (*bottomCount - 1)], bottom[3 * (*bottomCount - 1) + 1]};
        const bool reversed = span(t0, b1) + span(t1, b0) < span(t0, b0) + span(t1, b1);
        if (!flatten(bottom, *bottomCount, reversed, lower))
            return kSlopeBadInput;

        // Dividing places: the top vertices flagged (not its ends), in order.
        std::vector<double> cuts = {0.0};
        std::vector<int> cutTop = {0};
        for (int i = 1; i + 1 < *topCount; ++i)
            if (vertexFlags && vertexFlags[i] != 0)
            {
                const std::size_t p = static_cast<std::size_t>(upper.vertex[static_cast<std::size_t>(i)]);
                const double u = upper.u(p);
                if (u > cuts.back())
                {
                    cuts.push_back(u);
                    cutTop.push_back(static_cast<int>(p));
                }
            }
        cuts.push_back(1.0);
        cutTop.push_back(static_cast<int>(upper.pts.size() - 1));

        // Result points: the top edge, the bottom edge, then the bottom ends of the dividing
        // lines; the third value is the normalised arc length along the edge.
        std::vector<double> out;
        auto addPoint = [&](const Plane& p, double u)
        {
            out.insert(out.end(), {p.x, p.y, u});
            return static_cast<int>(out.size() / 3);
        };
        const int topFirst = 1;
        for (std::size_t i = 0; i < upper.pts.size(); ++i)
            addPoint(upper.pts[i], upper.u(i));
        const int bottomFirst = static_cast<int>(out.size() / 3) + 1;
        for (std::size_t i = 0; i < lower.pts.size(); ++i)
            addPoint(lower.pts[i], lower.u(i));
        // The bottom point of a dividing place: an existing point within the tolerance, or a new one.
        std::vector<int> cutBottom(cuts.size());
        for (std::size_t c = 0; c < cuts.size(); ++c)
        {
            const Plane p = lower.point(cuts[c]);
            int found = 0;
            for (std::size_t i = 0; i < lower.pts.size() && !found; ++i)
                if (span(lower.pts[i], p) <= tol)
                    found = bottomFirst + static_cast<int>(i);
            cutBottom[c] = found ? found : addPoint(p, cuts[c]);
        }

        // Each region's outline: the top from its first cut to its last, the bottom back, closed.
        std::vector<int> chain, pairList, linePairs;
        std::vector<double> regionBlock;
        double longestBand = 0.0, sumLongest = 0.0;
        for (std::size_t r = 0; r + 1 < cuts.size(); ++r)
        {
            const double u0 = cuts[r], u1 = cuts[r + 1];
            const int start = static_cast<int>(chain.size()) + 1;
            for (int i = cutTop[r]; i <= cutTop[r + 1]; ++i)
                chain.push_back(topFirst + i);
            chain.push_back(cutBottom[r + 1]);
            for (std::size_t i = lower.pts.size(); i-- > 0;)
            {
                const double u = lower.u(i);
                if (u > u0 && u < u1 && bottomFirst + static_cast<int>(i) != cutBottom[r + 1] &&
                    bottomFirst + static_cast<int>(i) != cutBottom[r])
                    chain.push_back(bottomFirst + static_cast<int>(i));
            }
            chain.push_back(cutBottom[r]);
            chain.push_back(topFirst + cutTop[r]);
            pairList.insert(pairList.end(), {start, static_cast<int>(chain.size())});
            chain.push_back(0);
            const double longest = longestBetween(upper, lower, u0, u1);
            regionBlock.insert(regionBlock.end(), {u0, u1, longest, 0.0});
            longestBand = std::max(longestBand, longest);
            sumLongest += longest;
            if (r > 0)
                linePairs.insert(linePairs.end(), {topFirst + cutTop[r], cutBottom[r]});
        }
        const std::size_t regionCount = cuts.size() - 1;
        const std::size_t topEntries = upper.pts.size(), bottomEntries = lower.pts.size();
        if (out.size() / 3 > static_cast<std::size_t>(S) || chain.size() > static_cast<std::size_t>(*chainCapacity) ||
            regionCount > static_cast<std::size_t>(*pairCapacity) ||
            linePairs.size() / 2 > static_cast<std::size_t>(*lineCapacity) ||
            bottomEntries > static_cast<std::size_t>(*bottomListCapacity) || topEntries > static_cast<std::size_t>(S) ||
            regionCount > static_cast<std::size_t>(S) || S < 8)
            return kTooSmall;
        std::copy(out.begin(), out.end(), points);
        *pointCount = static_cast<int>(out.size() / 3);
        for (std::size_t i = 0; i < topEntries; ++i)
            topList[i] = topFirst + static_cast<int>(i);
        *topListCount = static_cast<int>(topEntries);
        for (std::size_t i = 0; i < bottomEntries; ++i)
            bottomList[i] = bottomFirst + static_cast<int>(i);
        *bottomListCount = static_cast<int>(bottomEntries);
        std::copy(chain.begin(), chain.end(), chains);
        *chainCount = static_cast<int>(chain.size());
        std::copy(pairList.begin(), pairList.end(), pairs);
        *pairCount = static_cast<int>(regionCount);
        std::copy(regionBlock.begin(), regionBlock.end(), regions);
        std::copy(linePairs.begin(), linePairs.end(), lines);
        *lineCount = static_cast<int>(linePairs.size() / 2);
        std::fill(band, band + 8, 0.0);
        band[0] = upper.length();
        band[1] = lower.length();
        band[2] = longestBand;
        band[3] = sumLongest / static_cast<double>(regionCount);
        band[4] = static_cast<double>(regionCount);
        if (reserved1Count)
            *reserved1Count = 0;
        (void)reserved1;
        (void)reserved1Capacity;
        return reversed ? -1 : kOk;
    }

    VD_NATIVE_API int VD_JS_F9FS(double* points, int* recordSize, int* xPlace, int* yPlace, int* pointCount,
                                 int* pointCapacity, double* step, int* mode, double* lengthLong, int* percentLong,
                                 double* lengthShort, int* percentShort, int* deadMethod, double* factor,
                                 int* /*reserved*/, int* /*chains*/, int* /*pairs*/, double* regions, int* region,
                                 int* regionCount, int* bottomList, int* bottomListCount, int* /*reserved1*/,
                                 int* /*reserved1Count*/, int* topList, int* topListCount, double* band,
                                 double* strokes, int* strokeCount, int* strokeCapacity, double* shortStrokes,
                                 int* shortCount, int* shortCapacity)
    {
        if (!points || !recordSize || !xPlace || !yPlace || *recordSize != 3 || *xPlace != 1 || *yPlace != 2 ||
            !pointCount || !pointCapacity || !step || !mode || !lengthLong || !percentLong || !lengthShort ||
            !percentShort || !deadMethod || !factor || !regions || !region || !regionCount || !bottomList ||
            !bottomListCount || !topList || !topListCount || !band || !strokes || !strokeCount || !strokeCapacity ||
            !shortStrokes || !shortCount || !shortCapacity)
            return kSlopeBadInput;
        const int r = *region;
        if (r < 1 || r > *regionCount || *pointCount < 0 || *pointCount > *pointCapacity || !(*step > 0.0) ||
            !std::isfinite(*step) || !std::isfinite(*lengthLong) || !std::isfinite(*lengthShort) ||
            (*mode != 1 && *mode != -1 && *mode != 2 && *mode != -2))
            return kSlopeBadInput;
        FlatEdge upper, lower;
        if (!edgeFromList(points, *pointCount, topList, *topListCount, upper) ||
            !edgeFromList(points, *pointCount, bottomList, *bottomListCount, lower))
            return kSlopeBadInput;
        const double* e = regions + 4 * static_cast<std::size_t>(r - 1);
        const double u0 = e[0], u1 = e[1], regionLongest = e[2];
        const bool fromTop = *mode > 0;
        const FlatEdge& hang = fromTop ? upper : lower;
        const FlatEdge& other = fromTop ? lower : upper;
        const double length = hang.length();
        const double eps = 1e-9 * length;
        const bool lastRegion = r == *regionCount;
        const double begin = u0 * length, end = u1 * length;
        std::vector<double> longOut, shortOut;
        for (long long k = static_cast<long long>(std::ceil((begin - eps) / *step));; ++k)
        {
            const double s = static_cast<double>(k) * *step;
            if (lastRegion ? s > end + eps : s >= end - eps)
                break;
            const double u = std::clamp(s / length, 0.0, 1.0);
            const Plane h = hang.pointAtLength(s, eps), o = other.point(u);
            const double full = span(h, o);
            const bool isLong = std::abs(*mode) == 1 || k % 2 == 0;
            const double given = isLong ? *lengthLong : *lengthShort;
            const int percent = isLong ? *percentLong : *percentShort;
            double want = given;
            if (given < 0.0)
            {
                double base = full;
                if (percent == 2)
                    base = band[2];
                else if (percent == 3)
                    base = regionLongest;
                else if (percent == 4)
                    base = band[3];
                want = -given / 100.0 * base;
            }
            if (*deadMethod == 1 && want > full)
                continue;
            if (*deadMethod == 2 && full < *factor * *step)
                continue;
            const double len = std::min(want, full);
            if (!(len > 0.0) || full == 0.0)
                continue;
            const Plane inner{h.x + (o.x - h.x) * len / full, h.y + (o.y - h.y) * len / full};
            (isLong ? longOut : shortOut).insert((isLong ? longOut : shortOut).end(), {inner.x, inner.y, h.x, h.y});
        }
        if (longOut.size() / 4 > static_cast<std::size_t>(std::max(*strokeCapacity, 0)) ||
            shortOut.size() / 4 > static_cast<std::size_t>(std::max(*shortCapacity, 0)))
            return kTooSmall;
        std::copy(longOut.begin(), longOut.end(), strokes);
        *strokeCount = static_cast<int>(longOut.size() / 4);
        std::copy(shortOut.begin(), shortOut.end(), shortStrokes);
        *shortCount = static_cast<int>(shortOut.size() / 4);
        return kOk;
    }
}
