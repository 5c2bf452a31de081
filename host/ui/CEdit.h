#pragma once
// CEdit: a one-line edit (a multiline one with ES_MULTILINE). Every change of its text, by the
// user or by SetWindowText, sends EN_CHANGE; taking and losing the focus send EN_SETFOCUS and
// EN_KILLFOCUS. Before it paints, it asks its parent for its colours (WM_CTLCOLOREDIT, or
// WM_CTLCOLORSTATIC while read-only or disabled; see WinUser.h): its text takes the colour the
// parent sets in the context, its background the colour of the brush the parent answers.

#include "ui/CWnd.h"

class CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    // Selects characters start..end-1 (end -1: to the end of the text).
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    // Replaces the selection (or inserts at the caret).
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    // The most characters the user may type; 0 lifts the limit.
    void SetLimitText(UINT count);
    void LimitText(int count = 0) { SetLimitText(static_cast<UINT>(count)); }
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    int GetLineCount() const;
    void Clear();

protected:
    QWidget* CreateWidget(LPCTSTR className, DWORD style, QWidget* parent) override;
};
