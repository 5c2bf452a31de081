// One list of station equations: editing with its implicit equations, and the conversions
// between lengths and stations, checked against stationings worked out by hand.

#include "VdStStationEquation.h"
#include "VdStStationEquations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vdStStationEquationTest
{
namespace
{
using Value = VdStStationEquation::Value;
// The unit of the list used in nearly all tests: one whole number for every 100 of station.
constexpr VdSt::StationDelimiterDigitType kHundreds = VdSt::kDelimiterDigit2;
// Lengths closer than 1e-10 to a whole station count as being on it. The tests choose their
// offsets around this value: 5e-11 and 1e-11 fall inside it, 1e-6 outside.
const AcGeTol kTolerance = [] {
    AcGeTol tolerance;
    tolerance.setEqualPoint(1e-10);
    return tolerance;
}();

// Takes each length together with its whole number, in the order in which an equation is read,
// while the constructor of Value takes the two lengths only.
Value equation(double lengthFrom, int wholeFrom, double lengthTo, int wholeTo)
{
    Value value(lengthFrom, lengthTo);
    value.wholeFrom = wholeFrom;
    value.wholeTo = wholeTo;
    return value;
}

// A stationing by hundreds with the given explicit equations, each of which must be accepted.
void makeStationing(VdStStationEquations& stationing, double start, VdSt::StationOrderType order, double length,
                    const std::vector<Value>& equations)
{
    // The start, order and length must be set before the appends, because append checks each
    // equation against them. The last argument puts the equations into use.
    stationing.set(start, order, length, 1);
    // A failed assertion returns from this helper only, so the calling test would go on with the
    // equations accepted so far.
    for (const Value& value : equations)
        ASSERT_EQ(stationing[kHundreds].append(value), 1) << value.lengthFrom << " .. " << value.lengthTo;
}

// Copies into a vector so that a test can compare whole lists with == and GoogleTest can print
// both of them when they differ.
std::vector<double> lengthsOf(const AcGeDoubleArray& lengths)
{
    return std::vector<double>(lengths.begin(), lengths.end());
}

struct StationCase
{
    double length;
    int whole;
    double rest;
};

// Converts every length to its external station and the station back to the length.
void expectStations(const VdStStationEquation& list, const std::vector<StationCase>& cases)
{
    for (const StationCase& c : cases)
    {
        // The starting values are ones that no case expects, so an output that was never written
        // cannot pass for a result.
        int whole = -999;
        double rest = -999.0;
        ASSERT_EQ(list.externalStation(c.length, whole, rest, kTolerance), 1) << c.length;
        EXPECT_EQ(whole, c.whole) << "length " << c.length;
        EXPECT_NEAR(rest, c.rest, 1e-9) << "length " << c.length;
        double length = -1.0;
        // The way back starts from the expected station and not from the one just computed, so an
        // error in the first conversion cannot cancel out in the second.
        EXPECT_EQ(list.internalStation(c.whole, c.rest, length), 1) << c.whole << "+" << c.rest;
        EXPECT_NEAR(length, c.length, 1e-6) << c.whole << "+" << c.rest;
    }
}

// Increasing from 0 by hundreds, 2000 long: a long unit (400, 4)->(550, 5), then (900, 9)->(1000, 10)
// after which whole numbers leave 350 for 400 (implicit (850, 8)->(900, 9)), then (1200, 14)->
// (1300, 15), 200 for 400 after whole 10 (implicit (1100, 11)->(1200, 14)).
class IncreasingChain : public ::testing::Test
{
protected:
    // The equations are passed out of order on purpose, since the list has to sort them by length.
    // Counting on from whole 5 at 550 puts whole 8 at 850, and 9 would follow at 950, but the
    // stored equation has it at 900. The missing 50 is what the implicit equation takes up.
    void SetUp() override
    {
        makeStationing(m_stationing, 0.0, VdSt::kStationIncreasing, 2000.0,
                       {equation(900, 9, 1000, 10), equation(400, 4, 550, 5), equation(1200, 14, 1300, 15)});
    }
    VdStStationEquation& list() { return m_stationing[kHundreds]; }
    VdStStationEquations m_stationing;
};

TEST_F(IncreasingChain, RecordsStaySortedAndTheImplicitEquationsFillTheGaps)
{
    ASSERT_EQ(list().count(), 3);
    EXPECT_DOUBLE_EQ(list().at(0).lengthFrom, 400.0);
    EXPECT_DOUBLE_EQ(list().at(1).lengthFrom, 900.0);
    EXPECT_DOUBLE_EQ(list().at(2).lengthFrom, 1200.0);
    // The difference is the length of the span minus 100 for each whole number it covers: 150 -
    // 100 = 50 here. For the implicit spans it is 50 - 100 = -50 and 100 - 300 = -200. An index
    // outside the list gives 0.
    EXPECT_DOUBLE_EQ(list().lengthDifference(0), 50.0);
    EXPECT_DOUBLE_EQ(list().lengthDifference(-1), 0.0);
    EXPECT_DOUBLE_EQ(list().lengthDifference(3), 0.0);
    // +50 (long unit), -50 and -200 (the implicit short units), 0 and 0.
    EXPECT_DOUBLE_EQ(list().lengthDifference(), -200.0);
    EXPECT_EQ(list().count(), 3) << "the sum leaves the list as it was";

    // Each implicit equation goes in before the stored one it leads to, so the stored ones move
    // from indexes 0, 1, 2 to 0, 2, 4. An index taken before this call may point to another record
    // after it.
    ASSERT_EQ(list().appendImplicitlyEquations(), 1);
    ASSERT_EQ(list().count(), 5);
    const Value first = list().at(1);
    EXPECT_EQ(first.implicitly, 1);
    EXPECT_DOUBLE_EQ(first.lengthFrom, 850.0);
    EXPECT_EQ(first.wholeFrom, 8);
    EXPECT_DOUBLE_EQ(first.lengthTo, 900.0);
    EXPECT_EQ(first.wholeTo, 9);
    EXPECT_EQ(list().at(2).implicitly, 0);
    // Whole 11 follows regularly at 1100, and the next stored equation starts at 1200 with whole
    // 14. The last unit before it therefore covers three whole numbers in 100 of length.
    const Value shortUnit = list().at(3);
    EXPECT_EQ(shortUnit.implicitly, 1);
    EXPECT_DOUBLE_EQ(shortUnit.lengthFrom, 1100.0);
    EXPECT_EQ(shortUnit.wholeFrom, 11);
    EXPECT_DOUBLE_EQ(shortUnit.lengthTo, 1200.0);
    EXPECT_EQ(shortUnit.wholeTo, 14);
    EXPECT_EQ(list().at(4).implicitly, 0);
    ASSERT_EQ(list().appendImplicitlyEquations(), 1);
    EXPECT_EQ(list().count(), 5) << "a consistent list needs nothing more";
    // Removal goes by the implicitly flag, so the three equations that were appended remain.
    list().removeImplicitlyEquations();
    EXPECT_EQ(list().count(), 3);
}

TEST_F(IncreasingChain, LengthsConvertToStationsAndBack)
{
    // Each length is counted from the end of the last equation before it. For 849 that is 299 past
    // whole 5 at 550, giving 7 and 99. For 1450.5 it is 150.5 past whole 15 at 1300, giving 16 and
    // 50.5. Inside a span the remainder runs from the start of the span and may reach 100 or more,
    // as at 500.
    expectStations(list(), {{0, 0, 0},
                             {350, 3, 50},
                             {400, 4, 0},
                             {500, 4, 100}, // inside the long unit
                             {550, 5, 0},
                             {600, 5, 50},
                             {849, 7, 99},
                             {875, 8, 25}, // inside the implicit short unit
                             {900, 9, 0},
                             {950, 9, 50},
                             {1050, 10, 50},
                             {1150, 11, 50},
                             {1199, 11, 99},
                             {1250, 14, 50},
                             {1300, 15, 0},
                             {1450.5, 16, 50.5},
                             {2000, 22, 0}});
    int whole = 0;
    double rest = 0.0;
    // Within the tolerance of an equation's end the station is its whole number.
    ASSERT_EQ(list().externalStation(550.0 - 5e-11, whole, rest, kTolerance), 1);
    EXPECT_EQ(whole, 5);
    EXPECT_EQ(rest, 0.0);
    // More than the tolerance before it, nearly the whole span is the remainder.
    ASSERT_EQ(list().externalStation(550.0 - 1e-6, whole, rest, kTolerance), 1);
    EXPECT_EQ(whole, 4);
    EXPECT_NEAR(rest, 150.0, 1e-5);
    EXPECT_EQ(list().count(), 3) << "conversions leave the stored list alone";
}

TEST_F(IncreasingChain, StationsThatDoNotExistAreRefused)
{
    double length = -1.0;
    // The unit of whole 4 is 150 long, from 400 to 550, so remainders above 100 are valid there
    // but 160 is not.
    EXPECT_EQ(list().internalStation(4, 160.0, length), 0) << "beyond the 150 of the long unit";
    length = -1.0;
    EXPECT_EQ(list().internalStation(12, 0.0, length), 0) << "whole 12 lies inside the short unit";
    // This refusal leaves the output as it was, but a station beyond the end is refused with a
    // length written. Callers must go by the return value and not by the output.
    EXPECT_EQ(length, -1.0);
    EXPECT_EQ(list().internalStation(3, -5.0, length), 0) << "a negative remainder needs whole 0";
    // Beyond the end the length is still given.
    EXPECT_EQ(list().internalStation(25, 0.0, length), 0);
    // Counted on from whole 15 at 1300, whole 25 lies at 1300 + 10 * 100 = 2300, past the end at
    // 2000.
    EXPECT_DOUBLE_EQ(length, 2300.0);
}

TEST_F(IncreasingChain, AStationValueFindsEveryLengthThatShowsIt)
{
    // A single value can be split into a whole number and a remainder in more than one way. 500 is
    // whole 5 at length 550 and also whole 4 with 100 at length 500, inside the long unit. The
    // larger whole number comes first in the result.
    const struct
    {
        double station;
        std::vector<double> lengths;
    } cases[] = {
        {500.0, {550.0, 500.0}}, // 5+00 and 4+100
        {1450.0, {1250.0}},      // 14+50
        {1650.0, {1450.0}},      // 16+50
        {1250.0, {}},            // 12+50 and 11+150 do not exist
    };
    for (const auto& c : cases)
    {
        AcGeDoubleArray lengths;
        lengths.append(-7.0); // emptied first
        // The call returns 1 for 1250 as well, where the list comes out empty. Success therefore
        // does not mean that a length was found, and callers have to look at the count.
        ASSERT_EQ(list().internalStation(c.station, lengths), 1) << c.station;
        EXPECT_EQ(lengthsOf(lengths), c.lengths) << c.station;
    }
}

TEST_F(IncreasingChain, WholeStationsListTheEquationsAndAreLeftWithoutImplicitOnes)
{
    // setAt stores the implicit equations; listing the stations must not leave them behind.
    ASSERT_EQ(list().setAt(2, equation(1200, 14, 1300, 15)), 1);
    // Three appended equations and the two implicit ones stored by setAt.
    ASSERT_EQ(list().count(), 5);
    AcGeDoubleArray lengths;
    // The arguments after the list are whether to count units inside long spans, whether to add
    // minor stations, and the minor step. With minor stations off, a step of 0 is accepted.
    ASSERT_EQ(list().getStationLength(lengths, 0, 0, 0.0), 1);
    // The spacing is 50 between 850 and 900, where whole 9 comes early. Nothing is listed between
    // 1100 and 1200, because wholes 12 and 13 have no length inside the short unit.
    EXPECT_EQ(lengthsOf(lengths), (std::vector<double>{0, 100, 200, 300, 400, 550, 650, 750, 850, 900, 1000, 1100,
                                                       1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000}));
    EXPECT_EQ(list().count(), 3);
    for (int i = 0; i < list().count(); ++i)
        EXPECT_EQ(list().at(i).implicitly, 0);
}

// Compares the four combinations of the two options on one long unit. Minor stations come back as
// negative lengths, so the sign tells them from whole stations and a caller has to take the
// absolute value to get the position.
TEST(VdStStationEquation, WholeAndMinorStationsOfOneLongUnit)
{
    VdStStationEquations stationing;
    makeStationing(stationing, 0.0, VdSt::kStationIncreasing, 1000.0, {equation(400, 4, 550, 5)});
    VdStStationEquation& list = stationing[kHundreds];
    // With the first option on, 500 is listed too, 100 into the long unit. When minor stations are
    // also on, it then appears as 500 and no longer as -500. The end at 1000 is 50 past whole 9 at
    // 950, yet it is listed as a positive length, and only once.
    const struct
    {
        int insideSpans;
        int withMinor;
        std::vector<double> lengths;
    } cases[] = {
        {0, 0, {0, 100, 200, 300, 400, 550, 650, 750, 850, 950, 1000}},
        {1, 0, {0, 100, 200, 300, 400, 500, 550, 650, 750, 850, 950, 1000}},
        // Minor stations every 50 after each whole station; inside the span counted from its start.
        {0, 1, {0,    -50,  100, -150, 200, -250, 300,  -350, 400, -450, -500,
                550,  -600, 650, -700, 750, -800, 850,  -900, 950, 1000}},
        {1, 1, {0, -50, 100, -150, 200, -250, 300, -350, 400, -450, 500, 550, -600, 650, -700, 750, -800, 850, -900,
                950, 1000}},
    };
    for (const auto& c : cases)
    {
        AcGeDoubleArray lengths;
        ASSERT_EQ(list.getStationLength(lengths, c.insideSpans, c.withMinor, 50.0), 1);
        EXPECT_EQ(lengthsOf(lengths), c.lengths) << c.insideSpans << c.withMinor;
    }
    // Without the equations in use the stationing is regular.
    stationing.set(0.0, VdSt::kStationIncreasing, 250.0, 0);
    AcGeDoubleArray lengths;
    ASSERT_EQ(list.getStationLength(lengths, 1, 0, 0.0), 1);
    // The end at 250 closes the list although it is no whole station. The option for inside spans
    // has no effect, since the equations are not in use.
    EXPECT_EQ(lengthsOf(lengths), (std::vector<double>{0, 100, 200, 250}));
    // A minor step that is not positive would never end: refused, the lengths untouched.
    stationing.set(0.0, VdSt::kStationIncreasing, 1000.0, 1);
    EXPECT_EQ(list.getStationLength(lengths, 0, 1, 0.0), 0);
    EXPECT_EQ(list.getStationLength(lengths, 0, 1, -20.0), 0);
    // The list still holds the result of the last successful call, so a refused step is detected
    // before the output is emptied.
    EXPECT_EQ(lengthsOf(lengths), (std::vector<double>{0, 100, 200, 250}));
    // The equation at 400 to 550 lay beyond the end while the length was 250. Setting new base
    // values and listing stations did not drop it.
    EXPECT_EQ(list.count(), 1);
}

// Decreasing from 2000 by hundreds, 1500 long (end 500): (300, 17)->(480, 15), a short span of 180
// for two units, and (800, 12)->(900, 10); between them 320 of ground for 300 of whole numbers
// (implicit long unit (680, 13)->(800, 12)). Counted down from 10 at station 1100 the base is
// whole 4 at station 500.
class DecreasingChain : public ::testing::Test
{
protected:
    // Appended in reverse, as in the increasing chain. From whole 15 at 480 the count falls to 14
    // at 580 and 13 at 680. Whole 12 would follow at 780 but is stored at 800, so the implicit
    // unit before it is 120 long.
    void SetUp() override
    {
        makeStationing(m_stationing, 2000.0, VdSt::kStationDecreasing, 1500.0,
                       {equation(800, 12, 900, 10), equation(300, 17, 480, 15)});
    }
    VdStStationEquation& list() { return m_stationing[kHundreds]; }
    VdStStationEquations m_stationing;
};

TEST_F(DecreasingChain, LengthsConvertToStationsAndBack)
{
    ASSERT_EQ(list().count(), 2);
    EXPECT_DOUBLE_EQ(list().at(0).lengthFrom, 300.0);
    // The spans are 180 for two units, 120 for one and 100 for two, which gives 180 - 200, 120 -
    // 100 and 100 - 200.
    EXPECT_DOUBLE_EQ(list().lengthDifference(), -100.0); // -20 + 20 - 100
    // In decreasing order the remainder is the distance still to go to the next whole station, so
    // it shrinks as the length grows. Length 400 is 80 before whole 15 at 480 and gives 15 and 80.
    // Length 700 is 100 before whole 12 at 800 and gives 12 and 100.
    expectStations(list(), {{0, 20, 0},
                            {100, 19, 0},
                            {150, 18, 50},
                            {300, 17, 0},
                            {400, 15, 80},
                            {480, 15, 0},
                            {500, 14, 80},
                            {680, 13, 0},
                            {700, 12, 100},
                            {800, 12, 0},
                            {850, 10, 50},
                            {900, 10, 0},
                            {1000, 9, 0},
                            {1450, 4, 50},
                            {1500, 4, 0}});
    double length = -1.0;
    EXPECT_EQ(list().internalStation(16, 0.0, length), 0) << "whole 16 lies inside the short span";
}

TEST_F(DecreasingChain, WholeStationsRunAlongTheAlignment)
{
    AcGeDoubleArray lengths;
    ASSERT_EQ(list().getStationLength(lengths, 0, 0, 0.0), 1);
    // Lengths rise although the whole numbers fall. Nothing is listed between 300 and 480, since
    // whole 16 has no position in the short span, and 680 is followed by 800 because of the long
    // implicit unit.
    EXPECT_EQ(lengthsOf(lengths), (std::vector<double>{0, 100, 200, 300, 480, 580, 680, 800, 900, 1000, 1100, 1200,
                                                       1300, 1400, 1500}));
    EXPECT_EQ(list().count(), 2);
}

// Increasing from -250 by hundreds, 1000 long, one long unit (450, 2)->(600, 3): the stations
// before zero count down as whole numbers with remainders, and just below zero as 0 with a
// negative remainder.
TEST(VdStStationEquation, NegativeStationsThroughAnEquation)
{
    VdStStationEquations stationing;
    makeStationing(stationing, -250.0, VdSt::kStationIncreasing, 1000.0, {equation(450, 2, 600, 3)});
    const VdStStationEquation& list = stationing[kHundreds];
    // For a whole number below zero the remainder counts away from zero: -2 and 50 means -250, the
    // start. Between -100 and 0 the whole number is 0, which has no sign to carry, so the
    // remainder is negative instead: length 200 is station -50, written as 0 and -50.
    expectStations(list, {{0, -2, 50},
                          {100, -1, 50},
                          {150, -1, 0},
                          {200, 0, -50},
                          {250, 0, 0},
                          {300, 0, 50},
                          {500, 2, 50},
                          {550, 2, 100},
                          {700, 4, 0}});
    // The length used here is 1e-11 short of 450, inside the tolerance, so it gives whole 2 and an
    // exact 0 rather than whole 1 with almost 100.
    int whole = 0;
    double rest = 0.0;
    ASSERT_EQ(list.externalStation(449.99999999999, whole, rest, kTolerance), 1);
    EXPECT_EQ(whole, 2);
    EXPECT_EQ(rest, 0.0);
    double length = 0.0;
    // The station would be -350, which is below the start at -250.
    EXPECT_EQ(list.internalStation(-3, 50.0, length), 0) << "-3-50 lies before the start";
    // Only whole 0 may have a negative remainder, because the sign of any other whole number
    // already covers both parts.
    EXPECT_EQ(list.internalStation(-1, -5.0, length), 0);
    // A station before the start converts without the equations.
    ASSERT_EQ(list.externalStation(-100.0, whole, rest, kTolerance), 1);
    // Station -250 - 100 = -350, written as whole -3 with a remainder of 50.
    EXPECT_EQ(whole, -3);
    EXPECT_DOUBLE_EQ(rest, 50.0);
}

TEST(VdStStationEquation, RegularStationsWithoutEquations)
{
    VdStStationEquations stationing;
    stationing.set(0.0, VdSt::kStationIncreasing, 5000.0, 1);
    VdStStationEquation& list = stationing[kHundreds];
    // The last three cases lie 1e-11 to one side or the other of a whole station, and each must
    // give that station with a remainder of zero. Truncating without the tolerance would give a
    // neighbouring whole number or a remainder close to 100 for some of them.
    const struct
    {
        double start;
        double length;
        int whole;
        double rest;
    } cases[] = {
        {0, 1234.5, 12, 34.5},
        {-150, 0, -1, 50},
        {-150, 100, 0, -50},
        {0, 99.99999999999, 1, 0},
        {-100.00000000001, 0, -1, 0},
        {-99.99999999999, 0, -1, 0},
    };
    for (const auto& c : cases)
    {
        // list is a reference into stationing, so a new start set here is what its next conversion
        // uses.
        stationing.set(c.start, VdSt::kStationIncreasing, 5000.0, 1);
        int whole = 0;
        double rest = 0.0;
        ASSERT_EQ(list.externalStation(c.length, whole, rest, kTolerance), 1);
        EXPECT_EQ(whole, c.whole) << c.start << " " << c.length;
        EXPECT_NEAR(rest, c.rest, 1e-9) << c.start << " " << c.length;
    }
    // The same with equations stored but not in use, and back (the order plays no part).
    stationing.set(0.0, VdSt::kStationIncreasing, 5000.0, 1);
    ASSERT_EQ(list.append(equation(400, 4, 550, 5)), 1);
    stationing.set(0.0, VdSt::kStationIncreasing, 5000.0, 0);
    int whole = 0;
    double rest = 0.0;
    // With the equation in use, length 500 would be whole 4 and 100. The result 5 and 0 shows that
    // the stored equation is passed over while the flag is off.
    ASSERT_EQ(list.externalStation(500.0, whole, rest, kTolerance), 1);
    EXPECT_EQ(whole, 5);
    EXPECT_DOUBLE_EQ(rest, 0.0);
    double length = 0.0;
    ASSERT_EQ(list.internalStation(-1, 50.0, length), 1);
    EXPECT_DOUBLE_EQ(length, 150.0);
    AcGeDoubleArray lengths;
    EXPECT_EQ(list.internalStation(-20.0, lengths), 0) << "before the start";
    EXPECT_EQ(lengthsOf(lengths), (std::vector<double>{20.0}));
    // Other units: tens and hundred thousands.
    stationing.set(0.0, VdSt::kStationIncreasing, 5000.0, 0);
    // The same length is split by other units, 10 and 100000. All lists of a stationing share its
    // start and order, and the equation added above belongs to the hundreds list alone.
    ASSERT_EQ(stationing[VdSt::kDelimiterDigit1].externalStation(1234.5, whole, rest, kTolerance), 1);
    EXPECT_EQ(whole, 123);
    EXPECT_NEAR(rest, 4.5, 1e-9);
    ASSERT_EQ(stationing[VdSt::kDelimiterDigit5].externalStation(1234.5, whole, rest, kTolerance), 1);
    EXPECT_EQ(whole, 0);
    EXPECT_NEAR(rest, 1234.5, 1e-9);
    // A length whose whole number is beyond the int range is refused rather than wrapped.
    EXPECT_EQ(list.externalStation(1e300, whole, rest, kTolerance), 0);
    // NaN compares false with every number, so a range check that only looks for values above or
    // below the limits would let it through to the conversion to int.
    EXPECT_EQ(list.externalStation(std::nan(""), whole, rest, kTolerance), 0);
}

// Tries each candidate against (400, 4)->(550, 5) and (900, 9)->(1000, 10). An equation may touch
// a neighbour only if both the length and the whole number agree at the common point. The gaps
// need not match in length, since implicit equations make up the difference.
TEST(VdStStationEquation, AppendKeepsEquationsApartAndInOrder)
{
    const struct
    {
        Value value;
        int accepted;
        const char* why;
    } cases[] = {
        {equation(550, 5, 700, 6), 1, "touches the previous end to start with its whole number"},
        {equation(540, 5, 700, 6), 0, "overlaps the previous one"},
        {equation(600, 4, 700, 6), 0, "whole numbers run back into the previous one"},
        {equation(700, 7, 900, 9), 1, "touches the next one"},
        {equation(700, 7, 950, 9), 0, "overlaps the next one"},
        {equation(700, 8, 900, 10), 0, "touches the next one in position with another whole number"},
        {equation(550, 5, 950, 9), 0, "touches the previous one but overlaps the next"},
        {equation(520, 5, 900, 9), 0, "overlaps the previous one but touches the next"},
        {equation(1100, 11, 1200, 12), 1, "after the last one"},
        {equation(1100, 10, 1200, 12), 0, "after the last one with its whole number"},
        {equation(0, 0, 100, 1), 1, "begins exactly at the start's whole station"},
        {equation(50, 0, 100, 1), 0, "the start's whole number off its whole station"},
        {equation(1900, 19, 2100, 21), 0, "ends beyond the end"},
        {equation(700, 7, 650, 8), 0, "ends before it begins"},
        {equation(700, 8, 800, 7), 0, "whole numbers fall in increasing order"},
    };
    for (const auto& c : cases)
    {
        // Built anew for each case, so an accepted equation does not take up room that a later
        // case needs.
        VdStStationEquations stationing;
        makeStationing(stationing, 0.0, VdSt::kStationIncreasing, 2000.0,
                       {equation(400, 4, 550, 5), equation(900, 9, 1000, 10)});
        VdStStationEquation& list = stationing[kHundreds];
        EXPECT_EQ(list.append(c.value), c.accepted) << c.why;
        // accepted is 1 or 0 and is added directly, so a refused equation must leave the count at
        // 2.
        EXPECT_EQ(list.count(), 2 + c.accepted) << c.why;
        // Neighbours may share an end, so equality is allowed here. Only an overlap or a wrong
        // order fails.
        for (int i = 1; i < list.count(); ++i)
            EXPECT_LE(list.at(i - 1).lengthTo, list.at(i).lengthFrom) << c.why;
    }
}

TEST(VdStStationEquation, AppendInDecreasingOrder)
{
    // Start 2050 falling: the first whole station is 20 at 2000 (length 50), the end 550.
    const struct
    {
        // Whole 20 stands for station 2000, which lies at length 2050 - 2000 = 50. An equation
        // that starts with whole 20 must therefore begin at 50, and 60 is refused.
        Value value;
        int accepted;
        const char* why;
    } cases[] = {
        {equation(100, 19, 200, 18), 1, "between the first whole station and the end"},
        {equation(50, 20, 150, 19), 1, "begins exactly at the start's whole station"},
        {equation(60, 20, 150, 19), 0, "the start's whole number off its whole station"},
        {equation(100, 21, 200, 18), 0, "a whole number above the start's"},
        {equation(100, 18, 200, 19), 0, "whole numbers rise in decreasing order"},
        // Above the first whole station nothing can be counted back to it: such an equation
        // would make every conversion fail, so it is refused.
        {equation(20, 19, 100, 18), 0, "begins above the first whole station"},
        {equation(1400, 7, 1600, 5), 0, "ends beyond the end"},
    };
    for (const auto& c : cases)
    {
        VdStStationEquations stationing;
        stationing.set(2050.0, VdSt::kStationDecreasing, 1500.0, 1);
        EXPECT_EQ(stationing[kHundreds].append(c.value), c.accepted) << c.why;
        if (c.accepted)
        {
            // Acceptance alone is not enough, as an accepted equation must leave the list
            // convertible. Length 300 lies past both accepted equations, so the count has to pass
            // through them: with (50, 20)->(150, 19) it reaches 18 at 250 and gives 17 and 50.
            int whole = 0;
            double rest = 0.0;
            EXPECT_EQ(stationing[kHundreds].externalStation(300.0, whole, rest, kTolerance), 1) << c.why;
        }
    }
}

TEST(VdStStationEquation, AShortGapOfLessThanOneUnitGetsAnImplicitEquationFromThePreviousEnd)
{
    // Whole numbers 5 and 7 only 0.5 apart: the short unit runs from the first equation's end.
    VdStStationEquations stationing;
    makeStationing(stationing, 0.0, VdSt::kStationIncreasing, 2000.0,
                   {equation(400, 4, 550, 5), equation(550.5, 7, 700, 8)});
    VdStStationEquation& list = stationing[kHundreds];
    // Counting on from 550 by full units would put whole 6 at 650, already past the next equation
    // at 550.5. No regular whole station fits into the gap, so the implicit equation covers all of
    // it, from 5 to 7 in 0.5.
    ASSERT_EQ(list.appendImplicitlyEquations(), 1);
    ASSERT_EQ(list.count(), 3);
    const Value implicit = list.at(1);
    EXPECT_EQ(implicit.implicitly, 1);
    EXPECT_DOUBLE_EQ(implicit.lengthFrom, 550.0);
    EXPECT_EQ(implicit.wholeFrom, 5);
    EXPECT_DOUBLE_EQ(implicit.lengthTo, 550.5);
    EXPECT_EQ(implicit.wholeTo, 7);
    int whole = 0;
    double rest = 0.0;
    // Length 600.5 is 50 past the start of the second equation, and its whole number counts from 7
    // there. The jump over whole 6 has no effect on the remainder.
    ASSERT_EQ(list.externalStation(600.5, whole, rest, kTolerance), 1);
    EXPECT_EQ(whole, 7);
    EXPECT_NEAR(rest, 50.0, 1e-9);
}

TEST(VdStStationEquation, SetAtReplacesOrRestoresEverything)
{
    VdStStationEquations stationing;
    makeStationing(stationing, 0.0, VdSt::kStationIncreasing, 2000.0,
                   {equation(400, 4, 550, 5), equation(900, 9, 1000, 10)});
    VdStStationEquation& list = stationing[kHundreds];
    // Index 1 is the equation at 900 when the call is made. Afterwards the implicit (850,
    // 8)->(900, 9) occupies index 1 and the replaced equation is at index 2. Code that calls setAt
    // repeatedly must look its index up again.
    ASSERT_EQ(list.setAt(1, equation(900, 9, 1050, 10)), 1);
    ASSERT_EQ(list.count(), 3) << "the implicit equation before it stays stored";
    EXPECT_DOUBLE_EQ(list.at(1).lengthFrom, 850.0);
    EXPECT_EQ(list.at(1).implicitly, 1);
    EXPECT_DOUBLE_EQ(list.at(2).lengthFrom, 900.0);
    EXPECT_DOUBLE_EQ(list.at(2).lengthTo, 1050.0);

    // The copy keeps the records for comparison, including the implicit one. It has no owner, but
    // reading records does not need one.
    const VdStStationEquation before(list);
    // The new start at 500 lies inside the first equation, which ends at 550. setAt has to put
    // back the replaced equation as well as the implicit ones that go with it.
    EXPECT_EQ(list.setAt(2, equation(500, 9, 1050, 10)), 0) << "would overlap the first";
    EXPECT_EQ(list.setAt(5, equation(1500, 15, 1600, 16)), 0) << "no such index";
    ASSERT_EQ(list.count(), before.count());
    // Exact equality is meant here and not closeness, since a refused change must give back the
    // same records, with their flags in the same places.
    for (int i = 0; i < list.count(); ++i)
    {
        EXPECT_EQ(list.at(i).lengthFrom, before.at(i).lengthFrom);
        EXPECT_EQ(list.at(i).wholeFrom, before.at(i).wholeFrom);
        EXPECT_EQ(list.at(i).lengthTo, before.at(i).lengthTo);
        EXPECT_EQ(list.at(i).wholeTo, before.at(i).wholeTo);
        EXPECT_EQ(list.at(i).implicitly, before.at(i).implicitly);
    }
}

TEST(VdStStationEquation, RemovalsAndDescriptions)
{
    VdStStationEquations stationing;
    makeStationing(stationing, 0.0, VdSt::kStationIncreasing, 2000.0,
                   {equation(400, 4, 550, 5), equation(900, 9, 1000, 10), equation(1200, 12, 1300, 13)});
    VdStStationEquation& list = stationing[kHundreds];
    EXPECT_EQ(list.parent(), &stationing);
    EXPECT_EQ(list.delimiterDigit(), kHundreds);

    // Shortening the alignment makes the last equation incorrect.
    stationing.set(0.0, VdSt::kStationIncreasing, 1250.0, 1);
    // The last equation ends at 1300, past the new end at 1250, and is dropped. The other two lie
    // within the length and stay.
    list.removeIncorrectValues();
    ASSERT_EQ(list.count(), 2);
    list.removeAt(0);
    // An index outside the list is ignored, so of the two equations left only the one at 0 is
    // gone.
    list.removeAt(7);
    ASSERT_EQ(list.count(), 1);
    EXPECT_DOUBLE_EQ(list.at(0).lengthFrom, 900.0);
    EXPECT_DOUBLE_EQ(list.at(3).lengthFrom, 0.0) << "outside the list: an empty record";

    // A description holds at most 255 characters.
    Value described = equation(100, 1, 200, 2);
    described.description = CString(L'ж', 300);
    // The longer text is cut to 255 characters and not refused. The equation sorts in front of the
    // one at 900, which is why it is read back at index 0.
    ASSERT_EQ(list.append(described), 1);
    EXPECT_EQ(list.at(0).description, CString(L'ж', 255));
    // Begins at 1000 with whole 10, exactly where the equation from 900 ends, so it is accepted
    // and becomes the last of three.
    Value kept = equation(1000, 10, 1100, 11);
    kept.description = L"Мост через реку";
    ASSERT_EQ(list.append(kept), 1);
    EXPECT_EQ(list.at(2).description, CString(L"Мост через реку"));
    list.removeAll();
    EXPECT_EQ(list.count(), 0);
}

// A list takes its start, order and length from the stationing that owns it. Copying takes the
// records but not the owner, so a copy can be read while both conversions and append refuse to
// work.
TEST(VdStStationEquation, ACopyHasNoOwnerAndDoesNotConvert)
{
    VdStStationEquations stationing;
    makeStationing(stationing, 0.0, VdSt::kStationIncreasing, 2000.0, {equation(400, 4, 550, 5)});
    const VdStStationEquation copy(stationing[kHundreds]);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.count(), 1);
    EXPECT_EQ(copy.startStation(), 0.0);
    int whole = 0;
    double rest = 0.0;
    EXPECT_EQ(copy.externalStation(100.0, whole, rest), 0);
    double length = 0.0;
    EXPECT_EQ(copy.internalStation(1, 0.0, length), 0);
    // Without an owner there is nothing to check an equation against, so even a plausible one is
    // refused.
    VdStStationEquation free;
    EXPECT_EQ(free.append(equation(100, 1, 200, 2)), 0);

    // Assigning into an owned list keeps its owner, and then it converts.
    VdStStationEquations other;
    other.set(0.0, VdSt::kStationIncreasing, 2000.0, 1);
    // Assignment replaces the records only. If the owner were copied too, the list inside other
    // would lose its link to other and could no longer convert.
    other[kHundreds] = copy;
    EXPECT_EQ(other[kHundreds].parent(), &other);
    // Whole 4 with 100 comes from the long unit, so the equation itself has arrived. A regular
    // stationing would give 5 and 0 at this length.
    ASSERT_EQ(other[kHundreds].externalStation(500.0, whole, rest, kTolerance), 1);
    EXPECT_EQ(whole, 4);
    EXPECT_DOUBLE_EQ(rest, 100.0);
}
} // namespace
} // namespace vdStStationEquationTest
