// Calls of the triangulation routines with buffers sized for the case, and exact geometric
// checks of their results (integer coordinates in 128-bit arithmetic, any double through
// exact rationals).
#pragma once

#include "VdMathematicsNative.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace tintest
{
using Rational = boost::multiprecision::cpp_rational;

// Only x and y take part in the geometric checks below; z is carried through the buffers but no
// predicate here reads it.
struct Point
{
    double x, y, z;
};

// A line of a line buffer: its points and whether it is closed.
struct Line
{
    std::vector<Point> points;
    // Counts only for structure lines: a boundary gets the closed sentinel whatever this says.
    bool closed = true;
};

// Result of either routine, with corner and neighbour numbers already 0-based. insertLines also
// takes one as input and reads only its points, corners and neighbours; the Tin it returns has an
// empty pointMap and summary.
struct Tin
{
    // The routine's return value, stored without a check: the buffers are read back whatever it
    // is, so a test should look at it before trusting the rest.
    int code = 0;
    std::vector<Point> points;          // the point buffer after the call
    std::vector<std::array<int, 3>> corners;    // 0-based
    std::vector<std::array<int, 3>> neighbours; // 0-based, -1 none
    std::vector<char> flags;
    std::vector<int> linePoints; // 1-based, 0 for sentinels
    std::vector<int> pointMap;
    std::vector<double> summary;
};

// Each line becomes its points followed by one sentinel record of three equal values, so a line of
// 3 points takes 4 records, or 12 doubles. Callers get the record count as the buffer's size
// divided by 3.
inline void appendLines(const std::vector<Line>& lines, bool boundaries, std::vector<double>& buffer)
{
    for (const Line& line : lines)
    {
        for (const Point& p : line.points)
            buffer.insert(buffer.end(), {p.x, p.y, p.z});
        const double s = (boundaries || line.closed) ? -999998.0 : -999999.0;
        buffer.insert(buffer.end(), {s, s, s});
    }
}

// Shifts the routines' 1-based numbers down by one, so corners 1, 2, 3 become 0, 1, 2 and a
// neighbour of 0 (none) becomes -1. Triangle order is kept, which the digests of the output rely
// on.
inline void readTriangles(const std::vector<int>& corners, const std::vector<int>& neighbours, int count, Tin& tin)
{
    tin.corners.clear();
    tin.neighbours.clear();
    for (int t = 0; t < count; ++t)
    {
        tin.corners.push_back({corners[3 * t] - 1, corners[3 * t + 1] - 1, corners[3 * t + 2] - 1});
        tin.neighbours.push_back({neighbours[3 * t] - 1, neighbours[3 * t + 1] - 1, neighbours[3 * t + 2] - 1});
    }
}

// VD_JZ_TRI over the points (boundaries appended to them when `boundaryPointsInBuffer`).
inline Tin triangulate(std::vector<Point> points, const std::vector<Line>& boundaries = {}, double tolerance = 1e-5,
                       int extraCapacity = 1000, int triangleCapacity = -1)
{
    // Boundary points are numbered after the caller's own: 576 grid points and a boundary of 6 put
    // the boundary at 0-based 576 to 581.
    for (const Line& line : boundaries)
        points.insert(points.end(), line.points.begin(), line.points.end());
    int count = static_cast<int>(points.size());
    int capacity = count + extraCapacity;
    std::vector<double> buffer(3 * static_cast<std::size_t>(capacity), 0.0);
    for (int i = 0; i < count; ++i)
    {
        buffer[3 * i] = points[i].x;
        buffer[3 * i + 1] = points[i].y;
        buffer[3 * i + 2] = points[i].z;
    }
    std::vector<double> lines;
    appendLines(boundaries, true, lines);
    int records = static_cast<int>(lines.size() / 3);
    int lineCapacity = records + 10;
    std::vector<int> linePoints(lineCapacity, 0);
    int linePointCount = 0;
    std::vector<int> pointMap(capacity, 0), reserved(capacity, 0);
    std::vector<char> flags(capacity, 0);
    std::vector<double> summary(20, 0.0);
    // A triangulation of n distinct points in the plane has at most 2n - 5 triangles, so the
    // default leaves room even if the point buffer fills up. A value of 0 or more is passed on as
    // given, which lets a test hand over too little room; the 3 spare entries below keep the
    // arrays non-empty even at 0.
    int triCap = triangleCapacity >= 0 ? triangleCapacity : 2 * capacity + 10;
    std::vector<int> corners(3 * static_cast<std::size_t>(triCap) + 3, 0), neighbours(corners.size(), 0);
    std::vector<int> reserved2(2 * lineCapacity, 0);
    int rs = 3, xp = 1, yp = 2, zp = 3, triangles = 0;
    double option = -1.0;
    Tin tin;
    // Scalars go by address, and count and triangles are read again afterwards: they set how much
    // of each buffer is copied into the result. Without boundaries the line buffer is passed as
    // null.
    tin.code = VD_JZ_TRI(buffer.data(), &rs, &xp, &yp, &zp, &count, &capacity, flags.data(),
                         lines.empty() ? nullptr : lines.data(), &records, linePoints.data(), &linePointCount,
                         &lineCapacity, pointMap.data(), &capacity, reserved.data(), summary.data(), &tolerance,
                         &option, corners.data(), neighbours.data(), &triangles, &triCap, reserved2.data());
    for (int i = 0; i < count; ++i)
        tin.points.push_back({buffer[3 * i], buffer[3 * i + 1], buffer[3 * i + 2]});
    readTriangles(corners, neighbours, triangles, tin);
    tin.flags.assign(flags.begin(), flags.begin() + count);
    tin.linePoints.assign(linePoints.begin(), linePoints.begin() + linePointCount);
    tin.pointMap.assign(pointMap.begin(), pointMap.begin() + std::min<int>(count, capacity));
    tin.summary = summary;
    return tin;
}

// VD_IV_STR over a TIN: the structure lines' points are appended to its points first, as the
// surface service does (unless `appendLinePoints` is false).
inline Tin insertLines(const Tin& in, const std::vector<Line>& lines, double tolerance = 0.001,
                       int extraCapacity = 1000, bool appendLinePoints = true)
{
    // A copy, so the input TIN stays as it was and can be reused for another call.
    std::vector<Point> points = in.points;
    if (appendLinePoints)
        for (const Line& line : lines)
            points.insert(points.end(), line.points.begin(), line.points.end());
    int count = static_cast<int>(points.size());
    int capacity = count + extraCapacity;
    std::vector<double> buffer(3 * static_cast<std::size_t>(capacity), 0.0);
    for (int i = 0; i < count; ++i)
    {
        buffer[3 * i] = points[i].x;
        buffer[3 * i + 1] = points[i].y;
        buffer[3 * i + 2] = points[i].z;
    }
    int triCap = 2 * capacity + 10;
    int triangles = static_cast<int>(in.corners.size());
    std::vector<int> corners(3 * static_cast<std::size_t>(triCap), 0), neighbours(corners.size(), 0);
    // Undoes the shift made by readTriangles: corner 0 goes back to 1 and neighbour -1 back to 0.
    for (int t = 0; t < triangles; ++t)
        for (int k = 0; k < 3; ++k)
        {
            corners[3 * t + k] = in.corners[t][k] + 1;
            neighbours[3 * t + k] = in.neighbours[t][k] + 1;
        }
    std::vector<double> buf;
    // Passing false lets each line's closed flag choose its sentinel, so open and closed structure
    // lines stay distinct.
    appendLines(lines, false, buf);
    int records = static_cast<int>(buf.size() / 3);
    int lineCapacity = records + 10;
    std::vector<int> linePoints(lineCapacity, 0), reserved(capacity, 0), work(triCap, 0);
    int linePointCount = 0, reservedCount = 0, reservedCapacity = capacity;
    std::vector<char> flags(capacity, 0);
    int rs = 3, xp = 1, yp = 2, zp = 3;
    Tin tin;
    tin.code = VD_IV_STR(corners.data(), neighbours.data(), &triangles, &triCap, buffer.data(), &rs, &xp, &yp, &zp,
                         &count, &capacity, reserved.data(), &reservedCount, &reservedCapacity, &tolerance,
                         flags.data(), buf.empty() ? nullptr : buf.data(), &records, linePoints.data(),
                         &linePointCount, &lineCapacity, work.data());
    for (int i = 0; i < count; ++i)
        tin.points.push_back({buffer[3 * i], buffer[3 * i + 1], buffer[3 * i + 2]});
    readTriangles(corners, neighbours, triangles, tin);
    tin.flags.assign(flags.begin(), flags.begin() + count);
    tin.linePoints.assign(linePoints.begin(), linePoints.begin() + linePointCount);
    return tin;
}

// Twice the signed area of a, b, c, without rounding because every finite double is exactly a
// rational. Positive when they run counterclockwise: (0,0), (1,0), (0,1) gives 1. Zero means
// exactly collinear.
inline Rational exactOrient(const Point& a, const Point& b, const Point& c)
{
    const Rational ax(a.x), ay(a.y), bx(b.x), by(b.y), cx(c.x), cy(c.y);
    return (ax - cx) * (by - cy) - (ay - cy) * (bx - cx);
}

// Positive when d lies inside the circle through a, b, c, provided these run counterclockwise;
// clockwise corners flip the sign. For (1,0), (0,1), (-1,0) and d at the origin the three terms
// are 1, 0 and 1, giving 2.
inline Rational exactInCircle(const Point& a, const Point& b, const Point& c, const Point& d)
{
    // The first operand is converted before subtracting; a.x - d.x on plain doubles could round
    // before the exact arithmetic began.
    const Rational adx = Rational(a.x) - d.x, ady = Rational(a.y) - d.y;
    const Rational bdx = Rational(b.x) - d.x, bdy = Rational(b.y) - d.y;
    const Rational cdx = Rational(c.x) - d.x, cdy = Rational(c.y) - d.y;
    return (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) + (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
           (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
}

// Sign of the in-circle determinant: long double first, exact rationals when it is too close
// to call.
inline int inCircleSign(const Point& a, const Point& b, const Point& c, const Point& d)
{
    const long double adx = (long double)a.x - d.x, ady = (long double)a.y - d.y;
    const long double bdx = (long double)b.x - d.x, bdy = (long double)b.y - d.y;
    const long double cdx = (long double)c.x - d.x, cdy = (long double)c.y - d.y;
    const long double al = adx * adx + ady * ady, bl = bdx * bdx + bdy * bdy, cl = cdx * cdx + cdy * cdy;
    const long double det = al * (bdx * cdy - cdx * bdy) + bl * (cdx * ady - adx * cdy) + cl * (adx * bdy - bdx * ady);
    // The same products summed by magnitude, which gives the scale against which cancellation in
    // det is judged.
    const long double perm = al * (std::fabs(bdx * cdy) + std::fabs(cdx * bdy)) +
                             bl * (std::fabs(cdx * ady) + std::fabs(adx * cdy)) +
                             cl * (std::fabs(adx * bdy) + std::fabs(bdx * ady));
    // With the corners (1,0), (0,1), (-1,0) and d at (0,-1), det is 4 - 8 + 4 = 0 against a perm
    // of 16, so the exact path decides and returns 0. The comparison is strict, so coincident
    // points with perm 0 go there too.
    if (std::fabs(det) > 1e-15L * perm)
        return det > 0 ? 1 : -1;
    const Rational e = exactInCircle(a, b, c, d);
    return e > 0 ? 1 : (e < 0 ? -1 : 0);
}

// Signed like exactOrient, positive for counterclockwise corners, but rounded: (0,0), (1,0), (0,1)
// gives 0.5. For nearly collinear points the sign needs exactOrient.
inline double area(const Point& a, const Point& b, const Point& c)
{
    return 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// The undirected edges of a TIN.
inline std::set<std::pair<int, int>> edgesOf(const Tin& tin)
{
    // Storing the smaller number first merges an edge met from both of its triangles, so two
    // triangles sharing an edge give 5 entries, not 6.
    std::set<std::pair<int, int>> edges;
    for (const auto& c : tin.corners)
        for (int k = 0; k < 3; ++k)
            edges.insert(std::minmax(c[k], c[(k + 1) % 3]));
    return edges;
}
} // namespace tintest
