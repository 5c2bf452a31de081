// The profiles module loaded by name through the host's linker: after the alignments module,
// with its logical name, classes, service, property-filter veto and profile-data providers until
// it is unloaded; its classes as the host program lists them.

#include "TempFolder.h"
#include "VdAgObjectsApp.h"
#include "VdAlgObjectsModule.h"
#include "VdBsApp.h"
#include "VdDbProfileEntityCurve.h"
#include "VdPfObjectsApp.h"
#include "VdPrfObjectsModule.h"

#include "../host/db/DxfAudit.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbXrecord.h"
#include "db/AcDbPropertyFilterCustomizationPE.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ge/AcGeContext.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"
#include "win/WinString.h"
#include "win/WinModule.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vdPfObjectsAppTest
{
namespace
{
// Starts and ends each test without open drawings and leaves no module loaded, since modules,
// drawings and the tolerance are shared by the whole program.
class VdPfObjectsAppTest : public ::testing::Test
{
protected:
    // The styles module sets the global point tolerance when it attaches; other suites of this
    // program run with the host's.
    void SetUp() override
    {
        // Read before a test loads anything, so it is the host's own value that TearDown puts
        // back.
        m_tolerance = AcGeContext::gTol;
        acDocManager->closeAll();
    }
    void TearDown() override
    {
        // Modules go first, while the drawings still exist, so that they can take their reactors
        // out of them. The tolerance is restored last, when no module is left to change it.
        vdhost::unloadAllModules();
        acDocManager->closeAll();
        AcGeContext::gTol = m_tolerance;
    }

private:
    AcGeTol m_tolerance;
};

TEST_F(VdPfObjectsAppTest, LoadsAfterTheAlignmentsModuleWithItsServiceUntilUnloaded)
{
    // Only this module is asked for; the six others in the list come in through the chain of
    // dependencies.
    ASSERT_TRUE(acrxLoadModule(L"VdPrfObjects10.dbx", false));
    // The list is compared in load order, so each module must stand after those it depends on.
    EXPECT_EQ(vdhost::loadedModules(),
              (std::vector<std::wstring>{L"VdMathematics10.arx", L"VdBase10.arx", L"VdUtilities10.arx",
                                         L"VdObjects10.dbx", L"VdStyles10.dbx", L"VdAlgObjects10.dbx",
                                         L"VdPrfObjects10.dbx"}));
    CString file;
    // Maps the logical name, without version number or extension, to the file that was loaded.
    ASSERT_TRUE(VdBsApp::g_mapModules.Lookup(L"VdPrfObjects", file));
    EXPECT_STREQ(file, L"VdPrfObjects10.dbx");
    EXPECT_TRUE(acrxServiceIsRegistered(L"VardinoService_Profile"));

    ASSERT_TRUE(acrxUnloadModule(L"VdPrfObjects10.dbx"));
    // The registration must go with the module, or others would take the service for available
    // after its code has left.
    EXPECT_FALSE(acrxServiceIsRegistered(L"VardinoService_Profile"));
}

// A class of the registration table as the Part gives it.
struct ClassRow
{
    // The key under which the class is found in the class dictionary, and the name the host
    // program prints.
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* dxf; // null: none
    int proxyFlags;
    const wchar_t* text; // null: no description
};

// The classes of the table built so far, in the table's order.
const ClassRow kClasses[] = {
    {L"VdDbProfileStationDataSet", L"VdDbStationDataSet", L"VDDBPROFILESTATIONDATASET", 0,
     L"Набор пикетажных данных для профиля"},
    {L"VdDbProfileStyle", L"VdDbObjectStyle", L"VDDBPROFILESTYLE", 0, L"Стиль профиля"},
    {L"VdDbProfileLabelSet", L"VdDbLabelSet", L"VDDBPROFILELABELSET", 0, L"Набор подписей профиля"},
    {L"VdDbProfile", L"VdDbStyleEntity", L"VDDBPROFILE", 0, L"Профиль"},
    {L"VdDbProfileViewStyle", L"VdDbObjectStyle", L"VDDBPROFILEVIEWSTYLE", 0, L"Стиль окна профиля"},
    {L"VdDbProfileViewBandSet", L"VdDbLabelSet", L"VDDBPROFILEVIEWBANDSET", 0, L"Набор полосок окна профиля"},
    {L"VdDbProfileViewBandStyle", L"VdDbObjectStyle", L"VDDBPROFILEVIEWBANDSTYLE", 0, L"Базовый стиль полоски"},
    {L"VdDbProfileViewBandStyleProfile", L"VdDbProfileViewBandStyle", L"VDDBPROFILEVIEWBANDSTYLEPROFILE", 0,
     L"Стиль полоски данных профиля"},
    {L"VdDbProfileViewBandStyleSD", L"VdDbProfileViewBandStyle", L"VDDBPROFILEVIEWBANDSTYLESD", 0,
     L"Стиль полоски пикетажных данных"},
    {L"VdDbProfileViewBandStyleError", L"VdDbProfileViewBandStyle", L"VDDBPROFILEVIEWBANDSTYLEERROR", 0,
     L"Стиль полоски контроля нарушений"},
    {L"VdDbProfileView", L"VdDbBaseView", L"VDDBPROFILEVIEW", 0, L"Окно профиля"},
    {L"VdDbSettingsProfile", L"VdDbSettings", L"VDDBSETTINGSPROFILE", 0, L"Установки профиля "},
    {L"VdDbProfileEntity", L"VdDbStyleCurve", nullptr, 0, nullptr},
    {L"VdDbProfileEntityTangent", L"VdDbProfileEntity", L"VDDBPROFILEENTITYTANGENT", 3071,
     L"Примитив профиля - Прямая"},
    {L"VdDbProfileEntityCurveParabolic", L"VdDbProfileEntity", L"VDDBPROFILEENTITYCURVEPARABOLIC", 3071,
     L"Примитив профиля - Парабола"},
    {L"VdDbProfileEntityCurveCircular", L"VdDbProfileEntity", L"ACRX_T(\"VdDbProfileEntityCurveCircular\")", 3071,
     L"Примитив профиля - Круговая кривая"},
    {L"VdDbProfileEntityCurveAsymmetric", L"VdDbProfileEntity", L"VDDBPROFILEENTITYCURVEASYMMETRIC", 3071,
     L"Примитив профиля - Асимметричная параболя"},
    {L"VdDbProfileEntityCurve", L"VdDbStyleCurve", L"VDDBPROFILEENTITYCURVE", 3071, L"Примитив профиля - Кривая"},
};

TEST_F(VdPfObjectsAppTest, TheClassesCarryTheirParentsDxfNamesAndFourFieldDescriptions)
{
    ASSERT_TRUE(acrxLoadModule(L"VdPrfObjects10.dbx", false));
    for (const ClassRow& row : kClasses)
    {
        SCOPED_TRACE(CString(row.name).toUtf8());
        // The dictionary returns a general object, or null for an unknown name, and the cast
        // passes null on. The ASSERT below stops before the class is used.
        const AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(row.name));
        ASSERT_NE(cls, nullptr);
        ASSERT_NE(cls->myParent(), nullptr);
        EXPECT_STREQ(cls->myParent()->name(), row.parent);
        // EXPECT_STREQ takes two null pointers as equal, so the row without a DXF name is covered
        // by the same line.
        EXPECT_STREQ(cls->dxfName(), row.dxf);
        EXPECT_EQ(cls->proxyFlags(), row.proxyFlags);
        // The only such row is VdDbProfileEntity, the parent of the tangent and the curves. It
        // carries no description, so the version and text checks do not apply to it.
        if (row.text == nullptr)
        {
            EXPECT_EQ(cls->appName(), nullptr);
            continue;
        }
        int dwgVersion = 0;
        int maintenance = 0;
        ASSERT_EQ(cls->getClassVersion(dwgVersion, maintenance), Acad::eOk);
        EXPECT_EQ(dwgVersion, 29);
        EXPECT_EQ(maintenance, 6);
        // Four fields divided by bars; only the second varies, so VdDbProfileStyle has "Product
        // Desc:", a tab and "Стиль профиля" there. The comparison is exact, and the blank at the
        // end of the settings text counts.
        const std::wstring description = std::wstring(L"VdPrfObjects|Product Desc:\t") + row.text +
                                         L"|Company:\tVardino|WEB Address:\twww.vardino.ru";
        EXPECT_EQ(std::wstring(cls->appName()), description);
    }
    // The legacy curve vetoes property-filter customisation in both modes, for its class alone.
    AcRxClass* legacy = VdDbProfileEntityCurve::desc();
    // Looks up the extension object attached to the class; the two calls below ask it about mode 0
    // and mode 1.
    EXPECT_NE(legacy->getX(AcDbPropertyFilterCustomizationPE::desc()), nullptr);
    EXPECT_FALSE(AcDbPropertyFilterCustomizationPE::isCustomizable(legacy, 0));
    EXPECT_FALSE(AcDbPropertyFilterCustomizationPE::isCustomizable(legacy, 1));
    // The tangent also descends from VdDbStyleCurve. A class inherits the extensions of its
    // parents, so a veto attached to that common parent would show here.
    EXPECT_TRUE(AcDbPropertyFilterCustomizationPE::isCustomizable(
        AcRxClass::cast(acrxClassDictionary->at(L"VdDbProfileEntityTangent")), 0));
    // The band editing entity is not the module's to register.
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbProfileViewBandEditVG"), nullptr);

    ASSERT_TRUE(acrxUnloadModule(L"VdPrfObjects10.dbx"));
    // The rows hold literals of the test, so the names are still valid after the unload. A class
    // left in the dictionary would point into a module that is gone.
    for (const ClassRow& row : kClasses)
        EXPECT_EQ(acrxClassDictionary->at(row.name), nullptr) << CString(row.name).toUtf8();
}

TEST_F(VdPfObjectsAppTest, TheProvidersAreInstalledWhileTheModuleIsLoaded)
{
    // The alignments module loaded on its own stays when the profiles module goes.
    ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
    ASSERT_TRUE(acrxLoadModule(L"VdPrfObjects10.dbx", false));
    // Kept for the checks after the unload. It stays valid because the alignments module was
    // loaded in its own right and not just as a dependency.
    VdAgObjectsApp* alignments = vdagModuleApp();
    ASSERT_NE(alignments, nullptr);
    // These members are function pointers in the alignments module that the profiles module fills
    // in, so the lower module reaches profile data without depending on the upper one.
    EXPECT_NE(alignments->profileDataAtStationFunc, nullptr);
    EXPECT_NE(alignments->profileSegmentAtStationFunc, nullptr);
    EXPECT_NE(alignments->profileDataVGPFunc, nullptr);
    EXPECT_NE(alignments->profileDataExtremumFunc, nullptr);
    EXPECT_NE(alignments->profileDataPVIFunc, nullptr);
    EXPECT_NE(alignments->profileErrorDataFunc, nullptr);
    ASSERT_NE(vdpfModuleApp()->databaseReactor(), nullptr);

    // A drawing loaded while the module is: the reactor is in it, and leaves it at unload.
    AcApDocument* doc = acDocManager->createDocument();
    ASSERT_NE(doc, nullptr);
    // Creating the document alone does not bring the reactor in; the load message does, so it is
    // sent once the drawing exists.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    VdPfDatabaseReactor* reactor = vdpfModuleApp()->databaseReactor();
    ASSERT_TRUE(reactor->databases().contains(doc->database()));
    // Taken before the unload, as the reactor pointer above must not be used after it, while the
    // drawing itself lives on.
    AcDbDatabase* db = doc->database();

    ASSERT_TRUE(acrxUnloadModule(L"VdPrfObjects10.dbx"));
    // A reactor left in the drawing would be called, deleted, for this object.
    auto* probe = new AcDbXrecord;
    AcDbObjectId probeId;
    // Adding an object notifies the reactors of the database, which makes this the moment when a
    // leftover would be called.
    ASSERT_EQ(db->addAcDbObject(probeId, probe), Acad::eOk);
    probe->close();
    // Must be the same object as before, or the pointer used below would refer to one already
    // gone. An ASSERT, so the members are not read otherwise.
    ASSERT_EQ(vdagModuleApp(), alignments);
    // A pointer left in place would lead into code no longer loaded, so each of the six must be
    // null again.
    EXPECT_EQ(alignments->profileDataAtStationFunc, nullptr);
    EXPECT_EQ(alignments->profileSegmentAtStationFunc, nullptr);
    EXPECT_EQ(alignments->profileDataVGPFunc, nullptr);
    EXPECT_EQ(alignments->profileDataExtremumFunc, nullptr);
    EXPECT_EQ(alignments->profileErrorDataFunc, nullptr);
    EXPECT_EQ(alignments->profileDataPVIFunc, nullptr);
}

TEST(VdPfObjectsAppHost, TheHostProgramListsTheModulesClasses)
{
    TempFolder folder("vd-profile-modules");
    std::string output;
    // The variable is set in front of the command, so it holds for this one process and leaves the
    // test program's own environment alone. Both paths are quoted for the shell.
    const std::string command = std::string("VD_MODULE_DIR=") + shellQuoted(VD_MODULE_DIR) + " " +
                                shellQuoted(VD_HOST_PROGRAM) + " modules";
    // The captured output is printed on failure, since the reason for a nonzero exit lies in the
    // other process.
    ASSERT_EQ(runCaptured(command, folder / "vdhost.txt", output), 0) << output;
    const std::wstring listing = vdhost::utf8ToWide(output);
    EXPECT_NE(listing.find(L"  VdPrfObjects10.dbx\n"), std::wstring::npos);
    for (const ClassRow& row : kClasses)
    {
        // A line reads "  VdDbProfile : VdDbStyleEntity (DXF VDDBPROFILE)"; for a class without a
        // DXF name it ends after the parent.
        std::wstring line = std::wstring(L"  ") + row.name + L" : " + row.parent;
        if (row.dxf != nullptr)
            line += std::wstring(L" (DXF ") + row.dxf + L")";
        // The newline belongs to the search text, so a DXF suffix on a class that should have none
        // is noticed. The order of the lines is not checked.
        EXPECT_NE(listing.find(line + L"\n"), std::wstring::npos) << CString(line.c_str()).toUtf8();
    }
}

TEST(VdPfObjectsApp, TheDependencyListIsTheAlignmentsModuleAlone)
{
    // Works on an object of its own with no module loaded, so the three answers do not depend on
    // the loader.
    VdPfObjectsApp app;
    CStringArray* first = app.GetModuleDependencies();
    // Puts a foreign entry into the returned array to show that the next call builds the list
    // afresh instead of adding to it.
    first->Add(L"Stale");
    CStringArray* second = app.GetModuleDependencies();
    // The same array comes back each time, so it belongs to the application object: callers do not
    // delete it, and a later call changes what an earlier one returned.
    EXPECT_EQ(second, first);
    ASSERT_EQ(second->GetSize(), 1);
    // The logical name without version or extension, unlike the file name given to the loader.
    EXPECT_STREQ(second->GetAt(0), L"VdAlgObjects");
    EXPECT_STREQ(app.GetModuleName(), L"VdPrfObjects");
    EXPECT_FALSE(app.IsModuleARX());
}
} // namespace
} // namespace vdPfObjectsAppTest
