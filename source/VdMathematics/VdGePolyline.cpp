/*
 * Supplies the empty answers that derived polylines override, and works out the kind number from
 * the runtime class.
 */
#include "VdGePolyline.h"

#include "VdGePolyline2dWithArc.h"
#include "VdGePolyline3dWithArc.h"

IMPLEMENT_SERIAL(VdGePolyline, CObject, 1)

void VdGePolyline::Serialize(CArchive&) {}

VdGePoint3d VdGePolyline::GetPoint3dAt(int) const
{
    return VdGePoint3d(0.0, 0.0, 0.0);
}

int VdGePolyline::IsClosed() const
{
    return 0;
}

int VdGePolyline::GetCount() const
{
    return 0;
}

AcDbEntity* VdGePolyline::GetAcDbEntity() const
{
    return nullptr;
}

// IsKindOf also accepts derived classes, so a VdGePolyline3dWithArc tested against VdGePolyline3d
// first would give 0 instead of 3.
int VdGePolyline::GetType() const
{
    // The arc kinds before their bases.
    if (IsKindOf(RUNTIME_CLASS(VdGePolyline3dWithArc)))
        return 3;
    if (IsKindOf(RUNTIME_CLASS(VdGePolyline2dWithArc)))
        return 4;
    if (IsKindOf(RUNTIME_CLASS(VdGePolyline3d)))
        return 0;
    if (IsKindOf(RUNTIME_CLASS(VdGePolyline2d)))
        return 1;
    return 2;
}
