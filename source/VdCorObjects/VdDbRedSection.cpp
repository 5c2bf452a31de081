#include "VdDbRedSection.h"

#include "VdCrObjectManager.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorPoint.h"
#include "VdRsTarget.h"

#include "VdDbSampleLine.h"
#include "VdDbSection.h"
#include "vdobFunctions.h"
#include "vdutNumbers.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"

#include "ge/AcArray.h"
#include "rx/AcRxMembers.h"

#include <algorithm>

VD_ACRX_DEFINE_DESC(VdDbRedSection)
VD_ACRX_DEFINE_RXINIT(VdDbRedSection, VdDbStyleEntity, 29, 6, 3071, []() -> AcRxObject* { return new VdDbRedSection(); },
                      ACRX_T("VDDBREDSECTION"), ACRX_T("VdCrObjects|Object of VdDbRedSection"))

VdDbRedSection::VdDbRedSection() : m_appliedAssembly(this)
{
}

VdDbRedSection::~VdDbRedSection()
{
    for (VdRsTarget* target : m_targets)
        delete target;
}

AcDbObjectId VdDbRedSection::assemblyId() const
{
    assertReadEnabled();
    return m_assemblyId;
}

AcDbObjectId VdDbRedSection::sampleLineId() const
{
    assertReadEnabled();
    return m_sampleLineId;
}

void VdDbRedSection::getTargets(AcArray<VdRsTarget*>& targets) const
{
    assertReadEnabled();
    targets = m_targets;
}

void VdDbRedSection::addTargets(const AcArray<VdRsTarget*>& targets, int copy)
{
    assertWriteEnabled();
    for (VdRsTarget* target : targets)
        m_targets.append(copy != 0 ? new VdRsTarget(*target) : target);
    for (VdRsTarget* target : m_targets)
        target->setOwnerDbObject(this);
}

template <class Test> void VdDbRedSection::removeTargetsWhere(Test test)
{
    for (int i = m_targets.length() - 1; i >= 0; --i)
        if (test(*m_targets[i]))
        {
            delete m_targets[i];
            m_targets.removeAt(i);
        }
}

void VdDbRedSection::removeSubassembly(const AcDbObjectId& subassemblyId)
{
    assertWriteEnabled();
    auto& held = m_appliedAssembly.m_appliedSubassembliesMap;
    if (const auto found = held.find(subassemblyId); found != held.end())
    {
        delete found->second;
        held.erase(found);
    }
    removeTargetsWhere([&](const VdRsTarget& target) { return target.subassemblyId() == subassemblyId; });
}

void VdDbRedSection::removeAssemblyOffset(int number)
{
    const CString digits = vdutIntToStr(number, 0);
    const CString offsetKey = CString(L"O") + digits;
    const CString elevationKey = CString(L"E") + digits;
    assertWriteEnabled();
    removeTargetsWhere([&](const VdRsTarget& target) {
        return target.subassemblyId().isNull() &&
               (target.key().CompareNoCase(offsetKey) == 0 || target.key().CompareNoCase(elevationKey) == 0);
    });
}

Acad::ErrorStatus VdDbRedSection::subErase(Adesk::Boolean erasing)
{
    assertWriteEnabled();
    if (erasing && VdDbSection::eraseEnable() == 0 && vdobIsEraseEnabled() == 0)
        return static_cast<Acad::ErrorStatus>(1);
    if (const Acad::ErrorStatus es = VdDbStyleEntity::subErase(erasing); es != Acad::eOk)
        return es;
    if (erasing)
        VdCrObjectManager().removeObject(VdCr::kObjectRedSection, objectId(),
                                         acdbHostApplicationServices()->workingDatabase());
    AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForWrite);
    if (line.openStatus() == Acad::eOk)
        line->setRedSectionId(erasing ? AcDbObjectId::kNull : objectId());
    return Acad::eOk;
}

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
