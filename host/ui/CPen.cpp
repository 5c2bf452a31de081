/*
 * Stores pen attributes; an unknown style changes nothing, and a negative width becomes 0.
 */
#include "ui/CPen.h"

IMPLEMENT_DYNAMIC(CPen, CGdiObject)

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    if (style < PS_SOLID || style > PS_NULL)
        return FALSE;
    m_style = style;
    m_width = width < 0 ? 0 : width;
    m_color = color;
    markCreated();
    return TRUE;
}
