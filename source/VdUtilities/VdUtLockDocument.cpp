/*
 * Locks a document for the life of one object, with a process-wide map deciding which object does
 * the real work. The constructor either finds the document in the map and marks itself nested, or
 * locks it and records it there. The destructor undoes only what its own constructor did.
 */
#include "VdUtLockDocument.h"

#include "VdBsCommandWatcherReactor.h"

#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"

CMap<AcApDocument*, AcApDocument*, int, int> VdUtLockDocument::m_mapLockedDocuments;

VdUtLockDocument::VdUtLockDocument(AcApDocument* doc, AcAp::DocLockMode mode, const wchar_t* globalCmdName,
                                   const wchar_t* localCmdName, bool prompt)
    : m_document(doc != nullptr ? doc : acDocManagerPtr()->curDocument())
{
    int value = 0;
    if (m_mapLockedDocuments.Lookup(m_document, value))
    {
        m_nested = true;
        return;
    }
    if (acDocManagerPtr()->lockDocument(m_document, mode, globalCmdName, localCmdName, prompt) != Acad::eOk)
        return;
    // Set only after a successful lock, so a refused or nested object never unlocks.
    m_held = 1;
    m_mapLockedDocuments.SetAt(m_document, 1);
    VdBsCommandWatcherReactor::beginLockDocument(globalCmdName, m_document);
}

VdUtLockDocument::~VdUtLockDocument()
{
    if (m_held != 1)
        return;
    acDocManagerPtr()->unlockDocument(m_document);
    m_mapLockedDocuments.RemoveKey(m_document);
    VdBsCommandWatcherReactor::endLockDocument(m_document);
}

AcAp::DocLockMode VdUtLockDocument::lockMode() const
{
    int value = 0;
    // A nested object asks the map again on each call, since the outer lock may have ended
    // meanwhile.
    const bool inForce = m_held == 1 || (m_nested && m_mapLockedDocuments.Lookup(m_document, value));
    // The document may have been closed since an outer lock ended.
    if (!inForce || !acDocManagerPtr()->holds(m_document))
        return AcAp::kNotLocked;
    return m_document->myLockMode();
}
