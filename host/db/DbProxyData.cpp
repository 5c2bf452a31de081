/*
 * Keeps the part of an object's stream that a proxy cannot interpret as a list of typed items, so
 * that it can be read, held and written back. A drawing file stream is read by probing for the
 * kind of each item, while the other filers carry a kind byte ahead of each item. readItem and
 * writeItem are matching halves of one switch, so a kind changed in one needs the same change in
 * the other. The readers collect into local vectors and replace the stored items only on success;
 * failures travel through the filer's status.
 */
#include "db/DbProxyData.h"

#include "db/AcDbDwgFiler.h"
#include "db/DwgMemoryFiler.h"
#include "db/resbuf.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

#include <algorithm>

namespace
{
using Item = vdhost::ProxyItem;
using Kind = vdhost::ProxyItem::Kind;

// Highest kind byte accepted from a stream, and the end of the tries in probeItem. It has to name
// the last enumerator, or readOwnItems refuses the kinds after it.
constexpr std::uint8_t kLastKind = static_cast<std::uint8_t>(Kind::kBytes);

// Reads one item of the given kind; the filer's status tells whether it was there.
void readItem(AcDbDwgFiler* filer, Kind kind, Item& item)
{
    // probeItem passes the same item through many tries, so whatever an earlier one left is
    // cleared first.
    item = Item();
    item.kind = kind;
    switch (kind)
    {
    case Kind::kInt8:
    {
        Adesk::UInt8 v = 0;
        filer->readUInt8(&v);
        item.word = v;
        break;
    }
    case Kind::kInt16:
    {
        Adesk::UInt16 v = 0;
        filer->readUInt16(&v);
        item.word = v;
        break;
    }
    case Kind::kInt32:
    {
        // Integers are read unsigned and zero-extended into word. A stored -1 becomes 4294967295
        // here, and the narrowing cast in writeItem gives the same 32 bits back.
        Adesk::UInt32 v = 0;
        filer->readUInt32(&v);
        item.word = v;
        break;
    }
    case Kind::kInt64:
    {
        Adesk::UInt64 v = 0;
        filer->readUInt64(&v);
        item.word = v;
        break;
    }
    case Kind::kDouble:
        filer->readDouble(&item.values[0]);
        break;
    case Kind::kPoint2d:
    {
        AcGePoint2d p;
        filer->readPoint2d(&p);
        item.values[0] = p.x;
        item.values[1] = p.y;
        break;
    }
    case Kind::kPoint3d:
    {
        AcGePoint3d p;
        filer->readPoint3d(&p);
        item.values[0] = p.x;
        item.values[1] = p.y;
        item.values[2] = p.z;
        break;
    }
    case Kind::kVector2d:
    {
        AcGeVector2d v;
        filer->readVector2d(&v);
        item.values[0] = v.x;
        item.values[1] = v.y;
        break;
    }
    case Kind::kVector3d:
    {
        AcGeVector3d v;
        filer->readVector3d(&v);
        item.values[0] = v.x;
        item.values[1] = v.y;
        item.values[2] = v.z;
        break;
    }
    case Kind::kScale3d:
    {
        AcGeScale3d s;
        filer->readScale3d(&s);
        item.values[0] = s.sx;
        item.values[1] = s.sy;
        item.values[2] = s.sz;
        break;
    }
    case Kind::kString:
    {
        ACHAR* text = nullptr;
        filer->readString(&text);
        if (text != nullptr)
            item.text = text;
        acutDelString(text);
        break;
    }
    case Kind::kBChunk:
    {
        ads_binary chunk{0, nullptr};
        filer->readBChunk(&chunk);
        // An empty chunk leaves bytes empty. The data is copied before the buffer is released, so
        // the item owns what it holds.
        if (chunk.buf != nullptr && chunk.clen > 0)
            item.bytes.assign(reinterpret_cast<const std::uint8_t*>(chunk.buf),
                              reinterpret_cast<const std::uint8_t*>(chunk.buf) + chunk.clen);
        delete[] chunk.buf;
        break;
    }
    case Kind::kHandle:
    {
        AcDbHandle handle;
        filer->readAcDbHandle(&handle);
        item.word = handle.value();
        break;
    }
    // The four reference kinds differ in the typed id handed to the filer but all end in the same
    // id field, so kind alone keeps them apart.
    case Kind::kHardOwnershipId:
    {
        AcDbHardOwnershipId id;
        filer->readHardOwnershipId(&id);
        item.id = id;
        break;
    }
    case Kind::kSoftOwnershipId:
    {
        AcDbSoftOwnershipId id;
        filer->readSoftOwnershipId(&id);
        item.id = id;
        break;
    }
    case Kind::kHardPointerId:
    {
        AcDbHardPointerId id;
        filer->readHardPointerId(&id);
        item.id = id;
        break;
    }
    case Kind::kSoftPointerId:
    {
        AcDbSoftPointerId id;
        filer->readSoftPointerId(&id);
        item.id = id;
        break;
    }
    case Kind::kBytes:
    {
        // The count comes first in the stream: a byte item is read back with a count the
        // reader knows, which a filer of the proxy's own form gives as an Int64 before it.
        Adesk::UInt64 count = 0;
        filer->readUInt64(&count);
        if (filer->filerStatus() != Acad::eOk || count > (std::uint64_t{1} << 31))
        {
            filer->setFilerStatus(Acad::eFilerError);
            break;
        }
        // Nothing is allocated for more than the stream holds: the byte item after the count
        // is its tag, its own 8-byte count and the bytes (see DwgMemoryFiler.h). Another filer
        // has no size to check against; the bound above holds for it.
        if (const auto* memory = dynamic_cast<const vdhost::DwgMemoryFiler*>(filer); memory != nullptr)
        {
            // The min keeps the unsigned subtraction from wrapping when the position is past the
            // size. With 100 bytes in all and the position at 80, left is 20: a count of 11 passes
            // and 12 is refused.
            const size_t left = memory->byteSize() - std::min(memory->byteSize(), memory->bytePosition());
            if (left < 9 || count > left - 9)
            {
                filer->setFilerStatus(Acad::eEndOfFile);
                break;
            }
        }
        item.bytes.resize(static_cast<size_t>(count));
        filer->readBytes(item.bytes.data(), count);
        break;
    }
    }
}

// Files one item with the call that mirrors its read. ownForm matters for byte items only. No
// status is looked at here; write and writeLeading return the filer's status at the end.
void writeItem(AcDbDwgFiler* filer, const Item& item, bool ownForm)
{
    switch (item.kind)
    {
    case Kind::kInt8:
        filer->writeUInt8(static_cast<Adesk::UInt8>(item.word));
        break;
    case Kind::kInt16:
        filer->writeUInt16(static_cast<Adesk::UInt16>(item.word));
        break;
    case Kind::kInt32:
        filer->writeUInt32(static_cast<Adesk::UInt32>(item.word));
        break;
    case Kind::kInt64:
        filer->writeUInt64(item.word);
        break;
    case Kind::kDouble:
        filer->writeDouble(item.values[0]);
        break;
    case Kind::kPoint2d:
        filer->writePoint2d(AcGePoint2d(item.values[0], item.values[1]));
        break;
    case Kind::kPoint3d:
        filer->writePoint3d(AcGePoint3d(item.values[0], item.values[1], item.values[2]));
        break;
    case Kind::kVector2d:
        filer->writeVector2d(AcGeVector2d(item.values[0], item.values[1]));
        break;
    case Kind::kVector3d:
        filer->writeVector3d(AcGeVector3d(item.values[0], item.values[1], item.values[2]));
        break;
    case Kind::kScale3d:
        filer->writeScale3d(AcGeScale3d(item.values[0], item.values[1], item.values[2]));
        break;
    case Kind::kString:
        filer->writeString(item.text.c_str());
        break;
    case Kind::kBChunk:
    {
        ads_binary chunk{static_cast<short>(item.bytes.size()),
                         reinterpret_cast<char*>(const_cast<std::uint8_t*>(item.bytes.data()))};
        filer->writeBChunk(chunk);
        break;
    }
    case Kind::kHandle:
        filer->writeAcDbHandle(AcDbHandle(item.word));
        break;
    case Kind::kHardOwnershipId:
        filer->writeHardOwnershipId(AcDbHardOwnershipId(item.id));
        break;
    case Kind::kSoftOwnershipId:
        filer->writeSoftOwnershipId(AcDbSoftOwnershipId(item.id));
        break;
    case Kind::kHardPointerId:
        filer->writeHardPointerId(AcDbHardPointerId(item.id));
        break;
    case Kind::kSoftPointerId:
        filer->writeSoftPointerId(AcDbSoftPointerId(item.id));
        break;
    case Kind::kBytes:
        // readItem needs the count to size its buffer. A file filer gets none, because it would
        // stand in the stream as an extra Int64 item that the original class never wrote.
        if (ownForm)
            filer->writeUInt64(item.bytes.size());
        filer->writeBytes(item.bytes.data(), item.bytes.size());
        break;
    }
}

// Reads the next item of a drawing file stream whatever its kind: each kind is tried in turn
// (a read of the wrong kind fails without moving, and the status is cleared for the next
// try). A byte item's length is what the filer's item walk steps over, less its tag and its
// 8-byte count (see DwgMemoryFiler.h).
bool probeItem(vdhost::DwgMemoryFiler& filer, Item& item)
{
    // kBytes is left out of the loop, since readItem would look for a separate count item that a
    // file stream does not have. The first kind that reads without error wins.
    for (std::uint8_t k = 0; k < kLastKind; ++k)
    {
        readItem(&filer, static_cast<Kind>(k), item);
        if (filer.filerStatus() == Acad::eOk)
            return true;
        filer.resetFilerStatus();
    }
    // The extent is measured by stepping one item forward and back again, so the read below starts
    // at the item. A step of 25 bytes means 16 bytes of data, and a step of 9 is an empty byte
    // item.
    const size_t start = filer.bytePosition();
    if (filer.seek(1, 1) != Acad::eOk)
        return false;
    const size_t size = filer.bytePosition() - start;
    filer.seek(-1, 1);
    // Without this test size - 9 would wrap to a huge unsigned length.
    if (size < 9)
        return false;
    item = Item();
    item.kind = Kind::kBytes;
    item.bytes.resize(size - 9);
    return filer.readBytes(item.bytes.data(), item.bytes.size()) == Acad::eOk;
}

// Reads up to `count` items of the proxy's own form (each after its one-byte kind) into
// `read`, stopping at the first failure (the filer's status tells). Each item takes at least two
// bytes: nothing is reserved from the count.
void readOwnItems(AcDbDwgFiler* filer, Adesk::UInt32 count, std::vector<Item>& read)
{
    // A filer already in error on entry reads nothing. An item whose own read fails is still
    // appended, so callers must check the status before they use the list.
    for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        Adesk::UInt8 kind = 0;
        filer->readUInt8(&kind);
        if (filer->filerStatus() != Acad::eOk)
            break;
        // Checked before the cast because the switch in readItem has no default: an unknown kind
        // would consume nothing and leave the stream out of step.
        if (kind > kLastKind)
        {
            filer->setFilerStatus(Acad::eFilerError);
            break;
        }
        Item item;
        readItem(filer, static_cast<Kind>(kind), item);
        read.push_back(std::move(item));
    }
}

// Handles do not count as references here: they are kept as numbers in word, while these four
// kinds fill id.
bool isReference(Kind kind)
{
    return kind == Kind::kHardOwnershipId || kind == Kind::kSoftOwnershipId || kind == Kind::kHardPointerId ||
           kind == Kind::kSoftPointerId;
}
} // namespace

namespace vdhost
{
// The order of the calls is the format that read takes apart, so both must change together.
Acad::ErrorStatus ProxyData::write(AcDbDwgFiler* filer) const
{
    const bool ownForm = filer->filerType() != AcDb::kFileFiler;
    if (ownForm)
    {
        filer->writeString(className.c_str());
        filer->writeString(dxfName.c_str());
        filer->writeString(appName.c_str());
        filer->writeInt32(proxyFlags);
        filer->writeUInt32(static_cast<Adesk::UInt32>(items.size()));
    }
    for (const Item& item : items)
    {
        if (ownForm)
            filer->writeUInt8(static_cast<Adesk::UInt8>(item.kind));
        writeItem(filer, item, ownForm);
    }
    if (ownForm)
    {
        // The leading items follow with a count of their own. For a file filer they are left to
        // writeLeading, because their place is ahead of the part the proxy reads itself.
        filer->writeUInt32(static_cast<Adesk::UInt32>(leadingItems.size()));
        for (const Item& item : leadingItems)
        {
            filer->writeUInt8(static_cast<Adesk::UInt8>(item.kind));
            writeItem(filer, item, true);
        }
    }
    return filer->filerStatus();
}

Acad::ErrorStatus ProxyData::writeLeading(AcDbDwgFiler* filer) const
{
    // Neither kinds nor a count are filed, so whoever reads these items back must know how many
    // there are.
    for (const Item& item : leadingItems)
        writeItem(filer, item, false);
    return filer->filerStatus();
}

Acad::ErrorStatus ProxyData::readLeading(AcDbDwgFiler* filer, size_t count)
{
    auto* memory = dynamic_cast<DwgMemoryFiler*>(filer);
    if (memory == nullptr)
        return Acad::eNotApplicable;
    std::vector<Item> read;
    for (size_t i = 0; i < count; ++i)
    {
        Item item;
        // A stream that ends early is a failure, not a shorter list. With count 2 and one item
        // left, the second pass ends here and leadingItems keeps its old content.
        if (memory->atEnd() || !probeItem(*memory, item))
        {
            memory->setFilerStatus(Acad::eFilerError);
            return memory->filerStatus();
        }
        read.push_back(std::move(item));
    }
    leadingItems = std::move(read);
    return Acad::eOk;
}

Acad::ErrorStatus ProxyData::read(AcDbDwgFiler* filer)
{
    std::vector<Item> read;
    if (filer->filerType() == AcDb::kFileFiler)
    {
        auto* memory = dynamic_cast<DwgMemoryFiler*>(filer);
        if (memory == nullptr)
            return Acad::eNotApplicable;
        // Everything up to the end is taken as the proxy's, so whatever precedes the items must
        // have been read before this call. Only items is replaced; the names, flags and
        // leadingItems stay as they were.
        while (!memory->atEnd())
        {
            Item item;
            if (!probeItem(*memory, item))
            {
                memory->setFilerStatus(Acad::eFilerError);
                return memory->filerStatus();
            }
            read.push_back(std::move(item));
        }
        items = std::move(read);
        return Acad::eOk;
    }

    ACHAR* name = nullptr;
    ACHAR* dxf = nullptr;
    ACHAR* app = nullptr;
    Adesk::Int32 flags = 0;
    Adesk::UInt32 count = 0;
    filer->readString(&name);
    filer->readString(&dxf);
    filer->readString(&app);
    filer->readInt32(&flags);
    filer->readUInt32(&count);
    readOwnItems(filer, count, read);
    std::vector<Item> leading;
    Adesk::UInt32 leadingCount = 0;
    // After a failure leadingCount stays 0, and the call below reads nothing.
    if (filer->filerStatus() == Acad::eOk)
        filer->readUInt32(&leadingCount);
    readOwnItems(filer, leadingCount, leading);
    const Acad::ErrorStatus es = filer->filerStatus();
    // The fields change together or not at all, which is why everything was read into locals
    // first.
    if (es == Acad::eOk)
    {
        className = name != nullptr ? name : L"";
        dxfName = dxf != nullptr ? dxf : L"";
        appName = app != nullptr ? app : L"";
        proxyFlags = flags;
        items = std::move(read);
        leadingItems = std::move(leading);
    }
    // Released on success and failure alike, since the names may have been read before a later
    // item failed.
    acutDelString(name);
    acutDelString(dxf);
    acutDelString(app);
    return es;
}

void ProxyData::references(AcDbObjectIdArray& ids, AcDbIntArray& kinds) const
{
    // The two arrays run in parallel: kinds[i] describes ids[i]. Old content is dropped, leading
    // items come first, and an id that occurs twice is listed twice.
    ids.setLogicalLength(0);
    kinds.setLogicalLength(0);
    std::vector<const Item*> all;
    for (const Item& item : leadingItems)
        all.push_back(&item);
    for (const Item& item : items)
        all.push_back(&item);
    for (const Item* listed : all)
    {
        const Item& item = *listed;
        if (!isReference(item.kind) || item.id.isNull())
            continue;
        ids.append(item.id);
        switch (item.kind)
        {
        case Kind::kSoftPointerId:
            kinds.append(0);
            break;
        case Kind::kHardPointerId:
            kinds.append(1);
            break;
        case Kind::kSoftOwnershipId:
            kinds.append(2);
            break;
        // isReference has let through four kinds and three are handled above, so this is the hard
        // ownership id.
        default:
            kinds.append(3);
            break;
        }
    }
}
} // namespace vdhost
