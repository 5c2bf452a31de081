#pragma once
// The straight plan element: a segment from a start point to an end point, travelled from
// start to end. A zero-length tangent is legal: it has no station or offset for any point.
//
// Under the full-length convention (argument 1, in a plan with useFullLength set and
// useFullLengthExcludeLast clear) a tangent takes half of each adjacent transition spiral: its
// start or end moves to that spiral's mid point, its direction there to the spiral's
// direction at its middle, and its length grows by half the spiral's length.
//
// The lock flags of length and direction are kept, copied and filed for the alignment's plan
// calculation, which carries them over to the tangent that replaces this one.
//
// Filing, after the base part: version (UInt32, 1); start point, end point (Point2d);
// blockLength, blockDirection (Boolean). A newer version is refused with eMakeMeProxy.

#include "VdRsEntity.h"

class AcDbLine;
class AcGeLineSeg2d;
class AcGeLineSeg3d;
class VdDbLine;

class VD_STYLES_API VdRsEntityTangent : public VdRsEntity
{
public:
    explicit VdRsEntityTangent(AcDbObject* owner = nullptr);
    // Number, points and lock flags copied; a free element (no owner, links or plan).
    VdRsEntityTangent(const VdRsEntityTangent& source);
    // The points of the line or segment, z dropped.
    explicit VdRsEntityTangent(AcDbLine* line);
    explicit VdRsEntityTangent(VdDbLine* line);
    explicit VdRsEntityTangent(const AcGeLineSeg2d& segment);
    explicit VdRsEntityTangent(const AcGeLineSeg3d& segment);
    VdRsEntityTangent(const AcGePoint2d& start, const AcGePoint2d& end);
    VdRsEntityTangent(double x1, double y1, double x2, double y2);
    ~VdRsEntityTangent() override;

    void set(const AcGePoint2d& start, const AcGePoint2d& end);
    void setStartPoint(const AcGePoint2d& point);
    void setEndPoint(const AcGePoint2d& point);
    // Sets the length along the present direction keeping the start (anchor 0), the end
    // (anchor 2) or the middle (any other anchor). A zero-length tangent stays where it is.
    void setLength(double length, int anchor);
    // The angle of (end - start) in [0, 2 pi); an angle within the point tolerance of 2 pi is 0.
    // Always from the stored points.
    double direction() const;
    // Clockwise from north, in [0, 2 pi).
    double azimuth() const;
    AcGeLineSeg2d tangent(int fullLength) const;
    int blockLength() const;
    void setBlockLength(int block);
    int blockDirection() const;
    void setBlockDirection(int block);

    int intersectWith(const AcGeLine2d& line, AcGePoint2dArray& points) const override;
    int getSamplePoints(AcGePoint2dArray& points, VdSt::FixingType mode, double step, int count,
                        int flag) const override;
    // Takes the points of a VdDbLine; any other entity is refused.
    int set(AcDbEntity* entity) override;
    VdSt::EntityType type() const override;
    AcGePoint2d startPoint(int fullLength) const override;
    double startEasting(int fullLength) const override;
    double startNorthing(int fullLength) const override;
    AcGePoint2d endPoint(int fullLength) const override;
    double endEasting(int fullLength) const override;
    double endNorthing(int fullLength) const override;
    double startStation(int fullLength) const override;
    double endStation(int fullLength) const override;
    double startDirection(int fullLength) const override;
    double endDirection(int fullLength) const override;
    double startAzimuth(int fullLength) const override;
    double endAzimuth(int fullLength) const override;
    double length(int fullLength) const override;
    void move(const AcGeVector2d& offset) override;
    void rotateBy(double angle, const AcGePoint2d& base) override;
    void flip() override;
    VdRsEntity* clone() const override;
    // A VdDbLine at z = 0.
    AcDbEntity* acadEntity() const override;
    using VdRsEntity::stationOffset;
    AcGePoint2d stationOffset(const AcGePoint2d& point) const override;
    using VdRsEntity::pointLocation;
    AcGePoint2d pointLocation(double station, double offset) const override;
    AcGeVector2d direction(double station) const override;
    // A clone from `from` to `to` (the points need not lie on the segment).
    int getObjectSplitCurve(const AcGePoint2d& from, const AcGePoint2d& to, VdRsEntity*& piece) const override;
    int getObjectSplitCurves(const AcGePoint2d& at, VdRsEntity*& first, VdRsEntity*& second) const override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    // A polyline of the two stored points at z = 0.
    void draw(AcGiWorldDraw* draw) const override;

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

protected:
    // Whether the full-length convention moves the start (the end) of this tangent onto the
    // previous (next) element, a transition spiral.
    bool useFullLengthStart() const;
    bool useFullLengthEnd() const;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    AcGePoint2d m_ptStart;
    AcGePoint2d m_ptEnd;
    int m_bBlockLength = 1;
    int m_bBlockDirection = 1;
};
