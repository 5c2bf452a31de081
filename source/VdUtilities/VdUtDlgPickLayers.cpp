/*
 * Fills a list box with layer names and hands the selection back through the caller's array.
 * OnInitDialog copies the names into the list, the three buttons change only the selection in the
 * list, and OnOK alone rewrites m_pArrChosenNames. Both arrays are reached through the caller's
 * pointers, so they have to live until DoModal returns.
 */
#include "VdUtDlgPickLayers.h"

#include "VdUtilitiesDialogs.h"

#include "mfc/CStringArray.h"
#include "ui/AfxDDX.h"
#include "ui/CDataExchange.h"
#include "win/WinHost.h"

namespace
{
constexpr int kPickLayersSelectAll = 4000;
constexpr int kPickLayersClearAll = 4001;
constexpr int kPickLayersInvert = 4002;
constexpr int kPickLayersList = 4003;
} // namespace

BEGIN_MESSAGE_MAP(VdUtDlgPickLayers, CVdUiDialog)
    ON_BN_CLICKED(kPickLayersSelectAll, &VdUtDlgPickLayers::OnSelectAll)
    ON_BN_CLICKED(kPickLayersClearAll, &VdUtDlgPickLayers::OnClearAll)
    ON_BN_CLICKED(kPickLayersInvert, &VdUtDlgPickLayers::OnInvert)
    ON_LBN_DBLCLK(kPickLayersList, &VdUtDlgPickLayers::OnDblclkLayers)
END_MESSAGE_MAP()

VdUtDlgPickLayers::VdUtDlgPickLayers(CWnd* parent) : CVdUiDialog(kVdutPickLayersDialog, parent)
{
    SetHelpTheme(L"Vardino.chm::/ut_lay.htm");
}

VdUtDlgPickLayers::~VdUtDlgPickLayers() = default;

void VdUtDlgPickLayers::DoDataExchange(CDataExchange* dx)
{
    CVdUiDialog::DoDataExchange(dx);
    DDX_Control(dx, kPickLayersList, m_lbLayers);
}

BOOL VdUtDlgPickLayers::OnInitDialog()
{
    CVdUiDialog::OnInitDialog();
    CenterWindow();
    SetWindowText(m_strTitle);
    m_lbLayers.ResetContent();
    if (m_pArrAllNames != nullptr)
        for (INT_PTR i = 0; i < m_pArrAllNames->GetSize(); ++i)
            m_lbLayers.AddString(m_pArrAllNames->GetAt(i));
    // Each chosen name selects the first entry (sorted order) that begins with it, ignoring case;
    // an exact name sorts before the longer names it begins, so it is the one found.
    if (m_pArrChosenNames != nullptr)
        for (INT_PTR i = 0; i < m_pArrChosenNames->GetSize(); ++i)
        {
            // The -1 starts each search at the top of the list.
            const int index = m_lbLayers.FindString(-1, m_pArrChosenNames->GetAt(i));
            if (index != LB_ERR)
                m_lbLayers.SetSel(index, TRUE);
        }
    return TRUE;
}

void VdUtDlgPickLayers::OnOK()
{
    if (m_pArrChosenNames != nullptr)
    {
        // The names come from the list box, so the array can be emptied first. With nothing
        // selected it stays empty and the dialog still closes with IDOK.
        m_pArrChosenNames->RemoveAll();
        for (int i = 0; i < m_lbLayers.GetCount(); ++i)
            if (m_lbLayers.GetSel(i) > 0)
            {
                CString name;
                m_lbLayers.GetText(i, name);
                m_pArrChosenNames->Add(name);
            }
    }
    EndDialog(IDOK);
}

void VdUtDlgPickLayers::OnSelectAll()
{
    for (int i = 0; i < m_lbLayers.GetCount(); ++i)
        m_lbLayers.SetSel(i, TRUE);
}

void VdUtDlgPickLayers::OnClearAll()
{
    for (int i = 0; i < m_lbLayers.GetCount(); ++i)
        m_lbLayers.SetSel(i, FALSE);
}

void VdUtDlgPickLayers::OnInvert()
{
    // GetSel gives a positive number for a selected entry, 0 for an unselected one and the
    // negative LB_ERR on failure, hence the comparison with 0.
    for (int i = 0; i < m_lbLayers.GetCount(); ++i)
        m_lbLayers.SetSel(i, m_lbLayers.GetSel(i) > 0 ? FALSE : TRUE);
}

void VdUtDlgPickLayers::OnDblclkLayers()
{
    // Returns every selected name, not just the one double-clicked.
    OnOK();
}
