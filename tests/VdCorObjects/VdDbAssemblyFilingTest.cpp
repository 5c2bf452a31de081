// The assembly's records: the drawing record (version 2; a newer one refused with 301 and no
// change, every damaged stream refused without a change, a drawing file round trip), copies,
// and the archive record byte for byte (the day before the month in its dates, a newer record
// or nested record answering 0 with the assembly unchanged, counts checked against the bytes
// left).

#include "AssemblyOffsetNumbers.h"
#include "CorridorDrawingTest.h"
#include "TempFolder.h"

#include "VdDbAssembly.h"
#include "VdRsAssemblyGroup.h"
#include "VdRsAssemblyOffset.h"

#include "ArchiveRoundTrip.h"
#include "HexBytes.h"
#include "RefusedReads.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "win/WinString.h"

#include <cstdint>
#include <vector>

namespace vdDbAssemblyFilingTest
{
namespace
{
class AssemblyFilingTest : public CorridorDrawingTest
{
protected:
    AcDbObjectId plainObject() const
    {
        auto* object = new AcDbXrecord;
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, object), Acad::eOk);
        object->close();
        return id;
    }

    // Base point (100, 50), a code style set, offsets 0, 1 and 3 (2 removed) of which 3 holds
    // a group of two members and 0 one of one.
    void fill(VdDbAssembly& assembly) const
    {
        assembly.setName(L"Дорога");
        assembly.setDescription(L"Две полосы");
        assembly.setPosition(AcGePoint2d(100.0, 50.0));
        assembly.setCorridorStyleSet(plainObject());
        for (const double x : {-3.5, 4.0, 7.25})
            assembly.appendAssemblyOffset(AcGePoint2d(x, 0.25));
        EXPECT_EQ(assembly.removeAssemblyOffset(2), 1);
        auto* group = new VdRsAssemblyGroup;
        group->setName(L"Группа 1");
        group->setAssembyOffsetNumber(3);
        group->addSubassemblyId(plainObject());
        group->addSubassemblyId(plainObject());
        assembly.offsetAtNumber(3)->addGroup(group);
        auto* main = new VdRsAssemblyGroup;
        main->setName(L"Группа 1");
        main->addSubassemblyId(plainObject());
        assembly.offsetAt(0)->addGroup(main);
    }
};
} // namespace

TEST_F(AssemblyFilingTest, DrawingRecordReadsBackWholeAndRefusesNewerOrDamagedRecords)
{
    VdDbAssembly source;
    fill(source);
    VdDbAssembly copy;
    vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
    ASSERT_EQ(source.dwgOutFields(&out), Acad::eOk);
    vdhost::DwgMemoryFiler in(AcDb::kFileFiler, db);
    in.setBytes(out.bytes());
    ASSERT_EQ(copy.dwgInFields(&in), Acad::eOk);
    EXPECT_EQ(refusedReadFiling(copy), refusedReadFiling(source));
    EXPECT_EQ(copy.position(), AcGePoint2d(100.0, 50.0));
    EXPECT_EQ(assemblyOffsetNumbers(copy), (std::vector<long>{0, 1, 3}));
    ASSERT_EQ(copy.offsetAtNumber(3)->numGroups(), 1);
    EXPECT_EQ(copy.offsetAtNumber(3)->groupAt(0)->subassemblyIdAt(1),
              source.offsetAtNumber(3)->groupAt(0)->subassemblyIdAt(1));
    // Read offsets answer to the assembly: a write through them is a write on it.
    EXPECT_EQ(copy.offsetAt(2)->ownerDbObject(), &copy);
    EXPECT_EQ(copy.offsetAt(2)->groupAt(0)->ownerDbObject(), &copy);

    // Versions 0 to 2 share the layout; 3 is refused with 301 and the assembly stays. Read as
    // the drawing reads: through dwgIn, the host's class name and handle first.
    vdhost::DwgMemoryFiler whole(AcDb::kFileFiler, db);
    ASSERT_EQ(source.dwgOut(&whole), Acad::eOk);
    vdhost::DwgMemoryFiler base(AcDb::kFileFiler, db);
    ASSERT_EQ(source.VdDbStyleEntity::dwgOutFields(&base), Acad::eOk);
    const size_t at = whole.bytes().size() - out.bytes().size() + base.bytes().size() + 1; // past the tag
    for (const std::uint8_t version : {0, 1, 3})
    {
        std::vector<std::uint8_t> bytes = whole.bytes();
        ASSERT_EQ(bytes[at], 2);
        bytes[at] = version;
        VdDbAssembly target;
        target.setPosition(AcGePoint2d(-1.0, -2.0));
        const std::vector<std::uint8_t> before = refusedReadFiling(target);
        vdhost::DwgMemoryFiler versioned(AcDb::kFileFiler, db);
        versioned.setBytes(bytes);
        const Acad::ErrorStatus es = target.dwgIn(&versioned);
        if (version == 3)
        {
            EXPECT_EQ(es, Acad::eMakeMeProxy);
            EXPECT_EQ(static_cast<int>(es), 301);
            EXPECT_EQ(refusedReadFiling(target), before);
        }
        else
        {
            EXPECT_EQ(es, Acad::eOk) << int(version);
            EXPECT_EQ(assemblyOffsetNumbers(target), (std::vector<long>{0, 1, 3})) << int(version);
        }
    }

    // Every cut and every changed byte of a filled record, read into another filled assembly.
    auto* resident = new VdDbAssembly;
    fill(*resident);
    resident->setPosition(AcGePoint2d(-7.0, 3.0));
    resident->removeAssemblyOffset(3);
    const AcDbObjectId residentId = addToModelSpace(resident);
    auto* written = new VdDbAssembly;
    fill(*written);
    const AcDbObjectId writtenId = addToModelSpace(written);
    AcDbObjectPointer<VdDbAssembly> sourceOpen(writtenId, AcDb::kForRead);
    AcDbObjectPointer<VdDbAssembly> targetOpen(residentId, AcDb::kForWrite);
    ASSERT_EQ(targetOpen.openStatus(), Acad::eOk);
    checkRefusedReads(*sourceOpen.object(), *targetOpen.object(), "assembly");
}

TEST_F(AssemblyFilingTest, CopiesListTheSameMembersInOffsetsOfTheirOwn)
{
    VdDbAssembly source;
    fill(source);
    std::unique_ptr<VdDbAssembly> clone(static_cast<VdDbAssembly*>(source.clone()));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(refusedReadFiling(*clone), refusedReadFiling(source));
    EXPECT_EQ(clone->name(), CString(L"Дорога"));
    EXPECT_EQ(clone->corridorStyleSet(), source.corridorStyleSet());
    ASSERT_EQ(clone->offsetsCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NE(clone->offsetAt(i), source.offsetAt(i));
        EXPECT_EQ(clone->offsetAt(i)->ownerDbObject(), clone.get());
    }
    EXPECT_EQ(clone->offsetAtNumber(3)->groupAt(0)->subassemblyIdFirst(),
              source.offsetAtNumber(3)->groupAt(0)->subassemblyIdFirst());
    // The copy is its own: changing it leaves the source alone.
    clone->offsetAtNumber(3)->removeGroupAt(0);
    EXPECT_EQ(source.offsetAtNumber(3)->numGroups(), 1);
}

// The assembly "Road" at (100, 50): created 5 March 2024 14:30:15.250 by "Ann", modified
// 31 December 2025 23:59:58.999, one main offset named "Road" without groups.
const Bytes kRoad = hex("02 00 00 00"                            // version
                        "FF FE FF 04 52 00 6F 00 61 00 64 00"    // name
                        "FF FE FF 00"                            // description
                        "E8 07 05 00 03 00 0E 00 1E 00 0F 00 FA 00" // created: year, day, month, ...
                        "E9 07 1F 00 0C 00 17 00 3B 00 3A 00 E7 03" // modified
                        "FF FE FF 03 41 00 6E 00 6E 00"          // created by
                        "FF FE FF 00"                            // modified by
                        "00 00 00 00 00 00 59 40"                // x 100
                        "00 00 00 00 00 00 49 40"                // y 50
                        "01 00 00 00"                            // one offset
                        "01 00 00 00 00 00 00 00"                // its version and number 0
                        "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00" // offset, elevation
                        "FF FE FF 04 52 00 6F 00 61 00 64 00"    // its name
                        "00 00 00 00 00 00 00 00");              // redefined, no groups

TEST(AssemblyArchive, RecordReadsAndWritesByteForByteWithTheDayBeforeTheMonth)
{
    VdDbAssembly assembly;
    int loaded = -1;
    loadArchive(kRoad, [&](CArchive& ar) { loaded = assembly.serialize(ar); });
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(assembly.name(), CString(L"Road"));
    EXPECT_TRUE(assembly.description().IsEmpty());
    EXPECT_EQ(assembly.createdDate(), CString(L"05.03.2024 14:30:15"));
    EXPECT_EQ(assembly.modifiedDate(), CString(L"31.12.2025 23:59:58"));
    EXPECT_EQ(assembly.createdName(), CString(L"Ann"));
    EXPECT_EQ(assembly.position(), AcGePoint2d(100.0, 50.0));
    ASSERT_EQ(assembly.offsetsCount(), 1);
    EXPECT_EQ(assembly.offsetAt(0)->ownerDbObject(), &assembly);
    EXPECT_EQ(storeArchive([&](CArchive& ar) { EXPECT_EQ(assembly.serialize(ar), 1); }), kRoad);
    // Small archive buffers split the values across flushes alike.
    EXPECT_EQ(storeArchive([&](CArchive& ar) { EXPECT_EQ(assembly.serialize(ar), 1); }, 3), kRoad);
}

// Mended: a name read from an archive ends at its first NUL character, as names compare, so
// an assembly that had a name and a new one read the same record alike.
TEST(AssemblyArchive, NamesEndAtTheirFirstNul)
{
    Bytes bytes = kRoad;
    bytes[10] = 0x00; // "Road" becomes "R", NUL, "ad"
    bytes[11] = 0x00;
    VdDbAssembly named;
    named.setNameWithoutCheck(L"Старое");
    VdDbAssembly fresh;
    for (VdDbAssembly* assembly : {&named, &fresh})
    {
        loadArchive(bytes, [&](CArchive& ar) { EXPECT_EQ(assembly->serialize(ar), 1); });
        EXPECT_EQ(assembly->name(), CString(L"R"));
    }
    EXPECT_EQ(storeArchive([&](CArchive& ar) { named.serialize(ar); }),
              storeArchive([&](CArchive& ar) { fresh.serialize(ar); }));
}

// A record, or a nested offset or group record, of a newer version answers 0 with the
// assembly as it was; the assembly's own version ends the read after its four bytes.
TEST(AssemblyArchive, NewerRecordsAnswerZeroAndChangeNothing)
{
    const size_t offsetAt = kRoad.size() - 44; // the offset record's first byte
    Bytes newerOffset = kRoad;
    newerOffset[offsetAt] = 2;
    Bytes newerGroup = kRoad;
    newerGroup[kRoad.size() - 4] = 1; // one group
    newerGroup = newerGroup + hex("02 00 00 00 FF FE FF 00 00 00 00 00 00 00 00 00");
    Bytes newerAssembly = kRoad;
    newerAssembly[0] = 3;
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {{"assembly", newerAssembly}, {"offset", newerOffset}, {"group", newerGroup}};
    for (const auto& row : cases)
    {
        VdDbAssembly assembly;
        assembly.setPosition(AcGePoint2d(1.0, 2.0));
        assembly.appendAssemblyOffset(AcGePoint2d(3.0, 0.0));
        const Bytes before = storeArchive([&](CArchive& ar) { assembly.serialize(ar); });
        int next = 0;
        loadArchive(row.bytes + hex("44 33 22 11"), [&](CArchive& ar) {
            EXPECT_EQ(assembly.serialize(ar), 0) << row.what;
            if (row.bytes[0] == 3)
                ar >> next;
        });
        EXPECT_EQ(storeArchive([&](CArchive& ar) { assembly.serialize(ar); }), before) << row.what;
        if (row.bytes[0] == 3)
        {
            EXPECT_EQ(next, 0x04FFFEFF) << "the name's tag and length follow the version";
        }
    }
}

// A count beyond the bytes left, a negative count and every cut of the stream throw the
// archive's end of file before anything is sized, and the assembly stays as it was.
TEST(AssemblyArchive, DamagedCountsAndCutStreamsFailCleanly)
{
    const size_t offsetCountAt = kRoad.size() - 48;
    std::vector<Bytes> damaged;
    for (const char* count : {"FF FF FF 7F", "00 00 00 80", "02 00 00 00"})
    {
        Bytes bytes = kRoad;
        const Bytes value = hex(count);
        std::copy(value.begin(), value.end(), bytes.begin() + static_cast<long>(offsetCountAt));
        damaged.push_back(bytes);
    }
    Bytes groups = kRoad;
    groups[kRoad.size() - 4] = 0xFF;
    groups[kRoad.size() - 1] = 0x7F;
    damaged.push_back(groups);
    for (size_t length = 0; length < kRoad.size(); ++length)
        damaged.emplace_back(kRoad.begin(), kRoad.begin() + static_cast<long>(length));

    VdDbAssembly assembly;
    assembly.setNameWithoutCheck(L"Старое");
    assembly.appendAssemblyOffset(AcGePoint2d(-2.0, 0.0));
    const Bytes before = storeArchive([&](CArchive& ar) { assembly.serialize(ar); });
    for (const Bytes& bytes : damaged)
    {
        EXPECT_EQ(loadCause(bytes, [&](CArchive& ar) { assembly.serialize(ar); }), CArchiveException::endOfFile)
            << ::testing::PrintToString(bytes);
        EXPECT_EQ(storeArchive([&](CArchive& ar) { assembly.serialize(ar); }), before);
    }

    // Mended: date fields beyond the calendar would not come back as written (a month of 13 or
    // of 0x8E8E turns into other years); the record is refused as damaged, the assembly as it
    // was. Seven zeros, a date never set, read as the unset date.
    const size_t createdAt = 4 + 12 + 4; // version, name, description
    for (const auto& [field, value] : {std::pair{0, -12366}, std::pair{0, 0}, std::pair{0, 10000}, std::pair{2, 13}, std::pair{2, 0x8E8E}, std::pair{1, 32}, std::pair{3, 24},
                                       std::pair{4, 60}, std::pair{5, -1}, std::pair{6, 1000}})
    {
        Bytes bytes = kRoad;
        bytes[createdAt + 2 * field] = static_cast<BYTE>(value & 0xFF);
        bytes[createdAt + 2 * field + 1] = static_cast<BYTE>((value >> 8) & 0xFF);
        EXPECT_EQ(loadCause(bytes, [&](CArchive& ar) { assembly.serialize(ar); }), CArchiveException::badSchema)
            << field << " " << value;
        EXPECT_EQ(storeArchive([&](CArchive& ar) { assembly.serialize(ar); }), before);
    }
    Bytes unset = kRoad;
    std::fill(unset.begin() + static_cast<long>(createdAt), unset.begin() + static_cast<long>(createdAt) + 14, 0);
    int loaded = -1;
    loadArchive(unset, [&](CArchive& ar) { loaded = assembly.serialize(ar); });
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(assembly.createdDate(), CString(L"01.01.1970 00:00:00"));
}

TEST_F(AssemblyFilingTest, ChangedAssemblyComesBackFromADrawingFile)
{
    auto* assembly = new VdDbAssembly;
    fill(*assembly);
    const AcDbObjectId id = addToModelSpace(assembly);
    std::vector<std::uint8_t> written;
    {
        AcDbObjectPointer<VdDbAssembly> open(id, AcDb::kForRead);
        written = refusedReadFiling(*open.object());
    }
    TempFolder folder("vd-corridor-assembly");
    const std::filesystem::path file = folder / "assembly.vdw";
    ASSERT_EQ(db->saveAs(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    AcDbDatabase again(false, true);
    ASSERT_EQ(again.readDwgFile(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    AcDbObjectId readId;
    ASSERT_EQ(again.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
    AcDbObjectPointer<VdDbAssembly> read(readId, AcDb::kForRead);
    ASSERT_EQ(read.openStatus(), Acad::eOk);
    EXPECT_EQ(refusedReadFiling(*read.object()), written);
    EXPECT_EQ(assemblyOffsetNumbers(*read.object()), (std::vector<long>{0, 1, 3}));
}
} // namespace vdDbAssemblyFilingTest
