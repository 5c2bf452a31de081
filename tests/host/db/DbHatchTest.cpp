/*
 * Follows hatches from pattern text to finished line segments and checks them against figures
 * worked out by hand. Tests build a hatch, often with userHatch, add or swap loops, and read the
 * lines back through hatchLines; expectSameSegments then compares them without regard to order.
 * The filing tests send a hatch through DWG and DXF memory filers, compare the lines again, and
 * then damage the bytes or items to see how reading fails. A test with its own pattern keeps a
 * PatternFolder alive while setPattern runs, since that object puts its temporary folder on the
 * support path.
 */
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/DbHatchPattern.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "win/WinPath.h"
#include "win/WinString.h"

#include "DxfAudit.h"
#include "ScopedEnv.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace dbHatchTest
{
namespace
{
constexpr double kPi = std::numbers::pi;

using Segment2d = std::pair<AcGePoint2d, AcGePoint2d>;

// The hatch gives its lines as two parallel arrays, paired here by index. Several tests call this
// without evaluateHatch, so they rely on the hatch working out its lines when asked for them.
std::vector<Segment2d> hatchLines(const AcDbHatch& hatch)
{
    AcGePoint2dArray starts, ends;
    hatch.getHatchLinesData(starts, ends);
    std::vector<Segment2d> lines;
    for (int i = 0; i < starts.length(); ++i)
        lines.emplace_back(starts[i], ends[i]);
    return lines;
}

// Each pattern line stands for a strip one spacing wide, so this length times the spacing
// approximates the hatched area. The area tests below rest on that.
double totalLength(const AcDbHatch& hatch)
{
    double length = 0.0;
    for (const Segment2d& s : hatchLines(hatch))
        length += s.first.distanceTo(s.second);
    return length;
}

// Segments compared without regard to order or direction.
void expectSameSegments(std::vector<Segment2d> a, std::vector<Segment2d> b, double tol = 1e-9)
{
    // Turns each segment so that its smaller x comes first, or its smaller y when the x values
    // agree within 1e-7, then sorts by y and x of the first point. For example (5, 0)-(0, 0)
    // becomes (0, 0)-(5, 0). The 1e-7 band keeps rounding from flipping an upright segment.
    const auto canonical = [](std::vector<Segment2d>& v)
    {
        for (Segment2d& s : v)
            if (s.second.x < s.first.x - 1e-7 ||
                (std::fabs(s.second.x - s.first.x) <= 1e-7 && s.second.y < s.first.y))
                std::swap(s.first, s.second);
        std::sort(v.begin(), v.end(),
                  [](const Segment2d& p, const Segment2d& q)
                  {
                      // Starts closer than 1e-7 in y count as one row and are ordered by x, so
                      // rounding in y cannot shuffle the dashes of a row.
                      if (std::fabs(p.first.y - q.first.y) > 1e-7)
                          return p.first.y < q.first.y;
                      return p.first.x < q.first.x;
                  });
    };
    canonical(a);
    canonical(b);
    // Must stop here on a mismatch: the loop takes its limit from `a` and indexes `b` with it.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_NEAR(a[i].first.x, b[i].first.x, tol) << i;
        EXPECT_NEAR(a[i].first.y, b[i].first.y, tol) << i;
        EXPECT_NEAR(a[i].second.x, b[i].second.x, tol) << i;
        EXPECT_NEAR(a[i].second.y, b[i].second.y, tol) << i;
    }
}

AcGePoint2dArray points(std::initializer_list<AcGePoint2d> list)
{
    AcGePoint2dArray out;
    for (const AcGePoint2d& p : list)
        out.append(p);
    return out;
}

AcGeDoubleArray reals(std::initializer_list<double> list)
{
    AcGeDoubleArray out;
    for (double v : list)
        out.append(v);
    return out;
}

// A square 0..size with a user-defined pattern of horizontal lines.
std::unique_ptr<AcDbHatch> userHatch(double size, double spacing, double angle = 0.0)
{
    // Callers that want only the pattern settings pass a size of 0, remove the loop with
    // removeLoopAt(0) and append their own. The hatch therefore has to accept four vertices that
    // coincide.
    auto hatch = std::make_unique<AcDbHatch>();
    hatch->setPatternAngle(angle);
    hatch->setPatternSpace(spacing);
    // EXPECT_ and not ASSERT_, because an ASSERT_ macro returns without a value and cannot stand
    // in a function that returns one.
    EXPECT_EQ(hatch->setPattern(AcDbHatch::kUserDefined, L"_USER"), Acad::eOk);
    EXPECT_EQ(hatch->appendLoop(AcDbHatch::kExternal, points({{0, 0}, {size, 0}, {size, size}, {0, size}}),
                                AcGeDoubleArray()),
              Acad::eOk);
    return hatch;
}

// A folder on the support path holding NAME.pat files.
struct PatternFolder
{
    // Has to be declared before `env`: members are initialised in order of declaration, and `env`
    // takes this folder's path.
    TempFolder folder{"vd-pat"};
    ScopedEnv env{"VD_SUPPORT_PATH", folder.path().c_str()};
    void write(const std::string& name, const std::string& text) const
    {
        // The stream is a temporary that is closed at the end of the statement, so the text is in
        // the file before setPattern looks for it.
        std::ofstream(folder / (name + ".pat")) << text;
    }
};
} // namespace

// --- Pattern files ---------------------------------------------------------------------------

TEST(DbHatchPattern, DefinitionsAreReadWithCommentsCaseAndErrors)
{
    // The last three patterns are broken in one way each. Bad has four numbers where angle, base
    // and offset need five, Letters has a dash that is not a number, and Flat has the offset (1,
    // 0), which shifts each line along itself so that the lines would all coincide.
    const std::wstring text = L"; comment line\n"
                              L"*First, one line\n"
                              L"  0, 0,0, 0,1   ; trailing comment\n"
                              L"*dash , dashed at 45 degrees\r\n"
                              L"45, 1,-2, .5,2.5, 1.25,-0.75, 0\r\n"
                              L"\n"
                              L"*Bad\n"
                              L"0, 0,0, 0\n"
                              L"*Letters\n"
                              L"0, 0,0, x,1\n"
                              L"*Flat\n"
                              L"0, 0,0, 1,0\n";
    vdhost::DbHatchPattern pattern;
    // The header reads "dash" with a blank after it and the name asked for is DASH, so neither
    // letter case nor the blank counts.
    ASSERT_EQ(vdhost::parseHatchPattern(text, L"DASH", pattern), Acad::eOk);
    ASSERT_EQ(pattern.size(), 1u);
    // The file gives 45 degrees and the definition holds radians. The offset below stays as
    // written, in the line's own directions, and is not turned by this angle.
    EXPECT_NEAR(pattern[0].angle, kPi / 4.0, 1e-15);
    EXPECT_EQ(pattern[0].base, AcGePoint2d(1, -2));
    EXPECT_EQ(pattern[0].offset, AcGeVector2d(0.5, 2.5));
    EXPECT_EQ(pattern[0].dashes, (std::vector<double>{1.25, -0.75, 0.0}));

    // The next header ends a pattern.
    ASSERT_EQ(vdhost::parseHatchPattern(text, L"first", pattern), Acad::eOk);
    // Still one and not two: the call replaces the definition left by the DASH call instead of
    // adding to it.
    EXPECT_EQ(pattern.size(), 1u);

    struct Case
    {
        const wchar_t* name;
        Acad::ErrorStatus status;
    };
    for (const Case& c : {Case{L"Bad", Acad::eInvalidInput}, Case{L"Letters", Acad::eInvalidInput},
                          Case{L"Flat", Acad::eInvalidInput}, Case{L"Missing", Acad::eKeyNotFound}})
    {
        // The copy starts with one line, so a parser that cleared its output before meeting the
        // error would show a size of 0.
        vdhost::DbHatchPattern kept = pattern;
        EXPECT_EQ(vdhost::parseHatchPattern(text, c.name, kept), c.status) << c.name;
        EXPECT_EQ(kept.size(), pattern.size()) << c.name; // unchanged on failure
    }
    // Names come in file order with the file's own spelling, without the description after the
    // comma. The broken patterns are listed too, so listing does not check definitions.
    EXPECT_EQ(vdhost::hatchPatternNames(text),
              (std::vector<std::wstring>{L"First", L"dash", L"Bad", L"Letters", L"Flat"}));
    EXPECT_EQ(vdhost::readHatchPatternFile(L"/nonexistent/none.pat", L"X", pattern), Acad::eFileNotFound);
}

TEST(DbHatchPattern, EveryShippedPatternReadsAndFillsASquare)
{
    // Binary mode hands decodeText the bytes as they are stored, without any translation of line
    // ends.
    std::ifstream file(vdhost::nativePath(vdhost::predefinedHatchPatternFile()), std::ios::binary);
    ASSERT_TRUE(file.good()) << "the shipped pattern file is missing";
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::vector<std::wstring> names = vdhost::hatchPatternNames(vdhost::decodeText(bytes));
    for (const wchar_t* expected : {L"ANSI31", L"ANSI37", L"LINE", L"NET", L"DASH", L"DOTS", L"BRICK"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end())
            << vdhost::wideToUtf8(expected);
    // The names come from the shipped file itself, so a pattern added to it is tested without a
    // change here.
    for (const std::wstring& name : names)
    {
        AcDbHatch hatch;
        ASSERT_EQ(hatch.setPattern(AcDbHatch::kPreDefined, name.c_str()), Acad::eOk)
            << vdhost::wideToUtf8(name);
        hatch.appendLoop(AcDbHatch::kDefault, points({{0, 0}, {20, 0}, {20, 20}, {0, 20}}),
                         AcGeDoubleArray());
        EXPECT_EQ(hatch.evaluateHatch(), Acad::eOk);
        // Works only while each shipped pattern is fine enough to put a line into a 20 x 20
        // square; one with rows further apart could miss it and fail although it reads correctly.
        EXPECT_GT(hatch.numHatchLines(), 0) << vdhost::wideToUtf8(name);
        // Nothing leaves the square.
        for (const Segment2d& s : hatchLines(hatch))
            for (const AcGePoint2d& p : {s.first, s.second})
            {
                EXPECT_GE(p.x, -1e-9);
                EXPECT_LE(p.x, 20 + 1e-9);
                EXPECT_GE(p.y, -1e-9);
                EXPECT_LE(p.y, 20 + 1e-9);
            }
    }
}

// --- Evaluation ------------------------------------------------------------------------------

TEST(DbHatch, ParallelLinesOfASquareAreItsRows)
{
    // Lines y = k for k = 1..10 (a line through the bottom edge counts as outside, one through
    // the top edge as inside: the half-open rule that keeps shared vertices counted once).
    auto hatch = userHatch(10.0, 1.0);
    ASSERT_EQ(hatch->evaluateHatch(), Acad::eOk);
    std::vector<Segment2d> expected;
    for (int k = 1; k <= 10; ++k)
        expected.emplace_back(AcGePoint2d(0, k), AcGePoint2d(10, k));
    expectSameSegments(hatchLines(*hatch), expected);
}

TEST(DbHatch, LineLengthTimesSpacingIsTheAreaWithIslandsAndArcs)
{
    // A 10 x 10 square with a round island of radius 2 (two half circles by bulges) and a
    // square island: area 100 - 4 pi - 4, at several pattern angles.
    const double spacing = 0.01;
    // About 83.43. The islands lie inside the square and do not touch each other, so their areas
    // simply come off.
    const double area = 100.0 - 4.0 * kPi - 4.0;
    for (double angle : {0.0, 0.3, kPi / 4.0, kPi / 2.0, 2.0})
    {
        auto hatch = userHatch(10.0, spacing, angle);
        // A bulge is the tangent of a quarter of the arc's angle, so 1 means a half circle. Two of
        // them between (3, 5) and (7, 5) close a circle about (5, 5) with radius 2.
        ASSERT_EQ(hatch->appendLoop(AcDbHatch::kDefault, points({{3, 5}, {7, 5}}), reals({1.0, 1.0})),
                  Acad::eOk);
        ASSERT_EQ(hatch->appendLoop(AcDbHatch::kDefault,
                                    points({{7.5, 7.5}, {9.5, 7.5}, {9.5, 9.5}, {7.5, 9.5}}),
                                    AcGeDoubleArray()),
                  Acad::eOk);
        ASSERT_EQ(hatch->evaluateHatch(), Acad::eOk);
        // The tolerance is half of what one full row of the square adds, 10 x 0.01 = 0.1, so a
        // single missing row would already show at angle 0.
        EXPECT_NEAR(totalLength(*hatch) * spacing, area, 0.05) << angle;
    }
}

TEST(DbHatch, DashesFollowTheDefinitionAndItsShiftPerLine)
{
    // Lines y = 3k starting their dash pattern (1.5 on, 1.5 off) at x = 1.5k: by hand, in the
    // square 0..10, three rows.
    PatternFolder support;
    support.write("dashes", "*DASHES\n0, 0,0, 1.5,3, 1.5,-1.5\n");
    AcDbHatch hatch;
    ASSERT_EQ(hatch.setPattern(AcDbHatch::kCustomDefined, L"DASHES"), Acad::eOk);
    hatch.appendLoop(AcDbHatch::kDefault, points({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), AcGeDoubleArray());
    ASSERT_EQ(hatch.evaluateHatch(), Acad::eOk);
    std::vector<Segment2d> expected;
    // Row 1 starts its dashes at x = 1.5 and row 3 at 4.5. The pattern repeats every 3 units, so
    // both rows have dashes at 1.5, 4.5 and 7.5, and the last one ends at 9.
    for (double y : {3.0, 9.0})
        for (double x : {1.5, 4.5, 7.5})
            expected.emplace_back(AcGePoint2d(x, y), AcGePoint2d(x + 1.5, y));
    // Row 2 starts at x = 3, and since a pattern runs both ways along its line there is a dash at
    // 0 as well.
    for (double x : {0.0, 3.0, 6.0})
        expected.emplace_back(AcGePoint2d(x, 6), AcGePoint2d(x + 1.5, 6));
    // This dash would reach 10.5 and is cut at the right side of the square.
    expected.emplace_back(AcGePoint2d(9, 6), AcGePoint2d(10, 6));
    expectSameSegments(hatchLines(hatch), expected);

    // Scale and angle apply at evaluation, set before or after the pattern and the loops.
    AcDbHatch late;
    late.appendLoop(AcDbHatch::kDefault, points({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), AcGeDoubleArray());
    // The file is dashes.pat and its header says DASHES. Both spellings of the name work, so
    // letter case counts neither for the file nor for the header.
    ASSERT_EQ(late.setPattern(AcDbHatch::kCustomDefined, L"dashes"), Acad::eOk);
    late.setPatternScale(2.0);
    // This hatch was already evaluated at scale 1, so the new scale must replace those lines and
    // not leave them standing.
    hatch.setPatternScale(2.0);
    EXPECT_EQ(late.evaluateHatch(), Acad::eOk);
    EXPECT_EQ(hatch.evaluateHatch(), Acad::eOk);
    expectSameSegments(hatchLines(late), hatchLines(hatch));
    // Doubled: the row y = 6 only, dashes 3 long starting at x = 3 every 6.
    expectSameSegments(hatchLines(late),
                       {{AcGePoint2d(3, 6), AcGePoint2d(6, 6)}, {AcGePoint2d(9, 6), AcGePoint2d(10, 6)}});
}

TEST(DbHatch, EdgeLoopsEqualPolylineLoops)
{
    // The same disc as a polyline loop (two half circles) and as one full-circle edge, and a
    // triangle with a clockwise arc edge against its polyline form.
    auto polyline = userHatch(0.0, 0.25);
    // The loop made by userHatch is only a placeholder here and has to go, so that the disc is the
    // only loop.
    polyline->removeLoopAt(0);
    polyline->appendLoop(AcDbHatch::kDefault, points({{-3, 1}, {3, 1}}), reals({1.0, 1.0}));
    auto edges = userHatch(0.0, 0.25);
    edges->removeLoopAt(0);
    AcGeCircArc2d circle(AcGePoint2d(0, 1), 3.0);
    AcGeVoidPointerArray ptrs;
    ptrs.append(&circle);
    AcGeIntArray types;
    types.append(AcDbHatch::kCirArc);
    // Edge loops are given as two parallel arrays, the curves as plain pointers and their kinds as
    // integers. One full circle is a closed loop by itself.
    ASSERT_EQ(edges->appendLoop(AcDbHatch::kDefault, ptrs, types), Acad::eOk);
    expectSameSegments(hatchLines(*edges), hatchLines(*polyline));
    EXPECT_NEAR(totalLength(*edges) * 0.25, 9.0 * kPi, 0.5);

    // Read back in the other form: the disc's edges are two arcs (the caller owns them).
    Adesk::Int32 loopType = 0;
    // Both arrays still describe the local circle. Its pointer must be gone before the arrays are
    // used again, because the loop below deletes what `ptrs` holds.
    ptrs.setLogicalLength(0);
    types.setLogicalLength(0);
    ASSERT_EQ(polyline->getLoopAt(0, loopType, ptrs, types), Acad::eOk);
    ASSERT_EQ(types.length(), 2);
    EXPECT_EQ(types[0], AcDbHatch::kCirArc);
    // The cast relies on the kind checked just above; the array itself holds untyped pointers.
    auto* half = static_cast<AcGeCircArc2d*>(ptrs[0]);
    EXPECT_NEAR(half->radius(), 3.0, 1e-12);
    EXPECT_TRUE(half->center().isEqualTo(AcGePoint2d(0, 1)));
    // Deleting through a void pointer is undefined, so each pointer is first cast back to a curve.
    for (void* p : ptrs)
        delete static_cast<AcGeCurve2d*>(p);
    AcGePoint2dArray vertices;
    AcGeDoubleArray bulges;
    ASSERT_EQ(edges->getLoopAt(0, loopType, vertices, bulges), Acad::eOk);
    // A single bulge cannot describe a full circle, as the tangent of a quarter of 360 degrees has
    // no finite value. The circle therefore comes back as two half circles of bulge 1.
    EXPECT_EQ(bulges.length(), 2);
    EXPECT_NEAR(bulges[0], 1.0, 1e-12);

    AcGeLineSeg2d a(AcGePoint2d(0, 0), AcGePoint2d(4, 0));
    // With the last argument false, -0.4 is read as a bulge and not as the height of the arc over
    // its chord. The negative sign makes the arc clockwise, through 4 * atan(0.4), about 87
    // degrees.
    AcGeCircArc2d b(AcGePoint2d(4, 0), AcGePoint2d(0, 4), -0.4, false);
    AcGeLineSeg2d c(AcGePoint2d(0, 4), AcGePoint2d(0, 0));
    AcGeVoidPointerArray mixed;
    mixed.append(&a);
    mixed.append(&b);
    mixed.append(&c);
    AcGeIntArray mixedTypes;
    for (int t : {AcDbHatch::kLine, AcDbHatch::kCirArc, AcDbHatch::kLine})
        mixedTypes.append(t);
    auto byEdges = userHatch(0.0, 0.1);
    byEdges->removeLoopAt(0);
    ASSERT_EQ(byEdges->appendLoop(AcDbHatch::kDefault, mixed, mixedTypes), Acad::eOk);
    auto byBulges = userHatch(0.0, 0.1);
    byBulges->removeLoopAt(0);
    // Each bulge belongs to the segment that starts at its vertex, so the second value bends the
    // side from (4, 0) to (0, 4) and the third stands for the closing side.
    byBulges->appendLoop(AcDbHatch::kDefault, points({{0, 0}, {4, 0}, {0, 4}}), reals({0, -0.4, 0}));
    expectSameSegments(hatchLines(*byEdges), hatchLines(*byBulges));
}

TEST(DbHatch, BadInputIsRefusedAndChangesNothing)
{
    auto hatch = userHatch(10.0, 1.0);
    // Kept for comparison after the refused calls: the same number of lines must come out at the
    // end.
    const size_t lines = hatchLines(*hatch).size();
    EXPECT_EQ(hatch->appendLoop(0, points({{0, 0}}), AcGeDoubleArray()), Acad::eInvalidInput);
    // Bulges come either one for each vertex or not at all; two for three vertices fit neither.
    EXPECT_EQ(hatch->appendLoop(0, points({{0, 0}, {1, 0}, {1, 1}}), reals({0, 0})), Acad::eInvalidInput);
    EXPECT_EQ(hatch->appendLoop(0, points({{0, 0}, {NAN, 0}, {1, 1}}), AcGeDoubleArray()),
              Acad::eInvalidInput);
    AcGeLineSeg2d line(AcGePoint2d(0, 0), AcGePoint2d(1, 0));
    AcGeVoidPointerArray ptrs;
    ptrs.append(&line);
    AcGeIntArray types;
    types.append(AcDbHatch::kEllArc);
    // The counts match, one curve and one kind, so what is refused here is the kind.
    EXPECT_EQ(hatch->appendLoop(0, ptrs, types), Acad::eNotApplicable);
    types.append(AcDbHatch::kLine);
    // The unsupported kind is still first in the list, yet the status changes: with two kinds for
    // one curve, the unequal lengths are noticed before the kinds are looked at.
    EXPECT_EQ(hatch->appendLoop(0, ptrs, types), Acad::eInvalidInput);
    EXPECT_EQ(hatch->removeLoopAt(1), Acad::eInvalidIndex);
    EXPECT_EQ(hatch->removeLoopAt(-1), Acad::eInvalidIndex);
    // A predefined pattern is looked up by name in the shipped file, so an unknown one is a
    // missing key. A custom pattern, on the next line, names a file of its own, so there the file
    // is missing.
    EXPECT_EQ(hatch->setPattern(AcDbHatch::kPreDefined, L"NO-SUCH-PATTERN"), Acad::eKeyNotFound);
    EXPECT_EQ(hatch->setPattern(AcDbHatch::kCustomDefined, L"no-such-file"), Acad::eFileNotFound);
    EXPECT_EQ(hatch->setPatternScale(0.0), Acad::eInvalidInput);
    EXPECT_EQ(hatch->setPatternSpace(-1.0), Acad::eInvalidInput);
    EXPECT_EQ(hatch->setAssociative(true), Acad::eNotApplicable);
    EXPECT_EQ(hatch->setHatchObjectType(AcDbHatch::kGradientObject), Acad::eNotApplicable);
    EXPECT_EQ(hatch->setNormal(AcGeVector3d()), Acad::eInvalidInput);
    EXPECT_EQ(hatch->numLoops(), 1);
    EXPECT_EQ(hatch->patternType(), AcDbHatch::kUserDefined);
    EXPECT_EQ(hatchLines(*hatch).size(), lines);
    EXPECT_FALSE(hatch->associative());

    // Too dense: refused, and no lines at all rather than a part of them.
    auto dense = userHatch(1000.0, 1e-3);
    // 1000 / 0.001 makes a million rows.
    EXPECT_EQ(dense->evaluateHatch(), Acad::eInvalidInput);
    EXPECT_EQ(dense->numHatchLines(), 0);
    auto dots = userHatch(1.0, 1.0);
    PatternFolder support;
    // A dash of length 0 is a dot. The gaps of 1e-6 put a million dots on each unit of line, and
    // the unit square has a hundred rows.
    support.write("FINEDOTS", "*FINEDOTS\n0, 0,0, 0,0.01, 0,-1e-6\n");
    ASSERT_EQ(dots->setPattern(AcDbHatch::kCustomDefined, L"FINEDOTS"), Acad::eOk);
    EXPECT_EQ(dots->evaluateHatch(), Acad::eInvalidInput);
    EXPECT_EQ(dots->numHatchLines(), 0);

    // Dashes that emit nothing, or that are too short to move along the line far from the
    // origin, still end as too dense rather than walking forever.
    struct WalkCase
    {
        const char* name;
        const char* definition;
        double origin;
    };
    // GAPSONLY steps a billion times for each unit of line without giving a segment, so a limit on
    // the segments alone would not stop it. SUBULP puts the square at 1e6, where neighbouring
    // doubles are about 1.2e-10 apart: adding 1e-12 leaves the position as it was, so the end of
    // the line would not be reached.
    const WalkCase walks[] = {
        {"GAPSONLY", "0, 0,0, 0,0.01, -1e-9\n", 0.0},
        {"SUBULP", "0, 0,0, 0,0.25, 1e-12,-1e-12\n", 1e6},
    };
    for (const WalkCase& walk : walks)
    {
        support.write(walk.name, std::string("*") + walk.name + "\n" + walk.definition);
        AcDbHatch hatch;
        const double o = walk.origin;
        ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal,
                                   points({{o, o}, {o + 1, o}, {o + 1, o + 1}, {o, o + 1}}),
                                   AcGeDoubleArray()),
                  Acad::eOk);
        ASSERT_EQ(hatch.setPattern(AcDbHatch::kCustomDefined, vdhost::utf8ToWide(walk.name).c_str()),
                  Acad::eOk)
            << walk.name;
        EXPECT_EQ(hatch.evaluateHatch(), Acad::eInvalidInput) << walk.name;
        EXPECT_EQ(hatch.numHatchLines(), 0) << walk.name;
    }
}

TEST(DbHatch, StylesChooseTheLoops)
{
    // An outer square (external), an inner square (outermost) and a core square: normal hatches
    // ring and core, outer the ring, ignore everything inside the external loop.
    const auto make = [](AcDbHatch::HatchStyle style)
    {
        auto hatch = userHatch(0.0, 0.5);
        hatch->removeLoopAt(0);
        hatch->appendLoop(AcDbHatch::kExternal, points({{0, 0}, {12, 0}, {12, 12}, {0, 12}}),
                          AcGeDoubleArray());
        hatch->appendLoop(AcDbHatch::kOutermost, points({{2, 2}, {10, 2}, {10, 10}, {2, 10}}),
                          AcGeDoubleArray());
        hatch->appendLoop(AcDbHatch::kDefault, points({{4, 4}, {8, 4}, {8, 8}, {4, 8}}), AcGeDoubleArray());
        // Set after the loops, so the style has to act when the lines are worked out and not when
        // a loop is appended.
        hatch->setHatchStyle(style);
        // Length times the spacing of 0.5, which is the hatched area.
        return totalLength(*hatch) * 0.5;
    };
    // The squares have areas 144, 64 and 16. Counting nested loops as in and out in turn leaves
    // 144 - 64 + 16 = 96. The other two styles go by the loop flags: 80 without the core, 144 when
    // the inner loops are passed over.
    EXPECT_NEAR(make(AcDbHatch::kNormal), 144.0 - 64.0 + 16.0, 1e-9);
    EXPECT_NEAR(make(AcDbHatch::kOuter), 144.0 - 64.0, 1e-9);
    EXPECT_NEAR(make(AcDbHatch::kIgnore), 144.0, 1e-9);
}

// --- Plane, transform, explode, drawing, extents ---------------------------------------------

TEST(DbHatch, TransformsMoveTheLinesWithTheLoops)
{
    struct Case
    {
        const char* name;
        AcGeMatrix3d xform;
    };
    // The mirror plane has the normal (1, -1, 0), so that case swaps x and y and has a negative
    // determinant.
    const Case cases[] = {
        {"move", AcGeMatrix3d::translation(AcGeVector3d(5, -2, 3))},
        {"rotate", AcGeMatrix3d::rotation(kPi / 3.0, AcGeVector3d::kZAxis, AcGePoint3d(1, 2, 0))},
        {"scale", AcGeMatrix3d::scaling(2.5, AcGePoint3d(1, 1, 0))},
        {"mirror", AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(1, -1, 0).normal()))},
    };
    for (const Case& c : cases)
    {
        // The pattern angle of 0.4 is along no axis, so the lines keep covering the loops evenly
        // but the pattern has to be transformed together with them.
        auto hatch = userHatch(10.0, 0.5, 0.4);
        hatch->appendLoop(AcDbHatch::kDefault, points({{3, 5}, {7, 5}}), reals({1.0, 1.0}));
        const double before = totalLength(*hatch);
        // The spacing grows with the scale as well as the length. At 2.5 the spacing goes from 0.5
        // to 1.25, the length by 2.5 and the area by 6.25, which is why the area check below
        // multiplies the new length by 0.5 and by this factor.
        const double scale = c.xform.scale();
        ASSERT_EQ(hatch->transformBy(c.xform), Acad::eOk) << c.name;
        // The normal stays +z under the mirror too, so the change of handedness cannot be kept
        // there; it shows in the sign of the bulges checked below.
        EXPECT_TRUE(hatch->normal().isEqualTo(AcGeVector3d::kZAxis)) << c.name;
        // The loops moved: their first vertex is where the transform puts it.
        Adesk::Int32 type = 0;
        AcGePoint2dArray vertices;
        AcGeDoubleArray bulges;
        // Loop 1 is the disc, whose first vertex was (3, 5).
        hatch->getLoopAt(1, type, vertices, bulges);
        // For the move this is (8, 3, 3). Its x and y have to turn up in the vertex and its z in
        // the elevation.
        const AcGePoint3d moved = c.xform * AcGePoint3d(3, 5, 0);
        EXPECT_NEAR(vertices[0].x, moved.x, 1e-9) << c.name;
        EXPECT_NEAR(vertices[0].y, moved.y, 1e-9) << c.name;
        EXPECT_NEAR(hatch->elevation(), moved.z, 1e-9) << c.name;
        EXPECT_NEAR(bulges[0], c.xform.det() < 0 ? -1.0 : 1.0, 1e-12) << c.name;
        // The area (length x spacing) follows the scale squared.
        EXPECT_NEAR(totalLength(*hatch) * 0.5 * scale, before * 0.5 * scale * scale, 0.5 * scale * scale)
            << c.name;
    }
    // Arcs cannot follow a non-uniform scale.
    auto hatch = userHatch(10.0, 0.5);
    hatch->appendLoop(AcDbHatch::kDefault, points({{3, 5}, {7, 5}}), reals({1.0, 1.0}));
    // Starts as the identity, so the next line doubles x alone. The disc would become an ellipse,
    // which a bulge cannot describe.
    AcGeMatrix3d stretch;
    stretch(0, 0) = 2.0;
    EXPECT_EQ(hatch->transformBy(stretch), Acad::eNotApplicable);
}

TEST(DbHatch, ExplodeDrawAndExtentsUseTheWorldPlane)
{
    // A hatch in a tilted plane at elevation 2.
    auto hatch = userHatch(4.0, 1.0);
    const AcGeVector3d normal = AcGeVector3d(0, 1, 1).normal();
    hatch->setNormal(normal);
    hatch->setElevation(2.0);
    // Takes coordinates in the hatch's plane to the world. Lines and vertices of a hatch are 2D in
    // that plane, with the elevation as their z.
    const AcGeMatrix3d ecs = AcGeMatrix3d::planeToWorld(normal);
    const std::vector<Segment2d> lines = hatchLines(*hatch);
    ASSERT_EQ(lines.size(), 4u);

    AcDbVoidPtrArray pieces;
    ASSERT_EQ(hatch->explode(pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 4);
    for (int i = 0; i < pieces.length(); ++i)
    {
        // explode hands over new entities that belong to the caller, so each goes straight into a
        // unique_ptr.
        std::unique_ptr<AcDbLine> line(AcDbLine::cast(static_cast<AcDbEntity*>(pieces[i])));
        ASSERT_NE(line, nullptr);
        const AcGePoint3d expected =
            ecs * AcGePoint3d(lines[size_t(i)].first.x, lines[size_t(i)].first.y, 2.0);
        EXPECT_TRUE(line->startPoint().isEqualTo(expected));
        // The dot product with the unit normal is the height above the parallel plane through the
        // origin, and that is the elevation.
        EXPECT_NEAR((line->endPoint() - AcGePoint3d::kOrigin).dotProduct(normal), 2.0, 1e-9);
    }

    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.draw(hatch.get());
    // One item for each of the four hatch lines.
    EXPECT_EQ(list.size(), 4u);

    AcDbExtents extents;
    ASSERT_EQ(hatch->getGeomExtents(extents), Acad::eOk);
    const AcGePoint3d corner = ecs * AcGePoint3d(4, 4, 2);
    EXPECT_NEAR(extents.maxPoint().y, std::max((ecs * AcGePoint3d(0, 0, 2)).y, corner.y), 1e-9);

    // A solid hatch draws one filled polygon per loop and does not explode.
    AcDbHatch solid;
    ASSERT_EQ(solid.setPattern(AcDbHatch::kPreDefined, L"solid"), Acad::eOk);
    EXPECT_TRUE(solid.isSolidFill());
    // Two half circles between (8, 10) and (12, 10), so the disc has its centre at (10, 10) and
    // radius 2.
    solid.appendLoop(AcDbHatch::kDefault, points({{8, 10}, {12, 10}}), reals({1.0, 1.0}));
    vdhost::GiDisplayList fill;
    vdhost::GiDisplayContext fillContext(fill);
    fillContext.draw(&solid);
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_TRUE(fill[0].filled);
    // The loop has only two vertices, so more than eight points means that the arcs were divided
    // into short chords.
    EXPECT_GT(fill[0].points.size(), 8u);
    AcDbVoidPtrArray none;
    EXPECT_EQ(solid.explode(none), Acad::eNotApplicable);
    EXPECT_EQ(none.length(), 0);
    // The circle's extents come from its extreme points, not its vertices.
    AcDbExtents round;
    ASSERT_EQ(solid.getGeomExtents(round), Acad::eOk);
    // Both vertices have y = 10; the range from 8 to 12 in y comes from the bottom and top of the
    // circle.
    EXPECT_TRUE(round.minPoint().isEqualTo(AcGePoint3d(8, 8, 0)));
    EXPECT_TRUE(round.maxPoint().isEqualTo(AcGePoint3d(12, 12, 0)));
}

// --- Filing ----------------------------------------------------------------------------------

TEST(DbHatch, FilingRoundTripsLoopsPatternAndLines)
{
    PatternFolder support;
    // The first family of lines is dashed at 30 degrees with a base off the origin, the second
    // unbroken at 120 degrees, so both kinds of definition are filed.
    support.write("PAIR", "*PAIR\n30, 0.5,0.25, 0.5,2, 1,-0.5\n120, 0,0, 0,1.5\n");
    AcDbHatch hatch;
    ASSERT_EQ(hatch.setPattern(AcDbHatch::kCustomDefined, L"PAIR"), Acad::eOk);
    hatch.setPatternAngle(0.2);
    hatch.setPatternScale(0.75);
    hatch.setHatchStyle(AcDbHatch::kOuter);
    hatch.setNormal(AcGeVector3d(0, 0, -1));
    hatch.setElevation(-1.5);
    // The first vertex is repeated at the end, and expectSame asks for five vertices: an explicit
    // closing vertex is kept as given.
    hatch.appendLoop(AcDbHatch::kExternal, points({{0, 0}, {10, 0}, {10, 8}, {0, 8}, {0, 0}}),
                     reals({0, 0.3, 0, -0.2, 0}));
    AcGeLineSeg2d a(AcGePoint2d(3, 3), AcGePoint2d(6, 3));
    // A bulge arc back from (6, 3) to (3, 3) closes this edge loop.
    AcGeCircArc2d b(AcGePoint2d(6, 3), AcGePoint2d(3, 3), 0.7, false);
    AcGeVoidPointerArray ptrs;
    ptrs.append(&a);
    ptrs.append(&b);
    AcGeIntArray types;
    types.append(AcDbHatch::kLine);
    types.append(AcDbHatch::kCirArc);
    hatch.appendLoop(AcDbHatch::kOutermost, ptrs, types);
    const std::vector<Segment2d> lines = hatchLines(hatch);
    ASSERT_FALSE(lines.empty());

    const auto expectSame = [&](const AcDbHatch& copy)
    {
        EXPECT_EQ(copy.patternType(), AcDbHatch::kCustomDefined);
        EXPECT_STREQ(copy.patternName(), L"PAIR");
        EXPECT_NEAR(copy.patternAngle(), 0.2, 1e-12);
        EXPECT_NEAR(copy.patternScale(), 0.75, 1e-12);
        EXPECT_EQ(copy.hatchStyle(), AcDbHatch::kOuter);
        EXPECT_TRUE(copy.normal().isEqualTo(AcGeVector3d(0, 0, -1)));
        EXPECT_DOUBLE_EQ(copy.elevation(), -1.5);
        ASSERT_EQ(copy.numLoops(), 2);
        Adesk::Int32 type = 0;
        AcGePoint2dArray v;
        AcGeDoubleArray bl;
        copy.getLoopAt(0, type, v, bl);
        // appendLoop was given kExternal alone. The hatch itself adds kPolyline to a loop made of
        // vertices, while the edge loop below reads back with just the flag it was given.
        EXPECT_EQ(type, AcDbHatch::kExternal | AcDbHatch::kPolyline);
        ASSERT_EQ(v.length(), 5);
        EXPECT_TRUE(v[2].isEqualTo(AcGePoint2d(10, 8)));
        EXPECT_NEAR(bl[3], -0.2, 1e-12);
        EXPECT_EQ(copy.loopTypeAt(1), AcDbHatch::kOutermost);
        // The lines are worked out again by the copy, so they also prove the parts not compared
        // one by one, such as the base points, offsets and dashes.
        expectSameSegments(hatchLines(copy), lines, 1e-7);
    };
    // DWG through a copy filer, and the object's clone.
    vdhost::DwgMemoryFiler dwg(AcDb::kCopyFiler);
    ASSERT_EQ(hatch.dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    AcDbHatch fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
    // Bytes left over would mean that the reader and the writer disagree about the layout.
    EXPECT_TRUE(dwg.atEnd());
    expectSame(fromDwg);
    std::unique_ptr<AcDbHatch> clone(AcDbHatch::cast(hatch.clone()));
    ASSERT_NE(clone, nullptr);
    expectSame(*clone);

    // DXF: the definition lines travel in the file; no pattern file is needed to read it back.
    AcDbDatabase db;
    vdhost::DxfMemoryFiler dxf(AcDb::kFileFiler, &db);
    ASSERT_EQ(hatch.dxfOutFields(&dxf), Acad::eOk);
    dxf.rewind();
    AcDbHatch fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk) << vdhost::wideToUtf8(dxf.errorMessage());
    EXPECT_EQ(fromDxf.patternType(), AcDbHatch::kCustomDefined);
    // DXF keeps angles in degrees, so 0.2 radians is converted twice on this trip and is compared
    // with a tolerance.
    EXPECT_NEAR(fromDxf.patternAngle(), 0.2, 1e-12);
    EXPECT_EQ(fromDxf.numLoops(), 2);
    expectSameSegments(hatchLines(fromDxf), lines, 1e-7);
}

TEST(DbHatch, DamagedStreamsFailWithoutChangingTheHatch)
{
    auto source = userHatch(10.0, 1.0);
    vdhost::DwgMemoryFiler full(AcDb::kCopyFiler);
    ASSERT_EQ(source->dwgOutFields(&full), Acad::eOk);
    const std::vector<std::uint8_t> bytes = full.bytes();

    // Every truncation fails; the target keeps its own loops.
    for (size_t cut = 0; cut < bytes.size(); cut += 7)
    {
        vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
        filer.setBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + long(cut)));
        AcDbHatch target;
        target.appendLoop(0, points({{0, 0}, {1, 0}, {0, 1}}), AcGeDoubleArray());
        EXPECT_NE(target.dwgInFields(&filer), Acad::eOk) << cut;
        EXPECT_EQ(target.numLoops(), 1) << cut;
    }

    // A newer version is a proxy's business.
    AcDbHatch probe;
    vdhost::DwgMemoryFiler entityPart(AcDb::kCopyFiler);
    // Naming the base class files the entity part alone. Its size tells where the hatch's own data
    // begins, and that data starts with the version number.
    ASSERT_EQ(probe.AcDbEntity::dwgOutFields(&entityPart), Acad::eOk);
    std::vector<std::uint8_t> newer(bytes.begin(), bytes.begin() + long(entityPart.byteSize()));
    vdhost::DwgMemoryFiler version(AcDb::kCopyFiler);
    // Nothing follows the version, so the reader has to give its answer from that number alone;
    // reading on would end in an end-of-file error instead.
    version.writeUInt32(2);
    newer.insert(newer.end(), version.bytes().begin(), version.bytes().end());
    vdhost::DwgMemoryFiler newerFiler(AcDb::kCopyFiler);
    newerFiler.setBytes(newer);
    EXPECT_EQ(probe.dwgInFields(&newerFiler), Acad::eMakeMeProxy);

    // DXF with a group left out or changed: an error, no crash, nothing changed.
    AcDbDatabase db;
    vdhost::DxfMemoryFiler dxf(AcDb::kFileFiler, &db);
    ASSERT_EQ(source->dxfOutFields(&dxf), Acad::eOk);
    const std::vector<vdhost::DxfMemoryFiler::Item> items = dxf.items();
    size_t start = 0;
    // Finds the subclass marker, code 100 with the text AcDbHatch. The items before it belong to
    // the entity part and are left whole.
    while (start < items.size() && !(items[start].code == 100 && items[start].text == L"AcDbHatch"))
        ++start;
    for (size_t drop = start + 1; drop < items.size(); ++drop)
    {
        std::vector<vdhost::DxfMemoryFiler::Item> damaged = items;
        damaged.erase(damaged.begin() + long(drop));
        vdhost::DxfMemoryFiler filer(AcDb::kFileFiler, &db);
        filer.setItems(damaged);
        AcDbHatch target;
        const Acad::ErrorStatus es = target.dxfInFields(&filer);
        // Some groups can be missing without an error, and then the test asks only that the read
        // comes back. When it does fail, the hatch, which began without loops, must still have
        // none.
        if (es != Acad::eOk)
        {
            EXPECT_EQ(target.numLoops(), 0) << drop;
        }
    }
}

TEST(DbHatch, ValuesNoSetterAcceptsAreRefusedFromStreams)
{
    // A quarter disc as an edge loop: line, arc 0..90 degrees, line.
    AcGeLineSeg2d a(AcGePoint2d(0, 0), AcGePoint2d(4, 0));
    // Centre (0, 0), radius 4, from (4, 0) to (0, 4), so it joins the two lines.
    AcGeCircArc2d b(AcGePoint2d(0, 0), 4.0, 0.0, kPi / 2.0);
    AcGeLineSeg2d c(AcGePoint2d(0, 4), AcGePoint2d(0, 0));
    AcGeVoidPointerArray edges;
    edges.append(&a);
    edges.append(&b);
    edges.append(&c);
    AcGeIntArray types;
    for (int t : {AcDbHatch::kLine, AcDbHatch::kCirArc, AcDbHatch::kLine})
        types.append(t);
    auto source = userHatch(0.0, 0.5);
    source->removeLoopAt(0);
    ASSERT_EQ(source->appendLoop(AcDbHatch::kDefault, edges, types), Acad::eOk);
    PatternFolder support;
    // No pattern line runs along the loop's straight edges or touches the arc's top.
    support.write("PAIR2", "*PAIR2\n0, 0,0.25, 0,0.5\n90, 0.25,0, 0,0.5, 0.2,-0.1\n");
    ASSERT_EQ(source->setPattern(AcDbHatch::kCustomDefined, L"PAIR2"), Acad::eOk);
    // The reference for the end angles further down that name the same arc by another number.
    const std::vector<Segment2d> lines = hatchLines(*source);
    ASSERT_FALSE(lines.empty());

    AcDbDatabase db;
    vdhost::DxfMemoryFiler dxf(AcDb::kFileFiler, &db);
    ASSERT_EQ(source->dxfOutFields(&dxf), Acad::eOk);
    const std::vector<vdhost::DxfMemoryFiler::Item> items = dxf.items();
    // Reads the filed items into the target with one real changed. Only the first item with the
    // code is touched; for a point that is its x.
    const auto read = [&](int code, double value, AcDbHatch& target)
    {
        std::vector<vdhost::DxfMemoryFiler::Item> changed = items;
        bool done = false;
        for (vdhost::DxfMemoryFiler::Item& item : changed)
            if (item.code == code && !done)
            {
                item.real[0] = value;
                done = true;
            }
        // Catches a code that the file does not hold, for which the test would otherwise read
        // undamaged data.
        EXPECT_TRUE(done) << code;
        vdhost::DxfMemoryFiler filer(AcDb::kFileFiler, &db);
        filer.setItems(changed);
        return target.dxfInFields(&filer);
    };
    // Not a number or infinite: refused, the hatch untouched (an arc's end angle of -inf once
    // turned whole turns forever; a pattern angle that is not a number reached the
    // evaluation).
    const struct
    {
        int code;
        double value;
    } refused[] = {{51, -INFINITY}, {50, NAN},      {40, INFINITY}, {11, NAN},
                   {53, NAN},       {43, INFINITY}, {46, NAN},      {49, -INFINITY}};
    // Codes 11, 40, 50 and 51 stand in the loop's edges, and 43, 46, 49 and 53 in the pattern
    // lines, so both parts of the reader have to check their numbers.
    for (const auto& r : refused)
    {
        AcDbHatch target;
        target.appendLoop(0, points({{0, 0}, {1, 0}, {0, 1}}), AcGeDoubleArray());
        EXPECT_NE(read(r.code, r.value, target), Acad::eOk) << r.code << " " << r.value;
        EXPECT_EQ(target.numLoops(), 1) << r.code;
    }
    // An end angle whole turns away, however many, is the same arc.
    for (double end : {90.0 - 3600.0, 90.0 + 3600.0})
    {
        AcDbHatch target;
        // 90 - 3600 = -3510 degrees is ten whole turns back from 90, and 90 + 3600 is ten turns
        // on.
        ASSERT_EQ(read(51, end, target), Acad::eOk) << end;
        expectSameSegments(hatchLines(target), lines, 1e-9);
    }
    // So many turns that a double cannot tell the arc: read as some arc, in no time.
    AcDbHatch far;
    // Neighbouring doubles near 1e300 are far more than a turn apart, so taking off one turn at a
    // time would not even change the value; the angle has to be reduced in one step.
    EXPECT_EQ(read(51, -1e300, far), Acad::eOk);
    EXPECT_EQ(far.numLoops(), 1);

    // DWG: a stream with a vertex or a pattern value that is not a number is refused too.
    auto polygon = userHatch(4.0, 0.5);
    ASSERT_EQ(polygon->setPattern(AcDbHatch::kCustomDefined, L"PAIR2"), Acad::eOk);
    vdhost::DwgMemoryFiler full(AcDb::kCopyFiler);
    ASSERT_EQ(polygon->dwgOutFields(&full), Acad::eOk);
    const std::vector<std::uint8_t> bytes = full.bytes();
    // The same stream again, each double in turn replaced by NaN: a double is 8 bytes that
    // read back as the value written, so find them by the values written.
    for (double written : {4.0, kPi / 2.0, 0.2, -0.1})
    {
        std::uint8_t pattern[8];
        std::memcpy(pattern, &written, 8);
        // The first match is enough, as a single value that is not a number has to make the whole
        // read fail.
        const auto at = std::search(bytes.begin(), bytes.end(), pattern, pattern + 8);
        ASSERT_NE(at, bytes.end()) << written;
        std::vector<std::uint8_t> damaged = bytes;
        const double nan = NAN;
        // Copied byte by byte because a double in the stream need not lie on an aligned address.
        std::memcpy(&damaged[size_t(at - bytes.begin())], &nan, 8);
        vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
        filer.setBytes(damaged);
        AcDbHatch target;
        // The stream has its full length, so the status is about the value and not about missing
        // data.
        EXPECT_EQ(target.dwgInFields(&filer), Acad::eInvalidInput) << written;
        EXPECT_EQ(target.numLoops(), 0) << written;
    }
}

TEST(DbHatch, DxfOutOfHatchesPassesTheAudit)
{
    AcDbDatabase db;
    // Once appended, the entity belongs to the database. It is therefore closed and not deleted,
    // which is also why the callers below pass plain pointers or release() their unique_ptr.
    const auto append = [&](AcDbEntity* entity)
    {
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
    };
    auto* pattern = new AcDbHatch;
    ASSERT_EQ(pattern->setPattern(AcDbHatch::kPreDefined, L"ANSI37"), Acad::eOk);
    pattern->appendLoop(AcDbHatch::kExternal, points({{0, 0}, {10, 0}, {10, 10}, {0, 10}}),
                        reals({0, 0.5, 0, 0}));
    // A clockwise half circle, so the file also holds an arc edge that runs against the usual
    // direction.
    AcGeCircArc2d island(AcGePoint2d(5, 5), 2.0, 0.0, kPi, AcGeVector2d::kXAxis, true);
    // Takes its ends from the arc itself, so the loop closes without a gap from rounding.
    AcGeLineSeg2d chord(island.endPoint(), island.startPoint());
    AcGeVoidPointerArray ptrs;
    ptrs.append(&island);
    ptrs.append(&chord);
    AcGeIntArray types;
    types.append(AcDbHatch::kCirArc);
    types.append(AcDbHatch::kLine);
    pattern->appendLoop(AcDbHatch::kDefault, ptrs, types);
    append(pattern);
    auto* solid = userHatch(3.0, 1.0).release();
    // Replaces the user-defined pattern set by userHatch, and the loop stays.
    solid->setPattern(AcDbHatch::kPreDefined, L"SOLID");
    append(solid);
    append(userHatch(4.0, 0.5, 0.5).release());

    TempFolder folder("vd-hatch-dxf");
    const std::filesystem::path file = folder / "hatch.dxf";
    ASSERT_EQ(db.dxfOut(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    expectAuditClean(file, folder);
    // ezdxf reads the patterns and the paths back.
    std::string output;
    // Prints for each hatch its pattern name, the solid flag, the number of boundary paths and the
    // number of pattern lines, with 0 where there is no pattern.
    ASSERT_EQ(runDxfScript("import sys, ezdxf\n"
                           "doc = ezdxf.readfile(sys.argv[1])\n"
                           "for h in doc.modelspace().query('HATCH'):\n"
                           "    print(h.dxf.pattern_name, h.dxf.solid_fill, len(h.paths),\n"
                           "          len(h.pattern.lines) if h.pattern else 0)\n",
                           file, folder, output),
              0)
        << output;
    // Not solid, two paths, the outer polyline and the island, and two families of lines.
    EXPECT_NE(output.find("ANSI37 0 2 2"), std::string::npos) << output;
    EXPECT_NE(output.find("SOLID 1 1 0"), std::string::npos) << output;
    EXPECT_NE(output.find("_USER 0 1 1"), std::string::npos) << output;
}

TEST(DbHatch, IntersectionsMeetTheLoops)
{
    // A square whose right side is a half circle (centre (10,5), radius 5): a line along y = 5
    // meets the left side at x = 0 and the arc at x = 15; the island's circle adds two more.
    AcDbHatch hatch;
    // The bulge of 1 belongs to the side from (10, 0) to (10, 10). No pattern is set, so the
    // points found come from the loops and not from hatch lines.
    hatch.appendLoop(AcDbHatch::kDefault, points({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), reals({0, 1, 0, 0}));
    AcDbLine line(AcGePoint3d(-5, 5, 0), AcGePoint3d(20, 5, 0));
    AcGePoint3dArray found;
    ASSERT_EQ(line.intersectWith(&hatch, AcDb::kOnBothOperands, found), Acad::eOk);
    ASSERT_EQ(found.length(), 2);
    // Sorted so that the test does not depend on the order in which the points are found.
    std::vector<double> xs{found[0].x, found[1].x};
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], 0.0, 1e-9);
    EXPECT_NEAR(xs[1], 15.0, 1e-9);

    hatch.appendLoop(AcDbHatch::kDefault, points({{3, 5}, {7, 5}}), reals({1.0, 1.0}));
    // Emptied so that the count below is of this call's points alone.
    found.setLogicalLength(0);
    ASSERT_EQ(hatch.intersectWith(&line, AcDb::kOnBothOperands, found), Acad::eOk);
    // The disc about (5, 5) with radius 2 adds x = 3 and x = 7 to 0 and 15. The operands are the
    // other way round here, so the hatch's own side of the call is tried as well.
    EXPECT_EQ(found.length(), 4);
}
} // namespace dbHatchTest
