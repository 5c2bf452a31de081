#pragma once
// CDialog: a dialog box built from a template of its module's resource table (VdUiResources.h):
// modal (DoModal runs it until EndDialog and answers EndDialog's code) or modeless (Create).
//
// A modal dialog's run ends through EndDialog (or the window's destruction) only: hidden
// meanwhile (BeginEditorCommand, ShowWindow), it stays in its run and may be shown again.
//
// Keys as in a dialog of the window system: Escape is the Cancel command (IDCANCEL), Enter
// the default button's command (the focused push button's, else the one SetDefID named, else
// IDOK). OK runs the data exchange with validation and ends the dialog with IDOK only when
// every entry was accepted; Cancel ends it with IDCANCEL (a modeless dialog is only hidden).

#include "ui/CWnd.h"

#include <vector>

class CDataExchange;
namespace vdui
{
class ModalLoop;
}

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally; answers EndDialog's code, or -1 when the template is missing.
    virtual INT_PTR DoModal();
    // Makes the dialog as a modeless window (shown when its template style has WS_VISIBLE);
    // FALSE when the template is missing or the window exists already.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    using CWnd::Create;
    // Ends a modal dialog with the code; hides a modeless one.
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    // The dialog font (the template's "MS Shell Dlg" 8, 11 pixels), told to the dialog once its
    // window exists, before OnInitDialog; the font object lives as long as the dialog object.
    virtual void OnSetFont(CFont* font);
    virtual void OnOK();
    virtual void OnCancel();
    // Moves values between controls and members: TRUE saves (and validates) what the controls
    // hold, FALSE shows the members. FALSE when an entry was refused (the user was told).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx);

    void SetDefID(UINT id) { m_defaultId = id; }
    DWORD GetDefID() const;
    // Gives the focus to a control (an edit has its text selected).
    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    // Dialog units to pixels, with the fixed dialog font.
    void MapDialogRect(LPRECT rect) const;

    BOOL PreTranslateMessage(MSG* msg) override;

    // The template this dialog is made from.
    UINT GetTemplateId() const { return m_templateId; }
    // Makes the dialog a child window of `parent` at (x, y) from its template (a property
    // page inside its sheet), without showing it; FALSE when the template is missing.
    BOOL CreateChild(CWnd* parent, int x, int y);
    // The same from template `templateId`, which becomes the dialog's template (a tab page
    // learns its template when it is added to its tab).
    BOOL CreateChild(UINT templateId, CWnd* parent, int x, int y);

    // The template's module: set to choose one; null takes the current resource module.
    HINSTANCE m_hResources = nullptr;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT HandleInitDialog(WPARAM, LPARAM);
    void OnClose();

private:
    // Makes the window and its controls from the template, as a top-level dialog or as a
    // child of `childOf`; FALSE when it cannot.
    bool buildFromTemplate(bool modal, QWidget* childOf = nullptr);

    UINT m_templateId = 0;
    UINT m_defaultId = 0;
    int m_result = 0;
    bool m_modal = false;
    vdui::ModalLoop* m_loop = nullptr; // the modal run, while it runs
    bool m_endedEarly = false;
    std::vector<CWnd*> m_templateControls;
    CFont* m_dialogFont = nullptr;
};
