/*
 * Holds one process-wide meter state that showing sets up afresh, moving updates while it is
 * shown, and restoring hides.
 */
#include "ed/acedStatusBar.h"

#include <algorithm>

namespace
{
vdhost::StatusBarProgress& meter()
{
    static vdhost::StatusBarProgress state;
    return state;
}
} // namespace

int acedSetStatusBarProgressMeter(const ACHAR* label, int minPos, int maxPos)
{
    if (maxPos < minPos)
        return -1;
    vdhost::StatusBarProgress& m = meter();
    m.shown = true;
    m.label = label != nullptr ? label : L"";
    m.minPos = minPos;
    m.maxPos = maxPos;
    m.pos = minPos;
    m.positionsSet = 0;
    ++m.timesShown;
    return 0;
}

int acedSetStatusBarProgressMeterPos(int pos)
{
    vdhost::StatusBarProgress& m = meter();
    if (!m.shown)
        return -1;
    // With a range of 0 to 100, a position of 150 is stored as 100, and the call still counts and
    // returns 0.
    m.pos = std::clamp(pos, m.minPos, m.maxPos);
    ++m.positionsSet;
    return 0;
}

void acedRestoreStatusBar()
{
    // Only the flag drops; range and position stay readable.
    meter().shown = false;
}

namespace vdhost
{
const StatusBarProgress& statusBarProgress()
{
    return meter();
}

void resetStatusBarProgress()
{
    meter() = StatusBarProgress();
}
} // namespace vdhost
