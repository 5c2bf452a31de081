#pragma once
// The host's DWG filer over a byte stream in memory: object copies, undo records, clones and
// the objects of a drawing file are filed through it.
//
// Stream layout: every item is a 1-byte tag followed by its payload, little-endian. Integer
// items are tagged by width only, so Int32, UInt32 and Boolean read each other (likewise the
// 8, 16 and 64-bit pairs); any other mismatch of tags fails with eFilerError. Payloads:
//   integers: 1, 2, 4 or 8 bytes; Boolean as 4 bytes (0 or 1); double: 8 bytes (IEEE);
//   points, vectors, scales: 2 or 3 doubles; handle: 8 bytes;
//   ids: 8 bytes, the handle in a file filer that has a database (resolved on read through
//        the database, making an empty slot for a handle not seen yet), otherwise the old id;
//   string: UInt32 count of characters, then each character as 4 bytes (UTF-32);
//   binary chunk: Int16 length (0..32767), then the bytes;
//   bytes: UInt64 count, then the bytes; address: 8 bytes.
// Counts are checked against what remains before anything is allocated; a read past the end
// answers eEndOfFile. The status is sticky (see AcDbDwgFiler).
//
// One position serves reads and writes. Writing at a position before the end first drops
// the rest of the stream, so a rewound filer can be reused for a new record.

#include "db/AcDbDwgFiler.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vdhost
{
class DwgMemoryFiler : public AcDbDwgFiler
{
public:
    explicit DwgMemoryFiler(AcDb::FilerType type = AcDb::kFileFiler, AcDbDatabase* db = nullptr);
    ~DwgMemoryFiler() override;
    DwgMemoryFiler(const DwgMemoryFiler&) = delete;
    DwgMemoryFiler& operator=(const DwgMemoryFiler&) = delete;

    // --- Stream ---
    // Back to the first item; the status is cleared.
    void rewind();
    // Empties the stream and clears the status.
    void clear();
    void setFilerType(AcDb::FilerType type) { m_type = type; }
    void setDatabase(AcDbDatabase* db) { m_db = db; }
    const std::vector<std::uint8_t>& bytes() const
    {
        if (m_view != nullptr)
            takeViewedBytes();
        m_bytes.resize(m_size);
        return m_bytes;
    }
    // The stream's bytes where they are (byteSize() of them, viewed or the filer's own),
    // without making them a vector; valid until the next write or the next stream.
    const std::uint8_t* byteData() const { return data(); }
    // Replaces the stream (for reading it from the start); the status is cleared.
    void setBytes(std::vector<std::uint8_t> bytes);
    void setBytes(const void* data, size_t size);
    // The same without a copy: the filer reads the caller's bytes where they are, which must
    // stay as they are until the filer is given another stream. A write, or asking for
    // bytes(), first copies them into the filer's own stream.
    void viewBytes(const void* data, size_t size);
    // The stream's size in bytes and the byte position.
    size_t byteSize() const { return dataSize(); }
    size_t bytePosition() const { return m_pos; }
    bool atEnd() const { return m_pos >= dataSize(); }

    // --- AcDbDwgFiler ---
    Acad::ErrorStatus filerStatus() const override { return m_status; }
    AcDb::FilerType filerType() const override { return m_type; }
    void setFilerStatus(Acad::ErrorStatus status) override;
    void resetFilerStatus() override { m_status = Acad::eOk; }
    AcDbDatabase* database() const override { return m_db; }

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

    // Seeking walks the items from the start (or counts them for method 2); a failed seek
    // answers eInvalidInput and leaves the position and the status as they were.
    Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override;
    Adesk::Int64 tell() const override { return m_item; }

private:
    using Tag = std::uint8_t;

    // The stream read: the bytes viewed, or the filer's own.
    const std::uint8_t* data() const { return m_view != nullptr ? m_view : m_bytes.data(); }
    size_t dataSize() const { return m_view != nullptr ? m_viewSize : m_size; }
    // Makes the viewed bytes the filer's own stream.
    void takeViewedBytes() const;

    // Starts an item of the tag with room for its payload at the end of the stream (what
    // follows the position is dropped first); where the payload goes, or null when the
    // status is not eOk.
    std::uint8_t* beginItem(Tag tag, size_t payload);
    // Room in m_bytes for more bytes past m_size.
    void makeRoom(size_t more);
    Acad::ErrorStatus fail(Acad::ErrorStatus status);
    Acad::ErrorStatus beginRead(Tag tag);
    Acad::ErrorStatus readIntegerItem(int width, std::uint64_t& value);
    Acad::ErrorStatus readIntegerSlow(int width, std::uint64_t& value);
    Acad::ErrorStatus writeIntegerItem(int width, std::uint64_t value);
    // An item of fixed payload size: the payload copied as it is stored (little-endian).
    Acad::ErrorStatus readFixed(Tag tag, void* payload, size_t size);
    Acad::ErrorStatus writeFixed(Tag tag, const void* payload, size_t size);
    Acad::ErrorStatus readWord(Tag tag, std::uint64_t& value);
    Acad::ErrorStatus readWordSlow(Tag tag, std::uint64_t& value);
    Acad::ErrorStatus writeWord(Tag tag, std::uint64_t value);
    Acad::ErrorStatus readId(Tag tag, AcDbObjectId& id);
    Acad::ErrorStatus writeId(Tag tag, const AcDbObjectId& id);
    bool idsAsHandles() const { return m_type == AcDb::kFileFiler && m_db != nullptr; }
    void getRaw(void* out, size_t size);
    // The byte length of the item starting at offset (0 when it is damaged).
    size_t itemSizeAt(size_t offset) const;

    // The filer's own stream: its first m_size bytes. The vector runs on past them as room
    // for the writes to come (bytes() trims it), so an item is written without growing it.
    mutable std::vector<std::uint8_t> m_bytes;
    mutable size_t m_size = 0;
    mutable const std::uint8_t* m_view = nullptr; // bytes read in place (viewBytes), or null
    mutable size_t m_viewSize = 0;
    size_t m_pos = 0;
    Adesk::Int64 m_item = 0;
    Acad::ErrorStatus m_status = Acad::eOk;
    AcDb::FilerType m_type;
    AcDbDatabase* m_db;
};
} // namespace vdhost
