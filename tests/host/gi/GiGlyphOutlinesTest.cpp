#include "gi/GiFontLibrary.h"
#include "gi/GiGlyphOutlines.h"
#include "win/WinPath.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace giGlyphOutlinesTest
{
namespace
{
std::string dejaVuSans()
{
    return (vdhost::nativePath(vdhost::GiFontLibrary::trueTypeFolder()) /
            vdhost::nativePath(vdhost::GiFontLibrary::trueTypeFileName(L"DejaVu Sans", false, false)))
        .string();
}

TEST(GiGlyphOutlines, OutlinesAreInCapitalHeightsLikeTheFaceMetrics)
{
    std::string error;
    const auto face = vdhost::GiGlyphOutlines::open(dejaVuSans(), error);
    ASSERT_NE(face, nullptr) << error;
    const auto metrics = vdhost::GiFontLibrary::trueTypeFont(L"DejaVu Sans", false, false);

    // 'H' stands on the baseline and is one capital height high, by the unit's definition;
    // its advance is the metric model's (read by another path).
    vdhost::GiGlyphOutline h;
    ASSERT_TRUE(face->outline(U'H', h));
    ASSERT_FALSE(h.empty());
    double low = 1e9, high = -1e9;
    for (const AcGePoint2d& p : h.points)
    {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    EXPECT_NEAR(low, 0.0, 1e-12);
    EXPECT_NEAR(high, 1.0, 1e-12);
    EXPECT_NEAR(h.advance, metrics->glyph(U'H').advance, 1e-12);
    EXPECT_EQ(std::count(h.ops.begin(), h.ops.end(), vdhost::GiGlyphOutline::kMoveTo), 1);

    // 'o' is two closed contours of curves; the op list and the points agree.
    vdhost::GiGlyphOutline o;
    ASSERT_TRUE(face->outline(U'o', o));
    EXPECT_EQ(std::count(o.ops.begin(), o.ops.end(), vdhost::GiGlyphOutline::kMoveTo), 2);
    EXPECT_GT(std::count(o.ops.begin(), o.ops.end(), vdhost::GiGlyphOutline::kQuadTo), 0);
    size_t points = 0;
    for (const vdhost::GiGlyphOutline::Op op : o.ops)
        points += op == vdhost::GiGlyphOutline::kQuadTo ? 2 : op == vdhost::GiGlyphOutline::kCubicTo ? 3 : 1;
    EXPECT_EQ(points, o.points.size());

    // A space draws nothing but advances; a character the face lacks leaves the outline alone.
    vdhost::GiGlyphOutline space;
    ASSERT_TRUE(face->outline(U' ', space));
    EXPECT_TRUE(space.empty());
    EXPECT_NEAR(space.advance, metrics->glyph(U' ').advance, 1e-12);
    EXPECT_FALSE(face->outline(char32_t(0x10FFFD), space));
    EXPECT_NEAR(space.advance, metrics->glyph(U' ').advance, 1e-12);
}

TEST(GiGlyphOutlines, FilesThatAreNoOutlineFontsAreRefused)
{
    TempFolder folder("vd-glyphs");
    const std::filesystem::path notAFont = folder / "text.ttf";
    std::ofstream(notAFont) << "glyph 0041 6 1 0 5 6\n";
    std::string error;
    EXPECT_EQ(vdhost::GiGlyphOutlines::open(notAFont.string(), error), nullptr);
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_EQ(vdhost::GiGlyphOutlines::open((folder / "missing.ttf").string(), error), nullptr);
    EXPECT_FALSE(error.empty());
}
} // namespace
} // namespace giGlyphOutlinesTest
