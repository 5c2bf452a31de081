#pragma once
// The style of a borehole view's graph column ("Графики зондирования"): the borehole's static
// probing as two curves over depth, the frontal and the lateral resistance, on a grid of
// resistance and depth steps, with value labels at the probing points and, optionally, the
// resistance of each vertical grid line above the grid.
//
// Resistance axis: with (min, max) the borehole's resistance range ((0, 10) without readings),
// lo = max(0, trunc(min - 1)) and span = trunc(max + 1) - lo, a resistance r lies
// width / span x (r - lo) right of the column's left edge (lo on the edge, lo + span on the
// right edge); a span of 0 or less puts every value on the left edge. Vertical grid lines
// stand at lo + k x gridResistanceStep, horizontal ones k x gridElevationStep below the mouth
// (k = 1, 2, ...; none on the edges' own origin), as far as the right edge and the bottom. A
// step of 1e-10 or less, or one that would need more than 10,000 lines, draws no line of its
// family.
//
// Markers: each curve segment takes the next marker and records its two ends, as the other
// columns' segments do; the grid and the labels take none. A segment with an end outside the
// borehole (the view gives no drawing Y) is not drawn, nor is the label of such a point.
//
// Display components after the base's: 3 "График лобового сопротивления", 4 "График бокового
// сопротивления", 5 "Cетка" (Latin C), 6 "Подписи графиков".
//
// The labels' callbacks read the point from a module-wide state set just before each label
// is drawn and cleared after it; with no current point they give nothing.
//
// Filing: the column style part; version (UInt32, 0); the layout; gridElevationStep,
// gridResistanceStep (Double); showGridText (Boolean). A newer version is refused with 301.

#include "VdDbGeologyBoreholeViewColumnStyle.h"

#include "VdRsLabelLayout.h"

class VdDbGeologyBorehole;
class VdRsLabelEntity;

class VD_GEOOBJECTS_API VdDbGeologyBoreholeViewColumnStyleGraph : public VdDbGeologyBoreholeViewColumnStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologyBoreholeViewColumnStyleGraph);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 0
    };

    enum : int
    {
        kDisplayFrontal = 3,
        kDisplayLateral = 4,
        kDisplayGrid = 5,
        kDisplayLabel = 6,
        kComponentCount = 7
    };

    // The most grid lines of one family.
    static constexpr double kMaxGridLines = 10000.0;

    // Width 15, title "Графики зондирования", both steps 1 and the grid texts on; layout empty
    // until createDefault.
    VdDbGeologyBoreholeViewColumnStyleGraph();
    VdDbGeologyBoreholeViewColumnStyleGraph(const VdDbGeologyBoreholeViewColumnStyleGraph& source);
    VdDbGeologyBoreholeViewColumnStyleGraph& operator=(const VdDbGeologyBoreholeViewColumnStyleGraph& source);
    ~VdDbGeologyBoreholeViewColumnStyleGraph() override;

    VdRsDisplayStyle* displayFrontal() const;
    VdRsDisplayStyle* displayLateral() const;
    VdRsDisplayStyle* displayGrid() const;
    VdRsDisplayStyle* displayLabel() const;
    VdRsLabelLayout& layoutLabel();
    double gridElevationStep() const;
    void setGridElevationStep(double step);
    double gridResistanceStep() const;
    void setGridResistanceStep(double step);
    int showGridText() const;
    void setShowGridText(int show);

    // The X distance of the resistance from the column's left edge (see above).
    double transResistanceToAcad(double resistance, const VdDbGeologyBorehole* borehole) const;

    AcRxObject* clone() const override;
    // eNullObjectPointer for null, eOk for itself, eNotThatKindOfClass for another class.
    Acad::ErrorStatus copyFrom(const AcRxObject* source) override;
    // Steps 1, grid texts on; the layout gets the frontal and the lateral value above their
    // points.
    void createDefault() override;

    // 0 (nothing drawn) outside a plan view, else 1.
    int drawColumn(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view, VdDbGeologyBorehole* borehole,
                   VdRsGeologyBoreholeViewColumn* column, int& marker, AcGePoint2dArray& segmentStarts,
                   AcGePoint2dArray& segmentEnds) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    void connectToLayout(VdRsLabelLayout* layout, const CString& caption);
    // Anchors 92 (the frontal curve's point) and 93 (the lateral curve's point).
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* entity);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

private:
    VdRsLabelLayout m_layoutLabel;
    double m_gridElevationStep = 1.0;
    double m_gridResistanceStep = 1.0;
    int m_showGridText = 1;
};
