// The status bar's progress meter as the headless host keeps it: shown with a label and a
// range, moved within the range, taken away by the restore.

#include "ed/acedStatusBar.h"

#include <gtest/gtest.h>

namespace edStatusBarTest
{
namespace
{
TEST(EdStatusBar, TheProgressMeterKeepsItsLabelRangeAndPosition)
{
    vdhost::resetStatusBarProgress();
    const vdhost::StatusBarProgress& meter = vdhost::statusBarProgress();
    EXPECT_EQ(acedSetStatusBarProgressMeterPos(3), -1); // no meter yet
    EXPECT_EQ(acedSetStatusBarProgressMeter(L"Converting objects...", 0, 10), 0);
    EXPECT_TRUE(meter.shown);
    EXPECT_EQ(meter.label, L"Converting objects...");
    EXPECT_EQ(meter.minPos, 0);
    EXPECT_EQ(meter.maxPos, 10);
    EXPECT_EQ(meter.pos, 0);
    struct Case
    {
        int asked;
        int kept;
    };
    for (const Case& c : {Case{4, 4}, Case{10, 10}, Case{11, 10}, Case{-2, 0}})
    {
        EXPECT_EQ(acedSetStatusBarProgressMeterPos(c.asked), 0);
        EXPECT_EQ(meter.pos, c.kept) << c.asked;
    }
    EXPECT_EQ(meter.positionsSet, 4);
    acedRestoreStatusBar();
    EXPECT_FALSE(meter.shown);
    EXPECT_EQ(meter.label, L"Converting objects..."); // kept for a look afterwards
    EXPECT_EQ(acedSetStatusBarProgressMeterPos(1), -1);

    // A reversed range shows nothing; each meter shown counts.
    EXPECT_EQ(acedSetStatusBarProgressMeter(L"x", 5, 4), -1);
    EXPECT_FALSE(meter.shown);
    EXPECT_EQ(meter.timesShown, 1);
    EXPECT_EQ(acedSetStatusBarProgressMeter(L"y", 0, 0), 0);
    EXPECT_EQ(meter.timesShown, 2);
    EXPECT_EQ(meter.positionsSet, 0);
    acedRestoreStatusBar();
    vdhost::resetStatusBarProgress();
    EXPECT_EQ(meter.timesShown, 0);
}
} // namespace
} // namespace edStatusBarTest
