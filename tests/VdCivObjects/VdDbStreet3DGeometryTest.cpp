// The 3-D street's offset lines against values worked out by hand: widths stepping at the
// vertices instead of tapering, elevations z = -tan(slope) * width, concentric corners on the
// drawn radii of a right turn; then its outlines, areas, explode, drawing, snaps and queries,
// and a picture.

#include "Street3DTestData.h"
#include "StreetTestApplication.h"
#include "TestPicture.h"
#include "VdDb3dPolyline.h"
#include "VdDbStreet3D.h"
#include "VdGiWorldDraw.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiSvgWriter.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <tuple>
#include <vector>
#include <memory>
#include <numbers>
#include <utility>

namespace vdDbStreet3DGeometryTest
{
namespace
{
using vdcvtest::fill3d;
using vdcvtest::makeSection;
using VJ = VdRsStreetVertex;

// Builds small streets from hand-made sections and vertex lists and compares what they answer with
// figures worked out on paper. Most tests fill a street on the stack with fill3d and query it
// directly; where explode, full drawing or the picture is wanted, the street is allocated, handed
// to a database by addToDrawing and opened again by its id. Offsets count outwards from the axis,
// with side 1 for left and -1 for right of the direction of travel. A piece takes its widths and
// slopes from the section of the vertex it leaves. Polylines and entities that the street hands
// out belong to the test, which frees them.
constexpr double kTol = 1e-9;

class VdDbStreet3DGeometryTest : public vdcvtest::ModuleLoaded
{
};

void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, const char* what)
{
    // These are EXPECT checks, so a wrong point reports its three coordinates together instead of
    // stopping at the first; the label tells which point of the test failed.
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

// The 3-D street in the model space of the drawing, closed; its id.
AcDbObjectId addToDrawing(AcDbDatabase& db, VdDbStreet3D* street)
{
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    // Stays null if the append fails, and the later open by id then reports the error.
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, street), Acad::eOk);
    space->close();
    // Appending makes the database the owner but leaves the street open for write. It has to be
    // closed here, or opening it again by its id would be refused; from now on callers must not
    // delete it.
    street->close();
    return id;
}

TEST_F(VdDbStreet3DGeometryTest, ASectionChangeStepsAtTheVertexInsteadOfTapering)
{
    VdDbStreet3D street;
    // The third number of a vertex picks its section. Section 1 belongs to the last vertex, which
    // no piece leaves, so the width of 6 must not show up anywhere: a taper would end at y = 6 and
    // give an area of 85 instead of 50.
    fill3d(street, {makeSection(L"Narrow", {{2.5}}, {{2.5}}), makeSection(L"Wide", {{6.0}}, {{6.0}})},
           {{0, 0, 0}, {20, 0, 1}});
    AcGePoint3d point;
    ASSERT_EQ(street.calcStreet(0, point, 1, 1, nullptr, nullptr, nullptr), 1);
    expectNear(point, AcGePoint3d(0, 2.5, 0), "start");
    AcGeLineSeg3d piece;
    ASSERT_EQ(street.calcStreet(1, point, 1, 1, nullptr, &piece, nullptr), 1);
    expectNear(point, AcGePoint3d(20, 2.5, 0), "end: the first vertex's width");
    // The band between the axis and the left line: 20 x 2.5, not the taper's (2.5 + 6) / 2 x 20.
    EXPECT_NEAR(street.area(1, 1), 50.0, 1e-9);
    // The right band lies on the negative side of the axis, yet its area is expected as +50: the
    // sign of the side does not pass into the result.
    EXPECT_NEAR(street.area(1, -1), 50.0, 1e-9);
}

TEST_F(VdDbStreet3DGeometryTest, CrossSlopesPutTheOffsetsBelowOrAboveTheAxis)
{
    VdDbStreet3D street;
    // The second number of a band is its slope as an angle in radians, positive when the band
    // falls away from the axis. On the left 0.05 over 4 gives z = -0.2002, and on the right -0.04
    // over 3 rises to z = +0.1201.
    fill3d(street, {makeSection(L"Sloped", {{4.0, 0.05}}, {{3.0, -0.04}})}, {{0, 0}, {30, 0}});
    const double left = -std::tan(0.05) * 4.0;
    const double right = std::tan(0.04) * 3.0;
    for (const auto& [side, y, z] : {std::tuple{1, 4.0, left}, std::tuple{-1, -3.0, right}})
    {
        AcGePoint3d point;
        ASSERT_EQ(street.calcStreet(0, point, 1, side, nullptr, nullptr, nullptr), 1);
        expectNear(point, AcGePoint3d(0, y, z), "start");
        ASSERT_EQ(street.calcStreet(1, point, 1, side, nullptr, nullptr, nullptr), 1);
        expectNear(point, AcGePoint3d(30, y, z), "end");
        VdDb3dPolyline* outline = nullptr;
        // CreateOffset3DPoly allocates the polyline and leaves it to the caller. It goes into a
        // unique_ptr before the next ASSERT, since a failing ASSERT returns from the test at once.
        ASSERT_EQ(street.CreateOffset3DPoly(outline, 1, side), 1);
        std::unique_ptr<VdDb3dPolyline> held(outline);
        ASSERT_EQ(outline->numVerts(), 2);
        for (int k = 0; k < 2; ++k)
            EXPECT_NEAR(outline->elevationAt(k), z, kTol) << side << " " << k;
    }
    VdDb3dPolyline* axis = nullptr;
    // Slopes lift or lower the offsets but not the axis, so its elevations are compared exactly
    // with 0 and without a tolerance.
    ASSERT_EQ(street.CreateAxes3DPoly(axis), 1);
    std::unique_ptr<VdDb3dPolyline> heldAxis(axis);
    for (int k = 0; k < axis->numVerts(); ++k)
        EXPECT_EQ(axis->elevationAt(k), 0.0);
}

// (0,0)-(50,0)-(50,-50), rounded at (50,0) with radius 5; left bands 3.5 and 7.5, right bands
// 2 and 4. The turn is to the right, so the right side (4 wide) is inner: every line turns
// about (41,-9); the outer left offsets on 5 + 4 + 3.5 = 12.5 and 5 + 4 + 7.5 = 16.5, the axis
// on 5 + 4 = 9, the inner right offsets on 5 + 4 - 2 = 7 and 5.
TEST_F(VdDbStreet3DGeometryTest, ARightTurnIsConcentricOnTheDrawnRadii)
{
    VdDbStreet3D street;
    // The corner vertex gives x, y, section, drawn radius and join type. The bands have no slope,
    // so the points below are expected at z = 0.
    fill3d(street, {makeSection(L"Main", {{3.5}, {7.5}}, {{2.0}, {4.0}})},
           {{0, 0}, {50, 0, 0, 5.0, VJ::kRoundJoin}, {50, -50}});
    struct Case
    {
        int offset;
        int side;
        double radius;
    };
    const Case cases[] = {{1, 1, 12.5}, {2, 1, 16.5}, {1, -1, 7.0}, {2, -1, 5.0}};
    for (const Case& c : cases)
    {
        AcGePoint3d point;
        ASSERT_EQ(street.calcStreet(0, point, c.offset, c.side, nullptr, nullptr, nullptr), 1);
        AcGeCircArc3d arc;
        AcGeLineSeg3d piece;
        ASSERT_EQ(street.calcStreet(1, point, c.offset, c.side, nullptr, &piece, &arc), 1);
        EXPECT_NEAR(arc.radius(), c.radius, kTol) << c.offset << " " << c.side;
        expectNear(arc.center(), AcGePoint3d(41, -9, 0), "centre");
        // The incoming leg runs east, so the arc begins straight above its centre and, after a
        // quarter turn to the right, ends level with it on the east. For radius 12.5 that is from
        // (41, 3.5) to (53.5, -9), which is 3.5 outside the axis on both legs.
        expectNear(point, AcGePoint3d(41 + c.radius, -9, 0), "+i: the arc's end");
        expectNear(piece.endPoint(), AcGePoint3d(41, -9 + c.radius, 0), "the leg ends where the arc starts");
    }
    AcDbPolyline* axis = nullptr;
    ASSERT_EQ(street.CreateAxesPoly(axis), 1);
    std::unique_ptr<AcDbPolyline> held(axis);
    // The corner vertex (50,0) does not appear in the polyline; the two points where the arc of
    // radius 9 touches the legs replace it, which makes four vertices out of three.
    ASSERT_EQ(axis->numVerts(), 4u);
    const AcGePoint2d expected[] = {{0, 0}, {41, 0}, {50, -9}, {50, -50}};
    for (unsigned int k = 0; k < 4; ++k)
    {
        AcGePoint2d p;
        axis->getPointAt(k, p);
        EXPECT_NEAR(p.x, expected[k].x, kTol) << k;
        EXPECT_NEAR(p.y, expected[k].y, kTol) << k;
    }
    double bulge = 0.0;
    // A bulge is the tangent of a quarter of the arc's angle, negative for a clockwise arc. It
    // sits on the vertex where the arc starts, here index 1, and for 90° to the right it is -tan
    // 22.5° = -0.4142.
    axis->getBulgeAt(1, bulge);
    EXPECT_NEAR(bulge, -std::tan(std::numbers::pi / 8.0), kTol);
    // The drawn axis arc is what the distance measures: (41,-9) lies 9 from it.
    EXPECT_NEAR(street.distanceTo(AcGePoint2d(41, -9)), 9.0, kTol);
}

// (0,0)-(10,0)-(20,0) with the left band 2 wide up to the middle vertex and 3 wide after it,
// slope 0.1 throughout: the line runs at y = 2, z = -2 tan 0.1, steps at x = 10 to y = 3,
// z = -3 tan 0.1, and no point of it falls to the axis's elevation.
TEST_F(VdDbStreet3DGeometryTest, AWidthStepOnCollinearVerticesKeepsTheLineOffTheAxis)
{
    const double t = std::tan(0.1);
    // Collinear legs leave nothing to round, so the radius of 2 must have no effect and both join
    // types have to give the same line.
    for (const VJ::VdJoinType join : {VJ::kSharpJoin, VJ::kRoundJoin})
    {
        SCOPED_TRACE(int(join));
        VdDbStreet3D street;
        fill3d(street, {makeSection(L"A", {{2.0, 0.1}}, {{2.0}}), makeSection(L"B", {{3.0, 0.1}}, {{3.0}})},
               {{0, 0, 0}, {10, 0, 1, 2.0, join}, {20, 0, 1}});
        AcGePoint3d point;
        ASSERT_EQ(street.calcStreet(0, point, 1, 1, nullptr, nullptr, nullptr), 1);
        AcGeLineSeg3d piece;
        // At a step the two results of one call differ: the piece still ends at the old width,
        // while the point is already where the next piece begins. Comparing both shows that the
        // jump from y = 2 to y = 3 happens at x = 10 exactly.
        ASSERT_EQ(street.calcStreet(1, point, 1, 1, nullptr, &piece, nullptr), 1);
        expectNear(piece.endPoint(), AcGePoint3d(10, 2, -2 * t), "the incoming piece ends at its own width");
        expectNear(point, AcGePoint3d(10, 3, -3 * t), "the next piece starts at the new width");
        ASSERT_EQ(street.calcStreet(2, point, 1, 1, nullptr, &piece, nullptr), 1);
        expectNear(piece.startPoint(), AcGePoint3d(10, 3, -3 * t), "outgoing start");
        expectNear(point, AcGePoint3d(20, 3, -3 * t), "end");

        VdDb3dPolyline* outline = nullptr;
        ASSERT_EQ(street.CreateOffset3DPoly(outline, 1, 1), 1);
        std::unique_ptr<VdDb3dPolyline> held(outline);
        const AcGePoint3d expected[] = {{0, 2, -2 * t}, {10, 2, -2 * t}, {10, 3, -3 * t}, {20, 3, -3 * t}};
        // Three street vertices give four outline vertices, because the step puts two of them at x
        // = 10, one for each width. The count is asserted first so that the loop below cannot read
        // past the end.
        ASSERT_EQ(outline->numVerts(), 4);
        for (int k = 0; k < 4; ++k)
        {
            AcGePoint3d p;
            outline->getPointAt(k, p);
            expectNear(p, expected[k], "outline vertex");
        }
    }
}

// (0,0)-(20,0) with two bands on each side: left 3 (ACI 5) and 6 (ACI 3), right 2 (ACI 4) and
// 5 (ACI 6).
void twoBands(VdDbStreet3D& street)
{
    fill3d(street, {makeSection(L"Main", {{3.0, 0.02, 5}, {6.0, 0.02, 3}}, {{2.0, 0.02, 4}, {5.0, 0.02, 6}})},
           {{0, 0}, {20, 0}});
}

TEST_F(VdDbStreet3DGeometryTest, ExplodeGivesTheAxisThenTheRightThenTheLeftOffsetsInBandColours)
{
    AcDbDatabase db;
    // Allocated on the heap because the database takes it over in addToDrawing; a street on the
    // stack would be destroyed twice.
    auto* street = new VdDbStreet3D;
    twoBands(*street);
    const AcDbObjectId id = addToDrawing(db, street);
    AcDbObjectPointer<VdDbStreet3D> open(id, AcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Acad::eOk);
    AcDbVoidPtrArray entities;
    ASSERT_EQ(open->explode(entities), Acad::eOk);
    // One axis plus two offsets on each of two sides. The loop indexes the array up to 5, so a
    // shorter result has to stop the test here.
    ASSERT_EQ(entities.length(), 5);
    const struct
    {
        int aci;
        double y;
    } expected[] = {{5, 0.0}, {4, -2.0}, {6, -5.0}, {5, 3.0}, {3, 6.0}};
    for (int k = 0; k < 5; ++k)
    {
        // Explode returns untyped pointers to new entities that are in no database. They are cast
        // back through AcRxObject, and the test deletes them once they are checked.
        auto* pline = VdDb3dPolyline::cast(static_cast<AcRxObject*>(entities[k]));
        ASSERT_NE(pline, nullptr) << k;
        EXPECT_EQ(pline->colorIndex(), expected[k].aci) << k;
        AcGePoint3d start;
        pline->getPointAt(0, start);
        EXPECT_NEAR(start.y, expected[k].y, kTol) << k;
        delete pline;
    }
    // Areas run from the axis out to the given offset, not from one offset to the next: 3 x 20 =
    // 60 on the left, and 5 x 20 = 100 on the right, where the outer band alone would give 60.
    EXPECT_NEAR(open->area(1, 1), 60.0, kTol);
    EXPECT_NEAR(open->area(2, -1), 100.0, kTol);
}

int drawnEntities(VdDbStreet3D& street)
{
    VdGiWorldDraw recorder;
    recorder.setInitialProps(&street);
    EXPECT_TRUE(street.worldDraw(&recorder));
    AcArray<void*> entities;
    // The recorder hands over the entities it collected, so they are deleted here. The array keeps
    // its length after that, and the count returned is still right.
    recorder.entityArray(entities);
    for (int k = 0; k < entities.length(); ++k)
        delete static_cast<AcDbEntity*>(entities[k]);
    return entities.length();
}

TEST_F(VdDbStreet3DGeometryTest, OnlyTheAxisIsDrawnBeforeTheStreetIsInADrawing)
{
    AcDbDatabase db;
    // The previous working database is kept and put back at the end, because db ends with the test
    // and the host must not be left pointing at it.
    AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    auto* street = new VdDbStreet3D;
    twoBands(*street);
    // The same street is drawn twice: as a lone object it gives just its axis, and once it has a
    // database the four offset lines join it, making 5.
    EXPECT_EQ(drawnEntities(*street), 1);
    const AcDbObjectId id = addToDrawing(db, street);
    {
        // The pointer lives in a block of its own, so the street is closed again as soon as the
        // drawing is counted.
        AcDbObjectPointer<VdDbStreet3D> open(id, AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        EXPECT_EQ(drawnEntities(*open), 5);
    }
    VdDbStreet3D single;
    // One vertex makes no segment, so there is nothing to draw and worldDraw has to answer false.
    fill3d(single, {makeSection(L"M", {{1}}, {{1}})}, {{0, 0}});
    VdGiWorldDraw recorder;
    EXPECT_FALSE(single.worldDraw(&recorder));
    acdbHostApplicationServices()->setWorkingDatabase(previous);
}

TEST_F(VdDbStreet3DGeometryTest, SnapsAnswerEndMidAndNearestOnly)
{
    VdDbStreet3D street;
    fill3d(street, {makeSection(L"Main", {{3.0}}, {{3.0}})}, {{0, 0}, {20, 0}});
    const AcGeMatrix3d view;
    // The pick point (5,1) lies off the axis on purpose, so that a nearest snap has to project it.
    // The status is expected to be eOk for each mode asked, supported or not; a mode without an
    // answer shows itself by an empty array.
    const auto snap = [&](AcDb::OsnapMode mode)
    {
        AcGePoint3dArray points;
        AcDbIntArray ids;
        EXPECT_EQ(street.getOsnapPoints(mode, 0, AcGePoint3d(5, 1, 0), AcGePoint3d(), view, points, ids), Acad::eOk);
        return points;
    };
    const AcGePoint3dArray ends = snap(AcDb::kOsModeEnd);
    ASSERT_EQ(ends.length(), 2);
    expectNear(ends[0], AcGePoint3d(0, 0, 0), "end 0");
    expectNear(ends[1], AcGePoint3d(20, 0, 0), "end 1");
    const AcGePoint3dArray mids = snap(AcDb::kOsModeMid);
    ASSERT_EQ(mids.length(), 1);
    expectNear(mids[0], AcGePoint3d(10, 0, 0), "mid");
    // One nearest point for each line, in the order axis, left, right. The pick at x = 5 drops
    // squarely onto them, giving y = 0, 3 and -3.
    const AcGePoint3dArray near = snap(AcDb::kOsModeNear);
    ASSERT_EQ(near.length(), 3);
    expectNear(near[0], AcGePoint3d(5, 0, 0), "near the axis");
    EXPECT_NEAR(near[1].y, 3.0, kTol);
    EXPECT_NEAR(near[2].y, -3.0, kTol);
    EXPECT_EQ(snap(AcDb::kOsModeCen).length(), 0);
    EXPECT_EQ(snap(AcDb::kOsModeIntersec).length(), 0);
}

// (0,0)-(50,0)-(50,50) rounded at (50,0) with radius 5, bands 3 on each side: the turn is to
// the left, so the drawn axis turns on 5 + 3 = 8 about (42,8), from (42,0) to (50,8).
TEST_F(VdDbStreet3DGeometryTest, TheAxisCornerIsDrawnAndSnappedOnTheDrawnRadius)
{
    VdDbStreet3D street;
    // Vertex 1 turns left, so the left band of 3 is the inner one and is added to the drawn radius
    // of 5.
    fill3d(street, {makeSection(L"Main", {{3.0}}, {{3.0}})}, {{0, 0}, {50, 0, 0, 5.0, VJ::kRoundJoin}, {50, 50}});
    const AcGeMatrix3d view;
    const auto snap = [&](AcDb::OsnapMode mode)
    {
        AcGePoint3dArray points;
        AcDbIntArray ids;
        EXPECT_EQ(street.getOsnapPoints(mode, 0, AcGePoint3d(), AcGePoint3d(), view, points, ids), Acad::eOk);
        return points;
    };
    // Half a quarter turn from the start of the arc, its middle lies at 45° below and to the right
    // of the centre. With 8 · √0.5 = 5.657 that gives (47.657, 2.343).
    const double h = 8.0 * std::sqrt(0.5);
    const AcGePoint3dArray ends = snap(AcDb::kOsModeEnd);
    // The order matters as well as the points: the corner's own vertex (50,0) comes first,
    // although the drawn axis does not pass through it, and then the arc's start and end.
    const AcGePoint3d endPoints[] = {{0, 0, 0}, {50, 0, 0}, {42, 0, 0}, {50, 8, 0}, {50, 50, 0}};
    ASSERT_EQ(ends.length(), 5);
    for (int k = 0; k < 5; ++k)
        expectNear(ends[k], endPoints[k], "end");
    const AcGePoint3dArray mids = snap(AcDb::kOsModeMid);
    // The arc's middle comes before those of the legs. The legs are measured between the tangent
    // points, not to the vertex: from 0 to 42 gives x = 21, and from 8 to 50 gives y = 29.
    const AcGePoint3d midPoints[] = {{42 + h, 8 - h, 0}, {21, 0, 0}, {50, 29, 0}};
    ASSERT_EQ(mids.length(), 3);
    for (int k = 0; k < 3; ++k)
        expectNear(mids[k], midPoints[k], "mid");

    // Outside a drawing only the axis: with the construction view a colour-5 lead-in, the
    // colour-11 arc, two colour-8 legs to the vertex and the colour-5 piece on; without it the
    // axis colour (ACI 1) throughout.
    const auto colours = [&]()
    {
        VdGiWorldDraw recorder;
        recorder.setInitialProps(&street);
        EXPECT_TRUE(street.worldDraw(&recorder));
        AcArray<void*> entities;
        recorder.entityArray(entities);
        std::vector<int> result;
        for (int k = 0; k < entities.length(); ++k)
        {
            auto* entity = static_cast<AcDbEntity*>(entities[k]);
            result.push_back(entity->colorIndex());
            delete entity;
        }
        return result;
    };
    EXPECT_EQ(colours(), (std::vector<int>{5, 11, 8, 8, 5}));
    // With the vertex display off the two legs to the vertex disappear, so five entities become
    // three: lead-in, arc and the piece after it.
    street.setShowVertex(0);
    EXPECT_EQ(colours(), (std::vector<int>{1, 1, 1}));
}

TEST_F(VdDbStreet3DGeometryTest, QueriesMeasureInSpaceAndInPlan)
{
    VdDbStreet3D street;
    fill3d(street, {makeSection(L"Main", {{3.0, 0.1}}, {{2.0}})}, {{0, 0}, {20, 0, 0, 2.0}, {20, 20}});
    // The overloads differ by the height: the 3-D point hangs 5 above the axis and measures 5,
    // while the plan query for the same x and y gives 0.
    EXPECT_NEAR(street.distanceTo(AcGePoint3d(5, 0, 5)), 5.0, kTol);
    EXPECT_NEAR(street.distanceTo(AcGePoint2d(5, 0)), 0.0, kTol);
    // The left line runs at y = 3, so a point at y = 4 is 1 away. The line's elevation of about
    // -0.301 does not enter, as this query is made in plan.
    EXPECT_NEAR(street.distanceToOffset(AcGePoint2d(5, 4), 1, 1), 1.0, kTol);
    // Three vertices have indices 0 to 2, so 3 names no segment. The answer is -1, a value that
    // cannot be mistaken for a distance.
    int segIndex = 3;
    EXPECT_EQ(street.distanceToOffset(AcGePoint2d(5, 4), 1, 1, segIndex), -1.0);

    AcGeLineSeg3d piece;
    // The first point lies on the axis and finds the piece beside it. The second is off by 1e-12
    // and already finds nothing, so callers need a point that is on the axis to that precision.
    ASSERT_EQ(street.getOffsetLineTo(AcGePoint2d(5, 0), 1, piece, 1), 1);
    expectNear(piece.startPoint(), AcGePoint3d(0, 3, -3 * std::tan(0.1)), "the first piece at its elevation");
    EXPECT_EQ(street.getOffsetLineTo(AcGePoint2d(5, 1e-12), 1, piece, 1), 0);

    int found = 0;
    // The probe line runs east at y = 10 across the second leg, which goes north along x = 20. Its
    // right side is therefore the east one, and the offset of 2 lies at x = 22; the segment is
    // reported by the index of its end vertex, 2.
    ASSERT_EQ(street.closestOffsetTo(AcGePoint2d(20, 10), AcGeLineSeg2d(AcGePoint2d(10, 10), AcGePoint2d(30, 10)), 1,
                                     found, piece, -1, street.numVerts()),
              1);
    EXPECT_EQ(found, 2);
    EXPECT_NEAR(piece.startPoint().x, 22.0, kTol);
    EXPECT_EQ(street.GetClosestVertex(AcGePoint2d(19, 1)), 1);

    AcDbPolyline* pline = nullptr;
    // The point lies on the right offset line, so the distance is 0 and the polyline handed back
    // must be that line and not the axis, which its start at y = -2 confirms. The caller owns the
    // polyline.
    EXPECT_NEAR(street.getClosestPLineTo(AcGePoint3d(5, -2, 0), pline), 0.0, kTol);
    ASSERT_NE(pline, nullptr);
    std::unique_ptr<AcDbPolyline> held(pline);
    AcGePoint2d start;
    pline->getPointAt(0, start);
    EXPECT_NEAR(start.y, -2.0, kTol);
}

TEST_F(VdDbStreet3DGeometryTest, APictureOfA3DStreetWithASectionChangeSlopesAndARoundedCorner)
{
    // Has to come before the images further down, as Qt needs its application object for painting
    // text and pixmaps.
    vdcvtest::application();
    AcDbDatabase db;
    AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    auto* street = new VdDbStreet3D;
    fill3d(*street,
           {makeSection(L"Main", {{3.5, 0.02, 5}, {6.0, 0.08, 3}}, {{3.5, 0.02, 5}, {6.0, 0.08, 3}}),
            makeSection(L"Wide", {{5.0, 0.02, 4}, {9.0, 0.1, 2}}, {{5.0, 0.02, 4}, {9.0, 0.1, 2}})},
           {{0, 0, 0}, {60, 0, 0, 8.0, VJ::kRoundJoin}, {60, 50, 1, 3.0}, {110, 50, 1}});
    const AcDbObjectId id = addToDrawing(db, street);
    AcDbObjectPointer<VdDbStreet3D> open(id, AcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Acad::eOk);

    vdhost::GiDisplayList list;
    {
        vdhost::GiDisplayContext context(list);
        context.setDatabase(&db);
        ASSERT_TRUE(open->worldDraw(&context.worldDraw()));
    }
    const QString folder = vdtest::pictureFolder();
    const std::string svgPath = (folder + QStringLiteral("/street-3d.svg")).toStdString();
    {
        // The stream is confined to this block so that it is flushed and closed before the file is
        // read back. The check after it is positive just when the file opens and holds at least
        // one byte.
        std::ofstream svg(svgPath);
        vdhost::writeSvg(list, svg);
    }
    EXPECT_GT(std::ifstream(svgPath).rdbuf()->in_avail(), 0);

    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    // 400 x 300 pixels and the view field of 160 x 120 have the same ratio of 4:3, so the picture
    // is not stretched. The target (55,25) is the middle of the street's extent of 110 x 50.
    device->onSize(400, 300);
    AcGsView* view = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(view);
    // Seen from the south-west, above: the cross slopes show as the lines' heights.
    const AcGePoint3d target(55, 25, 0);
    view->setView(target + AcGeVector3d(-1, -1.5, 1.2), target, AcGeVector3d::kZAxis, 160, 120);
    // The view is given the open street itself and not its id, so the street stays open until the
    // view has been emptied.
    view->add(open.object(), model);
    device->update();
    const QImage picture = device->image();
    EXPECT_FALSE(vdtest::savePicture(picture, QStringLiteral("street-3d")).isEmpty());
    // Looks for one clearly coloured pixel, testing every second one in both directions and
    // stopping at the first hit. Greys, black and white have no saturation and do not count, so an
    // empty picture fails.
    bool coloured = false;
    for (int y = 0; y < picture.height() && !coloured; y += 2)
    {
        for (int x = 0; x < picture.width() && !coloured; x += 2)
        {
            const QColor c = picture.pixelColor(x, y);
            coloured = c.saturation() > 128;
        }
    }
    EXPECT_TRUE(coloured);

    // Taken down from the inside out: the view lets go of the street and is deleted before the
    // model and the device it used, then the street is closed, and last the host gets its former
    // database back.
    view->eraseAll();
    manager->getGSClassFactory()->deleteView(view);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
    open.close();
    acdbHostApplicationServices()->setWorkingDatabase(previous);
}

// As the plan street: a left turn of 150° onto a leg of 20 with bands of 3 takes (r + 3)·tan 75°
// of each leg, so the corner fits only for r <= 20 / tan 75° - 3 = 2.359; a larger one is
// refused, and one made too large in place builds no outline.
TEST_F(VdDbStreet3DGeometryTest, ACornerLongerThanItsLegIsRefused)
{
    const double turn = 150.0 * std::numbers::pi / 180.0;
    // The second leg points back at 150° from (50,0), which puts its end at (32.68, 10).
    const AcGePoint2d last(50.0 + 20.0 * std::cos(turn), 20.0 * std::sin(turn));
    // At 2.3 the corner takes 5.3 · 3.732 = 19.78 of the leg of 20 and fits; at 2.45 it takes
    // 20.34 and does not. The two values enclose the limit closely, and 10 is far beyond it.
    for (const auto& [radius, fits] : {std::pair{2.3, true}, std::pair{2.45, false}, std::pair{10.0, false}})
    {
        VdDbStreet3D street;
        // The corner is still the last vertex here, so its radius has no second leg to be measured
        // against until the next vertex is appended.
        fill3d(street, {makeSection(L"A", {{3.0}}, {{3.0}})}, {{0, 0}, {50, 0, 0, radius, VJ::kRoundJoin}});
        std::unique_ptr<VdRsStreetVertex> vertex(vdcvtest::makeVertex3d({last.x, last.y}));
        const int taken = street.appendVertex(vertex.get());
        EXPECT_EQ(taken, fits ? 1 : 0) << radius;
        // An accepted vertex belongs to the street, so the unique_ptr lets go of it. A refused one
        // stays with the test and is freed at the end of the round.
        if (taken == 1)
            vertex.release();
        if (!fits)
            continue;
        // The axis runs 70 less the corner's two tangent lengths plus its arc, (r + 3)·(θ - 2·tan 75°).
        const double axisLength = 70.0 + (radius + 3.0) * (turn - 2.0 * std::tan(turn / 2.0));
        // For radius 2.3 the expected length is 70 + 5.3 · (2.618 - 7.464) = 44.316.
        double end = 0.0;
        double length = 0.0;
        ASSERT_EQ(street.getEndParam(end), Acad::eOk);
        ASSERT_EQ(street.getDistAtParam(end, length), Acad::eOk);
        EXPECT_NEAR(length, axisLength, 1e-9);
        EXPECT_GT(street.area(1, 1), 0.0);
        // Setting the radius on the vertex itself bypasses the check made by appendVertex, so the
        // street has to notice the misfit when it is evaluated: the area becomes 0 and the
        // distance query returns an error.
        street.getVertexAt(1)->setRadius(10.0);
        EXPECT_EQ(street.area(1, 1), 0.0);
        EXPECT_NE(street.getDistAtParam(end, length), Acad::eOk);
    }
}

// The 3-D street's curve edits on (0,0)-(30,0)-(30,30) with sharp corners, so that the axis
// parameter counts vertices: an end moves only along the prolongation of its segment, and a
// split by points (in any order) gives the pieces between them, each reading its own library.
TEST_F(VdDbStreet3DGeometryTest, ExtendMovesAnEndAlongItsSegmentAndSplitsFollowTheAxis)
{
    VdDbStreet3D street;
    fill3d(street, {makeSection(L"A", {{3.0}}, {{2.0}})}, {{0, 0}, {30, 0}, {30, 30}});
    EXPECT_EQ(street.extend(Adesk::kFalse, AcGePoint3d(30, 40, 0)), Acad::eOk);
    EXPECT_EQ(street.getVertexAt(2)->getVertex(), AcGePoint3d(30, 40, 0));
    EXPECT_EQ(street.extend(Adesk::kFalse, AcGePoint3d(35, 50, 0)), Acad::eInvalidInput) << "off the prolongation";
    EXPECT_EQ(street.extend(Adesk::kFalse, AcGePoint3d(30, 20, 0)), Acad::eInvalidInput) << "on the axis";
    // Both refused calls must leave the end where the first extension put it.
    EXPECT_EQ(street.getVertexAt(2)->getVertex(), AcGePoint3d(30, 40, 0));
    EXPECT_EQ(street.extend(Adesk::kTrue, AcGePoint3d(-10, 0, 0)), Acad::eOk);
    EXPECT_EQ(street.getVertexAt(0)->getVertex(), AcGePoint3d(-10, 0, 0));
    double end = 0.0;
    ASSERT_EQ(street.getEndParam(end), Acad::eOk);
    EXPECT_DOUBLE_EQ(end, 2.0);
    // Half a segment past the end: the last segment is 40 long.
    ASSERT_EQ(street.extend(end + 0.5), Acad::eOk);
    // The parameter goes on at the scale of the last segment: 0.5 of its length of 40 adds 20,
    // which takes y from 40 to 60.
    EXPECT_TRUE(street.getVertexAt(2)->getVertex().isEqualTo(AcGePoint3d(30, 60, 0)));

    AcGePoint3dArray points;
    // The point further along the axis is given first, so the pieces come out right only if the
    // split orders the points itself.
    points.append(AcGePoint3d(30, 15, 0));
    points.append(AcGePoint3d(10, 0, 0));
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(street.getSplitCurves(points, pieces), Acad::eOk);
    // The pieces are new streets owned by the caller; they are taken over before the count is
    // asserted, so that a failure does not leave them behind.
    std::vector<std::unique_ptr<VdDbStreet3D>> held;
    for (int k = 0; k < pieces.length(); ++k)
        held.emplace_back(static_cast<VdDbStreet3D*>(pieces[k]));
    ASSERT_EQ(held.size(), 3u);
    // The split points become ends of two neighbouring pieces, and the middle piece also keeps the
    // original corner (30,0).
    const std::vector<std::vector<AcGePoint3d>> expected = {
        {{-10, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {30, 0, 0}, {30, 15, 0}}, {{30, 15, 0}, {30, 60, 0}}};
    for (size_t k = 0; k < held.size(); ++k)
    {
        ASSERT_EQ(held[k]->numVerts(), int(expected[k].size())) << k;
        for (int i = 0; i < held[k]->numVerts(); ++i)
            EXPECT_TRUE(held[k]->getVertexAt(i)->getVertex().isEqualTo(expected[k][size_t(i)])) << k << " " << i;
        EXPECT_DOUBLE_EQ(held[k]->getVertexAt(0)->getWidth(1, 1), 3.0) << k;
        EXPECT_DOUBLE_EQ(held[k]->getVertexAt(0)->getWidth(1, -1), 2.0) << k;
    }
    // A point off the axis splits nothing.
    AcGePoint3dArray off;
    off.append(AcGePoint3d(10, 7, 0));
    AcDbVoidPtrArray none;
    EXPECT_NE(street.getSplitCurves(off, none), Acad::eOk);
    EXPECT_EQ(none.length(), 0);
}
} // namespace
} // namespace vdDbStreet3DGeometryTest
