// How a borehole shows itself: its style's marker and its label in plan (anchors on the marker
// box, the values the label reads), the column of layer circles in other views, its extents,
// snaps and explode, and its LIST output.
#include "GeologyTestSupport.h"

#include "AbortRecorder.h"
#include "VdDbGeologyBoreholeStyle.h"
#include "VdDbGeologyElementStyle.h"
#include "VdDbLabelStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdStValue.h"
#include "vdgoFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "ed/acedOutput.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <cmath>
#include <memory>
#include <string>

namespace vdDbGeologyBoreholeDrawTest
{
class BoreholeDrawTest : public GeologyTest
{
protected:
    void SetUp() override
    {
        GeologyTest::SetUp();
        siteId = addSite();
        styleId = addObject(new VdDbGeologyBoreholeStyle);
    }

    // A label style with a tick at the anchor and a text (at anchor 12) of the contents.
    AcDbObjectId addLabelStyle(unsigned long anchor, const CString& contents, bool visible = true) const
    {
        auto* style = new VdDbLabelStyle;
        auto* tick = new VdRsLabelEntityLine(nullptr);
        tick->setName(L"tick");
        tick->startPointAnchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        tick->startPointAnchorPoint().setValue(anchor);
        tick->useEndPointAnchor().setValue(0);
        tick->length().setValue(1.0);
        tick->angle().setValue(0.0);
        style->layout().append(tick);
        auto* text = new VdRsLabelEntityText(nullptr);
        text->setName(L"text");
        text->anchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        text->anchorPoint().setValue(12ul);
        text->height().setValue(1.0);
        text->contents().setValue(contents);
        style->layout().append(text);
        style->visibility().setValue(visible ? 1 : 0);
        return addObject(style);
    }

    AcDbObjectId addStyledBorehole(const AcGePoint3d& at, std::initializer_list<std::pair<AcDbObjectId, double>> layers = {},
                                   const AcDbObjectId& labelStyle = AcDbObjectId()) const
    {
        const AcDbObjectId id = addBorehole(siteId, L"С-7", at, layers);
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(id, AcDb::kForWrite);
        borehole->setStyleId(styleId);
        borehole->setLabelStyleId(labelStyle);
        return id;
    }

    bool draw(const AcDbObjectId& id, vdhost::GiDisplayList& list, bool plan = true) const
    {
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(id, AcDb::kForRead);
        vdhost::GiDisplayContext context(list);
        if (!plan)
            context.setRegenType(kAcGiHideOrShadeCommand);
        return borehole->worldDraw(&context.worldDraw());
    }

    void setStyle(const std::function<void(VdDbGeologyBoreholeStyle&)>& change) const
    {
        AcDbObjectPointer<VdDbGeologyBoreholeStyle> style(styleId, AcDb::kForWrite);
        change(*style.object());
    }

    AcDbObjectId siteId;
    AcDbObjectId styleId;
};

std::wstring textOf(const vdhost::GiDisplayList& list)
{
    std::wstring text;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kText)
            text += p.text;
    return text;
}

// The first point of the label's tick (marker -1): the anchor's point.
bool tickStart(const vdhost::GiDisplayList& list, AcGePoint3d& start)
{
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kPolyline && p.traits.marker == -1 && p.points.size() == 2)
        {
            start = p.points.front();
            return true;
        }
    return false;
}

// Marker type 2 of absolute size 2 without additional marker at (10, 20): the box is (9, 19) to
// (11, 21) and the anchors lie on it (the middle ones at the position).
TEST_F(BoreholeDrawTest, LabelAnchorsLieOnTheMarkerBox)
{
    setStyle(
        [](VdDbGeologyBoreholeStyle& style)
        {
            style.setMarkerSize(2.0);
            style.setAdditionalMarkerType(0);
        });
    struct Case
    {
        unsigned long anchor;
        double x, y;
    };
    for (const Case& c : {Case{10, 9, 21}, Case{11, 10, 21}, Case{12, 11, 21}, Case{13, 9, 20}, Case{15, 11, 20},
                          Case{16, 9, 19}, Case{17, 10, 19}, Case{18, 11, 19}})
    {
        const AcDbObjectId id = addStyledBorehole(AcGePoint3d(10.0, 20.0, 100.0), {}, addLabelStyle(c.anchor, L"x"));
        vdhost::GiDisplayList list;
        ASSERT_TRUE(draw(id, list));
        AcGePoint3d start;
        ASSERT_TRUE(tickStart(list, start)) << c.anchor;
        EXPECT_NEAR(start.x, c.x, 1e-12) << c.anchor;
        EXPECT_NEAR(start.y, c.y, 1e-12) << c.anchor;
    }
    // Anchor 14 is none of the borehole's: no tick; outside a label no callback answers.
    const AcDbObjectId id = addStyledBorehole(AcGePoint3d(10.0, 20.0, 100.0), {}, addLabelStyle(14, L"x"));
    vdhost::GiDisplayList list;
    ASSERT_TRUE(draw(id, list));
    AcGePoint3d start;
    EXPECT_FALSE(tickStart(list, start));
    AcGePoint2d point;
    COleVariant value;
    EXPECT_EQ(VdDbGeologyBorehole::layout_FeatureGetLocation(12, point, nullptr), 0);
    EXPECT_EQ(VdDbGeologyBorehole::layout_FeatureGetValue(L"Глубина", value, nullptr), 0);
}

// The label's values: the water level is the elevation of the first water level (mouth 100,
// depth 2.5: 97.5), as the elevation format shows it; without water levels it shows "."; the
// name and type read through.
TEST_F(BoreholeDrawTest, LabelValuesReadTheBorehole)
{
    const AcDbObjectId aquifer = addAquifer(siteId, L"Горизонт 1");
    const AcDbObjectId label = addLabelStyle(12, L"<[Номер выработки]>/<[Уровень грунтовых вод]>/<[Тип выработки]>");
    const AcDbObjectId dry = addStyledBorehole(AcGePoint3d(0.0, 0.0, 100.0), {}, label);
    const AcDbObjectId wet = addStyledBorehole(AcGePoint3d(0.0, 0.0, 100.0), {}, label);
    {
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(wet, AcDb::kForWrite);
        borehole->aquiferAppend(aquifer, 2.5);
        borehole->aquiferAppend(aquifer, 4.0);
        borehole->setBoreholeType(static_cast<VdGo::BoreholeType>(13));
    }
    std::unique_ptr<VdStValue> elevation(vdstDefaultValue(VdSt::kValueElevation, L"", nullptr));
    vdhost::GiDisplayList wetList;
    ASSERT_TRUE(draw(wet, wetList));
    EXPECT_EQ(textOf(wetList), std::wstring(L"С-7/") + static_cast<const wchar_t*>(elevation->valueString(97.5)) +
                                   L"/Шурф");
    vdhost::GiDisplayList dryList;
    ASSERT_TRUE(draw(dry, dryList));
    EXPECT_EQ(textOf(dryList), L"С-7/./Неизвестно");
}

// A label style switched off, or one that does not open, leaves the marker alone (no abort);
// a borehole style that does not open draws nothing.
TEST_F(BoreholeDrawTest, WithoutLabelOrStyle)
{
    AbortRecorder aborts;
    for (const AcDbObjectId& label : {addLabelStyle(12, L"x", false), siteId, AcDbObjectId()})
    {
        const AcDbObjectId id = addStyledBorehole(AcGePoint3d(0.0, 0.0, 0.0), {}, label);
        vdhost::GiDisplayList list;
        ASSERT_TRUE(draw(id, list));
        EXPECT_EQ(list.size(), 3u); // the cross's two lines and the circle
        for (const vdhost::GiPrimitive& p : list)
            EXPECT_NE(p.traits.marker, -1);
    }
    EXPECT_TRUE(aborts.messages().empty());
    const AcDbObjectId unstyled = addBorehole(siteId, L"С-8", AcGePoint3d(0.0, 0.0, 0.0));
    vdhost::GiDisplayList list;
    EXPECT_FALSE(draw(unstyled, list));
    EXPECT_TRUE(list.empty());
}

// Every part of the drawn marker, the ellipse included, takes the marker component's colour.
TEST_F(BoreholeDrawTest, MarkerTakesItsComponentColour)
{
    setStyle(
        [](VdDbGeologyBoreholeStyle& style)
        {
            AcCmColor red;
            red.setColorIndex(1);
            style.display2dMarker()->setColor(red);
            style.setAdditionalMarkerType(3);
        });
    const AcDbObjectId id = addStyledBorehole(AcGePoint3d(0.0, 0.0, 0.0));
    vdhost::GiDisplayList list;
    ASSERT_TRUE(draw(id, list));
    ASSERT_EQ(list.size(), 4u); // two lines, the frame and the ellipse
    for (const vdhost::GiPrimitive& p : list)
        EXPECT_EQ(p.traits.color.colorIndex(), 1) << p.points.size();
}

// The marker turns by the style's angle in the world (type 0), by the angle in the current user
// coordinate system (type 1, here turned a quarter), not at all for another type, and by the
// borehole's own angle when the style says so.
TEST_F(BoreholeDrawTest, MarkerRotation)
{
    ASSERT_EQ(db->setUcs(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis), Acad::eOk);
    struct Case
    {
        int type;
        int individual;
        double expected; // direction of the cross's first arm
    };
    const double quarter = 1.5707963267948966;
    for (const Case& c : {Case{0, 0, 0.5}, Case{1, 0, 0.5 + quarter}, Case{2, 0, 0.0}, Case{0, 1, 0.25}})
    {
        setStyle(
            [&](VdDbGeologyBoreholeStyle& style)
            {
                style.setMarkerRotation(0.5);
                style.setMarkerRotationType(static_cast<VdGo::MarkerRotationType>(c.type));
                style.setUseIndividualMarkerRotation(c.individual);
                style.setAdditionalMarkerType(0);
            });
        const AcDbObjectId id = addStyledBorehole(AcGePoint3d(0.0, 0.0, 0.0));
        {
            AcDbObjectPointer<VdDbGeologyBorehole> borehole(id, AcDb::kForWrite);
            borehole->setIndividualMarkerRotation(0.25);
        }
        vdhost::GiDisplayList list;
        ASSERT_TRUE(draw(id, list));
        ASSERT_EQ(list.size(), 2u);
        const AcGePoint3d arm = list[0].points.front();
        EXPECT_NEAR(std::atan2(arm.y, arm.x), c.expected, 1e-12) << c.type << " " << c.individual;
    }
}

// Form 2 draws the style's block at the position with the style's scale; explode hands over the
// block's entities and the extents are the block reference's.
TEST_F(BoreholeDrawTest, BlockMarker)
{
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"МАРКЕР");
    AcDbObjectId blockId;
    ASSERT_EQ(table->add(blockId, block), Acad::eOk);
    table->close();
    auto* stroke = new AcDbLine(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(1.0, 0.5, 0.0));
    ASSERT_EQ(block->appendAcDbEntity(stroke), Acad::eOk);
    stroke->close();
    block->close();
    setStyle(
        [&](VdDbGeologyBoreholeStyle& style)
        {
            style.setMarkerForm(VdGo::kMarkerFormBlock);
            ASSERT_EQ(style.setMarkerBlock(blockId), 1);
            style.setMarkerScale(2.0, 2.0, 1.0);
        });
    const AcDbObjectId id = addStyledBorehole(AcGePoint3d(10.0, 20.0, 0.0));
    vdhost::GiDisplayList list;
    ASSERT_TRUE(draw(id, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].points.front().isEqualTo(AcGePoint3d(10.0, 20.0, 0.0)));
    EXPECT_TRUE(list[0].points.back().isEqualTo(AcGePoint3d(12.0, 21.0, 0.0)));

    AcDbObjectPointer<VdDbGeologyBorehole> borehole(id, AcDb::kForRead);
    AcDbExtents extents;
    ASSERT_EQ(borehole->getGeomExtents(extents), Acad::eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(10.0, 20.0, 0.0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(12.0, 21.0, 0.0)));
    AcDbVoidPtrArray exploded;
    ASSERT_EQ(borehole->explode(exploded), Acad::eOk);
    ASSERT_EQ(exploded.length(), 1);
    const auto* line = AcDbLine::cast(static_cast<AcRxObject*>(exploded[0]));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->endPoint().isEqualTo(AcGePoint3d(12.0, 21.0, 0.0)));
    delete static_cast<AcDbEntity*>(exploded[0]);
}

// Outside plan: the mouth circle and one circle per layer at its bottom with its thickness
// (mouth 50, layers 1 and 2: 49 and 47), coloured by the element's style (element colour 1 for
// the first, index 7 for an element without a style).
TEST_F(BoreholeDrawTest, LayerColumnOutsidePlan)
{
    const AcDbObjectId red = addElement(siteId, L"Глина");
    const AcDbObjectId plain = addElement(siteId, L"Песок");
    auto* elementStyle = new VdDbGeologyElementStyle;
    elementStyle->setColor3d(VdDbGeologyElementStyle::kColorElement);
    const AcDbObjectId elementStyleId = addObject(elementStyle);
    {
        AcDbObjectPointer<VdDbGeologyElement> element(red, AcDb::kForWrite);
        element->setStyleId(elementStyleId);
        AcCmColor color;
        color.setColorIndex(1);
        element->setColor(color);
    }
    const AcDbObjectId id = addStyledBorehole(AcGePoint3d(3.0, 4.0, 50.0), {{red, 1.0}, {plain, 2.0}});
    vdhost::GiDisplayList list;
    ASSERT_TRUE(draw(id, list, false));
    std::vector<const vdhost::GiPrimitive*> circles;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kCircle)
            circles.push_back(&p);
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_TRUE(circles[0]->center.isEqualTo(AcGePoint3d(3.0, 4.0, 50.0)));
    EXPECT_TRUE(circles[1]->center.isEqualTo(AcGePoint3d(3.0, 4.0, 49.0)));
    EXPECT_TRUE(circles[2]->center.isEqualTo(AcGePoint3d(3.0, 4.0, 47.0)));
    EXPECT_EQ(circles[1]->traits.thickness, 1.0);
    EXPECT_EQ(circles[2]->traits.thickness, 2.0);
    for (const vdhost::GiPrimitive* c : circles)
        EXPECT_EQ(c->radius, 0.3);
    EXPECT_EQ(circles[1]->traits.color.colorIndex(), 1);
    EXPECT_EQ(circles[2]->traits.color.colorIndex(), 7);

    const AcDbObjectId bare = addStyledBorehole(AcGePoint3d(0.0, 0.0, 10.0));
    vdhost::GiDisplayList mouth;
    ASSERT_TRUE(draw(bare, mouth, false));
    ASSERT_EQ(mouth.size(), 1u);
    EXPECT_EQ(mouth[0].kind, vdhost::GiPrimitive::kCircle);
}

// Extents: the marker box from the bottom to the mouth; a size type without a rule, and a style
// that does not open, answer status 1; form 2 without a block leaves them unchanged.
TEST_F(BoreholeDrawTest, ExtentsSnapsAndExplode)
{
    const AcDbObjectId element = addElement(siteId, L"Глина");
    const AcDbObjectId id = addStyledBorehole(AcGePoint3d(10.0, 20.0, 100.0), {{element, 4.0}});
    AcDbObjectPointer<VdDbGeologyBorehole> borehole(id, AcDb::kForRead);
    AcDbExtents extents;
    ASSERT_EQ(borehole->getGeomExtents(extents), Acad::eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(9.7, 19.7, 96.0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(10.3, 20.3, 100.0)));

    AcGePoint3dArray points;
    AcDbIntArray geomIds;
    const AcGeMatrix3d identity;
    ASSERT_EQ(borehole->getOsnapPoints(AcDb::kOsModeIns, 0, AcGePoint3d(), AcGePoint3d(), identity, points, geomIds),
              Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(10.0, 20.0, 100.0)));
    EXPECT_EQ(borehole->getOsnapPoints(AcDb::kOsModeIns, -1, AcGePoint3d(), AcGePoint3d(), identity, points, geomIds),
              Acad::eNotImplementedYet);
    EXPECT_EQ(borehole->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), identity, points, geomIds),
              Acad::eOk);
    EXPECT_EQ(points.length(), 1);

    // Explode gives the plain entities it draws: the two cross lines and the circle.
    AcDbVoidPtrArray exploded;
    ASSERT_EQ(borehole->explode(exploded), Acad::eOk);
    EXPECT_EQ(exploded.length(), 3);
    for (int i = 0; i < exploded.length(); ++i)
        delete static_cast<AcDbEntity*>(exploded[i]);
    borehole.close();

    setStyle([](VdDbGeologyBoreholeStyle& style) { style.setMarkerSizeType(static_cast<VdGo::MarkerSizeType>(7)); });
    borehole.open(id, AcDb::kForRead);
    AcDbExtents refused;
    EXPECT_EQ(borehole->getGeomExtents(refused), Acad::eNotImplementedYet);
    vdhost::GiDisplayList nothing;
    borehole.close();
    ASSERT_TRUE(draw(id, nothing));
    EXPECT_TRUE(nothing.empty());

    setStyle([](VdDbGeologyBoreholeStyle& style) { style.setMarkerForm(VdGo::kMarkerFormBlock); });
    borehole.open(id, AcDb::kForRead);
    AcDbExtents unchanged(AcGePoint3d(1.0, 2.0, 3.0), AcGePoint3d(4.0, 5.0, 6.0));
    EXPECT_EQ(borehole->getGeomExtents(unchanged), Acad::eOk);
    EXPECT_TRUE(unchanged.maxPoint().isEqualTo(AcGePoint3d(4.0, 5.0, 6.0)));
    borehole.close();
    {
        AcDbObjectPointer<VdDbGeologyBorehole> open(id, AcDb::kForWrite);
        open->setStyleId(siteId);
    }
    borehole.open(id, AcDb::kForRead);
    EXPECT_EQ(borehole->getGeomExtents(refused), Acad::eNotImplementedYet);
}

// LIST: the borehole's lines, each layer and water level numbered (the water level by its
// elevation: mouth - depth), an element that does not open as an error line; without records
// both lists say so.
TEST_F(BoreholeDrawTest, ListPrintsLayersAndWaterLevels)
{
    const AcDbObjectId clay = addElement(siteId, L"Глина");
    const AcDbObjectId aquifer = addAquifer(siteId, L"Горизонт 1");
    const AcDbObjectId id = addStyledBorehole(AcGePoint3d(1234567.5, 7654321.25, 152.37), {{clay, 2.5}, {siteId, 1.0}});
    {
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(id, AcDb::kForWrite);
        borehole->aquiferAppend(aquifer, 3.0);
    }
    const auto listed = [&](const AcDbObjectId& which)
    {
        vdhost::clearCommandLine();
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(which, AcDb::kForRead);
        borehole->list();
        return vdhost::commandLineText();
    };
    const std::wstring text = listed(id);
    const auto has = [&](const std::wstring& part) { return text.find(part) != std::wstring::npos; };
    const std::wstring x = static_cast<const wchar_t*>(vdgoCoordinateToString(1234567.5, 1));
    const std::wstring y = static_cast<const wchar_t*>(vdgoCoordinateToString(7654321.25, 1));
    EXPECT_TRUE(has(L"\n\n  ВЫРАБОТКА №: С-7")) << text;
    EXPECT_TRUE(has(L"\n  Координаты: " + x + L", " + y)) << text;
    EXPECT_TRUE(has(std::wstring(L"\n  Отметка: ") + static_cast<const wchar_t*>(vdgoElevationToString(152.37, 1)) +
                    L";\tГлубина: " + static_cast<const wchar_t*>(vdgoDistanceToString(3.5, 1))))
        << text;
    EXPECT_TRUE(has(L"\n  Тип выработки: Неизвестно")) << text;
    EXPECT_TRUE(has(std::wstring(L"\n\n  ИГЭ:\n  \t1: Глина (мощность = ") +
                    static_cast<const wchar_t*>(vdgoDistanceToString(2.5, 1)) + L")\n  \t2: ОШИБКА!!!"))
        << text;
    EXPECT_TRUE(has(std::wstring(L"\n\n  ВОДОНОСНЫЕ ГОРИЗОНТЫ:\n  \t1: Горизонт 1 (отметка = ") +
                    static_cast<const wchar_t*>(vdgoElevationToString(149.37, 1)) + L")"))
        << text;
    EXPECT_FALSE(has(L"отсутствуют"));

    const std::wstring empty = listed(addStyledBorehole(AcGePoint3d(0.0, 0.0, 0.0)));
    EXPECT_NE(empty.find(L"\n\n  ИГЭ:\n  --- отсутствуют ---"), std::wstring::npos) << empty;
    EXPECT_NE(empty.find(L"\n\n  ВОДОНОСНЫЕ ГОРИЗОНТЫ:\n  --- отсутствуют ---"), std::wstring::npos) << empty;
}

// The value texts: the prompt form carries the unit after the display form, "." for -1e20;
// survey coordinates keep their typed digits.
TEST(vdgoValueText, PromptAndDisplayForms)
{
    for (const auto& f : {&vdgoCoordinateToString, &vdgoDistanceToString, &vdgoElevationToString})
    {
        EXPECT_STREQ(f(-1e20, 1), L".");
        const CString display = f(7654321.25, 0);
        const CString prompt = f(7654321.25, 1);
        EXPECT_EQ(prompt.Find(display), 0) << static_cast<const wchar_t*>(prompt);
        EXPECT_GT(prompt.GetLength(), display.GetLength());
        EXPECT_EQ(display.Find(L"7654321"), 0) << static_cast<const wchar_t*>(display);
    }
}
} // namespace vdDbGeologyBoreholeDrawTest
