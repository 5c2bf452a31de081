#pragma once
// CComboBox: a drop-down list (CBS_DROPDOWNLIST), or an edit with a list (CBS_DROPDOWN,
// CBS_SIMPLE). Choosing an item sends CBN_SELCHANGE; typing in the edit CBN_EDITCHANGE;
// opening and closing the list CBN_DROPDOWN and CBN_CLOSEUP; losing the focus CBN_KILLFOCUS. Selecting through the members
// sends nothing, as in the window system. With CBS_OWNERDRAWFIXED or CBS_OWNERDRAWVARIABLE the
// owner paints the items (WM_DRAWITEM, by default the combo box's DrawItem), the selected one
// in the closed box with ODS_COMBOBOXEDIT, and sizes them (WM_MEASUREITEM). CBS_SORT keeps
// the items sorted (AddString inserts in order). The edit of an editable box is a child
// window of its own (an edit, id 1001, the box's only child window), which a class may take
// over with SubclassWindow.

#include "ui/CWnd.h"

class CEdit;

class CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    ~CComboBox() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    // Index of the new item; CB_ERR when there is no window.
    int AddString(LPCTSTR text);
    // Inserts at the index (-1: at the end); answers the index or CB_ERR.
    int InsertString(int index, LPCTSTR text);
    // Answers the number of items left, or CB_ERR for a bad index.
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    // Selects the item (-1 clears the selection); CB_ERR for a bad index.
    int SetCurSel(int index);
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const;
    // The first item from after `startAfter` (-1: from the top) whose text begins with the text
    // (case-insensitive), or equals it; CB_ERR when none.
    int FindString(int startAfter, LPCTSTR text) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    // FindString, then selects it; answers the index or CB_ERR.
    int SelectString(int startAfter, LPCTSTR text);
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    int SetDroppedWidth(UINT width);
    int GetDroppedWidth() const;
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
    BOOL LimitText(int count);
    int SetItemHeight(int index, UINT height);
    int GetItemHeight(int index) const;

protected:
    QWidget* CreateWidget(LPCTSTR className, DWORD style, QWidget* parent) override;

private:
    CEdit* m_editWindow = nullptr; // the window of an editable box's edit, while it has one
};
