// The volumes module's style folder: "Material_Set" made once at the end of the corridor root,
// the kinds of objects by key and exact class, the kind names, and a corridor root that is
// missing or does not open skipping the step (no abort).

#include "VolumeRoadTest.h"

#include "AbortRecorder.h"

#include "VdDbVolumeComputeMaterials.h"
#include "VdDbVolumeMaterialSet.h"
#include "VdVlStyleManager.h"
#include "vdvlFunctions.h"

#include "VdCrStyleManager.h"
#include "VdDbTreeNode.h"

#include "db/AcDbDictionary.h"
#include "db/AcDbObjectPointer.h"

#include <memory>

namespace vdVlStyleManagerTest
{
namespace
{
// The tests check how the volumes style manager adds its folder to a root it shares with the
// corridors module, and how it tells kinds of objects apart. Each test starts with the folder
// already made, since SetUp calls createDatabase after the base fixture has prepared the drawing.
// The tests then compare the manager's answers with the nodes opened directly. The root is held
// open for write only in short blocks, because the manager has to open it too and answers with 0
// or a null id when it cannot.
class VdVlStyleManagerTest : public VolumeRoadTest
{
protected:
    void SetUp() override
    {
        VolumeRoadTest::SetUp();
        ASSERT_NE(vdvlStyleManager(), nullptr);
        ASSERT_EQ(styles().createDatabase(db), 1);
    }

    VdVlStyleManager& styles() const { return *vdvlStyleManager(); }

    // A database object owned by the corridor root under the key, for styleType by id.
    AcDbObjectId ownedByCorridorRoot(const wchar_t* key, AcDbObject* object) const
    {
        // The object goes into the database first, which gives it the id, and is closed before
        // that id is entered in the root. Left open, it could not be opened later by styleType.
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, object), Acad::eOk);
        object->close();
        AcDbObjectPointer<VdDbTreeNode> root(styles().root(db), AcDb::kForWrite);
        EXPECT_EQ(root.openStatus(), Acad::eOk);
        if (root.openStatus() == Acad::eOk)
            root->setAt(key, id);
        return id;
    }

    static std::unique_ptr<VdDbTreeNode> node(const wchar_t* key)
    {
        // The node stays outside any database, so the unique_ptr is its owner and deletes it when
        // the test is done with it.
        auto made = std::make_unique<VdDbTreeNode>(key, 0);
        made->setKey(key);
        return made;
    }
};

TEST_F(VdVlStyleManagerTest, TheFolderIsMadeOnceAtTheEndOfTheCorridorRoot)
{
    const AcDbObjectId rootId = styles().root(db);
    ASSERT_FALSE(rootId.isNull());
    // Both modules answer with the same root: the volumes module has none of its own and only adds
    // to the corridors' one.
    EXPECT_EQ(rootId, vdcrStyleManager()->root(db));
    EXPECT_EQ(styles().styleRoot(VdVl::kStyleVolumeRoot, db), rootId);
    const AcDbObjectId folder = styles().styleRoot(VdVl::kStyleMaterialSet, db);
    ASSERT_FALSE(folder.isNull());
    // Declared outside the block because the count is compared again after the second
    // createDatabase, by which time the root must be closed.
    int entries = 0;
    {
        AcDbObjectPointer<VdDbTreeNode> root(rootId, AcDb::kForRead);
        ASSERT_EQ(root.openStatus(), Acad::eOk);
        entries = root->count();
        // The last index is the count less one, so with 5 entries the folder would be at 4. The
        // root is not marked for sorting while the folder itself is.
        EXPECT_EQ(root->at(entries - 1), folder);
        EXPECT_EQ(root->needSort(), 0);
        AcDbObjectPointer<VdDbTreeNode> made(folder, AcDb::kForRead);
        ASSERT_EQ(made.openStatus(), Acad::eOk);
        EXPECT_EQ(made->key(), CString(L"Material_Set"));
        EXPECT_EQ(made->caption(), CString(L"Набор материалов"));
        EXPECT_EQ(made->data(), 0);
        EXPECT_EQ(made->needSort(), 1);
    }
    // Made again (a second load of the drawing): the same folder, nothing added.
    EXPECT_EQ(styles().createDatabase(db), 1);
    EXPECT_EQ(styles().styleRoot(VdVl::kStyleMaterialSet, db), folder);
    AcDbObjectPointer<VdDbTreeNode> root(rootId, AcDb::kForRead);
    EXPECT_EQ(root->count(), entries);
}

TEST_F(VdVlStyleManagerTest, KindsFollowTheKeyOfANodeAndTheExactClassOfAnObject)
{
    // The cast picks the overload taking a pointer; a bare nullptr would not say which one is
    // meant.
    EXPECT_EQ(styles().styleType(static_cast<const AcDbObject*>(nullptr)), VdVl::kStyleNone);
    EXPECT_EQ(styles().styleType(AcDbObjectId::kNull), VdVl::kStyleNone);
    EXPECT_EQ(styles().styleType(styles().styleRoot(VdVl::kStyleMaterialSet, db)), VdVl::kStyleMaterialSet);
    // The shared root has no kind of its own here, although styleRoot gives it out for
    // kStyleVolumeRoot: the kind follows from the node's key.
    EXPECT_EQ(styles().styleType(styles().root(db)), VdVl::kStyleNone);

    struct Row
    {
        const wchar_t* key;
        VdVl::StyleType expected;
    };
    // Keys compare with case.
    for (const Row& row :
         {Row{L"Material_Set", VdVl::kStyleMaterialSet}, Row{L"material_set", VdVl::kStyleNone},
          Row{L"Volume_root", VdVl::kStyleVolumeRoot}, Row{L"VOLUME_ROOT", VdVl::kStyleNone},
          Row{L"Corridor_root", VdVl::kStyleNone}})
        EXPECT_EQ(styles().styleType(node(row.key).get()), row.expected) << std::wstring(row.key);

    // These objects are never added to a database. Given a pointer, the manager needs only the
    // class to decide.
    const VdDbVolumeComputeMaterials compute;
    const VdDbVolumeMaterialSet set;
    const AcDbDictionary dictionary;
    EXPECT_EQ(styles().styleType(&compute), VdVl::kStyleComputeMaterials);
    EXPECT_EQ(styles().styleType(&set), VdVl::kStyleMaterialSet);
    EXPECT_EQ(styles().styleType(&dictionary), VdVl::kStyleNone);
    // By id: the object opened for read.
    EXPECT_EQ(styles().styleType(ownedByCorridorRoot(L"Набор", new VdDbVolumeMaterialSet)),
              VdVl::kStyleMaterialSet);
    EXPECT_EQ(styles().styleType(ownedByCorridorRoot(L"Объёмы", new VdDbVolumeComputeMaterials)),
              VdVl::kStyleComputeMaterials);
}

TEST_F(VdVlStyleManagerTest, NamesStandardStylesAndRootsOfEachKind)
{
    EXPECT_EQ(styles().styleTypeString(VdVl::kStyleMaterialSet), CString(L"Набор материалов"));
    for (const VdVl::StyleType type :
         {VdVl::kStyleNone, VdVl::kStyleVolumeRoot, VdVl::kStyleComputeMaterials})
    {
        EXPECT_EQ(styles().styleTypeString(type), CString(L"Неизвестный стиль")) << type;
        EXPECT_TRUE(styles().styleHelpTheme(type).IsEmpty());
    }
    EXPECT_TRUE(styles().styleHelpTheme(VdVl::kStyleMaterialSet).IsEmpty());
    // Compute objects are recognised as a kind but have no style folder, so their root is null,
    // and below their standard style is too.
    EXPECT_TRUE(styles().styleRoot(VdVl::kStyleComputeMaterials, db).isNull());
    EXPECT_TRUE(styles().styleRoot(VdVl::kStyleNone, db).isNull());

    // The folder has no standard style until one is entered under "Стандартный".
    EXPECT_TRUE(styles().styleStandard(VdVl::kStyleMaterialSet, db).isNull());
    auto* standard = new VdDbVolumeMaterialSet;
    AcDbObjectId standardId;
    ASSERT_EQ(db->addAcDbObject(standardId, standard), Acad::eOk);
    // Closed before it is entered, so that only its id is in play from here on.
    standard->close();
    {
        AcDbObjectPointer<VdDbTreeNode> folder(styles().styleRoot(VdVl::kStyleMaterialSet, db),
                                               AcDb::kForWrite);
        ASSERT_EQ(folder.openStatus(), Acad::eOk);
        // The block closes the folder after this entry; the manager has to open it to find the
        // standard style.
        folder->setAt(L"Стандартный", standardId);
    }
    EXPECT_EQ(styles().styleStandard(VdVl::kStyleMaterialSet, db), standardId);
    EXPECT_TRUE(styles().styleStandard(VdVl::kStyleComputeMaterials, db).isNull());
}

// The corridor root open for write elsewhere, then gone from the styles: every step is skipped
// with 0 or a null id and nothing aborts.
TEST_F(VdVlStyleManagerTest, ACorridorRootThatDoesNotOpenSkipsTheStep)
{
    // Stays in place for the whole test, so the check at the end covers both the held and the
    // erased root.
    AbortRecorder aborts;
    // Taken while the root is still there, because the manager gives a null id once it is erased.
    const AcDbObjectId rootId = styles().root(db);
    {
        AcDbObjectPointer<VdDbTreeNode> held(rootId, AcDb::kForWrite);
        ASSERT_EQ(held.openStatus(), Acad::eOk);
        // The folder already exists, yet the answer is 0: the manager has to open the root even to
        // find that nothing needs adding.
        EXPECT_EQ(styles().createDatabase(db), 0);
        EXPECT_TRUE(styles().styleRoot(VdVl::kStyleMaterialSet, db).isNull());
        EXPECT_TRUE(styles().styleStandard(VdVl::kStyleMaterialSet, db).isNull());
        EXPECT_TRUE(styles().styleStandard(VdVl::kStyleVolumeRoot, db).isNull());
    }
    {
        AcDbObjectPointer<VdDbTreeNode> root(rootId, AcDb::kForWrite);
        ASSERT_EQ(root.openStatus(), Acad::eOk);
        // Erased through its own pointer, which the block then closes. From there on the lookup
        // finds no root at all, a different case from one that exists but is held.
        ASSERT_EQ(root->erase(), Acad::eOk);
    }
    EXPECT_TRUE(styles().root(db).isNull());
    EXPECT_EQ(styles().createDatabase(db), 0);
    EXPECT_TRUE(styles().styleRoot(VdVl::kStyleMaterialSet, db).isNull());
    EXPECT_TRUE(styles().styleStandard(VdVl::kStyleMaterialSet, db).isNull());
    EXPECT_TRUE(aborts.messages().empty());
}
} // namespace
} // namespace vdVlStyleManagerTest
