/*
 * Implements one row of a property grid: it holds a variant value, formats and parses it, edits it
 * in place and paints its parts. Objects form a tree: a group owns rows in m_subItems, a row owns
 * one value object per column in m_values, and m_pParent links back. Many settings are mirrored
 * between a row and its first value. OnEdit opens the edit or list, OnUpdateValue parses the text
 * and reports a change to the grid, and OnEndEdit closes the windows. Repos assigns the rectangles
 * that hit testing and painting depend on.
 */
#include "CVdUiProp.h"

#include "CVdUiPropGlobalData.h"
#include "CVdUiPropInplaceComboBox.h"
#include "CVdUiPropInplaceEdit.h"
#include "CVdUiPropManager.h"
#include "CVdUiPropPoint.h"
#include "vdbsUiControls.h"

#include "mfc/AfxResources.h"
#include "ui/CBrush.h"
#include "ui/CDC.h"
#include "ui/WinImages.h"
#include "win/WinFiles.h"
#include "ui/CPen.h"
#include "ui/SysColors.h"
#include "ui/VdUiResources.h"
#include "ui/WinCursor.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <string>

IMPLEMENT_DYNAMIC(CVdUiProp, CObject)

const wchar_t* CVdUiProp::m_strFormatShort = L"%d";
const wchar_t* CVdUiProp::m_strFormatLong = L"%ld";
const wchar_t* CVdUiProp::m_strFormatFloat = L"%g";

namespace cVdUiProp
{
// Reads an integer as "%i" does: decimal, 0x hexadecimal or 0 octal, after white space;
// false when no digit could be read. The whole number is read, so a caller can refuse one
// its type cannot hold instead of keeping its low bits.
bool readInteger(const CString& text, long long& value)
{
    const wchar_t* start = static_cast<const wchar_t*>(text);
    wchar_t* end = nullptr;
    errno = 0;
    // Base 0 picks the radix from the prefix and trailing text is ignored: "0x1F" gives 31, "010"
    // gives 8 and "12abc" gives 12.
    const long long read = std::wcstoll(start, &end, 0);
    if (end == start || errno == ERANGE)
        return false;
    value = read;
    return true;
}

// Reads a number as "%lf" does, in the C locale whatever the process locale; false when
// no number could be read.
bool readDouble(const CString& text, double& value)
{
    std::string ascii;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const wchar_t ch = text[i];
        // A character outside ASCII becomes a byte that no number contains, so parsing stops
        // there.
        ascii.push_back(ch < 128 ? static_cast<char>(ch) : '\x7f');
    }
    size_t at = 0;
    while (at < ascii.size() && std::isspace(static_cast<unsigned char>(ascii[at])))
        ++at;
    // from_chars does not accept a leading plus sign or white space, so both are skipped by hand.
    if (at < ascii.size() && ascii[at] == '+')
        ++at;
    double read = 0.0;
    // Parsing ends at the first character that does not fit: "2.5mm" gives 2.5, and "1,5" gives 1
    // because the point is the only decimal separator.
    const auto [end, error] = std::from_chars(ascii.data() + at, ascii.data() + ascii.size(), read);
    if (error != std::errc() || end == ascii.data() + at)
        return false;
    value = read;
    return true;
}

// A decimal integer as the spin buttons read it: text that is no number reads as 0.
long spinNumber(const CString& text)
{
    const wchar_t* start = static_cast<const wchar_t*>(text);
    wchar_t* end = nullptr;
    // Reading stops at the first character that is no digit, so a real value shown as "2.75" is
    // stepped from 2.
    const long read = std::wcstol(start, &end, 10);
    return end == start ? 0 : read;
}

// Names the types that are typed into an edit. Booleans are left out, and callers that also accept
// them test VT_BOOL separately.
bool isNumericOrText(VARTYPE vt)
{
    return vt == VT_I2 || vt == VT_I4 || vt == VT_R4 || vt == VT_R8 || vt == VT_BSTR;
}

// `n` written into a copy of `value` that keeps its type.
_variant_t withNumber(const _variant_t& value, long n)
{
    // SetValue drops a value whose type differs from the one held, so the number goes back into
    // the same kind of member: 5 becomes the text "5" for a VT_BSTR value.
    _variant_t copy(value);
    switch (copy.vt)
    {
    case VT_I2: copy.iVal = static_cast<short>(n); break;
    case VT_R4: copy.fltVal = static_cast<float>(n); break;
    case VT_R8: copy.dblVal = static_cast<double>(n); break;
    case VT_BSTR: copy = static_cast<const wchar_t*>(CString(std::to_wstring(n).c_str())); break;
    default: copy = static_cast<LONG>(n); break;
    }
    return copy;
}

// Copies the pixels of one bitmap into another (a copy of a row shows its picture).
void copyBitmap(const CBitmap& from, CBitmap& to);
} // namespace cVdUiProp

CVdUiProp::CVdUiProp(const CString& name, const _variant_t& value, const wchar_t* description, DWORD data)
    : m_strName(name), m_value(value), m_dwData(data), m_strDescription(description ? description : L"")
{
    // Init has to run first: it allows editing, and SetFlags withdraws that again for a boolean.
    Init();
    SetFlags();
}

CVdUiProp::CVdUiProp(const CString& name, CVdUiPropManager* owner, DWORD data) : m_strName(name), m_dwData(data)
{
    // The group flag and the owner are set after Init, which resets both.
    Init();
    m_bGroup = 1;
    m_pOwner = owner;
}

CVdUiProp::~CVdUiProp()
{
    // Coordinate rows shown under a group belong to their point, which deletes them.
    POSITION at = m_subItems.GetHeadPosition();
    while (at)
    {
        // GetNext moves on before the node is removed, so the saved position is the one to take
        // out.
        const POSITION here = at;
        const CVdUiProp* row = m_subItems.GetNext(at);
        if (row->m_bCoordinate && row->m_pPointOwner)
            m_subItems.RemoveAt(here);
    }
    // What is left in both lists is owned by this object and deleted with it.
    while (!m_subItems.IsEmpty())
        delete m_subItems.RemoveTail();
    while (!m_values.IsEmpty())
        delete m_values.RemoveTail();
    // The value objects are already gone, so this call closes only the edit and list of this
    // object itself.
    CVdUiProp::OnDestroyWindow();
    // Icons read from files are this row's (DestroyIcon leaves a table's icons alone).
    DestroyIcon(m_hIcon);
    DestroyIcon(m_hButtonIcon);
    // The grid keeps plain pointers to its selection and its focused cell, which would dangle
    // after this object is deleted.
    if (m_pOwner && m_pOwner->m_pCurSel == this)
        m_pOwner->m_pCurSel = nullptr;
    if (m_pOwner && m_pOwner->m_pFocusedGroupCell == this)
        m_pOwner->m_pFocusedGroupCell = nullptr;
}

void CVdUiProp::Init()
{
    m_pOwner = nullptr;
    m_pParent = nullptr;
    m_pEdit = nullptr;
    m_pPointOwner = nullptr;
    m_bExpanded = m_bEditing = m_bPressed = 0;
    m_bGroup = m_bPoint = m_bBitmap = m_bByBlockLabel = m_bVaries = m_bRepaintPoint = m_nRangeMode = 0;
    m_bCoordinate = 0;
    m_bEnabled = m_bAllowEdit = 1;
    // A precision of 0 or less makes the formatting fall back to the grid's precision. Limits of
    // -1 and -1 are the state that ResetRange also restores.
    m_nPrecision = -1;
    m_dLower = m_dUpper = -1.0;
    m_bVisible = true;
    m_rect.SetRectEmpty();
    m_rectButton.SetRectEmpty();
}

void CVdUiProp::SetFlags()
{
    if (m_value.vt == VT_BOOL)
    {
        // Kind 1 is the drop-down button, for which OnEdit creates a list. A boolean is chosen
        // from its two labels and not typed.
        m_nButtonKind = 1;
        m_bAllowEdit = 0;
    }
    else
        m_nButtonKind = 0;
}

// ---- attributes -------------------------------------------------------------------------

CString CVdUiProp::GetName() const
{
    // An object without values of its own but with a parent is normally the value half of a row,
    // so the parent's name answers for it.
    if (!m_values.IsEmpty() || !m_pParent)
        return m_strName;
    return m_pParent->m_strName;
}

void CVdUiProp::SetName(const CString& name)
{
    m_strName = name;
    if (m_values.IsEmpty() && m_pParent)
        m_pParent->m_strName = name;
}

CString CVdUiProp::GetDescription() const
{
    if (!m_values.IsEmpty() || !m_pParent)
        return m_strDescription;
    return m_pParent->m_strDescription;
}

void CVdUiProp::SetDescription(const CString& description)
{
    m_strDescription = description;
    if (m_values.IsEmpty() && m_pParent)
        m_pParent->m_strDescription = description;
}

void CVdUiProp::SetData(DWORD data)
{
    // FindSubItemByData compares the data of value objects, so a row hands its number down to its
    // first value, and a value hands it up to its row.
    m_dwData = data;
    if (!m_values.IsEmpty())
        m_values.GetHead()->m_dwData = data;
    else if (m_pParent)
        m_pParent->m_dwData = data;
}

void CVdUiProp::SetStrKey(const CString& key)
{
    m_strKey = key;
    if (!m_values.IsEmpty())
        m_values.GetHead()->m_strKey = key;
    else if (m_pParent)
        m_pParent->m_strKey = key;
}

void CVdUiProp::Enable(int enable)
{
    // Painting reads this flag from the row and editing reads it from the value, so the two have
    // to stay in step.
    m_bEnabled = enable;
    if (!m_values.IsEmpty())
        m_values.GetHead()->m_bEnabled = enable;
    else if (m_pParent)
        m_pParent->m_bEnabled = enable;
    if (m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->CWnd::Invalidate();
}

void CVdUiProp::AllowEdit(int allow)
{
    m_bAllowEdit = allow;
    if (!m_values.IsEmpty())
        m_values.GetHead()->m_bAllowEdit = allow;
    else if (m_pParent)
        m_pParent->m_bAllowEdit = allow;
}

void CVdUiProp::EnableButton()
{
    // Kind 2 is the button with three dots. It gets no list, so a click on it is passed on to the
    // grid through NotifyGridOwner.
    m_nButtonKind = 2;
    if (!m_values.IsEmpty())
        m_values.GetHead()->m_nButtonKind = 2;
}

bool CVdUiProp::IsVisible() const
{
    const CVdUiProp* object = this;
    // Visibility is kept on the row, so a value climbs to the first ancestor that has values. An
    // object that finds none ends at the top of its tree.
    while (object->m_values.IsEmpty() && object->m_pParent)
        object = object->m_pParent;
    return object->m_bVisible;
}

void CVdUiProp::SetVisible(bool visible, bool redraw)
{
    m_bVisible = visible;
    if (m_values.IsEmpty() && m_pParent)
        m_pParent->m_bVisible = visible;
    if (redraw && m_pOwner)
        m_pOwner->AdjustLayout();
}

// ---- values -------------------------------------------------------------------------------

_variant_t CVdUiProp::GetValue(int column)
{
    // Text waiting in an open edit is taken in first, so the caller sees what the user typed. This
    // means that reading a value can change it and notify the grid; text that is refused leaves
    // the old value.
    if (m_pEdit)
    {
        CString text;
        static_cast<CWnd*>(m_pEdit)->GetWindowText(text);
        if (text != FormatProperty())
            OnUpdateValue();
    }
    // A column outside the list, or an object without values, is answered with the value held
    // here.
    if (CVdUiProp* value = GetSubValue(column))
        return value->GetValue(0);
    return m_value;
}

void CVdUiProp::SetValue(const _variant_t& value, int column)
{
    // The value object is updated first, then this object goes on to keep the same value itself.
    if (CVdUiProp* sub = GetSubValue(column))
        sub->SetValue(value, 0);
    // A value of another type is ignored: a VT_R8 row does not take a VT_I4 number. Only an empty
    // value accepts any type.
    if (m_value.vt != VT_EMPTY && m_value.vt != value.vt)
        return;
    const int wasEditing = m_bEditing;
    // The open edit still shows the old text, so it is closed here and opened again at the end
    // with the new one.
    if (m_bEditing)
        OnEndEdit();
    m_value = value;
    m_bVaries = 0;
    const CVdUiProp* withOptions = m_values.IsEmpty() ? this : m_values.GetHead();
    // OnUpdateValue parses this text when no edit is open, so it has to follow the value.
    if (!withOptions->m_options.IsEmpty())
        m_strValueText = FormatProperty();
    if (!m_pOwner)
        return;
    Redraw();
    // The point that a coordinate belongs to, and the point's row, are repainted along with the
    // coordinate.
    if (m_bCoordinate && m_pPointOwner)
    {
        m_pPointOwner->Redraw();
        if (m_pPointOwner->m_pParent)
            m_pPointOwner->m_pParent->Redraw();
    }
    if (wasEditing)
        m_pOwner->EditItem(this, nullptr);
}

CVdUiProp* CVdUiProp::GetSubValue(int column) const
{
    // Null for a column out of range lets GetValue fall back to its own value.
    if (column < 0 || column >= m_values.GetCount())
        return nullptr;
    return m_values.GetAt(m_values.FindIndex(column));
}

CVdUiProp* CVdUiProp::GetSubProp(int index) const
{
    if (index < 0 || index >= m_subItems.GetCount())
        return nullptr;
    return m_subItems.GetAt(m_subItems.FindIndex(index));
}

CVdUiProp* CVdUiProp::GetFirstVal(int index) const
{
    if (!m_bGroup)
        return nullptr;
    const CVdUiProp* row = GetSubProp(index);
    if (!row || row->m_values.IsEmpty())
        return nullptr;
    return row->m_values.GetHead();
}

void CVdUiProp::AddSubValue(CVdUiProp* value, int redraw)
{
    if (!value)
        return;
    // The row takes ownership: its destructor deletes the value.
    value->m_pParent = this;
    value->m_pOwner = m_pOwner;
    m_values.AddTail(value);
    if (redraw && m_pOwner)
        m_pOwner->AdjustLayout();
}

CVdUiProp* CVdUiProp::SetSubValue(int column, CVdUiProp* value, int redraw)
{
    if (column < 0 || column >= m_values.GetCount() || !value)
        return nullptr;
    const POSITION at = m_values.FindIndex(column);
    CVdUiProp* old = m_values.GetAt(at);
    m_values.SetAt(at, value);
    value->m_pParent = this;
    value->m_pOwner = m_pOwner;
    if (old)
    {
        // The replaced value has left the list, so this row will no longer delete it. Its windows
        // are closed and the grid's pointers to it cleared before it is returned, and from then on
        // it belongs to the caller.
        old->OnDestroyWindow();
        old->m_pParent = nullptr;
        if (m_pOwner && m_pOwner->m_pCurSel == old)
            m_pOwner->m_pCurSel = nullptr;
        if (m_pOwner && m_pOwner->m_pFocusedGroupCell == old)
            m_pOwner->m_pFocusedGroupCell = nullptr;
    }
    if (redraw && m_pOwner)
        m_pOwner->AdjustLayout();
    return old;
}

int CVdUiProp::AddSubItem(CVdUiProp* row, int redraw)
{
    if (!m_bGroup || !row)
        return 0;
    if (m_pOwner && m_pOwner->m_nScrollMode == 1 && row->IsPoint())
        return 0;
    // A row that already stands in a grid (as a row or as the value of one) would be owned
    // twice.
    if (row->m_pParent)
        return 0;
    if (CVdUiPropManager* grid = row->m_pOwner)
    {
        POSITION pos = grid->m_properties.GetHeadPosition();
        while (pos)
        {
            CVdUiProp* top = grid->m_properties.GetNext(pos);
            if (top == row || top->IsSubItem(row))
                return 0;
        }
    }
    row->m_pOwner = m_pOwner;
    // The object passed in does not become the row. Its copy does, and the object itself is
    // inserted as the copy's first value, so the caller's pointer stays usable as the handle for
    // the first value column.
    CVdUiProp* copy = row->GetCopy();
    copy->m_pOwner = m_pOwner;
    copy->m_pParent = this;
    row->m_pParent = copy;
    POSITION pos = copy->m_values.GetHeadPosition();
    while (pos)
    {
        CVdUiProp* value = copy->m_values.GetNext(pos);
        value->m_pParent = copy;
        value->m_pOwner = m_pOwner;
    }
    if (row->IsPoint())
        static_cast<CVdUiPropPoint*>(copy)->AdoptCoordinates(*static_cast<CVdUiPropPoint*>(row));
    // Values that the object already held were moved to the copy by GetCopy, so inserting at the
    // head puts the object before them.
    copy->m_values.AddHead(row);
    // Brings the row to the grid's number of value columns: with 3 columns and only the passed
    // object present, two default values are appended.
    copy->SetNumValues(m_pOwner ? m_pOwner->m_nRows : 1);
    m_subItems.AddTail(copy);
    if (redraw && m_pOwner)
        m_pOwner->AdjustLayout();
    return 1;
}

int CVdUiProp::SetNumValues(int count)
{
    // The answer 0 means that nothing was done, either because the count is negative or because it
    // already matches.
    if (count < 0 || m_values.GetCount() == count)
        return 0;
    while (m_values.GetCount() < count)
    {
        CVdUiProp* value = nullptr;
        // The kind of filler follows the row: a point for a point row, otherwise a real number
        // 0.0.
        if (m_bPoint)
            value = new CVdUiPropPoint(1.0, 1.0, 1.0, L"1", L"", L"X", L"Y", L"Z", 0, L"", L"", L"");
        else
            value = new CVdUiProp(L"1", _variant_t(0.0), nullptr, 0);
        value->m_pOwner = m_pOwner;
        value->m_pParent = this;
        // Fillers of a coordinate row need the same marks as the first value, or they would be
        // drawn without the pick button and would not repaint their point.
        if (m_bCoordinate)
        {
            value->m_bCoordinate = 1;
            value->m_nButtonKind = 2;
            value->m_pPointOwner = m_pPointOwner;
        }
        m_values.AddTail(value);
    }
    // Surplus values are deleted from the tail, so the first column is the last to go.
    while (m_values.GetCount() > count)
    {
        CVdUiProp* value = m_values.RemoveTail();
        if (m_pOwner && m_pOwner->m_pCurSel == value)
            m_pOwner->m_pCurSel = nullptr;
        delete value;
    }
    return 1;
}

CVdUiProp* CVdUiProp::FindSubItemByData(DWORD data) const
{
    POSITION pos = m_subItems.GetHeadPosition();
    while (pos)
    {
        const CVdUiProp* row = m_subItems.GetNext(pos);
        // The coordinates are asked through their point and come before the point's own values, so
        // a coordinate wins when both carry the same number.
        if (row->IsPoint())
            for (int i = 0; i < 3; ++i)
            {
                const CVdUiProp* coordinate = static_cast<const CVdUiPropPoint*>(row)->Coordinate(i);
                if (coordinate && coordinate->m_dwData == data && !coordinate->m_values.IsEmpty())
                    return coordinate->m_values.GetHead();
            }
        POSITION at = row->m_values.GetHeadPosition();
        while (at)
        {
            CVdUiProp* value = row->m_values.GetNext(at);
            if (value->m_dwData == data)
                return value;
        }
    }
    return nullptr;
}

// ---- options and range ----------------------------------------------------------------------

int CVdUiProp::AddOption(const wchar_t* text)
{
    // The list in the grid is filled from the value's own options, so the first value receives the
    // text as well.
    if (!m_values.IsEmpty())
        m_values.GetHead()->AddOption(text);
    // Null and repeated texts are refused, which lets OnEdit add the boolean labels at each
    // opening without doubling them.
    if (!text || m_options.Find(text))
        return 0;
    m_options.AddTail(text);
    m_nButtonKind = 1;
    m_strValueText = FormatProperty();
    return 1;
}

void CVdUiProp::RemoveAllOptions()
{
    if (!m_values.IsEmpty())
        m_values.GetHead()->RemoveAllOptions();
    m_options.RemoveAll();
    m_nButtonKind = 0;
}

int CVdUiProp::GetOptionsCount() const
{
    return static_cast<int>(m_values.IsEmpty() ? m_options.GetCount() : m_values.GetHead()->m_options.GetCount());
}

void CVdUiProp::SetCurOption(int index)
{
    if (!m_values.IsEmpty())
        m_values.GetHead()->SetCurOption(index);
    if (index < 0 || index >= m_options.GetCount())
        return;
    // The option arrives as text, so SetValue takes it only when the value held is text or empty.
    SetValue(_variant_t(static_cast<const wchar_t*>(m_options.GetAt(m_options.FindIndex(index)))), 0);
    m_strValueText = FormatProperty();
}

int CVdUiProp::GetCurOption() const
{
    const CVdUiProp* object = this;
    // Descends to the innermost first value, whose options and text decide the answer.
    while (!object->m_values.IsEmpty())
        object = object->m_values.GetHead();
    // A single option is no choice, so it gives -1 like a text that is not in the list.
    if (object->m_options.GetCount() < 2)
        return -1;
    const CString text = const_cast<CVdUiProp*>(object)->FormatProperty();
    int found = -1, index = 0;
    POSITION pos = object->m_options.GetHeadPosition();
    while (pos)
    {
        if (object->m_options.GetNext(pos) == text)
            found = index;
        ++index;
    }
    return found;
}

void CVdUiProp::SetRange(double lower, double upper, int list)
{
    m_dLower = lower;
    m_dUpper = upper;
    // With the list flag, OnEdit offers the whole numbers from the lower to the upper limit in a
    // drop-down list.
    if (list)
        m_nButtonKind = 1;
}

void CVdUiProp::ResetRange()
{
    m_dLower = m_dUpper = -1.0;
    // The value as it reads, as a text value.
    if (m_value.vt != VT_BSTR && m_value.vt != VT_EMPTY)
    {
        // Without a grid the value becomes empty text, since FormatProperty cannot format every
        // type alone.
        const CString text = m_pOwner ? FormatProperty() : CString();
        m_value = static_cast<const wchar_t*>(text);
    }
    else if (m_value.vt == VT_EMPTY)
        m_value = L"";
}

void CVdUiProp::SetRangeMode(int mode)
{
    if (m_nRangeMode == mode)
        return;
    m_nRangeMode = mode;
    if (m_pOwner)
    {
        m_pOwner->AdjustLayout();
        Redraw();
    }
}

// ---- grid state -------------------------------------------------------------------------------

CVdUiProp* CVdUiProp::HitTest(CPoint point, ClickArea* area)
{
    CRect rect = m_rect;
    // The strip one row height wide to the left of the row counts as part of it. A hidden row has
    // an empty rectangle and is excluded by the next test.
    if (m_pOwner)
        rect.left -= m_pOwner->m_nRowHeight;
    if (!m_rect.IsRectEmpty() && rect.PtInRect(point))
    {
        if (area && m_pOwner)
        {
            const int rh = m_pOwner->m_nRowHeight;
            CRect client;
            m_pOwner->GetClientRect(&client);
            // In the Acad style the expand box stands at the right end of the window, otherwise in
            // the first square of the row.
            const bool inBox = m_pOwner->m_bAcadStyle ? point.x >= client.Width() - (m_pOwner->m_nSideMargin + rh)
                                                       : point.x < m_rect.left + rh;
            // The order of these tests matters because the areas overlap: the expand box comes
            // before the value area. With a row height of 20, a row starting at 20 and a name
            // column of 120, values begin beyond x = 120 + 20 - 20 = 120.
            if (m_bGroup && inBox)
                *area = ClickExpandBox;
            else if (point.x > m_pOwner->ColumnWidth(0) + m_rect.left - rh)
                *area = ClickValue;
            else if (point.x < m_rect.left)
                *area = ClickLeft;
            else if (m_bPoint && point.x > m_pOwner->ColumnWidth(0) - 12)
                *area = ClickPoint;
            else
                *area = ClickName;
        }
        return this;
    }
    POSITION pos = m_subItems.GetHeadPosition();
    while (pos)
    {
        CVdUiProp* row = m_subItems.GetNext(pos);
        if (!row->IsVisible())
            continue;
        if (CVdUiProp* hit = row->HitTest(point, area))
            return hit;
    }
    return nullptr;
}

void CVdUiProp::Expand(int expand)
{
    // Both flags may be any non-zero number, so their truth values are compared. A group without
    // rows cannot be expanded.
    if (!!expand == !!m_bExpanded || m_subItems.IsEmpty())
        return;
    m_bExpanded = expand;
    if (m_pOwner && m_pOwner->GetSafeHwnd())
    {
        m_pOwner->AdjustLayout();
        // Rows above this one keep their places, so only the part of the list from here down is
        // repainted.
        CRect rest = m_pOwner->m_rectList;
        rest.top = m_rect.top;
        m_pOwner->InvalidateRect(&rest);
    }
}

int CVdUiProp::GetExpandedSubItems() const
{
    if (!m_bExpanded)
        return 0;
    int count = 0;
    POSITION pos = m_subItems.GetHeadPosition();
    // Each row counts itself plus what is open below it: an expanded group of 3 rows, one of them
    // expanded with 2 rows, gives 5.
    while (pos)
        count += 1 + m_subItems.GetNext(pos)->GetExpandedSubItems();
    return count;
}

int CVdUiProp::IsParentExpanded() const
{
    // One collapsed ancestor is enough to hide the row. An object without a parent counts as
    // shown.
    for (const CVdUiProp* parent = m_pParent; parent; parent = parent->m_pParent)
        if (!parent->m_bExpanded)
            return 0;
    return 1;
}

int CVdUiProp::GetHierarchyLevel() const
{
    // A top group is at level 0 and its rows at level 1; Repos turns the level into the indent.
    int level = 0;
    for (const CVdUiProp* parent = m_pParent; parent; parent = parent->m_pParent)
        ++level;
    return level;
}

int CVdUiProp::IsSelected() const
{
    if (!m_pOwner || !m_pOwner->m_pCurSel)
        return 0;
    if (m_pOwner->m_pCurSel == this)
        return 1;
    // The grid's selection may be a value object, in which case its row counts as selected too.
    return m_values.Find(m_pOwner->m_pCurSel) != nullptr;
}

void CVdUiProp::Redraw()
{
    if (m_pOwner && m_pOwner->GetSafeHwnd() && !m_rect.IsRectEmpty())
        m_pOwner->InvalidateRect(&m_rect);
}

void CVdUiProp::Invalidate()
{
    Redraw();
}

void CVdUiProp::Remove()
{
    if (!m_pOwner)
        return;
    // A value hands the request to its row, because the row is what stands in the group's list.
    if (m_values.IsEmpty() && m_pParent && !m_pParent->m_bGroup)
    {
        m_pParent->Remove();
        return;
    }
    CVdUiPropManager* grid = m_pOwner;
    if (grid->m_pCurSel == this || m_values.Find(grid->m_pCurSel))
    {
        // The editor is closed while the selection still points to the row, and only then is the
        // selection cleared.
        grid->EndEditItem(FALSE);
        grid->m_pCurSel = nullptr;
    }
    grid->m_pFocusedGroupCell = nullptr;
    // The object is only unlinked from the list that holds it; nothing is deleted here.
    if (m_bGroup)
    {
        if (POSITION at = grid->m_properties.Find(this))
            grid->m_properties.RemoveAt(at);
    }
    else if (m_pParent)
    {
        if (POSITION at = m_pParent->m_subItems.Find(this))
            m_pParent->m_subItems.RemoveAt(at);
    }
    grid->AdjustLayout();
}

void CVdUiProp::SetOwnerList(CVdUiPropManager* owner)
{
    m_pOwner = owner;
    POSITION pos = m_values.GetHeadPosition();
    while (pos)
        m_values.GetNext(pos)->m_pOwner = owner;
    pos = m_subItems.GetHeadPosition();
    while (pos)
        m_subItems.GetNext(pos)->SetOwnerList(owner);
}

void CVdUiProp::Repos(int& y)
{
    CVdUiPropManager* grid = m_pOwner;
    if (!grid)
        return;
    // The parameter y is the running position: each row shown adds its height to it, so the caller
    // ends up with the bottom of the last row.
    const int rh = grid->m_nRowHeight;
    if (!IsParentExpanded() && !grid->m_bAlphabeticMode)
    {
        // An empty rectangle marks a row as hidden, which keeps HitTest and Redraw away from it.
        // In alphabetic mode rows show even when their group is collapsed.
        m_rect.SetRectEmpty();
        m_rectButton.SetRectEmpty();
        POSITION pos = m_values.GetHeadPosition();
        while (pos)
        {
            CVdUiProp* value = m_values.GetNext(pos);
            value->m_rect.SetRectEmpty();
        }
    }
    else
    {
        const int indent = grid->m_bAlphabeticMode ? rh : rh * GetHierarchyLevel();
        const int height = rh + (m_bGroup && grid->m_bAcadStyle ? grid->m_nGroupBand : 0);
        m_rect = CRect(grid->m_rectList.left - grid->m_nHScrollPos + indent, y, grid->m_rectList.right, y + height);
        // The indent is taken off again so that value columns line up at every level: with a row
        // height of 20 and a name column of 120, a level 1 row starts at 20 and its values at 20 +
        // 120 - 20 = 120.
        int x = m_rect.left + grid->ColumnWidth(0) - (m_bGroup ? 0 : indent);
        grid->AddToolTip(CRect(m_rect.left, m_rect.top, x, m_rect.bottom));
        int column = 1;
        POSITION pos = m_values.GetHeadPosition();
        while (pos)
        {
            CVdUiProp* value = m_values.GetNext(pos);
            const int width = grid->ColumnWidth(column++);
            value->m_rect = CRect(x, m_rect.top, x + width, m_rect.bottom);
            grid->AddToolTip(value->m_rect);
            // Only the vertical position follows the row here; EditRect recomputes the whole
            // button when an edit is opened.
            if (!value->m_rectButton.IsRectEmpty())
            {
                value->m_rectButton.top = m_rect.top + 1;
                value->m_rectButton.bottom = m_rect.bottom;
            }
            x += width;
        }
        y += height;
    }
    // Rows below a collapsed group are visited too, so that their old rectangles are cleared.
    POSITION pos = m_subItems.GetHeadPosition();
    while (pos)
    {
        CVdUiProp* row = m_subItems.GetNext(pos);
        if (row->IsVisible())
            row->Repos(y);
    }
}

void CVdUiProp::AddTerminalProp(CList<CVdUiProp*, CVdUiProp*>& list)
{
    if (m_bGroup)
    {
        // A group is not listed itself in alphabetic order, so it loses its rectangle and
        // contributes its visible rows.
        m_rect.SetRectEmpty();
        POSITION pos = m_subItems.GetHeadPosition();
        while (pos)
        {
            CVdUiProp* row = m_subItems.GetNext(pos);
            if (row->IsVisible())
                row->AddTerminalProp(list);
        }
        return;
    }
    // Rows in name order (plain string comparison), coordinate rows placed after their point.
    if (m_bCoordinate)
        return;
    POSITION pos = list.GetHeadPosition();
    while (pos)
    {
        // GetNext advances pos, so the position of the compared row is saved for the insertion.
        const POSITION at = pos;
        CVdUiProp* listed = list.GetNext(pos);
        // The row goes before the first greater name, so rows with equal names keep the order in
        // which they were added.
        if (listed->GetName().Compare(GetName()) > 0)
        {
            list.InsertBefore(at, this);
            return;
        }
    }
    list.AddTail(this);
}

bool CVdUiProp::IsSubPoint() const
{
    return m_pParent && (m_pParent->m_bPoint || m_pParent->m_pPointOwner);
}

bool CVdUiProp::IsSubItem(CVdUiProp* row) const
{
    POSITION pos = m_subItems.GetHeadPosition();
    while (pos)
    {
        CVdUiProp* child = m_subItems.GetNext(pos);
        if (child == row || child->IsSubItem(row))
            return true;
    }
    return false;
}

// ---- formatting and parsing -------------------------------------------------------------------

CString CVdUiProp::vduiDblToStrPrecision(double value, int precision) const
{
    // The value -20 asks for the default: the row's own precision when it is above 0, else that of
    // the grid, else 8.
    if (precision == -20)
    {
        precision = m_nPrecision;
        if (precision <= 0)
            precision = m_pOwner ? m_pOwner->GetPrecision() : 8;
    }
    CString format;
    // The mark "_&" at the end lets only trailing zeros be removed. With 4 decimals, 2.5 runs
    // "2.5000_&", "2.5_&", "2.5", and 3 runs "3.0000_&", "3._&", "3".
    format.Format(L"%%.%ilf_&", precision);
    CString text;
    text.Format(format, value);
    const bool constant = m_pOwner && m_pOwner->IsConstPrecision();
    // With constant precision the zeros stay, so 2.5 with 4 decimals reads "2.5000".
    if (constant)
        text.Replace(L"_&", L"");
    else if (text.Find(L'.') >= 0)
    {
        while (text.Find(L"0_&") >= 0)
            text.Replace(L"0_&", L"_&");
        if (text.Find(L"._&") >= 0)
            text.Replace(L"._&", L"");
        else
            text.Replace(L"_&", L"");
    }
    else
        text.Replace(L"_&", L"");
    // A value that rounds to zero reads "0", never "-0".
    if (!text.IsEmpty() && text[0] == L'-' && text.SpanIncluding(L"-0.") == text)
        text = text.Mid(1);
    return text;
}

CString CVdUiProp::FormatProperty()
{
    // The grid supplies the boolean labels and the default precision, so these two types need an
    // owner.
    if (!m_pOwner && (m_value.vt == VT_R8 || m_value.vt == VT_BOOL))
        return L"*** error ***";
    // The varies text hides the value, which is still held and still decides the type on parsing.
    if (m_bVaries)
        return CVdUiPropManager::GetVariesItemText();
    CString text;
    switch (m_value.vt)
    {
    case VT_I2: text.Format(m_strFormatShort, static_cast<int>(m_value.iVal)); break;
    case VT_I4: text.Format(m_strFormatLong, static_cast<long>(m_value.lVal)); break;
    case VT_R4: text.Format(m_strFormatFloat, static_cast<double>(m_value.fltVal)); break;
    case VT_R8: text = vduiDblToStrPrecision(m_value.dblVal, -20); break;
    case VT_BSTR: text = m_value.bstrVal ? CString(m_value.bstrVal) : CString(); break;
    case VT_BOOL: text = m_value.boolVal ? m_pOwner->m_strTrueLabel : m_pOwner->m_strFalseLabel; break;
    default: text = L"*** error ***"; break;
    }
    return text;
}

CString CVdUiProp::CurrentText()
{
    if (m_pEdit)
    {
        CString text;
        static_cast<CWnd*>(m_pEdit)->GetWindowText(text);
        return text;
    }
    return FormatProperty();
}

int CVdUiProp::OnUpdateValue()
{
    if (!m_pOwner)
        return 0;
    // Without an edit the stored text is parsed; OnSelectCombo puts the chosen entry there.
    CString text = m_strValueText;
    if (m_pEdit)
        static_cast<CWnd*>(m_pEdit)->GetWindowText(text);
    // Comparing texts protects digits that are not shown: 1.23456789 displayed as "1.2346" parses
    // to a different number, but the unchanged text keeps the original value.
    const bool changed = text != FormatProperty();
    _variant_t next(m_value);
    int result = 0;
    bool numeric = true;
    double number = 0.0;
    switch (m_value.vt)
    {
    case VT_I2:
    case VT_I4:
    {
        long long read = 0;
        // Each early return leaves the value untouched and tells the caller that the text was
        // refused.
        if (!cVdUiProp::readInteger(text, read))
            return 0;
        // An integer the row's type cannot hold is out of range, like one outside the row's range.
        const bool fits = m_value.vt == VT_I2 ? read >= SHRT_MIN && read <= SHRT_MAX
                                              : read >= INT32_MIN && read <= INT32_MAX;
        if (!fits)
            return 0;
        if (m_value.vt == VT_I2)
            next.iVal = static_cast<short>(read);
        else
            next.lVal = static_cast<LONG>(read);
        number = static_cast<double>(read);
        break;
    }
    case VT_R4:
    case VT_R8:
    {
        double read = 0.0;
        if (!cVdUiProp::readDouble(text, read))
            return 0;
        // "nan", "inf" and numbers beyond the row's type compare with no range: refused.
        if (!std::isfinite(read) || (m_value.vt == VT_R4 && !std::isfinite(static_cast<float>(read))))
            return 0;
        if (m_value.vt == VT_R4)
            next.fltVal = static_cast<float>(read);
        else
            next.dblVal = read;
        number = read;
        break;
    }
    case VT_BSTR:
        numeric = false;
        next = static_cast<const wchar_t*>(text);
        // Any text is valid for a text value, so the result is 1 even when nothing changed.
        result = 1;
        break;
    case VT_BOOL:
        numeric = false;
        // Text other than the true label counts as false.
        next.boolVal = text == m_pOwner->m_strTrueLabel ? VARIANT_TRUE : VARIANT_FALSE;
        result = next.boolVal != m_value.boolVal;
        break;
    default: return 0;
    }
    if (numeric)
    {
        // A number outside the range gives 0, and so does one equal to the value held, so 0 does
        // not always mean bad input.
        if (HasRange() && (number < m_dLower || number > m_dUpper))
            result = 0;
        else
            result = !(next == m_value);
    }
    // The new value is stored before the grid is told, so a handler that reads the row sees the
    // new state.
    if (result && changed)
    {
        m_value = next;
        m_bVaries = 0;
        m_pOwner->OnPropertyChanged(this);
    }
    if (m_value.vt == VT_R8 && m_pPointOwner && m_pPointOwner->m_bRepaintPoint)
        m_pPointOwner->Redraw();
    return result;
}

// ---- editing ----------------------------------------------------------------------------------

CWnd* CVdUiProp::GetInplaceEdit() const
{
    return static_cast<CWnd*>(m_pEdit);
}

CRect CVdUiProp::EditRect()
{
    CVdUiPropManager* grid = m_pOwner;
    // The left edge is held inside the list, since a horizontal scroll can push the cell partly
    // out of view.
    CRect edit(std::max(m_rect.left + 3, static_cast<int>(grid->m_rectList.left)), m_rect.top, m_rect.right - 1,
               m_rect.bottom);
    if (HasButton())
    {
        // Besides answering the edit's rectangle, this stores the button's place for hit tests. At
        // a height of 20 a spin button is 41 pixels wide and any other 20, and the edit ends where
        // the button begins.
        const int rh = m_rect.Height();
        const int width = m_nRangeMode ? 2 * rh + 1 : rh;
        m_rectButton = CRect(m_rect.right - width, m_rect.top + 1, m_rect.right, m_rect.bottom);
        edit.right = m_rectButton.left - (m_bCoordinate ? 2 : 0);
    }
    edit.right = std::min(edit.right, static_cast<int>(grid->m_rectList.right));
    return edit;
}

int CVdUiProp::OnEdit(LPPOINT)
{
    if (!m_pOwner)
        return 0;
    const CRect edit = EditRect();
    const VARTYPE vt = m_value.vt;
    bool created = false;
    // A boolean does not allow editing by default, so it normally gets just the list further down.
    if ((cVdUiProp::isNumericOrText(vt) || vt == VT_BOOL) && m_bAllowEdit && !m_pEdit)
    {
        m_pEdit = new CVdUiPropInplaceEdit;
        const CRect at(edit.left + 1, edit.top + 2, edit.right + 1, edit.bottom + 2);
        DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_NOHIDESEL;
        // A disabled value still gets its edit, read-only, so the text can be selected.
        if (!m_bEnabled)
            style |= ES_READONLY;
        if (!m_pEdit->Create(style, at, m_pOwner, 3))
        {
            // After a failed creation the pointer is null again, and the later steps skip the
            // edit.
            delete m_pEdit;
            m_pEdit = nullptr;
        }
        else
            created = true;
    }
    // In range mode the value is stepped by the two button halves, so no list is created.
    if (m_nButtonKind == 1 && !m_nRangeMode && !m_pCombo)
    {
        // The list drops 400 pixels; the box itself lies under the cell, behind the edit.
        m_pCombo = CreateCombo(m_pOwner, CRect(edit.left - 4, m_rect.top, m_rect.right, m_rect.bottom + 400));
        if (m_pCombo)
        {
            m_pCombo->SetAssociatedEditorWnd(m_pEdit);
            if (m_pEdit)
                m_pEdit->SetAssociatedEditorWnd(m_pCombo);
            CRect box;
            m_pCombo->GetWindowRect(&box);
            m_pCombo->SetWindowPos(nullptr, edit.left - 2, m_rect.bottom - m_rect.Height() - 4, box.Width() - 1,
                                   box.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            // The labels are options only while the list is open; OnDestroyWindow removes them
            // again.
            if (m_value.vt == VT_BOOL)
            {
                AddOption(m_pOwner->m_strTrueLabel);
                AddOption(m_pOwner->m_strFalseLabel);
            }
            if (HasRange())
            {
                const long lower = static_cast<long>(m_dLower), upper = static_cast<long>(m_dUpper);
                // The cap keeps a very wide range from filling the list with more than 10000
                // numbers.
                int listed = 0;
                for (long n = lower; n <= upper && listed < 10000; ++n, ++listed)
                    m_pCombo->AddString(CString(std::to_wstring(n).c_str()));
            }
            else
            {
                POSITION pos = m_options.GetHeadPosition();
                while (pos)
                    m_pCombo->AddString(m_options.GetNext(pos));
            }
            m_pOwner->SetWndFont(m_pCombo, m_fontCombo);
            // The edit stays over the box it shares the cell with.
            if (m_pEdit)
                m_pEdit->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    if (m_pEdit)
    {
        m_pOwner->SetWndFont(m_pEdit, m_fontEdit);
        m_pEdit->SetFocus();
        // Only a new edit is filled. One that was already open keeps what the user has typed.
        if (created)
            m_pEdit->SetWindowText(FormatProperty());
    }
    m_bEditing = 1;
    return 1;
}

CVdUiPropInplaceComboBox* CVdUiProp::CreateCombo(CWnd* parent, CRect rect)
{
    auto* combo = new CVdUiPropInplaceComboBox;
    if (!combo->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT, rect, parent, 3))
    {
        delete combo;
        return nullptr;
    }
    return combo;
}

CWnd* CVdUiProp::GetInplaceCombo() const
{
    return static_cast<CWnd*>(m_pCombo);
}

void CVdUiProp::OnSelectCombo()
{
    if (!m_pCombo)
        return;
    CString chosen;
    m_pCombo->GetLBText(m_pCombo->GetCurSel(), chosen);
    // OnUpdateValue reads the edit when there is one and the stored text otherwise, so the choice
    // goes where it will look.
    if (m_pEdit)
        m_pEdit->SetWindowText(chosen);
    else
        m_strValueText = chosen;
    OnUpdateValue();
    Redraw();
}

void CVdUiProp::OnCloseCombo()
{
    m_bPressed = 0;
    Redraw();
    if (m_pEdit)
        m_pEdit->SetFocus();
}

int CVdUiProp::OnEndEdit()
{
    m_bEditing = 0;
    OnDestroyWindow();
    return 1;
}

void CVdUiProp::OnDestroyWindow()
{
    // Closing a row closes the editors of its value columns as well. The pointers are cleared
    // afterwards, so a repeated call releases nothing twice.
    POSITION pos = m_values.GetHeadPosition();
    while (pos)
        m_values.GetNext(pos)->OnDestroyWindow();
    if (m_pCombo)
    {
        m_pCombo->Release();
        m_pCombo = nullptr;
    }
    if (m_pEdit)
    {
        // The edit deletes itself once its window is gone.
        m_pEdit->Release();
        m_pEdit = nullptr;
    }
    // The yes and no labels were the list's entries while it was open.
    if (m_value.vt == VT_BOOL)
        m_options.RemoveAll();
}

void CVdUiProp::NotifyGridOwner(UINT message)
{
    if (!m_pOwner)
        return;
    m_pOwner->Notify(message, this);
}

void CVdUiProp::OnClickName(CPoint) {}

void CVdUiProp::OnClickButton(CPoint)
{
    if (!m_pOwner)
        return;
    if (m_nRangeMode)
    {
        m_bPressed = 1;
        const CString text = CurrentText();
        if (HasRange())
        {
            long n = cVdUiProp::spinNumber(text);
            const long lower = static_cast<long>(m_dLower), upper = static_cast<long>(m_dUpper);
            // The right half steps up, the left half down, and both wrap: in a range of 1 to 5, 5
            // steps up to 1 and 1 steps down to 5.
            if (m_bRightHalf)
                n = n + 1 > upper ? lower : n + 1;
            else
                n = n - 1 < lower ? upper : n - 1;
            // This catches a start outside the range: with limits 1 and 5, the text "20" steps
            // down to 19, which is too large and becomes 1.
            if (n < lower || n > upper)
                n = lower;
            SetValue(cVdUiProp::withNumber(m_value, n), 0);
        }
        else
        {
            // A text that matches no option gives no starting point, so the value stays.
            POSITION at = m_options.Find(text);
            if (!at)
                return;
            POSITION next = at;
            if (m_bRightHalf)
            {
                // Past the last option the position becomes null and the step continues at the
                // head; stepping back wraps to the tail in the same way.
                m_options.GetNext(next);
                if (!next)
                    next = m_options.GetHeadPosition();
            }
            else
            {
                m_options.GetPrev(next);
                if (!next)
                    next = m_options.GetTailPosition();
            }
            const CString chosen = m_options.GetAt(next);
            if (m_pEdit)
                m_pEdit->SetWindowText(chosen);
            // The value is written directly, so an open edit stays open, whereas SetValue would
            // close and reopen it.
            m_value = static_cast<const wchar_t*>(chosen);
            m_bVaries = 0;
        }
        return;
    }
    if (m_pCombo)
    {
        m_bPressed = 1;
        Redraw();
        // The entry matching the current value is preselected; when none matches, the index -1
        // leaves the list without a selection.
        m_pCombo->SetCurSel(m_pCombo->FindStringExact(-1, FormatProperty()));
        vdbsSetMaxDroppedWidth(m_pCombo);
        m_pCombo->SetFocus();
        m_pCombo->ShowDropDown(TRUE);
        return;
    }
    m_pOwner->CWnd::Invalidate();
    // A button without a list does nothing by itself, so the press is handed to the grid with this
    // object.
    NotifyGridOwner(WM_USER + 108);
}

int CVdUiProp::StepValue()
{
    if (m_value.vt == VT_BOOL)
    {
        // A varying boolean becomes true on the first step, whatever value it holds, and toggles
        // from then on.
        const bool next = m_bVaries || !m_value.boolVal;
        SetValue(_variant_t(next), 0);
        return 1;
    }
    if (HasRange())
    {
        // Steps up by one and wraps: with limits 1 and 5, "4" gives 5 and "5" gives 1. A start far
        // below the range ends at the upper limit.
        long n = cVdUiProp::spinNumber(CurrentText()) + 1;
        const long lower = static_cast<long>(m_dLower), upper = static_cast<long>(m_dUpper);
        if (n > upper)
            n = lower;
        if (n < lower)
            n = upper;
        SetValue(cVdUiProp::withNumber(m_value, n), 0);
        return 1;
    }
    if (m_options.GetCount() >= 2)
    {
        POSITION next = nullptr;
        // A varying value has no current option, so stepping begins at the first one.
        if (m_bVaries)
            next = m_options.GetHeadPosition();
        else
        {
            POSITION at = m_options.Find(CurrentText());
            if (!at)
                return 0;
            next = at;
            m_options.GetNext(next);
            if (!next)
                next = m_options.GetHeadPosition();
        }
        const CString chosen = m_options.GetAt(next);
        // SetValue would ignore text for a value of another type, so the value is turned into text
        // first.
        if (m_value.vt != VT_BSTR)
            m_value = L"";
        SetValue(_variant_t(static_cast<const wchar_t*>(chosen)), 0);
        return 1;
    }
    return 0;
}

int CVdUiProp::OnDblClick(CPoint point)
{
    if (!m_pOwner)
        return 0;
    // The last two row heights are the spin button, where a double click must not start an edit or
    // another step.
    if (m_nRangeMode && point.x > m_rect.right - 2 * m_rect.Height())
        return 0;
    if (!m_values.IsEmpty())
    {
        ClickArea area = ClickName;
        if (!HitTest(point, &area))
            return 0;
        // The comma operator drops the value's own answer: once a value has received the double
        // click, the row returns 1. A click on the name goes to the first value.
        if (area == ClickName)
            return m_values.GetHead()->OnDblClick(point), 1;
        if (area != ClickValue)
            return 0;
        POSITION pos = m_values.GetHeadPosition();
        while (pos)
        {
            CVdUiProp* value = m_values.GetNext(pos);
            if (value->m_rect.PtInRect(point))
                return value->OnDblClick(point), 1;
        }
        return 0;
    }
    if (m_bBitmap)
    {
        OnEdit(&point);
        return 1;
    }
    if (HasRange())
    {
        // On the button the click handler decides the direction; elsewhere in the cell the value
        // steps up by one.
        if (m_rectButton.PtInRect(point))
            OnClickButton(point);
        else
            StepValue();
        m_pOwner->OnPropertyChanged(this);
        return 1;
    }
    if (m_options.GetCount() < 2 || m_value.vt == VT_BOOL)
    {
        if (m_nButtonKind != 2)
        {
            if (m_value.vt == VT_BOOL)
            {
                StepValue();
                m_pOwner->OnPropertyChanged(this);
                return 1;
            }
            // A plain value opens its edit with all the text selected, and the change is reported
            // later by OnUpdateValue, not here.
            m_pOwner->SetCurSel(this, FALSE, FALSE);
            OnEdit(nullptr);
            if (m_pEdit)
                m_pEdit->SetSel(0, -1);
            return 0;
        }
        // The click has to finish before OnEndEdit closes the editor. Comparing the formatted text
        // before and after reports only a change that can be seen.
        const CString before = FormatProperty();
        OnEdit(nullptr);
        OnClickButton(CPoint(-1, -1));
        OnEndEdit();
        if (FormatProperty() != before)
            m_pOwner->OnPropertyChanged(this);
        return 1;
    }
    if (!StepValue())
        return 0;
    m_pOwner->OnPropertyChanged(this);
    return 1;
}

void CVdUiProp::OnClickPointEx() {}

int CVdUiProp::PushChar(UINT ch)
{
    if (!m_pOwner || m_pOwner->m_pCurSel != this)
        return 0;
    if (cVdUiProp::isNumericOrText(m_value.vt) && m_bEnabled && m_bAllowEdit && m_pEdit)
    {
        // The key is passed on to the edit, so typing works even while the grid has the focus.
        m_pEdit->SendMessage(WM_CHAR, ch, 0);
        return 1;
    }
    if (!m_bAllowEdit)
    {
        // The point (-1, -1) lies outside the usual rectangles, so the space bar steps the value
        // instead of pressing its button.
        if (ch == L' ')
            return OnDblClick(CPoint(-1, -1));
        if (m_options.GetCount() >= 2)
        {
            const CString text = CurrentText();
            POSITION current = m_options.Find(text);
            if (!current)
                return 0;
            // The search starts after the current option and wraps round, so pressing the same
            // letter again walks through the options that begin with it. Coming back to the
            // current option ends the loop.
            POSITION pos = current;
            for (;;)
            {
                m_options.GetNext(pos);
                if (!pos)
                    pos = m_options.GetHeadPosition();
                if (pos == current)
                    break;
                const CString& option = m_options.GetAt(pos);
                if (!option.IsEmpty() && std::towupper(option[0]) == std::towupper(static_cast<wint_t>(ch)))
                {
                    if (m_pEdit)
                    {
                        m_pEdit->SetWindowText(option);
                        OnUpdateValue();
                    }
                    return 1;
                }
            }
            return 0;
        }
    }
    // A key that found no use closes the editor and frees the mouse capture.
    OnEndEdit();
    ReleaseCapture();
    return 0;
}

int CVdUiProp::OnSetCursor() const
{
    if (m_pEdit && m_bAllowEdit && cVdUiProp::isNumericOrText(m_value.vt))
    {
        SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
        return 1;
    }
    return 0;
}

HBRUSH CVdUiProp::OnCtlColor(CDC* dc, UINT)
{
    const VARTYPE vt = m_value.vt;
    // Null leaves the default colours. Windows would paint a read-only or disabled edit in the
    // button colour, so those get the window colour instead.
    if (!(cVdUiProp::isNumericOrText(vt) || vt == VT_BOOL) || (m_bEnabled && m_bAllowEdit))
        return nullptr;
    // One brush for every row; it outlives the request that answers it.
    static CBrush s_window;
    // The brush is made anew for each request, so a changed system colour is picked up.
    s_window.DeleteObject();
    s_window.CreateSysColorBrush(COLOR_WINDOW);
    dc->SetBkColor(GetSysColor(COLOR_WINDOW));
    return s_window;
}

int CVdUiProp::OnKillFocus(CWnd*)
{
    return 1;
}

CString CVdUiProp::GetNameTooltip()
{
    // The flag comes from the last painting, so a tip appears only for a name that was cut off.
    return m_bNameTruncated ? GetName() : CString();
}

CString CVdUiProp::GetValueTooltip()
{
    return m_bValueTruncated ? FormatProperty() : CString();
}

// ---- copies -----------------------------------------------------------------------------------

CVdUiProp* CVdUiProp::GetCopy()
{
    CVdUiProp* copy = new CVdUiProp(m_strName, m_value, m_strDescription, m_dwData);
    SetCopy(copy);
    return copy;
}

void CVdUiProp::SetCopy(CVdUiProp* copy)
{
    // Settings are copied, but the icon and the value objects are moved, so the source ends up
    // without both. AddSubItem relies on this when the copy becomes the row and the source its
    // first value.
    copy->m_bAllowEdit = m_bAllowEdit;
    copy->m_bEnabled = m_bEnabled;
    copy->m_nButtonKind = m_nButtonKind;
    copy->m_nRangeMode = m_nRangeMode;
    copy->m_strKey = m_strKey;
    copy->m_nPrecision = m_nPrecision;
    m_strValueText = FormatProperty();
    copy->m_strValueText = m_strValueText;
    copy->m_dLower = m_dLower;
    copy->m_dUpper = m_dUpper;
    // The copy shows the row picture from now on; an icon read from a file goes to it, so that
    // it lives as long as the row that paints it.
    copy->SetRowIconHandle(m_hIcon);
    // Clearing the handle stops the source's destructor from destroying an icon that the copy now
    // uses.
    m_hIcon = nullptr;
    // The bitmap is copied after the icon call, because SetRowIconHandle deletes the target's
    // bitmap.
    if (m_bmpRow.GetSafeHandle())
        cVdUiProp::copyBitmap(m_bmpRow, copy->m_bmpRow);
    while (!m_values.IsEmpty())
    {
        CVdUiProp* value = m_values.RemoveHead();
        value->m_pParent = copy;
        copy->m_values.AddTail(value);
    }
}

// ---- pictures -----------------------------------------------------------------------------------

namespace cVdUiProp
{
// A bare file name (no folder part) names a file in the running program's folder.
CString pictureFile(const CString& file)
{
    if (file.FindOneOf(L"\\/:") >= 0)
        return file;
    wchar_t program[_MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, _MAX_PATH);
    wchar_t drive[_MAX_DRIVE] = {}, dir[_MAX_DIR] = {}, name[_MAX_FNAME] = {}, ext[_MAX_EXT] = {};
    // Drive and folder come from the program and name and extension from the argument: "a.bmp" for
    // a program in C:\App gives "C:\App\a.bmp".
    _wsplitpath(program, drive, dir, nullptr, nullptr);
    _wsplitpath(file, nullptr, nullptr, name, ext);
    wchar_t path[_MAX_PATH] = {};
    _wmakepath(path, drive, dir, name, ext);
    return path;
}

bool loadBitmap(CBitmap& bitmap, const CString& file)
{
    const CString path = pictureFile(file);
    // The 3D colour flag maps certain greys to the current system colours. Attach hands the handle
    // to the CBitmap, which deletes it.
    HANDLE loaded = LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
    return loaded && bitmap.Attach(static_cast<HBITMAP>(loaded));
}

bool loadBitmap(CBitmap& bitmap, UINT id, HINSTANCE module)
{
    // Without a module, the framework searches its chain for the one that holds this resource.
    if (!module)
        module = AfxFindResourceHandle(MAKEINTRESOURCEW(id), RT_BITMAP);
    HANDLE loaded = LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    return loaded && bitmap.Attach(static_cast<HBITMAP>(loaded));
}

HICON loadIcon(const CString& file)
{
    // An icon read from a file belongs to whoever receives the handle and has to be destroyed
    // there.
    return static_cast<HICON>(LoadImageW(nullptr, pictureFile(file), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
}

HICON loadIcon(UINT id, HINSTANCE module)
{
    if (!module)
        module = AfxFindResourceHandle(MAKEINTRESOURCEW(id), RT_GROUP_ICON);
    // This gives a shared icon, which the system keeps and the row does not own.
    return LoadIconW(module, MAKEINTRESOURCEW(id));
}

void copyBitmap(const CBitmap& from, CBitmap& to)
{
    BITMAP info{};
    if (!from.GetSafeHandle() || !from.GetBitmap(&info))
        return;
    // The target is cleared only after the source could be read, so an empty source leaves the old
    // picture in place.
    to.DeleteObject();
    if (!to.CreateCompatibleBitmap(nullptr, info.bmWidth, info.bmHeight))
        return;
    CDC source, target;
    if (!source.CreateCompatibleDC(nullptr) || !target.CreateCompatibleDC(nullptr))
        return;
    CBitmap* oldSource = source.SelectObject(const_cast<CBitmap*>(&from));
    CBitmap* oldTarget = target.SelectObject(&to);
    target.BitBlt(0, 0, info.bmWidth, info.bmHeight, &source, 0, 0, SRCCOPY);
    // The old bitmaps go back before the contexts are destroyed, since a bitmap still selected
    // into a context cannot be deleted.
    source.SelectObject(oldSource);
    target.SelectObject(oldTarget);
}

// Stretches the bitmap over the rectangle.
void stretchBitmap(CDC* dc, const CBitmap& bitmap, const CRect& rect)
{
    BITMAP info{};
    if (!bitmap.GetSafeHandle() || !bitmap.GetBitmap(&info))
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    CBitmap* old = memory.SelectObject(const_cast<CBitmap*>(&bitmap));
    dc->StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    memory.SelectObject(old);
}
} // namespace cVdUiProp

bool CVdUiProp::LoadPictureBitmap(CBitmap& bitmap, const CString& file)
{
    return cVdUiProp::loadBitmap(bitmap, file);
}

bool CVdUiProp::LoadPictureBitmap(CBitmap& bitmap, UINT id, HINSTANCE module)
{
    return cVdUiProp::loadBitmap(bitmap, id, module);
}

CVdUiProp* CVdUiProp::RowPictureHolder()
{
    // Climbs from a value to the row that has values, because the row paints the picture. An
    // object not yet in a grid, or a group, finds none and keeps the picture itself; SetCopy moves
    // it to the row later.
    CVdUiProp* holder = this;
    while (holder->m_values.IsEmpty() && holder->m_pParent)
        holder = holder->m_pParent;
    return holder->m_values.IsEmpty() ? this : holder;
}

CVdUiProp* CVdUiProp::ButtonPictureHolder()
{
    // The button is part of a value's cell, so a row passes its picture to the first value.
    return m_values.IsEmpty() ? this : m_values.GetHead();
}

void CVdUiProp::SetRowIconHandle(HICON icon)
{
    // Setting the same handle again must not destroy the icon that is about to be used.
    if (icon != m_hIcon)
        DestroyIcon(m_hIcon);
    m_hIcon = icon;
    // Icon and bitmap exclude each other. Painting looks at the bitmap first, so one left behind
    // would hide the new icon.
    m_bmpRow.DeleteObject();
}

void CVdUiProp::SetRowBitmap(CBitmap& bitmap)
{
    // The pixels are copied, so the caller keeps its own bitmap and may let it go.
    cVdUiProp::copyBitmap(bitmap, m_bmpRow);
    DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
}

void CVdUiProp::SetButtonIconHandle(HICON icon)
{
    if (icon != m_hButtonIcon)
        DestroyIcon(m_hButtonIcon);
    m_hButtonIcon = icon;
    m_bmpButton.DeleteObject();
}

void CVdUiProp::SetButtonBitmap(CBitmap& bitmap)
{
    cVdUiProp::copyBitmap(bitmap, m_bmpButton);
    DestroyIcon(m_hButtonIcon);
    m_hButtonIcon = nullptr;
}

int CVdUiProp::SetIcon(UINT id, HINSTANCE module, int redraw)
{
    // The picture is loaded before anything is replaced, so a failed load answers 0 and the old
    // picture stays.
    const HICON icon = cVdUiProp::loadIcon(id, module);
    if (!icon)
        return 0;
    CVdUiProp* holder = RowPictureHolder();
    holder->SetRowIconHandle(icon);
    if (redraw)
        holder->Redraw();
    return 1;
}

int CVdUiProp::SetIcon(const CString& file, int redraw)
{
    const HICON icon = cVdUiProp::loadIcon(file);
    if (!icon)
        return 0;
    CVdUiProp* holder = RowPictureHolder();
    holder->SetRowIconHandle(icon);
    if (redraw)
        holder->Redraw();
    return 1;
}

int CVdUiProp::SetIconBmp(UINT id, HINSTANCE module, int redraw)
{
    CBitmap bitmap;
    if (!cVdUiProp::loadBitmap(bitmap, id, module))
        return 0;
    CVdUiProp* holder = RowPictureHolder();
    holder->SetRowBitmap(bitmap);
    if (redraw)
        holder->Redraw();
    return 1;
}

int CVdUiProp::SetIconBmp(const CString& file, int redraw)
{
    CBitmap bitmap;
    if (!cVdUiProp::loadBitmap(bitmap, file))
        return 0;
    CVdUiProp* holder = RowPictureHolder();
    holder->SetRowBitmap(bitmap);
    if (redraw)
        holder->Redraw();
    return 1;
}

int CVdUiProp::SetButtonIcon(UINT id, HINSTANCE module)
{
    const HICON icon = cVdUiProp::loadIcon(id, module);
    if (!icon)
        return 0;
    // Nothing is repainted here, so the new button picture appears with the next painting.
    ButtonPictureHolder()->SetButtonIconHandle(icon);
    return 1;
}

int CVdUiProp::SetButtonIcon(const CString& file)
{
    const HICON icon = cVdUiProp::loadIcon(file);
    if (!icon)
        return 0;
    ButtonPictureHolder()->SetButtonIconHandle(icon);
    return 1;
}

int CVdUiProp::SetButtonIconBmp(UINT id, HINSTANCE module)
{
    CBitmap bitmap;
    if (!cVdUiProp::loadBitmap(bitmap, id, module))
        return 0;
    ButtonPictureHolder()->SetButtonBitmap(bitmap);
    return 1;
}

int CVdUiProp::SetButtonIconBmp(const CString& file)
{
    CBitmap bitmap;
    if (!cVdUiProp::loadBitmap(bitmap, file))
        return 0;
    ButtonPictureHolder()->SetButtonBitmap(bitmap);
    return 1;
}

// ---- painting -----------------------------------------------------------------------------------

void CVdUiProp::OnDrawName(CDC* dc, CRect rect)
{
    CVdUiPropManager* grid = m_pOwner;
    if (!grid)
        return;
    const CVdUiPropGlobalData& colors = CVdUiPropGlobalData::Get();
    const bool acad = grid->m_bAcadStyle && grid->m_nScrollMode == 0;
    const bool selected = IsSelected() != 0;
    if (!(m_bGroup && grid->m_bAcadStyle))
    {
        // The frame reaches one pixel below the row, so that neighbouring rows share one grid
        // line.
        CRect frame(rect.left, rect.top, rect.right + 2, rect.bottom + 1);
        dc->Draw3dRect(&frame, selected && acad ? colors.clrHilite : grid->m_clrLine,
                       selected && acad ? colors.clrHilite : grid->m_clrLine);
        // That shared line was highlighted by the selected row above and has just been overdrawn,
        // so it is coloured again.
        if (grid->m_bPrevRowSelected && acad)
            dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, colors.clrHilite);
    }
    COLORREF oldText = dc->GetTextColor();
    if (selected && !(m_bGroup && grid->m_bVSDotNetLook))
    {
        CRect fill(rect.left, rect.top + 1, rect.right, rect.bottom);
        dc->FillSolidRect(&fill, colors.clrHilite);
        dc->SetTextColor(colors.clrTextHilite);
    }
    CRect text(rect.left + 4, rect.top, rect.right - 4, rect.bottom);
    const CString name = GetName();
    // Painting is where the font is known, so the flag for the tooltip is set here.
    m_bNameTruncated = dc->GetTextExtent(name).cx > text.Width();
    dc->DrawText(name, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // In this look a selected group is not filled but gets a frame fitted around its name.
    if (selected && m_bGroup && grid->m_bVSDotNetLook && !grid->m_bAcadStyle)
    {
        const CSize extent = dc->GetTextExtent(name);
        CRect frame(text.left - 2, text.CenterPoint().y - extent.cy / 2 - 1, text.left + extent.cx + 2,
                    text.CenterPoint().y + extent.cy / 2 + 1);
        dc->Draw3dRect(&frame, colors.clrTextHilite, colors.clrTextHilite);
    }
    dc->SetTextColor(oldText);
}

void CVdUiProp::OnDrawValue(CDC* dc, CRect rect)
{
    CVdUiPropManager* grid = m_pOwner;
    // This method runs on a value object and takes the enabled and selected states from its row,
    // so it needs a parent.
    if (!grid || !m_pParent)
        return;
    const CVdUiPropGlobalData& colors = CVdUiPropGlobalData::Get();
    CRect fill(rect.left, rect.top + 1, rect.right, rect.bottom);
    dc->FillSolidRect(&fill, m_pParent->m_bEnabled ? colors.clrBtnHilite : colors.clrBackground);
    const bool acad = grid->m_bAcadStyle && grid->m_nScrollMode == 0;
    const bool selected = m_pParent->IsSelected() != 0;
    CRect frame(rect.left + 1, rect.top, rect.right + 1, rect.bottom + 1);
    const COLORREF line = selected && acad ? colors.clrHilite : grid->m_clrLine;
    dc->Draw3dRect(&frame, line, line);
    if (grid->m_bPrevRowSelected && acad)
        dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, colors.clrHilite);
    if (grid->m_pFocusedGroupCell == this && m_pParent->m_bGroup && selected && !grid->m_bVSDotNetLook)
    {
        // A dotted frame is drawn by setting every second pixel along the four sides.
        for (int x = rect.left + 5; x < rect.right - 3; x += 2)
        {
            dc->SetPixel(x, rect.top + 3, RGB(0, 0, 0));
            dc->SetPixel(x, rect.bottom - 3, RGB(0, 0, 0));
        }
        for (int y = rect.top + 3; y < rect.bottom - 3; y += 2)
        {
            dc->SetPixel(rect.left + 5, y, RGB(0, 0, 0));
            dc->SetPixel(rect.right - 3, y, RGB(0, 0, 0));
        }
    }
    CRect text(rect.left + 4 + m_nTextIndent, rect.top, rect.right - 4, rect.bottom);
    const CString shown = FormatProperty();
    m_bValueTruncated = dc->GetTextExtent(shown).cx > text.Width();
    const COLORREF oldText = dc->GetTextColor();
    if (!m_pParent->m_bEnabled)
        dc->SetTextColor(colors.clrGrayText);
    dc->DrawText(shown, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc->SetTextColor(oldText);
}

namespace cVdUiProp
{
// A triangle of `lines` lines pointing down (dx 0), left (dx -1) or right (dx 1), its tip at (x, y).
void drawTriangle(CDC* dc, int x, int y, int lines, int direction, COLORREF color)
{
    // Line i is 2i + 1 pixels long, so 3 lines measure 1, 3 and 5, growing away from the tip.
    for (int i = 0; i < lines; ++i)
    {
        if (direction == 0)
            dc->FillSolidRect(x - i, y - i, 2 * i + 1, 1, color);
        else
            dc->FillSolidRect(x - direction * i, y - i, 1, 2 * i + 1, color);
    }
}
} // namespace cVdUiProp

void CVdUiProp::OnDrawButton(CDC* dc, CRect rect)
{
    CVdUiPropManager* grid = m_pOwner;
    if (!grid)
        return;
    const CVdUiPropGlobalData& colors = CVdUiPropGlobalData::Get();
    dc->FillSolidRect(&rect, colors.clrBtnFace);
    // The arrow size follows the button: a height of 19 gives 19 / 3 - 2 = 4 lines, and a height
    // below 9 gives none.
    const int lines = rect.Height() / 3 - 2;
    const CPoint centre = rect.CenterPoint();
    // Points, their values and coordinates show the pick picture, which takes precedence over the
    // button kinds below.
    if (IsPoint() || m_bCoordinate || (m_pParent && m_pParent->IsPoint()))
    {
        grid->DrawPickBitmap(dc, CRect(rect.left - 2, rect.top + 1, rect.right - 2, rect.bottom + 1));
        return;
    }
    if (m_nRangeMode)
    {
        // The spin button is split by a middle line, with an arrow pointing left in one half and
        // right in the other.
        dc->FillSolidRect(centre.x, rect.top + 2, 1, rect.Height() - 4, colors.clr3DDkShadow);
        cVdUiProp::drawTriangle(dc, rect.left + rect.Width() / 4 - lines / 2, centre.y, lines, -1, colors.clrBtnText);
        cVdUiProp::drawTriangle(dc, rect.right - rect.Width() / 4 + lines / 2, centre.y, lines, 1, colors.clrBtnText);
    }
    else if (m_bmpButton.GetSafeHandle())
    {
        // A bitmap wins over an icon, and either one replaces the arrow or the dots of the button
        // kind.
        CRect picture = rect;
        picture.OffsetRect(0, -1);
        cVdUiProp::stretchBitmap(dc, m_bmpButton, picture);
    }
    else if (m_hButtonIcon)
        DrawIconEx(dc->GetSafeHdc(), rect.left, rect.top, m_hButtonIcon, rect.Width(), rect.Height(), 0, nullptr, DI_NORMAL);
    else if (m_nButtonKind == 1)
        cVdUiProp::drawTriangle(dc, centre.x, centre.y + lines / 2, lines, 0, colors.clrBtnText);
    else if (m_nButtonKind == 2)
    {
        CRect dots = rect;
        dots.OffsetRect(0, -2);
        const COLORREF old = dc->SetTextColor(colors.clrBtnText);
        dc->DrawText(L"...", &dots, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        dc->SetTextColor(old);
        if (grid->m_bFocus)
        {
            CRect focus = rect;
            focus.DeflateRect(2, 2);
            dc->DrawFocusRect(&focus);
        }
    }
    // A normal button looks raised with its light colour first; swapping the two colours makes a
    // pressed one look sunken. A spin button marks the pressed half beside the middle line
    // instead.
    CRect frame = rect;
    if (m_bPressed && m_nRangeMode)
        dc->FillSolidRect(centre.x + (m_bRightHalf ? 1 : 0), rect.top, 1, rect.Height(),
                          m_bRightHalf ? colors.clrGrayText : RGB(255, 255, 255));
    else if (m_bPressed)
        dc->Draw3dRect(&frame, colors.clr3DDkShadow, colors.clrBtnHilite);
    else if (!m_nRangeMode)
        dc->Draw3dRect(&frame, colors.clrBtnHilite, colors.clr3DDkShadow);
}

void CVdUiProp::OnDrawExpandBox(CDC* dc, CRect rect)
{
    CVdUiPropManager* grid = m_pOwner;
    if (!grid)
        return;
    if (!grid->m_bAcadStyle)
    {
        OnDrawExpandBoxCVdUi(dc, rect);
        return;
    }
    // Each pass takes one pixel off both sides, so a width of 16 shrinks through 14 and 12 to 10.
    while (rect.Width() > 10)
        rect.DeflateRect(1, 0);
    const COLORREF color = CVdUiPropGlobalData::Get().clrBtnText;
    const int top = rect.top + rect.Height() / 4;
    // Two chevrons 8 pixels wide, 4 apart: pointing down while expanded, up while collapsed.
    for (int chevron = 0; chevron < 2; ++chevron)
        for (int i = 0; i < 4; ++i)
        {
            // Counting the rows backwards turns the same shape upside down for the collapsed
            // state.
            const int y = top + chevron * 4 + (m_bExpanded ? i : 3 - i);
            // The two strokes close in on each other: they start at columns 0 and 6 and meet at
            // column 3, each 2 pixels wide.
            dc->FillSolidRect(rect.left + i, y, 2, 1, color);
            dc->FillSolidRect(rect.left + 7 - i - 1, y, 2, 1, color);
        }
}

void CVdUiProp::OnDrawExpandBoxCVdUi(CDC* dc, CRect rect)
{
    const int w = std::min(static_cast<int>(rect.Width()), 9);
    // The side is made odd so that the lines cross on a centre pixel: a width of 7 stays 7 and 8
    // becomes 9.
    const int side = 2 * (w / 2) + 1;
    const CPoint centre = rect.CenterPoint();
    CRect box(centre.x - side / 2, centre.y - side / 2, centre.x - side / 2 + side, centre.y - side / 2 + side);
    dc->Draw3dRect(&box, RGB(0, 0, 0), RGB(0, 0, 0));
    dc->FillSolidRect(box.left + 2, centre.y, side - 4, 1, RGB(0, 0, 0));
    // The vertical stroke turns the minus into a plus, for a collapsed group and also for one
    // without rows.
    if (!m_bExpanded || m_subItems.IsEmpty())
        dc->FillSolidRect(centre.x, box.top + 2, 1, side - 4, RGB(0, 0, 0));
}

void CVdUiProp::OnDrawTrapecia(CDC* dc, CRect rect, bool leftEnd)
{
    if (!m_pOwner)
        return;
    const COLORREF back = CVdUiPropGlobalData::Get().clrBackground;
    for (int i = 0; i < m_pOwner->m_nSideMargin; ++i)
    {
        // Each line is one pixel shorter than the one above, which makes a slanted edge: a width
        // of 10 and a margin of 3 give 10, 9 and 8. The left end is cut on its right side and the
        // other end on its left.
        if (leftEnd)
            dc->FillSolidRect(rect.left, rect.top + i, std::max(0, static_cast<int>(rect.Width()) - i), 1, back);
        else
            dc->FillSolidRect(rect.left + i, rect.top + i, std::max(0, static_cast<int>(rect.Width()) - i), 1, back);
    }
}

void CVdUiProp::OnDrawIcon(CDC* dc, CRect rect)
{
    if (!m_pOwner)
        return;
    if (m_pOwner->m_bVSDotNetLook && !m_pOwner->m_bAcadStyle)
    {
        // In this look the strip behind the picture is filled with the line colour, so it joins
        // the grid lines around it.
        CRect fill(rect.left, rect.top - 2, rect.right, rect.bottom - 1);
        dc->FillSolidRect(&fill, m_pOwner->m_clrLine);
    }
    CRect picture = rect;
    picture.OffsetRect(0, -1);
    // The bitmap is tried first; setting either picture clears the other, so normally just one
    // exists.
    if (m_bmpRow.GetSafeHandle())
        cVdUiProp::stretchBitmap(dc, m_bmpRow, picture);
    else if (m_hIcon)
        DrawIconEx(dc->GetSafeHdc(), rect.left, rect.top, m_hIcon, rect.Width(), rect.Height(), 0, nullptr, DI_NORMAL);
}
