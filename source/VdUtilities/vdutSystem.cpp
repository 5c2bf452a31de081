/*
 * Wraps Windows, COM and host services as plain exported functions that mostly report failure
 * through an empty or zero result. File contents travel through a locked byte array in both
 * directions, and the lock is released before an exception from the file is passed on. Folder
 * creation climbs to the nearest parent that exists or can be made and then works back down, while
 * the file search calls itself for each matching subfolder. Compaction, painting and combo box
 * sizing are handed straight to other modules.
 */
#include "vdutSystem.h"

#include "VdBsADOConnection.h"
#include "vdbsUiControls.h"

#include "db/AcDbHostApplicationServices.h"
#include "mfc/CFile.h"
#include "ui/UiPendingPaints.h"
#include "win/WinFiles.h"
#include "win/WinRegistry.h"

#include <limits>

extern "C" GUID vdutCreateGUID()
{
    GUID guid = GUID_NULL;
    CoCreateGuid(&guid);
    return guid;
}

extern "C" GUID vdutStringToGUID(const CString& text)
{
    GUID guid = GUID_NULL;
    CLSIDFromString(static_cast<LPCWSTR>(text), &guid);
    return guid;
}

extern "C" CString vdutGUIDToString(const GUID& guid)
{
    wchar_t text[VD_GUID_STRING_LENGTH] = {};
    StringFromGUID2(guid, text, VD_GUID_STRING_LENGTH);
    return CString(text);
}

extern "C" void vdutFileToVariant(CFile* file, VARIANT* variant)
{
    if (file == nullptr || variant == nullptr)
        return;
    const ULONGLONG length = file->GetLength();
    if (length > std::numeric_limits<UINT>::max())
        return; // the array's count is 32 bits: a cut copy would lose the rest of the file
    const UINT count = static_cast<UINT>(length);
    SAFEARRAY* array = SafeArrayCreateVector(VT_I1, 0, count);
    if (array == nullptr)
        return;
    void* data = nullptr;
    if (SafeArrayAccessData(array, &data) == S_OK)
    {
        file->SeekToBegin();
        UINT got = 0;
        try
        {
            // A read may deliver less than was asked for, so it is repeated from where the last
            // one stopped; zero bytes mean the end of the file.
            while (got < count)
            {
                const UINT read = file->Read(static_cast<char*>(data) + got, count - got);
                if (read == 0)
                    break;
                got += read;
            }
        }
        catch (...)
        {
            // A locked array cannot be destroyed, so the access is given back first.
            SafeArrayUnaccessData(array);
            SafeArrayDestroy(array);
            throw;
        }
        SafeArrayUnaccessData(array);
        if (got < count)
        {
            // The file shrank under us: no array that claims bytes it does not hold.
            SafeArrayDestroy(array);
            return;
        }
    }
    // The variant now owns the array. Its earlier content is overwritten, not released, so a
    // caller that reuses a variant clears it beforehand.
    variant->vt = VT_ARRAY | VT_I1;
    variant->parray = array;
}

extern "C" void vdutVariantToFile(const VARIANT& variant, CFile* file)
{
    if (variant.vt != (VT_ARRAY | VT_I1) || variant.parray == nullptr || file == nullptr)
        return;
    SAFEARRAY* array = variant.parray;
    LONG lower = 0;
    LONG upper = -1;
    if (SafeArrayGetLBound(array, 1, &lower) != S_OK || SafeArrayGetUBound(array, 1, &upper) != S_OK)
        return;
    void* data = nullptr;
    if (SafeArrayAccessData(array, &data) != S_OK)
        return;
    // Both bounds are inclusive: 0 to 9 is 10 bytes, and an empty array with bounds 0 and -1 gives
    // 0. The 64-bit type keeps the subtraction from overflowing.
    const LONGLONG count = static_cast<LONGLONG>(upper) - lower + 1;
    try
    {
        if (count > 0)
            file->Write(data, static_cast<UINT>(count));
        file->SeekToBegin();
    }
    catch (...)
    {
        SafeArrayUnaccessData(array);
        throw;
    }
    SafeArrayUnaccessData(array);
}

extern "C" int vdutCompactJetDatabase(const CString& path)
{
    return VdBsADOConnection::compact(static_cast<LPCWSTR>(path));
}

namespace
{
bool vdutIsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}
} // namespace

extern "C" int vdutCreateFolder(const CString& path)
{
    if (CreateDirectoryW(path, nullptr))
        return 1;
    DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS)
        return 1;
    // Only a missing parent is worth climbing for; any other error, such as denied access, would
    // not be cured by it.
    if (error != ERROR_PATH_NOT_FOUND)
        return 0;
    // Walk up until a parent can be made (or exists), then make the rest downwards.
    CString shortened = path;
    // Without this, the first cut of a path ending in a separator would take off only that
    // separator and no folder name.
    while (!shortened.IsEmpty() && vdutIsSeparator(shortened[shortened.GetLength() - 1]))
        shortened = shortened.Left(shortened.GetLength() - 1);
    CStringArray removed; // the elements taken off, each with its leading separator, last first
    for (;;)
    {
        int cut = shortened.GetLength() - 1;
        while (cut >= 0 && !vdutIsSeparator(shortened[cut]))
            --cut;
        // No separator is left, or only a leading one, so there is no shorter parent to try.
        if (cut <= 0)
            return 0;
        removed.Add(shortened.Mid(cut));
        shortened = shortened.Left(cut);
        if (CreateDirectoryW(shortened, nullptr))
            break;
        error = GetLastError();
        if (error == ERROR_ALREADY_EXISTS)
            break;
        if (error != ERROR_PATH_NOT_FOUND)
            return 0;
    }
    for (INT_PTR i = removed.GetSize() - 1; i >= 0; --i)
    {
        shortened += removed[i];
        if (!CreateDirectoryW(shortened, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return 0;
    }
    return 1;
}

extern "C" CString vdutGetProductName()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, acdbHostApplicationServices()->getMachineRegistryProductRootKey(), 0,
                      KEY_READ, &key) != ERROR_SUCCESS)
        return CString();
    // The buffer is 260 bytes, and its size is passed in bytes, not characters. A longer value
    // makes the query fail and the result empty.
    wchar_t name[260 / sizeof(wchar_t)] = {};
    DWORD size = sizeof(name);
    DWORD type = 0;
    const LONG error = RegQueryValueExW(key, L"ProductName", nullptr, &type, reinterpret_cast<LPBYTE>(name), &size);
    RegCloseKey(key);
    if (error != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return CString();
    return CString(name);
}

extern "C" int vdutGetFilesListRecursively(const CString& folder, const CString& pattern, CStringArray& paths)
{
    WIN32_FIND_DATAW data{};
    // The pattern selects subfolders as well as files: "*.dwg" does not enter a folder named
    // parts, whereas "*" enters every folder that is not a link.
    HANDLE find = FindFirstFileW(folder + pattern, &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do
    {
        const CString name(data.cFileName);
        if (name == L"." || name == L"..")
            continue;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        {
            // A link to a folder could lead back up the tree: it is not entered.
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
                vdutGetFilesListRecursively(folder + name + L"\\", pattern, paths);
        }
        else
            paths.Add(folder + name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    // Tells that something matched, not that a path was added: a match that is only a folder also
    // gives 1, and the results of the nested calls are not used.
    return 1;
}

extern "C" int vdutProcessPaintMessages()
{
    vdui::processPendingPaints();
    return 0;
}

extern "C" void vdutSetMaxDroppedWidth(CComboBox* box)
{
    vdbsSetMaxDroppedWidth(box);
}
