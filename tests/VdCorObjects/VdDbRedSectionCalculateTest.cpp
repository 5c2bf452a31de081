// The design section computes itself at its sample line: the origin on the alignment at the
// design profile's elevation, the plane against the direction of travel (offsets positive to
// the right), its targets on that plane, then the assembly (create, then update keeping values
// redefined in the section). Without a design elevation its elements are cleared and the event
// sink hears why. Also the target list (assembly targets, replacing by name, reloading with
// what was set kept), the bounds and the graphics markers of a drawing pass.

#include "CorridorStyleTestAccess.h"
#include "SubassemblyDrawingTest.h"
#include "VdRsAppliedAssemblyTestAccess.h"

#include "VdCrObjectManager.h"
#include "VdDbCorridorCodeStyleSet.h"
#include "VdDbRedSection.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsParamValue.h"
#include "VdRsTarget.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdRsEntityTangent.h"
#include "vdagFunctions.h"
#include "vdutProject.h"

#include "db/AcDbLine.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/acrxRegistry.h"

#include <cmath>
#include <set>
#include <vector>

namespace vdDbRedSectionCalculateTest
{
namespace
{
// The road runs from (10, 20) at 30 degrees; right of travel is (sin 30, -cos 30).
const double kAngle = M_PI / 6.0;
const AcGeVector2d kAlong(std::cos(kAngle), std::sin(kAngle));
const AcGeVector2d kRight(std::sin(kAngle), -std::cos(kAngle));
const AcGePoint2d kStart(10.0, 20.0);

AcGeTol tolerance(double length)
{
    AcGeTol tol;
    tol.setEqualPoint(length);
    tol.setEqualVector(length);
    return tol;
}

struct Event
{
    int type = -1;
    CString title, message, message2;
};
std::vector<Event> g_events;

void recordEvent(VdSt::EventType type, const CString& title, const CString& message, const CString& message2,
                 AcGePoint2d*, const AcDbObjectId&)
{
    g_events.push_back({static_cast<int>(type), title, message, message2});
}

class RedSectionCalculateTest : public SubassemblyDrawingTest
{
protected:
    void SetUp() override
    {
        SubassemblyDrawingTest::SetUp();
        // The design section is not yet registered by the module: the tests register it.
        VdDbRedSection::rxInit();
        acrxBuildClassHierarchy();
        g_events.clear();
        vdcrSetRiseEventFunc(&recordEvent);
        vdutSetProjectData(1, GUID{0x5A5E, 0x46, 0x46, {1, 2, 3, 4, 5, 6, 7, 9}});
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        auto* alignment = new VdDbAlignment;
        const AcGePoint2d end = kStart + kAlong * 200.0;
        ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(kStart.x, kStart.y, end.x, end.y)), 1);
        alignmentId = addToModelSpace(alignment);
        {
            ASSERT_EQ(vdagObjectManager()->createDatabase(db), 1);
            AcDbObjectPointer<VdDbTreeNode> tree(vdagObjectManager()->root(VdAg::kObjectAlignment, db),
                                                 AcDb::kForWrite);
            ASSERT_EQ(tree.openStatus(), Acad::eOk);
            if (!tree->isObjectExist(alignmentId))
                tree->setAtReference(L"1", alignmentId);
        }
        auto* container = new VdDbSections;
        container->setAlignmentId(alignmentId);
        sectionsId = addToModelSpace(container);
        {
            AcDbObjectPointer<VdDbAlignment> open(alignmentId, AcDb::kForWrite);
            open->setSectionsId(sectionsId);
        }
        // The design profile rises from 100 at station 0 to 110 at 200: 102.5 at station 50.
        auto* profile = new VdDbProfile;
        profile->setAlignmentId(alignmentId);
        EXPECT_NE(profile->pviAppend(0.0, 100.0), nullptr);
        EXPECT_NE(profile->pviAppend(200.0, 110.0), nullptr);
        profileId = addToModelSpace(profile);

        assemblyId = addAssembly(AcGePoint2d(0.0, 0.0));
        laneId = addSubassembly(L"Lane", assemblyId, link(AcDbObjectId::kNull, 0, 0), L"Полоса");
        lineId = addSampleLine(50.0);
        section = addSection(lineId);
    }

    void TearDown() override
    {
        vdcrSetRiseEventFunc(nullptr);
        acDocManager->closeAll();
        deleteAcRxClass(VdDbRedSection::desc());
        vdutSetProjectData(0, GUID{});
        SubassemblyDrawingTest::TearDown();
    }

    AcDbObjectId addSampleLine(double station)
    {
        auto* line = new VdDbSampleLine;
        line->setStation(station);
        line->setSectionsId(sectionsId);
        const AcDbObjectId id = addToModelSpace(line);
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
        EXPECT_EQ(open->updateReferences(nullptr, nullptr), 1);
        return id;
    }

    // A design section set up as the corridor data sets one up: its assembly (with the
    // assembly's targets), profile and sample line.
    AcDbObjectId addSection(const AcDbObjectId& line)
    {
        auto* made = new VdDbRedSection;
        made->setAssemblyId(assemblyId, 1);
        made->setProfileId(profileId);
        made->setSampleLineId(line);
        const AcDbObjectId id = addToModelSpace(made);
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        open->setRedSectionId(id);
        return id;
    }

    template <class Action> void withSection(Action action, AcDb::OpenMode mode = AcDb::kForWrite)
    {
        AcDbObjectPointer<VdDbRedSection> open(section, mode);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        action(*open.object());
    }

    void calculate()
    {
        withSection([](VdDbRedSection& s) { s.calculate(); });
    }

    // The section's points as (offset, elevation), in the applied assembly's order.
    std::vector<AcGePoint2d> points()
    {
        std::vector<AcGePoint2d> found;
        withSection(
            [&](VdDbRedSection& s) {
                AcArray<VdRsCorridorPoint*> all;
                s.appliedAssembly().getPoints(all);
                for (const VdRsCorridorPoint* point : all)
                    found.push_back(point->asPoint2d());
            },
            AcDb::kForRead);
        return found;
    }

    VdRsTarget* targetOf(VdDbRedSection& s, const wchar_t* key)
    {
        AcArray<VdRsTarget*> targets;
        s.getTargets(targets);
        for (VdRsTarget* target : targets)
            if (target->key() == key)
                return target;
        return nullptr;
    }

    // A line in plan parallel to the road, at the offset (positive to the right).
    AcDbObjectId parallelLine(double offset)
    {
        const AcGePoint2d a = kStart + kRight * offset, b = a + kAlong * 200.0;
        return addToModelSpace(new AcDbLine(AcGePoint3d(a.x, a.y, 0.0), AcGePoint3d(b.x, b.y, 0.0)));
    }

    AcDbObjectId alignmentId, sectionsId, profileId, assemblyId, laneId, lineId, section;
};

void expectPoints(const std::vector<AcGePoint2d>& found, const std::vector<AcGePoint2d>& expected)
{
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i)
    {
        EXPECT_NEAR(found[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(found[i].y, expected[i].y, 1e-9) << i;
    }
}
} // namespace

TEST_F(RedSectionCalculateTest, TheAssemblyGivesItsTargetsStyleSetAndOffsetPositions)
{
    withSection([&](VdDbRedSection& s) {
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
    EXPECT_TRUE(g_events.empty());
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
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].type, 2);
    EXPECT_EQ(g_events[0].title, L"Проектное сечение");
    const CString prefix(L"Не найден профиль для сеченияС1 на ПК ");
    EXPECT_EQ(g_events[0].message.Left(prefix.GetLength()), prefix);
    EXPECT_GT(g_events[0].message.GetLength(), prefix.GetLength());
    EXPECT_EQ(g_events[0].message2, g_events[0].message);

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
} // namespace vdDbRedSectionCalculateTest
