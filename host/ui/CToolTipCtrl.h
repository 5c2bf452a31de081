#pragma once
// CToolTipCtrl: tips for windows or for rectangles of a window. A tool covering a whole
// window shows its tip when the mouse rests on the window; a rectangle's tip shows when a
// mouse move relayed with RelayEvent falls inside it. Deactivated, no tip shows.
//
// A rectangle's tip shows in the control's own window, a top-most tip window in the
// control's font (WM_SETFONT), its text broken into lines no wider than the maximum tip width
// (TTM_SETMAXTIPWIDTH; -1, the default, breaks nothing). Before the tip shows, the tool's window
// hears WM_NOTIFY TTN_SHOW (idFrom the tool's id, hwndFrom the control): answering 0 places the
// tip below and right of the mouse, a non-zero answer keeps the place the window gave it.

#include "ui/CWnd.h"

#include <vector>

#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
// A tool's text asked of its window each time the tip is to show: WM_NOTIFY TTN_NEEDTEXTW
// (ui/UiToolTipNotify.h) with the tool's id; an empty answer shows no tip.
#define LPSTR_TEXTCALLBACKW ((LPWSTR)(INT_PTR)-1)
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKW
#define TTN_SHOW (0U - 521U)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)

class CToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;

    // The tip window of `parent` (its owner); FALSE when it exists already.
    virtual BOOL Create(CWnd* parent, DWORD style = 0);
    using CWnd::Create;

    // A tool for the window (rect null: all of it) with the id; FALSE without a window.
    BOOL AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect = nullptr, UINT_PTR id = 0);
    void DelTool(CWnd* wnd, UINT_PTR id = 0);
    void UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id = 0);
    void GetText(CString& text, CWnd* wnd, UINT_PTR id = 0) const;
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    void Activate(BOOL activate);
    // Shows the tip of the rectangle tool under a relayed mouse move (hides it elsewhere).
    void RelayEvent(LPMSG msg);
    // The text of the tip shown now, empty when none.
    CString GetShownText() const { return m_shown; }
    // The widest a tip may be, in pixels (-1: no limit); answers the previous width.
    int SetMaxTipWidth(int width);
    int GetMaxTipWidth() const { return m_maxWidth; }

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    QWidget* CreateWidget(LPCTSTR className, DWORD style, QWidget* parent) override;
    // The tools go with the window.
    void PostNcDestroy() override;

private:
    struct Tool
    {
        CWnd* wnd;
        UINT_PTR id;
        CString text;
        bool callback; // the text is asked of the window (LPSTR_TEXTCALLBACK)
        bool whole;
        RECT rect;
    };
    Tool* find(CWnd* wnd, UINT_PTR id);
    void applyWholeTip(const Tool& tool) const;
    CString textOf(const Tool& tool);
    // Shows the text for the tool at the point (the tool window's client coordinates).
    void showTip(const Tool& tool, const CString& text, POINT at);
    void hideTip();

    std::vector<Tool> m_tools;
    bool m_active = true;
    CString m_shown;
    int m_maxWidth = -1;
};
