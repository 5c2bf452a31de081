// Streets of one document joined into a network through the per-document registry: a street
// whose end lies on another street (a T junction), two streets whose ends meet (a
// continuation), a street whose end comes back to its start (a ring), and the registry itself.
//
// The T junction: A runs (0,0)-(100,0) and B (50,40)-(50,0), both with one offset 3 wide on
// each side, B with end radii 5. B runs south, so its left edge is x = 53 and its right edge
// x = 47; each bends onto A's left edge y = 3 on a quarter circle of radius 5: about (58,8)
// from (53,8) to (58,3), and about (42,8) from (47,8) to (42,3). A leaves its edge y = 3 open
// between x = 42 and x = 58.

#include "StreetTestData.h"
#include "TempFolder.h"
#include "VdDbStreet.h"
#include "vdcvStreetRegistry.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/acedOutput.h"
#include "ed/acedRedraw.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/CStringArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace vdDbStreetNetworkTest
{
namespace
{
using vdcvtest::fill;

constexpr double kTol = 1e-9;

void nameOffsets(VdDbStreet& street, const wchar_t* coupling = L"Проезд")
{
    CStringArray names;
    names.Add(L"Ось");
    names.Add(L"Проезд");
    street.setOffsetNames(names);
    CStringArray couplings;
    couplings.Add(L"Ось");
    couplings.Add(coupling);
    street.setNameOffsetCoupling(couplings);
}

AcDbObjectId append(AcDbDatabase* db, VdDbStreet* street)
{
    AcDbBlockTableRecord* space = nullptr;
    AcDbObjectId id;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(space->appendAcDbEntity(id, street), Acad::eOk);
    space->close();
    street->close();
    return id;
}

// The street moved by the identity: it joins both ends anew.
void rejoin(const AcDbObjectId& id)
{
    AcDbObjectPointer<VdDbStreet> street(id, AcDb::kForWrite);
    ASSERT_EQ(street.openStatus(), Acad::eOk);
    ASSERT_EQ(street->transformBy(AcGeMatrix3d::kIdentity), Acad::eOk);
}

struct Segment
{
    AcGePoint2d a;
    AcGePoint2d b;
};

// The straight lines drawn under a marker, each as its two ends.
std::vector<Segment> linesOf(const vdhost::GiDisplayList& list, Adesk::GsMarker marker)
{
    std::vector<Segment> lines;
    for (const vdhost::GiPrimitive& p : list)
        if (p.traits.marker == marker && p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 2)
            lines.push_back({AcGePoint2d(p.points[0].x, p.points[0].y), AcGePoint2d(p.points[1].x, p.points[1].y)});
    return lines;
}

std::vector<const vdhost::GiPrimitive*> arcsOf(const vdhost::GiDisplayList& list)
{
    std::vector<const vdhost::GiPrimitive*> arcs;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kArc)
            arcs.push_back(&p);
    return arcs;
}

vdhost::GiDisplayList drawOf(AcDbDatabase* db, const AcDbObjectId& id)
{
    vdhost::GiDisplayList list;
    AcDbObjectPointer<VdDbStreet> street(id, AcDb::kForRead);
    EXPECT_EQ(street.openStatus(), Acad::eOk);
    if (street.openStatus() != Acad::eOk)
        return list;
    vdhost::GiDisplayContext context(list);
    context.setDatabase(db);
    EXPECT_TRUE(street->worldDraw(&context.worldDraw()));
    return list;
}

bool sameSegment(const Segment& s, const AcGePoint2d& a, const AcGePoint2d& b)
{
    return (s.a.distanceTo(a) < 1e-6 && s.b.distanceTo(b) < 1e-6) ||
           (s.a.distanceTo(b) < 1e-6 && s.b.distanceTo(a) < 1e-6);
}

int count(const std::wstring& text, const std::wstring& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class VdDbStreetNetworkTest : public vdcvtest::ModuleLoaded
{
protected:
    void SetUp() override
    {
        vdcvtest::ModuleLoaded::SetUp();
        m_doc = acDocManager->createDocument();
        ASSERT_NE(m_doc, nullptr);
        ASSERT_EQ(acDocManager->setCurDocument(m_doc), Acad::eOk);
        m_db = m_doc->database();
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(m_db);
        vdhost::clearCommandLine();
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        acDocManager->closeDocument(m_doc);
    }

    // A: (0,0)-(100,0); B: (50,40)-(50,0) with end radii 5; both registered.
    void buildTee(const wchar_t* coupling = L"Проезд")
    {
        auto* a = new VdDbStreet;
        fill(*a, {{0.0, 0.0, {3.0}, {3.0}}, {100.0, 0.0, {3.0}, {3.0}}});
        nameOffsets(*a);
        m_a = append(m_db, a);
        auto* b = new VdDbStreet;
        fill(*b, {{50.0, 40.0, {3.0}, {3.0}}, {50.0, 0.0, {3.0}, {3.0}}});
        nameOffsets(*b, coupling);
        b->setLeftEndRadius(5.0);
        b->setRightEndRadius(5.0);
        m_b = append(m_db, b);
        addAllStreetId(m_a);
        addAllStreetId(m_b);
    }

    AcApDocument* m_doc = nullptr;
    AcDbDatabase* m_db = nullptr;
    AcDbDatabase* m_previous = nullptr;
    AcDbObjectId m_a;
    AcDbObjectId m_b;
};

void expectTee(AcDbDatabase* db, const AcDbObjectId& a, const AcDbObjectId& b)
{
    {
        AcDbObjectPointer<VdDbStreet> side(b, AcDb::kForRead);
        ASSERT_EQ(side.openStatus(), Acad::eOk);
        EXPECT_EQ(side->getEndJoin(), VdDbStreet::kJoinedToStreet);
        EXPECT_EQ(AcDbObjectId(side->getEndId()), a);
        EXPECT_EQ(side->getEndDirection(), 1);
        EXPECT_NEAR(side->getLeftEnd(1).x, 58.0, kTol);
        EXPECT_NEAR(side->getLeftEnd(1).y, 3.0, kTol);
        EXPECT_NEAR(side->getRightEnd(1).x, 42.0, kTol);
        EXPECT_NEAR(side->getRightEnd(1).y, 3.0, kTol);
        EXPECT_EQ(side->getLeftEndVertex(1), 1);
        EXPECT_EQ(side->getRightEndVertex(1), 1);
        EXPECT_EQ(side->getStartJoin(), VdDbStreet::kNotJoined);
    }
    {
        AcDbObjectPointer<VdDbStreet> host(a, AcDb::kForRead);
        ASSERT_EQ(host.openStatus(), Acad::eOk);
        EXPECT_EQ(host->adjoiningStreetCount(), 1);
        EXPECT_EQ(AcDbObjectId(host->adjoiningStreetAt(0)), b);
    }
    // A's left edge (marker 2) opens between the junction points; its right edge (marker 3)
    // runs whole.
    const vdhost::GiDisplayList hostList = drawOf(db, a);
    const std::vector<Segment> left = linesOf(hostList, 2);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(sameSegment(left[0], AcGePoint2d(0, 3), AcGePoint2d(42, 3)));
    EXPECT_TRUE(sameSegment(left[1], AcGePoint2d(58, 3), AcGePoint2d(100, 3)));
    const std::vector<Segment> right = linesOf(hostList, 3);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_TRUE(sameSegment(right[0], AcGePoint2d(0, -3), AcGePoint2d(100, -3)));
    // B's edges turn on radius-5 arcs about (58,8) and (42,8).
    const vdhost::GiDisplayList sideList = drawOf(db, b);
    const std::vector<const vdhost::GiPrimitive*> arcs = arcsOf(sideList);
    ASSERT_EQ(arcs.size(), 2u);
    bool east = false, west = false;
    for (const vdhost::GiPrimitive* arc : arcs)
    {
        EXPECT_NEAR(arc->radius, 5.0, 1e-9);
        east = east || arc->center.distanceTo(AcGePoint3d(58, 8, 0)) < 1e-9;
        west = west || arc->center.distanceTo(AcGePoint3d(42, 8, 0)) < 1e-9;
    }
    EXPECT_TRUE(east);
    EXPECT_TRUE(west);
}

TEST_F(VdDbStreetNetworkTest, AnEndOnAnotherStreetJoinsItAndTheHostOpensItsEdgeThere)
{
    buildTee();
    rejoin(m_a);
    rejoin(m_b);
    rejoin(m_b);
    rejoin(m_b);
    expectTee(m_db, m_a, m_b);
    EXPECT_EQ(NeedStreetsToUpdate(0), 1);
    EXPECT_EQ(NeedStreetsToUpdate(0), 0);
    // B's re-joins queued A each time.
    EXPECT_GE(getStreetIdsToUpdateNum(), 3);
    EXPECT_EQ(getStreetIdsToUpdateAt(0), m_a);
    EXPECT_EQ(count(vdhost::commandLineText(), L"на примыкающем проезде нет"), 0);

    // The joins are filed: a saved and reopened drawing draws the same junction.
    const TempFolder folder;
    const std::string path = (folder / "network.vdw").string();
    const std::wstring wpath(path.begin(), path.end());
    ASSERT_EQ(m_db->saveAs(wpath.c_str()), Acad::eOk);
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(wpath.c_str()), Acad::eOk);
    AcDbObjectId a, b;
    ASSERT_EQ(reopened.getAcDbObjectId(a, false, m_a.handle()), Acad::eOk);
    ASSERT_EQ(reopened.getAcDbObjectId(b, false, m_b.handle()), Acad::eOk);
    acdbHostApplicationServices()->setWorkingDatabase(&reopened);
    expectTee(&reopened, a, b);
    acdbHostApplicationServices()->setWorkingDatabase(m_db);
}

TEST_F(VdDbStreetNetworkTest, AMissingCouplingIsReportedOncePerPassAndTheEndStillJoins)
{
    buildTee(L"Тротуар");
    rejoin(m_b);
    EXPECT_EQ(count(vdhost::commandLineText(), L"\nСмещения \"Тротуар\" на примыкающем проезде нет"), 1);
    AcDbObjectPointer<VdDbStreet> side(m_b, AcDb::kForRead);
    ASSERT_EQ(side.openStatus(), Acad::eOk);
    EXPECT_EQ(side->getEndJoin(), VdDbStreet::kJoinedToStreet);
}

TEST_F(VdDbStreetNetworkTest, TwoMeetingEndsContinueEachOtherOnce)
{
    auto* c = new VdDbStreet;
    fill(*c, {{0.0, 0.0, {3.0}, {3.0}}, {50.0, 0.0, {3.0}, {3.0}}});
    nameOffsets(*c);
    const AcDbObjectId cId = append(m_db, c);
    auto* d = new VdDbStreet;
    fill(*d, {{50.0, 0.0, {3.0}, {3.0}}, {80.0, 30.0, {3.0}, {3.0}}});
    nameOffsets(*d);
    const AcDbObjectId dId = append(m_db, d);
    addAllStreetId(cId);
    addAllStreetId(dId);
    rejoin(cId);
    rejoin(cId);
    {
        AcDbObjectPointer<VdDbStreet> second(dId, AcDb::kForRead);
        ASSERT_EQ(second.openStatus(), Acad::eOk);
        EXPECT_EQ(AcDbObjectId(second->getStartContinuationId()), cId);
        EXPECT_EQ(second->adjoiningStreetCount(), 1);
    }
    // The partner's own re-join leaves that end free: the first street continues into it.
    rejoin(dId);
    {
        AcDbObjectPointer<VdDbStreet> first(cId, AcDb::kForRead);
        ASSERT_EQ(first.openStatus(), Acad::eOk);
        EXPECT_TRUE(first->isEndContinued());
        EXPECT_EQ(first->getEndJoin(), VdDbStreet::kJoinedToStreet);
        EXPECT_EQ(first->numVerts(), 2);
        ASSERT_NE(first->getVertexAt(2), nullptr); // the borrowed vertex, once
        EXPECT_EQ(first->getVertexAt(2)->getVertex(), AcGePoint3d(80, 30, 0));
        EXPECT_EQ(first->getVertexAt(3), nullptr);
        AcGePoint3d end;
        ASSERT_EQ(first->getEndPoint(end), Acad::eOk);
        EXPECT_EQ(end, AcGePoint3d(50, 0, 0));
        EXPECT_FALSE(first->isClosed());
    }
    AcDbObjectPointer<VdDbStreet> second(dId, AcDb::kForRead);
    ASSERT_EQ(second.openStatus(), Acad::eOk);
    EXPECT_EQ(AcDbObjectId(second->getStartContinuationId()), cId);
    EXPECT_EQ(second->getStartJoin(), VdDbStreet::kNotJoined);
    EXPECT_FALSE(second->isStartContinued());
}

TEST_F(VdDbStreetNetworkTest, AnEndBackOnTheStartClosesARing)
{
    auto* ring = new VdDbStreet;
    fill(*ring, {{0.0, 0.0, {2.0}, {2.0}},
                 {100.0, 0.0, {2.0}, {2.0}},
                 {100.0, 50.0, {2.0}, {2.0}},
                 {0.0, 50.0, {2.0}, {2.0}},
                 {0.0, 0.0, {2.0}, {2.0}}});
    nameOffsets(*ring);
    EXPECT_FALSE(ring->isClosed());
    const AcDbObjectId id = append(m_db, ring);
    addAllStreetId(id);
    rejoin(id);
    rejoin(id);
    AcDbObjectPointer<VdDbStreet> street(id, AcDb::kForRead);
    ASSERT_EQ(street.openStatus(), Acad::eOk);
    EXPECT_EQ(street->getEndJoin(), VdDbStreet::kJoinedToItself);
    EXPECT_EQ(street->getStartJoin(), VdDbStreet::kNotJoined);
    EXPECT_TRUE(street->isEndContinued());
    EXPECT_TRUE(street->isClosed());
    EXPECT_EQ(street->numVerts(), 5);
    ASSERT_NE(street->getVertexAt(5), nullptr);
    EXPECT_EQ(street->getVertexAt(5)->getVertex(), AcGePoint3d(100, 0, 0));
    EXPECT_EQ(street->getVertexAt(6), nullptr);
}

// A joined street asks the host to regenerate each street that adjoins it, then the display.
TEST_F(VdDbStreetNetworkTest, UpdatingTheAdjoiningStreetsRegeneratesEachOfThemAndTheDisplay)
{
    buildTee();
    rejoin(m_b);
    vdhost::clearRedrawRequests();
    {
        AcDbObjectPointer<VdDbStreet> host(m_a, AcDb::kForRead);
        ASSERT_EQ(host.openStatus(), Acad::eOk);
        ASSERT_EQ(host->adjoiningStreetCount(), 1);
        host->updateAdjoiningStreets();
    }
    ASSERT_EQ(vdhost::updatedEntities().size(), 1u);
    EXPECT_EQ(vdhost::updatedEntities()[0], m_b);
    EXPECT_EQ(vdhost::displayUpdateCount(), 1);

    // A street without adjoining streets regenerates nothing but still brings the display up.
    vdhost::clearRedrawRequests();
    {
        AcDbObjectPointer<VdDbStreet> side(m_b, AcDb::kForRead);
        ASSERT_EQ(side.openStatus(), Acad::eOk);
        side->updateAdjoiningStreets();
    }
    EXPECT_TRUE(vdhost::updatedEntities().empty());
    EXPECT_EQ(vdhost::displayUpdateCount(), 1);
}

// A street starting on a ring (a street whose end came back to its start) joins its start to
// the ring: C runs south from (50,0) on the ring's first leg, edges x = 53 and x = 47 (3 from
// its axis), start radii 5; the ring's outer edge is y = -2. C's edges bend onto it on quarter
// circles about (58,-7) and (42,-7), meeting it at (58,-2) and (42,-2).
TEST_F(VdDbStreetNetworkTest, AStartOnARingJoinsTheRingsEdge)
{
    auto* ring = new VdDbStreet;
    fill(*ring, {{0.0, 0.0, {2.0}, {2.0}},
                 {100.0, 0.0, {2.0}, {2.0}},
                 {100.0, 50.0, {2.0}, {2.0}},
                 {0.0, 50.0, {2.0}, {2.0}},
                 {0.0, 0.0, {2.0}, {2.0}}});
    nameOffsets(*ring);
    const AcDbObjectId ringId = append(m_db, ring);
    addAllStreetId(ringId);
    rejoin(ringId);
    rejoin(ringId);
    auto* spur = new VdDbStreet;
    fill(*spur, {{50.0, 0.0, {3.0}, {3.0}}, {50.0, -40.0, {3.0}, {3.0}}});
    nameOffsets(*spur);
    spur->setLeftStartRadius(5.0);
    spur->setRightStartRadius(5.0);
    const AcDbObjectId spurId = append(m_db, spur);
    addAllStreetId(spurId);
    rejoin(spurId);
    {
        AcDbObjectPointer<VdDbStreet> street(ringId, AcDb::kForRead);
        ASSERT_EQ(street.openStatus(), Acad::eOk);
        EXPECT_TRUE(street->isClosed());
    }
    AcDbObjectPointer<VdDbStreet> street(spurId, AcDb::kForRead);
    ASSERT_EQ(street.openStatus(), Acad::eOk);
    EXPECT_EQ(street->getStartJoin(), VdDbStreet::kJoinedToStreet);
    EXPECT_EQ(AcDbObjectId(street->getStartId()), ringId);
    EXPECT_EQ(street->getEndJoin(), VdDbStreet::kNotJoined);
    // Each edge's start piece is its join arc: from its own edge 7 south of the ring's axis
    // onto the ring's edge.
    struct Case
    {
        int side;
        AcGePoint2d centre;
        AcGePoint2d onOwnEdge;
        AcGePoint2d onRingEdge;
    };
    const Case cases[] = {{1, {58, -7}, {53, -7}, {58, -2}}, {-1, {42, -7}, {47, -7}, {42, -2}}};
    for (const Case& c : cases)
    {
        AcGePoint3d point;
        AcGeCircArc2d arc;
        ASSERT_EQ(street->calcStreet(0, point, 1, c.side, nullptr, nullptr, &arc), 1) << c.side;
        EXPECT_NEAR(arc.radius(), 5.0, 1e-9) << c.side;
        EXPECT_NEAR(arc.center().distanceTo(c.centre), 0.0, 1e-9) << c.side;
        EXPECT_NEAR(arc.startPoint().distanceTo(c.onOwnEdge), 0.0, 1e-9) << c.side;
        EXPECT_NEAR(arc.endPoint().distanceTo(c.onRingEdge), 0.0, 1e-9) << c.side;
    }
    // The junction points the ring opens its edge between.
    const AcGePoint2d a = street->getLeftStart(1);
    const AcGePoint2d b = street->getRightStart(1);
    EXPECT_NEAR(std::min(a.x, b.x), 42.0, 1e-9);
    EXPECT_NEAR(std::max(a.x, b.x), 58.0, 1e-9);
    EXPECT_NEAR(a.y, -2.0, 1e-9);
    EXPECT_NEAR(b.y, -2.0, 1e-9);
}

TEST_F(VdDbStreetNetworkTest, AStreetOfAnotherDatabaseTakesNoPartInTheSearch)
{
    // The same T junction, but A lives in a side database without a document.
    AcDbDatabase side;
    auto* a = new VdDbStreet;
    fill(*a, {{0.0, 0.0, {3.0}, {3.0}}, {100.0, 0.0, {3.0}, {3.0}}});
    nameOffsets(*a);
    const AcDbObjectId aId = append(&side, a);
    auto* b = new VdDbStreet;
    fill(*b, {{50.0, 40.0, {3.0}, {3.0}}, {50.0, 0.0, {3.0}, {3.0}}});
    nameOffsets(*b);
    const AcDbObjectId bId = append(m_db, b);
    addAllStreetId(aId); // no document: not registered anywhere
    addAllStreetId(bId);
    vdcvStreetRegistry::current().allStreetIds().append(aId); // even when forced in
    rejoin(bId);
    AcDbObjectPointer<VdDbStreet> street(bId, AcDb::kForRead);
    ASSERT_EQ(street.openStatus(), Acad::eOk);
    EXPECT_EQ(street->getEndJoin(), VdDbStreet::kNotJoined);
    EXPECT_EQ(vdcvStreetRegistry::recordOf(&side), nullptr);
}

TEST_F(VdDbStreetNetworkTest, TheRegistryKeepsOneEntryPerStreetAndRefusesStreetsWithoutAnAxis)
{
    buildTee();
    addAllStreetId(m_a);
    VdRsStreetDocData& record = vdcvStreetRegistry::current();
    ASSERT_EQ(record.allStreetIds().length(), 2);

    auto* twice = new VdDbStreet;
    fill(*twice, {{10.0, 10.0, {1.0}, {1.0}}});
    const AcDbObjectId one = append(m_db, twice);
    addAllStreetId(one);
    EXPECT_EQ(record.allStreetIds().length(), 2);
    {
        // Held open for write by the caller: registered unchecked.
        AcDbObjectPointer<VdDbStreet> held(one, AcDb::kForWrite);
        addAllStreetId(one);
    }
    EXPECT_EQ(record.allStreetIds().length(), 3);
    eraseAllStreetIdAt(one);
    EXPECT_EQ(record.allStreetIds().length(), 2);

    addStreetIdsToUpdate(m_a);
    addStreetIdsToUpdate(m_a);
    EXPECT_EQ(getStreetIdsToUpdateNum(), 2);
    setCreationProcess(1);
    NeedStreetsToUpdate(1);
    NeedStreetsToReload(1);
    EraseAll();
    EXPECT_EQ(getStreetIdsToUpdateNum(), 0);
    EXPECT_EQ(record.allStreetIds().length(), 0);
    EXPECT_EQ(CreationIsInProcess(), 1);
    EXPECT_EQ(NeedStreetsToUpdate(0), 1);
    EXPECT_EQ(NeedStreetsToReload(0), 1);

    // A second document has a record of its own, empty.
    AcApDocument* second = acDocManager->createDocument(nullptr, nullptr, true);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(acDocManager->setCurDocument(second), Acad::eOk);
    EXPECT_EQ(CreationIsInProcess(), 0);
    EXPECT_EQ(getStreetIdsToUpdateNum(), 0);
    ASSERT_EQ(acDocManager->setCurDocument(m_doc), Acad::eOk);
    EXPECT_EQ(acDocManager->closeDocument(second), Acad::eOk);
    EXPECT_EQ(CreationIsInProcess(), 1);
    setCreationProcess(0);
}

// The curve protocol on the corner street (0,0)-(50,0)-(50,50), rounded at (50,0) with 6:
// the axis turns on radius 6 + 5 = 11 about (39,11).
TEST(VdDbStreetCurve, TheStreetAnswersAsItsAxis)
{
    VdDbStreet street;
    vdcvtest::fillCorner(street);
    double param = 0.0;
    ASSERT_EQ(street.getEndParam(param), Acad::eOk);
    EXPECT_DOUBLE_EQ(param, 3.0);
    double length = 0.0;
    ASSERT_EQ(street.getDistAtParam(3.0, length), Acad::eOk);
    EXPECT_NEAR(length, 78.0 + 5.5 * std::numbers::pi, 1e-9);
    AcGePoint3d point;
    ASSERT_EQ(street.getPointAtParam(1.5, point), Acad::eOk);
    const double c = std::cos(std::numbers::pi / 4.0);
    EXPECT_NEAR(point.x, 39.0 + 11.0 * c, 1e-9);
    EXPECT_NEAR(point.y, 11.0 - 11.0 * c, 1e-9);

    AcDbVoidPtrArray pieces;
    AcGeDoubleArray params;
    params.append(2.5);
    ASSERT_EQ(street.getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    const std::vector<std::vector<AcGePoint3d>> expected = {
        {{0, 0, 0}, {50, 0, 0}, {50, 30.5, 0}}, {{50, 30.5, 0}, {50, 50, 0}}};
    for (int k = 0; k < 2; ++k)
    {
        auto* piece = static_cast<VdDbStreet*>(pieces[k]);
        ASSERT_EQ(piece->numVerts(), static_cast<int>(expected[k].size()));
        for (int i = 0; i < piece->numVerts(); ++i)
            EXPECT_TRUE(piece->getVertexAt(i)->getVertex().isEqualTo(expected[k][i])) << k << " " << i;
        EXPECT_STREQ(piece->getNameOffset(0), street.getNameOffset(0));
        delete piece;
    }
    // Splitting at 0 gives no first piece.
    pieces.setLogicalLength(0);
    params.setLogicalLength(0);
    params.append(0.0);
    ASSERT_EQ(street.getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 1);
    EXPECT_EQ(static_cast<VdDbStreet*>(pieces[0])->numVerts(), 3);
    delete static_cast<VdDbStreet*>(pieces[0]);

    // A street that has no axis answers degenerate geometry and leaves the output.
    VdDbStreet empty;
    param = 7.0;
    EXPECT_EQ(empty.getEndParam(param), Acad::eDegenerateGeometry);
    EXPECT_EQ(param, 7.0);
    EXPECT_EQ(empty.getSplitCurves(params, pieces), Acad::eDegenerateGeometry);
    AcGePlane plane;
    AcDb::Planarity planarity = AcDb::kNonPlanar;
    EXPECT_EQ(empty.getPlane(plane, planarity), Acad::eDegenerateGeometry);
    EXPECT_FALSE(empty.isPlanar());
}

// A vertex added at a station lies on the axis there and leaves the axis as it was: on the
// corner street the first leg runs to the arc at station 39, the arc (radius 11, a quarter turn)
// to station 39 + 5.5π at (50,11), then north.
TEST(VdDbStreetCurve, AVertexAddedAtAStationLiesOnTheAxisThere)
{
    struct Case
    {
        double station;
        AcGePoint2d expected;
        int index;
    };
    const Case cases[] = {{20.0, {20.0, 0.0}, 1}, {70.0, {50.0, 70.0 - 39.0 - 5.5 * std::numbers::pi + 11.0}, 2}};
    for (const Case& c : cases)
    {
        VdDbStreet street;
        vdcvtest::fillCorner(street);
        double end = 0.0;
        double before = 0.0;
        ASSERT_EQ(street.getEndParam(end), Acad::eOk);
        ASSERT_EQ(street.getDistAtParam(end, before), Acad::eOk);
        auto* vertex = vdcvtest::makeVertex({0.0, 0.0, {3.0, 2.0}, {3.0, 2.0}});
        ASSERT_EQ(street.addVertexAtStation(vertex, c.station), 1) << c.station;
        ASSERT_EQ(street.numVerts(), 4);
        EXPECT_EQ(street.getVertexAt(c.index), vertex);
        const AcGePoint3d at = vertex->getVertex();
        EXPECT_NEAR(at.x, c.expected.x, 1e-9) << c.station;
        EXPECT_NEAR(at.y, c.expected.y, 1e-9) << c.station;
        double after = 0.0;
        ASSERT_EQ(street.getEndParam(end), Acad::eOk);
        ASSERT_EQ(street.getDistAtParam(end, after), Acad::eOk);
        EXPECT_NEAR(after, before, 1e-9) << c.station;
    }
    VdDbStreet street;
    vdcvtest::fillCorner(street);
    EXPECT_EQ(street.addVertexAtStation(nullptr, 10.0), 0);
    EXPECT_EQ(street.numVerts(), 3);
}

// Split by points on the axis: (20,0) on the first leg and (50,30.5) on the second give three
// pieces that meet there, each a street with the source's settings.
TEST(VdDbStreetCurve, SplittingAtPointsGivesThePiecesBetweenThem)
{
    VdDbStreet street;
    vdcvtest::fillCorner(street);
    AcGePoint3dArray points;
    points.append(AcGePoint3d(50, 30.5, 0));
    points.append(AcGePoint3d(20, 0, 0));
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(street.getSplitCurves(points, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 3);
    const std::vector<std::vector<AcGePoint3d>> expected = {
        {{0, 0, 0}, {20, 0, 0}}, {{20, 0, 0}, {50, 0, 0}, {50, 30.5, 0}}, {{50, 30.5, 0}, {50, 50, 0}}};
    for (int k = 0; k < 3; ++k)
    {
        auto* piece = static_cast<VdDbStreet*>(pieces[k]);
        ASSERT_EQ(piece->numVerts(), static_cast<int>(expected[k].size())) << k;
        for (int i = 0; i < piece->numVerts(); ++i)
            EXPECT_TRUE(piece->getVertexAt(i)->getVertex().isEqualTo(expected[k][i])) << k << " " << i;
        EXPECT_DOUBLE_EQ(piece->getVertexAt(0)->getWidth(2, 1), 5.0) << k;
        delete piece;
    }
    // A point off the axis splits nothing.
    pieces.setLogicalLength(0);
    AcGePoint3dArray off;
    off.append(AcGePoint3d(20, 7, 0));
    EXPECT_NE(street.getSplitCurves(off, pieces), Acad::eOk);
    EXPECT_EQ(pieces.length(), 0);
}

TEST(VdDbStreetCurve, ExtendMovesTheEndAlongTheLastSegmentOnly)
{
    VdDbStreet street;
    vdcvtest::fillCorner(street);
    EXPECT_EQ(street.extend(Adesk::kFalse, AcGePoint3d(50, 60, 0)), Acad::eOk);
    EXPECT_EQ(street.getVertexAt(2)->getVertex(), AcGePoint3d(50, 60, 0));
    // Off the prolongation, and on the axis: nothing changes.
    EXPECT_EQ(street.extend(Adesk::kFalse, AcGePoint3d(55, 70, 0)), Acad::eInvalidInput);
    EXPECT_EQ(street.extend(Adesk::kFalse, AcGePoint3d(50, 40, 0)), Acad::eInvalidInput);
    EXPECT_EQ(street.getVertexAt(2)->getVertex(), AcGePoint3d(50, 60, 0));
    EXPECT_EQ(street.extend(Adesk::kTrue, AcGePoint3d(-10, 0, 0)), Acad::eOk);
    EXPECT_EQ(street.getVertexAt(0)->getVertex(), AcGePoint3d(-10, 0, 0));
    double end = 0.0;
    ASSERT_EQ(street.getEndParam(end), Acad::eOk);
    ASSERT_EQ(street.extend(end + 0.5), Acad::eOk);
    EXPECT_EQ(street.getVertexAt(2)->getVertex(), AcGePoint3d(50, 60 + 0.5 * 49, 0));
}

TEST(VdDbStreetCurve, ALineAcrossMeetsTheAxisFirstThenEachOffsetLeftAndRight)
{
    VdDbStreet street;
    fill(street, {{0.0, 0.0, {3.0, 2.0}, {3.0, 2.0}}, {100.0, 0.0, {3.0, 2.0}, {3.0, 2.0}}});
    AcDbLine line(AcGePoint3d(30, -20, 0), AcGePoint3d(30, 20, 0));
    AcGePoint3dArray points;
    ASSERT_EQ(street.intersectWith(&line, AcDb::kOnBothOperands, points), Acad::eOk);
    const double ys[] = {0.0, 3.0, -3.0, 5.0, -5.0};
    ASSERT_EQ(points.length(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(points[i].isEqualTo(AcGePoint3d(30, ys[i], 0))) << i;
    // Marker 3 is the left line of offset 2.
    points.setLogicalLength(0);
    ASSERT_EQ(street.intersectWith(&line, AcDb::kOnBothOperands, points, 3, 0), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(30, 5, 0)));
    // Another plan street: the axes alone.
    VdDbStreet across;
    fill(across, {{30.0, -20.0, {1.0}, {1.0}}, {30.0, 20.0, {1.0}, {1.0}}});
    points.setLogicalLength(0);
    ASSERT_EQ(street.intersectWith(&across, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(30, 0, 0)));
}
} // namespace
} // namespace vdDbStreetNetworkTest
