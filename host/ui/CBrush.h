#pragma once
// CBrush: a solid fill colour (a null brush fills nothing).

#include "ui/CGdiObject.h"

class CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }

    BOOL CreateSolidBrush(COLORREF color);
    // A brush of one of the window system's colours (COLOR_WINDOW, COLOR_BTNFACE, ...).
    BOOL CreateSysColorBrush(int index);
    static CBrush* FromHandle(HBRUSH brush) { return reinterpret_cast<CBrush*>(brush); }
    operator HBRUSH() const { return reinterpret_cast<HBRUSH>(m_hObject); }

    COLORREF m_color = 0;
    bool m_null = false; // the hollow brush
};
