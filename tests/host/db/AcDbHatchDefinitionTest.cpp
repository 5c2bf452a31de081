// Patterns given to a hatch as definition lines in memory: they evaluate as the same lines
// read from the pattern file do, and bad definitions are refused without changing the hatch.

#include "db/AcDbHatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace acDbHatchDefinitionTest
{
namespace
{
// A 5 x 5 square, the loop of a preview.
void squareLoop(AcDbHatch& hatch)
{
    AcGePoint2dArray points;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {0.0, 5.0}, {5.0, 5.0}, {5.0, 0.0}, {0.0, 0.0}})
        points.append(AcGePoint2d(x, y));
    AcGeDoubleArray bulges;
    for (int i = 0; i < 5; ++i)
        bulges.append(0.0);
    ASSERT_EQ(hatch.appendLoop(AcDbHatch::kPolyline, points, bulges), Acad::eOk);
}

AcDbHatch::PatternLine diagonal(double spacing)
{
    AcDbHatch::PatternLine line;
    line.angle = std::numbers::pi / 4;
    line.offset = AcGeVector2d(0.0, spacing);
    return line;
}

TEST(AcDbHatchDefinition, MemoryDefinitionEvaluatesLikeTheFilesPattern)
{
    AcDbHatch memory;
    ASSERT_EQ(memory.setPatternDefinition(L"temp", {diagonal(1.0)}), Acad::eOk);
    EXPECT_EQ(memory.patternType(), AcDbHatch::kCustomDefined);
    EXPECT_STREQ(memory.patternName(), L"temp");
    squareLoop(memory);
    ASSERT_EQ(memory.evaluateHatch(), Acad::eOk);
    // Lines at 45 degrees, 1 apart across: the square spans 5 * sqrt(2) across them, so the
    // lines at -3 .. 3 cross it (the middle one is the diagonal).
    ASSERT_EQ(memory.numHatchLines(), 7);
    AcGePoint2dArray starts, ends;
    ASSERT_EQ(memory.getHatchLinesData(starts, ends), Acad::eOk);
    double total = 0.0;
    for (int i = 0; i < starts.length(); ++i)
        total += starts[i].distanceTo(ends[i]);
    // The diagonal is 5 sqrt(2); the line k apart is shorter by 2 |k|.
    EXPECT_NEAR(total, 7 * 5 * std::sqrt(2.0) - 2 * (1 + 2 + 3) * 2, 1e-9);

    // ANSI31 of the pattern file, scaled so its 3.175 spacing becomes 1, gives the same total.
    AcDbHatch file;
    ASSERT_EQ(file.setPattern(AcDbHatch::kPreDefined, L"ANSI31"), Acad::eOk);
    ASSERT_EQ(file.setPatternScale(1.0 / 3.175), Acad::eOk);
    squareLoop(file);
    ASSERT_EQ(file.evaluateHatch(), Acad::eOk);
    AcGePoint2dArray fileStarts, fileEnds;
    ASSERT_EQ(file.getHatchLinesData(fileStarts, fileEnds), Acad::eOk);
    double fileTotal = 0.0;
    for (int i = 0; i < fileStarts.length(); ++i)
        fileTotal += fileStarts[i].distanceTo(fileEnds[i]);
    EXPECT_EQ(fileStarts.length(), 7);
    EXPECT_NEAR(fileTotal, total, 1e-9);
}

TEST(AcDbHatchDefinition, EmptyDefinitionGivesNoLinesAndBadOnesAreRefused)
{
    AcDbHatch hatch;
    ASSERT_EQ(hatch.setPatternDefinition(L"temp", {}), Acad::eOk);
    squareLoop(hatch);
    ASSERT_EQ(hatch.evaluateHatch(), Acad::eOk);
    EXPECT_EQ(hatch.numHatchLines(), 0);

    ASSERT_EQ(hatch.setPatternDefinition(L"good", {diagonal(0.5)}), Acad::eOk);
    AcDbHatch::PatternLine flat = diagonal(0.0);
    AcDbHatch::PatternLine notANumber = diagonal(1.0);
    notANumber.dashes = {1.0, std::numeric_limits<double>::quiet_NaN()};
    AcDbHatch::PatternLine infinite = diagonal(1.0);
    infinite.base = AcGePoint2d(std::numeric_limits<double>::infinity(), 0.0);
    EXPECT_EQ(hatch.setPatternDefinition(L"bad", {flat}), Acad::eInvalidInput);
    EXPECT_EQ(hatch.setPatternDefinition(L"bad", {notANumber}), Acad::eInvalidInput);
    EXPECT_EQ(hatch.setPatternDefinition(L"bad", {infinite}), Acad::eInvalidInput);
    EXPECT_EQ(hatch.setPatternDefinition(L"", {diagonal(1.0)}), Acad::eInvalidInput);
    EXPECT_EQ(hatch.setPatternDefinition(nullptr, {diagonal(1.0)}), Acad::eInvalidInput);
    // The refused calls left the good definition.
    EXPECT_STREQ(hatch.patternName(), L"good");
    EXPECT_EQ(hatch.numPatternDefinitions(), 1);
}
} // namespace
} // namespace acDbHatchDefinitionTest
