/*
 * Keeps a two-valued state and paints the picture that belongs to it. SetImage fills the two
 * bitmaps, OnEdit flips the state, notifies and repaints, and OnDrawValue picks the bitmap by the
 * state. While the row varies, the base class paints the cell instead; a successful image load
 * ends that.
 */
#include "CVdUiPropBitmap.h"

#include "CVdUiPropGlobalData.h"
#include "CVdUiPropManager.h"

#include "ui/CDC.h"
#include "ui/WinImages.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVdUiPropBitmap, CVdUiProp)

CVdUiPropBitmap::CVdUiPropBitmap(const CString& name, const wchar_t* description, DWORD data)
    : CVdUiProp(name, _variant_t(L"No Value"), description, data)
{
    m_bBitmap = 1;
}

void CVdUiPropBitmap::SetState(int state)
{
    m_nState = state;
    Redraw();
}

int CVdUiPropBitmap::SetImage(const CString& file, int forSetState)
{
    // The new image replaces the old one; one that cannot be loaded leaves the state without.
    CBitmap& image = forSetState ? m_bmpSet : m_bmpCleared;
    image.DeleteObject();
    if (!LoadPictureBitmap(image, file))
        return 0;
    m_bVaries = 0;
    return 1;
}

int CVdUiPropBitmap::SetImage(UINT id, HINSTANCE module, int forSetState)
{
    CBitmap& image = forSetState ? m_bmpSet : m_bmpCleared;
    image.DeleteObject();
    if (!LoadPictureBitmap(image, id, module))
        return 0;
    DestroyIcon(m_hIcon); // the picture left of the name goes
    // Cleared so that the destroyed handle is not used or destroyed again.
    m_hIcon = nullptr;
    m_bVaries = 0;
    return 1;
}

int CVdUiPropBitmap::OnEdit(LPPOINT)
{
    // The grid paints the value objects: a row that has them leaves the flipping to them.
    if (!m_values.IsEmpty())
        return 0;
    m_rectButton = m_rect;
    // The state changes before the notification, so an owner that calls GetState in response reads
    // the new one.
    m_nState = m_nState ? 0 : 1;
    NotifyGridOwner(WM_USER + 105);
    Redraw();
    return 0;
}

void CVdUiPropBitmap::OnDrawValue(CDC* dc, CRect rect)
{
    CVdUiPropManager* grid = m_pOwner;
    if (!grid || !m_pParent)
        return;
    if (m_bVaries)
    {
        CVdUiProp::OnDrawValue(dc, rect);
        return;
    }
    const CVdUiPropGlobalData& colors = CVdUiPropGlobalData::Get();
    // The top pixel line is left out of the fill because the frame is drawn there.
    if (m_pParent->IsEnabled())
        dc->FillSolidRect(rect.left, rect.top + 1, rect.Width(), rect.Height() - 1, colors.clrBtnHilite);
    BITMAP size{};
    // The set image gives the size for both states, so it has to be loaded for either picture to
    // appear.
    if (m_bmpSet.GetSafeHandle() && m_bmpSet.GetBitmap(&size))
    {
        const CBitmap& image = m_nState ? m_bmpSet : m_bmpCleared;
        CDC memory;
        if (image.GetSafeHandle() && memory.CreateCompatibleDC(dc))
        {
            const int width = std::min(static_cast<int>(size.bmWidth), static_cast<int>(rect.Width()));
            const int height = std::min(static_cast<int>(size.bmHeight), static_cast<int>(rect.Height()));
            const CPoint centre = rect.CenterPoint();
            // Centres the picture but never starts it left of the cell: in a cell from 100 to 140,
            // a picture 16 wide starts at 120 - 8 = 112. The top is worked out the same way, one
            // pixel lower.
            const int left = std::max(static_cast<int>(rect.left), static_cast<int>(centre.x) - width / 2);
            const int top = std::max(static_cast<int>(rect.top), static_cast<int>(centre.y) - height / 2 + 1);
            CBitmap* old = memory.SelectObject(const_cast<CBitmap*>(&image));
            dc->BitBlt(left, top, width, height, &memory, 0, 0, SRCCOPY);
            // The bitmap must leave the memory context before that context goes, since a bitmap
            // still selected cannot be selected elsewhere or deleted.
            memory.SelectObject(old);
        }
    }
    const bool acad = grid->IsAcadStyle() && grid->GetScrollMode() == 0;
    const bool selected = m_pParent->IsSelected() != 0;
    // Draw3dRect paints inside its rectangle, so the extra pixel puts the right and bottom lines
    // just outside the cell, where the neighbours begin.
    CRect frame(rect.left + 1, rect.top, rect.right + 1, rect.bottom + 1);
    const COLORREF line = selected && acad ? colors.clrHilite : grid->GetLineColor();
    dc->Draw3dRect(&frame, line, line);
    // Drawn last, because this row's own frame has just covered the line it shares with the
    // selected row above.
    if (grid->m_bPrevRowSelected && acad)
        dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, colors.clrHilite);
}

CVdUiProp* CVdUiPropBitmap::GetCopy()
{
    auto* copy = new CVdUiPropBitmap(GetName(), GetDescription(), m_dwData);
    SetCopy(copy);
    return copy;
}
