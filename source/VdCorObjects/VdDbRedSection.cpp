#include "VdDbRedSection.h"

#include "VdRsCorridorPoint.h"

#include "ge/AcArray.h"
#include "rx/AcRxMembers.h"

#include <algorithm>

VD_ACRX_DEFINE_DESC(VdDbRedSection)
VD_ACRX_DEFINE_RXINIT(VdDbRedSection, VdDbStyleEntity, 29, 6, 3071, []() -> AcRxObject* { return new VdDbRedSection(); },
                      ACRX_T("VDDBREDSECTION"), ACRX_T("VdCrObjects|Object of VdDbRedSection"))

VdDbRedSection::VdDbRedSection() : m_appliedAssembly(this)
{
}

VdDbRedSection::~VdDbRedSection() = default;

VdRsAppliedAssembly& VdDbRedSection::appliedAssembly()
{
    assertReadEnabled();
    return m_appliedAssembly;
}

const VdRsAppliedAssembly& VdDbRedSection::appliedAssembly() const
{
    assertReadEnabled();
    return m_appliedAssembly;
}

AcGePoint3d VdDbRedSection::originPoint() const
{
    assertReadEnabled();
    return m_origin;
}

AcGePoint2d VdDbRedSection::insertionPoint() const
{
    assertReadEnabled();
    return m_insertionPoint;
}

int VdDbRedSection::getMinMax2DPoints(AcGePoint2d& min, AcGePoint2d& max) const
{
    assertReadEnabled();
    AcArray<VdRsCorridorPoint*> points;
    m_appliedAssembly.getPoints(points);
    if (points.isEmpty())
        return 0;
    AcGePoint2d low = points[0]->asPoint2d();
    AcGePoint2d high = low;
    for (const VdRsCorridorPoint* point : points)
    {
        low.x = std::min(low.x, point->offset());
        low.y = std::min(low.y, point->elevation());
        high.x = std::max(high.x, point->offset());
        high.y = std::max(high.y, point->elevation());
    }
    min = low;
    max = high;
    return 1;
}

AcGePoint2d VdDbRedSection::acadLocationPoint(VdSt::AnchorLocationType type) const
{
    AcGePoint2d low;
    AcGePoint2d high;
    if (getMinMax2DPoints(low, high) == 0)
        return {0.0, 0.0};
    const double middleX = (low.x + high.x) / 2.0;
    const double middleY = (low.y + high.y) / 2.0;
    switch (static_cast<int>(type))
    {
    case 0:
        return {0.0, low.y};
    case 1:
        return {0.0, middleY};
    case 2:
        return {0.0, high.y};
    case 3:
        return {high.x, low.y};
    case 4:
        return {middleX, low.y};
    case 5:
        return {low.x, low.y};
    case 6:
        return {high.x, middleY};
    case 7:
        return {middleX, middleY};
    case 8:
        return {low.x, middleY};
    case 9:
        return {high.x, high.y};
    case 10:
        return {middleX, high.y};
    case 11:
        return {low.x, high.y};
    default:
        return {0.0, 0.0};
    }
}
