// The grip glyphs drawn into the host's display context, checked against hand values: the
// filled shell or circle in the state's grip colour, then the outline in colour 250.

#include "vdobGripGlyphs.h"

#include "db/AcDbGripData.h"
#include "db/AcDbObjectId.h"
#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace vdobGripGlyphsTest
{
namespace
{
using vdhost::GiPrimitive;

// A drawable whose world draw is the test's function.
class GlyphDrawable : public AcGiDrawable
{
public:
    explicit GlyphDrawable(std::function<void(AcGiWorldDraw*)> draw) : m_draw(std::move(draw)) {}
    Adesk::Boolean isPersistent() const override { return false; }
    AcDbObjectId id() const override { return AcDbObjectId(); }

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* /*traits*/) override { return 0; }
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
    {
        m_draw(worldDraw);
        // In AcGi a true return tells the caller that the world draw was enough, so no viewport
        // draw is asked for and the empty subViewportDraw suffices.
        return true;
    }
    void subViewportDraw(AcGiViewportDraw* /*viewportDraw*/) override {}

private:
    std::function<void(AcGiWorldDraw*)> m_draw;
};

struct Drawn
{
    // The starting answer of false and the thickness of -1 match no expected result, so a draw
    // function that never ran fails the checks. The starting fill type is also the one expected
    // after an outline, so it proves nothing alone.
    bool answer = false;
    vdhost::GiDisplayList list;
    // The traits as the call left them.
    Adesk::UInt16 colorAfter = 0;
    AcGiFillType fillAfter = kAcGiFillNever;
    double thicknessAfter = -1.0;
};

// Runs one glyph through the same path as a host drawable: the grip data carries only the point,
// the drawable's world draw calls vdobGripWorldDraw, and the context collects the primitives in
// the returned list. The draw type defaults to a warm grip, whose fill colour the tests take from
// GRIPCOLOR.
Drawn drawGlyph(int type, const AcGePoint3d& point, double size, const AcGeVector2d& direction,
                AcDbGripOperations::DrawType drawType = AcDbGripOperations::kWarmGrip)
{
    Drawn drawn;
    AcDbGripData grip;
    grip.setGripPoint(point);
    GlyphDrawable drawable(
        [&](AcGiWorldDraw* wd)
        {
            drawn.answer = vdobGripWorldDraw(type, &grip, wd, AcDbObjectId(), drawType, nullptr, size, direction);
            // The traits are read inside the callback because the world draw is at hand only here,
            // and after the call so that they show the state the glyph left behind.
            drawn.colorAfter = wd->subEntityTraits().color();
            drawn.fillAfter = wd->subEntityTraits().fillType();
            drawn.thicknessAfter = wd->subEntityTraits().thickness();
        });
    vdhost::GiDisplayContext context(drawn.list);
    context.draw(&drawable);
    return drawn;
}

// For variables held as a short only, since rint is read without looking at restype. A failed read
// is reported and gives 0 from the zeroed buffer.
short sysVar(const wchar_t* name)
{
    resbuf value{};
    EXPECT_EQ(acedGetVar(name, &value), RTNORM);
    return value.resval.rint;
}

// ASSERT_EQ needs a function returning void, and on failure it leaves only this helper; the
// calling test runs on.
void setSysVar(const wchar_t* name, short number)
{
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = number;
    ASSERT_EQ(acedSetVar(name, &value), RTNORM);
}

void expectPoints(const std::vector<AcGePoint3d>& actual, const std::vector<AcGePoint3d>& expected)
{
    // The sizes must match before the loop, which indexes actual by the length of expected. Points
    // are compared position by position, so the same outline started at another corner fails.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "vertex " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "vertex " << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-9) << "vertex " << i;
    }
}

// The polygon glyph's whole record: one filled face in the grip colour, then one two-point
// outline per edge in colour 250.
void expectPolygonGlyph(const Drawn& drawn, const std::vector<AcGePoint3d>& vertices, Adesk::UInt16 gripColor)
{
    EXPECT_TRUE(drawn.answer);
    // Stops before the indexing below can run past the list. A square's 4 vertices give 5
    // primitives: the face at 0 and the edges at 1 to 4.
    ASSERT_EQ(drawn.list.size(), vertices.size() + 1);
    const GiPrimitive& face = drawn.list[0];
    EXPECT_EQ(face.kind, GiPrimitive::kShellFace);
    EXPECT_EQ(face.traits.color.colorIndex(), gripColor);
    EXPECT_EQ(face.traits.fillType, kAcGiFillAlways);
    EXPECT_DOUBLE_EQ(face.traits.thickness, 3.0);
    expectPoints(face.points, vertices);
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const GiPrimitive& edge = drawn.list[i + 1];
        EXPECT_EQ(edge.kind, GiPrimitive::kPolyline);
        EXPECT_EQ(edge.traits.color.colorIndex(), 250);
        EXPECT_EQ(edge.traits.fillType, kAcGiFillNever);
        EXPECT_DOUBLE_EQ(edge.traits.thickness, 0.0);
        // The modulo closes the outline: for a square, edge 3 runs from vertex 3 to vertex (3 + 1)
        // % 4 = 0.
        expectPoints(edge.points, {vertices[i], vertices[(i + 1) % vertices.size()]});
    }
    EXPECT_EQ(drawn.colorAfter, 250);
    EXPECT_EQ(drawn.fillAfter, kAcGiFillNever);
    EXPECT_DOUBLE_EQ(drawn.thicknessAfter, 0.0);
}

struct GlyphCase
{
    int type;
    std::vector<AcGePoint3d> vertices; // G = (10, 20, 5), s = 1, direction (1, 0)
};

TEST(vdobGripWorldDraw, PolygonGlyphsHaveTheirHandComputedVerticesAndElevations)
{
    // Coordinates are absolute, so the square's 11.1 is 10 plus a half width of 1.1. Types 6 to 10
    // are expected at elevation 0 although the grip lies at 5; the others keep the grip's
    // elevation.
    const std::vector<GlyphCase> cases = {
        {0, {{11.1, 21.1, 5}, {8.9, 21.1, 5}, {8.9, 18.9, 5}, {11.1, 18.9, 5}}},
        {2, {{8.8, 20, 5}, {10, 21.2, 5}, {11.2, 20, 5}, {10, 18.8, 5}}},
        {3, {{8.7, 18.7, 5}, {10, 21.3, 5}, {11.3, 18.7, 5}}},
        // Tip at Gx + 2.31, base corners at Gx - 0.55, Gy ± 1.1.
        {4, {{9.45, 21.1, 5}, {12.31, 20, 5}, {9.45, 18.9, 5}}},
        {5, {{10, 21, 5}, {12.6, 20, 5}, {10, 19, 5}, {7.4, 20, 5}}},
        {6, {{10, 22, 0}, {11, 20, 0}, {10, 18, 0}, {9, 20, 0}}},
        {7, {{8.8, 18.8, 0}, {8.8, 21.2, 0}, {11.2, 21.2, 0}}},
        {8, {{8.8, 21.2, 0}, {8.8, 18.8, 0}, {11.2, 18.8, 0}}},
        {9, {{8.8, 21.2, 0}, {11.2, 21.2, 0}, {11.2, 18.8, 0}}},
        {10, {{11.2, 21.2, 0}, {11.2, 18.8, 0}, {8.8, 18.8, 0}}},
        {11, {{8.9, 20.55, 5}, {8.9, 19.45, 5}, {11.1, 19.45, 5}, {11.1, 20.55, 5}}},
    };
    const short warm = sysVar(L"GRIPCOLOR");
    for (const GlyphCase& c : cases)
    {
        // Names the glyph type in each failure, since the checks sit in shared helpers whose line
        // numbers would not tell the cases apart.
        SCOPED_TRACE(c.type);
        expectPolygonGlyph(drawGlyph(c.type, AcGePoint3d(10, 20, 5), 1.0, AcGeVector2d(1, 0)), c.vertices,
                           static_cast<Adesk::UInt16>(warm));
    }
}

TEST(vdobGripWorldDraw, TheDirectionIsNormalisedAndTurnsOnlyTheDirectedGlyphs)
{
    // The direction (0, 2) has length 2, so without normalising the square's first corner would
    // land at (-2.2, 2.2) instead of (-1.1, 1.1).
    const AcGePoint3d g(0, 0, 2);
    // The square turned a quarter is the same square, its corners starting one further on.
    const Drawn square = drawGlyph(0, g, 1.0, AcGeVector2d(0, 2));
    ASSERT_EQ(square.list.size(), 5u);
    expectPoints(square.list[0].points, {{-1.1, 1.1, 2}, {-1.1, -1.1, 2}, {1.1, -1.1, 2}, {1.1, 1.1, 2}});
    // The bar stands upright: 2.2 long, 1.1 wide.
    const Drawn bar = drawGlyph(11, g, 1.0, AcGeVector2d(0, 2));
    ASSERT_EQ(bar.list.size(), 5u);
    expectPoints(bar.list[0].points, {{-0.55, -1.1, 2}, {0.55, -1.1, 2}, {0.55, 1.1, 2}, {-0.55, 1.1, 2}});
    // The diamond ignores the direction; sizes follow the grip size.
    const Drawn diamond = drawGlyph(2, g, 0.5, AcGeVector2d(0, 1));
    ASSERT_EQ(diamond.list.size(), 5u);
    expectPoints(diamond.list[0].points, {{-0.6, 0, 2}, {0, 0.6, 2}, {0.6, 0, 2}, {0, -0.6, 2}});
    // A zero direction reads as +X rather than collapsing the glyph.
    const Drawn arrow = drawGlyph(4, g, 1.0, AcGeVector2d(0, 0));
    ASSERT_EQ(arrow.list.size(), 4u);
    expectPoints(arrow.list[0].points, {{-0.55, 1.1, 2}, {2.31, 0, 2}, {-0.55, -1.1, 2}});
}

TEST(vdobGripWorldDraw, TheCircleGlyphIsAFilledCircleAndTheSameCircleOutlined)
{
    // The radius is 1.2 times the size, here 1.2 * 2.0 = 2.4.
    const Drawn drawn = drawGlyph(1, AcGePoint3d(3, 4, 5), 2.0, AcGeVector2d(1, 0));
    EXPECT_TRUE(drawn.answer);
    ASSERT_EQ(drawn.list.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        const GiPrimitive& circle = drawn.list[i];
        EXPECT_EQ(circle.kind, GiPrimitive::kCircle);
        EXPECT_NEAR(circle.radius, 2.4, 1e-12);
        EXPECT_TRUE(circle.center.isEqualTo(AcGePoint3d(3, 4, 5)));
        EXPECT_TRUE(circle.normal.isEqualTo(AcGeVector3d::kZAxis));
    }
    EXPECT_TRUE(drawn.list[0].filled);
    EXPECT_EQ(drawn.list[0].traits.fillType, kAcGiFillAlways);
    EXPECT_FALSE(drawn.list[1].filled);
    EXPECT_EQ(drawn.list[1].traits.color.colorIndex(), 250);
    EXPECT_EQ(drawn.colorAfter, 250);
}

TEST(vdobGripWorldDraw, TheGripStateChoosesTheColourSettingAndTheOutlineStays250)
{
    const short hot = sysVar(L"GRIPHOT");
    const short hover = sysVar(L"GRIPHOVER");
    // The two values differ from each other and from the outline's 250, so a swapped setting or a
    // fill in the outline colour shows up.
    setSysVar(L"GRIPHOT", 30);
    setSysVar(L"GRIPHOVER", 40);
    const Drawn hotGlyph = drawGlyph(3, AcGePoint3d(0, 0, 0), 1.0, AcGeVector2d(1, 0), AcDbGripOperations::kHotGrip);
    const Drawn hoverGlyph =
        drawGlyph(3, AcGePoint3d(0, 0, 0), 1.0, AcGeVector2d(1, 0), AcDbGripOperations::kHoverGrip);
    // The settings outlive the test, so they are put back before the first ASSERT, which could
    // leave the body early and pass 30 and 40 on to later tests.
    setSysVar(L"GRIPHOT", hot);
    setSysVar(L"GRIPHOVER", hover);
    ASSERT_EQ(hotGlyph.list.size(), 4u);
    ASSERT_EQ(hoverGlyph.list.size(), 4u);
    EXPECT_EQ(hotGlyph.list[0].traits.color.colorIndex(), 30);
    EXPECT_EQ(hoverGlyph.list[0].traits.color.colorIndex(), 40);
    // Index 3 is the last outline edge of the triangle, after the face and two edges.
    EXPECT_EQ(hotGlyph.list[3].traits.color.colorIndex(), 250);
    EXPECT_EQ(hoverGlyph.list[3].traits.color.colorIndex(), 250);
}

TEST(vdobGripWorldDraw, AnUnknownGlyphDrawsNothingButSetsTheTraitsAndAnswersTrue)
{
    // These lie just outside the glyph types 0 to 11, one on each side.
    for (const int type : {12, -1})
    {
        const Drawn drawn = drawGlyph(type, AcGePoint3d(1, 1, 1), 1.0, AcGeVector2d(1, 0));
        EXPECT_TRUE(drawn.answer);
        EXPECT_TRUE(drawn.list.empty());
        // The traits remain those of the fill step, not colour 250 and thickness 0, which shows
        // that the outline step never set its own.
        EXPECT_EQ(drawn.colorAfter, sysVar(L"GRIPCOLOR"));
        EXPECT_EQ(drawn.fillAfter, kAcGiFillAlways);
        EXPECT_DOUBLE_EQ(drawn.thicknessAfter, 3.0);
    }
}
} // namespace
} // namespace vdobGripGlyphsTest
