// The display colours of the editor: their first values, and set colours read back.

#include "ed/acedColors.h"

#include <gtest/gtest.h>

namespace edColorsTest
{
namespace
{
TEST(EdColorsTest, BackgroundsStartBlackAndWhiteAndReadBackAsSet)
{
    AcColorSettings saved{};
    ASSERT_TRUE(acedGetCurrentColors(&saved));
    EXPECT_EQ(saved.dwGfxModelBkColor, 0x00000000u);
    EXPECT_EQ(saved.dwGfxLayoutBkColor, 0x00FFFFFFu);

    AcColorSettings changed{0x00332211u, 0x00C0FFEEu};
    ASSERT_TRUE(acedSetCurrentColors(&changed));
    AcColorSettings read{};
    ASSERT_TRUE(acedGetCurrentColors(&read));
    EXPECT_EQ(read.dwGfxModelBkColor, 0x00332211u);
    EXPECT_EQ(read.dwGfxLayoutBkColor, 0x00C0FFEEu);

    EXPECT_FALSE(acedGetCurrentColors(nullptr));
    EXPECT_FALSE(acedSetCurrentColors(nullptr));
    ASSERT_TRUE(acedSetCurrentColors(&saved));
}
} // namespace
} // namespace edColorsTest
