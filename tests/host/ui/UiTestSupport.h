#pragma once
// Driving windows in tests: the window system started, typing text one key event at a time
// (Cyrillic included), a recorder of message boxes, and running a modal dialog with a script.

#include "ui/VdUiApplication.h"
#include "win/WinHost.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace uitest
{
inline void startUi()
{
    // The build runs every test offscreen; a test started by hand without that setting too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vdhost::ensureUiApplication();
}

// Types the text into the widget, one press and release per character.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text)
    {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

inline void pressKey(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Records every message box and answers each with its default button.
class MessageBoxRecorder
{
public:
    MessageBoxRecorder()
    {
        m_previous = vdhost::setMessageBoxHandler([this](HWND, std::wstring_view text, std::wstring_view, UINT type) {
            texts.emplace_back(text);
            return vdhost::defaultButton(type);
        });
    }
    ~MessageBoxRecorder() { vdhost::setMessageBoxHandler(m_previous); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<std::wstring> texts;

private:
    vdhost::MessageBoxHandler m_previous;
};

// Runs `script` once the modal loop that `run` starts is running. A modal window the script
// leaves open is closed afterwards (its result is then the close box's), so that a failing
// test does not hang.
template <class Run> auto runWithScript(const std::function<void()>& script, Run run)
{
    startUi();
    QTimer::singleShot(0, [script] {
        QPointer<QWidget> modal = QApplication::activePopupWidget();
        if (!modal)
            modal = QApplication::activeModalWidget();
        script();
        if (modal && modal->isVisible())
            QTimer::singleShot(0, [modal] {
                if (modal && modal->isVisible())
                    modal->close();
            });
    });
    return run();
}

// Delivers what is posted and queued now.
inline void pumpEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
} // namespace uitest
