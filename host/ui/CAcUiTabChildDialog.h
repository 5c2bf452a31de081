#pragma once
// CAcUiTabChildDialog: the CAD application's page of a tabbed dialog (CAcUiTabMainDialog).

#include "ui/CAdUiTabChildDialog.h"

class CAcUiTabChildDialog : public CAdUiTabChildDialog
{
    DECLARE_DYNAMIC(CAcUiTabChildDialog)
public:
    explicit CAcUiTabChildDialog(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CAcUiTabChildDialog() override;
};
