#pragma once
// CVdUiPropFile: a property row holding a path, typed in or chosen with its button: the
// shell's folder browser for a folder row, the file dialog for a file row. The grid also uses
// it for the values of its top-level rows.

#include "CVdUiProp.h"

class VD_BASE_API CVdUiPropFile : public CVdUiProp
{
    DECLARE_DYNAMIC(CVdUiPropFile)
public:
    // A folder row.
    CVdUiPropFile(const CString& name, const CString& folder, DWORD data = 0, const wchar_t* description = nullptr);
    // A file row: an open dialog when `open`, else a save dialog.
    CVdUiPropFile(const CString& name, int open, const CString& path, const wchar_t* defaultExtension,
                  DWORD dialogFlags, const wchar_t* filter, const wchar_t* description = nullptr, DWORD data = 0);

    void OnClickButton(CPoint point) override;
    VdUiPropType GetType() const override { return VdUiPropFileType; }
    CVdUiProp* GetCopy() override;

    int IsFolderMode() const { return m_bFolder; }

protected:
    // The chosen path, or false when the dialog was cancelled.
    virtual bool ChoosePath(const CString& current, CString& chosen);

    int m_bFolder = 1;
    int m_bOpen = 1;
    DWORD m_dwFlags = 0;
    CString m_strDefExt;
    CString m_strFilter;
};
