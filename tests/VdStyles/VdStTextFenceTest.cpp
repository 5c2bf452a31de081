// The fence that keeps a band's texts inside the band and off its lines, worked by hand: a band
// from x 0 to 100, y 0 to 10, texts 2 high (gap 0.4). Moves along the band (off an end border,
// off a cell line the text is centred on, off a slanted graph line, off a text placed before),
// across it only for a text that sticks out, none for a text that is clear, and the fallbacks
// (a line no short move clears, a text longer than the band). Fences nest, and drawInside learns
// the lines of a drawing before its texts are placed.

#include "VdStTextFence.h"

#include "VdGiWorldDraw.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vdStTextFenceTest
{
namespace
{
struct Rect
{
    double x0, y0, x1, y1;
};

// The corners of a text box, counter-clockwise from the lower left.
void corners(const Rect& r, AcGePoint2d out[4])
{
    out[0].set(r.x0, r.y0);
    out[1].set(r.x1, r.y0);
    out[2].set(r.x1, r.y1);
    out[3].set(r.x0, r.y1);
}

AcGeVector2d fit(const VdStTextFence& fence, const Rect& r, double gap = 0.4)
{
    AcGePoint2d c[4];
    corners(r, c);
    return fence.fit(c, gap);
}

struct Line
{
    double x0, y0, x1, y1;
};

TEST(VdStTextFence, MovesByHand)
{
    const struct
    {
        const char* what;
        std::vector<Line> lines;
        Rect text;
        double dx, dy;
    } cases[] = {
        // Clear of everything: stays.
        {"inside and clear", {}, {40.0, 4.0, 48.0, 6.0}, 0.0, 0.0},
        {"touching the border stays", {}, {0.0, 4.0, 8.0, 6.0}, 0.0, 0.0},
        // Upright (2 wide, 6 long) and centred on the left border at 0: right by 1 + 0.4.
        {"on the left border", {}, {-1.0, 2.0, 1.0, 8.0}, 1.4, 0.0},
        // An 8 long text centred on the right border at 100: left by 4 + 0.4.
        {"on the right border", {}, {96.0, 4.0, 104.0, 6.0}, -4.4, 0.0},
        // Centred on a cell line at 30 (left of the middle): off it towards the middle, 1.4.
        {"on a cell line left of the middle", {{30.0, 0.0, 30.0, 10.0}}, {29.0, 2.0, 31.0, 8.0}, 1.4, 0.0},
        // The same at 70: towards the middle is to the left.
        {"on a cell line right of the middle", {{70.0, 0.0, 70.0, 10.0}}, {69.0, 2.0, 71.0, 8.0}, -1.4, 0.0},
        // In the middle itself: to the right.
        {"on a cell line in the middle", {{50.0, 0.0, 50.0, 10.0}}, {49.0, 2.0, 51.0, 8.0}, 1.4, 0.0},
        // Nearer one side: the shorter way (left, 1.4 - 0.5).
        {"nearer the left of a line", {{30.0, 0.0, 30.0, 10.0}}, {28.5, 2.0, 30.5, 8.0}, -0.9, 0.0},
        // A graph line rising from (20, 0) to (40, 10) through a text at y 6..8 from x 28 to 32:
        // at y 5.6..8.4 (a gap above and below) the line takes x 31.2..36.8; the text goes left
        // of 31.2 - 0.4 = 30.8 (by -1.2) rather than right of 37.2 (by +9.2).
        {"a slanted graph line", {{20.0, 0.0, 40.0, 10.0}}, {28.0, 6.0, 32.0, 8.0}, -1.2, 0.0},
        // Sticking out at the top by 1 (y 9..11): down by 1 + 0.4, along not at all.
        {"out at the top", {}, {40.0, 9.0, 48.0, 11.0}, 0.0, -1.4},
        // Out at the bottom-left corner: both ways.
        {"out at a corner", {}, {-2.0, -1.0, 6.0, 1.0}, 2.4, 1.4},
        // A level line through the text's middle runs the band's length: no move along the band
        // clears it within reach, so the text stays (it is inside).
        {"a long level line", {{0.0, 5.0, 100.0, 5.0}}, {40.0, 4.0, 48.0, 6.0}, 0.0, 0.0},
        // A text longer than the band is centred on it.
        {"longer than the band", {}, {-20.0, 4.0, 110.0, 6.0}, 5.0, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        VdStTextFence fence(AcGePoint2d(0.0, 0.0), AcGePoint2d(100.0, 10.0));
        for (const Line& line : c.lines)
            fence.addLine(AcGePoint2d(line.x0, line.y0), AcGePoint2d(line.x1, line.y1));
        const AcGeVector2d move = fit(fence, c.text);
        EXPECT_NEAR(move.x, c.dx, 1e-9);
        EXPECT_NEAR(move.y, c.dy, 1e-9);
    }
}

// A text placed stays in the way of the next one; a value written twice (same contents, same
// box) takes the first one's place and blocks nothing more; undefined boxes do not move.
TEST(VdStTextFence, PlacedTextsKeepLaterOnesOff)
{
    VdStTextFence fence(AcGePoint2d(0.0, 0.0), AcGePoint2d(100.0, 10.0));
    AcGePoint2d first[4];
    corners({-1.0, 2.0, 1.0, 8.0}, first); // upright on the left border
    const AcGeVector2d a = fence.place(L"150.00", first, 0.4);
    EXPECT_NEAR(a.x, 1.4, 1e-9); // now x 0.4 .. 2.4
    // The same value at the same station drawn again: the same move.
    const AcGeVector2d again = fence.place(L"150.00", first, 0.4);
    EXPECT_NEAR(again.x, 1.4, 1e-9);
    // The same value for a point 0.1 further on (closer than the gap): read as the same text.
    AcGePoint2d near[4];
    corners({-0.9, 2.0, 1.1, 8.0}, near);
    EXPECT_NEAR(fence.place(L"150.00", near, 0.4).x, 1.4, 1e-9);
    // Another text where the first now stands (x 1 .. 3): right of it by the gap, to 2.8.
    AcGePoint2d second[4];
    corners({1.0, 3.0, 3.0, 7.0}, second);
    EXPECT_NEAR(fence.place(L"0", second, 0.4).x, 1.8, 1e-9);
    // A text above the first's rows is not in its way.
    AcGePoint2d above[4];
    corners({1.0, 8.5, 3.0, 9.5}, above);
    EXPECT_NEAR(fence.place(L"1", above, 0.05).x, 0.0, 1e-9);
    // A box at the undefined point stays as it is.
    AcGePoint2d undefined[4];
    corners({-1e20, -1e20, -1e20 + 1.0, -1e20 + 1.0}, undefined);
    const AcGeVector2d none = fence.place(L"?", undefined, 0.4);
    EXPECT_EQ(none.x, 0.0);
    EXPECT_EQ(none.y, 0.0);
}

TEST(VdStTextFence, FencesNest)
{
    EXPECT_EQ(VdStTextFence::current(), nullptr);
    {
        VdStTextFence outer(AcGePoint2d(0.0, 0.0), AcGePoint2d(100.0, 10.0));
        EXPECT_EQ(VdStTextFence::current(), &outer);
        {
            // Corners in any order.
            VdStTextFence inner(AcGePoint2d(30.0, 10.0), AcGePoint2d(20.0, 0.0));
            EXPECT_EQ(VdStTextFence::current(), &inner);
            EXPECT_EQ(inner.lower(), AcGePoint2d(20.0, 0.0));
            EXPECT_EQ(inner.upper(), AcGePoint2d(30.0, 10.0));
        }
        EXPECT_EQ(VdStTextFence::current(), &outer);
    }
    EXPECT_EQ(VdStTextFence::current(), nullptr);
}

class VdStTextFenceDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

// The contents are drawn twice: first into a recording context while the fence collects, then
// into the caller's context; a cell line drawn there and an arc are known before the first
// text is placed, so a text centred on the line is set beside it, and one on the arc off it.
TEST_F(VdStTextFenceDrawTest, DrawInsideLearnsTheLinesFirst)
{
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.setDatabase(&m_db);
    std::vector<bool> collecting;
    std::vector<bool> intoCaller;
    std::vector<double> moves;
    VdStTextFence::drawInside(&context.worldDraw(), AcGePoint2d(0.0, 0.0), AcGePoint2d(100.0, 10.0),
                              [&](AcGiWorldDraw* draw) {
                                  VdStTextFence* fence = VdStTextFence::current();
                                  ASSERT_NE(fence, nullptr);
                                  collecting.push_back(fence->collecting());
                                  intoCaller.push_back(draw == &context.worldDraw());
                                  if (!fence->collecting())
                                  {
                                      AcGePoint2d text[4];
                                      corners({29.0, 2.0, 31.0, 8.0}, text);
                                      moves.push_back(fence->place(L"a", text, 0.4).x);
                                      // On the arc's top (x 70, y 7): up is out of the band,
                                      // so along it to the side.
                                      corners({66.0, 6.0, 74.0, 8.0}, text);
                                      moves.push_back(fence->place(L"b", text, 0.4).x);
                                  }
                                  // A cell line at 30 and an arc of radius 3 about (70, 4),
                                  // drawn after the texts of the real pass.
                                  const AcGePoint3d cell[2] = {AcGePoint3d(30.0, 0.0, 0.0),
                                                               AcGePoint3d(30.0, 10.0, 0.0)};
                                  draw->geometry().polyline(2, cell);
                                  draw->geometry().circularArc(AcGePoint3d(70.0, 4.0, 0.0), 3.0,
                                                               AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 3.14159265358979);
                              });
    EXPECT_EQ(collecting, (std::vector<bool>{true, false}));
    EXPECT_EQ(intoCaller, (std::vector<bool>{false, true}));
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_NEAR(moves[0], 1.4, 1e-9);
    // Off the arc: at the text's rows and a gap (y 5.6 .. 8.4) the arc takes x 70 -+ 3 cos(asin
    // (1.6 / 3)) = 67.46 .. 72.54 (its chords a hair inside), so the 8 long text moves by about
    // 72.54 + 0.4 - 66 = 6.94 one way or the other.
    EXPECT_NEAR(std::fabs(moves[1]), 6.94, 0.05);
    EXPECT_EQ(VdStTextFence::current(), nullptr);
    // The caller's context got the real pass: the line and the arc once each.
    EXPECT_EQ(list.size(), 2u);
}
} // namespace
} // namespace vdStTextFenceTest
