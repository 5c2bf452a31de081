#include "VdDbRedSection.h"

#include "VdCrObjectManager.h"
#include "VdDbAssembly.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsAssemblyOffset.h"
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

void VdDbRedSection::setAssemblyId(const AcDbObjectId& id, int takeStyleSet)
{
    assertWriteEnabled();
    removeAllTargets();
    m_assemblyId = id;
    AcDbObjectPointer<VdDbAssembly> assembly(id, AcDb::kForRead);
    if (assembly.openStatus() != Acad::eOk)
        return;
    AcArray<VdRsTarget*> targets;
    assembly->getAllTargets(targets, this);
    addTargets(targets, 0);
    if (takeStyleSet != 0)
        m_corridorStyleSet = assembly->corridorStyleSet();
    m_appliedAssembly.clearAssemblyShiftOffsetElevation();
    for (int i = 0; i < assembly->offsetsCount(); ++i)
    {
        const VdRsAssemblyOffset* offset = assembly->offsetAt(i);
        m_appliedAssembly.setAssemblyShiftOffsetElevation(static_cast<int>(offset->assemblyOffsetNumber()),
                                                          offset->offsetElevation());
    }
}

AcDbObjectId VdDbRedSection::sampleLineId() const
{
    assertReadEnabled();
    return m_sampleLineId;
}

void VdDbRedSection::setSampleLineId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sampleLineId = id;
}

AcDbObjectId VdDbRedSection::profileId() const
{
    assertReadEnabled();
    return m_profileId;
}

void VdDbRedSection::setProfileId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_profileId = id;
}

AcDbObjectId VdDbRedSection::corridorStyleSet() const
{
    assertReadEnabled();
    return m_corridorStyleSet;
}

void VdDbRedSection::setCorridorStyleSet(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_corridorStyleSet = id;
}

AcGeVector3d VdDbRedSection::planeNormal() const
{
    assertReadEnabled();
    return m_planeNormal;
}

void VdDbRedSection::getTargets(AcArray<VdRsTarget*>& targets) const
{
    assertReadEnabled();
    targets = m_targets;
}

AcArray<VdRsTarget*> VdDbRedSection::getTargets() const
{
    assertReadEnabled();
    AcArray<VdRsTarget*> copies;
    for (const VdRsTarget* target : m_targets)
    {
        auto* copy = new VdRsTarget(*target);
        copy->setOwnerDbObject(nullptr);
        copies.append(copy);
    }
    return copies;
}

AcArray<VdRsTarget*> VdDbRedSection::getTargets(const AcDbObjectId& subassemblyId) const
{
    assertReadEnabled();
    AcArray<VdRsTarget*> copies;
    for (const VdRsTarget* target : m_targets)
        if (target->subassemblyId() == subassemblyId)
        {
            auto* copy = new VdRsTarget(*target);
            copy->setOwnerDbObject(nullptr);
            copies.append(copy);
        }
    // The descriptions the user gave the subassembly's targets.
    AcDbObjectPointer<VdDbSubassembly> subassembly(subassemblyId, AcDb::kForRead);
    if (subassembly.openStatus() == Acad::eOk && subassembly->appliedSubassembly() != nullptr)
        for (VdRsTarget* copy : copies)
        {
            CString description;
            if (subassembly->appliedSubassembly()->getChangedTargetDescription(copy->name(), description) != 0)
                copy->setDescription(description);
        }
    return copies;
}

void VdDbRedSection::getTargets(AcArray<VdRsTarget*>& targets, const AcDbObjectId& subassemblyId) const
{
    assertReadEnabled();
    for (VdRsTarget* target : m_targets)
        if (target->subassemblyId() == subassemblyId)
            targets.append(target);
}

void VdDbRedSection::addTargets(const AcArray<VdRsTarget*>& targets, int copy)
{
    assertWriteEnabled();
    for (VdRsTarget* target : targets)
        m_targets.append(copy != 0 ? new VdRsTarget(*target) : target);
    for (VdRsTarget* target : m_targets)
        target->setOwnerDbObject(this);
}

void VdDbRedSection::setTargets(const AcArray<VdRsTarget*>& targets, int copy)
{
    assertWriteEnabled();
    removeAllTargets();
    addTargets(targets, copy);
}

void VdDbRedSection::addTarget(VdRsTarget* target, int copy)
{
    assertWriteEnabled();
    VdRsTarget* taken = copy != 0 ? new VdRsTarget(*target) : target;
    taken->setOwnerDbObject(this);
    for (VdRsTarget*& held : m_targets)
        if (held->name() == taken->name())
        {
            if (held != taken)
                delete held;
            held = taken;
            return;
        }
    m_targets.append(taken);
}

void VdDbRedSection::reloadTargets()
{
    assertWriteEnabled();
    AcArray<VdRsTarget*> renewed;
    {
        AcDbObjectPointer<VdDbAssembly> assembly(m_assemblyId, AcDb::kForRead);
        if (assembly.openStatus() == Acad::eOk)
            assembly->getAllTargets(renewed, this);
    }
    // A target the assembly still declares keeps what was set on it in this section.
    for (VdRsTarget* target : renewed)
        for (int i = 0; i < m_targets.length(); ++i)
        {
            VdRsTarget* held = m_targets[i];
            if (held->subassemblyId() == target->subassemblyId() && held->key() == target->key())
            {
                *target = *held;
                delete held;
                m_targets.removeAt(i);
                break;
            }
        }
    removeAllTargets();
    m_targets = renewed;
    for (VdRsTarget* target : m_targets)
        target->setOwnerDbObject(this);
}

void VdDbRedSection::removeAllTargets()
{
    for (VdRsTarget* target : m_targets)
        delete target;
    m_targets.setPhysicalLength(0);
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
