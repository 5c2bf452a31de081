// The sections module loaded by name through the host's linker: its registered classes with
// their parents, DXF names, proxy flags and descriptions, the service coming and going with it,
// its dependency list, the host program's module list and the unmangled exports.

#include "VdBsApp.h"
#include "VdScObjectsApp.h"
#include "VdSecObjectsModule.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

#include "CommandOutput.h"

#include <gtest/gtest.h>

#include <string>

namespace vdScObjectsAppTest
{
namespace
{
// One expected class registration. The load test checks all the columns, while the host listing
// test uses just name, parent and dxf, so a changed row affects both tests.
struct ClassRow
{
    const wchar_t* name;
    const wchar_t* parent;
    // Compared exactly, case included. It is mostly the class name in capitals, but
    // VdDbCrossSectionLabelSet keeps its mixed case, so the value cannot be derived from the name.
    const wchar_t* dxf;
    // The 3071 rows are the same ones that give VdStyles as their app; the VdSecObjects rows have
    // 0.
    int proxyFlags;
    // Expected start of the class's appName() string, not the whole of it; the description is
    // looked for in the same string.
    const wchar_t* app;
    const wchar_t* description;
};

// In the module's registration order.
const ClassRow kClasses[] = {
    {L"VdDbSampleLineStyle", L"VdDbObjectStyle", L"VDDBSAMPLELINESTYLE", 0, L"VdSecObjects", L"Стиль линии сечения"},
    {L"VdDbSampleLine", L"VdDbStyleEntity", L"VDDBSAMPLELINE", 0, L"VdSecObjects", L"Линия сечения"},
    {L"VdDbSectionViewGroup", L"VdDbStyleEntity", L"VDDBSECTIONVIEWGROUP", 3071, L"VdStyles",
     L"Группа окон сечения"},
    {L"VdDbSampleGroup", L"VdDbStyleEntity", L"VDDBSAMPLEGROUP", 3071, L"VdStyles", L"Группа линий сечения"},
    {L"VdDbCrossSectionSource", L"VdDbStyleEntity", L"VDDBCROSSSECTIONSOURCE", 3071, L"VdStyles",
     L"Источник сечения"},
    {L"VdDbSections", L"VdDbStyleEntity", L"VDDBSECTIONS", 3071, L"VdStyles", L"Группа линий сечения"},
    {L"VdDbSectionStyleSection", L"VdDbObjectStyle", L"VDDBSECTIONSTYLESECTION", 0, L"VdSecObjects",
     L"Стиль сечения"},
    {L"VdDbSectionStylePoint", L"VdDbObjectStyle", L"VDDBSECTIONSTYLEPOINT", 0, L"VdSecObjects",
     L"Стиль точек сечения"},
    {L"VdDbSectionStyleSurface", L"VdDbObjectStyle", L"VDDBSECTIONSTYLESURFACE", 0, L"VdSecObjects",
     L"Стиль поверхностей сечения"},
    {L"VdDbSectionStyleVolume", L"VdDbObjectStyle", L"VDDBSECTIONSTYLEVOLUME", 0, L"VdSecObjects",
     L"Стиль обемов сечения"},
    {L"VdDbSectionStyleSet", L"VdDbLabelSet", L"VDDBSECTIONSTYLESET", 0, L"VdSecObjects", L"Стиль точек сечения"},
    {L"VdDbSection", L"VdDbStyleEntity", L"VDDBSECTION", 0, L"VdSecObjects", L"Сечение"},
    {L"VdDbCrossSection", L"VdDbStyleEntity", L"VDDBCROSSSECTION", 0, L"VdSecObjects", L"Сечение"},
    {L"VdDbSectionViewBandStyle", L"VdDbObjectStyle", L"VDDBSECTIONVIEWBANDSTYLE", 0, L"VdSecObjects",
     L"Базовый стиль полоски"},
    {L"VdDbSectionViewBandStyleSection", L"VdDbSectionViewBandStyle", L"VDDBSECTIONVIEWBANDSTYLESECTION", 0,
     L"VdSecObjects", L"Стиль полоски данных сечения"},
    {L"VdDbSectionViewBandStyleSegment", L"VdDbSectionViewBandStyle", L"VDDBSECTIONVIEWBANDSTYLESEGMENT", 0,
     L"VdSecObjects", L"Стиль полоски сегменты сечения"},
    {L"VdDbSectionViewBandSet", L"VdDbLabelSet", L"VDDBSECTIONVIEWBANDSET", 0, L"VdSecObjects",
     L"Набор полосок окна сечения"},
    {L"VdDbGroupPlotStyle", L"VdDbObjectStyle", L"VDDBGROUPPLOTSTYLE", 0, L"VdSecObjects",
     L"Стиль вычерчивания окон сечения"},
    {L"VdDbSectionViewStyle", L"VdDbObjectStyle", L"VDDBSECTIONVIEWSTYLE", 0, L"VdSecObjects",
     L"Стиль окна сечения"},
    {L"VdDbSectionView", L"VdDbBaseView", L"VDDBSECTIONVIEW", 0, L"VdSecObjects", L"Окно сечения"},
    {L"VdDbSettingsSection", L"VdDbSettings", L"VDDBSETTINGSSECTION", 0, L"VdSecObjects", L"Установки сечения |"},
    {L"VdDbCrossSectionLabelSet", L"VdDbLabelSet", L"VdDbCrossSectionLabelSet", 0, L"VdSecObjects",
     L"Набор подписей сечения"},
};

// Used by the tests that load the module into the host. Documents and modules are shared by the
// whole process, so both are cleared around each test.
class VdScObjectsAppTest : public ::testing::Test
{
protected:
    // The reactor test expects exactly two databases, so documents left open by an earlier test
    // must not be there.
    void SetUp() override { acDocManager->closeAll(); }
    // Runs even when a failed ASSERT has left the test body before its own unload call, so a
    // loaded module does not leak into the next test.
    void TearDown() override
    {
        // Documents are closed first, while the module code that may be attached to their
        // databases is still loaded.
        acDocManager->closeAll();
        // Also covers the modules that were loaded as dependencies, which the tests do not unload
        // by name.
        vdhost::unloadAllModules();
    }
};

TEST_F(VdScObjectsAppTest, LoadsWithItsClassesAndServiceAndUnloadsWithoutThem)
{
    ASSERT_TRUE(acrxLoadModule(L"VdSecObjects10.dbx", false));
    // The test does not load the profiles module itself; it has to arrive as a dependency of the
    // sections module.
    EXPECT_TRUE(acrxAppIsLoaded(L"VdPrfObjects10.dbx"));
    CString file;
    // The map is keyed by the module name without digits or extension, the form
    // GetModuleDependencies also uses, and gives the file name.
    ASSERT_TRUE(VdBsApp::g_mapModules.Lookup(L"VdSecObjects", file));
    EXPECT_STREQ(file, L"VdSecObjects10.dbx");
    EXPECT_TRUE(acrxServiceIsRegistered(L"VardinoService_Section"));
    for (const ClassRow& row : kClasses)
    {
        SCOPED_TRACE(std::wstring(row.name));
        auto* cls = AcRxClass::cast(acrxClassDictionary->at(row.name));
        // A missing class ends the test here because the lines below dereference the pointer.
        ASSERT_NE(cls, nullptr);
        EXPECT_STREQ(cls->myParent()->name(), row.parent);
        EXPECT_STREQ(cls->dxfName(), row.dxf);
        EXPECT_EQ(cls->proxyFlags(), row.proxyFlags);
        const std::wstring app = cls->appName();
        // With start position 0, rfind can match at index 0 only, so this is a "starts with"
        // check: an app name found further along gives npos and fails.
        EXPECT_EQ(app.rfind(row.app, 0), 0u);
        EXPECT_NE(app.find(row.description), std::wstring::npos);
    }
    ASSERT_NE(vdscModuleApp(), nullptr);
    EXPECT_NE(vdscModuleApp()->databaseReactor(), nullptr);

    // From here on the test looks things up by name only. The class pointers and the module's app
    // object belong to the unloaded module and must not be used.
    ASSERT_TRUE(acrxUnloadModule(L"VdSecObjects10.dbx"));
    EXPECT_FALSE(acrxServiceIsRegistered(L"VardinoService_Section"));
    for (const ClassRow& row : kClasses)
        EXPECT_EQ(acrxClassDictionary->at(row.name), nullptr);
}

// Unloading the module takes its reactor out of every drawing it was added to: a drawing that
// stays open then reaches no deleted reactor.
TEST_F(VdScObjectsAppTest, TheReactorLeavesEveryDrawingBeforeItGoes)
{
    ASSERT_TRUE(acrxLoadModule(L"VdSecObjects10.dbx", false));
    AcApDocument* first = acDocManager->createDocument();
    // Sent once after each new document, so that both drawings go through the module's load
    // handling.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    AcApDocument* second = acDocManager->createDocument();
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    ASSERT_NE(first, second);
    // One entry for each of the two documents. This also proves that the reactor really was
    // attached before the unload below.
    EXPECT_EQ(vdscModuleApp()->databaseReactor()->databases().length(), 2);
    // Both documents stay open across the unload; closing them first would leave no database on
    // which a leftover reactor could be noticed.
    ASSERT_TRUE(acrxUnloadModule(L"VdSecObjects10.dbx"));
    for (AcApDocument* doc : {first, second})
    {
        AcDbDatabase* db = doc->database();
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(1.0, 0.0, 0.0));
        AcDbObjectId id;
        // Appending an entity notifies the reactors of the database, so a pointer left behind
        // would be called here. After a successful append the database owns the line, which is why
        // it is closed and not deleted.
        EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
        space->close();
    }
}

// Needs no fixture: the app object is built directly and no module is loaded.
TEST(VdScObjectsApp, TheDependenciesAreProfilesThenNetworks)
{
    VdScObjectsApp app;
    CStringArray* first = app.GetModuleDependencies();
    // Spoils the returned list on purpose. The second call must empty and refill it: two names
    // plus the stale one make three, and the size has to be two again.
    first->Add(L"Stale");
    CStringArray* second = app.GetModuleDependencies();
    // The same array comes back each time, so it belongs to the app object: callers must not
    // delete it, and a pointer kept from an earlier call sees the refilled list.
    EXPECT_EQ(second, first);
    ASSERT_EQ(second->GetSize(), 2);
    EXPECT_STREQ(second->GetAt(0), L"VdPrfObjects");
    EXPECT_STREQ(second->GetAt(1), L"VdNetObjects");
    EXPECT_STREQ(app.GetModuleName(), L"VdSecObjects");
    EXPECT_FALSE(app.IsModuleARX());
}

// "vdhost modules" over the build's module folder: the module after the profiles module, with
// its classes, parents and DXF names.
TEST(VdScObjectsApp, TheHostProgramListsTheModuleWithItsClasses)
{
    const std::string output = hostModuleListing();
    // The two leading spaces and the newline make the match cover the end of a listing line, not a
    // mention of the file inside other text.
    const size_t profiles = output.find("  VdPrfObjects10.dbx\n");
    const size_t sections = output.find("  VdSecObjects10.dbx\n");
    ASSERT_NE(profiles, std::string::npos) << output;
    // Must come before the order check: npos is the largest size_t, so a missing sections module
    // would otherwise pass as standing after the profiles.
    ASSERT_NE(sections, std::string::npos) << output;
    EXPECT_LT(profiles, sections);
    for (const ClassRow& row : kClasses)
    {
        const std::string line = moduleListingLine(row.name, row.parent, row.dxf);
        // Searches the whole output, so neither the order of the classes nor their place under the
        // module's line is checked.
        EXPECT_NE(output.find(line), std::string::npos) << line << output;
    }
}

// The exports are there under their plain names.
TEST(VdScObjectsApp, TheExportsAreUnmangled)
{
    const std::string symbols = moduleSymbols("VdSecObjects10.dbx");
    // Each name must stand between a space and a newline, so a longer or decorated symbol that
    // merely contains it does not count. "Ractor" is the exported spelling; changing it here alone
    // makes the lookup fail. Some names differ by one letter, such as
    // vdscSetSectionRactorAppendFunc and vdscSetSectionsRactorAppendFunc, and both are required.
    for (const char* name :
         {"acrxEntryPoint", "vdscSetGroupRactorActive", "vdscSetLineRactorActive", "vdscSetSectionRactorActive",
          "vdscIsSectionRactorActive", "vdscSetSourceRactorActive", "vdscSetSectionByLineRactorActive",
          "vdscSetSectionsRactorAppendFunc", "vdscSetSourceRactorAppendFunc", "vdscSetSourceRactorModifiedFunc",
          "vdscSetSourceRactorErasedFunc", "vdscSetSectionRactorAppendFunc", "vdscSetSectionRactorModifiedFunc",
          "vdscSetSectionRactorErasedFunc", "vdscSetGroupRactorModifiedFunc", "vdscSetGroupRactorErasedFunc",
          "vdscSetLineRactorModifiedFunc", "vdscSetLineRactorErasedFunc", "vdscSetReliefSurfaceElevationFunc",
          "vdscSetRedSectionBoundFunc", "vdscSetSectionViewGetGeologySectionBorderFunc", "vdscSettingsValue",
          "vdscDoubleToString", "vdscDistanceToString", "vdscCoordinateToString", "vdscElevationToString",
          "vdscAngleToString", "vdscDirectionToString", "vdscAreaToString", "vdscVolumeToString",
          "vdscGradeToString", "vdscPaperToString", "vdscCurrentSectionItem", "vdscSetCurrentSectionItem",
          "vdscRemoveMessage", "vdscConvertOldSections", "vdscStyleManager", "vdscStylesRoot",
          "vdscLineStylesRoot", "vdscSectionStylesRoot", "vdscViewStylesRoot"})
        EXPECT_NE(symbols.find(std::string(" ") + name + "\n"), std::string::npos) << name;
}
} // namespace
} // namespace vdScObjectsAppTest
