#include "CVdUiPropInplaceComboBox.h"

#include "CVdUiPropManager.h"

IMPLEMENT_DYNAMIC(CVdUiPropInplaceComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CVdUiPropInplaceComboBox, CComboBox)
    ON_MESSAGE(WM_CREATE, &CVdUiPropInplaceComboBox::OnCreateMessage)
    ON_WM_DESTROY()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CVdUiPropInplaceComboBox::~CVdUiPropInplaceComboBox()
{
    // The edit window is the box's; a box object that goes before its window leaves it there.
    if (m_wndEdit.GetSafeHwnd())
        m_wndEdit.Detach();
}

LRESULT CVdUiPropInplaceComboBox::OnCreateMessage(WPARAM, LPARAM)
{
    if (Default() == -1)
        return -1;
    const DWORD kind = GetStyle() & 0x3;
    if (kind == CBS_DROPDOWNLIST)
        return 0;
    // A simple box's edit follows its list; a drop-down box's edit is its first child.
    CWnd* edit = GetWindow(GW_CHILD);
    if (edit && kind == CBS_SIMPLE)
        edit = edit->GetWindow(GW_HWNDNEXT);
    if (edit)
        m_wndEdit.SubclassWindow(edit->GetSafeHwnd());
    return 0;
}

void CVdUiPropInplaceComboBox::OnDestroy()
{
    if (m_wndEdit.GetSafeHwnd())
        m_wndEdit.Detach();
    CComboBox::OnDestroy();
}

void CVdUiPropInplaceComboBox::Release()
{
    m_bReleased = true;
    if (GetSafeHwnd())
        PostMessage(WM_CLOSE);
    else
        delete this;
}

void CVdUiPropInplaceComboBox::OnKillFocus(CWnd* newWnd)
{
    CComboBox::OnKillFocus(newWnd);
    if (m_bReleased || (newWnd && (newWnd == m_pAssociated || newWnd == &m_wndEdit)))
        return;
    if (auto* grid = dynamic_cast<CVdUiPropManager*>(GetParent()))
        grid->EndEditItem(TRUE);
}

void CVdUiPropInplaceComboBox::PostNcDestroy()
{
    // A window that goes before the row let go of it (its grid closed) stays with the row,
    // which deletes it through Release.
    if (m_bReleased)
        delete this;
}
