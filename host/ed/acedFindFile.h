#pragma once
// Finding a support file by name through the host's application services (see
// AcDbHostApplicationServices::findFile for the folders searched).

#include "rx/AdeskTypes.h"

#include <cstddef>

// RTNORM with the full path in result (nBufLen characters with the terminating zero), RTERROR
// when the file is not found or the path does not fit.
int acedFindFile(const ACHAR* fname, ACHAR* result, size_t nBufLen);
template <size_t N> int acedFindFile(const ACHAR* fname, ACHAR (&result)[N])
{
    return acedFindFile(fname, result, N);
}
