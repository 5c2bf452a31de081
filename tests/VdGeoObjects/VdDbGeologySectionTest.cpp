// The geological section's records (nodes, borders, strata linked both ways by number and
// detached on removal), its two record sets, copying and filing: version 7 round trips with
// both sets and every array, hand-built older versions (1, 5, 6), version-0 records, newer
// versions refused with 301 and damaged streams that change nothing.

#include "GeologyTestSupport.h"

#include "VdDbGeologySection.h"
#include "VdRsGeologySectionBorder.h"
#include "VdRsGeologySectionLabelSet.h"
#include "VdRsGeologySectionPoint.h"
#include "VdRsGeologySectionStratum.h"

#include "db/AcGeDwgIO.h"

#include <memory>
#include <vector>

namespace vdDbGeologySectionTest
{
using SectionTest = GeologyTest;
constexpr VdGo::SectionDrawMode kMain = VdGo::kSectionDrawModeMain;
constexpr VdGo::SectionDrawMode kAlternative = VdGo::kSectionDrawModeAlternative;

// A small network in one set of a section: nodes 0..3, strata 1 and 2, borders 1..3 linked
// both ways as the polygon build links them.
void buildNetwork(VdDbGeologySection& section, VdGo::SectionDrawMode mode, double shift = 0.0)
{
    // The plain pointers stay usable after the section takes the records, so the border loop below
    // can link them. Node numbers equal their places, while strata and borders are numbered from
    // 1: stratumAt(0) is stratum 1 and borderAt(2) is border 3.
    VdRsGeologySectionPoint* nodes[4];
    for (int j = 0; j < 4; ++j)
    {
        nodes[j] = new VdRsGeologySectionPoint(nullptr, mode);
        nodes[j]->setNumber(j);
        // Node 3 with shift 500 lands at (530, 97), which the round trip test expects. The shift
        // moves stations and leaves numbers and links alike in both sets.
        nodes[j]->setPosition(AcGePoint2d(10.0 * j + shift, 100.0 - j));
        section.pointAppend(nodes[j], mode);
    }
    nodes[0]->setType(VdRsGeologySectionPoint::kTypeBorehole);
    nodes[0]->setTopElementNumber(1);
    nodes[0]->setBottomElementNumber(2);
    VdRsGeologySectionStratum* strata[2];
    for (int s = 0; s < 2; ++s)
    {
        strata[s] = new VdRsGeologySectionStratum(nullptr, mode);
        strata[s]->setNumber(s + 1);
        section.stratumAppend(strata[s], mode);
    }
    // Border 1: nodes 0, 1, 2 between strata 1 and 2; border 2: nodes 2, 3 of stratum 1;
    // border 3: nodes 3, 0 of stratum 2.
    const int chains[3][3] = {{0, 1, 2}, {2, 3, -1}, {3, 0, -1}};
    // A 0 here means no second stratum, as strata are numbered from 1. The chains above need -1 as
    // their end mark instead, because 0 is a valid node number.
    const int bounds[3][2] = {{1, 2}, {1, 0}, {2, 0}};
    // The finished lists, which many expectations below rest on: node 0 has borders 1 and 3, node
    // 1 has 1, node 2 has 1 and 2, node 3 has 2 and 3; stratum 1 has borders 1 and 2, stratum 2
    // has 1 and 3.
    for (int b = 0; b < 3; ++b)
    {
        auto* border = new VdRsGeologySectionBorder(nullptr, mode);
        // The number is set before any linking, since the nodes and strata refer to the border by
        // it.
        border->setNumber(b + 1);
        section.borderAppend(border, mode);
        // The bound on k is tested first, so a full chain of three ends without reading past the
        // row.
        for (int k = 0; k < 3 && chains[b][k] >= 0; ++k)
        {
            // Each link is made on both sides by hand; pointAppend on the border is paired with
            // borderAppend on the node, and the strata below are paired the same way. Leaving out
            // one side would give a network in which removals and lookups disagree.
            border->pointAppend(nodes[chains[b][k]]);
            nodes[chains[b][k]]->borderAppend(border);
        }
        for (int s : bounds[b])
            if (s > 0)
            {
                border->stratumAppend(strata[s - 1]);
                strata[s - 1]->borderAppend(border);
            }
    }
}

// Reads the stored numbers without resolving them to borders, so it also works for a record that
// has no owner section.
std::vector<long> borderNumbersOf(const VdRsGeologySectionPoint& node)
{
    std::vector<long> numbers;
    for (int i = 0; i < node.borderCount(); ++i)
        numbers.push_back(node.borderNumberAt(i));
    return numbers;
}

std::vector<long> borderNumbersOf(const VdRsGeologySectionStratum& stratum)
{
    std::vector<long> numbers;
    for (int i = 0; i < stratum.borderCount(); ++i)
        numbers.push_back(stratum.borderNumberAt(i));
    return numbers;
}

// ---------------------------------------------------------------------------------------------
// Records

TEST_F(SectionTest, RecordsDefaultsAndListsOfNodesBordersAndStrata)
{
    // Made without owner or mode. A number of -1 marks a record not yet numbered, and the same
    // value stands for unset element numbers.
    VdRsGeologySectionPoint node;
    EXPECT_EQ(node.number(), -1);
    EXPECT_EQ(node.type(), VdRsGeologySectionPoint::kTypeIntermediate);
    EXPECT_EQ(node.position(), AcGePoint2d(0, 0));
    EXPECT_TRUE(node.boreholeId().isNull());
    EXPECT_EQ(node.topElementNumber(), -1);
    EXPECT_EQ(node.bottomElementNumber(), -1);
    EXPECT_EQ(node.borderCount(), 0);
    node.setStation(12.5);
    node.setElevation(-3.25);
    EXPECT_EQ(node.position(), AcGePoint2d(12.5, -3.25));

    // A node's and a stratum's border lists hold each number once.
    VdRsGeologySectionStratum stratum;
    for (long n : {4L, 4L, 7L})
    {
        node.borderAppend(n);
        stratum.borderAppend(n);
    }
    EXPECT_EQ(borderNumbersOf(node), (std::vector<long>{4, 7}));
    EXPECT_EQ(borderNumbersOf(stratum), (std::vector<long>{4, 7}));
    EXPECT_EQ(node.borderContains(7), 1);
    EXPECT_EQ(node.borderContains(5), 0);
    node.borderRemove(4);
    EXPECT_EQ(borderNumbersOf(node), (std::vector<long>{7}));

    // A border's lists repeat: pointRemove takes every entry, stratumRemove the first.
    VdRsGeologySectionBorder border;
    VdRsGeologySectionPoint other;
    // The node gets a number other than the default -1 before it is listed, as the border's list
    // refers to nodes by number.
    other.setNumber(3);
    border.pointAppend(&other);
    border.pointAppend(&other);
    border.stratumAppend(5);
    border.stratumAppend(5);
    ASSERT_EQ(border.pointCount(), 2);
    border.pointRemove(&other);
    EXPECT_EQ(border.pointCount(), 0);
    border.stratumRemove(5);
    ASSERT_EQ(border.stratumCount(), 1);
    EXPECT_EQ(border.stratumNumberAt(0), 5);
    // Without an owner nothing resolves.
    EXPECT_EQ(border.stratumAt(0), nullptr);
    // The node still lists border 7 here, so the null comes from the missing owner and not from an
    // empty list.
    EXPECT_EQ(node.borderAt(0), nullptr);
}

TEST_F(SectionTest, RecordsNumbersResolveWithinTheRecordsOwnSet)
{
    VdDbGeologySection section;
    buildNetwork(section, kMain);
    // Both sets now hold the same numbers, so the record's mode alone decides which border 1 is
    // meant. A lookup that strayed into the other set would return a different pointer and fail
    // below.
    buildNetwork(section, kAlternative, 1000.0);
    for (VdGo::SectionDrawMode mode : {kMain, kAlternative})
    {
        SCOPED_TRACE(mode);
        VdRsGeologySectionPoint* node = section.pointAt(2, mode);
        ASSERT_EQ(node->borderCount(), 2);
        EXPECT_EQ(node->borderAt(0), section.borderAt(0, mode));
        // borderFind takes a number and borderAt a place: border 2 stands at place 1 of the
        // section.
        EXPECT_EQ(node->borderFind(2), section.borderAt(1, mode));
        EXPECT_EQ(node->borderFind(3), nullptr); // the node does not list 3
        VdRsGeologySectionBorder* border = section.borderAt(1, mode);
        EXPECT_EQ(border->pointAt(0), node);
        EXPECT_EQ(border->pointAtNumber(3), section.pointAt(3, mode));
        // The section has a node 0, the border does not list it.
        EXPECT_EQ(border->pointAtNumber(0), nullptr);
        EXPECT_EQ(border->stratumAt(0), section.stratumAt(0, mode));
        EXPECT_EQ(border->stratumFind(2), nullptr);
        EXPECT_EQ(section.stratumAt(1, mode)->borderFind(3), section.borderAt(2, mode));
    }
    // A number that no border of the set has resolves to null.
    section.pointAt(0, kAlternative)->borderAppend(99);
    // Node 0 already listed 1 and 3, so 99 takes place 2. The list accepts the number even though
    // no such border exists; it is the lookup that answers null, and the entries before it still
    // resolve.
    EXPECT_EQ(section.pointAt(0, kAlternative)->borderAt(2), nullptr);
    EXPECT_EQ(section.pointAt(0, kAlternative)->borderAt(0)->ownerSection(), &section);
}

// A node's and a stratum's border lists answer nothing for a place outside them: no border, no
// number, no removal; the last place still answers its border.
TEST_F(SectionTest, RecordsBorderPlacesOutsideTheListAnswerNothing)
{
    VdDbGeologySection section;
    buildNetwork(section, kMain);
    // Generic over the record, as nodes and strata offer the same border calls. The numbers passed
    // in must be the record's list in order, because the last one is used to check the last valid
    // place.
    auto check = [&section](auto* record, const std::vector<long>& numbers)
    {
        ASSERT_EQ(record->borderCount(), static_cast<int>(numbers.size()));
        const int last = record->borderCount() - 1;
        EXPECT_EQ(record->borderAt(last), section.borderAtNumber(numbers.back(), kMain));
        EXPECT_EQ(record->borderNumberAt(last), numbers.back());
        // The count itself is the first place past the end; the far values on both sides would
        // expose a check that covers just the neighbouring places.
        for (int index : {-1, record->borderCount(), record->borderCount() + 1000, -1000000})
        {
            SCOPED_TRACE(index);
            EXPECT_EQ(record->borderAt(index), nullptr);
            EXPECT_EQ(record->borderNumberAt(index), -1);
            record->borderRemoveAt(index);
            // Compared after each attempt, so a removal that hit a wrong entry is reported with
            // the place that caused it.
            EXPECT_EQ(borderNumbersOf(*record), numbers);
        }
    };
    {
        SCOPED_TRACE("node");
        check(section.pointAt(2, kMain), {1, 2});
    }
    {
        SCOPED_TRACE("stratum");
        check(section.stratumAt(1, kMain), {1, 3});
    }
}

TEST_F(SectionTest, RecordsFilingRoundTripVersionZeroAndNewer)
{
    VdDbGeologySection section;
    // Filled in the alternative set alone: the readers below are made for the main set, so a filed
    // mode that was ignored would be noticed.
    buildNetwork(section, kAlternative);
    const VdRsGeologySectionPoint& node = *section.pointAt(0, kAlternative);
    const VdRsGeologySectionBorder& border = *section.borderAt(0, kAlternative);
    const VdRsGeologySectionStratum& stratum = *section.stratumAt(1, kAlternative);

    // The three records go into one stream back to back and are read in the same order. A record
    // that read too much or too little would throw off the one after it.
    vdhost::DwgMemoryFiler out;
    ASSERT_EQ(node.dwgOutFields(&out), Acad::eOk);
    ASSERT_EQ(border.dwgOutFields(&out), Acad::eOk);
    ASSERT_EQ(stratum.dwgOutFields(&out), Acad::eOk);
    out.rewind();
    // The records are read into records made for the main set: each takes its filed mode.
    VdRsGeologySectionPoint node2(&section, kMain);
    VdRsGeologySectionBorder border2(&section, kMain);
    VdRsGeologySectionStratum stratum2(&section, kMain);
    ASSERT_EQ(node2.dwgInFields(&out), Acad::eOk);
    ASSERT_EQ(border2.dwgInFields(&out), Acad::eOk);
    ASSERT_EQ(stratum2.dwgInFields(&out), Acad::eOk);
    EXPECT_EQ(node2.drawMode(), kAlternative);
    EXPECT_EQ(node2.position(), node.position());
    EXPECT_EQ(node2.type(), VdRsGeologySectionPoint::kTypeBorehole);
    EXPECT_EQ(node2.bottomElementNumber(), 2);
    EXPECT_EQ(borderNumbersOf(node2), borderNumbersOf(node));
    EXPECT_EQ(border2.drawMode(), kAlternative);
    EXPECT_EQ(border2.pointCount(), 3);
    EXPECT_EQ(border2.stratumNumberAt(1), 2);
    EXPECT_EQ(stratum2.number(), 2);
    EXPECT_EQ(borderNumbersOf(stratum2), borderNumbersOf(stratum));
    // The main set is empty, so finding border 1 shows that the lookup follows the mode taken from
    // the stream and not the one given at construction.
    EXPECT_EQ(node2.borderAt(0), section.borderAt(0, kAlternative));

    // Version 0 reads nothing more; version 2 is refused and changes nothing.
    for (Adesk::UInt32 version : {0u, 2u})
    {
        SCOPED_TRACE(version);
        vdhost::DwgMemoryFiler stored;
        stored.writeUInt32(version);
        // Stands where a node's number would follow the version. A record that read on would hold
        // 55 instead of the -1 expected below.
        stored.writeInt32(55);
        const Acad::ErrorStatus expected = version == 0 ? Acad::eOk : Acad::eMakeMeProxy;
        VdRsGeologySectionPoint p;
        VdRsGeologySectionBorder b;
        VdRsGeologySectionStratum s;
        VdRsObject* records[] = {&p, &b, &s};
        for (int k = 0; k < 3; ++k)
        {
            // Each record must start at the version again, since the one before it has moved the
            // read position.
            stored.rewind();
            Acad::ErrorStatus es = k == 0 ? p.dwgInFields(&stored) : k == 1 ? b.dwgInFields(&stored)
                                                                             : s.dwgInFields(&stored);
            EXPECT_EQ(es, expected);
            (void)records;
        }
        EXPECT_EQ(p.number(), -1);
        EXPECT_EQ(b.number(), -1);
        EXPECT_EQ(s.number(), -1);
    }
}

TEST_F(SectionTest, RecordsACopyKeepsTheSourcesOwnerFieldsAndMode)
{
    VdDbGeologySection section;
    buildNetwork(section, kAlternative);
    const VdRsGeologySectionBorder copy(*section.borderAt(0, kAlternative));
    EXPECT_EQ(copy.ownerSection(), &section);
    EXPECT_EQ(copy.number(), 1);
    EXPECT_EQ(copy.drawMode(), kAlternative);
    EXPECT_EQ(copy.pointCount(), 3);
    // The copy is in none of the section's lists, yet its numbers resolve, because it keeps both
    // the owner and the mode they are looked up with.
    EXPECT_EQ(copy.pointAt(2), section.pointAt(2, kAlternative));
    const VdRsGeologySectionPoint node(*section.pointAt(0, kAlternative));
    EXPECT_EQ(node.ownerSection(), &section);
    EXPECT_EQ(borderNumbersOf(node), (std::vector<long>{1, 3}));
    EXPECT_EQ(node.topElementNumber(), 1);
}

// ---------------------------------------------------------------------------------------------
// The section's sets

TEST_F(SectionTest, SetsNewSectionAndModesOutsideTheTwoSets)
{
    VdDbGeologySection section;
    EXPECT_EQ(section.autoCorrelationMode(), 1);
    EXPECT_EQ(section.isCorrect(), 0);
    EXPECT_TRUE(section.geologyExtendedDataId().isNull());
    EXPECT_EQ(section.labelSet().labelCount(), 0);
    EXPECT_EQ(section.labelSet().ownerDbObject(), &section);
    EXPECT_EQ(section.isBoreholeElementDraging(), 0);
    // A value that names neither set. Calls with it have to be harmless: nothing stored, nothing
    // found, nothing removed.
    const auto other = static_cast<VdGo::SectionDrawMode>(2);
    // The refused append leaves ownership with the caller, so the unique_ptr has to free the node.
    // For a mode the section accepts, as in buildNetwork, the section takes the record over.
    auto node = std::make_unique<VdRsGeologySectionPoint>();
    section.pointAppend(node.get(), other);
    EXPECT_EQ(section.pointCount(other), 0);
    EXPECT_EQ(section.pointAt(0, other), nullptr);
    // Makes sure the node was not put into one of the real sets as a fallback.
    EXPECT_EQ(section.pointCount(kMain) + section.pointCount(kAlternative), 0);
    EXPECT_EQ(node->ownerDbObject(), nullptr); // the caller keeps it
    section.pointRemoveAll(other);
    section.stratumRemoveAll(other);
    EXPECT_EQ(section.borderAtNumber(1, other), nullptr);
}

TEST_F(SectionTest, SetsRemovalsDetachTheRecordsPartners)
{
    VdDbGeologySection section;
    buildNetwork(section, kMain);
    buildNetwork(section, kAlternative);

    // Border 3 runs through nodes 3 and 0 and bounds stratum 2.
    section.borderRemoveAt(2, kMain);
    EXPECT_EQ(section.borderCount(kMain), 2);
    EXPECT_EQ(borderNumbersOf(*section.pointAt(0, kMain)), (std::vector<long>{1}));
    EXPECT_EQ(borderNumbersOf(*section.pointAt(3, kMain)), (std::vector<long>{2}));
    EXPECT_EQ(borderNumbersOf(*section.stratumAt(1, kMain)), (std::vector<long>{1}));
    // The other set is untouched.
    EXPECT_EQ(borderNumbersOf(*section.pointAt(0, kAlternative)), (std::vector<long>{1, 3}));

    // Removing node 2 takes it out of borders 1 and 2.
    section.pointRemoveAt(2, kMain);
    EXPECT_EQ(section.pointCount(kMain), 3);
    EXPECT_EQ(section.borderAtNumber(1, kMain)->pointCount(), 2);
    EXPECT_EQ(section.borderAtNumber(2, kMain)->pointCount(), 1);
    // The removal moves node 3 down to place 2 but does not renumber it, so border 2, which now
    // lists just number 3, still finds it.
    EXPECT_EQ(section.borderAtNumber(2, kMain)->pointAt(0), section.pointAt(2, kMain));

    // Removing a stratum empties its own list only; removing all empties the borders' lists.
    section.stratumRemoveAt(0, kAlternative);
    // Border 1 goes on listing stratum 1 after that stratum is gone. Code that walks a border's
    // strata must therefore expect a number that resolves to nothing.
    EXPECT_EQ(section.borderAt(0, kAlternative)->stratumCount(), 2);
    section.stratumRemoveAll(kAlternative);
    for (int b = 0; b < section.borderCount(kAlternative); ++b)
        EXPECT_EQ(section.borderAt(b, kAlternative)->stratumCount(), 0);
    EXPECT_EQ(section.stratumCount(kAlternative), 0);

    // The nodes and strata themselves stay; what goes is their border lists.
    section.borderRemoveAll(kMain);
    for (int j = 0; j < section.pointCount(kMain); ++j)
        EXPECT_EQ(section.pointAt(j, kMain)->borderCount(), 0);
    EXPECT_EQ(section.stratumAt(0, kMain)->borderCount(), 0);
    section.pointRemoveAll(kMain);
    EXPECT_EQ(section.pointCount(kMain), 0);
}

// ---------------------------------------------------------------------------------------------
// Filing

// The section's own part written by hand for a stored version: the styled entity's record,
// the version, then the items that version holds.
struct StoredSection
{
    Adesk::UInt32 version = 7;
    AcDbObjectId legacy;
    AcDbObjectId data;
    // The sequence of writes is the stored format, so items must not be reordered. The inherited
    // part is filed from the base passed in, which lets the stream be read back into that same
    // section.
    std::vector<std::uint8_t> bytes(const VdDbGeologySection& base) const
    {
        vdhost::DwgMemoryFiler out(AcDb::kFileFiler, base.database());
        EXPECT_EQ(base.VdDbStyleEntity::dwgOutFields(&out), Acad::eOk);
        out.writeUInt32(version);
        if (version == 0)
            return out.bytes();
        // Versions 1 to 5 hold this id ahead of the sets. From version 6 on it is absent, and
        // another id is written near the end instead.
        if (version <= 5)
            out.writeHardPointerId(legacy);
        // Main set: one borehole node, no strata, no borders; edges (−1 | 1): numbers that
        // name the one node (a number past it is refused).
        out.writeInt32(1);
        out.writeUInt32(1);
        out.writeInt32(0);
        out.writeInt32(VdRsGeologySectionPoint::kTypeBorehole);
        out.writePoint2d(AcGePoint2d(5, 95));
        out.writeSoftPointerId(AcDbObjectId::kNull);
        out.writeInt32(2);
        out.writeInt32(3);
        AcGeDwgIO::outFields(&out, AcGeIntArray());
        out.writeInt32(kMain);
        out.writeInt32(0);
        out.writeInt32(0);
        AcGeIntArray ends, starts;
        ends.append(-1);
        starts.append(1);
        AcGeDwgIO::outFields(&out, ends);
        AcGeDwgIO::outFields(&out, starts);
        // Alternative set: one stratum filed with version 0.
        out.writeInt32(0);
        out.writeInt32(1);
        // A stratum record of version 0 ends with its version, so the zero written next is already
        // the border count of the set.
        out.writeUInt32(0);
        out.writeInt32(0);
        AcGeDwgIO::outFields(&out, AcGeIntArray());
        AcGeDwgIO::outFields(&out, AcGeIntArray());
        // Read back as isCorrect, which the test expects to be 1; a new section has 0.
        out.writeBoolean(true);
        VdRsGeologySectionLabelSet().dwgOutFields(&out);
        // One descriptive record stored as first, third, second, fifth, fourth.
        out.writeInt32(1);
        // The values all differ, so a swapped pair shows up: they must come back as borehole 1,
        // elements 2003, attribute1 11, attribute4 55 and attribute3 44.
        for (int value : {1, 2003, 11, 55, 44})
            out.writeInt32(value);
        out.writeInt32(1);
        for (int value : {1, 1, 1})
            out.writeInt32(value);
        AcGeDwgIO::outFields(&out, AcGePoint2dArray());
        AcGeDwgIO::outFields(&out, AcGeIntArray());
        // From here on each version adds its items after those of the version before, so the
        // conditions build up: version 3 writes the items of 2 and 3, version 7 all of them.
        if (version >= 2)
        {
            // The auto correlation mode. It differs from the default 1, so the test can tell a
            // value read from one left alone.
            out.writeInt32(3);
            AcGeDwgIO::outFields(&out, AcGeIntArray());
        }
        if (version >= 3)
        {
            AcGePoint2dArray top;
            top.append(AcGePoint2d(0, 100));
            AcGeDwgIO::outFields(&out, top);
            AcGeDwgIO::outFields(&out, AcGePoint2dArray());
            out.writeInt32(0);
        }
        if (version >= 4)
        {
            AcGeIntArray elements;
            elements.append(4);
            AcGeDwgIO::outFields(&out, elements);
            AcGeDwgIO::outFields(&out, AcGeIntArray());
            out.writeInt32(0);
        }
        if (version >= 5)
        {
            AcGeDwgIO::outFields(&out, AcGePoint2dArray());
            AcGeDwgIO::outFields(&out, AcGePoint2dArray());
            AcGeDwgIO::outFields(&out, AcGeIntArray());
        }
        if (version >= 6)
            out.writeHardPointerId(data);
        if (version >= 7)
        {
            AcGeIntArray profile;
            profile.append(9);
            AcGeDwgIO::outFields(&out, profile);
        }
        return out.bytes();
    }
};

TEST_F(SectionTest, OlderVersionsReadWhatTheyHoldAndNewerAreRefused)
{
    const AcDbObjectId site = addSite();
    auto* fresh = new VdDbGeologySection;
    const AcDbObjectId id = addToModelSpace(fresh);
    AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForWrite);
    StoredSection stored;
    // Both ids name the same site, so whether the section ends up with an extended data id depends
    // on the stored version and not on the id.
    stored.legacy = site;
    stored.data = site;
    // The oldest version with contents, the last with the early id, the first with the late one,
    // and the current version.
    for (Adesk::UInt32 version : {1u, 5u, 6u, 7u})
    {
        SCOPED_TRACE(version);
        stored.version = version;
        // A new section for each version, so items missing from an older stream show their
        // defaults and not values left by the previous read.
        auto* target = new VdDbGeologySection;
        const AcDbObjectId targetId = addToModelSpace(target);
        AcDbObjectPointer<VdDbGeologySection> open(targetId, AcDb::kForWrite);
        ASSERT_EQ(readInto(*open, stored.bytes(*open)), Acad::eOk);
        ASSERT_EQ(open->pointCount(kMain), 1);
        EXPECT_EQ(open->pointAt(0, kMain)->position(), AcGePoint2d(5, 95));
        EXPECT_EQ(open->pointAt(0, kMain)->bottomElementNumber(), 3);
        ASSERT_EQ(open->stratumCount(kAlternative), 1);
        EXPECT_EQ(open->stratumAt(0, kAlternative)->number(), -1); // a version-0 record
        EXPECT_EQ(open->edgeEnds(kMain)[0], -1);
        EXPECT_EQ(open->isCorrect(), 1);
        ASSERT_EQ(open->descriptive().length(), 1);
        const DescriptiveAdjectives record = open->descriptive()[0];
        EXPECT_EQ(record.borehole, 1);
        EXPECT_EQ(record.elements, 2003);
        EXPECT_EQ(record.attribute1, 11);
        EXPECT_EQ(record.attribute3, 44);
        EXPECT_EQ(record.attribute4, 55);
        EXPECT_EQ(open->autoCorrelationMode(), version >= 2 ? 3 : 1);
        EXPECT_EQ(open->topLine().length(), version >= 3 ? 1 : 0);
        EXPECT_EQ(open->correlationElementCount(), version >= 4 ? 1 : 0);
        // For versions 1 and 5 the stream does carry an id, the early one, but it must not turn up
        // as the extended data id.
        EXPECT_EQ(open->geologyExtendedDataId(), version >= 6 ? site : AcDbObjectId::kNull);
    }

    // A newer version is refused and changes nothing.
    stored.version = 8;
    // Filing the section before and after compares all that it files at once, with no need to
    // check fields one by one. The version 8 stream is otherwise complete, as it meets the same
    // conditions as 7, so the refusal comes from the number alone.
    const std::vector<std::uint8_t> before = filed(*section);
    EXPECT_EQ(readInto(*section, stored.bytes(*section)), Acad::eMakeMeProxy);
    EXPECT_EQ(filed(*section), before);
}

TEST_F(SectionTest, RoundTripOfBothSetsAndDamagedStreamsChangeNothing)
{
    auto* fresh = new VdDbGeologySection;
    buildNetwork(*fresh, kMain);
    buildNetwork(*fresh, kAlternative, 500.0);
    fresh->correlationElementAppend(2);
    // Not the default 1, so the last check of this test proves that the mode was read.
    fresh->setAutoCorrelationMode(static_cast<VdGo::AutoCorrelationMode>(2));
    const AcDbObjectId id = addToModelSpace(fresh);
    AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForWrite);
    const std::vector<std::uint8_t> bytes = filed(*section);

    auto* other = new VdDbGeologySection;
    // The target starts with different contents, one set shifted by 7, so even a partly applied
    // read would change its filed bytes.
    buildNetwork(*other, kMain, 7.0);
    const AcDbObjectId otherId = addToModelSpace(other);
    AcDbObjectPointer<VdDbGeologySection> target(otherId, AcDb::kForWrite);
    const std::vector<std::uint8_t> held = filed(*target);

    // Every cut of the stream is refused and leaves the target as it was.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 7)
    {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_NE(readInto(*target, part), Acad::eOk) << cut;
        // Stops at the first difference, because later cuts would be compared against a target
        // that has already changed.
        ASSERT_EQ(filed(*target), held) << cut;
    }
    // A node count far beyond what the stream holds is refused before anything is made.
    std::vector<std::uint8_t> huge = StoredSection().bytes(*target);
    // Files the inherited part alone, just to learn its length and so where the section's own
    // items begin.
    vdhost::DwgMemoryFiler base(AcDb::kFileFiler, db);
    ASSERT_EQ(target->VdDbStyleEntity::dwgOutFields(&base), Acad::eOk);
    // Each item is a tag byte and its value: the version, then the node count.
    const std::size_t countAt = base.bytes().size() + 6;
    // Confirms that the offset hits the count's low byte before the stream is altered; a change in
    // the layout would stop the test here.
    ASSERT_EQ(huge[countAt], 1);
    // The count is stored low byte first, so this sets its top byte and turns 1 into 0x7f000001,
    // or 2130706433. It stays positive, so a test for negative counts alone would not catch it.
    huge[countAt + 3] = 0x7f;
    EXPECT_NE(readInto(*target, huge), Acad::eOk);
    EXPECT_EQ(filed(*target), held);

    ASSERT_EQ(readInto(*target, bytes), Acad::eOk);
    // The same stream is read whole after all the refusals, and the target then files the very
    // same bytes: its earlier main set was replaced, not added to.
    EXPECT_EQ(filed(*target), bytes);
    EXPECT_EQ(target->pointCount(kAlternative), 4);
    EXPECT_EQ(target->pointAt(3, kAlternative)->position(), AcGePoint2d(530, 97));
    // The records read belong to the section that read them, so their numbers resolve in the
    // target and not in the section that filed the stream.
    EXPECT_EQ(target->pointAt(0, kAlternative)->ownerSection(), target.object());
    EXPECT_EQ(target->borderAt(0, kMain)->pointAt(1), target->pointAt(1, kMain));
    EXPECT_EQ(target->autoCorrelationMode(), 2);
}

TEST_F(SectionTest, CopyACopyOwnsCopiesOfBothSetsAndItsLabelSet)
{
    VdDbGeologySection source;
    buildNetwork(source, kMain);
    buildNetwork(source, kAlternative, 50.0);
    source.correlationElementAppend(3);
    // Set to show that this state stays behind: the copy must answer 0, while the correlation
    // elements do come across.
    source.setBoreholeElementDraging(1);
    std::unique_ptr<VdDbGeologySection> copy(VdDbGeologySection::cast(source.clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->isBoreholeElementDraging(), 0);
    EXPECT_EQ(copy->correlationElementCount(), 1);
    EXPECT_EQ(copy->labelSet().ownerDbObject(), copy.get());
    for (VdGo::SectionDrawMode mode : {kMain, kAlternative})
    {
        ASSERT_EQ(copy->pointCount(mode), 4);
        ASSERT_EQ(copy->borderCount(mode), 3);
        ASSERT_EQ(copy->stratumCount(mode), 2);
        for (int j = 0; j < 4; ++j)
        {
            EXPECT_NE(copy->pointAt(j, mode), source.pointAt(j, mode));
            EXPECT_EQ(copy->pointAt(j, mode)->ownerSection(), copy.get());
            EXPECT_EQ(copy->pointAt(j, mode)->position(), source.pointAt(j, mode)->position());
        }
        // The copied border lists numbers, and with the copy as owner they lead to the copy's own
        // nodes. A border that kept the source as owner would return the source's node.
        EXPECT_EQ(copy->borderAt(0, mode)->pointAt(2), copy->pointAt(2, mode));
    }
    // Assigning a section to itself changes nothing.
    VdDbGeologySection& self = *copy;
    *copy = self;
    // An assignment that emptied the lists before copying would leave no nodes here.
    EXPECT_EQ(copy->pointCount(kMain), 4);
}
} // namespace vdDbGeologySectionTest
