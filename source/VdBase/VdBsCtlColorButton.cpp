/*
 * Paints a button as a sample of one colour index. The border and face colours are read at
 * construction and again after a system colour change, so painting works from cached values.
 * DrawItem draws the border first and then fills the area inside it according to the index, which
 * SetColorIndex stores without a range check.
 */
#include "VdBsCtlColorButton.h"

#include "ui/CDC.h"
#include "ui/SysColors.h"
#include "ui/WinUser.h"
#include "ui/acedColorDialog.h"

IMPLEMENT_DYNAMIC(VdBsCtlColorButton, CButton)

BEGIN_MESSAGE_MAP(VdBsCtlColorButton, CButton)
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

VdBsCtlColorButton::VdBsCtlColorButton()
{
    readSystemColors();
}

VdBsCtlColorButton::~VdBsCtlColorButton() = default;

void VdBsCtlColorButton::readSystemColors()
{
    m_clrBtnHilight = GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clr3DLight = GetSysColor(COLOR_3DLIGHT);
    m_clr3DDkShadow = GetSysColor(COLOR_3DDKSHADOW);
    m_clrBtnShadow = GetSysColor(COLOR_BTNSHADOW);
    m_clrBtnFace = GetSysColor(COLOR_BTNFACE);
}

void VdBsCtlColorButton::OnSysColorChange()
{
    CButton::OnSysColorChange();
    readSystemColors();
    if (m_hWnd != nullptr)
        Invalidate();
}

void VdBsCtlColorButton::SetColorIndex(int index)
{
    m_nColorIndex = index;
    // RDW_UPDATENOW paints before the call returns. Without a window the index is just stored, and
    // the first paint picks it up.
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void VdBsCtlColorButton::DrawSunkenBorder(CDC* dc)
{
    CRect rect;
    GetWindowRect(&rect);
    ScreenToClient(&rect);
    const DWORD exStyle = GetExStyle();
    const bool modalFrame = (exStyle & WS_EX_DLGMODALFRAME) != 0;
    const bool staticEdge = (exStyle & WS_EX_STATICEDGE) != 0;
    // A plain 20 by 20 button gets its inner ring on the rectangle 1..19 and, after the inflation
    // below, its outer ring on 0..20.
    if (!modalFrame && !staticEdge)
        rect.DeflateRect(1, 1);
    else
    {
        // One style gives 2, both give 3; only the left and top edges move.
        const int inset = 1 + (modalFrame ? 1 : 0) + (staticEdge ? 1 : 0);
        rect.left += inset;
        rect.top += inset;
    }
    dc->Draw3dRect(&rect, m_clr3DDkShadow, m_clr3DLight);
    rect.InflateRect(1, 1);
    dc->Draw3dRect(&rect, m_clrBtnShadow, m_clrBtnHilight);
    if (modalFrame)
    {
        // Same rectangle as the ring just drawn: its highlighted right and bottom edges turn to
        // the face colour.
        dc->Draw3dRect(&rect, m_clrBtnShadow, m_clrBtnFace);
        rect.left -= 1;
        rect.top -= 1;
        rect.right -= staticEdge ? 2 : 1;
        rect.bottom -= staticEdge ? 2 : 1;
        dc->Draw3dRect(&rect, m_clr3DDkShadow, m_clr3DDkShadow);
    }
    if (staticEdge)
    {
        if (modalFrame)
            rect.InflateRect(1, 1);
        else
        {
            rect.left -= 1;
            rect.top -= 1;
        }
        dc->Draw3dRect(&rect, m_clrBtnShadow, m_clrBtnHilight);
    }
}

void VdBsCtlColorButton::DrawItem(LPDRAWITEMSTRUCT draw)
{
    CDC* dc = CDC::FromHandle(draw->hDC);
    DrawSunkenBorder(dc);
    CRect rect;
    GetClientRect(&rect);
    // Keeps the filling off both rings of a plain button: 20 by 20 leaves 16 by 16.
    rect.DeflateRect(2, 2);
    dc->FillSolidRect(&rect, m_clrBtnFace);
    // A disabled button shows no index. Neither the text colour nor the background mode has
    // changed yet, so this return has nothing to restore.
    if ((draw->itemState & ODS_DISABLED) != 0 || !IsWindowEnabled())
        return;
    const COLORREF oldText = dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const wchar_t* logical = m_nColorIndex == 0 ? L"BB" : m_nColorIndex == 256 ? L"BL" : m_nColorIndex == 257 ? L"BE" : nullptr;
    if (logical != nullptr)
        dc->DrawText(logical, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    else if (m_nColorIndex >= 1 && m_nColorIndex <= 255)
        dc->FillSolidRect(&rect, acedGetRGB(m_nColorIndex));
    else
    {
        // An invalid choice: the two diagonals.
        dc->MoveTo(rect.left, rect.top);
        dc->LineTo(rect.right, rect.bottom);
        dc->MoveTo(rect.left, rect.bottom - 1);
        // LineTo leaves out its end point, so aiming one pixel past the corner still paints (right
        // - 1, top).
        dc->LineTo(rect.right, rect.top - 1);
    }
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
}
