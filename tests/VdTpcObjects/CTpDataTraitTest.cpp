// Signs: their defaults and borders, the two forms of AddCommand with what each code stores or
// refuses, and the DWG and DXF forms of the sign and of commands of every kind.

#include "TopoTestSupport.h"

#include "db/DxfMemoryFiler.h"

#include <string>

namespace vdCTpDataTraitTest
{
namespace
{
using vdTopoTest::doubles;
using vdTopoTest::text;

// The sign's commands as their DXF groups (code: value), read from its DXF form.
std::vector<std::wstring> commandGroups(const CTpDataTrait& sign)
{
    vdhost::DxfMemoryFiler filer;
    // The commands are read from the written form, which an unnamed sign without commands has as
    // well.
    EXPECT_EQ(sign.dxfOutFields(&filer), Acad::eOk);
    std::vector<std::wstring> groups;
    const auto& items = filer.items();
    size_t first = 0; // after the command count
    const int borderFields = sign.GetBorderType() == 1 || sign.GetBorderType() == 2 ? 2 : 0;
    // Two items, the border's own fields and two more items precede the commands. Border types 1
    // and 2 have two fields and the others none, so commands start at index 6 for the unit square
    // and at 4 for type 4. A change to the sign's DXF header must be followed here.
    first = 2 + borderFields + 2;
    for (size_t i = first; i < items.size(); ++i)
    {
        const auto& item = items[i];
        // Reals are printed with six decimals, so 2 becomes "40:2.000000"; a point becomes "x,y",
        // and the integer groups 70, 90 and 280 are printed as they are.
        std::wstring value;
        if (item.code == 1)
            value = item.text;
        else if (item.code == 10)
            value = std::to_wstring(item.real[0]) + L"," + std::to_wstring(item.real[1]);
        else if (item.code == 40)
            value = std::to_wstring(item.real[0]);
        else
            value = std::to_wstring(item.integer);
        groups.push_back(std::to_wstring(item.code) + L":" + value);
    }
    return groups;
}

TEST(CTpDataTrait, ANewSignHasTheUnitSquareBorderAndNoCommands)
{
    CTpDataTrait sign;
    EXPECT_EQ(text(sign), L"sign '' origin 0,0 border 1 -0.5,-0.5 0.5,0.5 bound -0.5,-0.5 0.5,0.5 commands 0");
    // A name is all that a new sign lacks to be valid; having no commands does not prevent it.
    EXPECT_EQ(sign.IsValidData(), 0);
    EXPECT_EQ(sign.SetName(L"a|b"), 0);
    EXPECT_EQ(sign.SetName(L"Столб"), 1);
    EXPECT_EQ(sign.IsValidData(), 1);
}

TEST(CTpDataTrait, TheArrayFormChecksTheValuesOfEachCode)
{
    struct Case
    {
        // A stored command begins with two groups of code 70, its code and the kind of its
        // payload. Kind 9 is a list with its count, 2 a flag, 8 a real and 5 a 16-bit number.
        int code;
        std::vector<double> values;
        int result;
        std::vector<std::wstring> stored; // the groups of the command added (none when empty)
    };
    // Codes 6, 7 and 8 accept an empty array and store a default: 0, 0.0 and 256. Fractions are
    // cut off, so 1.7 under code 6 becomes 1 and 12.9 under code 8 becomes 12, while 2, 257 and -1
    // fall outside the ranges. For the list codes the number of values matters: code 14 takes
    // three and refuses two.
    const Case cases[] = {
        {1, {2, 3}, 1, {L"70:1", L"70:9", L"90:2", L"40:2.000000", L"40:3.000000"}},
        {1, {2}, 0, {}},
        {5, {}, 1, {L"70:5", L"70:9", L"90:0"}},
        {5, {1, 2, 3}, 0, {}},
        {6, {}, 1, {L"70:6", L"70:2", L"280:0"}},
        {6, {1.7}, 1, {L"70:6", L"70:2", L"280:1"}},
        {6, {2}, 0, {}},
        {7, {}, 1, {L"70:7", L"70:8", L"40:0.000000"}},
        {7, {0.25}, 1, {L"70:7", L"70:8", L"40:0.250000"}},
        {7, {-0.1}, 0, {}},
        {8, {}, 1, {L"70:8", L"70:5", L"70:256"}},
        {8, {12.9}, 1, {L"70:8", L"70:5", L"70:12"}},
        {8, {257}, 0, {}},
        {8, {-1}, 0, {}},
        {9, {1, 2}, 1, {L"70:9", L"70:9", L"90:2", L"40:1.000000", L"40:2.000000"}},
        {10, {0, 0, 1}, 0, {}},
        {10, {0, 0, 1, 1, 2, 2}, 1, {L"70:10", L"70:9", L"90:6", L"40:0.000000", L"40:0.000000", L"40:1.000000",
                                      L"40:1.000000", L"40:2.000000", L"40:2.000000"}},
        {11, {4, 5}, 1, {L"70:11", L"70:9", L"90:2", L"40:4.000000", L"40:5.000000"}},
        {12, {0, 0}, 0, {}},
        {13, {0, 0}, 1, {L"70:13", L"70:9", L"90:2", L"40:0.000000", L"40:0.000000"}},
        {14, {0, 0, 1}, 1, {L"70:14", L"70:9", L"90:3", L"40:0.000000", L"40:0.000000", L"40:1.000000"}},
        {14, {0, 0}, 0, {}},
        {15, {1}, 1, {L"70:15", L"70:9", L"90:1", L"40:1.000000"}},
        {16, {0, 0, 1, 0, 1}, 1, {L"70:16", L"70:9", L"90:5", L"40:0.000000", L"40:0.000000", L"40:1.000000",
                                  L"40:0.000000", L"40:1.000000"}},
        {17, {1, 2}, 0, {}},
        {18, {1, 2, 3, 4, 5}, 0, {}},
        {19, {1, 2, 3}, 0, {}},
        {21, {}, 0, {}},
        // A list under the codes of the record form would reach the renderer as the wrong kind.
        {20, {1, 2, 3}, 0, {}},
        {22, {}, 0, {}},
        {23, {1}, 0, {}},
        {24, {}, 0, {}},
        {0, {}, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        // A new sign for each row means that the count below is 0 or 1 and a refused command must
        // leave nothing behind.
        CTpDataTrait sign;
        AcGeDoubleArray values;
        for (double value : c.values)
            values.append(value);
        EXPECT_EQ(sign.AddCommand(c.code, values), c.result);
        EXPECT_EQ(sign.GetCountCommand(), c.stored.empty() ? 0 : 1);
        EXPECT_EQ(commandGroups(sign), c.stored);
        // Codes 2 to 4, which change the border, are left out of the table, so the border keeps
        // its initial type.
        EXPECT_EQ(sign.GetBorderType(), 1);
    }
}

TEST(CTpDataTrait, TheBorderCommandsSetTheFootprintAndAddNoCommand)
{
    CTpDataTrait sign;
    // Code 1 sets the origin and is also stored as a command, which is the one counted in the
    // texts below.
    EXPECT_EQ(sign.AddCommand(1, doubles({2.0, 3.0})), 1);
    EXPECT_EQ(sign.AddCommand(2, doubles({-1.0, -2.0, 1.0, 2.0})), 1);
    EXPECT_EQ(text(sign), L"sign '' origin 2,3 border 1 -1,-2 1,2 bound -1,-2 1,2 commands 1");
    // The values are a centre and a radius: 1 ∓ 0.5 gives x from 0.5 to 1.5, and 2 ± 0.5 gives y
    // from 2.5 down to 1.5. The bound therefore runs from upper left to lower right, and the
    // corners set before remain stored.
    EXPECT_EQ(sign.AddCommand(3, doubles({1.0, 2.0, 0.5})), 1);
    EXPECT_EQ(text(sign), L"sign '' origin 2,3 border 2 -1,-2 1,2 bound 0.5,2.5 1.5,1.5 commands 1");
    // Code 4 takes no values and gives border type 4 with an empty bound; code and type are not a
    // fixed step apart, since codes 2 and 3 give types 1 and 2.
    EXPECT_EQ(sign.AddCommand(4, doubles({})), 1);
    EXPECT_EQ(text(sign), L"sign '' origin 2,3 border 4 -1,-2 1,2 bound 0,0 0,0 commands 1");
}

TEST(CTpDataTrait, TheRecordFormTakesLabelsStylesAndTheReadableFlag)
{
    CTpDataTrait sign;
    // The pointer carries no type, so the code alone decides how it is read: a label for 20, a
    // text style for 22, an int for 23. A caller that pairs them wrongly gets no help from the
    // compiler.
    CTpDataTraitLabel label{1.5, -0.5, L"Кл", 8};
    CTpDataTraitTextStyle style{L"simplex.shx", 0.3, 0.8, 0.2};
    int readable = 1;
    int wrong = 2;
    EXPECT_EQ(sign.AddCommand(20, &label), 1);
    EXPECT_EQ(sign.AddCommand(22, &style), 1);
    EXPECT_EQ(sign.AddCommand(23, &readable), 1);
    EXPECT_EQ(sign.AddCommand(23, &wrong), 0);
    EXPECT_EQ(sign.AddCommand(21, &readable), 0);
    EXPECT_EQ(sign.AddCommand(20, static_cast<void*>(nullptr)), 0);
    label.text = L"changed"; // the command holds its own copy
    // Only the three accepted commands appear. The style's three reals are written ahead of its
    // font file, although the structure begins with the file.
    EXPECT_EQ(commandGroups(sign),
              (std::vector<std::wstring>{L"70:20", L"70:11", L"10:1.500000,-0.500000", L"1:Кл", L"280:8", L"70:22",
                                         L"70:12", L"40:0.300000", L"40:0.800000", L"40:0.200000", L"1:simplex.shx",
                                         L"70:23", L"70:2", L"280:1"}));
}

// A stream of commands of every kind, as files written by other versions of the program hold
// them; kinds 3, 4, 6, 7 and 10 are not made by AddCommand.
void writeEveryKind(AcDbDwgFiler& filer)
{
    filer.writeString(L"Колодец");
    filer.writePoint2d(AcGePoint2d(0.25, 0.5));
    // Border type 2 uses the centre and radius, yet the stream holds the two corners as well,
    // whatever the type, so both must be written in this order.
    filer.writeUInt8(2);
    filer.writePoint2d(AcGePoint2d(1.0, 2.0));
    filer.writeDouble(0.75);
    filer.writePoint2d(AcGePoint2d(-2.0, -1.0));
    filer.writePoint2d(AcGePoint2d(2.0, 1.0));
    // The count must match the commands written below, or the reader stops early or runs past the
    // end.
    filer.writeInt16(12);
    // A command is its code, its kind and a payload whose size follows from the kind alone. No
    // length is stored, so a payload read with the wrong width would shift everything after it.
    filer.writeUInt8(6), filer.writeUInt8(2), filer.writeUInt8(1);
    // The numbers for kinds 3 to 7 are chosen to expose a wrong width or sign: 200 does not fit a
    // signed byte, 40000 a signed 16-bit number, 3000000000 a signed 32-bit one, and -70000 needs
    // more than 16 bits.
    filer.writeUInt8(5), filer.writeUInt8(3), filer.writeUInt8(200);
    filer.writeUInt8(5), filer.writeUInt8(4), filer.writeInt16(-300);
    filer.writeUInt8(8), filer.writeUInt8(5), filer.writeUInt16(40000);
    filer.writeUInt8(5), filer.writeUInt8(6), filer.writeInt32(-70000);
    filer.writeUInt8(5), filer.writeUInt8(7), filer.writeUInt32(3000000000u);
    filer.writeUInt8(7), filer.writeUInt8(8), filer.writeDouble(0.125);
    filer.writeUInt8(14), filer.writeUInt8(9), filer.writeInt32(3), filer.writeDouble(1.0), filer.writeDouble(2.0),
        filer.writeDouble(0.5);
    filer.writeUInt8(5), filer.writeUInt8(10), filer.writeString(L"текст");
    // In the DWG form a label's position is two separate reals, while the DXF form joins them into
    // one group of code 10.
    filer.writeUInt8(20), filer.writeUInt8(11), filer.writeDouble(1.0), filer.writeDouble(-1.0),
        filer.writeString(L"А1"), filer.writeUInt8(4);
    filer.writeUInt8(22), filer.writeUInt8(12), filer.writeDouble(0.3), filer.writeDouble(0.9), filer.writeDouble(0.1),
        filer.writeString(L"txt.shx");
    filer.writeUInt8(255), filer.writeUInt8(255); // a command made empty: no payload
}

TEST(CTpDataTrait, DwgFormKeepsCommandsOfEveryKind)
{
    vdhost::DwgMemoryFiler filer;
    writeEveryKind(filer);
    filer.rewind();
    CTpDataTrait read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    // The bound comes from the circle, not the corners: centre 1,2 and radius 0.75 give x from
    // 0.25 to 1.75 and y from 2.75 to 1.25.
    EXPECT_EQ(text(read), L"sign 'Колодец' origin 0.25,0.5 border 2 -2,-1 2,1 bound 0.25,2.75 1.75,1.25 commands 12");
    EXPECT_EQ(commandGroups(read),
              (std::vector<std::wstring>{L"70:6",     L"70:2",         L"280:1",         L"70:5",
                                         L"70:3",     L"280:200",      L"70:5",          L"70:4",
                                         L"70:-300",  L"70:8",         L"70:5",          L"70:40000",
                                         L"70:5",     L"70:6",         L"90:-70000",     L"70:5",
                                         L"70:7",     L"90:3000000000", L"70:7",         L"70:8",
                                         L"40:0.125000", L"70:14",     L"70:9",          L"90:3",
                                         L"40:1.000000", L"40:2.000000", L"40:0.500000", L"70:5",
                                         L"70:10",    L"1:текст",      L"70:20",         L"70:11",
                                         L"10:1.000000,-1.000000", L"1:А1", L"280:4",    L"70:22",
                                         L"70:12",    L"40:0.300000",  L"40:0.900000",   L"40:0.100000",
                                         L"1:txt.shx", L"70:255",      L"70:255"}));
    // Written again, the stream is the one read.
    vdhost::DwgMemoryFiler again;
    // Comparing bytes also covers what the text and the groups do not show, such as the corners
    // left unused by border type 2.
    vdTopoTest::fileOut(read, again);
    EXPECT_EQ(again.bytes(), filer.bytes());

    // The copy holds its own commands.
    CTpDataTrait copy(read);
    // Overwriting the source drops its commands; a copy that shared them could not still write the
    // same twelve.
    read = CTpDataTrait();
    EXPECT_EQ(copy.GetCountCommand(), 12);
    vdhost::DwgMemoryFiler copied;
    vdTopoTest::fileOut(copy, copied);
    EXPECT_EQ(copied.bytes(), filer.bytes());
}

TEST(CTpDataTrait, DwgReadersRefuseCountsBeyondTheStreamAndStopAtAFailingCommand)
{
    vdhost::DwgMemoryFiler filer;
    writeEveryKind(filer);
    std::vector<std::uint8_t> bytes = filer.bytes();
    bytes.resize(bytes.size() - 30); // inside the text-style command
    filer.setBytes(bytes);
    CTpDataTrait read;
    EXPECT_NE(read.dwgInFields(&filer), Acad::eOk);
    // The text style is the eleventh command, so the ten before it were read whole and are kept.
    EXPECT_EQ(read.GetCountCommand(), 10);

    vdhost::DwgMemoryFiler huge;
    huge.writeString(L"");
    huge.writePoint2d(AcGePoint2d());
    huge.writeUInt8(1);
    huge.writePoint2d(AcGePoint2d());
    huge.writeDouble(0.0);
    huge.writePoint2d(AcGePoint2d());
    huge.writePoint2d(AcGePoint2d());
    // The header is complete, but nothing follows the announced 32000 commands, so the count
    // itself is refused.
    huge.writeInt16(32000);
    huge.rewind();
    CTpDataTrait refused;
    EXPECT_EQ(refused.dwgInFields(&huge), Acad::eFilerError);
    EXPECT_EQ(refused.GetCountCommand(), 0);
}

TEST(CTpDataTrait, DxfFormKeepsEachBorderType)
{
    struct Case
    {
        // This is the code given to AddCommand, not the resulting border type: 3 makes type 2.
        int borderCode;
        std::vector<double> values;
    };
    for (const Case& c : {Case{2, {-1, -2, 1, 2}}, Case{3, {1, 2, 0.5}}, Case{4, {}}})
    {
        SCOPED_TRACE(c.borderCode);
        CTpDataTrait sign;
        sign.SetName(L"Знак");
        AcGeDoubleArray values;
        for (double value : c.values)
            values.append(value);
        ASSERT_EQ(sign.AddCommand(c.borderCode, values), 1);
        // Two commands follow each border, so a reader that took the wrong number of border fields
        // would misread them.
        sign.AddCommand(14, doubles({0.0, 0.0, 0.4}));
        CTpDataTraitLabel label{0.0, 0.0, L"T", 0};
        sign.AddCommand(20, &label);
        vdhost::DxfMemoryFiler filer;
        ASSERT_EQ(sign.dxfOutFields(&filer), Acad::eOk);
        filer.rewind();
        CTpDataTrait read;
        ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
        // The text gives the header and only the number of commands, so their contents are
        // compared separately through the groups.
        EXPECT_EQ(text(read), text(sign));
        EXPECT_EQ(commandGroups(read), commandGroups(sign));
    }

    CTpDataTrait sign;
    vdhost::DxfMemoryFiler filer;
    sign.dxfOutFields(&filer);
    std::vector<vdhost::DxfMemoryFiler::Item> items = filer.items();
    // Item 1 is the border type. The types in use are 1, 2 and 4, so 3 makes the reader report
    // -9999, as for an unknown kind.
    items[1].integer = 3;
    filer.setItems(items);
    CTpDataTrait read;
    EXPECT_EQ(read.dxfInFields(&filer), Acad::eInvalidDxfCode);
    EXPECT_STREQ(filer.errorMessage(), L"\nError: expected group code -9999");
}
} // namespace
} // namespace vdCTpDataTraitTest
