// A protective casing of a segment: fields, copy and filing.
#include "VdDbCase.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"
#include "VdDbSegmentInfo.h"

#include "db/AcDbDwgFiler.h"

namespace
{
// Leads each record, so that the reader can check it before any field.
constexpr short kCaseVersion = 1;
} // namespace

VdDbCase::VdDbCase(VdDbSegmentInfo* ownerSegment) : m_pOwnerSegment(ownerSegment)
{
}

VdDbCase::~VdDbCase() = default;

void VdDbCase::copyFrom(const VdDbCase* other)
{
    // A null source or the case itself changes nothing.
    if (other == nullptr || other == this)
        return;
    m_pOwnerSegment = other->m_pOwnerSegment;
    m_dStartDist = other->m_dStartDist;
    m_dEndDist = other->m_dEndDist;
    m_dBulge = other->m_dBulge;
}

Acad::ErrorStatus VdDbCase::dwgOutFields(AcDbDwgFiler* filer) const
{
    // The order and types here must match dwgInFields exactly, because the fields are read by
    // position.
    filer->writeInt16(kCaseVersion);
    filer->writeInt32(static_cast<Adesk::Int32>(m_nId));
    filer->writeDouble(m_dStartDist);
    filer->writeDouble(m_dEndDist);
    filer->writeDouble(m_dBulge);
    filer->writeDouble(m_dPipeWidth);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbCase::dwgInFields(AcDbDwgFiler* filer)
{
    // A case without an owner passes a null net on to versionOf.
    const VdDbNet* net = m_pOwnerSegment != nullptr ? m_pOwnerSegment->ownerNet() : nullptr;
    const int netVersion = VdDbNet::versionOf(net);
    Adesk::Int16 version = 0;
    // The last argument tells readVersion whether the net's version has reached
    // kFirstVersionedNet. A failure returns before any member changes.
    if (const Acad::ErrorStatus read =
            vdnt::readVersion(filer, kCaseVersion, version, netVersion >= vdnt::kFirstVersionedNet);
        read != Acad::eOk)
        return read;
    // Fields are read into locals first, so a record that ends early leaves the case as it was.
    Adesk::Int32 id = 0;
    double start = 0.0;
    double end = 0.0;
    double bulge = 0.0;
    double width = 0.0;
    filer->readInt32(&id);
    filer->readDouble(&start);
    filer->readDouble(&end);
    filer->readDouble(&bulge);
    filer->readDouble(&width);
    // One check after all five reads covers them together.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_nVersion = version;
    // Undoes the signed cast made in writing: an id of 4294967295 is filed as -1 and comes back
    // whole.
    m_nId = static_cast<Adesk::UInt32>(id);
    m_dStartDist = start;
    m_dEndDist = end;
    m_dBulge = bulge;
    m_dPipeWidth = width;
    return Acad::eOk;
}
