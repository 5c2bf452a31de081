#pragma once
// CAdUiBaseDialog: the CAD dialog extension's base dialog. Beyond CDialog it asks itself for the
// tips of its controls (tooltips are enabled from OnInitDialog on, see ui/UiToolTipNotify.h),
// and turns F1 into the help request WM_HELP.

#include "ui/CDialog.h"
#include "ui/UiToolTipNotify.h"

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
};
