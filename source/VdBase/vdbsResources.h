#pragma once
// The base module's own file: its instance and its folder.

#include "VdBaseExport.h"

#include "mfc/CString.h"
#include "win/WinTypes.h"

// The base module's instance: the handle its DLL entry is given (the module's dlopen handle).
extern "C" VD_BASE_API HINSTANCE vdbsGetInstance();

// The folder of the base module's file, ending with a separator ("/opt/vardino/bin/"); empty
// when the file name cannot be had.
extern "C" VD_BASE_API CString vdbsGetAppPath();
