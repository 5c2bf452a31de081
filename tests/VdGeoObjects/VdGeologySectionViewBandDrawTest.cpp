// The bands of a geological section view where they stand and as they draw: stacking from the
// frame with the band styles' heights and the bands' gaps, the frame sides continuing the view's
// selection markers, the title column, bands whose style does not open left out without ending
// the program, and the section-data band's cells (the mouth elevation at each borehole, the
// distance in stations between neighbours) with the values and anchors their layouts read.

#include "SampleLineTestSupport.h"

#include "AbortRecorder.h"
#include "BandTexts.h"
#include "GeologySectionTestSupport.h"
#include "GeologyModifiedRecorder.h"
#include "TestPicture.h"

#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySectionView.h"
#include "VdDbGeologySectionViewBandSet.h"
#include "VdDbGeologySectionViewBandStyle.h"
#include "VdDbGeologySectionViewBandStyleSection.h"
#include "VdDbGeologySite.h"
#include "VdDbTreeNode.h"
#include "VdGoObjectManager.h"
#include "VdGoStyleManager.h"
#include "VdRsGeologySectionViewLabel.h"
#include "VdRsGeologySectionViewLabelSet.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologySectionViewBand.h"
#include "VdStValue.h"
#include "vdstValueFunctions.h"

#include "ge/AcGeBoundBlock2d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxDynamicLinker.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vdGeologySectionViewBandDrawTest
{
namespace
{
using Band = VdRsGeologySectionViewBand;
using SectionStyle = VdDbGeologySectionViewBandStyleSection;

// The protected callbacks of the section-data style, to ask them directly.
struct SectionStyleProbe : SectionStyle
{
    using SectionStyle::layout_FeatureGetLocation;
    using SectionStyle::layout_FeatureGetValueBorehole;
    using SectionStyle::layout_FeatureGetValueDistance;
};

Band* band(double gap, const AcDbObjectId& style)
{
    auto* made = new Band(Band::kSection);
    made->setGap(gap);
    made->setStyle(style);
    return made;
}

struct Drawn
{
    vdhost::GiDisplayList list;
    AcGePoint2dArray starts;
    AcGePoint2dArray ends;
    int marker = 0;
};

// The bands of the view's lists, top then bottom, drawn as the view draws them, the markers
// running on from `first`.
Drawn drawBands(VdDbGeologySectionView& view, int first)
{
    Drawn drawn;
    drawn.marker = first;
    vdhost::GiDisplayContext context(drawn.list);
    VdDbGeologySectionViewBandSet& set = view.bandSet();
    for (Adesk::UInt16 location : {Adesk::UInt16(0), Adesk::UInt16(1)})
        for (int i = 0; i < set.count(location); ++i)
            set.at(i, location)->worldDraw(&context.worldDraw(), drawn.marker, drawn.starts, drawn.ends);
    return drawn;
}

std::vector<const vdhost::GiPrimitive*> texts(const vdhost::GiDisplayList& list)
{
    std::vector<const vdhost::GiPrimitive*> out;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kText)
            out.push_back(&p);
    return out;
}

class BandDrawTest : public SampleLineTestBase
{
protected:
    AcDbObjectId addBandStyle(double height) const
    {
        auto* style = new VdDbGeologySectionViewBandStyle;
        style->setHeight(height);
        return addObject(style);
    }
    AcDbObjectId addSectionStyle(bool boreholes, bool distances) const
    {
        auto* style = new SectionStyle;
        style->createDefault();
        style->displayBorehole()->setVisible(boreholes ? 1 : 0);
        style->displayDistance()->setVisible(distances ? 1 : 0);
        return addObject(style);
    }
};

// Top gaps 3 and 4 over heights 8 and 10 above a frame whose top is at 50: 53-61 and 65-75;
// bottom gaps 2 and 6 under heights 10 and 8 below a frame whose bottom is at 0: -12 to -2 and
// -26 to -18. The view's full box reaches the outermost bands; a band without a view has an
// empty box, a band without a style no height.
TEST_F(BandDrawTest, BandsStackFromTheFrame)
{
    const AcDbObjectId eight = addBandStyle(8.0);
    const AcDbObjectId ten = addSectionStyle(true, false);
    VdDbGeologySectionView view;
    view.setPosition(AcGePoint3d(0.0, 0.0, 0.0));
    view.setStationElevation(1000.0, 100.0, 1200.0, 125.0);
    view.setScale(0.5, 2.0);
    EXPECT_EQ(view.acadBoundFull().maxPoint().y, view.acadBound().maxPoint().y) << "no bands";
    VdDbGeologySectionViewBandSet& set = view.bandSet();
    set.bandTopAppend(band(3.0, eight));
    set.bandTopAppend(band(4.0, ten));
    set.bandBottomAppend(band(2.0, ten));
    set.bandBottomAppend(band(6.0, eight));
    struct Case
    {
        Adesk::UInt16 location;
        int index;
        double bottom;
        double top;
    };
    const Case cases[] = {{0, 0, 53.0, 61.0}, {0, 1, 65.0, 75.0}, {1, 0, -12.0, -2.0}, {1, 1, -26.0, -18.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.location << "/" << c.index);
        const Band* b = set.at(c.index, c.location);
        const AcGeBoundBlock2d box = b->acadBound();
        EXPECT_DOUBLE_EQ(box.minPoint().y, c.bottom);
        EXPECT_DOUBLE_EQ(box.maxPoint().y, c.top);
        EXPECT_DOUBLE_EQ(b->bottom(), c.bottom);
        EXPECT_DOUBLE_EQ(box.minPoint().x, 0.0);
        EXPECT_DOUBLE_EQ(box.maxPoint().x, 100.0);
        EXPECT_EQ(b->ownerSectionView(), &view);
        EXPECT_EQ(b->ownerBandSet(), &set);
    }
    const AcGeBoundBlock2d full = view.acadBoundFull();
    EXPECT_DOUBLE_EQ(full.minPoint().y, -26.0);
    EXPECT_DOUBLE_EQ(full.maxPoint().y, 75.0);

    Band loose(Band::kSection);
    loose.setStyle(ten);
    EXPECT_DOUBLE_EQ(loose.height(), 10.0);
    EXPECT_EQ(loose.acadBound().minPoint(), AcGePoint2d(0.0, 0.0));
    EXPECT_EQ(loose.acadBound().maxPoint(), AcGePoint2d(0.0, 0.0));
    EXPECT_EQ(loose.ownerSectionView(), nullptr);
    EXPECT_EQ(loose.ownerBandSet(), nullptr);
    loose.setStyle(AcDbObjectId::kNull);
    EXPECT_DOUBLE_EQ(loose.height(), 0.0);
}

// Each band's frame continues the markers (left, top, right, bottom side) with its ends in the
// lists at index marker - 1; the title column stands titleOffset left of the band, unmarked; a
// band without a style, or whose style is no band style, is left out and nothing aborts.
TEST_F(BandDrawTest, FramesContinueTheMarkersAndUnopenedStylesAreSkipped)
{
    const AcDbObjectId eight = addBandStyle(8.0);
    VdDbGeologySectionView view;
    view.setStationElevation(0.0, 0.0, 100.0, 50.0);
    view.setScale(1.0, 1.0);
    VdDbGeologySectionViewBandSet& set = view.bandSet();
    set.bandTopAppend(band(3.0, eight));
    set.bandTopAppend(band(0.0, AcDbObjectId::kNull));
    set.bandBottomAppend(band(2.0, db->modelSpaceId()));
    set.bandBottomAppend(band(1.0, eight));
    AbortRecorder aborts;
    const Drawn drawn = drawBands(view, 5);
    EXPECT_TRUE(aborts.messages().empty());
    ASSERT_EQ(drawn.marker, 13);
    ASSERT_EQ(drawn.starts.length(), 8);
    ASSERT_EQ(drawn.ends.length(), 8);
    // The top band spans 53..61; the last bottom band, 1 beyond an undrawn band of no height but
    // its gap of 2, -11..-3.
    const AcGePoint2d expected[8][2] = {{{0, 53}, {0, 61}},    {{0, 61}, {100, 61}},   {{100, 61}, {100, 53}},
                                        {{100, 53}, {0, 53}},  {{0, -11}, {0, -3}},    {{0, -3}, {100, -3}},
                                        {{100, -3}, {100, -11}}, {{100, -11}, {0, -11}}};
    for (int k = 0; k < 8; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(drawn.starts[k], expected[k][0]);
        EXPECT_EQ(drawn.ends[k], expected[k][1]);
    }
    // Every marked primitive is one of those sides, drawn with its own marker.
    int titleSides = 0;
    for (const vdhost::GiPrimitive& p : drawn.list)
    {
        if (p.kind != vdhost::GiPrimitive::kPolyline)
            continue;
        ASSERT_EQ(p.points.size(), 2u);
        if (p.traits.marker > 0)
        {
            const int k = static_cast<int>(p.traits.marker) - 5;
            ASSERT_TRUE(k >= 0 && k < 8) << p.traits.marker;
            EXPECT_EQ(AcGePoint2d(p.points[0].x, p.points[0].y), expected[k][0]);
            EXPECT_EQ(AcGePoint2d(p.points[1].x, p.points[1].y), expected[k][1]);
        }
        else
        {
            // The title column: 80 wide, 5 left of the band.
            for (const AcGePoint3d& point : p.points)
                EXPECT_TRUE(point.x == -85.0 || point.x == -5.0) << point.x;
            ++titleSides;
        }
    }
    EXPECT_EQ(titleSides, 8);
    const auto titles = texts(drawn.list);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0]->text, L"Заголовок");
    EXPECT_LT(titles[0]->points[0].x, -45.0);
    EXPECT_GT(titles[0]->points[0].x, -85.0);
}

// The title's tokens read the band being drawn and its style: type, description, style name.
TEST_F(BandDrawTest, TheTitleNamesTheBandAndItsStyle)
{
    const auto token = [](const wchar_t* name) {
        const std::unique_ptr<VdStValue> value(vdstDefaultValue(VdSt::kValueString, name, nullptr));
        return value->formatString();
    };
    auto* style = new VdDbGeologySectionViewBandStyle;
    style->setName(L"Полоса А");
    style->setTitleTextContent(token(L"Тип полоски") + L"/" + token(L"Описание полоски") + L"/" +
                               token(L"Стиль полоски"));
    const AcDbObjectId styleId = addObject(style);
    VdDbGeologySectionView view;
    Band* described = band(3.0, styleId);
    described->setDescription(L"Скважины");
    view.bandSet().bandTopAppend(described);
    const Drawn drawn = drawBands(view, 1);
    const auto titles = texts(drawn.list);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->text, L"Данные разреза/Скважины/Полоса А");
}

// A band style that a view's band uses redraws the drawing's geological section views when it
// is brought up to date; one that nothing uses redraws nothing.
TEST_F(BandDrawTest, AReferencedBandStyleRedrawsTheViews)
{
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    VdGoObjectManager manager;
    ASSERT_EQ(manager.createDatabase(db), 1);
    const AcDbObjectId site = addSite(L"1");
    {
        AcDbObjectPointer<VdDbTreeNode> root(manager.root(db), AcDb::kForWrite);
        root->setAtReference(L"1", site);
    }
    const AcDbObjectId lineId = addLine({{0.0, 0.0}, {100.0, 0.0}});
    const AcDbObjectId viewId = addToModelSpace(new VdDbGeologySectionView);
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
        open->sampleLineAppend(lineId);
        AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite);
        line->viewAppend(viewId);
    }
    const AcDbObjectId styleId = addBandStyle(8.0);
    GeologyModifiedRecorder recorder;
    db->addReactor(&recorder);
    const auto update = [&]() {
        recorder.modified.clear();
        AcDbObjectPointer<VdDbGeologySectionViewBandStyle> open(styleId, AcDb::kForRead);
        open->referenceUpdate();
        return recorder.holds(viewId);
    };
    EXPECT_FALSE(update());
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
        view->bandSet().bandBottomAppend(band(1.0, styleId));
    }
    EXPECT_TRUE(update());
    db->removeReactor(&recorder);
}

// The centre of a recorded text's box.
AcGePoint2d centre(const vdhost::GiPrimitive& text)
{
    return AcGePoint2d((text.points[0].x + text.points[1].x) / 2.0, (text.points[0].y + text.points[2].y) / 2.0);
}

class SectionDataTest : public BandDrawTest
{
protected:
    void SetUp() override
    {
        BandDrawTest::SetUp();
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        site = addSite();
        lineId = addLine({{0.0, 0.0}, {100.0, 0.0}});
        view.setDatabaseDefaults(db);
        view.setSampleLineId(lineId);
        view.setPosition(AcGePoint3d(100.0, 200.0, 0.0));
        view.setStationElevation(0.0, 80.0, 100.0, 130.0);
        view.setScale(0.5, 2.0);
        style.create();
        style->createDefault();
    }

    // A borehole beside the line at the station with its mouth elevation.
    AcDbObjectId hole(const wchar_t* name, double station, double mouth) const
    {
        const AcDbObjectId id = addBorehole(site, name, AcGePoint3d(station, 5.0, mouth));
        AcDbObjectPointer<VdDbGeologyBorehole> open(id, AcDb::kForWrite);
        open->setElevation(mouth);
        return id;
    }

    // The line's geology data through the boreholes in the order given.
    AcDbObjectId attach(std::initializer_list<AcDbObjectId> holes) const
    {
        auto* data = new VdDbGeologyExtendedData(site, lineId);
        for (const AcDbObjectId& id : holes)
            data->boreholeAppend(id);
        const AcDbObjectId dataId = addObject(data);
        AcDbObjectPointer<VdDbGeologyExtendedData> open(dataId, AcDb::kForWrite);
        open->updateReferences();
        return dataId;
    }

    int draw(vdhost::GiDisplayList& list, double bottom)
    {
        vdhost::GiDisplayContext context(list);
        return style->drawBand(&context.worldDraw(), bottom, &view);
    }

    AcDbObjectId site;
    AcDbObjectId lineId;
    VdDbGeologySectionView view;
    AcDbObjectPointer<SectionStyle> style;
};

// Boreholes at stations 70 and 20 (not in station order) with mouths 112.5 and 104.25, the view
// at (100, 200) from station 0 at half scale: each mouth elevation stands centred at its
// borehole's X (135, 110) half way up the band (185), the distance |70 - 20| = 50 in the middle
// of the cell between them (122.5), with a line down each side of the cell.
TEST_F(SectionDataTest, ElevationsAtTheBoreholesAndTheDistanceBetween)
{
    attach({hole(L"С-2", 70.0, 112.5), hole(L"С-1", 20.0, 104.25)});
    style->displayDistance()->setVisible(1);
    vdhost::GiDisplayList list;
    ASSERT_EQ(draw(list, 180.0), 1);
    const auto drawnTexts = texts(list);
    ASSERT_EQ(drawnTexts.size(), 3u);
    struct Text
    {
        const wchar_t* text;
        double x;
    };
    const Text expected[] = {{L"112.50", 135.0}, {L"104.25", 110.0}, {L"50.00", 122.5}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawnTexts[i]->text, expected[i].text);
        EXPECT_NEAR(centre(*drawnTexts[i]).x, expected[i].x, 1e-9);
        EXPECT_NEAR(centre(*drawnTexts[i]).y, 185.0, 1e-9);
        EXPECT_EQ(drawnTexts[i]->traits.marker, 0) << "band cells take no marker";
    }
    std::vector<double> lineXs;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kPolyline)
        {
            ASSERT_EQ(p.points.size(), 2u);
            EXPECT_EQ(p.points[0].x, p.points[1].x);
            EXPECT_DOUBLE_EQ(std::fabs(p.points[0].y - p.points[1].y), 10.0);
            lineXs.push_back(p.points[0].x);
        }
    EXPECT_EQ(lineXs, (std::vector<double>{135.0, 110.0}));
}

// Distances only, over three boreholes: two distance cells, no elevation; one borehole: none.
TEST_F(SectionDataTest, DistanceCellsBetweenNeighboursOnly)
{
    const AcDbObjectId a = hole(L"С-1", 10.0, 100.0);
    const AcDbObjectId b = hole(L"С-2", 40.0, 101.0);
    const AcDbObjectId c = hole(L"С-3", 90.0, 102.0);
    const AcDbObjectId dataId = attach({a, b, c});
    style->createDefaultDistance();
    vdhost::GiDisplayList three;
    ASSERT_EQ(draw(three, 0.0), 1);
    const auto distances = texts(three);
    ASSERT_EQ(distances.size(), 2u);
    EXPECT_EQ(distances[0]->text, L"30.00");
    EXPECT_EQ(distances[1]->text, L"50.00");
    {
        AcDbObjectPointer<VdDbGeologyExtendedData> data(dataId, AcDb::kForWrite);
        data->boreholeRemoveAt(2);
        data->boreholeRemoveAt(1);
    }
    vdhost::GiDisplayList one;
    ASSERT_EQ(draw(one, 0.0), 1);
    EXPECT_TRUE(one.empty());
}

// Nothing is drawn, and 0 answered, without a sample line or without geology data on it.
TEST_F(SectionDataTest, NoSampleLineOrNoDataDrawsNothing)
{
    vdhost::GiDisplayList list;
    EXPECT_EQ(draw(list, 0.0), 0) << "a line without geology data";
    view.setSampleLineId(AcDbObjectId::kNull);
    EXPECT_EQ(draw(list, 0.0), 0) << "no sample line";
    EXPECT_TRUE(list.empty());
}

// The cell's anchors, and the values of a borehole and of a distance cell, asked directly.
TEST_F(SectionDataTest, AnchorsAndValues)
{
    const AcDbObjectId a = hole(L"С-1", 70.0, 112.5);
    const AcDbObjectId b = hole(L"С-2", 20.0, 1234567.25);
    const AcDbObjectId dataId = attach({a, b});
    SectionStyle::LayoutData& cell = SectionStyle::layout_data;
    cell.leftX = 135.0;
    cell.rightX = 110.0;
    cell.bottom = 180.0;
    cell.top = 190.0;
    struct Anchor
    {
        unsigned long number;
        double x;
        double y;
    };
    const Anchor anchors[] = {{10, 135, 190},   {11, 122.5, 190}, {12, 110, 190}, {13, 135, 185}, {14, 122.5, 185},
                              {15, 110, 185},   {16, 135, 180},   {17, 122.5, 180}, {18, 110, 180}, {50, 135, 190},
                              {51, 135, 185},   {52, 135, 180}};
    for (const Anchor& anchor : anchors)
    {
        SCOPED_TRACE(anchor.number);
        AcGePoint2d point;
        ASSERT_EQ(SectionStyleProbe::layout_FeatureGetLocation(anchor.number, point, nullptr), 1);
        EXPECT_EQ(point, AcGePoint2d(anchor.x, anchor.y));
    }
    AcGePoint2d untouched(-7.0, -7.0);
    EXPECT_EQ(SectionStyleProbe::layout_FeatureGetLocation(19, untouched, nullptr), 0);
    EXPECT_EQ(untouched, AcGePoint2d(-7.0, -7.0));

    const auto number = [](const COleVariant& v) { return v.vt == VT_R8 ? v.dblVal : -99.0; };
    AcDbObjectPointer<VdDbGeologyExtendedData> data(dataId, AcDb::kForRead);
    cell.extendedData = data.object();
    cell.startIndex = 0;
    cell.endIndex = 1;
    struct Value
    {
        const wchar_t* name;
        double expected;
    };
    const Value distanceValues[] = {{L"Расстояние", 50.0},
                                    {L"Пикет начала", 70.0},
                                    {L"Пикет конца", 20.0},
                                    {L"Абсолютная отметка устья начала", 112.5},
                                    {L"Абсолютная отметка устья коцна", 1234567.25},
                                    {L"Абсолютная отметка подошвы коцна", 1234567.25},
                                    {L"Глубина начала", 0.0}};
    for (const Value& v : distanceValues)
    {
        SCOPED_TRACE(testing::Message() << std::wstring(v.name).size());
        COleVariant value;
        ASSERT_EQ(SectionStyleProbe::layout_FeatureGetValueDistance(v.name, value, nullptr), 1);
        EXPECT_DOUBLE_EQ(number(value), v.expected);
    }
    COleVariant unknown;
    EXPECT_EQ(SectionStyleProbe::layout_FeatureGetValueDistance(L"Расстояния", unknown, nullptr), 0);
    cell.extendedData = nullptr;

    AcDbObjectPointer<VdDbGeologyBorehole> borehole(a, AcDb::kForRead);
    cell.borehole = borehole.object();
    COleVariant water;
    ASSERT_EQ(SectionStyleProbe::layout_FeatureGetValueBorehole(L"Уровень грунтовых вод", water, nullptr), 1);
    EXPECT_DOUBLE_EQ(number(water), -1e20) << "no aquifer records: no value";
    COleVariant name;
    ASSERT_EQ(SectionStyleProbe::layout_FeatureGetValueBorehole(L"Номер выработки", name, nullptr), 1);
    EXPECT_EQ(CString(name.bstrVal), CString(L"С-1"));
    EXPECT_EQ(SectionStyleProbe::layout_FeatureGetValueBorehole(L"Пикет", name, nullptr), 0);
    cell.borehole = nullptr;
    EXPECT_EQ(SectionStyleProbe::layout_FeatureGetValueBorehole(L"Глубина", name, nullptr), 0);
}
// A placed view with its standard style over boreholes at stations 20, 45 and 80: a top band of
// the standard section-data style (the mouth elevations), a bottom band of the "Расстояния" style
// (the distances), a bottom band without a style (left out) and two point labels, drawn as the
// host draws it.
TEST_F(SectionDataTest, PictureOfAViewWithItsBandsAndLabels)
{
    attach({hole(L"С-1", 20.0, 104.0), hole(L"С-2", 45.0, 106.5), hole(L"С-3", 80.0, 103.25)});
    auto* placed = new VdDbGeologySectionView;
    placed->setSampleLineId(lineId);
    placed->setStyleId(VdGoStyleManager::styleStandard(VdGo::kStyleSectionView, db));
    placed->setPosition(AcGePoint3d(100.0, 200.0, 0.0));
    placed->setStationElevation(0.0, 80.0, 100.0, 130.0);
    placed->setScale(1.0, 2.0);
    const AcDbObjectId folder = VdGoStyleManager::styleRoot(VdGo::kStyleSectionViewBandSection, db);
    AcDbObjectId distances;
    {
        AcDbObjectPointer<VdDbTreeNode> node(folder, AcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        distances = node->at(CString(L"Расстояния"));
    }
    placed->bandSet().bandTopAppend(band(40.0, VdGoStyleManager::styleStandard(VdGo::kStyleSectionViewBandSection, db)));
    placed->bandSet().bandBottomAppend(band(0.0, AcDbObjectId::kNull));
    placed->bandSet().bandBottomAppend(band(12.0, distances));
    for (double station : {30.0, 70.0})
    {
        auto* label = new VdRsGeologySectionViewLabel;
        label->setStyleId(VdGoStyleManager::styleStandard(VdGo::kStyleSectionViewLabelPoint, db));
        label->setPositionSE(AcGePoint2d(station, 105.0));
        placed->labelSet().append(label);
    }
    AbortRecorder aborts;
    const AcDbObjectId id = addToModelSpace(placed);
    GeologyEntitiesDrawable drawable({id});
    // 2 pixels a drawing unit: x 0..240 is pixel column 2x, y 160..360 pixel row 2(360 - y).
    const QImage image = geologyPicture(drawable, AcGePoint3d(120.0, 260.0, 0.0), 240.0, 200.0, 480, 400);
    EXPECT_TRUE(aborts.messages().empty());
    EXPECT_FALSE(vdtest::savePicture(image, QStringLiteral("geology-section-view-bands")).isEmpty());
    // The top band, clear of the view's title, from y 340 to 350 over x 100..200: pixel rows
    // 20..40, columns 200..400; its elevation texts at x 120, 145 and 180, half way up (row 30).
    for (int column : {240, 290, 360})
        EXPECT_GT(geologyInked(image, column - 12, column + 12, 25, 35), 0) << column;
    // The title column left of it: x 15..95, pixel columns 30..190.
    EXPECT_GT(geologyInked(image, 40, 180, 22, 38), 0);
    // The distance band 12 below the frame, y 178..188 (rows 344..364): the distances 25 and 35
    // in the middle of their cells (x 132.5, 162.5: columns 265, 325).
    for (int column : {265, 325})
        EXPECT_GT(geologyInked(image, column - 10, column + 10, 348, 360), 0) << column;
}
// Boreholes at the line's first and last station (0 and 100, the view's window) and one
// between: the mouth elevations at the ends, centred on their boreholes, stood on the band's end
// borders, struck through by them. Drawn through the band as the view draws it, every value lies
// inside the band, the end ones just inside the borders (a fifth of their height from them);
// the one between stays centred on its borehole.
TEST_F(SectionDataTest, ValuesAtTheWindowsEndsStandInsideTheBand)
{
    attach({hole(L"С-1", 0.0, 104.0), hole(L"С-2", 45.0, 106.5), hole(L"С-3", 100.0, 103.25)});
    auto* placed = new VdDbGeologySectionView;
    placed->setSampleLineId(lineId);
    placed->setStyleId(VdGoStyleManager::styleStandard(VdGo::kStyleSectionView, db));
    placed->setPosition(AcGePoint3d(100.0, 200.0, 0.0));
    placed->setStationElevation(0.0, 80.0, 100.0, 130.0);
    placed->setScale(1.0, 2.0);
    placed->bandSet().bandBottomAppend(band(4.0, VdGoStyleManager::styleStandard(VdGo::kStyleSectionViewBandSection, db)));
    AbortRecorder aborts;
    const AcDbObjectId id = addToModelSpace(placed);
    AcDbObjectPointer<VdDbGeologySectionView> open(id, AcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Acad::eOk);
    Band* bottom = open->bandSet().bandBottomAt(0);
    const AcGeBoundBlock2d box = bottom->acadBound();
    EXPECT_DOUBLE_EQ(box.minPoint().x, 100.0);
    EXPECT_DOUBLE_EQ(box.maxPoint().x, 200.0);
    vdhost::GiDisplayList list;
    {
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        AcGePoint2dArray starts, ends;
        int marker = 1;
        bottom->worldDraw(&context.worldDraw(), marker, starts, ends);
    }
    for (const std::string& fault : vdtest::bandTextFaults(list, box.minPoint(), box.maxPoint(), 1e-3))
        ADD_FAILURE() << fault;
    std::map<std::wstring, vdtest::BandTextBox> values;
    for (const vdtest::BandTextBox& text : vdtest::bandTextBoxes(list))
        values[text.text] = text;
    ASSERT_EQ(values.count(L"104.00"), 1u);
    ASSERT_EQ(values.count(L"106.50"), 1u);
    ASSERT_EQ(values.count(L"103.25"), 1u);
    const vdtest::BandTextBox& first = values[L"104.00"];
    const vdtest::BandTextBox& middle = values[L"106.50"];
    const vdtest::BandTextBox& last = values[L"103.25"];
    const double height = first.y1 - first.y0;
    EXPECT_NEAR(first.x0, 100.0 + 0.2 * height, 1e-6);
    EXPECT_NEAR(last.x1, 200.0 - 0.2 * height, 1e-6);
    EXPECT_NEAR((middle.x0 + middle.x1) / 2.0, 145.0, 1e-6);
    open.close();

    GeologyEntitiesDrawable drawable({id});
    // 4 pixels a drawing unit over x 80..220, y 160..200.
    const QImage image = geologyPicture(drawable, AcGePoint3d(150.0, 180.0, 0.0), 140.0, 40.0, 560, 160);
    EXPECT_TRUE(aborts.messages().empty());
    EXPECT_FALSE(vdtest::savePicture(image, QStringLiteral("band-texts-geology-ends")).isEmpty());
}
} // namespace
} // namespace vdGeologySectionViewBandDrawTest
