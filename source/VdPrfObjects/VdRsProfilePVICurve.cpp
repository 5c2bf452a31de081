// The vertical curve at a PVI: its computation between the neighbours, its definition with
// rollback, refitting through a picked point, and the points, lengths and elements it reports.

#include "VdRsProfilePVI.h"

#include "VdDbProfile.h"
#include "VdGeFillet.h"
#include "VdRsEntityCurve.h"

#include "ge/AcGeContext.h"
#include "ge/AcGeInterval.h"

#include <algorithm>
#include <cmath>

namespace vdRsProfilePVICurve
{
// Start and end of a curve closer than this make it degenerate: it contributes its PVI point.
constexpr double kDegenerate = 1e-10;
// Shared sentinel. curveExtremumPoint starts from it to notice that neither half of an asymmetric
// curve supplied a point, and curveCenter returns it when there is no curve. A caller has to
// compare against it before using the coordinates.
const AcGePoint2d kUndefinedPoint(-1e20, -1e20);

// The comparison is inclusive, so coinciding ends count as degenerate. The placeholder arc that
// resetCurve stores has equal start and end angles, so it falls under this test and the curve
// point methods answer with the PVI point instead.
bool isDegenerate(const AcGePoint2d& start, const AcGePoint2d& end)
{
    return start.distanceTo(end) <= kDegenerate;
}

// The parabola's radius from its grade change: projection length over grade difference, with
// its sign (negative for a sag); 1e20 for equal grades.
double signedRadius(const VdGeParabola& parabola)
{
    // With grades 0.02 in and -0.03 out over a projection of 100 the change is 0.05 and the radius
    // 2000; with the grades swapped it is -2000. The exact test for zero below keeps the division
    // defined.
    const double change = parabola.gradeIn() - parabola.gradeOut();
    return change == 0.0 ? 1e20 : parabola.lengthProj() / change;
}

// Whether the station lies between the two ends (either order); an undefined point (-1e20) or a
// NaN never does.
bool isWithinStations(double station, double end1, double end2)
{
    return station >= std::min(end1, end2) && station <= std::max(end1, end2);
}

// The parabola's zero-grade point when it lies within its own span, else nothing.
bool topWithinSpan(const VdGeParabola& parabola, AcGePoint2d& top)
{
    // The point is written before the test, so it holds the vertex even when the answer is false.
    // Callers must go by the return value, not by the content of top.
    top = parabola.topPoint();
    return isWithinStations(top.x, parabola.basePoint().x, parabola.endPoint().x);
}
} // namespace vdRsProfilePVICurve

// Const because it changes the owning profile, not this PVI. A PVI without an owner can still be
// calculated; the notice is then skipped.
void VdRsProfilePVI::markRecalculated() const
{
    if (VdDbProfile* profile = ownerProfile(); profile != nullptr)
        profile->setRecalcualted(1);
}

// Replaces all four stored geometries by placeholders but leaves the curve type, the condition and
// the conditional values alone. A later calculate() can therefore rebuild the curve from the
// definition.
int VdRsProfilePVI::resetCurve()
{
    assertWriteEnabled();
    m_curveCircular = AcGeCircArc2d(AcGePoint2d::kOrigin, 1.0, 0.0, 0.0, AcGeVector2d::kXAxis, false);
    m_curveParabolic = VdGeParabola(AcGePoint2d::kOrigin, 0.0, 0.0, 0.0);
    m_curveAsymmetric1 = m_curveParabolic;
    m_curveAsymmetric2 = m_curveParabolic;
    return 1;
}

// Rebuilds the geometry of the current type from the conditional values, so type, condition and
// values must be stored before the call. Having no curve counts as success. On failure it returns
// 0 and the profile is not marked, and it undoes nothing itself: the setters that call it take a
// copy first.
int VdRsProfilePVI::calculate()
{
    assertWriteEnabled();
    int done = 0;
    switch (m_nCurveType)
    {
    case kCurveNone:
        done = 1;
        break;
    case kCurveCircular:
        done = calculateCurveCircular();
        break;
    case kCurveParabolic:
        done = calculateCurveParabolic();
        break;
    case kCurveAsymmetric:
        done = calculateCurveAsymmetric();
        break;
    default:
        return 0;
    }
    if (done == 0)
        return 0;
    markRecalculated();
    return 1;
}

// Gives the stretches of the two tangents that the neighbouring curves leave free: from the end of
// the previous curve to this PVI, and from here to the start of the next curve. A neighbour
// without a curve answers with its own PVI point, so the whole tangent is available. Both
// neighbours are dereferenced unchecked; the callers test them first.
void VdRsProfilePVI::curveLines(AcGeLineSeg2d& line1, AcGeLineSeg2d& line2) const
{
    const AcGePoint2d here(m_dStation, m_dElevation);
    line1.set(m_pPrevPVI->curveEndPoint(), here);
    line2.set(here, m_pNextPVI->curveStartPoint());
}

// Fits the arc into the same free tangent stretches that curveLines describes, passed here as
// three points. The result goes straight into m_curveCircular, and the return value is reduced to
// 1 or 0.
int VdRsProfilePVI::calculateCurveCircular()
{
    assertWriteEnabled();
    if (m_nCurveType != kCurveCircular || m_pPrevPVI == nullptr || m_pNextPVI == nullptr)
        return 0;
    const double gIn = gradeIn(0);
    const double gOut = gradeOut(0);
    // Equal grades leave no corner to round. They would also make the difference of sines in the
    // length case zero, and the radius is divided by it.
    if (gIn == gOut)
        return 0;
    const AcGePoint2d start = m_pPrevPVI->curveEndPoint();
    const AcGePoint2d here(m_dStation, m_dElevation);
    const AcGePoint2d end = m_pNextPVI->curveStartPoint();
    switch (m_nCurveCondition)
    {
    case kConditionRadius:
        // A radius refitted from a parabolic sag carries a sign; the arc takes its size.
        return VdGeFillet::math_fillet_TT_arc_radius(start, here, end, std::abs(m_dConditionalRadius),
                                                     m_curveCircular, nullptr) != 0
                   ? 1
                   : 0;
    case kConditionThroughPoint:
        return VdGeFillet::math_fillet_TT_arc_point_on(start, here, end, m_conditionalThroughPoint,
                                                       m_curveCircular, nullptr) != 0
                   ? 1
                   : 0;
    case kConditionLengthProjection:
    {
        // The horizontal projection of an arc between two tangent directions is R times the
        // difference of the sines of their angles.
        const double sines = std::abs(gIn / std::sqrt(1.0 + gIn * gIn) - gOut / std::sqrt(1.0 + gOut * gOut));
        // With grades 0.75 and -0.75 the sines are 0.6 and -0.6, so they differ by 1.2, and a
        // projection of 120 gives a radius of 100.
        const double radius = m_dConditionalLengthProjection / sines;
        return VdGeFillet::math_fillet_TT_arc_radius(start, here, end, radius, m_curveCircular, nullptr) != 0
                   ? 1
                   : 0;
    }
    default:
        return 0;
    }
}

int VdRsProfilePVI::calculateCurveParabolic()
{
    assertWriteEnabled();
    if (m_nCurveType != kCurveParabolic || m_pPrevPVI == nullptr || m_pNextPVI == nullptr)
        return 0;
    // Without a change of grade there is nothing for a parabola to spread over its length, so this
    // is reported as a failure and a calling setter rolls back.
    if (gradeIn(0) == gradeOut(0))
        return 0;
    AcGeLineSeg2d line1;
    AcGeLineSeg2d line2;
    curveLines(line1, line2);
    switch (m_nCurveCondition)
    {
    case kConditionLengthProjection:
        return VdGeParabola::fillet_TT_LenProj(line1, line2, m_dConditionalLengthProjection,
                                               m_curveParabolic) != 0
                   ? 1
                   : 0;
    case kConditionRadius:
        // The radius is passed with its sign, unlike in the circular case. A refit stores the
        // value from signedRadius, which is negative for a sag, and it has to arrive here
        // unchanged.
        return VdGeParabola::fillet_TT_Radius(line1, line2, m_dConditionalRadius, m_curveParabolic) != 0 ? 1
                                                                                                         : 0;
    case kConditionThroughPoint:
        return VdGeParabola::fillet_TT_PointOn(line1, line2, m_conditionalThroughPoint, m_curveParabolic) != 0
                   ? 1
                   : 0;
    default:
        return 0;
    }
}

// Builds two parabolas in one call from two projection lengths and a mid shift. Both results
// belong together: the curve starts on the first and ends on the second, so neither may be
// replaced alone.
int VdRsProfilePVI::calculateCurveAsymmetric()
{
    assertWriteEnabled();
    if (m_nCurveType != kCurveAsymmetric || m_pPrevPVI == nullptr || m_pNextPVI == nullptr)
        return 0;
    // No radius or through point can define this type. setCurveTyped refuses such a combination
    // beforehand, and this test covers a condition that was stored in another way.
    if (gradeIn(0) == gradeOut(0) || m_nCurveCondition != kConditionLengthProjection)
        return 0;
    AcGeLineSeg2d line1;
    AcGeLineSeg2d line2;
    curveLines(line1, line2);
    return VdGeParabola::fillet_Asymmetrical_TT_LenProjMidShift(
               line1, line2, m_dConditionalAsymmetricLengthProjection1,
               m_dConditionalAsymmetricLengthProjection2, m_dConditionalAsymmetricMidShift,
               m_curveAsymmetric1, m_curveAsymmetric2, 0, 0) != 0
               ? 1
               : 0;
}

// ---------------------------------------------------------------------------------------------
// Defining the curve

int VdRsProfilePVI::setCurve(CurveType type, CurveCondition condition, double value1, double value2,
                             double value3)
{
    assertWriteEnabled();
    // These must be taken before resetCurve. The copy that setCurveTyped makes for its own
    // rollback comes after the reset, so it cannot bring back the geometry from before it.
    const AcGeCircArc2d circular = m_curveCircular;
    const VdGeParabola parabolic = m_curveParabolic;
    const VdGeParabola asymmetric1 = m_curveAsymmetric1;
    const VdGeParabola asymmetric2 = m_curveAsymmetric2;
    resetCurve();
    int done = 0;
    switch (type)
    {
    case kCurveNone:
        // Removing the curve cannot fail, so there is no rollback. The condition and the
        // conditional values stay stored, and the geometry stays in its reset state. calculate()
        // is not involved, hence the explicit mark.
        m_nCurveType = kCurveNone;
        markRecalculated();
        return 1;
    case kCurveCircular:
        done = setCurveCircular(condition, value1, value2);
        break;
    case kCurveParabolic:
        done = setCurveParabolic(condition, value1, value2);
        break;
    case kCurveAsymmetric:
        done = setCurveAsymmetric(condition, value1, value2, value3);
        break;
    default:
        break;
    }
    if (done != 0)
        return 1;
    // Reached after a failed setter or an unknown type. The setter has already put back the
    // definition; this puts back the geometry that belonged to it.
    m_curveCircular = circular;
    m_curveParabolic = parabolic;
    m_curveAsymmetric1 = asymmetric1;
    m_curveAsymmetric2 = asymmetric2;
    return 0;
}

// Copies the definition of the other curve, not its geometry: the curve is calculated anew between
// this PVI's own neighbours and may fail there even though the other one exists. The values are
// read into locals before anything changes, so other may be this same PVI.
int VdRsProfilePVI::setCurve(const VdRsProfilePVI& other)
{
    const CurveType type = other.curveType();
    const CurveCondition condition = other.curveCondition();
    // Slots that the condition does not use keep -1e20. With a radius condition, for instance,
    // only the first slot is filled, and setCurveTyped reads only that one.
    double values[3] = {-1e20, -1e20, -1e20};
    if (type == kCurveCircular || type == kCurveParabolic)
    {
        if (condition == kConditionLengthProjection)
        {
            values[0] = other.curveConditionalLengthProjection();
        }
        else if (condition == kConditionRadius)
        {
            values[0] = other.curveConditionalRadius();
        }
        else if (condition == kConditionThroughPoint)
        {
            const AcGePoint2d through = other.curveConditionalThroughPoint();
            // A through point travels in two slots, station first and elevation second;
            // setCurveTyped puts them together again in that order.
            values[0] = through.x;
            values[1] = through.y;
        }
    }
    else if (type == kCurveAsymmetric && condition == kConditionLengthProjection)
    {
        values[0] = other.curveConditionalAsymmetricLengthProjection1();
        values[1] = other.curveConditionalAsymmetricLengthProjection2();
        values[2] = other.curveConditionalAsymmetricMidShift();
    }
    return setCurve(type, condition, values[0], values[1], values[2]);
}

// Common path of the three typed setters: check, copy, store, calculate, and roll back on failure.
// value1 is a length, a radius or a station according to the condition; value2 is the elevation of
// a through point or the second asymmetric length; value3 is the mid shift of an asymmetric curve.
int VdRsProfilePVI::setCurveTyped(CurveType type, CurveCondition condition, double value1, double value2,
                                  double value3)
{
    assertWriteEnabled();
    // Both refusals come before the copy and the first assignment, so an unsuitable condition
    // leaves the PVI untouched.
    if (condition != kConditionLengthProjection && condition != kConditionRadius &&
        condition != kConditionThroughPoint)
        return 0;
    if (type == kCurveAsymmetric && condition != kConditionLengthProjection)
        return 0;
    // Has to be taken before any conditional value is overwritten, since it is what a failed
    // calculation is rolled back to.
    const VdRsProfilePVI copy(*this);
    if (type == kCurveAsymmetric)
    {
        m_dConditionalAsymmetricLengthProjection1 = value1;
        m_dConditionalAsymmetricLengthProjection2 = value2;
        m_dConditionalAsymmetricMidShift = value3;
    }
    else if (condition == kConditionRadius)
    {
        m_dConditionalRadius = value1;
    }
    else if (condition == kConditionThroughPoint)
    {
        m_conditionalThroughPoint.set(value1, value2);
    }
    else
    {
        m_dConditionalLengthProjection = value1;
    }
    // Type and condition must be in place before calculate(), which picks its branch by the type
    // and then by the condition.
    m_nCurveType = type;
    m_nCurveCondition = condition;
    if (calculate() != 0)
        return 1;
    *this = copy;
    // Rebuilds the curve from the restored definition, because the failed attempt may have written
    // to the geometry. Its result is ignored: the new definition was refused either way, and 0 is
    // returned.
    calculate();
    return 0;
}

// value2 counts only for a through point, where it is the elevation. The 0.0 fills the third slot,
// which is read for asymmetric curves alone.
int VdRsProfilePVI::setCurveCircular(CurveCondition condition, double value1, double value2)
{
    return setCurveTyped(kCurveCircular, condition, value1, value2, 0.0);
}

int VdRsProfilePVI::setCurveParabolic(CurveCondition condition, double value1, double value2)
{
    return setCurveTyped(kCurveParabolic, condition, value1, value2, 0.0);
}

int VdRsProfilePVI::setCurveAsymmetric(CurveCondition condition, double lengthProjection1,
                                       double lengthProjection2, double midShift)
{
    return setCurveTyped(kCurveAsymmetric, condition, lengthProjection1, lengthProjection2, midShift);
}

// Stores the length without switching the condition. If the curve is defined by a radius or a
// through point, the new length is kept but does not shape the curve, as calculate() reads the
// value of the active condition.
int VdRsProfilePVI::setCurveConditionalLengthProjection(double length)
{
    assertWriteEnabled();
    if (m_nCurveType == kCurveAsymmetric)
        return 0;
    const VdRsProfilePVI copy(*this);
    m_dConditionalLengthProjection = length;
    if (calculate() != 0)
        return 1;
    *this = copy;
    calculate();
    return 0;
}

// A radius can define a circular or a parabolic curve, so the other types are refused before
// anything is copied. As with the length, the active condition stays as it is.
int VdRsProfilePVI::setCurveConditionalRadius(double radius)
{
    assertWriteEnabled();
    if (m_nCurveType == kCurveNone || m_nCurveType == kCurveAsymmetric)
        return 0;
    const VdRsProfilePVI copy(*this);
    m_dConditionalRadius = radius;
    if (calculate() != 0)
        return 1;
    *this = copy;
    calculate();
    return 0;
}

// The point is stored as given and not moved onto the curve. If the condition is a through point
// and no curve between the tangents can be fitted to it, the old point and curve come back.
int VdRsProfilePVI::setCurveConditionalThroughPoint(const AcGePoint2d& point)
{
    assertWriteEnabled();
    if (m_nCurveType == kCurveNone || m_nCurveType == kCurveAsymmetric)
        return 0;
    const VdRsProfilePVI copy(*this);
    m_conditionalThroughPoint = point;
    if (calculate() != 0)
        return 1;
    *this = copy;
    calculate();
    return 0;
}

// Changes one of the three values that define an asymmetric curve and keeps the other two. Both
// parabolas are rebuilt together, so the second half may change as well.
int VdRsProfilePVI::setCurveConditionalAsymmetricLengthProjection1(double length)
{
    assertWriteEnabled();
    if (m_nCurveType != kCurveAsymmetric)
        return 0;
    const VdRsProfilePVI copy(*this);
    m_dConditionalAsymmetricLengthProjection1 = length;
    if (calculate() != 0)
        return 1;
    *this = copy;
    calculate();
    return 0;
}

int VdRsProfilePVI::setCurveConditionalAsymmetricLengthProjection2(double length)
{
    assertWriteEnabled();
    if (m_nCurveType != kCurveAsymmetric)
        return 0;
    const VdRsProfilePVI copy(*this);
    m_dConditionalAsymmetricLengthProjection2 = length;
    if (calculate() != 0)
        return 1;
    *this = copy;
    calculate();
    return 0;
}

// The shift takes effect together with the two stored lengths. If the three do not give a curve,
// the old shift is restored and the curve recalculated from it.
int VdRsProfilePVI::setCurveConditionalAsymmetricMidShift(double midShift)
{
    assertWriteEnabled();
    if (m_nCurveType != kCurveAsymmetric)
        return 0;
    const VdRsProfilePVI copy(*this);
    m_dConditionalAsymmetricMidShift = midShift;
    if (calculate() != 0)
        return 1;
    *this = copy;
    calculate();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Refitting through a picked point

namespace vdRsProfilePVICurve
{
// Tells which point of the curve the pick moves. The ends have to lie on their tangents, while the
// middle is a free point that the curve must pass through.
enum class Refit
{
    kStart,
    kEnd,
    kMiddle,
};

// The curve through the target the pick gives, and the three conditional values it implies.
int refitCurve(VdRsProfilePVI& pvi, const AcGePoint2d& picked, Refit refit, double& length, double& radius,
               AcGePoint2d& through)
{
    const VdRsProfilePVI* prev = pvi.prevPVI();
    const VdRsProfilePVI* next = pvi.nextPVI();
    // A missing neighbour is replaced by this curve's own end, so the tangent on that side reaches
    // only as far as the present curve. With both neighbours the points are those that calculate()
    // uses.
    const AcGePoint2d start = prev != nullptr ? prev->curveEndPoint() : pvi.curveStartPoint();
    const AcGePoint2d end = next != nullptr ? next->curveStartPoint() : pvi.curveEndPoint();
    const AcGePoint2d here = pvi.position();
    const AcGeLineSeg2d line1(start, here);
    const AcGeLineSeg2d line2(here, end);
    // A pick for an end is moved to the nearest point of its tangent segment, since a tangent
    // curve can begin or end only there. A pick for the middle is used unchanged.
    AcGePoint2d target = picked;
    if (refit == Refit::kStart)
        target = line1.closestPointTo(picked);
    else if (refit == Refit::kEnd)
        target = line2.closestPointTo(picked);

    // Read from the PVI before fitting: the new curve gets a through point near the old one when
    // an end is moved.
    const AcGePoint2d oldThrough = pvi.curveConditionalThroughPoint();
    if (pvi.curveType() == VdRsProfilePVI::kCurveCircular)
    {
        AcGeCircArc2d arc;
        int done = 0;
        if (refit == Refit::kStart)
            done = VdGeFillet::math_fillet_TT_arc_point_start(start, here, end, target, arc, nullptr);
        else if (refit == Refit::kEnd)
            done = VdGeFillet::math_fillet_TT_arc_point_end(start, here, end, target, arc, nullptr);
        else
            done = VdGeFillet::math_fillet_TT_arc_point_on(start, here, end, target, arc, nullptr);
        if (done == 0)
            return 0;
        length = std::abs(arc.endPoint().x - arc.startPoint().x);
        radius = arc.radius();
        // A picked middle point becomes the through point itself. After moving an end, the old
        // through point would in general lie off the new arc, so the nearest point on the arc
        // takes its place.
        through = refit == Refit::kMiddle ? picked : arc.closestPointTo(oldThrough);
        return 1;
    }
    VdGeParabola parabola;
    int done = 0;
    if (refit == Refit::kStart)
        done = VdGeParabola::fillet_TT_PointStart(line1, line2, target, parabola);
    else if (refit == Refit::kEnd)
        done = VdGeParabola::fillet_TT_PointEnd(line1, line2, target, parabola, 0);
    else
        done = VdGeParabola::fillet_TT_PointOn(line1, line2, target, parabola);
    if (done == 0)
        return 0;
    length = std::abs(parabola.lengthProj());
    // Kept with its sign, because calculateCurveParabolic hands the stored radius on as it is. The
    // circular calculation takes the absolute value, so the sign does no harm there.
    radius = vdRsProfilePVICurve::signedRadius(parabola);
    through = refit == Refit::kMiddle ? picked : parabola.closestPointTo(oldThrough);
    return 1;
}

// Turns a pick into a new value for the active condition and writes only that one. With a radius
// condition, moving the start changes the radius and leaves the length and the through point
// alone. The curve is not recalculated here: the stored geometry keeps its shape until calculate()
// runs.
int refit(VdRsProfilePVI& pvi, const AcGePoint2d& picked, Refit refit, double& lengthProjection,
          double& radius, AcGePoint2d& through)
{
    const VdRsProfilePVI::CurveType type = pvi.curveType();
    // Without a curve, or with an asymmetric one, the answer is 1 and no value changes, so success
    // does not prove that something was refitted.
    if (type != VdRsProfilePVI::kCurveCircular && type != VdRsProfilePVI::kCurveParabolic)
        return 1;
    const VdRsProfilePVI::CurveCondition condition = pvi.curveCondition();
    if (condition != VdRsProfilePVI::kConditionLengthProjection &&
        condition != VdRsProfilePVI::kConditionRadius && condition != VdRsProfilePVI::kConditionThroughPoint)
        return 0;
    // Results go into locals first. The reference parameters are bound to the PVI's own members,
    // and these must stay unchanged when the fit fails.
    double length = 0.0;
    double size = 0.0;
    AcGePoint2d point;
    if (refitCurve(pvi, picked, refit, length, size, point) == 0)
        return 0;
    if (condition == VdRsProfilePVI::kConditionLengthProjection)
        lengthProjection = length;
    else if (condition == VdRsProfilePVI::kConditionRadius)
        radius = size;
    else
        through = point;
    return 1;
}
} // namespace vdRsProfilePVICurve

// Hands its own conditional members to refit by reference, which is how a free function can update
// them. The new start is the pick projected onto the incoming tangent.
int VdRsProfilePVI::setCurveStartPoint(const AcGePoint2d& point)
{
    assertWriteEnabled();
    return vdRsProfilePVICurve::refit(*this, point, vdRsProfilePVICurve::Refit::kStart,
                                      m_dConditionalLengthProjection, m_dConditionalRadius,
                                      m_conditionalThroughPoint);
}

// Works like setCurveStartPoint, with the pick projected onto the outgoing tangent.
int VdRsProfilePVI::setCurveEndPoint(const AcGePoint2d& point)
{
    assertWriteEnabled();
    return vdRsProfilePVICurve::refit(*this, point, vdRsProfilePVICurve::Refit::kEnd,
                                      m_dConditionalLengthProjection, m_dConditionalRadius,
                                      m_conditionalThroughPoint);
}

// The pick is not projected here. Under a through-point condition it is stored exactly as picked;
// otherwise the length or radius of the curve through it is stored.
int VdRsProfilePVI::setCurveMidPoint(const AcGePoint2d& point)
{
    assertWriteEnabled();
    return vdRsProfilePVICurve::refit(*this, point, vdRsProfilePVICurve::Refit::kMiddle,
                                      m_dConditionalLengthProjection, m_dConditionalRadius,
                                      m_conditionalThroughPoint);
}

// ---------------------------------------------------------------------------------------------
// Curve points

AcGePoint2d VdRsProfilePVI::curveStartPoint() const
{
    using vdRsProfilePVICurve::isDegenerate;
    assertReadEnabled();
    // The fallback for no curve and for a degenerate one. The neighbours rely on it: their
    // curveLines asks for this point and must get a usable tangent end in either case.
    const AcGePoint2d here(m_dStation, m_dElevation);
    switch (m_nCurveType)
    {
    case kCurveCircular:
    {
        const AcGePoint2d start = m_curveCircular.startPoint();
        return isDegenerate(start, m_curveCircular.endPoint()) ? here : start;
    }
    case kCurveParabolic:
        return isDegenerate(m_curveParabolic.basePoint(), m_curveParabolic.endPoint())
                   ? here
                   : m_curveParabolic.basePoint();
    case kCurveAsymmetric:
        // The asymmetric curve starts on its first parabola and ends on its second, so this test
        // looks at the first half alone, and curveEndPoint tests the second.
        return isDegenerate(m_curveAsymmetric1.basePoint(), m_curveAsymmetric1.endPoint())
                   ? here
                   : m_curveAsymmetric1.basePoint();
    default:
        return here;
    }
}

AcGePoint2d VdRsProfilePVI::curveEndPoint() const
{
    using vdRsProfilePVICurve::isDegenerate;
    assertReadEnabled();
    const AcGePoint2d here(m_dStation, m_dElevation);
    switch (m_nCurveType)
    {
    case kCurveCircular:
    {
        const AcGePoint2d end = m_curveCircular.endPoint();
        return isDegenerate(m_curveCircular.startPoint(), end) ? here : end;
    }
    case kCurveParabolic:
    {
        const AcGePoint2d end = m_curveParabolic.endPoint();
        return isDegenerate(m_curveParabolic.basePoint(), end) ? here : end;
    }
    case kCurveAsymmetric:
    {
        const AcGePoint2d end = m_curveAsymmetric2.endPoint();
        return isDegenerate(m_curveAsymmetric2.basePoint(), end) ? here : end;
    }
    default:
        return here;
    }
}

AcGePoint2d VdRsProfilePVI::curveMidPoint() const
{
    assertReadEnabled();
    // Under this condition the stored point stands for the middle, wherever along the curve it
    // lies. It is returned without looking at the geometry.
    if (m_nCurveCondition == kConditionThroughPoint)
        return m_conditionalThroughPoint;
    AcGePoint2dArray points;
    switch (m_nCurveType)
    {
    case kCurveCircular:
        // Three samples are the two ends and one point between them, so index 1 is the middle.
        // Should the sampling give another count, the start of the curve is returned rather than
        // reading past the array.
        m_curveCircular.getSamplePoints(3, points);
        return points.length() == 3 ? points[1] : m_curveCircular.startPoint();
    case kCurveParabolic:
        m_curveParabolic.getSamplePoints(3, points);
        return points.length() == 3 ? points[1] : m_curveParabolic.basePoint();
    case kCurveAsymmetric:
    {
        const double length1 = m_dConditionalAsymmetricLengthProjection1;
        // The middle is taken by horizontal projection and may fall in either half. Lengths 100
        // and 60 give 80, which lies in the first parabola; lengths 60 and 100 also give 80, which
        // is 20 into the second.
        const double half = (length1 + m_dConditionalAsymmetricLengthProjection2) / 2.0;
        if (half <= length1)
            return m_curveAsymmetric1.pointAtLengthProj(half);
        return m_curveAsymmetric2.pointAtLengthProj(half - length1);
    }
    default:
        return AcGePoint2d::kOrigin;
    }
}

double VdRsProfilePVI::curveStartStation() const
{
    return curveStartPoint().x;
}

double VdRsProfilePVI::curveStartElevation() const
{
    return curveStartPoint().y;
}

double VdRsProfilePVI::curveEndStation() const
{
    return curveEndPoint().x;
}

double VdRsProfilePVI::curveEndElevation() const
{
    return curveEndPoint().y;
}

double VdRsProfilePVI::curveMidStation() const
{
    return curveMidPoint().x;
}

double VdRsProfilePVI::curveMidElevation() const
{
    return curveMidPoint().y;
}

// ---------------------------------------------------------------------------------------------
// Extremum, side, dimension

AcGePoint2d VdRsProfilePVI::curveExtremumPoint() const
{
    using vdRsProfilePVICurve::kUndefinedPoint;
    assertReadEnabled();
    switch (m_nCurveType)
    {
    case kCurveCircular:
    {
        const AcGePoint2d center = m_curveCircular.center();
        const double radius = m_curveCircular.radius();
        // On a crest the arc belongs to the upper part of the circle, on a sag to the lower. This
        // is the extreme of the whole circle, so callers that need a point on the curve go through
        // extremaOnCurve.
        return curveSide() == kSideCrest ? AcGePoint2d(center.x, center.y + radius)
                                         : AcGePoint2d(center.x, center.y - radius);
    }
    // With grades 0.03 and -0.01 over a length of 200 the point lies 0.03 * 200 / 0.04 = 150 from
    // the base. With 0.03 and 0.01 it lies at 300, beyond the end.
    case kCurveParabolic:
        // The zero-grade point gIn L / (gIn - gOut) from the base.
        return m_curveParabolic.topPoint();
    case kCurveAsymmetric:
    {
        AcGePoint2d point = kUndefinedPoint;
        // Grades of opposite sign at the ends of a half mean that its slope passes through zero
        // inside it. A grade of exactly zero gives a product of zero and does not count here.
        if (m_curveAsymmetric1.gradeIn() * m_curveAsymmetric1.gradeOut() < 0.0)
            point = m_curveAsymmetric1.topPoint();
        if (m_curveAsymmetric2.gradeIn() * m_curveAsymmetric2.gradeOut() < 0.0)
            point = m_curveAsymmetric2.topPoint();
        // Neither half changes the sign of its grade, so the better of the two vertices is chosen:
        // the higher for a crest, the lower for a sag.
        if (point.isEqualTo(kUndefinedPoint))
        {
            const AcGePoint2d top1 = m_curveAsymmetric1.topPoint();
            const AcGePoint2d top2 = m_curveAsymmetric2.topPoint();
            if (curveSide() == kSideCrest)
                point = top1.y > top2.y ? top1 : top2;
            else
                point = top1.y < top2.y ? top1 : top2;
        }
        return point;
    }
    default:
        return {m_dStation, m_dElevation};
    }
}

// The extreme points that lie on the curve itself: the circle's top or bottom, a parabola's
// zero-grade point, each only where its station lies within the curve (for the asymmetric curve,
// within its own parabola's span). The vertex of the whole circle or parabola may lie far
// beyond the curve (grades of one sign on both sides), where the line never goes.
namespace vdRsProfilePVICurve
{
// Fills points from the front and returns how many are valid, at most two. Entries past the count
// may hold a rejected vertex and must not be read.
int extremaOnCurve(const VdRsProfilePVI& pvi, AcGePoint2d points[2])
{
    int count = 0;
    switch (pvi.curveType())
    {
    case VdRsProfilePVI::kCurveCircular:
    {
        const AcGeCircArc2d arc = pvi.curveCircular();
        const AcGePoint2d extremum = pvi.curveExtremumPoint();
        if (isWithinStations(extremum.x, arc.startPoint().x, arc.endPoint().x))
            points[count++] = extremum;
        break;
    }
    case VdRsProfilePVI::kCurveParabolic:
        if (topWithinSpan(pvi.curveParabolic(), points[count]))
            ++count;
        break;
    case VdRsProfilePVI::kCurveAsymmetric:
        // A rejected vertex is still written to the slot, but the count does not move, so the
        // second parabola overwrites it.
        if (topWithinSpan(pvi.curveAsymmetric1(), points[count]))
            ++count;
        if (topWithinSpan(pvi.curveAsymmetric2(), points[count]))
            ++count;
        break;
    default:
        break;
    }
    return count;
}
} // namespace vdRsProfilePVICurve

// The highest point of a smooth curve is one of its ends or a point of zero grade, so these
// candidates are enough. With grades 0.02 and 0.05 the vertex lies outside the curve and the end
// wins. On equal heights the earlier candidate stays.
AcGePoint2d VdRsProfilePVI::curveHighPoint() const
{
    assertReadEnabled();
    if (m_nCurveType == kCurveNone)
        return {m_dStation, m_dElevation};
    AcGePoint2d best = curveStartPoint();
    const AcGePoint2d end = curveEndPoint();
    if (end.y > best.y)
        best = end;
    AcGePoint2d extrema[2];
    const int count = vdRsProfilePVICurve::extremaOnCurve(*this, extrema);
    for (int i = 0; i < count; ++i)
        if (extrema[i].y > best.y)
            best = extrema[i];
    return best;
}

// Uses the same candidates as curveHighPoint with the comparison reversed.
AcGePoint2d VdRsProfilePVI::curveLowPoint() const
{
    assertReadEnabled();
    if (m_nCurveType == kCurveNone)
        return {m_dStation, m_dElevation};
    AcGePoint2d best = curveStartPoint();
    const AcGePoint2d end = curveEndPoint();
    if (end.y < best.y)
        best = end;
    AcGePoint2d extrema[2];
    const int count = vdRsProfilePVICurve::extremaOnCurve(*this, extrema);
    for (int i = 0; i < count; ++i)
        if (extrema[i].y < best.y)
            best = extrema[i];
    return best;
}

// Judges by the tangent grades alone and does not look at the fitted curve. Both signs must be
// strict: grades 0.02 and 0 give 0.
int VdRsProfilePVI::curveIsExtremumPointExist() const
{
    assertReadEnabled();
    if (m_nCurveType == kCurveNone)
        return 0;
    const double gIn = gradeIn(0);
    const double gOut = gradeOut(0);
    return ((gIn > 0.0 && gOut < 0.0) || (gIn < 0.0 && gOut > 0.0)) ? 1 : 0;
}

VdRsProfilePVI::CurveSide VdRsProfilePVI::curveSide() const
{
    assertReadEnabled();
    if (m_pPrevPVI == nullptr || m_pNextPVI == nullptr)
        return kSideNone;
    // The turn from the previous through this to the next PVI: clockwise is a crest.
    const AcGeVector2d in = position() - m_pPrevPVI->position();
    const AcGeVector2d out = m_pNextPVI->position() - position();
    // The sign of the cross product gives the turn. Steps of (100, 2) and (100, -3) give 100 * -3
    // - 2 * 100 = -500, a crest. Three PVIs in one line give zero and count as a sag.
    return in.x * out.y - in.y * out.x < 0.0 ? kSideCrest : kSideSag;
}

// A horizontal segment between the end stations, at the height of the highest point for a crest or
// the lowest for a sag, so it touches the curve on its outer side. Without a curve a default
// segment is returned.
AcGeLineSeg2d VdRsProfilePVI::curveDimension() const
{
    assertReadEnabled();
    if (m_nCurveType == kCurveNone)
        return AcGeLineSeg2d();
    const double y = curveSide() == kSideCrest ? curveHighPoint().y : curveLowPoint().y;
    return AcGeLineSeg2d(AcGePoint2d(curveStartStation(), y), AcGePoint2d(curveEndStation(), y));
}

// ---------------------------------------------------------------------------------------------
// Lengths, radius and elements

namespace vdRsProfilePVICurve
{
double parabolaLength(const VdGeParabola& parabola)
{
    double length = 0.0;
    // The parameter is the horizontal distance from the base, so the distance at the full
    // projection is the length along the whole parabola.
    parabola.getDistAtParam(parabola.lengthProj(), length);
    return length;
}
} // namespace vdRsProfilePVICurve

// Measures along the curve, whereas lengthProjection measures horizontally between its ends; on
// sloping ground the first is the longer.
double VdRsProfilePVI::lengthFull() const
{
    using vdRsProfilePVICurve::parabolaLength;
    assertReadEnabled();
    switch (m_nCurveType)
    {
    case kCurveCircular:
    {
        // The arc's own parameter range is asked for, so the length covers exactly the stored arc
        // whatever its angles are.
        AcGeInterval range;
        m_curveCircular.getInterval(range);
        return m_curveCircular.length(range.lowerBound(), range.upperBound());
    }
    case kCurveParabolic:
        return parabolaLength(m_curveParabolic);
    case kCurveAsymmetric:
        return parabolaLength(m_curveAsymmetric1) + parabolaLength(m_curveAsymmetric2);
    default:
        return 0.0;
    }
}

double VdRsProfilePVI::lengthProjection() const
{
    assertReadEnabled();
    switch (m_nCurveType)
    {
    case kCurveCircular:
        return std::abs(m_curveCircular.endPoint().x - m_curveCircular.startPoint().x);
    case kCurveParabolic:
        return std::abs(m_curveParabolic.lengthProj());
    case kCurveAsymmetric:
        return std::abs(m_curveAsymmetric2.lengthProj()) + std::abs(m_curveAsymmetric1.lengthProj());
    default:
        return 0.0;
    }
}

// Reads the calculated parabola, not the conditional value, and does not check the curve type. For
// another type it answers from whatever this geometry last held.
double VdRsProfilePVI::lengthProjectionAsymmetric1() const
{
    assertReadEnabled();
    return m_curveAsymmetric1.lengthProj();
}

double VdRsProfilePVI::lengthProjectionAsymmetric2() const
{
    assertReadEnabled();
    return m_curveAsymmetric2.lengthProj();
}

// Unlike the two lengths above, this is the defining value as it was stored, not a measure taken
// from the geometry.
double VdRsProfilePVI::midShiftAsymmetric() const
{
    assertReadEnabled();
    return m_dConditionalAsymmetricMidShift;
}

double VdRsProfilePVI::curveRadius() const
{
    assertReadEnabled();
    switch (m_nCurveType)
    {
    case kCurveCircular:
        return std::abs(m_curveCircular.radius());
    case kCurveParabolic:
        return std::abs(vdRsProfilePVICurve::signedRadius(m_curveParabolic));
    case kCurveAsymmetric:
        // One figure has to stand for two parabolas: the radius at the base of the second, where
        // the halves meet.
        return std::abs(m_curveAsymmetric2.radiusAtParam(0.0));
    default:
        return 0.0;
    }
}

// Finds the largest radius that the tangents allow for the given type, without touching the stored
// curve; kCurveNone stands for the PVI's own type. A result of 0.0 means that no fit was found or
// that the type has no such limit here.
double VdRsProfilePVI::curveMaxRadius(CurveType type) const
{
    assertReadEnabled();
    if (type == kCurveNone)
        type = m_nCurveType;
    const AcGePoint2d here(m_dStation, m_dElevation);
    const AcGePoint2d start = tangentBefore(0).startPoint();
    const AcGePoint2d end = tangentAfter(0).endPoint();
    if (type == kCurveCircular)
    {
        AcGeCircArc2d arc;
        // An arc has equal tangent lengths on both sides, so the shorter tangent limits it. With
        // tangents of 80 and 120 the arc begins at the far end of the first and ends 80 along the
        // second.
        const int done =
            end.distanceTo(here) > start.distanceTo(here)
                ? VdGeFillet::math_fillet_TT_arc_point_start(start, here, end, start, arc, nullptr)
                : VdGeFillet::math_fillet_TT_arc_point_end(start, here, end, end, arc, nullptr);
        return done != 0 ? std::abs(arc.radius()) : 0.0;
    }
    if (type == kCurveParabolic)
    {
        // The whole tangents, each running to the PVI point.
        const AcGeLineSeg2d line1(start, here);
        const AcGeLineSeg2d line2(here, end);
        VdGeParabola fromStart;
        VdGeParabola toEnd;
        // Both limits are tried, one curve using up the first tangent and one the second. If the
        // tangents project to 80 and 120, the curves project to 160 and 240; with a grade change
        // of 0.04 the radii are 4000 and 6000, and only the smaller fits both.
        const int doneStart = VdGeParabola::fillet_TT_PointStart(line1, line2, start, fromStart);
        const int doneEnd = VdGeParabola::fillet_TT_PointEnd(line1, line2, end, toEnd, 0);
        // One failed fit is tolerated and the other then decides alone. The radius of a failed
        // parabola must not enter the minimum.
        if (doneStart == 0 && doneEnd == 0)
            return 0.0;
        const double radiusStart = std::abs(vdRsProfilePVICurve::signedRadius(fromStart));
        const double radiusEnd = std::abs(vdRsProfilePVICurve::signedRadius(toEnd));
        if (doneStart == 0)
            return radiusEnd;
        if (doneEnd == 0)
            return radiusStart;
        return std::min(radiusStart, radiusEnd);
    }
    return 0.0;
}

AcGePoint2d VdRsProfilePVI::curveCenter() const
{
    assertReadEnabled();
    switch (m_nCurveType)
    {
    case kCurveCircular:
        return m_curveCircular.center();
    case kCurveParabolic:
        return m_curveParabolic.center();
    case kCurveAsymmetric:
        // Takes the second parabola, as curveRadius does, so that centre and radius describe the
        // same half.
        return m_curveAsymmetric2.center();
    default:
        return vdRsProfilePVICurve::kUndefinedPoint;
    }
}

// Compares the way along the tangents with the way along the curve: a tangent of 50 and a curve
// length of 99.9 give 0.1. Without a curve both terms vanish, as the start point is then the PVI
// point.
double VdRsProfilePVI::curveDomer() const
{
    return std::abs(2.0 * curveTangent()) - std::abs(lengthFull());
}

double VdRsProfilePVI::curveChord() const
{
    return curveStartPoint().distanceTo(curveEndPoint());
}

double VdRsProfilePVI::curveTangent() const
{
    return curveStartPoint().distanceTo(position());
}

double VdRsProfilePVI::curveBisector() const
{
    return curveMidPoint().distanceTo(position());
}

// Checks the type, and on a mismatch returns 0 with the caller's arc untouched. curveCircular()
// makes no such check.
int VdRsProfilePVI::getCurveCircular(AcGeCircArc2d& arc) const
{
    assertReadEnabled();
    if (m_nCurveType != kCurveCircular)
        return 0;
    arc = m_curveCircular;
    return 1;
}

int VdRsProfilePVI::getCurveCircular(VdRsEntityCurve& curve) const
{
    assertReadEnabled();
    if (m_nCurveType != kCurveCircular)
        return 0;
    curve = VdRsEntityCurve(m_curveCircular);
    return 1;
}

// Returns a copy whatever the current type is, so it may be the placeholder from resetCurve.
// Callers should look at curveType() first, as extremaOnCurve does; the same holds for the three
// parabola accessors below.
AcGeCircArc2d VdRsProfilePVI::curveCircular() const
{
    assertReadEnabled();
    return m_curveCircular;
}

VdGeParabola VdRsProfilePVI::curveParabolic() const
{
    assertReadEnabled();
    return m_curveParabolic;
}

VdGeParabola VdRsProfilePVI::curveAsymmetric1() const
{
    assertReadEnabled();
    return m_curveAsymmetric1;
}

VdGeParabola VdRsProfilePVI::curveAsymmetric2() const
{
    assertReadEnabled();
    return m_curveAsymmetric2;
}

// Reports a kink at the previous PVI: it has no curve to round it, this curve begins right at it,
// and the grades on its two sides differ. If some tangent is left between them, the kink is not at
// the start of this curve and the answer is 0.
int VdRsProfilePVI::isGradeInBreak() const
{
    assertReadEnabled();
    const double tol = AcGeContext::gTol.equalPoint();
    if (m_nCurveType == kCurveNone || m_pPrevPVI == nullptr || m_pPrevPVI->curveType() != kCurveNone)
        return 0;
    if (tangentBefore(0).length() > tol)
        return 0;
    // The point tolerance serves twice, above for a length and here for a difference of grades.
    return std::abs(gradeIn(0) - m_pPrevPVI->gradeIn(0)) > tol ? 1 : 0;
}

// The mirror of isGradeInBreak: this curve must end right at a next PVI without a curve, whose
// outgoing grade differs from this one's.
int VdRsProfilePVI::isGradeOutBreak() const
{
    assertReadEnabled();
    const double tol = AcGeContext::gTol.equalPoint();
    if (m_nCurveType == kCurveNone || m_pNextPVI == nullptr || m_pNextPVI->curveType() != kCurveNone)
        return 0;
    if (tangentAfter(0).length() > tol)
        return 0;
    return std::abs(gradeOut(0) - m_pNextPVI->gradeOut(0)) > tol ? 1 : 0;
}

// Gives elevation and grade on the arc at a station. On a return of 0 both output values are left
// untouched.
int VdRsProfilePVI::circularDataAtStation(const AcGeCircArc2d& arc, double station, double& elevation,
                                          double& grade)
{
    const double tol = AcGeContext::gTol.equalPoint();
    const AcGePoint2d start = arc.startPoint();
    const AcGePoint2d end = arc.endPoint();
    // The span is widened by the tolerance so that a station equal to an end apart from rounding
    // is still accepted.
    if (station < std::min(start.x, end.x) - tol || station > std::max(start.x, end.x) + tol)
        return 0;
    // A vertical curve lies wholly above (crest) or below (sag) its centre: its tangents are
    // never vertical.
    const AcGePoint2d center = arc.center();
    const double radius = arc.radius();
    const double dx = station - center.x;
    // Within the tolerance dx may slightly exceed the radius; the limit at zero keeps the root
    // from becoming NaN.
    const double dy = std::sqrt(std::max(0.0, radius * radius - dx * dx));
    // A station meets the circle twice, above and below the centre. The mean height of the arc's
    // ends tells on which side the arc lies.
    const double y = (start.y + end.y) / 2.0 >= center.y ? dy : -dy;
    if (y == 0.0)
        return 0;
    elevation = center.y + y;
    // The slope of a circle at an offset (dx, y) from its centre is -dx / y. With radius 100 and a
    // station 60 past the centre, a crest has y = 80 and grade -0.75, a sag y = -80 and grade
    // 0.75. The test above keeps y from being zero.
    grade = -dx / y;
    return 1;
}
