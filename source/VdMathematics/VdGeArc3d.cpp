/*
 * Stores and loads an arc through one routine whose reading order mirrors its writing order.
 */
#include "VdGeArc3d.h"

#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(VdGeArc3d, CObject, 1)

void VdGeArc3d::Serialize(CArchive& ar)
{
    m_center.Serialize(ar);
    if (ar.IsStoring())
        ar << m_radius << m_startAngle << m_endAngle;
    else
        ar >> m_radius >> m_startAngle >> m_endAngle;
}
