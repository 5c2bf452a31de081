/*
 * Files a line by passing the archive to each end point.
 */
#include "VdGeLine3d.h"

IMPLEMENT_SERIAL(VdGeLine3d, CObject, 1)

void VdGeLine3d::Serialize(CArchive& ar)
{
    // The start is filed before the end, and reading relies on that order.
    m_start.Serialize(ar);
    m_end.Serialize(ar);
}
