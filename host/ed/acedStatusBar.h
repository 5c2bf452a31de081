#pragma once
// The progress meter of the status bar. acedSetStatusBarProgressMeter shows it with a label
// and a range (0; -1 and nothing shown when the range is reversed), the position at its
// minimum; acedSetStatusBarProgressMeterPos moves it (clamped into the range; 0, or -1 while
// no meter is shown); acedRestoreStatusBar takes it away. The headless host has no status
// bar: it keeps the meter's state, with the number of times a meter was shown, for tests.

#include "rx/AdeskTypes.h"

#include <string>

int acedSetStatusBarProgressMeter(const ACHAR* label, int minPos, int maxPos);
int acedSetStatusBarProgressMeterPos(int pos);
void acedRestoreStatusBar();

namespace vdhost
{
struct StatusBarProgress
{
    bool shown = false;
    std::wstring label; // the last label shown (kept after the restore)
    int minPos = 0;
    int maxPos = 0;
    int pos = 0;
    int positionsSet = 0; // since it was last shown
    int timesShown = 0;
};

const StatusBarProgress& statusBarProgress();
// Forgets everything (no meter, counts 0).
void resetStatusBarProgress();
} // namespace vdhost
