#pragma once
// Reading the groups of one subclass of a DXF record: items are handed to take until it
// refuses one (which is pushed back for the next subclass) or the record ends.

#include "db/AcDbDxfFiler.h"
#include "db/DbResbufChain.h"
#include "db/resbuf.h"

namespace vdhost
{
// Reads after the subclass marker, which must come first (eBadDxfSequence otherwise).
template <class Take> Acad::ErrorStatus readDxfSubclass(AcDbDxfFiler* filer, const ACHAR* marker, Take&& take)
{
    if (!filer->atSubclassData(marker))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %ls"),
                               marker);
    while (true)
    {
        resbuf item{};
        const Acad::ErrorStatus es = filer->readItem(&item);
        if (es == Acad::eEndOfFile)
            break;
        if (es != Acad::eOk)
            return es;
        const bool taken = take(item);
        freeResbufValue(item);
        if (!taken)
        {
            filer->pushBackItem();
            break;
        }
    }
    return filer->filerStatus();
}
} // namespace vdhost
