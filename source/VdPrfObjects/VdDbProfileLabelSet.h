#pragma once
// The labels of one profile: an ordered list of label generators, drawn in list order. A set
// lives either held by a profile or by one of its per-view override records, which makes its
// holder the set's owner, or as a style object of the label-set folder, without owner. The
// owner answers every open-state check of the set, and the generators report it as theirs.
// The owner is neither filed nor copied.
//
// A minor-stations generator (type 1) belongs to the major-stations generator (type 0) right
// before it: the set links it to that generator when it is appended or inserted there. append
// refuses a minor-stations generator anywhere else; insertAt takes it unlinked.
//
// Filing: the VdDbLabelSet part; version (UInt32, 1); generator count (Int32) and each
// generator's record. Version 0 reads nothing more; a version above 1 is refused with 301.
// Every stored generator is kept in its order (linked as insertAt links it). A record is taken
// only whole: a generator that fails to read ends the read with its status and the set stays
// as it was.

#include "VdPrfObjectsExport.h"

#include "VdRsProfileGenerator.h"

#include "VdDbLabelSet.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"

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
    // The label-set part of the other set and copies of its generators, appended (so they take
    // this set's owner and the minor-stations rule applies again); the owner stays.
    VdDbProfileLabelSet& operator=(const VdDbProfileLabelSet& source);
    ~VdDbProfileLabelSet() override;

    // The open-state checks of the set, made on its owner (or on the set without one).
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(int autoUndo = 1, int recordModified = 1);
    // Stores the owner (null: none) and hands it to every generator.
    virtual void setOwnerDbObject(AcDbObject* owner);
    // The owner, or the set itself when it has none.
    AcDbObject* ownerDbObject() const;

    int count() const;
    // The generator at a valid index.
    VdRsProfileGenerator* at(int index) const;
    // A new generator of the type with the label style, appended; null when append refuses it
    // (a minor-stations generator not behind a major-stations one).
    VdRsProfileGenerator* append(VdRsProfileGenerator::GeneratorType type, const AcDbObjectId& styleId);
    // Takes the generator at the end and owns it; 0 (the caller keeps it) for a minor-stations
    // generator that is not behind a major-stations generator. 1 when taken.
    int append(VdRsProfileGenerator* generator);
    // Takes the generator before the index (0 .. count) and owns it; a minor-stations generator
    // is linked to a major-stations generator right before it.
    void insertAt(int index, VdRsProfileGenerator* generator);
    // Deletes the generator at a valid index.
    void removeAt(int index);
    // Deletes every generator (no access check).
    void removeAll();
    // Orders the generators by type, ascending.
    void sort();
    // Appends a PVI generator with the working drawing's standard PVI label style and a tangent
    // generator with its standard tangent label style, both labelling the whole profile.
    void createDefault();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    // The owner that generators get: the holder, or the set itself.
    void takeGenerator(VdRsProfileGenerator* generator);

    AcArray<VdRsProfileGenerator*> m_generators;
    AcDbObject* m_pOwner = nullptr; // not owned, not filed
};
