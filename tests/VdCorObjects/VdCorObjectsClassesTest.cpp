// The module's registered classes: the six corridor styles, the code style set, the settings,
// the subassembly, the assembly, the design section, the legacy surface description and the
// corridor data come with the module, with their parents, DXF names (the shape style's in
// mixed case) and proxy flags (every operation allowed on proxies of the entities), are listed
// by the host program, and go when the module is unloaded.

#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/acrxRegistry.h"

#include "ed/AcApDocManager.h"
#include "mfc/CString.h"

#include "CommandOutput.h"

#include <gtest/gtest.h>

#include <string>

namespace vdCorObjectsClassesTest
{
struct Registered
{
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* dxfName;
    int proxyFlags;
};

// In the order of registration.
const Registered kClasses[] = {
    {L"VdDbCorridorAssemblyStyle", L"VdDbObjectStyle", L"VDDBCORRIDORASSEMBLYSTYLE", 0},
    {L"VdDbCorridorPointStyle", L"VdDbObjectStyle", L"VDDBCORRIDORPOINTSTYLE", 0},
    {L"VdDbCorridorLinkStyle", L"VdDbObjectStyle", L"VDDBCORRIDORLINKSTYLE", 0},
    {L"VdDbCorridorShapeStyle", L"VdDbObjectStyle", L"VdDbCorridorShapeStyle", 0},
    {L"VdDbCorridorCodeStyleSet", L"VdDbLabelSet", L"VDDBCORRIDORCODESTYLESET", 0},
    {L"VdDbCorridorSlopeStyle", L"VdDbObjectStyle", L"VDDBCORRIDORSLOPESTYLE", 0},
    {L"VdDbCorridorSurfaceDescStyle", L"VdDbObjectStyle", L"VDDBCORRIDORSURFACEDESCSTYLE", 0},
    {L"VdDbSettingsCorridor", L"VdDbSettings", L"VDDBSETTINGSCORRIDOR", 0},
    {L"VdDbSubassembly", L"VdDbStyleEntity", L"VDDBSUBASSEMBLY", 3071},
    {L"VdDbAssembly", L"VdDbStyleEntity", L"VDDBASSEMBLY", 3071},
    {L"VdDbRedSection", L"VdDbStyleEntity", L"VDDBREDSECTION", 3071},
    {L"VdDbCorridorSurfaceDesc", L"VdDbStyleObject", L"VDDBCORRIDORSURFACEDESC", 3071},
    {L"VdDbCorridorData", L"VdDbStyleEntity", L"VDDBCORRIDORDATA", 3071},
};

TEST(CorridorClasses, ComeAndGoWithTheModule)
{
    acDocManager->closeAll();
    ASSERT_TRUE(acrxLoadModule(L"VdCorObjects10.dbx", false));
    for (const Registered& expected : kClasses)
    {
        const std::string name = CString(expected.name).toUtf8();
        auto* cls = AcRxClass::cast(acrxClassDictionary->at(expected.name));
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_STREQ(cls->myParent()->name(), expected.parent) << name;
        EXPECT_STREQ(cls->dxfName(), expected.dxfName) << name;
        EXPECT_EQ(cls->proxyFlags(), expected.proxyFlags) << name;
        EXPECT_EQ(std::wstring(cls->appName()).rfind(L"VdCrObjects", 0), 0u) << name;
    }
    ASSERT_TRUE(acrxUnloadModule(L"VdCorObjects10.dbx"));
    for (const Registered& expected : kClasses)
        EXPECT_EQ(acrxClassDictionary->at(expected.name), nullptr) << CString(expected.name).toUtf8();
    acDocManager->closeAll();
    vdhost::unloadAllModules();
}

// "vdhost modules" lists every class with its parent and DXF name.
TEST(CorridorClasses, TheHostProgramListsThem)
{
    const std::string output = hostModuleListing();
    ASSERT_NE(output.find("  VdCorObjects10.dbx\n"), std::string::npos) << output;
    for (const Registered& expected : kClasses)
    {
        const std::string line = moduleListingLine(expected.name, expected.parent, expected.dxfName);
        EXPECT_NE(output.find(line), std::string::npos) << line;
    }
}
} // namespace vdCorObjectsClassesTest
