// Documents: creation and destruction with their events, the current document and the
// working database, locks (nesting, conflicts, vetoes and their events), iteration and
// per-document data.

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "ed/AcApDataManager.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocManagerReactor.h"
#include "ed/AcApDocument.h"
#include "ed/AcApDocumentIterator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace edDocumentTest
{
namespace
{
// Records every event as a line naming the event and the document's title.
class RecordingReactor : public AcApDocManagerReactor
{
public:
    // Events in the order they arrive, across documents. Tests clear it between steps so that an
    // expected list covers one step alone.
    std::vector<std::wstring> events;
    // One-shot request: the next willChange event resets it and calls veto(), so the lock after
    // that one goes through again.
    bool vetoNextLock = false;
    Acad::ErrorStatus vetoStatus = Acad::eOk;
    // When set, the next willChange event tries to lock this document from inside the announcement
    // and stores the answer in nestedLockStatus.
    AcApDocument* lockDuringAnnouncement = nullptr;
    // Starts as eOk, so a check for a refusal cannot pass unless the nested call really ran.
    Acad::ErrorStatus nestedLockStatus = Acad::eOk;

    static std::wstring title(AcApDocument* doc) { return doc != nullptr ? doc->docTitle() : L"<null>"; }
    void documentCreateStarted(AcApDocument* doc) override
    {
        events.push_back(L"createStarted " + title(doc));
    }
    void documentCreated(AcApDocument* doc) override { events.push_back(L"created " + title(doc)); }
    void documentToBeDestroyed(AcApDocument* doc) override
    {
        events.push_back(L"toBeDestroyed " + title(doc));
    }
    // The document itself is no longer handed over here, only its file name, so this line holds
    // the full path where the other events hold the title.
    void documentDestroyed(const ACHAR* fileName) override
    {
        events.push_back(std::wstring(L"destroyed ") + fileName);
    }
    // Modes are logged as plain enum numbers in the order myCurrent->myNew, then current, then the
    // command. A first read lock under OUTER gives "willChange a.vdw 2->16 2 OUTER": 2 is
    // kNotLocked, 16 is kRead, and the last number is still the mode before the change.
    void documentLockModeWillChange(AcApDocument* doc, AcAp::DocLockMode myCurrent, AcAp::DocLockMode myNew,
                                    AcAp::DocLockMode current, const ACHAR* cmd) override
    {
        events.push_back(L"willChange " + title(doc) + L" " + std::to_wstring(myCurrent) + L"->" +
                         std::to_wstring(myNew) + L" " + std::to_wstring(current) + L" " +
                         (cmd != nullptr ? cmd : L"<null>"));
        if (lockDuringAnnouncement != nullptr)
        {
            AcApDocument* target = lockDuringAnnouncement;
            // Cleared before the nested call, so that an announcement sent from within that call
            // could not start yet another lock and recurse.
            lockDuringAnnouncement = nullptr;
            nestedLockStatus = acDocManager->lockDocument(target, AcAp::kRead);
        }
        if (vetoNextLock)
        {
            vetoNextLock = false;
            vetoStatus = veto();
        }
    }
    void documentLockModeChangeVetoed(AcApDocument* doc, const ACHAR* cmd) override
    {
        events.push_back(L"vetoed " + title(doc) + L" " + (cmd != nullptr ? cmd : L"<null>"));
    }
    // Same layout as the willChange line, but the third number is now the mode after the change:
    // locking for read gives "2->16 16" here against "2->16 2" there.
    void documentLockModeChanged(AcApDocument* doc, AcAp::DocLockMode myPrevious, AcAp::DocLockMode myCurrent,
                                 AcAp::DocLockMode current, const ACHAR* cmd) override
    {
        events.push_back(L"changed " + title(doc) + L" " + std::to_wstring(myPrevious) + L"->" +
                         std::to_wstring(myCurrent) + L" " + std::to_wstring(current) + L" " +
                         (cmd != nullptr ? cmd : L"<null>"));
    }
    void documentBecameCurrent(AcApDocument* doc) override
    {
        events.push_back(L"becameCurrent " + title(doc));
    }
    void documentToBeActivated(AcApDocument* doc) override
    {
        events.push_back(L"toBeActivated " + title(doc));
    }
    void documentToBeDeactivated(AcApDocument* doc) override
    {
        events.push_back(L"toBeDeactivated " + title(doc));
    }
    void documentActivated(AcApDocument* doc) override { events.push_back(L"activated " + title(doc)); }

    // A veto outside an announcement.
    Acad::ErrorStatus vetoNow() { return veto(); }
};

// Gives each test a document manager without documents and a reactor that records its events.
// acDocManager is shared by all the tests, so whatever one leaves open or registered would reach
// the next.
class EdDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Done before the reactor is added, so that closing leftovers puts nothing into the event
        // list a test compares.
        acDocManager->closeAll();
        acDocManager->addReactor(&reactor);
    }
    void TearDown() override
    {
        // The reactor is a member of the fixture and dies with it, so it has to leave the manager
        // first. Closing afterwards also cleans up when a failed ASSERT ended the test early.
        acDocManager->removeReactor(&reactor);
        acDocManager->closeAll();
    }
    RecordingReactor reactor;
};

// Follows two documents through creation, a switch and both closings. The current document and the
// working database have to move together at each step, while the active document may stay behind.
TEST_F(EdDocumentTest, CreatingSwitchingAndClosingMoveTheCurrentDocumentAndTheWorkingDatabase)
{
    AcApDocument* first = acDocManager->createDocument(nullptr, L"/projects/road/first.vdw");
    AcApDocument* second = acDocManager->createDocument();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(first->docTitle(), L"first.vdw");
    EXPECT_STREQ(first->fileName(), L"/projects/road/first.vdw");
    EXPECT_STREQ(second->fileName(), L"");
    const std::wstring secondTitle = second->docTitle();
    // rfind with position 0 matches at the start only, so this tests a prefix. The part of the
    // generated title between "Drawing" and ".vdw" is left open, which is why the expected events
    // below are built from secondTitle.
    EXPECT_EQ(secondTitle.rfind(L"Drawing", 0), 0u) << secondTitle;
    EXPECT_EQ(secondTitle.substr(secondTitle.size() - 4), L".vdw");

    EXPECT_EQ(acDocManager->documentCount(), 2);
    EXPECT_EQ(acDocManager->curDocument(), second);
    EXPECT_EQ(acDocManager->mdiActiveDocument(), second);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), second->database());
    EXPECT_EQ(acDocManager->document(first->database()), first);
    // Null is not a shorthand for the current document in this lookup, unlike in lockDocument,
    // where it is.
    EXPECT_EQ(acDocManager->document(nullptr), nullptr);

    // The first document has nothing to deactivate. For the second, the deactivation of the first
    // comes after "created" and before "toBeActivated", and "becameCurrent" falls between
    // "toBeActivated" and "activated".
    const std::vector<std::wstring> created = {
        L"createStarted first.vdw",      L"created first.vdw",         L"toBeActivated first.vdw",
        L"becameCurrent first.vdw",      L"activated first.vdw",       L"createStarted " + secondTitle,
        L"created " + secondTitle,       L"toBeDeactivated first.vdw", L"toBeActivated " + secondTitle,
        L"becameCurrent " + secondTitle, L"activated " + secondTitle};
    EXPECT_EQ(reactor.events, created);

    reactor.events.clear();
    ASSERT_EQ(acDocManager->setCurDocument(first), Acad::eOk);
    EXPECT_EQ(acDocManager->curDocument(), first);
    EXPECT_EQ(acDocManager->mdiActiveDocument(), second); // current without activation
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), first->database());
    ASSERT_EQ(acDocManager->setCurDocument(first), Acad::eOk); // no change, no event
    // One entry for two calls: the first switch reports becameCurrent without activation events,
    // and the repeated one adds nothing.
    EXPECT_EQ(reactor.events, std::vector<std::wstring>{L"becameCurrent first.vdw"});

    reactor.events.clear();
    // first is current but second is still the active one, so closing first makes second current
    // again. That takes a becameCurrent event but no activation events, and it comes after both
    // destruction events.
    ASSERT_EQ(acDocManager->closeDocument(first), Acad::eOk);
    EXPECT_EQ(acDocManager->documentCount(), 1);
    EXPECT_FALSE(acDocManager->holds(first));
    EXPECT_EQ(acDocManager->curDocument(), second);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), second->database());
    EXPECT_EQ(reactor.events,
              (std::vector<std::wstring>{L"toBeDestroyed first.vdw", L"destroyed /projects/road/first.vdw",
                                         L"becameCurrent " + secondTitle}));

    ASSERT_EQ(acDocManager->closeDocument(second), Acad::eOk);
    EXPECT_EQ(acDocManager->curDocument(), nullptr);
    EXPECT_EQ(acDocManager->mdiActiveDocument(), nullptr);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
    // second is now a stale pointer, passed only to see the manager refuse a document it no longer
    // holds. The test must not dereference it from here on.
    EXPECT_EQ(acDocManager->closeDocument(second), Acad::eInvalidInput);
    EXPECT_EQ(acDocManager->setCurDocument(second), Acad::eInvalidInput);
}

TEST_F(EdDocumentTest, ADocumentOwnsTheDatabaseItWasGiven)
{
    // Ownership passes to the document in createDocument, so the test must not delete db; closing
    // the document does, and a second delete would free it twice.
    auto* db = new AcDbDatabase(true, false);
    AcApDocument* doc = acDocManager->createDocument(db, nullptr, false);
    EXPECT_EQ(doc->database(), db);
    EXPECT_EQ(acDocManager->curDocument(), doc);            // the only document becomes current anyway
    ASSERT_EQ(acDocManager->closeDocument(doc), Acad::eOk); // deletes db (a leak would be reported)
}

// Runs a table of lock sequences, each on a fresh document: request the modes in order, compare
// the statuses, check the mode held, then release exactly what was granted.
TEST_F(EdDocumentTest, LocksNestConflictAndReportTheStrongestMode)
{
    struct Case
    {
        const char* what;
        // Requested one after another without an unlock in between. statuses needs one entry for
        // each, since the loop reads both with the same index.
        std::vector<AcAp::DocLockMode> modes;
        std::vector<Acad::ErrorStatus> statuses;
        // Mode reported after the last request. A refused request leaves it unchanged: read
        // followed by a refused write stays kRead.
        AcAp::DocLockMode held;
    };
    // Read joins read or write, and write joins write. A held read lock cannot be raised to a
    // writing mode, and an exclusive lock is granted only on an unlocked document. kNotLocked is
    // what an unlocked document reports, but it cannot be requested.
    const Case cases[] = {
        {"read in read", {AcAp::kRead, AcAp::kRead}, {Acad::eOk, Acad::eOk}, AcAp::kRead},
        {"read in write", {AcAp::kWrite, AcAp::kRead}, {Acad::eOk, Acad::eOk}, AcAp::kWrite},
        {"write in write", {AcAp::kWrite, AcAp::kWrite}, {Acad::eOk, Acad::eOk}, AcAp::kWrite},
        {"write in read", {AcAp::kRead, AcAp::kWrite}, {Acad::eOk, Acad::eLockConflict}, AcAp::kRead},
        {"auto write in read",
         {AcAp::kRead, AcAp::kAutoWrite},
         {Acad::eOk, Acad::eLockConflict},
         AcAp::kRead},
        {"exclusive in read", {AcAp::kRead, AcAp::kXWrite}, {Acad::eOk, Acad::eLockConflict}, AcAp::kRead},
        {"read in exclusive", {AcAp::kXWrite, AcAp::kRead}, {Acad::eOk, Acad::eLockConflict}, AcAp::kXWrite},
        {"exclusive alone", {AcAp::kXWrite}, {Acad::eOk}, AcAp::kXWrite},
        {"write then exclusive",
         {AcAp::kWrite, AcAp::kXWrite},
         {Acad::eOk, Acad::eLockConflict},
         AcAp::kWrite},
        {"none is no mode", {AcAp::kNone}, {Acad::eInvalidInput}, AcAp::kNotLocked},
        {"not-locked is no mode", {AcAp::kNotLocked}, {Acad::eInvalidInput}, AcAp::kNotLocked},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The new document becomes the current one, which lets the later requests of a case reach
        // it through a null pointer.
        AcApDocument* doc = acDocManager->createDocument();
        EXPECT_EQ(doc->lockMode(), AcAp::kNotLocked);
        // Counts successes only, because a refused request takes no lock and needs no unlock.
        // "write in read" makes two requests but ends with granted at 1.
        int granted = 0;
        for (size_t i = 0; i < c.modes.size(); ++i)
        {
            // A null document means the current one.
            const Acad::ErrorStatus es = acDocManager->lockDocument(i == 0 ? doc : nullptr, c.modes[i]);
            EXPECT_EQ(es, c.statuses[i]) << "lock " << i;
            if (es == Acad::eOk)
                ++granted;
        }
        EXPECT_EQ(doc->lockMode(), c.held);
        EXPECT_EQ(doc->lockMode(true), c.held);
        EXPECT_EQ(doc->myLockMode(), c.held);
        // With nothing granted the document is unlocked and this close would succeed, leaving the
        // checks below with a destroyed document.
        if (granted > 0)
        {
            EXPECT_EQ(acDocManager->closeDocument(doc), Acad::eLockConflict); // locked
        }
        for (int i = 0; i < granted; ++i)
            EXPECT_EQ(acDocManager->unlockDocument(doc), Acad::eOk);
        EXPECT_EQ(doc->lockMode(), AcAp::kNotLocked);
        // One unlock more than was granted is an error, which also shows that the refused requests
        // left no lock behind.
        EXPECT_EQ(acDocManager->unlockDocument(doc), Acad::eLockViolation);
        EXPECT_EQ(acDocManager->closeDocument(doc), Acad::eOk);
    }
    // Each case closed its document, so there is no current one for null to stand for. The answer
    // is eNoDocument, not eInvalidInput.
    EXPECT_EQ(acDocManager->lockDocument(nullptr, AcAp::kWrite), Acad::eNoDocument);
    EXPECT_EQ(acDocManager->unlockDocument(nullptr), Acad::eNoDocument);
}

TEST_F(EdDocumentTest, LockChangesAreAnnouncedAndAReactorCanVetoThem)
{
    AcApDocument* doc = acDocManager->createDocument(nullptr, L"/d/a.vdw");
    reactor.events.clear();
    // Two command names are passed, but the events carry the first one, OUTER. The lock below
    // passes none, and its events show a null command.
    ASSERT_EQ(acDocManager->lockDocument(doc, AcAp::kRead, L"OUTER", L"внешняя"), Acad::eOk);
    ASSERT_EQ(acDocManager->lockDocument(doc, AcAp::kRead), Acad::eOk);
    ASSERT_EQ(acDocManager->unlockDocument(doc), Acad::eOk);
    ASSERT_EQ(acDocManager->unlockDocument(doc), Acad::eOk);
    // Each lock and unlock gives a willChange and changed pair, even the inner ones that leave the
    // mode at 16->16. The last unlock is given no name yet reports OUTER, the name its lock was
    // taken with.
    const std::vector<std::wstring> expected = {
        L"willChange a.vdw 2->16 2 OUTER",    L"changed a.vdw 2->16 16 OUTER", // kNotLocked -> kRead
        L"willChange a.vdw 16->16 16 <null>", L"changed a.vdw 16->16 16 <null>",
        L"willChange a.vdw 16->16 16 <null>", L"changed a.vdw 16->16 16 <null>", // inner unlock
        L"willChange a.vdw 16->2 16 OUTER",   L"changed a.vdw 16->2 2 OUTER"};
    EXPECT_EQ(reactor.events, expected);

    // A refused lock is announced as vetoed only.
    reactor.events.clear();
    ASSERT_EQ(acDocManager->lockDocument(doc, AcAp::kRead), Acad::eOk);
    EXPECT_EQ(acDocManager->lockDocument(doc, AcAp::kWrite, L"W"), Acad::eLockConflict);
    ASSERT_EQ(acDocManager->unlockDocument(doc), Acad::eOk);
    // Entries 0 and 1 are the pair for the granted read lock, entry 2 is the refusal, and 3 and 4
    // are the pair for the unlock, five in all. The conflict is found before any announcement, so
    // W has no willChange entry.
    EXPECT_EQ(reactor.events[2], L"vetoed a.vdw W");
    EXPECT_EQ(reactor.events.size(), 5u);

    // A veto from the announcement refuses the lock; a veto at any other time does nothing.
    reactor.events.clear();
    reactor.vetoNextLock = true;
    // A veto gives the caller the same status as a conflicting mode. The events tell them apart:
    // here willChange comes before vetoed.
    EXPECT_EQ(acDocManager->lockDocument(doc, AcAp::kWrite, L"V"), Acad::eLockConflict);
    EXPECT_EQ(reactor.vetoStatus, Acad::eOk);
    EXPECT_EQ(doc->lockMode(), AcAp::kNotLocked);
    EXPECT_EQ(reactor.events, (std::vector<std::wstring>{L"willChange a.vdw 2->4 2 V", L"vetoed a.vdw V"}));
    EXPECT_EQ(reactor.vetoNow(), Acad::eNotApplicable);
    // Granted, because the first veto applied to one lock only and the late one from vetoNow() is
    // not kept for the next announcement.
    EXPECT_EQ(acDocManager->lockDocument(doc, AcAp::kWrite, L"V"), Acad::eOk);
    EXPECT_EQ(acDocManager->unlockDocument(doc), Acad::eOk);

    // A lock asked for while a lock change is announced is refused.
    reactor.lockDuringAnnouncement = doc;
    EXPECT_EQ(acDocManager->lockDocument(doc, AcAp::kRead), Acad::eOk);
    EXPECT_EQ(reactor.nestedLockStatus, Acad::eLockChangeInProgress);
    EXPECT_EQ(acDocManager->unlockDocument(doc), Acad::eOk);
    // A single unlock frees the document, so the nested request took no lock, and its refusal did
    // not harm the outer one.
    EXPECT_EQ(doc->lockMode(), AcAp::kNotLocked);
}

TEST_F(EdDocumentTest, TheIteratorWalksInCreationOrderAndPassesOverClosedDocuments)
{
    AcApDocument* a = acDocManager->createDocument(nullptr, L"a.vdw");
    AcApDocument* b = acDocManager->createDocument(nullptr, L"b.vdw");
    AcApDocument* c = acDocManager->createDocument(nullptr, L"c.vdw");
    // The caller owns the iterator, so it is held in a unique_ptr.
    std::unique_ptr<AcApDocumentIterator> it(acDocManager->newAcApDocumentIterator());
    std::vector<AcApDocument*> seen;
    for (; !it->done(); it->step())
    {
        seen.push_back(it->document());
        // Closes b while the iterator stands on a, so the next step has to pass over a document
        // that was open when the iterator was made and reach c.
        if (it->document() == a)
        {
            ASSERT_EQ(acDocManager->closeDocument(b), Acad::eOk);
        }
    }
    EXPECT_EQ(seen, (std::vector<AcApDocument*>{a, c}));
    // A finished iterator gives null, not the last document.
    EXPECT_EQ(it->document(), nullptr);
}

TEST_F(EdDocumentTest, TheIteratorDoesNotTakeANewDocumentForAClosedOne)
{
    // A document closed while an iterator is out, and a new one made: the new one may lie at
    // the closed one's address (the allocator hands freed blocks out again); the iterator must
    // pass over it all the same, as it walks the documents open when it was made. Freed blocks
    // come back soonest in a build without a sanitizer's quarantine; with one the loop
    // checks the plain case only.
    AcApDocument* keep = acDocManager->createDocument(nullptr, L"keep.vdw");
    // Whether a freed address is handed out again is up to the allocator, so one attempt may prove
    // nothing; repeating makes a reuse likelier.
    for (int attempt = 0; attempt < 64; ++attempt)
    {
        AcApDocument* closing = acDocManager->createDocument(nullptr, L"closing.vdw");
        // Has to be made after closing.vdw is opened and before it is closed, so that the iterator
        // starts with the document that is about to go.
        std::unique_ptr<AcApDocumentIterator> it(acDocManager->newAcApDocumentIterator());
        ASSERT_EQ(acDocManager->closeDocument(closing), Acad::eOk);
        AcApDocument* made = acDocManager->createDocument(nullptr, L"made.vdw");
        std::vector<AcApDocument*> seen;
        for (; !it->done(); it->step())
            seen.push_back(it->document());
        EXPECT_EQ(seen, (std::vector<AcApDocument*>{keep}))
            << "new document at the closed one's address: " << (made == closing);
        // Leaves keep.vdw as the only open document, so that each attempt starts from the same
        // state.
        ASSERT_EQ(acDocManager->closeDocument(made), Acad::eOk);
    }
}

// Closes a document from inside the announcement of a lock change on it.
class ClosingReactor : public AcApDocManagerReactor
{
public:
    AcApDocument* target = nullptr;
    // Starts as a failure value, so finding eOk later proves that the close was attempted and
    // accepted.
    Acad::ErrorStatus closeStatus = Acad::eNotApplicable;
    void documentLockModeWillChange(AcApDocument* doc, AcAp::DocLockMode, AcAp::DocLockMode,
                                    AcAp::DocLockMode, const ACHAR*) override
    {
        if (doc == target)
        {
            // Cleared first, so the handler acts once and keeps no pointer to the document it is
            // about to destroy. The close is accepted because the lock is only announced at this
            // point; a lock already granted would give eLockConflict.
            target = nullptr;
            closeStatus = acDocManager->closeDocument(doc);
        }
    }
};

TEST_F(EdDocumentTest, ADocumentClosedByAReactorWhileItsFirstLockIsAnnouncedIsNotLocked)
{
    ClosingReactor closer;
    acDocManager->addReactor(&closer);
    AcApDocument* doc = acDocManager->createDocument(nullptr, L"gone.vdw");
    // Created last and therefore current when the lock is requested. The lock must not fall to it
    // once doc is gone, which the lockMode check near the end confirms.
    AcApDocument* other = acDocManager->createDocument(nullptr, L"other.vdw");
    closer.target = doc;
    // The document passes as valid when the call starts and is gone when the announcement returns,
    // so the manager has to look for it again before locking. The caller gets eInvalidInput, not
    // the eLockConflict of a veto.
    EXPECT_EQ(acDocManager->lockDocument(doc, AcAp::kWrite, L"CMD"), Acad::eInvalidInput);
    EXPECT_EQ(closer.closeStatus, Acad::eOk);
    EXPECT_FALSE(acDocManager->holds(doc));
    EXPECT_EQ(acDocManager->documentCount(), 1);
    // No lock change or veto is reported for the closed document.
    for (const std::wstring& event : reactor.events)
        EXPECT_TRUE(event.rfind(L"changed gone", 0) != 0 && event.rfind(L"vetoed gone", 0) != 0) << event;
    EXPECT_EQ(other->lockMode(), AcAp::kNotLocked);
    // closer is a local and must leave the manager before it goes out of scope. The checks above
    // are all EXPECT for that reason to hold: an ASSERT would return early and skip this line.
    acDocManager->removeReactor(&closer);
}

// Record type whose live instances can be counted, to show when the data manager creates and drops
// its records.
struct Counted
{
    static int alive;
    int value = 0;
    Counted() { ++alive; }
    // Copies are counted as well, because each of them will run the destructor; otherwise alive
    // would fall below the true number.
    Counted(const Counted&) { ++alive; }
    ~Counted() { --alive; }
};
int Counted::alive = 0;

TEST_F(EdDocumentTest, ADataManagerKeepsOneRecordPerDocumentUntilItIsDestroyed)
{
    {
        // Lives in an inner block so that it is destroyed while b is still open.
        AcApDataManager<Counted> manager;
        AcApDocument* a = acDocManager->createDocument();
        AcApDocument* b = acDocManager->createDocument();
        // docData gives a reference to the stored record, so the write is seen by the later reads.
        manager.docData(a).value = 1;
        manager.docData().value = 2; // the current document: b
        EXPECT_EQ(manager.docData(b).value, 2);
        EXPECT_EQ(manager.docData(a).value, 1);
        // Exactly one record per document: repeated docData calls add none, and no temporary copy
        // is left over.
        EXPECT_EQ(Counted::alive, 2);
        ASSERT_EQ(acDocManager->closeDocument(a), Acad::eOk);
        // Closing a drops its record at once, without waiting for the manager to be destroyed, and
        // leaves b's record as it was.
        EXPECT_EQ(Counted::alive, 1);
        EXPECT_EQ(manager.docData(b).value, 2);
    }
    // b is still open, so its record went with the manager and not with the document.
    EXPECT_EQ(Counted::alive, 0);
    // The manager has left the document manager: closing documents now reaches no freed
    // reactor (ASan would report it).
    acDocManager->closeAll();
}
} // namespace
} // namespace edDocumentTest
