/*
 * Keeps one pair of background colours for the whole process in a function-local static, which the
 * getter copies out and the setter overwrites whole.
 */
#include "ed/acedColors.h"

namespace acedColors
{
AcColorSettings& currentColors()
{
    static AcColorSettings colors{0x00000000u, 0x00FFFFFFu};
    return colors;
}
} // namespace acedColors

bool acedGetCurrentColors(AcColorSettings* settings)
{
    if (settings == nullptr)
        return false;
    *settings = acedColors::currentColors();
    return true;
}

bool acedSetCurrentColors(AcColorSettings* settings)
{
    if (settings == nullptr)
        return false;
    acedColors::currentColors() = *settings;
    return true;
}
