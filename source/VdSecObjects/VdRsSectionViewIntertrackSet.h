#pragma once
// The intertrack dimensions of a section view: an ordered list of owned
// VdRsSectionViewIntertrack records, numbered from 1 on append (numbers never reused while the
// set lives; the counter is filed). The set's owner (the section view) becomes every record's
// owner. Removing an intertrack releases the alignment records that pointed to it.
//
// Filing, version 1: next number (Int32), count (Int32), the records. Records are read one by
// one (a count never sizes the list); a record that fails ends the read with its status and
// the set stays as it was. Version 0 reads nothing more; a newer version is refused with 301.

#include "VdSecObjectsExport.h"

#include "VdRsObject.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

class VdDbSectionView;
class VdRsSectionViewIntertrack;

class VD_SECOBJECTS_API VdRsSectionViewIntertrackSet : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    explicit VdRsSectionViewIntertrackSet(AcDbObject* owner = nullptr);
    VdRsSectionViewIntertrackSet(const VdRsSectionViewIntertrackSet& source);
    // The next number and copies of the source's records (numbers kept), owned by this set's
    // owner. Itself: nothing changes.
    VdRsSectionViewIntertrackSet& operator=(const VdRsSectionViewIntertrackSet& source);
    ~VdRsSectionViewIntertrackSet() override;

    void setOwnerDbObject(AcDbObject* owner) override;

    int count() const;
    VdRsSectionViewIntertrack* at(int index) const;
    VdRsSectionViewIntertrack* atNumber(int number) const;
    // 1 when an intertrack carries the non-empty name in any letter case.
    int contains(const CString& name) const;
    // Numbers the intertrack with the next number, gives it the set's owner and takes it.
    void append(VdRsSectionViewIntertrack* intertrack);
    // Releases the alignment records tied to the intertrack (use intertrack off, number -1),
    // then deletes it and closes the gap.
    void removeAt(int index);
    void removeAtNumber(int number);
    void removeAll();
    int nextNumber() const;
    VdDbSectionView* ownerSectionView() const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    AcArray<VdRsSectionViewIntertrack*> m_records;
    int m_nextNumber = 1;
};
