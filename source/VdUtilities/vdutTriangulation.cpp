// Triangulation of a polyline's area by the numeric library.

#include "vdutTriangulation.h"

#include "VdMtRedirect.h"

#include "db/AcDbFace.h"
#include "db/AcDbPolyline.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
// The coordinates of the record that closes a boundary line.
constexpr double kTriangBoundaryEnd = -999998.0;

// The sides of the boundary as pairs of 1-based point numbers. The list holds, per boundary
// record, the point it became, and 0 for the record that closes a line; every line is closed
// back to its first point.
std::vector<std::pair<int, int>> vdutTriangBoundarySides(const std::vector<int>& list, int count)
{
    std::vector<std::pair<int, int>> sides;
    auto add = [&](int a, int b)
    {
        if (a > 0 && b > 0 && a != b)
            sides.emplace_back(a, b);
    };
    int first = 0;
    for (int i = 0; i < count; ++i)
    {
        const int p = list[i];
        if (p <= 0)
        {
            // The line ends: its last point joins its first.
            if (i > 0)
                add(list[i - 1], first);
            first = 0;
            continue;
        }
        if (first == 0)
            first = p;
        else
            add(list[i - 1], p);
    }
    return sides;
}

// Whether (x, y) lies on the segment from a to b, within rounding of where two lines cross.
bool vdutTriangOnSegment(double x, double y, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0.0)
        return false;
    const double scale = std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by), std::sqrt(length2)});
    const double along = ((x - ax) * dx + (y - ay) * dy) / length2;
    const double across = std::fabs((x - ax) * dy - (y - ay) * dx) / std::sqrt(length2);
    return along >= 0.0 && along <= 1.0 && across <= 1e-9 * scale;
}
} // namespace

int vdutTriangByPolyline(AcDbPolyline* polyline, AcArray<void*>& faces, BOOL hideInnerEdges)
{
    if (!polyline)
        return 0;
    int n = static_cast<int>(polyline->numVerts());
    const int vertexCount = n;
    int capacity = 5 * n + 1000;
    const double z = polyline->elevation() + polyline->thickness();

    std::vector<double> points(3 * static_cast<size_t>(capacity), 0.0);
    std::vector<double> contour(3 * static_cast<size_t>(capacity), 0.0);
    for (int i = 0; i < n; ++i)
    {
        AcGePoint3d p;
        polyline->getPointAt(static_cast<unsigned int>(i), p);
        points[3 * i] = contour[3 * i] = p.x;
        points[3 * i + 1] = contour[3 * i + 1] = p.y;
        points[3 * i + 2] = contour[3 * i + 2] = z;
    }
    int contourCount = n;
    if (n > 2)
    {
        for (int k = 0; k < 3; ++k)
            contour[3 * n + k] = kTriangBoundaryEnd;
        ++contourCount;
    }
    std::vector<char> flags(capacity, 0);
    std::vector<int> contourPoints(capacity, 0), pointMap(capacity, 0), work(capacity, 0);
    std::vector<double> summary(20, 0.0);
    const int triangleCapacity0 = 2 * capacity;
    std::vector<int> corners(3 * static_cast<size_t>(triangleCapacity0), 0);
    std::vector<int> neighbours(3 * static_cast<size_t>(triangleCapacity0), 0);
    std::vector<int> work2(triangleCapacity0, 0);
    int recordSize = 3, xPlace = 1, yPlace = 2, zPlace = 3;
    int contourPointCount = 0, contourCapacity = capacity, mapCapacity = capacity;
    double tolerance = 1e-5, option = -10.0;
    int triangleCount = 0, triangleCapacity = triangleCapacity0;
    const int code = VdMtRedirect::JZ_TRI(points.data(), &recordSize, &xPlace, &yPlace, &zPlace, &n, &capacity,
                                          flags.data(), contour.data(), &contourCount, contourPoints.data(),
                                          &contourPointCount, &contourCapacity, pointMap.data(), &mapCapacity,
                                          work.data(), summary.data(), &tolerance, &option, corners.data(),
                                          neighbours.data(), &triangleCount, &triangleCapacity, work2.data());
    if (code != 0 || triangleCount <= 0)
        return 0;

    // The boundary list numbers points from 1 as the triangle corners do, and closes each
    // line back to its first point. Where the outline crosses itself the routine adds points
    // that split its sides: a side of a triangle is a piece of the outline when both its ends
    // lie on one side of it, so each point is given the sides it lies on.
    const std::vector<std::pair<int, int>> sides =
        vdutTriangBoundarySides(contourPoints, std::min(contourPointCount, contourCapacity));
    const bool hide = hideInnerEdges && contourPointCount >= 2;
    const int pointCount = std::min(n, capacity);
    std::vector<std::vector<int>> sidesAt(static_cast<size_t>(pointCount) + 1);
    for (size_t k = 0; k < sides.size(); ++k)
        for (const int end : {sides[k].first, sides[k].second})
            if (end <= pointCount)
                sidesAt[end].push_back(static_cast<int>(k));
    if (hide)
        for (int v = vertexCount + 1; v <= pointCount; ++v)
            for (size_t k = 0; k < sides.size(); ++k)
            {
                const auto [a, b] = sides[k];
                if (a > pointCount || b > pointCount || v == a || v == b)
                    continue;
                if (vdutTriangOnSegment(points[3 * (v - 1)], points[3 * (v - 1) + 1], points[3 * (a - 1)],
                                        points[3 * (a - 1) + 1], points[3 * (b - 1)], points[3 * (b - 1) + 1]))
                    sidesAt[v].push_back(static_cast<int>(k));
            }
    auto isSide = [&](int a, int b)
    {
        for (const int k : sidesAt[a])
            if (std::find(sidesAt[b].begin(), sidesAt[b].end(), k) != sidesAt[b].end())
                return true;
        return false;
    };
    int made = 0;
    for (int t = 0; t < std::min(triangleCount, triangleCapacity0); ++t)
    {
        const int a = corners[3 * t], b = corners[3 * t + 1], c = corners[3 * t + 2];
        if (a < 1 || b < 1 || c < 1 || a > pointCount || b > pointCount || c > pointCount)
            continue;
        auto at = [&](int k) { return AcGePoint3d(points[3 * (k - 1)], points[3 * (k - 1) + 1], points[3 * (k - 1) + 2]); };
        auto* face = new AcDbFace(at(a), at(b), at(c), at(c));
        if (hide)
        {
            if (!isSide(a, b))
                face->makeEdgeInvisibleAt(0);
            if (!isSide(b, c))
                face->makeEdgeInvisibleAt(1);
            // The third side runs from the fourth corner (the third repeated) back to the first.
            if (!isSide(c, a))
            {
                face->makeEdgeInvisibleAt(2);
                face->makeEdgeInvisibleAt(3);
            }
        }
        faces.append(face);
        ++made;
    }
    return made > 0 ? 1 : 0;
}
