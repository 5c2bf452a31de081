#pragma once
// CToolTipCtrl: tips for windows or for rectangles of a window. A tool covering a whole
// window shows its tip when the mouse rests on the window; a rectangle's tip shows when a
// mouse move relayed with RelayEvent falls inside it. Deactivated, no tip shows.

#include "ui/CWnd.h"

#include <vector>

#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
// A tool's text asked of its window each time the tip is to show: WM_NOTIFY TTN_NEEDTEXTW
// (ui/UiToolTipNotify.h) with the tool's id; an empty answer shows no tip.
#define LPSTR_TEXTCALLBACKW ((LPWSTR)(INT_PTR)-1)
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKW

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

    std::vector<Tool> m_tools;
    bool m_active = true;
    CString m_shown;
};
