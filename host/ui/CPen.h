#pragma once
// CPen: a line style (solid, dash, dot, dash-dot, none), width in pixels and colour.

#include "ui/CGdiObject.h"

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5

class CPen : public CGdiObject
{
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }

    // FALSE for an unknown style.
    BOOL CreatePen(int style, int width, COLORREF color);
    static CPen* FromHandle(HPEN pen) { return reinterpret_cast<CPen*>(pen); }
    operator HPEN() const { return reinterpret_cast<HPEN>(m_hObject); }

    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = 0;
};
