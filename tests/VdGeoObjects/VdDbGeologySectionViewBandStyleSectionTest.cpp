// The section-data band style of geological section views as far as it is built: its defaults
// and display components, the registered layouts, the three default contents, copying, and the
// band styles a new drawing gets once the classes are registered (and not before).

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

#include "rx/acrxRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace vdDbGeologySectionViewBandStyleSectionTest
{
namespace
{
CString token(VdSt::ValueType type, const wchar_t* name)
{
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    return value ? value->formatString() : CString();
}

class BandStyleSectionTest : public GeologyTest
{
};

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
    EXPECT_EQ(style.displayBorehole()->visible(), 1);
    EXPECT_EQ(style.displayDistance()->visible(), 0);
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
    VdDbGeologySectionViewBandStyleSection copy(style);
    EXPECT_DOUBLE_EQ(copy.height(), 12.0);
    EXPECT_EQ(copy.displayDistance()->visible(), 1);
    ASSERT_EQ(copy.layoutCount(), 2);
    EXPECT_EQ(copy.layoutObjectAt(0), &copy.layoutBorehole());
    EXPECT_EQ(copy.layoutObjectAt(1), &copy.layoutDistance());
    EXPECT_EQ(copy.layoutDistance().count(), 3);
    copy = style;
    EXPECT_EQ(copy.layoutCount(), 2);
    const AcDbObjectId other = db->modelSpaceId();
    copy.setTextStyle(other);
    EXPECT_EQ(copy.layoutBorehole().textStyle().value(), other);
    EXPECT_EQ(copy.layoutDistance().textStyle().value(), other);
    EXPECT_NE(style.layoutBorehole().textStyle().value(), other);
}

// With the classes registered a new drawing's band styles folder holds the standard style,
// "Отметки" and "Расстояния", the last showing distances; unregistered, the folder stays empty.
TEST_F(BandStyleSectionTest, ANewDrawingGetsThreeBandStylesOnceTheClassesAreRegistered)
{
    VdDbGeologySectionViewBandStyle::rxInit();
    VdDbGeologySectionViewBandStyleSection::rxInit();
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    const AcDbObjectId folder = VdGoStyleManager::styleRoot(VdGo::kStyleSectionViewBandSection, db);
    std::vector<std::wstring> keys;
    {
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
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"Стандартный", L"Отметки", L"Расстояния"}));
    const AcDbObjectId standard = VdGoStyleManager::styleStandard(VdGo::kStyleSectionViewBandSection, db);
    EXPECT_EQ(VdGoStyleManager::styleType(standard), VdGo::kStyleSectionViewBandSection);
    for (const auto& [name, distances] : {std::pair{L"Стандартный", 0}, std::pair{L"Отметки", 0},
                                          std::pair{L"Расстояния", 1}})
    {
        AcDbObjectId id;
        {
            AcDbObjectPointer<VdDbTreeNode> node(folder, AcDb::kForRead);
            id = node->at(CString(name));
        }
        AcDbObjectPointer<VdDbGeologySectionViewBandStyleSection> style(id, AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk) << std::wstring(name);
        EXPECT_EQ(style->layoutDistance().count(), 3) << std::wstring(name);
        EXPECT_EQ(style->displayDistance()->visible(), distances) << std::wstring(name);
        EXPECT_EQ(style->displayBorehole()->visible(), 1 - distances) << std::wstring(name);
    }
    // The classes go again, and with them the classes' own pointers (the registry leaves them).
    acDocManager->closeAll();
    deleteAcRxClass(VdDbGeologySectionViewBandStyleSection::desc());
    deleteAcRxClass(VdDbGeologySectionViewBandStyle::desc());
    VdDbGeologySectionViewBandStyleSection::gpDesc = nullptr;
    VdDbGeologySectionViewBandStyle::gpDesc = nullptr;
    EXPECT_EQ(VdDbGeologySectionViewBandStyleSection::desc(), nullptr);
}
} // namespace
} // namespace vdDbGeologySectionViewBandStyleSectionTest
