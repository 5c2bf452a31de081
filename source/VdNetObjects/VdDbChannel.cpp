// The channel of a segment: fields, copy and filing.
#include "VdDbChannel.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"
#include "VdDbSegmentInfo.h"

#include "db/AcDbDwgFiler.h"

namespace
{
// Copies a channel and files it as a fixed run of items, which reading takes back in the same
// order, so a new item needs a higher version and a branch in dwgInFields.
constexpr short kChannelVersion = 1;
} // namespace

VdDbChannel::VdDbChannel() = default;

VdDbChannel::VdDbChannel(VdDbSegmentInfo* ownerSegment) : m_pOwnerSegment(ownerSegment)
{
}

VdDbChannel::~VdDbChannel() = default;

void VdDbChannel::copyFrom(const VdDbChannel* other)
{
    if (other == nullptr || other == this)
        return;
    // The owner pointer is copied too; a channel copied into another segment's record must be
    // given its new owner afterwards.
    m_pOwnerSegment = other->m_pOwnerSegment;
    m_dWidth = other->m_dWidth;
    m_dHeight = other->m_dHeight;
    m_dThickness = other->m_dThickness;
}

Acad::ErrorStatus VdDbChannel::dwgOutFields(AcDbDwgFiler* filer) const
{
    // Writes the current version, not the one read, because the items that follow always have the
    // current layout.
    filer->writeInt16(kChannelVersion);
    filer->writeInt32(static_cast<Adesk::Int32>(m_nId));
    filer->writeDouble(m_dWidth);
    filer->writeDouble(m_dHeight);
    filer->writeDouble(m_dThickness);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbChannel::dwgInFields(AcDbDwgFiler* filer)
{
    // A channel outside a segment record has nothing of its own in the stream.
    if (m_pOwnerSegment == nullptr)
        return Acad::eOk;
    // The owner's net tells whether a version item is present, so the owner must be set before
    // reading.
    const int netVersion = VdDbNet::versionOf(m_pOwnerSegment->ownerNet());
    Adesk::Int16 version = 0;
    if (const Acad::ErrorStatus read =
            vdnt::readVersion(filer, kChannelVersion, version, netVersion >= vdnt::kFirstVersionedNet);
        read != Acad::eOk)
        return read;
    // Read into locals first, so a stream that fails midway leaves the channel unchanged.
    Adesk::Int32 id = 0;
    double width = 0.0;
    double height = 0.0;
    double thickness = 0.0;
    filer->readInt32(&id);
    filer->readDouble(&width);
    filer->readDouble(&height);
    filer->readDouble(&thickness);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_nVersion = version;
    m_nId = static_cast<Adesk::UInt32>(id);
    m_dWidth = width;
    m_dHeight = height;
    m_dThickness = thickness;
    return Acad::eOk;
}
