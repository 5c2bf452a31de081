#pragma once
// The style of a borehole view's aquifer column ("Водоносный горизонт"): for each water level
// of the borehole a recorded line across the column at the level's elevation, the water-level
// sign (a filled triangle whose apex points down onto the level, half-width signSize, height
// 1.5 x signSize; the fill type is put back after it) and a label. A level outside the
// borehole (the view gives no drawing Y) is not drawn. Sizes and offsets are drawing units.
//
// Display components after the base's: 3 "Линия горизонта", 4 "Знак горизонта", 5 "Подпись
// горизонта".
//
// The label's callbacks read the level and its line from a module-wide state set just before
// each label is drawn and cleared after it; with no current level they give nothing. The name
// and description of a level whose aquifer does not open give no value.
//
// Filing: the column style part; version (UInt32, 1); the layout; signSize, signOffsetX,
// signOffsetY (Double). Version 0 reads nothing more; a newer version is refused with 301.

#include "VdDbGeologyBoreholeViewColumnStyle.h"

#include "VdRsLabelLayout.h"

class VdDbGeologyBorehole;
class VdRsLabelEntity;

class VD_GEOOBJECTS_API VdDbGeologyBoreholeViewColumnStyleAquifer : public VdDbGeologyBoreholeViewColumnStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologyBoreholeViewColumnStyleAquifer);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    enum : int
    {
        kDisplayLine = 3,
        kDisplaySign = 4,
        kDisplayLabel = 5,
        kComponentCount = 6
    };

    // Width 15, title "Водоносный горизонт", sign 1 at (1.5, 0.5); layout empty until
    // createDefault.
    VdDbGeologyBoreholeViewColumnStyleAquifer();
    VdDbGeologyBoreholeViewColumnStyleAquifer(const VdDbGeologyBoreholeViewColumnStyleAquifer& source);
    VdDbGeologyBoreholeViewColumnStyleAquifer& operator=(const VdDbGeologyBoreholeViewColumnStyleAquifer& source);
    ~VdDbGeologyBoreholeViewColumnStyleAquifer() override;

    VdRsDisplayStyle* displayLine() const;
    VdRsDisplayStyle* displaySign() const;
    VdRsDisplayStyle* displayLabel() const;
    VdRsLabelLayout& layoutLabel();
    double signSize() const;
    void setSignSize(double size);
    double signOffsetX() const;
    void setSignOffsetX(double offset);
    double signOffsetY() const;
    void setSignOffsetY(double offset);

    AcRxObject* clone() const override;
    // eNullObjectPointer for null, eOk for itself, eNotThatKindOfClass for another class.
    Acad::ErrorStatus copyFrom(const AcRxObject* source) override;
    // The layout gets the absolute elevation above the line's centre.
    void createDefault() override;

    // 0 (nothing drawn) outside a plan view, else 1.
    int drawColumn(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view, VdDbGeologyBorehole* borehole,
                   VdRsGeologyBoreholeViewColumn* column, int& marker, AcGePoint2dArray& segmentStarts,
                   AcGePoint2dArray& segmentEnds) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    void connectToLayout(VdRsLabelLayout* layout, const CString& caption);
    // Anchors 20, 21, 22: left end, centre and right end of the current level's line.
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* entity);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

private:
    VdRsLabelLayout m_layoutLabel;
    double m_signSize = 1.0;
    double m_signOffsetX = 1.5;
    double m_signOffsetY = 0.5;
};
