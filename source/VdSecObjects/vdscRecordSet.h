#pragma once
// The common part of the module's record sets (the other alignments, intertracks and
// projections of a section view, the projections of a sample line): an ordered list of owned
// records, each carrying the set's owner object as its own, with the look-ups, numbering and
// filing they share. A numbered set gives every appended record the next number, from 1, and
// never reuses one while it lives (the counter is filed).
//
// Filing: version (UInt32); a version newer than the set's is refused with 301 and version 0
// reads nothing more; then the next number (Int32, numbered sets only), the record count
// (Int32) and the records, read aside one by one (vdscRecordList.h): a record that fails ends
// the read with its status and the set stays as it was.

#include "VdRsObject.h"
#include "vdgeFunctions.h"
#include "vdscRecordList.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

template <class T> class VdscRecordSet : public VdRsObject
{
public:
    VdscRecordSet(const VdscRecordSet&) = delete;
    VdscRecordSet& operator=(const VdscRecordSet&) = delete;

    // Sets its own owner and every record's.
    void setOwnerDbObject(AcDbObject* owner) override
    {
        VdRsObject::setOwnerDbObject(owner);
        vdscSetRecordsOwner(m_records, owner);
    }

    int count() const
    {
        assertReadEnabled();
        return m_records.length();
    }
    // The index must lie within the list.
    T* at(int index) const
    {
        assertReadEnabled();
        return m_records[index];
    }
    // 1 when a record carries the non-empty name in any letter case.
    int contains(const CString& name) const
    {
        assertReadEnabled();
        if (name.IsEmpty())
            return 0;
        for (const T* record : m_records)
            if (isStringEqual(record->name(), name, 1) != 0)
                return 1;
        return 0;
    }
    // Deletes the record at the index (within the list) and closes the gap.
    void removeAt(int index)
    {
        assertWriteEnabled();
        delete m_records[index];
        m_records.removeAt(index);
    }
    void removeAll()
    {
        assertWriteEnabled();
        vdscDeleteRecords(m_records);
    }

protected:
    explicit VdscRecordSet(AcDbObject* owner) : VdRsObject(owner), m_records(0, 8) {}
    ~VdscRecordSet() override { vdscDeleteRecords(m_records); }

    // Numbered sets: the first record of the number, or null; its index, or -1; the number the
    // next appended record gets, taken.
    T* recordAtNumber(int number) const
    {
        const int index = indexOfNumber(number);
        return index >= 0 ? m_records[index] : nullptr;
    }
    int indexOfNumber(int number) const
    {
        for (int i = 0; i < m_records.length(); ++i)
            if (m_records[i]->number() == number)
                return i;
        return -1;
    }
    int takeNumber() { return m_nextNumber++; }

    // Gives the record the set's owner and appends it.
    void appendRecord(T* record)
    {
        record->setOwnerDbObject(ownerDbObject());
        m_records.append(record);
    }
    // The source's next number and copies of its records, owned by this set's owner.
    void copyRecords(const VdscRecordSet& source)
    {
        m_nextNumber = source.m_nextNumber;
        vdscCopyRecords(m_records, source.m_records, ownerDbObject());
    }

    Acad::ErrorStatus writeSet(AcDbDwgFiler* filer, Adesk::UInt32 version, bool numbered) const
    {
        assertReadEnabled();
        if (const Acad::ErrorStatus es = filer->writeUInt32(version); es != Acad::eOk)
            return es;
        if (numbered)
            filer->writeInt32(m_nextNumber);
        return vdscWriteRecords(filer, m_records);
    }
    // Reads the set's filing; each record is made by make() and the records read are handed
    // to take (an AcArray<T*>&, to be emptied) only when all of them were read.
    template <class Make, class Take>
    Acad::ErrorStatus readSet(AcDbDwgFiler* filer, Adesk::UInt32 current, bool numbered, Make make, Take take)
    {
        assertWriteEnabled();
        Adesk::UInt32 version = 0;
        if (const Acad::ErrorStatus es = vdstReadVersion(filer, current, version); es != Acad::eOk)
            return es;
        if (version == 0)
            return filer->filerStatus();
        Adesk::Int32 next = 1;
        if (numbered)
            filer->readInt32(&next);
        AcArray<T*> read(0, 8);
        if (const Acad::ErrorStatus es = vdscReadRecords(filer, read, make); es != Acad::eOk)
            return es;
        if (numbered)
            m_nextNumber = next;
        take(read);
        return filer->filerStatus();
    }
    // The records read replace the set's own.
    template <class Make> Acad::ErrorStatus readSet(AcDbDwgFiler* filer, Adesk::UInt32 current, bool numbered, Make make)
    {
        return readSet(filer, current, numbered, make,
                       [this](AcArray<T*>& read) { vdscTakeRecords(m_records, read, ownerDbObject()); });
    }

    AcArray<T*> m_records;
    int m_nextNumber = 1;
};
