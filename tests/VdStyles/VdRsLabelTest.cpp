// The placed label: where it stands for its anchor (pinned, dragged or in place), copies,
// drawing the whole layout or only the leader of a dragged label, and filing through the DWG
// filer with its version ladder.

#include "VdRsLabel.h"

#include "VdDbLabelStyle.h"
#include "VdRsLabelEntityBlock.h"
#include "VdRsLabelLayout.h"
#include "VdStFeatureData.h"

#include "StoreTestSupport.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbXrecord.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <vector>

namespace vdRsLabelTest
{
namespace
{
// The labelled object's points: its anchor 0 and the two ends of a dragged label's leader.
int labelLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity*)
{
    // Returns 1 when the point was set and 0 for an unknown anchor, whose point is left alone. The
    // three points share no coordinate, so the points that reach a drawing show which anchor was
    // asked for.
    switch (anchor)
    {
    case 0: point.set(10, 20); return 1;
    case 12: point.set(1, 2); return 1;
    case 13: point.set(5, 6); return 1;
    default: return 0;
    }
}

// Starts from a fresh label, then works through a table of offsets and pins, and ends with copies.
// Unpinned, the position is the anchor plus the offset; pinned, the offset itself is the position
// and the anchor does not count.
TEST(VdRsLabel, StandsAtItsAnchorMovedOrPinned)
{
    VdRsLabel fresh;
    EXPECT_TRUE(fresh.styleId().isNull());
    EXPECT_EQ(fresh.visibility(), 1);
    EXPECT_EQ(fresh.isFlip(), 0);
    EXPECT_EQ(fresh.isPinned(), 0);
    EXPECT_TRUE(fresh.offset().isEqualTo(AcGeVector2d(0, 0)));

    struct Case
    {
        const char* what;
        int pinned;
        AcGeVector2d offset;
        AcGePoint2d anchor;
        AcGePoint3d position; // by hand
        int dragged;
    };
    // Dragged: (10, 10) plus (2, -1) gives (12, 9). The pinned label stays at (100, 50) for both
    // anchors. The offsets 1e-11 and 1e-9 lie on either side of the tolerance. The last row shows
    // that being dragged follows from the offset and not from the pin: a pinned label with a zero
    // offset is not dragged.
    const std::vector<Case> cases{
        {"in place", 0, {0, 0}, {10, 10}, {10, 10, 0}, 0},
        {"dragged", 0, {2, -1}, {10, 10}, {12, 9, 0}, 1},
        {"below the tolerance", 0, {1e-11, 0}, {10, 10}, {10, 10, 0}, 0},
        {"just above it", 0, {1e-9, 0}, {10, 10}, {10 + 1e-9, 10, 0}, 1},
        {"pinned", 1, {100, 50}, {10, 10}, {100, 50, 0}, 1},
        {"pinned, other anchor", 1, {100, 50}, {-7, 3}, {100, 50, 0}, 1},
        {"pinned at the origin", 1, {0, 0}, {-7, 3}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases)
    {
        VdRsLabel label;
        label.setIsPinned(c.pinned);
        label.setOffset(c.offset);
        const AcGePoint3d position = label.position(c.anchor);
        // The comparison allows only a few units in the last place, about 7e-15 near 10. An offset
        // of 1e-11 that was still added would therefore fail here, so below the tolerance the
        // position must be the anchor itself.
        EXPECT_DOUBLE_EQ(position.x, c.position.x) << c.what;
        EXPECT_DOUBLE_EQ(position.y, c.position.y) << c.what;
        EXPECT_EQ(position.z, 0.0) << c.what;
        EXPECT_EQ(label.isDragged(), c.dragged) << c.what;
    }

    // Copies take the owner and every field.
    AcDbXrecord owner;
    // The values set below all differ from those of a fresh label, so a field left out of a copy
    // would show its default. The owner is declared before the labels that point to it and so
    // outlives them.
    VdRsLabel source(&owner);
    source.setVisibility(0);
    source.setIsFlip(1);
    source.setIsPinned(1);
    source.setOffset(AcGeVector2d(3, 4));
    const VdRsLabel copied(source);
    VdRsLabel assigned;
    assigned = source;
    // The cast gives both list elements the same pointer type, without which the type of the
    // braced list could not be deduced.
    for (const VdRsLabel* copy : {&copied, static_cast<const VdRsLabel*>(&assigned)})
    {
        const VdRsLabel& label = *copy;
        EXPECT_EQ(label.ownerDbObject(), &owner);
        EXPECT_EQ(label.visibility(), 0);
        EXPECT_EQ(label.isFlip(), 1);
        EXPECT_EQ(label.isPinned(), 1);
        EXPECT_TRUE(label.offset().isEqualTo(AcGeVector2d(3, 4)));
    }
}

// Makes the fixture's own database the working one for the length of a test.
class VdRsLabelDrawing : public vdStoreTest::StoreTest
{
protected:
    void SetUp() override
    {
        // The previous database has to be read before the switch, or there would be nothing to
        // restore.
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    // Runs before the members are destroyed, so the host services are not left pointing at a
    // database that is gone.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(VdRsLabelDrawing, AnUnmovedLabelDrawsItsLayoutADraggedOneOnlyItsLeader)
{
    // A block of one line from (0, 0) to (0, 2), drawn by the style's only component.
    AcDbObjectId blockId;
    {
        // The enclosing braces close the table at their end, before anything is drawn.
        AcDbObjectPointer<AcDbBlockTable> table(m_db.blockTableId(), AcDb::kForWrite);
        auto* block = new AcDbBlockTableRecord();
        block->setName(L"Веха");
        ASSERT_EQ(table->add(blockId, block), Acad::eOk);
        // Once appended, the line belongs to the database: it is closed, not deleted. The same
        // goes for the block record after it is added to the table.
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 2, 0));
        ASSERT_EQ(block->appendAcDbEntity(line), Acad::eOk);
        line->close();
        block->close();
    }
    const AcDbObjectId labelledId =
        vdStoreTest::appendToModelSpace(m_db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));

    VdDbLabelStyle style;
    VdRsLabelLayout& layout = style.layout();
    layout.useScale().setValue(0);
    auto* component = new VdRsLabelEntityBlock;
    // The block's line is 2 long and the height is set to 2, so the line keeps its length: placed
    // at (10, 20) it ends at (10, 22).
    component->block().setValue(blockId);
    component->height().setValue(2);
    ASSERT_EQ(layout.append(component), 1);
    // Has to be set before drawing, since the expected points come from this function and not from
    // the labelled line's own geometry.
    layout.featureData().setFeatureGetLocationFunc(&labelLocation);

    struct Case
    {
        const char* what;
        AcGeVector2d offset;
        std::vector<AcGePoint3d> points; // of the one polyline drawn
    };
    const std::vector<Case> cases{
        {"in place: the block's line at anchor 0", {0, 0}, {{10, 20, 0}, {10, 22, 0}}},
        {"below the tolerance", {1e-12, 0}, {{10, 20, 0}, {10, 22, 0}}},
        {"dragged: the leader from anchor 12 to 13", {2, -1}, {{1, 2, 0}, {5, 6, 0}}},
    };
    for (const Case& c : cases)
    {
        // The style is passed straight to drawLabel, so the label's own style id can stay null.
        VdRsLabel label;
        label.setStyleId(AcDbObjectId::kNull);
        label.setOffset(c.offset);
        AcDbObjectPointer<AcDbLine> labelled(labelledId, AcDb::kForRead);
        // A new list for each case keeps the polylines of one case out of the next one's count.
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        label.drawLabel(&context.worldDraw(), &style, labelled.object());
        std::vector<AcGePoint3d> points;
        int polylines = 0;
        for (const auto& primitive : list)
        {
            if (primitive.kind != vdhost::GiPrimitive::kPolyline)
                continue;
            // Each polyline overwrites the points of the one before. The later check for exactly
            // one makes the kept points unambiguous, and it also fails if the layout and the
            // leader are both drawn.
            ++polylines;
            points = primitive.points;
        }
        EXPECT_EQ(polylines, 1) << c.what;
        // Has to stop the test on a mismatch, because the loop below indexes the expected points
        // by the number of drawn ones.
        ASSERT_EQ(points.size(), c.points.size()) << c.what;
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_TRUE(points[i].isEqualTo(c.points[i])) << c.what << " " << i;
    }
}

TEST(VdRsLabel, RoundTripsAndReadsItsLadder)
{
    AcDbDatabase db;
    // Filing only compares ids, so the id of a dictionary serves as well as that of a real style.
    const AcDbObjectId style = db.namedObjectsDictionaryId();
    VdRsLabel source;
    source.setStyleId(style);
    source.setVisibility(0);
    source.setIsFlip(1);
    source.setIsPinned(1);
    source.setOffset(AcGeVector2d(-2.5, 7.25));

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsLabel back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.styleId(), style);
    EXPECT_EQ(back.visibility(), 0);
    EXPECT_EQ(back.isFlip(), 1);
    EXPECT_EQ(back.isPinned(), 1);
    EXPECT_TRUE(back.offset().isEqualTo(AcGeVector2d(-2.5, 7.25)));

    // Version 0 reads nothing; version 2 is refused; both leave the label as it was.
    for (const auto& [version, status] :
         std::vector<std::pair<Adesk::UInt32, Acad::ErrorStatus>>{{0, Acad::eOk}, {2, Acad::eMakeMeProxy}})
    {
        // The null id and the true value after the version are bait: a reader that went on past
        // the version would lose the style id checked below.
        vdhost::DwgMemoryFiler v;
        v.writeUInt32(version);
        v.writeHardPointerId(AcDbObjectId::kNull);
        v.writeBoolean(true);
        v.rewind();
        // A fresh copy for each version, so that neither pass can hide what the other changed.
        VdRsLabel kept(back);
        EXPECT_EQ(kept.dwgInFields(&v), status) << version;
        EXPECT_EQ(kept.styleId(), style);
        EXPECT_EQ(kept.visibility(), 0);
    }
}
} // namespace
} // namespace vdRsLabelTest
