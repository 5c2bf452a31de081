#pragma once
// The segment band of a section view: for one cross section, one cell per segment between
// consecutive visible points (none beside a point of undefined elevation), labelled by whether
// the segment rises, falls or is level read from left to right (uphill, downhill, horizontal).
// Each kind has its own label layout and display component (3 uphill, 4 downhill, 5
// horizontal, after the base's three). A segment is classed by its grade rounded to
// `gradePrecision` decimals (-1: not rounded), so a nearly level segment counts as level.
//
// The label callbacks read one module-wide drawing context (layout_data), written by drawBand
// before each cell: drawing is single-threaded and not re-entrant.
//
// Filing: the band style part; version (UInt32, 1); the uphill, downhill and horizontal
// layouts; grade precision (Int32). Version 0 reads nothing more; a newer version is refused
// with 301.

#include "VdSecObjectsExport.h"

#include "VdDbSectionViewBandStyle.h"
#include "VdRsLabelLayout.h"

#include "ge/AcGeLineSeg2d.h"

class VdDbCrossSection;
class VdRsStyleSelector;

class VD_SECOBJECTS_API VdDbSectionViewBandStyleSegment : public VdDbSectionViewBandStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSectionViewBandStyleSegment);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    enum : int
    {
        kDisplayUphill = 3,
        kDisplayDownhill = 4,
        kDisplayHorizontal = 5
    };

    // What the label callbacks read while a cell is drawn.
    struct LayoutData
    {
        const VdDbSectionView* view = nullptr;
        AcGeLineSeg2d segment; // (offset, elevation)
        double bandTop = 0.0;
        double bandBottom = 0.0;
    };
    static LayoutData layout_data;

    // Height 10, title "Сегменты сечения", grade precision 4, the three layouts registered and
    // connected but empty.
    VdDbSectionViewBandStyleSegment();
    VdDbSectionViewBandStyleSegment(const VdDbSectionViewBandStyleSegment& source);
    // The band style part, the three layouts (connected again) and the grade precision.
    // Itself: nothing changes.
    VdDbSectionViewBandStyleSegment& operator=(const VdDbSectionViewBandStyleSegment& source);
    ~VdDbSectionViewBandStyleSegment() override;

    AcRxObject* clone() const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    VdRsLabelLayout& layoutUphillSegment();
    VdRsLabelLayout& layoutDownhillSegment();
    VdRsLabelLayout& layoutHorizontalSegment();
    VdRsDisplayStyle* displayUphillSegment() const;
    VdRsDisplayStyle* displayDownhillSegment() const;
    VdRsDisplayStyle* displayHorizontalSegment() const;
    int gradePrecision() const;
    void setGradePrecision(int precision);

    // The three default layouts: cell borders, a slope line, the grade (per mille, no
    // decimals) and the horizontal length.
    void createDefault() override;

    // Draws the cells of the section's visible segments on the band whose bottom edge lies at
    // y = bottom; a segment whose ends are not both within the view's offsets is left out. The
    // selector, when on, chooses another segment band style by the cell's drawn width. 0 when
    // the view is not a plan view, else 1.
    int drawBand(AcGiWorldDraw* worldDraw, double bottom, VdDbSectionView* view, VdDbCrossSection* section,
                 const VdRsStyleSelector* selector) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    void connectToSegmentLayout(VdRsLabelLayout* layout, const CString& name);
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* entity);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

private:
    void connectLayouts();
    const VdRsLabelLayout& layoutOfKind(int component) const;

    VdRsLabelLayout m_layoutUphill;
    VdRsLabelLayout m_layoutDownhill;
    VdRsLabelLayout m_layoutHorizontal;
    int m_gradePrecision = 4;
};
