#include "CVdUiToolDialog.h"

#include "vdbsHelp.h"

#include "ui/CMDIFrameWnd.h"
#include "ui/SysColors.h"
#include "ui/WinCursor.h"
#include "ui/acedMainFrame.h"
#include "win/WinHost.h"

IMPLEMENT_DYNAMIC(CVdUiToolDialog, CAcUiDialog)

BEGIN_MESSAGE_MAP(CVdUiToolDialog, CAcUiDialog)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CVdUiToolDialog::OnAcadKeepFocus)
    ON_WM_MOUSEMOVE()
    ON_BN_CLICKED(IDHELP, &CVdUiToolDialog::OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

// Width of the folded strip, pixels.
static constexpr int kToolDialogFoldedWidth = 200;

CVdUiToolDialog::CVdUiToolDialog(CWnd* parent) : CAcUiDialog(0, parent, nullptr), m_rectUnfolded(0, 0, 0, 0) {}

CVdUiToolDialog::~CVdUiToolDialog() = default;

void CVdUiToolDialog::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
}

BOOL CVdUiToolDialog::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    GetWindowRect(&m_rectUnfolded);
    return TRUE;
}

void CVdUiToolDialog::SetAutoHide(int autoHide)
{
    m_bAutoHide = autoHide;
    if (autoHide)
        GetWindowRect(&m_rectUnfolded);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE);
}

void CVdUiToolDialog::unfoldOnMouse()
{
    if (m_bActive)
        return;
    m_bActive = 1;
    if (m_bAutoHide)
        MoveWindow(&m_rectUnfolded, TRUE);
    SetFocus();
}

void CVdUiToolDialog::OnMouseMove(UINT flags, CPoint point)
{
    unfoldOnMouse();
    CAcUiDialog::OnMouseMove(flags, point);
}

LRESULT CVdUiToolDialog::OnAcadKeepFocus(WPARAM, LPARAM)
{
    if (!m_bActive)
        return 0;
    CRect window;
    GetWindowRect(&window);
    CPoint cursor;
    GetCursorPos(&cursor);
    if (window.PtInRect(cursor))
        return 1;
    m_bActive = 0;
    acedGetAcadFrame()->SetFocus();
    if (m_bAutoHide)
    {
        // A window moved or sized while unfolded unfolds to its new place.
        m_rectUnfolded = window;
        MoveWindow(m_rectUnfolded.right - kToolDialogFoldedWidth, m_rectUnfolded.top, kToolDialogFoldedWidth,
                   GetSystemMetrics(SM_CYSMCAPTION) + 5, TRUE);
    }
    return 0;
}

void CVdUiToolDialog::OnHelp()
{
    if (!m_strHelpTheme.IsEmpty())
        vdbsHelp(GetSafeHwnd(), m_strHelpTheme, 0, 0);
}

BOOL CVdUiToolDialog::OnHelpInfo(HELPINFO*)
{
    OnHelp();
    return TRUE;
}
