/*
 * Checks what a display context records when a drawable draws through it: primitives with their
 * traits, transforms, nesting, viewport output, text and polylines handed to an installed drawer.
 * The fixture's drawWorld stores a body in the test drawable and lets the context draw it, and the
 * checks then read the display list in drawing order. Inside a body, a drawing call that returns
 * false means that drawing goes on, while true means that it is to stop. List, context and
 * drawable last for a whole test, so a test that draws more than once clears the list where it
 * needs a fresh count.
 */
#include "GiTestDrawable.h"

#include "ge/AcGeMatrix3d.h"

#include "AbortRecorder.h"
#include "gi/AcGiClipBoundary.h"
#include "gi/AcGiContext.h"
#include "gi/AcGiFaceData.h"
#include "gi/AcGiPolyline.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiViewport.h"
#include "gi/AcGiViewportGeometry.h"
#include "gi/AcGiWorldGeometry.h"
#include "gi/GiClasses.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiDisplayViewport.h"
#include "gi/GiPolylineDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace giDisplayContextTest
{
using vdhost::GiDisplayContext;
using vdhost::GiDisplayList;
using vdhost::GiPrimitive;

namespace
{
constexpr double kPi = std::numbers::pi;

// Compares each coordinate within 1e-9. Since z defaults to 0, a check given only x and y also
// requires the point to lie in the XY plane.
void expectPoint(const AcGePoint3d& actual, double x, double y, double z = 0.0)
{
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
    EXPECT_NEAR(actual.z, z, 1e-9);
}

class GiDisplayContextTest : public ::testing::Test
{
protected:
    GiDisplayList list;
    // Writes into list, which therefore has to be declared first and outlive it.
    GiDisplayContext context{list};
    GiTestDrawable drawable;

    void drawWorld(std::function<void(AcGiWorldDraw*)> body)
    {
        // The body stays in the drawable after the draw, so drawing the drawable again would run
        // it once more.
        drawable.onWorldDraw = std::move(body);
        context.draw(&drawable);
    }
};
} // namespace

TEST(GiClassesTest, InterfacesAreRegisteredWithTheirParents)
{
    vdhost::registerGiClasses(); // a second registration changes nothing
    // Pairs each class with the direct parent expected in the runtime class tree; a class hung one
    // level too high or too low fails.
    struct Link
    {
        AcRxClass* cls;
        AcRxClass* parent;
    } links[] = {
        {AcGiDrawable::desc(), AcRxObject::desc()},
        {AcGiSubEntityTraits::desc(), AcRxObject::desc()},
        {AcGiDrawableTraits::desc(), AcGiSubEntityTraits::desc()},
        {AcGiContext::desc(), AcRxObject::desc()},
        {AcGiCommonDraw::desc(), AcRxObject::desc()},
        {AcGiWorldDraw::desc(), AcGiCommonDraw::desc()},
        {AcGiViewportDraw::desc(), AcGiCommonDraw::desc()},
        {AcGiGeometry::desc(), AcRxObject::desc()},
        {AcGiWorldGeometry::desc(), AcGiGeometry::desc()},
        {AcGiViewportGeometry::desc(), AcGiGeometry::desc()},
        {AcGiViewport::desc(), AcRxObject::desc()},
    };
    for (const Link& link : links)
    {
        // Stops the test before the next line would use a null class.
        ASSERT_NE(link.cls, nullptr);
        EXPECT_EQ(link.cls->myParent(), link.parent) << link.cls->name();
    }
    EXPECT_STREQ(AcGiWorldDraw::desc()->name(), L"AcGiWorldDraw");

    GiDisplayList list;
    GiDisplayContext context(list);
    // The draw object reports the interface itself as its class, while the geometry and traits
    // below are only required to descend from the class named.
    EXPECT_EQ(context.worldDraw().isA(), AcGiWorldDraw::desc());
    EXPECT_TRUE(context.worldDraw().geometry().isKindOf(AcGiGeometry::desc()));
    // The traits are handed out through the sub-entity interface but must also be drawable traits,
    // since the same kind of object serves the attribute step.
    EXPECT_TRUE(context.viewportDraw().subEntityTraits().isKindOf(AcGiDrawableTraits::desc()));
}

TEST_F(GiDisplayContextTest, ArcAndFilledPolygonAreRecordedWithTheirTraits)
{
    const AcDbObjectId layer = giTestId(0), linetype = giTestId(1);
    // Runs ahead of the world draw. Layer and linetype are set only here, so finding them on the
    // primitives shows that the attributes carry over into the drawing. The 0 returned sets no
    // flags.
    drawable.onAttributes = [&](AcGiDrawableTraits* traits)
    {
        traits->setLayer(layer);
        traits->setLineType(linetype);
        return 0u;
    };
    drawWorld(
        [&](AcGiWorldDraw* wd)
        {
            AcGiSubEntityTraits& traits = wd->subEntityTraits();
            traits.setColor(1);
            traits.setLineWeight(AcDb::kLnWt050);
            // The smallest 32-bit integer, written as a subtraction because 2147483648 does not
            // fit an int before the minus sign is applied. The full range of markers has to
            // survive.
            traits.setSelectionMarker(-2147483647 - 1);
            // The reference vector gives only the direction of the start point. Its length of 2
            // must not scale the radius, so the arc starts at (15, 0) and not elsewhere.
            EXPECT_FALSE(wd->geometry().circularArc(AcGePoint3d(10, 0, 0), 5.0, AcGeVector3d::kZAxis,
                                                    AcGeVector3d(2, 0, 0), kPi / 2));
            // These changes come after the arc was drawn. A primitive has to hold its own copy of
            // the traits, or the arc would show the colour and marker of the polygon.
            traits.setFillType(kAcGiFillAlways);
            traits.setTrueColor(AcCmEntityColor(10, 20, 30));
            traits.setSelectionMarker(7);
            traits.setLineTypeScale(2.5);
            const AcGePoint3d square[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
            EXPECT_FALSE(wd->geometry().polygon(4, square));
        });

    ASSERT_EQ(list.size(), 2u);
    const GiPrimitive& arc = list[0];
    EXPECT_EQ(arc.kind, GiPrimitive::kArc);
    // Start is the centre plus 5 along X; a quarter turn about Z then leads to (10, 5).
    expectPoint(arc.points.front(), 15, 0);
    expectPoint(arc.points.back(), 10, 5);
    expectPoint(arc.center, 10, 0);
    EXPECT_DOUBLE_EQ(arc.radius, 5.0);
    EXPECT_NEAR(arc.sweep, kPi / 2, 1e-12);
    // Every sample on the circle, and no chord strays further than the deviation.
    for (std::size_t i = 0; i < arc.points.size(); ++i)
    {
        EXPECT_NEAR(arc.points[i].distanceTo(AcGePoint3d(10, 0, 0)), 5.0, 1e-9);
        if (i > 0)
        {
            // The middle of a chord is where it lies furthest from the arc, so 5 minus its
            // distance from the centre is the error of that step.
            const AcGePoint3d mid = arc.points[i - 1] + (arc.points[i] - arc.points[i - 1]) * 0.5;
            EXPECT_LE(5.0 - mid.distanceTo(AcGePoint3d(10, 0, 0)), context.deviation() + 1e-12);
        }
    }
    EXPECT_FALSE(arc.filled);
    EXPECT_EQ(arc.traits.color.colorIndex(), 1);
    EXPECT_EQ(arc.traits.layer, layer);
    EXPECT_EQ(arc.traits.linetype, linetype);
    EXPECT_EQ(arc.traits.lineWeight, AcDb::kLnWt050);
    EXPECT_EQ(arc.traits.marker, -2147483647 - 1);

    const GiPrimitive& polygon = list[1];
    EXPECT_EQ(polygon.kind, GiPrimitive::kPolygon);
    EXPECT_TRUE(polygon.filled);
    EXPECT_TRUE(polygon.closed);
    ASSERT_EQ(polygon.points.size(), 4u);
    expectPoint(polygon.points[2], 4, 4);
    // The true colour replaces the index set earlier, whereas layer and line weight are carried on
    // from the arc.
    EXPECT_TRUE(polygon.traits.color.isByColor());
    EXPECT_EQ(polygon.traits.color.green(), 20);
    EXPECT_EQ(polygon.traits.marker, 7);
    EXPECT_EQ(polygon.traits.layer, layer); // traits stay until set again
    EXPECT_EQ(polygon.traits.lineWeight, AcDb::kLnWt050);
    EXPECT_DOUBLE_EQ(polygon.traits.linetypeScale, 2.5);
    EXPECT_EQ(polygon.traits.fillType, kAcGiFillAlways);
}

TEST_F(GiDisplayContextTest, ArcsThroughThreePointsAndTheirClosedForms)
{
    // Each row gives three points on the unit circle about the origin, so centre and radius are
    // the same throughout. The third row runs clockwise through the lower half, and the last two
    // sweep three quarters of the circle.
    struct Case
    {
        AcGePoint3d start, through, end;
        AcGiArcType type;
        // Asks for filling; whether it happens depends on the type too. The first row asks for it
        // with a simple arc, which is open, and expects no fill.
        bool fill;
        GiPrimitive::Kind kind;
        bool closed, filled;
        // Counts the points stored after the end of the arc, which have to be left out when
        // looking for that end.
        std::size_t extraPoints; // the sector's centre
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, kAcGiArcSimple, true, GiPrimitive::kArc, false, false, 0},
        {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, kAcGiArcSimple, false, GiPrimitive::kArc, false, false, 0},
        {{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, kAcGiArcSector, true, GiPrimitive::kArc, true, true, 1},
        {{1, 0, 0}, {0, 1, 0}, {0, -1, 0}, kAcGiArcChord, true, GiPrimitive::kArc, true, true, 0},
        {{1, 0, 0}, {0, 1, 0}, {0, -1, 0}, kAcGiArcChord, false, GiPrimitive::kArc, true, false, 0},
    };
    // Makes the samples dense enough for the test of the middle point. On a radius of 1 a chord
    // that strays by 1e-4 spans about 0.028 radians, so some sample lies within about 0.014 of any
    // point of the arc, well below the 0.05 allowed.
    context.setDeviation(1e-4);
    for (const Case& c : cases)
    {
        list.clear();
        drawWorld(
            [&](AcGiWorldDraw* wd)
            {
                wd->subEntityTraits().setFillType(c.fill ? kAcGiFillAlways : kAcGiFillNever);
                wd->geometry().circularArc(c.start, c.through, c.end, c.type);
            });
        ASSERT_EQ(list.size(), 1u);
        const GiPrimitive& arc = list[0];
        EXPECT_EQ(arc.kind, c.kind);
        EXPECT_EQ(arc.closed, c.closed);
        EXPECT_EQ(arc.filled, c.filled);
        EXPECT_NEAR(arc.radius, 1.0, 1e-9);
        expectPoint(arc.center, 0, 0);
        // The arc runs from start through the middle point to end.
        const std::size_t last = arc.points.size() - 1 - c.extraPoints;
        expectPoint(arc.points.front(), c.start.x, c.start.y);
        expectPoint(arc.points[last], c.end.x, c.end.y);
        // Starts far above any distance on the unit circle, so the first sample replaces it.
        double nearest = 1e9;
        for (std::size_t i = 0; i <= last; ++i)
            nearest = std::min(nearest, arc.points[i].distanceTo(c.through));
        EXPECT_LT(nearest, 0.05);
        // A sector is closed through its centre, which is stored last.
        if (c.extraPoints == 1)
            expectPoint(arc.points.back(), 0, 0);
    }
    // Collinear points make the straight line from start to end.
    list.clear();
    // No circle passes through three different points on one line, so the record has to be a
    // polyline and not an arc of enormous radius.
    drawWorld(
        [](AcGiWorldDraw* wd)
        { wd->geometry().circularArc(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(2, 2, 0)); });
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, GiPrimitive::kPolyline);
    expectPoint(list[0].points.back(), 2, 2);
}

TEST_F(GiDisplayContextTest, ModelTransformsComposeAndPop)
{
    drawWorld(
        [&](AcGiWorldDraw* wd)
        {
            AcGiWorldGeometry& g = wd->geometry();
            // The transform pushed last acts on the points first. The order matters: moving before
            // turning would put the point checked below at (0, 11) instead of (10, 1).
            EXPECT_TRUE(g.pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0))));
            EXPECT_TRUE(g.pushModelTransform(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis)));
            AcGeMatrix3d m;
            g.getModelToWorldTransform(m);
            expectPoint(m * AcGePoint3d(1, 0, 0), 10, 1); // rotated first, then moved
            const AcGePoint3d line[] = {{0, 0, 0}, {1, 0, 0}};
            g.polyline(2, line);
            // A world line ignores the transforms.
            const AcGePoint3d world[2] = {{0, 0, 0}, {1, 0, 0}};
            g.worldLine(world);
            // Scales about the local origin, which the outer transforms put at (10, 0). The radius
            // grows from 2 to 6 and the centre stays there.
            EXPECT_TRUE(g.pushModelTransform(AcGeMatrix3d::scaling(3.0)));
            g.circle(AcGePoint3d(0, 0, 0), 2.0, AcGeVector3d::kZAxis);
            EXPECT_TRUE(g.popModelTransform());
            EXPECT_TRUE(g.popModelTransform());
            EXPECT_TRUE(g.popModelTransform());
            EXPECT_FALSE(g.popModelTransform()); // the stack is empty
            g.getModelToWorldTransform(m);
            EXPECT_TRUE(m.isEqualTo(AcGeMatrix3d()));
            // A zero vector gives no direction to build a transform from. The push is refused and
            // leaves the stack as it was, so no pop follows.
            EXPECT_FALSE(g.pushModelTransform(AcGeVector3d(0, 0, 0)));
            g.getModelToWorldTransform(m);
            EXPECT_TRUE(m.isEqualTo(AcGeMatrix3d()));
            // Drawn with the stack empty again, it has to come out at its own coordinates.
            g.polyline(2, line);
        });
    // The turned line, the world line, the circle and the last line.
    ASSERT_EQ(list.size(), 4u);
    expectPoint(list[0].points[0], 10, 0);
    expectPoint(list[0].points[1], 10, 1);
    expectPoint(list[1].points[1], 1, 0);
    EXPECT_EQ(list[2].kind, GiPrimitive::kCircle);
    EXPECT_DOUBLE_EQ(list[2].radius, 6.0);
    expectPoint(list[2].center, 10, 0);
    expectPoint(list[3].points[1], 1, 0);
}

TEST_F(GiDisplayContextTest, NestedDrawableKeepsItsOwnTraitsAndTheOuterOnesComeBack)
{
    GiTestDrawable inner;
    // The inner drawable sets its colour in the attribute step, before its world draw, and must
    // not leave it behind for the outer one.
    inner.onAttributes = [](AcGiDrawableTraits* traits)
    {
        traits->setColor(5);
        return 0u;
    };
    inner.onWorldDraw = [](AcGiWorldDraw* wd)
    {
        const AcGePoint3d line[] = {{0, 0, 0}, {1, 0, 0}};
        wd->geometry().polyline(2, line);
    };
    GiTestDrawable hidden;
    hidden.onAttributes = [](AcGiDrawableTraits*)
    { return Adesk::UInt32(AcGiDrawable::kDrawableIsInvisible); };
    // Given the same body as the inner drawable, so it would record a line if the invisible flag
    // were not obeyed.
    hidden.onWorldDraw = inner.onWorldDraw;

    drawWorld(
        [&](AcGiWorldDraw* wd)
        {
            wd->subEntityTraits().setColor(3);
            wd->geometry().pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(0, 7, 0)));
            // Neither a finished, a hidden nor a null drawable may stop the outer drawing; all
            // three answer false.
            EXPECT_FALSE(wd->geometry().draw(&inner));
            EXPECT_FALSE(wd->geometry().draw(&hidden));
            EXPECT_FALSE(wd->geometry().draw(nullptr));
            // Drawn after the nested calls, so its traits show whether colour 3 and nesting 0 have
            // come back.
            const AcGePoint3d line[] = {{0, 0, 0}, {2, 0, 0}};
            wd->geometry().polyline(2, line);
        });
    EXPECT_EQ(hidden.worldDraws, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].traits.color.colorIndex(), 5);
    EXPECT_EQ(list[0].nesting, 1);
    // The inner line ends at (1, 0) in its own coordinates, and the outer shift of 7 along Y moves
    // that to (1, 7).
    expectPoint(list[0].points[1], 1, 7); // under the outer transform
    EXPECT_EQ(list[1].traits.color.colorIndex(), 3);
    EXPECT_EQ(list[1].nesting, 0);
}

TEST_F(GiDisplayContextTest, ViewportDrawRunsOnlyWhenWorldDrawAsksForIt)
{
    // The size is the height of the view: 40 units on 400 pixels make 10 pixels a unit, and the
    // 800 pixels of width then cover 80 units.
    context.viewport().setViewSize(40.0);
    context.viewport().setScreenSize(800, 400);
    drawable.onWorldDraw = [](AcGiWorldDraw* wd)
    {
        const AcGePoint3d line[] = {{0, 0, 0}, {1, 0, 0}};
        wd->geometry().polyline(2, line);
    };
    // A size in pixels turned into world units through the viewport: 10 pixels.
    drawable.onViewportDraw = [](AcGiViewportDraw* vd)
    {
        AcGePoint2d pixels;
        vd->viewport().getNumPixelsInUnitSquare(AcGePoint3d::kOrigin, pixels);
        vd->geometry().circle(AcGePoint3d(0, 0, 0), 10.0 / pixels.x, AcGeVector3d::kZAxis);
        // Display coordinates run from (0, 0) at the lower left corner of the view to (1, 1) at
        // the upper right.
        const AcGePoint3d corners[] = {{0, 0, 0}, {1, 1, 0}};
        vd->geometry().polylineDc(2, corners);
    };
    context.draw(&drawable);
    EXPECT_EQ(drawable.viewportDraws, 1);
    // One line from the world draw, then a circle and a polyline from the viewport draw, told
    // apart by fromViewportDraw.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FALSE(list[0].fromViewportDraw);
    EXPECT_TRUE(list[1].fromViewportDraw);
    EXPECT_DOUBLE_EQ(list[1].radius, 1.0); // 400 pixels for 40 units
    // The display corners: the view is 80 x 40 about the target.
    expectPoint(list[2].points[0], -40, -20);
    expectPoint(list[2].points[1], 40, 20);

    list.clear();
    // Without a viewport callback the same drawable is drawn again. The counter has to stay at 1
    // and the list to hold the world line alone.
    drawable.onViewportDraw = nullptr;
    context.draw(&drawable);
    EXPECT_EQ(drawable.viewportDraws, 1);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(GiDisplayContextTest, ViewportFollowsTheViewDirectionTargetAndTwist)
{
    vdhost::GiDisplayViewport& view = context.viewport();
    view.setTarget(AcGePoint3d(5, 5, 0));
    AcGeMatrix3d worldToEye;
    view.getWorldToEyeTransform(worldToEye);
    // The target is the origin of eye coordinates.
    expectPoint(worldToEye * AcGePoint3d(5, 5, 0), 0, 0);
    expectPoint(worldToEye * AcGePoint3d(6, 5, 1), 1, 0, 1); // plan: eye axes are world axes
    view.setTwist(kPi / 2);
    view.getWorldToEyeTransform(worldToEye);
    // One unit along world X from the target. Twisting the view by a quarter turn brings it to
    // minus Y on the screen, so the picture turns clockwise.
    expectPoint(worldToEye * AcGePoint3d(6, 5, 0), 0, -1);
    // Twist is put back first, so that the next check depends on the view direction alone.
    view.setTwist(0);
    view.setViewDirection(AcGeVector3d(1, 0, 0));
    view.getWorldToEyeTransform(worldToEye);
    // Looking from +X: the viewer's Z is world X.
    EXPECT_NEAR((worldToEye * AcGePoint3d(6, 5, 0)).z, 1.0, 1e-12);
    AcGeVector3d up;
    view.getCameraUpVector(up);
    // The up vector has to be perpendicular to the direction of view, here world X.
    EXPECT_NEAR(up.dotProduct(AcGeVector3d(1, 0, 0)), 0.0, 1e-12);
}

TEST_F(GiDisplayContextTest, PolylineMarkersAndRefusedInput)
{
    drawWorld(
        [](AcGiWorldDraw* wd)
        {
            // Applies to primitives drawn without a marker of their own.
            wd->subEntityTraits().setSelectionMarker(4);
            const AcGePoint3d points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
            // A base marker splits the polyline into one record per segment, numbered upwards from
            // it: 10 for the first and 11 for the second.
            EXPECT_FALSE(wd->geometry().polyline(3, points, nullptr, 10));
            // Drawn in one piece with marker 4, which shows that the numbering before it did not
            // change the trait in force.
            EXPECT_FALSE(wd->geometry().polyline(3, points));
            EXPECT_FALSE(wd->geometry().polyline(1, points)); // too few points: nothing
            // The described form follows the same rule as the call with separate arguments, so its
            // segments get 20 and 21.
            AcGiPolyline described(3, points, nullptr, 20);
            EXPECT_FALSE(wd->geometry().polyline(described));
            const Adesk::GsMarker markers[] = {31, 32, 33};
            EXPECT_FALSE(wd->geometry().polypoint(3, points, nullptr, markers));
        });
    // Two segments, one whole polyline, nothing for the single point, two segments and three
    // points.
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[0].traits.marker, 10);
    EXPECT_EQ(list[1].traits.marker, 11);
    // The second segment starts where the first one ended.
    expectPoint(list[1].points[0], 1, 0);
    EXPECT_EQ(list[2].traits.marker, 4);
    EXPECT_EQ(list[2].points.size(), 3u);
    EXPECT_EQ(list[3].traits.marker, 20);
    EXPECT_EQ(list[4].traits.marker, 21);
    EXPECT_EQ(list[5].kind, GiPrimitive::kPoint);
    EXPECT_EQ(list[7].traits.marker, 33);
}

// A polyline drawn with a normal keeps it (in world coordinates) for its thickness to follow;
// without one it lies in the XY plane.
TEST_F(GiDisplayContextTest, PolylinesKeepTheNormalTheyAreDrawnWith)
{
    drawWorld(
        [](AcGiWorldDraw* wd)
        {
            const AcGePoint3d points[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}};
            // Deliberately not of unit length: the records are expected to hold the direction
            // scaled to 1.
            const AcGeVector3d along(3, 0, 0);
            wd->geometry().polyline(2, points, &along);
            // Split into two segments by the marker, and each of them has to keep the normal.
            wd->geometry().polyline(3, points, &along, 5);
            // With no normal given the record holds the Z axis, even though this line itself runs
            // along Z.
            wd->geometry().polyline(2, points);
            // Under a quarter turn about Z the normal turns too.
            wd->geometry().pushModelTransform(AcGeMatrix3d::rotation(kPi / 2.0, AcGeVector3d::kZAxis,
                                                                     AcGePoint3d::kOrigin));
            wd->geometry().polyline(2, points, &along);
            wd->geometry().popModelTransform();
        });
    ASSERT_EQ(list.size(), 5u);
    EXPECT_TRUE(list[0].normal.isEqualTo(AcGeVector3d::kXAxis));
    EXPECT_TRUE(list[1].normal.isEqualTo(AcGeVector3d::kXAxis));
    EXPECT_TRUE(list[2].normal.isEqualTo(AcGeVector3d::kXAxis));
    EXPECT_TRUE(list[3].normal.isEqualTo(AcGeVector3d::kZAxis));
    // Turning X by a quarter about Z gives Y.
    EXPECT_TRUE(list[4].normal.isEqualTo(AcGeVector3d::kYAxis));
}

TEST_F(GiDisplayContextTest, AbortStopsRecording)
{
    // Set before the draw. The body still runs, but its drawing calls have to answer true and
    // record nothing.
    context.setRegenAbort(true);
    // Starts as false, so a body that is never run fails the test as well.
    bool answered = false;
    drawWorld(
        [&](AcGiWorldDraw* wd)
        {
            EXPECT_TRUE(wd->regenAbort());
            const AcGePoint3d points[] = {{0, 0, 0}, {1, 0, 0}};
            // Joined by a logical and, so both calls must ask to stop; the circle is reached only
            // if the polyline did.
            answered =
                wd->geometry().polyline(2, points) && wd->geometry().circle(AcGePoint3d(), 1, AcGeVector3d());
        });
    EXPECT_TRUE(answered);
    EXPECT_TRUE(list.empty());
}

TEST_F(GiDisplayContextTest, PlineGoesThroughTheInstalledDrawer)
{
    // The drawer only passes the polyline through; the test never looks inside it.
    alignas(16) static unsigned char storage[64];
    // Used for its address alone. The drawer below compares it with the reference it receives,
    // which shows that the object is passed on and not copied.
    const AcDbPolyline& polyline = *reinterpret_cast<const AcDbPolyline*>(storage);
    {
        // Collects the reports made while it is in scope. The block ends its life before a drawer
        // is installed, so the second part runs without it.
        AbortRecorder aborts;
        bool answer = false;
        drawWorld([&](AcGiWorldDraw* wd) { answer = wd->geometry().pline(polyline); });
        EXPECT_TRUE(answer); // no drawer: reported, and the drawing is to stop
        ASSERT_EQ(aborts.messages().size(), 1u);
        EXPECT_NE(aborts.messages()[0].find(L"pline"), std::wstring::npos);
    }
    // Neither value is among the arguments passed below, so a drawer that is not called is
    // noticed.
    Adesk::UInt32 seenFrom = 99, seenSegs = 99;
    // The drawer is shared by the whole program. The one in place is kept to be put back, since
    // this lambda refers to local variables that end with the test.
    vdhost::GiPolylineDrawer previous = vdhost::setGiPolylineDrawer(
        [&](const AcDbPolyline& pl, Adesk::UInt32 from, Adesk::UInt32 segs, AcGiGeometry& geometry)
        {
            EXPECT_EQ(&pl, &polyline);
            seenFrom = from;
            seenSegs = segs;
            const AcGePoint3d points[] = {{0, 0, 0}, {3, 0, 0}};
            // The answer of the drawer becomes the answer of pline, here false for going on.
            return geometry.polyline(2, points);
        });
    // Starts as true, so that only an answer passed back from the drawer turns it to false.
    bool answer = true;
    drawWorld([&](AcGiWorldDraw* wd) { answer = wd->geometry().pline(polyline, 2, 1); });
    // Comes before the checks, so that a failing ASSERT cannot leave the lambda installed.
    vdhost::setGiPolylineDrawer(std::move(previous));
    EXPECT_FALSE(answer);
    EXPECT_EQ(seenFrom, 2u);
    EXPECT_EQ(seenSegs, 1u);
    ASSERT_EQ(list.size(), 1u);
    expectPoint(list[0].points[1], 3, 0);
}

TEST_F(GiDisplayContextTest, ShellAndMeshFacesWithFaceData)
{
    const AcGePoint3d vertices[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // Two triangles, then a face whose index is out of range, then a count past the list.
    const Adesk::Int32 faces[] = {3, 0, 1, 2, 3, 0, 2, 3, 3, 0, 1, 9, 5, 0, 1};
    // One entry per face, in the order of the face list and not of the vertices.
    const short colors[] = {1, 2, 3};
    const Adesk::UInt8 visibility[] = {kAcGiVisible, kAcGiInvisible, kAcGiVisible};
    AcGiFaceData faceData;
    faceData.setColors(colors);
    faceData.setVisibility(visibility);
    drawWorld(
        [&](AcGiWorldDraw* wd)
        {
            // The length is that of the whole list, 15 entries. The last count asks for 5 indices
            // where 2 are left, so reading has to end there.
            wd->geometry().shell(4, vertices, sizeof faces / sizeof faces[0], faces, nullptr, &faceData);
            // Nine points in three rows of three, row by row, which enclose 2 x 2 cells.
            const AcGePoint3d grid[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0},
                                        {2, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}};
            wd->geometry().mesh(3, 3, grid);
        });
    // One shell face and four mesh cells. The second shell face is invisible, the third names
    // vertex 9 of only 4, and the last is cut short.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].kind, GiPrimitive::kShellFace);
    EXPECT_EQ(list[0].traits.color.colorIndex(), 1);
    EXPECT_EQ(list[0].points.size(), 3u);
    // The mesh's last face: the upper right cell.
    expectPoint(list[4].points[0], 1, 1);
    expectPoint(list[4].points[2], 2, 2);
}

TEST_F(GiDisplayContextTest, TextKeepsItsStringAndTurnsWithItsDirection)
{
    AcGiTextStyle style;
    // The first text call takes its height from the style, the second brings its own height of 2.
    style.setTextSize(2.5);
    drawWorld(
        [&](AcGiWorldDraw* wd)
        {
            // The count of 3 cuts the string to \"ABC\". The direction is 3 long but stands only
            // for the way the text runs.
            wd->geometry().text(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 3, 0), L"ABCDEF",
                                3, false, style);
            wd->geometry().text(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0), 2.0, 1.0,
                                0.0, L"XY");
        });
    ASSERT_EQ(list.size(), 2u);
    const GiPrimitive& text = list[0];
    EXPECT_EQ(text.kind, GiPrimitive::kText);
    EXPECT_EQ(text.text, L"ABC");
    EXPECT_DOUBLE_EQ(text.height, 2.5);
    EXPECT_EQ(text.font, L"txt.shx");
    // The recorded direction has unit length.
    expectPoint(text.direction.asPoint(), 0, 1);
    // The box runs up the Y axis from the insertion point, as long as the style measures it.
    AcGePoint2d lo, hi;
    ASSERT_EQ(style.extentsBox(L"ABC", true, -1, false, lo, hi), Acad::eOk);
    ASSERT_EQ(text.points.size(), 4u);
    // Along the text is world Y and up from its baseline is minus X. A box corner (x, y) measured
    // by the style therefore lands at (1 - y, 1 + x).
    expectPoint(text.points[0], 1 - lo.y, 1 + lo.x);
    expectPoint(text.points[1], 1 - lo.y, 1 + hi.x);
    EXPECT_EQ(list[1].text, L"XY");
    EXPECT_DOUBLE_EQ(list[1].height, 2.0);
}

TEST_F(GiDisplayContextTest, ViewDependentTransformsPlaceModelsByPixels)
{
    // The default view: 100 units high on 750 pixels (7.5 pixels a unit), 1000 pixels wide,
    // centred on the origin, so pixel (0, 0) is world (-200/3, -50).
    const double unit = 1.0 / 7.5;
    drawWorld(
        [&](AcGiWorldDraw* wd)
        {
            AcGiWorldGeometry& g = wd->geometry();
            // Each row names a behaviour, its offset and the place where the model origin must
            // land. The first row leaves out the outer shift of 12, which is added further down;
            // the others hold the final place.
            struct Case
            {
                AcGiPositionTransformBehavior behavior;
                AcGePoint2d offset;
                AcGePoint3d origin; // where the model origin lands in the world
            } cases[] = {
                {kAcGiWorldPosition, {3, 4}, {3, 4, 0}},
                {kAcGiViewportPosition, {0.5, 1.0}, {0, 50, 0}},
                {kAcGiScreenPosition, {0, 0}, {-200.0 / 3.0, -50, 0}},
                {kAcGiScreenLocalOriginPosition, {15, 0}, {12 + 15 * unit, 0, 0}},
            };
            // Keeps the model origin away from the world origin, so that a behaviour that ignores
            // the outer transform gives another result than one that builds on it. The
            // local-origin row starts from 12 and adds 15 pixels, which is 2 units, to reach 14.
            g.pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(12, 0, 0)));
            for (const Case& c : cases)
            {
                g.pushPositionTransform(c.behavior, c.offset);
                AcGeMatrix3d m;
                g.getModelToWorldTransform(m);
                const AcGePoint3d origin = m * AcGePoint3d::kOrigin;
                // Only the world position adds to the transform in force. Viewport and screen
                // positions replace its origin, with (0.5, 1.0) meaning the middle of the top
                // edge, at (0, 50).
                const AcGePoint3d expected =
                    c.behavior == kAcGiWorldPosition ? c.origin + AcGeVector3d(12, 0, 0) : c.origin;
                EXPECT_NEAR(origin.distanceTo(expected), 0.0, 1e-9) << int(c.behavior);
                // Position transforms go on the same stack as model transforms and are taken off
                // the same way. Without this pop the next row would build on the last one.
                g.popModelTransform();
            }
            // 15 pixels per model unit, whatever the scale in force: 2 world units.
            g.pushModelTransform(AcGeMatrix3d::scaling(4.0));
            // 15 pixels at 7.5 pixels a unit make 2 units. Were the outer scaling by 4 still
            // applied, the length would be 8.
            g.pushScaleTransform(kAcGiScreenScale, AcGePoint2d(15, 15));
            AcGeMatrix3d m;
            g.getModelToWorldTransform(m);
            EXPECT_NEAR((m * AcGeVector3d::kXAxis).length(), 2.0, 1e-12);
            // Takes off the screen scale; the pop after it removes the scaling by 4. The shift of
            // 12 stays, but it does not affect the vectors measured below.
            g.popModelTransform();
            g.popModelTransform();
            // With the view twisted a quarter turn, the Z-axis orientation turns model X to run
            // along the screen's horizontal.
            context.viewport().setTwist(kPi / 2);
            g.pushOrientationTransform(kAcGiZAxisOrientation);
            g.getModelToWorldTransform(m);
            AcGeMatrix3d worldToEye;
            context.viewport().getWorldToEyeTransform(worldToEye);
            // The model axis is taken to the world and then to eye coordinates, where X is the
            // screen's horizontal. A result of (1, 0) shows that the orientation has undone the
            // twist.
            const AcGeVector3d onScreen = worldToEye * (m * AcGeVector3d::kXAxis);
            EXPECT_NEAR(onScreen.x, 1.0, 1e-12);
            EXPECT_NEAR(onScreen.y, 0.0, 1e-12);
            g.popModelTransform();
        });
}
} // namespace giDisplayContextTest
