/*
 * Files a point as bare doubles, x first in both directions.
 */
#include "VdGePoint2d.h"

#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(VdGePoint2d, CObject, 1)

void VdGePoint2d::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_x << m_y;
    else
        ar >> m_x >> m_y;
}
