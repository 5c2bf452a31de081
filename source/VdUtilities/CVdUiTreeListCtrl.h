#pragma once
// CVdUiTreeListCtrl: a multi-column tree for the dialogs of the command modules. A header row of
// columns stands over a tree (CVdUiTreeChildCtrl) whose rows carry one text per column, each
// followed by a tab, in the tree item's own text. Cells can be disabled, carry an image and an
// image button, show a boolean as "Да"/"Нет" or as a pair of images, and be edited in place.
// The tree has no horizontal scroll bar of its own: the control scrolls header and tree
// together by moving them left. What the user does that the dialog must know is sent to the
// control's owner as the messages below; the widths and order of the columns are kept in the
// registry per dialog and control.

#include "VdUtilitiesExport.h"

#include "CVdUiTreeChildCtrl.h"

#include "ge/AcArray.h"
#include "ui/CDC.h"
#include "ui/CHeaderCtrl.h"
#include "ui/CImageList.h"
#include "ui/CScrollBar.h"
#include "ui/CStatic.h"

class CAdUiDialog;
class CToolTipCtrl;
class CVdUiTreeListCtrlComboEx;
class CVdUiTreeListCtrlEditEx;

// Messages to the owner. wParam of 151, 153 and 157 points to the cell (ListItem).
// A cell value changed by editing; lParam points to the new value (CString).
#define VDUI_TREELIST_VALUE_CHANGED (WM_USER + 151)
// A drop-down list cell is about to open; lParam points to the AcArray<ComboItem> to fill. The
// answer 1 means that the last entry holds the index of the entry to select.
#define VDUI_TREELIST_FILL_COMBO (WM_USER + 153)
// The Delete key in the tree; wParam is the selected row.
#define VDUI_TREELIST_DELETE_KEY (WM_USER + 154)
// The selection may have changed (a click on a row, a navigation key).
#define VDUI_TREELIST_SELECTION (WM_USER + 155)
// A click or double click on a row's state image.
#define VDUI_TREELIST_STATE_ICON (WM_USER + 156)
// A click in a cell's image button; lParam points to an empty CString.
#define VDUI_TREELIST_IMAGE_BUTTON (WM_USER + 157)

// A hit test of the control, in its client pixels.
struct VDTREELISTHITTESTINFO
{
    POINT pt;
    UINT flags;      // the tree's TVHT_ flags; TVHT_NOWHERE right of the last column
    HTREEITEM hItem;
    int iColumn;     // -1 for none
    int bOnImageButton;
};

class VD_UTILITIES_API CVdUiTreeListCtrl : public CStatic
{
    DECLARE_DYNCREATE(CVdUiTreeListCtrl)
public:
    // A cell: a row and a column.
    struct ListItem
    {
        HTREEITEM m_hItem = nullptr;
        int m_nColumn = -1;
        ListItem() = default;
        ListItem(HTREEITEM item, int column) : m_hItem(item), m_nColumn(column) {}
        bool operator==(const ListItem& other) const { return m_hItem == other.m_hItem && m_nColumn == other.m_nColumn; }
    };
    // One entry of a drop-down list: its text and its image (-1: none).
    struct ComboItem
    {
        CString m_text;
        int m_nImage = -1;
        bool operator==(const ComboItem& other) const { return m_text == other.m_text && m_nImage == other.m_nImage; }
    };

    // Column kinds.
    enum ColumnType : int
    {
        kText = 0,
        kList = 1,
        kBoolean = 3,
        kButton = 6,
    };
    static constexpr int kMaxColumns = 16;

    CVdUiTreeListCtrl();
    ~CVdUiTreeListCtrl() override;

    // A static window with empty text, then the child windows; 1.
    int Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CStatic::Create;
    // The image list (16 by 16), also the tree's normal image list.
    void Init();

    int InsertColumn(int column, LPCTSTR heading, int format, int width);
    void DeleteAllColumns();
    void SetColumnType(int column, int type, int editable);
    void SetColumnEditable(int column, int editable);
    void SetColumnWidth(int column, int width);
    void SetColumtDefaulImage(int column, int image);
    void SetColumtDefaulImageButon(int column, int image);
    // Column -1: all columns.
    void setTrueFalseImages(int trueImage, int falseImage, int column);
    // DrawEdge styles of the line under each row and right of each column.
    void setEgeType(UINT bottomEdge, UINT separatorEdge);
    int GetColumnCount() const;
    int GetItemCount() const;

    void SetItemText(HTREEITEM item, int column, LPCTSTR text);
    CString GetItemText(HTREEITEM item, int column) const;
    void SetItemData(HTREEITEM item, DWORD_PTR data);
    DWORD_PTR GetItemData(HTREEITEM item) const;

    HTREEITEM HitTest(CPoint point, UINT* flags = nullptr);
    HTREEITEM HitTest(VDTREELISTHITTESTINFO* info);
    void GetSelectedItem(ListItem& cell) const;

    void addDisableItem(const ListItem& cell);
    void addDisableItem(HTREEITEM item, int column) { addDisableItem(ListItem(item, column)); }
    void removeDisableItem(const ListItem& cell);
    void removeDisableItem(HTREEITEM item, int column) { removeDisableItem(ListItem(item, column)); }
    void removeAllDisableItems();
    int isItemEditable(HTREEITEM item, int column) const;
    void addImage(const ListItem& cell, int image);
    void addImage(HTREEITEM item, int column, int image) { addImage(ListItem(item, column), image); }
    void addImageButon(const ListItem& cell, int image);
    void addImageButon(HTREEITEM item, int column, int image) { addImageButon(ListItem(item, column), image); }
    void removeImage(HTREEITEM item, int column);
    void removeImageButon(HTREEITEM item, int column);
    int image(HTREEITEM item, int column) const;
    int imageButtonIndex(HTREEITEM item, int column) const;
    void setEmptyItemsAsDisabled();
    void setEmptyItemsAsDisabled(HTREEITEM item);
    void DeleteAllItems();
    void treeExpandAll();
    void treeCollapseAll();

    void SaveColumnOrder(CAdUiDialog* dialog, CString suffix);
    void LoadColumnOrder(CAdUiDialog* dialog, CString suffix);

    CHeaderCtrl& GetHeaderCtrl() { return m_header; }
    CVdUiTreeChildCtrl& GetTreeCtrl() { return m_tree; }
    CImageList& GetImageCtrl() { return m_images; }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    friend class CVdUiTreeChildCtrl;
    friend class CVdUiTreeListCtrlEditEx;
    friend class CVdUiTreeListCtrlComboEx;

    struct Column
    {
        int m_nWidth = 10;
        int m_nFormat = HDF_CENTER;
        int m_nType = kText;
        CString m_title;
        int m_bEditable = 1;
        int m_nTrueImage = -1;
        int m_nFalseImage = -1;
        int m_nDefaultImage = -1;
        int m_nDefaultImageButton = -1;
    };

    void PreSubclassWindow() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    virtual void Initialize();
    virtual void OnDraw(CDC*) {}

    void UpdateColumns();
    void RepositionControls();
    RECT GetItemRect(HTREEITEM item, int column);
    int StartEditItem();
    void SaveData(int how);
    void CancelData();

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar);
    void OnEnable(BOOL enable);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnKillFocus(CWnd* newWnd);
    LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);
    BOOL OnHeaderItemChanging(NMHDR* header, LRESULT* result);
    BOOL OnHeaderItemChanged(NMHDR* header, LRESULT* result);
    BOOL OnTreeCustomDraw(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

protected:
    CToolTipCtrl* m_pToolTip = nullptr;
    CHeaderCtrl m_header;
    CVdUiTreeChildCtrl m_tree;
    CScrollBar m_horzScroll;
    CImageList m_images;
    int m_nFirstColumnMin = 100;
    int m_nTotalWidth = 0;
    int m_nOffset = 0;
    int m_nHeaderHeight = 0;
    int m_nCellMargin = 0;
    UINT m_nBottomEdge = BDR_SUNKENINNER;
    UINT m_nSeparatorEdge = BDR_RAISEDINNER;
    int m_bSaving = 0;
    Column m_columns[kMaxColumns];
    AcArray<ListItem> m_disabled;
    AcArray<ListItem> m_imageButtons;
    AcArray<int> m_imageButtonIndices;
    AcArray<ListItem> m_cellImages;
    AcArray<int> m_cellImageIndices;
    CVdUiTreeListCtrlEditEx* m_pEdit = nullptr;
    CVdUiTreeListCtrlComboEx* m_pCombo = nullptr;

private:
    // The owner window the messages go to.
    LRESULT notifyOwner(UINT message, WPARAM wParam, LPARAM lParam);
    // Width of the tree's vertical scroll bar while it has a range, else 0.
    int verticalBarWidth() const;
    void drawRow(CDC* dc, HTREEITEM item, const RECT& row, UINT itemState);
    // The column's start (sum of the widths before it).
    int columnStart(int column) const;
    void closeEditors(bool commit);
};
