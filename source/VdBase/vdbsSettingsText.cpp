/*
 * Formats numbers for the settings stores and checks their range; unless min equals max, a NaN
 * value or a min above max gives false.
 */
#include "vdbsSettingsText.h"

namespace vdbs
{
CString settingsDoubleText(double value)
{
    CString text;
    text.Format(L"%.20f", value);
    return text;
}

CString settingsIntegerText(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

bool settingsInRange(double value, double min, double max)
{
    return min == max || (min <= value && value <= max);
}

bool settingsInRange(int value, int min, int max)
{
    return min == max || (min <= value && value <= max);
}
} // namespace vdbs
