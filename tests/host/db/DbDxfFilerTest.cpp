// The memory DXF filer: items written and read back by their code's type, code checks,
// push back, subclass markers, the end of the data and the error record.

#include "db/AcDbDatabase.h"
#include "db/AcDbXrecord.h"
#include "db/DxfMemoryFiler.h"
#include "db/resbuf.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector3d.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace dbDxfFilerTest
{
using vdhost::DxfMemoryFiler;

namespace
{
// Reads the next item into a node of the host allocator (freed by the caller).
resbuf* next(DxfMemoryFiler& filer, Acad::ErrorStatus* status = nullptr)
{
    // The node comes from the host allocator so that acutRelRb can release it together with
    // whatever string or binary the filer put into it. The status is copied out before the success
    // check, so a caller that gets nullptr can still tell the end of the data from an error.
    resbuf* rb = acutNewRb(RTNONE);
    const Acad::ErrorStatus es = filer.readItem(rb);
    if (status != nullptr)
        *status = es;
    if (es != Acad::eOk)
    {
        acutRelRb(rb);
        return nullptr;
    }
    return rb;
}

// A reader in the modules' manner: the subclass marker, then the version in group 90.
Acad::ErrorStatus readVersioned(DxfMemoryFiler& filer, const ACHAR* subclass, int& version)
{
    // A marker that does not match consumes nothing, and the filer's own status is returned. That
    // is eOk for a healthy filer, so eOk by itself does not mean that version was set.
    if (!filer.atSubclassData(subclass))
        return filer.filerStatus();
    resbuf rb{};
    filer.readItem(&rb);
    if (rb.restype != AcDb::kDxfInt32)
    {
        // This node lives on the stack and no acutRelRb will run over it, so a string read into it
        // has to be freed by hand before the node goes away.
        if (vdResbufValueType(rb.restype) == VdResbufValueType::kString)
            acutDelString(rb.resval.rstring);
        // Pushing back moves the position to the unexpected item again. With the marker at index 0
        // and a string at index 1, position() is 2 after the read and 1 after this call.
        filer.pushBackItem();
        filer.setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d (version #)",
                       AcDb::kDxfInt32);
        return filer.filerStatus();
    }
    version = rb.resval.rlong;
    return filer.filerStatus();
}
} // namespace

TEST(DbDxfFiler, ItemsReadBackAsTheirCodesType)
{
    // The database is here to give the xrecord an object id, which group 330 carries through the
    // filer further down.
    AcDbDatabase db(false);
    auto* record = new AcDbXrecord;
    AcDbObjectId id;
    ASSERT_EQ(db.addAcDbObject(id, record), Acad::eOk);
    record->close();

    DxfMemoryFiler filer;
    const char raw[] = {4, 5, 6};
    filer.writeItem(AcDb::kDxfSubclass, L"VdDbNet");
    filer.writeItem(1, L"Трасса");
    filer.writeItem(40, 12.5);
    filer.writeItem(70, static_cast<Adesk::Int16>(-2));
    // Group 70 holds 16 bits and the result buffer's rint is signed, so 65535 comes back as -1.
    // The reading side casts to UInt16 to get 65535 again.
    filer.writeItem(70, static_cast<Adesk::UInt16>(65535));
    filer.writeItem(90, static_cast<Adesk::Int32>(-100000));
    // The value is above the signed 32-bit maximum and comes back in rlong as 4000000000 -
    // 4294967296 = -294967296. The cast to UInt32 on reading restores it.
    filer.writeItem(91, static_cast<Adesk::UInt32>(4000000000u));
    filer.writeItem(290, true);
    filer.writeInt8(AcDb::kDxfInt8, -5);
    filer.writeInt64(AcDb::kDxfInt64, static_cast<Adesk::Int64>(1) << 50);
    filer.writeItem(10, AcGePoint2d(1, 2));
    filer.writeItem(11, AcGePoint3d(3, 4, 5));
    filer.writeItem(210, AcGeVector3d(0, 0, 1));
    filer.writeScale3d(static_cast<AcDb::DxfCode>(41), AcGeScale3d(2), -1); // 41 is a real: refused below
    // A refused write leaves its status on the filer, and later writes would then answer that
    // failure and store nothing. The reset lets the remaining items in.
    filer.resetFilerStatus();
    filer.writeScale3d(static_cast<AcDb::DxfCode>(12), AcGeScale3d(2, 3, 4));
    filer.writeItem(330, id);
    filer.writeHandle(AcDb::kDxfHandle, AcDbHandle(0x2Aull));
    filer.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{3, const_cast<char*>(raw)});
    ASSERT_EQ(filer.filerStatus(), Acad::eOk);
    // Thirteen items precede the refused scale, and the second scale, the id, the handle and the
    // chunk make seventeen. The id is therefore at index 14.
    ASSERT_EQ(filer.items().size(), 17u);
    EXPECT_EQ(filer.items()[14].id(), id);

    // A matching marker is consumed by the check itself, so the first item read afterwards is the
    // string in group 1.
    EXPECT_TRUE(filer.atSubclassData(L"VdDbNet"));
    resbuf* rb = next(filer);
    EXPECT_EQ(rb->restype, 1);
    EXPECT_STREQ(rb->resval.rstring, L"Трасса");
    acutRelRb(rb);
    rb = next(filer);
    EXPECT_EQ(rb->resval.rreal, 12.5);
    acutRelRb(rb);
    rb = next(filer);
    EXPECT_EQ(rb->resval.rint, -2);
    acutRelRb(rb);
    rb = next(filer);
    EXPECT_EQ(static_cast<Adesk::UInt16>(rb->resval.rint), 65535);
    acutRelRb(rb);
    rb = next(filer);
    EXPECT_EQ(rb->resval.rlong, -100000);
    acutRelRb(rb);
    rb = next(filer);
    EXPECT_EQ(static_cast<Adesk::UInt32>(rb->resval.rlong), 4000000000u);
    acutRelRb(rb);
    rb = next(filer);
    EXPECT_EQ(rb->restype, 290);
    EXPECT_EQ(rb->resval.rint, 1);
    acutRelRb(rb);
    rb = next(filer);
    EXPECT_EQ(rb->resval.rint, -5);
    acutRelRb(rb);
    rb = next(filer);
    EXPECT_EQ(rb->resval.mnInt64, static_cast<Adesk::Int64>(1) << 50);
    acutRelRb(rb);
    rb = next(filer);
    // A 2D point fills the same three-coordinate buffer as a 3D one, with its Z set to 0.
    EXPECT_EQ(rb->resval.rpoint[1], 2.0);
    EXPECT_EQ(rb->resval.rpoint[2], 0.0);
    acutRelRb(rb);
    rb = next(filer);
    EXPECT_EQ(rb->resval.rpoint[2], 5.0);
    acutRelRb(rb);
    rb = next(filer);
    EXPECT_EQ(rb->restype, 210);
    EXPECT_EQ(rb->resval.rpoint[2], 1.0);
    acutRelRb(rb);
    rb = next(filer);
    EXPECT_EQ(rb->resval.rpoint[0], 2.0);
    EXPECT_EQ(rb->resval.rpoint[2], 4.0);
    acutRelRb(rb);
    rb = next(filer);
    EXPECT_EQ(rb->restype, 330);
    AcDbObjectId back;
    // An id travels in a result buffer as an ads_name, so it is turned back into an AcDbObjectId
    // before the comparison.
    EXPECT_EQ(acdbGetObjectId(back, rb->resval.rlname), Acad::eOk);
    EXPECT_EQ(back, id);
    acutRelRb(rb);
    rb = next(filer);
    // A handle is handed out as text in upper-case hexadecimal without a prefix: 0x2A reads as
    // "2A".
    EXPECT_STREQ(rb->resval.rstring, L"2A");
    acutRelRb(rb);
    rb = next(filer);
    // The length is asserted, not just expected, because memcmp below reads three bytes from the
    // buffer.
    ASSERT_EQ(rb->resval.rbinary.clen, 3);
    EXPECT_EQ(std::memcmp(rb->resval.rbinary.buf, raw, 3), 0);
    acutRelRb(rb);

    EXPECT_TRUE(filer.atEOF());
    Acad::ErrorStatus es = Acad::eOk;
    EXPECT_EQ(next(filer, &es), nullptr);
    EXPECT_EQ(es, Acad::eEndOfFile);
    EXPECT_EQ(filer.filerStatus(), Acad::eOk); // the end is no error
}

TEST(DbDxfFiler, AValueThatDoesNotFitItsCodeIsRefused)
{
    // Each case is a name and one write. The lambdas capture nothing, so they convert to the plain
    // function pointer in the table.
    const struct
    {
        const char* name;
        Acad::ErrorStatus (*write)(DxfMemoryFiler&);
    } cases[] = {
        {"real into a string code", [](DxfMemoryFiler& f) { return f.writeItem(1, 1.0); }},
        {"string into a real code", [](DxfMemoryFiler& f) { return f.writeItem(40, L"x"); }},
        {"integer into a point code",
         [](DxfMemoryFiler& f) { return f.writeItem(10, static_cast<Adesk::Int32>(1)); }},
        {"point into an integer code", [](DxfMemoryFiler& f) { return f.writeItem(70, AcGePoint3d()); }},
        {"id into a string code", [](DxfMemoryFiler& f) { return f.writeItem(1, AcDbObjectId::kNull); }},
        {"string into an id code", [](DxfMemoryFiler& f) { return f.writeItem(340, L"x"); }},
        {"a code without a value type", [](DxfMemoryFiler& f) { return f.writeItem(25, 1.0); }},
        {"a result type code", [](DxfMemoryFiler& f) { return f.writeItem(RTSTR, L"x"); }},
        {"a negative chunk",
         [](DxfMemoryFiler& f) {
             return f.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{-1, nullptr});
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a filer of its own, because the status left by one refusal would make the
        // next write fail whatever its value was.
        DxfMemoryFiler filer;
        EXPECT_NE(c.write(filer), Acad::eOk);
        EXPECT_NE(filer.filerStatus(), Acad::eOk);
        EXPECT_TRUE(filer.items().empty());
        EXPECT_NE(std::wstring(filer.errorMessage()), L"");
    }

    // A resbuf writes as its code says.
    DxfMemoryFiler filer;
    // The trailing 0 ends the argument list. The chain has two nodes, a string in 1000 and a
    // 32-bit integer in 1071, and each is written on its own.
    resbuf* rb = acutBuildList(1000, L"x", 1071, 5, 0);
    EXPECT_EQ(filer.writeItem(*rb), Acad::eOk);
    EXPECT_EQ(filer.writeItem(*rb->rbnext), Acad::eOk);
    acutRelRb(rb);
    // RTLB is the list bracket of result buffers, not a DXF group, so the write is refused and the
    // two items stored before it stay.
    resbuf bracket{nullptr, RTLB, {}};
    EXPECT_EQ(filer.writeItem(bracket), Acad::eInvalidDxfCode);
    EXPECT_EQ(filer.items().size(), 2u);
    EXPECT_EQ(filer.items()[1].integer, 5);
}

// Items set from outside (a DXF file's reader) that no result buffer can carry: the read
// fails with a message instead of handing out a truncated code or a chunk whose 16-bit
// length has turned negative.
TEST(DbDxfFiler, ItemsThatDoNotFitAResultBufferAreRefusedOnRead)
{
    // A readable item stands before the bad one, which shows that setItems accepts both and that
    // the failure comes when the bad item is read.
    DxfMemoryFiler::Item good;
    good.code = 1;
    good.text = L"before";
    DxfMemoryFiler::Item bigChunk;
    bigChunk.code = AcDb::kDxfBinaryChunk;
    // The length field is a signed 16-bit number, in which 40000 would become 40000 - 65536 =
    // -25536.
    bigChunk.binary.assign(40000, 'x');
    DxfMemoryFiler::Item bigCode;
    // A restype of 16 bits would turn 70000 into 70000 - 65536 = 4464, a different code that looks
    // valid.
    bigCode.code = 70000;
    for (const DxfMemoryFiler::Item& bad : {bigChunk, bigCode})
    {
        DxfMemoryFiler filer;
        filer.setItems({good, bad});
        resbuf item{};
        ASSERT_EQ(filer.readItem(&item), Acad::eOk);
        acutDelString(item.resval.rstring);
        // Clearing the node drops the pointer to the string just freed, so the null buffer checked
        // below is not mixed up with remains of the first read.
        item = resbuf{};
        EXPECT_EQ(filer.readItem(&item), Acad::eInvalidResBuf) << bad.code;
        EXPECT_EQ(item.resval.rbinary.buf, nullptr);
        EXPECT_EQ(filer.filerStatus(), Acad::eInvalidResBuf);
        EXPECT_NE(std::wstring(filer.errorMessage()), L"");
    }
    // The largest chunk a result buffer holds still reads.
    DxfMemoryFiler filer;
    // 32767 is the largest signed 16-bit value, so this is the last length that still fits clen.
    bigChunk.binary.resize(32767);
    filer.setItems({bigChunk});
    resbuf item{};
    ASSERT_EQ(filer.readItem(&item), Acad::eOk);
    EXPECT_EQ(item.resval.rbinary.clen, 32767);
    // The buffer was allocated for the caller with new[], and the stack node does not free it.
    delete[] item.resval.rbinary.buf;
}

TEST(DbDxfFiler, SetErrorKeepsTheFirstStatusAndItsMessage)
{
    DxfMemoryFiler filer;
    filer.writeItem(1, L"kept");
    EXPECT_EQ(filer.setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d (version #)", 90),
              Acad::eInvalidDxfCode);
    EXPECT_EQ(filer.filerStatus(), Acad::eInvalidDxfCode);
    EXPECT_STREQ(filer.errorMessage(), L"\nError: expected group code 90 (version #)");

    // The first failure wins: the call returns the status already set, not the one passed in, and
    // the new message is dropped.
    EXPECT_EQ(filer.setError(Acad::eBadDxfSequence, L"second %s", L"one"), Acad::eInvalidDxfCode);
    EXPECT_STREQ(filer.errorMessage(), L"\nError: expected group code 90 (version #)");

    // Everything answers the failure now.
    EXPECT_EQ(filer.writeItem(1, L"lost"), Acad::eInvalidDxfCode);
    EXPECT_EQ(filer.items().size(), 1u);
    resbuf rb{};
    EXPECT_EQ(filer.readItem(&rb), Acad::eInvalidDxfCode);

    // The reset clears the status and the message together, after which a new error can be
    // recorded.
    filer.resetFilerStatus();
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
    EXPECT_STREQ(filer.errorMessage(), L"");
    // The overload without a status records eInvalidDxfCode.
    EXPECT_EQ(filer.setError(L"\nError: expected object version group code %d", 70), Acad::eInvalidDxfCode);
    EXPECT_STREQ(filer.errorMessage(), L"\nError: expected object version group code 70");
}

TEST(DbDxfFiler, PushBackAndSubclassMarkers)
{
    DxfMemoryFiler filer;
    filer.writeItem(AcDb::kDxfSubclass, L"VdDbBoundary");
    filer.writeItem(70, static_cast<Adesk::Int16>(3));
    filer.writeItem(AcDb::kDxfEmbeddedObjectStart, L"Embedded Object");
    filer.writeItem(40, 1.0);

    EXPECT_EQ(filer.pushBackItem(), Acad::eNotApplicable); // nothing read yet
    EXPECT_FALSE(filer.atSubclassData(L"VdDbOther"));
    EXPECT_FALSE(filer.atSubclassData(L"vddbboundary")); // class names are exact
    // Neither failed check moved the position, so a reader may try several class names in turn on
    // the same marker.
    EXPECT_EQ(filer.position(), 0u);
    EXPECT_TRUE(filer.atSubclassData(L"VdDbBoundary"));
    EXPECT_FALSE(filer.atEmbeddedObjectStart());

    resbuf rb{};
    EXPECT_EQ(filer.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, 70);
    EXPECT_EQ(filer.pushBackItem(), Acad::eOk);
    EXPECT_EQ(filer.pushBackItem(), Acad::eNotApplicable); // one item only
    // The node is cleared so that the code and value checked next must come from the second read
    // of the same item.
    rb = resbuf{};
    EXPECT_EQ(filer.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, 70);
    EXPECT_EQ(rb.resval.rint, 3);

    // Like a subclass marker, the embedded object marker is consumed when it matches, and the next
    // read gives the real behind it.
    EXPECT_TRUE(filer.atEmbeddedObjectStart());
    EXPECT_EQ(filer.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.resval.rreal, 1.0);
    EXPECT_TRUE(filer.atEOF());
    EXPECT_EQ(filer.readItem(&rb), Acad::eEndOfFile);
    EXPECT_EQ(filer.pushBackItem(), Acad::eNotApplicable); // the end is no item

    // Rewinding goes back to the first item, even after the end was reached.
    filer.rewind();
    EXPECT_TRUE(filer.atSubclassData(L"VdDbBoundary"));
}

TEST(DbDxfFiler, AModuleReaderFindsItsVersionOrReportsTheMissingGroup)
{
    DxfMemoryFiler good;
    good.writeItem(AcDb::kDxfSubclass, L"VdDbGradeNew");
    good.writeItem(90, static_cast<Adesk::Int32>(5));
    int version = 0;
    EXPECT_EQ(readVersioned(good, L"VdDbGradeNew", version), Acad::eOk);
    EXPECT_EQ(version, 5);

    DxfMemoryFiler missing;
    missing.writeItem(AcDb::kDxfSubclass, L"VdDbGradeNew");
    missing.writeItem(1, L"not a version");
    // Set to 0 again so that the check below can tell that a failed read leaves the caller's
    // version alone.
    version = 0;
    EXPECT_EQ(readVersioned(missing, L"VdDbGradeNew", version), Acad::eInvalidDxfCode);
    EXPECT_EQ(version, 0);
    EXPECT_STREQ(missing.errorMessage(), L"\nError: expected group code 90 (version #)");
    EXPECT_EQ(missing.position(), 1u); // the wrong item was pushed back

    // Without the marker nothing is read and the status stays.
    DxfMemoryFiler other;
    other.writeItem(AcDb::kDxfSubclass, L"Else");
    EXPECT_EQ(readVersioned(other, L"VdDbGradeNew", version), Acad::eOk);
    EXPECT_EQ(other.position(), 0u);
}

TEST(DbDxfFiler, RealsRememberTheirPrecision)
{
    DxfMemoryFiler filer;
    EXPECT_EQ(filer.precision(), -1);
    // A precision passed with the value belongs to that item alone. Values written without one
    // take the filer's current setting, as the real and the point after setPrecision(8) do.
    filer.writeDouble(AcDb::kDxfReal, 1.0 / 3.0, 4);
    filer.setPrecision(8);
    filer.writeDouble(AcDb::kDxfReal, 2.0 / 3.0);
    filer.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(1, 2, 3));
    // A negative precision is stored as -1, the same value a new filer starts with.
    filer.setPrecision(-7);
    EXPECT_EQ(filer.precision(), -1);
    ASSERT_EQ(filer.items().size(), 3u);
    EXPECT_EQ(filer.items()[0].precision, 4);
    EXPECT_EQ(filer.items()[0].real[0], 1.0 / 3.0); // kept exactly in memory
    EXPECT_EQ(filer.items()[1].precision, 8);
    EXPECT_EQ(filer.items()[2].precision, 8);

    // Items given back read as they were.
    DxfMemoryFiler copy;
    copy.setItems(filer.items());
    resbuf rb{};
    EXPECT_EQ(copy.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.resval.rreal, 1.0 / 3.0);
}
} // namespace dbDxfFilerTest
