#pragma once
// A document: one drawing open in the host, with its database (owned by the document), its
// file name and title, and its locks.
//
// Locks: the headless host has one execution context, so a document's locks are a stack
// pushed by AcApDocManager::lockDocument and popped by unlockDocument (nested locks count);
// lockMode and myLockMode answer the strongest mode held (kXWrite, then the write modes, then
// kRead), kNotLocked when none is held.

#include "ed/AcAp.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

class AcDbDatabase;
class AcEdInputPointManager;
class AcApDocManager;

namespace vdhost
{
struct EdDocumentState;
}

class AcApDocument : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcApDocument);
    ~AcApDocument() override;
    AcApDocument(const AcApDocument&) = delete;
    AcApDocument& operator=(const AcApDocument&) = delete;

    // The document's drawing (never null while the document lives).
    AcDbDatabase* database() const;
    // The full path of the drawing's file; empty for a new, unsaved drawing.
    const ACHAR* fileName() const;
    // The name shown for the drawing: the file's name without its folder, or "DrawingN.vdw".
    const ACHAR* docTitle() const;
    // See the note at the top: with one execution context both answer the same mode.
    AcAp::DocLockMode lockMode(bool includeMyLocks = false) const;
    AcAp::DocLockMode myLockMode() const;
    // True when no command runs in the document.
    bool isQuiescent() const;
    // The document's input point manager (made on first use, deleted with the document).
    // Defined with the input point manager (ed/AcEdInputPointManager.cpp).
    AcEdInputPointManager* inputPointManager();

    // --- Host side ---
    // Sets the file name (after a save or a read); the title follows it.
    void setFileName(const ACHAR* fileName);
    // The host's per-document editor state (locks, running commands, queued strings).
    vdhost::EdDocumentState& state() const { return *m_state; }

private:
    friend class AcApDocManager;
    // Takes ownership of database; title is the title of an unnamed drawing.
    AcApDocument(AcDbDatabase* database, const ACHAR* fileName, const ACHAR* title);

    AcDbDatabase* m_database = nullptr;
    vdhost::EdDocumentState* m_state = nullptr;
};
