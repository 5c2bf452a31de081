/*
 * Draws a button with a colour swatch and the colour's name, and lets the user pick another colour
 * in the host's dialog. The state is one colour plus a varies flag that replaces the name while
 * leaving the stored colour alone. The setters change this state and then bring the window text up
 * to date through RefreshText, while DrawItem works from the state itself and not from that text.
 * A click stores the newly chosen colour first and tells the owner afterwards.
 */
#include "CVdUiTrueColorButton.h"

#include "db/resbuf.h"
#include "ui/CBrush.h"
#include "ui/SysColors.h"
#include "ui/acedColorDialog.h"
#include "win/WinCrt.h"

IMPLEMENT_DYNCREATE(CVdUiTrueColorButton, CVdUiBitmapButton)

BEGIN_MESSAGE_MAP(CVdUiTrueColorButton, CVdUiBitmapButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &CVdUiTrueColorButton::OnBnClicked)
END_MESSAGE_MAP()

namespace
{
const wchar_t* const kVdUiVaries = L"*VAR*";
}

CVdUiTrueColorButton::CVdUiTrueColorButton()
{
    m_color.setColorIndex(256);
}

CString CVdUiTrueColorButton::DisplayName() const
{
    // The colour hands out a string that must be freed here, so it is copied into the CString
    // first; a null name gives an empty text.
    ACHAR* name = m_color.colorNameForDisplay();
    CString text = name ? CString(name) : CString();
    acutDelString(name);
    return text;
}

void CVdUiTrueColorButton::RefreshText()
{
    // The setters may run before the window exists; the state is then kept and only the text
    // update is left out.
    if (m_hWnd)
        SetWindowText(m_bVarValue ? CString(kVdUiVaries) : DisplayName());
}

void CVdUiTrueColorButton::SetColorIndex(int index)
{
    // Examples: 257 becomes 0, -1 and 300 become 256, and 0 to 256 pass unchanged.
    if (index == 257)
        index = 0;
    else if (index < 0 || index > 256)
        index = 256;
    m_color.setColorIndex(static_cast<Adesk::UInt16>(index));
    RefreshText();
    if (m_hWnd)
        Invalidate();
}

int CVdUiTrueColorButton::GetColorIndex() const
{
    return m_color.colorIndex();
}

void CVdUiTrueColorButton::SetTrueColor(const AcCmColor& color)
{
    m_color = color;
    RefreshText();
    if (m_hWnd)
        Invalidate();
}

void CVdUiTrueColorButton::SetAllowMetaColor(BOOL allow)
{
    m_bAllowMetaColor = allow ? 1 : 0;
    // Only ByLayer and ByBlock are replaced, so a plain index, true or book colour survives the
    // switch.
    if (!allow && (m_color.isByLayer() || m_color.isByBlock()))
    {
        m_color.setColorIndex(1);
        RefreshText();
    }
}

void CVdUiTrueColorButton::SetVarValue(BOOL varies)
{
    m_bVarValue = varies ? 1 : 0;
    RefreshText();
}

CString CVdUiTrueColorButton::GetColorString() const
{
    if (m_bVarValue)
        return kVdUiVaries;
    // Book colours need both parts, because SetColorString finds them again by splitting at the
    // bar.
    if (m_color.hasBookName() && m_color.hasColorName())
    {
        CString text;
        text.Format(L"%s|%s", m_color.bookName(), m_color.colorName());
        return text;
    }
    return DisplayName();
}

void CVdUiTrueColorButton::SetColorString(const CString& text)
{
    CString s = text;
    // A localized name is first turned into its index as text, so that the parsers below can read
    // it: a match at position 3 gives "3", while the last position, 8, gives "256".
    const ACHAR* names[9] = {};
    accmGetLocalizedColorNames(names);
    for (int i = 0; i < 9; ++i)
        if (names[i] && s.CompareNoCase(names[i]) == 0)
        {
            if (i == 8)
                s = L"256";
            else
                s.Format(L"%d", i);
            break;
        }
    if (s.CompareNoCase(kVdUiVaries) == 0)
    {
        // Only the flag changes here; m_color keeps the colour it had.
        m_bVarValue = 1;
        RefreshText();
        if (m_hWnd)
            Invalidate();
        return;
    }
    // The forms are tried in turn, each only if those before it failed: 257, index name, RGB name,
    // then book and colour name split at the first bar. The result is gathered in a local, so
    // m_color is assigned once, with ByLayer if nothing matched.
    AcCmColor found;
    bool ok = false;
    if (_wtoi(s) == 257)
        ok = found.setColorIndex(0) == Acad::eOk;
    if (!ok)
        ok = accmGetColorFromACIName(found, s) == Acad::eOk;
    if (!ok)
        ok = accmGetColorFromRGBName(found, s) == Acad::eOk;
    if (!ok)
    {
        const int bar = s.Find(L'|');
        ok = bar >= 0 && accmGetColorFromColorBookName(found, s.Left(bar), s.Mid(bar + 1)) == Acad::eOk;
    }
    if (!ok)
        found.setColorIndex(256);
    m_color = found;
    RefreshText();
    if (m_hWnd)
        Invalidate();
}

void CVdUiTrueColorButton::OnShowWindow(BOOL, UINT)
{
    Default();
    RefreshText();
}

void CVdUiTrueColorButton::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CVdUiBitmapButton::DrawItem(drawItem);
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const bool disabled = (drawItem->itemState & ODS_DISABLED) != 0;
    CRect r;
    GetClientRect(&r);
    r.DeflateRect(3, 3);
    const int h = r.Height();
    // The swatch takes the left end at about the button's height. With a client area of 100 by 26,
    // r is 3,3 to 97,23 and h is 20, so the swatch spans x 5 to 23 and the text x 25 to 95.
    CRect swatch(r.left + 2, r.top + 2, r.left + h, r.bottom - 2);
    CRect textRect(r.left + h + 2, r.top + 2, r.right - 2, r.bottom - 2);
    CFont* oldFont = SelectFont(dc);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(disabled ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_BTNTEXT));
    dc->DrawText(m_bVarValue ? CString(kVdUiVaries) : DisplayName(), &textRect,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    dc->SelectObject(oldFont);
    CBrush frame(disabled ? RGB(128, 128, 128) : RGB(0, 0, 0)); // the stock grey and black brushes
    dc->FrameRect(&swatch, &frame);
    if (!disabled)
    {
        // Shrinking by one pixel keeps the fill from painting over the frame.
        swatch.DeflateRect(1, 1);
        const COLORREF fill = m_color.isByACI() ? acedGetRGB(m_color.colorIndex())
                                                : RGB(m_color.red(), m_color.green(), m_color.blue());
        dc->FillSolidRect(&swatch, fill);
    }
}

void CVdUiTrueColorButton::OnBnClicked()
{
    AcCmColor chosen = m_color;
    const AcCmColor layerColor;
    if (!acedSetColorDialogTrueColor(chosen, m_bAllowMetaColor ? Adesk::kTrue : Adesk::kFalse, layerColor, 7))
        return;
    if (chosen == m_color)
        return;
    m_color = chosen;
    m_bVarValue = 0;
    SetWindowText(DisplayName());
    Invalidate();
    // SendMessage returns only after the owner has handled it, so the colour and flag are already
    // set when the handler reads them. GetOwner falls back to the parent when no owner was set.
    if (CWnd* owner = GetOwner())
        owner->SendMessage(VDUI_WM_COLOR_CHOSEN, reinterpret_cast<WPARAM>(this), 0);
}
