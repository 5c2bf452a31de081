#pragma once
// The circular element of a constrained polyline: an arc, or a whole circle that tangent
// neighbours cut to an arc. Its definition kind (CurveConstraitType) says what it was defined
// by and which fields of a point set it uses:
//   kinds 0, 5, 8: start, middle and end (for kind 8 the definition middle is the point the
//                  arc must pass through);
//   kinds 1, 2:    the centre with the radius (kind 1) or a radius point (kind 2); the actual
//                  start, middle and end hold the arc that remains when neighbours cut the
//                  circle; the definition direction points from the centre toward the arc's end
//                  (used when no element follows), the actual one toward its start (used when
//                  no element precedes);
//   kinds 3, 4, 6, 7: start, middle, end and radius; kind 3 also arcBulge (the bulge as
//                  constructed) and arcParameter (+1 or -1, the solution selector), kind 4
//                  arcParameter as the arc length, kind 6 direction as the direction at the
//                  free point, kind 7 arcParameter as the solver's solution selector.
// start, middle and end are points of the arc in the direction of travel. Bulges are positive
// for arcs that turn counter-clockwise.

#include "VdRsPolyEntity.h"

class AcDbArc;

class VD_OBJECTS_API VdRsPolyEntityCurve : public VdRsPolyEntity
{
public:
    enum CurveConstraitType : int
    {
        kCurveThreePoints = 0,        // fixed: start, a point between, end
        kCurveCentreRadius = 1,       // fixed: whole circle by centre and radius
        kCurveCentrePoint = 2,        // fixed: whole circle by centre and one point on it
        kCurveThroughPointRadius = 3, // floating: radius, touches its anchor, ends at a free point
        kCurveRadiusLength = 4,       // floating: radius and arc length, continues its anchor
        kCurveThroughPoint = 5,       // floating: continues its anchor, ends at a free point
        kCurvePointDirection = 6,     // floating: touches its anchor, reaches a free point with a direction
        kCurveBetweenRadius = 7,      // free: radius, touches both neighbours
        kCurveBetweenThroughPoint = 8 // free: touches both neighbours through a given point
    };

    // One point set of a circular element.
    struct CurveGeometry
    {
        AcGePoint3d start;
        AcGePoint3d middle;
        AcGePoint3d end;
        AcGePoint3d centre;
        AcGePoint3d radiusPoint;
        double radius = 0.0;
        double arcBulge = 0.0;
        double arcParameter = 0.0;
        AcGeVector3d direction;
    };

    explicit VdRsPolyEntityCurve(AcDbObject* owner = nullptr);
    ~VdRsPolyEntityCurve() override;

    // Copies every field, the owner included; answers this.
    VdRsPolyEntityCurve* operator=(const VdRsPolyEntityCurve* source);

    AcGePoint3d startPoint() const override;
    int setStartPoint(const AcGePoint3d& point) override;
    AcGePoint3d endPoint() const override;
    int setEndPoint(const AcGePoint3d& point) override;
    // Definition start, middle, end; for the circle kinds points 1 and 3 are both the centre
    // moved by the radius along +X, and their setters refuse (0).
    AcGePoint3d passThroughPoint1() const override;
    int setPassThroughPoint1(const AcGePoint3d& point) override;
    AcGePoint3d passThroughPoint2() const override;
    int setPassThroughPoint2(const AcGePoint3d& point) override;
    AcGePoint3d passThroughPoint3() const override;
    int setPassThroughPoint3(const AcGePoint3d& point) override;
    // A whole circle (kinds 1 and 2, not cut): 2 pi R; otherwise R |4 atan(bulge)|.
    double length() const override;
    EntityType type() const override;
    // The actual middle point.
    AcGePoint3d midPoint() const override;
    // Circle kinds: the host circle's derivative, negated for a clockwise element; others: the
    // derivative of a one-segment host polyline over the definition arc.
    int getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
    VdRsPolyEntity* copy() const override;

    CurveConstraitType curveConstraint() const;
    void setCurveConstraint(CurveConstraitType kind);
    int isModified() const;
    void setIsModified(int modified);
    int addedToEnd() const;
    void setAddedToEnd(int addedToEnd);
    const CurveGeometry& definition() const;
    void setDefinition(const CurveGeometry& geometry);
    const CurveGeometry& actual() const;
    void setActual(const CurveGeometry& geometry);
    int isClockWise() const;
    int setIsClockWise(int clockWise);
    int isGreatPI() const;
    int setIsGreatePI(int great);

    // Kinds 1, 3, 4, 7 the definition radius; kind 2 the plan distance from the centre to the
    // radius point; kinds 0, 5, 6, 8 the radius of the circle through the definition points;
    // -1 for an unknown kind.
    double radius() const;
    // Circle kinds: the definition centre; others: the centre of the circle through the
    // definition points.
    AcGePoint3d center() const;
    // Angles of the actual start and end about the centre, on the current UCS plane.
    double startAngle() const;
    double endAngle() const;
    double centerAngle() const;
    double chordLength() const;
    // Kind 4: tan(length / 4R); others: the bulge of the actual start, middle and end.
    double bulge() const;

    // The host arc through three points: the circle through them, run from the first to the
    // third when their bulge is positive, else the other way round (a host arc always runs
    // counter-clockwise).
    static void getDbArc(AcDbArc& arc, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);
    // The host arc from p1 to p2 tangent to t at p1 (atStart) or at p2 (t then the reverse
    // of the direction of travel there). A tangent parallel to the chord leaves the arc as it
    // was.
    static void getDbArc(AcDbArc& arc, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGeVector3d& t,
                         int atStart);

private:
    bool knownKind() const;

    CurveConstraitType m_curveConstraint = kCurveThreePoints;
    int m_isModified = 0;
    int m_addedToEnd = 0;
    CurveGeometry m_definition;
    CurveGeometry m_actual;
    int m_isClockWise = 1;
    int m_isGreatPI = 0;
};
