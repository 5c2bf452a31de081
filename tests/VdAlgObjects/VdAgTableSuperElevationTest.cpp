// Superelevation tables: the standard rows and their values by radius (hand interpolation), the
// sort, and the table files written, read back and read from hand-written files.

#include "VdAgTableSuperElevation.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace vdAgTableSuperElevationTest
{
namespace
{
// Stands for "no value": queries write it when they have no answer, and an attribute that does not
// read loads as it. The tests mostly compare it with exact equality, so it must be the same double
// the table uses.
constexpr double kUndefined = -1e20;

// Goes through the wide string, so letters outside ASCII in the temp folder's path are not forced
// through a narrow code page.
CString pathText(const std::filesystem::path& path)
{
    return CString(path.wstring().c_str());
}

// The stream is closed when the function returns, so a following load sees the complete file. An
// existing file is overwritten, which lets loops reuse one name.
void writeFile(const std::filesystem::path& path, const std::string& text)
{
    // Binary mode keeps the bytes as given: line ends are not translated, and a lone NUL byte
    // arrives as one byte.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string readFile(const std::filesystem::path& path)
{
    // Binary again, so that two saved files can be compared byte for byte. A file that cannot be
    // opened yields an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Grade = VdAgTableSuperElevation::SuperElevationGrade;
using Width = VdAgTableSuperElevation::SuperElevationWidth;

TEST(VdAgTableSuperElevationTest, TheStandardTableAnswersByRadius)
{
    // The constructor fills in the standard rows as well as the name. The object is const, so the
    // queries below must not change the table.
    const VdAgTableSuperElevation table(L"Стандарт");
    EXPECT_STREQ(table.name(), L"Стандарт");
    EXPECT_EQ(table.superElevationGradeArray().length(), 8);
    EXPECT_EQ(table.superElevationWidthArray().length(), 12);
    EXPECT_EQ(table.maxRadius(), 3000.0);
    // The result is a row index, not a radius: 450 is held by row 1. The match is on the radius
    // itself, so 451 gives -1 rather than the nearest row.
    EXPECT_EQ(table.findRadiusForGrade(450.0), 1);
    EXPECT_EQ(table.findRadiusForGrade(451.0), -1);
    EXPECT_EQ(table.findRadiusForWidth(610.0), 11);
    // The order here must match expectedLimits, because the two arrays are compared index by
    // index.
    const double limits[] = {table.minShoulderWidth(), table.shoulderElevationDistSameDir(),
                             table.shoulderElevationDistOppositeDir(), table.minSuperElevationDist(),
                             table.minTangentLengthSameDir(), table.minTangentLengthOppositeDir()};
    const double expectedLimits[] = {1.5, 10.0, 20.0, 50.0, 100.0, 60.0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(limits[i], expectedLimits[i]) << i;

    struct Case
    {
        double radius;
        // Matters only outside the rows' radius range: 1 takes the value of the nearest end row, 0
        // gives the undefined value. The end radii themselves count as inside, as 400 and 3000
        // show.
        int extrapolate;
        // The expected value; the width cases below reuse this field for a width.
        double grade;
    };
    // 575 lies halfway between 500 (6 %) and 650 (5 %); 750 halfway between 700 and 800.
    const Case grades[] = {{575.0, 0, 0.055}, {750.0, 0, 0.035}, {400.0, 0, 0.06},      {3000.0, 0, 0.02},
                           {350.0, 1, 0.06},  {350.0, 0, kUndefined}, {5000.0, 1, 0.02}, {5000.0, 0, kUndefined},
                           {2000.0, 0, 0.025}, {600.0, 0, 0.06 - 0.01 * 100.0 / 150.0}};
    // The last case is an uneven split: 600 lies 100 into the 150 between 500 and 650, so the
    // grade is 0.06 - 0.01 * 100 / 150, about 0.0533.
    for (const Case& c : grades)
    {
        // No grade case expects 0, so a query that left its output alone would fail here.
        double grade = 0.0;
        table.getSuperElevationGrade(c.radius, grade, c.extrapolate);
        // The tolerance does not loosen the undefined cases: near 1e20 neighbouring doubles lie
        // thousands apart, so only the exact value passes.
        EXPECT_NEAR(grade, c.grade, 1e-12) << c.radius << " " << c.extrapolate;
    }
    // The row at 610 holds width 0, so 700 with extrapolation gives 0. A radius of 50 lies below
    // the first row and gives 1.4 or the undefined value.
    const Case widths[] = {{605.0, 0, 0.2}, {50.0, 1, 1.4}, {50.0, 0, kUndefined}, {125.0, 0, 0.95}, {700.0, 1, 0.0},
                           {75.0, 0, 1.25}};
    for (const Case& c : widths)
    {
        double width = 0.0;
        table.getSuperElevationWidth(c.radius, width, c.extrapolate);
        EXPECT_NEAR(width, c.grade, 1e-12) << c.radius << " " << c.extrapolate;
    }
}

TEST(VdAgTableSuperElevationTest, OneRowAndNoRows)
{
    VdAgTableSuperElevation table(L"T");
    // A new table already holds the standard rows, so they are dropped before the test's own row
    // goes in.
    table.superElevationGradeArray().setLogicalLength(0);
    table.superElevationGradeArray().append(Grade(500.0, 0.04));
    table.superElevationWidthArray().setLogicalLength(0);
    // One radius below the single row, one on it and one above it.
    for (const double radius : {100.0, 500.0, 900.0})
    {
        double grade = 0.0;
        table.getSuperElevationGrade(radius, grade, 1);
        EXPECT_EQ(grade, 0.04) << radius;
        table.getSuperElevationGrade(radius, grade, 0);
        // With a single row the range shrinks to one point, so without extrapolation only 500
        // itself has an answer.
        EXPECT_EQ(grade, radius == 500.0 ? 0.04 : kUndefined) << radius;
        double width = 0.0;
        // Extrapolation needs at least one row to take a value from; the emptied width array gives
        // the undefined value even when it is asked for.
        table.getSuperElevationWidth(radius, width, 1);
        EXPECT_EQ(width, kUndefined);
    }
    EXPECT_EQ(table.findRadiusForWidth(500.0), -1);
    EXPECT_EQ(table.maxRadius(), 500.0);

    // Rows holding the undefined value stay in the array but take no part in the queries: the
    // line runs from 500 straight to 700, and the largest radius is the last defined one.
    table.superElevationGradeArray().append(Grade(600.0, kUndefined));
    table.superElevationGradeArray().append(Grade(700.0, 0.02));
    // The rows are now undefined, 500, 600, 700 and 900, with the grades of 600 and 900 undefined.
    // An undefined radius or an undefined grade is enough to take a row out of the queries.
    table.superElevationGradeArray().insertAt(0, Grade(kUndefined, 0.5));
    table.superElevationGradeArray().append(Grade(900.0, kUndefined));
    double grade = 0.0;
    // Halfway from 500 to 700: 0.04 + (0.02 - 0.04) * 100 / 200 = 0.03.
    table.getSuperElevationGrade(600.0, grade, 0);
    EXPECT_NEAR(grade, 0.03, 1e-12);
    // The nearest usable end row is 500, so the answer is 0.04 and not the 0.5 stored in front of
    // it.
    table.getSuperElevationGrade(100.0, grade, 1);
    EXPECT_EQ(grade, 0.04);
    // 900 is in the array, but its grade is undefined. The usable range ends at 700, which puts
    // 900 outside it.
    table.getSuperElevationGrade(900.0, grade, 0);
    EXPECT_EQ(grade, kUndefined);
    EXPECT_EQ(table.maxRadius(), 700.0);
    EXPECT_EQ(table.superElevationGradeArray().length(), 5);
    table.superElevationGradeArray().setLogicalLength(0);
    // A table whose only row is undefined answers like an empty one.
    table.superElevationGradeArray().append(Grade(900.0, kUndefined));
    EXPECT_EQ(table.maxRadius(), kUndefined);
    table.superElevationGradeArray().setLogicalLength(0);
    EXPECT_EQ(table.maxRadius(), kUndefined);
}

TEST(VdAgTableSuperElevationTest, SortingOrdersByRadius)
{
    VdAgTableSuperElevation table(L"T");
    // A reference to the table's own array, so the sort's result shows through it without fetching
    // the array again.
    AcArray<Grade>& grades = table.superElevationGradeArray();
    grades.setLogicalLength(0);
    // Rows A, B, C with radii 5, 5, 3 sort to C, B, A.
    grades.append(Grade(5.0, 0.1));
    grades.append(Grade(5.0, 0.2));
    grades.append(Grade(3.0, 0.3));
    table.sortSuperElevationGradeArray();
    EXPECT_EQ(grades[0].fullGrade, 0.3);
    // A and B share radius 5 and can be told apart only by grade. B comes out first, so rows of
    // equal radius do not keep their entry order.
    EXPECT_EQ(grades[1].fullGrade, 0.2);
    EXPECT_EQ(grades[2].fullGrade, 0.1);

    AcArray<Width>& widths = table.superElevationWidthArray();
    widths.setLogicalLength(0);
    for (const double radius : {300.0, 100.0, 400.0, 200.0})
        widths.append(Width(radius, radius / 1000.0));
    table.sortSuperElevationWidthArray();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(widths[i].curveRadius, 100.0 * (i + 1));
}

TEST(VdAgTableSuperElevationTest, ASavedTableReadsBackToEightDecimals)
{
    TempFolder folder;
    VdAgTableSuperElevation table(L"Дорога II");
    // The angle brackets must be escaped in the XML, or the file would not load again.
    table.setDescription(L"Категория II <двухполосная>");
    table.setMaxGrade(0.08);
    table.setMinShoulderWidth(1.25);
    table.setShoulderElevationDistSameDir(12.5);
    table.setShoulderElevationDistOppositeDir(22.0);
    table.setMinSuperElevationDist(55.0);
    table.setMinTangentLengthSameDir(110.0);
    table.setMinTangentLengthOppositeDir(65.0);
    // Has more digits than the file keeps: 0.0612345678 is written as 0.06123457, so the loaded
    // value differs slightly from the one in memory.
    table.superElevationGradeArray()[2].fullGrade = 0.0612345678;
    // The digit before the half is an even 8, so rounding halves to even would give 0.12345678
    // instead of the 0.12345679 expected below.
    table.superElevationGradeArray()[3].fullGrade = 0.123456785; // a half in the ninth place
    table.superElevationWidthArray().append(Width(700.0, kUndefined));
    ASSERT_EQ(table.save(pathText(folder / "t.xml")), 1);

    // The raw text is checked too, since a load alone would not notice a format change made alike
    // in writing and reading.
    const std::string text = readFile(folder / "t.xml");
    EXPECT_NE(text.find("<Grade curveRadius=\"400.00000000\" fullGrade=\"0.06000000\""), std::string::npos);
    EXPECT_NE(text.find("<Width curveRadius=\"610.00000000\" AdditionalWidth=\"0.00000000\""), std::string::npos);
    EXPECT_NE(text.find("AdditionalWidth=\".\""), std::string::npos); // the undefined width
    EXPECT_NE(text.find("Version=\"1\""), std::string::npos);

    // Starts with another name and the standard rows, so the values below must come from the file.
    // The 13 widths also show that loading replaces rows: appending to the standard 12 would give
    // 25.
    VdAgTableSuperElevation read(L"другое");
    ASSERT_EQ(read.load(pathText(folder / "t.xml")), 1);
    EXPECT_STREQ(read.name(), L"Дорога II");
    EXPECT_STREQ(read.description(), L"Категория II <двухполосная>");
    EXPECT_DOUBLE_EQ(read.maxGrade(), 0.08);
    EXPECT_DOUBLE_EQ(read.minShoulderWidth(), 1.25);
    EXPECT_DOUBLE_EQ(read.shoulderElevationDistSameDir(), 12.5);
    EXPECT_DOUBLE_EQ(read.shoulderElevationDistOppositeDir(), 22.0);
    EXPECT_DOUBLE_EQ(read.minSuperElevationDist(), 55.0);
    EXPECT_DOUBLE_EQ(read.minTangentLengthSameDir(), 110.0);
    EXPECT_DOUBLE_EQ(read.minTangentLengthOppositeDir(), 65.0);
    ASSERT_EQ(read.superElevationGradeArray().length(), 8);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_DOUBLE_EQ(read.superElevationGradeArray()[i].curveRadius, table.superElevationGradeArray()[i].curveRadius);
        // Rounding to eight decimals moves a value by at most 0.5e-8. The extra 1e-12 leaves room
        // for floating-point error in the row that sits on the half.
        EXPECT_NEAR(read.superElevationGradeArray()[i].fullGrade, table.superElevationGradeArray()[i].fullGrade,
                    0.5e-8 + 1e-12);
    }
    EXPECT_DOUBLE_EQ(read.superElevationGradeArray()[2].fullGrade, 0.06123457);
    EXPECT_NE(text.find("fullGrade=\"0.12345679\""), std::string::npos); // halves away from zero
    ASSERT_EQ(read.superElevationWidthArray().length(), 13);
    EXPECT_EQ(read.superElevationWidthArray()[12].additionalWidth, kUndefined);

    // A folder that does not exist cannot be written.
    EXPECT_EQ(table.save(pathText(folder / "missing" / "t.xml")), 0);
}

TEST(VdAgTableSuperElevationTest, HandWrittenFilesAreReadAsFarAsTheyRead)
{
    TempFolder folder;
    // The rows stand in the order 800, 400, 600, and the values mix forms that read with forms
    // that do not.
    writeFile(folder / "a.xml",
              "<?xml version=\"1.0\"?>\n"
              "<TableSuperElevation Version=\"1\" Name=\"Alpha\">\n"
              "  <GradeArray>\n"
              "    <Grade curveRadius=\"800\" fullGrade=\"0.03\"/>\n"
              "    <!-- a comment -->\n"
              "    <Other curveRadius=\"1\" fullGrade=\"1\"/>\n"
              "    <Grade curveRadius=\"400\" fullGrade=\"0,06\"/>\n"
              "    <Grade curveRadius=\"600\"/>\n"
              "  </GradeArray>\n"
              "  <MaxGrade>0,06</MaxGrade>\n"
              "  <MinShoulderWidth> 2.5E0 </MinShoulderWidth>\n"
              "  <TangentMinLengthSameDirection>6D-2</TangentMinLengthSameDirection>\n"
              "  <MinSuperElevationDist>.</MinSuperElevationDist>\n"
              "</TableSuperElevation>\n");
    VdAgTableSuperElevation table(L"T");
    table.setDescription(L"kept");
    // Set beforehand so the unreadable MaxGrade in the file has a value to leave in place.
    table.setMaxGrade(0.1);
    ASSERT_EQ(table.load(pathText(folder / "a.xml")), 1);
    EXPECT_STREQ(table.name(), L"Alpha");
    EXPECT_STREQ(table.description(), L"kept"); // no "Description" element
    const AcArray<Grade>& grades = table.superElevationGradeArray();
    // The XML comment and the "Other" element are skipped. The row without a grade still counts,
    // and loading has put the rows in radius order.
    ASSERT_EQ(grades.length(), 3);
    EXPECT_EQ(grades[0].curveRadius, 400.0);
    EXPECT_EQ(grades[0].fullGrade, kUndefined); // a decimal comma does not read
    EXPECT_EQ(grades[1].curveRadius, 600.0);
    EXPECT_EQ(grades[1].fullGrade, kUndefined); // no grade attribute
    EXPECT_EQ(grades[2].curveRadius, 800.0);
    EXPECT_TRUE(table.superElevationWidthArray().isEmpty()); // no "WidthArray": emptied
    // "0,06" does not read, and here the earlier value stays, whereas the same text in a row's
    // attribute gives the undefined value.
    EXPECT_EQ(table.maxGrade(), 0.1);
    // Spaces around the number and an exponent are accepted.
    EXPECT_DOUBLE_EQ(table.minShoulderWidth(), 2.5);
    // A lone point is the written form of the undefined value, so it replaces the standard 50
    // rather than leaving it.
    EXPECT_EQ(table.minSuperElevationDist(), kUndefined);
    // The file has no element for this limit, so the constructor's 10 stays.
    EXPECT_EQ(table.shoulderElevationDistSameDir(), 10.0);
    EXPECT_DOUBLE_EQ(table.minTangentLengthSameDir(), 0.06); // "D" brings the exponent too

    // Another version, or none, cannot be read: 0, and the table stays as it was.
    for (const char* version : {" Version=\"2\"", ""})
    {
        writeFile(folder / "v.xml", std::string("<TableSuperElevation") + version +
                                        " Name=\"Beta\"><MaxGrade>0.5</MaxGrade>"
                                        "<GradeArray><Grade curveRadius=\"1\" fullGrade=\"1\"/></GradeArray>"
                                        "</TableSuperElevation>");
        VdAgTableSuperElevation other(L"Old");
        EXPECT_EQ(other.load(pathText(folder / "v.xml")), 0) << version;
        EXPECT_STREQ(other.name(), L"Old");
        // A new table's largest grade is undefined, so the file's 0.5 has not leaked in before the
        // refusal.
        EXPECT_EQ(other.maxGrade(), kUndefined);
        EXPECT_EQ(other.superElevationGradeArray().length(), 8);
        EXPECT_EQ(other.superElevationWidthArray().length(), 12);
        EXPECT_EQ(other.minShoulderWidth(), 1.5);
    }
    // Not a table: another document element, a broken file, no file.
    writeFile(folder / "s.xml", "<SuperElevation Version=\"1\" Name=\"S\"/>");
    // The GradeArray element is never closed, so the text is not well-formed XML.
    writeFile(folder / "b.xml", "<TableSuperElevation Version=\"1\"><GradeArray></TableSuperElevation>");
    // No file named none.xml is written, which makes it the missing-file case.
    for (const char* name : {"s.xml", "b.xml", "none.xml"})
    {
        VdAgTableSuperElevation other(L"Keep");
        EXPECT_EQ(other.load(pathText(folder / name)), 0) << name;
        EXPECT_STREQ(other.name(), L"Keep");
        EXPECT_EQ(other.superElevationGradeArray().length(), 8) << name;
    }
}

// A file that is no table (the empty file first) is refused and leaves the whole table as it
// was: an edited table saves to the same file before and after the refused load.
TEST(VdAgTableSuperElevationTest, ARefusedFileLeavesTheWholeTable)
{
    struct Case
    {
        const char* what;
        // A std::string rather than a char pointer, because the NUL case needs a length of one; a
        // C string would end before that byte.
        std::string text;
    };
    // The last case shows that the version is compared as text: "01" equals 1 as a number but is
    // refused.
    const Case cases[] = {
        {"the empty file", ""},
        {"white space only", " \n\t"},
        {"a NUL byte", std::string(1, '\0')},
        {"text that is no XML", "TableSuperElevation"},
        {"an unclosed document element", "<TableSuperElevation Version=\"1\" Name=\"Cut\">"},
        {"another document element", "<GradeArray><Grade curveRadius=\"1\" fullGrade=\"1\"/></GradeArray>"},
        {"version 1 in other letters", "<TableSuperElevation Version=\"01\" Name=\"N\"><WidthArray/></TableSuperElevation>"},
    };
    TempFolder folder;
    VdAgTableSuperElevation table(L"Edited");
    table.setDescription(L"Дорога IV категории");
    table.setMaxGrade(0.08);
    table.setMinShoulderWidth(0.75);
    // Cuts the standard rows to two, which are then overwritten in place.
    table.superElevationGradeArray().setLogicalLength(2);
    table.superElevationGradeArray()[0] = Grade(250.0, 0.07);
    table.superElevationGradeArray()[1] = Grade(900.0, 0.025);
    table.superElevationWidthArray().setLogicalLength(1);
    table.superElevationWidthArray()[0] = Width(120.0, 0.8);
    ASSERT_EQ(table.save(pathText(folder / "before.xml")), 1);
    const std::string before = readFile(folder / "before.xml");
    for (const Case& c : cases)
    {
        writeFile(folder / "input.xml", c.text);
        // A fresh copy for each case, so a load that did change something could not affect the
        // cases after it.
        VdAgTableSuperElevation read = table;
        EXPECT_EQ(read.load(pathText(folder / "input.xml")), 0) << c.what;
        EXPECT_STREQ(read.name(), L"Edited") << c.what;
        ASSERT_EQ(read.save(pathText(folder / "after.xml")), 1) << c.what;
        // Comparing the saved bytes covers the rows, the limits and the description at once,
        // without a check per member.
        EXPECT_EQ(readFile(folder / "after.xml"), before) << c.what;
    }
}
} // namespace
} // namespace vdAgTableSuperElevationTest
