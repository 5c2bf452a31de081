#include "ui/UiPendingPaints.h"

#include <QApplication>
#include <QEvent>

namespace vdui
{
void processPendingPaints()
{
    if (QApplication::instance() == nullptr)
        return;
    // A widget's update() posts an update request to its window; sending only those events
    // paints what is dirty and leaves the rest of the queue alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}
} // namespace vdui
