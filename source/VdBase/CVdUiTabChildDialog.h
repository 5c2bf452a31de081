#pragma once
// CVdUiTabChildDialog: a page of a tabbed dialog (CVdUiTabMainDialog) that commits its
// registered numeric edits: when one loses the focus its ValidateValue runs and, when it
// accepts, AfterChangeValue. Leaving the page moves the focus to the main dialog's OK first,
// so the edit holding it commits; an edit that refuses its value keeps the page shown. Once
// the page or its main dialog is cancelled nothing commits. The page also shows the tips of
// its numeric edits and owner-drawn bitmap buttons.

#include "VdBaseExport.h"

#include "mfc/CObArray.h"
#include "ui/CAcUiTabChildDialog.h"

class CVdUiNumericEdit;

class VD_BASE_API CVdUiTabChildDialog : public CAcUiTabChildDialog
{
    DECLARE_DYNAMIC(CVdUiTabChildDialog)
public:
    explicit CVdUiTabChildDialog(CWnd* parent = nullptr, HINSTANCE resourceInstance = nullptr);
    ~CVdUiTabChildDialog() override;

    // The edit accepted its new value; the base does nothing.
    virtual void AfterChangeValue(CVdUiNumericEdit* edit);
    // For a page that places its controls with a resizer; the base does nothing.
    virtual void InitControlResize();

    // Registers the control (not owned) and switches its own tooltips off.
    void AddEditControl(CWnd* edit);
    // The width and the height of control `id`'s window (0 without such a control).
    DWORD GetControlSizeX(int id);
    DWORD GetControlSizeY(int id);
    // From now on no focus change commits anything.
    void SetExitCancel() { m_bCancel = 1; }
    // Around a pick or a selection in the drawing: StartAcadCommand begins the editor
    // interaction (the main dialog steps aside) and hides the page; FinishAcadCommand completes
    // it, posts a fresh command prompt and shows the page again.
    void StartAcadCommand();
    void FinishAcadCommand();

    BOOL OnTabChanging() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

    CVdUiNumericEdit* GetNumericEditCtrl(UINT id);
    CVdUiNumericEdit* GetNumericEditCtrl(CWnd* window);

    void OnKillFocusEdit(UINT id);
    BOOL OnToolTipNotify(UINT id, NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

protected:
    int m_bCancel = 0;
    CObArray m_arrEdits;      // CWnd*, not owned
    CString m_strToolTipText; // a tip longer than the notification's own buffer
    int m_bCommitting = 0;    // a commit runs (its refusal moves the focus)
};
