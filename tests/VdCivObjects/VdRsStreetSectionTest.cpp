// The cross-section library of the 3-D street: sections by name, band colours with clamped
// indices, its record inside the street and the section file, whose bytes are worked out from
// its layout (archive strings FF FE FF n + UTF-16 text, little-endian numbers).

#include "VdRsStreetSection.h"

#include "db/DwgMemoryFiler.h"
#include "win/WinFiles.h"

#include "ScopedEnv.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace vdRsStreetSectionTest
{
namespace
{
using Band = VdRsStreetSection::VdBand;
using Section = VdRsStreetSection::COneSection;

// The colour index comes first in the arguments, then slope, then width, so band(5, 0.02, 3.5) is
// colour 5, slope 0.02, width 3.5. The description keeps the default of a new band.
Band band(int aci, double slope, double width, int type = 0, const wchar_t* name = L"")
{
    Band result;
    result.color.setColorIndex(static_cast<Adesk::UInt16>(aci));
    result.slope = slope;
    result.width = width;
    result.type = type;
    result.name = name;
    return result;
}

// Appends in list order, so the position of a band in the braces is its index on that side. The
// description stays at its default unless a test sets it on the result.
Section section(const wchar_t* name, std::initializer_list<Band> left, std::initializer_list<Band> right)
{
    Section result;
    result.name = name;
    for (const Band& b : left)
        result.leftBands.append(b);
    for (const Band& b : right)
        result.rightBands.append(b);
    return result;
}

// Returns void because the ASSERT_ macros leave the function with a bare return. A fatal mismatch
// therefore ends this helper and not the test that called it.
void expectSameSections(const VdRsStreetSection& actual, const VdRsStreetSection& expected)
{
    ASSERT_EQ(actual.numSections(), expected.numSections());
    for (int i = 0; i < expected.numSections(); ++i)
    {
        const Section a = actual.getSectionAt(i);
        const Section e = expected.getSectionAt(i);
        EXPECT_STREQ(a.name, e.name);
        EXPECT_STREQ(a.description, e.description);
        // Both lengths have to match before the loops below index the two arrays with one counter;
        // a shorter actual list would otherwise be read past its end.
        ASSERT_EQ(a.leftBands.length(), e.leftBands.length());
        ASSERT_EQ(a.rightBands.length(), e.rightBands.length());
        for (int side = 0; side < 2; ++side)
        {
            const AcArray<Band>& ab = side == 0 ? a.leftBands : a.rightBands;
            const AcArray<Band>& eb = side == 0 ? e.leftBands : e.rightBands;
            for (int k = 0; k < eb.length(); ++k)
            {
                EXPECT_EQ(ab[k].type, eb[k].type);
                // Numbers are compared exactly, without a tolerance, because a double stored as
                // its eight bytes must come back with the same bits.
                EXPECT_EQ(ab[k].width, eb[k].width);
                EXPECT_EQ(ab[k].slope, eb[k].slope);
                EXPECT_STREQ(ab[k].name, eb[k].name);
                EXPECT_STREQ(ab[k].description, eb[k].description);
                // Compares the packed colour value, not the index, so a band coloured by RGB is
                // checked as strictly as one coloured by index.
                EXPECT_EQ(ab[k].color.color(), eb[k].color.color());
            }
        }
    }
}

// Turns a library into its record bytes. Tests compare two such results to show that nothing in a
// library changed, without going through its members. The check is an EXPECT_ because ASSERT_
// cannot be used in a function that returns a value.
std::vector<std::uint8_t> filed(const VdRsStreetSection& library)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(library.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// The header and version of the section file, as the layout gives them.
std::string fileHeader()
{
    // 0x1D is 29, the number of characters in the title below, not of bytes. The title takes 58
    // bytes in UTF-16, so the header is 4 + 58 + 8 = 70 bytes and the version starts at byte 62.
    std::string bytes = "\xFF\xFE\xFF\x1D";
    for (const char c : std::string("Vardino Street sections File."))
    {
        bytes += c;
        // The title is plain ASCII, so each UTF-16 unit is the letter followed by a zero high
        // byte.
        bytes += '\0';
    }
    const double version = 1.0;
    bytes.append(reinterpret_cast<const char*>(&version), sizeof version);
    return bytes;
}

TEST(VdRsStreetSection, SectionsAreFoundByNameWithoutRegardToCase)
{
    VdRsStreetSection library;
    EXPECT_EQ(library.numSections(), 0);
    // appendSection answers the index of the section: 0 for the first, 1 for the next.
    EXPECT_EQ(library.appendSection(section(L"Main", {band(5, 0.02, 3.5)}, {})), 0);
    EXPECT_EQ(library.appendSection(section(L"Side", {}, {band(3, 0.0, 2.0)})), 1);
    // The same name in other letters answers the section there and changes nothing.
    EXPECT_EQ(library.appendSection(section(L"MAIN", {band(1, 0.5, 9.0), band(1, 0.5, 9.0)}, {})), 0);
    EXPECT_EQ(library.numSections(), 2);
    // The refused section had two bands, so a length of 1 shows that the stored section was not
    // overwritten.
    EXPECT_EQ(library.getSectionAt(0).leftBands.length(), 1);
    EXPECT_EQ(library.getSectionByName(L"side"), 1);
    EXPECT_EQ(library.getSectionByName(L"Lawn"), -1);

    // Replaces the section at index 1 in place. The count stays 2, which is why index 2 below is
    // still out of range for reading and for setting.
    library.setSectionAt(section(L"Other", {}, {}), 1);
    EXPECT_STREQ(library.getSectionAt(1).name, L"Other");
    EXPECT_THROW(library.getSectionAt(2), std::invalid_argument);
    EXPECT_THROW(library.getSectionAt(-1), std::invalid_argument);
    EXPECT_THROW(library.setSectionAt(Section(), 2), std::invalid_argument);
    EXPECT_THROW(library.removeSectionAt(5), std::invalid_argument);
    // The sections after the removed one move down, so "Other" goes from index 1 to index 0.
    // Indices held by a caller are stale after a removal.
    library.removeSectionAt(0);
    EXPECT_STREQ(library.getSectionAt(0).name, L"Other");

    // Assigning to itself keeps it; a copy has no file.
    const VdRsStreetSection& same = library;
    // Source and target are one object here. An assignment that emptied the target before copying
    // would leave 0 sections instead of 1.
    library = same;
    EXPECT_EQ(library.numSections(), 1);
    VdRsStreetSection copy(library);
    // The sections are copied but the file name is not, so a copy cannot write over the file of
    // its source by accident. Load and Save answer 0 while there is no name.
    EXPECT_TRUE(copy.getFileName().IsEmpty());
    EXPECT_EQ(copy.Load(), 0);
    EXPECT_EQ(copy.Save(), 0);
}

TEST(VdRsStreetSection, BandColoursClampTheirIndices)
{
    VdRsStreetSection library;
    // An empty library has no last section to clamp to, so even index 0 throws.
    EXPECT_THROW(library.getBandColor(0, 0, 1), std::invalid_argument);
    library.appendSection(section(L"A", {band(1, 0, 1), band(2, 0, 2)}, {band(3, 0, 1)}));
    library.appendSection(section(L"B", {band(4, 0, 1)}, {}));
    struct Case
    {
        // Side 1 picks the left bands and -1 the right ones. A band index is held between 0 and
        // the last band of that side: on the left of A, 7 becomes 1 (colour 2) and -3 becomes 0
        // (colour 1).
        int sectionIndex;
        int bandIndex;
        int side;
        int aci;
    };
    const Case cases[] = {
        {0, 0, 1, 1}, {0, 1, 1, 2}, {0, 7, 1, 2}, {0, -3, 1, 1}, {0, 0, -1, 3}, {0, 5, -1, 3},
        {1, 0, 1, 4}, {9, 0, 1, 4}, // past the library: the last section
    };
    for (const Case& c : cases)
        EXPECT_EQ(library.getBandColor(c.sectionIndex, c.bandIndex, c.side).colorIndex(), c.aci)
            << c.sectionIndex << " " << c.bandIndex << " " << c.side;
    // The section index is clamped at its upper end alone: 9 gives the last section, but -1
    // throws. A band index of -3, by contrast, is accepted.
    EXPECT_THROW(library.getBandColor(-1, 0, 1), std::invalid_argument);
    EXPECT_THROW(library.getBandColor(1, 0, -1), std::invalid_argument); // B has no right band
}

TEST(VdRsStreetSection, TheRecordReadsBackAndACutRecordChangesNothing)
{
    VdRsStreetSection library;
    // Two bands on the left and one on the right, with differing values, make swapped sides or
    // reordered bands show up in the comparison.
    library.appendSection(section(L"Main", {band(5, 0.02, 3.5, 7, L"kerb"), band(3, -0.04, 6.0)}, {band(1, 0.0, 2.0)}));
    // Cyrillic text and an empty left side check that strings survive beyond ASCII and that a
    // count of 0 is read back as no bands.
    Section second = section(L"Двор", {}, {band(2, 0.1, 1.5, 2, L"газон")});
    second.description = L"описание";
    second.rightBands[0].color.setRGB(10, 20, 30);
    library.appendSection(second);

    const std::vector<std::uint8_t> whole = filed(library);
    VdRsStreetSection read;
    vdhost::DwgMemoryFiler in;
    in.setBytes(whole);
    ASSERT_EQ(read.dwgInFields(&in), Acad::eOk);
    expectSameSections(read, library);

    VdRsStreetSection target;
    target.appendSection(section(L"Kept", {band(4, 0.0, 1.0)}, {}));
    // The bytes of the target are taken before any failed read. The same target then serves for
    // each cut, so a change made by one failure would also show in the rounds after it.
    const std::vector<std::uint8_t> before = filed(target);
    // Tries prefixes of 0, 3, 6 and so on bytes. The bound is strict, so the complete record,
    // which would be accepted, is not among them.
    for (size_t cut = 0; cut < whole.size(); cut += 3)
    {
        vdhost::DwgMemoryFiler damaged;
        damaged.setBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + long(cut)));
        EXPECT_NE(target.dwgInFields(&damaged), Acad::eOk) << cut;
        EXPECT_EQ(filed(target), before) << cut;
    }
    // A count no record could hold.
    vdhost::DwgMemoryFiler huge;
    // The section count is the first item of the record, so this filer holds a count of 2147483647
    // and nothing after it. The reader must refuse it and not try to make room for that many
    // sections.
    huge.writeInt32(0x7FFFFFFF);
    huge.rewind();
    EXPECT_NE(target.dwgInFields(&huge), Acad::eOk);
    EXPECT_EQ(filed(target), before);
}

TEST(VdRsStreetSection, TheFileHoldsTheLayoutByteForByteAndLoadsBack)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "sections.log";
    VdRsStreetSection library;
    library.setFileName(CString(path.wstring().c_str()));
    library.appendSection(section(L"Main", {band(5, 0.02, 3.5, 7, L"kerb")}, {}));
    ASSERT_EQ(library.Save(), 1);
    const std::string bytes = readFileBytes(path);
    // 70 for header and version; the section: "Main" 4 + 8, an empty description 4, the left
    // count 4, the band (colour text 4 + 8, slope 8, width 8, type 4, "kerb" 4 + 8, an empty
    // description 4), the right count 4.
    ASSERT_EQ(bytes.size(), 142u);
    EXPECT_EQ(bytes.substr(0, 70), fileHeader());
    EXPECT_EQ(bytes.substr(70, 12), std::string("\xFF\xFE\xFF\x04M\0a\0i\0n\0", 12));
    double slope = 0.0, width = 0.0;
    // rightCount starts at -1 so that the 0 expected below has to come from the file and not from
    // the initial value.
    std::int32_t type = 0, leftCount = 0, rightCount = -1;
    // The offsets follow from the sizes above: 70 + 12 for the name + 4 for the description = 86
    // for the left count, then 90 for the colour text, 102 slope, 110 width, 118 type, 122 band
    // name, 134 band description and 138 the right count.
    std::memcpy(&leftCount, bytes.data() + 86, 4);
    std::memcpy(&slope, bytes.data() + 102, 8);
    std::memcpy(&width, bytes.data() + 110, 8);
    std::memcpy(&type, bytes.data() + 118, 4);
    std::memcpy(&rightCount, bytes.data() + 138, 4);
    EXPECT_EQ(leftCount, 1);
    EXPECT_EQ(slope, 0.02);
    EXPECT_EQ(width, 3.5);
    EXPECT_EQ(type, 7);
    EXPECT_EQ(rightCount, 0);

    VdRsStreetSection loaded;
    loaded.setFileName(library.getFileName());
    ASSERT_EQ(loaded.Load(), 1);
    expectSameSections(loaded, library);

    VdRsStreetSection empty;
    empty.setFileName(CString((folder.path() / "empty.log").wstring().c_str()));
    ASSERT_EQ(empty.Save(), 1);
    // Header and version alone: no number of sections is stored in the file, so a reader finds the
    // end of the list by reaching the end of the file.
    EXPECT_EQ(readFileBytes(folder.path() / "empty.log").size(), 70u);
}

TEST(VdRsStreetSection, LoadRefusesOtherFilesAndKeepsWholeSectionsOfACutOne)
{
    TempFolder folder;
    VdRsStreetSection source;
    source.setFileName(CString((folder.path() / "two.log").wstring().c_str()));
    source.appendSection(section(L"One", {band(1, 0.01, 1.0)}, {}));
    source.appendSection(section(L"Two", {}, {band(2, 0.02, 2.0)}));
    ASSERT_EQ(source.Save(), 1);
    const std::string whole = readFileBytes(folder.path() / "two.log");

    // Writes the bytes over the same probe file each time and loads them into the library of the
    // caller, which can then check both the answer and what the library still holds.
    const auto loadInto = [&](const std::string& bytes, VdRsStreetSection& library)
    {
        writeFileBytes(folder.path() / "probe.log", bytes);
        library.setFileName(CString((folder.path() / "probe.log").wstring().c_str()));
        return library.Load();
    };
    std::string otherHeader = whole;
    otherHeader[4] = 'W'; // "Wardino ..."
    std::string otherVersion = whole;
    const double two = 2.0;
    // Byte 62 is where the version begins, after 4 bytes of string mark and 29 * 2 bytes of title.
    std::memcpy(otherVersion.data() + 62, &two, 8);
    // The third input lacks the last byte of the version and the fourth is an empty file; both
    // must be refused like a wrong title or version.
    for (const std::string& refused : {otherHeader, otherVersion, whole.substr(0, 69), std::string()})
    {
        VdRsStreetSection library;
        library.appendSection(section(L"Kept", {}, {}));
        EXPECT_EQ(loadInto(refused, library), 0);
        ASSERT_EQ(library.numSections(), 1);
        EXPECT_STREQ(library.getSectionAt(0).name, L"Kept");
    }
    // The second section cut short: the first stays, the answer is 0.
    VdRsStreetSection library;
    // The file ends with the four-byte empty description of the band in "Two". Dropping 3 bytes
    // leaves one byte of it, so the damage lies wholly in the second section.
    EXPECT_EQ(loadInto(whole.substr(0, whole.size() - 3), library), 0);
    ASSERT_EQ(library.numSections(), 1);
    EXPECT_STREQ(library.getSectionAt(0).name, L"One");

    // Strings without the UTF-16 mark are single bytes of the Russian code page.
    std::string ansi = fileHeader();
    // Here the length is one byte, 2, followed directly by two characters of one byte each. The
    // explicit size 3 counts that length byte too.
    ansi += std::string("\x02\xC4\xE2", 3); // "Дв"
    ansi += std::string("\x00", 1);         // empty description
    // Two 32-bit zeros, the left and right band counts. The length must be given because a string
    // built from the bare literal would stop at its first zero byte.
    ansi += std::string("\x00\x00\x00\x00\x00\x00\x00\x00", 8);
    VdRsStreetSection fromAnsi;
    EXPECT_EQ(loadInto(ansi, fromAnsi), 1);
    ASSERT_EQ(fromAnsi.numSections(), 1);
    EXPECT_STREQ(fromAnsi.getSectionAt(0).name, L"Дв");
}

TEST(VdRsStreetSection, TheFileLivesInTheUsersDataFolderAndALinkIsWrittenThrough)
{
    TempFolder folder;
    {
        // Set before the library is made, so that its default file name falls inside the temporary
        // folder and the test does not touch the real data of the user.
        ScopedEnv data("XDG_DATA_HOME", folder.path().c_str());
        VdRsStreetSection library;
        EXPECT_EQ(std::filesystem::path(library.getFileName().GetString()),
                  folder.path() / "vardino" / "StreetTemp.log");
        library.appendSection(section(L"A", {}, {}));
        // The folder is made on the first save.
        ASSERT_EQ(library.Save(), 1);
        EXPECT_TRUE(std::filesystem::exists(folder.path() / "vardino" / "StreetTemp.log"));
    }
    // A symbolic link at the file's place stays a link: the file it names is replaced whole,
    // as every output of the host is.
    const std::filesystem::path target = folder.path() / "target.txt";
    writeFileBytes(target, "old contents");
    const std::filesystem::path link = folder.path() / "link.log";
    std::filesystem::create_symlink(target, link);
    VdRsStreetSection library;
    library.setFileName(CString(link.wstring().c_str()));
    ASSERT_EQ(library.Save(), 1);
    // Moving a finished file onto the link's own path would turn the link into an ordinary file
    // and leave the target with its old text.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // The target held 12 bytes before. A size of 70 shows that they were replaced, since appending
    // would give 82.
    EXPECT_EQ(readFileBytes(target).size(), 70u);
    EXPECT_EQ(readFileBytes(link), readFileBytes(target));
}
} // namespace
} // namespace vdRsStreetSectionTest
