/*
 * Checks entry counts against a filer's remaining items and reads strings from it.
 */
#include "vdagStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"

bool vdagFilerHolds(AcDbDwgFiler* filer, Adesk::UInt64 count, int itemsPerEntry)
{
    if (filer == nullptr || filer->filerStatus() != Acad::eOk)
        return true; // the reads that follow answer the filer's status
    const Adesk::Int64 here = filer->tell();
    if (filer->seek(0, 2) != Acad::eOk)
        return true;
    const Adesk::Int64 end = filer->tell();
    filer->seek(here, 0);
    const Adesk::Int64 remaining = end > here ? end - here : 0;
    // Dividing avoids the overflow that multiplying a huge count could cause. With 100 items left
    // and 8 per entry, 12 entries pass and 13 do not.
    return count <= static_cast<Adesk::UInt64>(remaining / (itemsPerEntry > 0 ? itemsPerEntry : 1));
}

CString vdagReadString(AcDbDwgFiler* filer)
{
    ACHAR* text = nullptr;
    filer->readString(&text);
    CString value(text != nullptr ? text : L"");
    acutDelString(text);
    return value;
}
