#pragma once
// Filing of id lists in the sections module's records (not exported): a signed 32-bit count,
// then each id as a hard pointer.
//
// Reading never sizes the list from the stored count: entries are appended one by one and the
// read stops at the first filer failure, with its status. A negative count gives an empty list;
// a count larger than what the record still holds fails at once (eFilerError, the filer put in
// error). The list is replaced only when the whole list was read.

#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;

Acad::ErrorStatus vdscReadHardIds(AcDbDwgFiler* filer, AcDbObjectIdArray& ids);
void vdscWriteHardIds(AcDbDwgFiler* filer, const AcDbObjectIdArray& ids);
