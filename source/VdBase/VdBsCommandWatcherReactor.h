#pragma once
// The command watcher: records in each drawing the name of the last command that changed it.
//
// Per document it counts how deep the document is inside commands and inside the system's own
// document locks (the utilities module brackets its locks with beginLockDocument and
// endLockDocument). At the outermost level it remembers the command's name; the first object
// of the drawing opened for change then has the name written into the "Command" xrecord of the
// product dictionary ("Vardino" in the named objects dictionary) and forgotten, so a command
// writes its name at most once. When that first change holds the record or a dictionary on its
// path open, the name is written at the next change or when the outermost level ends. Undo,
// redo and open commands are not watched at all.
//
// The state is process-wide (static): every watcher sees the same counts. The base module
// makes one watcher, attached to the editor for its life and to each drawing's database from
// its load to its unload.

#include "VdBaseExport.h"

#include "db/AcDbDatabaseReactor.h"
#include "ed/AcEditorReactor.h"
#include "mfc/CMap.h"
#include "mfc/CString.h"

#include <vector>

class AcApDocument;

class VD_BASE_API VdBsCommandWatcherReactor : public AcEditorReactor, public AcDbDatabaseReactor
{
public:
    // Attaches the watcher to the host's editor.
    VdBsCommandWatcherReactor();
    // Detaches it from the editor and from every database it still watches.
    ~VdBsCommandWatcherReactor() override;
    VdBsCommandWatcherReactor(const VdBsCommandWatcherReactor&) = delete;
    VdBsCommandWatcherReactor& operator=(const VdBsCommandWatcherReactor&) = delete;

    void commandWillStart(const ACHAR* cmdStr) override;
    void commandEnded(const ACHAR* cmdStr) override;
    void commandCancelled(const ACHAR* cmdStr) override;
    void commandFailed(const ACHAR* cmdStr) override;

    void objectOpenedForModify(const AcDbDatabase* db, const AcDbObject* object) override;
    void goodbye(const AcDbDatabase* db) override;

    // Watches (stops watching) the working database; nothing when there is none.
    void attachToDatabase();
    void detachFromDatabase();

    // A null document means the current one. Opens a level: the first level remembers the
    // command name when one is given; deeper levels only count.
    static void beginLockDocument(const wchar_t* commandName, AcApDocument* doc);
    // Closes a level; the last one forgets the document. A document with no level is left
    // alone.
    static void endLockDocument(AcApDocument* doc);
    // The document's level, 0 when it has none.
    static int getDocumentLockNum(AcApDocument* doc);

private:
    // The end of a command: the outermost one forgets its name, and a VPCLOSE there switches
    // undo control to None and back to All.
    void endCommand(const ACHAR* cmdStr, bool ended);

    // Databases this watcher is attached to, so that it never outlives an attachment.
    std::vector<const AcDbDatabase*> m_databases;

    static CMap<AcApDocument*, AcApDocument*, int, int> m_mapLockedDocuments;
    static CMap<AcApDocument*, AcApDocument*, CString, const CString&> m_mapDocumentCommand;
    // document -> a name that a change has claimed but that could not be written yet, because
    // the record or a dictionary on its path was open.
    static CMap<AcApDocument*, AcApDocument*, CString, const CString&> m_mapUnwrittenCommand;
};

// Writes the name into the "Command" record of the working database's product dictionary. The
// name "Открытие проекта" (any case) is refused; a missing dictionary or record, or one that
// cannot be opened, means nothing is written.
extern "C" VD_BASE_API void vdbsSetCurrentCommand(const CString& name);

// Reads the "Command" record of the working database into name (left unchanged when the
// record is missing or empty) and tells what runs in the current document: -1 for an undo
// command (UNDO, U, EDITUNDO), 1 for a redo command (MREDO, EDITREDO), 0 for any other or
// none, and 0 whenever the record is missing.
extern "C" VD_BASE_API int vdbsGetCurrentCommand(CString& name);
