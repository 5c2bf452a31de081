// The profile line as pieces: the walk's order, kinds and identity (PVI and segment indexes,
// owner view, profile id) against the PVIs' own curve ends, station ranges, the entity at a
// station and the nearest entity, intersections of two profiles (only points that lie on both
// lines, each once) and the profile's answer to the host's intersection request in a view.

#include "DesignProfileTestSupport.h"

#include "VdDbProfileEntityCurveAsymmetric.h"
#include "VdDbProfileEntityCurveParabolic.h"
#include "VdDbProfileEntityTangent.h"
#include "VdGeParabola.h"

#include "db/AcDbLine.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <cmath>
#include <memory>

namespace vdDbProfilePiecesTest
{
namespace
{
using Curve = VdRsProfilePVI::CurveType;
constexpr double kH = 0.5;
constexpr double kK = 4.0;
const AcGePoint3d kPosition(100.0, 200.0, 0.0);

// Tangent 0 to about 100, a circular curve of projection length 100 about the PVI at 150, then a
// tangent to 500: grades +0.02 and -0.03.
std::unique_ptr<VdDbProfile> roadWithArc()
{
    return designProfile({{0.0, 100.0}, {150.0, 103.0}, {500.0, 92.5}},
                         {{1, VdRsProfilePVI::kCurveCircular, 100.0}});
}

// A crest with a parabolic curve from 50 to 150: (50, 5) up to (100, 7.5) and down to (150, 5).
std::unique_ptr<VdDbProfile> parabolicCrest()
{
    return designProfile({{0.0, 0.0}, {100.0, 10.0}, {200.0, 0.0}},
                         {{1, VdRsProfilePVI::kCurveParabolic, 100.0}});
}

std::unique_ptr<VdDbProfile> level(double elevation)
{
    return designProfile({{0.0, elevation}, {200.0, elevation}});
}

AcGePoint3d drawing(double station, double elevation)
{
    return AcGePoint3d(kPosition.x + (station + 10.0) * kH, kPosition.y + (elevation + 20.0) * kK, 0.0);
}

void expectPoint(const AcGePoint2d& actual, const AcGePoint2d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-7)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

// The built entities, deleted with the holder.
struct Entities
{
    AcArray<void*> list;
    ~Entities()
    {
        for (void* entity : list)
            delete static_cast<VdDbProfileEntity*>(entity);
    }
    const VdDbProfileEntity& operator[](int i) const
    {
        return *static_cast<const VdDbProfileEntity*>(list[i]);
    }
    int length() const { return list.length(); }
};

// The built geometry pieces, deleted as their codes say.
struct Pieces
{
    AcArray<void*> list;
    AcArray<int> codes;
    ~Pieces()
    {
        for (int i = 0; i < list.length(); ++i)
        {
            if (codes[i] == 0)
                delete static_cast<AcGeLineSeg2d*>(list[i]);
            else if (codes[i] == 1)
                delete static_cast<AcGeCircArc2d*>(list[i]);
            else
                delete static_cast<VdGeParabola*>(list[i]);
        }
    }
};

class ProfilePiecesTest : public DesignProfileTest
{
protected:
    AcDbObjectId addTestView() const { return addView(kH, kK, kPosition, -10.0, -20.0, 600.0, 130.0); }
};

TEST_F(ProfilePiecesTest, PiecesComeInLineOrderWithTheirIdentity)
{
    auto* profile = roadWithArc().release();
    AcDbObjectId profileId;
    ASSERT_EQ(db->addAcDbObject(profileId, profile), Acad::eOk);
    const AcDbObjectId view = addTestView();
    const VdRsProfilePVI* middle = profile->pviAt(1);
    const AcGePoint2d curveStart = middle->curveStartPoint();
    const AcGePoint2d curveEnd = middle->curveEndPoint();

    Entities entities;
    entities.list.append(nullptr); // emptied, not deleted, by the walk
    profile->getProfileDbEntities(entities.list, view);
    ASSERT_EQ(entities.length(), 3);
    const struct
    {
        VdDbProfileEntity::EntityType type;
        int pvi;
        AcGePoint2d start, end;
    } expected[] = {{VdDbProfileEntity::kEntityTangent, 0, {0.0, 100.0}, curveStart},
                    {VdDbProfileEntity::kEntityCurveCircular, 1, curveStart, curveEnd},
                    {VdDbProfileEntity::kEntityTangent, 1, curveEnd, {500.0, 92.5}}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(entities[i].entityType(), expected[i].type) << i;
        EXPECT_EQ(entities[i].indexPVI(), expected[i].pvi) << i;
        EXPECT_EQ(entities[i].indexSegment(), i);
        EXPECT_EQ(entities[i].ownerView(), view);
        EXPECT_EQ(entities[i].idProfile(), profileId);
        EXPECT_EQ(entities[i].isArrowVisible(), 1);
        expectPoint(entities[i].startStationElevation(), expected[i].start);
        expectPoint(entities[i].endStationElevation(), expected[i].end);
    }

    Pieces pieces;
    profile->getProfileGeEntities(pieces.list, pieces.codes, 0.0, 500.0);
    ASSERT_EQ(pieces.codes.length(), 3);
    EXPECT_EQ(pieces.codes[0], 0);
    EXPECT_EQ(pieces.codes[1], 1);
    EXPECT_EQ(pieces.codes[2], 0);
    expectPoint(static_cast<AcGeLineSeg2d*>(pieces.list[2])->startPoint(), curveEnd);
    expectPoint(static_cast<AcGeCircArc2d*>(pieces.list[1])->startPoint(), curveStart);

    // Ranges: pieces are taken whole; the walk stops at the first curve starting after to.
    const struct
    {
        double from, to;
        std::vector<int> segmentsOfPVIs;
    } ranges[] = {
        {120.0, 130.0, {1}},    // inside the curve: the curve alone
        {50.0, 60.0, {0}},      // inside the first tangent
        {190.0, 210.0, {1, 1}}, // the curve's end and the last tangent, whole to 500
        {-50.0, -10.0, {}},     // before the line
        {600.0, 700.0, {}},     // after it
        {curveEnd.x, curveEnd.x, {1, 1}},
    };
    for (const auto& range : ranges)
    {
        Entities some;
        profile->getProfileDbEntities(some.list, AcDbObjectId::kNull, range.from, range.to);
        ASSERT_EQ(some.length(), static_cast<int>(range.segmentsOfPVIs.size())) << range.from;
        for (int i = 0; i < some.length(); ++i)
        {
            EXPECT_EQ(some[i].indexPVI(), range.segmentsOfPVIs[static_cast<size_t>(i)]) << range.from;
            EXPECT_EQ(some[i].indexSegment(), i);
        }
    }
    Entities tail;
    profile->getProfileDbEntities(tail.list, view, 190.0, 210.0);
    expectPoint(tail[1].endStationElevation(), AcGePoint2d(500.0, 92.5));
    profile->close();
}

TEST_F(ProfilePiecesTest, AsymmetricCurvesGiveOneEntityAndTwoParabolasTouchingCurvesNoTangent)
{
    const auto profile = designProfile(
        {{0.0, 0.0}, {100.0, 2.0}, {200.0, 0.0}, {300.0, 3.0}, {400.0, 0.0}},
        {{1, VdRsProfilePVI::kCurveParabolic, 60.0}, {3, VdRsProfilePVI::kCurveAsymmetric, 30.0, 50.0, 0.0}});
    Entities entities;
    profile->getProfileDbEntities(entities.list, AcDbObjectId::kNull);
    const VdDbProfileEntity::EntityType T = VdDbProfileEntity::kEntityTangent;
    const VdDbProfileEntity::EntityType P = VdDbProfileEntity::kEntityCurveParabolic;
    const VdDbProfileEntity::EntityType A = VdDbProfileEntity::kEntityCurveAsymmetric;
    const VdDbProfileEntity::EntityType types[] = {T, P, T, T, A, T};
    const int pvis[] = {0, 1, 1, 2, 3, 3};
    ASSERT_EQ(entities.length(), 6);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(entities[i].entityType(), types[i]) << i;
        EXPECT_EQ(entities[i].indexPVI(), pvis[i]) << i;
    }
    // The asymmetric entity ends where the second parabola ends.
    const VdRsProfilePVI* asymmetric = profile->pviAt(3);
    expectPoint(entities[4].startStationElevation(), asymmetric->curveStartPoint());
    expectPoint(entities[4].endStationElevation(), asymmetric->curveEndPoint());

    Pieces pieces;
    profile->getProfileGeEntities(pieces.list, pieces.codes, 0.0, 400.0);
    const int codes[] = {0, 2, 0, 0, 2, 2, 0};
    ASSERT_EQ(pieces.codes.length(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(pieces.codes[i], codes[i]) << i;

    // Two curves meeting at station 150: no tangent between them.
    const auto touching = designProfile(
        {{0.0, 0.0}, {100.0, 5.0}, {200.0, 0.0}, {300.0, 5.0}},
        {{1, VdRsProfilePVI::kCurveParabolic, 100.0}, {2, VdRsProfilePVI::kCurveParabolic, 100.0}});
    Entities chain;
    touching->getProfileDbEntities(chain.list, AcDbObjectId::kNull);
    ASSERT_EQ(chain.length(), 4);
    const VdDbProfileEntity::EntityType chainTypes[] = {T, P, P, T};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(chain[i].entityType(), chainTypes[i]) << i;
        EXPECT_EQ(chain[i].indexSegment(), i);
    }

    // Without PVIs nothing is built.
    VdDbProfile empty;
    Entities none;
    empty.getProfileDbEntities(none.list, AcDbObjectId::kNull);
    EXPECT_EQ(none.length(), 0);
}

TEST_F(ProfilePiecesTest, EntityAtAStationAndNearestEntity)
{
    const auto profile = roadWithArc();
    const double curveStart = profile->pviAt(1)->curveStartPoint().x;
    const struct
    {
        double station;
        int segment; // -1: none
    } stations[] = {{50.0, 0},          {curveStart, 0},    {150.0, 1},  {300.0, 2},
                    {500.0 + 5e-11, 2}, {500.0 + 1e-9, -1}, {-1e-9, -1}, {0.0, 0}};
    for (const auto& s : stations)
    {
        VdDbProfileEntity* entity = reinterpret_cast<VdDbProfileEntity*>(1);
        profile->getEntityOnStation(s.station, entity);
        std::unique_ptr<VdDbProfileEntity> owned(entity);
        if (s.segment < 0)
        {
            EXPECT_EQ(entity, nullptr) << s.station;
            continue;
        }
        ASSERT_NE(entity, nullptr) << s.station;
        EXPECT_EQ(entity->indexSegment(), s.segment) << s.station;
        EXPECT_TRUE(entity->ownerView().isNull());
    }

    // Listed in no view: nothing is nearest.
    VdDbProfileEntity* nearest = nullptr;
    profile->getClosestEntityTo(drawing(150.0, 100.0), nearest);
    EXPECT_EQ(nearest, nullptr);

    // Two views in one place: the first listed wins the tie.
    const AcDbObjectId first = addTestView();
    const AcDbObjectId second = addTestView();
    profile->viewAppend(second);
    profile->viewAppend(first);
    profile->getClosestEntityTo(drawing(150.0, 100.0), nearest);
    std::unique_ptr<VdDbProfileEntity> owned(nearest);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->entityType(), VdDbProfileEntity::kEntityCurveCircular);
    EXPECT_EQ(nearest->ownerView(), second);
    profile->getClosestEntityTo(drawing(400.0, 80.0), nearest);
    owned.reset(nearest);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->entityType(), VdDbProfileEntity::kEntityTangent);
    EXPECT_EQ(nearest->indexSegment(), 2);
}

// Every point lies on both lines: checked against each profile's own elevation.
void expectOnBoth(const VdDbProfile& a, const VdDbProfile& b, const AcGePoint2dArray& points)
{
    for (const AcGePoint2d& point : points)
    {
        EXPECT_NEAR(a.elevationAt(point.x), point.y, 1e-7) << point.x;
        EXPECT_NEAR(b.elevationAt(point.x), point.y, 1e-7) << point.x;
    }
}

TEST_F(ProfilePiecesTest, TwoProfilesMeetOnlyWhereBothLinesAre)
{
    const auto crest = parabolicCrest();
    const auto arcCrest = designProfile({{0.0, 0.0}, {100.0, 10.0}, {200.0, 0.0}},
                                        {{1, VdRsProfilePVI::kCurveCircular, 100.0}});
    const struct
    {
        const VdDbProfile* profile;
        double level;
        std::vector<AcGePoint2d> points;
    } cases[] = {
        // Across both tangents; the curve lies above, though its extension meets the level twice.
        {crest.get(), 3.0, {{30.0, 3.0}, {170.0, 3.0}}},
        {arcCrest.get(), 3.0, {{30.0, 3.0}, {170.0, 3.0}}},
        // Through the curve ends: each found twice (tangent and curve), listed once.
        {crest.get(), 5.0, {{50.0, 5.0}, {150.0, 5.0}}},
        // Across the curve: 5 + 0.1 t - t^2 / 1000 = 7 at t = 50 -+ sqrt(500).
        {crest.get(), 7.0, {{100.0 - std::sqrt(500.0), 7.0}, {100.0 + std::sqrt(500.0), 7.0}}},
        // Above everything.
        {crest.get(), 20.0, {}},
    };
    for (const auto& c : cases)
    {
        const auto other = level(c.level);
        AcGePoint2dArray points;
        points.append(AcGePoint2d(-1.0, -1.0)); // emptied first
        EXPECT_EQ(c.profile->intersectWithOtherProfile(other.get(), points), c.points.empty() ? 0 : 1);
        ASSERT_EQ(points.length(), static_cast<int>(c.points.size())) << c.level;
        for (const AcGePoint2d& expected : c.points)
        {
            bool found = false;
            for (const AcGePoint2d& point : points)
                found = found || point.distanceTo(expected) < 1e-7;
            EXPECT_TRUE(found) << c.level << ": " << expected.x;
        }
        expectOnBoth(*c.profile, *other, points);
    }

    // Overlapping tangents are collinear: no point from them, only from the pieces that cross.
    const auto along = designProfile({{0.0, 0.0}, {40.0, 4.0}, {200.0, 4.0}});
    AcGePoint2dArray points;
    crest->intersectWithOtherProfile(along.get(), points);
    expectOnBoth(*crest, *along, points);
    for (const AcGePoint2d& point : points)
        EXPECT_TRUE(point.distanceTo(AcGePoint2d(40.0, 4.0)) < 1e-7 ||
                    point.distanceTo(AcGePoint2d(160.0, 4.0)) < 1e-7)
            << point.x << " " << point.y;
}

TEST_F(ProfilePiecesTest, HostIntersectionsInTheViewsThatListTheProfile)
{
    const AcDbObjectId view = addTestView();
    const auto crest = parabolicCrest();
    crest->viewAppend(view);

    // A drawing line across the first tangent and one across the curve.
    const struct
    {
        double station, elevation;
    } crossings[] = {{30.0, 3.0}, {100.0, 7.5}, {180.0, 2.0}};
    for (const auto& c : crossings)
    {
        const AcDbLine line(drawing(c.station, -5.0), drawing(c.station, 15.0));
        AcGePoint3dArray points;
        ASSERT_EQ(crest->intersectWith(&line, AcDb::kOnBothOperands, points), Acad::eOk);
        ASSERT_EQ(points.length(), 1) << c.station;
        expectPoint(points[0], drawing(c.station, c.elevation));
    }

    // A design tangent in the view: the pieces over its own range.
    const AcDbObjectId tangentId =
        addEntity(new VdDbProfileEntityTangent(AcGePoint2d(20.0, 0.0), AcGePoint2d(40.0, 8.0)), view);
    {
        AcDbObjectPointer<VdDbProfileEntityTangent> tangent(tangentId, AcDb::kForRead);
        AcGePoint3dArray points;
        ASSERT_EQ(crest->intersectWith(tangent.object(), AcDb::kOnBothOperands, points), Acad::eOk);
        ASSERT_EQ(points.length(), 1);
        expectPoint(points[0], drawing(80.0 / 3.0, 8.0 / 3.0));
    }

    // Another profile in the same view: where the lines cross.
    const auto other = level(3.0);
    other->viewAppend(view);
    AcGePoint3dArray points;
    ASSERT_EQ(crest->intersectWith(other.get(), AcDb::kOnBothOperands, points, 1, 1), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    const bool ordered = points[0].x < points[1].x;
    expectPoint(points[ordered ? 0 : 1], drawing(30.0, 3.0));
    expectPoint(points[ordered ? 1 : 0], drawing(170.0, 3.0));

    // The view itself holds no marked segments: nothing.
    {
        AcDbObjectPointer<VdDbProfileView> open(view, AcDb::kForRead);
        points.setLogicalLength(0);
        EXPECT_EQ(crest->intersectWith(open.object(), AcDb::kOnBothOperands, points, 0, 1), Acad::eOk);
        EXPECT_EQ(points.length(), 0);
    }

    // Refused: no entity, a marker beyond the list, a listed view that does not open. Nothing added.
    const AcDbLine line(drawing(30.0, -5.0), drawing(30.0, 15.0));
    points.setLogicalLength(0);
    EXPECT_EQ(crest->intersectWith(nullptr, AcDb::kOnBothOperands, points), Acad::eNullEntityPointer);
    EXPECT_EQ(crest->intersectWith(&line, AcDb::kOnBothOperands, points, 2, 0), Acad::eInvalidInput);
    EXPECT_EQ(points.length(), 0);
    ASSERT_EQ(crest->intersectWith(&line, AcDb::kOnBothOperands, points, 1, 0), Acad::eOk);
    EXPECT_EQ(points.length(), 1);
    crest->viewAppend(tangentId);
    points.setLogicalLength(0);
    EXPECT_EQ(crest->intersectWith(&line, AcDb::kOnBothOperands, points, 0, 0), Acad::eInvalidInput);
    EXPECT_EQ(crest->intersectWith(&line, AcDb::kOnBothOperands, points, 2, 0), Acad::eInvalidInput);
    EXPECT_EQ(points.length(), 0);
    ASSERT_EQ(crest->intersectWith(&line, AcDb::kOnBothOperands, points, 1, 0), Acad::eOk);
    EXPECT_EQ(points.length(), 1);
}
} // namespace
} // namespace vdDbProfilePiecesTest
