#pragma once
// One piece of an offset curve while it is trimmed and extended: a line segment or a circular
// arc, or nothing (an empty segment). The piece keeps the parametrisation of the source piece
// it was offset from: a line runs from parameter 0 at its start to 1 at its end, an arc by the
// angle from its start point (0 at the start, the sweep at the end). Trimming and extending
// change only the working parameter range, which may leave the untrimmed one on either side
// (an arc extended before its start has a small negative lower end); the untrimmed range is
// kept as the template from which pieces of the offset are cut out.

#include "VdTpcObjectsExport.h"

#include "ge/AcGeInterval.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcGeCurve3d;

class VD_TPCOBJECTS_API VdGeImpSegment3d
{
public:
    enum Kind
    {
        kEmpty = 0,
        kLine = 1,
        kArc = 2
    };

    // An empty segment.
    VdGeImpSegment3d();
    // A line segment or circular arc; any other curve gives an empty segment.
    explicit VdGeImpSegment3d(const AcGeCurve3d& curve);
    VdGeImpSegment3d(const VdGeImpSegment3d& other) = default;
    VdGeImpSegment3d& operator=(const VdGeImpSegment3d& other) = default;
    virtual ~VdGeImpSegment3d();

    // The line from the origin with the vector (parameter 0 to 1).
    static VdGeImpSegment3d line(const AcGePoint3d& origin, const AcGeVector3d& vector);
    // The arc about the centre whose parameter 0 lies in the reference direction, over [0, sweep]
    // counter-clockwise about the normal.
    static VdGeImpSegment3d arc(const AcGePoint3d& centre, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                                double radius, double sweep);

    int kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == kEmpty; }
    AcGeInterval range() const { return AcGeInterval(m_lower, m_upper); }
    AcGeInterval untrimmedRange() const { return AcGeInterval(m_untrimmedLower, m_untrimmedUpper); }
    // The origin for an empty segment.
    AcGePoint3d startPoint() const;
    AcGePoint3d endPoint() const;
    // Unit directions of travel (zero for an empty segment).
    AcGeVector3d startDirection() const;
    AcGeVector3d endDirection() const;
    AcGePoint3d evalPoint(double param) const;
    AcGeVector3d direction(double param) const;
    // The arc's centre, radius and normal (a line answers its start, 0 and the Z axis).
    AcGePoint3d centre() const { return m_origin; }
    double radius() const { return m_radius; }
    AcGeVector3d normal() const { return m_normal; }

    // Whether the point lies on the carrier (the infinite line, the full circle) within the
    // global tolerance, and its parameter there.
    bool onCarrier(const AcGePoint3d& point, double& param) const;
    // Move the start or the end of the working range to a point of the carrier (1); a point
    // off it, or an empty segment, changes nothing (0). An arc's start parameter is taken in
    // (-π, π], so a point shortly before the start gives a small negative parameter.
    int trimStart(const AcGePoint3d& point);
    int trimEnd(const AcGePoint3d& point);

    // A fresh curve equal to the working curve (a line between its ends, an arc through its
    // start, middle and end), which the caller owns; null for an empty segment.
    AcGeCurve3d* plainCurve() const;
    // The part of the offset piece between two source parameters, as a fresh curve (1); 0 when
    // empty or when the part lies wholly outside the working range. A part that runs to an end
    // of the source piece follows the working range there (its joint).
    int piece(double lower, double upper, AcGeCurve3d*& out) const;
    // The point of the working curve at the parameter (1), or the origin when the parameter
    // lies outside the working range or the segment is empty (0).
    int pointAt(double param, AcGePoint3d& out) const;

private:
    AcGeCurve3d* plainCurve(double lower, double upper) const;

    Kind m_kind = kEmpty;
    AcGePoint3d m_origin;         // line: the point at parameter 0; arc: the centre
    AcGeVector3d m_vector;        // line: parameter 0 to 1; arc: the unit reference direction
    AcGeVector3d m_normal{0.0, 0.0, 1.0};
    double m_radius = 0.0;
    double m_lower = 0.0;
    double m_upper = 0.0;
    double m_untrimmedLower = 0.0;
    double m_untrimmedUpper = 0.0;
};
