// The design-check style: registration, the defaults of every member and of the spiral length
// table, the display components, the table lookups against hand interpolation, copying, and
// DWG filing (round trip, version 1 records, a newer version, a null border layer, a table
// count beyond the stream).

#include "VdDbAlignment.h"
#include "VdDbAlignmentErrorStyle.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdStStylesApp.h"
#include "vdutProject.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/acedRedraw.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vdDbAlignmentErrorStyleTest
{
namespace
{
// The lookups put this in both limits when no limit applies. It is compared exactly, so it has to
// be the same double the style itself uses.
constexpr double kUndefined = -1e20;
using Style = VdDbAlignmentErrorStyle;

// Each test runs on a fresh drawing that is made the working one, so styles and layer ids never
// carry over between tests. The module is loaded once for the whole suite.
class ErrorStyleTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
    void SetUp() override
    {
        // The former working database is kept because the host holds a plain pointer: TearDown has
        // to put the old one back before the member `db` is destroyed. `db` is made the working
        // database first, then prepared.
        previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        VdStStylesApp::prepareDrawing(&db);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(previous); }

    // The id comes back null if the layer table can't be opened. The table is closed again here,
    // so callers hold only the id and no open object.
    AcDbObjectId layerZero()
    {
        AcDbObjectId id;
        AcDbLayerTable* table = nullptr;
        if (db.getLayerTable(table, AcDb::kForRead) == Acad::eOk)
        {
            table->getAt(L"0", id);
            table->close();
        }
        return id;
    }
    // Works like layerZero(). Beyond its use as a text style, the tests need it as a second
    // non-null id that differs from the layer's.
    AcDbObjectId textStandard()
    {
        AcDbObjectId id;
        AcDbTextStyleTable* table = nullptr;
        if (db.getTextStyleTable(table, AcDb::kForRead) == Acad::eOk)
        {
            table->getAt(L"Standard", id);
            table->close();
        }
        return id;
    }

    // Lives as long as the fixture object, which gtest makes anew for each test, so it is still
    // valid while TearDown runs.
    AcDbDatabase db;
    AcDbDatabase* previous = nullptr;
};

// A double member: name, getter, setter and its default.
struct RealMember
{
    // Streamed into each failure message, since one loop line checks the whole table and the line
    // number alone would not tell which member failed.
    const char* name;
    // Pointers to member functions let a single loop reach all the accessors, as in
    // (style.*member.get)(). The getter is const so that it can be called through a const Style&.
    double (Style::*get)() const;
    void (Style::*set)(double);
    // Compared with EXPECT_EQ and no tolerance: a default is a stored literal, not a computed
    // value.
    double standard;
};

// A real has to be listed here to be covered by the default, copy, round trip and version 1 tests.
// The position matters too: setEverything() derives the value from it, so planSignOffset gets
// 1000, planSignSize 1001 and the last of the 29 rows, profileLength, 1028.
const RealMember kRealMembers[] = {
    {"planSignOffset", &Style::planSignOffset, &Style::setPlanSignOffset, 1.0},
    {"planSignSize", &Style::planSignSize, &Style::setPlanSignSize, 3.0},
    {"tangentMaxAngle", &Style::tangentMaxAngle, &Style::setTangentMaxAngle, 0.0},
    {"tangentMinLengthSameDegree", &Style::tangentMinLengthSameDegree, &Style::setTangentMinLengthSameDegree, 100},
    {"tangentMinLengthDifferentDegree", &Style::tangentMinLengthDifferentDegree,
     &Style::setTangentMinLengthDifferentDegree, 100},
    {"tangentMaxLengthSameDegree", &Style::tangentMaxLengthSameDegree, &Style::setTangentMaxLengthSameDegree, 5000},
    {"tangentMaxLengthDifferentDegree", &Style::tangentMaxLengthDifferentDegree,
     &Style::setTangentMaxLengthDifferentDegree, 5000},
    {"curveMinRadius", &Style::curveMinRadius, &Style::setCurveMinRadius, 1200},
    {"curveMaxRadius", &Style::curveMaxRadius, &Style::setCurveMaxRadius, 4000},
    {"curveMinLength", &Style::curveMinLength, &Style::setCurveMinLength, 200},
    {"curveMaxLength", &Style::curveMaxLength, &Style::setCurveMaxLength, 200},
    {"curveMaxDeltaSameDegree", &Style::curveMaxDeltaSameDegree, &Style::setCurveMaxDeltaSameDegree, 0.01},
    {"spiralMinLength", &Style::spiralMinLength, &Style::setSpiralMinLength, 50},
    {"spiralMaxLength", &Style::spiralMaxLength, &Style::setSpiralMaxLength, 100},
    {"spiralSamplingStep", &Style::spiralSamplingStep, &Style::setSpiralSamplingStep, 5},
    {"profileSignOffset", &Style::profileSignOffset, &Style::setProfileSignOffset, -1.0},
    {"profileSignSize", &Style::profileSignSize, &Style::setProfileSignSize, 3.0},
    {"profileVerticalCurveLeftOffset", &Style::profileVerticalCurveLeftOffset,
     &Style::setProfileVerticalCurveLeftOffset, 0.0},
    {"profileVerticalCurveRightOffset", &Style::profileVerticalCurveRightOffset,
     &Style::setProfileVerticalCurveRightOffset, 1.0},
    {"profileGradeMinimumLeftOffset", &Style::profileGradeMinimumLeftOffset, &Style::setProfileGradeMinimumLeftOffset,
     -1.0},
    {"profileGradeMinimumRightOffset", &Style::profileGradeMinimumRightOffset,
     &Style::setProfileGradeMinimumRightOffset, 0.0},
    {"profileGradeMinimum", &Style::profileGradeMinimum, &Style::setProfileGradeMinimum, 0.005},
    {"profileGradeIn", &Style::profileGradeIn, &Style::setProfileGradeIn, 0.008},
    {"profileGradeOut", &Style::profileGradeOut, &Style::setProfileGradeOut, 0.018},
    {"profileGradeChangeCrest", &Style::profileGradeChangeCrest, &Style::setProfileGradeChangeCrest, 0.012},
    {"profileGradeChangeSag", &Style::profileGradeChangeSag, &Style::setProfileGradeChangeSag, 0.012},
    {"profileRadiusCrest", &Style::profileRadiusCrest, &Style::setProfileRadiusCrest, 10000},
    {"profileRadiusSag", &Style::profileRadiusSag, &Style::setProfileRadiusSag, 10000},
    {"profileLength", &Style::profileLength, &Style::setProfileLength, 200},
};

// A switch: name, getter, setter and its default.
struct FlagMember
{
    const char* name;
    int (Style::*get)() const;
    void (Style::*set)(int);
    // Also steers setEverything(), which sets the opposite of this value.
    int standard;
};

// Twenty switches, of which a version 1 record holds nineteen: spiralUseSpiralLengthArray is the
// one that writeVersion1() does not write.
const FlagMember kFlagMembers[] = {
    {"tangentCheckAngle", &Style::tangentCheckAngle, &Style::setTangentCheckAngle, 1},
    {"tangentCheckMinLength", &Style::tangentCheckMinLength, &Style::setTangentCheckMinLength, 1},
    {"tangentCheckMaxLength", &Style::tangentCheckMaxLength, &Style::setTangentCheckMaxLength, 0},
    {"curveCheckMinRadius", &Style::curveCheckMinRadius, &Style::setCurveCheckMinRadius, 0},
    {"curveCheckMaxRadius", &Style::curveCheckMaxRadius, &Style::setCurveCheckMaxRadius, 0},
    {"curveCheckMinLength", &Style::curveCheckMinLength, &Style::setCurveCheckMinLength, 0},
    {"curveCheckMaxLength", &Style::curveCheckMaxLength, &Style::setCurveCheckMaxLength, 0},
    {"curveCheckSameDegreeCount", &Style::curveCheckSameDegreeCount, &Style::setCurveCheckSameDegreeCount, 0},
    {"curveCheckMaxDeltaSameDegree", &Style::curveCheckMaxDeltaSameDegree, &Style::setCurveCheckMaxDeltaSameDegree, 0},
    {"spiralCheckMinLength", &Style::spiralCheckMinLength, &Style::setSpiralCheckMinLength, 0},
    {"spiralCheckMaxLength", &Style::spiralCheckMaxLength, &Style::setSpiralCheckMaxLength, 0},
    {"spiralCheckSamplingStep", &Style::spiralCheckSamplingStep, &Style::setSpiralCheckSamplingStep, 0},
    {"spiralUseSpiralLengthArray", &Style::spiralUseSpiralLengthArray, &Style::setSpiralUseSpiralLengthArray, 0},
    {"borderCheck", &Style::borderCheck, &Style::setBorderCheck, 0},
    {"profileCheckGeometry", &Style::profileCheckGeometry, &Style::setProfileCheckGeometry, 1},
    {"profileCheckGradeMinimum", &Style::profileCheckGradeMinimum, &Style::setProfileCheckGradeMinimum, 1},
    {"profileCheckGrade", &Style::profileCheckGrade, &Style::setProfileCheckGrade, 1},
    {"profileCheckGradeChange", &Style::profileCheckGradeChange, &Style::setProfileCheckGradeChange, 1},
    {"profileCheckRadius", &Style::profileCheckRadius, &Style::setProfileCheckRadius, 1},
    {"profileCheckLength", &Style::profileCheckLength, &Style::setProfileCheckLength, 1},
};

// The default table in its constructed order.
const double kDefaultRows[16][3] = {
    {4000, 20, 20}, {3000, 20, 20}, {2500, 20, 20}, {2000, 20, 20}, {1800, 20, 20}, {1500, 20, 20},
    {1200, 20, 20}, {1000, 30, 40}, {800, 30, 40},  {700, 30, 40},  {600, 30, 60},  {500, 30, 60},
    {400, 60, 100}, {350, 80, 120}, {300, 80, 160}, {250, 80, 160},
};

// Every member set away from its default in a way that tells them apart: reals to 1000 + i,
// switches flipped, the count to 9, ids to the given ones, the table to two rows.
void setEverything(Style& style, const AcDbObjectId& idA, const AcDbObjectId& idB)
{
    // Distinct values show up two reals that are swapped in a copy or in the filing order; one
    // common value would hide that.
    int i = 0;
    for (const RealMember& member : kRealMembers)
        (style.*member.set)(1000.0 + i++);
    for (const FlagMember& member : kFlagMembers)
        (style.*member.set)(member.standard != 0 ? 0 : 1);
    // Neither the default 3 nor the 5 of the version 1 records, so the value can only have come
    // from this call.
    style.setCurveSameDegreeCount(9);
    // The plan and the profile text style get different ids, so mixing up the two shows. The ids
    // are only carried and compared here, which is why a layer's id can stand in for a text style.
    style.setPlanTextStyle(idA);
    style.setProfileTextStyle(idB);
    style.setBorderLayerId(idA);
    // The sixteen default rows give way to two in descending order of radius. expectSameMembers()
    // compares row by row, so copying and filing have to keep both the count and the order of the
    // rows, without sorting them.
    style.spiralLengthArray().removeAll();
    style.spiralLengthArray().append({900, 11, 22});
    style.spiralLengthArray().append({100, 33, 44});
    // The plan sign is visible by default, so a 0 in the copy proves that the component's own
    // state was carried over.
    style.displayPlanSign()->setVisible(0);
    style.setName(L"Changed");
}

// Goes through const references, so the comparison calls no lookup that would sort a table. Most
// checks carry on after a failure to report every difference at once.
void expectSameMembers(const Style& expected, const Style& actual)
{
    for (const RealMember& member : kRealMembers)
        EXPECT_EQ((actual.*member.get)(), (expected.*member.get)()) << member.name;
    for (const FlagMember& member : kFlagMembers)
        EXPECT_EQ((actual.*member.get)(), (expected.*member.get)()) << member.name;
    EXPECT_EQ(actual.curveSameDegreeCount(), expected.curveSameDegreeCount());
    EXPECT_EQ(actual.planTextStyle(), expected.planTextStyle());
    EXPECT_EQ(actual.profileTextStyle(), expected.profileTextStyle());
    EXPECT_EQ(actual.borderLayerId(), expected.borderLayerId());
    // Has to be an ASSERT: the loop below indexes both arrays by one length. It leaves only this
    // helper, and the calling test runs on.
    ASSERT_EQ(actual.spiralLengthArray().length(), expected.spiralLengthArray().length());
    for (int i = 0; i < actual.spiralLengthArray().length(); ++i)
    {
        EXPECT_EQ(actual.spiralLengthArray()[i].radius, expected.spiralLengthArray()[i].radius);
        EXPECT_EQ(actual.spiralLengthArray()[i].minLength, expected.spiralLengthArray()[i].minLength);
        EXPECT_EQ(actual.spiralLengthArray()[i].maxLength, expected.spiralLengthArray()[i].maxLength);
    }
    EXPECT_EQ(actual.displayPlanSign()->visible(), expected.displayPlanSign()->visible());
    EXPECT_EQ(actual.name(), expected.name());
}

// A byte image lets two styles be compared in everything they file, beyond the members listed in
// the tables. The status is checked with EXPECT because gtest's ASSERT macros can't be used in a
// function that returns a value.
std::vector<std::uint8_t> bytesOf(const Style& style)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(style.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// The object-style part of a default style followed by the version and the fields of version
// 1 (every real 7.0, every switch on, count 5, ids as given).
void writeVersion1(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version, const AcDbObjectId& planText,
                   const AcDbObjectId& borderLayer)
{
    // The qualified call files only the base class part, without the version and fields that
    // Style's own dwgOutFields() would add. The helper can then write any version number it is
    // given.
    Style plain;
    ASSERT_EQ(plain.VdDbObjectStyle::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
    // The filed order: id, 2 reals, then (flag, real...) groups; see the filing comment.
    filer.writeHardPointerId(planText);
    // The first two reals of kRealMembers, which have no switch in front of them.
    filer.writeDouble(7.0);
    filer.writeDouble(7.0);
    // The adjacent literals join into one string; the split only shows the groups. It stands for
    // 13 switches, 13 reals and one count. With the 2 reals before, the 6 after the ids and the 8
    // of the tail this makes 29 reals, the length of kRealMembers.
    const char pattern[] = "fr" "frr" "frr" "fr" "fr" "fr" "fr" "fi" "fr" "fr" "fr" "fr" "f";
    for (const char* c = pattern; *c != 0; ++c)
    {
        // Switches are filed as booleans although the accessors use int, and the count as an
        // Int32. The types have to match what dwgInFields() reads, field by field.
        if (*c == 'f')
            filer.writeBoolean(true);
        else if (*c == 'i')
            filer.writeInt32(5);
        else
            filer.writeDouble(7.0);
    }
    // Directly after the border switch that ends the pattern. The id written next is the profile
    // text style, for which the plan text style's id is used again.
    filer.writeHardPointerId(borderLayer);
    filer.writeHardPointerId(planText);
    for (int i = 0; i < 6; ++i)
        filer.writeDouble(7.0);
    // Six switches and eight reals, which brings the switches to 19. The record ends here: version
    // 1 has neither the table switch nor the table rows.
    const char tail[] = "f" "fr" "frr" "frr" "frr" "fr";
    for (const char* c = tail; *c != 0; ++c)
    {
        if (*c == 'f')
            filer.writeBoolean(true);
        else
            filer.writeDouble(7.0);
    }
}

TEST_F(ErrorStyleTest, RegistersUnderTheObjectStyle)
{
    // The descriptor exists only once the class is registered, which the module load in
    // SetUpTestSuite() brings about.
    AcRxClass* desc = VdDbAlignmentErrorStyle::desc();
    ASSERT_NE(desc, nullptr);
    EXPECT_STREQ(desc->name(), L"VdDbAlignmentErrorStyle");
    EXPECT_EQ(desc->myParent(), VdDbObjectStyle::desc());
    EXPECT_STREQ(desc->dxfName(), L"VDDBALIGNMENTERRORSTYLE");
    // create() hands over a new object that is in no database, so the test owns it and has to
    // delete it.
    AcRxObject* made = desc->create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA(), desc);
    delete made;
}

TEST_F(ErrorStyleTest, DefaultsHoldTheStandard)
{
    // Const, so the test also proves that every getter used here can be called on a style that
    // must not change.
    const Style style;
    for (const RealMember& member : kRealMembers)
        EXPECT_EQ((style.*member.get)(), member.standard) << member.name;
    for (const FlagMember& member : kFlagMembers)
        EXPECT_EQ((style.*member.get)(), member.standard) << member.name;
    EXPECT_EQ(style.curveSameDegreeCount(), 3);
    // A style made for no drawing names none of the working drawing's objects.
    EXPECT_TRUE(style.planTextStyle().isNull());
    EXPECT_TRUE(style.profileTextStyle().isNull());
    EXPECT_TRUE(style.borderLayerId().isNull());

    // Checked before indexing. The rows are expected in descending radius, 4000 first:
    // construction does not sort them, only a lookup does.
    ASSERT_EQ(style.spiralLengthArray().length(), 16);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(style.spiralLengthArray()[i].radius, kDefaultRows[i][0]) << i;
        EXPECT_EQ(style.spiralLengthArray()[i].minLength, kDefaultRows[i][1]) << i;
        EXPECT_EQ(style.spiralLengthArray()[i].maxLength, kDefaultRows[i][2]) << i;
    }
    // A row made without values has all three fields undefined rather than zero, as zero would
    // pass for a real radius or length.
    const Style::SpiralLength row;
    EXPECT_EQ(row.radius, kUndefined);
    EXPECT_EQ(row.minLength, kUndefined);
    EXPECT_EQ(row.maxLength, kUndefined);
}

TEST_F(ErrorStyleTest, DisplayComponentsAreNamedAndColoured)
{
    const Style style;
    // The counts come first because displayStyle2dAt() is called with 0 to 6 below.
    ASSERT_EQ(style.displayStyle2dCount(), 7);
    EXPECT_EQ(style.displayStyle3dCount(), 0);
    ASSERT_EQ(style.displayHatchStyle2dCount(), 2);
    EXPECT_EQ(style.displayHatchStyle3dCount(), 0);
    struct Expected
    {
        // Compared by address: the named accessor and the indexed one have to return the very same
        // component, not two equal ones.
        VdRsDisplayStyle* component;
        const wchar_t* name;
        int visible;
        int colorIndex; // 256: by layer
    };
    // The order of the rows is the order displayStyle2dAt() has to give; a component moved in the
    // style has to move here too.
    const Expected expected[] = {
        {style.displayPlanSign(), L"План - Значок нарушения", 1, 2},
        {style.displayPlanSymbol(), L"План - Символ нарушения", 1, 250},
        {style.displayBorderSign(), L"Контурные ограничения", 0, 256},
        {style.displayProfileSign(), L"Профиль - Значок нарушения", 0, 1},
        {style.displayProfileSymbol(), L"Профиль - Символ нарушения", 0, 5},
        {style.displayProfileRegionGrade(), L"Профиль - Зона минимального уклона", 0, 256},
        {style.displayProfileRegionCurve(), L"Профиль - Зона вертикальной кривой", 0, 256},
    };
    for (int i = 0; i < 7; ++i)
    {
        const Expected& e = expected[i];
        EXPECT_EQ(e.component, style.displayStyle2dAt(i));
        // Wrapped in std::wstring so that the characters are compared and not the pointers.
        EXPECT_EQ(std::wstring(e.component->name()), e.name);
        EXPECT_EQ(e.component->visible(), e.visible) << i;
        EXPECT_EQ(e.component->isHidden(), 0) << i;
        EXPECT_EQ(e.component->color().colorIndex(), e.colorIndex) << i;
        // Layer 0 here is that of the drawing SetUp() made the working one.
        EXPECT_EQ(e.component->layerId(), layerZero()) << i;
    }
    // The hatch names begin with a space, which sets them apart from the names of the matching
    // region components. The comparison is exact, so the space counts.
    const VdRsDisplayHatchStyle* grade = style.displayHatchProfileRegionGrade();
    const VdRsDisplayHatchStyle* curve = style.displayHatchProfileRegionCurve();
    EXPECT_EQ(std::wstring(grade->name()), L" Профиль - Зона минимального уклона");
    EXPECT_EQ(std::wstring(curve->name()), L" Профиль - Зона вертикальной кривой");
    for (const VdRsDisplayHatchStyle* hatch : {grade, curve})
    {
        EXPECT_EQ(hatch->type(), AcDbHatch::kPreDefined);
        EXPECT_EQ(std::wstring(hatch->hatchName()), L"SOLID");
        EXPECT_EQ(hatch->angle(), 0.0);
        EXPECT_EQ(hatch->scale(), 1.0);
    }
}

// Hand values: between rows the limits run on the straight line through the two rows, beyond
// the table along the first or last segment.
TEST_F(ErrorStyleTest, LookupInterpolatesAndExtrapolatesTheSortedTable)
{
    struct Case
    {
        double radius;
        // Non-zero extends the table beyond its first and last radius; with 0 a radius out there
        // gives kUndefined for both limits. Inside the table it makes no difference, as the last
        // case with 1500 shows.
        int outside;
        double minLength;
        double maxLength;
    };
    // For 450 the fraction is (450 - 400) / (500 - 400) = 0.5, so the shortest length is 60 + 0.5
    // * (30 - 60) = 45 and the longest 100 + 0.5 * (60 - 100) = 80.
    const Case cases[] = {
        {5000, 1, 20, 20},               // the last segment 3000..4000 is flat
        {200, 1, 80, 160},               // the first segment 250..300 is flat
        {5000, 0, kUndefined, kUndefined},
        {200, 0, kUndefined, kUndefined},
        {1100, 0, 25, 30},               // halfway between 1000 (30, 40) and 1200 (20, 20)
        {450, 0, 45, 80},                // halfway between 400 (60, 100) and 500 (30, 60)
        {375, 0, 70, 110},               // halfway between 350 (80, 120) and 400 (60, 100)
        {325, 0, 80, 140},               // halfway between 300 (80, 160) and 350 (80, 120)
        {1000, 0, 30, 40},               // on a row
        {4000, 0, 20, 20},               // the last row itself
        {250, 0, 80, 160},               // the first row itself
        {1500, 1, 20, 20},
    };
    // One style serves all the cases: the first lookup finds the rows in descending order, the
    // later ones find them sorted, and both have to give right results.
    Style style;
    for (const Case& c : cases)
    {
        // Zero is the expected result of no case, so a lookup that left its outputs alone would
        // fail. The undefined cases pass the tolerance check only because both sides are the same
        // double.
        double shortest = 0.0, longest = 0.0;
        style.getSpiralLength(c.radius, shortest, longest, c.outside);
        EXPECT_NEAR(shortest, c.minLength, 1e-9) << c.radius << " " << c.outside;
        EXPECT_NEAR(longest, c.maxLength, 1e-9) << c.radius << " " << c.outside;
    }
    // The lookup left the table in ascending order of radius.
    const AcArray<Style::SpiralLength>& table = style.spiralLengthArray();
    ASSERT_EQ(table.length(), 16);
    EXPECT_EQ(table.first().radius, 250);
    EXPECT_EQ(table.last().radius, 4000);
    // Strictly ascending, since no two default rows share a radius.
    for (int i = 0; i + 1 < table.length(); ++i)
        EXPECT_LT(table[i].radius, table[i + 1].radius);
    // The index refers to the sorted table. In the constructed order 1000 stood at 7, so the 8
    // depends on the lookups above having run first.
    EXPECT_EQ(style.findRadius(1000), 8); // 250 300 350 400 500 600 700 800 1000
    // A radius off by 1e-7 is no match, so findRadius() is no nearest-row search.
    EXPECT_EQ(style.findRadius(1000.0000001), -1);
}

// The result is the overlap of the two single ranges: the larger of the shortest lengths and the
// smaller of the longest ones. Without an overlap both limits are undefined.
TEST_F(ErrorStyleTest, TwoRadiiTakeTheNarrowerRange)
{
    Style style;
    double shortest = 0.0, longest = 0.0;
    // The larger minimum is 60 and the smaller maximum 40; as 60 > 40, nothing is left.
    style.getSpiralLength(400, 1000, shortest, longest, 0); // 60..100 and 30..40 do not overlap
    EXPECT_EQ(shortest, kUndefined);
    EXPECT_EQ(longest, kUndefined);
    style.getSpiralLength(500, 1000, shortest, longest, 0); // 30..60 and 30..40
    EXPECT_EQ(shortest, 30);
    EXPECT_EQ(longest, 40);
    // Ranges that only touch still count: the larger minimum and the smaller maximum are both 80.
    // The larger radius is passed first here, so the arguments need no order.
    style.getSpiralLength(450, 300, shortest, longest, 0); // 45..80 and 80..160
    EXPECT_EQ(shortest, 80);
    EXPECT_EQ(longest, 80);
    // Both radii lie between rows. 550 falls between 500 and 600, which hold the same limits, and
    // gives 30..60; the larger minimum 70 exceeds the smaller maximum 60.
    style.getSpiralLength(375, 550, shortest, longest, 0); // 70..110 and 30..60 do not overlap
    EXPECT_EQ(shortest, kUndefined);
    EXPECT_EQ(longest, kUndefined);
}

TEST_F(ErrorStyleTest, ATwoRowTableExtendsItsOneSegmentBothWays)
{
    Style style;
    style.spiralLengthArray().removeAll();
    // Appended in descending order, so the lookup has to sort before it can pick a segment.
    style.spiralLengthArray().append({200, 30, 60});
    style.spiralLengthArray().append({100, 10, 20});
    double shortest = 0.0, longest = 0.0;
    // The line through (100, 10) and (200, 30), and through (100, 20) and (200, 60).
    style.getSpiralLength(300, shortest, longest, 1);
    EXPECT_NEAR(shortest, 50, 1e-9);
    EXPECT_NEAR(longest, 100, 1e-9);
    // 50 below the first row: 10 - 10 and 20 - 20, so both limits reach zero.
    style.getSpiralLength(50, shortest, longest, 1);
    EXPECT_NEAR(shortest, 0, 1e-9);
    EXPECT_NEAR(longest, 0, 1e-9);
    style.getSpiralLength(150, shortest, longest, 0);
    EXPECT_NEAR(shortest, 20, 1e-9);
    EXPECT_NEAR(longest, 40, 1e-9);
}

TEST_F(ErrorStyleTest, SmallTablesAndEqualRadii)
{
    Style style;
    double shortest = 0.0, longest = 0.0;
    style.spiralLengthArray().removeAll();
    // An empty table has nothing to extend, so even with the outside flag set the limits are
    // undefined.
    style.getSpiralLength(500, shortest, longest, 1);
    EXPECT_EQ(shortest, kUndefined);
    EXPECT_EQ(longest, kUndefined);
    EXPECT_EQ(style.findRadius(500), -1);

    style.spiralLengthArray().append({500, 10, 20});
    style.getSpiralLength(700, shortest, longest, 1); // one row: its limits everywhere
    EXPECT_EQ(shortest, 10);
    EXPECT_EQ(longest, 20);
    // The same radius with the flag off: a single row covers only its own radius, and 700 is not
    // 500.
    style.getSpiralLength(700, shortest, longest, 0);
    EXPECT_EQ(shortest, kUndefined);

    // Equal radii: the first of them counts; the sort keeps their order.
    style.spiralLengthArray().removeAll();
    style.spiralLengthArray().append({300, 50, 60});
    style.spiralLengthArray().append({100, 10, 20});
    style.spiralLengthArray().append({300, 90, 99});
    // Halfway between 100 (10, 20) and the first 300 row (50, 60). Had the second 300 row been
    // taken, the result would be 50 and 59.5.
    style.getSpiralLength(200, shortest, longest, 0);
    EXPECT_NEAR(shortest, 30, 1e-9);
    EXPECT_NEAR(longest, 40, 1e-9);
    style.getSpiralLength(300, shortest, longest, 0);
    EXPECT_EQ(shortest, 50);
    // After the sort the 100 row is at 0, and the two 300 rows follow in the order they were
    // appended. An unstable sort could swap them and change which one counts.
    EXPECT_EQ(style.spiralLengthArray()[1].minLength, 50);
    EXPECT_EQ(style.spiralLengthArray()[2].minLength, 90);
    EXPECT_EQ(style.findRadius(300), 1);
}

TEST_F(ErrorStyleTest, CopiesCarryEveryMemberAndTheComponents)
{
    Style source;
    setEverything(source, layerZero(), textStandard());

    // Built with its defaults first, so the assignment has to replace sixteen rows by two and not
    // add to them.
    Style assigned;
    assigned = source;
    expectSameMembers(source, assigned);

    Style copied(source);
    expectSameMembers(source, copied);

    Style fromCopy;
    EXPECT_EQ(fromCopy.copyFrom(&source), Acad::eOk);
    expectSameMembers(source, fromCopy);

    // clone() returns a new object that belongs to the caller. Its class is checked before the
    // static_cast below relies on it.
    AcRxObject* cloned = source.clone();
    ASSERT_NE(cloned, nullptr);
    ASSERT_EQ(cloned->isA(), Style::desc());
    expectSameMembers(source, *static_cast<Style*>(cloned));
    // The components are copies, not shared.
    EXPECT_NE(static_cast<Style*>(cloned)->displayPlanSign(), source.displayPlanSign());
    delete cloned;

    // Another class is refused, the style untouched.
    AcDbXrecord plainObject;
    // planSignSize still being 3.0 after the refusal shows that the default was kept.
    Style untouched;
    EXPECT_EQ(untouched.copyFrom(&plainObject), Acad::eWrongObjectType);
    EXPECT_EQ(untouched.planSignSize(), 3.0);
}

TEST_F(ErrorStyleTest, FilingRoundTripsEveryField)
{
    Style source;
    setEverything(source, layerZero(), textStandard());
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    Style read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    // Reading has to use up exactly what was written; a field left over or left out would shift
    // everything that follows in a drawing.
    EXPECT_TRUE(filer.atEnd());
    expectSameMembers(source, read);
    // Filing the read style again also covers what expectSameMembers() does not look at.
    EXPECT_EQ(bytesOf(read), bytesOf(source));

    // The version written after the object-style part is 2.
    vdhost::DwgMemoryFiler head;
    ASSERT_EQ(source.VdDbObjectStyle::dwgOutFields(&head), Acad::eOk);
    filer.rewind();
    // Reads past the base class part, so that the next value in the stream is the version.
    Style skip;
    ASSERT_EQ(skip.VdDbObjectStyle::dwgInFields(&filer), Acad::eOk);
    Adesk::UInt32 version = 0;
    ASSERT_EQ(filer.readUInt32(&version), Acad::eOk);
    EXPECT_EQ(version, 2u);
}

TEST_F(ErrorStyleTest, Version1KeepsTheTableAndItsSwitch)
{
    vdhost::DwgMemoryFiler filer;
    writeVersion1(filer, 1, textStandard(), layerZero());
    filer.rewind();
    Style read;
    // The switch and the table are given values that are not defaults, because version 1 stores
    // neither. If reading reset them, the switch would be 0 and the table would not hold the
    // single row 123.
    read.setSpiralUseSpiralLengthArray(1);
    read.spiralLengthArray().removeAll();
    read.spiralLengthArray().append({123, 4, 5});
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    for (const RealMember& member : kRealMembers)
        EXPECT_EQ((read.*member.get)(), 7.0) << member.name;
    // Every stored switch was on, and the table switch was set on before reading.
    for (const FlagMember& member : kFlagMembers)
        EXPECT_EQ((read.*member.get)(), 1) << member.name;
    EXPECT_EQ(read.curveSameDegreeCount(), 5);
    EXPECT_EQ(read.spiralUseSpiralLengthArray(), 1);
    ASSERT_EQ(read.spiralLengthArray().length(), 1);
    EXPECT_EQ(read.spiralLengthArray()[0].radius, 123);

    // A fresh style reading version 1 keeps its sixteen default rows.
    filer.rewind();
    // The counterpart with nothing set beforehand: the same stream leaves the constructed rows and
    // the switched-off table as they were.
    Style fresh;
    ASSERT_EQ(fresh.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(fresh.spiralLengthArray().length(), 16);
    EXPECT_EQ(fresh.spiralUseSpiralLengthArray(), 0);
}

TEST_F(ErrorStyleTest, ANullBorderLayerReadsBackAsLayerZeroOfTheDrawingRead)
{
    // This filer is bound to a database, and that is where the reader finds the layer that
    // replaces a null id.
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, &db);
    writeVersion1(filer, 1, textStandard(), AcDbObjectId::kNull);
    filer.rewind();
    Style read;
    // A non-null id other than layer 0 is set first, so the result can't be a leftover of the
    // style's earlier state.
    read.setBorderLayerId(textStandard());
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.borderLayerId(), layerZero());

    // A stream of no drawing names no layer, although a drawing is working.
    vdhost::DwgMemoryFiler plain;
    writeVersion1(plain, 1, AcDbObjectId::kNull, AcDbObjectId::kNull);
    plain.rewind();
    Style unbound;
    ASSERT_EQ(unbound.dwgInFields(&plain), Acad::eOk);
    EXPECT_TRUE(unbound.borderLayerId().isNull());
}

TEST_F(ErrorStyleTest, ANewerVersionIsRefusedWithNothingChanged)
{
    vdhost::DwgMemoryFiler filer;
    // The current version is 2, so 3 is the first one the reader does not know.
    writeVersion1(filer, 3, textStandard(), layerZero());
    filer.rewind();
    Style read;
    // Taken before the read, so the comparison covers all the style files and not only single
    // members.
    const std::vector<std::uint8_t> before = bytesOf(read);
    EXPECT_EQ(read.dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_EQ(bytesOf(read), before);
}

TEST_F(ErrorStyleTest, ATableCountBeyondTheStreamFailsCleanly)
{
    Style source;
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    std::vector<std::uint8_t> bytes = filer.bytes();
    // The stream ends with the count (tag + Int32) and sixteen rows of three tagged doubles:
    // make the count claim a million rows.
    const size_t rowBytes = 16 * 3 * 9;
    // Has to have the width of the filed count, as its bytes overwrite the stored ones in place.
    const Adesk::Int32 huge = 1000000;
    // Keeps the unsigned subtraction below from wrapping round on a shorter stream.
    ASSERT_GE(bytes.size(), rowBytes + sizeof huge);
    // Points past the count's tag, which stays intact. The reader therefore accepts the value as
    // an Int32 and has to notice by itself that the rows are missing.
    const size_t countAt = bytes.size() - rowBytes - sizeof huge;
    std::memcpy(bytes.data() + countAt, &huge, sizeof huge);
    vdhost::DwgMemoryFiler damaged;
    damaged.setBytes(bytes);
    Style read;
    EXPECT_NE(read.dwgInFields(&damaged), Acad::eOk);
    EXPECT_EQ(read.spiralLengthArray().length(), 16); // the table was not emptied
}
// A drawing of the current project with numbered alignments in its alignment tree.
class ErrorStyleUpdateTest : public ::testing::Test
{
protected:
    // The order counts: the project data is set before the drawing is created, and the load
    // message goes out last, when the module is loaded and the document exists.
    void SetUp() override
    {
        acDocManager->closeAll();
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        const GUID project = {0x0F0E0D0C, 0x4321, 0x8765, {1, 2, 3, 4, 5, 6, 7, 8}};
        vdutSetProjectData(1, project);
        db = acDocManager->createDocument()->database();
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    }
    void TearDown() override
    {
        // Undoes what SetUp() set outside the fixture. The documents are closed before the modules
        // are unloaded, since the drawing holds objects whose classes live there.
        vdutSetProjectData(0, GUID{});
        acDocManager->closeAll();
        vdhost::unloadAllModules();
        vdhost::clearRedrawRequests();
    }
    // Once added, the object belongs to the database, so it is closed and not deleted. Callers
    // pass a new object and afterwards reach it only through the id.
    AcDbObjectId add(AcDbObject* object)
    {
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, object), Acad::eOk);
        object->close();
        return id;
    }
    // Borrowed from the document, so it is valid only until closeAll() and must not be deleted
    // here.
    AcDbDatabase* db = nullptr;
};

TEST_F(ErrorStyleUpdateTest, AReferencedStyleRegeneratesTheAlignments)
{
    const AcDbObjectId styleId = add(new Style);
    auto* alignment = new VdDbAlignment;
    alignment->setNumber(1);
    const AcDbObjectId alignmentId = add(alignment);

    // Drops any requests that adding the objects may have recorded, so that only those of
    // referenceUpdate() are counted.
    vdhost::clearRedrawRequests();
    {
        // The inner scope closes the style before the next block opens objects.
        AcDbObjectPointer<Style> style(styleId, AcDb::kForRead);
        ASSERT_EQ(style->referenceCount(), 0);
        style->referenceUpdate(); // nothing refers to it
    }
    EXPECT_TRUE(vdhost::updatedEntities().empty());

    {
        // Setting the id is what creates the reference counted below. The block ends the write
        // access, so the alignment is closed again before the style updates it.
        AcDbObjectPointer<VdDbAlignment> opened(alignmentId, AcDb::kForWrite);
        opened->setErrorStyleId(styleId);
    }
    {
        AcDbObjectPointer<Style> style(styleId, AcDb::kForRead);
        ASSERT_EQ(style->referenceCount(), 1);
        style->referenceUpdate();
    }
    // Exactly one entry is expected: the alignment, updated once.
    EXPECT_EQ(vdhost::updatedEntities(), (std::vector<AcDbObjectId>{alignmentId}));
}
} // namespace
} // namespace vdDbAlignmentErrorStyleTest
