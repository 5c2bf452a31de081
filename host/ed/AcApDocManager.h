#pragma once
// The document manager: the documents open in the host, the current (and active) one, their
// locks, the strings queued for execution, and the document reactors.
//
// The current document is the one commands and modules act on; the host's working database
// (acdbHostApplicationServices()->workingDatabase()) follows it. The headless host has no
// windows, so the active (MDI) document is the current one.
//
// Locks (one execution context): lockDocument pushes a lock, unlockDocument pops the
// innermost one. A lock is refused with eLockConflict (and documentLockModeChangeVetoed)
// when a reactor vetoes it, when kXWrite is asked while any lock is held, when any lock is
// asked while kXWrite is held, and when a write lock (kAutoWrite, kWrite,
// kProtectedAutoWrite) is asked while a read lock is held; with eLockChangeInProgress when a
// reactor asks for a lock while a lock change is being announced. kNone and kNotLocked are
// not modes one can ask for (eInvalidInput). A null document means the current one
// (eNoDocument when there is none); a document this manager does not hold is eInvalidInput.

#include "ed/AcAp.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"
#include "win/WinTypes.h"

class AcApDocument;
class AcApDocumentIterator;
class AcApDocManagerReactor;
class AcDbDatabase;

class AcApDocManager : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcApDocManager);
    AcApDocManager();
    // Destroys the remaining documents (with their events).
    ~AcApDocManager() override;
    AcApDocManager(const AcApDocManager&) = delete;
    AcApDocManager& operator=(const AcApDocManager&) = delete;

    // Null when no document is open.
    AcApDocument* curDocument() const;
    AcApDocument* mdiActiveDocument() const;
    // The document whose database is db; null when none.
    AcApDocument* document(const AcDbDatabase* db) const;
    int documentCount() const;
    // A new iterator over the documents in the order they were made (the caller deletes it).
    AcApDocumentIterator* newAcApDocumentIterator() const;

    Acad::ErrorStatus lockDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kWrite,
                                   const ACHAR* globalCmdName = nullptr, const ACHAR* localCmdName = nullptr,
                                   bool prompt = true);
    // eLockViolation when the document holds no lock.
    Acad::ErrorStatus unlockDocument(AcApDocument* doc);

    // Makes doc current (documentBecameCurrent when it changes; the working database
    // follows). activate also makes it the active document. eInvalidInput for a document
    // this manager does not hold.
    Acad::ErrorStatus setCurDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kNone,
                                     bool activate = false);
    // documentToBeDeactivated (old), documentToBeActivated (new), current, documentActivated.
    Acad::ErrorStatus activateDocument(AcApDocument* doc, bool passScript = false);

    // Queues the string for execution in doc (null = current): the host runs queued strings
    // when the document is quiescent (at the end of its outermost command, or at
    // vdhost::runPendingCommands). Tokens are separated by blanks; see EdCommandRunner.h.
    Acad::ErrorStatus sendStringToExecute(AcApDocument* doc, const ACHAR* text, bool activate = true,
                                          bool wrapUpInactiveDoc = false, bool echoString = true);

    // The resource-handle stack: pushResourceHandle makes `resource` the current resource
    // handle (AfxSetResourceHandle) and keeps the one it replaces; popResourceHandle puts the
    // handle kept by the latest push back. A pop without a push does nothing.
    void pushResourceHandle(HINSTANCE resource);
    void popResourceHandle();

    // Not owned; adding one twice has no effect.
    void addReactor(AcApDocManagerReactor* reactor);
    void removeReactor(AcApDocManagerReactor* reactor);

    // --- Host side ---
    // A new document holding database (owned by the document from now on; a new default
    // drawing when null) and named fileName (empty for a new drawing). Events:
    // documentCreateStarted, documentCreated; it becomes current when makeCurrent is true or
    // no document is current.
    AcApDocument* createDocument(AcDbDatabase* database = nullptr, const ACHAR* fileName = nullptr,
                                 bool makeCurrent = true);
    // Destroys the document and its database: documentToBeDestroyed, documentDestroyed; the
    // active document (else the first one left, or none) becomes current. eLockConflict while
    // it holds a lock or runs a command, eInvalidInput for a document this manager does not
    // hold.
    Acad::ErrorStatus closeDocument(AcApDocument* doc);
    // Destroys every document (locks and all: for the host's shutdown and tests).
    void closeAll();
    // True when doc is one of this manager's open documents.
    bool holds(const AcApDocument* doc) const;

private:
    // True when doc is open and is the document that got serial when made (for iterators,
    // which must not take a new document made at a closed one's address for it).
    bool holds(const AcApDocument* doc, Adesk::UInt64 serial) const;

    struct Impl;
    Impl* m_impl = nullptr;
    friend class AcApDocManagerReactor;
    friend class AcApDocumentIterator;
};

// The host's document manager (never null).
AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()
