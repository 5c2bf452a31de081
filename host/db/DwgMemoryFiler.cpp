/*
 * Files typed values into one byte buffer as tagged items and reads them back in the order they
 * were written. Every write reaches beginItem, which cuts the stream at the position, makes room
 * and stores the tag. Reads compare the tag and the remaining length before touching the payload.
 * The byte position m_pos and the item count m_item move together, and the first error stays in
 * m_status, stopping later items until it is reset. Reads take their bytes through data() and
 * dataSize(), so a borrowed view and the filer's own buffer look alike; the first write copies the
 * view.
 */
#include "db/DwgMemoryFiler.h"

#include "db/AcDbDatabase.h"
#include "db/DbObjectAccess.h"
#include "db/DbSlot.h"
#include "db/resbuf.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace vdhost
{
namespace
{
// Item tags. Integers are tagged by width only.
constexpr std::uint8_t kTagInt8 = 1;
constexpr std::uint8_t kTagInt16 = 2;
constexpr std::uint8_t kTagInt32 = 3;
constexpr std::uint8_t kTagInt64 = 4;
constexpr std::uint8_t kTagDouble = 5;
// Points, vectors and scales have tags of their own although their payloads look alike, so a 3d
// point read as a 3d vector fails on the tag instead of passing as 24 plausible bytes.
constexpr std::uint8_t kTagPoint2d = 6;
constexpr std::uint8_t kTagPoint3d = 7;
constexpr std::uint8_t kTagVector2d = 8;
constexpr std::uint8_t kTagVector3d = 9;
constexpr std::uint8_t kTagScale3d = 10;
constexpr std::uint8_t kTagString = 11;
constexpr std::uint8_t kTagBChunk = 12;
constexpr std::uint8_t kTagHandle = 13;
// The kind of reference is part of the tag: an id written as a hard owner cannot be read as a soft
// pointer. These numbers are stored in the stream, so renumbering them would make streams already
// written unreadable.
constexpr std::uint8_t kTagHardOwnershipId = 14;
constexpr std::uint8_t kTagSoftOwnershipId = 15;
constexpr std::uint8_t kTagHardPointerId = 16;
constexpr std::uint8_t kTagSoftPointerId = 17;
constexpr std::uint8_t kTagBytes = 18;
constexpr std::uint8_t kTagAddress = 19;

// The width is a byte count. The callers here pass 1, 2, 4 or 8, so the default branch stands for
// 8.
std::uint8_t integerTag(int width)
{
    switch (width)
    {
    case 1:
        return kTagInt8;
    case 2:
        return kTagInt16;
    case 4:
        return kTagInt32;
    default:
        return kTagInt64;
    }
}

// A word of the host's own byte order at p (any alignment), and the same stored.
template <typename Word> std::uint64_t loadWord(const std::uint8_t* p)
{
    Word v{};
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename Word> void storeWord(std::uint8_t* p, std::uint64_t value)
{
    const auto v = static_cast<Word>(value);
    std::memcpy(p, &v, sizeof v);
}

// On a little-endian machine the usual widths are one load or store each.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// Assembles an unsigned value from its low byte up: the bytes 34 12 with width 2 give 0x1234. The
// result is zero-extended, so signed readers must narrow it to their own width to get the sign
// back.
std::uint64_t readLe(const std::uint8_t* p, size_t width)
{
    if constexpr (kLittleEndian)
    {
        if (width == 8)
            return loadWord<std::uint64_t>(p);
        if (width == 4)
            return loadWord<std::uint32_t>(p);
        if (width == 2)
            return loadWord<std::uint16_t>(p);
    }
    // Reached for single bytes, and for every width on a machine that is not little-endian. The
    // cast to 64 bits comes before the shift, since a promoted int could not be shifted by up to
    // 56.
    std::uint64_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return value;
}

// The mirror of readLe: the low width bytes of the value are stored and higher bits are dropped,
// so a caller may pass a wider word than it wants filed.
void storeLe(std::uint8_t* p, std::uint64_t value, size_t width)
{
    if constexpr (kLittleEndian)
    {
        if (width == 8)
            return storeWord<std::uint64_t>(p, value);
        if (width == 4)
            return storeWord<std::uint32_t>(p, value);
        if (width == 2)
            return storeWord<std::uint16_t>(p, value);
    }
    for (size_t i = 0; i < width; ++i)
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
} // namespace

// The database is borrowed: the filer keeps the pointer and the destructor does not delete it.
DwgMemoryFiler::DwgMemoryFiler(AcDb::FilerType type, AcDbDatabase* db) : m_type(type), m_db(db) {}

DwgMemoryFiler::~DwgMemoryFiler() = default;

// The stored bytes stay, so they can be read again. A write right after this starts over, because
// beginItem cuts the stream at position 0.
void DwgMemoryFiler::rewind()
{
    m_pos = 0;
    m_item = 0;
    m_status = Acad::eOk;
}

void DwgMemoryFiler::clear()
{
    m_view = nullptr;
    m_viewSize = 0;
    m_size = 0; // the vector stays as room for the next stream
    rewind();
}

// Here m_size equals the vector's size, so there is no spare room, and the first write that
// lengthens the stream will go through makeRoom.
void DwgMemoryFiler::setBytes(std::vector<std::uint8_t> bytes)
{
    m_view = nullptr;
    m_viewSize = 0;
    m_bytes = std::move(bytes);
    m_size = m_bytes.size();
    rewind();
}

void DwgMemoryFiler::setBytes(const void* data, size_t size)
{
    m_view = nullptr;
    m_viewSize = 0;
    const auto* p = static_cast<const std::uint8_t*>(data);
    // A null pointer gives an empty stream whatever size says, since the length added to it is
    // then 0.
    m_bytes.assign(p, p + (p != nullptr ? size : 0));
    m_size = m_bytes.size();
    rewind();
}

void DwgMemoryFiler::viewBytes(const void* data, size_t size)
{
    // The filer's own stream is emptied but its vector keeps its memory for a later write. Null
    // data or a zero size leaves no view at all, so data() and dataSize() fall back to this empty
    // stream.
    m_size = 0;
    m_view = data != nullptr && size != 0 ? static_cast<const std::uint8_t*>(data) : nullptr;
    m_viewSize = m_view != nullptr ? size : 0;
    rewind();
}

// Can be const because the stream members are mutable: the content is the same, only its place
// changes. m_pos and m_item are left alone, as offsets into the copy equal those into the view.
// The copy has to come before the view is cleared, which would lose its address and length.
void DwgMemoryFiler::takeViewedBytes() const
{
    m_bytes.assign(m_view, m_view + m_viewSize);
    m_size = m_viewSize;
    m_view = nullptr;
    m_viewSize = 0;
}

// The first error wins: once the status is not eOk, later ones are ignored, and so is an attempt
// to set eOk here. Clearing takes resetFilerStatus, rewind or a new stream.
void DwgMemoryFiler::setFilerStatus(Acad::ErrorStatus status)
{
    if (m_status == Acad::eOk)
        m_status = status;
}

// Returns the status that stands, which is the earlier error when there already was one, not
// necessarily the argument.
Acad::ErrorStatus DwgMemoryFiler::fail(Acad::ErrorStatus status)
{
    setFilerStatus(status);
    return m_status;
}

// --- Raw stream access ---


void DwgMemoryFiler::getRaw(void* out, size_t size)
{
    if (size != 0)
        std::memcpy(out, data() + m_pos, size);
    // No bounds are checked here: callers must first have compared size with the bytes left. A
    // size of 0 skips the copy, so out may then be null.
    m_pos += size;
}

void DwgMemoryFiler::makeRoom(size_t more)
{
    // Doubling, and the vector's size kept at its capacity: the bytes past m_size are room.
    const size_t need = m_size + more;
    // Doubling keeps the cost of many small writes low. With 250 bytes used of 256, an item of 9
    // bytes needs 259, and the vector grows to 512. The minimum of 256 covers the first write,
    // when doubling 0 would give nothing.
    m_bytes.resize(std::max({need, 2 * m_bytes.size(), size_t{256}}));
}

inline std::uint8_t* DwgMemoryFiler::beginItem(Tag tag, size_t payload)
{
    if (m_status != Acad::eOk)
        return nullptr;
    // The view is copied whole before the cut below, so the items before the position survive and
    // the caller's bytes are never written to.
    if (m_view != nullptr)
        takeViewedBytes();
    // Drops the items from the position on. In a stream of five items, a write after seeking to
    // item 2 leaves three: the first two and the new one.
    if (m_pos < m_size)
        m_size = m_pos;
    // The vector is never shorter than m_size, so the subtraction cannot wrap. The extra 1 is the
    // tag byte.
    if (m_bytes.size() - m_size < 1 + payload)
        makeRoom(1 + payload);
    // Taken after makeRoom, because growing may move the buffer. For the same reason the returned
    // pointer must be filled before another item is begun.
    std::uint8_t* item = m_bytes.data() + m_size;
    item[0] = tag;
    m_size += 1 + payload;
    // The size, position and item count are already advanced when the caller gets the pointer, so
    // the caller has to fill the whole payload; until then those bytes hold whatever the room
    // held.
    m_pos = m_size;
    ++m_item;
    return item + 1;
}

// Checks the tag of the next item and steps over it; the payload is checked by the caller.
Acad::ErrorStatus DwgMemoryFiler::beginRead(Tag tag)
{
    if (m_status != Acad::eOk)
        return m_status;
    if (m_pos >= dataSize())
        return fail(Acad::eEndOfFile);
    // On a mismatch the position still stands on the tag, so after resetFilerStatus the same item
    // can be read again as another type.
    if (data()[m_pos] != tag)
        return fail(Acad::eFilerError);
    ++m_pos;
    ++m_item;
    return Acad::eOk;
}

// Gets the length from the tag alone for fixed items and from the stored count for strings, chunks
// and byte blocks. The result includes the tag byte, so an Int16 item gives 3. An unknown tag, a
// payload cut short or an offset at the end gives 0, which callers must treat as a stop, or their
// walk would not advance.
size_t DwgMemoryFiler::itemSizeAt(size_t offset) const
{
    const size_t size = dataSize();
    if (offset >= size)
        return 0;
    // Bytes after the tag; it cannot wrap, as offset is below size here.
    const size_t left = size - offset - 1;
    const std::uint8_t* payload = data() + offset + 1;
    size_t need = 0;
    switch (data()[offset])
    {
    case kTagInt8:
        need = 1;
        break;
    case kTagInt16:
        need = 2;
        break;
    case kTagInt32:
        need = 4;
        break;
    case kTagInt64:
    case kTagDouble:
    case kTagHandle:
    case kTagHardOwnershipId:
    case kTagSoftOwnershipId:
    case kTagHardPointerId:
    case kTagSoftPointerId:
    case kTagAddress:
        need = 8;
        break;
    case kTagPoint2d:
    case kTagVector2d:
        need = 16;
        break;
    case kTagPoint3d:
    case kTagVector3d:
    case kTagScale3d:
        need = 24;
        break;
    case kTagString:
    {
        if (left < 4)
            return 0;
        const std::uint64_t count = readLe(payload, 4);
        // Dividing what is left, instead of multiplying the count, avoids overflow. With 15 bytes
        // left, (15 - 4) / 4 allows 2 characters, so a count of 3 is refused.
        if (count > (left - 4) / 4)
            return 0;
        need = 4 + static_cast<size_t>(count) * 4;
        break;
    }
    case kTagBChunk:
    {
        if (left < 2)
            return 0;
        // The length is signed: the bytes FF FF read as -1 and mark the item as damaged.
        const auto length = static_cast<std::int16_t>(readLe(payload, 2));
        if (length < 0 || static_cast<size_t>(length) > left - 2)
            return 0;
        need = 2 + static_cast<size_t>(length);
        break;
    }
    case kTagBytes:
    {
        if (left < 8)
            return 0;
        const std::uint64_t count = readLe(payload, 8);
        if (count > left - 8)
            return 0;
        need = 8 + static_cast<size_t>(count);
        break;
    }
    default:
        return 0;
    }
    return need <= left ? need + 1 : 0;
}

// Offsets count items, not bytes. Method 0 starts from the first item, 1 from the current one and
// 2 from the end: with five items, offset -1 and method 2 give target 4, the last item. As items
// vary in length, the target is found by walking, so the cost grows with the stream.
Acad::ErrorStatus DwgMemoryFiler::seek(Adesk::Int64 offset, int method)
{
    if (m_status != Acad::eOk)
        return m_status;
    Adesk::Int64 target = 0;
    if (method == 0)
        target = offset;
    else if (method == 1)
        target = m_item + offset;
    else if (method == 2)
    {
        // One full walk counts the items; damage anywhere in the stream therefore makes an
        // end-relative seek fail, even if the target lies before it.
        Adesk::Int64 count = 0;
        for (size_t at = 0; at < dataSize(); ++count)
        {
            const size_t step = itemSizeAt(at);
            if (step == 0)
                return Acad::eInvalidInput;
            at += step;
        }
        target = count + offset;
    }
    else
        return Acad::eInvalidInput;
    if (target < 0)
        return Acad::eInvalidInput;
    size_t at = 0;
    for (Adesk::Int64 i = 0; i < target; ++i)
    {
        // A target equal to the item count is allowed and lands at the end, ready for appending.
        // One further gives a step of 0 there and is refused.
        const size_t step = itemSizeAt(at);
        if (step == 0)
            return Acad::eInvalidInput;
        at += step;
    }
    // Set together, and only after the whole walk has succeeded, so the byte position and tell()
    // keep naming the same item.
    m_pos = at;
    m_item = target;
    return Acad::eOk;
}

// --- Integers ---

Acad::ErrorStatus DwgMemoryFiler::writeIntegerItem(int width, std::uint64_t value)
{
    std::uint8_t* payload = beginItem(integerTag(width), static_cast<size_t>(width));
    if (payload == nullptr)
        return m_status;
    storeLe(payload, value, static_cast<size_t>(width));
    return Acad::eOk;
}

// The common case at once, in the caller: the item is there, whole and of its width.
inline Acad::ErrorStatus DwgMemoryFiler::readIntegerItem(int width, std::uint64_t& value)
{
    const std::uint8_t* stream = data();
    const size_t size = dataSize();
    // The order of the tests matters: m_pos < size guards both the look at the tag and the
    // subtraction, which would wrap at the end of the stream. Nothing is changed unless all of
    // them hold.
    if (m_status == Acad::eOk && m_pos < size && stream[m_pos] == integerTag(width) &&
        size - m_pos - 1 >= static_cast<size_t>(width))
    {
        value = readLe(stream + m_pos + 1, static_cast<size_t>(width));
        m_pos += 1 + static_cast<size_t>(width);
        ++m_item;
        return Acad::eOk;
    }
    return readIntegerSlow(width, value);
}

// Any other case: the status as it is, or why the item cannot be read.
Acad::ErrorStatus DwgMemoryFiler::readIntegerSlow(int width, std::uint64_t& value)
{
    // A failed read yields 0, which the typed readers store in the caller's variable before they
    // return the status.
    value = 0;
    const size_t start = m_pos;
    const Adesk::Int64 startItem = m_item;
    if (Acad::ErrorStatus es = beginRead(integerTag(width)); es != Acad::eOk)
        return es;
    if (dataSize() - m_pos < static_cast<size_t>(width))
    {
        // beginRead has already stepped over the tag and counted the item. Undoing both leaves the
        // filer standing on the item it could not read, not inside it.
        m_pos = start;
        m_item = startItem;
        return fail(Acad::eEndOfFile);
    }
    value = readLe(data() + m_pos, static_cast<size_t>(width));
    m_pos += static_cast<size_t>(width);
    return Acad::eOk;
}

Acad::ErrorStatus DwgMemoryFiler::readInt64(Adesk::Int64* value)
{
    std::uint64_t v = 0;
    const Acad::ErrorStatus es = readIntegerItem(8, v);
    *value = static_cast<Adesk::Int64>(v);
    return es;
}

Acad::ErrorStatus DwgMemoryFiler::writeInt64(Adesk::Int64 value)
{
    return writeIntegerItem(8, static_cast<std::uint64_t>(value));
}

// Narrowing to the unsigned type of the same width first restores the sign: -1 is filed as FF FF
// FF FF, read as 0xFFFFFFFF and becomes -1 again. The other signed readers work the same way.
Acad::ErrorStatus DwgMemoryFiler::readInt32(Adesk::Int32* value)
{
    std::uint64_t v = 0;
    const Acad::ErrorStatus es = readIntegerItem(4, v);
    *value = static_cast<Adesk::Int32>(static_cast<std::uint32_t>(v));
    return es;
}

// The cast to unsigned keeps a negative value from being sign-extended into the 64-bit word handed
// on.
Acad::ErrorStatus DwgMemoryFiler::writeInt32(Adesk::Int32 value)
{
    return writeIntegerItem(4, static_cast<std::uint32_t>(value));
}

Acad::ErrorStatus DwgMemoryFiler::readInt16(Adesk::Int16* value)
{
    std::uint64_t v = 0;
    const Acad::ErrorStatus es = readIntegerItem(2, v);
    *value = static_cast<Adesk::Int16>(static_cast<std::uint16_t>(v));
    return es;
}

Acad::ErrorStatus DwgMemoryFiler::writeInt16(Adesk::Int16 value)
{
    return writeIntegerItem(2, static_cast<std::uint16_t>(value));
}

Acad::ErrorStatus DwgMemoryFiler::readInt8(Adesk::Int8* value)
{
    std::uint64_t v = 0;
    const Acad::ErrorStatus es = readIntegerItem(1, v);
    *value = static_cast<Adesk::Int8>(static_cast<std::uint8_t>(v));
    return es;
}

Acad::ErrorStatus DwgMemoryFiler::writeInt8(Adesk::Int8 value)
{
    return writeIntegerItem(1, static_cast<std::uint8_t>(value));
}

Acad::ErrorStatus DwgMemoryFiler::readUInt64(Adesk::UInt64* value)
{
    std::uint64_t v = 0;
    const Acad::ErrorStatus es = readIntegerItem(8, v);
    *value = v;
    return es;
}

Acad::ErrorStatus DwgMemoryFiler::writeUInt64(Adesk::UInt64 value)
{
    return writeIntegerItem(8, value);
}

Acad::ErrorStatus DwgMemoryFiler::readUInt32(Adesk::UInt32* value)
{
    std::uint64_t v = 0;
    const Acad::ErrorStatus es = readIntegerItem(4, v);
    *value = static_cast<Adesk::UInt32>(v);
    return es;
}

Acad::ErrorStatus DwgMemoryFiler::writeUInt32(Adesk::UInt32 value)
{
    return writeIntegerItem(4, value);
}

Acad::ErrorStatus DwgMemoryFiler::readUInt16(Adesk::UInt16* value)
{
    std::uint64_t v = 0;
    const Acad::ErrorStatus es = readIntegerItem(2, v);
    *value = static_cast<Adesk::UInt16>(v);
    return es;
}

Acad::ErrorStatus DwgMemoryFiler::writeUInt16(Adesk::UInt16 value)
{
    return writeIntegerItem(2, value);
}

Acad::ErrorStatus DwgMemoryFiler::readUInt8(Adesk::UInt8* value)
{
    std::uint64_t v = 0;
    const Acad::ErrorStatus es = readIntegerItem(1, v);
    *value = static_cast<Adesk::UInt8>(v);
    return es;
}

Acad::ErrorStatus DwgMemoryFiler::writeUInt8(Adesk::UInt8 value)
{
    return writeIntegerItem(1, value);
}

// Filed with the 32-bit integer tag, and any nonzero value counts as true, so an Int32 of 5 reads
// as true. A failed read gives false.
Acad::ErrorStatus DwgMemoryFiler::readBoolean(Adesk::Boolean* value)
{
    std::uint64_t v = 0;
    const Acad::ErrorStatus es = readIntegerItem(4, v);
    *value = (v & 0xFFFFFFFFu) != 0;
    return es;
}

Acad::ErrorStatus DwgMemoryFiler::writeBoolean(Adesk::Boolean value)
{
    return writeIntegerItem(4, value ? 1u : 0u);
}

// --- Fixed-size items ---

Acad::ErrorStatus DwgMemoryFiler::writeFixed(Tag tag, const void* payload, size_t size)
{
    std::uint8_t* at = beginItem(tag, size);
    if (at == nullptr)
        return m_status;
    if (size != 0)
        std::memcpy(at, payload, size);
    return Acad::eOk;
}

Acad::ErrorStatus DwgMemoryFiler::readFixed(Tag tag, void* payload, size_t size)
{
    // The common case at once: the item is there, whole and of its kind.
    const std::uint8_t* stream = data();
    const size_t streamSize = dataSize();
    if (m_status == Acad::eOk && m_pos < streamSize && stream[m_pos] == tag && streamSize - m_pos - 1 >= size)
    {
        std::memcpy(payload, stream + m_pos + 1, size);
        m_pos += 1 + size;
        ++m_item;
        return Acad::eOk;
    }
    // Past this point the caller's buffer holds zeros if the read fails, so readers can unpack it
    // without looking at the status first.
    std::memset(payload, 0, size);
    const size_t start = m_pos;
    const Adesk::Int64 startItem = m_item;
    if (Acad::ErrorStatus es = beginRead(tag); es != Acad::eOk)
        return es;
    if (dataSize() - m_pos < size)
    {
        m_pos = start;
        m_item = startItem;
        return fail(Acad::eEndOfFile);
    }
    getRaw(payload, size);
    return Acad::eOk;
}

// Carries the items whose payload is one 64-bit word: reals, handles, ids and addresses. The tag
// is what tells them apart.
Acad::ErrorStatus DwgMemoryFiler::writeWord(Tag tag, std::uint64_t value)
{
    std::uint8_t* payload = beginItem(tag, 8);
    if (payload == nullptr)
        return m_status;
    storeLe(payload, value, 8);
    return Acad::eOk;
}

inline Acad::ErrorStatus DwgMemoryFiler::readWord(Tag tag, std::uint64_t& value)
{
    // The common case at once, in the caller, as readFixed's, in one load of the eight bytes
    // (ids and reals are most of a stream's items).
    const std::uint8_t* stream = data();
    const size_t size = dataSize();
    if (m_status == Acad::eOk && m_pos < size && stream[m_pos] == tag && size - m_pos - 1 >= 8)
    {
        value = readLe(stream + m_pos + 1, 8);
        // One tag byte and eight payload bytes.
        m_pos += 9;
        ++m_item;
        return Acad::eOk;
    }
    return readWordSlow(tag, value);
}

Acad::ErrorStatus DwgMemoryFiler::readWordSlow(Tag tag, std::uint64_t& value)
{
    std::uint8_t buffer[8];
    const Acad::ErrorStatus es = readFixed(tag, buffer, 8);
    // Decoded even on failure, when readFixed has zeroed the buffer, so value is then 0.
    value = readLe(buffer, 8);
    return es;
}

// --- Reals and geometry: each double as the little-endian word of its bits ---

namespace
{
// Copies the bits instead of converting, so negative zero and NaN come through unchanged. 1.0 has
// the bits 0x3FF0000000000000 and is stored as 00 00 00 00 00 00 F0 3F.
template <size_t N> void packDoubles(std::uint8_t (&buffer)[N * 8], const double (&values)[N])
{
    for (size_t i = 0; i < N; ++i)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &values[i], 8);
        storeLe(buffer + i * 8, bits, 8);
    }
}

template <size_t N> void unpackDoubles(double (&values)[N], const std::uint8_t (&buffer)[N * 8])
{
    for (size_t i = 0; i < N; ++i)
    {
        const std::uint64_t bits = readLe(buffer + i * 8, 8);
        std::memcpy(&values[i], &bits, 8);
    }
}
} // namespace

// On failure the bits are 0, so the caller gets 0.0 along with the error.
Acad::ErrorStatus DwgMemoryFiler::readDouble(double* value)
{
    std::uint64_t bits = 0;
    const Acad::ErrorStatus es = readWord(kTagDouble, bits);
    std::memcpy(value, &bits, sizeof bits);
    return es;
}

Acad::ErrorStatus DwgMemoryFiler::writeDouble(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return writeWord(kTagDouble, bits);
}

// The point is set before the status is returned: a failed read gives the origin, from the zeroed
// buffer, not the caller's old value. The other geometry readers do likewise, so the status is the
// one sign that zeros are not real data.
Acad::ErrorStatus DwgMemoryFiler::readPoint2d(AcGePoint2d* value)
{
    std::uint8_t buffer[16];
    double v[2];
    const Acad::ErrorStatus es = readFixed(kTagPoint2d, buffer, sizeof buffer);
    unpackDoubles<2>(v, buffer);
    value->set(v[0], v[1]);
    return es;
}

Acad::ErrorStatus DwgMemoryFiler::writePoint2d(const AcGePoint2d& value)
{
    std::uint8_t buffer[16];
    const double v[2] = {value.x, value.y};
    packDoubles<2>(buffer, v);
    return writeFixed(kTagPoint2d, buffer, sizeof buffer);
}

Acad::ErrorStatus DwgMemoryFiler::readPoint3d(AcGePoint3d* value)
{
    std::uint8_t buffer[24];
    double v[3];
    const Acad::ErrorStatus es = readFixed(kTagPoint3d, buffer, sizeof buffer);
    unpackDoubles<3>(v, buffer);
    value->set(v[0], v[1], v[2]);
    return es;
}

Acad::ErrorStatus DwgMemoryFiler::writePoint3d(const AcGePoint3d& value)
{
    std::uint8_t buffer[24];
    const double v[3] = {value.x, value.y, value.z};
    packDoubles<3>(buffer, v);
    return writeFixed(kTagPoint3d, buffer, sizeof buffer);
}

Acad::ErrorStatus DwgMemoryFiler::readVector2d(AcGeVector2d* value)
{
    std::uint8_t buffer[16];
    double v[2];
    const Acad::ErrorStatus es = readFixed(kTagVector2d, buffer, sizeof buffer);
    unpackDoubles<2>(v, buffer);
    value->set(v[0], v[1]);
    return es;
}

Acad::ErrorStatus DwgMemoryFiler::writeVector2d(const AcGeVector2d& value)
{
    std::uint8_t buffer[16];
    const double v[2] = {value.x, value.y};
    packDoubles<2>(buffer, v);
    return writeFixed(kTagVector2d, buffer, sizeof buffer);
}

Acad::ErrorStatus DwgMemoryFiler::readVector3d(AcGeVector3d* value)
{
    std::uint8_t buffer[24];
    double v[3];
    const Acad::ErrorStatus es = readFixed(kTagVector3d, buffer, sizeof buffer);
    unpackDoubles<3>(v, buffer);
    value->set(v[0], v[1], v[2]);
    return es;
}

Acad::ErrorStatus DwgMemoryFiler::writeVector3d(const AcGeVector3d& value)
{
    std::uint8_t buffer[24];
    const double v[3] = {value.x, value.y, value.z};
    packDoubles<3>(buffer, v);
    return writeFixed(kTagVector3d, buffer, sizeof buffer);
}

Acad::ErrorStatus DwgMemoryFiler::readScale3d(AcGeScale3d* value)
{
    std::uint8_t buffer[24];
    double v[3];
    const Acad::ErrorStatus es = readFixed(kTagScale3d, buffer, sizeof buffer);
    unpackDoubles<3>(v, buffer);
    value->set(v[0], v[1], v[2]);
    return es;
}

// The factors are filed in the order sx, sy, sz, which readScale3d must match, as the payload
// carries no names.
Acad::ErrorStatus DwgMemoryFiler::writeScale3d(const AcGeScale3d& value)
{
    std::uint8_t buffer[24];
    const double v[3] = {value.sx, value.sy, value.sz};
    packDoubles<3>(buffer, v);
    return writeFixed(kTagScale3d, buffer, sizeof buffer);
}

// --- Strings, chunks, handles, bytes, addresses ---

Acad::ErrorStatus DwgMemoryFiler::writeString(const ACHAR* value)
{
    // A null string is filed like an empty one, so it reads back as an empty string, not as null.
    // The terminator is not stored.
    const size_t length = value != nullptr ? std::wcslen(value) : 0;
    std::uint8_t* payload = beginItem(kTagString, 4 + length * 4);
    if (payload == nullptr)
        return m_status;
    storeLe(payload, static_cast<std::uint32_t>(length), 4);
    for (size_t i = 0; i < length; ++i)
        storeLe(payload + 4 + i * 4, static_cast<std::uint32_t>(value[i]), 4);
    return Acad::eOk;
}

// On success the caller owns an array made with new[]; on failure the result is null and nothing
// has been allocated. An empty string still gives an array, holding just the terminator.
Acad::ErrorStatus DwgMemoryFiler::readString(ACHAR** value)
{
    *value = nullptr;
    const size_t start = m_pos;
    const Adesk::Int64 startItem = m_item;
    if (Acad::ErrorStatus es = beginRead(kTagString); es != Acad::eOk)
        return es;
    const size_t left = dataSize() - m_pos;
    // With fewer than 4 bytes left the count is not read; the test below then fails on left before
    // its subtraction could wrap.
    const std::uint64_t count = left >= 4 ? readLe(data() + m_pos, 4) : 0;
    if (left < 4 || count > (left - 4) / 4)
    {
        m_pos = start;
        m_item = startItem;
        return fail(Acad::eEndOfFile);
    }
    m_pos += 4;
    auto* text = new ACHAR[static_cast<size_t>(count) + 1];
    for (size_t i = 0; i < count; ++i)
        text[i] = static_cast<ACHAR>(readLe(data() + m_pos + i * 4, 4));
    text[count] = 0;
    m_pos += static_cast<size_t>(count) * 4;
    *value = text;
    return Acad::eOk;
}

Acad::ErrorStatus DwgMemoryFiler::writeBChunk(const ads_binary& chunk)
{
    // Once the status is known to be eOk, beginItem cannot return null, so its result is used
    // below without a check.
    if (m_status != Acad::eOk)
        return m_status;
    if (chunk.clen < 0 || (chunk.clen > 0 && chunk.buf == nullptr))
        return fail(Acad::eInvalidInput);
    std::uint8_t* payload = beginItem(kTagBChunk, 2 + static_cast<size_t>(chunk.clen));
    storeLe(payload, static_cast<std::uint16_t>(chunk.clen), 2);
    if (chunk.clen > 0)
        std::memcpy(payload + 2, chunk.buf, static_cast<size_t>(chunk.clen));
    return Acad::eOk;
}

Acad::ErrorStatus DwgMemoryFiler::readBChunk(ads_binary* chunk)
{
    chunk->clen = 0;
    chunk->buf = nullptr;
    const size_t start = m_pos;
    const Adesk::Int64 startItem = m_item;
    if (Acad::ErrorStatus es = beginRead(kTagBChunk); es != Acad::eOk)
        return es;
    const size_t left = dataSize() - m_pos;
    // -1 stands for a length that is not there. The test for a negative length comes first and so
    // keeps left - 2 from wrapping.
    const int length = left >= 2 ? static_cast<std::int16_t>(readLe(data() + m_pos, 2)) : -1;
    if (length < 0 || static_cast<size_t>(length) > left - 2)
    {
        m_pos = start;
        m_item = startItem;
        // A negative length that was really stored is bad data, eFilerError; a missing length or
        // too few bytes after it is a stream cut short, eEndOfFile.
        return fail(left >= 2 && length < 0 ? Acad::eFilerError : Acad::eEndOfFile);
    }
    m_pos += 2;
    if (length > 0)
    {
        // The caller owns this array, made with new[]. A chunk of length 0 is a good read that
        // leaves buf null.
        chunk->buf = new char[static_cast<size_t>(length)];
        getRaw(chunk->buf, static_cast<size_t>(length));
    }
    chunk->clen = static_cast<short>(length);
    return Acad::eOk;
}

Acad::ErrorStatus DwgMemoryFiler::writeAcDbHandle(const AcDbHandle& handle)
{
    return writeWord(kTagHandle, handle.value());
}

Acad::ErrorStatus DwgMemoryFiler::readAcDbHandle(AcDbHandle* handle)
{
    std::uint64_t value = 0;
    const Acad::ErrorStatus es = readWord(kTagHandle, value);
    *handle = AcDbHandle(value);
    return es;
}

Acad::ErrorStatus DwgMemoryFiler::writeBytes(const void* buffer, Adesk::UIntPtr count)
{
    if (m_status != Acad::eOk)
        return m_status;
    if (count > 0 && buffer == nullptr)
        return fail(Acad::eInvalidInput);
    // A count no stream could hold fails as the allocation of its room would.
    if (count > m_bytes.max_size() - m_size - 9)
        throw std::length_error("DwgMemoryFiler::writeBytes");
    // The payload is the 8-byte count and then the data; with the tag, that is the 9 bytes allowed
    // for in the limit above.
    std::uint8_t* payload = beginItem(kTagBytes, 8 + count);
    storeLe(payload, static_cast<std::uint64_t>(count), 8);
    if (count > 0)
        std::memcpy(payload + 8, buffer, count);
    return Acad::eOk;
}

Acad::ErrorStatus DwgMemoryFiler::readBytes(void* buffer, Adesk::UIntPtr count)
{
    // Cleared before anything is checked, so a failed read leaves zeros in the buffer.
    if (buffer != nullptr && count > 0)
        std::memset(buffer, 0, count);
    const size_t start = m_pos;
    const Adesk::Int64 startItem = m_item;
    if (Acad::ErrorStatus es = beginRead(kTagBytes); es != Acad::eOk)
        return es;
    const size_t left = dataSize() - m_pos;
    const std::uint64_t stored = left >= 8 ? readLe(data() + m_pos, 8) : 0;
    Acad::ErrorStatus es = Acad::eOk;
    // Truncation is tested before the count is compared, so a damaged count larger than the stream
    // reports eEndOfFile, not eFilerError. The caller must ask for exactly the count written: 10
    // stored bytes cannot be read as 6 and then 4.
    if (left < 8 || stored > left - 8)
        es = Acad::eEndOfFile;
    else if (stored != count || (count > 0 && buffer == nullptr))
        es = Acad::eFilerError;
    if (es != Acad::eOk)
    {
        m_pos = start;
        m_item = startItem;
        return fail(es);
    }
    m_pos += 8;
    getRaw(buffer, count);
    return Acad::eOk;
}

Acad::ErrorStatus DwgMemoryFiler::writeAddress(const void* value)
{
    if (m_status != Acad::eOk)
        return m_status;
    // A memory address means nothing outside the process that wrote it, so a file filer refuses
    // one. The refusal also sets the sticky status, and later items fail with it.
    if (m_type == AcDb::kFileFiler)
        return fail(Acad::eNotApplicable);
    return writeWord(kTagAddress, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(value)));
}

Acad::ErrorStatus DwgMemoryFiler::readAddress(void** value)
{
    *value = nullptr;
    if (m_status != Acad::eOk)
        return m_status;
    if (m_type == AcDb::kFileFiler)
        return fail(Acad::eNotApplicable);
    std::uint64_t address = 0;
    const Acad::ErrorStatus es = readWord(kTagAddress, address);
    *value = reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
    return es;
}

// --- Ids ---

Acad::ErrorStatus DwgMemoryFiler::writeId(Tag tag, const AcDbObjectId& id)
{
    std::uint64_t value = 0;
    if (!id.isNull())
        value = idsAsHandles() ? id.handle().value() : static_cast<std::uint64_t>(id.asOldId());
    return writeWord(tag, value);
}

Acad::ErrorStatus DwgMemoryFiler::readId(Tag tag, AcDbObjectId& id)
{
    // Made null first, so a failed read does not leave the caller's old id in place. A stored 0
    // returns early with eOk and the null id, without a lookup in the object table.
    id.setNull();
    std::uint64_t value = 0;
    if (Acad::ErrorStatus es = readWord(tag, value); es != Acad::eOk || value == 0)
        return es;
    if (idsAsHandles())
    {
        // Straight to the object table: a handle names its slot, made empty when new.
        DbSlot* slot = DbObjectAccess::objectTable(m_db)->slotFor(value);
        if (slot == nullptr)
            return fail(Acad::eFilerError);
        id = AcDbObjectId(slot);
    }
    else
    {
        // An old id no slot has any more reads as null.
        id.setFromOldId(static_cast<Adesk::IntPtr>(value));
    }
    return Acad::eOk;
}

// The four id readers and writers share readId and writeId and differ in the tag alone, so a
// reader must ask for the same kind of reference that was written.
Acad::ErrorStatus DwgMemoryFiler::readHardOwnershipId(AcDbHardOwnershipId* id)
{
    return readId(kTagHardOwnershipId, *id);
}

Acad::ErrorStatus DwgMemoryFiler::writeHardOwnershipId(const AcDbHardOwnershipId& id)
{
    return writeId(kTagHardOwnershipId, id);
}

Acad::ErrorStatus DwgMemoryFiler::readSoftOwnershipId(AcDbSoftOwnershipId* id)
{
    return readId(kTagSoftOwnershipId, *id);
}

Acad::ErrorStatus DwgMemoryFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId& id)
{
    return writeId(kTagSoftOwnershipId, id);
}

Acad::ErrorStatus DwgMemoryFiler::readHardPointerId(AcDbHardPointerId* id)
{
    return readId(kTagHardPointerId, *id);
}

Acad::ErrorStatus DwgMemoryFiler::writeHardPointerId(const AcDbHardPointerId& id)
{
    return writeId(kTagHardPointerId, id);
}

Acad::ErrorStatus DwgMemoryFiler::readSoftPointerId(AcDbSoftPointerId* id)
{
    return readId(kTagSoftPointerId, *id);
}

Acad::ErrorStatus DwgMemoryFiler::writeSoftPointerId(const AcDbSoftPointerId& id)
{
    return writeId(kTagSoftPointerId, id);
}
} // namespace vdhost
