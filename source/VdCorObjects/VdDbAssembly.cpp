#include "VdDbAssembly.h"

#include "VdRsAssemblyGroup.h"
#include "VdRsAssemblyOffset.h"

#include "db/AcDbEntity.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectId.h"
#include "rx/AcRxMembers.h"

#include <algorithm>

VD_ACRX_DEFINE_DESC(VdDbAssembly)
VD_ACRX_DEFINE_RXINIT(VdDbAssembly, VdDbStyleEntity, 29, 6, 3071, []() -> AcRxObject* { return new VdDbAssembly(); },
                      ACRX_T("VDDBASSEMBLY"), ACRX_T("VdCrObjects|Object of VdDbAssembly"))

VdDbAssembly::VdDbAssembly()
{
    appendOffset(new VdRsAssemblyOffset(0, AcGePoint2d(0.0, 0.0), CString()));
}

VdDbAssembly::~VdDbAssembly()
{
    for (VdRsAssemblyOffset* offset : m_offsets)
        delete offset;
}

AcGePoint2d VdDbAssembly::position() const
{
    assertReadEnabled();
    return m_position;
}

void VdDbAssembly::setPosition(const AcGePoint2d& position)
{
    assertWriteEnabled();
    m_position = position;
}

int VdDbAssembly::offsetsCount() const
{
    assertReadEnabled();
    return m_offsets.length();
}

VdRsAssemblyOffset* VdDbAssembly::offsetAt(int index) const
{
    assertReadEnabled();
    return m_offsets[index];
}

void VdDbAssembly::appendOffset(VdRsAssemblyOffset* offset)
{
    offset->setOwnerDbObject(this);
    m_offsets.append(offset);
}

AcGePoint2d VdDbAssembly::acadLocationPoint(VdSt::AnchorLocationType type) const
{
    assertReadEnabled();
    double left = m_position.x;
    double right = m_position.x;
    double bottom = m_position.y;
    double top = m_position.y;
    const auto add = [&](const AcGePoint3d& point) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        bottom = std::min(bottom, point.y);
        top = std::max(top, point.y);
    };
    for (const VdRsAssemblyOffset* offset : m_offsets)
        for (int g = 0; g < offset->numGroups(); ++g)
        {
            const VdRsAssemblyGroup* group = offset->groupAt(g);
            for (int i = 0; i < group->numSubassemblies(); ++i)
            {
                AcDbEntity* member = nullptr;
                if (acdbOpenObject(member, group->subassemblyIdAt(i), AcDb::kForRead) != Acad::eOk)
                    continue;
                AcDbExtents extents;
                if (member->getGeomExtents(extents) == Acad::eOk)
                {
                    add(extents.minPoint());
                    add(extents.maxPoint());
                }
                member->close();
            }
        }
    const double centre = (left + right) / 2.0;
    const double middle = (bottom + top) / 2.0;
    switch (static_cast<int>(type))
    {
    case 0:
        return {m_position.x, top};
    case 1:
        return {m_position.x, middle};
    case 2:
        return {m_position.x, bottom};
    case VdSt::kAnchorLocationTopLeft:
        return {left, top};
    case VdSt::kAnchorLocationTopCenter:
        return {centre, top};
    case VdSt::kAnchorLocationTopRight:
        return {right, top};
    case VdSt::kAnchorLocationMiddleLeft:
        return {left, middle};
    case VdSt::kAnchorLocationMiddleCenter:
        return {centre, middle};
    case VdSt::kAnchorLocationMiddleRight:
        return {right, middle};
    case VdSt::kAnchorLocationBottomLeft:
        return {left, bottom};
    case VdSt::kAnchorLocationBottomCenter:
        return {centre, bottom};
    case VdSt::kAnchorLocationBottomRight:
        return {right, bottom};
    default:
        return {0.0, 0.0};
    }
}
