#pragma once
// The point labels of a geological section: an ordered list of owned VdRsGeologySectionLabel
// records. The set's owner (the section) becomes every label's owner and answers the read and
// write checks of the set and its labels. A copy holds copies of the source's labels, so a
// copied section keeps its point labels.
//
// Filing, version 1: count (Int32), then each label's own record. The count is checked
// against what the record still holds before anything is read; labels are read one by one
// into a new list, and a label or filer failure ends the read with its status, leaving the
// set's labels as they were. Version 0 reads nothing more; a newer version is refused with
// 301.

#include "VdGeoObjectsExport.h"

#include "VdRsObject.h"

#include "ge/AcArray.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class VdRsGeologySectionLabel;

class VD_GEOOBJECTS_API VdRsGeologySectionLabelSet : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    explicit VdRsGeologySectionLabelSet(AcDbObject* owner = nullptr);
    // No owner, then assigned.
    VdRsGeologySectionLabelSet(const VdRsGeologySectionLabelSet& source);
    // Copies of the source's labels, owned by this set's owner; the set keeps its owner.
    VdRsGeologySectionLabelSet& operator=(const VdRsGeologySectionLabelSet& source);
    ~VdRsGeologySectionLabelSet() override;

    // The owner of the set and of every label, in list order.
    void setOwnerDbObject(AcDbObject* owner) override;

    int labelCount() const;
    // The index must lie in 0 to labelCount() - 1.
    VdRsGeologySectionLabel* labelAt(int index) const;
    // Gives the label the set's owner; the set owns it from then on.
    void labelAppend(VdRsGeologySectionLabel* label);
    // Deletes the label at the index (0 to labelCount() - 1) and moves the later ones down.
    void labelRemoveAt(int index);
    void labelRemoveAll();

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    void deleteLabels();

    AcArray<VdRsGeologySectionLabel*> m_labels;
};
