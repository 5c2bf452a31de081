#pragma once
// CScrollBar: a scroll bar control. The user's line, page, thumb and end actions go to the
// owner as WM_HSCROLL or WM_VSCROLL (SBS_VERT) with the scroll code and, for the thumb, its
// position; the bar itself moves only when the owner sets its position, as in the window
// system.

#include "ui/CWnd.h"

class CScrollBar : public CWnd
{
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() = default;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE);
    void GetScrollRange(LPINT minPos, LPINT maxPos) const;
    // Kept inside the range (less the page); answers the previous position.
    int SetScrollPos(int pos, BOOL redraw = TRUE);
    int GetScrollPos() const;
    // The parts of SCROLLINFO its mask names: range, page, position.
    BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL) const;
    void ShowScrollBar(BOOL show = TRUE);

protected:
    QWidget* CreateWidget(LPCTSTR className, DWORD style, QWidget* parent) override;

private:
    void apply();
    int m_min = 0;
    int m_max = 100;
    UINT m_page = 0;
    int m_pos = 0;
};
