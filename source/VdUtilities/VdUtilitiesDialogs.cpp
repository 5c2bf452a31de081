// The utilities module's dialog templates: captions, controls and placement in dialog units.

#include "VdUtilitiesDialogs.h"

#include "ui/VdUiResources.h"
#include "ui/WinUser.h"
#include "win/WinHost.h"

namespace
{
constexpr DWORD kVdutModalFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// There is no ES_NUMBER here, so these fields accept signs and decimal separators, and also
// letters: whoever reads a field has to parse its text.
constexpr DWORD kVdutNumberField = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

vdhost::UiDialogTemplate vdutGradeCalculatorTemplate()
{
    vdhost::UiDialogTemplate dialog{kVdutGradeCalculatorDialog, L"Калькулятор отметок и уклонов", kVdutModalFrame,
                                    168, 167, {}};
    // The rows are placed by hand: the buttons start at 5, 59 and 113, each 50 wide with gaps of
    // 4, and end at 163, 5 short of the width 168. The radio buttons 306 to 308 exclude each other
    // because WS_GROUP opens their group at 306 and the next WS_GROUP, on the label after 308,
    // closes it; a control put between them joins the group. The combo box height of 98 includes
    // its dropped list.
    dialog.items = {
        {IDOK, L"Button", L"Да", BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 148, 50, 14},
        {IDCANCEL, L"Button", L"Отмена", BS_PUSHBUTTON | WS_TABSTOP, 59, 148, 50, 14},
        {IDHELP, L"Button", L"Помощь", BS_PUSHBUTTON | WS_TABSTOP, 113, 148, 50, 14},
        {IDC_STATIC, L"Static", L"Базовая отметка:", SS_LEFT, 5, 5, 72, 12},
        {300, L"Edit", L"", kVdutNumberField, 85, 5, 78, 12},
        {IDC_STATIC, L"Button", L"Условие расчета", BS_GROUPBOX, 5, 21, 158, 30},
        {306, L"Button", L"Отметка", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 15, 34, 44, 10},
        {307, L"Button", L"Уклон", BS_AUTORADIOBUTTON, 64, 34, 40, 10},
        {308, L"Button", L"Длина", BS_AUTORADIOBUTTON, 107, 34, 44, 10},
        {IDC_STATIC, L"Static", L"Длина проекции:", SS_LEFT | WS_GROUP, 5, 58, 72, 12},
        {301, L"Edit", L"", kVdutNumberField, 85, 58, 78, 12},
        {IDC_STATIC, L"Static", L"Длина по уклону:", SS_LEFT, 5, 74, 72, 12},
        {305, L"Edit", L"", kVdutNumberField | ES_READONLY, 85, 74, 78, 12},
        {IDC_STATIC, L"Static", L"Единицы уклона:", SS_LEFT, 5, 93, 72, 12},
        {304, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 85, 93, 78, 98, 0, false,
         {L"Градусы", L"Проценты", L"Промилле", L"Отношение (1:x)"}},
        {IDC_STATIC, L"Static", L"Значение уклона:", SS_LEFT, 5, 109, 72, 12},
        {302, L"Edit", L"", kVdutNumberField, 85, 109, 78, 12},
        {IDC_STATIC, L"Static", L"Расчетная отметка:", SS_LEFT, 5, 130, 72, 12},
        {303, L"Edit", L"", kVdutNumberField, 85, 130, 78, 12},
    };
    return dialog;
}

vdhost::UiDialogTemplate vdutPickLayersTemplate()
{
    vdhost::UiDialogTemplate dialog{kVdutPickLayersDialog, L"Список Слоев", kVdutModalFrame, 199, 218, {}};
    // LBS_SORT orders the list by text, so a row's position need not match the order in which
    // names were added. The height adds up as 26 + 168 + 5 = 199 for the button row, then 14 + 5 =
    // 218.
    dialog.items = {
        {4000, L"Button", L"Выбрать &Все", BS_PUSHBUTTON | WS_TABSTOP, 5, 5, 59, 16},
        {4001, L"Button", L"&Очистить Все", BS_PUSHBUTTON | WS_TABSTOP, 70, 5, 59, 16},
        {4002, L"Button", L"&Инвертировать", BS_PUSHBUTTON | WS_TABSTOP, 135, 5, 59, 16},
        {4003, L"ListBox", L"",
         LBS_SORT | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 5, 26,
         189, 168},
        {IDOK, L"Button", L"Да", BS_DEFPUSHBUTTON | WS_TABSTOP, 19, 199, 50, 14},
        {IDCANCEL, L"Button", L"Отмена", BS_PUSHBUTTON | WS_TABSTOP, 75, 199, 50, 14},
        {IDHELP, L"Button", L"Помощь", BS_PUSHBUTTON | WS_TABSTOP, 131, 199, 50, 14},
    };
    return dialog;
}
} // namespace

// The instance must be the one later given to vdutUnregisterDialogs, since the templates are filed
// under it.
void vdutRegisterDialogs(HINSTANCE instance)
{
    vdhost::registerDialogTemplate(instance, vdutGradeCalculatorTemplate());
    vdhost::registerDialogTemplate(instance, vdutPickLayersTemplate());
}

void vdutUnregisterDialogs(HINSTANCE instance)
{
    // One call covers the whole instance, so a dialog added to vdutRegisterDialogs needs no line
    // here.
    vdhost::unregisterUiResources(instance);
}
