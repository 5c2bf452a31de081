#pragma once
// Keeps a rich-edit control quiet while it changes its own content: the constructor saves the
// control's event mask and clears it, the destructor puts the saved mask back. Nested locks
// each restore the mask they found.

#include "VdBaseExport.h"

#include "win/WinTypes.h"

class CRichEditCtrl;

class VD_BASE_API CVdUiLockRichEditEvents
{
public:
    explicit CVdUiLockRichEditEvents(CRichEditCtrl* control);
    virtual ~CVdUiLockRichEditEvents();
    CVdUiLockRichEditEvents(const CVdUiLockRichEditEvents&) = delete;
    CVdUiLockRichEditEvents& operator=(const CVdUiLockRichEditEvents&) = delete;

private:
    CRichEditCtrl* m_control;
    DWORD m_savedMask;
};
