/*
 * Wraps a QScrollBar so that the owner window, not Qt, decides where the thumb rests. A user
 * action becomes a scroll message to the owner; a handler that accepts it calls SetScrollPos or
 * SetScrollInfo, which clamps and stores the position and lets apply() copy it to the widget's
 * m_kept. The widget then goes back to m_kept. Range, page and position live in the members, so
 * they can be set and read without a widget.
 */
#include "ui/CScrollBar.h"

#include "ui/UiWidget.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

// The control that scrolled, as the class library hands it to OnHScroll and OnVScroll: a
// track bar or spin button comes typed as a scroll bar too, and handlers compare it with
// their controls' addresses.
CScrollBar* vdScrollBarFromParam(LPARAM lParam)
{
    return reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
}

namespace
{
// The signal handlers work on the widget alone, so m_kept carries a copy of m_pos for them;
// apply() writes it.
class UiScrollBarWidget : public VdWidget<QScrollBar>
{
public:
    using VdWidget<QScrollBar>::VdWidget;
    int m_kept = 0; // the position the owner set
};

UINT scrollCodeOf(int action)
{
    // The horizontal names suit a vertical bar too: Windows gives SB_LINELEFT and SB_LINEUP, and
    // the other pairs, equal values.
    switch (action)
    {
    case QAbstractSlider::SliderSingleStepSub: return SB_LINELEFT;
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINERIGHT;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGELEFT;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGERIGHT;
    case QAbstractSlider::SliderToMinimum: return SB_LEFT;
    case QAbstractSlider::SliderToMaximum: return SB_RIGHT;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return SB_ENDSCROLL;
    }
}

void sendScroll(UiScrollBarWidget* bar, UINT code, int pos)
{
    CWnd* wnd = vdui::windowOf(bar);
    CWnd* owner = wnd ? wnd->GetOwner() : nullptr;
    if (!owner)
        return;
    const UINT message = bar->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
    // Only the low 16 bits of pos travel: 70000 arrives as 4464. GetScrollInfo with SIF_TRACKPOS
    // gives the whole thumb position.
    owner->SendMessage(message, MAKEWPARAM(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(wnd->m_hWnd));
}
} // namespace

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"ScrollBar", nullptr, style, rect, parent, id);
}

QWidget* CScrollBar::CreateWidget(LPCTSTR, DWORD style, QWidget* parent)
{
    auto* bar = new UiScrollBarWidget((style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    bar->setTracking(true);
    // Qt emits actionTriggered after moving the slider position but before copying it to the
    // value, so putting the position back in the handler cancels the step.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar](int action) {
        const int wanted = bar->sliderPosition();
        const UINT code = scrollCodeOf(action);
        if (code != SB_ENDSCROLL)
            sendScroll(bar, code, code == SB_THUMBTRACK ? wanted : bar->m_kept);
        // The bar shows what the owner set, not what Qt would step to.
        if (!bar->isSliderDown())
            bar->setSliderPosition(bar->m_kept);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [bar] {
        sendScroll(bar, SB_THUMBPOSITION, bar->sliderPosition());
        sendScroll(bar, SB_ENDSCROLL, 0);
        // With tracking on, moving the slider back would raise actionTriggered and send
        // SB_THUMBTRACK after SB_ENDSCROLL.
        const QSignalBlocker quiet(bar);
        bar->setSliderPosition(bar->m_kept);
    });
    apply();
    return bar;
}

void CScrollBar::apply()
{
    auto* bar = dynamic_cast<UiScrollBarWidget*>(widget());
    if (!bar)
        return;
    const QSignalBlocker quiet(bar);
    // The last position leaves one full page in view: 0..99 with page 10 ends at 90. The outer max
    // covers a page larger than a range that has since shrunk: 0..9 with page 50 gives -40, raised
    // to 0.
    const int top = m_page > 0 ? std::max(m_min, m_max - static_cast<int>(m_page) + 1) : m_max;
    bar->setRange(m_min, top);
    bar->setPageStep(m_page > 0 ? static_cast<int>(m_page) : 10);
    bar->m_kept = m_pos;
    bar->setSliderPosition(m_pos);
}

void CScrollBar::SetScrollRange(int minPos, int maxPos, BOOL)
{
    m_min = minPos;
    m_max = std::max(minPos, maxPos);
    SetScrollPos(m_pos);
}

void CScrollBar::GetScrollRange(LPINT minPos, LPINT maxPos) const
{
    if (minPos)
        *minPos = m_min;
    if (maxPos)
        *maxPos = m_max;
}

int CScrollBar::SetScrollPos(int pos, BOOL)
{
    const int old = m_pos;
    const int top = m_page > 0 ? std::max(m_min, m_max - static_cast<int>(m_page) + 1) : m_max;
    m_pos = std::clamp(pos, m_min, top);
    apply();
    return old;
}

int CScrollBar::GetScrollPos() const
{
    return m_pos;
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO info, BOOL)
{
    if (!info)
        return FALSE;
    if (info->fMask & SIF_RANGE)
    {
        m_min = info->nMin;
        m_max = std::max(info->nMin, info->nMax);
    }
    // The range comes first because it caps the page, the position last because it depends on
    // both: 0..99 with page 200 keeps page 100, and position 50 becomes 0.
    if (info->fMask & SIF_PAGE)
        m_page = std::min<UINT>(info->nPage, static_cast<UINT>(m_max - m_min + 1));
    SetScrollPos((info->fMask & SIF_POS) ? info->nPos : m_pos);
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) const
{
    if (!info)
        return FALSE;
    // The argument decides what is filled in; the caller's own fMask is overwritten.
    info->fMask = mask;
    if (mask & SIF_RANGE)
    {
        info->nMin = m_min;
        info->nMax = m_max;
    }
    if (mask & SIF_PAGE)
        info->nPage = m_page;
    if (mask & SIF_POS)
        info->nPos = m_pos;
    if (mask & SIF_TRACKPOS)
    {
        auto* bar = qobject_cast<QScrollBar*>(widget());
        info->nTrackPos = bar ? bar->sliderPosition() : m_pos;
    }
    return TRUE;
}

void CScrollBar::ShowScrollBar(BOOL show)
{
    ShowWindow(show ? SW_SHOW : SW_HIDE);
}
