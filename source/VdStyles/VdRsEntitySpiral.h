#pragma once
// The transition-spiral (clothoid) plan element. It stores the defining values of a clothoid
// and answers every query through the clothoid geometry built from them (spiral()).
//
// Values: base point (where the spiral starts), start angle (direction of travel there,
// radians counter-clockwise from the X axis), start radius (signed: positive turns clockwise,
// to the right of travel; +-1e20 is an infinite radius), end radius (only its magnitude is
// used), base length and offset (the distance of the parallel curve the element stands for;
// 0 for the clothoid itself). Offsets of points are positive to the right of travel.
//
// Setters refuse a zero start or end radius and a drawing segment count below 1; the element
// then stays as it was.
//
// Filing after the element's base part: version (UInt32, 2); base point (Point2d); start angle,
// start radius, end radius, base length, offset (Double); block length (Boolean); add to
// previous PI (Boolean, since version 2). Version 1 leaves add to previous PI at 1; a version
// above 2 is refused with eMakeMeProxy. The drawing segment count is not filed.

#include "VdRsEntity.h"

#include "VdGeSpiral.h"

class VdDbSpiral;

class VD_STYLES_API VdRsEntitySpiral : public VdRsEntity
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersion = 2
    };

    explicit VdRsEntitySpiral(AcDbObject* owner = nullptr);
    VdRsEntitySpiral(const VdRsEntitySpiral& source);
    // Note the order: the start radius comes before the start angle.
    VdRsEntitySpiral(const AcGePoint2d& basePoint, double startRadius, double startAngle, double endRadius,
                     double baseLength, double offset);
    explicit VdRsEntitySpiral(const VdGeSpiral& spiral);
    explicit VdRsEntitySpiral(const VdDbSpiral* spiral);
    ~VdRsEntitySpiral() override;

    VdRsEntitySpiral& operator=(const VdRsEntitySpiral& source);

    void set(const AcGePoint2d& basePoint, double startRadius, double startAngle, double endRadius,
             double baseLength, double offset);
    void set(const VdGeSpiral& spiral);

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
    // 1 / start radius (signed); 0 for an infinite radius.
    double startDegree() const override;
    // 1 / |end radius|; 0 for an infinite radius.
    double endDegree() const override;
    double length(int fullLength) const override;
    void move(const AcGeVector2d& offset) override;
    void rotateBy(double angle, const AcGePoint2d& base) override;
    // Reverses the direction of travel; the offset changes sign.
    void flip() override;
    VdRsEntity* clone() const override;
    AcDbEntity* acadEntity() const override;
    using VdRsEntity::pointLocation;
    using VdRsEntity::stationOffset;
    AcGePoint2d stationOffset(const AcGePoint2d& point) const override;
    AcGePoint2d pointLocation(double station, double offset) const override;
    AcGeVector2d direction(double station) const override;
    // The signed curvature at the station (the geometry's radius sign); -1e20 beyond the
    // element.
    double degree(double station) const override;
    int getObjectSplitCurve(const AcGePoint2d& from, const AcGePoint2d& to, VdRsEntity*& piece) const override;
    int getObjectSplitCurves(const AcGePoint2d& at, VdRsEntity*& first, VdRsEntity*& second) const override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    void draw(AcGiWorldDraw* wd) const override;
    // A VdDbSpiral's values: 1. Any other entity: 0, nothing changes.
    virtual int set(const AcDbEntity* entity);
    // The same drawing as draw(wd); the value is not read.
    virtual void draw(AcGiWorldDraw* wd, long value) const;

    // ---- Spiral values ----
    VdGeSpiral spiral() const;
    AcGePoint2d basePoint() const;
    void setBasePoint(const AcGePoint2d& point);
    double startAngle() const;
    void setStartAngle(double angle);
    double startRadius() const;
    void setStartRadius(double radius);
    double endRadius() const;
    void setEndRadius(double radius);
    double baseLength() const;
    void setBaseLength(double length);
    double offset() const;
    void setOffset(double offset);
    int drawSegmentCount() const;
    void setDrawSegmentCount(int count);
    int isClockWise() const;
    // The angle between the start and end directions, in [0, pi].
    double angle() const;
    // Where the tangents at the two ends meet; the undefined point when the geometry fails.
    AcGePoint2d intersection() const;

    int blockLength() const;
    void setBlockLength(int value);
    int addToPrevPI() const;
    void setAddToPrevPI(int value);

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    // The full-length convention: a split spiral gives itself to both neighbours, an included
    // one wholly to its curve neighbour.
    bool isSplit() const;
    bool isIncluded() const;
    // Stores the six values without checks.
    void store(const AcGePoint2d& basePoint, double startRadius, double startAngle, double endRadius,
               double baseLength, double offset);
    // The parameter of the distance s from the base point.
    double paramAtDistance(const VdGeSpiral& geometry, double s) const;

    AcGePoint2d m_basePoint;
    double m_startAngle = 0.0;
    double m_startRadius = 0.0;
    double m_endRadius = 0.0;
    double m_baseLength = 0.0;
    double m_offset = 0.0;
    int m_blockLength = 1;
    int m_drawSegmentCount = 10;
    int m_addToPrevPI = 1;
};
