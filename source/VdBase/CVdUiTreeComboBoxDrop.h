#pragma once
// The drop-down of CVdUiTreeComboBox: a popup tree under the combo. Choosing an item (a click
// on its icon or label, or Enter) closes it, tells the dialog (WM_USER + 109, wParam the item)
// and shows the item in the combo; Escape and the loss of the focus close it without a choice.
// Items with children are chosen only by Enter unless folders may be selected.

#include "VdBaseExport.h"

#include "ui/CImageList.h"
#include "ui/CTreeCtrl.h"

// The message a chosen tree item sends to the dialog of its combo.
#define VDUI_TREECOMBO_CHOSEN (WM_USER + 109)

class CVdUiTreeComboBox;

class VD_BASE_API CVdUiTreeComboBoxDrop : public CTreeCtrl
{
    DECLARE_DYNAMIC(CVdUiTreeComboBoxDrop)
public:
    CVdUiTreeComboBoxDrop() = default;
    ~CVdUiTreeComboBoxDrop() override;

    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                          CWnd* parent, UINT id, void* param = nullptr);

    void Init(CVdUiTreeComboBox* owner) { m_combo = owner; }
    // Remembers the item to show selected at the next Display and to report when closing.
    BOOL SelectItem(HTREEITEM item);
    HTREEITEM GetChosenItem() const { return m_selected; }
    // Shows the tree in the screen rectangle.
    void Display(CRect rect);
    void HideAndInform();
    void Inform();
    // Expands or collapses the top-level items (deeper levels are not visited).
    void ExpandAll(UINT code);

    int IsSelectFolder() const { return m_selectFolder; }
    void SetSelectFolder(int enable) { m_selectFolder = enable; }

    BOOL PreTranslateMessage(MSG* msg) override;

    DECLARE_MESSAGE_MAP()

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnKillFocus(CWnd* newWnd);
    void OnDestroy();

private:
    // Where the chosen item goes: the dialog that owns the combo.
    CWnd* informTarget() const;

    CImageList m_images;
    int m_selectFolder = 0;
    HTREEITEM m_selected = nullptr;
    CVdUiTreeComboBox* m_combo = nullptr;
};
