// The profile-data band's full drawing read back from a display list: every layout of a test
// style draws a tick on the element's middle (anchor 87 to 81) and a text naming the layout, so
// each label shows up as where it stands and what drew it. A view of 2000 stations at a
// horizontal scale of 0.5 over an alignment of one 2000-long tangent: x(s) = s / 2.

#include "BandStyleProfileTestSupport.h"
#include "ProfileLabelTestSupport.h"

#include "VdDbAlignment.h"
#include "VdMtProfile.h"
#include "VdPfConstants.h"
#include "VdRsEntityTangent.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdRsProfileStationData.h"
#include "VdRsProfileStationDataValue.h"
#include "VdDbProfileStationDataSet.h"
#include "VdRsStyleSelector.h"
#include "VdStStationEquation.h"
#include "VdStStationEquations.h"
#include "VdStValue.h"
#include "VdStValueDouble.h"
#include "vdstValueFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "gi/GiDisplayContext.h"

#include <algorithm>
#include <map>
#include <memory>

namespace vdDbProfileViewBandStyleProfileDrawTest
{
using namespace bandStyleProfileTestSupport;
using Style = VdDbProfileViewBandStyleProfile;

// The tags of the layouts in member order.
const wchar_t* const kTags[Style::kLayoutCount] = {L"S",   L"K",   L"P",   L"D",   L"E",   L"I",
                                                   L"F",   L"V1",  L"V2",  L"G1",  L"G2",  L"X",
                                                   L"H1+", L"H1-", L"H2+", L"H2-", L"SD",  L"L"};

CString token(VdSt::ValueType type, const CString& name, int precision = -1)
{
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name.GetString(), nullptr));
    if (precision >= 0)
        if (VdStValueDouble* number = value->asDouble())
            number->setPrecision(static_cast<VdSt::PrecisionType>(precision));
    return value->formatString();
}

// Every layout: a tick from anchor 87 to anchor 81 and its tag (the kilometre layout with the
// kilometre number, the distance layout with the distance to whole units). The cut-station
// layout's tick stands on the element's left end (86 to 80) and shows the cut length.
void labelLayouts(Style& style, const CString& distancePrefix = L"L")
{
    const std::vector<VdRsLabelLayout*> layouts = Access::layouts(style);
    for (std::size_t i = 0; i < layouts.size(); ++i)
    {
        VdRsLabelLayout& layout = *layouts[i];
        layout.removeAll();
        auto* tick = new VdRsLabelEntityLine(nullptr);
        tick->setName(L"tick");
        tick->startPointAnchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        tick->startPointAnchorPoint().setValue(i == 4 ? 86 : 87);
        tick->useEndPointAnchor().setValue(1);
        tick->endPointAnchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        tick->endPointAnchorPoint().setValue(i == 4 ? 80 : 81);
        layout.append(tick);
        auto* text = new VdRsLabelEntityText(nullptr);
        text->setName(L"text");
        text->anchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        text->anchorPoint().setValue(84);
        text->height().setValue(1.0);
        CString contents = kTags[i];
        if (i == 1)
            contents += L" " + token(VdSt::kValueInteger, g_strPfValueBandKilometre);
        if (i == 4)
            contents += L" " + token(VdSt::kValueDistance, g_strPfValueEquationCutLength, 0);
        if (i == 17)
            contents = distancePrefix + L" " + token(VdSt::kValueDistance, g_strPfValueBandDistance, 0);
        text->contents().setValue(contents);
        layout.append(text);
    }
}

// The drawn labels by tag: the x of each tick, in drawing order, and the texts.
struct Labels
{
    std::map<std::wstring, std::vector<double>> x;
    std::map<std::wstring, std::vector<std::wstring>> text;
    std::vector<double> tickBottoms; // y of each tick's lower end
};

Labels labelsOf(const vdhost::GiDisplayList& list)
{
    Labels labels;
    for (const profileLabelTestSupport::Drawn& drawn : profileLabelTestSupport::labelsOf(list))
    {
        const std::wstring tag = drawn.text.substr(0, drawn.text.find(L' '));
        labels.x[tag].push_back(drawn.at.x);
        labels.text[tag].push_back(drawn.text);
        labels.tickBottoms.push_back(drawn.at.y);
    }
    return labels;
}

std::vector<double> times(std::vector<double> stations, double scale)
{
    for (double& s : stations)
        s *= scale;
    return stations;
}

std::vector<double> sorted(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

class BandProfileDrawTest : public BandStyleProfileTest
{
protected:
    void SetUp() override
    {
        BandStyleProfileTest::SetUp();
        auto* alignment = new VdDbAlignment;
        EXPECT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 2000.0, 0.0)), 1);
        ASSERT_EQ(db->addAcDbObject(alignmentId, alignment), Acad::eOk);
        alignment->close();
        viewId = addView(0.5, 5.0, AcGePoint3d(0.0, 0.0, 0.0), 0.0, 80.0, 2000.0, 130.0);
        {
            AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
            view->setDatabaseDefaults(db); // layer "0": the labels take the view's layer
            view->setStyleId(addViewStyle(false));
            view->setAlignmentId(alignmentId);
        }
        styleId = addStyle([](Style&) {});
    }

    // The alignment's stationing gets one cut station: whole station 5 at 500, 6 at 580.
    void addCutStation()
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
        alignment->setUseEquations(1);
        VdStStationEquation::Value record(500.0, 580.0);
        record.wholeFrom = 5;
        record.wholeTo = 6;
        ASSERT_EQ(alignment->equations()[VdSt::kDelimiterDigit2].append(record), 1);
    }
    void reverseView()
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        view->setStyleId(addViewStyle(true));
    }

    // A labelled style in the drawing, changed by `edit` before it is added.
    AcDbObjectId addStyle(const std::function<void(Style&)>& edit, const CString& distancePrefix = L"L")
    {
        auto* style = new Style;
        labelLayouts(*style, distancePrefix);
        edit(*style);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, style), Acad::eOk);
        style->close();
        return id;
    }
    void editStyle(const std::function<void(Style&)>& edit)
    {
        AcDbObjectPointer<Style> style(styleId, AcDb::kForWrite);
        edit(*style.object());
    }

    // The band drawn at bottom -20 over the band range, with the view's alignment current.
    vdhost::GiDisplayList draw(const AcDbObjectId& profile1 = AcDbObjectId::kNull,
                               const AcDbObjectId& profile2 = AcDbObjectId::kNull, double start = 0.0,
                               double end = 2000.0, const VdRsStyleSelector* selector = nullptr,
                               const AcArray<CString>& names = AcArray<CString>(), int* result = nullptr,
                               AcGiRegenType regen = kAcGiStandardDisplay)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setRegenType(regen);
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        AcDbObjectPointer<Style> style(styleId, AcDb::kForRead);
        AcDbObjectPointer<VdDbProfile> p1;
        AcDbObjectPointer<VdDbProfile> p2;
        if (!profile1.isNull())
            p1.open(profile1, AcDb::kForRead);
        if (!profile2.isNull())
            p2.open(profile2, AcDb::kForRead);
        VdMtProfile::openAlignmentView(view.object());
        const int drawn = style->drawBand(&context.worldDraw(), -20.0, view.object(), p1.object(), p2.object(),
                                          start, end, 0.0, selector, names);
        VdMtProfile::closeAlignmentView();
        if (result != nullptr)
            *result = drawn;
        return list;
    }

    AcDbObjectId alignmentId;
    AcDbObjectId viewId;
    AcDbObjectId styleId;
};

TEST_F(BandProfileDrawTest, StationsKilometrePostsAndTheViewsEndsGetTheirLayouts)
{
    editStyle([](Style& s) { s.displayPoint()->setVisible(1); });
    const Labels labels = labelsOf(draw());
    EXPECT_EQ(labels.x.at(L"S"), std::vector<double>{0.0});
    EXPECT_EQ(labels.x.at(L"F"), std::vector<double>{1000.0});
    // Whole stations every 100 but the view's ends and the kilometre post at 1000.
    std::vector<double> whole;
    for (int s = 100; s < 2000; s += 100)
        if (s != 1000)
            whole.push_back(s);
    EXPECT_EQ(labels.x.at(L"P"), times(whole, 0.5));
    EXPECT_EQ(labels.x.at(L"K"), std::vector<double>{500.0});
    EXPECT_EQ(labels.text.at(L"K"), std::vector<std::wstring>{L"K 1"});
    std::vector<double> extra;
    for (int s = 50; s < 2000; s += 100)
        extra.push_back(s);
    EXPECT_EQ(sorted(labels.x.at(L"D")), times(extra, 0.5));
    // The ticks run from the band's bottom line: bottom -20, height 10.
    EXPECT_EQ(labels.tickBottoms.front(), -20.0);
}

TEST_F(BandProfileDrawTest, KilometrePostsFollowTheRatioAndAreNeverDrawnAsStations)
{
    struct Case
    {
        int ratio;
        int kilometreVisible;
        std::vector<double> kilometres; // stations
        bool stationAt1000;
    };
    const Case cases[] = {
        {10, 1, {1000.0}, false},
        {10, 0, {}, false},               // hidden: the post draws nothing
        {5, 1, {500.0, 1000.0, 1500.0}, false},
        {0, 1, {}, true},                 // no posts at all: a station as any other
        {-10, 1, {}, true},
    };
    for (const Case& c : cases)
    {
        editStyle([&](Style& s) {
            s.setKilometreRatio(c.ratio);
            s.displayKilometre()->setVisible(c.kilometreVisible);
        });
        const Labels labels = labelsOf(draw());
        const std::vector<double> kilometres = labels.x.count(L"K") ? labels.x.at(L"K") : std::vector<double>{};
        EXPECT_EQ(kilometres, times(c.kilometres, 0.5)) << c.ratio;
        const std::vector<double>& stations = labels.x.at(L"P");
        EXPECT_EQ(std::count(stations.begin(), stations.end(), 500.0), c.stationAt1000 ? 1 : 0) << c.ratio;
    }
    editStyle([](Style& s) { s.setKilometreRatio(5); });
    EXPECT_EQ(labelsOf(draw()).text.at(L"K"), (std::vector<std::wstring>{L"K 1", L"K 2", L"K 3"}));
}

TEST_F(BandProfileDrawTest, ShiftedLabelsStandAtTheStationPlusProfileOnesElevation)
{
    const AcDbObjectId flat = addProfile({{0.0, 120.5}, {2000.0, 120.5}});
    editStyle([](Style& s) {
        s.setStationShift(1);
        s.setKilometreShift(1);
    });
    const Labels labels = labelsOf(draw(flat));
    // Station 300 stands at x(420.5); the kilometre post 1000 at x(1120.5); the start at x(120.5).
    const std::vector<double>& stations = labels.x.at(L"P");
    EXPECT_NE(std::find(stations.begin(), stations.end(), 210.25), stations.end());
    EXPECT_EQ(labels.x.at(L"K"), std::vector<double>{560.25});
    EXPECT_EQ(labels.x.at(L"S"), std::vector<double>{60.25});
    // The end station 2000 has the elevation too.
    EXPECT_EQ(labels.x.at(L"F"), std::vector<double>{1060.25});
}

TEST_F(BandProfileDrawTest, TheBandsRangeLimitsEveryPoint)
{
    const Labels labels = labelsOf(draw(AcDbObjectId::kNull, AcDbObjectId::kNull, 250.0, 1000.0));
    EXPECT_EQ(labels.x.count(L"S"), 0u); // the view's start lies outside the band
    EXPECT_EQ(labels.x.count(L"F"), 0u);
    EXPECT_EQ(labels.x.at(L"P"), times({300.0, 400.0, 500.0, 600.0, 700.0, 800.0, 900.0}, 0.5));
    EXPECT_EQ(labels.x.at(L"K"), std::vector<double>{500.0});
}

TEST_F(BandProfileDrawTest, ProfilePointsOfBothProfilesAndTheirCrossing)
{
    // Profile 1 climbs, profile 2 falls: they cross at 100 + 0.01 s = 110 - 0.005 s, s = 2000 / 3.
    const AcDbObjectId p1 = addProfile({{0.0, 100.0}, {1200.0, 112.0}, {2000.0, 120.0}});
    const AcDbObjectId p2 = addProfile({{0.0, 110.0}, {800.0, 106.0}, {2000.0, 100.0}});
    for (const AcDbObjectId& id : {p1, p2})
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        ASSERT_EQ(view->profileAppend(id), 1);
    }
    editStyle([](Style& s) {
        for (int i = 10; i <= 14; ++i)
            s.displayStyle2dAt(i)->setVisible(1);
    });
    const Labels labels = labelsOf(draw(p1, p2));
    EXPECT_EQ(labels.x.at(L"V1"), times({0.0, 1200.0, 2000.0}, 0.5));
    EXPECT_EQ(labels.x.at(L"V2"), times({0.0, 800.0, 2000.0}, 0.5));
    EXPECT_EQ(labels.x.at(L"G1"), times({0.0, 1200.0, 2000.0}, 0.5));
    EXPECT_EQ(labels.x.at(L"G2"), times({0.0, 800.0, 2000.0}, 0.5));
    ASSERT_EQ(labels.x.count(L"X"), 1u);
    ASSERT_EQ(labels.x.at(L"X").size(), 1u);
    EXPECT_NEAR(labels.x.at(L"X")[0], 2000.0 / 3.0 * 0.5, 1e-6);
}

TEST_F(BandProfileDrawTest, CurveExtremaAreLabelledByKind)
{
    // A crest on profile 1 (+0.02 to -0.03, parabola 200 long): its high point lies where the
    // grade is 0, 0.02 / (0.05 / 200) = 80 after the curve's start at 400, so at 480.
    auto crest = handProfile(VdRsProfilePVI::kCurveParabolic, 200.0);
    AcDbObjectId crestId;
    VdDbProfile* added = crest.release();
    ASSERT_EQ(db->addAcDbObject(crestId, added), Acad::eOk);
    added->close();
    editStyle([](Style& s) {
        for (int i = 15; i <= 18; ++i)
            s.displayStyle2dAt(i)->setVisible(1);
    });
    const Labels labels = labelsOf(draw(crestId, crestId));
    ASSERT_EQ(labels.x.count(L"H1+"), 1u);
    EXPECT_NEAR(labels.x.at(L"H1+")[0], 240.0, 1e-9);
    EXPECT_EQ(labels.x.count(L"H1-"), 0u);
    EXPECT_NEAR(labels.x.at(L"H2+")[0], 240.0, 1e-9);
}

TEST_F(BandProfileDrawTest, ASuperimposedProfileGetsNoPointsOfItsOwn)
{
    const AcDbObjectId p1 = addProfile({{0.0, 100.0}, {2000.0, 120.0}});
    const AcDbObjectId p2 = addProfile({{0.0, 110.0}, {1000.0, 104.0}, {2000.0, 100.0}});
    {
        AcDbObjectPointer<VdDbProfile> profile(p2, AcDb::kForWrite);
        profile->setProfileType(VdPf::kProfileSuperimposed);
    }
    editStyle([](Style& s) {
        for (int i = 10; i <= 18; ++i)
            s.displayStyle2dAt(i)->setVisible(1);
    });
    const Labels labels = labelsOf(draw(p1, p2));
    EXPECT_EQ(labels.x.count(L"V2"), 0u);
    EXPECT_EQ(labels.x.count(L"G2"), 0u);
    EXPECT_EQ(labels.x.at(L"V1"), times({0.0, 2000.0}, 0.5));
}

TEST_F(BandProfileDrawTest, StationDataPointsOffTheStationsAreLabelled)
{
    const AcDbObjectId p1 = addProfile({{0.0, 100.0}, {2000.0, 120.0}});
    {
        AcDbObjectPointer<VdDbProfile> profile(p1, AcDb::kForWrite);
        auto* series = new VdRsProfileStationData;
        series->setName(L"Колодцы");
        for (double station : {250.0, 260.0, 300.0, 777.5})
            series->newValue()->setStation(station);
        profile->stationDataSet().append(series);
    }
    editStyle([](Style& s) { s.displayStationData()->setVisible(1); });
    AcArray<CString> names;
    names.append(L"Колодцы");
    const Labels labels = labelsOf(draw(p1, AcDbObjectId::kNull, 0.0, 2000.0, nullptr, names));
    // 300 is a whole station and 250 an extra point: their own labels stand for them.
    EXPECT_EQ(labels.x.at(L"SD"), times({260.0, 777.5}, 0.5));
    const Labels none = labelsOf(draw(p1));
    EXPECT_EQ(none.x.count(L"SD"), 0u);
}

TEST_F(BandProfileDrawTest, RoundedDistancesOfEveryWholeStationAddUpToItsLength)
{
    // Vertical-geometry points cut the first and the last whole station in three.
    const AcDbObjectId p1 =
        addProfile({{0.0, 100.0}, {100.0 / 3.0, 101.0}, {200.0 / 3.0, 100.0}, {1900.0 + 100.0 / 3.0, 101.0},
                    {1900.0 + 200.0 / 3.0, 100.0}, {2000.0, 100.0}});
    editStyle([](Style& s) {
        s.displayDistance()->setVisible(1);
        s.displayStation()->setVisible(0);
        s.displayKilometre()->setVisible(0);
        s.displayStartPoint()->setVisible(0);
        s.displayEndPoint()->setVisible(0);
    });
    const Labels labels = labelsOf(draw(p1));
    const std::vector<std::wstring>& texts = labels.text.at(L"L");
    ASSERT_EQ(texts.size(), 24u); // 3 + 18 + 3 segments
    EXPECT_EQ(std::vector<std::wstring>(texts.begin(), texts.begin() + 4),
              (std::vector<std::wstring>{L"L 34", L"L 33", L"L 33", L"L"}));
    // The last whole station too (the largest, first of three, takes the residue).
    EXPECT_EQ(std::vector<std::wstring>(texts.end() - 3, texts.end()),
              (std::vector<std::wstring>{L"L 34", L"L 33", L"L 33"}));
    // Muted 100s in between; each label in the middle of its segment.
    EXPECT_EQ(texts[10], L"L");
    EXPECT_NEAR(labels.x.at(L"L")[0], 100.0 / 6.0 * 0.5, 1e-9);

    editStyle([](Style& s) { s.setRoundDistance(0); });
    const Labels plain = labelsOf(draw(p1));
    EXPECT_EQ(plain.text.at(L"L")[0], L"L 33");
}

TEST_F(BandProfileDrawTest, TheSelectorChoosesTheStyleByTheDrawnWidth)
{
    const AcDbObjectId narrow = addStyle([](Style&) {}, L"N");
    editStyle([](Style& s) {
        s.displayDistance()->setVisible(1);
        s.setPointUse(1);
        s.setPointInterval(50.0);
    });
    // Segments of 50 stations are 25 drawing units wide.
    VdRsStyleSelector selector;
    selector.setUseSelector(1);
    selector.append(20.0, 30.0, narrow);
    const Labels labels = labelsOf(draw(AcDbObjectId::kNull, AcDbObjectId::kNull, 0.0, 2000.0, &selector));
    EXPECT_EQ(labels.x.at(L"N").size(), 40u);
    EXPECT_EQ(labels.x.count(L"L"), 0u);

    // No range holds the width: the band's own layout draws.
    VdRsStyleSelector other;
    other.setUseSelector(1);
    other.append(2.0, 2.4, narrow);
    EXPECT_EQ(labelsOf(draw(AcDbObjectId::kNull, AcDbObjectId::kNull, 0.0, 2000.0, &other)).x.at(L"L").size(),
              40u);
    // A selector not in use is not asked.
    selector.setUseSelector(0);
    EXPECT_EQ(labelsOf(draw(AcDbObjectId::kNull, AcDbObjectId::kNull, 0.0, 2000.0, &selector)).x.count(L"N"), 0u);
}

TEST_F(BandProfileDrawTest, OutsideAPlanViewNothingIsDrawnAndTheContextIsLeftEmpty)
{
    const AcDbObjectId p1 = addProfile({{0.0, 100.0}, {2000.0, 120.0}});
    int result = -1;
    const vdhost::GiDisplayList hidden = draw(p1, p1, 0.0, 2000.0, nullptr, AcArray<CString>(), &result,
                                              kAcGiHideOrShadeCommand);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(hidden.empty());

    const vdhost::GiDisplayList plan = draw(p1, p1, 0.0, 2000.0, nullptr, AcArray<CString>(), &result);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(plan.empty());
    EXPECT_EQ(Access::context().profile1, nullptr);
    EXPECT_EQ(Access::context().profile2, nullptr);
    EXPECT_EQ(Access::context().pviProfile, nullptr);
}
TEST_F(BandProfileDrawTest, ACutStationGetsItsLayoutAndOneStretchOfDistance)
{
    addCutStation();
    editStyle([](Style& s) { s.displayDistance()->setVisible(1); });
    const Labels labels = labelsOf(draw());
    ASSERT_EQ(labels.x.count(L"E"), 1u);
    EXPECT_EQ(labels.x.at(L"E"), std::vector<double>{250.0}); // its left end, x(500)
    EXPECT_EQ(labels.text.at(L"E"), std::vector<std::wstring>{L"E 80"});
    // Whole stations after it count from 580: the kilometre posts 10 and 20 lie at 980 and 1980.
    EXPECT_EQ(labels.x.at(L"K"), (std::vector<double>{490.0, 990.0}));
    // Without the equation switch the cut station's stretch gets no distance label.
    const std::vector<double>& distances = labels.x.at(L"L");
    EXPECT_EQ(std::count(distances.begin(), distances.end(), 270.0), 0);
    EXPECT_NE(std::find(distances.begin(), distances.end(), 315.0), distances.end()); // 580 to 680

    // With it the stretch is labelled in the band's upper part.
    editStyle([](Style& s) {
        s.setEquationUse(1);
        s.setDistanceSDPercent(0.5);
    });
    const vdhost::GiDisplayList list = draw();
    bool found = false;
    for (const profileLabelTestSupport::Drawn& drawn : profileLabelTestSupport::labelsOf(list))
    {
        if (drawn.text.rfind(L"L", 0) != 0)
            continue;
        // Band from -20 to -10: the lowered bottom is -10 - 0.5 x 10.
        EXPECT_EQ(drawn.at.y, drawn.at.x == 270.0 ? -15.0 : -20.0) << drawn.at.x;
        found = found || drawn.at.x == 270.0;
    }
    EXPECT_TRUE(found);
}

TEST_F(BandProfileDrawTest, InAReversedViewRangesRunFromTheirLeftEnd)
{
    addCutStation();
    reverseView();
    const Labels labels = labelsOf(draw());
    // x(s) = -s / 2: the cut station from 500 to 580 spans -290 to -250.
    EXPECT_EQ(labels.x.at(L"E"), std::vector<double>{-290.0});
    EXPECT_EQ(labels.x.at(L"S"), std::vector<double>{0.0});
    EXPECT_EQ(labels.x.at(L"F"), std::vector<double>{-1000.0});
}
TEST_F(BandProfileDrawTest, ProjectionModeDrawsItsRowInsteadOfTheLayoutsInAnyView)
{
    editStyle([](Style& s) { s.setUseProjectGraphic(1); });
    int result = 0;
    const vdhost::GiDisplayList list =
        draw(AcDbObjectId::kNull, AcDbObjectId::kNull, 0.0, 2000.0, nullptr, AcArray<CString>(), &result,
             kAcGiHideOrShadeCommand);
    EXPECT_EQ(result, 1);
    const std::vector<std::wstring> texts = textsOf(list);
    EXPECT_FALSE(texts.empty());
    for (const std::wstring& text : texts)
        EXPECT_EQ(text.find(L"P"), std::wstring::npos) << std::string(text.begin(), text.end());
    EXPECT_TRUE(labelsOf(list).x.empty());
}
} // namespace vdDbProfileViewBandStyleProfileDrawTest
