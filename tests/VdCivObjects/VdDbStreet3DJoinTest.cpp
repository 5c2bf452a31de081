// Joined ends of the 3-D street against junction arcs worked out by hand. The 3-D street has
// no id setters: the side streets get the main street's id through their filed record.
//
// The main street runs (0,0)-(100,0) with a band 3 wide on each side at slope 0.1, so its left
// edge lies at y = 3 and its right edge at y = -3, both at z = -3 tan 0.1. A side street leaves
// it at (50,0) northwards with bands 2 wide at slope 0.05 (edges x = 48 and x = 52 at
// z = -2 tan 0.05) and radius 5 at its first vertex: each edge bends onto the main street's
// left edge on a quarter circle of radius 5, about (43,8) from (48,8) to (43,3) and about
// (57,8) from (52,8) to (57,3). A side street from the south ends at (50,0) with radius 4 at
// its last vertex: its edges bend onto the right edge about (44,-7) and (56,-7).

#include "Street3DTestData.h"
#include "VdDbStreet3D.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace vdDbStreet3DJoinTest
{
namespace
{
using vdcvtest::fill3d;
using vdcvtest::makeSection;

constexpr double kTol = 1e-9;

void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

const double kMainZ = -3.0 * std::tan(0.1);
const double kSideZ = -2.0 * std::tan(0.05);

class VdDbStreet3DJoinTest : public vdcvtest::ModuleLoaded
{
protected:
    void SetUp() override
    {
        vdcvtest::ModuleLoaded::SetUp();
        auto* main = new VdDbStreet3D;
        fill3d(*main, {makeSection(L"Main", {{3.0, 0.1}}, {{3.0, 0.1}})}, {{0, 0}, {100, 0}});
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, m_db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(space->appendAcDbEntity(m_mainId, main), Acad::eOk);
        space->close();
        main->close();
    }

    // The street's record read back with the main street's id at the start (or the end): the
    // id item's payload follows the entity part, the version item (tag and 4 bytes) and, for
    // the end id, the start id item (tag and 8 bytes).
    void joinThroughRecord(VdDbStreet3D& street, bool start) const
    {
        vdhost::DwgMemoryFiler out;
        ASSERT_EQ(street.dwgOutFields(&out), Acad::eOk);
        std::vector<std::uint8_t> bytes = out.bytes();
        vdhost::DwgMemoryFiler head;
        street.AcDbEntity::dwgOutFields(&head);
        const size_t at = head.byteSize() + 5 + (start ? 1 : 10);
        const std::int64_t oldId = m_mainId.asOldId();
        std::memcpy(bytes.data() + at, &oldId, 8);
        vdhost::DwgMemoryFiler in;
        in.setBytes(bytes);
        ASSERT_EQ(street.dwgInFields(&in), Acad::eOk);
        ASSERT_EQ(start ? street.getStartId() : street.getEndId(), m_mainId);
    }

    AcDbDatabase m_db;
    AcDbObjectId m_mainId;
};

struct JoinCase
{
    int side;
    AcGePoint3d onOwnEdge;  // where the junction arc leaves the side street's edge
    AcGePoint3d onMainEdge; // where it lands on the main street's edge
    AcGePoint3d centre;
};

TEST_F(VdDbStreet3DJoinTest, AJoinedStartBendsEachEdgeOntoTheMainStreetAtItsElevation)
{
    VdDbStreet3D street;
    fill3d(street, {makeSection(L"Side", {{2.0, 0.05}}, {{2.0, 0.05}})},
           {{50, 0, 0, 5.0}, {50, 40}});
    street.setStartJoin(VdDbStreet::kJoinedToStreet);
    joinThroughRecord(street, true);
    const JoinCase cases[] = {
        {1, {48, 8, kSideZ}, {43, 3, kMainZ}, {43, 8, 0}},
        {-1, {52, 8, kSideZ}, {57, 3, kMainZ}, {57, 8, 0}},
    };
    for (const JoinCase& c : cases)
    {
        SCOPED_TRACE(c.side);
        AcGePoint3d point;
        AcGeCircArc3d arc;
        ASSERT_EQ(street.calcStreet(0, point, 1, c.side, nullptr, nullptr, &arc), 1);
        expectNear(point, c.onOwnEdge, "+i: the junction arc's start");
        expectNear(arc.startPoint(), c.onOwnEdge, "arc start");
        expectNear(arc.endPoint(), c.onMainEdge, "arc end");
        AcGePoint3d back;
        ASSERT_EQ(street.calcStreet(0, back, -1, c.side, nullptr, nullptr, nullptr), 1);
        expectNear(back, c.onMainEdge, "-i: the junction arc's end");
        AcGeLineSeg3d leg;
        ASSERT_EQ(street.calcStreet(1, point, 1, c.side, nullptr, &leg, nullptr), 1);
        expectNear(point, AcGePoint3d(c.onOwnEdge.x, 40, kSideZ), "free end");
    }
}

TEST_F(VdDbStreet3DJoinTest, AJoinedEndBendsEachEdgeOntoTheNearSideOfTheMainStreet)
{
    VdDbStreet3D street;
    fill3d(street, {makeSection(L"Side", {{2.0, 0.05}}, {{2.0, 0.05}})}, {{50, -40}, {50, 0, 0, 4.0}});
    street.setEndJoin(VdDbStreet::kJoinedToStreet);
    joinThroughRecord(street, false);
    const JoinCase cases[] = {
        {1, {48, -7, kSideZ}, {44, -3, kMainZ}, {44, -7, 0}},
        {-1, {52, -7, kSideZ}, {56, -3, kMainZ}, {56, -7, 0}},
    };
    for (const JoinCase& c : cases)
    {
        SCOPED_TRACE(c.side);
        AcGePoint3d point;
        ASSERT_EQ(street.calcStreet(0, point, 1, c.side, nullptr, nullptr, nullptr), 1);
        AcGeLineSeg3d leg;
        AcGeCircArc3d arc;
        ASSERT_EQ(street.calcStreet(1, point, 1, c.side, nullptr, &leg, &arc), 1);
        expectNear(leg.endPoint(), c.onOwnEdge, "the leg ends where the arc starts");
        expectNear(point, c.onMainEdge, "+i: the junction arc's end");
        expectNear(arc.endPoint(), c.onMainEdge, "arc end");
    }

    // Once the main street is erased the end is free: the edge ends plainly at (48,0).
    AcDbEntity* main = nullptr;
    ASSERT_EQ(acdbOpenObject(main, m_mainId, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(main->erase(), Acad::eOk);
    main->close();
    AcGePoint3d point;
    ASSERT_EQ(street.calcStreet(0, point, 1, 1, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(street.calcStreet(1, point, 1, 1, nullptr, nullptr, nullptr), 1);
    expectNear(point, AcGePoint3d(48, 0, kSideZ), "free end");
}

// The joining code pads a street with added widths; a street type of the tests opens them.
struct PaddedStreet : VdDbStreet3D
{
    using VdDbStreet3D::AddWidth;
    using VdDbStreet3D::ClearAddedWidth;
};

TEST_F(VdDbStreet3DJoinTest, AddedWidthsRepeatTheLastJunctionEntryAndCountAsOffsets)
{
    PaddedStreet street;
    fill3d(street, {makeSection(L"Main", {{3.0}, {5.0}}, {{3.0}, {5.0}})}, {{0, 0}, {20, 0}});
    ASSERT_EQ(street.getWidthNum(), 3);
    // The first vertex sized the lists to its 3 offsets, the second added one entry; the
    // ends of offsets 1 and 2 are stored.
    EXPECT_EQ(street.getLeftEnd(2), AcGePoint3d(20, 5, 0));
    EXPECT_EQ(street.getRightEnd(1), AcGePoint3d(20, -3, 0));
    EXPECT_THROW(street.getLeftEnd(4), std::out_of_range);
    street.AddWidth(2);
    EXPECT_EQ(street.getWidthNum(), 5);
    EXPECT_EQ(street.getLeftEnd(5), street.getLeftEnd(3));
    EXPECT_EQ(street.getRightStart(5), street.getRightStart(3));
    street.ClearAddedWidth();
    EXPECT_EQ(street.getWidthNum(), 3);
    EXPECT_THROW(street.getLeftEnd(4), std::out_of_range);
    EXPECT_EQ(street.getLeftEnd(2), AcGePoint3d(20, 5, 0));
}
} // namespace
} // namespace vdDbStreet3DJoinTest
