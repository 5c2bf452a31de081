// The dock: its height as the pipe elevation at its vertex, its size guards, its plan and
// 3-D symbols as the host's draw context records them, and its rotation and size grips.

#include "VdDbDock.h"
#include "VdDbNet.h"
#include "VdDbSegmentInfo.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace vdDbDockTest
{
namespace
{
using vdhost::GiDisplayContext;
using vdhost::GiDisplayList;
using vdhost::GiPrimitive;

class VdDbDockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        static int nextId = 650000;
        m_net.setNumberShaftVisible(0);
        m_net.addVertexAt(0, AcGePoint2d(0, 0), VdDbVertex::kVertex, ++nextId);
        m_dock = static_cast<VdDbDock*>(m_net.addVertexAt(1, AcGePoint2d(10, 5), VdDbVertex::kDock, ++nextId));
        m_net.addVertexAt(2, AcGePoint2d(20, 5), VdDbVertex::kVertex, ++nextId);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    VdDbNet m_net;
    VdDbDock* m_dock = nullptr;
};

GiDisplayList drawn(const VdDbVertex& vertex, bool plan)
{
    GiDisplayList list;
    GiDisplayContext context(list);
    if (plan)
        vertex.draw2d(&context.worldDraw());
    else
        vertex.draw3d(&context.worldDraw());
    return list;
}

TEST_F(VdDbDockTest, HeightIsThePipeElevationAtTheDock)
{
    ASSERT_NE(m_dock, nullptr);
    m_dock->setHeight(3.5);
    double z = 0.0;
    EXPECT_EQ(m_net.getZInVertex(1, z), 1);
    EXPECT_DOUBLE_EQ(z, 3.5);
    EXPECT_DOUBLE_EQ(m_net.segmentInfo(0)->zInEndOfSegment(), 3.5);
    EXPECT_DOUBLE_EQ(m_net.segmentInfo(1)->zInStartOfSegment(), 3.5);
    // A dock outside a net keeps its height only.
    VdDbDock loose(&m_net);
    EXPECT_DOUBLE_EQ(loose.getHeight(), 1.0);

    EXPECT_EQ(m_dock->typeVertexNumber(), VdDbVertex::kNumberDockStay);
    m_dock->setTypeStay(0);
    EXPECT_EQ(m_dock->typeVertexNumber(), VdDbVertex::kNumberDock);
    EXPECT_EQ(m_dock->isNeedExtGripPoint(), 1);
    EXPECT_EQ(m_dock->isKindOf(VdDbVertex::kConnector), 1);
    EXPECT_EQ(m_dock->isBreakEntity(), 0);

    m_dock->setVectorInscription(AcGeVector3d(2, 0, 0));
    m_dock->setDockDrawSize(-1, 3);
    double a = 0.0;
    double b = 0.0;
    m_dock->getDockDrawSize(a, b);
    EXPECT_DOUBLE_EQ(a, 2.0);
    EXPECT_DOUBLE_EQ(b, 2.0);
    m_dock->setDockDrawSize(3, 5);
    m_dock->getDockDrawSize(a, b);
    EXPECT_DOUBLE_EQ(a, 3.0);
    EXPECT_DOUBLE_EQ(b, 5.0);
    EXPECT_EQ(m_dock->vectorInscription(), AcGeVector3d(2, 0, 0));
    m_dock->setDockSize(4, -1);
    m_dock->getDockSize(a, b);
    EXPECT_DOUBLE_EQ(a, 2.0);
}

TEST_F(VdDbDockTest, PlanAnd3dSymbols)
{
    m_net.setColorIndex(4);
    m_dock->setDockDrawSize(4, 2);
    m_dock->setVectorAxis(AcGeVector2d(0, 1)); // a quarter turn: 4 along Y, 2 along X
    m_dock->setZRedTop(50.0);
    m_dock->setHeight(3.0);

    // Plan: the turned rectangle with the net's structure width (0.3), in the net's colour.
    const GiDisplayList plan = drawn(*m_dock, true);
    ASSERT_FALSE(plan.empty());
    AcGePoint3d low;
    AcGePoint3d high;
    ASSERT_TRUE(plan.extents(low, high));
    EXPECT_NEAR(low.x, 10 - 1 - 0.15, 1e-9);
    EXPECT_NEAR(high.x, 10 + 1 + 0.15, 1e-9);
    EXPECT_NEAR(low.y, 5 - 2 - 0.15, 1e-9);
    EXPECT_NEAR(high.y, 5 + 2 + 0.15, 1e-9);
    for (const GiPrimitive& p : plan)
        EXPECT_EQ(p.traits.color.colorIndex(), 4);

    // 3-D: the stem (half as wide, two thirds of the height) and the deck on it (a third),
    // then three solid faces at the stem's foot, the deck's underside and its top.
    const GiDisplayList solid = drawn(*m_dock, false);
    ASSERT_GE(solid.size(), 5u);
    EXPECT_EQ(solid[0].kind, GiPrimitive::kPolyline);
    ASSERT_EQ(solid[0].points.size(), 5u);
    EXPECT_NEAR(solid[0].traits.thickness, 2.0, 1e-12);
    double stemLowX = 1e300;
    double stemHighX = -1e300;
    for (const AcGePoint3d& q : solid[0].points)
    {
        EXPECT_NEAR(q.z, 50.0, 1e-12);
        stemLowX = std::min(stemLowX, q.x);
        stemHighX = std::max(stemHighX, q.x);
    }
    // The stem is a quarter of the length wide on each side (local x +-1) and the full
    // width across (local y +-1): turned, 2 across X.
    EXPECT_NEAR(stemHighX - stemLowX, 2.0, 1e-9);
    EXPECT_NEAR(solid[1].traits.thickness, 1.0, 1e-12);
    EXPECT_NEAR(solid[1].points[0].z, 52.0, 1e-12);
    std::vector<double> faceElevations;
    for (size_t i = 2; i < solid.size(); ++i)
        if (solid[i].filled)
            faceElevations.push_back(solid[i].points.front().z);
    std::sort(faceElevations.begin(), faceElevations.end());
    faceElevations.erase(std::unique(faceElevations.begin(), faceElevations.end(),
                                     [](double x, double y) { return std::fabs(x - y) < 1e-9; }),
                         faceElevations.end());
    ASSERT_EQ(faceElevations.size(), 3u);
    EXPECT_NEAR(faceElevations[0], 50.0, 1e-9);
    EXPECT_NEAR(faceElevations[1], 52.0, 1e-9);
    EXPECT_NEAR(faceElevations[2], 53.0, 1e-9);

    m_dock->setVirtualMode(1);
    EXPECT_TRUE(drawn(*m_dock, true).empty());
    EXPECT_TRUE(drawn(*m_dock, false).empty());
}

TEST_F(VdDbDockTest, GripsTurnAndSizeTheDock)
{
    m_dock->setHeight(2.0);
    m_dock->setDockDrawSize(2, 2);
    AcGePoint3dArray points;
    AcArray<VdOb::GripType> types;
    AcGeVector2dArray directions;
    AcDbIntArray kinds;
    AcDbIntArray ids;
    EXPECT_EQ(m_dock->getGripPoints(points, &types, &directions, &kinds, &ids), 1);
    ASSERT_EQ(points.length(), 2);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(11, 5, 2)));
    EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(9, 6, 2)));
    EXPECT_EQ(types[0], VdOb::kGripDoubleArrow);
    EXPECT_TRUE(directions[0].isEqualTo(AcGeVector2d(0, 1)));
    EXPECT_EQ(kinds[1], 0);
    EXPECT_EQ(ids[1], 0);

    // Rotation grip to (10, 6): a quarter turn.
    AcDbIntArray rotate;
    rotate.append(0);
    EXPECT_EQ(m_dock->moveGripPoint(rotate, AcGeVector3d(-1, 1, 0)), 1);
    EXPECT_TRUE(m_dock->vectorAxis().isEqualTo(AcGeVector2d(0, 1)));
    // Size grip onto the axis line: B = 0; A from the distance along it.
    points.setLogicalLength(0);
    m_dock->getGripPoints(points);
    m_dock->setVectorInscription(AcGeVector3d(0, 3, 0));
    AcDbIntArray size;
    size.append(1);
    const AcGePoint3d target(10, 2, 0); // local (-3, 0) after the turn
    EXPECT_EQ(m_dock->moveGripPoint(size, target - AcGePoint3d(points[1].x, points[1].y, 0)), 1);
    double a = 0.0;
    double b = 0.0;
    m_dock->getDockDrawSize(a, b);
    EXPECT_NEAR(a, 6.0, 1e-9);
    EXPECT_NEAR(b, 0.0, 1e-9);
    EXPECT_TRUE(m_dock->vectorInscription().isEqualTo(AcGeVector3d(0, 5, 0)));
    // A virtual dock has no grips and moves nothing.
    m_dock->setVirtualMode(1);
    points.setLogicalLength(0);
    EXPECT_EQ(m_dock->getGripPoints(points), 1);
    EXPECT_TRUE(points.isEmpty());
    EXPECT_EQ(m_dock->moveGripPoint(rotate, AcGeVector3d(5, 5, 0)), 1);
    EXPECT_TRUE(m_dock->vectorAxis().isEqualTo(AcGeVector2d(0, 1)));
}

TEST_F(VdDbDockTest, CopiesTakeTheDockButNotTheNetsElevation)
{
    m_dock->setHeight(4.0);
    m_dock->setDockDrawSize(3, 1);
    m_dock->setVectorAxis(AcGeVector2d(0, 1));
    m_dock->setTypeStay(0);
    VdDbDock other(&m_net);
    other.copyFrom(m_dock);
    EXPECT_DOUBLE_EQ(other.getHeight(), 4.0);
    EXPECT_EQ(other.getTypeStay(), 0);
    EXPECT_TRUE(other.vectorAxis().isEqualTo(AcGeVector2d(1, 0))); // the axis is not copied
    other.copyDrawingParam(m_dock);
    EXPECT_TRUE(other.vectorAxis().isEqualTo(AcGeVector2d(0, 1)));
}
} // namespace
} // namespace vdDbDockTest
