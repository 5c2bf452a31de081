#pragma once
// The circular-curve plan element: an arc given by its centre, its start and end points and
// its sense of travel, with the quantities of a road or railway curve.
//
// The working arc (curve()) has the radius |start - centre|; it runs counter-clockwise from the
// angle of the start point to the angle of the end point (X axis reference), and over the rest
// of the circle, clockwise, when the clockwise flag is set. Only the direction of the end point
// from the centre matters, not its distance.
//
// Signs: the radius is positive when the curve turns clockwise (to the right of travel),
// negative when it turns counter-clockwise; degree = 1 / radius; tangent, chord and bisectrix
// carry the sign of the radius, and so do the values given to setLength, setDegree, setChord
// and setBisectrix (the sign decides the sense). Angles are radians. Offsets are positive to
// the right of travel.
//
// Setters that would need a zero radius, a zero degree or (for the quantities that divide by
// it) a zero central angle leave the curve unchanged; so do the setters that keep the tangent
// lines when those lines are parallel (no point of intersection).
//
// The four int flags (add to previous PI, block length, block radius, block angle) are stored
// and filed for the plan construction of the alignment; the curve itself never reads them.
//
// Filing after the element's base part: version (UInt32, 2); centre, start, end (Point2d);
// clockwise, block length, block radius, block angle (Boolean); add to previous PI (Boolean,
// since version 2). Version 1 leaves add to previous PI at 1; a version above 2 is refused with
// eMakeMeProxy.

#include "VdRsEntity.h"

#include "ge/AcGePoint2d.h"

class AcDbArc;
class AcGeCircArc2d;
class AcGeCircArc3d;
class VdDbArc;

class VD_STYLES_API VdRsEntityCurve : public VdRsEntity
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersion = 2
    };

    explicit VdRsEntityCurve(AcDbObject* owner = nullptr);
    VdRsEntityCurve(const VdRsEntityCurve& source);
    // The counter-clockwise arc over the host arc's centre, radius and angles.
    explicit VdRsEntityCurve(const AcDbArc* arc);
    // The arc element's own arc, in its own sense of travel.
    explicit VdRsEntityCurve(const VdDbArc* arc);
    explicit VdRsEntityCurve(const AcGeCircArc2d& arc);
    // Clockwise when the arc's normal points down.
    explicit VdRsEntityCurve(const AcGeCircArc3d& arc);
    // The counter-clockwise arc over the angles, or its complement (clockwise).
    VdRsEntityCurve(const AcGePoint2d& centre, double radius, double startAngle, double endAngle, int complement);
    // The arc from start through the second point to end.
    VdRsEntityCurve(const AcGePoint2d& start, const AcGePoint2d& onArc, const AcGePoint2d& end);
    VdRsEntityCurve(const AcGePoint2d& start, const AcGePoint2d& centre, const AcGePoint2d& end, int clockwise);
    ~VdRsEntityCurve() override;

    // Copies owner, number, links, plan, geometry and flags.
    VdRsEntityCurve& operator=(const VdRsEntityCurve& source);

    // Replace centre, start, end and sense only (write check). A zero radius is refused.
    void set(const AcGeCircArc2d& arc);
    void set(const AcGeCircArc3d& arc);
    void set(const AcGePoint2d& centre, double radius, double startAngle, double endAngle, int complement);
    void set(const AcGePoint2d& start, const AcGePoint2d& onArc, const AcGePoint2d& end);
    void set(const AcGePoint2d& start, const AcGePoint2d& centre, const AcGePoint2d& end, int clockwise);

    // ---- Plan element protocol ----
    int intersectWith(const AcGeLine2d& line, AcGePoint2dArray& points) const override;
    int getSamplePoints(AcGePoint2dArray& points, VdSt::FixingType mode, double step, int count,
                        int unused) const override;
    VdSt::EntityType type() const override;
    AcGePoint2d startPoint(int fullLength) const override;
    double startEasting(int fullLength) const override;
    double startNorthing(int fullLength) const override;
    AcGePoint2d endPoint(int fullLength) const override;
    double endEasting(int fullLength) const override;
    double endNorthing(int fullLength) const override;
    double startStation(int fullLength) const override;
    double startOffset(int fullLength) const override;
    double endStation(int fullLength) const override;
    double endOffset(int fullLength) const override;
    double startDirection(int fullLength) const override;
    double endDirection(int fullLength) const override;
    double startAzimuth(int fullLength) const override;
    double endAzimuth(int fullLength) const override;
    double startDegree() const override;
    double endDegree() const override;
    double length(int fullLength) const override;
    void move(const AcGeVector2d& offset) override;
    void rotateBy(double angle, const AcGePoint2d& base) override;
    void flip() override;
    VdRsEntity* clone() const override;
    AcDbEntity* acadEntity() const override;
    using VdRsEntity::pointLocation;
    using VdRsEntity::stationOffset;
    AcGePoint2d stationOffset(const AcGePoint2d& point) const override;
    AcGePoint2d pointLocation(double station, double offset) const override;
    AcGeVector2d direction(double station) const override;
    using VdRsEntity::degree;
    double degree(double station) const override;
    int getObjectSplitCurve(const AcGePoint2d& from, const AcGePoint2d& to, VdRsEntity*& piece) const override;
    int getObjectSplitCurves(const AcGePoint2d& at, VdRsEntity*& first, VdRsEntity*& second) const override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    void draw(AcGiWorldDraw* wd) const override;
    // A VdDbArc (its own sense) or a host arc (counter-clockwise): 1. Any other entity: 0,
    // nothing changes.
    virtual int set(const AcDbEntity* entity);

    // ---- Curve quantities ----
    AcGePoint2d centerPoint() const;
    // Only the centre moves; the radius then follows from the start point.
    void setCenterPoint(const AcGePoint2d& centre);
    double radius() const;
    // keepCentre: the same centre and angles with radius |r|. Otherwise the arc of radius |r|
    // tangent to the same two tangent lines (nothing happens for a half circle, whose
    // tangents are parallel). applySign: the sign of r decides the sense (flip when needed).
    void setRadius(double radius, int keepCentre = 0, int applySign = 1);
    // The same central angle with radius l / angle(); the sign of l decides the sense.
    void setLength(double length);
    // Moves the end (anchor 0), the start (anchor 2) or both ends (any other anchor) along the
    // circle until the arc is l long; l is capped at the full circle. Centre, radius and sense
    // stay. A length that is not positive is refused, and so is the full circle of a
    // counter-clockwise curve, which its points cannot express.
    void setLength(double length, int anchor);
    double startAngle() const;
    void setStartAngle(double angle);
    double endAngle() const;
    void setEndAngle(double angle);
    // Moves the tangent point on the first (second) tangent line to the foot of the point and
    // refits the arc between the tangent lines.
    void setStartPoint(const AcGePoint2d& point);
    void setEndPoint(const AcGePoint2d& point);
    // The central angle |L / R|, radians.
    double angle() const;
    // tan(sweep / 4), negative for a clockwise curve.
    double bulge() const;
    double degree() const;
    void setDegree(double degree);
    // R tan(D / 2): the distance from a tangent point to the point of intersection.
    double tangent() const;
    void setTangent(double tangent);
    // 2 R sin(D / 2).
    double chord() const;
    void setChord(double chord);
    // 2 |T| - L: what the two tangents are longer than the arc (unsigned).
    double middleOrdinate() const;
    void setMiddleOrdinate(double value);
    // R (sec(D / 2) - 1): from the point of intersection to the arc.
    double bisectrix() const;
    void setBisectrix(double value);
    // The point where the end tangents meet (directions by the full-length argument); the
    // undefined point (-1e20, -1e20) when they are parallel.
    AcGePoint2d intersection(int fullLength = 0) const;
    // The angle between the start and end directions, in [0, pi].
    double angleChange(int fullLength = 0) const;
    AcGeCircArc2d curve() const;
    int isClockWise() const;
    // Halves the curve at its middle into the two targets (each keeps its other fields).
    void split(VdRsEntityCurve& first, VdRsEntityCurve& second) const;

    int blockLength() const;
    void setBlockLength(int value);
    int blockRadius() const;
    void setBlockRadius(int value);
    int blockAngle() const;
    void setBlockAngle(int value);
    int addToPrevPI() const;
    void setAddToPrevPI(int value);

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    // The share of a neighbouring spiral under the full-length convention: 0 none, 1 half,
    // 2 whole.
    int startShare() const;
    int endShare() const;
    // Centre, start, end and sense from the arc, without checks.
    void takeArc(const AcGeCircArc2d& arc);
    // The point and unit direction of travel at arc length s from the start; false when the
    // arc gives no direction there.
    bool pointAndDirection(double s, AcGePoint2d& point, AcGeVector2d& dir) const;
    double storedDirection(bool atStart) const;

    AcGePoint2d m_center;
    AcGePoint2d m_startPoint;
    AcGePoint2d m_endPoint;
    int m_clockwise = 0;
    int m_addToPrevPI = 1;
    int m_blockLength = 1;
    int m_blockRadius = 1;
    int m_blockAngle = 1;
};
