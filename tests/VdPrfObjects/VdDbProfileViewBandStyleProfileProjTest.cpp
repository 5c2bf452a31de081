// The projection drawing of the profile-data band, its four rows against hand values: kilometre
// posts and stations, elevations with their overlap placement, elevation differences, distances
// with their borders and the fitting of narrow texts. The band lies from y 0 to 10 (height 10),
// every text hangs on its middle line y 5; a view scale of 1 makes x the station.

#include "BandProjTestSupport.h"

#include "VdDbProfileViewBandStyleProfile.h"
#include "VdStStationEquation.h"
#include "VdStValueStation.h"

namespace vdBandStyleProfileProjTest
{
using bandProj::countLines;
using bandProj::findText;
using bandProj::linesOf;
using bandProj::Text;
using bandProj::textsOf;

class ProfileProjTest : public BandProjTest
{
protected:
    void SetUp() override
    {
        BandProjTest::SetUp();
        registered = registerBandStyle<VdDbProfileViewBandStyleProfile>(L"VdDbProfileViewBandStyleProfile");
        style = std::make_unique<VdDbProfileViewBandStyleProfile>();
        style->setUseProjectGraphic(1);
        style->setProjElevationFormat(L"<[(Uds_m|P2|Rn|Sn|Ap|En|Of)]>");
        style->setProjElevationDifferenceFormat(L"<[(Uds_m|P2|Rn|Sn|Ap|En|Of)]>");
        style->setProjDistanceFormat(L"<[(Uds_m|P1|Rn|Sn|Ap|En|Of)]>");
        style->setProjEquationFormat(L"<[(Uds_m|P1|Rn|Sn|Ap|En|Of)]>");
        style->setProjKilometreFormat(L"<[(Sn)]>");
    }
    void TearDown() override
    {
        style.reset();
        unregisterBandStyle<VdDbProfileViewBandStyleProfile>(registered);
        BandProjTest::TearDown();
    }

    void setMode(VdDbProfileViewBandStyleProfile::ProjectGraphicMode mode) { style->setProjectGraphicMode(mode); }
    // Only the PVIs of the profiles are points of modes 1 and 2.
    void pviPointsOnly()
    {
        style->setProjPointStart(0);
        style->setProjPointEnd(0);
        style->setProjPointKilometre(0);
        style->setProjPointStationMajor(0);
        style->setProjPointStationMinor(0);
        style->setProjPointVGProfile1(0);
        style->setProjPointVGProfile2(0);
        style->setProjPointIntersect(0);
        style->setProjPointExtremumProfile1(0);
        style->setProjPointExtremumProfile2(0);
        style->setProjPointStationData(0);
    }
    void setStationIndex(int use, double index)
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
        ASSERT_EQ(alignment.openStatus(), Acad::eOk);
        alignment->setUseStationIndex(use);
        alignment->setStationIndex(index);
    }

    vdhost::GiDisplayList draw(const AcDbObjectId& viewId, VdDbProfile* profile1, VdDbProfile* profile2, double from,
                               double to, bool bound = true)
    {
        return drawWith(
            viewId,
            [&](AcGiWorldDraw* worldDraw, VdDbProfileView* view) {
                EXPECT_EQ(style->drawBandProj(worldDraw, 0.0, view, profile1, profile2, from, to, nullptr), 1);
            },
            bound);
    }

    std::unique_ptr<VdDbProfileViewBandStyleProfile> style;
    RegisteredClasses registered;
};

// Texts centred on the middle line at the stations; the box's centre is the alignment point.
void expectCentredAt(const Text* text, double x)
{
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->midX(), x, 1e-6) << std::string(text->text.begin(), text->text.end());
    EXPECT_NEAR(text->midY(), 5.0, 1e-6);
}

// Station index 100: ten whole stations to the kilometre; 0, 1000 and 2000 are kilometre
// posts showing their number, the others their station text.
TEST_F(ProfileProjTest, ModeZeroWritesKilometrePostsAndStations)
{
    setMode(VdDbProfileViewBandStyleProfile::kProjGraphicStation);
    setStationIndex(1, 100.0);
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 2000.0, false);
    const auto texts = textsOf(draw(viewId, nullptr, nullptr, 0.0, 2000.0));
    ASSERT_EQ(texts.size(), 21u);
    for (int i = 0; i <= 20; ++i)
    {
        const Text& text = texts[static_cast<std::size_t>(i)];
        expectCentredAt(&text, 100.0 * i);
        if (i % 10 == 0)
        {
            EXPECT_EQ(text.text, std::to_wstring(i / 10));
        }
        else
        {
            EXPECT_NE(text.text, std::to_wstring(i / 10)) << i;
            EXPECT_DOUBLE_EQ(text.height, 2.0);
        }
    }

    // A hidden kilometre component leaves the posts empty; they never get a station text.
    style->displayProjKilometre()->setVisible(0);
    EXPECT_EQ(textsOf(draw(viewId, nullptr, nullptr, 0.0, 2000.0)).size(), 18u);
}

// The style's default station format is a bare list of codes, which the station value refuses
// (it takes only a whole token): the stations are then written by a default station value.
TEST_F(ProfileProjTest, ModeZeroWithTheBareDefaultStationFormat)
{
    setMode(VdDbProfileViewBandStyleProfile::kProjGraphicStation);
    ASSERT_EQ(style->projStationFormat(), CString(L"Uds_m|Fst_s|P2|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Ol_s"));
    VdStValueStation value;
    EXPECT_EQ(value.setFormatString(style->projStationFormat()), 0);
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 2000.0, false);
    const auto texts = textsOf(draw(viewId, nullptr, nullptr, 0.0, 2000.0));
    ASSERT_EQ(texts.size(), 21u);
    EXPECT_EQ(texts[0].text, L"0");
    EXPECT_EQ(texts[1].text, L"1+00.00");
    EXPECT_EQ(texts[12].text, L"12+00.00");
    EXPECT_EQ(texts[10].text, L"1");
}

// A station index of 0 or less, or above 1000, makes no kilometre posts: every whole station
// gets its station text.
TEST_F(ProfileProjTest, ModeZeroWithoutAUsableStationIndexHasNoKilometrePosts)
{
    setMode(VdDbProfileViewBandStyleProfile::kProjGraphicStation);
    style->displayProjStation()->setVisible(0);
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 2000.0, false);
    for (double index : {0.0, -100.0, 2000.0})
    {
        setStationIndex(1, index);
        EXPECT_TRUE(textsOf(draw(viewId, nullptr, nullptr, 0.0, 2000.0)).empty()) << index;
    }
    // Without station-index form: ten whole stations to the kilometre.
    setStationIndex(0, 0.0);
    EXPECT_EQ(textsOf(draw(viewId, nullptr, nullptr, 0.0, 2000.0)).size(), 3u);
    // Without an alignment bound to the view as well.
    EXPECT_EQ(textsOf(draw(viewId, nullptr, nullptr, 0.0, 2000.0, false)).size(), 3u);
}

// Elevations of profile 1 at its PVIs, upright, formatted; each hangs on the middle line.
TEST_F(ProfileProjTest, ModeOneWritesElevationsUpright)
{
    setMode(VdDbProfileViewBandStyleProfile::kProjGraphicElevation);
    pviPointsOnly();
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 1000.0, false);
    auto profile = memoryProfile({{0.0, 100.0}, {500.0, 110.0}, {1000.0, 95.25}});
    const auto texts = textsOf(draw(viewId, profile.get(), nullptr, 0.0, 1000.0));
    ASSERT_EQ(texts.size(), 3u);
    const wchar_t* expected[] = {L"100.00", L"110.00", L"95.25"};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(texts[static_cast<std::size_t>(i)].text, expected[i]);
        expectCentredAt(&texts[static_cast<std::size_t>(i)], 500.0 * i);
        EXPECT_EQ(texts[static_cast<std::size_t>(i)].direction, AcGeVector3d::kYAxis);
    }
    // Profile 1 is needed; a hidden component draws nothing.
    EXPECT_TRUE(textsOf(draw(viewId, nullptr, nullptr, 0.0, 1000.0)).empty());
    style->displayProjElevation()->setVisible(0);
    EXPECT_TRUE(textsOf(draw(viewId, profile.get(), nullptr, 0.0, 1000.0)).empty());
}

// Every kind of point once: a PVI on a whole station and a minor station is written once.
// With the defaults the points are the start, end, kilometre posts, stations every 100 and
// minor stations every 20, the PVIs and the curve ends: 0 to 1000 by 20, plus 450 +- 50.
TEST_F(ProfileProjTest, ModeOneWritesEachStationOnce)
{
    setMode(VdDbProfileViewBandStyleProfile::kProjGraphicElevation);
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 1000.0, false);
    auto profile = memoryProfile({{0.0, 100.0}, {450.0, 109.0}, {1000.0, 98.0}}, VdRsProfilePVI::kCurveParabolic,
                                 100.0);
    const auto texts = textsOf(draw(viewId, profile.get(), nullptr, 0.0, 1000.0));
    // The PVI 450 (also the crest's top) and the curve's ends 400 and 500 fall among the
    // stations by 20 but 450; 0 and 1000 are start, end, kilometre post, station and PVI.
    std::vector<double> stations;
    for (const Text& text : texts)
        stations.push_back(text.midX());
    for (double station : {0.0, 20.0, 400.0, 450.0, 500.0, 1000.0})
        EXPECT_EQ(std::count_if(stations.begin(), stations.end(),
                                [station](double x) { return std::abs(x - station) < 1e-6; }),
                  1)
            << station;
}

// Two points 0.5 apart: the second text moves right until its left edge meets the right edge
// of the first text's box grown by projMinTextDist.
TEST_F(ProfileProjTest, ModeOnePushesAnOverlappingTextAside)
{
    setMode(VdDbProfileViewBandStyleProfile::kProjGraphicElevation);
    pviPointsOnly();
    style->setProjMinTextDist(0.3);
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 1000.0, false);
    auto profile = memoryProfile({{0.0, 100.0}, {500.0, 110.0}, {500.5, 110.0}, {1000.0, 95.0}});
    const auto texts = textsOf(draw(viewId, profile.get(), nullptr, 0.0, 1000.0));
    ASSERT_EQ(texts.size(), 4u);
    expectCentredAt(&texts[1], 500.0);
    EXPECT_NEAR(texts[2].min.x, texts[1].max.x + 0.3, 1e-6);
    EXPECT_NEAR(texts[2].midY(), 5.0, 1e-6);
    // The text after them is far enough away to stay.
    expectCentredAt(&texts[3], 1000.0);
}

// With profile 2 given, only stations inside both profiles' PVI ranges get a text, although
// mode 1 shows profile 1 alone; mode 2 writes profile 1 minus profile 2.
TEST_F(ProfileProjTest, ModesOneAndTwoKeepToBothProfiles)
{
    pviPointsOnly();
    style->setProjPointPVIProfile2(0);
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 1000.0, false);
    auto profile1 = memoryProfile({{0.0, 100.0}, {300.0, 106.0}, {500.0, 110.0}, {1000.0, 95.0}});
    auto profile2 = memoryProfile({{200.0, 98.0}, {900.0, 105.0}});

    setMode(VdDbProfileViewBandStyleProfile::kProjGraphicElevation);
    auto texts = textsOf(draw(viewId, profile1.get(), profile2.get(), 0.0, 1000.0));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, L"106.00");
    EXPECT_EQ(texts[1].text, L"110.00");

    setMode(VdDbProfileViewBandStyleProfile::kProjGraphicElevationDifference);
    texts = textsOf(draw(viewId, profile1.get(), profile2.get(), 0.0, 1000.0));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, L"7.00");  // 106 - (98 + 100 * 0.01)
    EXPECT_EQ(texts[1].text, L"9.00");  // 110 - (98 + 300 * 0.01)
    expectCentredAt(&texts[1], 500.0);
    // Mode 2 needs both profiles.
    EXPECT_TRUE(textsOf(draw(viewId, profile1.get(), nullptr, 0.0, 1000.0)).empty());
}

// Distances between the whole stations and the PVIs: every stretch gets its border ticks, a
// stretch of exactly 100 no text, the others their length in their middle.
TEST_F(ProfileProjTest, ModeThreeWritesDistancesBetweenBorders)
{
    setMode(VdDbProfileViewBandStyleProfile::kProjGraphicDistance);
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 1000.0, false);
    auto profile = memoryProfile({{0.0, 100.0}, {450.0, 109.0}, {1000.0, 98.0}});
    const vdhost::GiDisplayList list = draw(viewId, profile.get(), nullptr, 0.0, 1000.0);
    const auto lines = linesOf(list);
    EXPECT_EQ(lines.size(), 22u); // 11 stretches, two ticks each
    EXPECT_EQ(countLines(lines, {450.0, 0.0}, {450.0, 10.0}), 2);
    EXPECT_EQ(countLines(lines, {0.0, 0.0}, {0.0, 10.0}), 1);
    const auto texts = textsOf(list);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, L"50.0");
    expectCentredAt(&texts[0], 425.0);
    EXPECT_EQ(texts[0].direction, AcGeVector3d::kXAxis);
    expectCentredAt(&texts[1], 475.0);

    // A stretch of 99.9 is written.
    auto nearly = memoryProfile({{0.0, 100.0}, {399.9, 109.0}, {1000.0, 98.0}});
    const auto nearlyTexts = textsOf(draw(viewId, nearly.get(), nullptr, 0.0, 1000.0));
    ASSERT_NE(findText(nearlyTexts, L"99.9"), nullptr);
    expectCentredAt(findText(nearlyTexts, L"99.9"), 349.95);
}

// A narrow stretch turns its text upright, then shrinks it by what still reaches over the left
// border's gap; at or under projMinTextHeight it is left out. Upright, a text of height 2 is 2
// wide centred on its stretch of width d, so it reaches 1 + 0.2 - d / 2 over the gap and keeps
// the height 2 - (1.2 - d / 2) = 0.8 + d / 2.
TEST_F(ProfileProjTest, ModeThreeFitsNarrowTexts)
{
    setMode(VdDbProfileViewBandStyleProfile::kProjGraphicDistance);
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 1000.0, false);
    auto narrow = memoryProfile({{0.0, 100.0}, {498.5, 109.0}, {1000.0, 98.0}});
    auto texts = textsOf(draw(viewId, narrow.get(), nullptr, 0.0, 1000.0));
    const Text* wide = findText(texts, L"98.5"); // 400 to 498.5 lies
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->direction, AcGeVector3d::kXAxis);
    EXPECT_DOUBLE_EQ(wide->height, 2.0);
    const Text* upright = findText(texts, L"1.5");
    ASSERT_NE(upright, nullptr);
    EXPECT_EQ(upright->direction, AcGeVector3d::kYAxis);
    EXPECT_NEAR(upright->height, 0.8 + 1.5 / 2.0, 1e-9);
    EXPECT_NEAR(upright->midX(), 499.25, 1e-6);

    // d = 0.3 keeps 0.95: drawn over a minimum of 0.5, left out at a minimum of 1.
    auto tiny = memoryProfile({{0.0, 100.0}, {499.7, 109.0}, {1000.0, 98.0}});
    texts = textsOf(draw(viewId, tiny.get(), nullptr, 0.0, 1000.0));
    ASSERT_NE(findText(texts, L"0.3"), nullptr);
    EXPECT_NEAR(findText(texts, L"0.3")->height, 0.95, 1e-9);
    style->setProjMinTextHeight(1.0);
    texts = textsOf(draw(viewId, tiny.get(), nullptr, 0.0, 1000.0));
    EXPECT_EQ(findText(texts, L"0.3"), nullptr);
    EXPECT_NE(findText(texts, L"99.7"), nullptr);

    // Without the border component the text is not fitted.
    style->displayProjDistanceBorder()->setVisible(0);
    texts = textsOf(draw(viewId, tiny.get(), nullptr, 0.0, 1000.0));
    ASSERT_NE(findText(texts, L"0.3"), nullptr);
    EXPECT_EQ(findText(texts, L"0.3")->direction, AcGeVector3d::kXAxis);
}

// A cut station (an equation from length 300 at station 3 to 350 at station 4) is one stretch:
// its ends get the cut-station borders and its length, joined to the text's box by four lines
// 0.5 around it; the stretches beside it are plain distances.
TEST_F(ProfileProjTest, ModeThreeDrawsACutStation)
{
    setMode(VdDbProfileViewBandStyleProfile::kProjGraphicDistance);
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
        ASSERT_EQ(alignment.openStatus(), Acad::eOk);
        alignment->setUseEquations(1);
        VdStStationEquation::Value record(300.0, 350.0);
        record.wholeFrom = 3;
        record.wholeTo = 4;
        ASSERT_EQ(alignment->equations()[VdSt::kDelimiterDigit2].append(record), 1);
    }
    style->displayProjDistanceLabel()->setVisible(0);
    style->displayProjDistanceBorder()->setVisible(0);
    // With the distance components hidden the row is empty: they switch the mode on.
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 1000.0, false);
    EXPECT_TRUE(draw(viewId, nullptr, nullptr, 0.0, 1000.0).empty());

    style->displayProjDistanceBorder()->setVisible(1);
    AcCmColor green;
    green.setColorIndex(3);
    AcCmColor cyan;
    cyan.setColorIndex(4);
    style->displayProjDistanceBorder()->setColor(green);
    style->displayProjEquationBorder()->setColor(cyan);
    const vdhost::GiDisplayList list = draw(viewId, nullptr, nullptr, 0.0, 1000.0);
    const auto lines = linesOf(list);
    const auto texts = textsOf(list);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, L"50.0");
    expectCentredAt(&texts[0], 325.0);
    // The cut station's borders, and no plain distance across it.
    int cutBorders = 0;
    for (const auto& line : lines)
        if (line.color == 4)
            ++cutBorders;
    EXPECT_EQ(cutBorders, 2);
    EXPECT_EQ(countLines(lines, {300.0, 0.0}, {300.0, 10.0}), 2); // the stretch before ends there
    EXPECT_EQ(countLines(lines, {350.0, 0.0}, {350.0, 10.0}), 2); // the stretch after starts there
    const Text& text = texts[0];
    EXPECT_EQ(countLines(lines, {300.0, 0.0}, {text.min.x - 0.5, text.min.y - 0.5}), 1);
    EXPECT_EQ(countLines(lines, {300.0, 10.0}, {text.min.x - 0.5, text.max.y + 0.5}), 1);
    EXPECT_EQ(countLines(lines, {350.0, 0.0}, {text.max.x + 0.5, text.min.y - 0.5}), 1);
    EXPECT_EQ(countLines(lines, {350.0, 10.0}, {text.max.x + 0.5, text.max.y + 0.5}), 1);
}

// Mode 3 with either profile superimposed leaves the band empty.
TEST_F(ProfileProjTest, ModeThreeWithASuperimposedProfileDrawsNothing)
{
    setMode(VdDbProfileViewBandStyleProfile::kProjGraphicDistance);
    const AcDbObjectId viewId = addBandView(1.0, 0.0, 1000.0, false);
    auto profile = memoryProfile({{0.0, 100.0}, {450.0, 109.0}, {1000.0, 98.0}});
    auto superimposed = memoryProfile({{0.0, 100.0}, {1000.0, 98.0}});
    superimposed->setProfileType(VdPf::kProfileSuperimposed);
    EXPECT_TRUE(draw(viewId, profile.get(), superimposed.get(), 0.0, 1000.0).empty());
    EXPECT_TRUE(draw(viewId, superimposed.get(), nullptr, 0.0, 1000.0).empty());
}
} // namespace vdBandStyleProfileProjTest
