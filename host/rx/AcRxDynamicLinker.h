#pragma once
// The dynamic linker: loads modules (shared libraries named NAME.arx or NAME.dbx) by file
// name, attaches them with the modules they link against, sends them application messages
// through their acrxEntryPoint and unloads them. One instance per process, entered in the
// system registry as "DynamicLinker". Everything runs on the host's main thread.
//
// Two counts govern a module's life, as on Windows:
// - its load count as an application: every successful loadModule adds one, every
//   unloadModule takes one away; at the last one the module gets kUnloadAppMsg and leaves the
//   list of loaded applications;
// - its loader references: one while it is a loaded application, plus one for every attached
//   module that links against it (a DT_NEEDED entry). DllMain's process attach runs before
//   the first reference is taken (after the attach of every module it links against), and
//   its process detach when the last one goes (before those modules are released).
//
// Module names compare case-insensitively, as Windows file names do. A bare file name is
// looked up in the module folder: $VD_MODULE_DIR when set, else the running program's folder.
// A name with a folder in it is taken as that path.

#include "rx/AcRx.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

#include <string>
#include <vector>

#define ACRX_DYNAMIC_LINKER ACRX_T("DynamicLinker")

namespace vdhost
{
std::vector<std::wstring> loadedModules();
bool sendAppMessage(AcRx::AppMsgCode message, void* packet);
void unloadAllModules();
bool loadModuleTellingWhy(const ACHAR* fileName, std::string& reason);
} // namespace vdhost

class AcRxDynamicLinker : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcRxDynamicLinker);

    ~AcRxDynamicLinker() override;
    AcRxDynamicLinker(const AcRxDynamicLinker&) = delete;
    AcRxDynamicLinker& operator=(const AcRxDynamicLinker&) = delete;

    // Loads the module and sends it kInitAppMsg with its application id. A module loaded
    // already (or still initialising) only gains one load count. Fails, with a message on
    // stderr whatever printit says, for a missing file, a file the loader refuses, a module
    // without acrxEntryPoint, a DllMain that refuses the attach, and a module that answers
    // kInitAppMsg with an error; nothing of the failed module stays loaded then. printit
    // prints the one-line "loaded" message on stdout. asCmd (a load on behalf of a command)
    // changes nothing on this host, which runs no command around a load.
    bool loadModule(const ACHAR* fileName, bool printit, bool asCmd = false);
    // Takes one load count away; at the last one the module gets kUnloadAppMsg and is
    // released. False, changing nothing, when it is not loaded, is locked, is still
    // initialising or being unloaded, answers kUnloadAppMsg with an error, or (unless
    // forceIfInUse) registered a service that others depend on.
    bool unloadModule(const ACHAR* fileName, bool forceIfInUse = false);

    // Application ids are the packets given with kInitAppMsg. False for an id that is not one
    // of a loaded (or initialising) module.
    bool lockApplication(void* appId);
    bool unlockApplication(void* appId);
    bool isApplicationLocked(void* appId) const;
    bool isApplicationLocked(const ACHAR* fileName) const;
    bool registerAppMDIAware(void* appId);
    bool registerAppNotMDIAware(void* appId);
    // Whether the module registered itself as MDI-aware; false when it is not loaded.
    bool isAppMDIAware(const ACHAR* fileName) const;

    // True while the module is a loaded application (initialising included).
    bool isAppLoaded(const ACHAR* fileName) const;

    // The instance of the process (also in the system registry as "DynamicLinker").
    static AcRxDynamicLinker* instance();

    // The linker's state, defined with the implementation.
    struct Impl;

private:
    friend std::vector<std::wstring> vdhost::loadedModules();
    friend bool vdhost::sendAppMessage(AcRx::AppMsgCode message, void* packet);
    friend void vdhost::unloadAllModules();
    friend bool vdhost::loadModuleTellingWhy(const ACHAR* fileName, std::string& reason);

    AcRxDynamicLinker();
    Impl* m_impl;
};

// The linker as a module reaches it: the registry entry "DynamicLinker".
#define acrxDynamicLinker (AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER)))

bool acrxAppIsLoaded(const ACHAR* fileName);
bool acrxLoadModule(const ACHAR* fileName, bool printit, bool asCmd = false);
bool acrxUnloadModule(const ACHAR* fileName, bool forceIfInUse = false);

namespace vdhost
{
// The folder bare module names are looked up in: $VD_MODULE_DIR when set and not empty, else
// the folder of the running program.
std::wstring moduleFolder();

// The file names of the loaded applications in the order their initialisation completed, so
// a module comes after the modules it loaded from its own initialisation.
std::vector<std::wstring> loadedModules();

// Sends the message with the packet to every loaded application in load order (a module that
// leaves meanwhile is passed over). True when every module answered kRetOK. kInitAppMsg and
// kUnloadAppMsg belong to the linker: they are not sent and the answer is false.
bool sendAppMessage(AcRx::AppMsgCode message, void* packet);

// Loads the module as acrxLoadModule does (without the "loaded" line), except that a refusal
// is not said on stderr: its one-line reason (what the linker would have said) is put in
// `reason`, for a caller that may try the module again once other modules are loaded. Refusals
// of the modules it asks for while it initialises stay part of that reason.
bool loadModuleTellingWhy(const ACHAR* fileName, std::string& reason);

// kUnloadAppMsg to every loaded application in reverse load order, locks, load counts,
// services in use and error answers overridden, and every module released: what the host
// does before it exits.
void unloadAllModules();
} // namespace vdhost
