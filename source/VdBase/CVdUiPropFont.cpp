/*
 * Stores a complete LOGFONT but gives the grid only its face name as the row's value. A click on
 * the button runs the dialog on a copy, and an accepted font replaces the stored one and refreshes
 * the edit and the value. CompareFonts then finds the changes that the face name alone does not
 * show.
 */
#include "CVdUiPropFont.h"

#include "CVdUiPropManager.h"

#include "ui/CFontDialog.h"
#include "win/WinHost.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CVdUiPropFont, CVdUiProp)

CVdUiPropFont::CVdUiPropFont(const CString& name, LOGFONTW& font, DWORD dialogFlags, const wchar_t* description,
                             DWORD data)
    : CVdUiProp(name, _variant_t(font.lfFaceName), description, data), m_font(font), m_dwFlags(dialogFlags)
{
    m_nButtonKind = 2;
    // The face name is not typed into the cell; a new font comes from the dialog.
    m_bAllowEdit = 0;
}

bool CVdUiPropFont::CompareFonts(const LOGFONTW* first, const LOGFONTW* second)
{
    // A missing font equals nothing, not even another missing one.
    if (!first || !second)
        return false;
    // Compared field by field because equal fonts may hold different leftover characters after the
    // end of the face name. The bounded comparison stops at the terminator or after LF_FACESIZE
    // characters.
    return first->lfHeight == second->lfHeight && first->lfWidth == second->lfWidth &&
           first->lfEscapement == second->lfEscapement && first->lfOrientation == second->lfOrientation &&
           first->lfWeight == second->lfWeight && first->lfItalic == second->lfItalic &&
           first->lfUnderline == second->lfUnderline && first->lfStrikeOut == second->lfStrikeOut &&
           first->lfCharSet == second->lfCharSet && first->lfOutPrecision == second->lfOutPrecision &&
           first->lfClipPrecision == second->lfClipPrecision && first->lfQuality == second->lfQuality &&
           first->lfPitchAndFamily == second->lfPitchAndFamily &&
           std::wcsncmp(first->lfFaceName, second->lfFaceName, LF_FACESIZE) == 0;
}

bool CVdUiPropFont::ChooseFont(LOGFONTW& font)
{
    CFontDialog dialog(&font, m_dwFlags, nullptr, m_pOwner);
    // On cancel `font` is left as it was passed in.
    if (dialog.DoModal() != IDOK)
        return false;
    dialog.GetCurrentFont(&font);
    return true;
}

void CVdUiPropFont::OnClickButton(CPoint)
{
    if (!m_pOwner)
        return;
    m_bPressed = 1;
    m_pOwner->CWnd::Invalidate();
    // Kept because m_font is overwritten before the two are compared.
    const LOGFONTW before = m_font;
    LOGFONTW chosen = m_font;
    if (ChooseFont(chosen))
    {
        m_font = chosen;
        const CString face(m_font.lfFaceName);
        if (CWnd* edit = GetInplaceEdit())
            edit->SetWindowText(face);
        m_value = static_cast<const wchar_t*>(face);
        m_bVaries = 0;
        // The shown name is the same: the grid sees no change, the row tells of it.
        if (std::wcsncmp(before.lfFaceName, m_font.lfFaceName, LF_FACESIZE) == 0 && !CompareFonts(&before, &m_font))
            m_pOwner->OnPropertyChanged(this);
    }
    if (CWnd* edit = GetInplaceEdit())
        edit->SetFocus();
    else if (m_pOwner->GetSafeHwnd())
        m_pOwner->SetFocus();
    // Must precede the repaint, or the button would still be drawn as pressed.
    m_bPressed = 0;
    Redraw();
}

CVdUiProp* CVdUiPropFont::GetCopy()
{
    auto* copy = new CVdUiPropFont(GetName(), m_font, m_dwFlags, GetDescription(), m_dwData);
    SetCopy(copy);
    return copy;
}
