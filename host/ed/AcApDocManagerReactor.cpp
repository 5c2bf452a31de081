/*
 * Passes a reactor's refusal to the lock announcement in progress and turns the bool answer into a
 * status.
 */
#include "ed/AcApDocManagerReactor.h"

#include "ed/EdDocManagerEvents.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcApDocManagerReactor, AcRxObject);

Acad::ErrorStatus AcApDocManagerReactor::veto()
{
    return vdhost::vetoLockModeChange() ? Acad::eOk : Acad::eNotApplicable;
}
