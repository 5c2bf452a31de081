// The alignments module loaded by name through the host's linker: its classes and service, the
// style branches and settings that a loaded drawing receives, the installed callbacks and the
// exported value texts.

#include "VdAgObjectsApp.h"
#include "VdAlgObjectsModule.h"
#include "VdBsApp.h"
#include "VdDbSettingsAlignment.h"
#include "VdDbTreeNode.h"
#include "vdagCallbacks.h"
#include "vdagFunctions.h"
#include "vdstProductFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"
#include "win/WinModule.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace vdAgObjectsAppTest
{
namespace
{
// Starts each test with no open documents and leaves loading to the test itself, so that the state
// before the load, after it and after the unload can be checked step by step.
class VdAgObjectsAppTest : public ::testing::Test
{
protected:
    void SetUp() override { acDocManager->closeAll(); }
    void TearDown() override
    {
        // Runs also when a test has stopped at a failed assertion, so a module that such a test
        // left loaded does not reach the next one.
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
};

// Follows one load and unload of the module through the three places where it leaves a trace: the
// module map, the service list and the class dictionary.
TEST_F(VdAgObjectsAppTest, LoadsAfterTheStylesModuleWithItsServiceUntilUnloaded)
{
    // Only the alignments module is asked for by name. Everything below depends on it, so a failed
    // load ends the test here.
    ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
    // The comparison covers the order as well as the names: each of the five other modules must be
    // in place before the alignments module, which therefore comes last. An extra module, or one
    // loaded later than it is needed, fails the test.
    EXPECT_EQ(vdhost::loadedModules(),
              (std::vector<std::wstring>{L"VdMathematics10.arx", L"VdBase10.arx", L"VdUtilities10.arx",
                                         L"VdObjects10.dbx", L"VdStyles10.dbx", L"VdAlgObjects10.dbx"}));
    CString file;
    // The map is keyed by the bare module name, while the value is the file name with its number
    // and extension. The lookup is asserted because the text is meaningful only when the key was
    // found.
    ASSERT_TRUE(VdBsApp::g_mapModules.Lookup(L"VdAlgObjects", file));
    EXPECT_STREQ(file, L"VdAlgObjects10.dbx");
    EXPECT_TRUE(acrxServiceIsRegistered(L"VardinoService_Alignment"));
    // The cast gives null for a missing entry, so the pointer is asserted before the class's
    // parent and names are read through it.
    auto* settings = AcRxClass::cast(acrxClassDictionary->at(L"VdDbSettingsAlignment"));
    ASSERT_NE(settings, nullptr);
    EXPECT_STREQ(settings->myParent()->name(), L"VdDbSettings");
    EXPECT_STREQ(settings->dxfName(), L"VDDBSETTINGSALIGNMENT");
    // The application name ends with a blank, which is part of the compared text; trimming it on
    // either side breaks the match.
    EXPECT_STREQ(settings->appName(), L"VdAlgObjects|Установки трассы ");

    // The unload must take back what the load registered. The class pointer obtained above belongs
    // to the loaded module and is not used from here on; the class is looked up again by name
    // instead.
    ASSERT_TRUE(acrxUnloadModule(L"VdAlgObjects10.dbx"));
    EXPECT_FALSE(acrxServiceIsRegistered(L"VardinoService_Alignment"));
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbSettingsAlignment"), nullptr);
}

// Uses an application object of its own on the stack and no fixture, since these answers need
// neither a loaded module nor a drawing.
TEST(VdAgObjectsApp, TheDependencyListIsTheStylesModuleAlone)
{
    VdAgObjectsApp app;
    CStringArray* first = app.GetModuleDependencies();
    // Spoils the returned list on purpose. The second call must hand out the same array, refilled:
    // if it only appended, the size would be 3 (VdStyles, Stale, VdStyles) and not 1.
    first->Add(L"Stale");
    CStringArray* second = app.GetModuleDependencies();
    EXPECT_EQ(second, first);
    ASSERT_EQ(second->GetSize(), 1);
    // Dependencies are given by bare name, without the number and extension that the loaded file
    // name carries.
    EXPECT_STREQ(second->GetAt(0), L"VdStyles");
    EXPECT_STREQ(app.GetModuleName(), L"VdAlgObjects");
    EXPECT_FALSE(app.IsModuleARX());
}
// One folder of the style tree as a loaded drawing must hold it.
struct ExpectedFolder
{
    // The entry's name in its parent node, by which entryOf finds it.
    const wchar_t* key;
    // The text shown for the folder; "-" stands for an entry that is not a tree node.
    const wchar_t* caption;
    // 1 or 0 as the node reports it, and -1 for an entry that is not a tree node.
    int needSort;
};

// The children of a tree node, in entry order: key, caption and sort flag of each child node;
// other entries by key alone (caption "-").
std::vector<std::tuple<std::wstring, std::wstring, int>> childrenOf(const AcDbObjectId& nodeId)
{
    std::vector<std::tuple<std::wstring, std::wstring, int>> children;
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
    // A non-fatal check, because a fatal one cannot be used in a function that returns a value.
    // The failure is recorded and the caller gets an empty list.
    EXPECT_EQ(node.openStatus(), Acad::eOk);
    if (node.openStatus() != Acad::eOk)
        return children;
    for (int i = 0; i < node->count(); ++i)
    {
        // Both variables are filled by the indexed access below, so each pass starts with a fresh
        // key and a null id.
        CString key;
        AcDbObjectId id;
        node->at(i, key, id);
        // The typed pointer opens the entry only if it is a tree node. The settings object fails
        // here, and this is how it ends up in the list as "-" with -1.
        AcDbObjectPointer<VdDbTreeNode> child(id, AcDb::kForRead);
        if (child.openStatus() == Acad::eOk)
            children.emplace_back(static_cast<const wchar_t*>(key), static_cast<const wchar_t*>(child->caption()),
                                  child->needSort());
        else
            children.emplace_back(static_cast<const wchar_t*>(key), L"-", -1);
    }
    return children;
}

// Builds the same tuples as childrenOf, so that a whole branch is compared by one equality, order
// included.
std::vector<std::tuple<std::wstring, std::wstring, int>> expected(std::initializer_list<ExpectedFolder> folders)
{
    std::vector<std::tuple<std::wstring, std::wstring, int>> result;
    // The pointers become strings here; tuples of raw pointers would compare addresses and not the
    // texts.
    for (const ExpectedFolder& folder : folders)
        result.emplace_back(folder.key, folder.caption, folder.needSort);
    return result;
}

// Gives a null id when the node cannot be opened and records no failure itself. Nested calls can
// therefore be written in one line: a missing outer node passes a null id inward, and the check at
// the caller reports it.
AcDbObjectId entryOf(const AcDbObjectId& nodeId, const wchar_t* key)
{
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
    return node.openStatus() == Acad::eOk ? node->at(CString(key)) : AcDbObjectId::kNull;
}

// The order is the order of creation. The settings entry stands last and is the only one here that
// is not a folder.
const auto kAlignmentBranch = expected({{L"Alignment_Object_Styles", L"Стили трассы", 1},
                                        {L"Alignment_Label_Styles", L"Стили подписей", 0},
                                        {L"Alignment_Error_Styles", L"Контроль нарушений", 1},
                                        {L"Alignment_Settings", L"-", -1}});
// Thirteen folders, all sorted. The test of the older branch removes four of them and relies on
// nine being left.
const auto kLabelFolders = expected({{L"Alignment_Label_Set", L"Наборы подписей", 1},
                                     {L"Alignment_Label_Station", L"Пикет", 1},
                                     {L"Alignment_Label_HGP", L"Точка геометрии", 1},
                                     {L"Alignment_Label_PI", L"Вершина угла", 1},
                                     {L"Alignment_Label_Equation", L"Резаный пикет", 1},
                                     {L"Alignment_Label_Profile_VGP", L"Профиль - Точка геометрии", 1},
                                     {L"Alignment_Label_Profile_PVI", L"Профиль - Уклоноуказатель", 1},
                                     {L"Alignment_Label_SO", L"Пикет - Смещение", 1},
                                     {L"Alignment_Label_Point_On", L"Точка на трассе", 1},
                                     {L"Alignment_Label_Tangent", L"Прямая", 1},
                                     {L"Alignment_Label_Curve", L"Кривая", 1},
                                     {L"Alignment_Label_Spiral", L"Клотоида", 1},
                                     {L"Alignment_Label_Break", L"Излом", 1}});
const auto kCorridorFolders = expected({{L"Corridor_Style_Set", L"Набор стилей", 1},
                                        {L"Corridor_Polyline", L"Стили струн", 1},
                                        {L"Corridor_Surface", L"Стили поверхностей", 1}});

// Gives each test a new drawing with the module already loaded. The branches are not requested
// here: a test calls loadDrawing when it wants them, and may call it again to act as a repeated
// load.
class AlignmentsDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        // A fatal failure in SetUp keeps the test body from running, so the bodies may use the
        // module without checking again.
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        doc = acDocManager->createDocument();
        db = doc->database();
    }
    void TearDown() override
    {
        // The documents go first, while the module is still loaded: their databases hold objects
        // of its classes, whose code must exist when they are destroyed. Reversing the two calls
        // would destroy those objects after the unload.
        acDocManager->closeAll();
        vdhost::unloadAllModules();
    }
    // Sends the message by which the host tells its modules that a drawing has been loaded. The
    // assertion leaves only this helper, so a failure is recorded but the calling test goes on.
    static void loadDrawing() { ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr)); }

    // Owned by the document manager and closed in TearDown; tests must not delete it.
    AcApDocument* doc = nullptr;
    // Belongs to the document above and is valid only as long as that is open.
    AcDbDatabase* db = nullptr;
};

// Checks the whole tree after a first load, then sends the same message again and expects nothing
// to be added, moved or replaced.
TEST_F(AlignmentsDrawingTest, ADrawingWithoutProjectGetsTheStyleBranchesAndSettingsOnce)
{
    loadDrawing();
    const AcDbObjectId stylesRoot = vdstGetStylesRoot(db);
    // Kept as a value, not read again, because it is the reference for the comparison after the
    // second load.
    const auto roots = childrenOf(stylesRoot);
    // Fatal, because every lookup below starts from one of these two branches.
    ASSERT_EQ(roots, expected({{L"Alignment", L"Трасса", 0}, {L"Corridor", L"Коридор", 0}}));
    const AcDbObjectId alignment = entryOf(stylesRoot, L"Alignment");
    EXPECT_EQ(childrenOf(alignment), kAlignmentBranch);
    EXPECT_EQ(childrenOf(entryOf(alignment, L"Alignment_Label_Styles")), kLabelFolders);
    EXPECT_EQ(childrenOf(entryOf(stylesRoot, L"Corridor")), kCorridorFolders);
    // The folders hold their standard styles.
    EXPECT_EQ(childrenOf(entryOf(alignment, L"Alignment_Object_Styles")).size(), 1u);

    // Opening through the typed pointer also proves the class of the entry, which childrenOf could
    // only report as not being a folder.
    AcDbObjectPointer<VdDbSettingsAlignment> settings(entryOf(alignment, L"Alignment_Settings"), AcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Acad::eOk);
    EXPECT_EQ(settings->layerName(VdAg::kObjectAlignment).IsEmpty(), false);
    // The default style must be the very object in the styles folder, found by its name, and not a
    // separate copy.
    EXPECT_EQ(settings->styleId(VdAg::kStyleAlignment), entryOf(entryOf(alignment, L"Alignment_Object_Styles"), L"Стандартный"));
    // Remembered to tell at the end whether the second load kept this object or put a new one
    // under the same key.
    const AcDbObjectId settingsId = settings->objectId();
    // Closed before the second load: an object still open for reading cannot be opened for
    // writing, and the load may need that.
    settings.close();
    // The module's own lookups must arrive at the same ids as the walk through the tree by keys.
    EXPECT_EQ(vdagAlignmentStylesRoot(db), alignment);
    EXPECT_EQ(vdagStylesRoot(VdAg::kStyleLabelCurve, db),
              entryOf(entryOf(alignment, L"Alignment_Label_Styles"), L"Alignment_Label_Curve"));

    // No project is open: the object tree holds nothing of this module.
    const auto objects = childrenOf(vdstGetObjectsRoot(db));
    for (const auto& child : objects)
    {
        EXPECT_NE(std::get<0>(child), L"Alignment_Root");
        EXPECT_NE(std::get<0>(child), L"Corridor_Root");
    }

    // The drawing now has everything already. A load that added without looking first would show
    // up as extra entries in one of these lists.
    loadDrawing();
    EXPECT_EQ(childrenOf(stylesRoot), roots);
    EXPECT_EQ(childrenOf(alignment), kAlignmentBranch);
    EXPECT_EQ(childrenOf(entryOf(alignment, L"Alignment_Label_Styles")), kLabelFolders);
    EXPECT_EQ(childrenOf(entryOf(stylesRoot, L"Corridor")), kCorridorFolders);
    // Equal ids mean the same object, so settings changed by a user would survive a repeated load.
    EXPECT_EQ(entryOf(alignment, L"Alignment_Settings"), settingsId);
}

// Makes an older drawing out of a current one by removing folders on two levels, then lets a load
// complete it.
TEST_F(AlignmentsDrawingTest, AnOlderAlignmentBranchGainsItsMissingFoldersInPlace)
{
    loadDrawing();
    const AcDbObjectId alignment = entryOf(vdstGetStylesRoot(db), L"Alignment");
    const AcDbObjectId labels = entryOf(alignment, L"Alignment_Label_Styles");
    {
        // The inner block closes the node before the load, which has to open the same node for
        // writing itself.
        AcDbObjectPointer<VdDbTreeNode> node(labels, AcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        for (const wchar_t* key : {L"Alignment_Label_Profile_VGP", L"Alignment_Label_Profile_PVI",
                                   L"Alignment_Label_Point_On", L"Alignment_Label_Break"})
            node->remove(CString(key));
        // 13 folders less 4 leave 9. Without this check a removal that did nothing would let the
        // test pass with no folder missing.
        ASSERT_EQ(node->count(), 9);
    }
    {
        AcDbObjectPointer<VdDbTreeNode> node(alignment, AcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        node->remove(CString(L"Alignment_Error_Styles"));
    }
    loadDrawing();
    // Among the label folders the restored ones must stand at their usual places, in the middle of
    // the list too, and not merely at its end. On the branch level below the order differs.
    EXPECT_EQ(childrenOf(labels), kLabelFolders);
    // The design-check folder comes back after the existing entries.
    EXPECT_EQ(childrenOf(alignment), expected({{L"Alignment_Object_Styles", L"Стили трассы", 1},
                                               {L"Alignment_Label_Styles", L"Стили подписей", 0},
                                               {L"Alignment_Settings", L"-", -1},
                                               {L"Alignment_Error_Styles", L"Контроль нарушений", 1}}));
}

// A refused drawing must stay as it is, even if the module's branches are missing from it.
TEST_F(AlignmentsDrawingTest, ADrawingTheStylesModuleRefusesGetsNothing)
{
    // A normal load while the drawing is still accepted; only afterwards is its version changed.
    loadDrawing();
    // A drawing of a later version: the product dictionary's version record says 31.
    AcDbDictionary* named = nullptr;
    // This call hands out an opened dictionary through a raw pointer, so it has to be closed by
    // hand, unlike the objects held by the smart pointers below.
    ASSERT_EQ(db->getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
    AcDbObjectId productId;
    named->getAt(L"Vardino", productId);
    named->close();
    AcDbObjectId versionId;
    {
        AcDbObjectPointer<AcDbDictionary> product(productId, AcDb::kForRead);
        ASSERT_EQ(product.openStatus(), Acad::eOk);
        product->getAt(L"DRAWING_VERSION", versionId);
    }
    {
        AcDbObjectPointer<AcDbXrecord> record(versionId, AcDb::kForWrite);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
        // Group code 90 carries a 32-bit integer and the final 0 ends the list. The arguments are
        // variadic, so the cast fixes the size that is read for the code.
        resbuf* chain = acutBuildList(90, static_cast<Adesk::Int32>(31), 0);
        record->setFromRbChain(*chain);
        // The chain was allocated by the call above and belongs to the caller, who releases it
        // once the record has been set.
        acutRelRb(chain);
    }
    // Proves the precondition: 0 means refused. Without it the empty tree at the end could not be
    // put down to the refusal.
    ASSERT_EQ(vdstIsDrawingValid(doc), 0);
    {
        // The first load has made both branches already. They are removed so that a load that
        // ignored the refusal would visibly bring them back.
        AcDbObjectPointer<VdDbTreeNode> root(vdstGetStylesRoot(db), AcDb::kForWrite);
        ASSERT_EQ(root.openStatus(), Acad::eOk);
        root->remove(CString(L"Alignment"));
        root->remove(CString(L"Corridor"));
    }
    loadDrawing();
    EXPECT_TRUE(childrenOf(vdstGetStylesRoot(db)).empty());
}

TEST_F(AlignmentsDrawingTest, FunctionsAreExportedUnderTheirPlainNamesAndTheSinkSetterTyped)
{
    // This call does not raise the module's reference count, so there is no handle to release and
    // the unload in TearDown is not held up.
    HMODULE module = GetModuleHandleW(L"VdAlgObjects10.dbx");
    ASSERT_NE(module, nullptr);
    // The lookup compares exact names, so it succeeds only for functions exported without C++
    // decoration. Other programs that find them by these strings depend on it.
    for (const char* name :
         {"vdagObjectManager", "vdagStyleManager", "vdagTableSuperElevationManager", "vdagStylesRoot",
          "vdagAlignmentStylesRoot", "vdagAlignmentObjectsRoot", "vdagSettingsValue", "vdagIsAlignmentExist",
          "vdagDoubleToString", "vdagOffsetToString", "vdagPoint3dToString", "vdagStringToOffset",
          "vddbStationToString", "vddbStringToStation", "vddbConvertLength", "vdagSetAlignmentRactorActive",
          "vdagAppendAlignmentRactorModifiedFunc", "vdagSetAlignmentSubEraseFunc", "vdagAddDemoAlignment"})
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
    // The sink's setter carries its argument types in its exported name.
    EXPECT_EQ(GetProcAddress(module, "vdagSetRiseEventFunc"), nullptr);
}

TEST_F(AlignmentsDrawingTest, TheTableFolderIsTheApplicationsOwn)
{
    VdAgTableSuperElevationManager* folder = vdagTableSuperElevationManager();
    ASSERT_NE(folder, nullptr);
    // The same address, not just equal contents: the exported function and the application object
    // must share one folder.
    EXPECT_EQ(folder, vdagModuleApp()->tableSuperElevationManager());
    EXPECT_TRUE(folder->path().IsEmpty());
    EXPECT_EQ(folder->getTableCount(), 0);
    // Tables and backup copies left in the folder go with the module.
    folder->createTable(L"Left to the module");
    folder->backupMake();
}

// Callbacks that record their calls.
std::vector<std::wstring> g_calls;
// Ignores its argument, which lets the test call it with null.
void recordModified(const AcDbObject*)
{
    g_calls.emplace_back(L"modified");
}
// Keeps the flag apart in the recorded text, so that a call with 0 can be told from one with a
// non-zero value.
void recordErased(const AcDbObject*, int erased)
{
    g_calls.emplace_back(erased != 0 ? L"erased" : L"unerased");
}
// This function and those after it are never called. Only their addresses matter, and their
// signatures must match the setters they are passed to.
int profileAtStation(VdDbProfile*, double, double*, double*)
{
    return 1;
}
int profileSegment(VdDbProfile*, double, double*, double*, double*)
{
    return 1;
}
// Serves two slots, the vertical geometry points and the extremum points, which take the same
// function type.
int profileStations(VdDbProfile*, AcArray<double>&)
{
    return 1;
}
int profilePVI(VdDbProfile*, AcArray<double>&, AcArray<double>&, AcArray<double>&, AcArray<double>&,
               AcArray<double>&, AcArray<double>&, AcArray<double>&, AcArray<double>&, AcArray<double>&,
               AcArray<double>&, AcArray<double>&, AcArray<double>&, AcArray<double>&, AcArray<double>&,
               AcArray<double>&, AcArray<double>&, AcArray<double>*, AcArray<double>*)
{
    return 1;
}
int profileErrors(AcDbObject*, VdDbAlignmentErrorStyle*, AcArray<int>&, AcArray<double>&, AcArray<CString>&,
                  AcArray<AcGePoint2d>&, AcArray<CString>&, AcArray<AcGePoint2d>&, AcArray<CString>&)
{
    return 1;
}
void borderErrors(VdDbAlignment*, const AcDbObjectId&, AcArray<AcGePoint3d>&) {}
void surveyErase(const AcDbObjectId&) {}
void riseEvent(VdSt::EventType, const CString&, const CString&, const CString&, AcGePoint2d*, const AcDbObjectId&) {}

TEST_F(AlignmentsDrawingTest, SettersInstallAndNullRemovesEveryCallback)
{
    VdAgObjectsApp* app = vdagModuleApp();
    ASSERT_NE(app, nullptr);
    // One callback of the application object: how to install or remove it through the exported
    // setter, and how to see the result.
    struct Slot
    {
        const char* name;
        std::function<void(bool)> set; // install (true) or remove (false)
        std::function<bool()> installed;
    };
    // The setters act on the module's application object, and the checks read the same object
    // through the captured pointer, so a setter wired to the wrong member fails under its own
    // name.
    const std::vector<Slot> slots = {
        {"profile data at a station",
         [](bool on) { vdagSetAlignmentGetProfileDataAtStationFunc(on ? profileAtStation : nullptr); },
         [app] { return app->profileDataAtStationFunc == profileAtStation; }},
        {"profile segment", [](bool on) { vdagSetAlignmentGetProfileSegmentAtStationFunc(on ? profileSegment : nullptr); },
         [app] { return app->profileSegmentAtStationFunc == profileSegment; }},
        {"vertical geometry points",
         [](bool on) { vdagSetAlignmentGetProfileDataVGPFunc(on ? profileStations : nullptr); },
         [app] { return app->profileDataVGPFunc == profileStations; }},
        {"extremum points", [](bool on) { vdagSetAlignmentGetProfileDataExtremumFunc(on ? profileStations : nullptr); },
         [app] { return app->profileDataExtremumFunc == profileStations; }},
        {"PVI data", [](bool on) { vdagSetAlignmentGetProfileDataPVIFunc(on ? profilePVI : nullptr); },
         [app] { return app->profileDataPVIFunc == profilePVI; }},
        {"profile errors", [](bool on) { vdagSetAlignmentGetProfileErrorDataFunc(on ? profileErrors : nullptr); },
         [app] { return app->profileErrorDataFunc == profileErrors; }},
        {"border errors", [](bool on) { vdagSetAlignmentGetBorderErrorDataFunc(on ? borderErrors : nullptr); },
         [app] { return app->borderErrorDataFunc == borderErrors; }},
        {"survey erase", [](bool on) { vdagSetAlignmentSubEraseFunc(on ? surveyErase : nullptr); },
         [app] { return app->subEraseFunc == surveyErase; }},
        {"message sink", [](bool on) { vdagSetRiseEventFunc(on ? riseEvent : nullptr); },
         [app] { return app->riseEventFunc == riseEvent; }}};
    // Each slot is emptied again before the next is filled, so two setters sharing a member could
    // not hide behind each other.
    for (const Slot& slot : slots)
    {
        slot.set(true);
        EXPECT_TRUE(slot.installed()) << slot.name;
        slot.set(false);
        EXPECT_FALSE(slot.installed()) << slot.name;
    }
    // The loop shows only that the test's function is gone. These two checks show that null was
    // stored in its place.
    EXPECT_EQ(app->profileDataAtStationFunc, nullptr);
    EXPECT_EQ(app->subEraseFunc, nullptr);

    // Reactors are active from the start, with no call needed to switch them on.
    EXPECT_EQ(app->reactorActive(), 1);
    vdagSetAlignmentRactorActive(0);
    EXPECT_EQ(app->reactorActive(), 0);
    vdagSetAlignmentRactorActive(1);
    EXPECT_NE(app->reactorActive(), 0);

    // The lists keep duplicates, in installation order, and take no null function.
    vdagAppendAlignmentRactorModifiedFunc(recordModified);
    // The same function again: it must be kept and later called twice, since the list does not
    // look for duplicates.
    vdagAppendAlignmentRactorModifiedFunc(recordModified);
    vdagAppendAlignmentRactorModifiedFunc(nullptr);
    vdagAppendAlignmentRactorErasedFunc(recordErased);
    vdagAppendAlignmentRactorErasedFunc(nullptr);
    // Three calls leave two entries and two calls leave one, because the null function is dropped
    // each time.
    ASSERT_EQ(app->modifiedFuncs().length(), 2);
    ASSERT_EQ(app->erasedFuncs().length(), 1);
    // The record is global and outlives a test, so it is emptied before the calls that are
    // counted.
    g_calls.clear();
    for (int i = 0; i < app->modifiedFuncs().length(); ++i)
        app->modifiedFuncs()[i](nullptr);
    // The flag 0 stands for an object restored, so the record gets "unerased".
    app->erasedFuncs()[0](nullptr, 0);
    EXPECT_EQ(g_calls, (std::vector<std::wstring>{L"modified", L"modified", L"unerased"}));
}

TEST_F(AlignmentsDrawingTest, ValueTextsFollowTheDrawingUnits)
{
    // The number formats come from settings that the load creates in the drawing.
    loadDrawing();
    // The drawing's defaults: two decimals for the measured kinds, a plain number in the
    // editing form.
    EXPECT_STREQ(vdagDistanceToString(12.3456, 0), L"12.35");
    // Rounded to two decimals, with the zeros kept: -7.004 gives -7.00 and not -7.
    EXPECT_STREQ(vdagCoordinateToString(-7.004, 0), L"-7.00");
    // This value gives question marks in the display form and the editing form alike, never a
    // number.
    EXPECT_STREQ(vdagOffsetToString(-1e20, 0), L"?????");
    EXPECT_STREQ(vdagOffsetToString(-1e20, 1), L"?????");
    EXPECT_STREQ(vdagIntegerToString(-42), L"-42");
    EXPECT_STREQ(vdagIntegerToString(7), L"7");
    // The smallest integer is written as a single point, while other negative numbers are written
    // as usual.
    EXPECT_STREQ(vdagIntegerToString(INT_MIN), L".");
    EXPECT_EQ(vdagIsAlignmentExist(), 0);

    // 0 asks for the display form, 1 for the editing form.
    for (int editing : {0, 1})
    {
        // The expected parts come from the module's own functions, so the checks below concern the
        // labels, the separators and the order, whatever the number format is.
        const CString x = vdagCoordinateToString(1.0, editing);
        const CString y = vdagCoordinateToString(2.0, editing);
        const CString z = vdagElevationToString(3.0, editing);
        EXPECT_STREQ(vdagPoint2dToString(AcGePoint2d(1.0, 2.0), editing), L"X: " + x + L", Y: " + y);
        EXPECT_STREQ(vdagPoint3dToString(AcGePoint3d(1.0, 2.0, 3.0), editing),
                     L"X: " + x + L", Y: " + y + L", Z: " + z);
    }

    // The editing form reads back to the value, through the drawing's distance.
    for (double value : {0.0, 12.5, -3.25, 1234.75})
    {
        // A start value that is not among the tested ones, so that a call that set nothing could
        // not pass.
        double read = -1.0;
        ASSERT_NE(vdagStringToOffset(vdagOffsetToString(value, 1), read), 0) << value;
        // All four values are exact in binary and need at most two decimals, so the way through
        // the text loses nothing.
        EXPECT_DOUBLE_EQ(read, value);
    }
    double untouched = 5.0;
    // Letters are refused with 0, the counterpart of the non-zero result above.
    EXPECT_EQ(vdagStringToOffset(CString(L"abc"), untouched), 0);
}
} // namespace
} // namespace vdAgObjectsAppTest
