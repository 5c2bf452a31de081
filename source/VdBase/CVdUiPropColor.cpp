/*
 * Holds one colour in two forms, an AcCmColor and the RGB it is painted with, and updates both
 * together. The setters end in ShowChange, which clears the varying state, invalidates the cell
 * and refreshes an open edit; the dialog's result takes that path too. Typed text goes through
 * OnUpdateValue instead, which notifies the grid when the RGB differs. The getters go through
 * Reached, so a row with nested value objects answers with the colour of its first one.
 */
#include "CVdUiPropColor.h"

#include "CVdUiPropInplaceEdit.h"
#include "CVdUiPropManager.h"
#include "VdBsLayersListCtrl.h"

#include "ui/CDC.h"
#include "ui/acedColorDialog.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVdUiPropColor, CVdUiProp)

CVdUiPropColor::CVdUiPropColor(const CString& name, const AcCmColor& color, int metaColours,
                               const wchar_t* description, DWORD data)
    : CVdUiProp(name, _variant_t(static_cast<LONG>(AcadToRGB(color))), description, data),
      m_bMetaColours(metaColours), m_dwRGB(AcadToRGB(color)), m_color(color)
{
    m_nButtonKind = 2;
}

CVdUiPropColor::CVdUiPropColor(const CString& name, const DWORD& rgb, int metaColours, const wchar_t* description,
                               DWORD data)
    : CVdUiProp(name, _variant_t(static_cast<LONG>(rgb)), description, data), m_bMetaColours(metaColours),
      m_dwRGB(rgb)
{
    m_color.setRGB(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    m_nButtonKind = 2;
}

DWORD CVdUiPropColor::AcadToRGB(const AcCmColor& color)
{
    if (color.isByLayer() || color.isByBlock())
        return 16777215;
    if (color.isByACI())
    {
        // Colour index 7 is the foreground colour, shown black or white depending on the
        // background, so it is not taken from the fixed table.
        if (color.colorIndex() == 7)
            return acedGetRGB(7);
        const Adesk::UInt32 packed = AcCmEntityColor::lookUpRGB(static_cast<Adesk::UInt8>(color.colorIndex()));
        // The table packs red in the high byte of the three and a COLORREF has it in the low one,
        // so the bytes are swapped: 0xFF8000 becomes red 255, green 128, blue 0.
        return RGB((packed >> 16) & 0xFF, (packed >> 8) & 0xFF, packed & 0xFF);
    }
    return RGB(color.red(), color.green(), color.blue());
}

const CVdUiPropColor* CVdUiPropColor::Reached() const
{
    const CVdUiProp* object = this;
    // Follows the first child down to an object without children. If that one is not a colour row,
    // the caller's own object answers.
    while (object->GetSubValuesCount() > 0)
        object = object->GetSubValue(0);
    const auto* color = dynamic_cast<const CVdUiPropColor*>(object);
    return color ? color : this;
}

DWORD CVdUiPropColor::GetColor(int) const
{
    return Reached()->m_dwRGB;
}

AcCmColor CVdUiPropColor::GetAcadColor() const
{
    return Reached()->m_color;
}

void CVdUiPropColor::ShowChange()
{
    m_bVaries = 0;
    if (m_pOwner && m_pOwner->GetSafeHwnd() && !m_rect.IsRectEmpty())
    {
        CRect inner = m_rect;
        // Leaves the top and bottom pixel lines of the cell out of the repaint.
        inner.DeflateRect(0, 1);
        m_pOwner->InvalidateRect(&inner);
    }
    if (GetInplaceEdit())
        GetInplaceEdit()->SetWindowText(FormatProperty());
}

void CVdUiPropColor::SetColor(const AcCmColor& color)
{
    m_color = color;
    m_dwRGB = AcadToRGB(color);
    ShowChange();
}

void CVdUiPropColor::SetColor(DWORD rgb)
{
    m_dwRGB = rgb;
    // Starting from a fresh object drops whatever the previous colour carried, such as its names.
    m_color = AcCmColor();
    m_color.setRGB(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    CString name;
    name.Format(L"%i,%i,%i", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    // The colour is named by its components, for example "255,128,0".
    m_color.setNames(name);
    ShowChange();
}

CString CVdUiPropColor::FormatProperty()
{
    if (m_bVaries)
        return CVdUiPropManager::GetVariesItemText();
    return VdBsLayersListCtrl::ColorToString(m_color);
}

int CVdUiPropColor::OnUpdateValue()
{
    CString text;
    if (GetInplaceEdit())
        GetInplaceEdit()->GetWindowText(text);
    // Unchanged text is not parsed, so a varying row whose edit still shows the varies text stays
    // varying. Empty text is ignored as well.
    if (text != FormatProperty() && !text.IsEmpty())
    {
        const DWORD before = m_dwRGB;
        m_color = VdBsLayersListCtrl::StringToColor(text);
        m_dwRGB = AcadToRGB(m_color);
        m_bVaries = 0;
        if (m_dwRGB != before && m_pOwner)
            m_pOwner->OnPropertyChanged(this);
    }
    return 1;
}

int CVdUiPropColor::OnEdit(LPPOINT)
{
    if (!m_bAllowEdit || !m_pOwner)
        return 1;
    const CRect list = m_pOwner->GetListRect();
    const int rh = m_rect.Height();
    // The button is a square at the right end of the cell, as wide as the row is high.
    m_rectButton = CRect(m_rect.right - rh, m_rect.top + 1, m_rect.right, m_rect.bottom);
    // Leaves room for the swatch unless the row varies and has none. With a left edge of 100 and a
    // height of 18, the edit starts at 122, or at 104 when varying, but no further left than one
    // pixel before the list.
    const int left = std::max(m_rect.left + 5 + (m_bVaries ? 0 : rh), static_cast<int>(list.left)) - 1;
    const CRect at(left, m_rect.top + 2, std::min(m_rectButton.left, static_cast<int>(list.right)), m_rect.bottom);
    if (!m_pEdit)
    {
        m_pEdit = new CVdUiPropInplaceEdit;
        DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_NOHIDESEL;
        // A disabled row still gets an edit, but its text cannot be changed.
        if (!m_bEnabled)
            style |= ES_READONLY;
        if (!m_pEdit->Create(style, at, m_pOwner, 3))
        {
            delete m_pEdit;
            // Reset after a failed creation, so the next call tries again instead of using a
            // deleted object.
            m_pEdit = nullptr;
        }
        else
        {
            m_pEdit->SetWindowText(FormatProperty());
            m_pOwner->SetWndFont(m_pEdit, m_fontEdit);
            m_pEdit->SetFocus();
        }
    }
    m_bEditing = 1;
    return 1;
}

bool CVdUiPropColor::ChooseColor(AcCmColor& color)
{
    AcCmColor current;
    current.setRGB(GetRValue(m_dwRGB), GetGValue(m_dwRGB), GetBValue(m_dwRGB));
    // The argument `color` is both the dialog's starting colour and its result; the flag decides
    // whether ByLayer and ByBlock are offered.
    return acedSetColorDialogTrueColor(color, m_bMetaColours ? Adesk::kTrue : Adesk::kFalse, current, 7);
}

void CVdUiPropColor::OnClickButton(CPoint)
{
    if (!m_pOwner)
        return;
    m_bPressed = 1;
    // A mouse capture still held from the click would keep mouse input from the dialog.
    ReleaseCapture();
    m_pOwner->CWnd::Invalidate();
    // The dialog works on a copy, so cancelling leaves the stored colour alone.
    AcCmColor chosen = m_color;
    const bool ok = ChooseColor(chosen);
    // Cleared before either branch repaints, so that the button is no longer drawn as pressed.
    m_bPressed = 0;
    if (ok)
        SetColor(chosen);
    else
        Redraw();
}

void CVdUiPropColor::OnDrawValue(CDC* dc, CRect rect)
{
    if (m_bVaries)
    {
        CVdUiProp::OnDrawValue(dc, rect);
        return;
    }
    if (!m_pOwner || !GetParent())
        return;
    const int rh = m_rect.Height();
    // The base paints the cell; its text moves right to make room for the swatch.
    m_nTextIndent = rh;
    CVdUiProp::OnDrawValue(dc, rect);
    // The indent is meant for this one paint; left set, it would also shift the text of a varying
    // row, which has no swatch.
    m_nTextIndent = 0;
    // For a cell at left 100 and top 50 with a height of 18, the swatch ends up from 104 to 120
    // across and from 52 to 67 down. It is left out when the cell is too narrow for it.
    CRect swatch(m_rect.left + 3, m_rect.top, m_rect.left + 3 + rh, m_rect.bottom);
    swatch.DeflateRect(1, 1);
    swatch.top += 1;
    if (swatch.Width() < m_rect.Width())
    {
        dc->FillSolidRect(&swatch, m_dwRGB);
        dc->Draw3dRect(&swatch, RGB(0, 0, 0), RGB(0, 0, 0));
    }
}

CVdUiProp* CVdUiPropColor::GetCopy()
{
    CVdUiPropColor* copy = new CVdUiPropColor(m_strName, m_color, m_bMetaColours, m_strDescription, m_dwData);
    // The constructor derives the RGB anew from the colour; the stored one replaces it so that the
    // copy matches this row exactly.
    copy->m_dwRGB = m_dwRGB;
    SetCopy(copy);
    return copy;
}
