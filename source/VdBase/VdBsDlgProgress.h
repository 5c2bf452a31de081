#pragma once
// VdBsDlgProgress: the progress window's dialog: a centred text line (2033), a progress bar
// (2034) and the "Прервать" button (IDCANCEL), which cancels the operation of its owner. Made
// without a template: the owner creates it as a modeless window from template 101 of the base
// module or from a caller's template with the same controls.

#include "VdBaseExport.h"

#include "CVdUiDialog.h"

#include "ui/CProgressCtrl.h"
#include "ui/CStatic.h"

class VdBsProgress;

class VD_BASE_API VdBsDlgProgress : public CVdUiDialog
{
    DECLARE_DYNAMIC(VdBsDlgProgress)
public:
    // The base module's template of the progress window.
    static constexpr UINT kTemplateId = 101;
    static constexpr int kTextId = 2033;
    static constexpr int kProgressId = 2034;

    explicit VdBsDlgProgress(CWnd* parent = nullptr);
    ~VdBsDlgProgress() override;

    VdBsProgress* m_pOwner = nullptr; // receives the Cancel
    CString m_strTitle;               // the caption, applied when the dialog initialises
    CStatic m_ctrlText;
    CProgressCtrl m_ctrlProgress;
    CString m_strText; // exchanged with the text line

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnShowWindow(BOOL show, UINT status);
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
