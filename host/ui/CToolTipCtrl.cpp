/*
 * Shows tips in two ways, depending on the tool. A tool for a whole window hands its text to that
 * window's widget, and Qt shows it. A tool for a rectangle is served by RelayEvent, which looks
 * for the tool under the mouse, gets its text and has showTip size, announce and place the
 * control's own label. m_shown holds the text of that label and is empty when it is hidden, so
 * code that shows or hides the tip must keep it in step.
 */
#include "ui/CToolTipCtrl.h"

#include "ui/UiToolTipNotify.h"
#include "ui/UiWidget.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QToolTip>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace
{
// The room round a tip's text: the label's margin and its one-pixel frame.
constexpr int kTipMargin = 3;
// Both sides together: 2 * (3 + 1) = 8 pixels in width and in height.
constexpr int kTipChrome = 2 * (kTipMargin + 1);
} // namespace

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    // A top-most tool window: a tip that never takes the activation.
    if (!CWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"tooltips_class32", nullptr, WS_POPUP | style,
                        CRect(0, 0, 0, 0), parent, 0))
        return FALSE;
    SetOwner(parent);
    return TRUE;
}

QWidget* CToolTipCtrl::CreateWidget(LPCTSTR, DWORD, QWidget* parent)
{
    auto* label = new VdWidget<QLabel>(parent);
    label->setTextFormat(Qt::PlainText);
    label->setMargin(kTipMargin);
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
    label->setAutoFillBackground(true);
    label->setForegroundRole(QPalette::ToolTipText);
    label->setBackgroundRole(QPalette::ToolTipBase);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void CToolTipCtrl::PostNcDestroy()
{
    m_tools.clear();
    m_shown.Empty();
}

int CToolTipCtrl::SetMaxTipWidth(int width)
{
    const int previous = m_maxWidth;
    // Each negative width becomes -1. A width of 0 is stored as it is, but showTip breaks lines
    // only for widths above 0.
    m_maxWidth = width < 0 ? -1 : width;
    return previous;
}

LRESULT CToolTipCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case TTM_SETMAXTIPWIDTH: return SetMaxTipWidth(static_cast<int>(lParam));
    case TTM_GETMAXTIPWIDTH: return GetMaxTipWidth();
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CToolTipCtrl::showTip(const Tool& tool, const CString& text, POINT at)
{
    auto* label = qobject_cast<QLabel*>(widget());
    if (!label || !tool.wnd || !tool.wnd->widget())
        return;
    // Set before the window is told, so that the check after the message can see whether the tip
    // was closed or replaced in between.
    m_shown = text;
    const QString q = vdui::toQt(text);
    label->setText(q);
    QSize size;
    if (m_maxWidth > 0)
    {
        // The text's lines broken at words to fit, no narrower than they need.
        label->setWordWrap(true);
        // The chrome is taken off for the text and added again for the label: a maximum of 200
        // leaves 192 for the lines, and a text 100 wide gives a label of 108. The height of 1 <<
        // 20 serves as no limit.
        const QRect lines = QFontMetrics(label->font()).boundingRect(QRect(0, 0, std::max(m_maxWidth - kTipChrome, 1), 1 << 20),
                                                                     Qt::TextWordWrap, q);
        size = QSize(std::min(lines.width() + kTipChrome, m_maxWidth), lines.height() + kTipChrome);
    }
    else
    {
        label->setWordWrap(false);
        size = label->sizeHint();
    }
    label->resize(size);
    // The tool may go while its window hears of the tip.
    CWnd* const toolWnd = tool.wnd;
    QPointer<QWidget> toolWidget = toolWnd->widget();
    NMHDR show{};
    show.hwndFrom = m_hWnd;
    show.idFrom = tool.id;
    show.code = TTN_SHOW;
    // The handler may also destroy the tip itself; the guarded pointer then turns null and the
    // label is not touched again.
    QPointer<QWidget> alive = label;
    const LRESULT placed = toolWnd->SendMessage(WM_NOTIFY, static_cast<WPARAM>(tool.id), reinterpret_cast<LPARAM>(&show));
    if (!alive || !toolWidget || m_shown != text)
        return; // the window closed the tip or showed another meanwhile
    if (placed == 0)
    {
        // Below and right of the mouse, clear of the cursor.
        const QPoint mouse = toolWidget->mapToGlobal(QPoint(at.x, at.y));
        label->move(mouse + QPoint(0, 20));
    }
    ShowWindow(SW_SHOWNA);
}

void CToolTipCtrl::hideTip()
{
    m_shown.Empty();
    if (widget())
        widget()->hide();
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
    // An earlier tool with the same window and id goes first, so the pair stays unique and find
    // has one answer.
    DelTool(wnd, id);
    // The callback mark is an address of -1, not a text, so it is compared as a pointer and not
    // copied.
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
            // The tip was given to the widget by applyWholeTip and would go on showing after the
            // tool is gone.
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
    // Set before the loop because applyWholeTip reads it to choose between the text and an empty
    // tip.
    m_active = activate != FALSE;
    for (const Tool& tool : m_tools)
        applyWholeTip(tool);
    if (!m_active)
        hideTip();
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
    // The window may answer with a pointer or fill szText. The record starts zeroed, so an
    // untouched one yields an empty text and no tip.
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
    // The first matching tool in the order of adding decides where rectangles overlap.
    for (const Tool& tool : m_tools)
        if (!tool.whole && tool.wnd == wnd && CRect(tool.rect).PtInRect(p))
        {
            const CString text = textOf(tool);
            // Leaves the loop for the hiding below, as if no tool were under the mouse.
            if (text.IsEmpty())
                break;
            // Moves within the same tip do nothing more, so the window does not hear TTN_SHOW for
            // every move and the tip stays where it first appeared.
            if (m_shown != text || !IsWindowVisible())
                showTip(tool, text, p);
            return;
        }
    if (!m_shown.IsEmpty())
        hideTip();
}
