#pragma once
// One pixel of a 32-bit raster image: blue, green, red and alpha bytes in that order.

#include "rx/AdeskTypes.h"

struct AcGiPixelBGRA32
{
    Adesk::UInt8 blue = 0;
    Adesk::UInt8 green = 0;
    Adesk::UInt8 red = 0;
    Adesk::UInt8 alpha = 255;
};
