#pragma once
// CControlBar: a bar (a tool bar, a palette set) that sits in a frame window, docked as a child
// of the frame or floating in a small window of its own. The frame shows, hides and floats its
// bars (CFrameWnd::ShowControlBar, CFrameWnd::FloatControlBar); the bar style keeps the side
// the bar is aligned to and whether it floats.

#include "ui/CWnd.h"

// Bar styles: the sides a bar is aligned to, and floating.
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_FLOATING 0x0001L

class CFrameWnd;

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar() = default;
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }
    // Nonzero while the bar floats in a window of its own (FloatControlBar).
    BOOL IsFloating() const { return (m_dwStyle & CBRS_FLOATING) ? TRUE : FALSE; }

protected:
    DWORD m_dwStyle = 0;

private:
    friend class CFrameWnd;
    // Shows or hides the bar now; a show or hide still waiting is dropped.
    void showNow(BOOL show);
    // Shows or hides the bar when the event loop next runs, unless another call comes first.
    void showLater(BOOL show);
    void applyDelayedShow();

    int m_delayedShow = -1; // -1 nothing waits, else the show (1) or hide (0) to apply
    class QObject* m_delayGuard = nullptr;
};
