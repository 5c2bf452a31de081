// The geology object manager: the tree root made once, the walks from the sites to their
// objects (kind 0 replaces the caller's array, the others append), a drawing without the root
// or without sites, and the redraw pass.

#include "GeologyTestSupport.h"

#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElementStyle.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbTreeNode.h"
#include "VdGoObjectManager.h"
#include "vdstProductFunctions.h"

#include "db/AcDbDatabaseReactor.h"
#include "rx/AcRxDynamicLinker.h"

#include <algorithm>

namespace vdGoObjectManagerTest
{
class ObjectManagerTest : public GeologyTest
{
protected:
    // The drawing load gives the drawing its trees (the objects root among them).
    void SetUp() override
    {
        GeologyTest::SetUp();
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    }

    // Enters the site into the geology root, as the objects tree lists sites.
    void listSite(const AcDbObjectId& site, const wchar_t* key) const
    {
        AcDbObjectPointer<VdDbTreeNode> root(manager.root(db), AcDb::kForWrite);
        ASSERT_EQ(root.openStatus(), Acad::eOk);
        root->setAtReference(key, site);
    }

    VdGoObjectManager manager;
};

TEST_F(ObjectManagerTest, TheRootIsMadeOnceUnderTheObjectsRoot)
{
    // The load made the root; taken away again, the drawing has none.
    {
        AcDbObjectPointer<VdDbTreeNode> objects(vdstGetObjectsRoot(db), AcDb::kForWrite);
        ASSERT_EQ(objects.openStatus(), Acad::eOk);
        const AcDbObjectId loaded = objects->at(CString(L"Geology_Root"));
        ASSERT_FALSE(loaded.isNull());
        objects->remove(CString(L"Geology_Root"));
        AcDbObjectPointer<VdDbTreeNode> node(loaded, AcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        node->erase();
    }
    AcDbObjectIdArray ids;
    ids.append(db->modelSpaceId());
    EXPECT_TRUE(manager.root(db).isNull());
    EXPECT_EQ(manager.getObjectArray(VdGo::kObjectSite, ids, db), 0);
    EXPECT_EQ(ids.length(), 1);
    ASSERT_EQ(manager.createDatabase(db), 1);
    const AcDbObjectId root = manager.root(db);
    ASSERT_FALSE(root.isNull());
    ASSERT_EQ(manager.createDatabase(db), 1);
    EXPECT_EQ(manager.root(db), root);
    AcDbObjectPointer<VdDbTreeNode> objects(vdstGetObjectsRoot(db), AcDb::kForRead);
    int found = 0;
    for (int i = 0; i < objects->count(); ++i)
    {
        CString key;
        AcDbObjectId id;
        objects->at(i, key, id);
        found += key == L"Geology_Root" ? 1 : 0;
    }
    EXPECT_EQ(found, 1);
    AcDbObjectPointer<VdDbTreeNode> node(root, AcDb::kForRead);
    EXPECT_EQ(node->data(), 1);
    EXPECT_STREQ(node->caption(), L"Geology_Root");
    // No sites yet: nothing to walk.
    EXPECT_EQ(manager.getObjectArray(VdGo::kObjectBorehole, ids, db), 0);
    EXPECT_EQ(ids.length(), 1);
}

TEST_F(ObjectManagerTest, WalksFromTheSitesToTheirObjects)
{
    ASSERT_EQ(manager.createDatabase(db), 1);
    const AcDbObjectId first = addSite(L"1");
    const AcDbObjectId second = addSite(L"2");
    listSite(first, L"1");
    listSite(second, L"2");
    const AcDbObjectId element = addElement(first, L"1");
    const AcDbObjectId a = addBorehole(first, L"A", AcGePoint3d());
    const AcDbObjectId b = addBorehole(second, L"B", AcGePoint3d());
    const AcDbObjectId view = addElement(AcDbObjectId::kNull, L"Колонка");
    {
        AcDbObjectPointer<VdDbGeologyBorehole> open(b, AcDb::kForWrite);
        open->viewAppend(view);
    }
    AcDbObjectIdArray ids;
    ids.append(db->modelSpaceId());
    ASSERT_EQ(manager.getObjectArray(VdGo::kObjectBorehole, ids, db), 1);
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[1], a);
    EXPECT_EQ(ids[2], b);
    ASSERT_EQ(manager.getObjectArray(VdGo::kObjectSite, ids, db), 1);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], first);
    ids.setLogicalLength(0);
    ASSERT_EQ(manager.getObjectArray(VdGo::kObjectElement, ids, db), 1);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], element);
    ids.setLogicalLength(0);
    ASSERT_EQ(manager.getObjectArray(VdGo::kObjectBoreholeView, ids, db), 1);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], view);
    // Kind 8 lists the extended data, kind 6 the sections they name (not the null ones).
    auto* data = new VdDbGeologyExtendedData(second, AcDbObjectId::kNull);
    data->setSecionId(view);
    const AcDbObjectId withSection = addToModelSpace(data);
    const AcDbObjectId withoutSection =
        addToModelSpace(new VdDbGeologyExtendedData(second, AcDbObjectId::kNull));
    for (const AcDbObjectId& id : {withSection, withoutSection})
    {
        AcDbObjectPointer<VdDbGeologyExtendedData> open(id, AcDb::kForWrite);
        open->updateReferences();
    }
    ids.setLogicalLength(0);
    ASSERT_EQ(manager.getObjectArray(VdGo::kObjectExtendedData, ids, db), 1);
    EXPECT_EQ(ids.length(), 2);
    ids.setLogicalLength(0);
    ASSERT_EQ(manager.getObjectArray(VdGo::kObjectSection, ids, db), 1);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], view);
    ids.setLogicalLength(0);
    EXPECT_EQ(manager.getObjectArray(VdGo::kObjectAquifer, ids, db), 1);
    EXPECT_EQ(ids.length(), 0);
    EXPECT_EQ(manager.getObjectArray(static_cast<VdGo::ObjectType>(42), ids, db), 1);
    EXPECT_EQ(ids.length(), 0);

    // The redraw pass marks every entity of the kind modified.
    manager.updateObjects(VdGo::kObjectBorehole, db);
    manager.updateObjects(VdGo::kObjectSection, db);
}

// Records the objects the database reports as modified.
class ModifiedRecorder : public AcDbDatabaseReactor
{
public:
    void objectModified(const AcDbDatabase* /*db*/, const AcDbObject* object) override
    {
        modified.push_back(object->objectId());
    }
    bool holds(const AcDbObjectId& id) const
    {
        return std::find(modified.begin(), modified.end(), id) != modified.end();
    }
    std::vector<AcDbObjectId> modified;
};

// A style or class that something refers to redraws the geology objects drawn with it: the
// element style its elements, the ground class the borehole views; one nothing refers to
// redraws nothing.
TEST_F(ObjectManagerTest, ReferencedStylesRedrawTheirObjects)
{
    ASSERT_EQ(manager.createDatabase(db), 1);
    const AcDbObjectId site = addSite(L"1");
    listSite(site, L"1");
    const AcDbObjectId style = addObject(new VdDbGeologyElementStyle);
    const AcDbObjectId ground = addObject(new VdDbGeologyClassGround);
    const AcDbObjectId element = addElement(site, L"1");
    const AcDbObjectId view = addElement(AcDbObjectId::kNull, L"Колонка");
    const AcDbObjectId borehole = addBorehole(site, L"С-1", AcGePoint3d());
    {
        AcDbObjectPointer<VdDbGeologyBorehole> open(borehole, AcDb::kForWrite);
        open->viewAppend(view);
    }
    ModifiedRecorder recorder;
    db->addReactor(&recorder);
    const auto update = [&](const AcDbObjectId& id)
    {
        recorder.modified.clear();
        AcDbObjectPointer<VdDbStyleObject> open(id, AcDb::kForRead);
        open->referenceUpdate();
    };
    update(style);
    update(ground);
    EXPECT_FALSE(recorder.holds(element));
    EXPECT_FALSE(recorder.holds(view));
    {
        AcDbObjectPointer<VdDbGeologyElement> open(element, AcDb::kForWrite);
        open->setStyleId(style);
        open->setGroundMain(ground);
    }
    update(style);
    EXPECT_TRUE(recorder.holds(element));
    update(ground);
    EXPECT_TRUE(recorder.holds(view));
    EXPECT_FALSE(recorder.holds(element));
    db->removeReactor(&recorder);
}
} // namespace vdGoObjectManagerTest
