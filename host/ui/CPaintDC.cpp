/*
 * Begins painting on the window's widget only while that widget is painting; its font is set
 * either way.
 */
#include "ui/CPaintDC.h"

#include "ui/CWnd.h"
#include "ui/UiGdi.h"
#include "ui/UiPaint.h"

#include <QPainter>
#include <QWidget>

CPaintDC::CPaintDC(CWnd* wnd) : m_pWnd(wnd)
{
    QWidget* widget = wnd ? wnd->widget() : nullptr;
    if (widget && vdui::isPainting(widget))
        beginOn(widget);
    if (widget)
        CDCAccess::setBaseFont(*this, widget->font());
}

CPaintDC::~CPaintDC() = default;
