/*
 * Finds the active Qt window's handle, checking first that an application exists to ask.
 */
#include "ui/WinActiveWindow.h"

#include "ui/CWnd.h"
#include "ui/UiWidget.h"

#include <QApplication>

HWND GetActiveWindow()
{
    if (QApplication::instance() == nullptr)
        return nullptr;
    const CWnd* window = vdui::windowOf(QApplication::activeWindow());
    return window != nullptr ? window->GetSafeHwnd() : nullptr;
}
