#pragma once
// The point labels of a geological section: an ordered list of owned VdRsGeologySectionLabel
// records. The set's owner (the section) becomes every label's owner and answers the read and
// write checks of the set and its labels. A copy holds copies of the source's labels, so a
// copied section keeps its point labels.
//
// Drawing: each visible label whose point lies in the view's bound draws with its style
// through the view's geology transform, label i with selection marker -(i + 1); a label style
// that does not open or is hidden leaves that label out. The point label's values are the
// name and description of the element at its point; its anchors 90 (the point) and 91 (the
// leader point). The set also draws the generated labels of each kind through a temporary
// generator.
//
// Filing, version 1: count (Int32), then each label's own record. The count is checked
// against what the record still holds before anything is read; labels are read one by one
// into a new list, and a label or filer failure ends the read with its status, leaving the
// set's labels as they were. Version 0 reads nothing more; a newer version is refused with
// 301.

#include "VdGeoObjectsExport.h"

#include "VdRsGeologySectionGenerator.h"
#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcGePoint2d;
class AcGeVector2d;
class AcGiWorldDraw;
class COleVariant;
class CString;
class VdDbBaseView;
class VdDbGeologySection;
class VdDbLabelStyle;
class VdDbProfile;
class VdRsGeologySectionLabel;
class VdRsLabelEntity;
class VdStValue;

class VD_GEOOBJECTS_API VdRsGeologySectionLabelSet : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // The section, view and label being drawn, for the point label callbacks; label drawing
    // is therefore not re-entrant.
    struct LayoutData
    {
        const VdDbGeologySection* section = nullptr;
        VdDbBaseView* view = nullptr;
        const VdRsGeologySectionLabel* label = nullptr;
    };
    static LayoutData layout_data;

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

    // Draws the point labels (see above).
    void generateLabels(AcGiWorldDraw* draw, const VdDbGeologySection* section, VdDbBaseView* view) const;
    // The point labels as generateLabels draws them; the profile plays no part.
    void drawAll(AcGiWorldDraw* draw, const VdDbGeologySection* section, VdDbBaseView* view,
                 const VdDbProfile* profile) const;
    // The generated labels of one kind through a temporary generator with the label style;
    // the borehole labels take the section style's borehole label style (none when that style
    // does not open), the element column labels the given kind.
    void drawGeneratorSectionBorehole(AcGiWorldDraw* draw, const VdDbGeologySection* section, VdDbBaseView* view) const;
    void drawGeneratorSectionProbe(AcGiWorldDraw* draw, const VdDbGeologySection* section, VdDbBaseView* view,
                                   const AcDbObjectId& labelStyleId) const;
    void drawGeneratorSectionAquifer(AcGiWorldDraw* draw, const VdDbGeologySection* section, VdDbBaseView* view,
                                     const AcDbObjectId& labelStyleId) const;
    void drawGeneratorSectionElementUpper(AcGiWorldDraw* draw, const VdDbGeologySection* section,
                                          VdDbBaseView* view, const AcDbObjectId& labelStyleId) const;
    void drawGeneratorSectionElementBottom(AcGiWorldDraw* draw, const VdDbGeologySection* section,
                                           VdDbBaseView* view, const AcDbObjectId& labelStyleId) const;
    void drawGeneratorSectionElement(AcGiWorldDraw* draw, const VdDbGeologySection* section, VdDbBaseView* view,
                                     const AcDbObjectId& labelStyleId,
                                     VdRsGeologySectionGenerator::GeneratorType type) const;

    static void connectToLabelStylePoint(VdDbLabelStyle* style);
    static void disconnectFromLabelStyle(VdDbLabelStyle* style);
    // Anchor 90 the labelled point, 91 the leader point, placed by the view; 0 without a label.
    static int layout_FeatureGetLocation(unsigned long location, AcGePoint2d& point, const VdRsLabelEntity* entity);
    // "Номер ИГЭ" and "Описание ИГЭ": name and description of the element at the label's point
    // (section coordinates); 1 with the value, 0 (untouched) for any other name or no element.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    // The X axis; 1.
    static int layout_FeatureGetDirection(AcGeVector2d& direction);

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    void deleteLabels();
    void drawGenerator(AcGiWorldDraw* draw, const VdDbGeologySection* section, VdDbBaseView* view,
                       VdRsGeologySectionGenerator::GeneratorType type, const AcDbObjectId& labelStyleId) const;

    AcArray<VdRsGeologySectionLabel*> m_labels;
};
