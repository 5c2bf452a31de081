#pragma once
// The verbs of the host program. Each returns the process exit code: 0 on success, 1 on
// failure (with the reason on stderr).

#include "rx/AcRxDynamicLinker.h"
#include "rx/AcadErrorStatus.h"
#include "win/WinModule.h"

#include <string>

class AcDbDatabase;

namespace vdhost
{
// The function `name` that the loaded module `moduleName` exports, as type F; null when the
// module is not loaded as an application or exports no such name. The demo reaches each
// module's sample this way. A module whose library is only in the process because another
// module links against it (its initialisation never ran, its classes are not registered) does
// not count.
template <class F> F moduleExport(const wchar_t* moduleName, const char* name)
{
    if (!acrxAppIsLoaded(moduleName))
        return nullptr;
    const HMODULE module = GetModuleHandleW(moduleName);
    return module != nullptr ? reinterpret_cast<F>(GetProcAddress(module, name)) : nullptr;
}

// Runs a module's demo step, the export `exportName` of `moduleName` taking the drawing and the
// output folder, when the module is loaded. A failure is said on stderr with what could not be
// done ("cannot <what>: <status>") and sets exitCode to 1. True when the step ran well; false
// also without the module or the export.
bool runDemoStep(const wchar_t* moduleName, const char* exportName, const char* what, AcDbDatabase& drawing,
                 const std::string& folder, int& exitCode);

// Loads every module (*.arx, *.dbx) of the module folder, in case-insensitive name order; each
// loads the modules it depends on itself. A module that cannot be loaded is refused (the linker
// says which and why) and the others load. False, with the reason on stderr, when the folder
// cannot be read, a module was refused (their number in *refused when given), or, with
// requireModules, the folder holds no module though $VD_MODULE_DIR named it.
bool loadModuleFolder(bool requireModules = false, int* refused = nullptr);

// The loaded modules in load order, then every registered class with its parent and DXF name,
// sorted by class name. UTF-8 text, one line per item.
std::string modulesReport();

// Why writing `file` failed, in words (what stands in the way: a missing or unwritable folder,
// a folder, device, FIFO or socket where the file goes, a full disk), the status in
// parentheses.
std::string outputFailure(const std::string& file, Acad::ErrorStatus status);

// `vdhost modules`: load, print the report, unload everything.
int runModules();

// `vdhost demo DIR`: load the modules, write the report into DIR/modules.txt, then open a new
// drawing as a document (the modules get the drawing's load message), let the alignments module
// add its sample road alignment (the host's own sample plan of plain entities when that module
// is not loaded) and write a picture of model space DIR/demo.svg, the drawing DIR/demo.vdw
// (after the save message) and its DXF DIR/demo.dxf.
int runDemo(const std::string& folder);

// `vdhost info FILE`: what a drawing file (.vdw) holds: its format version, then each class
// with its DXF name, application name, proxy flags and object count (erased ones counted
// apart), and whether the class is registered in this process (a class of a module, which is
// not loaded here, is tagged "module not loaded"). A file that cannot be read is said in words.
std::string drawingInfo(const std::string& file, int& exitCode);
int runInfo(const std::string& file);

// `vdhost dxf FILE OUT`: load the modules, read the drawing file and write it as an ASCII DXF
// (AC1024) to OUT.
int runDxf(const std::string& file, const std::string& dxfFile);
} // namespace vdhost
