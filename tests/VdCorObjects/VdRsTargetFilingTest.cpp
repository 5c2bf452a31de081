// The target record's lists and filing: the offset number of its key, the object list without
// duplicates, the comparison of codes and surface entries, copies, and the drawing record
// (version 1 round trip, version 0 surface names from the codes, a newer version, damage) and
// the target lists of their holders.

#include "VdRsTarget.h"
#include "VdTargetSurface.h"

#include "CorridorCodes.h"
#include "PlainObjectIds.h"
#include "RefusedReads.h"

#include "db/AcDbObjectId.h"
#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace vdRsTargetFilingTest
{
namespace
{
using corridorCodes::codes;

// Equal numbers have to give equal ids, since the tests store one result and compare it with a
// second call, as in addObjectId(idOf(6)) against idOf(6).
AcDbObjectId idOf(int oldId)
{
    return plainObjectIds::numbered(oldId);
}

// Appends in list order. The filing tests rely on that order when they check entry 0 and entry 1
// separately.
AcArray<VdTargetSurface> entries(std::initializer_list<VdTargetSurface> list)
{
    AcArray<VdTargetSurface> made;
    for (const VdTargetSurface& entry : list)
        made.append(entry);
    return made;
}

// A surface target with everything filed set, and a calculated result.
VdRsTarget fullTarget()
{
    VdRsTarget target(L"Рельеф", L"Поверхность земли", VdRsTarget::kTargetSurface, L"Ground");
    target.setSelectionType(VdRsTarget::kSelectHighest);
    target.setSubassemblyId(idOf(40));
    // Two ids in a known order, 7 and then 9, so the copy and filing tests can tell a lost or
    // swapped id from a correct list.
    target.addObjectId(idOf(7));
    target.addObjectId(idOf(9));
    target.setCodesArray(codes({L"EG", L"Верх"}));
    // One entry carries flag 1 and the other 0, so a reader or copy that dropped the flag, or gave
    // both the same one, would fail on one of the two.
    target.setSurfaceNamesArray(entries({VdTargetSurface{L"EG", 1}, VdTargetSurface{L"Съёмка", 0}}));
    AcGePoint2dArray points;
    points.append(AcGePoint2d(-1.0, 0.0));
    points.append(AcGePoint2d(1.0, 0.5));
    // Setting the polyline is what gives the target its result. The copy test expects it back with
    // its two points, while the round trip expects a target without it.
    target.setSurfacePoly(AcGePolyline2d(points));
    return target;
}

TEST(VdRsTarget, TheKeyTailIsTheOffsetNumber)
{
    struct Case
    {
        const wchar_t* key;
        int number;
    };
    // The first character is skipped, whichever letter it is, and the rest has to be a whole
    // number: E12 gives 12. An empty key, a key with no tail and a tail that is no number give -1.
    // One minus sign belongs to the number, so O-2 gives -2, but O--2 does not parse and gives -1.
    for (const Case& c : {Case{L"O3", 3}, Case{L"E3", 3}, Case{L"E12", 12}, Case{L"O", -1}, Case{L"", -1},
                          Case{L"Ox", -1}, Case{L"O--2", -1}, Case{L"O-2", -2}})
    {
        VdRsTarget target;
        target.setKey(c.key);
        EXPECT_EQ(target.offsetNumber(), c.number) << c.key;
    }
}

TEST(VdRsTarget, ObjectsAreListedOnce)
{
    VdRsTarget target;
    EXPECT_EQ(target.addObjectId(idOf(5)), 0);
    EXPECT_EQ(target.addObjectId(idOf(6)), 1);
    // The return value is the index of the id in the list, whether it was just added or already
    // there, so adding 5 again gives 0 and the count stays 2.
    EXPECT_EQ(target.addObjectId(idOf(5)), 0);
    EXPECT_EQ(target.objectIdCount(), 2);
    EXPECT_EQ(target.openObjectsCount(), 2);
    // An index past the end or below zero gives a null id, so callers need no range check before
    // asking.
    EXPECT_TRUE(target.objectIdAt(2).isNull());
    EXPECT_TRUE(target.objectIdAt(-1).isNull());
    // Removing at an index out of range, or removing an id that is not listed, leaves the list as
    // it was.
    target.removeObjectIdAt(5);
    target.removeObjectId(idOf(8));
    EXPECT_EQ(target.objectIdCount(), 2);
    target.removeObjectId(idOf(5));
    ASSERT_EQ(target.objectIdCount(), 1);
    // The list closes up after a removal: 6 was at index 1 and is now at 0, so indices taken
    // earlier no longer hold.
    EXPECT_EQ(target.objectIdAt(0), idOf(6));
    target.removeObjectIdAt(0);
    EXPECT_EQ(target.objectIdCount(), 0);
}

// Codes and surface entries compare as lists in any order, codes and names with letter case;
// nothing else counts. Emptying the codes empties the entries too.
TEST(VdRsTarget, TargetsAreEqualByCodesAndSurfaceEntries)
{
    const VdRsTarget base = fullTarget();
    struct Case
    {
        const char* what;
        AcArray<CString> codes;
        AcArray<VdTargetSurface> surfaces;
        bool equal;
    };
    const Case cases[] = {
        {"same, other order", codes({L"Верх", L"EG"}),
         entries({VdTargetSurface{L"Съёмка", 0}, VdTargetSurface{L"EG", 1}}), true},
        {"code case", codes({L"eg", L"Верх"}), entries({VdTargetSurface{L"EG", 1}, VdTargetSurface{L"Съёмка", 0}}),
         false},
        {"one code more", codes({L"EG", L"Верх", L"EG"}),
         entries({VdTargetSurface{L"EG", 1}, VdTargetSurface{L"Съёмка", 0}}), false},
        {"surface flag", codes({L"EG", L"Верх"}), entries({VdTargetSurface{L"EG", 0}, VdTargetSurface{L"Съёмка", 0}}),
         false},
        {"surface missing", codes({L"EG", L"Верх"}), entries({VdTargetSurface{L"EG", 1}}), false},
    };
    for (const Case& c : cases)
    {
        // Name, description, type and key all differ from the base, and no objects are added, so
        // the first case can be equal only if the comparison ignores them.
        VdRsTarget other(L"Другое", L"", VdRsTarget::kTargetOffset, L"X");
        other.setCodesArray(c.codes);
        other.setSurfaceNamesArray(c.surfaces);
        EXPECT_EQ(base.isEqualTo(other), c.equal) << c.what;
    }
    VdRsTarget emptied = fullTarget();
    emptied.removeAllCodes();
    AcArray<VdTargetSurface> surfaces;
    emptied.getSurfaceNamesArray(surfaces);
    EXPECT_TRUE(surfaces.isEmpty());
    EXPECT_FALSE(base.isEqualTo(emptied));
}

// A copy takes every field, the result included.
TEST(VdRsTarget, CopiesTakeEveryField)
{
    const VdRsTarget source = fullTarget();
    VdRsTarget copied;
    copied.copyFrom(source);
    const VdRsTarget constructed(source);
    // The cast gives both pointers the same type. Without it the braced list would mix a const and
    // a non-const pointer and its element type could not be deduced.
    for (const VdRsTarget* made : {static_cast<const VdRsTarget*>(&copied), &constructed})
    {
        EXPECT_EQ(made->name(), source.name());
        EXPECT_EQ(made->key(), source.key());
        EXPECT_EQ(made->selectionType(), VdRsTarget::kSelectHighest);
        EXPECT_EQ(made->subassemblyId(), idOf(40));
        AcDbObjectIdArray ids;
        made->getObjectIdArray(ids);
        // Asserted rather than expected, because the next line reads index 1 and must not run on a
        // shorter list.
        ASSERT_EQ(ids.length(), 2);
        EXPECT_EQ(ids[1], idOf(9));
        EXPECT_TRUE(made->isEqualTo(source));
        AcGePolyline2d line;
        ASSERT_EQ(made->getSurfacePoly(line), 1);
        EXPECT_EQ(line.numFitPoints(), 2);
    }
}

TEST(VdRsTarget, DrawingRecordRoundTripsUncalculated)
{
    const VdRsTarget written = fullTarget();
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
    // Reading starts at the filer's current position, which is at the end after writing, so it has
    // to go back to the start first.
    filer.rewind();
    VdRsTarget read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.name(), CString(L"Рельеф"));
    EXPECT_EQ(read.description(), CString(L"Поверхность земли"));
    EXPECT_EQ(read.key(), CString(L"Ground"));
    EXPECT_EQ(read.type(), VdRsTarget::kTargetSurface);
    EXPECT_EQ(read.selectionType(), VdRsTarget::kSelectHighest);
    EXPECT_EQ(read.subassemblyId(), idOf(40));
    AcDbObjectIdArray ids;
    read.getObjectIdArray(ids);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], idOf(7));
    EXPECT_EQ(ids[1], idOf(9));
    AcArray<VdTargetSurface> surfaces;
    read.getSurfaceNamesArray(surfaces);
    ASSERT_EQ(surfaces.length(), 2);
    EXPECT_EQ(surfaces[0], (VdTargetSurface{L"EG", 1}));
    EXPECT_EQ(surfaces[1], (VdTargetSurface{L"Съёмка", 0}));
    // Covers the codes, which are not read back one by one above; the entries are compared a
    // second time along with them.
    EXPECT_TRUE(read.isEqualTo(written));
    // The written target had a result, but the record does not bring it back, so a target read
    // from a drawing has to be calculated again.
    EXPECT_EQ(read.isCalculated(), 0);
}

// Version 0 kept a surface target's surface names in its codes: each becomes a cross-section
// entry, in order. Other types keep the entries they had.
TEST(VdRsTarget, VersionZeroSurfaceNamesComeFromTheCodes)
{
    // Builds the stream by hand: version 0, three strings with the name first, the type, another
    // integer, a null pointer, no objects, then two codes. The filer is returned as an owning
    // pointer, and the temporary lives until the read in the same expression has finished.
    const auto versionZero = [](VdRsTarget::TargetType type) {
        auto filer = std::make_unique<vdhost::DwgMemoryFiler>();
        filer->writeUInt32(0);
        filer->writeString(L"Земля");
        filer->writeString(L"");
        filer->writeString(L"G");
        filer->writeInt32(type);
        filer->writeInt32(0);
        filer->writeHardPointerId(AcDbHardPointerId());
        filer->writeUInt32(0);
        filer->writeUInt32(2);
        filer->writeString(L"Рельеф");
        filer->writeString(L"EG");
        filer->rewind();
        return filer;
    };
    // Starts from a filled target so that leftovers would show: the old EG entry has flag 1 and
    // must become 0, and the two old object ids must give way to the empty list in the record.
    VdRsTarget surface = fullTarget();
    ASSERT_EQ(surface.dwgInFields(versionZero(VdRsTarget::kTargetSurface).get()), Acad::eOk);
    AcArray<VdTargetSurface> surfaces;
    surface.getSurfaceNamesArray(surfaces);
    ASSERT_EQ(surfaces.length(), 2);
    EXPECT_EQ(surfaces[0], (VdTargetSurface{L"Рельеф", 0}));
    EXPECT_EQ(surfaces[1], (VdTargetSurface{L"EG", 0}));
    EXPECT_EQ(surface.objectIdCount(), 0);

    VdRsTarget offset = fullTarget();
    ASSERT_EQ(offset.dwgInFields(versionZero(VdRsTarget::kTargetOffset).get()), Acad::eOk);
    // The array still holds the two entries from the first half. The length of 2 below shows that
    // the call replaces the contents instead of appending to them.
    offset.getSurfaceNamesArray(surfaces);
    ASSERT_EQ(surfaces.length(), 2);
    // Flag 1 marks this as the entry from fullTarget. An entry made from the code EG would have 0
    // and would stand second.
    EXPECT_EQ(surfaces[0], (VdTargetSurface{L"EG", 1}));
    EXPECT_EQ(offset.type(), VdRsTarget::kTargetOffset);
}

TEST(VdRsTarget, NewerVersionsAndDamagedRecordsChangeNothing)
{
    VdRsTarget kept(L"Кромка", L"", VdRsTarget::kTargetOffset, L"Edge");
    kept.addObjectId(idOf(3));
    // The target's filed form is kept as bytes, so later comparisons catch a change in any filed
    // field without naming each one.
    const std::vector<std::uint8_t> before = refusedRecordFiling(kept);
    vdhost::DwgMemoryFiler newer;
    // Version 2 is one above the newest that can be read. The name after it must not reach the
    // target, even though the read gets as far as the version.
    newer.writeUInt32(2);
    newer.writeString(L"Новее");
    newer.rewind();
    EXPECT_EQ(kept.dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_EQ(refusedRecordFiling(kept), before);

    EXPECT_GT(checkRefusedRecordReads<VdRsTarget>(fullTarget(), kept, "target"), 0);

    // An object count larger than the stream holds is refused before anything is allocated.
    vdhost::DwgMemoryFiler huge;
    huge.writeUInt32(1);
    for (int i = 0; i < 3; ++i)
        huge.writeString(L"x");
    huge.writeInt32(0);
    huge.writeInt32(0);
    huge.writeHardPointerId(AcDbHardPointerId());
    // This asks for 4294967295 ids with nothing left in the stream. The fields before it are valid
    // and already read, so the unchanged bytes below also show that they are not stored until the
    // record is accepted.
    huge.writeUInt32(0xFFFFFFFFu);
    huge.rewind();
    EXPECT_NE(kept.dwgInFields(&huge), Acad::eOk);
    EXPECT_EQ(refusedRecordFiling(kept), before);
}

// Writes a version 0 record of the fewest items: no objects, no codes.
void writeSmallestRecord(vdhost::DwgMemoryFiler& out, const wchar_t* name)
{
    // Nine items in all: the version, three strings, two integers, a pointer and two zero counts.
    // The count check in the list test depends on this being the minimum, so an item added here
    // would make the list of four fit more easily.
    out.writeUInt32(0);
    out.writeString(name);
    out.writeString(L"");
    out.writeString(L"K");
    out.writeInt32(VdRsTarget::kTargetOffset);
    out.writeInt32(0);
    out.writeHardPointerId(AcDbHardPointerId());
    out.writeUInt32(0);
    out.writeUInt32(0);
}

// A holder's target list: the count is checked against the fewest items a record can have (so
// a list of the smallest records fills the stream exactly), every target gets the owner before
// it reads, and the first refused record ends the read with its status.
TEST(VdRsTarget, AListReadsItsTargetsWithTheirOwnerUpToTheFirstRefused)
{
    const auto names = [](const std::vector<std::unique_ptr<VdRsTarget>>& targets) {
        std::vector<CString> read;
        for (const std::unique_ptr<VdRsTarget>& target : targets)
            read.push_back(target->name());
        return read;
    };
    // Declared outside the loop so that it outlives the targets, which keep a pointer to it.
    AcDbXrecord owner;
    struct Case
    {
        AcDbObject* owner;
        Adesk::UInt32 count;
        bool newerSecond;
        Acad::ErrorStatus status;
        std::vector<CString> names;
    };
    // The stream holds three records of nine items, 27 in all. A count of 3 needs exactly that and
    // passes; 4 would need 36 and is refused before a single target is made. A count of 0 succeeds
    // and leaves the records unread.
    for (const Case& c : {Case{&owner, 3, false, Acad::eOk, {L"A", L"B", L"C"}},
                          Case{nullptr, 3, false, Acad::eOk, {L"A", L"B", L"C"}},
                          Case{&owner, 0, false, Acad::eOk, {}},
                          Case{&owner, 4, false, Acad::eFilerError, {}},
                          Case{&owner, 3, true, Acad::eMakeMeProxy, {L"A"}}})
    {
        vdhost::DwgMemoryFiler in;
        in.writeUInt32(c.count);
        const wchar_t* const written[] = {L"A", L"B", L"C"};
        for (int i = 0; i < 3; ++i)
        {
            // An extra version number 2 goes in front of the second record, so the reader takes
            // that record for a newer one. A has been read by then and stays in the list; B and C
            // do not appear.
            if (c.newerSecond && i == 1)
                in.writeUInt32(2);
            writeSmallestRecord(in, written[i]);
        }
        in.rewind();
        std::vector<std::unique_ptr<VdRsTarget>> targets;
        // An earlier target is in the list from the start. No expected list contains its name, so
        // the read has to drop it even when it fails.
        targets.push_back(std::make_unique<VdRsTarget>(L"Прежняя", L"", VdRsTarget::kTargetOffset, L"E0"));
        EXPECT_EQ(VdRsTarget::readTargets(&in, c.owner, targets), c.status) << c.count << c.newerSecond;
        EXPECT_EQ(names(targets), c.names) << c.count << c.newerSecond;
        for (const std::unique_ptr<VdRsTarget>& target : targets)
            EXPECT_EQ(target->ownerDbObject(), c.owner);
        // A count that is too large is also recorded on the filer itself, so code that looks at
        // the filer's status later sees the failure too.
        if (c.status == Acad::eFilerError)
        {
            EXPECT_EQ(in.filerStatus(), Acad::eFilerError);
        }
    }
}
} // namespace
} // namespace vdRsTargetFilingTest
