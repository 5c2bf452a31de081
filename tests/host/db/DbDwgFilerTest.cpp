// The memory DWG filer: item round trips, the byte layout, kind checks, damaged streams, the
// sticky status, positions, and ids through file and copy filers; the id collector.

#include "db/AcDbDatabase.h"
#include "db/AcDbXrecord.h"
#include "db/DwgIdCollector.h"
#include "db/DwgMemoryFiler.h"
#include "db/resbuf.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace dbDwgFilerTest
{
using vdhost::DwgIdCollector;
using vdhost::DwgMemoryFiler;
using Bytes = std::vector<std::uint8_t>;

namespace
{
// Reads one string item and hands it back as a std::wstring. A null pointer from the filer becomes
// the text <null>, so a failed read can be told from an empty string, which comes back as L"". The
// status is passed on only if the caller asked for it.
std::wstring readText(AcDbDwgFiler& filer, Acad::ErrorStatus* status = nullptr)
{
    ACHAR* text = nullptr;
    const Acad::ErrorStatus es = filer.readString(&text);
    if (status != nullptr)
        *status = es;
    std::wstring result = text != nullptr ? text : L"<null>";
    // The filer allocates the text and the caller releases it, which may happen only after the
    // copy into result above.
    acutDelString(text);
    return result;
}

// A resident object of a side database, closed; its id.
AcDbObjectId addObject(AcDbDatabase& db)
{
    // The record is allocated here but never deleted here: once added it belongs to the database,
    // and the caller keeps only its id.
    auto* record = new AcDbXrecord;
    AcDbObjectId id;
    // EXPECT and not ASSERT, since the ASSERT macros return without a value and so compile only in
    // functions returning void.
    EXPECT_EQ(db.addAcDbObject(id, record), Acad::eOk);
    // Adding an object leaves it open, so it has to be closed before others can open it by id.
    record->close();
    return id;
}
} // namespace

TEST(DbDwgFiler, EveryItemRoundTripsExactly)
{
    // A copy filer, because the list below includes an address, which a file filer refuses.
    DwgMemoryFiler filer(AcDb::kCopyFiler);
    const double negativeZero = -0.0;
    // The smallest subnormal double: it would turn into zero if a value were flushed or rounded on
    // its way through the stream.
    const double tiny = std::numeric_limits<double>::denorm_min();
    // Zero bytes at both ends and a byte above 127: a copy that stopped at a terminator would lose
    // data. The length of 5 in the chunk is what counts.
    const char chunkBytes[] = {0, 1, 2, '\xFF', 0};
    // The buffer field of ads_binary is not const, hence the cast; writing only needs to read the
    // bytes.
    const ads_binary chunk{5, const_cast<char*>(chunkBytes)};
    const std::uint8_t guidTail[8] = {0xDE, 0xAD, 0xBE, 0xEF, 0, 1, 2, 3};
    int marker = 0;

    filer.writeInt8(-128);
    filer.writeUInt8(255);
    filer.writeInt16(-32768);
    filer.writeUInt16(65535);
    filer.writeInt32(std::numeric_limits<Adesk::Int32>::min());
    filer.writeUInt32(0xFFFFFFFFu);
    filer.writeInt64(std::numeric_limits<Adesk::Int64>::min());
    filer.writeUInt64(0xFEDCBA9876543210ull);
    filer.writeBoolean(true);
    filer.writeBool(false);
    filer.writeDouble(negativeZero);
    filer.writeDouble(tiny);
    filer.writeDouble(-1234.5678e100);
    filer.writePoint2d(AcGePoint2d(1.5, -2.25));
    filer.writePoint3d(AcGePoint3d(1e-300, 2, -3));
    filer.writeVector2d(AcGeVector2d(0.1, 0.2));
    filer.writeVector3d(AcGeVector3d(-0.1, 0.2, 0.3));
    filer.writeScale3d(AcGeScale3d(2, 3, 4));
    filer.writeString(L"Дорога № 7 — ось");
    filer.writeString(L"");
    filer.writeString(nullptr);
    filer.writeBChunk(chunk);
    filer.writeAcDbHandle(AcDbHandle(0x1F2Eull));
    filer.writeBytes(guidTail, sizeof guidTail);
    filer.writeAddress(&marker);
    ASSERT_EQ(filer.filerStatus(), Acad::eOk);
    // One item for each of the 25 write calls above. A point, a vector or a scale counts as one
    // item, not as two or three doubles.
    EXPECT_EQ(filer.tell(), 25);

    filer.rewind();
    Adesk::Int8 i8 = 0;
    Adesk::UInt8 u8 = 0;
    Adesk::Int16 i16 = 0;
    Adesk::UInt16 u16 = 0;
    Adesk::Int32 i32 = 0;
    Adesk::UInt32 u32 = 0;
    Adesk::Int64 i64 = 0;
    Adesk::UInt64 u64 = 0;
    // These start out as the opposite of what was written, like d1 below, so a read that reports
    // success without storing anything is caught.
    Adesk::Boolean yes = false;
    bool no = true;
    double d1 = 1, d2 = 0, d3 = 0;
    AcGePoint2d p2;
    AcGePoint3d p3;
    AcGeVector2d v2;
    AcGeVector3d v3;
    AcGeScale3d scale;
    // The reads follow the order of the writes exactly. An item read out of turn would fail on its
    // kind, and the failure would then stick for the rest.
    EXPECT_EQ(filer.readInt8(&i8), Acad::eOk);
    EXPECT_EQ(filer.readUInt8(&u8), Acad::eOk);
    EXPECT_EQ(filer.readInt16(&i16), Acad::eOk);
    EXPECT_EQ(filer.readUInt16(&u16), Acad::eOk);
    EXPECT_EQ(filer.readInt32(&i32), Acad::eOk);
    EXPECT_EQ(filer.readUInt32(&u32), Acad::eOk);
    EXPECT_EQ(filer.readInt64(&i64), Acad::eOk);
    EXPECT_EQ(filer.readUInt64(&u64), Acad::eOk);
    EXPECT_EQ(filer.readBoolean(&yes), Acad::eOk);
    EXPECT_EQ(filer.readBool(&no), Acad::eOk);
    EXPECT_EQ(filer.readDouble(&d1), Acad::eOk);
    EXPECT_EQ(filer.readDouble(&d2), Acad::eOk);
    EXPECT_EQ(filer.readDouble(&d3), Acad::eOk);
    EXPECT_EQ(filer.readPoint2d(&p2), Acad::eOk);
    EXPECT_EQ(filer.readPoint3d(&p3), Acad::eOk);
    EXPECT_EQ(filer.readVector2d(&v2), Acad::eOk);
    EXPECT_EQ(filer.readVector3d(&v3), Acad::eOk);
    EXPECT_EQ(filer.readScale3d(&scale), Acad::eOk);
    EXPECT_EQ(i8, -128);
    EXPECT_EQ(u8, 255);
    EXPECT_EQ(i16, -32768);
    EXPECT_EQ(u16, 65535);
    EXPECT_EQ(i32, std::numeric_limits<Adesk::Int32>::min());
    EXPECT_EQ(u32, 0xFFFFFFFFu);
    EXPECT_EQ(i64, std::numeric_limits<Adesk::Int64>::min());
    EXPECT_EQ(u64, 0xFEDCBA9876543210ull);
    EXPECT_TRUE(yes);
    EXPECT_FALSE(no);
    // -0.0 == 0.0 is true, so equality alone would accept a lost sign; signbit checks the sign bit
    // itself.
    EXPECT_TRUE(d1 == 0.0 && std::signbit(d1));
    EXPECT_EQ(d2, tiny);
    EXPECT_EQ(d3, -1234.5678e100);
    // Exact comparison is right for these doubles: the stream must give back the same bits, so no
    // tolerance is allowed.
    EXPECT_EQ(p2.x, 1.5);
    EXPECT_EQ(p2.y, -2.25);
    EXPECT_EQ(p3.x, 1e-300);
    EXPECT_EQ(p3.z, -3.0);
    EXPECT_EQ(v2.y, 0.2);
    EXPECT_EQ(v3.x, -0.1);
    EXPECT_EQ(v3.z, 0.3);
    EXPECT_EQ(scale.sx, 2.0);
    EXPECT_EQ(scale.sz, 4.0);

    EXPECT_EQ(readText(filer), L"Дорога № 7 — ось");
    EXPECT_EQ(readText(filer), L"");
    EXPECT_EQ(readText(filer), L""); // a null string reads back empty

    ads_binary readChunk{};
    // ASSERT here and on the length, because the comparison after them reads five bytes from the
    // returned buffer.
    ASSERT_EQ(filer.readBChunk(&readChunk), Acad::eOk);
    ASSERT_EQ(readChunk.clen, 5);
    EXPECT_EQ(std::memcmp(readChunk.buf, chunkBytes, 5), 0);
    // The read allocates the chunk's buffer with new[] and leaves it to the caller to delete.
    delete[] readChunk.buf;

    AcDbHandle handle;
    EXPECT_EQ(filer.readAcDbHandle(&handle), Acad::eOk);
    EXPECT_EQ(handle.value(), 0x1F2Eull);
    std::uint8_t tail[8] = {};
    EXPECT_EQ(filer.readBytes(tail, sizeof tail), Acad::eOk);
    EXPECT_EQ(std::memcmp(tail, guidTail, 8), 0);
    void* address = nullptr;
    EXPECT_EQ(filer.readAddress(&address), Acad::eOk);
    EXPECT_EQ(address, &marker);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
}

// The stream is kept in drawing files, so its bytes are fixed: a tag, then the payload
// little-endian; strings as a count of UTF-32 characters.
TEST(DbDwgFiler, BytesFollowTheDocumentedLayout)
{
    DwgMemoryFiler filer(AcDb::kCopyFiler);
    // Four different bytes, so the order shows: the low byte 04 comes first after the tag.
    filer.writeInt32(0x01020304);
    // A Boolean is stored as a full Int32 with the same tag 3, so it takes five bytes, not two.
    filer.writeBoolean(true);
    // -2 is 0xFFFE in 16 bits, stored as FE FF.
    filer.writeInt16(-2);
    // One character outside ASCII and one inside: both take four bytes, so the item is 1 + 4 + 2 *
    // 4 = 13 bytes long.
    filer.writeString(L"Ж1");
    filer.writeDouble(1.0);
    // The double 1.0 is 0x3FF0000000000000, so its only nonzero bytes, F0 3F, come last. Changing
    // a tag or a width here would make drawings already stored unreadable.
    EXPECT_EQ(filer.bytes(), (Bytes{3,    0x04, 0x03, 0x02, 0x01,                   // Int32
                                    3,    0x01, 0x00, 0x00, 0x00,                   // Boolean
                                    2,    0xFE, 0xFF,                               // Int16
                                    11,   0x02, 0x00, 0x00, 0x00,                   // string: 2 chars
                                    0x16, 0x04, 0x00, 0x00, 0x31, 0x00, 0x00, 0x00, // U+0416, '1'
                                    5,    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F})); // 1.0

    // The same bytes read back by a new filer.
    DwgMemoryFiler reader(AcDb::kCopyFiler);
    // Giving a filer bytes also puts it at the first item, so no rewind is needed before the read.
    reader.setBytes(filer.bytes());
    Adesk::Int32 value = 0;
    EXPECT_EQ(reader.readInt32(&value), Acad::eOk);
    EXPECT_EQ(value, 0x01020304);
}

// Items are told apart by width and not by sign: each item below is written as one type and read
// as another of the same width, and the bits are taken over unchanged.
TEST(DbDwgFiler, IntegerItemsOfOneWidthReadEachOther)
{
    DwgMemoryFiler filer(AcDb::kCopyFiler);
    // All 32 bits are set, so reading this as unsigned gives 0xFFFFFFFF.
    filer.writeInt32(-1);
    filer.writeUInt32(7);
    filer.writeBoolean(true);
    filer.writeInt16(-1);
    filer.writeInt8(-1);
    filer.writeUInt64(~0ull);
    filer.rewind();

    Adesk::UInt32 u32 = 0;
    Adesk::Boolean flag = false;
    Adesk::Int32 i32 = 0;
    Adesk::UInt16 u16 = 0;
    Adesk::UInt8 u8 = 0;
    Adesk::Int64 i64 = 0;
    EXPECT_EQ(filer.readUInt32(&u32), Acad::eOk);
    EXPECT_EQ(u32, 0xFFFFFFFFu);
    EXPECT_EQ(filer.readBoolean(&flag), Acad::eOk);
    EXPECT_TRUE(flag); // 7 is true
    EXPECT_EQ(filer.readInt32(&i32), Acad::eOk);
    // True was written, and it is stored as the number 1.
    EXPECT_EQ(i32, 1);
    EXPECT_EQ(filer.readUInt16(&u16), Acad::eOk);
    EXPECT_EQ(u16, 0xFFFF);
    EXPECT_EQ(filer.readUInt8(&u8), Acad::eOk);
    EXPECT_EQ(u8, 0xFF);
    EXPECT_EQ(filer.readInt64(&i64), Acad::eOk);
    // All 64 bits set, read as signed.
    EXPECT_EQ(i64, -1);
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
}

TEST(DbDwgFiler, ReadingAnotherKindOfItemFails)
{
    // One mismatch: write puts a single item into the stream, read tries to take it as another
    // kind and returns the status it got.
    struct Case
    {
        const char* name;
        std::function<void(AcDbDwgFiler&)> write;
        std::function<Acad::ErrorStatus(AcDbDwgFiler&)> read;
    };
    // The pairs cover different widths, equal widths with another meaning, and id kinds. Where the
    // payloads have the same size, only the tag can reveal the mismatch.
    const std::vector<Case> cases = {
        {"Int32 as Int16", [](AcDbDwgFiler& f) { f.writeInt32(1); },
         [](AcDbDwgFiler& f)
         {
             Adesk::Int16 v;
             return f.readInt16(&v);
         }},
        {"Int16 as Int32", [](AcDbDwgFiler& f) { f.writeInt16(1); },
         [](AcDbDwgFiler& f)
         {
             Adesk::Int32 v;
             return f.readInt32(&v);
         }},
        {"Int64 as Double", [](AcDbDwgFiler& f) { f.writeInt64(1); },
         [](AcDbDwgFiler& f)
         {
             double v;
             return f.readDouble(&v);
         }},
        {"Double as Boolean", [](AcDbDwgFiler& f) { f.writeDouble(1); },
         [](AcDbDwgFiler& f)
         {
             Adesk::Boolean v;
             return f.readBoolean(&v);
         }},
        {"Point2d as Vector2d", [](AcDbDwgFiler& f) { f.writePoint2d(AcGePoint2d(1, 2)); },
         [](AcDbDwgFiler& f)
         {
             // A point and a vector both hold two doubles, so the size would fit; the read must
             // still be refused on the kind.
             AcGeVector2d v;
             return f.readVector2d(&v);
         }},
        {"Point3d as Scale3d", [](AcDbDwgFiler& f) { f.writePoint3d(AcGePoint3d(1, 2, 3)); },
         [](AcDbDwgFiler& f)
         {
             AcGeScale3d v;
             return f.readScale3d(&v);
         }},
        {"String as chunk", [](AcDbDwgFiler& f) { f.writeString(L"x"); },
         [](AcDbDwgFiler& f)
         {
             ads_binary v{};
             return f.readBChunk(&v);
         }},
        {"Handle as Int64", [](AcDbDwgFiler& f) { f.writeAcDbHandle(AcDbHandle(5ull)); },
         [](AcDbDwgFiler& f)
         {
             // A handle is a 64-bit number too, yet it is not interchangeable with an Int64 as the
             // integer types of one width are.
             Adesk::Int64 v;
             return f.readInt64(&v);
         }},
        {"soft pointer as hard pointer", [](AcDbDwgFiler& f) { f.writeSoftPointerId(AcDbObjectId::kNull); },
         [](AcDbDwgFiler& f)
         {
             // The four kinds of reference stay distinct even for a null id, because the kind is
             // part of the item and not of the id's value.
             AcDbHardPointerId v;
             return f.readHardPointerId(&v);
         }},
        {"hard ownership as soft ownership",
         [](AcDbDwgFiler& f) { f.writeHardOwnershipId(AcDbObjectId::kNull); },
         [](AcDbDwgFiler& f)
         {
             AcDbSoftOwnershipId v;
             return f.readSoftOwnershipId(&v);
         }},
        {"Int32 as string", [](AcDbDwgFiler& f) { f.writeInt32(3); },
         [](AcDbDwgFiler& f)
         {
             // A pointer that is neither null nor valid: the failed read must overwrite it with
             // null, otherwise a caller that frees the text afterwards would free garbage.
             ACHAR* v = reinterpret_cast<ACHAR*>(1);
             const Acad::ErrorStatus es = f.readString(&v);
             EXPECT_EQ(v, nullptr);
             return es;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case needs a filer of its own, since a failure sticks and would make the following
        // cases fail for the wrong reason.
        DwgMemoryFiler filer(AcDb::kCopyFiler);
        c.write(filer);
        filer.rewind();
        EXPECT_EQ(c.read(filer), Acad::eFilerError);
        // The error is both returned by the call and kept in the filer, so code that ignores
        // single results can check once at the end.
        EXPECT_EQ(filer.filerStatus(), Acad::eFilerError);
    }
}

TEST(DbDwgFiler, StatusSticksAfterTheFirstFailure)
{
    DwgMemoryFiler filer(AcDb::kCopyFiler);
    filer.writeInt32(10);
    filer.writeString(L"kept");
    filer.writeDouble(2.5);
    filer.rewind();

    // Starts nonzero, so the zero expected after the failed read proves that the output was
    // overwritten and not just left alone.
    double wrong = 1;
    EXPECT_EQ(filer.readDouble(&wrong), Acad::eFilerError);
    EXPECT_EQ(wrong, 0.0);
    // The next items are intact, but every call now answers the first failure with zero values.
    Adesk::Int32 value = 99;
    EXPECT_EQ(filer.readInt32(&value), Acad::eFilerError);
    EXPECT_EQ(value, 0);
    Acad::ErrorStatus es = Acad::eOk;
    // Even the string that is intact comes back as a null pointer, not as an empty text.
    EXPECT_EQ(readText(filer, &es), L"<null>");
    EXPECT_EQ(es, Acad::eFilerError);
    AcDbSoftPointerId id;
    EXPECT_EQ(filer.readSoftPointerId(&id), Acad::eFilerError);
    EXPECT_TRUE(id.isNull());

    // A refused write must add nothing, not even a tag, so the size is compared before and after.
    const size_t size = filer.byteSize();
    EXPECT_EQ(filer.writeInt32(1), Acad::eFilerError);
    EXPECT_EQ(filer.byteSize(), size);
    // A later error does not replace the first one, so the status keeps telling where the trouble
    // began.
    filer.setFilerStatus(Acad::eEndOfFile);
    EXPECT_EQ(filer.filerStatus(), Acad::eFilerError);

    // Only after a reset can a new status be set from outside; with eOk in place the next call
    // takes effect.
    filer.resetFilerStatus();
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
    filer.setFilerStatus(Acad::eMakeMeProxy);
    EXPECT_EQ(filer.filerStatus(), Acad::eMakeMeProxy);
    // Rewinding clears the status as well: eMakeMeProxy was set just before, and still the read
    // that follows succeeds.
    filer.rewind();
    EXPECT_EQ(filer.readInt32(&value), Acad::eOk);
    EXPECT_EQ(value, 10);
}

// Every prefix of a stream reads without a crash or a leak: the items that are whole come
// back, the cut one answers eEndOfFile, and the status then sticks.
TEST(DbDwgFiler, EveryTruncationOfAStreamFailsCleanly)
{
    DwgMemoryFiler writer(AcDb::kCopyFiler);
    const char raw[] = {1, 2, 3};
    const std::uint8_t bytes[4] = {9, 8, 7, 6};
    writer.writeString(L"Привет");
    writer.writeInt32(42);
    writer.writeBChunk(ads_binary{3, const_cast<char*>(raw)});
    writer.writePoint3d(AcGePoint3d(1, 2, 3));
    writer.writeBytes(bytes, 4);
    writer.writeHardPointerId(AcDbObjectId::kNull);
    // A copy of its own, which outlives each reader in the loop; the readers that view these bytes
    // in place depend on that.
    const Bytes full = writer.bytes();

    // Copied into the filer, and read where they are.
    for (size_t run = 0; run < 2 * full.size(); ++run)
    {
        // The first half of the runs goes through the lengths 0 to full.size() - 1 by copy, the
        // second half through the same lengths in place. The full length never occurs, so at least
        // the last item is cut.
        const size_t length = run % full.size();
        const bool inPlace = run >= full.size();
        SCOPED_TRACE(testing::Message() << length << (inPlace ? " in place" : " copied"));
        DwgMemoryFiler reader(AcDb::kCopyFiler);
        if (inPlace)
            reader.viewBytes(full.data(), length);
        else
            reader.setBytes(full.data(), length);
        // Counts the items read whole. The string takes 1 + 4 + 6 * 4 = 29 bytes, so with a length
        // of 30 it is whole, the Int32 has only its tag, and the count ends at 1.
        int whole = 0;
        Acad::ErrorStatus es = Acad::eOk;
        std::wstring text = readText(reader, &es);
        if (es == Acad::eOk)
        {
            EXPECT_EQ(text, L"Привет");
            ++whole;
        }
        Adesk::Int32 number = 0;
        if (reader.readInt32(&number) == Acad::eOk)
        {
            EXPECT_EQ(number, 42);
            ++whole;
        }
        ads_binary chunk{};
        if (reader.readBChunk(&chunk) == Acad::eOk)
            ++whole;
        // Runs after a failed read too: the buffer is then null, and delete[] on null does
        // nothing.
        delete[] chunk.buf;
        AcGePoint3d point;
        if (reader.readPoint3d(&point) == Acad::eOk)
            ++whole;
        std::uint8_t back[4];
        if (reader.readBytes(back, 4) == Acad::eOk)
            ++whole;
        AcDbHardPointerId id;
        if (reader.readHardPointerId(&id) == Acad::eOk)
            ++whole;
        // Six items were written and the last is always incomplete, so at most five can succeed.
        EXPECT_LT(whole, 6);
        // The reads after the cut item did not turn the status into something else.
        EXPECT_EQ(reader.filerStatus(), Acad::eEndOfFile);
    }
}

TEST(DbDwgFiler, DamagedCountsAreRefusedBeforeAllocating)
{
    // A string claiming 0xFFFFFFFF characters with 4 bytes behind it.
    DwgMemoryFiler huge(AcDb::kFileFiler);
    // Tag 11 and the count. Believing it would mean reserving about 16 GB at four bytes a
    // character, so the count has to be held against the bytes left first.
    huge.setBytes(Bytes{11, 0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0, 0, 0});
    Acad::ErrorStatus es = Acad::eOk;
    EXPECT_EQ(readText(huge, &es), L"<null>");
    EXPECT_EQ(es, Acad::eEndOfFile);

    // A binary chunk of negative length.
    DwgMemoryFiler negative(AcDb::kFileFiler);
    // Tag 12 is followed by a 16-bit length, and FF FF is -1. The content is wrong rather than
    // short, hence eFilerError and not eEndOfFile.
    negative.setBytes(Bytes{12, 0xFF, 0xFF, 1, 2});
    // A nonzero length to begin with, so the checks below show that a failed read resets the
    // length as well as the buffer.
    ads_binary chunk{7, nullptr};
    EXPECT_EQ(negative.readBChunk(&chunk), Acad::eFilerError);
    EXPECT_EQ(chunk.clen, 0);
    EXPECT_EQ(chunk.buf, nullptr);

    // Raw bytes read with another count than written.
    DwgMemoryFiler bytes(AcDb::kCopyFiler);
    const std::uint8_t four[4] = {1, 2, 3, 4};
    bytes.writeBytes(four, 4);
    bytes.rewind();
    std::uint8_t three[3] = {5, 5, 5};
    // The stored count is 4. A smaller request is refused rather than served with the first three
    // bytes, and the caller's buffer is zeroed.
    EXPECT_EQ(bytes.readBytes(three, 3), Acad::eFilerError);
    EXPECT_EQ(three[0], 0);

    // An unknown tag.
    DwgMemoryFiler unknown(AcDb::kCopyFiler);
    // Four bytes follow, enough for an Int32, so it is the tag that makes the read fail and not
    // the length.
    unknown.setBytes(Bytes{0xEE, 0, 0, 0, 0});
    Adesk::Int32 value = 0;
    EXPECT_EQ(unknown.readInt32(&value), Acad::eFilerError);
}

TEST(DbDwgFiler, ChunksAndAddressesAreChecked)
{
    DwgMemoryFiler filer(AcDb::kCopyFiler);
    // A length without a buffer is refused before anything is written, so no lone tag is left in
    // the stream.
    EXPECT_EQ(filer.writeBChunk(ads_binary{4, nullptr}), Acad::eInvalidInput);
    EXPECT_EQ(filer.byteSize(), 0u);

    // Addresses only mean something inside the process: a file filer refuses them.
    DwgMemoryFiler file(AcDb::kFileFiler);
    int marker = 0;
    EXPECT_EQ(file.writeAddress(&marker), Acad::eNotApplicable);
    EXPECT_EQ(file.filerStatus(), Acad::eNotApplicable);

    DwgMemoryFiler undo(AcDb::kUndoFiler);
    undo.writeAddress(&marker);
    // Null is a valid address to store. Below, a starts null and b starts set, so both reads have
    // to change their variable.
    undo.writeAddress(nullptr);
    undo.rewind();
    void* a = nullptr;
    void* b = &marker;
    EXPECT_EQ(undo.readAddress(&a), Acad::eOk);
    EXPECT_EQ(undo.readAddress(&b), Acad::eOk);
    EXPECT_EQ(a, &marker);
    EXPECT_EQ(b, nullptr);
}

TEST(DbDwgFiler, SeekAndTellCountItems)
{
    DwgMemoryFiler filer(AcDb::kCopyFiler);
    filer.writeString(L"zero");
    filer.writeInt32(1);
    filer.writePoint3d(AcGePoint3d(2, 2, 2));
    filer.writeString(L"three");
    filer.writeInt8(4);
    EXPECT_EQ(filer.tell(), 5);

    // The second argument is the origin: 0 for the start, 1 for the current position, 2 for the
    // end. Offsets count items, whatever their size in bytes.
    EXPECT_EQ(filer.seek(3, 0), Acad::eOk);
    EXPECT_EQ(filer.tell(), 3);
    EXPECT_EQ(readText(filer), L"three");
    EXPECT_EQ(filer.tell(), 4);

    // The position is 4 after reading the string, so going back 3 lands on item 1, the Int32.
    EXPECT_EQ(filer.seek(-3, 1), Acad::eOk);
    Adesk::Int32 one = 0;
    EXPECT_EQ(filer.readInt32(&one), Acad::eOk);
    EXPECT_EQ(one, 1);

    // Five items less one is item 4, the Int8.
    EXPECT_EQ(filer.seek(-1, 2), Acad::eOk);
    Adesk::Int8 four = 0;
    EXPECT_EQ(filer.readInt8(&four), Acad::eOk);
    EXPECT_EQ(four, 4);

    // Outside the stream: refused, nothing moves, the status stays.
    EXPECT_EQ(filer.seek(6, 0), Acad::eInvalidInput);
    EXPECT_EQ(filer.seek(-1, 0), Acad::eInvalidInput);
    EXPECT_EQ(filer.seek(0, 7), Acad::eInvalidInput);
    EXPECT_EQ(filer.tell(), 5);
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
    EXPECT_EQ(filer.seek(0, 2), Acad::eOk); // just past the last item
    EXPECT_TRUE(filer.atEnd());
}

TEST(DbDwgFiler, WritingAfterARewindReplacesTheRest)
{
    DwgMemoryFiler filer(AcDb::kUndoFiler);
    filer.writeInt32(1);
    filer.writeInt32(2);
    filer.writeInt32(3);
    filer.rewind();
    Adesk::Int32 value = 0;
    // Moves to position 1, so the write that follows replaces the items 2 and 3 and leaves the
    // stream with two items.
    filer.readInt32(&value);
    filer.writeString(L"new");
    EXPECT_EQ(filer.tell(), 2);
    filer.rewind();
    EXPECT_EQ(filer.readInt32(&value), Acad::eOk);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(readText(filer), L"new");
    EXPECT_TRUE(filer.atEnd());

    filer.clear();
    EXPECT_EQ(filer.byteSize(), 0u);
    // The cleared stream is empty, so the read finds the end and not a wrong kind.
    EXPECT_EQ(filer.readInt32(&value), Acad::eEndOfFile);
}

// A filer keeps its buffer from stream to stream: what a new stream holds, however it is
// taken (bytes(), or byteData() and byteSize()), is only what was written since, whether the
// stream before was longer, taken already or grew its buffer several times over.
TEST(DbDwgFiler, AReusedFilerHoldsOnlyItsNewStream)
{
    // Large enough, together with the blob, to make the buffer grow well past what the short
    // stream needs.
    const std::wstring longText(700, L'ж');
    const Bytes blob(5000, 0xA5);
    const auto writeShort = [](DwgMemoryFiler& filer)
    {
        filer.writeInt16(-2);
        filer.writeDouble(0.25);
        filer.writeString(L"ПК");
    };
    // A filer never used before gives the reference bytes: 3 for the Int16, 9 for the double and
    // 13 for the string, 25 in all.
    DwgMemoryFiler fresh(AcDb::kCopyFiler);
    writeShort(fresh);
    const Bytes expected = fresh.bytes();

    DwgMemoryFiler filer(AcDb::kCopyFiler);
    for (int round = 0; round < 3; ++round)
    {
        filer.clear();
        filer.writeString(longText.c_str());
        filer.writeBytes(blob.data(), blob.size());
        filer.writeInt64(round);
        // Tag, count and characters of the text, then tag, 8-byte count and content of the blob,
        // then tag and Int64: 2805 + 5009 + 9 = 7823 bytes.
        ASSERT_EQ(filer.byteSize(), 1 + 4 + 4 * longText.size() + 1 + 8 + blob.size() + 1 + 8);
        // Only the middle round takes the long stream through bytes() before reading it, so
        // clearing is tried both after a stream was taken and after one was not.
        if (round == 1)
        {
            EXPECT_EQ(filer.bytes().size(), filer.byteSize());
        }
        filer.rewind();
        EXPECT_EQ(readText(filer), longText);
        Bytes back(blob.size());
        EXPECT_EQ(filer.readBytes(back.data(), back.size()), Acad::eOk);
        EXPECT_EQ(back, blob);

        filer.clear();
        writeShort(filer);
        // Leftovers of the long stream would show here as a wrong size or wrong bytes. The raw
        // view is checked before bytes() is called, so each way of taking the stream is tried.
        EXPECT_EQ(Bytes(filer.byteData(), filer.byteData() + filer.byteSize()), expected) << round;
        EXPECT_EQ(filer.bytes(), expected) << round;
        // A write after the stream was taken whole goes on from its end.
        filer.writeInt8(9);
        // An Int8 adds its tag and one byte.
        EXPECT_EQ(filer.byteSize(), expected.size() + 2);
        EXPECT_EQ(filer.bytes().back(), 9);
        // Reading from the start shows that the earlier items are still there after the late
        // write.
        filer.rewind();
        Adesk::Int16 first = 0;
        EXPECT_EQ(filer.readInt16(&first), Acad::eOk);
        EXPECT_EQ(first, -2);
    }
}

// Bytes read in place give the items they hold; the filer's stream becomes its own (a copy)
// before anything is written, and the caller's bytes stay as they were.
TEST(DbDwgFiler, BytesReadInPlaceAreCopiedBeforeAWrite)
{
    DwgMemoryFiler writer(AcDb::kCopyFiler);
    writer.writeInt32(7);
    writer.writeString(L"ось");
    writer.writeDouble(2.5);
    const Bytes stored = writer.bytes();
    // A second copy to compare with, since stored itself is what an in-place write would damage.
    const Bytes kept = stored;

    DwgMemoryFiler reader(AcDb::kCopyFiler);
    reader.viewBytes(stored.data(), stored.size());
    EXPECT_EQ(reader.byteSize(), stored.size());
    Adesk::Int32 number = 0;
    EXPECT_EQ(reader.readInt32(&number), Acad::eOk);
    EXPECT_EQ(number, 7);
    // Seeking from the end needs the number of items, which the filer has to find in the viewed
    // bytes: 3, although only one has been read so far.
    EXPECT_EQ(reader.seek(0, 2), Acad::eOk);
    EXPECT_EQ(reader.tell(), 3);
    EXPECT_EQ(reader.seek(1, 0), Acad::eOk);
    EXPECT_EQ(readText(reader), L"ось");
    // The whole stream is returned, not just the rest after the current position.
    EXPECT_EQ(reader.bytes(), stored);

    // A write after the string drops the double, in the filer's own stream only.
    DwgMemoryFiler edited(AcDb::kCopyFiler);
    edited.viewBytes(stored.data(), stored.size());
    // Position 2 is the double, the item that the write then replaces.
    edited.seek(2, 0);
    edited.writeInt16(-1);
    EXPECT_EQ(stored, kept);
    // The same result built by plain writes: the edited stream must match it byte for byte.
    DwgMemoryFiler expected(AcDb::kCopyFiler);
    expected.writeInt32(7);
    expected.writeString(L"ось");
    expected.writeInt16(-1);
    EXPECT_EQ(edited.bytes(), expected.bytes());

    // An empty view reads as an empty stream; a later stream given by copy replaces the view.
    DwgMemoryFiler empty(AcDb::kCopyFiler);
    // The pointer is valid but the length is zero, so the length alone decides that the stream is
    // empty.
    empty.viewBytes(stored.data(), 0);
    EXPECT_TRUE(empty.atEnd());
    EXPECT_EQ(empty.readInt32(&number), Acad::eEndOfFile);
    empty.viewBytes(stored.data(), stored.size());
    empty.setBytes(expected.bytes());
    EXPECT_EQ(empty.bytes(), expected.bytes());
}

TEST(DbDwgFiler, CopyAndUndoFilersKeepTheIdItself)
{
    // False leaves out the default drawing contents, so the database starts out bare.
    AcDbDatabase db(false);
    const AcDbObjectId a = addObject(db);
    const AcDbObjectId b = addObject(db);
    // These streams are read back within the same process, so an id can be stored as it is, even
    // though the filer has a database.
    for (const AcDb::FilerType type : {AcDb::kCopyFiler, AcDb::kUndoFiler, AcDb::kDeepCloneFiler})
    {
        SCOPED_TRACE(static_cast<int>(type));
        DwgMemoryFiler filer(type, &db);
        filer.writeSoftPointerId(a);
        filer.writeHardPointerId(b);
        filer.writeSoftOwnershipId(AcDbObjectId::kNull);
        filer.writeHardOwnershipId(a);
        filer.rewind();
        AcDbSoftPointerId soft;
        AcDbHardPointerId hard;
        AcDbSoftOwnershipId softOwned;
        AcDbHardOwnershipId hardOwned;
        EXPECT_EQ(filer.readSoftPointerId(&soft), Acad::eOk);
        EXPECT_EQ(filer.readHardPointerId(&hard), Acad::eOk);
        EXPECT_EQ(filer.readSoftOwnershipId(&softOwned), Acad::eOk);
        EXPECT_EQ(filer.readHardOwnershipId(&hardOwned), Acad::eOk);
        EXPECT_EQ(soft, a);
        EXPECT_EQ(hard, b);
        EXPECT_TRUE(softOwned.isNull());
        EXPECT_EQ(hardOwned, a);
    }
}

// A drawing file stores handles; reading resolves them in the reading database, making a slot
// for a handle that has no object yet.
TEST(DbDwgFiler, FileFilersStoreHandlesAndResolveThemOnRead)
{
    AcDbDatabase source(false);
    const AcDbObjectId id = addObject(source);
    DwgMemoryFiler writer(AcDb::kFileFiler, &source);
    writer.writeHardPointerId(id);
    writer.writeSoftPointerId(AcDbObjectId::kNull);

    const Adesk::UInt64 handle = id.handle().value();
    // Zero is how a null id is stored, so a real object needs another value for the two to be told
    // apart below.
    ASSERT_NE(handle, 0u);
    // Tag 16 marks a hard pointer and 17 a soft one. The handle follows as eight bytes, low byte
    // first: 0x1F2E would be 2E 1F and six zeros.
    Bytes expected{16};
    for (int i = 0; i < 8; ++i)
        expected.push_back(static_cast<std::uint8_t>(handle >> (8 * i)));
    expected.insert(expected.end(), {17, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(writer.bytes(), expected);

    // Read back into the same database: the same id.
    DwgMemoryFiler same(AcDb::kFileFiler, &source);
    same.setBytes(writer.bytes());
    AcDbHardPointerId back;
    EXPECT_EQ(same.readHardPointerId(&back), Acad::eOk);
    EXPECT_EQ(back, id);

    // Read into another database: a new slot there with the stored handle.
    AcDbDatabase target(false);
    DwgMemoryFiler other(AcDb::kFileFiler, &target);
    other.setBytes(writer.bytes());
    AcDbHardPointerId resolved;
    AcDbSoftPointerId none;
    EXPECT_EQ(other.readHardPointerId(&resolved), Acad::eOk);
    EXPECT_EQ(other.readSoftPointerId(&none), Acad::eOk);
    EXPECT_TRUE(none.isNull());
    ASSERT_FALSE(resolved.isNull());
    // The handle is the same, but an id belongs to one database, so the two ids must differ.
    EXPECT_NE(resolved, id);
    EXPECT_EQ(resolved.database(), &target);
    EXPECT_EQ(resolved.handle().value(), handle);
    AcDbObjectId found;
    // False means do not create: the lookup succeeds only because the read has already made the
    // slot.
    EXPECT_EQ(target.getAcDbObjectId(found, false, AcDbHandle(handle)), Acad::eOk);
    EXPECT_EQ(found, resolved);

    // Without a database a file filer keeps ids as they are.
    DwgMemoryFiler loose(AcDb::kFileFiler);
    // There is no database to resolve a handle in, so the id itself goes through the stream, as
    // with a copy filer.
    loose.writeSoftPointerId(id);
    loose.rewind();
    AcDbSoftPointerId kept;
    EXPECT_EQ(loose.readSoftPointerId(&kept), Acad::eOk);
    EXPECT_EQ(kept, id);
}

TEST(DbDwgIdCollector, RecordsEveryIdWithItsKindAndIgnoresTheRest)
{
    AcDbDatabase db(false);
    const AcDbObjectId a = addObject(db);
    const AcDbObjectId b = addObject(db);
    DwgIdCollector collector(&db);
    EXPECT_EQ(collector.filerType(), AcDb::kIdFiler);
    EXPECT_EQ(collector.database(), &db);

    // Items that are not ids are accepted with eOk, so an object can write all its data through
    // the collector without stopping early.
    EXPECT_EQ(collector.writeInt32(5), Acad::eOk);
    EXPECT_EQ(collector.writeString(L"ignored"), Acad::eOk);
    EXPECT_EQ(collector.writeHardPointerId(a), Acad::eOk);
    collector.writePoint3d(AcGePoint3d(1, 2, 3));
    EXPECT_EQ(collector.writeSoftPointerId(b), Acad::eOk);
    EXPECT_EQ(collector.writeHardOwnershipId(b), Acad::eOk);
    EXPECT_EQ(collector.writeSoftOwnershipId(AcDbObjectId::kNull), Acad::eOk);

    using Kind = DwgIdCollector::Kind;
    const auto& refs = collector.references();
    // Four id writes give four entries, in the order written. Nothing is merged or dropped: b
    // appears twice with different kinds, and the null id is kept.
    ASSERT_EQ(refs.size(), 4u);
    EXPECT_EQ(refs[0].id, a);
    EXPECT_EQ(refs[0].kind, Kind::kHardPointer);
    EXPECT_EQ(refs[1].id, b);
    EXPECT_EQ(refs[1].kind, Kind::kSoftPointer);
    EXPECT_EQ(refs[2].id, b);
    EXPECT_EQ(refs[2].kind, Kind::kHardOwnership);
    EXPECT_TRUE(refs[3].id.isNull());
    EXPECT_EQ(refs[3].kind, Kind::kSoftOwnership);
    EXPECT_TRUE(DwgIdCollector::isHard(Kind::kHardOwnership));
    EXPECT_FALSE(DwgIdCollector::isHard(Kind::kSoftOwnership));
    // The position counts the ignored items too: three plain ones and four ids.
    EXPECT_EQ(collector.tell(), 7);

    // Reads have nothing to give.
    Adesk::Int32 value = 3;
    AcDbHardPointerId id = a;
    EXPECT_EQ(collector.readInt32(&value), Acad::eNotApplicable);
    EXPECT_EQ(collector.readHardPointerId(&id), Acad::eNotApplicable);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(id.isNull());
    // Unlike in the memory filer, a refused read does not stick, so collecting could go on
    // afterwards.
    EXPECT_EQ(collector.filerStatus(), Acad::eOk);

    collector.clear();
    EXPECT_TRUE(collector.references().empty());
}
} // namespace dbDwgFilerTest
