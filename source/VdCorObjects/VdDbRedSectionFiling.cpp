// The design section's drawing record.
//
// After the styled entity's record: version (UInt32, now 4); assembly, sample line, profile and
// code style set (hard pointer ids); target count (UInt32) and each target's record; the applied
// assembly's record; view scales (Point2d: horizontal, vertical); insertion point (Point2d);
// origin (Point3d); plane normal (Vector3d).
//
// Older versions: 1 and 2 file the applied assembly without a version of its own; 1 has no
// plane normal (the section keeps the one it has); 3 is 2 followed by one Boolean of no meaning
// now.

#include "VdDbRedSection.h"

#include "VdRsTarget.h"

#include "VdRsObject.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectId.h"

#include <memory>
#include <vector>

Acad::ErrorStatus VdDbRedSection::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeHardPointerId(m_assemblyId);
    filer->writeHardPointerId(m_sampleLineId);
    filer->writeHardPointerId(m_profileId);
    filer->writeHardPointerId(m_corridorStyleSet);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_targets.length()));
    for (const VdRsTarget* target : m_targets)
        if (const Acad::ErrorStatus es = target->dwgOutFields(filer); es != Acad::eOk)
            return es;
    if (const Acad::ErrorStatus es = m_appliedAssembly.dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writePoint2d(m_viewScales);
    filer->writePoint2d(m_insertionPoint);
    filer->writePoint3d(m_origin);
    filer->writeVector3d(m_planeNormal);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbRedSection::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    return VdRsObject::readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

// The targets and the plain fields are read aside and taken at the end; the applied assembly
// reads into the section (whole at its own level), and readWhole puts back everything the
// section held when the record is refused after that.
Acad::ErrorStatus VdDbRedSection::readFields(AcDbDwgFiler* filer)
{
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // No section was ever filed with version 0.
    if (version == 0)
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    AcDbHardPointerId assemblyId;
    AcDbHardPointerId sampleLineId;
    AcDbHardPointerId profileId;
    AcDbHardPointerId styleSetId;
    filer->readHardPointerId(&assemblyId);
    filer->readHardPointerId(&sampleLineId);
    filer->readHardPointerId(&profileId);
    filer->readHardPointerId(&styleSetId);
    std::vector<std::unique_ptr<VdRsTarget>> targets;
    if (const Acad::ErrorStatus es = VdRsTarget::readTargets(filer, this, targets); es != Acad::eOk)
        return es;
    m_appliedAssembly.setOwnerDbObject(this);
    const Acad::ErrorStatus applied =
        version >= 4 ? m_appliedAssembly.dwgInFields(filer) : m_appliedAssembly.dwgInFieldsNoVersion(filer);
    if (applied != Acad::eOk)
        return applied;
    AcGePoint2d viewScales;
    AcGePoint2d insertionPoint;
    AcGePoint3d origin;
    AcGeVector3d planeNormal = m_planeNormal;
    filer->readPoint2d(&viewScales);
    filer->readPoint2d(&insertionPoint);
    filer->readPoint3d(&origin);
    if (version >= 2)
        filer->readVector3d(&planeNormal);
    if (version == 3)
    {
        Adesk::Boolean unused = false;
        filer->readBoolean(&unused);
    }
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;

    m_assemblyId = assemblyId;
    m_sampleLineId = sampleLineId;
    m_profileId = profileId;
    m_corridorStyleSet = styleSetId;
    removeAllTargets();
    for (std::unique_ptr<VdRsTarget>& target : targets)
        m_targets.append(target.release());
    m_appliedAssembly.setOwnerDbObject(this);
    m_viewScales = viewScales;
    m_insertionPoint = insertionPoint;
    m_origin = origin;
    m_planeNormal = planeNormal;
    return Acad::eOk;
}
