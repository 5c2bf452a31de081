#include "vdbsUiPictures.h"

#include "vdbsResources.h"

#include "ui/VdUiResources.h"

#include <cstdint>
#include <vector>

namespace
{
constexpr uint32_t kVdUiMagenta = 0xFFFF00FFu; // the mask colour of the button bitmaps
constexpr uint32_t kVdUiBlack = 0xFF000000u;
constexpr uint32_t kVdUiWhite = 0xFFFFFFFFu;
constexpr uint32_t kVdUiRed = 0xFFE00000u;
constexpr uint32_t kVdUiGrey = 0xFF808080u;

struct VdUiCanvas
{
    int size;
    std::vector<uint32_t> pixels;
    VdUiCanvas(int s, uint32_t background) : size(s), pixels(static_cast<size_t>(s * s), background) {}
    void put(int x, int y, uint32_t colour)
    {
        if (x >= 0 && y >= 0 && x < size && y < size)
            pixels[static_cast<size_t>(y * size + x)] = colour;
    }
};

// A 16 x 16 button picture: a box (solid or dashed frame) with a red cross at its centre and
// an arrow pointer whose tip rests on the cross, on magenta.
std::vector<uint32_t> vdbsPickPicture(bool dashedBox)
{
    VdUiCanvas c(16, kVdUiMagenta);
    for (int i = 1; i <= 10; ++i)
        if (!dashedBox || (i % 3) != 0)
        {
            c.put(i, 1, kVdUiGrey);
            c.put(i, 10, kVdUiGrey);
            c.put(1, i, kVdUiGrey);
            c.put(10, i, kVdUiGrey);
        }
    for (int d = -2; d <= 2; ++d)
    {
        c.put(5 + d, 5 + d, kVdUiRed);
        c.put(5 + d, 5 - d, kVdUiRed);
    }
    // The pointer: a black outlined white arrow from (6, 6) down and to the right.
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col <= row && col < 6; ++col)
        {
            const bool edge = col == 0 || col == row || col == 5 || row == 8;
            c.put(6 + col, 6 + row, edge ? kVdUiBlack : kVdUiWhite);
        }
    return c.pixels;
}

// A 32 x 32 cursor: a black plus with white edges, its centre at (15, 15); transparent around.
std::vector<uint32_t> vdbsPlusCursorPicture()
{
    VdUiCanvas c(32, 0x00000000u);
    for (int i = 5; i <= 25; ++i)
        for (int w = -2; w <= 2; ++w)
        {
            const uint32_t colour = (w == -2 || w == 2 || i == 5 || i == 25) ? kVdUiWhite : kVdUiBlack;
            c.put(i, 15 + w, colour);
            c.put(15 + w, i, colour);
        }
    return c.pixels;
}

// A 16 x 16 icon: a black check mark, transparent around.
std::vector<uint32_t> vdbsCheckMarkPicture()
{
    VdUiCanvas c(16, 0x00000000u);
    for (int i = 0; i < 3; ++i)
        for (int w = 0; w < 2; ++w)
            c.put(4 + i, 7 + i + w, kVdUiBlack);
    for (int i = 0; i < 6; ++i)
        for (int w = 0; w < 2; ++w)
            c.put(7 + i, 8 - i + w, kVdUiBlack);
    return c.pixels;
}
// A 16 x 16 icon of the caption pin, transparent around: standing (the window stays) or lying
// with its point to the left (the window hides itself when the mouse leaves it).
std::vector<uint32_t> vdbsPinPicture(bool lying)
{
    VdUiCanvas c(16, 0x00000000u);
    // Drawn standing: the head (a box 6 wide) from row 2 to 8, a collar at row 9, the needle
    // from row 10 to 14; lying swaps the axes and points left.
    const auto put = [&](int x, int y, uint32_t colour) {
        if (lying)
            c.put(15 - y, x, colour);
        else
            c.put(x, y, colour);
    };
    for (int y = 2; y <= 8; ++y)
        for (int x = 5; x <= 10; ++x)
        {
            const bool edge = x == 5 || x == 10 || y == 2;
            put(x, y, edge ? kVdUiBlack : (x == 9 ? kVdUiGrey : kVdUiWhite));
        }
    for (int x = 3; x <= 12; ++x)
        put(x, 9, kVdUiBlack);
    for (int y = 10; y <= 14; ++y)
        put(7, y, kVdUiBlack);
    return c.pixels;
}

// A 16 x 16 icon of the caption help button: a black question mark, transparent around.
std::vector<uint32_t> vdbsHelpPicture()
{
    VdUiCanvas c(16, 0x00000000u);
    const int mark[][2] = {{5, 3}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 3}, {10, 4}, {10, 5}, {9, 6},
                           {8, 7},  {7, 8},  {7, 9},  {7, 10}, {7, 13}};
    for (const auto& p : mark)
    {
        c.put(p[0], p[1], kVdUiBlack);
        c.put(p[0] + 1, p[1], kVdUiBlack); // two pixels wide
    }
    c.put(7, 12, kVdUiBlack);
    c.put(8, 12, kVdUiBlack);
    return c.pixels;
}
} // namespace

void vdbsEnsureUiPictures()
{
    HINSTANCE instance = vdbsGetInstance();
    using vdhost::UiResourceKind;
    if (!vdhost::hasImage(instance, UiResourceKind::Bitmap, 5005))
        vdhost::registerImagePixels(instance, UiResourceKind::Bitmap, 5005, 16, 16, vdbsPickPicture(false).data());
    if (!vdhost::hasImage(instance, UiResourceKind::Bitmap, 5006))
        vdhost::registerImagePixels(instance, UiResourceKind::Bitmap, 5006, 16, 16, vdbsPickPicture(true).data());
    if (!vdhost::hasImage(instance, UiResourceKind::Cursor, 2017))
        vdhost::registerImagePixels(instance, UiResourceKind::Cursor, 2017, 32, 32, vdbsPlusCursorPicture().data());
    if (!vdhost::hasImage(instance, UiResourceKind::Icon, 3009))
        vdhost::registerImagePixels(instance, UiResourceKind::Icon, 3009, 16, 16, vdbsCheckMarkPicture().data());
    if (!vdhost::hasImage(instance, UiResourceKind::Icon, 3008))
        vdhost::registerImagePixels(instance, UiResourceKind::Icon, 3008, 16, 16, vdbsPinPicture(false).data());
    if (!vdhost::hasImage(instance, UiResourceKind::Icon, 3010))
        vdhost::registerImagePixels(instance, UiResourceKind::Icon, 3010, 16, 16, vdbsHelpPicture().data());
    if (!vdhost::hasImage(instance, UiResourceKind::Icon, 3011))
        vdhost::registerImagePixels(instance, UiResourceKind::Icon, 3011, 16, 16, vdbsPinPicture(true).data());
}
