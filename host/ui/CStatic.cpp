/*
 * Builds the label behind a static control and passes its mouse clicks on to the owner.
 * CreateWidget turns the style bits into alignment, word wrap and frame once, when the widget is
 * made. SetIcon and SetBitmap keep the handle in the object and put a picture made from it on the
 * label. Both draw on the same label, so the later call decides what is seen.
 */
#include "ui/CStatic.h"

#include "ui/CBitmap.h"
#include "ui/UiGdi.h"
#include "ui/UiWidget.h"
#include "ui/VdUiResources.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace
{
class UiStaticWidget : public VdWidget<QLabel>
{
public:
    using VdWidget<QLabel>::VdWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        QLabel::mousePressEvent(event);
        // The style is read at the click, so SS_NOTIFY counts as it stands then. In a double click
        // the first press sends STN_CLICKED and the second arrives below as STN_DBLCLK.
        if (CWnd* wnd = vdui::windowOf(this); wnd && (wnd->GetStyle() & SS_NOTIFY) && event->button() == Qt::LeftButton)
            VdWindowAccess::notify(wnd, STN_CLICKED);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QLabel::mouseDoubleClickEvent(event);
        if (CWnd* wnd = vdui::windowOf(this); wnd && (wnd->GetStyle() & SS_NOTIFY) && event->button() == Qt::LeftButton)
            VdWindowAccess::notify(wnd, STN_DBLCLK);
    }
};
} // namespace

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"Static", text, style, rect, parent, id);
}

QWidget* CStatic::CreateWidget(LPCTSTR, DWORD style, QWidget* parent)
{
    auto* label = new UiStaticWidget(parent);
    label->setTextFormat(Qt::PlainText);
    // The kind is a number within the mask, not a set of flags, hence the comparisons with ==.
    const DWORD kind = style & SS_TYPEMASK;
    label->setAlignment(kind == SS_CENTER ? Qt::AlignHCenter | Qt::AlignTop
                        : kind == SS_RIGHT ? Qt::AlignRight | Qt::AlignTop
                                           : Qt::AlignLeft | Qt::AlignTop);
    // Text statics break their text at spaces to the next line, as the window system's do,
    // unless told not to.
    label->setWordWrap(kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT);
    if (style & SS_SUNKEN)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

HICON CStatic::SetIcon(HICON icon)
{
    const HICON old = m_icon;
    m_icon = icon;
    if (auto* label = qobject_cast<QLabel*>(widget()))
    {
        const QImage image = vdui::imageOfIcon(icon);
        label->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    }
    return old;
}

HBITMAP CStatic::SetBitmap(HBITMAP bitmap)
{
    const HBITMAP old = m_bitmap;
    m_bitmap = bitmap;
    if (auto* label = qobject_cast<QLabel*>(widget()))
    {
        CBitmap* object = CBitmap::FromHandle(bitmap);
        // The pixmap is a copy: later drawing into the bitmap shows only after another SetBitmap.
        if (object && object->data() && !object->data()->image.isNull())
            label->setPixmap(QPixmap::fromImage(object->data()->image));
        else
            label->setPixmap(QPixmap());
    }
    return old;
}
