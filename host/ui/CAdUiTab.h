#pragma once
// CAdUiTab: the tab control of a tabbed dialog (CAdUiTabMainDialog). Each tab shows one page,
// a CAdUiTabChildDialog made as a child of the main dialog over the tab's page area. Before
// the user leaves a page the page is asked (OnTabChanging; FALSE keeps it); then the page left
// and the page shown are told (OnTabActivation).

#include "ui/CTabCtrl.h"

#include <vector>

class CAdUiTabChildDialog;
class CAdUiTabMainDialog;

class CAdUiTab : public CTabCtrl
{
    DECLARE_DYNAMIC(CAdUiTab)
public:
    CAdUiTab() = default;
    ~CAdUiTab() override;

    // Inserts the page before `index` (past the end: appended) under the tab text `name`,
    // made from template `templateId` of the page's resource module. The first page added is
    // shown. FALSE when the control has no window or no main dialog, or the page cannot be
    // made.
    BOOL AddTab(int index, LPCTSTR name, UINT templateId, CAdUiTabChildDialog* dialog);
    // The index of the page shown; -1 without pages.
    int GetActiveTab() const { return m_active; }
    // Shows page `index` as the user's choice of its tab does: the page shown is asked first.
    // FALSE when it refuses or there is no such page.
    BOOL SetActiveTab(int index);
    // The page of tab `index`, or null.
    CAdUiTabChildDialog* GetDialogPointer(int index) const;
    CAdUiTabMainDialog* GetMainDialog() const { return m_main; }

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    friend class CAdUiTabMainDialog;
    friend class CAdUiTabChildDialog;
    void forgetPage(CAdUiTabChildDialog* page);
    BOOL askActivePage();
    void showPage(int index);

    CAdUiTabMainDialog* m_main = nullptr;
    std::vector<CAdUiTabChildDialog*> m_pages; // in tab order, not owned
    int m_active = -1;
};
