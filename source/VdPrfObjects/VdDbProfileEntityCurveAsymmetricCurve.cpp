// The curve protocol of the asymmetric curve in drawing coordinates: the parameter is the
// station offset from the start (P1 up to L1, P2 beyond), distances are arc lengths from the
// start; points and vectors cross through the owner view. Splitting and extending.

#include "VdDbProfileEntityCurveAsymmetric.h"

#include "VdDbProfileEntityCurveParabolic.h"
#include "vdpfFunctions.h"

#include "ge/AcGePlane.h"

#include <algorithm>
#include <cmath>

namespace vdDbProfileEntityCurveAsymmetricCurve
{
// The sign lets a parabola with a negative lengthProj run backwards from its base point. With a
// length of -50, an offset of -20 is accepted, while 20 and -60 are refused. Both ends count as
// inside, and the comparison has no tolerance.
bool isWithin(const VdGeParabola& parabola, double offset)
{
    const double length = parabola.lengthProj();
    const double sign = length >= 0.0 ? 1.0 : -1.0;
    return sign * offset >= 0.0 && std::fabs(offset) <= std::fabs(length);
}

double gradeAt(const VdGeParabola& parabola, double offset)
{
    return parabola.gradeIn() + (parabola.gradeOut() - parabola.gradeIn()) * offset / parabola.lengthProj();
}

double arcLength(const VdGeParabola& parabola)
{
    double length = 0.0;
    // The status is not looked at, so the result is the initial 0 if the call leaves length unset.
    parabola.getDistAtParam(parabola.lengthProj(), length, 1);
    return length;
}

// The offset on the parabola at an arc length by bisection; false outside [0, its length].
bool offsetAtLength(const VdGeParabola& parabola, double dist, double& offset)
{
    // This check guarantees that the wanted length lies between the two ends, which the bisection
    // below depends on.
    if (dist < 0.0 || dist > arcLength(parabola))
        return false;
    // low is the end at distance 0 and high the far end, not the smaller and larger number. For a
    // negative lengthProj high lies below low, and the search still works because it compares arc
    // lengths rather than offsets.
    double low = 0.0;
    double high = parabola.lengthProj();
    // The tolerance applies to the offset interval, not to the arc length. An interval of 100 and
    // a tolerance of 1e-10, for instance, take 40 halvings, well under the limit of 200.
    const double tolerance = AcGeContext::gTol.equalPoint();
    // Each halving shrinks the interval; the count bounds it when the tolerance is below the
    // spacing of the doubles there.
    for (int i = 0; i < 200 && std::fabs(high - low) > tolerance; ++i)
    {
        const double middle = (low + high) / 2.0;
        double length = 0.0;
        if (parabola.getDistAtParam(middle, length) == 0)
            return false;
        // The arc length at low stays at or below dist and the one at high at or above it, so the
        // answer remains enclosed after each step.
        if (length < dist)
            low = middle;
        else
            high = middle;
    }
    // The middle of the last interval is at most half its width away from the true offset.
    offset = (low + high) / 2.0;
    return true;
}
} // namespace vdDbProfileEntityCurveAsymmetricCurve

Adesk::Boolean VdDbProfileEntityCurveAsymmetric::isClosed() const
{
    return Adesk::kFalse;
}

Adesk::Boolean VdDbProfileEntityCurveAsymmetric::isPeriodic() const
{
    return Adesk::kFalse;
}

Adesk::Boolean VdDbProfileEntityCurveAsymmetric::isPlanar() const
{
    return Adesk::kTrue;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getPlane(AcGePlane& plane,
                                                             AcDb::Planarity& planarity) const
{
    // The plane passes through the drawing image of the curve's start and is parallel to the
    // drawing's XY plane.
    plane.set(vdpfGetAcadPoint(startStationElevation(), ownerView()), AcGeVector3d::kZAxis);
    planarity = AcDb::kLinear;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getStartParam(double& param) const
{
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getEndParam(double& param) const
{
    param = lengthProj();
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getStartPoint(AcGePoint3d& point) const
{
    point = vdpfGetAcadPoint(startStationElevation(), ownerView());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getEndPoint(AcGePoint3d& point) const
{
    point = vdpfGetAcadPoint(endStationElevation(), ownerView());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getPointAtParam(double param, AcGePoint3d& point) const
{
    using namespace vdDbProfileEntityCurveAsymmetricCurve;
    // The junction itself belongs to the first parabola. With m_lengthProj1 = 60, parameter 60 is
    // the end of the first parabola, and parameter 75 is offset 15 on the second.
    const VdGeParabola parabola = param <= m_lengthProj1 ? parabola1() : parabola2();
    const double offset = param <= m_lengthProj1 ? param : param - m_lengthProj1;
    // Without this check the parabola would be evaluated on its continuation. On refusal point
    // keeps the caller's value.
    if (!isWithin(parabola, offset))
        return Acad::eInvalidInput;
    point = vdpfGetAcadPoint(parabola.pointAtLengthProj(offset), ownerView());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getParamAtPoint(const AcGePoint3d& point,
                                                                    double& param) const
{
    const AcGePoint2d target = vdpfGetStElPoint(point, ownerView());
    const VdGeParabola first = parabola1();
    const VdGeParabola second = parabola2();
    // Each parabola answers the parameter of its closest point; the nearer one holds the point.
    double t1 = 0.0;
    double t2 = 0.0;
    const int on1 = first.getParamAtPoint(target, t1);
    const int on2 = second.getParamAtPoint(target, t2);
    // Equal distances favour the first parabola, so a point at the junction is given a parameter
    // from the first one, in line with how getPointAtParam divides the range.
    const bool firstNearer = first.distanceTo(target) <= second.distanceTo(target);
    // The nearer parabola is used if it answered. Otherwise the other one's answer is taken, and
    // the call fails when neither has one.
    if (on1 != 0 && (firstNearer || on2 == 0))
    {
        param = t1;
        return Acad::eOk;
    }
    if (on2 != 0)
    {
        // t2 counts from the junction, so the first parabola's projected length is added to make
        // it a parameter of the whole curve.
        param = m_lengthProj1 + t2;
        return Acad::eOk;
    }
    return Acad::eInvalidInput;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getDistAtParam(double param, double& dist) const
{
    using namespace vdDbProfileEntityCurveAsymmetricCurve;
    const VdGeParabola first = parabola1();
    // No span check is made here. Whether an offset is acceptable is left to the parabola's own
    // getDistAtParam, whose 0 becomes eInvalidInput.
    if (param <= m_lengthProj1)
        return first.getDistAtParam(param, dist) != 0 ? Acad::eOk : Acad::eInvalidInput;
    double second = 0.0;
    if (parabola2().getDistAtParam(param - m_lengthProj1, second) == 0)
        return Acad::eInvalidInput;
    // The part on the second parabola starts counting at the junction, so the whole arc length of
    // the first comes before it.
    dist = arcLength(first) + second;
    return Acad::eOk;
}

// The inverse of getDistAtParam. The parabola is chosen by arc length and not by station: if the
// first is 60.1 long along the arc, a distance of 75.1 is searched for as 15 on the second.
Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getParamAtDist(double dist, double& param) const
{
    using namespace vdDbProfileEntityCurveAsymmetricCurve;
    const VdGeParabola first = parabola1();
    const double length1 = arcLength(first);
    double offset = 0.0;
    if (dist <= length1)
    {
        // A negative distance also takes this branch and is refused by offsetAtLength.
        if (!offsetAtLength(first, dist, offset))
            return Acad::eInvalidInput;
        param = offset;
        return Acad::eOk;
    }
    if (!offsetAtLength(parabola2(), dist - length1, offset))
        return Acad::eInvalidInput;
    // The offset found is a station length, so m_lengthProj1 is added here and not length1, which
    // is an arc length.
    param = m_lengthProj1 + offset;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getPointAtDist(double dist, AcGePoint3d& point) const
{
    using namespace vdDbProfileEntityCurveAsymmetricCurve;
    const VdGeParabola first = parabola1();
    const double length1 = arcLength(first);
    AcGePoint2d found;
    // The parabola finds the point from the distance itself, so this does not go through the
    // bisection of getParamAtDist. The junction again falls to the first parabola.
    const int done = dist <= length1 ? first.getPointAtDist(dist, found)
                                     : parabola2().getPointAtDist(dist - length1, found);
    if (done == 0)
        return Acad::eInvalidInput;
    point = vdpfGetAcadPoint(found, ownerView());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getDistAtPoint(const AcGePoint3d& point,
                                                                   double& dist) const
{
    using namespace vdDbProfileEntityCurveAsymmetricCurve;
    // Only the station of the point counts. A point above or below the curve gets the distance of
    // the curve point at its station, whereas getParamAtPoint works from the closest point.
    const double station = vdpfGetStElPoint(point, ownerView()).x;
    const VdGeParabola first = parabola1();
    const double offset = station - m_start.x;
    // The first parabola is tried first, so the junction's station is answered by it and along is
    // not needed.
    if (isWithin(first, offset))
        return first.getDistAtParam(offset, dist) != 0 ? Acad::eOk : Acad::eInvalidInput;
    const VdGeParabola second = parabola2();
    // The second parabola's base point is the junction, which makes this the station offset from
    // there.
    const double offset2 = station - second.basePoint().x;
    double along = 0.0;
    if (!isWithin(second, offset2) || second.getDistAtParam(offset2, along) == 0)
        return Acad::eInvalidInput;
    dist = arcLength(first) + along;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getFirstDeriv(double param,
                                                                  AcGeVector3d& firstDeriv) const
{
    // The parabola is chosen as in getPointAtParam, but the offset is not tested against the span,
    // so a parameter outside the curve is not refused here.
    const VdGeParabola parabola = param <= m_lengthProj1 ? parabola1() : parabola2();
    const double offset = param <= m_lengthProj1 ? param : param - m_lengthProj1;
    firstDeriv = vdpfGetAcadVector(parabola.tangentAtParam(offset), ownerView());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getFirstDeriv(const AcGePoint3d& point,
                                                                  AcGeVector3d& firstDeriv) const
{
    double param = 0.0;
    // A point that gets no parameter passes its error on and leaves firstDeriv untouched.
    if (const Acad::ErrorStatus es = getParamAtPoint(point, param); es != Acad::eOk)
        return es;
    return getFirstDeriv(param, firstDeriv);
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getSecondDeriv(double /*param*/,
                                                                   AcGeVector3d& /*secDeriv*/) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getSecondDeriv(const AcGePoint3d& /*point*/,
                                                                   AcGeVector3d& /*secDeriv*/) const
{
    return Acad::eNotImplementedYet;
}

// Distances are compared in station and elevation, not in drawing units, and the result is
// converted to the drawing at the end.
Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                                      AcGePoint3d& pointOnCurve,
                                                                      Adesk::Boolean extend) const
{
    const AcGePoint2d target = vdpfGetStElPoint(givenPoint, ownerView());
    const VdGeParabola first = parabola1();
    const VdGeParabola second = parabola2();
    const AcGePoint2d onFirst = first.closestPointTo(target);
    const AcGePoint2d onSecond = second.closestPointTo(target);
    AcGePoint2d closest;
    // The parabola is chosen by the closest points within the spans. With extend set, the chosen
    // one is then asked again with its continuation allowed. Equal distances go to the second
    // parabola here, the reverse of getParamAtPoint.
    if (onSecond.distanceTo(target) <= onFirst.distanceTo(target))
        closest = extend ? second.closestPointTo(target, 1) : onSecond;
    else
        closest = extend ? first.closestPointTo(target, 1) : onFirst;
    pointOnCurve = vdpfGetAcadPoint(closest, ownerView());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                                      const AcGeVector3d& /*direction*/,
                                                                      AcGePoint3d& pointOnCurve,
                                                                      Adesk::Boolean extend) const
{
    // The direction has no influence: the answer is the plain closest point.
    return getClosestPointTo(givenPoint, pointOnCurve, extend);
}

// Like the functions down to getArea, this sets no output, so a caller must test the status before
// using the pointer it passed.
Acad::ErrorStatus
VdDbProfileEntityCurveAsymmetric::getOrthoProjectedCurve(const AcGePlane& /*plane*/,
                                                         AcDbCurve*& /*projectedCurve*/) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getProjectedCurve(const AcGePlane& /*plane*/,
                                                                      const AcGeVector3d& /*projectionDir*/,
                                                                      AcDbCurve*& /*projectedCurve*/) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getOffsetCurves(double /*offsetDist*/,
                                                                    AcDbVoidPtrArray& /*offsetCurves*/) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getSpline(AcDbSpline*& /*spline*/) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getArea(double& /*area*/) const
{
    return Acad::eNotImplementedYet;
}

// Each value closes the piece that began at the previous one. With lengths 60 and 40 and
// parameters 30 and 80, the pieces are a parabolic one from 0 to 30, an asymmetric one from 30 to
// 80 across the junction, and a parabolic one from 80 to 100. The pieces are new objects outside
// any database, and the caller owns them.
Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getSplitCurves(const AcGeDoubleArray& params,
                                                                   AcDbVoidPtrArray& curveSegments) const
{
    using namespace vdDbProfileEntityCurveAsymmetricCurve;
    assertReadEnabled();
    const VdGeParabola first = parabola1();
    const VdGeParabola second = parabola2();
    std::vector<double> values;
    for (int i = 0; i < params.length(); ++i)
        values.push_back(params[i]);
    std::sort(values.begin(), values.end());
    // The total length is added as the last value so that the piece after the last split reaches
    // the curve's end.
    values.push_back(m_lengthProj1 + m_lengthProj2);

    // A piece of the curve as a parabolic entity with this entity's part.
    const auto parabolicPiece =
        [this](double gradeIn, double gradeOut, double length, const AcGePoint2d& start)
    {
        auto* piece = new VdDbProfileEntityCurveParabolic();
        piece->setOwnerView(ownerView());
        piece->VdDbProfileEntity::operator=(*this);
        piece->set(start, gradeIn, gradeOut, length);
        return static_cast<VdDbProfileEntity*>(piece);
    };
    // u, c and a are the parameter, point and grade at which the next piece starts. They have to
    // change together, since each piece is built from all three.
    double u = 0.0;
    AcGePoint2d c = m_start;
    double a = m_gradeIn;
    bool junctionPassed = false;
    for (double v : values)
    {
        VdDbProfileEntity* piece = nullptr;
        if (v > 0.0 && v <= m_lengthProj1)
        {
            // A split exactly at the junction needs no asymmetric piece. The flag sends the next
            // value to the second parabola, so lengths 60 and 40 split at 60 give two parabolic
            // pieces.
            if (v == m_lengthProj1)
                junctionPassed = true;
            piece = parabolicPiece(a, gradeAt(first, v), v - u, c);
        }
        else if (junctionPassed)
        {
            piece = parabolicPiece(a, gradeAt(second, v - m_lengthProj1), v - u, c);
        }
        else
        {
            junctionPassed = true;
            const double s = v - m_lengthProj1;
            // Nothing to split at before the start or beyond the end.
            if (!(s > 0.0) || !isWithin(second, s))
                return Acad::eOk;
            // The copy brings over this entity's other data, and set then replaces its geometry:
            // the first part runs from c to the junction and keeps the middle grade there, and the
            // end lies s beyond the junction.
            auto* across = new VdDbProfileEntityCurveAsymmetric(*this);
            across->set(VdGeParabola(c, a, m_gradeMiddle, m_lengthProj1 - u), second.pointAtLengthProj(s));
            piece = across;
        }
        // Repeated parameters, or one equal to the total, give a piece of no length. It is dropped
        // and u, c and a stay as they were, so the following piece still joins the last one kept.
        if (piece->lengthProj() < AcGeContext::gTol.equalPoint())
        {
            delete piece;
            continue;
        }
        curveSegments.append(piece);
        u = v;
        // At the junction the first parabola supplies both point and grade, in step with the
        // choice made for the piece.
        c = v <= m_lengthProj1 ? first.pointAtLengthProj(v) : second.pointAtLengthProj(v - m_lengthProj1);
        a = v <= m_lengthProj1 ? gradeAt(first, v) : gradeAt(second, v - m_lengthProj1);
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::getSplitCurves(const AcGePoint3dArray& points,
                                                                   AcDbVoidPtrArray& curveSegments) const
{
    AcGeDoubleArray params;
    for (int i = 0; i < points.length(); ++i)
    {
        double param = 0.0;
        // Points that have no parameter on the curve are left out without an error. The order of
        // the points does not matter, as the other overload sorts the parameters.
        if (getParamAtPoint(points[i], param) == Acad::eOk)
            params.append(param);
    }
    return getSplitCurves(params, curveSegments);
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::extend(Adesk::Boolean extendStart,
                                                           const AcGePoint3d& toPoint)
{
    using namespace vdDbProfileEntityCurveAsymmetricCurve;
    assertWriteEnabled();
    const AcGePoint2d target = vdpfGetStElPoint(toPoint, ownerView());
    const double d = target.x - m_start.x;
    // Extending never shortens: a target whose station is within the curve, ends included, is
    // refused.
    if (d >= 0.0 && d <= m_lengthProj1 + m_lengthProj2)
        return Acad::eInvalidInput;
    if (d > 0.0 && !extendStart)
    {
        // The end follows the second parabola's continuation.
        const VdGeParabola second = parabola2();
        const double length = target.x - second.basePoint().x;
        // The grade is carried on at the second parabola's rate, so the existing part keeps its
        // shape. With 0 in, 0.02 out and a length of 40, extending to 60 gives 0.03 out. Of the
        // target only the station is used.
        m_gradeOut = gradeAt(second, length);
        m_lengthProj2 = length;
        return Acad::eOk;
    }
    if (d < 0.0 && extendStart)
    {
        const VdGeParabola first = parabola1();
        // d is negative here, so this extrapolates backwards. With 0.04 in, 0 out, a length of 80
        // and d = -20, the new grade in is 0.05 over a length of 100, which is the same change per
        // unit. first was built before the members change, so it still holds the old values.
        m_gradeIn = gradeAt(first, d);
        m_lengthProj1 += std::fabs(d);
        // The start takes the target's elevation as well as its station. The curve therefore keeps
        // its shape when toPoint lies on the first parabola's continuation, as the point from
        // extend(double) does.
        m_start = target;
        return Acad::eOk;
    }
    // Reached when the target lies beyond the end opposite to the one extendStart names.
    return Acad::eInvalidInput;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::extend(double newParam)
{
    using namespace vdDbProfileEntityCurveAsymmetricCurve;
    const double total = lengthProj();
    if (newParam >= 0.0 && newParam <= total)
        return Acad::eInvalidInput;
    // A negative parameter is a point before the start on the first parabola, a larger one a point
    // past the end on the second. With lengths 60 and 40, parameter 120 is offset 60 on the
    // second. The point goes through drawing coordinates because the other overload expects them.
    const AcGePoint2d target = newParam < 0.0 ? parabola1().pointAtLengthProj(newParam)
                                              : parabola2().pointAtLengthProj(newParam - m_lengthProj1);
    return extend(newParam < 0.0 ? Adesk::kTrue : Adesk::kFalse, vdpfGetAcadPoint(target, ownerView()));
}
