#pragma once
// The two entries a module exports under their plain names (extern "C"):
//
//     BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);           optional
//     AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId);   required
//
// The dynamic linker calls DllMain with DLL_PROCESS_ATTACH before the module's first
// application message and with DLL_PROCESS_DETACH when the module leaves the process; the
// instance is the module's dlopen handle. `reserved` is always null (a load at run time).
// Threads are not announced: the host sends no DLL_THREAD_ATTACH or DLL_THREAD_DETACH.

#include "rx/AcRx.h"
#include "win/WinTypes.h"

#ifndef DLL_PROCESS_DETACH
#define DLL_PROCESS_DETACH 0
#endif
#ifndef DLL_PROCESS_ATTACH
#define DLL_PROCESS_ATTACH 1
#endif
#ifndef DLL_THREAD_ATTACH
#define DLL_THREAD_ATTACH 2
#endif
#ifndef DLL_THREAD_DETACH
#define DLL_THREAD_DETACH 3
#endif

namespace vdhost
{
using DllMainFunction = BOOL (*)(HINSTANCE instance, DWORD reason, LPVOID reserved);
using AcrxEntryPointFunction = AcRx::AppRetCode (*)(AcRx::AppMsgCode message, void* appId);
} // namespace vdhost
