#pragma once
// The labels of a profile view, owned by value in order. The view owns the set and is the owner
// object of the set and of every label, so their read and write checks go to the view.
//
// Drawing: generateLabels draws the labels through their label styles. Before a label draws,
// its style's feature data is connected to this class's callbacks (location, value, direction)
// and emptied afterwards; the callbacks reach the view and the label through layout_data, so
// the labels of two views must not be drawn interleaved. Each label is drawn under the GS
// marker -(label index + 1), also when only some labels are drawn.
//
// Filing: version (UInt32, 1); the label count (Int32); each label's record. A version above
// 1 is refused with 301 and leaves the set as it was; version 0 keeps the labels.

#include "VdPrfObjectsExport.h"

#include "VdRsObject.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcGiWorldDraw;
class COleVariant;
class VdDbLabelStyle;
class VdDbProfileView;
class VdRsLabelEntity;
class VdRsProfileViewLabel;
class VdStValue;

class VD_PRFOBJECTS_API VdRsProfileViewLabelSet : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // The view whose labels are being drawn and the label being drawn; set by generateLabels
    // and read by the callbacks.
    struct LayoutData
    {
        VdDbProfileView* view = nullptr;
        VdRsProfileViewLabel* label = nullptr;
    };
    static LayoutData layout_data;

    explicit VdRsProfileViewLabelSet(AcDbObject* owner = nullptr);
    // An empty set without owner, then assignment.
    VdRsProfileViewLabelSet(const VdRsProfileViewLabelSet& source);
    // Deletes the own labels, then appends a copy of each label of the source, in order.
    VdRsProfileViewLabelSet& operator=(const VdRsProfileViewLabelSet& source);
    ~VdRsProfileViewLabelSet() override;

    int count() const;
    // The index must lie in 0 to count - 1.
    VdRsProfileViewLabel* at(int index) const;
    // Adds the label at the end with the set's owner; the set owns it from then on.
    void append(VdRsProfileViewLabel* label);
    // Deletes the label at the index and closes the gap.
    void removeAt(int index);
    void removeAll();

    // The set's owner and every label's.
    void setOwnerDbObject(AcDbObject* owner) override;
    // The owner as a profile view (null when it is none).
    VdDbProfileView* ownerView() const;

    // Draws all labels (indices null) or those at the given indices in the given order. A label
    // whose style does not open is skipped.
    void generateLabels(AcGiWorldDraw* context, const AcArray<int>* indices) const;

    // Fill a label style's feature data for station-elevation labels and for two-point labels:
    // empty it, install the callbacks, append the values and anchors.
    static void connectToLabelStyleStationElevation(VdDbLabelStyle* style);
    static void connectToLabelStyleDepth(VdDbLabelStyle* style);
    // Empties the style's feature data.
    static void disconnectFromLabelStyle(VdDbLabelStyle* style);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

protected:
    // Anchors 90 (position), 92 (start), 93 (middle of the drawn segment), 94 (end) in drawing
    // coordinates through the view's breaks; 1 for every id, any other id leaves the point.
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component);
    // The values of the label being drawn; 0 for a value it cannot give.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    // The X axis for a station-elevation label, the drawn direction start to end for a
    // two-point label; 0 for other types.
    static int layout_FeatureGetDirection(AcGeVector2d& direction);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    AcArray<VdRsProfileViewLabel*> m_labels;
};
