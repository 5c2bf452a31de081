// The design section computes itself at its sample line: the origin on the alignment at the
// design profile's elevation, the plane against the direction of travel (offsets positive to
// the right), its targets on that plane, then the assembly (create, then update keeping values
// redefined in the section). Without a design elevation its elements are cleared and the event
// sink hears why; a station the alignment cannot place is the same case. The distance to a
// surface that a kind reports, the transform to the world, the bounds and anchors. Also the
// target list (assembly targets, replacing by name, reloading with what was set kept) and the
// graphics markers of a drawing pass.

#include "RedSectionRoadTest.h"
#include "VdRsAppliedAssemblyTestAccess.h"

#include "VdDbCorridorCodeStyleSet.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorShape.h"
#include "VdRsParamValue.h"

#include "ge/AcGeMatrix3d.h"

#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <set>
#include <vector>

namespace vdDbRedSectionCalculateTest
{
namespace
{
class RedSectionCalculateTest : public RedSectionRoadTest
{
protected:
    // A ditch of the assembly on the lane's point, its "Reach" target taken by the section.
    AcDbObjectId addDitch(int lanePoint)
    {
        const AcDbObjectId id = addSubassembly(L"Ditch", assemblyId, link(laneId, lanePoint, 0), L"Кювет");
        withSection([](VdDbRedSection& s) { s.reloadTargets(); });
        return id;
    }

    // The section's target of the key follows the entity alone.
    void aimTarget(const wchar_t* key, const AcDbObjectId& entity)
    {
        withSection([&](VdDbRedSection& s) {
            VdRsTarget* target = targetOf(s, key);
            ASSERT_NE(target, nullptr) << key;
            target->setObjectIdArray(AcDbObjectIdArray());
            target->addObjectId(entity);
        });
    }

    // A line in plan from offset 5 at station 0 to offset 25 at station 200 (to the right):
    // it crosses the section at station s at offset 5 + s / 10.
    AcDbObjectId diagonalLine()
    {
        const AcGePoint2d a = kStart + kRight * 5.0, b = kStart + kAlong * 200.0 + kRight * 25.0;
        return addToModelSpace(new AcDbLine(AcGePoint3d(a.x, a.y, 0.0), AcGePoint3d(b.x, b.y, 0.0)));
    }

    // A design profile of the road through the points (station, elevation).
    AcDbObjectId addProfile(std::initializer_list<AcGePoint2d> pvis)
    {
        auto* profile = new VdDbProfile;
        profile->setAlignmentId(alignmentId);
        for (const AcGePoint2d& pvi : pvis)
            EXPECT_NE(profile->pviAppend(pvi.x, pvi.y), nullptr);
        return addToModelSpace(profile);
    }

    void freeze(bool frozen)
    {
        withSection([&](VdDbRedSection& s) { s.appliedAssembly().setModeCalculated(frozen ? 0 : 1); });
    }
};

// The message the sink hears about the section named "С1": the name, then the station.
void expectNoProfileEvent(const RedSectionRoadTest::Event& event)
{
    EXPECT_EQ(event.type, 2);
    EXPECT_EQ(event.title, L"Проектное сечение");
    const CString prefix(L"Не найден профиль для сеченияС1 на ПК ");
    EXPECT_EQ(event.message.Left(prefix.GetLength()), prefix);
    EXPECT_GT(event.message.GetLength(), prefix.GetLength());
    EXPECT_EQ(event.message2, event.message);
}
} // namespace

TEST_F(RedSectionCalculateTest, TheAssemblyGivesItsTargetsStyleSetAndOffsetPositions)
{
    AcDbObjectId stylesId;
    {
        auto* styles = new VdDbCorridorCodeStyleSet;
        ASSERT_EQ(db->addAcDbObject(stylesId, styles), Acad::eOk);
        styles->close();
    }
    {
        AcDbObjectPointer<VdDbAssembly> open(assemblyId, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        open->setCorridorStyleSet(stylesId);
    }
    withSection([&](VdDbRedSection& s) {
        // The style set only when asked for.
        s.setAssemblyId(assemblyId, 0);
        EXPECT_TRUE(s.corridorStyleSet().isNull());
        s.setAssemblyId(assemblyId, 1);
        EXPECT_EQ(s.corridorStyleSet(), stylesId);

        std::vector<CString> keys;
        AcArray<VdRsTarget*> targets;
        s.getTargets(targets);
        for (const VdRsTarget* target : targets)
        {
            keys.push_back(target->key());
            EXPECT_EQ(target->ownerDbObject(), &s);
        }
        EXPECT_EQ(keys, (std::vector<CString>{L"O0", L"E0", L"Edge"}));
        AcGePoint2d shift(-1.0, -1.0);
        ASSERT_EQ(s.appliedAssembly().getAssemblyShiftOffsetElevation(0, shift), 1);
        EXPECT_EQ(shift, AcGePoint2d(0.0, 0.0));

        // An assembly that does not open leaves the section without targets.
        s.setAssemblyId(AcDbObjectId::kNull, 1);
        s.getTargets(targets);
        EXPECT_EQ(targets.length(), 0);
        EXPECT_TRUE(s.assemblyId().isNull());
    });
}

// Station 50 of the road: origin (10, 20) + 50 along, at 102.5; normal against travel. The
// lane runs 3.5 m to the right at -2 %.
TEST_F(RedSectionCalculateTest, TheSectionStandsOnTheRoadAtTheProfileElevation)
{
    calculate();
    withSection(
        [&](VdDbRedSection& s) {
            const AcGePoint2d plan = kStart + kAlong * 50.0;
            EXPECT_TRUE(s.originPoint().isEqualTo(AcGePoint3d(plan.x, plan.y, 102.5), tolerance(1e-9)));
            EXPECT_TRUE(s.planeNormal().isEqualTo(AcGeVector3d(-kAlong.x, -kAlong.y, 0.0), tolerance(1e-12)));
            AcGePoint2d topLeft(-7.0, -7.0), bottomRight(-7.0, -7.0);
            s.getBoundaries(topLeft, bottomRight);
            EXPECT_NEAR(topLeft.x, 0.0, 1e-12);
            EXPECT_NEAR(topLeft.y, 102.5, 1e-12);
            EXPECT_NEAR(bottomRight.x, 3.5, 1e-12);
            EXPECT_NEAR(bottomRight.y, 102.5 - 0.07, 1e-12);
            double low = 1.0, high = 1.0;
            s.getMinMaxElevations(low, high);
            EXPECT_NEAR(low, 102.43, 1e-12);
            EXPECT_NEAR(high, 102.5, 1e-12);
            // The assembly was closed after the calculation: the applied assembly no longer
            // holds it and lists its results by their keys.
            AcDbObjectIdArray ids;
            s.appliedAssembly().appliedSubassemblies(ids);
            EXPECT_EQ(std::vector<AcDbObjectId>(ids.begin(), ids.end()), std::vector<AcDbObjectId>{laneId});
        },
        AcDb::kForRead);
    expectPoints(points(), {{0.0, 0.0}, {3.5, -0.07}});
    EXPECT_TRUE(events().empty());
}

// The lane's offset target follows a line: a line 5 m right of the road gives a lane 5 m wide,
// one 4 m left a lane reaching 4 m left. The sign shows the plane faces against travel.
TEST_F(RedSectionCalculateTest, TargetsAreComputedInTheSectionPlane)
{
    struct Case
    {
        double lineOffset;
        AcGePoint2d edge;
    };
    for (const Case& c : {Case{5.0, {5.0, -0.1}}, Case{-4.0, {-4.0, 0.08}}})
    {
        const AcDbObjectId line = parallelLine(c.lineOffset);
        withSection([&](VdDbRedSection& s) {
            VdRsTarget* edge = targetOf(s, L"Edge");
            ASSERT_NE(edge, nullptr);
            edge->setObjectIdArray(AcDbObjectIdArray());
            edge->addObjectId(line);
        });
        calculate();
        expectPoints(points(), {{0.0, 0.0}, c.edge});
    }
}

// The first calculation creates the results from the subassembly's values; later ones update
// them and keep a value redefined in this section.
TEST_F(RedSectionCalculateTest, RecalculationKeepsValuesRedefinedInTheSection)
{
    calculate();
    withSection([&](VdDbRedSection& s) {
        VdRsAppliedSubassembly* applied = s.appliedAssembly().appliedSubassembly(laneId);
        ASSERT_NE(applied, nullptr);
        VdRsParamValue width;
        width.setKey(L"w");
        width.setValueDouble(3.0);
        width.setRedifined(1);
        applied->addParamChanged(&width, 1);
    });
    calculate();
    expectPoints(points(), {{0.0, 0.0}, {3.0, -0.06}});
}

// Without a design elevation the elements go and the sink is told, with the section's name
// and the station; a frozen section is not recomputed at all.
TEST_F(RedSectionCalculateTest, NoDesignElevationClearsTheSectionAndTellsTheSink)
{
    calculate();
    ASSERT_EQ(points().size(), 2u);
    withSection([&](VdDbRedSection& s) {
        s.setName(L"С1");
        s.setProfileId(AcDbObjectId::kNull);
        s.calculate();
        EXPECT_EQ(s.originPoint().z, 1e20);
    });
    EXPECT_TRUE(points().empty());
    ASSERT_EQ(events().size(), 1u);
    expectNoProfileEvent(events()[0]);

    // Frozen: the profile comes back, but nothing is computed.
    withSection([&](VdDbRedSection& s) {
        s.setProfileId(profileId);
        VdRsAppliedAssemblyTestAccess::setMode(s.appliedAssembly(), 0);
        s.calculate();
        EXPECT_EQ(s.originPoint().z, 1e20);
    });
}

// A sample line that is in no sections container ends the calculation quietly.
TEST_F(RedSectionCalculateTest, ASampleLineOutsideAContainerStopsTheCalculation)
{
    auto* loose = new VdDbSampleLine;
    loose->setStation(50.0);
    const AcDbObjectId looseId = addToModelSpace(loose);
    withSection([&](VdDbRedSection& s) {
        s.setSampleLineId(looseId);
        s.calculate();
        EXPECT_EQ(s.originPoint(), AcGePoint3d(0.0, 0.0, 0.0));
    });
    EXPECT_TRUE(points().empty());
}

// Between sample lines: at station 100 of the alignment (elevation 105), offset 0's shift as
// the section had it, the other offsets' shifts from the assembly.
TEST_F(RedSectionCalculateTest, AnImaginarySectionStandsAtAnyStation)
{
    {
        AcDbObjectPointer<VdDbAssembly> open(assemblyId, AcDb::kForWrite);
        VdDbAssemblyTestAccess::appendOffset(*open, 1, AcGePoint2d(12.0, 0.5));
    }
    withSection([&](VdDbRedSection& s) {
        s.appliedAssembly().setAssemblyShiftOffsetElevation(0, AcGePoint2d(1.0, 0.0));
        s.appliedAssembly().setAssemblyShiftOffsetElevation(1, AcGePoint2d(-3.0, 0.0));
        s.calculateAsImaginaryRS(alignmentId, 100.0);
        const AcGePoint2d plan = kStart + kAlong * 100.0;
        EXPECT_TRUE(s.originPoint().isEqualTo(AcGePoint3d(plan.x, plan.y, 105.0), tolerance(1e-9)));
        AcGePoint2d shift;
        ASSERT_EQ(s.appliedAssembly().getAssemblyShiftOffsetElevation(0, shift), 1);
        EXPECT_EQ(shift, AcGePoint2d(1.0, 0.0));
        ASSERT_EQ(s.appliedAssembly().getAssemblyShiftOffsetElevation(1, shift), 1);
        EXPECT_EQ(shift, AcGePoint2d(12.0, 0.5));
    });
    expectPoints(points(), {{1.0, 0.0}, {4.5, -0.07}});
}

TEST_F(RedSectionCalculateTest, TargetsAreReplacedByNameAndReloadedKeepingWhatWasSet)
{
    const AcDbObjectId line = parallelLine(5.0);
    withSection([&](VdDbRedSection& s) {
        // Same name: replaced in place.
        VdRsTarget renamed(L"Кромка", L"другая", VdRsTarget::kTargetOffset, L"Other");
        s.addTarget(&renamed, 1);
        AcArray<VdRsTarget*> targets;
        s.getTargets(targets);
        ASSERT_EQ(targets.length(), 3);
        EXPECT_EQ(targets[2]->key(), L"Other");
        EXPECT_EQ(targets[2]->ownerDbObject(), &s);

        // Reloading: "Edge" of the lane is declared again; the renamed one is no longer.
        s.setTargets(AcArray<VdRsTarget*>(), 0);
        s.reloadTargets();
        VdRsTarget* edge = targetOf(s, L"Edge");
        ASSERT_NE(edge, nullptr);
        edge->addObjectId(line);
        edge->setSelectionType(VdRsTarget::TargetSelectionType(3));
        edge->setDescription(L"по линии");
        s.reloadTargets();
        edge = targetOf(s, L"Edge");
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->objectIdCount(), 1);
        EXPECT_EQ(edge->objectIdAt(0), line);
        EXPECT_EQ(static_cast<int>(edge->selectionType()), 3);
        EXPECT_EQ(edge->description(), L"по линии");
        EXPECT_EQ(edge->ownerDbObject(), &s);
        s.getTargets(targets);
        EXPECT_EQ(targets.length(), 3);

        // Copies of one subassembly's targets carry the description the user gave it.
        AcArray<VdRsTarget*> own;
        s.getTargets(own, laneId);
        EXPECT_EQ(own.length(), 1);
    });
    change(laneId, [](VdDbSubassembly& lane) {
        lane.appliedSubassembly()->setChangedTargetDescription(L"Кромка", L"край полосы");
    });
    withSection(
        [&](VdDbRedSection& s) {
            AcArray<VdRsTarget*> copies = s.getTargets(laneId);
            ASSERT_EQ(copies.length(), 1);
            EXPECT_EQ(copies[0]->description(), L"край полосы");
            EXPECT_EQ(copies[0]->ownerDbObject(), nullptr);
            for (VdRsTarget* copy : copies)
                delete copy;
        },
        AcDb::kForRead);

    // A subassembly taken out of the assembly loses its targets at the next reload.
    {
        AcDbObjectPointer<VdDbAssembly> open(assemblyId, AcDb::kForWrite);
        AcDbObjectPointer<VdDbSubassembly> lane(laneId, AcDb::kForRead);
        ASSERT_EQ(open->removeSubassembly(lane.object()), 1);
    }
    withSection([&](VdDbRedSection& s) {
        s.reloadTargets();
        EXPECT_EQ(targetOf(s, L"Edge"), nullptr);
        EXPECT_NE(targetOf(s, L"O0"), nullptr);
    });
}

// Two drawing passes: markers 2 .. n + 1, then n + 3 on; every primitive carries the marker
// of the element it draws, and the marker answers that element's subassembly, kind and number.
TEST_F(RedSectionCalculateTest, EachDrawnElementHasAMarkerNamingItsSubassembly)
{
    calculate();
    VdDbCorridorCodeStyleSet styles;
    withSection([&](VdDbRedSection& s) {
        VdDbRedSection::GsMarkerData data;
        EXPECT_EQ(s.getMarkerData(2, data), 0);
        vdhost::GiDisplayList first, second;
        {
            vdhost::GiDisplayContext context(first);
            VdDbRedSectionTestAccess::drawAll(s, styles, &context.worldDraw(), 0);
        }
        {
            vdhost::GiDisplayContext context(second);
            VdDbRedSectionTestAccess::drawAll(s, styles, &context.worldDraw(), 1);
        }
        // Elements: one link, two points; the full pass draws the link first, then the points.
        struct Expected
        {
            int marker, type, number;
        };
        for (const Expected& e : {Expected{2, 1, 0}, Expected{3, 0, 0}, Expected{4, 0, 1}, Expected{6, 1, 0},
                                  Expected{7, 0, 0}, Expected{8, 0, 1}})
        {
            ASSERT_EQ(s.getMarkerData(e.marker, data), 1) << e.marker;
            EXPECT_EQ(data.marker, e.marker);
            EXPECT_EQ(data.elementType, e.type) << e.marker;
            EXPECT_EQ(data.elementNumber, e.number) << e.marker;
            EXPECT_EQ(data.subassemblyId, laneId);
            EXPECT_TRUE(data.sectionViewId.isNull());
            EXPECT_EQ(s.idSubassemblyByMarkerIndex(e.marker), laneId);
        }
        EXPECT_EQ(s.getMarkerData(5, data), 0);
        EXPECT_TRUE(s.idSubassemblyByMarkerIndex(9).isNull());
        std::set<long long> drawn;
        for (const vdhost::GiPrimitive& p : first)
            drawn.insert(static_cast<long long>(p.traits.marker));
        for (const vdhost::GiPrimitive& p : second)
            drawn.insert(static_cast<long long>(p.traits.marker));
        for (const long long marker : drawn)
            EXPECT_EQ(s.getMarkerData(static_cast<int>(marker), data), 1) << marker;
    });
}

// No design elevation, for each reason: no profile, none at the station, a profile that does
// not open, a station beyond the end of the plan (the profile goes on to 300). Each time the
// section was computed at station 50 before: nothing is computed at that old origin; both
// calculations clear the elements and tell the sink once; the distance at the sample line tells
// it too but keeps the elements and their origin; the distance at a station tells nobody; both
// distances 1e20.
TEST_F(RedSectionCalculateTest, AStationWithoutADesignElevationIsNeverComputedAtTheOldOrigin)
{
    const AcDbObjectId shortProfile = addProfile({{0.0, 100.0}, {40.0, 104.0}});
    const AcDbObjectId longProfile = addProfile({{0.0, 100.0}, {300.0, 115.0}});
    const AcDbObjectId beyondPlan = addSampleLine(250.0);
    struct Case
    {
        const char* what;
        AcDbObjectId profile, line;
        double station;
    };
    for (const Case& c : {Case{"no profile", AcDbObjectId::kNull, lineId, 50.0},
                          Case{"profile ends at 40", shortProfile, lineId, 50.0},
                          Case{"profile id of an alignment", alignmentId, lineId, 50.0},
                          Case{"station beyond the plan", longProfile, beyondPlan, 250.0}})
    {
        SCOPED_TRACE(c.what);
        withSection([&](VdDbRedSection& s) {
            s.setName(L"С1");
            s.setProfileId(profileId);
            s.setSampleLineId(lineId);
            s.calculate();
            ASSERT_EQ(s.originPoint().z, 102.5);
            s.setProfileId(c.profile);
            s.setSampleLineId(c.line);
        });
        ASSERT_EQ(points().size(), 2u);
        events().clear();

        // The distances leave the elements where they were drawn from: origin and plane stay.
        AcGePoint3d origin;
        AcGeVector3d normal;
        withSection(
            [&](VdDbRedSection& s) {
                origin = s.originPoint();
                normal = s.planeNormal();
            },
            AcDb::kForRead);
        const auto expectPlaceKept = [&] {
            withSection(
                [&](VdDbRedSection& s) {
                    EXPECT_EQ(s.originPoint(), origin);
                    EXPECT_EQ(s.planeNormal(), normal);
                },
                AcDb::kForRead);
        };
        double distance = 0.0;
        withSection([&](VdDbRedSection& s) { distance = s.distanceToSurface(laneId); });
        EXPECT_EQ(distance, 1e20);
        EXPECT_EQ(points().size(), 2u);
        expectPlaceKept();
        ASSERT_EQ(events().size(), 1u);
        expectNoProfileEvent(events()[0]);
        withSection([&](VdDbRedSection& s) { distance = s.distanceToSurface(laneId, alignmentId, c.station); });
        EXPECT_EQ(distance, 1e20);
        EXPECT_EQ(points().size(), 2u);
        expectPlaceKept();
        EXPECT_EQ(events().size(), 1u);

        events().clear();
        withSection([&](VdDbRedSection& s) {
            s.calculate();
            EXPECT_EQ(std::fabs(s.originPoint().z), 1e20);
        });
        EXPECT_TRUE(points().empty());
        ASSERT_EQ(events().size(), 1u);
        expectNoProfileEvent(events()[0]);

        withSection([&](VdDbRedSection& s) {
            s.setSampleLineId(lineId);
            s.setProfileId(profileId);
            s.calculate();
            s.setProfileId(c.profile);
        });
        ASSERT_EQ(points().size(), 2u);
        events().clear();
        withSection([&](VdDbRedSection& s) {
            s.calculateAsImaginaryRS(alignmentId, c.station);
            EXPECT_EQ(std::fabs(s.originPoint().z), 1e20);
        });
        EXPECT_TRUE(points().empty());
        ASSERT_EQ(events().size(), 1u);
        expectNoProfileEvent(events()[0]);
    }
}

// The distance at the distance-to-surface query of the ditch: the "Reach" target's offset less
// the ditch's base offset. The ditch hangs on the lane's edge (3.5); the diagonal line is at
// offset 10 at station 50 and 15 at station 100. The lane reports none; a ditch whose target
// follows nothing has none; a frozen section answers none.
TEST_F(RedSectionCalculateTest, TheDistanceToSurfaceIsTheKindsAtTheStation)
{
    const AcDbObjectId ditchId = addDitch(1);
    const auto distanceAt = [&](const AcDbObjectId& of, double station) {
        double distance = 0.0;
        withSection([&](VdDbRedSection& s) {
            distance = station < 0.0 ? s.distanceToSurface(of) : s.distanceToSurface(of, alignmentId, station);
        });
        return distance;
    };
    // Without an entity the target is never computed.
    EXPECT_EQ(distanceAt(ditchId, -1.0), 1e20);
    EXPECT_EQ(distanceAt(ditchId, 100.0), 1e20);

    aimTarget(L"Reach", diagonalLine());
    EXPECT_NEAR(distanceAt(ditchId, -1.0), 10.0 - 3.5, 1e-9);
    EXPECT_NEAR(distanceAt(ditchId, 100.0), 15.0 - 3.5, 1e-9);
    EXPECT_NEAR(distanceAt(ditchId, 180.0), 23.0 - 3.5, 1e-9);
    EXPECT_EQ(distanceAt(laneId, -1.0), 1e20);
    EXPECT_EQ(distanceAt(laneId, 100.0), 1e20);
    EXPECT_TRUE(events().empty());

    // Frozen: no computation, no distance; the frozen result stays as it was.
    calculate();
    freeze(true);
    const std::vector<AcGePoint2d> frozen = points();
    ASSERT_FALSE(frozen.empty());
    EXPECT_EQ(distanceAt(ditchId, -1.0), 1e20);
    EXPECT_EQ(distanceAt(ditchId, 100.0), 1e20);
    expectPoints(points(), frozen);
    freeze(false);
    EXPECT_NEAR(distanceAt(ditchId, -1.0), 6.5, 1e-9);
}

// The ditch on the lane's crown: its four points, three links and one shape, all coded.
TEST_F(RedSectionCalculateTest, TheDitchGivesACodedShape)
{
    const AcDbObjectId ditchId = addDitch(0);
    calculate();
    withSection(
        [&](VdDbRedSection& s) {
            const VdRsAppliedSubassembly* applied = s.appliedAssembly().appliedSubassembly(ditchId);
            ASSERT_NE(applied, nullptr);
            AcArray<VdRsCorridorShape*> shapes;
            s.appliedAssembly().getShapes(shapes);
            ASSERT_EQ(shapes.length(), 1);
            ASSERT_EQ(shapes[0]->codesCount(), 1);
            EXPECT_EQ(shapes[0]->codeAt(0), L"Ditch");
            std::vector<AcGePoint2d> corners;
            for (const VdRsCorridorPoint* point : shapes[0]->points())
                corners.push_back(point->asPoint2d());
            expectPoints(corners, {{0.0, 0.0}, {1.0, -1.0}, {2.0, -1.0}, {3.0, 0.0}});
            AcArray<VdRsCorridorLink*> links;
            s.appliedAssembly().getLinks(links);
            EXPECT_EQ(links.length(), 4);
        },
        AcDb::kForRead);
}

// Bounds and anchors over the lane reaching 10 m left (to (-10, 0.2)) and the ditch on its
// crown ((0, 0), (1, -1), (2, -1), (3, 0)): x from -10 to 3, y from -1 to 0.2, middle
// (-3.5, -0.4). Without points every query keeps to its own answer.
TEST_F(RedSectionCalculateTest, BoundsAndAnchorsFollowThePoints)
{
    withSection(
        [&](VdDbRedSection& s) {
            AcGePoint2d low(-7.0, -7.0), high(7.0, 7.0);
            EXPECT_EQ(s.getMinMax2DPoints(low, high), 0);
            EXPECT_EQ(low, AcGePoint2d(-7.0, -7.0));
            EXPECT_EQ(high, AcGePoint2d(7.0, 7.0));
            s.getBoundaries(low, high);
            EXPECT_EQ(low, AcGePoint2d(-7.0, -7.0));
            EXPECT_EQ(high, AcGePoint2d(7.0, 7.0));
            double min = 5.0, max = 5.0;
            s.getMinMaxElevations(min, max);
            EXPECT_EQ(min, 0.0);
            EXPECT_EQ(max, 0.0);
            for (int type = 0; type < 12; ++type)
                EXPECT_EQ(s.acadLocationPoint(static_cast<VdSt::AnchorLocationType>(type)), AcGePoint2d(0.0, 0.0));
        },
        AcDb::kForRead);

    addDitch(0);
    aimTarget(L"Edge", parallelLine(-10.0));
    calculate();
    withSection(
        [&](VdDbRedSection& s) {
            AcGePoint2d low, high;
            ASSERT_EQ(s.getMinMax2DPoints(low, high), 1);
            EXPECT_NEAR(low.x, -10.0, 1e-9);
            EXPECT_NEAR(low.y, -1.0, 1e-9);
            EXPECT_NEAR(high.x, 3.0, 1e-9);
            EXPECT_NEAR(high.y, 0.2, 1e-9);
            AcGePoint2d topLeft, bottomRight;
            s.getBoundaries(topLeft, bottomRight);
            EXPECT_NEAR(topLeft.x, -10.0, 1e-9);
            EXPECT_NEAR(topLeft.y, 102.7, 1e-9);
            EXPECT_NEAR(bottomRight.x, 3.0, 1e-9);
            EXPECT_NEAR(bottomRight.y, 101.5, 1e-9);
            double min = 0.0, max = 0.0;
            s.getMinMaxElevations(min, max);
            EXPECT_NEAR(min, 101.5, 1e-9);
            EXPECT_NEAR(max, 102.7, 1e-9);

            const double x0 = -10.0, x1 = 3.0, xm = -3.5, y0 = -1.0, y1 = 0.2, ym = -0.4;
            const AcGePoint2d expected[12] = {{0.0, y0}, {0.0, ym}, {0.0, y1}, {x1, y0}, {xm, y0}, {x0, y0},
                                              {x1, ym},  {xm, ym},  {x0, ym},  {x1, y1}, {xm, y1}, {x0, y1}};
            for (int type = 0; type < 12; ++type)
            {
                const AcGePoint2d anchor = s.acadLocationPoint(static_cast<VdSt::AnchorLocationType>(type));
                EXPECT_NEAR(anchor.x, expected[type].x, 1e-9) << type;
                EXPECT_NEAR(anchor.y, expected[type].y, 1e-9) << type;
            }
            EXPECT_EQ(s.acadLocationPoint(static_cast<VdSt::AnchorLocationType>(12)), AcGePoint2d(0.0, 0.0));
            EXPECT_EQ(s.acadLocationPoint(static_cast<VdSt::AnchorLocationType>(-1)), AcGePoint2d(0.0, 0.0));
        },
        AcDb::kForRead);
}

// Section coordinates to the world at station 50: (offset, elevation) goes to the plan point
// of the station moved by offset to the right of the road, at 102.5 + elevation.
TEST_F(RedSectionCalculateTest, TheTransformTakesSectionPointsIntoTheWorld)
{
    calculate();
    AcGeMatrix3d matrix;
    withSection([&](VdDbRedSection& s) { ASSERT_EQ(s.getTransformMatrix(matrix), 1); }, AcDb::kForRead);
    const AcGePoint2d plan = kStart + kAlong * 50.0;
    for (const AcGePoint2d& local : {AcGePoint2d(0.0, 0.0), AcGePoint2d(1.0, 0.0), AcGePoint2d(-3.0, 2.0),
                                     AcGePoint2d(3.5, -0.07)})
    {
        const AcGePoint3d world = AcGePoint3d(local.x, local.y, 0.0).transformBy(matrix);
        const AcGePoint2d expected = plan + kRight * local.x;
        EXPECT_NEAR(world.x, expected.x, 1e-9) << local.x;
        EXPECT_NEAR(world.y, expected.y, 1e-9) << local.x;
        EXPECT_NEAR(world.z, 102.5 + local.y, 1e-9) << local.x;
    }
    // The third axis runs along travel.
    const AcGeVector3d along = AcGeVector3d(0.0, 0.0, 1.0).transformBy(matrix);
    EXPECT_TRUE(along.isEqualTo(AcGeVector3d(kAlong.x, kAlong.y, 0.0), tolerance(1e-12)));

    // No transform without a sample line, one outside a container, or a station off the plan.
    auto* loose = new VdDbSampleLine;
    loose->setStation(50.0);
    const AcDbObjectId looseId = addToModelSpace(loose);
    const AcDbObjectId beyondPlan = addSampleLine(250.0);
    for (const AcDbObjectId& line : {AcDbObjectId::kNull, looseId, beyondPlan})
        withSection([&](VdDbRedSection& s) {
            s.setSampleLineId(line);
            EXPECT_EQ(s.getTransformMatrix(matrix), 0);
        });
}

// A section view made for the tests is listed by its sample line and places the section's
// origin at its position: offset 0 and the datum elevation.
TEST_F(RedSectionCalculateTest, ASectionViewOfTheLineIsListedByIt)
{
    const AcDbObjectId view = addSectionView(lineId, AcGePoint2d(1000.0, 500.0), 1.0, 10.0, 145.0);
    {
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
        ASSERT_EQ(line.openStatus(), Acad::eOk);
        AcDbObjectIdArray views;
        line->viewGetObjectIdArray(views);
        EXPECT_EQ(std::vector<AcDbObjectId>(views.begin(), views.end()), std::vector<AcDbObjectId>{view});
    }
    AcDbObjectPointer<VdDbSectionView> open(view, AcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Acad::eOk);
    EXPECT_EQ(open->sampleLineId(), lineId);
    EXPECT_EQ(open->transToAcad(-7.0, 148.8, 0), AcGePoint3d(993.0, 538.0, 0.0));
}
} // namespace vdDbRedSectionCalculateTest

