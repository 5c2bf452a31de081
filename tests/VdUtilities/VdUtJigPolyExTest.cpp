// Polyline input on the prompt-driven jig, driven by scripted input.

#include "VdUtJigPolyEx.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "ed/EdInputQueue.h"
#include "ed/acedOutput.h"
#include "ge/AcGeLineSeg3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

namespace vdUtJigPolyExTest
{
namespace
{
using vdhost::EdInputQueue;

static_assert(!std::is_copy_constructible_v<VdUtJigPolyEx> && !std::is_copy_assignable_v<VdUtJigPolyEx>);

// Logs each callback of the jig, so that a test can compare what was offered, dropped and reported
// at the end with the points and bulges the jig kept.
class RecordingJig : public VdUtJigPolyEx
{
public:
    // The offer is logged before it is judged, so offered also holds refused points and can be
    // longer than points(). Returning false refuses the point.
    bool onPointAdded(AcGePoint3d& point, double& bulge) override
    {
        offered.push_back({point, bulge});
        return !(refuse && point.isEqualTo(*refuse));
    }
    bool onPointRemoved() override
    {
        ++removals;
        return true;
    }
    void onExit(int status, bool closed, double bulge) override { exits.push_back({status, closed, bulge}); }

    struct Offer
    {
        AcGePoint3d point;
        double bulge;
    };
    struct Exit
    {
        int status;
        bool closed;
        double bulge;
    };
    const AcArray<AcGePoint3d>& points() const { return m_points; }
    const AcArray<double>& bulges() const { return m_bulges; }
    const AcGePoint3d& basePoint() const { return m_basePoint; }

    std::vector<Offer> offered;
    std::vector<Exit> exits;
    int removals = 0;
    // Not owned, so the point must outlive the jig's run. While null, onPointAdded accepts every
    // point.
    const AcGePoint3d* refuse = nullptr;
};

// The input queue and the command line outlive a single test, so each test starts with both empty
// and with its own database as the working one.
class VdUtJigPolyExTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        EdInputQueue::instance().clear();
        vdhost::clearCommandLine();
    }
    void TearDown() override
    {
        EdInputQueue::instance().clear();
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }
    static EdInputQueue& queue() { return EdInputQueue::instance(); }
    static size_t invalidCount()
    {
        const std::wstring& line = vdhost::commandLineText();
        size_t count = 0;
        for (size_t at = line.find(L"*Invalid*"); at != std::wstring::npos; at = line.find(L"*Invalid*", at + 1))
            ++count;
        return count;
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

// The same session as the classic jig's: an arc of radius 5 over (10,0)-(18,0) has bulge 0.5
// (sagitta 2 over half chord 4) and ends going (0.6, 0.8); the closing tangent arc back to
// (0,0) has bulge 2.
TEST_F(VdUtJigPolyExTest, ASessionWithARadiusArcAndClosingGivesTheBulgesComputedByHand)
{
    RecordingJig jig;
    queue().pushPoint(0, 0);
    queue().pushText(L"Замкнуть"); // not offered with one point
    queue().pushPoint(10, 0);
    queue().pushText(L"Дуга");
    queue().pushText(L"Радиус");
    queue().pushReal(5);
    queue().pushPoint(18, 0);
    queue().pushText(L"Замкнуть");
    jig.doIt();
    ASSERT_EQ(jig.points().length(), 3);
    // One bulge for each segment between kept points. The closing segment adds none: its bulge
    // arrives through onExit.
    ASSERT_EQ(jig.bulges().length(), 2);
    EXPECT_DOUBLE_EQ(jig.bulges()[0], 0.0);
    EXPECT_NEAR(jig.bulges()[1], 0.5, 1e-12);
    ASSERT_EQ(jig.exits.size(), 1u);
    EXPECT_EQ(jig.exits[0].status, RTNORM);
    EXPECT_TRUE(jig.exits[0].closed);
    // The closing chord from (18,0) to (0,0) points at 180 degrees, and the arc before it ends at
    // 53.13 degrees. The bulge is the tangent of half the difference: tan(126.87 / 2) = 2.
    EXPECT_NEAR(jig.exits[0].bulge, 2.0, 1e-9);
    const auto& prompts = queue().prompts();
    ASSERT_GE(prompts.size(), 4u);
    EXPECT_EQ(prompts[0], L"\nУкажите начальную точку: ");
    EXPECT_EQ(prompts[1], L"\nУкажите следующую точку или [Дуга/длИна]: ");
    // The keyword rejected at one point left no prompt entry of its own, so this is already the
    // prompt after (10,0).
    EXPECT_EQ(prompts[2], L"\nУкажите следующую точку или [Дуга/Замкнуть/длИна/Откат]: ");
    EXPECT_EQ(prompts[3], L"\nУкажите следующую точку или [Вт.точка/Замкнуть/Линия/Направление/Откат/Радиус]: ");
}

TEST_F(VdUtJigPolyExTest, ARadiusThatDoesNotFitAndARefusedPointKeepThePreviousPoint)
{
    const AcGePoint3d refused(4, 4, 0);
    RecordingJig jig;
    jig.refuse = &refused;
    queue().pushPoint(0, 0);
    queue().pushPoint(4, 4);   // refused: the base stays at (0,0)
    queue().pushText(L"длИна");
    queue().pushReal(3);       // 3 along +X from (0,0)
    queue().pushText(L"Дуга");
    queue().pushText(L"Радиус");
    queue().pushReal(1);
    // From (3,0) the chord would be 17 long, while a circle of radius 1 spans at most 2.
    queue().pushPoint(20, 0);  // farther than the diameter: *Invalid*
    queue().pushEnter();
    jig.doIt();
    ASSERT_EQ(jig.points().length(), 2);
    EXPECT_EQ(jig.points()[1], AcGePoint3d(3, 0, 0));
    EXPECT_EQ(jig.basePoint(), AcGePoint3d(3, 0, 0));
    EXPECT_EQ(invalidCount(), 1u);
    ASSERT_EQ(jig.exits.size(), 1u);
    EXPECT_EQ(jig.exits[0].status, RTNONE);
}

TEST_F(VdUtJigPolyExTest, UndoRestoresThePromptAndDirectionOfTheDroppedSegment)
{
    RecordingJig jig;
    queue().pushPoint(0, 0);
    queue().pushPoint(0, 10);   // direction +Y
    queue().pushText(L"Дуга");
    queue().pushPoint(10, 20);  // quarter circle turning clockwise: bulge -tan(22.5)
    queue().pushText(L"Откат"); // back to the arc prompt, direction +Y again
    // Heading +Y at (0,10), the chord to (-10,20) lies 45 degrees to the left, giving tan(22.5) =
    // 0.414. Had the direction stayed +X, as the dropped arc ended, the bulge would be tan(67.5) =
    // 2.414.
    queue().pushPoint(-10, 20); // the counter-clockwise quarter
    queue().pushCancel();
    jig.doIt();
    EXPECT_EQ(jig.removals, 1);
    ASSERT_EQ(jig.bulges().length(), 2);
    EXPECT_NEAR(jig.bulges()[1], std::tan(M_PI / 8), 1e-12);
    // The start point is offered as well, so index 2 is the arc to (10,20), which undo has since
    // removed from bulges().
    EXPECT_NEAR(jig.offered[2].bulge, -std::tan(M_PI / 8), 1e-12);
    ASSERT_EQ(jig.exits.size(), 1u);
    EXPECT_EQ(jig.exits[0].status, RTCAN);
}

TEST_F(VdUtJigPolyExTest, ARadiusAndCentralAngleOfPiOrMoreGivesTheMajorArc)
{
    struct Case
    {
        const wchar_t* degrees;
        double bulge; // tan(A / 4), counter-clockwise
    };
    // With radius 2 both angles give the same chord, 4 * sin(45) = 4 * sin(135) = 2.828, hence the
    // same end point. Only the bulge tells the arcs apart: 0.414 for 90 degrees and 2.414 for 270.
    for (const Case& c : {Case{L"90", std::tan(M_PI / 8)}, Case{L"270", std::tan(3 * M_PI / 8)}})
    {
        SCOPED_TRACE(testing::Message() << c.bulge);
        queue().clear();
        RecordingJig jig;
        queue().pushPoint(0, 0);
        queue().pushPoint(10, 0);
        queue().pushText(L"Дуга");
        queue().pushText(L"Радиус");
        queue().pushReal(2);
        queue().pushText(L"Угол");
        queue().pushText(c.degrees);  // central angle
        queue().pushText(L"90");      // chord direction +Y
        queue().pushEnter();
        jig.doIt();
        ASSERT_EQ(jig.points().length(), 3);
        // atan(bulge) is a quarter of the central angle A, so twice that is the half angle in
        // chord = 2 * R * sin(A / 2).
        const double chord = 4.0 * std::sin(std::atan(c.bulge) * 2.0);
        EXPECT_NEAR(jig.points()[2].x, 10.0, 1e-9);
        EXPECT_NEAR(jig.points()[2].y, chord, 1e-9);
        EXPECT_NEAR(jig.bulges()[1], c.bulge, 1e-9);
    }
}

TEST_F(VdUtJigPolyExTest, BulgeByRadiusPutsTheArcRightOfTheChordAndRefusesWhatDoesNotFit)
{
    RecordingJig jig;
    const AcGeLineSeg3d chord(AcGePoint3d(0, 0, 0), AcGePoint3d(8, 0, 0));
    double bulge = 9.0;
    ASSERT_TRUE(jig.getBulgeByRadius(bulge, chord, 5.0));
    EXPECT_NEAR(bulge, 0.5, 1e-12);       // minor: sagitta 2 over half chord 4
    // The sign of the radius picks the arc, not the side. The centre lies 3 from the chord, so the
    // sagitta is 5 - 3 = 2 for the minor arc and 5 + 3 = 8 for the major one.
    ASSERT_TRUE(jig.getBulgeByRadius(bulge, chord, -5.0));
    EXPECT_NEAR(bulge, 8.0 / 4.0, 1e-12); // major: sagitta 8 over half chord 4
    // Half the chord is 4, so a radius of 3.9 cannot reach both ends. On the first pass bulge
    // still holds 2.0, which shows that a refusal resets it.
    for (const double r : {0.0, 3.9})
    {
        EXPECT_FALSE(jig.getBulgeByRadius(bulge, chord, r));
        EXPECT_EQ(bulge, 0.0);
    }
    EXPECT_FALSE(jig.getBulgeByRadius(bulge, AcGeLineSeg3d(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0)), 5.0));
}
} // namespace
} // namespace vdUtJigPolyExTest
