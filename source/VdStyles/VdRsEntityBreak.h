#pragma once
// The railway break of a plan: a point where the line changes direction without a curve. It
// has no length, only a position and the directions of travel arriving at it (start angle)
// and leaving it (end angle), radians counter-clockwise from the X axis. Every point query of
// the element answers the position, every query along a length 0 or the undefined value.
//
// The turn angle (angle) is the unsigned difference of the two directions in [0, pi];
// isClockWise tells its sense. Both take the shorter way round, so a line from 3.0 to 3.5
// radians turns left like one from 0.0 to 0.5.
//
// Filing: base part, version (UInt32, 1), position (Point2d), start angle, end angle
// (Double), angle lock flag (Boolean).

#include "VdRsEntity.h"
#include "VdStylesExport.h"

#include "ge/AcGePoint2d.h"

class VdDbBreak;

class VD_STYLES_API VdRsEntityBreak : public VdRsEntity
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    explicit VdRsEntityBreak(AcDbObject* owner = nullptr);
    VdRsEntityBreak(const VdRsEntityBreak& source);
    // Position (x, y) and both angles of the drawing break; the lock flag set.
    explicit VdRsEntityBreak(VdDbBreak* source);
    VdRsEntityBreak(const AcGePoint2d& position, double startAngle, double endAngle);
    ~VdRsEntityBreak() override;

    AcGePoint2d position() const;
    void setPosition(const AcGePoint2d& position);
    double startAngle() const;
    void setStartAngle(double angle);
    double endAngle() const;
    void setEndAngle(double angle);
    // The unsigned turn between the two directions, in [0, pi], whatever turns the stored angles
    // carry.
    double angle() const;
    // The end angle becomes start angle - turn (a positive turn is clockwise).
    void setAngle(double turn);
    // 1 when the line turns clockwise or not at all (the end direction lies at most pi
    // clockwise of the start direction), 0 when it turns counter-clockwise.
    int isClockWise() const;
    // Lock flag of the turn angle, kept for the alignment's plan construction.
    int blockAngle() const;
    void setBlockAngle(int block);

    // VdRsEntity.
    // Takes position and angles from a VdDbBreak (1); any other entity is refused (0) and
    // changes nothing.
    int set(AcDbEntity* entity) override;
    VdSt::EntityType type() const override;
    AcGePoint2d startPoint(int fullLength) const override;
    double startEasting(int fullLength) const override;
    double startNorthing(int fullLength) const override;
    AcGePoint2d endPoint(int fullLength) const override;
    double endEasting(int fullLength) const override;
    double endNorthing(int fullLength) const override;
    // The owning plan's station of the position; -1e20 without a plan.
    double startStation(int fullLength) const override;
    double endStation(int fullLength) const override;
    // The stored angles, whatever the argument.
    double startDirection(int fullLength) const override;
    double endDirection(int fullLength) const override;
    // Azimuths (clockwise from north) of the two angles, whatever the argument.
    double startAzimuth(int fullLength) const override;
    double endAzimuth(int fullLength) const override;
    double startAzimuth() const;
    double endAzimuth() const;
    void move(const AcGeVector2d& offset) override;
    // Rotates the position about the base point and turns both angles, which come out in
    // [0, 2 pi).
    void rotateBy(double angle, const AcGePoint2d& base) override;
    // Reverses the direction of travel: the new start angle is the old end angle + pi, the new
    // end angle the old start angle + pi, each in [0, 2 pi); the turn keeps its size and
    // changes its sense.
    void flip() override;
    VdRsEntity* clone() const override;
    // A new VdDbBreak at the position (z 0) with both angles, display radius 0.2, normal +Z.
    AcDbEntity* acadEntity() const override;
    // The position, whatever the parameter.
    AcGePoint2d pointAtParam(double param) const override;
    // Between two tangents: the unit vector of the arriving tangent's end direction less that
    // of the leaving tangent's start direction (not normalised; perpendicular to their mean
    // direction). Otherwise the X axis.
    AcGeVector2d directionAtParam(double param) const override;
    // 0, whatever the point.
    double paramAtPoint(const AcGePoint2d& point) const override;
    // A copy at `from` when from and to both are the position, else none; always 1.
    int getObjectSplitCurve(const AcGePoint2d& from, const AcGePoint2d& to, VdRsEntity*& piece) const override;
    // A whole copy in `first` at the undefined point, else none; always 1.
    int getObjectSplitCurves(const AcGePoint2d& at, VdRsEntity*& first, VdRsEntity*& second) const override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    // A filled disc of radius 5 drawing units about the position.
    void draw(AcGiWorldDraw* worldDraw) const override;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    AcGePoint2d m_position;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    int m_blockAngle = 1;
};
