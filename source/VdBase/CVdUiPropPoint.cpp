/*
 * Implements a grid row for a point that plays one of two roles, told apart by whether m_values
 * holds anything. A point with value objects acts as the row and has the coordinate rows listed
 * under it; a point without them is a value of such a row and reaches the coordinates through
 * m_pParent. AdoptCoordinates sets up the second role by giving each coordinate row a value
 * object. From then on those values hold the point: GetPoint and FormatProperty read them and
 * SetPoint writes them while m_bRepaintPoint is on.
 */
#include "CVdUiPropPoint.h"

#include "CVdUiPropGlobalData.h"
#include "CVdUiPropInplaceEdit.h"
#include "CVdUiPropManager.h"

#include "ui/CDC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVdUiPropPoint, CVdUiProp)

CVdUiPropPoint::CVdUiPropPoint(double x, double y, double z, const CString& name, const wchar_t* description,
                               const CString& xName, const CString& yName, const CString& zName, DWORD data,
                               const CString& xDescription, const CString& yDescription, const CString& zDescription)
    : CVdUiProp(name, _variant_t(), description, data), m_dX(x), m_dY(y), m_dZ(z)
{
    m_bPoint = 1;
    m_nButtonKind = 2;
    m_bEnabled = 0;
    m_bRepaintPoint = 1;
    const CString* names[3] = {&xName, &yName, &zName};
    const CString* descriptions[3] = {&xDescription, &yDescription, &zDescription};
    const double values[3] = {x, y, z};
    for (int i = 0; i < 3; ++i)
    {
        // Each row starts with the point as its parent and has no value objects yet;
        // AdoptCoordinates adds those later.
        CVdUiProp* row = new CVdUiProp(*names[i], _variant_t(values[i]), *descriptions[i], 0);
        row->m_bCoordinate = 1;
        row->m_nButtonKind = 2;
        row->m_pPointOwner = this;
        row->m_pParent = this;
        m_pCoordinates[i] = row;
    }
    // The placeholder keeps m_values non-empty, so a new point counts as its own holder in Holder
    // and GetSubPoint. It is not a CVdUiPropPoint, so the cast in GetPoint fails on it and the
    // point's own fields are returned.
    CVdUiProp* placeholder = new CVdUiProp(L"D_Point", _variant_t(static_cast<LONG>(250)), nullptr, 0);
    placeholder->m_pParent = this;
    m_values.AddTail(placeholder);
}

CVdUiPropPoint::~CVdUiPropPoint()
{
    // Shown coordinate rows are listed under the group too: take them out before they go.
    if (m_bShown && m_pParent)
        for (CVdUiProp* row : m_pCoordinates)
            if (POSITION at = m_pParent->m_subItems.Find(row))
                m_pParent->m_subItems.RemoveAt(at);
    for (CVdUiProp*& row : m_pCoordinates)
    {
        // The selection may be the coordinate row itself or one of its value objects. It is
        // cleared before the delete so that the grid does not keep a pointer to a destroyed row.
        if (m_pOwner && m_pOwner->m_pCurSel && (m_pOwner->m_pCurSel == row || row->m_values.Find(m_pOwner->m_pCurSel)))
            m_pOwner->m_pCurSel = nullptr;
        delete row;
        row = nullptr;
    }
}

CVdUiProp* CVdUiPropPoint::Coordinate(int index) const
{
    return index >= 0 && index < 3 ? m_pCoordinates[index] : nullptr;
}

CVdUiPropPoint* CVdUiPropPoint::Holder() const
{
    if (!m_values.IsEmpty())
        return const_cast<CVdUiPropPoint*>(this);
    // Gives null when the parent is missing or is not a point, so callers test the result.
    return dynamic_cast<CVdUiPropPoint*>(m_pParent);
}

// Runs on the grid's row, while caller is the point handed in by the user of the grid. Afterwards
// this row's coordinate rows hold the values and the caller has no values left, which makes Holder
// and GetSubPoint go through its parent.
void CVdUiPropPoint::AdoptCoordinates(CVdUiPropPoint& caller)
{
    // The placeholders of a point not yet in a grid have no place in the grid's row.
    while (!m_values.IsEmpty())
        delete m_values.RemoveTail();
    m_bThird = caller.m_bThird;
    static const wchar_t* const kValueNames[3] = {L"1", L"2", L"3"};
    for (int i = 0; i < 3; ++i)
    {
        CVdUiProp* row = m_pCoordinates[i];
        const CVdUiProp* given = caller.m_pCoordinates[i];
        row->m_pOwner = m_pOwner;
        row->m_pParent = this;
        row->m_pPointOwner = this;
        // The value object, not the row above it, carries the number from here on: readers take
        // the head of the row's m_values.
        CVdUiProp* value = new CVdUiProp(kValueNames[i], given->m_value, nullptr, 0);
        value->m_bCoordinate = 1;
        value->m_nButtonKind = 2;
        value->m_pPointOwner = this;
        value->m_pOwner = m_pOwner;
        value->m_pParent = row;
        row->m_values.AddTail(value);
        row->m_strName = given->m_strName;
        row->m_strKey = given->m_strKey;
        row->m_strDescription = given->m_strDescription;
    }
    // The caller's placeholder goes too: its first value is the caller itself.
    while (!caller.m_values.IsEmpty())
        delete caller.m_values.RemoveTail();
}

void CVdUiPropPoint::GetPoint(double& x, double& y, double& z)
{
    // The grid's row passes the question to its first value when that is a point.
    if (!m_values.IsEmpty())
        if (auto* first = dynamic_cast<CVdUiPropPoint*>(m_values.GetHead()))
        {
            first->GetPoint(x, y, z);
            return;
        }
    // Edited through the coordinate rows: those hold the point as it stands.
    CVdUiPropPoint* holder = m_bRepaintPoint ? Holder() : nullptr;
    if (holder && holder != this && holder->m_pCoordinates[0] && !holder->m_pCoordinates[0]->m_values.IsEmpty())
    {
        double* targets[3] = {&m_dX, &m_dY, &m_dZ};
        for (int i = 0; i < 3; ++i)
        {
            const _variant_t value = holder->m_pCoordinates[i]->m_values.GetHead()->m_value;
            // A value of another type than double is passed over and the last known coordinate
            // stays.
            if (value.vt == VT_R8)
                *targets[i] = value.dblVal;
        }
    }
    x = m_dX;
    y = m_dY;
    z = m_dZ;
}

// Stores the coordinates in this object first, then copies them into the holder's three rows, so
// both places agree for the next GetPoint. With m_bRepaintPoint off only the fields change.
void CVdUiPropPoint::SetPoint(double x, double y, double z)
{
    m_dX = x;
    m_dY = y;
    m_dZ = z;
    m_bVaries = 0;
    if (m_bRepaintPoint)
        if (CVdUiPropPoint* holder = Holder())
        {
            const double values[3] = {x, y, z};
            for (int i = 0; i < 3; ++i)
                holder->m_pCoordinates[i]->SetValue(_variant_t(values[i]), 0);
        }
    Redraw();
}

// For a point with values the result is its own coordinate row. For a value point it is the first
// value inside the parent's row: index 2 gives the head of the parent's Z values, and index 3
// gives null.
CVdUiProp* CVdUiPropPoint::GetSubPoint(int index) const
{
    if (index < 0 || index > 2)
        return nullptr;
    if (!m_values.IsEmpty())
        return m_pCoordinates[index];
    const auto* parent = dynamic_cast<const CVdUiPropPoint*>(m_pParent);
    if (!parent || parent->m_pCoordinates[index]->m_values.IsEmpty())
        return nullptr;
    return parent->m_pCoordinates[index]->m_values.GetHead();
}

void CVdUiPropPoint::SetThird(int show)
{
    // The caller's handle reaches the grid's row, which lists the coordinate rows.
    if (m_values.IsEmpty())
        if (auto* row = dynamic_cast<CVdUiPropPoint*>(m_pParent); row && row != this)
        {
            // The value point keeps the flag as well, because its FormatProperty chooses between
            // two and three numbers by its own m_bThird.
            m_bThird = show;
            row->SetThird(show);
            return;
        }
    if (m_bShown)
    {
        // Hiding must run under the old flag, since m_bThird decides how many rows are taken out.
        // If it went from 1 to 0 first, only X and Y would be removed and Z would stay listed.
        HideCoordinates();
        m_bThird = show;
        ShowCoordinates();
    }
    else
    {
        m_bThird = show;
        if (m_pOwner)
            m_pOwner->AdjustLayout();
    }
}

void CVdUiPropPoint::ShowCoordinates()
{
    if (!m_pParent || m_values.IsEmpty())
        return;
    POSITION at = m_pParent->m_subItems.Find(this);
    if (!at)
        return;
    // Every row goes in directly after the point, so the last one inserted ends up on top: Z, Y, X
    // inserted in this order are listed as X, Y, Z.
    for (int i = m_bThird ? 2 : 1; i >= 0; --i)
    {
        CVdUiProp* row = m_pCoordinates[i];
        // While listed, the row has the group as its parent; HideCoordinates puts the point back.
        row->m_pParent = m_pParent;
        row->SetOwnerList(m_pOwner);
        m_pParent->m_subItems.InsertAfter(at, row);
    }
    m_bShown = 1;
}

void CVdUiPropPoint::HideCoordinates()
{
    if (!m_pParent)
        return;
    POSITION at = m_pParent->m_subItems.Find(this);
    if (!at)
        return;
    // Steps past the point itself, so that the loop starts at the row below it.
    m_pParent->m_subItems.GetNext(at);
    for (int i = 0; i < (m_bThird ? 3 : 2) && at; ++i)
    {
        // GetNext moves the position on before RemoveAt makes the current one invalid.
        const POSITION here = at;
        CVdUiProp* row = m_pParent->m_subItems.GetNext(at);
        // A row of another kind ends the run of coordinates and must stay in the list.
        if (!row->m_bCoordinate)
            break;
        if (m_pOwner && (m_pOwner->m_pCurSel == row || row->m_values.Find(m_pOwner->m_pCurSel)))
        {
            // The open edit is ended while its row is still selected and listed; only then is the
            // selection dropped.
            m_pOwner->EndEditItem(FALSE);
            m_pOwner->m_pCurSel = nullptr;
        }
        m_pParent->m_subItems.RemoveAt(here);
        row->m_pParent = this;
        row->m_rect.SetRectEmpty();
    }
    m_bShown = 0;
}

void CVdUiPropPoint::OnClickPointEx()
{
    // Only the point that has values can list coordinate rows, so a value point ignores the click.
    if (m_values.IsEmpty())
        return;
    if (m_bShown)
        HideCoordinates();
    else
        ShowCoordinates();
    if (m_pOwner)
    {
        m_pOwner->AdjustLayout();
        m_pOwner->SetCurSel(this, FALSE, FALSE);
        Redraw();
    }
}

void CVdUiPropPoint::OnDrawName(CDC* dc, CRect rect)
{
    // The last 10 pixels of the name are kept free for the box drawn below.
    CVdUiProp::OnDrawName(dc, CRect(rect.left, rect.top, rect.right - 10, rect.bottom));
    if (!m_pOwner)
        return;
    const CVdUiPropGlobalData& colors = CVdUiPropGlobalData::Get();
    const bool selected = IsSelected() != 0;
    CRect zone(rect.right - 10, rect.top + 1, rect.right, rect.bottom);
    dc->FillSolidRect(&zone, selected ? colors.clrHilite : colors.clrBackground);
    if (m_pOwner->m_bAcadStyle && m_pOwner->m_nScrollMode == 0 && (m_pOwner->m_bPrevRowSelected || selected))
        dc->FillSolidRect(zone.left, rect.top, zone.Width(), 1, colors.clrHilite);
    const COLORREF ink = selected ? colors.clrTextHilite : colors.clrBtnText;
    // With rect.right at 100 the zone starts at 90 and the box covers 90 to 99. The flat bar
    // starts at 92 and is 5 wide; the upright bar at 94 crosses its middle, which makes a plus
    // while the rows are hidden and leaves a minus while they are shown.
    const CRect box(zone.left, rect.top + 3, zone.left + 9, rect.top + 12);
    dc->Draw3dRect(&box, ink, ink);
    dc->FillSolidRect(box.left + 2, box.top + 4, 5, 1, ink);
    if (!m_bShown)
        dc->FillSolidRect(box.left + 4, box.top + 2, 1, 5, ink);
}

// Meant for a value point: without a point as parent it returns "error". It refreshes its own
// fields from the parent's coordinate values first, so the text follows edits made in those rows.
CString CVdUiPropPoint::FormatProperty()
{
    auto* row = dynamic_cast<CVdUiPropPoint*>(m_pParent);
    if (!row)
        return L"error";
    if (m_bRepaintPoint && row->m_pCoordinates[0] && !row->m_pCoordinates[0]->m_values.IsEmpty())
    {
        double* targets[3] = {&m_dX, &m_dY, &m_dZ};
        for (int i = 0; i < 3; ++i)
        {
            const _variant_t value = row->m_pCoordinates[i]->m_values.GetHead()->m_value;
            if (value.vt == VT_R8)
                *targets[i] = value.dblVal;
        }
    }
    CString text;
    if (m_bThird)
        text.Format(L"%s, %s, %s", static_cast<const wchar_t*>(vduiDblToStrPrecision(m_dX, -20)),
                    static_cast<const wchar_t*>(vduiDblToStrPrecision(m_dY, -20)),
                    static_cast<const wchar_t*>(vduiDblToStrPrecision(m_dZ, -20)));
    else
        text.Format(L"%s, %s", static_cast<const wchar_t*>(vduiDblToStrPrecision(m_dX, -20)),
                    static_cast<const wchar_t*>(vduiDblToStrPrecision(m_dY, -20)));
    return text;
}

int CVdUiPropPoint::OnUpdateValue()
{
    // The cell shows the coordinates and is read-only: nothing typed here changes the point.
    return 0;
}

int CVdUiPropPoint::OnEdit(LPPOINT)
{
    if (!m_pOwner)
        return 0;
    const CRect list = m_pOwner->GetListRect();
    const int rh = m_rect.Height();
    // The button is as wide as the row is high. With m_rect.right at 300 and a height of 20 it
    // starts at 280, and the edit ends at 278 at most.
    m_rectButton = CRect(m_rect.right - rh, m_rect.top + 1, m_rect.right, m_rect.bottom);
    const int left = std::max(static_cast<int>(list.left) + m_pOwner->GetPropertyColumnWidth(0) + 5,
                              static_cast<int>(list.left));
    const CRect at(left, m_rect.top + 2, std::min(m_rectButton.left - 2, static_cast<int>(list.right)),
                   m_rect.bottom - 2);
    // An edit that already exists is kept as it is.
    if (!m_pEdit)
    {
        m_pEdit = new CVdUiPropInplaceEdit;
        if (!m_pEdit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_READONLY, at, m_pOwner, 3))
        {
            // After a failed Create the pointer goes back to null, so m_pEdit does not point to a
            // control without a window.
            delete m_pEdit;
            m_pEdit = nullptr;
        }
        else
        {
            m_pEdit->SetWindowText(FormatProperty());
            m_pEdit->SetFont(m_pOwner->GetFont(), FALSE);
            m_pEdit->SetFocus();
        }
    }
    m_bEditing = 1;
    return 1;
}

void CVdUiPropPoint::OnClickButton(CPoint)
{
    if (!m_pOwner)
        return;
    m_pOwner->CWnd::Invalidate();
    NotifyGridOwner(WM_USER + 108);
}

CVdUiProp* CVdUiPropPoint::GetCopy()
{
    // Names and descriptions come from the coordinate rows, because the point does not keep them
    // itself. The Z flag is no constructor argument and is set separately.
    CVdUiPropPoint* copy =
        new CVdUiPropPoint(0.0, 0.0, 0.0, m_strName, m_strDescription, m_pCoordinates[0]->m_strName,
                           m_pCoordinates[1]->m_strName, m_pCoordinates[2]->m_strName, m_dwData,
                           m_pCoordinates[0]->m_strDescription, m_pCoordinates[1]->m_strDescription,
                           m_pCoordinates[2]->m_strDescription);
    copy->m_bThird = m_bThird;
    SetCopy(copy);
    return copy;
}
