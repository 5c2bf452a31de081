/*
 * Keeps an alignment's material sets and builds from them one section in model space for each
 * material at each sample line of the chosen sample group. The sets are owned in memory, while the
 * sections are database objects known here only by their ids. The alignment id must be set before
 * create, which stores the group, removes the old sections and passes on to update; update can
 * also be called alone to rebuild. Removal goes both through the sample lines' own lists and
 * through the id list kept here, so the two must stay in step.
 */
#include "VdDbVolumeComputeMaterials.h"

#include "VdDbVolumeMaterialSection.h"
#include "VdDbVolumeMaterialSet.h"
#include "VdRsVolumeMaterial.h"

#include "VdCrDatabaseReactor.h"
#include "VdDbAlignment.h"
#include "VdDbSampleGroup.h"
#include "VdDbSampleLine.h"
#include "vddbServices.h"
#include "vdobFunctions.h"
#include "vdutDatabase.h"
#include "vdutNumbers.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxMembers.h"

#include <cmath>

VD_ACRX_DEFINE_DESC(VdDbVolumeComputeMaterials)
// The proxy description: the module, the class text, the company and the web address.
VD_ACRX_DEFINE_RXINIT(
    VdDbVolumeComputeMaterials, VdDbStyleObject, 29, 6, 3071,
    []() -> AcRxObject* { return new VdDbVolumeComputeMaterials(); }, ACRX_T("VDDBCOMPUTEMATERIALS"),
    L"VdVolObjects\t\t|Product Desc:\t\tObject of VdDbComputeMaterials\t\t|Company:\t\tVardino"
    L"\t\t|WEB Address:\t\twww.vardino.ru")

namespace vdDbVolumeComputeMaterials
{
// Erasing enabled while it lives, the module's flag restored after.
class EraseEnabled
{
public:
    // The old flag is saved before it is overwritten, as members are initialized before the
    // constructor body runs. Nested guards therefore unwind correctly: an inner one puts back the
    // 1 set by the outer one.
    EraseEnabled() : m_saved(vdobIsEraseEnabled()) { vdobSetEraseEnabled(1); }
    ~EraseEnabled() { vdobSetEraseEnabled(m_saved); }
    // A copy would restore the flag a second time, at the wrong moment.
    EraseEnabled(const EraseEnabled&) = delete;
    EraseEnabled& operator=(const EraseEnabled&) = delete;

private:
    int m_saved;
};
} // namespace vdDbVolumeComputeMaterials

VdDbVolumeComputeMaterials::VdDbVolumeComputeMaterials() = default;

// The base and the members start with their defaults, and the assignment below does the whole
// copy, so a new member needs to be added only there.
VdDbVolumeComputeMaterials::VdDbVolumeComputeMaterials(const VdDbVolumeComputeMaterials& source)
    : VdDbStyleObject()
{
    *this = source;
}

VdDbVolumeComputeMaterials& VdDbVolumeComputeMaterials::operator=(const VdDbVolumeComputeMaterials& source)
{
    // Without this test a self-assignment would empty m_materialSets and then have nothing left to
    // copy.
    if (this == &source)
        return *this;
    VdDbStyleObject::operator=(source);
    m_alignmentId = source.m_alignmentId;
    m_calculationMode = source.m_calculationMode;
    m_sampleGroupId = source.m_sampleGroupId;
    m_materialSectionIds = source.m_materialSectionIds;
    // The copies keep their names as they stand (a record read may hold two sets of one name).
    m_materialSets.clear();
    for (const auto& set : source.m_materialSets)
    {
        // Each set is cloned because it has a single owner; the clone is then given this object's
        // id as its owner in place of the source's.
        m_materialSets.push_back(std::make_unique<VdDbVolumeMaterialSet>(*set));
        m_materialSets.back()->setOwnerId(objectId());
    }
    return *this;
}

VdDbVolumeComputeMaterials::~VdDbVolumeComputeMaterials() = default;

AcDbObjectId VdDbVolumeComputeMaterials::alignmentId() const
{
    assertReadEnabled();
    return m_alignmentId;
}

void VdDbVolumeComputeMaterials::setAlignmentId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_alignmentId = id;
}

VdVl::CalculationMode VdDbVolumeComputeMaterials::calculationMode() const
{
    assertReadEnabled();
    return m_calculationMode;
}

void VdDbVolumeComputeMaterials::setCalculationMode(VdVl::CalculationMode mode)
{
    assertWriteEnabled();
    m_calculationMode = mode;
}

AcDbObjectId VdDbVolumeComputeMaterials::sampleGroupId() const
{
    assertReadEnabled();
    return m_sampleGroupId;
}

int VdDbVolumeComputeMaterials::materialSetCount() const
{
    assertReadEnabled();
    return static_cast<int>(m_materialSets.size());
}

// The set stays owned by this object, so the pointer is good only until that set is removed or the
// sets are replaced by an assignment. An index out of range gives null.
VdDbVolumeMaterialSet* VdDbVolumeComputeMaterials::materialSetAt(int index) const
{
    assertReadEnabled();
    if (index < 0 || static_cast<size_t>(index) >= m_materialSets.size())
        return nullptr;
    return m_materialSets[static_cast<size_t>(index)].get();
}

VdDbVolumeMaterialSet* VdDbVolumeComputeMaterials::materialSetAt(const CString& name) const
{
    assertReadEnabled();
    // The comparison is case-sensitive, and the first set wins when two share a name.
    for (const auto& set : m_materialSets)
        if (set->name().Compare(name) == 0)
            return set.get();
    return nullptr;
}

// Takes ownership of the set, renames it if its name is taken and answers its index, or -1 for
// null.
int VdDbVolumeComputeMaterials::addMaterialSet(VdDbVolumeMaterialSet* set)
{
    assertWriteEnabled();
    if (set == nullptr)
        return -1;
    // Ownership is taken first, so the set is freed if a later step throws.
    std::unique_ptr<VdDbVolumeMaterialSet> owned(set);
    set->setOwnerId(objectId());
    const CString name = set->name();
    CString candidate = name;
    // The numbers count up over the whole call; every new candidate is checked against all sets.
    int k = 0;
    // With "Soil" and "Soil (1)" present, a new "Soil" meets the first and becomes "Soil (1)",
    // starts over, meets the second and becomes "Soil (2)", which passes.
    for (size_t i = 0; i < m_materialSets.size();)
    {
        if (m_materialSets[i]->name().Compare(candidate) == 0)
        {
            candidate = name + L" (" + vdutIntToStr(++k, 0) + L")";
            // Sets already passed were compared with the old candidate, so the search starts again
            // from the first.
            i = 0;
        }
        else
            ++i;
    }
    set->setName(candidate);
    m_materialSets.push_back(std::move(owned));
    return static_cast<int>(m_materialSets.size()) - 1;
}

void VdDbVolumeComputeMaterials::removeMaterialSetAt(int index)
{
    assertWriteEnabled();
    if (index < 0 || static_cast<size_t>(index) >= m_materialSets.size())
        return;
    // This destroys the set and moves the later ones down by one index.
    m_materialSets.erase(m_materialSets.begin() + index);
}

void VdDbVolumeComputeMaterials::addMaterialSectionId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    // An id is listed once at most, so that no section is handed to the erase twice.
    if (!m_materialSectionIds.contains(id))
        m_materialSectionIds.append(id);
}

void VdDbVolumeComputeMaterials::removeMaterialSectionId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_materialSectionIds.remove(id);
}

void VdDbVolumeComputeMaterials::getMaterialSections(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    // The ids are added to what the caller's array already holds.
    ids.append(m_materialSectionIds);
}

void VdDbVolumeComputeMaterials::getSampleLines(const AcDbObjectId& sampleGroupId, AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbSampleGroup> group(sampleGroupId, AcDb::kForRead);
    // A group that cannot be opened adds no lines, and update then builds no sections.
    if (group.openStatus() == Acad::eOk)
        group->lineGetObjectIdArray(ids);
}

AcDbDatabase* VdDbVolumeComputeMaterials::targetDatabase() const
{
    // An object not yet in a database has none of its own, so the working database stands in.
    if (AcDbDatabase* db = database(); db != nullptr)
        return db;
    return acdbHostApplicationServices()->workingDatabase();
}

void VdDbVolumeComputeMaterials::eraseListedSections()
{
    const vdDbVolumeComputeMaterials::EraseEnabled enabled;
    // A copy: a section's erase may ask for this list.
    const AcDbObjectIdArray ids = m_materialSectionIds;
    for (const AcDbObjectId& id : ids)
        vddbEraseEntity(id);
    // Emptied only after the erasing, and needed so that update does not take the old ids for
    // living sections.
    m_materialSectionIds.setLogicalLength(0);
}

// Without a readable alignment it stops early: the new group id is already stored, but no section
// has been erased or built.
void VdDbVolumeComputeMaterials::create(const AcDbObjectId& sampleGroupId)
{
    assertWriteEnabled();
    m_sampleGroupId = sampleGroupId;
    AcDbObjectIdArray lineIds;
    {
        // The inner block closes the alignment before the sections are erased and rebuilt.
        AcDbObjectPointer<VdDbAlignment> alignment(m_alignmentId, AcDb::kForRead);
        if (alignment.openStatus() != Acad::eOk)
            return;
        alignment->lineGetObjectIdArray(lineIds);
    }
    // These are the lines of the whole alignment, so sections at lines outside the new group go
    // too; update by itself clears only the lines of the current group.
    clearMaterials(lineIds);
    eraseListedSections();
    update();
}

void VdDbVolumeComputeMaterials::clearMaterials(const AcDbObjectIdArray& lineIds)
{
    for (const AcDbObjectId& lineId : lineIds)
    {
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForWrite);
        if (line.openStatus() != Acad::eOk)
            continue;
        {
            const vdDbVolumeComputeMaterials::EraseEnabled enabled;
            AcDbObjectIdArray sectionIds;
            // The ids are gathered first, so the erasing below does not depend on the line's list
            // staying unchanged.
            for (int i = 0; i < line->volumeMaterialSectionCount(); ++i)
                sectionIds.append(line->volumeMaterialSectionId(i));
            for (const AcDbObjectId& id : sectionIds)
            {
                vddbEraseEntity(id);
                // Keeps the list here in step with the line's, and needs this object open for
                // write.
                removeMaterialSectionId(id);
            }
        }
        line->volumeMaterialSectionIdRemoveAll();
    }
}

void VdDbVolumeComputeMaterials::update()
{
    assertWriteEnabled();
    AcDbObjectIdArray lineIds;
    getSampleLines(m_sampleGroupId, lineIds);
    // After create the list is already empty and this step is skipped; it matters when update is
    // called alone.
    if (!m_materialSectionIds.isEmpty())
    {
        clearMaterials(lineIds);
        eraseListedSections();
    }
    AcDbDatabase* db = targetDatabase();
    // Two sets of three materials over ten sample lines give 60 sections.
    for (const auto& set : m_materialSets)
        for (int m = 0; m < set->materialCount(); ++m)
        {
            const VdRsVolumeMaterial* material = set->materialAt(m);
            for (const AcDbObjectId& lineId : lineIds)
            {
                auto* section = new VdDbVolumeMaterialSection();
                section->setName(material->name());
                section->setComputeMaterialId(objectId());
                section->setSampleLineId(lineId);
                section->setStyleId(material->styleId());
                section->calculate(material);
                // The append closes the section, or discards it when it is refused.
                const AcDbObjectId id = VdCrDatabaseReactor::appendToModelSpace(section, db);
                // A null id means the append was refused, and the section must not be listed or
                // used again.
                if (!id.isNull())
                    addMaterialSectionId(id);
            }
        }
}

// Volume between two cross-sections `length` apart. For areas 4 and 9 and a length of 10, the
// average of the ends gives 65 and the prismoidal rule (4 + 9 + 6) / 3 * 10, about 63.33. The root
// needs areas that are not of opposite sign. An unknown mode gives 0.
double VdDbVolumeComputeMaterials::calculateVolume(double area1, double area2, double length, int mode)
{
    switch (mode)
    {
    case VdVl::kAverageEndArea:
        return (area1 + area2) * 0.5 * length;
    case VdVl::kPrismoidal:
        return (area1 + area2 + std::sqrt(area1 * area2)) / 3.0 * length;
    default:
        return 0.0;
    }
}

// Runs for erasing and for undoing an erase. The base class goes first, so when it refuses, the
// sections and the alignment are left alone.
Acad::ErrorStatus VdDbVolumeComputeMaterials::subErase(Adesk::Boolean erasing)
{
    if (const Acad::ErrorStatus es = VdDbStyleObject::subErase(erasing); es != Acad::eOk)
        return es;
    if (erasing)
    {
        // Works on a copy, since the list may change while its sections are being erased.
        const AcDbObjectIdArray ids = m_materialSectionIds;
        for (const AcDbObjectId& id : ids)
            vddbEraseObject(id);
    }
    // The alignment's link back is cleared on erase and set again on unerase. An alignment that
    // cannot be opened is passed over, and the call still succeeds.
    AcDbObjectPointer<VdDbAlignment> alignment(m_alignmentId, AcDb::kForWrite);
    if (alignment.openStatus() == Acad::eOk)
        alignment->setVolumeComputeMaterialsId(erasing ? AcDbObjectId::kNull : objectId());
    return Acad::eOk;
}
