// Editing a circular vertical curve one parameter at a time under its fixing flags: the checks
// that tell whether a parameter may be edited, and the editors that choose, for every
// combination of fixings, one of the editing constructions or a plain move.

#include "VdDbProfileEntityCurveCircular.h"

#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"

namespace vdDbProfileEntityCurveCircularBlock
{
using Curve = VdDbProfileEntityCurveCircular;

// The six fixing flags, named as the editing rules name them: projection length, radius,
// start point, end point, start grade, end grade.
struct Fixings
{
    // The order of these members matters: fixings() fills them by position and the checks and
    // editors unpack them by position, so two swapped flags would still compile and pick the wrong
    // case.
    bool L, R, S, E, gS, gE;
};

Fixings fixings(const Curve& curve)
{
    return {curve.blockByType(Curve::kBlockLengthProj) != 0, curve.blockByType(Curve::kBlockRadius) != 0,
            curve.blockByType(Curve::kBlockStartPoint) != 0, curve.blockByType(Curve::kBlockEndPoint) != 0,
            curve.blockByType(Curve::kBlockStartGrade) != 0, curve.blockByType(Curve::kBlockEndGrade) != 0};
}

// Where the end tangents meet: the lines through the ends perpendicular to their radii; false
// when they are parallel.
bool tangentCorner(const AcGePoint2d& start, const AcGePoint2d& end, const AcGePoint2d& center,
                   AcGePoint2d& corner)
{
    // A radius turned by 90 degrees gives the tangent direction. With centre (0, 0), start (-3, 4)
    // and end (3, 4) the tangents have slopes 3/4 and -3/4 and meet at (0, 6.25). The two ends of
    // a half circle have parallel tangents and no corner.
    const AcGeLine2d atStart(start, (start - center).perpVector());
    const AcGeLine2d atEnd(end, (end - center).perpVector());
    return atStart.intersectWith(atEnd, corner, AcGeContext::gTol);
}
} // namespace vdDbProfileEntityCurveCircularBlock

// ---------------------------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------------------------


int VdDbProfileEntityCurveCircular::enableStartStation() const
{
    assertReadEnabled();
    const auto [L, R, S, E, gS, gE] = vdDbProfileEntityCurveCircularBlock::fixings(*this);
    // Apart from its own fixing, the start station is settled by a fixed end together with the
    // length, or together with the radius and both grades. setStartStationByBlockType() turns away
    // the same cases, so the two have to change together.
    return !(S || (E && L) || (E && R && gS && gE)) ? 1 : 0;
}

int VdDbProfileEntityCurveCircular::enableEndStation() const
{
    assertReadEnabled();
    const auto [L, R, S, E, gS, gE] = vdDbProfileEntityCurveCircularBlock::fixings(*this);
    return !(E || (S && L) || (S && R && gS && gE)) ? 1 : 0;
}

int VdDbProfileEntityCurveCircular::enableStartElevation() const
{
    assertReadEnabled();
    const auto [L, R, S, E, gS, gE] = vdDbProfileEntityCurveCircularBlock::fixings(*this);
    // With both grades fixed the check accepts only a shift of the whole arc, which needs a fixed
    // radius and a free end. So gS, gE and R with E free give 1, and adding E gives 0.
    return !(S || (E && L && R) || (gS && gE && !(R && !E))) ? 1 : 0;
}

int VdDbProfileEntityCurveCircular::enableEndElevation() const
{
    assertReadEnabled();
    const auto [L, R, S, E, gS, gE] = vdDbProfileEntityCurveCircularBlock::fixings(*this);
    return !(E || (S && L && R) || (gS && gE && !(R && !S))) ? 1 : 0;
}

int VdDbProfileEntityCurveCircular::enableStartGrade() const
{
    assertReadEnabled();
    const auto [L, R, S, E, gS, gE] = vdDbProfileEntityCurveCircularBlock::fixings(*this);
    // The last case is settled because the end grade and the radius place the centre relative to
    // the end, and the length then picks the start on that circle.
    return !(gS || (S && E && gE) || (S && E && R) || (L && R && gE)) ? 1 : 0;
}

int VdDbProfileEntityCurveCircular::enableEndGrade() const
{
    assertReadEnabled();
    const auto [L, R, S, E, gS, gE] = vdDbProfileEntityCurveCircularBlock::fixings(*this);
    return !(gE || (S && E && gS) || (S && E && R) || (L && R && gS)) ? 1 : 0;
}

int VdDbProfileEntityCurveCircular::enableLengthProj() const
{
    assertReadEnabled();
    const auto [L, R, S, E, gS, gE] = vdDbProfileEntityCurveCircularBlock::fixings(*this);
    // The projection length of an arc is its radius times the difference of the sines of its two
    // slope angles, so the radius with both grades settles it. enableRadius() uses the same
    // relation solved for the radius.
    return !(L || (S && E) || (R && gS && gE)) ? 1 : 0;
}

int VdDbProfileEntityCurveCircular::enableRadius() const
{
    assertReadEnabled();
    const auto [L, R, S, E, gS, gE] = vdDbProfileEntityCurveCircularBlock::fixings(*this);
    return !(R || (S && E && gS) || (S && E && gE) || (L && gS && gE)) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Editors
// ---------------------------------------------------------------------------------------------

namespace vdDbProfileEntityCurveCircularBlock
{
// The stored geometry of a curve, to put back after an invalid result.
struct Snapshot
{
    // The points are stored as start, end, centre, while the set() call that restores them takes
    // start, centre, end and then the direction, so the order changes at each restore.
    AcGePoint2d start, end, center;
    int clockWise;
};
} // namespace vdDbProfileEntityCurveCircularBlock

// The cases run from the freest to the most bound. With nothing fixed the arc is rebuilt through
// its old middle point; with the length free, the radius and grades pick a construction; what
// remains can only be shifted as a whole. A refused edit returns 0.
int VdDbProfileEntityCurveCircular::setStartStationByBlockType(double x)
{
    assertWriteEnabled();
    const auto [L, R, S, E, gS, gE] = vdDbProfileEntityCurveCircularBlock::fixings(*this);
    if (S)
        return 0;
    const AcGePoint2d start(x, m_start.y);
    if (!E && !gS && !gE && !L && !R)
        return setThroughMiddleOrKeep(start, middlePoint(), m_end);
    // The sign depends on which end has the larger station. With the start at 100, the end at 160
    // and x = 110 the length goes from 60 to 50; with the start at 160, the end at 100 and x = 150
    // it also becomes 50.
    if (!L)
    {
        // The projection length once the start is at x.
        const double length = m_end.x > m_start.x ? lengthProj() - x + m_start.x : lengthProj() + x - m_start.x;
        if (!R && !gS && !gE)
            return setStartStationElevation(start);
        // The last argument tells set() which end the grade belongs to: 1 goes with the start
        // grade, 0 with the end grade.
        if (!R && gS && !gE)
            return set(start, m_end, startGrade(), 1);
        if (!R && !gS && gE)
            return set(start, m_end, endGrade(), 0);
        if (R && !gS)
            return setProjectionLengthByGradeFixRadius(length, 0, 0);
        if (R && gS && !gE)
            return setProjectionLengthByGradeFixRadius(length, 1, 1);
        if (!R && gS && gE)
            return setCurveByFixPrjGrade(length, startGrade(), 1, 1);
    }
    if (E)
        return 0;
    // Reached with the length fixed, or with the radius and both grades fixed. A shift changes
    // none of these, but it moves the end too, which is why a fixed end is turned away first.
    translate(AcGeVector2d(x - m_start.x, 0.0));
    return 1;
}

int VdDbProfileEntityCurveCircular::setEndStationByBlockType(double x)
{
    assertWriteEnabled();
    const auto [L, R, S, E, gS, gE] = vdDbProfileEntityCurveCircularBlock::fixings(*this);
    if (E)
        return 0;
    const AcGePoint2d end(x, m_end.y);
    if (!S && !gS && !gE && !L && !R)
        return setThroughMiddleOrKeep(m_start, middlePoint(), end);
    if (!L)
    {
        const double length = m_end.x > m_start.x ? lengthProj() + x - m_end.x : lengthProj() - x + m_end.x;
        if (!R && !gS && !gE)
            return setEndStationElevation(end);
        if (!R && !gS && gE)
            return set(m_start, end, endGrade(), 0);
        if (!R && gS && !gE)
            return set(m_start, end, startGrade(), 1);
        if (R && !gE)
            return setProjectionLengthByGradeFixRadius(length, 1, 0);
        if (R && gE && !gS)
            return setProjectionLengthByGradeFixRadius(length, 0, 1);
        if (!R && gS && gE)
            return setCurveByFixPrjGrade(length, endGrade(), 0, 1);
    }
    if (S)
        return 0;
    translate(AcGeVector2d(x - m_end.x, 0.0));
    return 1;
}

int VdDbProfileEntityCurveCircular::setStartElevationByBlockType(double y)
{
    assertWriteEnabled();
    const auto [L, R, S, E, gS, gE] = vdDbProfileEntityCurveCircularBlock::fixings(*this);
    if (S)
        return 0;
    const AcGePoint2d start(m_start.x, y);
    if (!E && !gS && !gE && !L && !R)
        return setThroughMiddleOrKeep(start, middlePoint(), m_end);
    // The length flag is not looked at in this block, because the start keeps its station and the
    // projection length therefore stays as it was.
    if (!R)
    {
        if (!gS && !gE)
            return setStartStationElevation(start);
        if (gS && !gE)
            return set(start, m_end, startGrade(), 1);
        if (!gS && gE)
            return set(start, m_end, endGrade(), 0);
        // Both grades fixed and the radius free: nothing to change.
        return 1;
    }
    if (!gS && !L)
        return setElevationByFixGrade(y, 1, 0);
    // The end slides to the mirrored height and the arc is moved back onto the end, which
    // brings the start to y with its grade unchanged.
    if (gS && !gE && !L)
        return setElevationByFixGrade(m_end.y + m_start.y - y, 0, 1);
    if (E)
        return 0;
    translate(AcGeVector2d(0.0, y - m_start.y));
    return 1;
}

int VdDbProfileEntityCurveCircular::setEndElevationByBlockType(double y)
{
    assertWriteEnabled();
    const auto [L, R, S, E, gS, gE] = vdDbProfileEntityCurveCircularBlock::fixings(*this);
    if (E)
        return 0;
    const AcGePoint2d end(m_end.x, y);
    if (!S && !gS && !gE && !L && !R)
        return setThroughMiddleOrKeep(m_start, middlePoint(), end);
    if (!R)
    {
        if (!gS && !gE)
            return setEndStationElevation(end);
        if (gS && !gE)
            return set(m_start, end, startGrade(), 1);
        if (!gS && gE)
            return set(m_start, end, endGrade(), 0);
        return 1;
    }
    if (!gE && !L)
        return setElevationByFixGrade(y, 0, 0);
    // The start editor's mirrored move with the ends exchanged: with start 10, end 14 and y = 17
    // the start is sent to 7, and raising the arc by 3 to bring the start back leaves the end at
    // 17.
    if (gE && !gS && !L)
        return setElevationByFixGrade(m_start.y + m_end.y - y, 1, 1);
    if (S)
        return 0;
    translate(AcGeVector2d(0.0, y - m_end.y));
    return 1;
}

int VdDbProfileEntityCurveCircular::setStartGradeByBlockType(double g)
{
    assertWriteEnabled();
    const auto [L, R, S, E, gS, gE] = vdDbProfileEntityCurveCircularBlock::fixings(*this);
    if (gS)
        return 0;
    if (!gE && !R && S && E)
    {
        // Both points stay: the arc through them with the grade, or the old arc when that one
        // is no profile curve.
        const vdDbProfileEntityCurveCircularBlock::Snapshot old{m_start, m_end, m_center, m_clockWise};
        set(m_start, m_end, g, 1);
        // set() writes over the stored arc before the result can be judged, so the copy is needed
        // to go back. The editor returns 1 whichever arc is kept.
        if (isCurveEnable() == 0)
            set(old.start, old.center, old.end, old.clockWise);
        return 1;
    }
    // With the length and the other grade fixed, the new grade settles the radius too, so the arc
    // is rebuilt from these three. If both points are fixed as well, nothing is free, and
    // enableStartGrade() refuses the case below.
    if (L && gE && !R && !(S && E))
        return setCurveByFixPrjGrade(lengthProj(), g, 1, E ? 1 : 0);
    if (enableStartGrade() != 0)
        return rotateByGrade(g, 1, L ? 1 : 0, E ? 1 : 0, gE ? 1 : 0);
    return 0;
}

int VdDbProfileEntityCurveCircular::setEndGradeByBlockType(double g)
{
    assertWriteEnabled();
    const auto [L, R, S, E, gS, gE] = vdDbProfileEntityCurveCircularBlock::fixings(*this);
    if (gE)
        return 0;
    if (!gS && !R && S && E)
    {
        const vdDbProfileEntityCurveCircularBlock::Snapshot old{m_start, m_end, m_center, m_clockWise};
        set(m_start, m_end, g, 0);
        if (isCurveEnable() == 0)
            set(old.start, old.center, old.end, old.clockWise);
        return 1;
    }
    if (L && gS && !R && !(S && E))
        return setCurveByFixPrjGrade(lengthProj(), g, 0, S ? 1 : 0);
    if (enableEndGrade() != 0)
        return rotateByGrade(g, 0, L ? 1 : 0, S ? 1 : 0, gS ? 1 : 0);
    return 0;
}

int VdDbProfileEntityCurveCircular::setRadiusByBlockType(double r)
{
    assertWriteEnabled();
    const auto [L, R, S, E, gS, gE] = vdDbProfileEntityCurveCircularBlock::fixings(*this);
    if (R)
        return 0;
    if (L && !S && !E && !gS && !gE)
        return setRadiusFixProj(r);
    if (!S && !E && !L)
    {
        // The corner is taken before the ends move, since the tangents are read from the stored
        // points. Moving along the radii keeps both grades, and the shift puts the corner back:
        // about (0, 0), radius 5 with ends (-3, 4) and (3, 4) has it at (0, 6.25), radius 10 at
        // (0, 12.5), so the arc moves down by 6.25. Without a corner the arc stays on its centre.
        AcGePoint2d corner;
        const bool hasCorner = vdDbProfileEntityCurveCircularBlock::tangentCorner(m_start, m_end, m_center, corner);
        moveEndsRadially(r);
        AcGePoint2d moved;
        if (hasCorner && vdDbProfileEntityCurveCircularBlock::tangentCorner(m_start, m_end, m_center, moved))
            translate(corner - moved);
        return 1;
    }
    if (S && E && !gS && !gE)
    {
        const vdDbProfileEntityCurveCircularBlock::Snapshot old{m_start, m_end, m_center, m_clockWise};
        const int done = set(m_start, m_end, m_clockWise, r);
        if (isCurveEnable() == 0)
        {
            set(old.start, old.center, old.end, old.clockWise);
            return 0;
        }
        return done;
    }
    if (S && L && !E && !gS && !gE)
    {
        // The start is copied first because the construction works on the stored points. The shift
        // by the difference brings it back without touching the new radius or the length.
        const AcGePoint2d start = m_start;
        if (setRadiusFixProj(r) == 0)
            return 0;
        translate(start - m_start);
        return 1;
    }
    if (E && L && !S && !gS && !gE)
    {
        const AcGePoint2d end = m_end;
        if (setRadiusFixProj(r) == 0)
            return 0;
        translate(end - m_end);
        return 1;
    }
    if (S && !E && !L)
    {
        const AcGePoint2d start = m_start;
        moveEndsRadially(r);
        translate(start - m_start);
        return 1;
    }
    if (E && !S && !L)
    {
        const AcGePoint2d end = m_end;
        moveEndsRadially(r);
        translate(end - m_end);
        return 1;
    }
    if (L && gS && !E && !gE)
        return setRadiusByGradeFixLength(r, 1, 0);
    if (L && gE && !S && !gS)
        return setRadiusByGradeFixLength(r, 0, 0);
    if (L && gS && E && !S && !gE)
        return setRadiusByGradeFixLength(r, 1, 1);
    if (L && gE && S && !E && !gS)
        return setRadiusByGradeFixLength(r, 0, 1);
    // Only settled radii get here: two fixed points with a fixed grade, or a fixed length with
    // both grades. enableRadius() refuses the same cases.
    return 0;
}

int VdDbProfileEntityCurveCircular::setLengthProjectionByBlockType(double l)
{
    assertWriteEnabled();
    const auto [L, R, S, E, gS, gE] = vdDbProfileEntityCurveCircularBlock::fixings(*this);
    if (L)
        return 0;
    const double length = lengthProj();
    // A curve without projection length has no scale to change it by.
    if (length == 0.0)
        return 0;
    // Scaling the arc by k multiplies the length by k and keeps both grades, but it changes the
    // radius too, so it is used only where R is free. u leads from the chord's midpoint to the
    // start, w to the middle of the arc.
    const double k = l / length;
    const AcGePoint2d m = m_start + (m_end - m_start) / 2.0;
    const AcGeVector2d u = m_start - m;
    const AcGeVector2d w = middlePoint() - m;
    if (!S && !E)
    {
        if (!R)
        {
            // With both ends free the arc is scaled about the chord's midpoint: for ends (0, 0)
            // and (60, 0) and l = 90, k is 1.5 and the ends become (-15, 0) and (75, 0). The shift
            // then returns the tangent corner to its place.
            AcGePoint2d corner;
            const bool hasCorner =
                vdDbProfileEntityCurveCircularBlock::tangentCorner(m_start, m_end, m_center, corner);
            set(m + u * k, m + w * k, m - u * k);
            AcGePoint2d moved;
            if (hasCorner && vdDbProfileEntityCurveCircularBlock::tangentCorner(m_start, m_end, m_center, moved))
                translate(corner - moved);
            return 1;
        }
        if (!gS && !gE)
            return setProjectionLengthByFixRadius(l, 0, 0);
        if (gS && !gE)
            return setProjectionLengthByGradeFixRadius(l, 1, 0);
        if (gE && !gS)
            return setProjectionLengthByGradeFixRadius(l, 0, 0);
        return 0;
    }
    if (S && !E)
    {
        // For ends (0, 0) and (60, 0) and k = 1.5, u is (-30, 0): the end goes to 60 + 30 = 90 and
        // the chord's midpoint from 30 to 45, while the start stays.
        if (!R)
        {
            // The arc scaled by k about the start point.
            set(m_start, m + u * (1.0 - k) + w * k, m_end + u * (2.0 * (1.0 - k)));
            return 1;
        }
        if (!gS && !gE)
            return setProjectionLengthByFixRadius(l, 1, 0);
        if (gS && !gE)
            return setProjectionLengthByGradeFixRadius(l, 1, 0);
        if (gE && !gS)
            return setProjectionLengthByGradeFixRadius(l, 0, 1);
        return 0;
    }
    if (E && !S)
    {
        if (!R)
        {
            // The arc scaled by k about the end point.
            set(m_start + u * (2.0 * (k - 1.0)), m + u * (k - 1.0) + w * k, m_end);
            return 1;
        }
        if (!gS && !gE)
            return setProjectionLengthByFixRadius(l, 0, 1);
        if (gS && !gE)
            return setProjectionLengthByGradeFixRadius(l, 1, 1);
        if (gE && !gS)
            return setProjectionLengthByGradeFixRadius(l, 0, 0);
        return 0;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Helpers of the editors
// ---------------------------------------------------------------------------------------------

int VdDbProfileEntityCurveCircular::setThroughMiddleOrKeep(const AcGePoint2d& start, const AcGePoint2d& through,
                                                           const AcGePoint2d& end)
{
    const vdDbProfileEntityCurveCircularBlock::Snapshot old{m_start, m_end, m_center, m_clockWise};
    set(start, through, end);
    if (isCurveEnable() != 0)
        return 1;
    set(old.start, old.center, old.end, old.clockWise);
    return 0;
}

void VdDbProfileEntityCurveCircular::translate(const AcGeVector2d& offset)
{
    // Moving all three points by the same amount keeps the radius, grades and projection length.
    // There is no write check here, so callers make it first, as the editors do.
    m_start += offset;
    m_end += offset;
    m_center += offset;
}

void VdDbProfileEntityCurveCircular::moveEndsRadially(double r)
{
    // Only the distance from the centre changes, not the direction, so the tangents at both ends
    // keep their slopes. With the centre at (0, 0) and r = 10, a start at (-3, 4) goes to (-6, 8).
    // Callers that need a fixed end shift the arc afterwards.
    m_start = m_center + (m_start - m_center).normal(AcGeContext::gTol) * r;
    m_end = m_center + (m_end - m_center).normal(AcGeContext::gTol) * r;
    // On the other side of the centre the same arc runs the other way round.
    if (r < 0.0)
        setClockWise(m_clockWise != 0 ? 0 : 1);
}
