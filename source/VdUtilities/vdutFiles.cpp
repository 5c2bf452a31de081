// File names, profile files and whole folders.

#include "vdutFiles.h"

#include "win/WinCrt.h"
#include "win/WinFiles.h"
#include "win/WinProfile.h"
#include "win/WinShell.h"

#include <cwchar>
#include <string>
#include <vector>

namespace
{
// The parts are consecutive pieces of the path, separators included, so joining them again needs
// nothing in between: "C:\a\b.txt" splits into "C:", "\a\", "b" and ".txt".
struct VdutPathParts
{
    std::wstring drive;
    std::wstring dir;
    std::wstring name;
    std::wstring ext; // with its point
};

// The parts of a path, none of them cut: each buffer holds the whole path.
VdutPathParts vdutSplitPath(const wchar_t* path)
{
    VdutPathParts parts;
    if (path == nullptr)
        return parts;
    // The count includes the closing NUL. No part can be longer than the whole path, so the split
    // cannot fail for lack of room, however long the path is.
    const size_t size = std::wcslen(path) + 1;
    std::vector<wchar_t> drive(size < _MAX_DRIVE ? size_t(_MAX_DRIVE) : size);
    std::vector<wchar_t> dir(size);
    std::vector<wchar_t> name(size);
    std::vector<wchar_t> ext(size);
    // A failed split gives the same result as a null path: four empty parts, from which the
    // callers build their strings without a check of their own.
    if (_wsplitpath_s(path, drive.data(), drive.size(), dir.data(), dir.size(), name.data(), name.size(), ext.data(),
                      ext.size()) != 0)
        return parts;
    parts.drive = drive.data();
    parts.dir = dir.data();
    parts.name = name.data();
    parts.ext = ext.data();
    return parts;
}

bool vdutIsDotEntry(const wchar_t* name)
{
    // Whole names are compared, so an entry such as ".git" does not count as a dot entry.
    return std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0;
}

// The longest path the shell's copy takes: its buffers hold 264 characters, two of them the
// list's terminators.
constexpr int kVdutShellPathMax = 262;
} // namespace

CString vdutGetFileExtension(const wchar_t* path)
{
    const VdutPathParts parts = vdutSplitPath(path);
    // The empty test must come first: stepping over the point of an empty string would pass its
    // closing NUL. A name ending in a bare point gives an empty result.
    return CString(parts.ext.empty() ? L"" : parts.ext.c_str() + 1);
}

CString vdutGetFileNameExt(const wchar_t* path)
{
    const VdutPathParts parts = vdutSplitPath(path);
    return CString((parts.name + parts.ext).c_str());
}

CString vdutStripExtension(const wchar_t* path)
{
    const VdutPathParts parts = vdutSplitPath(path);
    // Only the last extension goes: "a.tar.gz" becomes "a.tar".
    return CString((parts.drive + parts.dir + parts.name).c_str());
}

CString vdutChangeExt(const wchar_t* path, const wchar_t* extension)
{
    const VdutPathParts parts = vdutSplitPath(path);
    std::wstring result = parts.drive + parts.dir + parts.name;
    if (extension != nullptr)
    {
        // For an empty extension this reads the closing NUL, which is no point, so one is added.
        if (extension[0] != L'.')
            result += L'.';
        result += extension;
    }
    return CString(result.c_str());
}

CString vdutGetPrivateProfileString(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
                                    const wchar_t* file)
{
    std::vector<wchar_t> buffer(4096, L'\0');
    GetPrivateProfileStringW(section, key, defaultValue != nullptr ? defaultValue : L"", buffer.data(),
                             DWORD(buffer.size()), file);
    return CString(buffer.data());
}

double vdutGetPrivateProfileDouble(const wchar_t* section, const wchar_t* key, double defaultValue,
                                   const wchar_t* file)
{
    // With a null default a missing key reads as empty text. The scan then converts nothing and
    // the caller's number is returned; text after a leading number is ignored, so "12abc" gives
    // 12.
    const CString text = vdutGetPrivateProfileString(section, key, nullptr, file);
    double value = 0.0;
    // "%lg" reads with the thread's locale: the C one, so the point is the decimal separator.
    const locale_t previous = uselocale(vdhost::cLocale());
    const int read = std::swscanf(static_cast<const wchar_t*>(text), L"%lg", &value);
    // The locale belongs to the whole thread, so it is put back before any return.
    uselocale(previous);
    return read == 1 ? value : defaultValue;
}

BOOL vdutWritePrivateProfileInt(const wchar_t* section, const wchar_t* key, int value, const wchar_t* file)
{
    CString text;
    text.Format(L"%d", value);
    return WritePrivateProfileStringW(section, key, text, file);
}

BOOL vdutWritePrivateProfileDouble(const wchar_t* section, const wchar_t* key, double value, const wchar_t* file)
{
    CString text;
    text.Format(L"%.17g", value);
    return WritePrivateProfileStringW(section, key, text, file);
}

int vdutRemoveFolderWithFiles(const CString& folder)
{
    // This succeeds at once for an empty folder; one with entries is refused and gets emptied
    // below. A missing folder fails here and again in the search, giving 0.
    if (RemoveDirectoryW(folder))
        return 1;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(folder + L"\\*", &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    bool removed = true;
    do
    {
        // Following these would recurse into the folder itself or its parent. The jump goes to the
        // loop's condition, so the search still advances.
        if (vdutIsDotEntry(data.cFileName))
            continue;
        const CString path = folder + L"\\" + data.cFileName;
        const DWORD attributes = data.dwFileAttributes;
        // This test comes before the folder test because a link to a folder carries both
        // attributes, and recursing through it would delete the files it points to.
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        {
            // A link goes as a link: what it points to lies outside this folder's tree.
            removed = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? RemoveDirectoryW(path) != FALSE
                                                                   : DeleteFileW(path) != FALSE;
        }
        else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        {
            removed = vdutRemoveFolderWithFiles(path) == 1;
        }
        else
        {
            removed = DeleteFileW(path) != FALSE;
        }
    } while (removed && FindNextFileW(find, &data));
    // The search is closed before the folder is removed, since an open search handle can keep the
    // folder in use.
    FindClose(find);
    return removed && RemoveDirectoryW(folder) ? 1 : 0;
}

int vdutCopyFolderWithFiles(const CString& source, const CString& target, int)
{
    if (source.GetLength() > kVdutShellPathMax || target.GetLength() > kVdutShellPathMax)
        return 0;
    // Each path ends in two NULs: the shell takes lists of paths.
    std::wstring from(static_cast<const wchar_t*>(source));
    // This adds one NUL; c_str() supplies the second.
    from.push_back(L'\0');
    std::wstring to(static_cast<const wchar_t*>(target));
    to.push_back(L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.hwnd = nullptr;
    operation.wFunc = FO_COPY;
    // The structure only borrows these pointers, so both strings must stay alive and unchanged
    // until the call returns.
    operation.pFrom = from.c_str();
    operation.pTo = to.c_str();
    // Prompts are answered with yes, so files already in the target are overwritten without
    // asking.
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR;
    return SHFileOperationW(&operation) == 0 ? 1 : 0;
}

int vdutGetFoldersList(const CString& folder, CStringArray& names)
{
    names.RemoveAll();
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(folder + L"*", &data);
    if (find == INVALID_HANDLE_VALUE)
        return 1;
    do
    {
        if (!vdutIsDotEntry(data.cFileName) && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            names.Add(CString(data.cFileName));
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return 1;
}

int vdutGetFilesList(const CString& folder, CStringArray& names, const CString& mask)
{
    // Emptied before the search, so a return of 0 leaves no names from an earlier call.
    names.RemoveAll();
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(folder + mask, &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do
    {
        if (!vdutIsDotEntry(data.cFileName) && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.Add(CString(data.cFileName));
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return 1;
}
