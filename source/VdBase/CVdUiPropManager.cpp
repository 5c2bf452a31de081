/*
 * Implements a property grid that paints its own rows: a name column and m_nRows value columns,
 * with child windows for header, scroll bars and tooltip. The grid owns the top-level rows in
 * m_properties; m_displayList only points at rows, for the flat alphabetic view. Changes of size,
 * columns or mode go through AdjustLayout, which sets the rectangles that painting, hit testing
 * and tooltips read. Input picks the selection m_pCurSel, EditItem and EndEditItem start and
 * finish its editing, and Notify reports to the owner window.
 */
#include "CVdUiPropManager.h"

#include "CVdUiPropColor.h"
#include "CVdUiPropFile.h"
#include "CVdUiPropInplaceComboBox.h"
#include "CVdUiPropLayer.h"
#include "CVdUiPropGlobalData.h"
#include "CVdUiPropInplaceEdit.h"
#include "CVdUiPropPoint.h"
#include "vdbsResources.h"

#include "db/AcDbDatabase.h"
#include "mfc/AfxResources.h"
#include "db/AcDbObject.h"
#include "db/AcDbSymbolTable.h"
#include "ui/CClientDC.h"
#include "ui/CMenu.h"
#include "ui/UiToolTipNotify.h"
#include "ui/VdUiResources.h"
#include "ui/WinCursor.h"
#include "ui/WinKeyboard.h"
#include "ui/WinClipboard.h"
#include "ui/CPaintDC.h"
#include "ui/CPen.h"
#include "ui/SysColors.h"
#include "ui/WinSystemParameters.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNCREATE(CVdUiPropManager, CWnd)

CString CVdUiPropManager::sm_strVariesItemText;

// The control ids must match those given at creation: InitHeader makes the header with id 1, and
// the combo box notifications are matched by id 3. AddToolTip numbers its tools from 1, so the
// range of the tip handler takes them in.
BEGIN_MESSAGE_MAP(CVdUiPropManager, CWnd)
    ON_MESSAGE(WM_CREATE, &CVdUiPropManager::OnCreateMessage)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_GETDLGCODE, &CVdUiPropManager::OnGetDlgCodeMessage)
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_CANCELMODE, &CVdUiPropManager::OnCancelModeMessage)
    ON_WM_HSCROLL()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_SETFONT, &CVdUiPropManager::OnSetFontMessage)
    ON_NOTIFY(HDN_ITEMCHANGEDW, 1, &CVdUiPropManager::OnHeaderItemChanged)
    ON_NOTIFY(HDN_TRACKW, 1, &CVdUiPropManager::OnHeaderTrack)
    ON_NOTIFY(HDN_ENDTRACKW, 1, &CVdUiPropManager::OnHeaderEndTrack)
    ON_MESSAGE(WM_SETTINGCHANGE, &CVdUiPropManager::OnSettingChangeMessage)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(6009, &CVdUiPropManager::OnMcopy)
    ON_CONTROL(CBN_SELENDOK, 3, &CVdUiPropManager::OnSelectCombo)
    ON_CONTROL(CBN_CLOSEUP, 3, &CVdUiPropManager::OnCloseCombo)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CVdUiPropManager::OnNeedTipText)
END_MESSAGE_MAP()

CVdUiPropManager::CVdUiPropManager()
{
    // Slot 0 is the name column and slot k the k-th value column, so m_widths holds one entry more
    // than m_nRows once Init has run.
    m_widths.Add(70);
}

CVdUiPropManager::~CVdUiPropManager()
{
    // A grid whose window never existed (or was never destroyed) still owns its rows.
    CleanMemory();
}

// Here rows counts value columns, not lines. Exactly one column switches to scroll mode 0, in
// which that column fills whatever width the name column leaves. Both fields are set before the
// window is created, because Init runs during creation and builds the header from m_nRows.
BOOL CVdUiPropManager::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, int rows)
{
    m_nRows = std::max(0, rows);
    if (rows == 1)
        m_nScrollMode = 0;
    if (GetSafeHwnd())
        return FALSE;
    return CreateEx(WS_EX_NOPARENTNOTIFY, nullptr, L"", style, rect, parent, id);
}

LRESULT CVdUiPropManager::OnCreateMessage(WPARAM, LPARAM)
{
    Init();
    return 0;
}

void CVdUiPropManager::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    Init();
}

// Builds what needs a live window. The widths come before the header items, which read them
// through ColumnWidth, and the child windows before AdjustLayout, which places them.
void CVdUiPropManager::Init()
{
    UpdateSysColors();
    InitHeader();
    m_nHScrollPos = 0;
    // With two value columns this leaves at least three widths, and the loop below inserts three
    // header items, 0 to 2.
    while (m_widths.GetSize() < m_nRows + 1)
        m_widths.Add(70);
    m_bmpPick.DeleteObject();
    {
        // The pick picture is the base module's, whichever module is current.
        const HINSTANCE previous = AfxGetResourceHandle();
        AfxSetResourceHandle(vdbsGetInstance());
        m_bmpPick.LoadBitmap(5002);
        AfxSetResourceHandle(previous);
    }
    for (int k = 0; k <= m_nRows; ++k)
    {
        HDITEM item{};
        item.mask = HDI_TEXT | HDI_FORMAT | HDI_WIDTH;
        item.pszText = const_cast<LPWSTR>(L"Property");
        item.cchTextMax = 100;
        item.fmt = HDF_LEFT;
        item.cxy = ColumnWidth(k);
        m_wndHeader.InsertItem(k, &item);
    }
    m_wndScrollVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, 2);
    m_wndScrollHorz.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this, 6004);
    if (m_wndToolTip.Create(this, TTS_ALWAYSTIP))
        m_wndToolTip.Activate(TRUE);
    AdjustLayout();
    CreateBoldFont();
    UpdateColors();
}

void CVdUiPropManager::InitHeader()
{
    m_wndHeader.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 1);
}

// ---- set-up -----------------------------------------------------------------------------------

void CVdUiPropManager::EnableHeaderCtrl(BOOL enable, LPCTSTR nameCaption, LPCTSTR valueCaption)
{
    // Without a value column there is no second item to caption.
    if (m_nRows < 1)
        return;
    m_bHeaderCtrl = enable;
    if (m_wndHeader.GetSafeHwnd())
    {
        HDITEM item{};
        if (enable)
            for (int k = 0; k < m_nRows; ++k)
            {
                item.mask = HDI_WIDTH;
                item.cxy = ColumnWidth(k);
                m_wndHeader.SetItem(k, &item);
            }
        // A null caption clears the item's text. With the header shown, the widths given here last
        // only until AdjustLayout below sizes the items again.
        item.mask = HDI_TEXT | HDI_WIDTH;
        item.pszText = const_cast<LPWSTR>(nameCaption ? nameCaption : L"");
        item.cxy = ColumnWidth(0) + 1;
        m_wndHeader.SetItem(0, &item);
        item.pszText = const_cast<LPWSTR>(valueCaption ? valueCaption : L"");
        item.cxy = ColumnWidth(1);
        m_wndHeader.SetItem(1, &item);
    }
    AdjustLayout();
}

void CVdUiPropManager::EnableDescriptionArea(BOOL enable)
{
    m_bDescriptionArea = enable;
    if (GetSafeHwnd())
    {
        CRect client;
        GetClientRect(&client);
        // The area starts as a quarter of the window, 100 pixels of 400. The fraction is kept
        // beside the height because OnSize computes the height anew from it, so the area keeps its
        // share when the window is resized.
        m_nDescriptionHeight = enable ? client.Height() / 4 : 0;
        m_dDescriptionFraction = enable ? 0.25 : 0.0;
        AdjustLayout();
    }
}

void CVdUiPropManager::SetDescriptionHeight(int height)
{
    // Without a shown area there is nothing to scale by.
    if (!m_bDescriptionArea || m_nDescriptionHeight <= 0 || m_dDescriptionFraction <= 0.0)
        return;
    if (height >= m_rectList.Height())
        return;
    // Height divided by fraction gives back the window height: 100 / 0.25 is 400. A new height of
    // 120 then gives the fraction 0.3 and again 120 pixels. Going through the fraction keeps the
    // two fields in step.
    const double window = m_nDescriptionHeight / m_dDescriptionFraction;
    m_dDescriptionFraction = height / window;
    m_nDescriptionHeight = static_cast<int>(window * m_dDescriptionFraction);
    AdjustLayout();
}

void CVdUiPropManager::SetAlphabeticMode(BOOL alphabetic)
{
    if (!!alphabetic == !!m_bAlphabeticMode)
        return;
    m_bAlphabeticMode = alphabetic;
    m_nFirstVisible = 0;
    // The edit is ended before m_pCurSel is dropped, since EndEditItem works on m_pCurSel and
    // could no longer reach the open edit afterwards. The text typed so far is not taken.
    EndEditItem(FALSE);
    if (m_pCurSel)
        m_pCurSel->m_rectButton.SetRectEmpty();
    m_pCurSel = nullptr;
    // The list style only shapes the flat list, so it goes off with it.
    if (!alphabetic)
        m_bListStyle = FALSE;
    if (GetSafeHwnd())
        AdjustLayout();
}

void CVdUiPropManager::SetListStyle(BOOL style)
{
    if (!!style == !!m_bListStyle)
        return;
    m_bListStyle = style;
    m_nFirstVisible = 0;
    EndEditItem(FALSE);
    if (m_pCurSel)
        m_pCurSel->m_rectButton.SetRectEmpty();
    m_pCurSel = nullptr;
    if (GetSafeHwnd())
        AdjustLayout();
}

void CVdUiPropManager::SetVSDotNetLook(BOOL look)
{
    m_bVSDotNetLook = look;
    if (!look)
    {
        // The two looks depend on each other: turning this one off also turns the Acad style off,
        // and SetAcadStyle turns this one on. Through these setters the Acad style is never on
        // alone, and the painting code counts on that.
        m_bAcadStyle = FALSE;
        AdjustLayout();
    }
    UpdateSysColors();
}

void CVdUiPropManager::SetAcadStyle(BOOL look)
{
    m_bAcadStyle = look;
    if (look)
        m_bVSDotNetLook = TRUE;
    UpdateSysColors();
    if (GetSafeHwnd())
        AdjustLayout();
}

void CVdUiPropManager::SetConstPrecision(bool constant, bool redraw)
{
    m_bConstPrecision = constant;
    if (redraw)
        AdjustLayout();
}

void CVdUiPropManager::SetBoolLabels(LPCTSTR trueText, LPCTSTR falseText)
{
    m_strTrueLabel = trueText ? trueText : L"";
    m_strFalseLabel = falseText ? falseText : L"";
    if (GetSafeHwnd())
        CWnd::Invalidate();
}

void CVdUiPropManager::SetColumnWidth(int column, int width)
{
    if (column < 0 || column > m_nRows || column >= m_widths.GetSize())
        return;
    m_widths[column] = static_cast<UINT>(std::max(0, width));
    // The share of the name column is stored for OnSize: 100 pixels of 400 is 0.25, so a window
    // widened to 600 gives it 150. In this mode a width set for column 1 does not last, because
    // AdjustLayout recomputes it from the space left.
    if (m_nScrollMode == 0 && GetSafeHwnd())
    {
        CRect client;
        GetClientRect(&client);
        if (client.Width() != 0)
            m_dNameFraction = static_cast<double>(ColumnWidth(0)) / client.Width();
    }
    AdjustLayout();
}

int CVdUiPropManager::GetPropertyColumnWidth(int column) const
{
    if (column < 0 || column > m_nRows || column >= m_widths.GetSize())
        return -1;
    return ColumnWidth(column);
}

int CVdUiPropManager::ColumnWidth(int column) const
{
    if (column < 0 || column >= m_widths.GetSize())
        return 0;
    return static_cast<int>(m_widths[column]);
}

void CVdUiPropManager::SetWndFont(CWnd* window, CFont& font)
{
    // The old font is deleted first so that the same CFont can take a new handle. The window goes
    // on using that handle after the call, so the caller's font object has to live as long as the
    // window does; AdjustLayout passes a member for this reason.
    font.DeleteObject();
    NONCLIENTMETRICS metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    font.CreateFontIndirect(&metrics.lfMenuFont);
    if (window && window->GetSafeHwnd())
        window->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), FALSE);
}

void CVdUiPropManager::SetFont()
{
    // Runs at each layout and each paint, so the rows follow the system's menu font. It must come
    // before m_fontList is selected into a device context, because a font in use there cannot be
    // deleted.
    m_fontList.DeleteObject();
    NONCLIENTMETRICS metrics{};
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    m_fontList.CreateFontIndirect(&metrics.lfMenuFont);
}

void CVdUiPropManager::CreateBoldFont()
{
    m_fontBold.DeleteObject();
    NONCLIENTMETRICS metrics{};
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    // The same menu font as the rows use, only heavier, so group names and the description title
    // match the text around them.
    metrics.lfMenuFont.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&metrics.lfMenuFont);
}

void CVdUiPropManager::UpdateSysColors()
{
    CVdUiPropGlobalData::Get().UpdateSysColors(m_bAcadStyle != FALSE);
    UpdateColors();
}

void CVdUiPropManager::UpdateColors()
{
    const CVdUiPropGlobalData& data = CVdUiPropGlobalData::Get();
    if (data.nBitsPerPixel > 8)
    {
        const COLORREF back = data.clrBackground;
        // Moves each channel a little away from the background so that lines and group bands show
        // on it: 255 becomes 221 + 7 = 228, and 0 becomes 7. With 8 bits per pixel or fewer such a
        // shade may not exist, so a ready colour is taken instead.
        const auto channel = [](int c) { return std::min(255, c * 87 / 100 + 7); };
        m_clrLine = RGB(channel(GetRValue(back)), channel(GetGValue(back)), channel(GetBValue(back)));
    }
    else
        m_clrLine = data.clrTextHilite;
}

// ---- value columns ----------------------------------------------------------------------------

void CVdUiPropManager::SetRows(int count)
{
    // Scroll mode 0 has exactly one value column that fills the list, so the count is fixed there.
    if (count == m_nRows || count < 0 || m_nScrollMode == 0)
        return;
    m_nRows = count;
    POSITION pos = m_properties.GetHeadPosition();
    while (pos)
    {
        CVdUiProp* top = m_properties.GetNext(pos);
        top->SetNumValues(count);
        POSITION at = top->m_subItems.GetHeadPosition();
        while (at)
            top->m_subItems.GetNext(at)->SetNumValues(count);
    }
    // Header items and widths both end at count + 1, the extra one being the name column: three
    // value columns need four of each. Items and widths are added and removed at the end, so the
    // columns that stay keep their width.
    if (m_wndHeader.GetSafeHwnd())
    {
        while (m_wndHeader.GetItemCount() < count + 1)
        {
            HDITEM item{};
            item.mask = HDI_TEXT | HDI_FORMAT | HDI_WIDTH;
            item.pszText = const_cast<LPWSTR>(L"Property");
            item.fmt = HDF_LEFT;
            item.cxy = 70;
            m_wndHeader.InsertItem(m_wndHeader.GetItemCount(), &item);
        }
        while (m_wndHeader.GetItemCount() > count + 1)
            m_wndHeader.DeleteItem(m_wndHeader.GetItemCount() - 1);
    }
    while (m_widths.GetSize() < count + 1)
        m_widths.Add(70);
    while (m_widths.GetSize() > count + 1)
        m_widths.RemoveAt(m_widths.GetSize() - 1);
    AdjustLayout();
}

void CVdUiPropManager::SetRowName(int column, LPCTSTR caption)
{
    if (column < 0 || column > m_nRows || !m_wndHeader.GetSafeHwnd() || column >= m_wndHeader.GetItemCount())
        return;
    HDITEM item{};
    item.mask = HDI_TEXT | HDI_WIDTH;
    item.pszText = const_cast<LPWSTR>(caption ? caption : L"");
    item.cxy = ColumnWidth(column) + (column == 0 ? 1 : 0);
    m_wndHeader.SetItem(column, &item);
    m_wndHeader.Invalidate();
}

void CVdUiPropManager::InsertRowAt(int position, int width, LPCTSTR caption)
{
    // A position equal to m_nRows adds the column after the last one.
    position = std::clamp(position, 0, m_nRows);
    const auto insertValue = [position](CVdUiProp* row, const wchar_t* text) {
        CVdUiProp* value = new CVdUiProp(L"1", _variant_t(text), nullptr, 0);
        value->m_pParent = row;
        value->m_pOwner = row->m_pOwner;
        // A row with fewer values than the position gets the new one at its end; the others get it
        // before the value that stands there now. Top-level rows and their direct sub-items are
        // treated alike, with different starting texts.
        if (position >= row->m_values.GetCount())
            row->m_values.AddTail(value);
        else
            row->m_values.InsertBefore(row->m_values.FindIndex(position), value);
    };
    POSITION pos = m_properties.GetHeadPosition();
    while (pos)
    {
        CVdUiProp* top = m_properties.GetNext(pos);
        insertValue(top, L"");
        POSITION at = top->m_subItems.GetHeadPosition();
        while (at)
            insertValue(top->m_subItems.GetNext(at), L"New Row");
    }
    if (m_wndHeader.GetSafeHwnd())
    {
        HDITEM item{};
        item.mask = HDI_TEXT | HDI_FORMAT | HDI_WIDTH;
        item.pszText = const_cast<LPWSTR>(caption ? caption : L"");
        item.fmt = HDF_LEFT;
        item.cxy = width;
        m_wndHeader.InsertItem(position + 1, &item);
    }
    // Slot 0 belongs to the name, so value column 1 is header item 2 and width 2. The header above
    // and this array must shift together, or captions and cells would no longer line up.
    m_widths.InsertAt(position + 1, static_cast<UINT>(std::max(0, width)));
    ++m_nRows;
    AdjustLayout();
}

void CVdUiPropManager::DeleteRow(int position)
{
    if (position < 0 || position >= m_nRows)
        return;
    // Closes an open edit without taking its text, because the value being edited may be among
    // those deleted below.
    EndEditItem(FALSE);
    const auto deleteValue = [this, position](CVdUiProp* row) {
        if (position >= row->m_values.GetCount())
            return;
        const POSITION at = row->m_values.FindIndex(position);
        CVdUiProp* value = row->m_values.GetAt(at);
        row->m_values.RemoveAt(at);
        // The grid's own pointers are moved off the value before it is deleted: the selection
        // falls back to the row, which stays, and the focused cell is cleared.
        if (m_pCurSel == value)
            m_pCurSel = row;
        if (m_pFocusedGroupCell == value)
            m_pFocusedGroupCell = nullptr;
        delete value;
    };
    POSITION pos = m_properties.GetHeadPosition();
    while (pos)
    {
        CVdUiProp* top = m_properties.GetNext(pos);
        deleteValue(top);
        POSITION at = top->m_subItems.GetHeadPosition();
        while (at)
            deleteValue(top->m_subItems.GetNext(at));
    }
    --m_nRows;
    if (m_wndHeader.GetSafeHwnd())
        m_wndHeader.DeleteItem(position + 1);
    if (position + 1 < m_widths.GetSize())
        m_widths.RemoveAt(position + 1);
    AdjustLayout();
}

// ---- rows -------------------------------------------------------------------------------------

int CVdUiPropManager::AddProperty(CVdUiProp* row, BOOL redraw)
{
    // Text typed in an open edit is taken first, even when the call then refuses the row. The
    // answer is the row's index in the top-level list, or -1 for a null row or one the grid
    // already holds.
    EndEditItem(TRUE);
    if (!row)
        return -1;
    // A row that stands in the grid already, at the top or below another row, is refused. In the
    // list twice it would be drawn twice and deleted twice. A refused row stays with the caller;
    // an added one is deleted by the grid.
    POSITION pos = m_properties.GetHeadPosition();
    while (pos)
    {
        CVdUiProp* top = m_properties.GetNext(pos);
        if (top == row || top->IsSubItem(row))
            return -1;
    }
    row->SetOwnerList(this);
    m_properties.AddTail(row);
    // Fills the row up to one value per value column, so that cells and columns can be walked side
    // by side. With three columns and one value given, two empty ones are added. Values beyond the
    // column count are left as they are.
    while (row->m_values.GetCount() < m_nRows)
    {
        CVdUiProp* value = new CVdUiPropFile(L"1", CString(), 0, nullptr);
        value->m_pParent = row;
        value->m_pOwner = this;
        row->m_values.AddTail(value);
    }
    AdjustLayout();
    if (redraw && GetSafeHwnd())
        row->Redraw();
    return static_cast<int>(m_properties.GetCount()) - 1;
}

void CVdUiPropManager::RemoveAll()
{
    // Editing ends before the pointers are cleared and the rows deleted, since it needs the
    // selected row alive.
    EndEditItem(FALSE);
    m_pCurSel = nullptr;
    m_pFocusedGroupCell = nullptr;
    // The display list names rows about to go: empty it before they do.
    m_displayList.RemoveAll();
    // RemoveTail takes the pointer out before the row is deleted, so the list never holds a
    // deleted row.
    while (!m_properties.IsEmpty())
        delete m_properties.RemoveTail();
    m_nFirstVisible = 0;
    AdjustLayout();
}

CVdUiProp* CVdUiPropManager::GetProperty(int index) const
{
    if (index < 0 || index >= m_properties.GetCount())
        return nullptr;
    return m_properties.GetAt(m_properties.FindIndex(index));
}

CVdUiProp* CVdUiPropManager::FindItemByData(DWORD data) const
{
    POSITION pos = m_properties.GetHeadPosition();
    while (pos)
        if (CVdUiProp* found = m_properties.GetNext(pos)->FindSubItemByData(data))
            return found;
    return nullptr;
}

CVdUiProp* CVdUiPropManager::HitTest(CPoint point, CVdUiProp::ClickArea* area)
{
    const CList<CVdUiProp*, CVdUiProp*>& rows = m_bAlphabeticMode ? m_displayList : m_properties;
    POSITION pos = rows.GetHeadPosition();
    while (pos)
    {
        CVdUiProp* row = rows.GetNext(pos);
        if (!row->IsVisible())
            continue;
        if (m_bAlphabeticMode)
        {
            // In the flat list a row's rectangle begins one row height to the right of the list's
            // edge, which leaves room for the icon. The test widens it again by that much, so a
            // press on the icon strip still finds the row.
            CRect rect = row->m_rect;
            rect.left -= m_nRowHeight;
            if (row->m_rect.IsRectEmpty() || !rect.PtInRect(point))
                continue;
        }
        if (CVdUiProp* hit = row->HitTest(point, area))
            return hit;
    }
    return nullptr;
}

CString CVdUiPropManager::GetVariesItemText()
{
    // The text is shared by all grids and loaded on first use. Setting an empty text makes the
    // next call load the standard one again.
    if (sm_strVariesItemText.IsEmpty())
        sm_strVariesItemText = vdbsLoadString(1038);
    return sm_strVariesItemText;
}

void CVdUiPropManager::SetVariesItemText(const CString& text)
{
    sm_strVariesItemText = text;
}

void CVdUiPropManager::Notify(UINT message, CVdUiProp* object) const
{
    // The message goes to the window's owner and, failing that, to its parent, with the grid's
    // control id and the object's address. It is sent, not posted, so the receiver has dealt with
    // the object before the grid goes on, and the pointer is still good while it does.
    CWnd* target = GetOwner();
    if (!target)
        target = GetParent();
    if (target && target->GetSafeHwnd())
        target->SendMessage(message, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(object));
}

void CVdUiPropManager::OnPropertyChanged(CVdUiProp* object) const
{
    Notify(WM_USER + 105, object);
}

void CVdUiPropManager::OnChangeSelection(CVdUiProp* newSelection, CVdUiProp*)
{
    Notify(WM_USER + 111, newSelection);
}

// ---- layout -----------------------------------------------------------------------------------

void CVdUiPropManager::AdjustLayout()
{
    // The steps depend on each other. The row height comes first, as the later sizes are built
    // from it. SetScrollSizes then decides whether scroll bars are needed, the bars take their
    // room from m_rectList, and only then are rows and the selection's button placed in what is
    // left. Before the window exists the call does nothing, so setters may be used early.
    if (!GetSafeHwnd())
        return;
    SetFont();
    {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&m_fontList);
        TEXTMETRIC metrics{};
        dc.GetTextMetrics(&metrics);
        // Two pixels above and two below the text: a font 15 pixels high gives rows of 19.
        m_nRowHeight = metrics.tmHeight + 4;
        dc.SelectObject(old);
    }
    m_nHeaderHeight = 0;
    CRect client;
    GetClientRect(&client);
    // The list is the client area less header and description. With a client height of 300, rows
    // of 19 and a description of 75 it runs from 21 to 225. The scroll bars are taken off further
    // down.
    m_rectList = client;
    if (m_bHeaderCtrl)
        m_rectList.top = client.top + m_nRowHeight + 2;
    m_rectList.bottom -= m_bDescriptionArea ? m_nDescriptionHeight : 0;
    SetScrollSizes();
    if (m_bHeaderCtrl && m_wndHeader.GetSafeHwnd())
    {
        m_nHeaderHeight = m_nRowHeight + 2;
        SetWndFont(&m_wndHeader, m_fontHeader);
        for (int k = 0; k <= m_nRows && k < m_wndHeader.GetItemCount(); ++k)
        {
            HDITEM item{};
            item.mask = HDI_WIDTH;
            item.cxy = ColumnWidth(k) + (k == 0 ? 2 : 0);
            // The single value item is made wider than the window, so that its right divider stays
            // out of reach. With a name of 100 in a client of 400 the items are 102 and 500 wide,
            // which puts the divider at about 603.
            if (k == 1 && m_nScrollMode == 0)
                item.cxy = client.Width() - ColumnWidth(0) + 200;
            m_wndHeader.SetItem(k, &item);
        }
        // The header window is moved left by the scroll position and widened by the same amount,
        // so its items follow the columns while its right end still covers the grid.
        m_wndHeader.SetWindowPos(nullptr, 1 - m_nHScrollPos, client.top + 1, client.Width() + m_nHScrollPos - 1,
                                 m_nHeaderHeight - 2, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    else if (m_wndHeader.GetSafeHwnd())
        m_wndHeader.ShowWindow(SW_HIDE);
    // SetScrollSizes sets m_nLineTotal to 0 when all lines fit, so a positive total means that the
    // bar is needed. A bar not needed is shrunk to nothing rather than hidden.
    if (m_nLineTotal > 0)
    {
        m_rectList.right -= GetSystemMetrics(SM_CXHSCROLL);
        m_wndScrollVert.SetWindowPos(nullptr, m_rectList.right, m_rectList.top - 1, GetSystemMetrics(SM_CXHSCROLL),
                                     m_rectList.Height() + 1, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    else if (m_wndScrollVert.GetSafeHwnd())
        m_wndScrollVert.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_nHOverflow > 0)
    {
        m_rectList.bottom -= GetSystemMetrics(SM_CYHSCROLL);
        m_wndScrollHorz.SetWindowPos(nullptr, m_rectList.left, m_rectList.bottom, m_rectList.Width(),
                                     GetSystemMetrics(SM_CYHSCROLL), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    else if (m_wndScrollHorz.GetSafeHwnd())
        m_wndScrollHorz.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    // The value column takes what the name leaves, less one pixel for the line between them: a
    // list of 383 and a name of 100 give 282. This has to follow the subtraction of the vertical
    // bar, or the cell would reach beneath it.
    if (m_nScrollMode == 0 && m_widths.GetSize() > 1)
        m_widths[1] = static_cast<UINT>(std::max(0, static_cast<int>(m_rectList.Width()) - ColumnWidth(0) - 1));
    ReposProperties();
    if (m_pCurSel && m_pCurSel->HasButton())
        SetButtonRect(m_pCurSel);
    CWnd::Invalidate();
}

void CVdUiPropManager::SetButtonRect(CVdUiProp* object)
{
    // In scroll mode 0 a row's button belongs to its first value, otherwise to the object itself.
    // The button is a square at the cell's right end. For a cell 20 high ending at 300 it starts
    // at 280; in range mode it is two squares wide and starts at 259.
    CVdUiProp* target = object;
    if (m_nScrollMode == 0 && !object->m_values.IsEmpty())
        target = object->m_values.GetHead();
    const CRect r = target->m_rect;
    const int left = target->m_nRangeMode ? r.right - 2 * r.Height() - 1 : r.right - r.Height();
    target->m_rectButton = CRect(left, r.top + 1, r.right, r.bottom);
}

void CVdUiPropManager::AddToolTip(const CRect& rect)
{
    if (!m_wndToolTip.GetSafeHwnd())
        return;
    // Ids run from 1 without gaps, so ReposProperties can remove the old tools by counting down
    // from m_nToolCount.
    ++m_nToolCount;
    m_wndToolTip.AddTool(this, LPSTR_TEXTCALLBACK, &rect, static_cast<UINT_PTR>(m_nToolCount));
}

void CVdUiPropManager::ReposProperties()
{
    // Places the rows for the current scroll position. The flat list and the tools are thrown away
    // and built again, since both hold what the last layout produced: row pointers and rectangles.
    m_displayList.RemoveAll();
    if (m_wndToolTip.GetSafeHwnd())
        for (int id = m_nToolCount; id >= 1; --id)
            m_wndToolTip.DelTool(this, static_cast<UINT_PTR>(id));
    m_nToolCount = 0;
    int y = m_rectList.top - m_nFirstVisible * m_nRowHeight - 1;
    if (!m_bAlphabeticMode)
    {
        POSITION pos = m_properties.GetHeadPosition();
        while (pos)
        {
            CVdUiProp* row = m_properties.GetNext(pos);
            if (row->IsVisible())
                row->Repos(y);
        }
        return;
    }
    POSITION pos = m_properties.GetHeadPosition();
    while (pos)
    {
        CVdUiProp* top = m_properties.GetNext(pos);
        if (!top->IsVisible())
            continue;
        if (m_bListStyle)
        {
            // In list style the top-level rows are left out and only their direct, visible
            // sub-items are listed. The empty rectangle keeps a top-level row from being drawn or
            // hit where it stood before.
            top->m_rect.SetRectEmpty();
            POSITION at = top->m_subItems.GetHeadPosition();
            while (at)
            {
                CVdUiProp* row = top->m_subItems.GetNext(at);
                if (row->IsVisible())
                    m_displayList.AddTail(row);
            }
        }
        else
            top->AddTerminalProp(m_displayList);
    }
    // A point whose coordinates are open keeps them right after it.
    pos = m_displayList.GetHeadPosition();
    while (pos)
    {
        POSITION at = pos;
        CVdUiProp* row = m_displayList.GetNext(pos);
        auto* point = dynamic_cast<CVdUiPropPoint*>(row);
        if (!point || m_bListStyle || !point->IsShown())
            continue;
        // Here at moves along with the inserted coordinates, and pos is then put on the last one
        // and advanced past it. A list P, A becomes P, X, Y, Z, A, and the loop goes on with A, so
        // it does not look at the coordinates it has just added.
        for (int i = 0; i < (point->GetThird() ? 3 : 2); ++i)
            if (CVdUiProp* coordinate = point->Coordinate(i))
                at = m_displayList.InsertAfter(at, coordinate);
        pos = at;
        m_displayList.GetNext(pos);
    }
    // Group rows give their place up to the flat list.
    pos = m_properties.GetHeadPosition();
    while (pos)
        m_properties.GetNext(pos)->m_rect.SetRectEmpty();
    pos = m_displayList.GetHeadPosition();
    while (pos)
    {
        CVdUiProp* row = m_displayList.GetNext(pos);
        const int rh = m_nRowHeight;
        row->m_rect = CRect(m_rectList.left - m_nHScrollPos + rh, y, m_rectList.right, y + rh);
        // The row starts one row height in, so that height is taken off again: with rows of 19 and
        // a name of 100 the row begins at 19 and the first value at 100. Values then follow each
        // other by column width. Name and values get a tool each, so that moving between them asks
        // for a new tip.
        int x = row->m_rect.left + ColumnWidth(0) - rh;
        AddToolTip(CRect(row->m_rect.left, row->m_rect.top, x, row->m_rect.bottom));
        int column = 1;
        POSITION at = row->m_values.GetHeadPosition();
        while (at)
        {
            CVdUiProp* value = row->m_values.GetNext(at);
            const int width = ColumnWidth(column++);
            value->m_rect = CRect(x, row->m_rect.top, x + width, row->m_rect.bottom);
            AddToolTip(value->m_rect);
            x += width;
        }
        y += rh;
    }
}

void CVdUiPropManager::SetScrollSizes()
{
    if (!m_wndScrollVert.GetSafeHwnd() || !m_wndScrollHorz.GetSafeHwnd())
        return;
    if (m_nRowHeight == 0)
        m_nLinesPerPage = m_nLineTotal = m_nFirstVisible = 0;
    else
    {
        // Grouped rows in the Acad style take 5 extra pixels per top-level row, which are not
        // available for lines. A list of 383 with three groups leaves 368, or 19 lines of 19
        // pixels.
        const int bands = !m_bAlphabeticMode && m_bAcadStyle ? static_cast<int>(m_properties.GetCount()) * 5 : 0;
        m_nLinesPerPage = (m_rectList.Height() - bands) / m_nRowHeight;
        m_nLineTotal = GetTotalItems();
        // Zero in both fields is the sign that everything fits; AdjustLayout and ScrollTo read it
        // that way. The line below then brings the scroll position back to 0 as well.
        if (m_nLineTotal <= m_nLinesPerPage)
            m_nLinesPerPage = m_nLineTotal = 0;
        m_nFirstVisible = std::min(m_nFirstVisible, m_nLineTotal);
    }
    int total = 0;
    for (int k = 0; k <= m_nRows; ++k)
        total += ColumnWidth(k);
    m_nHOverflow = std::max(0, total - static_cast<int>(m_rectList.Width()));
    if (m_nHOverflow == 0)
        m_nHScrollPos = 0;
    m_nHScrollPos = std::min(m_nHScrollPos, m_nHOverflow);
    // The vertical bar has not been taken off m_rectList yet at this point, so its width is added
    // here; otherwise the last pixels of the right column could not be scrolled out from beneath
    // it.
    if (m_nHOverflow > 0 && m_nLineTotal > 0)
        m_nHOverflow += GetSystemMetrics(SM_CXHSCROLL);
    m_wndScrollHorz.SetScrollRange(0, m_nHOverflow, FALSE);
    m_wndScrollHorz.SetScrollPos(m_nHScrollPos, TRUE);
    // The system lets the thumb go up to the range less the page plus one: 30 lines and a page of
    // 10 give 21. ScrollTo uses the same limit, so dragging and keys stop at the same line.
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = m_nLineTotal;
    info.nPage = static_cast<UINT>(m_nLinesPerPage);
    info.nPos = m_nFirstVisible;
    m_wndScrollVert.SetScrollInfo(&info, TRUE);
}

// Counts lines, not objects: value objects share their row's line. The flat list has one entry per
// line. In the grouped view a visible row counts 1, and when open also 1 for each sub-item plus
// the lines open below that. A closed group is 1, and an open one with three plain rows is 4.
int CVdUiPropManager::GetTotalItems() const
{
    if (m_bAlphabeticMode)
        return static_cast<int>(m_displayList.GetCount());
    int total = 0;
    POSITION pos = m_properties.GetHeadPosition();
    while (pos)
    {
        const CVdUiProp* row = m_properties.GetNext(pos);
        if (!row->IsVisible())
            continue;
        ++total;
        if (row->m_bExpanded)
        {
            POSITION at = row->m_subItems.GetHeadPosition();
            while (at)
                total += 1 + row->m_subItems.GetNext(at)->GetExpandedSubItems();
        }
    }
    return total;
}

// Brings the given line to the top and tells whether the list moved. The highest position is 21
// for 30 lines with 10 to a page, which leaves one blank line at the end. An open edit is ended
// with its text taken, because its window stands over a cell that is about to move; a call that
// changes nothing leaves the edit alone.
bool CVdUiPropManager::ScrollTo(int first)
{
    // Everything fits: nothing to scroll.
    first = m_nLineTotal <= 0 ? 0 : std::clamp(first, 0, std::max(0, m_nLineTotal - m_nLinesPerPage + 1));
    if (first == m_nFirstVisible)
        return false;
    EndEditItem(TRUE);
    m_nFirstVisible = first;
    if (m_wndScrollVert.GetSafeHwnd())
        m_wndScrollVert.SetScrollPos(first, TRUE);
    ReposProperties();
    if (m_pCurSel && m_pCurSel->HasButton())
        SetButtonRect(m_pCurSel);
    CWnd::Invalidate();
    return true;
}

// The cases may run past either end, since ScrollTo limits the position. Other codes, such as the
// end of a scroll, change nothing.
void CVdUiPropManager::OnVScroll(UINT code, UINT position, CScrollBar*)
{
    int first = m_nFirstVisible;
    switch (code)
    {
    case SB_LINEUP: --first; break;
    case SB_LINEDOWN: ++first; break;
    case SB_PAGEUP: first -= m_nLinesPerPage; break;
    case SB_PAGEDOWN: first += m_nLinesPerPage; break;
    case SB_TOP: first = 0; break;
    case SB_BOTTOM: first = m_nLineTotal; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: first = static_cast<int>(position); break;
    default: return;
    }
    ScrollTo(first);
}

BOOL CVdUiPropManager::OnMouseWheel(UINT, short delta, CPoint)
{
    // One wheel notch is 120 and moves one line. The remainder is dropped, so 300 moves two lines
    // and anything below 120 none.
    const int steps = std::abs(delta) / 120;
    for (int i = 0; i < steps; ++i)
        OnVScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    return TRUE;
}

void CVdUiPropManager::OnSize(UINT, int, int)
{
    // The edit is closed with its text taken before its cell changes size. After that the name
    // column and the description area are computed from their stored shares of the new client
    // size; AdjustLayout then only has to place things.
    EndEditItem(TRUE);
    CRect client;
    GetClientRect(&client);
    if (m_nScrollMode == 0 && m_widths.GetSize() > 0)
        m_widths[0] = static_cast<UINT>(std::max(0, static_cast<int>(client.Width() * m_dNameFraction)));
    m_nDescriptionHeight = static_cast<int>(client.Height() * m_dDescriptionFraction);
    AdjustLayout();
}

void CVdUiPropManager::EnsureVisible(CVdUiProp* row)
{
    if (!row || m_nRowHeight == 0)
        return;
    const CRect r = row->m_rect;
    if (r.top >= m_rectList.top - 1 && r.bottom <= m_rectList.bottom)
        return;
    // A row cut by the upper or lower edge needs one line of scrolling; a row further off is
    // jumped to. With the list at 0 and lines of 19, a row five lines above the first has its top
    // at -96, and -96 / 19 = -5 brings it exactly to the top. One 30 lines below stands at 569,
    // which gives 29, so it becomes the second line.
    if (r.top < m_rectList.top - 1 && m_rectList.top - 1 <= r.bottom)
        ScrollTo(m_nFirstVisible - 1);
    else if (r.top <= m_rectList.bottom && m_rectList.bottom < r.bottom)
        ScrollTo(m_nFirstVisible + 1);
    else
        ScrollTo(m_nFirstVisible + (r.top - m_rectList.top) / m_nRowHeight);
}

// ---- painting ---------------------------------------------------------------------------------

void CVdUiPropManager::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // One picture of the whole client area, copied to the screen at once; straight onto the
    // screen when no picture can be made.
    CDC memory;
    CBitmap picture;
    if (!memory.CreateCompatibleDC(&paint) || !picture.CreateCompatibleBitmap(&paint, client.Width(), client.Height()))
    {
        PaintClient(&paint, client);
        return;
    }
    CBitmap* oldBitmap = memory.SelectObject(&picture);
    PaintClient(&memory, client);
    CRect clip;
    paint.GetClipBox(&clip);
    paint.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &memory, clip.left, clip.top, SRCCOPY);
    // The picture is taken out of the context again before both are destroyed. It is declared last
    // and so goes first, and a bitmap that is still selected cannot be deleted.
    memory.SelectObject(oldBitmap);
}

void CVdUiPropManager::PaintClient(CDC* dc, const CRect& client)
{
    dc->FillSolidRect(&client, CVdUiPropGlobalData::Get().clrBackground);
    SetFont();
    CFont* oldFont = dc->SelectObject(&m_fontList);
    dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc->SetBkMode(TRANSPARENT);
    OnDrawList(dc);
    if (m_bDescriptionArea)
    {
        CRect description = client;
        description.top = m_rectList.bottom + (m_nHOverflow > 0 ? GetSystemMetrics(SM_CXHSCROLL) : 0);
        description.DeflateRect(1, 1);
        OnDrawDescription(dc, description);
    }
    dc->SelectObject(oldFont);
    // The lines of a drag in progress, inverted over what lies beneath.
    dc->InvertRect(&m_rectTrackHeader);
    dc->InvertRect(&m_rectTrackDescr);
}

void CVdUiPropManager::OnDrawList(CDC* dc)
{
    CPen pen(PS_SOLID, 1, m_clrLine);
    CPen* old = dc->SelectObject(&pen);
    const CList<CVdUiProp*, CVdUiProp*>& rows = m_bAlphabeticMode ? m_displayList : m_properties;
    POSITION pos = rows.GetHeadPosition();
    while (pos)
    {
        CVdUiProp* row = rows.GetNext(pos);
        if (!row->IsVisible())
            continue;
        // FALSE means that a row began below the list. The rows after it lie lower still, so the
        // drawing stops there.
        if (!OnDrawProperty(dc, row))
            break;
    }
    dc->SelectObject(old);
}

// Draws one row with its name, values, button and lower line, then its open sub-items in the
// grouped view. A row above the list is not drawn, but its sub-items are still visited, as they
// may reach into view. The result is FALSE as soon as a row starts at or below the list's lower
// edge, and that passes up through the recursion.
BOOL CVdUiPropManager::OnDrawProperty(CDC* dc, CVdUiProp* row)
{
    if (!row->IsVisible())
        return TRUE;
    const CVdUiPropGlobalData& colors = CVdUiPropGlobalData::Get();
    const CRect R = row->m_rect;
    const int rh = m_nRowHeight;
    const CRect& L = m_rectList;
    const int xn = L.left - m_nHScrollPos + ColumnWidth(0) + 1;
    if (!R.IsRectEmpty())
    {
        if (R.top >= L.bottom)
            return FALSE;
        if (R.bottom >= L.top)
        {
            const bool group = row->m_bGroup != 0;
            const bool selected = row->IsSelected() != 0;
            if (group)
            {
                CRect band(R.left, R.top, L.right, std::min(R.bottom, L.bottom));
                if (m_bAcadStyle)
                {
                    CRect strip = band;
                    strip.OffsetRect(0, 1);
                    dc->FillSolidRect(&strip, colors.clrBackground);
                    CRect fill(R.left, R.top + m_nGroupBand, L.right, std::min(R.bottom, L.bottom));
                    dc->FillSolidRect(&fill, selected ? colors.clrHilite : m_clrLine);
                }
                else
                    dc->FillSolidRect(&band, m_clrLine);
            }
            const COLORREF oldText = dc->GetTextColor();
            const bool grey = !row->m_bEnabled && !m_bAcadStyle;
            if (grey)
                dc->SetTextColor(colors.clrGrayText);
            CRect name(R.left, R.top, xn, R.bottom);
            if (group)
            {
                CRect box;
                if (m_bAcadStyle)
                {
                    // The Acad style puts the expand box at the right end of the band, inside the
                    // side margin, and shortens the name to make room for it. The other look has
                    // the box at the left and the name after it.
                    box = CRect(L.right - m_nSideMargin + 1 - rh, R.top + m_nGroupBand, L.right - m_nSideMargin + 1,
                                R.bottom);
                    name = CRect(R.left + m_nSideMargin, R.top, R.right - rh - m_nSideMargin, R.bottom);
                }
                else
                {
                    box = CRect(R.left, R.top, R.left + rh, R.bottom);
                    name.left = R.left + rh;
                }
                box.bottom = std::min(box.bottom, L.bottom);
                box.right -= 1;
                row->OnDrawExpandBox(dc, box);
            }
            if (!name.IsRectEmpty())
            {
                name.bottom = std::min(name.bottom, L.bottom);
                CFont* old = nullptr;
                if (group)
                {
                    old = dc->SelectObject(&m_fontBold);
                    if (m_bAcadStyle)
                        name.top += m_nGroupBand;
                }
                if (selected && group && m_bAcadStyle)
                    dc->SetTextColor(colors.clrTextHilite);
                row->OnDrawName(dc, name);
                if (old)
                    dc->SelectObject(old);
                dc->SetTextColor(grey ? colors.clrGrayText : oldText);
            }
            // With this look a group's band runs across the value columns, so its values are not
            // drawn.
            if (!(group && m_bVSDotNetLook))
            {
                POSITION pos = row->m_values.GetHeadPosition();
                while (pos)
                {
                    CVdUiProp* value = row->m_values.GetNext(pos);
                    if (value->m_rect.right < L.left || value->m_rect.left > L.right)
                        continue;
                    value->OnDrawValue(dc, value->m_rect);
                    // A button appears only in the selected row or cell. Disabled values show
                    // none, except in a point row.
                    if (!value->m_rectButton.IsRectEmpty() && (m_pCurSel == value || m_pCurSel == row) &&
                        (value->m_bEnabled || row->m_bPoint))
                        value->OnDrawButton(dc, value->m_rectButton);
                }
            }
            const CRect icon(R.left - rh, R.top + 2, R.left, R.bottom + 2);
            if (!group)
                row->OnDrawIcon(dc, icon);
            m_bPrevRowSelected = false;
            if (m_bAcadStyle && group)
            {
                row->OnDrawTrapecia(dc, CRect(L.right - m_nSideMargin, R.top + m_nGroupBand, L.right, R.bottom), false);
                row->OnDrawTrapecia(dc, CRect(L.left, R.top + m_nGroupBand, L.left + m_nSideMargin, R.bottom), true);
            }
            else if (m_bAcadStyle && selected && m_nScrollMode == 0)
            {
                m_bPrevRowSelected = true;
                row->OnDrawIcon(dc, icon);
            }
            const bool highlight = selected && m_bAcadStyle && m_nScrollMode == 0 && !group;
            // The lower line starts at the list's edge for groups and for the plain look, and
            // otherwise after the icon strip, one row height in. The scroll position is taken off
            // so that it moves with the columns.
            const int from = (m_bVSDotNetLook && (!m_bAcadStyle || group)) ? -m_nHScrollPos : rh - m_nHScrollPos;
            dc->FillSolidRect(from, R.bottom, std::max(0, static_cast<int>(L.right) - from), 1,
                              highlight ? colors.clrHilite : m_clrLine);
            dc->SetTextColor(oldText);
        }
    }
    if (row->m_bExpanded || m_bAlphabeticMode)
    {
        if (m_bAlphabeticMode)
            return TRUE; // the flat list draws every row itself
        POSITION pos = row->m_subItems.GetHeadPosition();
        while (pos)
            if (!OnDrawProperty(dc, row->m_subItems.GetNext(pos)))
                return FALSE;
    }
    return TRUE;
}

void CVdUiPropManager::OnDrawDescription(CDC* dc, CRect rect)
{
    dc->FillSolidRect(&rect, CVdUiPropGlobalData::Get().clrBackground);
    rect.top += 4;
    dc->Draw3dRect(&rect, m_clrLine, m_clrLine);
    if (!m_pCurSel)
        return;
    rect.DeflateRect(4, 4);
    CFont* old = dc->SelectObject(&m_fontBold);
    const CString name = m_pCurSel->GetName();
    dc->DrawText(name, &rect, DT_SINGLELINE | DT_NOPREFIX);
    // Moves the top below the bold title, so the description wraps in what is left and ends in an
    // ellipsis when it is too long.
    rect.top += dc->GetTextExtent(name).cy + 2;
    dc->SelectObject(&m_fontList);
    dc->DrawText(m_pCurSel->GetDescription(), &rect, DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc->SelectObject(old);
}

void CVdUiPropManager::DrawPickBitmap(CDC* dc, CRect rect)
{
    if (!m_bmpPick.GetSafeHandle())
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    CBitmap* old = memory.SelectObject(&m_bmpPick);
    dc->StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, 16, 16, SRCCOPY);
    memory.SelectObject(old);
}

// ---- selection and input ----------------------------------------------------------------------

CVdUiProp* CVdUiPropManager::GetCurSel() const
{
    // When a row is selected its first value object stands for it, so callers get the object that
    // holds the value. A selected value object, or a row without values, is returned itself.
    if (m_pCurSel && !m_pCurSel->m_values.IsEmpty())
        return m_pCurSel->m_values.GetHead();
    return m_pCurSel;
}

// Changes the selection without touching the focus. An edit still open is closed and its text
// dropped, so a caller that wants the text kept must call EndEditItem with TRUE first, as EditItem
// does. With redraw FALSE the caller repaints. Choosing the current selection again does nothing,
// except for a point.
void CVdUiPropManager::SetCurSel(CVdUiProp* object, BOOL redraw, BOOL edit)
{
    if (object && object == m_pCurSel && !object->m_bPoint)
        return;
    if (m_pCurSel && m_pCurSel->m_bEditing)
        EndEditItem(FALSE);
    CVdUiProp* old = m_pCurSel;
    m_pCurSel = object;
    // The owner is told only about objects that have values, so selecting a single cell or
    // clearing the selection sends nothing.
    if (object && !object->m_values.IsEmpty())
        OnChangeSelection(object, old);
    if (old)
    {
        // The old button's place is kept for the repaint before it is emptied. The rectangles must
        // be emptied, because an old one would still be found when a press is tested against it.
        const CRect button = old->m_rectButton;
        old->m_rectButton.SetRectEmpty();
        if (!old->m_values.IsEmpty())
            old->m_values.GetHead()->m_rectButton.SetRectEmpty();
        if (redraw && GetSafeHwnd())
        {
            CRect area(old->m_rect.left, old->m_rect.top, old->m_rect.left + ColumnWidth(0), old->m_rect.bottom);
            InvalidateRect(&area);
            InvalidateRect(&button);
        }
    }
    if (object)
    {
        if (object->HasButton())
            SetButtonRect(object);
        if (!object->m_values.IsEmpty() && (object->m_values.GetHead()->m_bPoint || object->m_bCoordinate))
        {
            CVdUiProp* first = object->m_values.GetHead();
            const CRect r = first->m_rect;
            first->m_rectButton = CRect(r.right - r.Height(), r.top + 1, r.right, r.bottom);
        }
        if (redraw && GetSafeHwnd())
            CWnd::Invalidate();
    }
    if (redraw && GetSafeHwnd())
        CWnd::Invalidate();
    if (edit && object)
    {
        object->OnEdit(nullptr);
        if (GetSafeHwnd())
            CWnd::Invalidate();
    }
}

// Starts editing a value. It fails when the edit that is open refuses to end, or for a null object
// or a group. TRUE means that the request was accepted, not that an edit window exists: callers
// look at m_pEdit for that.
BOOL CVdUiPropManager::EditItem(CVdUiProp* object, POINT* point)
{
    if (!EndEditItem(TRUE))
        return FALSE;
    if (!object || object->m_bGroup)
        return FALSE;
    // An object directly below a group is a row, not a cell. It is only marked as focused, and no
    // edit is opened for it.
    if (object->m_pParent && object->m_pParent->m_bGroup)
    {
        m_pFocusedGroupCell = object;
        CWnd::Invalidate();
        return TRUE;
    }
    if (object->OnEdit(point))
    {
        object->Redraw();
        // The selection follows the edit to the cell, because EndEditItem and the keyboard
        // handling work through m_pCurSel.
        SetCurSel(object, FALSE, FALSE);
    }
    return TRUE;
}

// Ends editing and returns TRUE also when there was nothing to end. FALSE means that the object
// would not let go, and the caller has to leave the edit open.
BOOL CVdUiPropManager::EndEditItem(BOOL save)
{
    if (!m_pCurSel || !m_pCurSel->m_bEditing)
        return TRUE;
    // The value is read from the edit, so this has to come before OnEndEdit. Without save the
    // typed text is simply not read.
    if (save)
        m_pCurSel->OnUpdateValue();
    if (!m_pCurSel->OnEndEdit())
        return FALSE;
    if (CWnd::GetCapture() == this)
        ReleaseCapture();
    m_pCurSel->Redraw();
    return TRUE;
}

void CVdUiPropManager::OnClickButton(CPoint point)
{
    if (!m_pCurSel)
        return;
    // Text typed so far is taken before the button acts, so what the button opens starts from the
    // current value.
    m_pCurSel->OnUpdateValue();
    m_pCurSel->OnClickButton(point);
}

void CVdUiPropManager::OnLButtonDown(UINT, CPoint point)
{
    // A layer row's layers table is open: the press belongs to nobody.
    if (m_pCurSel)
    {
        if (const auto* layer = dynamic_cast<const CVdUiPropLayer*>(m_pCurSel); layer && layer->IsDialogOpen())
            return;
        POSITION pos = m_pCurSel->m_values.GetHeadPosition();
        while (pos)
            if (const auto* layer = dynamic_cast<const CVdUiPropLayer*>(m_pCurSel->m_values.GetNext(pos));
                layer && layer->IsDialogOpen())
                return;
    }
    // Taking the focus makes an edit that is still open lose it, which ends that edit before the
    // press is handled further.
    if (GetFocus() != this)
        SetFocus();
    // A press on the description area's edge or on a column's right edge starts dragging it.
    if (m_bDescriptionArea)
    {
        if (IsOnDescriptionEdge(point.y))
        {
            SetCapture();
            TrackDescr(point.y);
            m_bTrackingDescr = TRUE;
            return;
        }
        if (point.y > m_rectList.bottom)
            return;
    }
    // Dragging starts with the capture set, so moves and the release reach the grid even outside
    // its window. Nothing is selected by such a press.
    if (const int column = ColumnEdgeAt(point.x); column >= 0)
    {
        m_nTrackColumn = column;
        SetCapture();
        TrackHeader(point.x);
        m_bTrackingHeader = TRUE;
        return;
    }
    CVdUiProp::ClickArea area = CVdUiProp::ClickName;
    CVdUiProp* row = HitTest(point, &area);
    // Remembered before the selection changes: further down it tells a second press on the same
    // row from a first one.
    CVdUiProp* previous = m_pCurSel;
    SetCurSel(row, FALSE, FALSE);
    if (!row)
    {
        m_pFocusedGroupCell = nullptr;
        CWnd::Invalidate();
        return;
    }
    EnsureVisible(row);
    switch (area)
    {
    case CVdUiProp::ClickExpandBox: row->Expand(!row->m_bExpanded); return;
    case CVdUiProp::ClickName: row->OnClickName(point); break;
    case CVdUiProp::ClickValue:
        if (row->m_bEnabled)
        {
            if (row->m_values.IsEmpty())
                break;
            // A press between cells goes to the last value, while one inside a cell goes to that
            // cell.
            CVdUiProp* value = row->m_values.GetTail();
            POSITION pos = row->m_values.GetHeadPosition();
            while (pos)
            {
                CVdUiProp* cell = row->m_values.GetNext(pos);
                if (cell->m_rect.PtInRect(point))
                {
                    value = cell;
                    break;
                }
            }
            m_pFocusedGroupCell = nullptr;
            POINT at = point;
            // Goes on when an edit window was opened, or when the value takes no typed text and
            // may have none, as with the rows changed only through their button.
            if (EditItem(value, &at) && (value->m_pEdit || !value->m_bAllowEdit))
            {
                if (value->m_rectButton.PtInRect(point))
                {
                    // The shown text is compared before and after, so the owner hears of a change
                    // only when the button really altered the value, not after a cancelled dialog.
                    const CString before = value->FormatProperty();
                    value->m_bRightHalf = point.x > (value->m_rectButton.left + value->m_rectButton.right) / 2;
                    value->OnClickButton(point);
                    if (value->FormatProperty() != before)
                        OnPropertyChanged(value);
                }
                else if ((row == previous || value->IsProcessFirstClick()) && value->m_pEdit)
                {
                    // The first press on a row only opens the edit; the next one, or a first one
                    // for values that ask for it, is passed on so that the caret lands where the
                    // mouse is. The point is turned from grid into edit coordinates: with the edit
                    // at 120, 40 a press at 150, 48 becomes 30, 8.
                    CPoint inside = point;
                    CRect editRect;
                    value->m_pEdit->GetWindowRect(&editRect);
                    ScreenToClient(&editRect);
                    inside.Offset(-editRect.left, -editRect.top);
                    value->m_pEdit->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(inside.x, inside.y));
                }
            }
        }
        else if (row->m_bPoint && row->m_rect.right - point.x < row->m_rect.Height())
            Notify(WM_USER + 108, row->m_values.IsEmpty() ? nullptr : row->m_values.GetHead());
        break;
    case CVdUiProp::ClickLeft: Notify(WM_USER + 106, row->m_values.IsEmpty() ? nullptr : row->m_values.GetHead()); break;
    case CVdUiProp::ClickPoint: row->OnClickPointEx(); break;
    }
    if (GetSafeHwnd())
        CWnd::Invalidate();
}

void CVdUiPropManager::OnLButtonDblClk(UINT, CPoint point)
{
    CVdUiProp* selection = m_pCurSel;
    if (!selection)
        return;
    if (selection->m_bGroup)
        selection->Expand(!selection->m_bExpanded);
    else if (selection->m_bPoint)
        selection->OnClickPointEx();
    else if (selection->m_bEnabled && !selection->m_values.IsEmpty())
    {
        // The edit gets a press and a release at its corner, as if it had been clicked, before the
        // value handles the double click. The selection is tested again because EditItem may have
        // changed it.
        if (EditItem(selection, nullptr) && m_pCurSel && m_pCurSel->m_pEdit)
        {
            m_pCurSel->m_pEdit->SendMessage(WM_LBUTTONDOWN, 0, 0);
            m_pCurSel->m_pEdit->SendMessage(WM_LBUTTONUP, 0, 0);
        }
        selection->OnDblClick(point);
    }
    else if (selection->m_bEnabled && selection->m_values.IsEmpty() && selection->m_pParent)
        selection->m_pParent->OnDblClick(point);
}

CVdUiProp* CVdUiPropManager::FirstRow() const
{
    if (m_bAlphabeticMode)
        return m_displayList.IsEmpty() ? nullptr : m_displayList.GetHead();
    return m_properties.IsEmpty() ? nullptr : m_properties.GetHead();
}

CVdUiProp* CVdUiPropManager::LastRow() const
{
    if (m_bAlphabeticMode)
        return m_displayList.IsEmpty() ? nullptr : m_displayList.GetTail();
    CVdUiProp* row = m_properties.IsEmpty() ? nullptr : m_properties.GetTail();
    // Follows the last open sub-item down, so the answer is the row shown at the very end, not a
    // row inside a closed group.
    while (row && !row->m_subItems.IsEmpty() && row->m_bExpanded)
        row = row->m_subItems.GetTail();
    return row;
}

CVdUiProp* CVdUiPropManager::RowAt(CPoint point)
{
    CVdUiProp* row = HitTest(point, nullptr);
    // A value object stands for its row in navigation.
    if (row && row->m_values.IsEmpty() && row->m_pParent && !row->m_pParent->m_bGroup)
        row = row->m_pParent;
    return row;
}

// Moves the selection by position rather than by list order: the target row is the one hit at a
// point a line or a page away. That way one code serves both the grouped and the flat view, and
// closed groups are passed over. A selected cell is first replaced by its row.
void CVdUiPropManager::OnKeyDown(UINT key, UINT, UINT)
{
    if (m_properties.IsEmpty())
        return;
    CVdUiProp* selection = m_pCurSel;
    if (selection && selection->m_values.IsEmpty() && selection->m_pParent && !selection->m_pParent->m_bGroup)
        selection = selection->m_pParent;
    const auto home = [this] {
        SetCurSel(FirstRow(), FALSE, FALSE);
        ScrollTo(0);
    };
    const auto end = [this] {
        SetCurSel(LastRow(), FALSE, FALSE);
        ScrollTo(m_nLineTotal);
    };
    switch (key)
    {
    case VK_PRIOR:
        if (selection && m_nLinesPerPage > 0)
        {
            // Scrolling first makes the row's rectangle current, and it is read only afterwards.
            // With a page of 10 lines of 19 pixels, page down from a top of 37 looks for a row at
            // 227. Selection and list then move by the same page, so the row keeps its place on
            // the screen. With no row there, the move ends at the first or last one.
            EnsureVisible(selection);
            const CRect r = selection->m_rect;
            if (CVdUiProp* row = RowAt(CPoint(r.right - 1, r.top - m_nRowHeight * m_nLinesPerPage)))
            {
                SetCurSel(row, FALSE, FALSE);
                ScrollTo(m_nFirstVisible - m_nLinesPerPage);
                break;
            }
        }
        home();
        break;
    case VK_NEXT:
        if (!selection)
            home();
        else if (m_nLinesPerPage > 0)
        {
            EnsureVisible(selection);
            const CRect r = selection->m_rect;
            if (CVdUiProp* row = RowAt(CPoint(r.right - 1, r.top + m_nRowHeight * m_nLinesPerPage)))
            {
                SetCurSel(row, FALSE, FALSE);
                ScrollTo(m_nFirstVisible + m_nLinesPerPage);
            }
            else
                end();
        }
        else
            end();
        break;
    case VK_END: end(); break;
    case VK_HOME: home(); break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (!selection)
            home();
        else
        {
            const CRect r = selection->m_rect;
            const bool up = key == VK_LEFT || key == VK_UP;
            // Two pixels past the edge step over the line between rows into the neighbour. At
            // either end nothing is hit and the selection stays.
            if (CVdUiProp* row = RowAt(CPoint(r.right - 1, up ? r.top - 2 : r.bottom + 2)))
            {
                SetCurSel(row, FALSE, FALSE);
                EnsureVisible(row);
            }
        }
        break;
    case VK_ADD:
        if (selection && selection->m_bGroup && !selection->m_bExpanded && !selection->m_subItems.IsEmpty())
            selection->Expand(TRUE);
        return;
    case VK_SUBTRACT:
        if (selection && selection->m_bGroup && selection->m_bExpanded && !selection->m_subItems.IsEmpty())
            selection->Expand(FALSE);
        return;
    default: return;
    }
    CWnd::Invalidate();
}

void CVdUiPropManager::OnChar(UINT ch, UINT, UINT)
{
    // The character that opened the edit is passed on to it, so the first key typed is not lost.
    // The selection is tested once more because ending the previous edit may have changed it.
    if (m_pCurSel && m_pCurSel->m_bEnabled && EditItem(m_pCurSel, nullptr) && m_pCurSel)
        m_pCurSel->PushChar(ch);
}

// Sees messages before they are dispatched. It feeds the tooltip, and while a cell is being edited
// it decides who gets keys and mouse: the editor, the button or the grid. TRUE means that the
// message is used up; FALSE lets it go on to its window.
BOOL CVdUiPropManager::PreTranslateMessage(MSG* msg)
{
    // The non-client button releases and the last mouse message the window system numbers.
    constexpr UINT kNcLButtonUp = 0x00A2, kNcRButtonUp = 0x00A5, kNcMButtonUp = 0x00A8, kXButtonDblClk = 0x020D;
    switch (msg->message)
    {
    case WM_NCLBUTTONDOWN:
    case kNcLButtonUp:
    case WM_NCRBUTTONDOWN:
    case kNcRButtonUp:
    case WM_NCMBUTTONDOWN:
    case kNcMButtonUp:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        // The tools are registered for the grid's own window, so messages to its children are not
        // relayed.
        if (m_wndToolTip.GetSafeHwnd() && msg->hwnd == GetSafeHwnd())
            m_wndToolTip.RelayEvent(msg);
        break;
    case WM_LBUTTONUP:
        // A spin button springs back when the mouse lets go.
        if (m_pCurSel && m_pCurSel->m_nRangeMode)
        {
            m_pCurSel->m_bPressed = 0;
            m_pCurSel->Redraw();
        }
        break;
    default: break;
    }
    // Without an edit in progress the usual handling applies; all that follows may count on an
    // enabled selection being edited.
    if (!m_pCurSel || !m_pCurSel->m_bEditing || !m_pCurSel->m_bEnabled)
        return CWnd::PreTranslateMessage(msg);
    CVdUiProp* selection = m_pCurSel;
    const bool altDown = (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->wParam == VK_DOWN &&
                         GetKeyState(VK_MENU) < 0;
    if (altDown)
    {
        // Alt+Down opens what the button opens.
        const CString before = selection->FormatProperty();
        selection->OnClickButton(CPoint(-1, -1));
        // The button may have changed the selection, so the object is compared with m_pCurSel
        // before it is used again.
        if (m_pCurSel == selection && selection->FormatProperty() != before)
            OnPropertyChanged(selection);
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN)
    {
        switch (msg->wParam)
        {
        case VK_TAB:
        case VK_RETURN:
            // In an open drop-down list, Tab and Enter first take the marked entry; only then is
            // the edit ended, with that entry as its text.
            if (selection->m_pCombo && selection->m_pCombo->GetDroppedState())
            {
                selection->OnSelectCombo();
                if (selection->m_pEdit)
                    selection->m_pEdit->SetFocus();
            }
            // A refused value beeps. Enter then gives the focus to the grid, while Tab leaves it
            // where it is.
            if (!EndEditItem(TRUE))
                MessageBeep(static_cast<UINT>(-1));
            if (msg->wParam == VK_RETURN)
                SetFocus();
            return TRUE;
        case VK_ESCAPE:
            EndEditItem(FALSE);
            SetFocus();
            return TRUE;
        default:
            // A value that takes no typed text gets the key through PushChar, and its window does
            // not see it. Other values let the key through to the edit.
            if (!selection->m_bAllowEdit)
            {
                selection->PushChar(static_cast<UINT>(msg->wParam));
                return TRUE;
            }
            return FALSE;
        }
    }
    CWnd* editor = selection->m_pEdit ? static_cast<CWnd*>(selection->m_pEdit) : static_cast<CWnd*>(selection->m_pCombo);
    // The grid's own mouse messages and its editor's; its scroll bars and header keep theirs.
    if (msg->message >= WM_MOUSEMOVE && msg->message <= kXButtonDblClk && editor && editor->GetSafeHwnd() &&
        (msg->hwnd == GetSafeHwnd() || msg->hwnd == editor->GetSafeHwnd()))
    {
        // Edit, button and mouse are compared in the grid's client coordinates. A message sent to
        // the editor carries the editor's own, so its point goes through screen coordinates first.
        CRect editorRect;
        editor->GetWindowRect(&editorRect);
        ScreenToClient(&editorRect);
        CPoint point(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
        if (CWnd* target = CWnd::FromHandle(msg->hwnd); target && target != this)
        {
            target->ClientToScreen(&point);
            ScreenToClient(&point);
        }
        const bool inside = editorRect.PtInRect(point) != FALSE;
        const bool leftPress = msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONDBLCLK;
        if (msg->message == WM_LBUTTONDBLCLK && inside && !selection->m_values.IsEmpty() && selection->OnDblClick(point))
            return TRUE;
        if (msg->message == WM_RBUTTONDOWN && inside && !selection->m_bAllowEdit)
            return TRUE;
        if (inside || !leftPress)
        {
            // What the editor's own window receives reaches it as it is.
            if (msg->hwnd == editor->GetSafeHwnd())
                return FALSE;
            // A message for the grid that falls on the editor is sent to it with the point made
            // relative to its corner. Moves and releases outside go the same way, so a selection
            // dragged out of the edit keeps working.
            const CPoint local(point.x - editorRect.left, point.y - editorRect.top);
            editor->SendMessage(msg->message, msg->wParam, MAKELPARAM(local.x, local.y));
            return TRUE;
        }
        if (selection->m_rectButton.PtInRect(point))
        {
            const CString before = selection->FormatProperty();
            // Which half was pressed matters for the spin buttons, which share one rectangle.
            selection->m_bRightHalf = point.x > (selection->m_rectButton.left + selection->m_rectButton.right) / 2;
            OnClickButton(point);
            if (!m_pCurSel)
                return FALSE;
            if (selection->FormatProperty() != before)
                OnPropertyChanged(selection);
            return TRUE;
        }
        // A press elsewhere ends the edit with its text taken. When the value is refused the press
        // is swallowed, so the edit stays open and the selection does not move.
        if (!EndEditItem(TRUE))
            return TRUE;
        return CWnd::PreTranslateMessage(msg);
    }
    return FALSE;
}

void CVdUiPropManager::OnSetFocus(CWnd* oldWnd)
{
    CWnd::OnSetFocus(oldWnd);
    m_bFocus = TRUE;
    if (m_pCurSel)
        m_pCurSel->Redraw();
}

void CVdUiPropManager::OnKillFocus(CWnd* newWnd)
{
    // Focus going to a child of the grid, such as its edit or a scroll bar, does not count as
    // leaving. When it goes elsewhere the selection may object; if not, the edit is ended without
    // reading its text. The in-place edit takes the text itself when it is the one that loses the
    // focus.
    if (!(newWnd && newWnd->GetParent() == this))
    {
        if (!m_pCurSel || m_pCurSel->OnKillFocus(newWnd))
            EndEditItem(FALSE);
        m_bFocus = FALSE;
        if (m_pCurSel)
            m_pCurSel->Redraw();
    }
    CWnd::OnKillFocus(newWnd);
}

void CVdUiPropManager::OnDestroy()
{
    // A parent gets this message before its children are destroyed, so the edit can still be read.
    // Text that differs from the shown value is taken now, before CleanMemory deletes the row that
    // would receive it.
    if (m_pCurSel && m_pCurSel->m_pEdit)
    {
        CString text;
        m_pCurSel->m_pEdit->GetWindowText(text);
        if (text != m_pCurSel->FormatProperty())
            m_pCurSel->OnUpdateValue();
    }
    CleanMemory();
    m_pCurSel = nullptr;
    // A tip shown over the grid goes with it.
    if (m_wndToolTip.GetSafeHwnd())
        m_wndToolTip.DestroyWindow();
    m_nToolCount = 0;
    Default();
}

void CVdUiPropManager::CleanMemory()
{
    // The pointers to rows go first, then the rows. Running it twice does no harm: after OnDestroy
    // the destructor finds the list empty.
    m_displayList.RemoveAll();
    m_pCurSel = nullptr;
    m_pFocusedGroupCell = nullptr;
    while (!m_properties.IsEmpty())
        delete m_properties.RemoveTail();
}

// ---- created records ----------------------------------------------------------------------------

void CVdUiPropManager::ResetCreated(bool layers, bool lineTypes, bool erase)
{
    // Empties the chosen lists of recorded ids and, with erase set, first erases the records that
    // nothing uses. Ids that are null, belong to no database or are erased already are passed
    // over.
    const auto reset = [this, erase](AcArray<AcDbObjectId>& ids) {
        if (erase)
        {
            for (int i = 0; i < ids.length(); ++i)
            {
                const AcDbObjectId id = ids[i];
                AcDbDatabase* database = id.database();
                if (id.isNull() || !database || id.isErased())
                    continue;
                // A record something refers to (an entity on the layer, a layer drawing with
                // the line type) stays: erasing it would leave those pointing at nothing.
                AcDbObjectIdArray one;
                one.append(id);
                Adesk::UInt32 count = 0;
                if (database->countHardReferences(one, &count) != Acad::eOk)
                    continue;
                // The table that owns a record holds it by hard ownership: not a use.
                AcDbObject* record = nullptr;
                if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk || !record)
                    continue;
                const AcDbObjectId ownerId = record->ownerId();
                // Closed before EraseObject opens it again, because a record open for reading
                // cannot be opened for writing.
                record->close();
                AcDbObject* owner = nullptr;
                if (!ownerId.isNull() && acdbOpenObject(owner, ownerId, AcDb::kForRead) == Acad::eOk && owner)
                {
                    // An unused layer is counted once, for its table; less that one it is 0, and
                    // the layer is erased. With one entity on it the count is 2, 1 remains, and
                    // the layer stays.
                    if (AcDbSymbolTable::cast(owner) && count > 0)
                        --count;
                    owner->close();
                }
                if (count != 0)
                    continue;
                EraseObject(id);
            }
        }
        // The list is emptied whether or not the records were erased, so a record that was kept is
        // no longer followed.
        ids.setLogicalLength(0);
    };
    if (layers)
        reset(m_createdLayers);
    if (lineTypes)
        reset(m_loadedLineTypes);
}

BOOL CVdUiPropManager::EraseObject(AcDbObjectId id)
{
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk || !object)
        return FALSE;
    object->erase();
    object->close();
    return TRUE;
}

BOOL CVdUiPropManager::IsLayerNameValid(const CString& name)
{
    return name.FindOneOf(L"<>/\\\":;?*|,=`") < 0;
}

// ---- column and description edges --------------------------------------------------------------

int CVdUiPropManager::ColumnEdge(int column) const
{
    // Gives a column's right edge in client coordinates. With widths of 100 and 80 and a scroll
    // position of 10 the edges are 90 and 170.
    int x = m_rectList.left - m_nHScrollPos;
    for (int k = 0; k <= column; ++k)
        x += ColumnWidth(k);
    return x;
}

int CVdUiPropManager::ColumnEdgeAt(int x) const
{
    // In scroll mode 0 only the edge between name and value can be dragged; the value's right edge
    // is tied to the window. Two pixels on either side count as a hit, and -1 means no edge.
    const int last = m_nScrollMode == 0 ? 0 : m_nRows;
    for (int k = 0; k <= last; ++k)
        if (std::abs(x - ColumnEdge(k)) <= 2)
            return k;
    return -1;
}

bool CVdUiPropManager::IsOnDescriptionEdge(int y) const
{
    const int hbar = m_nHOverflow > 0 ? GetSystemMetrics(SM_CXHSCROLL) : 0;
    // The edge lies a little below the list, after the horizontal bar if there is one, where the
    // description's frame is drawn. With the list ending at 225 and no bar, 227 to 231 count as
    // the edge.
    return m_bDescriptionArea && std::abs(y - (m_rectList.bottom + hbar + 4)) <= 2;
}

// Moves the drag line to x, or only removes it when x is negative. The line itself is inverted by
// PaintClient, so here the old and the new place are invalidated and nothing is drawn. It cannot
// go left of the dragged column's own left edge.
void CVdUiPropManager::TrackHeader(int x)
{
    if (!m_rectTrackHeader.IsRectEmpty())
        InvalidateRect(&m_rectTrackHeader, FALSE);
    m_rectTrackHeader.SetRectEmpty();
    if (x < 0)
        return;
    const int left = m_nTrackColumn > 0 ? ColumnEdge(m_nTrackColumn - 1) : m_rectList.left - m_nHScrollPos;
    const int at = m_rectList.left + std::max(x, left - static_cast<int>(m_rectList.left));
    m_rectTrackHeader = CRect(at, m_rectList.top, at + 1, m_rectList.bottom);
    InvalidateRect(&m_rectTrackHeader, FALSE);
}

void CVdUiPropManager::TrackDescr(int y)
{
    if (!m_rectTrackDescr.IsRectEmpty())
        InvalidateRect(&m_rectTrackDescr, FALSE);
    m_rectTrackDescr.SetRectEmpty();
    if (y < 0)
        return;
    CRect client;
    GetClientRect(&client);
    // Keeps the line one row below the header and one row above the bottom. In a client of 300
    // with rows of 19 and a header of 21 it stays between 40 and 281.
    y = std::max(y, static_cast<int>(client.top) + m_nRowHeight + m_nHeaderHeight);
    y = std::min(y, static_cast<int>(client.bottom) - m_nRowHeight);
    m_rectTrackDescr = CRect(client.left, y - 1, client.right, y + 1);
    InvalidateRect(&m_rectTrackDescr, FALSE);
}

void CVdUiPropManager::OnMouseMove(UINT flags, CPoint point)
{
    CWnd::OnMouseMove(flags, point);
    if (m_bTrackingHeader)
        TrackHeader(point.x);
    if (m_bTrackingDescr)
        TrackDescr(point.y);
}

void CVdUiPropManager::OnLButtonUp(UINT flags, CPoint point)
{
    CWnd::OnLButtonUp(flags, point);
    CRect client;
    GetClientRect(&client);
    if (m_bTrackingHeader)
    {
        // The line is removed and the flag cleared before the capture is released, so a message
        // caused by the release no longer finds a drag going on.
        TrackHeader(-1);
        m_bTrackingHeader = FALSE;
        ReleaseCapture();
        const int left = m_nTrackColumn > 0 ? ColumnEdge(m_nTrackColumn - 1) : m_rectList.left - m_nHScrollPos;
        // The new width runs from the column's left edge to the mouse, with at least 5 pixels left
        // to grab. The name column needs a row height more, 24 for rows of 19, since the icon
        // strip is part of it.
        int width = std::max(point.x - left, 5);
        if (m_nTrackColumn == 0)
            width = std::max(width, m_nRowHeight + 5);
        if (m_nTrackColumn < m_widths.GetSize())
            m_widths[m_nTrackColumn] = static_cast<UINT>(width);
        LimitNameColumn();
        AdjustLayout();
    }
    if (m_bTrackingDescr)
    {
        TrackDescr(-1);
        m_bTrackingDescr = FALSE;
        ReleaseCapture();
        const int top = std::max(static_cast<int>(point.y), m_nRowHeight + m_nHeaderHeight);
        // Measured from the mouse to the bottom, two pixels more and never less than one row: a
        // release at 200 in a client of 300 gives 102. The fraction, here 0.34, is stored so that
        // OnSize keeps the new share.
        m_nDescriptionHeight = std::max(static_cast<int>(client.Height()) - top + 2, m_nRowHeight);
        if (client.Height() != 0)
            m_dDescriptionFraction = static_cast<double>(m_nDescriptionHeight) / client.Height();
        AdjustLayout();
    }
}

void CVdUiPropManager::LimitNameColumn()
{
    if (m_nScrollMode != 0 || m_widths.GetSize() < 2)
        return;
    CRect client;
    GetClientRect(&client);
    const int list = m_rectList.Width();
    // Name and value each keep at least two row heights: in a list of 383 with rows of 19 the name
    // stays between 38 and 345. In a list too narrow for both, the name's minimum wins.
    const int name = std::max(2 * m_nRowHeight, std::min(ColumnWidth(0), list - 2 * m_nRowHeight));
    m_widths[0] = static_cast<UINT>(std::max(0, name));
    m_widths[1] = static_cast<UINT>(std::max(0, list - name));
    // Stored so that the next OnSize keeps the dragged proportion instead of going back to the old
    // one.
    if (client.Width() != 0)
        m_dNameFraction = static_cast<double>(ColumnWidth(0)) / client.Width();
}

void CVdUiPropManager::OnHeaderTrack(NMHDR* header, LRESULT* result)
{
    *result = 0;
    auto* info = reinterpret_cast<NMHEADER*>(header);
    if (!info->pitem || info->iItem < 0)
        return;
    const int rh = m_nRowHeight;
    // The same limits as for a drag inside the list: a minimum for the column and, in scroll mode
    // 0, two row heights left for the value. They are applied while dragging, so the line stops
    // where the column will.
    int width = std::max(info->pitem->cxy, m_nScrollMode == 0 ? 2 * rh : 5);
    if (info->iItem == 0)
        width = std::max(width, rh + 5);
    if (m_nScrollMode == 0)
        width = std::min(width, static_cast<int>(m_rectList.Width()) - 2 * rh);
    info->pitem->cxy = width;
    m_nTrackColumn = info->iItem;
    // The header sits one pixel right of the list and its first item is two pixels wider
    // than the name column.
    int x = -m_nHScrollPos + width + 3;
    for (int k = 0; k < info->iItem; ++k)
        x += ColumnWidth(k);
    if (info->iItem == 0)
        x -= 2;
    TrackHeader(x);
}

void CVdUiPropManager::OnHeaderEndTrack(NMHDR* header, LRESULT* result)
{
    *result = 0;
    TrackHeader(-1);
    auto* info = reinterpret_cast<NMHEADER*>(header);
    if (!info->pitem || info->iItem < 0 || info->iItem >= m_widths.GetSize())
        return;
    // Takes off the two pixels AdjustLayout adds to the name item. An item dragged to 122 means a
    // name of 120; without this the name would grow by two with each drag.
    m_widths[info->iItem] = static_cast<UINT>(std::max(0, info->pitem->cxy - (info->iItem == 0 ? 2 : 0)));
    LimitNameColumn();
    AdjustLayout();
}

LRESULT CVdUiPropManager::OnCancelModeMessage(WPARAM, LPARAM)
{
    // Another window or a system action ends the current mode: a drag is dropped with the old
    // widths kept, and an edit is closed without its text.
    if (m_bTrackingHeader || m_bTrackingDescr)
    {
        TrackHeader(-1);
        TrackDescr(-1);
        m_bTrackingHeader = m_bTrackingDescr = FALSE;
        ReleaseCapture();
    }
    EndEditItem(FALSE);
    return Default();
}

BOOL CVdUiPropManager::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (hitTest == HTCLIENT)
    {
        CPoint point;
        GetCursorPos(&point);
        ScreenToClient(&point);
        // The edges are tested in the same order as in OnLButtonDown, so the cursor announces what
        // a press would start.
        if (IsOnDescriptionEdge(point.y))
        {
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(AFX_IDC_VSPLITBAR)));
            return TRUE;
        }
        if (point.y <= m_rectList.bottom && ColumnEdgeAt(point.x) >= 0)
        {
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(AFX_IDC_HSPLITBAR)));
            return TRUE;
        }
        if (m_pCurSel)
        {
            CVdUiProp::ClickArea area = CVdUiProp::ClickName;
            CVdUiProp* hit = HitTest(point, &area);
            CVdUiProp* row = m_pCurSel->m_values.IsEmpty() && m_pCurSel->m_pParent && !m_pCurSel->m_pParent->m_bGroup
                                 ? m_pCurSel->m_pParent
                                 : m_pCurSel;
            // Over the selected row's value area the cell under the mouse may set its own cursor.
            // Its button is left out and keeps the normal one.
            if (hit == row && area == CVdUiProp::ClickValue)
            {
                CVdUiProp* value = m_pCurSel;
                POSITION pos = row->m_values.GetHeadPosition();
                while (pos)
                    if (CVdUiProp* cell = row->m_values.GetNext(pos); cell->m_rect.PtInRect(point))
                        value = cell;
                if (!value->m_rectButton.PtInRect(point) && value->OnSetCursor())
                    return TRUE;
            }
        }
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

// ---- horizontal scrolling -------------------------------------------------------------------------

void CVdUiPropManager::OnHScroll(UINT code, UINT position, CScrollBar*)
{
    int pos = m_nHScrollPos;
    switch (code)
    {
    case SB_LINELEFT: pos -= 4; break;
    case SB_LINERIGHT: pos += 4; break;
    case SB_PAGELEFT: pos -= 10; break;
    case SB_PAGERIGHT: pos += 10; break;
    case SB_LEFT: pos = 0; break;
    case SB_RIGHT: pos = m_nHOverflow; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = static_cast<int>(position); break;
    default: return;
    }
    // Limits the new position to the scrollable width; an unchanged one returns before any
    // repainting.
    pos = std::clamp(pos, 0, std::max(0, m_nHOverflow));
    if (pos == m_nHScrollPos)
        return;
    m_nHScrollPos = pos;
    if (m_wndScrollHorz.GetSafeHwnd())
        m_wndScrollHorz.SetScrollPos(pos, TRUE);
    // The columns keep their widths, so new rectangles are enough and no full layout is needed.
    // The header is a window of its own and is moved separately below, left by the position and
    // wider by it.
    ReposProperties();
    // The selection's button moves with its cell.
    if (m_pCurSel && m_pCurSel->HasButton())
        SetButtonRect(m_pCurSel);
    if (m_bHeaderCtrl && m_wndHeader.GetSafeHwnd())
    {
        m_wndHeader.SetWindowPos(nullptr, 1 - pos, 1, pos + GetSystemMetrics(SM_CXHSCROLL) + m_rectList.Width(),
                                 m_nHeaderHeight - 1, SWP_NOZORDER | SWP_NOACTIVATE);
        m_wndHeader.Invalidate();
    }
    CWnd::Invalidate();
}

// ---- fonts, colours and the frame -----------------------------------------------------------------

LRESULT CVdUiPropManager::OnSetFontMessage(WPARAM, LPARAM)
{
    // The font that comes with the message is not used: both row fonts are made again from the
    // system's menu font.
    CreateBoldFont();
    AdjustLayout();
    return 0;
}

LRESULT CVdUiPropManager::OnSettingChangeMessage(WPARAM, LPARAM)
{
    // The default handling comes first; the layout then reads the menu font anew, so a changed
    // font gives a new row height.
    Default();
    AdjustLayout();
    return 0;
}

void CVdUiPropManager::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    UpdateSysColors();
    CreateBoldFont();
    UpdateColors();
    CWnd::Invalidate();
}

void CVdUiPropManager::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    CWnd::OnNcCalcSize(calcValidRects, params);
    if ((GetStyle() & WS_BORDER) && params)
    {
        // Keeps one more pixel on each side for the frame that OnNcPaint draws. The limits stop a
        // very small window from getting a negative size.
        RECT& client = params->rgrc[0];
        client.left += 1;
        client.top += 1;
        client.right = std::max(client.left, client.right - 1);
        client.bottom = std::max(client.top, client.bottom - 1);
    }
}

void CVdUiPropManager::OnNcPaint()
{
    CWnd::OnNcPaint();
    if (!(GetStyle() & WS_BORDER))
        return;
    CRect window;
    GetWindowRect(&window);
    // A window device context has its origin at the window's corner, so the screen rectangle is
    // moved to 0, 0.
    window.OffsetRect(-window.left, -window.top);
    CDC* dc = GetWindowDC();
    CRect edge = window;
    dc->DrawEdge(&edge, EDGE_SUNKEN, BF_RECT);
    CRect inner = window;
    inner.DeflateRect(2, 2);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    dc->Draw3dRect(&inner, face, face);
    ReleaseDC(dc);
}

// ---- tooltips and the Copy command ----------------------------------------------------------------

CVdUiProp* CVdUiPropManager::CellAt(CPoint point, bool& name)
{
    // Finds what a tip or the Copy command refers to. Left of the name column's edge it is the
    // row, with name set; right of it the value under the point. Null means no row, or a place in
    // a row that no value covers.
    name = false;
    CVdUiProp* row = HitTest(point, nullptr);
    if (!row)
        return nullptr;
    if (point.x < m_rectList.left + ColumnWidth(0) - m_nHScrollPos)
    {
        name = true;
        return row;
    }
    // A value object hit stands for its row here: the cell is looked up among the row's values.
    if (row->m_values.IsEmpty() && row->m_pParent && !row->m_pParent->m_bGroup)
        row = row->m_pParent;
    POSITION pos = row->m_values.GetHeadPosition();
    while (pos)
        if (CVdUiProp* value = row->m_values.GetNext(pos); value->m_rect.PtInRect(point))
            return value;
    return nullptr;
}

BOOL CVdUiPropManager::OnNeedTipText(UINT, NMHDR* header, LRESULT*)
{
    // The text outlives the notification: the tooltip reads it after the handler returns.
    static CString s_tip;
    // The cell is found from the mouse position and not from the tool's id, so the tools only have
    // to mark where one area ends and the next begins.
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    if (!HitTest(point, nullptr))
        return FALSE;
    bool name = false;
    CVdUiProp* cell = CellAt(point, name);
    // A point of the value area in no cell keeps the text it had.
    if (name)
        s_tip = cell->GetNameTooltip();
    else if (cell)
        s_tip = cell->GetValueTooltip();
    if (s_tip.IsEmpty())
        return FALSE;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    // The tooltip gets a pointer into the static string, which is good until the next tip text is
    // assigned.
    info->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(s_tip));
    if (m_wndToolTip.GetSafeHwnd())
    {
        // The tip in the grid's font, its lines no wider than half the list.
        m_wndToolTip.SendMessage(WM_SETFONT, static_cast<WPARAM>(SendMessage(WM_GETFONT)), FALSE);
        m_wndToolTip.SendMessage(TTM_SETMAXTIPWIDTH, 0, m_rectList.Width() / 2);
    }
    return TRUE;
}

BOOL CVdUiPropManager::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const BOOL handled = CWnd::OnNotify(wParam, lParam, result);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Lifts the tip above other windows as it appears, without moving, sizing or activating it, so
    // the focus stays where it was.
    if (header && header->code == TTN_SHOW && m_wndToolTip.GetSafeHwnd())
        m_wndToolTip.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return handled;
}

void CVdUiPropManager::OnContextMenu(CWnd*, CPoint point)
{
    CPoint at;
    GetCursorPos(&at);
    ScreenToClient(&at);
    // The text is picked out before the menu opens and kept in a member, because OnMcopy runs as a
    // separate command when the mouse is no longer over the cell. A bitmap value has no text, and
    // with nothing to copy no menu is shown.
    m_strCopy.Empty();
    bool name = false;
    CVdUiProp* cell = CellAt(at, name);
    if (!cell)
        return;
    if (name)
        m_strCopy = cell->GetName();
    else if (!cell->IsBitmap())
        m_strCopy = cell->FormatProperty();
    if (m_strCopy.IsEmpty())
        return;
    const HINSTANCE previous = AfxGetResourceHandle();
    // The menu comes from the base module's resources. The previous module is put back right after
    // loading, also when the loading failed.
    AfxSetResourceHandle(vdbsGetInstance());
    CMenu menu;
    const BOOL loaded = menu.LoadMenu(6008);
    AfxSetResourceHandle(previous);
    if (!loaded)
        return;
    // Uses the message's point, which is in screen coordinates as the menu needs it; the cell was
    // looked up with client coordinates.
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
    menu.DestroyMenu();
}

void CVdUiPropManager::OnMcopy()
{
    if (m_strCopy.IsEmpty() || !OpenClipboard(GetSafeHwnd()))
        return;
    EmptyClipboard();
    // The closing zero is counted in: four characters take five wide characters, 10 bytes on
    // Windows.
    const size_t bytes = (static_cast<size_t>(m_strCopy.GetLength()) + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes))
    {
        std::memcpy(GlobalLock(memory), static_cast<LPCWSTR>(m_strCopy), bytes);
        GlobalUnlock(memory);
        // Once the clipboard has accepted the block it belongs to the system and must not be freed
        // here. Only a refused block is still the grid's own.
        if (!SetClipboardData(CF_UNICODETEXT, memory))
            GlobalFree(memory);
    }
    CloseClipboard();
}

// ---- the in-place combo box -----------------------------------------------------------------------

HBRUSH CVdUiPropManager::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind)
{
    HBRUSH brush = CWnd::OnCtlColor(dc, wnd, kind);
    // Only the selection's open edit may get colours of its own; a null brush from it keeps the
    // default one.
    if (m_pCurSel && wnd && wnd == m_pCurSel->m_pEdit)
        if (HBRUSH own = m_pCurSel->OnCtlColor(dc, kind))
            brush = own;
    return brush;
}

void CVdUiPropManager::OnSelectCombo()
{
    if (m_pCurSel)
        m_pCurSel->OnSelectCombo();
}

void CVdUiPropManager::OnCloseCombo()
{
    if (m_pCurSel)
        m_pCurSel->OnCloseCombo();
}

void CVdUiPropManager::UpdateColor(DWORD rgb)
{
    auto* row = dynamic_cast<CVdUiPropColor*>(m_pCurSel);
    if (!row)
        return;
    // GetColor answers from the first value object when the row has one, else its own RGB;
    // the colour goes to that same object, the one the grid paints and the caller reads.
    const DWORD old = row->GetColor(0);
    auto* target = row->GetSubValuesCount() > 0 ? dynamic_cast<CVdUiPropColor*>(row->GetSubValue(0)) : row;
    (target ? target : row)->SetColor(rgb);
    // The old colour was read before the change, so setting the same colour again sends no
    // notification.
    if (rgb != old)
        OnPropertyChanged(m_pCurSel);
    m_pCurSel->OnUpdateValue();
}
