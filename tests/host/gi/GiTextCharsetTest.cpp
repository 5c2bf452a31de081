// A text drawn with a style records the character set of the style's font.

#include "GiTestDrawable.h"

#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldGeometry.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

namespace giTextCharsetTest
{
namespace
{
// Draws once with each of three styles and once with no style, then reads the records back in
// drawing order.
TEST(GiTextCharset, TheStylesCharacterSetIsRecordedWithTheText)
{
    // Left as constructed: it must record txt.shx and character set 0.
    AcGiTextStyle shx;
    AcGiTextStyle trueType;
    ASSERT_EQ(trueType.setFont(L"DejaVu Sans", false, false, 204, 34), Acad::eOk);
    AcGiTextStyle shxWithCharset;
    // An empty typeface leaves the font at txt.shx, but the character set 1 given with it is still
    // recorded.
    ASSERT_EQ(shxWithCharset.setFont(L"", false, false, 1, 0), Acad::eOk);

    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    GiTestDrawable drawable;
    drawable.onWorldDraw = [&](AcGiWorldDraw* wd)
    {
        for (const AcGiTextStyle* style : {&shx, &trueType, &shxWithCharset})
            wd->geometry().text(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"A", -1, false,
                                *style);
        // This overload takes height, width and oblique angle instead of a style, so character set
        // 0 is expected.
        wd->geometry().text(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 1.0, 0.0, L"B");
    };
    context.draw(&drawable);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].charset, 0);
    EXPECT_EQ(list[0].font, L"txt.shx");
    EXPECT_EQ(list[1].charset, 204);
    EXPECT_EQ(list[1].font, L"DejaVu Sans");
    EXPECT_EQ(list[2].charset, 1);
    EXPECT_EQ(list[2].font, L"txt.shx");
    EXPECT_EQ(list[3].charset, 0);
}
} // namespace
} // namespace giTextCharsetTest
