/*
 * Runs window objects on top of Qt widgets: a Qt event becomes a window message, WindowProc looks
 * for a handler in the message maps, and DefWindowProc does the rest. For events sent through
 * dispatchEvent, the widget's own Qt handling waits in a Dispatch record and runs when default
 * processing is reached; two thread-local pointers carry that record and the current message down
 * the calls. Handlers may destroy the widget or the object, so several paths look at m_widget or a
 * QPointer again after sending a message. Window rectangles include the frame while Qt geometry is
 * the client area, and GetFrameInsets gives the difference.
 */
#include "ui/CWnd.h"

#include "ui/CButton.h"
#include "ui/CFont.h"
#include "ui/SysColors.h"
#include "ui/UiWindowPicture.h"
#include "ui/UiGdi.h"
#include "ui/UiPaint.h"
#include "ui/UiWidget.h"
#include "ui/WinCursor.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CWnd, CObject)

// The Qt event whose message is being handled: Default() runs the widget's own handling of it.
struct Dispatch
{
    // WindowProc claims the record when its own message number equals this one.
    UINT message;
    QEvent* event;
    // Points at the caller's function object, so the record must not outlive the dispatchEvent
    // call that has it on its stack.
    const std::function<bool(QEvent*)>* base;
    // Set before the Qt handling is called, so a handler that calls Default() twice, or one
    // reached again from inside that handling, runs it once.
    bool baseRan;
    bool baseResult;
};

namespace
{
// The message a window procedure is handling on this thread, innermost first, with the Qt
// event it came from (if any): Default() processes it. Kept outside the window objects, since a
// handler may delete its own window object.
struct UiCurrentMessage
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Null for a message that came from SendMessage or PostMessage; DefWindowProc then works
    // through its own switch instead of the widget's handling.
    Dispatch* dispatch;
};
// Points at a record on the stack of the running WindowProc, which puts the former pointer back
// before it returns. Nested messages thus form a chain along the call stack.
thread_local UiCurrentMessage* g_uiCurrentMessage = nullptr;
// Filled by dispatchEvent and emptied by the WindowProc that claims it. Without the emptying, a
// nested message with the same number would run the outer event's Qt handling.
thread_local Dispatch* g_uiPendingDispatch = nullptr;
} // namespace

namespace
{
// Builds the MK_ flags of a mouse message from Qt's state: the left button with Shift gives 0x0001
// | 0x0004 = 0x0005. At a release, Qt's buttons() no longer holds the released button, so
// WM_LBUTTONUP comes without MK_LBUTTON.
UINT mouseFlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// Runs the message for a Qt event; the widget's own handling runs when no handler takes the
// message or a handler asks for the default processing.
bool dispatchEvent(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event,
                   const std::function<bool(QEvent*)>& base)
{
    Dispatch dispatch{message, event, &base, false, true};
    // An outer event may still be pending when this one arrives, so its record is put back
    // afterwards. Putting it back also drops the pointer to the local record if an override of
    // WindowProc did not claim it.
    Dispatch* previous = g_uiPendingDispatch;
    g_uiPendingDispatch = &dispatch;
    wnd->WindowProc(message, wParam, lParam);
    g_uiPendingDispatch = previous;
    // When the Qt handling did not run, a handler took the message and Qt is told the event was
    // handled; otherwise the widget's own answer counts.
    return dispatch.baseRan ? dispatch.baseResult : true;
}

// The message of a mouse event, 0 for a button the window system has no message for.
UINT mouseMessageOf(QEvent::Type type, Qt::MouseButton button)
{
    const int kind = button == Qt::LeftButton ? 0 : button == Qt::RightButton ? 1 : button == Qt::MiddleButton ? 2 : -1;
    if (kind < 0)
        return 0;
    static const UINT messages[3][3] = {{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
                                        {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
                                        {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK}};
    // A type that is neither press nor release is taken as a double click, so callers pass just
    // the three button events. A right button release gives kind 1 and action 1, which is
    // WM_RBUTTONUP.
    const int action = type == QEvent::MouseButtonPress ? 0 : type == QEvent::MouseButtonRelease ? 1 : 2;
    return messages[kind][action];
}

// A parent hears WM_DESTROY before its children, and DestroyWindow deletes the widgets after this
// walk. A widget without a window object is still walked through, since widgets below it may have
// one.
void sendDestroyToTree(QWidget* widget)
{
    if (CWnd* wnd = vdui::windowOf(widget))
        wnd->SendMessage(WM_DESTROY);
    for (QObject* child : widget->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            sendDestroyToTree(w);
}

// Reads the text from the live widget, because the user may have edited it since the last
// SetWindowText. `kept` is the answer for a widget that has no text of its own here.
CString widgetText(const QWidget* widget, const CString& kept)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return vdui::fromQt(edit->text());
    if (auto* text = qobject_cast<const QPlainTextEdit*>(widget))
    {
        // A multiline edit gives its lines joined by CR LF, as the window system does.
        QString plain = text->toPlainText();
        plain.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return vdui::fromQt(plain);
    }
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return vdui::fromQt(combo->isEditable() ? combo->lineEdit()->text() : combo->currentText());
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return vdui::fromQt(button->text());
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return vdui::fromQt(group->title());
    // A label in another text format than plain keeps its window text in `kept`; setWidgetText
    // leaves such a label alone, so the two agree.
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->textFormat() == Qt::PlainText ? vdui::fromQt(label->text()) : kept;
    // This test comes after the control classes, so a top-level edit or button gives its contents
    // rather than a window title.
    if (widget->isWindow())
        return vdui::fromQt(widget->windowTitle());
    return kept;
}

// The counterpart of widgetText, with the same order of classes. A combo box that is not editable
// and a child widget of another class are left unchanged; the text then stays in the caller's
// m_text.
void setWidgetText(QWidget* widget, const CString& text)
{
    const QString q = vdui::toQt(text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(q);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
    {
        QString lines = q;
        // Qt separates the lines of the edit by a single line feed; widgetText puts the carriage
        // returns back when the text is read.
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        plain->setPlainText(lines);
    }
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
    {
        if (combo->isEditable())
            combo->lineEdit()->setText(q);
    }
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(q);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(q);
    else if (auto* label = qobject_cast<QLabel*>(widget))
    {
        if (label->textFormat() == Qt::PlainText)
            label->setText(q);
    }
    else if (widget->isWindow())
        widget->setWindowTitle(q);
}
} // namespace

// ---- The widget side ---------------------------------------------------------------------------

bool VdWindowAccess::event(CWnd* wnd, QWidget* widget, QEvent* event, const std::function<bool(QEvent*)>& base)
{
    // Two patterns follow. Paint, mouse, wheel, key and close events go through dispatchEvent, so
    // a handler decides whether Qt's own handling runs. Size, move, show, activation and focus
    // events let Qt's handling run first, and the message then reports what has happened.
    const QEvent::Type type = event->type();
    if (type == vdui::messageEventType())
    {
        // The arrival of a message queued by PostMessage. It has no Dispatch record, so its
        // default processing is the switch in DefWindowProc.
        auto* message = static_cast<vdui::MessageEvent*>(event);
        wnd->WindowProc(message->m_message, message->m_wParam, message->m_lParam);
        return true;
    }
    switch (type)
    {
    case QEvent::Paint:
    {
        // A WM_PAINT handler may delete the widget, and the child frames are painted after it has
        // run.
        QPointer<QWidget> alive = widget;
        bool result = true;
        {
            // The inner block ends this scope before paintChildFrames starts.
            vdui::PaintScope painting(widget);
            result = dispatchEvent(wnd, WM_PAINT, 0, 0, event, base);
        }
        // The frames of the child windows lie on this window's surface.
        if (alive)
            vdui::paintChildFrames(widget);
        return result;
    }
    case QEvent::Resize:
    {
        // Qt takes in the new size before WM_SIZE, so a handler that lays out children sees a
        // finished resize. The width goes into the low word and the height into the high word: 640
        // by 480 is sent as 0x01E00280.
        const bool result = base(event);
        wnd->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(widget->width(), widget->height()));
        return result;
    }
    case QEvent::Move:
    {
        const bool result = base(event);
        wnd->SendMessage(WM_MOVE, 0, MAKELPARAM(widget->x(), widget->y()));
        return result;
    }
    case QEvent::Show:
    case QEvent::Hide:
    {
        // A spontaneous event comes from the window system, as when the user minimizes or restores
        // the window. WM_SHOWWINDOW is sent for shows and hides that the program itself asked for.
        const bool result = base(event);
        if (!event->spontaneous())
            wnd->SendMessage(WM_SHOWWINDOW, type == QEvent::Show ? TRUE : FALSE, 0);
        return result;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    {
        // A top-level window's frame is drawn active or inactive.
        const bool result = base(event);
        // Qt passes activation events on to child widgets too, hence the test. Default processing
        // of WM_NCACTIVATE stores the state in m_frameActive, from which paintFrame chooses the
        // caption colours.
        if (widget->isWindow())
            wnd->SendMessage(WM_NCACTIVATE, type == QEvent::WindowActivate ? TRUE : FALSE, 0);
        return result;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    {
        const bool result = base(event);
        // A drop-down list or a menu opening over a window leaves the window system's focus
        // where it is: the window hears nothing of Qt's popup taking the keyboard.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason ||
            (type == QEvent::FocusOut && QApplication::activePopupWidget()))
            return result;
        // WM_KILLFOCUS names the window that takes the focus, WM_SETFOCUS the one that had it
        // (null when it is no window of the host's).
        static QPointer<QWidget> s_lostFocus;
        HWND other = nullptr;
        if (type == QEvent::FocusOut)
        {
            // Qt sends FocusOut to the old widget before FocusIn to the new one, so the FocusIn
            // branch finds the former holder here. The QPointer turns null if that widget is
            // deleted in between.
            s_lostFocus = widget;
            // At FocusOut, Qt's focusWidget() already names the new holder. The walk climbs to the
            // nearest widget with a window object, since the focus may lie on an inner widget, and
            // it ends at the top-level widget so that no window above it is named.
            for (QWidget* w = QApplication::focusWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
                if (CWnd* next = vdui::windowOf(w))
                {
                    other = next->m_hWnd;
                    break;
                }
        }
        else if (CWnd* previous = s_lostFocus ? vdui::windowOf(s_lostFocus) : nullptr; previous && previous != wnd)
            other = previous->m_hWnd;
        wnd->SendMessage(type == QEvent::FocusIn ? WM_SETFOCUS : WM_KILLFOCUS, reinterpret_cast<WPARAM>(other), 0);
        return result;
    }
    case QEvent::Timer:
    {
        // m_timers maps the id given to SetTimer to Qt's own timer id, so the search here runs
        // backwards, by value. A Qt timer that is not in the map was not started by SetTimer and
        // goes to the widget's own handling.
        const int qtId = static_cast<QTimerEvent*>(event)->timerId();
        for (const auto& [id, timer] : wnd->m_timers)
            if (timer == qtId)
            {
                // The loop is left right after the message, because the handler may call SetTimer
                // or KillTimer and change the map being walked.
                wnd->SendMessage(WM_TIMER, id, 0);
                return true;
            }
        return base(event);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const UINT message = mouseMessageOf(type, mouse->button());
        // Extra buttons, such as back and forward, have no message here and go straight to the
        // widget.
        if (message == 0)
            return base(event);
        const QPoint p = mouse->position().toPoint();
        // The position is in client coordinates and may be negative while the mouse is captured.
        // Each coordinate keeps its low 16 bits: (-5, 10) is packed as 0x000AFFFB, and
        // GET_X_LPARAM reads -5 back.
        return dispatchEvent(wnd, message, mouseFlagsOf(mouse->buttons(), mouse->modifiers()),
                             MAKELPARAM(p.x(), p.y()), event, base);
    }
    case QEvent::MouseMove:
    {
        // The window under the mouse chooses the cursor first, as the window system asks it.
        QPointer<QWidget> alive = widget;
        wnd->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        // The cursor handler may have deleted the widget or let another window object take it
        // over. The event then ends here, without WM_MOUSEMOVE; `wnd` is compared as a pointer and
        // not read.
        if (!alive || vdui::windowOf(alive) != wnd)
            return true;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint p = mouse->position().toPoint();
        return dispatchEvent(wnd, WM_MOUSEMOVE, mouseFlagsOf(mouse->buttons(), mouse->modifiers()),
                             MAKELPARAM(p.x(), p.y()), event, base);
    }
    case QEvent::Wheel:
    {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Unlike the other mouse messages, WM_MOUSEWHEEL carries screen coordinates.
        const QPoint p = wheel->globalPosition().toPoint();
        // The casts keep the sign of the turn in the high word: a delta of -120 with Ctrl held
        // gives 0xFF880008.
        const WPARAM wParam = MAKEWPARAM(mouseFlagsOf(wheel->buttons(), wheel->modifiers()),
                                         static_cast<WORD>(static_cast<short>(wheel->angleDelta().y())));
        return dispatchEvent(wnd, WM_MOUSEWHEEL, wParam, MAKELPARAM(p.x(), p.y()), event, base);
    }
    case QEvent::KeyPress:
    {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key without a virtual key code gets no WM_KEYDOWN and goes to the widget directly; its
        // text can still produce WM_CHAR below.
        const UINT vk = vdui::virtualKeyOf(key);
        QPointer<QWidget> alive = widget;
        bool result = true;
        if (vk != 0)
            result = dispatchEvent(wnd, WM_KEYDOWN, vk, MAKELPARAM(1, 0), event, base);
        else
            result = base(event);
        // The character of the key: its text, or the control character of Escape, Enter,
        // Backspace and Tab.
        UINT ch = key->text().isEmpty() ? 0 : key->text().at(0).unicode();
        // These four virtual key codes equal their control characters, for example VK_ESCAPE and
        // the escape character are both 0x1B, so `vk` can serve as the character.
        if (ch == 0 && (vk == VK_ESCAPE || vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB))
            ch = vk;
        // The WM_KEYDOWN handler may have destroyed the window, as a dialog closed by Enter does,
        // so the widget and its object are checked again. WM_CHAR is sent without a Dispatch
        // record: the widget enters the text during the key event's own handling, and the default
        // processing of WM_CHAR does not enter it a second time.
        if (alive && vdui::windowOf(alive) == wnd && ch != 0)
            wnd->SendMessage(WM_CHAR, ch, MAKELPARAM(1, 0));
        return result;
    }
    case QEvent::Close:
        // The window system's close box: WM_CLOSE, whose default processing destroys the
        // window; a handler may refuse.
        dispatchEvent(wnd, WM_CLOSE, 0, 0, event, base);
        event->ignore();
        return true;
    default:
        return base(event);
    }
}

// ---- Creation ------------------------------------------------------------------------------------

CWnd::~CWnd()
{
    // The link and the members are cleared before the widget is deleted, so nothing that runs
    // during the deletion can reach this half-destroyed object through them. The widget goes
    // whatever m_ownsWidget says; an object that must leave its widget alive has to call Detach
    // first. No WM_DESTROY is sent on this path.
    if (m_widget)
    {
        QWidget* widget = m_widget;
        if (auto* link = dynamic_cast<VdWindowLink*>(widget))
            link->m_wnd = nullptr;
        m_widget = nullptr;
        m_hWnd = nullptr;
        delete widget;
    }
}

QWidget* CWnd::CreateWidget(LPCTSTR, DWORD, QWidget* parent)
{
    // defaultFrame gives a child window with WS_BORDER a border when this flag is set.
    m_plainWindow = true;
    auto* widget = new VdWidget<QWidget>(parent);
    widget->setMouseTracking(true); // a window hears of every mouse move over it
    return widget;
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void*)
{
    return CreateEx(0, className, windowName, style, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, void*)
{
    // An object holds one window at a time, so a second creation fails and leaves the first window
    // as it is.
    if (m_widget)
        return FALSE;
    // Qt needs its application object before the first widget is made.
    vdui::ensureApplication();
    // PreCreateWindow may change this structure. Styles, class, name and placement are read back
    // from it afterwards; the parent and the id are taken from the arguments.
    CREATESTRUCT cs{};
    cs.hwndParent = parent ? parent->m_hWnd : nullptr;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    if (!PreCreateWindow(cs))
        return FALSE;
    style = static_cast<DWORD>(cs.style);
    exStyle = cs.dwExStyle;
    className = cs.lpszClass;
    windowName = cs.lpszName;
    // The structure holds a position and a size, the rectangle holds edges: x = 10 with cx = 200
    // gives left 10 and right 210.
    const RECT placed{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    return createWindow(exStyle, className, windowName, style, placed, parent, id);
}

// An override that returns FALSE stops CreateEx before a widget is made.
BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CWnd::createWindow(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id)
{
    QWidget* parentWidget = parent ? parent->m_widget : nullptr;
    // Checked before the members are written, so a child without a parent window fails and leaves
    // this object unchanged.
    if ((style & WS_CHILD) && !parentWidget)
        return FALSE;
    m_style = style;
    m_exStyle = exStyle;
    // A top-level window has no control id, so 0 is kept for it and the argument is dropped.
    m_id = (style & WS_CHILD) ? id : 0;
    m_text = windowName ? CString(windowName) : CString();
    // A top-level widget gets no Qt parent, because Qt deletes children along with their parent.
    // The given parent is kept as m_owner below instead.
    QWidget* widget = CreateWidget(className, style, (style & WS_CHILD) ? parentWidget : nullptr);
    if (!widget)
        return FALSE;
    // A top-most tool popup is a tip: it never takes the activation from the window the user
    // works in.
    if (!(style & WS_CHILD) && (exStyle & WS_EX_TOOLWINDOW) && (exStyle & WS_EX_TOPMOST))
        widget->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    m_ownsWidget = true;
    // The widget is attached before it is placed: placeWindow reads m_widget, and its
    // WM_NCCALCSIZE goes through SendMessage, which does nothing without a widget.
    attachWidget(widget);
    if (!(style & WS_CHILD) && parent)
        m_owner = parent;
    // The height is cut down for a combo box whose list drops: 200 with a size hint of 24 becomes
    // 24, while 20 stays 20. With CBS_SIMPLE the list is part of the box and the full height is
    // kept.
    int height = rect.bottom - rect.top;
    // A combo box's rectangle includes its dropped list; the box itself is one line high.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && (style & 0x3) != CBS_SIMPLE)
        height = std::min(height, combo->sizeHint().height());
    placeWindow(rect.left, rect.top, rect.right - rect.left, height);
    setWidgetText(widget, m_text);
    // The disabled state is set without WM_ENABLE, and before WM_CREATE, so the handler already
    // finds it in place.
    if (style & WS_DISABLED)
    {
        m_enabled = false;
        widget->setEnabled(false);
    }
    // WM_CREATE runs while the window is placed and named but not yet shown. The handler may
    // destroy the window, hence the second look at m_widget.
    SendMessage(WM_CREATE);
    if (!m_widget)
        return FALSE;
    // The explicit hide() matters for a child: Qt shows children together with their parent unless
    // they were hidden on purpose.
    if (style & WS_VISIBLE)
        widget->show();
    else
        widget->hide();
    return TRUE;
}

// Ties the widget and this object together in both directions. If another object held the widget,
// it is told through widgetDestroyed first, while the link still names it, and loses its window.
// OnWidgetAttached comes last, so an override finds m_widget and m_hWnd set.
void CWnd::attachWidget(QWidget* widget)
{
    auto* link = dynamic_cast<VdWindowLink*>(widget);
    if (link)
    {
        if (link->m_wnd && link->m_wnd != this)
            link->m_wnd->widgetDestroyed();
        link->m_wnd = this;
    }
    m_widget = widget;
    // A window handle is the widget's address, so handle and widget convert into each other
    // without a table.
    m_hWnd = reinterpret_cast<HWND>(widget);
    OnWidgetAttached();
}

void CWnd::widgetDestroyed()
{
    // The widget goes (or another window took it over): this object has no window any more.
    m_widget = nullptr;
    m_hWnd = nullptr;
    // The Qt timers are not killed here. They end with the widget, or, after a takeover, belong to
    // the new object, which copied this map in SubclassWindow.
    m_timers.clear();
    // Last, because an override may delete this object.
    PostNcDestroy();
}

BOOL CWnd::DestroyWindow()
{
    if (!m_widget)
        return FALSE;
    // A WM_DESTROY handler may delete the widget itself, and the guard prevents a second deletion.
    // After the deletion no member is read, since PostNcDestroy may have deleted this object too.
    QPointer<QWidget> widget = m_widget;
    sendDestroyToTree(widget);
    if (widget)
        delete widget.data();
    return TRUE;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    QWidget* widget = vdui::widgetOf(hWnd);
    // This object must have no window yet, and the widget must carry a link that can name its new
    // object.
    if (m_widget || !widget || !dynamic_cast<VdWindowLink*>(widget))
        return FALSE;
    CWnd* previous = vdui::windowOf(widget);
    // Style, id, font, owner and timers live in the window object and not in the widget, so they
    // are copied over. This has to happen before attachWidget, which makes the previous object
    // clear its timer map.
    if (previous)
    {
        m_style = previous->m_style;
        m_exStyle = previous->m_exStyle;
        m_id = previous->m_id;
        m_enabled = previous->m_enabled;
        m_owner = previous->m_owner;
        m_font = previous->m_font;
        m_text = previous->m_text;
        m_ownsWidget = previous->m_ownsWidget;
        m_timers = previous->m_timers;
        m_plainWindow = previous->m_plainWindow;
        m_childFrame = previous->m_childFrame;
        // The ownership moves with the window: one object at a time is marked as the owner.
        previous->m_ownsWidget = false;
    }
    m_widget = widget; // PreSubclassWindow sees the window as this object's
    m_hWnd = hWnd;
    // The link still names the previous object during this call; attachWidget moves it to this
    // one.
    PreSubclassWindow();
    attachWidget(widget);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    CWnd* control = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
    return control ? SubclassWindow(control->m_hWnd) : FALSE;
}

// Gives the widget up without deleting it and hands its handle to the caller. The destructor then
// finds no widget and leaves it alive.
HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    // The link is cleared if it still names this object; another object may have taken the widget
    // over.
    if (m_widget)
        if (auto* link = dynamic_cast<VdWindowLink*>(m_widget))
            if (link->m_wnd == this)
                link->m_wnd = nullptr;
    m_widget = nullptr;
    m_hWnd = nullptr;
    m_timers.clear();
    return hWnd;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    // A handle of a destroyed window (or one never made) answers null rather than being read.
    return vdui::windowOf(vdui::widgetOf(hWnd));
}

const CWnd CWnd::wndTop;

// Climbs from the widget under the point to the nearest one with a window object, so a point over
// an inner widget, such as the viewport of a scroll area, answers the control around it.
CWnd* CWnd::WindowFromPoint(POINT point)
{
    if (!QApplication::instance())
        return nullptr;
    for (QWidget* w = QApplication::widgetAt(point.x, point.y); w; w = w->parentWidget())
        if (CWnd* wnd = vdui::windowOf(w))
            return wnd;
    return nullptr;
}

LRESULT SendMessageW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    return wnd ? wnd->SendMessage(message, wParam, lParam) : 0;
}

// ---- State ---------------------------------------------------------------------------------------

BOOL CWnd::EnableWindow(BOOL enable)
{
    // The result tells whether the window was disabled before, not whether the call worked.
    // Enabling a disabled window answers TRUE, and enabling it again answers FALSE and sends no
    // WM_ENABLE. Without a widget the new state is still remembered.
    const bool wasDisabled = !m_enabled;
    const bool changed = m_enabled != (enable != FALSE);
    m_enabled = enable != FALSE;
    if (m_widget && changed)
    {
        m_widget->setEnabled(m_enabled);
        SendMessage(WM_ENABLE, m_enabled ? TRUE : FALSE);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const
{
    // Answers the window's own state. Qt's isEnabled() would also be false while a parent is
    // disabled.
    return m_enabled ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int command)
{
    if (!m_widget)
        return FALSE;
    // The result is the visibility before the call. Qt counts a window inside a hidden parent as
    // not visible.
    const BOOL wasVisible = m_widget->isVisible() ? TRUE : FALSE;
    if (command == SW_HIDE)
    {
        m_widget->hide();
        m_style &= ~WS_VISIBLE;
    }
    else
    {
        // A window shown without activation does not take the active window's place.
        const bool quiet = command == SW_SHOWNA && m_widget->isWindow();
        // The attribute is put back after the show, so a later ordinary show can activate the
        // window again.
        const bool wasQuiet = m_widget->testAttribute(Qt::WA_ShowWithoutActivating);
        if (quiet)
            m_widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
        m_widget->show();
        if (quiet)
            m_widget->setAttribute(Qt::WA_ShowWithoutActivating, wasQuiet);
        m_style |= WS_VISIBLE;
        // For a top-level window, a show with another command than SW_SHOWNA also asks for the
        // activation.
        if (command != SW_SHOWNA && m_widget->isWindow())
            m_widget->activateWindow();
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    return (m_widget && m_widget->isVisible()) ? TRUE : FALSE;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    const DWORD before = m_style;
    // Bits are removed before others are added, so a bit named in both masks ends up set.
    m_style = (m_style & ~remove) | add;
    if (m_widget)
    {
        // OnStyleModified receives the old style and finds the new one in m_style.
        if (before != m_style)
            OnStyleModified(before);
        m_widget->update();
        // Given flags place the window again, as SetWindowPos does (SWP_FRAMECHANGED: its frame).
        if (flags)
            SetWindowPos(nullptr, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return before != m_style ? TRUE : FALSE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    const DWORD before = m_exStyle;
    m_exStyle = (m_exStyle & ~remove) | add;
    if (m_widget)
    {
        m_widget->update();
        if (flags)
            SetWindowPos(nullptr, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return before != m_exStyle ? TRUE : FALSE;
}

// ---- Text and font -------------------------------------------------------------------------------

void CWnd::SetWindowText(LPCTSTR text)
{
    // The text is kept here as well as in the widget, for a window not yet created and for widgets
    // that hold no text. Null counts as an empty text.
    m_text = text ? CString(text) : CString();
    if (m_widget)
        setWidgetText(m_widget, m_text);
}

void CWnd::GetWindowText(CString& text) const
{
    text = m_widget ? widgetText(m_widget, m_text) : m_text;
}

int CWnd::GetWindowText(LPTSTR buffer, int maxCount) const
{
    if (!buffer || maxCount <= 0)
        return 0;
    CString text;
    GetWindowText(text);
    // One place is kept for the terminator: with maxCount 5, "Settings" is copied as "Sett" and
    // the result is 4.
    const int count = std::min(text.GetLength(), maxCount - 1);
    for (int i = 0; i < count; ++i)
        buffer[i] = text.GetString()[i];
    buffer[count] = L'\0';
    return count;
}

int CWnd::GetWindowTextLength() const
{
    CString text;
    GetWindowText(text);
    // Counts the text as GetWindowText gives it, so a line break in a multiline edit counts as two
    // characters.
    return text.GetLength();
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    // The pointer itself is kept and GetFont hands it out again, so the font object must stay
    // alive as long as a window refers to it.
    m_font = font;
    if (m_widget && font)
    {
        m_widget->setFont(vdui::fontOf(font->m_logFont));
        if (redraw)
            m_widget->update();
    }
}

CFont* CWnd::GetFont() const
{
    // A window without a font of its own answers that of its nearest ancestor that has one.
    if (m_font)
        return m_font;
    for (QWidget* w = m_widget ? m_widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (CWnd* wnd = vdui::windowOf(w); wnd && wnd->m_font)
            return wnd->m_font;
    return nullptr;
}

// ---- Placement -----------------------------------------------------------------------------------

RECT CWnd::GetFrameInsets() const
{
    if (!m_widget)
        return RECT{0, 0, 0, 0};
    // A top-level frame is worked out from the styles at each call, while a child's is the result
    // of its last WM_NCCALCSIZE, stored by calcChildFrame.
    return m_widget->isWindow() ? defaultFrame() : m_childFrame;
}

RECT CWnd::defaultFrame() const
{
    if (!m_widget)
        return RECT{0, 0, 0, 0};
    if (!m_widget->isWindow())
    {
        const int border = (m_plainWindow && (m_style & WS_BORDER)) ? GetSystemMetrics(SM_CXBORDER) : 0;
        return RECT{border, border, border, border};
    }
    // The widest kind of border is tested first, so WS_THICKFRAME wins when several style bits are
    // set.
    int border = 0;
    if (m_style & WS_THICKFRAME)
        border = 4;
    else if ((m_style & WS_DLGFRAME) || (m_exStyle & WS_EX_DLGMODALFRAME))
        border = GetSystemMetrics(SM_CXFIXEDFRAME);
    else if (m_style & WS_BORDER)
        border = GetSystemMetrics(SM_CXBORDER);
    // WS_CAPTION consists of two bits, one of which is WS_BORDER, so the whole mask is compared; a
    // window with WS_BORDER alone gets no caption. With a thick frame and a caption metric of 18
    // the insets are 4, 22, 4 and 4.
    const int caption =
        (m_style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics((m_exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION) : 0;
    return RECT{border, border + caption, border, border};
}

void CWnd::calcChildFrame(const RECT& window)
{
    // With wParam FALSE the message passes a plain rectangle. The structure begins with rgrc[0],
    // so a handler that reads a RECT and one that reads the structure find the same rectangle.
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = window;
    SendMessage(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params));
    const RECT& client = params.rgrc[0];
    // The insets are the difference between window and client rectangle: a window of 10, 10, 110,
    // 60 with a client of 12, 12, 108, 58 gives 2 on each side. Negative differences become 0, so
    // the client cannot reach outside the window.
    m_childFrame = RECT{std::max<LONG>(client.left - window.left, 0), std::max<LONG>(client.top - window.top, 0),
                        std::max<LONG>(window.right - client.right, 0), std::max<LONG>(window.bottom - client.bottom, 0)};
}

// Takes the rectangle with its frame, in screen coordinates for a top-level window and in the
// parent's client coordinates for a child, and gives Qt the client part.
void CWnd::placeWindow(int x, int y, int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    const bool child = !m_widget->isWindow();
    QWidget* parent = child ? m_widget->parentWidget() : nullptr;
    // The parent paints a child's frame: where it was and where it goes.
    const auto repaintFrame = [this, parent] {
        const RECT frame = m_childFrame;
        if (parent && (frame.left || frame.top || frame.right || frame.bottom))
            parent->update(m_widget->geometry().adjusted(-frame.left, -frame.top, frame.right, frame.bottom));
    };
    if (child)
    {
        // The first repaint needs the old insets and the old geometry, so it comes before
        // calcChildFrame replaces the insets. The repaint at the end covers the new place.
        repaintFrame();
        calcChildFrame(RECT{x, y, x + width, y + height});
        // WM_NCCALCSIZE runs handlers, which may have destroyed the window.
        if (!m_widget)
            return;
    }
    const RECT frame = GetFrameInsets();
    // The requested size is remembered for GetWindowRect, because Qt may not hold a client area
    // this small.
    m_requestedWidth = width;
    m_requestedHeight = height;
    // With insets of 2, a child asked for at x = 10 with width 100 gets a widget at 12 that is 96
    // wide.
    m_widget->setGeometry(x + frame.left, y + frame.top, std::max<int>(width - frame.left - frame.right, 0),
                          std::max<int>(height - frame.top - frame.bottom, 0));
    if (child)
        repaintFrame();
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (!m_widget)
        return;
    placeWindow(x, y, width, height);
    if (repaint)
        m_widget->update();
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint)
{
    if (rect)
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!m_widget)
        return FALSE;
    // The same rectangle as MoveWindow and GetWindowRect take: a top-level window's in screen
    // coordinates, frame included, a child's in its parent's client coordinates.
    RECT now{};
    if (m_widget->isWindow())
        GetWindowRect(&now);
    else
    {
        RECT screen{};
        GetWindowRect(&screen);
        // GetWindowRect answers in screen coordinates. A child's corner is mapped back into its
        // parent, so that it can be compared with x and y.
        const QPoint origin = m_widget->parentWidget()->mapFromGlobal(QPoint(screen.left, screen.top));
        now = RECT{origin.x(), origin.y(), origin.x() + screen.right - screen.left, origin.y() + screen.bottom - screen.top};
    }
    RECT placed = now;
    if (!(flags & SWP_NOMOVE))
    {
        // The far edges are shifted first, because they need the old left and top: with left 10,
        // right 110 and x = 30, right becomes 130 before left becomes 30, and the width stays 100.
        placed.right += x - placed.left;
        placed.bottom += y - placed.top;
        placed.left = x;
        placed.top = y;
    }
    if (!(flags & SWP_NOSIZE))
    {
        placed.right = placed.left + std::max(cx, 0);
        placed.bottom = placed.top + std::max(cy, 0);
    }
    // An unchanged rectangle is not placed again, except with SWP_FRAMECHANGED, which makes a
    // child work out its frame afresh.
    if (placed.left != now.left || placed.top != now.top || placed.right != now.right || placed.bottom != now.bottom ||
        (flags & SWP_FRAMECHANGED))
        placeWindow(placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top);
    // Null and a window object without a handle, such as wndTop, both bring the window to the
    // front.
    if (!(flags & SWP_NOZORDER) && (!insertAfter || insertAfter->m_hWnd == nullptr))
        m_widget->raise();
    if (flags & SWP_SHOWWINDOW)
        ShowWindow((flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    if (!rect)
        return;
    if (!m_widget)
    {
        *rect = RECT{0, 0, 0, 0};
        return;
    }
    // A top-level window's own geometry is its client area on the screen (also while the
    // window system does not show it, an empty one).
    const QPoint origin = m_widget->isWindow() ? m_widget->geometry().topLeft() : m_widget->mapToGlobal(QPoint(0, 0));
    const RECT frame = GetFrameInsets();
    // The two tests below correct sizes that Qt cannot hold. With insets of 4 and 4, a requested
    // width of 5 leaves a client width of 0, which the window system may turn into 1; the sum
    // would be 9, so the requested 5 is reported.
    int width = m_widget->width() + frame.left + frame.right;
    int height = m_widget->height() + frame.top + frame.bottom;
    // A window asked to be no larger than its frame keeps the size it was given (the window
    // system keeps a top-level client area of one pixel at least).
    if (m_widget->width() <= 1 && m_requestedWidth >= 0 && m_requestedWidth <= frame.left + frame.right)
        width = m_requestedWidth;
    if (m_widget->height() <= 1 && m_requestedHeight >= 0 && m_requestedHeight <= frame.top + frame.bottom)
        height = m_requestedHeight;
    const int left = origin.x() - frame.left;
    const int top = origin.y() - frame.top;
    *rect = RECT{left, top, left + width, top + height};
}

void CWnd::GetClientRect(LPRECT rect) const
{
    if (!rect)
        return;
    *rect = m_widget ? RECT{0, 0, m_widget->width(), m_widget->height()} : RECT{0, 0, 0, 0};
}

void CWnd::ClientToScreen(LPPOINT point) const
{
    if (!point || !m_widget)
        return;
    const QPoint p = m_widget->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
}

void CWnd::ClientToScreen(LPRECT rect) const
{
    if (!rect)
        return;
    // A RECT is laid out as two points, left with top and right with bottom, so each corner is
    // converted as a POINT in place.
    ClientToScreen(reinterpret_cast<LPPOINT>(&rect->left));
    ClientToScreen(reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::ScreenToClient(LPPOINT point) const
{
    if (!point || !m_widget)
        return;
    const QPoint p = m_widget->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    if (!rect)
        return;
    ScreenToClient(reinterpret_cast<LPPOINT>(&rect->left));
    ScreenToClient(reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    if (!m_widget)
        return;
    QRect area;
    // A top-level window is centred over its owner and a child over its parent, unless the caller
    // names another window. Without one of them, the primary screen's free area is used.
    CWnd* over = alternateOwner ? alternateOwner : (m_widget->isWindow() ? GetOwner() : GetParent());
    if (over && over->m_widget)
    {
        const QPoint origin = over->m_widget->mapToGlobal(QPoint(0, 0));
        area = QRect(origin, over->m_widget->size());
    }
    else if (QScreen* screen = QApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    // Half of the spare room goes to each side: an area of 800 by 600 at (100, 50) and a window of
    // 300 by 200 give (350, 250). The result is in screen coordinates, so a child's is mapped into
    // its parent.
    QPoint topLeft(area.x() + (area.width() - m_widget->width()) / 2, area.y() + (area.height() - m_widget->height()) / 2);
    if (!m_widget->isWindow())
        topLeft = m_widget->parentWidget()->mapFromGlobal(topLeft);
    m_widget->move(topLeft);
}

void CWnd::GetScrollRange(int bar, LPINT minPos, LPINT maxPos) const
{
    int low = 0, high = 0;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_widget))
    {
        const QScrollBar* scroll = bar == SB_VERT ? area->verticalScrollBar() : area->horizontalScrollBar();
        // A scroll bar with nothing to scroll reports 0 to 0, as does a window that is no scroll
        // area.
        if (scroll && scroll->maximum() > scroll->minimum())
        {
            low = scroll->minimum();
            high = scroll->maximum();
        }
    }
    if (minPos)
        *minPos = low;
    if (maxPos)
        *maxPos = high;
}

// ---- Painting ------------------------------------------------------------------------------------

void CWnd::Invalidate(BOOL)
{
    if (m_widget)
        m_widget->update();
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL)
{
    if (!m_widget)
        return;
    if (rect)
        m_widget->update(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
    else
        m_widget->update();
}

CDC* CWnd::GetWindowDC()
{
    // The caller owns the DC and gives it back through ReleaseDC. It gets one even when no painter
    // can be borrowed, so the result can be used without a null test.
    auto* dc = new CDC;
    if (QPainter* target = m_widget ? vdui::framePainter(m_widget) : nullptr)
        CDCAccess::borrow(*dc, target);
    if (m_widget)
        CDCAccess::setBaseFont(*dc, m_widget->font());
    return dc;
}

int CWnd::ReleaseDC(CDC* dc)
{
    delete dc;
    return dc ? 1 : 0;
}

void CWnd::paintFrame(CDC& dc)
{
    // The DC's origin is the outer corner of the frame, not the client area. The left inset is
    // taken as the border width on all sides; what frame.top has beyond it is the caption. Insets
    // of 3 and 22 give a caption from 3 to 22, 19 pixels high.
    const RECT frame = GetFrameInsets();
    if (frame.left == 0 && frame.top == 0)
        return;
    RECT window{};
    GetWindowRect(&window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const int border = frame.left;
    // The border: the window frame's colour outside, the 3-D face inside.
    if (border > 0)
    {
        dc.FillSolidRect(0, 0, width, height, GetSysColor(COLOR_WINDOWFRAME));
        // One pixel smaller on each side than the first fill, which leaves a one-pixel outline.
        dc.FillSolidRect(1, 1, width - 2, height - 2, GetSysColor(COLOR_BTNFACE));
    }
    // The caption: a band in the caption colour with the window's text.
    if (frame.top > border)
    {
        CRect caption(border, border, width - border, frame.top);
        dc.FillSolidRect(&caption, GetSysColor(m_frameActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        CString title;
        GetWindowText(title);
        caption.DeflateRect(4, 0);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(m_frameActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        dc.DrawText(title, &caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}

void CWnd::UpdateWindow()
{
    // Qt's repaint() paints before it returns, while update() waits for the event loop.
    if (m_widget && m_widget->isVisible())
        m_widget->repaint();
}

BOOL CWnd::RedrawWindow(LPCRECT rect, void*, UINT flags)
{
    if (!m_widget)
        return FALSE;
    if (flags & RDW_INVALIDATE)
        InvalidateRect(rect);
    if (flags & RDW_UPDATENOW)
        UpdateWindow();
    return TRUE;
}

// ---- Family --------------------------------------------------------------------------------------

CWnd* CWnd::GetParent() const
{
    if (!m_widget)
        return nullptr;
    // For a top-level window the owner stands in for the parent. For a child the walk skips
    // widgets that have no window object.
    if (m_widget->isWindow())
        return m_owner;
    for (QWidget* w = m_widget->parentWidget(); w; w = w->parentWidget())
        if (CWnd* wnd = vdui::windowOf(w))
            return wnd;
    return nullptr;
}

CWnd* CWnd::SetParent(CWnd* newParent)
{
    CWnd* old = GetParent();
    if (m_widget && (m_style & WS_CHILD) && newParent && newParent->m_widget)
    {
        // Qt hides a widget when its parent changes, so its state is noted and restored.
        // isHidden() is used because a child of a hidden parent is not visible although nobody hid
        // the child itself.
        const bool visible = !m_widget->isHidden();
        m_widget->setParent(newParent->m_widget);
        m_widget->setVisible(visible);
    }
    return old;
}

CWnd* CWnd::GetOwner() const
{
    return m_owner ? m_owner : GetParent();
}

CWnd* CWnd::GetDlgItem(int id) const
{
    if (!m_widget)
        return nullptr;
    // Looks at direct children, not at deeper ones, and passes over windows without WS_CHILD. With
    // duplicate ids, the first in Qt's child list wins.
    for (QObject* child : m_widget->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            if (CWnd* wnd = vdui::windowOf(w); wnd && static_cast<int>(wnd->m_id) == id && (wnd->m_style & WS_CHILD))
                return wnd;
    return nullptr;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const
{
    if (!m_widget || !control)
        return nullptr;
    // The child windows in their order, and the group of `control` among them.
    std::vector<CWnd*> children;
    for (QObject* child : m_widget->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            if (CWnd* wnd = vdui::windowOf(w); wnd && (wnd->m_style & WS_CHILD))
                children.push_back(wnd);
    const auto at = std::find(children.begin(), children.end(), control);
    if (at == children.end())
        return nullptr;
    // A group starts at a child with WS_GROUP and runs up to the one before the next WS_GROUP. The
    // search backwards ends at the first child if no start is found.
    size_t first = static_cast<size_t>(at - children.begin());
    while (first > 0 && !(children[first]->m_style & WS_GROUP))
        --first;
    size_t last = static_cast<size_t>(at - children.begin());
    while (last + 1 < children.size() && !(children[last + 1]->m_style & WS_GROUP))
        ++last;
    const size_t count = last - first + 1;
    const size_t index = static_cast<size_t>(at - children.begin()) - first;
    // Wraps around inside the group; adding `count` keeps the unsigned subtraction from going
    // below zero. In a group at places 2 to 4, the item after 4 is (2 + 1) % 3 = 0, place 2, and
    // the item before 2 is (0 + 3 - 1) % 3 = 2, place 4.
    const size_t next = previous ? (index + count - 1) % count : (index + 1) % count;
    return children[first + next];
}

void CWnd::GetDlgItem(int id, HWND* hWnd) const
{
    if (hWnd)
    {
        CWnd* item = GetDlgItem(id);
        *hWnd = item ? item->m_hWnd : nullptr;
    }
}

int CWnd::SetDlgCtrlID(int id)
{
    const int old = static_cast<int>(m_id);
    m_id = static_cast<UINT>(id);
    return old;
}

namespace
{
// The child windows of a widget, in the order they were made.
std::vector<CWnd*> childWindowsOf(const QWidget* parent)
{
    std::vector<CWnd*> windows;
    // Dialogs and popups can be Qt children as well; isWindow() leaves them out.
    for (QObject* child : parent->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            if (CWnd* wnd = vdui::windowOf(w))
                windows.push_back(wnd);
    return windows;
}
} // namespace

CWnd* CWnd::GetWindow(UINT command) const
{
    if (!m_widget)
        return nullptr;
    if (command == GW_CHILD)
    {
        const std::vector<CWnd*> children = childWindowsOf(m_widget);
        return children.empty() ? nullptr : children.front();
    }
    // GW_CHILD and GW_HWNDNEXT are the two relations answered here; others give null, as does
    // asking for the sibling of a top-level window.
    if (command != GW_HWNDNEXT || m_widget->isWindow() || !m_widget->parentWidget())
        return nullptr;
    const std::vector<CWnd*> siblings = childWindowsOf(m_widget->parentWidget());
    const auto at = std::find(siblings.begin(), siblings.end(), this);
    return (at == siblings.end() || at + 1 == siblings.end()) ? nullptr : *(at + 1);
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (!m_widget)
        return nullptr;
    return vdui::windowOf(m_widget->window());
}

// ---- Focus and mouse -----------------------------------------------------------------------------

CWnd* CWnd::SetFocus()
{
    CWnd* previous = GetFocus();
    if (m_widget)
    {
        // The focus lives in the active window: the window of the widget becomes active.
        QWidget* top = m_widget->window();
        if (top && top->isVisible() && QApplication::activeWindow() != top)
            QApplication::setActiveWindow(top);
        // The reason must not be PopupFocusReason, for which VdWindowAccess::event sends no focus
        // messages.
        m_widget->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

CWnd* CWnd::GetFocus()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (CWnd* wnd = vdui::windowOf(w))
            return wnd;
    return nullptr;
}

CWnd* CWnd::SetCapture()
{
    CWnd* previous = GetCapture();
    if (m_widget)
        m_widget->grabMouse();
    return previous;
}

CWnd* CWnd::GetCapture()
{
    return vdui::windowOf(QWidget::mouseGrabber());
}

BOOL ReleaseCapture()
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    return TRUE;
}

// ---- Controls of a dialog ------------------------------------------------------------------------

void CWnd::SetDlgItemText(int id, LPCTSTR text)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    // Emptied first, so a missing control gives an empty text and the length 0.
    text.Empty();
    if (CWnd* item = GetDlgItem(id))
        item->GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    CString text;
    // The same bits read differently by sign: 0xFFFFFFFF is written as "-1" when signed and as
    // "4294967295" when not.
    if (isSigned)
        text.Format(L"%d", static_cast<int>(value));
    else
        text.Format(L"%u", value);
    SetDlgItemText(id, text);
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    // Starts as FALSE and turns TRUE after the last check. A result of 0 can mean a real zero or a
    // failure, and this flag tells them apart.
    if (translated)
        *translated = FALSE;
    CString text;
    if (!GetDlgItem(id))
        return 0;
    GetDlgItemText(id, text);
    text.Trim();
    const std::wstring s = text.str();
    size_t i = 0;
    bool negative = false;
    // A sign is accepted in signed mode; otherwise it fails below as a character that is no digit.
    // A sign with nothing after it fails as well.
    if (isSigned && i < s.size() && (s[i] == L'-' || s[i] == L'+'))
        negative = s[i++] == L'-';
    if (i >= s.size())
        return 0;
    long long value = 0;
    for (; i < s.size(); ++i)
    {
        if (s[i] < L'0' || s[i] > L'9')
            return 0;
        value = value * 10 + (s[i] - L'0');
        // Checked after each digit, so a long row of digits stops here before `value` can
        // overflow.
        if (value > 0xFFFFFFFFLL)
            return 0;
    }
    if (negative)
        value = -value;
    // In signed mode "-2147483648" passes and "2147483648" does not. A negative number is returned
    // as its 32-bit pattern: "-5" gives 0xFFFFFFFB.
    if (isSigned && (value > 0x7FFFFFFFLL || value < -0x80000000LL))
        return 0;
    if (translated)
        *translated = TRUE;
    return static_cast<UINT>(value);
}

void CWnd::CheckDlgButton(int id, UINT check)
{
    CWnd* item = GetDlgItem(id);
    // A button class answers the check messages itself (an owner-drawn one keeps its state).
    if (item && item->IsKindOf(RUNTIME_CLASS(CButton)))
    {
        item->SendMessage(BM_SETCHECK, check);
        return;
    }
    if (item)
        if (auto* button = qobject_cast<QAbstractButton*>(item->m_widget))
            button->setChecked(check == BST_CHECKED);
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    CWnd* item = GetDlgItem(id);
    if (item && item->IsKindOf(RUNTIME_CLASS(CButton)))
        return static_cast<UINT>(item->SendMessage(BM_GETCHECK));
    if (item)
        if (auto* button = qobject_cast<QAbstractButton*>(item->m_widget))
            return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId)
{
    // Both ends of the range belong to the group, and ids without a control are passed over.
    for (int id = firstId; id <= lastId; ++id)
        CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId) const
{
    for (int id = firstId; id <= lastId; ++id)
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    return 0;
}

// ---- Messages ------------------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_widget)
        return 0;
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_widget)
        return FALSE;
    // Qt owns the event from here on and drops it if the widget is deleted first. wParam and
    // lParam are carried as they are, so what they point at must live until the event loop
    // delivers the message.
    QCoreApplication::postEvent(m_widget, new vdui::MessageEvent(message, wParam, lParam));
    return TRUE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep)
{
    if (!m_widget)
        return;
    const QObjectList children = m_widget->children();
    for (QObject* child : children)
    {
        auto* w = qobject_cast<QWidget*>(child);
        CWnd* wnd = w ? vdui::windowOf(w) : nullptr;
        if (!wnd)
            continue;
        wnd->SendMessage(message, wParam, lParam);
        if (deep)
            wnd->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A waiting Dispatch record is claimed by the first message with its number and cleared at
    // once. Messages that the handler sends in turn then find none and get the plain default
    // processing.
    Dispatch* dispatch = nullptr;
    if (g_uiPendingDispatch && g_uiPendingDispatch->message == message)
    {
        dispatch = g_uiPendingDispatch;
        g_uiPendingDispatch = nullptr;
    }
    UiCurrentMessage current{message, wParam, lParam, dispatch};
    UiCurrentMessage* previous = g_uiCurrentMessage;
    g_uiCurrentMessage = &current;
    LRESULT result = 0;
    // A handler that was found can still answer FALSE, and the message then goes on to
    // DefWindowProc.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    // The handler may have deleted this object, so from here on only locals and the thread's
    // pointer are touched.
    g_uiCurrentMessage = previous;
    return result;
}

const AFX_MSGMAP* CWnd::GetThisMessageMap()
{
    // The root of the map chain: one end marker with a null function, and no base map, which ends
    // the walk in findMessageEntry.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

namespace
{
// The first entry of the maps, derived class first, that answers the message (with the code
// and id of a command or notification).
const AFX_MSGMAP_ENTRY* findMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id, bool byCode)
{
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
    {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry && entry->pfn; ++entry)
        {
            if (entry->nMessage != message)
                continue;
            // The first match wins, so a derived class's entry hides one in its base. A command
            // entry covers a range of ids with both ends included: 100 to 105 matches 103.
            if (!byCode || (entry->nCode == code && entry->nID <= id && id <= entry->nLastID))
                return entry;
        }
        if (!map->pfnGetBaseMap)
            break;
    }
    return nullptr;
}
} // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT local = 0;
    // Map functions are given a place to write the result even when the caller wants none.
    if (!result)
        result = &local;
    if (message == WM_COMMAND)
    {
        if (OnCommand(wParam, lParam))
        {
            *result = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, result);
    // A message sent back to the control it came from. The notification code selects the entry,
    // and the id is passed as 0, so the range of a reflecting entry has to include 0.
    if (message == WM_REFLECT_BASE + WM_COMMAND || message == WM_REFLECT_BASE + WM_NOTIFY)
    {
        const bool command = message == WM_REFLECT_BASE + WM_COMMAND;
        const UINT code = command ? HIWORD(wParam) : reinterpret_cast<NMHDR*>(lParam)->code;
        const AFX_MSGMAP_ENTRY* entry = findMessageEntry(GetMessageMap(), message, code, 0, true);
        return entry ? entry->pfn(this, message, wParam, lParam, result) : FALSE;
    }
    const AFX_MSGMAP_ENTRY* entry = findMessageEntry(GetMessageMap(), message, 0, 0, false);
    return entry ? entry->pfn(this, message, wParam, lParam, result) : FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The control that sent the command gets it first, as a reflected message; this window's own
    // map is searched if the control did not take it. The high word holds the code and the low
    // word the id: id 1001 with code 0 is 0x000003E9. The test against `this` keeps a window from
    // reflecting to itself.
    CWnd* control = FromHandle(reinterpret_cast<HWND>(lParam));
    if (control && control != this && control->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
        return TRUE;
    const AFX_MSGMAP_ENTRY* entry = findMessageEntry(GetMessageMap(), WM_COMMAND, HIWORD(wParam), LOWORD(wParam), true);
    LRESULT result = 0;
    return entry ? entry->pfn(this, WM_COMMAND, wParam, lParam, &result) : FALSE;
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    CWnd* control = FromHandle(header->hwndFrom);
    if (control && control != this && control->OnChildNotify(WM_NOTIFY, wParam, lParam, result))
        return TRUE;
    // Matches the code and the id from the header; wParam is just handed on to the entry.
    const AFX_MSGMAP_ENTRY* entry =
        findMessageEntry(GetMessageMap(), WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom), true);
    return entry ? entry->pfn(this, WM_NOTIFY, wParam, lParam, result) : FALSE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT local = 0;
    // The offset keeps a control's own notifications, sent back to it, apart from those its
    // children send to it.
    return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, result ? result : &local);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // For a message made from a Qt event, the default processing is the widget's own handling of
    // that event. The numbers are compared because a handler may ask for the default processing of
    // some other message.
    if (g_uiCurrentMessage && g_uiCurrentMessage->message == message && g_uiCurrentMessage->dispatch)
    {
        Dispatch* dispatch = g_uiCurrentMessage->dispatch;
        if (!dispatch->baseRan)
        {
            dispatch->baseRan = true;
            dispatch->baseResult = (*dispatch->base)(dispatch->event);
        }
        // The widget's answer does not travel through this result; dispatchEvent reads it from the
        // record.
        return 0;
    }
    switch (message)
    {
    case WM_SETTEXT:
        SetWindowText(reinterpret_cast<LPCTSTR>(lParam));
        return TRUE;
    case WM_GETTEXTLENGTH:
        return GetWindowTextLength();
    case WM_GETTEXT:
        return GetWindowText(reinterpret_cast<LPTSTR>(lParam), static_cast<int>(wParam));
    case WM_SETFONT:
        // The parameter is a CFont pointer and not a system font handle; WM_GETFONT answers in the
        // same form.
        SetFont(reinterpret_cast<CFont*>(wParam), static_cast<BOOL>(lParam));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(GetFont());
    case WM_NCHITTEST:
    {
        // The point is in screen coordinates.
        RECT window{};
        GetWindowRect(&window);
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const auto inside = [&p](const RECT& r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; };
        if (!inside(window))
            return HTNOWHERE;
        RECT client{};
        GetClientRect(&client);
        ClientToScreen(&client);
        if (inside(client))
            return HTCLIENT;
        const RECT frame = GetFrameInsets();
        // The caption lies inside the border, whose width is the left inset, as in paintFrame. For
        // a window 200 wide at (100, 100) with insets 4, 22, 4, 4 it covers x 104 to 295 and y 104
        // to 121: (150, 110) is HTCAPTION and (101, 110) is HTBORDER.
        const RECT caption{window.left + frame.left, window.top + frame.left, window.right - frame.right, window.top + frame.top};
        return inside(caption) ? HTCAPTION : HTBORDER;
    }
    case WM_NCCALCSIZE:
        if (auto* window = reinterpret_cast<RECT*>(lParam))
        {
            const RECT frame = defaultFrame();
            window->left += frame.left;
            window->top += frame.top;
            // A window smaller than its frame gets an empty client area, not one with its edges
            // crossed.
            window->right = std::max(window->left, window->right - frame.right);
            window->bottom = std::max(window->top, window->bottom - frame.bottom);
        }
        return 0;
    case WM_NCPAINT:
    {
        CDC* dc = GetWindowDC();
        paintFrame(*dc);
        ReleaseDC(dc);
        return 0;
    }
    case WM_NCACTIVATE:
        m_frameActive = wParam != FALSE;
        return TRUE;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_SETCURSOR:
        // The standard cursor, as a window without a cursor of its own shows.
        if (GetCursor() != nullptr)
            SetCursor(nullptr);
        return FALSE;
    case WM_DRAWITEM:
    {
        // Owner drawing goes back to the control that asked for it.
        auto* drawItem = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        if (CWnd* control = drawItem ? FromHandle(drawItem->hwndItem) : nullptr)
            control->DrawItem(drawItem);
        return TRUE;
    }
    case WM_MEASUREITEM:
        // This structure names the control by id and not by handle, so the control is looked up
        // among the children.
        if (auto* measure = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam))
            if (CWnd* control = GetDlgItem(static_cast<int>(measure->CtlID)))
                control->MeasureItem(measure);
        return TRUE;
    default:
        return 0;
    }
}

LRESULT CWnd::Default()
{
    // The record is that of the innermost running message, so Default() still finds the right one
    // after the handler has sent others. Outside a message there is nothing to process.
    if (!g_uiCurrentMessage)
        return 0;
    return DefWindowProc(g_uiCurrentMessage->message, g_uiCurrentMessage->wParam, g_uiCurrentMessage->lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

void CWnd::NotifyOwner(UINT code)
{
    // For a control without an owner, GetOwner answers the parent. The packing of id and code is
    // the one OnCommand takes apart.
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_COMMAND, MAKEWPARAM(m_id, code), reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CWnd::NotifyOwner(NMHDR* header, UINT code)
{
    // Fills in the sender's fields of the caller's structure, which must not be null. It may lie
    // on the caller's stack, since the message is handled before SendMessage returns.
    header->hwndFrom = m_hWnd;
    header->idFrom = m_id;
    header->code = code;
    CWnd* owner = GetOwner();
    return owner ? owner->SendMessage(WM_NOTIFY, m_id, reinterpret_cast<LPARAM>(header)) : 0;
}

// ---- Timers --------------------------------------------------------------------------------------

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC timerProc)
{
    if (!m_widget || timerProc)
        return 0; // a timer procedure instead of WM_TIMER is not offered
    // Setting a timer whose id is in use replaces it, so two Qt timers do not run under one id.
    KillTimer(id);
    // Raised to 1 millisecond, because a Qt timer of 0 fires on every pass of the event loop.
    const int qtId = m_widget->startTimer(static_cast<int>(std::max<UINT>(elapse, 1)));
    // Qt reports a timer it could not start as 0, and no entry is made for it.
    if (qtId == 0)
        return 0;
    m_timers[id] = qtId;
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return FALSE;
    if (m_widget)
        m_widget->killTimer(it->second);
    m_timers.erase(it);
    return TRUE;
}

void CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    (bigIcon ? m_bigIcon : m_smallIcon) = icon;
}

// ---- Default handlers ----------------------------------------------------------------------------

void CWnd::OnPaint() { Default(); }
// These handlers drop their arguments because Default() takes the message from g_uiCurrentMessage.
// An override that calls its base with changed arguments still gets the default processing of the
// message as it arrived.
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcPaint() { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
// DefWindowProc has no case for colour messages and answers 0, which becomes a null brush here.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT drawItem)
{
    // Same route as the WM_DRAWITEM case of DefWindowProc: the control named in the structure
    // draws itself.
    if (CWnd* control = drawItem ? FromHandle(drawItem->hwndItem) : nullptr)
        control->DrawItem(drawItem);
}

CWnd* vdWindowFromParam(WPARAM wParam)
{
    // For messages whose wParam holds a window handle, such as WM_SETFOCUS and WM_KILLFOCUS. The
    // handle of a destroyed window gives null.
    return CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
}

CDC* vdDCFromParam(WPARAM wParam)
{
    return CDC::FromHandle(reinterpret_cast<HDC>(wParam));
}
