// The record of one segment of a utility line: pipe data, laying, casings, channel; filing.
#include "VdDbSegmentInfo.h"
#include "vdntRecordFiling.h"

#include "VdDbCase.h"
#include "VdDbNet.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"

#include <memory>
#include <vector>

namespace
{
// Written to every record and the highest version dwgInFields accepts. A new item needs a higher
// number here, a write in dwgOutFields and a read guarded by that version, since items carry no
// tags and are told apart by order alone.
constexpr short kSegmentVersion = 3;
// Casings are read one by one, each allocated only when the stream still holds its record;
// a negative stored count is refused.
constexpr Adesk::Int16 kMaxCases = 0x7FFF;

} // namespace

// Without a net the diameter and slope keep their initial 0. The foundation name set here is
// repeated as the fallback in dwgInFields, so a record older than version 3 reads back with the
// same name as a new one.
VdDbSegmentInfo::VdDbSegmentInfo(VdDbNet* ownerNet)
    : m_channel(this), m_pOwnerNet(ownerNet), m_strFoundationName(L"Естественное")
{
    if (ownerNet != nullptr)
    {
        m_dPipeDiam = ownerNet->pipeDiamDefault();
        m_dBias = ownerNet->minBias();
    }
}

VdDbSegmentInfo::~VdDbSegmentInfo()
{
    for (int i = 0; i < m_cases.length(); ++i)
        delete m_cases[i];
}

// A record with no net passes unchecked, so it can be filled before it belongs to one. The setters
// call this before they change a field.
void VdDbSegmentInfo::assertNetWrite() const
{
    if (m_pOwnerNet != nullptr)
        m_pOwnerNet->assertWriteEnabled();
}

void VdDbSegmentInfo::copy(const VdDbSegmentInfo* other)
{
    if (other == nullptr || other == this)
        return;
    // From here on the write checks and segmentIndex go to the source's net. A record that must
    // stay with its own net can't be filled through this method. No write check is made here,
    // unlike in the setters.
    m_pOwnerNet = other->m_pOwnerNet;
    m_dPipeDiam = other->m_dPipeDiam;
    m_dBias = other->m_dBias;
    m_strMaterialPipe = other->m_strMaterialPipe;
    m_strTypePipe = other->m_strTypePipe;
    m_dZStart = other->m_dZStart;
    m_dZEnd = other->m_dZEnd;
    m_bInChannel = other->m_bInChannel;
    // The channel stays this record's own.
    m_channel.setWidth(other->m_channel.width());
    m_channel.setHeight(other->m_channel.height());
    m_channel.setThickness(other->m_channel.thickness());
    m_nPipeCount = other->m_nPipeCount;
    m_nCableCount = other->m_nCableCount;
    m_bFoundationNatural = other->m_bFoundationNatural;
    m_strFoundationName = other->m_strFoundationName;
    m_dFoundationWidth = other->m_dFoundationWidth;
}

void VdDbSegmentInfo::setMaterialPipe(const CString& material)
{
    assertNetWrite();
    m_strMaterialPipe = material;
}

void VdDbSegmentInfo::setTypePipe(const CString& type)
{
    assertNetWrite();
    m_strTypePipe = type;
}

void VdDbSegmentInfo::setPipeDiam(double diameter)
{
    assertNetWrite();
    m_dPipeDiam = diameter;
}

void VdDbSegmentInfo::setZInStartOfSegment(double z)
{
    assertNetWrite();
    m_dZStart = z;
}

void VdDbSegmentInfo::setZInEndOfSegment(double z)
{
    assertNetWrite();
    m_dZEnd = z;
}

void VdDbSegmentInfo::setBias(double bias)
{
    assertNetWrite();
    m_dBias = bias;
}

// Finds the position by comparing addresses along the net's list, so it costs one pass per call
// and stays right after segments are inserted or removed. A record the net doesn't hold gives -1,
// as does a missing net.
int VdDbSegmentInfo::segmentIndex() const
{
    if (m_pOwnerNet == nullptr)
        return -1;
    const int count = m_pOwnerNet->numSegments();
    for (int i = 0; i < count; ++i)
        if (m_pOwnerNet->segmentInfo(i) == this)
            return i;
    return -1;
}

double VdDbSegmentInfo::bulge() const
{
    const int index = segmentIndex();
    // The test for a negative index comes first because the net may be null then. A net of 4
    // vertices has segments 0 to 2, so index 3 gives 0 and the polyline isn't asked.
    if (index < 0 || index >= m_pOwnerNet->numVerts() - 1)
        return 0.0;
    double value = 0.0;
    m_pOwnerNet->polyline()->getBulgeAt(static_cast<unsigned int>(index), value);
    return value;
}

int VdDbSegmentInfo::setBulge(double bulge)
{
    const int index = segmentIndex();
    if (index < 0)
        return 0;
    assertNetWrite();
    if (index < m_pOwnerNet->numVerts() - 1)
        m_pOwnerNet->polyline()->setBulgeAt(static_cast<unsigned int>(index), bulge);
    return 1;
}

VdDbCase* VdDbSegmentInfo::getCase(int index) const
{
    return index >= 0 && index < m_cases.length() ? m_cases[index] : nullptr;
}

// Ownership passes here: the destructor and a successful dwgInFields delete the casing, so it must
// be on the heap and in one record only. Null is ignored.
void VdDbSegmentInfo::addCase(VdDbCase* casing)
{
    if (casing == nullptr)
        return;
    casing->setOwnerSegment(this);
    m_cases.append(casing);
}

// Nothing is returned, so fetch the pointer with getCase first or the casing can no longer be
// freed. Later entries move down by one: after removing 0 of 3, the old entry 1 is entry 0. An
// index out of range does nothing.
void VdDbSegmentInfo::removeCase(int index)
{
    if (index >= 0 && index < m_cases.length())
        m_cases.removeAt(index);
}

Acad::ErrorStatus VdDbSegmentInfo::dwgOutFields(AcDbDwgFiler* filer) const
{
    // The current version is written, not m_nVersion, because the full current layout follows
    // whatever version was read.
    filer->writeInt16(kSegmentVersion);
    filer->writeBoolean(m_bFoundationNatural != 0);
    filer->writeString(static_cast<const wchar_t*>(m_strFoundationName));
    filer->writeDouble(m_dFoundationWidth);
    filer->writeBoolean(m_bInChannel != 0);
    m_channel.dwgOutFields(filer);
    // Counts are whole numbers: Int32 items (older records used Boolean items of the same
    // width, which read alike).
    filer->writeInt32(m_nPipeCount);
    filer->writeInt32(m_nCableCount);
    filer->writeDouble(m_dPipeDiam);
    filer->writeDouble(m_dZStart);
    filer->writeDouble(m_dZEnd);
    filer->writeDouble(m_dBias);
    filer->writeString(static_cast<const wchar_t*>(m_strMaterialPipe));
    filer->writeString(static_cast<const wchar_t*>(m_strTypePipe));
    filer->writeDouble(m_dWater);
    filer->writeInt16(static_cast<Adesk::Int16>(m_cases.length()));
    for (int i = 0; i < m_cases.length(); ++i)
        m_cases[i]->dwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbSegmentInfo::dwgInFields(AcDbDwgFiler* filer)
{
    const int netVersion = VdDbNet::versionOf(m_pOwnerNet);
    Adesk::Int16 version = 0;
    // A record from an older net starts directly with the diameter. Reading a version there would
    // eat into that value and shift all the items after it.
    if (netVersion >= vdnt::kFirstVersionedNet)
        filer->readInt16(&version);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // A newer version is answered as a proxy case, a negative one as bad input. Both return before
    // any member has changed.
    if (version > kSegmentVersion || version < 0)
        return version < 0 ? Acad::eInvalidInput : Acad::eMakeMeProxy;

    // Everything is read into locals (the constructor's values for what the version lacks)
    // and taken only when the whole record has been read.
    Adesk::Boolean natural = false;
    CString foundationName = L"Естественное";
    double foundationWidth = 0.0;
    if (version == 3)
    {
        filer->readBoolean(&natural);
        vdnt::readText(filer, foundationName);
        filer->readDouble(&foundationWidth);
    }
    Adesk::Boolean inChannel = false;
    VdDbChannel channel(this);
    Adesk::Int32 pipes = 1;
    Adesk::Int32 cables = 1;
    if (version >= 2)
    {
        filer->readBoolean(&inChannel);
        // The status is checked before the channel reads its own record, so a stream that has
        // already failed isn't passed on.
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        const Acad::ErrorStatus es = channel.dwgInFields(filer);
        if (es != Acad::eOk)
            return es;
        filer->readInt32(&pipes);
        filer->readInt32(&cables);
    }
    double diameter = 0.0;
    double zStart = 0.0;
    double zEnd = 0.0;
    double bias = 0.0;
    CString material;
    CString type;
    double water = -1.0;
    filer->readDouble(&diameter);
    filer->readDouble(&zStart);
    filer->readDouble(&zEnd);
    filer->readDouble(&bias);
    vdnt::readText(filer, material);
    vdnt::readText(filer, type);
    filer->readDouble(&water);
    std::vector<std::unique_ptr<VdDbCase>> cases;
    // Casings came before the channel: a version 1 record has them although it skips the block
    // above, and version 0 ends at the water value.
    if (version >= 1)
    {
        Adesk::Int16 count = 0;
        filer->readInt16(&count);
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        if (count < 0 || count > kMaxCases)
            return Acad::eInvalidInput;
        for (Adesk::Int16 i = 0; i < count; ++i)
        {
            // The unique_ptr frees the casings read so far on an early return. If the third of
            // five fails, the first two go and the record's old casings remain.
            auto casing = std::make_unique<VdDbCase>(this);
            const Acad::ErrorStatus es = casing->dwgInFields(filer);
            if (es != Acad::eOk)
                return es;
            cases.push_back(std::move(casing));
        }
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();

    m_nVersion = version;
    m_bFoundationNatural = natural ? 1 : 0;
    m_strFoundationName = foundationName;
    m_dFoundationWidth = foundationWidth;
    m_bInChannel = inChannel ? 1 : 0;
    // Below version 2 the stream held no channel, so the present sizes stay and only the
    // in-channel flag is reset. The owner is set again after the assignment to keep the channel
    // tied to this record.
    if (version >= 2)
    {
        m_channel = channel;
        m_channel.setOwnerSegment(this);
    }
    m_nPipeCount = pipes;
    m_nCableCount = cables;
    m_dPipeDiam = diameter;
    m_dZStart = zStart;
    m_dZEnd = zEnd;
    m_dBias = bias;
    m_strMaterialPipe = material;
    m_strTypePipe = type;
    m_dWater = water;
    // The old casings are deleted only now that nothing can be refused any more. Pointers obtained
    // earlier from getCase are invalid after a successful read.
    for (int i = 0; i < m_cases.length(); ++i)
        delete m_cases[i];
    // Empties the list without freeing anything. Left in place, the deleted pointers would be
    // deleted again by the destructor.
    m_cases.setLogicalLength(0);
    for (auto& casing : cases)
        m_cases.append(casing.release());
    return Acad::eOk;
}
