#pragma once
// CVdUiFormView: the base of the system's form views, docked in a frame. Like the dialog base it
// commits its registered numeric edits when one loses the focus or Enter is pressed in it
// (BeforeChangeValue, the edit's ValidateValue, then AfterChangeValue or CancelChangeValue),
// shows the tips of those edits and of the owner-drawn bitmap buttons, and opens its help topic
// from the Help button and F1.
//
// A view registers each numeric edit with AddEditControl once the edit is set up (from its
// OnInitialUpdate), and sets its help topic in its constructor.

#include "VdBaseExport.h"

#include "mfc/CObArray.h"
#include "ui/CFormView.h"
#include "ui/UiToolTipNotify.h"

class CVdUiNumericEdit;

class VD_BASE_API CVdUiFormView : public CFormView
{
    DECLARE_DYNAMIC(CVdUiFormView)
public:
    explicit CVdUiFormView(UINT templateId);
    ~CVdUiFormView() override;

    void SetHelpTheme(const CString& topic) { m_strHelpTheme = topic; }
    CString GetHelpTheme() const { return m_strHelpTheme; }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // Hooks around the commit of a numeric edit; the base does nothing.
    virtual void AfterChangeValue(CVdUiNumericEdit* edit);
    virtual void BeforeChangeValue(CVdUiNumericEdit* edit);
    virtual void CancelChangeValue(CVdUiNumericEdit* edit);
    // The tip of control `id` as found so far (empty when none); a derived view may change it.
    virtual void OnToolTip(int id, CString& text);

    // Registers the control (not owned) and switches its own tooltips off.
    void AddEditControl(CWnd* edit);
    // The registered numeric edit that is item `id` (or that window); null otherwise.
    CVdUiNumericEdit* GetNumericEditCtrl(UINT id);
    CVdUiNumericEdit* GetNumericEditCtrl(CWnd* window);

    void OnKillFocusEdit(UINT id);
    BOOL OnToolTipNotify(UINT id, NMHDR* header, LRESULT* result);
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* info);

    DECLARE_MESSAGE_MAP()

protected:
    CObArray m_arrEdits; // CWnd*, not owned
    CString m_strHelpTheme;

private:
    void Commit(CVdUiNumericEdit* edit);

    CString m_strToolTipText; // a tip longer than the notification's own buffer
    int m_bCommitting = 0;    // a commit runs (its refusal moves the focus)
};
