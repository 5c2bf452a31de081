// The vertical-geometry band style: what a new style holds, the labelling modes, copies, the
// class record, and filing: the current record through the filer and a drawing file, records
// of older versions built by hand as their writers filed them, newer and damaged records.

#include "VgBandTestSupport.h"

#include "AbortRecorder.h"
#include "TempFolder.h"

#include "VdDbProfileViewStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityText.h"
#include "VdStFeatureData.h"
#include "VdStValueDistance.h"
#include "VdStValueGrade.h"

#include "db/AcDbDatabase.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxClass.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace vdDbProfileViewBandStyleVGTest
{
namespace
{
using Style = VdDbProfileViewBandStyleVG;
using Access = VdDbProfileViewBandStyleVGTestAccess;
// Turns the 40 degree default of the curve angle into the radians that graphCurveAngle returns.
constexpr double kPi = 3.14159265358979323846;

// The position in this list is the component's index in the style. Indices 0 to 2 belong to the
// base band style, 3 is the element borders, 4 to 8 the diagram, 9 to 23 the labels and 24 to 26
// the projection drawing. The tests address components by these numbers, so inserting a name means
// revising their index ranges.
const std::vector<std::wstring> kComponentNames = {
    L"Граница полоски",
    L"Граница заголовка",
    L"Текст заголовка",
    L"Границы элементов",
    L"Диаграмма - Восходящая прямая",
    L"Диаграмма - Нисходящая прямая",
    L"Диаграмма - Горизонтальная прямая",
    L"Диаграмма - Выпуклая кривая",
    L"Диаграмма - Вогнутая кривая",
    L"Подпись - Восходящая прямая",
    L"Подпись - Нисходящая прямая",
    L"Подпись - Горизонтальная прямая",
    L"Подпись - Выпуклая кривая",
    L"Подпись - Вогнутая кривая",
    L"Подпись - Выпуклая кривая ( + - )",
    L"Подпись - Выпуклая кривая ( + + )",
    L"Подпись - Выпуклая кривая ( - - )",
    L"Подпись - Выпуклая кривая ( 0 - )",
    L"Подпись - Выпуклая кривая ( + 0 )",
    L"Подпись - Вогнутая кривая ( - + )",
    L"Подпись - Вогнутая кривая ( - - )",
    L"Подпись - Вогнутая кривая ( + + )",
    L"Подпись - Вогнутая кривая ( 0 + )",
    L"Подпись - Вогнутая кривая ( - 0 )",
    L"Проектная графика \u2013 Подписи пикетажа",
    L"Проектная графика \u2013 Подписи прямых",
    L"Проектная графика \u2013 Подписи кривых",
};

// The fifteen layouts in the order of the class's table (numbers 1 to 15).
std::vector<VdRsLabelLayout*> layouts(Style& style)
{
    // Entry i is layout number i + 1, and its label component has index 9 + i: layout 6, the crest
    // curve ( + - ), is entry 5 here and component 14 in kComponentNames. The pointers refer to
    // members of the style and must not outlive it.
    return {&style.layoutUphillTangent(),
            &style.layoutDownhillTangent(),
            &style.layoutHorizontalTangent(),
            &style.layoutCrestCurve(),
            &style.layoutSagCurve(),
            &style.layoutCrestCurvePlusMinus(),
            &style.layoutCrestCurvePlusPlus(),
            &style.layoutCrestCurveMinusMinus(),
            &style.layoutCrestCurveStartZeroGrade(),
            &style.layoutCrestCurveEndZeroGrade(),
            &style.layoutSagCurveMinusPlus(),
            &style.layoutSagCurveMinusMinus(),
            &style.layoutSagCurvePlusPlus(),
            &style.layoutSagCurveStartZeroGrade(),
            &style.layoutSagCurveEndZeroGrade()};
}

// Collects the names in index order, so one comparison with kComponentNames checks the count, the
// order and the wording together.
std::vector<std::wstring> names(const Style& style)
{
    std::vector<std::wstring> result;
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        result.emplace_back(static_cast<const wchar_t*>(style.displayStyle2dAt(i)->name()));
    return result;
}

// Reads the hidden flag, which is separate from the visible flag returned by visible(). A
// component can be hidden and visible at once, as the projection components of a new style are.
std::vector<int> hidden(const Style& style)
{
    std::vector<int> result;
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        result.push_back(style.displayStyle2dAt(i)->isHidden());
    return result;
}

// Reads the visible flag. Records older than version 7 get their diagram components with this flag
// off, while the labelling mode leaves it alone.
std::vector<int> visible(const Style& style)
{
    std::vector<int> result;
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        result.push_back(style.displayStyle2dAt(i)->visible());
    return result;
}

// The name of each layout's first label ("" for an empty layout).
std::vector<std::wstring> firstLabels(Style& style)
{
    std::vector<std::wstring> result;
    // The count is tested first because an empty layout has no entry 0 to ask for a name.
    for (VdRsLabelLayout* layout : layouts(style))
        result.emplace_back(layout->count() > 0 ? static_cast<const wchar_t*>(layout->at(0)->name()) : L"");
    return result;
}

// Turns an object into the bytes of its record. The tests compare these bytes to show that two
// styles hold the same filed state, or that a refused read or copy left a style as it was.
std::vector<std::uint8_t> filed(const AcDbObject& object, AcDbDatabase* db)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// Feeds a record to the object and hands back the status unchecked, since some callers expect the
// read to fail. The tests of damaged records rely on a failed dwgInFieldsWhole leaving the object
// unaltered.
Acad::ErrorStatus read(AcDbObject& object, const std::vector<std::uint8_t>& bytes, AcDbDatabase* db)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    filer.setBytes(bytes);
    return object.dwgInFieldsWhole(&filer);
}

// The values an older record carries, each different from the defaults.
struct OldValues
{
    Adesk::Int32 gradePrecision = 3;
    bool curveVisibility = false;
    double projTangentTextHeight = 2.1;
    // Filed by versions 4 and 5 between the tangent and station text heights. 99.0 occurs nowhere
    // else, so a reader that failed to skip it would show it as the station text height.
    double discarded = 99.0;
    double projStationTextHeight = 2.2;
    double projMinTextHeight = 0.7;
    const wchar_t* gradeFormat = L"<[(gr_pc|P1)]>";
    const wchar_t* lengthFormat = L"<[(P3)]>";
    const wchar_t* stationFormat = L"<[(P1)]>";
    double projCurveTextHeight = 2.3;
    const wchar_t* radiusFormat = L"<[(P0)]>";
    const wchar_t* curveLengthFormat = L"<[(P4)]>";
    // Filed in this order from version 7 on. The first value comes back as graphTangentShift (0.4)
    // and the last as graphCurveAngle (0.5).
    double graph[6] = {0.4, 0.1, 0.9, 0.6, 0.2, 0.5};
    // The split flag is on and the automatic flag off, the opposite of both defaults. Reading the
    // two in the wrong order would therefore yield the default values and fail the version 8
    // checks.
    bool split = true;
    bool automatic = false;
    double small = 12.5;
};

// A record of the version as its writer filed it: the base record of a style whose plan list
// holds `components` entries (the base's three, then "Старый 3", "Старый 4" ...), the version,
// the version's layouts (layout n holds one label named "L<n>"), then its fields.
// Each old component's linetype scale is its stored index, so a test can follow it.
std::vector<std::uint8_t> oldRecord(AcDbDatabase* db, Adesk::UInt32 version, int components,
                                    const OldValues& v = OldValues{})
{
    // A present-day style serves as the source for the base part of the record; its component list
    // is rebuilt below to look like the old one.
    Style source;
    AcArray<VdRsDisplayStyle*>& list = Access::components(source);
    // Cuts the list back to the three base components. Each pointer is deleted before it leaves
    // the list, because nothing else here would release it. Asking for fewer than three components
    // still leaves three.
    while (list.length() > 3)
    {
        delete list.last();
        list.removeLast();
    }
    // The first added component gets index 3, so its name and linetype scale agree with its
    // position in the stored list. With components = 12 this adds indices 3 to 11.
    for (int i = 3; i < components; ++i)
    {
        auto* component = new VdRsDisplayStyle(CString(L"Старый ") + CString(std::to_wstring(i).c_str()), &source, 1, 0);
        component->setLinetypeScale(i);
        list.append(component);
    }

    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    // The qualified call bypasses virtual dispatch and files the base class part alone. A plain
    // dwgOutFields call would append the current version number and fields, and the old ones
    // written below could not follow.
    EXPECT_EQ(source.VdDbProfileViewBandStyle::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
    // Layouts are filed without their numbers, so a reader has to know the set from the version.
    // Version 2 adds 7 and 12 to the first set, version 3 adds 8 and 13, and version 7 adds the
    // generic curve layouts 4 and 5. Versions above 7, including the unsupported 9, get all
    // fifteen.
    std::vector<int> numbers;
    if (version == 1)
        numbers = {1, 2, 3, 6, 9, 10, 11, 14, 15};
    else if (version == 2)
        numbers = {1, 2, 3, 6, 7, 9, 10, 11, 12, 14, 15};
    else if (version <= 6)
        numbers = {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    else
        numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int number : numbers)
    {
        VdRsLabelLayout layout;
        auto* text = new VdRsLabelEntityText;
        // The label carries the layout's number, which lets firstLabels show where each stored
        // layout ended up.
        text->setName(CString(L"L") + CString(std::to_wstring(number).c_str()));
        EXPECT_EQ(layout.append(text), 1);
        layout.dwgOutFields(&filer);
    }
    // These two fields are filed by all versions, directly after the layouts.
    filer.writeInt32(v.gradePrecision);
    filer.writeBoolean(v.curveVisibility);
    if (version >= 4)
    {
        // Filed as true, yet the tests of versions 4 and 8 expect useProjectGraphic to be 0 after
        // reading.
        filer.writeBoolean(true);
        filer.writeDouble(v.projTangentTextHeight);
        // Version 6 dropped this value, so from there on the station height directly follows the
        // tangent height.
        if (version <= 5)
            filer.writeDouble(v.discarded);
        filer.writeDouble(v.projStationTextHeight);
        filer.writeDouble(v.projMinTextHeight);
        filer.writeString(v.gradeFormat);
        filer.writeString(v.lengthFormat);
        filer.writeString(v.stationFormat);
    }
    // The conditions from here on add up: a version 8 record passes through all of them, a version
    // 5 record stops after the radius format.
    if (version >= 5)
    {
        filer.writeDouble(v.projCurveTextHeight);
        filer.writeString(v.radiusFormat);
    }
    if (version >= 6)
        filer.writeString(v.curveLengthFormat);
    if (version >= 7)
    {
        for (double level : v.graph)
            filer.writeDouble(level);
        // The split flag sits between the six levels and the automatic flag, not at the end, so a
        // version 8 record is not simply a version 7 record with something appended.
        if (version >= 8)
            filer.writeBoolean(v.split);
        filer.writeBoolean(v.automatic);
        filer.writeDouble(v.small);
    }
    return filer.bytes();
}

class BandStyleVGTest : public VgBandTest
{
};

TEST_F(BandStyleVGTest, ANewStyleHoldsItsDefaults)
{
    Style style;
    EXPECT_DOUBLE_EQ(style.height(), 10.0);
    EXPECT_EQ(style.titleTextContent(), CString(L"Вертикальная геометрия"));
    EXPECT_EQ(style.drawLabelMode(), VdPf::kDrawLabelSimple);
    EXPECT_EQ(names(style), kComponentNames);
    // A new style is in simple mode, which hides the ten labels by grade signs (14 to 23). The
    // three projection components (24 to 26) are hidden as well.
    std::vector<int> expectedHidden(27, 0);
    for (int i = 14; i <= 26; ++i)
        expectedHidden[i] = 1;
    EXPECT_EQ(hidden(style), expectedHidden);
    EXPECT_EQ(visible(style), std::vector<int>(27, 1));

    EXPECT_EQ(style.gradePrecision(), 4);
    EXPECT_EQ(style.curveVisibility(), 1);
    EXPECT_EQ(style.useProjectGraphic(), 0);
    EXPECT_DOUBLE_EQ(style.projMinTextHeight(), 0.5);
    EXPECT_DOUBLE_EQ(style.projStationTextHeight(), 1.6);
    EXPECT_DOUBLE_EQ(style.projTangentTextHeight(), 1.6);
    EXPECT_DOUBLE_EQ(style.projCurveTextHeight(), 1.6);
    EXPECT_EQ(style.projStationFormat(), CString(L"<[(Uds_m|Fst_s|P0|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Or_s)]>"));
    // This and the next three formats are compared with those of freshly built value objects, so
    // the test follows the defaults of those classes instead of repeating their text.
    EXPECT_EQ(style.projTangentGradeFormat(), VdStValueGrade().formatString());
    EXPECT_EQ(style.projTangentLengthFormat(), VdStValueDistance().formatString());
    EXPECT_EQ(style.projCurveRadiusFormat(), VdStValueDistance().formatString());
    EXPECT_EQ(style.projCurveLengthFormat(), VdStValueDistance().formatString());
    EXPECT_DOUBLE_EQ(style.graphTangentShift(), 0.5);
    EXPECT_DOUBLE_EQ(style.graphCurveCrestShiftBottom(), 0.0);
    EXPECT_DOUBLE_EQ(style.graphCurveSagShiftTop(), 1.0);
    EXPECT_DOUBLE_EQ(style.graphCurveCrestShiftMiddle(), 0.7);
    EXPECT_DOUBLE_EQ(style.graphCurveSagShiftMiddle(), 0.3);
    // The angle is the result of a calculation, so it is compared with a tolerance of a few
    // rounding steps rather than exactly.
    EXPECT_NEAR(style.graphCurveAngle(), 40.0 * kPi / 180.0, 1e-15);
    EXPECT_EQ(style.graphAutoSmallSegmentLength(), 1);
    EXPECT_DOUBLE_EQ(style.graphSmallSegmentLength(), 20.0);
    EXPECT_EQ(style.graphCurveSplitSameSign(), 0);

    // The registry: the three tangent layouts serve both modes, the two generic curve layouts
    // the simple one, the ten by grade signs the extended one; none holds a label yet.
    const std::vector<VdRsLabelLayout*> all = layouts(style);
    const std::vector<int> simple = {0, 1, 2, 3, 4};
    ASSERT_EQ(style.layoutCount(VdPf::kDrawLabelSimple), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(style.layoutObjectAt(i, VdPf::kDrawLabelSimple), all[simple[i]]) << i;
    ASSERT_EQ(style.layoutCount(VdPf::kDrawLabelExtended), 13);
    // Positions 0 to 2 are the shared tangent layouts; from 3 on the index skips the two generic
    // curve layouts. Position 3 is therefore all[5], the crest ( + - ), and position 12 is
    // all[14], the sag ( - 0 ).
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(style.layoutObjectAt(i, VdPf::kDrawLabelExtended), all[i < 3 ? i : i + 2]) << i;
    EXPECT_EQ(style.layoutNameAt(0, VdPf::kDrawLabelSimple), CString(L"Восходящая прямая"));
    EXPECT_EQ(style.layoutNameAt(4, VdPf::kDrawLabelSimple), CString(L"Вогнутая кривая"));
    // Position 5 maps to all[7], so the name must be that of the crest ( - - ) layout; this ties
    // the names to the same order as the pointers.
    EXPECT_EQ(style.layoutNameAt(5, VdPf::kDrawLabelExtended), CString(L"Выпуклая кривая ( - - )"));
    EXPECT_EQ(style.layoutNameAt(12, VdPf::kDrawLabelExtended), CString(L"Вогнутая кривая ( - 0 )"));
    for (VdRsLabelLayout* layout : all)
    {
        EXPECT_EQ(layout->count(), 0);
        EXPECT_EQ(layout->useScale(), 0);
        EXPECT_EQ(layout->ownerStyle(), &style);
    }
}

TEST_F(BandStyleVGTest, TheModeHidesTheLabelsOfTheOtherMode)
{
    Style style;
    style.setDrawLabelMode(VdPf::kDrawLabelExtended);
    std::vector<int> expected(27, 0);
    // In extended mode the generic crest and sag labels (12 and 13) are hidden in place of the ten
    // labels by grade signs.
    expected[12] = expected[13] = 1;
    // The projection components stay hidden in both modes, so switching the labelling mode must
    // not bring them out.
    expected[24] = expected[25] = expected[26] = 1;
    EXPECT_EQ(hidden(style), expected);
    // Switching back must also unhide 12 and 13; a setter that merely added hidden flags would
    // fail here.
    style.setDrawLabelMode(VdPf::kDrawLabelSimple);
    expected.assign(27, 0);
    for (int i = 14; i <= 26; ++i)
        expected[i] = 1;
    EXPECT_EQ(hidden(style), expected);
    // Hiding keeps a component out of editors only; it stays visible.
    EXPECT_EQ(visible(style), std::vector<int>(27, 1));
}

TEST_F(BandStyleVGTest, TheSmallestTextHeightRefusesNegativeValues)
{
    Style style;
    // A refused value returns 0 and leaves the stored height at 0.5. Zero is the smallest value
    // accepted, so the limit lies just below it.
    EXPECT_EQ(style.setProjMinTextHeight(-0.0001), 0);
    EXPECT_DOUBLE_EQ(style.projMinTextHeight(), 0.5);
    EXPECT_EQ(style.setProjMinTextHeight(0.0), 1);
    EXPECT_DOUBLE_EQ(style.projMinTextHeight(), 0.0);
    EXPECT_EQ(style.setProjMinTextHeight(3.5), 1);
    EXPECT_DOUBLE_EQ(style.projMinTextHeight(), 3.5);
}

// A style with every field away from its default and a label in two layouts.
void changeEverything(Style& style)
{
    style.setGradePrecision(2);
    style.setCurveVisibility(0);
    // A record read back has this flag at 0, so tests that compare bytes across a read clear it on
    // the source first.
    style.setUseProjectGraphic(1);
    style.setProjMinTextHeight(0.8);
    // The station, tangent and curve heights get 2.5, 2.6 and 2.7, so that mixing them up in a
    // copy or a record changes the result.
    style.setProjStationTextHeight(2.5);
    style.setProjStationFormat(L"<[(P2)]>");
    style.setProjTangentTextHeight(2.6);
    style.setProjTangentGradeFormat(L"<[(gr_pc|P2)]>");
    style.setProjTangentLengthFormat(L"<[(P1)]>");
    style.setProjCurveTextHeight(2.7);
    style.setProjCurveRadiusFormat(L"<[(P0)]>");
    style.setProjCurveLengthFormat(L"<[(P3)]>");
    style.setGraphTangentShift(0.25);
    style.setGraphCurveCrestShiftBottom(0.1);
    style.setGraphCurveSagShiftTop(0.9);
    style.setGraphCurveCrestShiftMiddle(0.6);
    style.setGraphCurveSagShiftMiddle(0.4);
    style.setGraphCurveAngle(0.5);
    style.setGraphAutoSmallSegmentLength(0);
    style.setGraphSmallSegmentLength(15.0);
    style.setGraphCurveSplitSameSign(1);
    // This also changes the hidden flags of the components, so a copy or a read has to carry those
    // over as well as the mode.
    style.setDrawLabelMode(VdPf::kDrawLabelExtended);
    style.displayGraphSagCurve()->setVisible(0);
    auto* text = new VdRsLabelEntityText;
    text->setName(L"Мой текст");
    // This is layout number 13, entry 12 of layouts(), the one the tests look for after copying or
    // reading.
    EXPECT_EQ(style.layoutSagCurvePlusPlus().append(text), 1);
}

TEST_F(BandStyleVGTest, CopiesAreWholeAndRegisterTheirOwnLayouts)
{
    Style source;
    changeEverything(source);
    std::unique_ptr<Style> copy(static_cast<Style*>(source.clone()));
    ASSERT_NE(copy, nullptr);
    // A copy keeps the flag as it is, unlike a style read from a record, which comes back with 0.
    EXPECT_EQ(copy->useProjectGraphic(), 1);
    EXPECT_EQ(copy->drawLabelMode(), VdPf::kDrawLabelExtended);
    // Equal bytes cover the filed fields, components and layouts at once; what is not filed, such
    // as owners and callbacks, is checked separately below.
    EXPECT_EQ(filed(*copy, db), filed(source, db));
    const std::vector<VdRsLabelLayout*> own = layouts(*copy);
    ASSERT_EQ(copy->layoutCount(VdPf::kDrawLabelExtended), 13);
    // The registry holds pointers to layouts. If the clone had taken over the source's pointers,
    // it would edit the source's layouts and be left with dangling pointers once the source is
    // gone.
    EXPECT_EQ(copy->layoutObjectAt(3, VdPf::kDrawLabelExtended), own[5]);
    // Each layout must name the copy as its owner and have its four callbacks set, for these
    // connections are made per layout and do not travel with the filed data.
    for (VdRsLabelLayout* layout : own)
    {
        EXPECT_EQ(layout->ownerStyle(), copy.get());
        EXPECT_NE(layout->featureData().featureGetValueFunc(), nullptr);
        EXPECT_NE(layout->featureData().featureGetLocationFunc(), nullptr);
        EXPECT_NE(layout->featureData().featureGetDirectionOnLocationFunc(), nullptr);
        EXPECT_NE(layout->featureData().featureGetIsGraphReversedFunc(), nullptr);
    }
    // Connected once: the value and anchor lists are not doubled by the copy.
    EXPECT_EQ(own[0]->featureData().valueCount(), 8);
    EXPECT_EQ(own[0]->featureData().locationCount(), 12);
    // Curve layouts offer more values than tangent layouts, 30 against 8. A second connection
    // during copying would give 60 here and 16 there.
    EXPECT_EQ(own[3]->featureData().valueCount(), 30);
    EXPECT_EQ(own[3]->featureData().locationCount(), 13);
    EXPECT_EQ(own[12]->count(), 1);

    // The constructor has already registered the layouts of this style, so copyFrom must not
    // register them again: the simple count stays 5 instead of growing to 10.
    Style assigned;
    EXPECT_EQ(assigned.copyFrom(&source), Acad::eOk);
    EXPECT_EQ(filed(assigned, db), filed(source, db));
    EXPECT_EQ(assigned.layoutCount(VdPf::kDrawLabelSimple), 5);
    EXPECT_EQ(assigned.layoutObjectAt(0, VdPf::kDrawLabelSimple), &assigned.layoutUphillTangent());
}

TEST_F(BandStyleVGTest, CopyFromAnotherClassChangesNothing)
{
    Style style;
    changeEverything(style);
    const std::vector<std::uint8_t> before = filed(style, db);
    // A style as well, but not a band style, so the refusal has to come from a check of the class
    // and not just from a null test.
    VdDbProfileViewStyle other;
    EXPECT_EQ(style.copyFrom(&other), Acad::eWrongObjectType);
    EXPECT_EQ(style.copyFrom(nullptr), Acad::eWrongObjectType);
    EXPECT_EQ(filed(style, db), before);
}

TEST_F(BandStyleVGTest, TheClassRecordAndASecondRegistration)
{
    AcRxClass* cls = Style::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->name(), L"VdDbProfileViewBandStyleVG");
    ASSERT_NE(cls->myParent(), nullptr);
    EXPECT_STREQ(cls->myParent()->name(), L"VdDbProfileViewBandStyle");
    EXPECT_STREQ(cls->dxfName(), L"VDDBPROFILEVIEWBANDSTYLEVG");
    ASSERT_NE(cls->appName(), nullptr);
    // Looks for the description as a part of the application name, leaving the text around it
    // open.
    EXPECT_NE(std::wstring(cls->appName()).find(L"Стиль полоски вертикальной геометрии"), std::wstring::npos);
    // The object made by the class record belongs to the caller, hence the unique_ptr; the cast
    // then proves that the record creates this very class.
    std::unique_ptr<AcRxObject> made(cls->create());
    EXPECT_NE(Style::cast(made.get()), nullptr);

    AbortRecorder aborts;
    // Registering again must find the existing record and keep it: the descriptor pointer is
    // unchanged and no abort message is recorded.
    Style::rxInit();
    EXPECT_EQ(Style::desc(), cls);
    EXPECT_TRUE(aborts.messages().empty());

    // Another class under the name.
    AcRxDictionary* classes = acrxClassDictionary;
    AcRxClass* foreign = newAcRxClass(L"VgBandForeignStyle", L"AcRxObject");
    ASSERT_NE(foreign, nullptr);
    // atPut returns the entry it replaces, which confirms that the real class was registered under
    // the name until now.
    ASSERT_EQ(classes->atPut(L"VdDbProfileViewBandStyleVG", foreign), cls);
    Style::rxInit();
    EXPECT_EQ(aborts.messages(), std::vector<std::wstring>{L"Class mismatch"});
    // The real record goes back before the foreign one is deleted. In the other order the
    // dictionary would hold a dangling pointer for a moment, and without this step later tests
    // would find no valid class under the name.
    classes->atPut(L"VdDbProfileViewBandStyleVG", cls);
    deleteAcRxClass(foreign);
    EXPECT_EQ(classes->at(L"VdDbProfileViewBandStyleVG"), cls);
}

TEST_F(BandStyleVGTest, TheCurrentRecordReadsBackWholeButInFullMode)
{
    Style source;
    changeEverything(source);
    const std::vector<std::uint8_t> bytes = filed(source, db);
    Style read;
    // The function is named with its namespace because the local variable read hides it.
    ASSERT_EQ(vdDbProfileViewBandStyleVGTest::read(read, bytes, db), Acad::eOk);
    EXPECT_EQ(read.useProjectGraphic(), 0);
    EXPECT_EQ(read.layoutSagCurvePlusPlus().count(), 1);
    EXPECT_EQ(read.displayGraphSagCurve()->visible(), 0);
    EXPECT_EQ(hidden(read), hidden(source));
    // The source still has the flag set while the read style has it cleared; with both at 0 the
    // two records can be compared byte for byte.
    source.setUseProjectGraphic(0);
    EXPECT_EQ(filed(read, db), filed(source, db));
    // The read style's layouts are still its own and connected.
    EXPECT_EQ(read.layoutObjectAt(0, VdPf::kDrawLabelSimple), &read.layoutUphillTangent());
    // Reading replaces the content of a layout but must neither drop nor double its connected
    // values: 30, as for any sign-based curve layout.
    EXPECT_EQ(read.layoutSagCurvePlusPlus().featureData().valueCount(), 30);
}

TEST_F(BandStyleVGTest, AStyleSavesInADrawingFile)
{
    const AcDbObjectId id = addBandStyle([](Style& style) { changeEverything(style); });
    std::vector<std::uint8_t> before;
    {
        // The inner block closes the style before the drawing is saved, so it is no longer open
        // for writing when saveAs files it.
        AcDbObjectPointer<Style> style(id, AcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        style->setUseProjectGraphic(0);
        before = filed(*style.object(), db);
    }
    TempFolder folder("vd-band-vg");
    const std::filesystem::path file = folder / "band.vdw";
    ASSERT_EQ(db->saveAs(file.wstring().c_str()), Acad::eOk);
    // Neither default content nor a document is wanted: readDwgFile needs a database that was
    // created empty.
    AcDbDatabase again(false, true);
    ASSERT_EQ(again.readDwgFile(file.wstring().c_str()), Acad::eOk);
    AcDbObjectId readId;
    // An object id is valid only within its own database, whereas the handle is saved with the
    // drawing, so the style is found again through its handle.
    ASSERT_EQ(again.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
    AcDbObjectPointer<Style> read(readId, AcDb::kForRead);
    ASSERT_EQ(read.openStatus(), Acad::eOk);
    EXPECT_EQ(read->layoutSagCurvePlusPlus().count(), 1);
    EXPECT_EQ(read->drawLabelMode(), VdPf::kDrawLabelExtended);
    EXPECT_EQ(read->gradePrecision(), 2);
    EXPECT_DOUBLE_EQ(read->graphSmallSegmentLength(), 15.0);
    // Only the lengths are compared here; the getters above check a selection of the values.
    EXPECT_EQ(filed(*read.object(), &again).size(), before.size());
}

TEST_F(BandStyleVGTest, EachOlderVersionFilesItsOwnLayouts)
{
    // Layout n of the table holds "L<n>" when the version filed it.
    const std::map<Adesk::UInt32, std::vector<int>> filedLayouts = {
        {1, {1, 2, 3, 6, 9, 10, 11, 14, 15}},
        {2, {1, 2, 3, 6, 7, 9, 10, 11, 12, 14, 15}},
        {3, {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {6, {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {7, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    // The counts follow from the layouts: three base components plus one per filed layout give 12,
    // 14 and 16 for versions 1 to 3. Version 6 adds three projection components to the 16, and
    // version 7 has today's full list of 27.
    const std::map<Adesk::UInt32, int> components = {{1, 12}, {2, 14}, {3, 16}, {6, 19}, {7, 27}};
    for (const auto& [version, numbers] : filedLayouts)
    {
        SCOPED_TRACE(version);
        Style style;
        ASSERT_EQ(read(style, oldRecord(db, version, components.at(version)), db), Acad::eOk);
        // Layouts the version did not file must stay empty, so the expectation starts out blank
        // and is filled at number - 1: "L6" goes to entry 5.
        std::vector<std::wstring> expected(15, L"");
        for (int number : numbers)
            expected[number - 1] = L"L" + std::to_wstring(number);
        EXPECT_EQ(firstLabels(style), expected);
        // Lists older than version 4 get every own component renamed or added.
        if (version < 4)
        {
            EXPECT_EQ(names(style), kComponentNames);
        }
        EXPECT_EQ(style.gradePrecision(), 3);
        EXPECT_EQ(style.curveVisibility(), 0);
    }
}

TEST_F(BandStyleVGTest, AVersionOneRecordGetsTodaysComponents)
{
    Style style;
    ASSERT_EQ(read(style, oldRecord(db, 1, 12), db), Acad::eOk);
    EXPECT_EQ(names(style), kComponentNames);
    // The graph components come in switched off; the labels and projections visible.
    std::vector<int> expectedVisible(27, 1);
    // Index 3, the element borders, is switched off together with the five diagram components 4 to
    // 8.
    for (int i = 3; i <= 8; ++i)
        expectedVisible[i] = 0;
    EXPECT_EQ(visible(style), expectedVisible);
    // The same flags as in a new style: after reading, the labels added by the ladder are hidden
    // according to the simple mode too.
    std::vector<int> expectedHidden(27, 0);
    for (int i = 14; i <= 26; ++i)
        expectedHidden[i] = 1;
    EXPECT_EQ(hidden(style), expectedHidden);
    // Fields the version lacks keep the constructor's values.
    EXPECT_DOUBLE_EQ(style.projTangentTextHeight(), 1.6);
    EXPECT_DOUBLE_EQ(style.graphCurveCrestShiftMiddle(), 0.7);
    EXPECT_EQ(style.projStationFormat(), CString(L"<[(Uds_m|Fst_s|P0|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Or_s)]>"));
    // The old label components moved to the places of their layouts (their stored index as
    // linetype scale; 0 for the components the ladder added).
    const double added = VdRsDisplayStyle::kByEntityScale;
    // A version 1 record stores its nine labels at indices 3 to 11, for layouts 1, 2, 3, 6, 9, 10,
    // 11, 14 and 15. Layout 9 was stored at 7 and belongs at 8 + 9 = 17, the ninth entry here. The
    // six entries marked added are layouts that version lacked.
    const std::vector<double> expected = {3, 4, 5, added, added, 6, added, added, 7, 8, 9, added, added, 10, 11};
    std::vector<double> scales;
    for (int i = 9; i <= 23; ++i)
        scales.push_back(style.displayStyle2dAt(i)->linetypeScale());
    EXPECT_EQ(scales, expected);
}

TEST_F(BandStyleVGTest, VersionFourAndFiveProjectionRecords)
{
    const OldValues values;
    {
        SCOPED_TRACE("version 4");
        Style style;
        ASSERT_EQ(read(style, oldRecord(db, 4, 19, values), db), Acad::eOk);
        std::vector<std::wstring> expected = kComponentNames;
        // Reading version 4 leaves a 28th component for the radius labels behind today's 27;
        // version 5 ends with exactly the 27.
        expected.push_back(L"Проектная графика \u2013 Подписи радиусов");
        EXPECT_EQ(names(style), expected);
        // The double after the tangent text height is skipped, not stored.
        EXPECT_DOUBLE_EQ(style.projTangentTextHeight(), 2.1);
        // If the reader took the discarded double for this field, it would be 99.0 here and the
        // smallest height would be 2.2.
        EXPECT_DOUBLE_EQ(style.projStationTextHeight(), 2.2);
        EXPECT_DOUBLE_EQ(style.projMinTextHeight(), 0.7);
        EXPECT_EQ(style.projTangentGradeFormat(), CString(values.gradeFormat));
        EXPECT_EQ(style.projTangentLengthFormat(), CString(values.lengthFormat));
        EXPECT_EQ(style.projStationFormat(), CString(values.stationFormat));
        EXPECT_DOUBLE_EQ(style.projCurveTextHeight(), 1.6);
        EXPECT_EQ(style.useProjectGraphic(), 0);
    }
    {
        SCOPED_TRACE("version 5");
        Style style;
        ASSERT_EQ(read(style, oldRecord(db, 5, 20, values), db), Acad::eOk);
        EXPECT_EQ(names(style), kComponentNames);
        EXPECT_DOUBLE_EQ(style.projStationTextHeight(), 2.2);
        EXPECT_DOUBLE_EQ(style.projCurveTextHeight(), 2.3);
        EXPECT_EQ(style.projCurveRadiusFormat(), CString(values.radiusFormat));
        // The curve length format came with version 6, so a version 5 record leaves the default in
        // place.
        EXPECT_EQ(style.projCurveLengthFormat(), VdStValueDistance().formatString());
    }
}

TEST_F(BandStyleVGTest, VersionFourAndFiveKeepTheirProjectionComponentsByMeaning)
{
    // The stored order of versions 4 and 5: tangents (16), a component that went (17),
    // stations (18) and, in 5, curves (19); each keeps its own settings at its new place.
    for (const Adesk::UInt32 version : {4u, 5u})
    {
        SCOPED_TRACE(version);
        Style style;
        ASSERT_EQ(read(style, oldRecord(db, version, version == 4 ? 19 : 20), db), Acad::eOk);
        EXPECT_DOUBLE_EQ(style.displayProjStationLabel()->linetypeScale(), 18.0);
        EXPECT_DOUBLE_EQ(style.displayProjTangentLabel()->linetypeScale(), 16.0);
        // The component stored at 17 has no place today, so the whole list is searched: it must
        // not survive under another name either.
        for (int i = 0; i < style.displayStyle2dCount(); ++i)
            EXPECT_NE(style.displayStyle2dAt(i)->linetypeScale(), 17.0) << i;
        if (version == 5)
        {
            EXPECT_DOUBLE_EQ(style.displayProjCurveLabel()->linetypeScale(), 19.0);
        }
        else
        {
            // A new curve component; the radius component inserted by the ladder stays last.
            EXPECT_EQ(style.displayProjCurveLabel()->linetypeScale(), VdRsDisplayStyle::kByEntityScale);
            EXPECT_EQ(style.displayStyle2dAt(27)->linetypeScale(), VdRsDisplayStyle::kByEntityScale);
        }
        // The label components follow their layouts: old 3 to 5 are today's 9 to 11.
        EXPECT_DOUBLE_EQ(style.displayLabelUphillTangent()->linetypeScale(), 3.0);
        EXPECT_DOUBLE_EQ(style.displayLabelHorizontalTangent()->linetypeScale(), 5.0);
        // The thirteen stored labels occupy 3 to 15. As layouts 4 and 5 were not filed, index 6
        // holds layout 6, which moves to 14, and index 15 holds layout 15, which moves to 23.
        EXPECT_DOUBLE_EQ(style.displayLabelCrestCurvePlusMinus()->linetypeScale(), 6.0);
        EXPECT_DOUBLE_EQ(style.displayLabelSagCurveEndZeroGrade()->linetypeScale(), 15.0);
    }
}

TEST_F(BandStyleVGTest, AVersionSixRecordKeepsTheGraphDefaults)
{
    Style style;
    ASSERT_EQ(read(style, oldRecord(db, 6, 19), db), Acad::eOk);
    // The graph and label components are today's; the projection components keep their names.
    std::vector<std::wstring> expected = kComponentNames;
    // The last three stored components (16 to 18) move to 24 to 26 in their stored order, without
    // the reordering and renaming done for versions 4 and 5.
    expected[24] = L"Старый 16";
    expected[25] = L"Старый 17";
    expected[26] = L"Старый 18";
    EXPECT_EQ(names(style), expected);
    EXPECT_DOUBLE_EQ(style.graphTangentShift(), 0.5);
    EXPECT_DOUBLE_EQ(style.graphCurveCrestShiftBottom(), 0.0);
    EXPECT_DOUBLE_EQ(style.graphCurveSagShiftTop(), 1.0);
    EXPECT_DOUBLE_EQ(style.graphCurveCrestShiftMiddle(), 0.7);
    EXPECT_DOUBLE_EQ(style.graphCurveSagShiftMiddle(), 0.3);
    EXPECT_NEAR(style.graphCurveAngle(), 40.0 * kPi / 180.0, 1e-15);
    EXPECT_EQ(style.graphCurveSplitSameSign(), 0);
    EXPECT_EQ(style.graphAutoSmallSegmentLength(), 1);
    EXPECT_DOUBLE_EQ(style.graphSmallSegmentLength(), 20.0);
    // Version 6 filed no generic curve layouts, so the two simple-mode curve layouts come back
    // empty rather than filled from a sign-based one.
    EXPECT_EQ(style.layoutCrestCurve().count(), 0);
    EXPECT_EQ(style.layoutSagCurve().count(), 0);
    EXPECT_EQ(style.projCurveLengthFormat(), CString(L"<[(P4)]>"));
    for (int i = 3; i <= 8; ++i)
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), 0) << i;
}

TEST_F(BandStyleVGTest, VersionSevenHasNoSplitFlagAndEightFilesItBeforeTheAutomaticFlag)
{
    const OldValues values;
    {
        Style style;
        ASSERT_EQ(read(style, oldRecord(db, 7, 27, values), db), Acad::eOk);
        EXPECT_DOUBLE_EQ(style.graphTangentShift(), 0.4);
        EXPECT_DOUBLE_EQ(style.graphCurveAngle(), 0.5);
        // OldValues asks for the split flag to be on, but oldRecord files it from version 8 only,
        // so the default 0 remains. The automatic flag that follows must still be read from its
        // own place.
        EXPECT_EQ(style.graphCurveSplitSameSign(), 0);
        EXPECT_EQ(style.graphAutoSmallSegmentLength(), 0);
        EXPECT_DOUBLE_EQ(style.graphSmallSegmentLength(), 12.5);
    }
    {
        Style style;
        ASSERT_EQ(read(style, oldRecord(db, 8, 27, values), db), Acad::eOk);
        // Together with the next line this proves the order of the flags: swapped, they would come
        // back as 0 and 1.
        EXPECT_EQ(style.graphCurveSplitSameSign(), 1);
        EXPECT_EQ(style.graphAutoSmallSegmentLength(), 0);
        EXPECT_DOUBLE_EQ(style.graphSmallSegmentLength(), 12.5);
        EXPECT_EQ(style.useProjectGraphic(), 0);
    }
}

TEST_F(BandStyleVGTest, ANewerOrDamagedRecordChangesNothing)
{
    Style style;
    // The style starts away from its defaults, so both a partly applied record and a reset to
    // defaults would change the bytes compared after each failed read.
    changeEverything(style);
    style.setUseProjectGraphic(0);
    const std::vector<std::uint8_t> before = filed(style, db);

    // Version 9: refused with 301 right after the version.
    EXPECT_EQ(read(style, oldRecord(db, 9, 27), db), Acad::eMakeMeProxy);
    EXPECT_EQ(filed(style, db), before);
    // A version-1 record whose component list is too short for any of the ladder's steps.
    EXPECT_NE(read(style, oldRecord(db, 1, 10), db), Acad::eOk);
    // Ten components are two fewer than the twelve a version 1 record has. The steps that rework
    // the list must not have touched the style's own components before the failure.
    EXPECT_EQ(filed(style, db), before);
    // A record cut short in its fields.
    std::vector<std::uint8_t> cut = oldRecord(db, 8, 27);
    // Cutting at the end lets the base part, the layouts and most of the fields be read before the
    // data runs out, so a reader that stored values as it went along would be caught by the
    // comparison below.
    cut.resize(cut.size() - 6);
    EXPECT_NE(read(style, cut, db), Acad::eOk);
    EXPECT_EQ(filed(style, db), before);
    // A version-4 record with a list too short for its projection components.
    EXPECT_NE(read(style, oldRecord(db, 4, 17), db), Acad::eOk);
    // Seventeen components end at index 16, whereas version 4 keeps its projection components at
    // 16 to 18.
    EXPECT_EQ(filed(style, db), before);
}
} // namespace
} // namespace vdDbProfileViewBandStyleVGTest
