// What the mathematics module answers when a routine of the numeric library throws: the
// host's abort names the module's source file and line, and, when the abort returns, each
// caller gives its documented failure value; the unguarded wrappers let the exception pass.
//
// This program defines the routines below itself. The module's calls into the library are
// resolved through the program first, so they reach these definitions, which throw (or, for
// VD_JJ_CRLI, forward to the library's own routine until told to throw).

#include "AbortRecorder.h"

#include "VdMtMathematics.h"
#include "VdMtRedirect.h"
#include "VdUtMathematics.h"

#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace nativeFaultsTest
{
namespace
{
// VD_JJ_CRLI calls that still go to the library before the next one throws.
int g_crliCallsBeforeThrow = 0;

[[noreturn]] void fail()
{
    throw std::runtime_error("native failure");
}
} // namespace

// C linkage does not make a function noexcept, so an exception may leave these definitions and
// travel into the module's calling code.
extern "C"
{
    double VD_FM_GRRD(double*)
    {
        fail();
    }
    int VD_J_OKR3U(double*, double*, double*, double*, double*, double*, double*, double*, double*)
    {
        fail();
    }
    // Reached through the wrapper JZ_CLO3S, whose name is spelled differently from the routine's.
    int VD_JZ_CL3S(double*, double*, double*, double*, double*, double*, double*, double*, double*, int*,
                   double*, double*, int*, int*, double*, double*, double*, double*, double*, double*,
                   double*, double*)
    {
        fail();
    }
    int VD_J_CLPA1(double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,
                   double*, double*, double*, double*, double*, double*)
    {
        fail();
    }
    int VD_J_DLOO(int*, int*)
    {
        fail();
    }
    int VD_JZ_TRI(double*, int*, int*, int*, int*, int*, int*, char*, double*, int*, int*, int*, int*, int*,
                  int*, int*, double*, double*, double*, int*, int*, int*, int*, int*)
    {
        fail();
    }
    int VD_MM_KA4(double*, double*, double*, double*, double*, double*)
    {
        fail();
    }
    // Real results are needed here because some services call this routine more than once, and the
    // cases choose which call is to fail.
    int VD_JJ_CRLI(double* records, int* width, int* xColumn, int* yColumn, int* zColumn, int* count,
                   int* capacity, int* list, int* listCount, int* listCapacity, double* tol)
    {
        // The value is tested before it is lowered. Starting from 0 the first call throws;
        // starting from 1 the first is forwarded and the second throws. The counter then stays
        // negative, so later calls throw as well until a case sets it again.
        if (g_crliCallsBeforeThrow-- <= 0)
            fail();
        using Routine = int (*)(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*);
        // RTLD_NEXT searches the objects loaded after this one. An ordinary lookup would find this
        // very definition and the forwarding would call itself without end.
        const auto library = reinterpret_cast<Routine>(::dlsym(RTLD_NEXT, "VD_JJ_CRLI"));
        return library(records, width, xColumn, yColumn, zColumn, count, capacity, list, listCount,
                       listCapacity, tol);
    }
    int VD_MM_KKKA(int*, int*, double*, int*, int*, int*, double*, double*, double*)
    {
        fail();
    }
    int VD_J_CLP1(double*, double*, double*, double*, double*, double*, double*, double*, int*, double*,
                  double*, double*, double*, int*, double*, double*, double*, double*, int*, double*, double*,
                  double*, double*)
    {
        fail();
    }
    int VD_II_DENT(double*, int*, int*, int*, int*, double*, char*, int*)
    {
        fail();
    }
    int VD_JCL_F47(double*, double*, double*, double*, double*, double*, double*, double*, double*)
    {
        fail();
    }
    int VD_MM_CMS(double*, int*, double*, double*)
    {
        fail();
    }
}

namespace
{
// Must match the host's text character for character, since abortedIn compares it as a prefix and
// takes what follows as the file name.
const std::wstring kMessageStart =
    L"Произошла непредвиденная ошибка! Обратитесь, пожалуйста, к разработчикам!\nФайл - ";

// The file named by the only abort message recorded.
std::wstring abortedIn(const AbortRecorder& recorder)
{
    // With no message, several, or one that starts differently, the answer is a text such as "<2
    // messages>". It equals no source file name, so the comparison in the case fails and the
    // output shows the count.
    if (recorder.messages().size() != 1 || recorder.messages()[0].rfind(kMessageStart, 0) != 0)
        return L"<" + std::to_wstring(recorder.messages().size()) + L" messages>";
    const std::wstring rest = recorder.messages()[0].substr(kMessageStart.size());
    // The name ends at the first comma. If there is none, find gives npos and substr returns the
    // whole rest.
    return rest.substr(0, rest.find(L','));
}

// Closed by repeating the first corner as the fifth point.
AcGePolyline3d square()
{
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 4, 0),
                                 AcGePoint3d(0, 4, 0), AcGePoint3d(0, 0, 0)})
        points.append(p);
    return AcGePolyline3d(points);
}

TEST(VdMtRedirectFaults, GuardedWrappersAnswerTheirFailureValues)
{
    // Room for the highest offset used below, d + 18. The contents do not matter, because the
    // routines throw before reading an argument.
    double d[24] = {};
    int i[8] = {};
    {
        // A recorder for this block alone: abortedIn accepts exactly one message, so guarded calls
        // checked by file name cannot share one.
        AbortRecorder recorder;
        EXPECT_EQ(VdMtRedirect::FM_GRRD(d), 0.0);
        EXPECT_EQ(abortedIn(recorder), L"VdMtRedirect.cpp");
    }
    {
        AbortRecorder recorder;
        // The failure value belongs to the wrapper: -10 here, -1 or 0 for others. A caller cannot
        // test all of them for one common code.
        EXPECT_EQ(VdMtRedirect::J_OKR3U(d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6, d + 7, d + 8), -10);
        EXPECT_EQ(abortedIn(recorder), L"VdMtRedirect.cpp");
    }
    {
        AbortRecorder recorder;
        EXPECT_EQ(VdMtRedirect::JZ_CLO3S(d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6, d + 7, d + 8, i, d + 9,
                                         d + 10, i + 1, i + 2, d + 11, d + 12, d + 13, d + 14, d + 15, d + 16,
                                         d + 17, d + 18),
                  -1);
        EXPECT_EQ(abortedIn(recorder), L"VdMtRedirect.cpp");
    }
    {
        AbortRecorder recorder;
        EXPECT_EQ(VdMtRedirect::J_CLPA1(d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6, d + 7, d + 8, d + 9,
                                        d + 10, d + 11, d + 12, d + 13, d + 14, d + 15),
                  -1);
        // The failure value is 0 here, so the result alone does not tell as much as a negative
        // code would; the message count below confirms that the abort was reported.
        EXPECT_EQ(VdMtRedirect::J_DLOO(i, i + 1), 0);
        char flags[4] = {};
        // The same pointers are passed again and again, which would not do for a routine that
        // writes its results; this one throws at once.
        EXPECT_EQ(
            VdMtRedirect::JZ_TRI(d, i, i, i, i, i, i, flags, d, i, i, i, i, i, i, i, d, d, d, i, i, i, i, i),
            0);
        // Three guarded calls share this recorder, so the number of messages is checked in place
        // of the file name.
        EXPECT_EQ(recorder.messages().size(), 3u);
    }
}

TEST(VdMtRedirectFaults, UnguardedWrappersLetTheExceptionPass)
{
    // Present to show that no abort is reported: without a guard the exception goes straight to
    // the caller.
    AbortRecorder recorder;
    double d[6] = {};
    EXPECT_THROW(VdMtRedirect::MM_KA4(d, d + 1, d + 2, d + 3, d + 4, d + 5), std::runtime_error);
    EXPECT_TRUE(recorder.messages().empty());
}

TEST(VdMtMathematicsFaults, EachStepAnswersItsCode)
{
    VdMtMathematics maths;
    AcGeVoidPointerArray pieces;
    const AcGePolyline3d contour = square();
    {
        AbortRecorder recorder;
        // The very first list preparation throws, which gives -10; letting one call through in the
        // next block moves the failure to the second preparation and the code to -11.
        g_crliCallsBeforeThrow = 0;
        EXPECT_EQ(maths.vdmtClippingObject(contour, contour, pieces), -10);
        EXPECT_EQ(abortedIn(recorder), L"VdMtMathematics.cpp");
    }
    {
        AbortRecorder recorder;
        g_crliCallsBeforeThrow = 1; // the contour's list is prepared, the object's throws
        EXPECT_EQ(maths.vdmtClippingContour(contour, contour, pieces), -11);
        EXPECT_EQ(recorder.messages().size(), 1u);
    }
    {
        AbortRecorder recorder;
        // Must be set again, because the throw in the block before left the counter at -1 and the
        // first call would fail.
        g_crliCallsBeforeThrow = 1;
        // An arbitrary start value, so that an output written despite the failure would be
        // noticed.
        int location = 7;
        EXPECT_EQ(maths.vdmtPointLocationContour(contour, AcGePoint3d(1, 1, 0), location), -20);
        EXPECT_EQ(location, 7);
        // The segment crosses the box from x = -1 to x = 9, so a successful clip would have to
        // move both ends. An unchanged start point therefore means that nothing was written back.
        AcGePoint3d a(-1, 1, 0), b(9, 1, 0);
        EXPECT_EQ(VdMtMathematics::vdmtClipLine(AcGeBoundBlock2d(AcGePoint2d(0, 0), AcGePoint2d(4, 4)), a, b),
                  0);
        EXPECT_EQ(a, AcGePoint3d(-1, 1, 0));
        // One message for the point location and one for the clip.
        EXPECT_EQ(recorder.messages().size(), 2u);
    }
}

TEST(VdUtMathematicsFaults, OperationsAnswerZeroOrTheUndefinedPoint)
{
    AbortRecorder recorder;
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    // An exact duplicate, which a working removal would drop; the length staying at 2 shows that
    // the array was left alone.
    points.append(AcGePoint3d(0, 0, 0));
    int result = 5;
    EXPECT_EQ(VdUtMathematics::removeDuplicatesPoints3D(points, result, 1e-5), 0);
    EXPECT_EQ(points.length(), 2);
    EXPECT_EQ(result, 5);
    // Away from the true foot of the perpendicular, (0.5, 0), so a result written after all could
    // not go unnoticed.
    AcGePoint2d foot(3, 3);
    double offset = 0;
    EXPECT_EQ(VdUtMathematics::getNormalPoint(AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(1, 0)),
                                              AcGePoint2d(0.5, 1), foot, offset),
              0);
    EXPECT_EQ(foot, AcGePoint2d(3, 3));
    AcGePoint2dArray ring;
    for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(1, 0), AcGePoint2d(0, 1)})
        ring.append(p);
    // This operation returns a point and no status, so failure has to be read from the value: both
    // coordinates are -1e20, far from the triangle's real centre near (0.33, 0.33).
    EXPECT_EQ(VdUtMathematics::getCoordinatesCentreMass(ring), AcGePoint2d(-1e20, -1e20));
    // The recorder serves the whole case, one message for each of the three operations.
    ASSERT_EQ(recorder.messages().size(), 3u);
    EXPECT_EQ(abortedIn(recorder).empty(), false);
}
} // namespace
} // namespace nativeFaultsTest
