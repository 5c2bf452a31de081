#pragma once
// CVdUiDialog: the base of the system's dialogs. It commits its registered numeric edits when one
// loses the focus or Enter is pressed in it (BeforeChangeValue, the edit's ValidateValue, then
// AfterChangeValue or CancelChangeValue), shows the tips of those edits and of the owner-drawn
// bitmap buttons, opens its help topic from the Help button and F1, and runs modally with the
// registered frame windows of the base module in modal state.
//
// A dialog registers each numeric edit from its OnInitDialog with AddEditControl, after setting
// the edit up, and sets its help topic before OnInitDialog runs (in its constructor).

#include "VdBaseExport.h"

#include "mfc/CObArray.h"
#include "ui/CAcUiDialog.h"

class CVdUiNumericEdit;

class VD_BASE_API CVdUiDialog : public CAcUiDialog
{
    DECLARE_DYNAMIC(CVdUiDialog)
public:
    CVdUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resourceInstance = nullptr);
    ~CVdUiDialog() override;

    // Hooks around the commit of a numeric edit; the base does nothing.
    virtual void AfterChangeValue(CVdUiNumericEdit* edit);
    virtual void BeforeChangeValue(CVdUiNumericEdit* edit);
    virtual void CancelChangeValue(CVdUiNumericEdit* edit);
    // The tip of control `id` as found so far (empty when none); a derived dialog may change it.
    virtual void OnToolTip(int id, CString& text);

    // Registers the control (not owned) and switches its own tooltips off.
    void AddEditControl(CWnd* edit);
    void SetHelpTheme(const CString& topic) { m_strHelpTheme = topic; }
    CString GetHelpTheme() const { return m_strHelpTheme; }
    // Around a pick or a selection in the drawing: StartAcadCommand begins the editor
    // interaction and hides the dialog; FinishAcadCommand completes it, posts a fresh command
    // prompt and shows the dialog again. A modal dialog stays in its modal run meanwhile.
    void StartAcadCommand();
    void FinishAcadCommand();

    // Runs modally; the outermost modal run puts the registered frames into modal state and
    // always takes them out again, an exception included.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

    // The registered numeric edit that is item `id` (or that window); null otherwise.
    CVdUiNumericEdit* GetNumericEditCtrl(UINT id);
    CVdUiNumericEdit* GetNumericEditCtrl(CWnd* window);

    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);
    void OnKillFocusEdit(UINT id);
    BOOL OnToolTipNotify(UINT id, NMHDR* header, LRESULT* result);
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* info);

    DECLARE_MESSAGE_MAP()

protected:

    int m_bCancel = 0;
    CObArray m_arrEdits; // CWnd*, not owned
    CString m_strHelpTheme;
    CString m_strToolTipText; // a tip longer than the notification's own buffer
    int m_bCommitting = 0;    // a commit runs (its refusal moves the focus)
};
