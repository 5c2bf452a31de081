// The descriptions of an alignment's PIs: the shown texts (start, end, user's and automatic
// ones numbered among themselves or by index), the token values, re-matching by coordinates
// when PIs are removed or moved (PI labels dropped), and lists of unequal length.

#include "VdDbAlignment.h"
#include "VdRsAlignmentLabel.h"
#include "VdRsEntityTangent.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdstValueFunctions.h"

#include "db/DwgMemoryFiler.h"
#include "mfc/COleVariant.h"

#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxMembers.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vdDbAlignmentPIDescriptionsTest
{
namespace
{
// The stored entry that marks a PI's text as automatic. The list getter descriptionPI() hands it
// back raw, while descriptionPI(index) shows text made from the format in its place.
const wchar_t* const kAuto = L"%def%";

// The module is loaded once for the suite and unloaded after its last test, so an alignment must
// not outlive the test that made it.
class VdDbAlignmentPIDescriptionsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The class hierarchy is built after the load, so that it takes in the classes the module
        // has just registered.
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        acrxBuildClassHierarchy();
    }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
};

// A polyline of tangents through the points: its PI list is the points themselves.
void setPolylinePlan(VdDbAlignment& alignment, const std::vector<AcGePoint2d>& points)
{
    // Emptying the plan first lets a test call this again to replace its plan, as the removing and
    // moving tests do.
    alignment.plan().removeAll();
    // N points give N - 1 tangents, so five points make four elements. Writing i + 1 < size()
    // keeps an empty list from wrapping the unsigned size around.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        ASSERT_EQ(alignment.plan().append(
                      new VdRsEntityTangent(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y)),
                  1);
}

// The plan turns by 45 degrees at each of the three inner points, so none of them lies on a
// straight line between its neighbours.
const std::vector<AcGePoint2d> kFivePIs = {{0.0, 0.0}, {100.0, 0.0}, {200.0, 100.0}, {300.0, 100.0}, {400.0, 0.0}};

AcGePoint2dArray pointArray(const std::vector<AcGePoint2d>& points)
{
    AcGePoint2dArray result;
    for (const AcGePoint2d& p : points)
        result.append(p);
    return result;
}

AcArray<CString> textArray(const std::vector<const wchar_t*>& texts)
{
    AcArray<CString> result;
    for (const wchar_t* t : texts)
        result.append(CString(t));
    return result;
}

// Compares the raw stored entries, in which an automatic PI appears as kAuto. The length is
// asserted first because the loop indexes the expected list by the actual length; a failed assert
// leaves this helper, not the calling test.
void expectTexts(const AcArray<CString>& actual, const std::vector<const wchar_t*>& expected)
{
    ASSERT_EQ(actual.length(), static_cast<int>(expected.size()));
    for (int i = 0; i < actual.length(); ++i)
        EXPECT_STREQ(actual[i], expected[static_cast<size_t>(i)]) << "at " << i;
}

// The same length check guards the loop. Points are compared by isEqualTo, within its default
// tolerance and not bit by bit.
void expectPoints(const AcGePoint2dArray& actual, const std::vector<AcGePoint2d>& expected)
{
    ASSERT_EQ(actual.length(), static_cast<int>(expected.size()));
    for (int i = 0; i < actual.length(); ++i)
        EXPECT_TRUE(actual[i].isEqualTo(expected[static_cast<size_t>(i)])) << "at " << i;
}

// Five PIs: start entry, automatic, a user's text, automatic, end entry.
void setFiveDescriptions(VdDbAlignment& alignment)
{
    setPolylinePlan(alignment, kFivePIs);
    // The entries x and y stand at the two ends, where the start and end texts are shown instead.
    // Seeing either of them in a shown text would mean that the list was used for an end.
    alignment.setDescriptionPI(textArray({L"x", kAuto, L"Мост", kAuto, L"y"}));
    alignment.setCoordiantesPI(pointArray(kFivePIs));
    alignment.setDescriptionPIStart(L"НТ");
    alignment.setDescriptionPIEnd(L"КТ");
}

TEST_F(VdDbAlignmentPIDescriptionsTest, ShownTextsOfTheEndsUsersAndAutomaticPIs)
{
    VdDbAlignment alignment;
    setFiveDescriptions(alignment);
    EXPECT_STREQ(alignment.descriptionPIFormatString(), L"ВУ <[Следующий счетчик(Sn)]>");
    // With this flag at 1, which is what a new alignment has, PIs with a user's text are left out
    // of the numbering.
    EXPECT_EQ(alignment.skipPIRedefinedDescIndexing(), 1);

    EXPECT_STREQ(alignment.descriptionPI(0), L"НТ");
    EXPECT_STREQ(alignment.descriptionPI(1), L"ВУ 1");
    EXPECT_STREQ(alignment.descriptionPI(2), L"Мост");
    // The user's PI uses up no number.
    EXPECT_STREQ(alignment.descriptionPI(3), L"ВУ 2");
    // The end text needs no formatting, so the shared layout data still holds what PI 3 put there,
    // and the station check below relies on that.
    EXPECT_STREQ(alignment.descriptionPI(4), L"КТ");
    EXPECT_FALSE(alignment.isDescriptionPIChanged(1));
    EXPECT_TRUE(alignment.isDescriptionPIChanged(2));
    // The PI at (300, 100) lies 100 + 100·√2 + 100 along the plan.
    EXPECT_NEAR(VdDbAlignment::layout_data.station, 200.0 + 100.0 * std::sqrt(2.0), 1e-9);

    // With the flag at 0 the number follows the PI's index: PI 3 becomes 3 where it was 2, since
    // the user's PI 2 is now counted.
    alignment.setSkipPIRedefinedDescIndexing(0);
    EXPECT_STREQ(alignment.descriptionPI(3), L"ВУ 3");
    // Formatting leaves its last number in the static layout data, here the 3 just shown for PI 3.
    EXPECT_EQ(VdDbAlignment::layout_data.counter, 3);

    // A format without tokens is shown as it stands.
    alignment.setDescriptionPIFormatString(L"Угол");
    EXPECT_STREQ(alignment.descriptionPI(1), L"Угол");
    EXPECT_STREQ(alignment.descriptionPI(3), L"Угол");
}

TEST_F(VdDbAlignmentPIDescriptionsTest, SettersOfTheEndsAndRemovalMakeTheTextAutomatic)
{
    VdDbAlignment alignment;
    setFiveDescriptions(alignment);
    // Index 0 and the last index go to the separate start and end texts. The list keeps its x and
    // y there, while the text set at index 1 replaces the list's entry.
    alignment.setDescriptionPI(0, L"Начало");
    alignment.setDescriptionPI(4, L"Конец");
    alignment.setDescriptionPI(1, L"Переезд");
    EXPECT_STREQ(alignment.descriptionPIStart(), L"Начало");
    EXPECT_STREQ(alignment.descriptionPIEnd(), L"Конец");
    expectTexts(alignment.descriptionPI(), {L"x", L"Переезд", L"Мост", kAuto, L"y"});

    // Removal turns the entry automatic in place and does not shorten the list. PI 3 keeps its
    // index and is shown as the second automatic PI.
    alignment.removeDescriptionPI(2);
    EXPECT_FALSE(alignment.isDescriptionPIChanged(2));
    // PI 1 is the user's now, so PI 2 is the first automatic one.
    EXPECT_STREQ(alignment.descriptionPI(2), L"ВУ 1");
    EXPECT_STREQ(alignment.descriptionPI(3), L"ВУ 2");
}

TEST_F(VdDbAlignmentPIDescriptionsTest, TokenValuesComeFromTheLayoutData)
{
    VdStFeatureData data;
    // Connects two values in a fixed order, the integer counter first and the station second; the
    // checks below rely on these positions.
    VdDbAlignment::connectToPIDescriptionData(data);
    ASSERT_EQ(data.valueCount(), 2);
    EXPECT_EQ(data.valueAt(0)->valueType(), VdSt::kValueInteger);
    EXPECT_STREQ(data.valueAt(0)->name(), L"Следующий счетчик");
    EXPECT_EQ(data.valueAt(1)->valueType(), VdSt::kValueStation);
    EXPECT_STREQ(data.valueAt(1)->name(), L"Пикет");

    // The layout data is static, shared by every alignment, so the test can set it without having
    // one. Values from an earlier test may still be in it.
    VdDbAlignment::layout_data.counter = 7;
    VdDbAlignment::layout_data.station = 12.5;
    COleVariant value;
    // The result is 1 for an unknown name too, as the third call shows, so it does not tell
    // whether the value was filled in.
    EXPECT_EQ(VdDbAlignment::layout_FeatureGetValue(L"Следующий счетчик", value, nullptr), 1);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 7);
    EXPECT_EQ(VdDbAlignment::layout_FeatureGetValue(L"Пикет", value, nullptr), 1);
    EXPECT_EQ(value.vt, VT_R8);
    EXPECT_EQ(value.dblVal, 12.5);
    // Another name leaves the variant as it was.
    EXPECT_EQ(VdDbAlignment::layout_FeatureGetValue(L"Радиус", value, nullptr), 1);
    EXPECT_EQ(value.dblVal, 12.5);
    // The formatter finds the token's name among the values connected to data and takes the number
    // from the same static data, so the counter 7 set above appears in the text.
    EXPECT_STREQ(vdstContentToDisplay(L"№<[Следующий счетчик(Sn)]>", &data), L"№7");
}

TEST_F(VdDbAlignmentPIDescriptionsTest, RemovingAPIRematchesByCoordinatesAndDropsPILabels)
{
    VdDbAlignment alignment;
    setPolylinePlan(alignment, kFivePIs);
    alignment.setDescriptionPI(textArray({L"A0", L"A1", L"A2", L"A3", L"A4"}));
    alignment.setCoordiantesPI(pointArray(kFivePIs));
    // The constructor taking an index makes a PI label, the one taking a point makes a label of
    // another type. Two of the first kind and one of the second show which are dropped.
    alignment.labelSet().labelAppend(new VdRsAlignmentLabel(AcDbObjectId::kNull, 2, AcDbObjectId::kNull));
    alignment.labelSet().labelAppend(new VdRsAlignmentLabel(AcDbObjectId::kNull, AcGePoint2d(5.0, 1.0), 0));
    alignment.labelSet().labelAppend(new VdRsAlignmentLabel(AcDbObjectId::kNull, 3, AcDbObjectId::kNull));
    ASSERT_EQ(alignment.labelSet().labelAt(0)->type(), VdAg::kStyleLabelPI);

    // With as many PIs as descriptions nothing is re-matched and the labels stay.
    alignment.updateInfoPI(1);
    EXPECT_EQ(alignment.labelSet().labelCount(), 3);

    // The PI at (200, 100) goes: the plan runs straight from (100, 0) to (300, 100).
    setPolylinePlan(alignment, {{0.0, 0.0}, {100.0, 0.0}, {300.0, 100.0}, {400.0, 0.0}});
    // Four PIs now face five descriptions, so entries are matched by their stored coordinates.
    // Nothing in the plan lies at (200, 100), and A2 goes with its point.
    alignment.updateInfoPI(1);
    expectTexts(alignment.descriptionPI(), {L"A0", L"A1", L"A3", L"A4"});
    expectPoints(alignment.coordinatesPI(), {{0.0, 0.0}, {100.0, 0.0}, {300.0, 100.0}, {400.0, 0.0}});
    // Both PI labels are gone, the one for index 3 as well as the one for the removed PI 2. The
    // label placed by a point is left.
    ASSERT_EQ(alignment.labelSet().labelCount(), 1);
    EXPECT_NE(alignment.labelSet().labelAt(0)->type(), VdAg::kStyleLabelPI);

    // A PI is added at a new point: it becomes automatic, the others keep their texts; with
    // the flag clear labels are not touched.
    alignment.labelSet().labelAppend(new VdRsAlignmentLabel(AcDbObjectId::kNull, 1, AcDbObjectId::kNull));
    setPolylinePlan(alignment, {{0.0, 0.0}, {100.0, 0.0}, {200.0, 50.0}, {300.0, 100.0}, {400.0, 0.0}});
    alignment.updateInfoPI(0);
    expectTexts(alignment.descriptionPI(), {L"A0", L"A1", kAuto, L"A3", L"A4"});
    // The label that was kept earlier and the PI label just added are both still there.
    EXPECT_EQ(alignment.labelSet().labelCount(), 2);
    // The new PI has index 2 but gets number 1, because the PIs before it carry users' texts and
    // use up no number.
    EXPECT_STREQ(alignment.descriptionPI(2), L"ВУ 1");
}

TEST_F(VdDbAlignmentPIDescriptionsTest, MovingAPIKeepsDescriptionsByIndex)
{
    VdDbAlignment alignment;
    setPolylinePlan(alignment, kFivePIs);
    alignment.setDescriptionPI(textArray({L"A0", L"A1", L"A2", L"A3", L"A4"}));
    alignment.setCoordiantesPI(pointArray(kFivePIs));
    const std::vector<AcGePoint2d> moved = {{0.0, 0.0}, {100.0, 0.0}, {220.0, 140.0}, {300.0, 100.0}, {400.0, 0.0}};
    setPolylinePlan(alignment, moved);
    // The numbers are equal, so the texts stay by index although the stored (200, 100) is no
    // longer in the plan. Matching by coordinates here would have lost A2.
    alignment.updateInfoPI(0);
    expectTexts(alignment.descriptionPI(), {L"A0", L"A1", L"A2", L"A3", L"A4"});
    // The stored coordinates are brought up to the new plan, so that a later removal is matched
    // against the present positions.
    expectPoints(alignment.coordinatesPI(), moved);
    EXPECT_TRUE(alignment.descriptionPICoordinate(2).isEqualTo(AcGePoint2d(220.0, 140.0)));

    // updatePICoordinates does the same, and nothing when the numbers differ.
    alignment.setCoordiantesPI(AcGePoint2dArray());
    alignment.updatePICoordinates();
    expectPoints(alignment.coordinatesPI(), moved);
    // Two descriptions against five PIs: the coordinates have been emptied, and they must stay
    // empty because there is no pairing by index.
    alignment.setDescriptionPI(textArray({L"A0", L"A4"}));
    alignment.setCoordiantesPI(AcGePoint2dArray());
    alignment.updatePICoordinates();
    EXPECT_EQ(alignment.coordinatesPI().length(), 0);
}

TEST_F(VdDbAlignmentPIDescriptionsTest, DescriptionsWithoutCoordinatesAreFilledOrBecomeAutomatic)
{
    // As stored by the records without coordinates.
    VdDbAlignment same;
    setPolylinePlan(same, kFivePIs);
    same.setDescriptionPI(textArray({L"A0", L"A1", L"A2", L"A3", L"A4"}));
    // Five texts for five PIs can be paired by index, so the missing coordinates are filled from
    // the plan and the texts kept.
    same.updateInfoPI(0);
    expectTexts(same.descriptionPI(), {L"A0", L"A1", L"A2", L"A3", L"A4"});
    expectPoints(same.coordinatesPI(), kFivePIs);

    VdDbAlignment other;
    setPolylinePlan(other, kFivePIs);
    other.setDescriptionPI(textArray({L"A0", L"A1", L"A4"}));
    // Three texts for five PIs, and no coordinates to match them by. Even A0 is not assumed to
    // belong to the start; every PI becomes automatic.
    other.updateInfoPI(0);
    expectTexts(other.descriptionPI(), {kAuto, kAuto, kAuto, kAuto, kAuto});
    expectPoints(other.coordinatesPI(), kFivePIs);
}

TEST_F(VdDbAlignmentPIDescriptionsTest, ListsOfUnequalLengthAndIndicesOutsideAreReadSafely)
{
    VdDbAlignment alignment;
    setFiveDescriptions(alignment);
    // Coordinates for the first two PIs only.
    alignment.setCoordiantesPI(pointArray({kFivePIs[0], kFivePIs[1]}));
    // PI 1 still has its coordinate, so shortening the list does not disturb its text.
    EXPECT_STREQ(alignment.descriptionPI(1), L"ВУ 1");
    // No coordinate, no station to format: empty rather than a read past the list.
    EXPECT_STREQ(alignment.descriptionPI(3), L"");
    EXPECT_STREQ(alignment.descriptionPI(7), L"");
    EXPECT_STREQ(alignment.descriptionPI(-2), L"");
    // An index outside the list reads as not changed, the same answer as for an automatic PI.
    EXPECT_FALSE(alignment.isDescriptionPIChanged(9));
    // The value -1e20 stands for a missing coordinate, so callers must test for it before using
    // the point.
    EXPECT_EQ(alignment.descriptionPICoordinate(3).x, -1e20);
    // Setting or removing outside the list does nothing: it neither grows the list nor touches a
    // neighbouring entry.
    alignment.setDescriptionPI(9, L"Z");
    alignment.removeDescriptionPI(-1);
    expectTexts(alignment.descriptionPI(), {L"x", kAuto, L"Мост", kAuto, L"y"});

    // Re-matching with more coordinates than descriptions matches only paired entries.
    alignment.setDescriptionPI(textArray({L"A0"}));
    alignment.setCoordiantesPI(pointArray(kFivePIs));
    alignment.updateInfoPI(0);
    // A0 pairs with the coordinate at index 0 and is found again there. The other four coordinates
    // have no text, so their PIs become automatic.
    expectTexts(alignment.descriptionPI(), {L"A0", kAuto, kAuto, kAuto, kAuto});
    expectPoints(alignment.coordinatesPI(), kFivePIs);
}
TEST_F(VdDbAlignmentPIDescriptionsTest, ReadingReMatchesTheDescriptionsWithThePlanRead)
{
    struct Case
    {
        // The raw entries set before writing and those expected after reading, with kAuto for a PI
        // whose text was given up.
        std::vector<const wchar_t*> stored;
        std::vector<const wchar_t*> read;
    };
    // Five stored texts fit the five PIs and are kept. Three do not, and with no coordinates to
    // match by, all five PIs come back automatic.
    const Case cases[] = {
        {{L"A0", L"A1", L"A2", L"A3", L"A4"}, {L"A0", L"A1", L"A2", L"A3", L"A4"}},
        {{L"A0", L"A1", L"A2"}, {kAuto, kAuto, kAuto, kAuto, kAuto}},
    };
    for (const Case& c : cases)
    {
        // The number of stored texts, 5 or 3, tells the two cases apart in a failure message.
        SCOPED_TRACE(c.stored.size());
        VdDbAlignment written;
        setPolylinePlan(written, kFivePIs);
        // No coordinates are set, so the ones found after reading must have come from the plan
        // during the read.
        written.setDescriptionPI(textArray(c.stored));
        vdhost::DwgMemoryFiler filer;
        ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
        // The filer is at its end after writing and must go back to the start before the second
        // alignment reads from it.
        filer.rewind();
        VdDbAlignment read;
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        expectTexts(read.descriptionPI(), c.read);
        expectPoints(read.coordinatesPI(), kFivePIs);
    }
}
} // namespace
} // namespace vdDbAlignmentPIDescriptionsTest
