/*
 * Files a point as bare doubles, in the order x, y, z.
 */
#include "VdGePoint3d.h"

#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(VdGePoint3d, CObject, 1)

void VdGePoint3d::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_x << m_y << m_z;
    else
        ar >> m_x >> m_y >> m_z;
}
