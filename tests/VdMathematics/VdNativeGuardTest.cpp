// The guard around native calls, and the rule that the spiral's queries go through its virtual
// native operations, reading positive codes as success and negative ones as failure.

#include "AbortRecorder.h"

#include "VdGeSpiral.h"
#include "VdNativeGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vdNativeGuardTest
{
namespace
{
TEST(VdNativeGuard, AnEscapingExceptionAbortsWithFileAndLineAndAnswersTheFailureValue)
{
    AbortRecorder recorder;
    const int line = __LINE__ + 1;
    const int code = VD_NATIVE_CALL(-10, (throw std::runtime_error("native"), 0));
    EXPECT_EQ(code, -10);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0],
              L"Произошла непредвиденная ошибка! Обратитесь, пожалуйста, к разработчикам!\nФайл - "
              L"VdNativeGuardTest.cpp, строка - " +
                  std::to_wstring(line));

    // Without an exception the routine's own code passes through and nothing is reported.
    EXPECT_EQ(VD_NATIVE_CALL(-10, 3), 3);
    EXPECT_EQ(recorder.messages().size(), 1u);
}

// A spiral whose point routine is replaced: the code it answers decides between the point and
// the undefined point.
class ScriptedSpiral : public VdGeSpiral
{
public:
    int code = 0;
    int math_getPointAtDist(double distance, AcGePoint2d& point) const override
    {
        point.set(distance, 2.0 * distance);
        return code;
    }
};

TEST(VdGeSpiral, QueriesGoThroughTheVirtualOperations)
{
    ScriptedSpiral spiral;
    spiral.setBaseLength(8.0);
    for (int code : {0, 1, 5})
    {
        spiral.code = code;
        EXPECT_EQ(spiral.evalPoint(0.5), AcGePoint2d(4.0, 8.0)) << code;
        EXPECT_EQ(spiral.endPoint(), AcGePoint2d(8.0, 16.0)) << code;
    }
    spiral.code = -2;
    EXPECT_EQ(spiral.evalPoint(0.5).x, -1e20);
    EXPECT_EQ(spiral.evalPoint(0.5).y, -1e20);
    AcGePoint2dArray points;
    AcGeDoubleArray params;
    spiral.getSamplePoints(0.0, 1.0, 0.0, points, params);
    ASSERT_EQ(points.length(), 4);
    EXPECT_EQ(points[3].x, -1e20);
}
} // namespace
} // namespace vdNativeGuardTest
