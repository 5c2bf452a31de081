#pragma once
// A symmetric parabolic vertical curve in the station/elevation plane of its owner view: start
// point (s0, z0), start grade g1, end grade g2 and projection length Lp. With x = station - s0,
// elevation(x) = z0 + g1 x + (g2 - g1) x^2 / (2 Lp). Nothing is enforced: a zero or negative
// length or equal grades are stored as given; the constructors make curves running with
// increasing station.
//
// Filing: the styled curve record, the design-entity record, then version 1, the start point,
// the two grades, the projection length, the segment count and the six fixing flags.

#include "VdPrfObjectsExport.h"

#include "VdDbProfileEntity.h"
#include "VdGeParabola.h"

#include "ge/AcGeArrays.h"

class VD_PRFOBJECTS_API VdDbProfileEntityCurveParabolic : public VdDbProfileEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileEntityCurveParabolic);

    // The parameter each fixing flag keeps, in the order the flags are stored.
    enum BlockType : int
    {
        kBlockLengthProj = 0,
        kBlockRadius = 1,
        kBlockStartPoint = 2,
        kBlockEndPoint = 3,
        kBlockStartGrade = 4,
        kBlockEndGrade = 5,
    };

    // Segment count 100, no fixings.
    VdDbProfileEntityCurveParabolic(const AcGePoint2d& start = AcGePoint2d::kOrigin, double startGrade = 0.0,
                                    double endGrade = 1.0, double lengthProj = 1.0);
    // Through three points, run with increasing station; the default curve unless p2's station
    // lies strictly between the others.
    VdDbProfileEntityCurveParabolic(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3);
    // Leaving the start with the direction's slope through the end, re-based at its left end.
    VdDbProfileEntityCurveParabolic(const AcGePoint2d& start, const AcGeVector2d& direction,
                                    const AcGePoint2d& end);
    explicit VdDbProfileEntityCurveParabolic(const VdGeParabola& parabola);
    VdDbProfileEntityCurveParabolic(const VdDbProfileEntityCurveParabolic& source);
    ~VdDbProfileEntityCurveParabolic() override;
    VdDbProfileEntityCurveParabolic& operator=(const VdDbProfileEntityCurveParabolic& source);
    AcRxObject* clone() const override;

    VdGeParabola parabola() const;
    void set(const AcGePoint2d& start, double startGrade, double endGrade, double lengthProj);
    void set(const VdGeParabola& parabola);
    long segmentCount() const;
    void setSegmentCount(long count);
    int blockByType(BlockType type) const;
    void setBlockByType(BlockType type, int block);

    // The point at the station, filled in any case; eInvalidInput outside the curve.
    Acad::ErrorStatus pointByStation(double station, AcGePoint2d& point) const;
    AcGePoint2d middlePoint() const;
    // Where the normals at the two ends meet.
    AcGePoint2d centerStationElevation() const;
    int isCrest() const;
    // The unsigned area between the curve raised by the shift and elevation 0 over the range.
    double areaAt(double station1, double station2, double shift) const;
    // Points equally spaced in station, in drawing coordinates without breaks; the array is left
    // as it was when the owner view cannot be opened.
    void getSampleAcadPointsByProj(int count, AcGePoint3dArray& points) const;
    // The points at from, from + step, ... below to, then at to, those within the curve, with
    // their parameters; nothing for a step that is not positive.
    void getSampleAcadPointsByProj(double from, double to, double step, AcGePoint3dArray& points,
                                   AcGeDoubleArray& params) const;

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

    // The nearest point of the parabola to the pick taken into the owner view (with view
    // breaks), back in drawing coordinates; the view's open status when it cannot be opened.
    // The direction is not used.
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // Meets tangents, circular and parabolic curves, lines and arcs in the owner view's
    // station/elevation plane (without breaks) and answers drawing points; nothing for other
    // entities or without an owner view. The plane is not used.
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       const AcGePlane& projPlane, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subGetClassID(CLSID* classId) const override;

private:
    double m_startGrade = 0.0;
    double m_endGrade = 1.0;
    double m_lengthProj = 1.0;
    AcGePoint2d m_start;
    long m_segmentCount = 100;
    int m_block[6] = {0, 0, 0, 0, 0, 0};
};
