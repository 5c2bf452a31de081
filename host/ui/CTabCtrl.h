#pragma once
// CTabCtrl: a row of tabs. The user's change of tab asks the owner first (TCN_SELCHANGING; a
// non-zero answer keeps the old tab) and then tells it (TCN_SELCHANGE); SetCurSel tells
// nobody, as in the window system.

#include "ui/CWnd.h"

#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_PARAM 0x0008

#define TCN_FIRST (0U - 550U)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)

struct TCITEMW
{
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
typedef TCITEMW TCITEM;

class CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    // Inserts before the index (past the end: appended); answers the index, -1 on failure.
    LONG InsertItem(int index, LPCTSTR text);
    LONG InsertItem(int index, TCITEM* item);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    int GetCurSel() const;
    // Answers the previous tab, -1 for a bad index.
    int SetCurSel(int index);
    BOOL GetItem(int index, TCITEM* item) const;
    BOOL SetItem(int index, TCITEM* item);
    BOOL GetItemRect(int index, LPRECT rect) const;
    // Between the control's rectangle and the page area under the tabs: larger FALSE gives the
    // page area of a control rectangle, TRUE the control rectangle of a page area.
    void AdjustRect(BOOL larger, LPRECT rect) const;

protected:
    QWidget* CreateWidget(LPCTSTR className, DWORD style, QWidget* parent) override;
};
