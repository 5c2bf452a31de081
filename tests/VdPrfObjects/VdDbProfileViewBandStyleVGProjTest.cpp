// The projection drawing of the vertical-geometry band, checked against hand-drawn cells: ticks,
// graph lines and the trapezoids of curves, the texts with their values and places, in a plain
// and in a reversed view.

#include "BandProjTestSupport.h"

#include "VdDbProfileViewBandStyleVG.h"

#include <cstdio>

namespace vdBandStyleVGProjTest
{
using bandProj::countLines;
using bandProj::findText;
using bandProj::linesOf;
using bandProj::textsOf;

class VGProjTest : public BandProjTest
{
protected:
    void SetUp() override
    {
        BandProjTest::SetUp();
        registered = registerBandStyle<VdDbProfileViewBandStyleVG>(L"VdDbProfileViewBandStyleVG");
        style = std::make_unique<VdDbProfileViewBandStyleVG>();
        // Integer texts: grades in per mille, lengths and radii in whole units.
        style->setProjTangentGradeFormat(L"<[(Fgr_pm|P0|Rn|Sn|Ap|En|Of)]>");
        style->setProjTangentLengthFormat(L"<[(Uds_m|P0|Rn|Sn|Ap|En|Of)]>");
        style->setProjCurveRadiusFormat(L"<[(Uds_m|P0|Rn|Sn|Ap|En|Of)]>");
        style->setProjCurveLengthFormat(L"<[(Uds_m|P0|Rn|Sn|Ap|En|Of)]>");
    }
    void TearDown() override
    {
        style.reset();
        unregisterBandStyle<VdDbProfileViewBandStyleVG>(registered);
        BandProjTest::TearDown();
    }

    vdhost::GiDisplayList draw(const AcDbObjectId& viewId, VdDbProfile* profile, double from, double to)
    {
        return drawWith(viewId, [&](AcGiWorldDraw* worldDraw, VdDbProfileView* view) {
            EXPECT_EQ(style->drawBandProj(worldDraw, 0.0, view, profile, from, to, nullptr), 1);
        });
    }

    std::unique_ptr<VdDbProfileViewBandStyleVG> style;
    RegisteredClasses registered;
};

// The anchored corner of a text's box.
void expectCorner(const bandProj::Text* text, double x, double y, bool right, bool top)
{
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(right ? text->max.x : text->min.x, x, 1e-6) << std::string(text->text.begin(), text->text.end());
    EXPECT_NEAR(top ? text->max.y : text->min.y, y, 1e-6);
}

// Rising +2 % from 0 to 500, falling -3 % to 1000, no curves, band from y 0 to 10 (x = station).
TEST_F(VGProjTest, TangentCellsHaveTicksGraphLinesAndThreeTexts)
{
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 1000.0, false);
    auto profile = memoryProfile({{0.0, 100.0}, {500.0, 110.0}, {1000.0, 95.0}});
    const vdhost::GiDisplayList list = draw(viewId, profile.get(), 0.0, 1000.0);

    // n - 1 start ticks, the closing tick and n - 1 graph lines, all in colour 1.
    const auto lines = linesOf(list);
    ASSERT_EQ(lines.size(), 5u);
    for (const auto& line : lines)
        EXPECT_EQ(line.color, 1);
    EXPECT_EQ(countLines(lines, {0.0, 0.0}, {0.0, 10.0}), 1);
    EXPECT_EQ(countLines(lines, {0.0, 0.0}, {500.0, 10.0}), 1);    // rising: bottom left to top right
    EXPECT_EQ(countLines(lines, {500.0, 0.0}, {500.0, 10.0}), 1);
    EXPECT_EQ(countLines(lines, {500.0, 10.0}, {1000.0, 0.0}), 1); // falling: top left to bottom right
    EXPECT_EQ(countLines(lines, {1000.0, 0.0}, {1000.0, 10.0}), 1);

    // Grades without sign in per mille, lengths, end stations (the plus part of the default).
    const auto texts = textsOf(list);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0].text, L"20");
    expectCorner(&texts[0], 250.0 - 0.2, 5.0 + 0.2, true, false); // bottom right, left of the line
    EXPECT_EQ(texts[1].text, L"500");
    EXPECT_NEAR(texts[1].midX(), 250.0, 1e-6);
    EXPECT_NEAR(texts[1].min.y, 0.2, 1e-6);
    EXPECT_EQ(texts[2].text, L"00");
    EXPECT_EQ(texts[2].direction, AcGeVector3d::kYAxis);
    EXPECT_NEAR(texts[2].max.x, 500.0 - 0.2, 1e-6); // upright, its foot on the right
    EXPECT_NEAR(texts[2].midY(), 5.0, 1e-6);
    EXPECT_EQ(texts[3].text, L"30");
    expectCorner(&texts[3], 750.0 + 0.2, 5.0 + 0.2, false, false); // bottom left
    EXPECT_EQ(texts[4].text, L"500");
    EXPECT_NEAR(texts[4].midX(), 750.0, 1e-6);
    for (const auto& text : texts)
        EXPECT_DOUBLE_EQ(text.height, 1.6);
}

// The same profile in a view drawn right to left from x 1000: x = 1000 - station.
TEST_F(VGProjTest, ReversedViewMirrorsCellsAndTexts)
{
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 1000.0, true, AcGePoint3d(1000.0, 0.0, 0.0));
    auto profile = memoryProfile({{0.0, 100.0}, {500.0, 110.0}, {1000.0, 95.0}});
    const vdhost::GiDisplayList list = draw(viewId, profile.get(), 0.0, 1000.0);

    const auto lines = linesOf(list);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(countLines(lines, {1000.0, 0.0}, {1000.0, 10.0}), 1);
    EXPECT_EQ(countLines(lines, {1000.0, 0.0}, {500.0, 10.0}), 1); // rising: lower right to upper left
    EXPECT_EQ(countLines(lines, {500.0, 10.0}, {0.0, 0.0}), 1);
    EXPECT_EQ(countLines(lines, {0.0, 0.0}, {0.0, 10.0}), 1);

    const auto texts = textsOf(list);
    ASSERT_EQ(texts.size(), 6u);
    expectCorner(&texts[0], 750.0 + 0.2, 5.2, false, false); // grade of the rising tangent: mirrored
    EXPECT_NEAR(texts[1].midX(), 750.0, 1e-6);               // length: half the width to the left
    EXPECT_NEAR(texts[2].min.x, 500.0 + 0.2, 1e-6); // station: right of the tick, top centre
    EXPECT_NEAR(texts[2].midY(), 5.0, 1e-6);
    EXPECT_NEAR(texts[2].max.x - texts[2].min.x, 1.6, 1e-6);
    expectCorner(&texts[3], 250.0 - 0.2, 5.2, true, false); // grade of the falling tangent
    EXPECT_NEAR(texts[5].min.x, 0.0 + 0.2, 1e-6);
}

// A crest curve is a bump (slopes from the bottom corners), a sag a dip (from the top corners).
// The crest between +3 % and +1 % is a bump as well: the symbol follows the curve's side.
TEST_F(VGProjTest, CurveSymbolFollowsTheCurveSide)
{
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 1000.0, false);
    struct Case
    {
        const char* name;
        double middle;
        double last;
        bool bump;
    };
    const Case cases[] = {{"crest + -", 110.0, 95.0, true},
                          {"crest + +", 115.0, 120.0, true},
                          {"sag - +", 95.0, 105.0, false},
                          {"sag - -", 80.0, 70.0, false},
                          {"crest - -", 90.0, 70.0, true}};
    for (const Case& c : cases)
    {
        auto profile =
            memoryProfile({{0.0, 100.0}, {500.0, c.middle}, {1000.0, c.last}}, VdRsProfilePVI::kCurveParabolic, 200.0);
        const auto lines = linesOf(draw(viewId, profile.get(), 0.0, 1000.0));
        // Curve from 400 to 600: its start tick, the middle line inset by a tenth of its width.
        EXPECT_EQ(countLines(lines, {400.0, 0.0}, {400.0, 10.0}), 1) << c.name;
        EXPECT_EQ(countLines(lines, {420.0, 5.0}, {580.0, 5.0}), 1) << c.name;
        const double y = c.bump ? 0.0 : 10.0;
        EXPECT_EQ(countLines(lines, {400.0, y}, {420.0, 5.0}), 1) << c.name;
        EXPECT_EQ(countLines(lines, {580.0, 5.0}, {600.0, y}), 1) << c.name;
        // The tangents end at the curve: ticks at 0 and 600 and the closing one; 4 + 5 lines.
        EXPECT_EQ(countLines(lines, {600.0, 0.0}, {600.0, 10.0}), 1) << c.name;
        EXPECT_EQ(lines.size(), 9u) << c.name;
    }
}

// Radius |L / (g1 - g2)| of a parabola (200 / 0.05), |radius| of an arc; the projection length;
// the texts above and below the middle line.
TEST_F(VGProjTest, CurveTextsGiveRadiusLengthAndEndStation)
{
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 1000.0, false);
    style->setProjStationFormat(L"<[(Uds_m|Fst_s|P0|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Of)]>");
    auto parabolic =
        memoryProfile({{0.0, 100.0}, {500.0, 110.0}, {1000.0, 95.0}}, VdRsProfilePVI::kCurveParabolic, 200.0);
    auto texts = textsOf(draw(viewId, parabolic.get(), 0.0, 1000.0));
    // The first tangent's grade, length and station, the curve's radius, length and end
    // station, then the second tangent's three.
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[0].text, L"20");
    EXPECT_EQ(texts[1].text, L"400"); // 0 to the curve start
    EXPECT_EQ(texts[2].text, L"4+00");
    EXPECT_EQ(texts[3].text, L"4000");
    EXPECT_NEAR(texts[3].midX(), 500.0, 1e-6);
    EXPECT_NEAR(texts[3].min.y, 5.2, 1e-6);
    EXPECT_EQ(texts[4].text, L"200");
    EXPECT_NEAR(texts[4].midX(), 500.0, 1e-6);
    EXPECT_NEAR(texts[4].max.y, 4.8, 1e-6);
    EXPECT_EQ(texts[5].text, L"6+00");
    EXPECT_NEAR(texts[5].max.x, 600.0 - 0.2, 1e-6);
    EXPECT_EQ(texts[7].text, L"400"); // the curve end to 1000

    auto circular =
        memoryProfile({{0.0, 100.0}, {500.0, 110.0}, {1000.0, 95.0}}, VdRsProfilePVI::kCurveCircular, 200.0);
    texts = textsOf(draw(viewId, circular.get(), 0.0, 1000.0));
    ASSERT_GE(texts.size(), 2u);
    const VdRsProfilePVI* pvi = circular->pviAt(1);
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[3].text, std::to_wstring(std::lround(std::fabs(pvi->curveRadius()))));
    EXPECT_EQ(texts[4].text, std::to_wstring(std::lround(pvi->lengthProjection())));
}

// A level tangent's line runs at mid-height with its grade centred above its middle; a text
// height under projMinTextHeight is raised to it; a hidden component leaves its texts out.
TEST_F(VGProjTest, LevelTangentMinimumHeightAndHiddenComponents)
{
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 1000.0, false);
    auto profile = memoryProfile({{0.0, 100.0}, {400.0, 100.00001}, {1000.0, 112.0}});
    ASSERT_EQ(style->setProjMinTextHeight(2.5), 1);
    style->displayProjStationLabel()->setVisible(0);
    const vdhost::GiDisplayList list = draw(viewId, profile.get(), 0.0, 1000.0);
    const auto lines = linesOf(list);
    EXPECT_EQ(countLines(lines, {0.0, 5.0}, {400.0, 5.0}), 1); // 0.000000025 rounds to level
    const auto texts = textsOf(list);
    ASSERT_EQ(texts.size(), 4u); // grade and length of each tangent, no stations
    EXPECT_EQ(texts[0].text, L"0");
    EXPECT_NEAR(texts[0].midX(), 200.0, 1e-6);
    EXPECT_NEAR(texts[0].min.y, 5.2, 1e-6);
    for (const auto& text : texts)
        EXPECT_DOUBLE_EQ(text.height, 2.5);
}

// Cells are not clipped: a tangent with an end outside the band's range or the view is left
// out with its texts, the rest is drawn.
TEST_F(VGProjTest, TangentsOutsideTheRangeAreSkipped)
{
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 800.0, false);
    auto profile = memoryProfile({{0.0, 100.0}, {300.0, 106.0}, {500.0, 110.0}, {1000.0, 95.0}});
    const vdhost::GiDisplayList list = draw(viewId, profile.get(), 100.0, 800.0);
    const auto lines = linesOf(list);
    // Only 300 to 500 lies in the band's range and the view: its tick and its graph line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(countLines(lines, {300.0, 0.0}, {300.0, 10.0}), 1);
    EXPECT_EQ(countLines(lines, {300.0, 0.0}, {500.0, 10.0}), 1);
    EXPECT_EQ(textsOf(list).size(), 3u);
}
} // namespace vdBandStyleVGProjTest
