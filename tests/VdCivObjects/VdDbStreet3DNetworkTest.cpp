// 3-D streets of one document joined through the registry: a T junction, a continuation between
// streets of different cross sections, and a ring.
//
// The T junction: A runs (0,0)-(100,0) on a section with one band 3 wide on each side, B
// (50,40)-(50,0) on a section with one band 2 wide, its end vertex rounded with radius 5. B's
// left edge (x = 52, running south) bends onto A's left edge y = 3 about (57,8) and lands at
// (57,3); its right edge x = 48 about (43,8), landing at (43,3).

#include "Street3DTestData.h"
#include "VdDbStreet.h"
#include "VdDbStreet3D.h"
#include "vdcvStreetRegistry.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vdDbStreet3DNetworkTest
{
namespace
{
using vdcvtest::fill3d;
using vdcvtest::makeSection;

// Adds the entity to model space and returns its id. On success the database owns the entity, so
// callers drop their pointer and reach it through the id. Both the block record and the entity are
// closed here, because later opens for write need them free.
AcDbObjectId append(AcDbDatabase* db, AcDbEntity* entity)
{
    AcDbBlockTableRecord* space = nullptr;
    AcDbObjectId id;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    space->close();
    entity->close();
    return id;
}

// An identity transform moves nothing, but it is a modification made on a street opened for write.
// The tests use it to have the street's ends matched again against the registered streets, so the
// ids have to be registered before the call.
void rejoin(const AcDbObjectId& id)
{
    AcDbObjectPointer<VdDbStreet3D> street(id, AcDb::kForWrite);
    ASSERT_EQ(street.openStatus(), Acad::eOk);
    ASSERT_EQ(street->transformBy(AcGeMatrix3d::kIdentity), Acad::eOk);
}

// The plan x ranges of the straight lines drawn along y = 3.
std::vector<std::pair<double, double>> alongLeftEdge(AcDbDatabase* db, const AcDbObjectId& id)
{
    vdhost::GiDisplayList list;
    AcDbObjectPointer<VdDbStreet3D> street(id, AcDb::kForRead);
    EXPECT_EQ(street.openStatus(), Acad::eOk);
    {
        // The inner scope ends the drawing context before the list is read; the street itself
        // stays open until the return.
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        EXPECT_TRUE(street->worldDraw(&context.worldDraw()));
    }
    std::vector<std::pair<double, double>> ranges;
    // Arcs, longer polylines and lines at any other height drop out. Both end points have to lie
    // within 1e-9 of y = 3, and each range is stored low to high whatever way the line was drawn.
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 2 && std::abs(p.points[0].y - 3) < 1e-9 &&
            std::abs(p.points[1].y - 3) < 1e-9)
            ranges.emplace_back(std::min(p.points[0].x, p.points[1].x), std::max(p.points[0].x, p.points[1].x));
    // Sorted by start, so that callers can index the pieces from west to east without relying on
    // drawing order.
    std::sort(ranges.begin(), ranges.end());
    return ranges;
}

// Gives each test a document of its own as the current one, with its database as the working
// database, so that append and the registry work on the same drawing.
class VdDbStreet3DNetworkTest : public vdcvtest::ModuleLoaded
{
protected:
    void SetUp() override
    {
        vdcvtest::ModuleLoaded::SetUp();
        m_doc = acDocManager->createDocument();
        ASSERT_NE(m_doc, nullptr);
        ASSERT_EQ(acDocManager->setCurDocument(m_doc), Acad::eOk);
        m_db = m_doc->database();
        // Remembered before it is replaced, since TearDown has to put it back.
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(m_db);
    }
    void TearDown() override
    {
        // Restored while the document still exists: its database goes with it, and the host must
        // not be left with that database as the working one.
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        acDocManager->closeDocument(m_doc);
    }

    AcApDocument* m_doc = nullptr;
    // Belongs to m_doc and is not deleted here.
    AcDbDatabase* m_db = nullptr;
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(VdDbStreet3DNetworkTest, AnEndOnAnotherStreetJoinsItAndTheHostOpensItsEdgeThere)
{
    // A plan street registered first stands in the way of the search: it is skipped.
    auto* plan = new VdDbStreet;
    // Lies along x = 50 from y = 0 to 20, so it starts exactly where B ends and is the nearest
    // wrong candidate for the join.
    vdcvtest::fill(*plan, {{50.0, 0.0, {1.0}, {1.0}}, {50.0, 20.0, {1.0}, {1.0}}});
    const AcDbObjectId planId = append(m_db, plan);
    auto* a = new VdDbStreet3D;
    fill3d(*a, {makeSection(L"A", {{3.0}}, {{3.0}})}, {{0.0, 0.0}, {100.0, 0.0}});
    const AcDbObjectId aId = append(m_db, a);
    auto* b = new VdDbStreet3D;
    fill3d(*b, {makeSection(L"B", {{2.0}}, {{2.0}})}, {{50.0, 40.0}, {50.0, 0.0, 0, 5.0}});
    const AcDbObjectId bId = append(m_db, b);
    // The plan street goes in first, so the search meets it before it can reach A.
    addAllStreetId(planId);
    addAllStreetId(aId);
    addAllStreetId(bId);
    rejoin(aId);
    // B is joined twice on purpose: the second pass finds the join already made and must not count
    // B on A again.
    rejoin(bId);
    rejoin(bId);
    {
        AcDbObjectPointer<VdDbStreet3D> side(bId, AcDb::kForRead);
        ASSERT_EQ(side.openStatus(), Acad::eOk);
        EXPECT_EQ(side->getEndJoin(), VdDbStreet::kJoinedToStreet);
        EXPECT_EQ(AcDbObjectId(side->getEndId()), aId);
        EXPECT_EQ(side->getEndDirection(), 1);
        EXPECT_NEAR(side->getLeftEnd(1).x, 57.0, 1e-9);
        EXPECT_NEAR(side->getLeftEnd(1).y, 3.0, 1e-9);
        EXPECT_NEAR(side->getRightEnd(1).x, 43.0, 1e-9);
        EXPECT_NEAR(side->getRightEnd(1).y, 3.0, 1e-9);
    }
    {
        AcDbObjectPointer<VdDbStreet3D> host(aId, AcDb::kForRead);
        ASSERT_EQ(host.openStatus(), Acad::eOk);
        // One adjoining street after two passes of B shows that repeating the join adds no second
        // entry.
        EXPECT_EQ(host->adjoiningStreetCount(), 1);
    }
    const auto ranges = alongLeftEdge(m_db, aId);
    // A's edge from 0 to 100 is broken once. The opening is 14 long, from 43 to 57: B's full width
    // of 4 and a radius of 5 on each side.
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_NEAR(ranges[0].first, 0.0, 1e-9);
    EXPECT_NEAR(ranges[0].second, 43.0, 1e-9);
    EXPECT_NEAR(ranges[1].first, 57.0, 1e-9);
    EXPECT_NEAR(ranges[1].second, 100.0, 1e-9);
    EXPECT_EQ(NeedStreetsToUpdate(0), 1);
}

TEST_F(VdDbStreet3DNetworkTest, AContinuationBorrowsThePartnersVertexWithItsSectionOnce)
{
    auto* c = new VdDbStreet3D;
    fill3d(*c, {makeSection(L"C", {{3.0}}, {{3.0}})}, {{0.0, 0.0}, {50.0, 0.0}});
    const AcDbObjectId cId = append(m_db, c);
    auto* d = new VdDbStreet3D;
    fill3d(*d, {makeSection(L"D", {{4.0, 0.02}}, {{4.0, 0.02}})}, {{50.0, 0.0}, {80.0, 30.0}});
    const AcDbObjectId dId = append(m_db, d);
    addAllStreetId(cId);
    addAllStreetId(dId);
    // Only C is rejoined, and twice. A second pass that borrowed again would show as a vertex at
    // index 3 or a third section in the library.
    rejoin(cId);
    rejoin(cId);
    {
        AcDbObjectPointer<VdDbStreet3D> first(cId, AcDb::kForRead);
        ASSERT_EQ(first.openStatus(), Acad::eOk);
        EXPECT_TRUE(first->isEndContinued());
        // The count covers C's own vertices only, while index 2 reaches the borrowed one. Code
        // that loops to numVerts therefore stops before the partner's vertex.
        EXPECT_EQ(first->numVerts(), 2);
        ASSERT_NE(first->getVertexAt(2), nullptr);
        EXPECT_EQ(first->getVertexAt(2)->getVertex(), AcGePoint3d(80, 30, 0));
        EXPECT_EQ(first->getVertexAt(3), nullptr);
        const VdRsStreetSection library = first->getSection();
        ASSERT_EQ(library.numSections(), 2);
        EXPECT_STREQ(library.getSectionAt(1).name, L"D");
        // The segment past the shared vertex runs on the partner's section.
        EXPECT_EQ(first->getVertexAt(1)->getSectionIndex(), 1);
        EXPECT_EQ(first->getVertexAt(2)->getSectionIndex(), 0);
        // C's own section is 3 wide, so 4.0 can only come from the section taken over from D.
        EXPECT_DOUBLE_EQ(first->getVertexAt(1)->getWidth(1, 1), 4.0);
        AcGePoint3d end;
        // The end point stays at C's own last vertex and does not move on to the borrowed (80,30).
        first->getEndPoint(end);
        EXPECT_EQ(end, AcGePoint3d(50, 0, 0));
    }
    AcDbObjectPointer<VdDbStreet3D> second(dId, AcDb::kForRead);
    ASSERT_EQ(second.openStatus(), Acad::eOk);
    // D was never rejoined itself, so its link back to C was set while C was being joined.
    EXPECT_EQ(AcDbObjectId(second->getStartContinuationId()), cId);
}

TEST_F(VdDbStreet3DNetworkTest, AnEndBackOnTheStartClosesARing)
{
    auto* ring = new VdDbStreet3D;
    fill3d(*ring, {makeSection(L"R", {{2.0}}, {{2.0}})},
           {{0.0, 0.0}, {100.0, 0.0}, {100.0, 50.0}, {0.0, 50.0}, {0.0, 0.0}});
    // Equal first and last points are not enough: the street counts as closed only once its end is
    // joined to itself.
    EXPECT_FALSE(ring->isClosed());
    const AcDbObjectId id = append(m_db, ring);
    addAllStreetId(id);
    rejoin(id);
    rejoin(id);
    AcDbObjectPointer<VdDbStreet3D> street(id, AcDb::kForRead);
    ASSERT_EQ(street.openStatus(), Acad::eOk);
    EXPECT_EQ(street->getEndJoin(), VdDbStreet::kJoinedToItself);
    // The ring is recorded at the end alone; the start stays unjoined.
    EXPECT_EQ(street->getStartJoin(), VdDbStreet::kNotJoined);
    EXPECT_TRUE(street->isClosed());
    // The own count is still 5 after two passes, the repeated corner included.
    EXPECT_EQ(street->numVerts(), 5);
    EXPECT_EQ(street->getVertexAt(6), nullptr);
}
} // namespace
} // namespace vdDbStreet3DNetworkTest
