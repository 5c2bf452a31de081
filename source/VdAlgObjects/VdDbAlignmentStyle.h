#pragma once
// The display style of alignments: how each kind of plan element and its decorations are drawn,
// in plan views and in every other view, the segment count of drawn spirals, which grips an
// alignment offers, the rounding of radii dragged with grips and the tooltip offsets.
//
// Components: both lists hold eight components at fixed positions (tangents, curves, spirals,
// breaks, direction arrows, tangent extensions to the PIs, PI marks, the whole line); the
// accessors index the lists directly, so every path that fills the lists (construction,
// assignment, reading) leaves at least these eight.
//
// Filing: the object-style part (both component lists), then version (UInt32, 3) and the
// fifteen fields: the six grip switches, spiralSegmentCount (UInt32), showDimRadius,
// useSnapRadius, snapRadius, enableEntCountChanging, then the two tooltip offsets each as its
// switch and its value. Version 1 has the first four grip switches, the segment count, the two
// snap switches and snapRadius; version 2 the six grip switches to enableEntCountChanging.
// Fields a stored version lacks keep their values. A plan list stored with seven components
// predates the whole-line component, which is then added invisible to both lists; shorter
// lists (damaged records) are completed with the default components of the missing positions.
// A version above 3 is refused with eMakeMeProxy.

#include "VdAlgObjectsExport.h"
#include "VdDbObjectStyle.h"

class VD_ALGOBJECTS_API VdDbAlignmentStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbAlignmentStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 3
    };

    // Positions of the display components in both lists.
    enum Component : int
    {
        kTangent = 0,
        kCurve = 1,
        kSpiral = 2,
        kBreak = 3,
        kArrow = 4,
        kExtension = 5,
        kPI = 6,
        kSolidLine = 7,
        kComponentCount = 8
    };

    VdDbAlignmentStyle();
    // Empty component lists, then operator=.
    VdDbAlignmentStyle(const VdDbAlignmentStyle& source);
    // The object-style part (copies of the components), then the fifteen fields.
    VdDbAlignmentStyle& operator=(const VdDbAlignmentStyle& source);
    ~VdDbAlignmentStyle() override;

    // A new style made by the copy constructor; the caller owns it.
    AcRxObject* clone() const override;
    // Assignment from another alignment style; any other object is ignored. Always eOk.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    int gripPI() const;
    void setGripPI(int grip);
    int gripTangentMid() const;
    void setGripTangentMid(int grip);
    int gripCurveMid() const;
    void setGripCurveMid(int grip);
    int gripCurveStartEnd() const;
    void setGripCurveStartEnd(int grip);
    int gripPIOnTangent() const;
    void setGripPIOnTangent(int grip);
    int gripPIImplicit() const;
    void setGripPIImplicit(int grip);
    // Segments of drawn and approximated spirals.
    Adesk::UInt32 spiralSegmentCount() const;
    void setSpiralSegmentCount(Adesk::UInt32 count);
    int showDimRadius() const;
    void setShowDimRadius(int show);
    int useSnapRadius() const;
    void setUseSnapRadius(int use);
    // The step (drawing units) to which radii set by grips are rounded toward zero.
    double snapRadius() const;
    void setSnapRadius(double step);
    int enableEntCountChanging() const;
    void setEnableEntCountChanging(int enable);
    int useLeftTooltipOffset() const;
    void setUseLeftTooltipOffset(int use);
    double leftTooltipOffset() const;
    void setLeftTooltipOffset(double offset);
    int useRightTooltipOffset() const;
    void setUseRightTooltipOffset(int use);
    double rightTooltipOffset() const;
    void setRightTooltipOffset(double offset);

    // The component of a kind in the plan list (2d), in the list of other views (3d), or in the
    // list that applies to the draw context (isView2D). Owned by the style.
    VdRsDisplayStyle* display2dTangent() const;
    VdRsDisplayStyle* display3dTangent() const;
    VdRsDisplayStyle* displayTangent(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* display2dCurve() const;
    VdRsDisplayStyle* display3dCurve() const;
    VdRsDisplayStyle* displayCurve(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* display2dSpiral() const;
    VdRsDisplayStyle* display3dSpiral() const;
    VdRsDisplayStyle* displaySpiral(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* display2dBreak() const;
    VdRsDisplayStyle* display3dBreak() const;
    VdRsDisplayStyle* displayBreak(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* display2dArrow() const;
    VdRsDisplayStyle* display3dArrow() const;
    VdRsDisplayStyle* displayArrow(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* display2dExtension() const;
    VdRsDisplayStyle* display3dExtension() const;
    VdRsDisplayStyle* displayExtension(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* display2dPI() const;
    VdRsDisplayStyle* display3dPI() const;
    VdRsDisplayStyle* displayPI(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* display2dSolidLine() const;
    VdRsDisplayStyle* display3dSolidLine() const;
    VdRsDisplayStyle* displaySolidLine(AcGiWorldDraw* context) const;

    // When an object of the drawing refers to the style, every alignment of the current project
    // in the style's drawing is regenerated through the module's object manager.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    VdRsDisplayStyle* display2d(Component position) const;
    VdRsDisplayStyle* display3d(Component position) const;
    VdRsDisplayStyle* display(Component position, AcGiWorldDraw* context) const;
    // Appends to each list the default components of the positions it lacks (up to eight).
    void completeComponents();

    int m_bGripPI = 1;
    int m_bGripTangentMid = 1;
    int m_bGripCurveMid = 1;
    int m_bGripCurveStartEnd = 1;
    int m_bGripPIOnTangent = 1;
    int m_bGripPIImplicit = 1;
    Adesk::UInt32 m_spiralSegmentCount = 20;
    int m_bShowDimRadius = 1;
    int m_bUseSnapRadius = 1;
    double m_dSnapRadius = 10.0;
    int m_bEnableEntCountChanging = 1;
    int m_bUseLeftTooltipOffset = 0;
    double m_dLeftTooltipOffset = 100.0;
    int m_bUseRightTooltipOffset = 0;
    double m_dRightTooltipOffset = 100.0;
};
