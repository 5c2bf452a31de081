#pragma once
// The verbs of the host program. Each returns the process exit code: 0 on success, 1 on
// failure (with the reason on stderr).

#include "rx/AcRxDynamicLinker.h"
#include "rx/AcadErrorStatus.h"
#include "win/WinModule.h"

#include <functional>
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

// Runs one step of the demo, `call`, known by the module export that does it (`step`), which
// names what it makes for later steps and what it needs of earlier ones (a step the demo does
// not know needs nothing). A step whose need failed is skipped with one line ("skipped:
// <what>: needs the road's assembly"); once an output found no room left (a full disk), the
// demo stops: one line, then every later step is left out. A failure is said on stderr as
// "cannot <what>: <cause>": the file the step could not write with the system's reason, else
// the status in words. Skips and failures set exitCode to 1. True when the step ran well.
bool runDemoCall(const char* step, const char* what, const std::function<Acad::ErrorStatus()>& call,
                 int& exitCode);

// Runs a module's demo step, the export `exportName` of `moduleName` taking the drawing and the
// output folder, when the module is loaded, as runDemoCall runs it. True when the step ran
// well; false also without the module or the export.
bool runDemoStep(const wchar_t* moduleName, const char* exportName, const char* what, AcDbDatabase& drawing,
                 const std::string& folder, int& exitCode);

// A status in words, its name in parentheses: "a file it needs is missing (eFileNotFound)".
std::string statusWords(Acad::ErrorStatus status);

// Loads every module (*.arx, *.dbx) of the module folder, in case-insensitive name order; each
// loads the modules it depends on itself. Refused modules are tried again while another round
// loads one more, so the folder's order does not matter; those that stay refused are said on
// stderr, one line each with the linker's reason, and the others load. False, with the reason
// on stderr, when the folder cannot be read, a module stays refused (their number in *refused
// when given), or, with requireModules, the folder holds no module though $VD_MODULE_DIR named
// it.
bool loadModuleFolder(bool requireModules = false, int* refused = nullptr);

// The loaded modules in load order, then every registered class with its parent and DXF name,
// sorted by class name. UTF-8 text, one line per item.
std::string modulesReport();

// Why writing `file` failed, in words (the system's error of the failed write, or what stands
// in the way: a missing or unwritable folder, a folder, device, FIFO or socket where the file
// goes, a full disk), the status in parentheses. A full disk stops the demo's later steps.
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
