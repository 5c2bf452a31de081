#pragma once
// CAcUiTabMainDialog: the CAD application's tabbed dialog, the base of the modules' tabbed dialogs.

#include "ui/CAdUiTabMainDialog.h"

class CAcUiTabMainDialog : public CAdUiTabMainDialog
{
    DECLARE_DYNAMIC(CAcUiTabMainDialog)
public:
    explicit CAcUiTabMainDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CAcUiTabMainDialog() override;
};
