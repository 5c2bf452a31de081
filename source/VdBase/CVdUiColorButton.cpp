/*
 * Paints a push button that shows a colour index as a swatch with a caption, and opens a modal
 * dialog to change it. The dialog result, EnableLogical and EnableByEntity all change the index
 * through SetColor, which forces it into range and asks for a repaint; DrawItem then works from
 * the stored value. The owner is told only of a colour accepted in the dialog, by WM_USER + 100,
 * and not of one set from code.
 */
#include "CVdUiColorButton.h"

#include "VdBsDlgSelectColor.h"
#include "vdbsResources.h"

#include "ed/AcApDocManager.h"
#include "ui/CBrush.h"
#include "ui/CClientDC.h"
#include "ui/CMDIFrameWnd.h"
#include "ui/CPropertyPage.h"
#include "ui/SysColors.h"
#include "ui/acedColorDialog.h"
#include "ui/acedMainFrame.h"
#include "win/WinHost.h"

// The click is reflected back to the button, which handles it itself; the owner therefore listens
// for WM_USER + 100 instead of BN_CLICKED.
BEGIN_MESSAGE_MAP(CVdUiColorButton, CButton)
    ON_WM_SYSCOLORCHANGE()
    ON_CONTROL_REFLECT(BN_CLICKED, &CVdUiColorButton::OnClicked)
    ON_WM_ENABLE()
END_MESSAGE_MAP()

namespace cVdUiColorButton
{
bool isValidIndex(int index)
{
    return index >= 0 && index <= 257;
}
} // namespace cVdUiColorButton

CVdUiColorButton::CVdUiColorButton()
{
    readSystemColors();
}

// These five colours are kept for the borders and have to be read again when the system colours
// change; DrawItem asks for its text colours afresh on each paint.
void CVdUiColorButton::readSystemColors()
{
    m_clrBtnHilight = GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clr3DLight = GetSysColor(COLOR_3DLIGHT);
    m_clr3DDkShadow = GetSysColor(COLOR_3DDKSHADOW);
    m_clrBtnShadow = GetSysColor(COLOR_BTNSHADOW);
    m_clrBtnFace = GetSysColor(COLOR_BTNFACE);
}

void CVdUiColorButton::OnSysColorChange()
{
    CButton::OnSysColorChange();
    readSystemColors();
}

void CVdUiColorButton::OnEnable(BOOL enable)
{
    CButton::OnEnable(enable);
    // The disabled look differs in caption colour, swatch frame and fill, so the whole button is
    // redrawn.
    Invalidate();
}

void CVdUiColorButton::SetColor(int index)
{
    // Anything outside 0 to 257 becomes 256, so -1 and 300 both end there. The window check allows
    // the colour to be set before the button is created.
    m_nColorIndex = cVdUiColorButton::isValidIndex(index) ? index : 256;
    if (m_hWnd)
        Invalidate();
}

void CVdUiColorButton::EnableLogical(BOOL enable)
{
    m_bLogicalColors = enable ? 1 : 0;
    // Indexes 0, 256 and 257 fall back to 1 when logical colours go off. Starting from 257 the
    // order of the two switches does not matter: turning off EnableByEntity first gives 256 and
    // then 1, turning off EnableLogical first gives 1 at once.
    if (!enable && (m_nColorIndex == 0 || m_nColorIndex == 256 || m_nColorIndex == 257))
        SetColor(1);
}

void CVdUiColorButton::EnableByEntity(BOOL enable)
{
    m_bByEntity = enable ? 1 : 0;
    if (!enable && m_nColorIndex == 257)
        SetColor(256);
}

// Draws the inner frame first and works outwards, moving the caller's rectangle as it goes.
// Without either extended style, (0,0,80,20) gets its inner frame at (1,1,79,19) and its outer one
// at (0,0,80,20), and comes back unchanged. DrawItem lays out its content from the rectangle left
// here.
void CVdUiColorButton::drawBorder(CRect& rect, COLORREF innerTopLeft, COLORREF innerBottomRight,
                                  COLORREF outerTopLeft, COLORREF outerBottomRight)
{
    CClientDC dc(this);
    const DWORD exStyle = GetExStyle();
    const bool modalFrame = (exStyle & WS_EX_DLGMODALFRAME) != 0;
    const bool staticEdge = (exStyle & WS_EX_STATICEDGE) != 0;
    if (modalFrame || staticEdge)
    {
        const int inset = 1 + (modalFrame ? 1 : 0) + (staticEdge ? 1 : 0);
        rect.left += inset;
        rect.top += inset;
    }
    else
        rect.DeflateRect(1, 1);
    dc.Draw3dRect(&rect, innerTopLeft, innerBottomRight);
    rect.InflateRect(1, 1);
    dc.Draw3dRect(&rect, outerTopLeft, outerBottomRight);
    if (modalFrame)
    {
        dc.Draw3dRect(&rect, m_clrBtnShadow, m_clrBtnFace);
        rect.left -= 1;
        rect.top -= 1;
        rect.right -= staticEdge ? 2 : 1;
        rect.bottom -= staticEdge ? 2 : 1;
        dc.Draw3dRect(&rect, m_clr3DDkShadow, m_clr3DDkShadow);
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
        dc.Draw3dRect(&rect, m_clrBtnShadow, m_clrBtnHilight);
    }
}

void CVdUiColorButton::DrawRisenBorder(CRect& rect)
{
    drawBorder(rect, m_clr3DLight, m_clrBtnShadow, m_clrBtnHilight, m_clr3DDkShadow);
}

void CVdUiColorButton::DrawSunkenBorder(CRect& rect)
{
    drawBorder(rect, m_clr3DDkShadow, m_clr3DLight, m_clrBtnShadow, m_clrBtnHilight);
}

void CVdUiColorButton::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const bool disabled = (drawItem->itemState & ODS_DISABLED) != 0;
    CRect r;
    GetClientRect(&r);
    DrawRisenBorder(r);
    r.left += 2;
    r.top += 2;
    r.right -= 3;
    r.bottom -= 3;
    // The swatch is sized from the height. A rectangle of (0,0,80,20) after the border shrinks to
    // (2,2,77,17), so h is 15, the swatch is (4,4,17,15) and the caption gets (19,4,75,15).
    const int h = r.Height();
    CRect swatch(r.left + 2, r.top + 2, r.left + h, r.bottom - 2);
    CRect textRect(r.left + h + 2, r.top + 2, r.right - 2, r.bottom - 2);

    CString text;
    // The three logical indexes have no single colour to show, so their swatch is filled with
    // index 255.
    int swatchIndex = 255;
    switch (m_nColorIndex)
    {
    case 256:
        text = vdbsLoadString(1001); // "ПоСлою"
        break;
    case 0:
        text = vdbsLoadString(1002); // "ПоБлоку"
        break;
    case 257:
        text = vdbsLoadString(1003); // "ПоПрим"
        break;
    default:
        text = vdbsFormatString(1004, m_nColorIndex); // "Цвет %d"
        swatchIndex = m_nColorIndex;
        break;
    }

    const COLORREF oldText = dc->SetTextColor(GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(text, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);

    CBrush frame(disabled ? RGB(128, 128, 128) : RGB(0, 0, 0)); // the stock grey and black brushes
    dc->FrameRect(&swatch, &frame);
    // A disabled button keeps only the grey frame, its swatch left unfilled. The deflate keeps the
    // fill from covering the frame.
    if (!disabled)
    {
        swatch.DeflateRect(1, 1);
        dc->FillSolidRect(&swatch, acedGetRGB(swatchIndex));
    }
}

void CVdUiColorButton::OnClicked()
{
    // The dialog comes from the base module's resources.
    struct ResourceScope
    {
        ResourceScope() { acDocManager->pushResourceHandle(vdbsGetInstance()); }
        ~ResourceScope() { acDocManager->popResourceHandle(); }
        ResourceScope(const ResourceScope&) = delete;
        ResourceScope& operator=(const ResourceScope&) = delete;
    } resources;

    VdBsDlgSelectColor dialog(this);
    dialog.m_bLogicalColors = m_bLogicalColors;
    dialog.m_bByEntity = m_bByEntity;
    dialog.m_nColorIndex = m_nColorIndex;
    if (dialog.DoModal() == IDOK)
    {
        // The index is stored before the message goes out, and the message carries the stored
        // value, already forced into range. Cancelling changes nothing and sends nothing.
        SetColor(dialog.m_nColorIndex);
        if (CWnd* owner = GetOwner())
            owner->SendMessage(WM_USER + 100, static_cast<WPARAM>(m_nColorIndex), 0);
    }

    // A property sheet over the main frame stays modal after the nested dialog.
    if (auto* page = dynamic_cast<CPropertyPage*>(GetParent()))
    {
        CWnd* sheet = page->GetParent();
        CMDIFrameWnd* frame = acedGetAcadFrame();
        // This also runs after a cancel, and only for a sheet whose direct parent is the main
        // frame; the frame is disabled and the sheet left usable.
        if (sheet != nullptr && sheet->GetParent() == frame)
        {
            frame->EnableWindow(FALSE);
            sheet->EnableWindow(TRUE);
        }
    }
}
