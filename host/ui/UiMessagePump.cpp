#include "ui/UiMessagePump.h"

#include <QApplication>
#include <QEventLoop>

namespace vdui
{
void pumpMessages()
{
    if (QApplication::instance() == nullptr)
        return;
    // Posted events first (the windows' posted messages travel as such), then whatever the
    // window system has for the application, without blocking.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
} // namespace vdui
