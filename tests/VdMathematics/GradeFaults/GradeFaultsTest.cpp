// What the grading and slope services answer when a grade routine of the numeric library
// throws: the host's abort names the service's source file, and, when the abort returns, each
// operation gives its failure value and leaves the caller's data as it was.
//
// This program defines the grade routines itself. The services' calls into the library are
// resolved through the program first, so they reach these definitions, which forward to the
// library's own routine unless the routine is named in `g_throwing`.

#include "AbortRecorder.h"

#include "VdGeSurface.h"
#include "VdMt3dGrade.h"
#include "VdMtSlope.h"

#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbXline.h"
#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace gradeFaultsTest
{
namespace
{
// The routines that throw when called.
std::set<std::string> g_throwing;

// Throws when `name` is to throw, else calls the library's routine of that name.
template <class... Args>
int reach(const char* name, Args... args)
{
    // The check comes before the lookup, so a routine set to throw writes nothing through its
    // pointers. Whatever changes in the caller's data was done by the service itself.
    if (g_throwing.count(name) != 0)
        throw std::runtime_error(std::string(name) + " failed");
    using Routine = int (*)(Args...);
    // RTLD_NEXT starts the search after this program, which skips the definitions below. A default
    // search would find the same wrapper again and recurse without end. The pointer type is built
    // from the deduced argument types, so a wrapper's parameter list must match the library
    // routine exactly; the cast hides any mismatch from the compiler.
    const auto library = reinterpret_cast<Routine>(::dlsym(RTLD_NEXT, name));
    // dlsym gives null for a missing symbol, and calling through it would crash. Throwing instead
    // turns a wrong name into a failed expectation in the runs that must succeed.
    if (!library)
        throw std::logic_error(std::string(name) + " is not in the library");
    return library(args...);
}

// The routines named throw for the life of the object.
class Throwing
{
public:
    explicit Throwing(const std::vector<std::string>& names) { g_throwing.insert(names.begin(), names.end()); }
    // Empties the whole set, not just the names this object added. Two objects alive at once would
    // therefore both stop working when the first one ends, so the tests keep one at a time.
    ~Throwing() { g_throwing.clear(); }
    // A copy would clear the set at its own end while the original was still meant to be in force.
    Throwing(const Throwing&) = delete;
    Throwing& operator=(const Throwing&) = delete;
};
} // namespace

// C linkage keeps the symbols unmangled and free of the namespace, which is what lets the dynamic
// linker bind the services' calls to them. They stand outside the unnamed namespace because they
// must be visible beyond this source file.
extern "C"
{
    int VD_J_TRS4T(double* a1, int* a2, double* a3, int* a4, double* a5, int* a6, double* a7, double* a8, int* a9,
                   int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, int* a16, int* a17, int* a18, int* a19,
                   int* a20, int* a21, int* a22, int* a23, int* a24, int* a25, int* a26, int* a27, int* a28, int* a29,
                   int* a30, int* a31)
    {
        // The string serves twice, as the key looked up in `g_throwing` and as the symbol given to
        // dlsym, so it has to equal the function's own name. The same holds for the wrappers that
        // follow.
        return reach("VD_J_TRS4T", a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18,
                     a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31);
    }
    int VD_J_TRS5T(double* a1, int* a2, double* a3, int* a4, double* a5, double* a6, int* a7, int* a8, int* a9,
                   int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, int* a16, int* a17, int* a18, int* a19,
                   int* a20, int* a21, int* a22, int* a23, int* a24, int* a25, int* a26)
    {
        return reach("VD_J_TRS5T", a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18,
                     a19, a20, a21, a22, a23, a24, a25, a26);
    }
    // Two tests make this one throw: directly through vdutGetSurfaceBoundaries, and as an inner
    // step of math_CreateGradeSurface.
    int VD_J_LIMMI(int* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7)
    {
        return reach("VD_J_LIMMI", a1, a2, a3, a4, a5, a6, a7);
    }
    int VD_J_CRTR4(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9, double* a10,
                   int* a11, int* a12, int* a13, int* a14, int* a15, int* a16, int* a17, int* a18, int* a19, int* a20,
                   double* a21)
    {
        return reach("VD_J_CRTR4", a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18,
                     a19, a20, a21);
    }
    int VD_J_DLOO6(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9, int* a10,
                   int* a11)
    {
        return reach("VD_J_DLOO6", a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11);
    }
    int VD_IG_PR1(double* a1, int* a2, double* a3, int* a4, double* a5, int* a6, int* a7)
    {
        return reach("VD_IG_PR1", a1, a2, a3, a4, a5, a6, a7);
    }
    int VD_IG_PR2(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, double* a8, int* a9, double* a10,
                  int* a11, double* a12, int* a13, int* a14, int* a15, int* a16, int* a17, int* a18, int* a19,
                  int* a20, int* a21, int* a22)
    {
        return reach("VD_IG_PR2", a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18,
                     a19, a20, a21, a22);
    }
    int VD_JM_LINP(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, double* a7, double* a8, double* a9,
                   double* a10, int* a11, double* a12, int* a13, int* a14, double* a15)
    {
        return reach("VD_JM_LINP", a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15);
    }
    int VD_JM_LJNP(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, double* a7, double* a8, double* a9,
                   double* a10, double* a11, int* a12, int* a13)
    {
        return reach("VD_JM_LJNP", a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13);
    }
    // This routine and VD_JS_F9FS are the two that the VdMtSlope test makes throw; the wrappers
    // above belong to the VdMt3dGrade tests.
    int VD_JS_F05W(double* a1, int* a2, double* a3, int* a4, int* a5, int* a6, double* a7, int* a8, int* a9, int* a10,
                   int* a11, int* a12, double* a13, int* a14, int* a15, int* a16, double* a17, int* a18, int* a19,
                   int* a20, int* a21, int* a22, int* a23, double* a24, int* a25, int* a26, char* a27, int* a28,
                   int* a29, int* a30)
    {
        return reach("VD_JS_F05W", a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18,
                     a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30);
    }
    int VD_JS_F9FS(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, double* a7, int* a8, double* a9, int* a10,
                   double* a11, int* a12, int* a13, double* a14, int* a15, int* a16, int* a17, double* a18, int* a19,
                   int* a20, int* a21, int* a22, int* a23, int* a24, int* a25, int* a26, double* a27, double* a28,
                   int* a29, int* a30, double* a31, int* a32, int* a33)
    {
        return reach("VD_JS_F9FS", a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18,
                     a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33);
    }
}

namespace
{
// Ends right before the file name, so the text after it starts with that name. It must match the
// host's message character for character, line break included.
const std::wstring kMessageStart =
    L"Произошла непредвиденная ошибка! Обратитесь, пожалуйста, к разработчикам!\nФайл - ";

// The files named by the abort messages recorded, in order.
std::vector<std::wstring> abortedIn(const AbortRecorder& recorder)
{
    std::vector<std::wstring> files;
    for (const std::wstring& m : recorder.messages())
    {
        // A message of another form is kept whole in angle brackets. It can then never equal a
        // bare file name, and the failed comparison prints the unexpected text.
        if (m.rfind(kMessageStart, 0) != 0)
            files.push_back(L"<" + m + L">");
        else
        {
            const std::wstring rest = m.substr(kMessageStart.size());
            // Takes the name up to the first comma, so a rest of "VdMtSlope.cpp, ..." gives
            // "VdMtSlope.cpp". Without a comma, find returns npos and the whole rest is kept.
            files.push_back(rest.substr(0, rest.find(L',')));
        }
    }
    return files;
}

// The caller owns the result; the tests hand it to an `Owned` list or a unique_ptr.
AcGePolyline3d* polyline(std::initializer_list<AcGePoint3d> points)
{
    AcGePoint3dArray a;
    for (const AcGePoint3d& p : points)
        a.append(p);
    return new AcGePolyline3d(a);
}

// Owns the polylines in `items`, both those a test puts in as input and those a service appends.
// Copying is deleted because two lists with the same pointers would delete them twice.
struct Owned
{
    AcArray<AcGePolyline3d*> items;
    Owned() = default;
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned()
    {
        for (AcGePolyline3d* p : items)
            delete p;
    }
};

// A surface from points and faces (0-based indexes, links found by matching edges).
void fill(VdGeSurface& s, const std::vector<AcGePoint3d>& points, const std::vector<std::array<int, 3>>& faces)
{
    s.GetSurfacePoints().RemoveAll();
    for (const AcGePoint3d& p : points)
        s.GetSurfacePoints().Add(p.x, p.y, p.z);
    s.GetSurfaceFaces().RemoveAll();
    for (std::size_t t = 0; t < faces.size(); ++t)
    {
        // Edge k runs from corner k to corner k + 1, and -1 marks an edge without a neighbour. A
        // neighbour must run along the shared edge in the opposite direction, so faces need the
        // same winding. For {0,1,2} and {0,2,3}, edge 2 of the first goes 2 to 0 and edge 0 of the
        // second goes 0 to 2, giving links {-1,-1,1} and {0,-1,-1}.
        int link[3] = {-1, -1, -1};
        for (int k = 0; k < 3; ++k)
            for (std::size_t u = 0; u < faces.size(); ++u)
                for (int m = 0; m < 3 && u != t; ++m)
                    if (faces[u][m] == faces[t][(k + 1) % 3] && faces[u][(m + 1) % 3] == faces[t][k])
                        link[k] = static_cast<int>(u);
        VdGeFace f;
        f.Set(faces[t][0], faces[t][1], faces[t][2], link[0], link[1], link[2]);
        s.GetSurfaceFaces().Add(f);
    }
}

// One grading operation on fixed input: its answer, and whether the caller's data it was given
// is still as it was before the call (`unchanged`, checked after a failure).
struct Operation
{
    // Key for `Throwing` and label in the failure output. It must be a routine that `run` really
    // reaches, or the call succeeds and the first pass fails.
    const char* routine;
    std::function<int()> run;
    std::function<bool()> unchanged;
};

TEST(VdMt3dGradeFaults, EveryOperationAnswers0AndKeepsTheCallersDataWhenItsRoutineThrows)
{
    VdGeSurface flat(L"Flat"), slope(L"Slope");
    fill(flat, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {{0, 1, 2}, {0, 2, 3}});
    // This plane is z = x - 5, so it cuts the flat square at z = 0 along x = 5 and the
    // intersection has something to find.
    fill(slope, {{0, 0, -5}, {10, 0, 5}, {10, 10, 5}, {0, 10, -5}}, {{0, 1, 2}, {0, 2, 3}});

    // Three lines on one plane, rising 1 for each 2.5 in y. The first has an extra point in the
    // middle, so the lines differ in point count.
    Owned parallel;
    parallel.items.append(polyline({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}));
    parallel.items.append(polyline({{0, 2.5, 1}, {10, 2.5, 1}}));
    parallel.items.append(polyline({{0, 5, 2}, {10, 5, 2}}));
    VdGeSurface between(L"Between");
    // One triangle at elevation 7, a height found in none of the input lines. A count of 3 and z =
    // 7 after a failure show that the target surface was not replaced.
    fill(between, {{0, 0, 7}, {1, 0, 7}, {0, 1, 7}}, {{0, 1, 2}});

    std::unique_ptr<AcGePolyline3d> boundary(polyline({{0, 0, 0}, {20, 0, 2}}));
    Owned toBoundary, outlines;
    toBoundary.items.append(polyline({{2, 5, 1}, {10, 6, 1}, {18, 5, 1}}));

    Owned meeting, loops;
    // In plan the segment from (5,5) to (5,-5) crosses the first one at (5,0), which makes the
    // loop. The heights differ there, 5 on the first segment and 0 on the other, so the crossing
    // exists in plan but not in space.
    AcGePolyline3d looped(*std::unique_ptr<AcGePolyline3d>(
        polyline({{0, 0, 0}, {10, 0, 10}, {10, 5, 0}, {5, 5, 0}, {5, -5, 0}, {15, -5, 0}})));
    const int loopedPoints = looped.numFitPoints();

    // `first` climbs with z = x while `second` stays level at 5, so the two have equal elevation
    // at x = 5.
    AcGePoint3dArray first, second;
    first.append(AcGePoint3d(0, 0, 0));
    first.append(AcGePoint3d(10, 0, 10));
    second.append(AcGePoint3d(0, 1, 5));
    second.append(AcGePoint3d(10, 1, 5));
    AcGePoint2dArray onFirst, onSecond;
    AcGeDoubleArray values;
    AcGePoint3dArray joint = first;
    joint.append(second);
    // The matching pair for elevation 5: (5,0) lies on `first` and (5,1) on `second`. They are
    // written out by hand so that this operation does not depend on the result of
    // math_intersectElevation.
    AcGePoint2dArray crossFirst, crossSecond;
    crossFirst.append(AcGePoint2d(5, 0));
    crossSecond.append(AcGePoint2d(5, 1));
    AcGeDoubleArray crossValues;
    crossValues.append(5.0);
    AcGeIntArray l1, l2, l3, l4;

    AcDbPolyline plan;
    // Bulge 1 is the tangent of a quarter of 180 degrees, a half circle of radius 5 about the
    // origin. Being positive it runs counter-clockwise, below y = 0, so the line y = 3 meets the
    // polyline on its straight side, at (5,3).
    plan.addVertexAt(0, AcGePoint2d(-5, 0), 1.0);
    plan.addVertexAt(1, AcGePoint2d(5, 0));
    plan.addVertexAt(2, AcGePoint2d(5, 5));
    AcDbXline across;
    across.setBasePoint(AcGePoint3d(0, 3, 0));
    across.setUnitDir(AcGeVector3d(1, 0, 0));
    AcGePoint3dArray crossings;

    // The lambdas hold references to the locals above, so both passes work on the same objects.
    // The failing pass has to come first: a successful run fills the output lists and rebuilds
    // `between`, after which the `unchanged` checks would no longer hold.
    const std::vector<Operation> operations = {
        {"VD_J_TRS4T", [&] { return VdMt3dGrade::vdutCreateSurfaceFromPolylines(parallel.items, between, -1, -1); },
         [&] { return between.GetSurfacePoints().GetCount() == 3 && between.GetSurfacePoints()[0].z() == 7.0; }},
        {"VD_J_TRS5T",
         [&]
         {
             return VdMt3dGrade::vdutCreateSurfaceFromPolylines(boundary.get(), toBoundary.items, between,
                                                                outlines.items, 1e-5);
         },
         [&] { return between.GetSurfacePoints().GetCount() == 3 && outlines.items.isEmpty(); }},
        {"VD_J_CRTR4", [&] { return VdMt3dGrade::vdutSurfaceIntersectWithSurface(flat, slope, meeting.items); },
         [&] { return meeting.items.isEmpty(); }},
        {"VD_J_LIMMI", [&] { return VdMt3dGrade::vdutGetSurfaceBoundaries(flat, loops.items); },
         [&] { return loops.items.isEmpty(); }},
        {"VD_J_DLOO6", [&] { return VdMt3dGrade::vdutRemoveLoops(looped, 1); },
         [&] { return looped.numFitPoints() == loopedPoints; }},
        {"VD_IG_PR1", [&] { return VdMt3dGrade::math_intersectElevation(first, second, onFirst, onSecond, values); },
         [&] { return values.isEmpty() && onFirst.isEmpty() && onSecond.isEmpty(); }},
        {"VD_IG_PR2",
         [&]
         {
             return VdMt3dGrade::math_getPolygonWithSection(joint, first, second, crossFirst, crossSecond, crossValues,
                                                            l1, l2, l3, l4);
         },
         [&] { return joint.length() == 4 && l1.isEmpty() && l4.isEmpty(); }},
        {"VD_JM_LINP", [&] { return VdMt3dGrade::vdutGetIntersPointsPolyXLine(&plan, &across, crossings, 1, 0, 0.0); },
         [&] { return crossings.isEmpty(); }},
        {"VD_JM_LJNP", [&] { return VdMt3dGrade::vdutGetIntersPointsPolyArcXLine(&plan, &across, crossings); },
         [&] { return crossings.isEmpty(); }},
    };
    for (const Operation& op : operations)
    {
        {
            AbortRecorder recorder;
            Throwing throwing({op.routine});
            EXPECT_EQ(op.run(), 0) << op.routine;
            // Comparing the whole list asks for exactly one report; a missing or a repeated abort
            // fails as well.
            EXPECT_EQ(abortedIn(recorder), std::vector<std::wstring>{L"VdMt3dGrade.cpp"}) << op.routine;
            EXPECT_TRUE(op.unchanged()) << op.routine;
        }
    }
    // The same input goes through when nothing throws: the failures above came from the throw.
    for (const Operation& op : operations)
    {
        AbortRecorder recorder;
        EXPECT_EQ(op.run(), 1) << op.routine;
        EXPECT_TRUE(recorder.messages().empty()) << op.routine;
    }
    for (AcGePolyline3d* p : outlines.items)
        delete p;
    // The polylines were just deleted by hand, so the list is emptied to keep the destructor of
    // `outlines` from deleting them again.
    outlines.items.setLogicalLength(0);
}

TEST(VdMt3dGradeFaults, TheBoundaryStepOfTheGradeSurfaceAnswers0)
{
    VdGeSurface flat(L"Flat");
    fill(flat, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {{0, 1, 2}, {0, 2, 3}});
    AcArray<FootprintData> footprint(2);
    // The constructor argument only reserves room; the list has no elements until its logical
    // length is set.
    footprint.setLogicalLength(2);
    AcGePoint3dArray points;
    // A marker point: the count of 1 at the end shows the list was neither cleared nor extended.
    points.append(AcGePoint3d(1, 2, 3));
    AcArray<FootprintTopology> topology;
    AcArray<GradePolygonData> g1, g2;
    AcGeIntArray i1, i2;
    AbortRecorder recorder;
    Throwing throwing({"VD_J_LIMMI"});
    EXPECT_EQ(VdMt3dGrade::math_CreateGradeSurface(flat, footprint, points, topology, g1, i1, g2, i2), 0);
    EXPECT_EQ(abortedIn(recorder), std::vector<std::wstring>{L"VdMt3dGrade.cpp"});
    EXPECT_EQ(points.length(), 1);
}

std::unique_ptr<AcDbPolyline> edge(std::initializer_list<std::pair<double, double>> points)
{
    auto p = std::make_unique<AcDbPolyline>();
    for (const auto& [x, y] : points)
        p->addVertexAt(p->numVerts(), AcGePoint2d(x, y));
    return p;
}

// Deletes the objects of the lists when the test ends.
struct Lists
{
    // The lists hold void pointers, and deleting through void* is undefined, so the destructor
    // casts to the real type: AcDbLine for both kinds of stroke, AcDbPolyline for regions.
    AcGeVoidPointerArray longs, shorts, regions;
    Lists() = default;
    Lists(const Lists&) = delete;
    Lists& operator=(const Lists&) = delete;
    ~Lists()
    {
        for (void* p : longs)
            delete static_cast<AcDbLine*>(p);
        for (void* p : shorts)
            delete static_cast<AcDbLine*>(p);
        for (void* p : regions)
            delete static_cast<AcDbPolyline*>(p);
    }
};

TEST(VdMtSlopeFaults, TheRegionAndStrokeCallsAnswerTheirCodes)
{
    const auto top = edge({{0, 6}, {20, 6}}), bottom = edge({{0, 0}, {20, 0}});
    AcGeIntArray flags;
    struct Case
    {
        const char* what;
        std::vector<std::string> throwing;
        // Also the expected length of the region list, since a successful call here answers 1 and
        // yields one region.
        int regions;                       // buildRegions' answer
        int calculate;                     // calculate's answer
        std::vector<std::wstring> aborted; // files named by the calls' aborts
    };
    const std::vector<Case> cases = {
        // buildRegions reports the region call's throw; calculate catches it without a report.
        {"region call", {"VD_JS_F05W"}, 0, -10, {L"VdMtSlope.cpp"}},
        {"stroke call", {"VD_JS_F9FS"}, 1, -11, {L"VdMtSlope.cpp"}},
        {"nothing", {}, 1, 0, {}},
    };
    for (const Case& c : cases)
    {
        AbortRecorder recorder;
        Throwing throwing(c.throwing);
        // `a` takes the output of buildRegions and `b` that of calculate, so the counts of one
        // call do not mix with the other's. Both are freed at the end of each case.
        Lists a, b;
        int edgeFlag = 7;
        EXPECT_EQ(VdMtSlope::buildRegions(top.get(), bottom.get(), flags, edgeFlag, a.regions), c.regions) << c.what;
        EXPECT_EQ(a.regions.length(), c.regions) << c.what;
        EXPECT_EQ(VdMtSlope::calculate(top.get(), bottom.get(), 2.0, b.longs, b.shorts, b.regions, edgeFlag, flags, 2,
                                       -80, 1, -20, 1, 0, 1.0, 0),
                  c.calculate)
            << c.what;
        // Only the stroke lists are checked after a failure; nothing is asserted about
        // `b.regions`.
        if (c.calculate != 0)
        {
            EXPECT_TRUE(b.longs.isEmpty()) << c.what << ": no stroke of a failed call";
            EXPECT_TRUE(b.shorts.isEmpty()) << c.what;
        }
        else
        {
            // 6 + 5 makes 11 strokes, the number of positions 2.0 apart on an edge 20 long with
            // both ends counted: 20 / 2 + 1.
            EXPECT_EQ(b.longs.length(), 6) << c.what;
            EXPECT_EQ(b.shorts.length(), 5) << c.what;
        }
        // The recorder spans both calls, so a single entry means that just one of them reported:
        // buildRegions in the first case, calculate in the second.
        EXPECT_EQ(abortedIn(recorder), c.aborted) << c.what;
    }
}
} // namespace
} // namespace gradeFaultsTest
