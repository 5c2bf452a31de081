/*
 * Computes palette colours and group bounds for thematic colouring, two independent jobs that both
 * empty their output array first. Palettes 0 to 5 turn a colour index into a step along a span and
 * the step into channel values; palette 6 is built from two joined halves. Grouping sorts a copy
 * of the values, so the caller's array keeps its order, and takes the bounds from that copy.
 */
#include "vdstGroupFunctions.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace vdstGroupFunctions
{
struct Rgb
{
    int red;
    int green;
    int blue;
};

// The step v of colour i of `count` over the span: floor(i × span / (count − 1) + 0.5); a single
// colour divides by the span instead, so it takes the first colour of the palette.
int stepOf(int i, int count, int span)
{
    // For one colour, count - 1 would be a zero divisor. Three colours over a span of 255 take the
    // steps 0, 128 and 255, as 127.5 + 0.5 floors to 128.
    const int divisor = count <= 1 ? span : count - 1;
    return static_cast<int>(std::floor(static_cast<double>(i) * span / divisor + 0.5));
}

Rgb rainbow(int v)
{
    // Each piece moves one channel and holds the other two, and the pieces join without a jump:
    // step 127 gives {255, 0, 0}, step 128 gives {255, 1, 0}. The last step, 1274, gives {127, 0,
    // 255}.
    if (v <= 127)
        return {255, 0, 127 - v};
    if (v <= 382)
        return {255, v - 127, 0};
    if (v <= 637)
        return {637 - v, 255, 0};
    if (v <= 892)
        return {0, 255, v - 637};
    if (v <= 1147)
        return {0, 1147 - v, 255};
    return {v - 1147, 0, 255};
}

Rgb mutedRainbow(int v)
{
    // The same scheme with the channels kept between 63 and 127, from {127, 63, 95} at step 0 to
    // {95, 63, 127} at step 320.
    if (v <= 32)
        return {127, 63, 95 - v};
    if (v <= 96)
        return {127, v + 31, 63};
    if (v <= 160)
        return {223 - v, 127, 63};
    if (v <= 224)
        return {63, 127, v - 97};
    if (v <= 288)
        return {63, 351 - v, 127};
    return {v - 225, 63, 127};
}

Rgb browns(int v)
{
    // Green rises to meet red at {76, 76, 0} on step 57, then red falls to 0 at step 133.
    if (v <= 57)
        return {76, v + 19, 0};
    return {133 - v, 76, 0};
}

AcCmColor toColor(const Rgb& rgb)
{
    AcCmColor color;
    // Clamping has to come before the narrowing cast, which would wrap 256 to 0.
    color.setRGB(static_cast<Adesk::UInt8>(std::clamp(rgb.red, 0, 255)),
                 static_cast<Adesk::UInt8>(std::clamp(rgb.green, 0, 255)),
                 static_cast<Adesk::UInt8>(std::clamp(rgb.blue, 0, 255)));
    return color;
}
} // namespace vdstGroupFunctions

extern "C" VD_STYLES_API int vdstGetColorPalette(int paletteType, int count, AcArray<AcCmColor>& colors)
{
    using namespace vdstGroupFunctions;
    colors.setLogicalLength(0);
    if (count < 1 || paletteType < 0 || paletteType > 6)
        return 0;
    if (paletteType == 6)
    {
        // Light to dark blue-green in the first half, then to deep blue.
        const int first = (count + 1) / 2;
        // An odd count gives this half the extra colour: 5 colours split into 3 and 2. Its last
        // step, 179, gives {0, 57, 76}.
        for (int i = 0; i < first; ++i)
        {
            const int v = stepOf(i, first, 179);
            colors.append(toColor({0, static_cast<int>(std::floor((255 - v) * 0.75)), 255 - v}));
        }
        const int rest = count - first;
        for (int j = 1; j <= rest; ++j)
        {
            // Starting j at 1 avoids f = 0, which would repeat {0, 57, 76}. With rest = 2, f is 48
            // and 95, giving {0, 9, 76} and {0, 0, 38}. A count of 1 leaves rest at 0, and the
            // loop with its division is skipped.
            const int f = static_cast<int>(std::floor(static_cast<double>(j) * 95 / rest + 0.5));
            colors.append(toColor(f <= 57 ? Rgb{0, 57 - f, 76} : Rgb{0, 0, 133 - f}));
        }
        return 1;
    }
    // Indexed by palette type, each entry being the last step its formula is written for, so a
    // span and its formula must change together.
    static const int spans[] = {255, 255, 255, 1274, 320, 133};
    for (int i = 0; i < count; ++i)
    {
        const int v = stepOf(i, count, spans[paletteType]);
        switch (paletteType)
        {
        case 0:
            colors.append(toColor({255 - v, 0, 0}));
            break;
        case 1:
            colors.append(toColor({0, 255 - v, 0}));
            break;
        case 2:
            colors.append(toColor({0, 0, 255 - v}));
            break;
        case 3:
            colors.append(toColor(rainbow(v)));
            break;
        case 4:
            colors.append(toColor(mutedRainbow(v)));
            break;
        default:
            colors.append(toColor(browns(v)));
            break;
        }
    }
    return 1;
}

extern "C" VD_STYLES_API void vdstСreateGroups(const AcArray<double>& values, AcArray<double>& bounds, int method,
                                               int groupCount)
{
    bounds.setLogicalLength(0);
    if (values.isEmpty() || groupCount < 1)
        return;
    std::vector<double> sorted(values.asArrayPtr(), values.asArrayPtr() + values.length());
    std::sort(sorted.begin(), sorted.end());
    const double least = sorted.front();
    const double greatest = sorted.back();
    const int n = static_cast<int>(sorted.size());
    switch (method)
    {
    case 0:
        bounds.append(least);
        for (int i = 1; i <= groupCount; ++i)
            bounds.append(least + (greatest - least) / groupCount * i);
        break;
    case 1:
    {
        // A step of 0, when there are more groups than values, would keep the loop below from
        // ending. Ten values in 3 groups give step 3 and the bounds sorted[0], [3], [6] and [9].
        const int step = std::max(1, n / groupCount);
        bounds.append(sorted[0]);
        for (int index = step;; index += step)
        {
            if (index + step >= n)
            {
                bounds.append(sorted[static_cast<std::size_t>(n - 1)]);
                break;
            }
            bounds.append(sorted[static_cast<std::size_t>(index)]);
        }
        break;
    }
    case 2:
    {
        const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / n;
        // The squared distance from the mean to the farther extreme, so the outermost pair of
        // bounds reaches that extreme. Values 0, 2, 4, 10 in 4 groups have mean 4 and spread 36;
        // the distances 4.24 and 6 give -2, -0.24, 8.24 and 10.
        const double spread = std::max((least - mean) * (least - mean), (greatest - mean) * (greatest - mean));
        const int half = (groupCount + 1) / 2;
        std::vector<double> found;
        for (int i = 1; i <= half; ++i)
        {
            const double d = std::sqrt(spread / half * i);
            found.push_back(mean - d);
            found.push_back(mean + d);
        }
        std::sort(found.begin(), found.end());
        // Only the highest of the bounds below the least value stays, to be replaced by that value
        // further down. In the example -2 goes, and the result is 0, 8.24, 10.
        while (found.size() >= 2 && found[1] < least)
            found.erase(found.begin());
        // Of the bounds above the greatest value only the lowest stays.
        const auto above = std::upper_bound(found.begin(), found.end(), greatest);
        if (above != found.end())
            found.erase(above + 1, found.end());
        if (found.empty())
            return;
        found.front() = least;
        found.back() = greatest;
        for (const double bound : found)
            bounds.append(bound);
        break;
    }
    default:
        break;
    }
}
