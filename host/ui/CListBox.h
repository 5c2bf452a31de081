#pragma once
// CListBox: a list of texts, one selected (or several with LBS_MULTIPLESEL or LBS_EXTENDEDSEL).
// With LBS_NOTIFY a selection by the user sends LBN_SELCHANGE and a double click LBN_DBLCLK;
// the members change the selection silently. LBS_SORT keeps the items sorted; with
// LBS_OWNERDRAWFIXED or LBS_OWNERDRAWVARIABLE the owner paints them (and sizes them through
// WM_MEASUREITEM).

#include "ui/CWnd.h"

class CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    // The selected item of a single-selection list, LB_ERR when none.
    int GetCurSel() const;
    int SetCurSel(int index);
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    int FindString(int startAfter, LPCTSTR text) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int SelectString(int startAfter, LPCTSTR text);
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    // Multiple selection: one item's state, its change, the count and the selected indices.
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);
    int GetSelCount() const;
    int GetSelItems(int maxItems, LPINT items) const;
    int GetTopIndex() const;
    int SetTopIndex(int index);

protected:
    QWidget* CreateWidget(LPCTSTR className, DWORD style, QWidget* parent) override;
};
