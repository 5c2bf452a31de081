#pragma once
// Symbol visibility for modules. Modules are built with hidden visibility; each module makes
// one export macro of its own from these, defined while that module is built:
//
//     #ifdef VD_EXPORT_VDBASE10
//     #define VDBS_API VD_DLL_EXPORT
//     #else
//     #define VDBS_API VD_DLL_IMPORT
//     #endif
//
// On this platform a symbol is imported by name from whatever object defines it, so both
// forms make the symbol visible; they differ only on the page of the reader.

#define VD_DLL_EXPORT __attribute__((visibility("default")))
#define VD_DLL_IMPORT __attribute__((visibility("default")))
