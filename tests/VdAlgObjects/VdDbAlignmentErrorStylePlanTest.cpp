// The plan check of the design-check style on hand-built plans: PI deflection angles, short
// tangents between curves, curve radii and lengths, the curvature step, compound curves,
// spiral lengths (fixed, by the radius table, by the sampling step), the two recording modes
// and the order of the entries; stations and values computed by hand.

#include "VdDbAlignment.h"
#include "VdDbAlignmentErrorStyle.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"
#include "VdStStylesApp.h"
#include "vdagFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace vdDbAlignmentErrorStylePlanTest
{
namespace
{
constexpr double kPi = std::numbers::pi;
// A radius this large stands for a straight line: its curvature, 1e-20, is zero for every
// tolerance used here.
constexpr double kInfinite = 1e20;

// The angle is in radians, counterclockwise from east. The result has length 1, so multiplying it
// by a length or a radius gives a displacement of that size.
AcGeVector2d unitAt(double angle)
{
    return AcGeVector2d(std::cos(angle), std::sin(angle));
}

// Appends elements from a running end point and direction of travel, from (0, 0) eastwards.
class PlanCheckBuilder
{
public:
    // The builder holds a reference, so the plan has to outlive it. It starts from (0, 0) heading
    // east without looking at the plan, so the plan must still be empty.
    explicit PlanCheckBuilder(VdRsAlignmentPlan& plan) : m_plan(plan) {}

    void tangent(double length)
    {
        add(new VdRsEntityTangent(m_point, m_point + unitAt(m_direction) * length));
    }
    // A circular curve turning right (clockwise) or left through the angle.
    void curve(double radius, double sweep, bool right)
    {
        // Side is +1 for a left turn and -1 for a right one. It picks the perpendicular on which
        // the centre lies and also the sense in which the spoke from centre to arc is rotated, so
        // the two cannot disagree. Heading east from (50, 0) with R 500 to the right, the centre
        // is (50, -500), the spoke (0, 500), and after -0.2 radians the arc ends near (149.33,
        // -9.97).
        const double side = right ? -1.0 : 1.0;
        const AcGePoint2d centre = m_point + unitAt(m_direction + side * kPi / 2) * radius;
        AcGeVector2d spoke = m_point - centre;
        spoke.rotateBy(side * sweep);
        add(new VdRsEntityCurve(m_point, centre, centre + spoke, right ? 1 : 0));
    }
    // A clothoid from the radius `from` to the radius `to` (kInfinite for a straight end).
    void spiral(double from, double to, double length, bool right)
    {
        // The turn side enters through the sign of the start radius alone, negative for left, even
        // when that end is straight (-1e20). The end radius is passed unsigned.
        add(new VdRsEntitySpiral(m_point, right ? from : -from, m_direction, to, length, 0.0));
    }

private:
    void add(VdRsEntity* element)
    {
        // The new element is handed to the plan and not deleted here. ASSERT_EQ needs a function
        // returning void, and on failure it leaves just this function: the running point and
        // direction then stay at the previous element.
        ASSERT_EQ(m_plan.append(element), 1);
        // Reading both values back from the element makes the next one start where this one ends,
        // in the same direction. The joints are therefore tangential, and stations are plain sums
        // of the element lengths.
        m_point = element->endPoint(0);
        m_direction = element->endDirection(0);
    }

    VdRsAlignmentPlan& m_plan;
    AcGePoint2d m_point{0.0, 0.0};
    double m_direction = 0.0;
};

// One entry of the check, gathered from the same index of the three parallel output arrays.
struct Found
{
    int code;
    double station;
    std::wstring message;
};

// GoogleTest builds a new fixture for each test, so every test starts with an empty plan. The
// member order matters: the database is declared before the alignment and so destroyed after it,
// and the builder comes last because its initializer binds to the alignment's plan.
class PlanCheckTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
    void SetUp() override
    {
        // The former working database is kept so that TearDown can put it back before the
        // fixture's own database is destroyed; otherwise the host would be left pointing at a dead
        // object.
        previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        VdStStylesApp::prepareDrawing(&db);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(previous); }

    // A style with every check off; each test switches on what it looks at.
    static void allOff(VdDbAlignmentErrorStyle& style)
    {
        // Just these two are switched off by hand. The tests that follow enable their own checks
        // and count the entries exactly, so they also rely on the other checks being off in a
        // newly built style.
        style.setTangentCheckAngle(0);
        style.setTangentCheckMinLength(0);
    }

    // Runs the plan check on the fixture's alignment. With combine 1, several violations of one
    // element become one entry; with 0 each has its own. Every call also verifies that the three
    // arrays match in length and that the return value is 1 exactly when something was found.
    std::vector<Found> check(VdDbAlignmentErrorStyle& style, int combine)
    {
        AcGeIntArray codes;
        AcGeDoubleArray stations;
        AcArray<CString> messages;
        // A stale code is put into this array alone, so a check that appended without clearing
        // would leave it one longer than the other two.
        codes.append(99); // emptied first
        const int result = style.validatePlan(&alignment, codes, stations, messages, combine);
        EXPECT_EQ(codes.length(), stations.length());
        EXPECT_EQ(codes.length(), messages.length());
        std::vector<Found> found;
        for (int i = 0; i < codes.length(); ++i)
            found.push_back({codes[i], stations[i], std::wstring(messages[i])});
        EXPECT_EQ(result, found.empty() ? 0 : 1);
        return found;
    }

    // The prefix ends inside an open parenthesis, which is closed here after the value.
    static std::wstring text(const wchar_t* prefix, const CString& value)
    {
        return std::wstring(prefix) + std::wstring(value) + L")";
    }
    // The expected number goes through the module's own formatter, so the comparison follows its
    // units and precision instead of fixing them in the test.
    static std::wstring distance(const wchar_t* prefix, double value)
    {
        return text(prefix, vdagDistanceToString(value, 1));
    }

    AcDbDatabase db;
    AcDbDatabase* previous = nullptr;
    VdDbAlignment alignment;
    PlanCheckBuilder build{alignment.plan()};
};

TEST_F(PlanCheckTest, DefaultStyleFlagsEveryPIAndAShortTangentInStationOrder)
{
    // Tangent 50, right curve R 500 through 0.2, tangent 80, left curve R 500 through 0.3,
    // tangent 200. The first tangent is short too, but it has no curve before it.
    build.tangent(50);
    build.curve(500, 0.2, true);
    build.tangent(80);
    build.curve(500, 0.3, false);
    build.tangent(200);
    VdDbAlignmentErrorStyle style;
    const std::vector<Found> found = check(style, 1);
    ASSERT_EQ(found.size(), 3u);
    // PI station: the group's start plus the curve's tangent length R tan(delta / 2).
    const double pi1 = 50 + 500 * std::tan(0.1);
    // The first arc is 500 * 0.2 = 100 long, so the second curve starts at 230. Its tangent length
    // is about 75.57, which puts the PI near 305.57. With the first PI near 100.17 and the short
    // tangent at 190, station order places code 5 between the two codes 1.
    const double pi2 = 50 + 100 + 80 + 500 * std::tan(0.15);
    EXPECT_EQ(found[0].code, 1);
    EXPECT_NEAR(found[0].station, pi1, 1e-6);
    EXPECT_EQ(found[0].message, text(L"Угол поворота больше допустимого (угол: ", vdagAngleToString(0.2, 1)));
    EXPECT_EQ(found[1].code, 5);
    EXPECT_NEAR(found[1].station, 150 + 40, 1e-6); // the middle of the tangent 150..230
    EXPECT_EQ(found[1].message, distance(L"Длина прямой меньше допустимой (прямая: ", 80));
    EXPECT_EQ(found[2].code, 1);
    EXPECT_NEAR(found[2].station, pi2, 1e-6);
    EXPECT_EQ(found[2].message, text(L"Угол поворота больше допустимого (угол: ", vdagAngleToString(0.3, 1)));
    // If the formatter returned an empty string, the message comparisons above would still agree;
    // this line rules that out.
    EXPECT_FALSE(std::wstring(vdagAngleToString(0.2, 1)).empty());

    // The curves turn opposite ways: the different-way limit applies.
    style.setTangentMinLengthDifferentDegree(50);
    // 80 is not below 50, so the tangent's entry disappears and the two PI entries remain.
    EXPECT_EQ(check(style, 1).size(), 2u);
    style.setTangentMinLengthDifferentDegree(100);
    style.setTangentMinLengthSameDegree(50);
    // 80 lies below the different-way limit of 100 but above the same-way limit of 50, so a third
    // entry appears only if the former is used.
    EXPECT_EQ(check(style, 1).size(), 3u);
    // A deflection limit above both angles leaves only the tangent.
    style.setTangentMaxAngle(0.35);
    ASSERT_EQ(check(style, 1).size(), 1u);
}

TEST_F(PlanCheckTest, ATangentBetweenCurvesTurningTheSameWayTakesTheSameWayLimits)
{
    build.tangent(100);
    build.curve(500, 0.2, true);
    build.tangent(80);
    // The tangent is followed by a spiral that begins straight, with its circular curve one
    // element later. The pair still has to count as turning the same way.
    build.spiral(kInfinite, 400, 40, true);
    build.curve(400, 0.2, true);
    build.tangent(6000);
    VdDbAlignmentErrorStyle style;
    allOff(style);
    style.setTangentCheckMinLength(1);
    style.setTangentMinLengthSameDegree(90);
    // With limits of 90 and 50, a tangent of 80 is too short only under the same-way limit, so the
    // single entry shows which one was taken.
    style.setTangentMinLengthDifferentDegree(50);
    style.setTangentCheckMaxLength(1);
    std::vector<Found> found = check(style, 0);
    ASSERT_EQ(found.size(), 1u); // 80 < 90; the last tangent (6000) has nothing after it
    EXPECT_EQ(found[0].code, 5);
    EXPECT_NEAR(found[0].station, 200 + 40, 1e-6);
    style.setTangentMaxLengthSameDegree(70);
    found = check(style, 0);
    // 80 is now both below the minimum of 90 and above the maximum of 70. Uncombined, these are
    // two entries, the minimum first.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].message, distance(L"Длина прямой больше допустимой (прямая: ", 80));
}

TEST_F(PlanCheckTest, RadiusAndLengthOfOneCurveCombineOrStaySeparate)
{
    // Radius 1000, length 150 (angle 0.15), starting at 100: middle station 175.
    build.tangent(100);
    build.curve(1000, 0.15, true);
    build.tangent(100);
    VdDbAlignmentErrorStyle style;
    allOff(style);
    // No limits are set here, so the entries below depend on the style's default minimums lying
    // above radius 1000 and length 150.
    style.setCurveCheckMinRadius(1);
    style.setCurveCheckMinLength(1);
    const std::wstring radius = distance(L"Радиус кривой меньше допустимого (радиус: ", 1000);
    const std::wstring length = distance(L"Длина кривой меньше допустимой (длина: ", 150);

    std::vector<Found> found = check(style, 1);
    ASSERT_EQ(found.size(), 1u);
    // Code 6 stands for several violations in one entry. The messages are joined by a line break,
    // radius before length.
    EXPECT_EQ(found[0].code, 6);
    EXPECT_NEAR(found[0].station, 175, 1e-6);
    EXPECT_EQ(found[0].message, radius + L"\n" + length);

    found = check(style, 0);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].code, 4);
    EXPECT_EQ(found[0].message, radius);
    EXPECT_EQ(found[1].code, 5);
    EXPECT_EQ(found[1].message, length);
    EXPECT_NEAR(found[1].station, 175, 1e-6);

    // The upper limits, each on its own.
    style.setCurveCheckMinRadius(0);
    style.setCurveCheckMinLength(0);
    style.setCurveCheckMaxRadius(1);
    style.setCurveMaxRadius(900);
    found = check(style, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].code, 4);
    EXPECT_EQ(found[0].message, distance(L"Радиус кривой больше допустимого (радиус: ", 1000));
    style.setCurveCheckMaxRadius(0);
    style.setCurveCheckMaxLength(1);
    style.setCurveMaxLength(140);
    found = check(style, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].code, 5);
    EXPECT_EQ(found[0].message, distance(L"Длина кривой больше допустимой (длина: ", 150));
}

TEST_F(PlanCheckTest, LimitsHoldWithinToleranceAndForLeftTurns)
{
    build.tangent(100);
    build.curve(1000, 0.15, false); // turning left: a negative radius
    build.tangent(100);
    VdDbAlignmentErrorStyle style;
    allOff(style);
    style.setCurveCheckMinRadius(1);
    style.setCurveMinRadius(1000 + 5e-11); // equal within the tolerance 1e-10
    EXPECT_TRUE(check(style, 1).empty());
    // The limit now exceeds the radius by 0.001, far beyond the tolerance, so the curve is
    // reported. The message gives 1000 without the sign of the left turn.
    style.setCurveMinRadius(1000.001);
    const std::vector<Found> found = check(style, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].code, 4);
    EXPECT_EQ(found[0].message, distance(L"Радиус кривой меньше допустимого (радиус: ", 1000));
}

TEST_F(PlanCheckTest, ACurvatureStepAloneIsShownAtTheCurvesEnd)
{
    // Right curves R 500 and R 200, each through 0.2: 1/500 and 1/200 differ by 0.003.
    build.tangent(100);
    build.curve(500, 0.2, true);
    build.curve(200, 0.2, true);
    build.tangent(100);
    VdDbAlignmentErrorStyle style;
    allOff(style);
    style.setCurveCheckMaxDeltaSameDegree(1);
    style.setCurveMaxDeltaSameDegree(0.001);
    const double end = 100 + 500 * 0.2;
    // A lone step has nothing to be combined with, so both modes must give the same code, message
    // and station, here 200.
    for (int combine : {0, 1})
    {
        const std::vector<Found> found = check(style, combine);
        ASSERT_EQ(found.size(), 1u) << combine;
        EXPECT_EQ(found[0].code, 1);
        EXPECT_NEAR(found[0].station, end, 1e-6);
        EXPECT_EQ(found[0].message,
                  std::wstring(L"Разность кривизны больше допустимой (первая кривая: ") +
                      std::wstring(vdagDoubleToString(1.0 / 500)) + L"; вторая кривая: " +
                      std::wstring(vdagDoubleToString(1.0 / 200)) + L"; разность: " +
                      std::wstring(vdagDoubleToString(0.003)) + L")");
    }
    // The difference of 1/500 and 1/200 is rounded in floating point and need not equal 0.003 to
    // the last bit, so the comparison needs its tolerance.
    style.setCurveMaxDeltaSameDegree(0.003); // equal within tolerance: not a violation
    EXPECT_TRUE(check(style, 1).empty());

    // With another violation of the same curve the combined entry moves to its middle.
    style.setCurveMaxDeltaSameDegree(0.001);
    style.setCurveCheckMinRadius(1);
    style.setCurveMinRadius(600);
    const std::vector<Found> found = check(style, 1);
    ASSERT_EQ(found.size(), 2u);
    // The R 500 curve breaks two rules, radius 500 < 600 and step 0.003 > 0.001, hence code 6 at
    // the middle of stations 100 to 200. The step belongs to the first curve of the pair, so the R
    // 200 curve does not repeat it.
    EXPECT_EQ(found[0].code, 6);
    EXPECT_NEAR(found[0].station, 100 + 50, 1e-6);
    EXPECT_EQ(found[1].code, 4); // the R 200 curve: radius only
}

TEST_F(PlanCheckTest, CompoundCurvesCountRunsOfTheSameTurn)
{
    VdDbAlignmentErrorStyle style;
    allOff(style);
    style.setCurveCheckSameDegreeCount(1);
    const std::wstring four = text(L"Слишком много радиусов в составной кривой (радиусов: ", vdagIntegerToString(4));

    // Spiral, four right curves, spiral.
    build.tangent(100);
    // The spirals turn the same way as the curves but are not counted: the expected message says 4
    // radii, not 6.
    build.spiral(kInfinite, 800, 40, true);
    for (double radius : {800.0, 700.0, 600.0, 500.0})
        build.curve(radius, 0.05, true);
    build.spiral(500, kInfinite, 40, true);
    build.tangent(100);
    std::vector<Found> found = check(style, 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].code, 1);
    EXPECT_EQ(found[0].message, four);
    // The limit is the largest number allowed, so four radii pass a limit of 4.
    style.setCurveSameDegreeCount(4);
    EXPECT_TRUE(check(style, 0).empty());
}

TEST_F(PlanCheckTest, AReverseRunStartsANewCount)
{
    VdDbAlignmentErrorStyle style;
    allOff(style);
    style.setCurveCheckSameDegreeCount(1);
    build.tangent(100);
    for (double radius : {800.0, 700.0, 600.0, 500.0})
        build.curve(radius, 0.05, true);
    // The radius stays at 500 and only the side changes, so the turn alone must end the run.
    // Counting on would give 6; the expected result is one entry for the first four, while the
    // second run of two stays within the limit.
    build.curve(500, 0.05, false);
    build.curve(600, 0.05, false);
    build.tangent(100);
    const std::vector<Found> found = check(style, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].code, 1);
    EXPECT_EQ(found[0].message,
              text(L"Слишком много радиусов в составной кривой (радиусов: ", vdagIntegerToString(4)));
}

// Spiral 100..100+L from a tangent into a curve of radius 500 (table limits 30..60) and back.
TEST_F(PlanCheckTest, SpiralLengthsFromTheTableTurnEitherWay)
{
    struct Case
    {
        double length;
        bool right;
        size_t expected; // entries: one per spiral when too long
    };
    // With limits 30 to 60 for R 500, a length of 50 passes, 70 is too long and 20 too short. Each
    // failing case gives two entries, for the spiral into the curve and the one out of it.
    const Case cases[] = {{50, true, 0}, {50, false, 0}, {70, true, 2}, {70, false, 2}, {20, true, 2}};
    for (const Case& c : cases)
    {
        // Each case needs its own alignment, since the builder appends and cannot restart a plan
        // that already has elements.
        VdDbAlignment road;
        PlanCheckBuilder roadBuild(road.plan());
        roadBuild.tangent(100);
        roadBuild.spiral(kInfinite, 500, c.length, c.right);
        roadBuild.curve(500, 0.3, c.right);
        roadBuild.spiral(500, kInfinite, c.length, c.right);
        roadBuild.tangent(100);
        VdDbAlignmentErrorStyle style;
        allOff(style);
        style.setSpiralUseSpiralLengthArray(1);
        AcGeIntArray codes;
        AcGeDoubleArray stations;
        AcArray<CString> messages;
        style.validatePlan(&road, codes, stations, messages, 1);
        ASSERT_EQ(static_cast<size_t>(codes.length()), c.expected) << c.length << " " << c.right;
        if (c.expected == 0)
            continue;
        EXPECT_EQ(codes[0], 5);
        EXPECT_NEAR(stations[0], 100 + c.length / 2, 1e-6);
        // Only the lengths 70 and 20 get this far, so comparing with the upper limit of 60 is
        // enough to choose the text.
        const wchar_t* prefix = c.length > 60 ? L"Длина переходной кривой больше допустимой (переходная кривая: "
                                              : L"Длина переходной кривой меньше допустимой (переходная кривая: ";
        EXPECT_EQ(std::wstring(messages[0]), distance(prefix, c.length));
    }
}

TEST_F(PlanCheckTest, FixedSpiralLimitsAndTheSamplingStep)
{
    build.tangent(100);
    build.spiral(kInfinite, 500, 47.5, true);
    build.curve(500, 0.3, true);
    build.tangent(100);
    VdDbAlignmentErrorStyle style;
    allOff(style);
    style.setSpiralCheckSamplingStep(1);
    const std::wstring notMultiple = distance(L"Длина переходной кривой не кратна заданной (переходная кривая: ", 47.5);
    std::vector<Found> found = check(style, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].code, 1);
    EXPECT_EQ(found[0].message, notMultiple);
    EXPECT_NEAR(found[0].station, 100 + 47.5 / 2, 1e-6);

    // Too short and not a multiple: one entry, code 6, the two texts on two lines.
    style.setSpiralCheckMinLength(1);
    found = check(style, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].code, 6);
    EXPECT_EQ(found[0].message,
              distance(L"Длина переходной кривой меньше допустимой (переходная кривая: ", 47.5) + L"\n" + notMultiple);
    found = check(style, 0);
    // Separately recorded, the length violation comes before the step violation, the same order as
    // the two lines of the combined text.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].code, 5);
    EXPECT_EQ(found[1].code, 1);

    // Too long by the fixed limit.
    style.setSpiralCheckMinLength(0);
    style.setSpiralCheckSamplingStep(0);
    style.setSpiralCheckMaxLength(1);
    style.setSpiralMaxLength(40);
    found = check(style, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].code, 5);
}

TEST_F(PlanCheckTest, MultiplesOfTheStepPassWhateverTheRounding)
{
    struct Case
    {
        double length;
        double step;
        bool reported;
    };
    // 45 - 1e-12 divides by 5 with a remainder just below 5: a multiple all the same; a step
    // of 0 has no multiples to check.
    const Case cases[] = {{45, 5, false}, {47.5, 5, true}, {45 - 1e-12, 5, false}, {47.5, 2.5, false}, {47.5, 0, false}};
    // 47.5 is 9.5 steps of 5 but exactly 19 steps of 2.5, so the same length is reported in one
    // case and passes in the other.
    for (const Case& c : cases)
    {
        VdDbAlignment road;
        PlanCheckBuilder roadBuild(road.plan());
        roadBuild.tangent(100);
        roadBuild.spiral(kInfinite, 500, c.length, true);
        roadBuild.curve(500, 0.3, true);
        roadBuild.tangent(100);
        VdDbAlignmentErrorStyle style;
        allOff(style);
        style.setSpiralCheckSamplingStep(1);
        style.setSpiralSamplingStep(c.step);
        AcGeIntArray codes;
        AcGeDoubleArray stations;
        AcArray<CString> messages;
        // The sampling step is the one check switched on, so the return value alone tells whether
        // the length was reported.
        EXPECT_EQ(style.validatePlan(&road, codes, stations, messages, 1), c.reported ? 1 : 0)
            << c.length << " / " << c.step;
    }
}

TEST_F(PlanCheckTest, UndefinedTableLimitsCheckNothing)
{
    build.tangent(100);
    build.spiral(kInfinite, 500, 50, true);
    build.curve(500, 0.3, true);
    build.tangent(100);
    VdDbAlignmentErrorStyle style;
    allOff(style);
    style.setSpiralUseSpiralLengthArray(1);
    // An emptied table offers neither a lower nor an upper limit for radius 500, and the spiral is
    // expected to go unreported.
    style.spiralLengthArray().removeAll();
    EXPECT_TRUE(check(style, 1).empty());
}

TEST_F(PlanCheckTest, AnEmptyPlanGivesNothing)
{
    VdDbAlignmentErrorStyle style;
    // The default style has its PI and tangent checks on, so this covers them with no elements to
    // visit. The helper also confirms that the stale code is cleared and 0 is returned.
    EXPECT_TRUE(check(style, 1).empty());
    EXPECT_TRUE(check(style, 0).empty());
}

// This is a plain TEST without the fixture, as the function needs nothing but the three points of
// the PI.
TEST(PlanCheckDeflection, IsTheUnsignedAngleBetweenTheTwoTangents)
{
    for (double turn : {0.3, -0.3, 2.5, 0.0})
    {
        VdRsAlignmentPlan::PIInfo info;
        info.startPoint = AcGePoint2d(-10, 0);
        info.point = AcGePoint2d(0, 0);
        // The incoming leg runs east, so the outgoing angle is the deflection itself. The legs
        // have lengths 10 and 7 to show that length plays no part. The turn of 2.5 is past a right
        // angle, where an arcsine would give about 0.64 instead.
        info.endPoint = AcGePoint2d(0, 0) + unitAt(turn) * 7.0;
        EXPECT_NEAR(piDeflectionAngle(info), std::fabs(turn), 1e-12) << turn;
    }
}
} // namespace
} // namespace vdDbAlignmentErrorStylePlanTest
