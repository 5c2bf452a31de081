// The station marks of an alignment against hand-listed lengths: station-index form with and
// without intermediate marks, whole marks every 100 through a station equation, marks borrowed
// from a station alignment (marks out of reach stay undefined), and the irregular intervals of
// an alignment stationed by a straight station alignment.

#include "VdDbAlignment.h"
#include "VdRsEntityTangent.h"

#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxMembers.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace vdDbAlignmentStationMarksTest
{
namespace
{
constexpr double kOut = -1e20;

class VdDbAlignmentStationMarksTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        acrxBuildClassHierarchy();
    }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
};

std::vector<double> toVector(const AcGeDoubleArray& values)
{
    std::vector<double> result;
    for (int i = 0; i < values.length(); ++i)
        result.push_back(values[i]);
    return result;
}

void expectMarks(const AcGeDoubleArray& actual, const std::vector<double>& expected)
{
    const std::vector<double> got = toVector(actual);
    ASSERT_EQ(got.size(), expected.size()) << ::testing::PrintToString(got);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        if (expected[i] == kOut)
            EXPECT_EQ(got[i], kOut) << "at " << i;
        else
            EXPECT_NEAR(got[i], expected[i], 1e-9) << "at " << i << ": " << ::testing::PrintToString(got);
    }
}

TEST_F(VdDbAlignmentStationMarksTest, StationIndexFormWithAndWithoutIntermediateMarks)
{
    VdDbAlignment alignment;
    ASSERT_EQ(alignment.plan().append(new VdRsEntityTangent(0.0, 0.0, 50.0, 0.0)), 1);
    alignment.setUseStationIndex(1);
    alignment.setStationIndex(20.0);
    struct Case
    {
        double start;
        int withIntermediate;
        double step;
        std::vector<double> marks;
    };
    const Case cases[] = {
        {0.0, 0, 0.0, {0.0, 20.0, 40.0, 50.0}},
        {0.0, 1, 0.0, {0.0, 20.0, 40.0, 50.0}},
        {0.0, 1, 1e-12, {0.0, 20.0, 40.0, 50.0}},
        {0.0, 1, 5.0, {0.0, -5.0, -10.0, -15.0, 20.0, -25.0, -30.0, -35.0, 40.0, -45.0, 50.0}},
        {10.0, 0, 0.0, {0.0, 10.0, 30.0, 50.0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "start " << c.start << " step " << c.step);
        alignment.setStartInternalStation(c.start);
        AcGeDoubleArray marks;
        marks.append(999.0); // replaced, not appended to
        // The digit type plays no part in station-index form.
        ASSERT_NE(alignment.getStationLength(marks, 0, c.withIntermediate, c.step, VdSt::kDelimiterDigit4), 0);
        expectMarks(marks, c.marks);
    }
}

TEST_F(VdDbAlignmentStationMarksTest, WholeMarksEveryHundredFollowAStationEquation)
{
    VdDbAlignment alignment;
    ASSERT_EQ(alignment.plan().append(new VdRsEntityTangent(0.0, 0.0, 380.0, 0.0)), 1);
    alignment.setUseEquations(1);
    // Whole station 1 at 100, then 150 of ground up to whole station 2 at 250; regular after.
    VdStStationEquation::Value equation(100.0, 250.0);
    equation.wholeFrom = 1;
    equation.wholeTo = 2;
    ASSERT_EQ(alignment.equations().at(VdSt::kDelimiterDigit2).append(equation), 1);

    AcGeDoubleArray marks;
    ASSERT_NE(alignment.getStationLength(marks, 0, 0, 0.0, VdSt::kDelimiterDigit2), 0);
    expectMarks(marks, {0.0, 100.0, 250.0, 350.0, 380.0});
    // The list of another digit type has no equation: whole marks every 1000 only.
    ASSERT_NE(alignment.getStationLength(marks, 0, 0, 0.0, VdSt::kDelimiterDigit3), 0);
    expectMarks(marks, {0.0, 380.0});
    // The equation list is left as it was (no implicit equations stay behind).
    EXPECT_EQ(alignment.equations().at(VdSt::kDelimiterDigit2).count(), 1);

    // Without the equations the marks are regular.
    alignment.setUseEquations(0);
    ASSERT_NE(alignment.getStationLength(marks, 0, 0, 0.0, VdSt::kDelimiterDigit2), 0);
    expectMarks(marks, {0.0, 100.0, 200.0, 300.0, 380.0});
}

// Own plan 0..100 along +X; station alignment along y = 10 from x = -20 to 120 (140 long,
// stations from 0), so a station alignment length s lies over the own length s - 20.
void setParallelStationAlignment(VdDbAlignment& alignment)
{
    ASSERT_EQ(alignment.plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    ASSERT_EQ(alignment.stationAlignmentPlan().append(new VdRsEntityTangent(-20.0, 10.0, 120.0, 10.0)), 1);
    alignment.stationAlignmentEquations().set(0.0, VdSt::kStationIncreasing, 140.0, 0);
    alignment.setUseStationAlignment(1);
}

TEST_F(VdDbAlignmentStationMarksTest, MarksOfAStationAlignmentAreCarriedOverAndOutOfReachOnesStayUndefined)
{
    VdDbAlignment alignment;
    setParallelStationAlignment(alignment);
    // The alignment's own station-index switch plays no part once stationing is borrowed.
    alignment.setUseStationIndex(1);
    alignment.setStationIndex(7.0);

    AcGeDoubleArray marks;
    ASSERT_NE(alignment.getStationLength(marks, 0, 0, 0.0, VdSt::kDelimiterDigit2), 0);
    // Station alignment marks 0, 100, 140: only 100 lies over the own plan (at 80).
    expectMarks(marks, {kOut, 80.0, kOut});

    // Intermediate marks out of reach are undefined too, never a whole mark at +1e20.
    ASSERT_NE(alignment.getStationLength(marks, 0, 1, 50.0, VdSt::kDelimiterDigit2), 0);
    expectMarks(marks, {kOut, -30.0, 80.0, kOut});

    // In station-index form of the station alignment the digit type plays no part.
    alignment.setStationAlignmentUseStationIndex(1);
    alignment.setStationAlignmentStationIndex(50.0);
    ASSERT_NE(alignment.getStationLength(marks, 0, 0, 0.0, VdSt::kDelimiterDigit4), 0);
    expectMarks(marks, {kOut, 30.0, 80.0, kOut});
}

TEST_F(VdDbAlignmentStationMarksTest, IrregularIntervalsAreThoseLongerOnThisAlignment)
{
    AcGeDoubleArray starts;
    AcGeDoubleArray ends;
    AcGeDoubleArray spacings;
    starts.append(-1.0);

    // Without a station alignment: 0, the arrays untouched.
    VdDbAlignment plain;
    ASSERT_EQ(plain.plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    EXPECT_EQ(plain.getIrregularStation(starts, ends, spacings, 0.1), 0);
    EXPECT_EQ(starts.length(), 1);
    EXPECT_EQ(ends.length(), 0);

    // A parallel station alignment: every interval as long as there.
    VdDbAlignment parallel;
    setParallelStationAlignment(parallel);
    parallel.setStationAlignmentUseStationIndex(1);
    parallel.setStationAlignmentStationIndex(20.0);
    EXPECT_EQ(parallel.getIrregularStation(starts, ends, spacings, 1e-6), 1);
    EXPECT_EQ(starts.length(), 1);
    EXPECT_EQ(spacings.length(), 0);

    // A notch of two 6-8-10 legs between x = 40 and x = 52 under a straight station alignment
    // along y = 0 with marks every 20: the interval 40..60 in x is 10 + 10 + 8 = 28 long here,
    // 8 more than there; it runs from length 40 to 68. The others are 20 on both.
    VdDbAlignment notched;
    ASSERT_EQ(notched.plan().append(new VdRsEntityTangent(0.0, 0.0, 40.0, 0.0)), 1);
    ASSERT_EQ(notched.plan().append(new VdRsEntityTangent(40.0, 0.0, 46.0, -8.0)), 1);
    ASSERT_EQ(notched.plan().append(new VdRsEntityTangent(46.0, -8.0, 52.0, 0.0)), 1);
    ASSERT_EQ(notched.plan().append(new VdRsEntityTangent(52.0, 0.0, 100.0, 0.0)), 1);
    ASSERT_EQ(notched.stationAlignmentPlan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    notched.stationAlignmentEquations().set(0.0, VdSt::kStationIncreasing, 100.0, 0);
    notched.setUseStationAlignment(1);
    notched.setStationAlignmentUseStationIndex(1);
    notched.setStationAlignmentStationIndex(20.0);

    AcGeDoubleArray marks;
    ASSERT_NE(notched.getStationLength(marks, 0, 0, 0.0, VdSt::kDelimiterDigit2), 0);
    expectMarks(marks, {0.0, 20.0, 40.0, 68.0, 88.0, 108.0});

    AcGeDoubleArray s, e, c;
    EXPECT_EQ(notched.getIrregularStation(s, e, c, 8.0 + 1e-9), 1);
    EXPECT_EQ(s.length(), 0);
    // A difference equal to the tolerance is reported; the arrays are appended to.
    s.append(-1.0);
    e.append(-1.0);
    c.append(-1.0);
    EXPECT_EQ(notched.getIrregularStation(s, e, c, 8.0), 1);
    expectMarks(s, {-1.0, 40.0});
    expectMarks(e, {-1.0, 68.0});
    expectMarks(c, {-1.0, 20.0});
}
} // namespace
} // namespace vdDbAlignmentStationMarksTest
