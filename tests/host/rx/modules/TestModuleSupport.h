#pragma once
// What the test modules share. Each appends what happens to it to the file named by
// $VD_TEST_MODULE_LOG, one line "Module event" at a time, so a test (or a run of the host
// program) can read the order of attaches, messages and detaches. A test asks for behaviours
// through $VD_TEST_MODULE_BEHAVIOUR, blank-separated words "Module:behaviour":
//   fail-attach     DllMain refuses the process attach
//   fail-init       kInitAppMsg answers kRetError (after loading the dependencies)
//   fail-unload     kUnloadAppMsg answers kRetError
//   stay-locked     the module does not unlock itself at initialisation
//   load=FILE       the module loads FILE as one more dependency at initialisation
// The initialisation and unload follow the module framework: dependencies are loaded before
// the module's own initialisation (acrxAppIsLoaded, then acrxLoadModule as a command when not
// loaded, then acrxLoadModule again) and unloaded after its own unload.

#include "rx/AcRxDynamicLinker.h"
#include "rx/VdModuleEntry.h"
#include "win/WinFiles.h"
#include "win/WinString.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

inline void testModuleLog(const char* module, const std::string& event)
{
    const char* file = std::getenv("VD_TEST_MODULE_LOG");
    if (file == nullptr || file[0] == '\0')
        return;
    if (FILE* out = std::fopen(file, "a"))
    {
        std::fprintf(out, "%s %s\n", module, event.c_str());
        std::fclose(out);
    }
}

// The value of "Module:behaviour" or "Module:behaviour=value"; found tells whether it is asked.
inline std::string testModuleBehaviour(const char* module, const std::string& behaviour, bool& found)
{
    found = false;
    const char* words = std::getenv("VD_TEST_MODULE_BEHAVIOUR");
    if (words == nullptr)
        return {};
    std::istringstream in(words);
    const std::string prefix = std::string(module) + ":" + behaviour;
    for (std::string word; in >> word;)
    {
        if (word == prefix)
        {
            found = true;
            return {};
        }
        if (word.rfind(prefix + "=", 0) == 0)
        {
            found = true;
            return word.substr(prefix.size() + 1);
        }
    }
    return {};
}

inline bool testModuleDoes(const char* module, const char* behaviour)
{
    bool found = false;
    testModuleBehaviour(module, behaviour, found);
    return found;
}

inline BOOL testModuleDllMain(const char* module, HINSTANCE instance, DWORD reason)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        // The instance is the module's own handle: it names the module's file.
        wchar_t file[MAX_PATH] = {};
        GetModuleFileNameW(instance, file, MAX_PATH);
        std::wstring name(file);
        name = name.substr(name.find_last_of(L"/\\") + 1);
        testModuleLog(module, "attach " + vdhost::wideToUtf8(name));
        return testModuleDoes(module, "fail-attach") ? FALSE : TRUE;
    }
    if (reason == DLL_PROCESS_DETACH)
        testModuleLog(module, "detach");
    return TRUE;
}

inline void testModuleLoadDependency(const char* module, const std::wstring& file)
{
    bool loaded = true;
    if (!acrxAppIsLoaded(file.c_str()))
        loaded = acrxLoadModule(file.c_str(), false, true);
    if (loaded)
        loaded = acrxLoadModule(file.c_str(), false, false);
    testModuleLog(module, "load " + vdhost::wideToUtf8(file) + (loaded ? " ok" : " failed"));
}

// The framework's initialisation up to the registration of classes; false when the module
// answers an error.
inline bool testModuleInit(const char* module, void* appId, const wchar_t* dependency)
{
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    testModuleLog(module, std::string("init locked=") + (linker->isApplicationLocked(appId) ? "1" : "0"));
    if (dependency != nullptr)
        testModuleLoadDependency(module, dependency);
    bool more = false;
    const std::string extra = testModuleBehaviour(module, "load", more);
    if (more)
        testModuleLoadDependency(module, vdhost::utf8ToWide(extra));
    if (testModuleDoes(module, "fail-init"))
        return false;
    if (!testModuleDoes(module, "stay-locked"))
    {
        linker->unlockApplication(appId);
        linker->registerAppMDIAware(appId);
    }
    return true;
}

// The framework's unload handler step; false when the module answers an error.
inline bool testModuleUnload(const char* module)
{
    testModuleLog(module, "unload");
    return !testModuleDoes(module, "fail-unload");
}

// The framework's last unload step: every dependency unloaded once, in list order.
inline void testModuleUnloadDependencies(const char* module, const wchar_t* dependency)
{
    if (dependency != nullptr)
        acrxUnloadModule(dependency, false);
    bool more = false;
    const std::string extra = testModuleBehaviour(module, "load", more);
    if (more)
        acrxUnloadModule(vdhost::utf8ToWide(extra).c_str(), false);
}

// Takes the service out of the service dictionary and deletes it.
inline void testModuleRemoveService(const wchar_t* name)
{
    if (AcRxDictionary* services = acrxServiceDictionary)
        delete services->remove(name);
}
