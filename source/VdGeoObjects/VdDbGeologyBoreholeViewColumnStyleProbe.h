#pragma once
// The style of a borehole view's probe column ("Пробы"): for each sample of the borehole a
// recorded line across the column at the sample's elevation, a filled sign of its kind (a
// triangle apex up for ground of disturbed structure, a square for ground of undisturbed
// structure, a circle for water; the fill type is put back after each sign) and a label from
// the layout of its kind. A sample outside the borehole (the view gives no drawing Y) is not
// drawn; a kind outside 0 to 2 gets the line only. Sign sizes and offsets are drawing units.
//
// Display components after the base's: 3 "Линия пробы", then for disturbed, undisturbed and
// water samples the sign and the label (4 to 9).
//
// The labels' callbacks read the sample and its line from a module-wide state set just before
// each label is drawn and cleared after it; with no current sample they give nothing.
//
// Filing: the column style part; version (UInt32, 1); the three layouts (disturbed,
// undisturbed, water); the nine sign doubles (size, offset X, offset Y per kind). Version 0
// reads nothing more; a newer version is refused with 301.

#include "VdDbGeologyBoreholeViewColumnStyle.h"

#include "VdRsLabelLayout.h"

class VdDbGeologyBorehole;
class VdRsLabelEntity;

class VD_GEOOBJECTS_API VdDbGeologyBoreholeViewColumnStyleProbe : public VdDbGeologyBoreholeViewColumnStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologyBoreholeViewColumnStyleProbe);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    enum : int
    {
        kDisplayLine = 3,
        kDisplaySignGroundBroken = 4,
        kDisplayLabelGroundBroken = 5,
        kDisplaySignGroundNormal = 6,
        kDisplayLabelGroundNormal = 7,
        kDisplaySignWater = 8,
        kDisplayLabelWater = 9,
        kComponentCount = 10
    };

    // Width 15, title "Пробы", signs 1 wide at (1.5, 0.5); layouts empty until createDefault.
    VdDbGeologyBoreholeViewColumnStyleProbe();
    VdDbGeologyBoreholeViewColumnStyleProbe(const VdDbGeologyBoreholeViewColumnStyleProbe& source);
    VdDbGeologyBoreholeViewColumnStyleProbe& operator=(const VdDbGeologyBoreholeViewColumnStyleProbe& source);
    ~VdDbGeologyBoreholeViewColumnStyleProbe() override;

    VdRsDisplayStyle* displayLine() const;
    VdRsDisplayStyle* displaySignGroundBroken() const;
    VdRsDisplayStyle* displayLabelGroundBroken() const;
    VdRsDisplayStyle* displaySignGroundNormal() const;
    VdRsDisplayStyle* displayLabelGroundNormal() const;
    VdRsDisplayStyle* displaySignWater() const;
    VdRsDisplayStyle* displayLabelWater() const;
    VdRsLabelLayout& layoutGroundBroken();
    VdRsLabelLayout& layoutGroundNormal();
    VdRsLabelLayout& layoutWater();

    double signGroundBrokenSize() const;
    void setSignGroundBrokenSize(double size);
    double signGroundBrokenOffsetX() const;
    void setSignGroundBrokenOffsetX(double offset);
    double signGroundBrokenOffsetY() const;
    void setSignGroundBrokenOffsetY(double offset);
    double signGroundNormalSize() const;
    void setSignGroundNormalSize(double size);
    double signGroundNormalOffsetX() const;
    void setSignGroundNormalOffsetX(double offset);
    double signGroundNormalOffsetY() const;
    void setSignGroundNormalOffsetY(double offset);
    double signWaterSize() const;
    void setSignWaterSize(double size);
    double signWaterOffsetX() const;
    void setSignWaterOffsetX(double offset);
    double signWaterOffsetY() const;
    void setSignWaterOffsetY(double offset);

    AcRxObject* clone() const override;
    // eNullObjectPointer for null, eOk for itself, eNotThatKindOfClass for another class.
    Acad::ErrorStatus copyFrom(const AcRxObject* source) override;
    // Red signs; each layout gets the absolute elevation above the line's centre.
    void createDefault() override;

    // 0 (nothing drawn) outside a plan view, else 1.
    int drawColumn(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view, VdDbGeologyBorehole* borehole,
                   VdRsGeologyBoreholeViewColumn* column, int& marker, AcGePoint2dArray& segmentStarts,
                   AcGePoint2dArray& segmentEnds) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    void connectToLayout(VdRsLabelLayout* layout, const CString& caption);
    // Anchors 20, 21, 22: left end, centre and right end of the current sample's line.
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* entity);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

private:
    void connectLayouts();

    VdRsLabelLayout m_layoutGroundBroken;
    VdRsLabelLayout m_layoutGroundNormal;
    VdRsLabelLayout m_layoutWater;
    // Size, offset X, offset Y of the signs of kinds 0, 1, 2.
    double m_sign[3][3] = {{1.0, 1.5, 0.5}, {1.0, 1.5, 0.5}, {1.0, 1.5, 0.5}};
};
