#pragma once
// CVdUiPropertyPage: the base of the system's property pages. It commits its registered numeric
// edits when one loses the focus or Enter is pressed in it (the edit's ValidateValue, then
// AfterChangeValue when the edit accepts), keeps itself shown while an edit refuses its value,
// commits nothing once cancelled, and shows the tips of those edits and of the owner-drawn
// bitmap buttons. Its sheet must have an OK button.
//
// A page registers each numeric edit from its OnInitDialog with AddEditControl, after setting
// the edit up.

#include "VdBaseExport.h"

#include "mfc/CObArray.h"
#include "ui/CPropertyPage.h"
#include "ui/UiToolTipNotify.h"

class CVdUiNumericEdit;

class VD_BASE_API CVdUiPropertyPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CVdUiPropertyPage)
public:
    explicit CVdUiPropertyPage(UINT templateId);
    ~CVdUiPropertyPage() override;

    // The edit accepted its new value; the base does nothing.
    virtual void AfterChangeValue(CVdUiNumericEdit* edit);

    // Registers the control (not owned) and switches its own tooltips off.
    void AddEditControl(CWnd* edit);
    // Around a pick or a selection in the drawing: StartAcadCommand enables the main frame and
    // hides the page's sheet; FinishAcadCommand disables the main frame again, posts a fresh
    // command prompt and shows and enables the sheet. The sheet stays in its modal run.
    void StartAcadCommand();
    void FinishAcadCommand();

    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;
    BOOL OnKillActive() override;

protected:
    // The page exchanges no data of its own.
    void DoDataExchange(CDataExchange* dx) override;

    // The registered numeric edit that is item `id` (or that window); null otherwise.
    CVdUiNumericEdit* GetNumericEditCtrl(UINT id);
    CVdUiNumericEdit* GetNumericEditCtrl(CWnd* window);

    void OnKillFocusEdit(UINT id);
    BOOL OnToolTipNotify(UINT id, NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

protected:
    int m_bCancel = 0;
    CObArray m_arrEdits; // CWnd*, not owned

private:
    CString m_strToolTipText; // a tip longer than the notification's own buffer
    int m_bCommitting = 0;    // a commit runs (its refusal moves the focus)
};
