// The element and consistency columns of a borehole view (a 60-wide element column and a 15-wide
// consistency column at x 10 of a borehole with layers of 2, 1, 1.5 and 0.5 under 100, drawn
// at scale 4 from y 200): the recorded sides of each layer or zone against the hand values,
// the fills and hatches with their colours, the labels' values (the order number by equal top
// elevations, the inclusion soil, the consistency), layers whose element does not open, the
// zones of equal consistencies, and nothing outside a plan view.

#include "BoreholeColumnTestSupport.h"

#include "VdDbGeologyBoreholeViewColumnStyleConsistency.h"
#include "VdDbGeologyBoreholeViewColumnStyleElement.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologyBoreholeElement.h"
#include "VdRsLabelEntityText.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdstValueFunctions.h"

#include "mfc/COleVariant.h"

#include <memory>
#include <string>
#include <vector>

namespace vdDbGeologyBoreholeViewColumnStyleElementTest
{
namespace
{
using Element = VdDbGeologyBoreholeViewColumnStyleElement;
using Consistency = VdDbGeologyBoreholeViewColumnStyleConsistency;
using Column = VdRsGeologyBoreholeViewColumn;

CString token(VdSt::ValueType type, const wchar_t* name)
{
    std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    return value->formatString();
}

// The four recorded sides of a box (bottom, left, right, top) from index `at` of the lists.
void expectBox(const DrawnColumn& drawn, int at, double x1, double yb, double x2, double yt)
{
    const AcGePoint2d sides[4][2] = {{{x1, yb}, {x2, yb}}, {{x1, yb}, {x1, yt}}, {{x2, yb}, {x2, yt}}, {{x1, yt}, {x2, yt}}};
    for (int k = 0; k < 4; ++k)
    {
        ASSERT_LT(at + k, drawn.starts.length());
        EXPECT_TRUE(drawn.starts[at + k].isEqualTo(sides[k][0])) << at + k;
        EXPECT_TRUE(drawn.ends[at + k].isEqualTo(sides[k][1])) << at + k;
    }
}

// The markers of the primitives drawn as top-level polylines (the recorded sides), in order.
std::vector<Adesk::GsMarker> lineMarkers(const DrawnColumn& drawn)
{
    std::vector<Adesk::GsMarker> markers;
    for (const vdhost::GiPrimitive* line : drawn.of(vdhost::GiPrimitive::kPolyline))
        if (line->nesting == 0 && line->points.size() == 2)
            markers.push_back(line->traits.marker);
    return markers;
}

// Hatch lines are drawn inside the hatch (nested once); their colour tells the soil.
std::vector<Adesk::UInt16> hatchColors(const DrawnColumn& drawn)
{
    std::vector<Adesk::UInt16> colors;
    for (const vdhost::GiPrimitive& primitive : drawn.list)
        if (primitive.nesting > 0 && (colors.empty() || colors.back() != primitive.traits.color.colorIndex()))
            colors.push_back(primitive.traits.color.colorIndex());
    return colors;
}

class ElementColumnTest : public BoreholeColumnTest
{
protected:
    void SetUp() override
    {
        BoreholeColumnTest::SetUp();
        auto* style = new Element;
        style->createDefault();
        styleId = addColumn(style, Column::kElement);
    }
    DrawnColumn draw(AcGiRegenType regen = kAcGiStandardDisplay) const
    {
        return drawColumn<Element>(styleId, 0, regen);
    }
    AcDbObjectId styleId;
};

TEST_F(ElementColumnTest, EachLayerTakesFourRecordedSides)
{
    const DrawnColumn drawn = draw();
    EXPECT_EQ(drawn.result, 1);
    // Four layers: 16 markers, 16 points in each list.
    EXPECT_EQ(drawn.marker, 17);
    ASSERT_EQ(drawn.starts.length(), 16);
    ASSERT_EQ(drawn.ends.length(), 16);
    const double tops[5] = {100.0, 98.0, 97.0, 95.5, 95.0};
    for (int layer = 0; layer < 4; ++layer)
        expectBox(drawn, 4 * layer, 10.0, yOf(tops[layer + 1]), 70.0, yOf(tops[layer]));
    // Without the labels the sides are the only lines: each drawn with its own marker.
    changeStyle<Element>(styleId, [](Element& s) { s.displayLabel()->setVisible(0); });
    const std::vector<Adesk::GsMarker> markers = lineMarkers(draw());
    ASSERT_EQ(markers.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(markers[i], i + 1);

    // Three layers take 12; a layer whose element does not open is left out.
    changeBorehole([](VdDbGeologyBorehole& b) { b.elementRemoveAt(3); });
    EXPECT_EQ(draw().marker, 13);
    changeBorehole([this](VdDbGeologyBorehole& b) { b.elementAt(1)->setElementId(siteId); });
    const DrawnColumn skipped = draw();
    EXPECT_EQ(skipped.marker, 9);
    expectBox(skipped, 4, 10.0, yOf(95.5), 70.0, yOf(97.0));

    // No layers: nothing drawn, the counter and the lists as they were.
    changeBorehole([](VdDbGeologyBorehole& b) { b.elementRemoveAll(); });
    const DrawnColumn empty = draw();
    EXPECT_EQ(empty.result, 1);
    EXPECT_EQ(empty.marker, 1);
    EXPECT_EQ(empty.starts.length(), 0);
    EXPECT_TRUE(empty.list.empty());
}

TEST_F(ElementColumnTest, OutsideAPlanViewNothingIsDrawn)
{
    const DrawnColumn drawn = draw(kAcGiHideOrShadeCommand);
    EXPECT_EQ(drawn.result, 0);
    EXPECT_TRUE(drawn.list.empty());
    EXPECT_EQ(drawn.marker, 1);
}

// The fill and the two hatches: colours from the element style (main soil red, inclusion
// green) or, with useClassGroundColor 0, from the components.
TEST_F(ElementColumnTest, FillsAndHatchesTakeTheirColours)
{
    changeBorehole([](VdDbGeologyBorehole& b) {
        while (b.elementCount() > 1)
            b.elementRemoveAt(1);
    });
    const DrawnColumn drawn = draw();
    std::vector<const vdhost::GiPrimitive*> fills;
    for (const vdhost::GiPrimitive& primitive : drawn.list)
        if (primitive.kind == vdhost::GiPrimitive::kShellFace && primitive.traits.fillType == kAcGiFillAlways)
            fills.push_back(&primitive);
    ASSERT_EQ(fills.size(), 1u);
    const std::vector<AcGePoint3d>& corners = fills[0]->points;
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_TRUE(corners[0].isEqualTo(AcGePoint3d(10.0, 192.0, 0.0)));
    EXPECT_TRUE(corners[2].isEqualTo(AcGePoint3d(70.0, 200.0, 0.0)));
    EXPECT_EQ(hatchColors(drawn), (std::vector<Adesk::UInt16>{1, 3}));
    // Only the four recorded sides carry markers: not the fill, the hatches or the label.
    int marked = 0;
    for (const vdhost::GiPrimitive& primitive : drawn.list)
    {
        if (primitive.traits.marker == 0)
            continue;
        ++marked;
        EXPECT_EQ(primitive.kind, vdhost::GiPrimitive::kPolyline);
        EXPECT_EQ(primitive.nesting, 0);
    }
    EXPECT_EQ(marked, 4);
    EXPECT_EQ(fills[0]->traits.marker, 0);
    // Everything after the fill is drawn unfilled.
    bool afterFill = false;
    for (const vdhost::GiPrimitive& primitive : drawn.list)
    {
        if (&primitive == fills[0])
            afterFill = true;
        else if (afterFill && primitive.nesting == 0 && primitive.kind == vdhost::GiPrimitive::kPolyline)
        {
            EXPECT_EQ(primitive.traits.fillType, kAcGiFillNever);
        }
    }

    changeStyle<Element>(styleId, [](Element& s) {
        s.setUseClassGroundColor(0);
        s.displayHatch()->setColor(colorIndex(5));
    });
    EXPECT_EQ(hatchColors(draw()), (std::vector<Adesk::UInt16>{5}));

    // Switching parts off removes only them.
    const struct
    {
        int component;
        int fills;
        bool hatches;
        int marker;
    } cases[] = {{Element::kDisplayBackground, 0, true, 5},
                 {Element::kDisplayHatch, 1, false, 5},
                 {Element::kDisplayBorder, 1, true, 1}};
    for (const auto& c : cases)
    {
        changeStyle<Element>(styleId, [&](Element& s) {
            for (int i = Element::kDisplayBorder; i < Element::kComponentCount; ++i)
                s.displayStyle2dAt(i)->setVisible(i == c.component ? 0 : 1);
        });
        const DrawnColumn part = draw();
        int fillCount = 0;
        for (const vdhost::GiPrimitive& primitive : part.list)
            if (primitive.kind == vdhost::GiPrimitive::kShellFace && primitive.traits.fillType == kAcGiFillAlways)
                ++fillCount;
        EXPECT_EQ(fillCount, c.fills) << c.component;
        EXPECT_EQ(!hatchColors(part).empty(), c.hatches) << c.component;
        EXPECT_EQ(part.marker, c.marker) << c.component;
    }
}

// The label's values for each layer; a layer of thickness 0 shares its top with the next one,
// which then takes the zero layer's order number. Without an inclusion soil its tokens give
// nothing.
TEST_F(ElementColumnTest, LabelsGiveTheLayersValues)
{
    changeBorehole([this](VdDbGeologyBorehole& b) {
        auto* zero = new VdRsGeologyBoreholeElement;
        zero->setElementId(elementIds[2]);
        zero->setPower(0.0);
        b.elementAppend(zero);
        b.elementMove(4, 1);
    });
    changeStyle<Element>(styleId, [](Element& s) {
        auto* text = static_cast<VdRsLabelEntityText*>(s.layoutLabel().at(0));
        text->contents() = token(VdSt::kValueInteger, L"Порядковый номер") + L" " +
                           token(VdSt::kValueString, L"Консистенция") + L" " +
                           token(VdSt::kValueString, L"Грунт-включение - Название") + L" " +
                           token(VdSt::kValueString, L"Описание");
    });
    const DrawnColumn drawn = draw();
    const std::vector<std::wstring> expected = {
        L"1 Тугопластичная Щебень описание ИГЭ-1", L"2 Мягкопластичная Щебень описание ИГЭ-3",
        L"2 Тугопластичная Щебень описание ИГЭ-2", L"4 Мягкопластичная Щебень описание ИГЭ-3",
        L"5 Тугопластичная Щебень описание ИГЭ-4"};
    EXPECT_EQ(drawn.texts(), expected);
    // The zero layer still records its four sides.
    EXPECT_EQ(drawn.marker, 21);
    expectBox(drawn, 4, 10.0, yOf(98.0), 70.0, yOf(98.0));
}

// An element without a geological index (or whose index does not open) keeps its fill,
// hatches and sides, but its label's tokens give no value; one without an inclusion soil gets
// one hatch and no inclusion values. After the draw no layer is current: the callbacks answer
// nothing.
TEST_F(ElementColumnTest, LabelValuesNeedTheElementsClasses)
{
    changeBorehole([](VdDbGeologyBorehole& b) {
        while (b.elementCount() > 2)
            b.elementRemoveAt(2);
    });
    {
        AcDbObjectPointer<VdDbGeologyElement> first(elementIds[0], AcDb::kForWrite);
        first->setGeoindex(AcDbObjectId::kNull);
        AcDbObjectPointer<VdDbGeologyElement> second(elementIds[1], AcDb::kForWrite);
        second->setGroundInclude(AcDbObjectId::kNull);
    }
    changeStyle<Element>(styleId, [](Element& s) {
        auto* text = static_cast<VdRsLabelEntityText*>(s.layoutLabel().at(0));
        text->contents() = L"[" + token(VdSt::kValueString, L"Название") + L"][" +
                           token(VdSt::kValueString, L"Грунт-включение - Описание") + L"][" +
                           token(VdSt::kValueString, L"Геоиндекс - Название") + L"]";
    });
    const DrawnColumn drawn = draw();
    EXPECT_EQ(drawn.marker, 9);
    const std::vector<std::wstring> texts = drawn.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], L"[][][]");
    EXPECT_EQ(texts[1], L"[ИГЭ-2][][Четвертичные]");
    // The first layer hatched twice (red, green), the second once (red).
    EXPECT_EQ(hatchColors(drawn), (std::vector<Adesk::UInt16>{1, 3, 1}));

    AcDbObjectPointer<Element> style(styleId, AcDb::kForRead);
    const VdStFeatureData& data = const_cast<Element&>(*style.object()).layoutLabel().featureData();
    COleVariant value;
    EXPECT_EQ(data.getValue(L"Название", value, nullptr), 0);
    AcGePoint2d point;
    EXPECT_EQ(data.getLocation(10, point, nullptr), 0);
}

TEST_F(ElementColumnTest, TheDefaultLabelShowsNameSoilAndThickness)
{
    changeBorehole([](VdDbGeologyBorehole& b) {
        while (b.elementCount() > 1)
            b.elementRemoveAt(1);
    });
    const std::vector<std::wstring> texts = draw().texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], L"ИГЭ-1");
    EXPECT_EQ(texts[1], L"Суглинок");
    EXPECT_EQ(texts[2].rfind(L"Мощность: 2", 0), 0u);
}

class ConsistencyColumnTest : public BoreholeColumnTest
{
protected:
    void SetUp() override
    {
        BoreholeColumnTest::SetUp();
        styleId = addColumn(new Consistency, Column::kConsistency);
    }
    DrawnColumn draw(AcGiRegenType regen = kAcGiStandardDisplay) const
    {
        return drawColumn<Consistency>(styleId, 0, regen);
    }
    AcDbObjectId styleId;
};

// Consistencies 2, 2, 4, 2: three zones, 12 markers; each zone hatched solid.
TEST_F(ConsistencyColumnTest, EqualConsistenciesMakeOneZone)
{
    const DrawnColumn drawn = draw();
    EXPECT_EQ(drawn.result, 1);
    EXPECT_EQ(drawn.marker, 13);
    expectBox(drawn, 0, 10.0, yOf(97.0), 25.0, yOf(100.0));
    expectBox(drawn, 4, 10.0, yOf(95.5), 25.0, yOf(97.0));
    expectBox(drawn, 8, 10.0, yOf(95.0), 25.0, yOf(95.5));
    int filled = 0;
    for (const vdhost::GiPrimitive& primitive : drawn.list)
        if (primitive.nesting > 0 && primitive.filled)
            ++filled;
    EXPECT_EQ(filled, 3);

    // Without consistency: borders, no hatch.
    for (const AcDbObjectId& id : elementIds)
    {
        AcDbObjectPointer<VdDbGeologyElement> element(id, AcDb::kForWrite);
        element->setConsistency(VdGo::kConsistencyNone);
    }
    const DrawnColumn none = draw();
    EXPECT_EQ(none.marker, 5);
    for (const vdhost::GiPrimitive& primitive : none.list)
        EXPECT_EQ(primitive.nesting, 0);

    // "Штриховка" off: nothing at all, even with the borders on.
    changeStyle<Consistency>(styleId, [](Consistency& s) { s.displayHatch()->setVisible(0); });
    const DrawnColumn off = draw();
    EXPECT_EQ(off.result, 1);
    EXPECT_TRUE(off.list.empty());
    EXPECT_EQ(off.marker, 1);

    EXPECT_EQ(draw(kAcGiHideOrShadeCommand).result, 0);
}

// A layer of thickness 0 with another consistency splits its neighbours into three zones; the
// middle zone has no height and still records its sides. The hatch pattern follows the
// consistency's component.
TEST_F(ConsistencyColumnTest, AZeroLayerSplitsTheZone)
{
    changeBorehole([this](VdDbGeologyBorehole& b) {
        b.elementRemoveAll();
        b.elementAppend(elementIds[0], 2.0);
        b.elementAppend(elementIds[2], 0.0);
        b.elementAppend(elementIds[1], 3.0);
    });
    changeStyle<Consistency>(styleId, [](Consistency& s) { s.displayHatchHardplastic()->setHatchName(L"ANSI31"); });
    const DrawnColumn drawn = draw();
    EXPECT_EQ(drawn.marker, 13);
    expectBox(drawn, 0, 10.0, yOf(98.0), 25.0, yOf(100.0));
    expectBox(drawn, 4, 10.0, yOf(98.0), 25.0, yOf(98.0));
    expectBox(drawn, 8, 10.0, yOf(95.0), 25.0, yOf(98.0));
    // Consistency 2 is hatched with lines now, 4 still solid.
    int lines = 0;
    for (const vdhost::GiPrimitive& primitive : drawn.list)
        if (primitive.nesting > 0 && !primitive.filled)
            ++lines;
    EXPECT_GT(lines, 4);
}
} // namespace
} // namespace vdDbGeologyBoreholeViewColumnStyleElementTest
