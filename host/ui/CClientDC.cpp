/*
 * Joins the context to the window's painting if one is under way; otherwise it only takes the
 * widget's font, for measuring.
 */
#include "ui/CClientDC.h"

#include "ui/CWnd.h"
#include "ui/UiGdi.h"
#include "ui/UiPaint.h"

#include <QPainter>
#include <QWidget>

CClientDC::CClientDC(CWnd* wnd) : m_pWnd(wnd)
{
    QWidget* widget = wnd ? wnd->widget() : nullptr;
    if (widget && vdui::isPainting(widget))
    {
        // A painter already registered for the widget is shared; without one the context starts on
        // the widget itself.
        if (QPainter* target = vdui::paintTarget(widget))
            borrow(target);
        else
            beginOn(widget);
    }
    if (widget)
        CDCAccess::setBaseFont(*this, widget->font());
}

CClientDC::~CClientDC() = default;
