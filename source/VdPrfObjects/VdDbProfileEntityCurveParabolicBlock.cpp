// Editing a parabolic vertical curve under its fixing flags: the derived fixings, the six
// enable tests and the editors that change one parameter and recompute the free ones.
//
// Notation, all of the curve before the edit: g1, g2 the grades, Lp the projection length,
// (s0, z0) the start, sEnd = s0 + Lp and zEnd the end, H = zEnd - z0 the rise, and c = 1 / K =
// (g1 - g2) / Lp the curvature (K the radius). Working with c keeps equal grades (an infinite
// radius) finite. The flags: L length, R radius, S start point, E end point, GS and GE the
// grades. The end-side editors and tests mirror the curve about the vertical through its end,
// where the end becomes the start and the end grade the start grade.

#include "VdDbProfileEntityCurveParabolic.h"

#include <cmath>

namespace vdDbProfileEntityCurveParabolicBlock
{
using Curve = VdDbProfileEntityCurveParabolic;

// The six flags of a curve, by name.
struct Flags
{
    bool l, r, s, e, gs, ge;
};

// A non-zero flag value counts as fixed, so the tests below never depend on the stored number.
Flags flagsOf(const Curve& curve)
{
    return {curve.blockByType(Curve::kLengthProj) != 0, curve.blockByType(Curve::kRadius) != 0,
            curve.blockByType(Curve::kStartPoint) != 0, curve.blockByType(Curve::kEndPoint) != 0,
            curve.blockByType(Curve::kStartGrade) != 0, curve.blockByType(Curve::kEndGrade) != 0};
}

// The curve before an edit.
struct Shape
{
    double g1, g2, lp, s0, z0, sEnd, zEnd;
    // Negative when the curve ends below its start.
    double h() const { return zEnd - z0; }
    // 1 / K; needs lp != 0.
    double c() const { return (g1 - g2) / lp; }
};

// Taken before the edit, so the formulas still read the old values while the new curve is worked
// out.
Shape shapeOf(const Curve& curve)
{
    const AcGePoint2d start = curve.startStationElevation();
    const AcGePoint2d end = curve.endStationElevation();
    return {curve.startGrade(), curve.endGrade(), curve.lengthProj(), start.x, start.y, end.x, end.y};
}

Adesk::Boolean toBoolean(int value)
{
    return value != 0 ? Adesk::kTrue : Adesk::kFalse;
}
} // namespace vdDbProfileEntityCurveParabolicBlock

// Clearing a point flag later does not release what was derived from it: with both points fixed
// and then the start freed, the length stays fixed until its own flag is cleared.
void VdDbProfileEntityCurveParabolic::setBlockByType(BlockType type, int block)
{
    assertWriteEnabled();
    // The type indexes m_block directly, so a value outside 0 to 5 must stop here.
    if (type < kBlockLengthProj || type > kBlockEndGrade)
        return;
    m_block[type] = block;
    // Runs after the store, so the derived fixings win: clearing the length flag while both points
    // are fixed puts it straight back to 1.
    if (m_block[kStartPoint] != 0 && m_block[kEndPoint] != 0)
    {
        m_block[kLengthProj] = 1;
        if (m_block[kRadius] != 0)
        {
            m_block[kStartGrade] = 1;
            m_block[kEndGrade] = 1;
        }
    }
}

// The editors hand their computed curves to this gate instead of checking signs themselves. A
// radius or grade that would need a negative length is refused here, and the curve is left as it
// was.
int VdDbProfileEntityCurveParabolic::setIfValid(const AcGePoint2d& start, double startGrade, double endGrade,
                                                double lengthProj)
{
    // Written as !(lengthProj > 0.0) so that zero and negative lengths fail the same test.
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(startGrade) ||
        !std::isfinite(endGrade) || !std::isfinite(lengthProj) || !(lengthProj > 0.0))
        return 0;
    set(start, startGrade, endGrade, lengthProj);
    return 1;
}

// Mirroring exchanges the grades and reverses their signs: 0.03 and -0.02 become 0.02 and -0.03.
// The difference g1 - g2 stays 0.05, so the radius keeps its value and its flag is copied
// unexchanged.
VdDbProfileEntityCurveParabolic VdDbProfileEntityCurveParabolic::mirroredAtEnd() const
{
    assertReadEnabled();
    VdGeParabola curve = parabola();
    curve.mirrorVert(endStationElevation());
    VdDbProfileEntityCurveParabolic mirrored(curve);
    // Going through setBlockByType reapplies the derived fixings on the copy. With both points and
    // the radius fixed, copying a grade flag of 0 cannot free that grade.
    mirrored.setBlockByType(kLengthProj, m_block[kLengthProj]);
    mirrored.setBlockByType(kRadius, m_block[kRadius]);
    mirrored.setBlockByType(kStartPoint, m_block[kEndPoint]);
    mirrored.setBlockByType(kEndPoint, m_block[kStartPoint]);
    mirrored.setBlockByType(kStartGrade, m_block[kEndGrade]);
    mirrored.setBlockByType(kEndGrade, m_block[kStartGrade]);
    return mirrored;
}

// The station must be that of the end before the edit, the same vertical used for mirroring; the
// edited copy may start elsewhere. Only the shape is taken back, not the flags.
void VdDbProfileEntityCurveParabolic::setMirroredBack(const VdDbProfileEntityCurveParabolic& mirrored,
                                                      double station)
{
    VdGeParabola curve = mirrored.parabola();
    curve.mirrorVert(AcGePoint2d(station, 0.0));
    set(curve);
}

// ---------------------------------------------------------------------------------------------
// Enable tests
// ---------------------------------------------------------------------------------------------

Adesk::Boolean VdDbProfileEntityCurveParabolic::enableRadius() const
{
    using namespace vdDbProfileEntityCurveParabolicBlock;
    const Flags f = flagsOf(*this);
    if (f.r)
        return Adesk::kFalse;
    // With both grades free they absorb the new radius, even between two fixed points.
    if (!f.gs && !f.ge)
        return Adesk::kTrue;
    // K = Lp / (g1 - g2), so fixed grades and length leave no room for a new radius. With two
    // fixed points, one fixed grade already determines the other and hence the radius.
    return toBoolean(!(f.gs && f.ge && f.l) && !(f.s && f.e));
}

Adesk::Boolean VdDbProfileEntityCurveParabolic::enableLengthProj() const
{
    using namespace vdDbProfileEntityCurveParabolicBlock;
    const Flags f = flagsOf(*this);
    // Two fixed points give the length directly; both grades and the radius give it as K (g1 -
    // g2).
    return toBoolean(!f.l && !(f.s && f.e) && !(f.gs && f.ge && f.r));
}

Adesk::Boolean VdDbProfileEntityCurveParabolic::enableStartGrade() const
{
    using namespace vdDbProfileEntityCurveParabolicBlock;
    const Flags f = flagsOf(*this);
    if (f.gs)
        return Adesk::kFalse;
    // With the radius kept, the end grade and the length determine the start grade, and so do the
    // two end points.
    if (f.r)
        return toBoolean(!(f.l && f.ge) && !(f.s && f.e));
    // The rise is the mean grade times the length, so both points and the end grade leave only one
    // possible start grade.
    return toBoolean(!(f.ge && f.s && f.e));
}

Adesk::Boolean VdDbProfileEntityCurveParabolic::enableEndGrade() const
{
    return mirroredAtEnd().enableStartGrade();
}

Adesk::Boolean VdDbProfileEntityCurveParabolic::enableStartPoint() const
{
    using namespace vdDbProfileEntityCurveParabolicBlock;
    const Flags f = flagsOf(*this);
    if (f.s)
        return Adesk::kFalse;
    if (!f.e)
        return Adesk::kTrue;
    // Against a fixed end, moving the start changes the length. The grades must then absorb the
    // new rise, which needs both free, or one free and the radius free too.
    return toBoolean(!f.l && !((f.gs || f.ge) && (f.r || (f.gs && f.ge))));
}

Adesk::Boolean VdDbProfileEntityCurveParabolic::enableEndPoint() const
{
    return mirroredAtEnd().enableStartPoint();
}

// ---------------------------------------------------------------------------------------------
// Editors
// ---------------------------------------------------------------------------------------------

Adesk::Boolean VdDbProfileEntityCurveParabolic::setRadiusByBlockType(double radius)
{
    using namespace vdDbProfileEntityCurveParabolicBlock;
    assertWriteEnabled();
    const Flags f = flagsOf(*this);
    const Shape o = shapeOf(*this);
    // Zero radius and zero length are refused because both serve as divisors below.
    if (f.r || radius == 0.0 || o.lp == 0.0)
        return Adesk::kFalse;
    const AcGePoint2d start(o.s0, o.z0);
    if (!f.gs && !f.ge)
    {
        // Keeps both ends by solving (g1 + g2) Lp / 2 = H with g1 - g2 = Lp / K. For Lp = 100, H =
        // 2 and K = 2000, g2 = (4 - 5) / 200 = -0.005 and g1 = 0.045; their mean 0.02 over 100
        // gives the rise 2 again.
        const double g2 = (2.0 * o.h() - o.lp * o.lp / radius) / (2.0 * o.lp);
        return toBoolean(setIfValid(start, o.lp / radius + g2, g2, o.lp));
    }
    if (f.gs && f.ge)
    {
        if (f.l || (f.e && f.s))
            return Adesk::kFalse;
        // Fixed grades make the length follow: 0.03 to -0.02 at radius 4000 gives 200. Equal
        // grades, or a radius of the wrong sign, give no positive length and setIfValid refuses
        // them.
        const double ln = (o.g1 - o.g2) * radius;
        if (!f.e)
            return toBoolean(setIfValid(start, o.g1, o.g2, ln));
        // The start slides along the station axis and in elevation so that the fixed end stays in
        // place.
        return toBoolean(setIfValid(AcGePoint2d(o.s0 + o.lp - ln, o.zEnd - (o.g1 + o.g2) * ln / 2.0), o.g1,
                                    o.g2, ln));
    }
    if (f.e && f.s)
        return Adesk::kFalse;
    double g1 = o.g1;
    double g2 = o.g2;
    // One grade is fixed, or the branches above would have returned; the other takes the whole
    // change over the same length.
    if (f.ge)
        g1 = o.lp / radius + o.g2;
    else
        g2 = o.g1 - o.lp / radius;
    const double z0 = f.e ? o.zEnd - (g1 + g2) * o.lp / 2.0 : o.z0;
    return toBoolean(setIfValid(AcGePoint2d(o.s0, z0), g1, g2, o.lp));
}

Adesk::Boolean VdDbProfileEntityCurveParabolic::setLengthProjectionByBlockType(double lengthProj)
{
    using namespace vdDbProfileEntityCurveParabolicBlock;
    assertWriteEnabled();
    const Flags f = flagsOf(*this);
    const Shape o = shapeOf(*this);
    const double p = lengthProj;
    if (f.l || (f.e && f.s) || (f.gs && f.ge && f.r) || o.lp == 0.0 || p == 0.0)
        return Adesk::kFalse;
    // The curvature is held while the length changes, except when both grades are fixed: then the
    // radius gives way.
    const double c = o.c();
    double g1 = o.g1;
    double g2 = o.g2;
    if (!f.gs && !f.ge)
    {
        // Both grades free: the rise is held as well as the curvature. With H = 2, c = 0.0005 and
        // a new length of 200, g2 = (4 - 20) / 400 = -0.04 and g1 = 0.06, a mean of 0.01 over 200.
        g2 = (2.0 * o.h() - p * p * c) / (2.0 * p);
        g1 = p * c + g2;
    }
    else if (f.gs && !f.ge)
        g2 = o.g1 - p * c;
    else if (f.ge && !f.gs)
        g1 = p * c + o.g2;
    // With the end fixed the start moves so that the end stays.
    const AcGePoint2d start =
        f.e ? AcGePoint2d(o.s0 + o.lp - p, o.zEnd - (g1 + g2) * p / 2.0) : AcGePoint2d(o.s0, o.z0);
    return toBoolean(setIfValid(start, g1, g2, p));
}

Adesk::Boolean VdDbProfileEntityCurveParabolic::setStartGradeByBlockType(double grade)
{
    using namespace vdDbProfileEntityCurveParabolicBlock;
    assertWriteEnabled();
    const Flags f = flagsOf(*this);
    const Shape o = shapeOf(*this);
    const double g = grade;
    if (f.gs || !std::isfinite(g) || o.lp == 0.0)
        return Adesk::kFalse;
    if (f.r)
    {
        if (f.l)
        {
            if (f.ge || (f.e && f.s))
                return Adesk::kFalse;
            // Keeping the length and the radius keeps the grade change.
            const double g2 = g - (o.g1 - o.g2);
            // Start station and length stay; a fixed end is held by shifting the start elevation
            // alone.
            const double z0 = f.e ? o.zEnd - (g + g2) * o.lp / 2.0 : o.z0;
            return toBoolean(setIfValid(AcGePoint2d(o.s0, z0), g, g2, o.lp));
        }
        if (f.e && f.s)
            return Adesk::kFalse;
        // The radius is kept: the length follows the new grade change (none for equal grades).
        if (o.g1 == o.g2)
            return Adesk::kFalse;
        // Length scales with the grade change. With Lp = 100, grades 0.03 and -0.02 and a new
        // start grade of 0.08, ln = 100 * 0.10 / 0.05 = 200, and K remains 2000.
        const double ln = o.lp * (g - o.g2) / (o.g1 - o.g2);
        if (f.e)
            return toBoolean(
                setIfValid(AcGePoint2d(o.s0 + o.lp - ln, o.zEnd - (g + o.g2) * ln / 2.0), g, o.g2, ln));
        return toBoolean(setIfValid(AcGePoint2d(o.s0, o.z0), g, o.g2, ln));
    }
    // Both ends stay and the end grade balances the rise: H = 2 over 100 with a start grade of
    // 0.03 gives 0.04 - 0.03 = 0.01. The radius changes.
    if (!f.ge)
        return toBoolean(setIfValid(AcGePoint2d(o.s0, o.z0), g, 2.0 * o.h() / o.lp - g, o.lp));
    if (f.e && f.s)
        return Adesk::kFalse;
    const double z0 = f.e ? o.zEnd - (g + o.g2) * o.lp / 2.0 : o.z0;
    return toBoolean(setIfValid(AcGePoint2d(o.s0, z0), g, o.g2, o.lp));
}

Adesk::Boolean VdDbProfileEntityCurveParabolic::setEndGradeByBlockType(double grade)
{
    assertWriteEnabled();
    if (m_block[kEndGrade] != 0)
        return Adesk::kFalse;
    const double endStation = endStationElevation().x;
    VdDbProfileEntityCurveParabolic mirrored = mirroredAtEnd();
    // The grade is negated because the mirrored curve runs the other way; a refusal leaves this
    // curve untouched.
    if (mirrored.setStartGradeByBlockType(-grade) == 0)
        return Adesk::kFalse;
    setMirroredBack(mirrored, endStation);
    return Adesk::kTrue;
}

Adesk::Boolean VdDbProfileEntityCurveParabolic::setStartPointByBlockType(double station, double elevation)
{
    using namespace vdDbProfileEntityCurveParabolicBlock;
    assertWriteEnabled();
    const Flags f = flagsOf(*this);
    const Shape o = shapeOf(*this);
    // The start must stay left of the old end station, even when the end is free to move. This
    // keeps ln positive below.
    if (f.s || !(station < o.sEnd) || !std::isfinite(station) || !std::isfinite(elevation))
        return Adesk::kFalse;
    const AcGePoint2d start(station, elevation);
    // With a free end the whole curve is displaced, keeping its grades and length.
    if (!f.e)
        return toBoolean(setIfValid(start, o.g1, o.g2, o.lp));
    if (f.l)
        return Adesk::kFalse;
    const double rise = o.zEnd - elevation;
    const double ln = o.sEnd - station;
    if (!f.gs && !f.ge)
    {
        if (o.lp == 0.0)
            return Adesk::kFalse;
        const double c = o.c();
        // The same solution as for a new length, with the rise and length measured from the new
        // start to the fixed end; the radius is kept.
        const double g2 = (2.0 * rise - ln * ln * c) / (2.0 * ln);
        return toBoolean(setIfValid(start, ln * c + g2, g2, ln));
    }
    if (f.r || (f.gs && f.ge))
        return Adesk::kFalse;
    // The radius is free here, so the open grade follows from the mean grade rise / ln.
    if (f.gs)
        return toBoolean(setIfValid(start, o.g1, 2.0 * rise / ln - o.g1, ln));
    return toBoolean(setIfValid(start, 2.0 * rise / ln - o.g2, o.g2, ln));
}

Adesk::Boolean VdDbProfileEntityCurveParabolic::setEndPointByBlockType(double station, double elevation)
{
    assertWriteEnabled();
    if (m_block[kEndPoint] != 0)
        return Adesk::kFalse;
    const double endStation = endStationElevation().x;
    VdDbProfileEntityCurveParabolic mirrored = mirroredAtEnd();
    // The new station is reflected first: with the end at 100, moving it to 120 asks the mirrored
    // curve to start at 80, and mirroring back about 100 gives 120.
    if (mirrored.setStartPointByBlockType(2.0 * endStation - station, elevation) == 0)
        return Adesk::kFalse;
    setMirroredBack(mirrored, endStation);
    return Adesk::kTrue;
}

Adesk::Boolean VdDbProfileEntityCurveParabolic::setStartStationByBlockType(double station)
{
    // The single-coordinate editors pass the other coordinate unchanged to the point editor, so
    // the same fixings and limits apply.
    return setStartPointByBlockType(station, startStationElevation().y);
}

Adesk::Boolean VdDbProfileEntityCurveParabolic::setStartElevationByBlockType(double elevation)
{
    return setStartPointByBlockType(startStationElevation().x, elevation);
}

Adesk::Boolean VdDbProfileEntityCurveParabolic::setEndStationByBlockType(double station)
{
    return setEndPointByBlockType(station, endStationElevation().y);
}

Adesk::Boolean VdDbProfileEntityCurveParabolic::setEndElevationByBlockType(double elevation)
{
    return setEndPointByBlockType(endStationElevation().x, elevation);
}
