#pragma once
// Thematic colouring: colour palettes of any number of colours and the bounds of value groups.
// The functions keep no state.

#include "VdStylesExport.h"

#include "db/AcCmColor.h"
#include "ge/AcArray.h"

// Empties the colours and appends `count` true colours of the palette (0 reds, 1 greens, 2 blues
// falling to black, 3 a rainbow from magenta through red, yellow, green and cyan to blue, 4 a
// muted rainbow, 5 browns, 6 sea blues): 1, or 0 with the array empty for a count below 1 or
// an unknown palette.
extern "C" VD_STYLES_API int vdstGetColorPalette(int paletteType, int count, AcArray<AcCmColor>& colors);
// Empties the bounds and fills them with the bounds of `groupCount` groups of the values: method
// 0 equal intervals from the least to the greatest value (groupCount + 1 bounds), 1 equal counts
// of the sorted values, 2 intervals about the mean growing with the square root; the first
// bound is then the least value and the last the greatest. No values, a group count below 1 or
// another method leave the bounds empty. (The fifth character of the name is the Cyrillic
// capital Es, the name callers bind.)
extern "C" VD_STYLES_API void vdstСreateGroups(const AcArray<double>& values, AcArray<double>& bounds, int method,
                                               int groupCount);
