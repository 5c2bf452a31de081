#pragma once
// CAcUiDialog: the CAD application's dialog of the extension, the base of the modules' dialogs.

#include "ui/CAdUiDialog.h"

class CAcUiDialog : public CAdUiDialog
{
    DECLARE_DYNAMIC(CAcUiDialog)
public:
    CAcUiDialog() = default;
    explicit CAcUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CAcUiDialog() override;
};
