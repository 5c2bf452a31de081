/*
 * Shows, steps and parses an integer whose values may carry names. Two parallel arrays pair each
 * key with its alias: text coming in passes through AliasToKey before it is read as a number, and
 * FormatProperty looks for an alias before it falls back to the number. Clicks and double clicks
 * work out a neighbouring value and hand it to SetValue, while typed text is taken by
 * OnUpdateValue. The input handlers do nothing while the row has no owner grid.
 */
#include "CVdUiPropAliasRange.h"

#include "CVdUiPropInplaceEdit.h"
#include "CVdUiPropManager.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CVdUiPropAliasRange, CVdUiProp)

namespace cVdUiPropAliasRange
{
// A decimal number as the spin reads it: no number reads as 0.
long decimal(const CString& text)
{
    const wchar_t* start = static_cast<const wchar_t*>(text);
    wchar_t* end = nullptr;
    const long read = std::wcstol(start, &end, 10);
    return end == start ? 0 : read;
}
} // namespace cVdUiPropAliasRange

CVdUiPropAliasRange::CVdUiPropAliasRange(const CString& name, long value, long lower, long upper,
                                         const wchar_t* description, DWORD data)
    : CVdUiProp(name, _variant_t(static_cast<LONG>(value)), description, data)
{
    // The bounds are kept as doubles and cast back to long for stepping.
    m_dLower = static_cast<double>(lower);
    m_dUpper = static_cast<double>(upper);
    m_nButtonKind = 1;
    m_nRangeMode = 1;
    m_bAllowEdit = 0;
}

void CVdUiPropAliasRange::AppendRangeString(long key, const CString& alias)
{
    // Leaving before either append keeps the two arrays the same length, so one index serves both.
    for (int i = 0; i < m_keys.length(); ++i)
        if (m_keys[i] == key)
            return;
    m_keys.append(key);
    m_aliases.append(alias);
}

long CVdUiPropAliasRange::Current() const
{
    return m_value.vt == VT_I4 ? static_cast<long>(m_value.lVal) : 0;
}

CString CVdUiPropAliasRange::AliasToKey(const CString& text) const
{
    for (int i = 0; i < m_aliases.length(); ++i)
        if (m_aliases[i] == text)
        {
            CString key;
            key.Format(L"%ld", m_keys[i]);
            return key;
        }
    return text;
}

CString CVdUiPropAliasRange::FormatProperty()
{
    const long value = Current();
    for (int i = 0; i < m_keys.length(); ++i)
        if (m_keys[i] == value)
            return m_aliases[i];
    CString text;
    text.Format(m_strFormatLong, value);
    return text;
}

int CVdUiPropAliasRange::OnUpdateValue()
{
    if (!m_pOwner)
        return 0;
    CString text = m_strValueText;
    if (GetInplaceEdit())
        GetInplaceEdit()->GetWindowText(text);
    // Compared before the alias becomes a key: FormatProperty returns the alias, so comparing
    // afterwards would make an untouched name look edited.
    const bool changed = text != FormatProperty();
    if (m_nRangeMode)
        text = AliasToKey(text);
    const wchar_t* start = static_cast<const wchar_t*>(text);
    wchar_t* end = nullptr;
    // Base 0 also accepts prefixed numbers, so "0x1F" reads as 31. Text after the number is
    // ignored, and text with no number at all leaves the value as it was.
    long number = std::wcstol(start, &end, 0);
    if (end == start)
        return 0;
    const long previous = Current();
    bool inRange = true;
    // A number outside the range falls back to the present value. With a range of 1 to 10 and a
    // value of 4, typing 25 keeps 4 and returns 0.
    if (HasRange() && (number < m_dLower || number > m_dUpper))
    {
        number = previous;
        inRange = false;
    }
    m_value = static_cast<LONG>(number);
    m_bVaries = 0;
    const int result = number != previous && inRange ? 1 : 0;
    if (result && changed)
        m_pOwner->OnPropertyChanged(this);
    return result;
}

void CVdUiPropAliasRange::OnClickButton(CPoint)
{
    if (!m_pOwner)
        return;
    m_bPressed = 1;
    CString text = FormatProperty();
    // An open edit takes precedence over the stored value, so stepping starts from what has been
    // typed so far.
    if (GetInplaceEdit())
        GetInplaceEdit()->GetWindowText(text);
    text = AliasToKey(text);
    if (HasRange())
    {
        const long lower = static_cast<long>(m_dLower), upper = static_cast<long>(m_dUpper);
        // A varying row has no single value to step from and starts at the lower bound.
        long n = lower;
        if (!m_bVaries)
        {
            n = cVdUiPropAliasRange::decimal(text);
            // Both directions wrap: in a range of 1 to 5, the right half takes 5 to 1 and the left
            // half takes 1 to 5.
            if (m_bRightHalf)
                n = n + 1 > upper ? lower : n + 1;
            else
                n = n - 1 < lower ? upper : n - 1;
            // Typed text may lie far outside the range: 40 stepped down in 1 to 5 gives 39, which
            // becomes 1.
            if (n < lower || n > upper)
                n = lower;
        }
        SetValue(_variant_t(static_cast<LONG>(n)), 0);
        return;
    }
    // Without a range the options are stepped; a varies row takes the first.
    if (m_bVaries && !m_options.IsEmpty())
    {
        m_value = static_cast<const wchar_t*>(m_options.GetHead());
        m_bVaries = 0;
        return;
    }
    CVdUiProp::OnClickButton(CPoint(-1, -1));
}

int CVdUiPropAliasRange::OnDblClick(CPoint point)
{
    if (!m_pOwner)
        return 0;
    if (GetSubValuesCount() > 0)
        return CVdUiProp::OnDblClick(point);
    if (HasRange())
    {
        // On the button a double click acts as one more click; elsewhere in the row it steps up by
        // one, wrapping from the upper bound to the lower.
        if (m_rectButton.PtInRect(point))
            OnClickButton(point);
        else
        {
            CString text = FormatProperty();
            if (m_nRangeMode)
                text = AliasToKey(text);
            long n = cVdUiPropAliasRange::decimal(text) + 1;
            const long lower = static_cast<long>(m_dLower), upper = static_cast<long>(m_dUpper);
            if (n > upper)
                n = lower;
            if (n < lower)
                n = upper;
            SetValue(_variant_t(static_cast<LONG>(n)), 0);
        }
        m_pOwner->OnPropertyChanged(this);
        return 1;
    }
    return 0;
}
