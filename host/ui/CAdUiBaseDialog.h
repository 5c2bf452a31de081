#pragma once
// CAdUiBaseDialog: the CAD dialog extension's base dialog. Beyond CDialog it asks itself for the
// tips of its controls (tooltips are enabled from OnInitDialog on, see ui/UiToolTipNotify.h),
// turns F1 into the help request WM_HELP, and steps aside for an editor interaction (a pick or a
// selection in the drawing) started from inside it.

#include "ui/CDialog.h"
#include "ui/UiToolTipNotify.h"

#include <memory>

// The CAD application asks a dialog with this message whether it keeps the keyboard focus
// against the drawing window (nonzero: it keeps it).
#define WM_ACAD_KEEPFOCUS 0x7101

class CAdUiBaseDialog : public CDialog
{
    DECLARE_DYNAMIC(CAdUiBaseDialog)
public:
    CAdUiBaseDialog() = default;
    explicit CAdUiBaseDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CAdUiBaseDialog() override;

    BOOL OnInitDialog() override;
    // F1 sends WM_HELP (HELPINFO of the focused control) to the dialog; the key is consumed.
    BOOL PreTranslateMessage(MSG* msg) override;

    // Begins an editor interaction from inside the dialog: the dialog's window and the visible
    // windows that own it (up to the main frame) are hidden, and the main frame is enabled so
    // that the user can work in the drawing. A modal dialog stays in its modal run meanwhile.
    // A second call before CompleteEditorCommand changes nothing.
    void BeginEditorCommand();
    // Ends the interaction: the main frame is disabled again when it was disabled before, and
    // with restoreDialogs the hidden windows are shown again, the dialog's own last. Nothing
    // without a BeginEditorCommand.
    void CompleteEditorCommand(BOOL restoreDialogs = TRUE);
    // TRUE between BeginEditorCommand and CompleteEditorCommand.
    BOOL IsInEditorCommand() const { return m_editorCommand ? TRUE : FALSE; }

private:
    struct EditorCommand;
    std::unique_ptr<EditorCommand> m_editorCommand;
};
