#pragma once
// CFrameWnd: a frame window (the main frame, a floating tool frame). Its modal state brackets
// the time another window runs modally: the frame takes no input from the first
// BeginModalState to the matching EndModalState. The brackets nest; only the outermost pair
// disables and enables the frame, and an EndModalState without a BeginModalState does nothing.

#include "ui/CWnd.h"

class CFrameWnd : public CWnd
{
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override = default;

    // The outermost call disables the frame, when it is enabled then.
    virtual void BeginModalState();
    // The call matching the outermost BeginModalState enables the frame again, when that call
    // disabled it: a frame that was disabled already stays disabled.
    virtual void EndModalState();
    // Nonzero between the outermost BeginModalState and its EndModalState.
    BOOL InModalState() const;

private:
    int m_cModalStack = 0;
    bool m_disabledForModal = false;
};
