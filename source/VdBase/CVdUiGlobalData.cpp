#include "CVdUiGlobalData.h"

#include "CVdUiBitmapButton.h"

#include "ui/CClientDC.h"
#include "ui/CWnd.h"
#include "ui/SysColors.h"

CVdUiGlobalData::CVdUiGlobalData()
    : m_clrBtnFace(GetSysColor(COLOR_BTNFACE)), m_clrBtnShadow(GetSysColor(COLOR_BTNSHADOW)),
      m_clrBtnHilite(GetSysColor(COLOR_BTNHIGHLIGHT)), m_clrBtnText(GetSysColor(COLOR_BTNTEXT)),
      m_clrBtnDkShadow(GetSysColor(COLOR_3DDKSHADOW)), m_clrBtnLight(GetSysColor(COLOR_3DLIGHT)),
      m_clrGrayText(GetSysColor(COLOR_GRAYTEXT))
{
    m_brBtnFace.CreateSysColorBrush(COLOR_BTNFACE);
    CDC screen;
    m_nBitsPerPixel = screen.GetDeviceCaps(BITSPIXEL);
    // The host's screens are 32-bit, so the halftone is the solid mid colour; the 8x8
    // checkerboard of paletted screens has no use here.
    const auto mid = [](int face, int hilite) { return face + (hilite - face) / 2; };
    m_brHalftone.CreateSolidBrush(RGB(mid(GetRValue(m_clrBtnFace), GetRValue(m_clrBtnHilite)),
                                      mid(GetGValue(m_clrBtnFace), GetGValue(m_clrBtnHilite)),
                                      mid(GetBValue(m_clrBtnFace), GetBValue(m_clrBtnHilite))));
}

CVdUiGlobalData::~CVdUiGlobalData() = default;

BOOL CVdUiGlobalData::DrawParentBackground(CWnd* wnd, CDC* dc)
{
    return CVdUiBitmapButton::DrawParentBackground(wnd, dc, nullptr);
}

CVdUiGlobalData& vdUiGlobalData()
{
    // Made on first use while the module is loaded, released with it.
    static CVdUiGlobalData data;
    return data;
}
