#pragma once
// CVdUiTabMainDialog: the main dialog of a tabbed dialog whose pages are CVdUiTabChildDialog.
// Cancel silences the commit of the page shown before the dialog closes; the Help button and
// F1 open its help topic.

#include "VdBaseExport.h"

#include "ui/CAcUiTabMainDialog.h"

class VD_BASE_API CVdUiTabMainDialog : public CAcUiTabMainDialog
{
    DECLARE_DYNAMIC(CVdUiTabMainDialog)
public:
    explicit CVdUiTabMainDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resourceInstance = nullptr);
    ~CVdUiTabMainDialog() override;

    void SetHelpTheme(const CString& topic) { m_strHelpTheme = topic; }
    CString GetHelpTheme() const { return m_strHelpTheme; }
    // Around a pick or a selection in the drawing: begin and complete the editor interaction
    // (the dialog steps aside and comes back).
    void StartAcadCommand() { BeginEditorCommand(); }
    void FinishAcadCommand() { CompleteEditorCommand(TRUE); }

    void OnCancel() override;

protected:
    // For a dialog that places its controls with a resizer; the base does nothing.
    virtual void InitControlResize();
    void DoDataExchange(CDataExchange* dx) override;

    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* info);

    DECLARE_MESSAGE_MAP()

protected:
    CString m_strHelpTheme;
};
