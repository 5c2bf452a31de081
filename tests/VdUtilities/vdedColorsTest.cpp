// Colour texts both ways, ACI numbers, and the selection-filter records of a colour.

#include "vdedColors.h"

#include "win/WinString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdedColorsTest
{
namespace
{
// Index 0 stands for ByBlock and 256 for ByLayer. Since 256 does not fit in a byte, the index is
// passed as 16 bits.
AcCmColor aci(int index)
{
    AcCmColor color;
    color.setColorIndex(static_cast<Adesk::UInt16>(index));
    return color;
}

AcCmColor rgb(int r, int g, int b)
{
    AcCmColor color;
    color.setRGB(static_cast<Adesk::UInt8>(r), static_cast<Adesk::UInt8>(g), static_cast<Adesk::UInt8>(b));
    return color;
}

// "Sand" of the colour book the host ships (host/resources/colorbooks/vardino.vcb).
AcCmColor sand()
{
    AcCmColor color;
    // A failed lookup is reported here, but the colour is still returned and the calling test goes
    // on.
    EXPECT_EQ(accmGetColorFromColorBookName(color, L"VARDINO", L"Sand"), Acad::eOk);
    return color;
}

TEST(VdedColors, ColourTextsOfEveryFormGiveTheirColour)
{
    // Names are accepted in English and Russian whatever their case, and spaces after the commas
    // of an RGB text do no harm. Text that names no colour gives ByLayer, so the result alone
    // cannot tell "nonsense" from "bylayer".
    const std::pair<const wchar_t*, AcCmColor> cases[] = {
        {L"bylayer", aci(256)},
        {L"ByLayer", aci(256)},
        {L"ПОСЛОЮ", aci(256)},
        {L"послою", aci(256)},
        {L"BYBLOCK", aci(0)},
        {L"ПоБлоку", aci(0)},
        {L"Red", aci(1)},
        {L"КРАСНЫЙ", aci(1)},
        {L"1", aci(1)},
        {L"желтый", aci(2)},
        {L"фиолетовый", aci(6)},
        {L"white", aci(7)},
        {L"8", aci(8)},
        {L"256", aci(256)},
        {L"257", aci(0)},    // taken as ByBlock
        {L"257abc", aci(0)}, // by its leading digits
        {L"255,0,0", rgb(255, 0, 0)},
        {L"10, 20, 30", rgb(10, 20, 30)},
        {L"VARDINO|Sand", sand()},
        {L"vardino|sand", sand()},
        // No colour: ByLayer.
        {L"NOBOOK|Sand", aci(256)},
        {L"VARDINO|", aci(256)},
        {L"nonsense", aci(256)},
        {L"300", aci(256)},
        {L"", aci(256)},
    };
    for (const auto& [text, expected] : cases)
    {
        const AcCmColor color = vdedStringToColor(text);
        EXPECT_TRUE(color == expected) << vdhost::wideToUtf8(text) << " gave method " << color.colorMethod()
                                       << " index " << color.colorIndex();
    }
    // Checks the expected value itself: sand() must be a true colour with the book's red, or the
    // book rows above would prove little.
    EXPECT_TRUE(sand().isByColor());
    EXPECT_EQ(sand().red(), 214);
}

TEST(VdedColors, ColoursAreWrittenAsTextsThatReadBackAsTheSameColour)
{
    // Several texts can mean one colour, but only one is written: index 1 comes out as "red", not
    // "1", while 8 and 255 come out as numbers.
    const std::pair<AcCmColor, const wchar_t*> cases[] = {
        {aci(1), L"red"},
        {aci(7), L"white"},
        {aci(0), L"BYBLOCK"},
        {aci(256), L"BYLAYER"},
        {aci(8), L"8"},
        {aci(255), L"255"},
        {rgb(255, 128, 0), L"255,128,0"},
        {sand(), L"VARDINO|Sand"},
    };
    for (const auto& [color, text] : cases)
    {
        EXPECT_STREQ(vdedColorToString(color), text);
        EXPECT_TRUE(vdedStringToColor(vdedColorToString(color)) == color) << vdhost::wideToUtf8(text);
    }
}

// A plain copy of one resbuf, so that whole chains can be compared with ==.
struct FilterRecord
{
    int code;
    std::wstring text; // string records
    int number;        // integer records
    bool operator==(const FilterRecord&) const = default;
};

// Copies the chain without releasing it; the caller still has to call acutRelRb. The copied
// strings stay valid after that.
std::vector<FilterRecord> records(const resbuf* chain)
{
    std::vector<FilterRecord> out;
    for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext)
    {
        FilterRecord record{rb->restype, L"", 0};
        // The value is a union, so the group code decides which member may be read. Other kinds
        // keep only their code, with empty text and 0.
        switch (vdResbufValueType(rb->restype))
        {
        case VdResbufValueType::kString:
            record.text = rb->resval.rstring;
            break;
        case VdResbufValueType::kInt16:
            record.number = rb->resval.rint;
            break;
        case VdResbufValueType::kInt32:
            record.number = static_cast<int>(rb->resval.rlong);
            break;
        default:
            break;
        }
        out.push_back(record);
    }
    return out;
}

TEST(VdedColors, FilterRecordsMatchTheKindOfColourAfterTheGivenChain)
{
    // The -4 records are filter operators, so the chain reads: index 1, and not any true colour in
    // group 420.
    resbuf* aciFilter = vdedResbufByTrueColor(aci(1), nullptr);
    EXPECT_EQ(records(aciFilter),
              (std::vector<FilterRecord>{
                  {62, L"", 1}, {-4, L"<NOT", 0}, {-4, L"*", 0}, {420, L"", 0}, {-4, L"NOT>", 0}}));
    acutRelRb(aciFilter);

    resbuf* rgbFilter = vdedResbufByTrueColor(rgb(255, 128, 0), nullptr);
    // The three channels are packed into one number: 255 is FF, 128 is 80 and 0 is 00, giving
    // 0xFF8000.
    EXPECT_EQ(records(rgbFilter), (std::vector<FilterRecord>{{420, L"", 0xFF8000}}));
    acutRelRb(rgbFilter);

    // The given chain comes first.
    resbuf* layer = acutBuildList(8, L"Дороги", 0);
    // The returned chain begins with the given one, so a single release frees both and layer must
    // not be released separately. The filter joins book and colour with "$", where the text form
    // uses "|".
    resbuf* bookFilter = vdedResbufByTrueColor(sand(), layer);
    EXPECT_EQ(records(bookFilter), (std::vector<FilterRecord>{{8, L"Дороги", 0}, {430, L"VARDINO$Sand", 0}}));
    acutRelRb(bookFilter);

    resbuf* byLayer = acutBuildList(8, L"0", 0);
    resbuf* both = vdedResbufByTrueColor(aci(256), byLayer);
    const std::vector<FilterRecord> got = records(both);
    // One layer record plus the five that an indexed colour produces. The size is asserted first
    // because the lines below index into the vector.
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0], (FilterRecord{8, L"0", 0}));
    EXPECT_EQ(got[1], (FilterRecord{62, L"", 256}));
    acutRelRb(both);
}

TEST(VdedColors, AnAciIndexIsTakenAsSixteenBitsUnsigned)
{
    EXPECT_TRUE(vdutConvertColorIndex(5) == aci(5));
    EXPECT_TRUE(vdutConvertColorIndex(256).isByLayer());
    EXPECT_TRUE(vdutConvertColorIndex(0).isByBlock());
    // 65539 is 0x10003, and its low sixteen bits are 3.
    EXPECT_TRUE(vdutConvertColorIndex(65536 + 3) == aci(3));
}
} // namespace
} // namespace vdedColorsTest
