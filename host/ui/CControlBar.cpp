#include "ui/CControlBar.h"

#include <QObject>
#include <QTimer>
#include <QWidget>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

CControlBar::~CControlBar()
{
    // A show still waiting dies with the bar.
    delete m_delayGuard;
}

void CControlBar::showNow(BOOL show)
{
    m_delayedShow = -1;
    ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}

void CControlBar::showLater(BOOL show)
{
    if (!widget())
    {
        showNow(show); // no window: nothing to lay out later
        return;
    }
    const bool queued = m_delayedShow != -1;
    m_delayedShow = show ? 1 : 0;
    if (queued)
        return;
    if (!m_delayGuard)
        m_delayGuard = new QObject;
    QTimer::singleShot(0, m_delayGuard, [this] { applyDelayedShow(); });
}

void CControlBar::applyDelayedShow()
{
    if (m_delayedShow != -1)
        showNow(m_delayedShow ? TRUE : FALSE);
}
