// The object manager's corridor surface names (prefix, separator, the alignment's name and the
// description's) and its legacy surface descriptions: found by name without case through
// nested tree nodes in entry order, listed across the alignments, erased, and added to the
// drawing beside the corridor dictionary.

#include "CorridorLoadTest.h"

#include "VdCrObjectManager.h"
#include "VdDbCorridorData.h"
#include "VdDbCorridorSurfaceDesc.h"
#include "VdDbSettingsCorridor.h"
#include "VdRsCorridorSurfaceDescription.h"
#include "vdcrFunctions.h"

#include "db/AcDbDictionary.h"

#include <memory>
#include <vector>

namespace vdCrObjectManagerSurfacesTest
{
namespace
{
class SurfacesTest : public CorridorLoadTest
{
protected:
    // A legacy description in the drawing under the key of the tree node.
    AcDbObjectId addLegacy(const AcDbObjectId& node, const wchar_t* key)
    {
        auto* made = new VdDbCorridorSurfaceDesc;
        made->setName(key);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, made), Acad::eOk);
        made->close();
        AcDbObjectPointer<VdDbTreeNode> open(node, AcDb::kForWrite);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        open->setAt(key, id);
        return id;
    }

    // The road's legacy tree root.
    AcDbObjectId treeOf(const Road& road)
    {
        AcDbObjectPointer<VdDbAlignment> alignment(road.alignment, AcDb::kForWrite);
        alignment->createCorridorSurfaceDescTreeRoot(db);
        return alignment->idCorridorSurfaceDescTree();
    }

    static AcDbObjectId child(const AcDbObjectId& node, const wchar_t* key)
    {
        AcDbObjectPointer<VdDbTreeNode> open(node, AcDb::kForWrite);
        return open->create(key, key, 0, 0);
    }
};

TEST_F(SurfacesTest, TheSurfaceNameJoinsPrefixAlignmentAndDescriptionBySeparators)
{
    const Road road = addRoad(100.0, L"Трасса 1");
    VdDbCorridorData data(road.alignment, 0);
    VdRsCorridorSurfaceDescription* description = data.surfaceDescriptionAt(data.createSurfaceDescription());
    description->setName(L"Верх");
    VdCrObjectManager* manager = vdcrObjectManager();
    // Without settings: the description's own name.
    EXPECT_STREQ(manager->formatSurfaceName(*description), L"Верх");
    addSettings();
    struct Case
    {
        const wchar_t* prefix;
        const wchar_t* separator;
        const wchar_t* name;
    };
    for (const Case& c : {Case{L"Поверхность", L"_", L"Поверхность_Трасса 1_Верх"},
                          Case{L"", L" - ", L" - Трасса 1 - Верх"}, Case{L"П", L"", L"ПТрасса 1Верх"}})
    {
        VdDbSettingsCorridor* settings = vdcrOpenCorridorSettings(AcDb::kForWrite);
        ASSERT_NE(settings, nullptr);
        settings->setSurfaceNamePrefix(c.prefix);
        settings->setSurfaceNameSeparator(c.separator);
        settings->close();
        EXPECT_STREQ(manager->formatSurfaceName(*description), c.name);
    }
    // An alignment that does not open: the description's own name.
    data.setAlignmentId(AcDbObjectId::kNull);
    EXPECT_STREQ(manager->formatSurfaceName(*description), L"Верх");
}

TEST_F(SurfacesTest, LegacyDescriptionsAreFoundByNameThroughNestedNodesAndListed)
{
    const Road first = addRoad(100.0, L"Первая");
    const Road second = addRoad(100.0, L"Вторая");
    addRoad(100.0, L"Без дерева");
    const AcDbObjectId root = treeOf(first);
    const AcDbObjectId groupA = child(root, L"Группа А");
    const AcDbObjectId groupB = child(root, L"Группа Б");
    const AcDbObjectId inA = addLegacy(groupA, L"Верх");
    const AcDbObjectId inB = addLegacy(groupB, L"Верх");
    const AcDbObjectId slope = addLegacy(groupB, L"Откос");
    const AcDbObjectId top = addLegacy(root, L"Низ");
    const AcDbObjectId other = addLegacy(treeOf(second), L"Дно");

    VdCrObjectManager* manager = vdcrObjectManager();
    // Nested nodes in entry order, keys without case; a key naming a node is no description.
    EXPECT_EQ(manager->getSurfaceDescription(L"верх"), inA);
    EXPECT_EQ(manager->getSurfaceDescription(L"ОТКОС"), slope);
    EXPECT_EQ(manager->getSurfaceDescription(L"Низ"), top);
    EXPECT_EQ(manager->getSurfaceDescription(L"Дно"), other);
    EXPECT_TRUE(manager->getSurfaceDescription(L"Группа А").isNull());
    EXPECT_TRUE(manager->getSurfaceDescription(L"Нет").isNull());

    AcDbObjectIdArray ids;
    ids.append(first.alignment);
    manager->getSurfaceDescriptionArray(ids);
    EXPECT_EQ(std::vector<AcDbObjectId>(ids.begin(), ids.end()),
              (std::vector<AcDbObjectId>{inA, inB, slope, top, other}));

    EXPECT_EQ(manager->removeSurfaceDescription(L"ВЕРХ"), 0);
    EXPECT_TRUE(inA.isErased());
    EXPECT_FALSE(inB.isErased());
    EXPECT_EQ(manager->removeSurfaceDescription(L"Нет"), 0);
}

TEST_F(SurfacesTest, ANewLegacyDescriptionJoinsTheDrawingOfTheCorridorDictionary)
{
    VdCrObjectManager* manager = vdcrObjectManager();
    auto refused = std::make_unique<VdDbCorridorSurfaceDesc>();
    // No corridor dictionary yet: the description stays the caller's.
    EXPECT_TRUE(manager->vddbAppendSurfaceDescription(refused.get(), db).isNull());
    EXPECT_TRUE(refused->objectId().isNull());
    ASSERT_EQ(manager->createDatabase(db), 1);
    auto* made = new VdDbCorridorSurfaceDesc;
    const AcDbObjectId id = manager->vddbAppendSurfaceDescription(made, db);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(id.database(), db);
    AcDbObjectPointer<AcDbDictionary> corridor(manager->root(db), AcDb::kForRead);
    ASSERT_EQ(corridor.openStatus(), Acad::eOk);
    EXPECT_EQ(corridor->numEntries(), 1); // the assemblies node only
    AcDbObjectPointer<VdDbCorridorSurfaceDesc> open(id, AcDb::kForRead);
    EXPECT_EQ(open.openStatus(), Acad::eOk);
}
} // namespace
} // namespace vdCrObjectManagerSurfacesTest
