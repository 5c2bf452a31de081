/*
 * Files a list of object ids as a count followed by that many hard pointers and reads it back. The
 * two functions mirror each other item for item, so a change to the order or the width of an item
 * in one needs the same change in the other.
 */
#include "vdscFiling.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectId.h"

Acad::ErrorStatus vdscReadHardIds(AcDbDwgFiler* filer, AcDbObjectIdArray& ids)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    AcDbObjectIdArray read;
    // A count of 0 or below skips this check; with -3, say, the loop makes no pass and the empty
    // local list replaces the caller's.
    if (count > 0 && !vdstFilerHolds(filer, count, 1))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcDbHardPointerId id;
        if (const Acad::ErrorStatus es = filer->readHardPointerId(&id); es != Acad::eOk)
            return es;
        read.append(id);
    }
    ids = read;
    return Acad::eOk;
}

void vdscWriteHardIds(AcDbDwgFiler* filer, const AcDbObjectIdArray& ids)
{
    filer->writeInt32(static_cast<Adesk::Int32>(ids.length()));
    for (int i = 0; i < ids.length(); ++i)
        filer->writeHardPointerId(ids[i]);
}
