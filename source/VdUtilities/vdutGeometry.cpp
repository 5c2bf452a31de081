// Arcs, bulges and curve sampling.

#include "vdutGeometry.h"

#include "db/AcDbCurve.h"
#include "db/AcDbEllipse.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>
#include <memory>

namespace
{
// Bisection steps of one chord-height search: more than a double's exponent and mantissa can
// halve an interval, so the search never turns on forever when its other ends fail.
constexpr int kChordHeightBisections = 2200;
// Points of one chord-height sampling; more means the sampling no longer advances.
constexpr int kChordHeightMaxPoints = 1000000;
// Points of one division of a curve.
constexpr double kDivideMaxPoints = 10000000.0;

// |tan(angle / 4)| with the turning sense of the normal's Z (0 counts as counter-clockwise).
double vdutSignedBulge(double includedAngle, const AcGeVector3d& normal)
{
    const double magnitude = std::fabs(std::tan(includedAngle / 4.0));
    return normal.z >= 0.0 ? magnitude : -magnitude;
}

AcGePoint3d vdutPlanPoint(const AcGePoint3d& p)
{
    return AcGePoint3d(p.x, p.y, 0.0);
}

AcGePoint3d vdutSpacePoint(const AcGePoint2d& p)
{
    return AcGePoint3d(p.x, p.y, 0.0);
}

// The distance from the middle of the chord p0-p1 to the curve; false when the curve has no
// closest point to give.
bool vdutChordDeviation(const AcDbCurve* curve, const AcGePoint3d& p0, const AcGePoint3d& p1, double& deviation)
{
    const AcGePoint3d middle = p0 + 0.5 * (p1 - p0);
    AcGePoint3d onCurve;
    if (curve->getClosestPointTo(middle, onCurve, Adesk::kFalse) != Acad::eOk)
        return false;
    deviation = middle.distanceTo(onCurve);
    return true;
}

enum class VdutChordSearch
{
    kNone,
    kFound,
    kFailed
};

// The next point from parameter `from` whose chord deviates from the curve by `height`,
// found by bisection of the parameter between `from` and the end. `span` is the parameter
// span of one unit of length.
VdutChordSearch vdutNextChordPoint(const AcDbCurve* curve, double from, double endParam, double span,
                                   double height, double& foundParam, AcGePoint3d& found)
{
    double upper = endParam;
    AcGePoint3d p0;
    AcGePoint3d p1;
    if (curve->getPointAtParam(from, p0) != Acad::eOk || curve->getPointAtParam(upper, p1) != Acad::eOk)
        return VdutChordSearch::kFailed;
    double deviation = 0.0;
    if (!vdutChordDeviation(curve, p0, p1, deviation))
        return VdutChordSearch::kFailed;
    if (height > deviation)
        return VdutChordSearch::kNone; // the rest of the curve is within the height
    double tried = upper; // the chord to the end already meets the height
    double middle = (from + upper) / 2.0;
    for (int step = 0; std::fabs(deviation - height) > 1e-9 && step < kChordHeightBisections; ++step)
    {
        AcGePoint3d candidate;
        if (curve->getPointAtParam(middle, candidate) != Acad::eOk)
            break;
        p1 = candidate;
        tried = middle;
        if (!vdutChordDeviation(curve, p0, p1, deviation))
            break;
        const double previous = middle;
        if (height > deviation)
        {
            middle = (middle + upper) / 2.0;
        }
        else
        {
            upper = middle;
            middle = (middle + from) / 2.0;
        }
        if (std::fabs(middle - previous) < span * 1e-9)
            break;
    }
    if (!(std::fabs(deviation - height) < 1e-6))
        return VdutChordSearch::kNone;
    foundParam = tried;
    found = p1;
    return VdutChordSearch::kFound;
}
} // namespace

double vdutGetBulgeFrom3Point(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end,
                              double& bulge)
{
    const AcGePoint3d s = vdutPlanPoint(start);
    const AcGePoint3d m = vdutPlanPoint(middle);
    const AcGePoint3d e = vdutPlanPoint(end);
    double angle = M_PI;
    AcGeVector3d normal;
    if (s.isEqualTo(m))
    {
        normal = AcGeVector3d(0.0, 0.0, -1.0);
    }
    else if (s.isEqualTo(e) || m.isEqualTo(e))
    {
        normal = AcGeVector3d(0.0, 0.0, 0.0);
    }
    else if (AcGeLine3d(s, e).isOn(m))
    {
        // Three points on a line have no arc: the segment is straight.
        bulge = 0.0;
        return bulge;
    }
    else
    {
        const AcGeCircArc3d arc(s, m, e);
        angle = arc.endAng() - arc.startAng();
        normal = arc.normal();
    }
    bulge = vdutSignedBulge(angle, normal);
    return bulge;
}

double vdutSplitArc(const AcGeCircArc2d& arc, const AcGePoint2d& point, double& firstBulge, double& secondBulge)
{
    const double t = arc.paramOf(point);
    const double startParam = arc.paramOf(arc.startPoint());
    const double endParam = arc.paramOf(arc.endPoint());
    vdutGetBulgeFrom3Point(vdutSpacePoint(arc.startPoint()), vdutSpacePoint(arc.evalPoint((startParam + t) / 2.0)),
                           vdutSpacePoint(point), firstBulge);
    vdutGetBulgeFrom3Point(vdutSpacePoint(point), vdutSpacePoint(arc.evalPoint(t + std::fabs(endParam - t) / 2.0)),
                           vdutSpacePoint(arc.endPoint()), secondBulge);
    return secondBulge;
}

bool vdutGetBulgeFromCurve3d(const AcGeCurve3d* curve, double& bulge)
{
    bulge = 0.0;
    if (curve != nullptr && curve->type() == AcGe::kCircArc3d)
    {
        const auto* arc = static_cast<const AcGeCircArc3d*>(curve);
        bulge = vdutSignedBulge(arc->endAng() - arc->startAng(), arc->normal());
    }
    return true;
}

bool vdutGetArcByBulge(AcGeCircArc3d& arc, const AcGeLineSeg3d& chord, const double& bulge)
{
    const AcGePoint3d start = chord.startPoint();
    const AcGePoint3d end = chord.endPoint();
    if (bulge == 0.0)
    {
        arc = AcGeCircArc3d(start, chord.midPoint(), end);
        return true;
    }
    if (start.isEqualTo(end) || !std::isfinite(bulge))
        return false;
    const double sense = bulge >= 0.0 ? 1.0 : -1.0;
    const double included = 4.0 * std::atan(std::fabs(bulge));
    const AcGeVector3d normal = sense * AcGeVector3d::kZAxis;
    const double sine = included >= M_PI ? std::sin(M_PI - included / 2.0) : std::sin(included / 2.0);
    const double chordLength = start.distanceTo(end);
    const double radius = sine == 0.0 ? chordLength / 2.0 : (chordLength / 2.0) / sine;

    const AcGeCircArc3d aboutStart(start, AcGeVector3d::kZAxis, radius);
    const AcGeCircArc3d aboutEnd(end, AcGeVector3d::kZAxis, radius);
    int count = 0;
    AcGePoint3d first;
    AcGePoint3d second;
    if (!aboutStart.intersectWith(aboutEnd, count, first, second) || count < 1)
        return false;
    // The first crossing lies left of the chord: the centre of a counter-clockwise arc of less
    // than a half circle, and of a clockwise one of more.
    const bool takeFirst = count == 1 || (included >= M_PI && sense < 0.0) || (included < M_PI && sense > 0.0);
    const AcGePoint3d centre = takeFirst ? first : second;
    arc.set(centre, normal, (start - centre).normal(), radius, 0.0, included);
    return true;
}

bool vdutGetArcByTangent(AcGeCircArc3d& arc, const AcGeVector3d& tangent, const AcGeLineSeg3d& chord)
{
    const AcGePoint3d start = chord.startPoint();
    const AcGePoint3d end = chord.endPoint();
    if (tangent.isZeroLength() || chord.length() == 0.0)
        return false;
    const AcGeVector3d chordDirection = end - start;
    const AcGePoint3d chordMiddle = chord.midPoint();
    const AcGeLine3d bisector(chordMiddle, chordDirection.perpVector());
    const AcGeLine3d radial(start, tangent.perpVector());
    AcGePoint3d centre;
    if (!bisector.intersectWith(radial, centre))
        return false;
    AcGeVector3d toMiddle = chordMiddle - centre;
    if (toMiddle.isZeroLength())
        toMiddle = tangent; // a half circle: its middle lies ahead along the tangent
    toMiddle.normalize();
    if (tangent.angleTo(chordDirection) > M_PI / 2.0)
        toMiddle = -toMiddle; // more than a half circle: the arc goes the long way round
    const AcGePoint3d middle = centre + toMiddle * centre.distanceTo(start);
    arc.set(start, middle, end);
    return true;
}

int vdutGetPointsByChordHeight(AcDbCurve* curve, double chordHeight, AcArray<AcGePoint2d>& points, int)
{
    if (curve == nullptr || !(chordHeight > 0.0) || !std::isfinite(chordHeight))
        return 0;
    double startParam = 0.0;
    double endParam = 0.0;
    double length = 0.0;
    AcGePoint3d startPoint;
    AcGePoint3d endPoint;
    if (curve->getStartParam(startParam) != Acad::eOk || curve->getEndParam(endParam) != Acad::eOk ||
        curve->getDistAtParam(endParam, length) != Acad::eOk || curve->getStartPoint(startPoint) != Acad::eOk ||
        curve->getEndPoint(endPoint) != Acad::eOk)
        return 0;
    const double span = (endParam - startParam) / length;
    if (!(length > 0.0) || !std::isfinite(length) || !(span > 0.0) || !std::isfinite(span))
        return 0;

    const int kept = points.length();
    auto refuse = [&points, kept]
    {
        points.setLogicalLength(kept);
        return 0;
    };
    points.append(AcGePoint2d(startPoint.x, startPoint.y));
    AcGePoint3d last = startPoint;
    double param = startParam;
    for (int count = 0;; ++count)
    {
        double foundParam = 0.0;
        AcGePoint3d found;
        const VdutChordSearch result =
            vdutNextChordPoint(curve, param, endParam, span, chordHeight, foundParam, found);
        if (result == VdutChordSearch::kFailed)
            return refuse();
        if (result == VdutChordSearch::kNone)
            break;
        if (!(foundParam > param) || count == kChordHeightMaxPoints)
            return refuse();
        points.append(AcGePoint2d(found.x, found.y));
        last = found;
        param = foundParam;
    }
    if (!endPoint.isEqualTo(last))
        points.append(AcGePoint2d(endPoint.x, endPoint.y));
    return 1;
}

int vdutDivideCurve(AcArray<AcGePoint3d>& points, AcDbEntity* entity, double step, double firstDistance)
{
    const AcDbCurve* curve = entity == nullptr ? nullptr : AcDbCurve::cast(entity);
    if (curve == nullptr || !(step > 0.0) || !std::isfinite(step) || !std::isfinite(firstDistance))
        return 0;
    double endParam = 0.0;
    double length = 0.0;
    if (curve->getEndParam(endParam) != Acad::eOk || curve->getDistAtParam(endParam, length) != Acad::eOk ||
        !std::isfinite(length))
        return 0;
    // Each distance is first + i * step, so rounding does not add up along the curve.
    const double count = firstDistance < length ? std::ceil((length - firstDistance) / step) : 0.0;
    if (!(count <= kDivideMaxPoints))
        return 0;
    for (int i = 0; i <= int(count); ++i)
    {
        const double distance = firstDistance + i * step;
        if (!(distance < length))
            break;
        AcGePoint3d point;
        if (curve->getPointAtDist(distance, point) == Acad::eOk)
            points.append(point);
    }
    return 1;
}

void vdutDrawEllipticalArc(AcGiWorldDraw* context, const AcGePoint3d& centre, double a, double b, double startAngle,
                           double endAngle)
{
    if (context == nullptr || a == 0.0 || b == 0.0)
        return;
    const double semiA = std::fabs(a);
    const double semiB = std::fabs(b);
    AcGeVector3d majorAxis(semiA, 0.0, 0.0);
    double ratio = semiB / semiA;
    if (semiB > semiA)
    {
        // The angles are measured from the major axis, which now lies along Y.
        majorAxis = AcGeVector3d(0.0, semiB, 0.0);
        ratio = semiA / semiB;
        startAngle -= M_PI / 2.0;
        endAngle -= M_PI / 2.0;
    }
    auto ellipse = std::make_unique<AcDbEllipse>();
    if (ellipse->set(centre, AcGeVector3d::kZAxis, majorAxis, ratio, startAngle, endAngle) != Acad::eOk)
        return;
    ellipse->worldDraw(context);
}
