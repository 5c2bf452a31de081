// Clip boundaries of the recording geometry: what is left of each kind of primitive under one
// or more boundaries, checked against pieces computed by hand.

#include "VdGiWorldDraw.h"
#include "VdGiWorldGeometry.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbFace.h"
#include "db/AcDbHatch.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "gi/AcGiClipBoundary.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiTextStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace vdGiWorldGeometryClipTest
{
namespace
{
constexpr double kTol = 1e-9;
using Points = std::vector<AcGePoint3d>;

void expectPoints(const Points& actual, const Points& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(actual[i].x, expected[i].x, kTol) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, kTol) << "point " << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, kTol) << "point " << i;
    }
}

// The vertices of a plan polyline at its elevation, the first repeated at the end when closed.
Points pointsOf(const AcDbPolyline& polyline)
{
    Points points;
    for (unsigned int i = 0; i < polyline.numVerts(); ++i)
    {
        AcGePoint3d p;
        polyline.getPointAt(i, p);
        points.push_back(p);
    }
    if (polyline.isClosed() && !points.empty())
        points.push_back(points.front());
    return points;
}

Points pointsOf(const AcDb3dPolyline& polyline)
{
    Points points;
    std::unique_ptr<AcDbObjectIterator> it(polyline.vertexIterator());
    for (it->start(); !it->done(); it->step())
        if (const auto* vertex = AcDb3dPolylineVertex::cast(it->entity()))
            points.push_back(vertex->position());
    return points;
}

// Shoelace area of a closed point list (positive counter-clockwise).
double areaOf(const Points& loop)
{
    double twice = 0.0;
    for (std::size_t i = 0; i + 1 < loop.size(); ++i)
        twice += loop[i].x * loop[i + 1].y - loop[i + 1].x * loop[i].y;
    return twice / 2.0;
}

AcGiClipBoundary boundaryOf(std::initializer_list<AcGePoint2d> points,
                            const AcGePoint3d& origin = AcGePoint3d::kOrigin)
{
    AcGiClipBoundary boundary;
    boundary.m_vNormal = AcGeVector3d::kZAxis;
    boundary.m_ptPoint = origin;
    for (const AcGePoint2d& p : points)
        boundary.m_aptPoints.append(p);
    return boundary;
}

// The U-shaped (concave) outline: a square of 6 with a notch from (2, 2) to (4, 6).
AcGiClipBoundary uBoundary(const AcGePoint3d& origin = AcGePoint3d::kOrigin)
{
    return boundaryOf({{0, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 2}, {2, 2}, {2, 6}, {0, 6}}, origin);
}

class VdGiWorldGeometryClipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        m_draw = std::make_unique<VdGiWorldDraw>();
    }
    void TearDown() override
    {
        m_draw.reset();
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    VdGiWorldGeometry& geometry() { return static_cast<VdGiWorldGeometry&>(m_draw->geometry()); }

    void push(AcGiClipBoundary boundary) { ASSERT_TRUE(geometry().pushClipBoundary(&boundary)); }

    std::vector<std::unique_ptr<AcDbEntity>> take()
    {
        AcDbVoidPtrArray pointers;
        m_draw->entityArray(pointers);
        while (m_draw->entityCount() > 0)
            m_draw->removeEntityAt(0);
        std::vector<std::unique_ptr<AcDbEntity>> entities;
        for (int i = 0; i < pointers.length(); ++i)
            entities.emplace_back(static_cast<AcDbEntity*>(pointers[i]));
        return entities;
    }

    // The plan polylines recorded so far, as point lists.
    std::vector<Points> takePlanPolylines()
    {
        std::vector<Points> result;
        for (const auto& entity : take())
        {
            const AcDbPolyline* polyline = AcDbPolyline::cast(entity.get());
            EXPECT_NE(polyline, nullptr) << "a recorded entity is not a plan polyline";
            if (polyline != nullptr)
                result.push_back(pointsOf(*polyline));
        }
        return result;
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    std::unique_ptr<VdGiWorldDraw> m_draw;
};

TEST_F(VdGiWorldGeometryClipTest, PolylinesKeepTheirPiecesInsideAConcaveBoundary)
{
    // The U placed with its boundary point at (10, 0, 0): the outline moves with it.
    push(uBoundary(AcGePoint3d(10, 0, 0)));
    // Across both arms, rising from z 0 to 8: two 3-D pieces with interpolated heights.
    const AcGePoint3d across[2] = {AcGePoint3d(9, 4, 0), AcGePoint3d(17, 4, 8)};
    EXPECT_FALSE(geometry().polyline(2, across));
    auto pieces = take();
    ASSERT_EQ(pieces.size(), 2u);
    const auto* first = AcDb3dPolyline::cast(pieces[0].get());
    const auto* second = AcDb3dPolyline::cast(pieces[1].get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    expectPoints(pointsOf(*first), {{10, 4, 1}, {12, 4, 3}});
    expectPoints(pointsOf(*second), {{14, 4, 5}, {16, 4, 7}});

    // Up the left arm, over the notch and down the right arm at elevation 2.
    const AcGePoint3d hook[4] = {AcGePoint3d(11, -1, 2), AcGePoint3d(11, 5, 2), AcGePoint3d(15, 5, 2),
                                 AcGePoint3d(15, -1, 2)};
    EXPECT_FALSE(geometry().polyline(4, hook));
    const auto plan = takePlanPolylines();
    ASSERT_EQ(plan.size(), 2u);
    expectPoints(plan[0], {{11, 0, 2}, {11, 5, 2}, {12, 5, 2}});
    expectPoints(plan[1], {{14, 5, 2}, {15, 5, 2}, {15, 0, 2}});

    // Wholly inside: whole; wholly outside (in the notch): nothing.
    const AcGePoint3d inside[3] = {AcGePoint3d(10.5, 0.5, 0), AcGePoint3d(15.5, 0.5, 0),
                                   AcGePoint3d(15.5, 5.5, 0)};
    EXPECT_FALSE(geometry().polyline(3, inside));
    const auto whole = takePlanPolylines();
    ASSERT_EQ(whole.size(), 1u);
    expectPoints(whole[0], {inside[0], inside[1], inside[2]});
    const AcGePoint3d notch[2] = {AcGePoint3d(12.5, 3, 0), AcGePoint3d(13.5, 5, 0)};
    EXPECT_FALSE(geometry().polyline(2, notch));
    EXPECT_EQ(m_draw->entityCount(), 0);

    // Without the boundary the same line is recorded whole again.
    geometry().popClipBoundary();
    EXPECT_FALSE(geometry().polyline(2, notch));
    EXPECT_EQ(takePlanPolylines().size(), 1u);
}

TEST_F(VdGiWorldGeometryClipTest, TwoPointBoundariesAreRectanglesAndSeveralBoundariesActTogether)
{
    // Given by opposite corners in either order.
    push(boundaryOf({{100, 100}, {0, 0}}));
    push(boundaryOf({{10, 0}, {0, 10}}));
    const struct
    {
        AcGePoint3d from, to;
        std::vector<Points> expected;
    } cases[] = {
        {{-5, 5, 0}, {5, 5, 0}, {{{0, 5, 0}, {5, 5, 0}}}},      // crosses the inner one
        {{20, 20, 0}, {30, 30, 0}, {}},                         // inside the first, outside the second
        {{-5, -5, 0}, {50, 50, 0}, {{{0, 0, 0}, {10, 10, 0}}}}, // cut by both
        {{0, 2, 0}, {10, 2, 0}, {{{0, 2, 0}, {10, 2, 0}}}},     // from edge to edge
    };
    for (const auto& c : cases)
    {
        const AcGePoint3d line[2] = {c.from, c.to};
        EXPECT_FALSE(geometry().polyline(2, line));
        const auto pieces = takePlanPolylines();
        ASSERT_EQ(pieces.size(), c.expected.size()) << c.from.x << ", " << c.from.y;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            expectPoints(pieces[i], c.expected[i]);
    }

    // Lines drawn through the polyline are cut too: a ray, a world line, points.
    EXPECT_FALSE(geometry().ray(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 1, 0)));
    const AcGePoint3d world[2] = {AcGePoint3d(5, -5, 0), AcGePoint3d(5, 5, 0)};
    EXPECT_FALSE(geometry().worldLine(world));
    const AcGePoint3d dots[2] = {AcGePoint3d(3, 3, 0), AcGePoint3d(30, 3, 0)};
    EXPECT_FALSE(geometry().polypoint(2, dots));
    const auto drawn = takePlanPolylines();
    ASSERT_EQ(drawn.size(), 3u);
    expectPoints(drawn[0], {{1, 1, 0}, {10, 1, 0}});
    expectPoints(drawn[1], {{5, 0, 0}, {5, 5, 0}});
    expectPoints(drawn[2], {{3, 3, 0}, {3, 3, 0}}); // the point inside; the other is dropped
}

TEST_F(VdGiWorldGeometryClipTest, PolygonsAreCutToTheirAreaInsideKeepingTheirElevation)
{
    push(uBoundary());
    // A bar across both arms at elevation 3: two pieces of 2 x 1 each.
    const AcGePoint3d bar[4] = {AcGePoint3d(-1, 4, 3), AcGePoint3d(7, 4, 3), AcGePoint3d(7, 5, 3),
                                AcGePoint3d(-1, 5, 3)};
    EXPECT_FALSE(geometry().polygon(4, bar));
    const auto pieces = takePlanPolylines();
    ASSERT_EQ(pieces.size(), 2u);
    double leftmost = 100.0;
    for (const Points& piece : pieces)
    {
        EXPECT_NEAR(std::fabs(areaOf(piece)), 2.0, kTol);
        for (const AcGePoint3d& p : piece)
        {
            EXPECT_NEAR(p.z, 3.0, kTol);
            EXPECT_TRUE((p.x >= -kTol && p.x <= 2 + kTol) || (p.x >= 4 - kTol && p.x <= 6 + kTol));
            leftmost = std::min(leftmost, p.x);
        }
    }
    EXPECT_NEAR(leftmost, 0.0, kTol);

    // A triangle inside is recorded unchanged; one in the notch is not recorded.
    const AcGePoint3d inside[3] = {AcGePoint3d(0.5, 0.5, 0), AcGePoint3d(5.5, 0.5, 0),
                                   AcGePoint3d(0.5, 1.5, 0)};
    EXPECT_FALSE(geometry().polygon(3, inside));
    const auto whole = takePlanPolylines();
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_NEAR(std::fabs(areaOf(whole[0])), 2.5, kTol);
    EXPECT_EQ(whole[0].size(), 4u);
    const AcGePoint3d notch[3] = {AcGePoint3d(2.5, 3, 0), AcGePoint3d(3.5, 3, 0), AcGePoint3d(3, 5, 0)};
    EXPECT_FALSE(geometry().polygon(3, notch));
    EXPECT_EQ(m_draw->entityCount(), 0);

    // With fill: a SOLID hatch per piece.
    m_draw->subEntityTraits().setFillType(kAcGiFillAlways);
    EXPECT_FALSE(geometry().polygon(4, bar));
    const auto hatches = take();
    ASSERT_EQ(hatches.size(), 2u);
    for (const auto& entity : hatches)
    {
        const auto* hatch = AcDbHatch::cast(entity.get());
        ASSERT_NE(hatch, nullptr);
        EXPECT_EQ(hatch->numLoops(), 1);
        EXPECT_NEAR(hatch->elevation(), 3.0, kTol);
    }
}

TEST_F(VdGiWorldGeometryClipTest, CirclesAreRecordedWholeOrNotAtAll)
{
    push(uBoundary());
    const struct
    {
        AcGePoint3d center;
        double radius;
        bool recorded;
    } cases[] = {
        {{1, 1, 0}, 0.5, true},   // inside the base
        {{1, 4, 7}, 0.9, true},   // inside an arm, at another height
        {{1, 4, 0}, 1.5, false},  // crosses the arm's edges
        {{3, 4, 0}, 0.5, false},  // centre in the notch
        {{3, 1, 0}, 1.5, false},  // centre inside, reaching into the notch
        {{-2, 3, 0}, 0.5, false}, // outside
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(geometry().circle(c.center, c.radius, AcGeVector3d::kZAxis));
        const auto recorded = take();
        EXPECT_EQ(recorded.size(), c.recorded ? 1u : 0u) << c.center.x << ", " << c.center.y;
        if (c.recorded && recorded.size() == 1)
        {
            const auto* circle = AcDbCircle::cast(recorded[0].get());
            ASSERT_NE(circle, nullptr);
            EXPECT_NEAR(circle->radius(), c.radius, kTol);
        }
    }
    // The three-point form is tested the same way.
    EXPECT_FALSE(geometry().circle(AcGePoint3d(0.5, 1, 0), AcGePoint3d(1, 0.5, 0), AcGePoint3d(1.5, 1, 0)));
    EXPECT_EQ(take().size(), 1u);
}

TEST_F(VdGiWorldGeometryClipTest, TextsKeepTheRunsOfCharactersInside)
{
    // "g" reaches below the baseline: a boundary whose bottom lies between its descender and
    // the baseline leaves it out and keeps the capitals on either side.
    AcGiTextStyle style(L"txt.shx", L"", 2.0, 1.0, 0.0, 1.0, false, false, false, false, false);
    AcGePoint2d aLow, aHigh, gLow, gHigh;
    ASSERT_EQ(style.extentsBox(L"A", true, -1, true, aLow, aHigh), Acad::eOk);
    ASSERT_EQ(style.extentsBox(L"g", true, -1, true, gLow, gHigh), Acad::eOk);
    ASSERT_LT(gLow.y, aLow.y);
    const double bottom = (gLow.y + aLow.y) / 2.0;
    const double width = (aHigh.x - aLow.x) * 2 + (gHigh.x - gLow.x);
    push(boundaryOf({{-1, bottom}, {width + 10, 10}}));

    const AcGePoint3d at(5, 0, 0);
    EXPECT_FALSE(geometry().text(at, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"AgA", -1, false, style));
    auto texts = take();
    ASSERT_EQ(texts.size(), 2u);
    const auto* before = AcDbText::cast(texts[0].get());
    const auto* after = AcDbText::cast(texts[1].get());
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_STREQ(before->textStringConst(), L"A");
    EXPECT_STREQ(after->textStringConst(), L"A");
    EXPECT_NEAR(before->position().x, at.x, kTol);
    EXPECT_NEAR(after->position().x, at.x + (aHigh.x - aLow.x) + (gHigh.x - gLow.x), kTol);
    EXPECT_NEAR(after->height(), 2.0, kTol);

    // A second boundary around everything: the same two texts, no character twice.
    push(boundaryOf({{-100, -100}, {100, 100}}));
    EXPECT_FALSE(geometry().text(at, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"AgA", -1, false, style));
    EXPECT_EQ(take().size(), 2u);
    // Capitals only: one text of the whole run, also in the simple form (standard style).
    EXPECT_FALSE(geometry().text(at, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"AAA", -1, false, style));
    EXPECT_FALSE(geometry().text(at, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.0, 1.0, 0.0, L"AAA"));
    texts = take();
    ASSERT_EQ(texts.size(), 2u);
    for (const auto& entity : texts)
    {
        const auto* text = AcDbText::cast(entity.get());
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->textStringConst(), L"AAA");
    }
    // Wholly outside: nothing.
    EXPECT_FALSE(geometry().text(AcGePoint3d(500, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"AAA",
                                 -1, false, style));
    EXPECT_EQ(m_draw->entityCount(), 0);
}

TEST_F(VdGiWorldGeometryClipTest, HatchesAreCutToStraightLoopsOrDropped)
{
    push(boundaryOf({{0, 0}, {5, 5}}));
    AcDbHatch crossing;
    crossing.setPattern(AcDbHatch::kPreDefined, L"SOLID");
    AcGePoint2dArray square;
    for (const AcGePoint2d& p :
         {AcGePoint2d(-1, -1), AcGePoint2d(1, -1), AcGePoint2d(1, 1), AcGePoint2d(-1, 1)})
        square.append(p);
    AcGeDoubleArray bulges;
    for (double b : {0.4, 0.0, 0.0, 0.0})
        bulges.append(b);
    crossing.appendLoop(AcDbHatch::kExternal, square, bulges);
    EXPECT_TRUE(geometry().draw(&crossing));
    auto recorded = take();
    ASSERT_EQ(recorded.size(), 1u);
    const auto* hatch = AcDbHatch::cast(recorded[0].get());
    ASSERT_NE(hatch, nullptr);
    ASSERT_EQ(hatch->numLoops(), 1);
    Adesk::Int32 type = 0;
    AcGePoint2dArray loop;
    AcGeDoubleArray loopBulges;
    ASSERT_EQ(hatch->getLoopAt(0, type, loop, loopBulges), Acad::eOk);
    Points corners;
    for (int i = 0; i < loop.length(); ++i)
    {
        corners.emplace_back(loop[i].x, loop[i].y, 0.0);
        EXPECT_EQ(loopBulges[i], 0.0);
        EXPECT_GE(loop[i].x, -kTol);
        EXPECT_GE(loop[i].y, -kTol);
    }
    if (!corners.front().isEqualTo(corners.back()))
        corners.push_back(corners.front());
    EXPECT_NEAR(std::fabs(areaOf(corners)), 1.0, kTol); // the quarter (0, 0)-(1, 1)

    AcDbHatch outside;
    AcGePoint2dArray far;
    for (const AcGePoint2d& p : {AcGePoint2d(20, 20), AcGePoint2d(21, 20), AcGePoint2d(21, 21)})
        far.append(p);
    outside.appendLoop(AcDbHatch::kExternal, far, AcGeDoubleArray());
    EXPECT_TRUE(geometry().draw(&outside));
    AcDbHatch empty;
    EXPECT_TRUE(geometry().draw(&empty));
    EXPECT_EQ(m_draw->entityCount(), 0);
}

TEST_F(VdGiWorldGeometryClipTest, FacesOfLargeMeshesNeedAllCornersInside)
{
    push(boundaryOf({{-1, -1}, {2, 10.5}}));
    std::vector<AcGePoint3d> strip;
    for (int r = 0; r < 256; ++r)
        for (int c = 0; c < 2; ++c)
            strip.emplace_back(c, r, 0);
    EXPECT_FALSE(geometry().mesh(256, 2, strip.data()));
    const auto faces = take();
    // Rows 0 to 9: their corners reach y 10 at most.
    ASSERT_EQ(faces.size(), 10u);
    const auto* last = AcDbFace::cast(faces.back().get());
    ASSERT_NE(last, nullptr);
    AcGePoint3d corner;
    last->getVertexAt(2, corner);
    EXPECT_NEAR(corner.y, 10.0, kTol);
}
} // namespace
} // namespace vdGiWorldGeometryClipTest
