// The volumes module's application object: its name, its dependency on the corridors module and
// the file name the module map records; the module loaded by name through the host's linker with
// its three classes and its service, both gone after the unload; the host program's module list;
// the unmangled exports; a loaded drawing's style folder, object tree and reactor, made once.

#include "VolumeRoadTest.h"

#include "VdDbVolumeComputeMaterials.h"
#include "VdDbVolumeMaterialSection.h"
#include "VdDbVolumeMaterialSet.h"
#include "VdVlDatabaseReactor.h"
#include "VdVlObjectManager.h"
#include "VdVlObjectsApp.h"
#include "VdVlStyleManager.h"
#include "VdVolObjectsModule.h"
#include "vdvlFunctions.h"

#include "VdBsApp.h"

#include "db/AcDbDictionary.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

#include "CommandOutput.h"

#include <gtest/gtest.h>

#include <string>

namespace vdVlObjectsAppTest
{
namespace
{
struct ClassRow
{
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* dxf;
};

// In the order the module registers them.
const ClassRow kClasses[] = {
    {L"VdDbVolumeComputeMaterials", L"VdDbStyleObject", L"VDDBCOMPUTEMATERIALS"},
    {L"VdDbVolumeMaterialSection", L"VdDbStyleEntity", L"VDDBMATERIALSECTION"},
    {L"VdDbVolumeMaterialSet", L"VdDbStyleObject", L"VDDBVOLUMECRITERIASET"},
};

constexpr const wchar_t* kService = L"VardinoService_Volumes";

class VdVlObjectsAppLoadTest : public ::testing::Test
{
protected:
    void SetUp() override { acDocManager->closeAll(); }
    void TearDown() override
    {
        acDocManager->closeAll();
        vdhost::unloadAllModules();
    }
};

TEST_F(VdVlObjectsAppLoadTest, LoadsWithItsClassesAndServiceAndUnloadsWithoutThem)
{
    ASSERT_TRUE(acrxLoadModule(L"VdVolObjects10.dbx", false));
    EXPECT_TRUE(acrxAppIsLoaded(L"VdCorObjects10.dbx"));
    CString file;
    ASSERT_TRUE(VdBsApp::g_mapModules.Lookup(L"VdVolObjects", file));
    EXPECT_STREQ(file, L"VdVolObjects10.dbx");
    EXPECT_TRUE(acrxServiceIsRegistered(kService));
    for (const ClassRow& row : kClasses)
    {
        SCOPED_TRACE(std::wstring(row.name));
        auto* cls = AcRxClass::cast(acrxClassDictionary->at(row.name));
        ASSERT_NE(cls, nullptr);
        EXPECT_STREQ(cls->myParent()->name(), row.parent);
        EXPECT_STREQ(cls->dxfName(), row.dxf);
    }
    ASSERT_NE(vdvlModuleApp(), nullptr);
    // The exports hand out the managers the application object holds.
    EXPECT_EQ(vdvlStyleManager(), vdvlModuleApp()->styleManager());
    EXPECT_EQ(vdvlObjectManager(), vdvlModuleApp()->objectManager());
    EXPECT_NE(vdvlModuleApp()->databaseReactor(), nullptr);

    ASSERT_TRUE(acrxUnloadModule(L"VdVolObjects10.dbx"));
    EXPECT_FALSE(acrxServiceIsRegistered(kService));
    for (const ClassRow& row : kClasses)
        EXPECT_EQ(acrxClassDictionary->at(row.name), nullptr) << std::wstring(row.name);
    // Loaded again: everything is back.
    ASSERT_TRUE(acrxLoadModule(L"VdVolObjects10.dbx", false));
    EXPECT_TRUE(acrxServiceIsRegistered(kService));
    EXPECT_NE(acrxClassDictionary->at(kClasses[0].name), nullptr);
}

TEST(VdVlObjectsApp, TheOnlyDependencyIsTheCorridorsModule)
{
    VdVlObjectsApp app;
    CStringArray* first = app.GetModuleDependencies();
    first->Add(L"Stale");
    CStringArray* second = app.GetModuleDependencies();
    EXPECT_EQ(second, first);
    ASSERT_EQ(second->GetSize(), 1);
    EXPECT_STREQ(second->GetAt(0), L"VdCorObjects");
    EXPECT_STREQ(app.GetModuleName(), L"VdVolObjects");
    EXPECT_FALSE(app.IsModuleARX());
}

// "vdhost modules" over the build's module folder: the module after the corridors module, with
// its classes, parents and DXF names in registration order.
TEST(VdVlObjectsApp, TheHostProgramListsTheModuleAfterTheCorridorsModule)
{
    const std::string output = hostModuleListing();
    const size_t corridors = output.find("  VdCorObjects10.dbx\n");
    const size_t volumes = output.find("  VdVolObjects10.dbx\n");
    ASSERT_NE(corridors, std::string::npos) << output;
    ASSERT_NE(volumes, std::string::npos) << output;
    EXPECT_LT(corridors, volumes);
    size_t previous = volumes;
    for (const ClassRow& row : kClasses)
    {
        const std::string line = moduleListingLine(row.name, row.parent, row.dxf);
        const size_t at = output.find(line, volumes);
        ASSERT_NE(at, std::string::npos) << line << output;
        EXPECT_GT(at, previous) << line;
        previous = at;
    }
}

TEST(VdVlObjectsApp, TheExportsAreUnmangled)
{
    const std::string symbols = moduleSymbols("VdVolObjects10.dbx");
    for (const char* name : {"acrxEntryPoint", "vdvlStyleManager", "vdvlObjectManager"})
        EXPECT_NE(symbols.find(std::string(" ") + name + "\n"), std::string::npos) << name << symbols;
}

// A drawing loaded with the module: the folder, the tree and the reactor, each once however
// often the drawing is loaded; the unload takes the reactor off.
class VdVlObjectsAppDrawingTest : public VolumeRoadTest
{
protected:
    static bool load() { return vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr); }
    static int entriesOf(const AcDbObjectId& nodeId)
    {
        AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
        return node.openStatus() == Acad::eOk ? node->count() : -1;
    }
};

TEST_F(VdVlObjectsAppDrawingTest, ALoadedDrawingGetsTheFolderTheTreeAndTheReactorOnce)
{
    VdVlObjectsApp* app = vdvlModuleApp();
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(load());
    const AcDbObjectId corridorRoot = vdvlStyleManager()->root(db);
    ASSERT_FALSE(corridorRoot.isNull());
    const int corridorEntries = entriesOf(corridorRoot);
    const AcDbObjectId folder = vdvlStyleManager()->styleRoot(VdVl::kStyleMaterialSet, db);
    const AcDbObjectId list = vdvlObjectManager()->root(VdVl::kObjectComputeMaterials, db);
    ASSERT_FALSE(folder.isNull());
    ASSERT_FALSE(list.isNull());
    EXPECT_TRUE(app->databaseReactor()->databases().contains(db));

    ASSERT_TRUE(load());
    EXPECT_EQ(vdvlStyleManager()->styleRoot(VdVl::kStyleMaterialSet, db), folder);
    EXPECT_EQ(vdvlObjectManager()->root(VdVl::kObjectComputeMaterials, db), list);
    EXPECT_EQ(entriesOf(corridorRoot), corridorEntries);
    EXPECT_EQ(app->databaseReactor()->databases().length(), 1);

    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kUnloadDwgMsg, nullptr));
    EXPECT_FALSE(app->databaseReactor()->databases().contains(db));
}
// A drawing of a product version the styles module refuses gets neither the tree nor the
// reactor.
TEST_F(VdVlObjectsAppDrawingTest, ADrawingTheStylesModuleRefusesIsLeftAlone)
{
    AcDbObjectId versionId;
    {
        AcDbObjectPointer<AcDbDictionary> named(db->namedObjectsDictionaryId(), AcDb::kForRead);
        AcDbObjectId productId;
        ASSERT_EQ(named->getAt(L"Vardino", productId), Acad::eOk);
        AcDbObjectPointer<AcDbDictionary> product(productId, AcDb::kForRead);
        ASSERT_EQ(product.openStatus(), Acad::eOk);
        ASSERT_EQ(product->getAt(L"DRAWING_VERSION", versionId), Acad::eOk);
    }
    {
        AcDbObjectPointer<AcDbXrecord> record(versionId, AcDb::kForWrite);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
        resbuf* chain = acutBuildList(90, static_cast<Adesk::Int32>(31), 0);
        record->setFromRbChain(*chain);
        acutRelRb(chain);
    }
    ASSERT_TRUE(load());
    EXPECT_TRUE(vdvlObjectManager()->root(db).isNull());
    EXPECT_TRUE(vdvlStyleManager()->styleRoot(VdVl::kStyleMaterialSet, db).isNull());
    EXPECT_FALSE(vdvlModuleApp()->databaseReactor()->databases().contains(db));
}
} // namespace
} // namespace vdVlObjectsAppTest
