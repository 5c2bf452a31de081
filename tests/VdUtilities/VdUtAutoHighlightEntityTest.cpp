// The entity kept highlighted for the life of an object: the redraws it asks for, the entity's
// highlight state, a null id and assignment.

#include "VdUtAutoHighlightEntity.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/DbHighlight.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/acedRedraw.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vdUtAutoHighlightEntityTest
{
namespace
{
using Redraws = std::vector<std::pair<AcDbObjectId, int>>;

// Flattens the recorded requests into (entity, mode) pairs in the order they were made, so a test
// can compare the whole sequence at once. Mode 3 highlights, mode 4 unhighlights.
Redraws redraws()
{
    Redraws list;
    for (const vdhost::EdRedrawRequest& r : vdhost::redrawRequests())
        list.emplace_back(r.entity, r.mode);
    return list;
}

class AutoHighlightTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdUtilities10.arx", false));
        acDocManager->closeAll();
        AcApDocument* doc = acDocManager->createDocument();
        ASSERT_NE(doc, nullptr);
        db = doc->database();
        // The requests are recorded outside the fixture, so any left from earlier work would show
        // up in the first comparison.
        vdhost::clearRedrawRequests();
    }
    void TearDown() override
    {
        vdhost::clearRedrawRequests();
        acDocManager->closeAll();
        vdhost::unloadAllModules();
    }

    AcDbObjectId line(double y)
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
        auto* entity = new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(10, y, 0));
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        // The database owns the line once it is appended, so the pointer is closed, not deleted.
        // Left open for write, the line could not be opened for read by highlighted().
        entity->close();
        return id;
    }

    // Asks the entity itself, not the request list. An id that cannot be opened counts as not
    // highlighted.
    static bool highlighted(AcDbObjectId id)
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        return entity.openStatus() == Acad::eOk && vdhost::isHighlighted(entity.object());
    }

    // Belongs to the document made in SetUp, so it is valid only until closeAll().
    AcDbDatabase* db = nullptr;
};

TEST_F(AutoHighlightTest, HighlightsForTheLifeOfTheObject)
{
    const AcDbObjectId a = line(0);
    const AcDbObjectId b = line(1);
    {
        const VdUtAutoHighlightEntity keep(a);
        EXPECT_EQ(keep.entityId(), a);
        EXPECT_TRUE(highlighted(a));
        EXPECT_FALSE(highlighted(b));
        keep.unhighlight();
        EXPECT_FALSE(highlighted(a));
        keep.highlight();
        EXPECT_TRUE(highlighted(a));
    }
    EXPECT_FALSE(highlighted(a));
    // One request each, in order: construction, unhighlight(), highlight(), destruction.
    EXPECT_EQ(redraws(), (Redraws{{a, 3}, {a, 4}, {a, 3}, {a, 4}}));
}

TEST_F(AutoHighlightTest, ANullIdRedrawsNothingAndAssignmentChangesNothingOnScreen)
{
    {
        // Braces, because with parentheses this would declare a function.
        const VdUtAutoHighlightEntity none{AcDbObjectId()};
        none.highlight();
        none.unhighlight();
    }
    // Checked after the block so that the destructor is covered too.
    EXPECT_TRUE(redraws().empty());

    const AcDbObjectId a = line(0);
    const AcDbObjectId b = line(1);
    {
        VdUtAutoHighlightEntity first(a);
        const VdUtAutoHighlightEntity second(b);
        // Drops the two requests made by the constructors, so that the list checked next shows
        // only what the assignment asks for.
        vdhost::clearRedrawRequests();
        first = second;
        EXPECT_EQ(first.entityId(), b);
        EXPECT_TRUE(redraws().empty());
        EXPECT_TRUE(highlighted(a)); // left as it was
        EXPECT_TRUE(highlighted(b));
    }
    // Both objects now name b: each unhighlights it when it goes.
    EXPECT_EQ(redraws(), (Redraws{{b, 4}, {b, 4}}));
    EXPECT_FALSE(highlighted(b));
}
} // namespace
} // namespace vdUtAutoHighlightEntityTest
