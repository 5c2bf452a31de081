// The nine default label styles of the profiles module: every component in order with its
// anchors, free end, text placement and colour, and every value token read back as a value of
// its kind and name.

#include "VdDbLabelStyle.h"
#include "VdPfStyleManager.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdStValue.h"
#include "vdedColors.h"
#include "vdstValueFunctions.h"

#include "ge/AcGeContext.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace vdPfStyleManagerLabelStylesTest
{
namespace
{
// The builders return styles that stand outside any database, so these tests open no drawing. What
// they share is the loaded module and the global tolerance saved around it.
class PfLabelStylesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Read before the module loads, because loading can change the global tolerance. Saved
        // afterwards, it would be the module's value, and TearDownTestSuite would put back the
        // wrong one.
        s_tolerance = AcGeContext::gTol;
        ASSERT_TRUE(acrxLoadModule(L"VdPrfObjects10.dbx", false));
    }
    static void TearDownTestSuite()
    {
        // Unloading comes first, so the saved tolerance is the last value written and the suites
        // that follow start with it.
        vdhost::unloadAllModules();
        AcGeContext::gTol = s_tolerance;
    }
    static inline AcGeTol s_tolerance;
};

// Reaches the builders.
class Builders : public VdPfStyleManager
{
public:
    using VdPfStyleManager::createDefaultLabelStyleCurve;
    using VdPfStyleManager::createDefaultLabelStyleDepth;
    using VdPfStyleManager::createDefaultLabelStyleHGP;
    using VdPfStyleManager::createDefaultLabelStylePVI;
    using VdPfStyleManager::createDefaultLabelStyleStation;
    using VdPfStyleManager::createDefaultLabelStyleStationData;
    using VdPfStyleManager::createDefaultLabelStyleStationElevation;
    using VdPfStyleManager::createDefaultLabelStyleTangent;
    using VdPfStyleManager::createDefaultLabelStyleVGP;
};

// The anchor name for the labelled object itself. An anchor that differs from it in the lists
// below is the name of another component of the same style.
const wchar_t* const kObject = L"<ОБЪЕКТ>";

// One token of a text: its kind and value name.
struct Token
{
    // The kind handed to vdstDefaultValue when the token is read back, and then expected of the
    // value it returns.
    VdSt::ValueType type;
    const wchar_t* name;
};

// A component as the Part lists it; a text's contents are given with "{}" for each token.
struct Expected
{
    // Selects which group of fields checkComponents reads. The fields of the other group keep
    // their defaults and are not compared.
    bool line;
    const wchar_t* name;
    const wchar_t* anchor; // start of a line, anchor of a text
    Adesk::UInt32 point;
    // Lines: the end (anchored, or free with length and angle; the stored end anchor either way).
    bool anchoredEnd = false;
    // Compared for free lines as well, so a free line has to give it too; freeLine() fills it in.
    const wchar_t* endAnchor = nullptr;
    Adesk::UInt32 endPoint = 0;
    // Length and angle are compared only when anchoredEnd is false. The angle is given in degrees
    // and converted by radians(), since the component stores radians.
    double length = 0.0;
    double angleDegrees = 0.0;
    // Texts.
    const wchar_t* skeleton = nullptr;
    // In the order in which getValueList returns them, because they are compared index by index.
    std::vector<Token> tokens = {};
    double height = 0.0;
    // Without a value the text is expected to have the angle of a newly constructed text. That is
    // a different expectation from 0.0, which asks for an explicit zero.
    std::optional<double> textAngleDegrees = std::nullopt;
    double offsetX = 0.0;
    double offsetY = 0.0;
    Adesk::UInt32 attachment = 0;
    // Both: the colour text, null for the component's default; and the visibility.
    const wchar_t* color = nullptr;
    bool visible = true;
};

// Expects a line whose two ends are both anchored. Length and angle stay at 0 here and are not
// compared.
Expected line(const wchar_t* name, const wchar_t* anchor, Adesk::UInt32 point, const wchar_t* endAnchor,
              Adesk::UInt32 endPoint, const wchar_t* color)
{
    Expected e{true, name, anchor, point};
    e.anchoredEnd = true;
    e.endAnchor = endAnchor;
    e.endPoint = endPoint;
    e.color = color;
    return e;
}

// Expects a line with a free end, given by length and angle from its start. The end anchor is
// still stored in the component though it is not in use, so its expected values are set here as
// well.
Expected freeLine(const wchar_t* name, const wchar_t* anchor, Adesk::UInt32 point, double length, double angle,
                  const wchar_t* color)
{
    Expected e{true, name, anchor, point};
    e.endAnchor = kObject;
    e.endPoint = 10;
    e.length = length;
    e.angleDegrees = angle;
    e.color = color;
    return e;
}

Expected text(const wchar_t* name, const wchar_t* anchor, Adesk::UInt32 point, const wchar_t* skeleton,
              std::vector<Token> tokens, double height, std::optional<double> angle, double offsetX, double offsetY,
              Adesk::UInt32 attachment, const wchar_t* color)
{
    Expected e{false, name, anchor, point};
    e.skeleton = skeleton;
    e.tokens = std::move(tokens);
    e.height = height;
    e.textAngleDegrees = angle;
    e.offsetX = offsetX;
    e.offsetY = offsetY;
    e.attachment = attachment;
    e.color = color;
    return e;
}

// For example, 90 gives about 1.5708 and -90 gives about -1.5708.
double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Compares a layout with the expected list position by position, so the order of the components is
// tested too. A failed ASSERT here leaves just this function; the calling test goes on with its
// next statement.
void checkComponents(const VdDbLabelStyle& style, const std::vector<Expected>& expected)
{
    // Newly constructed components supply the expected colour and text angle where a list entry
    // gives none, so the check follows the construction defaults instead of repeating their
    // values.
    const VdRsLabelEntityLine fresh(nullptr);
    VdRsLabelEntityText freshText(nullptr);
    const VdRsLabelLayout& layout = style.layout();
    // The counts have to agree before the loop, which uses one index for both the layout and the
    // expected list.
    ASSERT_EQ(layout.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < layout.count(); ++i)
    {
        const Expected& want = expected[i];
        const VdRsLabelEntity* entity = layout.at(i);
        SCOPED_TRACE(CString(want.name).toUtf8());
        EXPECT_STREQ(entity->name(), want.name);
        EXPECT_EQ(entity->visibility().value(), want.visible ? 1 : 0);
        if (want.line)
        {
            const VdRsLabelEntityLine* l = entity->asLine();
            ASSERT_NE(l, nullptr);
            EXPECT_STREQ(l->startPointAnchorEntity().value(), want.anchor);
            EXPECT_EQ(l->startPointAnchorPoint().value(), want.point);
            EXPECT_EQ(l->useEndPointAnchor().value(), want.anchoredEnd ? 1 : 0);
            EXPECT_STREQ(l->endPointAnchorEntity().value(), want.endAnchor);
            EXPECT_EQ(l->endPointAnchorPoint().value(), want.endPoint);
            // An anchored line may hold any length and angle; the two are left out of the
            // comparison.
            if (!want.anchoredEnd)
            {
                EXPECT_DOUBLE_EQ(l->length().value(), want.length);
                // Compared with a small tolerance because the expected value comes from a
                // conversion of degrees, which rounds.
                EXPECT_NEAR(l->angle().value(), radians(want.angleDegrees), 1e-12);
            }
            EXPECT_TRUE(l->color().value() ==
                        (want.color != nullptr ? vdedStringToColor(want.color) : fresh.color().value()));
            // The rest of the loop body is for texts, and a line must not reach the cast below.
            continue;
        }
        // The text's properties have no const access.
        auto* t = const_cast<VdRsLabelEntityText*>(entity->asText());
        ASSERT_NE(t, nullptr);
        EXPECT_STREQ(t->anchorEntity().value(), want.anchor);
        EXPECT_EQ(t->anchorPoint().value(), want.point);
        EXPECT_DOUBLE_EQ(t->height().value(), want.height);
        EXPECT_NEAR(t->angle().value(),
                    want.textAngleDegrees ? radians(*want.textAngleDegrees) : freshText.angle().value(), 1e-12);
        EXPECT_DOUBLE_EQ(t->offsetX().value(), want.offsetX);
        EXPECT_DOUBLE_EQ(t->offsetY().value(), want.offsetY);
        EXPECT_EQ(t->attachment().value(), want.attachment);
        EXPECT_TRUE(t->color().value() ==
                    (want.color != nullptr ? vdedStringToColor(want.color) : freshText.color().value()));
        // The tokens read back as values of their kinds and names, the rest as written.
        CStringArray names, tokens;
        // Fills two parallel arrays: names[k] belongs to tokens[k].
        t->getValueList(names, tokens);
        // Ends the check on a mismatch, since the loop below indexes the expected tokens by the
        // count found in the text.
        ASSERT_EQ(tokens.GetSize(), static_cast<INT_PTR>(want.tokens.size()));
        // A local copy, so that the replacements below leave the component's contents alone.
        CString skeleton = t->contents().value();
        for (INT_PTR k = 0; k < tokens.GetSize(); ++k)
        {
            EXPECT_STREQ(names[k], want.tokens[k].name);
            // Parses the token text back into a value. The caller owns the result, and null means
            // the token was not recognised as this kind.
            const std::unique_ptr<VdStValue> read(vdstDefaultValue(want.tokens[k].type, nullptr, tokens[k]));
            ASSERT_NE(read, nullptr);
            EXPECT_STREQ(read->name(), want.tokens[k].name);
            EXPECT_EQ(read->valueType(), want.tokens[k].type);
            EXPECT_STREQ(read->formatString(), tokens[k]);
            // Swaps the token for its placeholder, so what remains is the literal text. A station
            // token after "ПК " and an elevation token after "H = " leave "ПК {}", a line feed and
            // "H = {}".
            skeleton.Replace(tokens[k], L"{}");
        }
        EXPECT_STREQ(skeleton, want.skeleton);
    }
}

// Runs six of the nine builders through one table; the other three have tests of their own below,
// as they differ in station data or belong to the profile view.
TEST_F(PfLabelStylesTest, ProfileLabelStylesHoldTheListedComponents)
{
    const Builders b;
    struct Case
    {
        // The using declarations in Builders make these functions reachable, so their addresses
        // can be taken here. A pointer to a member of the base class converts to one of Builders.
        VdDbLabelStyle* (Builders::*build)(const CString&) const;
        std::vector<Expected> components;
    };
    // The station and HGP styles differ only in the object's point, 20 against 160. In the PVI
    // style the components form a chain: the elevation leader starts at point 2 of the main
    // leader, its shelf at point 0 of that leader, and the text at point 0 of the shelf.
    const Case cases[] = {
        {&Builders::createDefaultLabelStyleStation,
         {text(L"Пикет (Текст)", kObject, 20, L"{}", {{VdSt::kValueStation, L"Значение пикета"}}, 2.5, 90.0, 0.0,
               0.75, 3, L"BYBLOCK")}},
        {&Builders::createDefaultLabelStyleHGP,
         {text(L"Пикет (Текст)", kObject, 160, L"{}", {{VdSt::kValueStation, L"Значение пикета"}}, 2.5, 90.0, 0.0,
               0.75, 3, L"BYBLOCK")}},
        {&Builders::createDefaultLabelStyleTangent,
         {text(L"Уклон (Текст)", kObject, 31, L"{}", {{VdSt::kValueGrade, L"Уклон"}}, 2.5, std::nullopt, 0.0, 0.75, 7,
               L"BYBLOCK")}},
        {&Builders::createDefaultLabelStyleCurve,
         {line(L"Начальный отрезок", kObject, 40, kObject, 44, nullptr),
          line(L"Конечный отрезок", kObject, 41, kObject, 46, nullptr),
          line(L"Размерный отрезок", kObject, 44, kObject, 46, nullptr),
          text(L"Радиус (Текст)", L"Размерный отрезок", 1, L"{}", {{VdSt::kValueDistance, L"Радиус кривой"}}, 2.5,
               0.0, 0.0, 0.75, 7, L"BYBLOCK")}},
        {&Builders::createDefaultLabelStyleVGP,
         {line(L"Отрезок между профилями", kObject, 50, kObject, 52, L"BYLAYER"),
          text(L"Рабочая отметка (Текст)", kObject, 50, L"{}",
               {{VdSt::kValueElevation, L"Разность отметок Этот - Другой"}}, 2.0, 90.0, 0.0, 0.75, 3, L"BYLAYER")}},
        // Each shelf and text comes after the component it is anchored to.
        {&Builders::createDefaultLabelStylePVI,
         {line(L"Отрезок к низу окна", kObject, 10, kObject, 13, L"BYLAYER"),
          freeLine(L"Выноска", kObject, 10, 30.0, 90.0, L"6"),
          freeLine(L"Отметка (Выноска)", L"Выноска", 2, 4.0, 0.0, L"1"),
          freeLine(L"Отметка (Полка)", L"Отметка (Выноска)", 0, 20.0, -90.0, L"1"),
          text(L"Отметка (Текст)", L"Отметка (Полка)", 0, L"H = {}",
               {{VdSt::kValueElevation, L"Отметка точки перелома"}}, 2.5, std::nullopt, 1.0, 1.0, 6, L"7"),
          freeLine(L"Пикет (Выноска)", L"Отметка (Выноска)", 2, 4.0, 0.0, L"5"),
          freeLine(L"Пикет (Полка)", L"Пикет (Выноска)", 0, 20.0, -90.0, L"5"),
          text(L"Пикет (Текст)", L"Пикет (Полка)", 0, L"ПК {}", {{VdSt::kValueStation, L"Пикет точки перелома"}}, 2.5,
               std::nullopt, 1.0, 1.0, 6, L"7")}},
    };
    for (const Case& c : cases)
    {
        // The builder hands over a new object and the unique_ptr deletes it, which is right only
        // while the style belongs to no database; the null object id checked below confirms that.
        const std::unique_ptr<VdDbLabelStyle> style((b.*c.build)(L"Имя"));
        ASSERT_NE(style, nullptr);
        SCOPED_TRACE(CString(c.components.front().name).toUtf8());
        EXPECT_STREQ(style->name(), L"Имя");
        EXPECT_TRUE(style->objectId().isNull());
        // The builders leave useScale at its construction default; the manager turns it off.
        EXPECT_TRUE(style->layout().useScale() == 1);
        EXPECT_EQ(style->layout().allowStationData(), 0);
        checkComponents(*style, c.components);
    }
}

TEST_F(PfLabelStylesTest, TheStationDataStyleCarriesItsRangeTextOnAnInvisibleLine)
{
    const Builders b;
    const std::unique_ptr<VdDbLabelStyle> style(b.createDefaultLabelStyleStationData(L"Данные"));
    EXPECT_EQ(style->layout().allowStationData(), 1);
    const std::vector<Token> value = {{VdSt::kValueString, L"Значение данных"}};
    // Joins point 67, where the start line ends, to point 71, where the end line ends. The range
    // text is anchored to this line, so the line has to exist even though it is not drawn.
    Expected carrier = line(L"Отрезок для текста (Диапазонные)", kObject, 67, kObject, 71, L"BYLAYER");
    // The helpers produce visible components, and this is the one expectation that departs from
    // that.
    carrier.visible = false;
    checkComponents(*style, {line(L"Отрезок на пикете (Точечные)", kObject, 60, kObject, 63, L"BYLAYER"),
                             text(L"Значение данных (Точечные)", kObject, 63, L"{}", value, 2.0, 90.0, -1.0, 1.0, 6,
                                  L"BYLAYER"),
                             line(L"Отрезок на пикете начала (Диапазонные)", kObject, 64, kObject, 67, L"BYLAYER"),
                             line(L"Отрезок на пикете конца (Диапазонные)", kObject, 68, kObject, 71, L"BYLAYER"),
                             carrier,
                             text(L"Значение данных (Диапазонные)", L"Отрезок для текста (Диапазонные)", 1, L"{}",
                                  value, 2.0, 0.0, 0.0, 1.0, 7, L"BYLAYER")});
    // The text itself stays visible.
    EXPECT_EQ(style->layout().at(5)->visibility().value(), 1);
}

TEST_F(PfLabelStylesTest, ViewLabelStyles)
{
    const Builders b;
    const std::unique_ptr<VdDbLabelStyle> stationElevation(b.createDefaultLabelStyleStationElevation(L"ПО"));
    // Two lines of text: the line feed stands between the station and "H = ".
    checkComponents(*stationElevation,
                    {text(L"Пикет - Отметка (Текст)", kObject, 90, L"ПК {}\nH = {}",
                          {{VdSt::kValueStation, L"Пикет точки вставки"},
                           {VdSt::kValueElevation, L"Отметка точки вставки"}},
                          2.5, std::nullopt, 1.0, 1.0, 7, L"7")});
    const std::unique_ptr<VdDbLabelStyle> depth(b.createDefaultLabelStyleDepth(L"ДТ"));
    // The text hangs on the object's point 93, not on the line, which runs between the object's
    // points 92 and 94.
    checkComponents(*depth, {line(L"Линия", kObject, 92, kObject, 94, L"7"),
                             text(L"Уклон (Текст)", kObject, 93, L"Уклон: {}",
                                  {{VdSt::kValueGrade, L"Уклон между Точкой 1 и Точкой 2"}}, 2.5, std::nullopt, 0.0,
                                  1.0, 7, L"7")});
}
} // namespace
} // namespace vdPfStyleManagerLabelStylesTest
