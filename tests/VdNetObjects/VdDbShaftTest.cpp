// Wells, storm collectors and water inlets: top and bottom, the setters' guards, the inside
// zone, grips, filing of the kinds' own parts, and their display lists in plan and in 3-D as
// the host's draw context records them.

#include "VdDbNet.h"
#include "VdDbNodeScheme.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbStormCollector.h"
#include "VdDbWaterInlet.h"
#include "vdobFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vdDbShaftTest
{
namespace
{
using vdhost::GiDisplayContext;
using vdhost::GiDisplayList;
using vdhost::GiPrimitive;

class VdDbShaftTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    void TearDown() override
    {
        vdobSetOutputScale(1.0, &m_db);
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    // A line (0,0) - (10,0) - (20,0) whose middle vertex is of the kind given; pipes at 98.5
    // into it and 98.2 out of it.
    VdDbVertex* middleOf(VdDbVertex::TypeVertex kind)
    {
        static int nextId = 630000;
        m_net = std::make_unique<VdDbNet>();
        m_net->setNumberShaftVisible(0);
        m_net->addVertexAt(0, AcGePoint2d(0, 0), VdDbVertex::kVertex, ++nextId);
        VdDbVertex* middle = m_net->addVertexAt(1, AcGePoint2d(10, 0), kind, ++nextId);
        m_net->addVertexAt(2, AcGePoint2d(20, 0), VdDbVertex::kVertex, ++nextId);
        m_net->segmentInfo(0)->setZInEndOfSegment(98.5);
        m_net->segmentInfo(1)->setZInStartOfSegment(98.2);
        return middle;
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    std::unique_ptr<VdDbNet> m_net;
};

GiDisplayList drawn(const VdDbVertex& vertex, bool plan, bool dragging = false)
{
    GiDisplayList list;
    GiDisplayContext context(list);
    context.setDragging(dragging);
    if (plan)
        vertex.draw2d(&context.worldDraw());
    else
        vertex.draw3d(&context.worldDraw());
    return list;
}

// The plan distances of all points of the primitives of one kind from a centre.
void distanceRange(const GiDisplayList& list, GiPrimitive::Kind kind, const AcGePoint2d& centre, double& low,
                   double& high)
{
    low = 1e300;
    high = -1e300;
    for (const GiPrimitive& p : list)
    {
        if (p.kind != kind)
            continue;
        for (const AcGePoint3d& q : p.points)
        {
            const double d = centre.distanceTo(AcGePoint2d(q.x, q.y));
            low = std::min(low, d);
            high = std::max(high, d);
        }
    }
}

// The two-point lines of the list (zero-width lines of grids and grates), as (start, end).
std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines(const GiDisplayList& list)
{
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> out;
    for (const GiPrimitive& p : list)
        if (p.kind == GiPrimitive::kPolyline && p.points.size() == 2)
            out.emplace_back(p.points[0], p.points[1]);
    return out;
}

int count(const GiDisplayList& list, GiPrimitive::Kind kind)
{
    return static_cast<int>(std::count_if(list.begin(), list.end(), [kind](const GiPrimitive& p) { return p.kind == kind; }));
}

// ---- Wells ----

TEST_F(VdDbShaftTest, WellTopAndBottom)
{
    auto* well = static_cast<VdDbShaft*>(middleOf(VdDbVertex::kShaft));
    well->setZRedTop(101.0);
    EXPECT_DOUBLE_EQ(well->zTop(), 101.0);
    EXPECT_DOUBLE_EQ(well->zBottom(), 98.2);
    EXPECT_DOUBLE_EQ(well->zLotka(), 98.2);
    well->setZLotka(97.9);
    EXPECT_EQ(well->isZLotkaDefined(), 1);
    EXPECT_DOUBLE_EQ(well->zBottom(), 97.9);
    EXPECT_DOUBLE_EQ(well->zLotka(), 97.9);
    well->setZLotka(99.0); // above the pipes: the pipes' bottom stays
    EXPECT_DOUBLE_EQ(well->zBottom(), 98.2);
    well->setZRedTop(50.0); // below the pipes: the pipes' top
    EXPECT_DOUBLE_EQ(well->zTop(), 98.5);

    // A well outside its net: the design top, the invert when defined, else 0.
    VdDbShaft loose(m_net.get());
    loose.setId(-777);
    loose.setZRedTop(12.0);
    EXPECT_DOUBLE_EQ(loose.zTop(), 12.0);
    EXPECT_DOUBLE_EQ(loose.zBottom(), 0.0);
    loose.setZLotka(9.0);
    EXPECT_DOUBLE_EQ(loose.zBottom(), 9.0);
    loose.undefineZLotka(0);
    EXPECT_DOUBLE_EQ(loose.zBottom(), 0.0);
}

TEST_F(VdDbShaftTest, SizeSettersGuardTheirValuesAndKeepTheInscriptionClear)
{
    auto* well = static_cast<VdDbShaft*>(middleOf(VdDbVertex::kShaft));
    well->setShaftDiameter(-1.0);
    EXPECT_DOUBLE_EQ(well->shaftDiameter(), 1.0);
    well->setChamberSize(0.0, 2.0);
    double a = 0.0;
    double b = 0.0;
    well->getChamberSize(a, b);
    EXPECT_DOUBLE_EQ(a, 2.0);
    EXPECT_DOUBLE_EQ(b, 2.0);

    // Drawing sizes lengthen the inscription along itself by half the change.
    well->setVectorInscription(AcGeVector3d(3, 4, 0)); // length 5
    well->setDrawChamberSize(3.0, 1.0);                 // larger size 2 -> 3
    EXPECT_TRUE(well->vectorInscription().isEqualTo(AcGeVector3d(3.3, 4.4, 0)));
    well->setDrawChamberSize(-1.0, 1.0);
    well->getDrawChamberSize(a, b);
    EXPECT_DOUBLE_EQ(a, 3.0);
    well->setDrawShaftDiameter(3.0); // 1 -> 3: one unit outward
    EXPECT_TRUE(well->vectorInscription().isEqualTo(AcGeVector3d(3.9, 5.2, 0)));
    well->setDrawShaftDiameter(-2.0);
    EXPECT_DOUBLE_EQ(well->drawShaftDiameter(), 3.0);

    // Along a zero inscription vector there is nothing to lengthen: it stays zero.
    well->setVectorInscription(AcGeVector3d(0, 0, 0));
    well->setDrawShaftDiameter(5.0);
    well->setDrawChamberSize(6.0, 1.0);
    EXPECT_EQ(well->vectorInscription(), AcGeVector3d(0, 0, 0));
    EXPECT_DOUBLE_EQ(well->drawShaftDiameter(), 5.0);

    auto* inlet = static_cast<VdDbWaterInlet*>(middleOf(VdDbVertex::kWaterInlet));
    const struct
    {
        short given;
        double stored;
    } offsets[] = {{150, 100}, {-150, -100}, {-37, -37}};
    for (const auto& c : offsets)
    {
        inlet->setOffset(c.given);
        EXPECT_DOUBLE_EQ(inlet->getOffset(), c.stored);
    }
}

TEST_F(VdDbShaftTest, InsideZoneIsTwiceTheDrawnRadius)
{
    vdobSetOutputScale(500.0, &m_db);
    auto* well = static_cast<VdDbShaft*>(middleOf(VdDbVertex::kShaft));
    well->setDrawShaftDiameter(2.0);
    // s * D = 1000 drawing units.
    EXPECT_EQ(well->isPointInside(AcGePoint2d(10 + 900, 0)), 1);
    EXPECT_EQ(well->isPointInside(AcGePoint2d(10, -1100)), 0);
    well->setVirtualMode(1);
    EXPECT_EQ(well->isPointInside(AcGePoint2d(10, 0)), 0);
}

TEST_F(VdDbShaftTest, DiameterGripSetsTheDrawingDiameter)
{
    auto* well = static_cast<VdDbShaft*>(middleOf(VdDbVertex::kShaft));
    m_net->setNumberShaftVisible(1);
    well->setZRedTop(100.0);
    AcGePoint3dArray points;
    AcArray<VdOb::GripType> types;
    AcGeVector2dArray directions;
    AcDbIntArray kinds;
    AcDbIntArray ids;
    EXPECT_EQ(well->getGripPoints(points, &types, &directions, &kinds, &ids), 1);
    ASSERT_EQ(points.length(), 2); // diameter, then inscription
    EXPECT_EQ(points[0], AcGePoint3d(9.5, 0, 100.0));
    EXPECT_EQ(types[0], VdOb::kGripTriangle);
    EXPECT_EQ(kinds[0], 2);
    EXPECT_EQ(ids[0], well->id());
    EXPECT_EQ(types[1], VdOb::kGripDiamond);

    // Half a unit outward along the grip's side: diameter 1 -> 2, inscription 0.5 further.
    well->setVectorInscription(AcGeVector3d(2, 0, 0));
    AcDbIntArray first;
    first.append(0);
    EXPECT_EQ(well->moveGripPoint(first, AcGeVector3d(-0.5, 0, 0)), 1);
    EXPECT_DOUBLE_EQ(well->drawShaftDiameter(), 2.0);
    EXPECT_TRUE(well->vectorInscription().isEqualTo(AcGeVector3d(2.5, 0, 0)));

    // With a shown scheme the grip lies along the main way, and moving it turns the way.
    well->nodeScheme()->setScheme(L"У");
    well->nodeScheme()->setVectorMainWay(AcGeVector2d(0, 2));
    m_net->setViewNodeScheme(1);
    points.setLogicalLength(0);
    well->getGripPoints(points);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(10, 1, 100.0)));
    well->moveGripPoint(first, AcGeVector3d(1, -1, 0)); // to (11, 0)
    EXPECT_DOUBLE_EQ(well->drawShaftDiameter(), 2.0);
    EXPECT_TRUE(well->nodeScheme()->vectorMainWay().isEqualTo(AcGeVector2d(1, 0)));
    // A move onto the centre would give a zero diameter: refused.
    points.setLogicalLength(0);
    well->getGripPoints(points);
    well->moveGripPoint(first, AcGeVector3d(10 - points[0].x, -points[0].y, 0));
    EXPECT_DOUBLE_EQ(well->drawShaftDiameter(), 2.0);
    // A virtual well has no grips.
    well->setVirtualMode(1);
    points.setLogicalLength(0);
    EXPECT_EQ(well->getGripPoints(points), 1);
    EXPECT_TRUE(points.isEmpty());
}

TEST_F(VdDbShaftTest, WellDisplayListsInPlanAndIn3d)
{
    vdobSetOutputScale(2.0, &m_db);
    auto* well = static_cast<VdDbShaft*>(middleOf(VdDbVertex::kShaft));
    well->setZRedTop(101.0);
    // Plan: a ring of radius s * D / 2 = 1 and width s * 0.3 (the net's structure width).
    const GiDisplayList plan = drawn(*well, true);
    ASSERT_GT(count(plan, GiPrimitive::kPolygon), 0);
    double low = 0.0;
    double high = 0.0;
    distanceRange(plan, GiPrimitive::kPolygon, AcGePoint2d(10, 0), low, high);
    EXPECT_NEAR(low, 1.0 - 0.3, 1e-9);
    EXPECT_NEAR(high, 1.0 + 0.3, 1e-9);
    // While dragging: a plain circle.
    const GiDisplayList dragged = drawn(*well, true, true);
    ASSERT_EQ(count(dragged, GiPrimitive::kCircle), 1);
    EXPECT_DOUBLE_EQ(dragged[0].radius, 1.0);
    // 3-D: a cylinder from the bottom (98.2) to the top (101).
    const GiDisplayList solid = drawn(*well, false);
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0].kind, GiPrimitive::kCircle);
    EXPECT_TRUE(solid[0].center.isEqualTo(AcGePoint3d(10, 0, 98.2)));
    EXPECT_DOUBLE_EQ(solid[0].radius, 1.0);
    EXPECT_NEAR(solid[0].traits.thickness, 2.8, 1e-12);
    // A virtual well draws nothing.
    well->setVirtualMode(1);
    EXPECT_TRUE(drawn(*well, true).empty());
    EXPECT_TRUE(drawn(*well, false).empty());
}

// ---- Storm collectors ----

TEST_F(VdDbShaftTest, StormCollectorDisplayListsByType)
{
    auto* collector = static_cast<VdDbStormCollector*>(middleOf(VdDbVertex::kStormCollector));
    EXPECT_EQ(collector->vectorInscription(), AcGeVector3d(3, 0, 0));
    EXPECT_EQ(collector->typeVertexNumber(), VdDbVertex::kNumberStormCollector);
    EXPECT_EQ(collector->isKindOf(VdDbVertex::kShaft), 1);
    collector->setZRedTop(100.0);
    // Along the Y axis: the 2 x 1 body stands upright.
    collector->setVectorAxis(AcGeVector2d(0, 1));

    // Type 0: the rectangle only (its four wide sides).
    collector->setType(0);
    GiDisplayList plan = drawn(*collector, true);
    EXPECT_TRUE(lines(plan).empty());
    AcGePoint3d low;
    AcGePoint3d high;
    ASSERT_TRUE(plan.extents(low, high));
    EXPECT_NEAR(low.x, 10 - 0.5 - 0.15, 1e-9);
    EXPECT_NEAR(high.x, 10 + 0.5 + 0.15, 1e-9);
    EXPECT_NEAR(low.y, -1 - 0.15, 1e-9);
    EXPECT_NEAR(high.y, 1 + 0.15, 1e-9);

    // Type 1: three grate lines across the shorter side, at a quarter of the body apart.
    collector->setType(1);
    plan = drawn(*collector, true);
    const auto grate = lines(plan);
    ASSERT_EQ(grate.size(), 3u);
    for (size_t i = 0; i < grate.size(); ++i)
    {
        EXPECT_NEAR(grate[i].first.y, grate[i].second.y, 1e-9);
        EXPECT_NEAR(std::fabs(grate[i].first.x - grate[i].second.x), 1.0, 1e-9);
    }
    std::vector<double> ys;
    for (const auto& line : grate)
        ys.push_back(line.first.y);
    std::sort(ys.begin(), ys.end());
    EXPECT_NEAR(ys[0], -0.5, 1e-9);
    EXPECT_NEAR(ys[1], 0.0, 1e-9);
    EXPECT_NEAR(ys[2], 0.5, 1e-9);

    // 3-D of type 1: the box from bottom to top, then a grid of four lines at the top.
    const GiDisplayList box = drawn(*collector, false);
    ASSERT_GE(box.size(), 5u);
    EXPECT_EQ(box[0].points.size(), 5u);
    EXPECT_NEAR(box[0].points[0].z, 98.2, 1e-12);
    EXPECT_NEAR(box[0].traits.thickness, 1.8, 1e-12);
    const auto top = lines(box);
    ASSERT_EQ(top.size(), 4u);
    for (const auto& line : top)
        EXPECT_NEAR(line.first.z, 100.0, 1e-12);

    // Type 2: a grid of four lines at the vertex (unturned), inside the well's ring.
    collector->setType(2);
    plan = drawn(*collector, true);
    const auto grid = lines(plan);
    ASSERT_EQ(grid.size(), 4u);
    const double e = std::sqrt(2.0) / 3.0; // D = 1
    EXPECT_NEAR(grid[0].first.x, 10 - 1.0 / 6.0, 1e-9);
    EXPECT_NEAR(grid[0].first.y, -e, 1e-9);
    EXPECT_NEAR(grid[0].second.y, e, 1e-9);
    // Each grid line ends on the circle of radius D / 2.
    for (const auto& line : grid)
        EXPECT_NEAR(AcGePoint2d(10, 0).distanceTo(AcGePoint2d(line.first.x, line.first.y)), 0.5, 1e-9);
    double near = 0.0;
    double far = 0.0;
    distanceRange(plan, GiPrimitive::kPolygon, AcGePoint2d(10, 0), near, far);
    EXPECT_NEAR(near, 0.35, 1e-9);
    EXPECT_NEAR(far, 0.65, 1e-9);
    const GiDisplayList cylinder = drawn(*collector, false);
    ASSERT_EQ(cylinder.size(), 1u);
    EXPECT_EQ(cylinder[0].kind, GiPrimitive::kCircle);
}

TEST_F(VdDbShaftTest, StormCollectorGripsTurnAndSizeTheBody)
{
    auto* collector = static_cast<VdDbStormCollector*>(middleOf(VdDbVertex::kStormCollector));
    collector->setVectorAxis(AcGeVector2d(1, 0));
    AcGePoint3dArray points;
    AcArray<VdOb::GripType> types;
    AcGeVector2dArray directions;
    EXPECT_EQ(collector->getGripPoints(points, &types, &directions), 1);
    ASSERT_EQ(points.length(), 2); // numbers hidden: no inscription grip
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(11, 0, 98.5)));
    EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(9, 0.5, 98.5)));
    EXPECT_EQ(types[0], VdOb::kGripDoubleArrow);
    EXPECT_TRUE(directions[0].isEqualTo(AcGeVector2d(0, 1)));
    EXPECT_EQ(types[1], VdOb::kGripTriangle);

    // The rotation grip carried a quarter turn about the centre turns the axis.
    AcDbIntArray rotate;
    rotate.append(0);
    collector->moveGripPoint(rotate, AcGeVector3d(-1, 1, 0));
    EXPECT_TRUE(collector->vectorAxis().isEqualTo(AcGeVector2d(0, 1)));
    // The size grip, local (-1, 0.5), now at (9.5, -1) after the turn; dragged to (9, -2),
    // local (-2, 1): size 4 x 2.
    collector->setVectorInscription(AcGeVector3d(3, 0, 0));
    points.setLogicalLength(0);
    collector->getGripPoints(points);
    EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(9.5, -1, 98.5)));
    AcDbIntArray size;
    size.append(1);
    collector->moveGripPoint(size, AcGeVector3d(-0.5, -1, 0));
    double a = 0.0;
    double b = 0.0;
    collector->getDrawChamberSize(a, b);
    EXPECT_NEAR(a, 4.0, 1e-9);
    EXPECT_NEAR(b, 2.0, 1e-9);
    EXPECT_TRUE(collector->vectorInscription().isEqualTo(AcGeVector3d(4, 0, 0)));
}

// ---- Water inlets ----

TEST_F(VdDbShaftTest, WaterInletGrateBarsStandHalfAUnitApart)
{
    auto* inlet = static_cast<VdDbWaterInlet*>(middleOf(VdDbVertex::kWaterInlet));
    EXPECT_EQ(inlet->getType(), 1);
    EXPECT_EQ(inlet->typeVertexNumber(), VdDbVertex::kNumberWaterInlet);
    inlet->setVectorAxis(AcGeVector2d(1, 0));
    struct Case
    {
        double a;
        double b;
        short offset;
        bool across; // bars across the width (constant local y)
        std::vector<double> at;
    };
    const Case cases[] = {
        {2, 1, 0, false, {-0.5, 0.0, 0.5, 1.0}}, // the last on the rectangle's edge
        {1, 2, 0, true, {-0.5, 0.0, 0.5}},
        {1, 2, 50, true, {0.0, 0.5, 1.0}},       // shifted by 50 * 2 / 200 = 0.5
    };
    for (const Case& c : cases)
    {
        inlet->setDrawChamberSize(c.a, c.b);
        inlet->setOffset(c.offset);
        for (bool plan : {true, false})
        {
            const auto bars = lines(drawn(*inlet, plan));
            ASSERT_EQ(bars.size(), c.at.size()) << c.a << " x " << c.b;
            for (size_t i = 0; i < bars.size(); ++i)
            {
                const double along = c.across ? bars[i].first.y : bars[i].first.x - 10.0;
                EXPECT_NEAR(along, c.at[i], 1e-9) << c.a << " x " << c.b << " bar " << i;
                EXPECT_NEAR(bars[i].first.z, plan ? 0.0 : 98.5, 1e-12);
            }
        }
    }
    // Type 0: no grate.
    inlet->setType(0);
    EXPECT_TRUE(lines(drawn(*inlet, true)).empty());
    // Grips follow the shift: the size grip at (-a/2, b/2 + shift).
    AcGePoint3dArray points;
    inlet->getGripPoints(points);
    ASSERT_EQ(points.length(), 2);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(10.5, 0.5, 98.5)));
    EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(9.5, 1.5, 98.5)));
    // Dragging it straight up by 1: the cross size grows by 2.
    AcDbIntArray size;
    size.append(1);
    inlet->moveGripPoint(size, AcGeVector3d(0, 1, 0));
    double a = 0.0;
    double b = 0.0;
    inlet->getDrawChamberSize(a, b);
    EXPECT_NEAR(a, 1.0, 1e-9);
    EXPECT_NEAR(b, 4.0, 1e-9);
}

TEST_F(VdDbShaftTest, CollectorAndInletTakeTheirColours)
{
    // The inlet draws in the net's colour; worldDraw draws nothing (its net draws it).
    auto* inlet = static_cast<VdDbWaterInlet*>(middleOf(VdDbVertex::kWaterInlet));
    m_net->setColorIndex(1);
    inlet->setColorIndex(3);
    for (const GiPrimitive& p : drawn(*inlet, true))
        EXPECT_EQ(p.traits.color.colorIndex(), 1);
    GiDisplayList list;
    GiDisplayContext context(list);
    EXPECT_EQ(inlet->worldDraw(&context.worldDraw()), 1);
    EXPECT_TRUE(list.empty());

    // The collector draws in its own colour.
    auto* collector = static_cast<VdDbStormCollector*>(middleOf(VdDbVertex::kStormCollector));
    m_net->setColorIndex(1);
    collector->setColorIndex(3);
    collector->setType(1);
    for (const GiPrimitive& p : drawn(*collector, true))
        EXPECT_EQ(p.traits.color.colorIndex(), 3);
    EXPECT_EQ(collector->worldDraw(&context.worldDraw()), 1);
    EXPECT_TRUE(list.empty());
}
} // namespace
} // namespace vdDbShaftTest
