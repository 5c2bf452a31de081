/*
 * Lets the user pick a path in a dialog and stores it as the row's text value. The constructor
 * fixes the mode: one leaves the row browsing for folders, the other switches it to the file
 * dialog and keeps that dialog's settings. OnClickButton gathers the current path, calls the
 * virtual ChoosePath and writes an accepted path to both the open edit and the value. Cancelling
 * changes neither.
 */
#include "CVdUiPropFile.h"

#include "CVdUiPropInplaceEdit.h"
#include "CVdUiPropManager.h"

#include "ui/CFileDialog.h"
#include "ui/WinFolderBrowser.h"
#include "win/WinHost.h"

IMPLEMENT_DYNAMIC(CVdUiPropFile, CVdUiProp)

CVdUiPropFile::CVdUiPropFile(const CString& name, const CString& folder, DWORD data, const wchar_t* description)
    : CVdUiProp(name, _variant_t(static_cast<const wchar_t*>(folder)), description, data)
{
    m_nButtonKind = 2;
}

// A null extension or filter is stored as an empty string, which ChoosePath turns back into null
// for the dialog.
CVdUiPropFile::CVdUiPropFile(const CString& name, int open, const CString& path, const wchar_t* defaultExtension,
                             DWORD dialogFlags, const wchar_t* filter, const wchar_t* description, DWORD data)
    : CVdUiProp(name, _variant_t(static_cast<const wchar_t*>(path)), description, data), m_bFolder(0), m_bOpen(open),
      m_dwFlags(dialogFlags), m_strDefExt(defaultExtension ? defaultExtension : L""),
      m_strFilter(filter ? filter : L"")
{
    m_nButtonKind = 2;
}

// `current` is the starting path of the file dialog only; the folder browser does not use it.
bool CVdUiPropFile::ChoosePath(const CString& current, CString& chosen)
{
    if (m_bFolder)
    {
        wchar_t display[MAX_PATH] = {};
        BROWSEINFOW info{};
        info.hwndOwner = m_pOwner->GetSafeHwnd();
        // This buffer receives just the folder's display name and must hold MAX_PATH characters;
        // the full path comes from the returned item list.
        info.pszDisplayName = display;
        info.lpszTitle = L"";
        info.ulFlags = BIF_RETURNONLYFSDIRS;
        PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info);
        if (!list)
            return false;
        wchar_t path[MAX_PATH] = {};
        const BOOL read = SHGetPathFromIDListW(list, path);
        // The caller owns the item list, so it is freed before the result is tested and both
        // outcomes release it. A folder without a file system path counts as cancelled.
        ILFree(list);
        if (!read)
            return false;
        chosen = path;
        return true;
    }
    CFileDialog dialog(m_bOpen, m_strDefExt.IsEmpty() ? nullptr : static_cast<const wchar_t*>(m_strDefExt), current,
                       m_dwFlags, m_strFilter.IsEmpty() ? nullptr : static_cast<const wchar_t*>(m_strFilter), m_pOwner);
    if (dialog.DoModal() != IDOK)
        return false;
    chosen = dialog.GetPathName();
    return true;
}

void CVdUiPropFile::OnClickButton(CPoint)
{
    if (!m_pOwner)
        return;
    m_bPressed = 1;
    m_pOwner->CWnd::Invalidate();
    CString current;
    // A null BSTR is a valid empty string, so it is tested before a CString is made from it. Other
    // value types use the shown text.
    if (m_value.vt == VT_BSTR)
        current = m_value.bstrVal ? CString(m_value.bstrVal) : CString();
    else
        current = FormatProperty();
    CString chosen;
    if (ChoosePath(current, chosen))
    {
        // The edit and the value are set together so that they cannot disagree.
        if (GetInplaceEdit())
            GetInplaceEdit()->SetWindowText(chosen);
        m_value = static_cast<const wchar_t*>(chosen);
        m_bVaries = 0;
    }
    m_bPressed = 0;
    m_pOwner->CWnd::Invalidate();
    // The dialog took the focus; it goes back to the edit if one is open, else to the grid.
    if (GetInplaceEdit())
        GetInplaceEdit()->SetFocus();
    else
        m_pOwner->SetFocus();
}

CVdUiProp* CVdUiPropFile::GetCopy()
{
    // FormatProperty is called only for a row with an owner; without one, a value that is not a
    // string is copied as empty text.
    const CString text = m_value.vt == VT_BSTR ? (m_value.bstrVal ? CString(m_value.bstrVal) : CString())
                                               : (m_pOwner ? FormatProperty() : CString());
    // The two constructors take data and description in opposite order.
    CVdUiPropFile* copy = m_bFolder ? new CVdUiPropFile(m_strName, text, m_dwData, m_strDescription)
                                    : new CVdUiPropFile(m_strName, m_bOpen, text, m_strDefExt, m_dwFlags, m_strFilter,
                                                        m_strDescription, m_dwData);
    SetCopy(copy);
    return copy;
}
