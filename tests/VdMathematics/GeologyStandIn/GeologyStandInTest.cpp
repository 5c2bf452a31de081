// How the geology service packs for and unpacks from its native routines: capacities, the order
// of chained calls, which statuses count as success, what a failure leaves, and exceptions. This
// program defines the routines itself: each stand-in records what it was handed and answers
// what a case sets; the module's calls reach these definitions.

#include "AbortRecorder.h"

#include "VdGeGeology.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace geologyStandInTest
{
namespace
{
// What a case makes the stand-ins answer, and what they saw.
struct Script
{
    std::map<std::string, int> codes;
    std::string throwIn;
    std::vector<std::string> calls;
    int capacity = 0;
    int count = 0;
} g;

int answer(const char* name)
{
    g.calls.push_back(name);
    if (g.throwIn == name)
        throw std::runtime_error("stand-in failure");
    const auto it = g.codes.find(name);
    return it == g.codes.end() ? 0 : it->second;
}

void reset()
{
    g = Script{};
}
} // namespace

extern "C"
{
    int VD_IG_H1(int*, double*, int* elementCount, int*, double*, int*, int* descriptive, double* points, int* count,
                 int* capacity, int* contents, int* contentsCount, int*, int* pairs, int* pairCount, int*)
    {
        g.capacity = *capacity;
        g.count = *elementCount;
        const int code = answer("H1");
        descriptive[2] = 3002;
        points[2] = 7.5;
        *count = 1;
        contents[0] = 4;
        *contentsCount = 1;
        pairs[0] = 1;
        pairs[1] = 2;
        *pairCount = 1;
        return code;
    }

    int VD_IG_G3GG(int*, double*, int*, int*, int*, int*, int* descriptive, double* nodes, int* descriptiveCount,
                   int* nodeCount, int* capacity, int* contents, int* contentsCount, int*, int* lines, int*,
                   int* lineCount, int*, int*, double* columnPoints, int* nodeInts, int*, int*, int*, int*)
    {
        g.capacity = *capacity;
        const int code = answer("G3GG");
        descriptive[0] = 9;
        *descriptiveCount = 1;
        nodes[0] = 1.5;
        nodes[2] = 2.5;
        nodeInts[1] = 8;
        *nodeCount = 2;
        contents[0] = 6;
        columnPoints[1] = 4.5;
        *contentsCount = 1;
        lines[0] = -1;
        lines[1] = 2;
        *lineCount = 1;
        return code;
    }

    int VD_IG_L35Q(int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int* polygonNodes,
                   int* polygonNodeCount, int* capacity, int* polygonContents, int* polygonCount, int*, int* top,
                   int* topCount, int*, int* bottom, int* bottomCount, int*, int* pairCount, double* pairs,
                   int* pairInts)
    {
        g.capacity = *capacity;
        const int code = answer("L35Q");
        polygonNodes[0] = 5;
        *polygonNodeCount = 1;
        polygonContents[0] = 3;
        *polygonCount = 1;
        top[0] = 1;
        *topCount = 1;
        bottom[0] = 2;
        *bottomCount = 1;
        pairs[0] = 11;
        pairs[3] = 14;
        pairInts[0] = 21;
        *pairCount = 1;
        return code;
    }

    int VD_IG_H6(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*)
    {
        return answer("H6");
    }

    int VD_IG_L38(int*, double*, int*, int*, double*, int*, int*, int*)
    {
        return answer("L38");
    }

    int VD_IG_R21(double* nodes, int* nodeCount, int*, int*, int*, double*, double*, double*, double*, int*, int*,
                  int*)
    {
        const int code = answer("R21");
        nodes[0] = 99.0;
        *nodeCount = 3;
        return code;
    }

    // Moves node 1 and appends an override (9, 8), (9, 8), 7 within the pair capacity given.
    int VD_IG_R21Q(double* nodes, int* nodeCount, int*, int*, int*, double*, double*, double*, double*, int*, int*,
                   int*, int* descriptive, int* profile, int* profileCount, int* pairCount, int* pairCapacity,
                   double* pairs, int* pairInts)
    {
        g.capacity = *pairCapacity;
        g.count = 1000 * descriptive[2] + 100 * *profileCount + profile[0];
        const int code = answer("R21Q");
        nodes[0] = 96.0;
        *nodeCount = 3;
        double* pair = pairs + 4 * *pairCount;
        pair[0] = pair[2] = 9.0;
        pair[1] = pair[3] = 8.0;
        pairInts[*pairCount] = 7;
        ++*pairCount;
        return code;
    }

    int VD_IG_R22(double* nodes, int*, int*, int*, double*, double*, int*, int*)
    {
        nodes[0] = 98.0;
        return answer("R22");
    }

    int VD_IG_R23S(double* nodes, int*, int*, int*, double*, double*, double*, double*, int*, int*, int*)
    {
        nodes[0] = 97.0;
        return answer("R23S");
    }

    int VD_IG_R24(double*, int*, int*, int*, int*, int*)
    {
        return answer("R24");
    }

    int VD_IG_L21(int*, int*, int* lines, int* lineCount, int*)
    {
        lines[0] = 1;
        lines[1] = 2;
        *lineCount = 1;
        return answer("L21");
    }

    int VD_IG_L22(double*, int*, int*, int* out, int* outCount, int*, int*, int*, int*, int* contentsCount, int*)
    {
        out[0] = 1;
        *outCount = 1;
        *contentsCount = 0;
        return answer("L22");
    }

    int VD_IG_H4(double*, int*, int*, int*, int* contentsCount, int*, int*, int*, double*, double*, int*)
    {
        g.count = *contentsCount;
        return answer("H4");
    }

    int VD_IG_H7Q(double*, int*, int* capacity, int*, int*, int*, int*, int*, double*, double*, int*, double*, int*,
                  int*, int*, int*, int*, int*, int*, int* profileCount, int*)
    {
        g.capacity = *capacity;
        *profileCount = 0;
        return answer("H7Q");
    }

    int VD_IG_IG2(double*, int*, int*, int*, double*, double*, int* element, int* number)
    {
        *element = 4;
        *number = 2;
        return answer("IG2");
    }

    int VD_IG_IG3(double*, int*, int*, int*, double*, double*, int* borders, int* borderCount, int*, int* element)
    {
        *element = 5;
        borders[0] = 1;
        *borderCount = 1;
        return answer("IG3");
    }

    int VD_IG_R26(double*, int*, int*, int*, int*, int*, int*, int*, int* pairCount, double*, int*)
    {
        *pairCount = 0;
        return answer("R26");
    }

    int VD_IG_R25Q(int* descriptive, double*, int*, int*, int*, int*, int*, double*, double*, int* element, int*,
                   int* resultCount, int*, int*, int*, double*, int*, int*)
    {
        descriptive[2] = 5005;
        *element = 12;
        *resultCount = 0;
        return answer("R25Q");
    }
}

namespace
{
AcGePoint2dArray points(int n)
{
    AcGePoint2dArray a;
    for (int i = 0; i < n; ++i)
        a.append(AcGePoint2d(i, -i));
    return a;
}

AcGeIntArray ints(int n, int value = 1)
{
    AcGeIntArray a;
    for (int i = 0; i < n; ++i)
        a.append(value + i);
    return a;
}

AcArray<ContentsList> runs(int n)
{
    AcArray<ContentsList> a;
    for (int i = 0; i < n; ++i)
        a.append(ContentsList{i + 1, 2 * i + 1, 2 * i + 2});
    return a;
}

AcArray<DescriptiveAdjectives> records(int n)
{
    AcArray<DescriptiveAdjectives> a;
    for (int i = 0; i < n; ++i)
        a.append(DescriptiveAdjectives{1, i, 1002, 2, 0});
    return a;
}

TEST(GeologyStandIn, SiteAnalysisSizesItsBuffersByWhatTheRoutineWrites)
{
    reset();
    AcArray<BoreholeElementInfo> layers;
    layers.append(BoreholeElementInfo{1, 0, 1, 2.0});
    layers.append(BoreholeElementInfo{2, 0, 1, 2.0});
    AcGePoint3dArray positions;
    positions.append(AcGePoint3d(0, 0, 0));
    positions.append(AcGePoint3d(1, 0, 0));
    AcArray<DescriptiveAdjectives> d;
    AcGePoint3dArray p;
    AcArray<ContentsList> c;
    AcGeIntArray a, b;
    ASSERT_EQ(0, VdGeGeology::math_CreateBoreholeDescriptiveAdjectives(layers, ints(2), positions, d, p, c, a, b));
    EXPECT_EQ(1008, g.capacity);
    ASSERT_EQ(1, d.length());
    EXPECT_EQ(3002, d[0].elements);
    EXPECT_EQ(7.5, p[0].z);
    EXPECT_EQ(4, c[0].id);
    EXPECT_EQ(1, a[0]);
    EXPECT_EQ(2, b[0]);
    // A non-zero status leaves the outputs as they were.
    g.codes["H1"] = 2;
    d.setLogicalLength(0);
    EXPECT_EQ(2, VdGeGeology::math_CreateBoreholeDescriptiveAdjectives(layers, ints(2), positions, d, p, c, a, b));
    EXPECT_EQ(0, d.length());
    // 3000 layers of 1400 boreholes: the routine writes a record per layer boundary, at most
    // one per layer and one per borehole, so the buffers hold 2 x 4400 + 1000 records (not
    // 2 x the product, 8.4 million, over the limit).
    reset();
    AcArray<BoreholeElementInfo> many;
    for (int i = 0; i < 3000; ++i)
        many.append(BoreholeElementInfo{1, 0, 1, 1.0});
    AcGePoint3dArray far;
    for (int i = 0; i < 1400; ++i)
        far.append(AcGePoint3d(i, 0, 0));
    EXPECT_EQ(0, VdGeGeology::math_CreateBoreholeDescriptiveAdjectives(many, ints(1400), far, d, p, c, a, b));
    EXPECT_EQ(2 * (3000 + 1400) + 1000, g.capacity);
    EXPECT_EQ(std::vector<std::string>{"H1"}, g.calls);
}

TEST(GeologyStandIn, CorrelationCountsMinusOneAsSuccess)
{
    reset();
    g.codes["G3GG"] = -1;
    AcArray<DescriptiveAdjectives> d;
    AcGePoint2dArray nodes, columns;
    AcArray<ContentsList> c;
    AcGeIntArray s, e, nodeInts;
    AcGePoint3dArray site3d;
    site3d.append(AcGePoint3d());
    site3d.append(AcGePoint3d());
    EXPECT_EQ(-1, VdGeGeology::math_CreateSectionDescriptiveAdjectives(records(2), site3d, runs(1), ints(2), d, nodes, c,
                                                                       s, e, columns, nodeInts, AcGeIntArray(), 3));
    EXPECT_EQ(2 * (2 + 2) + 1000, g.capacity);
    ASSERT_EQ(1, d.length());
    EXPECT_EQ(9, d[0].borehole);
    ASSERT_EQ(2, nodes.length());
    EXPECT_EQ(2.5, nodes[1].x);
    EXPECT_EQ(8, nodeInts[1]);
    ASSERT_EQ(1, columns.length());
    EXPECT_EQ(4.5, columns[0].y);
    EXPECT_EQ(-1, s[0]);
    EXPECT_EQ(2, e[0]);
    // One site record: -2, nothing called.
    reset();
    EXPECT_EQ(-2, VdGeGeology::math_CreateSectionDescriptiveAdjectives(records(1), site3d, runs(1), ints(2), d, nodes,
                                                                       c, s, e, columns, nodeInts, AcGeIntArray(), 3));
    EXPECT_TRUE(g.calls.empty());
}

TEST(GeologyStandIn, PolygonsCountOneAndBelowAsSuccess)
{
    struct Case
    {
        int status;
        bool replaced;
    };
    for (const Case c : {Case{1, true}, Case{-3, true}, Case{2, false}})
    {
        SCOPED_TRACE(c.status);
        reset();
        g.codes["L35Q"] = c.status;
        AcGeIntArray polygonNodes, top, bottom, pointInts = ints(1, 40);
        AcArray<ContentsList> polygons;
        AcGePoint2dArray first = points(1), second = points(1);
        EXPECT_EQ(c.status, VdGeGeology::math_CreatePolygon(records(2), points(4), runs(2), ints(2), ints(2),
                                                            ints(3), polygonNodes, polygons, top, bottom, first,
                                                            second, pointInts));
        EXPECT_EQ(2 * (1 + 3 + 2 + 2) + 1000, g.capacity);
        EXPECT_EQ(c.replaced ? 1 : 0, polygonNodes.length());
        EXPECT_EQ(c.replaced ? 21 : 40, pointInts[0]);
        EXPECT_EQ(c.replaced ? 14.0 : 0.0, second[0].y);
    }
}

TEST(GeologyStandIn, ChecksComeBeforeAnyCall)
{
    reset();
    AcGeIntArray a, b;
    EXPECT_EQ(-2, VdGeGeology::math_GetSectionBorder(points(3), ints(1), ints(1), a, b));
    AcArray<ContentsList> polygons = runs(1);
    EXPECT_EQ(-5, VdGeGeology::math_correctPolygon(records(2), points(2), runs(2), points(2), AcGeIntArray(), polygons));
    // Unequal line arrays: -7.
    EXPECT_EQ(-7, VdGeGeology::math_GetSectionBorder(points(3), ints(3), ints(2), a, b));
    EXPECT_TRUE(g.calls.empty());
    // With its checks passed, the correction's routine is called.
    EXPECT_EQ(0, VdGeGeology::math_correctPolygon(records(2), points(2), runs(2), points(2), ints(1), polygons));
    EXPECT_EQ(std::vector<std::string>{"L38"}, g.calls);
}

TEST(GeologyStandIn, ChainedEditsReportWhichRoutineFailedAndChangeNothing)
{
    struct Case
    {
        const char* name;
        std::map<std::string, int> codes;
        int expected;
        std::vector<std::string> calls;
        int (*run)(AcGePoint2dArray&, AcGeIntArray&, AcGeIntArray&);
    };
    auto insert = [](AcGePoint2dArray& n, AcGeIntArray& s, AcGeIntArray& e) {
        return VdGeGeology::math_InsertFragment(n, runs(2), AcGePoint2d(), AcGePoint2d(1, 1), s, e);
    };
    auto remove = [](AcGePoint2dArray& n, AcGeIntArray& s, AcGeIntArray& e) {
        return VdGeGeology::math_DeleteFragment(n, runs(2), AcGePoint2d(), s, e);
    };
    auto move = [](AcGePoint2dArray& n, AcGeIntArray& s, AcGeIntArray& e) {
        return VdGeGeology::math_MoveSectionPoint(n, runs(2), AcGePoint2d(), AcGePoint2d(1, 1), s, e);
    };
    const Case cases[] = {
        {"insert refused", {{"R21", 3}}, -23, {"R21"}, insert},
        {"insert then invalid", {{"R24", 2}}, -32, {"R21", "R24"}, insert},
        {"delete refused", {{"R22", 4}}, -24, {"R22"}, remove},
        {"delete then invalid", {{"R24", 5}}, 5, {"R22", "R24"}, remove},
        {"move then invalid", {{"R24", 13}}, -43, {"R23S", "R24"}, move},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        reset();
        g.codes = c.codes;
        // Six nodes: the lines name nodes up to 6, the runs up to 4.
        AcGePoint2dArray nodes = points(6);
        AcGeIntArray starts = ints(2), ends = ints(2, 5);
        EXPECT_EQ(c.expected, c.run(nodes, starts, ends));
        EXPECT_EQ(c.calls, g.calls);
        ASSERT_EQ(6, nodes.length());
        EXPECT_EQ(0.0, nodes[0].x);
        EXPECT_EQ(2, starts.length());
    }
    // The list form: a failing list writer leaves the nodes as they were.
    reset();
    g.codes["L22"] = 1;
    AcGePoint2dArray nodes = points(4);
    AcGeIntArray list = ints(4);
    AcArray<ContentsList> listRuns;
    EXPECT_EQ(-41, VdGeGeology::math_MoveSectionPoint(nodes, runs(2), AcGePoint2d(), AcGePoint2d(1, 1), list, listRuns));
    EXPECT_EQ((std::vector<std::string>{"L21", "R23S", "L22"}), g.calls);
    EXPECT_EQ(0.0, nodes[0].x);
    EXPECT_EQ(4, list.length());
    // All three succeeding: the nodes and the list are replaced.
    reset();
    EXPECT_EQ(0, VdGeGeology::math_InsertFragment(nodes, runs(2), AcGePoint2d(), AcGePoint2d(1, 1), list, listRuns));
    EXPECT_EQ(99.0, nodes[0].x);
    EXPECT_EQ(1, list.length());
}

// The inserts that keep the soil hand the descriptive data, the profile list and the overrides
// (with the buffers' capacity as the overrides' room) to their routine, and take the overrides
// back only when the whole chain stands.
TEST(GeologyStandIn, AKeepingInsertTakesItsOverridesBackOnlyWhenTheEditStands)
{
    struct Case
    {
        const char* name;
        std::map<std::string, int> codes;
        std::string throwIn;
        bool listForm;
        int expected;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"stands", {}, "", false, 0, {"R21Q", "R24"}},
        {"refused", {{"R21Q", 4}}, "", false, -24, {"R21Q"}},
        {"then invalid", {{"R24", 2}}, "", false, -32, {"R21Q", "R24"}},
        {"threw", {}, "R21Q", false, -10, {"R21Q"}},
        {"list form stands", {}, "", true, 0, {"L21", "R21Q", "L22"}},
        {"list form refused", {{"R21Q", 5}}, "", true, -35, {"L21", "R21Q"}},
        {"list writer fails", {{"L22", 1}}, "", true, -41, {"L21", "R21Q", "L22"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        reset();
        g.codes = c.codes;
        g.throwIn = c.throwIn;
        AbortRecorder recorder;
        // Six nodes, two runs, two lines (or a list of four), two descriptive records, a profile
        // list of three and one override.
        AcGePoint2dArray nodes = points(6), first, second;
        AcGeIntArray starts = ints(2), ends = ints(2, 5), list = ints(4), profile = ints(3, 4), pointInts;
        AcArray<ContentsList> listRuns;
        first.append(AcGePoint2d(1, 2));
        second.append(AcGePoint2d(3, 4));
        pointInts.append(5);
        const int code = c.listForm
                             ? VdGeGeology::math_InsertFragment(nodes, runs(2), AcGePoint2d(), AcGePoint2d(1, 1), list,
                                                                listRuns, records(2), profile, first, second, pointInts)
                             : VdGeGeology::math_InsertFragment(nodes, runs(2), AcGePoint2d(), AcGePoint2d(1, 1),
                                                                starts, ends, records(2), profile, first, second,
                                                                pointInts);
        EXPECT_EQ(c.expected, code);
        EXPECT_EQ(c.calls, g.calls);
        // Runs, lines (or list), nodes, descriptive records, profile and overrides size the buffers.
        EXPECT_EQ(2 * (2 + (c.listForm ? 4 : 2) + 6 + 2 + 3 + 1) + 1000, g.capacity);
        EXPECT_EQ(1002 * 1000 + 300 + 4, g.count);
        const bool stands = c.expected == 0;
        ASSERT_EQ(stands ? 2 : 1, pointInts.length());
        ASSERT_EQ(pointInts.length(), first.length());
        ASSERT_EQ(pointInts.length(), second.length());
        EXPECT_EQ(AcGePoint2d(1, 2), first[0]);
        EXPECT_EQ(AcGePoint2d(3, 4), second[0]);
        EXPECT_EQ(5, pointInts[0]);
        if (stands)
        {
            EXPECT_EQ(AcGePoint2d(9, 8), first[1]);
            EXPECT_EQ(AcGePoint2d(9, 8), second[1]);
            EXPECT_EQ(7, pointInts[1]);
        }
        EXPECT_EQ(stands ? 96.0 : 0.0, nodes[0].x);
        EXPECT_EQ(c.throwIn.empty() ? 0u : 1u, recorder.messages().size());
    }
    // Override arrays of unequal length: -7 before any routine.
    reset();
    AcGePoint2dArray nodes = points(6), first = points(1), second;
    AcGeIntArray starts = ints(2), ends = ints(2, 5), pointInts = ints(1);
    EXPECT_EQ(-7, VdGeGeology::math_InsertFragment(nodes, runs(2), AcGePoint2d(), AcGePoint2d(1, 1), starts, ends,
                                                   records(2), ints(3), first, second, pointInts));
    EXPECT_TRUE(g.calls.empty());
}

TEST(GeologyStandIn, FitAndExtensionPassTheirCounts)
{
    reset();
    AcGePoint2dArray nodes = points(4);
    AcGeIntArray starts = ints(4), ends = ints(4), profile;
    EXPECT_EQ(0, VdGeGeology::math_RecalculateSectionByProfile(nodes, runs(2), starts, ends, profile, points(2),
                                                              points(40), 1.0));
    EXPECT_EQ(2 * 52 + 1000, g.capacity);
    reset();
    EXPECT_EQ(0, VdGeGeology::math_ExtrapolateSection(nodes, AcArray<ContentsList>(), starts, ends, 1.0, 2.0, 1));
    EXPECT_EQ(std::vector<std::string>{"H4"}, g.calls);
    EXPECT_EQ(0, g.count);
}

TEST(GeologyStandIn, LookupsWriteTheirResultsAsTheRoutineLeavesThem)
{
    reset();
    g.codes["IG2"] = 3;
    int element = -1, number = -1;
    EXPECT_EQ(3, VdGeGeology::math_getElementByPoint(points(2), ints(2), runs(1), AcGePoint2d(), element, number));
    EXPECT_EQ(4, element);
    EXPECT_EQ(2, number);
    AcGeIntArray borders;
    EXPECT_EQ(0, VdGeGeology::math_getElementByPoint(points(2), ints(2), runs(1), AcGePoint2d(), borders, element));
    EXPECT_EQ(5, element);
    ASSERT_EQ(1, borders.length());
    element = -9;
    EXPECT_EQ(-2, VdGeGeology::math_getElementByPoint(points(2), AcGeIntArray(), runs(1), AcGePoint2d(), borders,
                                                      element));
    EXPECT_EQ(-9, element);
}

TEST(GeologyStandIn, RenamingsCheckFirstAndChangeNothingOnFailure)
{
    reset();
    AcGeIntArray list = ints(2);
    AcArray<ContentsList> polygons = runs(1);
    AcGePoint2dArray first, second;
    AcGeIntArray pointInts;
    EXPECT_EQ(0, VdGeGeology::math_RenameElement(points(2), runs(1), list, polygons, 1, 2, first, second, pointInts));
    EXPECT_EQ(std::vector<std::string>{"R26"}, g.calls);
    AcArray<ContentsList> none;
    EXPECT_EQ(-1, VdGeGeology::math_RenameElement(points(2), runs(1), list, none, 1, 2, first, second, pointInts));
    // The descriptive form: an empty int list is -4 before the polygon list is looked at.
    AcArray<DescriptiveAdjectives> d = records(2);
    int result = 0;
    AcGeIntArray changed;
    EXPECT_EQ(-4, VdGeGeology::math_RenameElementByPoint(d, points(2), runs(2), AcGeIntArray(), none, AcGePoint2d(),
                                                         3, result, changed, first, second, pointInts, 0));
    reset();
    g.codes["R25Q"] = 5;
    EXPECT_EQ(5, VdGeGeology::math_RenameElementByPoint(d, points(4), runs(2), list, polygons, AcGePoint2d(), 3, result,
                                                        changed, first, second, pointInts, 0));
    EXPECT_EQ(1002, d[0].elements);
    EXPECT_EQ(0, result);
    reset();
    EXPECT_EQ(0, VdGeGeology::math_RenameElementByPoint(d, points(4), runs(2), list, polygons, AcGePoint2d(), 3, result,
                                                         changed, first, second, pointInts, 0));
    EXPECT_EQ(5005, d[0].elements);
    EXPECT_EQ(2, d.length());
    EXPECT_EQ(12, result);
}

TEST(GeologyStandIn, ExceptionsEndInTheAbortAndTheirFailureValues)
{
    struct Case
    {
        const char* routine;
        int expected;
        int (*run)();
    };
    const Case cases[] = {
        {"R21", -10,
         [] {
             AcGePoint2dArray n = points(4);
             AcGeIntArray s = ints(2), e = ints(2);
             return VdGeGeology::math_InsertFragment(n, runs(2), AcGePoint2d(), AcGePoint2d(), s, e);
         }},
        {"R24", -11,
         [] {
             AcGePoint2dArray n = points(4);
             AcGeIntArray s = ints(2), e = ints(2);
             return VdGeGeology::math_InsertFragment(n, runs(2), AcGePoint2d(), AcGePoint2d(), s, e);
         }},
        {"L22", -12,
         [] {
             AcGePoint2dArray n = points(4);
             AcGeIntArray l = ints(3);
             AcArray<ContentsList> r;
             return VdGeGeology::math_InsertFragment(n, runs(2), AcGePoint2d(), AcGePoint2d(), l, r);
         }},
        {"H7Q", -10,
         [] {
             AcGePoint2dArray n = points(4);
             AcGeIntArray s = ints(2), e = ints(2), p;
             return VdGeGeology::math_RecalculateSectionByProfile(n, runs(2), s, e, p, points(2), points(2), 1.0);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.routine);
        reset();
        g.throwIn = c.routine;
        AbortRecorder recorder;
        EXPECT_EQ(c.expected, c.run());
        ASSERT_EQ(1u, recorder.messages().size());
        EXPECT_NE(std::wstring::npos, recorder.messages()[0].find(L"VdGeGeology.cpp"));
    }
}
} // namespace
} // namespace geologyStandInTest
