/*
 * Empties a drawing object by clearing its handle; a repeated call answers FALSE.
 */
#include "ui/CGdiObject.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    m_hObject = nullptr;
    return TRUE;
}
