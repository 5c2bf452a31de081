// Alignment construction services: the element-by-element length, the arc fillet of two
// tangents, and how the point, fragment and curve arrays are treated around the numeric
// library (which leaves the ordering, fitting and preliminary-alignment routines undefined).

#include "AbortRecorder.h"

#include "VdGeAlignment.h"

#include "VdMathematicsNative.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGePolyline2d.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <stdexcept>

// The numeric library's ordering and fitting routines never throw. To see what the services
// make of an exception, this program defines the routines itself: the dynamic linker binds the
// module's calls to the program's definitions first. They throw while `g_alignmentNativeThrows`
// is set and otherwise hand the call on to the library's own routine.
namespace
{
bool g_alignmentNativeThrows = false;

template <class Routine> Routine libraryRoutine(const char* name)
{
    return reinterpret_cast<Routine>(dlsym(RTLD_NEXT, name));
}

void throwWhenAsked()
{
    if (g_alignmentNativeThrows)
        throw std::runtime_error("native routine failed");
}
} // namespace

extern "C"
{
    int VD_NJ_SORT(double* records, int* ids, int* count, double* bx, double* by, double* d1, double* d3,
                   int* listed, int* listedCount, int* capacity)
    {
        throwWhenAsked();
        static const auto next = libraryRoutine<decltype(&VD_NJ_SORT)>("VD_NJ_SORT");
        return next(records, ids, count, bx, by, d1, d3, listed, listedCount, capacity);
    }

    int VD_NJ_ANCR(double* records, int* ids, int* count, double* d2, int* anchored, int* anchoredCount,
                   int* capacity)
    {
        throwWhenAsked();
        static const auto next = libraryRoutine<decltype(&VD_NJ_ANCR)>("VD_NJ_ANCR");
        return next(records, ids, count, d2, anchored, anchoredCount, capacity);
    }

    int VD_NJ_CLO(double* fitPoints, int* k1, int* k2, int* k3, int* n, int* pairs, int* m, int* work1,
                  int* capacity1, double* work2, int* work3, int* work4, int* capacity2, double* value,
                  double* results, int* count, int* capacity3)
    {
        throwWhenAsked();
        static const auto next = libraryRoutine<decltype(&VD_NJ_CLO)>("VD_NJ_CLO");
        return next(fitPoints, k1, k2, k3, n, pairs, m, work1, capacity1, work2, work3, work4, capacity2,
                    value, results, count, capacity3);
    }
}

namespace vdGeAlignmentTest
{
namespace
{
const double kPi = 3.14159265358979323846;

AcGePoint2dArray points(std::initializer_list<AcGePoint2d> list)
{
    AcGePoint2dArray out;
    for (const AcGePoint2d& p : list)
        out.append(p);
    return out;
}

AcGePolyline2d* fragment(int fitPoints)
{
    AcGePoint2dArray fit;
    for (int i = 0; i < fitPoints; ++i)
        fit.append(AcGePoint2d(i, i * i));
    return new AcGePolyline2d(fit);
}

void deleteAll(AcGeVoidPointerArray& curves)
{
    for (int i = 0; i < curves.length(); ++i)
        delete static_cast<AcGePolyline2d*>(curves[i]);
    curves.setLogicalLength(0);
}

TEST(VdGeAlignment, LengthOfTangentCurveTangent)
{
    // Straight 10, half circle of radius 5 through (15, 5), straight 10 back.
    const AcGePoint2dArray a = points({{0, 0}, {10, 0}, {10, 10}});
    const AcGePoint2dArray b = points({{5, 5}, {15, 5}, {0, 0}});
    const AcGePoint2dArray c = points({{10, 0}, {10, 10}, {0, 10}});
    AcGeIntArray kinds;
    kinds.append(0);
    kinds.append(1);
    kinds.append(0);
    double length = 0.0;
    ASSERT_EQ(VdGeAlignment::service_getAlignmentLength(a, b, c, kinds, length, 1e-9), 1);
    EXPECT_NEAR(length, 20.0 + 5.0 * kPi, 1e-12);

    // Arrays of different lengths: 0 and the length untouched.
    kinds.append(0);
    length = -3.0;
    EXPECT_EQ(VdGeAlignment::service_getAlignmentLength(a, b, c, kinds, length, 1e-9), 0);
    EXPECT_EQ(length, -3.0);
}

TEST(VdGeAlignment, FilletOfTwoTangentsSetsTheArcOrLeavesIt)
{
    AcGeCircArc2d arc;
    double r1 = 0.0, r2 = 0.0;
    // A left turn of 90 degrees at (100, 0), radius 10.
    ASSERT_EQ(VdGeAlignment::filletTangentAlignment(AcGePoint2d(0, 0), AcGePoint2d(100, 0),
                                                    AcGePoint2d(100, 100), 10.0, 0.0, arc, r1, r2, 0.0, 0.0,
                                                    0.0),
              0);
    EXPECT_NEAR(arc.center().x, 90.0, 1e-9);
    EXPECT_NEAR(arc.center().y, 10.0, 1e-9);
    EXPECT_NEAR(arc.radius(), 10.0, 1e-9);
    EXPECT_TRUE(arc.startPoint().isEqualTo(AcGePoint2d(90, 0)));
    EXPECT_TRUE(arc.endPoint().isEqualTo(AcGePoint2d(100, 10)));
    EXPECT_NEAR(r1, 10.0, 1e-12);
    EXPECT_NEAR(r2, 10.0, 1e-12);

    // Collinear tangents: code 1, the arc untouched.
    const AcGeCircArc2d before = arc;
    EXPECT_EQ(VdGeAlignment::filletTangentAlignment(AcGePoint2d(0, 0), AcGePoint2d(1, 0), AcGePoint2d(2, 0),
                                                    10.0, 0.0, arc, r1, r2, 0.0, 0.0, 0.0),
              1);
    EXPECT_TRUE(arc.center().isEqualTo(before.center()));
    EXPECT_EQ(arc.radius(), before.radius());
    EXPECT_TRUE(arc.startPoint().isEqualTo(before.startPoint()));
}

TEST(VdGeAlignment, SortingAndFittingFailWithTheirOutputsCleared)
{
    AcGePoint2dArray first = points({{1, 1}}), second = points({{2, 2}});
    AcGeIntArray ids, outIds, flags;
    outIds.append(4);
    flags.append(5);
    // No points: 0 and nothing touched.
    EXPECT_EQ(VdGeAlignment::sortAlignmentPoints(AcGePoint2dArray(), ids, AcGePoint3d(0, 0, 0), first, second,
                                                 outIds, flags, 1, 2, 3),
              0);
    EXPECT_EQ(first.length(), 1);
    EXPECT_EQ(flags.length(), 1);
    // Points: the routine gives no ordering; the outputs are emptied.
    ids.append(7);
    ids.append(-8);
    EXPECT_EQ(VdGeAlignment::sortAlignmentPoints(points({{0, 0}, {5, 5}}), ids, AcGePoint3d(0, 0, 0), first,
                                                 second, outIds, flags, 1, 2, 3),
              0);
    EXPECT_EQ(first.length(), 0);
    EXPECT_EQ(second.length(), 0);
    EXPECT_EQ(outIds.length(), 0);
    EXPECT_EQ(flags.length(), 0);

    // One fit point leaves the curves alone; more clears them (their objects are the caller's).
    AcGePolyline2d* held = fragment(3);
    AcGeVoidPointerArray curves;
    curves.append(held);
    EXPECT_EQ(
        VdGeAlignment::getSpiralAlignment(AcGePolyline2d(points({{0, 0}})), AcGePoint2dArray(), curves, 1.0),
        0);
    EXPECT_EQ(curves.length(), 1);
    EXPECT_EQ(VdGeAlignment::getSpiralAlignment(AcGePolyline2d(points({{0, 0}, {10, 0}, {20, 5}})),
                                                points({{2.9, -1.9}}), curves, 1.0),
              0);
    EXPECT_EQ(curves.length(), 0);
    delete held;
}

// With an abort handler that returns, an exception in the routine is a failure: the services
// answer 0 (not the success the routine's code 0 would be) and build nothing.
TEST(VdGeAlignment, SortingAndFittingFailAfterAnExceptionInTheRoutine)
{
    AbortRecorder recorder;
    g_alignmentNativeThrows = true;

    AcGePoint2dArray first, second;
    AcGeIntArray ids, outIds, flags;
    ids.append(7);
    ids.append(8);
    EXPECT_EQ(VdGeAlignment::sortAlignmentPoints(points({{0, 0}, {5, 5}}), ids, AcGePoint3d(0, 0, 0), first,
                                                 second, outIds, flags, 1, 2, 3),
              0);

    AcGeVoidPointerArray curves;
    EXPECT_EQ(VdGeAlignment::getSpiralAlignment(AcGePolyline2d(points({{0, 0}, {10, 0}, {20, 5}})),
                                                AcGePoint2dArray(), curves, 1.0),
              0);
    EXPECT_EQ(curves.length(), 0);

    g_alignmentNativeThrows = false;
    EXPECT_EQ(recorder.messages().size(), 2u);
}

TEST(VdGeAlignment, PreliminaryAlignmentRefusesTooFewPointsAndOversizedFragments)
{
    AcGePoint3dArray triples;
    triples.append(AcGePoint3d(1, 2, 3));
    AcGeVoidPointerArray curves;
    AcGePolyline2d* kept = fragment(2);
    curves.append(kept);
    AcGeVoidPointerArray small, big;
    small.append(fragment(3));
    small.append(nullptr);
    big.append(fragment(4));
    const AcGePoint2dArray two = points({{0, 0}, {10, 0}});

    // Fewer than two points, or a fragment of four fit points: a failure distinct from the
    // success code 0, with nothing touched.
    EXPECT_EQ(VdGeAlignment::createPreviouslyAlignment(points({{0, 0}}), AcGePoint2dArray(),
                                                       AcGePoint2dArray(), small, AcGePoint2dArray(), small,
                                                       triples, curves, 1.0),
              VdGeAlignment::kBadInput);
    EXPECT_EQ(VdGeAlignment::createPreviouslyAlignment(two, AcGePoint2dArray(), AcGePoint2dArray(), small,
                                                       AcGePoint2dArray(), big, triples, curves, 1.0),
              VdGeAlignment::kBadInput);
    EXPECT_NE(VdGeAlignment::kBadInput, 0);
    EXPECT_EQ(triples.length(), 1);
    ASSERT_EQ(curves.length(), 1);
    EXPECT_EQ(curves[0], kept);

    // Acceptable input reaches the routine, which answers -6: the outputs were emptied.
    EXPECT_EQ(VdGeAlignment::createPreviouslyAlignment(two, points({{2.9, -1.9}}), AcGePoint2dArray(), small,
                                                       AcGePoint2dArray(), small, triples, curves, 1.0),
              -6);
    EXPECT_EQ(triples.length(), 0);
    EXPECT_EQ(curves.length(), 0);

    // Re-attaching: the same refusals; a failing code leaves triples and fragments as they were
    // (the fragments are not deleted).
    triples.append(AcGePoint3d(1, 2, 3));
    EXPECT_EQ(VdGeAlignment::attachmentFragmentsPreviouslyAlignment(points({{0, 0}}), triples, small, 1.0),
              VdGeAlignment::kBadInput);
    EXPECT_EQ(VdGeAlignment::attachmentFragmentsPreviouslyAlignment(two, triples, big, 1.0),
              VdGeAlignment::kBadInput);
    EXPECT_EQ(VdGeAlignment::attachmentFragmentsPreviouslyAlignment(two, triples, small, 1.0), -6);
    EXPECT_EQ(triples.length(), 1);
    EXPECT_EQ(small.length(), 2);

    delete kept;
    deleteAll(small);
    deleteAll(big);
}

} // namespace
} // namespace vdGeAlignmentTest
