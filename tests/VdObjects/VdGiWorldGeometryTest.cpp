// The recording geometry: every primitive as plain entities in world coordinates, checked
// against hand-computed geometry under model transforms.

#include "VdGiWorldDraw.h"
#include "VdGiWorldGeometry.h"

#include "db/AcCmColor.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbExtents.h"
#include "db/AcDbFace.h"
#include "db/AcDbFaceRecord.h"
#include "db/AcDbHatch.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyFaceMesh.h"
#include "db/AcDbPolyFaceMeshVertex.h"
#include "db/AcDbPolygonMesh.h"
#include "db/AcDbPolygonMeshVertex.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRay.h"
#include "db/AcDbSymbolUtilities.h"
#include "db/AcDbText.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/AcDbXline.h"
#include "gi/AcGiClipBoundary.h"
#include "gi/AcGiPolyline.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace vdGiWorldGeometryTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
// Absolute, and applied to each coordinate on its own. It leaves room for the rounding of sines
// and square roots; values that pass through without such arithmetic, such as elevations and
// straight bulges, are compared exactly with EXPECT_EQ instead.
constexpr double kTol = 1e-9;

// The checks are non-fatal, so one wrong point reports all the coordinates that differ and the
// calling test goes on. The failure is reported here and not at the caller's line.
void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.z, expected.z, kTol);
}

void expectNear(const AcGeVector3d& actual, const AcGeVector3d& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.z, expected.z, kTol);
}

// A similarity: scale 2, a turn of 30 degrees about Z, a shift.
AcGeMatrix3d similarity()
{
    // Matrix products act from right to left: first the scale, then the turn, then the shift. (1,
    // 0, 0) becomes (2, 0, 0), then (1.732, 1, 0), then (11.732, 21, 3). Another order of the
    // factors would also scale or turn the shift and spoil the expected points of the tests.
    return AcGeMatrix3d::translation(AcGeVector3d(10, 20, 3)) *
           AcGeMatrix3d::rotation(kPi / 6, AcGeVector3d::kZAxis) * AcGeMatrix3d::scaling(2.0);
}

// Stretches x by 3 and y by 1: circles become ellipses.
AcGeMatrix3d stretch()
{
    AcGeMatrix3d m;
    // The origin and the three axes are the images of the model's own, so (x, y, z) goes to (1 +
    // 3x, 2 + y, z); for example (1, 1, 0) goes to (4, 3, 0).
    m.setCoordSystem(AcGePoint3d(1, 2, 0), AcGeVector3d(3, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1));
    return m;
}

// Each vertex is listed once, also for a closed polyline: the first point is not repeated at the
// end, so the size of the result equals numVerts(). Bulges are not carried over; tests that need
// them ask the polyline.
std::vector<AcGePoint3d> vertices(const AcDbPolyline& polyline)
{
    std::vector<AcGePoint3d> points;
    for (unsigned int i = 0; i < polyline.numVerts(); ++i)
    {
        AcGePoint3d p;
        polyline.getPointAt(i, p);
        points.push_back(p);
    }
    return points;
}

// The template argument picks the vertices wanted: entities for which Vertex::cast answers null
// are passed over. That is how the points of a poly face mesh are read without its face records,
// which come from the same iterator.
template <class Vertex> std::vector<AcGePoint3d> vertexPositions(AcDbObjectIterator* it)
{
    std::vector<AcGePoint3d> points;
    for (it->start(); !it->done(); it->step())
        if (const Vertex* vertex = Vertex::cast(it->entity()))
            points.push_back(vertex->position());
    // The function takes over the iterator, so callers can pass the result of vertexIterator()
    // directly and must not use or delete it afterwards.
    delete it;
    return points;
}

// Draws a little of everything under a pushed transform, in colour 3.
class Sketch : public AcGiDrawable
{
public:
    // The drawable lives on the stack of a test and belongs to no database, hence no persistence
    // and a null id.
    Adesk::Boolean isPersistent() const override { return false; }
    AcDbObjectId id() const override { return AcDbObjectId::kNull; }

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits*) override { return kDrawableNone; }
    // Works through the abstract interface alone, so the same drawing can go to the recording
    // context and to the display context. Returning true says that the world draw is complete and
    // no viewport draw is needed, which is why subViewportDraw is empty.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override
    {
        // Set before the first primitive, because traits apply to what is drawn after them.
        // piecesOf expects this colour on each primitive, in the direct display as well as in the
        // replayed one.
        draw->subEntityTraits().setColor(3);
        AcGiWorldGeometry& g = draw->geometry();
        // Paired with the pop at the end, so the context gets its transform stack back as it was.
        // All four primitives between them are given in model coordinates.
        g.pushModelTransform(similarity());
        const AcGePoint3d path[3] = {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 1, 0), AcGePoint3d(5, 3, 0)};
        g.polyline(3, path);
        g.circle(AcGePoint3d(2, 2, 0), 1.5, AcGeVector3d::kZAxis);
        // The arc starts at (-1, 2, 0), straight above its centre, and sweeps 2 radians
        // counter-clockwise; under the similarity its radius becomes 4.
        g.circularArc(AcGePoint3d(-1, 0, 0), 2.0, AcGeVector3d::kZAxis, AcGeVector3d(0, 1, 0), 2.0);
        // The direction is not of unit length and points 45 degrees up in the model, which makes
        // 75 degrees in the world after the turn of 30.
        g.text(AcGePoint3d(1, -2, 0), AcGeVector3d::kZAxis, AcGeVector3d(1, 1, 0), 0.5, 1.0, 0.0, L"km 12");
        g.popModelTransform();
        return true;
    }
    void subViewportDraw(AcGiViewportDraw*) override {}
};

// A display list as comparable pieces: polylines split into their segments (a polyline may be
// drawn whole or segment by segment), circles by centre, radius and normal, arcs also by
// start and sweep, every other primitive with its kind and outline; sorted.
std::vector<std::pair<int, std::vector<AcGePoint3d>>> piecesOf(const vdhost::GiDisplayList& list)
{
    // The result depends neither on the order of drawing nor on how a polyline was split up, so
    // two lists can be compared piece by piece. Circles and arcs are packed into points: the
    // radius, and for arcs the sweep, travel as coordinates of a point that has no place in the
    // drawing.
    std::vector<std::pair<int, std::vector<AcGePoint3d>>> pieces;
    for (const vdhost::GiPrimitive& primitive : list)
    {
        EXPECT_EQ(primitive.traits.color.colorIndex(), 3);
        // A polyline of n points gives n - 1 segments, so the sketch's path of three points gives
        // two. Writing the bound as i + 1 < size() keeps an empty point list from wrapping the
        // unsigned size.
        if (primitive.kind == vdhost::GiPrimitive::kPolyline)
            for (std::size_t i = 0; i + 1 < primitive.points.size(); ++i)
                pieces.push_back({primitive.kind, {primitive.points[i], primitive.points[i + 1]}});
        else if (primitive.kind == vdhost::GiPrimitive::kCircle)
            // The exact form (the sampling may differ with the radius the display is given);
            // where a circle starts is of no account.
            pieces.push_back({primitive.kind,
                              {primitive.center, AcGePoint3d(primitive.radius, 0, 0),
                               AcGePoint3d::kOrigin + primitive.normal}});
        else if (primitive.kind == vdhost::GiPrimitive::kArc)
            pieces.push_back({primitive.kind,
                              {primitive.center, AcGePoint3d(primitive.radius, primitive.sweep, 0),
                               primitive.center + primitive.startVector.normal() * primitive.radius,
                               AcGePoint3d::kOrigin + primitive.normal}});
        else
            pieces.push_back({primitive.kind, primitive.points});
    }
    // Orders by kind, then by x and y of the first point. Pieces of one kind that start at the
    // same x and y count as equal, and std::sort leaves the order of such pieces open, so shapes
    // added to the sketch need distinct first points. Its two segments start at world x 10 and
    // about 15.93.
    const auto before = [](const auto& a, const auto& b)
    {
        if (a.first != b.first)
            return a.first < b.first;
        // front() of an empty vector is undefined, so a primitive without points is ordered as if
        // it started at the origin.
        const AcGePoint3d& p = a.second.empty() ? AcGePoint3d::kOrigin : a.second.front();
        const AcGePoint3d& q = b.second.empty() ? AcGePoint3d::kOrigin : b.second.front();
        return p.x != q.x ? p.x < q.x : p.y < q.y;
    };
    std::sort(pieces.begin(), pieces.end(), before);
    return pieces;
}

// Gives each test an empty database of its own as the working one, with a fresh recording context
// on top. A test draws through geometry() and traits(), then collects the result with take() or
// takeOne(), which also empties the context for the next step.
class VdGiWorldGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Read before the working database is replaced, so that TearDown can put the former one
        // back and no later test is left with a pointer to a destroyed m_db.
        m_previous = acdbHostApplicationServices()->workingDatabase();
        // textStyleIdFor has no database parameter, and the tests look for its records in m_db, so
        // m_db must be the working database before anything is recorded.
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        m_draw = std::make_unique<VdGiWorldDraw>();
    }
    void TearDown() override
    {
        // The context goes first, while m_db is still alive and still the working database;
        // entities left in it are thus released before the switch back.
        m_draw.reset();
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    // The cast is unchecked and relies on the context handing out a VdGiWorldGeometry. It is
    // needed for passing that class's own interface to the tests.
    VdGiWorldGeometry& geometry() { return static_cast<VdGiWorldGeometry&>(m_draw->geometry()); }
    AcGiSubEntityTraits& traits() { return m_draw->subEntityTraits(); }

    // The entities recorded so far, taken over (the context forgets them).
    std::vector<std::unique_ptr<AcDbEntity>> take()
    {
        // The pointers are copied out before the context is emptied. From then on the returned
        // unique_ptrs own the entities and delete them, so the context must no longer hold them.
        AcDbVoidPtrArray pointers;
        m_draw->entityArray(pointers);
        // Removing index 0 until none is left avoids the skipped entries that a rising index would
        // give as the rest moves down.
        while (m_draw->entityCount() > 0)
            m_draw->removeEntityAt(0);
        // The order of recording is kept; tests that expect a line before an arc, or look at the
        // last face, depend on it.
        std::vector<std::unique_ptr<AcDbEntity>> entities;
        for (int i = 0; i < pointers.length(); ++i)
            entities.emplace_back(static_cast<AcDbEntity*>(pointers[i]));
        return entities;
    }

    // The one entity recorded so far, of the class expected.
    template <class T> std::unique_ptr<T> takeOne()
    {
        // The context is emptied even when the check fails, and the entities taken are then
        // deleted with this vector. Callers get null in that case and have to test for it before
        // using the result.
        auto entities = take();
        // The fatal ASSERT macros work only in functions returning void, so the failure is
        // recorded here and the return is written out below.
        EXPECT_EQ(entities.size(), 1u);
        if (entities.size() != 1 || T::cast(entities[0].get()) == nullptr)
        {
            ADD_FAILURE() << "expected one " << (entities.empty() ? "entity" : "entity of another class");
            return nullptr;
        }
        // The class was checked through T::cast just above, so the static cast holds. release()
        // hands over the ownership, otherwise the vector would delete the entity as well.
        return std::unique_ptr<T>(static_cast<T*>(entities[0].release()));
    }

    // Declared before m_draw and therefore destroyed after it, since members are destroyed in
    // reverse order.
    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    std::unique_ptr<VdGiWorldDraw> m_draw;
};

TEST_F(VdGiWorldGeometryTest, PushedTransformsComposeAndPopBackToTheFormerOne)
{
    const AcGeMatrix3d m = similarity();
    // A quarter turn about an axis parallel to X through (0, 0, 1). Because the axis misses the
    // origin, the turn also shifts points: (0, 1, 0) goes to (0, 1, 2).
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kXAxis, AcGePoint3d(0, 0, 1));
    const AcGePoint3d segment[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)};

    EXPECT_TRUE(geometry().pushModelTransform(m));
    AcGeMatrix3d answer;
    geometry().getModelToWorldTransform(answer);
    EXPECT_TRUE(answer.isEqualTo(m));
    geometry().getWorldToModelTransform(answer);
    // The inverse has to follow the push as well; a cached matrix left from before would be the
    // identity here.
    EXPECT_TRUE(answer.isEqualTo(m.inverse()));

    // False means that the primitive was taken and drawing may go on; true stands for a primitive
    // that recorded nothing, as with too few points.
    EXPECT_FALSE(geometry().polyline(2, segment));
    auto moved = takeOne<AcDbPolyline>();
    ASSERT_NE(moved, nullptr);
    const std::vector<AcGePoint3d> ends = vertices(*moved);
    ASSERT_EQ(ends.size(), 2u);
    expectNear(ends[0], AcGePoint3d(10, 20, 3));
    expectNear(ends[1], AcGePoint3d(10 + 2 * std::cos(kPi / 6), 20 + 2 * std::sin(kPi / 6), 3));

    // A second push applies first, in the model coordinates of the one before.
    EXPECT_TRUE(geometry().pushModelTransform(turn));
    const AcGePoint3d up[2] = {AcGePoint3d(0, 1, 0), AcGePoint3d(0, 1, 2)};
    EXPECT_FALSE(geometry().polyline(2, up));
    auto both = takeOne<AcDb3dPolyline>();
    ASSERT_NE(both, nullptr);
    const auto points = vertexPositions<AcDb3dPolylineVertex>(both->vertexIterator());
    ASSERT_EQ(points.size(), 2u);
    // The order matters: the transform pushed last acts first. up[0] = (0, 1, 0) is turned to (0,
    // 1, 2), scaled to (0, 2, 4), turned to (-1, 1.732, 4) and shifted to (9, 21.732, 7). With the
    // factors exchanged the point would land elsewhere.
    expectNear(points[0], m * (turn * up[0]));
    expectNear(points[1], m * (turn * up[1]));

    EXPECT_TRUE(geometry().popModelTransform());
    EXPECT_TRUE(geometry().popModelTransform());
    EXPECT_FALSE(geometry().popModelTransform()); // nothing left to pop
    // The same segment as at the start, now recorded where it was given: the two pops brought back
    // the identity, and the refused third one did not disturb it.
    EXPECT_FALSE(geometry().polyline(2, segment));
    auto plain = takeOne<AcDbPolyline>();
    ASSERT_NE(plain, nullptr);
    expectNear(vertices(*plain)[1], AcGePoint3d(1, 0, 0));
}

TEST_F(VdGiWorldGeometryTest, WorldLinesLandOnTheirWorldPointsWhateverTheModelTransform)
{
    geometry().pushModelTransform(similarity());
    // If the model transform were applied to these points, the first would land near (-3.93,
    // 28.12, 5). Both have z 1, so the line is recorded as a plan polyline.
    const AcGePoint3d world[2] = {AcGePoint3d(-4, 7, 1), AcGePoint3d(6, 2, 1)};
    EXPECT_FALSE(geometry().worldLine(world));
    auto line = takeOne<AcDbPolyline>();
    ASSERT_NE(line, nullptr);
    const auto ends = vertices(*line);
    ASSERT_EQ(ends.size(), 2u);
    expectNear(ends[0], world[0]);
    expectNear(ends[1], world[1]);
}

TEST_F(VdGiWorldGeometryTest, SettingTheTransformForgetsThePushedOnesAndViewTransformsPushNothing)
{
    geometry().pushModelTransform(similarity());
    const AcGeMatrix3d shift = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5));
    // Replaces the whole stack, not just its top entry: the pop that follows finds nothing to
    // remove, and the shift stays in force.
    geometry().setModelTransform(shift);
    AcGeMatrix3d answer;
    geometry().getModelToWorldTransform(answer);
    EXPECT_TRUE(answer.isEqualTo(shift));
    EXPECT_FALSE(geometry().popModelTransform());

    // The position, scale and orientation forms depend on a view, which a recording in world
    // coordinates does not have. They answer with the identity and leave the stack alone.
    EXPECT_TRUE(geometry().pushPositionTransform(kAcGiScreenPosition, AcGePoint3d(5, 5, 0)).isEqualTo(
        AcGeMatrix3d::kIdentity));
    EXPECT_TRUE(geometry().pushPositionTransform(kAcGiScreenPosition, AcGePoint2d(5, 5)).isEqualTo(
        AcGeMatrix3d::kIdentity));
    EXPECT_TRUE(geometry().pushScaleTransform(kAcGiScreenScale, AcGePoint3d(2, 2, 2)).isEqualTo(
        AcGeMatrix3d::kIdentity));
    EXPECT_TRUE(geometry().pushScaleTransform(kAcGiScreenScale, AcGePoint2d(2, 2)).isEqualTo(
        AcGeMatrix3d::kIdentity));
    EXPECT_TRUE(geometry().pushOrientationTransform(kAcGiScreenOrientation).isEqualTo(AcGeMatrix3d::kIdentity));
    // Shows that none of the five calls above pushed an entry; together with the unchanged matrix
    // below, this means callers must not pair them with a pop here.
    EXPECT_FALSE(geometry().popModelTransform());
    geometry().getModelToWorldTransform(answer);
    EXPECT_TRUE(answer.isEqualTo(shift));
}

TEST_F(VdGiWorldGeometryTest, ANormalPushesItsPlaneAndAZeroNormalIsRefused)
{
    // A zero vector has no direction and defines no plane. The push is refused and leaves nothing
    // on the stack, so a caller who ignores the answer and pops would remove someone else's entry.
    EXPECT_FALSE(geometry().pushModelTransform(AcGeVector3d(0, 0, 0)));
    EXPECT_FALSE(geometry().popModelTransform());

    const AcGeVector3d normal(1, 0, 0);
    EXPECT_TRUE(geometry().pushModelTransform(normal));
    AcGeMatrix3d answer;
    geometry().getModelToWorldTransform(answer);
    // Comparing the whole matrix also fixes the directions of X and Y in the plane, which the
    // normal alone leaves open.
    EXPECT_TRUE(answer.isEqualTo(AcGeMatrix3d::planeToWorld(normal)));
    // The model Z axis is the normal.
    expectNear(answer * AcGeVector3d::kZAxis, normal);
    EXPECT_TRUE(geometry().popModelTransform());
    geometry().getModelToWorldTransform(answer);
    EXPECT_TRUE(answer.isEqualTo(AcGeMatrix3d::kIdentity));
}

TEST_F(VdGiWorldGeometryTest, PolylinesBecomePlanOrThreeDimensionalPolylines)
{
    const AcGePoint3d flat[2] = {AcGePoint3d(1, 1, 4), AcGePoint3d(3, 2, 4)};
    EXPECT_FALSE(geometry().polyline(2, flat));
    auto plan = takeOne<AcDbPolyline>();
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->numVerts(), 2u);
    // Exact, because the common z of the points is taken over as the elevation without any
    // arithmetic under the identity transform.
    EXPECT_EQ(plan->elevation(), 4.0);
    EXPECT_FALSE(plan->isClosed());
    expectNear(vertices(*plan)[1], AcGePoint3d(3, 2, 4));

    // One point twice: a polyline of two equal vertices, not closed.
    const AcGePoint3d same[2] = {AcGePoint3d(5, 5, 0), AcGePoint3d(5, 5, 0)};
    EXPECT_FALSE(geometry().polyline(2, same));
    auto dot = takeOne<AcDbPolyline>();
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->numVerts(), 2u);
    EXPECT_FALSE(dot->isClosed());

    // Back to the start in plan: closed, the repeated point dropped.
    const AcGePoint3d loop[4] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                                 AcGePoint3d(0, 0, 0)};
    EXPECT_FALSE(geometry().polyline(4, loop));
    auto closed = takeOne<AcDbPolyline>();
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->numVerts(), 3u);
    EXPECT_TRUE(closed->isClosed());

    // Elevations that differ: a 3-D polyline; a closed one keeps its closing vertex.
    const AcGePoint3d rising[4] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 1), AcGePoint3d(1, 1, 2),
                                   AcGePoint3d(0, 0, 0)};
    // The same array is used twice. Its first three points end at (1, 1, 2) and stay open; with
    // the fourth the path returns to the origin and is closed.
    EXPECT_FALSE(geometry().polyline(3, rising));
    auto open3d = takeOne<AcDb3dPolyline>();
    ASSERT_NE(open3d, nullptr);
    EXPECT_FALSE(open3d->isClosed());
    EXPECT_EQ(vertexPositions<AcDb3dPolylineVertex>(open3d->vertexIterator()).size(), 3u);
    EXPECT_FALSE(geometry().polyline(4, rising));
    auto closed3d = takeOne<AcDb3dPolyline>();
    ASSERT_NE(closed3d, nullptr);
    EXPECT_TRUE(closed3d->isClosed());
    // Unlike the plan form, which drops the repeated point and has three vertices left of four,
    // the 3-D form keeps all four and is flagged closed besides.
    EXPECT_EQ(vertexPositions<AcDb3dPolylineVertex>(closed3d->vertexIterator()).size(), 4u);

    // Too few points: nothing, and the answer says so.
    EXPECT_TRUE(geometry().polyline(1, flat));
    // The count has to be judged before the array is touched, as there is no array here.
    EXPECT_TRUE(geometry().polyline(0, nullptr));
    EXPECT_EQ(m_draw->entityCount(), 0);
}

TEST_F(VdGiWorldGeometryTest, PolygonsCloseAndWithFillBecomeSolidHatches)
{
    const AcGePoint3d triangle[3] = {AcGePoint3d(0, 0, 2), AcGePoint3d(4, 0, 2), AcGePoint3d(0, 3, 2)};
    // A polygon closes by itself: three corners without a repeated first point give a closed
    // outline of three vertices.
    EXPECT_FALSE(geometry().polygon(3, triangle));
    auto outline = takeOne<AcDbPolyline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->numVerts(), 3u);
    EXPECT_TRUE(outline->isClosed());
    EXPECT_EQ(outline->elevation(), 2.0);

    // Traits stay in force until changed, so the same triangle now goes down the filled path. The
    // shift pushed next shows that the loop of the hatch is stored in world coordinates too.
    traits().setFillType(kAcGiFillAlways);
    geometry().pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
    EXPECT_FALSE(geometry().polygon(3, triangle));
    auto hatch = takeOne<AcDbHatch>();
    ASSERT_NE(hatch, nullptr);
    EXPECT_TRUE(hatch->isSolidFill());
    EXPECT_STREQ(hatch->patternName(), L"SOLID");
    EXPECT_FALSE(hatch->associative());
    EXPECT_EQ(hatch->elevation(), 2.0);
    ASSERT_EQ(hatch->numLoops(), 1);
    Adesk::Int32 type = 0;
    AcGePoint2dArray loop;
    AcGeDoubleArray bulges;
    ASSERT_EQ(hatch->getLoopAt(0, type, loop, bulges), Acad::eOk);
    // The loop type is a set of bits, so it is tested with a mask; other bits may be set along
    // with this one.
    EXPECT_TRUE(type & AcDbHatch::kPolyline);
    // At least three, not exactly three, leaves open whether the hatch repeats the first point at
    // the end of its loop.
    ASSERT_GE(loop.length(), 3);
    EXPECT_NEAR(loop[0].x, 10, kTol);
    EXPECT_NEAR(loop[1].x, 14, kTol);
    EXPECT_NEAR(loop[2].y, 3, kTol);
    // Evaluated: a solid fill has its area's lines ready (none for SOLID) and its extents.
    AcDbExtents extents;
    ASSERT_EQ(hatch->getGeomExtents(extents), Acad::eOk);
    // The triangle from (0, 0) to (4, 3), shifted by 10 in x, with the elevation 2 as its z.
    // Extents left from before the loop was added would not give this box.
    expectNear(extents.minPoint(), AcGePoint3d(10, 0, 2));
    expectNear(extents.maxPoint(), AcGePoint3d(14, 3, 2));
}

TEST_F(VdGiWorldGeometryTest, CirclesLieInTheModelPlaneAndWithFillAreTwoHalfCircles)
{
    geometry().pushModelTransform(similarity());
    // The normal (1, 1, 1) is given on purpose: the circle is expected with the Z axis as normal
    // all the same. Its centre goes to (11.732, 21, 3), and its radius of 1.5 doubles with the
    // scale.
    EXPECT_FALSE(geometry().circle(AcGePoint3d(1, 0, 0), 1.5, AcGeVector3d(1, 1, 1)));
    auto circle = takeOne<AcDbCircle>();
    ASSERT_NE(circle, nullptr);
    expectNear(circle->center(), similarity() * AcGePoint3d(1, 0, 0));
    EXPECT_NEAR(circle->radius(), 3.0, kTol);
    expectNear(circle->normal(), AcGeVector3d::kZAxis);
    geometry().popModelTransform();

    // Through three points: the unit circle.
    EXPECT_FALSE(geometry().circle(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0)));
    auto through = takeOne<AcDbCircle>();
    ASSERT_NE(through, nullptr);
    expectNear(through->center(), AcGePoint3d(0, 0, 0));
    EXPECT_NEAR(through->radius(), 1.0, kTol);

    traits().setFillType(kAcGiFillAlways);
    EXPECT_FALSE(geometry().circle(AcGePoint3d(5, 5, 1), 2.0, AcGeVector3d::kZAxis));
    auto disc = takeOne<AcDbHatch>();
    ASSERT_NE(disc, nullptr);
    EXPECT_TRUE(disc->isSolidFill());
    Adesk::Int32 type = 0;
    AcGePoint2dArray loop;
    AcGeDoubleArray bulges;
    ASSERT_EQ(disc->getLoopAt(0, type, loop, bulges), Acad::eOk);
    ASSERT_GE(loop.length(), 2);
    ASSERT_GE(bulges.length(), 2);
    // The two points are the ends of the horizontal diameter, 5 - 2 and 5 + 2. A bulge is the
    // tangent of a quarter of the swept angle, so a half circle has tan(45 degrees) = 1, and two
    // of them close the disc.
    EXPECT_NEAR(loop[0].x, 3, kTol);
    EXPECT_NEAR(loop[1].x, 7, kTol);
    EXPECT_EQ(bulges[0], 1.0);
    EXPECT_EQ(bulges[1], 1.0);
    EXPECT_EQ(disc->elevation(), 1.0);
}

TEST_F(VdGiWorldGeometryTest, ArcsRunCounterClockwiseInPlanWhicheverWayTheyWereGiven)
{
    // Quarter of radius 2 from +Y to -X about +Z.
    EXPECT_FALSE(geometry().circularArc(AcGePoint3d(1, 1, 0), 2.0, AcGeVector3d::kZAxis, AcGeVector3d(0, 1, 0),
                                        kPi / 2));
    // The start vector points to 90 degrees and the sweep adds 90, which gives the end angle of
    // 180.
    auto ccw = takeOne<AcDbArc>();
    ASSERT_NE(ccw, nullptr);
    expectNear(ccw->center(), AcGePoint3d(1, 1, 0));
    EXPECT_NEAR(ccw->radius(), 2.0, kTol);
    EXPECT_NEAR(ccw->startAngle(), kPi / 2, kTol);
    EXPECT_NEAR(ccw->endAngle(), kPi, kTol);

    // The same start about -Z turns clockwise, to +X: in plan the arc runs from +X to +Y.
    EXPECT_FALSE(geometry().circularArc(AcGePoint3d(0, 0, 0), 2.0, -AcGeVector3d::kZAxis, AcGeVector3d(0, 1, 0),
                                        kPi / 2));
    auto cw = takeOne<AcDbArc>();
    ASSERT_NE(cw, nullptr);
    EXPECT_NEAR(cw->startAngle(), 0.0, kTol);
    EXPECT_NEAR(cw->endAngle(), kPi / 2, kTol);
    // The normal is +Z although the arc was given about -Z: the reversal is expressed by exchanged
    // ends, so the angles can be read in plan without looking at the normal.
    expectNear(cw->normal(), AcGeVector3d::kZAxis);

    // Through three points clockwise: (0,1) -> (1,0) -> (0,-1) is the right half circle.
    EXPECT_FALSE(geometry().circularArc(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, -1, 0)));
    auto half = takeOne<AcDbArc>();
    ASSERT_NE(half, nullptr);
    EXPECT_NEAR(half->radius(), 1.0, kTol);
    // The end angle is smaller than the start angle because the arc passes through 0 at (1, 0):
    // from 270 to 90 degrees is a sweep of 180. Code that subtracts the two has to add a full
    // turn.
    EXPECT_NEAR(half->startAngle(), 3 * kPi / 2, kTol);
    EXPECT_NEAR(half->endAngle(), kPi / 2, kTol);

    // Under a similarity the arc keeps its shape: ends at the images of the ends.
    geometry().pushModelTransform(similarity());
    EXPECT_FALSE(geometry().circularArc(AcGePoint3d(0, 0, 0), 1.0, AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0),
                                        kPi / 3));
    auto moved = takeOne<AcDbArc>();
    ASSERT_NE(moved, nullptr);
    AcGePoint3d start, end;
    moved->getStartPoint(start);
    moved->getEndPoint(end);
    // The ends are compared and not the angles, because the similarity turns the arc. It runs from
    // (11.732, 21, 3) to (10, 22, 3) about the centre (10, 20, 3) with radius 2.
    expectNear(start, similarity() * AcGePoint3d(1, 0, 0));
    expectNear(end, similarity() * AcGePoint3d(std::cos(kPi / 3), std::sin(kPi / 3), 0));
}

TEST_F(VdGiWorldGeometryTest, SectorsAndChordsAreClosedPolylinesOrWithFillSolidHatches)
{
    // The tangent of a quarter of the sweep: 90 degrees / 4 = 22.5 degrees, about 0.4142. It is
    // positive because the arc runs counter-clockwise.
    const double bulge = std::tan(kPi / 8); // a quarter circle
    EXPECT_FALSE(geometry().circularArc(AcGePoint3d(0, 0, 0), 1.0, AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0),
                                        kPi / 2, kAcGiArcSector));
    auto sector = takeOne<AcDbPolyline>();
    ASSERT_NE(sector, nullptr);
    EXPECT_TRUE(sector->isClosed());
    const auto corners = vertices(*sector);
    ASSERT_EQ(corners.size(), 3u);
    // The order is arc start, arc end, centre. The bulge therefore sits on vertex 0, the segment
    // from the arc's end to the centre is straight, and closing the polyline adds the second
    // radius.
    expectNear(corners[0], AcGePoint3d(1, 0, 0));
    expectNear(corners[1], AcGePoint3d(0, 1, 0));
    expectNear(corners[2], AcGePoint3d(0, 0, 0));
    double b = 0;
    sector->getBulgeAt(0, b);
    EXPECT_NEAR(b, bulge, kTol);
    sector->getBulgeAt(1, b);
    EXPECT_EQ(b, 0.0);

    EXPECT_FALSE(geometry().circularArc(AcGePoint3d(0, 0, 0), 1.0, AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0),
                                        kPi / 2, kAcGiArcChord));
    auto chord = takeOne<AcDbPolyline>();
    ASSERT_NE(chord, nullptr);
    EXPECT_TRUE(chord->isClosed());
    // Two vertices are enough: the first segment is the arc, and the closing segment back to the
    // start is the chord.
    EXPECT_EQ(chord->numVerts(), 2u);
    chord->getBulgeAt(0, b);
    EXPECT_NEAR(b, bulge, kTol);

    traits().setFillType(kAcGiFillAlways);
    EXPECT_FALSE(geometry().circularArc(AcGePoint3d(0, 0, 0), 1.0, AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0),
                                        kPi / 2, kAcGiArcSector));
    auto filled = takeOne<AcDbHatch>();
    ASSERT_NE(filled, nullptr);
    Adesk::Int32 type = 0;
    AcGePoint2dArray loop;
    AcGeDoubleArray bulges;
    ASSERT_EQ(filled->getLoopAt(0, type, loop, bulges), Acad::eOk);
    ASSERT_GE(bulges.length(), 1);
    EXPECT_NEAR(bulges[0], bulge, kTol);

    // A simple arc ignores the fill; an unknown arc type records nothing.
    EXPECT_FALSE(geometry().circularArc(AcGePoint3d(0, 0, 0), 1.0, AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0),
                                        kPi / 2, kAcGiArcSimple));
    // The fill set above is still in force here. An open arc encloses no area, so it is recorded
    // as an arc.
    EXPECT_NE(takeOne<AcDbArc>(), nullptr);
    EXPECT_FALSE(geometry().circularArc(AcGePoint3d(0, 0, 0), 1.0, AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0),
                                        kPi / 2, static_cast<AcGiArcType>(7)));
    // The call above answers false just like a recorded arc, so the empty context is what shows
    // that nothing was recorded.
    EXPECT_EQ(m_draw->entityCount(), 0);
}

// A circle or an arc cannot take a non-uniform scale; an ellipse on the same curve can.
TEST_F(VdGiWorldGeometryTest, CirclesAndArcsUnderANonUniformScaleBecomeEllipses)
{
    const AcGeMatrix3d m = stretch();
    geometry().pushModelTransform(m);
    EXPECT_FALSE(geometry().circle(AcGePoint3d(1, 1, 0), 2.0, AcGeVector3d::kZAxis));
    auto ellipse = takeOne<AcDbEllipse>();
    ASSERT_NE(ellipse, nullptr);
    expectNear(ellipse->center(), m * AcGePoint3d(1, 1, 0));
    EXPECT_NEAR(ellipse->majorAxis().length(), 6.0, kTol); // 2 stretched by 3
    // Fixes the direction of the major axis along x, the stretched one, and leaves its sign open,
    // since an ellipse with the opposite axis is the same curve.
    EXPECT_NEAR(std::fabs(ellipse->majorAxis().x), 6.0, kTol);
    EXPECT_NEAR(ellipse->minorAxis().length(), 2.0, kTol);
    EXPECT_NEAR(ellipse->radiusRatio(), 1.0 / 3.0, kTol);

    // Quarter arc from +X to +Y: ends at the images of (3,0) and (0,2) about the centre.
    EXPECT_FALSE(geometry().circularArc(AcGePoint3d(0, 0, 0), 1.0, AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0),
                                        kPi / 2));
    auto arc = takeOne<AcDbEllipse>();
    ASSERT_NE(arc, nullptr);
    AcGePoint3d start, end;
    ASSERT_EQ(arc->getStartPoint(start), Acad::eOk);
    ASSERT_EQ(arc->getEndPoint(end), Acad::eOk);
    // The ends go to (4, 2, 0) and (1, 3, 0). An ellipse of the right shape but swept the other
    // way would exchange them.
    expectNear(start, m * AcGePoint3d(1, 0, 0));
    expectNear(end, m * AcGePoint3d(0, 1, 0));
    // The middle of the quarter lies on the stretched circle.
    double startParam = 0, endParam = 0;
    arc->getStartParam(startParam);
    arc->getEndParam(endParam);
    AcGePoint3d middle;
    // An ellipse's parameter is the angle on the circle it is stretched from, so the mean of the
    // end parameters belongs to 45 degrees on the model's arc. Its point (0.7071, 0.7071) is
    // mapped to about (3.121, 2.707). This catches an arc that has the right ends but takes the
    // long way round.
    ASSERT_EQ(arc->getPointAtParam((startParam + endParam) / 2, middle), Acad::eOk);
    expectNear(middle, m * AcGePoint3d(std::sqrt(0.5), std::sqrt(0.5), 0));

    // A polyline with an arc: its line and its arc, the arc as an elliptical arc.
    AcDbPolyline bent;
    // The bulge of a polyline can describe circular arcs only, so under the non-uniform scale the
    // polyline cannot stay one entity. The test expects its segments one by one, in the order of
    // the vertices.
    bent.addVertexAt(0, AcGePoint2d(0, 0));
    bent.addVertexAt(1, AcGePoint2d(2, 0), 1.0); // a half circle about (3, 0) to (4, 0)
    bent.addVertexAt(2, AcGePoint2d(4, 0));
    EXPECT_FALSE(geometry().pline(bent));
    auto pieces = take();
    ASSERT_EQ(pieces.size(), 2u);
    const AcDbLine* line = AcDbLine::cast(pieces[0].get());
    const AcDbEllipse* half = AcDbEllipse::cast(pieces[1].get());
    ASSERT_NE(line, nullptr);
    ASSERT_NE(half, nullptr);
    // (2, 0, 0) goes to (7, 2, 0), which is also where the elliptical piece begins.
    expectNear(line->endPoint(), m * AcGePoint3d(2, 0, 0));
    half->getStartParam(startParam);
    half->getEndParam(endParam);
    half->getPointAtParam((startParam + endParam) / 2, middle);
    // Counter-clockwise from (2, 0): the middle of the half circle is (3, -1).
    expectNear(middle, m * AcGePoint3d(3, -1, 0));
    // The pieces are new entities, so each has to be given the current colour of the traits; the
    // polyline they come from was never coloured.
    EXPECT_EQ(half->colorIndex(), traits().color());
}

TEST_F(VdGiWorldGeometryTest, MeshesAndShellsMoveWithTheModelTransform)
{
    const AcGeMatrix3d m = similarity();
    geometry().pushModelTransform(m);
    // Stored row by row with the column running fastest, so the point of row r and column c has
    // the index 4r + c. The height 0.5 * c * r twists the surface; exchanged rows and columns
    // would show in the comparison.
    std::vector<AcGePoint3d> grid;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            grid.emplace_back(c, r, 0.5 * c * r);
    EXPECT_FALSE(geometry().mesh(3, 4, grid.data()));
    auto mesh = takeOne<AcDbPolygonMesh>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->mSize(), 3);
    EXPECT_EQ(mesh->nSize(), 4);
    EXPECT_FALSE(mesh->isMClosed());
    EXPECT_FALSE(mesh->isNClosed());
    const auto meshPoints = vertexPositions<AcDbPolygonMeshVertex>(mesh->vertexIterator());
    ASSERT_EQ(meshPoints.size(), grid.size());
    // The vertices come back in the order of the grid, which makes the comparison index by index
    // possible.
    for (std::size_t i = 0; i < grid.size(); ++i)
        expectNear(meshPoints[i], m * grid[i]);

    // 256 rows: one face per cell.
    std::vector<AcGePoint3d> strip;
    for (int r = 0; r < 256; ++r)
        for (int c = 0; c < 2; ++c)
            strip.emplace_back(c, r, 0);
    EXPECT_FALSE(geometry().mesh(256, 2, strip.data()));
    auto faces = take();
    // A grid of 256 by 2 points has (256 - 1) * (2 - 1) = 255 cells.
    ASSERT_EQ(faces.size(), 255u);
    const AcDbFace* last = AcDbFace::cast(faces.back().get());
    ASSERT_NE(last, nullptr);
    AcGePoint3d corner;
    last->getVertexAt(0, corner);
    // The last cell begins in row 254. Corner 2 is the one diagonally opposite, (1, 255), because
    // a face lists its corners around the cell; taken row by row, corner 2 would be (0, 255).
    expectNear(corner, m * AcGePoint3d(0, 254, 0));
    last->getVertexAt(2, corner);
    expectNear(corner, m * AcGePoint3d(1, 255, 0));

    const AcGePoint3d points[5] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                                   AcGePoint3d(0, 1, 0), AcGePoint3d(2, 2, 1)};
    // Each face is its number of corners followed by that many zero-based indices: a quad 0 1 2 3,
    // then a triangle 0 2 4. The 9 passed to shell() counts all entries of the list, not the
    // faces.
    const Adesk::Int32 faceList[9] = {4, 0, 1, 2, 3, 3, 0, 2, 4};
    EXPECT_FALSE(geometry().shell(5, points, 9, faceList));
    auto shell = takeOne<AcDbPolyFaceMesh>();
    ASSERT_NE(shell, nullptr);
    const auto shellPoints = vertexPositions<AcDbPolyFaceMeshVertex>(shell->vertexIterator());
    ASSERT_EQ(shellPoints.size(), 5u);
    expectNear(shellPoints[4], m * points[4]);
    std::vector<std::vector<Adesk::Int16>> records;
    AcDbObjectIterator* it = shell->vertexIterator();
    // Points and face records share one iterator; this pass picks out the face records, where the
    // one above took the points.
    for (it->start(); !it->done(); it->step())
        if (const AcDbFaceRecord* face = AcDbFaceRecord::cast(it->entity()))
        {
            std::vector<Adesk::Int16> numbers(4);
            for (Adesk::UInt16 k = 0; k < 4; ++k)
                face->getVertexAt(k, numbers[k]);
            records.push_back(numbers);
        }
    delete it;
    // Face records count vertices from 1, so each index grows by one: 0 2 4 becomes 1 3 5. The 0
    // in fourth place marks a triangle, which is why zero cannot name a vertex.
    EXPECT_EQ(records, (std::vector<std::vector<Adesk::Int16>>{{1, 2, 3, 4}, {1, 3, 5, 0}}));
}

TEST_F(VdGiWorldGeometryTest, ShellFacesOfOtherSizesOrOutsideTheVertexListAreSkipped)
{
    const AcGePoint3d points[4] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                                   AcGePoint3d(0, 1, 0)};
    // A pentagon, a hole (negative count), a triangle naming vertex 9, a cut-off face.
    const Adesk::Int32 faceList[] = {5, 0, 1, 2, 3, 0, -3, 0, 1, 2, 3, 0, 1, 9, 3, 0, 1, 2, 4, 0};
    EXPECT_FALSE(geometry().shell(4, points, sizeof(faceList) / sizeof(faceList[0]), faceList));
    auto shell = takeOne<AcDbPolyFaceMesh>();
    ASSERT_NE(shell, nullptr);
    int faces = 0;
    AcDbObjectIterator* it = shell->vertexIterator();
    for (it->start(); !it->done(); it->step())
        faces += AcDbFaceRecord::cast(it->entity()) != nullptr ? 1 : 0;
    delete it;
    EXPECT_EQ(faces, 1); // only the triangle (0, 1, 2)
}

TEST_F(VdGiWorldGeometryTest, TextsTakeTheStandardStyleOrARecordMatchingTheirStyle)
{
    const AcDbObjectId standard = AcDbSymbolUtilities::Services::textStyleStandardId(&m_db);
    geometry().pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0)));
    // This form names no style, so the text takes the database's standard one, and size, width and
    // slant come from the arguments. The direction (0, 1, 0) becomes a rotation of 90 degrees.
    EXPECT_FALSE(geometry().text(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 1, 0), 2.5, 0.8,
                                 0.1, L"ПК 12+40"));
    auto text = takeOne<AcDbText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textStyle(), standard);
    EXPECT_STREQ(text->textStringConst(), L"ПК 12+40");
    expectNear(text->position(), AcGePoint3d(101, 2, 0));
    EXPECT_NEAR(text->height(), 2.5, kTol);
    EXPECT_NEAR(text->widthFactor(), 0.8, kTol);
    EXPECT_NEAR(text->oblique(), 0.1, kTol);
    EXPECT_NEAR(text->rotation(), kPi / 2, kTol);
    geometry().popModelTransform();

    // Here the sizes come from the style and not from arguments: height 3.0, width factor 0.9 and
    // slant 0.2 are expected on the text. The length -1 below stands for the whole null-terminated
    // string.
    AcGiTextStyle style(L"txt.shx", L"", 3.0, 0.9, 0.2, 1.0, false, false, false, false, false);
    EXPECT_FALSE(geometry().text(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0), L"A", -1,
                                 false, style));
    auto styled = takeOne<AcDbText>();
    ASSERT_NE(styled, nullptr);
    EXPECT_NEAR(styled->height(), 3.0, kTol);
    EXPECT_NEAR(styled->widthFactor(), 0.9, kTol);
    EXPECT_NEAR(styled->oblique(), 0.2, kTol);
    const AcDbObjectId txt = styled->textStyle();
    {
        // The inner block closes the record before textStyleIdFor searches the table again, and
        // keeps the borrowed name pointer within the time the record is open.
        AcDbObjectPointer<AcDbTextStyleTableRecord> record(txt, AcDb::kForRead);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
        const ACHAR* name = nullptr;
        record->getName(name);
        // The record is named after the font file, in capitals and without its extension.
        EXPECT_STREQ(name, L"TXT");
    }
    // The same fonts and flags with other sizes: the same record.
    AcGiTextStyle bigger(L"TXT.SHX", L"", 9.0, 1.0, 0.0, 1.0, false, false, false, false, false);
    // Sizes belong to the text and not to the record, and the font name is compared without regard
    // to case; otherwise each text height would add another record to the table.
    EXPECT_EQ(VdGiWorldGeometry::textStyleIdFor(bigger), txt);
    // Backwards: another record, TXT(1); upside down as well: TXT(2).
    AcGiTextStyle backward(L"c:\\fonts\\txt.shx", L"", 3.0, 1.0, 0.0, 1.0, true, false, false, false, false);
    const AcDbObjectId first = VdGiWorldGeometry::textStyleIdFor(backward);
    EXPECT_NE(first, txt);
    // Asking again must find the record just made. If it added one, the flipped style below would
    // no longer be TXT(2).
    EXPECT_EQ(VdGiWorldGeometry::textStyleIdFor(backward), first);
    AcGiTextStyle flipped(L"txt.shx", L"", 3.0, 1.0, 0.0, 1.0, true, true, false, false, false);
    const AcDbObjectId second = VdGiWorldGeometry::textStyleIdFor(flipped);
    // Opened after the last call that may add a record: adding needs the table open for write,
    // which is refused while it is open for read.
    AcDbObjectPointer<AcDbTextStyleTable> table(m_db.textStyleTableId(), AcDb::kForRead);
    AcDbObjectId id;
    ASSERT_EQ(table->getAt(L"TXT(1)", id), Acad::eOk);
    // The name TXT is already taken by a record with other flags, so a number is added. The folder
    // in the backward style's font path does not reach the name.
    EXPECT_EQ(id, first);
    ASSERT_EQ(table->getAt(L"TXT(2)", id), Acad::eOk);
    EXPECT_EQ(id, second);
}

TEST_F(VdGiWorldGeometryTest, ConstructionLinesRunAlongTheirPoints)
{
    EXPECT_FALSE(geometry().ray(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    auto ray = takeOne<AcDbRay>();
    ASSERT_NE(ray, nullptr);
    // The base is the first point and the direction leads to the second, unlike the xline below,
    // whose direction leads from the second point to the first.
    expectNear(ray->basePoint(), AcGePoint3d(0, 0, 0));
    expectNear(ray->unitDir(), AcGeVector3d(1, 0, 0));

    geometry().pushModelTransform(similarity());
    EXPECT_FALSE(geometry().xline(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 3, 0)));
    auto xline = takeOne<AcDbXline>();
    ASSERT_NE(xline, nullptr);
    expectNear(xline->basePoint(), similarity() * AcGePoint3d(0, 0, 0));
    // From the second point towards the first: -Y, turned by 30 degrees.
    expectNear(xline->unitDir(), AcGeVector3d(std::sin(kPi / 6), -std::cos(kPi / 6), 0));

    // Two equal points give no direction. Both calls answer true and record nothing, where a zero
    // vector would otherwise have to be normalised.
    EXPECT_TRUE(geometry().xline(AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1)));
    EXPECT_TRUE(geometry().ray(AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1)));
    EXPECT_EQ(m_draw->entityCount(), 0);
}

TEST_F(VdGiWorldGeometryTest, PointsAreZeroLengthPolylines)
{
    const AcGePoint3d dots[2] = {AcGePoint3d(1, 2, 0), AcGePoint3d(3, 4, 5)};
    EXPECT_FALSE(geometry().polypoint(2, dots));
    auto entities = take();
    ASSERT_EQ(entities.size(), 2u);
    // The second point has z 5, so this also shows that the elevation is taken per point and not
    // shared by the whole call.
    const AcDbPolyline* second = AcDbPolyline::cast(entities[1].get());
    ASSERT_NE(second, nullptr);
    const auto ends = vertices(*second);
    ASSERT_EQ(ends.size(), 2u);
    expectNear(ends[0], dots[1]);
    expectNear(ends[1], dots[1]);
}

TEST_F(VdGiWorldGeometryTest, WholeEntitiesAreRecordedAsStampedCopies)
{
    AcDbPolyline source;
    source.addVertexAt(0, AcGePoint2d(0, 0), 0.5);
    source.addVertexAt(1, AcGePoint2d(4, 0));
    source.addVertexAt(2, AcGePoint2d(4, 3));
    // Different from the colour of the traits set next, so the check on the copy can tell which of
    // the two was used.
    source.setColorIndex(1);
    traits().setColor(4);
    geometry().pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 7)));
    EXPECT_FALSE(geometry().pline(source));
    auto copy = takeOne<AcDbPolyline>();
    ASSERT_NE(copy, nullptr);
    // The distinction matters for ownership: takeOne() deletes what it returns, and source lives
    // on the stack.
    EXPECT_NE(copy.get(), &source);
    EXPECT_EQ(copy->numVerts(), 3u);
    EXPECT_EQ(copy->elevation(), 7.0);
    EXPECT_EQ(copy->colorIndex(), 4);
    double bulge = 0;
    copy->getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 0.5);
    EXPECT_EQ(source.elevation(), 0.0); // the original is untouched

    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    // Whole entities answer the other way round from the primitives: true means drawn, and a null
    // drawable gives false, as the last check of this test shows.
    EXPECT_TRUE(geometry().draw(&line));
    auto drawn = takeOne<AcDbLine>();
    ASSERT_NE(drawn, nullptr);
    // The translation still pushed from above lifts the copy by 7; the line itself was given at z
    // 0.
    expectNear(drawn->endPoint(), AcGePoint3d(1, 1, 7));
    EXPECT_EQ(drawn->colorIndex(), 4);

    EXPECT_FALSE(geometry().draw(nullptr));
    EXPECT_EQ(m_draw->entityCount(), 0);
}

TEST_F(VdGiWorldGeometryTest, PrimitivesWithoutARecordedFormRecordNothing)
{
    AcGiPolyline description;
    // True tells the caller that the primitive was not taken. Nothing is collected between these
    // calls, so the single count at the end covers all of them.
    EXPECT_TRUE(geometry().polyline(description));
    EXPECT_TRUE(geometry().polyPolyline(1, &description));
    const AcGePoint3d square[4] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                                   AcGePoint3d(0, 1, 0)};
    const Adesk::UInt32 counts[1] = {4};
    EXPECT_TRUE(geometry().polyPolygon(1, counts, square));
    EXPECT_TRUE(geometry().rowOfDots(3, AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0)));
    EXPECT_TRUE(geometry().ellipticalArc(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2, 1, 0, kPi, 0));
    EXPECT_TRUE(geometry().edge(AcArray<AcGeCurve2d*>()));
    EXPECT_EQ(m_draw->entityCount(), 0);
}

TEST_F(VdGiWorldGeometryTest, ClipBoundariesNeedANormalAndTwoPoints)
{
    // The two conditions are tested one at a time: first two good points with a zero normal, then
    // a good normal with a single point.
    AcGiClipBoundary boundary;
    boundary.m_vNormal = AcGeVector3d(0, 0, 0);
    boundary.m_aptPoints.append(AcGePoint2d(0, 0));
    boundary.m_aptPoints.append(AcGePoint2d(10, 10));
    EXPECT_FALSE(geometry().pushClipBoundary(&boundary));
    boundary.m_vNormal = AcGeVector3d::kZAxis;
    // A copy, because boundary has to keep both points: it is pushed later in the test as the
    // rectangle from (0, 0) to (10, 10).
    AcGiClipBoundary single = boundary;
    single.m_aptPoints.setLogicalLength(1);
    EXPECT_FALSE(geometry().pushClipBoundary(&single));
    EXPECT_FALSE(geometry().pushClipBoundary(nullptr));
    geometry().popClipBoundary(); // an empty stack: nothing happens

    // Without a boundary a ray is a construction line; under one it is drawn as a long line,
    // cut where it leaves the boundary.
    EXPECT_TRUE(geometry().pushClipBoundary(&boundary));
    // The ray starts inside at (1, 1) and runs along +X, so it is cut at the right edge, x = 10.
    // The result is a finite plan polyline, since a ray entity has no end to cut.
    EXPECT_FALSE(geometry().ray(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 1, 0)));
    auto line = takeOne<AcDbPolyline>();
    ASSERT_NE(line, nullptr);
    const auto ends = vertices(*line);
    ASSERT_EQ(ends.size(), 2u);
    expectNear(ends[0], AcGePoint3d(1, 1, 0));
    expectNear(ends[1], AcGePoint3d(10, 1, 0));
    geometry().popClipBoundary();
    EXPECT_FALSE(geometry().ray(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 1, 0)));
    EXPECT_NE(takeOne<AcDbRay>(), nullptr);
    // A boundary left on the stack is freed with the context (the sanitizer checks this).
    EXPECT_TRUE(geometry().pushClipBoundary(&boundary));
}
// Independent truth: what the host displays of the drawing equals what it displays of the
// entities recorded from it.
TEST_F(VdGiWorldGeometryTest, TheRecordedEntitiesDisplayAsTheDrawingItself)
{
    Sketch sketch;
    vdhost::GiDisplayList direct;
    vdhost::GiDisplayContext directContext(direct);
    // Both contexts get the same deviation, so curves that are sampled are split alike and their
    // points can be compared.
    directContext.setDeviation(0.01);
    directContext.draw(&sketch);

    sketch.worldDraw(m_draw.get());
    const auto entities = take();
    // One entity for each primitive of the sketch: polyline, circle, arc and text.
    ASSERT_EQ(entities.size(), 4u);
    vdhost::GiDisplayList replayed;
    vdhost::GiDisplayContext replayContext(replayed);
    replayContext.setDeviation(0.01);
    // No transform is pushed for the replay: the entities already hold world coordinates and the
    // colour 3 that piecesOf checks. A transform or a colour lost in recording would show up here.
    for (const auto& entity : entities)
        replayContext.draw(entity.get());

    const auto expected = piecesOf(direct);
    const auto actual = piecesOf(replayed);
    // Fatal, because the loop below indexes both lists by the length of the expected one.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(actual[i].first, expected[i].first);
        ASSERT_EQ(actual[i].second.size(), expected[i].second.size()) << "piece " << i;
        for (std::size_t k = 0; k < expected[i].second.size(); ++k)
            expectNear(actual[i].second[k], expected[i].second[k]);
    }
}
} // namespace
} // namespace vdGiWorldGeometryTest
