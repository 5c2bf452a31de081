// The 3-D fence: the plan symbol and the 3-D panels of a fence with a gate against hand
// values, the spacing rules of gates, grips that keep or undo a layout, split and offset into
// new fences, and the record (round trip, older and newer versions, refused records, DXF).

#include "StreetTestData.h"
#include "VdDb3dFence.h"

#include "RefusedReads.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbGripData.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyFaceMesh.h"
#include "db/AcDbPolyline.h"
#include "db/AcGeDwgIO.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ed/EdSysVars.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace vdDb3dFenceTest
{
namespace
{
// Gives each test a database of its own as the working one, with the module loaded and the system
// variables at their defaults.
class VdDb3dFenceTest : public vdcvtest::ModuleLoaded
{
protected:
    void SetUp() override
    {
        vdcvtest::ModuleLoaded::SetUp();
        vdhost::resetSystemVariables();
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    void TearDown() override
    {
        vdhost::resetSystemVariables();
        // The earlier working database is put back here, before the fixture and its m_db member
        // are destroyed; otherwise the host would keep a pointer to a dead database.
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    // Draws into a recording list instead of a screen. The current view and the regeneration type
    // decide whether the plan symbol or the 3-D panels are recorded.
    vdhost::GiDisplayList draw(VdDb3dFence& fence, AcGiRegenType regen = kAcGiStandardDisplay)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDatabase(&m_db);
        context.setRegenType(regen);
        fence.worldDraw(&context.worldDraw());
        return list;
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

// The bulge belongs to the segment that starts at this vertex: 0 is a straight line and 1 a half
// circle, and a positive value turns counter-clockwise.
struct Vertex
{
    double x, y, bulge;
};

void makeFence(VdDb3dFence& fence, std::initializer_list<Vertex> vertices)
{
    int i = 0;
    for (const Vertex& v : vertices)
        ASSERT_EQ(fence.addVertexAt(i++, AcGePoint3d(v.x, v.y, 0.0), v.bulge), Acad::eOk);
}

// The stored fields as bytes. Two fences with equal bytes count as equal, and the tests use this
// to show that an operation changed nothing.
std::vector<std::uint8_t> filed(const VdDb3dFence& fence)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(fence.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// The plain entities of an explode, owned.
struct Exploded
{
    // Explode hands over new entities that belong to the caller, so they are deleted when this
    // holder goes out of scope.
    AcDbVoidPtrArray items;
    ~Exploded()
    {
        for (void* item : items)
            delete static_cast<AcDbEntity*>(item);
    }
    // Null when the entity is not a polyline. points() then gives an empty list, and the
    // comparison fails on the size instead of crashing.
    AcDbPolyline* line(int i) const { return AcDbPolyline::cast(static_cast<AcRxObject*>(items[i])); }
    std::vector<AcGePoint2d> points(int i) const
    {
        std::vector<AcGePoint2d> out;
        if (AcDbPolyline* p = line(i))
            for (unsigned int k = 0; k < p->numVerts(); ++k)
            {
                AcGePoint2d point;
                p->getPointAt(k, point);
                out.push_back(point);
            }
        return out;
    }
};

void expectPoints(const std::vector<AcGePoint2d>& actual, const std::vector<AcGePoint2d>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << i;
    }
}

// The fence (0,0)-(32,0) with a gate of width 2 at 8.
void makeGateFence(VdDb3dFence& fence)
{
    // Half the gate width is 1 and a post is 0.5, so the opening reaches from 6.5 to 9.5. Many of
    // the expected numbers in the tests follow from this.
    makeFence(fence, {{0, 0, 0}, {32, 0, 0}});
    int ok = 0;
    ASSERT_EQ(fence.addGate(AcGePoint3d(8, 0, 0), 2.0, ok), 1);
    ASSERT_EQ(ok, 1);
}
} // namespace

// Explodes the fence and reads the pieces in the order they come out: ticks first, then the pieces
// of the line, then a mark and a post for each edge of the gate.
TEST_F(VdDb3dFenceTest, InPlanTicksTheLineBrokenAtTheGateItsMarksAndPosts)
{
    VdDb3dFence fence;
    makeGateFence(fence);
    Exploded exploded;
    ASSERT_EQ(fence.explode(exploded.items), Acad::eOk);
    // Ticks at k * 32/9 (10 samples, none at the end) but k = 2, within 1.5 of the gate; the
    // two pieces of the line; mark, post, mark, post.
    ASSERT_EQ(exploded.items.length(), 8 + 2 + 4);
    int item = 0;
    for (int k = 0; k <= 8; ++k)
    {
        // Sample 2 stands at 7.11, inside the opening from 6.5 to 9.5, so it has no tick and the
        // entities after it move up by one.
        if (k == 2)
            continue;
        SCOPED_TRACE(k);
        const double x = k * 32.0 / 9.0;
        expectPoints(exploded.points(item), {{x, 0}, {x, 0.5}});
        double width = 0.0;
        ASSERT_EQ(exploded.line(item)->getConstantWidth(width), Acad::eOk);
        EXPECT_DOUBLE_EQ(width, 0.1);
        ++item;
    }
    expectPoints(exploded.points(item++), {{0, 0}, {6.5, 0}});
    expectPoints(exploded.points(item++), {{9.5, 0}, {32, 0}});
    expectPoints(exploded.points(item++), {{7, 0.5}, {7, -0.5}});
    // A post is an open outline of three sides. It starts at the gate's edge at 7, goes 0.5
    // outwards to 6.5 and is 0.5 high across the line; the post at 9 mirrors it.
    expectPoints(exploded.points(item++), {{7, 0.25}, {6.5, 0.25}, {6.5, -0.25}, {7, -0.25}});
    expectPoints(exploded.points(item++), {{9, 0.5}, {9, -0.5}});
    expectPoints(exploded.points(item++), {{9, 0.25}, {9.5, 0.25}, {9.5, -0.25}, {9, -0.25}});

    // At linetype scale 2 the plan opening widens by the posts, the ticks and marks double.
    fence.setLinetypeScale(2.0);
    Exploded wide;
    ASSERT_EQ(fence.explode(wide.items), Acad::eOk);
    // 32 / 6 gives 5 samples 8 apart: ticks at 0, 16, 24 (8 is in the opening).
    ASSERT_EQ(wide.items.length(), 3 + 2 + 4);
    expectPoints(wide.points(0), {{0, 0}, {0, 1}});
    // The gate keeps its width of 2 but the posts double to 1, so the opening is 8 - 1 - 1 = 6 to
    // 8 + 1 + 1 = 10.
    expectPoints(wide.points(3), {{0, 0}, {6, 0}});
    expectPoints(wide.points(4), {{10, 0}, {32, 0}});
}

// Uses the gate fence at linetype scale 2, where plan and 3-D disagree on purpose: the plan
// opening is 6 to 10, while the panels leave 6.5 to 9.5 open.
TEST_F(VdDb3dFenceTest, InThreeDThePanelsOpenOverTheGateWithTheUnscaledPosts)
{
    VdDb3dFence fence;
    makeGateFence(fence);
    fence.setLinetypeScale(2.0);
    vdhost::EdViewState view;
    // A slanted view direction is enough to leave the plan symbol and get the panels.
    view.viewDir = AcGeVector3d(1, -1, 1);
    ASSERT_TRUE(vdhost::setViewState(view));
    const vdhost::GiDisplayList list = draw(fence);
    ASSERT_EQ(list.size(), 2u);
    const double spans[2][2] = {{0, 6.5}, {9.5, 32}};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].kind, vdhost::GiPrimitive::kShellFace);
        ASSERT_EQ(list[i].points.size(), 4u);
        EXPECT_TRUE(list[i].points[0].isEqualTo(AcGePoint3d(spans[i][0], 0, 0)));
        // The default height of 2 is multiplied by the linetype scale of 2, which gives the 4
        // here, although the posts beside the opening are not scaled.
        EXPECT_TRUE(list[i].points[1].isEqualTo(AcGePoint3d(spans[i][0], 0, 4))); // s * H
        EXPECT_TRUE(list[i].points[2].isEqualTo(AcGePoint3d(spans[i][1], 0, 4)));
        EXPECT_TRUE(list[i].points[3].isEqualTo(AcGePoint3d(spans[i][1], 0, 0)));
    }
    // The same panels in a shade pass, whatever the view.
    ASSERT_TRUE(vdhost::setViewState(vdhost::EdViewState()));
    EXPECT_EQ(draw(fence, kAcGiHideOrShadeCommand).size(), 2u);
    // A fence of one vertex draws nothing in plan.
    VdDb3dFence lone;
    makeFence(lone, {{0, 0, 0}});
    EXPECT_TRUE(draw(lone).empty());
}

// The limits are strict: a gate standing exactly at the least distance is refused. Several cases
// sit on the limit and have a neighbour just beyond it that is accepted.
TEST_F(VdDb3dFenceTest, GatesKeepTheirDistanceFromGatesAndVertices)
{
    struct Case
    {
        double at;
        double width;
        double linetypeScale;
        // Both the return value of addGate and its ok flag must equal this. In the last case a
        // gate of width 0.1 at 30.6 is 1.4 from the end and needs 0.05 + 0.5.
        int added;
    } cases[] = {
        {11.0, 2.0, 1.0, 0}, // 3 from the gate at 8: 2 * 0.5 + 1 + 1
        {1.4, 2.0, 1.0, 0},  // 1.4 from the vertex: 0.5 + 1
        {11.5, 2.0, 1.0, 1}, //
        {11.5, 2.0, 2.0, 0}, // the posts count twice at scale 2: 2 + 1 + 1
        {30.5, 2.0, 1.0, 0}, //
        {30.6, 0.1, 1.0, 1}, //
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.at);
        VdDb3dFence fence;
        makeGateFence(fence);
        fence.setLinetypeScale(c.linetypeScale);
        // Starts at a value addGate does not give, so that the flag is known to have been written
        // in the refused cases too.
        int ok = -1;
        EXPECT_EQ(fence.addGate(AcGePoint3d(c.at, 0, 0), c.width, ok), c.added);
        EXPECT_EQ(ok, c.added);
        EXPECT_EQ(fence.countGates(), 1 + c.added);
    }

    // Gates of width 3 stand more than 4 apart and more than 2 from a vertex.
    VdDb3dFence fence;
    makeFence(fence, {{0, 0, 0}, {30, 0, 0}});
    int ok = 0;
    EXPECT_EQ(fence.addGate(AcGePoint3d(2.0, 0, 0), 3.0, ok), 0);
    EXPECT_EQ(fence.addGate(AcGePoint3d(20.0, 0, 0), 3.0, ok), 1);
    // 16 is exactly 4 from the gate at 20, and 1.5 + 1.5 + 2 * 0.5 = 4 is the limit, so it is
    // refused; 15.99 is 4.01 away and fits.
    EXPECT_EQ(fence.addGate(AcGePoint3d(16.0, 0, 0), 3.0, ok), 0);
    EXPECT_EQ(fence.addGate(AcGePoint3d(15.99, 0.0, 0), 3.0, ok), 1);
    // Inserted in order of the line: the second gate comes first.
    ASSERT_EQ(fence.countGates(), 2);
    EXPECT_TRUE(fence.coordinate(0).isEqualTo(AcGePoint3d(15.99, 0, 0)));
    EXPECT_TRUE(fence.coordinate(1).isEqualTo(AcGePoint3d(20, 0, 0)));
    AcGeDoubleArray widths;
    EXPECT_EQ(fence.GetGateForSeg(0, widths).length(), 2);
    EXPECT_EQ(widths.length(), 2);
    EXPECT_EQ(fence.GetGateForSeg(1, widths).length(), 0);
    // Found within half the width plus the post.
    EXPECT_EQ(fence.getWidthGate(AcGePoint3d(22.0, 0, 0)), 3.0);
    EXPECT_EQ(fence.getWidthGate(AcGePoint3d(22.1, 0, 0)), -1.0);
    EXPECT_EQ(fence.removeGate(AcGePoint3d(22.1, 0, 0)), 0);
    // The pick lies 0.99 from the gate at 15.99 and 5 from the one at 20, so only the first is
    // removed and the other moves to index 0.
    EXPECT_EQ(fence.removeGate(AcGePoint3d(15.0, 0, 0)), 1);
    EXPECT_EQ(fence.countGates(), 1);
    EXPECT_TRUE(fence.coordinate(0).isEqualTo(AcGePoint3d(20, 0, 0)));

    VdDb3dFence none;
    // With no gates an index gives neutral answers, a width of 0 and the origin, and setting a
    // width by index changes nothing.
    EXPECT_EQ(none.gateWidthByIndex(0), 0.0);
    EXPECT_TRUE(none.coordinate(0).isEqualTo(AcGePoint3d::kOrigin));
    none.setGateByIndex(0, 4.0);
    EXPECT_EQ(none.countGates(), 0);
}

// The return value and the flag tell three outcomes apart: 0 with ok 1 means no gate at the pick,
// 1 with ok 1 means changed, and 0 with ok 0 means a gate was found but the new width does not
// fit.
TEST_F(VdDb3dFenceTest, EditingAGateTestsTheGatesOwnPointAndTheLayout)
{
    VdDb3dFence fence;
    makeGateFence(fence);
    int ok = -1;
    EXPECT_EQ(fence.editGate(AcGePoint3d(20, 0, 0), 1.0, ok), 0);
    EXPECT_EQ(ok, 1); // no gate there
    // Picked at 7, 7 from the first vertex; the gate itself stands 8 from it.
    EXPECT_EQ(fence.editGate(AcGePoint3d(7, 0, 0), 13.0, ok), 1);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(fence.gateWidthByIndex(0), 13.0);
    EXPECT_EQ(fence.editGate(AcGePoint3d(8, 0, 0), 15.0, ok), 0); // 7.5 + 0.5 from the vertex
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(fence.gateWidthByIndex(0), 13.0);

    // On a half circle of radius 2 a gate is narrower than 4.
    VdDb3dFence arc;
    // Bulge 1 from (10,0) to (10,4) is a half circle about (10,2) that passes through (12,2). A
    // width equal to its diameter of 4 is already refused.
    makeFence(arc, {{0, 0, 0}, {10, 0, 1}, {10, 4, 0}});
    EXPECT_EQ(arc.addGate(AcGePoint3d(12, 2, 0), 4.0, ok), 0);
    EXPECT_EQ(ok, 0);
    ASSERT_EQ(arc.addGate(AcGePoint3d(12, 2, 0), 3.0, ok), 1);
    EXPECT_EQ(arc.editGate(AcGePoint3d(12, 2, 0), 4.5, ok), 0);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(arc.gateWidthByIndex(0), 3.0);
    // The refused edit left the old width in place, so the layout as a whole still passes its own
    // test.
    EXPECT_EQ(arc.TestFromMoveGRP(), 1);
}

TEST_F(VdDb3dFenceTest, AnArcGetsTicksOfTheTickLengthAndAShortLineNone)
{
    // A quarter circle of radius 10 about (0,10): 15.7 long, 6 samples, 5 ticks.
    VdDb3dFence arc;
    // The bulge is the tangent of a quarter of the swept angle, so tan(pi / 8) sweeps 90 degrees.
    makeFence(arc, {{0, 0, std::tan(std::numbers::pi / 8)}, {10, 10, 0}});
    Exploded exploded;
    ASSERT_EQ(arc.explode(exploded.items), Acad::eOk);
    ASSERT_EQ(exploded.items.length(), 5 + 1);
    for (int i = 0; i < 5; ++i)
    {
        const std::vector<AcGePoint2d> tick = exploded.points(i);
        ASSERT_EQ(tick.size(), 2u);
        EXPECT_NEAR(tick[0].distanceTo(tick[1]), 0.5, 1e-12) << i;
        // To the left of travel: towards the centre.
        EXPECT_LT(tick[1].distanceTo(AcGePoint2d(0, 10)), tick[0].distanceTo(AcGePoint2d(0, 10)));
    }

    VdDb3dFence shortLine;
    makeFence(shortLine, {{0, 0, 0}, {5, 0, 0}});
    Exploded line;
    ASSERT_EQ(shortLine.explode(line.items), Acad::eOk);
    ASSERT_EQ(line.items.length(), 1);
    expectPoints(line.points(0), {{0, 0}, {5, 0}});
}

// Compares the stored bytes before and after drawing and exploding, first for a closed fence
// without gates and then for one with three.
TEST_F(VdDb3dFenceTest, DrawingChangesNothingStored)
{
    VdDb3dFence fence;
    makeFence(fence, {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}});
    fence.setClosed(1);
    const std::vector<std::uint8_t> plain = filed(fence);
    draw(fence);
    EXPECT_EQ(filed(fence), plain); // no width given to the line itself
    int ok = 0;
    // The gates are added out of order, on the second side, the first and the closing one. The
    // checks at the end expect them sorted along the line.
    ASSERT_EQ(fence.addGate(AcGePoint3d(20, 10, 0), 2.0, ok), 1);
    ASSERT_EQ(fence.addGate(AcGePoint3d(10, 0, 0), 2.0, ok), 1);
    ASSERT_EQ(fence.addGate(AcGePoint3d(10, 10, 0), 2.0, ok), 1); // on the closing side
    const std::vector<std::uint8_t> gated = filed(fence);
    draw(fence);
    Exploded exploded;
    fence.explode(exploded.items);
    EXPECT_EQ(filed(fence), gated);
    EXPECT_TRUE(fence.coordinate(0).isEqualTo(AcGePoint3d(10, 0, 0)));
    EXPECT_TRUE(fence.coordinate(2).isEqualTo(AcGePoint3d(10, 10, 0)));
}

TEST_F(VdDb3dFenceTest, AVertexMoveThatBreaksTheLayoutIsPutBack)
{
    // Three gates of width 1 need 3 * (1 + 1 + 0.2) = 6.6 of their segment.
    VdDb3dFence fence;
    makeFence(fence, {{0, 0, 0}, {8, 0, 0}, {8, 10, 0}});
    int ok = 0;
    // Neighbours are 2.5 apart where 0.5 + 0.5 + 1 = 2 is the limit, and the end gates stand 1.5
    // from their vertices where 1 is the limit, so all three are accepted.
    for (const double x : {1.5, 4.0, 6.5})
        ASSERT_EQ(fence.addGate(AcGePoint3d(x, 0, 0), 1.0, ok), 1) << x;
    AcDbIntArray vertex;
    vertex.append(1);
    // The segment shrinks from 8 to 6.7, still above the needed 6.6, so the move stays. The next
    // move would leave 6.5 and is undone.
    ASSERT_EQ(fence.moveGripPointsAt(vertex, AcGeVector3d(-1.3, 0, 0)), Acad::eOk);
    AcGePoint3d at;
    fence.getPointAt(1, at);
    EXPECT_NEAR(at.x, 6.7, 1e-12);
    // The call reports eOk even though the vertex is put back, so only the point itself shows
    // whether the move was kept.
    ASSERT_EQ(fence.moveGripPointsAt(vertex, AcGeVector3d(-0.2, 0, 0)), Acad::eOk);
    fence.getPointAt(1, at);
    EXPECT_NEAR(at.x, 6.7, 1e-12);

    // Gate grips follow the vertex grips: grip 3 is the first gate. At scale 2 a gate may
    // still come within 4 of another by a grip (the grip rule keeps the posts unscaled).
    AcGePoint3dArray grips;
    AcDbIntArray modes;
    AcDbIntArray ids;
    ASSERT_EQ(fence.getGripPoints(grips, modes, ids), Acad::eOk);
    ASSERT_EQ(grips.length(), 6);
    EXPECT_TRUE(grips[3].isEqualTo(fence.coordinate(0)));
    VdDb3dFence wide;
    makeFence(wide, {{0, 0, 0}, {30, 0, 0}});
    ASSERT_EQ(wide.addGate(AcGePoint3d(10, 0, 0), 3.0, ok), 1);
    ASSERT_EQ(wide.addGate(AcGePoint3d(20, 0, 0), 3.0, ok), 1);
    wide.setLinetypeScale(2.0);
    AcDbIntArray second;
    // This fence has two vertices, so grips 0 and 1 are the line's and grip 3 is its second gate.
    second.append(3);
    // The gate moves to 14.5, which is 4.5 from the one at 10. That is enough for the unscaled
    // limit of 4; with the posts doubled the limit would be 5.
    ASSERT_EQ(wide.moveGripPointsAt(second, AcGeVector3d(-5.5, 0, 0)), Acad::eOk);
    EXPECT_TRUE(wide.coordinate(1).isEqualTo(AcGePoint3d(14.5, 0, 0)));
    ASSERT_EQ(wide.moveGripPointsAt(second, AcGeVector3d(-1.0, 0, 0)), Acad::eOk); // 3.5 apart
    EXPECT_TRUE(wide.coordinate(1).isEqualTo(AcGePoint3d(14.5, 0, 0)));
}

// Goes through the grip overloads that identify grips by application data. A selection that mixes
// a line grip with a gate grip must leave the stored bytes as they were.
TEST_F(VdDb3dFenceTest, GripsOfTheLineAndOfAGateTogetherMoveNothing)
{
    VdDb3dFence fence;
    makeGateFence(fence);
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(fence.getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_GE(grips.length(), 3);
    EXPECT_EQ(fence.numGateGripRecords(), 1);
    // Gate grips follow those of the line, so the last one belongs to the single gate.
    AcDbGripData* gate = grips.last();
    EXPECT_TRUE(gate->gripPoint().isEqualTo(AcGePoint3d(8, 0, 0)));
    const std::vector<std::uint8_t> before = filed(fence);
    AcDbVoidPtrArray both;
    both.append(grips[0]->appData());
    both.append(gate->appData());
    ASSERT_EQ(fence.moveGripPointsAt(both, AcGeVector3d(1, 0, 0), 0), Acad::eOk);
    EXPECT_EQ(filed(fence), before);
    AcDbVoidPtrArray gateOnly;
    gateOnly.append(gate->appData());
    // The gate goes from (8,0) to (10,0): the shift of 1 across the line is dropped, because a
    // gate stays on its line.
    ASSERT_EQ(fence.moveGripPointsAt(gateOnly, AcGeVector3d(2, 1, 0), 0), Acad::eOk);
    EXPECT_TRUE(fence.coordinate(0).isEqualTo(AcGePoint3d(10, 0, 0)));
    // This call makes the fence release the records behind the application data of both kinds of
    // grip. The grip objects themselves belong to the test and are deleted below.
    fence.gripStatus(AcDb::kGripsToBeDeleted);
    EXPECT_EQ(fence.numGateGripRecords(), 0);
    EXPECT_EQ(fence.numGripAppData(), 0);
    for (AcDbGripData* grip : grips)
        delete grip;
}

TEST_F(VdDb3dFenceTest, SplitAndOffsetMakeNewFences)
{
    VdDb3dFence fence;
    makeFence(fence, {{0, 0, 0}, {40, 0, 0}});
    fence.SetHeightFence(3.0);
    fence.setColorIndex(4);
    int ok = 0;
    for (const double x : {10.0, 20.0, 30.0})
        ASSERT_EQ(fence.addGate(AcGePoint3d(x, 0, 0), 2.0, ok), 1);
    fence.setLenthLittleLine(0.7);

    // Split at the middle gate's centre: that gate is dropped, the others stay.
    AcGeDoubleArray params;
    // Parameter 0.5 on the single segment is x = 20, the centre of the middle gate.
    params.append(0.5);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(fence.getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    for (int i = 0; i < 2; ++i)
    {
        auto* piece = VdDb3dFence::cast(static_cast<AcRxObject*>(pieces[i]));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->countGates(), 1);
        EXPECT_EQ(piece->heightFence(), 3.0);
        EXPECT_EQ(piece->colorIndex(), 4);
        // Height and colour go over to the pieces, but the length of 0.7 set on the source comes
        // back as the default 0.5.
        EXPECT_EQ(piece->lenthLittleLine(), 0.5); // symbol parameters are not carried
        delete piece;
    }
    AcGePoint3dArray at;
    at.append(AcGePoint3d(25, 0, 0));
    // The array still holds pointers to the pieces deleted in the loop above, so it is emptied
    // before the next split appends to it.
    pieces.setLogicalLength(0);
    ASSERT_EQ(fence.getSplitCurves(at, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    // The cut at 25 is 5 from the gates at 20 and 30 and touches neither: two gates stay in the
    // first piece and one in the second.
    EXPECT_EQ(VdDb3dFence::cast(static_cast<AcRxObject*>(pieces[0]))->countGates(), 2);
    EXPECT_EQ(VdDb3dFence::cast(static_cast<AcRxObject*>(pieces[1]))->countGates(), 1);
    for (void* piece : pieces)
        delete static_cast<AcDbEntity*>(piece);

    // A U offset inwards past its neck falls into two pieces: two new fences, no gates.
    VdDb3dFence u;
    makeFence(u, {{0, 10, 0}, {0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {2, 4, 0}, {2, 6, 0}, {10, 6, 0}, {10, 10, 0}});
    // The gate is here only to show that an offset does not inherit it; the source has one gate
    // and the new fences have none.
    ASSERT_EQ(u.addGate(AcGePoint3d(5, 0, 0), 1.0, ok), 1);
    AcDbVoidPtrArray offsets;
    ASSERT_EQ(u.getOffsetCurves(-1.5, offsets), Acad::eOk);
    ASSERT_GE(offsets.length(), 1);
    for (void* offset : offsets)
    {
        auto* piece = VdDb3dFence::cast(static_cast<AcRxObject*>(offset));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->countGates(), 0);
        delete piece;
    }
}

TEST_F(VdDb3dFenceTest, ModelsAndSnapsComeFromTheLine)
{
    VdDb3dFence fence;
    makeFence(fence, {{0, 0, 0}, {10, 0, 0.5}, {20, 0, 0}});
    fence.setElevationAt(1, 2.0);
    // Both calls append to the same array, the flat polyline first and then the 3-D one. The
    // models are new entities that the caller deletes.
    AcArray<void*> models;
    ASSERT_TRUE(fence.model2d(models));
    ASSERT_TRUE(fence.model3d(models));
    ASSERT_EQ(models.length(), 2);
    EXPECT_NE(AcDbPolyline::cast(static_cast<AcRxObject*>(models[0])), nullptr);
    EXPECT_NE(AcDb3dPolyline::cast(static_cast<AcRxObject*>(models[1])), nullptr);
    for (void* model : models)
        delete static_cast<AcDbEntity*>(model);

    // The end snaps of the segment nearest the pick, whatever marker is given.
    AcGePoint3dArray points;
    AcDbIntArray ids;
    ASSERT_EQ(fence.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(2, 0.1, 0), AcGePoint3d::kOrigin,
                                   AcGeMatrix3d::kIdentity, points, ids),
              Acad::eOk);
    ASSERT_FALSE(points.isEmpty());
    bool second = false;
    // The snap at the second vertex must carry its elevation of 2, although the pick is at
    // elevation 0. The order and number of the snap points are left open.
    for (const AcGePoint3d& p : points)
        second = second || p.isEqualTo(AcGePoint3d(10, 0, 2));
    EXPECT_TRUE(second);
}

namespace
{
// A record written by hand: a fence's line part, then the version and its fields.
void writeRecord(vdhost::DwgMemoryFiler& filer, Adesk::UInt16 version, const std::vector<double>& params,
                 const std::vector<double>& widths)
{
    VdDb3dFence line;
    line.addVertexAt(0, AcGePoint3d(0, 0, 0));
    line.addVertexAt(1, AcGePoint3d(40, 0, 0));
    // The qualified call writes the base class part alone, so the fence's own version and fields
    // can be put after it by hand.
    line.VdDb3dPolyline::dwgOutFields(&filer);
    filer.writeUInt16(version);
    if (version == 0)
        return;
    filer.writeDouble(4.0);
    AcGeDoubleArray p;
    for (double v : params)
        p.append(v);
    AcGeDoubleArray w;
    for (double v : widths)
        w.append(v);
    // The places of the gates come first and their widths second, as two separate arrays. The
    // lists may be given unequal lengths here to make a record that must be refused.
    AcGeDwgIO::outFields(&filer, p);
    AcGeDwgIO::outFields(&filer, w);
    if (version < 2)
        return;
    // The first value is the tick length, the seventh the height for a second time and the last
    // the line width. All differ from the defaults, so a value that was not read shows.
    for (double v : {0.6, 2.5, 3.0, 1.2, 0.4, 0.0, 5.0, 0.2})
        filer.writeDouble(v);
}
} // namespace

TEST_F(VdDb3dFenceTest, TheRecordRoundTripsAndOlderRecordsKeepTheirDefaults)
{
    VdDb3dFence fence;
    makeGateFence(fence);
    int ok = 0;
    ASSERT_EQ(fence.addGate(AcGePoint3d(20, 0, 0), 3.0, ok), 1);
    fence.setWidthLines(0.2);
    fence.setLenthSqure(0.4);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(fence.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDb3dFence read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    // Nothing may be left over: a record read short would shift whatever is stored after it.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(filed(read), filed(fence));
    EXPECT_EQ(read.countGates(), 2);
    EXPECT_EQ(read.gateWidthByIndex(1), 3.0);

    // The defaults file the reserved values and the height twice.
    VdDb3dFence blank;
    const std::vector<std::uint8_t> bytes = filed(blank);
    vdhost::DwgMemoryFiler lineOnly;
    blank.VdDb3dPolyline::dwgOutFields(&lineOnly);
    vdhost::DwgMemoryFiler tail;
    // Cuts the base part off by its size, so that the fence's own fields can be read one by one
    // from the start.
    tail.setBytes(std::vector<std::uint8_t>(bytes.begin() + static_cast<long>(lineOnly.byteSize()), bytes.end()));
    Adesk::UInt16 version = 0;
    tail.readUInt16(&version);
    EXPECT_EQ(version, 2);
    double height = 0.0;
    tail.readDouble(&height);
    AcGeDoubleArray none;
    // Two empty arrays follow the height, one for the places and one for the widths. Both must be
    // read to reach the eight values behind them.
    AcGeDwgIO::inFields(&tail, none);
    AcGeDwgIO::inFields(&tail, none);
    double values[8] = {};
    for (double& v : values)
        tail.readDouble(&v);
    EXPECT_EQ(height, 2.0);
    const double expected[8] = {0.5, 3.0, 3.0, 1.0, 0.5, 0.0, 2.0, 0.1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(values[i], expected[i]) << i;

    // Version 1: the height and gates only; the symbol keeps its defaults. Gates come in order.
    vdhost::DwgMemoryFiler one;
    // The places are given in descending order. On the line of length 40 they are 30 and 10, and
    // after reading, the gate at 10 comes first and still has its own width of 1.
    writeRecord(one, 1, {0.75, 0.25}, {2.0, 1.0});
    one.rewind();
    VdDb3dFence older;
    ASSERT_EQ(older.dwgInFields(&one), Acad::eOk);
    EXPECT_EQ(older.heightFence(), 4.0);
    EXPECT_EQ(older.lenthLittleLine(), 0.5);
    EXPECT_EQ(older.widthLines(), 0.1);
    ASSERT_EQ(older.countGates(), 2);
    EXPECT_TRUE(older.coordinate(0).isEqualTo(AcGePoint3d(10, 0, 0)));
    EXPECT_EQ(older.gateWidthByIndex(0), 1.0);

    // Version 2: the second height is the one kept.
    vdhost::DwgMemoryFiler two;
    writeRecord(two, 2, {0.5}, {2.0});
    two.rewind();
    VdDb3dFence current;
    ASSERT_EQ(current.dwgInFields(&two), Acad::eOk);
    // The record holds 4 before the gates and 5 among the later values, and the later one wins.
    EXPECT_EQ(current.heightFence(), 5.0);
    EXPECT_EQ(current.lenthLittleLine(), 0.6);
    EXPECT_EQ(current.widthLines(), 0.2);
}

// One filled fence is used for all the refused reads, and its bytes are compared after each, so a
// read that fails halfway must not leave part of the new record behind.
TEST_F(VdDb3dFenceTest, NewerVersionsAndUnequalGateListsAreRefusedUnchanged)
{
    VdDb3dFence fence;
    makeGateFence(fence);
    const std::vector<std::uint8_t> before = filed(fence);
    struct Case
    {
        Adesk::UInt16 version;
        std::vector<double> params;
        std::vector<double> widths;
        Acad::ErrorStatus expected;
    } cases[] = {
        {3, {0.5}, {2.0}, Acad::ErrorStatus(301)},
        {2, {0.5, 0.7}, {2.0}, Acad::eFilerError},
        {1, {}, {2.0}, Acad::eFilerError},
    };
    for (const Case& c : cases)
    {
        vdhost::DwgMemoryFiler filer;
        writeRecord(filer, c.version, c.params, c.widths);
        filer.rewind();
        EXPECT_EQ(fence.dwgInFieldsWhole(&filer), c.expected) << c.version;
        EXPECT_EQ(filed(fence), before) << c.version;
    }
    VdDb3dFence other;
    makeFence(other, {{0, 0, 0}, {5, 5, 0.3}, {9, 0, 0}});
    // The shared helper repeats the refusals for a fence with an arc, again with the filled fence
    // as the target.
    checkRefusedReads(other, fence, "fence");
}

TEST_F(VdDb3dFenceTest, DxfCarriesTheMarkerTheVersionAndTheHeight)
{
    VdDb3dFence fence;
    fence.SetHeightFence(2.5);
    vdhost::DxfMemoryFiler filer;
    ASSERT_EQ(fence.dxfOutFields(&filer), Acad::eOk);
    std::vector<vdhost::DxfMemoryFiler::Item> items = filer.items();
    ASSERT_GE(items.size(), 3u);
    // The fence's own group is the last of the record, so the three items are addressed from the
    // end and the number of base class items does not matter.
    const size_t n = items.size();
    EXPECT_EQ(items[n - 3].code, 100);
    EXPECT_EQ(items[n - 3].text, L"VdDb3dFence");
    EXPECT_EQ(items[n - 2].code, 70);
    EXPECT_EQ(items[n - 2].integer, 2);
    EXPECT_EQ(items[n - 1].code, 40);
    EXPECT_EQ(items[n - 1].real[0], 2.5);

    filer.rewind();
    VdDb3dFence back;
    ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.heightFence(), 2.5);

    // A version above 2 asks for a proxy in DXF, unlike the error status that the binary record
    // gives for version 3.
    items[n - 2].integer = 3;
    filer.setItems(items);
    EXPECT_EQ(back.dxfInFields(&filer), Acad::eMakeMeProxy);
    // With the version under another group code the reader stops and leaves a message that names
    // the code it wanted.
    items[n - 2].code = 71;
    filer.setItems(items);
    EXPECT_EQ(back.dxfInFields(&filer), Acad::eInvalidDxfCode);
    EXPECT_STREQ(filer.errorMessage(), L"\nError: expected object version group code 70");
}
} // namespace vdDb3dFenceTest
