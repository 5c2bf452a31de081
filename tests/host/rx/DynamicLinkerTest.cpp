// The dynamic linker with real modules: the test modules (tests/host/rx/modules) log every
// attach, message and detach into a file, and take behaviours from the environment.
//   VdTestBase.arx   needs no module; registers VdTestBaseThing and "VdTestBaseService"
//   VdTestAddon.dbx  links against VdTestBase.arx and loads it from its initialisation as the
//                    module framework does (so the base gains two load counts); registers
//                    VdTestAddonThing (parent VdTestBaseThing) and "VdTestAddonService"
//   VdTestNoEntry.arx (another folder) links against VdTestBase.arx but exports no entry

#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"
#include "win/WinString.h"

#include "ScopedEnv.h"
#include "TempFolder.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace dynamicLinkerTest
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
const std::string kModuleDir = VD_TEST_MODULE_DIR;
const std::string kFaultyDir = VD_TEST_FAULTY_MODULE_DIR;
const std::string kRefusedModule = std::string(VD_TEST_REFUSED_MODULE_DIR) + "/VdTestAbsentParent.dbx";

std::vector<std::string> narrow(const std::vector<std::wstring>& names)
{
    std::vector<std::string> out;
    for (const std::wstring& name : names)
        out.emplace_back(name.begin(), name.end()); // module names are ASCII
    return out;
}

class DynamicLinkerTest : public ::testing::Test
{
protected:
    void TearDown() override { vdhost::unloadAllModules(); }

    // The lines logged since the last call.
    std::vector<std::string> takeLog()
    {
        const std::string text = readFileBytes(m_logFile);
        std::ofstream(m_logFile, std::ios::trunc);
        const std::vector<std::string_view> lines = vdhost::splitLines(text);
        return std::vector<std::string>(lines.begin(), lines.end());
    }

    static std::vector<std::string> loaded() { return narrow(vdhost::loadedModules()); }

    static const AcRxClass* findClass(const wchar_t* name) { return vdhost::rxFindClass(name); }

    // Whether the process still has the test module's file mapped.
    static bool isMapped(const std::string& fileName)
    {
        void* handle = ::dlopen((kModuleDir + "/" + fileName).c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (handle != nullptr)
            ::dlclose(handle);
        return handle != nullptr;
    }

    TempFolder m_temp{"vd-linker"};
    std::string m_logFile = (m_temp / "log.txt").string();
    ScopedEnv m_log{"VD_TEST_MODULE_LOG", m_logFile.c_str()};
    ScopedEnv m_folder{"VD_MODULE_DIR", kModuleDir.c_str()};
    ScopedEnv m_behaviour{"VD_TEST_MODULE_BEHAVIOUR", nullptr};
};

TEST_F(DynamicLinkerTest, LoadAttachesInitialisesAndUnloadDetachesOnceEach)
{
    ASSERT_TRUE(acrxLoadModule(L"VdTestBase.arx", false));
    // DllMain gets the module's own handle: it names the module's file.
    EXPECT_THAT(takeLog(), ElementsAre("VdTestBase attach VdTestBase.arx", "VdTestBase init locked=1"));
    EXPECT_THAT(loaded(), ElementsAre("VdTestBase.arx"));
    EXPECT_TRUE(acrxAppIsLoaded(L"VdTestBase.arx"));
    // The module unlocked itself and registered as MDI-aware through its application id.
    EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(L"VdTestBase.arx"));
    EXPECT_TRUE(acrxDynamicLinker->isAppMDIAware(L"VdTestBase.arx"));

    const AcRxClass* cls = findClass(L"VdTestBaseThing");
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->dxfName(), L"VDTESTBASETHING");
    EXPECT_EQ(cls->myParent(), AcRxObject::desc());
    EXPECT_TRUE(acrxServiceIsRegistered(L"VdTestBaseService"));

    ASSERT_TRUE(acrxUnloadModule(L"VdTestBase.arx"));
    EXPECT_THAT(takeLog(), ElementsAre("VdTestBase unload", "VdTestBase detach"));
    EXPECT_THAT(loaded(), IsEmpty());
    EXPECT_FALSE(acrxAppIsLoaded(L"VdTestBase.arx"));
    EXPECT_EQ(findClass(L"VdTestBaseThing"), nullptr);
    EXPECT_FALSE(acrxServiceIsRegistered(L"VdTestBaseService"));
    EXPECT_FALSE(isMapped("VdTestBase.arx"));

    EXPECT_FALSE(acrxUnloadModule(L"VdTestBase.arx"));
    EXPECT_THAT(takeLog(), IsEmpty());

    // Loaded again after a full unload: attached and initialised anew, the class registered anew.
    ASSERT_TRUE(acrxLoadModule(L"VdTestBase.arx", false));
    EXPECT_THAT(takeLog(), ElementsAre("VdTestBase attach VdTestBase.arx", "VdTestBase init locked=1"));
    EXPECT_NE(findClass(L"VdTestBaseThing"), nullptr);
}

TEST_F(DynamicLinkerTest, ModuleThatLinksAgainstAnotherAttachesAndLoadsItFirst)
{
    ASSERT_TRUE(acrxLoadModule(L"VdTestAddon.dbx", false));
    EXPECT_THAT(takeLog(), ElementsAre("VdTestBase attach VdTestBase.arx",
                                       "VdTestAddon attach VdTestAddon.dbx", "VdTestAddon init locked=1",
                                       "VdTestBase init locked=1", "VdTestAddon load VdTestBase.arx ok"));
    // In the order initialisation completed: the dependency first.
    EXPECT_THAT(loaded(), ElementsAre("VdTestBase.arx", "VdTestAddon.dbx"));

    // The add-on's class has the base module's class as parent, across the two modules.
    const AcRxClass* addon = findClass(L"VdTestAddonThing");
    ASSERT_NE(addon, nullptr);
    EXPECT_EQ(addon->myParent(), findClass(L"VdTestBaseThing"));
    EXPECT_STREQ(addon->dxfName(), L"VDTESTADDONTHING");
    AcRxObject* made = addon->create();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isKindOf(findClass(L"VdTestBaseThing")));
    delete made;

    // The add-on unloads the base once; the base keeps the second count the framework's
    // double load gave it, and stays a loaded application.
    ASSERT_TRUE(acrxUnloadModule(L"VdTestAddon.dbx"));
    EXPECT_THAT(takeLog(), ElementsAre("VdTestAddon unload", "VdTestAddon detach"));
    EXPECT_THAT(loaded(), ElementsAre("VdTestBase.arx"));
    EXPECT_EQ(findClass(L"VdTestAddonThing"), nullptr);
    ASSERT_TRUE(acrxUnloadModule(L"VdTestBase.arx"));
    EXPECT_THAT(takeLog(), ElementsAre("VdTestBase unload", "VdTestBase detach"));
}

TEST_F(DynamicLinkerTest, ModuleIsNotDetachedWhileAModuleThatNeedsItIsAttached)
{
    ASSERT_TRUE(acrxLoadModule(L"VdTestAddon.dbx", false));
    takeLog();
    // The base's two load counts go; it leaves the applications but stays attached, since the
    // attached add-on links against it.
    ASSERT_TRUE(acrxUnloadModule(L"VdTestBase.arx"));
    EXPECT_THAT(takeLog(), IsEmpty());
    ASSERT_TRUE(acrxUnloadModule(L"VdTestBase.arx"));
    EXPECT_THAT(takeLog(), ElementsAre("VdTestBase unload"));
    EXPECT_THAT(loaded(), ElementsAre("VdTestAddon.dbx"));
    EXPECT_TRUE(isMapped("VdTestBase.arx"));

    // The add-on goes: it is detached first, then the base it needed.
    ASSERT_TRUE(acrxUnloadModule(L"VdTestAddon.dbx"));
    EXPECT_THAT(takeLog(), ElementsAre("VdTestAddon unload", "VdTestAddon detach", "VdTestBase detach"));
    EXPECT_THAT(loaded(), IsEmpty());
    EXPECT_FALSE(isMapped("VdTestBase.arx"));
}

TEST_F(DynamicLinkerTest, EveryLoadAddsOneCountUnderAnyNameOfTheFile)
{
    const std::wstring path = std::filesystem::path(kModuleDir + "/VdTestBase.arx").wstring();
    // Names of one file: as given, in other case (as Windows file names compare), by path.
    ASSERT_TRUE(acrxLoadModule(L"VdTestBase.arx", false));
    ASSERT_TRUE(acrxLoadModule(L"VDTESTBASE.ARX", false));
    ASSERT_TRUE(acrxLoadModule(path.c_str(), false));
    EXPECT_THAT(takeLog(), ElementsAre("VdTestBase attach VdTestBase.arx", "VdTestBase init locked=1"));
    EXPECT_TRUE(acrxAppIsLoaded(L"vdtestbase.arx"));
    EXPECT_TRUE(acrxAppIsLoaded(path.c_str()));

    ASSERT_TRUE(acrxUnloadModule(L"vdTestBase.Arx"));
    ASSERT_TRUE(acrxUnloadModule(path.c_str()));
    EXPECT_THAT(takeLog(), IsEmpty());
    EXPECT_THAT(loaded(), ElementsAre("VdTestBase.arx"));
    ASSERT_TRUE(acrxUnloadModule(L"VdTestBase.arx"));
    EXPECT_THAT(takeLog(), ElementsAre("VdTestBase unload", "VdTestBase detach"));
}

TEST_F(DynamicLinkerTest, FailedLoadsSayWhyAndLeaveNothingLoaded)
{
    writeFileBytes(m_temp / "VdTestJunk.arx", "not a shared object\n");
    const std::string noEntry = kFaultyDir + "/VdTestNoEntry.arx";
    const struct
    {
        std::wstring name;
        const char* reason;
    } cases[] = {
        {L"VdTestMissing.arx", "VdTestMissing.arx"},
        {L"", "no module name"},
        {L"VdTest*.arx", "wildcard"},
        {(m_temp / "VdTestJunk.arx").wstring(), "VdTestJunk.arx"},
        // Its dependency exports an entry; a lookup through the dependencies would find it.
        {std::filesystem::path(noEntry).wstring(), "acrxEntryPoint"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(acrxLoadModule(c.name.c_str(), false)); // printit false: the reason is said anyway
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_THAT(said, HasSubstr("cannot load module"));
        EXPECT_THAT(said, HasSubstr(c.reason));
        EXPECT_THAT(loaded(), IsEmpty());
        EXPECT_FALSE(acrxAppIsLoaded(c.name.c_str()));
        // Not even the base module the library links against was attached.
        EXPECT_THAT(takeLog(), IsEmpty());
    }
    // The library that is no module was closed again.
    EXPECT_EQ(::dlopen(noEntry.c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

TEST_F(DynamicLinkerTest, BareNamesAreLookedUpInTheModuleFolder)
{
    // Without VD_MODULE_DIR the folder is the running program's, where no test module lives.
    ScopedEnv noFolder("VD_MODULE_DIR", nullptr);
    char self[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    EXPECT_EQ(vdhost::moduleFolder(), std::filesystem::path(self).parent_path().wstring());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(acrxLoadModule(L"VdTestBase.arx", false));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("VdTestBase.arx"));

    ScopedEnv folder("VD_MODULE_DIR", kModuleDir.c_str());
    EXPECT_EQ(vdhost::moduleFolder(), std::filesystem::path(kModuleDir).wstring());
    EXPECT_TRUE(acrxLoadModule(L"VdTestBase.arx", false));
}

TEST_F(DynamicLinkerTest, FailedAttachOrInitialisationLeavesTheModuleUnloaded)
{
    const struct
    {
        const char* behaviour;
        std::vector<std::string> log;
        std::vector<std::string> loadedAfter;
    } cases[] = {
        {"VdTestBase:fail-init",
         {"VdTestBase attach VdTestBase.arx", "VdTestBase init locked=1", "VdTestBase detach"},
         {}},
        // A refused attach still gets its detach; the base attached for it is released.
        {"VdTestAddon:fail-attach",
         {"VdTestBase attach VdTestBase.arx", "VdTestAddon attach VdTestAddon.dbx", "VdTestAddon detach",
          "VdTestBase detach"},
         {}},
        // The dependency loaded before the failed initialisation stays loaded (and attached).
        {"VdTestAddon:fail-init",
         {"VdTestBase attach VdTestBase.arx", "VdTestAddon attach VdTestAddon.dbx",
          "VdTestAddon init locked=1", "VdTestBase init locked=1", "VdTestAddon load VdTestBase.arx ok",
          "VdTestAddon detach"},
         {"VdTestBase.arx"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.behaviour);
        ScopedEnv behaviour("VD_TEST_MODULE_BEHAVIOUR", c.behaviour);
        const wchar_t* module =
            std::string(c.behaviour).rfind("VdTestBase", 0) == 0 ? L"VdTestBase.arx" : L"VdTestAddon.dbx";
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(acrxLoadModule(module, false));
        EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("cannot load module"));
        EXPECT_THAT(takeLog(), ::testing::ElementsAreArray(c.log));
        EXPECT_THAT(loaded(), ::testing::ElementsAreArray(c.loadedAfter));
        EXPECT_FALSE(acrxAppIsLoaded(module));
        vdhost::unloadAllModules();
        takeLog();
    }
    EXPECT_EQ(findClass(L"VdTestAddonThing"), nullptr);
}

TEST_F(DynamicLinkerTest, RefusedUnloadChangesNothingUntilTheHostUnloadsAll)
{
    const struct
    {
        const char* behaviour;
        bool locked;
        std::vector<std::string> logOfRefusal;
    } cases[] = {
        {"VdTestBase:stay-locked", true, {}},                     // a locked application is not asked
        {"VdTestBase:fail-unload", false, {"VdTestBase unload"}}, // it was asked and said no
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.behaviour);
        ScopedEnv behaviour("VD_TEST_MODULE_BEHAVIOUR", c.behaviour);
        ASSERT_TRUE(acrxLoadModule(L"VdTestBase.arx", false));
        takeLog();
        EXPECT_EQ(acrxDynamicLinker->isApplicationLocked(L"VdTestBase.arx"), c.locked);
        EXPECT_FALSE(acrxUnloadModule(L"VdTestBase.arx", true)); // not even when forced
        EXPECT_THAT(takeLog(), ::testing::ElementsAreArray(c.logOfRefusal));
        EXPECT_THAT(loaded(), ElementsAre("VdTestBase.arx"));
        EXPECT_NE(findClass(L"VdTestBaseThing"), nullptr);

        // At exit the host overrides both: the module is detached whatever it answers.
        vdhost::unloadAllModules();
        EXPECT_THAT(takeLog(), ElementsAre("VdTestBase unload", "VdTestBase detach"));
        EXPECT_THAT(loaded(), IsEmpty());
        // A module that refused its unload did not remove its class; it outlives the module.
        AcRxClass* left = vdhost::rxFindClass(L"VdTestBaseThing");
        EXPECT_EQ(left != nullptr, !c.locked);
        deleteAcRxClass(left);
        // Its service outlives it too; a later load must register it afresh as the module's.
        delete acrxServiceDictionary->remove(L"VdTestBaseService");
    }
}

TEST_F(DynamicLinkerTest, ServiceWithDependentsBlocksItsModuleUnlessForced)
{
    // A service the test registers itself is nobody's module's: it blocks nothing.
    AcRxService* foreign = AcRxService::cast(acrxRegisterService(L"VdTestForeignService"));
    ASSERT_NE(foreign, nullptr);
    foreign->addDependency();

    ASSERT_TRUE(acrxLoadModule(L"VdTestAddon.dbx", false));
    AcRxService* base = AcRxService::cast(acrxServiceDictionary->at(L"VdTestBaseService"));
    ASSERT_NE(base, nullptr);
    base->addDependency();
    takeLog();

    ASSERT_TRUE(acrxUnloadModule(L"VdTestBase.arx")); // one of two counts: no check needed
    EXPECT_FALSE(acrxUnloadModule(L"VdTestBase.arx"));
    EXPECT_THAT(takeLog(), IsEmpty());
    // The base's service appeared while the add-on initialised, inside the base's own
    // initialisation: it is the base's, so the add-on unloads freely.
    ASSERT_TRUE(acrxUnloadModule(L"VdTestAddon.dbx"));
    EXPECT_THAT(takeLog(), ElementsAre("VdTestAddon unload", "VdTestAddon detach"));
    EXPECT_THAT(loaded(), ElementsAre("VdTestBase.arx"));
    EXPECT_FALSE(acrxUnloadModule(L"VdTestBase.arx"));
    ASSERT_TRUE(acrxUnloadModule(L"VdTestBase.arx", true));
    EXPECT_THAT(takeLog(), ElementsAre("VdTestBase unload", "VdTestBase detach"));
    EXPECT_FALSE(acrxServiceIsRegistered(L"VdTestBaseService"));

    delete acrxServiceDictionary->remove(L"VdTestForeignService");
}

TEST_F(DynamicLinkerTest, ModuleLoadedBackDuringItsInitialisationDoesNotRecurse)
{
    // The add-on loads the base, whose initialisation loads the add-on: it is initialising,
    // so it counts as loaded and only gains a count.
    ScopedEnv behaviour("VD_TEST_MODULE_BEHAVIOUR", "VdTestBase:load=VdTestAddon.dbx");
    ASSERT_TRUE(acrxLoadModule(L"VdTestAddon.dbx", false));
    EXPECT_THAT(takeLog(),
                ElementsAre("VdTestBase attach VdTestBase.arx", "VdTestAddon attach VdTestAddon.dbx",
                            "VdTestAddon init locked=1", "VdTestBase init locked=1",
                            "VdTestBase load VdTestAddon.dbx ok", "VdTestAddon load VdTestBase.arx ok"));
    EXPECT_THAT(loaded(), ElementsAre("VdTestBase.arx", "VdTestAddon.dbx"));

    // At exit: reverse load order, each once, dependents detached before what they need.
    vdhost::unloadAllModules();
    EXPECT_THAT(takeLog(), ElementsAre("VdTestAddon unload", "VdTestAddon detach", "VdTestBase unload",
                                       "VdTestBase detach"));
    EXPECT_THAT(loaded(), IsEmpty());
    EXPECT_FALSE(isMapped("VdTestAddon.dbx"));
    EXPECT_FALSE(isMapped("VdTestBase.arx"));
}

TEST_F(DynamicLinkerTest, AppMessagesGoToEveryModuleInLoadOrder)
{
    ASSERT_TRUE(acrxLoadModule(L"VdTestAddon.dbx", false));
    takeLog();
    int packet = 0;
    EXPECT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, &packet));
    EXPECT_THAT(takeLog(), ElementsAre("VdTestBase message 3", "VdTestAddon message 3"));
    // The linker's own messages are not sent by hand.
    EXPECT_FALSE(vdhost::sendAppMessage(AcRx::kUnloadAppMsg, nullptr));
    EXPECT_FALSE(vdhost::sendAppMessage(AcRx::kInitAppMsg, nullptr));
    EXPECT_THAT(takeLog(), IsEmpty());
    EXPECT_THAT(loaded(), ElementsAre("VdTestBase.arx", "VdTestAddon.dbx"));
}

TEST_F(DynamicLinkerTest, PrintitSaysTheModuleLoaded)
{
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(acrxLoadModule(L"VdTestBase.arx", false));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(acrxLoadModule(L"VdTestBase.arx", true));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Module \"VdTestBase.arx\" loaded.\n");
}

TEST(DynamicLinkerRegistryTest, TheLinkerIsInTheSystemRegistry)
{
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(linker, AcRxDynamicLinker::instance());
    EXPECT_EQ(acrxSysRegistry()->at(L"DynamicLinker"), linker);
    const AcRxClass* cls = vdhost::rxFindClass(L"AcRxDynamicLinker");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(linker->isA(), cls);
    EXPECT_EQ(cls->myParent(), AcRxObject::desc());

    // An application id is the linker's own record of a loaded module; anything else is refused.
    int notAnId = 0;
    EXPECT_FALSE(linker->unlockApplication(&notAnId));
    EXPECT_FALSE(linker->lockApplication(&notAnId));
    EXPECT_FALSE(linker->registerAppMDIAware(&notAnId));
    EXPECT_FALSE(linker->isApplicationLocked(static_cast<void*>(&notAnId)));
    EXPECT_FALSE(linker->isApplicationLocked(L"VdTestNeverLoaded.arx"));
}
// A module one of whose classes cannot be registered (its parent's module was not loaded, and
// its own dependency cannot be) is refused in one line that says why: it is asked to undo its
// initialisation, and what it leaves (a class, a service) is taken back; once the parent's
// module is loaded, the same module loads.
TEST_F(DynamicLinkerTest, AModuleWhoseClassCannotRegisterIsRefusedAndLeavesNothing)
{
    const std::wstring refused = vdhost::utf8ToWide(kRefusedModule);
    for (const char* behaviour : {"", "VdTestAbsentParent:careless"})
    {
        SCOPED_TRACE(behaviour);
        ScopedEnv asked("VD_TEST_MODULE_BEHAVIOUR", behaviour);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(acrxLoadModule(refused.c_str(), false));
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        // Its dependency's failure, said by no one else, is the reason: the class that could
        // not be registered follows from it.
        EXPECT_EQ(said, "vdhost: cannot load module \"" + kRefusedModule +
                            "\": it needs VdTestParent.arx, which is missing\n");
        EXPECT_THAT(takeLog(), ElementsAre("VdTestAbsentParent attach VdTestAbsentParent.dbx",
                                           "VdTestAbsentParent init locked=1",
                                           "VdTestAbsentParent load VdTestParent.arx failed",
                                           "VdTestAbsentParent unload", "VdTestAbsentParent detach"));
        EXPECT_THAT(loaded(), IsEmpty());
        EXPECT_EQ(findClass(L"VdTestAbsentParentOwn"), nullptr);
        EXPECT_EQ(findClass(L"VdTestAbsentParentThing"), nullptr);
        EXPECT_FALSE(acrxServiceIsRegistered(L"VdTestAbsentParentService"));
        EXPECT_EQ(::dlopen(kRefusedModule.c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
    }

    ASSERT_TRUE(acrxLoadModule(L"VdTestBase.arx", false));
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(acrxLoadModule(refused.c_str(), false));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), ""); // a missing dependency is passed over
    EXPECT_THAT(loaded(), ElementsAre("VdTestBase.arx", "VdTestAbsentParent.dbx"));
    const AcRxClass* thing = findClass(L"VdTestAbsentParentThing");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->myParent(), findClass(L"VdTestBaseThing"));
    EXPECT_TRUE(acrxServiceIsRegistered(L"VdTestAbsentParentService"));
}

} // namespace
} // namespace dynamicLinkerTest
