#pragma once
// The display style of a profile: thirteen display components for the parts of a profile
// drawing (in a plan-view list and a list for all other views), two hatch components for the
// fill and cut areas against the compared profile, the sampling of vertical curves and the
// splitting of tangents, the grips and grip dimensions offered, snap increments kept for the
// commands, and the work-elevation texts with the stations they are written at.
//
// Filing: the VdDbObjectStyle part (which holds the component lists); version (UInt32, 6); the
// fields in declaration order (flags as Boolean, the fixing type as UInt8, counts as UInt32,
// the text style as a hard pointer). Older versions: 1 has the grips, the curve sampling, the
// grip dimensions and the snaps; 2 adds the tangent split and the chain step; 3 the work text;
// 4 the first ten work-point switches and the minor-station step; 5 every switch, the step and
// one more string (read and dropped). Component lists of older drawings are brought up to
// thirteen entries. A version above 6 is refused with 301.

#include "VdPrfObjectsExport.h"

#include "VdDbObjectStyle.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class AcGiWorldDraw;

class VD_PRFOBJECTS_API VdDbProfileStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 6
    };
    static constexpr int kComponentCount = 13;
    static constexpr int kHatchComponentCount = 2;

    // How curves are sampled: by a count of points, or by a step (every non-zero value).
    enum FixingType : Adesk::UInt8
    {
        kFixingByCount = 0,
        kFixingByStep = 1
    };

    // The defaults; the work-text format from the drawing's elevation settings when a document
    // is current, the work-text style the working drawing's standard text style.
    VdDbProfileStyle();
    VdDbProfileStyle(const VdDbProfileStyle& source);
    // The base part with copies of the component lists, then every own field.
    VdDbProfileStyle& operator=(const VdDbProfileStyle& source);
    ~VdDbProfileStyle() override;
    AcRxObject* clone() const override;
    // Assigns from another profile style; eOk.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // The component of the list that applies to the draw context (plan view: the 2-D list).
    VdRsDisplayStyle* displayTangent(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayCurve(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayParabola(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayArrow(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayExtension(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayThrough(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayPVI(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayChain3d(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displaySolidLine(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayElevationFill(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayElevationCut(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayAreaFill(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayAreaCut(AcGiWorldDraw* context) const;
    VdRsDisplayHatchStyle* displayHatchAreaFill(AcGiWorldDraw* context) const;
    VdRsDisplayHatchStyle* displayHatchAreaCut(AcGiWorldDraw* context) const;
    // The components of each list by name; they belong to the style.
    VdRsDisplayStyle* display2dTangent() const;
    VdRsDisplayStyle* display2dCurve() const;
    VdRsDisplayStyle* display2dParabola() const;
    VdRsDisplayStyle* display2dArrow() const;
    VdRsDisplayStyle* display2dExtension() const;
    VdRsDisplayStyle* display2dThrough() const;
    VdRsDisplayStyle* display2dPVI() const;
    VdRsDisplayStyle* display2dChain3d() const;
    VdRsDisplayStyle* display2dSolidLine() const;
    VdRsDisplayStyle* display2dElevationFill() const;
    VdRsDisplayStyle* display2dElevationCut() const;
    VdRsDisplayStyle* display2dAreaFill() const;
    VdRsDisplayStyle* display2dAreaCut() const;
    VdRsDisplayStyle* display3dTangent() const;
    VdRsDisplayStyle* display3dCurve() const;
    VdRsDisplayStyle* display3dParabola() const;
    VdRsDisplayStyle* display3dArrow() const;
    VdRsDisplayStyle* display3dExtension() const;
    VdRsDisplayStyle* display3dThrough() const;
    VdRsDisplayStyle* display3dPVI() const;
    VdRsDisplayStyle* display3dChain3d() const;
    VdRsDisplayStyle* display3dSolidLine() const;
    VdRsDisplayStyle* display3dElevationFill() const;
    VdRsDisplayStyle* display3dElevationCut() const;
    VdRsDisplayStyle* display3dAreaFill() const;
    VdRsDisplayStyle* display3dAreaCut() const;
    VdRsDisplayHatchStyle* display2dHatchAreaFill() const;
    VdRsDisplayHatchStyle* display2dHatchAreaCut() const;
    VdRsDisplayHatchStyle* display3dHatchAreaFill() const;
    VdRsDisplayHatchStyle* display3dHatchAreaCut() const;

    // Own fields; setters store any value.
    int gripPVI() const;
    void setGripPVI(int value);
    int gripTangentMid() const;
    void setGripTangentMid(int value);
    int gripCurveMid() const;
    void setGripCurveMid(int value);
    int gripCurveStartEnd() const;
    void setGripCurveStartEnd(int value);
    int gripCurveThrough() const;
    void setGripCurveThrough(int value);
    FixingType curveFixingType() const;
    void setCurveFixingType(FixingType value);
    unsigned long curveSegmentCount() const;
    void setCurveSegmentCount(unsigned long value);
    // The three steps (curve samples, 3-D chain links, minor work stations) are positive and
    // finite: a setter ignores any other value, and the reader takes the default for one.
    double curveSegmentStep() const;
    void setCurveSegmentStep(double value);
    unsigned long tangentSegmentCount() const;
    void setTangentSegmentCount(unsigned long value);
    double chain3dStep() const;
    void setChain3dStep(double value);
    int showDimRadius() const;
    void setShowDimRadius(int value);
    int showDimGrade() const;
    void setShowDimGrade(int value);
    int useSnapRadius() const;
    void setUseSnapRadius(int value);
    double snapRadius() const;
    void setSnapRadius(double value);
    int useSnapGrade() const;
    void setUseSnapGrade(int value);
    double snapGrade() const;
    void setSnapGrade(double value);
    int useSnapStation() const;
    void setUseSnapStation(int value);
    double snapStation() const;
    void setSnapStation(double value);
    int useSnapElevation() const;
    void setUseSnapElevation(int value);
    double snapElevation() const;
    void setSnapElevation(double value);
    AcDbObjectId workTextStyle() const;
    void setWorkTextStyle(const AcDbObjectId& value);
    double workTextHeight() const;
    void setWorkTextHeight(double value);
    double workTextOffset() const;
    void setWorkTextOffset(double value);
    CString workTextFormat() const;
    void setWorkTextFormat(const CString& value);
    int workPointStart() const;
    void setWorkPointStart(int value);
    int workPointEnd() const;
    void setWorkPointEnd(int value);
    int workPointKilometre() const;
    void setWorkPointKilometre(int value);
    int workPointStationMajor() const;
    void setWorkPointStationMajor(int value);
    int workPointStationMinor() const;
    void setWorkPointStationMinor(int value);
    int workPointPVIProfile1() const;
    void setWorkPointPVIProfile1(int value);
    int workPointPVIProfile2() const;
    void setWorkPointPVIProfile2(int value);
    int workPointVGProfile1() const;
    void setWorkPointVGProfile1(int value);
    int workPointVGProfile2() const;
    void setWorkPointVGProfile2(int value);
    int workPointIntersect() const;
    void setWorkPointIntersect(int value);
    int workPointExtremumProfile1() const;
    void setWorkPointExtremumProfile1(int value);
    int workPointExtremumProfile2() const;
    void setWorkPointExtremumProfile2(int value);
    int workPointStationData() const;
    void setWorkPointStationData(int value);
    double workPointStationMinorStep() const;
    void setWorkPointStationMinorStep(double value);

    // With a hard reference held to the style, every profile of the current project is redrawn.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    // Components missing at the end of either list (a damaged or partial source) are added with
    // their defaults, so every index of the accessors exists.
    void completeComponents();
    // Brings the lists of an older drawing (6, 7, 11 or 12 components) up to the current
    // thirteen; false when a list has any other length, which no writer made (the read fails).
    bool upgradeComponents();
    // The fields in declaration order, copied and read as one record.
    struct Fields
    {
        int gripPVI = 1;
        int gripTangentMid = 1;
        int gripCurveMid = 1;
        int gripCurveStartEnd = 1;
        int gripCurveThrough = 1;
        FixingType curveFixingType = kFixingByCount;
        Adesk::UInt32 curveSegmentCount = 20;
        double curveSegmentStep = 1.0;
        Adesk::UInt32 tangentSegmentCount = 10;
        double chain3dStep = 1.0;
        int showDimRadius = 1;
        int showDimGrade = 1;
        int useSnapRadius = 1;
        double snapRadius = 10.0;
        int useSnapGrade = 0;
        double snapGrade = 0.001;
        int useSnapStation = 0;
        double snapStation = 10.0;
        int useSnapElevation = 0;
        double snapElevation = 1.0;
        AcDbObjectId workTextStyle;
        double workTextHeight = 2.5;
        double workTextOffset = 0.5;
        CString workTextFormat;
        int workPointStart = 1;
        int workPointEnd = 1;
        int workPointKilometre = 1;
        int workPointStationMajor = 1;
        int workPointStationMinor = 1;
        int workPointPVIProfile1 = 1;
        int workPointPVIProfile2 = 1;
        int workPointVGProfile1 = 1;
        int workPointVGProfile2 = 1;
        int workPointIntersect = 1;
        int workPointExtremumProfile1 = 1;
        int workPointExtremumProfile2 = 1;
        int workPointStationData = 1;
        double workPointStationMinorStep = 20.0;
    };
    Fields m_fields;
};
