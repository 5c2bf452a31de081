/*
 * Drives a QSlider that moves at once and then tells its owner, so a handler already finds the new
 * position in GetPos. Range, position and step sizes are held by the Qt widget alone: without one
 * the setters do nothing and the getters answer 0. Changes made through the methods are silent;
 * the owner hears of what arrives through the two signals connected in CreateWidget.
 */
#include "ui/CSliderCtrl.h"

#include "ui/UiWidget.h"

#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

namespace
{
QSlider* sliderOf(QWidget* widget)
{
    return qobject_cast<QSlider*>(widget);
}

void sendSliderScroll(QSlider* slider, UINT code, int pos)
{
    CWnd* wnd = vdui::windowOf(slider);
    CWnd* owner = wnd ? wnd->GetOwner() : nullptr;
    if (!owner)
        return;
    const UINT message = slider->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
    // The message holds the low 16 bits of pos; a handler for a range beyond 65535 has to ask
    // GetPos.
    owner->SendMessage(message, MAKEWPARAM(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(wnd->m_hWnd));
}
} // namespace

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"msctls_trackbar32", nullptr, style, rect, parent, id);
}

QWidget* CSliderCtrl::CreateWidget(LPCTSTR, DWORD style, QWidget* parent)
{
    auto* slider = new VdWidget<QSlider>((style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    slider->setRange(0, 100);
    slider->setSingleStep(1);
    slider->setPageStep(20);
    QObject::connect(slider, &QAbstractSlider::actionTriggered, slider, [slider](int action) {
        // The new position first (as Qt will set it), then the owner hears of it.
        int pos = slider->sliderPosition();
        // A drag keeps this code and the slider position as it is. The steps below start from
        // value(), which still holds the old position while Qt has already moved sliderPosition();
        // adding to the latter would step twice.
        UINT code = TB_THUMBTRACK;
        switch (action)
        {
        case QAbstractSlider::SliderSingleStepSub: pos = slider->value() - slider->singleStep(), code = TB_LINEUP; break;
        case QAbstractSlider::SliderSingleStepAdd: pos = slider->value() + slider->singleStep(), code = TB_LINEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: pos = slider->value() - slider->pageStep(), code = TB_PAGEUP; break;
        case QAbstractSlider::SliderPageStepAdd: pos = slider->value() + slider->pageStep(), code = TB_PAGEDOWN; break;
        case QAbstractSlider::SliderToMinimum: pos = slider->minimum(), code = TB_TOP; break;
        case QAbstractSlider::SliderToMaximum: pos = slider->maximum(), code = TB_BOTTOM; break;
        default: break;
        }
        // From 90 in 0..100, a page step of 20 gives 110 and ends at 100.
        pos = std::clamp(pos, slider->minimum(), slider->maximum());
        {
            // Qt would update the value only after this handler returns, so it is set here for the
            // owner to read; the blocker keeps valueChanged from firing.
            const QSignalBlocker quiet(slider);
            slider->setSliderPosition(pos);
            slider->setValue(pos);
        }
        sendSliderScroll(slider, code, pos);
        // A step is complete in itself and ends at once; a drag gets its TB_ENDTRACK on release.
        if (code != TB_THUMBTRACK)
            sendSliderScroll(slider, TB_ENDTRACK, pos);
    });
    QObject::connect(slider, &QAbstractSlider::sliderReleased, slider, [slider] {
        sendSliderScroll(slider, TB_THUMBPOSITION, slider->sliderPosition());
        sendSliderScroll(slider, TB_ENDTRACK, slider->sliderPosition());
    });
    return slider;
}

void CSliderCtrl::SetRange(int minPos, int maxPos, BOOL)
{
    if (QSlider* slider = sliderOf(widget()))
    {
        const QSignalBlocker quiet(slider);
        // A maximum below the minimum collapses the range onto the minimum, and Qt pulls the value
        // inside.
        slider->setRange(minPos, std::max(minPos, maxPos));
    }
}

// A minimum above the current maximum takes the maximum along: 150 on 0..100 gives 150..150. When
// moving both ends, set the minimum first: going from 200..300 to 0..100 the other way round stops
// at 200..200 and ends as 0..200.
void CSliderCtrl::SetRangeMin(int minPos, BOOL redraw)
{
    SetRange(minPos, GetRangeMax(), redraw);
}

void CSliderCtrl::SetRangeMax(int maxPos, BOOL redraw)
{
    SetRange(GetRangeMin(), maxPos, redraw);
}

int CSliderCtrl::GetRangeMin() const
{
    QSlider* slider = sliderOf(widget());
    return slider ? slider->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const
{
    QSlider* slider = sliderOf(widget());
    return slider ? slider->maximum() : 0;
}

void CSliderCtrl::SetPos(int pos)
{
    if (QSlider* slider = sliderOf(widget()))
    {
        const QSignalBlocker quiet(slider);
        slider->setValue(pos);
    }
}

int CSliderCtrl::GetPos() const
{
    QSlider* slider = sliderOf(widget());
    return slider ? slider->value() : 0;
}

int CSliderCtrl::SetLineSize(int size)
{
    QSlider* slider = sliderOf(widget());
    if (!slider)
        return 0;
    const int old = slider->singleStep();
    slider->setSingleStep(size);
    return old;
}

int CSliderCtrl::GetLineSize() const
{
    QSlider* slider = sliderOf(widget());
    return slider ? slider->singleStep() : 0;
}

int CSliderCtrl::SetPageSize(int size)
{
    QSlider* slider = sliderOf(widget());
    if (!slider)
        return 0;
    const int old = slider->pageStep();
    slider->setPageStep(size);
    return old;
}

int CSliderCtrl::GetPageSize() const
{
    QSlider* slider = sliderOf(widget());
    return slider ? slider->pageStep() : 0;
}

void CSliderCtrl::SetTicFreq(int frequency)
{
    if (QSlider* slider = sliderOf(widget()))
    {
        // The interval is in position units, so 10 on 0..100 marks 0, 10, 20 and so on; zero or
        // less hides the marks. On a vertical slider TicksBelow means the right side.
        slider->setTickInterval(frequency);
        slider->setTickPosition(frequency > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
    }
}
