// The geological section view style: its title and axis defaults, its 27 display components,
// copying, its filing through the versions (the reserved fields kept, a damaged or newer record
// changing nothing, a short component list completed, drawing files), and the module's
// registration with the standard style the drawing's load makes.

#include "GeologyDrawingFiles.h"
#include "GeologyTestSupport.h"

#include "VdDbGeologySectionViewStyle.h"
#include "VdDbTreeNode.h"
#include "VdGoStyleManager.h"
#include "VdRsDisplayStyle.h"
#include "VdStValue.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "RefusedReads.h"
#include "TempFolder.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHandle.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxClass.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
protected:
    // A style in the drawing, open for write.
    AcDbObjectPointer<VdDbGeologySectionViewStyle> addStyle(VdDbGeologySectionViewStyle* style = nullptr) const
    {
        return AcDbObjectPointer<VdDbGeologySectionViewStyle>(
            addObject(style != nullptr ? style : new VdDbGeologySectionViewStyle), AcDb::kForWrite);
    }
};

// One stored axis record, field by field in the order the drawing file keeps them; the
// reserved doubles given.
void writeAxe(AcDbDwgFiler& filer, Adesk::UInt8 side, const AcDbObjectId& textStyle, const wchar_t* title,
              double step, double majorReserved, double minorReserved)
{
    filer.writeUInt8(side);
    filer.writeHardPointerId(textStyle);
    filer.writeString(title);
    filer.writeDouble(4.5);  // title height
    filer.writeUInt8(2);     // title at the end of the side
    filer.writeDouble(-7.0); // title offsets
    filer.writeDouble(3.0);
    filer.writeDouble(step); // major step, tick length, text height, reserved
    filer.writeDouble(2.0);
    filer.writeDouble(1.75);
    filer.writeDouble(majorReserved);
    filer.writeString(L"гл");
    filer.writeDouble(step / 4.0); // minor step, tick length, text height, reserved
    filer.writeDouble(1.0);
    filer.writeDouble(1.25);
    filer.writeDouble(minorReserved);
    filer.writeString(L"вс");
}

// A stored view style: the object style part of a new style, then `version` and, for version
// 1, the title fields with the reserved Boolean and doubles and the four axes (left, right,
// top, bottom) with their reserved doubles; `components` plan components when not 27.
std::vector<std::uint8_t> storedStyle(AcDbDatabase* db, Adesk::UInt32 version, int components = 27)
{
    const VdDbGeologySectionViewStyle model;
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    EXPECT_EQ(model.VdDbStyleObject::dwgOutFields(&filer), Acad::eOk);
    // The object style part, version 2: the first plan components, no other-views or hatch ones.
    filer.writeUInt32(2);
    filer.writeInt32(components);
    for (int i = 0; i < components; ++i)
        model.displayStyle2dAt(i)->dwgOutFields(&filer);
    for (int list = 0; list < 3; ++list)
        filer.writeInt32(0);
    filer.writeUInt32(version);
    if (version == 1)
    {
        const AcDbObjectId standard = vdstStandardTextStyleId(db);
        filer.writeHardPointerId(standard);
        filer.writeDouble(6.5);
        filer.writeString(L"Разрез 1-1");
        filer.writeUInt8(VdSt::kAnchorLocationBottomCenter);
        filer.writeUInt8(VdSt::kTextAttachmentTopCenter);
        filer.writeDouble(1.5);
        filer.writeDouble(-12.0);
        filer.writeDouble(2.0);
        filer.writeBoolean(true);
        filer.writeDouble(1234567.125);
        filer.writeDouble(-0.5);
        writeAxe(filer, 0, standard, L"Отм. слева", 5.0, 11.0, 12.0);
        writeAxe(filer, 1, standard, L"Отм. справа", 10.0, 21.0, 22.0);
        writeAxe(filer, 2, standard, L"ПК сверху", 50.0, 31.0, 32.0);
        writeAxe(filer, 3, AcDbObjectId::kNull, L"ПК снизу", 200.0, 41.0, 42.0);
    }
    return filer.bytes();
}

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

// A stored record reads field by field into its places and files back byte for byte, the
// reserved fields included; a new style files its reserved fields as false and zeros, read back
// the same; a copy and copyFrom keep the reserved fields.
TEST_F(SectionViewStyleTest, FilingKeepsEveryFieldAndTheReservedOnes)
{
    const std::vector<std::uint8_t> stored = storedStyle(db, 1);
    AcDbObjectPointer<VdDbGeologySectionViewStyle> style = addStyle();
    ASSERT_EQ(style.openStatus(), Acad::eOk);
    ASSERT_EQ(readInto(*style.object(), stored), Acad::eOk);
    EXPECT_EQ(filed(*style.object()), stored);
    EXPECT_STREQ(style->titleContent(), L"Разрез 1-1");
    EXPECT_DOUBLE_EQ(style->titleTextHeight(), 6.5);
    EXPECT_EQ(style->titleLocation(), VdSt::kAnchorLocationBottomCenter);
    EXPECT_EQ(style->titleAttachment(), VdSt::kTextAttachmentTopCenter);
    EXPECT_DOUBLE_EQ(style->titleOffsetX(), 1.5);
    EXPECT_DOUBLE_EQ(style->titleOffsetY(), -12.0);
    EXPECT_DOUBLE_EQ(style->titleBorderGap(), 2.0);
    struct Case
    {
        const char* what;
        const Axe& axe;
        int side;
        const wchar_t* title;
        double majorStep;
        double majorReserved;
    };
    const Case cases[] = {
        {"left", style->axeLeft(), 0, L"Отм. слева", 5.0, 11.0},
        {"right", style->axeRight(), 1, L"Отм. справа", 10.0, 21.0},
        {"top", style->axeTop(), 2, L"ПК сверху", 50.0, 31.0},
        {"bottom", style->axeBottom(), 3, L"ПК снизу", 200.0, 41.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.axe.side, c.side);
        EXPECT_STREQ(c.axe.titleContent, c.title);
        EXPECT_EQ(c.axe.titlePosition, 2);
        EXPECT_DOUBLE_EQ(c.axe.titleOffsetX, -7.0);
        EXPECT_DOUBLE_EQ(c.axe.majorStep, c.majorStep);
        EXPECT_DOUBLE_EQ(c.axe.majorReserved, c.majorReserved);
        EXPECT_DOUBLE_EQ(c.axe.minorStep, c.majorStep / 4.0);
        EXPECT_DOUBLE_EQ(c.axe.minorReserved, c.majorReserved + 1.0);
        EXPECT_STREQ(c.axe.majorTextContent, L"гл");
        EXPECT_STREQ(c.axe.minorTextContent, L"вс");
    }
    EXPECT_TRUE(style->axeBottom().textStyle.isNull());
    EXPECT_EQ(style->axeTop().textStyle, vdstStandardTextStyleId(db));

    // A copy carries the reserved fields along, and so does copyFrom, which refuses what is no
    // view style and then changes nothing.
    AcDbObjectPointer<VdDbGeologySectionViewStyle> copy = addStyle(new VdDbGeologySectionViewStyle(*style.object()));
    EXPECT_EQ(filed(*copy.object()), stored);
    AcDbObjectPointer<VdDbGeologySectionViewStyle> assigned = addStyle();
    const std::vector<std::uint8_t> unassigned = filed(*assigned.object());
    EXPECT_EQ(assigned->copyFrom(nullptr), Acad::eNullObjectPointer);
    EXPECT_EQ(assigned->copyFrom(db), Acad::eNotThatKindOfClass);
    EXPECT_EQ(filed(*assigned.object()), unassigned);
    EXPECT_EQ(assigned->copyFrom(style.object()), Acad::eOk);
    EXPECT_EQ(filed(*assigned.object()), stored);

    // A new style: reserved false and zeros, and its filing reads back to itself over another.
    AcDbObjectPointer<VdDbGeologySectionViewStyle> fresh = addStyle();
    const std::vector<std::uint8_t> freshBytes = filed(*fresh.object());
    ASSERT_EQ(readInto(*copy.object(), freshBytes), Acad::eOk);
    EXPECT_EQ(filed(*copy.object()), freshBytes);
    EXPECT_DOUBLE_EQ(copy->axeRight().majorReserved, 0.0);
    EXPECT_DOUBLE_EQ(copy->axeRight().minorReserved, 0.0);
    EXPECT_STREQ(copy->titleContent(), L"Окно разреза");
}

// Through drawing files: a new style and one whose reserved fields hold values are saved, read
// back filing the same bytes, and saved again from the read drawing with the same bytes.
TEST_F(SectionViewStyleTest, DrawingFilesKeepTheStyleWhole)
{
    AcDbObjectPointer<VdDbGeologySectionViewStyle> fresh = addStyle();
    AcDbObjectPointer<VdDbGeologySectionViewStyle> reserved = addStyle();
    ASSERT_EQ(readInto(*reserved.object(), storedStyle(db, 1)), Acad::eOk);
    const struct
    {
        AcDbHandle handle;
        std::vector<std::uint8_t> bytes;
    } kept[] = {{fresh->objectId().handle(), filed(*fresh.object())},
                {reserved->objectId().handle(), filed(*reserved.object())}};
    fresh.close();
    reserved.close();
    TempFolder folder("vd-geology-view-style");
    const CString first = CString::fromUtf8((folder / "first.vdw").string());
    const CString second = CString::fromUtf8((folder / "second.vdw").string());
    ASSERT_EQ(db->saveAs(first), Acad::eOk);
    std::unique_ptr<AcDbDatabase> read;
    for (const auto& k : kept)
        EXPECT_EQ(geologyFiledFromFile<VdDbGeologySectionViewStyle>(first, k.handle, read), k.bytes);
    ASSERT_EQ(read->saveAs(second), Acad::eOk);
    std::unique_ptr<AcDbDatabase> again;
    for (const auto& k : kept)
        EXPECT_EQ(geologyFiledFromFile<VdDbGeologySectionViewStyle>(second, k.handle, again), k.bytes);
}

// Version 0 holds only the object style part: the fields keep what they held. A newer version
// is refused with 301 and changes nothing; so is every cut or damaged record.
TEST_F(SectionViewStyleTest, OlderNewerAndDamagedRecords)
{
    AcDbObjectPointer<VdDbGeologySectionViewStyle> style = addStyle();
    style->setTitleContent(L"до чтения");
    style->axeLeft().majorStep = 7.0;
    ASSERT_EQ(readInto(*style.object(), storedStyle(db, 0)), Acad::eOk);
    EXPECT_STREQ(style->titleContent(), L"до чтения");
    EXPECT_DOUBLE_EQ(style->axeLeft().majorStep, 7.0);

    const std::vector<std::uint8_t> before = filed(*style.object());
    EXPECT_EQ(readInto(*style.object(), storedStyle(db, 2)), static_cast<Acad::ErrorStatus>(301));
    EXPECT_EQ(filed(*style.object()), before);

    auto* source = new VdDbGeologySectionViewStyle;
    source->setTitleContent(L"Источник");
    source->axeTop().minorTextContent = L"м";
    source->displayFaultGrid()->setVisible(1);
    AcDbObjectPointer<VdDbGeologySectionViewStyle> from = addStyle(source);
    ASSERT_NE(filed(*from.object()), filed(*style.object()));
    checkRefusedReads(*from.object(), *style.object(), "section view style");
}

// A plan list stored with fewer than 27 components gains the missing ones with their defaults,
// so every accessor answers a component of its own; the stored ones keep their state.
TEST_F(SectionViewStyleTest, AShortComponentListIsCompleted)
{
    AcDbObjectPointer<VdDbGeologySectionViewStyle> style = addStyle();
    ASSERT_EQ(readInto(*style.object(), storedStyle(db, 1, 5)), Acad::eOk);
    ASSERT_EQ(style->displayStyle2dCount(), VdDbGeologySectionViewStyle::kComponentCount);
    EXPECT_STREQ(style->displayLeftAxeMinorText()->name(), L"Левая ось - текст вспомогательных штрихов");
    EXPECT_EQ(style->displayLeftAxeMinorText()->visible(), 0);
    EXPECT_STREQ(style->displayFaultGrid()->name(), L"Линии сбросов");
    EXPECT_EQ(style->displayFaultGrid()->visible(), 0);
    EXPECT_EQ(style->displayTopAxeLine()->visible(), 1);
    EXPECT_STREQ(style->titleContent(), L"Разрез 1-1");
    EXPECT_EQ(filed(*style.object()), storedStyle(db, 1));
}

// The module registers the class below the object style under its DXF name; the drawing's
// load gives the geology style tree its standard view style, a style of this class, and the
// style manager makes more of them.
TEST_F(SectionViewStyleTest, TheModuleRegistersItAndTheStyleManagerMakesIt)
{
    AcRxClass* cls = VdDbGeologySectionViewStyle::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), VdDbObjectStyle::desc());
    EXPECT_STREQ(cls->dxfName(), L"VDDBGEOLOGYSECTIONVIEWSTYLE");

    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    const AcDbObjectId folder = VdGoStyleManager::styleRoot(VdGo::kStyleSectionView, db);
    ASSERT_FALSE(folder.isNull());
    {
        AcDbObjectPointer<VdDbTreeNode> node(folder, AcDb::kForRead);
        const AcDbObjectId standard = node->at(L"Стандартный");
        ASSERT_FALSE(standard.isNull());
        AcDbObjectPointer<VdDbGeologySectionViewStyle> style(standard, AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        EXPECT_STREQ(style->titleContent(), L"Окно разреза");
    }
    const VdGoStyleManager manager;
    const AcDbObjectId id = manager.createDefault(VdGo::kStyleSectionView, L"Окна", db);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(VdGoStyleManager::styleType(id), VdGo::kStyleSectionView);
    AcDbObjectPointer<VdDbGeologySectionViewStyle> style(id, AcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Acad::eOk);
    EXPECT_STREQ(style->typeString(), L"Стиль окна разреза");
    EXPECT_EQ(style->displayStyle2dCount(), VdDbGeologySectionViewStyle::kComponentCount);
}
} // namespace
} // namespace vdDbGeologySectionViewStyleTest
