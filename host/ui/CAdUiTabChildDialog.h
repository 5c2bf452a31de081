#pragma once
// CAdUiTabChildDialog: one page of a tabbed dialog, made by its tab (CAdUiTab::AddTab) as a
// child of the main dialog. It is asked before the user leaves it and told when it is shown or
// left, and when the main dialog closes with OK or Cancel. A Cancel or OK command inside the
// page is the main dialog's.

#include "ui/CAdUiBaseDialog.h"

class CAdUiTab;
class CAdUiTabMainDialog;

class CAdUiTabChildDialog : public CAdUiBaseDialog
{
    DECLARE_DYNAMIC(CAdUiTabChildDialog)
public:
    explicit CAdUiTabChildDialog(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CAdUiTabChildDialog() override;

    // The main dialog whose tab holds the page; null before the page is added.
    CAdUiTabMainDialog* GetMainDialog() const;
    CAdUiTab* GetTab() const { return m_tab; }

    // Asked before the user leaves the page (another tab, the main dialog's OK); FALSE keeps
    // the page shown. The default agrees.
    virtual BOOL OnTabChanging();
    // The page was shown (TRUE) or left (FALSE).
    virtual void OnTabActivation(BOOL activate);
    // The main dialog closes with OK (after every page's data exchange succeeded) or Cancel.
    virtual void OnMainDialogOK();
    virtual void OnMainDialogCancel();

    void OnOK() override;
    void OnCancel() override;

private:
    friend class CAdUiTab;
    CAdUiTab* m_tab = nullptr;
};
