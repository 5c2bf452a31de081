#include "VdMtSurfaceDrape.h"

#include "VdGeFace.h"
#include "VdGePoint3d.h"
#include "VdGeSurface.h"
#include "VdGeSurfaceFaces.h"
#include "VdGeSurfacePoints.h"

#include "ge/AcGePoint3d.h"
#include "ge/AcGePolyline3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vdMtSurfaceDrape
{
// Parameters along a segment closer than this (relative to its length) are one point.
constexpr double kParamTolerance = 1e-9;

struct Span
{
    double from = 0.0;
    double to = 0.0;
    int face = -1;
};

struct Triangle
{
    AcGePoint3d corner[3];
};

// Plan distances from an edge's line below this (relative to the lengths of the segment and
// the edge, and to the coordinates' size) count as on the line: a course laid along a
// boundary edge is computed a rounding off it, on one side or the other, and is on the surface.
constexpr double kLineTolerance = 1e-9;
constexpr double kCoordinateTolerance = 1e-14;

// The part [from, to] of the segment a..b (plan) inside the triangle, by clipping the segment
// against the triangle's three edge half-planes; false when nothing of it lies inside.
bool clip(const Triangle& t, const AcGePoint3d& a, const AcGePoint3d& b, double& from, double& to)
{
    const double segment = std::hypot(b.x - a.x, b.y - a.y);
    // The triangle's orientation decides which side of each edge is inside.
    const double area = (t.corner[1].x - t.corner[0].x) * (t.corner[2].y - t.corner[0].y) -
                        (t.corner[2].x - t.corner[0].x) * (t.corner[1].y - t.corner[0].y);
    if (area == 0.0)
        return false;
    // A triangle whose corners lie within that tolerance of one line holds no area: the
    // triangles beside its edges cover the course along them, and its plane, steep across the
    // line, would give heights that belong to no edge.
    const double longest =
        std::max({std::hypot(t.corner[1].x - t.corner[0].x, t.corner[1].y - t.corner[0].y),
                  std::hypot(t.corner[2].x - t.corner[1].x, t.corner[2].y - t.corner[1].y),
                  std::hypot(t.corner[0].x - t.corner[2].x, t.corner[0].y - t.corner[2].y)});
    const double scale = std::max({std::fabs(t.corner[0].x), std::fabs(t.corner[0].y), std::fabs(a.x), std::fabs(a.y)});
    if (std::fabs(area) / longest <= kLineTolerance * (segment + longest) + kCoordinateTolerance * scale)
        return false;
    const double sign = area > 0.0 ? 1.0 : -1.0;
    from = 0.0;
    to = 1.0;
    for (int k = 0; k < 3; ++k)
    {
        const AcGePoint3d& p = t.corner[k];
        const AcGePoint3d& q = t.corner[(k + 1) % 3];
        // Inside where sign * cross(q - p, x - p) >= 0, linear in the parameter.
        const auto side = [&](const AcGePoint3d& x) {
            return sign * ((q.x - p.x) * (x.y - p.y) - (q.y - p.y) * (x.x - p.x));
        };
        // The side values are the edge's length times the signed distance from its line.
        const double edge = std::hypot(q.x - p.x, q.y - p.y);
        const double size = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(a.x), std::fabs(a.y)});
        const double near = edge * (kLineTolerance * (segment + edge) + kCoordinateTolerance * size);
        const auto onLine = [near](double value) { return value < 0.0 && value >= -near ? 0.0 : value; };
        const double sa = onLine(side(a));
        const double sb = onLine(side(b));
        if (sa < 0.0 && sb < 0.0)
            return false;
        if (sa < 0.0)
            from = std::max(from, sa / (sa - sb));
        else if (sb < 0.0)
            to = std::min(to, sa / (sa - sb));
    }
    return to - from > kParamTolerance;
}

// The height of the triangle's plane over the plan point.
double heightAt(const Triangle& t, double x, double y)
{
    const AcGePoint3d& p0 = t.corner[0];
    const AcGePoint3d& p1 = t.corner[1];
    const AcGePoint3d& p2 = t.corner[2];
    const double det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    const double u = ((x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (y - p0.y)) / det;
    const double v = ((p1.x - p0.x) * (y - p0.y) - (x - p0.x) * (p1.y - p0.y)) / det;
    return p0.z + u * (p1.z - p0.z) + v * (p2.z - p0.z);
}
} // namespace vdMtSurfaceDrape

int VdMtSurfaceDrape::drape(const VdGeSurface& surface, const AcGePolyline3d& polyline,
                            AcArray<AcGePolyline3d*>& result)
{
    using namespace vdMtSurfaceDrape;
    result.setLogicalLength(0);
    const VdGeSurfacePoints& points = surface.GetSurfacePoints();
    const VdGeSurfaceFaces& faces = surface.GetSurfaceFaces();
    const int pointCount = points.GetCount();
    const int faceCount = faces.GetCount();
    const int fitCount = polyline.numFitPoints();
    if (faceCount <= 0 || fitCount < 2)
        return 0;
    std::vector<Triangle> triangles(static_cast<std::size_t>(faceCount));
    std::vector<double> minX(triangles.size()), maxX(triangles.size()), minY(triangles.size()), maxY(triangles.size());
    for (int i = 0; i < faceCount; ++i)
    {
        for (int k = 0; k < 3; ++k)
        {
            const int index = faces[i].GetIndex(k);
            if (index < 0 || index >= pointCount)
                return 0;
            triangles[i].corner[k] = points[index].GetAcGePoint3d();
        }
        minX[i] = std::min({triangles[i].corner[0].x, triangles[i].corner[1].x, triangles[i].corner[2].x});
        maxX[i] = std::max({triangles[i].corner[0].x, triangles[i].corner[1].x, triangles[i].corner[2].x});
        minY[i] = std::min({triangles[i].corner[0].y, triangles[i].corner[1].y, triangles[i].corner[2].y});
        maxY[i] = std::max({triangles[i].corner[0].y, triangles[i].corner[1].y, triangles[i].corner[2].y});
    }

    std::vector<AcGePoint3d> run;
    const auto flush = [&]() {
        if (run.size() >= 2)
        {
            AcGePoint3dArray copy;
            for (const AcGePoint3d& point : run)
                copy.append(point);
            result.append(new AcGePolyline3d(copy));
        }
        run.clear();
    };
    // Appends a draped point unless it repeats the run's last one.
    const auto add = [&](const AcGePoint3d& point) {
        if (run.empty() || !run.back().isEqualTo(point))
            run.push_back(point);
    };
    std::vector<Span> spans;
    for (int s = 0; s + 1 < fitCount; ++s)
    {
        const AcGePoint3d a = polyline.fitPointAt(s);
        const AcGePoint3d b = polyline.fitPointAt(s + 1);
        const double lowX = std::min(a.x, b.x), highX = std::max(a.x, b.x);
        const double lowY = std::min(a.y, b.y), highY = std::max(a.y, b.y);
        spans.clear();
        for (int i = 0; i < faceCount; ++i)
        {
            if (maxX[i] < lowX || minX[i] > highX || maxY[i] < lowY || minY[i] > highY)
                continue;
            Span span;
            span.face = i;
            if (clip(triangles[i], a, b, span.from, span.to))
                spans.push_back(span);
        }
        std::sort(spans.begin(), spans.end(), [](const Span& l, const Span& r) { return l.from < r.from; });
        const auto at = [&](const Span& span, double t) {
            const double x = a.x + (b.x - a.x) * t;
            const double y = a.y + (b.y - a.y) * t;
            return AcGePoint3d(x, y, heightAt(triangles[span.face], x, y));
        };
        // A segment that starts off the surface breaks the run left from the segment before.
        if (spans.empty() || spans.front().from > kParamTolerance)
            flush();
        double reached = -1.0;
        for (const Span& span : spans)
        {
            if (span.to <= reached + kParamTolerance)
                continue; // within what the spans before covered (a shared edge)
            if (reached >= 0.0 && span.from > reached + kParamTolerance)
                flush(); // a gap between triangles
            add(at(span, std::max(span.from, std::max(reached, 0.0))));
            add(at(span, span.to));
            reached = span.to;
        }
        if (reached < 1.0 - kParamTolerance)
            flush();
    }
    flush();
    return result.isEmpty() ? 0 : 1;
}
