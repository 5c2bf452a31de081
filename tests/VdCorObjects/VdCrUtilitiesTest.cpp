// The corridor utilities: elevations and crossings on section polylines, the section frame at
// a station of a road at 45 degrees, interpolation of points along it, sample lines and design
// sections in station order, layers, zoom to an object, help topics of the subassembly kinds
// and the comparison of doubles for sorting.

#include "CorridorDrawingTest.h"

#include "VdCrUtilities.h"

#include "VdDbAlignment.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsEntityTangent.h"

#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbPoint.h"
#include "db/AcDbXrecord.h"
#include "ed/EdSysVars.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePolyline2d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace vdCrUtilitiesTest
{
namespace
{
const double kNone = 1e20;

AcGePolyline2d polyline(std::initializer_list<AcGePoint2d> points)
{
    AcGePoint2dArray array;
    for (const AcGePoint2d& point : points)
        array.append(point);
    return AcGePolyline2d(array);
}

// The point where it is expected, to 1e-9 in x and y.
void expectAt(const AcGePoint2d& point, const AcGePoint2d& expected)
{
    EXPECT_NEAR(point.x, expected.x, 1e-9);
    EXPECT_NEAR(point.y, expected.y, 1e-9);
}

// --- Section polylines ---

TEST(VdCrUtilitiesPolylineTest, ElevationIsLinearBetweenVerticesAndPositive1e20Outside)
{
    const AcGePolyline2d ground = polyline({{-5, 10}, {0, 12}, {5, 11}});
    struct Case
    {
        double x, elevation;
    };
    const Case cases[] = {
        {-5.0, 10.0},  {-2.5, 11.0}, {0.0, 12.0}, {2.5, 11.5}, {5.0, 11.0}, {4.0, 11.2},
        {-5.1, kNone}, {5.1, kNone}, {NAN, kNone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(VdCrUtilities::getPolyElevationAt(ground, c.x), c.elevation, 1e-12);
    }

    // Too few vertices: nothing anywhere.
    for (double x : {-1.0, 0.0, 3.0})
    {
        EXPECT_EQ(VdCrUtilities::getPolyElevationAt(polyline({{0, 7}}), x), kNone);
        EXPECT_EQ(VdCrUtilities::getPolyElevationAt(AcGePolyline2d(), x), kNone);
    }
    // A vertical first piece has no single elevation at its offset; beyond it there is one.
    const AcGePolyline2d wall = polyline({{0, 0}, {0, 4}, {5, 4}});
    EXPECT_EQ(VdCrUtilities::getPolyElevationAt(wall, 0.0), kNone);
    EXPECT_NEAR(VdCrUtilities::getPolyElevationAt(wall, 2.0), 4.0, 1e-12);
    // A vertical piece further on is never the piece asked: the one before it ends at x.
    const AcGePolyline2d step = polyline({{-3, 1}, {2, 1}, {2, 6}, {7, 6}});
    EXPECT_NEAR(VdCrUtilities::getPolyElevationAt(step, 2.0), 1.0, 1e-12);
    EXPECT_NEAR(VdCrUtilities::getPolyElevationAt(step, 2.5), 6.0, 1e-12);
}

// A ground line whose pieces a horizontal ray at elevation 2 crosses at -6, 6 and 14.
const AcGePolyline2d kZigzag = polyline({{-10, 0}, {0, 5}, {10, 0}, {20, 5}});

TEST(VdCrUtilitiesPolylineTest, RayCrossingsNearestAndAllInPieceOrder)
{
    struct Case
    {
        const char* what;
        AcGePoint2d origin;
        AcGeVector2d direction;
        int found;
        AcGePoint2d nearest;
        std::vector<AcGePoint2d> all;
    };
    const Case cases[] = {
        {"from the left", {-20, 2}, {1, 0}, 1, {-6, 2}, {{-6, 2}, {6, 2}, {14, 2}}},
        // Listed by piece, not by distance: the nearest is the last one.
        {"from the right", {30, 2}, {-1, 0}, 1, {14, 2}, {{-6, 2}, {6, 2}, {14, 2}}},
        {"from the middle", {1, 2}, {1, 0}, 1, {6, 2}, {{6, 2}, {14, 2}}},
        // A short direction vector reaches as far as a long one.
        {"short vector", {-20, 2}, {0.001, 0}, 1, {-6, 2}, {{-6, 2}, {6, 2}, {14, 2}}},
        // Through a vertex: both pieces meet the ray there.
        {"through a vertex", {0, 10}, {0, -1}, 1, {0, 5}, {{0, 5}, {0, 5}}},
        {"sloping", {-10, 10}, {1, -1}, 1, {-10.0 / 3.0, 10.0 / 3.0}, {{-10.0 / 3.0, 10.0 / 3.0}}},
        {"above, upwards", {0, 10}, {0, 1}, 0, {99, 99}, {}},
        {"away from it", {-20, 2}, {-1, 0}, 0, {99, 99}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AcGePoint2d nearest(99, 99);
        EXPECT_EQ(VdCrUtilities::getIntersPointPolyRay(kZigzag, c.origin, c.direction, nearest), c.found);
        expectAt(nearest, c.nearest);

        AcGePoint2dArray all;
        all.append(AcGePoint2d(-1, -1)); // emptied first
        EXPECT_EQ(VdCrUtilities::getIntersPointsPolyRay(kZigzag, c.origin, c.direction, all), c.found);
        ASSERT_EQ(all.length(), static_cast<int>(c.all.size()));
        for (int i = 0; i < all.length(); ++i)
            expectAt(all[i], c.all[static_cast<size_t>(i)]);
    }

    // No pieces, no crossings.
    AcGePoint2d untouched(3, 4);
    EXPECT_EQ(VdCrUtilities::getIntersPointPolyRay(polyline({{0, 0}}), {-5, 0}, {1, 0}, untouched), 0);
    EXPECT_EQ(untouched, AcGePoint2d(3, 4));
}

TEST(VdCrUtilitiesPolylineTest, SegmentCrossingIsTheNearestOnTheRayAndSaysWhetherItLiesOnTheSegment)
{
    struct Case
    {
        const char* what;
        AcGePoint2d start, end;
        int onSegment;
        AcGePoint2d point;
    };
    const Case cases[] = {
        {"reaches it", {-20, 2}, {0, 2}, 1, {-6, 2}},
        {"ends on it", {-20, 2}, {-6, 2}, 1, {-6, 2}},
        // Short of the ground: 0, and still the crossing the ray finds.
        {"short of it", {-20, 2}, {-10, 2}, 0, {-6, 2}},
        {"short, backwards", {30, 2}, {25, 2}, 0, {14, 2}},
        {"down onto it", {15, 10}, {15, -10}, 1, {15, 2.5}},
        {"misses", {0, 10}, {0, 20}, 0, {99, 99}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AcGePoint2d point(99, 99);
        EXPECT_EQ(VdCrUtilities::getIntersPointPolyLineSeg(kZigzag, c.start, c.end, point), c.onSegment);
        expectAt(point, c.point);
    }
}

// --- The road at 45 degrees ---

// The road runs 300 from (100, 200) at 45 degrees; right of travel is (c, -c).
const double kC = std::sqrt(0.5);
const AcGePoint2d kStart(100.0, 200.0);
const AcGeVector2d kAlong(kC, kC);
const AcGeVector2d kRight(kC, -kC);

AcGePoint2d roadPoint(double station, double offset)
{
    return kStart + kAlong * station + kRight * offset;
}

class VdCrUtilitiesRoadTest : public CorridorDrawingTest
{
protected:
    void SetUp() override
    {
        CorridorDrawingTest::SetUp();
        auto* alignment = new VdDbAlignment;
        const AcGePoint2d end = roadPoint(300.0, 0.0);
        ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(kStart.x, kStart.y, end.x, end.y)), 1);
        alignmentId = addToModelSpace(alignment);
        auto* container = new VdDbSections;
        container->setAlignmentId(alignmentId);
        sectionsId = addToModelSpace(container);
        AcDbObjectPointer<VdDbAlignment> open(alignmentId, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        open->setSectionsId(sectionsId);
    }

    AcDbObjectId addSampleLine(double station, const AcDbObjectId& redSection = AcDbObjectId::kNull)
    {
        auto* line = new VdDbSampleLine;
        line->setStation(station);
        line->setSectionsId(sectionsId);
        const AcDbObjectId id = addToModelSpace(line);
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
        EXPECT_EQ(open->updateReferences(nullptr, nullptr), 1);
        open->setRedSectionId(redSection);
        return id;
    }

    // An object standing for a design section: the ordering reads the ids only.
    AcDbObjectId addObject() const
    {
        auto* object = new AcDbXrecord;
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, object), Acad::eOk);
        object->close();
        return id;
    }

    AcDbObjectId addLine(const AcGePoint3d& from, const AcGePoint3d& to) const
    {
        return addToModelSpace(new AcDbLine(from, to));
    }

    // (station, offset) of a drawing point on the road, through the plan.
    AcGePoint2d stationOffset(const AcGePoint3d& point) const
    {
        AcDbObjectPointer<VdDbAlignment> open(alignmentId, AcDb::kForRead);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        return open->plan().stationOffset(AcGePoint2d(point.x, point.y));
    }

    static AcGePoint3d at(double station, double offset, double z)
    {
        const AcGePoint2d plan = roadPoint(station, offset);
        return AcGePoint3d(plan.x, plan.y, z);
    }

    AcDbObjectId alignmentId, sectionsId;
};

TEST_F(VdCrUtilitiesRoadTest, FrameMapsOffsetElevationAndDistanceOntoTheRoad)
{
    const AcGePoint3d origin = at(50.0, 0.0, 150.0);
    AcGeMatrix3d frame;
    ASSERT_EQ(VdCrUtilities::getTransformMatrix(frame, alignmentId, 50.0, origin), 1);

    struct Case
    {
        AcGePoint3d local;
        AcGePoint3d world;
    };
    const Case cases[] = {
        {{0, 0, 0}, origin},
        {{1, 0, 0}, at(50.0, 1.0, 150.0)},
        {{-7, 0, 0}, at(50.0, -7.0, 150.0)}, // negative offsets lie to the left
        {{3, 2, 0}, at(50.0, 3.0, 152.0)},
        {{0, 0, 1}, at(51.0, 0.0, 150.0)}, // z runs with the direction of travel
        {{4, -1.5, 10}, at(60.0, 4.0, 148.5)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.local.x << " " << c.local.y << " " << c.local.z);
        const AcGePoint3d world = frame * c.local;
        EXPECT_NEAR(world.x, c.world.x, 1e-9);
        EXPECT_NEAR(world.y, c.world.y, 1e-9);
        EXPECT_NEAR(world.z, c.world.z, 1e-9);
    }
    // The plan agrees: one unit along the frame's x is one unit to the right at station 50.
    const AcGePoint2d placed = stationOffset(frame * AcGePoint3d(1, 0, 0));
    EXPECT_NEAR(placed.x, 50.0, 1e-9);
    EXPECT_NEAR(placed.y, 1.0, 1e-9);

    // The x axis runs from the origin to the plan point: an origin off the road (as a section
    // standing off the alignment would give) keeps that difference, unnormalised.
    const AcGePoint3d aside = at(50.0, -2.0, 0.0);
    ASSERT_EQ(VdCrUtilities::getTransformMatrix(frame, alignmentId, 50.0, aside), 1);
    AcGePoint3d frameOrigin;
    AcGeVector3d x, y, z;
    frame.getCoordSystem(frameOrigin, x, y, z);
    EXPECT_NEAR(x.x, 3.0 * kC, 1e-9);
    EXPECT_NEAR(x.y, -3.0 * kC, 1e-9);
    EXPECT_EQ(x.z, 0.0);
    EXPECT_EQ(y, AcGeVector3d::kZAxis);

    // No frame: the matrix stays as it was.
    const AcGeMatrix3d before = frame;
    EXPECT_EQ(VdCrUtilities::getTransformMatrix(frame, AcDbObjectId::kNull, 50.0, origin), 0);
    EXPECT_EQ(VdCrUtilities::getTransformMatrix(frame, addLine({0, 0, 0}, {1, 1, 0}), 50.0, origin), 0);
    // Beyond the plan's end there is no point one unit to the right to aim the x axis at.
    EXPECT_EQ(VdCrUtilities::getTransformMatrix(frame, alignmentId, 400.0, origin), 0);
    EXPECT_TRUE(frame == before);
}

TEST_F(VdCrUtilitiesRoadTest, InterpolateAddsTheStationsBetweenPointsOrderedAlongTheRoad)
{
    struct Expected
    {
        double station, offset, z;
    };
    struct Case
    {
        const char* what;
        std::vector<AcGePoint3d> points;
        std::vector<double> stations;
        std::vector<Expected> expected;
    };
    const Case cases[] = {
        {"a station too near the last one made is skipped",
         {at(0, 0, 10), at(100, 0, 20)},
         {50.0, 50.0005},
         {{0, 0, 10}, {50, 0, 15}, {100, 0, 20}}},
        {"a station too near the next point is skipped",
         {at(0, 0, 10), at(100, 0, 20)},
         {50.0, 100.0 - 1e-9},
         {{0, 0, 10}, {50, 0, 15}, {100, 0, 20}}},
        {"offset and elevation linear in the station; stations outside the pair left out",
         {at(100, -4, 20), at(0, 2, 10)}, // given out of order
         {-10.0, 0.0, 25.0, 100.0, 120.0},
         {{0, 2, 10}, {25, 0.5, 12.5}, {100, -4, 20}}},
        {"a station behind the last one made is skipped",
         {at(10, 0, 0), at(90, 0, 8)},
         {70.0, 30.0, 80.0},
         {{10, 0, 0}, {70, 0, 6}, {80, 0, 7}, {90, 0, 8}}},
        {"each pair takes its own stations",
         {at(0, 0, 0), at(40, 0, 4), at(60, 2, 8)},
         {50.0, 20.0},
         {{0, 0, 0}, {20, 0, 2}, {40, 0, 4}, {50, 1, 6}, {60, 2, 8}}},
        {"points the plan cannot place are dropped",
         {at(-50, 0, 99), at(20, 1, 3), at(350, 0, 99), at(30, 1, 5)},
         {25.0},
         {{20, 1, 3}, {25, 1, 4}, {30, 1, 5}}},
        {"one point alone", {at(70, -3, 12)}, {10.0, 80.0}, {{70, -3, 12}}},
        {"none placed", {at(-50, 0, 1), at(-60, 0, 2)}, {10.0}, {}},
        {"no points", {}, {10.0}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AcGePoint3dArray points;
        for (const AcGePoint3d& point : c.points)
            points.append(point);
        AcGeDoubleArray stations;
        for (double station : c.stations)
            stations.append(station);
        const AcGePoint3dArray made = VdCrUtilities::interpolate(alignmentId, points, stations);
        ASSERT_EQ(made.length(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < made.length(); ++i)
        {
            const Expected& e = c.expected[static_cast<size_t>(i)];
            const AcGePoint3d want = at(e.station, e.offset, e.z);
            EXPECT_NEAR(made[i].x, want.x, 1e-9) << i;
            EXPECT_NEAR(made[i].y, want.y, 1e-9) << i;
            EXPECT_NEAR(made[i].z, want.z, 1e-9) << i;
            const AcGePoint2d placed = stationOffset(made[i]);
            EXPECT_NEAR(placed.x, e.station, 1e-9) << i;
            EXPECT_NEAR(placed.y, e.offset, 1e-9) << i;
        }
    }

    // Without an alignment nothing is made.
    AcGePoint3dArray points;
    points.append(at(0, 0, 0));
    points.append(at(10, 0, 0));
    AcGeDoubleArray stations;
    stations.append(5.0);
    EXPECT_TRUE(VdCrUtilities::interpolate(AcDbObjectId::kNull, points, stations).isEmpty());
    EXPECT_TRUE(VdCrUtilities::interpolate(addLine({0, 0, 0}, {1, 0, 0}), points, stations).isEmpty());
}

// --- Station order ---

TEST_F(VdCrUtilitiesRoadTest, SampleLinesInStationOrderEqualStationsReversed)
{
    const AcDbObjectId first = addSampleLine(20.0);
    const AcDbObjectId second = addSampleLine(10.0);
    const AcDbObjectId third = addSampleLine(20.0);
    AcDbObjectIdArray ids;
    ids.append(first);
    ids.append(second);
    ids.append(third);
    VdCrUtilities::sortSampleLines(ids);
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[0], second);
    EXPECT_EQ(ids[1], third);
    EXPECT_EQ(ids[2], first);

    // Ids that do not open as sample lines are dropped; the rest keep the same rule.
    const AcDbObjectId far = addSampleLine(250.0);
    const AcDbObjectId near = addSampleLine(0.0);
    const AcDbObjectId again = addSampleLine(10.0);
    AcDbObjectIdArray mixed;
    for (const AcDbObjectId& id :
         {far, addLine({0, 0, 0}, {1, 0, 0}), first, AcDbObjectId::kNull, second, near, again, third})
        mixed.append(id);
    VdCrUtilities::sortSampleLines(mixed);
    const std::vector<AcDbObjectId> expected = {near, again, second, third, first, far};
    ASSERT_EQ(mixed.length(), static_cast<int>(expected.size()));
    for (int i = 0; i < mixed.length(); ++i)
        EXPECT_EQ(mixed[i], expected[static_cast<size_t>(i)]) << i;

    AcDbObjectIdArray empty;
    VdCrUtilities::sortSampleLines(empty);
    EXPECT_TRUE(empty.isEmpty());
}

TEST_F(VdCrUtilitiesRoadTest, DesignSectionsInTheirLinesStationOrder)
{
    const AcDbObjectId atTwenty = addObject(), atThirty = addObject(), atFive = addObject(),
                       alsoTwenty = addObject();
    AcDbObjectIdArray lines;
    lines.append(addSampleLine(20.0, atTwenty));
    lines.append(addSampleLine(10.0)); // no design section
    lines.append(addSampleLine(30.0, atThirty));
    lines.append(addLine({0, 0, 0}, {1, 0, 0})); // not a sample line
    lines.append(addSampleLine(5.0, atFive));
    lines.append(addSampleLine(20.0, alsoTwenty));

    AcDbObjectIdArray sections;
    sections.append(addObject()); // emptied first
    VdCrUtilities::getSortedRedSections(lines, sections);
    const std::vector<AcDbObjectId> expected = {atFive, alsoTwenty, atTwenty, atThirty};
    ASSERT_EQ(sections.length(), static_cast<int>(expected.size()));
    for (int i = 0; i < sections.length(); ++i)
        EXPECT_EQ(sections[i], expected[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(lines.length(), 6); // the lines are left as they were

    VdCrUtilities::getSortedRedSections(AcDbObjectIdArray(), sections);
    EXPECT_TRUE(sections.isEmpty());
}

// --- Services ---

TEST_F(VdCrUtilitiesRoadTest, LayerFoundMissingOrCreated)
{
    AcDbObjectId zero;
    {
        AcDbObjectPointer<AcDbLayerTable> table(db->layerTableId(), AcDb::kForRead);
        ASSERT_EQ(table.openStatus(), Acad::eOk);
        ASSERT_EQ(table->getAt(L"0", zero), Acad::eOk);
        EXPECT_FALSE(table->has(L"Коридор дороги"));
    }
    EXPECT_EQ(VdCrUtilities::getLayerId(L"0", 0, db), zero);
    EXPECT_EQ(VdCrUtilities::getLayerId(L"0", 1, db), zero);

    EXPECT_TRUE(VdCrUtilities::getLayerId(L"Коридор дороги", 0, db).isNull());
    {
        AcDbObjectPointer<AcDbLayerTable> table(db->layerTableId(), AcDb::kForRead);
        EXPECT_FALSE(table->has(L"Коридор дороги"));
    }

    const AcDbObjectId made = VdCrUtilities::getLayerId(L"Коридор дороги", 1, db);
    ASSERT_FALSE(made.isNull());
    {
        AcDbObjectPointer<AcDbLayerTableRecord> layer(made, AcDb::kForRead);
        ASSERT_EQ(layer.openStatus(), Acad::eOk);
        const ACHAR* name = nullptr;
        ASSERT_EQ(layer->getName(name), Acad::eOk);
        EXPECT_STREQ(name, L"Коридор дороги");
        // Default properties.
        EXPECT_EQ(layer->color().colorIndex(), 7);
        EXPECT_FALSE(layer->isOff());
        EXPECT_FALSE(layer->isFrozen());
        EXPECT_FALSE(layer->isLocked());
    }
    // Found the next time, also as the table compares names, without a second layer.
    EXPECT_EQ(VdCrUtilities::getLayerId(L"Коридор дороги", 1, db), made);
    EXPECT_EQ(VdCrUtilities::getLayerId(L"КОРИДОР ДОРОГИ", 0, db), made);

    // A name the table refuses gives no layer; no database gives none either.
    EXPECT_TRUE(VdCrUtilities::getLayerId(L"", 1, db).isNull());
    EXPECT_TRUE(VdCrUtilities::getLayerId(L"0", 1, nullptr).isNull());
}

TEST_F(VdCrUtilitiesRoadTest, ZoomShowsTheObjectWithATenthAroundIt)
{
    vdhost::EdViewState view = vdhost::viewState();
    view.screenSize = AcGePoint2d(1600, 900);
    view.viewCtr = AcGePoint3d(-500, -500, 0);
    view.viewSize = 3.0;
    ASSERT_TRUE(vdhost::setViewState(view));

    // Nothing to zoom to: the view stays.
    auto* point = new AcDbPoint(AcGePoint3d(40, 40, 0));
    VdCrUtilities::zoomObject(addToModelSpace(point));
    VdCrUtilities::zoomObject(AcDbObjectId::kNull);
    VdCrUtilities::zoomObject(addObject()); // not an entity
    EXPECT_EQ(vdhost::viewState().viewCtr, AcGePoint3d(-500, -500, 0));
    EXPECT_EQ(vdhost::viewState().viewSize, 3.0);

    // A flat line of 100 by 10: the window from (-10, -1) to (110, 11); its 120 of width needs
    // 120 * 900 / 1600 = 67.5 of height on this screen.
    VdCrUtilities::zoomObject(addLine({0, 0, 0}, {100, 10, 0}));
    EXPECT_EQ(vdhost::viewState().viewCtr, AcGePoint3d(50, 5, 0));
    EXPECT_NEAR(vdhost::viewState().viewSize, 67.5, 1e-9);

    // A tall one: 8 by 40 widened to 9.6 by 48, the height decides.
    VdCrUtilities::zoomObject(addLine({-4, 10, 0}, {4, 50, 0}));
    EXPECT_EQ(vdhost::viewState().viewCtr, AcGePoint3d(0, 30, 0));
    EXPECT_NEAR(vdhost::viewState().viewSize, 48.0, 1e-9);
}

TEST(VdCrUtilitiesServicesTest, HelpTopicsOfTheKindsByExactName)
{
    struct Case
    {
        const wchar_t* kind;
        const wchar_t* topic;
    };
    // The table's first and last entries, names with blanks and one that another name begins
    // with; the topics as the help file names its pages.
    const Case cases[] = {
        {L"LinkSlopeToSurface", L"Vardino.chm::/zv2.htm"},
        {L"Daylight standart", L"Vardino.chm::/zv4a.htm"},
        {L"Daylight General", L"Vardino.chm::/common_vyhod.htm"},
        {L"ConditionalHorizontalSurface", L"Vardino.chm::/usl_gor_targ.htm"},
        {L"ConditionalHorizontalTarget", L"Vardino.chm::/zv7.htm"},
        {L"LinkSlopeBetweenMarkers", L"Vardino.chm::/zv_otk_mez_pomech_tochk.htm"},
        {L"SimpleSidewalk", L"Vardino.chm::/trotuar.htm"},
        {L"SimpleSidewalk2", L"Vardino.chm::/trotuar2.htm"},
        {L"SimpleRoad", L"Vardino.chm::/prost_polosa.htm"},
        {L"SuperShoulderOutside", L"Vardino.chm::/oboch_ushirenie.htm"},
        // Any other name, also one differing only in case or by a blank, gets the general topic.
        {L"simpleroad", L"Vardino.chm::/el_konstr.htm"},
        {L"SIMPLEROAD", L"Vardino.chm::/el_konstr.htm"},
        {L"Daylight Standart", L"Vardino.chm::/el_konstr.htm"},
        {L"SimpleRoad ", L"Vardino.chm::/el_konstr.htm"},
        {L"Lane", L"Vardino.chm::/el_konstr.htm"},
        {L"", L"Vardino.chm::/el_konstr.htm"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(static_cast<const wchar_t*>(VdCrUtilities::getSubassemblyHelpTheme(c.kind)), c.topic) << c.kind;
}

TEST(VdCrUtilitiesServicesTest, ComparisonsSortDoublesAsTheLibrarySortDoes)
{
    using Compare = int (*)(const void*, const void*);
    for (Compare compare : {Compare(&VdCrUtilities::compareDbl), Compare(&vdcrDblCmp)})
    {
        const double one = 1.0, two = 2.0, negative = -3.5, zero = 0.0, negativeZero = -0.0;
        EXPECT_EQ(compare(&one, &two), -1);
        EXPECT_EQ(compare(&two, &one), 1);
        EXPECT_EQ(compare(&two, &two), 0);
        EXPECT_EQ(compare(&negative, &zero), -1);
        EXPECT_EQ(compare(&zero, &negativeZero), 0);
        // The values decide, not where they lie.
        const double values[2] = {5.0, 1.0};
        EXPECT_EQ(compare(&values[0], &values[1]), 1);

        std::vector<double> stations = {120.5, -10.0, 0.0, 7e6, 120.5, 3.25, -1e20, 1234567.891};
        std::vector<double> expected = stations;
        std::sort(expected.begin(), expected.end());
        std::qsort(stations.data(), stations.size(), sizeof(double), compare);
        EXPECT_EQ(stations, expected);
    }
}
} // namespace
} // namespace vdCrUtilitiesTest
