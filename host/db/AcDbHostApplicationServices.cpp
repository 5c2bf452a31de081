/*
 * Keeps one process-wide services object that holds the working database and the version text, and
 * records the product's name in the registry. A file search runs from findFile to supportFolders,
 * which builds an ordered folder list from the drawing, the environment and the resource folder;
 * findFile then joins the name to each folder and stops at the first path isFile accepts. A search
 * given no database falls back on the working database.
 */
#include "db/AcDbHostApplicationServices.h"

#include "db/AcDbDatabase.h"
#include "rx/VdResources.h"
#include "win/WinRegistry.h"
#include "win/WinString.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

AcDbHostApplicationServices* acdbHostApplicationServices()
{
    // Built on the first call and kept until the process ends, so callers may keep the pointer but
    // must not delete it.
    static AcDbHostApplicationServices services;
    return &services;
}

const ACHAR* AcDbHostApplicationServices::getMachineRegistryProductRootKey() const
{
    return L"Software\\VdHost\\R18.2";
}

const ACHAR* vdhost::hostProductName()
{
    return L"VdHost";
}

long vdhost::registerHostProduct()
{
    HKEY key = nullptr;
    LONG error = RegCreateKeyExW(HKEY_LOCAL_MACHINE, acdbHostApplicationServices()->getMachineRegistryProductRootKey(),
                                 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
    if (error != ERROR_SUCCESS)
        return error;
    const std::wstring name = hostProductName();
    // A REG_SZ size is given in bytes and counts the terminating zero: the six characters of
    // VdHost make 7 * sizeof(wchar_t).
    error = RegSetValueExW(key, L"ProductName", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                           static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return error;
}

void AcDbHostApplicationServices::setVersionString(const ACHAR* version)
{
    m_versionString = version != nullptr ? version : L"18.2";
}

namespace
{
bool isFile(const std::wstring& path)
{
    std::error_code error;
    // The error_code overload answers false for a path that cannot be examined, where the other
    // overload would throw.
    return std::filesystem::is_regular_file(std::filesystem::path(vdhost::wideToUtf8(path)), error);
}

std::wstring joinPath(const std::wstring& folder, const std::wstring& name)
{
    if (folder.empty() || folder.back() == L'/')
        return folder + name;
    return folder + L"/" + name;
}
} // namespace

std::vector<std::wstring> AcDbHostApplicationServices::supportFolders(AcDbDatabase* db) const
{
    std::vector<std::wstring> folders;
    if (db == nullptr)
        db = m_workingDatabase;
    const ACHAR* drawing = nullptr;
    if (db != nullptr && db->getFilename(drawing) == Acad::eOk && drawing != nullptr && *drawing != 0)
    {
        const std::wstring file = drawing;
        const size_t slash = file.find_last_of(L"/\\");
        // A slash at position 0 is kept, so "/a.dwg" gives the folder "/" and not an empty string;
        // a name without a folder gives the current directory.
        folders.push_back(slash == std::wstring::npos ? L"." : file.substr(0, slash == 0 ? 1 : slash));
    }
    const char* path = std::getenv("VD_SUPPORT_PATH");
    if (path != nullptr)
    {
        const std::wstring list = vdhost::utf8ToWide(path);
        size_t begin = 0;
        // Empty entries are skipped: "a::b" yields a and b. After the last entry begin is size +
        // 1, which ends the loop.
        while (begin <= list.size())
        {
            size_t end = list.find_first_of(L":;", begin);
            if (end == std::wstring::npos)
                end = list.size();
            if (end > begin)
                folders.push_back(list.substr(begin, end - begin));
            begin = end + 1;
        }
    }
    folders.push_back(vdhost::resourceFolder());
    return folders;
}

Acad::ErrorStatus AcDbHostApplicationServices::findFile(ACHAR* fileOut, int nBufferLength,
                                                        const ACHAR* fcname, AcDbDatabase* db,
                                                        FindFileHint /*hint*/)
{
    if (fileOut == nullptr || nBufferLength < 1 || fcname == nullptr || *fcname == 0)
        return Acad::eInvalidInput;
    // Cleared before the search so that the failures below leave an empty string.
    fileOut[0] = 0;
    const std::wstring name = fcname;
    std::wstring found;
    if (name.find_first_of(L"/\\") != std::wstring::npos)
    {
        if (isFile(name))
            found = name;
    }
    else
    {
        for (const std::wstring& folder : supportFolders(db))
        {
            const std::wstring candidate = joinPath(folder, name);
            if (isFile(candidate))
            {
                found = candidate;
                break;
            }
        }
    }
    if (found.empty())
        return Acad::eFileNotFound;
    // The first match decides: if it does not fit, later folders are not tried. A path of 8
    // characters needs a buffer of 9.
    if (found.size() + 1 > static_cast<size_t>(nBufferLength))
        return Acad::eInvalidInput;
    found.copy(fileOut, found.size());
    fileOut[found.size()] = 0;
    return Acad::eOk;
}
