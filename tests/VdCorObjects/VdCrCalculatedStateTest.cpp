// The calculated state a subassembly kind works on: its elements and their hand-over to an
// applied subassembly, copies that keep their own points, target and marker lookups, and the
// lane and shoulder values taken from a critical station.

#include "CorridorCodes.h"

#include "VdCrCalculatedState.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"
#include "VdRsTarget.h"

#include "VdRsSuperElevationCriticalStation.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbXrecord.h"
#include "ge/AcGePolyline2d.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vdCrCalculatedStateTest
{
namespace
{
using corridorCodes::codes;

// Two object ids to stand for subassemblies.
class VdCrCalculatedStateTest : public ::testing::Test
{
protected:
    // An object id exists only once an object is in a database, so each slot gets an empty record
    // of its own. The tests compare these ids and never open the records. A failed add is a fatal
    // assertion, and GoogleTest then skips the test body.
    void SetUp() override
    {
        for (AcDbObjectId& id : ids)
        {
            auto* record = new AcDbXrecord;
            // From here on the database owns the record. The add leaves it open, so it must be
            // closed before the next one is made.
            ASSERT_EQ(db.addAcDbObject(id, record), Acad::eOk);
            record->close();
        }
    }

    // GoogleTest builds a new fixture for every test, so each test has its own database and ids.
    // The ids mean something only while this database lives, which is why both are members.
    AcDbDatabase db;
    AcDbObjectId ids[2];
};

// Covers the defaults of a new state and then the one call that fills all sixteen lane and
// shoulder values from a station.
TEST_F(VdCrCalculatedStateTest, AFreshStateGivesNothingAndCopiesACriticalStationSideBySide)
{
    VdCrCalculatedState state(ids[0], VdCrCalculatedState::kCalculateInSection);
    // The constructor's two arguments come back unchanged, and everything else starts at zero or
    // empty. The lane and shoulder values are the exception: they start at 1e20, as the first loop
    // below checks.
    EXPECT_EQ(state.subassemblyId(), ids[0]);
    EXPECT_EQ(state.mode(), VdCr::kCalculateInSection);
    EXPECT_EQ(state.subassemblyBasePoint(), AcGePoint2d(0.0, 0.0));
    EXPECT_EQ(state.superElevationShiftVector(), AcGeVector2d(0.0, 0.0));
    EXPECT_EQ(state.pointsCont(), 0);
    EXPECT_EQ(state.markerPointsCont(), 0);

    // Each state value and the station value it takes: the station names the position
    // before the side.
    using Getter = double (VdCrCalculatedState::*)() const;
    using Setter = void (VdRsSuperElevationCriticalStation::*)(double);
    // Pairs of member pointers, so that one loop can set a value through the station and read it
    // through the state. The two classes order the words differently: widthLaneLeftInside must
    // take what setWidthLaneInsideLeft stored. A new value on both classes needs a row here to be
    // covered.
    const struct
    {
        Getter state;
        Setter station;
    } pairs[] = {
        {&VdCrCalculatedState::widthLaneLeftInside, &VdRsSuperElevationCriticalStation::setWidthLaneInsideLeft},
        {&VdCrCalculatedState::widthLaneLeftOutside, &VdRsSuperElevationCriticalStation::setWidthLaneOutsideLeft},
        {&VdCrCalculatedState::widthLaneRightInside, &VdRsSuperElevationCriticalStation::setWidthLaneInsideRight},
        {&VdCrCalculatedState::widthLaneRightOutside, &VdRsSuperElevationCriticalStation::setWidthLaneOutsideRight},
        {&VdCrCalculatedState::gradeLaneLeftInside, &VdRsSuperElevationCriticalStation::setGradeLaneInsideLeft},
        {&VdCrCalculatedState::gradeLaneLeftOutside, &VdRsSuperElevationCriticalStation::setGradeLaneOutsideLeft},
        {&VdCrCalculatedState::gradeLaneRightInside, &VdRsSuperElevationCriticalStation::setGradeLaneInsideRight},
        {&VdCrCalculatedState::gradeLaneRightOutside, &VdRsSuperElevationCriticalStation::setGradeLaneOutsideRight},
        {&VdCrCalculatedState::widthShoulderLeftInside,
         &VdRsSuperElevationCriticalStation::setWidthShoulderInsideLeft},
        {&VdCrCalculatedState::widthShoulderLeftOutside,
         &VdRsSuperElevationCriticalStation::setWidthShoulderOutsideLeft},
        {&VdCrCalculatedState::widthShoulderRightInside,
         &VdRsSuperElevationCriticalStation::setWidthShoulderInsideRight},
        {&VdCrCalculatedState::widthShoulderRightOutside,
         &VdRsSuperElevationCriticalStation::setWidthShoulderOutsideRight},
        {&VdCrCalculatedState::gradeShoulderLeftInside,
         &VdRsSuperElevationCriticalStation::setGradeShoulderInsideLeft},
        {&VdCrCalculatedState::gradeShoulderLeftOutside,
         &VdRsSuperElevationCriticalStation::setGradeShoulderOutsideLeft},
        {&VdCrCalculatedState::gradeShoulderRightInside,
         &VdRsSuperElevationCriticalStation::setGradeShoulderInsideRight},
        {&VdCrCalculatedState::gradeShoulderRightOutside,
         &VdRsSuperElevationCriticalStation::setGradeShoulderOutsideRight},
    };
    VdRsSuperElevationCriticalStation station;
    for (size_t i = 0; i < std::size(pairs); ++i)
    {
        // 1e20 marks a value that was never set. Each station value is made different, 0.5 for row
        // 0 up to 15.5 for row 15, so a getter wired to the wrong side or position reads another
        // row's number. Halves are exact in a double, which allows the plain equality further
        // down.
        EXPECT_EQ((state.*pairs[i].state)(), 1e20) << i;
        (station.*pairs[i].station)(0.5 + static_cast<double>(i));
    }
    // Set before the station is taken and compared again afterwards: taking a station fills widths
    // and grades but must leave the shift as it was.
    state.setSuperElevationShiftVector(AcGeVector2d(0.25, -0.1));
    state.setFromCriticalStation(station);
    for (size_t i = 0; i < std::size(pairs); ++i)
        EXPECT_EQ((state.*pairs[i].state)(), 0.5 + static_cast<double>(i)) << i;
    EXPECT_EQ(state.superElevationShiftVector(), AcGeVector2d(0.25, -0.1));
}

// Follows points, links and a shape from their creation in the state to the applied subassembly
// that receives them.
TEST_F(VdCrCalculatedStateTest, PointNumbersAreUniqueLinksNeedBothEnds)
{
    VdCrCalculatedState state(ids[0], VdCrCalculatedState::kCalculateInAssembly);
    // Number 1 is taken by this point, so the next add with the same number returns null and
    // stores nothing, even though its coordinates differ. The count of 2 after the third call
    // confirms it.
    VdRsCorridorPoint* p1 = state.addPoint(0.0, 0.0, 1, codes({L"Crown"}));
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(state.addPoint(5.0, 5.0, 1, codes({})), nullptr);
    VdRsCorridorPoint* p2 = state.addPoint(3.5, -0.07, 2, codes({L"ETW", L"Lane"}));
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(state.pointsCont(), 2);
    EXPECT_EQ(p2->offset(), 3.5);
    EXPECT_EQ(p2->elevation(), -0.07);
    EXPECT_EQ(p2->station(), 0.0);
    EXPECT_EQ(p2->number(), 2);
    ASSERT_EQ(p2->codesCount(), 2);
    EXPECT_STREQ(p2->codeAt(1), L"Lane");

    // Indexes outside the list answer null.
    EXPECT_EQ(state.pointAt(0), p1);
    EXPECT_EQ(state.pointAt(1), p2);
    EXPECT_EQ(state.pointAt(2), nullptr);
    EXPECT_EQ(state.pointAt(-1), nullptr);

    // A missing end at either side is answered with 0 and adds no link; the applied subassembly
    // later holds just the two links that succeeded.
    EXPECT_EQ(state.addLink(p1, nullptr, 1, codes({})), 0);
    EXPECT_EQ(state.addLink(nullptr, p2, 1, codes({})), 0);
    // Unlike points, links may share a number: both are stored under 1. The second runs the other
    // way, from p2 to p1, and the start point checked after the hand-over shows that direction and
    // order are kept.
    EXPECT_EQ(state.addLink(p1, p2, 1, codes({L"Top"})), 1);
    EXPECT_EQ(state.addLink(p2, p1, 1, codes({L"Datum"})), 1);
    AcArray<VdRsCorridorPoint*> outline;
    outline.append(p1);
    outline.append(p2);
    EXPECT_EQ(state.addShape(outline, codes({L"Pave"})), 1);

    VdRsAppliedSubassembly applied;
    // The hand-over passes the pointers themselves, so p1 and p2 stay valid and now belong to the
    // applied subassembly. The clear that follows only makes the state forget them. Deleting at
    // this point instead would destroy elements the applied subassembly still lists.
    state.setAppliedSubassembly(&applied);
    state.clearPointsShapesLinks();
    ASSERT_EQ(applied.links().length(), 2);
    EXPECT_EQ(applied.links()[0]->number(), 1);
    EXPECT_EQ(applied.links()[1]->number(), 1);
    EXPECT_EQ(applied.links()[1]->startPoint(), p2);
    ASSERT_EQ(applied.shapes().length(), 1);
    EXPECT_EQ(applied.shapes()[0]->points()[1], p2);
    // A state that forgot its points takes their numbers again.
    VdRsCorridorPoint* again = state.addPoint(1.0, 1.0, 1, codes({}));
    ASSERT_NE(again, nullptr);
    // This point was never handed over, so no applied subassembly will free it. The deleting call
    // is needed here, not the clearing one.
    state.deletePointsShapesLinks();
}

// The hand-over: the applied subassembly drops what it had, takes the elements and the output
// values and takes the state's subassembly as its base; the state then forgets them.
TEST_F(VdCrCalculatedStateTest, HandingOverGivesTheElementsAwayForGood)
{
    // The receiver starts with a point numbered 7 and an output under "old", so that the checks at
    // the end can tell replacing from adding.
    VdRsAppliedSubassembly applied;
    applied.addPoint(9.0, 9.0, 7, codes({L"Old"}));
    auto* oldOutput = new VdRsParamValue;
    oldOutput->setKey(L"old");
    VdRsParamValueMap oldOutputs;
    oldOutputs.SetAt(L"old", oldOutput);
    applied.addParamsOutput(oldOutputs);

    // Built on ids[1] so that the base id read from the applied subassembly at the end can come
    // only from this state.
    VdCrCalculatedState state(ids[1], VdCrCalculatedState::kCalculateInAssembly);
    VdRsCorridorPoint* a = state.addPoint(0.0, 0.0, 0, codes({}));
    VdRsCorridorPoint* b = state.addPoint(2.0, -0.04, 1, codes({L"ETW"}));
    state.addLink(a, b, 0, codes({L"Top"}));
    auto* width = new VdRsParamValue;
    width->setKey(L"width");
    width->setValueDouble(2.0);
    state.addOutputParameter(width, 1);

    // A null receiver must leave the state as it is. If this call dropped the elements, the next
    // one would have nothing to give and the two points expected below would be missing.
    state.setAppliedSubassembly(nullptr);
    state.setAppliedSubassembly(&applied);
    state.clearPointsShapesLinks();
    EXPECT_EQ(state.pointsCont(), 0);

    // Two points, not three: the old point 7 is gone. The pointers equal those the state returned,
    // so the elements were moved and not copied, and each now names its new owner.
    ASSERT_EQ(applied.points().length(), 2);
    EXPECT_EQ(applied.points()[0], a);
    EXPECT_EQ(applied.points()[1], b);
    EXPECT_EQ(b->ownerAppliedSubassembly(), &applied);
    ASSERT_EQ(applied.links().length(), 1);
    EXPECT_EQ(applied.links()[0]->endPoint(), b);
    EXPECT_EQ(applied.outputParamByKey(L"width"), width);
    EXPECT_EQ(applied.outputParamByKey(L"old"), nullptr);
    EXPECT_EQ(applied.idBaseSubassembly(), ids[1]);
}

// The second argument of addOutputParameter decides whether the displaced value is deleted, not
// whether it is displaced: the new value takes the key in both cases.
TEST_F(VdCrCalculatedStateTest, OutputValuesReplacedAreDeletedOnlyWhenAsked)
{
    VdCrCalculatedState state(ids[0], VdCrCalculatedState::kCalculateInAssembly);
    // Every value made here has the key "depth", so each add meets the one held before it.
    auto value = [](double number) {
        auto* made = new VdRsParamValue;
        made->setKey(L"depth");
        made->setValueDouble(number);
        return made;
    };
    VdRsParamValue* first = value(0.1);
    // Adding the held object again with the flag set must not delete it, or the map would keep a
    // dangling pointer and the later read of 0.1 would touch freed memory.
    state.addOutputParameter(first, 1);
    state.addOutputParameter(first, 1); // the same object stays
    // Without replace the held value is only forgotten: the caller still owns it.
    std::unique_ptr<VdRsParamValue> forgotten(first);
    VdRsParamValue* second = value(0.2);
    state.addOutputParameter(second, 0);
    // With replace the held value goes (the sanitizers see a leak or a double delete).
    VdRsParamValue* third = value(0.3);
    state.addOutputParameter(third, 1);

    VdRsAppliedSubassembly applied;
    state.setAppliedSubassembly(&applied);
    // The last value added holds the key. The first one, displaced without deletion, is still
    // readable and is freed by its unique_ptr.
    EXPECT_EQ(applied.outputParamByKey(L"depth"), third);
    EXPECT_EQ(forgotten->valueDouble(), 0.1);
}

// A copy lists copies of the elements whose links and shapes stand on the copied points, so
// the copy outlives the source's elements.
TEST_F(VdCrCalculatedStateTest, ACopyStandsOnItsOwnPoints)
{
    // Held by pointer so that the source can be destroyed before the copies are examined.
    auto source = std::make_unique<VdCrCalculatedState>(ids[0], VdCrCalculatedState::kCalculateInSection);
    source->setSubassemblyBasePoint(AcGePoint2d(1.0, 2.0));
    VdRsCorridorPoint* a = source->addPoint(0.0, 0.0, 0, codes({}));
    VdRsCorridorPoint* b = source->addPoint(3.0, -0.06, 1, codes({L"ETW"}));
    VdRsCorridorPoint* c = source->addPoint(3.0, -0.5, 2, codes({}));
    source->addLink(a, b, 0, codes({L"Top"}));
    AcArray<VdRsCorridorPoint*> outline;
    outline.append(a);
    outline.append(b);
    outline.append(c);
    source->addShape(outline, codes({L"Pave"}));
    source->setWidthLaneLeftInside(3.75);
    AcArray<VdCrMarkerPoint> markers;
    markers.append(VdCrMarkerPoint(L"Edge", AcGePoint2d(4.0, -0.1)));
    source->setMarkerPoints(markers);
    // The target and the input value below live on the stack, and states merely point at them.
    // They are declared before both copies and are therefore destroyed after them; the source,
    // declared earlier, is reset by hand.
    VdRsTarget target(L"Edge", L"", VdRsTarget::kTargetOffset, L"W");
    AcArray<VdRsTarget*> targets;
    targets.append(&target);
    source->setTargets(targets);
    VdRsParamValue width;
    width.setKey(L"width");
    source->inputParameters().SetAt(L"width", &width);

    VdCrCalculatedState copy(*source);
    VdCrCalculatedState assigned(ids[1], VdCrCalculatedState::kCalculateInAssembly);
    // The assignment drops this point without deleting it, so the unique_ptr takes it over
    // beforehand. The id and mode given to this state differ from the source's, which shows that
    // assignment replaces them too.
    assigned.addPoint(7.0, 7.0, 7, codes({}));
    std::unique_ptr<VdRsCorridorPoint> forgotten(assigned.pointAt(0));
    assigned = *source;
    // The source's elements are destroyed before any check. A copied link or shape still standing
    // on a source point would now hold a dangling pointer and fail the comparisons in the loop.
    source->deletePointsShapesLinks();
    EXPECT_EQ(source->pointsCont(), 0);
    source.reset();

    for (VdCrCalculatedState* state : {&copy, &assigned})
    {
        EXPECT_EQ(state->subassemblyId(), ids[0]);
        EXPECT_EQ(state->mode(), VdCr::kCalculateInSection);
        EXPECT_EQ(state->subassemblyBasePoint(), AcGePoint2d(1.0, 2.0));
        EXPECT_EQ(state->widthLaneLeftInside(), 3.75);
        EXPECT_EQ(state->markerPointAt(0).point, AcGePoint2d(4.0, -0.1));
        ASSERT_EQ(state->targets().length(), 1);
        // Targets and input values are shared, not cloned: the copy holds the same addresses. Only
        // points, links and shapes are duplicated.
        EXPECT_EQ(state->targets()[0], &target);
        VdRsParamValue* shared = nullptr;
        EXPECT_TRUE(state->inputParameters().Lookup(L"width", shared));
        EXPECT_EQ(shared, &width);
        ASSERT_EQ(state->pointsCont(), 3);
        EXPECT_EQ(state->pointAt(1)->elevation(), -0.06);
        // The copy knows the numbers of its copied points as well, so number 2 is refused just as
        // it would be in the source.
        EXPECT_EQ(state->addPoint(5.0, 5.0, 2, codes({})), nullptr);

        VdRsAppliedSubassembly applied;
        state->setAppliedSubassembly(&applied);
        state->clearPointsShapesLinks();
        ASSERT_EQ(applied.links().length(), 1);
        // Compared by address with the receiver's own points, which keep the order they were added
        // in: the link from a to b must stand on entries 0 and 1, and the shape on 0, 1 and 2.
        EXPECT_EQ(applied.links()[0]->startPoint(), applied.points()[0]);
        EXPECT_EQ(applied.links()[0]->endPoint(), applied.points()[1]);
        ASSERT_EQ(applied.shapes().length(), 1);
        ASSERT_EQ(applied.shapes()[0]->points().length(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(applied.shapes()[0]->points()[i], applied.points()[i]) << i;
    }

    // Assigning a state to itself changes nothing.
    VdCrCalculatedState self(ids[1], VdCrCalculatedState::kCalculateInAssembly);
    // The same pointer must come back after the self-assignment. Dropping the points first would
    // leave none, and copying them would give a new address and lose this one.
    VdRsCorridorPoint* kept = self.addPoint(1.0, 1.0, 1, codes({}));
    VdCrCalculatedState& alias = self;
    self = alias;
    ASSERT_EQ(self.pointsCont(), 1);
    EXPECT_EQ(self.pointAt(0), kept);
    self.deletePointsShapesLinks();
}

// The key is the constructor's fourth argument, and a match also needs the same subassembly id.
// The value comes back through the last parameter, which stays untouched when nothing is found.
TEST_F(VdCrCalculatedStateTest, TargetsAreFoundByKeyIgnoringCaseAndBySubassembly)
{
    VdRsTarget offset(L"Кромка", L"", VdRsTarget::kTargetOffset, L"EdgeOffset");
    offset.setSubassemblyId(ids[0]);
    offset.setCalculatedOffsetElevation(4.25);
    // This target never gets a calculated value, so its key and id match and the lookup still
    // answers 0.
    VdRsTarget idle(L"Отметка", L"", VdRsTarget::kTargetElevation, L"EdgeElevation");
    idle.setSubassemblyId(ids[0]);
    VdRsTarget ground(L"Земля", L"", VdRsTarget::kTargetSurface, L"Surface");
    ground.setSubassemblyId(ids[0]);
    AcGePoint2dArray vertices;
    vertices.append(AcGePoint2d(-5.0, 1.0));
    vertices.append(AcGePoint2d(5.0, -1.0));
    const AcGePolyline2d line(vertices);
    ground.setSurfacePoly(line);
    VdRsTarget offset3(L"Смещение", L"", VdRsTarget::kTargetAssemblyOffset, L"O3");
    offset3.setCalculatedOffsetElevation(-2.5);
    VdRsTarget elevation3(L"Смещение", L"", VdRsTarget::kTargetAssemblyElevation, L"E3");
    elevation3.setCalculatedOffsetElevation(0.75);
    // Shares the key E3 with the target above but belongs to ids[1]. It is listed ahead of that
    // one, so a lookup without a subassembly must pass over it and return 0.75, not 9.0.
    VdRsTarget elevation3Owned(L"Смещение", L"", VdRsTarget::kTargetAssemblyElevation, L"E3");
    elevation3Owned.setSubassemblyId(ids[1]);
    elevation3Owned.setCalculatedOffsetElevation(9.0);

    VdCrCalculatedState state(ids[0], VdCrCalculatedState::kCalculateInSection);
    AcArray<VdRsTarget*> targets;
    for (VdRsTarget* target : {&offset, &idle, &ground, &elevation3Owned, &offset3, &elevation3})
        targets.append(target);
    state.setTargets(targets);

    const struct
    {
        const wchar_t* key;
        int id; // index into ids, -1 for none
        int found;
        double value;
    } cases[] = {
        {L"edgeoffset", 0, 1, 4.25}, {L"EDGEOFFSET", 0, 1, 4.25}, {L"EdgeOffset", 1, 0, -7.0},
        {L"EdgeElevation", 0, 0, -7.0}, {L"Missing", 0, 0, -7.0},   {L"o3", -1, 1, -2.5},
        {L"E3", -1, 1, 0.75},
    };
    for (const auto& c : cases)
    {
        const AcDbObjectId id = c.id < 0 ? AcDbObjectId::kNull : ids[c.id];
        // -7.0 is no target's value, so finding it afterwards proves the failed lookup wrote
        // nothing. Both getters are held to the same results, because neither looks at the
        // target's kind: "o3" answers -2.5 even when asked for an elevation.
        double value = -7.0;
        EXPECT_EQ(state.getTargetOffset(c.key, id, value), c.found) << CString(c.key).GetString();
        EXPECT_EQ(value, c.value) << CString(c.key).GetString();
        value = -7.0;
        EXPECT_EQ(state.getTargetElevation(c.key, id, value), c.found) << CString(c.key).GetString();
        EXPECT_EQ(value, c.value) << CString(c.key).GetString();
    }

    // Assembly offsets: the letter and the number, and no subassembly.
    double value = 0.0;
    // Number 3 becomes the key O3 for the offset and E3 for the elevation. Number 30 must not
    // match E3 by its beginning, and the failed calls leave the value at 1.0.
    EXPECT_EQ(state.getShiftedAssemblyTargetOffset(3, value), 1);
    EXPECT_EQ(value, -2.5);
    EXPECT_EQ(state.getShiftedAssemblyTargetElevation(3, value), 1);
    EXPECT_EQ(value, 0.75);
    value = 1.0;
    EXPECT_EQ(state.getShiftedAssemblyTargetElevation(30, value), 0);
    EXPECT_EQ(state.getShiftedAssemblyTargetOffset(0, value), 0);
    EXPECT_EQ(value, 1.0);
    // Leaves just the E3 target owned by ids[1]. An assembly lookup accepts only targets without a
    // subassembly, so it finds nothing.
    state.setTargets(AcArray<VdRsTarget*>());
    state.targets().append(&elevation3Owned);
    EXPECT_EQ(state.getShiftedAssemblyTargetElevation(3, value), 0);

    state.setTargets(targets);
    AcGePolyline2d found;
    EXPECT_EQ(state.getTargetSurfacePoly(L"surface", ids[0], found), 1);
    ASSERT_EQ(found.numFitPoints(), 2);
    EXPECT_EQ(found.fitPointAt(1), AcGePoint2d(5.0, -1.0));
    AcGePolyline2d untouched;
    // The key and id match a target, but it has no surface line, so the result is 0 and the
    // caller's polyline stays empty.
    EXPECT_EQ(state.getTargetSurfacePoly(L"EdgeElevation", ids[0], untouched), 0);
    EXPECT_EQ(untouched.numFitPoints(), 0);
}

// Names compare without case, in Cyrillic too, and an empty name never matches, not even a stored
// marker that has none.
TEST_F(VdCrCalculatedStateTest, MarkersAreFoundAndReplacedByNameIgnoringCase)
{
    VdCrCalculatedState state(ids[0], VdCrCalculatedState::kCalculateInAssembly);
    AcArray<VdCrMarkerPoint> markers;
    markers.append(VdCrMarkerPoint(L"", AcGePoint2d(1.0, 1.0)));
    markers.append(VdCrMarkerPoint(L"Кромка", AcGePoint2d(3.5, -0.07)));
    state.setMarkerPoints(markers);

    VdCrMarkerPoint found;
    EXPECT_EQ(state.markerPointAt(CString(), found), 0);
    EXPECT_EQ(state.markerPointAt(L"КРОМКА", found), 1);
    EXPECT_EQ(found.point, AcGePoint2d(3.5, -0.07));
    EXPECT_EQ(state.markerPointAt(L"Ось", found), 0);

    // The marker's own name is the key; the stored entry takes its letters.
    state.setMarkerPointAt(L"ignored", VdCrMarkerPoint(L"кромка", AcGePoint2d(4.0, -0.1)));
    // The count is still 2: the entry at index 1 was overwritten in place, and the key argument
    // "ignored" created nothing.
    ASSERT_EQ(state.markerPointsCont(), 2);
    EXPECT_STREQ(state.markerPointAt(1).name, L"кромка");
    EXPECT_EQ(state.markerPointAt(1).point, AcGePoint2d(4.0, -0.1));
    // An unnamed marker is appended although index 0 already holds one, and an unknown name is
    // appended as well. That takes the list from 2 to 4, with the new entries at 2 and 3.
    state.setMarkerPointAt(L"", VdCrMarkerPoint(L"", AcGePoint2d(2.0, 2.0)));
    state.setMarkerPointAt(L"Ось", VdCrMarkerPoint(L"Ось", AcGePoint2d(0.0, 0.0)));
    ASSERT_EQ(state.markerPointsCont(), 4);
    EXPECT_EQ(state.markerPointAt(2).point, AcGePoint2d(2.0, 2.0));
    EXPECT_STREQ(state.markerPointAt(3).name, L"Ось");

    // Outside the list: an empty marker.
    for (int index : {-1, 4, 100})
    {
        // Index 4 is the first one past the end of the four markers, the edge case beside a
        // negative index and a distant one.
        const VdCrMarkerPoint none = state.markerPointAt(index);
        EXPECT_TRUE(none.name.IsEmpty()) << index;
        EXPECT_EQ(none.point, AcGePoint2d(0.0, 0.0)) << index;
    }
}
} // namespace
} // namespace vdCrCalculatedStateTest
