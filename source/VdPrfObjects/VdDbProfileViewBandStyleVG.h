#pragma once
// The band style of the vertical-geometry band: the data row of a profile view that shows, for
// one profile, its tangents (rising, falling and level, with grade and length) and its vertical
// curves (crest and sag, with their parameters).
//
// Full mode divides the band into cells, one per tangent and one per vertical curve: two ticks
// at the cell's ends, a graph line inside it (a sloping or level line for a tangent, a
// trapezoid or a quarter or half ellipse for a curve) and the label layout of the element. The
// layouts take their anchors and values from the static context `layout_data`, which the drawing
// fills cell by cell. Projection mode (`useProjectGraphic`) draws the plainer look of a printed
// design sheet instead.
//
// Fifteen label layouts: three for tangents (both labelling modes), two for crest and sag curves
// (simple mode) and ten for curves by the signs of their grades (extended mode). Display
// components 0 to 2 are the base's; 3 to 8 the graph, 9 to 23 the labels of the fifteen layouts
// in layout order, 24 to 26 the projection texts.
//
// Filing, version 8: the base record, version (UInt32), the fifteen layouts, grade precision
// (Int32), curve visibility (Boolean), the projection fields (since 4, 5 and 6), the graph
// fields (since 7; the split flag since 8, filed before the automatic small-cell flag). Older
// records bring the component list up to today's (renames, inserts at the current index,
// appends); version 4 and 5 records carry a double after the tangent text height that is read
// and dropped; version 4 keeps a 28th component. A newer version is refused with 301 and
// changes nothing; a read always ends in full mode (`useProjectGraphic` 0).

#include "VdPrfObjectsExport.h"

#include "VdDbProfileViewBandStyle.h"
#include "VdRsLabelLayout.h"
#include "VdRsProfilePVI.h"

#include "db/AcDbMText.h"
#include "ge/AcArray.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"

class AcGePoint2d;
class AcGiWorldDraw;
class COleVariant;
class VdDbProfile;
class VdDbProfileView;
class VdRsDisplayStyle;
class VdRsLabelEntity;
class VdRsStyleSelector;
class VdStValue;

class VD_PRFOBJECTS_API VdDbProfileViewBandStyleVG : public VdDbProfileViewBandStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileViewBandStyleVG);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 8
    };
    // Display components of a current style (a style read from version 4 data keeps one more).
    static constexpr int kComponentCount = 27;

    // The element that a layout is labelling (the context's `elementKind`).
    enum ElementKind : int
    {
        kVgElementNone = 0,
        kVgElementTangentIn = 1,  // the tangent that ends at the current PVI
        kVgElementTangentOut = 2, // the tangent that starts at the current PVI (the profile's last)
        kVgElementCrestCurve = 3, // the curve at the current PVI, crest side
        kVgElementSagCurve = 4    // the curve at the current PVI, any other side
    };

    // The drawing context of the label callbacks: set by the full-mode drawing once per band
    // (view, style, profile, band lines, flags) and per cell (PVI, element, tangent graph line).
    struct LayoutData
    {
        VdDbProfileView* view = nullptr;
        const VdDbProfileViewBandStyleVG* bandStyle = nullptr;
        VdDbProfile* profile = nullptr;
        int pviIndex = -1;
        int elementKind = kVgElementNone;
        double bandTopY = 0.0;
        double bandBottomY = 0.0;
        int tangentsThroughPvi = 0; // tangents run from PVI to PVI (curves not shown)
        int graphSegmentSet = 0;    // graphSegment holds the current tangent's graph line
        AcGeLineSeg2d graphSegment; // drawing coordinates
        int graphReversed = 0;
        int negateOffset = 0;
    };

    VdDbProfileViewBandStyleVG();
    VdDbProfileViewBandStyleVG(const VdDbProfileViewBandStyleVG& source);
    VdDbProfileViewBandStyleVG& operator=(const VdDbProfileViewBandStyleVG& source);
    ~VdDbProfileViewBandStyleVG() override;

    // A copy made by the copy constructor, owned by the caller.
    AcRxObject* clone() const override;
    // eWrongObjectType, nothing changed, unless the other object is a vertical-geometry band
    // style; else its assignment and eOk.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // The fifteen label layouts.
    VdRsLabelLayout& layoutUphillTangent();
    VdRsLabelLayout& layoutDownhillTangent();
    VdRsLabelLayout& layoutHorizontalTangent();
    VdRsLabelLayout& layoutCrestCurve();
    VdRsLabelLayout& layoutSagCurve();
    VdRsLabelLayout& layoutCrestCurvePlusMinus();
    VdRsLabelLayout& layoutCrestCurvePlusPlus();
    VdRsLabelLayout& layoutCrestCurveMinusMinus();
    VdRsLabelLayout& layoutCrestCurveStartZeroGrade();
    VdRsLabelLayout& layoutCrestCurveEndZeroGrade();
    VdRsLabelLayout& layoutSagCurveMinusPlus();
    VdRsLabelLayout& layoutSagCurveMinusMinus();
    VdRsLabelLayout& layoutSagCurvePlusPlus();
    VdRsLabelLayout& layoutSagCurveStartZeroGrade();
    VdRsLabelLayout& layoutSagCurveEndZeroGrade();
    const VdRsLabelLayout& layoutUphillTangent() const;
    const VdRsLabelLayout& layoutDownhillTangent() const;
    const VdRsLabelLayout& layoutHorizontalTangent() const;
    const VdRsLabelLayout& layoutCrestCurve() const;
    const VdRsLabelLayout& layoutSagCurve() const;
    const VdRsLabelLayout& layoutCrestCurvePlusMinus() const;
    const VdRsLabelLayout& layoutCrestCurvePlusPlus() const;
    const VdRsLabelLayout& layoutCrestCurveMinusMinus() const;
    const VdRsLabelLayout& layoutCrestCurveStartZeroGrade() const;
    const VdRsLabelLayout& layoutCrestCurveEndZeroGrade() const;
    const VdRsLabelLayout& layoutSagCurveMinusPlus() const;
    const VdRsLabelLayout& layoutSagCurveMinusMinus() const;
    const VdRsLabelLayout& layoutSagCurvePlusPlus() const;
    const VdRsLabelLayout& layoutSagCurveStartZeroGrade() const;
    const VdRsLabelLayout& layoutSagCurveEndZeroGrade() const;

    // Display components 3 to 26.
    VdRsDisplayStyle* displayGraphVerticalTick() const;
    VdRsDisplayStyle* displayGraphUphillTangent() const;
    VdRsDisplayStyle* displayGraphDownhillTangent() const;
    VdRsDisplayStyle* displayGraphHorizontalTangent() const;
    VdRsDisplayStyle* displayGraphCrestCurve() const;
    VdRsDisplayStyle* displayGraphSagCurve() const;
    VdRsDisplayStyle* displayLabelUphillTangent() const;
    VdRsDisplayStyle* displayLabelDownhillTangent() const;
    VdRsDisplayStyle* displayLabelHorizontalTangent() const;
    VdRsDisplayStyle* displayLabelCrestCurve() const;
    VdRsDisplayStyle* displayLabelSagCurve() const;
    VdRsDisplayStyle* displayLabelCrestCurvePlusMinus() const;
    VdRsDisplayStyle* displayLabelCrestCurvePlusPlus() const;
    VdRsDisplayStyle* displayLabelCrestCurveMinusMinus() const;
    VdRsDisplayStyle* displayLabelCrestCurveStartZeroGrade() const;
    VdRsDisplayStyle* displayLabelCrestCurveEndZeroGrade() const;
    VdRsDisplayStyle* displayLabelSagCurveMinusPlus() const;
    VdRsDisplayStyle* displayLabelSagCurveMinusMinus() const;
    VdRsDisplayStyle* displayLabelSagCurvePlusPlus() const;
    VdRsDisplayStyle* displayLabelSagCurveStartZeroGrade() const;
    VdRsDisplayStyle* displayLabelSagCurveEndZeroGrade() const;
    VdRsDisplayStyle* displayProjStationLabel() const;
    VdRsDisplayStyle* displayProjTangentLabel() const;
    VdRsDisplayStyle* displayProjCurveLabel() const;

    // Decimals to which the band rounds grades (through their text); -1 for none.
    long gradePrecision() const;
    void setGradePrecision(long precision);
    // Vertical curves shown; when 0 the tangents run from PVI to PVI.
    int curveVisibility() const;
    void setCurveVisibility(int visibility);
    // Projection mode instead of full mode; not kept through filing.
    int useProjectGraphic() const;
    void setUseProjectGraphic(int use);

    // Projection mode: text heights (each text at least projMinTextHeight) and value formats.
    double projMinTextHeight() const;
    // 0 and nothing changed for a negative height, else 1.
    int setProjMinTextHeight(double height);
    double projStationTextHeight() const;
    void setProjStationTextHeight(double height);
    CString projStationFormat() const;
    void setProjStationFormat(const CString& format);
    double projTangentTextHeight() const;
    void setProjTangentTextHeight(double height);
    CString projTangentGradeFormat() const;
    void setProjTangentGradeFormat(const CString& format);
    CString projTangentLengthFormat() const;
    void setProjTangentLengthFormat(const CString& format);
    double projCurveTextHeight() const;
    void setProjCurveTextHeight(double height);
    CString projCurveRadiusFormat() const;
    void setProjCurveRadiusFormat(const CString& format);
    CString projCurveLengthFormat() const;
    void setProjCurveLengthFormat(const CString& format);

    // Full-mode graph: levels as fractions of the band height above its bottom edge.
    double graphTangentShift() const;
    void setGraphTangentShift(double shift);
    double graphCurveCrestShiftBottom() const;
    void setGraphCurveCrestShiftBottom(double shift);
    double graphCurveSagShiftTop() const;
    void setGraphCurveSagShiftTop(double shift);
    double graphCurveCrestShiftMiddle() const;
    void setGraphCurveCrestShiftMiddle(double shift);
    double graphCurveSagShiftMiddle() const;
    void setGraphCurveSagShiftMiddle(double shift);
    // Radians; the slope of a curve graph's slanted sides (outside (0, 90] degrees: upright).
    double graphCurveAngle() const;
    void setGraphCurveAngle(double angle);
    // Whether a small curve cell is found by the automatic rule (the level part of the
    // trapezoid shorter than 3 drawing units) or by graphSmallSegmentLength.
    int graphAutoSmallSegmentLength() const;
    void setGraphAutoSmallSegmentLength(int automatic);
    double graphSmallSegmentLength() const;
    void setGraphSmallSegmentLength(double length);
    int graphCurveSplitSameSign() const;
    void setGraphCurveSplitSameSign(int split);

    // Default labels: createDefault is createDefaultFG (design profile); createDefaultEG the
    // grades of an existing-ground profile; updateDefaultCurve fills the six curve layouts
    // that older drawings lack when they are empty.
    void createDefault() override;
    void createDefaultFG();
    void createDefaultEG();
    void updateDefaultCurve();

    // Draws the band's contents between bandBottomY and bandBottomY + height for the stations
    // startStation to endStation: nothing (0) for a superimposed profile, projection mode when
    // it is on, else full mode. The context's pointers are null again on return.
    int drawBand(AcGiWorldDraw* draw, double bandBottomY, VdDbProfileView* view, VdDbProfile* profile,
                 double startStation, double endStation, const VdRsStyleSelector* selector) const;
    // Full mode: 0 outside plan views, else 1.
    int drawBandFull(AcGiWorldDraw* draw, double bandBottomY, VdDbProfileView* view, VdDbProfile* profile,
                     double startStation, double endStation, const VdRsStyleSelector* selector) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // Hides the label components of the other labelling mode and the projection components.
    void updateDisplayStyleForDrawLabelMode() override;

    // Register the layout with the base under the name and mode and connect it to the
    // callbacks, values and anchors of a tangent or a curve.
    void connectToTangentLayout(VdRsLabelLayout* layout, const CString& name, VdPf::ViewBandDrawLabelMode mode);
    void connectToCurveLayout(VdRsLabelLayout* layout, const CString& name, VdPf::ViewBandDrawLabelMode mode);

    // The label callbacks; they read layout_data only.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* entity);
    static int layout_FeatureGetDirectionOnLocation(AcGeVector2d& direction, unsigned long anchor);
    static int layout_FeatureGetIsGraphReversed(int& reversed);

    static LayoutData layout_data;

private:
    friend struct VdDbProfileViewBandStyleVGTestAccess;

    // One tangent cell (grade: the cell's rounded grade) and one curve cell, between the
    // lower-left corner p1 and the upper-right corner p2; always 1.
    int drawFullBandTangent(AcGiWorldDraw* draw, double grade, const AcGePoint3d& p1, const AcGePoint3d& p2,
                            VdDbProfileView* view, const VdRsStyleSelector* selector) const;
    int drawFullBandCurve(AcGiWorldDraw* draw, VdRsProfilePVI::CurveSide side, double gradeIn, double gradeOut,
                          const AcGePoint3d& p1, const AcGePoint3d& p2, VdDbProfileView* view,
                          const VdRsStyleSelector* selector) const;
    // The layout (of this style, or of the style the selector names for the cell width) drawn
    // into the view. `pick` chooses the layout of the same kind in the selected style.
    void drawLabelLayout(AcGiWorldDraw* draw, const VdRsLabelLayout& (VdDbProfileViewBandStyleVG::*pick)() const,
                         double cellWidth, VdDbProfileView* view, const VdRsStyleSelector* selector) const;
    // The grade as the band shows it: through its text at gradePrecision decimals (C locale).
    double roundedGrade(double grade) const;

    // 1 for a circular, parabolic or asymmetric curve, 0 for none.
    static int pviHasCurveType(const VdRsProfilePVI* pvi);
    // Left and right exchanged when the flag is set (x negated; attachments 1<->3, 4<->6, 7<->9).
    static double& mirrorInX(bool mirror, double& value);
    static AcGeVector2d& mirrorInX(bool mirror, AcGeVector2d& value);
    static AcGeVector3d& mirrorInX(bool mirror, AcGeVector3d& value);
    static AcDbMText::AttachmentPoint& mirrorInX(bool mirror, AcDbMText::AttachmentPoint& value);

    // The default curve labels appended to the layout (the extremum station when the flag is set).
    void createDefaultCrestCurve(VdRsLabelLayout& layout, int extremum);
    void createDefaultSagCurve(VdRsLabelLayout& layout, int extremum);

    // The fifteen layouts connected again (constructor and assignment).
    void connectLayouts();

    VdRsLabelLayout m_layoutUphillTangent;
    VdRsLabelLayout m_layoutDownhillTangent;
    VdRsLabelLayout m_layoutHorizontalTangent;
    VdRsLabelLayout m_layoutCrestCurve;
    VdRsLabelLayout m_layoutSagCurve;
    VdRsLabelLayout m_layoutCrestCurvePlusMinus;
    VdRsLabelLayout m_layoutCrestCurvePlusPlus;
    VdRsLabelLayout m_layoutCrestCurveMinusMinus;
    VdRsLabelLayout m_layoutCrestCurveStartZeroGrade;
    VdRsLabelLayout m_layoutCrestCurveEndZeroGrade;
    VdRsLabelLayout m_layoutSagCurveMinusPlus;
    VdRsLabelLayout m_layoutSagCurveMinusMinus;
    VdRsLabelLayout m_layoutSagCurvePlusPlus;
    VdRsLabelLayout m_layoutSagCurveStartZeroGrade;
    VdRsLabelLayout m_layoutSagCurveEndZeroGrade;

    long m_gradePrecision = 4;
    int m_curveVisibility = 1;
    int m_useProjectGraphic = 0;
    double m_projMinTextHeight = 0.5;
    double m_projStationTextHeight = 1.6;
    CString m_projStationFormat;
    double m_projTangentTextHeight = 1.6;
    CString m_projTangentGradeFormat;
    CString m_projTangentLengthFormat;
    double m_projCurveTextHeight = 1.6;
    CString m_projCurveRadiusFormat;
    CString m_projCurveLengthFormat;
    double m_graphTangentShift = 0.5;
    double m_graphCurveCrestShiftBottom = 0.0;
    double m_graphCurveSagShiftTop = 1.0;
    double m_graphCurveCrestShiftMiddle = 0.7;
    double m_graphCurveSagShiftMiddle = 0.3;
    double m_graphCurveAngle = 0.0;
    int m_graphAutoSmallSegmentLength = 1;
    double m_graphSmallSegmentLength = 20.0;
    int m_graphCurveSplitSameSign = 0;

    // Projection drawing
public:
    // Points of one tangent cell (all zero when constructed).
    struct BandProjLineData
    {
        AcGePoint3d startBottom;
        AcGePoint3d startTop;
        AcGePoint3d graphStart;
        AcGePoint3d graphEnd;
        AcGePoint3d endBottom;
        AcGePoint3d endTop;
    };
    // Points of one curve cell (all zero when constructed).
    struct BandProjCurveData
    {
        AcGePoint3d startBottom;
        AcGePoint3d startTop;
        AcGePoint3d slopeStart;
        AcGePoint3d middleStart;
        AcGePoint3d middleEnd;
        AcGePoint3d slopeEnd;
        AcGePoint3d endBottom;
        AcGePoint3d endTop;
    };
    // One text of a cell: drawn only with a component and a non-empty text.
    struct BandProjLabel
    {
        CString text;
        double height = 1.0;
        VdRsDisplayStyle* display = nullptr;
    };
    struct BandProjLineLabelsData
    {
        BandProjLabel grade;
        BandProjLabel length;
        BandProjLabel station;
    };
    struct BandProjCurveLabelsData
    {
        BandProjLabel radius;
        BandProjLabel length;
        BandProjLabel station;
    };

    // The band as a printed design sheet; always 1.
    int drawBandProj(AcGiWorldDraw* draw, double bandBottomY, VdDbProfileView* view, VdDbProfile* profile,
                     double startStation, double endStation, const VdRsStyleSelector* selector) const;

private:
    int drawBandProjLine(int index, AcGiWorldDraw* draw, double bandBottomY, VdDbProfileView* view,
                         VdDbProfile* profile, double startStation, double endStation,
                         const VdRsStyleSelector* selector) const;
    int drawBandProjLineOnly(int index, AcGiWorldDraw* draw, double bandBottomY, VdDbProfileView* view,
                             VdDbProfile* profile, double startStation, double endStation,
                             const VdRsStyleSelector* selector, BandProjLineData* data) const;
    int drawBandProjLineLabelsOnly(int index, AcGiWorldDraw* draw, double bandBottomY, VdDbProfileView* view,
                                   VdDbProfile* profile, double startStation, double endStation,
                                   const VdRsStyleSelector* selector, const BandProjLineData& data,
                                   const BandProjLineLabelsData& labels) const;
    int drawBandProjCurve(const VdRsProfilePVI* pvi, AcGiWorldDraw* draw, double bandBottomY,
                          VdDbProfileView* view, VdDbProfile* profile, double startStation, double endStation,
                          const VdRsStyleSelector* selector) const;
    int drawBandProjCurveOnly(const VdRsProfilePVI* pvi, AcGiWorldDraw* draw, double bandBottomY,
                              VdDbProfileView* view, VdDbProfile* profile, double startStation,
                              double endStation, const VdRsStyleSelector* selector, BandProjCurveData* data) const;
    int drawBandProjCurveLabelsOnly(const VdRsProfilePVI* pvi, AcGiWorldDraw* draw, double bandBottomY,
                                    VdDbProfileView* view, VdDbProfile* profile, double startStation,
                                    double endStation, const VdRsStyleSelector* selector, BandProjCurveData& data,
                                    const BandProjCurveLabelsData& labels) const;
    int drawBandProjParabola(const VdRsProfilePVI* pvi, AcGiWorldDraw* draw, double bandBottomY,
                             VdDbProfileView* view, VdDbProfile* profile, double startStation,
                             double endStation, const VdRsStyleSelector* selector) const;
    int drawBandProjAsymmetric(const VdRsProfilePVI* pvi, AcGiWorldDraw* draw, double bandBottomY,
                               VdDbProfileView* view, VdDbProfile* profile, double startStation,
                               double endStation, const VdRsStyleSelector* selector) const;
    // Draws one text of a cell when it has a visible component and a text.
    void drawBandProjText(AcGiWorldDraw* draw, VdDbProfileView* view, const BandProjLabel& label,
                          const AcGePoint3d& location, const AcGeVector3d& direction, int attachment) const;
};
