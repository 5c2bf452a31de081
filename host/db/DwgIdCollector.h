/*
 * Stands in for a storing filer while an object writes its fields, so that its outgoing references
 * can be read from references() afterwards. The list, the item count and the status are separate
 * state: clear() empties only the list, resetFilerStatus() resets only the status, and the count
 * runs on for the life of the collector. Filer type and database are plain settings that the
 * object can ask for and the caller can change between runs.
 */
#pragma once
// A DWG filer that only collects the references an object files: every id item written is
// recorded with its kind, in order; every other write is accepted and ignored. Reads answer
// eNotApplicable with zero values. The database uses it to count hard references; clone
// code uses it to find what an object points to.

#include "db/AcDbDwgFiler.h"

#include <vector>

namespace vdhost
{
class DwgIdCollector : public AcDbDwgFiler
{
public:
    // How a reference is held, one kind per id writer. isHard and isOwnership compare with named
    // enumerators, so a kind added here answers false in both until they are extended.
    enum class Kind
    {
        kSoftPointer,
        kHardPointer,
        kSoftOwnership,
        kHardOwnership
    };
    // One id as written. The id alone does not tell how it is held, so the kind is kept beside it.
    struct Reference
    {
        AcDbObjectId id;
        Kind kind;
    };

    // Without arguments there is no database and the type is kIdFiler. A database passed in is
    // only pointed to, not owned.
    explicit DwgIdCollector(AcDbDatabase* db = nullptr, AcDb::FilerType type = AcDb::kIdFiler);
    ~DwgIdCollector() override;

    // Every id written (null ids included), in the order written.
    const std::vector<Reference>& references() const { return m_refs; }
    // Lets one collector serve several objects in turn. The vector behind references() is emptied
    // in place, so copy what is still needed first.
    void clear() { m_refs.clear(); }
    // Takes effect at the next filerType() call; references already collected stay as they are.
    void setFilerType(AcDb::FilerType type) { m_type = type; }
    void setDatabase(AcDbDatabase* db) { m_db = db; }
    static bool isHard(Kind kind) { return kind == Kind::kHardPointer || kind == Kind::kHardOwnership; }
    // Splits the kinds the other way from isHard: kSoftOwnership is ownership but not hard,
    // kHardPointer is hard but not ownership.
    static bool isOwnership(Kind kind)
    {
        return kind == Kind::kSoftOwnership || kind == Kind::kHardOwnership;
    }

    // --- AcDbDwgFiler ---
    Acad::ErrorStatus filerStatus() const override { return m_status; }
    AcDb::FilerType filerType() const override { return m_type; }
    void setFilerStatus(Acad::ErrorStatus status) override;
    // Writes are taken again from here on; those refused while the status was bad are not
    // recovered.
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

    // Nothing is stored: seek answers eNotApplicable, tell the number of items written.
    Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override;
    // Ids and plain values count alike and the number never goes back, so the items one object
    // wrote are the difference between two calls.
    Adesk::Int64 tell() const override { return m_items; }

private:
    Acad::ErrorStatus add(const AcDbObjectId& id, Kind kind);
    Acad::ErrorStatus accept();

    // Grows only through add(), which keeps duplicates.
    std::vector<Reference> m_refs;
    // Raised once per accepted write; refused writes do not count.
    Adesk::Int64 m_items = 0;
    // Checked by add() and accept() before each write; anything but eOk blocks both.
    Acad::ErrorStatus m_status = Acad::eOk;
    // Not owned, and null unless the caller gives one.
    AcDbDatabase* m_db;
    AcDb::FilerType m_type;
};
} // namespace vdhost
