/*
 * Draws the folder icons and drag cursors of the tree control pixel by pixel in memory. Each
 * drawing function fills a square Picture, starting fully clear, and returns its pixel vector,
 * which vdbsRegisterTreeResources hands to the host's image table under the matching id. Later
 * strokes overwrite earlier ones, so the order of drawing calls decides what stays visible.
 */
#include "vdbsTreeResources.h"

#include "ui/VdUiResources.h"

#include <cstdint>
#include <vector>

namespace vdbsTreeResources
{
namespace
{
// Colours are 0xAARRGGBB: the top byte is the opacity, so kClear is fully transparent and the
// others are opaque.
constexpr uint32_t kClear = 0x00000000u;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kFolder = 0xFFE8B84Au;
constexpr uint32_t kFolderLight = 0xFFF6D67Au;
constexpr uint32_t kFolderEdge = 0xFF9A6E16u;
constexpr uint32_t kRed = 0xFFD02020u;

// A square canvas stored row by row, pixel (x, y) at index y * size + x.
struct Picture
{
    explicit Picture(int size) : size(size), pixels(static_cast<size_t>(size * size), kClear) {}
    void put(int x, int y, uint32_t color)
    {
        // Points outside the square are dropped, so shapes may overrun it without writing past the
        // vector.
        if (x >= 0 && y >= 0 && x < size && y < size)
            pixels[static_cast<size_t>(y * size + x)] = color;
    }
    // Both corners are inclusive: box(1, 2, 6, 4, ...) covers 6 by 3 pixels, its outermost ones in
    // the edge colour.
    void box(int x0, int y0, int x1, int y1, uint32_t fill, uint32_t edge)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                put(x, y, (x == x0 || x == x1 || y == y0 || y == y1) ? edge : fill);
    }
    int size;
    std::vector<uint32_t> pixels;
};

std::vector<uint32_t> closedFolder()
{
    Picture p(16);
    p.box(1, 2, 6, 4, kFolder, kFolderEdge); // the tab
    p.box(1, 4, 14, 13, kFolder, kFolderEdge);
    return p.pixels;
}

std::vector<uint32_t> openFolder()
{
    Picture p(16);
    p.box(1, 2, 6, 4, kFolder, kFolderEdge);
    p.box(1, 4, 13, 13, kFolder, kFolderEdge);
    // The front leaf, tilted open.
    for (int y = 7; y <= 13; ++y)
    {
        // The leaf leans right towards its top: row 13 runs from x = 3 to 13, row 10 from 4 to 14
        // and row 7 from 6 to 13.
        const int shift = (13 - y) / 2;
        for (int x = 3 + shift; x <= 15 - (y == 13 ? 2 : 0) + 0 - (13 - y) / 3; ++x)
            p.put(x, y, (y == 7 || y == 13) ? kFolderEdge : kFolderLight);
    }
    return p.pixels;
}

// An arrow from the top-left corner (the hot spot), black with a white rim.
void arrow(Picture& p)
{
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x <= y / 2 + y / 4 && x < 11; ++x)
            p.put(x, y, (x == 0 || x == y / 2 + y / 4 || y == 15) ? kBlack : kWhite);
}

std::vector<uint32_t> moveCursor()
{
    Picture p(32);
    arrow(p);
    p.box(12, 18, 24, 27, kWhite, kBlack); // the carried thing
    return p.pixels;
}

std::vector<uint32_t> copyCursor()
{
    Picture p(32);
    arrow(p);
    p.box(12, 18, 24, 27, kWhite, kBlack);
    // A plus sign 7 pixels across, centred at (18, 22), which stays inside the border of the
    // carried box.
    for (int d = -3; d <= 3; ++d)
    {
        p.put(18 + d, 22, kBlack);
        p.put(18, 22 + d, kBlack);
    }
    return p.pixels;
}

std::vector<uint32_t> noDropCursor()
{
    Picture p(32);
    // A red ring with a bar, centred on the hot spot's neighbourhood.
    for (int y = -9; y <= 9; ++y)
        for (int x = -9; x <= 9; ++x)
        {
            // Squared distances 49 to 81 give a ring of radius 7 to 9; inside it, pixels with x
            // and y at most 1 apart form the diagonal bar.
            const int d = x * x + y * y;
            if ((d >= 49 && d <= 81) || (d < 49 && (x - y) >= -1 && (x - y) <= 1))
                p.put(12 + x, 12 + y, kRed);
        }
    return p.pixels;
}
} // namespace
} // namespace vdbsTreeResources

void vdbsRegisterTreeResources(HINSTANCE instance)
{
    using namespace vdbsTreeResources;
    using vdhost::UiResourceKind;
    // The temporary vector lives until the end of the statement, so the pixel pointer is valid
    // only during the call.
    vdhost::registerImagePixels(instance, UiResourceKind::Icon, IDI_VDBS_FOLDER_CLOSED, 16, 16, closedFolder().data());
    vdhost::registerImagePixels(instance, UiResourceKind::Icon, IDI_VDBS_FOLDER_OPEN, 16, 16, openFolder().data());
    vdhost::registerImagePixels(instance, UiResourceKind::Cursor, IDC_VDBS_DRAG_NODROP, 32, 32, noDropCursor().data());
    vdhost::registerImagePixels(instance, UiResourceKind::Cursor, IDC_VDBS_DRAG_COPY, 32, 32, copyCursor().data());
    vdhost::registerImagePixels(instance, UiResourceKind::Cursor, IDC_VDBS_DRAG_MOVE, 32, 32, moveCursor().data());
}
