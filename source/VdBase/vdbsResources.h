#pragma once
// The base module's own file: its instance, its folder, its strings and its product icon.

#include "VdBaseExport.h"

#include "mfc/CString.h"
#include "win/WinTypes.h"

// The base module's instance: the handle its DLL entry is given (the module's dlopen handle).
extern "C" VD_BASE_API HINSTANCE vdbsGetInstance();

// The folder of the base module's file, ending with a separator ("/opt/vardino/bin/"); empty
// when the file name cannot be had.
extern "C" VD_BASE_API CString vdbsGetAppPath();

// String `id` of the base module's table; empty when the table has no such id. The document
// manager's resource handle is the base module's while the text is read.
extern "C" VD_BASE_API CString vdbsLoadString(UINT id);

// String `id` of the base module's table used as a printf-style format for the arguments (a
// wide "%s" takes a const wchar_t*: pass CStrings as (LPCTSTR)).
extern "C" VD_BASE_API CString vdbsFormatString(UINT id, ...);

// The product icon: icon 3000 of the base module; null while the module's pictures are not
// registered.
extern "C" VD_BASE_API HICON vdbsGetVardinoIcon();
