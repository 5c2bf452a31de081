#pragma once
// The style of a borehole view's element column ("ИГЭ"): for each layer of the borehole a
// rectangle across the column from the layer's top to its bottom, filled with a background
// colour, hatched with the main pattern of the element's main soil class and then of its
// inclusion class, outlined (four recorded sides: bottom, left, right, top) and labelled.
// Colours come from the element's element style (useClassGroundColor 1) or from the
// components "Штриховка элемента" and "Подложка элемента" (0).
//
// Display components after the base's: 3 "Границы элемента", 4 "Подпись элемента", 5
// "Штриховка элемента", 6 "Подложка элемента".
//
// The label's callbacks read the layer and its rectangle from a module-wide state set just
// before each label is drawn and cleared after it; with no current layer they give nothing.
//
// Filing: the column style part; version (UInt32, 1); useClassGroundColor (Boolean); the
// label layout. A style stored with six plan components (before the background existed)
// gains "Подложка элемента" when read. Version 0 reads nothing more; a newer version is
// refused with 301.

#include "VdDbGeologyBoreholeViewColumnStyle.h"

#include "VdRsLabelLayout.h"

class VdDbGeologyBorehole;
class VdRsLabelEntity;

class VD_GEOOBJECTS_API VdDbGeologyBoreholeViewColumnStyleElement : public VdDbGeologyBoreholeViewColumnStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologyBoreholeViewColumnStyleElement);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    enum : int
    {
        kDisplayBorder = 3,
        kDisplayLabel = 4,
        kDisplayHatch = 5,
        kDisplayBackground = 6,
        kComponentCount = 7
    };

    // Width 60, title "ИГЭ", colours from the element style; the layout has no component
    // until createDefault.
    VdDbGeologyBoreholeViewColumnStyleElement();
    VdDbGeologyBoreholeViewColumnStyleElement(const VdDbGeologyBoreholeViewColumnStyleElement& source);
    VdDbGeologyBoreholeViewColumnStyleElement& operator=(const VdDbGeologyBoreholeViewColumnStyleElement& source);
    ~VdDbGeologyBoreholeViewColumnStyleElement() override;

    VdRsDisplayStyle* displayBorder() const;
    VdRsDisplayStyle* displayLabel() const;
    VdRsDisplayStyle* displayHatch() const;
    VdRsDisplayStyle* displayBackground() const;
    VdRsLabelLayout& layoutLabel();
    int useClassGroundColor() const;
    void setUseClassGroundColor(int use);

    AcRxObject* clone() const override;
    // eNullObjectPointer for null, eOk for itself, eNotThatKindOfClass for another class.
    Acad::ErrorStatus copyFrom(const AcRxObject* source) override;
    // The layout gets one text: the element's name, its main soil and its thickness.
    void createDefault() override;

    // 0 (nothing drawn) outside a plan view, else 1.
    int drawColumn(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view, VdDbGeologyBorehole* borehole,
                   VdRsGeologyBoreholeViewColumn* column, int& marker, AcGePoint2dArray& segmentStarts,
                   AcGePoint2dArray& segmentEnds) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    void connectToLayout(VdRsLabelLayout* layout, const CString& caption);
    // Anchors 10 to 18 on the current layer's rectangle.
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* entity);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

private:
    int m_useClassGroundColor = 1;
    VdRsLabelLayout m_layoutLabel;
};
