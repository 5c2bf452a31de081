#pragma once
// The id translation filer of a clone operation: a clone's fields are written into it
// (dwgOutFields) and read back (dwgInFields), and every id read comes back through the
// clone's id map. Everything but ids passes through an in-memory stream unchanged.
//
// Translation of an id that has a pair in the map: the pair's value (null when the class
// answered no copy). An id without a pair: an ownership reference is dropped (null: an
// object cannot be owned by the original and its copy), a pointer to an object of the
// destination database is kept, and a pointer into the origin database is kept when origin
// and destination are the same database (deep clone) and dropped otherwise (wblock clone: the
// object it names was not brought along).

#include "db/AcDbDwgFiler.h"
#include "db/DwgMemoryFiler.h"

class AcDbIdMapping;

namespace vdhost
{
class DwgIdTranslator : public AcDbDwgFiler
{
public:
    explicit DwgIdTranslator(const AcDbIdMapping& idMap);
    ~DwgIdTranslator() override;
    DwgIdTranslator(const DwgIdTranslator&) = delete;
    DwgIdTranslator& operator=(const DwgIdTranslator&) = delete;

    // The translation of one id (ownership: whether it is an ownership reference).
    AcDbObjectId translate(const AcDbObjectId& id, bool ownership) const;
    // Back to the start of the stream for the read pass; the status is cleared.
    void rewind() { m_stream.rewind(); }
    // Empties the stream for the next object.
    void clear() { m_stream.clear(); }

    // --- AcDbDwgFiler ---
    Acad::ErrorStatus filerStatus() const override { return m_stream.filerStatus(); }
    AcDb::FilerType filerType() const override { return AcDb::kIdXlateFiler; }
    void setFilerStatus(Acad::ErrorStatus status) override { m_stream.setFilerStatus(status); }
    void resetFilerStatus() override { m_stream.resetFilerStatus(); }
    AcDbDatabase* database() const override;

    Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override;
    Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override;
    Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override;
    Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override;
    Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override;
    Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override;
    Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override;
    Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override;

    Acad::ErrorStatus readString(ACHAR** value) override;
    Acad::ErrorStatus writeString(const ACHAR* value) override;
    Acad::ErrorStatus readBChunk(ads_binary* chunk) override;
    Acad::ErrorStatus writeBChunk(const ads_binary& chunk) override;
    Acad::ErrorStatus readAcDbHandle(AcDbHandle* handle) override;
    Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& handle) override;

    Acad::ErrorStatus readInt64(Adesk::Int64* value) override;
    Acad::ErrorStatus writeInt64(Adesk::Int64 value) override;
    Acad::ErrorStatus readInt32(Adesk::Int32* value) override;
    Acad::ErrorStatus writeInt32(Adesk::Int32 value) override;
    Acad::ErrorStatus readInt16(Adesk::Int16* value) override;
    Acad::ErrorStatus writeInt16(Adesk::Int16 value) override;
    Acad::ErrorStatus readInt8(Adesk::Int8* value) override;
    Acad::ErrorStatus writeInt8(Adesk::Int8 value) override;
    Acad::ErrorStatus readUInt64(Adesk::UInt64* value) override;
    Acad::ErrorStatus writeUInt64(Adesk::UInt64 value) override;
    Acad::ErrorStatus readUInt32(Adesk::UInt32* value) override;
    Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) override;
    Acad::ErrorStatus readUInt16(Adesk::UInt16* value) override;
    Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) override;
    Acad::ErrorStatus readUInt8(Adesk::UInt8* value) override;
    Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) override;
    Acad::ErrorStatus readBoolean(Adesk::Boolean* value) override;
    Acad::ErrorStatus writeBoolean(Adesk::Boolean value) override;

    Acad::ErrorStatus readDouble(double* value) override;
    Acad::ErrorStatus writeDouble(double value) override;
    Acad::ErrorStatus readPoint2d(AcGePoint2d* value) override;
    Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) override;
    Acad::ErrorStatus readPoint3d(AcGePoint3d* value) override;
    Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) override;
    Acad::ErrorStatus readVector2d(AcGeVector2d* value) override;
    Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) override;
    Acad::ErrorStatus readVector3d(AcGeVector3d* value) override;
    Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) override;
    Acad::ErrorStatus readScale3d(AcGeScale3d* value) override;
    Acad::ErrorStatus writeScale3d(const AcGeScale3d& value) override;

    Acad::ErrorStatus readBytes(void* buffer, Adesk::UIntPtr count) override;
    Acad::ErrorStatus writeBytes(const void* buffer, Adesk::UIntPtr count) override;
    Acad::ErrorStatus readAddress(void** value) override;
    Acad::ErrorStatus writeAddress(const void* value) override;

    Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override { return m_stream.seek(offset, method); }
    Adesk::Int64 tell() const override { return m_stream.tell(); }

private:
    const AcDbIdMapping& m_map;
    AcDbDatabase* m_origDb = nullptr;
    AcDbDatabase* m_destDb = nullptr;
    // Ids are stored as old ids (not a file filer), so any id of any database passes through.
    DwgMemoryFiler m_stream;
};
} // namespace vdhost
