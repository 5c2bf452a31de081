// The volume computation object's drawing record (the layout and its versions are described with
// dwgOutFields in the header). The material sets are filed whole inside it, each as the object
// it is (its style-object part, then its own record).

#include "VdDbVolumeComputeMaterials.h"

#include "VdDbVolumeMaterialSet.h"

#include "VdRsObject.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectId.h"

#include <memory>
#include <vector>

namespace vdDbVolumeComputeMaterialsFiling
{
// The fewest filer items of a material set's record: its object part (owner, extended data,
// extension dictionary), the style object's version and its own version.
constexpr int kSetItems = 5;

Acad::ErrorStatus refuse(AcDbDwgFiler* filer)
{
    filer->setFilerStatus(Acad::eFilerError);
    return Acad::eFilerError;
}

// A count read as UInt32 and bounded by what the filer still holds.
Acad::ErrorStatus readCount(AcDbDwgFiler* filer, int itemsPerEntry, Adesk::UInt32& count)
{
    if (const Acad::ErrorStatus es = filer->readUInt32(&count); es != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, itemsPerEntry))
        return refuse(filer);
    return Acad::eOk;
}
} // namespace vdDbVolumeComputeMaterialsFiling

Acad::ErrorStatus VdDbVolumeComputeMaterials::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleObject::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeInt32(static_cast<Adesk::Int32>(kCurrentVersionNumber));
        es != Acad::eOk)
        return es;
    filer->writeHardPointerId(m_alignmentId);
    filer->writeInt32(m_calculationMode);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_materialSets.size()));
    for (const auto& set : m_materialSets)
        if (const Acad::ErrorStatus es = set->dwgOutFields(filer); es != Acad::eOk)
            return es;
    filer->writeHardPointerId(m_sampleGroupId);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_materialSectionIds.length()));
    for (const AcDbObjectId& id : m_materialSectionIds)
        filer->writeHardPointerId(id);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbVolumeComputeMaterials::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    return VdRsObject::readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

// The style object's part is read in place (readWhole puts it back when the record is refused
// after it); the fields of this class are read aside and taken at the end.
Acad::ErrorStatus VdDbVolumeComputeMaterials::readFields(AcDbDwgFiler* filer)
{
    using namespace vdDbVolumeComputeMaterialsFiling;
    if (const Acad::ErrorStatus es = VdDbStyleObject::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    if (version == 0)
        return Acad::eOk;

    AcDbHardPointerId alignmentId;
    Adesk::Int32 mode = 0;
    filer->readHardPointerId(&alignmentId);
    filer->readInt32(&mode);
    Adesk::UInt32 setCount = 0;
    if (const Acad::ErrorStatus es = readCount(filer, kSetItems, setCount); es != Acad::eOk)
        return es;
    std::vector<std::unique_ptr<VdDbVolumeMaterialSet>> sets;
    for (Adesk::UInt32 i = 0; i < setCount; ++i)
    {
        auto set = std::make_unique<VdDbVolumeMaterialSet>();
        if (const Acad::ErrorStatus es = set->dwgInFields(filer); es != Acad::eOk)
            return es;
        if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
            return es;
        sets.push_back(std::move(set));
    }

    // A record older than the sample group (the section ids) stands for an object without them.
    AcDbObjectId sampleGroupId;
    AcDbObjectIdArray sectionIds;
    if (version >= 2)
    {
        AcDbHardPointerId groupId;
        filer->readHardPointerId(&groupId);
        sampleGroupId = groupId;
    }
    if (version >= 3)
    {
        Adesk::UInt32 count = 0;
        if (const Acad::ErrorStatus es = readCount(filer, 1, count); es != Acad::eOk)
            return es;
        // Stops at the first failed read: a count that fits can still run into a damaged item.
        for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        {
            AcDbHardPointerId id;
            filer->readHardPointerId(&id);
            sectionIds.append(id);
        }
    }
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;

    m_alignmentId = alignmentId;
    m_calculationMode = static_cast<VdVl::CalculationMode>(mode);
    m_materialSets = std::move(sets);
    for (auto& set : m_materialSets)
        set->setOwnerId(objectId());
    m_sampleGroupId = sampleGroupId;
    m_materialSectionIds = sectionIds;
    return Acad::eOk;
}
