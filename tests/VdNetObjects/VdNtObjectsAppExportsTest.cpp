// The networks module's completed registration and exports: the four classes in their order
// with parents, DXF names, proxy flags and descriptions, the host program's listing of the
// trench and its table style, the six plain-named exports, and the grip fix type setter that is
// stored and never called.

#include "VdDbNetTrench.h"
#include "VdDbNetTrenchTableStyle.h"
#include "VdNtObjectsApp.h"

#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/acrxRegistry.h"
#include "win/WinGuid.h"

#include "CommandOutput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace vdNtObjectsAppExportsTest
{
namespace
{
// The tests load the module by file name and look at what the load leaves behind: the entries in
// the global class dictionary and the pointer kept by the application object. The fixture unloads
// all modules before and after each of its tests, so a load made elsewhere can't carry over into a
// check. The last test does without the fixture and searches two text outputs instead, the host
// program's listing and the module's symbol list.
class VdNtObjectsAppExportsTest : public ::testing::Test
{
protected:
    void SetUp() override { vdhost::unloadAllModules(); }
    void TearDown() override { vdhost::unloadAllModules(); }
};

TEST_F(VdNtObjectsAppExportsTest, TheFourClassesRegisterInOrderAndGoWithTheModule)
{
    ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
    struct Row
    {
        const wchar_t* name;
        const wchar_t* parent;
        const wchar_t* dxf;
    };
    const Row rows[] = {
        {L"VdDbNet", L"VdDbCurve", L"VDDBNET"},
        {L"VdDbExtensionLine", L"VdDbEntity", L"VDDBEXTENSIONLINE"},
        {L"VdDbNetTrench", L"VdDbEntity", L"VDDBNETTRENCH"},
        {L"VdDbNetTrenchTableStyle", L"VdDbTableStyle", L"VDDBNETTRENCHTABLESTYLE"},
    };
    for (const Row& row : rows)
    {
        // The lookup gives null for a name that isn't registered, so the assert has to stop the
        // test before the class is dereferenced.
        AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(row.name));
        ASSERT_NE(cls, nullptr) << row.name;
        EXPECT_STREQ(cls->myParent()->name(), row.parent);
        EXPECT_STREQ(cls->dxfName(), row.dxf);
        EXPECT_EQ(cls->proxyFlags(), 3071);
        const std::wstring description = cls->appName();
        // The closing tab ends the name. Without it the search for "VdDbNet" would also match a
        // description of "VdDbNetTrench".
        EXPECT_NE(description.find(std::wstring(L"Object of ") + row.name + L"\t"), std::wstring::npos);
        std::unique_ptr<AcRxObject> made(cls->create());
        EXPECT_NE(made, nullptr);
    }
    EXPECT_EQ(VdDbNetTrench::desc(), acrxClassDictionary->at(L"VdDbNetTrench"));
    std::unique_ptr<AcRxObject> trench(VdDbNetTrench::desc()->create());
    ASSERT_NE(VdDbNetTrench::cast(trench.get()), nullptr);
    EXPECT_EQ(VdDbNetTrench::cast(nullptr), nullptr);
    // The two classes are siblings under different parents, so a trench must not cast to the table
    // style.
    EXPECT_EQ(VdDbNetTrenchTableStyle::cast(trench.get()), nullptr);
    CLSID id{};
    CLSID expected{};
    ASSERT_EQ(VdDbNetTrench::cast(trench.get())->getClassID(&id), Acad::eOk);
    CLSIDFromString(L"{11511B81-38FE-4D7C-9231-2ADE7CC0F7FB}", &expected);
    EXPECT_EQ(std::memcmp(&id, &expected, sizeof id), 0);
    // The object is released while its class is still registered, as the unload below takes the
    // class out of the dictionary.
    trench.reset();

    ASSERT_TRUE(acrxUnloadModule(L"VdNetObjects10.dbx"));
    for (const Row& row : rows)
        EXPECT_EQ(acrxClassDictionary->at(row.name), nullptr) << row.name;
}

TEST_F(VdNtObjectsAppExportsTest, TheGripFixTypeSetterIsStoredAndReplaced)
{
    ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
    static int calls = 0;
    // A lambda without captures converts to a plain function pointer. It can still reach the
    // counter because that is static, so a single call would show in the final check.
    const VdNtGripFixTypeSetFunc setter = [](const CString*, int*) { return ++calls; };
    EXPECT_EQ(vdntModuleApp()->gripFixTypeSetFunc(), nullptr);
    vdntSetGripFixTypeSetFunc(setter);
    EXPECT_EQ(vdntModuleApp()->gripFixTypeSetFunc(), setter);
    vdntSetGripFixTypeSetFunc(nullptr);
    EXPECT_EQ(vdntModuleApp()->gripFixTypeSetFunc(), nullptr);
    EXPECT_EQ(calls, 0);
}

TEST(VdNtObjectsAppExports, TheHostProgramListsTheTrenchClassesAndTheExportsAreUnmangled)
{
    // Class lines are searched from the module's own line onward, so a match printed earlier
    // doesn't count.
    const std::string listing = hostModuleListing();
    const size_t module = listing.find("  VdNetObjects10.dbx\n");
    ASSERT_NE(module, std::string::npos) << listing;
    for (const char* line : {"  VdDbNet : VdDbCurve (DXF VDDBNET)\n",
                             "  VdDbExtensionLine : VdDbEntity (DXF VDDBEXTENSIONLINE)\n",
                             "  VdDbNetTrench : VdDbEntity (DXF VDDBNETTRENCH)\n",
                             "  VdDbNetTrenchTableStyle : VdDbTableStyle (DXF VDDBNETTRENCHTABLESTYLE)\n"})
        EXPECT_NE(listing.find(line, module), std::string::npos) << line << listing;

    const std::string symbols = moduleSymbols("VdNetObjects10.dbx");
    // The space before and the newline after make this a whole-name match: a mangled form such as
    // "_Z16vdntStyleManagerv" has other characters on both sides and fails.
    for (const char* name : {"vdntStyleManager", "vdntGetNetTrenchTableStyle", "vdntSetRtClkHandler",
                             "vdntSetElevationAtPointPtr", "vdntSetGripFixTypeGetFunc", "vdntSetGripFixTypeSetFunc"})
        EXPECT_NE(symbols.find(std::string(" ") + name + "\n"), std::string::npos) << name;
}
} // namespace
} // namespace vdNtObjectsAppExportsTest
