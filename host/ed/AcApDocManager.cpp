/*
 * Keeps the list of open documents and takes them through creation, activation, locking and
 * closing, with events to the attached reactors along the way. The active document and the current
 * one, whose database is made the working database, are tracked apart and can differ after
 * setCurDocument. Locks form a stack in each document's state, which must be empty before
 * closeDocument accepts the document. Reactors may call back into the manager, so several methods
 * check after an event that the document is still listed.
 */
#include "ed/AcApDocManager.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbHostApplicationServices.h"
#include "ed/AcApDocManagerReactor.h"
#include "ed/AcApDocument.h"
#include "ed/AcApDocumentIterator.h"
#include "ed/AcEditor.h"
#include "ed/EdDocManagerEvents.h"
#include "ed/EdDocumentState.h"
#include "mfc/AfxResources.h"
#include "win/WinString.h"

#include <algorithm>
#include <string>
#include <vector>

ACRX_NO_CONS_DEFINE_MEMBERS(AcApDocManager, AcRxObject);

namespace
{
// Passes the header variable changes of a document's database on to the editor reactors as
// system variable events (names in capitals).
class SysVarForwarder : public AcDbDatabaseReactor
{
public:
    void headerSysVarWillChange(const AcDbDatabase* /*db*/, const ACHAR* name) override
    {
        acedEditor->fireSysVarWillChange(vdhost::toUpper(name != nullptr ? name : L"").c_str());
    }
    void headerSysVarChanged(const AcDbDatabase* /*db*/, const ACHAR* name, Adesk::Boolean success) override
    {
        acedEditor->fireSysVarChanged(vdhost::toUpper(name != nullptr ? name : L"").c_str(), success);
    }
};

// The lock change being announced by documentLockModeWillChange (for veto()).
struct LockAnnouncement
{
    bool active = false;
    bool vetoed = false;
};
// Active only while lockDocument announces a change. It is shared at file level because
// vetoLockModeChange is given neither a document nor a lock.
LockAnnouncement g_announcement;

bool isLockMode(AcAp::DocLockMode mode)
{
    return mode == AcAp::kAutoWrite || mode == AcAp::kWrite || mode == AcAp::kProtectedAutoWrite ||
           mode == AcAp::kRead || mode == AcAp::kXWrite;
}

bool isWriteMode(AcAp::DocLockMode mode)
{
    // kXWrite is left out because lockDocument holds it to a stricter rule of its own.
    return mode == AcAp::kAutoWrite || mode == AcAp::kWrite || mode == AcAp::kProtectedAutoWrite;
}

// The mode of the document once the lock would be pushed: the strongest of the two.
AcAp::DocLockMode combined(AcAp::DocLockMode held, AcAp::DocLockMode added)
{
    // The enum's numbers do not follow strength, hence the ranks: kRead is 0x10 but ranks 1,
    // kWrite is 0x04 but ranks 4, so combining the two gives kWrite. On a tie the held mode stays.
    auto rank = [](AcAp::DocLockMode m)
    {
        switch (m)
        {
        case AcAp::kXWrite:
            return 5;
        case AcAp::kWrite:
            return 4;
        case AcAp::kProtectedAutoWrite:
            return 3;
        case AcAp::kAutoWrite:
            return 2;
        case AcAp::kRead:
            return 1;
        default:
            return 0;
        }
    };
    return rank(added) > rank(held) ? added : held;
}
} // namespace

namespace vdhost
{
bool vetoLockModeChange()
{
    if (!g_announcement.active)
        return false;
    // Only a flag is set: the remaining reactors are still told, and lockDocument reads the result
    // after the last one. The announcement made by unlockDocument does not set active, so it
    // cannot be vetoed.
    g_announcement.vetoed = true;
    return true;
}
} // namespace vdhost

struct AcApDocManager::Impl
{
    std::vector<AcApDocument*> documents; // creation order
    AcApDocument* current = nullptr;
    AcApDocument* active = nullptr;
    std::vector<AcApDocManagerReactor*> reactors;
    std::vector<HINSTANCE> resourceHandles; // the handles the pushes replaced, latest last
    SysVarForwarder forwarder;
    int untitled = 0;
    // Documents are numbered as they are made: a new one made where a closed one lay is
    // still told apart from it.
    Adesk::UInt64 serials = 0;

    // Reactors attached when the event starts, each while it is still attached.
    template <class Event> void fire(Event event)
    {
        // Reactors may attach or detach during the event, which could invalidate iterators into
        // the live list. The lookup then skips a reactor that an earlier one has removed and
        // perhaps destroyed.
        const std::vector<AcApDocManagerReactor*> snapshot = reactors;
        for (AcApDocManagerReactor* reactor : snapshot)
        {
            if (std::find(reactors.begin(), reactors.end(), reactor) != reactors.end())
                event(reactor);
        }
    }

    void makeCurrent(AcApDocument* doc)
    {
        if (current == doc)
            return;
        // The pointer and the working database are both switched before the event, so reactors see
        // the new document through either.
        current = doc;
        acdbHostApplicationServices()->setWorkingDatabase(doc != nullptr ? doc->database() : nullptr);
        if (doc != nullptr)
            fire([doc](AcApDocManagerReactor* r) { r->documentBecameCurrent(doc); });
    }
};

AcApDocManager::AcApDocManager() : m_impl(new Impl()) {}

AcApDocManager::~AcApDocManager()
{
    closeAll();
    delete m_impl;
}

void AcApDocManager::pushResourceHandle(HINSTANCE resource)
{
    // Saving the handle in force lets nested pushes unwind in reverse: with A in force, pushing B
    // and C and then popping twice brings back B, then A.
    m_impl->resourceHandles.push_back(AfxGetResourceHandle());
    AfxSetResourceHandle(resource);
}

void AcApDocManager::popResourceHandle()
{
    if (m_impl->resourceHandles.empty())
        return;
    AfxSetResourceHandle(m_impl->resourceHandles.back());
    m_impl->resourceHandles.pop_back();
}

AcApDocument* AcApDocManager::curDocument() const
{
    return m_impl->current;
}

AcApDocument* AcApDocManager::mdiActiveDocument() const
{
    return m_impl->active;
}

AcApDocument* AcApDocManager::document(const AcDbDatabase* db) const
{
    if (db == nullptr)
        return nullptr;
    for (AcApDocument* doc : m_impl->documents)
    {
        if (doc->database() == db)
            return doc;
    }
    return nullptr;
}

int AcApDocManager::documentCount() const
{
    return static_cast<int>(m_impl->documents.size());
}

bool AcApDocManager::holds(const AcApDocument* doc) const
{
    // Only addresses are compared and the pointer is not followed, so this may be asked about a
    // document already deleted.
    return doc != nullptr &&
           std::find(m_impl->documents.begin(), m_impl->documents.end(), doc) != m_impl->documents.end();
}

AcApDocumentIterator* AcApDocManager::newAcApDocumentIterator() const
{
    return new AcApDocumentIterator(this, m_impl->documents);
}

bool AcApDocManager::holds(const AcApDocument* doc, Adesk::UInt64 serial) const
{
    // The membership test must come first, because reading the serial follows the pointer, which
    // is valid only for a document still listed.
    return holds(doc) && doc->state().serial == serial;
}

Acad::ErrorStatus AcApDocManager::lockDocument(AcApDocument* doc, AcAp::DocLockMode mode,
                                               const ACHAR* globalCmdName, const ACHAR* localCmdName,
                                               bool /*prompt*/)
{
    if (doc == nullptr)
        doc = m_impl->current;
    if (doc == nullptr)
        return Acad::eNoDocument;
    if (!holds(doc) || !isLockMode(mode))
        return Acad::eInvalidInput;
    if (g_announcement.active)
        return Acad::eLockChangeInProgress; // a reactor asks for a lock while one is announced
    const std::vector<vdhost::EdDocumentLock>& locks = doc->state().locks;
    const AcAp::DocLockMode held = doc->myLockMode();
    bool refused = false;
    // A held exclusive lock refuses every request, and an exclusive request needs a document
    // without locks. Write requests fail while a read lock is on the stack, but a read request on
    // top of write locks passes.
    if (held == AcAp::kXWrite || (mode == AcAp::kXWrite && !locks.empty()))
        refused = true;
    else if (isWriteMode(mode) &&
             std::any_of(locks.begin(), locks.end(),
                         [](const vdhost::EdDocumentLock& lock) { return lock.mode == AcAp::kRead; }))
        refused = true;
    const AcAp::DocLockMode next = combined(held, mode);
    if (!refused)
    {
        // The announcement is active just for this event; meanwhile reactors can veto and nested
        // lock requests are turned away. The veto must be read before the outer state is put back.
        const LockAnnouncement outer = g_announcement;
        g_announcement = LockAnnouncement{true, false};
        m_impl->fire([&](AcApDocManagerReactor* r)
                     { r->documentLockModeWillChange(doc, held, next, held, globalCmdName); });
        refused = g_announcement.vetoed;
        g_announcement = outer;
        if (!holds(doc))
            return Acad::eInvalidInput; // a reactor closed the document meanwhile
    }
    if (refused)
    {
        m_impl->fire([&](AcApDocManagerReactor* r) { r->documentLockModeChangeVetoed(doc, globalCmdName); });
        return Acad::eLockConflict;
    }
    // The requested mode is stored, not the combined one, so that unlockDocument can work out what
    // remains from the other entries.
    doc->state().locks.push_back(vdhost::EdDocumentLock{mode, globalCmdName != nullptr ? globalCmdName : L"",
                                                        localCmdName != nullptr ? localCmdName : L""});
    m_impl->fire([&](AcApDocManagerReactor* r)
                 { r->documentLockModeChanged(doc, held, next, next, globalCmdName); });
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::unlockDocument(AcApDocument* doc)
{
    if (doc == nullptr)
        doc = m_impl->current;
    if (doc == nullptr)
        return Acad::eNoDocument;
    if (!holds(doc))
        return Acad::eInvalidInput;
    std::vector<vdhost::EdDocumentLock>& locks = doc->state().locks;
    if (locks.empty())
        return Acad::eLockViolation;
    const AcAp::DocLockMode held = doc->myLockMode();
    // A copy, because the entry may vanish while reactors run and name points into its command
    // string.
    const vdhost::EdDocumentLock popped = locks.back();
    AcAp::DocLockMode next = AcAp::kNotLocked;
    // Combines all locks except the last, which is the one released. With kAutoWrite below kWrite
    // this gives kAutoWrite; with a single lock the loop does not run and kNotLocked stays.
    for (size_t i = 0; i + 1 < locks.size(); ++i)
        next = combined(next, locks[i].mode);
    const ACHAR* name = popped.globalCommand.empty() ? nullptr : popped.globalCommand.c_str();
    m_impl->fire([&](AcApDocManagerReactor* r)
                 { r->documentLockModeWillChange(doc, held, next, held, name); });
    if (!holds(doc) || doc->state().locks.empty())
        return Acad::eOk; // a reactor closed the document or unlocked it meanwhile
    doc->state().locks.pop_back();
    m_impl->fire([&](AcApDocManagerReactor* r) { r->documentLockModeChanged(doc, held, next, next, name); });
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::setCurDocument(AcApDocument* doc, AcAp::DocLockMode /*mode*/, bool activate)
{
    if (!holds(doc))
        return Acad::eInvalidInput;
    if (activate)
        return activateDocument(doc);
    // The active document stays as it is, so no activation events are sent.
    m_impl->makeCurrent(doc);
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::activateDocument(AcApDocument* doc, bool /*passScript*/)
{
    if (!holds(doc))
        return Acad::eInvalidInput;
    // The active document may have stopped being current through setCurDocument; it becomes
    // current again without activation events.
    if (m_impl->active == doc)
    {
        m_impl->makeCurrent(doc);
        return Acad::eOk;
    }
    AcApDocument* old = m_impl->active;
    if (old != nullptr)
        m_impl->fire([old](AcApDocManagerReactor* r) { r->documentToBeDeactivated(old); });
    // Both events before the switch still find the old document active; documentActivated is sent
    // once active and current have moved.
    m_impl->fire([doc](AcApDocManagerReactor* r) { r->documentToBeActivated(doc); });
    m_impl->active = doc;
    m_impl->makeCurrent(doc);
    m_impl->fire([doc](AcApDocManagerReactor* r) { r->documentActivated(doc); });
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::sendStringToExecute(AcApDocument* doc, const ACHAR* text, bool /*activate*/,
                                                      bool /*wrapUpInactiveDoc*/, bool /*echoString*/)
{
    if (doc == nullptr)
        doc = m_impl->current;
    if (doc == nullptr)
        return Acad::eNoDocument;
    if (!holds(doc) || text == nullptr)
        return Acad::eInvalidInput;
    // The text is only queued in the document's state; nothing is executed here.
    doc->state().pendingStrings.push_back(text);
    return Acad::eOk;
}

void AcApDocManager::addReactor(AcApDocManagerReactor* reactor)
{
    if (reactor != nullptr &&
        std::find(m_impl->reactors.begin(), m_impl->reactors.end(), reactor) == m_impl->reactors.end())
        m_impl->reactors.push_back(reactor);
}

void AcApDocManager::removeReactor(AcApDocManagerReactor* reactor)
{
    auto it = std::find(m_impl->reactors.begin(), m_impl->reactors.end(), reactor);
    if (it != m_impl->reactors.end())
        m_impl->reactors.erase(it);
}

AcApDocument* AcApDocManager::createDocument(AcDbDatabase* database, const ACHAR* fileName, bool makeCurrent)
{
    if (database == nullptr)
        database = new AcDbDatabase(true, false);
    // The number also goes up for documents given a file name, so the titles of untitled drawings
    // can skip numbers.
    const std::wstring title = L"Drawing" + std::to_wstring(++m_impl->untitled) + L".vdw";
    AcApDocument* doc = new AcApDocument(database, fileName, title.c_str());
    doc->state().serial = ++m_impl->serials;
    // The document is not listed yet, so during this event holds answers false and lockDocument
    // and activateDocument refuse it.
    m_impl->fire([doc](AcApDocManagerReactor* r) { r->documentCreateStarted(doc); });
    m_impl->documents.push_back(doc);
    database->addReactor(&m_impl->forwarder);
    m_impl->fire([doc](AcApDocManagerReactor* r) { r->documentCreated(doc); });
    // A reactor may have closed the document during documentCreated. With no current document, the
    // new one is activated even if makeCurrent is false.
    if (holds(doc) && (makeCurrent || m_impl->current == nullptr))
        activateDocument(doc);
    return doc;
}

Acad::ErrorStatus AcApDocManager::closeDocument(AcApDocument* doc)
{
    if (!holds(doc))
        return Acad::eInvalidInput;
    if (!doc->state().locks.empty() || !doc->state().commands.empty())
        return Acad::eLockConflict;
    // Sent while the document is still listed and intact, so that per-document records, such as
    // those of AcApDataManager, can be dropped by its pointer.
    m_impl->fire([doc](AcApDocManagerReactor* r) { r->documentToBeDestroyed(doc); });
    if (!holds(doc))
        return Acad::eOk; // a reactor closed it meanwhile
    m_impl->documents.erase(std::find(m_impl->documents.begin(), m_impl->documents.end(), doc));
    const bool wasCurrent = m_impl->current == doc;
    const bool wasActive = m_impl->active == doc;
    if (wasCurrent)
    {
        m_impl->current = nullptr;
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    if (wasActive)
        m_impl->active = nullptr;
    // Copied because documentDestroyed is sent after the document is deleted.
    const std::wstring fileName = doc->fileName();
    doc->database()->removeReactor(&m_impl->forwarder);
    delete doc;
    m_impl->fire([&fileName](AcApDocManagerReactor* r) { r->documentDestroyed(fileName.c_str()); });
    // The active document becomes current again; with none, the first one left is activated.
    if (!m_impl->documents.empty() && m_impl->active == nullptr)
        activateDocument(m_impl->documents.front());
    else if (wasCurrent && m_impl->active != nullptr)
        m_impl->makeCurrent(m_impl->active);
    return Acad::eOk;
}

void AcApDocManager::closeAll()
{
    // Closing the newest first leaves the oldest, which closeDocument falls back to, until last.
    while (!m_impl->documents.empty())
    {
        AcApDocument* doc = m_impl->documents.back();
        // With locks or commands left, closeDocument would answer eLockConflict, the list would
        // not shrink and the loop would not end.
        doc->state().locks.clear();
        doc->state().commands.clear();
        closeDocument(doc);
    }
}

// The object is created on the first call and not deleted here, so process exit alone does not run
// its destructor or the closeAll in it.
AcApDocManager* acDocManagerPtr()
{
    // Made once and kept for the process: modules' data managers may outlive everything else.
    static AcApDocManager* manager = new AcApDocManager();
    return manager;
}
