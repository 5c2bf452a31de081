#pragma once
// CVdUiPropAliasRange: a property row holding an integer of a range, stepped with a two-part
// spin button; some values have names (aliases), which are shown and may be typed instead of
// the number.

#include "CVdUiProp.h"

#include "ge/AcArray.h"

class VD_BASE_API CVdUiPropAliasRange : public CVdUiProp
{
    DECLARE_DYNAMIC(CVdUiPropAliasRange)
public:
    CVdUiPropAliasRange(const CString& name, long value, long lower, long upper, const wchar_t* description = nullptr,
                        DWORD data = 0);

    // Names `key`; a key already named keeps its first name.
    void AppendRangeString(long key, const CString& alias);

    CString FormatProperty() override;
    int OnUpdateValue() override;
    void OnClickButton(CPoint point) override;
    int OnDblClick(CPoint point) override;

protected:
    // The key of an alias as "%ld"; any other text unchanged.
    CString AliasToKey(const CString& text) const;
    long Current() const;

    AcArray<long> m_keys;
    AcArray<CString> m_aliases;
};
