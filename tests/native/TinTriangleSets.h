// Point sets where ties decide the triangles (a survey grid, points on common circles,
// duplicates within the tolerance, collinear runs) and a random set, with the triangles they
// give as sets of corner triples. The triangles these sets gave are kept in
// tests/data/native/tin-triangle-sets.txt: a change of insertion order or of a predicate that
// changes which of several equally good triangulations comes out shows as a difference.
#pragma once

#include "TinTestSupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tintest
{
// A set of triangles as corner triples in point numbers, each turned so that its smallest
// corner comes first (the turn kept), the triples sorted.
using TriangleSet = std::vector<std::array<int, 3>>;

inline TriangleSet triangleSet(const Tin& tin)
{
    TriangleSet set;
    set.reserve(tin.corners.size());
    for (const auto& c : tin.corners)
    {
        const int k = c[0] <= c[1] && c[0] <= c[2] ? 0 : (c[1] <= c[2] ? 1 : 2);
        set.push_back({c[k], c[(k + 1) % 3], c[(k + 2) % 3]});
    }
    std::sort(set.begin(), set.end());
    return set;
}

// A double in [0, span) from 24 random bits: the same numbers from any standard library.
inline double setRandom(std::mt19937& rng, double span)
{
    return static_cast<double>(rng() >> 8) * (span / 16777216.0);
}

// 46 x 46 points 2.5 apart at survey coordinates: every four neighbours lie on one circle.
inline std::vector<Point> setSurveyGrid(int side = 46)
{
    std::vector<Point> p;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            p.push_back({650000.0 + 2.5 * i, 7200000.0 + 2.5 * j, 0.1 * (i + j)});
    return p;
}

// The integer points of three circles about one centre (radii 25, 65, 85: 20, 36 and 36
// points, each ring exactly on its circle) and the centre.
inline std::vector<Point> setCircles()
{
    std::vector<Point> p = {{1000.0, 2000.0, 0.0}};
    for (const int r : {25, 65, 85})
        for (int x = -r; x <= r; ++x)
        {
            const int y = static_cast<int>(std::lround(std::sqrt(double(r * r - x * x))));
            if (x * x + y * y != r * r)
                continue;
            p.push_back({1000.0 + x, 2000.0 + y, double(r)});
            if (y != 0)
                p.push_back({1000.0 + x, 2000.0 - y, double(r)});
        }
    return p;
}

// 600 random points, with copies moved by less than the tolerance of 1e-5 and exact copies.
inline std::vector<Point> setNearDuplicates()
{
    std::mt19937 rng(31);
    std::vector<Point> p;
    for (int i = 0; i < 600; ++i)
    {
        const Point q = {5000.0 + setRandom(rng, 100.0), 8000.0 + setRandom(rng, 100.0), setRandom(rng, 10.0)};
        p.push_back(q);
        if (i % 3 == 0)
            p.push_back({q.x + setRandom(rng, 8e-6) - 4e-6, q.y + setRandom(rng, 8e-6) - 4e-6, q.z + 1.0});
        if (i % 7 == 0)
            p.push_back(q);
    }
    return p;
}

// Rows of points, a diagonal and a column (many on one line, the hull's edges among them) and
// a few points off every line.
inline std::vector<Point> setCollinearRuns()
{
    std::vector<Point> p;
    for (int row = 0; row < 8; ++row)
        for (int k = 0; k < 30; ++k)
            p.push_back({100.0 + k * (1.0 + 0.25 * (row % 3)), 200.0 + 4.0 * row, double(row)});
    for (int k = 0; k < 40; ++k)
        p.push_back({100.0 + 1.5 * k, 200.0 + 0.75 * k, 1.0});
    for (int k = 0; k < 25; ++k)
        p.push_back({130.0, 198.0 + 1.25 * k, 2.0});
    for (const Point& q : {Point{95.0, 180.0, 0.0}, Point{160.0, 251.0, 0.0}, Point{117.3, 211.9, 0.0},
                           Point{181.0, 199.0, 0.0}, Point{99.0, 240.5, 0.0}})
        p.push_back(q);
    return p;
}

// 1500 uniform random points.
inline std::vector<Point> setRandomPoints()
{
    std::mt19937 rng(20261216);
    std::vector<Point> p;
    for (int i = 0; i < 1500; ++i)
        p.push_back({setRandom(rng, 1000.0), setRandom(rng, 1000.0), setRandom(rng, 50.0)});
    return p;
}

// A closed boundary over a 24 x 24 survey grid: through grid points, along grid lines and
// across cells.
inline std::vector<Line> setGridBoundary()
{
    const double x0 = 650000.0, y0 = 7200000.0;
    return {Line{{{x0 + 5.0, y0 + 5.0, 1.0},
                  {x0 + 40.0, y0 + 5.0, 1.0},
                  {x0 + 52.5, y0 + 30.0, 1.0},
                  {x0 + 33.75, y0 + 51.25, 1.0},
                  {x0 + 10.0, y0 + 47.5, 1.0},
                  {x0 + 2.5, y0 + 22.5, 1.0}},
                 true}};
}

// Structure lines over the 24 x 24 grid: one along a grid diagonal, two crossing at a grid
// point, one crossing between grid points, one closed.
inline std::vector<Line> setGridStructureLines()
{
    const double x0 = 650000.0, y0 = 7200000.0;
    return {Line{{{x0, y0, 0.0}, {x0 + 25.0, y0 + 25.0, 5.0}}, false},
            Line{{{x0 + 5.0, y0 + 20.0, 2.0}, {x0 + 35.0, y0 + 20.0, 2.0}}, false},
            Line{{{x0 + 20.0, y0 + 5.0, 3.0}, {x0 + 20.0, y0 + 40.0, 3.0}}, false},
            Line{{{x0 + 3.3, y0 + 31.1, 1.0}, {x0 + 41.7, y0 + 12.9, 4.0}}, false},
            Line{{{x0 + 40.0, y0 + 40.0, 6.0}, {x0 + 50.0, y0 + 42.5, 6.0}, {x0 + 45.0, y0 + 52.5, 6.0}}, true}};
}

struct SetCase
{
    std::string name;
    Tin tin;
};

// Every set through the routine, as the data file lists them.
inline std::vector<SetCase> triangleSetCases()
{
    std::vector<SetCase> cases;
    cases.push_back({"survey-grid", triangulate(setSurveyGrid(), {}, 1e-5)});
    cases.push_back({"circles", triangulate(setCircles(), {}, 1e-5)});
    cases.push_back({"near-duplicates", triangulate(setNearDuplicates(), {}, 1e-5)});
    cases.push_back({"collinear-runs", triangulate(setCollinearRuns(), {}, 1e-5)});
    cases.push_back({"random", triangulate(setRandomPoints(), {}, 1e-5)});
    cases.push_back({"grid-boundary", triangulate(setSurveyGrid(24), setGridBoundary(), 1e-5)});
    const Tin grid = triangulate(setSurveyGrid(24), {}, 1e-5);
    cases.push_back({"grid-structure-lines", insertLines(grid, setGridStructureLines(), 0.001)});
    return cases;
}
} // namespace tintest
