#pragma once
// CVdUiPropTextStyle: a property row holding a text style of the current drawing, shown by
// name; its button opens the base module's text style dialog.

#include "CVdUiProp.h"

#include "db/AcDbObjectId.h"

class VD_BASE_API CVdUiPropTextStyle : public CVdUiProp
{
    DECLARE_DYNAMIC(CVdUiPropTextStyle)
public:
    CVdUiPropTextStyle(const CString& name, const AcDbObjectId& style, const wchar_t* description = nullptr,
                       DWORD data = 0);
    CVdUiPropTextStyle(const CString& name, const CString& styleName, const wchar_t* description = nullptr,
                       DWORD data = 0);

    AcDbObjectId GetTextStyle() const { return m_id; }
    CString GetTextStyleName() const { return m_strStyle; }
    // The style and its name; no repaint.
    void SetTextStyle(AcDbObjectId style);
    // The name and the id of that name in the current drawing (null when there is none).
    void SetTextStyle(const CString& styleName);

    CString FormatProperty() override;
    void OnClickButton(CPoint point) override;
    VdUiPropType GetType() const override { return VdUiPropTextStyleType; }
    CVdUiProp* GetCopy() override;

protected:
    // The style's name, "error style" when its record cannot be opened.
    static CString GetStyleName(AcDbObjectId style);
    // The id of the named style in the current drawing; null without a document or style.
    static AcDbObjectId GetTextStyleId(const CString& styleName);
    // The dialog's choice; false when cancelled.
    virtual bool ChooseStyle(CString& styleName);

    CString m_strStyle;
    AcDbObjectId m_id;
};
