// The standard label styles: their components in order, the placement of each, and every value
// token read back as a value of its kind with the settings it was made with.

#include "VdAgStyleManager.h"
#include "VdDbLabelStyle.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdStValue.h"
#include "VdStValueDouble.h"
#include "VdStValueStation.h"
#include "vdedColors.h"
#include "vdstValueFunctions.h"

#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace vdAgStyleManagerLabelStylesTest
{
namespace
{
// Loads the module once for all tests of the suite. They build styles in memory and change nothing
// in the module, so they can share it.
class LabelStylesTest : public ::testing::Test
{
protected:
    // Runs once before the first test, and its counterpart once after the last, not around every
    // test.
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
};

// Reaches the protected builders of the styles that only the drawing's branches hold.
class Manager : public VdAgStyleManager
{
public:
    using VdAgStyleManager::createDefaultLabelStyleHGPCaseTangentCurve;
    using VdAgStyleManager::createDefaultLabelStyleHGPCaseTangentSpiral;
    using VdAgStyleManager::createDefaultLabelStylePIDragged;
    using VdAgStyleManager::createDefaultLabelStyleSODragged;
    using VdAgStyleManager::createDefaultLabelStyleStartEnd;
};

// A token as it should read back: its kind and value name, and the settings it was made with
// (-1: the kind's default).
struct Token
{
    // Chooses the kind of value created when the token is read back, and with it which of the
    // settings below apply.
    VdSt::ValueType type;
    const wchar_t* name;
    // Like the next three fields, compared only when it is 0 or more. 0 is a real setting, as in a
    // precision of no decimals, so the mark for "default" has to be negative.
    int output = -1;
    int precision = -1;
    int sign = -1;
    // Compared only for station values; the three fields before it only for values that are
    // numbers.
    int stationFormat = -1;
};

// A text: its contents with each token replaced by "{}", and its tokens in order.
struct Text
{
    // The name of the component in the layout that must hold this text.
    const wchar_t* component;
    // Keeps the fixed words, blanks and line breaks around the tokens, so that they are compared
    // exactly.
    const wchar_t* skeleton;
    // Must be in the order of appearance, because the tokens found are matched to them by
    // position.
    std::vector<Token> tokens;
};

// One expected entry of a layout. The name is a plain pointer, so the text it points to must
// outlive the check.
struct Component
{
    const wchar_t* name;
    VdSt::LabelEntityType type;
};

// Short names keep the tables below readable. This is the kind of the components that are read
// through asLine().
constexpr VdSt::LabelEntityType L_ = VdSt::LabelEntityType(1);
// The kind of the components that are read through asText().
constexpr VdSt::LabelEntityType T_ = VdSt::LabelEntityType(2);

// The names alone in layout order, for styles whose kinds of component are not checked.
std::vector<std::wstring> componentNames(const VdDbLabelStyle& style)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < style.layout().count(); ++i)
        names.emplace_back(style.layout().at(i)->name().GetString());
    return names;
}

// Checks the components' names and kinds in order, then each listed text.
void checkStyle(const VdDbLabelStyle& style, const std::vector<Component>& components, const std::vector<Text>& texts)
{
    const VdRsLabelLayout& layout = style.layout();
    // Fatal, since the loop indexes the expected list by the layout's count and would run past its
    // end if the sizes differed.
    ASSERT_EQ(layout.count(), static_cast<int>(components.size()));
    for (int i = 0; i < layout.count(); ++i)
    {
        EXPECT_STREQ(layout.at(i)->name(), components[i].name) << i;
        EXPECT_EQ(layout.at(i)->type(), components[i].type) << i;
    }
    for (const Text& expected : texts)
    {
        SCOPED_TRACE(CString(expected.component).toUtf8());
        // Looked up by name, not by position, so a style may list just some of its texts.
        const VdRsLabelEntity* entity = layout.at(CString(expected.component));
        ASSERT_NE(entity, nullptr);
        // Null for a component that is not a text, so a wrong kind ends the check here before the
        // pointer is used.
        ASSERT_NE(entity->asText(), nullptr);
        // The accessors used below are not const, though the style is only read here.
        auto* text = const_cast<VdRsLabelEntityText*>(entity->asText());
        const CString contents = text->contents().value();
        // Two parallel arrays: entry k of one is the value's name, entry k of the other its whole
        // token as written in the contents.
        CStringArray names, tokens;
        text->getValueList(names, tokens);
        // Fatal, because the loop takes the expected token at the same index as the one found.
        ASSERT_EQ(tokens.GetSize(), static_cast<INT_PTR>(expected.tokens.size()));
        CString skeleton = contents;
        for (INT_PTR k = 0; k < tokens.GetSize(); ++k)
        {
            const Token& want = expected.tokens[k];
            EXPECT_STREQ(names[k], want.name);
            // Each token found is cut out in turn. Contents made of "ПК ", then one token, become
            // "ПК {}", which is then compared with the skeleton.
            skeleton.Replace(tokens[k], L"{}");
            // Read the token back as a value of its kind: a token the kind refuses would keep
            // the defaults and write itself differently.
            const std::unique_ptr<VdStValue> read(vdstDefaultValue(want.type, nullptr, tokens[k]));
            // The same kind and name without a token, so it holds the kind's defaults. They are
            // taken from here and not written into the table, which stays right if a default
            // changes.
            const std::unique_ptr<VdStValue> plain(vdstDefaultValue(want.type, want.name, nullptr));
            ASSERT_TRUE(read && plain);
            EXPECT_STREQ(read->name(), want.name);
            // The value must write exactly the token it was read from. This catches settings that
            // were lost in reading as well as those the fields below do not cover.
            EXPECT_STREQ(read->formatString(), tokens[k]);
            // Null for values that are not numbers, such as strings, which then skip these checks.
            if (const VdStValueDouble* number = read->asDouble())
            {
                const VdStValueDouble* base = plain->asDouble();
                // For the curve radius, given as -1, 0, 3, the output is compared with the
                // default, the precision with 0 and the sign with 3.
                EXPECT_EQ(number->output(), want.output >= 0 ? want.output : base->output());
                EXPECT_EQ(number->precision(), want.precision >= 0 ? want.precision : base->precision());
                EXPECT_EQ(number->sign(), want.sign >= 0 ? want.sign : base->sign());
            }
            if (const VdStValueStation* station = read->asStation())
            {
                EXPECT_EQ(station->format(),
                          want.stationFormat >= 0 ? want.stationFormat : plain->asStation()->format());
            }
        }
        // Compared only after all tokens are replaced; one left over would stay in the text and
        // break the match.
        EXPECT_STREQ(skeleton, expected.skeleton);
    }
}

// Gives null both for a missing component and for one that is not a line. The pointer leads into
// the style's layout, so the style must outlive it.
const VdRsLabelEntityLine* lineOf(const VdDbLabelStyle& style, const wchar_t* name)
{
    const VdRsLabelEntity* entity = style.layout().at(CString(name));
    return entity != nullptr ? entity->asLine() : nullptr;
}

// The counterpart of lineOf for texts, with the same two reasons for null and the same limit on
// its lifetime.
const VdRsLabelEntityText* textOf(const VdDbLabelStyle& style, const wchar_t* name)
{
    const VdRsLabelEntity* entity = style.layout().at(CString(name));
    return entity != nullptr ? entity->asText() : nullptr;
}

// Lets the expected angles be written in degrees, while the components hold radians: a half pi
// gives 90.
double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// A station with its default settings, shared by several of the tables.
const Token kStation{VdSt::kValueStation, L"Значение пикета"};
// The same value with the output set and the rest left at the defaults.
const Token kStationWhole{VdSt::kValueStation, L"Значение пикета", VdSt::kOutputStationWhole};
const Token kOffset{VdSt::kValueDistance, L"Значение смещения"};
// The three -1 only fill the places before the station format, which is the one setting that
// differs.
const Token kStationAsDistance{VdSt::kValueStation, L"Значение пикета", -1, -1, -1, VdSt::kStationFormatDistance};

// One row of the table: a label kind, its full list of components, and the texts to read closely.
struct KindCase
{
    VdAg::StyleType type;
    std::vector<Component> components;
    std::vector<Text> texts;
};

TEST_F(LabelStylesTest, TheStandardStyleOfEveryLabelKind)
{
    // The list for the grade indicator starts with its two ticks and is filled by the loop below,
    // which adds thirteen components for each side: 2 + 2 * 13 = 28.
    std::vector<Component> indicator = {{L"Засечка 1", L_}, {L"Засечка 2", L_}};
    // The component list keeps pointers into these strings. A vector would move them as it grows,
    // and short strings carry their characters inside, so the pointers would dangle; a deque
    // leaves its elements in place when adding at the end.
    std::deque<std::wstring> indicatorNames; // keeps the names' storage in place
    // All components of the lower side come before those of the upper side, in the same inner
    // order, and the layout is compared in that order.
    for (const wchar_t* side : {L"Вниз - ", L"Вверх - "})
        for (const auto& [suffix, type] : std::vector<std::pair<const wchar_t*, VdSt::LabelEntityType>>{
                 {L"Выноска", L_},
                 {L"Кривая (Текст радиуса)", T_},
                 {L"Кривая (Текст тангенса)", T_},
                 {L"Входной уклон (Полка)", L_},
                 {L"Входной уклон (Текст уклона)", T_},
                 {L"Входной уклон (Текст длины)", T_},
                 {L"Выходной уклон (Полка)", L_},
                 {L"Выходной уклон (Текст уклона)", T_},
                 {L"Выходной уклон (Текст длины)", T_},
                 {L"Отметка (Выноска)", L_},
                 {L"Отметка (Полка влево)", L_},
                 {L"Отметка (Полка вправо)", L_},
                 {L"Отметка (Текст)", T_}})
        {
            // The side and the suffix are joined here, for example "Вниз - " and "Выноска" into
            // "Вниз - Выноска".
            indicatorNames.push_back(std::wstring(side) + suffix);
            indicator.push_back({indicatorNames.back().c_str(), type});
        }

    // Twelve label kinds. For the grade indicator seven texts are listed, each of its seven text
    // suffixes once and on one side or the other, while the names and kinds of all its components
    // are checked.
    const std::vector<KindCase> cases = {
        {VdAg::kStyleLabelStation, {{L"Риска", L_}, {L"Пикет (Текст)", T_}}, {{L"Пикет (Текст)", L"ПК {}", {kStationWhole}}}},
        {VdAg::kStyleLabelHGP, {{L"Полка", L_}, {L"Пикет (Текст)", T_}}, {{L"Пикет (Текст)", L"{}", {kStation}}}},
        {VdAg::kStyleLabelPI,
         {{L"Полка", L_}, {L"Пикет (Текст)", T_}},
         {{L"Пикет (Текст)", L"{}", {{VdSt::kValueStation, L"ВУ - Пикет"}}}}},
        {VdAg::kStyleLabelEquation,
         {{L"Полка", L_}, {L"Пикет (Текст)", T_}},
         {{L"Пикет (Текст)", L"Резаный пикет: {}", {{VdSt::kValueDistance, L"Длина пикета"}}}}},
        {VdAg::kStyleLabelProfileVGP,
         {{L"Риска", L_}, {L"Отметка (Текст)", T_}},
         {{L"Отметка (Текст)", L"Отметка = {}", {{VdSt::kValueElevation, L"Отметка Профиля 1"}}}}},
        {VdAg::kStyleLabelProfilePVI,
         indicator,
         {{L"Вниз - Кривая (Текст радиуса)", L"Рв - {}", {{VdSt::kValueDistance, L"Радиус кривой", -1, 0}}},
          {L"Вверх - Кривая (Текст тангенса)", L"Тв - {}", {{VdSt::kValueDistance, L"Тангенс", -1, 2, 3}}},
          {L"Вниз - Входной уклон (Текст уклона)", L"{}", {{VdSt::kValueGrade, L"Входной уклон", -1, 1}}},
          {L"Вверх - Входной уклон (Текст длины)", L"{}", {{VdSt::kValueDistance, L"Длина входного уклона", -1, 0}}},
          {L"Вверх - Выходной уклон (Текст уклона)", L"{}", {{VdSt::kValueGrade, L"Выходной уклон", -1, 1}}},
          {L"Вниз - Выходной уклон (Текст длины)", L"{}", {{VdSt::kValueDistance, L"Длина выходного уклона", -1, 0}}},
          {L"Вверх - Отметка (Текст)",
           L"{} {}",
           {{VdSt::kValueString, L"Название профиля"}, {VdSt::kValueElevation, L"Отметка точки перелома", -1, 2}}}}},
        {VdAg::kStyleLabelSO,
         {{L"Пикет - Смещение (Текст)", T_}},
         {{L"Пикет - Смещение (Текст)", L"ПИКЕТ: {}\nСМЕЩЕНИЕ: {}", {kStation, kOffset}}}},
        {VdAg::kStyleLabelPointOn, {{L"Риска", L_}, {L"Пикет (Текст)", T_}}, {{L"Пикет (Текст)", L"ПК {}", {kStation}}}},
        {VdAg::kStyleLabelTangent,
         {{L"Направление (Текст)", T_}, {L"Длина (Текст)", T_}},
         {{L"Направление (Текст)", L"{}", {{VdSt::kValueDirection, L"Направление"}}},
          {L"Длина (Текст)", L"{}", {{VdSt::kValueDistance, L"Длина"}}}}},
        {VdAg::kStyleLabelCurve,
         {{L"Угол и радиус (Текст)", T_}, {L"Длина и тангенс (Текст)", T_}},
         // Latin Y, P, K and T.
         {{L"Угол и радиус (Текст)",
           L"Y-{} P-{}",
           {{VdSt::kValueAngle, L"Угол кривой"}, {VdSt::kValueDistance, L"Радиус", -1, 0, 3}}},
          {L"Длина и тангенс (Текст)",
           L"K-{} T-{}",
           {{VdSt::kValueDistance, L"Длина", -1, -1, 3}, {VdSt::kValueDistance, L"Тангенс", -1, -1, 3}}}}},
        {VdAg::kStyleLabelSpiral, {{L"Длина (Текст)", T_}}, {{L"Длина (Текст)", L"l-{}", {{VdSt::kValueDistance, L"Длина"}}}}},
        {VdAg::kStyleLabelBreak,
         {{L"Выноска", L_}, {L"Полка", L_}, {L"Угол излома (Текст)", T_}},
         {{L"Угол излома (Текст)", L"Y - {}", {{VdSt::kValueAngle, L"Угол поворота", -1, 4}}}}},
    };
    const VdAgStyleManager manager;
    for (const KindCase& kind : cases)
    {
        // Adds the kind's number to each failure message, since all rows share the same checks.
        SCOPED_TRACE(kind.type);
        // The builder hands over a new object that no database holds, so the unique pointer has to
        // delete it.
        const std::unique_ptr<VdDbLabelStyle> style(manager.createDefaultLabelStyle(kind.type, L"Мой стиль"));
        ASSERT_NE(style, nullptr);
        EXPECT_STREQ(style->name(), L"Мой стиль");
        // The style must carry the type text that the same manager gives for the kind, so that the
        // two do not drift apart.
        EXPECT_EQ(style->typeString(), manager.styleTypeString(kind.type));
        EXPECT_FALSE(style->createdDate().IsEmpty());
        // A null id shows that the style was not added to a database; doing so is up to the
        // caller.
        EXPECT_TRUE(style->objectId().isNull());
        // A fatal failure inside leaves only that function, so the remaining kinds are still
        // checked.
        checkStyle(*style, kind.components, kind.texts);
    }
}

TEST_F(LabelStylesTest, KindsWithoutALabelStyleGiveNothing)
{
    const VdAgStyleManager manager;
    // Numbers outside the table of label kinds above. The builder must answer with null for them,
    // so its callers have to check the result.
    for (int type : {0, 20, 30, 31, 44, 50, 61})
        EXPECT_EQ(manager.createDefaultLabelStyle(VdAg::StyleType(type), L"x"), nullptr) << type;
}

// These styles are built by protected methods and not through the general builder by kind, so the
// derived class above is needed to reach them.
TEST_F(LabelStylesTest, TheExtraStylesOfTheStationHGPPIAndSOFolders)
{
    Manager manager;
    const std::unique_ptr<VdDbLabelStyle> startEnd(manager.createDefaultLabelStyleStartEnd(L"Начало и Конец"));
    // The same components as the standard station style, but the station token has its default
    // output and not the whole-station one.
    checkStyle(*startEnd, {{L"Риска", L_}, {L"Пикет (Текст)", T_}}, {{L"Пикет (Текст)", L"ПК {}", {kStation}}});

    // One cross tick; two ticks half a unit apart.
    const std::unique_ptr<VdDbLabelStyle> curve(manager.createDefaultLabelStyleHGPCaseTangentCurve(L"a"));
    EXPECT_EQ(componentNames(*curve), (std::vector<std::wstring>{L"Вертикальная риска", L"Горизонтальная риска"}));
    const std::unique_ptr<VdDbLabelStyle> spiral(manager.createDefaultLabelStyleHGPCaseTangentSpiral(L"b"));
    // Fatal before the two ticks are looked up: the vertical line and both ticks make three.
    ASSERT_EQ(spiral->layout().count(), 3);
    const VdRsLabelEntityLine* tick1 = lineOf(*spiral, L"Горизонтальная риска 1");
    const VdRsLabelEntityLine* tick2 = lineOf(*spiral, L"Горизонтальная риска 2");
    ASSERT_TRUE(tick1 && tick2);
    // Both ends differ by the same 0.5, so the second tick is the first one moved along, neither
    // longer nor turned.
    EXPECT_DOUBLE_EQ(tick2->startPointXOffset().value() - tick1->startPointXOffset().value(), 0.5);
    EXPECT_DOUBLE_EQ(tick2->endPointXOffset().value() - tick1->endPointXOffset().value(), 0.5);
    // The tick hangs on another component by that component's name, so renaming the vertical line
    // in the builder alone would cut the link.
    EXPECT_STREQ(tick1->startPointAnchorEntity().value(), L"Вертикальная риска");
    EXPECT_EQ(tick1->startPointAnchorPoint().value(), 2u);
    EXPECT_EQ(tick1->useEndPointAnchor().value(), 1);

    // The style for a label dragged away from the point of intersection. All five of its texts are
    // listed, so every token in it is read back.
    const std::unique_ptr<VdDbLabelStyle> pi(manager.createDefaultLabelStylePIDragged(L"Выноска"));
    checkStyle(*pi,
               {{L"Угол поворота (Полка)", L_},
                {L"Выноска", L_},
                {L"Угол поворота (Текст)", T_},
                {L"Параметры кривой (Текст)", T_},
                {L"Название (Полка)", L_},
                {L"Название (Текст)", T_},
                {L"Координата Y (Полка)", L_},
                {L"Координата Y (Текст)", T_},
                {L"Координата X (Полка)", L_},
                {L"Координата X (Текст)", T_}},
               // Cyrillic prefixes; two blanks before К and Т.
               {{L"Угол поворота (Текст)", L"Уг-{}", {{VdSt::kValueAngle, L"ВУ - Угол поворота", -1, 4}}},
                {L"Параметры кривой (Текст)",
                 L"Р-{}  К-{}  Т-{}",
                 {{VdSt::kValueDistance, L"ВУ - Радиус", -1, 0},
                  {VdSt::kValueDistance, L"ВУ - Длина"},
                  {VdSt::kValueDistance, L"ВУ - Входной тангенс"}}},
                {L"Название (Текст)", L"ВУ{}", {{VdSt::kValueInteger, L"ВУ - Номер"}}},
                {L"Координата Y (Текст)", L"{}", {kOffset}},
                {L"Координата X (Текст)", L"{}", {kStationAsDistance}}});
    // The leader runs from the far end of the angle shelf to the point of intersection.
    const VdRsLabelEntityLine* leader = lineOf(*pi, L"Выноска");
    ASSERT_NE(leader, nullptr);
    // Both ends of the leader are tied to something else, which is why its length and angle are
    // not checked.
    EXPECT_STREQ(leader->startPointAnchorEntity().value(), L"Угол поворота (Полка)");
    EXPECT_EQ(leader->startPointAnchorPoint().value(), 2u);
    EXPECT_EQ(leader->useEndPointAnchor().value(), 1);
    // A fixed name in angle brackets in place of a component's name: it refers to the labelled
    // object, and no component in the list above is called so.
    EXPECT_STREQ(leader->endPointAnchorEntity().value(), L"<ОБЪЕКТ>");
    EXPECT_EQ(leader->endPointAnchorPoint().value(), 20u);
    const VdRsLabelEntityLine* coordinateX = lineOf(*pi, L"Координата X (Полка)");
    ASSERT_NE(coordinateX, nullptr);
    EXPECT_EQ(coordinateX->startPointAnchorPoint().value(), 41u);
    // The shelf is placed 35 units below its anchor point and turned downwards, as the next check
    // shows.
    EXPECT_DOUBLE_EQ(coordinateX->startPointYOffset().value(), -35.0);
    EXPECT_DOUBLE_EQ(degrees(coordinateX->angle().value()), -90.0);

    // The dragged counterpart of the station and offset style. Its first text must equal that of
    // the standard style, with the line break between the two values.
    const std::unique_ptr<VdDbLabelStyle> so(manager.createDefaultLabelStyleSODragged(L"Выноска"));
    checkStyle(*so,
               {{L"Пикет - Смещение (Текст)", T_},
                {L"Описание (Полка)", L_},
                {L"Описание (Текст)", T_},
                {L"Название (Полка)", L_},
                {L"Название (Текст)", T_},
                {L"Координата Y (Полка)", L_},
                {L"Координата Y (Текст)", T_},
                {L"Координата X (Полка)", L_},
                {L"Координата X (Текст)", T_}},
               {{L"Пикет - Смещение (Текст)", L"ПИКЕТ: {}\nСМЕЩЕНИЕ: {}", {kStation, kOffset}},
                {L"Описание (Текст)", L"{}", {{VdSt::kValueString, L"Описание точки"}}},
                {L"Название (Текст)", L"{}", {{VdSt::kValueString, L"Название точки"}}},
                {L"Координата X (Текст)", L"{}", {kStationAsDistance}}});
}

// Spot checks of geometry and colour on a few styles; the names and tokens are covered by the
// tests above.
TEST_F(LabelStylesTest, PlacementsAnglesInRadiansAndColours)
{
    const VdAgStyleManager manager;
    const std::unique_ptr<VdDbLabelStyle> equation(manager.createDefaultLabelStyle(VdAg::kStyleLabelEquation, L"e"));
    const VdRsLabelEntityLine* shelf = lineOf(*equation, L"Полка");
    ASSERT_NE(shelf, nullptr);
    // Angles are held in radians, so a quarter turn is half of pi. A builder that stored 90 would
    // fail here.
    EXPECT_DOUBLE_EQ(shelf->angle().value(), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(shelf->length().value(), 50.0);
    // The end is not anchored, so this line is checked by its angle and length. The station tick
    // further down has its end anchored and is checked by the offsets of its ends.
    EXPECT_EQ(shelf->useEndPointAnchor().value(), 0);
    EXPECT_EQ(shelf->startPointAnchorPoint().value(), 30u);
    EXPECT_EQ(shelf->endPointAnchorPoint().value(), 30u);
    // The expected colour goes through the same conversion from text as a user's entry would, so
    // no packed number is repeated here.
    EXPECT_EQ(shelf->color().value(), vdedStringToColor(L"7"));
    auto* text = const_cast<VdRsLabelEntityText*>(textOf(*equation, L"Пикет (Текст)"));
    ASSERT_NE(text, nullptr);
    // The same angle as the shelf, so that the text runs along it.
    EXPECT_DOUBLE_EQ(text->angle().value(), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(text->height().value(), 2.5);
    // The stored value is an unsigned number and not the enumeration, hence the cast.
    EXPECT_EQ(text->attachment().value(), static_cast<Adesk::UInt32>(VdSt::kTextAttachmentTopLeft));
    EXPECT_EQ(text->color().value(), vdedStringToColor(L"BYBLOCK"));

    // The station tick crosses the alignment: one unit to each side of the station point.
    const std::unique_ptr<VdDbLabelStyle> station(manager.createDefaultLabelStyle(VdAg::kStyleLabelStation, L"s"));
    const VdRsLabelEntityLine* tick = lineOf(*station, L"Риска");
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->useEndPointAnchor().value(), 1);
    // With 1.0 at one end and -1.0 at the other, the tick spans two units with the station point
    // in the middle.
    EXPECT_DOUBLE_EQ(tick->startPointYOffset().value(), 1.0);
    EXPECT_DOUBLE_EQ(tick->endPointYOffset().value(), -1.0);

    // Texts whose angle is not listed keep the component's default.
    const VdRsLabelEntityText plain;
    const std::unique_ptr<VdDbLabelStyle> curve(manager.createDefaultLabelStyle(VdAg::kStyleLabelCurve, L"c"));
    auto* curveText = const_cast<VdRsLabelEntityText*>(textOf(*curve, L"Угол и радиус (Текст)"));
    ASSERT_NE(curveText, nullptr);
    // Compared with a newly made component and not with a number, so the check holds whatever that
    // default is. Exact equality is right, because no conversion lies between the two.
    EXPECT_EQ(curveText->angle().value(), const_cast<VdRsLabelEntityText&>(plain).angle().value());

    // The grade indicator refers to the world X axis; its down and up leaders are mirrored.
    const std::unique_ptr<VdDbLabelStyle> pvi(manager.createDefaultLabelStyle(VdAg::kStyleLabelProfilePVI, L"p"));
    EXPECT_EQ(pvi->layout().orientationReference().value(), 2u);
    // Expected angles in degrees. Each incoming shelf has the angle of its own side's leader and
    // each outgoing shelf the opposite one: below, -90, -90 and 90; above, 90, 90 and -90.
    const std::vector<std::pair<const wchar_t*, double>> angles = {
        {L"Засечка 1", 45},
        {L"Засечка 2", -135},
        {L"Вниз - Выноска", -90},
        {L"Вверх - Выноска", 90},
        {L"Вниз - Входной уклон (Полка)", -90},
        {L"Вверх - Входной уклон (Полка)", 90},
        {L"Вниз - Выходной уклон (Полка)", 90},
        {L"Вверх - Выходной уклон (Полка)", -90},
        {L"Вниз - Отметка (Выноска)", 0},
    };
    for (const auto& [name, angle] : angles)
    {
        const VdRsLabelEntityLine* line = lineOf(*pvi, name);
        // Fatal, so the first name that is missing or not a line ends the test, with that name in
        // the message.
        ASSERT_NE(line, nullptr) << CString(name).toUtf8();
        // A small tolerance, because the angle has gone from degrees to radians and back and may
        // differ in its last digits.
        EXPECT_NEAR(degrees(line->angle().value()), angle, 1e-12) << CString(name).toUtf8();
        // All the lines listed in the table share one colour, whichever side they belong to.
        EXPECT_EQ(line->color().value(), vdedStringToColor(L"6"));
    }
}
} // namespace
} // namespace vdAgStyleManagerLabelStylesTest
