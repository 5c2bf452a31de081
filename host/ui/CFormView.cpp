/*
 * Builds a child view from a dialog template and runs its data exchange. Create makes the window,
 * then the controls, whose objects the view owns in m_templateControls and deletes itself.
 * OnInitialUpdate fills them from the members, and UpdateData turns a CUserException thrown during
 * the exchange into FALSE.
 */
#include "ui/CFormView.h"

#include "ui/CDataExchange.h"
#include "ui/CUserException.h"
#include "ui/UiControlFactory.h"
#include "ui/UiGdi.h"
#include "ui/UiToolTipNotify.h"
#include "ui/UiWidget.h"
#include "ui/VdUiResources.h"
#include "win/WinHost.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFormView, CView)

CFormView::CFormView(UINT templateId) : m_templateId(templateId) {}

CFormView::~CFormView()
{
    // The window is taken down while its control objects still exist; they are deleted after it.
    DestroyWindow();
    for (CWnd* control : m_templateControls)
        delete control;
}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id, void*)
{
    if (m_hWnd || !parent || !parent->widget())
        return FALSE;
    const vdhost::UiDialogTemplate* found = vdhost::findDialogTemplate(vdhost::currentUiResourceModule(), m_templateId);
    if (!found)
        return FALSE;
    // Copy what the window needs: the table may be replaced while the view lives.
    const vdhost::UiDialogTemplate layout = *found;
    if (!CView::Create(nullptr, nullptr, (style & ~WS_POPUP) | WS_CHILD, rect, parent, id))
        return FALSE;
    // The controls are child widgets and take this font over from the view.
    widget()->setFont(vdui::dialogFont());
    // When the view is created again after its window was destroyed, the control objects of the
    // earlier window are still held here.
    for (CWnd* control : m_templateControls)
        delete control;
    UINT defaultId = 0; // Enter is the view's own business
    m_templateControls = vdui::makeTemplateControls(this, layout, defaultId);
    return TRUE;
}

void CFormView::OnInitialUpdate()
{
    // The controls show the members before the base class does its own first update.
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

BOOL CFormView::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try
    {
        DoDataExchange(&dx);
    }
    catch (CUserException* e)
    {
        // Only this exception means a refused entry; others pass through to the caller.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CFormView::DoDataExchange(CDataExchange*) {}

void CFormView::OnDraw(CDC*) {}

BOOL CFormView::PreTranslateMessage(MSG* msg)
{
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_F1)
    {
        HELPINFO info;
        // With no window focused, the control id and handle stay zero.
        std::memset(&info, 0, sizeof(info));
        info.cbSize = sizeof(info);
        info.iContextType = HELPINFO_WINDOW;
        if (CWnd* focus = CWnd::GetFocus())
        {
            info.iCtrlId = focus->GetDlgCtrlID();
            info.hItemHandle = reinterpret_cast<HANDLE>(focus->GetSafeHwnd());
        }
        SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        // The key counts as handled, so it does not reach the focused control.
        return TRUE;
    }
    return CView::PreTranslateMessage(msg);
}
