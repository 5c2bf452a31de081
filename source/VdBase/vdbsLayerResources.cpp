/*
 * Builds the layer dialogs' resources in code instead of reading them from a resource script. One
 * entry point registers two dialog templates and then a small bitmap computed pixel by pixel, all
 * under the same module instance. The control ids come from the header, so the dialogs and these
 * templates must keep using the same ones.
 */
#include "vdbsLayerResources.h"

#include "ui/CComboBox.h"
#include "ui/CListCtrl.h"
#include "ui/VdUiResources.h"
#include "ui/WinUser.h"
#include "win/WinHost.h"

#include <cstdint>
#include <vector>

namespace vdbsLayerResources
{
namespace
{
void registerTemplates(HINSTANCE instance)
{
    using vdhost::UiDialogTemplate;
    const DWORD pushStyle = BS_PUSHBUTTON | WS_TABSTOP;
    const DWORD okStyle = BS_DEFPUSHBUTTON | WS_TABSTOP;

    // The grid of the create-layer dialog is made at run time.
    UiDialogTemplate getLayer{static_cast<UINT>(IDD_VDBS_GET_LAYER), L"Создание слоя",
                              DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 288, 162, {}};
    // The buttons start at row 146 of 162, which leaves the space above them for the grid.
    getLayer.items = {
        {IDOK, L"Button", L"Да", okStyle, 91, 146, 50, 14},
        {IDCANCEL, L"Button", L"Отмена", pushStyle, 145, 146, 50, 14},
    };
    vdhost::registerDialogTemplate(instance, getLayer);

    // WS_THICKFRAME lets the user resize this dialog, so the positions below are only the starting
    // layout.
    UiDialogTemplate table{static_cast<UINT>(IDD_VDBS_LAYERS_TABLE), L"Выбор слоя",
                           WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 423, 247, {}};
    // The combo box's height of 98 includes its dropped list. LVS_OWNERDRAWFIXED leaves the
    // painting of the list's rows to the parent window.
    table.items = {
        {IDC_STATIC, L"Static", L"Источник слоев:", SS_LEFT, 5, 5, 87, 9},
        {IDC_VDBS_LAYERS_SOURCE, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 5, 16, 169, 98},
        {IDC_VDBS_LAYERS_BYBLOCK, L"Button", L"ПоБлоку", pushStyle, 315, 15, 50, 14},
        {IDC_VDBS_LAYERS_CREATE, L"Button", L"Создать...", pushStyle, 369, 15, 50, 14},
        {IDC_VDBS_LAYERS_LABEL, L"Static", L"Слои:", SS_LEFT, 5, 32, 62, 8},
        {IDC_VDBS_LAYERS_LIST, L"SysListView32", L"",
         LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | LVS_ALIGNLEFT | WS_BORDER | WS_TABSTOP, 5, 44, 413, 182},
        {IDOK, L"Button", L"Да", okStyle, 160, 230, 50, 14},
        {IDCANCEL, L"Button", L"Отмена", pushStyle, 214, 230, 50, 14},
    };
    vdhost::registerDialogTemplate(instance, table);
}

// Three sheets, each a parallelogram outlined in dark grey, filled light yellow, the top one
// blue; white around them.
std::vector<uint32_t> layerPicture()
{
    constexpr int kSide = 16;
    constexpr uint32_t kWhite = 0xFFFFFFFFu;
    constexpr uint32_t kEdge = 0xFF404040u;
    std::vector<uint32_t> pixels(kSide * kSide, kWhite);
    // Writes one sheet into the pixel array; the caller must keep top + 4 below 16, as there is no
    // range check.
    const auto sheet = [&](int top, uint32_t fill) {
        // Rows top..top+4: a sheet leaning right, 10 pixels wide.
        for (int row = 0; row < 5; ++row)
        {
            // The left side moves one pixel per row: row 0 covers x 5 to 14 and row 4 covers x 1
            // to 10, both inside the 16 pixels.
            const int left = 1 + (4 - row);
            for (int x = left; x < left + 10; ++x)
            {
                const bool edge = row == 0 || row == 4 || x == left || x == left + 9;
                pixels[static_cast<size_t>((top + row) * kSide + x)] = edge ? kEdge : fill;
            }
        }
    };
    // The sheets take rows 10 to 14, 6 to 10 and 2 to 6. Neighbours share one row, which is edge
    // colour in both, so the drawing order does not change the picture.
    sheet(10, 0xFFFFF0A0u);
    sheet(6, 0xFFFFF0A0u);
    sheet(2, 0xFF5080E0u);
    return pixels;
}
} // namespace
} // namespace vdbsLayerResources

void vdbsRegisterLayerResources(HINSTANCE instance)
{
    using namespace vdbsLayerResources;
    registerTemplates(instance);
    // The temporary vector lives until this call returns, so its data is valid just that long; 16
    // x 16 must agree with kSide.
    vdhost::registerImagePixels(instance, vdhost::UiResourceKind::Bitmap, IDB_LAYER, 16, 16, layerPicture().data());
}
