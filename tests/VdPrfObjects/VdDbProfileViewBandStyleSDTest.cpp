// The station-data band style: defaults, connected layouts and default layouts, copies and
// filing, the value and location callbacks on a small series, and what a band of it draws
// (range widths, the band's station range, visibility, a row at a time, the style selector,
// a style per row through the band record).

#include "BandStyleTestSupport.h"

#include "BstrText.h"

#include "VdDbProfileStationDataSet.h"
#include "VdDbProfileViewBandStyleSD.h"
#include "VdDbTreeNode.h"
#include "VdPfStyleManager.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdRsProfileStationData.h"
#include "VdRsProfileStationDataValue.h"
#include "VdRsStyleSelector.h"
#include "VdStStylesApp.h"
#include "VdStValue.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "mfc/COleVariant.h"

#include <cmath>
#include <string>

// Reaches the callbacks and their context.
class VdDbProfileViewBandStyleSDTestAccess
{
public:
    using Style = VdDbProfileViewBandStyleSD;
    // Fills the style's static context by hand, so a callback can be called without drawing a
    // band. The pointers are borrowed: the view, profile and series must stay alive until
    // clearContext, or the next callback would read freed objects.
    static void setContext(VdDbProfileView* view, VdDbProfile* profile, VdRsProfileStationData* series, int index,
                           double bottom, double top)
    {
        Style::layout_data.view = view;
        Style::layout_data.profile = profile;
        Style::layout_data.series = series;
        Style::layout_data.index = index;
        Style::layout_data.bottom = bottom;
        Style::layout_data.top = top;
    }
    static void clearContext() { Style::layout_data = Style::LayoutData{}; }
    // Looks at the three pointers only; an index or band edge left over from an earlier drawing
    // does not count as a context still set.
    static bool contextIsClear()
    {
        return Style::layout_data.view == nullptr && Style::layout_data.profile == nullptr &&
               Style::layout_data.series == nullptr;
    }
    // Answers 1 with the point filled in, or 0 when the anchor has no place for the current value.
    // The point is in drawing units, worked out from the context's view, series value and band
    // edges.
    static int location(unsigned long anchor, AcGePoint2d& point)
    {
        return Style::layout_FeatureGetLocation(anchor, point, nullptr);
    }
    static int value(const CString& name, COleVariant& value)
    {
        return Style::layout_FeatureGetValue(name, value, nullptr);
    }
};

namespace vdDbProfileViewBandStyleSDTest
{
namespace
{
using Style = VdDbProfileViewBandStyleSD;
using Access = VdDbProfileViewBandStyleSDTestAccess;

// Keeps the order in which the values were connected. The defaults test compares whole lists, so a
// value moved, added or dropped shows up as a difference.
std::vector<std::wstring> valueNames(const VdRsLabelLayout& layout)
{
    std::vector<std::wstring> names;
    const VdStFeatureData& data = layout.featureData();
    for (int i = 0; i < data.valueCount(); ++i)
        names.emplace_back(static_cast<const wchar_t*>(data.valueAt(i)->name()));
    return names;
}

std::vector<unsigned long> anchors(const VdRsLabelLayout& layout)
{
    std::vector<unsigned long> numbers;
    const VdStFeatureData& data = layout.featureData();
    for (int i = 0; i < data.locationCount(); ++i)
        numbers.push_back(data.locationNumber(i));
    return numbers;
}

// The range layout of a marker style: one text of the given contents at the band's middle.
Style* markerStyle(const wchar_t* contents)
{
    auto* style = new Style;
    style->layoutRangeStation().removeAll();
    auto* text = new VdRsLabelEntityText(nullptr);
    text->contents().setValue(contents);
    // The anchors 80 to 88 form a grid of three by three, from top left to bottom right, so 84 is
    // the centre of a range. For a point value it is the middle of the band's height at the
    // station.
    text->anchorPoint().setValue(84);
    style->layoutRangeStation().append(text);
    return style;
}

class ProfileViewBandStyleSDTest : public BandStyleTest
{
protected:
    // A view at the origin (0..2000 by 0..50, scales 0.5 and 5) with a profile from (0, 100) to
    // (1000, 110) and (2000, 100).
    void SetUp() override
    {
        BandStyleTest::SetUp();
        viewId = addBandView(0.5, 5.0);
        // Grades of +10 and -10 per 1000 stations with the peak at 1000. The expected elevations
        // follow from this: 105 at station 500, 104 at 400 and 108 at 1200.
        profileId = addProfile({AcGePoint2d(0.0, 100.0), AcGePoint2d(1000.0, 110.0), AcGePoint2d(2000.0, 100.0)});
    }

    // Gives the profile the series (its name is the band's) and the view one bottom band of the
    // style showing it.
    void addStationDataBand(VdRsProfileStationData* series, const AcDbObjectId& styleId, int visible = 1) const
    {
        // Taken before the series is handed to the profile, because the band finds its series by
        // this name and not by a pointer.
        const CString name = series->name();
        {
            // The inner block closes the profile again before a band refers to it, so later code
            // can open it for read or write.
            AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
            ASSERT_EQ(profile.openStatus(), Acad::eOk);
            profile->stationDataSet().append(series);
        }
        addBand(viewId, VdRsProfileViewBand::kTypeStationData, styleId);
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        // The band that addBand has just put at the bottom. The view is opened here, after that
        // call, since addBand works on it through its id.
        VdRsProfileViewBand* band = view->bandSet().bandBottomLast();
        band->setProfile1(profileId);
        band->setStationDataName(name);
        band->setVisibility(visible);
    }

    AcDbObjectId viewId;
    AcDbObjectId profileId;
};

// A range series "Зоны" with a text column "Грунт", one value per range.
VdRsProfileStationData* ranges(std::initializer_list<std::pair<double, double>> list)
{
    // The caller gets a bare pointer and must pass it on. The tests give it to addStationDataBand,
    // which appends it to the profile, or hold it in a unique_ptr when no band is drawn.
    auto* series = new VdRsProfileStationData;
    series->setName(L"Зоны");
    series->setIsValueRange(1);
    // EXPECT and not ASSERT, because a fatal check returns without a value and cannot stand in a
    // function that returns a pointer.
    EXPECT_EQ(series->columnAppend(L"Грунт", VdSt::kValueString, L""), 1);
    int n = 0;
    for (const auto& [start, end] : list)
    {
        // newValue puts the value into the series itself, so there is no append here, and
        // series->at(0) later finds the first range.
        VdRsProfileStationDataValue* value = series->newValue();
        // Stations are stored as given, with no sorting. RangeAnchorsAndElevations relies on this
        // to store a range from 1200 back to 400.
        value->setStartStation(start);
        value->setEndStation(end);
        // The texts count from 1 while the series index counts from 0: the range at index 1
        // carries "З2", which the tests look for to tell the ranges apart.
        value->setValue(0, CString(L"З") + std::to_wstring(++n).c_str());
    }
    return series;
}

// Vertical lines of the band's height (8) by their x, left to right as drawn, without the
// band frame's sides (x 0 and 1000) and the title block's (x -5 and -85).
std::vector<double> sides(const BandDrawing& drawing)
{
    std::vector<double> xs;
    for (const vdhost::GiPrimitive* p : drawing.of(vdhost::GiPrimitive::kPolyline))
    {
        const AcGePoint3d& a = p->points.front();
        const AcGePoint3d& b = p->points.back();
        // The filter goes by x alone, so a range border at x 0 or 1000 would be dropped with the
        // frame. At scale 0.5 that means stations 0 and 2000, so a test that counts borders has to
        // keep its ranges away from both.
        const bool frame = std::fabs(a.x) < 1e-9 || std::fabs(a.x - 1000.0) < 1e-9 || a.x < -1.0;
        // The height of 8 is the style's default. A band of another height would give an empty
        // list here even though its borders are drawn.
        if (!frame && std::fabs(a.x - b.x) < 1e-9 && std::fabs(std::fabs(a.y - b.y) - 8.0) < 1e-9)
            xs.push_back(a.x);
    }
    return xs;
}
} // namespace

TEST_F(ProfileViewBandStyleSDTest, DefaultsAndConnectedLayouts)
{
    const Style style;
    EXPECT_EQ(style.height(), 8.0);
    EXPECT_EQ(style.titleTextContent(), CString(L"Пикетажные данные"));
    ASSERT_EQ(style.displayStyle2dCount(), 5);
    EXPECT_EQ(style.displayStation()->name(), CString(L"Точечные значения"));
    EXPECT_EQ(style.displayRangeStation()->name(), CString(L"Диапазонные значения"));
    EXPECT_EQ(style.displayRangeStation()->visible(), 1);
    // A newly made style has its values and anchors connected but no label entities; those come
    // with createDefault. A style straight from new therefore draws no labels of its own.
    EXPECT_EQ(style.layoutStation().count(), 0);
    EXPECT_EQ(style.layoutRangeStation().count(), 0);

    for (const VdPf::ViewBandDrawLabelMode mode : {VdPf::kDrawLabelSimple, VdPf::kDrawLabelExtended})
    {
        ASSERT_EQ(style.layoutCount(mode), 2);
        // Compared by address: both label modes must offer the style's own two layouts, not
        // copies, or an edit made through one mode would be lost in the other.
        EXPECT_EQ(style.layoutObjectAt(0, mode), &style.layoutStation());
        EXPECT_EQ(style.layoutObjectAt(1, mode), &style.layoutRangeStation());
        EXPECT_EQ(style.layoutNameAt(0, mode), CString(L"Точечные значения"));
        EXPECT_EQ(style.layoutNameAt(1, mode), CString(L"Диапазонные значения"));
    }

    std::vector<std::wstring> point = {L"Пикет - значение", L"Пикет - отметка на профиле", L"Отметка",
                                       L"Отметка начала", L"Отметка конца", L"Значение данных"};
    std::vector<std::wstring> range = {L"Пикет начала - значение",
                                       L"Пикет начала - отметка на профиле",
                                       L"Пикет конца - значение",
                                       L"Пикет конца - отметка на профиле",
                                       L"Отметка",
                                       L"Отметка начала",
                                       L"Отметка конца",
                                       L"Значение данных"};
    // The numbered names come last in both lists, so a point layout has 6 + 20 = 26 values and a
    // range layout 8 + 20 = 28. The index 25 checked below is the last point value, number 20.
    for (int n = 1; n <= 20; ++n)
    {
        point.push_back(L"Значение данных " + std::to_wstring(n));
        range.push_back(L"Значение данных " + std::to_wstring(n));
    }
    EXPECT_EQ(valueNames(style.layoutStation()), point);
    EXPECT_EQ(valueNames(style.layoutRangeStation()), range);
    const VdStFeatureData& data = style.layoutStation().featureData();
    EXPECT_EQ(data.valueAt(0)->valueType(), VdSt::kValueStation);
    EXPECT_EQ(data.valueAt(1)->valueType(), VdSt::kValueElevation);
    EXPECT_EQ(data.valueAt(25)->valueType(), VdSt::kValueString);
    // A point has no width, so its layout offers just the middle column: top 81, middle 84, bottom
    // 87. A range offers the whole grid.
    EXPECT_EQ(anchors(style.layoutStation()), (std::vector<unsigned long>{81, 84, 87}));
    EXPECT_EQ(anchors(style.layoutRangeStation()), (std::vector<unsigned long>{80, 81, 82, 83, 84, 85, 86, 87, 88}));
    for (const VdRsLabelLayout* layout : {&style.layoutStation(), &style.layoutRangeStation()})
    {
        EXPECT_EQ(layout->useScale().value(), 0);
        EXPECT_EQ(layout->ownerStyle(), &style);
        EXPECT_NE(layout->featureData().featureGetLocationFunc(), nullptr);
        EXPECT_NE(layout->featureData().featureGetValueFunc(), nullptr);
        // Direction and reversal callbacks stay unset. Reversal is already part of the location
        // callback's answer, as RangeAnchorsInAReversedView shows.
        EXPECT_EQ(layout->featureData().featureGetDirectionOnLocationFunc(), nullptr);
        EXPECT_EQ(layout->featureData().featureGetIsGraphReversedFunc(), nullptr);
    }
}

TEST_F(ProfileViewBandStyleSDTest, TheDefaultLayouts)
{
    Style style;
    style.createDefault();
    style.createDefault(); // twice: the same layouts, not twice as many
    ASSERT_EQ(style.layoutStation().count(), 1);
    auto* point = dynamic_cast<VdRsLabelEntityText*>(style.layoutStation().at(0));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->name(), CString(L"Значение"));
    EXPECT_EQ(point->contents().value(), CString(L"<[Значение данных(Cp)]>"));
    EXPECT_EQ(point->anchorEntity().value(), CString(L"<ОБЪЕКТ>"));
    // The text hangs from the band's top at the station, shifted 1.5 down and turned by a quarter,
    // so it reads vertically.
    EXPECT_EQ(point->anchorPoint().value(), 81u);
    EXPECT_NEAR(point->angle().value(), M_PI / 2.0, 1e-12);
    EXPECT_EQ(point->height().value(), 2.0);
    EXPECT_EQ(point->offsetY().value(), -1.5);
    EXPECT_EQ(point->attachment().value(), 5u);

    // Order matters to the casts below: two lines, then the text. The left line runs down the
    // grid's first column from 80 to 86, the right one down the last from 82 to 88, and these are
    // the verticals that sides() collects from a drawing.
    ASSERT_EQ(style.layoutRangeStation().count(), 3);
    auto* left = dynamic_cast<VdRsLabelEntityLine*>(style.layoutRangeStation().at(0));
    auto* right = dynamic_cast<VdRsLabelEntityLine*>(style.layoutRangeStation().at(1));
    auto* text = dynamic_cast<VdRsLabelEntityText*>(style.layoutRangeStation().at(2));
    ASSERT_TRUE(left != nullptr && right != nullptr && text != nullptr);
    EXPECT_EQ(left->name(), CString(L"Левая граница"));
    EXPECT_EQ(left->startPointAnchorPoint().value(), 80u);
    EXPECT_EQ(left->useEndPointAnchor().value(), 1);
    EXPECT_EQ(left->endPointAnchorPoint().value(), 86u);
    EXPECT_EQ(right->name(), CString(L"Правая граница"));
    EXPECT_EQ(right->startPointAnchorPoint().value(), 82u);
    EXPECT_EQ(right->endPointAnchorPoint().value(), 88u);
    EXPECT_EQ(text->anchorPoint().value(), 84u);
    EXPECT_EQ(text->height().value(), 1.5);
    EXPECT_EQ(text->offsetX().value(), 1.0);
    EXPECT_EQ(text->offsetY().value(), -0.5);
    EXPECT_EQ(text->attachment().value(), 4u);
    EXPECT_EQ(text->angle().value(), 0.0);
}

TEST_F(ProfileViewBandStyleSDTest, CopiesConnectTheirOwnLayouts)
{
    // A text style of the source's point layout does not travel: the target's own does.
    AcDbObjectId other;
    {
        AcDbObjectPointer<AcDbTextStyleTable> table(db->textStyleTableId(), AcDb::kForWrite);
        auto* record = new AcDbTextStyleTableRecord;
        record->setName(L"Другой");
        ASSERT_EQ(table->add(other, record), Acad::eOk);
        // The table owns the record after add, but the record stays open until it is closed here;
        // left open, the text style could not be opened again.
        record->close();
    }
    Style source;
    source.createDefault();
    // These two settings belong to the layout's connection with its style, unlike the label
    // entities and the title. They are changed here to show that assignment takes the contents and
    // leaves the connection.
    source.layoutStation().textStyle() = other;
    source.layoutStation().useScale() = 1;
    source.setTitleTextContent(L"Источник");
    Style target;
    target = source;
    EXPECT_EQ(target.layoutStation().textStyle().value(), target.textStyle());
    EXPECT_EQ(target.layoutStation().useScale().value(), 0);
    // Owner and layout list must point into the target. Pointers copied from the source would
    // dangle once the source is gone.
    EXPECT_EQ(target.layoutStation().ownerStyle(), &target);
    EXPECT_EQ(target.layoutStation().count(), 1);
    EXPECT_EQ(target.layoutCount(VdPf::kDrawLabelSimple), 2);
    EXPECT_EQ(target.layoutObjectAt(1, VdPf::kDrawLabelSimple), &target.layoutRangeStation());
    EXPECT_EQ(target.titleTextContent(), CString(L"Источник"));
    EXPECT_EQ(target.layoutStation().featureData().valueCount(), 26);

    // The unique_ptr owns the clone, and cast only gives a typed view of it, so copy must not be
    // deleted or outlive cloned.
    const std::unique_ptr<AcRxObject> cloned(source.clone());
    auto* copy = Style::cast(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->layoutRangeStation().count(), 3);
    EXPECT_EQ(copy->layoutObjectAt(0, VdPf::kDrawLabelExtended), &copy->layoutStation());

    Style fromCopy;
    EXPECT_EQ(fromCopy.copyFrom(&source), Acad::eOk);
    EXPECT_EQ(fromCopy.layoutRangeStation().count(), 3);
    // Another class is refused and nothing changes.
    const VdDbProfileViewBandStyle base;
    // The filed bytes serve as a fingerprint of the whole style, so a refused copy that changed
    // even one stored field would be noticed.
    const std::vector<std::uint8_t> before = filedBytes(fromCopy);
    EXPECT_EQ(fromCopy.copyFrom(&base), Acad::eWrongObjectType);
    EXPECT_EQ(filedBytes(fromCopy), before);
}

TEST_F(ProfileViewBandStyleSDTest, FilingAndOlderVersions)
{
    Style style;
    style.createDefault();
    style.setHeight(10.0);
    style.displayStation()->setVisible(0);
    const std::vector<std::uint8_t> bytes = filedBytes(style);
    std::unique_ptr<AcRxObject> made(Style::desc()->create());
    Style& read = *Style::cast(made.get());
    ASSERT_EQ(readBytes(read, bytes), Acad::eOk);
    // Writing the read style again must give the same bytes, which covers every stored field
    // without naming each one.
    EXPECT_EQ(filedBytes(read), bytes);
    EXPECT_EQ(read.layoutRangeStation().count(), 3);
    EXPECT_EQ(read.displayStation()->visible(), 0);
    // Reading does not connect again: the callbacks stay those of construction.
    EXPECT_NE(read.layoutStation().featureData().featureGetValueFunc(), nullptr);
    EXPECT_EQ(read.layoutStation().featureData().valueCount(), 26);

    // Hand-built: version 0 keeps the layouts, version 2 is refused and changes nothing.
    const auto record = [&](Adesk::UInt32 version) {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        // The qualified call skips the class's own override and writes just the base part. A bare
        // version number follows, with no layouts after it, so a reader that expected layouts
        // would run out of data.
        style.VdDbProfileViewBandStyle::dwgOutFields(&filer);
        filer.writeUInt32(version);
        return filer.bytes();
    };
    Style kept;
    kept.createDefault();
    // The height of 10 comes from the record's base part, while the three range entities are those
    // kept by createDefault: an old record updates the base and leaves the layouts alone.
    ASSERT_EQ(readBytes(kept, record(0)), Acad::eOk);
    EXPECT_EQ(kept.layoutRangeStation().count(), 3);
    EXPECT_EQ(kept.height(), 10.0);
    const std::vector<std::uint8_t> before = filedBytes(kept);
    EXPECT_EQ(readBytes(kept, record(2)), Acad::eMakeMeProxy);
    EXPECT_EQ(filedBytes(kept), before);

    // A stream cut inside the layouts is refused and leaves both layouts as they were.
    Style target;
    const std::vector<std::uint8_t> empty = filedBytes(target);
    // Six cuts, at 40, 33, 26, 19, 12 and 5 bytes before the end, so reading breaks off at
    // different places near the end of the record.
    for (size_t length = bytes.size() - 40; length < bytes.size(); length += 7)
    {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
        EXPECT_NE(readBytes(target, cut), Acad::eOk) << length;
        // Fatal on purpose: once a cut stream had changed the target, the comparisons for the
        // longer cuts would say nothing.
        ASSERT_EQ(filedBytes(target), empty) << length;
    }
}

TEST_F(ProfileViewBandStyleSDTest, ValuesOfAPointValue)
{
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
    VdRsProfileStationData series;
    series.setName(L"Колодцы");
    // Elevation is switched on and start elevation off. That is why "Отметка" gives 96.5 below
    // while "Отметка начала" answers 0, although both names are known.
    series.setUseElevation(1);
    series.setUseStartElevation(0);
    for (int n = 1; n <= 20; ++n)
        ASSERT_EQ(series.columnAppend(CString(L"К") + std::to_wstring(n).c_str(), VdSt::kValueString, L""), 1);
    VdRsProfileStationDataValue* value = series.newValue();
    value->setStation(500.0);
    value->setElevation(96.5);
    // Just the first and the last of the twenty columns are filled. Between them they test both
    // ends of the numbering, and the empty second column tests a known name without a value.
    value->setValue(0, CString(L"первый"));
    value->setValue(19, CString(L"двадцатый"));
    Access::setContext(view.object(), profile.object(), &series, 0, -8.0, 0.0);

    struct Case
    {
        const wchar_t* name;
        int result;
        const wchar_t* text; // null: a number
        double number;
    };
    // A number n in the name reads column n - 1, and no number means the first column. Spaces
    // around the number are ignored; 0, 21 and a letter are refused, and so is a name with
    // something in front of the known words.
    const Case cases[] = {
        {L"Пикет - отметка на профиле", 1, nullptr, 105.0}, // halfway up the first tangent
        {L"Отметка", 1, nullptr, 96.5},
        {L"Отметка начала", 0, nullptr, 0.0},
        {L"Значение данных", 1, L"первый", 0.0},
        {L"Значение данных 1", 1, L"первый", 0.0},
        {L"Значение данных  1 ", 1, L"первый", 0.0},
        {L"Значение данных 20", 1, L"двадцатый", 0.0},
        {L"Значение данных 21", 0, nullptr, 0.0},
        {L"Значение данных 0", 0, nullptr, 0.0},
        {L"Значение данных x", 0, nullptr, 0.0},
        {L"Значение данных 2", 0, nullptr, 0.0}, // "." is no value
        {L"Моё Значение данных", 0, nullptr, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.name).toUtf8());
        COleVariant v;
        ASSERT_EQ(Access::value(c.name, v), c.result);
        // When the answer is 0 the variant is not looked at, since its content then has no meaning
        // for the caller.
        if (c.result == 0)
            continue;
        if (c.text != nullptr)
        {
            ASSERT_EQ(v.vt, VT_BSTR);
            EXPECT_EQ(bstrText(v.bstrVal), std::wstring(c.text));
        }
        else
        {
            ASSERT_EQ(v.vt, VT_R8);
            EXPECT_NEAR(v.dblVal, c.number, 1e-9);
        }
    }
    // An unknown name leaves the value as it was and answers 1.
    COleVariant untouched(2.5);
    // The two answers differ: 0 is a known name without a value, while 1 with the variant
    // untouched is a name the callback does not handle.
    EXPECT_EQ(Access::value(L"Неизвестное", untouched), 1);
    EXPECT_EQ(untouched.dblVal, 2.5);
    // The station as finished text.
    COleVariant station;
    ASSERT_EQ(Access::value(L"Пикет - значение", station), 1);
    // A string and not a number: this value comes out already formatted, whereas the elevation on
    // the profile comes as a double.
    ASSERT_EQ(station.vt, VT_BSTR);
    EXPECT_FALSE(bstrText(station.bstrVal).empty());

    // Point anchors: the middle column only, at x = 0.5 x 500.
    const std::pair<unsigned long, double> points[] = {{81, 0.0}, {84, -4.0}, {87, -8.0}};
    for (const auto& [anchor, y] : points)
    {
        AcGePoint2d p;
        ASSERT_EQ(Access::location(anchor, p), 1) << anchor;
        EXPECT_TRUE(p.isEqualTo(AcGePoint2d(250.0, y))) << anchor;
    }
    AcGePoint2d p;
    EXPECT_EQ(Access::location(80, p), 0);
    EXPECT_EQ(Access::location(88, p), 0);

    // With no context every callback answers no value.
    Access::clearContext();
    COleVariant v;
    EXPECT_EQ(Access::value(L"Отметка", v), 0);
    EXPECT_EQ(Access::location(84, p), 0);
}

TEST_F(ProfileViewBandStyleSDTest, RangeAnchorsAndElevations)
{
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
    std::unique_ptr<VdRsProfileStationData> series(ranges({{1200.0, 400.0}}));
    series->setUseStartElevation(1);
    series->at(0)->setStartElevation(7.0);
    Access::setContext(view.object(), profile.object(), series.get(), 0, 10.0, 18.0);
    // Stored the wrong way round: the real start is the smaller station (400, x 200).
    const double expected[9][2] = {{200, 18}, {400, 18}, {600, 18}, {200, 14}, {400, 14},
                                   {600, 14}, {200, 10}, {400, 10}, {600, 10}};
    for (unsigned long anchor = 80; anchor <= 88; ++anchor)
    {
        AcGePoint2d p;
        ASSERT_EQ(Access::location(anchor, p), 1);
        EXPECT_TRUE(p.isEqualTo(AcGePoint2d(expected[anchor - 80][0], expected[anchor - 80][1]))) << anchor;
    }
    AcGePoint2d p;
    EXPECT_EQ(Access::location(89, p), 0);
    COleVariant v;
    ASSERT_EQ(Access::value(L"Пикет начала - отметка на профиле", v), 1);
    EXPECT_NEAR(v.dblVal, 104.0, 1e-9);
    ASSERT_EQ(Access::value(L"Пикет конца - отметка на профиле", v), 1);
    // Station 1200 lies 200 past the peak: 110 - 200 x 10 / 1000 = 108. The end is again the
    // larger station, although it was stored as the start.
    EXPECT_NEAR(v.dblVal, 108.0, 1e-9);
    ASSERT_EQ(Access::value(L"Отметка начала", v), 1);
    EXPECT_EQ(v.dblVal, 7.0);
    Access::clearContext();
}

// In a view drawn right to left the start of a range lies right of its end; the middle column
// stays halfway between them.
TEST_F(ProfileViewBandStyleSDTest, RangeAnchorsInAReversedView)
{
    const AcDbObjectId reversed = addViewStyle(true);
    {
        // The block closes the view before it is opened for read below, and the new view style
        // must be in place before the callbacks ask for the direction.
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        view->setStyleId(reversed);
    }
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
    ASSERT_EQ(view->isGraphReversed(), 1);
    std::unique_ptr<VdRsProfileStationData> series(ranges({{400.0, 1200.0}}));
    Access::setContext(view.object(), profile.object(), series.get(), 0, 0.0, 8.0);
    // With the view at x 0 and scale 0.5 reversed, x is -0.5 x station: 400 gives -200, 1200 gives
    // -600 and the middle -400. Anchor 80 still means the range's start, though it now lies on the
    // right.
    const std::pair<unsigned long, AcGePoint2d> cases[] = {
        {80, {-200.0, 8.0}}, {81, {-400.0, 8.0}}, {82, {-600.0, 8.0}}, {84, {-400.0, 4.0}}, {87, {-400.0, 0.0}}};
    for (const auto& [anchor, expected] : cases)
    {
        AcGePoint2d p;
        ASSERT_EQ(Access::location(anchor, p), 1) << anchor;
        EXPECT_TRUE(p.isEqualTo(expected)) << anchor << ": " << p.x << ", " << p.y;
    }
    Access::clearContext();
}

// Scale 0.5: a range of 12 stations is 6 units wide, one of 24 stations 12 units.
TEST_F(ProfileViewBandStyleSDTest, TheSelectorChoosesByDrawnWidth)
{
    const AcDbObjectId markerId = addStyle(markerStyle(L"ДРУГОЙ"), L"Узкий");
    auto* own = new Style;
    own->createDefault();
    const AcDbObjectId styleId = addStyle(own, L"Зоны");
    addStationDataBand(ranges({{100.0, 112.0}, {300.0, 324.0}}), styleId);
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        VdRsStyleSelector& s = view->bandSet().bandBottomLast()->styleSelector();
        s.setUseSelector(1);
        // The selector's limits are drawn widths, not stations. The range of 6 units falls within
        // 0 to 10 and takes the marker style; the one of 12 lies outside and keeps the band's own.
        ASSERT_EQ(s.append(0.0, 10.0, markerId), 1);
    }
    const BandDrawing drawing = drawBands(viewId);
    // The narrow range: the other style's text only, inside this band; the wide one: this
    // style's sides at x 150 and 162 and its text.
    EXPECT_EQ(sides(drawing), (std::vector<double>{150.0, 162.0}));
    std::vector<std::wstring> texts = drawing.texts();
    ASSERT_FALSE(texts.empty());
    int other = 0;
    int own2 = 0;
    for (const vdhost::GiPrimitive* t : drawing.of(vdhost::GiPrimitive::kText))
    {
        if (t->text == L"ДРУГОЙ")
        {
            ++other;
            EXPECT_GT(t->points.front().y, -8.0 - 1e-9);
            EXPECT_LT(t->points.front().y, 0.0);
            EXPECT_NEAR(t->points.front().x, 53.0, 10.0); // centred about the middle of 50..56
        }
        own2 += t->text == L"З2" ? 1 : 0;
    }
    EXPECT_EQ(other, 1);
    EXPECT_EQ(own2, 1);
    // Drawing must leave no context behind, or a later callback could reach a view or series that
    // has been closed.
    EXPECT_TRUE(Access::contextIsClear());

    // A selected style that cannot be opened draws nothing for that range.
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        VdRsStyleSelector& s = view->bandSet().bandBottomLast()->styleSelector();
        VdRsStyleSelector::Range range = s.at(0);
        range.styleId = profileId; // no band style
        s.setAt(0, range);
    }
    const BandDrawing without = drawBands(viewId);
    EXPECT_EQ(sides(without), (std::vector<double>{150.0, 162.0}));
    for (const vdhost::GiPrimitive* t : without.of(vdhost::GiPrimitive::kText))
        EXPECT_NE(t->text, L"ДРУГОЙ");
}

TEST_F(ProfileViewBandStyleSDTest, WhichRangesAreDrawn)
{
    auto* own = new Style;
    own->createDefault();
    const AcDbObjectId styleId = addStyle(own, L"Зоны");
    // 1: 0.001 stations (0.0005 units) wide; 2: from inside to past the view's end; 3: fine;
    // 4: invisible; 5: fine, at the band's own start.
    VdRsProfileStationData* series =
        ranges({{100.0, 100.001}, {1900.0, 2100.0}, {400.0, 500.0}, {600.0, 700.0}, {800.0, 900.0}});
    series->at(3)->setVisibility(0);
    addStationDataBand(series, styleId);
    // Ranges 3 and 5 remain, 400 to 500 at x 200 and 250, 800 to 900 at 400 and 450. Range 2 has
    // no border at 950 even though its start is inside the view: a range that sticks out is left
    // out whole, not cut.
    EXPECT_EQ(sides(drawBands(viewId)), (std::vector<double>{200.0, 250.0, 400.0, 450.0}));

    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        VdRsProfileViewBand* band = view->bandSet().bandBottomLast();
        band->setUseStartStation(1);
        band->setStartStation(450.0); // range 3 now begins outside the band's range
    }
    // The same holds for the band's own start: range 3 is not shortened to begin at 450 (x 225)
    // but disappears.
    EXPECT_EQ(sides(drawBands(viewId)), (std::vector<double>{400.0, 450.0}));

    // The component of ranges switched off; an invisible band keeps only its frame.
    {
        AcDbObjectPointer<Style> style(styleId, AcDb::kForWrite);
        style->displayRangeStation()->setVisible(0);
    }
    EXPECT_TRUE(sides(drawBands(viewId)).empty());
}

TEST_F(ProfileViewBandStyleSDTest, ARowAtATimeAndBadIndices)
{
    auto* own = new Style;
    own->createDefault();
    const AcDbObjectId styleId = addStyle(own, L"Зоны");
    VdRsProfileStationData* series = ranges({{100.0, 200.0}, {400.0, 500.0}});
    addStationDataBand(series, styleId);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
    AcDbObjectPointer<Style> style(styleId, AcDb::kForRead);
    const auto draw = [&](int index, AcGiRegenType type = kAcGiStandardDisplay) {
        BandDrawing drawing;
        vdhost::GiDisplayContext context(drawing.list);
        context.setDatabase(db);
        context.setRegenType(type);
        // Calls the style directly, past the band record, with the series looked up in the
        // profile. The last argument picks one row by its index from 0, and -1 stands for the
        // whole series.
        drawing.marker = style->drawBand(&context.worldDraw(), -8.0, view.object(), profile.object(), 0.0, 2000.0,
                                         profile->stationDataSet().at(L"Зоны"), nullptr, index);
        return drawing;
    };
    BandDrawing second = draw(1);
    EXPECT_EQ(second.marker, 1);
    EXPECT_EQ(sides(second), (std::vector<double>{200.0, 250.0}));
    EXPECT_EQ(second.texts(), std::vector<std::wstring>{L"З2"});
    // Two ranges with two sides each.
    EXPECT_EQ(sides(draw(-1)).size(), 4u);
    // The series has two rows, so 2 is the first index past the end. A bad index must answer 0
    // before drawing even the frame.
    for (const int bad : {2, -2, 1000})
    {
        const BandDrawing nothing = draw(bad);
        EXPECT_EQ(nothing.marker, 0) << bad;
        EXPECT_TRUE(nothing.list.empty()) << bad;
    }
    const BandDrawing shaded = draw(-1, kAcGiHideOrShadeCommand);
    EXPECT_EQ(shaded.marker, 0);
    EXPECT_TRUE(shaded.list.empty());
    // Checked after the refused calls as well, so an early return may not leave the context set
    // either.
    EXPECT_TRUE(Access::contextIsClear());
}

TEST_F(ProfileViewBandStyleSDTest, PointValuesAndAStylePerRow)
{
    // Point values: a vertical text at the top middle of each visible value.
    auto* points = new Style;
    points->createDefault();
    const AcDbObjectId pointsId = addStyle(points, L"Колодцы");
    auto* series = new VdRsProfileStationData;
    series->setName(L"Колодцы");
    ASSERT_EQ(series->columnAppend(L"Тип", VdSt::kValueString, L""), 1);
    const std::pair<double, const wchar_t*> wells[] = {{120.0, L"А"}, {640.0, L"Б"}, {1500.0, L"В"}};
    for (const auto& [station, kind] : wells)
    {
        VdRsProfileStationDataValue* value = series->newValue();
        value->setStation(station);
        value->setValue(0, CString(kind));
    }
    series->at(1)->setVisibility(0);
    addStationDataBand(series, pointsId);
    std::vector<std::wstring> letters;
    // The title and other captions are longer than one character, so the length alone picks out
    // the rows' values.
    for (const std::wstring& t : drawBands(viewId).texts())
        if (t.size() == 1)
            letters.push_back(t);
    EXPECT_EQ(letters, (std::vector<std::wstring>{L"А", L"В"}));

    // "#Тип": each row with the style of its type's name in the station-data band style node.
    VdStStylesApp::prepareDrawing(db);
    ASSERT_EQ(VdPfStyleManager().createDatabase(db), 1);
    // The node under which styles for this kind of band are looked up by name. It exists only
    // after createDatabase has run.
    const AcDbObjectId nodeId = VdPfStyleManager().styleRoot(VdPf::kStyleBandSD, db);
    ASSERT_FALSE(nodeId.isNull());
    // Row "В" has a style of its key (a marker text at its point); row "А" has none; the hidden
    // row "Б" stays hidden.
    auto* wellB = new Style;
    wellB->layoutStation().removeAll();
    auto* marker = new VdRsLabelEntityText(nullptr);
    marker->contents().setValue(L"ТИП В");
    marker->anchorPoint().setValue(84);
    wellB->layoutStation().append(marker);
    const AcDbObjectId wellBId = addStyle(wellB, L"В");
    {
        AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        ASSERT_GE(node->setAt(L"В", wellBId), 0);
    }
    // The "#" makes the rest of the style's name a column caption. A row's value in the column
    // "Тип" is then the key looked up in the node: the row at 1500 holds "В" and finds the style
    // stored under that name.
    const AcDbObjectId perRowId = addStyle(new Style, L"#Тип");
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        view->bandSet().bandBottomLast()->setStyle(perRowId);
    }
    const BandDrawing perRow = drawBands(viewId);
    std::vector<std::wstring> shown;
    // Looks for the bare letters as well, so a row that fell back to a default layout and wrote
    // its own value would fail the comparison below.
    for (const vdhost::GiPrimitive* t : perRow.of(vdhost::GiPrimitive::kText))
        if (t->text == L"ТИП В" || t->text == L"А" || t->text == L"В")
        {
            shown.push_back(t->text);
            EXPECT_NEAR(t->points.front().x, 750.0, 30.0); // about 0.5 x 1500
        }
    EXPECT_EQ(shown, std::vector<std::wstring>{L"ТИП В"});

    // A caption that names no column draws no row.
    {
        AcDbObjectPointer<Style> style(perRowId, AcDb::kForWrite);
        style->setName(L"#Нет");
    }
    const BandDrawing noColumn = drawBands(viewId);
    for (const vdhost::GiPrimitive* t : noColumn.of(vdhost::GiPrimitive::kText))
        EXPECT_NE(t->text, L"ТИП В");
}
} // namespace vdDbProfileViewBandStyleSDTest
