#pragma once
// CFrameWnd: a frame window (the main frame, a floating tool frame). Its modal state brackets
// the time another window runs modally: the frame takes no input from the first
// BeginModalState to the matching EndModalState. The brackets nest; only the outermost pair
// disables and enables the frame, and an EndModalState without a BeginModalState does nothing.

#include "ui/CControlBar.h"
#include "ui/CPoint.h"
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

    // Shows or hides the bar (a floating bar with its window); with `delay` the change is made
    // when the event loop next runs, and a later call without delay overrides it. A null bar
    // is left alone.
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    // Floats the bar in a window of its own, owned by this frame, whose top left corner is at
    // `point` (screen coordinates); the bar keeps its size and whether it is shown, and aligns
    // as `style` says (CBRS_ALIGN_TOP: lying, CBRS_ALIGN_LEFT: standing). A floating bar is
    // only moved. A null bar, or one without a window, is left alone.
    void FloatControlBar(CControlBar* bar, CPoint point, DWORD style = CBRS_ALIGN_TOP);

private:
    int m_cModalStack = 0;
    bool m_disabledForModal = false;
};
