/*
 * Passes a file search to the host's application services, refusing beforehand a buffer length of
 * zero or one that an int cannot hold.
 */
#include "ed/acedFindFile.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/resbuf.h"

#include <climits>

int acedFindFile(const ACHAR* fname, ACHAR* result, size_t nBufLen)
{
    if (result == nullptr || nBufLen == 0 || nBufLen > static_cast<size_t>(INT_MAX))
        return RTERROR;
    return acdbHostApplicationServices()->findFile(result, static_cast<int>(nBufLen), fname) == Acad::eOk
               ? RTNORM
               : RTERROR;
}
