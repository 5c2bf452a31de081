/*
 * Paints the cells of an owner-drawn list and runs in-place editing for them. The per-column
 * arrays in VdbsListColumns decide what a cell is: whether it can be edited, which type it has and
 * whether row 0 treats it as a lower cell. A click opens an edit or a combo box over the cell, or
 * toggles the value at once. The open box is held in the caller's pointer until vdbsListSaveData
 * reports a changed value through processData, or vdbsListCancelData drops it. Cell text in the
 * list is the source for both painting and editing.
 */
#include "vdbsUiListCells.h"

#include "CVdUiListCtrlCombo.h"
#include "CVdUiListCtrlEdit.h"
#include "vdbsResources.h"
#include "vdbsUiPictures.h"

#include "ui/CDC.h"
#include "win/WinCrt.h"
#include "ui/CImageList.h"
#include "ui/CPen.h"
#include "ui/VdUiResources.h"
#include "ui/WinCursor.h"
#include "ui/acedColorDialog.h"

// Columns outside the array read as 0, so an array may be shorter than the list has columns: such
// a column is not editable, has type 0 and has no lower cell.
int vdbsListColumnValue(const CDWordArray& array, int column)
{
    return (column >= 0 && column < array.GetSize()) ? static_cast<int>(array[column]) : 0;
}

void vdbsListSetColumnValue(CDWordArray& array, int column, int value)
{
    if (column < 0)
        return;
    // The array grows just enough to hold the column; a negative column has already been ignored.
    if (column >= array.GetSize())
        array.SetSize(column + 1);
    array[column] = static_cast<DWORD>(value);
}

namespace
{
// Lower cells exist in row 0 alone, in columns with a nonzero entry in `lowers`; they are painted
// in their own colours and refuse editing.
bool vdbsListIsLowerCell(const VdbsListColumns& columns, int item, int column)
{
    return item == 0 && vdbsListColumnValue(columns.lowers, column) != 0;
}

// DT_ alignment of a column: column 0 left, the others by their format (anything but left or
// centre is right).
UINT vdbsListAlignment(CListCtrl& list, int column)
{
    if (column == 0)
        return DT_LEFT;
    LVCOLUMN info{};
    info.mask = LVCF_FMT;
    list.GetColumn(column, &info);
    // The low two bits of the format hold the justification; the other bits are flags that would
    // spoil the comparison.
    const int justify = info.fmt & 3;
    return justify == LVCFMT_LEFT ? DT_LEFT : justify == LVCFMT_CENTER ? DT_CENTER : DT_RIGHT;
}
} // namespace

// Paints one row, column by column, from the list's own text and image, and leaves the device
// context's text and background colours as it found them.
void vdbsListDrawItem(CListCtrl& list, const VdbsListColumns& columns, LPDRAWITEMSTRUCT draw)
{
    CDC* dc = CDC::FromHandle(draw->hDC);
    const int item = static_cast<int>(draw->itemID);
    LVITEM info{};
    info.mask = LVIF_IMAGE | LVIF_STATE;
    info.iItem = item;
    info.stateMask = 0xFFFF;
    list.GetItem(&info);
    const bool selected = (info.state & LVIS_SELECTED) != 0;
    const COLORREF oldText = dc->GetTextColor();
    const COLORREF oldBack = dc->GetBkColor();
    CImageList* images = list.GetImageList(LVSIL_SMALL);
    for (int column = 0; column < list.GetColumnCount(); ++column)
    {
        CRect label;
        if (!list.GetSubItemRect(item, column, LVIR_LABEL, label))
            continue;
        const bool editable = vdbsListColumnValue(columns.editables, column) != 0;
        COLORREF back = acedGetRGB(selected ? 250 : editable ? 255 : 9);
        COLORREF text = acedGetRGB(selected ? 255 : 250);
        // Tested after the selection colours, so a lower cell looks the same whether or not its
        // row is selected.
        if (vdbsListIsLowerCell(columns, item, column))
        {
            back = acedGetRGB(253);
            text = acedGetRGB(250);
        }
        dc->FillSolidRect(&label, back);
        dc->SetTextColor(text);
        dc->SetBkColor(back);
        // Column 0 always draws image 0, while the other columns share the image index of the row;
        // -1 there means no picture.
        const int image = column == 0 ? 0 : info.iImage;
        if (image != -1)
        {
            CRect icon;
            if (!list.GetSubItemRect(item, column, LVIR_ICON, icon))
                continue;
            if (images != nullptr)
            {
                // Outside column 0 the picture is centred in the cell by stepping back 8 pixels
                // across and 9 up from the middle.
                const CPoint at = column == 0 ? icon.TopLeft() : CPoint(label.CenterPoint().x - 8, label.CenterPoint().y - 9);
                images->Draw(dc, image, at, ILD_TRANSPARENT);
            }
        }
        CRect textRect = label;
        textRect.DeflateRect(2, 0);
        if (textRect.Width() > 2)
        {
            const CString cellText = list.GetItemText(item, column);
            // Type 3 shows its text as a check box: a nonzero number is checked, while "0" or
            // empty text is not. In a column that cannot be edited the box is greyed.
            if (vdbsListColumnValue(columns.types, column) == 3)
            {
                CRect box = label;
                box.DeflateRect(3, 1);
                UINT state = DFCS_BUTTONCHECK;
                if (_wtoi(cellText) != 0)
                    state |= DFCS_CHECKED;
                if (!editable)
                    state |= DFCS_INACTIVE;
                dc->DrawFrameControl(&box, DFC_BUTTON, state);
            }
            else
                dc->DrawText(cellText, &textRect, vdbsListAlignment(list, column) | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
        }
        // Each cell draws only its right and bottom lines, so neighbours do not double them. The
        // old pen is selected back before `grid` is destroyed at the end of the pass.
        CPen grid(PS_SOLID, 1, RGB(128, 128, 128));
        CPen* old = dc->SelectObject(&grid);
        dc->MoveTo(label.right - 1, label.top);
        dc->LineTo(label.right - 1, label.bottom);
        dc->MoveTo(label.left, label.bottom - 1);
        dc->LineTo(label.right, label.bottom - 1);
        dc->SelectObject(old);
    }
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

// Finds the cell under a point in client coordinates; `item` and `column` are written only when
// the answer is true.
bool vdbsListEditableCellAt(CListCtrl& list, const VdbsListColumns& columns, CPoint point, int& item, int& column)
{
    LVHITTESTINFO hit{};
    hit.pt = point;
    if (list.SubItemHitTest(&hit) < 0 || hit.iSubItem < 0)
        return false;
    if (!vdbsListColumnValue(columns.editables, hit.iSubItem) || vdbsListIsLowerCell(columns, hit.iItem, hit.iSubItem))
        return false;
    item = hit.iItem;
    column = hit.iSubItem;
    return true;
}

// Starts editing the clicked cell. A box that is already open is not closed here, so the caller
// must save or cancel it first, or its pointer may be overwritten.
void vdbsListClick(CListCtrl& list, const VdbsListColumns& columns, CPoint point, int view, CVdUiListCtrlEdit*& edit,
                   CVdUiListCtrlCombo*& combo,
                   const std::function<void(int, int, CStringArray&, int&)>& getListArray,
                   const std::function<void(const CString&, int, int)>& processData)
{
    LVHITTESTINFO hit{};
    hit.pt = point;
    if (list.SubItemHitTest(&hit) < 0 || hit.iSubItem < 0 || !vdbsListColumnValue(columns.editables, hit.iSubItem))
        return;
    const int item = hit.iItem;
    const int column = hit.iSubItem;
    // Scrolling comes before the rectangle is read, because it can move the row and the box would
    // then open in the wrong place.
    list.EnsureVisible(item, FALSE);
    CRect label;
    if (!list.GetSubItemRect(item, column, LVIR_LABEL, label) || label.Width() < 20 ||
        vdbsListIsLowerCell(columns, item, column))
        return;
    const CString text = list.GetItemText(item, column);
    switch (vdbsListColumnValue(columns.types, column))
    {
    case 0:
    {
        DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
        const UINT align = vdbsListAlignment(list, column);
        if (align == DT_CENTER)
            style |= ES_CENTER;
        else if (align == DT_RIGHT)
            style |= ES_RIGHT;
        // One pixel more to the left and above lets the border cover the grid lines drawn by the
        // neighbouring cells.
        CRect rect = label;
        rect.left -= 1;
        rect.top -= 1;
        auto* box = new CVdUiListCtrlEdit;
        // Until Create succeeds the object belongs to this function and is deleted on failure;
        // afterwards it is handed over through `edit`.
        if (!box->Create(style, rect, &list, 0))
        {
            delete box;
            return;
        }
        box->SetFont(list.GetFont());
        box->m_nItem = item;
        box->m_nSubItem = column;
        box->m_bView = view;
        box->SetText(text);
        edit = box;
        return;
    }
    case 1:
    {
        CStringArray entries;
        int current = 0;
        // The callback supplies the choices and the index to select; with no choices, no box is
        // opened.
        getListArray(item, column, entries, current);
        if (entries.GetSize() == 0)
            return;
        CRect rect = label;
        // The height given to a drop-down combo box includes its list, so the extra 100 pixels are
        // room for the entries.
        rect.bottom += 100;
        auto* box = new CVdUiListCtrlCombo;
        if (!box->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_NOINTEGRALHEIGHT | CBS_DROPDOWNLIST, rect, &list, 0))
        {
            delete box;
            return;
        }
        box->SetFont(list.GetFont());
        box->m_nItem = item;
        box->m_nSubItem = column;
        box->m_bView = view;
        // The style has no sorting, so positions in the box match those in `entries`, and the
        // index reported later can be used with that array.
        for (INT_PTR i = 0; i < entries.GetSize(); ++i)
            box->AddString(entries[i]);
        box->SetCurSel(current);
        combo = box;
        return;
    }
    default:
        // Other types toggle without a box: "1" becomes "0", and "0" or empty text becomes "1".
        // The new value is reported immediately.
        processData(_wtoi(text) != 0 ? CString(L"0") : CString(L"1"), item, column);
        return;
    }
}

void vdbsListSaveData(CVdUiListCtrlEdit*& edit, CVdUiListCtrlCombo*& combo,
                      const std::function<void(const CString&, int, int)>& processData)
{
    // The pointers are cleared first: ProcessData may start another commit (a message box
    // taking the focus), which then finds nothing open.
    if (CVdUiListCtrlEdit* box = edit)
    {
        edit = nullptr;
        // Marked as closing before processData runs, since that call can move the focus while the
        // box still exists.
        box->m_bClosing = 1;
        if (box->IsChanged())
        {
            CString text;
            box->GetWindowText(text);
            processData(text, box->m_nItem, box->m_nSubItem);
        }
        box->ShowWindow(SW_HIDE);
        // Posted rather than sent, so the box handles WM_CLOSE later and remains valid for the
        // rest of this call.
        box->PostMessage(WM_CLOSE);
    }
    if (CVdUiListCtrlCombo* box = combo)
    {
        combo = nullptr;
        box->m_bClosing = 1;
        if (box->IsChanged())
        {
            CString text;
            // A combo box reports the index of its selection as text, such as "2" for the third
            // entry, not the entry itself.
            text.Format(L"%d", box->GetCurSel());
            processData(text, box->m_nItem, box->m_nSubItem);
        }
        box->ShowWindow(SW_HIDE);
        box->PostMessage(WM_CLOSE);
    }
}

// Drops an open box without calling processData, so whatever was typed or chosen is lost.
void vdbsListCancelData(CVdUiListCtrlEdit*& edit, CVdUiListCtrlCombo*& combo)
{
    if (CVdUiListCtrlEdit* box = edit)
    {
        edit = nullptr;
        box->m_bClosing = 1;
        // A box with a window is closed by message; one without a window could never receive
        // WM_CLOSE, so it is deleted directly.
        if (box->GetSafeHwnd())
        {
            box->ShowWindow(SW_HIDE);
            box->PostMessage(WM_CLOSE);
        }
        else
            delete box;
    }
    if (CVdUiListCtrlCombo* box = combo)
    {
        combo = nullptr;
        box->m_bClosing = 1;
        if (box->GetSafeHwnd())
        {
            box->ShowWindow(SW_HIDE);
            box->PostMessage(WM_CLOSE);
        }
        else
            delete box;
    }
}

// Fills just the clip area and returns TRUE, which tells Windows that no further erasing is
// needed.
BOOL vdbsListEraseBackground(CDC* dc)
{
    CRect clip;
    dc->GetClipBox(&clip);
    dc->FillSolidRect(&clip, acedGetRGB(253));
    return TRUE;
}

// Shows the editing cursor over a cell that can be edited. FALSE means the cursor was not set and
// the choice is left to the caller.
BOOL vdbsListSetCursor(CListCtrl& list, const VdbsListColumns& columns)
{
    CPoint point;
    GetCursorPos(&point);
    // The cursor position arrives in screen coordinates, while the hit test works in the list's
    // client coordinates.
    list.ScreenToClient(&point);
    int item = -1, column = -1;
    if (!vdbsListEditableCellAt(list, columns, point, item, column))
        return FALSE;
    vdbsEnsureUiPictures();
    SetCursor(LoadCursorW(vdbsGetInstance(), MAKEINTRESOURCEW(2017)));
    return TRUE;
}
