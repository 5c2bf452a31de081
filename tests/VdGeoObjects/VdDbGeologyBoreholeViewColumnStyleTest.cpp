// The base of the column styles and what the five column styles share: the border and title
// strip with their recorded sides (markers in order, none for a switched-off part), the title
// at the strip's centre reading upward with its tokens from the column and the style (and no
// value without a current column), the layout registry after copies, the text style handed to
// the layouts, and the filing of every class (round trip, refused reads, newer versions 301,
// the element style stored with six components).

#include "GeologyTestSupport.h"

#include "RefusedReads.h"

#include "VdDbGeologyBoreholeViewColumnStyle.h"
#include "VdDbGeologyBoreholeViewColumnStyleAquifer.h"
#include "VdDbGeologyBoreholeViewColumnStyleConsistency.h"
#include "VdDbGeologyBoreholeViewColumnStyleElement.h"
#include "VdDbGeologyBoreholeViewColumnStyleGraph.h"
#include "VdDbGeologyBoreholeViewColumnStyleProbe.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologyBoreholeViewColumn.h"
#include "VdRsLabelLayout.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdstValueFunctions.h"

#include "db/DwgMemoryFiler.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/COleVariant.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vdDbGeologyBoreholeViewColumnStyleTest
{
namespace
{
using Base = VdDbGeologyBoreholeViewColumnStyle;
using Column = VdRsGeologyBoreholeViewColumn;

// Holds what one drawColumnBorder call produces: the display list plus the marker counter and side
// arrays it fills by reference. The counter starts at 1, so marker - 1 is the number of sides that
// took a marker, and starts[i] with ends[i] describes the side drawn with marker i + 1.
struct Border
{
    vdhost::GiDisplayList list;
    int marker = 1;
    AcGePoint2dArray starts;
    AcGePoint2dArray ends;
};

// The column box (0, 0)-(20, 50); the title strip above it to 80.
Border drawBorder(const Base& style, Column* column, AcGiRegenType regen = kAcGiStandardDisplay)
{
    Border border;
    vdhost::GiDisplayContext context(border.list);
    // Set before the draw call because the style decides by the regeneration type whether it
    // draws; the tests pass kAcGiHideOrShadeCommand to get an empty list.
    context.setRegenType(regen);
    // Only the column box is passed in. The strip's top at 80 follows from the style's default
    // title height of 30 above the box's upper edge at 50, so a style with another title height
    // would need other expected corners.
    style.drawColumnBorder(&context.worldDraw(), nullptr, column, AcGePoint2d(0.0, 0.0), AcGePoint2d(20.0, 50.0),
                           border.marker, border.starts, border.ends);
    return border;
}

// Gives the placeholder text for a string value, to be embedded in a title's content. The name has
// to match one that connectToTitleData registers, or no value is found for it when the title is
// drawn.
CString token(const wchar_t* name)
{
    std::unique_ptr<VdStValue> value(vdstDefaultValue(VdSt::kValueString, name, nullptr));
    return value->formatString();
}

// The returned pointers point into the list passed in, so that list must outlive them; callers
// keep the Border in a local variable for this reason.
std::vector<const vdhost::GiPrimitive*> texts(const vdhost::GiDisplayList& list)
{
    std::vector<const vdhost::GiPrimitive*> found;
    for (const vdhost::GiPrimitive& primitive : list)
        if (primitive.kind == vdhost::GiPrimitive::kText)
            found.push_back(&primitive);
    return found;
}

TEST(BoreholeViewColumnStyle, BorderAndTitleStripTakeEightMarkers)
{
    Base style;
    Column column(Column::kElement);
    // Entries 0 to 3 are the column box and 4 to 7 the title strip, each from its lower left
    // corner upward and round clockwise. The edge at y 50 belongs to both boxes and is recorded
    // twice, in opposite directions.
    const AcGePoint2d corners[] = {{0, 0}, {0, 50}, {20, 50}, {20, 0}, {0, 50}, {0, 80}, {20, 80}, {20, 50}};
    const struct
    {
        bool columnBorder;
        bool titleBorder;
        int first; // index into corners of the first recorded side's start
        int sides;
    } cases[] = {{true, true, 0, 8}, {false, true, 4, 4}, {true, false, 0, 4}, {false, false, 0, 0}};
    // One style serves the whole loop, so each pass sets both switches and nothing carries over
    // from the case before.
    for (const auto& c : cases)
    {
        style.displayColumnBorder()->setVisible(c.columnBorder ? 1 : 0);
        style.displayTitleBorder()->setVisible(c.titleBorder ? 1 : 0);
        const Border border = drawBorder(style, &column);
        // A fatal check, since the loop below indexes both arrays up to c.sides.
        ASSERT_EQ(border.starts.length(), c.sides);
        ASSERT_EQ(border.ends.length(), c.sides);
        EXPECT_EQ(border.marker, 1 + c.sides);
        for (int i = 0; i < c.sides; ++i)
        {
            // Integer division finds the box and the remainder the corner in it. With first 4 and
            // i 3 the sum is 7: box 4, k 3, so the side runs from corners[7] (20, 50) to
            // corners[4] (0, 50). The % 4 on the end corner closes each box on itself instead of
            // running on into the next one.
            const int box = (c.first + i) / 4 * 4;
            const int k = (c.first + i) % 4;
            EXPECT_EQ(border.starts[i], corners[box + k]) << i;
            EXPECT_EQ(border.ends[i], corners[box + (k + 1) % 4]) << i;
        }
        // Each recorded side was drawn with its own marker.
        std::vector<Adesk::GsMarker> markers;
        // Texts are skipped, because the title has its own switch, which this test leaves alone;
        // the case with both borders off therefore expects no polylines, not an empty list.
        for (const vdhost::GiPrimitive& primitive : border.list)
            if (primitive.kind == vdhost::GiPrimitive::kPolyline)
                markers.push_back(primitive.traits.marker);
        ASSERT_EQ(markers.size(), static_cast<size_t>(c.sides));
        for (int i = 0; i < c.sides; ++i)
            EXPECT_EQ(markers[i], i + 1);
    }

    // Outside a plan view nothing is drawn.
    style.displayColumnBorder()->setVisible(1);
    // The last case left both borders off. With the column border switched on again, a list
    // without lines can only come from the regeneration type.
    const Border hidden = drawBorder(style, &column, kAcGiHideOrShadeCommand);
    EXPECT_TRUE(hidden.list.empty());
    EXPECT_EQ(hidden.marker, 1);
}

// Adds nothing to GeologyTest; the separate name is needed because GoogleTest does not let TEST
// and TEST_F share one suite name, and the tests below need the fixture's database.
class BoreholeViewColumnStyleFilingTest : public GeologyTest
{
};

// The title stands at the strip's centre (10, 65), reads upward and names the column's type,
// its description and the style; a hidden column's title is drawn as well (the border does
// not look at the column's visibility).
TEST_F(BoreholeViewColumnStyleFilingTest, TitleTokensNameTheColumnAndTheStyle)
{
    Base style;
    // Wide enough for the title on one line (the box stays 20 wide).
    style.setWidth(200.0);
    style.setName(L"Колонка 1");
    // Each token is replaced while the title is drawn, and the plain text between them stays. For
    // a kGraph column the result is the type's name, then the description set below, then the
    // style's name, parted by slashes.
    style.setTitleTextContent(token(L"Тип колонки") + L" / " + token(L"Описание колонки") + L" / " +
                              token(L"Стиль колонки"));
    const struct
    {
        Column::ColumnType type;
        const wchar_t* expected;
    } cases[] = {{Column::kAquifer, L"Водоносный горизонт / справа / Колонка 1"},
                 {Column::kElement, L"ИГЭ / справа / Колонка 1"},
                 {Column::kGraph, L"Графики зондирования / справа / Колонка 1"}};
    for (const auto& c : cases)
    {
        Column column(c.type);
        column.setDescription(L"справа");
        column.setVisibility(0);
        const Border border = drawBorder(style, &column);
        const auto found = texts(border.list);
        ASSERT_EQ(found.size(), 1u);
        // Comparing the whole string in a single primitive also shows that the title was not
        // wrapped, which is what the width of 200 is for.
        EXPECT_EQ(found[0]->text, std::wstring(c.expected));
        EXPECT_NEAR(found[0]->direction.x, 0.0, 1e-12);
        EXPECT_NEAR(found[0]->direction.y, 1.0, 1e-12);
        // The text's box is centred on the strip.
        AcGePoint3d centre(0, 0, 0);
        // Each point is divided by the point count before it is added, so the sum is the mean of
        // the box's points, whatever their order. The expected mean is half of 20 across and
        // halfway between 50 and 80 upward.
        for (const AcGePoint3d& p : found[0]->points)
            centre += p.asVector() / static_cast<double>(found[0]->points.size());
        EXPECT_NEAR(centre.x, 10.0, 0.5);
        EXPECT_NEAR(centre.y, 65.0, 0.5);
    }
    // The title state is cleared after the title; the callback then gives no value.
    EXPECT_EQ(Base::title_state.column, nullptr);
    // title_state is static and so shared by all column styles. The columns above were locals of
    // the loop and are gone by now, so a pointer left in it would dangle and the next title
    // callback would read it.
    EXPECT_EQ(Base::title_state.style, nullptr);
    VdStFeatureData data;
    Base::connectToTitleData(data);
    // Type, description and style make the three values; the check is fatal because valueAt(0)
    // follows.
    ASSERT_EQ(data.valueCount(), 3);
    EXPECT_EQ(data.valueAt(0)->name(), CString(L"Тип колонки"));
    COleVariant value;
    // A return of 0 means that no value was given, and the variant must still be in the empty
    // state it was constructed in.
    EXPECT_EQ(data.getValue(L"Тип колонки", value, nullptr), 0);
    EXPECT_EQ(value.vt, VT_EMPTY);
}

// Each class registers its own layouts, once, also after a copy; the text style reaches them.
TEST(BoreholeViewColumnStyle, LayoutRegistryFollowsTheObject)
{
    VdDbGeologyBoreholeViewColumnStyleElement element;
    VdDbGeologyBoreholeViewColumnStyleProbe probe;
    VdDbGeologyBoreholeViewColumnStyleAquifer aquifer;
    VdDbGeologyBoreholeViewColumnStyleGraph graph;
    VdDbGeologyBoreholeViewColumnStyleConsistency consistency;
    // Copy construction is tried here and assignment below. Assigning twice would show a registry
    // that appends on each copy: probeCopy must still list three layouts, not six or nine.
    VdDbGeologyBoreholeViewColumnStyleElement elementCopy(element);
    VdDbGeologyBoreholeViewColumnStyleProbe probeCopy;
    probeCopy = probe;
    probeCopy = probe;
    const struct
    {
        const Base* style;
        std::vector<const VdRsLabelLayout*> layouts;
        std::vector<const wchar_t*> names;
        // The number of values and of anchor points that each layout of the style offers; the same
        // pair applies to all three layouts of the probe style.
        int values;
        int anchors;
    } cases[] = {
        {&element, {&element.layoutLabel()}, {L"Подпись элемента"}, 16, 9},
        {&elementCopy, {&elementCopy.layoutLabel()}, {L"Подпись элемента"}, 16, 9},
        {&probeCopy,
         {&probeCopy.layoutGroundBroken(), &probeCopy.layoutGroundNormal(), &probeCopy.layoutWater()},
         {L"Проба грунта с нарушенной структурой", L"Проба грунта с ненарушенной структурой", L"Проба воды"},
         3,
         3},
        {&aquifer, {&aquifer.layoutLabel()}, {L"Подпись горизонта"}, 4, 3},
        {&graph, {&graph.layoutLabel()}, {L"Данные зондирования"}, 2, 2},
        {&consistency, {}, {}, 0, 0},
    };
    for (const auto& c : cases)
    {
        // Fatal, because the loop uses the style's own count to index the expected layouts. The
        // consistency style has none, so its loop body does not run.
        ASSERT_EQ(c.style->layoutCount(), static_cast<int>(c.layouts.size()));
        for (int i = 0; i < c.style->layoutCount(); ++i)
        {
            // Compares addresses, not contents: a copy whose registry still pointed at the layouts
            // of its source would fail here, and would dangle once the source was destroyed.
            EXPECT_EQ(c.style->layoutObjectAt(i), c.layouts[i]);
            EXPECT_EQ(c.style->layoutNameAt(i), CString(c.names[i]));
            const VdStFeatureData& data = c.layouts[i]->featureData();
            EXPECT_EQ(data.valueCount(), c.values) << i;
            EXPECT_EQ(data.locationCount(), c.anchors) << i;
            // Outside drawing no object is current: no value, no point.
            COleVariant value;
            EXPECT_EQ(data.getValue(data.valueAt(0)->name(), value, nullptr), 0);
            AcGePoint2d point;
            // getLocation takes a location's number, not its index, hence the conversion through
            // locationNumber(0).
            EXPECT_EQ(data.getLocation(data.locationNumber(0), point, nullptr), 0);
        }
    }
}

TEST(BoreholeViewColumnStyle, DefaultsOfTheClasses)
{
    const Base base;
    const VdDbGeologyBoreholeViewColumnStyleElement element;
    const VdDbGeologyBoreholeViewColumnStyleConsistency consistency;
    const VdDbGeologyBoreholeViewColumnStyleProbe probe;
    const VdDbGeologyBoreholeViewColumnStyleAquifer aquifer;
    const VdDbGeologyBoreholeViewColumnStyleGraph graph;
    const struct
    {
        const Base* style;
        double width;
        const wchar_t* title;
        // Names of the components the class adds after the three of the base, in index order.
        // Comparison goes by character code: the graph's grid component starts with U+0043, the
        // Latin letter, followed by Cyrillic ones.
        std::vector<const wchar_t*> components;
    } cases[] = {
        {&base, 20.0, L"Заголовок", {}},
        {&element, 60.0, L"ИГЭ", {L"Границы элемента", L"Подпись элемента", L"Штриховка элемента", L"Подложка элемента"}},
        {&consistency, 15.0, L"Консистенция", {L"Границы штриховки", L"Штриховка"}},
        {&probe,
         15.0,
         L"Пробы",
         {L"Линия пробы", L"Проба грунта с нарушенной структурой - Знак",
          L"Проба грунта с нарушенной структурой - Подпись", L"Проба грунта с ненарушенной структурой - Знак",
          L"Проба грунта с ненарушенной структурой - Подпись", L"Проба воды - Знак", L"Проба воды - Подпись"}},
        {&aquifer, 15.0, L"Водоносный горизонт", {L"Линия горизонта", L"Знак горизонта", L"Подпись горизонта"}},
        {&graph,
         15.0,
         L"Графики зондирования",
         {L"График лобового сопротивления", L"График бокового сопротивления", L"\u0043етка", L"Подписи графиков"}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.style->width(), c.width);
        EXPECT_EQ(c.style->titleTextContent(), CString(c.title));
        EXPECT_EQ(c.style->titleHeight(), 30.0);
        EXPECT_EQ(c.style->titleTextHeight(), 2.0);
        EXPECT_EQ(c.style->titleTextDirection(), AcGeVector3d::kYAxis);
        // The base's three components come first, so a class's own begin at index 3. The element
        // style has 3 + 4 = 7, the number the test of six-component drawings relies on.
        ASSERT_EQ(c.style->displayStyle2dCount(), 3 + static_cast<int>(c.components.size())) << c.title;
        EXPECT_EQ(c.style->displayStyle3dCount(), 0);
        const wchar_t* const baseNames[3] = {L"Граница полоски", L"Граница заголовка", L"Текст заголовка"};
        const Adesk::UInt16 baseColors[3] = {5, 5, 7};
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(c.style->displayStyle2dAt(i)->name(), CString(baseNames[i]));
            EXPECT_EQ(c.style->displayStyle2dAt(i)->color().colorIndex(), baseColors[i]);
        }
        for (size_t i = 0; i < c.components.size(); ++i)
        {
            // The offset of 3 skips the base's components; inserting one before the others would
            // shift each class's indices and the order in which they are filed.
            const VdRsDisplayStyle* component = c.style->displayStyle2dAt(3 + static_cast<int>(i));
            EXPECT_EQ(component->name(), CString(c.components[i])) << c.title << " " << i;
            EXPECT_EQ(component->visible(), 1);
            EXPECT_EQ(component->isHidden(), 0);
        }
    }
    // The consistency hatches: one per consistency, solid.
    ASSERT_EQ(consistency.displayHatchStyle2dCount(), 7);
    EXPECT_EQ(consistency.displayHatchRunplastic()->name(), CString(L"Текучепластичная"));
    EXPECT_EQ(consistency.displayHatchSolid()->hatchName(), CString(L"SOLID"));
    // The graph's steps and grid texts are set by the constructor.
    EXPECT_EQ(graph.gridElevationStep(), 1.0);
    EXPECT_EQ(graph.gridResistanceStep(), 1.0);
    EXPECT_EQ(graph.showGridText(), 1);
    // Signs of 1 at (1.5, 0.5).
    EXPECT_EQ(probe.signWaterSize(), 1.0);
    EXPECT_EQ(probe.signGroundNormalOffsetX(), 1.5);
    EXPECT_EQ(aquifer.signOffsetY(), 0.5);
    // The default layouts come with createDefault only.
    EXPECT_EQ(const_cast<VdDbGeologyBoreholeViewColumnStyleElement&>(element).layoutLabel().count(), 0);
}

// A style of the class in a non-default state, and a second one in another state.
struct FilingCase
{
    // Printed with failures, and also compared with "base" in the round trip test to choose which
    // parent part to write, so that name must not change alone.
    const char* what;
    // Returns a new object that the caller owns: it goes either to the database through addObject
    // or into a unique_ptr.
    std::function<Base*()> make;
    // The functions cast the style down without a check, so each may only be given an object from
    // the make of its own case.
    std::function<void(Base&)> change;
    // A version number of the class's own part that its reader must refuse. The graph's is 1 while
    // the others' is 2; raising a class's filed version means raising this as well.
    Adesk::UInt32 newer;
};

// The order counts: ClonesAndCopiesOfEveryClass skips index 0, the base, and takes its style of a
// foreign class from index 1 or 2.
std::vector<FilingCase> filingCases()
{
    return {
        {"base", [] { return new Base; },
         [](Base& s) {
             s.setWidth(33.0);
             s.setTitleHeight(12.0);
             s.setTitleTextHeight(3.5);
             s.setTitleTextContent(L"Колонка");
             s.setTitleTextDirection(AcGeVector3d::kXAxis);
         },
         2},
        {"element", [] { return new VdDbGeologyBoreholeViewColumnStyleElement; },
         [](Base& s) {
             auto& e = static_cast<VdDbGeologyBoreholeViewColumnStyleElement&>(s);
             // The constructor leaves the layout empty; createDefault fills it, so that layout
             // contents take part in the round trip too.
             e.createDefault();
             e.setUseClassGroundColor(0);
             e.setWidth(45.0);
         },
         2},
        {"consistency", [] { return new VdDbGeologyBoreholeViewColumnStyleConsistency; },
         [](Base& s) {
             auto& c = static_cast<VdDbGeologyBoreholeViewColumnStyleConsistency&>(s);
             // This class has no layouts to fill, so a hatch name and a component's visibility
             // make the difference from a fresh style.
             c.displayHatchPlastic()->setHatchName(L"ANSI31");
             c.displayBorder()->setVisible(0);
         },
         2},
        {"probe", [] { return new VdDbGeologyBoreholeViewColumnStyleProbe; },
         [](Base& s) {
             auto& p = static_cast<VdDbGeologyBoreholeViewColumnStyleProbe&>(s);
             p.createDefault();
             p.setSignWaterSize(2.0);
             p.setSignGroundBrokenOffsetY(-1.0);
         },
         2},
        {"aquifer", [] { return new VdDbGeologyBoreholeViewColumnStyleAquifer; },
         [](Base& s) {
             auto& a = static_cast<VdDbGeologyBoreholeViewColumnStyleAquifer&>(s);
             a.createDefault();
             a.setSignSize(2.0);
         },
         2},
        {"graph", [] { return new VdDbGeologyBoreholeViewColumnStyleGraph; },
         [](Base& s) {
             auto& g = static_cast<VdDbGeologyBoreholeViewColumnStyleGraph&>(s);
             g.createDefault();
             g.setGridResistanceStep(2.0);
             g.setShowGridText(0);
         },
         1},
    };
}

TEST_F(BoreholeViewColumnStyleFilingTest, EveryClassRoundTripsAndRefusesNewerVersions)
{
    for (const FilingCase& c : filingCases())
    {
        // No unique_ptr here: the database takes the object over in addObject, and it is reached
        // through its id afterwards.
        Base* changed = c.make();
        changed->setName(L"Изменённый");
        c.change(*changed);
        const AcDbObjectId sourceId = addObject(changed);
        const AcDbObjectId targetId = addObject(c.make());
        AcDbObjectPointer<Base> source(sourceId, AcDb::kForRead);
        AcDbObjectPointer<Base> target(targetId, AcDb::kForWrite);
        checkRefusedReads(*source, *target, c.what);

        const std::vector<std::uint8_t> before = filed(*target);
        // If the two styles filed alike from the start, the equality after the read would prove
        // nothing.
        ASSERT_NE(before, filed(*source)) << c.what;
        ASSERT_EQ(readInto(*target, filed(*source)), Acad::eOk) << c.what;
        // The layouts take the style's text style.
        target->setTextStyle(sourceId);
        // The source's id is no text style; it merely serves as a recognisable id, since the check
        // is only whether the style hands it on to each of its layouts.
        for (int i = 0; i < target->layoutCount(); ++i)
            EXPECT_EQ(target->layoutObjectAt(i)->textStyle().value(), sourceId) << c.what;
        // The borrowed id has to go before the comparison, which is about the state that was read
        // and not about the setter.
        target->setTextStyle(source->textStyle());
        EXPECT_EQ(filed(*target), filed(*source)) << c.what;
        EXPECT_EQ(target->width(), source->width()) << c.what;
        // The layouts read are still this object's, connected to its callbacks.
        for (int i = 0; i < target->layoutCount(); ++i)
            EXPECT_NE(target->layoutObjectAt(i)->featureData().featureGetValueFunc(), nullptr) << c.what;

        // The class's own part written with a newer version: 301, nothing changed.
        std::unique_ptr<Base> blank(c.make());
        // Builds a record by hand: the parent part as it is normally written, then the refused
        // version number and one double in place of the class's own data. The qualified calls
        // below bypass virtual dispatch; a plain dwgOutFields would write the class's own part as
        // well.
        vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
        if (std::string(c.what) == "base")
            ASSERT_EQ(blank->VdDbObjectStyle::dwgOutFields(&out), Acad::eOk);
        else
            ASSERT_EQ(blank->Base::dwgOutFields(&out), Acad::eOk);
        out.writeUInt32(c.newer);
        out.writeDouble(1.0);
        // Taken just before the read, so that a reader which changed fields of the parent part
        // before refusing the version would show up.
        const std::vector<std::uint8_t> kept = filed(*target);
        EXPECT_EQ(readInto(*target, out.bytes()), Acad::eMakeMeProxy) << c.what;
        EXPECT_EQ(filed(*target), kept) << c.what;
    }
}

// clone and copyFrom give a style of the same class that files alike and has its own layouts;
// copyFrom refuses null and a style of another class.
TEST_F(BoreholeViewColumnStyleFilingTest, ClonesAndCopiesOfEveryClass)
{
    const std::vector<FilingCase> cases = filingCases();
    for (size_t i = 1; i < cases.size(); ++i)
    {
        const FilingCase& c = cases[i];
        std::unique_ptr<Base> source(c.make());
        // The source is moved off its defaults first; otherwise a copy that did nothing would file
        // alike as well.
        c.change(*source);
        std::unique_ptr<AcRxObject> clone(source->clone());
        // copy is a view into clone, which keeps the ownership; the cast gives null if the object
        // is no column style.
        auto* copy = Base::cast(clone.get());
        ASSERT_NE(copy, nullptr) << c.what;
        // The cast accepts any class derived from the base, so the exact class is compared too; a
        // clone that lost its derived part would fail here.
        EXPECT_EQ(copy->isA(), source->isA()) << c.what;
        EXPECT_EQ(filed(*copy), filed(*source)) << c.what;
        std::unique_ptr<Base> target(c.make());
        EXPECT_EQ(target->copyFrom(source.get()), Acad::eOk) << c.what;
        EXPECT_EQ(filed(*target), filed(*source)) << c.what;
        for (int k = 0; k < target->layoutCount(); ++k)
            EXPECT_NE(target->layoutObjectAt(k), source->layoutObjectAt(k)) << c.what;
        EXPECT_EQ(target->copyFrom(nullptr), Acad::eNullObjectPointer) << c.what;
        // Picks a class that differs from the one under test: for the element style at index 1 the
        // consistency style at 2, for the others the element style.
        std::unique_ptr<Base> other(cases[i == 1 ? 2 : 1].make());
        EXPECT_EQ(target->copyFrom(other.get()), Acad::eNotThatKindOfClass) << c.what;
        // Checked after both refusals: neither may have touched the target.
        EXPECT_EQ(filed(*target), filed(*source)) << c.what;
    }
}

// An element column style of the drawings made before the background component: six plan
// components. Reading it appends "Подложка элемента", visible; seven stay seven.
class SixComponentElementStyle : public VdDbGeologyBoreholeViewColumnStyleElement
{
public:
    // Removes whatever component is last, so it drops the background on the first call (seven to
    // six) and the one before it on the second (six to five). The derived class exists to reach
    // the array.
    void dropBackground()
    {
        // Deleted while the array still gives the pointer, then taken out at once, so that the
        // style's destructor does not meet a deleted component.
        delete m_arrDisplayStyles2d.last();
        m_arrDisplayStyles2d.removeLast();
    }
};

TEST_F(BoreholeViewColumnStyleFilingTest, AnElementStyleWithSixComponentsGainsTheBackground)
{
    SixComponentElementStyle old;
    // Hidden so that the check after the read can tell stored components from the visible defaults
    // of a new style.
    old.displayStyle2dAt(VdDbGeologyBoreholeViewColumnStyleElement::kDisplayHatch)->setVisible(0);
    old.dropBackground();
    ASSERT_EQ(old.displayStyle2dCount(), 6);
    vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
    ASSERT_EQ(old.dwgOutFields(&out), Acad::eOk);

    VdDbGeologyBoreholeViewColumnStyleElement style;
    // The reader's own background is hidden beforehand, so finding it visible afterwards shows
    // that the read replaced it with a new one.
    style.displayBackground()->setVisible(0);
    vdhost::DwgMemoryFiler in(AcDb::kFileFiler, db);
    in.setBytes(out.bytes());
    ASSERT_EQ(style.dwgInFields(&in), Acad::eOk);
    ASSERT_EQ(style.displayStyle2dCount(), 7);
    EXPECT_EQ(style.displayBackground()->name(), CString(L"Подложка элемента"));
    EXPECT_EQ(style.displayBackground()->visible(), 1);
    EXPECT_EQ(style.displayHatch()->visible(), 0);

    // Writes the upgraded style and reads it again: with seven components stored nothing may be
    // appended, or the count would grow to eight.
    vdhost::DwgMemoryFiler again(AcDb::kFileFiler, db);
    ASSERT_EQ(style.dwgOutFields(&again), Acad::eOk);
    VdDbGeologyBoreholeViewColumnStyleElement seven;
    vdhost::DwgMemoryFiler in7(AcDb::kFileFiler, db);
    in7.setBytes(again.bytes());
    ASSERT_EQ(seven.dwgInFields(&in7), Acad::eOk);
    EXPECT_EQ(seven.displayStyle2dCount(), 7);

    // Fewer components than the class draws with are refused rather than read.
    old.dropBackground();
    vdhost::DwgMemoryFiler five(AcDb::kFileFiler, db);
    // Writing five components succeeds; the refusal is the reader's job.
    ASSERT_EQ(old.dwgOutFields(&five), Acad::eOk);
    auto* target = new VdDbGeologyBoreholeViewColumnStyleElement;
    const AcDbObjectId targetId = addObject(target);
    AcDbObjectPointer<VdDbGeologyBoreholeViewColumnStyleElement> open(targetId, AcDb::kForWrite);
    // The refused read must leave the style as it was, with its seven components, so its bytes are
    // kept for comparison.
    const std::vector<std::uint8_t> kept = filed(*open);
    EXPECT_NE(readInto(*open, five.bytes()), Acad::eOk);
    EXPECT_EQ(filed(*open), kept);
}
} // namespace
} // namespace vdDbGeologyBoreholeViewColumnStyleTest
