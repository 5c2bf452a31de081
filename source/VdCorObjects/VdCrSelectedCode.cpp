/*
 * Writes and reads one chosen code as a fixed run of four items, so both functions must keep the
 * same order and item types.
 */
#include "VdCrSelectedCode.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AdeskTypes.h"

Acad::ErrorStatus VdCrSelectedCode::dwgOutFields(AcDbDwgFiler* filer) const
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    filer->writeString(code);
    // Any nonzero flag is filed as true, so a flag of 5 comes back as 1.
    filer->writeBoolean(flagA != 0);
    filer->writeBoolean(flagB != 0);
    filer->writeInt32(codeType);
    return filer->filerStatus();
}

Acad::ErrorStatus VdCrSelectedCode::dwgInFields(AcDbDwgFiler* filer)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    const CString readCode = vdstReadString(filer);
    // Everything lands in locals first, and one status test after the last read guards all the
    // members.
    Adesk::Boolean readFlagA = false;
    Adesk::Boolean readFlagB = false;
    Adesk::Int32 readType = kCodePoint;
    filer->readBoolean(&readFlagA);
    filer->readBoolean(&readFlagB);
    filer->readInt32(&readType);
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    code = readCode;
    flagA = readFlagA ? 1 : 0;
    flagB = readFlagB ? 1 : 0;
    codeType = readType;
    return Acad::eOk;
}
