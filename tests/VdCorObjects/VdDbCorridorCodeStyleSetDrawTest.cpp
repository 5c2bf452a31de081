// The code style set draws: the entry an element's codes choose (marker colours tell which
// style drew), one label per code with a visible entry and a label style, the label values the
// set fills for points, links and shapes (read back through a connected label style), the edge
// anchors brought into the drawing frame, the label copy scaled by the view, the simple forms
// and the whole subassembly and design section.

#include "CorridorDrawingTest.h"

#include "VdDbAssembly.h"
#include "VdDbCorridorCodeStyleSet.h"
#include "VdDbCorridorLinkStyle.h"
#include "VdDbCorridorPointStyle.h"
#include "VdDbCorridorShapeStyle.h"
#include "VdDbLabelStyle.h"
#include "VdDbRedSection.h"
#include "VdDbSectionView.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedAssemblyTestAccess.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorGenerator.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabel.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdStFeatureData.h"
#include "VdStPropertyBoolean.h"
#include "VdStPropertyDouble.h"
#include "VdStPropertyEnum.h"
#include "VdStPropertyString.h"
#include "VdStValue.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "CorridorStyleTestAccess.h"

#include "db/AcCmColor.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/COleVariant.h"
#include "rx/acrxRegistry.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vdDbCorridorCodeStyleSetDrawTest
{
using Set = VdDbCorridorCodeStyleSet;
using Generator = VdRsCorridorGenerator;

CString token(const wchar_t* name)
{
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(VdSt::kValueString, name, nullptr));
    return value->formatString();
}

// What a drawing shows: the colour indexes of every primitive but texts, and the texts.
struct Drawn
{
    std::vector<int> colors;
    std::vector<std::wstring> texts;
    std::vector<const vdhost::GiPrimitive*> textPrimitives;
};

Drawn drawnOf(const vdhost::GiDisplayList& list)
{
    Drawn drawn;
    for (const vdhost::GiPrimitive& p : list)
    {
        if (p.kind == vdhost::GiPrimitive::kText)
        {
            drawn.texts.push_back(p.text);
            drawn.textPrimitives.push_back(&p);
        }
        else
            drawn.colors.push_back(p.traits.color.colorIndex());
    }
    return drawn;
}

AcArray<CString> codes(std::initializer_list<const wchar_t*> list)
{
    AcArray<CString> made;
    for (const wchar_t* code : list)
        made.append(code);
    return made;
}

class CodeStyleSetDrawTest : public CorridorDrawingTest
{
protected:
    void SetUp() override
    {
        CorridorDrawingTest::SetUp();
        Generator::layout_data = Generator::LayoutData();
        onLayerZero(m_entity);
    }
    void TearDown() override
    {
        acDocManager->closeAll();
        Generator::layout_data = Generator::LayoutData();
        CorridorDrawingTest::TearDown();
    }

    // Labels draw on the layer of the labelled entity.
    void onLayerZero(AcDbEntity& entity) const { entity.setLayer(vdstLayerZeroId(db)); }

    AcDbObjectId add(AcDbObject* object) const
    {
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, object), Acad::eOk);
        object->close();
        return id;
    }

    static void paint(VdDbObjectStyle* style, Adesk::UInt16 colorIndex)
    {
        for (int i = 0; i < style->displayStyle2dCount(); ++i)
        {
            AcCmColor color;
            color.setColorIndex(colorIndex);
            style->displayStyle2dAt(i)->setColor(color);
        }
    }

    // A plus of absolute size 1 in the colour, drawn in strokes, nothing around it.
    AcDbObjectId pointStyle(Adesk::UInt16 colorIndex) const
    {
        auto* style = new VdDbCorridorPointStyle;
        style->setMarkerType(VdCr::kMarkerPlus);
        style->setMarkerSizeType(VdCr::kMarkerSizeAbsolute);
        style->setMarkerSize(1.0);
        style->setMarkerForm(VdCr::kMarkerFormDrawn);
        style->setAdditionalMarkerType(0);
        paint(style, colorIndex);
        return add(style);
    }
    AcDbObjectId linkStyle(Adesk::UInt16 colorIndex) const
    {
        auto* style = new VdDbCorridorLinkStyle;
        paint(style, colorIndex);
        return add(style);
    }

    // One text of the value (a token) at the anchor, height 2.5 unless said.
    AcDbObjectId labelStyle(const CString& contents, unsigned long anchor = 0, double height = 2.5,
                            double offsetX = 0.0, double offsetY = 0.0) const
    {
        auto* style = new VdDbLabelStyle;
        style->layout().useScale().setValue(0);
        auto* text = new VdRsLabelEntityText(nullptr);
        text->setName(L"text");
        text->anchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        text->anchorPoint().setValue(anchor);
        text->contents().setValue(contents);
        text->height().setValue(height);
        text->offsetX().setValue(offsetX);
        text->offsetY().setValue(offsetY);
        style->layout().append(text);
        return add(style);
    }

    Drawn drawPoint(const Set& set, VdRsCorridorPoint& point, AcDbEntity* entity = nullptr,
                    const AcGePoint2d& origin = AcGePoint2d(0, 0), VdDbSectionView* view = nullptr)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        set.drawSinglePoint(&context.worldDraw(), entity != nullptr ? entity : &m_entity, origin, &point, view);
        return drawnOf(list);
    }

    // A value that a label of the last drawn element shows, through a style connected anew.
    static COleVariant valueOf(void (*connect)(VdDbLabelStyle*), const wchar_t* name)
    {
        VdDbLabelStyle style;
        connect(&style);
        COleVariant value;
        style.layout().featureData().getValue(name, value, nullptr);
        return value;
    }

    VdDbSubassembly m_entity;
};

// The entry that draws a point and the labels it gets, by its codes: the first code with a
// visible entry decides; codes without entry are passed over; when none is visible the last
// code decides (switched off: nothing), and a last code without entry falls back to the
// default entry (codes) or the no-code entry (none). One label per code with a visible entry.
TEST_F(CodeStyleSetDrawTest, ThePointsCodesChooseTheEntry)
{
    Set set;
    const AcDbObjectId label = labelStyle(token(L"Текущий код точки"));
    const auto entry = [&](const wchar_t* code, Adesk::UInt16 color, int visible) {
        VdRsCorridorCodeStyle* made = set.pointsAppend(code);
        made->setObjectStyleId(pointStyle(color));
        made->setLabelStyleId(label);
        made->setVisibility(visible);
    };
    entry(L"EDGE", 2, 1);
    entry(L"A", 3, 0);
    entry(L"B", 4, 1);
    entry(L"C", 3, 0);
    set.pointCodeDefault()->setObjectStyleId(pointStyle(1));
    set.pointCodeDefault()->setLabelStyleId(label);
    set.pointCodeNoCodes()->setObjectStyleId(pointStyle(6));
    set.pointCodeNoCodes()->setLabelStyleId(label);

    const struct
    {
        std::initializer_list<const wchar_t*> codes;
        int color; // 0: no marker
        std::vector<std::wstring> labels;
    } cases[] = {
        {{L"edge"}, 2, {L"EDGE"}},
        {{L"A", L"B"}, 4, {L"B"}},
        {{L"B", L"edge"}, 4, {L"B", L"EDGE"}},
        {{L"A", L"Z"}, 1, {L"<ПО УМОЛЧАНИЮ>"}},
        {{L"X", L"C"}, 0, {}},
        {{L"A"}, 0, {}},
        {{}, 6, {L"<БЕЗ КОДА>"}},
    };
    for (const auto& c : cases)
    {
        VdRsCorridorPoint point;
        point.set(3.0, 4.0);
        point.setCodes(codes(c.codes));
        const Drawn drawn = drawPoint(set, point);
        std::string name;
        for (const wchar_t* code : c.codes)
            name += CString(code).toUtf8() + " ";
        if (c.color == 0)
            EXPECT_TRUE(drawn.colors.empty()) << name;
        else
        {
            ASSERT_FALSE(drawn.colors.empty()) << name;
            for (const int color : drawn.colors)
                EXPECT_EQ(color, c.color) << name;
        }
        EXPECT_EQ(drawn.texts, c.labels) << name;
    }

    // Without a label style, or with a hidden one, no label; a label style that does not open
    // costs its label only (the marker is drawn, nothing aborts).
    VdRsCorridorPoint point;
    point.setCodes(codes({L"B"}));
    set.pointAt(L"B")->setLabelStyleId(AcDbObjectId::kNull);
    EXPECT_TRUE(drawPoint(set, point).texts.empty());
    {
        AcDbObjectPointer<VdDbLabelStyle> hidden(label, AcDb::kForWrite);
        hidden->visibility().setValue(0);
    }
    set.pointAt(L"B")->setLabelStyleId(label);
    EXPECT_TRUE(drawPoint(set, point).texts.empty());
    const AcDbObjectId erased = labelStyle(token(L"Текущий код точки"));
    {
        AcDbObjectPointer<VdDbLabelStyle> gone(erased, AcDb::kForWrite);
        gone->erase();
    }
    set.pointAt(L"B")->setLabelStyleId(erased);
    const Drawn drawn = drawPoint(set, point);
    EXPECT_TRUE(drawn.texts.empty());
    EXPECT_FALSE(drawn.colors.empty());
}

// The point of the worked example: x 12 with the origin at x 10, scales 2 and 1, y 105 over an
// origin y of 100, in a design section whose origin lies at elevation 150; then at x 8.
TEST_F(CodeStyleSetDrawTest, PointLabelValues)
{
    Set set;
    VdRsCorridorCodeStyle* edge = set.pointsAppend(L"Бровка");
    edge->setLabelStyleId(labelStyle(token(L"Текущий код точки")));
    edge->setDescription(L"край");
    VdDbRedSection section;
    onLayerZero(section);
    VdDbRedSectionTestAccess::setOrigin(section, AcGePoint3d(0.0, 0.0, 150.0));
    VdDbSectionView view;
    ASSERT_EQ(view.setScale(2.0, 1.0), 1);
    ASSERT_EQ(view.setElevationRange(140.0, 170.0), 1);

    const auto number = [](const wchar_t* name) { return valueOf(&Generator::connectToLabelStylePoint, name).dblVal; };
    const auto text = [](const wchar_t* name) {
        return std::wstring(CString(valueOf(&Generator::connectToLabelStylePoint, name).bstrVal).GetString());
    };
    VdRsCorridorPoint point;
    point.set(12.0, 105.0);
    point.setCodes(codes({L"Край", L"Бровка"}));
    drawPoint(set, point, &section, AcGePoint2d(10.0, 100.0), &view);
    EXPECT_EQ(number(L"Смещение точки элемента конструкции"), 1.0);
    EXPECT_EQ(text(L"Направление смещения точки элемента конструкции"), L"Право");
    EXPECT_EQ(number(L"Относительная отметка точки элемента конструкции"), 5.0);
    EXPECT_EQ(number(L"Абсолютная отметка точки элемента конструкции"), 155.0);
    EXPECT_EQ(text(L"Текущий код точки"), L"Бровка");
    EXPECT_EQ(text(L"Все коды точки"), L"Край, Бровка");
    EXPECT_EQ(text(L"Описание текущего кода точки"), L"край");
    EXPECT_EQ(Generator::layout_data.inSectionView, 1);

    point.set(8.0, 105.0);
    drawPoint(set, point, &section, AcGePoint2d(10.0, 100.0), &view);
    EXPECT_EQ(number(L"Смещение точки элемента конструкции"), 1.0);
    EXPECT_EQ(text(L"Направление смещения точки элемента конструкции"), L"Лево");

    // Outside a design section the origin elevation is -1e20; outside a view the label is no
    // longer inside one.
    drawPoint(set, point, nullptr, AcGePoint2d(10.0, 100.0), nullptr);
    EXPECT_EQ(Generator::layout_data.originElevation, -1e20);
    EXPECT_EQ(Generator::layout_data.inSectionView, 0);
    EXPECT_EQ(number(L"Смещение точки элемента конструкции"), 2.0);

    // Through the no-code entry an element without codes shows that entry's code and no codes.
    set.pointCodeNoCodes()->setLabelStyleId(labelStyle(token(L"Текущий код точки")));
    VdRsCorridorPoint bare;
    drawPoint(set, bare);
    EXPECT_EQ(text(L"Текущий код точки"), L"<БЕЗ КОДА>");
    EXPECT_EQ(text(L"Все коды точки"), L"");
}

// Links: the values of the worked example come from the positions the set fills; an edge
// anchor inside a view lies at the view's datum and top elevations brought into the drawing
// frame (y = o.y + (elevation - origin elevation) x v), and a plan label after it keeps the
// link's own direction.
TEST_F(CodeStyleSetDrawTest, LinkLabelValuesEdgesAndDirection)
{
    Set set;
    set.linkCodeDefault()->setLabelStyleId(labelStyle(token(L"Текущий код звена"), 9));
    VdRsAppliedSubassembly record;
    const AcArray<CString> none;
    record.addPoint(10.0, 100.0, 0, none);
    record.addPoint(14.0, 99.0, 1, none);
    record.addLink(0, 1, 0, codes({L"Верх"}));
    VdRsCorridorLink* link = record.links()[0];

    VdDbRedSection section;
    onLayerZero(section);
    VdDbRedSectionTestAccess::setOrigin(section, AcGePoint3d(0.0, 0.0, 150.0));
    VdDbSectionView view;
    ASSERT_EQ(view.setScale(1.0, 10.0), 1);
    ASSERT_EQ(view.setElevationRange(145.0, 152.0), 1);
    const AcGePoint2d origin(10.0, 100.0);
    const auto draw = [&](VdDbSectionView* in) {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        set.drawSingleLink(&context.worldDraw(), &section, origin, link, in);
        return drawnOf(list);
    };
    const auto number = [](const wchar_t* name) { return valueOf(&Generator::connectToLabelStyleLink, name).dblVal; };

    draw(&view);
    VdDbLabelStyle connected;
    Generator::connectToLabelStyleLink(&connected);
    AcGePoint2d anchor;
    connected.layout().featureData().getLocation(9, anchor, nullptr);
    EXPECT_EQ(anchor, AcGePoint2d(10.0, 100.0 + (145.0 - 150.0) * 10.0));
    connected.layout().featureData().getLocation(8, anchor, nullptr);
    EXPECT_EQ(anchor, AcGePoint2d(14.0, 100.0 + (152.0 - 150.0) * 10.0));
    EXPECT_EQ(Generator::layout_data.onViewEdge, 1);
    EXPECT_DOUBLE_EQ(number(L"Относительная отметка конечной точки звена"), -0.1);

    // In plan the edge anchors do not resolve: the plan label stands at the middle.
    set.linkCodeDefault()->setLabelStyleId(labelStyle(token(L"Текущий код звена"), 4));
    const Drawn plan = draw(nullptr);
    EXPECT_EQ(plan.texts, std::vector<std::wstring>{L"<ПО УМОЛЧАНИЮ>"});
    EXPECT_EQ(Generator::layout_data.onViewEdge, 0);
    EXPECT_EQ(Generator::layout_data.inSectionView, 0);
    AcGeVector2d direction;
    connected.layout().featureData().getFeatureDirection(direction, 4);
    EXPECT_EQ(direction, AcGeVector2d(4.0, -1.0));
    EXPECT_EQ(number(L"Длина звена"), 4.0);
    EXPECT_DOUBLE_EQ(number(L"Длина откоса звена"), std::sqrt(17.0));
    EXPECT_DOUBLE_EQ(number(L"Уклон"), -0.25);
    EXPECT_DOUBLE_EQ(number(L"Изменение отметки звена"), -1.0);
    EXPECT_EQ(number(L"Абсолютная отметка конечной точки звена"), 149.0);
    // Outside a view the edge values are the lower and upper end.
    EXPECT_EQ(Generator::layout_data.bottomElevation, 99.0);
    EXPECT_EQ(Generator::layout_data.topElevation, 100.0);

    // A link without an end is neither drawn nor labelled.
    VdRsCorridorLink open;
    open.setStartPoint(record.points()[0]);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    set.drawSingleLink(&context.worldDraw(), &section, origin, &open, nullptr);
    EXPECT_TRUE(list.empty());
}

// Shapes: the outline runs through every point and back to the first (three points, four
// vertices); the label anchor is the vertex average and the area the shape's; a shape without
// points draws nothing.
TEST_F(CodeStyleSetDrawTest, ShapeOutlineAndLabelValues)
{
    Set set;
    auto* style = new VdDbCorridorShapeStyle;
    set.shapeCodeDefault()->setObjectStyleId(add(style));
    set.shapeCodeDefault()->setLabelStyleId(labelStyle(token(L"Текущий код фигуры")));
    VdRsAppliedSubassembly record;
    const AcArray<CString> none;
    record.addPoint(0.0, 0.0, 0, none);
    record.addPoint(4.0, 0.0, 1, none);
    record.addPoint(4.0, 2.0, 2, none);
    AcArray<int> corners;
    for (const int number : {0, 1, 2})
        corners.append(number);
    ASSERT_EQ(record.addShape(corners, codes({L"Основание"})), 1);

    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    set.drawSingleShape(&context.worldDraw(), &m_entity, AcGePoint2d(0.0, 0.0), record.shapes()[0], nullptr);
    bool outline = false;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 4)
        {
            outline = true;
            EXPECT_EQ(p.points.front(), p.points.back());
            EXPECT_EQ(p.points[2], AcGePoint3d(4.0, 2.0, 0.0));
        }
    EXPECT_TRUE(outline);
    const Generator::LayoutData& d = Generator::layout_data;
    EXPECT_NEAR(d.startPoint.x, 8.0 / 3.0, 1e-12);
    EXPECT_NEAR(d.startPoint.y, 2.0 / 3.0, 1e-12);
    EXPECT_EQ(valueOf(&Generator::connectToLabelStyleShape, L"Площадь фигуры").dblVal, 4.0);
    EXPECT_EQ(drawnOf(list).texts, std::vector<std::wstring>{L"<ПО УМОЛЧАНИЮ>"});

    VdRsCorridorShape empty;
    vdhost::GiDisplayList nothing;
    vdhost::GiDisplayContext emptyContext(nothing);
    set.drawSingleShape(&emptyContext.worldDraw(), &m_entity, AcGePoint2d(0.0, 0.0), &empty, nullptr);
    EXPECT_TRUE(nothing.empty());
}

// With label scale type 2 and view scales 2 and 10, a text of height 2.5 and offsets (1, 1)
// is drawn from a copy of height 25 and offsets (2, 10); the style itself keeps its values;
// without a view or without settings the copy is not scaled.
TEST_F(CodeStyleSetDrawTest, LabelsScaleWithTheView)
{
    Set set;
    VdDbSettingsCorridor settings(db);
    settings.setScaleTypeLabel(VdCr::kScaleVertical);
    VdDbSectionView view;
    ASSERT_EQ(view.setScale(2.0, 10.0), 1);
    Generator::layout_data.startPoint = Generator::layout_data.endPoint = AcGePoint2d(5.0, 5.0);
    const auto draw = [&](const AcDbObjectId& styleId, VdDbSectionView* in, VdDbSettingsCorridor* with) {
        AcDbObjectPointer<VdDbLabelStyle> style(styleId, AcDb::kForRead);
        Generator::connectToLabelStylePoint(style.object());
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        VdRsLabel label(nullptr);
        set.drawLabel(label, &context.worldDraw(), style.object(), &m_entity, in, with);
        const Drawn drawn = drawnOf(list);
        EXPECT_EQ(drawn.textPrimitives.size(), 1u);
        return drawn.textPrimitives.empty() ? vdhost::GiPrimitive() : *drawn.textPrimitives[0];
    };
    const AcDbObjectId shifted = labelStyle(L"x", 0, 2.5, 1.0, 1.0);
    const AcDbObjectId plain = labelStyle(L"x", 0, 2.5, 0.0, 0.0);
    const vdhost::GiPrimitive scaled = draw(shifted, &view, &settings);
    const vdhost::GiPrimitive unshifted = draw(plain, &view, &settings);
    EXPECT_DOUBLE_EQ(scaled.height, 25.0);
    ASSERT_FALSE(scaled.points.empty());
    ASSERT_FALSE(unshifted.points.empty());
    EXPECT_NEAR(scaled.points[0].x - unshifted.points[0].x, 2.0, 1e-9);
    EXPECT_NEAR(scaled.points[0].y - unshifted.points[0].y, 10.0, 1e-9);
    {
        AcDbObjectPointer<VdDbLabelStyle> style(shifted, AcDb::kForRead);
        auto* text = static_cast<VdRsLabelEntityText*>(style->layout().at(0));
        EXPECT_EQ(text->height().value(), 2.5);
        EXPECT_EQ(text->offsetX().value(), 1.0);
    }
    EXPECT_DOUBLE_EQ(draw(shifted, nullptr, &settings).height, 2.5);
    EXPECT_DOUBLE_EQ(draw(shifted, &view, nullptr).height, 2.5);
    settings.setScaleTypeLabel(VdCr::kScaleHorizontal);
    EXPECT_DOUBLE_EQ(draw(shifted, &view, &settings).height, 5.0);
}

// The simple forms: the chosen entry's marker, and the link as a plain two-vertex line in the
// link style's colour, no labels.
TEST_F(CodeStyleSetDrawTest, SimpleForms)
{
    Set set;
    set.pointCodeNoCodes()->setObjectStyleId(pointStyle(3));
    set.pointCodeNoCodes()->setLabelStyleId(labelStyle(L"x"));
    set.linkCodeNoCodes()->setObjectStyleId(linkStyle(5));
    VdRsAppliedSubassembly record;
    const AcArray<CString> none;
    record.addPoint(0.0, 0.0, 0, none);
    record.addPoint(2.0, -1.0, 1, none);
    record.addLink(0, 1, 0, none);

    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    set.drawSimpleLink(&context.worldDraw(), &m_entity, record.links()[0]);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kPolyline);
    EXPECT_EQ(list[0].points, (std::vector<AcGePoint3d>{{0, 0, 0}, {2, -1, 0}}));
    EXPECT_EQ(list[0].traits.color.colorIndex(), 5);
    list.clear();
    set.drawSimplePoint(&context.worldDraw(), &m_entity, record.points()[1]);
    const Drawn drawn = drawnOf(list);
    EXPECT_FALSE(drawn.colors.empty());
    EXPECT_TRUE(drawn.texts.empty());
    for (const int color : drawn.colors)
        EXPECT_EQ(color, 3);
}

// Whole objects: a subassembly's points are labelled from its assembly's position, a design
// section's from its insertion point in the view; the simple flag draws no labels.
TEST_F(CodeStyleSetDrawTest, WholeSubassemblyAndDesignSection)
{
    Set set;
    set.pointCodeNoCodes()->setObjectStyleId(pointStyle(2));
    set.pointCodeNoCodes()->setLabelStyleId(labelStyle(token(L"Текущий код точки")));
    set.linkCodeNoCodes()->setObjectStyleId(linkStyle(4));
    const AcArray<CString> none;

    auto* assembly = new VdDbAssembly;
    assembly->setPosition(AcGePoint2d(100.0, 50.0));
    const AcDbObjectId assemblyId = add(assembly);
    VdDbSubassembly subassembly;
    onLayerZero(subassembly);
    subassembly.setIdAssembly(assemblyId);
    subassembly.appliedSubassembly()->addPoint(103.0, 52.0, 0, none);
    subassembly.appliedSubassembly()->addPoint(106.0, 52.0, 1, none);
    subassembly.appliedSubassembly()->addLink(0, 1, 0, none);
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        set.drawAll(&context.worldDraw(), &subassembly, 0);
        EXPECT_EQ(drawnOf(list).texts.size(), 2u);
        EXPECT_EQ(Generator::layout_data.offset, 6.0);
        EXPECT_EQ(Generator::layout_data.relativeElevation, 2.0);
        list.clear();
        set.drawAll(&context.worldDraw(), &subassembly, 1);
        const Drawn simple = drawnOf(list);
        EXPECT_TRUE(simple.texts.empty());
        ASSERT_FALSE(simple.colors.empty());
        EXPECT_EQ(simple.colors.front(), 4); // the link first
        EXPECT_EQ(simple.colors.back(), 2);
    }

    VdDbRedSection section;
    onLayerZero(section);
    VdDbRedSectionTestAccess::setInsertionPoint(section, AcGePoint2d(20.0, 30.0));
    VdRsAppliedSubassembly* record = VdRsAppliedAssemblyTestAccess::add(section.appliedAssembly(), assemblyId);
    record->addPoint(25.0, 30.0, 0, none);
    VdDbSectionView view;
    ASSERT_EQ(view.setScale(5.0, 1.0), 1);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    set.drawAll(&context.worldDraw(), &section, &view, 0);
    EXPECT_EQ(drawnOf(list).texts, std::vector<std::wstring>{L"<БЕЗ КОДА>"});
    EXPECT_EQ(Generator::layout_data.offset, 1.0);
    list.clear();
    set.drawAll(&context.worldDraw(), &section, &view, 1);
    EXPECT_TRUE(drawnOf(list).texts.empty());
    EXPECT_FALSE(drawnOf(list).colors.empty());
}
} // namespace vdDbCorridorCodeStyleSetDrawTest
