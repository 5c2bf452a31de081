/*
 * Draws and edits a grid whose columns each have a type, such as text, check, colour or combo.
 * Clicks and keys move a cell cursor, made of the focused item and m_nCurrentColumn, and
 * StartEditItem then changes that cell at once or opens an editor over it. Values leave through
 * CommitTo, which calls ProcessData and then messages the owner; the list does not store the new
 * text itself. SaveData ends an open editor, and what scrolls, sorts or takes the focus away calls
 * it first. kCurrentCtrl names the list that last messaged its owner or sorted.
 */
#include "CVdUiListCtrlEx.h"

#include "CVdUiDialog.h"
#include "CVdUiListCtrlComboEx.h"
#include "CVdUiListCtrlEditEx.h"
#include "VdBsSettingsRegistry.h"
#include "vdbsResources.h"
#include "vdbsUiControls.h"

#include "db/resbuf.h"
#include "gi/AcCmEntityColor.h"
#include "ui/CBrush.h"
#include "ui/CClientDC.h"
#include "ui/CHeaderCtrl.h"
#include "ui/CDC.h"
#include "ui/CPen.h"
#include "ui/SysColors.h"
#include "ui/UxTheme.h"
#include "ui/WinCursor.h"
#include "ui/WinKeyboard.h"
#include "ui/acedColorDialog.h"
#include "win/WinCrt.h"

#include <cwctype>
#include <vector>

IMPLEMENT_DYNAMIC(CVdUiListCtrlEx, CListCtrl)

CVdUiListCtrlEx* CVdUiListCtrlEx::kCurrentCtrl = nullptr;

BEGIN_MESSAGE_MAP(CVdUiListCtrlEx, CListCtrl)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &CVdUiListCtrlEx::OnItemChanged)
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEWHEEL()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CVdUiListCtrlEx::CVdUiListCtrlEx()
    : m_clrGrid(RGB(157, 157, 157)), m_clrItemText(RGB(0, 0, 0)), m_clrBk(RGB(255, 255, 255)),
      m_clrSelectedBk(RGB(178, 180, 191)), m_clrEnabledBk(RGB(255, 255, 255)), m_clrDisabledBk(RGB(231, 231, 239)),
      m_strVaries(vdbsLoadString(1038))
{
    // The arrays start empty and grow by 8 entries, which is room for four more pairs of column
    // and image.
    m_arrCheckImages.SetSize(0, 8);
    m_arrButtonImages.SetSize(0, 8);
    m_arrUserImages.SetSize(0, 8);
}

CVdUiListCtrlEx::~CVdUiListCtrlEx()
{
    // Cancelled and not saved, because a commit from here would call ProcessData and the owner for
    // a list that is being destroyed.
    CancelData();
    m_toolTip.DestroyWindow();
    // Nobody may ask for a list that is gone.
    if (kCurrentCtrl == this)
        kCurrentCtrl = nullptr;
}

BOOL CVdUiListCtrlEx::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= LVS_REPORT | LVS_SORTDESCENDING | LVS_OWNERDRAWFIXED;
    return CListCtrl::PreCreateWindow(cs);
}

// Needs the list's window to exist, since the tooltip is made as its child. When the tooltip
// cannot be created the answer is 0 and none of the modes has been set.
int CVdUiListCtrlEx::Init(int editMode, int showToolTip, int showSelection, int trimText)
{
    if (!m_toolTip.m_hWnd && !m_toolTip.Create(this))
        return 0;
    m_bEditMode = editMode;
    m_bShowToolTip = showToolTip;
    m_bShowSelection = showSelection;
    m_bTrimText = trimText;
    // In report view the small image list also sets the least row height, so rows are tall enough
    // for 16 pixel pictures even when no item has one.
    m_imageList.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    SetImageList(&m_imageList, LVSIL_SMALL);
    // The user may drag headings into another order, so the displayed order of the columns can
    // differ from their indexes; MoveFocusCell and the saved layout take this into account.
    SetExtendedStyle(LVS_EX_HEADERDRAGDROP);
    return 1;
}

void CVdUiListCtrlEx::SetShowToolTip(int show)
{
    m_bShowToolTip = show;
    if (!show)
        m_toolTip.DestroyWindow();
    else if (!m_toolTip.m_hWnd)
        m_toolTip.Create(this);
}

namespace
{
// Grows the array as needed and ignores a negative index. Setting column 3 in an empty array makes
// it four long, with columns 0 to 2 at zero, the same value the getters answer for a column that
// was not set.
void vdListSetAt(CDWordArray& array, int index, DWORD value)
{
    if (index < 0)
        return;
    if (index >= array.GetSize())
        array.SetSize(index + 1);
    array[index] = value;
}
} // namespace

void CVdUiListCtrlEx::SetColumnParams(int column, int type, int editable)
{
    vdListSetAt(m_arrColumnTypes, column, static_cast<DWORD>(type));
    vdListSetAt(m_arrColumnEditables, column, static_cast<DWORD>(editable));
}

void CVdUiListCtrlEx::SetColumnDataType(int column, int type)
{
    vdListSetAt(m_arrColumnTypes, column, static_cast<DWORD>(type));
}

void CVdUiListCtrlEx::SetColumnEditables(int column, int editable)
{
    vdListSetAt(m_arrColumnEditables, column, static_cast<DWORD>(editable));
}

int CVdUiListCtrlEx::GetColumnDataType(int column) const
{
    return (column >= 0 && column < m_arrColumnTypes.GetSize()) ? static_cast<int>(m_arrColumnTypes[column]) : 0;
}

int CVdUiListCtrlEx::IsColumnEditables(int column) const
{
    return (column >= 0 && column < m_arrColumnEditables.GetSize()) ? static_cast<int>(m_arrColumnEditables[column]) : 0;
}

void CVdUiListCtrlEx::AppendDisabledItem(int item, int subItem)
{
    // The cell key puts the column first and the row second, the reverse of this method's
    // arguments. Append, remove and lookup must build it the same way or they will not match.
    ListItem cell{subItem, item};
    if (!m_arrDisabled.contains(cell))
        m_arrDisabled.append(cell);
}

void CVdUiListCtrlEx::RemoveDisabledItem(int item, int subItem)
{
    m_arrDisabled.remove(ListItem{subItem, item});
}

// Takes the column first, unlike AppendDisabledItem and RemoveDisabledItem; both arguments are
// plain ints, so a swapped call compiles and asks about another cell.
int CVdUiListCtrlEx::IsItemDisabled(int subItem, int item) const
{
    return m_arrDisabled.contains(ListItem{subItem, item}) ? 1 : 0;
}

// There is no separate flag for this state: a cell varies exactly while its text equals
// m_strVaries, and writing another text ends it.
int CVdUiListCtrlEx::IsItemVaries(int item, int subItem) const
{
    return GetItemText(item, subItem) == m_strVaries ? 1 : 0;
}

int CVdUiListCtrlEx::SetItemVaries(int item, int subItem)
{
    return SetItemText(item, subItem, m_strVaries);
}

// Tries the localized names first, then an index or RGB text, then a colour book entry. Text that
// none of these accepts gives a default AcCmColor, so callers get no sign of failure.
AcCmColor CVdUiListCtrlEx::ConvertStringToColor(const CString& source) const
{
    CString text = source;
    const ACHAR* names[9] = {};
    accmGetLocalizedColorNames(names);
    for (int i = 0; i < 9; ++i)
        if (names[i] != nullptr && text.CompareNoCase(names[i]) == 0)
        {
            // A localized name is turned into its index as text for the parser below. The position
            // is the index, so position 1 gives "1", except that the last one, 8, gives "256", the
            // index of ByLayer.
            text.Format(L"%d", i == 8 ? 256 : i);
            break;
        }
    AcCmColor color;
    // 257 is caught before the parsers and becomes colour index 0.
    if (_wtoi(text) == 257)
    {
        color.setColorIndex(0);
        return color;
    }
    if (accmGetColorFromACIName(color, text) == Acad::eOk || accmGetColorFromRGBName(color, text) == Acad::eOk)
        return color;
    // A book colour is stored as book name, bar, colour name, the form ConvertColorToString
    // writes. The text is split at the first bar, so a bar in the book name would cut it short.
    const int bar = text.Find(L'|');
    if (bar >= 0 && accmGetColorFromColorBookName(color, text.Left(bar), text.Mid(bar + 1)) == Acad::eOk)
        return color;
    return AcCmColor();
}

CString CVdUiListCtrlEx::ConvertColorToString(AcCmColor color) const
{
    CString text;
    if (color.hasBookName() && color.hasColorName())
    {
        text.Format(L"%s|%s", color.bookName(), color.colorName());
        return text;
    }
    // The display name is allocated for the caller, so it is copied into the CString and then
    // released with acutDelString.
    ACHAR* name = color.colorNameForDisplay();
    text = name;
    acutDelString(name);
    return text;
}

// Sends synchronously, so callers may pass pointers to their own local variables. The owner can
// read kCurrentCtrl to learn which list is speaking. Without an owner the answer is 0, the same as
// from an owner that does not handle the message.
LRESULT CVdUiListCtrlEx::NotifyOwner(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* owner = GetOwner();
    if (owner == nullptr)
        return 0;
    kCurrentCtrl = this;
    return owner->SendMessage(message, wParam, lParam);
}

// The derived class sees the value before the owner does. The cell travels as {column, item}, so
// row 5 of column 2 arrives as {2, 5}, and the owner gets the address of a copy that is valid only
// during the call.
void CVdUiListCtrlEx::CommitTo(int item, int column, const CString& text)
{
    ProcessData(text, item, column);
    int cell[2] = {column, item};
    CString copy = text;
    NotifyOwner(VDUI_LIST_VALUE_COMMITTED, reinterpret_cast<WPARAM>(cell), reinterpret_cast<LPARAM>(&copy));
}

// The table is a flat run of pairs. With {2, 5, 4, 7}, column 4 gives image 7 and column 3 gives
// -1; an unpaired last entry is not read.
int CVdUiListCtrlEx::ImageOfColumn(const CDWordArray& table, int column) const
{
    for (INT_PTR i = 0; i + 1 < table.GetSize(); i += 2)
        if (static_cast<int>(table[i]) == column)
            return static_cast<int>(table[i + 1]);
    return -1;
}

int CVdUiListCtrlEx::ColumnAlignment(int column) const
{
    // The list view keeps its first column left-aligned whatever is asked, so the alignment wanted
    // for column 0 is held in a member instead of being read back.
    int format = m_nFirstColumnFormat;
    if (column != 0)
    {
        LVCOLUMN info{};
        info.mask = LVCF_FMT;
        GetColumn(column, &info);
        format = info.fmt;
    }
    // The low two bits hold the justification; the other format bits, such as those for images,
    // would spoil the comparison.
    format &= 3;
    return format == LVCFMT_LEFT ? DT_LEFT : format == LVCFMT_CENTER ? DT_CENTER : DT_RIGHT;
}

// Paints one row, column by column: background, picture, content by type, grid lines, then the
// cursor frame. A type that draws something beside the text first narrows textRect, and the common
// DrawText near the end uses what is left.
void CVdUiListCtrlEx::DrawItem(LPDRAWITEMSTRUCT draw)
{
    CDC* dc = CDC::FromHandle(draw->hDC);
    const int item = static_cast<int>(draw->itemID);
    LVITEM info{};
    info.mask = LVIF_IMAGE | LVIF_STATE;
    info.iItem = item;
    info.stateMask = 0xFFFF;
    GetItem(&info);
    const bool focused = (info.state & LVIS_FOCUSED) != 0;
    const bool selected = m_bShowSelection && (info.state & LVIS_SELECTED);
    const bool enabled = IsWindowEnabled() != FALSE;
    const COLORREF oldText = dc->SetTextColor(enabled ? m_clrItemText : GetSysColor(COLOR_GRAYTEXT));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    for (int column = 0; column < GetColumnCount(); ++column)
    {
        if (GetColumnWidth(column) == 0)
            continue;
        const int type = GetColumnDataType(column);
        const bool editable = IsColumnEditables(column) != 0;
        const bool disabled = IsItemDisabled(column, item) != 0;
        // The first case that fits wins: a disabled list, then selection, then a locked cell. The
        // cursor cell is left out of the selection colour, so in a selected row it stands out with
        // its own enabled or disabled background.
        COLORREF back = m_clrEnabledBk;
        if (!enabled)
            back = m_clrDisabledBk;
        else if (selected && !(focused && column == m_nCurrentColumn))
            back = m_clrSelectedBk;
        else if ((m_bEditMode && !editable) || disabled)
            back = m_clrDisabledBk;
        CRect bounds, cell;
        // For column 0 the bounds are those of the whole row, which would paint over the other
        // columns. The label rectangle is used instead and stretched left to take in the icon.
        GetSubItemRect(item, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS, bounds);
        if (column == 0)
        {
            CRect icon;
            GetSubItemRect(item, 0, LVIR_ICON, icon);
            bounds.left = icon.left;
        }
        dc->FillSolidRect(&bounds, back);
        // The item's picture stands in the first column, before its text; the other columns
        // show their texts alone.
        if (info.iImage != -1 && column == 0)
        {
            CRect icon;
            if (!GetSubItemRect(item, column, LVIR_ICON, icon))
                continue;
            if (CImageList* images = GetImageList(LVSIL_SMALL))
                images->Draw(dc, info.iImage, icon.TopLeft(), ILD_TRANSPARENT);
        }
        GetSubItemRect(item, column, LVIR_LABEL, cell);
        CRect textRect = cell;
        textRect.DeflateRect(2, 0);
        const int align = ColumnAlignment(column);
        CString text = GetItemText(item, column);
        CRect focusRect = cell;
        // After the side margins are taken off, a cell of 2 pixels or less gets no content, but
        // its grid lines and cursor frame are still drawn.
        if (textRect.Width() > 2)
        {
            const bool varies = text == m_strVaries;
            bool drawText = true;
            if (type == kCheck)
            {
                drawText = false;
                textRect.DeflateRect(2, 2);
                // An empty text draws no box at all, which differs from "0", an unchecked box.
                if (!text.IsEmpty())
                {
                    const bool on = _wtoi(text) == 1;
                    const int image = varies ? m_nCheckVariesImage : on ? m_nCheckOnImage : m_nCheckOffImage;
                    // A column's table image is the checked picture and the next one the
                    // unchecked: with 4 in the table, "1" draws 4 and "0" draws 5. An image set
                    // for the whole list takes precedence, and with neither the system check box
                    // is drawn.
                    const int tableImage = ImageOfColumn(m_arrCheckImages, column);
                    // Half of the 16 pixel picture is taken off each way, so the picture is
                    // centred in the cell.
                    const CPoint centre(textRect.CenterPoint().x - 8, textRect.CenterPoint().y - 8);
                    if (image != -1 || tableImage != -1)
                    {
                        if (textRect.Width() >= 9)
                            m_imageList.Draw(dc, image != -1 ? image : tableImage + (on ? 0 : 1), centre, ILD_TRANSPARENT);
                    }
                    else
                    {
                        UINT state = DFCS_BUTTONCHECK | (on ? DFCS_CHECKED : 0);
                        if (!editable || disabled)
                            state |= DFCS_INACTIVE;
                        dc->DrawFrameControl(&textRect, DFC_BUTTON, state);
                    }
                }
            }
            else if (type == kColor && !varies)
            {
                const AcCmColor color = ConvertStringToColor(text);
                // A square as wide as it is high. With textRect starting at 10 and 16 high, the
                // swatch is 12 high and runs from 12 to 24, and the name starts at 27.
                CRect swatch = textRect;
                swatch.DeflateRect(2, 2);
                swatch.right = swatch.left + swatch.Height();
                textRect.left = swatch.right + 3;
                CBrush black(RGB(0, 0, 0));
                dc->FrameRect(&swatch, &black);
                swatch.DeflateRect(1, 1);
                COLORREF fill = RGB(color.red(), color.green(), color.blue());
                if (color.isByACI())
                {
                    // The looked-up value has red in its high byte, while a COLORREF has it in the
                    // low one, so the parts are taken out and put together again: 0xFF8000 gives
                    // red 255, green 128, blue 0.
                    const Adesk::UInt32 rgb = AcCmEntityColor::lookUpRGB(static_cast<Adesk::UInt8>(color.colorIndex()));
                    fill = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
                }
                dc->FillSolidRect(&swatch, fill);
                ACHAR* name = color.colorNameForDisplay();
                text = name;
                acutDelString(name);
            }
            else if (type == kButton && !varies)
            {
                // The button is a square at the right end. With a right edge of 100 and a height
                // of 16 it runs from 84 to 100, and the text ends at 82.
                CRect button(textRect.right - textRect.Height(), textRect.top, textRect.right, textRect.bottom);
                textRect.right = button.left - 2;
                focusRect = textRect;
                // Gives back the 2 pixel margin, so the cursor frame surrounds the text part and
                // leaves the button outside.
                focusRect.InflateRect(2, 0);
                if (!m_bButtonFrame)
                    dc->FillSolidRect(&button, back);
                else
                    dc->DrawFrameControl(&button, DFC_BUTTON, DFCS_BUTTONPUSH | ((!editable || disabled) ? DFCS_INACTIVE : 0));
                const int image = ImageOfColumn(m_arrButtonImages, column) != -1 ? ImageOfColumn(m_arrButtonImages, column) : m_nButtonImage;
                if (image != -1)
                    m_imageList.Draw(dc, image, button.TopLeft(), ILD_TRANSPARENT);
                else
                {
                    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
                    CPen* old = dc->SelectObject(&pen);
                    CBrush brush(RGB(0, 0, 0));
                    CBrush* oldBrush = dc->SelectObject(&brush);
                    const CPoint c = button.CenterPoint();
                    // Without an image the button shows three dots, each 2 pixels square and 4
                    // pixels from the next.
                    for (int dx : {-5, -1, 3})
                        dc->Rectangle(c.x + dx, c.y + 2, c.x + dx + 2, c.y + 4);
                    dc->SelectObject(oldBrush);
                    dc->SelectObject(old);
                }
            }
            else if (type == kUser)
            {
                // The square at the right is set aside only when the column has an image;
                // otherwise the text keeps the full width.
                const int image = ImageOfColumn(m_arrUserImages, column);
                if (image != -1)
                {
                    CRect square(textRect.right - textRect.Height(), textRect.top, textRect.right, textRect.bottom);
                    textRect.right = square.left - 2;
                    dc->FillSolidRect(&square, back);
                    m_imageList.Draw(dc, image, square.TopLeft(), ILD_TRANSPARENT);
                }
            }
            if (drawText)
            {
                // DT_NOPREFIX: a cell shows its text as it is ("A&B" is not "A" and an underlined "B").
                UINT format = static_cast<UINT>(align) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
                if (m_bTrimText)
                    format |= DT_END_ELLIPSIS;
                dc->DrawText(text, &textRect, format);
            }
        }
        if (m_bDrawGrid)
        {
            CPen pen(PS_SOLID, 1, m_clrGrid);
            CPen* old = dc->SelectObject(&pen);
            // Only the right and bottom edges are drawn, just inside the cell, so neighbouring
            // cells do not double their lines.
            dc->MoveTo(cell.right - 1, cell.top);
            dc->LineTo(cell.right - 1, cell.bottom);
            dc->MoveTo(cell.left, cell.bottom - 1);
            dc->LineTo(cell.right, cell.bottom - 1);
            dc->SelectObject(old);
        }
        if (focused && column == m_nCurrentColumn)
        {
            // Drawn in by a pixel because the pen is 2 wide; otherwise the frame would spill into
            // the next cell, which is not repainted with this row.
            focusRect.DeflateRect(1, 1);
            CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
            CPen* old = dc->SelectObject(&pen);
            dc->MoveTo(focusRect.left, focusRect.top);
            dc->LineTo(focusRect.right, focusRect.top);
            dc->LineTo(focusRect.right, focusRect.bottom);
            dc->LineTo(focusRect.left, focusRect.bottom);
            dc->LineTo(focusRect.left, focusRect.top);
            dc->SelectObject(old);
        }
    }
    // The device context belongs to the list view, so its mode and text colour are put back as
    // they were found.
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
}

void CVdUiListCtrlEx::GetListArray(int, int, CStringArray&, int&)
{
}

void CVdUiListCtrlEx::ShowSelected()
{
}

void CVdUiListCtrlEx::SelectedItemChanged(int, int, int)
{
}

void CVdUiListCtrlEx::ProcessData(CString, int, int)
{
}

void CVdUiListCtrlEx::OnCustomEdit(int, int)
{
}

int CVdUiListCtrlEx::OnColorEdit(AcCmColor& color)
{
    const AcCmColor layerColor;
    // The dialog may also give ByLayer and ByBlock; cancelling it answers 0 and StartEditItem then
    // commits nothing.
    return acedSetColorDialogTrueColor(color, Adesk::kTrue, layerColor, 7) ? 1 : 0;
}

int CVdUiListCtrlEx::IsKeyChar(int ch) const
{
    return std::iswalnum(static_cast<wint_t>(ch)) ? 1 : 0;
}

void CVdUiListCtrlEx::InvalidateItemRect(int item)
{
    if (item == -1)
        return;
    CRect bounds;
    if (GetItemRect(item, &bounds, LVIR_BOUNDS))
        InvalidateRect(&bounds, TRUE);
    UpdateWindow();
}

// Acts on the cursor cell and answers 1 when the cell took the request, not when an editor is
// open: check, user and colour cells finish here. Callers therefore look at m_pEdit and m_pCombo
// before they move the focus.
int CVdUiListCtrlEx::StartEditItem()
{
    const int item = GetCurrentItem();
    const int column = m_nCurrentColumn;
    if (!m_bEditMode || item < 0 || !IsColumnEditables(column) || IsItemDisabled(column, item))
        return 0;
    CRect header, client, cell;
    GetHeaderRect(&header);
    GetClientRect(&client);
    if (!GetSubItemRect(item, column, LVIR_LABEL, cell))
        return 0;
    // An editor is not opened over a cell partly under the heading or below the window, nor over
    // one too narrow to type in: 19 pixels is refused, 20 is accepted.
    if (cell.top < header.bottom || cell.bottom > client.bottom || cell.Width() <= 19)
        return 0;
    SelectItem(item);
    const int type = GetColumnDataType(column);
    const CString text = GetItemText(item, column);
    int cellId[2] = {column, item};

    auto openEdit = [&](CRect rect) {
        DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
        const int align = ColumnAlignment(column);
        if (align == DT_CENTER)
            style |= ES_CENTER;
        else if (align == DT_RIGHT)
            style |= ES_RIGHT;
        auto* edit = new CVdUiListCtrlEditEx;
        if (!edit->Create(style, rect, this, 0))
        {
            delete edit;
            return 0;
        }
        edit->SetFont(GetFont());
        edit->m_nItem = item;
        edit->m_nSubItem = column;
        edit->m_bSuppress = 0;
        edit->SetText(text);
        m_pEdit = edit;
        return 1;
    };

    switch (type)
    {
    case kText:
    case kButton:
    {
        CRect rect = cell;
        if (type == kButton)
        {
            // The present cursor position decides between button and text, so only a pointer over
            // the square at the right presses the button; elsewhere the edit box opens beside it.
            const CRect button(cell.right - cell.Height(), cell.top, cell.right, cell.bottom);
            CPoint cursor;
            GetCursorPos(&cursor);
            ScreenToClient(&cursor);
            if (button.PtInRect(cursor))
            {
                OnCustomEdit(item, column);
                NotifyOwner(VDUI_LIST_BUTTON_PRESSED, reinterpret_cast<WPARAM>(cellId), 0);
                return 1;
            }
            rect.right = button.left - 2;
        }
        openEdit(rect);
        return 1;
    }
    case kIndexCombo:
    case kTextCombo:
    {
        CStringArray entries;
        int current = 0;
        // The owner is asked first, and an answer of 1 means it has filled the entries; otherwise
        // GetListArray supplies them, along with the current index.
        if (GetOwner() != nullptr && NotifyOwner(VDUI_LIST_COMBO_ENTRIES, reinterpret_cast<WPARAM>(cellId), reinterpret_cast<LPARAM>(&entries)) == 1)
        {
            if (type == kIndexCombo && entries.GetSize() > 0)
            {
                // For an index combo the owner puts the current index after the last entry: "A",
                // "B", "C", "1" lists three entries and selects "B".
                current = _wtoi(entries[entries.GetSize() - 1]);
                entries.RemoveAt(entries.GetSize() - 1);
            }
        }
        else
            GetListArray(item, column, entries, current);
        // With nothing to choose from, a text combo can still be typed into and falls back to a
        // plain edit box, while an index combo opens nothing.
        if (entries.GetSize() == 0)
        {
            if (type == kTextCombo)
                openEdit(cell);
            return 1;
        }
        auto* combo = new CVdUiListCtrlComboEx;
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_NOINTEGRALHEIGHT | CBS_AUTOHSCROLL |
                            (type == kIndexCombo ? CBS_DROPDOWNLIST : CBS_DROPDOWN);
        CRect rect = cell;
        // The height given to a combo box at creation includes its drop-down part. A cell from 40
        // to 60 gives a rectangle from 38 to 160, of which the closed box shows only the top.
        rect.top -= 2;
        rect.bottom += 100;
        if (!combo->Create(style, rect, this, 0))
        {
            delete combo;
            return 1;
        }
        combo->SetFont(GetFont());
        combo->m_nItem = item;
        combo->m_nSubItem = column;
        combo->m_bSuppress = 0;
        for (INT_PTR i = 0; i < entries.GetSize(); ++i)
            combo->AddString(entries[i]);
        vdbsSetMaxDroppedWidth(combo);
        // An index combo has no edit field and is set by position; SetCurSel raises no selection
        // message, so the box still counts as unchanged. The text combo gets the cell's own text,
        // which need not be among the entries.
        if (type == kIndexCombo)
            combo->SetCurSel(current);
        else
            combo->SetText(text);
        m_pCombo = combo;
        return 1;
    }
    case kCheck:
        // Toggled at once without an editor: "1" becomes "0", while "0" and an empty text become
        // "1".
        CommitTo(item, column, _wtoi(text) != 0 ? CString(L"0") : CString(L"1"));
        return 1;
    case kUser:
        // A user cell has no value of its own to offer, so a fixed marker text tells ProcessData
        // and the owner that the cell was activated.
        CommitTo(item, column, CString(L"LVDATA_USER"));
        return 1;
    case kColor:
    {
        AcCmColor color = ConvertStringToColor(text);
        if (OnColorEdit(color))
            CommitTo(item, column, ConvertColorToString(color));
        return 1;
    }
    default:
        return 1;
    }
}

// Mode 1 (Enter) goes one row down, mode 2 (Tab) one column on, and mode 0 stays. Enter in row 3
// of 10 moves to row 4; on the last row nothing moves, though after an edit box the row is
// selected again.
void CVdUiListCtrlEx::StepAfterCommit(int mode, bool fromEdit)
{
    const int focused = GetCurrentItem();
    if (mode == 1)
    {
        if (focused >= 0 && focused < GetItemCount() - 1)
        {
            // Cleared without notifying, as the focus change that follows reports the new position
            // through OnItemChanged.
            ClearSelection(0);
            SetItemState(focused + 1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
            CRect cell, client;
            GetClientRect(&client);
            if (GetSubItemRect(focused + 1, m_nCurrentColumn, LVIR_LABEL, cell) && cell.bottom > client.bottom)
                Scroll(CSize(0, 10));
        }
        else if (fromEdit)
        {
            ClearSelection(0);
            SelectItem(focused);
        }
    }
    else if (mode == 2)
    {
        ClearSelection(0);
        // Tab goes by column index, not by displayed order, and stops at the last column without
        // wrapping to the next row.
        if (m_nCurrentColumn < GetColumnCount() - 1)
        {
            ++m_nCurrentColumn;
            InvalidateItemRect(focused);
        }
    }
}

void CVdUiListCtrlEx::SaveData(int mode)
{
    // A commit can come back here, for example when the owner's handler takes the focus from the
    // list. The flag stops a second commit from inside the first.
    if (m_bCommitting)
        return;
    m_bCommitting = 1;
    if (CVdUiListCtrlEditEx* edit = m_pEdit)
    {
        // The member is cleared before the commit, so code called from there no longer finds this
        // editor; the local pointer keeps it within reach until it is closed.
        m_pEdit = nullptr;
        if (edit->IsChanged())
        {
            CString text;
            edit->GetWindowText(text);
            CommitTo(edit->m_nItem, edit->m_nSubItem, text);
            StepAfterCommit(mode, true);
            ShowSelected();
            NotifyOwner(VDUI_LIST_CURSOR_MOVED, 0, 0);
        }
        edit->m_bSuppress = 1;
        // The close is posted because this call may come from the editor's own key or focus
        // handler. Destroying the window now would delete the object while its method is still
        // running.
        edit->PostMessage(WM_CLOSE);
    }
    if (CVdUiListCtrlComboEx* combo = m_pCombo)
    {
        m_pCombo = nullptr;
        if (combo->IsChanged())
        {
            CString text;
            // An index combo commits the position as text, so choosing the third entry gives "2";
            // a text combo commits the words shown.
            if (GetColumnDataType(combo->m_nSubItem) == kIndexCombo)
                text.Format(L"%d", combo->GetCurSel());
            else
                combo->GetWindowText(text);
            CommitTo(combo->m_nItem, combo->m_nSubItem, text);
            StepAfterCommit(mode, false);
        }
        combo->m_bSuppress = 1;
        combo->PostMessage(WM_CLOSE);
    }
    m_bCommitting = 0;
}

// Closes an open editor without a commit. The mark goes first, so the focus loss caused by closing
// does not save after all, and nothing is posted to an editor whose window is already gone.
void CVdUiListCtrlEx::CancelData()
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->m_bSuppress = 1;
        if (m_pEdit->GetSafeHwnd())
            m_pEdit->PostMessage(WM_CLOSE);
        m_pEdit = nullptr;
    }
    if (m_pCombo != nullptr)
    {
        m_pCombo->m_bSuppress = 1;
        if (m_pCombo->GetSafeHwnd())
            m_pCombo->PostMessage(WM_CLOSE);
        m_pCombo = nullptr;
    }
}

void CVdUiListCtrlEx::SetCursorPosition(int item, int subItem)
{
    // Read before the focus moves, since the old row must be repainted too: the cursor frame is
    // drawn by DrawItem and would otherwise remain there.
    const int previous = GetCurrentItem();
    SetItemState(item, LVIS_FOCUSED, LVIS_FOCUSED);
    m_nCurrentColumn = subItem;
    InvalidateItemRect(previous);
    InvalidateItemRect(item);
    ShowSelected();
    // The focus change above has already sent this message through OnItemChanged, but with the old
    // column; this one comes when row and column are both in place.
    NotifyOwner(VDUI_LIST_CURSOR_MOVED, 0, 0);
}

// Up and down stop at the first and last row. Left and right follow the columns as displayed: with
// the order 2, 0, 1 and the cursor in column 0, left goes to column 2 and right to column 1.
void CVdUiListCtrlEx::MoveFocusCell(DirectionType direction)
{
    const int focused = GetCurrentItem();
    if (direction == kUp || direction == kDown)
    {
        const int next = direction == kUp ? focused - 1 : focused + 1;
        if ((direction == kUp && focused > 0) || (direction == kDown && focused < GetItemCount() - 1))
        {
            SetCursorPosition(next, m_nCurrentColumn);
            EnsureVisible(next, FALSE);
        }
        return;
    }
    const int count = GetColumnCount();
    // At least one element, so data() points at real storage even when the list has no columns.
    std::vector<int> order(static_cast<size_t>(count > 0 ? count : 1));
    GetColumnOrderArray(order.data(), count);
    int position = -1;
    for (int i = 0; i < count; ++i)
        if (order[static_cast<size_t>(i)] == m_nCurrentColumn)
            position = i;
    const int target = position + (direction == kLeft ? -1 : 1);
    const int column = (target >= 0 && target < count) ? order[static_cast<size_t>(target)] : m_nCurrentColumn;
    if (column != m_nCurrentColumn)
    {
        m_nCurrentColumn = column;
        if (EnsureColumnVisible(column, 0) && focused >= 0)
            InvalidateItemRect(focused);
    }
}

int CVdUiListCtrlEx::EnsureColumnVisible(int column, int partialOk)
{
    // The editor is a child window at a fixed place and would not follow its cell when the list
    // scrolls.
    SaveData(0);
    CRect cell, client;
    if (GetItemCount() == 0)
        return 1;
    // Cells are reported where they are shown: the horizontal scroll is already applied.
    if (!GetSubItemRect(0, column, LVIR_LABEL, cell))
        return 0;
    GetClientRect(&client);
    if (partialOk && cell.left < client.right && cell.right > 0)
        return 1;
    if (cell.left >= 0 && cell.right <= client.right)
        return 1;
    // Scrolls just far enough. In a window 300 wide, a cell from 280 to 350 scrolls by 50, and one
    // starting at -40 scrolls by -40.
    return Scroll(CSize(cell.left >= 0 ? cell.right - client.right : cell.left, 0)) ? 1 : 0;
}

void CVdUiListCtrlEx::SelectAll()
{
    SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    ShowSelected();
    // OnItemChanged reports focus changes alone, so a change of the selection by itself has to be
    // announced here.
    NotifyOwner(VDUI_LIST_CURSOR_MOVED, 0, 0);
}

void CVdUiListCtrlEx::ClearSelection(int notify)
{
    if (GetSelectedCount() == 0)
        return;
    // The search goes on from the item just cleared, so clearing it does not disturb the walk.
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        SetItemState(i, 0, LVIS_SELECTED);
    if (notify)
    {
        ShowSelected();
        NotifyOwner(VDUI_LIST_CURSOR_MOVED, 0, 0);
    }
}

// Appends to what the caller passes in, without emptying it. The focused row counts even when it
// is not selected: rows 2 and 5 selected with the focus on 7 add 2, 5 and 7.
int CVdUiListCtrlEx::GetSelectedList(AcArray<int>& items) const
{
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        items.append(i);
    const int focused = GetCurrentItem();
    if (GetItemCount() > 0 && focused >= 0 && !items.contains(focused))
        items.append(focused);
    return items.isEmpty() ? 0 : 1;
}

// Gives descending order by negating the ascending comparison. The sort callback has no object to
// work with, so the list is found through kCurrentCtrl, which Sort sets beforehand.
int CVdUiListCtrlEx::compareProcDsc(LPARAM a, LPARAM b, LPARAM param)
{
    if (kCurrentCtrl == nullptr || kCurrentCtrl->m_pfnCompare == nullptr)
        return 0;
    return -kCurrentCtrl->m_pfnCompare(a, b, param);
}

void CVdUiListCtrlEx::SetSortFuncCompare(PFNLVCOMPARE compare)
{
    m_pfnCompare = compare;
    if (compare != nullptr)
        SetSortArrow(m_nSortColumn, m_bSortAscending != 0);
}

// Records the column and direction and marks the heading, but does not reorder the rows; Sort(-1)
// does that with these values.
void CVdUiListCtrlEx::SetSortParam(int column, int ascending)
{
    m_nSortColumn = column;
    m_bSortAscending = ascending;
    SetSortArrow(column, ascending != 0);
}

void CVdUiListCtrlEx::SetSortArrow(int column, bool ascending)
{
    CHeaderCtrl* header = GetHeaderCtrl();
    // The host's headings draw themed (the sort marks of the common controls of version 6),
    // so the marks are format flags; the classic bitmaps in the headings are never needed.
    if (header == nullptr || !IsAppThemed() || !IsThemeActive())
        return;
    for (int i = 0; i < header->GetItemCount(); ++i)
    {
        HDITEM item{};
        item.mask = HDI_FORMAT;
        if (!header->GetItem(i, &item))
            continue;
        // The mark is taken off each heading first, so only the sorted column ends up with one.
        const int format = item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN);
        item.fmt = i == column ? (format | (ascending ? HDF_SORTDOWN : HDF_SORTUP)) : format;
        header->SetItem(i, &item);
    }
}

int CVdUiListCtrlEx::Sort(int column, bool useItemIndexes)
{
    if (m_pfnCompare == nullptr)
        return 0;
    kCurrentCtrl = this;
    // The value is saved while the row numbers still hold; after sorting, the editor's m_nItem
    // could mean another row.
    SaveData(0);
    if (column != -1)
    {
        // The same column again reverses the direction and another column starts ascending: after
        // column 2 ascending, Sort(2) gives descending and Sort(4) gives column 4 ascending. With
        // -1 both stay as they are.
        if (column == m_nSortColumn)
            m_bSortAscending = !m_bSortAscending;
        else
        {
            m_nSortColumn = column;
            m_bSortAscending = 1;
        }
    }
    const PFNLVCOMPARE compare = m_bSortAscending ? m_pfnCompare : &CVdUiListCtrlEx::compareProcDsc;
    // SortItemsEx hands the comparison the row indexes, SortItems the items' own data values, so
    // the flag must match what the comparison function expects.
    if (useItemIndexes)
        SortItemsEx(compare, static_cast<DWORD_PTR>(m_nSortColumn));
    else
        SortItems(compare, static_cast<DWORD_PTR>(m_nSortColumn));
    ClearSelection(1);
    if (CHeaderCtrl* header = GetHeaderCtrl())
    {
        // The heading's text is set again as it is.
        wchar_t text[256] = {};
        HDITEM item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 256;
        if (header->GetItem(m_nSortColumn, &item))
            header->SetItem(m_nSortColumn, &item);
    }
    SetSortArrow(m_nSortColumn, m_bSortAscending != 0);
    return 1;
}

BOOL CVdUiListCtrlEx::PreTranslateMessage(MSG* msg)
{
    // Only keys sent to the list itself are handled; those typed in an open editor go to the
    // editor's own handler.
    if (msg->hwnd == m_hWnd && msg->message == WM_KEYDOWN)
    {
        switch (msg->wParam)
        {
        case VK_RETURN:
            if (StartEditItem())
            {
                if (m_pEdit)
                    m_pEdit->SetFocus();
                else if (m_pCombo)
                    m_pCombo->SetFocus();
            }
            // Consumed even when the cell cannot be edited, so Enter does not press the dialog's
            // default button.
            return TRUE;
        case VK_LEFT:
            m_toolTip.Hide();
            MoveFocusCell(kLeft);
            return TRUE;
        case VK_RIGHT:
            m_toolTip.Hide();
            MoveFocusCell(kRight);
            return TRUE;
        case VK_DELETE:
            m_toolTip.Hide();
            NotifyOwner(VDUI_LIST_DELETE_KEY, 0, 0);
            return TRUE;
        case 65: // A
            if (GetKeyState(VK_CONTROL) < 0)
            {
                m_toolTip.Hide();
                SelectAll();
                return TRUE;
            }
            break;
        default:
            break;
        }
        m_toolTip.Hide();
    }
    // Typing starts the edit. SetText has selected the whole text of an edit box, so the character
    // passed on replaces it; a check cell is toggled by whichever character is typed. The
    // character does not reach the list, so its own search by typing does not run.
    if (msg->hwnd == m_hWnd && msg->message == WM_CHAR)
    {
        if (StartEditItem())
        {
            CWnd* editor = m_pEdit ? static_cast<CWnd*>(m_pEdit) : static_cast<CWnd*>(m_pCombo);
            if (editor)
            {
                editor->SetFocus();
                editor->SendMessage(WM_CHAR, msg->wParam, 0);
            }
        }
        return TRUE;
    }
    return CListCtrl::PreTranslateMessage(msg);
}

void CVdUiListCtrlEx::OnLButtonDown(UINT flags, CPoint point)
{
    SaveData(0);
    SetFocus();
    // The base class moves the focus to the clicked row first, because StartEditItem works on the
    // focused row and not on the point clicked.
    CListCtrl::OnLButtonDown(flags, point);
    LVHITTESTINFO hit{};
    hit.pt = point;
    if (SubItemHitTest(&hit) >= 0 && hit.iSubItem >= 0)
    {
        m_nCurrentColumn = hit.iSubItem;
        if (GetCurrentItem() == hit.iItem)
            InvalidateItemRect(hit.iItem);
        StartEditItem();
    }
    if (m_pEdit)
        m_pEdit->SetFocus();
    else if (m_pCombo)
        m_pCombo->SetFocus();
}

void CVdUiListCtrlEx::OnRButtonDown(UINT flags, CPoint point)
{
    SaveData(0);
    SetFocus();
    LVHITTESTINFO hit{};
    hit.pt = point;
    // The cursor column moves before the base class handles the click, and no editor is opened.
    if (SubItemHitTest(&hit) >= 0 && hit.iSubItem >= 0)
    {
        m_nCurrentColumn = hit.iSubItem;
        if (GetCurrentItem() == hit.iItem)
            InvalidateItemRect(hit.iItem);
    }
    CListCtrl::OnRButtonDown(flags, point);
}

void CVdUiListCtrlEx::OnMouseMove(UINT flags, CPoint point)
{
    LVHITTESTINFO hit{};
    hit.pt = point;
    if (m_bShowToolTip && SubItemHitTest(&hit) >= 0 && hit.iSubItem >= 0)
    {
        CRect label;
        if (GetSubItemRect(hit.iItem, hit.iSubItem, LVIR_LABEL, label))
        {
            const CString text = GetItemText(hit.iItem, hit.iSubItem);
            CSize size;
            {
                CClientDC dc(this);
                // Measured in the list's own font, since a fresh device context starts with the
                // system font and would give another width.
                CFont* previous = GetFont() ? dc.SelectObject(GetFont()) : nullptr;
                size = dc.GetTextExtent(text);
                if (previous)
                    dc.SelectObject(previous);
            }
            // Room taken by the swatch of a colour cell and by the box of a check cell.
            const int type = GetColumnDataType(hit.iSubItem);
            const int reserve = type == kColor ? 27 : type == kCheck ? 15 : 0;
            // The tip appears only for text that does not fit. A colour cell 100 wide has 73 left
            // beside the swatch, so a text of 74 pixels brings it up and one of 73 does not.
            if (size.cx > label.Width() - reserve)
            {
                CString shown = text;
                if (type == kColor)
                {
                    ACHAR* name = ConvertStringToColor(text).colorNameForDisplay();
                    shown = name;
                    acutDelString(name);
                }
                else if (type == kCheck)
                    shown = _wtoi(text) == 1 ? L"Вкл" : L"Выкл";
                m_toolTip.Show(label, shown, nullptr);
            }
        }
    }
    CListCtrl::OnMouseMove(flags, point);
}

void CVdUiListCtrlEx::OnItemChanged(NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMLISTVIEW*>(header);
    // Only an item gaining the focus is reported, together with whether it became selected in the
    // same change; a pure selection change passes silently.
    if (info->uNewState & LVIS_FOCUSED)
    {
        SelectedItemChanged(info->iItem, info->iSubItem, (info->uNewState & LVIS_SELECTED) ? 1 : 0);
        ShowSelected();
        NotifyOwner(VDUI_LIST_CURSOR_MOVED, 0, 0);
    }
    *result = 0;
}

BOOL CVdUiListCtrlEx::OnEraseBkgnd(CDC* dc)
{
    CRect clip;
    dc->GetClipBox(&clip);
    // Fills the clip area alone and answers TRUE, so the base class does not erase again; the rows
    // are then painted over it by DrawItem.
    dc->FillSolidRect(&clip, IsWindowEnabled() ? RGB(255, 255, 255) : m_clrDisabledBk);
    return TRUE;
}

BOOL CVdUiListCtrlEx::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    SaveData(0);
    return CListCtrl::OnMouseWheel(flags, delta, point);
}

void CVdUiListCtrlEx::OnHScroll(UINT code, UINT pos, CScrollBar* bar)
{
    SaveData(0);
    Invalidate();
    CListCtrl::OnHScroll(code, pos, bar);
}

void CVdUiListCtrlEx::OnVScroll(UINT code, UINT pos, CScrollBar* bar)
{
    SaveData(0);
    Invalidate();
    CListCtrl::OnVScroll(code, pos, bar);
}

void CVdUiListCtrlEx::OnKillFocus(CWnd* newWnd)
{
    // The focus going to the list's own editor is part of starting an edit; saving here would
    // close the editor just opened.
    if (newWnd != nullptr && (newWnd == m_pEdit || newWnd == m_pCombo))
        return;
    SaveData(0);
    CListCtrl::OnKillFocus(newWnd);
}

BOOL CVdUiListCtrlEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Notifications from the heading, such as a column being resized or dragged, arrive here, and
    // the open editor must be finished before its cell moves.
    SaveData(0);
    return CListCtrl::OnNotify(wParam, lParam, result);
}

void CVdUiListCtrlEx::SaveColumnOrder(CAdUiDialog* dialog)
{
    CString key;
    if (dialog == nullptr || !dialog->GetDialogKey(key) || GetSafeHwnd() == nullptr)
        return;
    CString path;
    // The control's id keeps several lists of one dialog apart: control 1005 is stored under the
    // dialog's key as ListCtrlEx_1005. Saving and loading must build the same path.
    path.Format(L"%s\\ListCtrlEx_%d", static_cast<LPCTSTR>(key), GetDlgCtrlID());
    const int count = GetColumnCount();
    std::vector<int> order(static_cast<size_t>(count > 0 ? count : 1));
    GetColumnOrderArray(order.data(), count);
    order.resize(static_cast<size_t>(count > 0 ? count : 0));
    std::vector<int> widths;
    // Widths are kept by column index and the order separately, so loading can apply each without
    // the other.
    for (int i = 0; i < count; ++i)
        widths.push_back(GetColumnWidth(i));
    vdbsSaveColumnLayout(path, order, widths);
}

void CVdUiListCtrlEx::LoadColumnOrder(CAdUiDialog* dialog)
{
    CString key;
    if (dialog == nullptr || !dialog->GetDialogKey(key) || GetSafeHwnd() == nullptr)
        return;
    CString path;
    path.Format(L"%s\\ListCtrlEx_%d", static_cast<LPCTSTR>(key), GetDlgCtrlID());
    const int count = GetColumnCount();
    std::vector<int> order, widths;
    // When no layout can be loaded for this number of columns, the present widths and order stay
    // as they are.
    if (!vdbsLoadColumnLayout(path, count, order, widths))
        return;
    for (int i = 0; i < count; ++i)
        SetColumnWidth(i, widths[static_cast<size_t>(i)]);
    SetColumnOrderArray(count, order.data());
}

void CVdUiListCtrlEx::SaveColumnOrder(const CString& dialogName)
{
    // A dialog object that is not shown serves only to turn the name into the registry key, so
    // both overloads end at the same place.
    CVdUiDialog dialog(101);
    dialog.SetDialogName(dialogName);
    SaveColumnOrder(&dialog);
}

void CVdUiListCtrlEx::LoadColumnOrder(const CString& dialogName)
{
    CVdUiDialog dialog(101);
    dialog.SetDialogName(dialogName);
    LoadColumnOrder(&dialog);
}
