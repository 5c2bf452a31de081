#pragma once
// The labels of one profile: an ordered list of label generators. A set lives either held by a
// profile or by one of its per-view override records, which makes its holder the set's owner,
// or as a style object of the label-set folder, without owner. The owner answers every
// open-state check of the set. The owner is neither filed nor copied.
//
// The generator kind is not built yet: a set holds no generators, files an empty list and
// refuses (eNotImplementedYet) a stored list that is not empty, so that no stored generator is
// dropped silently.
//
// Filing: the VdDbLabelSet part; version (UInt32, 1); generator count (Int32) and the generator
// records. Version 0 reads nothing more; a version above 1 is refused with 301.

#include "VdPrfObjectsExport.h"

#include "VdDbLabelSet.h"

class VD_PRFOBJECTS_API VdDbProfileLabelSet : public VdDbLabelSet
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileLabelSet);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // An empty set without owner.
    VdDbProfileLabelSet();
    // An empty set without owner, then assigned.
    VdDbProfileLabelSet(const VdDbProfileLabelSet& source);
    // The label-set part of the other set; the owner stays.
    VdDbProfileLabelSet& operator=(const VdDbProfileLabelSet& source);
    ~VdDbProfileLabelSet() override;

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
