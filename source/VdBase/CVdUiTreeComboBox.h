#pragma once
// A combo box whose drop-down is a tree (CVdUiTreeComboBoxDrop): a click, a double click or
// Alt+Down opens or closes the tree under the combo; the chosen item becomes the combo's only
// entry, with its text and images. The wheel moves the remembered choice among its siblings.
// Init must follow the creation of the window and precede the items.

#include "VdBaseExport.h"

#include "CVdUiTreeComboBoxDrop.h"

#include "ui/CComboBoxEx.h"

class VD_BASE_API CVdUiTreeComboBox : public CComboBoxEx
{
    DECLARE_DYNAMIC(CVdUiTreeComboBox)
public:
    CVdUiTreeComboBox() = default;
    ~CVdUiTreeComboBox() override;

    // Creates the tree with `style` as a popup; width and height of the drop-down (0 or less:
    // the combo's width, 300 pixels).
    void Init(int width, int height, UINT style);

    HTREEITEM insertItem(const CString& text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         DWORD_PTR data = 0);
    HTREEITEM insertItem(const CString& text, DWORD_PTR data = 0, HTREEITEM parent = TVI_ROOT);
    HTREEITEM getSelectedItem() const;
    DWORD_PTR getSelectedItemData() const;
    // Selects the item in the tree and shows it as the combo's entry.
    void setSelectedItem(HTREEITEM item);

    CVdUiTreeComboBoxDrop* GetTreeCtrl() { return &m_tree; }
    // Gives the list to the combo and to the tree; answers null.
    CImageList* SetImageList(CImageList* images, int which);
    CImageList* SetImageList(CImageList* images) { return SetImageList(images, TVSIL_NORMAL); }
    CImageList* GetImageList(UINT which) const;

    // Shows the tree under the combo.
    void displayTree();

    int getDroppedHeight() const { return m_droppedHeight; }
    void setDroppedHeight(int height) { m_droppedHeight = height; }
    int getDroppedWidth() const { return m_droppedWidth; }
    void setDroppedWidth(int width) { m_droppedWidth = width; }
    int isShowDrop() const { return m_dropShown; }
    void setIsShowDrop(int shown) { m_dropShown = shown; }
    int enableSelectFolder() const { return m_tree.IsSelectFolder(); }
    void setEnableSelectFolder(int enable) { m_tree.SetSelectFolder(enable); }

    BOOL PreTranslateMessage(MSG* msg) override;

    DECLARE_MESSAGE_MAP()

protected:
    void OnLButtonDblClk(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

private:
    CVdUiTreeComboBoxDrop m_tree;
    int m_droppedHeight = 50;
    int m_droppedWidth = 0;
    int m_dropShown = 0;
};
