#pragma once
// A tree view of a folder hierarchy (VdBsFolder): folder items carry the data 0, the items of a
// folder the data -number. The user drags folders and items onto folders to move them (Ctrl:
// copy), renames them by editing their labels, and the tree scrolls and expands while dragging.
// Among the children of one item, folders come first and items after them, each group ordered
// by name without regard to case, and names are kept unique there by " (n)" suffixes. Moves and
// renames are carried into the bound root folder (SetRootFolder); without one the tree changes
// only itself.
//
// Copies are carried into the hierarchy by a derived class: CopyFolderData does nothing here,
// and a copy drop is refused (no-drop cursor, nothing changes) unless CanCopyItems answers TRUE.

#include "VdBaseExport.h"

#include "mfc/CStringArray.h"
#include "ui/CImageList.h"
#include "ui/CTreeCtrl.h"

class VdBsFolder;

class VD_BASE_API CVdUiTreeCtrl : public CTreeCtrl
{
    DECLARE_DYNAMIC(CVdUiTreeCtrl)
public:
    CVdUiTreeCtrl() = default;
    ~CVdUiTreeCtrl() override;

    // Folder icons (base module icons 3006 and 3007) and the drag cursors (2013 to 2015).
    virtual void InitImageList();
    // After an item of the bound hierarchy got a new name.
    virtual void OnItemNameChanged(UINT number, const CString& name);
    // After a right click selected the item.
    virtual void OnItemRightClick(HTREEITEM item, POINT screenPoint);
    // Carries a move (the dragged item `source`, its copy `newItem`) into the bound hierarchy.
    virtual void MoveFolderData(HTREEITEM source, HTREEITEM newItem);
    // Carries a copy into the bound hierarchy; nothing here (see CanCopyItems).
    virtual void CopyFolderData(HTREEITEM source, HTREEITEM newItem);
    // A folder (item data >= 0) takes drops.
    virtual BOOL CanDropOn(HTREEITEM dragItem, HTREEITEM target);
    virtual BOOL CanDrag(HTREEITEM item);
    // Every item but the root may be renamed.
    virtual BOOL CanEditLabel(HTREEITEM item);
    // Renames in the bound hierarchy and in the tree; nothing when a sibling has the name.
    virtual void RenameItem(HTREEITEM item, const wchar_t* newName);
    // Whether copy drops are taken: a class that carries copies in CopyFolderData says TRUE.
    virtual BOOL CanCopyItems() const { return FALSE; }

    void SetRootFolder(VdBsFolder* root) { m_rootFolder = root; }
    VdBsFolder* GetRootFolder() const { return m_rootFolder; }

    void FillFromFolder(VdBsFolder* folder, HTREEITEM parent);
    HTREEITEM AddFolder(HTREEITEM parent, CString& name);
    HTREEITEM AddItem(HTREEITEM parent, int number, CString& name, int image);
    // number := |item data|, name := the item's text, path := its ancestors' names, root
    // first; answers 0.
    int GetItemPath(HTREEITEM item, CStringArray& path, CString* name = nullptr, int* number = nullptr);
    BOOL HasChildNamed(HTREEITEM parent, const CString& name);
    // A copy of the item under newParent; with TVI_SORT its " (n)" suffix is dropped, its name
    // made unique and its sorted place taken.
    HTREEITEM CopyItem(HTREEITEM source, HTREEITEM newParent, HTREEITEM insertAfter);
    HTREEITEM CopyBranch(HTREEITEM source, HTREEITEM newParent, HTREEITEM insertAfter);
    void ResortItem(HTREEITEM item, const wchar_t* newName);

    // The name made unique among the parent's children by " (1)", " (2)", ...
    CString UniqueName(HTREEITEM parent, const CString& name);
    // Where an entry named `name` goes among the parent's children: the sibling to insert
    // after, TVI_FIRST or TVI_LAST.
    HTREEITEM SortedPlace(HTREEITEM parent, const CString& name, BOOL folder);
    // The name without a trailing " (n)", n > 0.
    static CString StripCopySuffix(const CString& name);

    HCURSOR GetMoveCursor() const { return m_moveCursor; }
    HCURSOR GetCopyCursor() const { return m_copyCursor; }
    HCURSOR GetNoDropCursor() const { return m_noDropCursor; }
    // The cursor the last drag step chose.
    HCURSOR GetDragCursor() const { return m_dragCursor; }
    BOOL IsDragging() const { return m_dragging; }
    int GetClosedFolderImage() const { return m_closedImage; }
    int GetOpenFolderImage() const { return m_openImage; }

    DECLARE_MESSAGE_MAP()

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void OnBeginDrag(NMHDR* header, LRESULT* result);
    void OnItemExpanded(NMHDR* header, LRESULT* result);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnRClick(NMHDR* header, LRESULT* result);

private:
    bool isFolder(HTREEITEM item) const;
    bool isInBranch(HTREEITEM item, HTREEITEM branch) const;
    void showCursor(HCURSOR cursor);
    VdBsFolder* folderAt(const CStringArray& path) const;

    VdBsFolder* m_rootFolder = nullptr;
    HCURSOR m_moveCursor = nullptr;
    HCURSOR m_copyCursor = nullptr;
    HCURSOR m_noDropCursor = nullptr;
    HCURSOR m_dragCursor = nullptr;
    CImageList m_images;
    int m_openImage = -1;
    int m_closedImage = -1;
    int m_itemImage = -1;
    HTREEITEM m_dragItem = nullptr;
    HTREEITEM m_dropTarget = nullptr;
    BOOL m_dragging = 0;
    UINT_PTR m_expandTimer = 0;
    POINT m_lastPoint{0, 0};
    UINT_PTR m_scrollTimer = 0;
    UINT m_scrollTicks = 0;
};
