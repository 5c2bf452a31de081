// The corridor data's sample lines, design sections and implicit stations: which lines each
// list of intervals takes (a line on a shared boundary once), the design section that
// updateRedSections keeps at every line of an interval (the later interval winning a shared
// line, an existing section recomputed in place, the id recorded in the line), removing an
// interval with its sections, and the sorted, merged stations of imaginary sections on a
// tangent - curve - tangent plan.

#include "CorridorLoadTest.h"
#include "TangentCurveTangentPlan.h"

#include "VdCrUtilities.h"
#include "VdDbCorridorCodeStyleSet.h"
#include "VdDbCorridorData.h"
#include "VdDbRedSection.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorIntervalSampleData.h"
#include "VdRsTarget.h"

#include "VdDbProfile.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "ge/AcGeContext.h"

#include <cmath>
#include <vector>

namespace vdDbCorridorDataSectionsTest
{
namespace
{
// Interval indexes or numbers as the corridor data takes them.
AcArray<int> list(std::initializer_list<int> values)
{
    AcArray<int> made;
    for (int value : values)
        made.append(value);
    return made;
}

// Runs the action on the object of the class opened in the mode.
template <class T, class Action> void withObject(const AcDbObjectId& id, AcDb::OpenMode mode, Action action)
{
    AcDbObjectPointer<T> open(id, mode);
    ASSERT_EQ(open.openStatus(), Acad::eOk);
    action(*open.object());
}

// A road 100 m along +x with a design profile from 100 at station 0 to 110 at 200, two
// assemblies with one lane each, and the road's corridor data in model space (with a code
// style set of its own) holding the intervals [0, 30] (number 1) and [30, 60] (number 2).
class CorridorSectionsTest : public CorridorLoadTest
{
protected:
    void SetUp() override
    {
        CorridorLoadTest::SetUp();
        ASSERT_TRUE(load());
        road = addRoad(100.0);
        auto* profile = new VdDbProfile;
        profile->setAlignmentId(road.alignment);
        EXPECT_NE(profile->pviAppend(0.0, 100.0), nullptr);
        EXPECT_NE(profile->pviAppend(200.0, 110.0), nullptr);
        profileId = addToModelSpace(profile);
        assemblyA = addAssembly(AcGePoint2d(0.0, 0.0), L"Сборка A");
        addSubassembly(L"Lane", assemblyA, link(AcDbObjectId::kNull, 0, 0), L"Полоса A");
        assemblyB = addAssembly(AcGePoint2d(50.0, 0.0), L"Сборка B");
        addSubassembly(L"Lane", assemblyB, link(AcDbObjectId::kNull, 0, 0), L"Полоса B");
        // A code style set of the corridor's own, which the sections take over the assembly's.
        auto* styleSet = new VdDbCorridorCodeStyleSet;
        ASSERT_EQ(db->addAcDbObject(styleSetId, styleSet), Acad::eOk);
        styleSet->close();
        withObject<VdDbAssembly>(assemblyA, AcDb::kForRead,
                                 [&](VdDbAssembly& a) { EXPECT_NE(a.corridorStyleSet(), styleSetId); });

        auto* data = new VdDbCorridorData(road.alignment, 0);
        data->setProfileId(profileId);
        dataId = addToModelSpace(data);
        withData([&](VdDbCorridorData& d) {
            d.setCorridorStyleSet(styleSetId);
            for (double end : {30.0, 60.0})
            {
                VdRsCorridorInterval* interval = d.appendInterval();
                ASSERT_NE(interval, nullptr);
                interval->setStationEnd(end);
            }
        });
    }

    template <class Action> void withData(Action action, AcDb::OpenMode mode = AcDb::kForWrite)
    {
        withObject<VdDbCorridorData>(dataId, mode, action);
    }

    // Sample lines at the stations, in station order.
    std::vector<AcDbObjectId> addLines(std::initializer_list<double> stations)
    {
        std::vector<AcDbObjectId> ids;
        for (double station : stations)
            ids.push_back(addSampleLine(road, station));
        return ids;
    }

    void setAssemblies(const AcDbObjectId& first, const AcDbObjectId& second)
    {
        withData([&](VdDbCorridorData& d) {
            d.intervalAt(0)->setAssemblyId(first);
            d.intervalAt(1)->setAssemblyId(second);
        });
    }

    AcDbObjectId sectionOf(const AcDbObjectId& line)
    {
        AcDbObjectId id;
        withObject<VdDbSampleLine>(line, AcDb::kForRead, [&](VdDbSampleLine& l) { id = l.redSectionId(); });
        return id;
    }

    // The design sections of model space that are not erased.
    int sectionCount() const { return static_cast<int>(modelSpaceEntities(VdDbRedSection::desc()).size()); }

    // The lane's target ("Edge") among the targets; null without one. An assembly's targets
    // are its offset's before its subassemblies'.
    static VdRsTarget* edgeOf(const AcArray<VdRsTarget*>& targets, int occurrence = 0)
    {
        for (VdRsTarget* target : targets)
            if (target->key() == L"Edge" && occurrence-- == 0)
                return target;
        return nullptr;
    }

    Road road;
    AcDbObjectId profileId, assemblyA, assemblyB, dataId, styleSetId;
};

// Lines at 0, 20, 30, 40 and 60 with the intervals [0, 30] and [30, 60]: each interval alone
// takes the line at 30, both together take it once, for the first.
TEST_F(CorridorSectionsTest, SampleLinesOfIntervalListsTakeBothBoundsAndASharedLineOnce)
{
    const std::vector<AcDbObjectId> lines = addLines({0.0, 20.0, 30.0, 40.0, 60.0});
    struct Case
    {
        std::initializer_list<int> indexes;
        std::vector<int> expected; // positions in `lines`
    };
    const Case cases[] = {
        {{0}, {0, 1, 2}},
        {{1}, {2, 3, 4}},
        {{0, 1}, {0, 1, 2, 3, 4}},
        {{}, {}},
        // An index the corridor data does not hold lists nothing and the walk goes on.
        {{5, 1}, {2, 3, 4}},
    };
    withData(
        [&](const VdDbCorridorData& d) {
            for (const Case& c : cases)
            {
                const AcDbObjectIdArray found = d.formatSampleLineIds(list(c.indexes));
                ASSERT_EQ(found.length(), static_cast<int>(c.expected.size())) << c.indexes.size();
                for (std::size_t i = 0; i < c.expected.size(); ++i)
                    EXPECT_EQ(found[static_cast<int>(i)], lines[static_cast<std::size_t>(c.expected[i])]) << i;
            }
            EXPECT_EQ(d.formatSampleLineIds(1).length(), 3);
        },
        AcDb::kForRead);

    // Lines after the last interval and an interval beyond every line take nothing.
    withData([&](VdDbCorridorData& d) {
        d.intervalAt(0)->setStationStart(70.0);
        d.intervalAt(0)->setStationEnd(90.0);
    });
    withData([&](const VdDbCorridorData& d) { EXPECT_TRUE(d.formatSampleLineIds(0).isEmpty()); }, AcDb::kForRead);
}

TEST_F(CorridorSectionsTest, WithoutAnAlignmentThereAreNoSampleLines)
{
    addLines({0.0, 20.0});
    VdDbCorridorData orphan(AcDbObjectId::kNull, 0);
    orphan.appendInterval(); // refused: the alignment does not open
    EXPECT_TRUE(orphan.formatSampleLineIds(0).isEmpty());
    EXPECT_TRUE(orphan.formatRedSectionIds(list({0})).isEmpty());
}

// Every line of an interval gets one design section on the corridor data's layer, applying
// the interval's assembly with copies of its targets at the design profile's elevation; the
// line at 30 belongs to both intervals and takes the later one's assembly; a line beyond the
// intervals is left alone, and a second update recomputes the same sections.
TEST_F(CorridorSectionsTest, UpdateRedSectionsPutsOneSectionAtEveryLineOfTheIntervals)
{
    const std::vector<AcDbObjectId> lines = addLines({0.0, 20.0, 30.0, 40.0, 60.0, 80.0});
    setAssemblies(assemblyA, assemblyB);
    const AcDbObjectId layerId = VdCrUtilities::getLayerId(L"Коридор", 1, db);
    ASSERT_FALSE(layerId.isNull());
    withData([&](VdDbCorridorData& d) {
        ASSERT_EQ(d.setLayer(layerId), Acad::eOk);
        VdRsTarget* edge = edgeOf(d.intervalAt(1)->targets());
        ASSERT_NE(edge, nullptr);
        edge->setName(L"Из интервала");
        d.updateRedSections();
    });

    EXPECT_EQ(sectionCount(), 5);
    withData(
        [&](const VdDbCorridorData& d) {
            const AcDbObjectIdArray sections = d.formatRedSectionIds(list({0, 1}));
            ASSERT_EQ(sections.length(), 5);
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(sections[i], sectionOf(lines[static_cast<std::size_t>(i)])) << i;
        },
        AcDb::kForRead);
    EXPECT_TRUE(sectionOf(lines[5]).isNull());

    const double stations[] = {0.0, 20.0, 30.0, 40.0, 60.0};
    for (int i = 0; i < 5; ++i)
    {
        const AcDbObjectId sectionId = sectionOf(lines[static_cast<std::size_t>(i)]);
        ASSERT_FALSE(sectionId.isNull()) << i;
        withObject<VdDbRedSection>(sectionId, AcDb::kForRead, [&](VdDbRedSection& s) {
            EXPECT_EQ(s.assemblyId(), stations[i] < 30.0 ? assemblyA : assemblyB) << i;
            EXPECT_EQ(s.sampleLineId(), lines[static_cast<std::size_t>(i)]);
            EXPECT_EQ(s.profileId(), profileId);
            EXPECT_EQ(s.corridorStyleSet(), styleSetId);
            EXPECT_EQ(s.layerId(), layerId);
            // Computed at the line's station: the profile rises 0.05 per metre from 100.
            EXPECT_NEAR(s.originPoint().z, 100.0 + 0.05 * stations[i], 1e-9) << i;
            AcArray<VdRsCorridorPoint*> points;
            s.appliedAssembly().getPoints(points);
            EXPECT_EQ(points.length(), 2) << i;
            AcArray<VdRsTarget*> targets;
            s.getTargets(targets);
            EXPECT_EQ(targets.length(), 3) << i;
            const VdRsTarget* edge = edgeOf(targets);
            ASSERT_NE(edge, nullptr) << i;
            EXPECT_EQ(edge->ownerDbObject(), &s);
            EXPECT_STREQ(edge->name(), stations[i] < 30.0 ? L"Кромка" : L"Из интервала") << i;
        });
    }

    // Again: the same sections, recomputed in place; the interval's targets are its own still.
    std::vector<AcDbObjectId> before;
    for (const AcDbObjectId& line : lines)
        before.push_back(sectionOf(line));
    withData([&](VdDbCorridorData& d) {
        d.intervalAt(1)->setAssemblyId(assemblyA);
        d.updateRedSections();
        for (const VdRsTarget* target : d.intervalAt(1)->targets())
            EXPECT_EQ(target->ownerDbObject(), &d);
    });
    EXPECT_EQ(sectionCount(), 5);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(sectionOf(lines[i]), before[i]) << i;
    withObject<VdDbRedSection>(before[2], AcDb::kForRead,
                               [&](VdDbRedSection& s) { EXPECT_EQ(s.assemblyId(), assemblyA); });
}

// A section the line already had for another assembly is taken over and recomputed for the
// interval's; a line whose section was erased gets a new one.
TEST_F(CorridorSectionsTest, UpdateRedSectionsRenewsTheSectionsLinesAlreadyHave)
{
    const std::vector<AcDbObjectId> lines = addLines({10.0, 20.0});
    const AcDbObjectId kept = addRedSection(lines[0], assemblyB);
    const AcDbObjectId erased = addRedSection(lines[1], assemblyB);
    ASSERT_EQ(vdcrEraseEntity(erased), 1);
    setAssemblies(assemblyA, assemblyA);
    withData([](VdDbCorridorData& d) { d.updateRedSections(); });

    EXPECT_EQ(sectionOf(lines[0]), kept);
    withObject<VdDbRedSection>(kept, AcDb::kForRead, [&](VdDbRedSection& s) {
        EXPECT_EQ(s.assemblyId(), assemblyA);
        EXPECT_EQ(s.profileId(), profileId);
        EXPECT_NEAR(s.originPoint().z, 100.5, 1e-9);
        AcArray<VdRsTarget*> targets;
        s.getTargets(targets);
        EXPECT_EQ(targets.length(), 3);
        for (const VdRsTarget* target : targets)
            EXPECT_STRNE(target->name(), L"Из сечения");
    });
    const AcDbObjectId renewed = sectionOf(lines[1]);
    EXPECT_FALSE(renewed.isNull());
    EXPECT_NE(renewed, erased);
    EXPECT_EQ(sectionCount(), 2);
}

// A new section whose line does not open for write (it is open for read elsewhere) cannot be
// recorded there: it is erased again rather than left in the drawing with no line knowing it.
TEST_F(CorridorSectionsTest, ANewSectionIsErasedAgainWhenItsLineDoesNotOpenForWrite)
{
    const std::vector<AcDbObjectId> lines = addLines({10.0, 20.0});
    setAssemblies(assemblyA, assemblyA);
    {
        AcDbObjectPointer<VdDbSampleLine> held(lines[1], AcDb::kForRead);
        ASSERT_EQ(held.openStatus(), Acad::eOk);
        withData([](VdDbCorridorData& d) { d.updateRedSections(); });
    }
    EXPECT_TRUE(sectionOf(lines[1]).isNull());
    const AcDbObjectId kept = sectionOf(lines[0]);
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(modelSpaceEntities(VdDbRedSection::desc()), std::vector<AcDbObjectId>{kept});
}

// While another drawing is the working one, the sections are kept in the corridor data's own
// drawing, beside their lines, and on its layer there; the working drawing gets nothing.
TEST_F(CorridorSectionsTest, UpdateRedSectionsKeepsTheSectionsInTheCorridorsOwnDrawing)
{
    const std::vector<AcDbObjectId> lines = addLines({0.0, 40.0});
    setAssemblies(assemblyA, assemblyB);
    const AcDbObjectId layerId = VdCrUtilities::getLayerId(L"Коридор", 1, db);
    ASSERT_FALSE(layerId.isNull());
    withData([&](VdDbCorridorData& d) { ASSERT_EQ(d.setLayer(layerId), Acad::eOk); });
    AcDbDatabase other;
    struct Working
    {
        AcDbDatabase* kept = acdbHostApplicationServices()->workingDatabase();
        ~Working() { acdbHostApplicationServices()->setWorkingDatabase(kept); }
    } working;
    acdbHostApplicationServices()->setWorkingDatabase(&other);
    withData([](VdDbCorridorData& d) { d.updateRedSections(); });

    EXPECT_EQ(sectionCount(), 2);
    for (const AcDbObjectId& line : lines)
    {
        const AcDbObjectId sectionId = sectionOf(line);
        ASSERT_FALSE(sectionId.isNull());
        EXPECT_EQ(sectionId.database(), db);
        withObject<VdDbRedSection>(sectionId, AcDb::kForRead,
                                   [&](VdDbRedSection& s) { EXPECT_EQ(s.layerId(), layerId); });
    }
    EXPECT_TRUE(VdCrUtilities::getLayerId(L"Коридор", 0, &other).isNull());
}

// Removing the first interval erases the sections at its lines, the one on the station it
// shares with the next interval included; the next interval's other sections stay.
TEST_F(CorridorSectionsTest, RemovingAnIntervalErasesItsSectionsWithTheSharedBoundary)
{
    const std::vector<AcDbObjectId> lines = addLines({0.0, 20.0, 30.0, 40.0, 60.0});
    setAssemblies(assemblyA, assemblyB);
    withData([](VdDbCorridorData& d) { d.updateRedSections(); });
    std::vector<AcDbObjectId> sections;
    for (const AcDbObjectId& line : lines)
        sections.push_back(sectionOf(line));

    withData([](VdDbCorridorData& d) {
        d.removeIntervalAt(2); // none such: nothing happens
        ASSERT_EQ(d.intervalCount(), 2);
        d.removeIntervalAt(0);
        ASSERT_EQ(d.intervalCount(), 1);
        EXPECT_EQ(d.intervalAt(0)->number(), 2u);
    });
    for (std::size_t i = 0; i < sections.size(); ++i)
        EXPECT_EQ(sections[i].isErased(), i <= 2) << i;
    EXPECT_TRUE(sectionOf(lines[2]).isNull());
    EXPECT_EQ(sectionCount(), 2);
}

TEST_F(CorridorSectionsTest, UpdateTargetDataBringsEveryIntervalToItsAssembly)
{
    setAssemblies(assemblyA, assemblyA);
    withData([](VdDbCorridorData& d) {
        for (int i = 0; i < 2; ++i)
        {
            VdRsTarget* edge = edgeOf(d.intervalAt(i)->targets());
            ASSERT_NE(edge, nullptr);
            edge->setName(L"Выбрано");
        }
    });
    addSubassembly(L"Lane", assemblyA, link(AcDbObjectId::kNull, 0, 0), L"Полоса A2");
    withData([](VdDbCorridorData& d) { d.updateTargetData(); });
    withData(
        [](const VdDbCorridorData& d) {
            for (int i = 0; i < 2; ++i)
            {
                const AcArray<VdRsTarget*>& targets = d.intervalAt(i)->targets();
                EXPECT_EQ(targets.length(), 4) << i;
                // The target the interval had keeps its settings; the new lane's comes fresh.
                const VdRsTarget* kept = edgeOf(targets, 0);
                const VdRsTarget* added = edgeOf(targets, 1);
                ASSERT_NE(kept, nullptr);
                ASSERT_NE(added, nullptr);
                EXPECT_STREQ(kept->name(), L"Выбрано") << i;
                EXPECT_STREQ(added->name(), L"Кромка") << i;
            }
        },
        AcDb::kForRead);
}

// The corridor data of an alignment of a 100 m tangent, a 150 m curve and a 150 m tangent
// (elements at stations 0-100, 100-250 and 250-400).
class ImplicitStationsTest : public CorridorLoadTest
{
protected:
    void SetUp() override
    {
        CorridorLoadTest::SetUp();
        alignmentId = addToModelSpace(newTangentCurveTangentAlignment());
        data = std::make_unique<VdDbCorridorData>(alignmentId, 0);
    }
    void TearDown() override
    {
        data.reset();
        CorridorLoadTest::TearDown();
    }

    // A new interval over [start, end] with the steps; plan geometry points as given, no
    // profile or target points.
    VdRsCorridorInterval* addInterval(double start, double end, double tangentStep, double curveStep,
                                      int planPoints)
    {
        VdRsCorridorInterval* interval = data->appendInterval();
        EXPECT_NE(interval, nullptr);
        if (interval == nullptr)
            return nullptr;
        interval->setStationStart(start);
        interval->setStationEnd(end);
        VdRsCorridorIntervalSampleData& sampling = interval->intervalSampleData();
        sampling.setTangentStep(tangentStep);
        sampling.setCurveStep(curveStep);
        sampling.setSpiralStep(0.0);
        sampling.setVerticalCurveStep(0.0);
        sampling.setUsePlanGeomPoints(planPoints);
        sampling.setUseProfileGeomPoints(0);
        return interval;
    }

    static void expectStations(const AcArray<double>& found, const std::vector<double>& expected)
    {
        ASSERT_EQ(found.length(), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(found[static_cast<int>(i)], expected[i], 1e-9) << i;
    }

    AcDbObjectId alignmentId;
    std::unique_ptr<VdDbCorridorData> data;
};

// Interval 50-300, tangent step 20, curve step 40: the plan gives 50, 70, 90, 100 | 100, 140,
// 180, 220, 100, 250 | 250, 270, 290, 250; with the interval's ends, sorted, each once.
TEST_F(ImplicitStationsTest, PlanStationsSortedAndMergedWithTheIntervalEnds)
{
    addInterval(50.0, 300.0, 20.0, 40.0, 1);
    expectStations(data->implicitStations(list({1})),
                   {50.0, 70.0, 90.0, 100.0, 140.0, 180.0, 220.0, 250.0, 270.0, 290.0, 300.0});

    // Two listed intervals give their stations together in one order; an unknown number
    // contributes nothing.
    addInterval(300.0, 400.0, 0.0, 0.0, 0);
    expectStations(data->implicitStations(list({2, 9, 1})),
                   {50.0, 70.0, 90.0, 100.0, 140.0, 180.0, 220.0, 250.0, 270.0, 290.0, 300.0, 400.0});
    EXPECT_TRUE(data->implicitStations(list({9})).isEmpty());
    EXPECT_TRUE(data->implicitStations(list({})).isEmpty());
}

// One interval 0-100 without steps or geometry points: its ends and its additional stations;
// stations closer than the equal-point tolerance to the one before them merge into it.
TEST_F(ImplicitStationsTest, AdditionalStationsJoinAndNeighboursWithinToleranceMerge)
{
    VdRsCorridorInterval* interval = addInterval(0.0, 100.0, 0.0, 0.0, 0);
    ASSERT_NE(interval, nullptr);
    VdRsCorridorIntervalSampleData& sampling = interval->intervalSampleData();
    ASSERT_EQ(sampling.addAdditionalStaion(50.0, L"середина"), 0);
    expectStations(data->implicitStations(list({1})), {0.0, 50.0, 100.0});

    // Stations just past the end, added while the interval reached further.
    const double tol = AcGeContext::gTol.equalPoint();
    interval->setStationEnd(200.0);
    ASSERT_GE(sampling.addAdditionalStaion(100.0 + 1e-12, L""), 0);
    ASSERT_GE(sampling.addAdditionalStaion(50.0 + 0.6 * tol, L""), 0);
    ASSERT_GE(sampling.addAdditionalStaion(50.0 + 1.2 * tol, L""), 0);
    interval->setStationEnd(100.0);
    // 50 + 1.2 tol is measured against 50, which stays, not against the merged 50 + 0.6 tol.
    const AcArray<double> found = data->implicitStations(list({1}));
    ASSERT_EQ(found.length(), 4);
    EXPECT_EQ(found[0], 0.0);
    EXPECT_EQ(found[1], 50.0);
    EXPECT_EQ(found[2], 50.0 + 1.2 * tol);
    EXPECT_EQ(found[3], 100.0);

    // A start that is no number (as a damaged drawing may hold) is left out of the order.
    interval->setStationStart(std::nan(""));
    expectStations(data->implicitStations(list({1})), {50.0, 50.0 + 1.2 * tol, 100.0});
}

// The design profile's PVIs within the interval join when the interval asks for them.
TEST_F(ImplicitStationsTest, ProfileStationsJoinTheList)
{
    auto* profile = new VdDbProfile;
    profile->setAlignmentId(alignmentId);
    for (const double station : {0.0, 120.0, 400.0})
        EXPECT_NE(profile->pviAppend(station, 100.0), nullptr);
    data->setProfileId(addToModelSpace(profile));
    VdRsCorridorInterval* interval = addInterval(50.0, 300.0, 0.0, 0.0, 0);
    ASSERT_NE(interval, nullptr);
    interval->intervalSampleData().setUsePVIPoints(1);
    expectStations(data->implicitStations(list({1})), {50.0, 120.0, 300.0});
}
} // namespace
} // namespace vdDbCorridorDataSectionsTest
