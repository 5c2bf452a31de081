#pragma once
// CVdUiPropFont: a property row holding a font, shown by its face name; its button opens the
// font dialog. A change of size or effects alone leaves the shown name as it was, so the row
// tells the grid's owner itself (WM_USER + 105).

#include "CVdUiProp.h"

class VD_BASE_API CVdUiPropFont : public CVdUiProp
{
    DECLARE_DYNAMIC(CVdUiPropFont)
public:
    CVdUiPropFont(const CString& name, LOGFONTW& font, DWORD dialogFlags, const wchar_t* description = nullptr,
                  DWORD data = 0);

    // The stored font, this object's own.
    LOGFONTW* GetLogFont() { return &m_font; }

    void OnClickButton(CPoint point) override;
    VdUiPropType GetType() const override { return VdUiPropFontType; }
    CVdUiProp* GetCopy() override;

protected:
    // The dialog's choice, starting on `font`; false when cancelled.
    virtual bool ChooseFont(LOGFONTW& font);
    // True when both are given and equal in every field.
    static bool CompareFonts(const LOGFONTW* first, const LOGFONTW* second);

    LOGFONTW m_font;
    DWORD m_dwFlags = 0;
};
