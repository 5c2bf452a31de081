/*
 * Writes and reads back lists of object ids and doubles as a count followed by the items. Both
 * readers follow one path: take the count, pass it through the shared plausibility check, gather
 * items in a local list, then assign that to the caller's list. A writer and its reader must stay
 * in step, since the data carries no tag for item type or id kind.
 */
#include "vdgoFiling.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectId.h"

bool vdgoCountFits(AcDbDwgFiler* filer, Adesk::Int64 count, int itemsPerEntry)
{
    // A count of 0 or less skips the filer check, and the readers' loops then run zero times.
    if (count <= 0 || vdstFilerHolds(filer, count, itemsPerEntry))
        return true;
    filer->setFilerStatus(Acad::eFilerError);
    return false;
}

Acad::ErrorStatus vdgoReadIds(AcDbDwgFiler* filer, AcDbObjectIdArray& ids, VdGoIdKind kind)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    if (!vdgoCountFits(filer, count, 1))
        return Acad::eFilerError;
    // Gathering in a local list lets the early returns in the loop leave ids untouched.
    AcDbObjectIdArray read;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        Acad::ErrorStatus es = Acad::eOk;
        AcDbObjectId id;
        if (kind == VdGoIdKind::kSoftPointer)
        {
            AcDbSoftPointerId soft;
            es = filer->readSoftPointerId(&soft);
            id = soft;
        }
        else if (kind == VdGoIdKind::kHardOwnership)
        {
            AcDbHardOwnershipId owned;
            es = filer->readHardOwnershipId(&owned);
            id = owned;
        }
        else
        {
            AcDbHardPointerId hard;
            es = filer->readHardPointerId(&hard);
            id = hard;
        }
        if (es != Acad::eOk)
            return es;
        read.append(id);
    }
    ids = read;
    return Acad::eOk;
}

// The kind must equal the one later given to vdgoReadIds, because each kind goes through its own
// typed filer call in both directions.
void vdgoWriteIds(AcDbDwgFiler* filer, const AcDbObjectIdArray& ids, VdGoIdKind kind)
{
    filer->writeInt32(static_cast<Adesk::Int32>(ids.length()));
    for (int i = 0; i < ids.length(); ++i)
    {
        if (kind == VdGoIdKind::kSoftPointer)
            filer->writeSoftPointerId(ids[i]);
        else if (kind == VdGoIdKind::kHardOwnership)
            filer->writeHardOwnershipId(ids[i]);
        else
            filer->writeHardPointerId(ids[i]);
    }
}

Acad::ErrorStatus vdgoReadDoubles(AcDbDwgFiler* filer, AcGeDoubleArray& values)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    if (!vdgoCountFits(filer, count, 1))
        return Acad::eFilerError;
    AcGeDoubleArray read;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        double value = 0.0;
        if (const Acad::ErrorStatus es = filer->readDouble(&value); es != Acad::eOk)
            return es;
        read.append(value);
    }
    // Reached only after the last item; a count of 0 therefore empties the caller's list.
    values = read;
    return Acad::eOk;
}

void vdgoWriteDoubles(AcDbDwgFiler* filer, const AcGeDoubleArray& values)
{
    filer->writeInt32(static_cast<Adesk::Int32>(values.length()));
    for (int i = 0; i < values.length(); ++i)
        filer->writeDouble(values[i]);
}

