#pragma once
// The style of the horizontal-geometry band of a profile view: the band that shows the plan of
// an alignment (tangents, circular curves, transition spirals, breaks, points of intersection)
// along the view's stations, either as labelled cells over a curvature graph (full mode) or as
// a straightened plan strip (projection mode, useProjectGraphic).
//
// Full mode labels every element, break, PI and spiral group through one of the 21 label
// layouts the style holds by value. The layouts are registered with the base style in the
// order of the layout table and connected to the static callbacks below, which read the
// module-wide drawing context layout_data that drawBand fills: one band at a time, on the
// host's main thread. "Plus" layouts serve clockwise (right-turning) elements, "Minus" ones
// counter-clockwise elements; in the spiral names T stands for tangent and C for curve
// (T_C: from a tangent to a curve).
//
// Display components: the base's three, then 30 of this kind at fixed indices 3 to 32 (ticks,
// the graph of tangents, curves and spirals, one label component per layout kind, the six
// projection components). Older drawings are brought to the 33 of today when read.
//
// Filing: the base record, version (UInt32, 10), the 21 layout records (element layouts,
// group layouts since 9, simple spiral layouts since 10, break layouts since 3 and 5, PI
// layouts), the reserved option (Int32, since 6), the PI visibility (4), the combination flag
// (9), the projection switch (8), the five projection formats and five text heights (7), the
// graph shift and the two rounding flags (10). Versions 3 to 5 hold a legacy flag after the
// layouts (version 5 turns it into the reserved option). Version 0 and 1 read no own field; a
// version above 10 is refused with 301 before anything changes; a stored component list whose
// length no older version had is refused (eInvalidInput) and changes nothing. Every read turns
// the projection switch off.

#include "VdPrfObjectsExport.h"

#include "VdDbProfileViewBandStyle.h"
#include "VdPf.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsLabelLayout.h"

#include "ge/AcArray.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcGiWorldDraw;
class COleVariant;
class VdDbProfile;
class VdDbProfileView;
class VdRsDisplayStyle;
class VdRsLabelEntity;
class VdRsStyleSelector;
class VdStValue;

namespace VdPf
{
// Codes of the horizontal-geometry band's elements as the module's plan services return them
// (Plus: clockwise turn, Minus: counter-clockwise), with the PI side codes and the codes of
// spiral groups that come in the same int arrays.
enum BandHG_Type : int
{
    kTangent = 0,
    kSpiralPlus_T_C = 1,
    kCurvePlus = 2,
    kSpiralPlus_C_T = 3,
    kSpiralMinus_T_C = 4,
    kCurveMinus = 5,
    kSpiralMinus_C_T = 6,
    kSpiralPlus_C_C = 7,
    kSpiralMinus_C_C = 8,
    kBreak = 9,
    kPILeft = 10,
    kPIRight = 11,
    kComboSpiCurSpiPlus = 20,
    kComboSpiCurSpiMinus = 21,
    kComboSpiSpiPlus = 22,
    kComboSpiSpiMinus = 23,
    kMultiCurve = 24
};
} // namespace VdPf

class VD_PRFOBJECTS_API VdDbProfileViewBandStyleHG : public VdDbProfileViewBandStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileViewBandStyleHG);

    static constexpr Adesk::UInt32 kCurrentVersionNumber = 10;
    // Components of the base (3) and of this kind (30).
    static constexpr int kComponentCount = 33;

    // What the label callbacks read while a band is drawn; filled by the full drawing. X values
    // are drawing coordinates, stations are in the view alignment's stationing.
    struct LayoutData
    {
        int elementIndex = -1;   // plan index of the labelled element; -1 for PI and group labels
        int curveIndex = -1;     // the curve of the labelled PI or group
        int spiralInIndex = -1;  // its entering spiral
        int spiralOutIndex = -1; // its leaving spiral
        VdDbProfile* profile1 = nullptr;
        VdDbProfile* profile2 = nullptr;
        VdRsAlignmentPlan::PIInfo piInfo = initialPIInfo();
        AcArray<VdRsAlignmentPlan::PIInfo> piInfos; // the plan's PI records for group labels
        int piNumber = 0;
        CString piDescription;
        double xStart = 0.0; // the labelled range (equal for a point label)
        double xEnd = 0.0;
        double yTop = 0.0; // the band's top and bottom edge
        double yBottom = 0.0;
        double xSpiralInStart = -1e20; // the parts of a spiral group; -1e20 where it has none
        double xSpiralInEnd = -1e20;
        double xCurveStart = -1e20;
        double xCurveEnd = -1e20;
        double xSpiralOutStart = -1e20;
        double xSpiralOutEnd = -1e20;
        int graphSegmentValid = 0; // 1 when graphSegment is the element's graph line
        AcGeLineSeg2d graphSegment;
        int graphReversed = 0;      // stations grow to the left
        int graphOffsetNegated = 0; // the view style's negate-offset flag

        // A PI record with its point at the origin and its first station 0.
        static VdRsAlignmentPlan::PIInfo initialPIInfo()
        {
            VdRsAlignmentPlan::PIInfo record;
            record.point.set(0.0, 0.0);
            record.station = 0.0;
            return record;
        }
    };
    static LayoutData layout_data;

    // Band height 25, title "Горизонтальная геометрия", the 21 layouts connected and registered
    // (empty), the 33 components, default projection formats and heights.
    VdDbProfileViewBandStyleHG();
    VdDbProfileViewBandStyleHG(const VdDbProfileViewBandStyleHG& source);
    // The base part, the 21 layouts and every field but the legacy flag; then the layouts are
    // connected and registered again (use-scale off, this style's text style).
    VdDbProfileViewBandStyleHG& operator=(const VdDbProfileViewBandStyleHG& source);
    ~VdDbProfileViewBandStyleHG() override;
    AcRxObject* clone() const override;
    // Assigns from another horizontal-geometry band style: eOk. Another class (or null) answers
    // eWrongObjectType and changes nothing.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // The layouts (the members themselves).
    VdRsLabelLayout& layoutTangent();
    VdRsLabelLayout& layoutSpiralPlus_T_C();
    VdRsLabelLayout& layoutCurvePlus();
    VdRsLabelLayout& layoutSpiralPlus_C_T();
    VdRsLabelLayout& layoutSpiralMinus_T_C();
    VdRsLabelLayout& layoutCurveMinus();
    VdRsLabelLayout& layoutSpiralMinus_C_T();
    VdRsLabelLayout& layoutSpiralPlus_C_C();
    VdRsLabelLayout& layoutSpiralMinus_C_C();
    VdRsLabelLayout& layoutPI_Left();
    VdRsLabelLayout& layoutPI_Right();
    VdRsLabelLayout& layoutBreakLeft();
    VdRsLabelLayout& layoutBreakRight();
    VdRsLabelLayout& layoutComboSpiCurSpiPlus();
    VdRsLabelLayout& layoutComboSpiCurSpiMinus();
    VdRsLabelLayout& layoutComboSpiSpiPlus();
    VdRsLabelLayout& layoutComboSpiSpiMinus();
    VdRsLabelLayout& layoutMultiCurve();
    VdRsLabelLayout& layoutSpiralStart();
    VdRsLabelLayout& layoutSpiralMiddle();
    VdRsLabelLayout& layoutSpiralEnd();

    // The plan-view components 3 to 32.
    VdRsDisplayStyle* displayGraphVerticalTick() const;
    VdRsDisplayStyle* displayGraphTangent() const;
    VdRsDisplayStyle* displayGraphCurve() const;
    VdRsDisplayStyle* displayGraphSpiral() const;
    VdRsDisplayStyle* displayLabelTangent() const;
    VdRsDisplayStyle* displayLabelSpiralPlus_T_C() const;
    VdRsDisplayStyle* displayLabelCurvePlus() const;
    VdRsDisplayStyle* displayLabelSpiralPlus_C_T() const;
    VdRsDisplayStyle* displayLabelSpiralMinus_T_C() const;
    VdRsDisplayStyle* displayLabelCurveMinus() const;
    VdRsDisplayStyle* displayLabelSpiralMinus_C_T() const;
    VdRsDisplayStyle* displayLabelSpiralPlus_C_C() const;
    VdRsDisplayStyle* displayLabelSpiralMinus_C_C() const;
    VdRsDisplayStyle* displayLabelComboSpiCurSpiPlus() const;
    VdRsDisplayStyle* displayLabelComboSpiCurSpiMinus() const;
    VdRsDisplayStyle* displayLabelComboSpiSpiPlus() const;
    VdRsDisplayStyle* displayLabelComboSpiSpiMinus() const;
    VdRsDisplayStyle* displayLabelMultiCurve() const;
    VdRsDisplayStyle* displayLabelSpiralStart() const;
    VdRsDisplayStyle* displayLabelSpiralMiddle() const;
    VdRsDisplayStyle* displayLabelSpiralEnd() const;
    VdRsDisplayStyle* displayLabelBreak() const;
    VdRsDisplayStyle* displayLabelPI_Left() const;
    VdRsDisplayStyle* displayLabelPI_Right() const;
    VdRsDisplayStyle* displayProjTangent() const;
    VdRsDisplayStyle* displayProjCurve() const;
    VdRsDisplayStyle* displayProjTangentLabel() const;
    VdRsDisplayStyle* displayProjCurveLabel() const;
    VdRsDisplayStyle* displayProjSpiralLabel() const;
    VdRsDisplayStyle* displayProjBordersLabel() const;

    // Draw the band in projection mode instead of full mode (filed, but every read turns it off).
    int useProjectGraphic() const;
    void setUseProjectGraphic(int use);
    // Label PIs whose group holds a circular curve too.
    int curvePIVisibility() const;
    void setCurvePIVisibility(int visible);
    // Extended labelling: the elements of a labelled spiral group get no cell of their own.
    int drawComboOnly() const;
    void setDrawComboOnly(int only);

    // Value formats and text heights of projection mode.
    CString projStationFormat() const;
    void setProjStationFormat(const CString& format);
    CString projTangentFormat() const;
    void setProjTangentFormat(const CString& format);
    CString projCurveAngFormat() const;
    void setProjCurveAngFormat(const CString& format);
    CString projCurveLenFormat() const;
    void setProjCurveLenFormat(const CString& format);
    CString projSpiralFormat() const;
    void setProjSpiralFormat(const CString& format);
    double projStationTextHeight() const;
    void setProjStationTextHeight(double height);
    double projMinTextHeight() const;
    void setProjMinTextHeight(double height);
    double projTangentTextHeight() const;
    void setProjTangentTextHeight(double height);
    double projCurveTextHeight() const;
    void setProjCurveTextHeight(double height);
    double projSpiralTextHeight() const;
    void setProjSpiralTextHeight(double height);

    // The curvature graph: the curve levels above and below the middle line as a fraction of
    // the band height, rounded curve steps, spirals as quarter ellipses.
    double graphCurveShift();
    void setGraphCurveShift(double shift);
    int graphRoundCurve();
    void setGraphRoundCurve(int round);
    int graphRoundSpiral();
    void setGraphRoundSpiral(int round);

    // Stored, copied and filed; nothing else reads it.
    int reservedOption() const;
    void setReservedOption(int option);

    // The default labels of tangents, curves, spirals, breaks and PIs (the spiral-group layouts
    // keep what they hold).
    void createDefault() override;
    // Gives each of the three simple-mode spiral layouts that is still empty its default text.
    void updateDefaultCurve();

    // The band's contents: projection mode when useProjectGraphic is set (with the plan of the
    // cached band alignment), else the full drawing of the style's labelling mode. The band
    // record has cached the band's alignment (VdMtProfile::openAlignmentBandHG). offset is the
    // band's bottom Y; from and to its station range.
    int drawBand(AcGiWorldDraw* draw, double offset, VdDbProfileView* view, VdDbProfile* profile1,
                 VdDbProfile* profile2, double from, double to, const VdRsStyleSelector* selector) const;
    // Full mode, simple and extended labelling: 1 when drawn, 0 when the context is not a plan
    // view or a plan service fails.
    int drawBandFullSimple(AcGiWorldDraw* draw, double offset, VdDbProfileView* view, VdDbProfile* profile1,
                           VdDbProfile* profile2, const VdRsStyleSelector* selector, double from, double to) const;
    int drawBandFullExtend(AcGiWorldDraw* draw, double offset, VdDbProfileView* view, VdDbProfile* profile1,
                           VdDbProfile* profile2, const VdRsStyleSelector* selector, double from, double to) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // Hides the label components that serve only the other labelling mode and the projection
    // components; the visible flags stay.
    void updateDisplayStyleForDrawLabelMode() override;

    // Register the layout with the base and connect it to this kind's callbacks, values and
    // anchors.
    void connectToTangentLayout(VdRsLabelLayout* layout, const CString caption, VdPf::ViewBandDrawLabelMode mode);
    void connectToCurveLayout(VdRsLabelLayout* layout, const CString caption, VdPf::ViewBandDrawLabelMode mode);
    void connectToSpiralLayout(VdRsLabelLayout* layout, const CString caption, VdPf::ViewBandDrawLabelMode mode);
    void connectToBreakLayout(VdRsLabelLayout* layout, const CString caption, VdPf::ViewBandDrawLabelMode mode);
    void connectToPILayout(VdRsLabelLayout* layout, const CString caption, VdPf::ViewBandDrawLabelMode mode);
    void connectToComboSpiCurSpi(VdRsLabelLayout* layout, const CString caption, VdPf::ViewBandDrawLabelMode mode);
    void connectToComboSpiSpi(VdRsLabelLayout* layout, const CString caption, VdPf::ViewBandDrawLabelMode mode);
    void connectToMultiCurve(VdRsLabelLayout* layout, const CString caption, VdPf::ViewBandDrawLabelMode mode);

    // The label callbacks; they read layout_data only.
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* entity);
    static int layout_FeatureGetLocationCombo(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* entity);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetIsGraphReversed(int& reversed);
    static int layout_FeatureGetDirectionOnLocation(AcGeVector2d& direction, unsigned long anchor);

    // The graph line of the element in layout_data (xStart, xEnd, yBottom, graphReversed) for
    // the label anchors 1090-1092, and its drawing; prev and next are the codes of the
    // neighbouring elements, -1 where there is none.
    void calculateGrahpSegment(VdPf::BandHG_Type code, VdPf::BandHG_Type prev, VdPf::BandHG_Type next) const;
    void drawFullBandGrahp(AcGiWorldDraw* draw, VdPf::BandHG_Type code, VdPf::BandHG_Type prev,
                           VdPf::BandHG_Type next) const;

private:
    friend struct VdDbProfileViewBandStyleHGTestAccess;

    // Registers and connects the 21 layouts in the order of the layout table.
    void connectLayouts();
    // Brings the component list of an older record to the 33 of today.
    void upgradeComponents(Adesk::UInt32 version);
    // Draws the layout of this style, or the same layout of the style the selector names for
    // the drawn width.
    void drawElementLayout(AcGiWorldDraw* draw, VdDbProfileView* view, const VdRsStyleSelector* selector,
                           VdRsLabelLayout VdDbProfileViewBandStyleHG::*layout, double width) const;
    int drawBandFull(AcGiWorldDraw* draw, double offset, VdDbProfileView* view, VdDbProfile* profile1,
                     VdDbProfile* profile2, const VdRsStyleSelector* selector, double from, double to, bool extended) const;
    bool componentVisible(int index, VdDbProfileView* view) const;

    VdRsLabelLayout m_layoutTangent;
    VdRsLabelLayout m_layoutSpiralPlus_T_C;
    VdRsLabelLayout m_layoutCurvePlus;
    VdRsLabelLayout m_layoutSpiralPlus_C_T;
    VdRsLabelLayout m_layoutSpiralMinus_T_C;
    VdRsLabelLayout m_layoutCurveMinus;
    VdRsLabelLayout m_layoutSpiralMinus_C_T;
    VdRsLabelLayout m_layoutSpiralPlus_C_C;
    VdRsLabelLayout m_layoutSpiralMinus_C_C;
    VdRsLabelLayout m_layoutPI_Left;
    VdRsLabelLayout m_layoutPI_Right;
    VdRsLabelLayout m_layoutBreakLeft;
    int m_curvePIVisibility = 1;
    VdRsLabelLayout m_layoutBreakRight;
    int m_reservedOption = 0;
    int m_useProjectGraphic = 0;
    CString m_projStationFormat;
    CString m_projTangentFormat;
    CString m_projCurveAngFormat;
    CString m_projCurveLenFormat;
    CString m_projSpiralFormat;
    double m_projStationTextHeight = 1.6;
    double m_projMinTextHeight = 0.5;
    double m_projTangentTextHeight = 1.6;
    double m_projCurveTextHeight = 1.6;
    double m_projSpiralTextHeight = 1.6;
    VdRsLabelLayout m_layoutComboSpiCurSpiPlus;
    VdRsLabelLayout m_layoutComboSpiCurSpiMinus;
    VdRsLabelLayout m_layoutComboSpiSpiPlus;
    VdRsLabelLayout m_layoutComboSpiSpiMinus;
    VdRsLabelLayout m_layoutMultiCurve;
    VdRsLabelLayout m_layoutSpiralStart;
    VdRsLabelLayout m_layoutSpiralMiddle;
    VdRsLabelLayout m_layoutSpiralEnd;
    double m_graphCurveShift = 0.2;
    int m_graphRoundCurve = 0;
    int m_graphRoundSpiral = 0;
    int m_drawComboOnly = 0;

    // Projection drawing
public:
    // The plan of the band's alignment straightened along the band: 0 for a plan without
    // elements, else 1.
    int drawBandProj(AcGiWorldDraw* draw, double offset, VdDbProfileView* view, const VdRsAlignmentPlan& plan,
                     double from, double to) const;

private:
    struct BandProjContext;
    void drawBandProjGeometry(BandProjContext& context) const;
    void drawBandProjLabels(BandProjContext& context) const;
    void drawBandProjTangentLabels(BandProjContext& context, int index, double start, double end) const;
    void drawBandProjCurveLabels(BandProjContext& context, int index, double start, double end) const;
    void drawBandProjSpiralLabel(BandProjContext& context, int index) const;
};

// The angle from the direction start point -> PI point to the direction PI point -> end point
// of the record (AcGeVector2d::angleTo: 0 to pi); 0 when the two directions agree.
extern "C" VD_PRFOBJECTS_API double vdpfPIDeflectionAngle(const VdRsAlignmentPlan::PIInfo& record);
