// Tree nodes: case-insensitive lookups (Cyrillic too), entry kinds and order, filing through
// the DWG filer and the drawing file with its version ladder, the bound on a stored entry
// count, and erase, unerase and undo keeping the parent's entry and the owned children in
// step.

#include "StoreTestSupport.h"

#include "VdDbLabelSet.h"
#include "VdDbTableStyle.h"
#include "VdDbTreeNode.h"

#include "db/AcDbXrecord.h"
#include "db/DbUndo.h"

#include <gtest/gtest.h>

#include <vector>

namespace vdDbTreeNodeTest
{
namespace
{
using vdStoreTest::addRoot;
using vdStoreTest::addUnder;
using vdStoreTest::fileOut;

// Ids made in a scratch drawing, so entries hold real, distinct ids.
struct Ids
{
    AcDbDatabase db;
    // Each call adds another record and returns its id, so results differ from one another. The
    // tests also use a fresh id as an object that a node does not know.
    AcDbObjectId make()
    {
        AcDbObjectId id;
        db.addAcDbObject(id, new AcDbXrecord);
        AcDbObject* object = nullptr;
        if (acdbOpenAcDbObject(object, id, AcDb::kForWrite) == Acad::eOk)
            object->close();
        return id;
    }
};

// Takes a node the caller already has at hand. It therefore works for nodes outside a database and
// for those currently open for write, which an open by id could not reach.
std::vector<std::wstring> keysOf(const VdDbTreeNode& node)
{
    std::vector<std::wstring> keys;
    for (int i = 0; i < node.count(); ++i)
    {
        CString key;
        AcDbObjectId id;
        node.at(i, key, id);
        keys.emplace_back(static_cast<const wchar_t*>(key));
    }
    return keys;
}

class VdDbTreeNodeTest : public vdStoreTest::StoreTest
{
};

TEST_F(VdDbTreeNodeTest, IsRegisteredWithItsDxfNameAndMadeByNameWithTheClassNameAsCaption)
{
    AcRxClass* cls = VdDbTreeNode::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), AcDbObject::desc());
    EXPECT_STREQ(cls->dxfName(), L"VDDBTREENODE");
    EXPECT_STREQ(cls->appName(), L"VdStyles|Узел дерева");
    EXPECT_EQ(cls->proxyFlags(), 1);
    // create() returns an object that no database owns, so it is released by the unique_ptr.
    std::unique_ptr<AcRxObject> made(cls->create());
    auto* node = VdDbTreeNode::cast(made.get());
    ASSERT_NE(node, nullptr);
    // A node made without a caption shows its class name.
    EXPECT_STREQ(node->caption(), L"VdDbTreeNode");
    EXPECT_EQ(node->data(), 0);
    EXPECT_EQ(node->count(), 0);
}

TEST_F(VdDbTreeNodeTest, FindsKeysWithoutRegardToCaseCyrillicIncluded)
{
    Ids ids;
    VdDbTreeNode node(L"Узел", 5);
    const AcDbObjectId a = ids.make();
    const AcDbObjectId b = ids.make();
    node.setAtReference(L"abc", a);
    node.setAtReference(L"Стиль Профиля", b);

    struct Case
    {
        const wchar_t* key;
        AcDbObjectId expected;
        int index;
    };
    // The index doubles as the expected outcome, with -1 for a missing key. The last key is the
    // beginning of a stored one and has to be missed, so whole keys are compared and not prefixes.
    for (const Case& c : {Case{L"ABC", a, 0}, Case{L"abc", a, 0}, Case{L"СТИЛЬ ПРОФИЛЯ", b, 1},
                          Case{L"стиль профиля", b, 1}, Case{L"Стиль", AcDbObjectId::kNull, -1}})
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(node.at(CString(c.key)), c.expected);
        EXPECT_EQ(node.index(c.key), c.index);
        EXPECT_EQ(node.isKeyExist(c.key), c.index >= 0 ? 1 : 0);
        // Starts the output argument with an unrelated id. On a miss this overload has to leave it
        // as it was, whereas the overload without the argument returns a null id.
        AcDbObjectId found = ids.make();
        const AcDbObjectId untouched = found;
        EXPECT_EQ(node.at(CString(c.key), found), c.index >= 0 ? 1 : 0);
        EXPECT_EQ(found, c.index >= 0 ? c.expected : untouched);
    }
    EXPECT_EQ(node.isObjectExist(b), 1);
    EXPECT_EQ(node.isObjectExist(ids.make()), 0);
}

// Follows the owned or reference kind of an entry while it is set again. setAt keeps the kind of
// an existing entry, while setAtReference turns an owned entry into a reference.
TEST_F(VdDbTreeNodeTest, KeepsEntryKindsThroughSetAtAndSetAtReference)
{
    Ids ids;
    VdDbTreeNode node;
    const AcDbObjectId first = ids.make();
    const AcDbObjectId second = ids.make();
    // Starts with the opposite of the first expected answer, so the check fails if the call does
    // not write it.
    bool owned = true;

    // A reference entry stays a reference when setAt replaces its id.
    EXPECT_EQ(node.setAtReference(L"R", first), 0);
    // Both setters return the index of the entry. "r" finds the existing "R" at 0 and replaces its
    // id, so the count stays 1, and the new key "O" further down gets index 1.
    EXPECT_EQ(node.setAt(L"r", second, false), 0);
    ASSERT_EQ(node.getObjectReferenceType(second, owned), 1);
    EXPECT_FALSE(owned);
    EXPECT_EQ(node.count(), 1);

    // An owned entry becomes a reference.
    EXPECT_EQ(node.setAt(L"O", first, false), 1);
    ASSERT_EQ(node.getObjectReferenceType(first, owned), 1);
    EXPECT_TRUE(owned);
    EXPECT_EQ(node.setAtReference(L"o", first), 1);
    ASSERT_EQ(node.getObjectReferenceType(first, owned), 1);
    EXPECT_FALSE(owned);
    // An id that no entry holds gives 0, so the kind in the second argument has no meaning then.
    EXPECT_EQ(node.getObjectReferenceType(ids.make(), owned), 0);
}

TEST_F(VdDbTreeNodeTest, RenamesMovesSortsAndRemovesEntries)
{
    Ids ids;
    VdDbTreeNode node;
    const AcDbObjectId b = ids.make();
    const AcDbObjectId upperA = ids.make();
    const AcDbObjectId lowerA = ids.make();
    node.setAt(L"b", b, false);
    node.setAtReference(L"A", upperA);
    node.setAt(L"x", lowerA, false);
    // setAtKey works by index and does not look for an equal key. That is how "a" can stand next
    // to "A"; setAt with "a" would have found the existing "A" and replaced its id.
    node.setAtKey(2, L"a");
    EXPECT_EQ(keysOf(node), (std::vector<std::wstring>{L"b", L"A", L"a"}));

    AcArray<CString> keys;
    // With 1 the keys come back sorted. The sort works on the returned array alone: the next call,
    // with 0, delivers the list order again, beginning with "b".
    node.getKeyArray(keys, 1);
    ASSERT_EQ(keys.length(), 3);
    EXPECT_STREQ(keys[0], L"A");
    EXPECT_STREQ(keys[1], L"a");
    EXPECT_STREQ(keys[2], L"b");
    node.getKeyArray(keys, 0);
    EXPECT_STREQ(keys[0], L"b");

    // Renaming onto an existing key leaves two equal keys; the first answers.
    node.renameKey(L"B", L"a");
    // The entries are now "a" for b, "A" for upperA and "a" for lowerA. A lookup of "A" compares
    // without case and stops at index 0, so it gives b and not the entry spelled the same way.
    EXPECT_EQ(keysOf(node), (std::vector<std::wstring>{L"a", L"A", L"a"}));
    EXPECT_EQ(node.at(CString(L"A")), b);
    // Renaming a key that is not there neither adds an entry nor removes one.
    node.renameKey(L"missing", L"z");
    EXPECT_EQ(node.count(), 3);

    // Moving takes the caller's spelling and keeps the id and kind.
    node.moveKey(L"a", 2);
    // The first match, index 0 with id b, is taken out, which leaves upperA and lowerA. It is then
    // put in at index 2, after both of them.
    EXPECT_EQ(keysOf(node), (std::vector<std::wstring>{L"A", L"a", L"a"}));
    EXPECT_EQ(node.at(2), b);
    // The entry was made by setAt, so it has to be owned still after its rename and move.
    bool owned = false;
    node.getObjectReferenceType(b, owned);
    EXPECT_TRUE(owned);

    AcDbObjectIdArray all;
    node.getObjectArray(all);
    ASSERT_EQ(all.length(), 3);
    EXPECT_EQ(all[0], upperA);

    // Removal by id takes out exactly the entry of lowerA and leaves "A" for upperA and "a" for b.
    // The removal by key that follows takes the first of these two, so b remains.
    node.remove(lowerA);
    node.remove(CString(L"a")); // finds "A" first
    ASSERT_EQ(node.count(), 1);
    EXPECT_EQ(node.at(0), b);
    node.removeAt(0);
    EXPECT_EQ(node.count(), 0);

    // An index outside the list moves the entry to the end; nothing is lost.
    node.setAt(L"x", b, false);
    node.setAt(L"y", upperA, false);
    node.setAt(L"z", lowerA, false);
    // One index lies past the end and one is negative; both have to give "y", "z", "X". Moving
    // back to 0 restores the order, so the second pass starts from the same arrangement.
    for (const int outside : {9, -2})
    {
        node.moveKey(L"X", outside);
        EXPECT_EQ(keysOf(node).back(), L"X");
        EXPECT_EQ(node.at(2), b);
        node.moveKey(L"X", 0);
        EXPECT_EQ(keysOf(node), (std::vector<std::wstring>{L"X", L"y", L"z"}));
    }
}

TEST_F(VdDbTreeNodeTest, CreateMakesOwnedChildNodesAndReturnsAnyExistingEntry)
{
    AcDbDatabase db;
    const AcDbObjectId rootId = addRoot(db);
    const AcDbObjectId styleId = addUnder(db, rootId, L"Стиль", new VdDbLabelSet);
    AcDbObjectPointer<VdDbTreeNode> root(rootId, AcDb::kForWrite);
    ASSERT_EQ(root.openStatus(), Acad::eOk);

    // The key already belongs to a label set, which is not even a tree node. Its id is returned
    // and the other arguments are ignored, so callers of create cannot assume that they get a
    // node.
    EXPECT_EQ(root->create(L"СТИЛЬ", L"ignored", 1, 1, -1), styleId);
    EXPECT_EQ(root->count(), 1);
    // The arguments after the caption are the data, the sort flag and the position. Position -1
    // appends and 0 inserts at the front, which gives the order First, Стиль, Last.
    const AcDbObjectId last = root->create(L"Last", L"Последний", 7, 1, -1);
    const AcDbObjectId first = root->create(L"First", L"Первый", 3, 0, 0);
    EXPECT_EQ(keysOf(*root), (std::vector<std::wstring>{L"First", L"Стиль", L"Last"}));
    root.close();

    AcDbObjectPointer<VdDbTreeNode> child(last, AcDb::kForRead);
    ASSERT_EQ(child.openStatus(), Acad::eOk);
    EXPECT_STREQ(child->key(), L"Last");
    EXPECT_STREQ(child->caption(), L"Последний");
    EXPECT_EQ(child->data(), 7);
    EXPECT_EQ(child->needSort(), 1);
    // The new child is owned by the node that created it, so erasing that node will erase the
    // child as well.
    EXPECT_EQ(child->ownerId(), rootId);
    child.close();
    AcDbObjectPointer<VdDbTreeNode> other(first, AcDb::kForRead);
    EXPECT_EQ(other->data(), 3);
}

// Besides adding the entry, setAt with two arguments makes the node the owner of the object, and a
// tree node added this way also takes the entry key as its own key.
TEST_F(VdDbTreeNodeTest, SetAtAdoptsTheObjectAndGivesANodeItsKey)
{
    AcDbDatabase db;
    const AcDbObjectId rootId = addRoot(db);
    AcDbObjectId loose;
    auto* node = new VdDbTreeNode(L"Свободный", 0);
    ASSERT_EQ(db.addAcDbObject(loose, node), Acad::eOk);
    // The loose node has to be closed first, because setAt changes its owner and key and must be
    // able to open it.
    node->close();
    {
        AcDbObjectPointer<VdDbTreeNode> root(rootId, AcDb::kForWrite);
        EXPECT_EQ(root->setAt(L"Ветка", loose), 0);
    }
    AcDbObjectPointer<VdDbTreeNode> adopted(loose, AcDb::kForRead);
    EXPECT_EQ(adopted->ownerId(), rootId);
    EXPECT_STREQ(adopted->key(), L"Ветка");
}

TEST_F(VdDbTreeNodeTest, ListsAllObjectsDepthFirstThroughExactTreeNodes)
{
    AcDbDatabase db;
    const AcDbObjectId rootId = addRoot(db);
    AcDbObjectId one;
    AcDbObjectId two;
    {
        AcDbObjectPointer<VdDbTreeNode> root(rootId, AcDb::kForWrite);
        one = root->create(L"One", L"1", 0, 0);
        two = root->create(L"Two", L"2", 0, 0);
    }
    // Added before "Deep" is created, so that the style precedes the branch in the list of "One".
    // The expected order below depends on this.
    const AcDbObjectId s1 = addUnder(db, one, L"s1", new VdDbTableStyle);
    // The lambda limits the write open to the creation. addUnder can then open the nodes it needs.
    const AcDbObjectId deep = [&]
    {
        AcDbObjectPointer<VdDbTreeNode> node(one, AcDb::kForWrite);
        return node->create(L"Deep", L"3", 0, 0);
    }();
    const AcDbObjectId s2 = addUnder(db, deep, L"s2", new VdDbTableStyle);
    const AcDbObjectId s3 = addUnder(db, two, L"s3", new VdDbTableStyle);

    AcDbObjectPointer<VdDbTreeNode> root(rootId, AcDb::kForRead);
    AcDbObjectIdArray all;
    root->getAllObjects(all);
    // A node's own entries are listed together before the walk goes down into them. The root gives
    // one and two; then One gives s1 and deep, deep gives s2, and finally Two gives s3.
    const std::vector<AcDbObjectId> expected{one, two, s1, deep, s2, s3};
    EXPECT_EQ(std::vector<AcDbObjectId>(all.begin(), all.end()), expected);
}

// --- Filing ---

void expectSameNode(const VdDbTreeNode& actual, const VdDbTreeNode& expected)
{
    EXPECT_STREQ(actual.key(), expected.key());
    EXPECT_STREQ(actual.caption(), expected.caption());
    EXPECT_EQ(actual.data(), expected.data());
    EXPECT_EQ(actual.needSort(), expected.needSort());
    EXPECT_EQ(actual.expressionStorageId(), expected.expressionStorageId());
    // Has to stop the comparison on a mismatch, since the loop indexes both nodes by the expected
    // count.
    ASSERT_EQ(actual.count(), expected.count());
    for (int i = 0; i < expected.count(); ++i)
    {
        CString keyA, keyE;
        AcDbObjectId idA, idE;
        actual.at(i, keyA, idA);
        expected.at(i, keyE, idE);
        EXPECT_STREQ(keyA, keyE);
        EXPECT_EQ(idA, idE);
        // The kind is looked up by id and not by position, so the comparison relies on an id
        // occurring once in a node. The two flags start out equal, but each is overwritten when
        // its id is found.
        bool ownedA = false, ownedE = false;
        actual.getObjectReferenceType(idA, ownedA);
        expected.getObjectReferenceType(idE, ownedE);
        EXPECT_EQ(ownedA, ownedE);
    }
}

TEST_F(VdDbTreeNodeTest, FilesEveryFieldAndDropsEntriesWithoutObject)
{
    Ids ids;
    VdDbTreeNode node(L"Подпись", -42);
    node.setKey(L"Ключ");
    node.setNeedSort(1);
    node.setExpressionStorageId(ids.make());
    const AcDbObjectId owned = ids.make();
    const AcDbObjectId reference = ids.make();
    node.setAt(L"Владеемый", owned, false);
    // An entry without an object is accepted in memory but is not filed, so it has to be missing
    // from the copy.
    node.setAtReference(L"empty", AcDbObjectId::kNull);
    node.setAtReference(L"Ссылка", reference);

    vdhost::DwgMemoryFiler filer;
    fileOut(node, filer);
    VdDbTreeNode copy;
    // Gives the target an entry of its own beforehand. Reading has to replace the list; if it
    // appended, "stale" would still be among the keys.
    copy.setAtReference(L"stale", ids.make());
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(keysOf(copy), (std::vector<std::wstring>{L"Владеемый", L"Ссылка"}));
    // Takes the unfiled entry out of the source, so that the source and the copy can be compared
    // entry by entry.
    node.remove(CString(L"empty"));
    expectSameNode(copy, node);
}

// A hand-made record of the given version: the object part of a fresh node, then the
// fields of that version with one owned entry.
void writeRecord(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version, const AcDbObjectId& entry,
                 const AcDbObjectId& storage)
{
    // Writes just the AcDbObject part, which precedes the node's version number in the record.
    VdDbTreeNode blank;
    ASSERT_EQ(blank.AcDbObject::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
    filer.writeString(L"старый");
    filer.writeString(L"Старая подпись");
    filer.writeInt32(9);
    filer.writeBoolean(true);
    filer.writeInt32(1);
    filer.writeString(L"Запись");
    // The flag tells the reader which kind of id comes next: true is followed by a soft ownership
    // id and false by a soft pointer id. Both have to agree with the entry's kind.
    filer.writeBoolean(true);
    filer.writeSoftOwnershipId(entry);
    // The storage id is part of the record from version 7 on, after the entries. Older records end
    // with the last entry.
    if (version >= 7)
        filer.writeSoftOwnershipId(storage);
    // Rewinds the filer itself, so the caller can read from it at once.
    filer.rewind();
}

TEST_F(VdDbTreeNodeTest, ReadsOlderVersionsAndRefusesNewerOnes)
{
    Ids ids;
    const AcDbObjectId entry = ids.make();
    const AcDbObjectId storage = ids.make();
    const AcDbObjectId kept = ids.make();
    struct Case
    {
        Adesk::UInt32 version;
        Acad::ErrorStatus status;
        bool readsFields;
        bool readsStorage;
    };
    // Version 0 is accepted without reading a field, and versions 1 and 31 are refused. Versions 2
    // to 6 fill everything but the storage id, which 7 and 30 read as well. The rows sit on both
    // sides of each of these limits.
    for (const Case& c : {Case{0, Acad::eOk, false, false}, Case{1, Acad::eMakeMeProxy, false, false},
                          Case{2, Acad::eOk, true, false}, Case{6, Acad::eOk, true, false},
                          Case{7, Acad::eOk, true, true}, Case{30, Acad::eOk, true, true},
                          Case{31, Acad::eMakeMeProxy, false, false}})
    {
        SCOPED_TRACE(c.version);
        vdhost::DwgMemoryFiler filer;
        writeRecord(filer, c.version, entry, storage);
        VdDbTreeNode node(L"Новый", 1);
        // The node starts with a storage id and an entry that are not in the record. For version 6
        // the entry has to be replaced while this storage id stays.
        node.setExpressionStorageId(kept);
        node.setAtReference(L"прежний", kept);
        EXPECT_EQ(node.dwgInFields(&filer), c.status);
        EXPECT_STREQ(node.caption(), c.readsFields ? L"Старая подпись" : L"Новый");
        EXPECT_EQ(node.data(), c.readsFields ? 9 : 1);
        EXPECT_EQ(node.at(CString(L"ЗАПИСЬ")), c.readsFields ? entry : AcDbObjectId::kNull);
        // The count is 1 in every row, but for different reasons: either the entry of the record
        // has replaced the old one, or the old one was left alone.
        EXPECT_EQ(node.count(), 1);
        EXPECT_EQ(node.expressionStorageId(), c.readsStorage ? storage : kept);
    }
}

TEST_F(VdDbTreeNodeTest, RefusesACountThatTheRecordCannotHold)
{
    // Tries the largest value, one entry more than is there, and a negative count. The reader has
    // to reject them before it relies on the count for its loop or its storage.
    for (const Adesk::Int32 count : {0x7FFFFFFF, 2, -1})
    {
        SCOPED_TRACE(count);
        vdhost::DwgMemoryFiler filer;
        VdDbTreeNode blank;
        ASSERT_EQ(blank.AcDbObject::dwgOutFields(&filer), Acad::eOk);
        filer.writeUInt32(30);
        filer.writeString(L"k");
        filer.writeString(L"c");
        filer.writeInt32(0);
        filer.writeBoolean(false);
        filer.writeInt32(count);
        // One entry and the storage id: fewer items than two entries need.
        filer.writeString(L"one");
        filer.writeBoolean(false);
        filer.writeSoftPointerId(AcDbObjectId::kNull);
        filer.writeSoftOwnershipId(AcDbObjectId::kNull);
        filer.rewind();
        VdDbTreeNode node;
        EXPECT_EQ(node.dwgInFields(&filer), Acad::eFilerError);
        // A refused record must not leave a partly filled list, not even the one entry that is
        // complete.
        EXPECT_EQ(node.count(), 0);
    }
}

TEST_F(VdDbTreeNodeTest, SavesIntoTheDrawingFileAndReadsBack)
{
    TempFolder folder("vd-tree-node");
    const std::filesystem::path file = folder / "tree.vdw";
    {
        AcDbDatabase db;
        const AcDbObjectId rootId = addRoot(db);
        AcDbObjectId branch;
        {
            // The block ends the write open of the root, so that addUnder and the later opens can
            // get at the nodes.
            AcDbObjectPointer<VdDbTreeNode> root(rootId, AcDb::kForWrite);
            root->setNeedSort(1);
            branch = root->create(L"Ветка", L"Подпись ветки", 12, 1);
        }
        const AcDbObjectId style = addUnder(db, branch, L"Стиль", new VdDbLabelSet);
        {
            AcDbObjectPointer<VdDbTreeNode> root(rootId, AcDb::kForWrite);
            // The style is owned by the branch, and the root merely refers to it. After reading,
            // the same object has to be reached from both, with a different kind of entry in each.
            root->setAtReference(L"Ссылка", style);
            // This entry has no object, so it has to be gone from the keys when the file is read
            // back.
            root->setAtReference(L"Пусто", AcDbObjectId::kNull);
        }
        ASSERT_EQ(db.saveAs(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    }
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    AcDbObjectId rootId;
    {
        AcDbDictionary* named = nullptr;
        ASSERT_EQ(read.getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
        named->getAt(L"Styles", rootId);
        named->close();
    }
    AcDbObjectPointer<VdDbTreeNode> root(rootId, AcDb::kForRead);
    ASSERT_EQ(root.openStatus(), Acad::eOk);
    EXPECT_EQ(root->needSort(), 1);
    EXPECT_EQ(keysOf(*root), (std::vector<std::wstring>{L"Ветка", L"Ссылка"}));
    const AcDbObjectId branch = root->at(CString(L"ветка"));
    const AcDbObjectId referenced = root->at(CString(L"ССЫЛКА"));
    // Starts as true, so the check below proves that the call reported a reference.
    bool owned = true;
    root->getObjectReferenceType(referenced, owned);
    EXPECT_FALSE(owned);
    root.close();
    AcDbObjectPointer<VdDbTreeNode> node(branch, AcDb::kForRead);
    ASSERT_EQ(node.openStatus(), Acad::eOk);
    EXPECT_STREQ(node->key(), L"Ветка");
    EXPECT_STREQ(node->caption(), L"Подпись ветки");
    EXPECT_EQ(node->data(), 12);
    EXPECT_EQ(node->ownerId(), rootId);
    // The branch and the root both lead to one object id, so the reference was resolved to the
    // owned style and not to a second copy.
    EXPECT_EQ(node->at(CString(L"стиль")), referenced);
    node.close();
    AcDbObjectPointer<VdDbLabelSet> style(referenced, AcDb::kForRead);
    EXPECT_EQ(style.openStatus(), Acad::eOk);
    EXPECT_EQ(style->ownerId(), branch);
}

// --- Erase and undo ---

bool isErased(const AcDbObjectId& id)
{
    // The last argument lets the open succeed on an erased object. Without it such an object could
    // not be opened, and its state could not be asked. An id that does not open even so counts as
    // not erased.
    AcDbObject* object = nullptr;
    if (acdbOpenAcDbObject(object, id, AcDb::kForRead, true) != Acad::eOk)
        return false;
    // Taken before close(), because the pointer must not be used once the object is closed.
    const bool erased = object->isErased();
    object->close();
    return erased;
}

// Opens the node by id and hands over to the other overload. An erased node is not opened here, so
// it gives an empty list, as does any other failed open.
std::vector<std::wstring> keysOf(const AcDbObjectId& nodeId)
{
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
    return node.openStatus() == Acad::eOk ? keysOf(*node) : std::vector<std::wstring>{};
}

// Erases the object, or brings it back when erasing is false. The open has to accept erased
// objects, otherwise the second use would fail before reaching erase(false). The result is that of
// the open or of the erase itself.
Acad::ErrorStatus eraseObject(const AcDbObjectId& id, bool erasing = true)
{
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(object, id, AcDb::kForWrite, true);
    if (es != Acad::eOk)
        return es;
    es = object->erase(erasing);
    object->close();
    return es;
}

// Builds the drawing shared by the erase tests. The root owns "Ветка" and "Другая". "Ветка" owns a
// style and the node "Внутренняя", which has a style of its own, and it also refers to a style
// that "Другая" owns. Ownership and reference can thus be told apart, and a cascade has two levels
// to pass.
struct Tree
{
    AcDbDatabase db;
    AcDbObjectId root, branch, other, owned, referenced, inner, innerStyle;
    Tree()
    {
        root = addRoot(db);
        {
            AcDbObjectPointer<VdDbTreeNode> node(root, AcDb::kForWrite);
            branch = node->create(L"Ветка", L"", 0, 0);
            other = node->create(L"Другая", L"", 0, 0);
        }
        owned = addUnder(db, branch, L"Стиль", new VdDbLabelSet);
        referenced = addUnder(db, other, L"Чужой", new VdDbLabelSet);
        {
            // Opened a second time, after the styles exist, so the entries of this node come in
            // the order Стиль, Ссылка, Внутренняя. Tests below compare against that order.
            AcDbObjectPointer<VdDbTreeNode> node(branch, AcDb::kForWrite);
            node->setAtReference(L"Ссылка", referenced);
            inner = node->create(L"Внутренняя", L"", 0, 0);
        }
        innerStyle = addUnder(db, inner, L"Глубокий", new VdDbTableStyle);
    }
};

TEST_F(VdDbTreeNodeTest, ErasingANodeErasesWhatItOwnsAndLeavesItsParentsList)
{
    Tree tree;
    ASSERT_EQ(eraseObject(tree.branch), Acad::eOk);
    for (const AcDbObjectId& id : {tree.branch, tree.owned, tree.inner, tree.innerStyle})
        EXPECT_TRUE(isErased(id));
    // The branch merely refers to this style, so erasing the branch must not touch it.
    EXPECT_FALSE(isErased(tree.referenced));
    EXPECT_EQ(keysOf(tree.root), (std::vector<std::wstring>{L"Другая"}));
    // The children keep their entries in the erased nodes: the node erased them itself.
    EXPECT_EQ(keysOf(tree.other), (std::vector<std::wstring>{L"Чужой"}));

    // Unerasing the node has to bring back the two levels below it as well, although just the
    // branch itself is addressed.
    ASSERT_EQ(eraseObject(tree.branch, false), Acad::eOk);
    for (const AcDbObjectId& id : {tree.branch, tree.owned, tree.inner, tree.innerStyle})
        EXPECT_FALSE(isErased(id));
    // Back at the end of the parent's list.
    EXPECT_EQ(keysOf(tree.root), (std::vector<std::wstring>{L"Другая", L"Ветка"}));
    // The branch kept its entries while it was erased, so its own list returns in the old order,
    // with the reference still in the middle.
    EXPECT_EQ(keysOf(tree.branch), (std::vector<std::wstring>{L"Стиль", L"Ссылка", L"Внутренняя"}));
}

// The root's owner is a dictionary and not a tree node, so there is no parent list to update.
// Erasing it has to succeed all the same and pass down to its children.
TEST_F(VdDbTreeNodeTest, ARootOwnedByTheDictionaryOnlyErasesItsChildren)
{
    Tree tree;
    ASSERT_EQ(eraseObject(tree.root), Acad::eOk);
    EXPECT_TRUE(isErased(tree.branch));
    // This style goes because "Другая", which owns it, lies under the root. The reference from the
    // other branch plays no part.
    EXPECT_TRUE(isErased(tree.referenced));
    // The root itself is erased by now, so it is opened with the flag that admits erased objects.
    AcDbObjectPointer<VdDbTreeNode> root(tree.root, AcDb::kForRead, true);
    ASSERT_EQ(root.openStatus(), Acad::eOk);
    EXPECT_EQ(keysOf(*root), (std::vector<std::wstring>{L"Ветка", L"Другая"}));
    AcDbObjectPointer<AcDbDictionary> named(root->ownerId(), AcDb::kForRead);
    EXPECT_EQ(named.openStatus(), Acad::eOk);
}

TEST_F(VdDbTreeNodeTest, UndoOfAnEraseBringsTheEntriesBack)
{
    Tree tree;
    // Both erases go into one group, so a single undo has to restore them together.
    vdhost::beginUndoGroup(&tree.db);
    ASSERT_EQ(eraseObject(tree.branch), Acad::eOk);
    // The style is not reached by the cascade from the branch, so it is erased on its own. That
    // also empties the list of the node that owns it.
    ASSERT_EQ(eraseObject(tree.referenced), Acad::eOk);
    vdhost::endUndoGroup(&tree.db);
    EXPECT_EQ(keysOf(tree.root), (std::vector<std::wstring>{L"Другая"}));
    EXPECT_TRUE(keysOf(tree.other).empty());

    ASSERT_EQ(vdhost::undoLastGroup(&tree.db), Acad::eOk);
    for (const AcDbObjectId& id : {tree.branch, tree.owned, tree.inner, tree.innerStyle, tree.referenced})
        EXPECT_FALSE(isErased(id));
    // Undo puts the entry back in its old place before "Другая". Unerasing by hand, in the test
    // above, appends it at the end.
    EXPECT_EQ(keysOf(tree.root), (std::vector<std::wstring>{L"Ветка", L"Другая"}));
    EXPECT_EQ(keysOf(tree.other), (std::vector<std::wstring>{L"Чужой"}));
    EXPECT_EQ(keysOf(tree.branch), (std::vector<std::wstring>{L"Стиль", L"Ссылка", L"Внутренняя"}));

    // Redo has to repeat the whole effect: the cascade down to the innermost style and the removal
    // from the parent's list.
    ASSERT_EQ(vdhost::redoLastGroup(&tree.db), Acad::eOk);
    EXPECT_TRUE(isErased(tree.innerStyle));
    EXPECT_EQ(keysOf(tree.root), (std::vector<std::wstring>{L"Другая"}));
}
} // namespace
} // namespace vdDbTreeNodeTest
