/*
 * Checks colour handling against hand-worked values: the 256-entry palette and nearest-index
 * search, the packed colour word, text names, colour books, and DWG and DXF filing. The tests are
 * independent, since each builds its own colours, and they share only three small helpers that
 * unpack RGB, read the display name and write a file. Several tests first set a colour to ACI 77,
 * a value that none of their inputs produce, so a refused call can be seen to have left the colour
 * alone. Tables of cases drive most checks, and the case's text or index is streamed into the
 * failure message.
 */
#include "db/AcCmColor.h"
#include "gi/AcCmEntityColor.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "db/resbuf.h"

#include "ScopedEnv.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>

namespace dbColorTest
{
namespace
{
// Masks out the three low bytes as red, green and blue, so whatever sits in the top byte does not
// affect the comparison. For example 0xC20A141E gives 10, 20, 30. The parts are ints so that they
// compare directly with tuples made from int literals.
std::tuple<int, int, int> rgbOf(Adesk::UInt32 packed)
{
    return {int((packed >> 16) & 0xFF), int((packed >> 8) & 0xFF), int(packed & 0xFF)};
}

// The returned buffer belongs to the caller, so it is copied into a wstring before acutDelString
// frees it. A null result becomes "(null)", because building a wstring from a null pointer is
// undefined behaviour.
std::wstring display(const AcCmColor& color)
{
    ACHAR* text = color.colorNameForDisplay();
    std::wstring result = text != nullptr ? text : L"(null)";
    acutDelString(text);
    return result;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    // Binary mode keeps "\n" and "\r\n" exactly as given on every platform. The stream closes when
    // the function returns, so the bytes are on disk before a test looks them up.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

TEST(DbColor, PaletteHoldsTheStandardColours)
{
    struct Case
    {
        int index;
        int r, g, b;
    };
    // The seven named colours, the two greys, the full-brightness hues of the ring (red,
    // yellow, green, cyan, blue, magenta every 60 degrees) and the grey ramp at the end.
    const Case cases[] = {
        {1, 255, 0, 0},       {2, 255, 255, 0},     {3, 0, 255, 0},       {4, 0, 255, 255},
        {5, 0, 0, 255},       {6, 255, 0, 255},     {7, 255, 255, 255},   {8, 128, 128, 128},
        {9, 192, 192, 192},   {10, 255, 0, 0},      {50, 255, 255, 0},    {90, 0, 255, 0},
        {130, 0, 255, 255},   {170, 0, 0, 255},     {210, 255, 0, 255},   {250, 51, 51, 51},
        {251, 80, 80, 80},    {252, 105, 105, 105}, {253, 130, 130, 130}, {254, 190, 190, 190},
        {255, 255, 255, 255}, {0, 255, 255, 255}};
    // The casts to UInt8 lose nothing, as the table stays within 0 to 255. Entry 0 is checked too,
    // and is expected to read as white.
    for (const Case& c : cases)
        EXPECT_EQ(rgbOf(AcCmEntityColor::lookUpRGB(Adesk::UInt8(c.index))), std::make_tuple(c.r, c.g, c.b))
            << "ACI " << c.index;

    // Within each hue group the brightness never rises, and the pale (odd) entry keeps the
    // hue of the full one before it.
    for (int group = 10; group < 250; group += 10)
        for (int level = 0; level < 4; ++level)
        {
            // Steps through the even entries of a group: for group 10 the pairs are 10 and 12, 12
            // and 14, 14 and 16, 16 and 18. The last group is 240, so the highest index read is
            // 248 and the grey ramp from 250 stays out.
            const auto [r0, g0, b0] = rgbOf(AcCmEntityColor::lookUpRGB(Adesk::UInt8(group + 2 * level)));
            const auto [r1, g1, b1] = rgbOf(AcCmEntityColor::lookUpRGB(Adesk::UInt8(group + 2 * level + 2)));
            // Brightness is taken as the largest of the three channels, and equal neighbours are
            // allowed.
            EXPECT_GE(std::max({r0, g0, b0}), std::max({r1, g1, b1})) << "ACI " << group + 2 * level;
        }
}

TEST(DbColor, NearestAciByRgbDistance)
{
    // Every palette colour finds an index of the same colour, the first one holding it.
    for (int index = 1; index <= 255; ++index)
    {
        const auto [r, g, b] = rgbOf(AcCmEntityColor::lookUpRGB(Adesk::UInt8(index)));
        const int found = AcCmEntityColor::lookUpACI(Adesk::UInt8(r), Adesk::UInt8(g), Adesk::UInt8(b));
        // Duplicated colours resolve to the lower index, so the result may be smaller than the
        // index asked for but not larger: 10 holds the same red as 1 and must give 1. The next
        // check then compares colours, not indexes.
        EXPECT_LE(found, index);
        EXPECT_EQ(AcCmEntityColor::lookUpRGB(Adesk::UInt8(found)),
                  AcCmEntityColor::lookUpRGB(Adesk::UInt8(index)));
    }
    EXPECT_EQ(AcCmEntityColor::lookUpACI(255, 255, 255), 7); // white: 7 before 255
    EXPECT_EQ(AcCmEntityColor::lookUpACI(255, 0, 0), 1);     // red: 1 before 10
    // Off-palette colours, nearest worked out by hand from the squared distances.
    EXPECT_EQ(AcCmEntityColor::lookUpACI(250, 10, 5), 1);
    EXPECT_EQ(AcCmEntityColor::lookUpACI(200, 200, 200), 9); // 192 grey: 192 against 300 for 190
    // A tie: grey 128 is at 0+0+9 = 9 and grey 130 (ACI 253) at 4+4+1 = 9, so the lower index has
    // to win.
    EXPECT_EQ(AcCmEntityColor::lookUpACI(128, 128, 131), 8);
    // The distance to pure green is 4+4+1 = 9. ACI 90 is the same green, so this also relies on
    // the lower index being preferred.
    EXPECT_EQ(AcCmEntityColor::lookUpACI(2, 253, 1), 3);
}

TEST(DbColor, EntityColorWordAndMethods)
{
    AcCmEntityColor color;
    EXPECT_TRUE(color.isByLayer());
    // The top byte holds the method and the low bytes its value. ByLayer stores zero there, yet
    // colorIndex() reports 256.
    EXPECT_EQ(color.color(), 0xC0000000u);
    EXPECT_EQ(color.colorIndex(), 256);

    struct IndexCase
    {
        int index;
        Acad::ErrorStatus status;
        AcCmEntityColor::ColorMethod method;
        Adesk::UInt32 word;
    };
    // The order of the rows matters, because one colour object runs through them all. The two
    // refused indexes expect the word left by the row for 255, which shows that a failed
    // setColorIndex changes nothing.
    const IndexCase cases[] = {{0, Acad::eOk, AcCmEntityColor::kByBlock, 0xC1000000u},
                               {256, Acad::eOk, AcCmEntityColor::kByLayer, 0xC0000000u},
                               {1, Acad::eOk, AcCmEntityColor::kByACI, 0xC3000001u},
                               {255, Acad::eOk, AcCmEntityColor::kByACI, 0xC30000FFu},
                               {257, Acad::eInvalidInput, AcCmEntityColor::kByACI, 0xC30000FFu},
                               {-1, Acad::eInvalidInput, AcCmEntityColor::kByACI, 0xC30000FFu}};
    for (const IndexCase& c : cases)
    {
        EXPECT_EQ(color.setColorIndex(Adesk::Int16(c.index)), c.status) << c.index;
        EXPECT_EQ(color.colorMethod(), c.method) << c.index;
        EXPECT_EQ(color.color(), c.word) << c.index;
    }

    // ACI colours read their RGB from the palette; true colours their nearest ACI.
    color.setColorIndex(5);
    EXPECT_EQ(std::make_tuple(int(color.red()), int(color.green()), int(color.blue())),
              std::make_tuple(0, 0, 255));
    color.setRGB(1, 2, 250);
    // 0xC2 marks a true colour, followed by 01, 02 and FA (250).
    EXPECT_EQ(color.color(), 0xC20102FAu);
    EXPECT_TRUE(color.isByColor());
    // Blue is nearest at 1+4+25 = 30; ACI 170 is the same blue, and 5 comes first.
    EXPECT_EQ(color.colorIndex(), 5);
    EXPECT_EQ(AcCmEntityColor(0x12, 0x34, 0x56).color(), 0xC2123456u);

    // The raw word: unknown methods are refused; ACI 0 and 256 count as ByBlock/ByLayer.
    EXPECT_EQ(color.setColor(0x12000000u), Acad::eInvalidInput);
    // The refused word must leave the earlier true colour in place.
    EXPECT_EQ(color.color(), 0xC20102FAu);
    // The value part 0x100 is 256, so the word is accepted although its method byte says ACI.
    ASSERT_EQ(color.setColor(0xC3000100u), Acad::eOk);
    EXPECT_TRUE(color.isByLayer());
    ASSERT_EQ(color.setColor(0xC3000000u), Acad::eOk);
    EXPECT_TRUE(color.isByBlock());

    // Changing the method keeps what the colour shows where it can.
    color.setColorIndex(3);
    ASSERT_EQ(color.setColorMethod(AcCmEntityColor::kByColor), Acad::eOk);
    // ACI 3 turns into its palette value 0,255,0. Going back to ACI below searches for the nearest
    // entry and lands on 3 again, not on 90, which has the same green.
    EXPECT_EQ(color.color(), 0xC200FF00u);
    ASSERT_EQ(color.setColorMethod(AcCmEntityColor::kByACI), Acad::eOk);
    EXPECT_EQ(color.colorIndex(), 3);
    // The cast is needed to pass a value that the setter must reject.
    EXPECT_EQ(color.setColorMethod(static_cast<AcCmEntityColor::ColorMethod>(0x10)), Acad::eInvalidInput);
    EXPECT_EQ(AcCmEntityColor(AcCmEntityColor::kByBlock).colorIndex(), 0);
    EXPECT_EQ(AcCmEntityColor(AcCmEntityColor::kForeground).colorIndex(), 7);
}

TEST(DbColor, NamesBelongToTrueColours)
{
    AcCmColor color;
    EXPECT_TRUE(color.isByLayer());
    EXPECT_EQ(color.colorName(), nullptr);
    EXPECT_EQ(color.setNames(L"Sand", L"VARDINO"), Acad::eNotApplicable); // ByLayer has no name

    color.setRGB(214, 190, 142);
    ASSERT_EQ(color.setNames(L"Sand", L"VARDINO"), Acad::eOk);
    EXPECT_EQ(std::wstring(color.colorName()), L"Sand");
    EXPECT_EQ(std::wstring(color.bookName()), L"VARDINO");
    // The key puts the book first and the colour second, joined by "$", while setNames takes them
    // in the opposite order.
    EXPECT_EQ(color.getDictionaryKey(), L"VARDINO$Sand");
    EXPECT_EQ(display(color), L"Sand");

    AcCmColor other;
    other.setRGB(214, 190, 142);
    EXPECT_NE(other, color); // the names count
    ASSERT_EQ(other.setNamesFromDictionaryKey(L"VARDINO$Sand"), Acad::eOk);
    EXPECT_EQ(other, color);
    // Text without a "$" is taken whole as the colour name. The key built from it then starts with
    // "$", as the book part is empty.
    ASSERT_EQ(other.setNamesFromDictionaryKey(L"Just a name"), Acad::eOk); // named RGB, no book
    EXPECT_EQ(other.bookName(), nullptr);
    EXPECT_EQ(other.getDictionaryKey(), L"$Just a name");
    EXPECT_EQ(other.setNames(nullptr, L"VARDINO"), Acad::eInvalidInput); // a book needs a colour

    // A new colour drops the names of the old one.
    color.setRGB(214, 190, 142);
    // The RGB set above is the same as before, so it is the call itself, not a change of value,
    // that clears the names.
    EXPECT_FALSE(color.hasColorName());
    EXPECT_FALSE(color.hasBookName());
    other.setColorIndex(4);
    EXPECT_FALSE(other.hasColorName());
    EXPECT_EQ(other.setColorIndex(257), Acad::eInvalidInput);
    EXPECT_EQ(other.colorIndex(), 4);
}

TEST(DbColor, DisplayNamesAreAcceptedBack)
{
    struct Case
    {
        Adesk::UInt32 word;
        const wchar_t* text;
    };
    const Case cases[] = {{0xC0000000u, L"BYLAYER"}, {0xC1000000u, L"BYBLOCK"}, {0xC3000001u, L"red"},
                          {0xC3000007u, L"white"},   {0xC3000008u, L"8"},       {0xC30000C8u, L"200"},
                          {0xC20A141Eu, L"10,20,30"}};
    for (const Case& c : cases)
    {
        AcCmColor color;
        ASSERT_EQ(color.setColor(c.word), Acad::eOk);
        const std::wstring text = display(color);
        EXPECT_EQ(text, c.text);
        AcCmColor back;
        // Starting from 77 means that a parser which reports success without storing anything
        // fails the comparison below.
        back.setColorIndex(77);
        // The index parser goes first and the RGB parser runs only if it refuses. "200" stops at
        // the first, while "10,20,30" is refused there and read by the second.
        const bool parsed = accmGetColorFromACIName(back, text.c_str()) == Acad::eOk ||
                            accmGetColorFromRGBName(back, text.c_str()) == Acad::eOk;
        EXPECT_TRUE(parsed) << text;
        EXPECT_EQ(back, color) << text;
    }
}

TEST(DbColor, AciNames)
{
    struct Case
    {
        const wchar_t* text;
        Acad::ErrorStatus status;
        int index; // after the call, starting from ACI 77
    };
    // Letter case, outer blanks and leading zeros are tolerated, but the whole text must match, so
    // "1a" and "reddish" are refused. "99999999999" does not fit in 32 bits and must be refused,
    // not wrapped round to some valid index.
    const Case cases[] = {{L"1", Acad::eOk, 1},
                          {L"0", Acad::eOk, 0},
                          {L"256", Acad::eOk, 256},
                          {L"255", Acad::eOk, 255},
                          {L"Red", Acad::eOk, 1},
                          {L"MAGENTA", Acad::eOk, 6},
                          {L"bylayer", Acad::eOk, 256},
                          {L"ByBlock", Acad::eOk, 0},
                          {L" 7 ", Acad::eOk, 7},
                          {L"257", Acad::eInvalidInput, 77},
                          {L"-1", Acad::eInvalidInput, 77},
                          {L"1,2,3", Acad::eInvalidInput, 77},
                          {L"", Acad::eInvalidInput, 77},
                          {L"reddish", Acad::eInvalidInput, 77},
                          {L"1a", Acad::eInvalidInput, 77},
                          {L"0001", Acad::eOk, 1},
                          {L"99999999999", Acad::eInvalidInput, 77},
                          {L"ПОСЛОЮ", Acad::eInvalidInput, 77}};
    for (const Case& c : cases)
    {
        AcCmColor color;
        color.setColorIndex(77);
        EXPECT_EQ(accmGetColorFromACIName(color, c.text), c.status) << c.text;
        EXPECT_EQ(color.colorIndex(), c.index) << c.text;
        // Holds for refused rows as well, since 77 is itself an ACI colour.
        EXPECT_FALSE(color.isByColor()) << c.text;
    }
    AcCmColor color;
    EXPECT_EQ(accmGetColorFromACIName(color, nullptr), Acad::eInvalidInput);

    // The array needs nine slots, as the loop below reads that many.
    const ACHAR* names[9] = {};
    accmGetLocalizedColorNames(names);
    for (int i = 0; i < 9; ++i)
    {
        ASSERT_NE(names[i], nullptr);
        AcCmColor named;
        ASSERT_EQ(accmGetColorFromACIName(named, names[i]), Acad::eOk) << names[i];
        // Slots 0 to 7 match their own index, with ByBlock at 0, but slot 8 is ByLayer and so maps
        // to 256.
        EXPECT_EQ(named.colorIndex(), i == 8 ? 256 : i) << names[i];
    }
}

TEST(DbColor, RgbNames)
{
    struct Case
    {
        const wchar_t* text;
        // Zero can serve as the marker because an accepted colour carries 0xC2 in its top byte;
        // even black is 0xC2000000.
        Adesk::UInt32 word; // 0: refused
    };
    // Exactly three components from 0 to 255 are required, with an optional "RGB:" prefix in
    // either case. A lone "1" is refused here although it is a valid ACI name.
    const Case cases[] = {{L"255,0,0", 0xC2FF0000u},
                          {L" 10 , 20 , 30 ", 0xC20A141Eu},
                          {L"RGB:1,2,3", 0xC2010203u},
                          {L"rgb: 0,0,0", 0xC2000000u},
                          {L"256,0,0", 0},
                          {L"1,2", 0},
                          {L"1,2,3,4", 0},
                          {L"1", 0},
                          {L"red", 0},
                          {L"1,,3", 0},
                          {L"1;2;3", 0},
                          {L"RGB:", 0}};
    for (const Case& c : cases)
    {
        AcCmColor color;
        color.setColorIndex(77);
        const Acad::ErrorStatus es = accmGetColorFromRGBName(color, c.text);
        if (c.word == 0)
        {
            EXPECT_EQ(es, Acad::eInvalidInput) << c.text;
            EXPECT_EQ(color.colorIndex(), 77) << c.text;
        }
        else
        {
            EXPECT_EQ(es, Acad::eOk) << c.text;
            EXPECT_EQ(color.color(), c.word) << c.text;
        }
    }
}

TEST(DbColor, ShippedColourBook)
{
    AcCmColor color;
    ASSERT_EQ(accmGetColorFromColorBookName(color, L"vardino", L"SAND"), Acad::eOk);
    EXPECT_EQ(color.color(), 0xC2D6BE8Eu); // 214,190,142
    EXPECT_EQ(std::wstring(color.bookName()), L"VARDINO");
    EXPECT_EQ(std::wstring(color.colorName()), L"Sand"); // the book's spelling

    // Equality also compares the names, so this copy shows that failed lookups keep the book and
    // colour names as well as the RGB.
    const AcCmColor before = color;
    EXPECT_EQ(accmGetColorFromColorBookName(color, L"VARDINO", L"No such colour"), Acad::eInvalidInput);
    EXPECT_EQ(accmGetColorFromColorBookName(color, L"No such book", L"Sand"), Acad::eInvalidInput);
    EXPECT_EQ(accmGetColorFromColorBookName(color, nullptr, L"Sand"), Acad::eInvalidInput);
    EXPECT_EQ(color, before);
}

TEST(DbColor, ColourBooksSkipBadLines)
{
    // Declared before the environment override, so it is destroyed after it and the variable does
    // not outlive the folder it points to.
    TempFolder folder;
    std::filesystem::create_directory(folder / "colorbooks");
    // The first line that is not blank names the book, with outer blanks trimmed. Malformed lines
    // are skipped one by one: "Охра" is still found after five of them, and "Last" after one more.
    writeFile(folder / "colorbooks" / "test.vcb", "\n  Проба \n"
                                                  "no equals sign\n"
                                                  "Short=1,2\n"
                                                  "Big=1,2,300\n"
                                                  "=1,2,3\n"
                                                  "Letters=a,b,c\n"
                                                  "Охра = 204, 119, 34\r\n"
                                                  "Signed=-1,2,3\n"
                                                  "Last=1,2,3"); // no line end
    writeFile(folder / "colorbooks" / "empty.vcb", "");
    writeFile(folder / "colorbooks" / "other.txt", "Other\nGreen=0,255,0\n");
    // Directs the book search to the temporary folder, so it has to be set before the first
    // lookup.
    const ScopedEnv env("VD_RESOURCE_DIR", folder.path().c_str());

    AcCmColor color;
    // Case is ignored for Cyrillic too, while the key checked below keeps the spelling from the
    // book.
    ASSERT_EQ(accmGetColorFromColorBookName(color, L"ПРОБА", L"охра"), Acad::eOk);
    EXPECT_EQ(color.color(), 0xC2CC7722u);
    EXPECT_EQ(color.getDictionaryKey(), L"Проба$Охра");
    ASSERT_EQ(accmGetColorFromColorBookName(color, L"Проба", L"Last"), Acad::eOk);
    EXPECT_EQ(color.color(), 0xC2010203u);
    // The empty name corresponds to the "=1,2,3" line, which must not create a colour without a
    // name.
    for (const wchar_t* bad : {L"no equals sign", L"Short", L"Big", L"", L"Letters", L"Signed"})
        EXPECT_EQ(accmGetColorFromColorBookName(color, L"Проба", bad), Acad::eInvalidInput) << bad;
    EXPECT_EQ(accmGetColorFromColorBookName(color, L"Other", L"Green"), Acad::eInvalidInput);  // not a .vcb
    EXPECT_EQ(accmGetColorFromColorBookName(color, L"VARDINO", L"Sand"), Acad::eInvalidInput); // other folder
}

TEST(DbColor, DwgFilingRoundTrip)
{
    AcCmColor named;
    named.setRGB(204, 119, 34);
    named.setNames(L"Охра", L"Проба");
    AcCmColor aci;
    aci.setColorIndex(5);
    AcCmColor rgb;
    rgb.setRGB(1, 2, 3);
    AcCmColor byBlock;
    byBlock.setColorIndex(0);
    const AcCmColor colors[] = {AcCmColor(), byBlock, aci, rgb, named};

    // The colours go into one filer back to back and are read in the same order. If dwgIn consumed
    // more or less than dwgOut wrote, the following colour would be misread.
    vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
    for (const AcCmColor& color : colors)
        ASSERT_EQ(color.dwgOut(&filer), Acad::eOk);
    // Moves back to the start, since reading would otherwise begin after the last colour written.
    filer.rewind();
    for (const AcCmColor& color : colors)
    {
        AcCmColor back;
        back.setColorIndex(77);
        ASSERT_EQ(back.dwgIn(&filer), Acad::eOk);
        EXPECT_EQ(back, color) << display(color);
    }

    // The layout: the colour word, then book and colour names.
    vdhost::DwgMemoryFiler expected(AcDb::kCopyFiler);
    // Builds the expected bytes by hand, because a round trip alone would still pass if writer and
    // reader shared the same wrong order.
    expected.writeUInt32(0xC2CC7722u);
    expected.writeString(L"Проба");
    expected.writeString(L"Охра");
    vdhost::DwgMemoryFiler actual(AcDb::kCopyFiler);
    named.dwgOut(&actual);
    EXPECT_EQ(actual.bytes(), expected.bytes());
}

TEST(DbColor, DamagedFilingLeavesTheColour)
{
    struct Case
    {
        const char* what;
        Adesk::UInt32 word;
        // Null means that neither string is written, so the data ends right after the colour word.
        const wchar_t* book;
        const wchar_t* name;
        Acad::ErrorStatus status;
    };
    // 0xC3000101 holds index 257, one past the highest accepted value. The third and fourth rows
    // have readable parts that contradict each other: a name needs a true colour, and a book needs
    // a colour name.
    const Case cases[] = {{"unknown method", 0x07000001u, L"", L"", Acad::eFilerError},
                          {"ACI above 256", 0xC3000101u, L"", L"", Acad::eFilerError},
                          {"name on an ACI colour", 0xC3000001u, L"", L"Sand", Acad::eFilerError},
                          {"book without colour name", 0xC2010203u, L"VARDINO", L"", Acad::eFilerError},
                          {"truncated", 0xC2010203u, nullptr, nullptr, Acad::eEndOfFile}};
    for (const Case& c : cases)
    {
        vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
        filer.writeUInt32(c.word);
        if (c.book != nullptr)
        {
            filer.writeString(c.book);
            filer.writeString(c.name);
        }
        filer.rewind();
        AcCmColor color;
        color.setColorIndex(77);
        EXPECT_EQ(color.dwgIn(&filer), c.status) << c.what;
        // The error must also stay on the filer, where code that reads on can see it.
        EXPECT_EQ(filer.filerStatus(), c.status) << c.what;
        // 0x4D is 77, so neither the word nor the names already read may reach the colour before
        // the whole record is accepted.
        EXPECT_EQ(color.color(), 0xC300004Du) << c.what;
    }
}

TEST(DbColor, DxfGroups)
{
    struct Case
    {
        const char* what;
        AcCmColor color;
        // Added to each group code: with 1, groups 62, 420 and 430 become 63, 421 and 431.
        int offset;
        std::vector<std::pair<int, std::wstring>> items; // code, value as text
    };
    AcCmColor aci;
    aci.setColorIndex(3);
    AcCmColor rgb;
    rgb.setRGB(0x12, 0x34, 0x56);
    AcCmColor named = rgb;
    named.setNames(L"Охра", L"Проба");
    // 1193046 is 0x123456 in decimal, the RGB without its method byte. A true colour also writes
    // its nearest ACI first, and the book key follows only when there are names.
    const Case cases[] = {
        {"ByLayer", AcCmColor(), 0, {{62, L"256"}}},
        {"ACI", aci, 0, {{62, L"3"}}},
        {"true colour",
         rgb,
         0,
         {{62, std::to_wstring(AcCmEntityColor::lookUpACI(0x12, 0x34, 0x56))}, {420, L"1193046"}}},
        {"book colour, offset",
         named,
         1,
         {{63, std::to_wstring(AcCmEntityColor::lookUpACI(0x12, 0x34, 0x56))},
          {421, L"1193046"},
          {431, L"Проба$Охра"}}}};
    for (const Case& c : cases)
    {
        vdhost::DxfMemoryFiler filer;
        ASSERT_EQ(c.color.dxfOut(&filer, c.offset), Acad::eOk) << c.what;
        std::vector<std::pair<int, std::wstring>> items;
        // Turns each item into text so that numbers and strings share one list: an item without
        // text is taken as a number. Comparing the lists then checks the order and count of groups
        // as well as their values.
        for (const vdhost::DxfMemoryFiler::Item& item : filer.items())
            items.emplace_back(item.code, item.text.empty() ? std::to_wstring(item.integer) : item.text);
        EXPECT_EQ(items, c.items) << c.what;
    }
}
} // namespace
} // namespace dbColorTest
