#pragma once
// CAdUiTabMainDialog: a dialog whose pages (CAdUiTabChildDialog) sit under the tabs of a tab
// control of its template. The dialog subclasses that control with a CAdUiTab in its
// OnInitDialog, names it with SetAcadTabPointer and adds the pages with AddTab.
//
// OK asks the page shown (OnTabChanging), runs every page's data exchange with validation (a
// refusing page is shown and the dialog stays), tells the pages (OnMainDialogOK) and then
// closes as a dialog does; Cancel tells the pages (OnMainDialogCancel) and closes.

#include "ui/CAdUiDialog.h"

class CAdUiTab;
class CAdUiTabChildDialog;

class CAdUiTabMainDialog : public CAdUiDialog
{
    DECLARE_DYNAMIC(CAdUiTabMainDialog)
public:
    explicit CAdUiTabMainDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CAdUiTabMainDialog() override;

    // The tab control of the pages (not owned).
    void SetAcadTabPointer(CAdUiTab* tab);
    CAdUiTab* GetTabControl() const { return m_tab; }
    // CAdUiTab::AddTab on the dialog's tab control; FALSE without one.
    BOOL AddTab(int index, LPCTSTR name, UINT templateId, CAdUiTabChildDialog* dialog);

    void OnOK() override;
    void OnCancel() override;

private:
    friend class CAdUiTab;
    CAdUiTab* m_tab = nullptr;
};
