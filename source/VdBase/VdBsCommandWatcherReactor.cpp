#include "VdBsCommandWatcherReactor.h"

#include "vdbsCurrentCommand.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEditor.h"

#include <algorithm>
#include <cwchar>

CMap<AcApDocument*, AcApDocument*, int, int> VdBsCommandWatcherReactor::m_mapLockedDocuments;
CMap<AcApDocument*, AcApDocument*, CString, const CString&> VdBsCommandWatcherReactor::m_mapDocumentCommand;
CMap<AcApDocument*, AcApDocument*, CString, const CString&> VdBsCommandWatcherReactor::m_mapUnwrittenCommand;

namespace
{
// Commands that are never watched: undoing, redoing or opening is no change of its own.
bool isSkipped(const ACHAR* name)
{
    if (name == nullptr)
        return true;
    const CString text(name);
    for (const wchar_t* skipped : {L"OPEN", L"UNDO", L"U", L"MREDO", L"EDITREDO", L"EDITUNDO"})
        if (text.CompareNoCase(skipped) == 0)
            return true;
    return false;
}

AcApDocument* documentOrCurrent(AcApDocument* doc)
{
    return doc != nullptr ? doc : acDocManager->curDocument();
}
} // namespace

VdBsCommandWatcherReactor::VdBsCommandWatcherReactor()
{
    acedEditor->addReactor(this);
}

VdBsCommandWatcherReactor::~VdBsCommandWatcherReactor()
{
    acedEditor->removeReactor(this);
    for (const AcDbDatabase* db : m_databases)
        db->removeReactor(this);
}

void VdBsCommandWatcherReactor::attachToDatabase()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return;
    db->addReactor(this);
    if (std::find(m_databases.begin(), m_databases.end(), db) == m_databases.end())
        m_databases.push_back(db);
}

void VdBsCommandWatcherReactor::detachFromDatabase()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return;
    db->removeReactor(this);
    std::erase(m_databases, db);
}

void VdBsCommandWatcherReactor::goodbye(const AcDbDatabase* db)
{
    std::erase(m_databases, db);
}

void VdBsCommandWatcherReactor::beginLockDocument(const wchar_t* commandName, AcApDocument* doc)
{
    doc = documentOrCurrent(doc);
    if (doc == nullptr)
        return;
    int count = 0;
    if (m_mapLockedDocuments.Lookup(doc, count))
    {
        m_mapLockedDocuments.SetAt(doc, count + 1);
        return;
    }
    m_mapLockedDocuments.SetAt(doc, 1);
    if (commandName != nullptr)
        m_mapDocumentCommand.SetAt(doc, CString(commandName));
}

void VdBsCommandWatcherReactor::endLockDocument(AcApDocument* doc)
{
    doc = documentOrCurrent(doc);
    if (doc == nullptr)
        return;
    int count = 0;
    if (!m_mapLockedDocuments.Lookup(doc, count))
        return;
    if (count <= 1)
    {
        m_mapLockedDocuments.RemoveKey(doc);
        m_mapDocumentCommand.RemoveKey(doc);
        // A name whose record was busy when the change came: everything is closed now.
        CString unwritten;
        if (m_mapUnwrittenCommand.Lookup(doc, unwritten))
        {
            m_mapUnwrittenCommand.RemoveKey(doc);
            vdbs::writeCurrentCommand(unwritten);
        }
    }
    else
    {
        m_mapLockedDocuments.SetAt(doc, count - 1);
    }
}

int VdBsCommandWatcherReactor::getDocumentLockNum(AcApDocument* doc)
{
    doc = documentOrCurrent(doc);
    int count = 0;
    if (doc == nullptr || !m_mapLockedDocuments.Lookup(doc, count))
        return 0;
    return count;
}

void VdBsCommandWatcherReactor::commandWillStart(const ACHAR* cmdStr)
{
    if (isSkipped(cmdStr))
        return;
    AcApDocument* doc = acDocManager->curDocument();
    if (doc == nullptr)
        return;
    beginLockDocument(nullptr, doc);
    if (getDocumentLockNum(doc) == 1)
        m_mapDocumentCommand.SetAt(doc, CString(cmdStr));
}

void VdBsCommandWatcherReactor::commandEnded(const ACHAR* cmdStr)
{
    endCommand(cmdStr, true);
}

void VdBsCommandWatcherReactor::commandCancelled(const ACHAR* cmdStr)
{
    endCommand(cmdStr, false);
}

void VdBsCommandWatcherReactor::commandFailed(const ACHAR* cmdStr)
{
    endCommand(cmdStr, false);
}

void VdBsCommandWatcherReactor::endCommand(const ACHAR* cmdStr, bool ended)
{
    if (isSkipped(cmdStr))
        return;
    AcApDocument* doc = acDocManager->curDocument();
    if (doc == nullptr)
        return;
    if (getDocumentLockNum(doc) == 1)
    {
        m_mapDocumentCommand.RemoveKey(doc);
        // Closing a viewport leaves undo in a state that UNDO Control None and back to All
        // resets.
        if (ended && std::wcscmp(cmdStr, L"VPCLOSE") == 0)
            acDocManager->sendStringToExecute(doc, L"_UNDO _C _N _UNDO _A ", true, false, false);
    }
    endLockDocument(doc);
}

// The name is taken out of the map before it is written: writing opens the record for change,
// which comes back here and must find nothing to write. When the record cannot be reached
// because the change under way holds it or a dictionary on its path open (a command adding an
// entry to the named objects dictionary), the name waits for the next change or, at the
// latest, for the end of the outermost level, instead of being lost.
void VdBsCommandWatcherReactor::objectOpenedForModify(const AcDbDatabase* db, const AcDbObject* /*object*/)
{
    AcApDocument* doc = acDocManager->document(db);
    if (doc == nullptr)
        return;
    CString name;
    if (m_mapDocumentCommand.Lookup(doc, name))
    {
        m_mapDocumentCommand.RemoveKey(doc);
        if (name.IsEmpty())
            return;
    }
    else if (m_mapUnwrittenCommand.Lookup(doc, name))
    {
        m_mapUnwrittenCommand.RemoveKey(doc);
    }
    else
    {
        return;
    }
    if (!vdbs::writeCurrentCommand(name))
        m_mapUnwrittenCommand.SetAt(doc, name);
}
