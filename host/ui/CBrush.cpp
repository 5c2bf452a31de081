/*
 * Stores a brush's colour; a system colour is read once, when the brush is made.
 */
#include "ui/CBrush.h"

#include "ui/SysColors.h"

IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    m_color = color;
    m_null = false;
    markCreated();
    return TRUE;
}

BOOL CBrush::CreateSysColorBrush(int index)
{
    return CreateSolidBrush(GetSysColor(index));
}
