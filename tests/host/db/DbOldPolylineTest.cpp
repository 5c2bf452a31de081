/*
 * Checks the old-style 2-D and 3-D polylines, whose vertices are entities of their own, against
 * values worked out by hand. Two small shapes, hook() and bend(), supply the geometry for much of
 * it. A polyline outside a database gives its vertices out as pointers with null ids; once it is
 * in model space and closed, they are database objects that must be opened by id, and vertices2d()
 * handles both. Tests of ownership, erasing, undo and drawing files use a fixture that makes its
 * database the working one. The listing test collects its text through a replaceable sink and a
 * string at file scope.
 */
#include "db/AcDb2dPolyline.h"
#include "db/AcDb2dVertex.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbSequenceEnd.h"
#include "db/AcDbSpline.h"
#include "db/DbListOutput.h"
#include "db/DbUndo.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include "TempFolder.h"
#include "WorkingDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace dbOldPolylineTest
{
namespace
{

constexpr double kPi = std::numbers::pi;

// Compares the three coordinates separately so that a failure names the one that is off. The loop
// form makes it a single statement, and p is evaluated three times, so it should be a plain value
// without side effects.
#define EXPECT_VERTEX_NEAR(p, ex, ey, ez)                                                                     \
    do                                                                                                       \
    {                                                                                                        \
        EXPECT_NEAR((p).x, (ex), 1e-9);                                                                      \
        EXPECT_NEAR((p).y, (ey), 1e-9);                                                                      \
        EXPECT_NEAR((p).z, (ez), 1e-9);                                                                      \
    } while (false)

// An open 2-D polyline: (0,0) -> (10,0), a half circle bulging right to (10,10) (centre (10,5),
// radius 5), then to (0,10).
std::unique_ptr<AcDb2dPolyline> hook(double elevation = 0.0)
{
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(10, 0, 0));
    points.append(AcGePoint3d(10, 10, 0));
    points.append(AcGePoint3d(0, 10, 0));
    // A bulge belongs to the vertex where its segment starts and is the tangent of a quarter of
    // the arc's angle: 1 = tan(45 deg) gives 180 degrees. Positive turns counterclockwise, so the
    // arc from (10,0) to (10,10) passes through (15,5). The last entry matters only once the
    // polyline is closed.
    AcGeDoubleArray bulges;
    bulges.append(0.0);
    bulges.append(1.0);
    bulges.append(0.0);
    bulges.append(0.0);
    return std::make_unique<AcDb2dPolyline>(AcDb::k2dSimplePoly, points, elevation, Adesk::kFalse, 0.0, 0.0,
                                            &bulges);
}

// The vertices as (world point, bulge), through the iterator the way callers walk them.
struct VertexView
{
    AcGePoint3d point;
    double bulge;
};

// Collects the vertices in order, whether or not the polyline is resident. Positions go through
// the polyline because a vertex stores them in the polyline's plane, and only the polyline knows
// the normal.
std::vector<VertexView> vertices2d(const AcDb2dPolyline& polyline)
{
    std::vector<VertexView> out;
    std::unique_ptr<AcDbObjectIterator> it(polyline.vertexIterator());
    for (it->start(); !it->done(); it->step())
    {
        AcDb2dVertex* vertex = nullptr;
        bool opened = false;
        // A null id means the vertex is not a database object, so the iterator's pointer is used
        // directly. Otherwise the vertex is opened by id and has to be closed again; opened keeps
        // the two cases apart.
        if (it->objectId().isNull())
            vertex = AcDb2dVertex::cast(it->entity());
        else
            opened = acdbOpenObject(vertex, it->objectId(), AcDb::kForRead) == Acad::eOk;
        // A vertex that can't be reached ends the walk. The result is then too short, which the
        // callers' size checks bring out.
        if (vertex == nullptr)
            break;
        out.push_back({polyline.vertexPosition(*vertex), vertex->bulge()});
        if (opened)
            vertex->close();
    }
    return out;
}

// The curves returned by splitting, offsetting and exploding belong to the caller. They are cast
// to AcDbEntity because a void pointer can't be deleted. The array is emptied as well, so that it
// can be used for another call without stale pointers.
void deleteAll(AcDbVoidPtrArray& pieces)
{
    for (int i = 0; i < pieces.length(); ++i)
        delete static_cast<AcDbEntity*>(pieces[i]);
    pieces.setLogicalLength(0);
}

// Declared early because the drawing file test uses it ahead of its definition further down, next
// to the 3-D tests.
std::unique_ptr<AcDb3dPolyline> bend();

// For the tests that need resident polylines. Its database is the working one for the length of a
// test, and the earlier setting is put back before the database is destroyed.
class DbOldPolylineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    // Adds the entity to model space and returns its id. The block record is closed again but the
    // entity stays open for write, so the test must close it before opening it by id. From here on
    // the database owns it.
    AcDbObjectId append(AcDbEntity* entity)
    {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        return id;
    }

    // Built with the default arguments, because append() needs the model space that comes with a
    // default drawing.
    AcDbDatabase db;

private:
    AcDbDatabase* m_previous = nullptr;
};
} // namespace

// --- 2-D polyline: the curve protocol against hand computation --------------------------------

TEST(Db2dPolylineCurveTest, ParametersPointsAndDistancesOfStraightAndBulgedSegments)
{
    auto polyline = hook();
    double start = -1, end = -1;
    EXPECT_EQ(polyline->getStartParam(start), Acad::eOk);
    EXPECT_EQ(polyline->getEndParam(end), Acad::eOk);
    EXPECT_EQ(start, 0.0);
    // Four vertices in an open polyline make three segments. Whole parameters fall on the
    // vertices, so the range is 0 to 3.
    EXPECT_EQ(end, 3.0);

    // Each row is checked in both directions. For instance 2.25 is a quarter of the way from
    // (10,10) to (0,10): x is 7.5, and the distance is 10 for the first line, 5 pi for the arc and
    // 2.5 more.
    struct Case
    {
        double param;
        double x, y;
        double dist;
    };
    // The arc's middle is (15,5); the arc is 5 pi long.
    for (const Case& c : {Case{0.0, 0, 0, 0}, Case{0.5, 5, 0, 5}, Case{1.0, 10, 0, 10},
                          Case{1.5, 15, 5, 10 + 2.5 * kPi}, Case{2.0, 10, 10, 10 + 5 * kPi},
                          Case{2.25, 7.5, 10, 12.5 + 5 * kPi}, Case{3.0, 0, 10, 20 + 5 * kPi}})
    {
        AcGePoint3d p;
        // Starting at -1 keeps an output that was never written from matching the rows whose
        // expected value is 0.
        double dist = -1, param = -1;
        EXPECT_EQ(polyline->getPointAtParam(c.param, p), Acad::eOk) << c.param;
        EXPECT_VERTEX_NEAR(p, c.x, c.y, 0);
        EXPECT_EQ(polyline->getDistAtParam(c.param, dist), Acad::eOk);
        EXPECT_NEAR(dist, c.dist, 1e-9) << c.param;
        EXPECT_EQ(polyline->getParamAtDist(c.dist, param), Acad::eOk);
        EXPECT_NEAR(param, c.param, 1e-9);
        EXPECT_EQ(polyline->getParamAtPoint(AcGePoint3d(c.x, c.y, 0), param), Acad::eOk);
        EXPECT_NEAR(param, c.param, 1e-9);
    }
    double param = 0;
    // (5,5) lies inside the shape and not on the curve. The call must refuse it and not answer
    // with the nearest parameter.
    EXPECT_EQ(polyline->getParamAtPoint(AcGePoint3d(5, 5, 0), param), Acad::eInvalidInput);

    // Derivatives per unit parameter: the chord on a line, r * sweep along the tangent on the arc.
    AcGeVector3d d;
    EXPECT_EQ(polyline->getFirstDeriv(0.5, d), Acad::eOk);
    EXPECT_VERTEX_NEAR(AcGePoint3d::kOrigin + d, 10, 0, 0);
    EXPECT_EQ(polyline->getFirstDeriv(1.5, d), Acad::eOk);
    // At the arc's middle the tangent points along +Y. Its length is the radius 5 times the sweep
    // pi, because one unit of parameter covers the whole half circle.
    EXPECT_VERTEX_NEAR(AcGePoint3d::kOrigin + d, 0, 5 * kPi, 0);

    AcGePoint3d nearest;
    // The point lies 3 above the plane and to the right of the arc. The height drops out, and the
    // nearest point is the arc's middle.
    EXPECT_EQ(polyline->getClosestPointTo(AcGePoint3d(20, 5, 3), nearest), Acad::eOk);
    EXPECT_VERTEX_NEAR(nearest, 15, 5, 0);

    // Closed by the chord (0,10)-(0,0): the square and the half disc.
    double area = 0;
    EXPECT_EQ(polyline->getArea(area), Acad::eOk);
    // The square gives 10 x 10 = 100 and the half disc of radius 5 gives 25 pi / 2 = 12.5 pi.
    EXPECT_NEAR(area, 100 + 12.5 * kPi, 1e-9);
}

TEST(Db2dPolylineCurveTest, ElevationAndNormalPlaceTheVerticesInTheirPlane)
{
    // Normal -Z: the ECS x axis is -X (arbitrary-axis rule), so (10, 0) lies at world (-10, 0, -2).
    auto polyline = hook(2.0);
    // Changing the normal keeps the stored plane coordinates and elevation and moves the world
    // points. The plane's y axis is still +Y, so only x and z change sign.
    EXPECT_EQ(polyline->setNormal(AcGeVector3d(0, 0, -1)), Acad::eOk);
    const std::vector<VertexView> v = vertices2d(*polyline);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_VERTEX_NEAR(v[1].point, -10, 0, -2);
    AcGePoint3d p;
    EXPECT_EQ(polyline->getPointAtParam(1.5, p), Acad::eOk);
    // The arc's middle is (15,5) in the plane at elevation 2. With x and z turned round that is
    // (-15,5,-2), so the arc follows the normal just as the vertices do.
    EXPECT_VERTEX_NEAR(p, -15, 5, -2);
}

TEST(Db2dPolylineCurveTest, OffsetsKeepTheArcOnBothSides)
{
    auto polyline = hook();
    for (const double d : {1.0, -1.0})
    {
        AcDbVoidPtrArray curves;
        ASSERT_EQ(polyline->getOffsetCurves(d, curves), Acad::eOk) << d;
        ASSERT_GE(curves.length(), 1);
        auto* offset = AcDb2dPolyline::cast(static_cast<AcDbEntity*>(curves[0]));
        ASSERT_NE(offset, nullptr);
        // The arc's middle moves along the radius from (15,5): to radius 5 + d or 5 - d.
        AcGePoint3d middle;
        double param = 0;
        AcGePoint3d onArc;
        // Seen from far out on the right, the closest point of the offset is the middle of its
        // arc. Going through the parameter and back also shows that the found point counts as
        // lying on the curve.
        offset->getClosestPointTo(AcGePoint3d(30, 5, 0), onArc);
        EXPECT_EQ(offset->getParamAtPoint(onArc, param), Acad::eOk);
        offset->getPointAtParam(param, middle);
        const double radius = middle.distanceTo(AcGePoint3d(10, 5, 0));
        // Either radius is accepted for either sign, so the test does not settle which side a
        // positive distance means.
        EXPECT_TRUE(std::fabs(radius - 4.0) < 1e-9 || std::fabs(radius - 6.0) < 1e-9) << radius;
        // A real arc keeps a large bulge at one vertex. An offset cut into short chords could pass
        // the radius check but not this one.
        bool bulged = false;
        for (const VertexView& v : vertices2d(*offset))
            bulged = bulged || std::fabs(v.bulge) > 0.5;
        EXPECT_TRUE(bulged);
        deleteAll(curves);
    }
}

TEST(Db2dPolylineCurveTest, SplitPiecesKeepPartialArcs)
{
    auto polyline = hook();
    AcGeDoubleArray params;
    // The parameters are given in falling order on purpose. The pieces must still come in curve
    // order: 0 to 0.5, 0.5 to 1.5 and 1.5 to 3.
    params.append(1.5);
    params.append(0.5);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(polyline->getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 3);
    auto* middle = AcDb2dPolyline::cast(static_cast<AcDbEntity*>(pieces[1]));
    ASSERT_NE(middle, nullptr);
    const std::vector<VertexView> v = vertices2d(*middle);
    // The middle piece runs from halfway along the first line, over the corner at (10,0), to the
    // top of the arc's first quarter, which makes three vertices.
    ASSERT_EQ(v.size(), 3u);
    EXPECT_VERTEX_NEAR(v[0].point, 5, 0, 0);
    EXPECT_VERTEX_NEAR(v[1].point, 10, 0, 0);
    EXPECT_VERTEX_NEAR(v[2].point, 15, 5, 0);
    // A quarter circle: bulge tan(90 deg / 4).
    EXPECT_NEAR(v[1].bulge, std::tan(kPi / 8), 1e-9);
    deleteAll(pieces);
}

TEST(Db2dPolylineCurveTest, MirrorKeepsTheNormalAndTurnsTheArcRound)
{
    auto polyline = hook();
    // The plane's normal is the x axis, so the mirroring turns x into -x and leaves y and z alone.
    const AcGeMatrix3d mirror =
        AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
    ASSERT_EQ(polyline->transformBy(mirror), Acad::eOk);
    // The normal stays +Z where a mirroring could also have turned it over. The reversed direction
    // of the arc must then show in the bulge, which goes from 1 to -1.
    EXPECT_VERTEX_NEAR(AcGePoint3d::kOrigin + polyline->normal(), 0, 0, 1);
    AcGePoint3d p;
    EXPECT_EQ(polyline->getPointAtParam(1.5, p), Acad::eOk);
    EXPECT_VERTEX_NEAR(p, -15, 5, 0);
    EXPECT_NEAR(vertices2d(*polyline)[1].bulge, -1.0, 1e-12);

    // Scaling by 2 about the origin doubles widths and lengths; a non-uniform scaling of an arc is
    // refused and changes nothing.
    ASSERT_EQ(polyline->setConstantWidth(0.5), Acad::eOk);
    ASSERT_EQ(polyline->transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
    double width = 0;
    EXPECT_EQ(polyline->constantWidth(width), Acad::eOk);
    EXPECT_NEAR(width, 1.0, 1e-12);
    AcGeMatrix3d stretch;
    // A default matrix is the identity, so this stretches x alone by 3. The half circle would
    // become part of an ellipse, which a bulge can't describe.
    stretch.entry[0][0] = 3.0;
    EXPECT_EQ(polyline->transformBy(stretch), Acad::eNotApplicable);
    EXPECT_EQ(polyline->getPointAtParam(1.5, p), Acad::eOk);
    // The arc's middle went from (15,5) to (-15,5) in the mirroring and to (-30,10) in the
    // doubling. Finding it there shows that the refused stretch left no half-applied change.
    EXPECT_VERTEX_NEAR(p, -30, 10, 0);
}

TEST(Db2dPolylineCurveTest, ExplodeGivesLinesAndTheArcWithThePolylinesProperties)
{
    auto polyline = hook();
    polyline->setColorIndex(3);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(polyline->explode(pieces), Acad::eOk);
    // One piece per segment: line, arc, line.
    ASSERT_EQ(pieces.length(), 3);
    double total = 0;
    for (int i = 0; i < pieces.length(); ++i)
    {
        // Lines and the arc are measured through their common base class. The distance at the end
        // parameter is the whole length, and the sum must equal that of the polyline.
        auto* curve = AcDbCurve::cast(static_cast<AcDbEntity*>(pieces[i]));
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->colorIndex(), 3);
        double end = 0, length = 0;
        curve->getEndParam(end);
        curve->getDistAtParam(end, length);
        total += length;
    }
    EXPECT_NEAR(total, 20 + 5 * kPi, 1e-9);
    deleteAll(pieces);
}

TEST(Db2dPolylineCurveTest, ExtentsReachTheArcsOutermostPoint)
{
    auto polyline = hook();
    AcDbExtents extents;
    ASSERT_EQ(polyline->getGeomExtents(extents), Acad::eOk);
    EXPECT_VERTEX_NEAR(extents.minPoint(), 0, 0, 0);
    // The vertices reach only x = 10. The box has to follow the arc out to 15, or the bulge would
    // stick out of it.
    EXPECT_VERTEX_NEAR(extents.maxPoint(), 15, 10, 0);
}

// --- Vertices: resident and not -------------------------------------------------------------

TEST(DbObjectIteratorTest, WalksBothWaysAndSeeks)
{
    auto polyline = hook();
    std::unique_ptr<AcDbObjectIterator> it(polyline->vertexIterator());
    std::vector<AcDbEntity*> forward;
    for (it->start(); !it->done(); it->step())
    {
        // This polyline is in no database, so its vertices have no ids and can be told apart only
        // by pointer.
        EXPECT_TRUE(it->objectId().isNull());
        forward.push_back(it->entity());
    }
    ASSERT_EQ(forward.size(), 4u);
    std::vector<AcDbEntity*> backward;
    // The true argument starts at the last vertex and steps towards the first. The same iterator
    // is used again, so start() must work after a finished walk.
    for (it->start(true); !it->done(); it->step(true))
        backward.push_back(it->entity());
    EXPECT_EQ(backward, std::vector<AcDbEntity*>(forward.rbegin(), forward.rend()));
    EXPECT_EQ(it->seek(forward[2]), Acad::eOk);
    EXPECT_EQ(it->entity(), forward[2]);
    // A vertex the polyline doesn't own, and below it the null id, can't be found, so seek must
    // refuse both.
    AcDb2dVertex stranger;
    EXPECT_EQ(it->seek(&stranger), Acad::eInvalidInput);
    EXPECT_EQ(it->seek(AcDbObjectId()), Acad::eInvalidInput);
}

TEST_F(DbOldPolylineTest, AResidentPolylineOwnsItsVerticesAsObjects)
{
    // The polyline goes into the database empty, and only then gets its vertices. Because it is
    // already resident, each vertex becomes a database object with an id in the appendVertex call
    // itself.
    auto* polyline = new AcDb2dPolyline();
    const AcDbObjectId id = append(polyline);
    AcDbObjectId first, second;
    auto* v1 = new AcDb2dVertex(AcGePoint3d(1, 2, 0));
    auto* v2 = new AcDb2dVertex(AcGePoint3d(4, 6, 0));
    ASSERT_EQ(polyline->appendVertex(first, v1), Acad::eOk);
    ASSERT_EQ(polyline->appendVertex(second, v2), Acad::eOk);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(v1->ownerId(), id);
    // The appended vertices come back open for write, as appended entities do.
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(object, second, AcDb::kForRead), Acad::eWasOpenForWrite);
    // The vertices are closed before the polyline is read again, since the iteration and the
    // length calculation need to reach them.
    v1->close();
    v2->close();
    polyline->close();

    AcDb2dPolyline* read = nullptr;
    ASSERT_EQ(acdbOpenObject(read, id, AcDb::kForRead), Acad::eOk);
    std::unique_ptr<AcDbObjectIterator> it(read->vertexIterator());
    std::vector<AcDbObjectId> ids;
    for (it->start(); !it->done(); it->step())
        ids.push_back(it->objectId());
    EXPECT_EQ(ids, (std::vector<AcDbObjectId>{first, second}));
    double length = 0;
    EXPECT_EQ(read->getDistAtParam(1.0, length), Acad::eOk);
    // From (1,2) to (4,6) the steps are 3 and 4, so the only segment is 5 long.
    EXPECT_NEAR(length, 5.0, 1e-12);
    AcDbSequenceEnd* end = nullptr;
    // The record that ends the vertex list is an object too, owned by the polyline. It is opened
    // through the polyline and closed like any other.
    ASSERT_EQ(read->openSequenceEnd(end, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(end->ownerId(), id);
    end->close();
    read->close();
}

TEST_F(DbOldPolylineTest, VerticesMadeBeforeTheAppendMoveIntoTheDatabaseWhenThePolylineCloses)
{
    // release() gives up the pointer because the append passes ownership to the database. Keeping
    // it in the unique_ptr would delete the polyline twice.
    auto* polyline = hook().release();
    const AcDbObjectId id = append(polyline);
    // This is the step under test: the four vertices were made before the polyline had a database,
    // and closing it turns them into objects with ids and the polyline as owner.
    polyline->close();

    AcDb2dPolyline* read = nullptr;
    ASSERT_EQ(acdbOpenObject(read, id, AcDb::kForRead), Acad::eOk);
    std::unique_ptr<AcDbObjectIterator> it(read->vertexIterator());
    int count = 0;
    for (it->start(); !it->done(); it->step(), ++count)
    {
        ASSERT_FALSE(it->objectId().isNull());
        AcDbObject* vertex = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(vertex, it->objectId(), AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(vertex->ownerId(), id);
        vertex->close();
    }
    EXPECT_EQ(count, 4);
    AcGePoint3d p;
    EXPECT_EQ(read->getPointAtParam(1.5, p), Acad::eOk);
    EXPECT_VERTEX_NEAR(p, 15, 5, 0);

    // A vertex changed through its own open changes the polyline's geometry.
    it->start();
    it->step();
    // The id is taken while the polyline is open. The polyline is then closed, so the vertex is
    // changed entirely on its own.
    const AcDbObjectId secondId = it->objectId();
    read->close();
    AcDb2dVertex* vertex = nullptr;
    ASSERT_EQ(acdbOpenObject(vertex, secondId, AcDb::kForWrite), Acad::eOk);
    vertex->setBulge(0.0);
    vertex->close();
    ASSERT_EQ(acdbOpenObject(read, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(read->getPointAtParam(1.5, p), Acad::eOk);
    // With the bulge at 0 the second segment is the straight line from (10,0) to (10,10), so its
    // middle moves from (15,5) to (10,5). A polyline that kept its earlier geometry would still
    // answer (15,5).
    EXPECT_VERTEX_NEAR(p, 10, 5, 0);
    read->close();
}

// A 3-D polyline made from a long run of points keeps each point in its place, in memory and
// once its vertices are objects of the drawing.
TEST_F(DbOldPolylineTest, APolylineMadeFromManyPointsKeepsThemInOrder)
{
    constexpr int kPoints = 3000;
    // x and z change with every index, so no two points are alike and any exchanged or repeated
    // vertex is noticed.
    const auto pointAt = [](int i) { return AcGePoint3d(i * 0.5, (i * 7) % 13, -0.25 * i); };
    AcGePoint3dArray points;
    for (int i = 0; i < kPoints; ++i)
        points.append(pointAt(i));
    auto* polyline = new AcDb3dPolyline(AcDb::k3dSimplePoly, points, Adesk::kFalse);
    // Captures the polyline pointer by reference, so the same check works again after the pointer
    // has been set by the second open. The ASSERT macros inside leave the lambda and not the whole
    // test.
    const auto expectInOrder = [&](const char* where)
    {
        std::unique_ptr<AcDbObjectIterator> it(polyline->vertexIterator());
        int i = 0;
        for (it->start(); !it->done(); it->step(), ++i)
        {
            AcGePoint3d position;
            if (it->objectId().isNull())
            {
                const auto* vertex = AcDb3dPolylineVertex::cast(it->entity());
                ASSERT_NE(vertex, nullptr) << where << " " << i;
                position = vertex->position();
            }
            else
            {
                AcDb3dPolylineVertex* vertex = nullptr;
                ASSERT_EQ(acdbOpenObject(vertex, it->objectId(), AcDb::kForRead), Acad::eOk) << where << " " << i;
                position = vertex->position();
                vertex->close();
            }
            // Stops at the first vertex out of place, because after one shift all the following
            // ones would be reported too.
            if (position != pointAt(i))
            {
                ADD_FAILURE() << where << ": vertex " << i << " out of place";
                return;
            }
        }
        // Points missing at the end would not show in the comparison of positions, so the number
        // of steps is checked as well.
        EXPECT_EQ(i, kPoints) << where;
    };
    expectInOrder("in memory");
    const AcDbObjectId id = append(polyline);
    polyline->close();
    ASSERT_EQ(acdbOpenObject(polyline, id, AcDb::kForRead), Acad::eOk);
    expectInOrder("in the drawing");
    polyline->close();
}

TEST_F(DbOldPolylineTest, ErasingThePolylineErasesItsVertices)
{
    auto* polyline = hook().release();
    const AcDbObjectId id = append(polyline);
    polyline->close();
    AcDb2dPolyline* write = nullptr;
    ASSERT_EQ(acdbOpenObject(write, id, AcDb::kForWrite), Acad::eOk);
    // The ids are collected before the erase, while the list can still be walked, and they stay
    // usable for asking about the state afterwards.
    std::vector<AcDbObjectId> ids;
    std::unique_ptr<AcDbObjectIterator> it(write->vertexIterator());
    for (it->start(); !it->done(); it->step())
        ids.push_back(it->objectId());
    ASSERT_EQ(write->erase(), Acad::eOk);
    write->close();
    for (const AcDbObjectId v : ids)
        EXPECT_TRUE(v.isErased());
}

TEST_F(DbOldPolylineTest, ADrawingFileKeepsTheVerticesAsObjectsOfThePolyline)
{
    auto* polyline = hook().release();
    const AcDbObjectId id = append(polyline);
    // Handles are saved in the file, while ids belong to the running process. The handle is
    // therefore what leads to the same polyline in the second database.
    AcDbHandle handle;
    polyline->getAcDbHandle(handle);
    polyline->close();
    auto* bent = bend().release();
    const AcDbObjectId bentId = append(bent);
    AcDbHandle bentHandle;
    bent->getAcDbHandle(bentHandle);
    bent->close();

    TempFolder folder("vd-oldpoly");
    const std::wstring path = (folder.path() / "polylines.vdw").wstring();
    ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
    // The first argument asks for no default contents, since reading the file is what fills this
    // database.
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(path.c_str()), Acad::eOk);

    AcDbObjectId readId;
    ASSERT_EQ(read.getAcDbObjectId(readId, false, handle), Acad::eOk);
    AcDb2dPolyline* polyline2d = nullptr;
    ASSERT_EQ(acdbOpenObject(polyline2d, readId, AcDb::kForRead), Acad::eOk);
    const std::vector<VertexView> v = vertices2d(*polyline2d);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_VERTEX_NEAR(v[3].point, 0, 10, 0);
    // Compared exactly: the bulge is stored as a full double, so the file must give back the same
    // value.
    EXPECT_EQ(v[1].bulge, 1.0);
    std::unique_ptr<AcDbObjectIterator> it(polyline2d->vertexIterator());
    // The iterator is asked without a call of start(), so it has to stand on the first vertex from
    // the moment it is made.
    EXPECT_FALSE(it->objectId().isNull());
    polyline2d->close();

    ASSERT_EQ(read.getAcDbObjectId(readId, false, bentHandle), Acad::eOk);
    AcDb3dPolyline* polyline3d = nullptr;
    ASSERT_EQ(acdbOpenObject(polyline3d, readId, AcDb::kForRead), Acad::eOk);
    double length = 0;
    EXPECT_EQ(polyline3d->getDistAtParam(2.0, length), Acad::eOk);
    // The segments are 5 and 12 long, so a distance of 17 at parameter 2 shows that all three
    // vertices came back in order.
    EXPECT_NEAR(length, 17.0, 1e-12);
    polyline3d->close();
    static_cast<void>(id);
    static_cast<void>(bentId);
}

TEST_F(DbOldPolylineTest, AHandedOverPolylineLeavesNoReactorBehind)
{
    auto* polyline = hook().release();
    const AcDbObjectId id = append(polyline);
    auto* other = new AcDb3dPolyline();
    // The polyline still holds vertices that were made before it had a database when it gives its
    // id away. eObjectToBeDeleted is the success value, and the old object is deleted at once.
    ASSERT_EQ(polyline->handOverTo(other), Acad::eObjectToBeDeleted);
    delete polyline;
    // Closing the object that took the id over must not reach the deleted polyline's list.
    EXPECT_EQ(other->close(), Acad::eOk);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
    // The id now reaches the object that took it over, and that object can be closed and opened
    // normally.
    EXPECT_EQ(object, other);
    object->close();
}

TEST_F(DbOldPolylineTest, UndoTakesAnAppendedVertexAwayAndRedoBringsItBack)
{
    auto* polyline = hook().release();
    const AcDbObjectId id = append(polyline);
    polyline->close();

    // Opens the polyline afresh on each call, so nothing is remembered between undo and redo. It
    // also requires the end parameter to be one less than the number of vertices, so geometry that
    // lags behind the vertex list is noticed.
    auto count = [&]()
    {
        AcDb2dPolyline* read = nullptr;
        EXPECT_EQ(acdbOpenObject(read, id, AcDb::kForRead), Acad::eOk);
        const size_t n = vertices2d(*read).size();
        double end = 0;
        read->getEndParam(end);
        EXPECT_EQ(end, static_cast<double>(n - 1));
        read->close();
        return n;
    };
    // Everything from opening the polyline to closing it lies inside one group, so a single undo
    // takes back both the new vertex object and the change to the list.
    vdhost::beginUndoGroup(&db);
    AcDb2dPolyline* write = nullptr;
    ASSERT_EQ(acdbOpenObject(write, id, AcDb::kForWrite), Acad::eOk);
    auto* vertex = new AcDb2dVertex(AcGePoint3d(-5, 10, 0));
    ASSERT_EQ(write->appendVertex(vertex), Acad::eOk);
    // The vertex comes back open because the polyline is resident. It is closed before the group
    // ends and before count() tries to open it.
    vertex->close();
    write->close();
    vdhost::endUndoGroup(&db);
    EXPECT_EQ(count(), 5u);

    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(count(), 4u);
    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(count(), 5u);
}

// --- Filing ----------------------------------------------------------------------------------

TEST_F(DbOldPolylineTest, CloneOfAResidentPolylineCarriesItsOwnVertices)
{
    auto* polyline = hook().release();
    polyline->setDefaultStartWidth(0.25);
    const AcDbObjectId id = append(polyline);
    polyline->close();
    AcDb2dPolyline* read = nullptr;
    ASSERT_EQ(acdbOpenObject(read, id, AcDb::kForRead), Acad::eOk);
    // The clone belongs to no database, so the unique_ptr may own it. The source is closed before
    // the copy is looked at.
    std::unique_ptr<AcDb2dPolyline> copy(AcDb2dPolyline::cast(read->clone()));
    read->close();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isDatabaseResident());
    EXPECT_EQ(copy->defaultStartWidth(), 0.25);
    const std::vector<VertexView> v = vertices2d(*copy);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_VERTEX_NEAR(v[2].point, 10, 10, 0);
    EXPECT_EQ(v[1].bulge, 1.0);
    std::unique_ptr<AcDbObjectIterator> it(copy->vertexIterator());
    // The null id shows that the copy has vertices of its own in memory and doesn't refer to those
    // of the drawing.
    EXPECT_TRUE(it->objectId().isNull());
}

TEST(Db2dPolylineFilingTest, DwgRoundTripAndDamagedStreams)
{
    auto polyline = hook(1.5);
    polyline->makeClosed();
    polyline->setLinetypeGenerationOn();
    polyline->setThickness(2.0);
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler);
    ASSERT_EQ(polyline->dwgOutFields(&filer), Acad::eOk);
    // A copy of the complete stream, kept for the shortened versions below.
    const std::vector<std::uint8_t> whole = filer.bytes();
    filer.rewind();
    AcDb2dPolyline copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(copy.isClosed());
    EXPECT_TRUE(copy.isLinetypeGenerationOn());
    EXPECT_EQ(copy.thickness(), 2.0);
    EXPECT_EQ(copy.elevation(), 1.5);
    // Comparing areas covers the vertices, the bulge and the closing segment in one number.
    double area = 0, expected = 0;
    copy.getArea(area);
    polyline->getArea(expected);
    EXPECT_NEAR(area, expected, 1e-12);

    // Cut anywhere: an error, and the target keeps its vertices.
    for (size_t cut = 1; cut < whole.size(); cut += 5)
    {
        // A new target for each cut, so one failed read can't hide the effect of the next. It is
        // open while the stream describes a closed polyline, so a flag taken over too early would
        // show.
        auto target = hook();
        vdhost::DwgMemoryFiler damaged(AcDb::kFileFiler);
        // Keeps the first 1, 6, 11 and so on bytes of the stream. The cuts fall in different
        // fields, and each must give an error; which error is left open.
        damaged.setBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_NE(target->dwgInFields(&damaged), Acad::eOk) << cut;
        EXPECT_EQ(vertices2d(*target).size(), 4u);
        EXPECT_FALSE(target->isClosed());
    }
}

TEST(Db2dPolylineFilingTest, DxfOfThePolylineReadsBack)
{
    const WorkingDatabase working;
    auto polyline = hook(3.0);
    polyline->makeClosed();
    polyline->setPolyType(AcDb::k2dCubicSplinePoly);
    // A normal along y sends the plane's coordinate system through the file as well, which the
    // usual z normal would hardly exercise.
    polyline->setNormal(AcGeVector3d(0, 1, 0));
    vdhost::DxfMemoryFiler filer;
    ASSERT_EQ(polyline->dxfOutFields(&filer), Acad::eOk);
    filer.rewind();
    AcDb2dPolyline copy;
    ASSERT_EQ(copy.dxfInFields(&filer), Acad::eOk) << filer.errorMessage();
    EXPECT_TRUE(copy.isClosed());
    EXPECT_EQ(copy.polyType(), AcDb::k2dCubicSplinePoly);
    EXPECT_EQ(copy.elevation(), 3.0);
    EXPECT_VERTEX_NEAR(AcGePoint3d::kOrigin + copy.normal(), 0, 1, 0);

    // The vertex record too.
    AcDb2dVertex vertex(AcGePoint3d(1, 2, 3), 0.5, 0.1, 0.2);
    vertex.setTangent(kPi / 2);
    vdhost::DxfMemoryFiler vertexFiler;
    ASSERT_EQ(vertex.dxfOutFields(&vertexFiler), Acad::eOk);
    vertexFiler.rewind();
    AcDb2dVertex back;
    ASSERT_EQ(back.dxfInFields(&vertexFiler), Acad::eOk) << vertexFiler.errorMessage();
    EXPECT_VERTEX_NEAR(back.position(), 1, 2, 3);
    EXPECT_EQ(back.bulge(), 0.5);
    EXPECT_EQ(back.endWidth(), 0.2);
    // Setting a tangent also marks it as in use. That mark has to be filed too, because the angle
    // alone can't say whether it counts.
    EXPECT_TRUE(back.isTangentUsed());
    EXPECT_NEAR(back.tangent(), kPi / 2, 1e-12);
}

// --- 3-D polyline ----------------------------------------------------------------------------

namespace
{
// (0,0,0) -> (3,4,0) -> (3,4,12): segments of 5 and 12.
std::unique_ptr<AcDb3dPolyline> bend()
{
    // The first segment is a 3-4-5 triangle's long side in the plane z = 0, and the second goes
    // straight up by 12. The right angle between them makes the closing chord 13 long.
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(3, 4, 0));
    points.append(AcGePoint3d(3, 4, 12));
    return std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, points);
}
} // namespace

TEST(Db3dPolylineTest, CurveProtocolAgainstHandComputation)
{
    auto polyline = bend();
    // Within a segment the parameter is the fraction of its length: 0.2 gives 0.2 x (3,4) =
    // (0.6,0.8) at distance 1, and 1.5 gives half of the 12, so z is 6 and the distance 5 + 6 =
    // 11.
    struct Case
    {
        double param;
        double x, y, z;
        double dist;
    };
    for (const Case& c : {Case{0, 0, 0, 0, 0}, Case{0.2, 0.6, 0.8, 0, 1}, Case{1, 3, 4, 0, 5},
                          Case{1.5, 3, 4, 6, 11}, Case{2, 3, 4, 12, 17}})
    {
        AcGePoint3d p;
        double dist = -1, param = -1;
        EXPECT_EQ(polyline->getPointAtParam(c.param, p), Acad::eOk);
        EXPECT_VERTEX_NEAR(p, c.x, c.y, c.z);
        EXPECT_EQ(polyline->getDistAtParam(c.param, dist), Acad::eOk);
        EXPECT_NEAR(dist, c.dist, 1e-12);
        EXPECT_EQ(polyline->getParamAtDist(c.dist, param), Acad::eOk);
        EXPECT_NEAR(param, c.param, 1e-12);
        EXPECT_EQ(polyline->getParamAtPoint(p, param), Acad::eOk);
        EXPECT_NEAR(param, c.param, 1e-12);
    }
    AcGePoint3d p;
    double param = 0;
    // The parameters end at 2 and the length at 17. Values beyond them are refused, not pulled
    // back to the end.
    EXPECT_EQ(polyline->getPointAtParam(2.5, p), Acad::eInvalidInput);
    EXPECT_EQ(polyline->getParamAtDist(18, param), Acad::eInvalidInput);
    EXPECT_EQ(polyline->getParamAtPoint(AcGePoint3d(1, 1, 1), param), Acad::eInvalidInput);

    AcGeVector3d d;
    EXPECT_EQ(polyline->getFirstDeriv(1.5, d), Acad::eOk);
    // The derivative per unit of parameter is the whole vector of the segment, here from (3,4,0)
    // to (3,4,12).
    EXPECT_VERTEX_NEAR(AcGePoint3d::kOrigin + d, 0, 0, 12);

    // Closest points, with the end segments extended.
    EXPECT_EQ(polyline->getClosestPointTo(AcGePoint3d(10, 4, 6), p), Acad::eOk);
    EXPECT_VERTEX_NEAR(p, 3, 4, 6);
    // The same point above the end is tried twice. Without extension the answer stops at the end
    // vertex; with it the last segment is treated as going on, and the point itself is the answer.
    EXPECT_EQ(polyline->getClosestPointTo(AcGePoint3d(3, 4, 20), p), Acad::eOk);
    EXPECT_VERTEX_NEAR(p, 3, 4, 12);
    EXPECT_EQ(polyline->getClosestPointTo(AcGePoint3d(3, 4, 20), p, Adesk::kTrue), Acad::eOk);
    EXPECT_VERTEX_NEAR(p, 3, 4, 20);
    // (-3,-4,0) lies on the first segment continued backwards, so it is its own closest point.
    EXPECT_EQ(polyline->getClosestPointTo(AcGePoint3d(-3, -4, 0), p, Adesk::kTrue), Acad::eOk);
    EXPECT_VERTEX_NEAR(p, -3, -4, 0);

    // Three vertices span a plane: the right triangle closed by the chord, legs 5 and 12. A
    // fourth vertex off that plane leaves no area.
    double area = 0;
    EXPECT_EQ(polyline->getArea(area), Acad::eOk);
    // The legs are 5 and 12, and half their product is 30.
    EXPECT_NEAR(area, 30.0, 1e-12);
    EXPECT_TRUE(polyline->isPlanar());
    // The polyline takes the new vertex over, so nothing deletes it here. The first three points
    // lie in the upright plane 4x = 3y, and (10,0,12) does not.
    ASSERT_EQ(polyline->appendVertex(new AcDb3dPolylineVertex(AcGePoint3d(10, 0, 12))), Acad::eOk);
    EXPECT_EQ(polyline->getArea(area), Acad::eNotApplicable);
    EXPECT_FALSE(polyline->isPlanar());
}

TEST(Db3dPolylineTest, SplitExtendAndClosedArea)
{
    auto polyline = bend();
    AcGeDoubleArray params;
    params.append(0.5);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(polyline->getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    double lengths[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
    {
        auto* piece = AcDb3dPolyline::cast(static_cast<AcDbEntity*>(pieces[i]));
        ASSERT_NE(piece, nullptr);
        double end = 0;
        piece->getEndParam(end);
        piece->getDistAtParam(end, lengths[i]);
    }
    // The cut at 0.5 halves the first segment: 2.5 on one side, and 2.5 + 12 = 14.5 on the other.
    EXPECT_NEAR(lengths[0], 2.5, 1e-12);
    EXPECT_NEAR(lengths[1], 14.5, 1e-12);
    deleteAll(pieces);

    // Back along the first segment by its own length.
    ASSERT_EQ(polyline->extend(-1.0), Acad::eOk);
    AcGePoint3d start;
    polyline->getStartPoint(start);
    EXPECT_VERTEX_NEAR(start, -3, -4, 0);
    // kFalse selects the end of the curve. The target point has to lie on the line of the last
    // segment, which is why (3,4,15) is accepted and (4,4,15) is refused below.
    EXPECT_EQ(polyline->extend(Adesk::kFalse, AcGePoint3d(3, 4, 15)), Acad::eOk);
    AcGePoint3d end;
    polyline->getEndPoint(end);
    EXPECT_VERTEX_NEAR(end, 3, 4, 15);
    EXPECT_EQ(polyline->extend(Adesk::kFalse, AcGePoint3d(4, 4, 15)), Acad::eInvalidInput);

    // A closed tilted square of side 5: area 25, split at two params of a closed curve wraps.
    AcGePoint3dArray square;
    // The edges are (3,0,4), of length 5, and (0,5,0), at right angles to each other, so the area
    // is 25 although the square lies in no coordinate plane.
    square.append(AcGePoint3d(0, 0, 0));
    square.append(AcGePoint3d(3, 0, 4));
    square.append(AcGePoint3d(3, 5, 4));
    square.append(AcGePoint3d(0, 5, 0));
    AcDb3dPolyline closed(AcDb::k3dSimplePoly, square, Adesk::kTrue);
    double area = 0;
    EXPECT_EQ(closed.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 25.0, 1e-12);
    AcGeDoubleArray cuts;
    cuts.append(3.5);
    cuts.append(1.5);
    ASSERT_EQ(closed.getSplitCurves(cuts, pieces), Acad::eOk);
    // Two cuts of a closed curve give two pieces where an open one would give three: 1.5 to 3.5,
    // and from 3.5 across the start vertex to 1.5.
    ASSERT_EQ(pieces.length(), 2);
    AcGePoint3d from, to;
    static_cast<AcDb3dPolyline*>(pieces[1])->getStartPoint(from);
    static_cast<AcDb3dPolyline*>(pieces[1])->getEndPoint(to);
    // Parameter 3.5 is halfway along the closing edge, and 1.5 is halfway along the second one.
    // The second piece has to run between them through the origin.
    EXPECT_VERTEX_NEAR(from, 0, 2.5, 0);
    EXPECT_VERTEX_NEAR(to, 3, 2.5, 4);
    deleteAll(pieces);
}

TEST(Db3dPolylineTest, OsnapsGripsExplodeAndTransform)
{
    auto polyline = bend();
    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    // The marker 2 names the second segment, so the snaps are the two ends of that segment and not
    // the ends of the whole polyline.
    ASSERT_EQ(polyline->getOsnapPoints(AcDb::kOsModeEnd, 2, AcGePoint3d(), AcGePoint3d(),
                                       AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 2);
    EXPECT_VERTEX_NEAR(snaps[0], 3, 4, 0);
    EXPECT_VERTEX_NEAR(snaps[1], 3, 4, 12);
    // The array is emptied between the calls so that each length check counts the points of one
    // call alone.
    snaps.setLogicalLength(0);
    polyline->getOsnapPoints(AcDb::kOsModeMid, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d::kIdentity,
                             snaps, geomIds);
    ASSERT_EQ(snaps.length(), 2);
    // With the marker 0 no segment is singled out, and both segments give their middle.
    EXPECT_VERTEX_NEAR(snaps[0], 1.5, 2, 0);
    snaps.setLogicalLength(0);
    polyline->getOsnapPoints(AcDb::kOsModePerp, 0, AcGePoint3d(), AcGePoint3d(10, 10, 3),
                             AcGeMatrix3d::kIdentity, snaps, geomIds);
    ASSERT_EQ(snaps.length(), 1);
    // Seen from (10,10,3), the foot on the upright segment is (3,4,3). On the first segment's line
    // the foot would lie beyond the end, at 70/25 = 2.8 times its length, so there is just one
    // point.
    EXPECT_VERTEX_NEAR(snaps[0], 3, 4, 3);

    AcDbIntArray indices;
    // Grip 2 is the third vertex. Moving it down by 2 brings the end from z = 12 to z = 10.
    indices.append(2);
    ASSERT_EQ(polyline->moveGripPointsAt(indices, AcGeVector3d(0, 0, -2)), Acad::eOk);
    AcGePoint3d end;
    polyline->getEndPoint(end);
    EXPECT_VERTEX_NEAR(end, 3, 4, 10);

    ASSERT_EQ(polyline->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 1, 1))), Acad::eOk);
    AcDbVoidPtrArray lines;
    ASSERT_EQ(polyline->explode(lines), Acad::eOk);
    ASSERT_EQ(lines.length(), 2);
    AcGePoint3d a;
    static_cast<AcDbCurve*>(lines[1])->getEndPoint(a);
    // The end was (3,4,10) after the grip move, and the shift by (1,1,1) makes it (4,5,11).
    EXPECT_VERTEX_NEAR(a, 4, 5, 11);
    deleteAll(lines);

    // The call makes a new spline that belongs to the caller, so it goes into a unique_ptr at
    // once.
    AcDbSpline* spline = nullptr;
    ASSERT_EQ(polyline->getSpline(spline), Acad::eOk);
    std::unique_ptr<AcDbSpline> owned(spline);
    double param = 0;
    // (4,5,1) is the shifted middle vertex. Finding it on the spline shows that the curve passes
    // through the corner and doesn't round it off.
    EXPECT_EQ(spline->getParamAtPoint(AcGePoint3d(4, 5, 1), param), Acad::eOk);
}

TEST(Db3dPolylineTest, SegmentsAreDrawnWithTheirMarkers)
{
    auto polyline = bend();
    polyline->makeClosed();
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.draw(polyline.get());
    // Three segments (the closing one included), markers 1..3, whatever the primitives.
    std::vector<Adesk::GsMarker> markers;
    double length = 0;
    for (const vdhost::GiPrimitive& g : list)
        for (size_t i = 0; i + 1 < g.points.size(); ++i)
        {
            // Each pair of neighbouring points counts as one segment with the marker of its
            // primitive. The test therefore holds whether the segments come as separate lines or
            // as longer runs.
            markers.push_back(g.traits.marker);
            length += g.points[i].distanceTo(g.points[i + 1]);
        }
    EXPECT_EQ(markers, (std::vector<Adesk::GsMarker>{1, 2, 3}));
    // Closing adds the chord from (3,4,12) back to the origin, sqrt(9 + 16 + 144) = 13 long.
    EXPECT_NEAR(length, 5 + 12 + 13, 1e-12);
}

TEST(Db3dPolylineTest, FilingRoundTripsInBothFormats)
{
    const WorkingDatabase working;
    auto polyline = bend();
    polyline->makeClosed();
    polyline->setPolyType(AcDb::k3dQuadSplinePoly);
    vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
    ASSERT_EQ(polyline->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    AcDb3dPolyline copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(copy.isClosed());
    EXPECT_EQ(copy.polyType(), AcDb::k3dQuadSplinePoly);
    double length = 0;
    // Parameter 3 exists only in a closed polyline of three vertices, so this also shows that the
    // closed flag took effect on the geometry.
    copy.getDistAtParam(3.0, length);
    EXPECT_NEAR(length, 17 + 13, 1e-12);

    vdhost::DxfMemoryFiler dxf;
    ASSERT_EQ(polyline->dxfOutFields(&dxf), Acad::eOk);
    dxf.rewind();
    AcDb3dPolyline header;
    ASSERT_EQ(header.dxfInFields(&dxf), Acad::eOk) << dxf.errorMessage();
    // From the DXF record only the closed state and the type are checked, as the name header
    // suggests.
    EXPECT_TRUE(header.isClosed());
    EXPECT_EQ(header.polyType(), AcDb::k3dQuadSplinePoly);

    // A newer version is refused and changes nothing.
    vdhost::DwgMemoryFiler newer(AcDb::kCopyFiler);
    // Builds the stream by hand: the base class writes its part through a qualified call, and the
    // number 2 then stands where the polyline expects its version.
    polyline->AcDbCurve::dwgOutFields(&newer);
    newer.writeUInt32(2);
    newer.rewind();
    auto target = bend();
    // The target is an open polyline and must remain one. The version has to be checked before any
    // field is changed.
    EXPECT_EQ(target->dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_FALSE(target->isClosed());
}

namespace
{
// The sink is a plain function without a context argument, so the text has to be collected at file
// scope. It is cleared before each listing, because keepListing() only appends.
std::wstring s_listed;
void keepListing(const ACHAR* text)
{
    s_listed += text;
}

// Counts how often the word appears, moving on one character after each hit. Used to count the
// vertices in a listing.
size_t occurrences(const std::wstring& text, const std::wstring& word)
{
    size_t count = 0;
    for (size_t at = text.find(word); at != std::wstring::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}
} // namespace

TEST(DbOldPolylineListTest, ListShowsVerticesLengthAndArea)
{
    // The earlier sink is kept and put back at the end, so that later listings in the same process
    // don't go on filling the string.
    const vdhost::DbListSink previous = vdhost::setDbListSink(&keepListing);
    s_listed.clear();
    hook()->list();
    // 20 + 5 pi long; the square and the half disc: 100 + 12.5 pi.
    EXPECT_EQ(occurrences(s_listed, L"VERTEX"), 4u) << s_listed;
    EXPECT_NE(s_listed.find(L"Open"), std::wstring::npos);
    EXPECT_NE(s_listed.find(L"bulge     1.0000"), std::wstring::npos) << s_listed;
    // 20 + 5 pi = 35.70796, which four decimals show as 35.7080. The area below is 100 + 39.2699.
    // The runs of blanks are part of the expected text, so a change of column width breaks these
    // checks.
    EXPECT_NE(s_listed.find(L"length    35.7080"), std::wstring::npos) << s_listed;
    EXPECT_NE(s_listed.find(L"area   139.2699"), std::wstring::npos) << s_listed;

    s_listed.clear();
    bend()->list();
    EXPECT_EQ(occurrences(s_listed, L"VERTEX"), 3u) << s_listed;
    EXPECT_NE(s_listed.find(L"length    17.0000"), std::wstring::npos) << s_listed;
    // The polyline is open, yet an area is listed: its three vertices span a plane, and the chord
    // closes the triangle of legs 5 and 12.
    EXPECT_NE(s_listed.find(L"area    30.0000"), std::wstring::npos) << s_listed;
    vdhost::setDbListSink(previous);
}
#undef EXPECT_VERTEX_NEAR
} // namespace dbOldPolylineTest
