#pragma once
// CAdUiDialog: a CAD extension dialog with a name, under which it keeps its settings in the
// per-user registry: its key is "Dialogs\<name>" below the product key.

#include "ui/CAdUiBaseDialog.h"

class CAdUiDialog : public CAdUiBaseDialog
{
    DECLARE_DYNAMIC(CAdUiDialog)
public:
    CAdUiDialog() = default;
    explicit CAdUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CAdUiDialog() override;

    void SetDialogName(LPCTSTR name) { m_dialogName = name; }
    CString GetDialogName() const { return m_dialogName; }
    // The dialog's settings key ("Dialogs\<name>"); FALSE, and the key unchanged, without a name.
    BOOL GetDialogKey(CString& key) const;

private:
    CString m_dialogName;
};
