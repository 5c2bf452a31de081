#pragma once
// Reading the entry counts of the corridors module's drawing records.

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

// Reads a count (Int32) of entries of itemsPerEntry filer items each. A count that is
// negative or needs more items than the filer holds is refused: the filer's status becomes
// eFilerError, which is answered. A failed read answers its error.
inline Acad::ErrorStatus vdcrReadCount(AcDbDwgFiler* filer, Adesk::Int32& count, int itemsPerEntry)
{
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, itemsPerEntry))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    return Acad::eOk;
}
