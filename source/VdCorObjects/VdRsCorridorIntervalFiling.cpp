// The interval's drawing record, filed inside its corridor data's record.

#include "VdRsCorridorInterval.h"

#include "VdRsTarget.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectId.h"

#include <memory>
#include <vector>

// The order of the writes is the record's format: dwgInFields takes the same items in the same
// sequence, so a field added or moved here must be added or moved there too, under a new version
// number.
Acad::ErrorStatus VdRsCorridorInterval::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // A failure in the plain writes that follow is not tested one by one; it shows in the filer
    // status returned at the end.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_number));
    filer->writeString(m_name);
    filer->writeDouble(m_stationStart);
    filer->writeDouble(m_stationEnd);
    filer->writeBoolean(m_isTransition != 0);
    filer->writeHardPointerId(m_assemblyId);
    // The length goes ahead of the targets so that the read can tell where they stop and the
    // sample data begins.
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_targets.length()));
    for (const VdRsTarget* target : m_targets)
    {
        if (const Acad::ErrorStatus es = target->dwgOutFields(filer); es != Acad::eOk)
            return es;
    }
    if (const Acad::ErrorStatus es = m_sampleData.dwgOutFields(filer); es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

// The fields, the targets and the sample data are read aside (records without an owner, so
// without open checks) and taken only when the whole record was read.
Acad::ErrorStatus VdRsCorridorInterval::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    Adesk::UInt32 number = 0;
    filer->readUInt32(&number);
    const CString name = vdstReadString(filer);
    double stationStart = 0.0;
    double stationEnd = 0.0;
    filer->readDouble(&stationStart);
    filer->readDouble(&stationEnd);
    Adesk::Boolean transition = Adesk::kFalse;
    filer->readBoolean(&transition);
    AcDbHardPointerId assemblyId;
    filer->readHardPointerId(&assemblyId);
    // Held by unique_ptr, so the targets already read are freed if a later step fails and the
    // method returns early.
    std::vector<std::unique_ptr<VdRsTarget>> targets;
    if (const Acad::ErrorStatus es = VdRsTarget::readTargets(filer, nullptr, targets); es != Acad::eOk)
        return es;
    VdRsCorridorIntervalSampleData sampleData(this);
    if (const Acad::ErrorStatus es = sampleData.dwgInFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;

    m_number = number;
    m_name = name;
    m_stationStart = stationStart;
    m_stationEnd = stationEnd;
    m_isTransition = transition ? 1 : 0;
    m_assemblyId = assemblyId;
    // The old targets must go before the new ones are appended to the same array. After release()
    // the raw pointers in m_targets are what holds the new targets.
    deleteTargets();
    for (auto& target : targets)
    {
        target->setOwnerDbObject(ownerDbObject());
        m_targets.append(target.release());
    }
    m_sampleData = sampleData;
    // The local record was built without an owner and assignment does not carry the parent, so
    // both are set after it.
    m_sampleData.setOwnerDbObject(ownerDbObject());
    m_sampleData.setParentInterval(this);
    return Acad::eOk;
}
