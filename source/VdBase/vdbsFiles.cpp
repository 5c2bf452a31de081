/*
 * Supplies fixed support file names, and asks the project module for the pattern folder anew at
 * each call.
 */
#include "vdbsFiles.h"

#include "vdbsHelp.h"

extern "C" VD_BASE_API CString vdbsGetLinetypesFileName()
{
    return CString(L"acadiso.lin");
}

extern "C" VD_BASE_API CString vdbsGetHatchesFileName()
{
    return CString(L"acadiso.pat");
}

extern "C" VD_BASE_API CString vdbsGetDefaultPathHatchPattern()
{
    return vdbs::projectModuleFolder("vdprGetProductFolder");
}
