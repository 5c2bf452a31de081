// The grading routines on TINs: boundary loops, the lines where two TINs meet (against every
// pair of triangles, computed another way), surfaces between lines (constrained Delaunay,
// checked in exact arithmetic, with the input segments found again as edges).

#include "TinTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace gradeTinTest
{
namespace
{
using namespace tintest;

// Corners and neighbours as the library exchanges them (1-based, 0 none).
struct Flat
{
    // Both lists run in step, three entries to a triangle: neighbours[3 * t + k] is the triangle
    // across the edge from corner k to corner (k + 1) % 3 of triangle t.
    std::vector<int> corners, neighbours;
    int count() const { return static_cast<int>(corners.size() / 3); }
};

// Links found by matching edges, apart from the library.
Flat flatten(const std::vector<std::array<int, 3>>& triangles)
{
    Flat f;
    // Keyed by an edge's two points, the value is the 0-based triangle that brought the edge first
    // and the edge's place (0 to 2) in it.
    std::map<std::pair<int, int>, std::pair<int, int>> open;
    f.corners.resize(3 * triangles.size());
    f.neighbours.assign(3 * triangles.size(), 0);
    for (std::size_t t = 0; t < triangles.size(); ++t)
        for (int k = 0; k < 3; ++k)
        {
            f.corners[3 * t + k] = triangles[t][k] + 1;
            // Two triangles with the same turn run a shared edge in opposite directions, so the
            // points are put in order of size to give both the same key.
            const auto key = std::minmax(triangles[t][k], triangles[t][(k + 1) % 3]);
            const auto it = open.find(key);
            if (it == open.end())
                open[key] = {static_cast<int>(t), k};
            else
            {
                // The second triangle to bring an edge sets the links on both sides; an edge met
                // once keeps its 0 and is boundary. On a 2 x 1 grid the triangles {0, 1, 4} and
                // {0, 4, 3} share the edge 0-4: entry 2 becomes 2 and entry 3 becomes 1. The map
                // entry stays in place, so an edge may belong to at most two triangles.
                f.neighbours[3 * t + k] = it->second.first + 1;
                f.neighbours[3 * it->second.first + it->second.second] = static_cast<int>(t) + 1;
            }
        }
    return f;
}

// A grid of unit squares (columns x rows), each cut into two counter-clockwise triangles,
// without the squares `skip` names.
std::vector<std::array<int, 3>> gridTriangles(int columns, int rows, const std::vector<std::pair<int, int>>& skip = {})
{
    std::vector<std::array<int, 3>> out;
    // Points are numbered row by row with columns + 1 in each row: with 3 columns, point (1, 2) is
    // 2 * 4 + 1 = 9. Skipped squares don't change the numbering, so a test can get x and y back
    // with % and /.
    auto id = [&](int i, int j) { return j * (columns + 1) + i; };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
        {
            if (std::find(skip.begin(), skip.end(), std::make_pair(i, j)) != skip.end())
                continue;
            // Both triangles use the diagonal from the square's lower left to its upper right, so
            // the cuts of all squares run the same way.
            out.push_back({id(i, j), id(i + 1, j), id(i + 1, j + 1)});
            out.push_back({id(i, j), id(i + 1, j + 1), id(i, j + 1)});
        }
    return out;
}

// Splits a list at its entries that are not positive; the points stay 1-based. {1, 2, 3, 1, 0, 3,
// 4, 5, 3, 0} gives {1, 2, 3, 1} and {3, 4, 5, 3}. A new chain is opened only when the current one
// holds something, so repeated separators leave no empty chains.
std::vector<std::vector<int>> chainsOf(const std::vector<int>& list)
{
    std::vector<std::vector<int>> out(1);
    for (const int e : list)
    {
        if (e > 0)
            out.back().push_back(e);
        else if (!out.back().empty())
            out.emplace_back();
    }
    // A list that ends with its 0 has just opened a chain that gets nothing, and an empty list
    // leaves the very first one empty; neither may count as a chain.
    if (out.back().empty())
        out.pop_back();
    return out;
}

// Returns the routine's code. On success `loops` is cut to the entries reported; on failure it
// keeps its full size and its contents mean nothing.
int callLimmi(Flat& tin, std::vector<int>& loops, int capacity)
{
    int count = tin.count(), loopCount = -1;
    // The filler -7 can't pass for a point or for the 0 after a loop, so an entry counted but not
    // written shows up in a comparison of the list. At least one element is allocated so that
    // data() points at real storage even with capacity 0.
    loops.assign(static_cast<std::size_t>(std::max(capacity, 1)), -7);
    std::vector<int> work(2 * static_cast<std::size_t>(std::max(capacity, 1)), 0);
    const int code = VD_J_LIMMI(tin.corners.data(), tin.neighbours.data(), &count, loops.data(), &loopCount,
                                &capacity, work.data());
    if (code == 0)
        loops.resize(static_cast<std::size_t>(loopCount));
    return code;
}

TEST(GradeBoundaryLoops, FrameWithAHoleGivesItsOuterLoopAndItsHoleOnce)
{
    // 3 x 3 unit squares without the middle one: outer perimeter 12, hole perimeter 4.
    const int columns = 3;
    Flat tin = flatten(gridTriangles(3, 3, {{1, 1}}));
    std::vector<int> loops;
    ASSERT_EQ(callLimmi(tin, loops, 100), 0);
    const auto chains = chainsOf(loops);
    ASSERT_EQ(chains.size(), 2u);
    std::vector<std::pair<double, double>> found; // (perimeter, signed area)
    for (const auto& c : chains)
    {
        ASSERT_EQ(c.front(), c.back()) << "closed";
        double length = 0.0, area2 = 0.0;
        for (std::size_t k = 0; k + 1 < c.size(); ++k)
        {
            // List entries are 1-based and the grid's numbering is 0-based. With four points in a
            // row, entry 6 is point 5, which lies at (1, 1), a corner of the hole.
            const int a = c[k] - 1, b = c[k + 1] - 1;
            const double ax = a % (columns + 1), ay = a / (columns + 1);
            const double bx = b % (columns + 1), by = b / (columns + 1);
            length += std::hypot(bx - ax, by - ay);
            // Each step adds twice the signed area of the triangle it makes with the origin; over
            // a closed loop the sum is twice the enclosed area, positive for a counter-clockwise
            // turn. The loop repeats its first point, so no closing step is needed.
            area2 += ax * by - bx * ay;
        }
        found.emplace_back(length, 0.5 * area2);
    }
    // The order in which the routine lists its loops is left open: sorting by perimeter puts the
    // hole (4) before the outer loop (12).
    std::sort(found.begin(), found.end());
    EXPECT_DOUBLE_EQ(found[0].first, 4.0);
    EXPECT_DOUBLE_EQ(found[0].second, -1.0); // the hole turns clockwise
    EXPECT_DOUBLE_EQ(found[1].first, 12.0);
    EXPECT_DOUBLE_EQ(found[1].second, 9.0);
}

TEST(GradeBoundaryLoops, TrianglesTouchingAtAPointKeepTheirOwnLoops)
{
    // Two triangles sharing only point 3 (1-based): each loop goes round its own triangle.
    Flat tin;
    tin.corners = {1, 2, 3, 3, 4, 5};
    // With no links at all, the shared point 3 is the only thing the triangles have in common.
    // Going round by points alone could pass from one into the other there, since two boundary
    // edges leave point 3.
    tin.neighbours = {0, 0, 0, 0, 0, 0};
    std::vector<int> loops;
    ASSERT_EQ(callLimmi(tin, loops, 20), 0);
    // Each loop repeats its first point and is followed by a 0, the last one included, which makes
    // 2 * (4 + 1) = 10 entries.
    EXPECT_EQ(loops, (std::vector<int>{1, 2, 3, 1, 0, 3, 4, 5, 3, 0}));
}

TEST(GradeBoundaryLoops, RefusesLinksThatAreNotATinsAndTooSmallAList)
{
    Flat good = flatten(gridTriangles(2, 1));
    std::vector<int> loops;
    // One loop of 6 points, closed, then 0: 8 entries.
    ASSERT_EQ(callLimmi(good, loops, 8), 0);
    // A capacity of exactly the needed size must do, and one entry less must be refused; together
    // the two calls pin the limit from both sides.
    EXPECT_EQ(loops.size(), 8u);
    EXPECT_EQ(callLimmi(good, loops, 7), -5);

    struct Case
    {
        const char* what;
        int triangle, edge, link;
    };
    // The good TIN has four triangles. Edge 0 of triangle 0 is boundary, and triangle 4 (1-based)
    // lacks that edge though it touches triangle 0 along another one. In the last case triangle 1
    // drops its link over edge 0 while triangle 0 still points to it over edge 2.
    for (const Case& c : {Case{"link beyond the count", 0, 0, 9}, Case{"negative link", 0, 1, -1},
                          Case{"link to a triangle without the edge", 0, 0, 4},
                          Case{"link not answered", 1, 0, 0}})
    {
        // Each case starts from a fresh copy, so that just one link is wrong at a time.
        Flat bad = good;
        bad.neighbours[3 * c.triangle + c.edge] = c.link;
        EXPECT_EQ(callLimmi(bad, loops, 100), -1) << c.what;
    }
}

// ---- Where two TINs meet ---------------------------------------------------------------------

struct Mesh
{
    // The corners index `points` from 0; meet() adds the 1 that the library's numbering needs. No
    // neighbours are kept because the meeting call takes none.
    std::vector<Point> points;
    std::vector<std::array<int, 3>> triangles; // 0-based
};

struct Meeting
{
    // When the code is not 0 the chains stay empty, so a test has to check the code before it
    // draws anything from an empty result.
    int code = 0;
    std::vector<std::vector<Point>> chains;
};

// Runs the meeting routine on copies of the two meshes and turns the returned point numbers into
// coordinates. `extra` is the room for points appended to the first mesh and `chainCapacity` the
// room for the list; tests lower them to provoke the refusals.
Meeting meet(const Mesh& a, const Mesh& b, double tolerance = 1e-5, int extra = 10000, int chainCapacity = 10000)
{
    // `pa` goes in as the number of points in the first mesh and comes back raised by those
    // appended, which is why the buffer is larger than the mesh and why the size of a.points is
    // used later as the old count.
    int pa = static_cast<int>(a.points.size()), capacity = pa + extra;
    std::vector<double> first(3 * static_cast<std::size_t>(capacity), 0.0), second;
    for (int i = 0; i < pa; ++i)
    {
        first[3 * i] = a.points[i].x;
        first[3 * i + 1] = a.points[i].y;
        first[3 * i + 2] = a.points[i].z;
    }
    // The second mesh gets a buffer of just its own size, as the capacity is passed for the first
    // one only.
    for (const Point& p : b.points)
        second.insert(second.end(), {p.x, p.y, p.z});
    std::vector<int> ca, cb;
    for (const auto& t : a.triangles)
        ca.insert(ca.end(), {t[0] + 1, t[1] + 1, t[2] + 1});
    for (const auto& t : b.triangles)
        cb.insert(cb.end(), {t[0] + 1, t[1] + 1, t[2] + 1});
    int fa = static_cast<int>(a.triangles.size()), fb = static_cast<int>(b.triangles.size());
    int rs = 3, xp = 1, yp = 2, zp = 3, chainCount = 0;
    std::vector<int> chains(static_cast<std::size_t>(std::max(chainCapacity, 1)), 0), work(1, 0);
    Meeting m;
    m.code = VD_J_CRTR4(first.data(), &rs, &xp, &yp, &zp, &pa, &capacity, ca.data(), &fa, second.data(), &rs, &xp,
                        &yp, &zp, cb.data(), &fb, chains.data(), &chainCount, &chainCapacity, work.data(), &tolerance);
    // The chain count and the appended points are read only after a success.
    if (m.code != 0)
        return m;
    for (const auto& c : chainsOf(std::vector<int>(chains.begin(), chains.begin() + chainCount)))
    {
        std::vector<Point> line;
        for (const int r : c)
        {
            // Numbers up to the old count are the mesh's own points. A chain has to use appended
            // ones, and none beyond the new count, where the buffer holds nothing but zeros.
            EXPECT_GT(r, static_cast<int>(a.points.size())) << "chain points are appended";
            EXPECT_LE(r, pa);
            line.push_back({first[3 * (r - 1)], first[3 * (r - 1) + 1], first[3 * (r - 1) + 2]});
        }
        m.chains.push_back(line);
    }
    return m;
}

// Length in plan: heights are left out, so it compares directly with the pieces found by
// meetByAllPairs, which are measured in plan too.
double lengthOf(const std::vector<Point>& line)
{
    double s = 0.0;
    for (std::size_t k = 0; k + 1 < line.size(); ++k)
        s += std::hypot(line[k + 1].x - line[k].x, line[k + 1].y - line[k].y);
    return s;
}

// A square cut along the diagonal from (0, 0) to (size, size). `height` is a plain function
// pointer, so only lambdas without captures can be passed.
Mesh square(double size, double (*height)(double, double))
{
    Mesh m;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {size, 0}, {size, size}, {0, size}})
        m.points.push_back({x, y, height(x, y)});
    m.triangles = {{0, 1, 2}, {0, 2, 3}};
    return m;
}

TEST(GradeTinMeeting, PlaneAndSlopeOnOneSquareMeetAlongOneLineAcrossTheDiagonal)
{
    // The two heights are equal where x - 5 = 0. Both squares have the same diagonal, which the
    // line x = 5 crosses at (5, 5), so each side contributes two triangles and the line comes in
    // two pieces that must be joined into one chain.
    const Mesh flat = square(10, [](double, double) { return 0.0; });
    const Mesh slope = square(10, [](double x, double) { return x - 5.0; });
    const Meeting m = meet(flat, slope);
    ASSERT_EQ(m.code, 0);
    ASSERT_EQ(m.chains.size(), 1u);
    const auto& line = m.chains[0];
    EXPECT_NEAR(lengthOf(line), 10.0, 1e-12);
    EXPECT_EQ(line.size(), 3u); // (5, 0), (5, 5) on the shared diagonal, (5, 10)
    for (const Point& p : line)
    {
        EXPECT_NEAR(p.x, 5.0, 1e-12);
        EXPECT_NEAR(p.z, 0.0, 1e-12);
    }
    // Which end a chain starts from is not fixed, so the lower and the higher end are compared and
    // not the first and the last.
    EXPECT_NEAR(std::min(line.front().y, line.back().y), 0.0, 1e-12);
    EXPECT_NEAR(std::max(line.front().y, line.back().y), 10.0, 1e-12);

    // The same surface twice: they coincide everywhere, no line.
    const Meeting same = meet(flat, flat);
    // Coinciding surfaces have no single line between them; the answer must be a success with an
    // empty list, not a refusal.
    ASSERT_EQ(same.code, 0);
    EXPECT_TRUE(same.chains.empty());
}

TEST(GradeTinMeeting, LineAlongASharedEdgeIsFoundOnceAndCoincidingStretchesAreLeftOut)
{
    // z = max(0, x - 5) on two columns of squares: it coincides with z = 0 on the left column
    // and leaves it along the edge x = 5 that the two columns share.
    Mesh hinge;
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= 2; ++i)
            hinge.points.push_back({5.0 * i, 10.0 * j, std::max(0.0, 5.0 * i - 5.0)});
    // Points 1 and 4 are the edge x = 5. It belongs to {0, 1, 4}, which lies flat at 0, and to {1,
    // 5, 4}, which rises, so the line could be reported from either side; a chain length of 10 and
    // not 20 shows it came once.
    hinge.triangles = {{0, 1, 4}, {0, 4, 3}, {1, 2, 5}, {1, 5, 4}};
    const Mesh flat = square(10, [](double, double) { return 0.0; });
    // Points are appended to the first TIN only, so the two arguments are not treated alike; the
    // line must be the same whichever surface comes first.
    for (const bool swap : {false, true})
    {
        const Meeting m = swap ? meet(hinge, flat) : meet(flat, hinge);
        ASSERT_EQ(m.code, 0);
        ASSERT_EQ(m.chains.size(), 1u) << swap;
        EXPECT_NEAR(lengthOf(m.chains[0]), 10.0, 1e-12);
        for (const Point& p : m.chains[0])
            EXPECT_NEAR(p.x, 5.0, 1e-12);
    }
}

// The plane of a triangle: z = a x + b y + c.
std::array<double, 3> planeOf(const Point& p, const Point& q, const Point& r)
{
    // Cramer's rule on the two edge vectors from p. `det` is twice the signed area in plan, so the
    // triangle must not be degenerate in plan; the turn doesn't matter because numerators and
    // `det` change sign together. For (0, 0, -5), (10, 0, 5), (10, 10, 5): det = 100, a = 100 /
    // 100 = 1, b = 0, c = -5, which is z = x - 5.
    const double ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z;
    const double vx = r.x - p.x, vy = r.y - p.y, vz = r.z - p.z;
    const double det = ux * vy - uy * vx;
    const double a = (uz * vy - uy * vz) / det, b = (ux * vz - uz * vx) / det;
    return {a, b, p.z - a * p.x - b * p.y};
}

struct Piece
{
    Point a, b;
};

// Every pair of triangles: the line where their planes meet, clipped to both triangles by
// parameter along it.
std::vector<Piece> meetByAllPairs(const Mesh& A, const Mesh& B)
{
    std::vector<Piece> out;
    for (const auto& ta : A.triangles)
        for (const auto& tb : B.triangles)
        {
            const Point pa[3] = {A.points[ta[0]], A.points[ta[1]], A.points[ta[2]]};
            const Point pb[3] = {B.points[tb[0]], B.points[tb[1]], B.points[tb[2]]};
            const auto ea = planeOf(pa[0], pa[1], pa[2]), eb = planeOf(pb[0], pb[1], pb[2]);
            // The difference of the two planes: a x + b y + c = 0 is the line in plan along which
            // both have the same height.
            const double a = ea[0] - eb[0], b = ea[1] - eb[1], c = ea[2] - eb[2];
            const double n2 = a * a + b * b;
            // Planes with the same slope are parallel or coincide and have no single line; leaving
            // them out agrees with what the routine does for coinciding surfaces. It also keeps
            // the division by n2 below away from zero.
            if (n2 < 1e-24)
                continue;
            // (px, py) is the line's point nearest the origin and (ux, uy) its direction, not of
            // unit length. For z = 0 against z = x - 5: a = -1, b = 0, c = 5, which gives the
            // point (5, 0) and the direction (0, -1).
            const double px = -c * a / n2, py = -c * b / n2, ux = -b, uy = a;
            // The interval of t starts as the whole line; each of the six edges can only narrow
            // it.
            double lo = -1e300, hi = 1e300;
            for (const Point* tri : {pa, pb})
            {
                // Turns the edge tests round for a clockwise triangle, so that inside is the
                // non-negative side for either turn.
                const double s = area(tri[0], tri[1], tri[2]) > 0 ? 1.0 : -1.0;
                for (int k = 0; k < 3; ++k)
                {
                    const Point& e0 = tri[k];
                    const Point& e1 = tri[(k + 1) % 3];
                    const double ex = e1.x - e0.x, ey = e1.y - e0.y;
                    // f0 tells on which side of the edge the point at t = 0 lies, and f1 how fast
                    // that value changes with t: the line is on the inner side where f0 + t * f1
                    // >= 0.
                    const double f0 = s * (ex * (py - e0.y) - ey * (px - e0.x));
                    const double f1 = s * (ex * uy - ey * ux);
                    // The line runs parallel to this edge and never changes sides. Wholly outside,
                    // it empties the interval by raising `lo` beyond any `hi`; otherwise the edge
                    // sets no limit, and dividing by f1 must be avoided.
                    if (f1 == 0.0)
                    {
                        if (f0 < 0)
                            lo = 1e300;
                        continue;
                    }
                    // The line crosses the edge at this t. With f1 > 0 it comes inside there,
                    // which gives a lower limit; with f1 < 0 it leaves, which gives an upper one.
                    const double t = -f0 / f1;
                    if (f1 > 0)
                        lo = std::max(lo, t);
                    else
                        hi = std::min(hi, t);
                }
            }
            // Drops empty intervals (hi below lo) as well as triangles that merely touch at a
            // point, which would add pieces without length.
            if (hi - lo <= 1e-9)
                continue;
            auto at = [&](double t)
            {
                const double x = px + t * ux, y = py + t * uy;
                // Along the line both planes agree, so the height may be taken from A's plane
                // alone.
                return Point{x, y, ea[0] * x + ea[1] * y + ea[2]};
            };
            out.push_back({at(lo), at(hi)});
        }
    return out;
}

// Distance in plan from p to the nearest chain segment. Without any segment the result stays
// 1e300, so a missing line fails the comparison instead of passing unnoticed.
double distanceToChains(const Point& p, const std::vector<std::vector<Point>>& chains)
{
    double best = 1e300;
    for (const auto& c : chains)
        for (std::size_t k = 0; k + 1 < c.size(); ++k)
        {
            const double dx = c[k + 1].x - c[k].x, dy = c[k + 1].y - c[k].y;
            const double l2 = dx * dx + dy * dy;
            // A segment of zero length is treated as its first point, which avoids dividing by
            // zero. The clamp that follows keeps the nearest point between the segment's ends.
            double t = l2 > 0 ? ((p.x - c[k].x) * dx + (p.y - c[k].y) * dy) / l2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(c[k].x + t * dx - p.x, c[k].y + t * dy - p.y));
        }
    return best;
}

// `count` random points over a square `side` wide from (dx, dy), heights 0 to 3, triangulated.
Mesh randomTin(std::mt19937& rng, int count, double side, double dx, double dy)
{
    std::uniform_real_distribution<double> u(0.0, side), h(0.0, 3.0);
    std::vector<Point> pts;
    // Values in a braced list are evaluated from left to right, so the draws come in a fixed order
    // x, y, height, and a seed gives the same points again.
    for (int i = 0; i < count; ++i)
        pts.push_back({u(rng) + dx, u(rng) + dy, h(rng)});
    const Tin tin = triangulate(pts, {}, 0.0);
    EXPECT_EQ(tin.code, 0);
    Mesh m;
    // The corners index the points of the returned TIN, so these are copied and not `pts`.
    m.points = tin.points;
    for (const auto& c : tin.corners)
        m.triangles.push_back(c);
    return m;
}

// The meeting of A and B against every pair of triangles: every piece of the truth lies on a
// chain, the chains are as long as the truth, and chains join only where three or more meet.
void expectMeetingOfEveryPair(const Mesh& A, const Mesh& B)
{
    const std::vector<Piece> truth = meetByAllPairs(A, B);
    // The tolerance is far below the default of 1e-5, and below the 1e-7 allowed for distances and
    // lengths here, so that merging nearby points can't hide a difference.
    const Meeting m = meet(A, B, 1e-9);
    ASSERT_EQ(m.code, 0);
    double truthLength = 0.0, length = 0.0;
    for (const Piece& p : truth)
    {
        truthLength += std::hypot(p.b.x - p.a.x, p.b.y - p.a.y);
        // Midpoints alone would not notice a chain that runs too far, and the total length alone
        // would not notice one in the wrong place; the test needs both.
        const Point mid{0.5 * (p.a.x + p.b.x), 0.5 * (p.a.y + p.b.y), 0.0};
        EXPECT_LT(distanceToChains(mid, m.chains), 1e-7) << mid.x << " " << mid.y;
    }
    for (const auto& c : m.chains)
    {
        length += lengthOf(c);
        ASSERT_GE(c.size(), 2u);
    }
    // Without this, two surfaces that never meet would pass with nothing compared.
    ASSERT_GT(truthLength, 1.0) << "the surfaces cross somewhere";
    EXPECT_NEAR(length, truthLength, 1e-7 * truthLength);
    // Chains are joined end to end: no two chains share an end unless three or more meet there.
    std::map<std::pair<double, double>, int> ends;
    // A closed chain has no free ends and is passed over. The ends are keyed by their exact
    // coordinates, so chains count as meeting only where these are identical.
    for (const auto& c : m.chains)
        if (c.front().x != c.back().x || c.front().y != c.back().y)
            for (const Point* e : {&c.front(), &c.back()})
                ++ends[{e->x, e->y}];
    // One chain may end alone, at the rim of a surface, and three or more may share a junction.
    // Exactly two at one place should have been a single chain.
    for (const auto& [point, n] : ends)
        EXPECT_NE(n, 2) << "two chains meet at " << point.first << ", " << point.second;
}

class GradeTinMeetingRandom : public ::testing::TestWithParam<unsigned>
{
};

TEST_P(GradeTinMeetingRandom, AgreesWithEveryPairOfTriangles)
{
    std::mt19937 rng(GetParam());
    // B is shifted by (2, 1), so the two squares overlap over 8 x 9 and the rims cut through each
    // other's triangles. A is built first and takes its random numbers before B.
    const Mesh A = randomTin(rng, 40, 10.0, 0, 0), B = randomTin(rng, 40, 10.0, 2, 1);
    expectMeetingOfEveryPair(A, B);
}

// A slope around a pad as grading makes it: a ring of long thin triangles (0.3 wide, 6 long)
// falling from a wavy top edge at about 3.5 to a foot at -0.5, over rolling ground at random
// points. The thin triangles cross many cells of any grid, and each small ground triangle
// comes near their heights only over a short stretch of them; the meeting must find each place
// where one of them crosses the ground, whichever of the two TINs is the smaller.
TEST_P(GradeTinMeetingRandom, ThinSlopeTrianglesOverRandomGroundAgreeWithEveryPair)
{
    std::mt19937 rng(GetParam());
    Mesh ground = randomTin(rng, 600, 20.0, -10.0, -10.0);
    // Triangles are formed in plan, so they remain valid when the random heights are replaced. The
    // ground now lies between 1.2 and 1.8, between the slope's foot at -0.5 and its top edge at 3
    // to 4, so the slope passes through it all the way round.
    for (Point& p : ground.points)
        p.z = 1.5 + 0.3 * std::sin(p.x / 3.0) * std::cos(p.y / 4.0);
    Mesh slope;
    const int n = 120;
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < n; ++i)
        {
            const double a = 2.0 * 3.141592653589793 * i / n, r = ring == 0 ? 3.0 : 9.0;
            slope.points.push_back({r * std::cos(a), r * std::sin(a), ring == 0 ? 3.5 + 0.5 * std::sin(3 * a) : -0.5});
        }
    for (int i = 0; i < n; ++i)
    {
        // The last step goes back to point 0 and closes the ring.
        const int j = (i + 1) % n;
        // Points 0 to n - 1 are the top edge and n to 2n - 1 the foot at the same angles. The two
        // triangles split the strip between angles i and j, both counter-clockwise, which gives
        // 240 in all.
        slope.triangles.push_back({i, n + i, n + j});
        slope.triangles.push_back({i, n + j, j});
    }
    ASSERT_LT(slope.triangles.size(), ground.triangles.size()) << "the slope is the smaller";
    {
        SCOPED_TRACE("ground first");
        expectMeetingOfEveryPair(ground, slope);
    }
    {
        SCOPED_TRACE("slope first");
        expectMeetingOfEveryPair(slope, ground);
    }
}

// Every seed runs both tests of the fixture, so a seed added here adds two runs; the number in a
// failing test's parameter is enough to repeat it.
INSTANTIATE_TEST_SUITE_P(Seeds, GradeTinMeetingRandom, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

TEST(GradeTinMeeting, RefusesBadInputAndTooSmallBuffers)
{
    const Mesh flat = square(10, [](double, double) { return 0.0; });
    const Mesh slope = square(10, [](double x, double) { return x - 5.0; });
    // The line between these two squares has three points, (5, 0), (5, 5) and (5, 10), so room for
    // two more points is one short.
    EXPECT_EQ(meet(flat, slope, 1e-5, 2).code, -5) << "three points to append";
    EXPECT_EQ(meet(flat, slope, 1e-5, 10, 3).code, -5) << "three entries and the 0";
    // Four entries are just enough, which shows that the refusal with three is due to the size and
    // nothing else.
    EXPECT_EQ(meet(flat, slope, 1e-5, 10, 4).code, 0);
    Mesh bad = flat;
    bad.triangles[1][2] = 4; // corner 5 of 4 points
    EXPECT_EQ(meet(bad, slope).code, -1);
    bad = flat;
    // A height that is not a number must be refused even though the points are sound in plan.
    bad.points[2].z = NAN;
    EXPECT_EQ(meet(bad, slope).code, -1);
}

// ---- Surfaces between lines ------------------------------------------------------------------

using Polyline = std::vector<Point>;

// Appends the lines as x, y, z records, by default with a record of three -999999 after each line.
// That record counts like a point, so the maps returned have an entry for it too. A boundary is a
// single line and is packed without one.
void pack(const std::vector<Polyline>& lines, std::vector<double>& buffer, bool separators = true)
{
    for (const Polyline& l : lines)
    {
        for (const Point& p : l)
            buffer.insert(buffer.end(), {p.x, p.y, p.z});
        if (separators)
            buffer.insert(buffer.end(), {-999999.0, -999999.0, -999999.0});
    }
}

struct Surface
{
    int code = 0;
    Tin tin;
    // One entry per input record, a 1-based point or 0 for a record that is no corner, such as a
    // separator. between() fills all three; betweenBoundary() puts the boundary's map in
    // `firstMap`, the lines' map in `secondMap` and leaves `otherMap` empty.
    std::vector<int> firstMap, secondMap, otherMap; // J_TRS4T
    std::vector<std::vector<int>> chains;            // J_TRS5T, 0-based points
};

// One capacity serves every output buffer alike: points, triangles and the maps. A test that
// lowers it must allow for the largest of them.
Surface between(const std::vector<Polyline>& first, const std::vector<Polyline>& second,
                const std::vector<Polyline>& others, int capacity = 2000, double tolerance = 1e-5)
{
    std::vector<double> a, b, c;
    pack(first, a);
    pack(second, b);
    pack(others, c);
    // The counts are taken before the extra 0 is pushed, so it is never counted as part of a
    // record. It is there so that data() points at real storage when a group has no lines, as
    // `others` often has none.
    int na = static_cast<int>(a.size() / 3), nb = static_cast<int>(b.size() / 3), nc = static_cast<int>(c.size() / 3);
    a.push_back(0);
    b.push_back(0);
    c.push_back(0);
    std::vector<double> points(3 * static_cast<std::size_t>(capacity), 0.0);
    std::vector<int> m1(capacity, 0), m2(capacity, 0), m3(capacity, 0), m4(capacity, 0), last(capacity, 0);
    std::vector<int> corners(3 * static_cast<std::size_t>(capacity), 0), neighbours(corners.size(), 0);
    int rs = 3, xp = 1, yp = 2, zp = 3, count = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0, faces = 0;
    Surface s;
    s.code = VD_J_TRS4T(a.data(), &na, b.data(), &nb, c.data(), &nc, &tolerance, points.data(), &rs, &xp, &yp, &zp,
                        &count, &capacity, m1.data(), &c1, &capacity, m2.data(), &c2, &capacity, m3.data(), &c3,
                        &capacity, corners.data(), neighbours.data(), &faces, &capacity, m4.data(), &c4, &capacity,
                        last.data());
    if (s.code != 0)
        return s;
    for (int i = 0; i < count; ++i)
        s.tin.points.push_back({points[3 * i], points[3 * i + 1], points[3 * i + 2]});
    // From here on corners and neighbours are 0-based with a negative neighbour for none, while
    // the maps keep the library's 1-based numbers.
    readTriangles(corners, neighbours, faces, s.tin);
    s.firstMap.assign(m1.begin(), m1.begin() + c1);
    s.secondMap.assign(m2.begin(), m2.begin() + c2);
    s.otherMap.assign(m3.begin(), m3.begin() + c3);
    return s;
}

Surface betweenBoundary(const Polyline& boundary, const std::vector<Polyline>& lines, int capacity = 2000,
                        double tolerance = 1e-5)
{
    std::vector<double> b, l;
    // The boundary goes in without a separator, so its map has exactly one entry per point, while
    // the lines' map has one more for each line.
    pack({boundary}, b, false);
    pack(lines, l);
    int nb = static_cast<int>(b.size() / 3), nl = static_cast<int>(l.size() / 3);
    l.push_back(0);
    std::vector<double> points(3 * static_cast<std::size_t>(capacity), 0.0);
    std::vector<int> m1(capacity, 0), m2(capacity, 0), chains(capacity, 0), last(capacity, 0);
    std::vector<int> corners(3 * static_cast<std::size_t>(capacity), 0), neighbours(corners.size(), 0);
    int rs = 3, xp = 1, yp = 2, zp = 3, count = 0, c1 = 0, c2 = 0, faces = 0, chainCount = 0;
    Surface s;
    s.code = VD_J_TRS5T(b.data(), &nb, l.data(), &nl, &tolerance, points.data(), &rs, &xp, &yp, &zp, &count,
                        &capacity, m1.data(), &c1, &capacity, m2.data(), &c2, &capacity, corners.data(),
                        neighbours.data(), &faces, &capacity, chains.data(), &chainCount, &capacity, last.data());
    if (s.code != 0)
        return s;
    for (int i = 0; i < count; ++i)
        s.tin.points.push_back({points[3 * i], points[3 * i + 1], points[3 * i + 2]});
    readTriangles(corners, neighbours, faces, s.tin);
    s.firstMap.assign(m1.begin(), m1.begin() + c1);
    s.secondMap.assign(m2.begin(), m2.begin() + c2);
    for (auto chain : chainsOf(std::vector<int>(chains.begin(), chains.begin() + chainCount)))
    {
        // The chains become indices into s.tin.points, unlike the maps beside them, which stay
        // 1-based.
        for (int& k : chain)
            k -= 1;
        s.chains.push_back(chain);
    }
    return s;
}

// The areas are signed, so a clockwise triangle takes away from the sum. A gap or an overlap
// changes it as well, which is why the tests compare it with the area of the outline.
double tinArea(const Tin& tin)
{
    double sum = 0.0;
    for (const auto& c : tin.corners)
        sum += area(tin.points[c[0]], tin.points[c[1]], tin.points[c[2]]);
    return sum;
}

// The step from the last point back to the first is included, so the first point need not be
// repeated. If it is, that step has zero length and adds nothing.
double signedArea(const Polyline& p)
{
    double s = 0.0;
    for (std::size_t k = 0; k < p.size(); ++k)
    {
        const Point& a = p[k];
        const Point& b = p[(k + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return 0.5 * s;
}

// True when p lies in plan within eps of the segment, to its side and beyond its ends. A segment
// of zero length contains nothing, which also avoids dividing by zero.
bool onSegment(const Point& p, const Point& a, const Point& b, double eps)
{
    const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
    if (l == 0.0)
        return false;
    const double across = std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / l;
    const double along = ((p.x - a.x) * dx + (p.y - a.y) * dy) / l;
    return across <= eps && along >= -eps && along <= l + eps;
}

// Counter-clockwise triangles, links answered, every segment given found again as a chain of
// edges, and every other interior edge locally Delaunay (exact in-circle): together, the
// constrained Delaunay triangulation.
void expectConstrainedDelaunay(const Tin& tin, const std::vector<std::pair<Point, Point>>& segments)
{
    const double eps = 1e-9;
    // An edge counts as constrained when both its ends lie on one given segment, so the parts of a
    // segment cut by other lines count too.
    auto constrained = [&](const Point& p, const Point& q)
    {
        for (const auto& s : segments)
            if (onSegment(p, s.first, s.second, eps) && onSegment(q, s.first, s.second, eps))
                return true;
        return false;
    };
    const int count = static_cast<int>(tin.corners.size());
    for (int t = 0; t < count; ++t)
    {
        const auto& c = tin.corners[t];
        ASSERT_GT(exactOrient(tin.points[c[0]], tin.points[c[1]], tin.points[c[2]]), 0) << "triangle " << t;
        for (int k = 0; k < 3; ++k)
        {
            const int n = tin.neighbours[t][k];
            if (n < 0)
                continue;
            ASSERT_LT(n, count);
            int opposite = -1;
            bool back = false;
            // The neighbour runs the shared edge the other way round, from corner k + 1 to corner
            // k. `back` demands that its link over that very edge returns here, and `opposite` is
            // its corner off the edge.
            for (int m = 0; m < 3; ++m)
                if (tin.corners[n][m] == c[(k + 1) % 3] && tin.corners[n][(m + 1) % 3] == c[k])
                {
                    back = tin.neighbours[n][m] == t;
                    opposite = tin.corners[n][(m + 2) % 3];
                }
            ASSERT_TRUE(back) << "triangle " << t << " edge " << k;
            // Constrained edges are exempt, because keeping a given segment may force triangles
            // that are not Delaunay.
            if (!constrained(tin.points[c[k]], tin.points[c[(k + 1) % 3]]))
            {
                // The opposite corner may lie on the circle (0) but not inside it: for four points
                // on one circle either diagonal is Delaunay.
                EXPECT_LE(inCircleSign(tin.points[c[0]], tin.points[c[1]], tin.points[c[2]], tin.points[opposite]), 0)
                    << "edge " << t << "/" << k << " is not Delaunay";
            }
        }
    }
    for (const auto& s : segments)
    {
        // Adds up the edges that lie on the segment. Crossings can cut a segment into many edges,
        // so their total length is compared with the segment's and no single matching edge is
        // looked for.
        double covered = 0.0;
        for (const auto& [i, j] : edgesOf(tin))
            if (onSegment(tin.points[i], s.first, s.second, eps) && onSegment(tin.points[j], s.first, s.second, eps))
                covered += std::hypot(tin.points[j].x - tin.points[i].x, tin.points[j].y - tin.points[i].y);
        const double length = std::hypot(s.second.x - s.first.x, s.second.y - s.first.y);
        EXPECT_NEAR(covered, length, 1e-9 * (1 + length))
            << "segment " << s.first.x << "," << s.first.y << " - " << s.second.x << "," << s.second.y;
    }
}

std::vector<std::pair<Point, Point>> segmentsOf(const std::vector<Polyline>& lines, bool closeEach = false)
{
    std::vector<std::pair<Point, Point>> out;
    for (const Polyline& l : lines)
    {
        for (std::size_t k = 0; k + 1 < l.size(); ++k)
            out.emplace_back(l[k], l[k + 1]);
        // With two points the closing segment would be the first one again, so only longer lines
        // are closed.
        if (closeEach && l.size() > 2)
            out.emplace_back(l.back(), l.front());
    }
    return out;
}

TEST(GradeSurfaceBetweenLines, ThreeParallelLinesGiveTheirSevenPointsOverTheirArea)
{
    const Polyline first = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
    const Polyline middle = {{0, 2.5, 1}, {10, 2.5, 1}};
    const Polyline last = {{0, 5, 2}, {10, 5, 2}};
    // The middle line is passed as one of the others: the outline is made from the first two
    // groups, and the others have to appear as edges inside it.
    const Surface s = between({first}, {last}, {middle});
    ASSERT_EQ(s.code, 0);
    EXPECT_EQ(s.tin.points.size(), 7u);
    EXPECT_DOUBLE_EQ(tinArea(s.tin), 50.0);
    // The outline (first line, the end joins, the last line) and the middle line are edges.
    auto segments = segmentsOf({first, middle, last});
    segments.emplace_back(first.front(), last.front());
    segments.emplace_back(first.back(), last.back());
    expectConstrainedDelaunay(s.tin, segments);
    // The points keep their heights; every record maps to its point, separators to 0.
    EXPECT_EQ(s.firstMap, (std::vector<int>{1, 2, 3, 0}));
    // Points are numbered in the order of the groups: the first line takes 1 to 3, the second 4
    // and 5, the middle one 6 and 7, although it lies between them.
    EXPECT_EQ(s.secondMap, (std::vector<int>{4, 5, 0}));
    EXPECT_EQ(s.otherMap, (std::vector<int>{6, 7, 0}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.tin.points[i].z, 0.0);
    // Index 5 is point 6, the middle line's first point.
    EXPECT_EQ(s.tin.points[5].z, 1.0);
}

TEST(GradeSurfaceBetweenLines, TwoClosedLinesGiveTheRingAndDuplicatesMerge)
{
    const Polyline outer = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
    const Polyline inner = {{3, 3, 1}, {7, 3, 1}, {7, 7, 1}, {3, 7 + 1e-7, 1}, {3, 3, 1}};
    const Surface s = between({outer}, {inner}, {});
    ASSERT_EQ(s.code, 0);
    // Ten records give eight points because each closed line repeats its first one. The point
    // moved by 1e-7 has no other near it and stays a corner of its own.
    EXPECT_EQ(s.tin.points.size(), 8u);
    // The moved corner enlarges the hole by 0.5 * 4 * 1e-7 = 2e-7, so the ring is 100 - 16 = 84
    // only to within that amount.
    EXPECT_NEAR(tinArea(s.tin), 84.0, 1e-6);
    expectConstrainedDelaunay(s.tin, segmentsOf({outer, inner}));
    EXPECT_EQ(s.firstMap.front(), s.firstMap[4]) << "the repeated first point is the same point";
}

// A pad's edge 60 x 40 at 100 and its toe 3 further out at 98 with mitred corners (each
// corner: the two sides' offsets and the mitre point). The four points at a corner lie on one
// circle; every face must lie on its side's plane, 100 - max(dx, dy) / 1.5 with dx, dy the
// distances outside the edge: a face across a corner's diagonal sags below it. Between the
// two lines, and with the edge as the boundary.
TEST(GradeSurfaceBetweenLines, MitredCornersKeepEveryFaceOnItsSidesPlane)
{
    const Polyline edge = {{0, 0, 100}, {60, 0, 100}, {60, 40, 100}, {0, 40, 100}, {0, 0, 100}};
    Polyline toe;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {0, -3}, {60, -3}, {63, -3}, {63, 0}, {63, 40}, {63, 43}, {60, 43}, {0, 43}, {-3, 43}, {-3, 40},
             {-3, 0}, {-3, -3}, {0, -3}})
        toe.push_back({x, y, 98});
    // The height a point must have by its place in plan. The mitre point (63, 43) has dx = dy = 3
    // and gives 100 - 3 / 1.5 = 98, the toe's height.
    auto slope = [](const Point& p)
    {
        const double dx = std::max({-p.x, p.x - 60.0, 0.0}), dy = std::max({-p.y, p.y - 40.0, 0.0});
        return 100.0 - std::max(dx, dy) / 1.5;
    };
    for (const bool toBoundary : {false, true})
    {
        const Surface s = toBoundary ? betweenBoundary(edge, {toe}) : between({edge}, {toe}, {});
        ASSERT_EQ(s.code, 0) << toBoundary;
        EXPECT_NEAR(tinArea(s.tin), 66.0 * 46.0 - 60.0 * 40.0, 1e-9) << toBoundary;
        for (const auto& c : s.tin.corners)
        {
            const Point& a = s.tin.points[c[0]];
            const Point& b = s.tin.points[c[1]];
            const Point& d = s.tin.points[c[2]];
            const Point centroid{(a.x + b.x + d.x) / 3, (a.y + b.y + d.y) / 3, (a.z + b.z + d.z) / 3};
            // The centroid shows a wrong diagonal where the corners can't. The face (60, 40), (63,
            // 40), (63, 43) has its centroid at (62, 41) with 98.667, and slope() gives the same.
            // The face (60, 40), (63, 40), (60, 43) has the same mean height, but at (61, 41)
            // slope() gives 99.333.
            EXPECT_NEAR(centroid.z, slope(centroid), 1e-9) << toBoundary << " at " << centroid.x << ", " << centroid.y;
        }
    }
}

class GradeSurfaceBetweenRandomLines : public ::testing::TestWithParam<unsigned>
{
};

TEST_P(GradeSurfaceBetweenRandomLines, AreConstrainedDelaunayOverTheOutline)
{
    std::mt19937 rng(GetParam());
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Polyline first, last;
    // Both lines run from x = 0 to x = 20, the first with y from 0 to 2 and the last with y from 8
    // to 10. The lines between them keep to x from 1 to 19 and y from 3 to 7, so they can cross
    // each other but not the outline.
    for (int i = 0; i <= 10; ++i)
        first.push_back({2.0 * i, 2.0 * u(rng), u(rng)});
    for (int i = 0; i <= 8; ++i)
        last.push_back({2.5 * i, 8.0 + 2.0 * u(rng), u(rng)});
    std::vector<Polyline> others(3);
    for (Polyline& l : others)
        for (int i = 0; i < 6; ++i)
            l.push_back({1.0 + 3.6 * i, 3.0 + 4.0 * u(rng), u(rng)}); // these cross each other
    const Surface s = between({first}, {last}, others);
    ASSERT_EQ(s.code, 0);
    Polyline outline = first;
    // Going forward along the first line and back along the last makes a counter-clockwise outline
    // that doesn't cross itself; both in the same direction would give a bow tie.
    outline.insert(outline.end(), last.rbegin(), last.rend());
    EXPECT_NEAR(tinArea(s.tin), signedArea(outline), 1e-9 * std::fabs(signedArea(outline)));
    auto segments = segmentsOf({first, last});
    for (const auto& seg : segmentsOf(others))
        segments.push_back(seg);
    // The joins between the ends of the two lines are part of the outline though no input line
    // contains them, so they must be exempt from the Delaunay test and found as edges.
    segments.emplace_back(first.front(), last.front());
    segments.emplace_back(first.back(), last.back());
    expectConstrainedDelaunay(s.tin, segments);
    // Every input point is a corner; separators (one after each line) map to 0.
    for (const auto& [map, perLine] : {std::make_pair(&s.firstMap, first.size()), std::make_pair(&s.secondMap, last.size()),
                                       std::make_pair(&s.otherMap, std::size_t{6})})
        for (std::size_t r = 0; r < map->size(); ++r)
        {
            // Each line takes perLine + 1 records. The three lines of six points have their
            // separators at records 7, 14 and 21, counted from 1.
            if ((r + 1) % (perLine + 1) == 0)
                EXPECT_EQ((*map)[r], 0) << r;
            else
                EXPECT_GT((*map)[r], 0) << r;
        }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GradeSurfaceBetweenRandomLines, ::testing::Values(11u, 12u, 13u, 14u, 15u));

TEST(GradeSurfaceBetweenLines, RefusesWhatCannotBeTriangulatedOrDoesNotFit)
{
    const Polyline first = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
    const Polyline last = {{0, 5, 2}, {10, 5, 2}};
    // The second line runs along the first, so the outline between them has no area.
    EXPECT_EQ(between({first}, {{{0, 0, 0}, {10, 0, 0}}}, {}).code, -2) << "no area between";
    EXPECT_EQ(between({first}, {last}, {}, 4).code, -5) << "five points";
    // Five is enough for everything else as well: four and three map entries with the separators,
    // and three triangles.
    EXPECT_EQ(between({first}, {last}, {}, 5).code, 0);
    EXPECT_EQ(between({first}, {{{0, NAN, 0}, {10, 5, 0}}}, {}).code, -1);
}

TEST(GradeSurfaceToBoundary, AnOpenLineClosesThroughItsEndsProjectedOntoTheBoundary)
{
    const Polyline boundary = {{0, 0, 0}, {20, 0, 2}};
    const Polyline line = {{2, 5, 1}, {10, 6, 1}, {18, 5, 1}};
    const Surface s = betweenBoundary(boundary, {line});
    ASSERT_EQ(s.code, 0);
    // The ends (2, 5) and (18, 5) drop to (2, 0) and (18, 0). The heights don't matter for the
    // area, which is 16 * 5 + 0.5 * 16 * 1 = 88; the points are listed clockwise, hence the
    // absolute value.
    const Polyline area = {{2, 5, 0}, {10, 6, 0}, {18, 5, 0}, {18, 0, 0}, {2, 0, 0}};
    EXPECT_NEAR(tinArea(s.tin), std::fabs(signedArea(area)), 1e-9);
    ASSERT_EQ(s.tin.points.size(), 5u); // the line and the two projections
    expectConstrainedDelaunay(s.tin, segmentsOf({area}, true));
    // The projections take the boundary's height there.
    std::vector<double> heights;
    // Both projections lie on the boundary y = 0 and the line's own points don't, so this picks
    // out just the two.
    for (const Point& p : s.tin.points)
        if (p.y == 0.0)
            heights.push_back(p.z);
    std::sort(heights.begin(), heights.end());
    // The boundary rises from 0 to 2 over a length of 20: 0.2 at x = 2 and 1.8 at x = 18.
    EXPECT_EQ(heights, (std::vector<double>{0.2, 1.8}));
    EXPECT_EQ(s.firstMap, (std::vector<int>{0, 0})) << "the boundary's own points are no corners";
    ASSERT_EQ(s.chains.size(), 1u);
    Polyline chain;
    for (const int k : s.chains[0])
        chain.push_back(s.tin.points[k]);
    EXPECT_EQ(chain.front().x, chain.back().x);
    chain.pop_back();
    // Equal signs matter here: the chain has to go counter-clockwise round the area.
    EXPECT_NEAR(signedArea(chain), tinArea(s.tin), 1e-9);
}

TEST(GradeSurfaceToBoundary, ChainsAddUpToTheAreaForRingsAndSeveralLines)
{
    const Polyline square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
    struct Case
    {
        const char* what;
        std::vector<Polyline> lines;
        double area;
        std::size_t chains;
    };
    // The ring is 100 - 16 = 84 with an outer chain and a hole. The open line near y = 0 closes
    // off 6 * 1 + 0.5 * 6 * 1 = 9, and the one at y = 9 a strip of 6 * 1 = 6.
    const std::vector<Case> cases = {
        {"closed line in a closed boundary: the ring", {{{3, 3, 1}, {7, 3, 1}, {7, 7, 1}, {3, 7, 1}, {3, 3, 1}}}, 84.0, 2},
        // Along a closed boundary the side that encloses less: (2,1) (5,2) (8,1) (8,0) (2,0).
        {"open line near one side", {{{2, 1, 1}, {5, 2, 1}, {8, 1, 1}}}, 9.0, 1},
        {"two lines, two areas",
         {{{2, 1, 1}, {5, 2, 1}, {8, 1, 1}}, {{{2, 9, 1}, {8, 9, 1}}}},
         9.0 + 6.0,
         2},
        {"a line of one point gives nothing", {{{5, 5, 1}}, {{{2, 1, 1}, {5, 2, 1}, {8, 1, 1}}}}, 9.0, 1},
    };
    for (const Case& c : cases)
    {
        const Surface s = betweenBoundary(square, c.lines);
        ASSERT_EQ(s.code, 0) << c.what;
        EXPECT_NEAR(tinArea(s.tin), c.area, 1e-9) << c.what;
        ASSERT_EQ(s.chains.size(), c.chains) << c.what;
        double sum = 0.0;
        for (const auto& chain : s.chains)
        {
            Polyline p;
            for (std::size_t k = 0; k + 1 < chain.size(); ++k)
                p.push_back(s.tin.points[chain[k]]);
            // A hole's chain turns clockwise and is subtracted by its sign, so the plain sum gives
            // the ring's area: 100 - 16.
            sum += signedArea(p);
        }
        EXPECT_NEAR(sum, c.area, 1e-9) << c.what;
        for (std::size_t t = 0; t < s.tin.corners.size(); ++t)
            for (int k = 0; k < 3; ++k)
            {
                const int n = s.tin.neighbours[t][k];
                if (n >= 0)
                {
                    // The neighbour must name this triangle exactly once; none would be a one-way
                    // link, and two would join the same pair over two edges.
                    EXPECT_EQ(std::count(s.tin.neighbours[n].begin(), s.tin.neighbours[n].end(), int(t)), 1)
                        << c.what;
                }
            }
    }
    // In the case above the point was ignored because another line still gave an area; on its own
    // it leaves nothing to triangulate.
    EXPECT_EQ(betweenBoundary(square, {{{5, 5, 1}}}).code, -2) << "no area at all";
}

TEST(GradeSurfaceToBoundary, RecordsMergedWithinTheToleranceMapToThePointTheyMergedInto)
{
    // The last point is 0.005 from the first (a 3-4-5 triangle), within the 0.01 used below, so
    // the boundary has to be taken as closed.
    const Polyline square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0.003, 0.004, 0}};
    const Polyline straight = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    struct Case
    {
        const char* what;
        Polyline boundary;
        Polyline line;
        // Pairs of records that must map to one point: (boundary record or -1 - line record).
        std::vector<std::pair<int, int>> same;
    };
    // Boundary records are written as 0 and up and line records as -1 and down, so one int can
    // name either: line record 2 is -3, and -1 - (-3) gives 2 again.
    auto lineRecord = [](int k) { return -1 - k; };
    const std::vector<Case> cases = {
        {"a line point within the tolerance of the one before it",
         straight,
         {{2, 5, 1}, {10, 6, 1}, {10.004, 6, 1}, {18, 5, 1}},
         {{lineRecord(1), lineRecord(2)}}},
        {"a closed line and a closed boundary whose last points lie a little off their first",
         square,
         {{3, 3, 1}, {7, 3, 1}, {7, 7, 1}, {3, 7, 1}, {3.003, 3, 1}},
         {{lineRecord(0), lineRecord(4)}, {0, 4}}},
        {"a line end within the tolerance of a boundary point",
         straight,
         {{9.997, 0.002, 0}, {15, 5, 1}, {20, 5, 1}},
         {{lineRecord(0), 1}}},
    };
    for (const Case& c : cases)
    {
        const Surface s = betweenBoundary(c.boundary, {c.line}, 2000, 0.01);
        ASSERT_EQ(s.code, 0) << c.what;
        // One entry for each point of the line and one for the separator after it.
        ASSERT_EQ(s.secondMap.size(), c.line.size() + 1) << c.what;
        for (std::size_t k = 0; k < c.line.size(); ++k)
            EXPECT_GT(s.secondMap[k], 0) << c.what << ": line record " << k << " is a corner";
        auto mapOf = [&](int r) { return r >= 0 ? s.firstMap[r] : s.secondMap[-1 - r]; };
        for (const auto& [r1, r2] : c.same)
        {
            // Two records that are both no corner would have equal entries of 0, so equality alone
            // would prove nothing.
            EXPECT_GT(mapOf(r1), 0) << c.what;
            EXPECT_EQ(mapOf(r1), mapOf(r2)) << c.what;
        }
        // A mapped record's point lies within the tolerance of the record.
        for (const auto& [map, line] : {std::make_pair(&s.firstMap, &c.boundary), std::make_pair(&s.secondMap, &c.line)})
            for (std::size_t k = 0; k < line->size(); ++k)
                if ((*map)[k] > 0)
                {
                    // Entries of 0 have been passed over, since a boundary point away from the
                    // area is no corner; the others are 1-based, hence the - 1.
                    const Point& p = s.tin.points[(*map)[k] - 1];
                    EXPECT_LE(std::hypot(p.x - (*line)[k].x, p.y - (*line)[k].y), 0.01) << c.what << " " << k;
                }
    }
}
} // namespace
} // namespace gradeTinTest
