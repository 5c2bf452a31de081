#include "ui/CFrameWnd.h"

#include "ui/UiWidget.h"

#include <QWidget>

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

void CFrameWnd::BeginModalState()
{
    if (m_cModalStack++ > 0)
        return;
    m_disabledForModal = IsWindowEnabled() != FALSE;
    if (m_disabledForModal)
        EnableWindow(FALSE);
}

void CFrameWnd::EndModalState()
{
    if (m_cModalStack == 0 || --m_cModalStack > 0)
        return;
    if (m_disabledForModal)
        EnableWindow(TRUE);
    m_disabledForModal = false;
}

BOOL CFrameWnd::InModalState() const
{
    return m_cModalStack != 0 ? TRUE : FALSE;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay)
{
    if (!bar)
        return;
    if (delay)
        bar->showLater(show);
    else
        bar->showNow(show);
}

void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD style)
{
    if (!bar || !bar->widget())
        return;
    QWidget* window = bar->widget();
    bar->m_dwStyle = (bar->m_dwStyle & ~CBRS_ALIGN_ANY) | (style & CBRS_ALIGN_ANY) | CBRS_FLOATING;
    if (!window->isWindow())
    {
        const bool shown = !window->isHidden();
        QWidget* owner = widget() ? widget()->window() : nullptr;
        window->setParent(owner, Qt::Tool);
        DWORD& windowStyle = VdWindowAccess::style(bar);
        // The bar is the floating window's client area: its caption is the window system's
        // (the bar's own window rectangle has no frame).
        windowStyle = (windowStyle & ~WS_CHILD) | WS_POPUP;
        bar->SetOwner(this);
        window->setVisible(shown);
    }
    // The point is where the bar's window rectangle (GetWindowRect) begins.
    window->setGeometry(point.x, point.y, window->width(), window->height());
}
