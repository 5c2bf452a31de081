/*
 * Identity, copying and erasing of a material section, the entity that ties one sample line to one
 * compute object. The section holds the ids of both, and each of them lists the section's id in
 * return. Setting an id here changes only the section's side; erasing and unerasing bring both
 * lists into line. The material and set names are the key by which update() finds the material
 * again in the compute object.
 */
#include "VdDbVolumeMaterialSection.h"

#include "VdDbVolumeComputeMaterials.h"

#include "VdDbSampleLine.h"

#include "db/AcDbObjectPointer.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbVolumeMaterialSection)
VD_ACRX_DEFINE_RXINIT(
    VdDbVolumeMaterialSection, VdDbStyleEntity, 29, 6, 3071,
    []() -> AcRxObject* { return new VdDbVolumeMaterialSection(); }, ACRX_T("VDDBMATERIALSECTION"),
    L"VdVolObjects\t\t|Product Desc:\t\tObject of VdDbMaterialSection\t\t|Company:\t\tVardino"
    L"\t\t|WEB Address:\t\twww.vardino.ru")

VdDbVolumeMaterialSection::VdDbVolumeMaterialSection() = default;

// The copy bears the source's two ids, but nothing here enters it in the lists of the sample line
// or the compute object.
VdDbVolumeMaterialSection::VdDbVolumeMaterialSection(const VdDbVolumeMaterialSection& source)
    : VdDbStyleEntity(source)
{
    source.assertReadEnabled();
    copyFields(source);
}

VdDbVolumeMaterialSection& VdDbVolumeMaterialSection::operator=(const VdDbVolumeMaterialSection& source)
{
    // Self-assignment returns before the write check, so it passes even on an object open only for
    // read.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    source.assertReadEnabled();
    VdDbStyleEntity::operator=(source);
    copyFields(source);
    return *this;
}

VdDbVolumeMaterialSection::~VdDbVolumeMaterialSection() = default;

// Copy constructor and assignment both rely on this list: a new field left out here is lost in
// both. The callers check access and copy the base part first.
void VdDbVolumeMaterialSection::copyFields(const VdDbVolumeMaterialSection& source)
{
    m_sampleLineId = source.m_sampleLineId;
    m_computeMaterialId = source.m_computeMaterialId;
    m_firstRegions = source.m_firstRegions;
    m_secondRegions = source.m_secondRegions;
    m_materialName = source.m_materialName;
    m_materialSetName = source.m_materialSetName;
    // getArea picks the coefficients by this kind, so they travel together: for kind 3 with cut
    // 1.2, a first area of 10 gives 12 when the flag is non-zero.
    m_typeCriteria = source.m_typeCriteria;
    m_coeffCut = source.m_coeffCut;
    m_coeffSlope = source.m_coeffSlope;
    m_coeffAdditionalSlope = source.m_coeffAdditionalSlope;
}

AcDbObjectId VdDbVolumeMaterialSection::sampleLineId() const
{
    assertReadEnabled();
    return m_sampleLineId;
}

void VdDbVolumeMaterialSection::setSampleLineId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    // The regions still belong to the former line until calculate runs again.
    m_sampleLineId = id;
}

AcDbObjectId VdDbVolumeMaterialSection::computeMaterialId() const
{
    assertReadEnabled();
    return m_computeMaterialId;
}

void VdDbVolumeMaterialSection::setComputeMaterialId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_computeMaterialId = id;
}

CString VdDbVolumeMaterialSection::materialName() const
{
    assertReadEnabled();
    return m_materialName;
}

CString VdDbVolumeMaterialSection::materialSetName() const
{
    assertReadEnabled();
    return m_materialSetName;
}

VdVl::CriteriaType VdDbVolumeMaterialSection::typeCriteria() const
{
    assertReadEnabled();
    // calculate sets the kind only after the sample line has opened; a call that stops there
    // leaves the former kind beside the new names.
    return m_typeCriteria;
}

// The erase has succeeded once the base has answered eOk; a compute object or sample line that
// does not open (one being erased itself holds itself open) is passed over.
Acad::ErrorStatus VdDbVolumeMaterialSection::subErase(Adesk::Boolean erasing)
{
    // The base goes first, so a refused erase leaves both lists untouched.
    if (const Acad::ErrorStatus es = VdDbStyleEntity::subErase(erasing); es != Acad::eOk)
        return es;
    const AcDbObjectId self = objectId();
    {
        AcDbObjectPointer<VdDbVolumeComputeMaterials> compute(m_computeMaterialId, AcDb::kForWrite);
        if (compute.openStatus() == Acad::eOk)
        {
            // Unerasing needs no search here, as addMaterialSectionId skips an id already listed.
            if (erasing)
                compute->removeMaterialSectionId(self);
            else
                compute->addMaterialSectionId(self);
        }
    }
    AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForWrite);
    if (line.openStatus() != Acad::eOk)
        return Acad::eOk;
    if (erasing)
    {
        line->removeVolumeMaterialSectionId(self);
        return Acad::eOk;
    }
    // The line's list takes no duplicate test of its own: an id it still holds is not added
    // again.
    for (int i = 0; i < line->volumeMaterialSectionCount(); ++i)
        if (line->volumeMaterialSectionId(i) == self)
            return Acad::eOk;
    line->addVolumeMaterialSectionId(self);
    return Acad::eOk;
}
