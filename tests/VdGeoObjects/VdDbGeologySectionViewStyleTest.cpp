// The geological section view style as far as it is built: its title and axis defaults, its 27
// display components, copying, and the style manager making it once the class is registered
// (and not before).

#include "GeologyTestSupport.h"

#include "VdDbGeologySectionViewStyle.h"
#include "VdDbTreeNode.h"
#include "VdGoStyleManager.h"
#include "VdRsDisplayStyle.h"
#include "VdStValue.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "rx/acrxRegistry.h"

#include <memory>
#include <string>

namespace vdDbGeologySectionViewStyleTest
{
namespace
{
using Axe = VdDbGeologySectionViewStyle::Axe;

CString token(VdSt::ValueType type, const wchar_t* name)
{
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    return value ? value->formatString() : CString();
}

class SectionViewStyleTest : public GeologyTest
{
};

TEST_F(SectionViewStyleTest, TheTitleAndTheAxesHoldTheirDefaults)
{
    const VdDbGeologySectionViewStyle style;
    EXPECT_STREQ(style.titleContent(), L"Окно разреза");
    EXPECT_EQ(style.titleTextStyle(), vdstStandardTextStyleId());
    EXPECT_FALSE(style.titleTextStyle().isNull());
    EXPECT_DOUBLE_EQ(style.titleTextHeight(), 5.0);
    EXPECT_EQ(style.titleLocation(), VdSt::kAnchorLocationTopCenter);
    EXPECT_EQ(style.titleAttachment(), VdSt::kTextAttachmentBottomCenter);
    EXPECT_DOUBLE_EQ(style.titleOffsetX(), 0.0);
    EXPECT_DOUBLE_EQ(style.titleOffsetY(), 25.0);
    EXPECT_DOUBLE_EQ(style.titleBorderGap(), 3.75);

    struct Case
    {
        const char* what;
        const Axe& axe;
        int side;
        const wchar_t* title;
        double offsetX, offsetY, majorStep, minorStep;
        CString major;
    };
    const CString elevation = token(VdSt::kValueElevation, L"Значение отметки");
    const CString station = token(VdSt::kValueStation, L"Значение пикета");
    const Case cases[] = {
        {"left", style.axeLeft(), 0, L"Отметки", -15.0, 0.0, 10.0, 2.5, elevation},
        {"right", style.axeRight(), 1, L"Отметки", 15.0, 0.0, 10.0, 2.5, elevation},
        {"top", style.axeTop(), 2, L"Пикеты", 0.0, 10.0, 100.0, 25.0, station},
        {"bottom", style.axeBottom(), 3, L"Пикеты", 0.0, -10.0, 100.0, 25.0, station},
    };
    EXPECT_NE(elevation, station);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.axe.side, c.side);
        EXPECT_EQ(c.axe.textStyle, style.titleTextStyle());
        EXPECT_STREQ(c.axe.titleContent, c.title);
        EXPECT_DOUBLE_EQ(c.axe.titleTextHeight, 5.0);
        EXPECT_EQ(c.axe.titlePosition, 1);
        EXPECT_DOUBLE_EQ(c.axe.titleOffsetX, c.offsetX);
        EXPECT_DOUBLE_EQ(c.axe.titleOffsetY, c.offsetY);
        EXPECT_DOUBLE_EQ(c.axe.majorStep, c.majorStep);
        EXPECT_DOUBLE_EQ(c.axe.majorTickLength, 2.5);
        EXPECT_DOUBLE_EQ(c.axe.majorTextHeight, 2.5);
        EXPECT_STREQ(c.axe.majorTextContent, c.major);
        EXPECT_DOUBLE_EQ(c.axe.minorStep, c.minorStep);
        EXPECT_DOUBLE_EQ(c.axe.minorTickLength, 1.6);
        EXPECT_DOUBLE_EQ(c.axe.minorTextHeight, 1.6);
        EXPECT_STREQ(c.axe.minorTextContent, L"");
    }
}

TEST_F(SectionViewStyleTest, TheDisplayComponentsAreInTheirPlaces)
{
    const VdDbGeologySectionViewStyle style;
    ASSERT_EQ(style.displayStyle2dCount(), 27);
    EXPECT_EQ(style.displayStyle3dCount(), 0);
    struct Case
    {
        VdRsDisplayStyle* component;
        const wchar_t* name;
        int visible;
    };
    const Case cases[] = {
        {style.displayTitleText(), L"Заголовок окна - текст", 1},
        {style.displayTitleBorder(), L"Заголовок окна - граница", 1},
        {style.displayLeftAxeLine(), L"Левая ось - линия", 1},
        {style.displayLeftAxeMinorText(), L"Левая ось - текст вспомогательных штрихов", 0},
        {style.displayLeftAxeMinorTick(), L"Левая ось - отрезок вспомогательных штрихов", 1},
        {style.displayRightAxeTitle(), L"Правая ось - заголовок", 0},
        {style.displayRightAxeMajorText(), L"Правая ось - текст главных штрихов", 1},
        {style.displayTopAxeTitle(), L"Верхняя ось - заголовок", 1},
        {style.displayTopAxeMinorText(), L"Верхняя ось - текст вспомогательных штрихов", 0},
        {style.displayBottomAxeLine(), L"Нижняя ось - линия", 1},
        {style.displayBottomAxeMajorText(), L"Нижняя ось - текст главных штрихов", 0},
        {style.displayBottomAxeMinorTick(), L"Нижняя ось - отрезок вспомогательных штрихов", 0},
        {style.displayFaultGrid(), L"Линии сбросов", 0},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(c.component, nullptr) << std::wstring(c.name);
        EXPECT_STREQ(c.component->name(), c.name);
        EXPECT_EQ(c.component->visible(), c.visible) << std::wstring(c.name);
    }
    // Each accessor its own place: the 27 are distinct.
    EXPECT_EQ(style.displayBottomAxeMinorTick(), style.displayStyle2dAt(25));
    EXPECT_EQ(style.displayRightAxeMinorTick(), style.displayStyle2dAt(13));
}

TEST_F(SectionViewStyleTest, ACopyTakesTitleAxesAndComponents)
{
    VdDbGeologySectionViewStyle style;
    style.setTitleContent(L"Разрез по оси");
    style.setTitleOffsetY(12.5);
    style.setTitleLocation(VdSt::kAnchorLocationTopCenter);
    style.axeBottom().majorStep = 50.0;
    style.axeLeft().minorTextContent = L"м";
    style.displayFaultGrid()->setVisible(1);
    const VdDbGeologySectionViewStyle copy(style);
    EXPECT_STREQ(copy.titleContent(), L"Разрез по оси");
    EXPECT_DOUBLE_EQ(copy.titleOffsetY(), 12.5);
    EXPECT_DOUBLE_EQ(copy.axeBottom().majorStep, 50.0);
    EXPECT_STREQ(copy.axeLeft().minorTextContent, L"м");
    EXPECT_EQ(copy.displayFaultGrid()->visible(), 1);
    EXPECT_NE(copy.displayFaultGrid(), style.displayFaultGrid());
}

// The module does not register the class yet: the style manager makes no such style, so no
// drawing holds an object of a class it could not save. Registered, the class is made as any
// other kind.
TEST_F(SectionViewStyleTest, TheStyleManagerMakesItOnlyOnceTheClassIsRegistered)
{
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    const VdGoStyleManager manager;
    const AcDbObjectId folder = VdGoStyleManager::styleRoot(VdGo::kStyleSectionView, db);
    ASSERT_FALSE(folder.isNull());
    ASSERT_EQ(VdDbGeologySectionViewStyle::desc(), nullptr);
    EXPECT_TRUE(manager.createDefault(VdGo::kStyleSectionView, L"Окна", db).isNull());
    {
        AcDbObjectPointer<VdDbTreeNode> node(folder, AcDb::kForRead);
        EXPECT_EQ(node->count(), 0);
    }
    VdDbGeologySectionViewStyle::rxInit();
    const AcDbObjectId id = manager.createDefault(VdGo::kStyleSectionView, L"Окна", db);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(VdGoStyleManager::styleType(id), VdGo::kStyleSectionView);
    {
        AcDbObjectPointer<VdDbGeologySectionViewStyle> style(id, AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        EXPECT_STREQ(style->typeString(), L"Стиль окна разреза");
        EXPECT_STREQ(style->titleContent(), L"Окно разреза");
    }
    // The class goes again, and with it the class's own pointer to it (the registry leaves it),
    // so the other tests meet the class unregistered.
    acDocManager->closeAll();
    deleteAcRxClass(VdDbGeologySectionViewStyle::desc());
    VdDbGeologySectionViewStyle::gpDesc = nullptr;
    EXPECT_EQ(VdDbGeologySectionViewStyle::desc(), nullptr);
}
} // namespace
} // namespace vdDbGeologySectionViewStyleTest
