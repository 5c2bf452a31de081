// The profile-data band's label callbacks against values computed by hand on small profiles:
// the anchor grid, station texts, elevations and their differences, areas, the muted
// distance, the segment values, and the PVI values of either profile.

#include "BandStyleProfileTestSupport.h"

#include "VdAgConstants.h"
#include "VdMtProfile.h"
#include "VdPfConstants.h"
#include "VdStValue.h"
#include "VdDbAlignment.h"
#include "VdRsEntityTangent.h"
#include "vddbFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbObjectPointer.h"

#include <memory>
#include <optional>

namespace vdDbProfileViewBandStyleProfileLabelsTest
{
using namespace bandStyleProfileTestSupport;

// Profile 1: grades +0.02 to station 500 and -0.03 after it; profile 2: one grade of -0.01.
class BandProfileLabelsTest : public BandStyleProfileTest
{
protected:
    // Both profiles stay open for read through the whole test, and the context gets their raw
    // pointers, so a test that sets only a station or a range already works on two profiles.
    void SetUp() override
    {
        BandStyleProfileTest::SetUp();
        profile1Id = addProfile({{0.0, 100.0}, {500.0, 110.0}, {1000.0, 95.0}});
        // It falls 10 over 1000, so it stands at 100 at station 200 and at 97 at station 500, the
        // figures the tests below count with.
        profile2Id = addProfile({{0.0, 102.0}, {1000.0, 92.0}});
        // A failed ASSERT here ends SetUp and skips the test body, but TearDown still runs; it
        // tells from the null pointers what was opened.
        ASSERT_EQ(acdbOpenObject(profile1, profile1Id, AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(acdbOpenObject(profile2, profile2Id, AcDb::kForRead), Acad::eOk);
        Access::context().profile1 = profile1;
        Access::context().profile2 = profile2;
    }
    void TearDown() override
    {
        if (profile1 != nullptr)
            profile1->close();
        if (profile2 != nullptr)
            profile2->close();
        // The profiles are closed before the base takes down what it set up.
        BandStyleProfileTest::TearDown();
    }

    // The value of the name, or nothing.
    static std::optional<double> valueOf(const CString& name)
    {
        COleVariant value;
        // A return of 0 means no value, and the variant is then not read. The empty optional keeps
        // this apart from a real value of 0.
        if (Access::value(name, value) == 0)
            return std::nullopt;
        return number(value);
    }
    // The same for the PVI callback, which also depends on the context's pviProfile and pviIndex.
    static std::optional<double> pviValueOf(const CString& name)
    {
        COleVariant value;
        if (Access::valuePVI(name, value) == 0)
            return std::nullopt;
        return number(value);
    }

    AcDbObjectId profile1Id;
    AcDbObjectId profile2Id;
    VdDbProfile* profile1 = nullptr;
    VdDbProfile* profile2 = nullptr;
};

// The anchors count from left to right and then down: 80 to 82 lie on topY, 83 and 84 halfway
// between the lines, 86 to 88 on bottomY.
TEST_F(BandProfileLabelsTest, AnchorsStandOnTheBandsLinesAtTheElementsEndsAndMiddle)
{
    // A reference, so that every assignment below reaches the context the callbacks read.
    auto& d = Access::context();
    d.topY = 60.0;
    d.bottomY = 50.0;
    struct Case
    {
        double leftX;
        double rightX;
        unsigned long anchor;
        double x;
        double y;
    };
    // Anchor 84 over 10 to 30 gives x (10 + 30) / 2 = 20 and y (60 + 50) / 2 = 55. Left means
    // leftX, not the smaller x: in the reversed element anchor 86 stands at 30. An element without
    // width has its middle at its one x.
    const Case cases[] = {
        {10.0, 30.0, 80, 10.0, 60.0}, {10.0, 30.0, 81, 20.0, 60.0}, {10.0, 30.0, 82, 30.0, 60.0},
        {10.0, 30.0, 83, 10.0, 55.0}, {10.0, 30.0, 84, 20.0, 55.0}, {10.0, 30.0, 88, 30.0, 50.0},
        // A reversed element: the middle stays inside it.
        {30.0, 10.0, 81, 20.0, 60.0}, {30.0, 10.0, 87, 20.0, 50.0}, {30.0, 10.0, 86, 30.0, 50.0},
        {12.5, 12.5, 84, 12.5, 55.0},
    };
    for (const Case& c : cases)
    {
        d.leftX = c.leftX;
        d.rightX = c.rightX;
        AcGePoint2d point;
        // A refused anchor ends the test at once, since the point compared below would not have
        // been set.
        ASSERT_EQ(Access::location(c.anchor, point), 1) << c.anchor;
        EXPECT_DOUBLE_EQ(point.x, c.x) << c.anchor;
        EXPECT_DOUBLE_EQ(point.y, c.y) << c.anchor;
    }
    // 79 and 89 are the neighbours of the grid's ends. The point starts at 7, 7 so that a write by
    // a refused call would show.
    AcGePoint2d untouched(7.0, 7.0);
    EXPECT_EQ(Access::location(79, untouched), 0);
    EXPECT_EQ(Access::location(89, untouched), 0);
    EXPECT_EQ(untouched, AcGePoint2d(7.0, 7.0));
}

TEST_F(BandProfileLabelsTest, PointValuesComeFromTheProfilesAtTheStation)
{
    auto& d = Access::context();
    d.station = 200.0; // profile 1: 100 + 0.02 x 200; profile 2: 102 - 0.01 x 200
    // An empty optional never equals a number, so a missing elevation fails the comparison too.
    EXPECT_EQ(valueOf(g_strPfValueProfile1Elevation), 104.0);
    EXPECT_EQ(valueOf(g_strPfValueProfile2Elevation), 100.0);
    EXPECT_DOUBLE_EQ(*valueOf(g_strPfValueProfile1MinusProfile2), 4.0);
    EXPECT_DOUBLE_EQ(*valueOf(g_strPfValueProfile2MinusProfile1), -4.0);
    // Station 700 lies past the PVI at 500, so profile 1's second grade counts here.
    d.station = 700.0; // 110 - 0.03 x 200 = 104; 102 - 7 = 95
    EXPECT_DOUBLE_EQ(*valueOf(g_strPfValueProfile1MinusProfile2), 9.0);
    // For an elevation that is not negative this value is profile 1's elevation itself; the test
    // after this one takes the negative case.
    EXPECT_DOUBLE_EQ(*valueOf(g_strPfValueEquationDifferenceValue), 104.0);
    // Outside the profiles there is no elevation.
    d.station = 1200.0;
    // Both profiles end at 1000 and the last grade is not carried on: profile 1 would otherwise
    // answer 95 - 0.03 x 200 = 89.
    EXPECT_FALSE(valueOf(g_strPfValueProfile1Elevation));
    EXPECT_FALSE(valueOf(g_strPfValueProfile1MinusProfile2));
    EXPECT_FALSE(valueOf(g_strPfValueEquationDifferenceValue));

    // Without profile 2 only profile 1's own elevation answers.
    d.station = 200.0;
    d.profile2 = nullptr;
    EXPECT_EQ(valueOf(g_strPfValueProfile1Elevation), 104.0);
    EXPECT_FALSE(valueOf(g_strPfValueProfile2Elevation));
    EXPECT_FALSE(valueOf(g_strPfValueProfile1MinusProfile2));
    EXPECT_FALSE(valueOf(g_strPfValueProfile2MinusProfile1));
    // Without any profile (as after a band was drawn) nothing answers.
    d.profile1 = nullptr;
    EXPECT_FALSE(valueOf(g_strPfValueProfile1Elevation));
    EXPECT_FALSE(valueOf(g_strPfValueEquationDifferenceValue));
    EXPECT_FALSE(valueOf(g_strPfValueAreaProfile1));
    // With both profiles gone, an unknown name gives no value here, while the PVI callback answers
    // 1 for one, as the last test shows.
    EXPECT_FALSE(valueOf(L"Нет такого значения"));
}

// A negative elevation is added to 100, so -3.25 gives 96.75, while 12.5 stays as it is.
TEST_F(BandProfileLabelsTest, BelowZeroTheLengthDifferenceValueIsTheComplementToAHundred)
{
    // Both profiles are level, so the station chosen below has no influence on the result.
    const AcDbObjectId low = addProfile({{0.0, -3.25}, {1000.0, -3.25}});
    const AcDbObjectId high = addProfile({{0.0, 12.5}, {1000.0, 12.5}});
    for (const auto& [id, expected] : {std::pair{low, 96.75}, std::pair{high, 12.5}})
    {
        // This pointer closes the profile at the end of each pass, so the context may use the
        // object only inside the loop body.
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
        Access::context().profile1 = profile.object();
        Access::context().station = 300.0;
        EXPECT_DOUBLE_EQ(*valueOf(g_strPfValueEquationDifferenceValue), expected);
    }
    // The last profile of the loop is closed by now; the context goes back to the one that SetUp
    // opened and TearDown closes.
    Access::context().profile1 = profile1;
}

TEST_F(BandProfileLabelsTest, SegmentValuesAreTheContextsAndTheAreasUnderTheProfiles)
{
    auto& d = Access::context();
    d.startStation = 0.0;
    d.endStation = 500.0;
    // Trapezoids: (100 + 110) / 2 x 500 and (102 + 97) / 2 x 500.
    EXPECT_DOUBLE_EQ(*valueOf(g_strPfValueAreaProfile1), 52500.0);
    EXPECT_DOUBLE_EQ(*valueOf(g_strPfValueAreaProfile2), 49750.0);
    // 52500 - 49750 = 2750; the reverse difference has the same size and the opposite sign.
    EXPECT_DOUBLE_EQ(*valueOf(g_strPfValueAreaProfile1MinusProfile2), 2750.0);
    EXPECT_DOUBLE_EQ(*valueOf(g_strPfValueAreaProfile2MinusProfile1), -2750.0);
    d.endStation = 0.0; // an empty range has no area
    EXPECT_FALSE(valueOf(g_strPfValueAreaProfile1));

    // These lengths come back just as the context holds them. All four differ, so a name that
    // answers with another's field is noticed.
    d.cutLength = 95.5;
    d.irregularLength = 101.25;
    d.lengthDifference = 1.25;
    d.mainLength = 100.0;
    d.kilometreNumber = 3;
    EXPECT_EQ(valueOf(g_strPfValueEquationCutLength), 95.5);
    EXPECT_EQ(valueOf(g_strPfValueEquationIrregularLength), 101.25);
    EXPECT_EQ(valueOf(g_strPfValueEquationLengthDifference), 1.25);
    EXPECT_EQ(valueOf(g_strPfValueEquationMainLength), 100.0);
    // Read as a raw variant and not through valueOf, because the type counts too: the kilometre is
    // a whole number, not a double.
    COleVariant kilometre;
    ASSERT_EQ(Access::value(g_strPfValueBandKilometre, kilometre), 1);
    EXPECT_EQ(kilometre.vt, VT_I4);
    EXPECT_EQ(kilometre.lVal, 3);
}

// 100.00005 and 99.99991 are 0.00005 and 0.00009 away from 100, within the tolerance of 0.0001,
// and are left out; 100.001 is 0.001 away and is shown.
TEST_F(BandProfileLabelsTest, ADistanceEqualToTheMutedOneWithinTheToleranceIsLeftEmpty)
{
    auto& d = Access::context();
    d.muteDistance = 100.0;
    d.tolerance = 0.0001;
    struct Case
    {
        double distance;
        bool shown;
    };
    for (const Case& c : {Case{100.00005, false}, Case{100.0, false}, Case{99.99991, false}, Case{100.001, true},
                          Case{20.0, true}})
    {
        d.distance = c.distance;
        const std::optional<double> value = valueOf(g_strPfValueBandDistance);
        EXPECT_EQ(value.has_value(), c.shown) << c.distance;
        // -1 is none of the distances in the list, so a muted case compares -1 with -1 without
        // reading an empty optional.
        EXPECT_EQ(value.value_or(-1.0), c.shown ? c.distance : -1.0) << c.distance;
    }
}

TEST_F(BandProfileLabelsTest, StationsAreTextsOfTheViewsAlignment)
{
    auto* alignment = new VdDbAlignment;
    EXPECT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 2000.0, 0.0)), 1);
    AcDbObjectId alignmentId;
    // Once added, the alignment belongs to the database: it is closed, not deleted, and opened
    // again by its id.
    ASSERT_EQ(db->addAcDbObject(alignmentId, alignment), Acad::eOk);
    alignment->close();
    AcDbObjectPointer<VdDbAlignment> open(alignmentId, AcDb::kForRead);
    // The station values find their alignment through this static pointer, so the object has to
    // stay open while they are asked for.
    VdMtProfile::s_pAlignmentView = open.object();
    const std::unique_ptr<VdStValue> format(vdstDefaultValue(VdSt::kValueStation, L"Значение пикета", nullptr));
    auto& d = Access::context();
    d.station = 1234.5;
    d.startStation = 200.0;
    d.endStation = 300.0;
    COleVariant value;
    // The callback and the expected text use the same format object and alignment, so the test
    // does not depend on how a default station is written.
    ASSERT_EQ(Access::value(g_strPfValueStationValue, value, format.get()), 1);
    EXPECT_EQ(text(value), std::wstring(vddbStationToString(1234.5, open.object(), 0, format.get()).GetString()));
    // The comparison above would also hold if both sides gave this text, so it is ruled out
    // separately.
    EXPECT_NE(text(value), std::wstring(L"?????"));
    ASSERT_EQ(Access::value(g_strPfValueBandStartStation, value, format.get()), 1);
    EXPECT_EQ(text(value), std::wstring(vddbStationToString(200.0, open.object(), 0, format.get()).GetString()));
    ASSERT_EQ(Access::value(g_strPfValueBandEndStation, value, format.get()), 1);
    EXPECT_EQ(text(value), std::wstring(vddbStationToString(300.0, open.object(), 0, format.get()).GetString()));
    // The static outlives the test, so it is cleared before the local pointer closes the
    // alignment.
    VdMtProfile::s_pAlignmentView = nullptr;
}

TEST_F(BandProfileLabelsTest, PVIValuesOfEitherProfileAgainstTheOther)
{
    auto& d = Access::context();
    d.pviProfile = profile1;
    // The index counts from 0 and the PVI number from 1, so index 1 is number 2.
    d.pviIndex = 1; // (500, 110)
    d.station = 500.0;
    EXPECT_EQ(pviValueOf(g_strPfValuePVINumber), 2.0);
    EXPECT_EQ(pviValueOf(g_strPfValuePVIElevation), 110.0);
    EXPECT_FALSE(pviValueOf(g_strPfValueCurveElevation)); // no curve
    EXPECT_DOUBLE_EQ(*pviValueOf(g_strPfValueGradeIn), 0.02);
    EXPECT_DOUBLE_EQ(*pviValueOf(g_strPfValueGradeOut), -0.03);
    // The grade out minus the grade in: -0.03 - 0.02.
    EXPECT_DOUBLE_EQ(*pviValueOf(g_strPfValueGradeChange), -0.05);
    // The other profile is read at the context's station, which therefore has to match the PVI:
    // 102 - 0.01 x 500 = 97, and 110 - 97 = 13.
    EXPECT_DOUBLE_EQ(*pviValueOf(g_strPfValuePVIOtherElevation), 97.0);
    EXPECT_DOUBLE_EQ(*pviValueOf(g_strPfValuePVIThisMinusOther), 13.0);
    EXPECT_DOUBLE_EQ(*pviValueOf(g_strPfValuePVIOtherMinusThis), -13.0);

    // A PVI of profile 2: the other profile is profile 1.
    d.pviProfile = profile2;
    // The first PVI of profile 2 is (0, 102), and profile 1 starts at 100, which leaves a
    // difference of 2.
    d.pviIndex = 0;
    d.station = 0.0;
    EXPECT_EQ(pviValueOf(g_strPfValuePVINumber), 1.0);
    EXPECT_DOUBLE_EQ(*pviValueOf(g_strPfValuePVIOtherElevation), 100.0);
    EXPECT_DOUBLE_EQ(*pviValueOf(g_strPfValuePVIThisMinusOther), 2.0);

    // Without the other profile the values against it are missing.
    d.profile1 = nullptr;
    EXPECT_FALSE(pviValueOf(g_strPfValuePVIOtherElevation));
    EXPECT_FALSE(pviValueOf(g_strPfValuePVIOtherMinusThis));
    // The PVI's own elevation does not need the other profile.
    EXPECT_EQ(pviValueOf(g_strPfValuePVIElevation), 102.0);
}

TEST_F(BandProfileLabelsTest, TheCurveElevationOfAPVIIsOnItsCurve)
{
    auto curved = handProfile(VdRsProfilePVI::kCurveParabolic, 200.0);
    auto& d = Access::context();
    // The curved profile takes profile 1's place as well as the PVI's, so that profile 2 remains
    // the other one.
    d.profile1 = curved.get();
    d.pviProfile = curved.get();
    d.pviIndex = 1;
    d.station = 500.0;
    // The parabola's middle ordinate: (g2 - g1) x L / 8 = -0.05 x 200 / 8 below the PVI.
    EXPECT_NEAR(*pviValueOf(g_strPfValueCurveElevation), 108.75, 1e-9);
    // The PVI itself stays where the grades meet; only the curve passes 1.25 below it.
    EXPECT_EQ(pviValueOf(g_strPfValuePVIElevation), 110.0);
    // With a curve the difference starts from the curve's elevation: 108.75 - 97 = 11.75, not 110
    // - 97 = 13.
    EXPECT_NEAR(*pviValueOf(g_strPfValuePVIThisMinusOther), 108.75 - 97.0, 1e-9);
}

TEST_F(BandProfileLabelsTest, NoPVIOrAnIndexOutsideTheListAnswersNoValue)
{
    auto& d = Access::context();
    d.pviProfile = profile1;
    // Profile 1 has three PVIs, so 0 to 2 are valid and 3 is the first index past the end.
    for (int index : {-1, 3, 100})
    {
        d.pviIndex = index;
        EXPECT_FALSE(pviValueOf(g_strPfValuePVINumber)) << index;
        EXPECT_FALSE(pviValueOf(g_strPfValuePVIElevation)) << index;
    }
    // The index is valid again, so the missing profile alone is the reason for no value.
    d.pviIndex = 0;
    d.pviProfile = nullptr;
    EXPECT_FALSE(pviValueOf(g_strPfValuePVINumber));
    // A name the PVI layouts do not know is answered with the value left as it was.
    d.pviProfile = profile1;
    // Starting from 2.5 shows that the call reports 1 and yet writes nothing.
    COleVariant value(2.5);
    EXPECT_EQ(Access::valuePVI(L"Нет такого значения", value), 1);
    EXPECT_EQ(value.dblVal, 2.5);
}
} // namespace vdDbProfileViewBandStyleProfileLabelsTest
