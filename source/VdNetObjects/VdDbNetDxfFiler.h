#pragma once
// A DWG filer over a DXF filer: what a utility line files through the DWG filer becomes DXF
// groups, one per item, in the same order, and reads back from them. Integers of 8, 16, 32 and
// 64 bits are groups 280, 70, 90 and 160 (signed and unsigned alike), flags 290, reals 40,
// points, vectors and scales 10, strings 1. Object ids, handles, binary chunks, raw bytes and
// addresses have no place in the line's record and are refused with eNotApplicable.
//
// Reading checks every group: an item of another group is pushed back and the filer's status
// becomes eInvalidDxfCode (the status is sticky, as in every DWG filer); the end of the items
// gives eEndOfFile.

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

class VdDbNetDxfFiler : public AcDbDwgFiler
{
public:
    explicit VdDbNetDxfFiler(AcDbDxfFiler* dxf);
    ~VdDbNetDxfFiler() override;
    VdDbNetDxfFiler(const VdDbNetDxfFiler&) = delete;
    VdDbNetDxfFiler& operator=(const VdDbNetDxfFiler&) = delete;

    Acad::ErrorStatus filerStatus() const override;
    AcDb::FilerType filerType() const override;
    void setFilerStatus(Acad::ErrorStatus status) override;
    void resetFilerStatus() override;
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
    // Items cannot be revisited: seeking is refused; tell answers the items filed so far.
    Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override;
    Adesk::Int64 tell() const override;

private:
    // The next item, which must carry the group; its value stays in m_item until the next read.
    Acad::ErrorStatus next(int group);
    // Integers: the value of the next item of the group.
    Acad::ErrorStatus readInteger(int group, Adesk::Int64& value);
    Acad::ErrorStatus readReals(AcGePoint3d& value);
    // The next integer item of the group, narrowed to the reader's type.
    template <class T>
    Acad::ErrorStatus readIntegerInto(int group, T* value);
    // The next point item, as a point, vector or scale of two or three coordinates.
    template <class T>
    Acad::ErrorStatus readRealsInto(T* value);
    Acad::ErrorStatus refuse();
    Acad::ErrorStatus wrote(Acad::ErrorStatus status);

    AcDbDxfFiler* m_dxf;
    Acad::ErrorStatus m_status = Acad::eOk;
    resbuf m_item{};
    Adesk::Int64 m_items = 0;
};
