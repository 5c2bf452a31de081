/*
 * Moves values between dialog controls and variables in the direction m_bSaveAndValidate gives:
 * true reads the control, false writes it. The DDX_ functions reach their control by id; typed
 * numbers go through strict parsers, and a bad entry ends in ddxRefuse, which does not return, so
 * the variable keeps its former value. The DDV_ functions test a value that was already read, so
 * each belongs after the DDX_ call that reads it, and a refused value is by then already stored in
 * the variable.
 */
#include "ui/AfxDDX.h"

#include "mfc/CException.h"
#include "ui/AfxMessageBox.h"
#include "ui/CDataExchange.h"
#include "ui/CWnd.h"
#include "ui/UiWidget.h"
#include "win/WinCrt.h"
#include "win/WinHost.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cwchar>
#include <locale.h>

namespace
{
// The class library's messages for refused entries.
const wchar_t* const kDdxParseInt = L"Please enter an integer.";
const wchar_t* const kDdxParseUInt = L"Please enter a positive integer.";
const wchar_t* const kDdxParseReal = L"Please enter a number.";
const wchar_t* const kDdxIntRange = L"Please enter an integer between %1 and %2.";
const wchar_t* const kDdxRealRange = L"Please enter a number between %1 and %2.";
const wchar_t* const kDdxMaxChars = L"Please enter no more than %1 characters.";

CWnd* ddxControl(CDataExchange* dx, int id, bool edit)
{
    HWND hWnd = edit ? dx->PrepareEditCtrl(id) : dx->PrepareCtrl(id);
    return CWnd::FromHandle(hWnd);
}

CString ddxReplace(const wchar_t* message, const CString& first, const CString& second = CString())
{
    CString text(message);
    text.Replace(L"%1", first);
    // This pass also runs over the text just put in for %1; the limits are formatted numbers
    // without a percent sign, so they come through unchanged. "1" and "10" give "between 1 and
    // 10".
    text.Replace(L"%2", second);
    return text;
}

// Fail() has to leave by an exception: this function is declared noreturn, and callers go on to
// use the parsed value without a return of their own. The message comes first because nothing
// after Fail() runs.
[[noreturn]] void ddxRefuse(CDataExchange* dx, const CString& text)
{
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    dx->Fail();
}

// Sets the text only when it differs, so that an unchanged edit sends no change notice.
void ddxSetText(CWnd* control, const CString& text)
{
    CString current;
    control->GetWindowText(current);
    if (current != text)
        control->SetWindowText(text);
}

bool isBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

// [blanks] [sign] digits [blanks], in range.
bool ddxParseInteger(const CString& text, bool isSigned, long long& value)
{
    const wchar_t* p = text.GetString();
    while (isBlank(*p))
        ++p;
    bool negative = false;
    if (*p == L'-' || *p == L'+')
    {
        // An unsigned field refuses any minus, even "-0", but takes a plus.
        if (*p == L'-' && !isSigned)
            return false;
        negative = *p == L'-';
        ++p;
    }
    if (*p < L'0' || *p > L'9')
        return false;
    long long v = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
    {
        v = v * 10 + (*p - L'0');
        // Stops long before v can overflow. The bound is 8589934591, above UINT_MAX (4294967295),
        // so no value in range is lost, and ten times the bound still fits a long long.
        if (v > 0x1FFFFFFFFLL)
            return false;
    }
    while (isBlank(*p))
        ++p;
    // Anything left after the trailing blanks refuses the entry, so "12 3" is not read as 12.
    if (*p != L'\0')
        return false;
    value = negative ? -v : v;
    // The sign is applied before the range test, so "-2147483648" is accepted for an int while
    // "2147483648" is refused.
    return isSigned ? (value >= INT_MIN && value <= INT_MAX) : (value >= 0 && value <= UINT_MAX);
}

// [blanks] [sign] digits [. digits] [e [sign] digits] [blanks] (a point alone is no number),
// read in the C locale; a finite value only.
bool ddxParseReal(const CString& text, double& value)
{
    const wchar_t* start = text.GetString();
    while (isBlank(*start))
        ++start;
    // The syntax is walked by hand first, because the wcstod family also accepts hexadecimal
    // numbers, "inf" and "nan".
    const wchar_t* p = start;
    if (*p == L'-' || *p == L'+')
        ++p;
    int digits = 0;
    while (*p >= L'0' && *p <= L'9')
        ++p, ++digits;
    if (*p == L'.')
    {
        ++p;
        while (*p >= L'0' && *p <= L'9')
            ++p, ++digits;
    }
    // Digits on both sides of the point are counted together: "5." and ".5" pass, "." and "-" do
    // not.
    if (digits == 0)
        return false;
    if (*p == L'e' || *p == L'E')
    {
        const wchar_t* exponent = p + 1;
        if (*exponent == L'-' || *exponent == L'+')
            ++exponent;
        // An exponent mark needs at least one digit, so "1e" and "1e+" are refused instead of
        // being read as 1.
        if (*exponent < L'0' || *exponent > L'9')
            return false;
        p = exponent;
        while (*p >= L'0' && *p <= L'9')
            ++p;
    }
    const wchar_t* numberEnd = p;
    while (isBlank(*p))
        ++p;
    if (*p != L'\0')
        return false;
    const std::wstring number(start, numberEnd);
    wchar_t* end = nullptr;
    errno = 0;
    const double v = wcstod_l(number.c_str(), &end, vdhost::cLocale());
    // "1e999" has valid syntax but overflows to infinity and is refused here; "1e-999" underflows
    // to a finite value and passes.
    if (!std::isfinite(v))
        return false;
    value = v;
    return true;
}

// Fifteen significant digits show 0.1 as "0.1", but a value that needs more comes back rounded:
// 1.0/3 is written as 0.333333333333333, and the next save stores that.
CString ddxFormatReal(double value)
{
    CString text;
    text.Format(L"%.*g", DBL_DIG, value);
    return text;
}

// The radio buttons of the group that starts at `first`, in their order.
std::vector<QAbstractButton*> ddxRadioGroup(CWnd* first)
{
    std::vector<QAbstractButton*> group;
    QWidget* firstWidget = first->widget();
    QWidget* parent = firstWidget ? firstWidget->parentWidget() : nullptr;
    if (!parent)
        return group;
    bool inside = false;
    // The order is that of the parent's children() list, which Qt changes when a child widget is
    // raised or lowered; the indexes of DDX_Radio depend on it.
    for (QObject* child : parent->children())
    {
        auto* widget = qobject_cast<QWidget*>(child);
        CWnd* wnd = widget ? vdui::windowOf(widget) : nullptr;
        if (!wnd)
            continue;
        // The else matters: the first button may carry WS_GROUP itself, which must open the group
        // and not end it.
        if (widget == firstWidget)
            inside = true;
        else if (inside && (wnd->GetStyle() & WS_GROUP))
            break;
        // Other controls inside the group take no index: radio, label, radio gives indexes 0 and
        // 1.
        if (inside)
            if (auto* radio = qobject_cast<QRadioButton*>(widget))
                group.push_back(radio);
    }
    return group;
}
} // namespace

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    CWnd* control = ddxControl(dx, id, true);
    if (dx->m_bSaveAndValidate)
        control->GetWindowText(value);
    else
        ddxSetText(control, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    CWnd* control = ddxControl(dx, id, true);
    if (dx->m_bSaveAndValidate)
    {
        CString text;
        control->GetWindowText(text);
        long long v = 0;
        if (!ddxParseInteger(text, true, v))
            ddxRefuse(dx, kDdxParseInt);
        // The cast loses nothing, since ddxParseInteger has held v between INT_MIN and INT_MAX.
        value = static_cast<int>(v);
    }
    else
    {
        CString text;
        text.Format(L"%d", value);
        ddxSetText(control, text);
    }
}

void DDX_Text(CDataExchange* dx, int id, UINT& value)
{
    CWnd* control = ddxControl(dx, id, true);
    if (dx->m_bSaveAndValidate)
    {
        CString text;
        control->GetWindowText(text);
        long long v = 0;
        if (!ddxParseInteger(text, false, v))
            ddxRefuse(dx, kDdxParseUInt);
        // Parsed as unsigned, so v lies between 0 and UINT_MAX.
        value = static_cast<UINT>(v);
    }
    else
    {
        CString text;
        text.Format(L"%u", value);
        ddxSetText(control, text);
    }
}

void DDX_Text(CDataExchange* dx, int id, double& value)
{
    CWnd* control = ddxControl(dx, id, true);
    if (dx->m_bSaveAndValidate)
    {
        CString text;
        control->GetWindowText(text);
        double v = 0;
        if (!ddxParseReal(text, v))
            ddxRefuse(dx, kDdxParseReal);
        value = v;
    }
    else
        ddxSetText(control, ddxFormatReal(value));
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    CWnd* control = ddxControl(dx, id, false);
    auto* button = qobject_cast<QAbstractButton*>(control->widget());
    // A control that is no button leaves the value untouched in both directions.
    if (!button)
        return;
    auto* check = qobject_cast<QCheckBox*>(button);
    if (dx->m_bSaveAndValidate)
    {
        // Tested before isChecked(), which is also true for a partially checked box.
        if (check && check->checkState() == Qt::PartiallyChecked)
            value = BST_INDETERMINATE;
        else
            value = button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        return;
    }
    // The caller's variable is corrected too, not just the display: 7 becomes 0.
    if (value < 0 || value > 2)
        value = 0; // as the class library does with a value no check box has
    // A button that is no check box cannot show the third state; for value 2 it takes the else
    // branch and is unchecked.
    if (check && value == BST_INDETERMINATE)
    {
        check->setTristate(true);
        check->setCheckState(Qt::PartiallyChecked);
    }
    else
        button->setChecked(value == BST_CHECKED);
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    CWnd* first = ddxControl(dx, id, false);
    const std::vector<QAbstractButton*> group = ddxRadioGroup(first);
    // Preset, so a group with no checked button, or an empty group, saves -1.
    if (dx->m_bSaveAndValidate)
        value = -1;
    for (size_t i = 0; i < group.size(); ++i)
    {
        if (dx->m_bSaveAndValidate)
        {
            if (group[i]->isChecked())
            {
                value = static_cast<int>(i);
                break;
            }
        }
        else
            group[i]->setChecked(static_cast<int>(i) == value);
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    CWnd* control = ddxControl(dx, id, false);
    auto* combo = qobject_cast<QComboBox*>(control->widget());
    if (!combo)
        return;
    // When loading, an index outside the list clears the selection, while the variable keeps its
    // value: with three items, 3 selects nothing.
    if (dx->m_bSaveAndValidate)
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    CWnd* control = ddxControl(dx, id, false);
    auto* combo = qobject_cast<QComboBox*>(control->widget());
    if (!combo)
        return;
    if (dx->m_bSaveAndValidate)
    {
        control->GetWindowText(value);
        return;
    }
    if (combo->isEditable())
    {
        ddxSetText(control, value);
        return;
    }
    // A drop-down list has no edit text, so the first item that begins with the value is selected,
    // ignoring case. "Red" picks "Reddish" when that comes before "Red"; without a match the
    // selection stays as it was.
    const QString prefix = vdui::toQt(value);
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(prefix, Qt::CaseInsensitive))
        {
            combo->setCurrentIndex(i);
            return;
        }
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index)
{
    CWnd* control = ddxControl(dx, id, false);
    auto* list = qobject_cast<QListWidget*>(control->widget());
    if (!list)
        return;
    // Indexes outside the rows are handled as in DDX_CBIndex.
    if (dx->m_bSaveAndValidate)
        index = list->currentRow();
    else
        list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.m_hWnd)
        return;
    HWND hWnd = dx->PrepareCtrl(id);
    // A failed binding throws, so the exchange does not carry on with an unbound control object.
    if (!control.SubclassWindow(hWnd))
        AfxThrowNotSupportedException();
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue)
{
    // Both limits are allowed: with 1 to 10, 10 passes and 11 is refused.
    if (!dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    CString low, high;
    low.Format(L"%d", minValue);
    high.Format(L"%d", maxValue);
    ddxRefuse(dx, ddxReplace(kDdxIntRange, low, high));
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue)
{
    if (!dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    CString low, high;
    // %d would print a limit such as 4294967295 as -1.
    low.Format(L"%u", minValue);
    high.Format(L"%u", maxValue);
    ddxRefuse(dx, ddxReplace(kDdxIntRange, low, high));
}

void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minValue, double maxValue)
{
    // NaN is outside every range.
    if (!dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    // The limits are written in the same form DDX_Text uses for doubles, so 0.5 reads "0.5".
    ddxRefuse(dx, ddxReplace(kDdxRealRange, ddxFormatReal(minValue), ddxFormatReal(maxValue)));
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int count)
{
    // Loading puts no limit on the control itself; overlong text is refused only when saving. With
    // a count of 8, eight characters pass and nine do not.
    if (!dx->m_bSaveAndValidate || value.GetLength() <= count)
        return;
    CString limit;
    limit.Format(L"%d", count);
    ddxRefuse(dx, ddxReplace(kDdxMaxChars, limit));
}
