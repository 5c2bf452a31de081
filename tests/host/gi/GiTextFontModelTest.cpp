/*
 * Checks how font names and font files turn into glyph metrics: the parser for line-font text, the
 * models shipped as resources, the mapping of font names to models and DejaVu files, and the
 * TrueType loader. Metrics are in capital heights, so a line font's numbers are divided by its
 * units and a TrueType font's by its capital height. Both readers return false with an error text
 * on bad input and must then leave the caller's model as it was, which the tests see by passing in
 * a model named "kept". TrueType input is built byte by byte in memory and written to a temporary
 * folder.
 */
#include "gi/GiFontLibrary.h"
#include "gi/GiFontModel.h"
#include "gi/GiFontTrueType.h"
#include "rx/VdResources.h"
#include "win/WinPath.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace giTextFontModelTest
{
using vdhost::GiFontLibrary;
using vdhost::GiFontModel;

namespace
{
// Reads a file from the "fonts" folder of the resources; the caller takes an empty result as a
// missing file.
std::string readResource(const std::wstring& name)
{
    return readFileBytes(vdhost::nativePath(vdhost::resourceFolder()) / "fonts" / vdhost::nativePath(name));
}
} // namespace

// The text mixes a comment line, a CRLF ending, a trailing comment and codes with and without
// leading zeros, all of which must parse. A glyph line holds the code in hexadecimal, the advance,
// then xmin, ymin, xmax and ymax, or '-' for no ink. Units of 10 turn the advance 8 of 'A' into
// 0.8 and its box into 0.1, 0, 0.7, 1.
TEST(GiTextFontModel, ParsesGlyphsScaledByTheCapitalHeight)
{
    GiFontModel model;
    std::string error;
    ASSERT_TRUE(GiFontModel::parseLineFont("# a comment\n"
                                           "font tiny\r\n"
                                           "units 10\n"
                                           "glyph 0041 8 1 0 7 10   # A\n"
                                           "glyph 20 6 -\n"
                                           "glyph 3F 7 1 0 6 10\n"
                                           "glyph 0431 7 1 -2.5 6 10\n",
                                           model, error))
        << error;
    EXPECT_EQ(model.name(), L"tiny");
    EXPECT_EQ(model.kind(), GiFontModel::kLineFont);
    const vdhost::GiGlyphMetrics& a = model.glyph(U'A');
    EXPECT_DOUBLE_EQ(a.advance, 0.8);
    EXPECT_TRUE(a.hasInk);
    EXPECT_DOUBLE_EQ(a.xMin, 0.1);
    EXPECT_DOUBLE_EQ(a.xMax, 0.7);
    EXPECT_DOUBLE_EQ(a.yMax, 1.0);
    EXPECT_DOUBLE_EQ(model.glyph(0x431).yMin, -0.25);
    EXPECT_FALSE(model.glyph(U' ').hasInk);
    EXPECT_DOUBLE_EQ(model.glyph(U' ').advance, 0.6);
    // Missing characters measure as '?'.
    EXPECT_FALSE(model.hasGlyph(U'Z'));
    // 0.7 is the advance 7 of glyph 3F, the '?', divided by 10.
    EXPECT_DOUBLE_EQ(model.glyph(U'Z').advance, 0.7);
}

// With neither the character nor '?' in the model, glyph() still returns metrics: no advance and
// no ink.
TEST(GiTextFontModel, WithoutQuestionMarkAMissingCharacterMeasuresAsNothing)
{
    GiFontModel model;
    std::string error;
    ASSERT_TRUE(GiFontModel::parseLineFont("font f\nunits 2\nglyph 41 2 0 0 1 2\n", model, error));
    EXPECT_EQ(model.glyph(U'B').advance, 0.0);
    EXPECT_FALSE(model.glyph(U'B').hasInk);
}

TEST(GiTextFontModel, RefusesMalformedModelsAndKeepsTheOldOne)
{
    // The two cases with huge numbers are finite as written and overflow only when divided: 1e300
    // / 1e-300, and 1e300 / 1e-10 = 1e310, are beyond a double. Range checks on the numbers as
    // read would let them through.
    const struct
    {
        const char* text;
        const char* why;
    } cases[] = {
        {"font f\nglyph 41 1 -\n", "glyph before units"},
        {"font f\nunits 0\nglyph 41 1 -\n", "zero units"},
        {"font f\nunits -3\nglyph 41 1 -\n", "negative units"},
        {"font f\nunits 1\nglyph 41 1 -\nunits 2\n", "units after a glyph"},
        {"font f\nunits 1\nwidth 41 1\n", "unknown keyword"},
        {"font f\nunits 1\nglyph zz 1 -\n", "code point not hexadecimal"},
        {"font f\nunits 1\nglyph 110000 1 -\n", "code point above U+10FFFF"},
        {"font f\nunits 1\nglyph 41 -1 -\n", "negative advance"},
        {"font f\nunits 1\nglyph 41 1 2 0 1 1\n", "xmin above xmax"},
        {"font f\nunits 1\nglyph 41 1 0 2 1 1\n", "ymin above ymax"},
        {"font f\nunits 1\nglyph 41 1 0 0 1\n", "three box numbers"},
        {"font f\nunits 1\nglyph 41 1 - 1\n", "words after '-'"},
        {"font f\nunits 1\nglyph 41 1,5 -\n", "decimal comma"},
        {"font f\nunits 1\nglyph 41 nan -\n", "not finite"},
        {"font f\nunits 1e-300\nglyph 41 1e300 -\n", "advance past the range once scaled"},
        {"font f\nunits 1e-10\nglyph 41 1 0 0 1e300 1\n", "box past the range once scaled"},
        {"font f\nunits 1\nglyph 41 1 -\nglyph 0041 2 -\n", "repeated glyph"},
        {"font f\nunits 1\n", "no glyph"},
        {"units 1\nglyph 41 1 -\n", "no font name"},
        {"font f g\nunits 1\nglyph 41 1 -\n", "two font names"},
        {"", "empty text"},
    };
    for (const auto& c : cases)
    {
        // Starts with a name and no glyphs. Several cases fail only after a valid glyph line, so a
        // parser that filled the model as it read would leave a new name or a glyph behind.
        GiFontModel model(GiFontModel::kLineFont, L"kept");
        std::string error;
        EXPECT_FALSE(GiFontModel::parseLineFont(c.text, model, error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
        EXPECT_EQ(model.name(), L"kept") << c.why;
        EXPECT_TRUE(model.isEmpty()) << c.why;
    }
}

TEST(GiTextFontModel, RefusesMoreGlyphsThanTheLimit)
{
    std::string text = "font big\nunits 1\n";
    char line[64];
    // The <= gives kMaxGlyphs + 1 lines, one more than allowed. Each has its own code, so the
    // refusal cannot be for a repeated glyph.
    for (size_t i = 0; i <= GiFontModel::kMaxGlyphs; ++i)
    {
        std::snprintf(line, sizeof line, "glyph %zX 1 -\n", i);
        text += line;
    }
    GiFontModel model;
    std::string error;
    EXPECT_FALSE(GiFontModel::parseLineFont(text, model, error));
    // The wording is checked too, so that a refusal for another reason does not pass.
    EXPECT_NE(error.find("too many"), std::string::npos) << error;
}

// Every shipped model covers ASCII, Latin-1 and Cyrillic, the '?' that stands in for the
// rest, and the signs the %% codes show.
TEST(GiTextFontModel, ShippedModelsCoverTheirCharacterSets)
{
    for (const wchar_t* name : {L"txt", L"simplex", L"isocp", L"eskd", L"gost2304"})
    {
        const std::string text = readResource(std::wstring(name) + L".vlf");
        ASSERT_FALSE(text.empty()) << "missing model file";
        GiFontModel model;
        std::string error;
        ASSERT_TRUE(GiFontModel::parseLineFont(text, model, error)) << error;
        EXPECT_EQ(model.name(), name);
        std::wstring missing;
        // Both ends are included. Gaps are collected rather than reported one by one, so a model
        // gives one failure however many characters it lacks.
        auto require = [&](char32_t from, char32_t to)
        {
            for (char32_t c = from; c <= to; ++c)
                if (!model.hasGlyph(c))
                    missing += wchar_t(c);
        };
        require(0x20, 0x7E);
        require(0xA0, 0xFF);
        require(0x400, 0x45F);
        // The diameter sign of %%c. The degree and plus-minus signs, 0xB0 and 0xB1, are already in
        // the Latin-1 range above.
        require(0x2205, 0x2205);
        EXPECT_TRUE(missing.empty()) << "font model without some characters";
        // Capitals are one unit high and stand on the baseline.
        EXPECT_DOUBLE_EQ(model.glyph(U'H').yMin, 0.0);
        EXPECT_DOUBLE_EQ(model.glyph(U'H').yMax, 1.0);
        // A Cyrillic capital has to reach the same height as the Latin 'H'.
        EXPECT_DOUBLE_EQ(model.glyph(0x0416).yMax, 1.0);
    }
}

TEST(GiTextFontModel, FontFileNamesMapToTheHostsModels)
{
    // Case and folder are ignored, with '/' and '\\' both ending a folder. Only the part after the
    // last separator counts, so "eskd1.shx.bak\\x" is looked up as "x" and gives the empty name,
    // the answer for a font that has no model.
    const struct
    {
        const wchar_t* file;
        const wchar_t* model;
    } cases[] = {
        {L"txt.shx", L"txt"},
        {L"TXT", L"txt"},
        {L"romans.shx", L"simplex"},
        {L"SIMPLEX.SHX", L"simplex"},
        {L"isocp3.shx", L"isocp"},
        {L"eskd1.shx", L"eskd"},
        {L"C:\\Program Files\\Fonts\\ESKD1.SHX", L"eskd"},
        {L"/opt/fonts/eskd.shx", L"eskd"},
        {L"ND_Gost2304.shx", L"gost2304"},
        {L"gost.shx", L"gost2304"},
        {L"s.shx", L""},
        {L"eskd1.shx.bak\\x", L""},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GiFontLibrary::lineFontModelName(c.file), c.model) << c.file;
}

TEST(GiTextFontModel, UnknownLineFontsAreMeasuredWithTxt)
{
    // Starts as the opposite of the expected answer, so the call itself must have set it to false.
    bool found = true;
    // An unknown font still gives a usable model; only found tells the caller that it is a
    // replacement.
    const auto unknown = GiFontLibrary::lineFont(L"s.shx", &found);
    EXPECT_FALSE(found);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->name(), L"txt");
    EXPECT_FALSE(unknown->isEmpty());

    // found is false from the call before, so true must come from this one.
    const auto eskd = GiFontLibrary::lineFont(L"ESKD1.SHX", &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(eskd->name(), L"eskd");
    // Loaded once: the same model every time.
    EXPECT_EQ(GiFontLibrary::lineFont(L"eskd.shx").get(), eskd.get());
}

TEST(GiTextFontModel, TypefacesMapToDejaVuFiles)
{
    // For a typeface the flags choose the style; for a file name the name itself carries it, so
    // arialbd.ttf is bold with both flags false. An unknown name falls back to DejaVu Sans but
    // keeps the requested bold and italic. The serif files say Italic where the sans and mono
    // files say Oblique.
    const struct
    {
        const wchar_t* typeface;
        bool bold;
        bool italic;
        const wchar_t* file;
        bool known;
    } cases[] = {
        {L"Arial", false, false, L"DejaVuSans.ttf", true},
        {L"ARIAL", true, false, L"DejaVuSans-Bold.ttf", true},
        {L"Segoe UI", false, true, L"DejaVuSans-Oblique.ttf", true},
        {L"Arial Narrow", true, false, L"DejaVuSansCondensed-Bold.ttf", true},
        {L"Times New Roman", true, true, L"DejaVuSerif-BoldItalic.ttf", true},
        {L"Georgia", false, true, L"DejaVuSerif-Italic.ttf", true},
        {L"Courier New", false, true, L"DejaVuSansMono-Oblique.ttf", true},
        {L"DejaVu Sans Mono", true, true, L"DejaVuSansMono-BoldOblique.ttf", true},
        {L"arialbd.ttf", false, false, L"DejaVuSans-Bold.ttf", true},
        {L"C:\\Windows\\Fonts\\timesi.ttf", false, false, L"DejaVuSerif-Italic.ttf", true},
        {L"courbi.ttf", false, false, L"DejaVuSansMono-BoldOblique.ttf", true},
        {L"ARIALN.TTF", false, false, L"DejaVuSansCondensed.ttf", true},
        {L"DejaVuSerif-Bold.ttf", false, false, L"DejaVuSerif-Bold.ttf", true},
        {L"Wingdings", false, false, L"DejaVuSans.ttf", false},
        {L"Wingdings", true, true, L"DejaVuSans-BoldOblique.ttf", false},
        {L"arialx.ttf", false, false, L"DejaVuSans.ttf", false},
        {L"", false, false, L"DejaVuSans.ttf", false},
    };
    for (const auto& c : cases)
    {
        // Preset to the wrong answer, so a call that left it unset would fail.
        bool known = !c.known;
        EXPECT_EQ(GiFontLibrary::trueTypeFileName(c.typeface, c.bold, c.italic, &known), c.file)
            << c.typeface;
        EXPECT_EQ(known, c.known) << c.typeface;
    }
}

namespace
{
// A TrueType file built by hand: two empty glyphs (.notdef and 1, 500 units wide at 1000 units
// to the em) and one Unicode character map of format 13 (ranges of codes sharing one glyph)
// with the groups given as {first code, last code, glyph}.
std::string trueTypeFile(const std::vector<std::array<std::uint32_t, 3>>& groups)
{
    // TrueType numbers are big-endian: high byte first, with the casts to char dropping the bits
    // above.
    auto u16 = [](std::string& s, std::uint32_t v)
    {
        s += char(v >> 8);
        s += char(v);
    };
    auto u32 = [&](std::string& s, std::uint32_t v)
    {
        u16(s, v >> 16);
        u16(s, v & 0xFFFF);
    };
    std::string head;
    u32(head, 0x00010000);         // version
    u32(head, 0x00010000);         // font revision
    u32(head, 0);                  // checksum adjustment
    u32(head, 0x5F0F3CF5);         // magic
    u16(head, 0);                  // flags
    u16(head, 1000);               // units per em
    head += std::string(16, '\0'); // created, modified
    for (std::uint32_t v : {0u, 0u, 500u, 700u})
        u16(head, v); // box
    for (std::uint32_t v : {0u, 8u, 2u, 0u, 0u})
        u16(head, v); // style, smallest size, direction, short loca, glyph format
    std::string hhea;
    u32(hhea, 0x00010000);
    // 0xFFFF - 199 is 65336, which is -200 as a signed 16-bit number. The closing 2 must match the
    // number of entries in hmtx.
    for (std::uint32_t v : {800u, 0xFFFFu - 199u, 0u, 500u, 0u, 0u, 500u, 1u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 2u})
        u16(hhea, v); // ascender 800, descender -200, ..., metric format 0, two metrics
    std::string maxp;
    u32(maxp, 0x00010000);
    u16(maxp, 2); // glyphs
    // Version 1.0 of this table has 13 more fields after the glyph count, 32 bytes in all.
    for (int i = 0; i < 13; ++i)
        u16(maxp, i == 4 ? 1 : 0); // one zone
    std::string hmtx;
    for (int i = 0; i < 2; ++i)
    {
        // Advance, then a left side bearing of 0, once for each glyph.
        u16(hmtx, 500);
        u16(hmtx, 0);
    }
    std::string loca;
    // Two glyphs need three offsets, since a glyph's length is the difference between its offset
    // and the next; equal offsets mean no outline.
    for (int i = 0; i < 3; ++i)
        u16(loca, 0); // every glyph empty
    const std::string glyf(4, '\0');
    std::string cmap;
    u16(cmap, 0);  // version
    u16(cmap, 1);  // one map
    u16(cmap, 3);  // Windows
    u16(cmap, 10); // Unicode, full range
    // Where the map starts: 4 bytes of header plus one record of 8.
    u32(cmap, 12);
    u16(cmap, 13);
    u16(cmap, 0);
    // Length of the map: 16 bytes up to the groups and 12 for each group, so two groups give 40.
    u32(cmap, std::uint32_t(16 + 12 * groups.size()));
    u32(cmap, 0); // language
    u32(cmap, std::uint32_t(groups.size()));
    for (const auto& group : groups)
        for (std::uint32_t v : group)
            u32(cmap, v);

    // The directory must list its tables in ascending order of tag, since readers may search it by
    // halving.
    const std::pair<const char*, const std::string*> tables[] = {
        {"cmap", &cmap}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
        {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}};
    const std::uint32_t count = std::size(tables);
    std::string file;
    u32(file, 0x00010000);
    u16(file, count);
    // The largest power of two within 7 is 4: the search range is 4 * 16 = 64, the selector 2 and
    // the shift 7 * 16 - 64 = 48. A different number of tables needs new values.
    u16(file, 64); // search range, entry selector, range shift for 7 tables
    u16(file, 2);
    u16(file, count * 16 - 64);
    // Table data starts behind the 12-byte header and the seven 16-byte entries, at 124.
    std::uint32_t offset = 12 + 16 * count;
    std::string data;
    for (const auto& [tag, table] : tables)
    {
        file += tag;
        u32(file, 0); // checksum (not checked by readers)
        // Taken before the table is appended, so it is the table's own start.
        u32(file, offset + std::uint32_t(data.size()));
        u32(file, std::uint32_t(table->size()));
        data += *table;
        // Tables start on 4-byte boundaries; the length entered above leaves the padding out.
        while (data.size() % 4 != 0)
            data += '\0';
    }
    return file + data;
}
} // namespace

TEST(GiTextFontModel, TrueTypeCharacterMapsAreReadUpToTheLastCodePointOnly)
{
    TempFolder folder("vd-gi-ttf");
    const std::string path = (folder / "mapped.ttf").string();
    // 'A' and then every code from U+110000 to 0xFFFFFFFF on the same glyph: walking that
    // far would take billions of steps, and none of those codes is a character.
    writeFileBytes(path, trueTypeFile({{0x41, 0x41, 1}, {0x110000, 0xFFFFFFFF, 1}}));
    GiFontModel model;
    std::string error;
    ASSERT_TRUE(vdhost::loadTrueTypeFontModel(path, model, error)) << error;
    EXPECT_EQ(model.kind(), GiFontModel::kTrueType);
    EXPECT_TRUE(model.hasGlyph(U'A'));
    // 'B' lies in neither group, so it must not pick up the glyph the two groups share.
    EXPECT_FALSE(model.hasGlyph(U'B'));
    // No 'H': sizes are in units of 0.7 em.
    EXPECT_DOUBLE_EQ(model.glyph(U'A').advance, 500.0 / 700.0);
    // The glyph has an advance but an empty outline.
    EXPECT_FALSE(model.glyph(U'A').hasInk);
}

TEST(GiTextFontModel, DamagedTrueTypeFilesAreRefusedAndLeaveTheModel)
{
    TempFolder folder("vd-gi-ttf");
    // One group from 'A' to 'Z', which makes a file of 308 bytes. The cut at 40 falls inside the
    // second directory entry, at bytes 28 to 43; the cut at half, 154, leaves the 124-byte
    // directory whole but breaks off in the first table.
    const std::string good = trueTypeFile({{0x41, 0x5A, 1}});
    const struct
    {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"empty", std::string()},
        {"text", std::string("font txt\nunits 6\n")},
        {"zeros", std::string(4096, '\0')},
        {"cut in the table directory", good.substr(0, 40)},
        {"cut in the tables", good.substr(0, good.size() / 2)},
    };
    for (const auto& c : cases)
    {
        const std::string path = (folder / "bad.ttf").string();
        writeFileBytes(path, c.bytes);
        // Kind, name and glyph all differ from what the file would give, so a partly loaded font
        // would show.
        GiFontModel model(GiFontModel::kLineFont, L"kept");
        model.setGlyph(U'x', vdhost::GiGlyphMetrics{0.5});
        std::string error;
        EXPECT_FALSE(vdhost::loadTrueTypeFontModel(path, model, error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
        EXPECT_EQ(model.name(), L"kept") << c.why;
        EXPECT_TRUE(model.hasGlyph(U'x')) << c.why;
    }
    std::string error;
    GiFontModel model;
    EXPECT_FALSE(vdhost::loadTrueTypeFontModel((folder / "missing.ttf").string(), model, error));
    EXPECT_FALSE(vdhost::loadTrueTypeFontModel(folder.path().string(), model, error)); // a folder
    // The hand-made file itself reads, so the refusals above are about the damage.
    const std::string path = (folder / "good.ttf").string();
    writeFileBytes(path, good);
    EXPECT_TRUE(vdhost::loadTrueTypeFontModel(path, model, error)) << error;
    // 'Q' is inside the group and not at its ends, so the whole range must have been mapped.
    EXPECT_TRUE(model.hasGlyph(U'Q'));
}
} // namespace giTextFontModelTest
