// Colour palettes and value groups against hand computations, and the value factory.

#include "vdstGroupFunctions.h"
#include "vdstValueFunctions.h"

#include "VdStValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace vdstGroupFunctionsTest
{
namespace
{
struct Rgb
{
    int red;
    int green;
    int blue;
};

std::vector<Rgb> palette(int type, int count)
{
    AcArray<AcCmColor> colors;
    colors.append(AcCmColor()); // emptied first
    if (!vdstGetColorPalette(type, count, colors))
    {
        EXPECT_TRUE(colors.isEmpty());
        return {};
    }
    std::vector<Rgb> result;
    for (int i = 0; i < colors.length(); ++i)
        result.push_back({colors[i].red(), colors[i].green(), colors[i].blue()});
    return result;
}

void expectColors(const std::vector<Rgb>& actual, const std::vector<Rgb>& expected, int type)
{
    ASSERT_EQ(actual.size(), expected.size()) << type;
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(actual[i].red, expected[i].red) << type << " " << i;
        EXPECT_EQ(actual[i].green, expected[i].green) << type << " " << i;
        EXPECT_EQ(actual[i].blue, expected[i].blue) << type << " " << i;
    }
}

std::vector<double> groups(const std::vector<double>& values, int method, int count)
{
    AcArray<double> input;
    for (const double value : values)
        input.append(value);
    AcArray<double> bounds;
    bounds.append(-99); // emptied first
    vdstСreateGroups(input, bounds, method, count);
    return std::vector<double>(bounds.begin(), bounds.end());
}

TEST(VdstGroupFunctionsTest, PalettesStepThroughTheirSpans)
{
    expectColors(palette(0, 1), {{255, 0, 0}}, 0);
    expectColors(palette(0, 3), {{255, 0, 0}, {127, 0, 0}, {0, 0, 0}}, 0); // v = 0, 128, 255
    expectColors(palette(1, 2), {{0, 255, 0}, {0, 0, 0}}, 1);
    expectColors(palette(2, 2), {{0, 0, 255}, {0, 0, 0}}, 2);
    expectColors(palette(3, 2), {{255, 0, 127}, {127, 0, 255}}, 3);
    // v = 0, 425, 849, 1274: magenta-red, yellow-green, cyan, violet.
    expectColors(palette(3, 4), {{255, 0, 127}, {212, 255, 0}, {0, 255, 212}, {127, 0, 255}}, 3);
    expectColors(palette(4, 3), {{127, 63, 95}, {63, 127, 63}, {95, 63, 127}}, 4); // v = 0, 160, 320
    expectColors(palette(5, 2), {{76, 19, 0}, {0, 76, 0}}, 5);
    // Palette 6, four colours: two of the first part (v = 0, 179), then f = 48 and 95.
    expectColors(palette(6, 4), {{0, 191, 255}, {0, 57, 76}, {0, 9, 76}, {0, 0, 38}}, 6);
    expectColors(palette(6, 1), {{0, 191, 255}}, 6);

    EXPECT_TRUE(palette(0, 0).empty());
    EXPECT_TRUE(palette(0, -3).empty());
    EXPECT_TRUE(palette(7, 3).empty());
    EXPECT_TRUE(palette(-1, 3).empty());
    EXPECT_EQ(palette(3, 100).size(), 100u);
}

TEST(VdstGroupFunctionsTest, GroupBoundsByEveryMethod)
{
    const std::vector<double> tens = {10, 3, 7, 1, 5, 9, 2, 8, 4, 6};
    EXPECT_EQ(groups(tens, 0, 3), (std::vector<double>{1, 4, 7, 10}));
    EXPECT_EQ(groups(tens, 1, 3), (std::vector<double>{1, 4, 7, 10})); // indices 0, 3, 6, 9
    std::vector<double> eleven = tens;
    eleven.push_back(11);
    EXPECT_EQ(groups(eleven, 1, 3), (std::vector<double>{1, 4, 7, 11})); // indices 0, 3, 6, 10
    EXPECT_EQ(groups({5}, 1, 4), (std::vector<double>{5, 5}));

    // About the mean 5.5 with q = 20.25 and h = 2: d = sqrt(10.125) and sqrt(20.25) = 4.5, so
    // 1, 5.5 - 3.182, 5.5 + 3.182, 10 once the ends are the least and greatest values.
    const std::vector<double> around = groups(tens, 2, 4);
    ASSERT_EQ(around.size(), 4u);
    EXPECT_DOUBLE_EQ(around[0], 1);
    EXPECT_NEAR(around[1], 5.5 - std::sqrt(10.125), 1e-12);
    EXPECT_NEAR(around[2], 5.5 + std::sqrt(10.125), 1e-12);
    EXPECT_DOUBLE_EQ(around[3], 10);
    // Skewed values: the bounds below the least value go, the first above the greatest stays
    // as the greatest.
    const std::vector<double> skewed = groups({0, 0, 0, 0, 10}, 2, 2);
    ASSERT_FALSE(skewed.empty());
    EXPECT_DOUBLE_EQ(skewed.front(), 0);
    EXPECT_DOUBLE_EQ(skewed.back(), 10);

    // No values, a group count below 1 or another method: no bounds.
    EXPECT_TRUE(groups({}, 0, 3).empty());
    for (const int method : {0, 1, 2})
    {
        EXPECT_TRUE(groups(tens, method, 0).empty()) << method;
        EXPECT_TRUE(groups(tens, method, -2).empty()) << method;
    }
    EXPECT_TRUE(groups(tens, 3, 3).empty());
}

TEST(VdstGroupFunctionsTest, DefaultValuesOfEveryType)
{
    for (int type = VdSt::kValueInteger; type <= VdSt::kValueStation; ++type)
    {
        std::unique_ptr<VdStValue> value(vdstDefaultValue(static_cast<VdSt::ValueType>(type), nullptr, nullptr));
        ASSERT_NE(value, nullptr) << type;
        EXPECT_EQ(value->valueType(), type);
        EXPECT_TRUE(value->name().IsEmpty());
    }
    EXPECT_EQ(vdstDefaultValue(VdSt::kValuePaper, L"Лист", nullptr), nullptr);
    EXPECT_EQ(vdstDefaultValue(static_cast<VdSt::ValueType>(40), nullptr, nullptr), nullptr);

    std::unique_ptr<VdStValue> length(vdstDefaultValue(VdSt::kValueDistance, L"Длина", nullptr));
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->name(), CString(L"Длина"));
    EXPECT_EQ(length->formatString(), CString(L"<[Длина(Uds_m|P2|Rn|Sn|Ap|En|Of)]>"));

    // The format string names the value too; a refused one keeps the defaults and the name.
    std::unique_ptr<VdStValue> station(vdstDefaultValue(VdSt::kValueStation, L"ПК", L"<[Пикет(B3|P0)]>"));
    EXPECT_EQ(station->formatString(), CString(L"<[Пикет(Uds_m|Fst_s|P0|Rn|Sn|Ap|En|B3|Tp|Dn|W0|Of)]>"));
    std::unique_ptr<VdStValue> refused(vdstDefaultValue(VdSt::kValueAngle, L"Угол", L"<[x(Uds_m)]>"));
    EXPECT_EQ(refused->formatString(), CString(L"<[Угол(Uan_deg|Fan_dms_s|P2|Rn|Sn|Ap|En|Of)]>"));

    EXPECT_DOUBLE_EQ(vdstOutputScaleSize(2.5, 1000), 2500);
}
} // namespace
} // namespace vdstGroupFunctionsTest
