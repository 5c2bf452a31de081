#pragma once
// A named set of materials for a volume computation. A set stands as an object of its own in
// the style tree or as a copy owned (and filed) by a compute-materials object. The set owns its
// materials in order and is the owner object of each, so every material and criterion answers
// read and write checks through the set.
//
// Filing: the style object's record; version (Int32, 1); material count (Int32) and the
// material records. A stored version 0 leaves the set without materials; a newer version is
// refused with 301; a refused or cut read leaves the set as it was.

#include "VdVolObjectsExport.h"

#include "VdDbStyleObject.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class VdRsVolumeMaterial;

class VD_VOLOBJECTS_API VdDbVolumeMaterialSet : public VdDbStyleObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbVolumeMaterialSet);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    // The last suffix number materialNext tries: its candidate is answered without a test.
    static constexpr int kLastNextNumber = 999999;

    VdDbVolumeMaterialSet();
    // The style object's part and copies of the materials, owned by the new set.
    VdDbVolumeMaterialSet(const VdDbVolumeMaterialSet& source);
    // The style object's part; the own materials are deleted and a copy of each of the source's
    // appended with its name as it stands, owned by this set.
    VdDbVolumeMaterialSet& operator=(const VdDbVolumeMaterialSet& source);
    ~VdDbVolumeMaterialSet() override;

    // Read check; a new set copied from this one.
    AcRxObject* clone() const override;
    // Write check; assigns from another material set: eOk (eNullObjectPointer for null,
    // eNotThatKindOfClass for another class).
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // Write check and the name alone: the key the set has in a tree node is left as it is.
    void setName(const CString& name) override;

    int materialCount() const;
    // 0 <= index < materialCount() is the caller's.
    VdRsVolumeMaterial* materialAt(int index) const;
    // The first material of the name without regard to case, or null.
    VdRsVolumeMaterial* materialAt(const CString& name) const;
    // 1 when a material has the name without regard to case, else 0.
    int materialContains(const CString& name) const;
    // The name when no material has it (without regard to case), else name + " (i)" for the
    // first i from 1 that none has; the candidate of kLastNextNumber is answered untested.
    CString materialNext(const CString& name) const;
    // Write check; a new default material named materialNext(name), appended.
    VdRsVolumeMaterial* materialAppend(const CString& name);
    // Write check; a copy of the material named materialNext(its name), appended. Null appends
    // nothing and answers null.
    VdRsVolumeMaterial* materialAppend(const VdRsVolumeMaterial* material);
    // Write check. A name that differs from the material's without regard to case: 0 when
    // another material has it (without regard to case), else the material takes it (its
    // setName) and 1. A name equal without regard to case changes nothing: 1 when the letter
    // case differs, 0 for the identical name.
    int materialRename(int index, const CString& name);
    // Deletes the material at the index; 1.
    int materialRemoveAt(int index);
    // Deletes the first material of the name without regard to case: 1, or 0 when none has it.
    int materialRemoveAt(const CString& name);
    // Deletes every material.
    void materialRemoveAll();

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    void deleteMaterials();
    void appendCopiesOf(const VdDbVolumeMaterialSet& source);

    AcArray<VdRsVolumeMaterial*> m_materials; // owned
};
