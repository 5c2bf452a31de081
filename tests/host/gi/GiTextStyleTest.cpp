#include "gi/AcGiTextStyle.h"
#include "gi/GiFontLibrary.h"
#include "rx/VdResources.h"
#include "win/WinPath.h"
#include "win/WinString.h"

#include "ScopedEnv.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace giTextStyleTest
{
// The expected sizes below are worked out by hand from the proportions of the models: "eskd"
// letters after GOST 2.304 type B (height 10 d; capitals 6 d wide, lower case 5 d wide and 7 d
// high, descenders 3 d, 2 d between letters, half of it on each side of a glyph), "txt" on a
// grid of 6 (capitals 4 wide with 2 between).

namespace
{
AcGiTextStyle eskd(double size)
{
    AcGiTextStyle style;
    style.setFileName(L"eskd1.shx");
    style.setTextSize(size);
    return style;
}

struct Size
{
    double width;
    double height;
};

void expectSize(const AcGiTextStyle& style, const wchar_t* text, bool penups, bool raw, Size expected,
                const char* what)
{
    const AcGePoint2d size = style.extents(text, penups, -1, raw);
    EXPECT_NEAR(size.x, expected.width, 1e-12) << what;
    EXPECT_NEAR(size.y, expected.height, 1e-12) << what;
}

bool sameBox(const AcGiTextStyle& a, const wchar_t* textA, const AcGiTextStyle& b, const wchar_t* textB,
             bool penups, bool raw = false)
{
    AcGePoint2d minA, maxA, minB, maxB;
    if (a.extentsBox(textA, penups, -1, raw, minA, maxA) != Acad::eOk ||
        b.extentsBox(textB, penups, -1, raw, minB, maxB) != Acad::eOk)
        return false;
    return minA == minB && maxA == maxB;
}

size_t occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A resource folder holding the txt line font and nothing else.
void makeTxtOnlyResources(const TempFolder& folder)
{
    std::filesystem::create_directories(folder / "fonts");
    std::filesystem::copy_file(vdhost::nativePath(vdhost::resourceFolder()) / "fonts" / "txt.vlf",
                               folder / "fonts" / "txt.vlf");
}
} // namespace

TEST(GiTextStyle, FreshStyleHoldsTheHostDefaults)
{
    const AcGiTextStyle style;
    EXPECT_STREQ(style.fileName(), L"txt.shx");
    EXPECT_STREQ(style.bigFontFileName(), L"");
    EXPECT_STREQ(style.styleName(), L"");
    EXPECT_EQ(style.textSize(), 1.0);
    EXPECT_EQ(style.xScale(), 1.0);
    EXPECT_EQ(style.obliquingAngle(), 0.0);
    EXPECT_EQ(style.trackingPercent(), 1.0);
    EXPECT_FALSE(style.isBackward() || style.isUpsideDown() || style.isVertical() || style.isUnderlined() ||
                 style.isOverlined() || style.isStrikethrough());
    EXPECT_TRUE(style.isShxFont());
    EXPECT_EQ(style.loadStyleRec(), 1);
    // txt capitals: 4 wide in a cell of 6, as high as the size.
    expectSize(style, L"H", true, false, {1.0, 1.0}, "txt H with pen-ups");
    expectSize(style, L"H", false, false, {4.0 / 6.0, 1.0}, "txt H ink");
}

TEST(GiTextStyle, ExtentsFollowTheLetterProportions)
{
    const double h = 2.5;
    const AcGiTextStyle style = eskd(h);
    const struct
    {
        const wchar_t* text;
        bool penups;
        Size size;
        const char* what;
    } cases[] = {
        {L"A", true, {0.8 * h, h}, "capital cell"},
        {L"A", false, {0.6 * h, h}, "capital ink"},
        {L"Aa", false, {1.3 * h, h}, "ink from A's left to a's right"},
        {L"g", true, {0.7 * h, 1.3 * h}, "descender below the cell"},
        {L"g", false, {0.5 * h, h}, "descender ink"},
        {L"\u0416\u0436", false, {1.6 * h, h}, "wide Cyrillic"},
        {L"  ", true, {1.2 * h, h}, "spaces are pen moves"},
        {L"  ", false, {0.0, 0.0}, "spaces draw nothing"},
        {L"", true, {0.0, 0.0}, "empty text"},
        {L"A ", false, {0.6 * h, h}, "a trailing space adds no ink"},
        {L"A ", true, {1.4 * h, h}, "a trailing space moves the pen"},
    };
    for (const auto& c : cases)
        expectSize(style, c.text, c.penups, false, c.size, c.what);

    // GOST 2.304: 2 d between letters, i.e. a fifth of the height: "aa" is two a's and a gap.
    const double gap =
        style.extents(L"aa", false, -1, false).x - 2.0 * style.extents(L"a", false, -1, false).x;
    EXPECT_NEAR(gap, 0.2 * h, 1e-12);
}

TEST(GiTextStyle, PercentCodesShowTheirCharacters)
{
    const AcGiTextStyle style = eskd(1.0);
    const struct
    {
        const wchar_t* coded;
        const wchar_t* plain;
    } cases[] = {
        {L"%%c50", L"\u220550"},   {L"%%C", L"\u2205"}, {L"%%d", L"\u00b0"}, {L"20%%D", L"20\u00b0"},
        {L"%%p0.5", L"\u00b10.5"}, {L"%%%", L"%"},      {L"%%065B", L"AB"},  {L"%%0651", L"A1"},
        {L"%%x", L"%%x"},          {L"a%%", L"a%%"},    {L"%%", L"%%"},      {L"%%u%%uA", L"A"},
    };
    for (const auto& c : cases)
        for (const bool penups : {true, false})
            EXPECT_TRUE(sameBox(style, c.coded, style, c.plain, penups, false))
                << "coded text measured unlike its characters";
    // Raw text is measured as it stands: three glyphs, not the diameter sign.
    expectSize(style, L"%%c", false, true, {1.0 + 1.0 + 0.6 - 0.1, 1.0},
               "raw %%c: two percent signs and c, from the first ink");
    expectSize(style, L"%%c", false, false, {0.6, 1.2}, "the diameter sign reaches above and below");
}

TEST(GiTextStyle, UnderlineAndOverlineSpanTheAdvance)
{
    const AcGiTextStyle style = eskd(1.0);
    AcGePoint2d min, max;
    ASSERT_EQ(style.extentsBox(L"%%uA", false, -1, false, min, max), Acad::eOk);
    EXPECT_NEAR(min.x, 0.0, 1e-12);
    EXPECT_NEAR(max.x, 0.8, 1e-12);
    EXPECT_NEAR(min.y, -0.2, 1e-12);
    EXPECT_NEAR(max.y, 1.0, 1e-12);
    // Only the underlined run: "A%%uB" lines B's cell only.
    ASSERT_EQ(style.extentsBox(L"A%%uB", false, -1, false, min, max), Acad::eOk);
    EXPECT_NEAR(min.x, 0.1, 1e-12);
    EXPECT_NEAR(max.x, 1.6, 1e-12);
    ASSERT_EQ(style.extentsBox(L"%%oA", false, -1, false, min, max), Acad::eOk);
    EXPECT_NEAR(max.y, 1.2, 1e-12);
    EXPECT_NEAR(min.y, 0.0, 1e-12);

    // The style's flags underline everything; %%u then switches it off.
    AcGiTextStyle underlined = eskd(1.0);
    underlined.setUnderlined(true);
    EXPECT_TRUE(sameBox(underlined, L"A", style, L"%%uA", false));
    EXPECT_TRUE(sameBox(underlined, L"%%uA", style, L"A", false));
    // Raw text ignores the codes.
    EXPECT_TRUE(sameBox(style, L"%%uA", style, L"%%uA", false, true));
    ASSERT_EQ(style.extentsBox(L"%%uA", false, -1, true, min, max), Acad::eOk);
    EXPECT_NEAR(min.y, 0.0, 1e-12);
}

TEST(GiTextStyle, WidthFactorObliqueTrackingAndMirroring)
{
    const double h = 2.0;
    AcGiTextStyle style = eskd(h);
    style.setXScale(0.5);
    expectSize(style, L"A", true, false, {0.4 * h, h}, "width factor");

    // A stroke "I" slanted by 15 degrees: its foot and head lie tan(15) * h apart.
    const double angle = 15.0 * M_PI / 180.0;
    AcGiTextStyle slanted = eskd(h);
    slanted.setObliquingAngle(angle);
    expectSize(slanted, L"I", false, false, {std::tan(angle) * h, h}, "oblique stroke");

    AcGiTextStyle tracked = eskd(h);
    tracked.setTrackingPercent(1.5);
    expectSize(tracked, L"AA", true, false, {(0.8 * 1.5 + 0.8) * h, h}, "tracking widens the pen moves");
    expectSize(tracked, L"AA", false, false, {(0.8 * 1.5 + 0.6) * h, h}, "ink keeps its width");

    AcGiTextStyle mirrored = eskd(h);
    mirrored.setBackward(true);
    mirrored.setUpsideDown(true);
    AcGePoint2d min, max;
    ASSERT_EQ(mirrored.extentsBox(L"g", true, -1, false, min, max), Acad::eOk);
    EXPECT_NEAR(min.x, -0.7 * h, 1e-12);
    EXPECT_NEAR(max.x, 0.0, 1e-12);
    EXPECT_NEAR(min.y, -h, 1e-12);
    EXPECT_NEAR(max.y, 0.3 * h, 1e-12);
}

TEST(GiTextStyle, VerticalTextStacksDownwards)
{
    AcGiTextStyle style = eskd(1.0);
    style.setVertical(true);
    AcGePoint2d min, max;
    ASSERT_EQ(style.extentsBox(L"AB", true, -1, false, min, max), Acad::eOk);
    EXPECT_NEAR(min.x, -0.4, 1e-12);
    EXPECT_NEAR(max.x, 0.4, 1e-12);
    EXPECT_NEAR(max.y, 1.0, 1e-12);
    EXPECT_NEAR(min.y, -1.5, 1e-12);
}

TEST(GiTextStyle, LengthLimitsTheMeasuredCharacters)
{
    const AcGiTextStyle style = eskd(1.0);
    const AcGePoint2d ab = style.extents(L"AB", true, -1, false);
    EXPECT_EQ(style.extents(L"ABC", true, 2, false), ab);
    EXPECT_EQ(style.extents(L"AB", true, 50, false), ab);
    EXPECT_EQ(style.extents(L"ABC", true, 0, false), AcGePoint2d(0.0, 0.0));
    // A code cut by the length is measured as the characters before the cut.
    EXPECT_EQ(style.extents(L"A%%c", true, 3, false), style.extents(L"A%%", true, -1, true));

    AcGePoint2d min(5, 5), max(5, 5);
    EXPECT_EQ(style.extentsBox(nullptr, true, -1, false, min, max), Acad::eInvalidInput);
    EXPECT_EQ(style.extents(nullptr, true, -1, false), AcGePoint2d(0.0, 0.0));
}

TEST(GiTextStyle, FontNamesResolveToTheirModels)
{
    const AcGiTextStyle reference = eskd(1.0);
    for (const wchar_t* name : {L"ESKD1.SHX", L"C:\\Fonts\\eskd1.shx", L"eskd"})
    {
        AcGiTextStyle style = eskd(1.0);
        style.setFileName(name);
        EXPECT_EQ(style.loadStyleRec(), 1);
        EXPECT_TRUE(sameBox(style, L"Привет, World", reference, L"Привет, World", true));
    }
    AcGiTextStyle txt;
    AcGiTextStyle unknown;
    unknown.setFileName(L"s.shx");
    EXPECT_EQ(unknown.loadStyleRec(), 0);
    EXPECT_TRUE(sameBox(unknown, L"Привет, World", txt, L"Привет, World", true));
    // The models differ, so the comparisons above do test the resolution.
    EXPECT_FALSE(sameBox(txt, L"Привет, World", reference, L"Привет, World", true));
    AcGiTextStyle romans, simplex;
    romans.setFileName(L"romans.shx");
    simplex.setFileName(L"simplex.shx");
    EXPECT_TRUE(sameBox(romans, L"Wm", simplex, L"Wm", false));
    // A character no model holds is measured as '?'.
    EXPECT_TRUE(sameBox(reference, L"\u4e00", reference, L"?", true));
}

TEST(GiTextStyle, SameTextAndStyleGiveIdenticalExtents)
{
    const AcGiTextStyle built(L"eskd1.shx", L"", 3.5, 0.8, 0.2617, 1.1, false, false, false, false, false,
                              false, L"ESKD1");
    AcGiTextStyle set;
    set.setFileName(L"eskd1.shx");
    set.setTextSize(3.5);
    set.setXScale(0.8);
    set.setObliquingAngle(0.2617);
    set.setTrackingPercent(1.1);
    EXPECT_STREQ(built.styleName(), L"ESKD1");
    const wchar_t* text = L"Пикет ПК 12+34.50 %%c108 ±";
    for (const bool penups : {true, false})
        for (const bool raw : {true, false})
        {
            EXPECT_TRUE(sameBox(built, text, set, text, penups, raw));
            EXPECT_EQ(built.extents(text, penups, -1, raw), set.extents(text, penups, -1, raw));
        }
}

TEST(GiTextStyle, TrueTypeMetricsComeFromTheFace)
{
    AcGiTextStyle style;
    style.setTextSize(2.0);
    ASSERT_EQ(style.setFont(L"Arial", false, false, 204, 34), Acad::eOk);
    EXPECT_FALSE(style.isShxFont());
    EXPECT_EQ(style.loadStyleRec(), 1);
    // DejaVu Sans 2.37, font units: 'H' advances 1540, its ink starts at 201 and is 1138 wide,
    // and capitals are 1493 high.
    expectSize(style, L"H", true, false, {1540.0 / 1493.0 * 2.0, 2.0}, "H cell");
    expectSize(style, L"H", false, false, {1138.0 / 1493.0 * 2.0, 2.0}, "H ink");
    AcGiTextStyle bold = style;
    bold.setFont(L"Arial", true, false, 0, 0);
    expectSize(bold, L"H", true, false, {1714.0 / 1493.0 * 2.0, 2.0}, "bold H advances 1714");

    AcGiTextStyle dejaVu = style;
    dejaVu.setFont(L"DejaVu Sans", false, false, 0, 0);
    EXPECT_TRUE(sameBox(style, L"Текст 12", dejaVu, L"Текст 12", true));
    // Vertical does not apply to TrueType text.
    AcGiTextStyle vertical = style;
    vertical.setVertical(true);
    EXPECT_TRUE(sameBox(style, L"HH", vertical, L"HH", true));

    AcGiTextStyle unknown = style;
    unknown.setFont(L"Wingdings", false, false, 2, 0);
    EXPECT_EQ(unknown.loadStyleRec(), 0);
    EXPECT_TRUE(sameBox(style, L"Текст", unknown, L"Текст", true));
    // Clearing the typeface returns the style to its line font.
    AcGiTextStyle back = style;
    back.setFont(nullptr, false, false, 0, 0);
    EXPECT_TRUE(back.isShxFont());
    AcGiTextStyle txt;
    txt.setTextSize(2.0);
    EXPECT_TRUE(sameBox(back, L"Текст", txt, L"Текст", true));
}

TEST(GiTextStyle, UnreadableTrueTypeFaceFallsBackToTxt)
{
    const TempFolder resources("vd-gi-fonts");
    makeTxtOnlyResources(resources);
    const ScopedEnv env("VD_RESOURCE_DIR", resources.path().c_str());
    testing::internal::CaptureStderr();
    AcGiTextStyle style;
    style.setFont(L"Times New Roman", false, false, 0, 0);
    EXPECT_EQ(style.loadStyleRec(), 0);
    const AcGiTextStyle txt;
    EXPECT_TRUE(sameBox(style, L"Times", txt, L"Times", true));
    EXPECT_GT(txt.extents(L"Times", true, -1, false).x, 0.0);
    EXPECT_EQ(occurrences(testing::internal::GetCapturedStderr(), "DejaVuSerif.ttf"), 1u);
}

// The faces are the host's own, shipped with its licence in the resource folder, so every
// machine measures with the same release; the system's fonts are never looked at.
TEST(GiTextStyle, FacesComeFromTheHostsResourceFolder)
{
    const std::filesystem::path folder = vdhost::nativePath(vdhost::resourceFolder()) / "fonts" / "dejavu";
    EXPECT_EQ(vdhost::nativePath(vdhost::GiFontLibrary::trueTypeFolder()), folder);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "LICENSE"));
    for (const wchar_t* typeface : {L"Arial", L"Arial Narrow", L"Times New Roman", L"Courier New"})
        for (const bool bold : {false, true})
            for (const bool italic : {false, true})
            {
                const std::wstring file = vdhost::GiFontLibrary::trueTypeFileName(typeface, bold, italic);
                const std::string what = vdhost::wideToUtf8(file);
                EXPECT_EQ(vdhost::nativePath(vdhost::GiFontLibrary::trueTypePath(typeface, bold, italic)),
                          folder / vdhost::nativePath(file))
                    << what;
                bool found = false;
                vdhost::GiFontLibrary::trueTypeFont(typeface, bold, italic, &found);
                EXPECT_TRUE(found) << what;
            }

    // With the host's resources elsewhere, an installed system font is not used instead.
    const TempFolder resources("vd-gi-fonts");
    makeTxtOnlyResources(resources);
    const ScopedEnv env("VD_RESOURCE_DIR", resources.path().c_str());
    bool found = true;
    testing::internal::CaptureStderr();
    vdhost::GiFontLibrary::trueTypeFont(L"Arial", false, false, &found);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(found);
}

// A resource file that cannot be read is reported once, naming it, and not again however often
// text is measured with it; a missing resource folder is reported rather than measuring every
// text silently 0 wide.
TEST(GiTextStyle, MissingFontFilesAreReportedOnce)
{
    const TempFolder empty("vd-gi-fonts");
    const ScopedEnv env("VD_RESOURCE_DIR", empty.path().c_str());
    testing::internal::CaptureStderr();
    AcGiTextStyle trueType;
    trueType.setFont(L"Arial", true, false, 0, 0);
    for (int pass = 0; pass < 2; ++pass)
    {
        EXPECT_EQ(AcGiTextStyle().extents(L"Text", true, -1, false).x, 0.0);
        EXPECT_EQ(eskd(2.0).extents(L"Text", true, -1, false).x, 0.0);
        EXPECT_EQ(trueType.extents(L"Text", true, -1, false).x, 0.0);
    }
    const std::string messages = testing::internal::GetCapturedStderr();
    const std::string folder = empty.path().string();
    EXPECT_EQ(occurrences(messages, folder + "/fonts/txt.vlf"), 1u) << messages;
    EXPECT_EQ(occurrences(messages, folder + "/fonts/eskd.vlf"), 1u) << messages;
    EXPECT_EQ(occurrences(messages, folder + "/fonts/dejavu/DejaVuSans-Bold.ttf"), 1u) << messages;
    EXPECT_EQ(occurrences(messages, "vdhost: "), 3u) << messages;
}
} // namespace giTextStyleTest
