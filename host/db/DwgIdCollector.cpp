/*
 * Implements a filer that keeps the ids an object writes and drops the values. The four id writers
 * go through add, which records the id with its kind; every other writer goes through accept,
 * which only counts the item. Both refuse work while m_status is not eOk, so after a failure
 * neither the list nor the count grows until resetFilerStatus is called. The readers touch neither
 * the list, the count nor the status.
 */
#include "db/DwgIdCollector.h"

#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

#include <cstring>

namespace vdhost
{
DwgIdCollector::DwgIdCollector(AcDbDatabase* db, AcDb::FilerType type) : m_db(db), m_type(type) {}

DwgIdCollector::~DwgIdCollector() = default;

// The first failure sticks: once the status is not eOk, any later status is ignored, eOk included.
// Setting eInvalidInput and then eOk leaves eInvalidInput.
void DwgIdCollector::setFilerStatus(Acad::ErrorStatus status)
{
    if (m_status == Acad::eOk)
        m_status = status;
}

// Takes the plain AcDbObjectId, so the kind has to come as an argument: the reference type is lost
// in the call. Repeated ids get one entry per write, so a caller counting distinct targets must
// sort out duplicates itself.
Acad::ErrorStatus DwgIdCollector::add(const AcDbObjectId& id, Kind kind)
{
    if (m_status != Acad::eOk)
        return m_status;
    m_refs.push_back({id, kind});
    // An id counts as an item as well as a reference: writing a hard pointer, a double and a null
    // soft pointer leaves two references and tell() at 3.
    ++m_items;
    return Acad::eOk;
}

// The writers pass no value on, so nothing about the data survives beyond the count.
Acad::ErrorStatus DwgIdCollector::accept()
{
    if (m_status == Acad::eOk)
        ++m_items;
    return m_status;
}

Acad::ErrorStatus DwgIdCollector::writeHardOwnershipId(const AcDbHardOwnershipId& id)
{
    return add(id, Kind::kHardOwnership);
}

Acad::ErrorStatus DwgIdCollector::writeSoftOwnershipId(const AcDbSoftOwnershipId& id)
{
    return add(id, Kind::kSoftOwnership);
}

Acad::ErrorStatus DwgIdCollector::writeHardPointerId(const AcDbHardPointerId& id)
{
    return add(id, Kind::kHardPointer);
}

Acad::ErrorStatus DwgIdCollector::writeSoftPointerId(const AcDbSoftPointerId& id)
{
    return add(id, Kind::kSoftPointer);
}

Acad::ErrorStatus DwgIdCollector::writeString(const ACHAR*)
{
    return accept();
}

Acad::ErrorStatus DwgIdCollector::writeBChunk(const ads_binary&)
{
    return accept();
}

// A handle is treated as plain data: it raises the count but makes no reference, even if it names
// an object.
Acad::ErrorStatus DwgIdCollector::writeAcDbHandle(const AcDbHandle&)
{
    return accept();
}

Acad::ErrorStatus DwgIdCollector::writeInt64(Adesk::Int64)
{
    return accept();
}

Acad::ErrorStatus DwgIdCollector::writeInt32(Adesk::Int32)
{
    return accept();
}

Acad::ErrorStatus DwgIdCollector::writeInt16(Adesk::Int16)
{
    return accept();
}

Acad::ErrorStatus DwgIdCollector::writeInt8(Adesk::Int8)
{
    return accept();
}

Acad::ErrorStatus DwgIdCollector::writeUInt64(Adesk::UInt64)
{
    return accept();
}

Acad::ErrorStatus DwgIdCollector::writeUInt32(Adesk::UInt32)
{
    return accept();
}

Acad::ErrorStatus DwgIdCollector::writeUInt16(Adesk::UInt16)
{
    return accept();
}

Acad::ErrorStatus DwgIdCollector::writeUInt8(Adesk::UInt8)
{
    return accept();
}

Acad::ErrorStatus DwgIdCollector::writeBoolean(Adesk::Boolean)
{
    return accept();
}

Acad::ErrorStatus DwgIdCollector::writeDouble(double)
{
    return accept();
}

Acad::ErrorStatus DwgIdCollector::writePoint2d(const AcGePoint2d&)
{
    return accept();
}

Acad::ErrorStatus DwgIdCollector::writePoint3d(const AcGePoint3d&)
{
    return accept();
}

Acad::ErrorStatus DwgIdCollector::writeVector2d(const AcGeVector2d&)
{
    return accept();
}

Acad::ErrorStatus DwgIdCollector::writeVector3d(const AcGeVector3d&)
{
    return accept();
}

Acad::ErrorStatus DwgIdCollector::writeScale3d(const AcGeScale3d&)
{
    return accept();
}

// A block is one item whatever its length: 100 bytes move tell() by 1, so tell() is not a byte
// offset.
Acad::ErrorStatus DwgIdCollector::writeBytes(const void*, Adesk::UIntPtr)
{
    return accept();
}

Acad::ErrorStatus DwgIdCollector::writeAddress(const void*)
{
    return accept();
}

// Reads: nothing is stored, so each answers eNotApplicable with a zero value. The status is
// not changed, so a collector stays usable when an object reads through it by mistake.

Acad::ErrorStatus DwgIdCollector::readHardOwnershipId(AcDbHardOwnershipId* id)
{
    // Written without a null test, as in the other readers except readBytes, so the caller must
    // pass a real target.
    id->setNull();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readSoftOwnershipId(AcDbSoftOwnershipId* id)
{
    id->setNull();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readHardPointerId(AcDbHardPointerId* id)
{
    id->setNull();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readSoftPointerId(AcDbSoftPointerId* id)
{
    id->setNull();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readString(ACHAR** value)
{
    *value = nullptr;
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readBChunk(ads_binary* chunk)
{
    // Length and buffer are cleared together, so the caller sees an empty chunk with no buffer to
    // release.
    chunk->clen = 0;
    chunk->buf = nullptr;
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readAcDbHandle(AcDbHandle* handle)
{
    handle->setNull();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readInt64(Adesk::Int64* value)
{
    *value = 0;
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readInt32(Adesk::Int32* value)
{
    *value = 0;
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readInt16(Adesk::Int16* value)
{
    *value = 0;
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readInt8(Adesk::Int8* value)
{
    *value = 0;
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readUInt64(Adesk::UInt64* value)
{
    *value = 0;
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readUInt32(Adesk::UInt32* value)
{
    *value = 0;
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readUInt16(Adesk::UInt16* value)
{
    *value = 0;
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readUInt8(Adesk::UInt8* value)
{
    *value = 0;
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readBoolean(Adesk::Boolean* value)
{
    *value = false;
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readDouble(double* value)
{
    *value = 0.0;
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readPoint2d(AcGePoint2d* value)
{
    value->set(0.0, 0.0);
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readPoint3d(AcGePoint3d* value)
{
    value->set(0.0, 0.0, 0.0);
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readVector2d(AcGeVector2d* value)
{
    value->set(0.0, 0.0);
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readVector3d(AcGeVector3d* value)
{
    value->set(0.0, 0.0, 0.0);
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readScale3d(AcGeScale3d* value)
{
    // The zero value is 0, 0, 0 and not the neutral scale 1, 1, 1, so a caller must check the
    // answer before using it.
    value->set(0.0, 0.0, 0.0);
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readBytes(void* buffer, Adesk::UIntPtr count)
{
    // A null buffer or a count of 0 skips the memset; otherwise count bytes are zeroed, so the
    // buffer must hold at least that many.
    if (buffer != nullptr && count > 0)
        std::memset(buffer, 0, count);
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::readAddress(void** value)
{
    *value = nullptr;
    return Acad::eNotApplicable;
}

Acad::ErrorStatus DwgIdCollector::seek(Adesk::Int64, int)
{
    // There is no position to move to, so the count behind tell() stays as it is.
    return Acad::eNotApplicable;
}
} // namespace vdhost
