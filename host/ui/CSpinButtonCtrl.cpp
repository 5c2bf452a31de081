/*
 * Turns a left press on the upper or lower half of the widget into one step of a bounded number.
 * Step first asks the owner with UDN_DELTAPOS, then limits or wraps the result, stores it through
 * SetPos32, which also writes the buddy's text, and finally sends WM_VSCROLL.
 */
#include "ui/CSpinButtonCtrl.h"

#include "ui/UiWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

namespace
{
// Two arrows, up over down; a press on one steps once.
class UiSpinWidget : public VdWidget<QWidget>
{
public:
    using VdWidget<QWidget>::VdWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        // With an odd height the lower arrow gets the spare pixel: 21 splits into 10 and 11.
        const int half = height() / 2;
        option.rect = QRect(0, 0, width(), half);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowUp, &option, &painter, this);
        option.rect = QRect(0, half, width(), height() - half);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(vdui::windowOf(this)))
            spin->Step(event->position().y() < height() / 2.0 ? +1 : -1);
    }
};
} // namespace

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"msctls_updown32", nullptr, style, rect, parent, id);
}

QWidget* CSpinButtonCtrl::CreateWidget(LPCTSTR, DWORD, QWidget* parent)
{
    return new UiSpinWidget(parent);
}

void CSpinButtonCtrl::SetRange32(int lower, int upper)
{
    // The ends are kept as given, even reversed, because Step reads the up arrow's direction from
    // their order.
    m_lower = lower;
    m_upper = upper;
    SetPos32(m_pos);
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    lower = m_lower;
    upper = m_upper;
}

int CSpinButtonCtrl::SetPos32(int pos)
{
    const int old = m_pos;
    // std::clamp needs its limits in order, and the range may be reversed: with 100..0, 120
    // becomes 100.
    m_pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    if (m_buddy && (GetStyle() & UDS_SETBUDDYINT))
    {
        CString text;
        text.Format(L"%d", m_pos);
        m_buddy->SetWindowText(text);
    }
    return old;
}

int CSpinButtonCtrl::GetPos32() const
{
    return m_pos;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy)
{
    CWnd* old = m_buddy;
    // Just the pointer is stored; the buddy shows the number from the next SetPos32 on.
    m_buddy = buddy;
    return old;
}

BOOL CSpinButtonCtrl::Step(int direction)
{
    // The up arrow moves towards the upper end of the range, whichever way it lies.
    const int delta = (m_upper >= m_lower ? 1 : -1) * (direction >= 0 ? 1 : -1);
    NMUPDOWN info{};
    info.iPos = m_pos;
    info.iDelta = delta;
    // The owner can refuse the step with a non-zero answer or change iDelta, which is read again
    // below.
    if (NotifyOwner(&info.hdr, UDN_DELTAPOS) != 0)
        return FALSE;
    const int low = std::min(m_lower, m_upper), high = std::max(m_lower, m_upper);
    // The wider type keeps a step beyond the int limits from overflowing. Wrapping lands on the
    // opposite end whatever the overshoot: in 0..10, 8 plus 5 gives 0, not 3.
    long long next = static_cast<long long>(m_pos) + info.iDelta;
    if (next > high)
        next = (GetStyle() & UDS_WRAP) ? low : high;
    else if (next < low)
        next = (GetStyle() & UDS_WRAP) ? high : low;
    SetPos32(static_cast<int>(next));
    // Sent after the position is stored, and also when a step at the end of the range changed
    // nothing.
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(m_pos)), reinterpret_cast<LPARAM>(m_hWnd));
    return TRUE;
}
