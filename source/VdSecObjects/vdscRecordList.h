#pragma once
// Lists of owned records in the sections module's record sets (not exported): an AcArray of
// pointers the set deletes, whose records carry the set's owner as their own.
//
// Filing of such a list: the count (Int32), then each record's own filing. Reading never sizes
// the list from the stored count: a count larger than what the stream still holds fails at
// once (eFilerError, the filer put in error), and records are read one by one into a list set
// aside, so a record that fails (or a filer left in error) ends the read with its status and
// nothing of what was read is kept. A negative count reads no record.

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcArray.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbObject;

// Deletes every record and empties the list.
template <class T> void vdscDeleteRecords(AcArray<T*>& records)
{
    for (T* record : records)
        delete record;
    records.setLogicalLength(0);
}

// Gives every record the owner.
template <class T> void vdscSetRecordsOwner(const AcArray<T*>& records, AcDbObject* owner)
{
    for (T* record : records)
        record->setOwnerDbObject(owner);
}

// Replaces the list with copies of the source's records, each given the owner.
template <class T> void vdscCopyRecords(AcArray<T*>& records, const AcArray<T*>& source, AcDbObject* owner)
{
    vdscDeleteRecords(records);
    for (const T* record : source)
    {
        auto* copy = new T(*record);
        copy->setOwnerDbObject(owner);
        records.append(copy);
    }
}

// Replaces the list with the records read, each given the owner; the read list is left empty.
template <class T> void vdscTakeRecords(AcArray<T*>& records, AcArray<T*>& read, AcDbObject* owner)
{
    vdscDeleteRecords(records);
    for (T* record : read)
    {
        record->setOwnerDbObject(owner);
        records.append(record);
    }
    read.setLogicalLength(0);
}

// Writes the count and the records; the first record that fails ends it with its status.
template <class T> Acad::ErrorStatus vdscWriteRecords(AcDbDwgFiler* filer, const AcArray<T*>& records)
{
    filer->writeInt32(records.length());
    for (const T* record : records)
        if (const Acad::ErrorStatus es = record->dwgOutFields(filer); es != Acad::eOk)
            return es;
    return filer->filerStatus();
}

// Reads the count and the records into the empty list read, each a fresh record made by make()
// (no owner). On any failure the list is left empty and the status returned.
template <class T, class Make>
Acad::ErrorStatus vdscReadRecords(AcDbDwgFiler* filer, AcArray<T*>& read, Make make)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, 1))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        T* record = make();
        const Acad::ErrorStatus es = record->dwgInFields(filer);
        read.append(record);
        if (es != Acad::eOk)
        {
            vdscDeleteRecords(read);
            return es;
        }
    }
    if (filer->filerStatus() != Acad::eOk)
    {
        vdscDeleteRecords(read);
        return filer->filerStatus();
    }
    return Acad::eOk;
}
