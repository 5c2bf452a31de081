/*
 * Gives sheet pages their default answers and keeps the modified flag that drives the sheet's
 * Apply button.
 */
#include "ui/CPropertyPage.h"

#include "ui/CPropertySheet.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT templateId, UINT) : CDialog(templateId) {}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // A failed exchange answers FALSE, which keeps the page shown.
    return UpdateData(TRUE);
}

void CPropertyPage::OnOK()
{
    m_modified = false;
}

void CPropertyPage::OnCancel()
{
    m_modified = false;
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::SetModified(BOOL changed)
{
    m_modified = changed != FALSE;
    if (m_sheet)
        m_sheet->updateApply();
}
