/*
 * Helpers for stored objects: stamp texts, the abort report, reads from a DWG filer and the ids of
 * two default table records. The filer helpers report differently: vdstReadVersion returns the
 * status, while vdstReadString drops it, so its caller has to ask the filer. The two id lookups
 * close their table before returning.
 */
#include "vdstStoreFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbTextStyleTable.h"
#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "rx/acrxAbort.h"

CString vdstLoginName()
{
    resbuf value{};
    if (acedGetVar(L"LOGINNAME", &value) != RTNORM)
        return CString(L"Admin");
    CString name;
    if (value.restype == RTSTR && value.resval.rstring != nullptr)
        name = value.resval.rstring;
    // The host allocates the string and the caller frees it, which must wait until name holds its
    // copy. A variable of another type gives an empty name, not "Admin".
    if (value.restype == RTSTR)
        acutDelString(value.resval.rstring);
    return name;
}

CString vdstDateText(const AcDbDate& date)
{
    CString text;
    text.Format(L"%02d.%02d.%d %02d:%02d:%02d", int(date.day()), int(date.month()), int(date.year()),
                int(date.hour()), int(date.minute()), int(date.second()));
    return text;
}

void vdstAbortOnStatus(const wchar_t* source, int line, Acad::ErrorStatus status)
{
    acrx_abort(L"!%s@%d: %s", source, line, acadErrorStatusText(status));
}

bool vdstFilerHolds(AcDbDwgFiler* filer, Adesk::Int64 count, int itemsPerEntry)
{
    if (count < 0)
        return false;
    if (filer == nullptr || filer->filerStatus() != Acad::eOk)
        return true; // the reads that follow answer the filer's status
    const Adesk::Int64 here = filer->tell();
    // Mode 2 seeks from the end, so tell then gives the filer's length; mode 0 below returns to
    // the saved position.
    if (filer->seek(0, 2) != Acad::eOk)
        return true;
    const Adesk::Int64 end = filer->tell();
    filer->seek(here, 0);
    // Dividing what remains, instead of multiplying count, cannot overflow on a huge count. With
    // 10 items left and 3 per entry, 3 entries pass and 4 do not.
    return count <= (end - here) / (itemsPerEntry > 0 ? itemsPerEntry : 1);
}

Acad::ErrorStatus vdstReadVersion(AcDbDwgFiler* filer, Adesk::UInt32 current, Adesk::UInt32& version)
{
    Adesk::UInt32 read = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&read); es != Acad::eOk)
        return es;
    // Set also for a version that is too new, so the caller can see which one it met.
    version = read;
    return read > current ? Acad::eMakeMeProxy : Acad::eOk;
}

CString vdstReadString(AcDbDwgFiler* filer)
{
    ACHAR* text = nullptr;
    filer->readString(&text);
    CString value(text != nullptr ? text : L"");
    acutDelString(text);
    return value;
}

AcDbObjectId vdstLayerZeroId(AcDbDatabase* db)
{
    AcDbObjectId id;
    if (db == nullptr)
        db = acdbHostApplicationServices()->workingDatabase();
    AcDbLayerTable* table = nullptr;
    if (db == nullptr || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk)
        return id;
    table->getAt(L"0", id);
    table->close();
    return id;
}

AcDbObjectId vdstStandardTextStyleId(AcDbDatabase* db)
{
    AcDbObjectId id;
    if (db == nullptr)
        db = acdbHostApplicationServices()->workingDatabase();
    AcDbTextStyleTable* table = nullptr;
    if (db == nullptr || db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk)
        return id;
    table->getAt(L"Standard", id);
    table->close();
    return id;
}
