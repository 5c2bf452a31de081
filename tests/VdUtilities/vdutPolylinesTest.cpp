// Polyline vertices and their conversion: weeding, densifying, arcs replaced by chords.

#include "vdutPolylines.h"

#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace vdutPolylinesTest
{
namespace
{
// Runs polyline conversion and loading on small shapes whose results can be worked out by hand. A
// test builds a polyline, sets the few Options it studies, passes both to convert and compares the
// returned Result with expected points. Throughout, the bulge list must stay as long as the point
// list, and points equal vertices read minus removed plus added. Polylines that live in a drawing
// need the fixture further down, because their vertices are opened through object ids.
struct Vertex
{
    // The bulge describes the segment that starts at this vertex: the tangent of a quarter of the
    // arc's angle, so 0 is straight and 1 a half circle, counter-clockwise when positive.
    double x, y, bulge;
};

// The polyline is never added to a drawing, so the returned pointer owns it and deletes it.
std::unique_ptr<AcDbPolyline> lightweight(const std::vector<Vertex>& vertices, bool closed = false)
{
    auto polyline = std::make_unique<AcDbPolyline>();
    for (size_t i = 0; i < vertices.size(); ++i)
        polyline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(vertices[i].x, vertices[i].y),
                              vertices[i].bulge);
    polyline->setClosed(closed);
    return polyline;
}

struct Result
{
    AcGePoint3dArray points;
    AcArray<double> bulges;
    // 99 is a count no test here expects from a conversion, so finding it afterwards means the
    // counter was not written.
    int read = 99, removed = 99, added = 99;
};

// The defaults are valid limits with every step switched off, so a test sets only what it
// examines. 1000 is longer than any segment used here.
struct Options
{
    double maxLength = 1.0, maxAngle = 0.0, maxSegment = 1000.0, maxChord = 1000.0;
    BOOL byLength = FALSE, byAngle = FALSE, densify = FALSE, approximate = FALSE;
};

// Starts from an empty Result on each call, because vdutConvertPoly appends to the lists it is
// given.
Result convert(AcDbEntity* entity, const Options& o)
{
    Result r;
    vdutConvertPoly(entity, r.points, r.bulges, o.maxLength, o.maxAngle, o.maxSegment, o.maxChord, &r.read,
                    &r.removed, &r.added, o.byLength, o.byAngle, o.densify, o.approximate);
    return r;
}

void expectPoints(const AcGePoint3dArray& actual, const std::vector<AcGePoint3d>& expected, const char* what)
{
    // Guards the indexing below. A fatal failure leaves only this helper, and the calling test
    // carries on.
    ASSERT_EQ(actual.length(), static_cast<int>(expected.size())) << what;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(actual[static_cast<int>(i)].isEqualTo(expected[i]))
            << what << ": point " << i << " is (" << actual[static_cast<int>(i)].x << ", "
            << actual[static_cast<int>(i)].y << ", " << actual[static_cast<int>(i)].z << ")";
}

TEST(VdutPolylinesTest, DensifyingCutsStraightSegmentsIntoEqualPieces)
{
    auto line = lightweight({{0, 0, 0}, {100, 0, 0}});
    Options o;
    o.maxSegment = 30.0; // ceil(100 / 30) = 4 pieces of 25
    o.densify = TRUE;
    const Result r = convert(line.get(), o);
    expectPoints(r.points, {{0, 0, 0}, {25, 0, 0}, {50, 0, 0}, {75, 0, 0}, {100, 0, 0}}, "densified");
    // Each inserted point also gets a bulge, so the two lists keep matching by index.
    EXPECT_EQ(r.bulges.length(), 5);
    EXPECT_EQ(r.read, 2);
    EXPECT_EQ(r.removed, 0);
    EXPECT_EQ(r.added, 3);

    // A closed square: the points inserted on the closing side stay at the end of the list.
    auto square = lightweight({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    // Each side of 10 needs ceil(10 / 6) = 2 pieces of 5, so four sides add four points. The first
    // point is not repeated at the end.
    o.maxSegment = 6.0;
    const Result s = convert(square.get(), o);
    expectPoints(s.points,
                 {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 5, 0}, {10, 10, 0}, {5, 10, 0}, {0, 10, 0}, {0, 5, 0}},
                 "closed square");
    EXPECT_EQ(s.bulges.length(), 8);
    EXPECT_EQ(s.added, 4);
}

TEST(VdutPolylinesTest, ArcsAreReplacedByChordsNoLongerThanTheLimit)
{
    // A half circle of radius 10 about (10, 0), counter-clockwise from (0, 0) to (20, 0), so
    // through the bottom. A chord of 5 cuts off an arc of 20 asin(0.25); the half circle of
    // 10 pi needs ceil(6.22) = 7 pieces, each spanning pi / 7.
    auto half = lightweight({{0, 0, 1.0}, {20, 0, 0}});
    Options o;
    o.maxChord = 5.0;
    o.approximate = TRUE;
    const Result r = convert(half.get(), o);
    ASSERT_EQ(r.points.length(), 8);
    ASSERT_EQ(r.bulges.length(), 8);
    // Seven pieces have six inner ends.
    EXPECT_EQ(r.added, 6);
    for (int j = 0; j < 8; ++j)
    {
        // Seen from the centre, (0, 0) lies at angle pi. Seven steps of pi / 7 lead through the
        // bottom to 2 pi, which is (20, 0).
        const double angle = M_PI + j * M_PI / 7.0;
        EXPECT_NEAR(r.points[j].x, 10.0 + 10.0 * std::cos(angle), 1e-9) << j;
        EXPECT_NEAR(r.points[j].y, 10.0 * std::sin(angle), 1e-9) << j;
        // A replaced arc loses its bulge at the start vertex too; a bulge left there would bend
        // the first chord.
        EXPECT_EQ(r.bulges[j], 0.0) << j;
    }
    // Every chord is 20 sin(pi / 14) long and stands off the arc by 10 (1 - cos(pi / 14)).
    const double chord = 20.0 * std::sin(M_PI / 14.0);
    const double sagitta = 10.0 * (1.0 - std::cos(M_PI / 14.0));
    for (int j = 0; j + 1 < 8; ++j)
    {
        EXPECT_NEAR(r.points[j].distanceTo(r.points[j + 1]), chord, 1e-9);
        // The chord is about 4.45 long. Six pieces would give 20 sin(pi / 12), about 5.18, which
        // is over the limit.
        EXPECT_LE(r.points[j].distanceTo(r.points[j + 1]), 5.0);
        // The middle of a chord lies 10 cos(pi / 14) from the centre, so the radius less that
        // distance is the gap between chord and arc.
        const AcGePoint3d middle = r.points[j] + 0.5 * (r.points[j + 1] - r.points[j]);
        EXPECT_NEAR(10.0 - middle.distanceTo(AcGePoint3d(10, 0, 0)), sagitta, 1e-9);
    }

    // A chord longer than the diameter leaves the arc whole.
    o.maxChord = 25.0;
    const Result whole = convert(half.get(), o);
    expectPoints(whole.points, {{0, 0, 0}, {20, 0, 0}}, "chord over the diameter");
    EXPECT_EQ(whole.bulges[0], 1.0);
    EXPECT_EQ(whole.added, 0);

    // Without approximation the arc keeps its bulge whatever the chord.
    o.maxChord = 1.0;
    o.approximate = FALSE;
    // Densifying is switched on with a limit of 1 to show that it passes over arcs and cuts only
    // straight segments.
    o.densify = TRUE;
    o.maxSegment = 1.0;
    const Result untouched = convert(half.get(), o);
    EXPECT_EQ(untouched.points.length(), 2);
    EXPECT_EQ(untouched.bulges[0], 1.0);
}

TEST(VdutPolylinesTest, WeedingDropsVerticesThatAddLittle)
{
    struct Case
    {
        const char* what;
        std::vector<Vertex> vertices;
        Options options;
        std::vector<AcGePoint3d> expected;
        int removed;
    };
    Options off;
    Options length;
    length.byLength = TRUE;
    length.maxLength = 2.5;
    // Used with a repeated vertex. Its two neighbouring lengths are 0 + 10, far over 0.001, so the
    // length rule cannot be what drops it: a repeat goes as soon as weeding is on.
    Options tinyLength = length;
    tinyLength.maxLength = 0.001;
    // The angle limit stays at its default of 0, so only a vertex on a straight line goes and any
    // real turn stays.
    Options angle;
    angle.byAngle = TRUE;
    Options both = length;
    both.byAngle = TRUE;
    // With limits this wide either rule would drop a middle vertex between straight segments. The
    // arc cases use them to show that a vertex touching an arc on either side stays.
    both.maxLength = 1000.0;
    both.maxAngle = 180.0;
    const Case cases[] = {
        {"repeated vertex, weeding on", {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}}, tinyLength, {{0, 0, 0}, {10, 0, 0}}, 1},
        {"repeated vertex, weeding off",
         {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}},
         off,
         {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}},
         0},
        {"collinear, angle 0", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, angle, {{0, 0, 0}, {10, 0, 0}}, 1},
        {"a right angle stays", {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, angle, {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, 0},
        // (1, 0): 1 + 1 <= 2.5 goes; (2, 0) is then judged from (0, 0): 2 + 1 > 2.5 stays.
        {"length measured from the last kept vertex",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {10, 0, 0}},
         length,
         {{0, 0, 0}, {2, 0, 0}, {3, 0, 0}, {10, 0, 0}},
         1},
        {"vertex after an arc",
         {{0, 0, 0.5}, {10, 0, 0}, {20, 0, 0}},
         both,
         {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}},
         0},
        {"vertex before an arc",
         {{0, 0, 0}, {10, 0, 0.5}, {20, 0, 0}},
         both,
         {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}},
         0},
    };
    for (const Case& c : cases)
    {
        auto polyline = lightweight(c.vertices);
        const Result r = convert(polyline.get(), c.options);
        expectPoints(r.points, c.expected, c.what);
        // Dropping a vertex must drop its bulge too, or later bulges would move to the wrong
        // segments.
        EXPECT_EQ(r.bulges.length(), r.points.length()) << c.what;
        EXPECT_EQ(r.removed, c.removed) << c.what;
        EXPECT_EQ(r.read, static_cast<int>(c.vertices.size())) << c.what;
    }
}

TEST(VdutPolylinesTest, ClosedPolylinesAndOutputsAppendedTo)
{
    auto triangle = lightweight({{0, 0, 0.2}, {10, 0, 0.3}, {5, 5, 0.4}}, true);
    Result r;
    r.points.append(AcGePoint3d(-1, -1, -1)); // kept: the lists are appended to
    r.bulges.append(7.0);
    vdutConvertPoly(triangle.get(), r.points, r.bulges, 1, 0, 1000, 1000, &r.read, &r.removed, &r.added, FALSE,
                    FALSE, FALSE, FALSE);
    expectPoints(r.points, {{-1, -1, -1}, {0, 0, 0}, {10, 0, 0}, {5, 5, 0}}, "closed triangle");
    ASSERT_EQ(r.bulges.length(), 4);
    // The entry already in the list shifts the polyline's bulges by one index. The last one, 0.4,
    // belongs to the closing side.
    EXPECT_EQ(r.bulges[0], 7.0);
    EXPECT_EQ(r.bulges[1], 0.2);
    EXPECT_EQ(r.bulges[2], 0.3);
    EXPECT_EQ(r.bulges[3], 0.4);
    EXPECT_EQ(r.read, 3);

    // Two equal vertices get no repeated first point and keep both.
    auto pair = lightweight({{3, 3, 0}, {3, 3, 0}}, true);
    const Result p = convert(pair.get(), Options());
    expectPoints(p.points, {{3, 3, 0}, {3, 3, 0}}, "closed pair");
}

TEST(VdutPolylinesTest, OtherEntitiesAndInvalidLimits)
{
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    const Result r = convert(&line, Options());
    EXPECT_EQ(r.points.length(), 0);
    // Zero and not 99: for an entity that is no polyline, or for null, the counters are still
    // reset.
    EXPECT_EQ(r.read, 0);
    EXPECT_EQ(r.removed, 0);
    EXPECT_EQ(r.added, 0);
    const Result none = convert(nullptr, Options());
    EXPECT_EQ(none.read, 0);

    // A limit out of range leaves even the counters alone.
    auto polyline = lightweight({{0, 0, 0}, {10, 0, 0}});
    // Each entry spoils one limit and leaves all steps off, so limits are checked even when the
    // step that uses them is not wanted.
    Options limits[4];
    limits[0].maxLength = 0.0;
    limits[1].maxAngle = -1.0;
    limits[2].maxSegment = 0.0;
    // A NaN makes every ordered comparison false, so a check written as "limit <= 0" would let it
    // through.
    limits[3].maxChord = std::nan("");
    for (const Options& o : limits)
    {
        const Result bad = convert(polyline.get(), o);
        EXPECT_EQ(bad.points.length(), 0);
        EXPECT_EQ(bad.read, 99);
        EXPECT_EQ(bad.removed, 99);
        EXPECT_EQ(bad.added, 99);
    }

    // A segment that would need more points than memory holds is left whole.
    Options tiny;
    tiny.densify = TRUE;
    // 10 / 1e-300 is about 1e301 pieces, far more than an int can count.
    tiny.maxSegment = 1e-300;
    const Result whole = convert(polyline.get(), tiny);
    EXPECT_EQ(whole.points.length(), 2);
    EXPECT_EQ(whole.added, 0);
}

// Gives each test its own empty drawing as the working database. The former one is put back in
// TearDown, which runs before the m_db member is destroyed.
class VdutPolylinesDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    // Appends the entity to model space, closes it (its vertices then become objects of the
    // drawing) and opens it again for read.
    template <class T>
    T* append(T* entity)
    {
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        // EXPECT is used throughout because gtest's ASSERT macros need a function returning void.
        // A failed open therefore shows up as a null result, which callers check.
        EXPECT_EQ(acdbOpenObject(space, m_db.currentSpaceId(), AcDb::kForWrite), Acad::eOk);
        // From here on the drawing owns the entity, so callers only close it and never delete it.
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        // An object still open for write cannot be opened for read, so this has to come before the
        // reopening below.
        entity->close();
        T* opened = nullptr;
        EXPECT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
        return opened;
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(VdutPolylinesDrawingTest, OldStylePolylinesInADrawingAndOutsideOne)
{
    AcGePoint3dArray vertices;
    vertices.append(AcGePoint3d(0, 0, 0));
    vertices.append(AcGePoint3d(20, 0, 0));
    vertices.append(AcGePoint3d(20, 10, 0));
    AcGeDoubleArray bulges;
    // One bulge per vertex: the half circle of the chord test, followed by a straight side of 10.
    bulges.append(1.0);
    bulges.append(0.0);
    bulges.append(0.0);
    Options o;
    o.maxChord = 5.0;
    o.approximate = TRUE;

    // Outside a drawing the vertices come from the polyline itself.
    AcDb2dPolyline loose(AcDb::k2dSimplePoly, vertices, 0.0, Adesk::kFalse, 0, 0, &bulges);
    const Result r = convert(&loose, o);
    EXPECT_EQ(r.read, 3);
    EXPECT_EQ(r.added, 6);
    // Three vertices and six points inserted on the arc; the straight side gets none, as
    // densifying is off.
    ASSERT_EQ(r.points.length(), 9);
    EXPECT_NEAR(r.points[4].x, 10.0 + 10.0 * std::cos(M_PI + 4 * M_PI / 7), 1e-9);
    EXPECT_NEAR(r.points[4].y, 10.0 * std::sin(M_PI + 4 * M_PI / 7), 1e-9);
    AcGePoint3dArray loaded;
    vdutLoadPoly(&loose, loaded);
    EXPECT_EQ(loaded.length(), 0); // only vertices that open are loaded

    // In a drawing each vertex is opened through its id.
    AcDb2dPolyline* resident =
        append(new AcDb2dPolyline(AcDb::k2dSimplePoly, vertices, 0.0, Adesk::kFalse, 0, 0, &bulges));
    ASSERT_NE(resident, nullptr);
    const Result d = convert(resident, o);
    EXPECT_EQ(d.read, 3);
    // The same shape must give the same nine points whichever way its vertices are reached.
    EXPECT_EQ(d.points.length(), 9);
    // A marker that must survive: for old-style polylines vdutLoadPoly appends, whereas it
    // replaces the list for a lightweight one.
    loaded.append(AcGePoint3d(-1, -1, -1));
    vdutLoadPoly(resident, loaded);
    expectPoints(loaded, {{-1, -1, -1}, {0, 0, 0}, {20, 0, 0}, {20, 10, 0}}, "loaded 2-D polyline");
    resident->close();

    // A 3-D polyline has no arcs; a closed one is closed by its first point.
    AcGePoint3dArray space;
    space.append(AcGePoint3d(0, 0, 1));
    space.append(AcGePoint3d(10, 0, 2));
    space.append(AcGePoint3d(10, 10, 3));
    AcDb3dPolyline* poly3d = append(new AcDb3dPolyline(AcDb::k3dSimplePoly, space, Adesk::kTrue));
    ASSERT_NE(poly3d, nullptr);
    o.densify = TRUE;
    // The first two sides are about 10.05 long and stay whole; only the closing side exceeds 12.
    o.maxSegment = 12.0;
    const Result t = convert(poly3d, o);
    // The closing side (10, 10, 3) -> (0, 0, 1) is 14.3 long: one point in its middle.
    expectPoints(t.points, {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {5, 5, 2}}, "closed 3-D polyline");
    EXPECT_EQ(t.added, 1);
    AcGePoint3dArray loaded3d;
    vdutLoadPoly(poly3d, loaded3d);
    // Loading gives the vertices alone, without repeating the first point of a closed polyline.
    expectPoints(loaded3d, {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}}, "loaded 3-D polyline");
    poly3d->close();
}

TEST(VdutPolylinesTest, LoadingALightweightPolylineReplacesThePoints)
{
    auto polyline = lightweight({{1, 2, 0.5}, {3, 4, 0}});
    // A lightweight polyline stores flat points, so its elevation has to appear as the z of each
    // loaded one.
    polyline->setElevation(7.0);
    AcGePoint3dArray points;
    // Three old points against two vertices: anything left over from the old list would show in
    // the length.
    points.append(AcGePoint3d(9, 9, 9));
    points.append(AcGePoint3d(9, 9, 9));
    points.append(AcGePoint3d(9, 9, 9));
    vdutLoadPoly(polyline.get(), points);
    expectPoints(points, {{1, 2, 7}, {3, 4, 7}}, "loaded");
    AcDbLine line;
    // Another kind of entity, or null, leaves the list as it was and does not empty it.
    vdutLoadPoly(&line, points);
    vdutLoadPoly(nullptr, points);
    EXPECT_EQ(points.length(), 2);
}
} // namespace
} // namespace vdutPolylinesTest
