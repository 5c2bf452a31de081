#pragma once
// The station data of one profile: named series of values placed along it at stations or over
// station ranges. A set lives either held by a profile, which makes itself the set's owner, or
// as a style object of the station-data folder, without owner. The owner answers every
// open-state check of the set. The owner is neither filed nor copied.
//
// The series kind is not built yet: a set holds no series, files an empty list and refuses
// (eNotImplementedYet) a stored list that is not empty, so that no stored series is dropped
// silently.
//
// Filing: the VdDbStationDataSet part; version (UInt32, 1); series count (Int32) and the series
// records. Version 0 reads nothing more; a version above 1 is refused with 301.

#include "VdPrfObjectsExport.h"

#include "VdDbStationDataSet.h"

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
    // The station-data-set part of the other set; the owner stays.
    VdDbProfileStationDataSet& operator=(const VdDbProfileStationDataSet& source);
    ~VdDbProfileStationDataSet() override;

    // The open-state checks of the set, made on its owner (or on the set without one).
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(int autoUndo = 1, int recordModified = 1);
    // Stores the owner (null: none).
    virtual void setOwnerDbObject(AcDbObject* owner);
    // The owner, or the set itself when it has none.
    AcDbObject* ownerDbObject() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    AcDbObject* m_pOwner = nullptr; // not owned, not filed
};
