#include "rx/AcRxDynamicLinker.h"

#include "rx/AcRxService.h"
#include "rx/RxClassRefused.h"
#include "rx/RxRegistrationScope.h"
#include "rx/VdModuleEntry.h"
#include "rx/VdModuleImage.h"
#include "rx/acrxRegistry.h"
#include "win/WinFiles.h"
#include "win/WinPath.h"
#include "win/WinString.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <utility>

namespace
{
enum class AppState
{
    None,         // attached only (a module another module links against), not an application
    Initialising, // kInitAppMsg is running
    Loaded,
    Unloading // kUnloadAppMsg is running
};

// A module whose load failed for a reason of its own (not because a module it depends on
// failed): its name, the reason, and whether that was its file missing.
struct LoadRoot
{
    std::string name;
    std::string reason;
    bool missing = false;
};

struct Module
{
    unsigned long serial = 0; // tells a record from a later one at the same address
    std::wstring fileName;    // as on disk, e.g. L"VdBase10.arx"
    std::wstring path;        // absolute
    VdModuleImage image;      // the linker's one dlopen reference, held while attached
    vdhost::AcrxEntryPointFunction entry = nullptr;
    vdhost::DllMainFunction dllMain = nullptr;

    int loaderRefs = 0;         // 1 while an application + 1 per attached module needing it
    bool attaching = false;     // DllMain's attach is being prepared (guards DT_NEEDED cycles)
    std::vector<Module*> needs; // attached modules it links against, one reference on each
    AppState state = AppState::None;
    int loadCount = 0;        // successful loads not yet matched by unloads
    int messagesInFlight = 0; // application messages it is handling now
    bool locked = true;
    bool mdiAware = false;
    // Services that appeared in the service dictionary while it handled a message.
    std::vector<std::pair<std::wstring, const AcRxObject*>> services;
    // While it initialises: why one of its classes could not be registered, and the modules it
    // asked for (its dependencies) that could not be loaded, each traced down to the module
    // whose own failure started it.
    std::string refusal;
    std::vector<LoadRoot> dependencyRoots;
};

using ServiceSnapshot = std::vector<std::pair<std::wstring, const AcRxObject*>>;

ServiceSnapshot serviceEntries()
{
    ServiceSnapshot entries;
    AcRxDictionary* services = acrxServiceDictionary;
    if (services == nullptr)
        return entries;
    AcRxDictionaryIterator* it = services->newIterator();
    for (; !it->done(); it->next())
        entries.emplace_back(it->key(), it->object());
    delete it;
    return entries;
}

bool hasSeparator(std::wstring_view name)
{
    return name.find_first_of(L"/\\") != std::wstring_view::npos;
}

void report(std::wstring_view name, const std::string& reason)
{
    std::fprintf(stderr, "vdhost: cannot load module \"%s\": %s\n", vdhost::wideToUtf8(name).c_str(),
                 reason.c_str());
}

std::string utf8(std::wstring_view text)
{
    return vdhost::wideToUtf8(text);
}

// The file a module name stands for: the path itself, or the name in the module folder. A
// file whose name differs only in case is found too, as Windows would open it.
bool resolveModuleFile(const std::wstring& name, std::filesystem::path& file, std::string& reason)
{
    if (name.find_first_of(L"*?") != std::wstring::npos)
    {
        reason = "a module name holds no wildcard";
        return false;
    }
    std::filesystem::path candidate = hasSeparator(name)
                                          ? vdhost::nativePath(name)
                                          : vdhost::nativePath(vdhost::moduleFolder()) / utf8(name);
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error))
    {
        file = std::filesystem::absolute(candidate, error);
        return true;
    }
    const std::filesystem::path folder = candidate.parent_path();
    std::vector<vdhost::FolderEntry> entries;
    if (vdhost::listFolder(vdhost::utf8ToWide(folder.string()),
                           vdhost::utf8ToWide(candidate.filename().string()), entries))
    {
        for (const vdhost::FolderEntry& entry : entries)
        {
            if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            {
                file = std::filesystem::absolute(folder / utf8(entry.name), error);
                return true;
            }
        }
    }
    reason = "no such file: " + candidate.string();
    return false;
}
} // namespace

struct AcRxDynamicLinker::Impl
{
    std::vector<std::unique_ptr<Module>> modules; // every attached module
    std::vector<Module*> loadOrder;               // loaded applications, in order of init completion
    std::vector<unsigned long> initialising;      // serials of the modules initialising, innermost last
    unsigned long nextSerial = 1;
    std::string* told = nullptr; // where the refusal of the outermost load goes instead of stderr

    // A load that failed: said on stderr, or, when a module asked for it while initialising
    // (the module framework loads a module's dependencies then and goes on without a missing
    // one), kept with that module and said only if the module is refused. `roots` are the
    // failures of its own dependencies that made it fail (none: it failed for `reason`); the
    // asking module keeps those, so that a chain of refusals is said by the module at its end.
    void failed(std::wstring_view name, const std::string& reason, const std::vector<LoadRoot>& roots = {},
                bool missing = false)
    {
        Module* asking = initialising.empty() ? nullptr : findBySerial(initialising.back());
        if (asking == nullptr)
        {
            if (told != nullptr)
                *told = reason;
            else
                report(name, reason);
            return;
        }
        const auto keep = [&](const LoadRoot& root)
        {
            for (const LoadRoot& kept : asking->dependencyRoots)
                if (vdhost::equalsNoCase(vdhost::utf8ToWide(kept.name), vdhost::utf8ToWide(root.name)))
                    return;
            asking->dependencyRoots.push_back(root);
        };
        if (roots.empty())
            keep(LoadRoot{utf8(name), reason, missing});
        for (const LoadRoot& root : roots)
            keep(root);
    }

    Module* findByMap(const struct link_map* map) const
    {
        for (const auto& module : modules)
            if (module->image.linkMap() == map)
                return module.get();
        return nullptr;
    }

    Module* findBySerial(unsigned long serial) const
    {
        for (const auto& module : modules)
            if (module->serial == serial)
                return module.get();
        return nullptr;
    }

    Module* findApp(const ACHAR* name) const
    {
        if (name == nullptr || name[0] == L'\0')
            return nullptr;
        const std::wstring_view wanted(name);
        std::wstring wantedPath;
        if (hasSeparator(wanted))
        {
            std::error_code error;
            const std::filesystem::path absolute =
                std::filesystem::weakly_canonical(vdhost::nativePath(wanted), error);
            wantedPath = vdhost::utf8ToWide(absolute.string());
        }
        for (const auto& module : modules)
        {
            if (module->state == AppState::None)
                continue;
            if (wantedPath.empty() ? vdhost::equalsNoCase(module->fileName, wanted)
                                   : vdhost::equalsNoCase(module->path, wantedPath))
                return module.get();
        }
        return nullptr;
    }

    Module* findAppById(const void* appId) const
    {
        for (const auto& module : modules)
            if (module.get() == appId && module->state != AppState::None)
                return module.get();
        return nullptr;
    }

    Module* adopt(VdModuleImage image)
    {
        auto module = std::make_unique<Module>();
        module->serial = nextSerial++;
        module->path = vdhost::utf8ToWide(image.path());
        module->fileName = vdhost::utf8ToWide(std::filesystem::path(image.path()).filename().string());
        module->entry = reinterpret_cast<vdhost::AcrxEntryPointFunction>(image.ownSymbol("acrxEntryPoint"));
        module->dllMain = reinterpret_cast<vdhost::DllMainFunction>(image.ownSymbol("DllMain"));
        module->image = std::move(image);
        modules.push_back(std::move(module));
        return modules.back().get();
    }

    // Forgets a record that holds no reference and is no application (its image closes).
    void discardIfUnused(Module* module)
    {
        if (module->loaderRefs > 0 || module->state != AppState::None || module->attaching)
            return;
        std::erase_if(modules, [module](const std::unique_ptr<Module>& m) { return m.get() == module; });
    }

    static BOOL callDllMain(Module& module, DWORD reason)
    {
        if (module.dllMain == nullptr)
            return TRUE;
        try
        {
            return module.dllMain(reinterpret_cast<HINSTANCE>(module.image.handle()), reason, nullptr);
        }
        catch (const std::exception& e)
        {
            std::fprintf(stderr, "vdhost: DllMain of \"%s\" threw: %s\n", utf8(module.fileName).c_str(),
                         e.what());
        }
        catch (...)
        {
            std::fprintf(stderr, "vdhost: DllMain of \"%s\" threw\n", utf8(module.fileName).c_str());
        }
        return FALSE;
    }

    // Takes a loader reference on the module, attaching it (and before it, depth first, every
    // module it links against that is not attached yet) when it is the first.
    bool attach(Module* module, std::string& reason)
    {
        if (module->loaderRefs > 0)
        {
            ++module->loaderRefs;
            return true;
        }
        std::vector<std::string> names;
        if (!module->image.neededNames(names))
        {
            reason = "its dynamic section cannot be read";
            return false;
        }
        module->attaching = true;
        for (const std::string& name : names)
        {
            VdModuleImage image;
            if (!image.openMapped(name))
                continue; // not a shared object of ours (the loader maps every one it needs)
            Module* dependency = findByMap(image.linkMap());
            if (dependency == nullptr)
            {
                if (image.ownSymbol("acrxEntryPoint") == nullptr)
                    continue; // an ordinary library, not a module
                dependency = adopt(std::move(image));
            }
            if (dependency->attaching)
                continue; // a cycle of DT_NEEDED entries: the module is being attached below us
            if (!attach(dependency, reason))
            {
                reason =
                    "the module it links against, \"" + utf8(dependency->fileName) + "\", failed: " + reason;
                discardIfUnused(dependency);
                module->attaching = false;
                releaseNeeds(module);
                return false;
            }
            module->needs.push_back(dependency);
        }
        if (callDllMain(*module, DLL_PROCESS_ATTACH) == FALSE)
        {
            // As on Windows: a refused attach still gets its detach, and the load fails.
            callDllMain(*module, DLL_PROCESS_DETACH);
            module->attaching = false;
            releaseNeeds(module);
            reason = "DllMain refused the process attach";
            return false;
        }
        module->attaching = false;
        module->loaderRefs = 1;
        return true;
    }

    void releaseNeeds(Module* module)
    {
        std::vector<Module*> needs = std::move(module->needs);
        module->needs.clear();
        for (Module* dependency : needs)
            release(dependency);
    }

    // Gives back one loader reference; the last one detaches the module, unmaps it and then
    // releases the modules it links against.
    void release(Module* module)
    {
        if (module->loaderRefs == 0 || --module->loaderRefs > 0)
            return;
        callDllMain(*module, DLL_PROCESS_DETACH);
        std::vector<Module*> needs = std::move(module->needs);
        module->needs.clear();
        module->image.close();
        if (module->state == AppState::None)
            discardIfUnused(module);
        for (Module* dependency : needs)
            release(dependency);
    }

    AcRx::AppRetCode send(Module* module, AcRx::AppMsgCode message, void* packet)
    {
        const ServiceSnapshot before = serviceEntries();
        ++module->messagesInFlight;
        AcRx::AppRetCode answer = AcRx::kRetError;
        try
        {
            answer = module->entry(message, packet);
        }
        catch (const vdhost::RxClassRefused& e)
        {
            // Thrown by the registry only inside the registration scope of an initialisation.
            module->refusal = e.what();
        }
        catch (const std::exception& e)
        {
            std::fprintf(stderr, "vdhost: module \"%s\" threw on message %d: %s\n",
                         utf8(module->fileName).c_str(), int(message), e.what());
        }
        catch (...)
        {
            std::fprintf(stderr, "vdhost: module \"%s\" threw on message %d\n",
                         utf8(module->fileName).c_str(), int(message));
        }
        --module->messagesInFlight;
        // Services that appeared while the module handled the message are its own, unless a
        // module it loaded meanwhile claimed them first.
        for (const auto& entry : serviceEntries())
        {
            if (std::find(before.begin(), before.end(), entry) != before.end() || isClaimed(entry))
                continue;
            module->services.push_back(entry);
        }
        return answer;
    }

    bool isClaimed(const std::pair<std::wstring, const AcRxObject*>& entry) const
    {
        for (const auto& module : modules)
            if (std::find(module->services.begin(), module->services.end(), entry) != module->services.end())
                return true;
        return false;
    }

    bool hasServiceInUse(const Module* module) const
    {
        AcRxDictionary* services = acrxServiceDictionary;
        if (services == nullptr)
            return false;
        for (const auto& [name, object] : module->services)
        {
            AcRxObject* now = services->at(name.c_str());
            if (now != object) // gone, or another object under the name now
                continue;
            const AcRxService* service = AcRxService::cast(now);
            if (service != nullptr && service->dependencyCount() > 0)
                return true;
        }
        return false;
    }

    // The module leaves the applications and gives back the reference that held it.
    void finishUnload(Module* module)
    {
        std::erase(loadOrder, module);
        module->state = AppState::None;
        module->loadCount = 0;
        module->services.clear();
        module->locked = true;
        module->mdiAware = false;
        if (module->loaderRefs > 0)
            release(module);
        else
            discardIfUnused(module);
    }

    bool load(const ACHAR* fileName, bool printit)
    {
        const std::wstring name = fileName != nullptr ? fileName : L"";
        if (name.empty())
        {
            failed(name, "no module name was given");
            return false;
        }
        if (Module* module = findApp(fileName))
        {
            if (module->state == AppState::Unloading)
            {
                failed(name, "the module is being unloaded");
                return false;
            }
            ++module->loadCount;
            printLoaded(*module, printit);
            return true;
        }
        std::filesystem::path file;
        std::string reason;
        if (!resolveModuleFile(name, file, reason))
        {
            failed(name, reason, {}, true);
            return false;
        }
        VdModuleImage image;
        if (!image.open(file.string(), reason))
        {
            failed(name, reason);
            return false;
        }
        Module* module = findByMap(image.linkMap());
        if (module != nullptr)
        {
            image.close(); // the record holds its own reference
            if (module->attaching)
            {
                // Asked from a DllMain (its own or a dependency's) before the attach is done.
                failed(name, "the module is being attached; DllMain cannot load it");
                return false;
            }
            if (module->state != AppState::None)
            {
                // The same file, loaded under another name (a link, another path).
                ++module->loadCount;
                printLoaded(*module, printit);
                return true;
            }
        }
        else
        {
            module = adopt(std::move(image));
            if (module->entry == nullptr)
            {
                failed(name, "the file exports no acrxEntryPoint, so it is no module");
                discardIfUnused(module);
                return false;
            }
        }
        if (!attach(module, reason))
        {
            failed(name, reason);
            discardIfUnused(module);
            return false;
        }
        module->state = AppState::Initialising;
        module->loadCount = 1;
        module->locked = true;
        module->mdiAware = false;
        module->services.clear();
        module->refusal.clear();
        module->dependencyRoots.clear();
        const unsigned long serial = module->serial;
        vdhost::RxRegistrationScope registered;
        initialising.push_back(serial);
        const AcRx::AppRetCode answer = send(module, AcRx::kInitAppMsg, module);
        initialising.pop_back();
        if (findBySerial(serial) != module)
        {
            failed(name, "the module went away during its initialisation");
            registered.takeBackClasses();
            return false;
        }
        if (!module->refusal.empty())
        {
            const std::string why = refusalReason(*module);
            const std::vector<LoadRoot> roots = std::move(module->dependencyRoots);
            refuse(module, registered);
            failed(name, why, roots);
            return false;
        }
        if (answer != AcRx::kRetOK)
        {
            failed(name, "its initialisation (kInitAppMsg) answered an error");
            // Its classes go with it: their code leaves the process.
            registered.takeBackClasses();
            finishUnload(module);
            return false;
        }
        module->state = AppState::Loaded;
        loadOrder.push_back(module);
        printLoaded(*module, printit);
        return true;
    }

    // A module one of whose classes could not be registered: it undoes its initialisation as
    // at an unload (its commands, services and dependencies), then whatever it registered and
    // still holds is taken back, and it leaves the process.
    void refuse(Module* module, vdhost::RxRegistrationScope& registered)
    {
        const unsigned long serial = module->serial;
        module->state = AppState::Unloading;
        send(module, AcRx::kUnloadAppMsg, module);
        registered.takeBackClasses();
        if (findBySerial(serial) != module)
            return;
        if (AcRxDictionary* services = acrxServiceDictionary)
        {
            for (const auto& [name, object] : module->services)
                if (services->at(name.c_str()) == object)
                    delete services->remove(name.c_str());
        }
        finishUnload(module);
    }

    // Why a module was refused, in one line: when modules it depends on could not be loaded,
    // the modules at the ends of those chains, each once ("it needs VdStyles10.dbx, which is
    // missing"), the class it could not register being their consequence; else that class.
    static std::string refusalReason(const Module& module)
    {
        if (module.dependencyRoots.empty())
            return module.refusal;
        std::string missing;
        size_t missingCount = 0;
        std::string others;
        for (const LoadRoot& root : module.dependencyRoots)
        {
            if (root.missing)
            {
                missing += (missingCount > 0 ? ", " : "") + root.name;
                ++missingCount;
            }
            else
                others += "; it needs " + root.name + ", which could not be loaded: " + root.reason;
        }
        std::string reason;
        if (missingCount > 0)
            reason =
                "it needs " + missing + (missingCount > 1 ? ", which are missing" : ", which is missing");
        return missingCount > 0 ? reason + others : others.substr(2);
    }

    static void printLoaded(const Module& module, bool printit)
    {
        if (printit)
            std::printf("Module \"%s\" loaded.\n", utf8(module.fileName).c_str());
    }

    bool unload(const ACHAR* fileName, bool forceIfInUse)
    {
        Module* module = findApp(fileName);
        if (module == nullptr)
            return false;
        if (module->loadCount > 1)
        {
            --module->loadCount;
            return true;
        }
        if (module->state != AppState::Loaded || module->messagesInFlight > 0 || module->locked)
            return false;
        if (!forceIfInUse && hasServiceInUse(module))
            return false;
        module->state = AppState::Unloading;
        const unsigned long serial = module->serial;
        const AcRx::AppRetCode answer = send(module, AcRx::kUnloadAppMsg, module);
        if (findBySerial(serial) != module)
            return true;
        if (answer != AcRx::kRetOK)
        {
            module->state = AppState::Loaded;
            return false;
        }
        finishUnload(module);
        return true;
    }

    void unloadAll()
    {
        while (!loadOrder.empty())
        {
            Module* module = loadOrder.back();
            const unsigned long serial = module->serial;
            module->state = AppState::Unloading;
            send(module, AcRx::kUnloadAppMsg, module);
            if (findBySerial(serial) == module && module->state != AppState::None)
                finishUnload(module);
        }
    }
};

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxDynamicLinker, AcRxObject)

AcRxDynamicLinker::AcRxDynamicLinker() : m_impl(new Impl) {}

AcRxDynamicLinker::~AcRxDynamicLinker()
{
    delete m_impl;
}

AcRxDynamicLinker* AcRxDynamicLinker::instance()
{
    // Made once and never destroyed, as the registry that holds it: modules may still be
    // attached when the process ends.
    static AcRxDynamicLinker* const linker = []
    {
        AcRxDynamicLinker::rxInit();
        auto* made = new AcRxDynamicLinker;
        acrxSysRegistry()->atPut(ACRX_DYNAMIC_LINKER, made);
        return made;
    }();
    return linker;
}

namespace
{
// The linker is in the system registry as soon as the host's run-time library is loaded.
const AcRxDynamicLinker* const linkerAtLoad = AcRxDynamicLinker::instance();
} // namespace

bool AcRxDynamicLinker::loadModule(const ACHAR* fileName, bool printit, bool /*asCmd*/)
{
    return m_impl->load(fileName, printit);
}

bool AcRxDynamicLinker::unloadModule(const ACHAR* fileName, bool forceIfInUse)
{
    return m_impl->unload(fileName, forceIfInUse);
}

bool AcRxDynamicLinker::lockApplication(void* appId)
{
    Module* module = m_impl->findAppById(appId);
    if (module == nullptr)
        return false;
    module->locked = true;
    return true;
}

bool AcRxDynamicLinker::unlockApplication(void* appId)
{
    Module* module = m_impl->findAppById(appId);
    if (module == nullptr)
        return false;
    module->locked = false;
    return true;
}

bool AcRxDynamicLinker::isApplicationLocked(void* appId) const
{
    const Module* module = m_impl->findAppById(appId);
    return module != nullptr && module->locked;
}

bool AcRxDynamicLinker::isApplicationLocked(const ACHAR* fileName) const
{
    const Module* module = m_impl->findApp(fileName);
    return module != nullptr && module->locked;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId)
{
    Module* module = m_impl->findAppById(appId);
    if (module == nullptr)
        return false;
    module->mdiAware = true;
    return true;
}

bool AcRxDynamicLinker::registerAppNotMDIAware(void* appId)
{
    Module* module = m_impl->findAppById(appId);
    if (module == nullptr)
        return false;
    module->mdiAware = false;
    return true;
}

bool AcRxDynamicLinker::isAppMDIAware(const ACHAR* fileName) const
{
    const Module* module = m_impl->findApp(fileName);
    return module != nullptr && module->mdiAware;
}

bool AcRxDynamicLinker::isAppLoaded(const ACHAR* fileName) const
{
    return m_impl->findApp(fileName) != nullptr;
}

bool acrxAppIsLoaded(const ACHAR* fileName)
{
    return AcRxDynamicLinker::instance()->isAppLoaded(fileName);
}

bool acrxLoadModule(const ACHAR* fileName, bool printit, bool asCmd)
{
    return AcRxDynamicLinker::instance()->loadModule(fileName, printit, asCmd);
}

bool acrxUnloadModule(const ACHAR* fileName, bool forceIfInUse)
{
    return AcRxDynamicLinker::instance()->unloadModule(fileName, forceIfInUse);
}

namespace vdhost
{
std::wstring moduleFolder()
{
    const char* folder = std::getenv("VD_MODULE_DIR");
    if (folder != nullptr && folder[0] != '\0')
        return utf8ToWide(folder);
    const std::string program = programPath();
    if (program.empty())
        return L".";
    return utf8ToWide(std::filesystem::path(program).parent_path().string());
}

std::vector<std::wstring> loadedModules()
{
    std::vector<std::wstring> names;
    for (const Module* module : AcRxDynamicLinker::instance()->m_impl->loadOrder)
        names.push_back(module->fileName);
    return names;
}

bool loadModuleTellingWhy(const ACHAR* fileName, std::string& reason)
{
    AcRxDynamicLinker::Impl& impl = *AcRxDynamicLinker::instance()->m_impl;
    reason.clear();
    std::string* const outer = impl.told;
    impl.told = &reason;
    const bool loaded = impl.load(fileName, false);
    impl.told = outer;
    return loaded;
}

bool sendAppMessage(AcRx::AppMsgCode message, void* packet)
{
    if (message == AcRx::kInitAppMsg || message == AcRx::kUnloadAppMsg)
        return false;
    AcRxDynamicLinker::Impl& impl = *AcRxDynamicLinker::instance()->m_impl;
    std::vector<std::pair<Module*, unsigned long>> targets;
    for (Module* module : impl.loadOrder)
        targets.emplace_back(module, module->serial);
    bool allOk = true;
    for (const auto& [module, serial] : targets)
    {
        if (impl.findBySerial(serial) != module || module->state != AppState::Loaded)
            continue;
        if (impl.send(module, message, packet) != AcRx::kRetOK)
            allOk = false;
    }
    return allOk;
}

void unloadAllModules()
{
    AcRxDynamicLinker::instance()->m_impl->unloadAll();
}
} // namespace vdhost
