/*
 * Keeps DXF items in one vector that the write calls append to and the read calls walk. Writes
 * that pass their checks go through append, which tests the kind of value against the group code
 * before the list grows. Reads copy items into result buffers and share m_pos and m_canPushBack
 * with the marker tests and pushBackItem. Writing does not move m_pos, so items just written are
 * read from the start only after rewind. A recorded failure blocks both directions until
 * resetFilerStatus, which rewind, setItems and clear also call.
 */
#include "db/DxfMemoryFiler.h"

#include "db/AcDbHandle.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/FormatCore.h"

#include <cstdarg>
#include <cstring>

namespace vdhost
{
AcDbObjectId DxfMemoryFiler::Item::id() const
{
    // A code that does not hold an id gives the default-constructed id, so a plain integer in the
    // same field is not taken for an old id.
    AcDbObjectId result;
    if (type() == VdResbufValueType::kName)
        result.setFromOldId(static_cast<Adesk::IntPtr>(integer));
    return result;
}

DxfMemoryFiler::DxfMemoryFiler(AcDb::FilerType type, AcDbDatabase* db) : m_type(type), m_db(db) {}

DxfMemoryFiler::~DxfMemoryFiler() = default;

void DxfMemoryFiler::setItems(std::vector<Item> items)
{
    // The list is taken by value and moved in, so a caller can hand it over without a copy. The
    // rewind has to follow, because m_pos still refers to the previous list.
    m_items = std::move(items);
    rewind();
}

void DxfMemoryFiler::rewind()
{
    m_pos = 0;
    m_canPushBack = false;
    resetFilerStatus();
}

void DxfMemoryFiler::clear()
{
    m_items.clear();
    rewind();
}

void DxfMemoryFiler::resetFilerStatus()
{
    // Only the status and message change. The position stays, so reading goes on at the item that
    // was next when the failure was recorded.
    m_status = Acad::eOk;
    m_message.clear();
}

Acad::ErrorStatus DxfMemoryFiler::recordError(Acad::ErrorStatus status, const std::wstring& message)
{
    // The first failure wins, and the kept status is returned rather than the one passed in: after
    // eInvalidResBuf, a later eInvalidDxfCode still answers eInvalidResBuf. Passing eOk records
    // nothing and drops its message.
    if (m_status == Acad::eOk && status != Acad::eOk)
    {
        m_status = status;
        m_message = message;
    }
    return m_status;
}

Acad::ErrorStatus DxfMemoryFiler::setError(Acad::ErrorStatus status, const ACHAR* format, ...)
{
    // A null format records the status with an empty message.
    std::wstring message;
    if (format != nullptr)
    {
        va_list args;
        va_start(args, format);
        message = vdhost::formatWideV(format, args);
        va_end(args);
    }
    return recordError(status, message);
}

Acad::ErrorStatus DxfMemoryFiler::setError(const ACHAR* format, ...)
{
    // This overload carries no status of its own, so the failure is filed as eInvalidDxfCode.
    std::wstring message;
    if (format != nullptr)
    {
        va_list args;
        va_start(args, format);
        message = vdhost::formatWideV(format, args);
        va_end(args);
    }
    return recordError(Acad::eInvalidDxfCode, message);
}

// --- Reading ---

Acad::ErrorStatus DxfMemoryFiler::readItem(resbuf* item)
{
    if (m_status != Acad::eOk)
        return m_status;
    if (m_pos >= m_items.size())
    {
        // Withdrawing the permission here makes a pushBackItem after the end answer eNotApplicable
        // instead of returning the last item a second time.
        m_canPushBack = false;
        return Acad::eEndOfFile;
    }
    const Item& from = m_items[m_pos];
    // Items set from outside (a DXF file) may not fit a result buffer: a code beyond 16 bits,
    // a chunk longer than its 16-bit length can say.
    if (from.code < -32768 || from.code > 32767)
        return setError(Acad::eInvalidResBuf, L"\nError: group code %d out of range", from.code);
    if (from.type() == VdResbufValueType::kBinary && from.binary.size() > 32767)
        return setError(Acad::eInvalidResBuf, L"\nError: binary chunk of %d bytes for group code %d",
                        static_cast<int>(from.binary.size()), from.code);
    // The position moves only after both checks, so a rejected item stays next and the push-back
    // flag keeps its value.
    ++m_pos;
    m_canPushBack = true;
    item->restype = static_cast<short>(from.code);
    // Zeroing gives an empty binary chunk a null buffer with length 0, and a code of no handled
    // type a zero value. Whatever resval held is overwritten without being freed, so the buffer
    // passed in must not still own a string or chunk.
    std::memset(&item->resval, 0, sizeof item->resval);
    switch (from.type())
    {
    case VdResbufValueType::kString:
    case VdResbufValueType::kHandle:
        // The result buffer gets its own copy of the string, which stays valid after clear or
        // setItems. Whoever holds the buffer has to release it.
        item->resval.rstring = acutNewString(from.text.c_str());
        break;
    case VdResbufValueType::kPoint3d:
        for (int i = 0; i < 3; ++i)
            item->resval.rpoint[i] = from.real[i];
        break;
    case VdResbufValueType::kReal:
        item->resval.rreal = from.real[0];
        break;
    case VdResbufValueType::kInt16:
    case VdResbufValueType::kBool:
        // The item holds 64 bits and the result buffer 16 here, so a stored 65535 comes out as -1.
        item->resval.rint = static_cast<short>(from.integer);
        break;
    case VdResbufValueType::kInt32:
        item->resval.rlong = static_cast<Adesk::Int32>(from.integer);
        break;
    case VdResbufValueType::kInt64:
        item->resval.mnInt64 = from.integer;
        break;
    case VdResbufValueType::kName:
        // The old id travels as a plain number in slot 0, the same slot writeItem reads it from.
        item->resval.rlname[0] = static_cast<Adesk::LongPtr>(from.integer);
        break;
    case VdResbufValueType::kBinary:
        if (!from.binary.empty())
        {
            // The chunk is allocated with new[], so it must be released to match. Its length fits
            // the short clen because sizes above 32767 were refused before the position moved.
            item->resval.rbinary.buf = new char[from.binary.size()];
            std::memcpy(item->resval.rbinary.buf, from.binary.data(), from.binary.size());
            item->resval.rbinary.clen = static_cast<short>(from.binary.size());
        }
        break;
    default:
        break;
    }
    return Acad::eOk;
}

Acad::ErrorStatus DxfMemoryFiler::pushBackItem()
{
    // One step back is allowed for each item consumed; a second call in a row finds the flag
    // cleared. The zero test keeps the unsigned position from wrapping. The status is not
    // consulted, so an item can be returned even after a failure.
    if (!m_canPushBack || m_pos == 0)
        return Acad::eNotApplicable;
    --m_pos;
    m_canPushBack = false;
    return Acad::eOk;
}

bool DxfMemoryFiler::atSubclassData(const ACHAR* className)
{
    // The marker is consumed only on an exact, case-sensitive match. Otherwise position and
    // push-back flag stay as they were, so a caller can try several class names in turn or read
    // the item normally.
    if (m_status != Acad::eOk || m_pos >= m_items.size() || className == nullptr)
        return false;
    const Item& next = m_items[m_pos];
    if (next.code != AcDb::kDxfSubclass || next.text != className)
        return false;
    ++m_pos;
    m_canPushBack = true;
    return true;
}

bool DxfMemoryFiler::atEmbeddedObjectStart()
{
    // As with atSubclassData, a mismatch consumes nothing, so an item with the marker's code but
    // another text is still there for readItem. A consumed marker can be pushed back.
    if (m_status != Acad::eOk || m_pos >= m_items.size())
        return false;
    const Item& next = m_items[m_pos];
    if (next.code != AcDb::kDxfEmbeddedObjectStart || next.text != L"Embedded Object")
        return false;
    ++m_pos;
    m_canPushBack = true;
    return true;
}

// --- Writing ---

DxfMemoryFiler::Item* DxfMemoryFiler::append(int code, Kind kind)
{
    // The pointer returned below leads into m_items and is valid only until the next append, which
    // may move the vector's storage. Callers fill the item at once.
    if (m_status != Acad::eOk)
        return nullptr;
    bool fits = false;
    // The caller's kind must agree with the type the code implies. Handles count as text, which
    // lets writeHandle go through writeString, and booleans count as integers. A type not listed
    // leaves fits false and is refused.
    switch (vdResbufValueType(code))
    {
    case VdResbufValueType::kString:
    case VdResbufValueType::kHandle:
        fits = kind == Kind::kText;
        break;
    case VdResbufValueType::kReal:
        fits = kind == Kind::kReal;
        break;
    case VdResbufValueType::kPoint3d:
        fits = kind == Kind::kPoint;
        break;
    case VdResbufValueType::kInt16:
    case VdResbufValueType::kInt32:
    case VdResbufValueType::kInt64:
    case VdResbufValueType::kBool:
        fits = kind == Kind::kInteger;
        break;
    case VdResbufValueType::kName:
        fits = kind == Kind::kId;
        break;
    case VdResbufValueType::kBinary:
        fits = kind == Kind::kBinary;
        break;
    default:
        break;
    }
    // Result-buffer type codes (RTSTR, ...) are no group codes.
    if (!fits || code >= RTNONE)
    {
        setError(Acad::eInvalidDxfCode, L"\nError: group code %d does not take this kind of value", code);
        return nullptr;
    }
    m_items.emplace_back();
    m_items.back().code = code;
    return &m_items.back();
}

Acad::ErrorStatus DxfMemoryFiler::writeInteger(int code, Adesk::Int64 value)
{
    // The value is kept in 64 bits without a range check against the code's width. Narrowing
    // happens only when readItem fills a result buffer.
    Item* item = append(code, Kind::kInteger);
    if (item == nullptr)
        return m_status;
    item->integer = value;
    return Acad::eOk;
}

Acad::ErrorStatus DxfMemoryFiler::writeReals(int code, double x, double y, double z, int precision)
{
    // The kind is taken from the code itself, so append accepts real and point codes alike. That
    // is why writeDouble and the point writers test the code first: without it, a double sent to a
    // point code would be stored as (value, 0, 0).
    const bool point = vdResbufValueType(code) == VdResbufValueType::kPoint3d;
    Item* item = append(code, point ? Kind::kPoint : Kind::kReal);
    if (item == nullptr)
        return m_status;
    item->real[0] = x;
    item->real[1] = y;
    item->real[2] = z;
    // The precision is fixed at the time of the write; a later setPrecision leaves existing items
    // alone. With a filer precision of 6, passing -1 stores 6 and passing 0 stores 0.
    item->precision = precision >= 0 ? precision : m_precision;
    return Acad::eOk;
}

Acad::ErrorStatus DxfMemoryFiler::writeItem(const resbuf& from)
{
    // The code in restype decides which union member is read, using the same members readItem
    // fills, so an item read from one filer can be written to another. Reals and points pass -1
    // and so take this filer's precision.
    const int code = from.restype;
    switch (vdResbufValueType(code))
    {
    case VdResbufValueType::kString:
    case VdResbufValueType::kHandle:
        return writeString(static_cast<AcDb::DxfCode>(code), from.resval.rstring);
    case VdResbufValueType::kReal:
        return writeReals(code, from.resval.rreal, 0.0, 0.0, -1);
    case VdResbufValueType::kPoint3d:
        return writeReals(code, from.resval.rpoint[0], from.resval.rpoint[1], from.resval.rpoint[2], -1);
    case VdResbufValueType::kInt16:
    case VdResbufValueType::kBool:
        return writeInteger(code, from.resval.rint);
    case VdResbufValueType::kInt32:
        return writeInteger(code, from.resval.rlong);
    case VdResbufValueType::kInt64:
        return writeInteger(code, from.resval.mnInt64);
    case VdResbufValueType::kName:
    {
        Item* item = append(code, Kind::kId);
        if (item == nullptr)
            return m_status;
        item->integer = from.resval.rlname[0];
        return Acad::eOk;
    }
    case VdResbufValueType::kBinary:
        return writeBChunk(static_cast<AcDb::DxfCode>(code), from.resval.rbinary);
    default:
        return setError(Acad::eInvalidDxfCode, L"\nError: group code %d takes no value", code);
    }
}

Acad::ErrorStatus DxfMemoryFiler::writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id)
{
    Item* item = append(code, Kind::kId);
    if (item == nullptr)
        return m_status;
    // Item::id reverses this through setFromOldId.
    item->integer = id.asOldId();
    return Acad::eOk;
}

Acad::ErrorStatus DxfMemoryFiler::writeString(AcDb::DxfCode code, const ACHAR* value)
{
    Item* item = append(code, Kind::kText);
    if (item == nullptr)
        return m_status;
    // A null string is no error: the item is still appended, with empty text.
    if (value != nullptr)
        item->text = value;
    return Acad::eOk;
}

Acad::ErrorStatus DxfMemoryFiler::writeBool(AcDb::DxfCode code, bool value)
{
    return writeInteger(code, value ? 1 : 0);
}

Acad::ErrorStatus DxfMemoryFiler::writeInt8(AcDb::DxfCode code, Adesk::Int8 value)
{
    return writeInteger(code, value);
}

Acad::ErrorStatus DxfMemoryFiler::writeInt16(AcDb::DxfCode code, Adesk::Int16 value)
{
    return writeInteger(code, value);
}

Acad::ErrorStatus DxfMemoryFiler::writeInt32(AcDb::DxfCode code, Adesk::Int32 value)
{
    return writeInteger(code, value);
}

Acad::ErrorStatus DxfMemoryFiler::writeInt64(AcDb::DxfCode code, Adesk::Int64 value)
{
    return writeInteger(code, value);
}

Acad::ErrorStatus DxfMemoryFiler::writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value)
{
    return writeInteger(code, value);
}

Acad::ErrorStatus DxfMemoryFiler::writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value)
{
    return writeInteger(code, value);
}

Acad::ErrorStatus DxfMemoryFiler::writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value)
{
    // Widening keeps unsigned values positive: 4294967295 is stored as that number, although a
    // 32-bit code hands it back from readItem as -1.
    return writeInteger(code, value);
}

Acad::ErrorStatus DxfMemoryFiler::writeHandle(AcDb::DxfCode code, const AcDbHandle& value)
{
    // Room for the 16 hexadecimal digits of a 64-bit handle and the terminator. writeString copies
    // the text before this buffer goes away.
    ACHAR text[17];
    value.getIntoAsciiBuffer(text, 17);
    return writeString(code, text);
}

Acad::ErrorStatus DxfMemoryFiler::writeDouble(AcDb::DxfCode code, double value, int precision)
{
    if (vdResbufValueType(code) != VdResbufValueType::kReal)
        return setError(Acad::eInvalidDxfCode, L"\nError: group code %d does not take a real",
                        static_cast<int>(code));
    return writeReals(code, value, 0.0, 0.0, precision);
}

Acad::ErrorStatus DxfMemoryFiler::writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int precision)
{
    if (vdResbufValueType(code) != VdResbufValueType::kPoint3d)
        return setError(Acad::eInvalidDxfCode, L"\nError: group code %d does not take a point",
                        static_cast<int>(code));
    // The item does not record that the point was planar; it reads back as a 3D point with z = 0.
    return writeReals(code, value.x, value.y, 0.0, precision);
}

Acad::ErrorStatus DxfMemoryFiler::writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int precision)
{
    if (vdResbufValueType(code) != VdResbufValueType::kPoint3d)
        return setError(Acad::eInvalidDxfCode, L"\nError: group code %d does not take a point",
                        static_cast<int>(code));
    return writeReals(code, value.x, value.y, value.z, precision);
}

Acad::ErrorStatus DxfMemoryFiler::writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value, int precision)
{
    return writePoint3d(code, AcGePoint3d(value.x, value.y, value.z), precision);
}

Acad::ErrorStatus DxfMemoryFiler::writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value, int precision)
{
    return writePoint3d(code, AcGePoint3d(value.sx, value.sy, value.sz), precision);
}

Acad::ErrorStatus DxfMemoryFiler::writeBChunk(AcDb::DxfCode code, const ads_binary& value)
{
    // A null buffer is accepted only with length 0, which stores an empty chunk. This test comes
    // before the code check, so a bad chunk on a wrong code reports eInvalidResBuf.
    if (m_status == Acad::eOk && (value.clen < 0 || (value.clen > 0 && value.buf == nullptr)))
        return setError(Acad::eInvalidResBuf, L"\nError: bad binary chunk for group code %d",
                        static_cast<int>(code));
    Item* item = append(code, Kind::kBinary);
    if (item == nullptr)
        return m_status;
    // The bytes are copied, so the caller keeps ownership of value.buf.
    if (value.clen > 0)
        item->binary.assign(value.buf, value.buf + value.clen);
    return Acad::eOk;
}
} // namespace vdhost
