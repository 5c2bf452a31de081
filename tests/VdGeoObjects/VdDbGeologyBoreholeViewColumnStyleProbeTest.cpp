// The probe, aquifer and graph columns of a borehole view (15 wide at x 10, the borehole of
// depth 5 under 100 drawn at scale 4 from y 200): the recorded sample and water lines, the
// signs against hand coordinates with the fill put back after each, samples and levels outside
// the borehole left out, the labels' values; the graph's resistance axis, its recorded curve
// segments, its grid lines and texts, and steps that draw no grid.

#include "BoreholeColumnTestSupport.h"

#include "VdDbGeologyBoreholeViewColumnStyleAquifer.h"
#include "VdDbGeologyBoreholeViewColumnStyleGraph.h"
#include "VdDbGeologyBoreholeViewColumnStyleProbe.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologyBoreholeAquifer.h"
#include "VdRsGeologyBoreholeProbe.h"
#include "VdRsLabelEntityText.h"
#include "VdStValue.h"
#include "vdstValueFunctions.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vdDbGeologyBoreholeViewColumnStyleProbeTest
{
namespace
{
using Probe = VdDbGeologyBoreholeViewColumnStyleProbe;
using Aquifer = VdDbGeologyBoreholeViewColumnStyleAquifer;
using Graph = VdDbGeologyBoreholeViewColumnStyleGraph;
using Column = VdRsGeologyBoreholeViewColumn;
using Primitive = vdhost::GiPrimitive;

CString token(VdSt::ValueType type, const wchar_t* name)
{
    std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    return value->formatString();
}

void expectPoints(const std::vector<AcGePoint3d>& actual, std::initializer_list<AcGePoint2d> expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    size_t i = 0;
    for (const AcGePoint2d& p : expected)
    {
        EXPECT_NEAR(actual[i].x, p.x, 1e-9) << i;
        EXPECT_NEAR(actual[i].y, p.y, 1e-9) << i;
        ++i;
    }
}

// The filled shells and circles (the signs), in order.
std::vector<const Primitive*> signs(const DrawnColumn& drawn)
{
    std::vector<const Primitive*> found;
    for (const Primitive& primitive : drawn.list)
        if (primitive.traits.fillType == kAcGiFillAlways && primitive.nesting == 0 && !primitive.traits.backgroundFill)
            found.push_back(&primitive);
    return found;
}

class ProbeColumnTest : public BoreholeColumnTest
{
protected:
    void SetUp() override
    {
        BoreholeColumnTest::SetUp();
        auto* style = new Probe;
        style->createDefault();
        styleId = addColumn(style, Column::kProbe);
        // Samples of the three kinds at 1, 2 and 3 below the mouth.
        changeBorehole([](VdDbGeologyBorehole& b) {
            b.probeAppend(1.0, VdGo::kProbeDisturbed);
            b.probeAppend(2.0, VdGo::kProbeUndisturbed);
            b.probeAppend(3.0, VdGo::kProbeWater);
            for (int i = 0; i < 3; ++i)
                b.probeAt(i)->setNumber(i + 7);
        });
    }
    DrawnColumn draw(AcGiRegenType regen = kAcGiStandardDisplay) const
    {
        return drawColumn<Probe>(styleId, 0, regen);
    }
    AcDbObjectId styleId;
};

TEST_F(ProbeColumnTest, SamplesDrawALineASignAndALabel)
{
    const DrawnColumn drawn = draw();
    EXPECT_EQ(drawn.result, 1);
    // The lines only take markers.
    EXPECT_EQ(drawn.marker, 4);
    ASSERT_EQ(drawn.starts.length(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(drawn.starts[i].isEqualTo(AcGePoint2d(10.0, yOf(99.0 - i))));
        EXPECT_TRUE(drawn.ends[i].isEqualTo(AcGePoint2d(25.0, yOf(99.0 - i))));
    }
    // Triangle apex up, square, circle: each from (x1 + 1.5, y + 0.5), size 1, red.
    const std::vector<const Primitive*> found = signs(drawn);
    ASSERT_EQ(found.size(), 3u);
    const double y0 = yOf(99.0) + 0.5;
    const double y1 = yOf(98.0) + 0.5;
    expectPoints(found[0]->points, {{11.5, y0}, {12.0, y0 + 1.0}, {12.5, y0}});
    expectPoints(found[1]->points, {{11.5, y1}, {11.5, y1 + 1.0}, {12.5, y1 + 1.0}, {12.5, y1}});
    EXPECT_EQ(found[2]->kind, Primitive::kCircle);
    EXPECT_NEAR(found[2]->center.x, 12.0, 1e-9);
    EXPECT_NEAR(found[2]->center.y, yOf(97.0) + 1.0, 1e-9);
    EXPECT_NEAR(found[2]->radius, 0.5, 1e-12);
    // Red, and without a marker: a pick on a sign names no line.
    for (const Primitive* sign : found)
    {
        EXPECT_EQ(sign->traits.color.colorIndex(), 1);
        EXPECT_EQ(sign->traits.marker, 0);
    }
    for (const Primitive* text : drawn.of(Primitive::kText))
        EXPECT_EQ(text->traits.marker, 0);
    // The fill is put back after each sign: the next sample's line is drawn unfilled.
    for (const Primitive* line : drawn.of(Primitive::kPolyline))
    {
        if (line->nesting == 0 && line->points.size() == 2)
        {
            EXPECT_EQ(line->traits.fillType, kAcGiFillNever);
        }
    }
    // One label per sample.
    EXPECT_EQ(drawn.texts().size(), 3u);
}

TEST_F(ProbeColumnTest, OffsetsMoveOnlyTheirKindsSigns)
{
    changeStyle<Probe>(styleId, [](Probe& s) { s.setSignGroundBrokenOffsetX(4.0); });
    const DrawnColumn drawn = draw();
    const std::vector<const Primitive*> found = signs(drawn);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_NEAR(found[0]->points[0].x, 14.0, 1e-9);
    EXPECT_NEAR(found[1]->points[0].x, 11.5, 1e-9);
    EXPECT_NEAR(found[2]->center.x, 12.0, 1e-9);
}

// A sample deeper than the borehole or above its mouth is not drawn at all; a kind outside
// 0..2 gets its line only.
TEST_F(ProbeColumnTest, SamplesOutsideTheBoreholeAreLeftOut)
{
    changeBorehole([](VdDbGeologyBorehole& b) {
        b.probeAt(0)->setDepth(5.5);
        b.probeAt(1)->setDepth(-0.5);
        b.probeAt(2)->setProbeType(static_cast<VdGo::ProbeType>(7));
    });
    const DrawnColumn drawn = draw();
    EXPECT_EQ(drawn.marker, 2);
    EXPECT_TRUE(signs(drawn).empty());
    EXPECT_TRUE(drawn.texts().empty());
    EXPECT_EQ(draw(kAcGiHideOrShadeCommand).result, 0);
}

// The labels of each kind come from the kind's layout; the values are the number and the
// elevations of the sample.
TEST_F(ProbeColumnTest, EachKindIsLabelledByItsLayout)
{
    changeStyle<Probe>(styleId, [](Probe& s) {
        static_cast<VdRsLabelEntityText*>(s.layoutGroundNormal().at(0))->contents() =
            L"№" + token(VdSt::kValueInteger, L"Номер");
        static_cast<VdRsLabelEntityText*>(s.layoutWater().at(0))->contents() = L"вода";
    });
    const std::vector<std::wstring> texts = draw().texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].find(L"99"), 0u);
    EXPECT_EQ(texts[1], L"№8");
    EXPECT_EQ(texts[2], L"вода");
}

class AquiferColumnTest : public BoreholeColumnTest
{
protected:
    void SetUp() override
    {
        BoreholeColumnTest::SetUp();
        auto* style = new Aquifer;
        style->createDefault();
        styleId = addColumn(style, Column::kAquifer);
        auto* aquifer = new VdDbGeologyAquifer;
        aquifer->setName(L"Верховодка");
        aquifer->setDescription(L"сезонная");
        aquiferId = addObject(aquifer);
        changeBorehole([this](VdDbGeologyBorehole& b) {
            b.aquiferAppend(aquiferId, 3.0);
            b.aquiferAppend(siteId, 4.0);
        });
    }
    DrawnColumn draw() const { return drawColumn<Aquifer>(styleId); }
    AcDbObjectId styleId;
    AcDbObjectId aquiferId;
};

// With signSize 2 and offsets (1.5, 0.5) a level at drawing Y 100 of a column from x 10 gives
// the triangle (11.5, 100.5), (9.5, 103.5), (13.5, 103.5): the view is moved so that the level
// at depth 3 lies at 100.
TEST_F(AquiferColumnTest, LevelsDrawALineTheSignAndALabel)
{
    {
        AcDbObjectPointer<VdDbGeologyBoreholeView> view(viewId, AcDb::kForWrite);
        view->setPosition(AcGePoint3d(10.0, 112.0, 0.0));
    }
    changeStyle<Aquifer>(styleId, [](Aquifer& s) { s.setSignSize(2.0); });
    const DrawnColumn drawn = draw();
    EXPECT_EQ(drawn.result, 1);
    EXPECT_EQ(drawn.marker, 3);
    ASSERT_EQ(drawn.starts.length(), 2);
    EXPECT_TRUE(drawn.starts[0].isEqualTo(AcGePoint2d(10.0, 100.0)));
    EXPECT_TRUE(drawn.ends[0].isEqualTo(AcGePoint2d(25.0, 100.0)));
    const std::vector<const Primitive*> found = signs(drawn);
    ASSERT_EQ(found.size(), 2u);
    expectPoints(found[0]->points, {{11.5, 100.5}, {9.5, 103.5}, {13.5, 103.5}});
    for (const Primitive* line : drawn.of(Primitive::kPolyline))
    {
        if (line->nesting == 0 && line->points.size() == 2)
        {
            EXPECT_EQ(line->traits.fillType, kAcGiFillNever);
        }
    }
    EXPECT_EQ(drawn.texts().size(), 2u);

    // Without the sign the lines and labels stay; a level above the mouth is not drawn.
    changeStyle<Aquifer>(styleId, [](Aquifer& s) { s.displaySign()->setVisible(0); });
    changeBorehole([](VdDbGeologyBorehole& b) { b.aquiferAt(1)->setDepth(-1.0); });
    const DrawnColumn noSign = draw();
    EXPECT_TRUE(signs(noSign).empty());
    EXPECT_EQ(noSign.marker, 2);
    EXPECT_EQ(noSign.texts().size(), 1u);
}

// Name and description of the level's aquifer; a level whose aquifer does not open gives them
// no value but still its elevation.
TEST_F(AquiferColumnTest, LabelsNameTheAquifer)
{
    changeStyle<Aquifer>(styleId, [](Aquifer& s) {
        static_cast<VdRsLabelEntityText*>(s.layoutLabel().at(0))->contents() =
            token(VdSt::kValueString, L"Название") + L"|" + token(VdSt::kValueString, L"Описание");
    });
    const std::vector<std::wstring> texts = draw().texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], L"Верховодка|сезонная");
    // The second level's aquifer id names no aquifer: no name, no description.
    EXPECT_EQ(texts[1].find(L"Верховодка"), std::wstring::npos);
    changeStyle<Aquifer>(styleId, [](Aquifer& s) {
        static_cast<VdRsLabelEntityText*>(s.layoutLabel().at(0))->contents() =
            token(VdSt::kValueElevation, L"Отметка относительная");
    });
    const std::vector<std::wstring> relative = draw().texts();
    ASSERT_EQ(relative.size(), 2u);
    EXPECT_EQ(relative[1].rfind(L"-4", 0), 0u);
}

class GraphColumnTest : public BoreholeColumnTest
{
protected:
    void SetUp() override
    {
        BoreholeColumnTest::SetUp();
        auto* style = new Graph;
        style->createDefault();
        styleId = addColumn(style, Column::kGraph);
    }
    DrawnColumn draw(AcGiRegenType regen = kAcGiStandardDisplay) const
    {
        return drawColumn<Graph>(styleId, 0, regen);
    }
    double trans(double resistance) const
    {
        AcDbObjectPointer<Graph> style(styleId, AcDb::kForRead);
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(boreholeId, AcDb::kForRead);
        return style->transResistanceToAcad(resistance, borehole.object());
    }
    // Vertical lines drawn unmarked (the grid), by their X.
    static std::vector<double> gridXs(const DrawnColumn& drawn)
    {
        std::vector<double> xs;
        for (const Primitive* line : drawn.of(Primitive::kPolyline))
            if (line->nesting == 0 && line->traits.marker == 0 && line->points.size() == 2 &&
                line->points[0].x == line->points[1].x)
                xs.push_back(line->points[0].x);
        return xs;
    }
    static std::vector<double> gridYs(const DrawnColumn& drawn)
    {
        std::vector<double> ys;
        for (const Primitive* line : drawn.of(Primitive::kPolyline))
            if (line->nesting == 0 && line->traits.marker == 0 && line->points.size() == 2 &&
                line->points[0].y == line->points[1].y)
                ys.push_back(line->points[0].y);
        return ys;
    }
    AcDbObjectId styleId;
};

// lo = max(0, trunc(min - 1)), span = trunc(max + 1) - lo, X = 15 / span x (r - lo).
TEST_F(GraphColumnTest, TheResistanceAxisStartsAtItsLowerBound)
{
    const struct
    {
        std::vector<std::pair<double, double>> readings; // (lateral, frontal)
        double resistance;
        double x;
    } cases[] = {
        {{}, 11.0, 15.0},                             // (0, 10): span 11
        {{{0.0, 9.5}, {2.0, 4.0}}, 4.0, 6.0},         // span 10
        {{{3.0, 7.0}, {5.0, 4.0}}, 7.0, 12.5},        // lo 2, span 6
        {{{3.0, 7.0}, {5.0, 4.0}}, 2.0, 0.0},         // lo on the left edge
        {{{-3.0, -2.0}, {-2.5, -2.0}}, -2.0, 0.0},    // span -1: every value on the edge
    };
    for (const auto& c : cases)
    {
        changeBorehole([&](VdDbGeologyBorehole& b) {
            while (b.resistanceCount() > 0)
                b.removeResistanceAt(0);
            double depth = 0.5;
            for (const auto& [lateral, frontal] : c.readings)
                b.addResistancelData(depth++, lateral, frontal);
        });
        EXPECT_NEAR(trans(c.resistance), c.x, 1e-12) << c.resistance;
    }
}

// Three readings: each curve segment takes a marker and records its ends (frontal, lateral by
// turns); every point gets its two texts; the grid takes no marker.
TEST_F(GraphColumnTest, CurveSegmentsAreRecordedTheGridIsNot)
{
    changeStyle<Graph>(styleId, [](Graph& s) { s.setShowGridText(0); });
    changeBorehole([](VdDbGeologyBorehole& b) {
        b.addResistancelData(1.0, 4.0, 6.0);
        b.addResistancelData(2.0, 5.0, 7.0);
        b.addResistancelData(3.0, 3.0, 5.0);
    });
    // Range 3..7: lo 2, span 6, 2.5 per unit.
    const auto x = [](double r) { return 10.0 + 2.5 * (r - 2.0); };
    const DrawnColumn drawn = draw();
    EXPECT_EQ(drawn.result, 1);
    EXPECT_EQ(drawn.marker, 5);
    ASSERT_EQ(drawn.starts.length(), 4);
    const AcGePoint2d expected[4][2] = {{{x(6), yOf(99)}, {x(7), yOf(98)}},
                                        {{x(4), yOf(99)}, {x(5), yOf(98)}},
                                        {{x(7), yOf(98)}, {x(5), yOf(97)}},
                                        {{x(5), yOf(98)}, {x(3), yOf(97)}}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(drawn.starts[i].isEqualTo(expected[i][0])) << i;
        EXPECT_TRUE(drawn.ends[i].isEqualTo(expected[i][1])) << i;
    }
    EXPECT_EQ(drawn.texts().size(), 6u);
    // Vertical grid lines at lo + k: 3 .. 8, the last on the right edge; horizontal ones at
    // depths 1 .. 5.
    const std::vector<double> xs = gridXs(drawn);
    ASSERT_EQ(xs.size(), 6u);
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(xs[k], x(3.0 + k), 1e-9);
    const std::vector<double> ys = gridYs(drawn);
    ASSERT_EQ(ys.size(), 5u);
    EXPECT_NEAR(ys.back(), yOf(95.0), 1e-9);
    EXPECT_EQ(draw(kAcGiHideOrShadeCommand).result, 0);
}

// No readings: the range (0, 10) gives 11 vertical lines, the last on the right edge, each
// with the resistance above it twice (the two texts of the layout); steps of 0, below 0 or so
// small that the lines could not be counted draw no line of their family.
TEST_F(GraphColumnTest, GridStepsBoundTheLines)
{
    const DrawnColumn drawn = draw();
    EXPECT_EQ(drawn.marker, 1);
    const std::vector<double> xs = gridXs(drawn);
    ASSERT_EQ(xs.size(), 11u);
    EXPECT_NEAR(xs.back(), 25.0, 1e-9);
    EXPECT_EQ(drawn.texts().size(), 22u);
    EXPECT_EQ(gridYs(drawn).size(), 5u);

    const struct
    {
        double resistanceStep;
        double elevationStep;
        size_t vertical;
        size_t horizontal;
    } cases[] = {{0.0, 1.0, 0, 5}, {-1.0, 0.0, 0, 0}, {1e-11, 1e-9, 0, 0}, {2.5, 2.0, 4, 2}, {1.0, 10.0, 11, 0}};
    for (const auto& c : cases)
    {
        changeStyle<Graph>(styleId, [&](Graph& s) {
            s.setGridResistanceStep(c.resistanceStep);
            s.setGridElevationStep(c.elevationStep);
            s.setShowGridText(0);
        });
        const DrawnColumn grid = draw();
        EXPECT_EQ(grid.result, 1);
        EXPECT_EQ(gridXs(grid).size(), c.vertical) << c.resistanceStep;
        EXPECT_EQ(gridYs(grid).size(), c.horizontal) << c.elevationStep;
        EXPECT_TRUE(grid.texts().empty());
    }
}
} // namespace
} // namespace vdDbGeologyBoreholeViewColumnStyleProbeTest
