// Constructions that change the arc of a circular vertical curve while keeping chosen
// quantities: the end-point, coordinate and grade setters of the design-entity interface and
// the constructions the fixing-aware editors choose among. None of them reads the fixing flags.

#include "VdDbProfileEntityCurveCircular.h"

#include "ge/AcGeLine2d.h"

#include <cmath>
#include <numbers>

namespace vdDbProfileEntityCurveCircularEdit
{
constexpr double kPi = std::numbers::pi;

// The first point where the vertical (or horizontal) line meets the arc.
bool meetVertical(const AcGeCircArc2d& arc, double station, AcGePoint2d& point)
{
    // Callers pass the working half circle, which a vertical line crosses at one point at most, so
    // the first point is unambiguous. With centre (100, 50) and radius 50, station 130 would meet
    // a full circle at elevations 90 and 10; the upper half leaves only 90.
    int count = 0;
    AcGePoint2d second;
    return arc.intersectWith(AcGeLine2d(AcGePoint2d(station, 0.0), AcGeVector2d::kYAxis), count, point,
                             second) &&
           count > 0;
}
} // namespace vdDbProfileEntityCurveCircularEdit

// Gives the constructions below the stretch of circle along which an end may slide. The radius is
// measured from m_center to m_start, so both must already have been moved together when this is
// called.
AcGeCircArc2d VdDbProfileEntityCurveCircular::workingHalfCircle() const
{
    const int crest = isCrest();
    const double r = m_center.distanceTo(m_start);
    // From 0 to pi for a counter-clockwise crest or a clockwise sag, from pi to 0 otherwise:
    // the upper half for a crest, the lower half for a sag.
    const bool fromZero = (crest != 0) == (m_clockWise == 0);
    // The angles are measured in the arc's own sense, so with the clockwise flag set, 0 to pi
    // covers the lower half.
    if (fromZero)
        return AcGeCircArc2d(m_center, r, 0.0, vdDbProfileEntityCurveCircularEdit::kPi, AcGeVector2d::kXAxis,
                             m_clockWise != 0);
    // Clockwise from pi to 0 runs over the upper half; counter-clockwise from pi over the lower.
    return AcGeCircArc2d(m_center, r, vdDbProfileEntityCurveCircularEdit::kPi,
                         2.0 * vdDbProfileEntityCurveCircularEdit::kPi, AcGeVector2d::kXAxis,
                         m_clockWise != 0);
}

// Fits a new arc through the new start, a point of the old arc and the unchanged end, so the
// radius is not kept. With the end at 200 and the start moved from 100 to 120, the old arc's point
// at station 160 is retained. A start equal to the end is refused.
int VdDbProfileEntityCurveCircular::setStartStationElevation(const AcGePoint2d& point)
{
    assertWriteEnabled();
    if (point == m_end)
        return 0;
    double x = (point.x + m_end.x) / 2.0;
    // The halfway station can miss the old arc: moving the start from 100 to -50 with the end at
    // 200 gives 75, so the middle of the old arc is used instead.
    if (x < std::min(m_start.x, m_end.x) || x > std::max(m_start.x, m_end.x))
        x = middlePoint().x;
    AcGePoint2d through;
    if (pointByStation(x, through) != Acad::eOk)
        return 0;
    set(point, through, m_end);
    return 1;
}

int VdDbProfileEntityCurveCircular::setStartStationElevation(double station, double elevation)
{
    return setStartStationElevation(AcGePoint2d(station, elevation));
}

int VdDbProfileEntityCurveCircular::setStartStation(double station)
{
    return setStartStationElevation(AcGePoint2d(station, startStationElevation().y));
}

int VdDbProfileEntityCurveCircular::setStartElevation(double elevation)
{
    return setStartStationElevation(AcGePoint2d(startStationElevation().x, elevation));
}

int VdDbProfileEntityCurveCircular::setEndStationElevation(const AcGePoint2d& point)
{
    assertWriteEnabled();
    if (point == m_start)
        return 0;
    // As for the start, the halfway station uses the new end, but the range check uses the old
    // ends, because the through point is taken from the arc before it changes.
    double x = (m_start.x + point.x) / 2.0;
    if (x < std::min(m_start.x, m_end.x) || x > std::max(m_start.x, m_end.x))
        x = middlePoint().x;
    AcGePoint2d through;
    if (pointByStation(x, through) != Acad::eOk)
        return 0;
    set(m_start, through, point);
    return 1;
}

int VdDbProfileEntityCurveCircular::setEndStationElevation(double station, double elevation)
{
    return setEndStationElevation(AcGePoint2d(station, elevation));
}

int VdDbProfileEntityCurveCircular::setEndStation(double station)
{
    return setEndStationElevation(AcGePoint2d(station, endStationElevation().y));
}

int VdDbProfileEntityCurveCircular::setEndElevation(double elevation)
{
    return setEndStationElevation(AcGePoint2d(endStationElevation().x, elevation));
}

// Keeps the radius, the end point and the start's station; only the start's elevation moves. The
// rotation turns about the start, the end is put back at its old station, and the final shift is
// therefore purely vertical.
int VdDbProfileEntityCurveCircular::setStartGrade(double grade)
{
    return rotateByGrade(grade, 1, 1, 1, 1);
}

int VdDbProfileEntityCurveCircular::setEndGrade(double grade)
{
    return rotateByGrade(grade, 0, 1, 1, 1);
}

// Turns the whole arc about one end until that end has the wanted grade, then places the other
// end. keepOtherStation takes precedence over keepOtherGrade, and keepOtherPosition is applied
// last to whichever placement was made.
int VdDbProfileEntityCurveCircular::rotateByGrade(double grade, int pivotAtStart, int keepOtherStation,
                                                  int keepOtherPosition, int keepOtherGrade)
{
    assertWriteEnabled();
    const AcGePoint2d oldCenter = m_center;
    // The pivot is a copy, while other is a reference to the member that the rotation changes;
    // oldOther preserves its position for the restore and the final shift.
    const AcGePoint2d pivot = pivotAtStart != 0 ? m_start : m_end;
    AcGePoint2d& other = pivotAtStart != 0 ? m_end : m_start;
    const AcGePoint2d oldOther = other;
    const AcGeVector2d travel = pivotAtStart != 0 ? -startTangent() : endTangent();

    // Using the absolute run makes a positive grade rise along the travel in either direction: for
    // travel.x of -0.8 and grade 0.03, the vector is (-0.8, 0.024) before normalising.
    AcGeVector2d wanted(travel.x, std::fabs(travel.x) * grade);
    wanted.normalize();
    // angleTo gives an unsigned angle, so the sign is chosen below: lowering the direction is a
    // clockwise turn when travelling right, and raising it is one when travelling left.
    double theta = travel.angleTo(wanted);
    const bool leftToRight = m_end.x > m_start.x;
    if ((leftToRight && travel.y > wanted.y) || (!leftToRight && wanted.y > travel.y))
        theta = -theta;
    m_start.rotateBy(theta, pivot);
    m_end.rotateBy(theta, pivot);
    m_center.rotateBy(theta, pivot);

    if (keepOtherStation != 0)
    {
        AcGePoint2d placed;
        if (!vdDbProfileEntityCurveCircularEdit::meetVertical(workingHalfCircle(), oldOther.x, placed))
        {
            // The pivot stayed where it was.
            other = oldOther;
            m_center = oldCenter;
            return 0;
        }
        other = placed;
    }
    else if (keepOtherGrade != 0)
    {
        // Moving the end by the same amount as the centre leaves its radius vector unchanged, and
        // with it the tangent and grade there.
        other = oldOther + (m_center - oldCenter);
        if (isCurveEnable() == 0)
        {
            other = oldOther;
            m_center = oldCenter;
            return 0;
        }
    }
    else if (isCurveEnable() == 0)
    {
        // To the horizontal extreme of the circle on the moved end's side.
        const double r = m_center.distanceTo(pivot);
        // A clockwise crest, for example, runs left to right, so with the pivot at the start side
        // is 1.0 and the end goes to the right extreme; with the pivot at the end, the start goes
        // to the left one.
        const bool rightExtreme = (isCrest() != 0) == (m_clockWise != 0);
        const double side = (pivotAtStart != 0) == rightExtreme ? 1.0 : -1.0;
        other = m_center + AcGeVector2d(side * r, 0.0);
    }
    if (keepOtherPosition != 0)
    {
        const AcGeVector2d back = oldOther - other;
        m_start += back;
        m_end += back;
        m_center += back;
    }
    return 1;
}

// Keeps the grade at the pivot end, gives the other end the requested grade and solves for the
// radius that yields the projection length. The direction of turn may change as a result.
int VdDbProfileEntityCurveCircular::setCurveByFixPrjGrade(double lengthProj, double grade, int pivotAtEnd,
                                                          int keepPivotPosition)
{
    assertWriteEnabled();
    const AcGePoint2d pivot = pivotAtEnd != 0 ? m_end : m_start;
    const AcGePoint2d oldOther = pivotAtEnd != 0 ? m_start : m_end;
    // Equal grades at both ends would describe a straight line, which has no radius to solve for.
    if (grade == (pivotAtEnd != 0 ? endGrade() : startGrade()))
        return 0;
    const AcGeVector2d u = (m_center - pivot).normal(AcGeContext::gTol);
    const AcGeVector2d travel = pivotAtEnd != 0 ? endTangent() : -startTangent();
    const double s = m_start.x > m_end.x ? -1.0 : 1.0;
    AcGeVector2d v(s, grade);
    v.normalize();

    int clockWise = 0;
    AcGeVector2d n = v;
    const bool below = v.y <= travel.y;
    if (pivotAtEnd == 0)
        clockWise = below ? 1 : 0;
    else
        clockWise = below ? 0 : 1;
    n.rotateBy(clockWise != 0 ? -vdDbProfileEntityCurveCircularEdit::kPi / 2.0
                              : vdDbProfileEntityCurveCircularEdit::kPi / 2.0);
    n.normalize();

    const AcGeVector2d side = clockWise == m_clockWise ? u : -u;
    // The ends are |side.x - n.x| * r apart horizontally. For a clockwise curve running right from
    // a level start, with grade -0.75 and length 60, side is (0, -1) and n is (-0.6, -0.8), so r =
    // 60 / 0.6 = 100 and the end lies 60 along and 20 down.
    const double denominator = std::fabs(side.x - n.x);
    // Both normals upright in the same sense: no circle gives that projection length.
    if (!(denominator > 1e-12 * (std::fabs(side.x) + std::fabs(n.x))) ||
        !std::isfinite(lengthProj / denominator))
        return 0;
    const double r = lengthProj / denominator;
    const AcGePoint2d center = pivot + side * r;
    const AcGePoint2d other = center - n * r;
    m_center = center;
    if (pivotAtEnd != 0)
        m_start = other;
    else
        m_end = other;
    m_clockWise = clockWise;
    if (keepPivotPosition == 0)
    {
        const AcGeVector2d back = oldOther - other;
        m_start += back;
        m_end += back;
        m_center += back;
    }
    return 1;
}

// Slides one end along the existing circle, so the radius and the fixed end's grade stay. With the
// start at 100 and the end at 160, a length of 80 puts the end at 180; a station beyond the half
// circle returns 0 with nothing changed.
int VdDbProfileEntityCurveCircular::setProjectionLengthByGradeFixRadius(double lengthProj, int keepStartGrade,
                                                                        int keepMovedPosition)
{
    assertWriteEnabled();
    const AcGeCircArc2d half = workingHalfCircle();
    const bool leftToRight = m_end.x > m_start.x;
    double x = 0.0;
    if (keepStartGrade != 0)
        x = leftToRight ? m_start.x + lengthProj : m_start.x - lengthProj;
    else
        x = leftToRight ? m_end.x - lengthProj : m_end.x + lengthProj;
    AcGePoint2d point;
    if (!vdDbProfileEntityCurveCircularEdit::meetVertical(half, x, point))
        return 0;
    AcGePoint2d& moving = keepStartGrade != 0 ? m_end : m_start;
    if (keepMovedPosition == 0)
    {
        moving = point;
        return 1;
    }
    // Here the moved end keeps its place and the rest of the arc shifts instead; a pure
    // translation leaves the grades as they are.
    const AcGeVector2d shift = moving - point;
    AcGePoint2d& fixed = keepStartGrade != 0 ? m_start : m_end;
    fixed += shift;
    m_center += shift;
    return 1;
}

int VdDbProfileEntityCurveCircular::setProjectionLengthByFixRadius(double lengthProj, int keepStart,
                                                                   int keepEnd)
{
    assertWriteEnabled();
    const AcGeCircArc2d half = workingHalfCircle();
    const bool leftToRight = m_end.x > m_start.x;
    // This is the right extreme of the half circle for either direction of travel, matching p1,
    // which is the right-hand end.
    const AcGePoint2d fallback = leftToRight ? half.endPoint() : half.startPoint();
    bool fallbackUsed = false;
    AcGePoint2d p1;
    // The new length is centred on the old one where the circle allows it. If the half circle
    // spans 70 to 190 and the ends are 120 and 180, a length of 100 asks for 200, so p1 becomes
    // 190 and p2 falls at 90.
    if (!vdDbProfileEntityCurveCircularEdit::meetVertical(half,
                                                          (m_start.x + m_end.x) / 2.0 + lengthProj / 2.0, p1))
    {
        p1 = fallback;
        fallbackUsed = true;
    }
    AcGePoint2d p2;
    if (!vdDbProfileEntityCurveCircularEdit::meetVertical(half, p1.x - lengthProj, p2))
    {
        // A second attempt from the same extreme would fail again, so it is made only if p1 was
        // not already there.
        if (fallbackUsed)
            return 0;
        p1 = fallback;
        if (!vdDbProfileEntityCurveCircularEdit::meetVertical(half, p1.x - lengthProj, p2))
            return 0;
    }
    const AcGePoint2d newStart = leftToRight ? p2 : p1;
    const AcGePoint2d newEnd = leftToRight ? p1 : p2;
    AcGeVector2d shift(0.0, 0.0);
    if (keepStart != 0)
        shift = m_start - newStart;
    // Tested second, so keepEnd wins if both flags are set; with neither, the arc stays on its old
    // circle.
    if (keepEnd != 0)
        shift = m_end - newEnd;
    m_start = newStart + shift;
    m_end = newEnd + shift;
    m_center += shift;
    return 1;
}

int VdDbProfileEntityCurveCircular::setRadiusByGradeFixLength(double radius, int keepStartGrade,
                                                              int keepOtherPosition)
{
    assertWriteEnabled();
    const AcGePoint2d oldStart = m_start;
    const AcGePoint2d oldEnd = m_end;
    const AcGePoint2d oldCenter = m_center;
    // Scaling both radius vectors keeps their directions, and the shift below returns the grade
    // end to its old position with its grade intact. With a clockwise crest from (0, 100) to (60,
    // 80) about (0, 0), radius 75 moves the centre to (0, 25) and the end to (60, 70).
    m_start = m_center + (m_start - m_center).normal(AcGeContext::gTol) * radius;
    m_end = m_center + (m_end - m_center).normal(AcGeContext::gTol) * radius;
    const AcGePoint2d gradeEndOld = keepStartGrade != 0 ? oldStart : oldEnd;
    const AcGeVector2d back = gradeEndOld - (keepStartGrade != 0 ? m_start : m_end);
    m_start += back;
    m_end += back;
    m_center += back;
    AcGePoint2d& other = keepStartGrade != 0 ? m_end : m_start;
    const AcGePoint2d otherOld = keepStartGrade != 0 ? oldEnd : oldStart;
    AcGePoint2d placed;
    // Fails when the new circle does not reach the other end's station; the ends and centre were
    // already moved, so all three are restored.
    if (!vdDbProfileEntityCurveCircularEdit::meetVertical(workingHalfCircle(), otherOld.x, placed))
    {
        m_start = oldStart;
        m_end = oldEnd;
        m_center = oldCenter;
        return 0;
    }
    other = placed;
    if (keepOtherPosition != 0)
    {
        const AcGeVector2d shift = otherOld - other;
        m_start += shift;
        m_end += shift;
        m_center += shift;
    }
    return 1;
}

// Moves one end along the circle to the given elevation, keeping the radius and the other end's
// grade. An elevation that misses the working half circle returns 0 before anything is changed.
int VdDbProfileEntityCurveCircular::setElevationByFixGrade(double elevation, int moveStart,
                                                           int keepMovedPosition)
{
    assertWriteEnabled();
    const int crest = isCrest();
    const AcGeCircArc2d half = workingHalfCircle();
    int count = 0;
    AcGePoint2d first;
    AcGePoint2d second;
    if (!half.intersectWith(AcGeLine2d(AcGePoint2d(0.0, elevation), AcGeVector2d::kXAxis), count, first,
                            second) ||
        count == 0)
        return 0;
    AcGePoint2d& moving = moveStart != 0 ? m_start : m_end;
    const AcGePoint2d old = moving;
    const double a0 = angleOf(old);
    if (count == 1)
    {
        moving = first;
    }
    else
    {
        const bool firstNearer = old.distanceTo(first) <= old.distanceTo(second);
        const AcGePoint2d near = firstNearer ? first : second;
        const AcGePoint2d far = firstNearer ? second : first;
        // The end is already at this elevation, so it moves to the mirrored point across the
        // centre.
        if (old == near)
        {
            moving = far;
        }
        else
        {
            moving = near;
            const double s = angleOf(m_start);
            const double e = angleOf(m_end);
            const bool clockWise = m_clockWise != 0;
            bool chooseNear = false;
            if (moveStart != 0)
            {
                // The near point is accepted if the moving end does not pass the fixed one. On a
                // clockwise crest about (0, 0) with radius 100, moving the start from (60, 80) to
                // elevation 28 past an end at (80, 60) would reach (96, 28), so (-96, 28) is
                // taken. The tests against 0.0 cover the sag's right extreme, where 0 and 2 pi are
                // the same point.
                const bool sameSide = (e > s && e > a0) || (e < s && e < a0);
                if (crest != 0)
                    chooseNear = sameSide;
                else if (!clockWise)
                    chooseNear = sameSide ? s != 0.0 : false;
                else
                    chooseNear = sameSide ? a0 != 0.0 : (a0 == 0.0 || s == 0.0);
            }
            else
            {
                const bool sameSide = (s > e && s > a0) || (s < e && s < a0);
                if (crest != 0)
                    chooseNear = sameSide;
                else if (!clockWise)
                    chooseNear = sameSide ? a0 != 0.0 : (a0 == 0.0 || e == 0.0);
                else
                    chooseNear = sameSide ? e != 0.0 : false;
            }
            moving = chooseNear ? near : far;
        }
    }
    if (keepMovedPosition != 0)
    {
        const AcGeVector2d back = old - moving;
        m_start += back;
        m_end += back;
        m_center += back;
    }
    return 1;
}

// Changes the radius about an unmoved centre and returns both ends to their old stations, so their
// elevations change. With centre (0, 0) and ends at (-60, 80) and (60, 80), radius 75 brings both
// to elevation 45.
int VdDbProfileEntityCurveCircular::setRadiusFixProj(double radius)
{
    assertWriteEnabled();
    const AcGePoint2d oldStart = m_start;
    const AcGePoint2d oldEnd = m_end;
    const int oldClockWise = m_clockWise;
    // A negative radius carries each end to the opposite side of the centre, so the direction of
    // turn is reversed as well. This must precede workingHalfCircle, which reads the new start and
    // direction.
    m_start = m_center + (m_start - m_center).normal(AcGeContext::gTol) * radius;
    m_end = m_center + (m_end - m_center).normal(AcGeContext::gTol) * radius;
    if (radius < 0.0)
        setClockWise(m_clockWise != 0 ? 0 : 1);
    const AcGeCircArc2d half = workingHalfCircle();
    AcGePoint2d start;
    AcGePoint2d end;
    // Both stations must lie on the new half circle. Otherwise the ends and direction are
    // restored; the centre was never changed.
    if (!vdDbProfileEntityCurveCircularEdit::meetVertical(half, oldStart.x, start) ||
        !vdDbProfileEntityCurveCircularEdit::meetVertical(half, oldEnd.x, end))
    {
        m_start = oldStart;
        m_end = oldEnd;
        m_clockWise = oldClockWise;
        return 0;
    }
    m_start = start;
    m_end = end;
    return 1;
}
