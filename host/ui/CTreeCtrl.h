#pragma once
// CTreeCtrl: a tree of items with a text, a normal and a selected image and a data word each.
// The owner hears of selection changes (TVN_SELCHANGED, after TVN_SELCHANGING which it may
// refuse), of expanding and collapsing (TVN_ITEMEXPANDED) and of clicks (NM_CLICK, NM_DBLCLK),
// whether the user or the members made the change.
//
// Pressing the left button on an item and moving the mouse further than the drag distance
// tells the owner TVN_BEGINDRAG (itemNew the item, ptDrag the press point in client pixels),
// once per press.
//
// Mouse messages over the items reach the tree's own message map in its client coordinates;
// their default processing is the tree's own handling of the click. With TVS_HASLINES the tree
// draws dotted lines from each item to its parent and siblings, with TVS_HASBUTTONS a box with
// a plus or minus before each item that has children (both reach the root items only with
// TVS_LINESATROOT; style changes show at the next paint).
//
// Label editing: EditLabel shows an edit over the item's label with its text selected, once
// the owner did not refuse TVN_BEGINLABELEDIT (a non-zero answer refuses). Enter, or the edit
// losing the focus, ends the editing with the edited text; Escape cancels it. The owner then
// hears TVN_ENDLABELEDIT (pszText the edited text, null when cancelled); a non-zero answer
// makes the text the item's, 0 leaves the item as it is. With TVS_EDITLABELS a click on the
// label of the item that was selected already begins the editing once the double-click time
// has passed without a second click.
//
// Custom drawing (NM_CUSTOMDRAW with NMTVCUSTOMDRAW): before painting the tree asks its owner
// (CDDS_PREPAINT, no context); an answer with CDRF_NOTIFYITEMDRAW asks for each item
// (CDDS_ITEMPREPAINT, rc the item's whole row in client pixels, dwItemSpec the item), and an
// item answer with CDRF_NOTIFYPOSTPAINT gives the owner the row after the tree has painted it
// (CDDS_ITEMPOSTPAINT, hdc a context in client pixels). Items the owner draws are painted by
// the tree without selection or focus marks: the owner shows those itself.

#include "ui/CWnd.h"

VD_DECLARE_HANDLE(HTREEITEM);

class CEdit;
class CImageList;

#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_CHECKBOXES 0x0100
#define TVS_TRACKSELECT 0x0200
#define TVS_FULLROWSELECT 0x1000
#define TVS_NOTOOLTIPS 0x0080
#define TVS_NOHSCROLL 0x8000

#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFD)))

#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
#define TVE_TOGGLE 0x0003

#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009
#define TVGN_LASTVISIBLE 0x000A

#define TVIS_SELECTED 0x0002
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020

#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL | 0x0040)
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMBUTTON 0x0010
#define TVHT_ONITEMRIGHT 0x0020
#define TVHT_ONITEMSTATEICON 0x0040

#define TVIF_TEXT 0x0001
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008

#define TVSIL_NORMAL 0
#define TVSIL_STATE 2

#define TVN_FIRST (0U - 400U)
#define TVN_SELCHANGING (TVN_FIRST - 50)
#define TVN_SELCHANGED (TVN_FIRST - 51)
#define TVN_ITEMEXPANDING (TVN_FIRST - 54)
#define TVN_ITEMEXPANDED (TVN_FIRST - 55)
#define TVN_BEGINDRAG (TVN_FIRST - 56)
#define TVN_BEGINLABELEDIT (TVN_FIRST - 59)
#define TVN_ENDLABELEDIT (TVN_FIRST - 60)

#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001

struct TVITEMW
{
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};
typedef TVITEMW TVITEM;

struct NMTREEVIEW
{
    NMHDR hdr;
    UINT action;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};
typedef NMTREEVIEW* LPNMTREEVIEW;

// TVN_BEGINLABELEDIT and TVN_ENDLABELEDIT: the item; at the end, pszText is the edited text
// or null when the edit was cancelled.
struct NMTVDISPINFOW
{
    NMHDR hdr;
    TVITEM item;
};
typedef NMTVDISPINFOW NMTVDISPINFO;
typedef NMTVDISPINFOW* LPNMTVDISPINFO;

struct NMTVCUSTOMDRAW
{
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iLevel;
};
typedef NMTVCUSTOMDRAW* LPNMTVCUSTOMDRAW;

class CTreeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl() = default;
    ~CTreeCtrl() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    // Inserts under `parent` (TVI_ROOT: at the top) after `after` (TVI_FIRST, TVI_LAST,
    // TVI_SORT or a sibling); answers the item, null on failure.
    HTREEITEM InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    // Deletes the item and its children (TVI_ROOT: everything).
    BOOL DeleteItem(HTREEITEM item);
    BOOL DeleteAllItems();
    UINT GetCount() const;

    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    HTREEITEM GetFirstVisibleItem() const;
    // The item below in the shown tree (inside expanded items only), or null.
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const;
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
    BOOL ItemHasChildren(HTREEITEM item) const;

    HTREEITEM GetSelectedItem() const;
    BOOL SelectItem(HTREEITEM item);
    BOOL Expand(HTREEITEM item, UINT code);
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    // Sets the states of `mask` (TVIS_SELECTED marks the item selected without making it the
    // caret, so several items may carry it; TVIS_EXPANDED expands or collapses).
    BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
    // The item above in the shown tree, or null.
    HTREEITEM GetPrevVisibleItem(HTREEITEM item) const;
    // The last item of the shown tree (inside expanded items only), or null.
    HTREEITEM GetLastVisibleItem() const;
    BOOL EnsureVisible(HTREEITEM item);
    // Marks the item as the target of a drag (null: no item); the mark shows as the selection
    // colour and as TVIS_DROPHILITED. Answers TRUE.
    BOOL SelectDropTarget(HTREEITEM item);
    HTREEITEM GetDropHilightItem() const;

    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, LPCTSTR text);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
    CImageList* SetImageList(CImageList* images, int which);
    CImageList* GetImageList(int which) const;

    // The item's rectangle (with textOnly, of its text) in client pixels; FALSE when hidden.
    BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;
    // The item at the client point, with TVHT_ flags (TVHT_ONITEMBUTTON: in the indent column
    // of an item that has children, where its button is); null when none.
    HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;

    // Begins editing the item's label; answers the edit, null when the owner refused or the
    // item is not shown.
    CEdit* EditLabel(HTREEITEM item);
    // The edit of the label being edited, null when none is.
    CEdit* GetEditControl() const;
    // Ends the editing: cancelled (TRUE) or with the edited text (FALSE). FALSE when no label
    // was being edited.
    BOOL EndEditLabelNow(BOOL cancelWithoutSave);

    // WM_VSCROLL with SB_LINEUP or SB_LINEDOWN scrolls the tree by one item.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Enter and Escape in the label edit end its editing.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    QWidget* CreateWidget(LPCTSTR className, DWORD style, QWidget* parent) override;
    // The label edit losing the focus ends its editing.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void applyImages(HTREEITEM item);
    bool hasItem(HTREEITEM item) const;
    CEdit* m_labelEdit = nullptr; // made at the first editing, kept hidden in between
    HTREEITEM m_editItem = nullptr;
    CImageList* m_images = nullptr;
    CImageList* m_stateImages = nullptr;
};
