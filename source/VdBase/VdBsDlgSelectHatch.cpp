/*
 * Keeps a pattern name and its sample in step. A list choice, leaving the combo box and OK all end
 * in takeName, which reloads the sample only for a changed name.
 */
#include "VdBsDlgSelectHatch.h"

#include "vdbsFiles.h"
#include "vdbsPickerResources.h"

#include "ui/AfxDDX.h"
#include "ui/CDataExchange.h"

BEGIN_MESSAGE_MAP(VdBsDlgSelectHatch, CVdUiDialog)
ON_CBN_SELCHANGE(IDC_VDBS_HATCH_NAME, &VdBsDlgSelectHatch::OnSelChangeName)
ON_CBN_KILLFOCUS(IDC_VDBS_HATCH_NAME, &VdBsDlgSelectHatch::OnKillFocusName)
END_MESSAGE_MAP()

VdBsDlgSelectHatch::VdBsDlgSelectHatch(CWnd* parent) : CVdUiDialog(IDD_VDBS_SELECT_HATCH, parent)
{
}

void VdBsDlgSelectHatch::DoDataExchange(CDataExchange* dx)
{
    CVdUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_VDBS_HATCH_PREVIEW, m_wndPreview);
    DDX_Control(dx, IDC_VDBS_HATCH_NAME, m_cmbName);
}

BOOL VdBsDlgSelectHatch::OnInitDialog()
{
    CVdUiDialog::OnInitDialog();
    CenterWindow();
    // The folder must be settled before the combo box and the preview use it as their prefix.
    m_strFolder.Trim();
    if (m_strFolder.IsEmpty())
        m_strFolder = vdbsGetDefaultPathHatchPattern();
    m_cmbName.Init(m_strName, m_strFolder);
    m_wndPreview.SetHatch(m_strFolder + m_strName, 0.0);
    return TRUE;
}

void VdBsDlgSelectHatch::takeName(const CString& name)
{
    if (name == m_strName)
        return;
    m_strName = name;
    m_wndPreview.SetHatch(m_strFolder + m_strName, 0.0);
}

void VdBsDlgSelectHatch::OnSelChangeName()
{
    const int selected = m_cmbName.GetCurSel();
    if (selected < 0)
        return;
    CString name;
    // The name comes from the list entry, since the edit part still shows the old text when this
    // notification arrives.
    m_cmbName.GetLBText(selected, name);
    takeName(name);
}

void VdBsDlgSelectHatch::OnKillFocusName()
{
    CString name;
    // Read from the edit, so a typed name that is not in the list is taken too.
    m_cmbName.GetWindowText(name);
    takeName(name);
}

void VdBsDlgSelectHatch::OnOK()
{
    // The edit may hold a typed name that has not left the box yet.
    OnKillFocusName();
    CVdUiDialog::OnOK();
}
