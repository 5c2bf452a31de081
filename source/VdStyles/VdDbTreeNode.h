#pragma once
// A node of the drawing's object and style trees: an ordered list of entries, each a key, an
// object id and whether the node owns the object (1) or only refers to it (0). Keys compare
// without regard to case, Cyrillic included; the entry of a key is the first whose key
// compares equal. Entries keep the order they were put in.
//
// Erasing a node erases the objects of its owned entries, children before the node's own
// entry goes from its parent node; unerasing brings them back the same way.
//
// Filing: object part, version (UInt32, 30), key, caption (strings), data (Int32), sort flag
// (Boolean), entry count (Int32), per entry the key (string), the kind (Boolean) and the id
// (soft ownership for owned entries, soft pointer for references), then the expression
// storage id (soft ownership). Versions 2 to 6 have no expression storage id; version 0 keeps
// everything; version 1 and versions above 30 are refused with eMakeMeProxy. Entries whose id
// reads as null are dropped.

#include "VdStylesExport.h"

#include "db/AcDbArrays.h"
#include "db/AcDbObject.h"
#include "mfc/CString.h"

class VD_STYLES_API VdDbTreeNode : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbTreeNode);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 30
    };

    explicit VdDbTreeNode(const wchar_t* caption = L"VdDbTreeNode", long data = 0);
    ~VdDbTreeNode() override;

    CString key() const;
    void setKey(const CString& key);
    CString caption() const;
    void setCaption(const CString& caption);
    long data() const;
    void setData(long data);
    int needSort() const;
    void setNeedSort(int needSort);
    AcDbObjectId expressionStorageId() const;
    void setExpressionStorageId(const AcDbObjectId& id);

    int count() const;

    // The id of the key's entry when there is one (nothing changes); otherwise a new child
    // node with the caption, data, sort flag and key, owned by this node and listed at the
    // index (-1 appends). The null id when the child cannot be added to the database.
    AcDbObjectId create(const CString& key, const wchar_t* caption, long data, int needSort, int index = -1);
    // Lists the id under the key (replacing the id of an existing entry, whose kind stays;
    // otherwise appending an owned entry). With adopt, the object first becomes owned by this
    // node and, when it is a node, takes the key; an object that cannot be opened for write
    // is not adopted. Answers the entry's index.
    int setAt(const CString& key, const AcDbObjectId& id, bool adopt = true);
    // As setAt without adopting; the entry becomes a reference entry.
    int setAtReference(const CString& key, const AcDbObjectId& id);

    void at(int index, CString& key, AcDbObjectId& id) const;
    AcDbObjectId at(int index) const;
    int at(const CString& key, AcDbObjectId& id) const;
    AcDbObjectId at(const CString& key) const;

    int isKeyExist(const CString& key) const;
    int isObjectExist(const AcDbObjectId& id) const;
    // 1 and whether the first entry holding the id is owned; 0 when no entry holds it.
    int getObjectReferenceType(const AcDbObjectId& id, bool& owned) const;
    int index(const CString& key) const;

    // Entries leave the lists; their objects are neither erased nor told.
    void removeAt(int index);
    void remove(const CString& key);
    void remove(const AcDbObjectId& id);
    // No write check of its own: reading and destruction use it.
    void removeAll();

    void renameKey(const CString& oldKey, const CString& newKey);
    void setAtKey(int index, const CString& key);
    // Moves the key's entry to the index (counted without it), with the key as given; an index
    // outside the list moves it to the end.
    void moveKey(const CString& key, int newIndex);

    // The keys in entry order; sorted by code unit when sort is set.
    void getKeyArray(AcArray<CString>& keys, int sort) const;
    void getObjectArray(AcDbObjectIdArray& ids) const;
    // Appends the ids of every entry, then those of each child that is exactly a tree node,
    // depth first in entry order.
    void getAllObjects(AcDbObjectIdArray& ids) const;

    // Set by a parent node while it erases this node.
    int nodeEraseFlag() const { return m_nodeErase; }
    void setNodeEraseFlag(int flag) { m_nodeErase = flag; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    int find(const CString& key) const;
    int find(const AcDbObjectId& id) const;

    CString m_key;
    CString m_caption;
    long m_data = 0;
    int m_needSort = 0;
    AcArray<CString> m_keys;
    AcDbObjectIdArray m_ids;
    AcArray<int> m_kinds;
    AcDbObjectId m_expressionStorageId;
    int m_nodeErase = 0;
};
