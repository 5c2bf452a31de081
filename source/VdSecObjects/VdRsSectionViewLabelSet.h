#pragma once
// The hand-placed labels of a section view: an ordered list of owned VdRsSectionViewLabel
// records; the set's owner (the view) becomes every label's owner.
//
// Filing, version 1: count (Int32), the labels. Labels are read one by one (a count never
// sizes the list); a label that fails ends the read with its status and the set stays as it
// was. Version 0 reads nothing more; a newer version is refused with 301.

#include "VdSecObjectsExport.h"

#include "VdRsObject.h"

#include "ge/AcArray.h"
#include "rx/AdeskTypes.h"

class VdDbSectionView;
class VdRsSectionViewLabel;

class VD_SECOBJECTS_API VdRsSectionViewLabelSet : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    explicit VdRsSectionViewLabelSet(AcDbObject* owner = nullptr);
    VdRsSectionViewLabelSet(const VdRsSectionViewLabelSet& source);
    // Copies of the source's labels, owned by this set's owner. Itself: nothing changes.
    VdRsSectionViewLabelSet& operator=(const VdRsSectionViewLabelSet& source);
    ~VdRsSectionViewLabelSet() override;

    void setOwnerDbObject(AcDbObject* owner) override;

    int count() const;
    VdRsSectionViewLabel* at(int index) const;
    // Gives the label the set's owner and takes it.
    void append(VdRsSectionViewLabel* label);
    void removeAt(int index);
    void removeAll();
    VdDbSectionView* ownerView() const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    AcArray<VdRsSectionViewLabel*> m_labels;
};
