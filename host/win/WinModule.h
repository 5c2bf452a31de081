#pragma once
// Modules already in the process and the functions they export, with the Win32 calls.
//
// A module handle is the module's dlopen handle, as the host's dynamic linker hands it to
// DllMain and as GetModuleFileNameW (win/WinFiles.h) takes it. Neither call loads a module or
// keeps a reference: a handle stays valid while whoever loaded the module keeps it loaded.
// Failures set the calling thread's last error (GetLastError, win/WinFiles.h).
//
// Unlike Windows, names match exactly (case-sensitive, as the file system does) and no ".dll"
// is added to a name without an extension; the modules name each other by their full file
// names ("VdProject10.arx") anyway.

#include "win/WinTypes.h"

#ifndef ERROR_PROC_NOT_FOUND
#define ERROR_PROC_NOT_FOUND 127L
#endif

// An exported function of unknown type; callers cast it to the function's own type. Windows
// declares it as returning INT_PTR; here it is the generic function pointer type, from which
// GCC's -Wcast-function-type accepts a cast to any other function type.
typedef void (*FARPROC)();

// Null: the running program. A bare file name ("VdBase10.arx") finds a loaded module whose
// SONAME or file name it is (the system's modules have their file name as SONAME); a name with
// a folder ('/' or '\\' separated) finds the module loaded from that file. Null, with
// ERROR_MOD_NOT_FOUND, when no such module is loaded (an empty name included).
HMODULE GetModuleHandleW(LPCWSTR moduleName);

// The address of the symbol `procName` that `module` itself defines; a symbol the module only
// takes from a library it depends on is not found, as on Windows only a DLL's own exports are.
// Null with ERROR_PROC_NOT_FOUND when it has none, or for a null name or an ordinal (a value
// below 0x10000: the host's modules export by name only); null with ERROR_INVALID_HANDLE for a
// null module. `module` must be a handle of a module still loaded.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);

#define GetModuleHandle GetModuleHandleW
