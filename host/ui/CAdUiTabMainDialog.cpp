/*
 * Links the dialog and its tab control by a pointer on each side, neither owning the other, and
 * takes the pages through OK and Cancel before the base dialog acts.
 */
#include "ui/CAdUiTabMainDialog.h"

#include "ui/CAdUiTab.h"
#include "ui/CAdUiTabChildDialog.h"

IMPLEMENT_DYNAMIC(CAdUiTabMainDialog, CAdUiDialog)

CAdUiTabMainDialog::CAdUiTabMainDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CAdUiDialog(templateId, parent, resources)
{
}

CAdUiTabMainDialog::~CAdUiTabMainDialog()
{
    // The tab may have been handed to another dialog since; only a link that still points here is
    // cleared.
    if (m_tab && m_tab->m_main == this)
        m_tab->m_main = nullptr;
}

void CAdUiTabMainDialog::SetAcadTabPointer(CAdUiTab* tab)
{
    if (m_tab && m_tab->m_main == this)
        m_tab->m_main = nullptr;
    m_tab = tab;
    if (m_tab)
        m_tab->m_main = this;
}

BOOL CAdUiTabMainDialog::AddTab(int index, LPCTSTR name, UINT templateId, CAdUiTabChildDialog* dialog)
{
    return m_tab ? m_tab->AddTab(index, name, templateId, dialog) : FALSE;
}

void CAdUiTabMainDialog::OnOK()
{
    if (m_tab)
    {
        if (!m_tab->askActivePage())
            return;
        // Every page is validated before one is told of the OK: if the third page refuses, the
        // first two have exchanged their data but have not had OnMainDialogOK.
        for (size_t i = 0; i < m_tab->m_pages.size(); ++i)
        {
            CAdUiTabChildDialog* page = m_tab->m_pages[i];
            // A page without a window has no controls to read, so it is passed over.
            if (page->GetSafeHwnd() && !page->UpdateData(TRUE))
            {
                m_tab->showPage(static_cast<int>(i)); // the page that refused is shown
                return;
            }
        }
        for (CAdUiTabChildDialog* page : m_tab->m_pages)
            if (page->GetSafeHwnd())
                page->OnMainDialogOK();
    }
    CAdUiDialog::OnOK();
}

void CAdUiTabMainDialog::OnCancel()
{
    if (m_tab)
        for (CAdUiTabChildDialog* page : m_tab->m_pages)
            if (page->GetSafeHwnd())
                page->OnMainDialogCancel();
    CAdUiDialog::OnCancel();
}
