// The frame that a geological section view style draws for a view: the four axes with their
// lines, ticks and tick texts at hand-computed drawing points, the selection markers and the
// segment lists they fill, the tick values by repeated addition and their bounds (steps that
// are not positive or not finite, runs past the axis' limit), the title with its token values
// and its border, the fault lines, the order of everything, dragging and views other than plan;
// the redraw of the views when a used style changes; and a picture of a frame with its title
// and fault lines.

#include "GeologyModifiedRecorder.h"
#include "GeologySectionTestSupport.h"
#include "GeologyTestSupport.h"
#include "TestPicture.h"

#include "VdDbGeologySampleLine.h"
#include "VdDbGeologySectionView.h"
#include "VdDbGeologySectionViewStyle.h"
#include "VdDbTreeNode.h"
#include "VdGoObjectManager.h"
#include "VdRsDisplayStyle.h"
#include "VdStValue.h"
#include "vdstValueFunctions.h"

#include "db/AcDbEntity.h"
#include "db/AcDbMText.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/COleVariant.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vdDbGeologySectionViewStyleDrawTest
{
namespace
{
using Style = VdDbGeologySectionViewStyle;
constexpr double kEps = 1e-9;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A style that shows only the listed components.
void showOnly(Style& style, std::initializer_list<int> components)
{
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        style.displayStyle2dAt(i)->setVisible(0);
    for (int i : components)
        style.displayStyle2dAt(i)->setVisible(1);
}

struct Frame
{
    vdhost::GiDisplayList list;
    AcArray<AcGePoint2d> starts;
    AcArray<AcGePoint2d> ends;
    int marker = 1;

    std::vector<const vdhost::GiPrimitive*> of(vdhost::GiPrimitive::Kind kind) const
    {
        std::vector<const vdhost::GiPrimitive*> result;
        for (const vdhost::GiPrimitive& p : list)
            if (p.kind == kind)
                result.push_back(&p);
        return result;
    }
    std::vector<const vdhost::GiPrimitive*> lines() const { return of(vdhost::GiPrimitive::kPolyline); }
    std::vector<const vdhost::GiPrimitive*> texts() const { return of(vdhost::GiPrimitive::kText); }
};

class SectionViewStyleDrawTest : public GeologyTest
{
protected:
    // A view at (100, 50), scales 2 and 4, stations s0..s1 and elevations e0..e1: station s at
    // x = 100 + (s - s0) * 2, elevation e at y = 50 + (e - e0) * 4.
    AcDbObjectId addView(double s0, double s1, double e0, double e1, const wchar_t* name = L"Разрез 1-1") const
    {
        auto* view = new VdDbGeologySectionView;
        view->setPosition(AcGePoint3d(100.0, 50.0, 0.0));
        view->setStationElevation(s0, e0, s1, e1);
        view->setScale(2.0, 4.0);
        view->setName(name);
        return addToModelSpace(view);
    }

    Frame draw(const Style& style, const AcDbObjectId& viewId, bool dragging = false,
               AcGiRegenType regen = kAcGiStandardDisplay) const
    {
        Frame frame;
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForRead);
        EXPECT_EQ(view.openStatus(), Acad::eOk);
        vdhost::GiDisplayContext context(frame.list);
        context.setDatabase(db);
        context.setDragging(dragging);
        context.setRegenType(regen);
        style.drawView(&context.worldDraw(), view.object(), frame.marker, frame.starts, frame.ends, nullptr);
        return frame;
    }

};

// Each marked line stands at index marker - 1 of the two lists, with its own ends; markers run
// 1, 2, ... without a gap and the counter ends one past the last.
void expectMarkedSegments(const Frame& frame)
{
    std::vector<const vdhost::GiPrimitive*> marked;
    for (const vdhost::GiPrimitive* p : frame.lines())
        if (p->traits.marker >= 1)
            marked.push_back(p);
    ASSERT_EQ(static_cast<int>(marked.size()), frame.starts.length());
    ASSERT_EQ(frame.starts.length(), frame.ends.length());
    EXPECT_EQ(frame.marker, frame.starts.length() + 1);
    for (size_t i = 0; i < marked.size(); ++i)
    {
        const int at = static_cast<int>(i);
        EXPECT_EQ(marked[i]->traits.marker, static_cast<Adesk::GsMarker>(i + 1));
        ASSERT_EQ(marked[i]->points.size(), 2u);
        EXPECT_NEAR(marked[i]->points[0].x, frame.starts[at].x, kEps) << i;
        EXPECT_NEAR(marked[i]->points[0].y, frame.starts[at].y, kEps) << i;
        EXPECT_NEAR(marked[i]->points[1].x, frame.ends[at].x, kEps) << i;
        EXPECT_NEAR(marked[i]->points[1].y, frame.ends[at].y, kEps) << i;
    }
}

void expectValues(const AcArray<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.length(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[static_cast<int>(i)], expected[i], kEps) << i;
}

// The default style on stations 0..250 and elevations 100..130: the left and right axes carry
// major ticks at 100, 110, 120, 130 with texts outside the window and minor ticks at the other
// multiples of 2.5; the top axis major ticks at 0, 100, 200 with texts above and minor ticks at
// the other multiples of 25; the bottom axis its line alone. Markers run over the left line,
// left majors, left minors, then the right, top and bottom sides.
TEST_F(SectionViewStyleDrawTest, TheAxesOfTheDefaultStyle)
{
    const AcDbObjectId viewId = addView(0.0, 250.0, 100.0, 130.0);
    Style style;
    showOnly(style, {2, 4, 6, 7, 8, 10, 12, 13, 14, 16, 18, 19, 20});
    const Frame frame = draw(style, viewId);
    expectMarkedSegments(frame);
    const auto x = [](double s) { return 100.0 + s * 2.0; };
    const auto y = [](double e) { return 50.0 + (e - 100.0) * 4.0; };

    // Vertical sides: a tick of length L centred on the side at y(e), left to right.
    const std::vector<double> majorsE = {100.0, 110.0, 120.0, 130.0};
    const std::vector<double> minorsE = {102.5, 105.0, 107.5, 112.5, 115.0, 117.5, 122.5, 125.0, 127.5};
    const std::vector<double> majorsS = {0.0, 100.0, 200.0};
    const std::vector<double> minorsS = {25.0, 50.0, 75.0, 125.0, 150.0, 175.0, 225.0, 250.0};
    struct Segment
    {
        AcGePoint2d start;
        AcGePoint2d end;
    };
    std::vector<Segment> expected;
    for (double side : {x(0.0), x(250.0)})
    {
        // The line from the lower to the upper corner.
        expected.push_back({{side, y(100.0)}, {side, y(130.0)}});
        for (double e : majorsE)
            expected.push_back({{side - 1.25, y(e)}, {side + 1.25, y(e)}});
        for (double e : minorsE)
            expected.push_back({{side - 0.8, y(e)}, {side + 0.8, y(e)}});
    }
    expected.push_back({{x(0.0), y(130.0)}, {x(250.0), y(130.0)}});
    for (double s : majorsS)
        expected.push_back({{x(s), y(130.0) - 1.25}, {x(s), y(130.0) + 1.25}});
    for (double s : minorsS)
        expected.push_back({{x(s), y(130.0) - 0.8}, {x(s), y(130.0) + 0.8}});
    expected.push_back({{x(0.0), y(100.0)}, {x(250.0), y(100.0)}});
    ASSERT_EQ(frame.starts.length(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(frame.starts[static_cast<int>(i)].isEqualTo(expected[i].start));
        EXPECT_TRUE(frame.ends[static_cast<int>(i)].isEqualTo(expected[i].end));
    }

    // The major texts: left of the left side (middle right at the place), right of the right
    // one (middle left), above the top (bottom centre), each L / 2 + 1 = 2.25 away from the
    // tick's point; they read the tick's value, elevations as numbers, stations as the drawing's
    // station text.
    const std::vector<const vdhost::GiPrimitive*> texts = frame.texts();
    ASSERT_EQ(texts.size(), 4u + 4u + 3u);
    std::vector<std::wstring> strings;
    for (size_t i = 0; i < texts.size(); ++i)
    {
        SCOPED_TRACE(i);
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
        for (const AcGePoint3d& p : texts[i]->points)
        {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        if (i < 8)
        {
            const double e = majorsE[i % 4];
            EXPECT_NEAR((minY + maxY) / 2.0, y(e), 1e-6);
            if (i < 4)
                EXPECT_NEAR(maxX, x(0.0) - 2.25, 1e-6);
            else
                EXPECT_NEAR(minX, x(250.0) + 2.25, 1e-6);
        }
        else
        {
            EXPECT_NEAR((minX + maxX) / 2.0, x(majorsS[i - 8]), 1e-6);
            EXPECT_NEAR(minY, y(130.0) + 2.25, 1e-6);
        }
        EXPECT_EQ(texts[i]->traits.marker, 0);
        strings.push_back(texts[i]->text);
    }
    const std::vector<std::wstring> expectedTexts = {L"100.00",   L"110.00",   L"120.00",  L"130.00",
                                                     L"100.00",   L"110.00",   L"120.00",  L"130.00",
                                                     L"0+00.00м", L"1+00.00м", L"2+00.00м"};
    EXPECT_EQ(strings, expectedTexts);

    // The whole default style on 0..230 by 95..118: per vertical side its line, majors at 95,
    // 105, 115 and minors at the seven other multiples of 2.5 from 95 to 117.5 (11 each); the
    // top line, majors at 0, 100, 200 and minors at the seven other multiples of 25 up to 225
    // (11); the bottom line: markers 1 to 34, the bottom line the last.
    const AcDbObjectId other = addView(0.0, 230.0, 95.0, 118.0);
    const Frame whole = draw(Style(), other);
    expectMarkedSegments(whole);
    ASSERT_EQ(whole.starts.length(), 34);
    EXPECT_TRUE(whole.starts[33].isEqualTo(AcGePoint2d(100.0, 50.0)));
    EXPECT_TRUE(whole.ends[33].isEqualTo(AcGePoint2d(560.0, 50.0)));
    EXPECT_TRUE(whole.starts[22].isEqualTo(AcGePoint2d(100.0, 142.0)));
}

// The tick values: from the start by repeated addition while not above the end, so a start
// off the step's multiples keeps its offset and an accumulated 0.30000000000000004 drops the
// last tick; steps that are not positive and finite, reversed or unbounded ranges and runs
// longer than the limit give none; an addition that no longer moves the value ends the run.
TEST_F(SectionViewStyleDrawTest, TickValuesAndTheirBounds)
{
    expectValues(Style::tickValues(123.4, 160.0, 10.0, 10000), {123.4, 133.4, 143.4, 153.4});
    expectValues(Style::tickValues(0.0, 0.3, 0.1, 10000), {0.0, 0.1, 0.2});
    expectValues(Style::tickValues(5.0, 5.0, 2.5, 10000), {5.0});
    expectValues(Style::tickValues(1e20, 1e20, 1.0, 10000), {1e20});
    EXPECT_EQ(Style::tickValues(0.0, 9999.0, 1.0, 10000).length(), 10000);
    EXPECT_EQ(Style::tickValues(0.0, 10000.0, 1.0, 10000).length(), 0);
    EXPECT_EQ(Style::tickValues(0.0, 10.0, 1.0, 10).length(), 0);
    EXPECT_EQ(Style::tickValues(0.0, 10.0, 1.0, 11).length(), 11);
    const struct
    {
        double start, end, step;
    } none[] = {
        {0.0, 100.0, 0.0},  {0.0, 100.0, -10.0}, {0.0, 100.0, kNaN}, {0.0, 100.0, kInf},
        {100.0, 0.0, 10.0}, {kNaN, 100.0, 10.0}, {0.0, kNaN, 10.0},  {0.0, kInf, 10.0},
        {-kInf, 0.0, 10.0}, {0.0, 1e300, 1e-300},
    };
    for (const auto& c : none)
        EXPECT_EQ(Style::tickValues(c.start, c.end, c.step, 10000).length(), 0)
            << c.start << " " << c.end << " " << c.step;
}

// A step of 0, below 0 or not finite draws no ticks of its kind and the drawing ends; the other
// kind still draws, the minor ticks then also where the major ones would stand. A run that
// would pass the axis' limit draws nothing of its kind, and the minor kind has what the major
// kind left of the limit.
TEST_F(SectionViewStyleDrawTest, StepsThatCannotRunDrawNoTicks)
{
    const AcDbObjectId viewId = addView(0.0, 250.0, 100.0, 130.0);
    for (double step : {0.0, -10.0, kNaN, kInf, -kInf})
    {
        SCOPED_TRACE(step);
        Style style;
        showOnly(style, {6, 7});
        style.axeLeft().majorStep = step;
        const Frame majorless = draw(style, viewId);
        expectMarkedSegments(majorless);
        // Minor ticks every 2.5 from 100 to 130, the major places included.
        EXPECT_EQ(majorless.starts.length(), 13);
        style.axeLeft().majorStep = 10.0;
        style.axeLeft().minorStep = step;
        EXPECT_EQ(draw(style, viewId).starts.length(), 4);
    }

    // Steps of powers of two add without rounding. 0..250 by 1/1024 would be 256001 ticks:
    // none. Majors by 1/16 (4001 values) leave 5999 of the limit, too few for minors by 1/32
    // (8001 values), which alone would draw; majors by 1/8 (2001) and minors by 1/16 (4001,
    // 2000 of them between the majors) draw both.
    Style dense;
    showOnly(dense, {18, 19});
    dense.axeTop().majorStep = 1.0 / 1024.0;
    dense.axeTop().minorStep = 1.0 / 1024.0;
    EXPECT_EQ(draw(dense, viewId).starts.length(), 0);
    dense.axeTop().majorStep = 1.0 / 16.0;
    dense.axeTop().minorStep = 1.0 / 32.0;
    EXPECT_EQ(draw(dense, viewId).starts.length(), 4001);
    dense.displayTopAxeMajorTick()->setVisible(0);
    EXPECT_EQ(draw(dense, viewId).starts.length(), 8001);
    dense.displayTopAxeMajorTick()->setVisible(1);
    dense.axeTop().majorStep = 1.0 / 8.0;
    dense.axeTop().minorStep = 1.0 / 16.0;
    const Frame both = draw(dense, viewId);
    EXPECT_EQ(both.starts.length(), 2001 + 2000);
    EXPECT_LE(both.starts.length(), Style::kMaxTicksPerAxis);
}

// The title's token values: the view's name, the scales as 1000 / scale truncated (500 for 2,
// 333 for 3), the ranges and the stations as the drawing's station text; a scale whose
// quotient has no whole number, or no view at all, gives no value; an unknown name leaves the
// variant as it came and still answers 1. The tick values need no view.
TEST_F(SectionViewStyleDrawTest, TitleAndTickValues)
{
    const AcDbObjectId viewId = addView(20.0, 380.0, 95.5, 118.0, L"Разрез 2-2");
    AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
    Style::layout_data.view = view.object();
    const auto number = [](const wchar_t* name) {
        COleVariant out;
        EXPECT_EQ(Style::layout_FeatureGetValue(name, out, nullptr), 1) << std::wstring(name);
        return out.vt == VT_I4 ? static_cast<double>(out.lVal) : out.dblVal;
    };
    const auto text = [](const wchar_t* name) {
        COleVariant out;
        EXPECT_EQ(Style::layout_FeatureGetValue(name, out, nullptr), 1) << std::wstring(name);
        return out.vt == VT_BSTR ? std::wstring(out.bstrVal) : std::wstring(L"(not a text)");
    };
    EXPECT_EQ(text(L"Название"), L"Разрез 2-2");
    EXPECT_DOUBLE_EQ(number(L"Масштаб горизонтальный"), 500.0);
    EXPECT_DOUBLE_EQ(number(L"Масштаб вертикальный грунтов"), 250.0);
    view->setScale(3.0, 0.3);
    EXPECT_DOUBLE_EQ(number(L"Масштаб горизонтальный"), 333.0);
    EXPECT_DOUBLE_EQ(number(L"Масштаб вертикальный грунтов"), 3333.0);
    EXPECT_DOUBLE_EQ(number(L"Диапазон пикетов"), 360.0);
    EXPECT_DOUBLE_EQ(number(L"Диапазон отметок"), 22.5);
    EXPECT_DOUBLE_EQ(number(L"Нижняя отметка"), 95.5);
    EXPECT_DOUBLE_EQ(number(L"Верхняя отметка"), 118.0);
    EXPECT_EQ(text(L"Начальный пикет"), L"0+20.00м");
    EXPECT_EQ(text(L"Конечный пикет"), L"3+80.00м");

    // A scale so small that 1000 / scale is beyond a whole number of the label: no value.
    view->setScale(1e-9, 1e-300);
    for (const wchar_t* name : {L"Масштаб горизонтальный", L"Масштаб вертикальный грунтов"})
    {
        COleVariant out;
        EXPECT_EQ(Style::layout_FeatureGetValue(name, out, nullptr), 0) << std::wstring(name);
        EXPECT_EQ(out.vt, VT_EMPTY);
    }
    COleVariant untouched(7.5);
    EXPECT_EQ(Style::layout_FeatureGetValue(L"масштаб горизонтальный", untouched, nullptr), 1);
    EXPECT_DOUBLE_EQ(untouched.dblVal, 7.5);

    Style::layout_data.view = nullptr;
    COleVariant none;
    EXPECT_EQ(Style::layout_FeatureGetValue(L"Название", none, nullptr), 0);
    Style::layout_data.value = 117.5;
    Style::layout_data.axisValue = 22.0;
    EXPECT_DOUBLE_EQ(number(L"Значение отметки"), 117.5);
    EXPECT_DOUBLE_EQ(number(L"Значение по оси ординат"), 22.0);
    EXPECT_DOUBLE_EQ(number(L"Значение по оси абсцисс"), 22.0);
    EXPECT_EQ(text(L"Значение пикета"), L"1+17.50м");
    Style::layout_data = {};
}

// The title drawn: its tokens replaced by the view's values, 500 for a horizontal scale of 2;
// with a scale that has no value the token shows nothing. With the text off and the border on,
// the border still stands around the text's place, the gap away from it, and takes no marker.
TEST_F(SectionViewStyleDrawTest, TheTitleAndItsBorder)
{
    const AcDbObjectId viewId = addView(0.0, 100.0, 0.0, 10.0);
    const std::unique_ptr<VdStValue> scale(vdstDefaultValue(VdSt::kValueInteger, L"Масштаб горизонтальный", nullptr));
    const std::unique_ptr<VdStValue> name(vdstDefaultValue(VdSt::kValueString, L"Название", nullptr));
    ASSERT_TRUE(scale && name);
    Style style;
    showOnly(style, {0});
    style.setTitleContent(name->formatString() + L" 1:" + scale->formatString());
    const Frame titled = draw(style, viewId);
    ASSERT_EQ(titled.texts().size(), 1u);
    EXPECT_EQ(titled.texts()[0]->text, L"Разрез 1-1 1:500");
    EXPECT_EQ(titled.texts()[0]->traits.marker, 0);
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
        view->setScale(1e-9, 4.0);
    }
    const Frame unscaled = draw(style, viewId);
    ASSERT_EQ(unscaled.texts().size(), 1u);
    EXPECT_EQ(unscaled.texts()[0]->text, L"Разрез 1-1 1:");
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
        view->setScale(2.0, 4.0);
    }

    showOnly(style, {1});
    style.setTitleBorderGap(2.0);
    const Frame framed = draw(style, viewId);
    EXPECT_TRUE(framed.texts().empty());
    EXPECT_TRUE(framed.starts.isEmpty());
    const std::vector<const vdhost::GiPrimitive*> sides = framed.lines();
    ASSERT_EQ(sides.size(), 4u);
    // The window's top middle: (100 + 50 * 2, 50 + 10 * 4) = (200, 90); the text's bottom
    // centre 25 above it at (200, 115). The border's bottom lies the gap below, centred on it;
    // its edges run left up, top right, right down, bottom back to the start.
    const AcGePoint3d& low = sides[0]->points[0];
    const AcGePoint3d& high = sides[2]->points[0];
    EXPECT_NEAR(low.y, 115.0 - 2.0, 1e-6);
    EXPECT_NEAR((low.x + high.x) / 2.0, 200.0, 1e-6);
    EXPECT_NEAR(sides[0]->points[1].x, low.x, kEps);
    EXPECT_GT(sides[0]->points[1].y, low.y);
    EXPECT_NEAR(sides[3]->points[1].x, low.x, kEps);
    EXPECT_NEAR(sides[3]->points[1].y, low.y, kEps);
    for (const vdhost::GiPrimitive* side : sides)
        EXPECT_EQ(side->traits.marker, 0);
}

// Everything on, fault lines included: the axes first (left, right, top, bottom), then the title
// text, its four border edges and one line per fault inside the window, in list order, each
// across the window's elevations. A fault outside the window draws nothing; one at the end
// station within the tolerance draws.
TEST_F(SectionViewStyleDrawTest, TheOrderOfTheFrameAndTheFaultLines)
{
    const AcDbObjectId viewId = addView(0.0, 100.0, 0.0, 10.0);
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
        view->faultNew(-5.0, 1.0);
        view->faultNew(40.0, 2.0);
        view->faultNew(100.0 + 1e-12, 3.0);
        view->faultNew(150.0, 4.0);
    }
    Style style;
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        style.displayStyle2dAt(i)->setVisible(1);
    const Frame all = draw(style, viewId);
    Style axes;
    for (int i = 2; i < 26; ++i)
        axes.displayStyle2dAt(i)->setVisible(1);
    axes.displayTitleText()->setVisible(0);
    axes.displayTitleBorder()->setVisible(0);
    const Frame axesOnly = draw(axes, viewId);
    expectMarkedSegments(all);
    EXPECT_EQ(all.starts.length(), axesOnly.starts.length());
    const size_t n = axesOnly.list.size();
    ASSERT_EQ(all.list.size(), n + 1 + 4 + 2);
    const auto primitive = [&](size_t i) { return &*std::next(all.list.begin(), static_cast<long>(i)); };
    EXPECT_EQ(primitive(n)->kind, vdhost::GiPrimitive::kText);
    for (size_t i = n + 1; i < n + 7; ++i)
    {
        EXPECT_EQ(primitive(i)->kind, vdhost::GiPrimitive::kPolyline) << i;
        EXPECT_EQ(primitive(i)->traits.marker, 0) << i;
    }
    // Fault lines at x = 100 + 40 * 2 and at the end station, from y 50 to y 90.
    const double faultX[2] = {180.0, 300.0};
    for (int k = 0; k < 2; ++k)
    {
        const vdhost::GiPrimitive* line = primitive(n + 5 + static_cast<size_t>(k));
        EXPECT_NEAR(line->points[0].x, faultX[k], 1e-9);
        EXPECT_NEAR(line->points[1].x, faultX[k], 1e-9);
        EXPECT_NEAR(line->points[0].y, 50.0, kEps);
        EXPECT_NEAR(line->points[1].y, 90.0, kEps);
    }
}

// While dragged, the default frame is its four axis lines (left, right, top, bottom) and
// nothing else; outside a plan view (hide or shade) nothing is drawn and no marker is taken.
TEST_F(SectionViewStyleDrawTest, DraggingAndOtherViews)
{
    const AcDbObjectId viewId = addView(0.0, 250.0, 100.0, 130.0);
    const Style style;
    const Frame dragged = draw(style, viewId, true);
    ASSERT_EQ(dragged.list.size(), 4u);
    expectMarkedSegments(dragged);
    const AcGePoint2d corners[4][2] = {{{100.0, 50.0}, {100.0, 170.0}},
                                       {{600.0, 50.0}, {600.0, 170.0}},
                                       {{100.0, 170.0}, {600.0, 170.0}},
                                       {{100.0, 50.0}, {600.0, 50.0}}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(dragged.starts[i].isEqualTo(corners[i][0])) << i;
        EXPECT_TRUE(dragged.ends[i].isEqualTo(corners[i][1])) << i;
    }
    const Frame shaded = draw(style, viewId, false, kAcGiHideOrShadeCommand);
    EXPECT_TRUE(shaded.list.empty());
    EXPECT_EQ(shaded.marker, 1);
}
// A style that no object uses redraws nothing; once a view uses it, updating the style redraws
// every geological section view of the drawing's sites, also one with another style.
TEST_F(SectionViewStyleDrawTest, AReferencedStyleRedrawsTheViews)
{
    // The drawing load gives the drawing its trees (the objects root among them); the site
    // lists a sample line that lists two views.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    VdGoObjectManager manager;
    ASSERT_EQ(manager.createDatabase(db), 1);
    const AcDbObjectId site = addSite(L"1");
    {
        AcDbObjectPointer<VdDbTreeNode> root(manager.root(db), AcDb::kForWrite);
        root->setAtReference(L"1", site);
    }
    const AcDbObjectId lineId = addToModelSpace(new VdDbGeologySampleLine);
    const AcDbObjectId used = addView(0.0, 100.0, 0.0, 10.0, L"С этим стилем");
    const AcDbObjectId other = addView(0.0, 100.0, 0.0, 10.0, L"С другим");
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
        open->sampleLineAppend(lineId);
        AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite);
        line->viewAppend(used);
        line->viewAppend(other);
    }
    const AcDbObjectId style = addObject(new Style);
    GeologyModifiedRecorder recorder;
    db->addReactor(&recorder);
    const auto update = [&]() {
        recorder.modified.clear();
        AcDbObjectPointer<Style> open(style, AcDb::kForRead);
        open->referenceUpdate();
    };
    update();
    EXPECT_FALSE(recorder.holds(used));
    EXPECT_FALSE(recorder.holds(other));
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(used, AcDb::kForWrite);
        view->setStyleId(style);
    }
    update();
    EXPECT_TRUE(recorder.holds(used));
    EXPECT_TRUE(recorder.holds(other));
    db->removeReactor(&recorder);
}

// Draws a style's frame for a view, as the view draws it in plan.
class FrameDrawable : public AcDbEntity
{
public:
    FrameDrawable(const Style& style, const AcDbObjectId& viewId) : m_style(style), m_viewId(viewId) {}

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(m_viewId, AcDb::kForRead);
        if (view.openStatus() != Acad::eOk)
            return false;
        int marker = 1;
        AcArray<AcGePoint2d> starts;
        AcArray<AcGePoint2d> ends;
        m_style.drawView(worldDraw, view.object(), marker, starts, ends, nullptr);
        return true;
    }

private:
    const Style& m_style;
    AcDbObjectId m_viewId;
};

// The default frame of stations 0..250 and elevations 100..130 with its fault lines shown (two
// faults inside the window) and the right and bottom titles on: the picture for a reviewer,
// and ink where the left axis, a fault line and the title stand, none inside the window away
// from them.
TEST_F(SectionViewStyleDrawTest, APictureOfTheFrame)
{
    const AcDbObjectId viewId = addView(0.0, 250.0, 100.0, 130.0);
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
        view->faultNew(80.0, 104.0);
        view->faultNew(170.0, 98.0);
    }
    Style style;
    style.displayFaultGrid()->setVisible(1);
    style.displayRightAxeTitle()->setVisible(1);
    style.displayBottomAxeTitle()->setVisible(1);
    AcCmColor red;
    red.setColorIndex(1);
    style.displayFaultGrid()->setColor(red);
    FrameDrawable drawable(style, viewId);
    // Drawing x 60..640 over 1160 pixels, y 0..220 over 440 pixels (2 pixels a unit).
    const QImage image = geologyPicture(drawable, AcGePoint3d(350.0, 110.0, 0.0), 580.0, 220.0, 1160, 440);
    EXPECT_FALSE(vdtest::savePicture(image, QStringLiteral("geology-section-view-frame")).isEmpty());
    const auto px = [](double x) { return static_cast<int>((x - 60.0) * 2.0); };
    const auto py = [](double y) { return static_cast<int>((220.0 - y) * 2.0); };
    // The left axis at x 100, the fault at station 80 at x 260, the title above y 195.
    EXPECT_GT(geologyInked(image, px(99.0), px(101.0), py(60.0), py(160.0)), 0);
    EXPECT_GT(geologyInked(image, px(259.0), px(261.0), py(60.0), py(160.0)), 0);
    EXPECT_GT(geologyInked(image, px(330.0), px(370.0), py(192.0), py(210.0)), 0);
    EXPECT_EQ(geologyInked(image, px(120.0), px(240.0), py(60.0), py(160.0)), 0);
}
} // namespace
} // namespace vdDbGeologySectionViewStyleDrawTest
