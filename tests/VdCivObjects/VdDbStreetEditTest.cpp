// Vertex editing of the plan street: every edit is checked against the offset lines and taken
// back, whole, when a piece can no longer be built; the caller keeps a vertex the street did
// not take.

#include "StreetTestData.h"
#include "VdDbStreet.h"

#include "db/DwgMemoryFiler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

namespace vdDbStreetEditTest
{
namespace
{
// Builds small streets, runs the append, insert, prepend, replace and remove edits on them, and
// reads back the vertex count, vertex pointers, offset line ends, joins and filed bytes. An adding
// or replacing edit answers 1 when the street took the vertex and now owns it, and 0 when it did
// not. A vertex expected to be refused therefore sits in a unique_ptr and is passed as a raw
// pointer, while one expected to be taken is passed without a holder.
class VdDbStreetEditTest : public vdcvtest::ModuleLoaded
{
};

using vdcvtest::fill;
using vdcvtest::makeVertex;
using vdcvtest::VertexData;

// Writes the street's fields to a memory filer so that two states can be compared byte for byte. A
// failed write is recorded as a test failure, but the bytes are still returned.
std::vector<std::uint8_t> filed(const VdDbStreet& street)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(street.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// One offset of width 1 on each side, so beside a leg running along +x the left line is at y + 1
// and the right at y - 1. Nobody owns the result yet: a street must take it or the caller must
// delete it.
VdRsStreetVertex* at(double x, double y, double radius = 1.0)
{
    return makeVertex(VertexData{x, y, {1.0}, {1.0}, radius});
}

TEST_F(VdDbStreetEditTest, AppendingSizesTheListsChecksAndStoresTheEnds)
{
    VdDbStreet street;
    ASSERT_EQ(street.appendVertex(at(0, 0)), 1);
    EXPECT_EQ(street.numVerts(), 1);
    // The first vertex sized the per-offset lists: entry 1 exists.
    EXPECT_EQ(street.getLeftEnd(1), AcGePoint2d(0, 0));
    ASSERT_EQ(street.appendVertex(at(10, 0)), 1);
    // The leg runs from (0,0) to (10,0), so left is +y: width 1 puts the ends at (10,1) and
    // (10,-1).
    EXPECT_EQ(street.getLeftEnd(1), AcGePoint2d(10, 1));
    EXPECT_EQ(street.getRightEnd(1), AcGePoint2d(10, -1));
    EXPECT_EQ(street.getLeftEnd(0), AcGePoint2d(0, 0)); // the axis entry is not touched
    EXPECT_EQ(street.getVertexAt(1)->ownerDbObject(), &street);
}

TEST_F(VdDbStreetEditTest, AVertexThatBreaksTheStreetIsRefusedAndStaysTheCallers)
{
    struct Case
    {
        const char* what;
        std::vector<AcGePoint2d> points; // the last one is the refused vertex
    };
    const Case cases[] = {
        {"a first segment of no length", {{0, 0}, {0, 0}}},
        {"a later segment of no length", {{0, 0}, {10, 0}, {10, 0}}},
        {"folding straight back", {{0, 0}, {10, 0}, {5, 0}}},
    };
    for (const Case& c : cases)
    {
        VdDbStreet street;
        // Appends all but the last point; the fold case builds (0,0)-(10,0) and leaves (5,0) to be
        // refused.
        for (size_t i = 0; i + 1 < c.points.size(); ++i)
            ASSERT_EQ(street.appendVertex(at(c.points[i].x, c.points[i].y)), 1) << c.what;
        // Set beforehand so the check below can show that this kind of refusal still drops the end
        // join.
        street.setEndJoin(VdDbStreet::kJoinedToItself);
        std::unique_ptr<VdRsStreetVertex> refused(at(c.points.back().x, c.points.back().y));
        EXPECT_EQ(street.appendVertex(refused.get()), 0) << c.what;
        EXPECT_EQ(street.numVerts(), int(c.points.size()) - 1) << c.what;
        EXPECT_EQ(street.getEndJoin(), VdDbStreet::kNotJoined) << c.what;
        EXPECT_EQ(refused->ownerDbObject(), nullptr) << c.what;
    }
}

TEST_F(VdDbStreetEditTest, InsertingChecksTheWholeStreetAndTheStartItsFirstThree)
{
    VdDbStreet street;
    ASSERT_EQ(street.addVertexAt(0, at(0, 0)), 1);
    EXPECT_EQ(street.getLeftEnd(1), AcGePoint2d(0, 0)); // sized for the first vertex too
    ASSERT_EQ(street.addVertexAt(1, at(20, 0)), 1);
    // Goes between the two vertices, moving (20,0) to index 2.
    ASSERT_EQ(street.addVertexAt(1, at(10, 5)), 1);
    EXPECT_EQ(street.getVertexAt(1)->getVertex(), AcGePoint3d(10, 5, 0));
    street.setStartJoin(VdDbStreet::kJoinedToItself);
    std::unique_ptr<VdRsStreetVertex> duplicate(at(10, 5));
    // Index 2 lies right after the vertex at (10,5), so the same point there would make a segment
    // of no length.
    EXPECT_EQ(street.addVertexAt(2, duplicate.get()), 0);
    EXPECT_EQ(street.numVerts(), 3);
    EXPECT_EQ(street.getStartJoin(), VdDbStreet::kNotJoined);
    std::unique_ptr<VdRsStreetVertex> outside(at(0, 0));
    // With three vertices, index 9 is out of range; a null vertex is answered with 0 as well.
    EXPECT_EQ(street.addVertexAt(9, outside.get()), 0);
    EXPECT_EQ(street.addVertexAt(0, nullptr), 0);

    std::unique_ptr<VdRsStreetVertex> sameStart(at(0, 0));
    // The street already starts at (0,0), so the new first segment would have no length.
    EXPECT_EQ(street.addVertexStart(sameStart.get()), 0);
    ASSERT_EQ(street.addVertexStart(at(-10, 0)), 1);
    EXPECT_EQ(street.numVerts(), 4);
    EXPECT_EQ(street.getVertexAt(0)->getVertex(), AcGePoint3d(-10, 0, 0));
}

TEST_F(VdDbStreetEditTest, ReplacingPutsTheOldVertexBackWhenTheNewOneBreaksTheStreet)
{
    VdDbStreet street;
    fill(street, {{0, 0, {1}, {1}, 1.0}, {10, 0, {1}, {1}, 1.0}, {10, 10, {1}, {1}, 1.0}});
    VdRsStreetVertex* old = street.getVertexAt(1);
    std::unique_ptr<VdRsStreetVertex> folding(at(0, 0));
    // Vertex 0 is also at (0,0), so the first segment would shrink to nothing.
    EXPECT_EQ(street.setVertexAt(1, folding.get()), 0);
    // Comparing pointers shows that the very same vertex object is back, not a copy.
    EXPECT_EQ(street.getVertexAt(1), old);

    std::unique_ptr<VdRsStreetVertex> oldHeld;
    VdRsStreetVertex* moved = at(12, -3);
    moved->setOwnerDbObject(&street);
    ASSERT_EQ(street.setVertexAt(1, moved), 1);
    // Taken over only after the replacement succeeded; until then the street still owns the old
    // vertex and would delete it a second time.
    oldHeld.reset(old); // the old vertex is the caller's now
    EXPECT_EQ(street.getVertexAt(1), moved);
    std::unique_ptr<VdRsStreetVertex> spare(at(1, 1));
    // Three vertices allow indices 0 to 2, so 3 and -1 miss on either side and the spare stays
    // with its holder.
    EXPECT_EQ(street.setVertexAt(3, spare.get()), 0);
    EXPECT_EQ(street.setVertexAt(-1, spare.get()), 0);
}

TEST_F(VdDbStreetEditTest, RemovingAVertexTheStreetNeedsPutsItBack)
{
    VdDbStreet street;
    fill(street, {{0, 0, {1}, {1}, 1.0}, {10, 0, {1}, {1}, 1.0}, {10, 10, {1}, {1}, 1.0}, {0, 0, {1}, {1}, 1.0}});
    ASSERT_EQ(street.numVerts(), 4);
    VdRsStreetVertex* needed = street.getVertexAt(2);
    street.setStartJoin(VdDbStreet::kJoinedToItself);
    street.removeVertexAt(2); // (0,0)-(10,0)-(0,0) would fold back
    EXPECT_EQ(street.numVerts(), 4);
    EXPECT_EQ(street.getVertexAt(2), needed);
    // A removal that is taken back keeps the start join; the successful one below clears it.
    EXPECT_EQ(street.getStartJoin(), VdDbStreet::kJoinedToItself);

    street.removeVertexAt(3);
    EXPECT_EQ(street.numVerts(), 3);
    EXPECT_EQ(street.getStartJoin(), VdDbStreet::kNotJoined);
    // The last leg now runs up from (10,0) to (10,10), so left is -x and width 1 gives (9,10).
    EXPECT_EQ(street.getLeftEnd(1), AcGePoint2d(9, 10));
    street.removeVertexAt(7);
    EXPECT_EQ(street.numVerts(), 3);

    // Dropping (0,0) and then (10,10) leaves only the middle vertex (10,0).
    street.removeFirstVertex();
    street.removeLastVertex();
    ASSERT_EQ(street.numVerts(), 1);
    EXPECT_EQ(street.getVertexAt(0)->getVertex(), AcGePoint3d(10, 0, 0));
    street.setEndJoin(VdDbStreet::kJoinedToItself);
    street.removeVertexAt(0); // a single vertex stays, joins and all
    EXPECT_EQ(street.numVerts(), 1);
    EXPECT_EQ(street.getEndJoin(), VdDbStreet::kJoinedToItself);
    // Unlike removeVertexAt, this does take the only vertex; on the empty street both end removals
    // then change nothing.
    street.removeLastVertex();
    EXPECT_EQ(street.numVerts(), 0);
    street.removeFirstVertex();
    EXPECT_EQ(street.numVerts(), 0);
}

// Vertices of impossible numbers are refused by every edit before anything changes: the street
// files the same bytes as before and the caller keeps the vertex.
TEST_F(VdDbStreetEditTest, AVertexOfImpossibleNumbersIsRefusedAndTheStreetIsUnchanged)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each row spoils one value: x, y, a left width, a right width, then the radius as negative
    // and as NaN.
    const VertexData bad[] = {
        {nan, 5.0, {1.0}, {1.0}},      {15.0, inf, {1.0}, {1.0}},        {15.0, 5.0, {nan}, {1.0}},
        {15.0, 5.0, {1.0}, {-inf}},    {15.0, 5.0, {1.0}, {1.0}, -1.0}, {15.0, 5.0, {1.0}, {1.0}, nan},
    };
    // The position in this array is the edit number in the failure messages: 0 appends, 1
    // prepends, 2 inserts, 3 replaces.
    const std::function<int(VdDbStreet&, VdRsStreetVertex*)> edits[] = {
        [](VdDbStreet& street, VdRsStreetVertex* v) { return street.appendVertex(v); },
        [](VdDbStreet& street, VdRsStreetVertex* v) { return street.addVertexStart(v); },
        [](VdDbStreet& street, VdRsStreetVertex* v) { return street.addVertexAt(1, v); },
        [](VdDbStreet& street, VdRsStreetVertex* v) { return street.setVertexAt(1, v); },
    };
    for (const VertexData& data : bad)
    {
        for (size_t e = 0; e < std::size(edits); ++e)
        {
            // A fresh street for each pair of vertex and edit keeps one failure from spilling into
            // the next.
            VdDbStreet street;
            fill(street, {{0, 0, {1.0}, {1.0}}, {10, 0, {1.0}, {1.0}, 1.0}, {10, 10, {1.0}, {1.0}}});
            // Both joins are set before the snapshot, so the street starts from a state other than
            // the kNotJoined that a geometric refusal leaves.
            street.setStartJoin(VdDbStreet::kJoinedToItself);
            street.setEndJoin(VdDbStreet::kJoinedToItself);
            const std::vector<std::uint8_t> before = filed(street);
            std::unique_ptr<VdRsStreetVertex> vertex(makeVertex(data));
            const int taken = edits[e](street, vertex.get());
            EXPECT_EQ(taken, 0) << "edit " << e << " at " << data.x << "," << data.y;
            // Without the release both the holder and the street would delete the vertex, and
            // comparing bytes makes no sense once the street has changed.
            if (taken != 0)
            {
                vertex.release(); // the street owns it now
                continue;
            }
            EXPECT_EQ(filed(street), before) << "edit " << e;
            EXPECT_EQ(vertex->ownerDbObject(), nullptr) << "edit " << e;
        }
    }
}
} // namespace
} // namespace vdDbStreetEditTest
