#pragma once
// The superelevation table folder: a folder on disk with one XML file a table, and in memory
// the tables loaded from it or created since, in that order, with a backup copy of the whole
// list for an editor's undo. Names are compared without regard to case. The module holds one
// folder (vdagTableSuperElevationManager).
//
// Each table remembers its file: the one it was loaded from, or, for a table made in memory,
// the one its first save wrote, which is the folder path (given with its trailing separator;
// empty: the current folder), the table's name and ".xml". Only a safe name (correct, not
// empty, not "." or "..") ever forms a path, so nothing is written, moved or deleted outside the
// folder, and a file that holds another loaded table is never overwritten.

#include "VdAlgObjectsExport.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"

class CStringArray;
class VdAgTableSuperElevation;

class VD_ALGOBJECTS_API VdAgTableSuperElevationManager
{
public:
    VdAgTableSuperElevationManager();
    ~VdAgTableSuperElevationManager();
    VdAgTableSuperElevationManager(const VdAgTableSuperElevationManager&) = delete;
    VdAgTableSuperElevationManager& operator=(const VdAgTableSuperElevationManager&) = delete;

    CString path() const { return m_path; }
    // Nothing is reloaded.
    void setPath(const CString& path) { m_path = path; }

    int getTableCount() const { return m_tables.length(); }
    // The index must lie inside the list; the list keeps the table.
    VdAgTableSuperElevation* getTable(int index) const { return m_tables[index]; }
    // The first table of the name; null when none.
    VdAgTableSuperElevation* getTable(const CString& name) const;
    int getTableIndex(const CString& name) const;
    // Appends the names in list order to what the array holds.
    void getTableNames(CStringArray& names) const;
    int isNameExist(const CString& name) const;
    // 1 when the name holds none of < > : " / \ | ? * (the empty name included).
    int isNameCorrect(const CString& name) const;
    // The base name when no table has it, else the first free "base (n)", n = 1, 2, ...
    CString getNextName(const CString& baseName) const;

    // A new table with the standard rows and limits, appended; no file is written. Null, and
    // nothing made, for a name that is not safe.
    VdAgTableSuperElevation* createTable(const CString& name);
    // Writes the table's file through a temporary file renamed over it: 1, or 0 when it cannot
    // be written. A table without a file yet is written to the file of its name, which it
    // remembers from then on; 0 when that name is not safe or the file holds another table.
    int save(VdAgTableSuperElevation* table) const;
    // Renames the table and moves its file. 1 for its own name (in any case), for a table
    // without a file yet, or a done move; 0, nothing changed, for a name another table has or
    // one that is not safe, and when the move failed (a file of the new name exists).
    int setTableName(VdAgTableSuperElevation* table, const CString& name);
    // Deletes the table (its file first with deleteFile set, when it has one; a missing file is
    // no error); the later tables move up. 1; a table not in the list is left alone and gives 0.
    int deleteTable(int index, int deleteFile);
    int deleteTable(VdAgTableSuperElevation* table, int deleteFile);

    // Replaces the list with the tables of the folder's *.xml files in the order they are
    // found; files that are no readable table are passed over and stay on disk. A table whose
    // name is not safe takes its file's stem, and a name already loaded the next free one.
    void reload();
    // The backup becomes deep copies of the tables; restoring replaces the tables by deep
    // copies of the backup, which stays. Neither touches the disk.
    void backupMake();
    void backupRestore();

private:
    // 1 when the name is correct, not empty and not "." or "..": a name that can be a file name
    // of the folder.
    int isNameSafe(const CString& name) const;
    // The file of the name in the folder; empty for a name that is not safe.
    CString getTableFilePath(const CString& name) const;
    bool isFileOfAnotherTable(const CString& file, const VdAgTableSuperElevation* table) const;
    void clearTables();
    void backupClear();

    CString m_path;
    AcArray<VdAgTableSuperElevation*> m_tables;
    AcArray<VdAgTableSuperElevation*> m_backup;
};
