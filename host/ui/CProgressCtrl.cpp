/*
 * Keeps range, position and step in the object and mirrors range and position to a Qt progress bar
 * when one exists, so they can be set before the window is created.
 */
#include "ui/CProgressCtrl.h"

#include "ui/UiWidget.h"

#include <QProgressBar>

#include <algorithm>

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"msctls_progress32", nullptr, style, rect, parent, id);
}

QWidget* CProgressCtrl::CreateWidget(LPCTSTR, DWORD style, QWidget* parent)
{
    auto* bar = new VdWidget<QProgressBar>(parent);
    bar->setTextVisible(false);
    bar->setOrientation((style & 0x04) ? Qt::Vertical : Qt::Horizontal); // PBS_VERTICAL
    bar->setRange(m_lower, std::max(m_lower, m_upper));
    bar->setValue(m_pos);
    return bar;
}

void CProgressCtrl::SetRange32(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    // std::clamp needs its low bound not above the high one, so the ends are ordered first in case
    // lower exceeds upper.
    m_pos = std::clamp(m_pos, std::min(lower, upper), std::max(lower, upper));
    if (auto* bar = qobject_cast<QProgressBar*>(widget()))
    {
        bar->setRange(lower, std::max(lower, upper));
        bar->setValue(m_pos);
    }
}

void CProgressCtrl::GetRange(int& lower, int& upper) const
{
    lower = m_lower;
    upper = m_upper;
}

int CProgressCtrl::SetPos(int pos)
{
    const int old = m_pos;
    m_pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    if (auto* bar = qobject_cast<QProgressBar*>(widget()))
        bar->setValue(m_pos);
    return old;
}

int CProgressCtrl::GetPos() const
{
    return m_pos;
}

int CProgressCtrl::OffsetPos(int delta)
{
    return SetPos(m_pos + delta);
}

int CProgressCtrl::SetStep(int step)
{
    const int old = m_step;
    m_step = step;
    return old;
}

int CProgressCtrl::StepIt()
{
    const int old = m_pos;
    // Steps past an end wrap round by the excess, computed in long long to avoid int overflow in
    // the sum. In 0 to 100, 95 plus 10 gives 5, and 5 minus 10 gives 95; SetPos clamps whatever
    // still lies outside.
    long long next = static_cast<long long>(m_pos) + m_step;
    if (next > m_upper)
        next = m_lower + (next - m_upper);
    else if (next < m_lower)
        next = m_upper - (m_lower - next);
    SetPos(static_cast<int>(next));
    return old;
}
