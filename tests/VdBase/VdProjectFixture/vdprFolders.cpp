// The two folders the project module reports, fixed for the tests.

#include "rx/VdExport.h"

#include "mfc/CString.h"

extern "C" VD_DLL_EXPORT CString vdprGetProductFolder()
{
    return CString(L"/srv/vardino/Продукт");
}

// Ends with a separator: the base module appends the help topic directly.
extern "C" VD_DLL_EXPORT CString vdprGetProductHelpFolder()
{
    return CString(L"/srv/vardino/Справка/");
}
