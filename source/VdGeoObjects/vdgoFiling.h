#pragma once
// Filing of the lists in the geology module's records (not exported): a signed 32-bit count,
// then the items.
//
// Reading never sizes a list from the stored count: the count is first checked against what
// the record still holds (a count larger than that fails at once with eFilerError, the filer
// put in error), then the items are appended one by one and the read stops at the first filer
// failure, with its status. A negative count gives an empty list. The caller's list is replaced
// only when the whole list was read.

#include "db/AcDbObjectId.h"
#include "ge/AcGeArrays.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;

enum class VdGoIdKind
{
    kHardPointer,
    kSoftPointer,
    kHardOwnership
};

// False (the filer put in error) when `count` entries of `itemsPerEntry` items each cannot be
// in what the record still holds; true for a count of 0 or less.
bool vdgoCountFits(AcDbDwgFiler* filer, Adesk::Int64 count, int itemsPerEntry);

Acad::ErrorStatus vdgoReadIds(AcDbDwgFiler* filer, AcDbObjectIdArray& ids, VdGoIdKind kind);
void vdgoWriteIds(AcDbDwgFiler* filer, const AcDbObjectIdArray& ids, VdGoIdKind kind);
Acad::ErrorStatus vdgoReadDoubles(AcDbDwgFiler* filer, AcGeDoubleArray& values);
void vdgoWriteDoubles(AcDbDwgFiler* filer, const AcGeDoubleArray& values);
