// The message-box route of MessageBoxW as a real box, and the public start of the window system.

#include "ui/CWnd.h"
#include "ui/UiWidget.h"
#include "ui/VdUiApplication.h"
#include "win/WinHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace
{
struct UiBoxButton
{
    int id;
    const char* text;
};

// The buttons of a box type, in their order (the Russian captions of the product's boxes).
std::vector<UiBoxButton> boxButtons(UINT type)
{
    switch (type & MB_TYPEMASK)
    {
    case MB_OKCANCEL: return {{IDOK, "ОК"}, {IDCANCEL, "Отмена"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "Прервать"}, {IDRETRY, "Повтор"}, {IDIGNORE, "Пропустить"}};
    case MB_YESNOCANCEL: return {{IDYES, "Да"}, {IDNO, "Нет"}, {IDCANCEL, "Отмена"}};
    case MB_YESNO: return {{IDYES, "Да"}, {IDNO, "Нет"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "Повтор"}, {IDCANCEL, "Отмена"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, "Отмена"}, {IDTRYAGAIN, "Повторить"}, {IDCONTINUE, "Продолжить"}};
    default: return {{IDOK, "ОК"}};
    }
}

// Shows the box and blocks in its event loop until it is answered, then maps the clicked button
// back to its id through the pairs in made.
int windowMessageBox(HWND owner, std::wstring_view text, std::wstring_view caption, UINT type)
{
    vdui::ensureApplication();
    // A handle that is not live gives null, and the box then opens without a parent.
    QWidget* parent = owner ? vdui::widgetOf(owner) : nullptr;
    QMessageBox box(parent);
    box.setWindowTitle(QString::fromWCharArray(caption.data(), static_cast<qsizetype>(caption.size())));
    box.setText(QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size())));
    // The type carries the buttons and the icon in separate bit groups; an icon value with no case
    // here leaves the box without an icon.
    switch (type & MB_ICONMASK)
    {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    const std::vector<UiBoxButton> buttons = boxButtons(type);
    const int defaultId = vdhost::defaultButton(type);
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const UiBoxButton& b : buttons)
    {
        // With custom buttons the result of exec() is not the Windows id, so each button is
        // remembered beside its id.
        QPushButton* button = box.addButton(QString::fromUtf8(b.text), QMessageBox::ActionRole);
        made.emplace_back(button, b.id);
        if (b.id == defaultId)
            box.setDefaultButton(button);
        // Escape answers Cancel, or OK when that is the only button; a Yes/No box is given no
        // escape button here.
        if (b.id == IDCANCEL || (buttons.size() == 1 && b.id == IDOK))
            box.setEscapeButton(button);
    }
    box.exec();
    for (const auto& [button, id] : made)
        if (box.clickedButton() == button)
            return id;
    // Closed without a button: the Cancel answer when the box has one, else its first button.
    for (const UiBoxButton& b : buttons)
        if (b.id == IDCANCEL)
            return IDCANCEL;
    // boxButtons returns at least one button for every type, so front() is valid.
    return buttons.front().id;
}
} // namespace

namespace vdhost
{
void ensureUiApplication()
{
    vdui::ensureApplication();
}

// Only installs the handler. It needs no application yet, since windowMessageBox ensures one
// itself before it builds a box.
void useWindowMessageBoxes()
{
    setMessageBoxHandler(windowMessageBox);
}
} // namespace vdhost

// The sound type is ignored: every call gives the same application beep and reports success.
BOOL MessageBeep(UINT)
{
    vdui::ensureApplication();
    QApplication::beep();
    return TRUE;
}
