// The section view style: its defaults (fields, axes, 36 plan components), filing with older
// records (version 1 without the skip flags, 35 components), newer versions and refused reads,
// copies, the value tokens of titles and ticks (scales as whole numbers, none for scales that
// give none), the tick runs of the axes by hand (and runs that cannot count), and the frame a
// view draws: markers and segment lists, tick positions, dragging and the title border.

#include "VdDbSampleLineTestSupport.h"

#include "VdDbSectionView.h"
#include "VdDbSectionViewStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdedColors.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcGePolyline2d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/COleVariant.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// Reaches the style's token callback.
struct VdDbSectionViewStyleTestAccess : VdDbSectionViewStyle
{
    static int value(const wchar_t* name, COleVariant& out)
    {
        return VdDbSectionViewStyle::layout_FeatureGetValue(name, out, nullptr);
    }
};

namespace vdDbSectionViewStyleTest
{
namespace
{
using Style = VdDbSectionViewStyle;
using Access = VdDbSectionViewStyleTestAccess;
constexpr double kEps = 1e-9;

std::vector<double> values(const AcArray<double>& array)
{
    return {array.begin(), array.end()};
}

void expectValues(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], kEps) << i;
}

// A style that shows only the listed components.
Style only(std::initializer_list<int> components)
{
    Style style;
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        style.displayStyle2dAt(i)->setVisible(0);
    for (int i : components)
        style.displayStyle2dAt(i)->setVisible(1);
    return style;
}

struct Frame
{
    vdhost::GiDisplayList list;
    AcArray<AcGePoint2d> starts;
    AcArray<AcGePoint2d> ends;
    int marker = 1;

    std::vector<const vdhost::GiPrimitive*> marked() const
    {
        std::vector<const vdhost::GiPrimitive*> result;
        for (const vdhost::GiPrimitive& p : list)
            if (p.kind == vdhost::GiPrimitive::kPolyline && p.traits.marker >= 1)
                result.push_back(&p);
        return result;
    }
    std::vector<const vdhost::GiPrimitive*> texts() const
    {
        std::vector<const vdhost::GiPrimitive*> result;
        for (const vdhost::GiPrimitive& p : list)
            if (p.kind == vdhost::GiPrimitive::kText)
                result.push_back(&p);
        return result;
    }
};

class SectionViewStyleTest : public SampleLineTest
{
protected:
    std::vector<std::uint8_t> filed(const AcDbObject& object) const
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
        return filer.bytes();
    }
    Acad::ErrorStatus read(AcDbObject& object, const std::vector<std::uint8_t>& bytes) const
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        filer.setBytes(bytes);
        return object.dwgInFieldsWhole(&filer);
    }

    // A view at (100, 50) with scales 2 and 4 and the window left..right x datum..maximum.
    AcDbObjectId view(double left, double right, double datum, double maximum, const wchar_t* name = L"Окно 1") const
    {
        auto* v = new VdDbSectionView;
        v->setOffsetDynamic(0);
        v->setElevationDynamic(0);
        v->setPosition(AcGePoint3d(100.0, 50.0, 0.0));
        EXPECT_EQ(v->setScale(2.0, 4.0), 1);
        v->setOffsetElevation(left, right, datum, maximum);
        v->setName(name);
        return addToModelSpace(v);
    }

    Frame draw(const Style& style, const AcDbObjectId& viewId, bool dragging = false,
               const AcGePolyline2d* clip = nullptr) const
    {
        Frame frame;
        AcDbObjectPointer<VdDbSectionView> v(viewId, AcDb::kForRead);
        EXPECT_EQ(v.openStatus(), Acad::eOk);
        vdhost::GiDisplayContext context(frame.list);
        context.setDatabase(db);
        context.setDragging(dragging);
        style.drawView(&context.worldDraw(), v.object(), frame.marker, frame.starts, frame.ends, clip);
        return frame;
    }
};

// The fields, the axes and the plan components of a new style.
TEST_F(SectionViewStyleTest, ANewStyleHoldsTheDefaultFrame)
{
    const Style style;
    EXPECT_DOUBLE_EQ(style.titleTextHeight(), 5.0);
    EXPECT_EQ(style.titleLocation(), VdSt::kAnchorLocationTopCenter);
    EXPECT_EQ(style.titleAttachment(), VdSt::kTextAttachmentBottomCenter);
    EXPECT_DOUBLE_EQ(style.titleOffsetY(), 25.0);
    EXPECT_DOUBLE_EQ(style.titleBorderGap(), 3.75);
    EXPECT_EQ(style.clipHorizontalGrid(), 1);
    EXPECT_EQ(style.clipVerticalGrid(), 1);
    EXPECT_GE(style.titleContent().Find(L"Название окна сечения"), 0);
    const struct
    {
        const char* what;
        const Style::Axe& axe;
        int side;
        const wchar_t* title;
        double offsetX;
        double offsetY;
        const wchar_t* token;
        int skip;
    } axes[] = {
        {"left", style.axeLeft(), 0, L"Отметки", -15.0, 0.0, L"Значение отметки", 1},
        {"right", style.axeRight(), 1, L"Отметки", 15.0, 0.0, L"Значение отметки", 0},
        {"top", style.axeTop(), 2, L"Смещения", 0.0, 10.0, L"Значение смещения", 0},
        {"bottom", style.axeBottom(), 3, L"Смещения", 0.0, -10.0, L"Значение смещения", 0},
    };
    for (const auto& a : axes)
    {
        SCOPED_TRACE(a.what);
        EXPECT_EQ(a.axe.side, a.side);
        EXPECT_STREQ(a.axe.titleText, a.title);
        EXPECT_DOUBLE_EQ(a.axe.titleOffsetX, a.offsetX);
        EXPECT_DOUBLE_EQ(a.axe.titleOffsetY, a.offsetY);
        EXPECT_GE(a.axe.majorTextFormat.Find(a.token), 0);
        EXPECT_EQ(a.axe.skipStartTick, a.skip);
        EXPECT_EQ(a.axe.titlePosition, 1);
        EXPECT_DOUBLE_EQ(a.axe.majorInterval, 10.0);
        EXPECT_DOUBLE_EQ(a.axe.minorInterval, 2.5);
        EXPECT_DOUBLE_EQ(a.axe.majorTickSize, 2.5);
        EXPECT_DOUBLE_EQ(a.axe.minorTickSize, 1.6);
        EXPECT_TRUE(a.axe.minorTextFormat.IsEmpty());
    }
    ASSERT_EQ(style.displayStyle2dCount(), Style::kComponentCount);
    EXPECT_EQ(style.displayStyle3dCount(), 0);
    const int hidden[] = {5, 9, 11, 13, 17, 21, 25, 27, 28, 29, 30, 31, 32, 33, 34};
    for (int i = 0; i < Style::kComponentCount; ++i)
    {
        const bool off = std::find(std::begin(hidden), std::end(hidden), i) != std::end(hidden);
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), off ? 0 : 1) << i;
    }
    EXPECT_STREQ(style.displayCenterline()->name(), L"Центральная линия");
    EXPECT_STREQ(style.displayStyle2dAt(35)->name(), L"Точки горизонтальной геометрии");
    EXPECT_STREQ(style.displayBottomAxeMinorGrid()->name(), L"Нижняя ось - сетка вспомогательных штрихов");
}

// Round trip; a copy owns copies of the components; a version 1 record keeps the skip flags of
// the object read into; a record of 35 components gains the 36th.
TEST_F(SectionViewStyleTest, FilingCopiesAndOlderRecords)
{
    Style source;
    source.setTitleContent(L"Окно");
    source.setTitleLocation(VdSt::kAnchorLocationBottomRight);
    source.axeTop().majorInterval = 5.0;
    source.axeLeft().skipStartTick = 0;
    source.axeRight().minorTextFormat = L"м";
    Style read;
    ASSERT_EQ(this->read(read, filed(source)), Acad::eOk);
    EXPECT_EQ(filed(read), filed(source));
    {
        const std::unique_ptr<Style> copy(new Style(source));
        EXPECT_EQ(filed(*copy), filed(source));
        EXPECT_NE(copy->displayTitleText(), source.displayTitleText());
    }
    EXPECT_STREQ(source.displayTitleText()->name(), L"Заголовок окна - текст");

    // Version 1: the same record without the four skip flags; 35 components.
    const auto older = [&](Adesk::UInt32 version, int components) {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        source.VdDbStyleObject::dwgOutFields(&filer);
        filer.writeUInt32(2);
        filer.writeInt32(components);
        for (int i = 0; i < components; ++i)
            source.displayStyle2dAt(i)->dwgOutFields(&filer);
        for (int list = 0; list < 3; ++list)
            filer.writeInt32(0);
        filer.writeUInt32(version);
        filer.writeHardPointerId(AcDbObjectId::kNull);
        filer.writeDouble(7.0);
        filer.writeString(L"Заголовок");
        filer.writeUInt8(3);
        filer.writeUInt8(0);
        filer.writeDouble(1.0);
        filer.writeDouble(2.0);
        filer.writeDouble(3.0);
        filer.writeBoolean(false);
        filer.writeBoolean(true);
        for (int axe = 0; axe < 4; ++axe)
        {
            filer.writeUInt8(static_cast<Adesk::UInt8>(axe));
            filer.writeHardPointerId(AcDbObjectId::kNull);
            filer.writeString(L"Ось");
            filer.writeDouble(4.0);
            filer.writeUInt8(2);
            filer.writeDouble(0.0);
            filer.writeDouble(0.0);
            for (double v : {20.0, 3.0, 2.0, 0.0})
                filer.writeDouble(v);
            filer.writeString(L"");
            if (version >= 2)
                filer.writeBoolean(true);
            for (double v : {5.0, 1.0, 1.0, 0.0})
                filer.writeDouble(v);
            filer.writeString(L"");
        }
        return filer.bytes();
    };
    Style v1;
    v1.axeTop().skipStartTick = 1; // kept: version 1 stores no flag
    ASSERT_EQ(this->read(v1, older(1, 36)), Acad::eOk);
    EXPECT_EQ(v1.axeLeft().skipStartTick, 1);
    EXPECT_EQ(v1.axeRight().skipStartTick, 0);
    EXPECT_EQ(v1.axeTop().skipStartTick, 1);
    EXPECT_DOUBLE_EQ(v1.axeBottom().majorInterval, 20.0);
    EXPECT_DOUBLE_EQ(v1.titleTextHeight(), 7.0);
    EXPECT_EQ(v1.clipHorizontalGrid(), 0);

    Style short35;
    ASSERT_EQ(this->read(short35, older(2, 35)), Acad::eOk);
    ASSERT_EQ(short35.displayStyle2dCount(), 36);
    EXPECT_STREQ(short35.displayStyle2dAt(35)->name(), L"Точки горизонтальной геометрии");
    EXPECT_EQ(short35.displayStyle2dAt(35)->visible(), 1);
    EXPECT_EQ(short35.axeRight().skipStartTick, 1);

    Style target;
    target.setTitleTextHeight(9.0);
    const std::vector<std::uint8_t> before = filed(target);
    EXPECT_EQ(this->read(target, older(3, 36)), Acad::eMakeMeProxy);
    EXPECT_EQ(this->read(target, older(2, 20)), Acad::eFilerError);
    EXPECT_EQ(filed(target), before);
    // Cuts of the record in its fields (each byte of the long component lists would take
    // minutes): each is refused and changes nothing.
    const std::vector<std::uint8_t> whole = filed(source);
    for (size_t keep : {whole.size() - 1, whole.size() - 9, whole.size() - 200, whole.size() / 2, size_t{4}})
    {
        EXPECT_NE(this->read(target, std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(keep))),
                  Acad::eOk)
            << keep;
        EXPECT_EQ(filed(target), before) << keep;
    }
}

// The tick runs by hand: elevations from the first multiple not below the datum (skipped on the
// datum with the flag), offsets rightward from 0 then leftward from -i; intervals that cannot
// count give no ticks, and a run stops at 10,000 values.
TEST_F(SectionViewStyleTest, TickRuns)
{
    expectValues(values(Style::elevationTicks(12.5, 40.0, 10.0, 0)), {20.0, 30.0, 40.0});
    expectValues(values(Style::elevationTicks(12.5, 40.0, 2.5, 0)),
                 {12.5, 15.0, 17.5, 20.0, 22.5, 25.0, 27.5, 30.0, 32.5, 35.0, 37.5, 40.0});
    expectValues(values(Style::elevationTicks(10.0, 40.0, 10.0, 0)), {10.0, 20.0, 30.0, 40.0});
    expectValues(values(Style::elevationTicks(10.0, 40.0, 10.0, 1)), {20.0, 30.0, 40.0});
    expectValues(values(Style::elevationTicks(-12.5, 0.0, 10.0, 0)), {-10.0, 0.0});
    expectValues(values(Style::offsetTicksRight(30.0, 10.0)), {0.0, 10.0, 20.0, 30.0});
    expectValues(values(Style::offsetTicksLeft(-25.0, 10.0, 0)), {-10.0, -20.0});
    expectValues(values(Style::offsetTicksLeft(-25.0, 10.0, 1)), {-10.0});
    expectValues(values(Style::offsetTicksLeft(-20.0, 10.0, 1)), {-10.0});
    EXPECT_TRUE(Style::offsetTicksRight(-1.0, 10.0).isEmpty());
    // Values are first + k i: no drift after many steps of 0.1.
    const AcArray<double> fine = Style::elevationTicks(0.0, 100.0, 0.1, 0);
    ASSERT_EQ(fine.length(), 1001);
    EXPECT_EQ(fine[1000], 1000 * 0.1);
    // A datum far beyond the 32-bit quotient still gives its multiples.
    expectValues(values(Style::elevationTicks(3e9 + 0.5, 3e9 + 2.0, 1.0, 0)), {3e9 + 1.0, 3e9 + 2.0});
    for (double bad : {0.0, -10.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    {
        EXPECT_TRUE(Style::elevationTicks(0.0, 100.0, bad, 0).isEmpty()) << bad;
        EXPECT_TRUE(Style::offsetTicksRight(100.0, bad).isEmpty()) << bad;
        EXPECT_TRUE(Style::offsetTicksLeft(-100.0, bad, 0).isEmpty()) << bad;
    }
    EXPECT_EQ(Style::elevationTicks(0.0, 1e9, 1e-3, 0).length(), Style::kMaxTicksPerRun);
    EXPECT_EQ(Style::offsetTicksLeft(-1e9, 1e-3, 0).length(), Style::kMaxTicksPerRun);
}

// The tokens of a drawn view: names, window values, scales as 1000 / scale truncated; a scale
// whose quotient is no int gives no value; tick values from the context.
TEST_F(SectionViewStyleTest, TokenValues)
{
    const AcDbObjectId viewId = view(-25.0, 30.0, 12.5, 40.0, L"Окно ПК 3");
    AcDbObjectPointer<VdDbSectionView> v(viewId, AcDb::kForWrite);
    Style::layout_data.view = v.object();
    COleVariant out;
    ASSERT_EQ(Access::value(L"Название окна сечения", out), 1);
    EXPECT_STREQ(CString(out.bstrVal), L"Окно ПК 3");
    const struct
    {
        const wchar_t* name;
        double value;
    } numbers[] = {
        {L"Ширина окна смещений", 55.0}, {L"Левое смещение", -25.0},  {L"Правое смещение", 30.0},
        {L"Диапазон отметок", 27.5},     {L"Нижняя отметка", 12.5},   {L"Верхняя отметка", 40.0},
        {L"Базовая отметка окна", 12.5},
    };
    for (const auto& n : numbers)
    {
        COleVariant value;
        ASSERT_EQ(Access::value(n.name, value), 1);
        EXPECT_DOUBLE_EQ(value.dblVal, n.value);
    }
    const struct
    {
        double scale;
        int result;
        long number;
    } scales[] = {{0.5, 1, 2000}, {0.3, 1, 3333}, {2.0, 1, 500}, {1e-9, 0, 0}};
    for (const auto& s : scales)
    {
        ASSERT_EQ(v->setScale(s.scale, s.scale), 1) << s.scale;
        COleVariant horizontal;
        COleVariant vertical;
        EXPECT_EQ(Access::value(L"Масштаб горизонтальный", horizontal), s.result) << s.scale;
        EXPECT_EQ(Access::value(L"Масштаб вертикальный", vertical), s.result) << s.scale;
        if (s.result == 1)
        {
            EXPECT_EQ(horizontal.lVal, s.number) << s.scale;
        }
    }
    // The sample line tokens need a line: none here.
    COleVariant line;
    EXPECT_EQ(Access::value(L"Название линии сечения", line), 0);
    Style::layout_data.value = 17.5;
    Style::layout_data.relativeValue = 5.0;
    COleVariant tick;
    ASSERT_EQ(Access::value(L"Значение отметки", tick), 1);
    EXPECT_DOUBLE_EQ(tick.dblVal, 17.5);
    ASSERT_EQ(Access::value(L"Значение по оси абсцисс", tick), 1);
    EXPECT_DOUBLE_EQ(tick.dblVal, 5.0);
    Style::layout_data = {};
}

// The frame of a view at (100, 50), scales 2 and 4: every marked line takes the next marker
// and its ends stand at that index of the two lists; the left axis's ticks stand at the
// elevations of the runs, the minor ticks between the major ones; the top axis's ticks at the
// offsets of its two runs, in their order.
TEST_F(SectionViewStyleTest, TheFrameOfAView)
{
    const AcDbObjectId viewId = view(-25.0, 30.0, 12.5, 40.0);
    Style ticks = only({6, 7});
    ticks.axeLeft().skipStartTick = 0;
    const Frame left = draw(ticks, viewId);
    const std::vector<const vdhost::GiPrimitive*> lines = left.marked();
    ASSERT_EQ(lines.size(), 3u + 9u);
    ASSERT_EQ(left.starts.length(), 12);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_EQ(lines[i]->traits.marker, static_cast<Adesk::GsMarker>(i + 1));
        EXPECT_NEAR(lines[i]->points.front().x, left.starts[static_cast<int>(i)].x, kEps);
        EXPECT_NEAR(lines[i]->points.back().y, left.ends[static_cast<int>(i)].y, kEps);
    }
    EXPECT_EQ(left.marker, 13);
    // Drawing y of elevation e: 50 + (e - 12.5) * 4; a tick is centred on x = 100 + (-25) * 2.
    std::vector<double> elevations;
    for (const vdhost::GiPrimitive* p : lines)
    {
        EXPECT_NEAR((p->points.front().x + p->points.back().x) / 2.0, 50.0, kEps);
        elevations.push_back((p->points.front().y - 50.0) / 4.0 + 12.5);
    }
    expectValues(elevations, {20.0, 30.0, 40.0, 12.5, 15.0, 17.5, 22.5, 25.0, 27.5, 32.5, 35.0, 37.5});
    EXPECT_NEAR(lines[0]->points.back().x - lines[0]->points.front().x, 2.5, kEps);
    EXPECT_NEAR(lines[3]->points.back().x - lines[3]->points.front().x, 1.6, kEps);

    Style top = only({22});
    top.axeTop().skipStartTick = 1;
    std::vector<double> offsets;
    const Frame topFrame = draw(top, viewId);
    for (const vdhost::GiPrimitive* p : topFrame.marked())
    {
        EXPECT_NEAR(p->points.front().y, 50.0 + 27.5 * 4.0 - 1.25, kEps);
        offsets.push_back((p->points.front().x - 100.0) / 2.0);
    }
    expectValues(offsets, {0.0, 10.0, 20.0, 30.0, -10.0});

    // The default frame while dragged: the four axis lines alone, in the order left, right,
    // top, bottom.
    const Frame dragged = draw(Style(), viewId, true);
    ASSERT_EQ(dragged.list.size(), 4u);
    const AcGePoint2d expected[4][2] = {{{50.0, 50.0}, {50.0, 160.0}},
                                        {{160.0, 50.0}, {160.0, 160.0}},
                                        {{50.0, 160.0}, {160.0, 160.0}},
                                        {{50.0, 50.0}, {160.0, 50.0}}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(dragged.starts[i].isEqualTo(expected[i][0])) << i;
        EXPECT_TRUE(dragged.ends[i].isEqualTo(expected[i][1])) << i;
    }

    // The centreline from (0, datum) to (0, maximum).
    const Frame centre = draw(only({34}), viewId);
    ASSERT_EQ(centre.starts.length(), 1);
    EXPECT_TRUE(centre.starts[0].isEqualTo(AcGePoint2d(100.0, 50.0)));
    EXPECT_TRUE(centre.ends[0].isEqualTo(AcGePoint2d(100.0, 160.0)));
}

// With the title text off and its border on, the border still stands around the text's place,
// the gap away from it; the text itself shows the view's name.
TEST_F(SectionViewStyleTest, TheTitleBorderStandsWithoutItsText)
{
    const AcDbObjectId viewId = view(-25.0, 30.0, 12.5, 40.0, L"Окно ПК 3");
    Style withText = only({0});
    const Frame text = draw(withText, viewId);
    ASSERT_EQ(text.texts().size(), 1u);
    EXPECT_EQ(text.texts()[0]->text, L"Окно ПК 3");
    // An attachment no writer stores (a damaged record) draws as bottom centre.
    Style damaged = only({0});
    damaged.setTitleAttachment(static_cast<VdSt::TextAttachmentType>(200));
    const Frame fallback = draw(damaged, viewId);
    ASSERT_EQ(fallback.texts().size(), 1u);
    EXPECT_EQ(fallback.texts()[0]->points, text.texts()[0]->points);

    Style border = only({1});
    border.displayTitleBorder()->setColor(vdedStringToColor(L"3"));
    const Frame framed = draw(border, viewId);
    EXPECT_TRUE(framed.texts().empty());
    std::vector<const vdhost::GiPrimitive*> sides;
    for (const vdhost::GiPrimitive& p : framed.list)
        if (p.kind == vdhost::GiPrimitive::kPolyline)
            sides.push_back(&p);
    ASSERT_EQ(sides.size(), 4u);
    EXPECT_TRUE(framed.starts.isEmpty()); // the border takes no marker of its own
    double minY = 1e300;
    double minX = 1e300;
    double maxX = -1e300;
    for (const vdhost::GiPrimitive* p : sides)
        for (const AcGePoint3d& point : p->points)
        {
            minY = std::min(minY, point.y);
            minX = std::min(minX, point.x);
            maxX = std::max(maxX, point.x);
        }
    // Bottom centre of the text at the top centre of the window ((50 + 160) / 2, 160) raised by
    // 25: (105, 185); the border lies the gap below it and is centred on it.
    EXPECT_NEAR(minY, 185.0 - 3.75, 1e-6);
    EXPECT_NEAR((minX + maxX) / 2.0, 105.0, 1e-6);
}

// With an outline given, the grid lines of an axis whose clipping switch is set are cut to it;
// with the switch off they span the window. Their markers and segment ends stay the whole line's.
TEST_F(SectionViewStyleTest, GridLinesAreClippedToTheOutline)
{
    const AcDbObjectId viewId = view(-25.0, 30.0, 12.5, 40.0);
    AcGePoint2dArray corners;
    for (const AcGePoint2d& p : {AcGePoint2d(60.0, 0.0), AcGePoint2d(80.0, 0.0), AcGePoint2d(80.0, 200.0),
                                 AcGePoint2d(60.0, 200.0), AcGePoint2d(60.0, 0.0)})
        corners.append(p);
    const AcGePolyline2d outline(corners);
    for (int clip : {1, 0})
    {
        SCOPED_TRACE(clip);
        Style grid = only({8});
        grid.setClipHorizontalGrid(clip);
        grid.setClipVerticalGrid(1 - clip);
        const Frame frame = draw(grid, viewId, false, &outline);
        const std::vector<const vdhost::GiPrimitive*> lines = frame.marked();
        ASSERT_EQ(lines.size(), 3u); // elevations 20, 30, 40
        for (size_t i = 0; i < lines.size(); ++i)
        {
            const double from = std::min(lines[i]->points.front().x, lines[i]->points.back().x);
            const double to = std::max(lines[i]->points.front().x, lines[i]->points.back().x);
            EXPECT_NEAR(from, clip != 0 ? 60.0 : 50.0, 1e-6) << i;
            EXPECT_NEAR(to, clip != 0 ? 80.0 : 160.0, 1e-6) << i;
            EXPECT_NEAR(frame.starts[static_cast<int>(i)].x, 50.0, kEps);
            EXPECT_NEAR(frame.ends[static_cast<int>(i)].x, 160.0, kEps);
        }
    }
}
} // namespace
} // namespace vdDbSectionViewStyleTest
