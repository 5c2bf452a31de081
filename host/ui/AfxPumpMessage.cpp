/*
 * Handles one round of Qt events, blocking until something arrives, and tells the caller whether
 * to go on looping.
 */
#include "ui/AfxPumpMessage.h"

#include "ui/UiWidget.h"

#include <QCoreApplication>
#include <QEventLoop>

BOOL AfxPumpMessage()
{
    vdui::ensureApplication();
    if (!QCoreApplication::instance() || QCoreApplication::closingDown())
        return FALSE;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return TRUE;
}
