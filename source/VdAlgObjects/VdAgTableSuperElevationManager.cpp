/*
 * Keeps a list of superelevation tables in step with a folder of XML files. The lookups, the
 * free-name search and the renaming rest on getTableIndex, a linear search that ignores case. A
 * table's stored file path decides how it is treated: while it is empty, saving derives a path
 * from the name and renaming touches memory alone; once it is set, saving, renaming and deleting
 * work on that file. The live list and the backup list each own their tables and share none, so
 * either can be emptied without harming the other. Reloading and restoring delete the live tables,
 * and pointers handed out before then are no longer valid.
 */
#include "VdAgTableSuperElevationManager.h"

#include "VdAgTableSuperElevation.h"

#include "mfc/CStringArray.h"
#include "win/WinFiles.h"

#include <climits>

VdAgTableSuperElevationManager::VdAgTableSuperElevationManager() = default;

VdAgTableSuperElevationManager::~VdAgTableSuperElevationManager()
{
    clearTables();
    backupClear();
}

VdAgTableSuperElevation* VdAgTableSuperElevationManager::getTable(const CString& name) const
{
    const int index = getTableIndex(name);
    return index >= 0 ? m_tables[index] : nullptr;
}

int VdAgTableSuperElevationManager::getTableIndex(const CString& name) const
{
    // The first match wins. The index holds only until the list changes, since deleteTable moves
    // later tables up.
    for (int i = 0; i < m_tables.length(); ++i)
        if (m_tables[i]->name().CompareNoCase(name) == 0)
            return i;
    return -1;
}

void VdAgTableSuperElevationManager::getTableNames(CStringArray& names) const
{
    for (int i = 0; i < m_tables.length(); ++i)
        names.Add(m_tables[i]->name());
}

int VdAgTableSuperElevationManager::isNameExist(const CString& name) const
{
    return getTableIndex(name) >= 0 ? 1 : 0;
}

int VdAgTableSuperElevationManager::isNameCorrect(const CString& name) const
{
    return name.FindOneOf(L"<>:\"/\\|?*") < 0 ? 1 : 0;
}

CString VdAgTableSuperElevationManager::getNextName(const CString& baseName) const
{
    CString candidate = baseName;
    // The base name is tried first. With "A" and "A (1)" in the list, counter 1 gives a taken name
    // and counter 2 returns "A (2)".
    for (int counter = 1; isNameExist(candidate) && counter < INT_MAX; ++counter)
        candidate.Format(L"%s (%d)", static_cast<const wchar_t*>(baseName), counter);
    return candidate;
}

int VdAgTableSuperElevationManager::isNameSafe(const CString& name) const
{
    return isNameCorrect(name) && !name.IsEmpty() && name != L"." && name != L".." ? 1 : 0;
}

VdAgTableSuperElevation* VdAgTableSuperElevationManager::createTable(const CString& name)
{
    if (!isNameSafe(name))
        return nullptr;
    // A name already in the list is not refused here; getNextName supplies a free one beforehand.
    auto* table = new VdAgTableSuperElevation(name);
    m_tables.append(table);
    return table;
}

bool VdAgTableSuperElevationManager::isFileOfAnotherTable(const CString& file,
                                                          const VdAgTableSuperElevation* table) const
{
    for (const VdAgTableSuperElevation* other : m_tables)
        if (other != table && other->filePath().CompareNoCase(file) == 0)
            return true;
    return false;
}

int VdAgTableSuperElevationManager::save(VdAgTableSuperElevation* table) const
{
    // A table that has a file goes back to it, even when setPath has since named another folder.
    CString file = table->filePath();
    if (file.IsEmpty())
    {
        file = getTableFilePath(table->name());
        if (file.IsEmpty() || isFileOfAnotherTable(file, table))
            return 0;
    }
    if (!table->save(file))
        return 0;
    // Remembered only after a successful write, so a failed first save leaves the table without a
    // file.
    table->setFilePath(file);
    return 1;
}

int VdAgTableSuperElevationManager::setTableName(VdAgTableSuperElevation* table, const CString& name)
{
    if (table->name().CompareNoCase(name) == 0)
        return 1;
    if (isNameExist(name) || !isNameSafe(name))
        return 0;
    const CString from = table->filePath();
    if (from.IsEmpty())
    {
        table->setName(name);
        return 1;
    }
    // The move never replaces a file: a file of that name, another table's included, refuses it.
    const CString to = getTableFilePath(name);
    // The file moves before the name and path change, so a refused move leaves the table as it
    // was.
    if (!MoveFileW(from, to))
        return 0;
    table->setName(name);
    table->setFilePath(to);
    return 1;
}

int VdAgTableSuperElevationManager::deleteTable(int index, int deleteFile)
{
    VdAgTableSuperElevation* table = m_tables[index];
    if (deleteFile && !table->filePath().IsEmpty())
        DeleteFileW(table->filePath());
    m_tables.removeAt(index);
    delete table;
    return 1;
}

int VdAgTableSuperElevationManager::deleteTable(VdAgTableSuperElevation* table, int deleteFile)
{
    int index = 0;
    return m_tables.find(table, index) ? deleteTable(index, deleteFile) : 0;
}

void VdAgTableSuperElevationManager::reload()
{
    clearTables();
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(m_path + L"*.xml", &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
    {
        // In a do-while, continue jumps to the FindNextFileW test, so a skipped entry still
        // advances the search.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        const CString fileName(found.cFileName);
        auto* table = new VdAgTableSuperElevation(fileName);
        if (!table->load(m_path + fileName))
        {
            delete table;
            continue;
        }
        // A name that could not stand as a file name of this folder gives way to the file's
        // own stem, and a name already taken to the next free one.
        if (!isNameSafe(table->name()))
            table->setName(fileName.Left(fileName.GetLength() - 4));
        // Checked after the stem fallback, because the stem may be taken too: "A.xml" with an
        // unsafe name becomes "A", or "A (1)" when "A" is loaded.
        if (isNameExist(table->name()))
            table->setName(getNextName(table->name()));
        // The path comes from the file found, not from the name, so a table renamed here still
        // saves to its own file.
        table->setFilePath(m_path + fileName);
        m_tables.append(table);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

void VdAgTableSuperElevationManager::backupMake()
{
    backupClear();
    for (int i = 0; i < m_tables.length(); ++i)
        m_backup.append(new VdAgTableSuperElevation(*m_tables[i]));
}

void VdAgTableSuperElevationManager::backupRestore()
{
    // The live tables are deleted first; callers must fetch their table pointers again after a
    // restore.
    clearTables();
    for (int i = 0; i < m_backup.length(); ++i)
        m_tables.append(new VdAgTableSuperElevation(*m_backup[i]));
}

CString VdAgTableSuperElevationManager::getTableFilePath(const CString& name) const
{
    return isNameSafe(name) ? m_path + name + L".xml" : CString();
}

void VdAgTableSuperElevationManager::clearTables()
{
    for (int i = 0; i < m_tables.length(); ++i)
        delete m_tables[i];
    m_tables.setLogicalLength(0);
}

void VdAgTableSuperElevationManager::backupClear()
{
    for (int i = 0; i < m_backup.length(); ++i)
        delete m_backup[i];
    m_backup.setLogicalLength(0);
}
