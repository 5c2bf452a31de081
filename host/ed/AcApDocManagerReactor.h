#pragma once
// A reactor on the document manager (AcApDocManager::addReactor); not owned. Every event
// defaults to doing nothing. Events in the order of their slots.
//
// Lock changes: documentLockModeWillChange comes before a lock or an unlock, with the
// modes before and after and the command name given to the lock; a reactor may call veto()
// there to refuse a lock (an unlock cannot be refused), which is followed by
// documentLockModeChangeVetoed. documentLockModeChanged comes after the change.

#include "ed/AcAp.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

class AcApDocument;

class AcApDocManagerReactor : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcApDocManagerReactor);

    virtual void documentCreateStarted(AcApDocument* /*doc*/) {}
    virtual void documentCreated(AcApDocument* /*doc*/) {}
    virtual void documentToBeDestroyed(AcApDocument* /*doc*/) {}
    // The document and its database are gone; fileName was its file (empty when unsaved).
    virtual void documentDestroyed(const ACHAR* /*fileName*/) {}
    virtual void documentCreateCanceled(AcApDocument* /*doc*/) {}
    virtual void documentLockModeWillChange(AcApDocument* /*doc*/, AcAp::DocLockMode /*myCurrentMode*/,
                                            AcAp::DocLockMode /*myNewMode*/,
                                            AcAp::DocLockMode /*currentMode*/, const ACHAR* /*globalCmdName*/)
    {
    }
    virtual void documentLockModeChangeVetoed(AcApDocument* /*doc*/, const ACHAR* /*globalCmdName*/) {}
    virtual void documentLockModeChanged(AcApDocument* /*doc*/, AcAp::DocLockMode /*myPreviousMode*/,
                                         AcAp::DocLockMode /*myCurrentMode*/,
                                         AcAp::DocLockMode /*currentMode*/, const ACHAR* /*globalCmdName*/)
    {
    }
    virtual void documentBecameCurrent(AcApDocument* /*doc*/) {}
    virtual void documentToBeActivated(AcApDocument* /*doc*/) {}
    virtual void documentToBeDeactivated(AcApDocument* /*doc*/) {}
    virtual void documentActivationModified(bool /*newValue*/) {}
    virtual void documentActivated(AcApDocument* /*doc*/) {}

protected:
    AcApDocManagerReactor() = default;
    // Refuses the lock being announced by documentLockModeWillChange; eOk when called from
    // that event, eNotApplicable otherwise.
    Acad::ErrorStatus veto();
};
