/*
 * Turns the ids an object wrote into those its clone should hold. Writes put ids into m_stream
 * untouched; the four id readers take them out and pass them through translate, telling it whether
 * the reference owns. The caller writes, calls rewind, reads in the same order, and calls clear
 * before the next object. Status and position live in the stream alone.
 */
#include "db/DwgIdTranslator.h"

#include "db/AcDbIdMapping.h"

namespace vdhost
{
// Only a reference to the map is kept, so the map must outlive the translator. The two databases
// are asked for once, here.
DwgIdTranslator::DwgIdTranslator(const AcDbIdMapping& idMap)
    : m_map(idMap), m_stream(AcDb::kIdXlateFiler, nullptr)
{
    idMap.origDb(m_origDb);
    idMap.destDb(m_destDb);
}

DwgIdTranslator::~DwgIdTranslator() = default;

// An object reading back is told the destination, even though the ids in the stream may belong to
// the origin.
AcDbDatabase* DwgIdTranslator::database() const
{
    return m_destDb;
}

AcDbObjectId DwgIdTranslator::translate(const AcDbObjectId& id, bool ownership) const
{
    // Answered before the map is asked, so an empty reference stays empty.
    if (id.isNull())
        return id;
    // Goes in with the id as key and a null value; compute fills in the value when it finds the
    // key.
    AcDbIdPair pair(id, AcDbObjectId(), false);
    if (m_map.compute(pair))
        return pair.value();
    // Tested before the databases are compared, so an unmapped owned id is dropped even when both
    // databases are the same.
    if (ownership)
        return AcDbObjectId();
    const AcDbDatabase* db = id.database();
    // With origin A and destination B, an unmapped pointer into A becomes null, while one into B
    // or a third database stays. The null test keeps an id without a database from matching a null
    // m_origDb.
    if (db != nullptr && db == m_origDb && m_origDb != m_destDb)
        return AcDbObjectId();
    return id;
}

Acad::ErrorStatus DwgIdTranslator::readHardOwnershipId(AcDbHardOwnershipId* id)
{
    // Read into a local, so the caller's id never holds the untranslated value, and the read takes
    // place even when id is null, which keeps later reads in step.
    AcDbHardOwnershipId stored;
    const Acad::ErrorStatus es = m_stream.readHardOwnershipId(&stored);
    if (id != nullptr)
        *id = es == Acad::eOk ? translate(stored, true) : AcDbObjectId();
    return es;
}

Acad::ErrorStatus DwgIdTranslator::readSoftOwnershipId(AcDbSoftOwnershipId* id)
{
    AcDbSoftOwnershipId stored;
    const Acad::ErrorStatus es = m_stream.readSoftOwnershipId(&stored);
    if (id != nullptr)
        *id = es == Acad::eOk ? translate(stored, true) : AcDbObjectId();
    return es;
}

Acad::ErrorStatus DwgIdTranslator::readHardPointerId(AcDbHardPointerId* id)
{
    AcDbHardPointerId stored;
    const Acad::ErrorStatus es = m_stream.readHardPointerId(&stored);
    // Passes false, so an unmapped pointer can survive where the ownership readers answer null.
    if (id != nullptr)
        *id = es == Acad::eOk ? translate(stored, false) : AcDbObjectId();
    return es;
}

Acad::ErrorStatus DwgIdTranslator::readSoftPointerId(AcDbSoftPointerId* id)
{
    AcDbSoftPointerId stored;
    const Acad::ErrorStatus es = m_stream.readSoftPointerId(&stored);
    if (id != nullptr)
        *id = es == Acad::eOk ? translate(stored, false) : AcDbObjectId();
    return es;
}

// Everything else passes through the stream.
#define VD_XLATE_FORWARD(NAME, PARAM)                                                                        \
    Acad::ErrorStatus DwgIdTranslator::NAME(PARAM value)                                                     \
    {                                                                                                        \
        return m_stream.NAME(value);                                                                         \
    }

// The id writers are forwarded as well: translation happens on reading only, so no id is
// translated twice.
VD_XLATE_FORWARD(writeHardOwnershipId, const AcDbHardOwnershipId&)
VD_XLATE_FORWARD(writeSoftOwnershipId, const AcDbSoftOwnershipId&)
VD_XLATE_FORWARD(writeHardPointerId, const AcDbHardPointerId&)
VD_XLATE_FORWARD(writeSoftPointerId, const AcDbSoftPointerId&)
VD_XLATE_FORWARD(readString, ACHAR**)
VD_XLATE_FORWARD(writeString, const ACHAR*)
VD_XLATE_FORWARD(readBChunk, ads_binary*)
VD_XLATE_FORWARD(writeBChunk, const ads_binary&)
VD_XLATE_FORWARD(readAcDbHandle, AcDbHandle*)
VD_XLATE_FORWARD(writeAcDbHandle, const AcDbHandle&)
VD_XLATE_FORWARD(readInt64, Adesk::Int64*)
VD_XLATE_FORWARD(writeInt64, Adesk::Int64)
VD_XLATE_FORWARD(readInt32, Adesk::Int32*)
VD_XLATE_FORWARD(writeInt32, Adesk::Int32)
VD_XLATE_FORWARD(readInt16, Adesk::Int16*)
VD_XLATE_FORWARD(writeInt16, Adesk::Int16)
VD_XLATE_FORWARD(readInt8, Adesk::Int8*)
VD_XLATE_FORWARD(writeInt8, Adesk::Int8)
VD_XLATE_FORWARD(readUInt64, Adesk::UInt64*)
VD_XLATE_FORWARD(writeUInt64, Adesk::UInt64)
VD_XLATE_FORWARD(readUInt32, Adesk::UInt32*)
VD_XLATE_FORWARD(writeUInt32, Adesk::UInt32)
VD_XLATE_FORWARD(readUInt16, Adesk::UInt16*)
VD_XLATE_FORWARD(writeUInt16, Adesk::UInt16)
VD_XLATE_FORWARD(readUInt8, Adesk::UInt8*)
VD_XLATE_FORWARD(writeUInt8, Adesk::UInt8)
VD_XLATE_FORWARD(readBoolean, Adesk::Boolean*)
VD_XLATE_FORWARD(writeBoolean, Adesk::Boolean)
VD_XLATE_FORWARD(readDouble, double*)
VD_XLATE_FORWARD(writeDouble, double)
VD_XLATE_FORWARD(readPoint2d, AcGePoint2d*)
VD_XLATE_FORWARD(writePoint2d, const AcGePoint2d&)
VD_XLATE_FORWARD(readPoint3d, AcGePoint3d*)
VD_XLATE_FORWARD(writePoint3d, const AcGePoint3d&)
VD_XLATE_FORWARD(readVector2d, AcGeVector2d*)
VD_XLATE_FORWARD(writeVector2d, const AcGeVector2d&)
VD_XLATE_FORWARD(readVector3d, AcGeVector3d*)
VD_XLATE_FORWARD(writeVector3d, const AcGeVector3d&)
VD_XLATE_FORWARD(readScale3d, AcGeScale3d*)
VD_XLATE_FORWARD(writeScale3d, const AcGeScale3d&)
VD_XLATE_FORWARD(readAddress, void**)
VD_XLATE_FORWARD(writeAddress, const void*)
#undef VD_XLATE_FORWARD

Acad::ErrorStatus DwgIdTranslator::readBytes(void* buffer, Adesk::UIntPtr count)
{
    // Spelled out because the macro handles a single parameter.
    return m_stream.readBytes(buffer, count);
}

Acad::ErrorStatus DwgIdTranslator::writeBytes(const void* buffer, Adesk::UIntPtr count)
{
    return m_stream.writeBytes(buffer, count);
}
} // namespace vdhost
