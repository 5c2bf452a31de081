#include "ui/CAdUiBaseDialog.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CAdUiBaseDialog, CDialog)

CAdUiBaseDialog::CAdUiBaseDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CDialog(templateId, parent)
{
    m_hResources = resources;
    m_pParentWnd = parent;
}

CAdUiBaseDialog::~CAdUiBaseDialog() = default;

BOOL CAdUiBaseDialog::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    EnableToolTips(TRUE);
    vdhost::installToolTipRequests(this);
    return result;
}

BOOL CAdUiBaseDialog::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1)
    {
        HELPINFO info;
        std::memset(&info, 0, sizeof(info));
        info.cbSize = sizeof(info);
        info.iContextType = HELPINFO_WINDOW;
        if (CWnd* focus = CWnd::GetFocus())
        {
            info.iCtrlId = focus->GetDlgCtrlID();
            info.hItemHandle = reinterpret_cast<HANDLE>(focus->GetSafeHwnd());
        }
        SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}
