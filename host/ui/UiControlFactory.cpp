/*
 * Turns a dialog template into live child windows. makeTemplateControls walks the items in
 * template order: makeControl picks the object for the window class, CreateEx makes its window,
 * and then the focus policy, initial entries and default button are settled. Those later steps
 * work on the created widget, so they must follow CreateEx. Nothing is kept between calls.
 */
#include "ui/UiControlFactory.h"

#include "ui/CButton.h"
#include "ui/CComboBox.h"
#include "ui/CComboBoxEx.h"
#include "ui/CEdit.h"
#include "ui/CHeaderCtrl.h"
#include "ui/CListBox.h"
#include "ui/CListCtrl.h"
#include "ui/CProgressCtrl.h"
#include "ui/CRichEditCtrl.h"
#include "ui/CScrollBar.h"
#include "ui/CSliderCtrl.h"
#include "ui/CSpinButtonCtrl.h"
#include "ui/CStatic.h"
#include "ui/CTabCtrl.h"
#include "ui/CTreeCtrl.h"
#include "ui/VdUiResources.h"

#include <QPushButton>

#include <cwctype>
#include <string>

namespace
{
// Neither pointer may be null; makeControl rules that out before its first call.
bool sameClassName(const wchar_t* a, const wchar_t* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::towlower(*a) != std::towlower(*b))
            return false;
    // At least one name has ended here, and they match only if both have. "ComboBox" therefore
    // does not match "ComboBoxEx32", and the order of the tests in makeControl does not matter.
    return *a == *b;
}
} // namespace

namespace vdui
{
CWnd* makeControl(const wchar_t* windowClass)
{
    if (!windowClass)
        return new CWnd;
    // Window class names compare without regard to case, as the window system's do.
    if (sameClassName(windowClass, L"Button"))
        return new CButton;
    if (sameClassName(windowClass, L"Edit"))
        return new CEdit;
    if (sameClassName(windowClass, L"RichEdit20W"))
        return new CRichEditCtrl;
    if (sameClassName(windowClass, L"Static"))
        return new CStatic;
    if (sameClassName(windowClass, L"ComboBox"))
        return new CComboBox;
    if (sameClassName(windowClass, L"ComboBoxEx32"))
        return new CComboBoxEx;
    if (sameClassName(windowClass, L"ListBox"))
        return new CListBox;
    if (sameClassName(windowClass, L"SysListView32"))
        return new CListCtrl;
    if (sameClassName(windowClass, L"msctls_progress32"))
        return new CProgressCtrl;
    if (sameClassName(windowClass, L"SysHeader32"))
        return new CHeaderCtrl;
    if (sameClassName(windowClass, L"SysTabControl32"))
        return new CTabCtrl;
    if (sameClassName(windowClass, L"SysTreeView32"))
        return new CTreeCtrl;
    if (sameClassName(windowClass, L"ScrollBar"))
        return new CScrollBar;
    if (sameClassName(windowClass, L"msctls_trackbar32"))
        return new CSliderCtrl;
    if (sameClassName(windowClass, L"msctls_updown32"))
        return new CSpinButtonCtrl;
    return new CWnd;
}

std::vector<CWnd*> makeTemplateControls(CWnd* parent, const vdhost::UiDialogTemplate& layout, UINT& defaultId)
{
    std::vector<CWnd*> made;
    for (const vdhost::UiDialogItem& item : layout.items)
    {
        CWnd* control = makeControl(item.windowClass);
        const DWORD style = item.style | WS_CHILD | (item.hidden ? 0 : WS_VISIBLE);
        // The far edges convert x + cx and y + cy instead of adding a converted size, so an item
        // ending at unit 50 and a neighbour starting at 50 meet on the same pixel whatever the
        // rounding.
        const RECT rect{vdhost::dialogUnitsToPixelsX(item.x), vdhost::dialogUnitsToPixelsY(item.y),
                        vdhost::dialogUnitsToPixelsX(item.x + item.cx), vdhost::dialogUnitsToPixelsY(item.y + item.cy)};
        if (!control->CreateEx(item.exStyle, item.windowClass, item.text, style, rect, parent, static_cast<UINT>(item.id)))
        {
            // The object is not in the list yet, so it must be freed here. The result can then be
            // shorter than layout.items, and its positions need not match the items.
            delete control;
            continue;
        }
        made.push_back(control);
        // Tab visits the controls marked as tab stops only; the others take the focus by click
        // (and, in a group, by the arrow keys).
        if (QWidget* widget = control->widget(); widget && !(item.style & WS_TABSTOP) && (widget->focusPolicy() & Qt::TabFocus))
            widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(widget->focusPolicy() & ~Qt::TabFocus));
        for (const wchar_t* text : item.initialItems)
        {
            if (auto* list = dynamic_cast<CListBox*>(control))
                list->AddString(text);
            else if (auto* combo = dynamic_cast<CComboBox*>(control))
                combo->AddString(text);
        }
        if (auto* push = qobject_cast<QPushButton*>(control->widget()))
        {
            // The owner decides what Enter presses.
            push->setAutoDefault(false);
            // The button type is a value in the low style bits, not a flag, hence the mask. The
            // first default button wins: with ids 5 and 9 both marked and defaultId 0 on entry, 5
            // is stored and 9 is passed over.
            if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && defaultId == 0)
                defaultId = static_cast<UINT>(item.id);
        }
    }
    return made;
}
} // namespace vdui
