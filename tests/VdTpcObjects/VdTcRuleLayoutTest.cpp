// Laying a rule line out along the pieces of a plan curve: dashes carried round corners, the
// indent, signs kept clear of the vertices and waiting for a longer piece, fillers in both
// directions and overrun, signs on arcs, and patterns that never advance. Every expected value
// is worked out by hand from the element lengths.

#include "TopoTestSupport.h"

#include "VdTcRuleLayout.h"

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace vdTcRuleLayoutTest
{
namespace
{
using vdTopoTest::doubles;

constexpr double kEps = 1e-9;

struct Pieces
{
    std::vector<std::unique_ptr<AcGeCurve3d>> owned;
    std::vector<const AcGeCurve3d*> list() const
    {
        std::vector<const AcGeCurve3d*> pieces;
        for (const auto& piece : owned)
            pieces.push_back(piece.get());
        return pieces;
    }
};

Pieces polyline(const std::vector<AcGePoint3d>& points)
{
    Pieces pieces;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        pieces.owned.push_back(std::make_unique<AcGeLineSeg3d>(points[i], points[i + 1]));
    return pieces;
}

// A line whose elements are lengths (type 1), fillers (written as ±infinity: + or − filler) or
// the sign (NaN).
CTpDataRuleLine line(const std::vector<double>& elements, const CString& signName = L"Знак", double scale = 1.0)
{
    CTpDataRuleLine result;
    for (double value : elements)
    {
        CTpDataRuleSign* element = nullptr;
        if (std::isnan(value))
            element = new CTpDataRuleSign(signName, scale, 0.0, 0.0, 0.0, 0);
        else if (std::isinf(value))
            element = new CTpDataRuleSign(value > 0 ? 1.0 : -1.0, 3);
        else
            element = new CTpDataRuleSign(value, 1);
        EXPECT_EQ(result.AddSubObject(element), 1);
    }
    return result;
}

constexpr double kSign = std::numeric_limits<double>::quiet_NaN();
constexpr double kFillDraw = std::numeric_limits<double>::infinity();
constexpr double kFillGap = -std::numeric_limits<double>::infinity();

// A circular sign one unit wide (footprint -0.5 to 0.5 along the line).
CTpDataTrait circleSign()
{
    CTpDataTrait sign;
    sign.SetName(L"Знак");
    sign.AddCommand(3, doubles({0, 0, 0.5}));
    sign.AddCommand(14, doubles({0, 0, 0.5}));
    return sign;
}

// Stretches as (from, to) of the distance along a chain of pieces given by their lengths; the
// pieces run along X and then (for the corner) along Y.
std::vector<std::pair<double, double>> along(VdTcRuleLayout& layout, double cornerAt = 1e300)
{
    std::vector<std::pair<double, double>> spans;
    for (const auto& stretch : layout.stretches())
    {
        AcGeInterval range;
        stretch->getInterval(range);
        const AcGePoint3d a = stretch->evalPoint(range.lowerBound());
        const AcGePoint3d b = stretch->evalPoint(range.upperBound());
        const auto distance = [&](const AcGePoint3d& p) { return p.y == 0.0 ? p.x : cornerAt + p.y; };
        spans.emplace_back(distance(a), distance(b));
    }
    return spans;
}

void expectSpans(const std::vector<std::pair<double, double>>& actual,
                 const std::vector<std::pair<double, double>>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_NEAR(actual[i].first, expected[i].first, kEps) << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, kEps) << i;
    }
}

TEST(VdTcRuleLayout, DashesCarryOverFromPieceToPiece)
{
    struct Case
    {
        const char* name;
        std::vector<AcGePoint3d> points;
        std::vector<double> elements;
        double indent;
        std::vector<std::pair<double, double>> expected;
    };
    const Case cases[] = {
        {"3, -2 round a corner", {{0, 0, 0}, {7, 0, 0}, {7, 6, 0}}, {3, -2}, 0, {{0, 3}, {5, 7}, {7, 8}, {10, 13}}},
        {"2, -1 then a carry of 1 drawn",
         {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}},
         {2, -1},
         0,
         {{0, 2}, {3, 5}, {6, 8}, {9, 10}, {10, 11}, {12, 14}}},
        {"indent 3 starts drawn", {{0, 0, 0}, {10, 0, 0}}, {2, -2}, 3, {{0, 5}, {7, 9}}},
        {"indent -3 starts with a gap", {{0, 0, 0}, {10, 0, 0}}, {2, -2}, -3, {{3, 5}, {7, 9}}},
        {"a single length draws every piece whole",
         {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}},
         {1},
         0,
         {{0, 4}, {4, 7}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Pieces pieces = polyline(c.points);
        const CTpDataRuleLine rule = line(c.elements);
        VdTcRuleLayout layout(rule, 1.0, c.indent, 0.1, nullptr);
        ASSERT_EQ(layout.layout(pieces.list()), VdTcRuleLayout::kDone);
        expectSpans(along(layout, c.points.size() > 2 ? c.points[1].x : 1e300), c.expected);
    }
}

TEST(VdTcRuleLayout, SignsSitInGapsClearOfTheVertices)
{
    const CTpDataTrait sign = circleSign();
    const auto source = [&](const AcDbObjectId&) { return &sign; };
    {
        const Pieces pieces = polyline({{0, 0, 0}, {20, 0, 0}});
        const CTpDataRuleLine rule = line({4, kSign});
        VdTcRuleLayout layout(rule, 1.0, 0.0, 0.1, source);
        ASSERT_EQ(layout.layout(pieces.list()), VdTcRuleLayout::kDone);
        expectSpans(along(layout), {{0, 4}, {5, 9}, {10, 14}, {15, 20}});
        ASSERT_EQ(layout.signs().size(), 3u);
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(layout.signs()[i].position.x, 4.5 + 5.0 * static_cast<double>(i), kEps);
            EXPECT_EQ(layout.signs()[i].directionAngle, 0.0);
            EXPECT_EQ(layout.signs()[i].sign, &sign);
        }
    }
    // Too short a piece (0.1 + 1 + 0.1 > 1): the sign waits and the piece keeps the state; on
    // the next piece a pad of 0.1 (drawn), a gap of 0.5, the sign at 0.6, a gap, then 3.
    {
        const Pieces pieces = polyline({{0, 0, 0}, {1, 0, 0}, {1, 5, 0}});
        const CTpDataRuleLine rule = line({kSign, 3});
        VdTcRuleLayout layout(rule, 1.0, 0.0, 0.1, source);
        ASSERT_EQ(layout.layout(pieces.list()), VdTcRuleLayout::kDone);
        expectSpans(along(layout, 1.0), {{0, 1}, {1, 1.1}, {2.1, 6}});
        ASSERT_EQ(layout.signs().size(), 1u);
        EXPECT_LT(layout.signs()[0].position.distanceTo(AcGePoint3d(1, 0.6, 0)), kEps);
        EXPECT_NEAR(layout.signs()[0].directionAngle, std::numbers::pi / 2, kEps);
    }
    // Scales: element scale 2 with a linetype scale 1.5 makes the sign 3 wide and its strokes
    // are measured with the linetype scale.
    {
        const Pieces pieces = polyline({{0, 0, 0}, {20, 0, 0}});
        const CTpDataRuleLine rule = line({2, kSign}, L"Знак", 2.0);
        VdTcRuleLayout layout(rule, 1.5, 0.0, 0.0, source);
        ASSERT_EQ(layout.layout(pieces.list()), VdTcRuleLayout::kDone);
        // 3 drawn, 3 for the sign, 3 drawn, ...
        expectSpans(along(layout), {{0, 3}, {6, 9}, {12, 15}, {18, 20}});
        ASSERT_EQ(layout.signs().size(), 3u);
        EXPECT_NEAR(layout.signs()[0].position.x, 4.5, kEps);
        EXPECT_EQ(layout.signs()[0].scale, 3.0);
        EXPECT_EQ(layout.signs()[0].lineScale, 1.5);
    }
    // A sign whose definition cannot be had ends the whole pass.
    const Pieces pieces = polyline({{0, 0, 0}, {20, 0, 0}});
    const CTpDataRuleLine rule = line({4, kSign});
    VdTcRuleLayout missing(rule, 1.0, 0.0, 0.1, [](const AcDbObjectId&) { return nullptr; });
    EXPECT_EQ(missing.layout(pieces.list()), VdTcRuleLayout::kMissingSign);
}

TEST(VdTcRuleLayout, FillersTakeWhatThePieceLeaves)
{
    const CTpDataTrait sign = circleSign();
    const auto source = [&](const AcDbObjectId&) { return &sign; };
    struct Case
    {
        const char* name;
        std::vector<double> elements;
        std::vector<std::pair<double, double>> expected;
        std::vector<double> signsAt;
    };
    const Case cases[] = {
        {"drawn filler: one stretch a piece, restarting", {1, kFillDraw, 1}, {{0, 10}, {10, 20}}, {}},
        {"gap filler", {1, kFillGap, 1}, {{0, 1}, {9, 10}, {10, 11}, {19, 20}}, {}},
        {"overrun, drawn", {6, kFillDraw, 6}, {{0, 10}, {10, 20}}, {}},
        {"overrun, gap, signs dropped", {6, kSign, kFillGap, 6}, {}, {}},
        // The sign moves with the filler before it: 8.9 + pad 0.1 + 0.5.
        {"a sign after a filler", {kFillDraw, kSign}, {{0, 9}, {10, 19}}, {9.5, 19.5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Pieces pieces = polyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
        const CTpDataRuleLine rule = line(c.elements);
        VdTcRuleLayout layout(rule, 1.0, 0.0, 0.1, source);
        ASSERT_EQ(layout.layout(pieces.list()), VdTcRuleLayout::kDone);
        expectSpans(along(layout), c.expected);
        ASSERT_EQ(layout.signs().size(), c.signsAt.size());
        for (size_t i = 0; i < c.signsAt.size(); ++i)
            EXPECT_NEAR(layout.signs()[i].position.x, c.signsAt[i], kEps);
    }
}

TEST(VdTcRuleLayout, OnAnArcStretchesFollowTheArcAndSignsItsTangent)
{
    const CTpDataTrait sign = circleSign();
    // A counter-clockwise half circle of radius 2 about the origin from (2, 0) to (-2, 0).
    Pieces pieces;
    pieces.owned.push_back(
        std::make_unique<AcGeCircArc3d>(AcGePoint3d(2, 0, 0), AcGePoint3d(0, 2, 0), AcGePoint3d(-2, 0, 0)));
    const CTpDataRuleLine rule = line({1, kSign, -1});
    VdTcRuleLayout layout(rule, 1.0, 0.0, 0.0, [&](const AcDbObjectId&) { return &sign; });
    ASSERT_EQ(layout.layout(pieces.list()), VdTcRuleLayout::kDone);
    // Length 2π: 1 drawn, the sign over [1, 2], 1 of gap, then again from 3 and 6.
    ASSERT_EQ(layout.stretches().size(), 3u);
    const auto* first = dynamic_cast<const AcGeCircArc3d*>(layout.stretches()[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->radius(), 2.0, kEps);
    EXPECT_LT(first->center().distanceTo(AcGePoint3d::kOrigin), kEps);
    EXPECT_LT(first->endPoint().distanceTo(AcGePoint3d(2 * std::cos(0.5), 2 * std::sin(0.5), 0)), kEps);
    const auto* last = dynamic_cast<const AcGeCircArc3d*>(layout.stretches()[2].get());
    ASSERT_NE(last, nullptr);
    EXPECT_LT(last->endPoint().distanceTo(AcGePoint3d(-2, 0, 0)), kEps); // runs to the piece's end
    ASSERT_EQ(layout.signs().size(), 2u);
    const double angle = 1.5 / 2.0;
    EXPECT_LT(layout.signs()[0].position.distanceTo(AcGePoint3d(2 * std::cos(angle), 2 * std::sin(angle), 0)), kEps);
    EXPECT_NEAR(layout.signs()[0].directionAngle, angle + std::numbers::pi / 2, kEps);
}

// A pattern that never advances along the piece ends it in the current drawing state, and an
// element of an unknown type (possible in filed data) is passed over.
TEST(VdTcRuleLayout, PatternsThatDoNotAdvanceEndThePiece)
{
    const Pieces pieces = polyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    {
        const CTpDataRuleLine rule = line({0, 0});
        VdTcRuleLayout layout(rule, 1.0, 0.0, 0.1, nullptr);
        ASSERT_EQ(layout.layout(pieces.list()), VdTcRuleLayout::kDone);
        expectSpans(along(layout), {{0, 10}, {10, 20}});
    }
    // Elements of types 7, 1 (2) and 1 (-1) as a reader stores them.
    vdhost::DwgMemoryFiler filer;
    filer.writeDouble(0.0);
    filer.writeDouble(0.0);
    filer.writeDouble(0.0);
    filer.writeInt16(3);
    filer.writeInt16(7);
    filer.writeInt16(1), filer.writeDouble(2.0);
    filer.writeInt16(1), filer.writeDouble(-1.0);
    filer.rewind();
    CTpDataRuleLine read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(read.GetCountSubObject(), 3);
    const Pieces one = polyline({{0, 0, 0}, {7, 0, 0}});
    VdTcRuleLayout layout(read, 1.0, 0.0, 0.1, nullptr);
    ASSERT_EQ(layout.layout(one.list()), VdTcRuleLayout::kDone);
    expectSpans(along(layout), {{0, 2}, {3, 5}, {6, 7}});

    // A limit on the spans stops a pattern of tiny dashes.
    const CTpDataRuleLine tiny = line({1e-6, -1e-6});
    VdTcRuleLayout bounded(tiny, 1.0, 0.0, 0.1, nullptr);
    bounded.setSpanLimit(1000);
    EXPECT_EQ(bounded.layout(pieces.list()), VdTcRuleLayout::kTooMany);
}
} // namespace
} // namespace vdTcRuleLayoutTest
