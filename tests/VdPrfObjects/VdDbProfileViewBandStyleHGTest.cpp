// The horizontal-geometry band style: registration, defaults (components, layouts and their
// connections, projection formats), labelling modes, copies, filing of the current version and
// of hand-built older records with the repair of their component lists, refused records, and
// the default label contents.

#include "BandStyleHGTestAccess.h"
#include "ProfileEntityTestSupport.h"

#include "VdDbProfileViewBandStyleHG.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "VdStValueAngle.h"
#include "VdStValueDistance.h"
#include "VdStValueStation.h"
#include "vdstStoreFunctions.h"

#include "rx/AcRxClass.h"

#include <memory>
#include <string>
#include <vector>

namespace vdDbProfileViewBandStyleHGTest
{
namespace
{
using Style = VdDbProfileViewBandStyleHG;
using Access = VdDbProfileViewBandStyleHGTestAccess;
using Layout = VdRsLabelLayout& (Style::*)();

std::string utf8(const CString& text)
{
    return text.toUtf8();
}

class BandStyleHGTest : public ProfileEntityTest
{
};

// The current components: name and visible flag by index.
struct ComponentRow
{
    const wchar_t* name;
    int visible;
    VdRsDisplayStyle* (Style::*accessor)() const;
};
const ComponentRow kComponents[] = {
    {L"Граница полоски", 1, &Style::displayBandBorder},
    {L"Граница заголовка", 1, &Style::displayTitleBorder},
    {L"Текст заголовка", 1, &Style::displayTitleText},
    {L"Границы элементов", 0, &Style::displayGraphVerticalTick},
    {L"Диаграмма - Прямая", 1, &Style::displayGraphTangent},
    {L"Диаграмма - Кривая", 1, &Style::displayGraphCurve},
    {L"Диаграмма - Клотоида", 1, &Style::displayGraphSpiral},
    {L"Подпись - Прямая", 1, &Style::displayLabelTangent},
    {L"Подпись - Клотоида (П_К+)", 1, &Style::displayLabelSpiralPlus_T_C},
    {L"Подпись - Кривая (+)", 1, &Style::displayLabelCurvePlus},
    {L"Подпись - Клотоида (К_П+)", 1, &Style::displayLabelSpiralPlus_C_T},
    {L"Подпись - Клотоида (П_К-)", 1, &Style::displayLabelSpiralMinus_T_C},
    {L"Подпись - Кривая (-)", 1, &Style::displayLabelCurveMinus},
    {L"Подпись - Клотоида (К_П-)", 1, &Style::displayLabelSpiralMinus_C_T},
    {L"Подпись - Клотоида (К_К+)", 1, &Style::displayLabelSpiralPlus_C_C},
    {L"Подпись - Клотоида (К_К-)", 1, &Style::displayLabelSpiralMinus_C_C},
    {L"Подпись - Комбинация Клотоида-Дуга-Клотоида (+)", 0, &Style::displayLabelComboSpiCurSpiPlus},
    {L"Подпись - Комбинация Клотоида-Дуга-Клотоида (-)", 0, &Style::displayLabelComboSpiCurSpiMinus},
    {L"Подпись - Комбинация Клотоида-Клотоида (+)", 0, &Style::displayLabelComboSpiSpiPlus},
    {L"Подпись - Комбинация Клотоида-Клотоида (-)", 0, &Style::displayLabelComboSpiSpiMinus},
    {L"Подпись - Составная кривая", 0, &Style::displayLabelMultiCurve},
    {L"Подпись - Клотоида (начало комбинации)", 1, &Style::displayLabelSpiralStart},
    {L"Подпись - Клотоида (середина комбинации)", 1, &Style::displayLabelSpiralMiddle},
    {L"Подпись - Клотоида (конец комбинации)", 1, &Style::displayLabelSpiralEnd},
    {L"Подпись - Излом", 0, &Style::displayLabelBreak},
    {L"Подпись - Вершина угла (поворот влево)", 0, &Style::displayLabelPI_Left},
    {L"Подпись - Вершина угла (поворот вправо)", 0, &Style::displayLabelPI_Right},
    {L"Проектная графика \u2013 Прямые", 1, &Style::displayProjTangent},
    {L"Проектная графика \u2013 Кривые", 1, &Style::displayProjCurve},
    {L"Проектная графика \u2013 Подписи прямых", 1, &Style::displayProjTangentLabel},
    {L"Проектная графика \u2013 Подписи кривых", 1, &Style::displayProjCurveLabel},
    {L"Проектная графика \u2013 Подписи клотоид", 1, &Style::displayProjSpiralLabel},
    {L"Проектная графика \u2013 Подписи границ элементов", 1, &Style::displayProjBordersLabel},
};

// The layouts in registration (and filing-independent) order with caption and mode tag.
struct LayoutRow
{
    Layout accessor;
    const wchar_t* caption;
    int mode;
};
const LayoutRow kLayouts[] = {
    {&Style::layoutTangent, L"Прямая", 2},
    {&Style::layoutSpiralPlus_T_C, L"Клотоида (П_К+)", 1},
    {&Style::layoutCurvePlus, L"Кривая (+)", 2},
    {&Style::layoutSpiralPlus_C_T, L"Клотоида (К_П+)", 1},
    {&Style::layoutSpiralMinus_T_C, L"Клотоида (П_К-)", 1},
    {&Style::layoutCurveMinus, L"Кривая (-)", 2},
    {&Style::layoutSpiralMinus_C_T, L"Клотоида (К_П-)", 1},
    {&Style::layoutSpiralPlus_C_C, L"Клотоида (К_К+)", 1},
    {&Style::layoutSpiralMinus_C_C, L"Клотоида (К_К-)", 1},
    {&Style::layoutComboSpiCurSpiPlus, L"Комбинация Клотоида-Дуга-Клотоида (+)", 1},
    {&Style::layoutComboSpiCurSpiMinus, L"Комбинация Клотоида-Дуга-Клотоида (-)", 1},
    {&Style::layoutComboSpiSpiPlus, L"Комбинация Клотоида-Клотоида (+)", 1},
    {&Style::layoutComboSpiSpiMinus, L"Комбинация Клотоида-Клотоида (-)", 1},
    {&Style::layoutMultiCurve, L"Составная кривая", 1},
    {&Style::layoutSpiralStart, L"Клотоида (от прямой)", 0},
    {&Style::layoutSpiralMiddle, L"Клотоида (между кривыми)", 0},
    {&Style::layoutSpiralEnd, L"Клотоида (от кривой)", 0},
    {&Style::layoutBreakLeft, L"Излом (поворот влево)", 1},
    {&Style::layoutBreakRight, L"Излом (поворот вправо)", 1},
    {&Style::layoutPI_Left, L"Вершина угла (поворот влево)", 2},
    {&Style::layoutPI_Right, L"Вершина угла (поворот вправо)", 2},
};

// The layouts in the order of the record (which differs from the registration order).
const Layout kFiled[] = {
    &Style::layoutTangent,          &Style::layoutSpiralPlus_T_C,      &Style::layoutCurvePlus,
    &Style::layoutSpiralPlus_C_T,   &Style::layoutSpiralMinus_T_C,     &Style::layoutCurveMinus,
    &Style::layoutSpiralMinus_C_T,  &Style::layoutSpiralPlus_C_C,      &Style::layoutSpiralMinus_C_C,
    &Style::layoutComboSpiCurSpiPlus, &Style::layoutComboSpiCurSpiMinus, &Style::layoutComboSpiSpiPlus,
    &Style::layoutComboSpiSpiMinus, &Style::layoutMultiCurve,          &Style::layoutSpiralStart,
    &Style::layoutSpiralMiddle,     &Style::layoutSpiralEnd,           &Style::layoutBreakLeft,
    &Style::layoutBreakRight,       &Style::layoutPI_Left,             &Style::layoutPI_Right,
};

std::vector<std::string> componentNames(const Style& style)
{
    std::vector<std::string> result;
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        result.push_back(utf8(style.displayStyle2dAt(i)->name()));
    return result;
}

std::vector<std::string> currentNames()
{
    std::vector<std::string> result;
    for (const ComponentRow& row : kComponents)
        result.push_back(utf8(row.name));
    return result;
}

std::vector<int> hiddenFlags(const Style& style)
{
    std::vector<int> result;
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        result.push_back(style.displayStyle2dAt(i)->isHidden());
    return result;
}

// The names of a layout's components, in order.
std::vector<std::string> entityNames(const VdRsLabelLayout& layout)
{
    std::vector<std::string> result;
    for (int i = 0; i < layout.count(); ++i)
        result.push_back(utf8(layout.at(i)->name()));
    return result;
}

// A layout record holding one text component of the given name (a mark of where it was read).
void writeMarkedLayout(AcDbDwgFiler& filer, const wchar_t* mark)
{
    VdRsLabelLayout layout;
    auto* text = new VdRsLabelEntityText(nullptr);
    text->setName(mark);
    EXPECT_EQ(layout.append(text), 1);
    layout.dwgOutFields(&filer);
}

std::wstring markOf(int filedIndex)
{
    return L"Метка " + std::to_wstring(filedIndex);
}

// A style whose component list holds the first `count` entries of an older list: the base's
// three, then the names of the era (element labels of the first versions, the break, the
// projection components, the group labels), each switched off so a test sees what the reader
// added.
struct OldStyle : Style
{
    explicit OldStyle(int count, VdPf::ViewBandDrawLabelMode mode = VdPf::kDrawLabelExtended)
    {
        setDrawLabelMode(mode);
        static const wchar_t* const old[] = {
            L"Прямая",
            L"Клотоида (П_К+)",
            L"Кривая (+)",
            L"Клотоида (К_П+)",
            L"Клотоида (П_К-)",
            L"Кривая (-)",
            L"Клотоида (К_П-)",
            L"Клотоида (К_К+)",
            L"Клотоида (К_К-)",
            L"Комбинация Клотоида-Дуга-Клотоида (+)",
            L"Комбинация Клотоида-Дуга-Клотоида (-)",
            L"Комбинация Клотоида-Клотоида (+)",
            L"Комбинация Клотоида-Клотоида (-)",
            L"Составная кривая",
            L"Излом",
            L"Вершина угла (поворот влево)",
            L"Вершина угла (поворот вправо)",
            L"Проектная графика \u2013 Прямые",
            L"Проектная графика \u2013 Кривые",
            L"Проектная графика \u2013 Подписи прямых",
            L"Проектная графика \u2013 Подписи кривых",
            L"Проектная графика \u2013 Подписи клотоид",
            L"Проектная графика \u2013 Подписи границ элементов",
        };
        AcArray<VdRsDisplayStyle*>& list = m_arrDisplayStyles2d;
        while (list.length() > 3)
        {
            delete list.last();
            list.removeLast();
        }
        // The lists of each era: 3, 14 (no break, no groups, no projection), 15, 21, 26.
        std::vector<const wchar_t*> names;
        for (int i = 0; i < 9; ++i)
            names.push_back(old[i]);
        if (count >= 26)
            for (int i = 9; i < 14; ++i)
                names.push_back(old[i]);
        if (count >= 15)
            names.push_back(old[14]);
        names.push_back(old[15]);
        names.push_back(old[16]);
        if (count >= 21)
            for (int i = 17; i < 23; ++i)
                names.push_back(old[i]);
        for (int i = 0; i < count - 3 && i < static_cast<int>(names.size()); ++i)
            list.append(new VdRsDisplayStyle(names[i], this, 0, 0));
        // Any other length: unnamed extras.
        while (list.length() < count)
            list.append(new VdRsDisplayStyle(L"Лишний", this, 0, 0));
    }
};

// A record of the version: the base record of `base`, then the fields the version filed, each
// layout marked with its index in the current record's order.
std::vector<std::uint8_t> styleByHand(AcDbDatabase* db, const Style& base, Adesk::UInt32 version,
                                      int legacyFlag = 0)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    base.VdDbProfileViewBandStyle::dwgOutFields(&filer);
    filer.writeUInt32(version);
    if (version < 2)
        return filer.bytes();
    std::vector<int> filed;
    for (int i = 0; i < 9; ++i)
        filed.push_back(i);
    if (version >= 9)
        for (int i = 9; i < 14; ++i)
            filed.push_back(i);
    if (version >= 10)
        for (int i = 14; i < 17; ++i)
            filed.push_back(i);
    if (version >= 3)
        filed.push_back(17);
    if (version >= 5)
        filed.push_back(18);
    filed.push_back(19);
    filed.push_back(20);
    for (int index : filed)
        writeMarkedLayout(filer, markOf(index).c_str());
    if (version >= 3 && version <= 5)
        filer.writeBoolean(legacyFlag != 0);
    if (version >= 6)
        filer.writeInt32(7);
    if (version >= 4)
        filer.writeBoolean(false); // curvePIVisibility
    if (version >= 9)
        filer.writeBoolean(true); // drawComboOnly
    if (version >= 8)
        filer.writeBoolean(true); // useProjectGraphic
    if (version >= 7)
    {
        for (const wchar_t* format : {L"tangent", L"station", L"spiral", L"angle", L"length"})
            filer.writeString(format);
        for (double height : {2.1, 2.2, 2.3, 2.4, 0.7})
            filer.writeDouble(height);
    }
    if (version >= 10)
    {
        filer.writeDouble(0.3);
        filer.writeBoolean(true);
        filer.writeBoolean(true);
    }
    return filer.bytes();
}
} // namespace

TEST_F(BandStyleHGTest, TheClassIsRegisteredUnderTheBandStyleBase)
{
    const AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(L"VdDbProfileViewBandStyleHG"));
    ASSERT_NE(cls, nullptr);
    ASSERT_NE(cls->myParent(), nullptr);
    EXPECT_STREQ(cls->myParent()->name(), L"VdDbProfileViewBandStyle");
    EXPECT_STREQ(cls->dxfName(), L"VDDBPROFILEVIEWBANDSTYLEHG");
    EXPECT_EQ(std::wstring(cls->appName()), std::wstring(L"VdPrfObjects|Product Desc:\tСтиль полоски горизонтальной "
                                                         L"геометрии|Company:\tVardino|WEB Address:\twww.vardino.ru"));
    std::unique_ptr<AcRxObject> made(cls->create());
    EXPECT_NE(Style::cast(made.get()), nullptr);
}

TEST_F(BandStyleHGTest, ANewStyleHoldsItsDefaults)
{
    const Style style;
    EXPECT_EQ(componentNames(style), currentNames());
    for (int i = 0; i < Style::kComponentCount; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), kComponents[i].visible);
        EXPECT_EQ(style.displayStyle2dAt(i)->isHidden(), 0);
        EXPECT_EQ((style.*kComponents[i].accessor)(), style.displayStyle2dAt(i));
    }
    EXPECT_EQ(style.height(), 25.0);
    EXPECT_EQ(utf8(style.titleTextContent()), utf8(L"Горизонтальная геометрия"));
    EXPECT_EQ(style.curvePIVisibility(), 1);
    EXPECT_EQ(style.drawComboOnly(), 0);
    EXPECT_EQ(style.useProjectGraphic(), 0);
    EXPECT_EQ(style.reservedOption(), 0);
    EXPECT_EQ(utf8(style.projStationFormat()), "Uds_m|Fst_s|P2|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Or_s");
    EXPECT_EQ(utf8(style.projTangentFormat()), utf8(VdStValueDistance().formatString()));
    EXPECT_EQ(utf8(style.projCurveLenFormat()), utf8(VdStValueDistance().formatString()));
    EXPECT_EQ(utf8(style.projSpiralFormat()), utf8(VdStValueDistance().formatString()));
    EXPECT_EQ(utf8(style.projCurveAngFormat()), utf8(VdStValueAngle().formatString()));
    for (double height : {style.projStationTextHeight(), style.projTangentTextHeight(), style.projCurveTextHeight(),
                          style.projSpiralTextHeight()})
        EXPECT_EQ(height, 1.6);
    EXPECT_EQ(style.projMinTextHeight(), 0.5);
    Style& editable = const_cast<Style&>(style);
    EXPECT_EQ(editable.graphCurveShift(), 0.2);
    EXPECT_EQ(editable.graphRoundCurve(), 0);
    EXPECT_EQ(editable.graphRoundSpiral(), 0);
}

TEST_F(BandStyleHGTest, TheBareStationFormatIsRefusedByTheStationValue)
{
    // The default is a bare list of codes, without the token's brackets and name: the station
    // value refuses it and keeps its settings, so projection stations show the value's own.
    VdStValueStation station;
    const CString before = station.formatString();
    EXPECT_EQ(station.setFormatString(Style().projStationFormat()), 0);
    EXPECT_EQ(utf8(station.formatString()), utf8(before));
    // In a token the same codes are taken.
    EXPECT_EQ(station.setFormatString(L"<[Пикет(Uds_m|Fst_s|P2|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Or_s)]>"), 1);
}

TEST_F(BandStyleHGTest, LayoutsAreRegisteredPerModeInTheirOrder)
{
    Style style;
    EXPECT_EQ(style.layoutCount(VdPf::kDrawLabelSimple), 8);
    EXPECT_EQ(style.layoutCount(VdPf::kDrawLabelExtended), 18);
    for (int mode : {0, 1})
    {
        int index = 0;
        for (const LayoutRow& row : kLayouts)
        {
            if (row.mode != mode && row.mode != 2)
                continue;
            SCOPED_TRACE(utf8(row.caption));
            const auto m = static_cast<VdPf::ViewBandDrawLabelMode>(mode);
            EXPECT_EQ(style.layoutObjectAt(index, m), &(style.*row.accessor)());
            EXPECT_EQ(utf8(style.layoutNameAt(index, m)), utf8(row.caption));
            ++index;
        }
        EXPECT_EQ(style.layoutObjectAt(index, static_cast<VdPf::ViewBandDrawLabelMode>(mode)), nullptr);
    }
}

TEST_F(BandStyleHGTest, EachLayoutKindOffersItsValuesAnchorsAndCallbacks)
{
    Style style;
    const AcDbObjectId textStyle = vdstStandardTextStyleId();
    struct Case
    {
        Layout layout;
        int values;
        const wchar_t* firstValue;
        const wchar_t* lastValue;
        std::vector<unsigned long> anchors;
        bool combo;
        bool direction;
    };
    std::vector<unsigned long> grid{80, 81, 82, 83, 84, 85, 86, 87, 88};
    std::vector<unsigned long> graph = grid;
    graph.insert(graph.end(), {1090, 1091, 1092});
    std::vector<unsigned long> spiCurSpi;
    std::vector<unsigned long> spiSpi;
    for (unsigned long base : {110ul, 120ul, 130ul})
        for (unsigned long n = 0; n < 9; ++n)
        {
            spiCurSpi.push_back(base + n);
            if (base != 120)
                spiSpi.push_back(base + n);
        }
    const std::vector<unsigned long> middles{81, 84, 87};
    const Case cases[] = {
        {&Style::layoutTangent, 14, L"Длина", L"Конец - Отметка - Профиль 2", grid, false, false},
        {&Style::layoutCurvePlus, 44, L"Радиус", L"Конец - Отметка - Профиль 2", graph, false, true},
        {&Style::layoutSpiralMinus_C_C, 24, L"Длина", L"Конец - Отметка - Профиль 2", graph, false, true},
        {&Style::layoutSpiralStart, 24, L"Длина", L"Конец - Отметка - Профиль 2", graph, false, true},
        {&Style::layoutBreakRight, 8, L"Пикет", L"Отметка - Профиль 2", middles, false, false},
        {&Style::layoutPI_Left, 77, L"ВУ - Номер", L"Клотоида 2 - ВУ - Север", middles, false, false},
        {&Style::layoutComboSpiCurSpiPlus, 42, L"ВУ - Номер", L"Клотоида 2 - ВУ - Север", spiCurSpi, true, false},
        {&Style::layoutComboSpiSpiMinus, 36, L"ВУ - Номер", L"Клотоида 2 - ВУ - Север", spiSpi, true, false},
        {&Style::layoutMultiCurve, 22, L"ВУ - Номер", L"Конец - Направление", grid, false, false},
    };
    for (const Case& c : cases)
    {
        const VdRsLabelLayout& layout = (style.*c.layout)();
        const VdStFeatureData& data = layout.featureData();
        SCOPED_TRACE(utf8(data.valueCount() > 0 ? data.valueAt(0)->name() : CString()) + " " +
                     std::to_string(c.values));
        EXPECT_EQ(layout.useScale().value(), 0);
        EXPECT_EQ(layout.textStyle().value(), textStyle);
        EXPECT_EQ(layout.ownerStyle(), &style);
        ASSERT_EQ(data.valueCount(), c.values);
        EXPECT_EQ(utf8(data.valueAt(0)->name()), utf8(c.firstValue));
        EXPECT_EQ(utf8(data.valueAt(c.values - 1)->name()), utf8(c.lastValue));
        for (int i = 0; i < c.values; ++i)
            EXPECT_EQ(data.valueUseInEditor(i), 1);
        std::vector<unsigned long> anchors;
        for (int i = 0; i < data.locationCount(); ++i)
            anchors.push_back(data.locationNumber(i));
        EXPECT_EQ(anchors, c.anchors);
        EXPECT_EQ(data.featureGetLocationFunc(), c.combo ? Access::locationCombo() : Access::location());
        EXPECT_EQ(data.featureGetValueFunc(), Access::value());
        EXPECT_EQ(data.featureGetDirectionOnLocationFunc(), c.direction ? Access::direction() : nullptr);
        EXPECT_EQ(data.featureGetIsGraphReversedFunc(), Access::reversed());
    }
    // Value kinds and captions that are easy to get wrong.
    const VdStFeatureData& pi = style.layoutPI_Right().featureData();
    EXPECT_EQ(pi.valueAt(L"ВУ - Номер")->valueType(), VdSt::kValueInteger);
    EXPECT_EQ(pi.valueAt(L"ВУ - Описание")->valueType(), VdSt::kValueString);
    EXPECT_EQ(pi.valueAt(L"Разность отметок Профиль 2 - Профиль 1")->valueType(), VdSt::kValueElevation);
    EXPECT_EQ(pi.valueAt(L"Клотоида 1 - Начала - Кривизна")->valueType(), VdSt::kValueDouble);
    EXPECT_EQ(pi.valueAt(L"Кривая - Конец - Направление")->valueType(), VdSt::kValueDirection);
    const VdStFeatureData& group = style.layoutComboSpiCurSpiMinus().featureData();
    EXPECT_EQ(utf8(group.locationCaption(0)), utf8(L"Клотоида 1 - Вверх влево"));
    EXPECT_EQ(utf8(group.locationCaption(4)), utf8(L"Клотоида 1 - Середина по центру"));
    EXPECT_EQ(utf8(group.locationCaption(17)), utf8(L"Кривая - Вниз вправо"));
    EXPECT_EQ(utf8(group.locationCaption(24)), utf8(L"Клотоида 2 - Вниз влево"));
    const VdStFeatureData& curve = style.layoutCurveMinus().featureData();
    EXPECT_EQ(utf8(curve.locationCaption(9)), utf8(L"Диаграмма - начало сегмента"));
    EXPECT_EQ(utf8(curve.locationCaption(10)), utf8(L"Диаграмма - середина сегмента"));
    EXPECT_EQ(utf8(curve.locationCaption(4)), utf8(L"Средняя линия - середина сегмента"));
}

TEST_F(BandStyleHGTest, TheLabellingModeHidesTheComponentsOfTheOtherMode)
{
    Style style;
    style.displayLabelTangent()->setHidden(1); // serves both modes: left as it is
    const std::vector<int> shown(Style::kComponentCount, 0);
    for (int mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        style.setDrawLabelMode(static_cast<VdPf::ViewBandDrawLabelMode>(mode));
        std::vector<int> expected = shown;
        for (int i : {8, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 24})
            expected[i] = mode == 0 ? 1 : 0;
        for (int i : {21, 22, 23})
            expected[i] = mode == 0 ? 0 : 1;
        for (int i = 27; i <= 32; ++i)
            expected[i] = 1;
        expected[7] = 1;
        EXPECT_EQ(hiddenFlags(style), expected);
        for (int i = 0; i < Style::kComponentCount; ++i)
            EXPECT_EQ(style.displayStyle2dAt(i)->visible(), kComponents[i].visible) << i;
    }
}

TEST_F(BandStyleHGTest, CopiesAreWholeAndReconnectTheirLayouts)
{
    Style source;
    source.createDefault();
    source.setCurvePIVisibility(0);
    source.setDrawComboOnly(1);
    source.setReservedOption(3);
    source.setProjSpiralFormat(L"<[Длина(P3)]>");
    source.setProjMinTextHeight(0.25);
    source.setGraphCurveShift(0.35);
    source.setGraphRoundSpiral(1);
    source.displayGraphCurve()->setVisible(0);
    source.layoutComboSpiSpiPlus().useScale() = 1;
    const std::vector<std::uint8_t> bytes = filedBytes(source);

    Style target;
    target.setHeight(3.0);
    target = source;
    // The connection sets every layout's output scaling off again.
    EXPECT_EQ(target.layoutComboSpiSpiPlus().useScale().value(), 0);
    source.layoutComboSpiSpiPlus().useScale() = 0;
    EXPECT_EQ(filedBytes(target), filedBytes(source));
    EXPECT_NE(filedBytes(target), bytes);
    EXPECT_EQ(target.layoutCount(VdPf::kDrawLabelExtended), 18);
    EXPECT_EQ(target.layoutCount(VdPf::kDrawLabelSimple), 8);
    for (const LayoutRow& row : kLayouts)
    {
        const VdRsLabelLayout& layout = (target.*row.accessor)();
        EXPECT_EQ(layout.useScale().value(), 0) << utf8(row.caption);
        EXPECT_EQ(layout.ownerStyle(), &target);
        EXPECT_EQ(layout.featureData().featureGetValueFunc(), Access::value());
        EXPECT_EQ(entityNames(layout), entityNames((source.*row.accessor)()));
    }
    EXPECT_EQ(target.layoutObjectAt(0, VdPf::kDrawLabelSimple), &target.layoutTangent());

    std::unique_ptr<AcRxObject> cloned(source.clone());
    ASSERT_NE(Style::cast(cloned.get()), nullptr);
    Style& clone = *Style::cast(cloned.get());
    EXPECT_EQ(clone.layoutObjectAt(17, VdPf::kDrawLabelExtended), &clone.layoutPI_Right());
    const Style copied(source);
    EXPECT_EQ(copied.curvePIVisibility(), 0);
    EXPECT_EQ(copied.displayStyle2dCount(), Style::kComponentCount);

    Style other;
    EXPECT_EQ(other.copyFrom(&source), Acad::eOk);
    EXPECT_EQ(other.drawComboOnly(), 1);
}

TEST_F(BandStyleHGTest, CopyingFromAnotherClassIsRefusedAndChangesNothing)
{
    Style style;
    style.setReservedOption(5);
    const std::vector<std::uint8_t> before = filedBytes(style);
    const VdDbProfileViewBandStyle base;
    EXPECT_EQ(style.copyFrom(&base), Acad::eWrongObjectType);
    EXPECT_EQ(style.copyFrom(nullptr), Acad::eWrongObjectType);
    EXPECT_EQ(filedBytes(style), before);
    EXPECT_EQ(style.layoutCount(VdPf::kDrawLabelExtended), 18);
}

TEST_F(BandStyleHGTest, ARoundTripKeepsEveryFieldButTheProjectionSwitch)
{
    Style source;
    source.createDefault();
    source.setDrawLabelMode(VdPf::kDrawLabelExtended);
    source.setUseProjectGraphic(1);
    source.setCurvePIVisibility(0);
    source.setDrawComboOnly(1);
    source.setReservedOption(9);
    source.setProjStationFormat(L"a");
    source.setProjTangentFormat(L"b");
    source.setProjCurveAngFormat(L"c");
    source.setProjCurveLenFormat(L"d");
    source.setProjSpiralFormat(L"e");
    source.setProjStationTextHeight(1.1);
    source.setProjMinTextHeight(0.2);
    source.setProjTangentTextHeight(1.2);
    source.setProjCurveTextHeight(1.3);
    source.setProjSpiralTextHeight(1.4);
    source.setGraphCurveShift(0.15);
    source.setGraphRoundCurve(1);
    source.setGraphRoundSpiral(1);
    const std::vector<std::uint8_t> bytes = filedBytes(source);

    Style read;
    ASSERT_EQ(readBytes(read, bytes), Acad::eOk);
    EXPECT_EQ(read.useProjectGraphic(), 0);
    source.setUseProjectGraphic(0);
    EXPECT_EQ(filedBytes(read), filedBytes(source));
    EXPECT_EQ(utf8(read.projCurveAngFormat()), "c");
    EXPECT_EQ(read.projSpiralTextHeight(), 1.4);
    EXPECT_EQ(read.graphCurveShift(), 0.15);
    EXPECT_EQ(entityNames(read.layoutPI_Left()), entityNames(source.layoutPI_Left()));
    // The layouts read keep this style's connection.
    EXPECT_EQ(read.layoutPI_Left().featureData().valueCount(), 77);
    EXPECT_EQ(read.layoutPI_Left().featureData().featureGetLocationFunc(), Access::location());
}

TEST_F(BandStyleHGTest, AVersionTwoRecordGainsEveryComponentOfToday)
{
    // A record of version 2 with the base's three components only, in extended labelling.
    OldStyle old(3);
    const std::vector<std::uint8_t> stream = styleByHand(db, old, 2);
    Style style;
    style.layoutBreakLeft().removeAll();
    ASSERT_EQ(readBytes(style, stream), Acad::eOk);
    EXPECT_EQ(componentNames(style), currentNames());
    for (int i = 3; i < Style::kComponentCount; ++i)
    {
        SCOPED_TRACE(i);
        const bool added = (i >= 3 && i <= 6) || (i >= 21 && i <= 23);
        const int visible = added ? 0 : kComponents[i].visible;
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), visible);
    }
    std::vector<int> hidden(Style::kComponentCount, 0);
    for (int i : {21, 22, 23})
        hidden[i] = 1;
    for (int i = 27; i <= 32; ++i)
        hidden[i] = 1;
    EXPECT_EQ(hiddenFlags(style), hidden);
    // The nine element layouts and the PI layouts were read; the break layouts kept theirs.
    for (int i : {0, 8, 19, 20})
        EXPECT_EQ(entityNames((style.*kFiled[i])()), std::vector<std::string>{utf8(markOf(i).c_str())}) << i;
    EXPECT_EQ(style.layoutBreakLeft().count(), 0);
    EXPECT_EQ(style.curvePIVisibility(), 1);
    EXPECT_EQ(style.reservedOption(), 0);
}

TEST_F(BandStyleHGTest, TheLegacyFlagOfVersionFiveBecomesTheReservedOption)
{
    for (int flag : {0, 1})
    {
        SCOPED_TRACE(flag);
        OldStyle old(15);
        Style style;
        ASSERT_EQ(readBytes(style, styleByHand(db, old, 5, flag)), Acad::eOk);
        EXPECT_EQ(style.reservedOption(), flag);
        EXPECT_EQ(style.curvePIVisibility(), 0);
        EXPECT_EQ(componentNames(style), currentNames());
        EXPECT_EQ(entityNames(style.layoutBreakRight()), std::vector<std::string>{utf8(markOf(18).c_str())});
    }
    // Version 4 reads the flag but has no reserved option.
    OldStyle old(15);
    Style style;
    ASSERT_EQ(readBytes(style, styleByHand(db, old, 4, 1)), Acad::eOk);
    EXPECT_EQ(style.reservedOption(), 0);
    EXPECT_EQ(style.curvePIVisibility(), 0);
    EXPECT_EQ(entityNames(style.layoutBreakLeft()), std::vector<std::string>{utf8(markOf(17).c_str())});
}

TEST_F(BandStyleHGTest, AVersionNineRecordKeepsItsGroupLayoutsAndTheSimpleSpiralLayouts)
{
    OldStyle old(26, VdPf::kDrawLabelSimple);
    Style style;
    style.createDefault();
    const std::vector<std::string> spiralStart = entityNames(style.layoutSpiralStart());
    ASSERT_EQ(readBytes(style, styleByHand(db, old, 9)), Acad::eOk);
    EXPECT_EQ(componentNames(style), currentNames());
    for (int i : {3, 4, 5, 6, 21, 22, 23})
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), 0) << i;
    // The stored mode is simple: the extended-only labels are hidden.
    EXPECT_EQ(style.displayLabelBreak()->isHidden(), 1);
    EXPECT_EQ(style.displayLabelSpiralStart()->isHidden(), 0);
    EXPECT_EQ(entityNames(style.layoutComboSpiSpiMinus()), std::vector<std::string>{utf8(markOf(12).c_str())});
    EXPECT_EQ(entityNames(style.layoutSpiralStart()), spiralStart);
    EXPECT_EQ(style.drawComboOnly(), 1);
    EXPECT_EQ(style.reservedOption(), 7);
    EXPECT_EQ(utf8(style.projStationFormat()), "station");
    EXPECT_EQ(style.projMinTextHeight(), 0.7);
    EXPECT_EQ(style.useProjectGraphic(), 0);
    EXPECT_EQ(style.graphCurveShift(), 0.2);
}

TEST_F(BandStyleHGTest, ANewerVersionIsRefusedBeforeTheComponentListIsTouched)
{
    OldStyle old(3);
    const std::vector<std::uint8_t> stream = styleByHand(db, old, 11);
    Style style;
    style.setReservedOption(4);
    const std::vector<std::uint8_t> before = filedBytes(style);
    EXPECT_EQ(readBytes(style, stream), Acad::eMakeMeProxy);
    EXPECT_EQ(filedBytes(style), before);

    // Read without the host's whole-object guard: the base part took the stored list of three,
    // which this class leaves as it is.
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    filer.setBytes(stream);
    EXPECT_EQ(style.dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_EQ(style.displayStyle2dCount(), 3);
    EXPECT_EQ(style.reservedOption(), 4);
    // Accessors past the end of the short list answer null.
    EXPECT_EQ(style.displayGraphTangent(), nullptr);
    EXPECT_EQ(style.displayProjBordersLabel(), nullptr);
}

TEST_F(BandStyleHGTest, AComponentListOfAnUnknownLengthIsRefused)
{
    struct Case
    {
        int count;
        Adesk::UInt32 version;
    };
    for (const Case& c : {Case{20, 9}, Case{30, 9}, Case{26, 10}, Case{3, 10}, Case{34, 10}})
    {
        SCOPED_TRACE(std::to_string(c.count) + " v" + std::to_string(c.version));
        OldStyle old(c.count);
        Style style;
        style.setCurvePIVisibility(0);
        const std::vector<std::uint8_t> before = filedBytes(style);
        EXPECT_EQ(readBytes(style, styleByHand(db, old, c.version)), Acad::eInvalidInput);
        EXPECT_EQ(filedBytes(style), before);
        EXPECT_EQ(style.displayStyle2dCount(), Style::kComponentCount);
    }
}

TEST_F(BandStyleHGTest, ACutRecordChangesNothing)
{
    Style source;
    source.createDefault();
    source.setReservedOption(2);
    const std::vector<std::uint8_t> stream = filedBytes(source);
    Style target;
    target.setGraphCurveShift(0.45);
    target.layoutTangent().removeAll();
    const std::vector<std::uint8_t> before = filedBytes(target);
    for (std::size_t length : {stream.size() - 1, stream.size() - 9, stream.size() / 2, stream.size() * 3 / 4})
    {
        const std::vector<std::uint8_t> cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_NE(readBytes(target, cut), Acad::eOk) << length;
        ASSERT_EQ(filedBytes(target), before) << length;
    }
}

TEST_F(BandStyleHGTest, VersionsZeroAndOneReadNoOwnField)
{
    for (Adesk::UInt32 version : {0u, 1u})
    {
        OldStyle old(3);
        Style style;
        style.setReservedOption(6);
        ASSERT_EQ(readBytes(style, styleByHand(db, old, version)), Acad::eOk) << version;
        EXPECT_EQ(style.reservedOption(), 6);
        EXPECT_EQ(componentNames(style), currentNames());
    }
}

TEST_F(BandStyleHGTest, TheDefaultLabelsAreRebuiltAndTheGroupLayoutsKept)
{
    Style style;
    auto* mark = new VdRsLabelEntityText(&style);
    mark->setName(L"Своя");
    ASSERT_EQ(style.layoutMultiCurve().append(mark), 1);
    style.createDefault();
    style.createDefault();

    struct Row
    {
        Layout layout;
        std::vector<const wchar_t*> names;
    };
    const Row rows[] = {
        {&Style::layoutTangent, {L"Длина (Текст)", L"Азимут (Текст)"}},
        {&Style::layoutCurvePlus, {L"Показатели (Текст)"}},
        {&Style::layoutSpiralMinus_C_T, {L"Длина (Текст)"}},
        {&Style::layoutBreakLeft, {L"Угол излома (Текст)"}},
        {&Style::layoutPI_Right, {L"Линия поворота (1)", L"Линия поворота (2)", L"Угол поворота (Текст)"}},
        {&Style::layoutSpiralEnd, {L"Длина (Текст)"}},
        {&Style::layoutMultiCurve, {L"Своя"}},
        {&Style::layoutComboSpiCurSpiPlus, {}},
    };
    for (const Row& row : rows)
    {
        std::vector<std::string> expected;
        for (const wchar_t* name : row.names)
            expected.push_back(utf8(name));
        EXPECT_EQ(entityNames((style.*row.layout)()), expected);
    }

    // The curve of a clockwise turn: two lines of values below the graph's middle.
    auto* curve = static_cast<VdRsLabelEntityText*>(style.layoutCurvePlus().at(0));
    const std::string contents = utf8(curve->contents().value());
    EXPECT_EQ(contents.rfind("Y-<[", 0), 0u) << contents;
    EXPECT_NE(contents.find(" P-<[Радиус("), std::string::npos) << contents;
    EXPECT_NE(contents.find("\nK-<[Длина("), std::string::npos) << contents;
    EXPECT_NE(contents.find(" T-<[Тангенс("), std::string::npos) << contents;
    EXPECT_EQ(curve->anchorPoint().value(), 1091u);
    EXPECT_EQ(curve->height().value(), 2.0);
    EXPECT_EQ(curve->offsetY().value(), -2.0);
    EXPECT_EQ(curve->attachment().value(), static_cast<Adesk::UInt32>(VdSt::kTextAttachmentTopCenter));
    // The tangent's azimuth keeps its degrees, minutes and seconds.
    auto* azimuth = static_cast<VdRsLabelEntityText*>(style.layoutTangent().at(1));
    const std::string direction = utf8(azimuth->contents().value());
    EXPECT_EQ(direction.rfind("<[Направление(", 0), 0u) << direction;
    EXPECT_NE(direction.find("Fan_dms_s"), std::string::npos) << direction;
    EXPECT_EQ(azimuth->anchorPoint().value(), 84u);
    EXPECT_EQ(azimuth->height().value(), 3.0);
    EXPECT_EQ(azimuth->offsetY().value(), 1.0);
    // A right-turn PI: the mark under the middle line.
    auto* line = static_cast<VdRsLabelEntityLine*>(style.layoutPI_Right().at(1));
    EXPECT_EQ(line->startPointAnchorPoint().value(), 84u);
    EXPECT_EQ(line->useEndPointAnchor().value(), 1);
    EXPECT_EQ(line->startPointXOffset().value(), 3.0);
    EXPECT_EQ(line->endPointYOffset().value(), -5.0);
    auto* spiral = static_cast<VdRsLabelEntityText*>(style.layoutSpiralPlus_C_C().at(0));
    EXPECT_EQ(utf8(spiral->contents().value()).rfind("l-<[Длина(", 0), 0u);
    EXPECT_EQ(spiral->offsetY().value(), -1.0);
    auto* breakText = static_cast<VdRsLabelEntityText*>(style.layoutBreakRight().at(0));
    EXPECT_EQ(utf8(breakText->contents().value()).rfind("Y - <[Угол поворота(", 0), 0u);
    EXPECT_EQ(breakText->height().value(), 2.6);
}

TEST_F(BandStyleHGTest, TheDefaultCurveUpdateFillsOnlyEmptySimpleSpiralLayouts)
{
    Style style;
    auto* own = new VdRsLabelEntityText(&style);
    own->setName(L"Своя");
    ASSERT_EQ(style.layoutSpiralStart().append(own), 1);
    style.updateDefaultCurve();
    EXPECT_EQ(entityNames(style.layoutSpiralStart()), std::vector<std::string>{"Своя"});
    EXPECT_EQ(entityNames(style.layoutSpiralMiddle()), std::vector<std::string>{utf8(L"Длина (Текст)")});
    EXPECT_EQ(entityNames(style.layoutSpiralEnd()), std::vector<std::string>{utf8(L"Длина (Текст)")});
    EXPECT_EQ(style.layoutTangent().count(), 0);
    style.updateDefaultCurve();
    EXPECT_EQ(style.layoutSpiralEnd().count(), 1);
    auto* text = static_cast<VdRsLabelEntityText*>(style.layoutSpiralEnd().at(0));
    EXPECT_EQ(text->anchorPoint().value(), 1091u);
    EXPECT_EQ(text->offsetY().value(), 1.0);
    EXPECT_EQ(text->attachment().value(), static_cast<Adesk::UInt32>(VdSt::kTextAttachmentBottomCenter));
}
} // namespace vdDbProfileViewBandStyleHGTest
