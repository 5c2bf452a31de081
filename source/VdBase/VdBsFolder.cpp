/*
 * Keeps a tree of named folders in which each folder deletes its children, and a list of items per
 * folder held as two arrays, names and numbers, paired by index. Any change to one array must be
 * matched in the other. Name searches ignore case and stop at the first match, while sorting is
 * case-sensitive. Storing walks the tree recursively; loading builds a separate tree first and
 * moves it into this folder only when all of it has been read.
 */
#include "VdBsFolder.h"

#include "mfc/AfxColl.h"
#include "mfc/CException.h"
#include "mfc/CFile.h"

IMPLEMENT_SERIAL(VdBsFolder, CObject, 1)

namespace
{
// The fewest bytes a folder record can take: version (4), an empty name in the short ANSI form
// (1), child count (4), an empty name array's WORD count (2), number count (4).
constexpr ULONGLONG kFolderRecordMinBytes = 15;

// The exception carries the archive's file path, or null when the archive has no file or the path
// is empty.
[[noreturn]] void throwFolderArchiveError(CArchive& ar, int cause)
{
    const CFile* file = ar.GetFile();
    const CString name = file != nullptr ? file->GetFilePath() : CString();
    AfxThrowArchiveException(cause, name.IsEmpty() ? nullptr : name.GetString());
}
} // namespace

VdBsFolder::VdBsFolder() = default;

VdBsFolder::VdBsFolder(const CString& name) : m_strName(name) {}

VdBsFolder::~VdBsFolder()
{
    folderRemoveAll();
    itemRemoveAll();
}

int VdBsFolder::folderCount() const
{
    return static_cast<int>(m_arrFolders.GetSize());
}

VdBsFolder* VdBsFolder::folder(int index) const
{
    return static_cast<VdBsFolder*>(m_arrFolders.GetAt(index));
}

void VdBsFolder::setFolder(int index, VdBsFolder* folder)
{
    m_arrFolders.SetAt(index, folder);
}

VdBsFolder* VdBsFolder::folderAdd(const CString& name)
{
    auto* child = new VdBsFolder(name);
    folderAdd(child);
    return child;
}

// This folder takes ownership: the child must be allocated with new and must not belong to another
// folder.
void VdBsFolder::folderAdd(VdBsFolder* folder)
{
    folder->m_pParent = this;
    m_arrFolders.Add(folder);
}

void VdBsFolder::folderRemoveAt(int index, int deleteFolder)
{
    VdBsFolder* child = folder(index); // checks the index
    m_arrFolders.RemoveAt(index);
    // With deleteFolder 0 the child stays alive and the caller becomes its owner.
    if (deleteFolder != 0)
        delete child;
}

int VdBsFolder::folderRemoveByName(const CString& name, int deleteFolder)
{
    for (int i = 0; i < folderCount(); ++i)
    {
        if (folder(i)->m_strName.CompareNoCase(name) == 0)
        {
            folderRemoveAt(i, deleteFolder);
            return 1;
        }
    }
    return 0;
}

void VdBsFolder::folderRemoveAll()
{
    for (INT_PTR i = 0; i < m_arrFolders.GetSize(); ++i)
        delete static_cast<VdBsFolder*>(m_arrFolders[i]);
    m_arrFolders.RemoveAll();
}

VdBsFolder* VdBsFolder::folder(const CString& name) const
{
    for (int i = 0; i < folderCount(); ++i)
    {
        VdBsFolder* child = folder(i);
        if (child->m_strName.CompareNoCase(name) == 0)
            return child;
    }
    return nullptr;
}

// Finds a folder by a path that names this folder too. Leading elements that differ from the
// current name are skipped. In folder A with child B, the path X, A, B skips X, matches A, steps
// down to B and returns it. The path A, C gives null, as does an empty path, and a path of just A
// returns this folder.
VdBsFolder* VdBsFolder::folder(const CStringArray& path) const
{
    const INT_PTR count = path.GetSize();
    const VdBsFolder* current = this;
    INT_PTR i = 0;
    for (;;)
    {
        while (i < count && path[i].CompareNoCase(current->m_strName) != 0)
            ++i;
        if (i >= count)
            return nullptr;
        if (i == count - 1)
            return const_cast<VdBsFolder*>(current);
        if (VdBsFolder* child = current->folder(path[i + 1]))
            current = child; // its name is the next element, where its own scan begins
        // After stepping down, this moves to the child's own name. Without a matching child the
        // same folder goes on looking for its name further along the path.
        ++i;
    }
}

int VdBsFolder::itemCount() const
{
    return static_cast<int>(m_arrItemNames.GetSize());
}

int VdBsFolder::itemAdd(int number, const CString& name)
{
    m_arrItemNumbers.Add(static_cast<UINT>(number));
    try
    {
        return static_cast<int>(m_arrItemNames.Add(name));
    }
    catch (...)
    {
        // If the name cannot be added, its number is taken back, so the two arrays keep equal
        // length and the pairs stay aligned.
        m_arrItemNumbers.RemoveAt(m_arrItemNumbers.GetSize() - 1);
        throw;
    }
}

void VdBsFolder::itemRemoveAt(int index)
{
    m_arrItemNames.RemoveAt(index); // checks the index; the numbers are as many
    m_arrItemNumbers.RemoveAt(index);
}

int VdBsFolder::itemRemoveByNumber(int number)
{
    const int index = itemIndexByNumber(number);
    if (index < 0)
        return 0;
    itemRemoveAt(index);
    return 1;
}

int VdBsFolder::itemRemoveByName(const CString& name)
{
    for (int i = 0; i < itemCount(); ++i)
    {
        if (m_arrItemNames[i].CompareNoCase(name) == 0)
        {
            itemRemoveAt(i);
            return 1;
        }
    }
    return 0;
}

void VdBsFolder::itemRemoveAll()
{
    m_arrItemNumbers.RemoveAll();
    m_arrItemNames.RemoveAll();
}

int VdBsFolder::itemNumber(int index) const
{
    // Numbers are kept as UINT and cast back on reading, so negative ones come out unchanged.
    return static_cast<int>(m_arrItemNumbers.GetAt(index));
}

void VdBsFolder::setItemNumber(int index, int number)
{
    m_arrItemNumbers.SetAt(index, static_cast<UINT>(number));
}

CString VdBsFolder::itemName(int index) const
{
    return m_arrItemNames.GetAt(index);
}

void VdBsFolder::setItemName(int index, const CString& name)
{
    m_arrItemNames.SetAt(index, name);
}

int VdBsFolder::itemIndexByNumber(int number) const
{
    for (INT_PTR i = 0; i < m_arrItemNumbers.GetSize(); ++i)
    {
        if (static_cast<int>(m_arrItemNumbers[i]) == number)
            return static_cast<int>(i);
    }
    return -1;
}

// Sorts by exchanging pairs in place, moving the number along with its name: names b, a with
// numbers 1, 2 become a, b with 2, 1. Items of equal name may change their order: b 1, b 2, a 3
// ends as a 3, b 2, b 1.
void VdBsFolder::itemSort()
{
    const int count = itemCount();
    for (int j = 0; j + 1 < count; ++j)
    {
        for (int k = j + 1; k < count; ++k)
        {
            if (m_arrItemNames[j].Compare(m_arrItemNames[k]) > 0)
            {
                CString name = m_arrItemNames[j];
                m_arrItemNames[j] = m_arrItemNames[k];
                m_arrItemNames[k] = name;
                const UINT number = m_arrItemNumbers[j];
                m_arrItemNumbers[j] = m_arrItemNumbers[k];
                m_arrItemNumbers[k] = number;
            }
        }
    }
}

void VdBsFolder::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        store(ar, 1);
        return;
    }
    // If loading throws, this folder is still untouched and the destructor of the temporary frees
    // whatever was read.
    VdBsFolder loaded;
    load(ar, loaded, 1);
    takeContents(loaded);
}

void VdBsFolder::store(CArchive& ar, int depth) const
{
    // The top folder has depth 1, so kMaxDepth levels may be stored, the same number that load
    // accepts.
    if (depth > kMaxDepth)
        throwFolderArchiveError(ar, CArchiveException::genericException);
    // The order of the fields must match load: version, name, child count, children, item names,
    // number count, numbers.
    ar << kObjectVersion;
    ar << m_strName;
    ar << folderCount();
    for (int i = 0; i < folderCount(); ++i)
        folder(i)->store(ar, depth + 1);
    // The name array's own format: WriteCount, then the strings. The const_cast is for
    // CObject::Serialize, which does not change an array it stores.
    const_cast<CStringArray&>(m_arrItemNames).Serialize(ar);
    ar << static_cast<int>(m_arrItemNumbers.GetSize());
    for (INT_PTR i = 0; i < m_arrItemNumbers.GetSize(); ++i)
        ar << static_cast<int>(m_arrItemNumbers[i]);
}

void VdBsFolder::load(CArchive& ar, VdBsFolder& into, int depth)
{
    int version = 0;
    ar >> version;
    // Another version's record has another layout: reading on would misread every byte after.
    if (version != kObjectVersion)
        throwFolderArchiveError(ar, CArchiveException::badSchema);
    ar >> into.m_strName;

    int childCount = 0;
    ar >> childCount;
    // A folder at the deepest level is still valid as long as it has no children. The check bounds
    // the recursion whatever count the archive gives.
    if (childCount < 0 || (childCount > 0 && depth >= kMaxDepth))
        throwFolderArchiveError(ar, CArchiveException::genericException);
    vdEnsureElements(ar, static_cast<DWORD_PTR>(childCount), kFolderRecordMinBytes);
    for (int i = 0; i < childCount; ++i)
    {
        // Owned by `into` before it loads, so that a failure deletes it with the rest.
        auto* child = new VdBsFolder;
        into.folderAdd(child);
        load(ar, *child, depth + 1);
    }

    into.m_arrItemNames.Serialize(ar);
    int numberCount = 0;
    ar >> numberCount;
    // Item i is the pair (number i, name i): lists of unequal length have no such pairs.
    if (numberCount != into.itemCount())
        throwFolderArchiveError(ar, CArchiveException::genericException);
    // Each stored number takes 4 bytes. The check stands before SetSize, which allocates by the
    // count.
    vdEnsureElements(ar, static_cast<DWORD_PTR>(numberCount), 4);
    into.m_arrItemNumbers.SetSize(numberCount);
    for (int i = 0; i < numberCount; ++i)
    {
        int number = 0;
        ar >> number;
        into.m_arrItemNumbers[i] = static_cast<UINT>(number);
    }
}

void VdBsFolder::takeContents(VdBsFolder& other)
{
    // This folder's old children are deleted first; its own parent link is not changed, so it
    // keeps its place in the tree.
    folderRemoveAll();
    m_strName = other.m_strName;
    for (INT_PTR i = 0; i < other.m_arrFolders.GetSize(); ++i)
    {
        auto* child = static_cast<VdBsFolder*>(other.m_arrFolders[i]);
        // The children still point to the temporary folder, which is about to go away, so they are
        // given their new parent.
        child->m_pParent = this;
        m_arrFolders.Add(child);
    }
    // Empties the list without deleting: the children now belong to this folder, and the other
    // one's destructor would otherwise delete them.
    other.m_arrFolders.RemoveAll();
    m_arrItemNames.Copy(other.m_arrItemNames);
    m_arrItemNumbers.Copy(other.m_arrItemNumbers);
    other.itemRemoveAll();
}
