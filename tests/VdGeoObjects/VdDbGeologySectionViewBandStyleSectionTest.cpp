// The section-data band style of geological section views: its defaults and display
// components, the registered layouts, the three default contents, copying (copyFrom refusing
// null and other classes), the filing of versions 1 and 2 and of newer ones, and the band
// styles a new drawing gets once the classes are registered (and not before).

#include "GeologyTestSupport.h"

#include "VdDbGeologySectionViewBandStyleSection.h"
#include "VdDbTreeNode.h"
#include "VdGoStyleManager.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdStValue.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vdDbGeologySectionViewBandStyleSectionTest
{
namespace
{
// Builds the expected text of a label by formatting the store's own default value for that type
// and name, so the tests don't repeat the token's spelling. When there is no default value the
// result is an empty string, and a comparison with real label contents then fails instead of
// crashing.
CString token(VdSt::ValueType type, const wchar_t* name)
{
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    return value ? value->formatString() : CString();
}

class BandStyleSectionTest : public GeologyTest
{
};

using Style = VdDbGeologySectionViewBandStyleSection;

// The filed bytes serve as a snapshot of a style: two equal vectors mean that every filed field
// agrees. What is not filed, such as the registration of the layouts, does not show here and needs
// its own checks. A failed write is reported through EXPECT, since ASSERT cannot be used in a
// function that returns a value.
std::vector<std::uint8_t> filedStyle(const Style& style)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(style.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// The base style's part of the style, then the section-data version as given and, for version 2
// and above, both layouts.
std::vector<std::uint8_t> styleRecord(const Style& style, Adesk::UInt32 version)
{
    vdhost::DwgMemoryFiler filer;
    // The qualified name switches off virtual dispatch, so only the base class's part is written.
    // A plain call would run the section-data override and put its version and layouts into the
    // stream as well.
    EXPECT_EQ(style.VdDbGeologySectionViewBandStyle::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
    // A version 1 record ends after its number. Version 3 gets the same body as version 2, so the
    // number is the only thing a reader can refuse it for.
    if (version >= 2)
    {
        // The callers' styles are not declared const, so taking constness away for the layout
        // accessors is well defined.
        auto& source = const_cast<Style&>(style);
        // The borehole layout has to come before the distance layout: the byte comparison with a
        // really filed style depends on it, and so does the cut record, which loses its end.
        source.layoutBorehole().dwgOutFields(&filer);
        source.layoutDistance().dwgOutFields(&filer);
    }
    return filer.bytes();
}

// A style with every base field away from its default and the default contents.
void changeEverything(Style& style, const AcDbObjectId& textStyle)
{
    // Gives the style something to lose beyond the base fields: three distance entities and a
    // visible distance component, where a new style has none and hides it.
    style.createDefaultDistance();
    style.setHeight(12.5);
    style.setTextStyle(textStyle);
    style.setTitleWidth(61.0);
    style.setTitleOffset(2.5);
    style.setTitleTextHeight(3.5);
    style.setTitleTextStyle(textStyle);
    style.setTitleTextContent(L"Полоса <[Тип полоски]>");
}

// Version 2 reads back whole; a style stored as version 1 reads its base part and keeps its
// layouts as constructed (no components); a newer version of the style or of the base answers
// 301 and changes nothing.
TEST_F(BandStyleSectionTest, FilingVersionsOneAndTwoAndNewer)
{
    Style source;
    // The model space id is no text style. It serves as a valid id that differs from the standard
    // text style, and the checks below expect it back unchanged.
    changeEverything(source, db->modelSpaceId());
    const std::vector<std::uint8_t> bytes = filedStyle(source);
    // Proves the hand-built record against the real writer. The version 1 and version 3 streams
    // come from the same helper and can be relied on only if this holds.
    EXPECT_EQ(bytes, styleRecord(source, 2));

    Style read;
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(bytes);
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_DOUBLE_EQ(read.height(), 12.5);
    EXPECT_DOUBLE_EQ(read.titleWidth(), 61.0);
    EXPECT_DOUBLE_EQ(read.titleOffset(), 2.5);
    EXPECT_DOUBLE_EQ(read.titleTextHeight(), 3.5);
    EXPECT_EQ(read.textStyle(), db->modelSpaceId());
    EXPECT_EQ(read.titleTextStyle(), db->modelSpaceId());
    EXPECT_STREQ(read.titleTextContent(), L"Полоса <[Тип полоски]>");
    EXPECT_EQ(read.layoutDistance().count(), 3);
    // A new style has 0 here, so the 1 can only have come from the stream.
    EXPECT_EQ(read.displayDistance()->visible(), 1);
    ASSERT_EQ(read.layoutCount(), 2); // the registration is the constructor's, not read
    // Filing the style again covers the fields not compared one by one above, the contents of the
    // layouts among them.
    EXPECT_EQ(filedStyle(read), bytes);

    Style old;
    vdhost::DwgMemoryFiler oldFiler;
    // The source has three distance entities but the version 1 record leaves them out, while its
    // base part still carries the changed height of 12.5.
    oldFiler.setBytes(styleRecord(source, 1));
    ASSERT_EQ(old.dwgInFields(&oldFiler), Acad::eOk);
    EXPECT_DOUBLE_EQ(old.height(), 12.5);
    EXPECT_STREQ(old.titleTextContent(), L"Полоса <[Тип полоски]>");
    EXPECT_EQ(old.layoutBorehole().count(), 0);
    EXPECT_EQ(old.layoutDistance().count(), 0);

    // The base's version stands right after the object style's part.
    vdhost::DwgMemoryFiler newerBase;
    // The stream stops right after the base version number, so a reader has to judge the number
    // before it reads on. Otherwise it would run into the end of the data and not answer 301.
    EXPECT_EQ(source.VdDbObjectStyle::dwgOutFields(&newerBase), Acad::eOk);
    newerBase.writeUInt32(2);
    // A record whose distance layout is cut short: the borehole layout before it was read.
    std::vector<std::uint8_t> cut = styleRecord(source, 2);
    // The bytes come off the end, so the base part and the borehole layout stay readable. A reader
    // that filled the style as it went would have changed it by the time it failed, which the
    // snapshot comparison below would show.
    cut.resize(cut.size() - 12);
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> stream;
        Acad::ErrorStatus status; // eOk: any failure
    };
    const Case cases[] = {{"section-data version 3", styleRecord(source, 3), static_cast<Acad::ErrorStatus>(301)},
                          {"base version 2", newerBase.bytes(), static_cast<Acad::ErrorStatus>(301)},
                          {"distance layout cut short", cut, Acad::eOk}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Style target;
        // 7.0 is neither the default 10.0 nor the stream's 12.5, so a failed read that resets the
        // style shows up just as a partly applied one does.
        target.setHeight(7.0);
        const std::vector<std::uint8_t> before = filedStyle(target);
        const Acad::ErrorStatus es = readInto(target, c.stream);
        if (c.status != Acad::eOk)
            EXPECT_EQ(es, c.status);
        else
            EXPECT_NE(es, Acad::eOk);
        EXPECT_EQ(filedStyle(target), before);
        EXPECT_EQ(target.layoutBorehole().count(), 0);
    }
}

// copyFrom takes a style of its class and refuses null (15) and another class (46), changing
// nothing; clone makes a copy of the same fields.
TEST_F(BandStyleSectionTest, CopyFromAndClone)
{
    Style source;
    changeEverything(source, db->modelSpaceId());
    Style target;
    const std::vector<std::uint8_t> before = filedStyle(target);
    // An object of the direct parent class: sharing the base part is not enough for copyFrom.
    VdDbGeologySectionViewBandStyle base;
    EXPECT_EQ(target.copyFrom(nullptr), Acad::eNullObjectPointer);
    // The number is checked apart from the name, so a renumbered status enum fails here even
    // though the comparison by name still passes.
    EXPECT_EQ(static_cast<int>(Acad::eNullObjectPointer), 15);
    EXPECT_EQ(target.copyFrom(&base), Acad::eNotThatKindOfClass);
    EXPECT_EQ(static_cast<int>(Acad::eNotThatKindOfClass), 46);
    // One comparison covers both refusals, because the snapshot was taken before the first of
    // them.
    EXPECT_EQ(filedStyle(target), before);
    ASSERT_EQ(target.copyFrom(&source), Acad::eOk);
    EXPECT_EQ(filedStyle(target), filedStyle(source));
    // Copying must leave the two registered entries alone. Registering the layouts once more would
    // give 4.
    EXPECT_EQ(target.layoutCount(), 2);

    // The caller owns the clone. The cast below only gives a typed view of it, so the unique_ptr
    // has to outlive that pointer.
    std::unique_ptr<AcRxObject> clone(source.clone());
    auto* copy = Style::cast(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(filedStyle(*copy), filedStyle(source));
    // Equal bytes would not reveal a registration that still points at the source's layout, so the
    // address is compared.
    EXPECT_EQ(copy->layoutObjectAt(1), &copy->layoutDistance());
}

TEST_F(BandStyleSectionTest, ANewStyleHoldsItsDefaultsAndEmptyLayouts)
{
    VdDbGeologySectionViewBandStyleSection style;
    EXPECT_DOUBLE_EQ(style.height(), 10.0);
    EXPECT_STREQ(style.titleTextContent(), L"Данные разреза");
    EXPECT_DOUBLE_EQ(style.titleWidth(), 80.0);
    EXPECT_DOUBLE_EQ(style.titleOffset(), 5.0);
    EXPECT_DOUBLE_EQ(style.titleTextHeight(), 2.0);
    EXPECT_EQ(style.textStyle(), vdstStandardTextStyleId());
    EXPECT_EQ(style.titleTextStyle(), vdstStandardTextStyleId());
    struct Case
    {
        VdRsDisplayStyle* component;
        const wchar_t* name;
        int visible;
        int colorIndex; // 0: the component's default colour
    };
    const Case cases[] = {{style.displayBandBorder(), L"Граница полоски", 1, 5},
                          {style.displayTitleBorder(), L"Граница заголовка", 1, 5},
                          {style.displayTitleText(), L"Текст заголовка", 1, 7},
                          {style.displayBorehole(), L"Выработка", 1, 0},
                          {style.displayDistance(), L"Расстояния", 0, 0}};
    // The table names five components, and the count makes an added one fail until it is listed
    // here.
    ASSERT_EQ(style.displayStyle2dCount(), 5);
    for (const Case& c : cases)
    {
        ASSERT_NE(c.component, nullptr);
        EXPECT_STREQ(c.component->name(), c.name);
        EXPECT_EQ(c.component->visible(), c.visible) << std::wstring(c.name);
        if (c.colorIndex != 0)
        {
            EXPECT_EQ(c.component->color().colorIndex(), c.colorIndex) << std::wstring(c.name);
        }
    }
    ASSERT_EQ(style.layoutCount(), 2);
    EXPECT_STREQ(style.layoutNameAt(0), L"Выработка");
    EXPECT_STREQ(style.layoutNameAt(1), L"Расстояния");
    // The registry hands out the addresses of the style's own members, not copies, with the
    // borehole layout at index 0 and the distance layout at index 1.
    EXPECT_EQ(style.layoutObjectAt(0), &style.layoutBorehole());
    EXPECT_EQ(style.layoutObjectAt(1), &style.layoutDistance());
    EXPECT_EQ(style.layoutBorehole().count(), 0);
    EXPECT_EQ(style.layoutDistance().count(), 0);
}

TEST_F(BandStyleSectionTest, TheDefaultContentsLabelBoreholesAndDistances)
{
    VdDbGeologySectionViewBandStyleSection style;
    style.createDefault();
    style.createDefaultElevation(); // made anew, not added twice
    ASSERT_EQ(style.layoutBorehole().count(), 1);
    ASSERT_EQ(style.layoutDistance().count(), 3);
    struct Text
    {
        VdRsLabelEntity* entity;
        const wchar_t* name;
        Adesk::UInt32 anchor;
        CString contents;
    };
    // The entity pointers belong to the layouts of this style and are used only before
    // createDefaultDistance below makes contents anew.
    const Text texts[] = {
        {style.layoutBorehole().at(0), L"Отметка (Текст)", 51, token(VdSt::kValueElevation, L"Абсолютная отметка")},
        {style.layoutDistance().at(0), L"Расстояние (Текст)", 14, token(VdSt::kValueDistance, L"Расстояние")}};
    for (const Text& t : texts)
    {
        VdRsLabelEntityText* text = t.entity->asText();
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->name(), t.name);
        EXPECT_EQ(text->anchorPoint().value(), t.anchor);
        EXPECT_STREQ(text->anchorEntity().value(), L"<ОБЪЕКТ>");
        EXPECT_STREQ(text->contents().value(), t.contents);
        EXPECT_DOUBLE_EQ(text->height().value(), 2.0);
        EXPECT_EQ(text->attachment().value(), 4u);
        EXPECT_EQ(text->color().value().colorIndex(), 7);
    }
    struct Line
    {
        int index;
        const wchar_t* name;
        Adesk::UInt32 start;
        Adesk::UInt32 end;
    };
    // Index 0 of the distance layout is the text checked above, so the two lines stand at 1 and 2.
    for (const Line& l : {Line{1, L"Начало (Отрезок)", 10, 16}, Line{2, L"Конец (Отрезок)", 12, 18}})
    {
        auto* line = dynamic_cast<VdRsLabelEntityLine*>(style.layoutDistance().at(l.index));
        ASSERT_NE(line, nullptr);
        EXPECT_STREQ(line->name(), l.name);
        EXPECT_EQ(line->startPointAnchorPoint().value(), l.start);
        EXPECT_EQ(line->useEndPointAnchor().value(), 1);
        EXPECT_EQ(line->endPointAnchorPoint().value(), l.end);
        EXPECT_EQ(line->color().value().colorIndex(), 7);
    }
    // The elevation default ran last, so boreholes show and distances are hidden although the
    // distance layout is filled.
    EXPECT_EQ(style.displayBorehole()->visible(), 1);
    EXPECT_EQ(style.displayDistance()->visible(), 0);
    // Switching to distances keeps the count at 3 and swaps the visibilities from 1 and 0 to 0 and
    // 1.
    style.createDefaultDistance();
    EXPECT_EQ(style.layoutDistance().count(), 3);
    EXPECT_EQ(style.displayBorehole()->visible(), 0);
    EXPECT_EQ(style.displayDistance()->visible(), 1);
}

// A copy has its own layouts, registered again; the text style reaches every layout.
TEST_F(BandStyleSectionTest, ACopyRegistersItsOwnLayouts)
{
    VdDbGeologySectionViewBandStyleSection style;
    style.createDefaultDistance();
    style.setHeight(12.0);
    // The registration holds addresses, so a plain memberwise copy would leave the new style
    // pointing into the old one.
    VdDbGeologySectionViewBandStyleSection copy(style);
    EXPECT_DOUBLE_EQ(copy.height(), 12.0);
    EXPECT_EQ(copy.displayDistance()->visible(), 1);
    ASSERT_EQ(copy.layoutCount(), 2);
    EXPECT_EQ(copy.layoutObjectAt(0), &copy.layoutBorehole());
    EXPECT_EQ(copy.layoutObjectAt(1), &copy.layoutDistance());
    EXPECT_EQ(copy.layoutDistance().count(), 3);
    // Assignment meets a style that has already registered its layouts, and the count must stay 2.
    copy = style;
    EXPECT_EQ(copy.layoutCount(), 2);
    const AcDbObjectId other = db->modelSpaceId();
    copy.setTextStyle(other);
    EXPECT_EQ(copy.layoutBorehole().textStyle().value(), other);
    EXPECT_EQ(copy.layoutDistance().textStyle().value(), other);
    // The source keeps its own text style, which shows that the two styles do not share a borehole
    // layout.
    EXPECT_NE(style.layoutBorehole().textStyle().value(), other);
}

// With the classes registered a new drawing's band styles folder holds the standard style,
// "Отметки" and "Расстояния", the last showing distances.
TEST_F(BandStyleSectionTest, ANewDrawingGetsThreeBandStylesOnceTheClassesAreRegistered)
{
    // Has to come before the lookups below, as the classes are registered in answer to this
    // message.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    const AcDbObjectId folder = VdGoStyleManager::styleRoot(VdGo::kStyleSectionViewBandSection, db);
    std::vector<std::wstring> keys;
    {
        // The inner scope closes the folder before it is opened again further down.
        AcDbObjectPointer<VdDbTreeNode> node(folder, AcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        for (int i = 0; i < node->count(); ++i)
        {
            CString key;
            AcDbObjectId id;
            node->at(i, key, id);
            keys.emplace_back(static_cast<const wchar_t*>(key));
        }
    }
    // Comparing whole vectors checks the order of the keys too, and that there is no fourth one.
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"Стандартный", L"Отметки", L"Расстояния"}));
    const AcDbObjectId standard = VdGoStyleManager::styleStandard(VdGo::kStyleSectionViewBandSection, db);
    EXPECT_EQ(VdGoStyleManager::styleType(standard), VdGo::kStyleSectionViewBandSection);
    // The number is the expected visibility of the distances. Boreholes are expected to have the
    // opposite, so 1 for the distances means 1 - 1 = 0 for the boreholes.
    for (const auto& [name, distances] : {std::pair{L"Стандартный", 0}, std::pair{L"Отметки", 0},
                                          std::pair{L"Расстояния", 1}})
    {
        AcDbObjectId id;
        {
            AcDbObjectPointer<VdDbTreeNode> node(folder, AcDb::kForRead);
            id = node->at(CString(name));
        }
        // Opening through the typed pointer also checks the class: an object of another class
        // would give an error status.
        AcDbObjectPointer<VdDbGeologySectionViewBandStyleSection> style(id, AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk) << std::wstring(name);
        // All three styles carry the distance entities, even the two that hide them, so the
        // standard styles are told apart by visibility and not by this count.
        EXPECT_EQ(style->layoutDistance().count(), 3) << std::wstring(name);
        EXPECT_EQ(style->displayDistance()->visible(), distances) << std::wstring(name);
        EXPECT_EQ(style->displayBorehole()->visible(), 1 - distances) << std::wstring(name);
    }
}
} // namespace
} // namespace vdDbGeologySectionViewBandStyleSectionTest
