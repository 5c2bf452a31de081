/*
 * Paints the cursor pictures and the pick button's bitmap pixel by pixel and enters them, with the
 * dialog templates and two menus, into the host's resource tables for one module instance. The
 * last function is the way in: it enters the templates, then the menus, then the pictures. Each
 * picture function returns its pixels row by row from the top left, and the cursors share a canvas
 * that first gathers strokes in a mask and turns them into colours at the end. Nothing is kept
 * here between calls, so every registration paints the pictures afresh.
 */
#include "vdbsPickerResources.h"

#include "ui/CListCtrl.h"
#include "ui/CMenu.h"
#include "ui/VdUiResources.h"
#include "ui/WinUser.h"
#include "win/WinHost.h"

#include <cstdint>
#include <vector>

namespace vdbsPickerResources
{
namespace
{
// Both colours have a top byte of FF and are opaque; the canvas starts at 00000000, which leaves
// undrawn pixels transparent.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// A 32 x 32 cursor picture, transparent where nothing is drawn; every stroke is black with a
// white rim so that it shows on any background. The hot spot is the middle (15, 15).
class CursorCanvas
{
public:
    // The mask is kept apart from the pixels so that the white rim can be worked out once all
    // strokes are known, whatever order they were drawn in.
    CursorCanvas() : m_pixels(kSize * kSize, 0x00000000u), m_ink(kSize * kSize, false) {}

    void ink(int x, int y)
    {
        // Points off the canvas are dropped, so strokes may run over the edge without writing into
        // a neighbouring row or past the vector.
        if (x >= 0 && y >= 0 && x < kSize && y < kSize)
            m_ink[static_cast<size_t>(y * kSize + x)] = true;
    }
    void hline(int x0, int x1, int y)
    {
        // Both ends are drawn: 5 to 25 inks 21 pixels. With x0 above x1 nothing is drawn.
        for (int x = x0; x <= x1; ++x)
            ink(x, y);
    }
    void vline(int x, int y0, int y1)
    {
        for (int y = y0; y <= y1; ++y)
            ink(x, y);
    }
    // A circle outline of radius r about (cx, cy).
    void ring(int cx, int cy, int r)
    {
        for (int y = -r - 1; y <= r + 1; ++y)
            for (int x = -r - 1; x <= r + 1; ++x)
            {
                // The squared distance is compared with (r - 1)² and r², which avoids a root. For
                // r = 8 the band is 49 to 64, so offsets 7 and 8 on an axis are inked and 6 is
                // not: the line is two pixels thick there.
                const int d = x * x + y * y;
                if (d >= (r - 1) * (r - 1) && d <= r * r)
                    ink(cx + x, cy + y);
            }
    }
    // Black ink, white one pixel around it.
    std::vector<uint32_t> pixels() const
    {
        std::vector<uint32_t> out = m_pixels;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
            {
                // Ink wins over rim: an inked pixel turns black and skips the neighbour search, so
                // crossing strokes never whiten each other.
                if (m_ink[static_cast<size_t>(y * kSize + x)])
                {
                    out[static_cast<size_t>(y * kSize + x)] = kBlack;
                    continue;
                }
                // An uninked pixel turns white when one of its eight neighbours is inked. The mask
                // is read here and not the output, so the rim cannot grow from its own white
                // pixels.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < kSize && ny < kSize && m_ink[static_cast<size_t>(ny * kSize + nx)])
                            out[static_cast<size_t>(y * kSize + x)] = kWhite;
                    }
            }
        return out;
    }

private:
    static constexpr int kSize = 32;
    std::vector<uint32_t> m_pixels;
    std::vector<bool> m_ink;
};

// Select: a small cross hair with a pick box.
std::vector<uint32_t> selectCursor()
{
    CursorCanvas c;
    c.hline(5, 25, 15);
    c.vline(15, 5, 25);
    // The four lines close a box from 12 to 18 on both axes, three pixels to each side of the
    // centre (15, 15).
    c.hline(12, 18, 12);
    c.hline(12, 18, 18);
    c.vline(12, 12, 18);
    c.vline(18, 12, 18);
    return c.pixels();
}

// Pan: a four-headed arrow.
std::vector<uint32_t> panCursor()
{
    CursorCanvas c;
    c.hline(4, 26, 15);
    c.vline(15, 4, 26);
    // Each step widens the four heads by one pixel to either side while moving inward from the
    // tips at 4 and 26. The upper head spans 14 to 16 in row 5 and 11 to 19 in row 8.
    for (int i = 1; i <= 4; ++i)
    {
        c.hline(15 - i, 15 + i, 4 + i);
        c.hline(15 - i, 15 + i, 26 - i);
        c.vline(4 + i, 15 - i, 15 + i);
        c.vline(26 - i, 15 - i, 15 + i);
    }
    return c.pixels();
}

// Zoom: a magnifying glass with a plus.
std::vector<uint32_t> zoomCursor()
{
    CursorCanvas c;
    c.ring(13, 13, 8);
    c.hline(10, 16, 13);
    c.vline(13, 10, 16);
    // The handle starts at (19, 19), diagonally next to the ring's outermost diagonal pixel (18,
    // 18), and runs down to (25, 25). The second pixel in each row makes it two wide.
    for (int i = 0; i < 7; ++i)
    {
        c.ink(19 + i, 19 + i);
        c.ink(20 + i, 19 + i);
    }
    return c.pixels();
}

// Orbit: a sphere with its equator and meridian.
std::vector<uint32_t> orbitCursor()
{
    CursorCanvas c;
    c.ring(15, 15, 11);
    for (int x = -10; x <= 10; ++x)
    {
        // Integer division makes a flat arc of steps. The row is 19 for x from -7 to 7, 18 at 8
        // and 9 (64 / 25 = 2, halved 1), and 17 at 10 (100 / 25 = 4, halved 2), the same on the
        // left.
        const int y = static_cast<int>(x * x / 25);
        c.ink(15 + x, 17 - y / 2 + 2);
    }
    c.vline(15, 5, 25);
    return c.pixels();
}

// Positions and sizes are in dialog units. Controls that share IDC_STATIC cannot be told apart by
// id, so a control that code has to reach needs an id of its own.
void registerTemplates(HINSTANCE instance)
{
    using vdhost::UiDialogTemplate;
    const DWORD dialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const DWORD pushStyle = BS_PUSHBUTTON | WS_TABSTOP;
    const DWORD okStyle = BS_DEFPUSHBUTTON | WS_TABSTOP;

    // WS_GROUP on the first radio button opens a group and WS_GROUP on the edit field ends it, so
    // the two radio buttons in between switch each other off. Keep this order when adding
    // controls.
    UiDialogTemplate lineType{static_cast<UINT>(IDD_VDBS_GET_LINETYPE), L"Типы линий", dialogStyle, 366, 244, {}};
    lineType.items = {
        {IDC_VDBS_LINETYPE_FROM_DRAWING, L"Button", L"Типы линий из чертежа", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 21, 5, 99, 16},
        {IDC_VDBS_LINETYPE_FROM_FILE, L"Button", L"Типы линий из файла", BS_AUTORADIOBUTTON, 141, 5, 96, 16},
        {IDC_VDBS_LINETYPE_FILE, L"Edit", L"", ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_GROUP, 276, 8, 67, 13},
        {IDC_VDBS_LINETYPE_BROWSE, L"Button", L"...", pushStyle, 346, 8, 15, 13},
        {IDC_VDBS_LINETYPE_LIST, L"SysListView32", L"",
         LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | LVS_ALIGNLEFT | LVS_OWNERDRAWFIXED | WS_BORDER | WS_TABSTOP,
         5, 28, 356, 195},
        {IDOK, L"Button", L"Да", okStyle, 130, 227, 50, 14},
        {IDCANCEL, L"Button", L"Отмена", pushStyle, 184, 227, 50, 14},
    };
    vdhost::registerDialogTemplate(instance, lineType);

    UiDialogTemplate lineWeight{static_cast<UINT>(IDD_VDBS_GET_LINEWEIGHT), L"Веса линий", dialogStyle, 180, 197, {}};
    lineWeight.items = {
        {IDC_STATIC, L"Static", L"Веса линий:", SS_LEFT, 9, 5, 55, 10},
        {IDC_VDBS_LINEWEIGHT_LIST, L"ListBox", L"",
         LBS_OWNERDRAWVARIABLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 8, 17, 162, 112},
        {IDC_STATIC, L"Button", L"", BS_GROUPBOX, 8, 135, 162, 37},
        {IDC_VDBS_LINEWEIGHT_CURRENT, L"Static", L"Original:", SS_LEFT, 13, 143, 144, 11},
        {IDC_VDBS_LINEWEIGHT_NEW, L"Static", L"New:", SS_LEFT, 14, 155, 146, 11},
        {IDOK, L"Button", L"Да", okStyle, 38, 180, 50, 14},
        {IDCANCEL, L"Button", L"Отмена", pushStyle, 92, 180, 49, 14},
    };
    vdhost::registerDialogTemplate(instance, lineWeight);

    UiDialogTemplate textStyles{static_cast<UINT>(IDD_VDBS_TEXT_STYLES), L"Выберите стиль текста", dialogStyle, 251, 138, {}};
    textStyles.items = {
        {IDC_VDBS_TEXT_STYLE_LIST, L"SysListView32", L"",
         LVS_REPORT | LVS_SINGLESEL | LVS_ALIGNLEFT | LVS_OWNERDRAWFIXED | WS_BORDER | WS_TABSTOP, 5, 13, 241, 103},
        {IDOK, L"Button", L"Да", okStyle, 73, 122, 50, 14},
        {IDCANCEL, L"Button", L"Отмена", pushStyle, 127, 122, 50, 14},
    };
    vdhost::registerDialogTemplate(instance, textStyles);

    // A drop-down combo box's height includes its opened list, so 98 units may overlap the preview
    // that begins at 37.
    UiDialogTemplate hatch{static_cast<UINT>(IDD_VDBS_SELECT_HATCH), L"Штриховка", dialogStyle, 172, 134, {}};
    hatch.items = {
        {IDC_STATIC, L"Static", L"Имя штриховки", SS_LEFT, 7, 7, 54, 8},
        {IDC_VDBS_HATCH_NAME, L"ComboBox", L"", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 7, 18, 158, 98},
        {IDC_VDBS_HATCH_PREVIEW, L"Static", L"", SS_SUNKEN, 7, 37, 158, 67},
        {IDOK, L"Button", L"Да", okStyle, 7, 113, 50, 14},
        {IDCANCEL, L"Button", L"Отмена", pushStyle, 61, 113, 50, 14},
        {IDHELP, L"Button", L"Помощь", pushStyle, 115, 113, 50, 14},
    };
    vdhost::registerDialogTemplate(instance, hatch);
}
// The property grid's pick button (bitmap 5002): a pointer arrow over a small cross, 16 x 16,
// on the button face.
std::vector<uint32_t> pickButtonBitmap()
{
    constexpr int kSide = 16;
    constexpr uint32_t kFace = 0xFFD4D0C8u;
    // Unlike the cursors, the bitmap has no transparent pixels: what is not drawn keeps the opaque
    // face colour.
    std::vector<uint32_t> pixels(kSide * kSide, kFace);
    const auto ink = [&](int x, int y, uint32_t colour) {
        if (x >= 0 && x < kSide && y >= 0 && y < kSide)
            pixels[y * kSide + x] = colour;
    };
    // The cross the point is picked at.
    for (int i = 9; i <= 15; ++i)
    {
        ink(i, 12, kBlack);
        ink(12, i, kBlack);
    }
    // The arrow: a white head with a black outline, from (1, 1) down to the tail.
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col <= row; ++col)
            ink(1 + col, 1 + row, col == 0 || col == row || row == 8 ? kBlack : kWhite);
    // The tail goes down diagonally, two pixels wide, from the head's base at row 9 to (7, 12) and
    // (8, 12), where it meets the cross's left arm, which starts at 9.
    for (int i = 0; i < 4; ++i)
    {
        ink(4 + i, 9 + i, kBlack);
        ink(5 + i, 9 + i, kBlack);
    }
    return pixels;
}
} // namespace
} // namespace vdbsPickerResources

void vdbsRegisterPickerResources(HINSTANCE instance)
{
    using namespace vdbsPickerResources;
    registerTemplates(instance);
    // The commands sit one level below a popup entry because a context menu is shown from a
    // submenu, not from the menu's top level.
    vdhost::registerMenu(instance, IDR_VDGS_VIEWER_MENU,
                         {{0, 0, L"GsViewerMenu", MF_POPUP},
                          {1, ID_VDGS_PAN, L"Переместить", 0},
                          {1, ID_VDGS_ORBIT, L"3D Вид", 0},
                          {1, ID_VDGS_ZOOM, L"Масштабировать", 0},
                          {1, ID_VDGS_REFRESH, L"Обновить", 0},
                          {1, ID_VDGS_SELECT, L"Выбор", 0},
                          {1, ID_VDGS_CANCEL, L"Отмена", 0}});
    // The property grid's context menu: Copy (command 6009) of the name or value clicked.
    vdhost::registerMenu(instance, 6008, {{0, 0, L"PropGridMenu", MF_POPUP}, {1, 6009, L"Copy", 0}});
    using vdhost::UiResourceKind;
    // The sizes must match what the picture functions return, 32 x 32 or 16 x 16 pixels. Each
    // vector is a temporary that lives until the end of its statement, so the pointer is good
    // during the call and not after it.
    vdhost::registerImagePixels(instance, UiResourceKind::Cursor, IDC_VDGS_CURSOR_ZOOM, 32, 32, zoomCursor().data());
    vdhost::registerImagePixels(instance, UiResourceKind::Cursor, IDC_VDGS_CURSOR_SELECT, 32, 32, selectCursor().data());
    vdhost::registerImagePixels(instance, UiResourceKind::Cursor, IDC_VDGS_CURSOR_ORBIT, 32, 32, orbitCursor().data());
    vdhost::registerImagePixels(instance, UiResourceKind::Cursor, IDC_VDGS_CURSOR_PAN, 32, 32, panCursor().data());
    vdhost::registerImagePixels(instance, UiResourceKind::Bitmap, 5002, 16, 16, pickButtonBitmap().data());
}
