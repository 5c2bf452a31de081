// The nested document lock: what reaches the host's document manager, the base module's
// command watcher and the drawing, with locks nested, crossed, refused and on two documents.

#include "VdBsCommandWatcherReactor.h"
#include "VdUtLockDocument.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdDocumentState.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace vdUtLockDocumentTest
{
namespace
{
// The modes of the document's host locks, outermost first.
std::vector<AcAp::DocLockMode> hostLocks(AcApDocument* doc)
{
    std::vector<AcAp::DocLockMode> modes;
    for (const vdhost::EdDocumentLock& lock : doc->state().locks)
        modes.push_back(lock.mode);
    return modes;
}

int watcherLevel(AcApDocument* doc)
{
    return VdBsCommandWatcherReactor::getDocumentLockNum(doc);
}

using Modes = std::vector<AcAp::DocLockMode>;

class VdUtLockDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        first = acDocManager->createDocument();
        second = acDocManager->createDocument(nullptr, nullptr, false);
        ASSERT_EQ(acDocManager->curDocument(), first);
    }
    void TearDown() override
    {
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    AcApDocument* first = nullptr;
    AcApDocument* second = nullptr;
};

static_assert(!std::is_copy_constructible_v<VdUtLockDocument> && !std::is_copy_assignable_v<VdUtLockDocument>,
              "a copied lock would unlock its document twice");

TEST_F(VdUtLockDocumentTest, OnlyTheOutermostLockOfADocumentLocksItAndTellsTheWatcher)
{
    {
        VdUtLockDocument outer; // the current document, kWrite
        EXPECT_EQ(hostLocks(first), Modes{AcAp::kWrite});
        EXPECT_EQ(watcherLevel(first), 1);
        EXPECT_EQ(outer.lockMode(), AcAp::kWrite);
        {
            VdUtLockDocument inner(first, AcAp::kWrite, L"INNER");
            VdUtLockDocument innermost(nullptr, AcAp::kRead);
            EXPECT_EQ(hostLocks(first), Modes{AcAp::kWrite});
            EXPECT_EQ(watcherLevel(first), 1);
            EXPECT_EQ(inner.lockMode(), AcAp::kWrite);
            EXPECT_EQ(innermost.lockMode(), AcAp::kWrite);
        }
        // The inner ones end: the document stays locked.
        EXPECT_EQ(hostLocks(first), Modes{AcAp::kWrite});
        EXPECT_EQ(watcherLevel(first), 1);
    }
    EXPECT_TRUE(hostLocks(first).empty());
    EXPECT_EQ(watcherLevel(first), 0);
    EXPECT_EQ(first->myLockMode(), AcAp::kNotLocked);

    // And the document locks again.
    VdUtLockDocument again(first, AcAp::kRead);
    EXPECT_EQ(hostLocks(first), Modes{AcAp::kRead});
    EXPECT_EQ(watcherLevel(first), 1);
}

TEST_F(VdUtLockDocumentTest, AnInnerWriteLockUnderAnOuterReadLockSaysTheDocumentIsOnlyReadLocked)
{
    VdUtLockDocument outer(first, AcAp::kRead);
    VdUtLockDocument inner(first, AcAp::kWrite);
    // The inner lock asks nothing of the host: a write lock under a read lock would be refused.
    EXPECT_EQ(hostLocks(first), Modes{AcAp::kRead});
    EXPECT_EQ(inner.lockMode(), AcAp::kRead);
    EXPECT_EQ(outer.lockMode(), AcAp::kRead);
}

TEST_F(VdUtLockDocumentTest, LocksOfTwoDocumentsAreIndependent)
{
    auto a = std::make_unique<VdUtLockDocument>(first, AcAp::kWrite);
    auto b = std::make_unique<VdUtLockDocument>(second, AcAp::kRead);
    EXPECT_EQ(hostLocks(first), Modes{AcAp::kWrite});
    EXPECT_EQ(hostLocks(second), Modes{AcAp::kRead});
    EXPECT_EQ(watcherLevel(first), 1);
    EXPECT_EQ(watcherLevel(second), 1);
    a.reset();
    EXPECT_TRUE(hostLocks(first).empty());
    EXPECT_EQ(watcherLevel(first), 0);
    EXPECT_EQ(hostLocks(second), Modes{AcAp::kRead});
    EXPECT_EQ(watcherLevel(second), 1);
    b.reset();
    EXPECT_TRUE(hostLocks(second).empty());
    EXPECT_EQ(watcherLevel(second), 0);
}

TEST_F(VdUtLockDocumentTest, WhenTheOuterLockEndsFirstTheInnerOneIsNoLockAnyMore)
{
    auto outer = std::make_unique<VdUtLockDocument>(first);
    auto inner = std::make_unique<VdUtLockDocument>(first);
    outer.reset();
    EXPECT_TRUE(hostLocks(first).empty());
    EXPECT_EQ(watcherLevel(first), 0);
    EXPECT_EQ(inner->lockMode(), AcAp::kNotLocked);

    // A new lock taken meanwhile is not undone by the old inner one.
    auto fresh = std::make_unique<VdUtLockDocument>(first, AcAp::kRead);
    inner.reset();
    EXPECT_EQ(hostLocks(first), Modes{AcAp::kRead});
    EXPECT_EQ(watcherLevel(first), 1);
    fresh.reset();
    EXPECT_TRUE(hostLocks(first).empty());
    EXPECT_EQ(watcherLevel(first), 0);
}

TEST_F(VdUtLockDocumentTest, ARefusedLockIsInertAndLeavesTheOtherLockAlone)
{
    // An exclusive lock taken by someone else: any further lock is refused.
    ASSERT_EQ(acDocManager->lockDocument(first, AcAp::kXWrite), Acad::eOk);
    {
        VdUtLockDocument refused(first, AcAp::kWrite, L"REFUSED");
        EXPECT_EQ(refused.lockMode(), AcAp::kNotLocked);
        EXPECT_EQ(watcherLevel(first), 0);
        EXPECT_EQ(hostLocks(first), Modes{AcAp::kXWrite});
    }
    EXPECT_EQ(hostLocks(first), Modes{AcAp::kXWrite});
    ASSERT_EQ(acDocManager->unlockDocument(first), Acad::eOk);

    // Not being in force, the refused lock does not make later locks inner ones.
    {
        VdUtLockDocument later(first, AcAp::kWrite);
        EXPECT_EQ(hostLocks(first), Modes{AcAp::kWrite});
        EXPECT_EQ(watcherLevel(first), 1);
    }

    // No document at all: nothing to lock.
    acDocManager->closeAll();
    VdUtLockDocument none;
    EXPECT_EQ(none.lockMode(), AcAp::kNotLocked);
}

TEST_F(VdUtLockDocumentTest, TheWatcherWritesTheOutermostLocksCommandNameIntoTheDrawing)
{
    // The base module (loaded first) watches the drawing and gives it its "Command" record.
    ASSERT_TRUE(acrxLoadModule(L"VdUtilities10.arx", false));
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    AcDbDatabase* db = first->database();
    AcDbObjectId recordId;
    {
        AcDbDictionary* nod = nullptr;
        ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbXrecord;
        ASSERT_EQ(nod->setAt(L"VDUTLOCKTEST", record, recordId), Acad::eOk);
        record->close();
        nod->close();
    }
    vdbsSetCurrentCommand(L"BEFORE");
    {
        VdUtLockDocument outer(first, AcAp::kWrite, L"PALETTEEDIT");
        VdUtLockDocument inner(first, AcAp::kWrite, L"INNEREDIT");
        AcDbObjectPointer<AcDbXrecord> record(recordId, AcDb::kForWrite);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
    }
    CString name;
    EXPECT_EQ(vdbsGetCurrentCommand(name), 0);
    EXPECT_STREQ(name, L"PALETTEEDIT");
}
} // namespace
} // namespace vdUtLockDocumentTest
