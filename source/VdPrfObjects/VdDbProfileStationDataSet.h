#pragma once
// The station data of one profile: named series of values placed along it at stations or over
// station ranges (VdRsProfileStationData). A set lives either held by a profile, which makes
// itself the set's owner, or as a style object of the station-data folder, without owner. The
// owner answers every open-state check of the set and of its series. The owner is neither filed
// nor copied. The set owns its series.
//
// Filing: the VdDbStationDataSet part; version (UInt32, 1); series count (Int32) and the series
// records. Version 0 reads nothing more; a version above 1 is refused with 301. The count is
// checked against what the filer still holds, and a series that fails to read ends the read
// with its status: the set's series are then left as they were.

#include "VdPrfObjectsExport.h"

#include "VdDbStationDataSet.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"

class VdRsProfileStationData;

class VD_PRFOBJECTS_API VdDbProfileStationDataSet : public VdDbStationDataSet
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileStationDataSet);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // An empty set without owner.
    VdDbProfileStationDataSet();
    // An empty set without owner, then assigned.
    VdDbProfileStationDataSet(const VdDbProfileStationDataSet& source);
    // The station-data-set part and a copy of every series of the other set (its own series
    // deleted); the owner stays.
    VdDbProfileStationDataSet& operator=(const VdDbProfileStationDataSet& source);
    ~VdDbProfileStationDataSet() override;

    // The open-state checks of the set, made on its owner (or on the set without one).
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(int autoUndo = 1, int recordModified = 1);
    // Stores the owner (null: none) and hands it to every series.
    virtual void setOwnerDbObject(AcDbObject* owner);
    // The owner, or the set itself when it has none.
    AcDbObject* ownerDbObject() const;

    int count() const;
    // index must lie in 0 .. count - 1.
    VdRsProfileStationData* at(int index) const;
    // The first series of exactly that name; null when none.
    VdRsProfileStationData* at(const CString& name) const;
    // 1 when a series of the name exists, else 0.
    int isExist(const CString& name) const;
    // Takes the series (owner: the set's owner, or the set); its name is not checked.
    void append(VdRsProfileStationData* series);
    // Merges the other set: a series of a name present here gains the columns it lacks (not the
    // values); any other series is appended as a copy with its values.
    void append(const VdDbProfileStationDataSet* other);
    void removeAt(int index);
    // Deletes every series (no access check).
    void removeAll();
    // By name, ascending, comparing the UTF-16 code units.
    void sort();
    // Every series deletes its values; series and columns stay.
    void clearData();
    // A new set holds no series: checks write access and adds nothing.
    void createDefault();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    AcArray<VdRsProfileStationData*> m_series{0, 8};
    AcDbObject* m_pOwner = nullptr; // not owned, not filed
};
