// The alignments module's superelevation table read from its XML file: the input is the file.
// A table that loads must hold both row arrays in ascending order of radius, answer the grade
// and width queries at and between its rows, and save and load again to the same table; saved
// once more, the file must not change. A file that does not load leaves the table as it was
// (its standard rows and limits).
// Writes its files in a folder under $TMPDIR.

#include "VdAgTableSuperElevation.h"

#include "TempFolder.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Puts one table through load, queries, two saves and two reloads, and aborts with a message at
// the first broken rule. The table loads by path, so each input goes to disk first; a refused file
// ends the run after a comparison with a fresh table. An accepted one is checked for row order and
// queried, then saved and reloaded through two further tables whose contents and files must agree.
// All runs share the folder behind this pointer and reuse the same file names, so the pointer must
// be set before any path is built.
TempFolder* superElevationTableFolder = nullptr;

// The abort is what makes the fuzzer keep the input as a failure; returning would count as a pass.
[[noreturn]] void superElevationTableFault(const char* what)
{
    std::fprintf(stderr, "VdAgTableSuperElevationFuzz: %s\n", what);
    std::abort();
}

// Binary mode keeps line endings as written, so the comparison is byte for byte. A file that
// cannot be opened reads as empty text.
std::string superElevationTableFileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Equal neighbours pass: radii 100, 100, 250 are in order, 250, 100 are not. A NaN radius also
// passes, since any comparison with it is false. Empty and one-row arrays never enter the loop.
template <class Row> bool superElevationTableAscending(const AcArray<Row>& rows)
{
    for (int i = 0; i + 1 < rows.length(); ++i)
        if (rows[i].curveRadius > rows[i + 1].curveRadius)
            return false;
    return true;
}

// Two doubles alike, NaN alike too.
bool superElevationTableSame(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool superElevationTablesSame(const VdAgTableSuperElevation& a, const VdAgTableSuperElevation& b)
{
    // The lengths are compared before the rows because the loops below index b by the length of a.
    if (a.name() != b.name() || a.description() != b.description() ||
        a.superElevationGradeArray().length() != b.superElevationGradeArray().length() ||
        a.superElevationWidthArray().length() != b.superElevationWidthArray().length())
        return false;
    for (int i = 0; i < a.superElevationGradeArray().length(); ++i)
        if (!superElevationTableSame(a.superElevationGradeArray()[i].curveRadius,
                                     b.superElevationGradeArray()[i].curveRadius) ||
            !superElevationTableSame(a.superElevationGradeArray()[i].fullGrade, b.superElevationGradeArray()[i].fullGrade))
            return false;
    for (int i = 0; i < a.superElevationWidthArray().length(); ++i)
        if (!superElevationTableSame(a.superElevationWidthArray()[i].curveRadius,
                                     b.superElevationWidthArray()[i].curveRadius) ||
            !superElevationTableSame(a.superElevationWidthArray()[i].additionalWidth,
                                     b.superElevationWidthArray()[i].additionalWidth))
            return false;
    // The two limit arrays are compared by position, so a limit added to one must be added to the
    // other at the same place.
    const double limitsA[] = {a.maxGrade(),
                              a.minShoulderWidth(),
                              a.shoulderElevationDistSameDir(),
                              a.shoulderElevationDistOppositeDir(),
                              a.minSuperElevationDist(),
                              a.minTangentLengthSameDir(),
                              a.minTangentLengthOppositeDir()};
    const double limitsB[] = {b.maxGrade(),
                              b.minShoulderWidth(),
                              b.shoulderElevationDistSameDir(),
                              b.shoulderElevationDistOppositeDir(),
                              b.minSuperElevationDist(),
                              b.minTangentLengthSameDir(),
                              b.minTangentLengthOppositeDir()};
    for (size_t i = 0; i < sizeof limitsA / sizeof limitsA[0]; ++i)
        if (!superElevationTableSame(limitsA[i], limitsB[i]))
            return false;
    return true;
}

// The queries at every row's radius and between neighbours, with and without extrapolation.
void superElevationTableQueries(const VdAgTableSuperElevation& table)
{
    // The answers land here and are not examined; these calls only have to return. What is checked
    // is that each row can be found.
    double value = 0.0;
    const auto& grades = table.superElevationGradeArray();
    for (int i = 0; i < grades.length(); ++i)
    {
        table.getSuperElevationGrade(grades[i].curveRadius, value, 0);
        // A negative index means not found. NaN is exempt because it equals nothing, itself
        // included.
        if (table.findRadiusForGrade(grades[i].curveRadius) < 0 && !std::isnan(grades[i].curveRadius))
            superElevationTableFault("a grade row is not found by its radius");
        // Rows at 100 and 250 are queried at 175; the last row has no neighbour and is skipped.
        if (i + 1 < grades.length())
            table.getSuperElevationGrade((grades[i].curveRadius + grades[i + 1].curveRadius) / 2.0, value, 1);
    }
    const auto& widths = table.superElevationWidthArray();
    for (int i = 0; i < widths.length(); ++i)
    {
        table.getSuperElevationWidth(widths[i].curveRadius, value, 1);
        if (table.findRadiusForWidth(widths[i].curveRadius) < 0 && !std::isnan(widths[i].curveRadius))
            superElevationTableFault("a width row is not found by its radius");
        if (i + 1 < widths.length())
            table.getSuperElevationWidth((widths[i].curveRadius + widths[i + 1].curveRadius) / 2.0, value, 0);
    }
    // These run for empty arrays too, where the loops above ask nothing.
    table.getSuperElevationGrade(-1.0, value, 1);
    table.getSuperElevationWidth(1e9, value, 0);
    table.maxRadius();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Being static, the folder outlives every run, and a repeated call does not make a second one.
    static TempFolder folder("vd-fuzz-superelevation");
    superElevationTableFolder = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // Covers a driver that does not call the initializer itself.
    if (superElevationTableFolder == nullptr)
        LLVMFuzzerInitialize(nullptr, nullptr);
    const std::filesystem::path input = superElevationTableFolder->path() / "input.xml";
    {
        // The enclosing block closes the stream, so the bytes are on disk before the load opens
        // the path. Truncation drops the tail of a longer earlier input.
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            superElevationTableFault("cannot write the input file");
    }
    VdAgTableSuperElevation table(L"Таблица");
    if (table.load(CString::fromUtf8(input.string())) != 1)
    {
        // The fresh table needs the same name, since names are part of the comparison.
        if (!superElevationTablesSame(table, VdAgTableSuperElevation(L"Таблица")))
            superElevationTableFault("a refused file changed the table");
        return 0;
    }
    if (!superElevationTableAscending(table.superElevationGradeArray()) ||
        !superElevationTableAscending(table.superElevationWidthArray()))
        superElevationTableFault("a loaded table's rows are out of order");
    superElevationTableQueries(table);

    // Saved and loaded the numbers carry 8 decimals: the second load must equal the first, and
    // the file saved from it the first file.
    const std::filesystem::path saved = superElevationTableFolder->path() / "saved.xml";
    const std::filesystem::path savedAgain = superElevationTableFolder->path() / "saved-again.xml";
    if (table.save(CString::fromUtf8(saved.string())) != 1)
        superElevationTableFault("a loaded table could not be saved");
    // This table is not compared with the loaded one: an input value of 0.123456789 loses its
    // ninth decimal in the save.
    VdAgTableSuperElevation first(L"Первая");
    if (first.load(CString::fromUtf8(saved.string())) != 1)
        superElevationTableFault("a saved table does not load");
    if (first.save(CString::fromUtf8(savedAgain.string())) != 1)
        superElevationTableFault("a reloaded table could not be saved");
    // Starting from a different name lets the comparison below show a name that the load did not
    // replace.
    VdAgTableSuperElevation second(L"Вторая");
    if (second.load(CString::fromUtf8(savedAgain.string())) != 1)
        superElevationTableFault("a table saved twice does not load");
    if (!superElevationTablesSame(first, second))
        superElevationTableFault("a table changed through a second save and load");
    // Catches differences in the file that the compared getters do not show.
    if (superElevationTableFileText(saved) != superElevationTableFileText(savedAgain))
        superElevationTableFault("a table saved twice wrote another file");
    return 0;
}
