// The base module's dialog templates: controls, captions and placement in dialog units.

#include "vdbsDialogTemplates.h"

#include "ui/CProgressCtrl.h"
#include "ui/VdUiResources.h"
#include "ui/WinUser.h"
#include "win/WinHost.h"

namespace vdbsDialogTemplates
{
namespace
{
// WS_SYSMENU is left out here and added by the dialogs that want a close box.
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
// A group box is only a frame, so it gets no tab stop.
constexpr DWORD kGroupBox = BS_GROUPBOX;

// The index colour dialog.
vdhost::UiDialogTemplate selectColorTemplate()
{
    // The numbers after the styles are width and height. The widest frame runs from 5 to 5 + 249 =
    // 254, which leaves the same margin of 5 on the right of 259.
    vdhost::UiDialogTemplate dialog{100, L"Выберите цвет", kPopup | WS_SYSMENU, 259, 212, {}};
    // An item gives id, window class, caption, style, then x, y, width and height. The two
    // standard palettes and the full one have only their frames here, with no colour cells inside.
    // BS_NOTIFY makes the three logical colour buttons report focus changes and double clicks too,
    // and the owner-drawn button 2032 is painted by its parent.
    dialog.items = {
        {2031, L"Button", L"Стандартные цвета", kGroupBox, 5, 5, 142, 29},
        {2030, L"Button", L"Палитра серого", kGroupBox, 156, 5, 98, 29},
        {2029, L"Button", L"Полноцветная палитра", kGroupBox, 5, 40, 249, 111},
        {IDC_STATIC, L"Button", L"Логические цвета", kGroupBox, 5, 157, 143, 30},
        {2038, L"Button", L"ПоСлою", kPush | BS_NOTIFY, 10, 168, 40, 14},
        {2037, L"Button", L"ПоБлоку", kPush | BS_NOTIFY, 52, 168, 40, 14},
        {2039, L"Button", L"ПоПримитиву", kPush | BS_NOTIFY, 94, 168, 50, 14},
        {IDC_STATIC, L"Static", L"Цвет:", SS_LEFT, 153, 166, 28, 14},
        {2040, L"Edit", L"", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 184, 166, 44, 14},
        {2032, L"Button", L"", BS_OWNERDRAW, 230, 163, 20, 20},
        {IDOK, L"Button", L"Да", BS_DEFPUSHBUTTON | WS_TABSTOP, 50, 193, 50, 14},
        {IDCANCEL, L"Button", L"Отмена", kPush, 105, 193, 50, 14},
        {IDHELP, L"Button", L"Помощь", kPush, 160, 193, 50, 14},
    };
    return dialog;
}

// The progress window: a centred pop-up with a caption bar and no system menu.
vdhost::UiDialogTemplate progressTemplate()
{
    // With no close box, the IDCANCEL button is the visible way to interrupt; being the default
    // button, it also answers Enter.
    vdhost::UiDialogTemplate dialog{101, L"Прогресс", kPopup | DS_CENTER, 200, 50, {}};
    dialog.items = {
        {2033, L"Static", L"Текст", SS_CENTER, 5, 5, 190, 8},
        {2034, L"msctls_progress32", L"", PBS_SMOOTH | WS_BORDER, 5, 18, 190, 9},
        {IDCANCEL, L"Button", L"Прервать", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 32, 180, 13},
    };
    return dialog;
}

// The drawing scale dialog; the text-height choice is kept hidden.
vdhost::UiDialogTemplate drawingSettingsTemplate()
{
    // Automatic radio buttons clear the others of their group, and a group runs from one WS_GROUP
    // item to the next. So the order of the items matters: 2000 to 2004 form the scale choice,
    // which the edit field 2005 ends, and 2006 and 2007 form another, which the check box 2023
    // ends.
    constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
    vdhost::UiDialogTemplate dialog{103, L"Установки чертежа", kPopup | WS_SYSMENU, 126, 134, {}};
    // The items ending in true are the hidden ones. Their frame covers rows 38 to 79, inside the
    // scale frame's 7 to 87, so showing them would need a new layout.
    dialog.items = {
        {IDC_STATIC, L"Button", L"Масштаб готового чертежа", kGroupBox, 7, 7, 112, 80},
        {2000, L"Button", L"1 : 5 000", kRadio | WS_GROUP | WS_TABSTOP, 24, 19, 50, 12},
        {2001, L"Button", L"1 : 2 000", kRadio, 24, 31, 50, 12},
        {2002, L"Button", L"1 : 1 000", kRadio, 24, 43, 50, 12},
        {2003, L"Button", L"1 : 500", kRadio, 24, 55, 50, 12},
        {2004, L"Button", L"1:", kRadio, 24, 67, 18, 12},
        {2005, L"Edit", L"", ES_AUTOHSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP, 43, 67, 50, 12},
        {IDC_STATIC, L"Button", L"Запрашивать высоты текста", kGroupBox, 7, 38, 112, 41, 0, true},
        {2006, L"Button", L"в единицах платформы", kRadio | WS_GROUP | WS_TABSTOP, 17, 49, 91, 12, 0, true},
        {2007, L"Button", L"в мм твердой копии", kRadio, 17, 61, 91, 12, 0, true},
        {2023, L"Button", L"Показывать при создании или открытии чертежа", BS_AUTOCHECKBOX | BS_MULTILINE | WS_GROUP | WS_TABSTOP, 7, 90,
         112, 19},
        {IDOK, L"Button", L"Да", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 11, 113, 50, 14},
        {IDCANCEL, L"Button", L"Отмена", kPush, 63, 113, 50, 14},
    };
    return dialog;
}
} // namespace
} // namespace vdbsDialogTemplates

// Each template is built for its call and passed as a temporary; nothing is kept in this file.
void vdbsRegisterDialogTemplates(HINSTANCE instance)
{
    vdhost::registerDialogTemplate(instance, vdbsDialogTemplates::selectColorTemplate());
    vdhost::registerDialogTemplate(instance, vdbsDialogTemplates::progressTemplate());
    vdhost::registerDialogTemplate(instance, vdbsDialogTemplates::drawingSettingsTemplate());
}
