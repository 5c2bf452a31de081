#pragma once
// The point labels of a geological section view: an ordered list of owned
// VdRsGeologySectionViewLabel records. The set's owner (the view) becomes every label's owner
// and answers the read and write checks of the set and its labels. A label's index is its
// identity towards the view: label i is drawn with selection marker -(i + 1) and is the view's
// sub-entity of index -(i + 1).
//
// Label styles get the label's data through static callbacks that read the view and label
// being drawn from layout_data: "Пикет точки вставки" (station, as text), "Отметка точки
// вставки" (elevation), "Номер ИГЭ" and "Геоиндекс ИГЭ" (the name and the formatted geological
// index of the element at the point in the view's section), anchor 40 "Точка вставки" (the
// point in the drawing) and the X axis as direction. Drawing is therefore not re-entrant.
//
// Filing, version 1: count (Int32), then each label's own record. The count is checked against
// what the stream still holds before anything is read; labels are read one by one into a list
// set aside, and a label or filer failure ends the read with its status, the set's labels
// staying as they were. Version 0 reads nothing more; a newer version is refused with 301.

#include "VdGeoObjectsExport.h"

#include "VdRsObject.h"

#include "ge/AcArray.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcGePoint2d;
class AcGeVector2d;
class AcGiWorldDraw;
class COleVariant;
class CString;
class VdDbGeologySectionView;
class VdDbLabelStyle;
class VdRsGeologySectionViewLabel;
class VdRsLabelEntity;
class VdStValue;

class VD_GEOOBJECTS_API VdRsGeologySectionViewLabelSet : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // The view and the label being drawn, for the callbacks; both keep their last values.
    struct LayoutData
    {
        VdDbGeologySectionView* view = nullptr;
        const VdRsGeologySectionViewLabel* label = nullptr;
    };
    static LayoutData layout_data;

    explicit VdRsGeologySectionViewLabelSet(AcDbObject* owner = nullptr);
    // No owner; then assigned.
    VdRsGeologySectionViewLabelSet(const VdRsGeologySectionViewLabelSet& source);
    // Copies of the source's labels, in order, owned by this set's owner.
    VdRsGeologySectionViewLabelSet& operator=(const VdRsGeologySectionViewLabelSet& source);
    ~VdRsGeologySectionViewLabelSet() override;

    // The owner of the set and of every label.
    void setOwnerDbObject(AcDbObject* owner) override;

    int count() const;
    // The index must lie within the list.
    VdRsGeologySectionViewLabel* at(int index) const;
    // Gives the label the set's owner and takes it.
    void append(VdRsGeologySectionViewLabel* label);
    // Deletes the label; the labels after it move up one index.
    void removeAt(int index);
    // Deletes every label.
    void removeAll();
    // The owner as a geological section view; null when the owner is none.
    VdDbGeologySectionView* ownerView() const;

    // Draws the labels at the indices, in that order (all, in list order, when null): the
    // label at position p of that sequence carries the selection marker -(p + 1), whether or
    // not labels before it were left out. Left out: a hidden label, a point label outside the
    // view's window while the view clips its labels, a label whose style does not open or is
    // hidden.
    void generateLabels(AcGiWorldDraw* draw, const AcArray<int>* indices) const;

    // Empties the style's feature data and gives it the three callbacks, the four values (each
    // used in the editor) and the anchor of a point label.
    static void connectToLabelStylePoint(VdDbLabelStyle* style);
    // Empties the style's feature data; the callbacks stay.
    static void disconnectFromLabelStyle(VdDbLabelStyle* style);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

protected:
    // Anchor 40: the drawing point of the label's position; other anchors leave the point.
    // Always 1.
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component);
    // The four values of a point label; a value that cannot be had is left unset. Always 1.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    // The X axis for a point label (1); 0 otherwise.
    static int layout_FeatureGetDirection(AcGeVector2d& direction);

private:
    AcArray<VdRsGeologySectionViewLabel*> m_labels;
};
