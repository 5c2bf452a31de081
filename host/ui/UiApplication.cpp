// The QApplication of the host and the conversions between window handles, window objects,
// widgets and texts.

#include "ui/UiWidget.h"

#include "ui/UiShippedFaces.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>

#include <clocale>
#include <unordered_set>

namespace
{
// Runs the class library's message pre-translation for keys, mouse buttons and mouse moves:
// the window the event is meant for and then its parents, up to the top-level window, see it
// first (PreTranslateMessage), as the message loop does before it dispatches a message. It runs
// once an event, where the event is delivered: an event the receiver ignores goes on to its
// parents inside QApplication::notify, as one message already pre-translated.
class UiApplicationObject : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (receiver && event && preTranslate(receiver, event))
            return true;
        return QApplication::notify(receiver, event);
    }

private:
    static bool preTranslate(QObject* target, QEvent* event)
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::MouseButtonPress &&
            type != QEvent::MouseMove)
            return false;
        QWidget* widget = qobject_cast<QWidget*>(target);
        if (!widget)
            return false;
        // A popup of Qt's own (a combo box's dropped list, a menu) is a window of its own, as
        // the window system's are: its input is no message of the window it drops from.
        CWnd* first = nullptr;
        for (QWidget* w = widget; w && !first; w = w->isWindow() ? nullptr : w->parentWidget())
            first = vdui::windowOf(w);
        if (!first)
            return false;
        MSG msg{};
        msg.hwnd = first->m_hWnd;
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove)
        {
            // The point in the client coordinates of the window the message is for, which may
            // be a parent of the widget under the mouse (a list's viewport).
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint p = first->widget()->mapFromGlobal(mouse->globalPosition()).toPoint();
            if (type == QEvent::MouseMove)
                msg.message = WM_MOUSEMOVE;
            else
                msg.message = mouse->button() == Qt::RightButton    ? WM_RBUTTONDOWN
                              : mouse->button() == Qt::MiddleButton ? WM_MBUTTONDOWN
                                                                    : WM_LBUTTONDOWN;
            msg.lParam = MAKELPARAM(p.x(), p.y());
        }
        else
        {
            auto* key = static_cast<QKeyEvent*>(event);
            msg.message = type == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
            msg.wParam = vdui::virtualKeyOf(key);
            if (msg.wParam == 0)
                return false;
        }
        // The chain is walked from the target up; a window may go away while its
        // PreTranslateMessage runs, so each step looks the next one up afresh.
        QPointer<QWidget> at = first->widget();
        while (at)
        {
            CWnd* wnd = vdui::windowOf(at);
            QPointer<QWidget> parent = at->parentWidget();
            const bool topLevel = at->isWindow();
            if (wnd && wnd->PreTranslateMessage(&msg))
                return true;
            if (topLevel)
                break;
            at = parent;
        }
        return false;
    }
};
} // namespace

namespace vdui
{
void ensureApplication()
{
    if (QApplication::instance())
    {
        registerShippedFaces();
        return;
    }
    static int argc = 1;
    static char name[] = "vdhost";
    static char* argv[] = {name, nullptr};
    // Kept for the life of the process: windows are made and destroyed until the end.
    new UiApplicationObject(argc, argv);
    // Qt sets the process locale from the environment; numbers are read and written in the C
    // locale everywhere in the host.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    // Every window draws with the faces the host ships.
    registerShippedFaces();
}

CWnd* windowOf(const QWidget* widget)
{
    auto* link = dynamic_cast<const VdWindowLink*>(widget);
    return link ? link->m_wnd : nullptr;
}

namespace
{
std::unordered_set<const QWidget*>& liveHandles()
{
    static std::unordered_set<const QWidget*> handles;
    return handles;
}
} // namespace

void rememberHandle(const QWidget* widget)
{
    liveHandles().insert(widget);
}

void forgetHandle(const QWidget* widget)
{
    liveHandles().erase(widget);
}

bool isLiveHandle(HWND hWnd)
{
    return liveHandles().count(reinterpret_cast<const QWidget*>(hWnd)) != 0;
}

QWidget* widgetOf(HWND hWnd)
{
    // A handle is only an address: one of a destroyed window (or one never made) is not read.
    return isLiveHandle(hWnd) ? reinterpret_cast<QWidget*>(hWnd) : nullptr;
}

QString toQt(const wchar_t* text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

QString toQt(const CString& text)
{
    return QString::fromWCharArray(text.GetString(), text.GetLength());
}

CString fromQt(const QString& text)
{
    return CString(text.toStdWString());
}

QEvent::Type messageEventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

UINT virtualKeyOf(const QKeyEvent* key)
{
    const int k = key->key();
    // The digits of the numeric keypad have keys of their own.
    if (k >= Qt::Key_0 && k <= Qt::Key_9 && (key->modifiers() & Qt::KeypadModifier))
        return static_cast<UINT>(VK_NUMPAD0 + (k - Qt::Key_0));
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return static_cast<UINT>(k); // the same codes as the virtual keys
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return static_cast<UINT>(VK_F1 + (k - Qt::Key_F1));
    switch (k)
    {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: break;
    }
    // A key that types a character (a Cyrillic letter among them) has no virtual key of its
    // own here; WM_CHAR carries it.
    return 0;
}
} // namespace vdui
