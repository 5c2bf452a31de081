#pragma once
// A small tree for grouping numbered things by name: every folder has a name, child folders it
// owns and a list of items, each a number with a name. Item i is the pair (number i, name i);
// every item operation changes both lists together.
//
// Archive record of a folder (little-endian): int32 version (kObjectVersion), the name as a
// CString, int32 child count, each child's record nested directly (no class information), the
// item names as a CStringArray (WriteCount, then each string), int32 number count, one int32 per
// number. The parent is not filed; loading sets it.
//
// Loading is all or nothing: a record whose version is not kObjectVersion throws
// CArchiveException::badSchema, one whose number count differs from its name count throws
// CArchiveException::genericException, and a tree nested deeper than kMaxDepth levels throws
// genericException too (it is refused when stored as well, since it could not be read back).
// On any exception the folder keeps what it held before.
//
// Index arguments outside their list throw CInvalidArgException (AfxThrowInvalidArgException).

#include "VdBaseExport.h"

#include "mfc/CArchive.h"
#include "mfc/CObArray.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "mfc/CUIntArray.h"

class VD_BASE_API VdBsFolder : public CObject
{
    DECLARE_SERIAL(VdBsFolder)
public:
    // The version written at the head of every folder's record.
    static constexpr int kObjectVersion = 1;
    // Folder levels a record may hold, the root counting as one.
    static constexpr int kMaxDepth = 1024;

    VdBsFolder();
    explicit VdBsFolder(const CString& name);
    VdBsFolder(const VdBsFolder&) = delete;
    VdBsFolder& operator=(const VdBsFolder&) = delete;
    // Deletes every child folder and empties the items.
    ~VdBsFolder() override;

    CString name() const { return m_strName; }
    void setName(const CString& name) { m_strName = name; }
    // Not owned; null for a root.
    VdBsFolder* parent() const { return m_pParent; }
    void setParent(VdBsFolder* parent) { m_pParent = parent; }

    int folderCount() const;
    VdBsFolder* folder(int index) const;
    // Replaces the pointer at `index`: the old child is not deleted and the new one's parent is
    // not set.
    void setFolder(int index, VdBsFolder* folder);
    // A new child of that name, owned by this folder.
    VdBsFolder* folderAdd(const CString& name);
    // This folder becomes the folder's parent and owner.
    void folderAdd(VdBsFolder* folder);
    // Removes the child from the list, deleting it when `deleteFolder` is not 0.
    void folderRemoveAt(int index, int deleteFolder);
    // The first child whose name equals `name` case-insensitively, removed as by
    // folderRemoveAt; 1 if one was found, else 0.
    int folderRemoveByName(const CString& name, int deleteFolder);
    void folderRemoveAll();
    // The first child whose name equals `name` case-insensitively, or null.
    VdBsFolder* folder(const CString& name) const;
    // The folder a path of names leads to, the path normally starting with this folder's own
    // name: on "Root" with a child "A" holding "B", {Root, A, B} gives B and {Root, C} null.
    // The path is scanned for an element equal to the current folder's name; the last element
    // gives that folder, otherwise the child named by the next element continues from there,
    // and when there is no such child the scan goes on for a later element equal to the
    // current folder's name.
    VdBsFolder* folder(const CStringArray& path) const;

    // The number of items.
    int itemCount() const;
    // Appends an item; the result is its index.
    int itemAdd(int number, const CString& name);
    void itemRemoveAt(int index);
    // Remove the first item with that number, or whose name equals `name`
    // case-insensitively; 1 if one was removed, else 0.
    int itemRemoveByNumber(int number);
    int itemRemoveByName(const CString& name);
    void itemRemoveAll();
    int itemNumber(int index) const;
    void setItemNumber(int index, int number);
    CString itemName(int index) const;
    void setItemName(int index, const CString& name);
    // The index of the first item with that number, -1 if none.
    int itemIndexByNumber(int number) const;
    // Sorts the items by name (ordinal, case-sensitive CString::Compare), each number moving
    // with its name; nothing is promised about the order of equal names.
    void itemSort();

    void Serialize(CArchive& ar) override;

private:
    void store(CArchive& ar, int depth) const;
    // Reads a record into `into` (a fresh folder), children first created under it.
    static void load(CArchive& ar, VdBsFolder& into, int depth);
    // Takes over the name, children and items of `other`, which is left empty.
    void takeContents(VdBsFolder& other);

    VdBsFolder* m_pParent = nullptr;
    CString m_strName;
    CObArray m_arrFolders; // of VdBsFolder*, owned
    CUIntArray m_arrItemNumbers;
    CStringArray m_arrItemNames;
};
