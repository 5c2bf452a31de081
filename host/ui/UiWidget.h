#pragma once
// The Qt side of the window classes, for the .cpp files of ui/ only: the widget template that
// links a Qt widget to its window object and turns the widget's events into the window's
// messages, the application start, and the conversions between the two worlds.

#include "ui/CWnd.h"

#include <QEvent>
#include <QString>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QPainter;

// The private door of CWnd for the widget side.
struct VdWindowAccess
{
    static void attach(CWnd* wnd, QWidget* widget) { wnd->attachWidget(widget); }
    static void destroyed(CWnd* wnd) { wnd->widgetDestroyed(); }
    // Makes the widget the window's own (destroyed with it) with the style.
    static void attachOwned(CWnd* wnd, QWidget* widget, DWORD style)
    {
        wnd->m_style = style;
        wnd->m_ownsWidget = true;
        wnd->attachWidget(widget);
    }
    // One Qt event of the window's widget; `base` runs the widget's own handling. Answers what
    // QWidget::event answers.
    static bool event(CWnd* wnd, QWidget* widget, QEvent* event, const std::function<bool(QEvent*)>& base);
    static void notify(CWnd* wnd, UINT code) { wnd->NotifyOwner(code); }
    static LRESULT notify(CWnd* wnd, NMHDR* header, UINT code) { return wnd->NotifyOwner(header, code); }
    static DWORD& style(CWnd* wnd) { return wnd->m_style; }
    static bool ownsWidget(CWnd* wnd) { return wnd->m_ownsWidget; }
};

// What every widget of a window has: the window it belongs to (null once detached).
class VdWindowLink
{
public:
    virtual ~VdWindowLink() = default;
    CWnd* m_wnd = nullptr;
};

namespace vdui
{
// The QApplication, started on first use with the C locale kept for numbers.
void ensureApplication();
// The window of a widget, or null (a widget of Qt's own, not made by a window).
CWnd* windowOf(const QWidget* widget);
// The widget of a live window handle; null for a null, stale or unknown handle.
QWidget* widgetOf(HWND hWnd);
QString toQt(const wchar_t* text);
QString toQt(const CString& text);
CString fromQt(const QString& text);
// The virtual key of a Qt key, 0 for a key that only types a character.
UINT virtualKeyOf(const QKeyEvent* key);
// The event type of posted window messages.
QEvent::Type messageEventType();

// A posted window message.
class MessageEvent : public QEvent
{
public:
    MessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(messageEventType()), m_message(message), m_wParam(wParam), m_lParam(lParam)
    {
    }
    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
};
} // namespace vdui

namespace vdui
{
// The handles of the window widgets alive now: a handle is its widget's address, so a handle of a
// destroyed window must be known as such before its widget is looked at.
void rememberHandle(const QWidget* widget);
void forgetHandle(const QWidget* widget);
bool isLiveHandle(HWND hWnd);
} // namespace vdui

// Keeps a window widget's handle known for as long as the widget lives.
class VdLiveHandle
{
public:
    explicit VdLiveHandle(const QWidget* widget) : m_widget(widget) { vdui::rememberHandle(widget); }
    ~VdLiveHandle() { vdui::forgetHandle(m_widget); }
    VdLiveHandle(const VdLiveHandle&) = delete;
    VdLiveHandle& operator=(const VdLiveHandle&) = delete;

private:
    const QWidget* m_widget;
};

// A Qt widget class made into a window's widget.
template <class Base> class VdWidget : public Base, public VdWindowLink
{
public:
    using Base::Base;
    ~VdWidget() override
    {
        if (m_wnd)
            VdWindowAccess::destroyed(m_wnd);
    }

protected:
    bool event(QEvent* e) override
    {
        if (!m_wnd)
            return Base::event(e);
        return VdWindowAccess::event(m_wnd, this, e, [this](QEvent* ev) { return Base::event(ev); });
    }

private:
    VdLiveHandle m_liveHandle{this};
};
