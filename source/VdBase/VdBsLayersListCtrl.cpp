/*
 * Paints the rows of an owner-drawn report list and remembers, for cells in the first kFlagColumns
 * columns, whether the text fitted. DrawItem records that flag through SetCellTruncated and, after
 * painting the last row, calls UpdateToolTips, which reads the flags back to decide which tools
 * carry text. PreTranslateMessage feeds mouse and key messages to the tooltip control so that it
 * can time its pop-ups. The flags lie in one flat list indexed by row and column, and DrawItem
 * looks up the colour columns to see where a swatch goes.
 */
#include "VdBsLayersListCtrl.h"

#include "db/AcCmColor.h"
#include "db/resbuf.h"
#include "ui/CBrush.h"
#include "ui/CDC.h"
#include "ui/SysColors.h"
#include "ui/WinUser.h"
#include "ui/acedColorDialog.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNAMIC(VdBsLayersListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(VdBsLayersListCtrl, CListCtrl)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

VdBsLayersListCtrl::~VdBsLayersListCtrl() = default;

AcCmColor VdBsLayersListCtrl::StringToColor(const CString& source)
{
    // A copy is needed because a matched name is rewritten as its index for the parsers below: the
    // name at position 1 becomes "1", and the one at position 8 becomes "256".
    CString text = source;
    // The host's names: ByBlock, the seven standard colours, ByLayer.
    const ACHAR* names[9] = {};
    accmGetLocalizedColorNames(names);
    for (int i = 0; i < 9; ++i)
        if (names[i] != nullptr && text.CompareNoCase(names[i]) == 0)
        {
            text.Format(L"%d", i == 8 ? 256 : i);
            break;
        }
    // wcstol answers 0 for a text that does not start with a number, so a colour name or a book
    // entry passes this test by.
    AcCmColor color;
    // 257 (by entity) has no colour of its own: it is drawn as ByBlock.
    if (std::wcstol(static_cast<LPCTSTR>(text), nullptr, 10) == 257)
    {
        color.setColorIndex(0);
        return color;
    }
    // Each parser is tried only after the one before it has refused the text; the first success
    // decides.
    if (accmGetColorFromACIName(color, text) == Acad::eOk)
        return color;
    if (accmGetColorFromRGBName(color, text) == Acad::eOk)
        return color;
    const int bar = text.Find(L'|');
    if (bar >= 0)
    {
        // A fresh object takes the lookup, so nothing the refused attempts left in color can reach
        // the result. The text splits at the first bar: "Book|Red 5" gives "Book" and "Red 5".
        AcCmColor book;
        if (accmGetColorFromColorBookName(book, text.Left(bar), text.Mid(bar + 1)) == Acad::eOk)
            return book;
    }
    return AcCmColor(); // ByLayer
}

CString VdBsLayersListCtrl::ColorToString(const AcCmColor& color)
{
    CString text;
    // Both names are required because StringToColor needs the pair to find the colour again.
    if (color.hasBookName() && color.hasColorName())
    {
        text.Format(L"%s|%s", color.bookName(), color.colorName());
        return text;
    }
    ACHAR* name = color.colorNameForDisplay();
    text = name;
    // The display name is a string allocated for the caller; text already holds its own copy.
    acutDelString(name);
    return text;
}

int VdBsLayersListCtrl::FindColorColumn(const CUIntArray& columns, int column)
{
    // The result is a position in the array, not a column number: with columns {2, 4}, column 4
    // gives 1.
    for (INT_PTR i = 0; i < columns.GetSize(); ++i)
        if (static_cast<int>(columns[i]) == column)
            return static_cast<int>(i);
    return -1;
}

void VdBsLayersListCtrl::AddColorColumn(int column)
{
    // The sign is tested before the cast, since a negative column would be stored as a huge UINT.
    // A repeated column is ignored.
    if (column >= 0 && FindColorColumn(m_arrColorColumns, column) < 0)
        m_arrColorColumns.Add(static_cast<UINT>(column));
}

INT_PTR VdBsLayersListCtrl::flagIndex(int row, int column)
{
    // A column past the flagged ones would alias the next row's flags: it has none.
    if (row < 0 || column < 0 || column >= kFlagColumns)
        return -1;
    // Row 2, column 3 gives 2 * 6 + 3 = 15. The row is widened first so that the product is not
    // computed in int.
    return static_cast<INT_PTR>(row) * kFlagColumns + column;
}

bool VdBsLayersListCtrl::IsCellTruncated(int row, int column) const
{
    const INT_PTR index = flagIndex(row, column);
    if (index < 0)
        return false;
    // FindIndex gives null past the end of the list, so a cell that was not painted yet counts as
    // fitting.
    const POSITION position = m_listTruncated.FindIndex(index);
    return position != nullptr && m_listTruncated.GetAt(position);
}

void VdBsLayersListCtrl::SetCellTruncated(int row, int column, bool value)
{
    const INT_PTR index = flagIndex(row, column);
    if (index < 0)
        return;
    // Rows may be painted in any order, so the gap is filled with false first: index 6 on an empty
    // list appends seven entries and then sets the last.
    while (m_listTruncated.GetCount() <= index)
        m_listTruncated.AddTail(false);
    m_listTruncated.SetAt(m_listTruncated.FindIndex(index), value);
}

void VdBsLayersListCtrl::PreSubclassWindow()
{
    // MFC calls this both for a created control and for one subclassed from a dialog template, so
    // the tooltip is made either way.
    CListCtrl::PreSubclassWindow();
    if (m_ToolTip.m_hWnd == nullptr)
        m_ToolTip.Create(this, TTS_ALWAYSTIP);
}

void VdBsLayersListCtrl::UpdateToolTips()
{
    if (m_ToolTip.m_hWnd == nullptr && (m_hWnd == nullptr || !m_ToolTip.Create(this, TTS_ALWAYSTIP)))
        return;
    // Tools are numbered from 1 without gaps, as a row with no rectangle uses up no id. The count
    // is therefore also the highest id, and the old set is cleared even if rows or columns have
    // changed since.
    for (int id = m_ToolTip.GetToolCount(); id >= 1; --id)
        m_ToolTip.DelTool(this, static_cast<UINT_PTR>(id));
    m_nToolId = 1;
    const int columns = GetColumnCount();
    for (int row = 0; row < GetItemCount(); ++row)
    {
        CRect rowRect;
        if (!GetItemRect(row, &rowRect, LVIR_BOUNDS))
            continue;
        // Cell edges are summed from the column widths, starting at the row's own left edge, just
        // as DrawItem does, so tools and painted cells coincide.
        int left = rowRect.left;
        for (int column = 0; column < columns; ++column)
        {
            const int width = GetColumnWidth(column);
            const CRect cell(left, rowRect.top, left + width, rowRect.bottom);
            left += width;
            const CString text = IsCellTruncated(row, column) ? GetItemText(row, column) : CString();
            m_ToolTip.AddTool(this, text, &cell, static_cast<UINT_PTR>(m_nToolId++));
        }
    }
    m_ToolTip.Activate(TRUE);
}

int VdBsLayersListCtrl::drawSwatch(CDC* dc, const CString& text, int left, const CRect& cell)
{
    // In a cell from 100 to 200, left is 103, the swatch covers 103 to 111 and the text starts at
    // 114. In a cell ending at 110 the swatch is cut to 107 and the text start is held at 110,
    // which leaves no room for text.
    CRect swatch(left, cell.top + 3, left + 8, cell.bottom - 3);
    if (cell.right - swatch.right < 1)
        swatch.right = std::max(swatch.left, cell.right - 3);
    const AcCmColor color = StringToColor(text);
    COLORREF fill = RGB(255, 255, 255); // ByLayer and ByBlock
    if (color.isByACI())
        fill = acedGetRGB(color.colorIndex());
    else if (color.isByColor())
        fill = RGB(color.red(), color.green(), color.blue());
    if (swatch.Width() > 0)
    {
        dc->FillSolidRect(&swatch, fill);
        CBrush black(RGB(0, 0, 0));
        dc->FrameRect(&swatch, &black);
    }
    return std::min(swatch.right + 3, static_cast<int>(cell.right));
}

void VdBsLayersListCtrl::DrawItem(LPDRAWITEMSTRUCT draw)
{
    CDC* dc = CDC::FromHandle(draw->hDC);
    const int row = static_cast<int>(draw->itemID);
    const CRect rowRect(draw->rcItem);
    // The context belongs to the caller, so its colours and mode are saved here and put back after
    // the last column.
    const COLORREF oldText = dc->GetTextColor();
    const COLORREF oldBack = dc->GetBkColor();
    // Texts go over the row's fill (a swatch's fill changes the context's background colour).
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    if ((draw->itemState & ODS_SELECTED) != 0)
    {
        dc->FillSolidRect(&rowRect, GetSysColor(COLOR_HIGHLIGHT));
        dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
    }
    else
    {
        // The list's own background: the context of an owner-drawn row carries no colour of
        // the list's.
        dc->FillSolidRect(&rowRect, GetSysColor(COLOR_WINDOW));
        dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc->SetBkColor(GetSysColor(COLOR_WINDOW));
    }

    int right = rowRect.left;
    const int columns = GetColumnCount();
    for (int column = 0; column < columns; ++column)
    {
        const CRect cell(right, rowRect.top, right + GetColumnWidth(column), rowRect.bottom);
        right = cell.right;
        int x = cell.left + 3;
        const CString text = GetItemText(row, column);
        if (FindColorColumn(m_arrColorColumns, column) >= 0)
            x = drawSwatch(dc, text, x, cell);
        CRect textRect(x, cell.top, cell.right, cell.bottom);
        if (textRect.Width() > 0)
            dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        // The full text's width is compared with the room after any swatch, the same room DrawText
        // had before it shortened the text.
        SetCellTruncated(row, column, dc->GetTextExtent(text).cx > cell.right - x);
    }

    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    // Waiting for the last row makes a full repaint rebuild the tools once, after the flags of the
    // rows before it are set.
    if (row == GetItemCount() - 1)
        UpdateToolTips();
}

BOOL VdBsLayersListCtrl::PreTranslateMessage(MSG* msg)
{
    // Mouse buttons, moves and keys go to the tooltip first (the host's windows have no
    // non-client area and no system keys of their own).
    switch (msg->message)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_KEYDOWN:
        if (m_ToolTip.m_hWnd != nullptr)
            m_ToolTip.RelayEvent(msg);
        break;
    default:
        break;
    }
    return CListCtrl::PreTranslateMessage(msg);
}

void VdBsLayersListCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    // A click on empty space keeps the current selection.
    LVHITTESTINFO hit{};
    hit.pt = point;
    // Returning before the base handler keeps the list's default processing, which would clear the
    // selection, from running.
    if (SubItemHitTest(&hit) == -1)
        return;
    CListCtrl::OnLButtonDown(flags, point);
}
