// How the grading service packs for and unpacks from the grade routines whose meaning the
// numeric library does not give (a grade against a surface or two values, a polyline against a
// surface). This program defines those routines itself: each stand-in records what it was
// handed and writes the results a case sets up; the module's calls reach these definitions.

#include "VdMt3dGrade.h"

#include "VdGeSurface.h"

#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace gradeStandInTest
{
namespace
{
// What a case makes the stand-ins answer and write, and what they saw.
struct Script
{
    int code = 0;
    std::vector<double> points; // x, y, z records
    // Matched by position with topologyValues, whose length alone is reported to the module, so a
    // case has to give both lists the same number of entries.
    std::vector<int> topologyIndexes;
    std::vector<double> topologyValues;
    // Index 0 is polygon group 1 and index 1 is group 2. The pairs lie flat, two ints to a
    // polygon.
    std::vector<int> pairs[2], stream[2], list[2];
    // Unsigned so that a case can write 255, which putGroup turns into a char holding -1 where
    // char is signed.
    std::vector<unsigned char> flags[2];
    std::vector<double> streams[3];
    // Seen.
    int calls = 0;
    // Six doubles for one footprint record, so record i starts at 6 * i.
    std::vector<double> footprintValues;
    std::vector<char> footprintFlags;
    double firstValue = 0, secondValue = 0;
    int surfacePoints = 0, faces = 0;
    std::vector<double> line;
    int boundaryCount = 0;
} g_script;

// Copies without a bound: the module's buffer must already have room for the whole script vector.
// Pass a null count where the element count is not what the routine reports, as with coordinates
// counted in points.
template <class T> void put(const std::vector<T>& from, T* to, int* count)
{
    std::copy(from.begin(), from.end(), to);
    if (count)
        *count = static_cast<int>(from.size());
}

// Reports pairs in twos, so the eight ints of the decoding script give a pair count of 4. The
// flags have no count of their own: they run parallel to the stream, and a script needs one flag
// for one stream entry.
void putGroup(int g, int* pairs, int* pairCount, int* stream, int* streamCount, char* flags)
{
    put(g_script.pairs[g], pairs, nullptr);
    *pairCount = static_cast<int>(g_script.pairs[g].size() / 2);
    put(g_script.stream[g], stream, streamCount);
    for (std::size_t i = 0; i < g_script.flags[g].size(); ++i)
        flags[i] = static_cast<char>(g_script.flags[g][i]);
}

void putCommon(double* points, int* pointCount, double* values, int count, char* flags, double* topoValues,
               int* topoIndexes, int* topoCount)
{
    // Counted on entry, whatever code is returned later, so a count of 0 means that the service
    // refused the input before reaching the routine.
    ++g_script.calls;
    g_script.footprintValues.assign(values, values + 6 * count);
    g_script.footprintFlags.assign(flags, flags + count);
    put(g_script.points, points, nullptr);
    *pointCount = static_cast<int>(g_script.points.size() / 3);
    // The topology count is taken from the values; the indexes below are copied with no count.
    put(g_script.topologyValues, topoValues, topoCount);
    put(g_script.topologyIndexes, topoIndexes, nullptr);
}
} // namespace

// C linkage leaves parameter types out of the symbol, so the linker cannot notice a parameter list
// that differs from the one the module calls with. Keep order and types in step with the module's
// declarations.
extern "C"
{
    // Unnamed parameters are neither read nor written here. Of the surface, the two counts are
    // saved but not its coordinates or face indexes.
    int VD_JS_D02W(double* points, int* pointCount, int*, double* values, int* count, char* flags, double* tv,
                   int* ti, int* tc, int* p1, int* pc1, int*, int* s1, int* sc1, int*, char* f1, int* l1, int* lc1,
                   int*, int* p2, int* pc2, int*, int* s2, int* sc2, int*, char* f2, int* l2, int* lc2, int*,
                   double*, int*, int*, int*, int*, int* surfacePoints, int*, int*, int* faces)
    {
        putCommon(points, pointCount, values, *count, flags, tv, ti, tc);
        putGroup(0, p1, pc1, s1, sc1, f1);
        putGroup(1, p2, pc2, s2, sc2, f2);
        put(g_script.list[0], l1, lc1);
        put(g_script.list[1], l2, lc2);
        g_script.surfacePoints = *surfacePoints;
        g_script.faces = *faces;
        // The results have been written by now even when the code is a failure. That lets the
        // failure case show that the module discards them instead of passing them on.
        return g_script.code;
    }

    int VD_JS_D03W(double* points, int* pointCount, int*, double* values, int* count, char* flags, double* tv,
                   int* ti, int* tc, int* p1, int* pc1, int*, int* s1, int* sc1, int*, char* f1, int* p2, int* pc2,
                   int*, int* s2, int* sc2, int*, char* f2, double* v1, double* v2)
    {
        putCommon(points, pointCount, values, *count, flags, tv, ti, tc);
        putGroup(0, p1, pc1, s1, sc1, f1);
        putGroup(1, p2, pc2, s2, sc2, f2);
        // Saved in the order of arrival, which is how the reversal of the service's two values
        // becomes visible.
        g_script.firstValue = *v1;
        g_script.secondValue = *v2;
        return g_script.code;
    }

    // Its three output streams are counted in triples, so nine doubles would be reported as 3.
    int VD_JV_PRZZ(int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int* boundaryCount,
                   double* line, int* lineCount, int*, int*, double*, double* a, int* ac, int*, double* b, int* bc,
                   int*, double* c, int* cc, int*)
    {
        ++g_script.calls;
        g_script.boundaryCount = *boundaryCount;
        g_script.line.assign(line, line + 3 * *lineCount);
        put(g_script.streams[0], a, nullptr);
        *ac = static_cast<int>(g_script.streams[0].size() / 3);
        put(g_script.streams[1], b, nullptr);
        *bc = static_cast<int>(g_script.streams[1].size() / 3);
        put(g_script.streams[2], c, nullptr);
        *cc = static_cast<int>(g_script.streams[2].size() / 3);
        return g_script.code;
    }
}

namespace
{
// A 10 by 10 square at height 0, cut along the diagonal from point 0 to point 2. The 1 in the
// first face and the 0 in fourth place of the second equal the other face's position in the list,
// so keep the order of the Add calls.
void squareSurface(VdGeSurface& s)
{
    s.GetSurfacePoints().Add(0, 0, 0);
    s.GetSurfacePoints().Add(10, 0, 0);
    s.GetSurfacePoints().Add(10, 10, 0);
    s.GetSurfacePoints().Add(0, 10, 0);
    VdGeFace a, b;
    a.Set(0, 1, 2, -1, -1, 1);
    b.Set(0, 2, 3, 0, -1, -1);
    s.GetSurfaceFaces().Add(a);
    s.GetSurfaceFaces().Add(b);
}

// Value k of record i is 10 * i + k, so a number tells where it came from: 25 can only be value 5
// of record 2. With n = 0 the array is empty.
AcArray<FootprintData> footprintOf(int n)
{
    AcArray<FootprintData> f;
    for (int i = 0; i < n; ++i)
    {
        FootprintData d;
        for (int k = 0; k < 6; ++k)
            d.values[k] = 10 * i + k;
        // Starts at 1 so that a buffer left at zero cannot pass for copied flags.
        d.flag = static_cast<char>(i + 1);
        f.append(d);
    }
    return f;
}

// Four points; group 1 holds the decoding cases, group 2 one plain polygon.
void decodingScript()
{
    // Replaces the whole script, including the call counter and the saved input, so a case must
    // set its code after this call, not before it.
    g_script = Script{};
    g_script.points = {0, 0, 1, 1, 0, 2, 1, 1, 3, 0, 1, 4};
    g_script.topologyIndexes = {7, 8};
    g_script.topologyValues = {0.5, 1.5};
    // Pairs (1-based stream positions): a full polygon with a skipped 0 entry and a point index
    // beyond the count; equal ends; a first end of 0; a range with one valid index.
    g_script.pairs[0] = {1, 5, 3, 3, 0, 2, 6, 7};
    // Entries are 1-based point indexes. The pair (1, 5) covers 1, 0, 2, 9, 3; the 0 and the 9,
    // which exceeds the four points, drop out, leaving 0, 1, 2 when counted from zero.
    g_script.stream[0] = {1, 0, 2, 9, 3, 4, 0};
    // The flags differ from position to position, so a flag kept for the wrong index would show.
    g_script.flags[0] = {255, 1, 2, 3, 4, 5, 6};
    g_script.pairs[1] = {1, 3};
    g_script.stream[1] = {4, 3, 2};
    g_script.flags[1] = {0, 1, 0};
    // The lists differ in length and content, so handing them back in swapped order would fail the
    // case.
    g_script.list[0] = {11, 12, 13};
    g_script.list[1] = {21};
}

TEST(GradeStandIn, GradeAgainstASurfaceDecodesPolygonsAsDocumented)
{
    decodingScript();
    VdGeSurface s(L"Ground");
    squareSurface(s);
    AcGePoint3dArray points;
    AcArray<FootprintTopology> topology;
    AcArray<GradePolygonData> g1, g2;
    AcGeIntArray l1, l2;
    ASSERT_EQ(VdMt3dGrade::math_CreateGradeSurface(s, footprintOf(3), points, topology, g1, l1, g2, l2), 1);
    EXPECT_EQ(g_script.surfacePoints, 4);
    EXPECT_EQ(g_script.faces, 2);
    EXPECT_EQ(g_script.footprintValues[6 * 2 + 5], 25.0);
    EXPECT_EQ(g_script.footprintFlags, (std::vector<char>{1, 2, 3}));
    ASSERT_EQ(points.length(), 4);
    EXPECT_TRUE(points[3].isEqualTo(AcGePoint3d(0, 1, 4)));
    ASSERT_EQ(topology.length(), 2);
    EXPECT_EQ(topology[1].index, 8);
    EXPECT_EQ(topology[1].value, 1.5);

    ASSERT_EQ(g1.length(), 4);
    // Polygons that decode to nothing still keep their place, so the number stays the 1-based
    // position of the pair.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(g1[j].number, j + 1);
    // Positions 0..4: indexes 1, 0 (skipped), 2, 9 (skipped), 3 with their flags.
    EXPECT_EQ(g1[0].first, 0);
    EXPECT_EQ(g1[0].last, 4);
    EXPECT_EQ(std::vector<int>(g1[0].pointIndexes.begin(), g1[0].pointIndexes.end()), (std::vector<int>{0, 1, 2}));
    // A skipped entry takes its flag with it: of 255, 1, 2, 3, 4 the second and fourth go.
    EXPECT_EQ(std::vector<int>(g1[0].flags.begin(), g1[0].flags.end()), (std::vector<int>{-1, 2, 4}));
    // The pair (6, 7) covers entries 4 and 0. Its single usable index is not kept either, so the
    // polygon is as empty as those from (3, 3) and (0, 2).
    for (int j = 1; j < 4; ++j)
    {
        EXPECT_EQ(g1[j].pointIndexes.length(), 0) << j;
        EXPECT_EQ(g1[j].flags.length(), 0) << j;
    }
    // Pair ends are moved to zero-based positions even for an empty polygon, so a first end of 0
    // becomes -1.
    EXPECT_EQ(g1[2].first, -1);
    ASSERT_EQ(g2.length(), 1);
    // The stream's descending order 4, 3, 2 survives; the indexes are not sorted.
    EXPECT_EQ(std::vector<int>(g2[0].pointIndexes.begin(), g2[0].pointIndexes.end()), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(std::vector<int>(l1.begin(), l1.end()), (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(std::vector<int>(l2.begin(), l2.end()), (std::vector<int>{21}));
}

TEST(GradeStandIn, GradeFailuresAndRefusalsChangeNoOutput)
{
    decodingScript();
    // Has to follow decodingScript, which puts the code back to 0.
    g_script.code = 3;
    VdGeSurface s(L"Ground"), bare(L"Bare");
    squareSurface(s);
    bare.GetSurfacePoints().Add(0, 0, 0);
    AcGePoint3dArray points;
    // Content placed beforehand tells untouched outputs from cleared ones, which an empty array
    // could not do.
    points.append(AcGePoint3d(9, 9, 9));
    AcArray<FootprintTopology> topology;
    AcArray<GradePolygonData> g1, g2;
    AcGeIntArray l1, l2;
    l1.append(42);
    EXPECT_EQ(VdMt3dGrade::math_CreateGradeSurface(s, footprintOf(0), points, topology, g1, l1, g2, l2), 0);
    EXPECT_EQ(g_script.calls, 1) << "a footprint of any length reaches the routine";
    EXPECT_EQ(VdMt3dGrade::math_CreateGradeElevation(footprintOf(2), 1.0, 2.0, points, topology, g1, g2), 0);
    EXPECT_EQ(points.length(), 1);
    EXPECT_EQ(l1.length(), 1);
    // Forgets the two calls above that reached the routine, so the final check counts just the
    // refusals.
    g_script.calls = 0;
    EXPECT_EQ(VdMt3dGrade::math_CreateGradeSurface(bare, footprintOf(2), points, topology, g1, l1, g2, l2), 0);
    // One record is too few here, although the surface service accepted an empty footprint above.
    EXPECT_EQ(VdMt3dGrade::math_CreateGradeElevation(footprintOf(1), 1.0, 2.0, points, topology, g1, g2), 0);
    EXPECT_EQ(g_script.calls, 0) << "no faces; fewer than two footprint records";
}

TEST(GradeStandIn, GradeAgainstTwoValuesPassesThemInReverseOrder)
{
    decodingScript();
    AcGePoint3dArray points;
    AcArray<FootprintTopology> topology;
    AcArray<GradePolygonData> g1, g2;
    // Both values are exact in binary and differ, so plain equality is enough to detect the swap.
    ASSERT_EQ(VdMt3dGrade::math_CreateGradeElevation(footprintOf(2), 1.25, 7.5, points, topology, g1, g2), 1);
    EXPECT_EQ(g_script.firstValue, 7.5);
    EXPECT_EQ(g_script.secondValue, 1.25);
    EXPECT_EQ(points.length(), 4);
    EXPECT_EQ(g1.length(), 4);
    EXPECT_EQ(g2.length(), 1);
}

// A polyline against a surface no longer reaches the numeric library's routine (its streams
// have no meaning given): the answer is the drape, whatever the stand-in would write.
TEST(GradeStandIn, PolylineAgainstASurfaceIsTheDrapeNotTheRoutine)
{
    g_script = Script{};
    // The code a call to the routine would return, in contrast to the 1 expected from the service.
    g_script.code = -6;
    VdGeSurface ground(L"Ground");
    squareSurface(ground);
    AcGePoint3dArray fit;
    fit.append(AcGePoint3d(1, 1, 0));
    // Lies one unit above the ground, so the end height of 0 checked below must come from the
    // surface and not from the line. The line follows the diagonal shared by the two faces.
    fit.append(AcGePoint3d(5, 5, 1));
    AcGePolyline3d line(fit);
    AcArray<AcGePolyline3d*> result;
    ASSERT_EQ(VdMt3dGrade::vdutSurfaceIntersectWithPolyline(ground, line, 1, result), 1);
    ASSERT_EQ(result.length(), 1);
    EXPECT_TRUE(result[0]->fitPointAt(0).isEqualTo(AcGePoint3d(1, 1, 0)));
    // Looks at the last fit point whatever its index, leaving open how many points the drape puts
    // in between.
    EXPECT_TRUE(result[0]->fitPointAt(result[0]->numFitPoints() - 1).isEqualTo(AcGePoint3d(5, 5, 0)));
    // The array holds bare pointers, and the polyline made by the service is the caller's to
    // delete.
    delete result[0];
    EXPECT_TRUE(g_script.line.empty());
}
} // namespace
} // namespace gradeStandInTest
