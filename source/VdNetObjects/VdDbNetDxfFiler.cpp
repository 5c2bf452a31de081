/*
 * Carries a DWG-style record through a DXF filer. A typed write hands its value to the wrapped
 * filer under a fixed group code and settles the answer in wrote, which counts successes and
 * latches the first failure. A typed read goes through next, which takes one item, checks its
 * group and leaves it in m_item for the caller to convert. Several types share a group, so the
 * record must be read with the same calls in the same order as it was written. The DXF filer is
 * borrowed and must outlive this object.
 */
#include "VdDbNetDxfFiler.h"

#include "db/DbResbufChain.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "db/resbuf.h"

namespace vdDbNetDxfFiler
{
// The reads use these codes, while the writes name the AcDb constants directly; a change of group
// has to be made on both sides.
constexpr int kInt8 = AcDb::kDxfInt8;
constexpr int kInt16 = AcDb::kDxfInt16;
constexpr int kInt32 = AcDb::kDxfInt32;
constexpr int kInt64 = AcDb::kDxfInt64;
constexpr int kFlag = AcDb::kDxfBool;
constexpr int kReal = AcDb::kDxfReal;
constexpr int kPoint = AcDb::kDxfXCoord;
constexpr int kText = AcDb::kDxfText;
} // namespace vdDbNetDxfFiler

VdDbNetDxfFiler::VdDbNetDxfFiler(AcDbDxfFiler* dxf) : m_dxf(dxf) {}

VdDbNetDxfFiler::~VdDbNetDxfFiler()
{
    vdhost::freeResbufValue(m_item);
}

Acad::ErrorStatus VdDbNetDxfFiler::filerStatus() const
{
    // A group mismatch is latched here and is reported even while the wrapped filer's own status
    // is still eOk.
    if (m_status != Acad::eOk)
        return m_status;
    return m_dxf->filerStatus();
}

AcDb::FilerType VdDbNetDxfFiler::filerType() const
{
    return m_dxf->filerType();
}

void VdDbNetDxfFiler::setFilerStatus(Acad::ErrorStatus status)
{
    // The first failure stays: later ones do not replace it, and passing eOk does not clear it.
    if (m_status == Acad::eOk)
        m_status = status;
}

void VdDbNetDxfFiler::resetFilerStatus()
{
    // Clears the latched status alone; an error held by the wrapped filer still shows through
    // filerStatus.
    m_status = Acad::eOk;
}

AcDbDatabase* VdDbNetDxfFiler::database() const
{
    return m_dxf->database();
}

Acad::ErrorStatus VdDbNetDxfFiler::refuse()
{
    // After a refusal the later typed reads fail in next without taking an item. If an earlier
    // failure is already latched, that one is answered instead of eNotApplicable.
    setFilerStatus(Acad::eNotApplicable);
    return filerStatus();
}

Acad::ErrorStatus VdDbNetDxfFiler::wrote(Acad::ErrorStatus status)
{
    // The write has already been made when this runs, so a latched failure does not hold back
    // later writes; it shows in their answers.
    if (status != Acad::eOk)
        setFilerStatus(status);
    else
        ++m_items;
    return filerStatus();
}

Acad::ErrorStatus VdDbNetDxfFiler::next(int group)
{
    // The old string must be freed before the item is overwritten, and the item zeroed so that
    // neither the next read nor the destructor frees it again.
    vdhost::freeResbufValue(m_item);
    m_item = resbuf{};
    // Once a failure is latched no further item is taken, so the DXF filer stays where the reading
    // stopped.
    if (filerStatus() != Acad::eOk)
        return filerStatus();
    const Acad::ErrorStatus es = m_dxf->readItem(&m_item);
    if (es != Acad::eOk)
    {
        setFilerStatus(es);
        return filerStatus();
    }
    if (m_item.restype != group)
    {
        // The item goes back so that the next reader of the DXF filer gets it; the local copy is
        // dropped and not counted.
        m_dxf->pushBackItem();
        vdhost::freeResbufValue(m_item);
        m_item = resbuf{};
        setFilerStatus(Acad::eInvalidDxfCode);
        return filerStatus();
    }
    ++m_items;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbNetDxfFiler::readInteger(int group, Adesk::Int64& value)
{
    // Zeroed first, so a failed read gives 0 to callers that store the value without looking at
    // the status.
    value = 0;
    if (next(group) != Acad::eOk)
        return filerStatus();
    // The resbuf value is a union, so the member has to fit the group: rlong for 32 bits, mnInt64
    // for 64, and rint for the 8-bit, 16-bit and flag groups.
    switch (group)
    {
    case vdDbNetDxfFiler::kInt32:
        value = m_item.resval.rlong;
        break;
    case vdDbNetDxfFiler::kInt64:
        value = m_item.resval.mnInt64;
        break;
    default:
        value = m_item.resval.rint;
        break;
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbNetDxfFiler::readReals(AcGePoint3d& value)
{
    value = AcGePoint3d();
    if (next(vdDbNetDxfFiler::kPoint) != Acad::eOk)
        return filerStatus();
    value.set(m_item.resval.rpoint[0], m_item.resval.rpoint[1], m_item.resval.rpoint[2]);
    return Acad::eOk;
}

template <class T>
Acad::ErrorStatus VdDbNetDxfFiler::readIntegerInto(int group, T* value)
{
    Adesk::Int64 read = 0;
    // The answer is not checked here: on failure the caller gets 0 and filerStatus reports why.
    // Unsigned values come back through the cast: 4000000000 is written as -294967296 in group 90,
    // and narrowing that to 32 unsigned bits gives 4000000000 again.
    readInteger(group, read);
    *value = static_cast<T>(read);
    return filerStatus();
}

template <class T>
Acad::ErrorStatus VdDbNetDxfFiler::readRealsInto(T* value)
{
    AcGePoint3d read;
    // A failed read stores zeros, for a scale as well, so the value means nothing unless the
    // answer is eOk.
    readReals(read);
    // Two-dimensional items keep x and y of the group's point and drop z.
    if constexpr (requires { value->set(read.x, read.y, read.z); })
        value->set(read.x, read.y, read.z);
    else
        value->set(read.x, read.y);
    return filerStatus();
}

// --- Items the line's record does not hold ---

Acad::ErrorStatus VdDbNetDxfFiler::readHardOwnershipId(AcDbHardOwnershipId*)
{
    return refuse();
}
Acad::ErrorStatus VdDbNetDxfFiler::writeHardOwnershipId(const AcDbHardOwnershipId&)
{
    return refuse();
}
Acad::ErrorStatus VdDbNetDxfFiler::readSoftOwnershipId(AcDbSoftOwnershipId*)
{
    return refuse();
}
Acad::ErrorStatus VdDbNetDxfFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId&)
{
    return refuse();
}
Acad::ErrorStatus VdDbNetDxfFiler::readHardPointerId(AcDbHardPointerId*)
{
    return refuse();
}
Acad::ErrorStatus VdDbNetDxfFiler::writeHardPointerId(const AcDbHardPointerId&)
{
    return refuse();
}
Acad::ErrorStatus VdDbNetDxfFiler::readSoftPointerId(AcDbSoftPointerId*)
{
    return refuse();
}
Acad::ErrorStatus VdDbNetDxfFiler::writeSoftPointerId(const AcDbSoftPointerId&)
{
    return refuse();
}
Acad::ErrorStatus VdDbNetDxfFiler::readBChunk(ads_binary* chunk)
{
    if (chunk != nullptr)
        *chunk = ads_binary{0, nullptr};
    return refuse();
}
Acad::ErrorStatus VdDbNetDxfFiler::writeBChunk(const ads_binary&)
{
    return refuse();
}
Acad::ErrorStatus VdDbNetDxfFiler::readAcDbHandle(AcDbHandle*)
{
    return refuse();
}
Acad::ErrorStatus VdDbNetDxfFiler::writeAcDbHandle(const AcDbHandle&)
{
    return refuse();
}
Acad::ErrorStatus VdDbNetDxfFiler::readBytes(void*, Adesk::UIntPtr)
{
    return refuse();
}
Acad::ErrorStatus VdDbNetDxfFiler::writeBytes(const void*, Adesk::UIntPtr)
{
    return refuse();
}
Acad::ErrorStatus VdDbNetDxfFiler::readAddress(void** value)
{
    if (value != nullptr)
        *value = nullptr;
    return refuse();
}
Acad::ErrorStatus VdDbNetDxfFiler::writeAddress(const void*)
{
    return refuse();
}
Acad::ErrorStatus VdDbNetDxfFiler::seek(Adesk::Int64, int)
{
    // Unlike the refusals above, this does not latch a status, so filing can go on after it.
    return Acad::eInvalidInput;
}
Adesk::Int64 VdDbNetDxfFiler::tell() const
{
    return m_items;
}

// --- Strings ---

Acad::ErrorStatus VdDbNetDxfFiler::readString(ACHAR** value)
{
    if (value == nullptr)
        return refuse();
    *value = nullptr;
    // On failure the caller's pointer stays null. On success it gets its own copy, to be released
    // by the caller, because the string in m_item is freed at the next read.
    if (next(vdDbNetDxfFiler::kText) != Acad::eOk)
        return filerStatus();
    *value = acutNewString(m_item.resval.rstring != nullptr ? m_item.resval.rstring : L"");
    return Acad::eOk;
}

Acad::ErrorStatus VdDbNetDxfFiler::writeString(const ACHAR* value)
{
    // A null string is filed as an empty one, so the item keeps its place in the order; it reads
    // back as empty, not null.
    return wrote(m_dxf->writeString(AcDb::kDxfText, value != nullptr ? value : L""));
}

// --- Integers ---

Acad::ErrorStatus VdDbNetDxfFiler::readInt64(Adesk::Int64* value)
{
    return readIntegerInto(vdDbNetDxfFiler::kInt64, value);
}
Acad::ErrorStatus VdDbNetDxfFiler::writeInt64(Adesk::Int64 value)
{
    return wrote(m_dxf->writeInt64(AcDb::kDxfInt64, value));
}
Acad::ErrorStatus VdDbNetDxfFiler::readInt32(Adesk::Int32* value)
{
    return readIntegerInto(vdDbNetDxfFiler::kInt32, value);
}
Acad::ErrorStatus VdDbNetDxfFiler::writeInt32(Adesk::Int32 value)
{
    return wrote(m_dxf->writeInt32(AcDb::kDxfInt32, value));
}
Acad::ErrorStatus VdDbNetDxfFiler::readInt16(Adesk::Int16* value)
{
    return readIntegerInto(vdDbNetDxfFiler::kInt16, value);
}
Acad::ErrorStatus VdDbNetDxfFiler::writeInt16(Adesk::Int16 value)
{
    return wrote(m_dxf->writeInt16(AcDb::kDxfInt16, value));
}
Acad::ErrorStatus VdDbNetDxfFiler::readInt8(Adesk::Int8* value)
{
    return readIntegerInto(vdDbNetDxfFiler::kInt8, value);
}
Acad::ErrorStatus VdDbNetDxfFiler::writeInt8(Adesk::Int8 value)
{
    return wrote(m_dxf->writeInt16(AcDb::kDxfInt8, value));
}
Acad::ErrorStatus VdDbNetDxfFiler::readUInt64(Adesk::UInt64* value)
{
    return readIntegerInto(vdDbNetDxfFiler::kInt64, value);
}
Acad::ErrorStatus VdDbNetDxfFiler::writeUInt64(Adesk::UInt64 value)
{
    return wrote(m_dxf->writeInt64(AcDb::kDxfInt64, static_cast<Adesk::Int64>(value)));
}
Acad::ErrorStatus VdDbNetDxfFiler::readUInt32(Adesk::UInt32* value)
{
    return readIntegerInto(vdDbNetDxfFiler::kInt32, value);
}
Acad::ErrorStatus VdDbNetDxfFiler::writeUInt32(Adesk::UInt32 value)
{
    return wrote(m_dxf->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(value)));
}
Acad::ErrorStatus VdDbNetDxfFiler::readUInt16(Adesk::UInt16* value)
{
    return readIntegerInto(vdDbNetDxfFiler::kInt16, value);
}
Acad::ErrorStatus VdDbNetDxfFiler::writeUInt16(Adesk::UInt16 value)
{
    return wrote(m_dxf->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(value)));
}
Acad::ErrorStatus VdDbNetDxfFiler::readUInt8(Adesk::UInt8* value)
{
    return readIntegerInto(vdDbNetDxfFiler::kInt8, value);
}
Acad::ErrorStatus VdDbNetDxfFiler::writeUInt8(Adesk::UInt8 value)
{
    return wrote(m_dxf->writeInt16(AcDb::kDxfInt8, value));
}
Acad::ErrorStatus VdDbNetDxfFiler::readBoolean(Adesk::Boolean* value)
{
    Adesk::Int64 read = 0;
    readInteger(vdDbNetDxfFiler::kFlag, read);
    *value = read != 0;
    return filerStatus();
}
Acad::ErrorStatus VdDbNetDxfFiler::writeBoolean(Adesk::Boolean value)
{
    return wrote(m_dxf->writeBool(AcDb::kDxfBool, value));
}

// --- Reals and geometry ---

Acad::ErrorStatus VdDbNetDxfFiler::readDouble(double* value)
{
    *value = 0.0;
    if (next(vdDbNetDxfFiler::kReal) == Acad::eOk)
        *value = m_item.resval.rreal;
    return filerStatus();
}
Acad::ErrorStatus VdDbNetDxfFiler::writeDouble(double value)
{
    return wrote(m_dxf->writeDouble(AcDb::kDxfReal, value));
}
Acad::ErrorStatus VdDbNetDxfFiler::readPoint2d(AcGePoint2d* value)
{
    return readRealsInto(value);
}
Acad::ErrorStatus VdDbNetDxfFiler::writePoint2d(const AcGePoint2d& value)
{
    return wrote(m_dxf->writePoint2d(AcDb::kDxfXCoord, value));
}
Acad::ErrorStatus VdDbNetDxfFiler::readPoint3d(AcGePoint3d* value)
{
    return readRealsInto(value);
}
Acad::ErrorStatus VdDbNetDxfFiler::writePoint3d(const AcGePoint3d& value)
{
    return wrote(m_dxf->writePoint3d(AcDb::kDxfXCoord, value));
}
Acad::ErrorStatus VdDbNetDxfFiler::readVector2d(AcGeVector2d* value)
{
    return readRealsInto(value);
}
Acad::ErrorStatus VdDbNetDxfFiler::writeVector2d(const AcGeVector2d& value)
{
    // A 2D vector goes out as a point with the same x and y; readVector2d takes it back from the
    // same group.
    return wrote(m_dxf->writePoint2d(AcDb::kDxfXCoord, AcGePoint2d(value.x, value.y)));
}
Acad::ErrorStatus VdDbNetDxfFiler::readVector3d(AcGeVector3d* value)
{
    return readRealsInto(value);
}
Acad::ErrorStatus VdDbNetDxfFiler::writeVector3d(const AcGeVector3d& value)
{
    return wrote(m_dxf->writeVector3d(AcDb::kDxfXCoord, value));
}
Acad::ErrorStatus VdDbNetDxfFiler::readScale3d(AcGeScale3d* value)
{
    return readRealsInto(value);
}
Acad::ErrorStatus VdDbNetDxfFiler::writeScale3d(const AcGeScale3d& value)
{
    return wrote(m_dxf->writeScale3d(AcDb::kDxfXCoord, value));
}
