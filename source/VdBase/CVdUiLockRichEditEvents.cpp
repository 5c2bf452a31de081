/*
 * Saves and clears a rich-edit event mask on construction and restores it on destruction, so the
 * control must outlive the lock.
 */
#include "CVdUiLockRichEditEvents.h"

#include "ui/CRichEditCtrl.h"

CVdUiLockRichEditEvents::CVdUiLockRichEditEvents(CRichEditCtrl* control)
    : m_control(control), m_savedMask(control->SetEventMask(0))
{
}

CVdUiLockRichEditEvents::~CVdUiLockRichEditEvents()
{
    m_control->SetEventMask(m_savedMask);
}
