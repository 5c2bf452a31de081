/*
 * Keeps an ordered list of named entries in three parallel arrays, for keys, ids and kinds, where
 * one index stands for one entry. An entry is either owned or a reference to an object that
 * belongs elsewhere. Key lookups go through find, which ignores case, and insertions and removals
 * touch the three arrays together. Erasing or unerasing a node passes on to its owned children and
 * then updates the parent's list, with a flag that keeps child nodes and styles from editing this
 * one meanwhile. Reading a record rebuilds the arrays from scratch.
 */
#include "VdDbTreeNode.h"

#include "VdDbStyleObject.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"
#include "rx/AcRxMembers.h"

#include <algorithm>

ACRX_DXF_DEFINE_MEMBERS(VdDbTreeNode, AcDbObject, 29, 6, 1, VDDBTREENODE, VdStyles | Узел дерева)

namespace vdDbTreeNode
{
// Values of m_kinds in memory. Filing stores a boolean for owned instead, so these numbers do not
// appear in a drawing.
constexpr int kReferenceEntry = 0;
constexpr int kOwnedEntry = 1;

} // namespace vdDbTreeNode

VdDbTreeNode::VdDbTreeNode(const wchar_t* caption, long data)
    : m_caption(caption != nullptr ? caption : L""), m_data(data)
{
}

VdDbTreeNode::~VdDbTreeNode()
{
    // Drops the lists only; the children are database objects and are not erased or deleted here.
    removeAll();
}

CString VdDbTreeNode::key() const
{
    assertReadEnabled();
    return m_key;
}

void VdDbTreeNode::setKey(const CString& key)
{
    assertWriteEnabled();
    m_key = key;
}

CString VdDbTreeNode::caption() const
{
    assertReadEnabled();
    return m_caption;
}

void VdDbTreeNode::setCaption(const CString& caption)
{
    assertWriteEnabled();
    m_caption = caption;
}

long VdDbTreeNode::data() const
{
    assertReadEnabled();
    return m_data;
}

void VdDbTreeNode::setData(long data)
{
    assertWriteEnabled();
    m_data = data;
}

int VdDbTreeNode::needSort() const
{
    assertReadEnabled();
    return m_needSort;
}

void VdDbTreeNode::setNeedSort(int needSort)
{
    assertWriteEnabled();
    m_needSort = needSort;
}

AcDbObjectId VdDbTreeNode::expressionStorageId() const
{
    assertReadEnabled();
    return m_expressionStorageId;
}

void VdDbTreeNode::setExpressionStorageId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_expressionStorageId = id;
}

int VdDbTreeNode::count() const
{
    assertReadEnabled();
    return m_keys.length();
}

// Returns the first match or -1. "Walls" and "WALLS" are the same key here, so create and setAt
// cannot list both. There is no access check; the public methods that use it make their own.
int VdDbTreeNode::find(const CString& key) const
{
    for (int i = 0; i < m_keys.length(); ++i)
        if (m_keys[i].CompareNoCase(key) == 0)
            return i;
    return -1;
}

int VdDbTreeNode::find(const AcDbObjectId& id) const
{
    for (int i = 0; i < m_ids.length(); ++i)
        if (m_ids[i] == id)
            return i;
    return -1;
}

// Makes a child node, files it in the database and lists it as owned. When the key is taken, the
// listed id is returned and the caption, data, sort flag and index are ignored. A null id means
// this node is outside a database or the child could not be added.
AcDbObjectId VdDbTreeNode::create(const CString& key, const wchar_t* caption, long data, int needSort, int index)
{
    assertWriteEnabled();
    const int existing = find(key);
    if (existing >= 0)
        return m_ids[existing];
    AcDbDatabase* db = database();
    if (db == nullptr)
        return AcDbObjectId::kNull;
    auto* child = new VdDbTreeNode(caption, data);
    AcDbObjectId id;
    if (db->addAcDbObject(id, child) != Acad::eOk)
    {
        // The database did not take the child, so it still belongs to this method and is deleted.
        // After a successful add it must be closed instead.
        delete child;
        return AcDbObjectId::kNull;
    }
    // The child is still open for write from the add, which the setters require.
    child->setNeedSort(needSort);
    child->setKey(key);
    child->setOwnerId(objectId());
    child->close();
    // An index equal to the length is valid and appends. With 3 entries, 3 stays 3, while -1 and 5
    // both become 3.
    if (index < 0 || index > m_keys.length())
        index = m_keys.length();
    m_keys.insertAt(index, key);
    m_ids.insertAt(index, id);
    m_kinds.insertAt(index, vdDbTreeNode::kOwnedEntry);
    return id;
}

// With adopt the object is opened, made a child of this node and, if it is a node, given the key.
// Pass false when the object is already open, as the erase handlers do, because a second open for
// write would fail. An object that cannot be opened is still listed. Returns the entry's index.
int VdDbTreeNode::setAt(const CString& key, const AcDbObjectId& id, bool adopt)
{
    assertWriteEnabled();
    if (adopt)
    {
        AcDbObject* object = nullptr;
        if (acdbOpenAcDbObject(object, id, AcDb::kForWrite) == Acad::eOk)
        {
            if (VdDbTreeNode* node = VdDbTreeNode::cast(object))
                node->setKey(key);
            object->setOwnerId(objectId());
            object->close();
        }
    }
    const int existing = find(key);
    if (existing >= 0)
    {
        // The entry keeps its position and its stored spelling of the key; the id is what changes.
        m_ids[existing] = id;
        return existing;
    }
    m_keys.append(key);
    m_ids.append(id);
    m_kinds.append(vdDbTreeNode::kOwnedEntry);
    return m_keys.length() - 1;
}

// Lists an object without opening it or changing its owner. An entry that was owned becomes a
// reference, so it is afterwards filed as a pointer and passed over when this node is erased.
int VdDbTreeNode::setAtReference(const CString& key, const AcDbObjectId& id)
{
    assertWriteEnabled();
    const int existing = find(key);
    if (existing >= 0)
    {
        m_ids[existing] = id;
        m_kinds[existing] = vdDbTreeNode::kReferenceEntry;
        return existing;
    }
    m_keys.append(key);
    m_ids.append(id);
    m_kinds.append(vdDbTreeNode::kReferenceEntry);
    return m_keys.length() - 1;
}

// The index is not checked here; it has to lie between 0 and count() - 1, as in the other methods
// that take one.
void VdDbTreeNode::at(int index, CString& key, AcDbObjectId& id) const
{
    assertReadEnabled();
    key = m_keys[index];
    id = m_ids[index];
}

AcDbObjectId VdDbTreeNode::at(int index) const
{
    assertReadEnabled();
    return m_ids[index];
}

// On a miss the result is 0 and id keeps the caller's value.
int VdDbTreeNode::at(const CString& key, AcDbObjectId& id) const
{
    assertReadEnabled();
    const int found = find(key);
    if (found < 0)
        return 0;
    id = m_ids[found];
    return 1;
}

AcDbObjectId VdDbTreeNode::at(const CString& key) const
{
    assertReadEnabled();
    const int found = find(key);
    return found < 0 ? AcDbObjectId::kNull : m_ids[found];
}

int VdDbTreeNode::isKeyExist(const CString& key) const
{
    assertReadEnabled();
    return find(key) >= 0 ? 1 : 0;
}

int VdDbTreeNode::isObjectExist(const AcDbObjectId& id) const
{
    assertReadEnabled();
    return find(id) >= 0 ? 1 : 0;
}

// The return value says whether the object is listed, and owned is written only when it is. For an
// object listed under several keys the first entry decides.
int VdDbTreeNode::getObjectReferenceType(const AcDbObjectId& id, bool& owned) const
{
    assertReadEnabled();
    const int found = find(id);
    if (found < 0)
        return 0;
    owned = m_kinds[found] == vdDbTreeNode::kOwnedEntry;
    return 1;
}

int VdDbTreeNode::index(const CString& key) const
{
    assertReadEnabled();
    return find(key);
}

void VdDbTreeNode::removeAt(int index)
{
    // The three removals belong together: leaving one out would pair later keys with the wrong ids
    // or kinds.
    assertWriteEnabled();
    m_keys.removeAt(index);
    m_ids.removeAt(index);
    m_kinds.removeAt(index);
}

void VdDbTreeNode::remove(const CString& key)
{
    assertWriteEnabled();
    const int found = find(key);
    if (found >= 0)
        removeAt(found);
}

void VdDbTreeNode::remove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    const int found = find(id);
    if (found >= 0)
        removeAt(found);
}

// Makes no write check, which lets the destructor use it as well.
void VdDbTreeNode::removeAll()
{
    m_keys.removeAll();
    m_ids.removeAll();
    m_kinds.removeAll();
}

// Called by a style before it takes its new name. The entry keeps its position, id and kind, and
// an unknown old key changes nothing.
void VdDbTreeNode::renameKey(const CString& oldKey, const CString& newKey)
{
    assertWriteEnabled();
    const int found = find(oldKey);
    if (found >= 0)
        m_keys[found] = newKey;
}

void VdDbTreeNode::setAtKey(int index, const CString& key)
{
    assertWriteEnabled();
    m_keys[index] = key;
}

// The new index counts positions after the entry has been taken out. With A, B, C, D, moving A to
// 2 leaves B, C, D and gives B, C, A, D.
void VdDbTreeNode::moveKey(const CString& key, int newIndex)
{
    assertWriteEnabled();
    const int found = find(key);
    if (found < 0)
        return;
    // Saved first, since removeAt discards them.
    const AcDbObjectId id = m_ids[found];
    const int kind = m_kinds[found];
    removeAt(found);
    // An index past the remaining entries puts the entry last rather than losing it.
    if (newIndex < 0 || newIndex > m_keys.length())
        newIndex = m_keys.length();
    m_keys.insertAt(newIndex, key);
    m_ids.insertAt(newIndex, id);
    m_kinds.insertAt(newIndex, kind);
}

void VdDbTreeNode::getKeyArray(AcArray<CString>& keys, int sort) const
{
    assertReadEnabled();
    // Sorting works on the caller's copy, so the node's order stays and sorted keys no longer line
    // up with getObjectArray. The comparison is case-sensitive, unlike find: "Zeta" comes before
    // "alpha". The node's own sort flag is not consulted; the caller passes its wish in sort.
    keys = m_keys;
    if (sort != 0 && keys.length() >= 2)
        std::sort(keys.begin(), keys.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
}

void VdDbTreeNode::getObjectArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids = m_ids;
}

// Appends this node's ids first and then those of its child nodes, without emptying the array. A
// root listing node A and style B, where A lists C, gives A, B, C. Reference entries are followed
// too.
void VdDbTreeNode::getAllObjects(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids.append(m_ids);
    for (int i = 0; i < m_ids.length(); ++i)
    {
        AcDbObject* object = nullptr;
        // An object that cannot be opened keeps its place in the result; only the step into it is
        // skipped.
        if (acdbOpenAcDbObject(object, m_ids[i], AcDb::kForRead) != Acad::eOk)
            continue;
        // Compares the exact class, so an object of a class derived from VdDbTreeNode is listed
        // but not entered.
        if (object->isA() == VdDbTreeNode::desc())
            static_cast<VdDbTreeNode*>(object)->getAllObjects(ids);
        object->close();
    }
}

Acad::ErrorStatus VdDbTreeNode::subErase(Adesk::Boolean erasing)
{
    // If the base class refuses, neither the children nor the parent's list is touched.
    const Acad::ErrorStatus es = AcDbObject::subErase(erasing);
    if (es != Acad::eOk)
        return es;
    // Undo and redo bring the children and the parent's list back from their own records.
    if (ownerId().isNull() || isUndoing())
        return Acad::eOk;
    // The arrays are not changed by this loop, which is what lets a later unerase find the same
    // children again.
    for (int i = m_ids.length() - 1; i >= 0; --i)
    {
        // Looks the id up again, so for an object listed more than once the first entry's kind
        // decides.
        const int first = find(m_ids[i]);
        if (m_kinds[first] != vdDbTreeNode::kOwnedEntry)
            continue;
        AcDbObject* object = nullptr;
        // Unerasing opens the erased children; erasing leaves those already erased.
        if (acdbOpenAcDbObject(object, m_ids[first], AcDb::kForWrite, !erasing) != Acad::eOk)
            continue;
        if (VdDbTreeNode* node = VdDbTreeNode::cast(object))
        {
            // The flag stops the child from opening this node, which is already open, to edit its
            // list. It is cleared straight after, so that a later erase of the child alone updates
            // the list again.
            node->setNodeEraseFlag(1);
            node->erase(erasing);
            node->setNodeEraseFlag(0);
        }
        else if (VdDbStyleObject* style = VdDbStyleObject::cast(object))
        {
            style->setNodeEraseFlag(1);
            style->erase(erasing);
            style->setNodeEraseFlag(0);
        }
        else
            object->erase(erasing);
        object->close();
    }
    // Tested after the loop: a node erased by its parent still passes the erase on to its own
    // children and skips just the update of the parent's list.
    if (m_nodeErase != 0)
        return Acad::eOk;
    VdDbTreeNode* parent = nullptr;
    // A parent that cannot be opened as a tree node does not undo the erase, so the result is
    // still eOk.
    if (acdbOpenObject(parent, ownerId(), AcDb::kForWrite) != Acad::eOk)
        return Acad::eOk;
    // Unerasing lists the node under its own m_key, at the end unless the key is already there.
    // Adopt is false because this node is open now and still has its owner.
    if (erasing)
        parent->remove(objectId());
    else
        parent->setAt(m_key, objectId(), false);
    parent->close();
    return Acad::eOk;
}

Acad::ErrorStatus VdDbTreeNode::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_key);
    filer->writeString(m_caption);
    filer->writeInt32(static_cast<Adesk::Int32>(m_data));
    filer->writeBoolean(m_needSort != 0);
    // The count comes before the entries, each made of key, owned flag and id, in the order
    // dwgInFields expects.
    filer->writeInt32(m_keys.length());
    for (int i = 0; i < m_keys.length(); ++i)
    {
        filer->writeString(m_keys[i]);
        const bool owned = m_kinds[i] == vdDbTreeNode::kOwnedEntry;
        filer->writeBoolean(owned);
        // An ownership id tells the database that this node is the owner, while a pointer id makes
        // no such claim on an object that belongs elsewhere.
        if (owned)
            filer->writeSoftOwnershipId(m_ids[i]);
        else
            filer->writeSoftPointerId(m_ids[i]);
    }
    filer->writeSoftOwnershipId(m_expressionStorageId);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbTreeNode::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version == 1 || version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return Acad::eOk;
    m_key = vdstReadString(filer);
    m_caption = vdstReadString(filer);
    Adesk::Int32 data = 0;
    filer->readInt32(&data);
    m_data = data;
    Adesk::Boolean needSort = false;
    filer->readBoolean(&needSort);
    m_needSort = needSort ? 1 : 0;
    // The object may already hold entries, for example when undo reads an earlier state back into
    // it; without this they would be listed twice.
    removeAll();
    Adesk::Int32 count = 0;
    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    // Every entry is a key, a kind and an id.
    if (!vdstFilerHolds(filer, count, 3))
    {
        // Sets the failure on the filer as well as returning it, so code that asks for filerStatus
        // sees it too.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    // Stops at the first filer error instead of running through the remaining count.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        const CString key = vdstReadString(filer);
        Adesk::Boolean owned = false;
        filer->readBoolean(&owned);
        AcDbObjectId id;
        // The read call has to match the one used in writing, so the flag is read before the id.
        if (owned)
        {
            AcDbSoftOwnershipId ownedId;
            filer->readSoftOwnershipId(&ownedId);
            id = ownedId;
        }
        else
        {
            AcDbSoftPointerId pointerId;
            filer->readSoftPointerId(&pointerId);
            id = pointerId;
        }
        // Skipped only after the whole entry is read, which leaves the filer at the next one and
        // the arrays aligned. A count of 3 with one null id gives 2 entries.
        if (id.isNull())
            continue;
        m_keys.append(key);
        m_ids.append(id);
        m_kinds.append(owned ? vdDbTreeNode::kOwnedEntry : vdDbTreeNode::kReferenceEntry);
    }
    // Records before version 7 end with the entries, so the storage id then keeps its present
    // value.
    if (version >= 7)
    {
        AcDbSoftOwnershipId storage;
        if (filer->readSoftOwnershipId(&storage) == Acad::eOk)
            m_expressionStorageId = storage;
    }
    return filer->filerStatus();
}
