/*
 * Keeps the dialog pages in m_pages at the same indexes as their tab items, with m_active as the
 * index of the page shown, or -1 for none. A user's tab change first asks the page being left,
 * which may refuse, and then shows the new one; SetActiveTab takes the same two steps from code.
 * Pages and the main dialog point back to the tab, so its destructor clears those pointers.
 */
#include "ui/CAdUiTab.h"

#include "ui/CAdUiTabChildDialog.h"
#include "ui/CAdUiTabMainDialog.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CAdUiTab, CTabCtrl)

CAdUiTab::~CAdUiTab()
{
    // Pages and the main dialog may outlive the tab (members die in reverse order).
    for (CAdUiTabChildDialog* page : m_pages)
        if (page->m_tab == this)
            page->m_tab = nullptr;
    if (m_main && m_main->m_tab == this)
        m_main->m_tab = nullptr;
}

BOOL CAdUiTab::AddTab(int index, LPCTSTR name, UINT templateId, CAdUiTabChildDialog* dialog)
{
    // The tab and main dialog need their windows already, to place the page; the page must have
    // none, as it is created here.
    if (!m_hWnd || !m_main || !m_main->GetSafeHwnd() || !dialog || dialog->GetSafeHwnd())
        return FALSE;
    // The page covers the tab's page area, in the main dialog's client pixels.
    CRect area;
    GetWindowRect(&area);
    m_main->ScreenToClient(&area);
    AdjustRect(FALSE, &area);
    // Set before CreateChild so that the page knows its tab during creation; both failure paths
    // reset it.
    dialog->m_tab = this;
    if (!dialog->CreateChild(templateId, m_main, area.left, area.top))
    {
        dialog->m_tab = nullptr;
        return FALSE;
    }
    // With three pages, index 9 becomes 3 and appends, and -2 becomes 0.
    const int at = static_cast<int>(InsertItem(std::clamp(index, 0, static_cast<int>(m_pages.size())), name));
    if (at < 0)
    {
        dialog->DestroyWindow();
        dialog->m_tab = nullptr;
        return FALSE;
    }
    m_pages.insert(m_pages.begin() + at, dialog);
    if (m_active < 0)
    {
        showPage(at);
        return TRUE;
    }
    if (at <= m_active)
        ++m_active; // the page shown moved along
    dialog->ShowWindow(SW_HIDE);
    SetCurSel(m_active);
    return TRUE;
}

BOOL CAdUiTab::SetActiveTab(int index)
{
    if (!GetDialogPointer(index))
        return FALSE;
    // Choosing the page already shown succeeds without asking it or notifying it.
    if (index == m_active)
        return TRUE;
    if (!askActivePage())
        return FALSE;
    showPage(index);
    return TRUE;
}

CAdUiTabChildDialog* CAdUiTab::GetDialogPointer(int index) const
{
    return (index >= 0 && index < static_cast<int>(m_pages.size())) ? m_pages[static_cast<size_t>(index)] : nullptr;
}

BOOL CAdUiTab::askActivePage()
{
    CAdUiTabChildDialog* page = GetDialogPointer(m_active);
    return (page && page->GetSafeHwnd()) ? page->OnTabChanging() : TRUE;
}

void CAdUiTab::showPage(int index)
{
    CAdUiTabChildDialog* page = GetDialogPointer(index);
    if (!page)
        return;
    // Fetched before m_active changes, so the old page can still be told that it was left.
    CAdUiTabChildDialog* left = GetDialogPointer(m_active);
    for (CAdUiTabChildDialog* other : m_pages)
        if (other != page && other->GetSafeHwnd())
            other->ShowWindow(SW_HIDE);
    m_active = index;
    // After a TCN_SELCHANGE the control already has this selection; a call from code still has to
    // move it.
    if (GetCurSel() != index)
        SetCurSel(index);
    page->ShowWindow(SW_SHOW);
    if (left && left != page)
        left->OnTabActivation(FALSE);
    page->OnTabActivation(TRUE);
}

BOOL CAdUiTab::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (message == WM_NOTIFY && header)
    {
        if (header->code == TCN_SELCHANGING)
        {
            // A nonzero result makes the tab control keep its current tab.
            const LRESULT refuse = askActivePage() ? 0 : 1;
            if (result)
                *result = refuse;
            return TRUE;
        }
        if (header->code == TCN_SELCHANGE)
        {
            showPage(GetCurSel());
            return TRUE;
        }
    }
    return CTabCtrl::OnChildNotify(message, wParam, lParam, result);
}

// Drops the page and its tab item together so that the indexes keep matching. No other page is
// shown in its place.
void CAdUiTab::forgetPage(CAdUiTabChildDialog* page)
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    if (found == m_pages.end())
        return;
    const int index = static_cast<int>(found - m_pages.begin());
    m_pages.erase(found);
    if (m_hWnd)
        DeleteItem(index);
    // With page 2 active, removing page 0 makes it 1. Removing page 2 itself leaves -1, so the
    // next AddTab shows its page at once.
    if (m_active == index)
        m_active = -1;
    else if (m_active > index)
        --m_active;
}
