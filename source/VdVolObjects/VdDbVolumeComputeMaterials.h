#pragma once
// The volume computation of one alignment: the alignment measured, the sample group whose lines
// are measured, the calculation mode and the material sets (owned, not database objects). It
// makes one material section per sample line and material and keeps their ids; the alignment
// refers back to it. Everything it opens, erases and appends is in its own drawing (the working
// drawing only while it is in none).

#include "VdVolObjectsExport.h"

#include "VdVl.h"

#include "VdDbStyleObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

#include <memory>
#include <vector>

class AcDbDatabase;
class VdDbVolumeMaterialSet;

class VD_VOLOBJECTS_API VdDbVolumeComputeMaterials : public VdDbStyleObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbVolumeComputeMaterials);

    // 1 alignment, mode and sets; 2 adds the sample group; 3 the material section ids.
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 3;

    VdDbVolumeComputeMaterials();
    // The style object's part, alignment, mode, sample group, section ids and copies of the sets.
    VdDbVolumeComputeMaterials(const VdDbVolumeComputeMaterials& source);
    VdDbVolumeComputeMaterials& operator=(const VdDbVolumeComputeMaterials& source);
    ~VdDbVolumeComputeMaterials() override;

    AcDbObjectId alignmentId() const;
    void setAlignmentId(const AcDbObjectId& id);
    VdVl::CalculationMode calculationMode() const;
    void setCalculationMode(VdVl::CalculationMode mode);
    // The sample group the last create measured (null before).
    AcDbObjectId sampleGroupId() const;

    int materialSetCount() const;
    // The set at the index; null for an index out of range.
    VdDbVolumeMaterialSet* materialSetAt(int index) const;
    // The first set of exactly that name (case-sensitive), or null.
    VdDbVolumeMaterialSet* materialSetAt(const CString& name) const;
    // Takes the set over: its owner becomes this object and its name the first of name,
    // "name (1)", "name (2)", ... that no set held bears (case-sensitive). Its index; -1 for
    // null.
    int addMaterialSet(VdDbVolumeMaterialSet* set);
    // Deletes the set at the index, the later ones moving up; nothing for an index out of range.
    void removeMaterialSetAt(int index);

    // Appends the id unless it is listed already.
    void addMaterialSectionId(const AcDbObjectId& id);
    // Removes the first equal id.
    void removeMaterialSectionId(const AcDbObjectId& id);
    // Appends the section ids to `ids` (what it held stays in front).
    void getMaterialSections(AcDbObjectIdArray& ids) const;
    // Replaces `ids` by the sample lines of the group; untouched when the group does not open.
    void getSampleLines(const AcDbObjectId& sampleGroupId, AcDbObjectIdArray& ids) const;

    // Takes the sample group and rebuilds every material section: the sections of the
    // alignment's sample lines and those listed here are erased first. When the alignment does
    // not open only the group is taken.
    void create(const AcDbObjectId& sampleGroupId);

    // The volume between two end areas `length` apart: mode 0 average end area, 1 prismoidal,
    // any other 0.
    static double calculateVolume(double area1, double area2, double length, int mode);

    // After the style object's record: version (Int32, 3); alignment (hard pointer), mode
    // (Int32), set count (UInt32) and each set's whole record; from 2 the sample group (hard
    // pointer); from 3 the section count (UInt32) and the ids (hard pointers).
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // Versions 0 to 3 whole: a refused read (a version above 3 answers 301, a count beyond what
    // the filer holds, a failed item) leaves the object as it was. Version 0 holds nothing more
    // and leaves the fields as they were; versions 1 and 2 give no sample group (1) and no
    // section ids.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

protected:
    // Erasing erases the listed sections and clears the alignment's link; unerasing links the
    // alignment again. eOk unless the style object's erase fails.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

    // Rebuilds the sections: for each set, each of its materials and each line of the sample
    // group, in that order, a new section is calculated and appended to model space.
    void update();
    // Erases the sections each sample line lists (and forgets their ids here) and empties the
    // lines' lists; a line that does not open for write is passed over.
    void clearMaterials(const AcDbObjectIdArray& lineIds);

private:
    // Erases every listed section with erasing enabled and empties the list.
    void eraseListedSections();
    // The drawing sections go to: this object's, else the working one.
    AcDbDatabase* targetDatabase() const;
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    AcDbObjectId m_alignmentId;
    AcDbObjectIdArray m_materialSectionIds;
    std::vector<std::unique_ptr<VdDbVolumeMaterialSet>> m_materialSets;
    VdVl::CalculationMode m_calculationMode = VdVl::kAverageEndArea;
    AcDbObjectId m_sampleGroupId;
};
