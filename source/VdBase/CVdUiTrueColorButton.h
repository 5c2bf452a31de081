#pragma once
// A bitmap button that shows and picks a drawing colour (index, true colour or colour-book
// colour): a swatch on the left and the colour's name, or "*VAR*" for a selection whose
// objects differ. A click opens the host's true-colour dialog; a colour chosen there that
// differs from the shown one is reported to the owner (else the parent) with WM_USER + 100,
// wParam the button. The window text always equals what the button shows, so that tooltips
// of the dialog bases show it.

#include "CVdUiBitmapButton.h"

#include "db/AcCmColor.h"

// The message that tells the owner of a newly chosen colour.
#define VDUI_WM_COLOR_CHOSEN (WM_USER + 100)

class VD_BASE_API CVdUiTrueColorButton : public CVdUiBitmapButton
{
    DECLARE_DYNCREATE(CVdUiTrueColorButton)
public:
    CVdUiTrueColorButton();

    // 257 is ByBlock (0); below 0 or above 256 is ByLayer (256).
    void SetColorIndex(int index);
    int GetColorIndex() const;
    void SetTrueColor(const AcCmColor& color);
    AcCmColor GetTrueColor() const { return m_color; }
    // Switched off, a ByLayer or ByBlock colour becomes index 1.
    void SetAllowMetaColor(BOOL allow);
    BOOL IsAllowMetaColor() const { return m_bAllowMetaColor; }
    void SetVarValue(BOOL varies);
    BOOL IsVarValue() const { return m_bVarValue; }
    // "*VAR*", "book|name" for a colour-book colour, else the colour's display name.
    CString GetColorString() const;
    // The localized colour names, "*VAR*" (sets varies), "257" (ByBlock), an index name, an
    // RGB name or "book|name"; anything else is ByLayer. A colour found does not clear varies.
    void SetColorString(const CString& text);
    void OnShowWindow(BOOL show, UINT status);

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    DECLARE_MESSAGE_MAP()

protected:
    void OnBnClicked();
    void RefreshText();
    CString DisplayName() const;

    AcCmColor m_color;
    int m_bAllowMetaColor = 1;
    int m_bVarValue = 0;
};
