#pragma once
// Reading the groups of a DXF record by a take function: items are handed to take until it
// refuses one (which is pushed back for the next reader) or the record ends. The item's value
// is freed after take. The end of the data is no error. Also the entities' shared rule for
// writing their normal.

#include "db/AcDbDxfFiler.h"
#include "db/DbResbufChain.h"
#include "db/resbuf.h"
#include "ge/AcGeVector3d.h"

#include <utility>

namespace vdhost
{
// Reads from the current item on.
template <class Take> Acad::ErrorStatus readDxfGroups(AcDbDxfFiler* filer, Take&& take)
{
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

// Reads after the subclass marker, which must come first (eBadDxfSequence otherwise).
template <class Take> Acad::ErrorStatus readDxfSubclass(AcDbDxfFiler* filer, const ACHAR* marker, Take&& take)
{
    if (!filer->atSubclassData(marker))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %ls"),
                               marker);
    return readDxfGroups(filer, std::forward<Take>(take));
}

// Whether an entity writes its normal (group 210): any normal but the exact Z axis. One within
// the tolerance of Z still places the points written in the plane's coordinates; left out, it
// would read back as Z and move them.
inline bool dxfWritesNormal(const AcGeVector3d& normal)
{
    return normal.x != 0.0 || normal.y != 0.0 || normal.z != 1.0;
}
} // namespace vdhost
