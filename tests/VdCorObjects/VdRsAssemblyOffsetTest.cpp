// Assembly offsets and their groups: the member list's edits, copies that own their groups,
// the drawing record (whole or not at all) and the archive record byte for byte, with member
// keys held apart from ids and refused records that change nothing.

#include "VdRsAssemblyGroup.h"
#include "VdRsAssemblyOffset.h"

#include "ArchiveRoundTrip.h"
#include "CorridorDrawingTest.h"
#include "HexBytes.h"
#include "RefusedReads.h"

#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "mfc/CArchive.h"

#include <gtest/gtest.h>

#include <vector>

namespace vdRsAssemblyOffsetTest
{
namespace
{
// Members as their archive keys, in order.
std::vector<int> keysOf(const VdRsAssemblyGroup& group)
{
    std::vector<int> keys;
    for (int i = 0; i < group.numSubassemblies(); ++i)
        keys.push_back(group.subassemblyKeyAt(i));
    return keys;
}

class VdRsAssemblyOffsetTest : public CorridorDrawingTest
{
protected:
    // A new object of the drawing, standing for a subassembly.
    AcDbObjectId member()
    {
        auto* object = new AcDbXrecord;
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, object), Acad::eOk);
        object->close();
        return id;
    }

    VdRsAssemblyGroup* group(const wchar_t* name, int offsetNumber, int members)
    {
        auto* made = new VdRsAssemblyGroup;
        made->setName(name);
        made->setAssembyOffsetNumber(offsetNumber);
        for (int i = 0; i < members; ++i)
            made->addSubassemblyId(member());
        return made;
    }

    // Everything an offset holds, as its drawing record files it.
    static std::vector<std::uint8_t> filing(const VdRsAssemblyOffset& offset)
    {
        vdhost::DwgMemoryFiler filer;
        EXPECT_EQ(offset.dwgOutFields(&filer), Acad::eOk);
        return filer.bytes();
    }
};

TEST_F(VdRsAssemblyOffsetTest, MemberEditsFollowTheirIndexRules)
{
    const AcDbObjectId a = member();
    const AcDbObjectId b = member();
    const AcDbObjectId c = member();
    VdRsAssemblyGroup group;
    group.addSubassemblyId(a);
    group.setSubassemblyIdAt(1, b);  // at the count: appended
    group.setSubassemblyIdAt(7, c);  // past it: appended
    group.setSubassemblyIdAt(0, c);  // below it: replaced
    group.insertSubassemblyId(1, a); // before index 1
    ASSERT_EQ(group.numSubassemblies(), 4);
    const AcDbObjectId expected[] = {c, a, b, c};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(group.subassemblyIdAt(i), expected[i]) << i;
    EXPECT_EQ(group.subassemblyIdFirst(), c);
    EXPECT_EQ(group.subassemblyIdLast(), c);

    group.removeSubassemblyIdAt(9); // past the end: the last
    group.removeSubassemblyIdAt(2); // the last index
    ASSERT_EQ(group.numSubassemblies(), 2);
    EXPECT_EQ(group.subassemblyIdAt(1), a);
    group.removeSubassemblyIdAt(0);
    group.removeSubassemblyIdAt(0);
    EXPECT_EQ(group.numSubassemblies(), 0);
    group.removeSubassemblyIdAt(0); // nothing left: nothing happens
    EXPECT_EQ(group.numSubassemblies(), 0);
}

TEST_F(VdRsAssemblyOffsetTest, CopiesOwnGroupsOfTheirOwnAndNamesMatchWithCase)
{
    auto* source = new VdRsAssemblyOffset(2, AcGePoint2d(7.5, -0.25), L"Право 2");
    source->addGroup(group(L"Группа 1", 2, 2));
    source->addGroup(group(L"Группа 2", 2, 1));
    source->setRedifined(1);
    EXPECT_EQ(source->isGroupExists(L"Группа 2"), 1);
    EXPECT_EQ(source->isGroupExists(L"группа 2"), 0);

    const std::vector<std::uint8_t> before = filing(*source);
    {
        VdRsAssemblyOffset copy(*source);
        EXPECT_EQ(filing(copy), before);
        ASSERT_EQ(copy.numGroups(), 2);
        EXPECT_NE(copy.groupAt(0), source->groupAt(0));
        VdRsAssemblyOffset assigned;
        assigned.addGroup(group(L"old", 0, 1));
        assigned = copy;
        EXPECT_EQ(filing(assigned), before);
    } // the copies delete their own groups
    EXPECT_EQ(filing(*source), before);
    source->removeGroupAt(0);
    EXPECT_EQ(source->numGroups(), 1);
    EXPECT_STREQ(source->groupAt(0)->name(), L"Группа 2");
    delete source;
}

TEST_F(VdRsAssemblyOffsetTest, DrawingRecordRoundTripsAndDamageChangesNothing)
{
    VdRsAssemblyOffset written(1, AcGePoint2d(-12.5, 0.75), L"Лево 1");
    written.setRedifined(1);
    written.addGroup(group(L"A", 1, 3));
    written.addGroup(group(L"B", 1, 1));
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsAssemblyOffset read;
    read.addGroup(group(L"old", 0, 2));
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filing(read), filing(written));
    EXPECT_EQ(read.assemblyOffsetNumber(), 1);
    EXPECT_EQ(read.offsetElevation(), AcGePoint2d(-12.5, 0.75));
    ASSERT_EQ(read.numGroups(), 2);
    for (int g = 0; g < 2; ++g)
    {
        ASSERT_EQ(read.groupAt(g)->numSubassemblies(), written.groupAt(g)->numSubassemblies());
        for (int i = 0; i < read.groupAt(g)->numSubassemblies(); ++i)
            EXPECT_EQ(read.groupAt(g)->subassemblyIdAt(i), written.groupAt(g)->subassemblyIdAt(i));
    }

    VdRsAssemblyOffset other(0, AcGePoint2d(0.0, 0.0), L"Ось");
    other.addGroup(group(L"kept", 0, 1));
    EXPECT_GT(checkRefusedRecordReads(written, other, "assembly offset"), 0);
    EXPECT_GT(checkRefusedRecordReads(*written.groupAt(0), *other.groupAt(0), "assembly group"), 0);
}

TEST_F(VdRsAssemblyOffsetTest, ArchiveRecordsAreByteExactAndCarryKeysNotIds)
{
    // A main offset without groups.
    VdRsAssemblyOffset main(0, AcGePoint2d(0.0, 0.0), L"");
    EXPECT_EQ(storeArchive([&](CArchive& ar) { EXPECT_EQ(main.serialize(ar), 1); }),
              hex("01000000 00000000 0000000000000000 0000000000000000 FFFEFF00 00000000 00000000"));

    // A group loaded with the keys 7 and -1 holds them apart from its (null) ids and writes
    // them back unchanged; an id given later takes its own key.
    const Bytes groupBytes = hex("01000000 FFFEFF01 4700 03000000 02000000 07000000 FFFFFFFF");
    VdRsAssemblyGroup loaded;
    loadArchive(groupBytes, [&](CArchive& ar) { EXPECT_EQ(loaded.serialize(ar), 1); });
    EXPECT_STREQ(loaded.name(), L"G");
    EXPECT_EQ(loaded.assembyOffsetNumber(), 3);
    EXPECT_EQ(keysOf(loaded), (std::vector<int>{7, -1}));
    EXPECT_TRUE(loaded.subassemblyIdAt(0).isNull());
    EXPECT_TRUE(loaded.subassemblyIdAt(1).isNull());
    EXPECT_EQ(storeArchive([&](CArchive& ar) { loaded.serialize(ar); }), groupBytes);
    const AcDbObjectId resolved = member();
    loaded.setSubassemblyIdAt(0, resolved);
    EXPECT_EQ(loaded.subassemblyKeyAt(0), static_cast<int>(resolved.asOldId()));

    // An offset with a group round-trips.
    VdRsAssemblyOffset written(4, AcGePoint2d(3.5, -1.0), L"Право 4");
    written.setRedifined(1);
    written.addGroup(group(L"Группа 1", 4, 2));
    const Bytes bytes = storeArchive([&](CArchive& ar) { written.serialize(ar); });
    VdRsAssemblyOffset read;
    loadArchive(bytes, [&](CArchive& ar) { EXPECT_EQ(read.serialize(ar), 1); });
    EXPECT_EQ(read.assemblyOffsetNumber(), 4);
    EXPECT_EQ(read.offsetElevation(), AcGePoint2d(3.5, -1.0));
    EXPECT_STREQ(read.name(), L"Право 4");
    EXPECT_EQ(read.isRedifined(), 1);
    ASSERT_EQ(read.numGroups(), 1);
    EXPECT_STREQ(read.groupAt(0)->name(), L"Группа 1");
    EXPECT_EQ(keysOf(*read.groupAt(0)), keysOf(*written.groupAt(0)));
    EXPECT_EQ(read.groupAt(0)->ownerDbObject(), nullptr);
}

TEST_F(VdRsAssemblyOffsetTest, RefusedArchiveRecordsChangeNothing)
{
    VdRsAssemblyOffset kept(1, AcGePoint2d(1.0, 2.0), L"kept");
    kept.addGroup(group(L"kept", 1, 2));
    const std::vector<std::uint8_t> before = filing(kept);

    // A group of version 2 is refused after its version; so is the offset that holds it,
    // which keeps its own groups.
    VdRsAssemblyGroup group2;
    group2.setName(L"mine");
    const Bytes newerGroup = hex("02000000 FFFEFF01 4700 00000000 00000000");
    loadArchive(newerGroup, [&](CArchive& ar) {
        EXPECT_EQ(group2.serialize(ar), 0);
        EXPECT_EQ(ar.BytesRemaining(), newerGroup.size() - 4);
    });
    EXPECT_STREQ(group2.name(), L"mine");
    const Bytes offsetHead = hex("01000000 05000000 0000000000000000 0000000000000000 FFFEFF00 00000000 02000000");
    const Bytes goodGroup = hex("01000000 FFFEFF01 4100 05000000 00000000");
    loadArchive(offsetHead + goodGroup + newerGroup, [&](CArchive& ar) { EXPECT_EQ(kept.serialize(ar), 0); });
    EXPECT_EQ(filing(kept), before);

    // A newer offset, a cut stream and a group count beyond the bytes left.
    loadArchive(hex("02000000"), [&](CArchive& ar) { EXPECT_EQ(kept.serialize(ar), 0); });
    const Bytes whole = offsetHead + goodGroup + goodGroup;
    for (size_t cut = 1; cut < whole.size(); ++cut)
        EXPECT_EQ(loadCause(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)),
                            [&](CArchive& ar) { kept.serialize(ar); }),
                  CArchiveException::endOfFile)
            << cut;
    const Bytes huge = hex("01000000 05000000 0000000000000000 0000000000000000 FFFEFF00 00000000 FFFFFF7F");
    EXPECT_EQ(loadCause(huge, [&](CArchive& ar) { kept.serialize(ar); }), CArchiveException::endOfFile);
    EXPECT_EQ(filing(kept), before);
}
} // namespace
} // namespace vdRsAssemblyOffsetTest
