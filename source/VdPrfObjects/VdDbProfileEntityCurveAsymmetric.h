#pragma once
// An asymmetric parabolic vertical curve: two parabolas laid end to end in the station/elevation
// plane of the owner view, the first P1 from the start (x0, y0) with grade in g1 to the junction
// J with the junction grade gm over L1, the second P2 from J with gm to the end E with grade out
// g2 over L2. Every change chooses a new first parabola and an end point and derives the second
// from them (set), so the two always meet at J with one grade.
//
// As a curve of the drawing its parameter is the station offset from the start: 0 at the
// start, L1 at the junction, L1 + L2 at the end; a parameter up to L1 belongs to P1.
//
// Filing: the styled curve record, the design-entity record, then version 1, the start point,
// g1, gm, g2, L1, L2 and the segment count.

#include "VdPrfObjectsExport.h"

#include "VdDbProfileEntity.h"
#include "VdGeParabola.h"

#include "db/AcDbGripOperations.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeBoundBlock2d.h"

class VD_PRFOBJECTS_API VdDbProfileEntityCurveAsymmetric : public VdDbProfileEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileEntityCurveAsymmetric);

    // The grips, numbered as their records carry them; offered in the order start, first
    // middle, junction, second middle, end, slide start, slide end.
    enum GripKind : int
    {
        kGripSlideStart = 1,
        kGripSlideEnd = 2,
        kGripStart = 3,
        kGripEnd = 4,
        kGripMiddle1 = 5,
        kGripMiddle2 = 6,
        kGripJunction = 7,
    };

    VdDbProfileEntityCurveAsymmetric(const AcGePoint2d& start = AcGePoint2d::kOrigin, double gradeIn = 0.0,
                                     double gradeMiddle = 0.5, double gradeOut = 1.0,
                                     double lengthProj1 = 1.0, double lengthProj2 = 1.0);
    // Sorted by station: P1 through the first three, the second parabola to the fourth.
    VdDbProfileEntityCurveAsymmetric(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3,
                                     const AcGePoint2d& p4);
    // Sorted by station: P1 leaves the first point with the vector's slope through the second,
    // the second parabola ends at the third.
    VdDbProfileEntityCurveAsymmetric(const AcGePoint2d& p1, const AcGeVector2d& direction,
                                     const AcGePoint2d& p2, const AcGePoint2d& p3);
    VdDbProfileEntityCurveAsymmetric(const VdGeParabola& first, const AcGePoint2d& end);
    VdDbProfileEntityCurveAsymmetric(const VdGeParabola& first, double lengthProj2, double gradeOut);
    VdDbProfileEntityCurveAsymmetric(const VdDbProfileEntityCurveAsymmetric& source);
    ~VdDbProfileEntityCurveAsymmetric() override;
    VdDbProfileEntityCurveAsymmetric& operator=(const VdDbProfileEntityCurveAsymmetric& source);
    AcRxObject* clone() const override;

    VdGeParabola parabola1() const;
    VdGeParabola parabola2() const;
    // Start, grade in, junction grade and L1 from the parabola; L2 and grade out as given.
    void set(const VdGeParabola& first, double lengthProj2, double gradeOut);
    // The second parabola from the first's end to the point; 0 (unchanged) when the point's
    // station is not beyond the first's end.
    int set(const VdGeParabola& first, const AcGePoint2d& end);
    // The area between the curve raised by the shift and elevation 0 over the station range.
    double areaAt(double station1, double station2, double shift) const;
    long segmentCount() const;
    void setSegmentCount(long count);
    // The parabola sampled at count equally spaced stations, ends included, in drawing
    // coordinates of the owner view (no breaks); the array is replaced, or left untouched when
    // the owner view cannot be opened.
    void getSampleAcadPointsFormParabola1ByProj(int count, AcGePoint3dArray& points) const;
    void getSampleAcadPointsFormParabola2ByProj(int count, AcGePoint3dArray& points) const;

    // The design-entity interface.
    EntityType entityType() const override;
    double lengthProj() const override;
    double lengthFull() const override;
    AcGePoint2d startStationElevation() const override;
    int setStartStationElevation(const AcGePoint2d& point) override;
    int setStartStationElevation(double station, double elevation) override;
    int setStartStation(double station) override;
    int setStartElevation(double elevation) override;
    AcGePoint2d endStationElevation() const override;
    int setEndStationElevation(const AcGePoint2d& point) override;
    int setEndStationElevation(double station, double elevation) override;
    int setEndStation(double station) override;
    int setEndElevation(double elevation) override;
    double startGrade() const override;
    int setStartGrade(double grade) override;
    double endGrade() const override;
    int setEndGrade(double grade) override;
    double minStation() const override;
    double minElevation() const override;
    double maxStation() const override;
    double maxElevation() const override;
    void flip() override;
    int isOn(const AcGePoint2d& point, int extended) const override;
    virtual double lengthProj1() const;
    virtual double lengthProj2() const;
    // The junction.
    virtual AcGePoint2d shiftPoint() const;
    // Refits the first parabola through its start, middle and the point (a point strictly
    // inside the station range), keeping the end.
    virtual int setShiftPoint(const AcGePoint2d& point);

    // The curve protocol in drawing coordinates.
    Adesk::Boolean isClosed() const override;
    Adesk::Boolean isPeriodic() const override;
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane,
                                             AcDbCurve*& projectedCurve) const override;
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                        AcDbCurve*& projectedCurve) const override;
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
    // New entities the caller owns: parabolic pieces, and an asymmetric one for a piece across
    // the junction.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus getArea(double& area) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // Plain entities: one polyline through both parabolas' drawing samples (2-D at elevation 0,
    // or 3-D), with this entity's properties and the continuous linetype; the array is emptied
    // first. False (array untouched) when the owner view cannot be opened.
    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;
    void getEcs(AcGeMatrix3d& retVal) const override;

    // Grips: a new grip at the point carrying the record (glyph and tooltip callbacks set); the
    // record joins the grip list.
    AcDbGripData* grip_create(const AcGePoint3d& point, GripData* record) const;
    static bool grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    static const ACHAR* grip_toolTipFunc(AcDbGripData* grip);

protected:
    // Both parabolas as segments clipped to the view's window, and the direction arrow. Nothing
    // in a view with breaks or without an owner view.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    // No grips in a view with breaks (eNotImplementedYet) or without an owner view (its open
    // status).
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                       const int gripSize, const AcGeVector3d& curViewDir,
                                       const int bitflags) const override;
    // Each grip reshapes the first parabola or the end; a grip dragged past its neighbour is
    // ignored. Always eOk.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    // kGripsToBeDeleted deletes the records.
    void subGripStatus(const AcDb::GripStat status) override;
    // The snaps of the parabola nearer the pick point.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    // Crossings with design entities, lines and arcs: those on the first parabola first.
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       const AcGePlane& projPlane, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    // The ends of both parabolas and their zero-grade points inside their spans.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;
    Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const override;

    // Displacements only: a matrix with a rotation (m00 != 1 and m01 != 0) changes nothing.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetClassID(CLSID* classId) const override;

private:
    // The constructors that go through set: the default curve when it is refused or the input
    // gives no finite curve.
    void setOrDefault(const VdGeParabola& first, const AcGePoint2d& end);
    bool isFinite() const;
    // The direction arrow, clipped to the view's window.
    void drawArrow(AcGiWorldDraw* worldDraw, const class VdDbProfileView& view, const AcGeBoundBlock2d& box) const;

    double m_gradeIn = 0.0;
    double m_gradeMiddle = 0.5;
    double m_gradeOut = 1.0;
    double m_lengthProj1 = 1.0;
    double m_lengthProj2 = 1.0;
    AcGePoint2d m_start;
    long m_segmentCount = 100;
    // The records of the grips handed out; transient (neither filed nor copied), changed while
    // the entity is open for read.
    mutable AcArray<GripData*> m_gripData;
};
