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
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

class AcGePoint2d;
class AcGeVector2d;
class AcGiWorldDraw;
class COleVariant;
class VdDbLabelStyle;
class VdDbSectionView;
class VdRsLabelEntity;
class VdRsSectionViewLabel;
class VdStValue;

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

    // Draws the labels at the indexes (all when null) that are visible and lie inside the
    // view's window (a grade label with both points). The n-th label visited carries the
    // selection marker -(n + 1), drawn or not. A label whose style cannot be opened, or is
    // hidden, is passed over.
    void generateLabels(AcGiWorldDraw* draw, const AcArray<int>* indexes = nullptr) const;

    // The values and anchors of offset-elevation labels (60, 65, 66) and of grade labels (62
    // to 64), and the callbacks answering them; disconnecting empties the feature data only.
    static void connectToLabelStyleOffsetElevation(VdDbLabelStyle* style);
    static void connectToLabelStyleGrade(VdDbLabelStyle* style);
    static void disconnectFromLabelStyle(VdDbLabelStyle* style);

    // The label being drawn and its view; valid while generateLabels runs.
    struct LayoutData
    {
        VdDbSectionView* view = nullptr;
        const VdRsSectionViewLabel* label = nullptr;
    };
    static LayoutData layout_data;

protected:
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetDirection(AcGeVector2d& direction);

public:
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    AcArray<VdRsSectionViewLabel*> m_labels;
};
