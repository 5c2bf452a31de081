#include "ui/CToolTipCtrl.h"

#include "ui/UiToolTipNotify.h"
#include "ui/UiWidget.h"

#include <QToolTip>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    // The tip window itself is Qt's; this window is the tool list's handle.
    if (!CWnd::CreateEx(0, L"tooltips_class32", nullptr, WS_POPUP | style, CRect(0, 0, 0, 0), parent, 0))
        return FALSE;
    SetOwner(parent);
    return TRUE;
}

CToolTipCtrl::Tool* CToolTipCtrl::find(CWnd* wnd, UINT_PTR id)
{
    for (Tool& tool : m_tools)
        if (tool.wnd == wnd && tool.id == id)
            return &tool;
    return nullptr;
}

void CToolTipCtrl::applyWholeTip(const Tool& tool) const
{
    if (tool.whole && tool.wnd && tool.wnd->widget())
        tool.wnd->widget()->setToolTip(m_active ? vdui::toQt(tool.text) : QString());
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR id)
{
    if (!m_hWnd || !wnd || !wnd->m_hWnd)
        return FALSE;
    DelTool(wnd, id);
    const bool callback = text == LPSTR_TEXTCALLBACKW;
    Tool tool{wnd, id, text && !callback ? CString(text) : CString(), callback, rect == nullptr,
              rect ? *rect : RECT{0, 0, 0, 0}};
    m_tools.push_back(tool);
    applyWholeTip(m_tools.back());
    return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id)
{
    for (auto it = m_tools.begin(); it != m_tools.end(); ++it)
        if (it->wnd == wnd && it->id == id)
        {
            if (it->whole && wnd->widget())
                wnd->widget()->setToolTip(QString());
            m_tools.erase(it);
            return;
        }
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id)
{
    if (Tool* tool = find(wnd, id))
    {
        tool->text = text ? CString(text) : CString();
        applyWholeTip(*tool);
    }
}

void CToolTipCtrl::GetText(CString& text, CWnd* wnd, UINT_PTR id) const
{
    text.Empty();
    for (const Tool& tool : m_tools)
        if (tool.wnd == wnd && tool.id == id)
            text = tool.text;
}

void CToolTipCtrl::Activate(BOOL activate)
{
    m_active = activate != FALSE;
    for (const Tool& tool : m_tools)
        applyWholeTip(tool);
    if (!m_active)
    {
        QToolTip::hideText();
        m_shown.Empty();
    }
}

CString CToolTipCtrl::textOf(const Tool& tool)
{
    if (!tool.callback)
        return tool.text;
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = m_hWnd;
    info.hdr.idFrom = tool.id;
    info.hdr.code = TTN_NEEDTEXTW;
    tool.wnd->SendMessage(WM_NOTIFY, static_cast<WPARAM>(tool.id), reinterpret_cast<LPARAM>(&info));
    if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKW)
        return CString(info.lpszText);
    return CString(info.szText);
}

void CToolTipCtrl::RelayEvent(LPMSG msg)
{
    if (!msg || msg->message != WM_MOUSEMOVE || !m_active)
        return;
    CWnd* wnd = CWnd::FromHandle(msg->hwnd);
    const POINT p{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
    for (const Tool& tool : m_tools)
        if (!tool.whole && tool.wnd == wnd && CRect(tool.rect).PtInRect(p))
        {
            const CString text = textOf(tool);
            if (text.IsEmpty())
                break;
            if (m_shown != text || !QToolTip::isVisible())
            {
                m_shown = text;
                QToolTip::showText(wnd->widget()->mapToGlobal(QPoint(p.x, p.y)), vdui::toQt(text), wnd->widget());
            }
            return;
        }
    if (!m_shown.IsEmpty())
    {
        QToolTip::hideText();
        m_shown.Empty();
    }
}
