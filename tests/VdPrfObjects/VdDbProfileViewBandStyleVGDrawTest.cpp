// The vertical-geometry band drawn in full mode, read from the display list: the cells of
// tangents and curves, the graph shapes of crest and sag curves (trapezoids, split forms and
// the arcs of small cells), reversed views, the labels chosen by labelling mode, grade rounding
// and style selector, and what is left out.

#include "VgBandTestSupport.h"

#include "ScopedLocale.h"

#include "VdDbAlignment.h"
#include "VdMtProfile.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntityTangent.h"
#include "VdRsLabelEntityText.h"
#include "VdRsStyleSelector.h"

#include "ge/AcGeTol.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vdDbProfileViewBandStyleVGDrawTest
{
namespace
{
using Style = VdDbProfileViewBandStyleVG;
using Access = VdDbProfileViewBandStyleVGTestAccess;

// A band from y -30 to -20 under a view at (10, 20), horizontal scale 0.5 (x = 10 + 0.5 s).
constexpr double kBottom = -30.0;
constexpr double kTop = -20.0;
constexpr double kPi = 3.14159265358979323846;
// The default curve graph: rise 7 of a band 10 high at 40 degrees.
const double kInset = 7.0 / std::tan(40.0 * kPi / 180.0);

bool same(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9;
}

std::string text(const std::vector<VgSegment>& segments)
{
    std::string result;
    char buffer[128];
    for (const VgSegment& s : segments)
    {
        std::snprintf(buffer, sizeof buffer, "(%.4f,%.4f)-(%.4f,%.4f) ", s.start.x, s.start.y, s.end.x, s.end.y);
        result += buffer;
    }
    return result;
}

void expectSegments(const std::vector<VgSegment>& drawn, const std::vector<VgSegment>& expected)
{
    bool equal = drawn.size() == expected.size();
    for (std::size_t i = 0; equal && i < drawn.size(); ++i)
        equal = same(drawn[i].start, expected[i].start) && same(drawn[i].end, expected[i].end);
    EXPECT_TRUE(equal) << "drawn:    " << text(drawn) << "\nexpected: " << text(expected);
}

VgSegment seg(double x1, double y1, double x2, double y2)
{
    return {AcGePoint3d(x1, y1, 0.0), AcGePoint3d(x2, y2, 0.0)};
}

// The primitives that are not two-point lines (the arcs of small cells).
std::vector<const vdhost::GiPrimitive*> curvedPieces(const vdhost::GiDisplayList& list)
{
    std::vector<const vdhost::GiPrimitive*> found;
    for (const vdhost::GiPrimitive& primitive : list)
        if (primitive.kind != vdhost::GiPrimitive::kText &&
            !(primitive.kind == vdhost::GiPrimitive::kPolyline && primitive.points.size() == 2))
            found.push_back(&primitive);
    return found;
}

// The box of a primitive's points.
void box(const vdhost::GiPrimitive& primitive, AcGePoint3d& low, AcGePoint3d& high)
{
    low.set(1e300, 1e300, 0.0);
    high.set(-1e300, -1e300, 0.0);
    for (const AcGePoint3d& p : primitive.points)
    {
        low.set(std::min(low.x, p.x), std::min(low.y, p.y), 0.0);
        high.set(std::max(high.x, p.x), std::max(high.y, p.y), 0.0);
    }
}

// A text label of the contents at the middle of the band.
void addLabel(VdRsLabelLayout& layout, const wchar_t* contents)
{
    auto* entity = new VdRsLabelEntityText;
    entity->contents() = CString(contents);
    entity->anchorPoint() = 84u;
    EXPECT_EQ(layout.append(entity), 1);
}

// Each layout labelled with its table number 1 to 15 ("T1" ...).
void labelEveryLayout(Style& style)
{
    VdRsLabelLayout* const all[15] = {
        &style.layoutUphillTangent(),
        &style.layoutDownhillTangent(),
        &style.layoutHorizontalTangent(),
        &style.layoutCrestCurve(),
        &style.layoutSagCurve(),
        &style.layoutCrestCurvePlusMinus(),
        &style.layoutCrestCurvePlusPlus(),
        &style.layoutCrestCurveMinusMinus(),
        &style.layoutCrestCurveStartZeroGrade(),
        &style.layoutCrestCurveEndZeroGrade(),
        &style.layoutSagCurveMinusPlus(),
        &style.layoutSagCurveMinusMinus(),
        &style.layoutSagCurvePlusPlus(),
        &style.layoutSagCurveStartZeroGrade(),
        &style.layoutSagCurveEndZeroGrade(),
    };
    for (int i = 0; i < 15; ++i)
        addLabel(*all[i], (L"T" + std::to_wstring(i + 1)).c_str());
}

class BandVGDrawTest : public VgBandTest
{
protected:
    void SetUp() override
    {
        VgBandTest::SetUp();
        auto* alignment = new VdDbAlignment;
        alignment->setNumber(1);
        EXPECT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 2000.0, 0.0)), 1);
        EXPECT_EQ(db->addAcDbObject(alignmentId, alignment), Acad::eOk);
        alignment->close();
        plainViewStyle = addViewStyle(false);
        reversedViewStyle = addViewStyle(true, 1);
        viewId = addView(0.5, 5.0, AcGePoint3d(10.0, 20.0, 0.0));
        // Labels are drawn on the view's layer.
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        view->setDatabaseDefaults(db);
    }

    // A profile of the PVIs with a parabola of the length at every inner PVI (none for 0).
    AcDbObjectId profileOf(const std::vector<AcGePoint2d>& pvis, double curveLength = 0.0)
    {
        auto* made = new VdDbProfile;
        for (const AcGePoint2d& pvi : pvis)
            EXPECT_NE(made->pviAppend(pvi.x, pvi.y), nullptr);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, made), Acad::eOk);
        made->close();
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForWrite);
        profile->setAlignmentId(alignmentId);
        for (int i = 1; curveLength > 0.0 && i + 1 < static_cast<int>(profile->pviCount()); ++i)
        {
            const int set =
                profile->pviAt(i)->setCurveParabolic(VdRsProfilePVI::kConditionLengthProjection, curveLength, 0.0);
            EXPECT_EQ(set, 1);
        }
        EXPECT_EQ(profile->calculate(), 1);
        return id;
    }

    // The band of the style drawn for the profile (stations 0 to 2000 unless given).
    vdhost::GiDisplayList draw(const Style& style, const AcDbObjectId& profileId, bool reversed = false,
                               double start = 0.0, double end = 2000.0, const VdRsStyleSelector* selector = nullptr,
                               int* result = nullptr, AcGiRegenType regen = kAcGiStandardDisplay)
    {
        {
            AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
            view->setStyleId(reversed ? reversedViewStyle : plainViewStyle);
        }
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
        EXPECT_EQ(view.openStatus(), Acad::eOk);
        EXPECT_EQ(profile.openStatus(), Acad::eOk);
        VdMtProfile::openAlignmentProfile(profile.object());
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setRegenType(regen);
        const int drawn =
            style.drawBand(&context.worldDraw(), kBottom, view.object(), profile.object(), start, end, selector);
        if (result != nullptr)
            *result = drawn;
        VdMtProfile::closeAlignmentProfile();
        return list;
    }

    // Only the components given stay visible.
    static void showOnly(Style& style, std::initializer_list<int> components)
    {
        for (int i = 3; i < Style::kComponentCount; ++i)
            style.displayStyle2dAt(i)->setVisible(0);
        for (int i : components)
            style.displayStyle2dAt(i)->setVisible(1);
    }

    AcDbObjectId alignmentId;
    AcDbObjectId plainViewStyle;
    AcDbObjectId reversedViewStyle;
    AcDbObjectId viewId;
};

TEST_F(BandVGDrawTest, AProfileOfTwoPVIsIsOneTangentCell)
{
    const Style style;
    const AcDbObjectId profile = profileOf({{0.0, 100.0}, {1000.0, 110.0}});
    int result = 0;
    const vdhost::GiDisplayList list = draw(style, profile, false, 0.0, 2000.0, nullptr, &result);
    EXPECT_EQ(result, 1);
    expectSegments(vgSegments(list), {seg(10, kBottom, 10, kTop), seg(510, kTop, 510, kBottom),
                                      seg(10, kBottom, 510, kTop)});
    // The last cell stays in the context; the objects of the drawing do not.
    const Style::LayoutData& d = Access::data();
    EXPECT_EQ(d.pviIndex, 0);
    EXPECT_EQ(d.elementKind, Style::kVgElementTangentOut);
    EXPECT_EQ(d.view, nullptr);
    EXPECT_EQ(d.profile, nullptr);
    EXPECT_EQ(d.bandStyle, nullptr);
}

TEST_F(BandVGDrawTest, TangentsEndAtTheCurvesWhichFillTheGaps)
{
    const Style style;
    // +2 % to (500, 110), -3 % on; a parabola of 100 from 450 to 550: x 235 to 285.
    const AcDbObjectId profile = profileOf({{0.0, 100.0}, {500.0, 110.0}, {1000.0, 95.0}}, 100.0);
    const double dx = kInset;
    expectSegments(vgSegments(draw(style, profile)),
                   {// the tangent before PVI 1
                    seg(10, kBottom, 10, kTop), seg(235, kTop, 235, kBottom), seg(10, kBottom, 235, kTop),
                    // the tangent after it, the profile's last
                    seg(285, kBottom, 285, kTop), seg(510, kTop, 510, kBottom), seg(285, kTop, 510, kBottom),
                    // the crest between a rising and a falling grade: a trapezoid
                    seg(235, kBottom, 235, kTop), seg(285, kTop, 285, kBottom), seg(235, kBottom, 235 + dx, -23),
                    seg(235 + dx, -23, 285 - dx, -23), seg(285 - dx, -23, 285, kBottom)});

    // Curves not shown: tangents from PVI to PVI and no curve cell.
    Style hidden;
    hidden.setCurveVisibility(0);
    expectSegments(vgSegments(draw(hidden, profile)),
                   {seg(10, kBottom, 10, kTop), seg(260, kTop, 260, kBottom), seg(10, kBottom, 260, kTop),
                    seg(260, kBottom, 260, kTop), seg(510, kTop, 510, kBottom), seg(260, kTop, 510, kBottom)});
}

struct ShapeCase
{
    const char* what;
    std::vector<AcGePoint2d> pvis;
    bool split;
    std::vector<VgSegment> expected;
};

TEST_F(BandVGDrawTest, CrestAndSagShapesByTheSignsOfTheirGrades)
{
    // A curve of 100 at station 500: start side x 235, end side 285. Crest levels: base -30,
    // middle -23, opposite -20; sag: base -20, middle -27, opposite -30.
    const double d1 = 235 + kInset;
    const double d2 = 285 - kInset;
    const std::vector<ShapeCase> cases = {
        {"crest + -", {{0, 100}, {500, 110}, {1000, 95}}, false,
         {seg(235, -30, d1, -23), seg(d1, -23, d2, -23), seg(d2, -23, 285, -30)}},
        {"crest 0 -", {{0, 100}, {500, 100}, {1000, 90}}, true, {seg(235, -23, d2, -23), seg(d2, -23, 285, -30)}},
        {"crest - -", {{0, 120}, {500, 110}, {1000, 80}}, false, {seg(235, -23, d2, -23), seg(d2, -23, 285, -30)}},
        {"crest - - split",
         {{0, 120}, {500, 110}, {1000, 80}},
         true,
         {seg(235, -20, d1, -23), seg(d1, -23, d2, -23), seg(d2, -23, 285, -30)}},
        {"crest + 0", {{0, 90}, {500, 100}, {1000, 100}}, true, {seg(235, -30, d1, -23), seg(d1, -23, 285, -23)}},
        {"crest + +", {{0, 80}, {500, 110}, {1000, 120}}, false, {seg(235, -30, d1, -23), seg(d1, -23, 285, -23)}},
        {"crest + + split",
         {{0, 80}, {500, 110}, {1000, 120}},
         true,
         {seg(235, -30, d1, -23), seg(d1, -23, d2, -23), seg(d2, -23, 285, -20)}},
        {"sag - +", {{0, 110}, {500, 95}, {1000, 105}}, true,
         {seg(235, -20, d1, -27), seg(d1, -27, d2, -27), seg(d2, -27, 285, -20)}},
        {"sag 0 +", {{0, 100}, {500, 100}, {1000, 110}}, true, {seg(235, -27, d2, -27), seg(d2, -27, 285, -20)}},
        {"sag + +", {{0, 100}, {500, 105}, {1000, 115}}, false, {seg(235, -27, d2, -27), seg(d2, -27, 285, -20)}},
        {"sag + + split",
         {{0, 100}, {500, 105}, {1000, 115}},
         true,
         {seg(235, -30, d1, -27), seg(d1, -27, d2, -27), seg(d2, -27, 285, -20)}},
        {"sag - 0", {{0, 110}, {500, 100}, {1000, 100}}, true, {seg(235, -20, d1, -27), seg(d1, -27, 285, -27)}},
        {"sag - -", {{0, 120}, {500, 100}, {1000, 95}}, false, {seg(235, -20, d1, -27), seg(d1, -27, 285, -27)}},
        {"sag - - split",
         {{0, 120}, {500, 100}, {1000, 95}},
         true,
         {seg(235, -20, d1, -27), seg(d1, -27, d2, -27), seg(d2, -27, 285, -30)}},
    };
    for (const ShapeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Style style;
        showOnly(style, {7, 8}); // the curve graphs alone
        style.setGraphCurveSplitSameSign(c.split ? 1 : 0);
        expectSegments(vgSegments(draw(style, profileOf(c.pvis, 100.0))), c.expected);
    }
}

TEST_F(BandVGDrawTest, SmallCellsDrawAQuarterOrHalfEllipse)
{
    // With the defaults a curve cell narrower than 2 x 8.342 + 3 = 19.685 is small.
    ASSERT_NEAR(2.0 * kInset + 3.0, 19.685, 5e-4);
    Style style;
    showOnly(style, {7, 8});
    {
        SCOPED_TRACE("crest + -, 39 long: 19.5 wide");
        const vdhost::GiDisplayList list = draw(style, profileOf({{0, 100}, {500, 110}, {1000, 95}}, 39.0));
        EXPECT_TRUE(vgSegments(list).empty());
        const auto arcs = curvedPieces(list);
        ASSERT_EQ(arcs.size(), 1u);
        // A half ellipse over the whole cell, 7 high above its base.
        AcGePoint3d low;
        AcGePoint3d high;
        box(*arcs[0], low, high);
        EXPECT_NEAR(low.x, 10 + 0.5 * 480.5, 1e-6);
        EXPECT_NEAR(high.x, 10 + 0.5 * 519.5, 1e-6);
        EXPECT_NEAR(low.y, kBottom, 1e-6);
        EXPECT_NEAR(high.y, -23.0, 1e-3);
    }
    {
        SCOPED_TRACE("crest + -, 40 long: 20 wide");
        const vdhost::GiDisplayList list = draw(style, profileOf({{0, 100}, {500, 110}, {1000, 95}}, 40.0));
        EXPECT_EQ(vgSegments(list).size(), 3u);
        EXPECT_TRUE(curvedPieces(list).empty());
    }
    {
        SCOPED_TRACE("crest - -, split or not: the same quarter ellipse, level at the start side");
        for (const int split : {0, 1})
        {
            style.setGraphCurveSplitSameSign(split);
            const vdhost::GiDisplayList list = draw(style, profileOf({{0, 120}, {500, 110}, {1000, 80}}, 30.0));
            EXPECT_TRUE(vgSegments(list).empty());
            const auto arcs = curvedPieces(list);
            ASSERT_EQ(arcs.size(), 1u);
            AcGePoint3d low;
            AcGePoint3d high;
            box(*arcs[0], low, high);
            // Centre at the start side (x 252.5) on the base; a = the cell width 15, b = 7.
            EXPECT_NEAR(low.x, 252.5, 1e-6);
            EXPECT_NEAR(high.x, 267.5, 1e-6);
            EXPECT_NEAR(low.y, kBottom, 1e-6);
            EXPECT_NEAR(high.y, -23.0, 1e-6);
            // It starts at the end side's base and ends level at the start side, 7 up.
            EXPECT_TRUE(same(arcs[0]->points.front(), AcGePoint3d(267.5, kBottom, 0.0)));
            EXPECT_TRUE(same(arcs[0]->points.back(), AcGePoint3d(252.5, -23.0, 0.0)));
        }
    }
    {
        SCOPED_TRACE("without the automatic rule: by the small length 20");
        Style fixed;
        showOnly(fixed, {7, 8});
        fixed.setGraphAutoSmallSegmentLength(0);
        fixed.setGraphSmallSegmentLength(20.0);
        const AcDbObjectId narrow = profileOf({{0, 100}, {500, 110}, {1000, 95}}, 30.0); // 15 wide
        const AcDbObjectId wide = profileOf({{0, 100}, {500, 110}, {1000, 95}}, 50.0);   // 25 wide
        EXPECT_EQ(curvedPieces(draw(fixed, narrow)).size(), 1u);
        const vdhost::GiDisplayList list = draw(fixed, wide);
        EXPECT_TRUE(curvedPieces(list).empty());
        EXPECT_EQ(vgSegments(list).size(), 3u);
        // 18 wide is small by the automatic rule (18 - 2 x 8.342 < 3), not below a length of 15.
        fixed.setGraphSmallSegmentLength(15.0);
        const AcDbObjectId middle = profileOf({{0, 100}, {500, 110}, {1000, 95}}, 36.0);
        EXPECT_TRUE(curvedPieces(draw(fixed, middle)).empty());
        EXPECT_EQ(curvedPieces(draw(style, middle)).size(), 1u);
    }
}

TEST_F(BandVGDrawTest, AReversedViewMirrorsTheCells)
{
    const Style style;
    // x = 10 - 0.5 s: the rising tangent from station 0 (x 10) to 1000 (x -490) runs from the
    // lower-right corner to the upper-left one.
    expectSegments(vgSegments(draw(style, profileOf({{0.0, 100.0}, {1000.0, 110.0}}), true)),
                   {seg(-490, kBottom, -490, kTop), seg(10, kTop, 10, kBottom), seg(10, kBottom, -490, kTop)});
    // A level tangent still runs from left to right.
    Style levelOnly;
    showOnly(levelOnly, {6});
    expectSegments(vgSegments(draw(levelOnly, profileOf({{0.0, 100.0}, {1000.0, 100.0}}), true)),
                   {seg(-490, -25, 10, -25)});
    // A crest between +2 % and -3 %: the start side is the right one.
    Style curves;
    showOnly(curves, {7, 8});
    const double a = 10 - 0.5 * 450;
    const double b = 10 - 0.5 * 550;
    expectSegments(vgSegments(draw(curves, profileOf({{0, 100}, {500, 110}, {1000, 95}}, 100.0), true)),
                   {seg(a, -30, a - kInset, -23), seg(a - kInset, -23, b + kInset, -23), seg(b + kInset, -23, b, -30)});
    // A small crest entered at 0: its quarter ellipse is level at the start side (right).
    const vdhost::GiDisplayList list = draw(curves, profileOf({{0, 100}, {500, 100}, {1000, 90}}, 30.0), true);
    const auto arcs = curvedPieces(list);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_TRUE(same(arcs[0]->points.front(), AcGePoint3d(10 - 0.5 * 485, -23.0, 0.0)));
    EXPECT_TRUE(same(arcs[0]->points.back(), AcGePoint3d(10 - 0.5 * 515, kBottom, 0.0)));
}

TEST_F(BandVGDrawTest, AGradeRoundedToZeroIsLevelInAnyLocale)
{
    // 0.04 over 1000: a grade of 0.00004, 0.0000 at four decimals.
    ScopedLocale locale({"de_DE.UTF-8", "de_DE.utf8", "de_DE", "ru_RU.UTF-8", "ru_RU.utf8", "fr_FR.UTF-8"});
    const AcDbObjectId profile = profileOf({{0.0, 100.0}, {1000.0, 100.04}});
    Style style;
    labelEveryLayout(style);
    showOnly(style, {4, 5, 6, 9, 10, 11});
    vdhost::GiDisplayList list = draw(style, profile);
    expectSegments(vgSegments(list), {seg(10, -25, 510, -25)});
    EXPECT_EQ(vgTexts(list), std::vector<std::wstring>{L"T3"});
    EXPECT_EQ(Access::roundedGrade(style, 0.00004), 0.0);
    EXPECT_EQ(Access::roundedGrade(style, -0.123456), -0.1235);

    style.setGradePrecision(-1);
    list = draw(style, profile);
    expectSegments(vgSegments(list), {seg(10, kBottom, 510, kTop)});
    EXPECT_EQ(vgTexts(list), std::vector<std::wstring>{L"T1"});
    if (!locale.active())
        std::printf("note: no locale with a decimal comma is installed; checked in the C locale\n");
}

struct LabelCase
{
    const char* what;
    std::vector<AcGePoint2d> pvis;
    const wchar_t* simple;   // the curve's label in the simple mode
    const wchar_t* extended; // and in the extended mode
};

TEST_F(BandVGDrawTest, CurveLabelsByModeAndGradeSigns)
{
    const std::vector<LabelCase> cases = {
        {"crest + -", {{0, 100}, {500, 110}, {1000, 95}}, L"T4", L"T6"},
        {"crest + +", {{0, 80}, {500, 110}, {1000, 120}}, L"T4", L"T7"},
        {"crest - -", {{0, 120}, {500, 110}, {1000, 80}}, L"T4", L"T8"},
        {"crest 0 -", {{0, 100}, {500, 100}, {1000, 90}}, L"T4", L"T9"},
        {"crest + 0", {{0, 90}, {500, 100}, {1000, 100}}, L"T4", L"T10"},
        {"sag - +", {{0, 110}, {500, 95}, {1000, 105}}, L"T5", L"T11"},
        {"sag - -", {{0, 120}, {500, 100}, {1000, 95}}, L"T5", L"T12"},
        {"sag + +", {{0, 100}, {500, 105}, {1000, 115}}, L"T5", L"T13"},
        {"sag 0 +", {{0, 100}, {500, 100}, {1000, 110}}, L"T5", L"T14"},
        {"sag - 0", {{0, 110}, {500, 100}, {1000, 100}}, L"T5", L"T15"},
    };
    Style style;
    labelEveryLayout(style);
    for (const LabelCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const AcDbObjectId profile = profileOf(c.pvis, 100.0);
        style.setDrawLabelMode(VdPf::kDrawLabelSimple);
        std::vector<std::wstring> texts = vgTexts(draw(style, profile));
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[2], c.simple);
        style.setDrawLabelMode(VdPf::kDrawLabelExtended);
        texts = vgTexts(draw(style, profile));
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[2], c.extended);
    }
}

TEST_F(BandVGDrawTest, ComponentsSwitchTheirPartsOnly)
{
    const AcDbObjectId profile = profileOf({{0, 100}, {500, 110}, {1000, 95}}, 100.0);
    Style style;
    labelEveryLayout(style);
    // Graph lines off: ticks and every label stay.
    showOnly(style, {3, 9, 10, 11, 12, 13});
    vdhost::GiDisplayList list = draw(style, profile);
    EXPECT_EQ(vgSegments(list).size(), 6u);
    EXPECT_EQ(vgTexts(list), (std::vector<std::wstring>{L"T1", L"T2", L"T4"}));
    // The crest's label off: the others stay.
    style.displayLabelCrestCurve()->setVisible(0);
    EXPECT_EQ(vgTexts(draw(style, profile)), (std::vector<std::wstring>{L"T1", L"T2"}));
    // Labels of the extended mode follow their own components.
    style.setDrawLabelMode(VdPf::kDrawLabelExtended);
    EXPECT_TRUE(vgTexts(draw(style, profile)).size() == 2u);
    style.displayLabelCrestCurvePlusMinus()->setVisible(1);
    EXPECT_EQ(vgTexts(draw(style, profile)), (std::vector<std::wstring>{L"T1", L"T2", L"T6"}));
}

TEST_F(BandVGDrawTest, TheSelectorPicksTheLayoutByCellWidth)
{
    const AcDbObjectId other = addBandStyle([](Style& style) {
        addLabel(style.layoutCrestCurve(), L"Выбранный");
        addLabel(style.layoutUphillTangent(), L"Не тот");
    });
    Style style;
    labelEveryLayout(style);
    VdRsStyleSelector selector;
    selector.setUseSelector(1);
    // Curve cells are 50 wide, tangent cells 225.
    ASSERT_EQ(selector.append(40.0, 60.0, other), 1);
    const AcDbObjectId profile = profileOf({{0, 100}, {500, 110}, {1000, 95}}, 100.0);
    const vdhost::GiDisplayList list = draw(style, profile, false, 0.0, 2000.0, &selector);
    EXPECT_EQ(vgTexts(list), (std::vector<std::wstring>{L"T1", L"T2", L"Выбранный"}));
    // Ticks and graph lines are this style's (11 lines as without a selector).
    EXPECT_EQ(vgSegments(list).size(), 11u);
    // A selector not in use, or a style that does not open as this kind, changes nothing /
    // leaves the label out.
    selector.setUseSelector(0);
    EXPECT_EQ(vgTexts(draw(style, profile, false, 0.0, 2000.0, &selector)),
              (std::vector<std::wstring>{L"T1", L"T2", L"T4"}));
    VdRsStyleSelector foreign;
    foreign.setUseSelector(1);
    ASSERT_EQ(foreign.append(40.0, 60.0, plainViewStyle), 1);
    EXPECT_EQ(vgTexts(draw(style, profile, false, 0.0, 2000.0, &foreign)),
              (std::vector<std::wstring>{L"T1", L"T2"}));
}

TEST_F(BandVGDrawTest, CellsOutsideTheRangeOrTooNarrowAreLeftOut)
{
    const Style style;
    const AcDbObjectId profile = profileOf({{0, 100}, {500, 110}, {1000, 95}}, 100.0);
    // The band starts at 100: the first tangent (from 0) is left out, not cut.
    expectSegments(vgSegments(draw(style, profile, false, 100.0, 2000.0)),
                   {seg(285, kBottom, 285, kTop), seg(510, kTop, 510, kBottom), seg(285, kTop, 510, kBottom),
                    seg(235, kBottom, 235, kTop), seg(285, kTop, 285, kBottom), seg(235, kBottom, 235 + kInset, -23),
                    seg(235 + kInset, -23, 285 - kInset, -23), seg(285 - kInset, -23, 285, kBottom)});
    // Stations beyond the view's window.
    EXPECT_TRUE(vgSegments(draw(style, profileOf({{0, 100}, {2500, 110}}))).empty());
    // A superimposed profile draws nothing.
    {
        const AcDbObjectId superimposed = profileOf({{0, 100}, {1000, 110}});
        AcDbObjectPointer<VdDbProfile> open(superimposed, AcDb::kForWrite);
        open->setProfileType(VdPf::kProfileSuperimposed);
        open.close();
        int result = -1;
        EXPECT_TRUE(draw(style, superimposed, false, 0.0, 2000.0, nullptr, &result).empty());
        EXPECT_EQ(result, 0);
    }
    // Not a plan view: nothing, 0.
    int result = -1;
    EXPECT_TRUE(draw(style, profile, false, 0.0, 2000.0, nullptr, &result, kAcGiHideOrShadeCommand).empty());
    EXPECT_EQ(result, 0);
}

TEST_F(BandVGDrawTest, AnAngleOutsideItsRangeDrawsUprightSides)
{
    const AcDbObjectId profile = profileOf({{0, 100}, {500, 110}, {1000, 95}}, 100.0);
    for (const double angle : {0.0, -0.3, 2.0})
    {
        SCOPED_TRACE(angle);
        Style style;
        showOnly(style, {7});
        style.setGraphCurveAngle(angle);
        EXPECT_EQ(style.graphCurveAngle(), angle);
        expectSegments(vgSegments(draw(style, profile)),
                       {seg(235, -30, 235, -23), seg(235, -23, 285, -23), seg(285, -23, 285, -30)});
    }
}

TEST_F(BandVGDrawTest, MirroringHelpers)
{
    using P = AcDbMText::AttachmentPoint;
    const std::vector<std::pair<P, P>> pairs = {
        {AcDbMText::kTopLeft, AcDbMText::kTopRight},       {AcDbMText::kTopCenter, AcDbMText::kTopCenter},
        {AcDbMText::kMiddleLeft, AcDbMText::kMiddleRight}, {AcDbMText::kMiddleCenter, AcDbMText::kMiddleCenter},
        {AcDbMText::kBottomLeft, AcDbMText::kBottomRight}, {AcDbMText::kBottomCenter, AcDbMText::kBottomCenter},
    };
    for (const auto& [from, to] : pairs)
    {
        EXPECT_EQ(Access::mirrored(true, from), to);
        EXPECT_EQ(Access::mirrored(true, to), from);
        EXPECT_EQ(Access::mirrored(false, from), from);
    }
    EXPECT_EQ(Access::mirrored(true, 2.5), -2.5);
    EXPECT_EQ(Access::mirrored(false, 2.5), 2.5);
    EXPECT_EQ(Access::mirrored(true, AcGeVector2d(1.0, 2.0)), AcGeVector2d(-1.0, 2.0));
    EXPECT_EQ(Access::mirrored(true, AcGeVector3d(1.0, 2.0, 3.0)), AcGeVector3d(-1.0, 2.0, 3.0));
}
} // namespace
} // namespace vdDbProfileViewBandStyleVGDrawTest
