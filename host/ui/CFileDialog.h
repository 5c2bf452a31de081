#pragma once
// CFileDialog: the open and save dialogs, with the class library's filter text ("Name
// (*.ext)|*.ext|...||"), a default extension added to a name typed without one, and the
// chosen path or paths read back after IDOK.

#include "mfc/AfxColl.h"
#include "mfc/CString.h"
#include "ui/CWnd.h"

#include <vector>

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_EXPLORER 0x00080000

// The parts of the dialog's settings a caller changes before DoModal.
struct OPENFILENAME
{
    DWORD Flags;
    DWORD nFilterIndex;         // 1-based index of the filter shown first
    LPCTSTR lpstrInitialDir;    // the folder shown first, null: the current one
    LPCTSTR lpstrTitle;         // the caption, null: "Открыть" or "Сохранить как"
};

class CFileDialog : public CWnd
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                         CWnd* parent = nullptr);

    // IDOK with a chosen file, IDCANCEL otherwise.
    virtual INT_PTR DoModal();
    // The whole path, the name with its extension, the extension alone, the name without
    // it, and the folder of the first chosen file.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    // The chosen files one by one (with OFN_ALLOWMULTISELECT).
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& position) const;

    OPENFILENAME m_ofn{};

private:
    bool m_open;
    CString m_defaultExt;
    CString m_fileName;
    CString m_filter;
    CString m_title;
    CString m_initialDir;
    CWnd* m_parent;
    std::vector<CString> m_chosen;
};
