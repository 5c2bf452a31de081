#pragma once
// The spline element of a constrained polyline: fit points with a direction at each end and an
// order. The direction at an end can be held at a fixed angle (radians, about Z) to the
// neighbour's tangent there. Its geometry is that of a host spline built from the fit points,
// the end directions, the order and fit tolerance 0 whenever it is asked for.

#include "VdRsPolyEntity.h"

#include "ge/AcGeArrays.h"

class AcDbSpline;

class VD_OBJECTS_API VdRsPolyEntitySpline : public VdRsPolyEntity
{
public:
    explicit VdRsPolyEntitySpline(AcDbObject* owner = nullptr);
    ~VdRsPolyEntitySpline() override;

    // First and last fit points; their setters replace them (1, or 0 without fit points).
    AcGePoint3d startPoint() const override;
    int setStartPoint(const AcGePoint3d& point) override;
    AcGePoint3d endPoint() const override;
    int setEndPoint(const AcGePoint3d& point) override;
    AcGePoint3d passThroughPoint1() const override;
    int setPassThroughPoint1(const AcGePoint3d& point) override;
    // The origin; its setter does nothing (0).
    AcGePoint3d passThroughPoint2() const override;
    int setPassThroughPoint2(const AcGePoint3d& point) override;
    AcGePoint3d passThroughPoint3() const override;
    int setPassThroughPoint3(const AcGePoint3d& point) override;
    // The host spline's distance at its end point (0 without a curve).
    double length() const override;
    EntityType type() const override;
    // The host spline's point at the middle of its parameter range.
    AcGePoint3d midPoint() const override;
    int getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
    VdRsPolyEntity* copy() const override;

    // The host spline of this element, not in a database; the caller owns it.
    AcDbSpline* makeSpline() const;

    AcGePoint3dArray pointsOfSpline() const;
    void setPointsOfSpline(const AcGePoint3dArray& points);
    int numPoints() const;
    // Fit point i, or the origin outside 0 .. n-1.
    AcGePoint3d getPointAt(int index) const;
    // 0 outside 0 .. n-1, else stores and answers 1.
    int setPointAt(int index, const AcGePoint3d& point);
    // The index of the first fit point equal to the point within the global tolerance, or -1.
    int indexByPoint(const AcGePoint3d& point) const;

    int order() const;
    void setOrder(int order);
    AcGeVector3d vecDirAtStart() const;
    void setVecDirAtStart(const AcGeVector3d& direction);
    AcGeVector3d vecDirAtEnd() const;
    void setVecDirAtEnd(const AcGeVector3d& direction);
    int isBlockedStartVecDir() const;
    int setIsBlockedStartVecDir(int blocked);
    int isBlockedEndVecDir() const;
    int setIsBlockedEndVecDir(int blocked);
    double angleAtStart() const;
    int setAngleAtStart(double angle);
    double angleAtEnd() const;
    int setAngleAtEnd(double angle);

private:
    AcGePoint3dArray m_points{0, 8};
    AcGeVector3d m_vecDirAtStart;
    AcGeVector3d m_vecDirAtEnd;
    int m_order = 0;
    int m_isBlockedStartVecDir = 0;
    int m_isBlockedEndVecDir = 0;
    double m_angleAtStart = 0.0;
    double m_angleAtEnd = 0.0;
};
