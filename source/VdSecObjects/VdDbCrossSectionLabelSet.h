#pragma once
// The labels of a cross section: an ordered list of label generators, drawn in list order. A
// set lives embedded in a cross section or in one of its per-view overrides, whose section is
// then the set's owner, or as a style object of the label-set folder, without owner. The owner
// answers every open-state check of the set, and the generators report it as theirs. The owner
// is neither filed nor copied.
//
// A minor-offsets generator (type 1) belongs to the major-offsets generator (type 0) right
// before it: append refuses it anywhere else; insertAt takes it, linked only behind a major.
//
// Filing: the VdDbLabelSet part; version (UInt32, 1); generator count (Int32) and each
// generator's record. Versions below 1 read nothing more; a version above 1 is refused with
// eMakeMeProxy. A generator that fails to read ends the read with its status and the set stays
// as it was.

#include "VdSecObjectsExport.h"

#include "VdRsCrossSectionGenerator.h"

#include "VdDbLabelSet.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"

class VD_SECOBJECTS_API VdDbCrossSectionLabelSet : public VdDbLabelSet
{
public:
    ACRX_DECLARE_MEMBERS(VdDbCrossSectionLabelSet);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // An empty set without owner.
    VdDbCrossSectionLabelSet();
    // An empty set without owner, then assigned.
    VdDbCrossSectionLabelSet(const VdDbCrossSectionLabelSet& source);
    // The label-set part and copies of the other set's generators, appended (a copy that the
    // append rule refuses is dropped); the owner stays.
    VdDbCrossSectionLabelSet& operator=(const VdDbCrossSectionLabelSet& source);
    ~VdDbCrossSectionLabelSet() override;

    // The open-state checks of the set, made on its owner (or on the set without one).
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(int autoUndo = 1, int recordModified = 1);
    // Stores the owner (null: none) and hands it to every generator.
    virtual void setOwnerDbObject(AcDbObject* owner);
    // The owner, or the set itself when it has none.
    AcDbObject* ownerDbObject() const;

    int count() const;
    VdRsCrossSectionGenerator* at(int index) const;
    // A new generator of the type and label style passed to append; the caller receives it
    // also when append refuses it (then the caller owns it).
    VdRsCrossSectionGenerator* append(VdRsCrossSectionGenerator::GeneratorType type, const AcDbObjectId& styleId);
    // Takes the generator at the end; 0 (the caller keeps it) for a minor-offsets generator
    // that is not behind a major-offsets one. 1 when taken.
    int append(VdRsCrossSectionGenerator* generator);
    // Takes the generator before the index (0 .. count).
    void insertAt(int index, VdRsCrossSectionGenerator* generator);
    void removeAt(int index);
    // Deletes every generator (no access check).
    void removeAll();
    // Orders the generators by type, ascending (the order of equal types is not kept).
    void sort();
    // Appends a break-point and a segment generator with the "Стандартный" point and line
    // label styles of the working drawing.
    void createDefault();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    void takeGenerator(VdRsCrossSectionGenerator* generator);

    AcArray<VdRsCrossSectionGenerator*> m_generators;
    AcDbObject* m_pOwner = nullptr; // not owned, not filed
};
