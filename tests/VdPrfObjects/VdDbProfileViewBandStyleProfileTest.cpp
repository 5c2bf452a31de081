// The profile-data band style as an object: its defaults, components and layouts, copying, and
// its filing with the ladder of older versions (streams built by hand as those versions wrote
// them) and in a drawing file.

#include "BandStyleProfileTestSupport.h"

#include "AbortRecorder.h"

#include "VdPfConstants.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

#include <filesystem>
#include <algorithm>
#include <map>
#include <unistd.h>

namespace vdDbProfileViewBandStyleProfileTest
{
using namespace bandStyleProfileTestSupport;
using Style = VdDbProfileViewBandStyleProfile;

// Tests address a component by its index in this list, so the order counts as much as the text.
// Indices 0 to 2 are the band border, title border and title text, 3 to 20 are the components that
// own a label layout of the same name, and 21 to 28 belong to the projection graphics. Inserting a
// name in the middle shifts the meaning of every index list below.
const std::vector<std::wstring> kNames = {
    L"Граница полоски",
    L"Граница заголовка",
    L"Текст заголовка",
    L"Точка начала",
    L"Километры",
    L"Пикеты",
    L"Дополнительные точки",
    L"Резаные пикеты",
    L"Неправильные пикеты",
    L"Точка конца",
    L"Вершины Профиля 1",
    L"Вершины Профиля 2",
    L"Точки ВГ Профиля 1",
    L"Точки ВГ Профиля 2",
    L"Точки нулевых работ",
    L"Экстремумы кривых Профиля 1 (+)",
    L"Экстремумы кривых Профиля 1 (-)",
    L"Экстремумы кривых Профиля 2 (+)",
    L"Экстремумы кривых Профиля 2 (-)",
    L"Пикетажные данные",
    L"Расстояния",
    L"Проектная графика – Километры",
    L"Проектная графика – Пикеты",
    L"Проектная графика – Отметки",
    L"Проектная графика – Рабочие отметки",
    L"Проектная графика – Расстояния – Подписи",
    L"Проектная графика – Расстояния – Границы",
    L"Проектная графика – Резаные пикеты – Подписи",
    L"Проектная графика – Резаные пикеты – Границы",
};
// Runs parallel to kNames, so both need 29 entries. Components 6, 8 and 10 to 20 start switched
// off, the others on.
const std::vector<int> kVisible = {1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0,
                                   0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};

// The component list a version filed: entries of kNames by index, each with its visible flag.
std::vector<std::pair<std::wstring, int>> listOf(std::initializer_list<int> indices)
{
    // The result keeps the order of the given indices, because that order is the one filed.
    // Indices are not range checked and must lie in 0 to 28. For example, {5, 6} gives the station
    // component with flag 1 and the additional points with flag 0.
    std::vector<std::pair<std::wstring, int>> list;
    for (int i : indices)
        list.emplace_back(kNames[i], kVisible[i]);
    return list;
}

// Every field at a value other than its default.
void setOthers(Style& s)
{
    // Touches scalar fields only. Height, component visibility and layout contents stay as they
    // were, so tests that need those changed as well call one of the createDefault methods or a
    // display setter afterwards. Later tests rely on some of these exact values, such as precision
    // 2 and the texts "ed" and "eq".
    s.setPrecision(2);
    s.setKilometreRatio(5);
    s.setKilometreShift(1);
    s.setStationDigit(3);
    s.setStationShift(1);
    s.setPointInterval(25.0);
    s.setStationUse(0);
    s.setPointUse(1);
    s.setProfile1UsePVI(1);
    s.setProfile2UsePVI(1);
    s.setProfile1UseVGP(0);
    s.setProfile2UseVGP(0);
    s.setStationDataUse(0);
    s.setEquationUse(1);
    s.setMuteDistance(20.0);
    s.setUseProjectGraphic(1);
    s.setProjectGraphicMode(Style::kProjGraphicDistance);
    s.setProjMinTextDist(0.3);
    // The six text heights from 3.1 to 3.6 and the six two-letter formats are all different from
    // one another. If filing or copying exchanged two neighbouring fields of the same kind, the
    // value would turn up in the wrong place instead of matching by chance.
    s.setProjKilometreTextHeight(3.1);
    s.setProjStationTextHeight(3.2);
    s.setProjKilometreFormat(L"km");
    s.setProjStationFormat(L"st");
    s.setProjElevationTextHeight(3.3);
    s.setProjElevationFormat(L"el");
    s.setProjElevationDifferenceTextHeight(3.4);
    s.setProjElevationDifferenceFormat(L"ed");
    s.setProjPointStart(0);
    s.setProjPointEnd(0);
    s.setProjPointKilometre(0);
    s.setProjPointStationMajor(0);
    s.setProjPointStationMinor(0);
    s.setProjPointStationMinorStep(7.5);
    s.setProjPointPVIProfile1(0);
    s.setProjPointPVIProfile2(0);
    s.setProjPointVGProfile1(0);
    s.setProjPointVGProfile2(0);
    s.setProjPointStationData(0);
    // This flag and setProjPointStationData get opposite values, 1 and 0. The record files the two
    // in the reverse of the order used here, so equal values would hide a mix-up between them.
    s.setProjPointIntersect(1);
    s.setProjPointExtremumProfile1(0);
    s.setProjPointExtremumProfile2(0);
    s.setProjDistanceTextHeight(3.5);
    s.setProjEquationTextHeight(3.6);
    s.setProjDistanceFormat(L"di");
    s.setProjEquationFormat(L"eq");
    s.setProjMinTextHeight(0.7);
    s.setIrregularPrecision(0.05);
    s.setDistanceSDPercent(0.5);
    s.setRoundDistance(0);
    s.setRoundDistancePrecision(2);
}

std::vector<std::uint8_t> filed(const Style& style)
{
    // Comparing two styles through these bytes covers whatever the record holds in one check.
    // State that lives outside the record, such as the layout registry and the owner pointers, has
    // to be checked separately, as the assignment test does.
    return filedBytes(style);
}

// The captions that the registry gives for a mode, in order.
std::vector<std::wstring> registryNames(const Style& style, VdPf::ViewBandDrawLabelMode mode)
{
    // Each mode has its own count and index range in the registry, so the mode is passed both to
    // the count and to the lookup.
    std::vector<std::wstring> names;
    for (int i = 0; i < style.layoutCount(mode); ++i)
        names.emplace_back(style.layoutNameAt(i, mode).GetString());
    return names;
}

// The kinds of the record's scalar fields 20 to 68 in filing order: Int32, Boolean, Double,
// String.
const char kFieldKinds[] = "IIBIBDBBBBBBBBDDBIBIDDDSSDSDSBBBBBDBBBBBBBBDDSSDD";

std::vector<int> numbers(std::initializer_list<std::pair<int, int>> ranges)
{
    // Both ends of a range are included and the ranges are joined in the order given. {{20, 34},
    // {38, 48}} gives 15 + 11 = 26 numbers, leaving out 35 to 37.
    std::vector<int> list;
    for (const auto& [first, last] : ranges)
        for (int i = first; i <= last; ++i)
            list.push_back(i);
    return list;
}

// The layouts and fields a version files, each layout empty and each field zero.
void writeBody(AcDbDwgFiler* filer, Adesk::UInt32 version)
{
    // Maps a version to its layout count and its field numbers in stored order. Version 1 holds
    // two doubles and nothing else, written as field 25 twice because only the kind matters here.
    // Version 3 may use the plain range although it stored fields 28 to 31 in another order: all
    // four are flags written as false, so the bytes come out the same.
    const std::map<Adesk::UInt32, std::pair<int, std::vector<int>>> body = {
        {1, {4, {25, 25}}},
        {2, {8, {20, 21, 23, 25, 26, 27, 30, 28, 31, 29, 32, 33, 34}}},
        {3, {8, numbers({{20, 34}})}},
        {4, {10, numbers({{20, 34}})}},
        {5, {12, numbers({{20, 34}})}},
        {6, {12, numbers({{20, 34}, {38, 48}, {63, 67}})}},
        {7, {13, numbers({{20, 34}, {38, 48}, {63, 68}})}},
        {8, {18, numbers({{20, 34}, {38, 68}})}},
        {9, {18, numbers({{20, 35}, {38, 68}})}},
        {10, {18, numbers({{20, 68}})}},
    };
    // The lookup uses at(), so a version without an entry throws instead of silently writing an
    // empty body.
    const auto& [layouts, fields] = body.at(version);
    // Layouts come before the scalar fields in the record, so this loop must stay ahead of the
    // next one.
    for (int i = 0; i < layouts; ++i)
        VdRsLabelLayout().dwgOutFields(filer);
    for (int field : fields)
    {
        // Field numbers start at 20, hence the offset: field 25 looks at position 5, which is 'D',
        // and a double is written. The kind decides how much a reader consumes, so one wrong
        // letter would misplace everything after it.
        switch (kFieldKinds[field - 20])
        {
        case 'I': filer->writeInt32(0); break;
        case 'B': filer->writeBoolean(false); break;
        case 'D': filer->writeDouble(0.0); break;
        default: filer->writeString(L""); break;
        }
    }
}

// The value of the record's field number `field` as text, for comparing what a ladder read.
std::wstring fieldText(const Style& s, int field)
{
    // Doubles become text with six decimals, such as 25.500000. Expected and actual values go
    // through the same conversion, so they can be compared as strings.
    auto d = [](double v) { return std::to_wstring(v); };
    auto i = [](long v) { return std::to_wstring(v); };
    auto t = [](const CString& v) { return std::wstring(v.GetString()); };
    // The case labels follow the same numbering as kFieldKinds. A new field needs both a letter
    // there and a case here, otherwise its text is "?" whatever the style holds.
    switch (field)
    {
    case 20: return i(s.precision());
    case 21: return i(s.kilometreRatio());
    case 22: return i(s.kilometreShift());
    case 23: return i(s.stationDigit());
    case 24: return i(s.stationShift());
    case 25: return d(s.pointInterval());
    case 26: return i(s.stationUse());
    case 27: return i(s.pointUse());
    case 28: return i(s.profile1UsePVI());
    case 29: return i(s.profile2UsePVI());
    case 30: return i(s.profile1UseVGP());
    case 31: return i(s.profile2UseVGP());
    case 32: return i(s.stationDataUse());
    case 33: return i(s.equationUse());
    case 34: return d(s.muteDistance());
    case 35: return d(s.distanceSDPercent());
    case 36: return i(s.roundDistance());
    case 37: return i(s.roundDistancePrecision());
    case 38: return i(s.useProjectGraphic());
    case 39: return i(s.projectGraphicMode());
    case 40: return d(s.projMinTextDist());
    case 41: return d(s.projKilometreTextHeight());
    case 42: return d(s.projStationTextHeight());
    case 43: return t(s.projKilometreFormat());
    case 44: return t(s.projStationFormat());
    case 45: return d(s.projElevationTextHeight());
    case 46: return t(s.projElevationFormat());
    case 47: return d(s.projElevationDifferenceTextHeight());
    case 48: return t(s.projElevationDifferenceFormat());
    case 49: return i(s.projPointStart());
    case 50: return i(s.projPointEnd());
    case 51: return i(s.projPointKilometre());
    case 52: return i(s.projPointStationMajor());
    case 53: return i(s.projPointStationMinor());
    case 54: return d(s.projPointStationMinorStep());
    case 55: return i(s.projPointPVIProfile1());
    case 56: return i(s.projPointPVIProfile2());
    case 57: return i(s.projPointVGProfile1());
    case 58: return i(s.projPointVGProfile2());
    // Fields 59 and 60 are filed with the intersection flag first and the station data flag
    // second, the reverse of the order in which setOthers assigns them.
    case 59: return i(s.projPointIntersect());
    case 60: return i(s.projPointStationData());
    case 61: return i(s.projPointExtremumProfile1());
    case 62: return i(s.projPointExtremumProfile2());
    case 63: return d(s.projDistanceTextHeight());
    case 64: return d(s.projEquationTextHeight());
    case 65: return t(s.projDistanceFormat());
    case 66: return t(s.projEquationFormat());
    case 67: return d(s.projMinTextHeight());
    case 68: return d(s.irregularPrecision());
    default: return L"?";
    }
}

TEST_F(BandStyleProfileTest, EachVersionReadsItsOwnFieldsAndKeepsTheOthers)
{
    // Supplies the expected value of each field that a version did not store, and also the value
    // that a written flag must differ from.
    const Style defaults;
    // What each version holds, by field number in stored order (the Part's table of versions).
    const std::map<Adesk::UInt32, std::vector<int>> stored = {
        {2, {20, 21, 23, 25, 26, 27, 30, 28, 31, 29, 32, 33, 34}},
        {3, {20, 21, 22, 23, 24, 25, 26, 27, 30, 28, 31, 29, 32, 33, 34}},
        {4, numbers({{20, 34}})},
        {5, numbers({{20, 34}})},
        {6, numbers({{20, 34}, {38, 48}, {63, 67}})},
        {7, numbers({{20, 34}, {38, 48}, {63, 68}})},
        {8, numbers({{20, 34}, {38, 68}})},
        {9, numbers({{20, 35}, {38, 68}})},
        {10, numbers({{20, 68}})},
    };
    // In the versions that file complete sets, the layouts match the component list minus the
    // three band components and the eight projection ones: version 2 has 11 names and 8 layouts,
    // version 8 has 29 names and 18 layouts. Version 7 is the exception, with 13 layouts even when
    // its list has 23 names.
    const std::map<Adesk::UInt32, int> layouts = {{2, 8}, {3, 8}, {4, 10}, {5, 12}, {6, 12}, {7, 13}, {8, 18}, {9, 18}, {10, 18}};
    // Indices into kNames. The list grows from 11 names in versions 2 and 3 to 13, 15 and 23, and
    // reaches the full 29 in version 8. It has to fit the version, because a list of a length the
    // version cannot hold is refused before any field can be checked.
    const std::map<Adesk::UInt32, std::vector<int>> lists = {
        {2, {0, 1, 2, 4, 5, 6, 7, 12, 13, 19, 20}},
        {3, {0, 1, 2, 4, 5, 6, 7, 12, 13, 19, 20}},
        {4, {0, 1, 2, 4, 5, 6, 7, 10, 11, 12, 13, 19, 20}},
        {5, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 19, 20}},
        {6, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}},
        {7, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}},
        {8, numbers({{0, 28}})},
        {9, numbers({{0, 28}})},
        {10, numbers({{0, 28}})},
    };
    for (const auto& [version, fields] : stored)
    {
        // All components are filed as visible here, since this test looks at scalar fields only.
        // Visibility after reading an old list has a test of its own.
        std::vector<std::pair<std::wstring, int>> list;
        for (int index : lists.at(version))
            list.emplace_back(kNames[static_cast<std::size_t>(index)], 1);
        // Every stored field gets a value of its own: numbers from its field number, flags the
        // opposite of their default, texts "f" and the number.
        const std::vector<std::uint8_t> bytes = olderStream(db, list, version, [&](AcDbDwgFiler* filer) {
            // The layouts are written empty, but their number must be exact: one too few or too
            // many and the reader would take layout data for fields or the reverse.
            for (int i = 0; i < layouts.at(version); ++i)
                VdRsLabelLayout().dwgOutFields(filer);
            for (int field : fields)
            {
                switch (kFieldKinds[field - 20])
                {
                // The graphic mode is an enumeration, so it gets 3 in place of its field number
                // 39. The expectation further down must make the same exception.
                case 'I': filer->writeInt32(field == 39 ? 3 : field); break;
                case 'B': filer->writeBoolean(fieldText(defaults, field) == L"0"); break;
                case 'D': filer->writeDouble(field + 0.5); break;
                default: filer->writeString((L"f" + std::to_wstring(field)).c_str()); break;
                }
            }
        });
        // A new target for each version, so a field the version lacks shows the default and not a
        // value left from the previous round.
        Style target;
        ASSERT_EQ(readBytes(target, bytes), Acad::eOk) << version;
        // Goes through all 49 fields and not just the stored ones. This catches a reader that
        // consumes the right bytes but puts them in the wrong member, and one that alters a field
        // its version does not have.
        for (int field = 20; field <= 68; ++field)
        {
            const bool held = std::count(fields.begin(), fields.end(), field) != 0;
            std::wstring expected = fieldText(defaults, field);
            if (held)
            {
                switch (kFieldKinds[field - 20])
                {
                case 'I': expected = std::to_wstring(field == 39 ? 3 : field); break;
                // For field 33 the default is 0, so true was written and this line expects 1. For
                // versions 9 and 10 that stands. For version 8 and below the stored flag has the
                // opposite meaning, so the check that follows turns the expectation back to 0.
                case 'B': expected = expected == L"0" ? L"1" : L"0"; break;
                case 'D': expected = std::to_wstring(field + 0.5); break;
                default: expected = L"f" + std::to_wstring(field); break;
                }
                // Stored the other way round before version 9.
                if (field == 33 && version <= 8)
                    expected = expected == L"0" ? L"1" : L"0";
            }
            EXPECT_EQ(fieldText(target, field), expected) << "version " << version << " field " << field;
        }
    }
}

TEST_F(BandStyleProfileTest, ANewStyleHasItsComponentsLayoutsAndDefaults)
{
    Style style;
    // Fixes both the order and the defaults of the components. The hand-built streams in the other
    // tests lean on the same two tables, so a change in the component set shows up here first.
    EXPECT_EQ(componentNames(style), kNames);
    EXPECT_EQ(componentVisibility(style), kVisible);
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        EXPECT_EQ(style.displayStyle2dAt(i)->isHidden(), 0) << i;
    // Ties named accessors to positions: the projection equation border is the last component,
    // index 28, and the start point is the first one after the three band components, index 3.
    EXPECT_EQ(style.displayProjEquationBorder(), style.displayStyle2dAt(28));
    EXPECT_EQ(style.displayStartPoint(), style.displayStyle2dAt(3));
    EXPECT_EQ(style.height(), 10.0);
    EXPECT_EQ(style.titleTextContent(), CString(L"Данные профиля"));

    // Every layout serves both modes, registered in member order under its component's name.
    const std::vector<std::wstring> layoutNames(kNames.begin() + 3, kNames.begin() + 21);
    EXPECT_EQ(registryNames(style, VdPf::kDrawLabelSimple), layoutNames);
    EXPECT_EQ(registryNames(style, VdPf::kDrawLabelExtended), layoutNames);
    // Comparing addresses proves that the registry points at the style's own members and not at
    // copies. Index 0 and index 17 are the two ends of the 18 layouts.
    EXPECT_EQ(style.layoutObjectAt(0, VdPf::kDrawLabelSimple), &style.layoutStartPoint());
    EXPECT_EQ(style.layoutObjectAt(17, VdPf::kDrawLabelExtended), &style.layoutDistance());
    // Every layout must know its style and share its text style from construction on, before any
    // createDefault call.
    for (VdRsLabelLayout* layout : Access::layouts(style))
    {
        EXPECT_EQ(layout->useScale().value(), 0);
        EXPECT_EQ(layout->ownerStyle(), &style);
        EXPECT_EQ(layout->textStyle().value(), style.textStyle());
    }

    EXPECT_EQ(style.precision(), 4);
    EXPECT_EQ(style.kilometreRatio(), 10);
    EXPECT_EQ(style.stationDigit(), 1);
    EXPECT_EQ(style.pointInterval(), 50.0);
    EXPECT_EQ(style.stationUse(), 1);
    EXPECT_EQ(style.pointUse(), 0);
    EXPECT_EQ(style.profile1UseVGP(), 1);
    EXPECT_EQ(style.stationDataUse(), 1);
    EXPECT_EQ(style.equationUse(), 0);
    EXPECT_EQ(style.muteDistance(), 100.0);
    EXPECT_EQ(style.useProjectGraphic(), 0);
    EXPECT_EQ(style.projectGraphicMode(), Style::kProjGraphicStation);
    EXPECT_EQ(style.projMinTextDist(), 0.2);
    EXPECT_EQ(style.projStationFormat(), CString(L"Uds_m|Fst_s|P2|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Ol_s"));
    EXPECT_EQ(style.projPointStationMinorStep(), 20.0);
    EXPECT_EQ(style.projPointIntersect(), 1);
    EXPECT_EQ(style.projMinTextHeight(), 0.5);
    EXPECT_EQ(style.irregularPrecision(), 0.01);
    EXPECT_EQ(style.distanceSDPercent(), 1.0);
    EXPECT_EQ(style.roundDistance(), 1);
    EXPECT_EQ(style.roundDistancePrecision(), 0);
    // A document is current: the settings-based formats are the drawing's value tokens.
    EXPECT_FALSE(style.projElevationFormat().IsEmpty());
    // The two elevation formats are compared with each other and not with a literal, because their
    // text comes from the settings of the current drawing. The distance and equation formats are
    // treated the same way.
    EXPECT_EQ(style.projElevationFormat(), style.projElevationDifferenceFormat());
    EXPECT_EQ(style.projDistanceFormat(), style.projEquationFormat());
    EXPECT_FALSE(style.projKilometreFormat().IsEmpty());
}

TEST_F(BandStyleProfileTest, EachGroupOfLayoutsOffersItsValuesAndAnchors)
{
    Style style;
    // Holds pointers into the local style, which has to outlive the list of cases.
    struct Case
    {
        VdRsLabelLayout* layout;
        std::vector<std::pair<std::wstring, VdSt::ValueType>> values;
        std::vector<unsigned long> anchors;
    };
    // Point-like components offer three anchors, a subset of the nine that segment-like components
    // offer: equations, irregular stations and distances.
    const std::vector<unsigned long> point = {81, 84, 87};
    const std::vector<unsigned long> grid = {80, 81, 82, 83, 84, 85, 86, 87, 88};
    const std::vector<std::pair<std::wstring, VdSt::ValueType>> pointValues = {
        {L"Значение пикета", VdSt::kValueStation},
        {L"Отметка Профиля 1", VdSt::kValueElevation},
        {L"Отметка Профиля 2", VdSt::kValueElevation},
        {L"Разность отметок Профиль 1 - Профиль 2", VdSt::kValueElevation},
        {L"Разность отметок Профиль 2 - Профиль 1", VdSt::kValueElevation}};
    // Takes the list by value and returns the changed copy, so pointValues and stationValues stay
    // intact and can be reused. The position must not exceed the list size. Position 5 in the
    // five-entry list appends, position 1 puts the new entry second.
    auto with = [](std::vector<std::pair<std::wstring, VdSt::ValueType>> list, std::size_t at,
                   std::pair<std::wstring, VdSt::ValueType> value) {
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), value);
        return list;
    };
    // Six values: the five common ones plus the length difference at the end. The kilometre layout
    // adds its number as the second entry and so reaches seven, the count that the assignment test
    // checks again on a copy.
    const auto stationValues = with(pointValues, 5, {L"Значение разности длин", VdSt::kValueDistance});
    const std::vector<Case> cases = {
        {&style.layoutStartPoint(), stationValues, point},
        {&style.layoutStation(), stationValues, point},
        {&style.layoutEndPoint(), stationValues, point},
        {&style.layoutKilometre(), with(stationValues, 1, {L"Номер километра", VdSt::kValueInteger}), point},
        {&style.layoutPoint(), pointValues, point},
        {&style.layoutStationData(), pointValues, point},
        {&style.layoutProfile2ExtremumMinus(), pointValues, point},
        {&style.layoutEquation(),
         {{L"Пикет начала", VdSt::kValueStation},
          {L"Пикет конца", VdSt::kValueStation},
          {L"Длина резаного пикета", VdSt::kValueDistance}},
         grid},
        {&style.layoutIrregular(),
         {{L"Пикет начала", VdSt::kValueStation},
          {L"Пикет конца", VdSt::kValueStation},
          {L"Длина неправильного пикета", VdSt::kValueDistance},
          {L"Разница длин пикетов", VdSt::kValueDistance},
          {L"Длина пикета по главной трассе", VdSt::kValueDistance}},
         grid},
        {&style.layoutDistance(),
         {{L"Пикет начала", VdSt::kValueStation},
          {L"Пикет конца", VdSt::kValueStation},
          {L"Расстояние", VdSt::kValueDistance},
          {L"Площадь Профиля 1", VdSt::kValueDouble},
          {L"Площадь Профиля 2", VdSt::kValueDouble},
          {L"Разность площади Профиль 1 - Профиль 2", VdSt::kValueDouble},
          {L"Разность площади Профиль 2 - Профиль 1", VdSt::kValueDouble}},
         grid},
        {&style.layoutProfile1PVI(),
         {{L"Номер точки перелома", VdSt::kValueInteger},
          {L"Пикет точки перелома", VdSt::kValueStation},
          {L"Отметка точки перелома", VdSt::kValueElevation},
          {L"Отметка на кривой", VdSt::kValueElevation},
          {L"Входной уклон", VdSt::kValueGrade},
          {L"Выходной уклон", VdSt::kValueGrade},
          {L"Разность уклонов", VdSt::kValueGrade},
          {L"Отметка другого профиля", VdSt::kValueElevation},
          {L"Разность отметок Этот - Другой", VdSt::kValueElevation},
          {L"Разность отметок Другой - Этот", VdSt::kValueElevation}},
         point},
    };
    for (const Case& c : cases)
    {
        // Captions, value types and anchors are compared in order, because callers address them by
        // index. A reordering fails here even if the set of values is unchanged.
        const VdStFeatureData& data = c.layout->featureData();
        std::vector<std::pair<std::wstring, VdSt::ValueType>> values;
        for (int i = 0; i < data.valueCount(); ++i)
        {
            values.emplace_back(data.valueAt(i)->name().GetString(), data.valueAt(i)->valueType());
            EXPECT_EQ(data.valueUseInEditor(i), 1);
        }
        EXPECT_EQ(values, c.values);
        std::vector<unsigned long> anchors;
        for (int i = 0; i < data.locationCount(); ++i)
            anchors.push_back(data.locationNumber(i));
        EXPECT_EQ(anchors, c.anchors);
        // A location callback is required of each of these layouts, while the direction and
        // reversal callbacks must stay null.
        EXPECT_NE(data.featureGetLocationFunc(), nullptr);
        EXPECT_EQ(data.featureGetDirectionOnLocationFunc(), nullptr);
        EXPECT_EQ(data.featureGetIsGraphReversedFunc(), nullptr);
    }
    // The PVI layouts answer through their own value callback.
    EXPECT_NE(style.layoutProfile1PVI().featureData().featureGetValueFunc(),
              style.layoutStation().featureData().featureGetValueFunc());
    // Both profiles' PVI layouts share one callback, so the function cannot be specific to a
    // single profile.
    EXPECT_EQ(style.layoutProfile2PVI().featureData().featureGetValueFunc(),
              style.layoutProfile1PVI().featureData().featureGetValueFunc());
    EXPECT_EQ(style.layoutEquation().featureData().locationCaption(0), CString(L"Верхняя линия - начало сегмента"));
}

TEST_F(BandStyleProfileTest, AssignmentCopiesEverythingAndRegistersTheTargetsOwnLayouts)
{
    Style source;
    setOthers(source);
    // Fills the layouts, which setOthers leaves alone, so that the comparison of entry counts
    // below has something to compare. Hiding the station component, which is visible by default,
    // does the same for the component flags.
    source.createDefault();
    source.displayStation()->setVisible(0);
    Style target;
    target = source;
    EXPECT_EQ(filed(target), filed(source));
    EXPECT_EQ(target.displayStation()->visible(), 0);
    EXPECT_EQ(target.layoutCount(VdPf::kDrawLabelSimple), Style::kLayoutCount);
    // Equal bytes do not show which layouts the registry refers to. A plain copy of registry
    // pointers would leave the target pointing into the source, which would break once the source
    // is destroyed. The loop therefore compares addresses with the target's own members and checks
    // the owner of each.
    const std::vector<VdRsLabelLayout*> own = Access::layouts(target);
    for (int i = 0; i < Style::kLayoutCount; ++i)
    {
        EXPECT_EQ(target.layoutObjectAt(i, VdPf::kDrawLabelSimple), own[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(own[static_cast<std::size_t>(i)]->ownerStyle(), &target);
        EXPECT_EQ(own[static_cast<std::size_t>(i)]->count(), Access::layouts(source)[static_cast<std::size_t>(i)]->count());
    }
    // The copy's feature data is the kind's, not an empty one.
    EXPECT_EQ(target.layoutKilometre().featureData().valueCount(), 7);

    // The unique_ptr owns the clone, and the cast pointer only borrows it. Registry index 3 is the
    // additional points layout, component 6 in kNames.
    std::unique_ptr<AcRxObject> cloned(source.clone());
    auto* copy = Style::cast(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(filed(*copy), filed(source));
    EXPECT_EQ(copy->layoutObjectAt(3, VdPf::kDrawLabelExtended), &copy->layoutPoint());
}

TEST_F(BandStyleProfileTest, CopyFromTakesOnlyAProfileDataBandStyle)
{
    Style source;
    setOthers(source);
    Style target;
    // No createDefault call is needed here: the scalar fields alone make the source's bytes differ
    // from those of a new style.
    EXPECT_EQ(target.copyFrom(&source), Acad::eOk);
    EXPECT_EQ(filed(target), filed(source));

    Style untouched;
    const std::vector<std::uint8_t> before = filed(untouched);
    // Another style class, but not a profile data band style. It must give eWrongObjectType while
    // null gives eNullObjectPointer, and neither call may leave a partial copy behind, which the
    // byte comparison confirms.
    VdDbProfileViewStyle other;
    EXPECT_EQ(untouched.copyFrom(&other), Acad::eWrongObjectType);
    EXPECT_EQ(untouched.copyFrom(nullptr), Acad::eNullObjectPointer);
    EXPECT_EQ(filed(untouched), before);
}

TEST_F(BandStyleProfileTest, EveryFieldRoundTripsAtTheCurrentVersion)
{
    Style source;
    setOthers(source);
    // Gives the record a height of 12 where a new style has 10, and puts an elevation entry into
    // the station layout. Without it the base height and the layout contents would match a new
    // target even if they were not read.
    source.createDefaultElevation();
    Style target;
    ASSERT_EQ(readBytes(target, filed(source)), Acad::eOk);
    EXPECT_EQ(filed(target), filed(source));
    // Filed in swapped order, read back each to its own field.
    EXPECT_EQ(target.projPointIntersect(), 1);
    EXPECT_EQ(target.projPointStationData(), 0);
    EXPECT_EQ(target.projectGraphicMode(), Style::kProjGraphicDistance);
    EXPECT_EQ(target.projElevationDifferenceFormat(), CString(L"ed"));
    EXPECT_EQ(target.height(), 12.0);
    EXPECT_EQ(entityNames(target.layoutStation()), std::vector<std::wstring>{L"Отметка (Профиль 1)"});
    // The value list is still complete after reading: the five common values and the length
    // difference.
    EXPECT_EQ(target.layoutStation().featureData().valueCount(), 6);
}

TEST_F(BandStyleProfileTest, OlderComponentListsAreBroughtToTheCurrentOnes)
{
    // Per version: the list it filed and the visible flags the missing components get.
    struct Case
    {
        Adesk::UInt32 version;
        std::vector<std::pair<std::wstring, int>> list;
        std::vector<int> visible;
    };
    // Indices 0 to 2 stand at the front of every version's list, so joined adds just the
    // components that differ between versions.
    auto base = listOf({0, 1, 2});
    auto joined = [&](std::initializer_list<int> indices) {
        auto list = base;
        // Appends to a copy of base, so one case does not affect the next.
        auto own = listOf(indices);
        list.insert(list.end(), own.begin(), own.end());
        return list;
    };
    // Components created by the adaptation: the extremum and zero-work ones off, the
    // irregular stations on, the projection ones off when versions 1 to 5 lacked them.
    std::vector<int> fromFive = kVisible;
    // Switches off the eight projection components. They are on in a new style, but one created
    // while reading versions 1 to 5 must not start drawing something the old drawing did not show.
    for (int i = 21; i <= 28; ++i)
        fromFive[static_cast<std::size_t>(i)] = 0;
    fromFive[8] = 1;
    std::vector<int> fromSix = kVisible;
    // Version 6 filed the projection components itself, so their flags come from the stream and
    // stay 1. The irregular stations are still missing from its list and are created switched on,
    // unlike in a new style, where index 8 is off.
    fromSix[8] = 1;
    std::vector<int> fromOne = fromFive;
    fromOne[19] = 1; // appended on
    fromOne[20] = 1;
    std::vector<std::pair<std::wstring, int>> one = joined({5, 6, 12, 13});
    // Gives the four components after the base ones names that match nothing in kNames. They must
    // still end up as components 5, 6, 12 and 13 with the current captions, so version 1 has to be
    // matched by position and not by name.
    for (std::size_t i = 3; i < one.size(); ++i)
        one[i].first = L"старое имя " + std::to_wstring(i);
    const std::vector<Case> cases = {
        {1, one, fromOne},
        {2, joined({4, 5, 6, 7, 12, 13, 19, 20}), fromFive},
        {3, joined({4, 5, 6, 7, 12, 13, 19, 20}), fromFive},
        {4, joined({4, 5, 6, 7, 10, 11, 12, 13, 19, 20}), fromFive},
        {5, joined({3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 19, 20}), fromFive},
        {6, joined({3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}), fromSix},
        {7, joined({3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}), fromSix},
        {7, joined({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}), kVisible},
        {8, listOf({0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}),
         kVisible},
    };
    // Version 7 occurs twice, with 23 names and with 24. With the irregular stations in the list
    // their filed flag 0 is kept, and without them the component is created with 1. The full list
    // of version 8 passes through unchanged.
    for (const Case& c : cases)
    {
        const std::vector<std::uint8_t> bytes =
            olderStream(db, c.list, c.version, [&](AcDbDwgFiler* filer) { writeBody(filer, c.version); });
        Style target;
        ASSERT_EQ(readBytes(target, bytes), Acad::eOk) << c.version;
        // Whatever the version filed, the result must have all 29 components in the current order,
        // since the display accessors go by position.
        EXPECT_EQ(componentNames(target), kNames) << c.version;
        EXPECT_EQ(componentVisibility(target), c.visible) << c.version;
    }
}

TEST_F(BandStyleProfileTest, AComponentListItsVersionCannotHoldIsRefusedWithNothingChanged)
{
    Style target;
    setOthers(target);
    const std::vector<std::uint8_t> before = filed(target);
    // Each pair is a version and a list length it does not accept. Version 7 takes 23 or 24 names,
    // so 22 and 25 fall just outside on either side. Version 6 takes 23, version 10 takes 29 and
    // version 1 takes 7.
    for (const auto& [version, count] : std::vector<std::pair<Adesk::UInt32, int>>{{7, 25}, {7, 22}, {6, 24}, {10, 28}, {1, 11}})
    {
        std::vector<std::pair<std::wstring, int>> list;
        for (int i = 0; i < count; ++i)
            list.emplace_back(L"К" + std::to_wstring(i), 1);
        // No layouts or fields are written, as the reader is expected to give up on the list.
        const std::vector<std::uint8_t> bytes = olderStream(db, list, version, [](AcDbDwgFiler*) {});
        EXPECT_EQ(readBytes(target, bytes), Acad::eDwgObjectImproperlyRead) << version << " " << count;
        // The same target goes through all rounds, so this also shows that one refused stream
        // leaves no trace for the next. A reader must therefore check the list before it changes
        // the style.
        EXPECT_EQ(filed(target), before);
    }
}

TEST_F(BandStyleProfileTest, ANewerVersionIsRefusedAndVersionZeroReadsNothingOfItsOwn)
{
    Style target;
    setOthers(target);
    const std::vector<std::uint8_t> before = filed(target);
    // Version 11 is one above the current 10 and carries a complete component list, so the version
    // is the reason for the refusal. The status asks for a proxy object, and the target must keep
    // its bytes.
    const std::vector<std::uint8_t> newer =
        olderStream(db, listOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                23, 24, 25, 26, 27, 28}),
                    11, [](AcDbDwgFiler* filer) { filer->writeInt32(7); });
    EXPECT_EQ(readBytes(target, newer), Acad::eMakeMeProxy);
    EXPECT_EQ(filed(target), before);

    const std::vector<std::uint8_t> zero =
        olderStream(db, listOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                23, 24, 25, 26, 27, 28}),
                    0, [](AcDbDwgFiler*) {});
    // Version 0 reads successfully but holds no fields of this class, so precision 2 and the text
    // "eq" set before the read survive.
    EXPECT_EQ(readBytes(target, zero), Acad::eOk);
    EXPECT_EQ(target.precision(), 2);
    EXPECT_EQ(target.projEquationFormat(), CString(L"eq"));
    EXPECT_EQ(target.height(), 10.0); // the base record of the stream
}

TEST_F(BandStyleProfileTest, VersionOneKeepsTheSecondIntervalAndFillsItsFourLayouts)
{
    const std::vector<std::uint8_t> bytes =
        olderStream(db, listOf({0, 1, 2, 5, 6, 12, 13}), 1, [](AcDbDwgFiler* filer) {
            // The four layouts are filed for station, point and the two VGP components. A
            // different mark in each shows which layout the reader put it into.
            for (const wchar_t* mark : {L"station", L"point", L"vgp1", L"vgp2"})
                writeMarkedLayout(filer, mark);
            // Two intervals are stored and the second one wins. With 30 first, 25 second and a
            // default of 50, a result of 25 can come only from the second.
            filer->writeDouble(30.0);
            filer->writeDouble(25.0);
        });
    Style target;
    // Gives the layouts content before reading, so the test can tell a layout that was overwritten
    // from one that was left alone. The kilometre layout, absent from version 1, must still show
    // its default entry.
    target.createDefault();
    ASSERT_EQ(readBytes(target, bytes), Acad::eOk);
    EXPECT_EQ(target.pointInterval(), 25.0);
    EXPECT_EQ(target.precision(), 4);
    EXPECT_EQ(entityNames(target.layoutStation()), std::vector<std::wstring>{L"station"});
    EXPECT_EQ(entityNames(target.layoutPoint()), std::vector<std::wstring>{L"point"});
    EXPECT_EQ(entityNames(target.layoutProfile1VGP()), std::vector<std::wstring>{L"vgp1"});
    EXPECT_EQ(entityNames(target.layoutProfile2VGP()), std::vector<std::wstring>{L"vgp2"});
    // Layouts the version did not file keep what they held; the registry is the style's.
    EXPECT_EQ(entityNames(target.layoutKilometre()), std::vector<std::wstring>{L"Значение пикета"});
    // Registry index 2 must still lead to the target's own station layout. Reading replaces the
    // contents of a layout, not the object that the registry points to.
    EXPECT_EQ(target.layoutObjectAt(2, VdPf::kDrawLabelSimple), &target.layoutStation());
    EXPECT_EQ(target.layoutStation().featureData().valueCount(), 6);
}

TEST_F(BandStyleProfileTest, VersionsTwoAndThreeStoreTheProfileSwitchesInTheirOwnOrder)
{
    for (Adesk::UInt32 version : {2u, 3u})
    {
        const std::vector<std::uint8_t> bytes =
            olderStream(db, listOf({0, 1, 2, 4, 5, 6, 7, 12, 13, 19, 20}), version, [&](AcDbDwgFiler* filer) {
                // The eight layouts follow the order of the component list without its first three
                // entries: kilometre, station, point, equation, the two VGP ones, station data and
                // distance.
                for (const wchar_t* mark : {L"km", L"st", L"pt", L"eq", L"v1", L"v2", L"sd", L"di"})
                    writeMarkedLayout(filer, mark);
                filer->writeInt32(3);        // precision
                filer->writeInt32(20);       // kilometreRatio
                if (version == 3)
                    filer->writeBoolean(true); // kilometreShift
                filer->writeInt32(2);        // stationDigit
                if (version == 3)
                    filer->writeBoolean(true); // stationShift
                filer->writeDouble(10.0);    // pointInterval
                filer->writeBoolean(false);  // stationUse
                filer->writeBoolean(true);   // pointUse
                // These versions group the four switches by profile, while the current record
                // files both PVI switches first and then both VGP ones. The values false, true,
                // true, false are chosen so that reading them in the current order would get all
                // four wrong: PVI 0 and 1, VGP 1 and 0, where 1 and 0, 0 and 1 are expected.
                filer->writeBoolean(false);  // profile 1 VGP
                filer->writeBoolean(true);   // profile 1 PVI
                filer->writeBoolean(true);   // profile 2 VGP
                filer->writeBoolean(false);  // profile 2 PVI
                filer->writeBoolean(false);  // stationDataUse
                filer->writeBoolean(false);  // equationUse, stored the other way round
                filer->writeDouble(40.0);    // muteDistance
            });
        Style target;
        ASSERT_EQ(readBytes(target, bytes), Acad::eOk) << version;
        EXPECT_EQ(target.precision(), 3);
        EXPECT_EQ(target.kilometreRatio(), 20);
        // Version 2 has no shift fields and must not consume any bytes for them. Taking one would
        // move every later field, so the checks below also guard the reading position.
        EXPECT_EQ(target.kilometreShift(), version == 3 ? 1 : 0);
        EXPECT_EQ(target.stationShift(), version == 3 ? 1 : 0);
        EXPECT_EQ(target.stationDigit(), 2);
        EXPECT_EQ(target.pointInterval(), 10.0);
        EXPECT_EQ(target.stationUse(), 0);
        EXPECT_EQ(target.pointUse(), 1);
        EXPECT_EQ(target.profile1UseVGP(), 0);
        EXPECT_EQ(target.profile1UsePVI(), 1);
        EXPECT_EQ(target.profile2UseVGP(), 1);
        EXPECT_EQ(target.profile2UsePVI(), 0);
        EXPECT_EQ(target.stationDataUse(), 0);
        EXPECT_EQ(target.equationUse(), 1);
        EXPECT_EQ(target.muteDistance(), 40.0);
        EXPECT_EQ(entityNames(target.layoutKilometre()), std::vector<std::wstring>{L"km"});
        EXPECT_EQ(entityNames(target.layoutEquation()), std::vector<std::wstring>{L"eq"});
        EXPECT_EQ(entityNames(target.layoutProfile2VGP()), std::vector<std::wstring>{L"v2"});
        EXPECT_EQ(entityNames(target.layoutDistance()), std::vector<std::wstring>{L"di"});
        EXPECT_EQ(target.projMinTextDist(), 0.2); // not in these versions
    }
}

// A current record's body with the version's fields only: layouts per the version, then fields.
std::vector<std::uint8_t> versionEightOrNine(AcDbDatabase* db, Adesk::UInt32 version, bool equationUse)
{
    return olderStream(db, listOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                   22, 23, 24, 25, 26, 27, 28}),
                       version, [&](AcDbDwgFiler* filer) {
                           // The parts below follow the field numbers 20 to 34 and 38 to 68, with
                           // 35 only in version 9. Fields 36 and 37, the distance rounding, are
                           // absent from both versions.
                           for (int i = 0; i < Style::kLayoutCount; ++i)
                               VdRsLabelLayout().dwgOutFields(filer);
                           filer->writeInt32(4);
                           filer->writeInt32(10);
                           filer->writeBoolean(false);
                           filer->writeInt32(1);
                           filer->writeBoolean(false);
                           filer->writeDouble(50.0);
                           // Fields 26 to 32, all true. Field 33, the equation switch, follows
                           // separately because it is the one under test.
                           for (int i = 0; i < 7; ++i)
                               filer->writeBoolean(true);
                           filer->writeBoolean(equationUse);
                           filer->writeDouble(100.0);
                           if (version == 9)
                               filer->writeDouble(0.25); // distanceSDPercent
                           filer->writeBoolean(true);    // useProjectGraphic
                           filer->writeInt32(2);         // projectGraphicMode
                           filer->writeDouble(0.4);      // projMinTextDist
                           for (int i = 0; i < 2; ++i)
                               filer->writeDouble(2.0);
                           filer->writeString(L"k");
                           filer->writeString(L"s");
                           filer->writeDouble(2.0);
                           filer->writeString(L"e");
                           filer->writeDouble(2.0);
                           filer->writeString(L"d");
                           for (int i = 0; i < 5; ++i)
                               filer->writeBoolean(true);
                           filer->writeDouble(20.0);
                           // Fields 55 to 62. Position 4 is field 59, the intersection flag, and
                           // it alone is false, so it can be told apart from the station data flag
                           // right after it.
                           for (int i = 0; i < 8; ++i)
                               filer->writeBoolean(i != 4); // projPointIntersect off
                           filer->writeDouble(2.0);
                           filer->writeDouble(2.0);
                           filer->writeString(L"dist");
                           filer->writeString(L"eqn");
                           filer->writeDouble(0.5);
                           filer->writeDouble(0.02); // irregularPrecision
                       });
}

TEST_F(BandStyleProfileTest, TheEquationSwitchWasStoredTheOtherWayRoundBeforeVersionNine)
{
    // Tries both stored values, so a reader that ignores the flag and leaves the default 0 fails
    // in one of the rounds.
    for (bool stored : {true, false})
    {
        Style eight;
        ASSERT_EQ(readBytes(eight, versionEightOrNine(db, 8, stored)), Acad::eOk);
        EXPECT_EQ(eight.equationUse(), stored ? 0 : 1);
        // Version 8 does not store the percentage, so the default 1.0 remains, while version 9
        // must yield the written 0.25. The extra double in version 9 also moves all later fields,
        // which the common checks below would reveal.
        EXPECT_EQ(eight.distanceSDPercent(), 1.0);
        Style nine;
        ASSERT_EQ(readBytes(nine, versionEightOrNine(db, 9, stored)), Acad::eOk);
        EXPECT_EQ(nine.equationUse(), stored ? 1 : 0);
        EXPECT_EQ(nine.distanceSDPercent(), 0.25);
        // Both versions must agree on everything after the percentage field. The last field of the
        // body, the irregular precision of 0.02, matches only if nothing before it was skipped or
        // read twice.
        for (const Style* style : {&eight, &nine})
        {
            EXPECT_EQ(style->useProjectGraphic(), 1);
            EXPECT_EQ(style->projectGraphicMode(), Style::kProjGraphicElevationDifference);
            EXPECT_EQ(style->projMinTextDist(), 0.4);
            EXPECT_EQ(style->projElevationDifferenceFormat(), CString(L"d"));
            EXPECT_EQ(style->projPointIntersect(), 0);
            EXPECT_EQ(style->projPointStationData(), 1);
            EXPECT_EQ(style->projEquationFormat(), CString(L"eqn"));
            EXPECT_EQ(style->irregularPrecision(), 0.02);
            EXPECT_EQ(style->roundDistance(), 1); // from version 10 on
        }
    }
}

TEST_F(BandStyleProfileTest, AStyleSavesInADrawingFile)
{
    // The process id in the name keeps test runs that go on at the same time from writing to each
    // other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vd-band-profile-" + std::to_string(::getpid()) + ".vdw");
    // Carries the identity of the style from one database to the other. An object id is valid only
    // in the database that issued it, while the handle is saved with the drawing.
    AcDbHandle handle;
    std::vector<std::uint8_t> expected;
    {
        // The database takes ownership once addAcDbObject succeeds, so the style is closed and not
        // deleted, and the pointer must not be used after close().
        auto* style = new Style;
        setOthers(*style);
        style->createDefaultDistance();
        style->setName(L"Расстояния");
        AcDbObjectId id;
        ASSERT_EQ(db->addAcDbObject(id, style), Acad::eOk);
        expected = filed(*style);
        handle = id.handle();
        // The style is still open for write after being added, so it has to be closed before the
        // database is saved.
        style->close();
        ASSERT_EQ(db->saveAs(file.wstring().c_str()), Acad::eOk);
    }
    {
        // readDwgFile needs a database built without the default drawing, hence the first
        // argument. The second one keeps the database independent of any open document.
        AcDbDatabase read(false, true);
        ASSERT_EQ(read.readDwgFile(file.wstring().c_str()), Acad::eOk);
        AcDbObjectId id;
        // The second argument forbids creating an id for an unknown handle, so a style that was
        // not saved gives an error here.
        ASSERT_EQ(read.getAcDbObjectId(id, false, handle), Acad::eOk);
        // Declared after the database, so it closes the style before the database is destroyed at
        // the end of the block. The block ends before the file is removed, because a database may
        // go on reading from its file after readDwgFile returns.
        AcDbObjectPointer<Style> style(id, AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        EXPECT_EQ(style->name(), CString(L"Расстояния"));
        EXPECT_EQ(style->height(), 10.0);
        EXPECT_EQ(style->displayDistance()->visible(), 1);
        EXPECT_EQ(entityNames(style->layoutDistance()),
                  (std::vector<std::wstring>{L"Левая граница", L"Правая граница", L"Расстояние"}));
        EXPECT_EQ(style->projEquationFormat(), CString(L"eq"));
    }
    std::filesystem::remove(file);
}
TEST_F(BandStyleProfileTest, TheModuleRegistersTheClassOnceAndAForeignOneAborts)
{
    AcRxClass* mine = Style::desc();
    ASSERT_NE(mine, nullptr);
    // The class must be found in the dictionary under its own name, and as the same descriptor
    // that desc() returns.
    EXPECT_EQ(AcRxClass::cast(acrxClassDictionary->at(L"VdDbProfileViewBandStyleProfile")), mine);
    EXPECT_STREQ(mine->dxfName(), L"VDDBPROFILEVIEWBANDSTYLEPROFILE");
    EXPECT_STREQ(mine->myParent()->name(), L"VdDbProfileViewBandStyle");
    EXPECT_EQ(std::wstring(mine->appName()), L"VdPrfObjects|Product Desc:\tСтиль полоски данных профиля"
                                             L"|Company:\tVardino|WEB Address:\twww.vardino.ru");
    int dwgVersion = 0;
    int maintenance = 0;
    ASSERT_EQ(mine->getClassVersion(dwgVersion, maintenance), Acad::eOk);
    EXPECT_EQ(dwgVersion, 29);
    EXPECT_EQ(maintenance, 6);
    EXPECT_EQ(mine->proxyFlags(), 0);
    // Goes through the class descriptor as a drawing reader does when it meets this class, so it
    // shows that the class can be created without naming its C++ type.
    std::unique_ptr<AcRxObject> made(mine->create());
    EXPECT_NE(Style::cast(made.get()), nullptr);
    // A repeated call must find the existing registration and keep the same descriptor, since
    // objects and casts refer to it by address.
    Style::rxInit();
    EXPECT_EQ(Style::desc(), mine);

    // Collects abort messages so the test can go on and check them. It must exist before the
    // rxInit call that is expected to abort.
    AbortRecorder aborts;
    AcRxClass* foreign = newAcRxClass(L"BandStyleProfileForeign", L"AcRxObject");
    ASSERT_NE(foreign, nullptr);
    // Puts an unrelated class under this class's name, the situation in which rxInit must report a
    // mismatch instead of accepting the entry.
    acrxClassDictionary->atPut(L"VdDbProfileViewBandStyleProfile", foreign);
    Style::rxInit();
    EXPECT_EQ(aborts.messages(), std::vector<std::wstring>{L"Class mismatch"});
    // The order matters: the real descriptor goes back into the dictionary before the foreign
    // class is deleted, otherwise the entry would point at a destroyed object and later lookups by
    // this name would fail.
    acrxClassDictionary->atPut(L"VdDbProfileViewBandStyleProfile", mine);
    deleteAcRxClass(foreign);
    EXPECT_EQ(Style::desc(), mine);
}
} // namespace vdDbProfileViewBandStyleProfileTest
