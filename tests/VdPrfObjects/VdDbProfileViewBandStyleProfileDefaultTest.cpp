// The default label content of the profile-data band style and its three variants: every
// layout's components with their anchors, angles, offsets and tokens, whatever the layouts
// held before, and each variant giving the same style when applied twice.

#include "BandStyleProfileTestSupport.h"

#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"

#include <algorithm>
#include <cmath>

namespace vdDbProfileViewBandStyleProfileDefaultTest
{
using namespace bandStyleProfileTestSupport;
using Style = VdDbProfileViewBandStyleProfile;

// Pi / 2, in radians. The tests compare angles with it to within 1e-15, while the other doubles,
// such as 2.0 and -1.5, are exact in binary and are compared with equality.
constexpr double kRightAngle = 1.5707963267948966;

// Gives null when the component at the index is not a text, so a null result also tells a test
// that the layout holds the wrong kind of component.
VdRsLabelEntityText* textAt(VdRsLabelLayout& layout, int index)
{
    return dynamic_cast<VdRsLabelEntityText*>(layout.at(index));
}

VdRsLabelEntityLine* lineAt(VdRsLabelLayout& layout, int index)
{
    return dynamic_cast<VdRsLabelEntityLine*>(layout.at(index));
}

// A component that is not a text gives an empty string. A check that a part is present then fails
// instead of dereferencing null, but a check that a part is absent passes, so the latter needs the
// component's kind checked beforehand.
std::wstring contentsOf(VdRsLabelLayout& layout, int index)
{
    VdRsLabelEntityText* text = textAt(layout, index);
    return text != nullptr ? std::wstring(text->contents().value().GetString()) : std::wstring();
}

bool holds(const std::wstring& text, const wchar_t* part)
{
    return text.find(part) != std::wstring::npos;
}

// A style whose layouts hold something else first.
void clutter(Style& style)
{
    // Each layout gets one extra text under a name that no default uses. If a default appended
    // without emptying the layout first, the leftover would show in the count, the names and the
    // filed bytes.
    for (VdRsLabelLayout* layout : Access::layouts(style))
    {
        auto* text = new VdRsLabelEntityText(nullptr);
        text->setName(L"Лишний текст");
        layout->append(text);
    }
}

TEST_F(BandStyleProfileTest, TheDefaultLayoutsHoldTheirTextsAndFrames)
{
    Style style;
    // The clutter must come before createDefault: on a fresh style, a createDefault that forgot to
    // empty the layouts would still pass.
    clutter(style);
    style.createDefault();

    struct TextCase
    {
        VdRsLabelLayout* layout;
        std::wstring name;
        // Ends with the opening parenthesis, so the value's name is matched in full while the
        // format codes after it stay unchecked here.
        const wchar_t* token; // part of the contents
        unsigned long anchor;
        double angle;
        double offsetY;
        unsigned long attachment;
    };
    // The first five rows are the station texts, unturned at anchor 84. The other ten are
    // elevations, turned by a right angle at anchor 81 and shifted by -1.5 in y. The pointers lead
    // into `style`, which must outlive the table.
    const TextCase texts[] = {
        {&style.layoutStartPoint(), L"Значение пикета", L"Значение пикета(", 84, 0.0, 0.0, 4},
        {&style.layoutKilometre(), L"Значение пикета", L"Значение пикета(", 84, 0.0, 0.0, 4},
        {&style.layoutStation(), L"Значение пикета", L"Значение пикета(", 84, 0.0, 0.0, 4},
        {&style.layoutPoint(), L"Значение пикета", L"Значение пикета(", 84, 0.0, 0.0, 5},
        {&style.layoutEndPoint(), L"Значение пикета", L"Значение пикета(", 84, 0.0, 0.0, 4},
        {&style.layoutProfile1PVI(), L"Отметка", L"Отметка точки перелома(", 81, kRightAngle, -1.5, 5},
        {&style.layoutProfile2PVI(), L"Отметка", L"Отметка точки перелома(", 81, kRightAngle, -1.5, 5},
        {&style.layoutProfile1VGP(), L"Отметка (Профиль 1)", L"Отметка Профиля 1(", 81, kRightAngle, -1.5, 5},
        {&style.layoutProfile2VGP(), L"Отметка (Профиль 1)", L"Отметка Профиля 1(", 81, kRightAngle, -1.5, 5},
        {&style.layoutIntersect(), L"Отметка (Профиль 1)", L"Отметка Профиля 1(", 81, kRightAngle, -1.5, 5},
        {&style.layoutProfile1ExtremumPlus(), L"Отметка (Профиль 1)", L"Отметка Профиля 1(", 81, kRightAngle, -1.5, 5},
        {&style.layoutProfile1ExtremumMinus(), L"Отметка (Профиль 1)", L"Отметка Профиля 1(", 81, kRightAngle, -1.5, 5},
        {&style.layoutProfile2ExtremumPlus(), L"Отметка (Профиль 2)", L"Отметка Профиля 2(", 81, kRightAngle, -1.5, 5},
        {&style.layoutProfile2ExtremumMinus(), L"Отметка (Профиль 2)", L"Отметка Профиля 2(", 81, kRightAngle, -1.5, 5},
        {&style.layoutStationData(), L"Отметка (Профиль 1)", L"Отметка Профиля 1(", 81, kRightAngle, -1.5, 5},
    };
    for (const TextCase& c : texts)
    {
        // A count of 1 proves that the cluttering text is gone and makes component 0 the whole
        // layout. ASSERT leaves the entire test on failure, so the later rows are then not
        // checked.
        ASSERT_EQ(c.layout->count(), 1);
        VdRsLabelEntityText* text = textAt(*c.layout, 0);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::wstring(text->name().GetString()), c.name);
        EXPECT_TRUE(holds(text->contents().value().GetString(), c.token));
        EXPECT_EQ(text->anchorEntity().value(), CString(L"<ОБЪЕКТ>"));
        EXPECT_EQ(text->anchorPoint().value(), c.anchor);
        EXPECT_NEAR(text->angle().value(), c.angle, 1e-15);
        EXPECT_EQ(text->height().value(), 2.0);
        EXPECT_EQ(text->offsetX().value(), 0.0);
        EXPECT_EQ(text->offsetY().value(), c.offsetY);
        EXPECT_EQ(text->attachment().value(), c.attachment);
        EXPECT_EQ(text->color().value().colorIndex(), 7);
    }
    // The kilometre and start stations show the whole part, the stations their last digit,
    // the end and extra points the station as a whole.
    EXPECT_TRUE(holds(contentsOf(style.layoutStartPoint(), 0), L"Ol_s)") ||
                holds(contentsOf(style.layoutStartPoint(), 0), L"Ol_s|"));
    // Ol_sl begins with Ol_s, which is why the check above looks for Ol_s together with the
    // delimiter after it: a bare search would accept both codes.
    EXPECT_TRUE(holds(contentsOf(style.layoutStation(), 0), L"Ol_sl"));
    // The bare Ol_s rules out Ol_sl as well. An empty string would pass too, but the table loop
    // has already asserted that component 0 of these layouts is a text with the station value.
    EXPECT_FALSE(holds(contentsOf(style.layoutEndPoint(), 0), L"Ol_s"));
    EXPECT_FALSE(holds(contentsOf(style.layoutPoint(), 0), L"Ol_s"));

    // Cut and irregular stations: the frame of eight lines, then the length text.
    const std::vector<std::wstring> frame = {L"Левая граница", L"Правая граница", L"Верхняя граница",
                                             L"Нижняя граница", L"Крест (1)",     L"Крест (2)",
                                             L"Крест (3)",     L"Крест (4)",     L"Длина резаного пикета"};
    for (VdRsLabelLayout* layout : {&style.layoutEquation(), &style.layoutIrregular()})
    {
        // Comparing the whole list fixes the number and order of the components, which the indices
        // below rely on: 0 to 7 are the lines and 8 is the length text.
        EXPECT_EQ(entityNames(*layout), frame);
        struct LineCase
        {
            int index;
            unsigned long start;
            unsigned long end;
            double x;
            double y;
            // Zero means that the row does not check the lineweight, not that a weight of zero is
            // expected.
            unsigned long weight;
        };
        const LineCase lines[] = {{0, 80, 86, 0.0, 0.0, 0},  {2, 80, 82, 0.0, 0.0, 50}, {3, 86, 88, 0.0, 0.0, 50},
                                  {4, 80, 84, -3.0, 3.0, 0}, {5, 86, 84, -3.0, -3.0, 0}, {7, 88, 84, 3.0, -3.0, 0}};
        for (const LineCase& c : lines)
        {
            VdRsLabelEntityLine* line = lineAt(*layout, c.index);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->startPointAnchorPoint().value(), c.start);
            EXPECT_EQ(line->endPointAnchorPoint().value(), c.end);
            EXPECT_EQ(line->useEndPointAnchor().value(), 1);
            EXPECT_EQ(line->endPointXOffset().value(), c.x);
            EXPECT_EQ(line->endPointYOffset().value(), c.y);
            if (c.weight != 0)
            {
                EXPECT_EQ(line->lineweight().value(), c.weight);
            }
        }
    }
    EXPECT_TRUE(holds(contentsOf(style.layoutEquation(), 8), L"Длина резаного пикета(") &&
                holds(contentsOf(style.layoutEquation(), 8), L"P0"));
    // The frames of the two layouts are checked against the same values; the length texts differ,
    // with P0 for the cut station and P2 for the irregular one.
    EXPECT_TRUE(holds(contentsOf(style.layoutIrregular(), 8), L"P2"));

    EXPECT_EQ(entityNames(style.layoutDistance()),
              (std::vector<std::wstring>{L"Левая граница", L"Правая граница", L"Расстояние"}));
    // Index 2 because the two border lines come first. This text is turned like the elevations but
    // stands at anchor 84, not 81.
    VdRsLabelEntityText* distance = textAt(style.layoutDistance(), 2);
    ASSERT_NE(distance, nullptr);
    EXPECT_TRUE(holds(distance->contents().value().GetString(), L"Расстояние("));
    EXPECT_TRUE(holds(distance->contents().value().GetString(), L"P0"));
    EXPECT_NEAR(distance->angle().value(), kRightAngle, 1e-15);
    EXPECT_EQ(distance->anchorPoint().value(), 84u);
}

TEST_F(BandStyleProfileTest, EachDefaultApplyingTwiceGivesWhatApplyingOnceGives)
{
    using Make = void (Style::*)();
    for (Make make : {&Style::createDefault, &Style::createDefaultElevation, &Style::createDefaultDistance,
                      &Style::createDefaultStation})
    {
        Style once;
        (once.*make)();
        Style twice;
        // Only `twice` starts cluttered, so equal bytes show two things: the default does not
        // depend on what the layouts held, and a second call neither adds to nor alters what the
        // first one built.
        clutter(twice);
        (twice.*make)();
        (twice.*make)();
        EXPECT_EQ(filedBytes(twice), filedBytes(once));
    }
}

TEST_F(BandStyleProfileTest, TheVariantsSetHeightComponentsAndLayouts)
{
    struct Case
    {
        void (Style::*make)();
        double height;
        // Component indices that the variant must switch on; `off` lists those it must switch off.
        // An index in neither list must keep its state, such as 8, 10 and 11 in the elevation row.
        std::vector<int> on;
        std::vector<int> off;
    };
    const Case cases[] = {
        {&Style::createDefaultElevation, 12.0, {3, 4, 5, 6, 9, 12, 13}, {7, 19, 20}},
        {&Style::createDefaultDistance, 10.0, {7, 20}, {4, 5, 6, 12, 13, 19}},
        {&Style::createDefaultStation, 5.0, {4, 5}, {6, 7, 12, 13, 19, 20}},
    };
    for (const Case& c : cases)
    {
        // A new style for each case, so no variant sees what another one set. The loop below makes
        // odd components visible and even ones hidden. In the elevation row, 4, 6 and 12 must then
        // change to visible, and 7 and 19 to hidden.
        Style style;
        // Components not named keep their state: switch them the other way first.
        for (int i = 3; i < Style::kComponentCount; ++i)
            style.displayStyle2dAt(i)->setVisible(i % 2);
        (style.*c.make)();
        EXPECT_EQ(style.height(), c.height);
        for (int i : c.on)
            EXPECT_EQ(style.displayStyle2dAt(i)->visible(), 1) << i;
        for (int i : c.off)
            EXPECT_EQ(style.displayStyle2dAt(i)->visible(), 0) << i;
        for (int i = 3; i < Style::kComponentCount; ++i)
        {
            // Picks the components in neither list, which must still show the parity pattern set
            // before the call. Components below 3 are neither preset nor checked.
            if (std::count(c.on.begin(), c.on.end(), i) == 0 && std::count(c.off.begin(), c.off.end(), i) == 0)
            {
                EXPECT_EQ(style.displayStyle2dAt(i)->visible(), i % 2) << i;
            }
        }
    }

    // The elevation band shows profile 1's elevation at the station points; the cut stations
    // keep their frame under a hidden component.
    Style elevation;
    elevation.createDefaultElevation();
    // Under createDefault five of these layouts hold the station value at anchor 84; only
    // layoutStationData already has profile 1's elevation at anchor 81. The elevation variant must
    // therefore replace the content and not just the visibility.
    for (VdRsLabelLayout* layout : {&elevation.layoutStartPoint(), &elevation.layoutKilometre(),
                                    &elevation.layoutStation(), &elevation.layoutPoint(),
                                    &elevation.layoutStationData(), &elevation.layoutEndPoint()})
    {
        EXPECT_EQ(entityNames(*layout), std::vector<std::wstring>{L"Отметка (Профиль 1)"});
        EXPECT_TRUE(holds(contentsOf(*layout, 0), L"Отметка Профиля 1("));
        EXPECT_EQ(textAt(*layout, 0)->anchorPoint().value(), 81u);
    }
    // Eight frame lines and the length text. Hiding the component must not empty its layout, so
    // switching it on later shows the full frame.
    EXPECT_EQ(elevation.layoutEquation().count(), 9);
    EXPECT_EQ(elevation.displayEquation()->visible(), 0);
}
} // namespace vdDbProfileViewBandStyleProfileDefaultTest
