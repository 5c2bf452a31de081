// Superelevation curves: parameters and the flag that a change of them clears, the ordered
// list of critical stations, the normal and the interpolated state, copies and filing.

#include "VdDbAlignment.h"
#include "VdRsSuperElevation.h"
#include "VdRsSuperElevationCriticalStation.h"
#include "VdRsSuperElevationCurve.h"

#include "SuperElevationRoad.h"

#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGeContext.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vdRsSuperElevationCurveTest
{
namespace
{
using Curve = VdRsSuperElevationCurve;
using Station = VdRsSuperElevationCriticalStation;

// Only the outside left lane grade is set besides type and station. It is also the one grade that
// expectFields compares, so it tells whether the contents of a record travelled along with its
// station.
Station record(double station, Station::StationType type, double laneGrade = 0.0)
{
    Station s;
    s.setStationType(type);
    s.setStation(station);
    s.setGradeLaneOutsideLeft(laneGrade);
    return s;
}

// (station, type) of every record in list order.
std::vector<std::pair<double, int>> listOf(const Curve& curve)
{
    // Types are compared as plain integers, so the expected tables can hold any value, including
    // 100, which the tests reach only through a cast. The numbers seen below pair up as 0 user, 1
    // alignment start, 3 runoff start, 7 full start, 10 added start, 101 full end, 107 alignment
    // end and 110 added end.
    std::vector<std::pair<double, int>> list;
    for (int i = 0; i < curve.count(); ++i)
        list.emplace_back(curve.at(i).station(), static_cast<int>(curve.at(i).stationType()));
    return list;
}

// One filed curve record as plain values, with the members in filing order. It serves both as
// input for writeCurve and as the expectation of expectFields, so a value changed here changes
// both sides together. Most values differ from those of a new curve, which exposes a field that
// was not read.
struct Fields
{
    // Filed right after the version. expectFields does not look at it; the byte comparison in the
    // round trip test is what shows that a curve writes back the serial it has read.
    Adesk::UInt32 serial = 4;
    Adesk::UInt32 number = 2;
    std::vector<Station> stations;
    const wchar_t* table = L"СП 34.13330";
    Adesk::UInt32 rotation = 1;
    Adesk::UInt32 alignType = 0;
    bool calculated = true;
    // Width and grade in turn for the left lane, right lane, left shoulder and right shoulder.
    // Grades are positive here; the minus sign of a falling crown appears only in
    // createDefaultCriticalStation.
    double normals[8] = {3.75, 0.025, 3.5, 0.015, 2.5, 0.05, 3.0, 0.045};
    bool smooth = true;
    const wchar_t* name = L"Кривая 7";
    bool widthChanging = true;
    bool useStart = true;
    double startShift = 1.25;
    double startLength = 60.0;
    bool useEnd = true;
    double endShift = -2.5;
    double endLength = 70.0;
    // Lane counts exist in the stream from version 2 on. expectFields leaves them out because a
    // version 1 record must not change them, so each test that cares checks them itself.
    Adesk::UInt32 laneLeft = 3;
    Adesk::UInt32 laneRight = 1;
};

// A curve record written by hand in the layout of the given version.
void writeCurve(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version, const Fields& f)
{
    // The version comes first because the reader has to know the layout before it can take
    // anything else. The order of all writes below is the file format: moving one shifts every
    // value after it.
    filer.writeUInt32(version);
    filer.writeUInt32(f.serial);
    filer.writeUInt32(f.number);
    // The count has to precede the records, since nothing in the stream marks where the list ends.
    filer.writeUInt32(static_cast<Adesk::UInt32>(f.stations.size()));
    // Each station files itself, with a version of its own and no length in front. A reader that
    // does not know the station's version therefore cannot find the next field.
    for (const Station& s : f.stations)
        s.dwgOutFields(&filer);
    filer.writeString(f.table);
    filer.writeUInt32(f.rotation);
    filer.writeUInt32(f.alignType);
    filer.writeBoolean(f.calculated);
    for (const double value : f.normals)
        filer.writeDouble(value);
    filer.writeBoolean(f.smooth);
    filer.writeString(f.name);
    filer.writeBoolean(f.widthChanging);
    filer.writeBoolean(f.useStart);
    filer.writeDouble(f.startShift);
    filer.writeDouble(f.startLength);
    filer.writeBoolean(f.useEnd);
    filer.writeDouble(f.endShift);
    filer.writeDouble(f.endLength);
    // The counts are appended at the end, so a version 1 record is the same stream without its
    // last two values. Version 3 gets them too, which gives the refusal test a record that is
    // complete apart from its unknown version.
    if (version >= 2)
    {
        filer.writeUInt32(f.laneLeft);
        filer.writeUInt32(f.laneRight);
    }
}

// Compares a curve with the values it should hold, apart from the serial and the lane counts. The
// curve is taken by reference and must be the very object under test, because its address is
// compared with the link in each record.
void expectFields(const Curve& c, const Fields& f, const std::string& what)
{
    EXPECT_EQ(c.alignCurveNumber(), static_cast<int>(f.number)) << what;
    EXPECT_STREQ(c.tableSuperElevationName(), f.table) << what;
    EXPECT_EQ(c.rotationPoint(), static_cast<Curve::RotationPoint>(f.rotation)) << what;
    EXPECT_EQ(c.alignType(), static_cast<VdAg::SuperElevationType>(f.alignType)) << what;
    // The flag getters answer an integer, so the expected bool is turned into 1 or 0 first.
    EXPECT_EQ(c.isCalculated(), f.calculated ? 1 : 0) << what;
    // Same order as Fields::normals, so the index printed on a failure names the value: 4, for
    // example, is the left shoulder width.
    const double normals[8] = {c.laneLeftNormalWidth(),     c.laneLeftNormalGrade(),
                               c.laneRightNormalWidth(),    c.laneRightNormalGrade(),
                               c.shoulderLeftNormalWidth(), c.shoulderLeftNormalGrade(),
                               c.shoulderRightNormalWidth(), c.shoulderRightNormalGrade()};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(normals[i], f.normals[i]) << what << " " << i;
    EXPECT_EQ(c.useSmoothCurves(), f.smooth ? 1 : 0) << what;
    EXPECT_STREQ(c.name(), f.name) << what;
    EXPECT_EQ(c.useWidthChangingForOutsideLine(), f.widthChanging ? 1 : 0) << what;
    EXPECT_EQ(c.useUserLengthOnStart(), f.useStart ? 1 : 0) << what;
    EXPECT_EQ(c.startShift(), f.startShift) << what;
    EXPECT_EQ(c.startUserLength(), f.startLength) << what;
    EXPECT_EQ(c.useUserLengthOnEnd(), f.useEnd ? 1 : 0) << what;
    EXPECT_EQ(c.endShift(), f.endShift) << what;
    EXPECT_EQ(c.endUserLength(), f.endLength) << what;
    // The sizes must agree before the loop indexes f.stations with the curve's count. A failed
    // ASSERT leaves only this helper; the calling test is marked as failed but carries on.
    ASSERT_EQ(c.count(), static_cast<int>(f.stations.size())) << what;
    for (int i = 0; i < c.count(); ++i)
    {
        EXPECT_EQ(c.at(i).station(), f.stations[i].station()) << what;
        EXPECT_EQ(c.at(i).stationType(), f.stations[i].stationType()) << what;
        EXPECT_EQ(c.at(i).gradeLaneOutsideLeft(), f.stations[i].gradeLaneOutsideLeft()) << what;
        // Beyond the values, every record has to point back to the curve that holds it and share
        // that curve's database owner. A list copied or read without renewing these links fails
        // here.
        EXPECT_EQ(c.at(i).superElevationCurve(), &c) << what;
        EXPECT_EQ(c.at(i).ownerDbObject(), c.ownerDbObject()) << what;
    }
}

Fields sampleFields()
{
    // Three records at rising stations with three different types, so neither the ordering nor the
    // one-record-per-type rule of append would alter the list. The outside left grade goes from
    // -0.02 to 0.06 and stays there.
    Fields f;
    f.stations = {record(100.0, Station::kStationRunoffStart, -0.02), record(130.0, Station::kStationFullStart, 0.06),
                  record(190.0, Station::kStationFullEnd, 0.06)};
    return f;
}

// A curve that a calculation has marked calculated, read from a stream.
void makeCalculated(Curve& curve)
{
    // The calculated flag arrives with the stream, where Fields sets it to true, so no calculation
    // has to run. The curve also receives the other sample values, among them 3 left lanes and 1
    // right lane, which later tests rely on.
    vdhost::DwgMemoryFiler filer;
    writeCurve(filer, 2, sampleFields());
    // Writing leaves the filer at the end of its data; without the rewind the read would find
    // nothing.
    filer.rewind();
    ASSERT_EQ(curve.dwgInFields(&filer), Acad::eOk);
    // Guards the tests that follow: if the flag were not set at this point, a check that a setter
    // clears it would prove nothing.
    ASSERT_EQ(curve.isCalculated(), 1);
}

TEST(VdRsSuperElevationCurve, StartsWithTheStandardTwoLaneRoad)
{
    const Curve c;
    // -1 stands for no plan element. With it curve() stays null and direction() is 0, even when an
    // alignment is present, as the plan test shows.
    EXPECT_EQ(c.alignCurveNumber(), -1);
    EXPECT_STREQ(c.name(), L"");
    EXPECT_STREQ(c.tableSuperElevationName(), L"");
    EXPECT_EQ(c.count(), 0);
    EXPECT_EQ(c.rotationPoint(), Curve::kRotationAxis);
    EXPECT_EQ(c.alignType(), VdAg::kSuperElevationTwoSided);
    // These counts also matter for old drawings: a version 1 record has no lane counts, so a curve
    // read from one keeps the 2 and 2 set here.
    EXPECT_EQ(c.laneLeftCount(), 2);
    EXPECT_EQ(c.laneRightCount(), 2);
    EXPECT_EQ(c.laneLeftNormalWidth(), 5.0);
    EXPECT_EQ(c.laneRightNormalWidth(), 5.0);
    EXPECT_EQ(c.laneLeftNormalGrade(), 0.02);
    EXPECT_EQ(c.laneRightNormalGrade(), 0.02);
    EXPECT_EQ(c.shoulderLeftNormalWidth(), 5.0);
    EXPECT_EQ(c.shoulderRightNormalWidth(), 5.0);
    EXPECT_EQ(c.shoulderLeftNormalGrade(), 0.04);
    EXPECT_EQ(c.shoulderRightNormalGrade(), 0.04);
    EXPECT_EQ(c.useSmoothCurves(), 0);
    EXPECT_EQ(c.isCalculated(), 0);
    EXPECT_EQ(c.useWidthChangingForOutsideLine(), 0);
    EXPECT_EQ(c.useUserLengthOnStart(), 0);
    EXPECT_EQ(c.useUserLengthOnEnd(), 0);
    EXPECT_EQ(c.startShift(), 0.0);
    EXPECT_EQ(c.endShift(), 0.0);
    EXPECT_EQ(c.startUserLength(), 10.0);
    EXPECT_EQ(c.endUserLength(), 10.0);
    // With an empty list there is no first or last record to ask, and both ends answer 0.0 instead
    // of failing.
    EXPECT_EQ(c.stationStart(), 0.0);
    EXPECT_EQ(c.stationEnd(), 0.0);
    // All of these depend on a container or an alignment. A free-standing curve has neither and
    // must answer null or 0 without following a missing link.
    EXPECT_EQ(c.curve(), nullptr);
    EXPECT_EQ(c.direction(), 0);
    EXPECT_EQ(c.alignment(), nullptr);
    EXPECT_EQ(c.prev(), nullptr);
    EXPECT_EQ(c.next(), nullptr);
}

TEST(VdRsSuperElevationCurve, ChangingACalculationParameterClearsTheCalculatedFlag)
{
    // Parameters whose change makes stored stations out of date. Some entries set the value that
    // the sample already has: left lane grade 0.025, right lane width 3.5 and left shoulder grade
    // 0.05. The setters therefore clear the flag on every call, without comparing old and new.
    const std::vector<std::pair<const char*, std::function<void(Curve&)>>> clearing{
        {"table", [](Curve& c) { c.setTableSuperElevationName(L"другая"); }},
        {"type", [](Curve& c) { c.setAlignType(VdAg::kSuperElevationTwoSided); }},
        {"rotation", [](Curve& c) { c.setRotationPoint(Curve::kRotationAxis); }},
        {"smooth", [](Curve& c) { c.setUseSmoothCurves(0); }},
        {"widening", [](Curve& c) { c.setUseWidthChangingForOutsideLine(0); }},
        {"use start", [](Curve& c) { c.setUseUserLengthOnStart(0); }},
        {"start shift", [](Curve& c) { c.setStartShift(3.0); }},
        {"start length", [](Curve& c) { c.setStartUserLength(40.0); }},
        {"use end", [](Curve& c) { c.setUseUserLengthOnEnd(0); }},
        {"end shift", [](Curve& c) { c.setEndShift(3.0); }},
        {"end length", [](Curve& c) { c.setEndUserLength(40.0); }},
        {"lane left width", [](Curve& c) { c.setLaneLeftNormalWidth(3.5); }},
        {"lane left grade", [](Curve& c) { c.setLaneLeftNormalGrade(0.025); }},
        {"lane right width", [](Curve& c) { c.setLaneRightNormalWidth(3.5); }},
        {"lane right grade", [](Curve& c) { c.setLaneRightNormalGrade(0.025); }},
        {"shoulder left width", [](Curve& c) { c.setShoulderLeftNormalWidth(1.0); }},
        {"shoulder left grade", [](Curve& c) { c.setShoulderLeftNormalGrade(0.05); }},
        {"shoulder right width", [](Curve& c) { c.setShoulderRightNormalWidth(1.0); }},
        {"shoulder right grade", [](Curve& c) { c.setShoulderRightNormalGrade(0.05); }},
    };
    // Setters that leave the flag alone. The lane counts belong here although they enter the
    // widths of createDefaultCriticalStation, so code that changes a count cannot rely on the flag
    // to report it.
    const std::vector<std::pair<const char*, std::function<void(Curve&)>>> keeping{
        {"name", [](Curve& c) { c.setName(L"Кривая 9"); }},
        {"number", [](Curve& c) { c.setAlignCurveNumber(12); }},
        {"lanes left", [](Curve& c) { c.setLaneLeftCount(4); }},
        {"lanes right", [](Curve& c) { c.setLaneRightCount(4); }},
    };
    for (const auto& [what, change] : clearing)
    {
        // A fresh curve for each entry, because the first clearing setter would leave the flag at
        // 0 for all that follow.
        Curve c;
        makeCalculated(c);
        change(c);
        EXPECT_EQ(c.isCalculated(), 0) << what;
    }
    for (const auto& [what, change] : keeping)
    {
        Curve c;
        makeCalculated(c);
        change(c);
        EXPECT_EQ(c.isCalculated(), 1) << what;
    }
    // Each setter stores its value unchanged.
    Curve c;
    // A negative shift, a negative grade and a count of zero show that the setters neither clamp
    // nor reject. Range checks, where wanted, are up to the caller.
    c.setStartShift(-4.5);
    c.setLaneRightNormalGrade(-0.01);
    c.setLaneLeftCount(0);
    EXPECT_EQ(c.startShift(), -4.5);
    EXPECT_EQ(c.laneRightNormalGrade(), -0.01);
    EXPECT_EQ(c.laneLeftCount(), 0);
}

struct AppendCase
{
    const char* what;
    // Fed to append one by one in this order; the order is part of the case, because a later
    // record can replace an earlier one.
    std::vector<std::pair<double, Station::StationType>> appended;
    std::vector<std::pair<double, int>> expected;
    std::vector<int> indexes; // answered by each append
};

TEST(VdRsSuperElevationCurve, AppendKeepsStationOrderAndOneRecordOfEachCalculatedType)
{
    // Append works in two steps: a record of the same calculated type is removed first, then the
    // place is searched by station, and an equal station is overwritten. In the second case 100
    // goes to index 0 and 150 to 1; the second type 3 record removes 100, leaving 150 alone, so
    // 170 lands at index 1.
    const std::vector<AppendCase> cases{
        {"in station order whatever the order of appending",
         {{150, Station::kStationFullStart}, {100, Station::kStationRunoffStart}, {200, Station::kStationFullEnd}},
         {{100, 3}, {150, 7}, {200, 101}},
         {0, 0, 2}},
        {"a second type-3 record replaces the first one and goes to its own station",
         {{100, Station::kStationRunoffStart}, {150, Station::kStationFullStart}, {170, Station::kStationRunoffStart}},
         {{150, 7}, {170, 3}},
         {0, 1, 1}},
        {"user and added types may repeat",
         {{120, Station::kStationAddedStart}, {110, Station::kStationAddedStart}, {300, Station::kStationAddedEnd},
          {290, Station::kStationAddedEnd}, {10, Station::kStationUser}, {20, Station::kStationUser}},
         {{10, 0}, {20, 0}, {110, 10}, {120, 10}, {290, 110}, {300, 110}},
         {0, 0, 2, 2, 0, 1}},
        {"a record at an equal station overwrites the stored one, type included",
         {{100, Station::kStationRunoffStart}, {150, Station::kStationFullStart}, {150, Station::kStationAddedStart}},
         {{100, 3}, {150, 10}},
         {0, 1, 1}},
        {"the replaced record goes before the station search",
         {{100, Station::kStationRunoffStart}, {150, Station::kStationFullStart}, {100, Station::kStationFullStart}},
         {{100, 7}},
         {0, 1, 0}},
    };
    // In the last case the new full start at 100 first removes the one at 150, then meets the
    // runoff start at 100 and overwrites it. One record of type 7 remains, at index 0. In the case
    // before it an added start, a type that may repeat, still overwrites 150 because the station
    // is equal.
    for (const AppendCase& c : cases)
    {
        // Any database object will do as an owner; only its address is compared.
        AcDbXrecord owner;
        Curve curve(&owner);
        std::vector<int> indexes;
        for (const auto& [station, type] : c.appended)
            indexes.push_back(curve.append(record(station, type)));
        EXPECT_EQ(listOf(curve), c.expected) << c.what;
        EXPECT_EQ(indexes, c.indexes) << c.what;
        // The records were built without an owner, so the address found here was put in by append.
        for (int i = 0; i < curve.count(); ++i)
            EXPECT_EQ(curve.at(i).ownerDbObject(), &owner) << c.what;
    }

    // The stored record keeps the curve it was given.
    Curve curve;
    Curve elsewhere;
    // Append sets the owner but not the link to the curve. A caller that wants the record to point
    // to the list's curve must build it with that curve, as the setParams test does.
    Station linked(&elsewhere);
    curve.append(linked);
    EXPECT_EQ(curve.at(0).superElevationCurve(), &elsewhere);
}

// Opens the two removal methods to the test through using-declarations. Nothing is overridden, so
// the code that runs is that of the curve itself.
class RemovingCurve : public Curve
{
public:
    using Curve::removeStationsOnEnd;
    using Curve::removeStationsOnStart;
};

TEST(VdRsSuperElevationCurve, FindsAndRemovesRecordsByStationAndType)
{
    // Start types, a middle record of type 100 and end types, each type once so that append keeps
    // all eight. Type 100 is written as a cast number and marks the border between the two
    // removals.
    const std::vector<std::pair<double, Station::StationType>> records{
        {0, Station::kStationAlignmentStart}, {40, Station::kStationRunoffStart}, {60, Station::kStationAddedStart},
        {80, Station::kStationFullStart},     {90, static_cast<Station::StationType>(100)},
        {120, Station::kStationFullEnd},      {140, Station::kStationAddedEnd},  {160, Station::kStationAlignmentEnd}};
    RemovingCurve curve;
    for (const auto& [station, type] : records)
        curve.append(record(station, type));
    EXPECT_EQ(curve.stationStart(), 0.0);
    EXPECT_EQ(curve.stationEnd(), 160.0);
    // The answer is an index into the ordered list, and -1 when no record fits. Check for -1
    // before passing it on to at().
    EXPECT_EQ(curve.findCriticalStationByStation(80.0), 3);
    EXPECT_EQ(curve.findCriticalStationByStation(80.5), -1);
    EXPECT_EQ(curve.findCriticalStationByType(Station::kStationFullEnd), 5);
    EXPECT_EQ(curve.findCriticalStationByType(Station::kStationPlanarStart), -1);

    // removeAt takes a station, not an index. A station without a record changes nothing, so the
    // count is still 8; the call with 80.0 then takes out the full start and leaves seven.
    curve.removeAt(80.5);
    EXPECT_EQ(curve.count(), 8);
    curve.removeAt(80.0);
    EXPECT_EQ(curve.findCriticalStationByType(Station::kStationFullStart), -1);

    // Each removal works on its own copy, so both begin with the same seven records. Removal at
    // the start drops types 1, 3 and 10, removal at the end drops 101, 110 and 107, and type 100
    // survives both.
    RemovingCurve start(curve);
    start.removeStationsOnStart();
    EXPECT_EQ(listOf(start), (std::vector<std::pair<double, int>>{{90, 100}, {120, 101}, {140, 110}, {160, 107}}));
    RemovingCurve end(curve);
    end.removeStationsOnEnd();
    EXPECT_EQ(listOf(end), (std::vector<std::pair<double, int>>{{0, 1}, {40, 3}, {60, 10}, {90, 100}}));
}

TEST(VdRsSuperElevationCurve, TheNormalStateIsTheCrownOfItsLanesAndShoulders)
{
    const Curve standard;
    const Station crown = standard.createDefaultCriticalStation();
    EXPECT_EQ(crown.superElevationCurve(), &standard);
    EXPECT_EQ(crown.ownerDbObject(), nullptr);
    EXPECT_EQ(crown.station(), 0.0);
    EXPECT_EQ(crown.stationType(), Station::kStationUser);
    EXPECT_EQ(crown.direction(), 0);
    // The curve stores 0.02 as a positive slope; the normal state turns it into -0.02, falling
    // away from the axis on both sides. Inside and outside edges get the same value because
    // nothing is turned yet.
    for (const double grade : {crown.gradeLaneInsideLeft(), crown.gradeLaneOutsideLeft(), crown.gradeLaneInsideRight(),
                               crown.gradeLaneOutsideRight()})
        EXPECT_EQ(grade, -0.02);
    for (const double grade : {crown.gradeShoulderInsideLeft(), crown.gradeShoulderOutsideLeft(),
                               crown.gradeShoulderInsideRight(), crown.gradeShoulderOutsideRight()})
        EXPECT_EQ(grade, -0.04);
    // Lane width is the width of one lane times the lane count, here 2 * 5.0 = 10.0. Shoulder
    // width is taken as it is, so it stays at 5.0.
    for (const double width : {crown.widthLaneInsideLeft(), crown.widthLaneOutsideLeft(), crown.widthLaneInsideRight(),
                               crown.widthLaneOutsideRight()})
        EXPECT_EQ(width, 10.0);
    for (const double width : {crown.widthShoulderInsideLeft(), crown.widthShoulderOutsideLeft(),
                               crown.widthShoulderInsideRight(), crown.widthShoulderOutsideRight()})
        EXPECT_EQ(width, 5.0);

    // Three 3.75 lanes at 2.5 % left, one 3.5 lane at 1.5 % right; shoulders 2.5 at 5 % and
    // 3.0 at 4.5 %.
    Curve road;
    // Left and right get different values throughout, so a getter or formula that takes the wrong
    // side shows up. The standard road could not reveal this, being symmetric.
    road.setLaneLeftCount(3);
    road.setLaneLeftNormalWidth(3.75);
    road.setLaneLeftNormalGrade(0.025);
    road.setLaneRightCount(1);
    road.setLaneRightNormalWidth(3.5);
    road.setLaneRightNormalGrade(0.015);
    road.setShoulderLeftNormalWidth(2.5);
    road.setShoulderLeftNormalGrade(0.05);
    road.setShoulderRightNormalWidth(3.0);
    road.setShoulderRightNormalGrade(0.045);
    const Station s = road.createDefaultCriticalStation();
    EXPECT_EQ(s.gradeLaneInsideLeft(), -0.025);
    EXPECT_EQ(s.gradeLaneOutsideLeft(), -0.025);
    EXPECT_EQ(s.gradeLaneInsideRight(), -0.015);
    EXPECT_EQ(s.gradeLaneOutsideRight(), -0.015);
    // 3 * 3.75 = 11.25 on the left and 1 * 3.5 on the right. These products are exact in binary
    // floating point, so a comparison without tolerance holds.
    EXPECT_EQ(s.widthLaneInsideLeft(), 11.25);
    EXPECT_EQ(s.widthLaneOutsideLeft(), 11.25);
    EXPECT_EQ(s.widthLaneInsideRight(), 3.5);
    EXPECT_EQ(s.widthLaneOutsideRight(), 3.5);
    EXPECT_EQ(s.gradeShoulderInsideLeft(), -0.05);
    EXPECT_EQ(s.gradeShoulderOutsideRight(), -0.045);
    EXPECT_EQ(s.widthShoulderOutsideLeft(), 2.5);
    EXPECT_EQ(s.widthShoulderInsideRight(), 3.0);
}

// A record whose values all follow one linear law of the station: grade = station / 1000,
// width = station / 10, so that any interpolated state can be checked against the law.
Station linearRecord(double station, Station::StationType type, double smooth)
{
    // Every field has its own factor among the grades or the widths, so two fields swapped in the
    // interpolation cannot pass. At station 100, g is 0.1 and w is 10, which gives an outside
    // right shoulder grade of -0.4 and a width of 80. Type and smooth length stay outside the law,
    // because interpolation treats them differently.
    Station s;
    s.setStationType(type);
    s.setStation(station);
    s.setSmoothCurveLength(smooth);
    const double g = station / 1000.0;
    const double w = station / 10.0;
    s.setGradeLaneInsideLeft(g);
    s.setGradeLaneOutsideLeft(2 * g);
    s.setGradeLaneInsideRight(-g);
    s.setGradeLaneOutsideRight(-2 * g);
    s.setGradeShoulderInsideLeft(3 * g);
    s.setGradeShoulderOutsideLeft(4 * g);
    s.setGradeShoulderInsideRight(-3 * g);
    s.setGradeShoulderOutsideRight(-4 * g);
    s.setWidthLaneInsideLeft(w);
    s.setWidthLaneOutsideLeft(2 * w);
    s.setWidthLaneInsideRight(3 * w);
    s.setWidthLaneOutsideRight(4 * w);
    s.setWidthShoulderInsideLeft(5 * w);
    s.setWidthShoulderOutsideLeft(6 * w);
    s.setWidthShoulderInsideRight(7 * w);
    s.setWidthShoulderOutsideRight(8 * w);
    return s;
}

// Checks the sixteen grades and widths only; station, type and smooth length are left to the
// caller. The tolerance absorbs rounding in the interpolation and is wider for widths, whose
// values are a hundred times those of the grades.
void expectOnLaw(const Station& s, double station, const std::string& what)
{
    const double g = station / 1000.0;
    const double w = station / 10.0;
    EXPECT_NEAR(s.gradeLaneInsideLeft(), g, 1e-12) << what;
    EXPECT_NEAR(s.gradeLaneOutsideLeft(), 2 * g, 1e-12) << what;
    EXPECT_NEAR(s.gradeLaneInsideRight(), -g, 1e-12) << what;
    EXPECT_NEAR(s.gradeLaneOutsideRight(), -2 * g, 1e-12) << what;
    EXPECT_NEAR(s.gradeShoulderInsideLeft(), 3 * g, 1e-12) << what;
    EXPECT_NEAR(s.gradeShoulderOutsideLeft(), 4 * g, 1e-12) << what;
    EXPECT_NEAR(s.gradeShoulderInsideRight(), -3 * g, 1e-12) << what;
    EXPECT_NEAR(s.gradeShoulderOutsideRight(), -4 * g, 1e-12) << what;
    EXPECT_NEAR(s.widthLaneInsideLeft(), w, 1e-9) << what;
    EXPECT_NEAR(s.widthLaneOutsideLeft(), 2 * w, 1e-9) << what;
    EXPECT_NEAR(s.widthLaneInsideRight(), 3 * w, 1e-9) << what;
    EXPECT_NEAR(s.widthLaneOutsideRight(), 4 * w, 1e-9) << what;
    EXPECT_NEAR(s.widthShoulderInsideLeft(), 5 * w, 1e-9) << what;
    EXPECT_NEAR(s.widthShoulderOutsideLeft(), 6 * w, 1e-9) << what;
    EXPECT_NEAR(s.widthShoulderInsideRight(), 7 * w, 1e-9) << what;
    EXPECT_NEAR(s.widthShoulderOutsideRight(), 8 * w, 1e-9) << what;
}

TEST(VdRsSuperElevationCurve, InterpolatesLinearlyBetweenTheRecordsAroundAStation)
{
    AcDbXrecord owner;
    Curve curve(&owner);
    // Intervals of unequal length, 40 and 60, so a weight computed from the wrong interval gives a
    // wrong state. At 155 the weight is 15 / 60 = 0.25 and the inside left grade 0.14 + 0.25 *
    // 0.06 = 0.155, as the law asks.
    curve.append(linearRecord(100.0, Station::kStationRunoffStart, 1.0));
    curve.append(linearRecord(140.0, Station::kStationFullStart, 2.0));
    curve.append(linearRecord(200.0, Station::kStationFullEnd, 3.0));

    struct Case
    {
        double station;
        int type;      // of the result; the caller's type is 55
        double smooth; // of the result; the caller's is 9
    };
    // Taken from the global tolerance instead of being written as a number, so the cases on either
    // side of the limit follow it if it changes.
    const double t = AcGeContext::gTol.equalPoint();
    const std::vector<Case> cases{
        {100.0, 3, 1.0},  // at the first record: its state, type included
        {120.0, 55, 9.0}, // halfway: the mean, the caller's type
        {140.0, 55, 9.0}, // at a later record: its values, the caller's type
        {155.0, 55, 9.0},
        {200.0, 55, 9.0},
        {100.0 - t / 2, 55, 9.0}, // just outside, within the tolerance
        {200.0 + t / 2, 55, 9.0},
    };
    for (const Case& c : cases)
    {
        // 55 and 9.0 occur in none of the records. Finding them again after the call proves that
        // type and smooth length were left to the caller; finding 3 and 1.0 proves that they came
        // from the first record.
        Station out;
        out.setStationType(static_cast<Station::StationType>(55));
        out.setSmoothCurveLength(9.0);
        const std::string what = std::to_string(c.station);
        ASSERT_EQ(curve.createInterpolatedCriticalStation(c.station, out), 1) << what;
        expectOnLaw(out, c.station, what);
        // The result carries the station that was asked for, also when it lies just outside the
        // records and is accepted by tolerance.
        EXPECT_EQ(out.station(), c.station) << what;
        EXPECT_EQ(static_cast<int>(out.stationType()), c.type) << what;
        EXPECT_EQ(out.smoothCurveLength(), c.smooth) << what;
        EXPECT_EQ(out.superElevationCurve(), &curve) << what;
        // The result belongs to no database object even though the curve has an owner, and this
        // holds at the first record as well. A curve with a single record behaves differently, as
        // the next test shows.
        EXPECT_EQ(out.ownerDbObject(), nullptr) << what;
    }

    // Outside the records by more than the tolerance: nothing, `out` untouched.
    for (const double station : {100.0 - 3 * t, 200.0 + 3 * t, -1e20})
    {
        // Filled with the law at station 7, so even a partial write before the refusal would break
        // the check. Callers may thus keep a prepared default in `out` and test the return value.
        Station out = linearRecord(7.0, Station::kStationLevelEnd, 4.0);
        EXPECT_EQ(curve.createInterpolatedCriticalStation(station, out), 0) << station;
        expectOnLaw(out, 7.0, "untouched");
        EXPECT_EQ(out.stationType(), Station::kStationLevelEnd);
    }
    Station out;
    // An empty list has no record to start from and answers 0 for every station, with no access to
    // a first element.
    EXPECT_EQ(Curve().createInterpolatedCriticalStation(0.0, out), 0);
}

TEST(VdRsSuperElevationCurve, ASingleRecordOrTwoAtOneStationGiveTheFirstRecordsState)
{
    AcDbXrecord owner;
    Curve single(&owner);
    single.append(linearRecord(100.0, Station::kStationFullStart, 2.0));
    Station out;
    ASSERT_EQ(single.createInterpolatedCriticalStation(100.0, out), 1);
    expectOnLaw(out, 100.0, "single");
    EXPECT_EQ(out.stationType(), Station::kStationFullStart);
    EXPECT_EQ(out.smoothCurveLength(), 2.0);
    EXPECT_EQ(out.superElevationCurve(), &single);
    // With one record the result is that record as a whole, owner included, whereas with several
    // records the owner stays null.
    EXPECT_EQ(out.ownerDbObject(), &owner);

    // Two records at one station (the list's own records moved there): the first one's
    // state, no division by zero.
    Curve twin;
    twin.append(linearRecord(50.0, Station::kStationRunoffStart, 1.0));
    twin.append(linearRecord(100.0, Station::kStationFullStart, 2.0));
    // Append would overwrite the record at an equal station, so this state can be reached only
    // through at(), which hands out the stored record itself. Changing a station this way does not
    // sort the list again; the caller has to keep the order.
    twin.at(1).setStation(50.0);
    Station both;
    ASSERT_EQ(twin.createInterpolatedCriticalStation(50.0, both), 1);
    // The second record still carries the values of station 100, such as a grade of 0.1. Getting
    // 0.05 shows that the first record was chosen rather than the second or a mean of both.
    expectOnLaw(both, 50.0, "twin");
    EXPECT_EQ(both.stationType(), Station::kStationRunoffStart);
    EXPECT_EQ(both.smoothCurveLength(), 1.0);
}

TEST(VdRsSuperElevationCurve, CopiesTakeEverythingButTheOwnerAndSetParamsTakesTheDesignOnly)
{
    AcDbXrecord ownerA;
    AcDbXrecord ownerB;
    Curve source(&ownerA);
    makeCalculated(source);
    const Fields f = sampleFields();

    const Curve copy(source);
    // The copy constructor starts without an owner, while assignment keeps the owner that the
    // target already had. Neither takes over the owner of the source.
    EXPECT_EQ(copy.ownerDbObject(), nullptr);
    Curve assigned(&ownerB);
    assigned = source;
    EXPECT_EQ(assigned.ownerDbObject(), &ownerB);
    for (const Curve* c : {static_cast<const Curve*>(&copy), static_cast<const Curve*>(&assigned)})
    {
        ASSERT_EQ(c->count(), 3);
        EXPECT_EQ(c->laneLeftCount(), 3);
        EXPECT_EQ(c->laneRightCount(), 1);
        for (int i = 0; i < 3; ++i)
        {
            // Links to the curve are renewed on copying. Left as they were, they would point to
            // the source and dangle once it is gone.
            EXPECT_EQ(c->at(i).superElevationCurve(), c);
            // The copied records keep the owners of the records they were copied from.
            EXPECT_EQ(c->at(i).ownerDbObject(), &ownerA);
            EXPECT_EQ(c->at(i).station(), f.stations[i].station());
        }
        EXPECT_STREQ(c->name(), L"Кривая 7");
        EXPECT_EQ(c->isCalculated(), 1);
        EXPECT_EQ(c->startShift(), 1.25);
    }
    // The curve already has this owner; the call is needed for the records, to which
    // setOwnerDbObject passes it on. After copying a curve, call it whenever the owners of the
    // records matter.
    assigned.setOwnerDbObject(&ownerB);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(assigned.at(i).ownerDbObject(), &ownerB);

    Curve target;
    target.setName(L"своя");
    target.setAlignCurveNumber(8);
    // Built with &target because append does not set the link to the curve and expectFields
    // demands it. A record without the link would fail there.
    Station own(&target);
    own.setStation(5.0);
    target.append(own);
    target.setParams(source);
    EXPECT_STREQ(target.name(), L"своя");
    EXPECT_EQ(target.alignCurveNumber(), 8);
    EXPECT_EQ(target.isCalculated(), 0);
    EXPECT_EQ(target.count(), 1);
    // Starts from the values of the source and puts back what setParams must leave alone: name,
    // number, flag and stations. The source is calculated, yet the target stays uncalculated,
    // since its own stations do not result from the new design.
    Fields expected = f;
    expected.name = L"своя";
    expected.number = 8;
    expected.calculated = false;
    expected.stations = {own};
    expectFields(target, expected, "setParams");
    // The lane counts count as design and are taken over; expectFields does not cover them.
    EXPECT_EQ(target.laneLeftCount(), 3);
    EXPECT_EQ(target.laneRightCount(), 1);
}

TEST(VdRsSuperElevationCurve, RoundTripsThroughTheFilerAndReadsItsLadder)
{
    AcDbXrecord owner;
    Curve source(&owner);
    makeCalculated(source);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    // The stream is the hand-written one of version 2.
    vdhost::DwgMemoryFiler byHand;
    writeCurve(byHand, 2, sampleFields());
    // Comparing bytes fixes the format itself. A read followed by a write could agree with each
    // other and still both differ from the layout in existing drawings.
    EXPECT_EQ(filer.bytes(), byHand.bytes());

    filer.rewind();
    // A second owner, different from that of the source, so the owner found in the records after
    // reading can only come from the receiving curve.
    AcDbXrecord other;
    Curve back(&other);
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    expectFields(back, sampleFields(), "round trip");
    EXPECT_EQ(back.laneLeftCount(), 3);
    EXPECT_EQ(back.laneRightCount(), 1);
    EXPECT_EQ(back.ownerDbObject(), &other);

    // Version 1 has no lane counts: they stay as they were.
    vdhost::DwgMemoryFiler v1;
    writeCurve(v1, 1, sampleFields());
    v1.rewind();
    // Must be a new curve: its 2 and 2 lanes differ from the 3 and 1 in the sample, which shows
    // that nothing was taken from the version 1 stream.
    Curve old;
    ASSERT_EQ(old.dwgInFields(&v1), Acad::eOk);
    expectFields(old, sampleFields(), "version 1");
    EXPECT_EQ(old.laneLeftCount(), 2);
    EXPECT_EQ(old.laneRightCount(), 2);

    // The number -1 is filed as its bit pattern.
    Curve unnumbered;
    vdhost::DwgMemoryFiler minus;
    unnumbered.dwgOutFields(&minus);
    minus.rewind();
    Adesk::UInt32 version = 0;
    Adesk::UInt32 serial = 1;
    Adesk::UInt32 number = 0;
    // The values have to be read in filing order, version and serial before the number, although
    // only the number is checked.
    minus.readUInt32(&version);
    minus.readUInt32(&serial);
    minus.readUInt32(&number);
    // The number is filed as an unsigned 32-bit value, and -1 converts to 2^32 - 1. Reading has to
    // convert it back to a signed number, or the curve would seem to name an element.
    EXPECT_EQ(number, 0xFFFFFFFFu);
    minus.rewind();
    Curve numbered;
    // 5 is set first so that the -1 found afterwards must come from the stream and not from the
    // constructor.
    numbered.setAlignCurveNumber(5);
    ASSERT_EQ(numbered.dwgInFields(&minus), Acad::eOk);
    EXPECT_EQ(numbered.alignCurveNumber(), -1);
}

TEST(VdRsSuperElevationCurve, RefusedOrShortRecordsLeaveTheCurveAsItWas)
{
    // The two lists run in parallel: entry i of statuses is the answer expected for entry i of
    // streams, so each block below adds to both.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> streams;
    std::vector<Acad::ErrorStatus> statuses;
    {
        vdhost::DwgMemoryFiler newer;
        writeCurve(newer, 3, Fields());
        streams.emplace_back("version 3", newer.bytes());
        // In ObjectARX this status asks the database to keep the object as a proxy, which
        // preserves the data of a newer program instead of losing it. A record that merely breaks
        // off gets eEndOfFile.
        statuses.push_back(Acad::eMakeMeProxy);
    }
    {
        // A critical station of a newer version cannot be stepped over.
        vdhost::DwgMemoryFiler nested;
        // Version 2, serial 0, number 2 and one station: the curve's own part is known and is
        // accepted up to here.
        nested.writeUInt32(2);
        nested.writeUInt32(0);
        nested.writeUInt32(2);
        nested.writeUInt32(1);
        nested.writeUInt32(2); // the station's version
        // Enough data follows that the stream does not run out at the station. The refusal must
        // therefore come from the station's version, not from the end of the file.
        for (int i = 0; i < 20; ++i)
            nested.writeDouble(1.0);
        streams.emplace_back("newer station", nested.bytes());
        statuses.push_back(Acad::eMakeMeProxy);
    }
    {
        // A count of stations that the stream cannot hold.
        vdhost::DwgMemoryFiler huge;
        huge.writeUInt32(2);
        huge.writeUInt32(0);
        huge.writeUInt32(2);
        // 4294967280 stations are announced and a single number follows. The reader has to run
        // into the end of the stream; reserving memory for the count beforehand would ask for
        // billions of records.
        huge.writeUInt32(0xFFFFFFF0u);
        huge.writeUInt32(1);
        streams.emplace_back("huge count", huge.bytes());
        statuses.push_back(Acad::eEndOfFile);
    }
    vdhost::DwgMemoryFiler full;
    writeCurve(full, 2, Fields());
    // The cuts range from inside the first value to the last few bytes. The late one is the
    // strictest: almost everything has been read by then, and still nothing may have reached the
    // curve, so values have to be held back until the whole record is in.
    for (const size_t cut : {size_t(1), size_t(12), full.byteSize() / 2, full.byteSize() - 5})
    {
        streams.emplace_back("cut at " + std::to_string(cut),
                             std::vector<std::uint8_t>(full.bytes().begin(), full.bytes().begin() + cut));
        statuses.push_back(Acad::eEndOfFile);
    }

    for (size_t i = 0; i < streams.size(); ++i)
    {
        Curve kept;
        // The kept curve has three stations while the cut records have none, so a list replaced
        // before the failure was noticed would show in the count.
        makeCalculated(kept);
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(streams[i].second);
        const Acad::ErrorStatus status = kept.dwgInFields(&filer);
        EXPECT_EQ(status, statuses[i]) << streams[i].first;
        expectFields(kept, sampleFields(), streams[i].first);
        EXPECT_EQ(kept.laneLeftCount(), 3) << streams[i].first;
    }

    // Version 0 only empties the list of critical stations.
    vdhost::DwgMemoryFiler v0;
    // The version is the whole record here. Reading stops after it with eOk, since trying to read
    // on would hit the end of the stream.
    v0.writeUInt32(0);
    v0.rewind();
    Curve emptied;
    makeCalculated(emptied);
    ASSERT_EQ(emptied.dwgInFields(&v0), Acad::eOk);
    // Everything except the stations stays as it was, the calculated flag included: it remains set
    // although the list is now empty.
    Fields expected = sampleFields();
    expected.stations.clear();
    expectFields(emptied, expected, "version 0");
}

class CurveOnPlanTest : public ::testing::Test
{
protected:
    // The module is loaded once for all tests of the fixture, before any VdDbAlignment is created,
    // and unloaded after the last one. Objects of its classes must be gone by then, which is why
    // the test deletes its alignment itself.
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
};

TEST_F(CurveOnPlanTest, FindsItsPlanCurveTurnAndName)
{
    // Never added to a database, so no one else releases it.
    auto* alignment = new VdDbAlignment;
    superElevationRoad::build(alignment->plan(), 120.0);
    {
        // The container refers to the alignment and lives in a block of its own, so it is
        // destroyed before the alignment is deleted at the end of the test.
        VdRsSuperElevation container(alignment);
        struct Case
        {
            int number;
            bool isCurve;
            int direction;
            const wchar_t* name;
        };
        // Elements 2 and 4 are the plan's first and second curve, turning right and left;
        // 1 and 3 are tangents; 9 is no element: its name counts every curve of the plan.
        const std::vector<Case> cases{{2, true, 1, L"Кривая 1"},
                                      {4, true, -1, L"Кривая 2"},
                                      {1, false, 0, L"Кривая 1"},
                                      {3, false, 0, L"Кривая 2"},
                                      {9, false, 0, L"Кривая 3"},
                                      {-1, false, 0, L"Кривая 3"}};
        for (const Case& c : cases)
        {
            // Allocated with new and handed over to the container by append; the test keeps the
            // pointer only for its checks and does not delete it.
            auto* curve = new Curve;
            curve->setAlignCurveNumber(c.number);
            container.append(curve);
            // The curve was built without any owner; it reaches the alignment only through the
            // container it has been appended to.
            EXPECT_EQ(curve->alignment(), alignment) << c.number;
            EXPECT_EQ(curve->curve() != nullptr, c.isCurve) << c.number;
            if (c.isCurve)
            {
                // Asked only for real curves: 9 and -1 name no element, so the result of atNumber
                // could not be followed there.
                EXPECT_EQ(curve->curve(), alignment->plan().atNumber(c.number)->asCurve());
            }
            EXPECT_EQ(curve->direction(), c.direction) << c.number;
            // The number in the name is one more than the count of plan curves before the element.
            // Element 4 has one curve before it, element 2, and becomes 2; for 9 and -1 both
            // curves count, which gives 3. Names are thus not unique: elements 1 and 2 both give
            // 1.
            curve->createName();
            EXPECT_STREQ(curve->name(), c.name) << c.number;
        }
    }
    // Without an alignment the name is left alone.
    Curve free;
    free.setName(L"прежнее");
    free.createName();
    EXPECT_STREQ(free.name(), L"прежнее");
    delete alignment;
}
} // namespace
} // namespace vdRsSuperElevationCurveTest
