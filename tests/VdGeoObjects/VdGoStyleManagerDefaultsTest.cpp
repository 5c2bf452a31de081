// The default styles of the geology branch: each kind's creator makes a style of its class under
// a new name in its folder, refuses a name the folder holds, links and colours as its kind
// wants, and makes nothing when the drawing refuses the object; the default label layouts.

#include "GeologyTestSupport.h"

#include "AbortRecorder.h"
#include "VdDbGeologyBoreholeViewColumnSet.h"
#include "VdDbGeologyElementStyle.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbLabelStyle.h"
#include "VdDbTreeNode.h"
#include "VdGoStyleManager.h"
#include "VdRsGeologyBoreholeViewColumn.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdSt.h"
#include "VdStValue.h"
#include "vdstValueFunctions.h"

#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <memory>
#include <string>
#include <vector>

namespace vdGoStyleManagerDefaultsTest
{
namespace
{
// Each test starts on a drawing without the geology branch, and load() sends the message that
// makes the styles module build it. After that, createDefault() puts a style into the folder that
// styleRoot() gives for the kind, and the tests read the result back through ids, entry counts and
// reopened objects. createDefaultLabelStyle() works without a drawing and hands over an object
// that the test owns. Tests that need no branch leave load() out on purpose.
class DefaultStylesTest : public GeologyTest
{
protected:
    // A failed ASSERT_TRUE only returns from this helper, so the test that called it is marked
    // failed but goes on running.
    void load() const { ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr)); }

    // Answers -1 for a folder that does not open, which keeps it apart from an empty folder with
    // 0. A missing folder therefore fails the "before + 1" check: before is -1, so 0 is expected
    // while the count stays -1. The folder is closed again on return, so a creator can open it for
    // writing afterwards.
    static int countOf(const AcDbObjectId& folder)
    {
        AcDbObjectPointer<VdDbTreeNode> node(folder, AcDb::kForRead);
        return node.openStatus() == Acad::eOk ? node->count() : -1;
    }

    // The folder and kind lookups are static, while the two creators are called on an object.
    const VdGoStyleManager manager;
};

// The token of a default value, made here the way a label value is registered.
CString token(VdSt::ValueType type, const wchar_t* name)
{
    // The returned value belongs to the caller and is freed here once its format string has been
    // copied out. A null value gives an empty token.
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    return value ? value->formatString() : CString();
}

// The kinds createDefault() must serve, as raw numbers so that a loop can cast each one. The gaps
// matter as well: 32, for example, is a folder that only groups label styles and has no style of
// its own.
const int kServedKinds[] = {12, 14, 21, 31, 33, 41, 43, 44, 45, 46, 47, 48, 51, 53, 61, 63, 64, 65, 66, 71, 73, 75, 76};

// Goes through the served kinds in one drawing, taking the folder's count before and after each
// creation, so both the new entry and the refusal of a second one are seen.
TEST_F(DefaultStylesTest, EveryKindMakesItsStyleOnceUnderAName)
{
    load();
    for (int kind : kServedKinds)
    {
        // Adds the kind to each failure message of this round, since all kinds share the same
        // checks.
        SCOPED_TRACE(kind);
        const auto type = static_cast<VdGo::StyleType>(kind);
        const AcDbObjectId folder = VdGoStyleManager::styleRoot(type, db);
        const int before = countOf(folder);
        const AcDbObjectId id = manager.createDefault(type, L"Мой стиль", db);
        ASSERT_FALSE(id.isNull());
        EXPECT_EQ(VdGoStyleManager::styleType(id), type);
        {
            // The inner block closes the style before the creator is called again for the same
            // folder.
            AcDbObjectPointer<VdDbStyleObject> style(id, AcDb::kForRead);
            ASSERT_EQ(style.openStatus(), Acad::eOk);
            EXPECT_STREQ(style->name(), L"Мой стиль");
            EXPECT_STREQ(style->typeString(), VdGoStyleManager::styleTypeString(type));
            EXPECT_EQ(style->ownerId(), folder);
        }
        // For a folder that already holds its standard style the count goes from 1 to 2; for the
        // empty soil class folder it goes from 0 to 1.
        EXPECT_EQ(countOf(folder), before + 1);
        // The name is taken, in any letter case: nothing more is made.
        EXPECT_TRUE(manager.createDefault(type, L"МОЙ СТИЛЬ", db).isNull());
        EXPECT_EQ(countOf(folder), before + 1);
    }
    // Numbers that are no style to create: some belong to folders, such as 1 and 10, and 99 is no
    // kind of the branch.
    for (int kind : {0, 1, 10, 11, 32, 42, 62, 99})
        EXPECT_TRUE(manager.createDefault(static_cast<VdGo::StyleType>(kind), L"Другой", db).isNull()) << kind;
}

// A drawing without the branch: nothing is made and nothing is reported.
TEST_F(DefaultStylesTest, WithoutTheBranchNothingIsMade)
{
    // Recording starts before the first call, so a report from any creator or accessor below is
    // caught.
    AbortRecorder aborts;
    for (int kind : kServedKinds)
        EXPECT_TRUE(manager.createDefault(static_cast<VdGo::StyleType>(kind), L"Стиль", db).isNull()) << kind;
    // The lookups have to cope with the missing branch just as the creators do, by answering null.
    EXPECT_TRUE(VdGoStyleManager::settings(db).isNull());
    EXPECT_TRUE(VdGoStyleManager::styleDefault(VdGo::kStyleBorehole, db).isNull());
    EXPECT_TRUE(VdGoStyleManager::styleStandard(VdGo::kStyleSectionViewBandSection, db).isNull());
    EXPECT_TRUE(aborts.messages().empty());
}

TEST_F(DefaultStylesTest, ElementAndSectionStylesTakeTheirSettings)
{
    load();
    {
        // A null id does not open, so the status check below also covers a creator that made
        // nothing.
        AcDbObjectPointer<VdDbGeologyElementStyle> style(
            manager.createDefault(VdGo::kStyleElement, L"Элементы", db), AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        EXPECT_EQ(style->color3d(), VdDbGeologyElementStyle::kColorElement);
        EXPECT_EQ(style->color2dHatch(), VdDbGeologyElementStyle::kColorGroundBoth);
        EXPECT_EQ(style->color2dBackground(), VdDbGeologyElementStyle::kColorBackground);
    }
    const AcDbObjectId borehole = VdGoStyleManager::styleStandard(VdGo::kStyleSectionLabelBorehole, db);
    const AcDbObjectId element = VdGoStyleManager::styleStandard(VdGo::kStyleSectionLabelElement, db);
    // Without this check two null ids would compare equal further down, and the link checks would
    // pass with nothing linked.
    ASSERT_FALSE(element.isNull());
    {
        AcDbObjectPointer<VdDbGeologySectionStyle> style(VdGoStyleManager::styleStandard(VdGo::kStyleSection, db),
                                                         AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        EXPECT_EQ(style->boreholeLabelStyle(), borehole);
        EXPECT_EQ(style->leftElementLabelStyle(), element);
        EXPECT_EQ(style->rightElementLabelStyle(), element);
        // These links stay null even though the loaded branch has standard label styles for probes
        // and aquifers: only the borehole and the two element links are filled.
        EXPECT_TRUE(style->probeLabelStyle().isNull());
        EXPECT_TRUE(style->aquiferLabelStyle().isNull());
        EXPECT_TRUE(style->upperBoundaryLabelStyle().isNull());
    }
    // Without a standard element label style the element links stay null.
    {
        // Renaming the key takes the standard style away from the lookup by name, while the style
        // itself stays in the folder. The block closes the folder before the next style is made.
        AcDbObjectPointer<VdDbTreeNode> folder(VdGoStyleManager::styleRoot(VdGo::kStyleSectionLabelElement, db),
                                              AcDb::kForWrite);
        folder->renameKey(L"Стандартный", L"Прежний");
    }
    AcDbObjectPointer<VdDbGeologySectionStyle> style(manager.createDefault(VdGo::kStyleSection, L"Без элементов", db),
                                                     AcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Acad::eOk);
    // The links are resolved one by one: the missing element style must not cost the borehole
    // link.
    EXPECT_EQ(style->boreholeLabelStyle(), borehole);
    EXPECT_TRUE(style->leftElementLabelStyle().isNull());
    EXPECT_TRUE(style->rightElementLabelStyle().isNull());
}

// The column set of a new drawing holds one column of the standard element column style.
TEST_F(DefaultStylesTest, TheColumnSetTakesTheStandardElementColumn)
{
    load();
    AcDbObjectPointer<VdDbGeologyBoreholeViewColumnSet> set(
        VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeViewColumnSet, db), AcDb::kForRead);
    ASSERT_EQ(set.openStatus(), Acad::eOk);
    // Stops the test here if the set is empty, because at(0) below needs a column.
    ASSERT_EQ(set->count(), 1);
    EXPECT_EQ(set->at(0)->style(), VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeViewColumnElement, db));
    EXPECT_DOUBLE_EQ(set->at(0)->gap(), 5.0);
}

// An object the drawing refuses (its handles are used up) is not left behind: the creator
// answers null, the folder is as it was and nothing is reported.
TEST_F(DefaultStylesTest, AnObjectTheDrawingRefusesIsDropped)
{
    // The branch has to be complete, and its counts taken, before the handles run out, since
    // building it needs new handles itself.
    load();
    const AcDbObjectId elements = VdGoStyleManager::styleRoot(VdGo::kStyleElement, db);
    const AcDbObjectId sets = VdGoStyleManager::styleRoot(VdGo::kStyleBoreholeViewColumnSet, db);
    const int elementCount = countOf(elements);
    const int setCount = countOf(sets);
    AcDbObjectId last;
    // The complement of 0 less 1 is 0xFFFFFFFFFFFFFFFE. Passing true makes the drawing set up an
    // id for that handle although no object has it.
    ASSERT_EQ(db->getAcDbObjectId(last, true, AcDbHandle(~Adesk::UInt64(0) - 1)), Acad::eOk);
    AbortRecorder aborts;
    EXPECT_TRUE(manager.createDefault(VdGo::kStyleElement, L"Новый", db).isNull());
    EXPECT_TRUE(manager.createDefault(VdGo::kStyleBoreholeViewColumnSet, L"Новый", db).isNull());
    // A plain style, a column set and a label style are tried, so that the refusal is seen for
    // differently built objects.
    EXPECT_TRUE(manager.createDefault(VdGo::kStyleSectionLabelProbe, L"Новый", db).isNull());
    EXPECT_EQ(countOf(elements), elementCount);
    EXPECT_EQ(countOf(sets), setCount);
    EXPECT_TRUE(aborts.messages().empty());
}

// The label layouts: one or two texts anchored to the labelled object, BYBLOCK, angle 0, not
// scaled, each with the value tokens its object offers.
TEST_F(DefaultStylesTest, LabelStylesHoldTheirLayouts)
{
    struct Text
    {
        const wchar_t* name;
        CString contents;
        Adesk::UInt32 anchor;
        double height;
        // One number for both directions: the checks compare it with the X offset and with the Y
        // offset.
        double offset;
        Adesk::UInt32 attachment;
    };
    struct Case
    {
        int kind;
        std::vector<Text> texts;
    };
    const CString lineName = token(VdSt::kValueDistance, L"Название линии разреза");
    // The first piece has to be a CString, because two wide literals cannot be joined with +. The
    // result is one text of two lines, each a caption followed by its token.
    const CString boreholeText = CString(L"Номер: ") + token(VdSt::kValueString, L"Номер выработки") +
                                 L"\nОтметка: " + token(VdSt::kValueElevation, L"Абсолютная отметка");
    // Kind 53 is the one with two texts, one for each end of the line, which differ in name,
    // anchor and attachment. The other kinds have a single text.
    const Case cases[] = {
        {33, {{L"Данные (Текст)", boreholeText, 12, 0.5, 0.0, 6}}},
        {53,
         {{L"Название (начало линии)", lineName, 30, 5.0, 0.0, 5},
          {L"Название (конец линии)", lineName, 32, 5.0, 0.0, 3}}},
        {73, {{L"Отметка (Текст)", token(VdSt::kValueElevation, L"Отметка точки вставки"), 40, 0.5, 0.5, 4}}},
        {65, {{L"Отметка(Текст)", token(VdSt::kValueElevation, L"Абсолютная отметка пробы"), 60, 0.5, 0.5, 4}}},
        {66,
         {{L"Абсолютная отметка горизонта(Текст)", token(VdSt::kValueElevation, L"Абсолютная отметка горизонта"), 70,
           0.5, 0.5, 4}}},
        {64, {{L"Название(Текст)", token(VdSt::kValueString, L"Номер ИГЭ"), 90, 0.5, 0.5, 4}}},
        {63, {{L"Название(Текст)", token(VdSt::kValueString, L"Название"), 80, 0.5, 0.5, 4}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const auto type = static_cast<VdGo::StyleType>(c.kind);
        // The style is not in a drawing, so nobody else frees it and the test must own it.
        const std::unique_ptr<VdDbLabelStyle> style(manager.createDefaultLabelStyle(type, L"Подпись"));
        ASSERT_NE(style, nullptr);
        EXPECT_STREQ(style->name(), L"Подпись");
        EXPECT_STREQ(style->typeString(), VdGoStyleManager::styleTypeString(type));
        EXPECT_FALSE(style->isDatabaseResident());
        VdRsLabelLayout& layout = style->layout();
        EXPECT_EQ(layout.useScale().value(), 0);
        // Has to stop on a mismatch, since the loop indexes the expected texts with the layout's
        // own count.
        ASSERT_EQ(layout.count(), static_cast<int>(c.texts.size()));
        for (int i = 0; i < layout.count(); ++i)
        {
            const Text& expected = c.texts[i];
            // A component that is not a text gives null here, which the next check turns into a
            // clean stop.
            VdRsLabelEntityText* text = layout.at(i)->asText();
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text->name(), expected.name);
            EXPECT_STREQ(text->contents().value(), expected.contents);
            // Guards the comparison above: if no token could be made, two empty strings would
            // match.
            EXPECT_FALSE(expected.contents.IsEmpty());
            EXPECT_STREQ(text->anchorEntity().value(), L"<ОБЪЕКТ>");
            EXPECT_EQ(text->anchorPoint().value(), expected.anchor);
            EXPECT_DOUBLE_EQ(text->height().value(), expected.height);
            EXPECT_DOUBLE_EQ(text->angle().value(), 0.0);
            EXPECT_DOUBLE_EQ(text->offsetX().value(), expected.offset);
            EXPECT_DOUBLE_EQ(text->offsetY().value(), expected.offset);
            EXPECT_EQ(text->attachment().value(), expected.attachment);
            EXPECT_TRUE(text->color().value().isByBlock());
        }
    }
    // Kinds 12, 21, 61, 71 and 76 do get a style from createDefault(), but it is not a label
    // style, so this creator must answer null for them.
    for (int kind : {0, 12, 21, 61, 71, 76})
        EXPECT_EQ(manager.createDefaultLabelStyle(static_cast<VdGo::StyleType>(kind), L"Подпись"), nullptr) << kind;
}

// The standard borehole label of a new drawing shows the borehole's number and its mouth
// elevation on two lines: its tokens are values the borehole offers.
TEST_F(DefaultStylesTest, TheStandardBoreholeLabelShowsNumberAndElevation)
{
    load();
    // The Z of 123.45 is the elevation that the label is expected to show further down.
    const AcDbObjectId id = addBorehole(addSite(), L"С-7", AcGePoint3d(10.0, 20.0, 123.45));
    {
        // The block closes the borehole after writing, so that it can be opened for reading and
        // drawn.
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(id, AcDb::kForWrite);
        borehole->setStyleId(VdGoStyleManager::styleStandard(VdGo::kStyleBorehole, db));
        borehole->setLabelStyleId(VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeLabelBorehole, db));
    }
    vdhost::GiDisplayList list;
    {
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(id, AcDb::kForRead);
        vdhost::GiDisplayContext context(list);
        ASSERT_TRUE(borehole->worldDraw(&context.worldDraw()));
    }
    // Joins the drawn texts with a bar after each, so a match cannot run from one primitive into
    // the next.
    std::wstring text;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kText)
            text += p.text + L"|";
    // The expected number is formatted by a value of the same type, so the test does not fix the
    // precision or the decimal separator itself.
    const std::unique_ptr<VdStValue> elevation(vdstDefaultValue(VdSt::kValueElevation, L"", nullptr));
    const std::wstring shown = static_cast<const wchar_t*>(elevation->valueString(123.45));
    EXPECT_NE(text.find(L"Номер: С-7"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"Отметка: " + shown), std::wstring::npos) << text;
    // This mark in the drawn text would mean that a token was shown as it is instead of being
    // replaced by its value.
    EXPECT_EQ(text.find(L"<["), std::wstring::npos) << text;
}

// A label style made in the drawing has the same layout as one made outside it.
TEST_F(DefaultStylesTest, StoredLabelStylesMatchTheBuiltOnes)
{
    load();
    // This kind has two texts, so the loop below checks their order as well. The built style is
    // freed by the test; the stored one belongs to the drawing and is only closed.
    const std::unique_ptr<VdDbLabelStyle> built(manager.createDefaultLabelStyle(VdGo::kStyleLineLabelLine, L"Л"));
    AcDbObjectPointer<VdDbLabelStyle> stored(manager.createDefault(VdGo::kStyleLineLabelLine, L"Л", db),
                                             AcDb::kForRead);
    ASSERT_EQ(stored.openStatus(), Acad::eOk);
    ASSERT_EQ(stored->layout().count(), built->layout().count());
    for (int i = 0; i < built->layout().count(); ++i)
    {
        EXPECT_STREQ(stored->layout().at(i)->name(), built->layout().at(i)->name());
        EXPECT_STREQ(stored->layout().at(i)->asText()->contents().value(),
                     built->layout().at(i)->asText()->contents().value());
    }
    EXPECT_EQ(stored->layout().useScale().value(), 0);
}
} // namespace
} // namespace vdGoStyleManagerDefaultsTest
