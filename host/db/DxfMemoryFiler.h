#pragma once
// The host's DXF filer over a list of (group code, value) items in memory. Writing appends
// items; reading walks them from the first. The value kind of each item follows from its
// code (vdResbufValueType); a write whose value does not fit the code fails with
// eInvalidDxfCode. Reals keep their full value; each remembers the decimal places it is to be
// written with as text (the precision given to the write, else the filer's).
//
// Ids are kept as old ids (a DXF file writer turns them into handles). The end of the items
// answers eEndOfFile from readItem without touching the status; setError keeps the first
// failure and its message, and after it every read and write answers that status.

#include "db/AcDbDxfFiler.h"

#include <string>
#include <vector>

namespace vdhost
{
class DxfMemoryFiler : public AcDbDxfFiler
{
public:
    struct Item
    {
        int code = 0;
        std::wstring text;                // strings and handles (handles as hexadecimal text)
        double real[3] = {0.0, 0.0, 0.0}; // a real in [0]; points, vectors and scales
        Adesk::Int64 integer = 0;         // integers and booleans; ids as their old id
        std::vector<char> binary;         // binary chunks
        int precision = -1;               // reals: decimal places as text (-1: round trip)

        VdResbufValueType type() const { return vdResbufValueType(code); }
        AcDbObjectId id() const;
    };

    explicit DxfMemoryFiler(AcDb::FilerType type = AcDb::kFileFiler, AcDbDatabase* db = nullptr);
    ~DxfMemoryFiler() override;
    DxfMemoryFiler(const DxfMemoryFiler&) = delete;
    DxfMemoryFiler& operator=(const DxfMemoryFiler&) = delete;

    // --- Items ---
    const std::vector<Item>& items() const { return m_items; }
    // Replaces the items (for reading them from the first); the status is cleared.
    void setItems(std::vector<Item> items);
    // Back to the first item; the status and message are cleared.
    void rewind();
    void clear();
    size_t position() const { return m_pos; }
    void setFilerType(AcDb::FilerType type) { m_type = type; }
    void setDatabase(AcDbDatabase* db) { m_db = db; }

    // --- AcDbDxfFiler ---
    Acad::ErrorStatus filerStatus() const override { return m_status; }
    AcDb::FilerType filerType() const override { return m_type; }
    void resetFilerStatus() override;
    AcDbDatabase* database() const override { return m_db; }
    Acad::ErrorStatus setError(Acad::ErrorStatus status, const ACHAR* format, ...) override;
    Acad::ErrorStatus setError(const ACHAR* format, ...) override;
    const ACHAR* errorMessage() const override { return m_message.c_str(); }

    Acad::ErrorStatus readItem(resbuf* item) override;
    // eOk after a read; eNotApplicable when nothing was read since the last push back.
    Acad::ErrorStatus pushBackItem() override;
    bool atEOF() override { return m_pos >= m_items.size(); }
    bool atSubclassData(const ACHAR* className) override;
    // True (and the marker consumed) when the next item is 101 "Embedded Object".
    bool atEmbeddedObjectStart() override;
    int precision() const override { return m_precision; }
    void setPrecision(int decimalPlaces) override { m_precision = decimalPlaces < -1 ? -1 : decimalPlaces; }

    Acad::ErrorStatus writeItem(const resbuf& item) override;
    Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) override;
    Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* value) override;
    Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) override;
    Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) override;
    Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) override;
    Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) override;
    Acad::ErrorStatus writeInt64(AcDb::DxfCode code, Adesk::Int64 value) override;
    Acad::ErrorStatus writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) override;
    Acad::ErrorStatus writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) override;
    Acad::ErrorStatus writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) override;
    Acad::ErrorStatus writeHandle(AcDb::DxfCode code, const AcDbHandle& value) override;
    Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value, int precision = -1) override;
    Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int precision = -1) override;
    Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int precision = -1) override;
    Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value,
                                    int precision = -1) override;
    Acad::ErrorStatus writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value, int precision = -1) override;
    Acad::ErrorStatus writeBChunk(AcDb::DxfCode code, const ads_binary& value) override;
    using AcDbDxfFiler::writeItem;

private:
    enum class Kind
    {
        kText,
        kReal,
        kPoint,
        kInteger,
        kId,
        kBinary
    };
    // Checks that the code takes a value of the kind and appends a new item for it (null on
    // failure, with the status set).
    Item* append(int code, Kind kind);
    Acad::ErrorStatus writeInteger(int code, Adesk::Int64 value);
    Acad::ErrorStatus writeReals(int code, double x, double y, double z, int precision);
    Acad::ErrorStatus recordError(Acad::ErrorStatus status, const std::wstring& message);

    std::vector<Item> m_items;
    size_t m_pos = 0;
    bool m_canPushBack = false;
    int m_precision = -1;
    Acad::ErrorStatus m_status = Acad::eOk;
    std::wstring m_message;
    AcDb::FilerType m_type;
    AcDbDatabase* m_db;
};
} // namespace vdhost
