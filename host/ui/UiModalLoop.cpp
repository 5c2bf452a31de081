/*
 * Blocks the caller in a nested event loop; m_ended is never reset, so an ended object cannot run
 * again.
 */
#include "ui/UiModalLoop.h"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace vdui
{
void ModalLoop::run(QWidget* window)
{
    if (!window || m_ended || m_loop)
        return;
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    m_loop = &loop;
    // show() can run code that calls end() while m_loop is still null; only m_ended records that.
    if (!m_ended)
        loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
}

void ModalLoop::end()
{
    m_ended = true;
    if (m_loop)
        m_loop->quit();
}
} // namespace vdui
