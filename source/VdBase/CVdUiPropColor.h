#pragma once
// CVdUiPropColor: a property row holding a colour, shown as a swatch and the colour's name;
// its button opens the true-colour dialog, and a colour name or "r,g,b" can be typed.

#include "CVdUiProp.h"

#include "db/AcCmColor.h"

class VD_BASE_API CVdUiPropColor : public CVdUiProp
{
    DECLARE_DYNAMIC(CVdUiPropColor)
public:
    CVdUiPropColor(const CString& name, const AcCmColor& color, int metaColours, const wchar_t* description = nullptr,
                   DWORD data = 0);
    CVdUiPropColor(const CString& name, const DWORD& rgb, int metaColours, const wchar_t* description = nullptr,
                   DWORD data = 0);

    // The RGB (red in the low byte), of the first value object when called on a row.
    DWORD GetColor(int = 0) const;
    AcCmColor GetAcadColor() const;
    void SetColor(DWORD rgb);
    void SetColor(const AcCmColor& color);
    // The RGB a colour is displayed with; ByLayer and ByBlock white.
    static DWORD AcadToRGB(const AcCmColor& color);

    void OnDrawValue(CDC* dc, CRect rect) override;
    CString FormatProperty() override;
    int OnUpdateValue() override;
    int OnEdit(LPPOINT point) override;
    void OnClickButton(CPoint point) override;
    VdUiPropType GetType() const override { return VdUiPropColorType; }
    CVdUiProp* GetCopy() override;

protected:
    // The dialog's choice; false when cancelled.
    virtual bool ChooseColor(AcCmColor& color);
    void ShowChange();
    const CVdUiPropColor* Reached() const;

    int m_bMetaColours = 0;
    DWORD m_dwRGB = 0;
    AcCmColor m_color;
};
