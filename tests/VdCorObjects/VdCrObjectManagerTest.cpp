// The corridor object tree and the name tests: the tree "Vardino"/"Corridor"/"CorridorAssembly"
// made once, assemblies entered, renamed and removed by trimmed name, kinds without a node
// refused; unique names among assemblies without regard to case (as the tree keys them) and
// among one assembly's subassemblies with case; the settings-based answers with and without
// settings (no abort).

#include "CorridorDrawingTest.h"

#include "VdCrObjectManager.h"
#include "VdDbAssembly.h"
#include "VdDbSubassembly.h"
#include "VdRsAssemblyGroup.h"
#include "VdRsAssemblyOffset.h"
#include "vdcrFunctions.h"

#include "AbortRecorder.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbObjectPointer.h"
#include "ed/acedRedraw.h"

#include <vector>

namespace vdCrObjectManagerTest
{
namespace
{
class ObjectManagerTest : public CorridorDrawingTest
{
protected:
    void SetUp() override
    {
        CorridorDrawingTest::SetUp();
        ASSERT_NE(vdcrObjectManager(), nullptr);
        ASSERT_EQ(manager().createDatabase(db), 1);
    }

    VdCrObjectManager& manager() const { return *vdcrObjectManager(); }

    // An assembly of that name entered in the tree.
    AcDbObjectId assembly(const wchar_t* name) const
    {
        auto* made = new VdDbAssembly;
        made->setNameWithoutCheck(name);
        const AcDbObjectId id = addToModelSpace(made);
        EXPECT_EQ(manager().addObject(VdCr::kObjectAssembly, name, id, db), 1);
        return id;
    }

    std::vector<AcDbObjectId> assemblies() const
    {
        AcDbObjectIdArray ids;
        manager().getObjectArray(VdCr::kObjectAssembly, ids, db);
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    }
};
} // namespace

TEST_F(ObjectManagerTest, TreeIsMadeOnceUnderTheProductDictionary)
{
    const AcDbObjectId corridor = manager().root(db);
    ASSERT_FALSE(corridor.isNull());
    const AcDbObjectId node = manager().root(VdCr::kObjectAssembly, db);
    ASSERT_FALSE(node.isNull());
    {
        AcDbObjectPointer<VdDbTreeNode> open(node, AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        EXPECT_EQ(open->caption(), CString(L"CorridorAssembly"));
        EXPECT_EQ(open->data(), 0);
    }
    {
        AcDbObjectPointer<AcDbDictionary> named(db->namedObjectsDictionaryId(), AcDb::kForRead);
        AcDbObjectId product;
        ASSERT_EQ(named->getAt(L"Vardino", product), Acad::eOk);
        AcDbObjectPointer<AcDbDictionary> productOpen(product, AcDb::kForRead);
        AcDbObjectId found;
        ASSERT_EQ(productOpen->getAt(L"Corridor", found), Acad::eOk);
        EXPECT_EQ(found, corridor);
    }
    // Made again: the same node, nothing doubled.
    EXPECT_EQ(manager().createDatabase(db), 1);
    EXPECT_EQ(manager().root(VdCr::kObjectAssembly, db), node);
    for (const VdCr::ObjectType kind : {VdCr::kObjectSubassembly, VdCr::kObjectRedSection, VdCr::kObjectNone,
                                        VdCr::kObjectVolumeMaterialSection})
        EXPECT_TRUE(manager().root(kind, db).isNull()) << kind;
}

TEST_F(ObjectManagerTest, EntriesAreAddedRenamedAndRemovedByTrimmedName)
{
    const AcDbObjectId a = assembly(L"  Дорога ");
    const AcDbObjectId b = assembly(L"Съезд");
    {
        AcDbObjectPointer<VdDbTreeNode> node(manager().root(VdCr::kObjectAssembly, db), AcDb::kForRead);
        EXPECT_EQ(node->at(CString(L"Дорога")), a);
    }
    EXPECT_EQ(assemblies(), (std::vector<AcDbObjectId>{a, b}));
    // Equal without case: nothing to do; a taken or a missing key: refused.
    EXPECT_EQ(manager().renameObject(VdCr::kObjectAssembly, L"Дорога", L"ДОРОГА", db), 1);
    EXPECT_EQ(manager().renameObject(VdCr::kObjectAssembly, L"Дорога", L"съезд", db), 0);
    EXPECT_EQ(manager().renameObject(VdCr::kObjectAssembly, L"Нет", L"Другое", db), 0);
    EXPECT_EQ(manager().renameObject(VdCr::kObjectAssembly, L"Дорога", L"Трасса", db), 1);
    {
        AcDbObjectPointer<VdDbTreeNode> node(manager().root(VdCr::kObjectAssembly, db), AcDb::kForRead);
        EXPECT_EQ(node->at(CString(L"Трасса")), a);
        EXPECT_EQ(node->isKeyExist(L"Дорога"), 0);
    }
    // The assembly's own name, compared without case and untrimmed.
    EXPECT_EQ(manager().getAssembly(L"  ДОРОГА ", db), a);
    EXPECT_TRUE(manager().getAssembly(L"Дорога", db).isNull());
    // Kinds without a node store nothing.
    EXPECT_EQ(manager().addObject(VdCr::kObjectRedSection, L"Сечение", a, db), 0);
    EXPECT_EQ(manager().removeObject(VdCr::kObjectRedSection, a, db), 0);
    EXPECT_EQ(manager().renameObject(VdCr::kObjectRedSection, L"x", L"y", db), 0);
    EXPECT_EQ(manager().removeObject(VdCr::kObjectAssembly, a, db), 1);
    EXPECT_EQ(assemblies(), (std::vector<AcDbObjectId>{b}));
    // Regenerating the assemblies updates each entity of the tree, then the display once.
    vdhost::clearRedrawRequests();
    manager().updateObjects(VdCr::kObjectAssembly, db);
    EXPECT_EQ(vdhost::updatedEntities(), (std::vector<AcDbObjectId>{b}));
    EXPECT_EQ(vdhost::displayUpdateCount(), 1);
    // Kind 3 collects nothing and answers whether the array holds anything.
    AcDbObjectIdArray ids;
    EXPECT_EQ(manager().getObjectArray(VdCr::kObjectNone, ids, db), 0);
    ids.append(a);
    EXPECT_EQ(manager().getObjectArray(VdCr::kObjectNone, ids, db), 1);
    EXPECT_EQ(ids.length(), 1);
}

// Mended: assemblies compare without case as the tree's keys do, and the keys count, so "a"
// beside "A" gets a number and no entry of the tree is replaced.
TEST_F(ObjectManagerTest, AssemblyNamesAreUniqueWithoutRegardToCase)
{
    assembly(L"A");
    assembly(L"Дорога");
    assembly(L"Дорога (1)");
    // An assembly whose tree key is not its name: the key is taken all the same.
    auto* renamed = new VdDbAssembly;
    renamed->setNameWithoutCheck(L"Имя");
    ASSERT_EQ(manager().addObject(VdCr::kObjectAssembly, L"Ключ", addToModelSpace(renamed), db), 1);
    const struct
    {
        const wchar_t* given;
        int makeUnique;
        int answer;
        const wchar_t* written;
    } cases[] = {
        {L"a", 1, 0, L"a (1)"},          {L"a", 0, 1, L"a"},
        {L"дорога", 1, 0, L"дорога (2)"}, {L"  Новая ", 1, 0, L"Новая"},
        {L"  Новая ", 0, 0, L"  Новая "}, {L" A ", 1, 0, L" A  (1)"},
        {L"ключ", 1, 0, L"ключ (1)"},     {L"Имя", 0, 1, L"Имя"},
    };
    for (const auto& row : cases)
    {
        CString name = row.given;
        EXPECT_EQ(manager().isObjectExist(VdCr::kObjectAssembly, name, row.makeUnique), row.answer)
            << CString(row.given).toUtf8();
        EXPECT_EQ(name, CString(row.written)) << CString(row.given).toUtf8();
    }
}

// One assembly's subassemblies compare with case; an assembly that does not open answers 1.
TEST_F(ObjectManagerTest, SubassemblyNamesAreUniqueWithinTheirAssemblyWithCase)
{
    auto* made = new VdDbAssembly;
    auto* group = new VdRsAssemblyGroup;
    for (const wchar_t* name : {L"Полоса", L"Полоса (1)", L"Обочина"})
    {
        auto* subassembly = new VdDbSubassembly;
        subassembly->setName(name);
        group->addSubassemblyId(addToModelSpace(subassembly));
    }
    made->offsetAt(0)->addGroup(group);
    const AcDbObjectId id = addToModelSpace(made);
    const struct
    {
        const wchar_t* given;
        int makeUnique;
        int answer;
        const wchar_t* written;
    } cases[] = {
        {L"Полоса", 1, 0, L"Полоса (2)"}, {L"полоса", 1, 0, L"полоса"}, {L"Обочина", 0, 1, L"Обочина"},
        {L" Откос ", 1, 0, L"Откос"},
    };
    for (const auto& row : cases)
    {
        CString name = row.given;
        EXPECT_EQ(manager().isSubassemblyExist(id, name, row.makeUnique), row.answer) << CString(row.given).toUtf8();
        EXPECT_EQ(name, CString(row.written)) << CString(row.given).toUtf8();
    }
    CString name = L"Полоса";
    EXPECT_EQ(manager().isSubassemblyExist(AcDbObjectId::kNull, name, 1), 1);
    EXPECT_EQ(name, CString(L"Полоса"));
    AcDbObjectIdArray members;
    EXPECT_EQ(manager().getSubassemblyArray(members, db), 0); // not in the tree
    manager().addObject(VdCr::kObjectAssembly, L"С полосами", id, db);
    EXPECT_EQ(manager().getSubassemblyArray(members, db), 1);
    EXPECT_EQ(members.length(), 3);
}

// Mended: without corridor settings the layer is "" (no abort); the tooltip answers fall back
// to 0 and 2. With settings, subassemblies and assemblies share the construction layer.
TEST_F(ObjectManagerTest, SettingsAnswersFallBackWithoutSettings)
{
    AbortRecorder aborts;
    for (const VdCr::ObjectType kind : {VdCr::kObjectSubassembly, VdCr::kObjectAssembly, VdCr::kObjectRedSection})
    {
        EXPECT_TRUE(manager().objectLayer(kind).IsEmpty()) << kind;
        EXPECT_EQ(manager().objectShowTooltip(kind), 0) << kind;
        EXPECT_EQ(manager().objectMaxTooltipStrings(kind), 2) << kind;
    }
    EXPECT_TRUE(aborts.messages().empty());

    const AcDbObjectId settingsId = addSettings();
    {
        AcDbObjectPointer<VdDbSettingsCorridor> settings(settingsId, AcDb::kForWrite);
        settings->setLayerName(VdCr::kObjectAssembly, L"Конструкции");
        settings->setLayerName(VdCr::kObjectRedSection, L"Сечения");
        settings->setShowSubassemblyTooltip(1);
        settings->setShowRedSectionTooltip(0);
        settings->setNumMaxSubassemblyStrings(5);
        settings->setNumMaxRedSectionStrings(7);
    }
    EXPECT_EQ(manager().objectLayer(VdCr::kObjectSubassembly), CString(L"Конструкции"));
    EXPECT_EQ(manager().objectLayer(VdCr::kObjectAssembly), CString(L"Конструкции"));
    EXPECT_EQ(manager().objectLayer(VdCr::kObjectRedSection), CString(L"Сечения"));
    EXPECT_TRUE(manager().objectLayer(VdCr::kObjectNone).IsEmpty());
    EXPECT_EQ(manager().objectShowTooltip(VdCr::kObjectSubassembly), 1);
    EXPECT_EQ(manager().objectShowTooltip(VdCr::kObjectRedSection), 0);
    EXPECT_EQ(manager().objectShowTooltip(VdCr::kObjectAssembly), 0);
    EXPECT_EQ(manager().objectMaxTooltipStrings(VdCr::kObjectSubassembly), 5);
    EXPECT_EQ(manager().objectMaxTooltipStrings(VdCr::kObjectRedSection), 7);
    EXPECT_EQ(manager().objectMaxTooltipStrings(VdCr::kObjectAssembly), 2);
}
} // namespace vdCrObjectManagerTest
