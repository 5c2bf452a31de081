#pragma once
// The verbs of the host program. Each returns the process exit code: 0 on success, 1 on
// failure (with the reason on stderr).

#include <string>

namespace vdhost
{
// Loads every module (*.arx, *.dbx) of the module folder, in case-insensitive name order; each
// loads the modules it depends on itself. False, with the reason on stderr, when the folder
// cannot be read or a module failed to load (the linker has said why).
bool loadModuleFolder();

// The loaded modules in load order, then every registered class with its parent and DXF name,
// sorted by class name. UTF-8 text, one line per item.
std::string modulesReport();

// `vdhost modules`: load, print the report, unload everything.
int runModules();

// `vdhost demo DIR`: load the modules and write the report into DIR/modules.txt.
int runDemo(const std::string& folder);
} // namespace vdhost
