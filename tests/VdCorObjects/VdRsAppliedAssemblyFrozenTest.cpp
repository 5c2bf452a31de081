// Freezing a computed section into the assembly-level record (merged points, links and shapes
// joined to them, numbering, codes) and editing the frozen set: breaking links, adding and
// removing points and links.

#include "SubassemblyDrawingTest.h"

#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedAssemblyTestAccess.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"
#include "VdRsParamValue.h"

#include "CorridorCodes.h"
#include "PlainObjectIds.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGeContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <string>
#include <vector>

namespace vdRsAppliedAssemblyFrozenTest
{
using Access = VdRsAppliedAssemblyTestAccess;
using corridorCodes::codes;

// Ids of plain objects of a drawing of the test's own, made on demand in slot order, so that
// they order the table as they are numbered.
class FrozenTest : public ::testing::Test
{
protected:
    AcDbObjectId idOf(int slot)
    {
        while (static_cast<int>(ids.size()) <= slot)
            ids.push_back(plainObjectIds::add(db));
        return ids[static_cast<size_t>(slot)];
    }

    // A record of the table for the subassembly of the slot, bound to it.
    VdRsAppliedSubassembly* add(VdRsAppliedAssembly& assembly, int slot)
    {
        VdRsAppliedSubassembly* record = Access::add(assembly, idOf(slot));
        record->setBaseSubassemblyId(idOf(slot));
        return record;
    }

    // Lanes A, B, C chained edge to base: (0, 0) to (3.5, -0.07), on to (6, -0.17), on to
    // (7, 0.33).
    void chainedLanes(VdRsAppliedAssembly& assembly);
    // The chained lanes frozen: the frozen set.
    VdRsAppliedSubassembly* frozenLanes(VdRsAppliedAssembly& assembly)
    {
        chainedLanes(assembly);
        assembly.setModeCalculated(0);
        return Access::frozen(assembly);
    }

    AcDbDatabase db;
    std::vector<AcDbObjectId> ids;
};

// A lane of width w and grade g from its base: point 0 "Crown" at the base, point 1 "ETW" at
// base + (w, w g), link 0 "Top" between them.
void lane(VdRsAppliedSubassembly& record, double offset, double elevation, double w, double g)
{
    record.addPoint(offset, elevation, 0, codes({L"Crown"}));
    record.addPoint(offset + w, elevation + w * g, 1, codes({L"ETW"}));
    record.addLink(0, 1, 0, codes({L"Top"}));
}

void FrozenTest::chainedLanes(VdRsAppliedAssembly& assembly)
{
    VdRsAppliedSubassembly* a = add(assembly, 1);
    lane(*a, 0.0, 0.0, 3.5, -0.02);
    const VdRsCorridorPoint* edgeA = a->pointByNumber(1);
    VdRsAppliedSubassembly* b = add(assembly, 2);
    lane(*b, edgeA->offset(), edgeA->elevation(), 2.5, -0.04);
    const VdRsCorridorPoint* edgeB = b->pointByNumber(1);
    lane(*add(assembly, 3), edgeB->offset(), edgeB->elevation(), 1.0, 0.5);
}

std::vector<std::wstring> codeTexts(const VdRsCorridorElement* element)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < element->codesCount(); ++i)
        texts.emplace_back(static_cast<const wchar_t*>(element->codeAt(i)));
    return texts;
}

void expectAt(const VdRsCorridorPoint* point, double offset, double elevation)
{
    ASSERT_NE(point, nullptr);
    EXPECT_NEAR(point->offset(), offset, 1e-12);
    EXPECT_NEAR(point->elevation(), elevation, 1e-12);
}

TEST_F(FrozenTest, FreezingMergesTheSharedEdgesOfChainedLanes)
{
    VdRsAppliedAssembly assembly;
    chainedLanes(assembly);
    EXPECT_EQ(assembly.isModeCalculated(), 1);
    assembly.setModeCalculated(0);
    EXPECT_EQ(assembly.isModeCalculated(), 0);

    AcArray<VdRsCorridorPoint*> points;
    AcArray<VdRsCorridorLink*> links;
    assembly.getPoints(points);
    assembly.getLinks(links);
    ASSERT_EQ(points.length(), 4);
    ASSERT_EQ(links.length(), 3);
    const double at[4][2] = {{0, 0}, {3.5, -0.07}, {6, -0.17}, {7, 0.33}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[i]->number(), i);
        expectAt(points[i], at[i][0], at[i][1]);
        EXPECT_EQ(points[i]->ownerAppliedSubassembly(), Access::frozen(assembly));
    }
    // The edge of one lane and the base of the next: the first one's codes, then the new ones.
    EXPECT_EQ(codeTexts(points[1]), (std::vector<std::wstring>{L"ETW", L"Crown"}));
    EXPECT_EQ(codeTexts(points[0]), (std::vector<std::wstring>{L"Crown"}));
    // Each link joins two frozen points in turn, numbered by its place.
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(links[i]->number(), i);
        EXPECT_EQ(links[i]->startPoint(), points[i]);
        EXPECT_EQ(links[i]->endPoint(), points[i + 1]);
        EXPECT_EQ(codeTexts(links[i]), (std::vector<std::wstring>{L"Top"}));
    }
    // The computed results stay as they were.
    EXPECT_EQ(assembly.appliedSubassembly(idOf(2))->points().length(), 2);
    EXPECT_EQ(assembly.appliedSubassembly(idOf(2))->links()[0]->startPoint(),
              assembly.appliedSubassembly(idOf(2))->points()[0]);

    // Freezing again while frozen changes nothing, an edit included; calculating again empties
    // the frozen set and the section reads the computed results.
    assembly.breakLink(1, 0.4);
    assembly.setModeCalculated(0);
    EXPECT_EQ(Access::frozen(assembly)->points().length(), 5);
    assembly.setModeCalculated(1);
    EXPECT_EQ(Access::frozen(assembly)->points().length(), 0);
    EXPECT_EQ(Access::frozen(assembly)->links().length(), 0);
    assembly.getPoints(points);
    EXPECT_EQ(points.length(), 6);
}

TEST_F(FrozenTest, BreakingALinkAddsThePointAndTheRest)
{
    VdRsAppliedAssembly assembly;
    VdRsAppliedSubassembly* frozen = frozenLanes(assembly);
    VdRsCorridorPoint* laneEnd = frozen->points()[2];

    assembly.breakLink(1, 0.4);
    ASSERT_EQ(frozen->points().length(), 5);
    VdRsCorridorPoint* added = frozen->points()[4];
    expectAt(added, 4.5, -0.11);
    EXPECT_EQ(added->number(), 4);
    EXPECT_EQ(added->codesCount(), 0);
    EXPECT_EQ(added->station(), 0.0);
    ASSERT_EQ(frozen->links().length(), 4);
    EXPECT_EQ(frozen->linkByNumber(1)->endPoint(), added);
    VdRsCorridorLink* rest = frozen->links()[3];
    EXPECT_EQ(rest->number(), 3);
    EXPECT_EQ(rest->startPoint(), added);
    EXPECT_EQ(rest->endPoint(), laneEnd);
    EXPECT_EQ(codeTexts(rest), (std::vector<std::wstring>{L"Top"}));
    EXPECT_EQ(rest->ownerAppliedSubassembly(), frozen);

    // Breaking the first half again at its middle: a point already at that place is reused.
    const VdRsCorridorPoint* from = frozen->linkByNumber(1)->startPoint();
    frozen->addPoint(from->offset() + (added->offset() - from->offset()) * 0.5,
                     from->elevation() + (added->elevation() - from->elevation()) * 0.5, 50, codes({L"Mid"}));
    assembly.breakLink(1, 0.5);
    EXPECT_EQ(frozen->points().length(), 6);
    EXPECT_STREQ(frozen->linkByNumber(1)->endPoint()->codeAt(0), L"Mid");
}

// What a break leaves alone: a number no link bears, the calculated mode, a place at either
// end, a fraction that is no number, a link without both ends.
TEST_F(FrozenTest, BreaksThatChangeNothing)
{
    struct Case
    {
        const char* what;
        int link;
        double fraction;
        int calculated;
        bool looseEnd;
    };
    const Case cases[] = {
        {"unknown number", 7, 0.5, 0, false}, {"calculated", 1, 0.5, 1, false}, {"at the start", 1, 0.0, 0, false},
        {"at the end", 1, 1.0, 0, false},     {"not a number", 1, NAN, 0, false}, {"loose end", 1, 0.5, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VdRsAppliedAssembly assembly;
        VdRsAppliedSubassembly* frozen = frozenLanes(assembly);
        if (c.looseEnd)
            frozen->linkByNumber(1)->setEndPoint(nullptr);
        if (c.calculated != 0)
            Access::setMode(assembly, 1);
        assembly.breakLink(c.link, c.fraction);
        EXPECT_EQ(frozen->points().length(), 4);
        EXPECT_EQ(frozen->links().length(), 3);
    }
}

// A fraction outside 0 to 1 places the point on the line beyond the ends.
TEST_F(FrozenTest, BreakingBeyondTheEndsExtendsTheLine)
{
    VdRsAppliedAssembly assembly;
    const VdRsAppliedSubassembly* frozen = frozenLanes(assembly);
    assembly.breakLink(0, -1.0);
    expectAt(frozen->points().last(), -3.5, 0.07);
}

// Shapes along a broken link: a shape with the two ends in turn takes the point between them;
// a shape the link closes (last corner to first) takes it at the end of its outline, and no
// later shape is visited.
TEST_F(FrozenTest, BreakingALinkUpdatesTheOutlinesAlongIt)
{
    VdRsAppliedAssembly assembly;
    VdRsAppliedSubassembly* record = add(assembly, 1);
    record->addPoint(0, 0, 0, codes({}));
    record->addPoint(4, 0, 1, codes({}));
    record->addPoint(4, -1, 2, codes({}));
    record->addPoint(0, -1, 3, codes({}));
    record->addLink(0, 1, 0, codes({L"Top"}));
    const auto shape = [record](std::initializer_list<int> corners) {
        AcArray<int> numbers;
        for (const int number : corners)
            numbers.append(number);
        ASSERT_EQ(record->addShape(numbers, codes({L"Pave"})), 1);
    };
    shape({0, 1, 2});    // the link between the first two corners
    shape({1, 2, 3, 0}); // the link closes the outline
    shape({0, 1, 3});    // would take the point, but the walk has ended
    assembly.setModeCalculated(0);

    assembly.breakLink(0, 0.25);
    const VdRsAppliedSubassembly* frozen = Access::frozen(assembly);
    const VdRsCorridorPoint* added = frozen->points().last();
    expectAt(added, 1.0, 0.0);
    const auto numbers = [](const VdRsCorridorShape* s) {
        std::vector<long> list;
        for (const VdRsCorridorPoint* corner : s->points())
            list.push_back(corner->number());
        return list;
    };
    EXPECT_EQ(numbers(frozen->shapes()[0]), (std::vector<long>{0, 4, 1, 2}));
    EXPECT_EQ(numbers(frozen->shapes()[1]), (std::vector<long>{1, 2, 3, 0, 4}));
    EXPECT_EQ(numbers(frozen->shapes()[2]), (std::vector<long>{0, 1, 3}));
}

// Points within the global tolerance merge, farther ones stay apart; codes that differ only in
// case merge into the form met first; shapes of the section are joined to the merged points.
TEST_F(FrozenTest, MergingFollowsTheGlobalToleranceAndIgnoresCase)
{
    const AcGeTol saved = AcGeContext::gTol;
    AcGeContext::gTol.setEqualPoint(1e-3);
    struct Case
    {
        double shift;
        int points;
    };
    for (const Case c : {Case{0.0009, 3}, Case{0.0011, 4}, Case{-0.0009, 3}})
    {
        SCOPED_TRACE(c.shift);
        VdRsAppliedAssembly assembly;
        VdRsAppliedSubassembly* first = add(assembly, 1);
        first->addPoint(0, 0, 0, codes({}));
        first->addPoint(2, 0, 1, codes({L"ETW", L"Кромка"}));
        VdRsAppliedSubassembly* second = add(assembly, 2);
        second->addPoint(2 + c.shift, 0, 0, codes({L"etw", L"Shoulder", L"кромка"}));
        second->addPoint(2, -1, 1, codes({}));
        AcArray<int> corners;
        for (const int number : {0, 1})
            corners.append(number);
        corners.append(0);
        // Two distinct corners and the first again: the shape is made from the second record's
        // two points (its third corner repeats the first).
        ASSERT_EQ(second->addShape(corners, codes({L"Pave"})), 1);

        assembly.setModeCalculated(0);
        const VdRsAppliedSubassembly* frozen = Access::frozen(assembly);
        ASSERT_EQ(frozen->points().length(), c.points);
        if (c.points == 3)
        {
            EXPECT_EQ(codeTexts(frozen->points()[1]), (std::vector<std::wstring>{L"ETW", L"Кромка", L"Shoulder"}));
            EXPECT_EQ(frozen->shapes()[0]->points()[0], frozen->points()[1]);
        }
        for (const VdRsCorridorPoint* corner : frozen->shapes()[0]->points())
            EXPECT_TRUE(frozen->points().contains(const_cast<VdRsCorridorPoint*>(corner)));
    }
    AcGeContext::gTol = saved;
}

// Many points at one place and a few apart: one frozen point per place, numbered in merging
// order, every link rejoined; the grid finds neighbours across cell borders.
TEST_F(FrozenTest, FreezingManyResultsKeepsOnePointPerPlace)
{
    VdRsAppliedAssembly assembly;
    constexpr int kRecords = 200;
    for (int i = 0; i < kRecords; ++i)
    {
        VdRsAppliedSubassembly* record = add(assembly, i);
        // Each record from its own place to the next; places 0.1 apart, just off a multiple of
        // the tolerance so neighbouring cells matter.
        record->addPoint(i * 0.1, 0, 0, codes({}));
        record->addPoint((i + 1) * 0.1 + 1e-11 * (i % 2 == 0 ? 1 : -1), 0, 1, codes({}));
        record->addLink(0, 1, 0, codes({}));
    }
    assembly.setModeCalculated(0);
    const VdRsAppliedSubassembly* frozen = Access::frozen(assembly);
    ASSERT_EQ(frozen->points().length(), kRecords + 1);
    for (int i = 0; i <= kRecords; ++i)
    {
        EXPECT_EQ(frozen->points()[i]->number(), i);
        EXPECT_NEAR(frozen->points()[i]->offset(), i * 0.1, 1e-9);
    }
    for (int i = 0; i < kRecords; ++i)
    {
        EXPECT_EQ(frozen->links()[i]->startPoint(), frozen->points()[i]);
        EXPECT_EQ(frozen->links()[i]->endPoint(), frozen->points()[i + 1]);
    }
}

// Elements added by hand go to the record of their own subassembly, else to the frozen set,
// with the first number from 100 that none there bears; a point numbered 10000 does not take
// every number. Without a free number the element is dropped; an element already held stays.
TEST_F(FrozenTest, AddedElementsTakeTheFirstFreeNumberFrom100)
{
    VdRsAppliedAssembly assembly;
    VdRsAppliedSubassembly* frozen = frozenLanes(assembly);
    frozen->addPoint(9, 9, 100, codes({}));
    frozen->addPoint(9, 8, 10000, codes({}));

    auto* free = new VdRsCorridorPoint();
    free->set(1, 1);
    assembly.addPoint(free);
    EXPECT_EQ(free->number(), 101);
    EXPECT_EQ(frozen->points().last(), free);
    EXPECT_EQ(free->ownerAppliedSubassembly(), frozen);

    // A point of the lane B's result goes back to lane B's record.
    VdRsAppliedSubassembly* laneB = assembly.appliedSubassembly(idOf(2));
    auto* ofB = new VdRsCorridorPoint(*laneB->points()[0]);
    assembly.addPoint(ofB);
    EXPECT_EQ(ofB->number(), 100);
    EXPECT_EQ(laneB->points().last(), ofB);

    auto* link = new VdRsCorridorLink();
    link->setStartPoint(frozen->points()[0]);
    link->setEndPoint(free);
    assembly.addLink(link);
    EXPECT_EQ(link->number(), 100);
    EXPECT_EQ(frozen->links().last(), link);

    // An element a record holds already is left where it is (taking it again would own it
    // twice), whichever record that is.
    const int frozenPoints = frozen->points().length();
    assembly.addPoint(free);
    assembly.addPoint(laneB->points()[1]);
    assembly.addLink(frozen->links()[0]);
    EXPECT_EQ(frozen->points().length(), frozenPoints);
    EXPECT_EQ(free->number(), 101);
    EXPECT_EQ(laneB->points().length(), 3);
    EXPECT_EQ(laneB->points()[1]->number(), 1);
    EXPECT_EQ(frozen->links()[0]->number(), 0);

    // Every number from 100 to 9999 borne: the element is deleted (the sanitizer sees a leak
    // otherwise) and the record unchanged.
    VdRsAppliedSubassembly* laneC = assembly.appliedSubassembly(idOf(3));
    for (int number = 100; number <= 9999; ++number)
        laneC->addLink(0, 1, number, codes({}));
    auto* refused = new VdRsCorridorLink(*laneC->links()[0]);
    assembly.addLink(refused);
    EXPECT_EQ(laneC->links().length(), 1 + 9900);
}

// A frozen set whose last point bears 10000: breaking a link gives the new point a number no
// point bears, so a link filed by number reads back at the new point.
TEST_F(FrozenTest, BreakingGivesNumbersNoElementBears)
{
    VdRsAppliedAssembly assembly;
    VdRsAppliedSubassembly* frozen = frozenLanes(assembly);
    frozen->addPoint(20, 0, 10000, codes({}));
    assembly.breakLink(0, 0.5);
    VdRsCorridorPoint* added = frozen->points().last();
    expectAt(added, 1.75, -0.035);
    EXPECT_EQ(added->number(), 4);
    EXPECT_EQ(frozen->links().last()->number(), 3);

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(frozen->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsAppliedSubassembly read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    expectAt(read.linkByNumber(0)->endPoint(), 1.75, -0.035);
    expectAt(read.linkByNumber(3)->startPoint(), 1.75, -0.035);
}

// Removing a frozen point takes every link and shape that uses it; in the calculated mode
// nothing changes. A link is removed only from the frozen set.
TEST_F(FrozenTest, RemovingPointsAndLinks)
{
    VdRsAppliedAssembly assembly;
    chainedLanes(assembly);
    VdRsCorridorPoint* computed = assembly.appliedSubassembly(idOf(1))->points()[1];
    assembly.removePoint(computed);
    EXPECT_EQ(assembly.appliedSubassembly(idOf(1))->points().length(), 2);

    assembly.setModeCalculated(0);
    VdRsAppliedSubassembly* frozen = Access::frozen(assembly);
    AcArray<int> corners;
    for (const int number : {0, 1, 3})
        corners.append(number);
    ASSERT_EQ(frozen->addShape(corners, codes({})), 1);
    corners[0] = 2;
    ASSERT_EQ(frozen->addShape(corners, codes({})), 1);

    assembly.removePoint(frozen->points()[0]);
    EXPECT_EQ(frozen->points().length(), 3);
    ASSERT_EQ(frozen->links().length(), 2);
    EXPECT_EQ(frozen->links()[0]->number(), 1);
    ASSERT_EQ(frozen->shapes().length(), 1);

    // A computed point is no frozen one: only what uses it goes, and none does.
    assembly.removePoint(computed);
    EXPECT_EQ(frozen->points().length(), 3);

    assembly.removeLink(assembly.appliedSubassembly(idOf(2))->links()[0]);
    EXPECT_EQ(assembly.appliedSubassembly(idOf(2))->links().length(), 1);
    assembly.removeLink(frozen->links()[0]);
    EXPECT_EQ(frozen->links().length(), 1);
}

// Clearing: the frozen set loses everything; clearAll deletes every computed result.
TEST_F(FrozenTest, Clearing)
{
    VdRsAppliedAssembly assembly;
    const VdRsAppliedSubassembly* frozen = frozenLanes(assembly);
    assembly.clearAppliedSubassAdditionalForNoncalculatedMode();
    EXPECT_EQ(Access::frozen(assembly), frozen);
    EXPECT_EQ(frozen->points().length(), 0);
    EXPECT_TRUE(frozen->idBaseSubassembly().isNull());
    assembly.clearAll();
    EXPECT_EQ(assembly.appliedSubassembly(idOf(1)), nullptr);
    Access::setMode(assembly, 1);
    AcArray<VdRsCorridorPoint*> points;
    assembly.getPoints(points);
    EXPECT_EQ(points.length(), 0);
}
// The chained lanes computed by the engine from their entities: frozen into four points and
// three links, broken, filed and read back with the edit; while frozen a computation leaves
// the frozen set; calculated again, the next computation gives the six computed points.
// Assignment closes the subassemblies the record held open.
class EngineSectionTest : public SubassemblyDrawingTest
{
};

TEST_F(EngineSectionTest, AComputedSectionFreezesAndComputesAgain)
{
    const AcDbObjectId assemblyId = addAssembly(AcGePoint2d(0.0, 0.0));
    AcDbObjectId base;
    for (const auto& [width, grade] : {std::pair{3.5, -0.02}, std::pair{2.5, -0.04}, std::pair{1.0, 0.5}})
    {
        const AcDbObjectId id = addSubassembly(L"Lane", assemblyId, link(base, 1, 0), L"Полоса");
        change(id, [&](VdDbSubassembly& open) {
            for (const auto& [key, value] : {std::pair{L"w", width}, std::pair{L"g", grade}})
            {
                VdRsParamValue made;
                made.setKey(key);
                made.setValueDouble(value);
                open.setInputParamValue(made);
            }
        });
        base = id;
    }
    AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForRead);
    ASSERT_EQ(assembly.openStatus(), Acad::eOk);
    VdRsAppliedAssembly section;
    section.setDbAssembly(assembly.object());
    const AcArray<VdRsTarget*> noTargets;
    ASSERT_EQ(section.create(noTargets), 1);

    section.setModeCalculated(0);
    AcArray<VdRsCorridorPoint*> points;
    AcArray<VdRsCorridorLink*> links;
    section.getPoints(points);
    section.getLinks(links);
    ASSERT_EQ(points.length(), 4);
    EXPECT_EQ(links.length(), 3);
    expectAt(points[1], 3.5, -0.07);
    expectAt(points[3], 7.0, 0.33);
    section.breakLink(1, 0.4);
    section.getPoints(points);
    ASSERT_EQ(points.length(), 5);
    expectAt(points[4], 4.5, -0.11);

    ASSERT_EQ(section.update(noTargets), 1);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(section.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsAppliedAssembly read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    read.getPoints(points);
    read.getLinks(links);
    ASSERT_EQ(points.length(), 5);
    EXPECT_EQ(links.length(), 4);
    EXPECT_EQ(links[1]->endPoint(), points[4]);

    section.setModeCalculated(1);
    ASSERT_EQ(section.create(noTargets), 1);
    section.getPoints(points);
    EXPECT_EQ(points.length(), 6);

    // Assigning to a record that holds its subassemblies open closes them: nothing else would.
    section.openSubassemblies();
    EXPECT_EQ(section.areSubassembliesOpened(), 1);
    section = read;
    EXPECT_EQ(section.areSubassembliesOpened(), 0);
    AcDbObjectPointer<VdDbSubassembly> writable(base, AcDb::kForWrite);
    EXPECT_EQ(writable.openStatus(), Acad::eOk);
}
} // namespace vdRsAppliedAssemblyFrozenTest
