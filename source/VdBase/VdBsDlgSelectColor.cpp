/*
 * Builds a colour palette out of owner-drawn buttons at start and lets the user choose an index by
 * cell, by logical colour button or by typing. Cells and logical buttons go through choose(),
 * which sets the member, the preview and the edit together. Typing changes only the preview. On OK
 * the edit is the source of the result, so a handler that accepts a colour must have written it
 * there before it calls OnOK. The range the index is checked against is fixed in OnInitDialog from
 * the caller's permissions.
 */
#include "VdBsDlgSelectColor.h"

#include "ui/AfxDDX.h"
#include "ui/CDataExchange.h"
#include "ui/WinUser.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(VdBsDlgSelectColor, CVdUiDialog)

namespace vdBsDlgSelectColor
{
namespace
{
constexpr int IDC_FULL_GROUP = 2029;
constexpr int IDC_GRAY_GROUP = 2030;
constexpr int IDC_STANDARD_GROUP = 2031;
constexpr int IDC_PREVIEW = 2032;
constexpr int IDC_BYBLOCK = 2037;
constexpr int IDC_BYLAYER = 2038;
constexpr int IDC_BYENTITY = 2039;
constexpr int IDC_INDEX = 2040;
// Palette cells start this far right and down of their group box's corner.
constexpr int kCellLeft = 7;
constexpr int kCellTop = 17;
} // namespace
} // namespace vdBsDlgSelectColor

using namespace vdBsDlgSelectColor;

// The cell ranges span ids 10000 to 10257, one for each index 0 to 257, so one handler serves the
// whole palette and gets the index back from the id.
BEGIN_MESSAGE_MAP(VdBsDlgSelectColor, CVdUiDialog)
    ON_CONTROL_RANGE(BN_CLICKED, VdBsDlgSelectColor::kFirstCellId, VdBsDlgSelectColor::kFirstCellId + 257,
                     &VdBsDlgSelectColor::OnCellClicked)
    ON_CONTROL_RANGE(BN_DOUBLECLICKED, VdBsDlgSelectColor::kFirstCellId, VdBsDlgSelectColor::kFirstCellId + 257,
                     &VdBsDlgSelectColor::OnCellDoubleClicked)
    ON_BN_CLICKED(IDC_BYLAYER, &VdBsDlgSelectColor::OnByLayer)
    ON_BN_CLICKED(IDC_BYBLOCK, &VdBsDlgSelectColor::OnByBlock)
    ON_BN_CLICKED(IDC_BYENTITY, &VdBsDlgSelectColor::OnByEntity)
    ON_BN_DOUBLECLICKED(IDC_BYLAYER, &VdBsDlgSelectColor::OnByLayerDouble)
    ON_BN_DOUBLECLICKED(IDC_BYBLOCK, &VdBsDlgSelectColor::OnByBlockDouble)
    ON_BN_DOUBLECLICKED(IDC_BYENTITY, &VdBsDlgSelectColor::OnByEntityDouble)
    ON_EN_CHANGE(IDC_INDEX, &VdBsDlgSelectColor::OnChangeIndex)
    ON_EN_SETFOCUS(IDC_INDEX, &VdBsDlgSelectColor::OnSetFocusIndex)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

VdBsDlgSelectColor::VdBsDlgSelectColor(CWnd* parent) : CVdUiDialog(kTemplateId, parent)
{
    SetHelpTheme(L"Vardino.chm::/new_relief0903.htm");
}

VdBsDlgSelectColor::~VdBsDlgSelectColor() = default;

void VdBsDlgSelectColor::DoDataExchange(CDataExchange* dx)
{
    CVdUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_INDEX, m_editIndex);
    DDX_Control(dx, IDC_PREVIEW, m_btnPreview);
    DDX_Control(dx, IDC_GRAY_GROUP, m_grpGray);
    DDX_Control(dx, IDC_STANDARD_GROUP, m_grpStandard);
    DDX_Control(dx, IDC_FULL_GROUP, m_grpFull);
    DDX_Text(dx, IDC_INDEX, m_nColorIndex);
    // The limits are checked only when data is read from the controls. The transfer made while the
    // dialog initialises runs before OnInitDialog narrows them.
    DDV_MinMaxInt(dx, m_nColorIndex, m_nMinIndex, m_nMaxIndex);
}

void VdBsDlgSelectColor::addCell(int index, int x, int y, int size)
{
    auto cell = std::make_unique<VdBsCtlColorButton>();
    // A button that cannot be created is dropped here and the rest of the palette is still built.
    if (!cell->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(x, y, x + size, y + size), this,
                      static_cast<UINT>(kFirstCellId + index)))
        return;
    cell->SetColorIndex(index);
    // The list owns the button objects, which must live as long as their windows do.
    m_cells.push_back(std::move(cell));
}

BOOL VdBsDlgSelectColor::OnInitDialog()
{
    // The base call comes first because it runs the data exchange that attaches the preview and
    // the group boxes used below.
    CVdUiDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemInt(IDC_INDEX, static_cast<UINT>(m_nColorIndex), TRUE);
    m_btnPreview.SetColorIndex(m_nColorIndex);

    // The palette, placed from each group box's corner in dialog client pixels.
    const auto corner = [this](CWnd& group) {
        CRect rect;
        group.GetWindowRect(&rect);
        ScreenToClient(&rect);
        return CPoint(rect.left + kCellLeft, rect.top + kCellTop);
    };
    const CPoint standard = corner(m_grpStandard);
    // Nine cells of 22 pixels: index 1 sits at the corner, index 9 lies 8 * 22 = 176 pixels to its
    // right.
    for (int index = 1; index <= 9; ++index)
        addCell(index, standard.x + (index - 1) * 22, standard.y, 22);
    const CPoint gray = corner(m_grpGray);
    for (int index = 250; index <= 255; ++index)
        addCell(index, gray.x + (index - 250) * 22, gray.y, 22);
    // Two blocks of 5 rows by 24 columns; along a row the index grows by 10.
    const CPoint full = corner(m_grpFull);
    // Each number is the index in a row's first column. The first upper row runs 18, 28 to 248 and
    // the last 10, 20 to 240; the lower rows run from 11..241 to 19..249. The upper block holds
    // the even last digits and the lower the odd ones, so the 240 cells cover 10 to 249 once each.
    const int upperStarts[5] = {18, 16, 14, 12, 10};
    const int lowerStarts[5] = {11, 13, 15, 17, 19};
    for (int block = 0; block < 2; ++block)
    {
        const int* starts = block == 0 ? upperStarts : lowerStarts;
        // Five rows of 15 pixels take 75, so a step of 81 leaves a gap of 6 between the blocks.
        const int top = full.y + block * 81;
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 24; ++column)
                addCell(starts[row] + 10 * column, full.x + column * 15, top + row * 15, 15);
    }

    // The limits set here must agree with the enabled buttons: 0 to 257 with by entity, 0 to 256
    // without it, and 1 to 255 when no logical colour is allowed.
    if (m_bLogicalColors)
    {
        m_nMinIndex = 0;
        m_nMaxIndex = m_bByEntity ? 257 : 256;
        if (!m_bByEntity)
            GetDlgItem(IDC_BYENTITY)->EnableWindow(FALSE);
    }
    else
    {
        m_nMinIndex = 1;
        m_nMaxIndex = 255;
        for (const int id : {IDC_BYBLOCK, IDC_BYLAYER, IDC_BYENTITY})
            GetDlgItem(id)->EnableWindow(FALSE);
    }
    return TRUE;
}

void VdBsDlgSelectColor::choose(int index)
{
    m_nColorIndex = index;
    m_btnPreview.SetColorIndex(index);
    // The edit must be updated too, because OK reads the index from it and would otherwise bring
    // back the old number.
    SetDlgItemInt(IDC_INDEX, static_cast<UINT>(index), TRUE);
}

void VdBsDlgSelectColor::OnCellClicked(UINT id)
{
    // Id 10007 gives index 7.
    choose(static_cast<int>(id) - kFirstCellId);
}

void VdBsDlgSelectColor::OnCellDoubleClicked(UINT id)
{
    OnCellClicked(id);
    OnOK();
}

void VdBsDlgSelectColor::OnByLayer()
{
    choose(256);
}

void VdBsDlgSelectColor::OnByBlock()
{
    choose(0);
}

void VdBsDlgSelectColor::OnByEntity()
{
    choose(257);
}

void VdBsDlgSelectColor::OnByLayerDouble()
{
    OnByLayer();
    OnOK();
}

void VdBsDlgSelectColor::OnByBlockDouble()
{
    OnByBlock();
    OnOK();
}

void VdBsDlgSelectColor::OnByEntityDouble()
{
    OnByEntity();
    OnOK();
}

void VdBsDlgSelectColor::OnChangeIndex()
{
    // Only the preview follows the typing; the index is read from the edit on OK.
    CString text;
    GetDlgItemText(IDC_INDEX, text);
    int index = -1;
    if (!text.IsEmpty())
    {
        index = static_cast<int>(std::wcstol(static_cast<LPCTSTR>(text), nullptr, 10));
        if (m_bLogicalColors)
        {
            // 257 counts only where by entity is allowed; otherwise the preview gets -1, as it
            // does for an empty edit.
            if (index == 257 && !m_bByEntity)
                index = -1;
        }
        else if (index == 0 || index == 256 || index == 257)
            index = -1;
    }
    m_btnPreview.SetColorIndex(index);
}

void VdBsDlgSelectColor::OnSetFocusIndex()
{
    // Selects the whole text, so that typing replaces the old index.
    m_editIndex.SetSel(0, -1);
}

void VdBsDlgSelectColor::OnShowWindow(BOOL show, UINT status)
{
    CVdUiDialog::OnShowWindow(show, status);
    // Taking the focus also triggers OnSetFocusIndex, so the dialog comes up with the index
    // selected.
    if (show)
        m_editIndex.SetFocus();
}
