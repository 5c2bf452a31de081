#pragma once
// One point of vertical intersection (PVI) of a profile: a station and an elevation where two
// grade lines meet, with an optional vertical curve (circular, parabolic or asymmetric of two
// parabolas) that rounds the break. The profile owns its PVIs, keeps them in strictly
// increasing station order and links each to its neighbours; the profile line is the chain of
// PVI curves joined by tangents, each tangent running from one PVI's curve end to the next
// PVI's curve start (a PVI without a curve, or with a degenerate one, gives its own point).
//
// Geometry is in the station/elevation plane (x station, y elevation); grades are ratios.
// The curve is stated by a type, a condition and conditional values (projection length,
// radius, through point, or two projection lengths and a mid shift); the computed geometry
// (arc, parabola, two parabolas) is derived from them by the owning profile's calculation,
// which resets every curve and computes them in list order, so a curve is limited by the end
// of the previous curve and by the next PVI point.
//
// Setters that can break the profile copy the record, change it, recalculate and on failure
// assign the copy back and recalculate again before answering 0.
//
// Filing, version 6: number (UInt32), station, elevation (Double), curve type, curve condition
// (UInt8), visibility (Boolean), plan coordinate (Point2d), the conditional projection length,
// asymmetric lengths 1 and 2, mid shift and radius (Double), through point (Point2d), use in
// report (Boolean), the arc, each of the three parabolas as the three points of its
// projection 0, half and full length, the description (String). Version 5 has no
// description; versions 0 to 4 an older layout (see dwgInFields). A newer version is refused
// with 301 and a refused read leaves the record as it was.

#include "VdPrfObjectsExport.h"

#include "VdGeParabola.h"
#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "db/AcDbArrays.h"
#include "db/AcDb.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbEntity;
class AcGeMatrix3d;
class AcGePoint3d;
class AcGiWorldDraw;
class COleVariant;
class VdDbProfile;
class VdDbProfileStyle;
class VdDbProfileView;
class VdRsEntityCurve;
class VdStFeatureData;
class VdStValue;

class VD_PRFOBJECTS_API VdRsProfilePVI : public VdRsObject
{
    friend class VdDbProfile;
    friend struct VdRsProfilePVITestAccess;

public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 6
    };

    enum CurveType : Adesk::UInt8
    {
        kCurveNone = 0,       // the tangents meet at the PVI point
        kCurveCircular = 1,   // an arc
        kCurveParabolic = 2,  // one parabola
        kCurveAsymmetric = 3, // two parabolas joined with a common grade
    };

    // Which conditional value defines the curve.
    enum CurveCondition : Adesk::UInt8
    {
        kConditionLengthProjection = 0, // types 1, 2: the projection length; 3: both lengths and mid shift
        kConditionRadius = 1,           // types 1, 2
        kConditionThroughPoint = 2,     // types 1, 2
    };

    enum CurveSide : int
    {
        kSideNone = 0, // no previous or no next PVI
        kSideCrest = 1,
        kSideSag = 2,
    };

    // The state of one description being composed: the counter of the middle PVIs (-1 for
    // none) and the PVI described (null for none).
    struct LayoutData
    {
        int counter = -1;
        const VdRsProfilePVI* pvi = nullptr;
    };
    static LayoutData layout_data;

    // An unowned PVI without links, number all bits set, curve none and reset, description
    // "%def%", plan coordinate undefined.
    VdRsProfilePVI(double station, double elevation);
    // Same owner, every field; no links.
    VdRsProfilePVI(const VdRsProfilePVI& source);
    // The owner and every field but the two links, which stay.
    VdRsProfilePVI& operator=(const VdRsProfilePVI& source);
    ~VdRsProfilePVI() override;

    Adesk::UInt32 number() const;
    int visibility() const;
    void setVisibility(int visibility);
    AcGePoint2d coordinatePlan() const;
    void setCoordinatePlan(const AcGePoint2d& point);
    int useInReport() const;
    void setUseInReport(int use);
    AcGePoint2d position() const;
    double station() const;
    double elevation() const;
    CurveType curveType() const;
    CurveCondition curveCondition() const;
    void setCurveCondition(CurveCondition condition);
    double curveConditionalLengthProjection() const;
    double curveConditionalAsymmetricLengthProjection1() const;
    double curveConditionalAsymmetricLengthProjection2() const;
    double curveConditionalAsymmetricMidShift() const;
    double curveConditionalRadius() const;
    AcGePoint2d curveConditionalThroughPoint() const;

    // Links and owner, read without the open-state check.
    VdRsProfilePVI* prevPVI() const { return m_pPrevPVI; }
    VdRsProfilePVI* nextPVI() const { return m_pNextPVI; }
    VdDbProfile* ownerProfile() const;
    void setOwnerProfile(VdDbProfile* profile);
    // The number of PVIs before this one along the links.
    int index() const;

    // Position setters: 1 done, 0 refused or undone. With `recalculate` set the owning profile
    // is recalculated; a failed calculation puts the record back and recalculates again.
    int setPosition(const AcGePoint2d& position, int recalculate = 1);
    // Refused unless the station lies strictly between the neighbours' stations.
    int setStation(double station, int recalculate = 1);
    int setElevation(double elevation, int recalculate = 1);
    // The elevation that gives this grade from the previous PVI; refused without one.
    int setGradeIn(double grade, int recalculate = 1);
    // The elevation that gives this grade to the next PVI; refused without one.
    int setGradeOut(double grade, int recalculate = 1);

    // Grades PVI to PVI; 0 at the ends. With `round` set the elevations are first cut to the
    // working drawing's profile precision when its grade rounding is on.
    double gradeIn(int round = 0) const;
    double gradeOut(int round = 0) const;
    double gradeChange(int round = 0) const;

    // The tangent from the previous curve's end to this curve's start (zero length at the
    // first PVI); with `atPVI` set, or where a PVI has no curve, that end is the PVI point.
    AcGeLineSeg2d tangentBefore(int atPVI = 0) const;
    // From this curve's end to the next curve's start (zero length at the last PVI).
    AcGeLineSeg2d tangentAfter(int atPVI = 0) const;
    // The tangent with both ends raised to its higher end elevation (default segment at the
    // first, resp. last PVI): the line the tangent length is dimensioned along.
    AcGeLineSeg2d tangentBeforeDimension(int atPVI = 0) const;
    AcGeLineSeg2d tangentAfterDimension(int atPVI = 0) const;
    // From the curve start point to the curve end point.
    AcGeLineSeg2d tangent() const;

    // The stored text: a user description or the marker "%def%".
    CString descriptionFormatString() const;
    void setDescription(const CString& description);
    void setNullDescription();
    int isUserDescription() const;
    // The user description, or the profile's start, middle or end format filled for this PVI
    // ("ВУ" without an owner or outside its list).
    CString description() const;
    // The value callback of descriptions, answering for the PVI in layout_data.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    // Empties the table and fills it with the callback and the description values (the counter
    // value left out when `noCounter` is set).
    static void connectToPVINameData(VdStFeatureData& data, int noCounter);

    // Every stated and computed field at once, without recalculation; number, links and
    // description untouched.
    void setData(int visibility, int useInReport, double station, double elevation, int curveType,
                 int curveCondition, double lengthProjection, double asymmetricLengthProjection1,
                 double asymmetricLengthProjection2, double radius, const AcGePoint2d& throughPoint,
                 double midShift, const AcGePoint2d& coordinatePlan, const AcGeCircArc2d& circular,
                 const VdGeParabola& parabolic, const VdGeParabola& asymmetric1,
                 const VdGeParabola& asymmetric2);
    void getData(int& visibility, int& useInReport, double& station, double& elevation, int& curveType,
                 int& curveCondition, double& lengthProjection, double& asymmetricLengthProjection1,
                 double& asymmetricLengthProjection2, double& radius, AcGePoint2d& throughPoint,
                 double& midShift, AcGePoint2d& coordinatePlan, AcGeCircArc2d& circular,
                 VdGeParabola& parabolic, VdGeParabola& asymmetric1, VdGeParabola& asymmetric2) const;

    // Computes the curve and tells whether the PVI and its curve fit between the neighbours;
    // with `checkNext` set the next curve must not start before this one ends either.
    int isValid(int checkNext = 0);

    // Defining the curve: 1 done; 0 and the curve as it was (stated and computed) otherwise.
    // Types 1 and 2 take value 1 (length, radius or through station) and value 2 (through
    // elevation); type 3 the two projection lengths and the mid shift.
    int setCurve(CurveType type, CurveCondition condition, double value1, double value2, double value3);
    // The other PVI's curve statement.
    int setCurve(const VdRsProfilePVI& other);
    int setCurveCircular(CurveCondition condition, double value1, double value2);
    int setCurveParabolic(CurveCondition condition, double value1, double value2);
    int setCurveAsymmetric(CurveCondition condition, double lengthProjection1, double lengthProjection2,
                           double midShift);
    // Conditional values: stored and this curve recomputed against its neighbours' current
    // curves; refused for the curve types that do not use the value.
    int setCurveConditionalLengthProjection(double length);
    int setCurveConditionalRadius(double radius);
    int setCurveConditionalThroughPoint(const AcGePoint2d& point);
    int setCurveConditionalAsymmetricLengthProjection1(double length);
    int setCurveConditionalAsymmetricLengthProjection2(double length);
    int setCurveConditionalAsymmetricMidShift(double midShift);
    // Refits the conditional value of the current condition so that the curve starts at, ends
    // at or passes through the picked point; the computed curve changes with the next
    // calculation.
    int setCurveStartPoint(const AcGePoint2d& point);
    int setCurveEndPoint(const AcGePoint2d& point);
    int setCurveMidPoint(const AcGePoint2d& point);

    // Curve points (the PVI point for no curve or a degenerate one).
    AcGePoint2d curveStartPoint() const;
    AcGePoint2d curveEndPoint() const;
    AcGePoint2d curveMidPoint() const;
    double curveStartStation() const;
    double curveStartElevation() const;
    double curveEndStation() const;
    double curveEndElevation() const;
    double curveMidStation() const;
    double curveMidElevation() const;
    AcGePoint2d curveHighPoint() const;
    AcGePoint2d curveLowPoint() const;
    // The top (crest) or bottom (sag) of the curve's circle or parabola, not limited to the
    // curve's stations.
    AcGePoint2d curveExtremumPoint() const;
    int curveIsExtremumPointExist() const;
    CurveSide curveSide() const;
    AcGeLineSeg2d curveDimension() const;
    double lengthFull() const;
    double lengthProjection() const;
    double lengthProjectionAsymmetric1() const;
    double lengthProjectionAsymmetric2() const;
    double midShiftAsymmetric() const;
    double curveRadius() const;
    // The largest curve of the type (kCurveNone: this PVI's type) that fits the tangents.
    double curveMaxRadius(CurveType type = kCurveNone) const;
    AcGePoint2d curveCenter() const;
    double curveDomer() const;
    double curveChord() const;
    double curveTangent() const;
    double curveBisector() const;
    int getCurveCircular(AcGeCircArc2d& arc) const;
    int getCurveCircular(VdRsEntityCurve& curve) const;
    AcGeCircArc2d curveCircular() const;
    VdGeParabola curveParabolic() const;
    VdGeParabola curveAsymmetric1() const;
    VdGeParabola curveAsymmetric2() const;
    // The curve starts (ends) right at an angle point of a tangent of zero length.
    int isGradeInBreak() const;
    int isGradeOutBreak() const;

    // Elevation and grade of a circular vertical curve at a station, by the circle's equation:
    // 1 when the station lies within the arc's stations, else 0 with the outputs untouched.
    static int circularDataAtStation(const AcGeCircArc2d& arc, double station, double& elevation,
                                     double& grade);

protected:
    // The computed geometry back to its reset state; type, condition and values stay.
    int resetCurve();
    int calculate();
    int calculateCurveCircular();
    int calculateCurveParabolic();
    int calculateCurveAsymmetric();

    // This PVI's share of the drawing: its cross, the tangent before with its arrow, the curve.
    void worldDraw(AcGiWorldDraw* context, VdDbProfileView* view, VdDbProfileStyle* style) const;
    void drawCurveCircular(AcGiWorldDraw* context, VdDbProfileView* view, VdDbProfileStyle* style) const;
    void drawCurveParabolic(AcGiWorldDraw* context, VdDbProfileView* view, VdDbProfileStyle* style) const;
    void drawCurveAsymmetric(AcGiWorldDraw* context, VdDbProfileView* view, VdDbProfileStyle* style) const;

    // This PVI's stretch for queries: the curve, then the tangent after.
    void getPolyline(const VdDbProfileStyle* style, AcGePoint2dArray& points) const;
    int getPointsForClip(AcGePoint3dArray& points, VdDbProfileView* view, VdDbProfileStyle* style) const;
    double distanceTo(const AcGePoint2d& point) const;
    double distanceTo(const AcGePoint2d& point, AcGePoint2d& closest) const;
    AcGePoint2d closestPointTo(const AcGePoint2d& point) const;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, const AcDbObjectId& viewId,
                                     AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const;
    Acad::ErrorStatus intersectWith(const AcDbEntity* entity, AcDb::Intersect type, AcGePoint3dArray& points,
                                    Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker,
                                    const AcDbObjectId& viewId) const;
    double areaAt(double station1, double station2, double shift) const;
    int getDataAt(double station, double& elevation, double& grade) const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    // Marks the owning profile recalculated (when there is one).
    void markRecalculated() const;
    // The tangent lines the curve is fitted between: start limit to PVI, PVI to end limit.
    void curveLines(AcGeLineSeg2d& line1, AcGeLineSeg2d& line2) const;
    int setCurveTyped(CurveType type, CurveCondition condition, double value1, double value2, double value3);
    void sampleCurve(const VdDbProfileStyle* style, AcGePoint2dArray& points) const;

    Adesk::UInt32 m_nNumber = 0xFFFFFFFFu;
    double m_dStation = 0.0;
    double m_dElevation = 0.0;
    CurveType m_nCurveType = kCurveNone;
    CurveCondition m_nCurveCondition = kConditionLengthProjection;
    int m_bVisibility = 1;
    AcGePoint2d m_coordinatePlan;
    int m_bUseInReport = 1;
    double m_dConditionalLengthProjection = 0.0;
    double m_dConditionalAsymmetricLengthProjection1 = 0.0;
    double m_dConditionalAsymmetricLengthProjection2 = 0.0;
    VdRsProfilePVI* m_pPrevPVI = nullptr; // not owned
    VdRsProfilePVI* m_pNextPVI = nullptr; // not owned
    double m_dConditionalAsymmetricMidShift = 0.0;
    double m_dConditionalRadius = 0.0;
    AcGePoint2d m_conditionalThroughPoint;
    AcGeCircArc2d m_curveCircular;
    VdGeParabola m_curveParabolic;
    VdGeParabola m_curveAsymmetric1;
    VdGeParabola m_curveAsymmetric2;
    CString m_sDescription;
};
