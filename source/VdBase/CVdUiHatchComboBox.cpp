/*
 * Fills the list from the pattern file's header lines and skips the definition rows between them.
 * The folder is joined to the file name as it stands, so it must end in a backslash.
 */
#include "CVdUiHatchComboBox.h"

#include "mfc/CStdioFile.h"

BEGIN_MESSAGE_MAP(CVdUiHatchComboBox, CComboBox)
END_MESSAGE_MAP()

void CVdUiHatchComboBox::Init(const CString& current, const wchar_t* folder)
{
    ResetContent();
    CString path = folder ? CString(folder) : CString();
    path += L"acadiso.pat";
    CStdioFile file;
    if (file.Open(path, CFile::modeRead | CFile::typeText | CFile::shareDenyWrite))
    {
        CString line;
        while (file.ReadString(line))
        {
            if (line.IsEmpty() || line[0] != L'*')
                continue;
            // The name runs from the second character to the first comma or blank.
            int end = 1;
            // For "*ANSI31, ANSI Iron" the scan stops at 7 and six characters are taken, "ANSI31".
            while (end < line.GetLength() && line[end] != L',' && line[end] != L' ' && line[end] != L'\t')
                ++end;
            AddString(line.Mid(1, end - 1));
        }
        file.Close();
    }
    SetWindowText(current);
}
