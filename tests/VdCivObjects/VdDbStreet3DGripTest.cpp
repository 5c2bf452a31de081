// Grips of the 3-D street: corner arcs, vertices and segments (no offset grips), the arc on the
// left side's width, and the hot dimensions that follow a drag.

#include "Street3DTestData.h"
#include "VdDbStreet3D.h"
#include "VdGpData.h"
#include "vdcvStreetGrips.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"

#include <gtest/gtest.h>

namespace vdDbStreet3DGripTest
{
namespace
{
using vdcvtest::fill3d;
using vdcvtest::makeSection;

// Puts one street with a rounded left turn into a database and follows its grips from creation to
// a finished drag. SetUp makes that database the working one and keeps just the street's id, so
// the test opens the street for each step and closes it again. The grip data is fetched once and
// feeds both the dimension callbacks and the move, which means it has to outlive them.
class VdDbStreet3DGripTest : public vdcvtest::ModuleLoaded
{
protected:
    void SetUp() override
    {
        // The base class goes first, as the module has to be loaded before a street is created.
        vdcvtest::ModuleLoaded::SetUp();
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        // Right sides 2 wide, left sides 3: the grip arc runs on 6 + 3 about (41,9).
        auto* street = new VdDbStreet3D;
        fill3d(*street, {makeSection(L"S", {{3.0}}, {{2.0}})},
               {{0.0, 0.0}, {50.0, 0.0, 0, 6.0, VdRsStreetVertex::kRoundJoin}, {50.0, 50.0}});
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, m_db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(space->appendAcDbEntity(m_id, street), Acad::eOk);
        space->close();
        street->close();
    }
    // The host gets its former database back before m_db is destroyed along with the fixture.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    AcDbObjectId m_id;
};

TEST_F(VdDbStreet3DGripTest, ArcVertexAndSegmentGripsAndADimensionThatFollowsTheDrag)
{
    AcDbGripDataPtrArray grips;
    {
        AcDbObjectPointer<VdDbStreet3D> street(m_id, AcDb::kForRead);
        ASSERT_EQ(street.openStatus(), Acad::eOk);
        // The street is closed at the end of this block; left open for read, it could not be
        // opened for write for the drag.
        ASSERT_EQ(street->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    }
    // Kind 3 marks the vertices at 0, 4 and 6, and kind 4 the segments at 5 and 7. Kinds 1, 2 and
    // 0 belong to the corner's arc and stand before its vertex.
    const int kinds[] = {3, 1, 2, 0, 3, 4, 3, 4};
    ASSERT_EQ(grips.length(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(static_cast<const VdGpData*>(grips[i]->appData())->gripKind, kinds[i]) << i;
    EXPECT_TRUE(grips[1]->gripPoint().isEqualTo(AcGePoint3d(41, 0, 0)));
    EXPECT_TRUE(grips[2]->gripPoint().isEqualTo(AcGePoint3d(50, 9, 0)));
    EXPECT_EQ(grips[4]->hotGripFunc(), &vertexHotGripFunc);
    EXPECT_EQ(grips[5]->worldDraw(), nullptr);

    AcDbDimDataPtrArray dims;
    // The vertex grip of vertex 0 has no dimension; the hot vertex grip of the last vertex the
    // segment before it.
    VdDbStreet3D::hoverDimensionCbackFunc(grips[0], m_id, 1.0, dims);
    EXPECT_TRUE(dims.isEmpty());
    VdDbStreet3D::hotGripDimensionCbackFunc(grips[6], m_id, 1.0, dims);
    ASSERT_EQ(dims.length(), 1);
    {
        AcDbObjectPointer<VdDbStreet3D> street(m_id, AcDb::kForWrite);
        AcDbVoidPtrArray dragged;
        dragged.append(grips[6]->appData());
        // The dimension was made before this move and is read after it, so its second point can be
        // at (50,60) only if the drag updated that same object.
        ASSERT_EQ(street->moveGripPointsAt(dragged, AcGeVector3d(0, 10, 0), 0), Acad::eOk);
        EXPECT_TRUE(street->getVertexAt(2)->getVertex().isEqualTo(AcGePoint3d(50, 60, 0)));
    }
    auto* aligned = AcDbAlignedDimension::cast(dims[0]->dimension());
    ASSERT_NE(aligned, nullptr);
    EXPECT_TRUE(aligned->xLine2Point().isEqualTo(AcGePoint3d(50, 60, 0)));
    for (int i = 0; i < dims.length(); ++i)
        delete dims[i];
    // The grips are freed last, because the drag used the application data of grip 6.
    for (int i = 0; i < grips.length(); ++i)
        delete grips[i];
    AcDbObjectPointer<VdDbStreet3D> street(m_id, AcDb::kForRead);
    street->gripStatus(AcDb::kGripsToBeDeleted);
}
} // namespace
} // namespace vdDbStreet3DGripTest
