#pragma once
// The names of the support files the system reads, and the folder of its hatch patterns.

#include "VdBaseExport.h"

#include "mfc/CString.h"

// "acadiso.lin": the linetype file, found by the host's support-file search.
extern "C" VD_BASE_API CString vdbsGetLinetypesFileName();
// "acadiso.pat": the hatch pattern file, found the same way.
extern "C" VD_BASE_API CString vdbsGetHatchesFileName();
// The product folder as the project module reports it ("vdprGetProductFolder"); empty when that
// module is not loaded (the base module never loads it) or does not export the function.
extern "C" VD_BASE_API CString vdbsGetDefaultPathHatchPattern();
