/*
 * Shows a table whose rows are the items of a tree control, inside a static control that also
 * holds a header and a horizontal scroll bar. A tree item keeps its whole row as one text of
 * fields closed by tabs, and custom draw paints those fields under the header's columns. Widths
 * flow from the header into the column records and from there into layout, hit tests and drawing,
 * while disabled cells and cell images sit in side lists keyed by item and column. A click acts on
 * the column the tree holds as selected: it opens an edit or combo box over the cell or sends a
 * message to the owner. Closing an editor writes the new text into the row first and then tells
 * the owner.
 */
#include "CVdUiTreeListCtrl.h"

#include "CVdUiTreeListCtrlComboEx.h"
#include "CVdUiTreeListCtrlEditEx.h"
#include "VdBsSettingsRegistry.h"
#include "vdbsUiControls.h"
#include "vdutMessages.h"
#include "vdutNumbers.h"

#include "ui/CAdUiDialog.h"
#include "ui/CClientDC.h"
#include "ui/CFont.h"
#include "ui/CPaintDC.h"
#include "ui/CToolTipCtrl.h"
#include "ui/SysColors.h"

#include <algorithm>
#include <cwchar>
#include <vector>

IMPLEMENT_DYNCREATE(CVdUiTreeListCtrl, CStatic)

BEGIN_MESSAGE_MAP(CVdUiTreeListCtrl, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_ENABLE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_SETTINGCHANGE, &CVdUiTreeListCtrl::OnSettingChange)
END_MESSAGE_MAP()

namespace vdUiTreeList
{
// Texts of a boolean cell.
constexpr int kYesText = 1401;
constexpr int kNoText = 1402;
// The index of cell in a cell set, -1 when it is not there.
int findCell(const AcArray<CVdUiTreeListCtrl::ListItem>& cells, const CVdUiTreeListCtrl::ListItem& cell)
{
    return cells.findFrom(cell);
}

// Field `column` of a row text whose fields each end with a tab; empty past the last field.
CString rowField(const CString& row, int column)
{
    // Skips one tab for each column to the left. For the row "a\tb\t" and column 1, the tab at 1
    // makes start 2, the next tab is at 3, and the result is "b". Column 2 starts at 4, the length
    // of the row, and so is empty.
    int start = 0;
    for (int i = 0; i < column; ++i)
    {
        const int tab = row.Find(L'\t', start);
        if (tab < 0)
            return CString();
        start = tab + 1;
    }
    if (start >= row.GetLength())
        return CString();
    const int end = row.Find(L'\t', start);
    return end < 0 ? row.Mid(start) : row.Mid(start, end - start);
}

// Whether the row text has a field at `column`.
bool hasField(const CString& row, int column)
{
    // Tells a field that is there but empty from one that is not there, which rowField cannot do
    // as it returns an empty string for both. "a\t\t" counts 2 fields, so column 1 exists though
    // it is empty; "a\tb" counts one tab and one open field, also 2.
    int count = 0;
    for (int i = 0; i < row.GetLength(); ++i)
        if (row[i] == L'\t')
            ++count;
    // A row whose last field has no closing tab still has it.
    if (!row.IsEmpty() && row[row.GetLength() - 1] != L'\t')
        ++count;
    return column < count;
}
} // namespace vdUiTreeList

CVdUiTreeListCtrl::CVdUiTreeListCtrl()
{
    // The tree needs its way back to this list before its window exists, as Initialize creates
    // that window later.
    m_tree.m_pListCtrl = this;
}

CVdUiTreeListCtrl::~CVdUiTreeListCtrl()
{
    delete m_pToolTip;
}

int CVdUiTreeListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    CStatic::Create(L"", style, rect, parent, id);
    // Initialize may already have run from PreSubclassWindow while the window was being created;
    // its own guard turns this second call into a no-op.
    Initialize();
    return 1;
}

void CVdUiTreeListCtrl::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    Initialize();
}

void CVdUiTreeListCtrl::Initialize()
{
    // Runs its body once per window: it needs this control's handle for the children, and an
    // existing tree means the children are already there. Without the guard a second call would
    // create the children again and lose the first tool tip.
    if (m_tree.GetSafeHwnd() || !GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // The last argument is the child id. OnNotify tells the senders apart by these numbers, 2 for
    // the tree and 1 for the header, so they must change together.
    m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_NOHSCROLL | TVS_NOTOOLTIPS, client, this, 2);
    m_header.Create(WS_CHILD | WS_VISIBLE | HDS_FULLDRAG | HDS_BUTTONS, client, this, 1);
    m_horzScroll.Create(WS_CHILD | SBS_BOTTOMALIGN, client, this, 3);
    m_pToolTip = new CToolTipCtrl;
    m_pToolTip->Create(this, 0);
    if (CFont* font = m_tree.GetFont())
        m_header.SetFont(font);
    // The header works out its own height for the given area and returns it in place.cy. This
    // comes after SetFont because the height depends on the font, and before UpdateColumns because
    // the layout it triggers places the tree below that height.
    RECT area = client;
    WINDOWPOS place{};
    HDLAYOUT layout{&area, &place};
    m_header.Layout(&layout);
    m_nHeaderHeight = place.cy;
    m_nCellMargin = 2;
    m_nOffset = 0;
    UpdateColumns();
}

void CVdUiTreeListCtrl::Init()
{
    // Any earlier images are dropped and an empty list of 16 by 16 images takes their place, so
    // image indices set before this call have to be filled again.
    m_images.DeleteImageList();
    m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 3);
    m_tree.SetImageList(&m_images, TVSIL_NORMAL);
}

LRESULT CVdUiTreeListCtrl::notifyOwner(UINT message, WPARAM wParam, LPARAM lParam)
{
    // SendMessage returns only after the owner has handled the message, which is why callers may
    // pass pointers to local cells and strings. Without an owner the answer is 0, which
    // StartEditItem takes as no preselected combo entry.
    CWnd* owner = GetOwner();
    return owner ? owner->SendMessage(message, wParam, lParam) : 0;
}

// ---- Columns -----------------------------------------------------------------------------------

int CVdUiTreeListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width)
{
    // The column records are a fixed array of kMaxColumns, so both the index and the number of
    // header items are held within it.
    if (column < 0 || column >= kMaxColumns || GetColumnCount() >= kMaxColumns)
        return -1;
    HDITEM item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    item.cxy = width;
    CString text(heading ? heading : L"");
    item.pszText = text.GetBuffer();
    item.fmt = format;
    const int index = m_header.InsertItem(column, &item);
    text.ReleaseBuffer();
    Column& record = m_columns[column];
    record.m_nWidth = width;
    record.m_nFormat = format;
    record.m_title = heading ? heading : L"";
    // A new column starts as text, so SetColumnType has to be called after the insertion; a type
    // set earlier is overwritten here.
    record.m_nType = kText;
    UpdateColumns();
    return index;
}

void CVdUiTreeListCtrl::DeleteAllColumns()
{
    while (m_header.GetItemCount() > 0)
        m_header.DeleteItem(0);
    UpdateColumns();
}

void CVdUiTreeListCtrl::SetColumnType(int column, int type, int editable)
{
    if (column < 0 || column >= kMaxColumns)
        return;
    m_columns[column].m_nType = type;
    m_columns[column].m_bEditable = editable;
}

void CVdUiTreeListCtrl::SetColumnEditable(int column, int editable)
{
    if (column >= 0 && column < kMaxColumns)
        m_columns[column].m_bEditable = editable;
}

void CVdUiTreeListCtrl::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= kMaxColumns)
        return;
    Column& record = m_columns[column];
    record.m_nWidth = width;
    // A column that the header does not have yet keeps the width in its record only.
    if (column >= m_header.GetItemCount())
        return;
    // The header item is made again with the width, format and title of the record.
    m_header.DeleteItem(column);
    // The total width is not summed up again here. A caller that sets several widths, as
    // LoadColumnOrder does, calls UpdateColumns once at the end.
    HDITEM item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    item.cxy = width;
    CString text = record.m_title;
    item.pszText = text.GetBuffer();
    item.fmt = record.m_nFormat;
    m_header.InsertItem(column, &item);
    text.ReleaseBuffer();
}

void CVdUiTreeListCtrl::SetColumtDefaulImage(int column, int image)
{
    if (column >= 0 && column < kMaxColumns)
        m_columns[column].m_nDefaultImage = image;
}

void CVdUiTreeListCtrl::SetColumtDefaulImageButon(int column, int image)
{
    if (column >= 0 && column < kMaxColumns)
        m_columns[column].m_nDefaultImageButton = image;
}

void CVdUiTreeListCtrl::setTrueFalseImages(int trueImage, int falseImage, int column)
{
    // Column -1 stands for every column record, including those with no header item yet.
    for (int i = 0; i < kMaxColumns; ++i)
        if (column == -1 || column == i)
        {
            m_columns[i].m_nTrueImage = trueImage;
            m_columns[i].m_nFalseImage = falseImage;
        }
}

void CVdUiTreeListCtrl::setEgeType(UINT bottomEdge, UINT separatorEdge)
{
    m_nBottomEdge = bottomEdge;
    m_nSeparatorEdge = separatorEdge;
}

int CVdUiTreeListCtrl::GetColumnCount() const
{
    return m_header.GetItemCount();
}

int CVdUiTreeListCtrl::GetItemCount() const
{
    return static_cast<int>(m_tree.GetCount());
}

void CVdUiTreeListCtrl::UpdateColumns()
{
    // The header is the source of the widths: each one is copied into its record and summed up.
    // Widths of 100, 80 and 60 give a total of 240. The layout follows at once, because a new
    // total changes the scroll range and may force the offset back.
    m_nTotalWidth = 0;
    const int count = std::min(GetColumnCount(), static_cast<int>(kMaxColumns));
    for (int i = 0; i < count; ++i)
    {
        HDITEM item{};
        item.mask = HDI_WIDTH;
        m_header.GetItem(i, &item);
        m_columns[i].m_nWidth = item.cxy;
        m_nTotalWidth += item.cxy;
    }
    RepositionControls();
}

int CVdUiTreeListCtrl::columnStart(int column) const
{
    // Adds up the widths to the left of the column, in tree coordinates without the scroll offset.
    // With widths 100, 80 and 60, column 2 starts at 180, and passing the column count, 3, gives
    // the right end of the table, 240.
    int start = 0;
    for (int i = 0; i < column && i < kMaxColumns; ++i)
        start += m_columns[i].m_nWidth;
    return start;
}

int CVdUiTreeListCtrl::verticalBarWidth() const
{
    int low = 0, high = 0;
    m_tree.GetScrollRange(SB_VERT, &low, &high);
    // An empty scroll range means the tree shows no vertical bar, so no room is kept for one.
    return low == high ? 0 : GetSystemMetrics(SM_CXVSCROLL);
}

void CVdUiTreeListCtrl::RepositionControls()
{
    // Size messages can arrive before Initialize has created the children, and then there is
    // nothing to place.
    if (!m_tree.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    const int barWidth = verticalBarWidth();
    const int range = m_nTotalWidth + barWidth;
    int page = width;
    // Keeps the offset between 0 and the hidden width, also after columns shrink or the window
    // grows. With columns of 400, a vertical bar of 17 and a client width of 300, range is 417 and
    // the offset stops at 117. The outer max matters when everything fits and the difference is
    // negative.
    m_nOffset = std::max(std::min(m_nOffset, range - page), 0);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = range;
    info.nPage = static_cast<UINT>(std::max(page, 0));
    info.nPos = m_nOffset;
    m_horzScroll.SetScrollInfo(&info);
    // Scrolling moves the header and tree windows themselves to the left and widens them by the
    // same amount, so their right edge stays in place. With a client width of 300 and a position
    // of 50, the tree goes to -50 with a width of 350 and still ends at 300.
    int shift = 0;
    if (page < range)
    {
        shift = m_horzScroll.GetScrollPos();
        page += shift;
    }
    // The bar is hidden when all columns fit, and also when the window is too low to hold both the
    // header and the bar. Only a shown bar takes height away from the tree.
    const bool showBar = !(width >= range || height < barHeight + m_nHeaderHeight);
    m_horzScroll.ShowWindow(showBar ? SW_SHOWNA : SW_HIDE);
    m_header.MoveWindow(-shift, 0, page - barWidth, m_nHeaderHeight);
    m_tree.MoveWindow(-shift, m_nHeaderHeight, page, height - m_nHeaderHeight - (showBar ? barHeight : 0));
    m_horzScroll.MoveWindow(0, height - barHeight, width - barWidth, barHeight);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

// ---- Rows and cells ----------------------------------------------------------------------------

void CVdUiTreeListCtrl::SetItemText(HTREEITEM item, int column, LPCTSTR text)
{
    // The row is a single text, so changing one field means writing all of them again, one per
    // header column and each closed by a tab. With three columns, "a\tb\t" and "c" for column 2
    // become "a\tb\tc\t". Missing fields are filled in as empty, and fields beyond the last column
    // are dropped.
    if (!item)
        return;
    const CString row = m_tree.GetItemText(item);
    CString rebuilt;
    const int count = GetColumnCount();
    for (int i = 0; i < count; ++i)
    {
        rebuilt += i == column ? CString(text ? text : L"") : vdUiTreeList::rowField(row, i);
        rebuilt += L'\t';
    }
    m_tree.SetItemText(item, rebuilt);
}

CString CVdUiTreeListCtrl::GetItemText(HTREEITEM item, int column) const
{
    if (!item || column < 0)
        return CString();
    return vdUiTreeList::rowField(m_tree.GetItemText(item), column);
}

void CVdUiTreeListCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    m_tree.SetItemData(item, data);
}

DWORD_PTR CVdUiTreeListCtrl::GetItemData(HTREEITEM item) const
{
    return m_tree.GetItemData(item);
}

void CVdUiTreeListCtrl::GetSelectedItem(ListItem& cell) const
{
    cell.m_hItem = m_tree.GetSelectedItem();
    cell.m_nColumn = m_tree.GetSelectedColumn();
}

HTREEITEM CVdUiTreeListCtrl::HitTest(CPoint point, UINT* flags)
{
    VDTREELISTHITTESTINFO info{};
    info.pt = point;
    HTREEITEM item = HitTest(&info);
    if (flags)
        *flags = info.flags;
    return item;
}

HTREEITEM CVdUiTreeListCtrl::HitTest(VDTREELISTHITTESTINFO* info)
{
    if (!info)
        return nullptr;
    // The tree window is shifted left by the offset and lies below the header, so a point in this
    // control is moved by both to become a tree point. The columns are then compared in the same
    // unscrolled coordinates.
    const int x = info->pt.x + m_nOffset;
    UINT flags = 0;
    HTREEITEM item = m_tree.CTreeCtrl::HitTest(CPoint(x, info->pt.y - m_nHeaderHeight), &flags);
    info->hItem = item;
    info->flags = flags;
    info->iColumn = -1;
    info->bOnImageButton = 0;
    // Only the label and the space right of it belong to cells. On the indent, the expand button
    // or empty space the column stays -1.
    if (!(flags & (TVHT_ONITEMLABEL | TVHT_ONITEMRIGHT)))
        return item;
    int start = 0;
    const int count = std::min(GetColumnCount(), static_cast<int>(kMaxColumns));
    for (int i = 0; i < count; ++i)
    {
        const int width = m_columns[i].m_nWidth;
        // Both ends count, and the first match wins, so a shared border belongs to the column on
        // its left. With widths 100 and 80, x = 100 is column 0 and x = 101 is column 1.
        if (start <= x && x <= start + width)
        {
            info->iColumn = i;
            const int button = imageButtonIndex(item, i);
            int cx = 0, cy = 0;
            // The image button takes up the right end of the cell, one icon wide. For a column
            // from 100 to 180 and icons of 16, it is hit from x = 164 on.
            if (button >= 0 && m_images.GetIconSize(cx, cy) && x >= start + width - cx)
                info->bOnImageButton = 1;
            return item;
        }
        start += width;
    }
    // The point is on the row but right of the last column: the item is still returned, with the
    // flags set to nowhere and the column left at -1.
    info->flags = TVHT_NOWHERE;
    return item;
}

RECT CVdUiTreeListCtrl::GetItemRect(HTREEITEM item, int column)
{
    RECT rect{};
    m_tree.GetItemRect(item, &rect, TRUE);
    // Column 0 starts at the item's label, behind the indent, and the other columns at their own
    // left border. The result is turned from tree into client coordinates of this control, ready
    // for placing an editor. With widths 100 and 80 and an offset of 30, column 1 spans 100 to 180
    // in the tree and 70 to 150 here.
    const int right = columnStart(column + 1);
    if (column != 0)
        rect.left = right - m_columns[std::clamp(column, 0, kMaxColumns - 1)].m_nWidth;
    rect.right = right;
    rect.left -= m_nOffset;
    rect.right -= m_nOffset;
    rect.top += m_nHeaderHeight;
    rect.bottom += m_nHeaderHeight;
    return rect;
}

void CVdUiTreeListCtrl::addDisableItem(const ListItem& cell)
{
    // Removing the cell first keeps it in the list at most once. removeDisableItem deletes a
    // single match, so a duplicate would leave the cell disabled.
    removeDisableItem(cell);
    m_disabled.append(cell);
}

void CVdUiTreeListCtrl::removeDisableItem(const ListItem& cell)
{
    const int at = vdUiTreeList::findCell(m_disabled, cell);
    if (at >= 0)
        m_disabled.removeAt(at);
}

void CVdUiTreeListCtrl::removeAllDisableItems()
{
    m_disabled.removeAll();
}

int CVdUiTreeListCtrl::isItemEditable(HTREEITEM item, int column) const
{
    if (column < 0 || column >= kMaxColumns || !m_columns[column].m_bEditable)
        return 0;
    // Both conditions must hold: the column takes edits, and this one cell has not been disabled.
    return vdUiTreeList::findCell(m_disabled, ListItem(item, column)) < 0 ? 1 : 0;
}

void CVdUiTreeListCtrl::addImage(const ListItem& cell, int imageIndex)
{
    // The cells and their image indices are two arrays in step: position n in one belongs to
    // position n in the other. A known cell gets its index replaced instead of a second entry, so
    // a lookup cannot find an outdated one.
    const int at = vdUiTreeList::findCell(m_cellImages, cell);
    if (at >= 0)
    {
        m_cellImageIndices[at] = imageIndex;
        return;
    }
    m_cellImages.append(cell);
    m_cellImageIndices.append(imageIndex);
}

void CVdUiTreeListCtrl::addImageButon(const ListItem& cell, int imageIndex)
{
    const int at = vdUiTreeList::findCell(m_imageButtons, cell);
    if (at >= 0)
    {
        m_imageButtonIndices[at] = imageIndex;
        return;
    }
    m_imageButtons.append(cell);
    m_imageButtonIndices.append(imageIndex);
}

void CVdUiTreeListCtrl::removeImage(HTREEITEM item, int column)
{
    const int at = vdUiTreeList::findCell(m_cellImages, ListItem(item, column));
    if (at < 0)
        return;
    // Both arrays lose the same position, otherwise every later cell would show its neighbour's
    // image.
    m_cellImages.removeAt(at);
    m_cellImageIndices.removeAt(at);
}

void CVdUiTreeListCtrl::removeImageButon(HTREEITEM item, int column)
{
    const int at = vdUiTreeList::findCell(m_imageButtons, ListItem(item, column));
    if (at < 0)
        return;
    m_imageButtons.removeAt(at);
    m_imageButtonIndices.removeAt(at);
}

int CVdUiTreeListCtrl::image(HTREEITEM item, int column) const
{
    // An entry for the cell wins over the column's default, even when it is negative. Adding a
    // cell with index -1 therefore hides the default image, since drawing starts at index 0.
    const int at = vdUiTreeList::findCell(m_cellImages, ListItem(item, column));
    if (at >= 0)
        return m_cellImageIndices[at];
    return (column >= 0 && column < kMaxColumns) ? m_columns[column].m_nDefaultImage : -1;
}

int CVdUiTreeListCtrl::imageButtonIndex(HTREEITEM item, int column) const
{
    // Drawing and HitTest both ask here, so a button can be clicked in the cells where it is
    // painted, whether it comes from the cell or from the column default.
    const int at = vdUiTreeList::findCell(m_imageButtons, ListItem(item, column));
    if (at >= 0)
        return m_imageButtonIndices[at];
    return (column >= 0 && column < kMaxColumns) ? m_columns[column].m_nDefaultImageButton : -1;
}

void CVdUiTreeListCtrl::setEmptyItemsAsDisabled()
{
    const int count = GetColumnCount();
    // Root items and, depth first, all their descendants.
    std::vector<HTREEITEM> pending;
    for (HTREEITEM root = m_tree.GetRootItem(); root; root = m_tree.GetNextSiblingItem(root))
    {
        pending.push_back(root);
        while (!pending.empty())
        {
            HTREEITEM item = pending.back();
            pending.pop_back();
            for (int column = 0; column < count; ++column)
                if (GetItemText(item, column).IsEmpty())
                    addDisableItem(item, column);
            std::vector<HTREEITEM> children;
            for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child))
                children.push_back(child);
            // The children go in backwards because the next item is taken from the end. Children A
            // and B are stored as B, A, so A and everything below it is handled before B.
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
    }
}

void CVdUiTreeListCtrl::setEmptyItemsAsDisabled(HTREEITEM item)
{
    // Starts at column 1, so an empty label in column 0 stays enabled here, unlike in the overload
    // without an item, which checks column 0 too.
    const int count = GetColumnCount();
    for (int column = 1; column < count; ++column)
        if (GetItemText(item, column).IsEmpty())
            addDisableItem(item, column);
}

void CVdUiTreeListCtrl::DeleteAllItems()
{
    m_tree.m_nSelectedColumn = -1;
    m_tree.m_hSelectedItem = nullptr;
    m_tree.m_hAnchor = nullptr;
    m_tree.CTreeCtrl::DeleteItem(TVI_ROOT);
    m_tree.m_selection.removeAll();
    // These lists are keyed by item handle and have to go with the items. A later item that
    // happened to get the same handle would otherwise take over old images or a disabled state.
    m_disabled.removeAll();
    m_imageButtons.removeAll();
    m_imageButtonIndices.removeAll();
    m_cellImages.removeAll();
    m_cellImageIndices.removeAll();
}

void CVdUiTreeListCtrl::treeExpandAll()
{
    // Expanding an item puts its children next in the visible order, so the same walk then reaches
    // and expands them as well, level by level.
    for (HTREEITEM item = m_tree.GetFirstVisibleItem(); item; item = m_tree.GetNextVisibleItem(item))
        m_tree.Expand(item, TVE_EXPAND);
}

void CVdUiTreeListCtrl::treeCollapseAll()
{
    // Only root items are folded up. Items deeper down keep their own expanded state and show it
    // again when their root is opened.
    for (HTREEITEM root = m_tree.GetRootItem(); root; root = m_tree.GetNextSiblingItem(root))
        m_tree.Expand(root, TVE_COLLAPSE);
}

// ---- Column layout in the registry ---------------------------------------------------------------

void CVdUiTreeListCtrl::SaveColumnOrder(CAdUiDialog* dialog, CString suffix)
{
    CString key;
    if (!dialog || !dialog->GetDialogKey(key) || key.IsEmpty())
        return;
    CString path;
    // The control id keeps several lists of one dialog apart. A key "K", a suffix "S" and id 5
    // give "KS\TreeListCtrl_5". LoadColumnOrder has to build the same path to find the layout
    // again.
    path.Format(L"%s\\TreeListCtrl_%d", static_cast<LPCTSTR>(key + suffix), GetDlgCtrlID());
    const int count = std::min(GetColumnCount(), kMaxColumns);
    // The buffer has at least one element so that its pointer is usable with no columns; it is cut
    // back to the true count after the call. If the header gives no order, the columns are saved
    // in index order.
    std::vector<int> order(static_cast<size_t>(std::max(count, 1)));
    if (!m_header.GetOrderArray(order.data(), count))
        for (int i = 0; i < count; ++i)
            order[static_cast<size_t>(i)] = i;
    order.resize(static_cast<size_t>(std::max(count, 0)));
    std::vector<int> widths;
    for (int i = 0; i < count; ++i)
        widths.push_back(m_columns[i].m_nWidth);
    vdbsSaveColumnLayout(path, order, widths);
}

void CVdUiTreeListCtrl::LoadColumnOrder(CAdUiDialog* dialog, CString suffix)
{
    CString key;
    if (!dialog || !dialog->GetDialogKey(key) || key.IsEmpty())
        return;
    CString path;
    path.Format(L"%s\\TreeListCtrl_%d", static_cast<LPCTSTR>(key + suffix), GetDlgCtrlID());
    const int count = GetColumnCount();
    std::vector<int> order, widths;
    // The expected column count goes along with the request, and if loading fails the current
    // columns stay untouched.
    if (count > kMaxColumns || !vdbsLoadColumnLayout(path, count, order, widths))
        return;
    for (int i = 0; i < count; ++i)
        SetColumnWidth(i, widths[static_cast<size_t>(i)]);
    // The order comes after the widths because SetColumnWidth deletes and inserts header items,
    // which would disturb an order already set. UpdateColumns then brings the records and the
    // total width in line.
    m_header.SetOrderArray(count, order.data());
    UpdateColumns();
}

// ---- Notifications ---------------------------------------------------------------------------------

BOOL CVdUiTreeListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    // Callers may pass no result, so the handlers below get a local one and can write to it
    // unconditionally.
    LRESULT local = 0;
    if (!result)
        result = &local;
    if (header->idFrom == 1 && header->code == HDN_ITEMCHANGING)
        return OnHeaderItemChanging(header, result);
    if (header->idFrom == 1 && header->code == HDN_ITEMCHANGED)
        return OnHeaderItemChanged(header, result);
    if (header->idFrom == 2 && header->code == NM_CUSTOMDRAW)
        return OnTreeCustomDraw(header, result);
    // Opening or closing a branch can make the vertical scroll bar come or go, which changes the
    // width left for the columns. The notification still goes on to the parent afterwards.
    if (header->idFrom == 2 && header->code == TVN_ITEMEXPANDED)
        RepositionControls();
    // Everything else goes on to the parent as the list control's own notification.
    CWnd* parent = GetParent();
    if (!parent)
        return FALSE;
    // The sender's structure is changed in place so that the parent sees this control as the
    // source, and put back afterwards because it still belongs to the child that sent it.
    const NMHDR original = *header;
    header->hwndFrom = m_hWnd;
    header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    *result = parent->SendMessage(WM_NOTIFY, wParam, lParam);
    *header = original;
    return TRUE;
}

BOOL CVdUiTreeListCtrl::OnHeaderItemChanging(NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMHEADER*>(header);
    *result = 0;
    if (info->pitem && (info->pitem->mask & HDI_WIDTH))
    {
        const int width = info->pitem->cxy;
        // A result of 1 makes the header refuse the new width. Column 0 needs at least
        // m_nFirstColumnMin + 1. The others must be wider than the margin plus 17: with the margin
        // of 2 from Initialize, 19 is refused and 20 is accepted.
        const bool refused = info->iItem == 0 ? width < m_nFirstColumnMin + 1 : width <= m_nCellMargin + 17;
        if (refused)
            *result = 1;
    }
    return TRUE;
}

BOOL CVdUiTreeListCtrl::OnHeaderItemChanged(NMHDR*, LRESULT* result)
{
    UpdateColumns();
    m_tree.Invalidate();
    *result = 0;
    return TRUE;
}

BOOL CVdUiTreeListCtrl::OnTreeCustomDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
    // Each stage has to ask for the next one: the start of painting asks for item messages, and
    // each item asks for a call after it is painted. drawRow thus works on top of the tree's own
    // output, which shows the raw row text with its tabs.
    switch (draw->nmcd.dwDrawStage)
    {
    case CDDS_PREPAINT:
        *result = CDRF_NOTIFYITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT:
        *result = CDRF_NOTIFYPOSTPAINT;
        break;
    case CDDS_ITEMPOSTPAINT:
        if (CDC* dc = CDC::FromHandle(draw->nmcd.hdc))
            drawRow(dc, reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec), draw->nmcd.rc, draw->nmcd.uItemState);
        *result = 0;
        break;
    default:
        *result = 0;
        break;
    }
    return TRUE;
}

void CVdUiTreeListCtrl::drawRow(CDC* dc, HTREEITEM item, const RECT& row, UINT itemState)
{
    // Paints a whole row in layers, and later ones cover earlier ones: background, grid, grey
    // cells, highlight, column 0, then the other columns. The coordinates are those of the tree
    // window, which is itself shifted when scrolling, so m_nOffset plays no part here.
    if (row.right <= row.left || row.bottom <= row.top || !item)
        return;
    RECT label{};
    if (!m_tree.GetItemRect(item, &label, TRUE))
        return;
    const DWORD treeStyle = m_tree.GetStyle();
    const bool fullRow = (treeStyle & TVS_FULLROWSELECT) != 0;
    const bool selected = m_tree.IsItemSelected(item) != 0;
    const COLORREF background = GetSysColor(IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE);
    COLORREF labelColor = selected ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW);
    dc->FillSolidRect(&label, background);

    const int count = std::min(GetColumnCount(), static_cast<int>(kMaxColumns));
    // The grid: a line right of each column and one under the row.
    int x = 0;
    for (int i = 0; i < count; ++i)
    {
        x += m_columns[i].m_nWidth;
        // The rectangle runs from the left of the row to the column's right end, but only its
        // right side is drawn.
        RECT edge{row.left, row.top, x, row.bottom};
        dc->DrawEdge(&edge, m_nSeparatorEdge, BF_RIGHT);
    }
    RECT bottom = row;
    dc->DrawEdge(&bottom, m_nBottomEdge, BF_BOTTOM);

    const CString row0 = m_tree.GetItemText(item);
    const CString text0 = vdUiTreeList::rowField(row0, 0);
    RECT measure{0, 0, 0, 0};
    dc->DrawText(text0, &measure, DT_CALCRECT | DT_NOPREFIX);
    // Shrinks the label to its text plus 4, but never beyond 4 short of the first column's end.
    // With the label at 20, a text width of 50 and a column of 100 it ends at 74; a text of 90
    // would reach 114 and is cut to 96.
    label.right = std::min(label.left + (measure.right - measure.left) + 4, m_columns[0].m_nWidth - 4);
    // When the indent already passes the end of column 0, no label is left. Setting both colours
    // equal is the sign for no highlight that the later tests look for.
    if (label.right - label.left < 0)
        labelColor = background;

    // Cells that take no edits are grey.
    for (int i = 1; i < count; ++i)
        if (!m_columns[i].m_bEditable || vdUiTreeList::findCell(m_disabled, ListItem(item, i)) >= 0)
        {
            const int start = columnStart(i);
            // Leaves out the top line and the last 2 units on the right so that the grid drawn
            // before stays visible.
            RECT cell{start, row.top + 1, start + m_columns[i].m_nWidth - 2, row.bottom};
            dc->FillSolidRect(&cell, RGB(240, 240, 240));
        }

    if (labelColor != background)
    {
        // Filled after the grey cells, so that with full row selection the highlight runs over
        // them to the end of the last column.
        RECT marked = label;
        if (fullRow)
            marked.right = columnStart(count);
        dc->FillSolidRect(&marked, labelColor);
        if (itemState & CDIS_FOCUS)
            dc->DrawFocusRect(&marked);
    }

    // Column 0 in an underlined font when the tree tracks the mouse.
    CFont underlined;
    CFont* normal = m_tree.GetFont();
    CFont* previousFont = nullptr;
    bool underline = false;
    if ((treeStyle & TVS_TRACKSELECT) && itemState != 0 && normal)
    {
        LOGFONT logFont{};
        normal->GetLogFont(&logFont);
        logFont.lfUnderline = TRUE;
        if (underlined.CreateFontIndirect(&logFont))
        {
            previousFont = dc->SelectObject(&underlined);
            underline = true;
        }
    }

    int imageWidth = 0, imageHeight = 0;
    const bool haveImages = m_images.GetSafeHandle() && m_images.GetIconSize(imageWidth, imageHeight);
    RECT textRect = label;
    textRect.left += 2;
    textRect.right -= 2;
    textRect.top += 1;
    textRect.bottom -= 1;
    dc->SetBkMode(TRANSPARENT);
    // The highlight text colour is used only when the highlight was really painted; otherwise the
    // text could not be read against the plain background.
    dc->SetTextColor(GetSysColor(selected && labelColor != background ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const int image0 = image(item, 0);
    if (haveImages && image0 >= 0)
    {
        m_images.Draw(dc, image0, POINT{textRect.left, textRect.top}, ILD_NORMAL);
        textRect.left += imageWidth;
    }
    const int button0 = imageButtonIndex(item, 0);
    if (haveImages && button0 >= 0)
    {
        // The button sits at the right end of column 0, and the text stops before it. With a width
        // of 100 and images of 16 the button starts at 83 and the text ends at 82 at the latest.
        m_images.Draw(dc, button0, POINT{m_columns[0].m_nWidth - imageWidth - 1, textRect.top}, ILD_NORMAL);
        textRect.right = std::min(textRect.right, static_cast<LONG>(m_columns[0].m_nWidth - imageWidth - 2));
    }
    dc->DrawText(text0, &textRect, DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);

    if (IsWindowEnabled() && !fullRow)
        dc->SetTextColor(GetSysColor(COLOR_MENUTEXT));
    // Without full row selection the underline belongs to column 0 alone. With it, the font stays
    // selected for all columns and is taken out at the end, before the underlined font object is
    // destroyed.
    if (underline && !fullRow)
    {
        dc->SelectObject(previousFont);
        underline = false;
    }

    // The other columns: images and texts, then image buttons and boolean images.
    for (int pass = 0; pass < 2; ++pass)
    {
        // The second round paints buttons and boolean images over the texts of the first, so a
        // long text cannot cover them.
        for (int i = 1; i < count; ++i)
        {
            const int start = columnStart(i);
            const CString text = vdUiTreeList::rowField(row0, i);
            const int cellImage = image(item, i);
            const int cellButton = imageButtonIndex(item, i);
            if (!vdUiTreeList::hasField(row0, i) && cellImage < 0 && cellButton < 0)
                continue;
            RECT cell{start + m_nCellMargin + 1, label.top + 1, start + m_columns[i].m_nWidth - 3, label.bottom - 1};
            // A column too narrow for its margins has no room to draw in.
            if (cell.left < 0 || cell.right < 0 || cell.right - cell.left <= 0)
                continue;
            const Column& column = m_columns[i];
            const bool pairOfImages = column.m_nTrueImage >= 0 && column.m_nFalseImage >= 0;
            // A cell image stands in the middle only when nothing shares the cell with it; next to
            // a text or a button it moves to the left.
            const bool centred = text.IsEmpty() && cellButton < 0;
            const int centreX = (cell.left + cell.right - m_nCellMargin) / 2 - imageWidth / 2;
            if (pass == 1)
            {
                if (haveImages && cellButton >= 0)
                    m_images.Draw(dc, cellButton, POINT{cell.right - imageWidth, cell.top}, ILD_NORMAL);
                if (haveImages && column.m_nType == kBoolean && pairOfImages && (text == L"0" || text == L"1"))
                {
                    const int shown = text == L"1" ? column.m_nTrueImage : column.m_nFalseImage;
                    const int left = (text.IsEmpty() && cellButton < 0) ? centreX : cell.left;
                    m_images.Draw(dc, shown, POINT{left, cell.top}, ILD_NORMAL);
                }
                continue;
            }
            if (haveImages && cellImage >= 0)
            {
                m_images.Draw(dc, cellImage, POINT{centred ? centreX : cell.left, cell.top}, ILD_NORMAL);
                cell.left += imageWidth + 4;
            }
            CString shown = text;
            // With both images set, the second round shows the value and no text is drawn.
            // Otherwise a word is shown, and only "0" reads as no.
            if (column.m_nType == kBoolean)
                shown = pairOfImages ? CString() : vdutLoadString(text == L"0" ? vdUiTreeList::kNoText : vdUiTreeList::kYesText);
            if (cellButton >= 0)
                cell.right -= imageWidth;
            UINT format = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
            if (column.m_nFormat & HDF_RIGHT)
                format |= DT_RIGHT;
            else if (column.m_nFormat & HDF_CENTER)
                format |= DT_CENTER;
            if (!shown.IsEmpty())
                dc->DrawText(shown, &cell, format);
        }
    }
    if (underline)
        dc->SelectObject(previousFont);
}

// ---- Window messages -------------------------------------------------------------------------------

void CVdUiTreeListCtrl::OnPaint()
{
    // The paint object is needed even when nothing is drawn, since it marks the window as painted.
    // Returning before it exists would make the paint message come again and again.
    CPaintDC dc(this);
    // The corner between the two scroll bars.
    const int barWidth = verticalBarWidth();
    if (barWidth == 0)
        return;
    CRect client;
    GetClientRect(&client);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    dc.FillSolidRect(client.right - barWidth, client.bottom - barHeight, barWidth, barHeight, GetSysColor(COLOR_BTNFACE));
}

BOOL CVdUiTreeListCtrl::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without painting it, which avoids flicker behind the child
    // windows.
    return TRUE;
}

void CVdUiTreeListCtrl::OnSize(UINT, int, int)
{
    RepositionControls();
}

void CVdUiTreeListCtrl::OnHScroll(UINT code, UINT pos, CScrollBar*)
{
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    // The same limit as in RepositionControls: columns of 400, a bar of 17 and a width of 300
    // allow 117. It is negative when everything fits, and the clamp below then gives 0.
    const int maximum = m_nTotalWidth + verticalBarWidth() - width;
    int offset = m_nOffset;
    switch (code)
    {
    case SB_LINELEFT: offset -= 15; break;
    case SB_LINERIGHT: offset += 15; break;
    case SB_PAGELEFT: offset -= width; break;
    case SB_PAGERIGHT: offset += width; break;
    case SB_THUMBTRACK: offset = static_cast<int>(pos); break;
    case SB_LEFT: offset = 0; break;
    case SB_RIGHT: offset = maximum; break;
    // Other codes, such as the end of scrolling, change nothing.
    default: return;
    }
    offset = std::max(std::min(offset, maximum), 0);
    if (offset == m_nOffset)
        return;
    m_nOffset = offset;
    if (m_pEdit)
    {
        // An open edit box travels with its cell. GetItemRect subtracts m_nOffset, so the new
        // offset has to be stored before this.
        const RECT cell = GetItemRect(m_pEdit->m_hItem, m_pEdit->m_nColumn);
        m_pEdit->MoveWindow(&cell);
    }
    if (m_pCombo)
    {
        // A combo box is closed instead of moved, and its choice is not written to the row. The
        // pointer is cleared first so that SaveData no longer finds it.
        CVdUiTreeListCtrlComboEx* combo = m_pCombo;
        m_pCombo = nullptr;
        combo->ShowWindow(SW_HIDE);
        combo->PostMessage(WM_CLOSE);
    }
    m_horzScroll.SetScrollPos(m_nOffset);
    RepositionControls();
}

void CVdUiTreeListCtrl::OnEnable(BOOL enable)
{
    m_header.EnableWindow(enable);
    m_tree.EnableWindow(enable);
    m_horzScroll.EnableWindow(enable);
}

void CVdUiTreeListCtrl::OnMouseMove(UINT flags, CPoint point)
{
    CStatic::OnMouseMove(flags, point);
    if (!m_pToolTip || !m_header.GetSafeHwnd())
        return;
    // The header's tip follows the column under the mouse.
    CPoint inHeader = point;
    ClientToScreen(&inHeader);
    m_header.ScreenToClient(&inHeader);
    const int count = m_header.GetItemCount();
    for (int i = 0; i < count && i < kMaxColumns; ++i)
    {
        RECT rect{};
        if (!m_header.GetItemRect(i, &rect) || inHeader.x < rect.left || inHeader.x >= rect.right ||
            inHeader.y < rect.top || inHeader.y >= rect.bottom)
            continue;
        CString current;
        m_pToolTip->GetText(current, &m_header);
        // The tool is registered again only when the title differs, not on every mouse move within
        // the same column.
        if (current != m_columns[i].m_title)
        {
            m_pToolTip->DelTool(&m_header);
            m_pToolTip->AddTool(&m_header, m_columns[i].m_title);
        }
        return;
    }
}

void CVdUiTreeListCtrl::OnKillFocus(CWnd* newWnd)
{
    CStatic::OnKillFocus(newWnd);
}

LRESULT CVdUiTreeListCtrl::OnSettingChange(WPARAM, LPARAM)
{
    return Default();
}

BOOL CVdUiTreeListCtrl::PreTranslateMessage(MSG* msg)
{
    if (m_pToolTip && msg)
    {
        m_pToolTip->RelayEvent(msg);
        // Moves over the header go to the header's window and would not reach OnMouseMove here.
        // They are sent on in this control's coordinates, so that the tip can follow the column.
        if (msg->message == WM_MOUSEMOVE && msg->hwnd == m_header.GetSafeHwnd())
        {
            CPoint point(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
            m_header.ClientToScreen(&point);
            ScreenToClient(&point);
            SendMessage(WM_MOUSEMOVE, msg->wParam, MAKELPARAM(point.x, point.y));
        }
    }
    return CStatic::PreTranslateMessage(msg);
}

// ---- Editing -----------------------------------------------------------------------------------------

void CVdUiTreeListCtrl::OnLButtonDown(UINT flags, CPoint)
{
    // The click position is not looked at: the tree must have set its selected column and the
    // image button flag before this is called.
    const int column = m_tree.m_nSelectedColumn;
    if (column != 0)
    {
        // An open editor is saved and closed before the new cell starts its own. With no column
        // selected, -1, the save still happens and StartEditItem then returns without opening
        // anything.
        SaveData(0);
        StartEditItem();
    }
    else if (m_tree.m_bOnImageButton)
    {
        ListItem cell(m_tree.GetSelectedItem(), 0);
        CString empty;
        notifyOwner(VDUI_TREELIST_IMAGE_BUTTON, reinterpret_cast<WPARAM>(&cell), reinterpret_cast<LPARAM>(&empty));
    }
    else if (flags == 9999)
        StartEditItem();
    if (m_pEdit)
        m_pEdit->SetFocus();
    else if (m_pCombo)
        m_pCombo->SetFocus();
}

void CVdUiTreeListCtrl::OnLButtonDblClk(UINT, CPoint)
{
    // An editor that is already open is kept and only gets the focus back, so its unsaved text
    // survives the double click.
    if (!m_pEdit && !m_pCombo)
        StartEditItem();
    if (m_pEdit)
        m_pEdit->SetFocus();
    else if (m_pCombo)
        m_pCombo->SetFocus();
}

int CVdUiTreeListCtrl::StartEditItem()
{
    const int column = m_tree.m_nSelectedColumn;
    // This is the only case that returns 0. A return of 1 does not mean that an editor was opened:
    // cells that take no edits and failed creations return it too.
    if (column < 0 || column >= kMaxColumns)
        return 0;
    HTREEITEM item = m_tree.GetSelectedItem();
    ListItem cell(item, column);
    // Tested before the edit check, so image buttons also work in cells that cannot be edited.
    if (m_tree.m_bOnImageButton)
    {
        CString empty;
        notifyOwner(VDUI_TREELIST_IMAGE_BUTTON, reinterpret_cast<WPARAM>(&cell), reinterpret_cast<LPARAM>(&empty));
        return 1;
    }
    if (!item || !isItemEditable(item, column))
        return 1;
    const RECT rect = GetItemRect(item, column);
    const Column& record = m_columns[column];
    switch (record.m_nType)
    {
    case kText:
    {
        // At most one editor is open at a time, so the previous one is saved and closed before its
        // pointer is replaced.
        if (m_pEdit || m_pCombo)
            SaveData(0);
        auto* edit = new CVdUiTreeListCtrlEditEx;
        edit->m_hItem = item;
        edit->m_nColumn = column;
        if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, this, 0))
        {
            // m_pEdit is set only after the window exists, so a failed creation leaves no pointer
            // behind to the deleted object.
            delete edit;
            return 1;
        }
        m_pEdit = edit;
        edit->SetText(GetItemText(item, column));
        break;
    }
    case kList:
    {
        AcArray<ComboItem> entries(0, 8);
        const LRESULT answer =
            notifyOwner(VDUI_TREELIST_FILL_COMBO, reinterpret_cast<WPARAM>(&cell), reinterpret_cast<LPARAM>(&entries));
        int selected = 0;
        if (answer == 1 && !entries.isEmpty())
        {
            // An answer of 1 means that the last entry is not a choice but the number of the one
            // to select. Entries "A", "B", "C" and "2" leave three choices with "C" selected. A
            // text that is no number gives 0, the first entry.
            selected = static_cast<int>(std::wcstol(entries.last().m_text.GetString(), nullptr, 10));
            entries.removeLast();
        }
        // Returns before SaveData, so an editor that is open elsewhere stays open when there is
        // nothing to choose from.
        if (entries.isEmpty())
            return 1;
        if (m_pEdit || m_pCombo)
            SaveData(0);
        RECT dropped = rect;
        // The height given to a combo box at creation includes its dropped list, so the cell's
        // height alone would leave no room for the entries.
        dropped.bottom += 300;
        auto* combo = new CVdUiTreeListCtrlComboEx;
        combo->m_hItem = item;
        combo->m_nColumn = column;
        if (!combo->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL, dropped, this, 0))
        {
            delete combo;
            return 1;
        }
        m_pCombo = combo;
        bool anyImage = false;
        for (int i = 0; i < entries.length(); ++i)
        {
            COMBOBOXEXITEM entry{};
            entry.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
            entry.iItem = i;
            CString text = entries[i].m_text;
            entry.pszText = text.GetBuffer();
            entry.iImage = entries[i].m_nImage;
            entry.iSelectedImage = entries[i].m_nImage;
            combo->InsertItem(&entry);
            text.ReleaseBuffer();
            anyImage = anyImage || entries[i].m_nImage != -1;
        }
        if (anyImage && m_images.GetSafeHandle())
            combo->SetImageList(&m_images);
        // The dropped list is as wide as its widest entry.
        int widest = 0;
        {
            // The combo's own font has to be selected for measuring, as the device context starts
            // with another one. It is put back before the context is released at the end of this
            // block.
            CClientDC dc(combo);
            CFont* font = combo->GetFont();
            CFont* previous = font ? dc.SelectObject(font) : nullptr;
            TEXTMETRIC metrics{};
            dc.GetTextMetrics(&metrics);
            for (int i = 0; i < entries.length(); ++i)
                widest = std::max(widest, static_cast<int>(dc.GetTextExtent(entries[i].m_text).cx + metrics.tmAveCharWidth));
            if (previous)
                dc.SelectObject(previous);
        }
        // Adds room for the borders and a scroll bar. A widest text of 120, edges of 2 and a bar
        // of 17 give 141, and images 16 wide make it 157.
        widest += 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
        int cx = 0, cy = 0;
        if (combo->GetImageList() && combo->GetImageList()->GetImageCount() > 0 && combo->GetImageList()->GetIconSize(cx, cy))
            widest += cx;
        combo->SetDroppedWidth(static_cast<UINT>(widest));
        combo->SetCurSel(selected);
        combo->ShowDropDown(TRUE);
        break;
    }
    case kBoolean:
        if (record.m_nTrueImage >= 0 && record.m_nFalseImage >= 0)
        {
            // "1" turns into "0", and any other text into "1". Only the owner receives the new
            // value: the row keeps its old text until someone stores it, whereas a closed editor
            // writes the row itself. A boolean column without both images does not react to the
            // click.
            CString value = GetItemText(item, column) == L"1" ? L"0" : L"1";
            notifyOwner(VDUI_TREELIST_VALUE_CHANGED, reinterpret_cast<WPARAM>(&cell), reinterpret_cast<LPARAM>(&value));
        }
        break;
    case kButton:
    {
        CString empty;
        notifyOwner(VDUI_TREELIST_VALUE_CHANGED, reinterpret_cast<WPARAM>(&cell), reinterpret_cast<LPARAM>(&empty));
        break;
    }
    default:
        break;
    }
    return 1;
}

void CVdUiTreeListCtrl::closeEditors(bool commit)
{
    // An editor is forgotten before its window goes, so that the focus it loses on the way
    // reaches no list any more; its window closes through the message queue, after the
    // message that closed it (a key, a focus change) is done with it.
    const auto caretStep = [this]() {
        if (m_tree.GetStyle() & TVS_SHOWSELALWAYS)
        {
            HTREEITEM selected = m_tree.GetSelectedItem();
            // Selects the current item again, so that the tree shows its selection once the editor
            // is gone.
            m_tree.SelectItem(selected);
            if (selected)
                m_tree.SetItemState(selected, TVIS_SELECTED, TVIS_SELECTED);
        }
    };
    if (CVdUiTreeListCtrlEditEx* edit = m_pEdit)
    {
        m_pEdit = nullptr;
        if (commit && edit->IsChanged())
        {
            CString text;
            edit->GetWindowText(text);
            // The row is written before the owner is told, so an owner that reads the cell while
            // handling the message finds the new text. If nothing changed, or the edit is
            // cancelled, neither happens.
            SetItemText(edit->m_hItem, edit->m_nColumn, text);
            ListItem cell(edit->m_hItem, edit->m_nColumn);
            notifyOwner(VDUI_TREELIST_VALUE_CHANGED, reinterpret_cast<WPARAM>(&cell), reinterpret_cast<LPARAM>(&text));
        }
        edit->ShowWindow(SW_HIDE);
        edit->PostMessage(WM_CLOSE);
        caretStep();
    }
    if (CVdUiTreeListCtrlComboEx* combo = m_pCombo)
    {
        m_pCombo = nullptr;
        if (commit && combo->IsChanged())
        {
            CString text;
            combo->GetWindowText(text);
            SetItemText(combo->m_hItem, combo->m_nColumn, text);
            ListItem cell(combo->m_hItem, combo->m_nColumn);
            // The row gets the text of the entry, but the owner gets its position: choosing the
            // third entry "C" stores "C" and reports 2.
            CString index = vdutIntToStr(combo->GetCurSel(), 0);
            notifyOwner(VDUI_TREELIST_VALUE_CHANGED, reinterpret_cast<WPARAM>(&cell), reinterpret_cast<LPARAM>(&index));
        }
        combo->ShowWindow(SW_HIDE);
        combo->PostMessage(WM_CLOSE);
        caretStep();
    }
}

void CVdUiTreeListCtrl::SaveData(int)
{
    // Closing an editor sends messages to the owner and can shift the focus, and either may lead
    // back here. The flag makes such an inner call return at once.
    if (m_bSaving)
        return;
    m_bSaving = 1;
    closeEditors(true);
    m_bSaving = 0;
    Invalidate();
    m_tree.Invalidate();
}

void CVdUiTreeListCtrl::CancelData()
{
    // The typed text or the new choice is dropped: the row keeps its old text and the owner is not
    // told.
    closeEditors(false);
    m_tree.SelectItem(m_tree.GetSelectedItem());
    Invalidate();
    m_tree.Invalidate();
}
