// Station data: values resolved against a profile (free ends snapping to the profile's ends,
// ends bound to PVIs following them when they move, ranges ordered), range ends kept in order,
// the column rules of a series, values by column type, the set's lookup, merge, sort and
// clearing, and the filing of sets, series and values: round trips, every older version written
// by hand, newer versions refused with 301 and refused reads changing nothing.

#include "ProfileTestSupport.h"

#include "AbortRecorder.h"
#include "RefusedReads.h"

#include "VdDbProfileStationDataSet.h"
#include "VdRsProfileStationData.h"
#include "VdRsProfileStationDataValue.h"
#include "VdStValue.h"
#include "vdstProductFunctions.h"

#include "mfc/COleVariant.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vdRsProfileStationDataTest
{
namespace
{
// The station that stands for no station: an end that was not set holds it, and resolving a
// binding to a PVI that is not there returns it. The tests compare with it exactly.
constexpr double kUndefined = -1e20;
// The last-PVI binding names whichever PVI is last at the moment of resolving, so it follows PVIs
// appended later; an index stays with its place in the list.
constexpr int kLast = VdRsProfileStationDataValue::kLastPVI;
// A free end has no binding and uses its stored station. The station setters put an end back into
// this state.
constexpr int kFree = VdRsProfileStationDataValue::kFreeStation;

using Bytes = std::vector<std::uint8_t>;

// Files the fields alone, without the object data a database object has around them. The bytes
// serve as a full picture of a record's filed state, so comparing two results shows whether a
// refused read changed anything.
template <class Record> Bytes filedRecord(const Record& record)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(record.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// The record's own error comes first, then the filer's. A record that returns eOk after the stream
// ran out is thus still reported as failed.
template <class Record> Acad::ErrorStatus readRecord(Record& record, const Bytes& bytes)
{
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(bytes);
    const Acad::ErrorStatus es = record.dwgInFields(&filer);
    return es != Acad::eOk ? es : filer.filerStatus();
}

// A profile of PVIs at stations 100, 300 and 700.
std::unique_ptr<VdDbProfile> threePVIProfile()
{
    // The tests use the stations: index 0 resolves to 100, index 1 to 300, index 2 and the
    // last-PVI binding to 700.
    auto profile = std::make_unique<VdDbProfile>();
    EXPECT_EQ(appendPVIs(*profile, {AcGePoint2d(100.0, 50.0), AcGePoint2d(300.0, 60.0), AcGePoint2d(700.0, 55.0)}),
              0);
    return profile;
}

// A value with both ends given as stored, without the ordering of the setters.
VdRsProfileStationDataValue rangeValue(double start, int startPVI, double end, int endPVI)
{
    // The range setters exchange ends given in the wrong order, so a range such as 50 to 10 can be
    // built only through setData, which takes each station followed by its binding. The point
    // station stays undefined and free, and there are no columns.
    VdRsProfileStationDataValue value;
    value.setData(kUndefined, kFree, start, startPVI, end, endPVI, 0.0, 0.0, 0.0, AcArray<int>(), AcArray<double>(),
                  AcArray<CString>(), 1);
    return value;
}

// A series "Колодцы" of point values with an integer, a text and an elevation column, and two
// values.
std::unique_ptr<VdRsProfileStationData> wellSeries()
{
    // The columns come before the values because a new value gets one entry for each column
    // existing at that time.
    auto series = std::make_unique<VdRsProfileStationData>();
    series->setName(L"Колодцы");
    series->setDescription(L"Смотровые колодцы");
    EXPECT_EQ(series->columnAppend(L"Номер", VdSt::kValueInteger, L"%d"), 1);
    EXPECT_EQ(series->columnAppend(L"Тип", VdSt::kValueString, L"%s"), 1);
    EXPECT_EQ(series->columnAppend(L"Дно", VdSt::kValueElevation, L"<[(Uds_m|P2)]>"), 1);
    // This default is set before newValue is called, so both values start with 95.5 in the
    // elevation column and neither has to be given one.
    series->setDefaultValue(2, 95.5);
    // The series keeps the value it makes; the returned pointer is just for filling it in and must
    // not be deleted by the caller.
    VdRsProfileStationDataValue* first = series->newValue();
    first->setStation(120.0);
    first->setElevation(101.25);
    first->setValue(0, 7);
    first->setValue(1, CString(L"КК-1"));
    VdRsProfileStationDataValue* second = series->newValue();
    // A binding in place of a station: with the profile of threePVIProfile this well stands at
    // 700, and it would move with the last PVI.
    second->setStationPVI(kLast);
    second->setValue(0, 8);
    second->setVisibility(0);
    return series;
}

// A series of range values with the start and end elevation switches set.
std::unique_ptr<VdRsProfileStationData> zoneSeries()
{
    auto series = std::make_unique<VdRsProfileStationData>();
    series->setName(L"Зоны");
    // As a range series it answers through start and end; the elevation switches are set the other
    // way round from their defaults so that filing has something to carry.
    series->setIsValueRange(1);
    // The plain elevation is switched off but still given a default of 3.5, which lets the round
    // trip show that a default is filed even while its switch is off.
    series->setUseElevation(0);
    series->setElevationDefault(3.5);
    series->setUseStartElevation(1);
    series->setStartElevationDefault(10.25);
    series->setUseEndElevation(1);
    series->setEndElevationDefault(-2.75);
    EXPECT_EQ(series->columnAppend(L"Грунт", VdSt::kValueString, L"%s"), 1);
    VdRsProfileStationDataValue* zone = series->newValue();
    // The start is bound before the end is set. With a bound start the end of 450 is simply
    // stored, as the stations are exchanged only between free ends.
    zone->setStartStationPVI(0);
    zone->setEndStation(450.0);
    zone->setStartElevation(48.0);
    zone->setEndElevation(47.5);
    zone->setValue(0, CString(L"Суглинок"));
    return series;
}

// Puts the names into one vector so that a single comparison checks both which series the set
// holds and their order.
std::vector<std::wstring> namesOf(const VdDbProfileStationDataSet& set)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < set.count(); ++i)
        names.emplace_back(static_cast<const wchar_t*>(set.at(i)->name()));
    return names;
}

// Adds nothing to ProfileEntityTest, whose drawing db serves the column formats taken from
// settings and the profiles that are added to a database.
class StationDataTest : public ProfileEntityTest
{
};
} // namespace

TEST_F(StationDataTest, ValuesResolveAgainstTheProfile)
{
    const std::unique_ptr<VdDbProfile> profile = threePVIProfile();
    const VdDbProfile empty;
    // A case gives the stored station and the binding; kFree means that no binding is set. A null
    // profile does not occur, but a profile without PVIs does.
    struct PointCase
    {
        const char* what;
        double station;
        int binding;
        const VdDbProfile* profile;
        double expected;
    };
    // The snapping distance is 0.01 on either side of an end: 100.004 is 0.004 away and becomes
    // 100, 99.991 is 0.009 away and does too, while 100.02 is 0.02 away and stays. Bound cases
    // store 5.0, a station that must not appear in any result. Without PVIs the ends count as
    // station 0, so 0.004 becomes 0.
    const PointCase points[] = {
        {"free, within the tolerance of the start", 100.004, kFree, profile.get(), 100.0},
        {"free, just outside it", 100.02, kFree, profile.get(), 100.02},
        {"free, within the tolerance below the start", 99.991, kFree, profile.get(), 100.0},
        {"free, within the tolerance of the end", 699.995, kFree, profile.get(), 700.0},
        {"free, inside", 412.5, kFree, profile.get(), 412.5},
        {"free, undefined", kUndefined, kFree, profile.get(), kUndefined},
        {"bound to the first PVI", 5.0, 0, profile.get(), 100.0},
        {"bound to the middle PVI", 5.0, 1, profile.get(), 300.0},
        {"bound to the last PVI", 5.0, kLast, profile.get(), 700.0},
        {"bound past the PVIs", 5.0, 3, profile.get(), kUndefined},
        {"bound to a negative index", 5.0, -2, profile.get(), kUndefined},
        {"bound to the last PVI of a profile without PVIs", 5.0, kLast, &empty, kUndefined},
        {"free near station 0 of a profile without PVIs", 0.004, kFree, &empty, 0.0},
    };
    for (const PointCase& c : points)
    {
        // The station has to be set before the binding: setStation frees the value again, so the
        // other order would test a free station in each bound case.
        VdRsProfileStationDataValue value;
        value.setStation(c.station);
        if (c.binding != kFree)
            value.setStationPVI(c.binding);
        EXPECT_DOUBLE_EQ(value.realStation(c.profile), c.expected) << c.what;
    }

    struct RangeCase
    {
        const char* what;
        double start;
        int startPVI;
        double end;
        int endPVI;
        double realStart;
        double realEnd;
    };
    // Both ends are resolved first and put in order afterwards. Snapping depends on the role:
    // 700.004 as the end stays as it is, 699.996 as the start becomes 700. One end that cannot be
    // resolved makes the start, the end and the middle undefined.
    const RangeCase ranges[] = {
        {"free ends stored backwards", 50.0, kFree, 10.0, kFree, 10.0, 50.0},
        {"a free end near the start snaps only as the start", 100.005, kFree, 400.0, kFree, 100.0, 400.0},
        {"a free end near the end is kept as the end", 600.0, kFree, 700.004, kFree, 600.0, 700.004},
        {"a free end near the end snaps when it is the start", 699.996, kFree, 800.0, kFree, 700.0, 800.0},
        {"a bound start after a free end", 0.0, 1, 50.0, kFree, 50.0, 300.0},
        {"both ends bound", 0.0, 0, 0.0, kLast, 100.0, 700.0},
        {"an undefined end", 200.0, kFree, kUndefined, kFree, kUndefined, kUndefined},
        {"an end bound past the PVIs", 200.0, kFree, 0.0, 5, kUndefined, kUndefined},
    };
    for (const RangeCase& c : ranges)
    {
        const VdRsProfileStationDataValue value = rangeValue(c.start, c.startPVI, c.end, c.endPVI);
        EXPECT_DOUBLE_EQ(value.realStartStation(profile.get()), c.realStart) << c.what;
        EXPECT_DOUBLE_EQ(value.realEndStation(profile.get()), c.realEnd) << c.what;
        // The middle is the mean of the resolved ends, for both ends bound (100 + 700) / 2 = 400.
        // An undefined range has to be passed on as undefined here, since a mean taken with the
        // marker value would mean nothing.
        const double middle = c.realStart == kUndefined ? kUndefined : (c.realStart + c.realEnd) / 2.0;
        EXPECT_DOUBLE_EQ(value.realMiddleStation(profile.get()), middle) << c.what;
    }
    // The case tables above stand on this tolerance; with another value the cases at 0.004, 0.009
    // and 0.02 would no longer lie on the sides they name.
    EXPECT_DOUBLE_EQ(VdRsProfileStationDataValue::realStationTolerance, 0.01);
}

TEST_F(StationDataTest, BoundEndsFollowThePVIsWhenTheyMove)
{
    const std::unique_ptr<VdDbProfile> profile = threePVIProfile();
    VdRsProfileStationDataValue point;
    // The order matters again: the station 250 is stored first, then the binding to PVI 1 takes
    // over and gives 300, while 250 stays in the value unused.
    point.setStation(250.0);
    point.setStationPVI(1);
    // The free start at 80 lies before the first PVI at 100 and far outside the snapping distance,
    // so it stays 80 through all changes of the profile.
    const VdRsProfileStationDataValue range = rangeValue(80.0, kFree, 0.0, kLast);
    ASSERT_DOUBLE_EQ(point.realStation(profile.get()), 300.0);

    // The PVI moves: the bound point goes with it; the stored station stays as it was.
    ASSERT_EQ(profile->pviAt(1)->setStation(340.0), 1);
    EXPECT_DOUBLE_EQ(point.realStation(profile.get()), 340.0);
    // Resolving does not write back: moving the PVI to 340 changes what the value answers, and its
    // stored station is untouched.
    EXPECT_DOUBLE_EQ(point.station(), 250.0);

    // A new last PVI: the end bound to the last PVI follows it.
    ASSERT_NE(profile->pviAppend(900.0, 52.0), nullptr);
    EXPECT_DOUBLE_EQ(range.realEndStation(profile.get()), 900.0);
    EXPECT_DOUBLE_EQ(range.realStartStation(profile.get()), 80.0);
    // The middle is worked out from the ends as they stand now: (80 + 900) / 2 = 490.
    EXPECT_DOUBLE_EQ(range.realMiddleStation(profile.get()), 490.0);

    // Index 1 names whichever PVI stands there: removing the first moves the next one up.
    profile->pviRemoveAt(0);
    // The stations were 100, 340, 700 and 900 at this point. Without the first, index 1 is the PVI
    // at 700, so a binding by index does not stay with the PVI it was made for.
    EXPECT_DOUBLE_EQ(point.realStation(profile.get()), 700.0);

    // Setting a station frees the point again.
    point.setStation(410.0);
    // Giving a station drops the binding; otherwise the new 410 would be stored but never used.
    EXPECT_EQ(point.stationPVI(), kFree);
    EXPECT_DOUBLE_EQ(point.realStation(profile.get()), 410.0);
}

TEST_F(StationDataTest, RangeEndsKeepTheirOrder)
{
    // A start set past a defined, free end changes places with it.
    VdRsProfileStationDataValue value;
    // The start is still undefined here, so the end is stored without an order test. Only with
    // both ends defined can the next call find 350 past 200 and exchange them.
    value.setEndStation(200.0);
    value.setStartStation(350.0);
    EXPECT_DOUBLE_EQ(value.startStation(), 200.0);
    EXPECT_DOUBLE_EQ(value.endStation(), 350.0);
    // An end set before a defined, free start likewise.
    value.setEndStation(150.0);
    // The new end 150 lies before the start 200, so 150 becomes the start and the old start the
    // end. The former end 350 is the station being replaced and is gone.
    EXPECT_DOUBLE_EQ(value.startStation(), 150.0);
    EXPECT_DOUBLE_EQ(value.endStation(), 200.0);
    // While the end is undefined, the start is just stored.
    VdRsProfileStationDataValue open;
    // Nothing can be compared with an undefined end. Were -1e20 taken for a real station, 500
    // would count as past it and the ends would be exchanged wrongly.
    open.setStartStation(500.0);
    EXPECT_DOUBLE_EQ(open.startStation(), 500.0);
    EXPECT_DOUBLE_EQ(open.endStation(), kUndefined);

    // Above an end bound to a PVI, the start is stored as given and made free.
    VdRsProfileStationDataValue bound = rangeValue(0.0, kFree, 120.0, 2);
    // The stored 120 of a bound end is not where that end stands, so 400 is not compared with it.
    // The order is settled later, when realStartStation and realEndStation resolve both ends
    // against a profile.
    bound.setStartStation(400.0);
    EXPECT_DOUBLE_EQ(bound.startStation(), 400.0);
    EXPECT_DOUBLE_EQ(bound.endStation(), 120.0);
    EXPECT_EQ(bound.startStationPVI(), kFree);
    EXPECT_EQ(bound.endStationPVI(), 2);

    // Bindings: a start bound past the bound end takes the end's place and the other way round;
    // the stations stay.
    VdRsProfileStationDataValue bindings = rangeValue(10.0, kFree, 20.0, 2);
    bindings.setStartStationPVI(4);
    // Binding 4 lies past the end's 2, so the start takes 2 and the end 4, the same exchange as
    // for stations but by PVI index.
    EXPECT_EQ(bindings.startStationPVI(), 2);
    EXPECT_EQ(bindings.endStationPVI(), 4);
    bindings.setEndStationPVI(1);
    // The end's 1 lies before the start's 2, so the start becomes 1 and the end 2; the old end
    // binding 4 was the one being replaced.
    EXPECT_EQ(bindings.startStationPVI(), 1);
    EXPECT_EQ(bindings.endStationPVI(), 2);
    bindings.setStartStationPVI(2);
    // Equal bindings are in order: both ends may name the same PVI, which makes a range of no
    // length.
    EXPECT_EQ(bindings.startStationPVI(), 2);
    EXPECT_EQ(bindings.endStationPVI(), 2);
    EXPECT_DOUBLE_EQ(bindings.startStation(), 10.0);
    EXPECT_DOUBLE_EQ(bindings.endStation(), 20.0);
    // With a free other end any binding is taken as it is.
    VdRsProfileStationDataValue freeEnd = rangeValue(10.0, kFree, 20.0, kFree);
    // The last-PVI binding goes to the start although nothing can come after it. With a free end
    // there is no index to compare it with, and resolving puts the ends in order.
    freeEnd.setStartStationPVI(kLast);
    EXPECT_EQ(freeEnd.startStationPVI(), kLast);
    EXPECT_EQ(freeEnd.endStationPVI(), kFree);
    VdRsProfileStationDataValue freeStart = rangeValue(10.0, kFree, 20.0, kFree);
    freeStart.setEndStationPVI(0);
    EXPECT_EQ(freeStart.startStationPVI(), kFree);
    EXPECT_EQ(freeStart.endStationPVI(), 0);
}

TEST_F(StationDataTest, ColumnRules)
{
    std::unique_ptr<VdRsProfileStationData> series = wellSeries();
    ASSERT_EQ(series->columnCount(), 3);
    // A column needs a caption that is not empty and not yet in the series, because columns are
    // also found by caption. A refused call returns 0 and adds nothing, so the count stays 3.
    EXPECT_EQ(series->columnAppend(L"", VdSt::kValueDouble, L"%g"), 0);
    EXPECT_EQ(series->columnAppend(L"Тип", VdSt::kValueDouble, L"%g"), 0);
    EXPECT_EQ(series->columnCount(), 3);
    EXPECT_EQ(series->columnIndex(L"Дно"), 2);
    // Captions are compared with regard to case, so the small-letter form is not found and gives
    // -1. An unknown caption gives -1 as its type, too.
    EXPECT_EQ(series->columnIndex(L"дно"), -1);
    EXPECT_EQ(series->valueType(CString(L"Тип")), VdSt::kValueString);
    EXPECT_EQ(series->valueType(CString(L"Нет")), -1);

    // An empty format takes the drawing's format of the type; every value gains an entry
    // holding the new column's defaults.
    const VdStValue* grade = vdstSettingsValue(VdSt::kValueGrade, db, nullptr);
    // The expected format is taken from the drawing's settings, not written out, so the test does
    // not depend on what the settings hold.
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(series->columnAppend(L"Уклон", VdSt::kValueGrade, L""), 1);
    EXPECT_EQ(series->valueFormat(3), grade->formatString());
    EXPECT_FALSE(series->valueFormat(3).IsEmpty());
    // Both existing wells must have an entry at index 3. A value with fewer entries than its
    // series has columns would fail as soon as that column is asked for.
    for (int i = 0; i < series->count(); ++i)
    {
        EXPECT_EQ(series->at(i)->valueInteger(3), 0);
        EXPECT_EQ(series->at(i)->valueDouble(3), 0.0);
        EXPECT_EQ(series->at(i)->valueString(3), CString());
    }
    // New values take the columns' defaults.
    EXPECT_DOUBLE_EQ(series->newValue()->valueDouble(2), 95.5);

    // Captions: empty, the column's own and another column's are refused.
    EXPECT_EQ(series->setValueCaption(1, L""), 0);
    // The column's own caption is refused as well: the duplicate test does not leave out the
    // column itself, and a caller gets 0 although nothing would have changed.
    EXPECT_EQ(series->setValueCaption(1, L"Тип"), 0);
    EXPECT_EQ(series->setValueCaption(1, L"Номер"), 0);
    EXPECT_EQ(series->setValueCaption(1, L"Марка"), 1);
    EXPECT_EQ(series->valueCaption(1), CString(L"Марка"));

    // A new type resets the column's format and defaults; the values' entries stay.
    series->setValueType(2, VdSt::kValueDistance);
    // The default of 95.5 goes back to 0 because it belonged to the old type, and the format
    // becomes the drawing's for distances. Integers, numbers and texts already entered in the
    // values survive the change.
    EXPECT_EQ(series->valueType(2), VdSt::kValueDistance);
    EXPECT_EQ(series->valueFormat(2), vdstSettingsValue(VdSt::kValueDistance, db, nullptr)->formatString());
    EXPECT_EQ(series->defaultValueDouble(2), 0.0);
    EXPECT_EQ(series->at(0)->valueInteger(0), 7);
    // The same type changes nothing.
    series->setValueFormat(2, L"Uds_m|P3");
    // Giving the type the column already has must not reset it, or the special format set just
    // before would be lost.
    series->setValueType(2, VdSt::kValueDistance);
    EXPECT_EQ(series->valueFormat(2), CString(L"Uds_m|P3"));

    // Removing a column removes every value's entry of it.
    series->columnRemoveAt(0);
    // There were four columns, so three are left and later ones move down by one: the caption
    // changed above goes from 1 to 0 and the grade column from 3 to 2. Indices held from before
    // the removal no longer fit.
    EXPECT_EQ(series->columnCount(), 3);
    EXPECT_EQ(series->valueCaption(0), CString(L"Марка"));
    EXPECT_EQ(series->at(0)->valueString(0), CString(L"КК-1"));
    EXPECT_EQ(series->at(0)->valueInteger(2), 0);
    AcArray<int> integers;
    AcArray<double> doubles;
    AcArray<CString> strings;
    // The scalars are not looked at, so one variable takes several of the outputs. The arrays are
    // what matters: integers and strings must have as many entries as there are columns.
    double ignored = 0.0;
    int binding = 0;
    int visible = 0;
    series->at(0)->getData(ignored, binding, ignored, binding, ignored, binding, ignored, ignored, ignored,
                           integers, doubles, strings, visible);
    EXPECT_EQ(integers.length(), 3);
    EXPECT_EQ(strings.length(), 3);
}

TEST_F(StationDataTest, SetDataRefusesColumnArraysThatDisagreeWithTheCount)
{
    const std::unique_ptr<VdRsProfileStationData> series = wellSeries();
    // The filed bytes hold columns, defaults and values together, so comparing them after a
    // refusal shows that setData tests the arrays before it stores anything, the new name
    // included.
    const Bytes before = filedRecord(*series);
    // Two captions serve three arguments alike: the captions themselves, the formats and the
    // default strings.
    const AcArray<CString> captions = [] {
        AcArray<CString> list;
        list.append(L"А");
        list.append(L"Б");
        return list;
    }();
    AcArray<int> types;
    types.append(VdSt::kValueString);
    types.append(VdSt::kValueDouble);
    AcArray<int> integers;
    integers.append(0);
    integers.append(0);
    AcArray<double> doubles;
    doubles.append(0.0);
    doubles.append(0.0);
    // Lists of one and three entries stand for arrays that are too short and too long against a
    // count of two.
    AcArray<int> oneType;
    oneType.append(VdSt::kValueString);
    AcArray<double> threeDoubles = doubles;
    threeDoubles.append(1.0);
    struct Case
    {
        const char* what;
        int count;
        const AcArray<int>* types;
        const AcArray<double>* doubles;
    };
    // Each case departs from a valid call in a single argument, so its refusal can be laid to that
    // argument. The first two change the count with good arrays, the other two one array with a
    // good count.
    const Case cases[] = {
        {"a count above the arrays", 3, &types, &doubles},
        {"a negative count", -1, &types, &doubles},
        {"a short type list", 2, &oneType, &doubles},
        {"a long number list", 2, &types, &threeDoubles},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(series->setData(L"Новое", L"", 1, 0, 0.0, 0, 0.0, 0, 0.0, c.count, captions, *c.types, captions,
                                  integers, *c.doubles, captions),
                  0)
            << c.what;
        EXPECT_EQ(filedRecord(*series), before) << c.what;
    }
    // Arrays that agree are taken; the values are not touched.
    ASSERT_EQ(series->setData(L"Новое", L"Описание", 1, 0, 2.0, 1, 3.0, 1, 4.0, 2, captions, types, captions,
                              integers, doubles, captions),
              1);
    CString name;
    CString description;
    int range = 0, useElevation = 0, useStart = 0, useEnd = 0, columns = 0;
    double elevation = 0.0, start = 0.0, end = 0.0;
    AcArray<CString> gotCaptions, gotFormats, gotStrings;
    AcArray<int> gotTypes, gotIntegers;
    AcArray<double> gotDoubles;
    // getData returns the fields in the order setData takes them: each elevation switch comes just
    // before its default, and the column count before the six arrays.
    series->getData(name, description, range, useElevation, elevation, useStart, start, useEnd, end, columns,
                    gotCaptions, gotTypes, gotFormats, gotIntegers, gotDoubles, gotStrings);
    EXPECT_EQ(name, CString(L"Новое"));
    EXPECT_EQ(range, 1);
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(gotCaptions[1], CString(L"Б"));
    EXPECT_EQ(gotTypes[1], VdSt::kValueDouble);
    EXPECT_DOUBLE_EQ(end, 4.0);
    EXPECT_EQ(series->count(), 2);
}

TEST_F(StationDataTest, ValuesAnswerByTheirColumnsType)
{
    const std::unique_ptr<VdRsProfileStationData> series = wellSeries();
    VdRsProfileStationDataValue* value = series->at(0);
    EXPECT_EQ(value->parentData(), series.get());
    EXPECT_EQ(value->isValueRange(), 0);
    // A value holds an integer, a number and a text for each column side by side. Writing a text
    // into the integer column here does not disturb its 7; the column's type decides which of the
    // three is the answer.
    value->setValue(2, 101.256);
    value->setValue(0, CString(L"текст номера"));

    COleVariant variant;
    ASSERT_EQ(value->getValue(0, variant), 1);
    // The type in the variant follows the column: VT_I4 for the integer column, VT_BSTR for text
    // and VT_R8 for the elevation, so a caller can tell them apart without asking the series.
    EXPECT_EQ(variant.vt, VT_I4);
    EXPECT_EQ(variant.lVal, 7);
    ASSERT_EQ(value->getValue(1, variant), 1);
    EXPECT_EQ(variant.vt, VT_BSTR);
    ASSERT_EQ(value->getValue(2, variant), 1);
    EXPECT_EQ(variant.vt, VT_R8);
    EXPECT_DOUBLE_EQ(variant.dblVal, 101.256);
    // Index 3 is one past the last column: the call returns 0 and the variant is not to be used.
    EXPECT_EQ(value->getValue(3, variant), 0);
    EXPECT_EQ(value->valueType(1), VdSt::kValueString);
    EXPECT_EQ(value->valueType(2), VdSt::kValueElevation);

    // Shown text: the entry of the column's type through the column's format.
    EXPECT_EQ(value->valueDisplay(1), CString(L"КК-1"));
    // The format is set on a clone so that the drawing's own settings value keeps its format. The
    // clone belongs to the test, which deletes it below.
    VdStValue* reference = vdstSettingsValue(VdSt::kValueElevation, db, nullptr)->clone();
    ASSERT_NE(reference, nullptr);
    reference->setFormatString(L"<[(Uds_m|P2)]>");
    EXPECT_EQ(value->valueDisplay(2), reference->valueString(101.256));
    // Written out as well, so that the check does not rest on the reference alone: 101.256 with
    // two decimals is 101.26.
    EXPECT_EQ(value->valueDisplay(2), CString(L"101.26"));
    delete reference;

    // Without a parent every column is text.
    VdRsProfileStationDataValue loose(*value);
    EXPECT_EQ(loose.parentData(), series.get()); // a copy keeps the parent
    VdRsProfileStationDataValue orphan;
    // A value with no parent starts without entries, so they have to be made before setValue has
    // anywhere to store.
    orphan.setColumnCount(2);
    // A number and a text are both put into column 1. With no series to name a type the text is
    // what getValue and valueDisplay return, and the 4.5 stays behind it.
    orphan.setValue(1, 4.5);
    orphan.setValue(1, CString(L"4,5 м"));
    EXPECT_EQ(orphan.valueType(1), VdSt::kValueString);
    ASSERT_EQ(orphan.getValue(1, variant), 1);
    EXPECT_EQ(variant.vt, VT_BSTR);
    EXPECT_EQ(orphan.valueDisplay(1), CString(L"4,5 м"));
    EXPECT_EQ(orphan.isValueRange(), 0);
    // setColumnCount resets every entry.
    orphan.setColumnCount(3);
    // The count grew from 2 to 3, and even the entry that existed before is blank. Code that
    // changes the number of columns must not use this call to keep values.
    EXPECT_EQ(orphan.valueDouble(1), 0.0);
    EXPECT_EQ(orphan.valueString(1), CString());
    // A negative count leaves no entries, so setting the first one is refused with 0.
    orphan.setColumnCount(-4);
    EXPECT_EQ(orphan.setValue(0, 1), 0);
}

TEST_F(StationDataTest, SetLookupMergeSortAndClear)
{
    VdDbProfileStationDataSet set;
    // append takes over the series, hence release(): the set frees it, and the unique_ptr must not
    // do so as well.
    set.append(wellSeries().release());
    set.append(zoneSeries().release());
    EXPECT_EQ(set.count(), 2);
    EXPECT_EQ(set.at(L"Зоны"), set.at(1));
    // Series names are matched in full and with regard to case; a name that is not there gives a
    // null pointer, which callers must test.
    EXPECT_EQ(set.at(L"зоны"), nullptr);
    EXPECT_EQ(set.isExist(L"Колодцы"), 1);
    EXPECT_EQ(set.isExist(L"Колодец"), 0);
    // The series take the set as owner while it has none.
    EXPECT_EQ(set.at(0)->ownerDbObject(), &set);
    // The owner reaches down to the values, so a value can find the object to ask before it is
    // changed.
    EXPECT_EQ(set.at(0)->at(0)->ownerDbObject(), &set);

    // Merge: the series of a name present gains the columns it lacks with their defaults and
    // none of the other's values; a new name comes over whole.
    VdDbProfileStationDataSet other;
    // This series shares its name and one caption with a series of the set but differs in that
    // column's type, and it holds a value at 999. Neither the type nor the value may come over.
    auto wells = std::make_unique<VdRsProfileStationData>();
    wells->setName(L"Колодцы");
    wells->columnAppend(L"Номер", VdSt::kValueDouble, L"%g");
    wells->columnAppend(L"Глубина", VdSt::kValueDistance, L"Uds_m|P1");
    wells->newValue()->setStation(999.0);
    other.append(wells.release());
    auto pipes = std::make_unique<VdRsProfileStationData>();
    pipes->setName(L"Трубы");
    pipes->columnAppend(L"Диаметр", VdSt::kValueDistance, L"Uds_m|P3");
    pipes->newValue()->setStation(40.0);
    other.append(pipes.release());
    // This overload takes a whole set and copies from it: other keeps its series and still frees
    // them itself, unlike the single series handed over above.
    set.append(&other);

    ASSERT_EQ(set.count(), 3);
    const VdRsProfileStationData* merged = set.at(L"Колодцы");
    // Three columns were there and just the one missing caption is added, so four; the shared
    // caption is matched by name and not appended again.
    ASSERT_EQ(merged->columnCount(), 4);
    EXPECT_EQ(merged->valueType(0), VdSt::kValueInteger); // the present column keeps its type
    EXPECT_EQ(merged->valueCaption(3), CString(L"Глубина"));
    EXPECT_EQ(merged->valueType(3), VdSt::kValueDistance);
    EXPECT_EQ(merged->valueFormat(3), CString(L"Uds_m|P1"));
    // Still the two wells: the value at 999 was left behind, and each well got an entry for the
    // new column with its default of 0.
    EXPECT_EQ(merged->count(), 2);
    EXPECT_EQ(merged->at(0)->valueDouble(3), 0.0);
    const VdRsProfileStationData* copied = set.at(L"Трубы");
    ASSERT_NE(copied, nullptr);
    // The series that came over must be an object of its own, since both sets free what they hold.
    EXPECT_NE(copied, other.at(L"Трубы"));
    ASSERT_EQ(copied->count(), 1);
    EXPECT_DOUBLE_EQ(copied->at(0)->station(), 40.0);
    // The copied value must name the copied series as its parent. Left on the original, it would
    // lose its columns once the other set is gone.
    EXPECT_EQ(copied->at(0)->parentData(), copied);

    // Sort by UTF-16 code units: Latin capitals, Latin small letters, then Cyrillic.
    VdDbProfileStationDataSet names;
    for (const wchar_t* name : {L"b", L"Трубы", L"a", L"Z", L"c", L"Зоны"})
    {
        auto series = std::make_unique<VdRsProfileStationData>();
        series->setName(name);
        names.append(series.release());
    }
    names.sort();
    // The order follows the codes: Z is 0x5A, a is 0x61, and the Cyrillic capitals start at 0x410.
    // No language rules are applied, so a capital Z comes before a small a.
    EXPECT_EQ(namesOf(names), (std::vector<std::wstring>{L"Z", L"a", L"b", L"c", L"Зоны", L"Трубы"}));

    // Clearing drops the values, keeps series and columns.
    set.clearData();
    EXPECT_EQ(set.count(), 3);
    EXPECT_EQ(set.at(0)->count(), 0);
    // Four columns remain, the merged one included, so new values can be entered without setting
    // the series up again.
    EXPECT_EQ(set.at(0)->columnCount(), 4);
    set.removeAt(0);
    EXPECT_EQ(namesOf(set), (std::vector<std::wstring>{L"Зоны", L"Трубы"}));
    // Called on a set that already holds series, createDefault leaves the count at two.
    set.createDefault();
    EXPECT_EQ(set.count(), 2);
}

TEST_F(StationDataTest, CopiesAndOwners)
{
    VdDbProfileStationDataSet set;
    set.append(wellSeries().release());
    VdDbProfile profile;
    // The owner is set after the series was appended, so it has to be handed on to what the set
    // already holds, down to the values.
    set.setOwnerDbObject(&profile);
    EXPECT_EQ(set.at(0)->ownerDbObject(), &profile);
    EXPECT_EQ(set.at(0)->at(1)->ownerDbObject(), &profile);

    // A copy holds copies of the series and values, with its own owner (none: itself).
    const VdDbProfileStationDataSet copy(set);
    ASSERT_EQ(copy.count(), 1);
    // The copy holds objects of its own, with parents and owners pointing inside the copy. A
    // shared series would be freed twice.
    EXPECT_NE(copy.at(0), set.at(0));
    EXPECT_EQ(copy.at(0)->ownerDbObject(), &copy);
    EXPECT_EQ(copy.at(0)->at(0)->parentData(), copy.at(0));
    // The filed bytes are equal although owner and parent differ: those links are not filed.
    EXPECT_EQ(filedRecord(*copy.at(0)), filedRecord(*set.at(0)));
    // With no owner given, a set answers with itself. The profile that owns the source is not
    // taken over, as the copy is not part of it.
    EXPECT_EQ(copy.ownerDbObject(), &copy);

    // Assignment replaces the series and keeps the owner.
    VdDbProfileStationDataSet target;
    target.append(zoneSeries().release());
    target.setOwnerDbObject(&profile);
    // The target's own series of zones is dropped and a copy of the wells put in its place. The
    // new series must take the target's owner, not the null or other owner of a fresh copy.
    target = set;
    EXPECT_EQ(target.ownerDbObject(), &profile);
    EXPECT_EQ(namesOf(target), (std::vector<std::wstring>{L"Колодцы"}));
    EXPECT_EQ(target.at(0)->at(0)->ownerDbObject(), &profile);
    // profile is declared after set and is therefore destroyed before it. Clearing the owner keeps
    // set from holding a pointer to a destroyed profile; target is declared after profile and goes
    // first.
    set.setOwnerDbObject(nullptr);
}

TEST_F(StationDataTest, AProfilesStationDataIsEditedOnlyWhileTheProfileIsOpenForWrite)
{
    std::unique_ptr<VdDbProfile> profile = threePVIProfile();
    // The series is added while the profile is still outside any database. Once resident, the same
    // change needs the profile open for write.
    profile->stationDataSet().append(wellSeries().release());
    AcDbObjectId id;
    ASSERT_EQ(db->addAcDbObject(id, profile.get()), Acad::eOk);
    // After addAcDbObject has succeeded the database owns the profile, so the unique_ptr lets go
    // of it. The object is left open by that call and must be closed before it can be opened for
    // reading below.
    profile.release()->close();

    // The recorder lets a failed write assertion return and collects its message, so the test can
    // go on and count one message for each edit.
    AbortRecorder aborts;
    AcDbObjectPointer<VdDbProfile> opened(id, AcDb::kForRead);
    ASSERT_EQ(opened.openStatus(), Acad::eOk);
    VdRsProfileStationData* series = opened->stationDataSet().at(L"Колодцы");
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->at(0)->valueInteger(0), 7);
    // Looking up a series and reading a value need no write access and leave no message.
    EXPECT_TRUE(aborts.messages().empty());
    series->setDescription(L"другое");
    // The three edits are made at three levels: the series, a value in it and the set itself. Each
    // finds the profile through its owner and adds exactly one message, so the count goes 1, 2, 3.
    EXPECT_EQ(aborts.messages().size(), 1u);
    series->at(0)->setStation(1.0);
    EXPECT_EQ(aborts.messages().size(), 2u);
    opened->stationDataSet().clearData();
    EXPECT_EQ(aborts.messages().size(), 3u);
}

TEST_F(StationDataTest, SetsRoundTripWithTheirSeries)
{
    VdDbProfileStationDataSet set;
    set.setName(L"Данные");
    // The two series cover both kinds, points and ranges, with bound and free ends, a hidden value
    // and elevation switches off and on.
    set.append(wellSeries().release());
    set.append(zoneSeries().release());
    const Bytes bytes = filedBytes(set);

    VdDbProfileStationDataSet read;
    ASSERT_EQ(readBytes(read, bytes), Acad::eOk);
    // Filing the set just read gives the same bytes, so nothing filed is lost; the checks below
    // then show that the fields reached the right members.
    EXPECT_EQ(filedBytes(read), bytes);
    ASSERT_EQ(read.count(), 2);
    const VdRsProfileStationData* zones = read.at(L"Зоны");
    ASSERT_NE(zones, nullptr);
    // The elevation switches and defaults come back.
    EXPECT_EQ(zones->useElevation(), 0);
    EXPECT_DOUBLE_EQ(zones->elevationDefault(), 3.5);
    EXPECT_EQ(zones->useStartElevation(), 1);
    EXPECT_DOUBLE_EQ(zones->startElevationDefault(), 10.25);
    EXPECT_EQ(zones->useEndElevation(), 1);
    EXPECT_DOUBLE_EQ(zones->endElevationDefault(), -2.75);
    EXPECT_EQ(zones->at(0)->startStationPVI(), 0);
    EXPECT_DOUBLE_EQ(zones->at(0)->endStation(), 450.0);
    // Parent and owner are not in the stream. Reading has to set them anew, to the series and the
    // set that were read into.
    EXPECT_EQ(zones->at(0)->parentData(), zones);
    EXPECT_EQ(zones->ownerDbObject(), &read);
    const VdRsProfileStationData* wells = read.at(L"Колодцы");
    ASSERT_EQ(wells->count(), 2);
    EXPECT_EQ(wells->at(1)->stationPVI(), kLast);
    EXPECT_EQ(wells->at(1)->visibility(), 0);
    EXPECT_EQ(wells->at(0)->valueString(1), CString(L"КК-1"));
    EXPECT_DOUBLE_EQ(wells->at(0)->elevation(), 101.25);

    // An empty set reads into a full one and empties it.
    ASSERT_EQ(readBytes(read, filedBytes(VdDbProfileStationDataSet())), Acad::eOk);
    // Reading replaces the contents and does not add to them: the two series read before are gone.
    EXPECT_EQ(read.count(), 0);
}

TEST_F(StationDataTest, TheProfileKeepsItsStationDataThroughADrawingFile)
{
    std::unique_ptr<VdDbProfile> profile = threePVIProfile();
    profile->stationDataSet().append(wellSeries().release());
    AcDbObjectId id;
    ASSERT_EQ(db->addAcDbObject(id, profile.get()), Acad::eOk);
    VdDbProfile* resident = profile.release();
    // Closed here so that the block below can open it for reading.
    resident->close();

    vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
    {
        // The pointer's scope ends right after the filing and closes the profile again.
        AcDbObjectPointer<VdDbProfile> opened(id, AcDb::kForRead);
        ASSERT_EQ(opened.openStatus(), Acad::eOk);
        ASSERT_EQ(opened->dwgOut(&out), Acad::eOk);
    }
    // The copy is read outside the database, so its data cannot lean on the resident profile.
    auto copy = std::make_unique<VdDbProfile>();
    vdhost::DwgMemoryFiler in(AcDb::kFileFiler, db);
    in.setBytes(out.bytes());
    ASSERT_EQ(copy->dwgIn(&in), Acad::eOk);
    VdDbProfileStationDataSet& data = copy->stationDataSet();
    ASSERT_EQ(data.count(), 1);
    // The owner must be the profile that was read into. Still pointing elsewhere, the data would
    // ask the wrong object before a change.
    EXPECT_EQ(data.ownerDbObject(), copy.get());
    EXPECT_EQ(data.at(0)->ownerDbObject(), copy.get());
    // The second well is bound to the last PVI. Its station of 700 comes from the PVIs of the
    // copy, so the binding and the PVIs have both come through the file.
    EXPECT_DOUBLE_EQ(data.at(0)->at(1)->realStation(copy.get()), 700.0);
}

TEST_F(StationDataTest, EveryOlderValueVersionReads)
{
    // Version 5 as written by the value itself.
    VdRsProfileStationDataValue current;
    // Each field has a number of its own (11, 21, 31, 41, 51, 61), so two fields exchanged by a
    // reader would show.
    current.setData(11.0, 2, 21.0, 0, 31.0, kLast, 41.0, 51.0, 61.0, AcArray<int>(), AcArray<double>(),
                    AcArray<CString>(), 0);
    // The entries are made after setData and filled after that, because setData stores the empty
    // arrays and setColumnCount resets what is there.
    current.setColumnCount(1);
    current.setValue(0, 5);
    current.setValue(0, 6.5);
    current.setValue(0, CString(L"семь"));
    const Bytes five = filedRecord(current);

    // The entry list of versions 2 to 4: a count, then integer, number and text for each entry.
    // The second entry only shows that the count is obeyed.
    const auto writeEntries = [](vdhost::DwgMemoryFiler& filer)
    {
        filer.writeInt32(2);
        filer.writeInt32(5);
        filer.writeDouble(6.5);
        filer.writeString(L"семь");
        filer.writeInt32(-1);
        filer.writeDouble(-2.5);
        filer.writeString(L"");
    };
    for (Adesk::UInt32 version = 0; version <= 5; ++version)
    {
        vdhost::DwgMemoryFiler filer;
        filer.writeUInt32(version);
        switch (version)
        {
        // Version 1 has no bindings, no elevations and no count: a single entry stands directly
        // after the stations, with visibility at the very end.
        case 1:
            filer.writeDouble(11.0);
            filer.writeDouble(21.0);
            filer.writeDouble(31.0);
            filer.writeInt32(5);
            filer.writeDouble(6.5);
            filer.writeString(L"семь");
            filer.writeBoolean(false);
            break;
        // From version 2 visibility comes before the entries, and these have a count in front.
        case 2:
            filer.writeDouble(11.0);
            filer.writeDouble(21.0);
            filer.writeDouble(31.0);
            filer.writeBoolean(false);
            writeEntries(filer);
            break;
        // Version 3 puts a binding after each station; version 4 adds the point elevation between
        // the last binding and visibility. The start and end elevations are not there yet.
        case 3:
        case 4:
            filer.writeDouble(11.0);
            filer.writeInt32(2);
            filer.writeDouble(21.0);
            filer.writeInt32(0);
            filer.writeDouble(31.0);
            filer.writeInt32(kLast);
            if (version == 4)
                filer.writeDouble(41.0);
            filer.writeBoolean(false);
            writeEntries(filer);
            break;
        // setBytes puts the complete filed record in place of the version number written above, as
        // that record brings its own.
        case 5:
            filer.setBytes(five);
            break;
        default:
            break;
        }
        // Read into a value with other fields, so what a version lacks shows as kept.
        VdRsProfileStationDataValue value;
        // Bindings of 9 and negative numbers occur in none of the layouts, so whatever still has
        // them afterwards was kept and not read.
        value.setData(-1.0, 9, -2.0, 9, -3.0, 9, -4.0, -5.0, -6.0, AcArray<int>(), AcArray<double>(),
                      AcArray<CString>(), 1);
        // Three entries, more than any layout files, show that the old list is replaced and not
        // filled up.
        value.setColumnCount(3);
        const Bytes bytes = filer.bytes();
        ASSERT_EQ(readRecord(value, bytes), Acad::eOk) << version;
        double station = 0, start = 0, end = 0, elevation = 0, startElevation = 0, endElevation = 0;
        int stationPVI = 0, startPVI = 0, endPVI = 0, visible = 0;
        AcArray<int> integers;
        AcArray<double> doubles;
        AcArray<CString> strings;
        value.getData(station, stationPVI, start, startPVI, end, endPVI, elevation, startElevation, endElevation,
                      integers, doubles, strings, visible);
        if (version == 0)
        {
            // A version 0 record is the number alone. The read succeeds, fields keep their values,
            // and the loop goes on as there is no entry to look at.
            EXPECT_DOUBLE_EQ(station, -1.0);
            EXPECT_EQ(visible, 1);
            EXPECT_EQ(integers.length(), 0); // the entries are emptied all the same
            continue;
        }
        EXPECT_DOUBLE_EQ(station, 11.0) << version;
        EXPECT_DOUBLE_EQ(start, 21.0) << version;
        EXPECT_DOUBLE_EQ(end, 31.0) << version;
        EXPECT_EQ(visible, 0) << version;
        // The conditions repeat the layouts: bindings are read from version 3, the point elevation
        // from 4, start and end elevations from 5. Below that the value's earlier content remains.
        EXPECT_EQ(stationPVI, version >= 3 ? 2 : 9) << version;
        EXPECT_EQ(startPVI, version >= 3 ? 0 : 9) << version;
        EXPECT_EQ(endPVI, version >= 3 ? kLast : 9) << version;
        EXPECT_DOUBLE_EQ(elevation, version >= 4 ? 41.0 : -4.0) << version;
        EXPECT_DOUBLE_EQ(startElevation, version >= 5 ? 51.0 : -5.0) << version;
        EXPECT_DOUBLE_EQ(endElevation, version >= 5 ? 61.0 : -6.0) << version;
        // Version 1 has its single fixed entry and version 5 the one made above; versions 2 to 4
        // were written with two.
        const int entries = version == 1 || version == 5 ? 1 : 2;
        ASSERT_EQ(integers.length(), entries) << version;
        EXPECT_EQ(integers[0], 5) << version;
        EXPECT_DOUBLE_EQ(doubles[0], 6.5) << version;
        EXPECT_EQ(strings[0], CString(L"семь")) << version;
    }
}

TEST_F(StationDataTest, EveryOlderSeriesVersionReads)
{
    // One column as filed from version 2 on: caption, type in one byte, format, then the default
    // integer, number and text.
    const auto writeColumn = [](vdhost::DwgMemoryFiler& filer, const wchar_t* caption, int type)
    {
        filer.writeString(caption);
        filer.writeUInt8(static_cast<Adesk::UInt8>(type));
        filer.writeString(L"%g");
        filer.writeInt32(3);
        filer.writeDouble(4.5);
        filer.writeString(L"шесть");
    };
    const auto writeValues = [](vdhost::DwgMemoryFiler& filer)
    {
        filer.writeInt32(1);
        // The value is filed in its own current version whatever the version of the series, since
        // a value carries its own version number in front.
        VdRsProfileStationDataValue value;
        value.setStation(77.0);
        value.setColumnCount(1);
        value.dwgOutFields(&filer);
    };
    for (Adesk::UInt32 version = 1; version <= 4; ++version)
    {
        vdhost::DwgMemoryFiler filer;
        filer.writeUInt32(version);
        filer.writeString(L"Старые");
        filer.writeString(L"описание");
        if (version == 1)
        {
            // Version 1 knows one unnamed column, so its type and format come first, the range
            // switch follows, and the defaults close it, with no count and no caption.
            filer.writeUInt8(VdSt::kValueDouble);
            filer.writeString(L"%g");
            filer.writeBoolean(true);
            filer.writeInt32(3);
            filer.writeDouble(4.5);
            filer.writeString(L"шесть");
        }
        else
        {
            filer.writeBoolean(true);
            // The elevation pairs were put between the range switch and the column count: the
            // plain one in version 3, start and end in version 4. The later fields move back by
            // that much.
            if (version >= 3)
            {
                filer.writeBoolean(false);
                filer.writeDouble(12.0);
            }
            if (version >= 4)
            {
                filer.writeBoolean(true);
                filer.writeDouble(13.0);
                filer.writeBoolean(true);
                filer.writeDouble(14.0);
            }
            filer.writeInt32(2);
            writeColumn(filer, L"Первый", VdSt::kValueDouble);
            writeColumn(filer, L"Второй", VdSt::kValueString);
        }
        writeValues(filer);

        VdRsProfileStationData series;
        // The series starts with a column and a value of its own, which the read must remove, and
        // with elevation defaults of -1 and -2, which must stay where the version has none.
        series.columnAppend(L"Прежний", VdSt::kValueInteger, L"%d");
        series.newValue();
        series.setElevationDefault(-1.0);
        series.setStartElevationDefault(-2.0);
        ASSERT_EQ(readRecord(series, filer.bytes()), Acad::eOk) << version;
        EXPECT_EQ(series.name(), CString(L"Старые")) << version;
        EXPECT_EQ(series.isValueRange(), 1) << version;
        if (version == 1)
        {
            // The one value column of the first series gets its caption.
            ASSERT_EQ(series.columnCount(), 1);
            EXPECT_EQ(series.valueCaption(0), CString(L"Значение"));
            EXPECT_EQ(series.valueType(0), VdSt::kValueDouble);
        }
        else
        {
            ASSERT_EQ(series.columnCount(), 2) << version;
            EXPECT_EQ(series.valueCaption(1), CString(L"Второй")) << version;
            EXPECT_EQ(series.valueType(1), VdSt::kValueString) << version;
        }
        // The three defaults are the same in all four versions but stand at different places, so
        // this shows the reader kept in step with the layout.
        EXPECT_EQ(series.defaultValueInteger(0), 3) << version;
        EXPECT_DOUBLE_EQ(series.defaultValueDouble(0), 4.5) << version;
        EXPECT_EQ(series.defaultValueString(0), CString(L"шесть")) << version;
        // Below version 3 the switch keeps its initial 1, from version 3 it is the filed false. In
        // the same way the end switch stays 0 until version 4 files true.
        EXPECT_EQ(series.useElevation(), version >= 3 ? 0 : 1) << version;
        EXPECT_DOUBLE_EQ(series.elevationDefault(), version >= 3 ? 12.0 : -1.0) << version;
        EXPECT_DOUBLE_EQ(series.startElevationDefault(), version >= 4 ? 13.0 : -2.0) << version;
        EXPECT_EQ(series.useEndElevation(), version >= 4 ? 1 : 0) << version;
        ASSERT_EQ(series.count(), 1) << version;
        EXPECT_DOUBLE_EQ(series.at(0)->station(), 77.0) << version;
        // The value that was there before is gone and the one read has this series as its parent,
        // which it needs to find its columns.
        EXPECT_EQ(series.at(0)->parentData(), &series) << version;
    }
}

TEST_F(StationDataTest, NewerVersionsAreRefusedAndChangeNothing)
{
    // The value, the series and the set, each behind a version one above its own.
    VdRsProfileStationDataValue value;
    value.setStation(5.0);
    // Taken before the refused read and compared after it, as for the series and the set further
    // down.
    const Bytes valueBefore = filedRecord(value);
    vdhost::DwgMemoryFiler newerValue;
    newerValue.writeUInt32(VdRsProfileStationDataValue::kCurrentVersionNumber + 1);
    // A field follows the version so that a reader that went on in spite of it would put 6 in
    // place of the station 5.
    newerValue.writeDouble(6.0);
    EXPECT_EQ(readRecord(value, newerValue.bytes()), Acad::eMakeMeProxy);
    EXPECT_EQ(filedRecord(value), valueBefore);

    const std::unique_ptr<VdRsProfileStationData> series = wellSeries();
    const Bytes seriesBefore = filedRecord(*series);
    vdhost::DwgMemoryFiler newerSeries;
    newerSeries.writeUInt32(VdRsProfileStationData::kCurrentVersionNumber + 1);
    newerSeries.writeString(L"Новая");
    EXPECT_EQ(readRecord(*series, newerSeries.bytes()), Acad::eMakeMeProxy);
    EXPECT_EQ(filedRecord(*series), seriesBefore);

    VdDbProfileStationDataSet set;
    set.append(zoneSeries().release());
    const Bytes setBefore = filedBytes(set);
    VdDbProfileStationDataSet empty;
    // The set files its base part in front of its own fields, so the version cannot be exchanged
    // at the start of the bytes as for the two records above.
    Bytes newerSet = filedBytes(empty);
    // The set's own version follows the base part; the count after it.
    vdhost::DwgMemoryFiler tail;
    // The same two fields filed alone give the length of the set's own part. As an empty set ends
    // with them, the total less this length is where the set's version begins.
    tail.writeUInt32(VdDbProfileStationDataSet::kCurrentVersionNumber);
    tail.writeInt32(0);
    const size_t own = newerSet.size() - tail.bytes().size();
    vdhost::DwgMemoryFiler newer;
    newer.writeUInt32(VdDbProfileStationDataSet::kCurrentVersionNumber + 1);
    newer.writeInt32(0);
    newerSet.resize(own);
    newerSet.insert(newerSet.end(), newer.bytes().begin(), newer.bytes().end());
    // The base part is intact and is read before the refusal. The set must still come out
    // unchanged, with its name and zones as they were.
    EXPECT_EQ(readBytes(set, newerSet), Acad::eMakeMeProxy);
    EXPECT_EQ(filedBytes(set), setBefore);
}

TEST_F(StationDataTest, RefusedReadsChangeNothing)
{
    // Records: every cut and every changed byte of another state.
    const std::unique_ptr<VdRsProfileStationData> wells = wellSeries();
    // Wells are fed to zones: one is a point series and the other a range series with other
    // columns, so a read that took hold in part would change the target's bytes.
    const std::unique_ptr<VdRsProfileStationData> zones = zoneSeries();
    checkRefusedRecordReads(*wells, *zones, "series");
    // The copies keep the series as their parent, so wells and zones have to outlive them; being
    // declared earlier, they are destroyed later.
    VdRsProfileStationDataValue point(*wells->at(0));
    VdRsProfileStationDataValue range(*zones->at(0));
    // Here the range value is the source and the point value the target, which gives the target
    // free stations and several entries to lose.
    checkRefusedRecordReads(range, point, "value");

    // The set, through the host's whole read.
    VdDbProfileStationDataSet source;
    source.append(wellSeries().release());
    source.append(zoneSeries().release());
    VdDbProfileStationDataSet target;
    // A name of its own lets a change of the base part show, not just one of the series.
    target.setName(L"Другой");
    target.append(zoneSeries().release());
    checkRefusedReads(source, target, "set");

    // A count far beyond the bytes left is refused before anything is allocated, and the set's
    // own series stay even when the set reads in place.
    Bytes huge = filedBytes(VdDbProfileStationDataSet());
    vdhost::DwgMemoryFiler count;
    // The count is the last field of an empty set, so its length measured here tells how much to
    // cut before another count is put in its place.
    count.writeInt32(0);
    huge.resize(huge.size() - count.bytes().size());
    vdhost::DwgMemoryFiler hugeCount;
    // This is the largest positive Int32: not a negative count that a sign test would catch, but
    // one that only a comparison with the bytes left can refuse.
    hugeCount.writeInt32(0x7FFFFFFF);
    huge.insert(huge.end(), hugeCount.bytes().begin(), hugeCount.bytes().end());
    vdhost::DwgMemoryFiler in(AcDb::kFileFiler, nullptr);
    in.setBytes(huge);
    // The fields are read directly into the target, with no copy in between to be thrown away on
    // failure. The set itself must leave its series alone until the count has been accepted.
    EXPECT_NE(target.dwgInFields(&in), Acad::eOk);
    EXPECT_EQ(target.count(), 1);
    // A fresh zoneSeries files the same bytes as the one appended above, so no snapshot of the
    // target is needed.
    EXPECT_EQ(filedRecord(*target.at(0)), filedRecord(*zoneSeries()));
}
} // namespace vdRsProfileStationDataTest
