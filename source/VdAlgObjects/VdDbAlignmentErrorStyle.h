#pragma once
// The design-check style: the limits of a road design standard and how their violations are
// shown on an alignment. An alignment names one such style (errorStyleId) and switches the
// checks on (checkError); its plan drawing then calls draw, which checks the plan
// (validatePlan), asks the installed profile-error provider for the violations of one profile
// and shows marks, zones and border crosses. The profile limits are not used in this module:
// the profiles module reads them through their getters and hands its findings back to draw.
//
// Units: lengths, radii, offsets and sizes in drawing units; tangentMaxAngle in radians;
// curveMaxDeltaSameDegree a curvature (1 / drawing unit); profile grades are ratios (0.005 is
// 0.5 %). Every member whose name holds "Check" is a switch (0 off, non-zero on).
//
// Violation codes, shared with the profile check: 1 geometry, 2 grade, 3 grade change,
// 4 radius, 5 length, 6 several violations at one place.
//
// Display components: seven plan components (plan sign and symbol, border sign, profile sign
// and symbol, minimum-grade zone, vertical-curve zone) and two plan hatch components (the two
// zones); the 3-D lists stay empty.
//
// Filing: the object-style part, version (UInt32, 2), then the ids (hard pointers), switches
// (Booleans), curveSameDegreeCount (Int32) and limits (doubles) in declaration order up to
// profileLength, then spiralUseSpiralLengthArray (Boolean), the row count (Int32) and per row
// radius, minLength, maxLength. Version 1 ends with profileLength (the table and its switch
// keep what the object has); version 0 reads nothing; a version above 2 is refused with
// eMakeMeProxy, nothing changed. A null border layer read back becomes layer "0" of the
// drawing being read (the filer's database; null without one).

#include "VdAlgObjectsExport.h"

#include "VdDbObjectStyle.h"
#include "VdRsAlignmentPlan.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "mfc/CString.h"

class AcGiWorldDraw;
class VdDbAlignment;
class VdRsDisplayHatchStyle;
class VdRsDisplayStyle;

class VD_ALGOBJECTS_API VdDbAlignmentErrorStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbAlignmentErrorStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // The plan display components by index, then the plan hatch components.
    enum DisplayIndex
    {
        kPlanSign = 0,
        kPlanSymbol,
        kBorderSign,
        kProfileSign,
        kProfileSymbol,
        kProfileRegionGrade,
        kProfileRegionCurve,
        kDisplayCount
    };
    enum HatchIndex
    {
        kHatchProfileRegionGrade = 0,
        kHatchProfileRegionCurve,
        kHatchCount
    };

    // One row of the spiral length table: the allowed spiral lengths next to a curve of the
    // radius. A default row is undefined (-1e20) throughout.
    struct SpiralLength
    {
        double radius = -1e20;
        double minLength = -1e20;
        double maxLength = -1e20;
    };

    // The defaults of the standard; null text styles and border layer (a style made for a
    // drawing takes that drawing's "Standard" and "0"); the sixteen default table rows; the
    // seven display and two hatch components.
    VdDbAlignmentErrorStyle();
    // An empty table and null ids, then operator=.
    VdDbAlignmentErrorStyle(const VdDbAlignmentErrorStyle& source);
    // The object-style part (components copied) and every member, the table row by row.
    VdDbAlignmentErrorStyle& operator=(const VdDbAlignmentErrorStyle& source);
    ~VdDbAlignmentErrorStyle() override;

    // A new style copied from this one; the caller owns it.
    AcRxObject* clone() const override;
    // Assigns from another design-check style; eWrongObjectType for any other object.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // --- Plan marks ---
    AcDbObjectId planTextStyle() const;
    void setPlanTextStyle(const AcDbObjectId& id);
    // Side offset of the disc's edge from the alignment (positive: right of travel).
    double planSignOffset() const;
    void setPlanSignOffset(double offset);
    // Diameter of the disc; the symbol is half as high.
    double planSignSize() const;
    void setPlanSignSize(double size);

    // --- Tangents and PIs ---
    int tangentCheckAngle() const;
    void setTangentCheckAngle(int check);
    double tangentMaxAngle() const;
    void setTangentMaxAngle(double angle);
    int tangentCheckMinLength() const;
    void setTangentCheckMinLength(int check);
    double tangentMinLengthSameDegree() const;
    void setTangentMinLengthSameDegree(double length);
    double tangentMinLengthDifferentDegree() const;
    void setTangentMinLengthDifferentDegree(double length);
    int tangentCheckMaxLength() const;
    void setTangentCheckMaxLength(int check);
    double tangentMaxLengthSameDegree() const;
    void setTangentMaxLengthSameDegree(double length);
    double tangentMaxLengthDifferentDegree() const;
    void setTangentMaxLengthDifferentDegree(double length);

    // --- Circular curves ---
    int curveCheckMinRadius() const;
    void setCurveCheckMinRadius(int check);
    double curveMinRadius() const;
    void setCurveMinRadius(double radius);
    int curveCheckMaxRadius() const;
    void setCurveCheckMaxRadius(int check);
    double curveMaxRadius() const;
    void setCurveMaxRadius(double radius);
    int curveCheckMinLength() const;
    void setCurveCheckMinLength(int check);
    double curveMinLength() const;
    void setCurveMinLength(double length);
    int curveCheckMaxLength() const;
    void setCurveCheckMaxLength(int check);
    double curveMaxLength() const;
    void setCurveMaxLength(double length);
    int curveCheckSameDegreeCount() const;
    void setCurveCheckSameDegreeCount(int check);
    // The most consecutive curves turning the same way allowed in one curve group.
    long curveSameDegreeCount() const;
    void setCurveSameDegreeCount(long count);
    int curveCheckMaxDeltaSameDegree() const;
    void setCurveCheckMaxDeltaSameDegree(int check);
    // The largest allowed ||1/R1| - |1/R2|| of adjacent curves turning the same way.
    double curveMaxDeltaSameDegree() const;
    void setCurveMaxDeltaSameDegree(double delta);

    // --- Spirals ---
    int spiralCheckMinLength() const;
    void setSpiralCheckMinLength(int check);
    double spiralMinLength() const;
    void setSpiralMinLength(double length);
    int spiralCheckMaxLength() const;
    void setSpiralCheckMaxLength(int check);
    double spiralMaxLength() const;
    void setSpiralMaxLength(double length);
    int spiralCheckSamplingStep() const;
    void setSpiralCheckSamplingStep(int check);
    double spiralSamplingStep() const;
    void setSpiralSamplingStep(double step);
    // Take the spiral limits from the table by radius instead of the fixed ones.
    int spiralUseSpiralLengthArray() const;
    void setSpiralUseSpiralLengthArray(int use);
    // The table itself, editable; no open check.
    AcArray<SpiralLength>& spiralLengthArray();
    const AcArray<SpiralLength>& spiralLengthArray() const;

    // --- Border restrictions ---
    int borderCheck() const;
    void setBorderCheck(int check);
    AcDbObjectId borderLayerId() const;
    void setBorderLayerId(const AcDbObjectId& id);

    // --- Profile marks and zones ---
    AcDbObjectId profileTextStyle() const;
    void setProfileTextStyle(const AcDbObjectId& id);
    double profileSignOffset() const;
    void setProfileSignOffset(double offset);
    double profileSignSize() const;
    void setProfileSignSize(double size);
    double profileVerticalCurveLeftOffset() const;
    void setProfileVerticalCurveLeftOffset(double offset);
    double profileVerticalCurveRightOffset() const;
    void setProfileVerticalCurveRightOffset(double offset);
    double profileGradeMinimumLeftOffset() const;
    void setProfileGradeMinimumLeftOffset(double offset);
    double profileGradeMinimumRightOffset() const;
    void setProfileGradeMinimumRightOffset(double offset);

    // --- Profile limits (read by the profiles module) ---
    int profileCheckGeometry() const;
    void setProfileCheckGeometry(int check);
    int profileCheckGradeMinimum() const;
    void setProfileCheckGradeMinimum(int check);
    double profileGradeMinimum() const;
    void setProfileGradeMinimum(double grade);
    int profileCheckGrade() const;
    void setProfileCheckGrade(int check);
    double profileGradeIn() const;
    void setProfileGradeIn(double grade);
    double profileGradeOut() const;
    void setProfileGradeOut(double grade);
    int profileCheckGradeChange() const;
    void setProfileCheckGradeChange(int check);
    double profileGradeChangeCrest() const;
    void setProfileGradeChangeCrest(double change);
    double profileGradeChangeSag() const;
    void setProfileGradeChangeSag(double change);
    int profileCheckRadius() const;
    void setProfileCheckRadius(int check);
    double profileRadiusCrest() const;
    void setProfileRadiusCrest(double radius);
    double profileRadiusSag() const;
    void setProfileRadiusSag(double radius);
    int profileCheckLength() const;
    void setProfileCheckLength(int check);
    double profileLength() const;
    void setProfileLength(double length);

    // --- Display components ---
    VdRsDisplayStyle* displayPlanSign() const;
    VdRsDisplayStyle* displayPlanSymbol() const;
    VdRsDisplayStyle* displayBorderSign() const;
    VdRsDisplayStyle* displayProfileSign() const;
    VdRsDisplayStyle* displayProfileSymbol() const;
    VdRsDisplayStyle* displayProfileRegionGrade() const;
    VdRsDisplayStyle* displayProfileRegionCurve() const;
    VdRsDisplayHatchStyle* displayHatchProfileRegionGrade() const;
    VdRsDisplayHatchStyle* displayHatchProfileRegionCurve() const;

    // --- The spiral length table ---
    // Ascending radius; rows of equal radius keep their order.
    void sortSpiralLengthArray();
    // The first row whose radius equals the argument exactly; -1 when none does.
    int findRadius(double radius) const;
    // The limits next to a curve of the radius, read off the broken lines through the rows
    // (radius, minLength) and (radius, maxLength) in ascending order of radius: interpolated
    // between rows, extrapolated along the first or last segment beyond them. The lookup sorts
    // the table. Both limits stay -1e20 for an empty table and, unless outsideAllowed, for a
    // radius outside the table. A table of one row gives that row's limits.
    void getSpiralLength(double radius, double& minLength, double& maxLength, int outsideAllowed);
    // The limits of a spiral between curves of the two radii: the larger minimum and the
    // smaller maximum; both -1e20 when that range is empty.
    void getSpiralLength(double radius1, double radius2, double& minLength, double& maxLength,
                         int outsideAllowed);

    // --- Checks and drawing ---
    // The plan of the alignment (open for read) checked against the plan limits: codes,
    // stations and messages, emptied first, get one entry per violation (combine 0) or per
    // PI, curve or spiral with violations (any other value), ascending by station. Non-zero
    // when anything was recorded. The lookup in the spiral table sorts the table.
    int validatePlan(const VdDbAlignment* alignment, AcGeIntArray& codes, AcGeDoubleArray& stations,
                     AcArray<CString>& messages, int combine);
    // Draws, in plan views only, the vertical-curve and minimum-grade zones and the marks of
    // the profile (through the installed profile-error provider), the marks of the plan check
    // and the border crosses of the alignment (open for read). The alignment's marker and
    // message lists are rebuilt: one entry per zone and mark, markers counting down from
    // 2147483646 (2147483647 marks the alignment's PI crosses).
    void draw(AcGiWorldDraw* context, VdDbAlignment* alignment, const AcDbObjectId& profileId);

    // Regenerates every alignment of the current project in the style's drawing when anything
    // in the drawing refers to the style, so that their marks follow changed limits.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // The closed boundary of the band between two side offsets (positive right of travel) of
    // the alignment between two stations, as polyline vertices with bulges, the first vertex
    // repeated at the end. 1 on success; 0 for an undefined or equal pair of stations, an
    // alignment style that does not open, or a piece or offset that cannot be built.
    int getRegion(const VdDbAlignment* alignment, double station1, double station2, double offset1, double offset2,
                  AcGePoint2dArray& points, AcGeDoubleArray& bulges) const;

private:
    void setDefaultSpiralLengths();
    // Hands every field of version 1, in its filed order, to the visitor (a writer or a reader).
    template <class Visitor, class Style> static void visitFieldsV1(Visitor& v, Style& s);

    AcDbObjectId m_planTextStyle;
    double m_planSignOffset = 1.0;
    double m_planSignSize = 3.0;
    int m_tangentCheckAngle = 1;
    double m_tangentMaxAngle = 0.0;
    int m_tangentCheckMinLength = 1;
    double m_tangentMinLengthSameDegree = 100.0;
    double m_tangentMinLengthDifferentDegree = 100.0;
    int m_tangentCheckMaxLength = 0;
    double m_tangentMaxLengthSameDegree = 5000.0;
    double m_tangentMaxLengthDifferentDegree = 5000.0;
    int m_curveCheckMinRadius = 0;
    double m_curveMinRadius = 1200.0;
    int m_curveCheckMaxRadius = 0;
    double m_curveMaxRadius = 4000.0;
    int m_curveCheckMinLength = 0;
    double m_curveMinLength = 200.0;
    int m_curveCheckMaxLength = 0;
    double m_curveMaxLength = 200.0;
    int m_curveCheckSameDegreeCount = 0;
    Adesk::Int32 m_curveSameDegreeCount = 3;
    int m_curveCheckMaxDeltaSameDegree = 0;
    double m_curveMaxDeltaSameDegree = 0.01;
    int m_spiralCheckMinLength = 0;
    double m_spiralMinLength = 50.0;
    int m_spiralCheckMaxLength = 0;
    double m_spiralMaxLength = 100.0;
    int m_spiralCheckSamplingStep = 0;
    double m_spiralSamplingStep = 5.0;
    int m_spiralUseSpiralLengthArray = 0;
    AcArray<SpiralLength> m_spiralLengthArray;
    int m_borderCheck = 0;
    AcDbObjectId m_borderLayerId;
    AcDbObjectId m_profileTextStyle;
    double m_profileSignOffset = -1.0;
    double m_profileSignSize = 3.0;
    double m_profileVerticalCurveLeftOffset = 0.0;
    double m_profileVerticalCurveRightOffset = 1.0;
    double m_profileGradeMinimumLeftOffset = -1.0;
    double m_profileGradeMinimumRightOffset = 0.0;
    int m_profileCheckGeometry = 1;
    int m_profileCheckGradeMinimum = 1;
    double m_profileGradeMinimum = 0.005;
    int m_profileCheckGrade = 1;
    double m_profileGradeIn = 0.008;
    double m_profileGradeOut = 0.018;
    int m_profileCheckGradeChange = 1;
    double m_profileGradeChangeCrest = 0.012;
    double m_profileGradeChangeSag = 0.012;
    int m_profileCheckRadius = 1;
    double m_profileRadiusCrest = 10000.0;
    double m_profileRadiusSag = 10000.0;
    int m_profileCheckLength = 1;
    double m_profileLength = 200.0;
};

// The deflection angle of a PI record: the unsigned angle (0 to pi) between the directions
// from its point A to the PI and from the PI to its point B.
VD_ALGOBJECTS_API double piDeflectionAngle(const VdRsAlignmentPlan::PIInfo& info);
