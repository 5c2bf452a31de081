/*
 * Answers whether Ctrl, Shift or Alt is held by testing the matching flag in Qt's current keyboard
 * modifiers.
 */
#include "ui/WinKeyboard.h"

#include "ui/WinUser.h"

#include <QGuiApplication>

SHORT GetKeyState(int virtualKey)
{
    Qt::KeyboardModifier modifier = Qt::NoModifier;
    switch (virtualKey)
    {
    case VK_CONTROL:
        modifier = Qt::ControlModifier;
        break;
    case VK_SHIFT:
        modifier = Qt::ShiftModifier;
        break;
    case VK_MENU:
        modifier = Qt::AltModifier;
        break;
    default:
        return 0;
    }
    // As a SHORT, 0x8000 is negative, so callers may also test for < 0.
    return (QGuiApplication::keyboardModifiers() & modifier) ? static_cast<SHORT>(0x8000) : 0;
}
