// The section engine: subassemblies computed in assembly order, pass after pass; base points
// from assembly offsets (with the section's shift entries and the offsets' targets) and from
// base subassemblies; values redefined in the section kept by update only; marker points;
// distance mode; the lists of applied subassemblies; and what the engine forgets after every
// hand-over (the elements and output values now owned by an applied subassembly).

#include "SectionEngineTestSupport.h"
#include "SubassemblyDrawingTest.h"
#include "VdRsAppliedAssemblyTestAccess.h"

#include "VdCrCalculatedState.h"
#include "VdDbAssembly.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsAssemblyOffset.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsParamValue.h"
#include "VdRsTarget.h"

#include "db/AcDbObjectPointer.h"

#include <memory>
#include <vector>

namespace vdRsAppliedAssemblyEngineTest
{
using sectionEngineTestSupport::pointOf;
using sectionEngineTestSupport::setDouble;

// A kind whose calculation always fails after adding a point and an output value: it counts
// the passes that try it.
class NeverKind : public VdCrSubassembly
{
public:
    CString baseClassName() const override { return L"Never"; }
    bool calculate(VdCrCalculatedState& state) override
    {
        ++calculations;
        const AcGePoint2d base = state.subassemblyBasePoint();
        state.addPoint(base.x, base.y, 0, AcArray<CString>());
        auto* value = new VdRsParamValue;
        value->setKey(L"lost");
        state.addOutputParameter(value, 1);
        return false;
    }
    int calculations = 0;
};

// A lane that may be calculated without its base ("free"): it then runs from the last base
// point set. It publishes the output value "o" (its width) and measures a distance to a
// surface of 100 plus its edge's elevation.
class FreeLaneKind : public TestLaneKind
{
public:
    FreeLaneKind() : TestLaneKind(L"FreeLane") {}
    bool canBeCalculatedWithoutBaseSubassembly(VdCrCalculatedState&) const override
    {
        ++withoutBase;
        return allowed;
    }
    bool calculate(VdCrCalculatedState& state) override
    {
        TestLaneKind::calculate(state);
        auto* value = new VdRsParamValue;
        value->setKey(L"o");
        value->setValueDouble(corridorTestKinds::inputDouble(state, L"w", 3.5));
        state.addOutputParameter(value, 1);
        return answer;
    }
    double distanceToSurface(VdCrCalculatedState& state) const override
    {
        const VdRsCorridorPoint* edge = state.pointAt(1);
        return edge != nullptr ? 100.0 + edge->elevation() : -1.0;
    }
    bool allowed = false;
    bool answer = true;
    mutable int withoutBase = 0;
};

class EngineTest : public SubassemblyDrawingTest
{
protected:
    void SetUp() override
    {
        SubassemblyDrawingTest::SetUp();
        never = new NeverKind;
        freeLane = new FreeLaneKind;
        vdcrRegisterSubassemblyBaseClass(never);
        vdcrRegisterSubassemblyBaseClass(freeLane);
        assemblyId = addAssembly(AcGePoint2d(0.0, 0.0));
    }

    // A lane on the main offset or on the point of a base subassembly, with its width and
    // grade set on the entity.
    AcDbObjectId addLane(const AcDbObjectId& base, double width, double grade, const wchar_t* kind = L"Lane",
                         const wchar_t* name = L"Полоса")
    {
        const AcDbObjectId id = addSubassembly(kind, assemblyId, link(base, 1, 0), name);
        change(id,
               [&](VdDbSubassembly& open)
               {
                   setDouble(open, L"w", width);
                   setDouble(open, L"g", grade);
               });
        return id;
    }

    // Runs `compute` on a section of the assembly (open for write as the owner is not).
    template <class Compute> auto run(VdRsAppliedAssembly& section, Compute compute)
    {
        AcDbObjectPointer<VdDbAssembly> open(assemblyId, AcDb::kForRead);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        section.setDbAssembly(open.object());
        const auto result = compute(section);
        section.setDbAssembly(nullptr);
        return result;
    }

    int create(VdRsAppliedAssembly& section, const AcArray<VdRsTarget*>& targets = AcArray<VdRsTarget*>())
    {
        return run(section, [&](VdRsAppliedAssembly& s) { return s.create(targets); });
    }
    int update(VdRsAppliedAssembly& section, const AcArray<VdRsTarget*>& targets = AcArray<VdRsTarget*>())
    {
        return run(section, [&](VdRsAppliedAssembly& s) { return s.update(targets); });
    }

    static void expectPoint(const AcGePoint2d& actual, double x, double y)
    {
        EXPECT_NEAR(actual.x, x, 1e-9);
        EXPECT_NEAR(actual.y, y, 1e-9);
    }

    NeverKind* never = nullptr;
    FreeLaneKind* freeLane = nullptr;
    AcDbObjectId assemblyId;
};

// Lanes chained A, B, C each on the outer point of the one before: the engine hands each its
// base point and forgets the elements it handed over, so the next lane, which adds the same
// point numbers without clearing the state, is not refused. update keeps a width redefined in
// the section; create computes from the entities' values again.
TEST_F(EngineTest, ChainedLanesCreateUpdateAndCreateAgain)
{
    const AcDbObjectId a = addLane(AcDbObjectId::kNull, 3.5, -0.02);
    const AcDbObjectId b = addLane(a, 2.5, -0.04);
    const AcDbObjectId c = addLane(b, 1.0, 0.5);

    VdRsAppliedAssembly section;
    ASSERT_EQ(create(section), 1);
    EXPECT_EQ(section.appliedSubassembliesCount(), 3);
    EXPECT_EQ(section.isCreated(), 1);
    expectPoint(pointOf(section, a, 1), 3.5, -0.07);
    expectPoint(pointOf(section, b, 1), 6.0, -0.17);
    expectPoint(pointOf(section, c, 1), 7.0, 0.33);
    for (const AcDbObjectId& id : {a, b, c})
    {
        const VdRsAppliedSubassembly* held = section.appliedSubassembly(id);
        EXPECT_TRUE(held->isUpdated());
        EXPECT_EQ(held->points().length(), 2);
        EXPECT_EQ(held->links().length(), 1);
        EXPECT_EQ(held->idBaseSubassembly(), id);
    }

    // The entities' own values are no values redefined in the section.
    EXPECT_EQ(section.haveChangedParams(), 0);
    VdRsParamValue redefined;
    redefined.setKey(L"w");
    redefined.setValueDouble(3.0);
    redefined.setRedifined(1);
    section.appliedSubassembly(b)->addParamChanged(&redefined, 1);
    EXPECT_EQ(section.haveChangedParams(), 1);
    ASSERT_EQ(update(section), 1);
    expectPoint(pointOf(section, b, 1), 6.5, -0.19);
    expectPoint(pointOf(section, c, 1), 7.5, 0.31);

    ASSERT_EQ(create(section), 1);
    expectPoint(pointOf(section, c, 1), 7.0, 0.33);
    // The value redefined in the section outlives the computations.
    EXPECT_EQ(section.appliedSubassembly(b)->changedParamByKey(L"w")->valueDouble(), 3.0);
}

// Output values go with the elements to the applied subassembly of the kind that made them:
// the next subassembly's hand-over does not carry them again (which would leave one value in
// two records), and a failed calculation's value is dropped with its elements.
TEST_F(EngineTest, OutputValuesStayWithTheirSubassembly)
{
    const AcDbObjectId first = addLane(AcDbObjectId::kNull, 2.0, 0.0, L"FreeLane");
    const AcDbObjectId failing = addSubassembly(L"Never", assemblyId, link({}, 0, 0), L"Никогда");
    const AcDbObjectId second = addLane(first, 5.0, 0.0, L"FreeLane");

    VdRsAppliedAssembly section;
    ASSERT_EQ(create(section), 1);
    for (const auto& [id, width] : {std::pair{first, 2.0}, std::pair{second, 5.0}})
    {
        const VdRsAppliedSubassembly* held = section.appliedSubassembly(id);
        ASSERT_NE(held->outputParamByKey(L"o"), nullptr);
        EXPECT_EQ(held->outputParamByKey(L"o")->valueDouble(), width);
        EXPECT_EQ(held->outputParamByKey(L"lost"), nullptr);
        EXPECT_EQ(held->points().length(), 2);
    }
    EXPECT_FALSE(section.appliedSubassembly(failing)->isUpdated());
    EXPECT_EQ(section.appliedSubassembly(failing)->points().length(), 0);
    // A second computation deletes the first one's elements and values cleanly.
    ASSERT_EQ(update(section), 1);
    EXPECT_EQ(section.appliedSubassembly(second)->outputParamByKey(L"o")->valueDouble(), 5.0);
}

// The number of passes, counted by a kind that always fails (tried once a pass): one pass
// for an assembly without offsets or without attachments, one more for each base that comes
// later in assembly order, and a last pass that attaches nothing.
TEST_F(EngineTest, PassesRunWhileAPassAttaches)
{
    {
        // An assembly without subassemblies: nothing to compute, and the section's result of
        // a subassembly of another assembly is pruned.
        const AcDbObjectId empty = addAssembly(AcGePoint2d(0.0, 0.0), L"Пустая");
        AcDbObjectPointer<VdDbAssembly> open(empty, AcDb::kForRead);
        VdRsAppliedAssembly section;
        auto* stranger = new VdRsAppliedSubassembly();
        stranger->setBaseSubassemblyId(assemblyId);
        section.addAppliedSubassembly(stranger, 1);
        section.setDbAssembly(open.object());
        EXPECT_EQ(section.create(AcArray<VdRsTarget*>()), 1);
        EXPECT_EQ(section.appliedSubassembliesCount(), 0);
        EXPECT_EQ(section.isCreated(), 0);
    }

    addSubassembly(L"Never", assemblyId, link({}, 0, 0), L"Никогда");
    // "late" stands first in assembly order on a point of "base", which stands after it.
    const AcDbObjectId late = addSubassembly(L"Lane", assemblyId, link({}, 0, 0), L"Поздняя");
    const AcDbObjectId base = addLane(AcDbObjectId::kNull, 3.0, 0.0);
    change(late, [&](VdDbSubassembly& open) { open.setBasePointLink(link(base, 1, 0)); });

    VdRsAppliedAssembly section;
    never->calculations = 0;
    ASSERT_EQ(create(section), 1);
    EXPECT_EQ(never->calculations, 3);
    expectPoint(pointOf(section, late, 1), 6.5, -0.07);

    // Two subassemblies on each other's points, neither calculable without its base: the
    // first pass attaches nothing and is the last.
    change(base, [&](VdDbSubassembly& open) { open.setBasePointLink(link(late, 1, 0)); });
    never->calculations = 0;
    ASSERT_EQ(create(section), 1);
    EXPECT_EQ(never->calculations, 1);
    EXPECT_FALSE(section.appliedSubassembly(late)->isUpdated());
    EXPECT_EQ(section.appliedSubassembly(base)->points().length(), 0);
}

// A kind that may run without its base runs from the last base point set when the base point
// is missing, and its result is attached even when its calculation answers false.
TEST_F(EngineTest, AKindFreeOfItsBaseRunsFromTheLastBasePoint)
{
    const AcDbObjectId first = addLane(AcDbObjectId::kNull, 2.0, 0.0);
    const AcDbObjectId freeId = addSubassembly(L"FreeLane", assemblyId, link(first, 42, 0), L"Свободная");
    freeLane->allowed = true;
    freeLane->answer = false;
    change(freeId, [&](VdDbSubassembly& open) { setDouble(open, L"w", 1.0); });

    VdRsAppliedAssembly section;
    ASSERT_EQ(create(section), 1);
    EXPECT_TRUE(section.appliedSubassembly(freeId)->isUpdated());
    // Point 42 is missing (no point 10000 answers for it): the first lane's base point stays.
    expectPoint(pointOf(section, freeId, 1), 1.0, -0.02);
}

// Offsets numbered 0 and 2 (1 removed): the offset of index 1 takes the shift entry of number
// 2 plus the first offset's base point, and its targets "O2" and "E2" once calculated; an
// offset without entry stands where the assembly puts it, plus the link's shift.
TEST_F(EngineTest, AssemblyOffsetsWithShiftEntriesAndTargets)
{
    {
        AcDbObjectPointer<VdDbAssembly> open(assemblyId, AcDb::kForWrite);
        open->appendAssemblyOffset(AcGePoint2d(-4.0, 1.0));
        open->appendAssemblyOffset(AcGePoint2d(10.0, 2.0));
        ASSERT_EQ(open->removeAssemblyOffset(1), 1);
        ASSERT_EQ(open->offsetAt(1)->assemblyOffsetNumber(), 2);
    }
    const AcDbObjectId main =
        addSubassembly(L"Lane", assemblyId, link({}, 0, 0, AcGeVector2d(0.5, 0.0)), L"Главная");
    const AcDbObjectId side =
        addSubassembly(L"Lane", assemblyId, link({}, 0, 2, AcGeVector2d(0.0, -1.0)), L"Боковая");
    // Where the assembly puts the offset of number 2 (relative to the main offset).
    AcGePoint2d own;
    {
        AcDbObjectPointer<VdDbAssembly> open(assemblyId, AcDb::kForRead);
        own = open->offsetAt(1)->offsetElevation();
    }

    VdRsAppliedAssembly section;
    ASSERT_EQ(create(section), 1);
    expectPoint(pointOf(section, main, 0), 0.5, 0.0);
    expectPoint(pointOf(section, side, 0), own.x + 0.5, own.y - 1.0);

    const AcGePoint2d missing(-1.0, -1.0);
    AcGePoint2d entry = missing;
    EXPECT_EQ(section.getAssemblyShiftOffsetElevation(2, entry), 0);
    EXPECT_EQ(entry, missing);
    section.setAssemblyShiftOffsetElevation(0, AcGePoint2d(1.0, 100.0));
    section.setAssemblyShiftOffsetElevation(2, AcGePoint2d(20.0, 3.0));
    section.setAssemblyShiftOffsetElevation(1, AcGePoint2d(99.0, 99.0));
    section.removeAssemblyShiftOffsetElevation(1);
    EXPECT_EQ(section.getAssemblyShiftOffsetElevation(1, entry), 0);
    ASSERT_EQ(section.getAssemblyShiftOffsetElevation(2, entry), 1);
    EXPECT_EQ(entry, AcGePoint2d(20.0, 3.0));
    ASSERT_EQ(update(section), 1);
    expectPoint(pointOf(section, main, 0), 1.5, 100.0);
    expectPoint(pointOf(section, side, 0), 20.0 + 1.5, 3.0 + 100.0 - 1.0);

    // Calculated targets of number 2 replace the offset and the elevation; those of number
    // 1 (no such offset any more) and uncalculated ones change nothing.
    VdRsTarget offsetTarget(L"", L"", VdRsTarget::kTargetAssemblyOffset, L"O2");
    offsetTarget.setCalculatedOffsetElevation(-7.0);
    VdRsTarget elevationTarget(L"", L"", VdRsTarget::kTargetAssemblyElevation, L"E2");
    VdRsTarget stale(L"", L"", VdRsTarget::kTargetAssemblyElevation, L"E1");
    stale.setCalculatedOffsetElevation(55.0);
    AcArray<VdRsTarget*> targets;
    targets.append(&offsetTarget);
    targets.append(&elevationTarget);
    targets.append(&stale);
    ASSERT_EQ(update(section, targets), 1);
    expectPoint(pointOf(section, side, 0), -7.0, 103.0 - 1.0);
    elevationTarget.setCalculatedOffsetElevation(4.0);
    ASSERT_EQ(update(section, targets), 1);
    expectPoint(pointOf(section, side, 0), -7.0, 3.0);

    section.clearAssemblyShiftOffsetElevation();
    EXPECT_EQ(section.getAssemblyShiftOffsetElevation(0, entry), 0);
}

// A marker subassembly publishes its first point under its entity's name to the kinds that
// run after it in the same computation; one that ran before does not see it.
TEST_F(EngineTest, MarkerPointsReachTheKindsThatRunAfterTheMarker)
{
    const AcDbObjectId early = addLane(AcDbObjectId::kNull, 3.5, 0.0, L"Lane", L"Ранняя");
    const AcDbObjectId markerId = addSubassembly(L"MarkerPoint", assemblyId, link({}, 0, 0), L"Метка");
    const AcDbObjectId later = addLane(AcDbObjectId::kNull, 3.5, 0.0, L"Lane", L"Поздняя");
    change(markerId,
           [&](VdDbSubassembly& open)
           {
               setDouble(open, L"dx", 12.0);
               setDouble(open, L"dy", 1.0);
           });
    for (const AcDbObjectId& id : {early, later})
        change(id, [&](VdDbSubassembly& open)
               { sectionEngineTestSupport::setString(open, L"marker", L"Метка"); });

    lane->missedMarkers = 0;
    VdRsAppliedAssembly section;
    ASSERT_EQ(create(section), 1);
    expectPoint(pointOf(section, markerId, 0), 12.0, 1.0);
    expectPoint(pointOf(section, later, 1), 12.0, 0.0);
    expectPoint(pointOf(section, early, 1), 3.5, 0.0);
    EXPECT_EQ(lane->missedMarkers, 1);
}

// Distance mode stops once the subassembly asked for has its result: the kind's distance is
// answered, the subassemblies after it stay empty and not updated until the next update. A
// subassembly that is never computed answers 1e20.
TEST_F(EngineTest, DistanceToSurfaceStopsAtTheSubassemblyAskedFor)
{
    const AcDbObjectId first = addLane(AcDbObjectId::kNull, 2.0, -0.5, L"FreeLane");
    const AcDbObjectId second = addLane(first, 1.0, 0.0);
    const AcDbObjectId cannot = addSubassembly(L"Never", assemblyId, link({}, 0, 0), L"Никогда");

    VdRsAppliedAssembly section;
    ASSERT_EQ(create(section), 1);
    ASSERT_TRUE(section.appliedSubassembly(second)->isUpdated());
    const double distance = run(section, [&](VdRsAppliedAssembly& s)
                                { return s.distanceToSurface(AcArray<VdRsTarget*>(), first); });
    EXPECT_DOUBLE_EQ(distance, 100.0 - 1.0);
    EXPECT_EQ(section.appliedSubassembly(first)->points().length(), 2);
    EXPECT_FALSE(section.appliedSubassembly(first)->isUpdated());
    EXPECT_FALSE(section.appliedSubassembly(second)->isUpdated());
    EXPECT_EQ(section.appliedSubassembly(second)->points().length(), 0);

    EXPECT_EQ(run(section, [&](VdRsAppliedAssembly& s)
                  { return s.distanceToSurface(AcArray<VdRsTarget*>(), cannot); }),
              1e20);
    ASSERT_EQ(update(section), 1);
    EXPECT_TRUE(section.appliedSubassembly(second)->isUpdated());
}

// Binding and pruning: an applied subassembly is made for every subassembly of the assembly
// with the entity's changed codes, and goes when its subassembly leaves the assembly. Without
// an assembly nothing is computed; in the non-calculated mode nothing changes.
TEST_F(EngineTest, BindingPruningAndRefusals)
{
    const AcDbObjectId kept = addLane(AcDbObjectId::kNull, 2.0, 0.0);
    const AcDbObjectId leaving = addLane(kept, 2.0, 0.0);
    change(kept, [&](VdDbSubassembly& open)
           { open.appliedSubassembly()->setPointCodes(1, corridorCodes::codes({L"Edge"})); });

    VdRsAppliedAssembly section;
    EXPECT_EQ(section.create(AcArray<VdRsTarget*>()), 0);
    EXPECT_EQ(section.update(AcArray<VdRsTarget*>()), 0);
    EXPECT_EQ(section.isCreated(), 0);
    ASSERT_EQ(create(section), 1);
    AcArray<CString> codes;
    ASSERT_EQ(section.appliedSubassembly(kept)->getPointCodes(1, codes), 1);
    EXPECT_EQ(codes, corridorCodes::codes({L"Edge"}));
    const VdRsCorridorPoint* edge = section.appliedSubassembly(kept)->pointByNumber(1);
    ASSERT_EQ(edge->codesCount(), 1);
    EXPECT_EQ(edge->codeAt(0), CString(L"Edge"));

    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        AcDbObjectPointer<VdDbSubassembly> open(leaving, AcDb::kForWrite);
        ASSERT_EQ(assembly->removeSubassembly(open.object()), 1);
    }
    ASSERT_EQ(update(section), 1);
    EXPECT_EQ(section.appliedSubassembliesCount(), 1);
    EXPECT_EQ(section.appliedSubassembly(leaving), nullptr);

    // Not calculated: every computation answers 1 and changes nothing.
    ASSERT_EQ(create(section), 1);
    const AcArray<CString> none;
    VdRsAppliedAssemblyTestAccess::frozen(section)->addPoint(1.0, 2.0, 0, none);
    VdRsAppliedAssemblyTestAccess::setMode(section, 0);
    const VdRsCorridorPoint* before = section.appliedSubassembly(kept)->pointByNumber(1);
    EXPECT_EQ(update(section), 1);
    EXPECT_EQ(create(section), 1);
    EXPECT_EQ(run(section,
                  [&](VdRsAppliedAssembly& s) { return s.distanceToSurface(AcArray<VdRsTarget*>(), kept); }),
              1e20);
    EXPECT_EQ(section.appliedSubassembly(kept)->pointByNumber(1), before);
    EXPECT_TRUE(section.appliedSubassembly(kept)->isUpdated());
    EXPECT_EQ(VdRsAppliedAssemblyTestAccess::frozen(section)->points().length(), 1);
    VdRsAppliedAssemblyTestAccess::setMode(section, 1);

    section.clearElements();
    EXPECT_EQ(section.appliedSubassembly(kept)->points().length(), 0);
    EXPECT_FALSE(section.appliedSubassembly(kept)->isUpdated());
    EXPECT_EQ(section.appliedSubassembliesCount(), 1);
}

// A section made for an assembly directly has the assembly entity as its owner and computes
// while the assembly is open for write.
TEST_F(EngineTest, ASectionOfTheAssemblyItself)
{
    const AcDbObjectId first = addLane(AcDbObjectId::kNull, 2.0, -0.5);
    AcDbObjectPointer<VdDbAssembly> open(assemblyId, AcDb::kForWrite);
    VdDbAssembly* assembly = open.object();
    VdRsAppliedAssembly section(assembly);
    EXPECT_EQ(section.ownerDbObject(), assembly);
    ASSERT_EQ(section.create(AcArray<VdRsTarget*>()), 1);
    EXPECT_EQ(section.appliedSubassembly(first)->ownerDbObject(), assembly);
    expectPoint(pointOf(section, first, 1), 2.0, -1.0);
}

// The lists: ids in assembly order (offset, group, position); applied subassemblies by kind type and kind
// name over the opened entities; lookup by entity name (the last match wins); the table's walk.
TEST_F(EngineTest, ListsAndLookups)
{
    const AcDbObjectId first = addLane(AcDbObjectId::kNull, 2.0, 0.0, L"Lane", L"Одна");
    const AcDbObjectId markerId = addSubassembly(L"MarkerPoint", assemblyId, link({}, 0, 0), L"Метка");
    const AcDbObjectId second = addLane(first, 2.0, 0.0, L"Lane", L"Вторая");

    VdRsAppliedAssembly section;
    ASSERT_EQ(create(section), 1);
    AcArray<void*> listed;
    listed.append(nullptr);
    section.appliedSubassemblies(L"Lane", listed);
    EXPECT_EQ(listed.length(), 0) << "nothing while the entities are not opened";
    EXPECT_EQ(section.appliedSubassembly(L"Вторая"), nullptr);

    AcDbObjectPointer<VdDbAssembly> open(assemblyId, AcDb::kForRead);
    section.setDbAssembly(open.object());
    AcDbObjectIdArray ids;
    section.appliedSubassemblies(ids);
    // The second lane joins the group of its base, behind it.
    EXPECT_EQ(std::vector<AcDbObjectId>(ids.begin(), ids.end()),
              (std::vector<AcDbObjectId>{first, second, markerId}));

    section.openSubassemblies();
    EXPECT_EQ(section.areSubassembliesOpened(), 1);
    ASSERT_NE(section.findOpenedDbSubassembly(markerId), nullptr);
    EXPECT_EQ(section.findOpenedDbSubassembly(open->objectId()), nullptr);
    section.appliedSubassemblies(L"Lane", listed);
    EXPECT_EQ(listed.length(), 2);
    section.appliedSubassemblies(VdCr::kSubassemblyOrdinary, listed);
    EXPECT_EQ(listed.length(), 3);
    section.appliedSubassemblies(static_cast<VdCr::SubassemblyType>(-1), listed);
    EXPECT_EQ(listed.length(), 3);
    section.appliedSubassemblies(VdCr::kSubassemblySuperElevation2, listed);
    EXPECT_EQ(listed.length(), 0);

    CString kindName;
    VdDbSubassembly* entity = nullptr;
    EXPECT_EQ(section.appliedSubassembly(L"Метка", kindName, entity), section.appliedSubassembly(markerId));
    EXPECT_EQ(kindName, CString(L"MarkerPoint"));
    EXPECT_EQ(entity, section.findOpenedDbSubassembly(markerId));
    EXPECT_EQ(section.appliedSubassembly(L"метка", kindName, entity), nullptr) << "names compare exactly";
    EXPECT_EQ(entity, nullptr);
    section.closeSubassemblies();
    EXPECT_EQ(section.areSubassembliesOpened(), 0);
    EXPECT_EQ(section.findOpenedDbSubassembly(markerId), nullptr);

    std::vector<AcDbObjectId> walked;
    POSITION position = section.getStartAppliedSubassemblyPosition();
    while (position != nullptr)
    {
        AcDbObjectId id;
        VdRsAppliedSubassembly* held = nullptr;
        section.getNextAppliedSubassemblyAssoc(position, id, held);
        EXPECT_EQ(held, section.appliedSubassembly(id));
        walked.push_back(id);
    }
    EXPECT_EQ(walked.size(), 3u);
    section.setDbAssembly(nullptr);

    // Without an assembly the entities are the bases of the applied subassemblies.
    section.appliedSubassemblies(ids);
    EXPECT_EQ(ids.length(), 3);
    EXPECT_EQ(std::vector<AcDbObjectId>(walked.begin(), walked.end()),
              std::vector<AcDbObjectId>(ids.begin(), ids.end()));
    section.openSubassemblies();
    for (const AcDbObjectId& id : {first, markerId, second})
        EXPECT_NE(section.findOpenedDbSubassembly(id), nullptr);
    section.closeSubassemblies();
}

// The side test picks the first record of the side; direction 0 takes the first of all.
TEST_F(EngineTest, SelectionByDirection)
{
    VdRsAppliedSubassembly left;
    VdRsAppliedSubassembly right;
    for (auto& [record, side] : {std::pair{&left, 0}, std::pair{&right, 1}})
    {
        VdRsParamValue value;
        value.setKey(L"side");
        value.setValueBoolean(side);
        record->addParamChanged(&value, 1);
    }
    AcArray<void*> list;
    list.append(nullptr);
    list.append(&left);
    list.append(&right);
    VdRsAppliedAssembly section;
    EXPECT_EQ(section.selectAppliedSubassemblyByDirection(list, 1), &right);
    EXPECT_EQ(section.selectAppliedSubassemblyByDirection(list, -1), &left);
    EXPECT_EQ(section.selectAppliedSubassemblyByDirection(list, 0), &left);
    AcArray<void*> none;
    EXPECT_EQ(section.selectAppliedSubassemblyByDirection(none, 0), nullptr);
}

// The table owns what it is given: a record added under an id already held replaces (and
// deletes) the one there, with or without replace, and takes the section's owner.
TEST_F(EngineTest, AddedRecordsReplaceThoseOfTheirId)
{
    const AcDbObjectId id = addLane(AcDbObjectId::kNull, 2.0, 0.0);
    VdRsAppliedAssembly section;
    for (const int replace : {1, 0})
    {
        auto* record = new VdRsAppliedSubassembly();
        record->setBaseSubassemblyId(id);
        section.addAppliedSubassembly(record, replace);
        EXPECT_EQ(section.appliedSubassembly(id), record);
        EXPECT_EQ(section.appliedSubassembliesCount(), 1);
        section.addAppliedSubassembly(record, replace);
        EXPECT_EQ(section.appliedSubassembly(id), record) << "the record already held stays";
    }
}

// All the targets of the section's subassemblies: a subassembly with a result in the section
// gives its kind's targets for the section's values, named after the subassembly; one
// without, the entity's own.
TEST_F(EngineTest, AllTargetsOfTheSection)
{
    const AcDbObjectId first = addLane(AcDbObjectId::kNull, 2.0, 0.0);
    VdRsAppliedAssembly section;
    AcArray<VdRsTarget*> targets;
    run(section,
        [&](VdRsAppliedAssembly& s)
        {
            s.GetAllTargets(targets);
            return 0;
        });
    ASSERT_EQ(targets.length(), 1);
    EXPECT_EQ(targets[0]->subassemblyId(), first);
    EXPECT_EQ(lane->targetsWidth, 2.0);
    delete targets[0];

    ASSERT_EQ(create(section), 1);
    VdRsParamValue redefined;
    redefined.setKey(L"w");
    redefined.setValueDouble(6.0);
    redefined.setRedifined(1);
    section.appliedSubassembly(first)->addParamChanged(&redefined, 1);
    section.appliedSubassembly(first)->setChangedTargetDescription(L"Кромка", L"Кромка здесь");
    run(section,
        [&](VdRsAppliedAssembly& s)
        {
            s.GetAllTargets(targets);
            return 0;
        });
    ASSERT_EQ(targets.length(), 1);
    EXPECT_EQ(lane->targetsWidth, 6.0);
    EXPECT_EQ(targets[0]->subassemblyId(), first);
    EXPECT_EQ(targets[0]->description(), CString(L"Кромка здесь"));
    delete targets[0];
    EXPECT_EQ(section.areSubassembliesOpened(), 0);
}
} // namespace vdRsAppliedAssemblyEngineTest
