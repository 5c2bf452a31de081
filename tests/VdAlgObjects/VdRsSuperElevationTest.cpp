// The superelevation of an alignment: its curves in station order, the states it answers
// inside, between and beside them, the normal crown it adds at the alignment's ends, copies
// and filing.

#include "VdDbAlignment.h"
#include "VdRsSuperElevation.h"
#include "VdRsSuperElevationCriticalStation.h"
#include "VdRsSuperElevationCurve.h"

#include "VdRsAlignmentPlan.h"
#include "VdRsEntity.h"

#include "SuperElevationRoad.h"

#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vdRsSuperElevationTest
{
namespace
{
using Curve = VdRsSuperElevationCurve;
using Station = VdRsSuperElevationCriticalStation;

class SuperElevationTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }

    // The road of SuperElevationRoad.h with a first tangent 120 long: curve element 2 (turning
    // right) from 120 to 220, element 4 (turning left) from 300 to 400, the end at 400.
    void SetUp() override
    {
        m_alignment = std::make_unique<VdDbAlignment>();
        superElevationRoad::build(m_alignment->plan(), 120.0);
    }

    std::unique_ptr<VdDbAlignment> m_alignment;
};

// The eight lane and the eight shoulder values of a state, lanes first.
std::vector<double> lanes(const Station& s)
{
    return {s.gradeLaneInsideLeft(),  s.gradeLaneOutsideLeft(),  s.gradeLaneInsideRight(),  s.gradeLaneOutsideRight(),
            s.widthLaneInsideLeft(),  s.widthLaneOutsideLeft(),  s.widthLaneInsideRight(),  s.widthLaneOutsideRight()};
}

std::vector<double> shoulders(const Station& s)
{
    return {s.gradeShoulderInsideLeft(), s.gradeShoulderOutsideLeft(), s.gradeShoulderInsideRight(),
            s.gradeShoulderOutsideRight(), s.widthShoulderInsideLeft(), s.widthShoulderOutsideLeft(),
            s.widthShoulderInsideRight(), s.widthShoulderOutsideRight()};
}

// The crown of a road as lanes() and shoulders() list it: lane and shoulder grade (positive
// falls) and total width, the same on both sides.
std::vector<double> crown(double grade, double width)
{
    return {-grade, -grade, -grade, -grade, width, width, width, width};
}

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << what << " [" << i << "]";
}

// A curve of the plan element `number` (made here unless one is given) with the normal crown
// of its parameters at `from` and `to`; the outside left lane grade rises from `riseFrom` to
// `riseTo` between them. The records are filled before the curve joins the container, so
// their stations are stored relative to the element's start here (the record at `to` is an
// added one of the first half, whose station is kept the same way).
Curve* curveOn(VdRsSuperElevation& container, int number, double from, double to, double riseFrom = -0.02,
               double riseTo = -0.02, Curve* curve = nullptr)
{
    if (curve == nullptr)
        curve = new Curve;
    curve->setAlignCurveNumber(number);
    const VdRsEntity* element = container.alignmentPlan()->atNumber(number);
    const double base = element != nullptr ? element->startStation(0) : 0.0;
    Station start = curve->createDefaultCriticalStation();
    start.setStationType(Station::kStationFullStart);
    start.setStation(from - base);
    start.setGradeLaneOutsideLeft(riseFrom);
    Station end = curve->createDefaultCriticalStation();
    end.setStationType(Station::kStationAddedStart);
    end.setStation(to - base);
    end.setGradeLaneOutsideLeft(riseTo);
    curve->append(start);
    curve->append(end);
    container.append(curve);
    return curve;
}

// A curve without plan element (its stations absolute) with records at the stations.
Curve* freeCurve(VdRsSuperElevation& container, std::vector<double> stations)
{
    auto* curve = new Curve;
    for (const double station : stations)
    {
        Station s;
        s.setStation(station);
        curve->append(s);
    }
    container.append(curve);
    return curve;
}

TEST_F(SuperElevationTest, AnEmptyContainerAnswersTheCrownOfADefaultCurve)
{
    VdRsSuperElevation container(m_alignment.get());
    EXPECT_EQ(container.count(), 0);
    EXPECT_EQ(container.alignment(), m_alignment.get());
    EXPECT_EQ(container.ownerDbObject(), m_alignment.get());
    EXPECT_EQ(container.stationStart(), -1.0);
    EXPECT_EQ(container.stationEnd(), -1.0);
    EXPECT_EQ(container.atNumber(2), nullptr);
    for (const double station : {0.0, 170.0, 1e6})
        for (const Station& s : {container.criticalInterpolatedAt(station), container.criticalDefaultAt(station)})
        {
            expectNear(lanes(s), crown(0.02, 10.0), "lanes");
            expectNear(shoulders(s), crown(0.04, 5.0), "shoulders");
            EXPECT_EQ(s.direction(), 0);
            EXPECT_EQ(s.station(), 0.0);
            EXPECT_EQ(s.stationType(), Station::kStationUser);
            EXPECT_EQ(s.superElevationCurve(), nullptr);
        }
    EXPECT_EQ(container.appendInterpolatedCriticalStation(170.0), 0);
    container.removeFirst();
    container.removeLast();
    container.removeAtNumber(2);
    EXPECT_EQ(container.count(), 0);
}

TEST_F(SuperElevationTest, AppendKeepsStartOrderPuttingEqualStartsFirstAndNumbersTheCurves)
{
    AcDbXrecord owner;
    VdRsSuperElevation container;
    container.setOwnerDbObject(&owner);
    Curve* at100 = freeCurve(container, {100, 150});
    Curve* at300 = freeCurve(container, {300, 350});
    Curve* alsoAt100 = freeCurve(container, {100, 120});
    Curve* at50 = freeCurve(container, {50, 60});
    const std::vector<Curve*> order{at50, alsoAt100, at100, at300};
    ASSERT_EQ(container.count(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(container.atIndex(i), order[i]) << i;
        EXPECT_EQ(order[i]->ownerDbObject(), &owner);
        EXPECT_EQ(order[i]->at(0).ownerDbObject(), &owner);
        EXPECT_EQ(order[i]->prev(), i > 0 ? order[i - 1] : nullptr) << i;
        EXPECT_EQ(order[i]->next(), i < 3 ? order[i + 1] : nullptr) << i;
    }
    EXPECT_EQ(container.first(), at50);
    EXPECT_EQ(container.last(), at300);
    EXPECT_EQ(container.stationStart(), 50.0);
    EXPECT_EQ(container.stationEnd(), 350.0);

    container.removeAtIndex(1);
    EXPECT_EQ(at100->prev(), at50);
    container.removeFirst();
    container.removeLast();
    ASSERT_EQ(container.count(), 1);
    EXPECT_EQ(container.first(), at100);
    EXPECT_EQ(at100->prev(), nullptr);
    EXPECT_EQ(at100->next(), nullptr);
    container.removeAll();
    EXPECT_EQ(container.count(), 0);
}

// Between two curves the normal state passes from one crown to the next in the lanes and keeps
// the shoulders of the curve before; the superelevated state passes from the last record of
// the curve before to the first of the curve after in lanes and shoulders alike (here both
// records hold their curve's crown).
TEST_F(SuperElevationTest, BetweenCurvesTheLanesPassFromOneCrownToTheNext)
{
    VdRsSuperElevation container(m_alignment.get());
    // Curve A on element 2 from 130 to 200 with the standard crown; curve B on element 4
    // from 320 to 400 with three 3.5 lanes at 3 % and 2.0 shoulders at 5 %.
    Curve* a = curveOn(container, 2, 130.0, 200.0);
    auto* b = new Curve;
    b->setLaneLeftCount(3);
    b->setLaneRightCount(3);
    b->setLaneLeftNormalWidth(3.5);
    b->setLaneRightNormalWidth(3.5);
    b->setLaneLeftNormalGrade(0.03);
    b->setLaneRightNormalGrade(0.03);
    b->setShoulderLeftNormalGrade(0.05);
    b->setShoulderRightNormalGrade(0.05);
    b->setShoulderLeftNormalWidth(2.0);
    b->setShoulderRightNormalWidth(2.0);
    curveOn(container, 4, 320.0, 400.0, -0.03, -0.03, b);
    ASSERT_EQ(container.atIndex(0), a);
    EXPECT_DOUBLE_EQ(container.stationStart(), 130.0);
    EXPECT_DOUBLE_EQ(container.stationEnd(), 400.0);

    struct Case
    {
        double station;
        double p;       // share of B's crown in the lanes
        Curve* from;    // whose shoulders and link the state has
        int direction;  // of the plan element at the station
    };
    const std::vector<Case> cases{
        {50.0, 0.0, a, 0},             // before the first curve, on the first tangent
        {210.0, 10.0 / 120.0, a, 1},   // on the clockwise element, past A
        {260.0, 0.5, a, 0},            // on the middle tangent
        {310.0, 110.0 / 120.0, a, -1}, // on the counter-clockwise element, before B
    };
    for (const Case& c : cases)
    {
        const std::string what = std::to_string(c.station);
        const Station states[] = {container.criticalInterpolatedAt(c.station), container.criticalDefaultAt(c.station)};
        for (const bool superelevated : {true, false})
        {
            const Station& s = states[superelevated ? 0 : 1];
            const double grade = 0.02 + c.p * (0.03 - 0.02);
            const double width = 10.0 + c.p * (10.5 - 10.0);
            expectNear(lanes(s), crown(grade, width), what);
            if (superelevated)
                expectNear(shoulders(s), crown(0.04 + c.p * 0.01, 5.0 - c.p * 3.0), what + " superelevated");
            else
                expectNear(shoulders(s), crown(0.04, 5.0), what);
            EXPECT_DOUBLE_EQ(s.station(), c.station) << what;
            EXPECT_EQ(s.superElevationCurve(), c.from) << what;
            EXPECT_EQ(s.stationType(), Station::kStationUser) << what;
            EXPECT_EQ(s.direction(), c.direction) << what;
        }
    }
    // After the last curve, beyond the plan's end: B's crown and turn.
    for (const Station& s : {container.criticalInterpolatedAt(450.0), container.criticalDefaultAt(450.0)})
    {
        expectNear(lanes(s), crown(0.03, 10.5), "after");
        expectNear(shoulders(s), crown(0.05, 2.0), "after");
        EXPECT_EQ(s.superElevationCurve(), b);
        EXPECT_EQ(s.direction(), -1);
        EXPECT_DOUBLE_EQ(s.station(), 450.0);
    }
}

TEST_F(SuperElevationTest, InsideACurveTheNormalStateIsItsCrownAndTheOtherItsSuperelevation)
{
    VdRsSuperElevation container(m_alignment.get());
    // The outside left lane rises from 4 % to 8 % over A.
    Curve* a = curveOn(container, 2, 130.0, 200.0, 0.04, 0.08);
    const Station raised = container.criticalInterpolatedAt(165.0);
    EXPECT_NEAR(raised.gradeLaneOutsideLeft(), 0.06, 1e-12);
    EXPECT_NEAR(raised.gradeLaneInsideLeft(), -0.02, 1e-12);
    EXPECT_DOUBLE_EQ(raised.station(), 165.0);
    EXPECT_EQ(raised.direction(), 1);
    EXPECT_EQ(raised.superElevationCurve(), a);

    const Station normal = container.criticalDefaultAt(165.0);
    expectNear(lanes(normal), crown(0.02, 10.0), "normal");
    expectNear(shoulders(normal), crown(0.04, 5.0), "normal");
    EXPECT_DOUBLE_EQ(normal.station(), 165.0);
    EXPECT_EQ(normal.stationType(), Station::kStationUser);
    EXPECT_EQ(normal.direction(), 1);
    EXPECT_EQ(normal.superElevationCurve(), a);
    EXPECT_EQ(normal.ownerDbObject(), m_alignment.get());

    // A curve without records is inside only at its station 0; it leaves the empty state.
    VdRsSuperElevation bare(m_alignment.get());
    auto* empty = new Curve;
    empty->setAlignCurveNumber(2);
    bare.append(empty);
    const Station none = bare.criticalInterpolatedAt(0.0);
    expectNear(lanes(none), crown(0.02, 10.0), "bare");
    EXPECT_EQ(none.superElevationCurve(), nullptr);
    EXPECT_EQ(bare.appendInterpolatedCriticalStation(0.0), 0);
}

TEST_F(SuperElevationTest, AddedStatesTakeTheTypeOfTheirHalfOfTheCurveElement)
{
    VdRsSuperElevation container(m_alignment.get());
    // Element 2 runs from 120 to 220: its middle is 170.
    Curve* a = curveOn(container, 2, 130.0, 200.0, 0.04, 0.08);
    struct Case
    {
        double station;
        Station::StationType type;
        double grade; // the outside left lane's
    };
    const std::vector<Case> cases{{150.0, Station::kStationAddedStart, 0.04 + 0.04 * 20.0 / 70.0},
                                  {170.0, Station::kStationAddedStart, 0.04 + 0.04 * 40.0 / 70.0},
                                  {190.0, Station::kStationAddedEnd, 0.04 + 0.04 * 60.0 / 70.0},
                                  // Past the last curve: its last record's state, added to it.
                                  {260.0, Station::kStationAddedEnd, 0.08}};
    for (const Case& c : cases)
    {
        ASSERT_EQ(container.appendInterpolatedCriticalStation(c.station), 1) << c.station;
        const int index = a->findCriticalStationByStation(c.station);
        ASSERT_GE(index, 0) << c.station;
        EXPECT_EQ(a->at(index).stationType(), c.type) << c.station;
        EXPECT_NEAR(a->at(index).gradeLaneOutsideLeft(), c.grade, 1e-12) << c.station;
        EXPECT_EQ(a->at(index).ownerDbObject(), m_alignment.get());
    }
    EXPECT_EQ(a->count(), 6);
    EXPECT_DOUBLE_EQ(a->stationEnd(), 260.0);

    // A curve whose plan element is gone adds nothing.
    VdRsSuperElevation orphan(m_alignment.get());
    curveOn(orphan, 9, 130.0, 200.0);
    EXPECT_EQ(orphan.appendInterpolatedCriticalStation(150.0), 0);
    EXPECT_EQ(orphan.first()->count(), 2);
}

TEST_F(SuperElevationTest, RemovingAnEndCurveAddsTheNormalCrownAtTheAlignmentsEnds)
{
    // Removing the first curve: the new first one starts after 0 and gets a type-1 state
    // there; it already reaches the end (400), so no type-107 state.
    {
        VdRsSuperElevation container(m_alignment.get());
        curveOn(container, 2, 130.0, 200.0);
        Curve* b = curveOn(container, 4, 320.0, 400.0);
        container.removeAtNumber(2);
        ASSERT_EQ(container.count(), 1);
        ASSERT_EQ(b->count(), 3);
        EXPECT_EQ(b->at(0).stationType(), Station::kStationAlignmentStart);
        EXPECT_DOUBLE_EQ(b->at(0).station(), 0.0);
        EXPECT_EQ(b->at(0).superElevationCurve(), b);
        EXPECT_EQ(b->at(0).ownerDbObject(), m_alignment.get());
        expectNear(lanes(b->at(0)), crown(0.02, 10.0), "start");
        EXPECT_EQ(b->findCriticalStationByType(Station::kStationAlignmentEnd), -1);
        EXPECT_DOUBLE_EQ(container.stationStart(), 0.0);
    }
    // Removing the last curve: the remaining one gets both ends.
    {
        VdRsSuperElevation container(m_alignment.get());
        Curve* a = curveOn(container, 2, 130.0, 200.0);
        curveOn(container, 4, 320.0, 380.0);
        container.removeAtNumber(4);
        ASSERT_EQ(a->count(), 4);
        EXPECT_EQ(a->at(0).stationType(), Station::kStationAlignmentStart);
        EXPECT_DOUBLE_EQ(a->at(0).station(), 0.0);
        EXPECT_EQ(a->at(3).stationType(), Station::kStationAlignmentEnd);
        EXPECT_DOUBLE_EQ(a->at(3).station(), 400.0);
        EXPECT_DOUBLE_EQ(container.stationEnd(), 400.0);
    }
    // removeFirst, a middle curve and an unknown number add nothing.
    {
        VdRsSuperElevation container(m_alignment.get());
        curveOn(container, 2, 130.0, 200.0);
        Curve* middle = freeCurve(container, {240.0, 250.0});
        Curve* b = curveOn(container, 4, 320.0, 380.0);
        middle->setAlignCurveNumber(3);
        container.removeAtNumber(77);
        EXPECT_EQ(container.count(), 3);
        container.removeAtNumber(3);
        container.removeFirst();
        ASSERT_EQ(container.count(), 1);
        EXPECT_EQ(b->count(), 2);
    }
}

TEST_F(SuperElevationTest, CopiesAreLinkedToTheirOwnContainerAndAlignment)
{
    VdRsSuperElevation source(m_alignment.get());
    curveOn(source, 2, 130.0, 200.0);
    curveOn(source, 4, 320.0, 380.0);

    // A free copy reads the source's alignment and has no owner.
    const VdRsSuperElevation copy(source);
    EXPECT_EQ(copy.alignment(), m_alignment.get());
    EXPECT_EQ(copy.ownerDbObject(), nullptr);
    ASSERT_EQ(copy.count(), 2);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_NE(copy.atIndex(i), source.atIndex(i));
        EXPECT_EQ(copy.atIndex(i)->container(), &copy);
        EXPECT_EQ(copy.atIndex(i)->ownerDbObject(), nullptr);
        EXPECT_EQ(copy.atIndex(i)->at(0).ownerDbObject(), nullptr);
    }
    EXPECT_DOUBLE_EQ(copy.stationStart(), 130.0);
    EXPECT_EQ(copy.atIndex(0)->next(), copy.atIndex(1));

    // The container of another alignment keeps that alignment: its curves are measured on
    // its own plan, where the first tangent is 10 longer.
    VdDbAlignment other;
    superElevationRoad::build(other.plan(), 130.0);
    {
        VdRsSuperElevation target(&other);
        freeCurve(target, {5.0});
        target = source;
        EXPECT_EQ(target.alignment(), &other);
        EXPECT_EQ(target.ownerDbObject(), &other);
        ASSERT_EQ(target.count(), 2);
        EXPECT_EQ(target.atIndex(0)->ownerDbObject(), &other);
        EXPECT_EQ(target.atIndex(0)->at(1).ownerDbObject(), &other);
        EXPECT_EQ(target.atIndex(1)->alignment(), &other);
        EXPECT_DOUBLE_EQ(target.stationStart(), 140.0);
        EXPECT_DOUBLE_EQ(target.stationEnd(), 390.0);
        EXPECT_DOUBLE_EQ(source.stationStart(), 130.0);

        // A new owner reaches every curve and record.
        AcDbXrecord owner;
        target.setOwnerDbObject(&owner);
        EXPECT_EQ(target.atIndex(1)->ownerDbObject(), &owner);
        EXPECT_EQ(target.atIndex(1)->at(0).ownerDbObject(), &owner);
    }
}

std::vector<std::pair<double, double>> spans(const VdRsSuperElevation& container)
{
    std::vector<std::pair<double, double>> list;
    for (int i = 0; i < container.count(); ++i)
        list.emplace_back(container.atIndex(i)->stationStart(), container.atIndex(i)->stationEnd());
    return list;
}

TEST_F(SuperElevationTest, RoundTripsThroughTheFilerInListOrderWithItsSerialCounter)
{
    VdRsSuperElevation source(m_alignment.get());
    curveOn(source, 2, 130.0, 200.0, 0.04, 0.08);
    freeCurve(source, {230.0, 250.0});
    curveOn(source, 4, 320.0, 380.0);
    source.atIndex(1)->setName(L"Кривая между");
    source.removeAtIndex(1);
    freeCurve(source, {240.0, 260.0});

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    Adesk::UInt32 version = 0;
    Adesk::UInt32 counter = 0;
    Adesk::UInt32 count = 0;
    filer.readUInt32(&version);
    filer.readUInt32(&counter);
    filer.readUInt32(&count);
    EXPECT_EQ(version, 1u);
    EXPECT_EQ(counter, 4u);
    EXPECT_EQ(count, 3u);

    filer.rewind();
    VdDbAlignment other;
    superElevationRoad::build(other.plan(), 120.0);
    VdRsSuperElevation back(&other);
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    const std::vector<std::pair<double, double>> expected{{130, 200}, {240, 260}, {320, 380}};
    EXPECT_EQ(spans(back), expected);
    ASSERT_EQ(back.count(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(back.atIndex(i)->container(), &back);
        EXPECT_EQ(back.atIndex(i)->ownerDbObject(), &other);
        EXPECT_EQ(back.atIndex(i)->at(0).ownerDbObject(), &other);
    }
    EXPECT_NEAR(back.criticalInterpolatedAt(165.0).gradeLaneOutsideLeft(), 0.06, 1e-12);
    EXPECT_EQ(back.atNumber(4), back.atIndex(2));

    // The counter came back: a new curve gets a number of its own, so its neighbours are
    // found by it.
    Curve* added = freeCurve(back, {390.0, 395.0});
    EXPECT_EQ(added->prev(), back.atIndex(2));
    EXPECT_EQ(back.atIndex(0)->prev(), nullptr);
    EXPECT_EQ(back.atIndex(0)->next(), back.atIndex(1));
}

TEST_F(SuperElevationTest, RefusedOrShortRecordsLeaveTheContainerAsItWas)
{
    VdRsSuperElevation sample(m_alignment.get());
    curveOn(sample, 2, 130.0, 200.0);
    curveOn(sample, 4, 320.0, 380.0);
    vdhost::DwgMemoryFiler full;
    ASSERT_EQ(sample.dwgOutFields(&full), Acad::eOk);

    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> streams;
    std::vector<Acad::ErrorStatus> statuses;
    {
        vdhost::DwgMemoryFiler newer;
        newer.writeUInt32(2);
        newer.writeUInt32(0);
        newer.writeUInt32(0);
        streams.emplace_back("version 2", newer.bytes());
        statuses.push_back(Acad::eMakeMeProxy);
    }
    {
        // A curve of a newer version cannot be stepped over.
        vdhost::DwgMemoryFiler nested;
        nested.writeUInt32(1);
        nested.writeUInt32(3);
        nested.writeUInt32(2);
        nested.writeUInt32(3);
        for (int i = 0; i < 30; ++i)
            nested.writeUInt32(0);
        streams.emplace_back("newer curve", nested.bytes());
        statuses.push_back(Acad::eMakeMeProxy);
    }
    {
        vdhost::DwgMemoryFiler huge;
        huge.writeUInt32(1);
        huge.writeUInt32(3);
        huge.writeUInt32(0x7FFFFFFFu);
        huge.writeUInt32(0);
        streams.emplace_back("huge count", huge.bytes());
        statuses.push_back(Acad::eEndOfFile);
    }
    for (const size_t cut : {size_t(0), size_t(7), full.byteSize() / 3, full.byteSize() - 1})
    {
        streams.emplace_back("cut at " + std::to_string(cut),
                             std::vector<std::uint8_t>(full.bytes().begin(), full.bytes().begin() + cut));
        statuses.push_back(Acad::eEndOfFile);
    }

    for (size_t i = 0; i < streams.size(); ++i)
    {
        VdRsSuperElevation kept(m_alignment.get());
        curveOn(kept, 2, 140.0, 210.0);
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(streams[i].second);
        EXPECT_EQ(kept.dwgInFields(&filer), statuses[i]) << streams[i].first;
        EXPECT_EQ(spans(kept), (std::vector<std::pair<double, double>>{{140, 210}})) << streams[i].first;
    }

    // Version 0 only empties the list.
    vdhost::DwgMemoryFiler v0;
    v0.writeUInt32(0);
    v0.rewind();
    VdRsSuperElevation emptied(m_alignment.get());
    curveOn(emptied, 2, 140.0, 210.0);
    ASSERT_EQ(emptied.dwgInFields(&v0), Acad::eOk);
    EXPECT_EQ(emptied.count(), 0);
}
} // namespace
} // namespace vdRsSuperElevationTest
