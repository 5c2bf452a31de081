/*
 * Lets the user pick a line weight from a fixed list, with the logical weights first when they are
 * allowed. Each row carries its weight as item data and an empty string, and the texts below the
 * list come from vdbsLineWeightToString. Selecting a row changes only the "new" text; m_nWeight is
 * written on OK, so Cancel leaves the caller's value alone.
 */
#include "VdBsDlgGetLineWeight.h"

#include "vdbsPickerResources.h"
#include "vdbsPickers.h"
#include "vdbsResources.h"

#include "ui/AfxDDX.h"
#include "ui/CDataExchange.h"
#include "ui/WinUser.h"

#include <iterator>

namespace vdBsDlgGetLineWeight
{
// The weights offered after the logical ones, in list order (hundredths of a millimetre;
// -3 the default).
constexpr int kWeights[] = {-3, 0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53,
                            60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
} // namespace vdBsDlgGetLineWeight

BEGIN_MESSAGE_MAP(VdBsDlgGetLineWeight, CVdUiDialog)
ON_LBN_SELCHANGE(IDC_VDBS_LINEWEIGHT_LIST, &VdBsDlgGetLineWeight::OnSelChangeWeights)
ON_LBN_DBLCLK(IDC_VDBS_LINEWEIGHT_LIST, &VdBsDlgGetLineWeight::OnDblClkWeights)
END_MESSAGE_MAP()

VdBsDlgGetLineWeight::VdBsDlgGetLineWeight(CWnd* parent) : CVdUiDialog(IDD_VDBS_GET_LINEWEIGHT, parent)
{
}

void VdBsDlgGetLineWeight::DoDataExchange(CDataExchange* dx)
{
    CVdUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_VDBS_LINEWEIGHT_LIST, m_lstWeights);
}

void VdBsDlgGetLineWeight::OnSetFont(CFont* font)
{
    // WM_SETFONT reaches a dialog before WM_INITDIALOG, so the pointer is there when OnInitDialog
    // derives the list's font from it.
    m_pFont = font;
}

BOOL VdBsDlgGetLineWeight::OnInitDialog()
{
    CVdUiDialog::OnInitDialog();

    LOGFONT logFont{};
    // Works on a copy of the font's description, so the dialog's own font stays as it is. The new
    // font is a member because the list box uses the handle without owning it, and it has to
    // outlive the control.
    if (m_pFont != nullptr && m_pFont->GetLogFont(&logFont) != 0)
    {
        logFont.lfHeight = 13;
        m_fontList.DeleteObject();
        if (m_fontList.CreateFontIndirect(&logFont))
            m_lstWeights.SetFont(&m_fontList);
    }

    m_strCurrent = vdbsLineWeightToString(static_cast<AcDb::LineWeight>(m_nWeight));
    // Both texts start equal. SetCurSel sends no LBN_SELCHANGE, so selecting the initial row would
    // not fill in the new one.
    m_strNew = m_strCurrent;
    SetDlgItemText(IDC_VDBS_LINEWEIGHT_CURRENT, vdbsFormatString(IDS_VDBS_LINEWEIGHT_CURRENT, (LPCTSTR)m_strCurrent));
    SetDlgItemText(IDC_VDBS_LINEWEIGHT_NEW, vdbsFormatString(IDS_VDBS_LINEWEIGHT_NEW, (LPCTSTR)m_strNew));

    auto addRow = [this](int weight) {
        const int row = m_lstWeights.AddString(L"");
        // Going through INT_PTR keeps the sign of negative weights: -3 is stored sign-extended and
        // reads back as -3 after the casts in OnOK.
        m_lstWeights.SetItemData(row, static_cast<DWORD_PTR>(static_cast<INT_PTR>(weight)));
        // A weight that matches no row, such as 7, leaves the list without a selection.
        if (weight == m_nWeight)
            m_lstWeights.SetCurSel(row);
    };
    if (m_bAllowLogical)
    {
        addRow(AcDb::kLnWtByLayer);
        addRow(AcDb::kLnWtByBlock);
    }
    for (const int weight : vdBsDlgGetLineWeight::kWeights)
        addRow(weight);
    return TRUE;
}

void VdBsDlgGetLineWeight::OnSelChangeWeights()
{
    const int row = m_lstWeights.GetCurSel();
    if (row < 0)
        return;
    const int weight = static_cast<int>(static_cast<INT_PTR>(m_lstWeights.GetItemData(row)));
    m_strNew = vdbsLineWeightToString(static_cast<AcDb::LineWeight>(weight));
    SetDlgItemText(IDC_VDBS_LINEWEIGHT_NEW, vdbsFormatString(IDS_VDBS_LINEWEIGHT_NEW, (LPCTSTR)m_strNew));
}

void VdBsDlgGetLineWeight::OnDblClkWeights()
{
    OnOK();
}

void VdBsDlgGetLineWeight::OnOK()
{
    const int row = m_lstWeights.GetCurSel();
    // Without a selection the weight passed in is kept, and the dialog still ends with OK.
    if (row >= 0)
        m_nWeight = static_cast<int>(static_cast<INT_PTR>(m_lstWeights.GetItemData(row)));
    CVdUiDialog::OnOK();
}
