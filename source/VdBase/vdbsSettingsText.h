#pragma once
// What the registry and file settings stores share: numbers as stored text, and the range rule
// of their init operations. Module-internal.

#include "mfc/CString.h"

namespace vdbs
{
// A double as "%.20f" (fixed-point, twenty decimals: 1.5 is "1.50000000000000000000"), an
// integer as "%d"; C locale.
CString settingsDoubleText(double value);
CString settingsIntegerText(int value);

// Whether a stored number replaces the caller's default: min == max means no range, else
// min <= value <= max. Nothing is clamped.
bool settingsInRange(double value, double min, double max);
bool settingsInRange(int value, int min, int max);
} // namespace vdbs
