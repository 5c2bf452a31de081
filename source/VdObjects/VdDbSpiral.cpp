/*
 * Implements a clothoid curve entity that lies in the plane z = 0. The stored fields are plain
 * values; geometric answers come from a temporary VdGeSpiral that spiral() builds from them, and
 * its math_ calls report failure by a negative code, which most curve methods turn into an error
 * status. Parameters run from 0 to 1 in proportion to the distance along the curve, so the
 * parameter methods go through length(). The one lasting derived object is the owned polyline
 * m_pApproximation: subWorldDraw refills it and draws the arrow from it, and filing and exploding
 * use it as it stands.
 */
#include "VdDbSpiral.h"

#include "VdDb3dPolyline.h"
#include "VdDbArc.h"
#include "VdDbLine.h"
#include "vdutNumbers.h"

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRay.h"
#include "db/AcDbXline.h"
#include "ed/acedOutput.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "mfc/CString.h"
#include "rx/AcRxMembers.h"

#include <cmath>
#include <memory>
#include <numbers>

// Saved entities are tied to this class by the name VDDBSPIRAL, so changing it would cut existing
// drawings off from the class.
ACRX_DXF_DEFINE_MEMBERS(VdDbSpiral, VdDbCurve, 29, 6, 3071, VDDBSPIRAL, VdObjects | Базовый примитив - Спираль)

namespace vdDbSpiral
{
constexpr double kPi = std::numbers::pi;
// The radius that stands for a straight end. It is tested by exact equality in subList and
// subTransformBy, so it must be stored unchanged and never be the result of arithmetic.
constexpr double kInfinite = 1e20;

// Dropping z means that a point off the plane is handled as its vertical projection. On points
// from approximationPoints it also discards the radius that they carry in z.
AcGePoint2d plan(const AcGePoint3d& point)
{
    return AcGePoint2d(point.x, point.y);
}

AcGePoint3d spatial(const AcGePoint2d& point)
{
    return AcGePoint3d(point.x, point.y, 0.0);
}

// Radians in [0, 2 pi), clockwise from +Y, of a unit plan direction.
double azimuthOf(const AcGeVector2d& unit)
{
    // The clamp keeps a y such as 1.0000000000000002, left by rounding, from making acos return
    // NaN. acos alone gives the angle from +Y in [0, pi] and cannot tell left from right.
    double azimuth = std::acos(std::fmax(-1.0, std::fmin(1.0, unit.y)));
    double planAngle = std::atan2(unit.y, unit.x);
    // atan2 answers in (-pi, pi]; the shift makes the left half-plane one unbroken interval for
    // the test below.
    if (planAngle < 0.0)
        planAngle += 2.0 * kPi;
    // Directions pointing left are past half a turn clockwise. For (-1, 0) acos gives pi/2 and the
    // plan angle is pi, so the azimuth becomes 3 pi/2; for (1, 0) it stays pi/2.
    if (planAngle > kPi / 2.0 && planAngle < 3.0 * kPi / 2.0)
        azimuth = 2.0 * kPi - azimuth;
    return azimuth;
}

// Appends the points with z = 0.
void appendPlanPoints(const AcGePoint2dArray& found, AcGePoint3dArray& points)
{
    for (int i = 0; i < found.length(); ++i)
        points.append(spatial(found[i]));
}

// Intersections with an arc span of a polyline: only the points that lie on the span.
int intersectSpan(const VdGeSpiral& geometry, const AcGePoint2d& from, const AcGePoint2d& to, double bulge,
                  AcGePoint3dArray& points)
{
    AcGePoint2dArray found;
    // A zero bulge is a straight span, for which no arc could be built: its radius would be
    // infinite.
    if (bulge == 0.0)
    {
        const int code = geometry.math_getPointIntersection(AcGeLineSeg2d(from, to), found, 0);
        if (code < 0)
            return code;
        appendPlanPoints(found, points);
        return code;
    }
    const AcGeCircArc2d arc(from, to, bulge, true);
    const int code = geometry.math_getPointIntersection(arc, found, 0);
    if (code < 0)
        return code;
    // The points are tested against the arc once more before they are taken. The code returned is
    // still the one from the library, so it may differ from the number of points appended; the
    // callers only look at its sign.
    for (int i = 0; i < found.length(); ++i)
        if (arc.isOn(found[i]))
            points.append(spatial(found[i]));
    return code;
}
} // namespace vdDbSpiral

// --- Construction and fields ---

VdDbSpiral::VdDbSpiral()
    : m_basePoint(0.0, 0.0), m_startDirection(1.0, 0.0), m_pApproximation(defaultApproximation())
{
}

// The sense of turning is carried by the sign of the start radius, so the end radius is kept as a
// magnitude.
VdDbSpiral::VdDbSpiral(const AcGePoint2d& basePoint, const AcGeVector2d& startDirection, double startRadius,
                       double endRadius, double baseLength, double offset, int segmentCount)
    : m_basePoint(basePoint), m_startDirection(startDirection), m_startRadius(startRadius),
      m_endRadius(std::fabs(endRadius)), m_baseLength(baseLength), m_offset(offset), m_segmentCount(segmentCount),
      m_pApproximation(defaultApproximation())
{
}

// The base class is default-constructed, so layer, colour and the other entity properties are not
// taken here; clone() brings them over with copyFrom. The copy gets its own placeholder polyline,
// since sharing the pointer would make both destructors delete it.
VdDbSpiral::VdDbSpiral(const VdDbSpiral& other)
    : VdDbCurve(), m_basePoint(other.m_basePoint), m_startDirection(other.m_startDirection),
      m_startRadius(other.m_startRadius), m_endRadius(other.m_endRadius), m_baseLength(other.m_baseLength),
      m_offset(other.m_offset), m_segmentCount(other.m_segmentCount), m_arrowVisibility(other.m_arrowVisibility),
      m_pApproximation(defaultApproximation())
{
}

VdDbSpiral::~VdDbSpiral()
{
    delete m_pApproximation;
}

// A two-vertex placeholder that keeps m_pApproximation non-null from construction on, because
// filing, drawing and exploding use it without a test. The caller owns the result.
AcDbPolyline* VdDbSpiral::defaultApproximation()
{
    auto* polyline = new AcDbPolyline;
    polyline->addVertexAt(0, AcGePoint2d(0.0, 0.0));
    polyline->addVertexAt(1, AcGePoint2d(0.0, 1.0));
    return polyline;
}

const AcDbPolyline* VdDbSpiral::approximation() const
{
    assertReadEnabled();
    return m_pApproximation;
}

Acad::ErrorStatus VdDbSpiral::set(const AcGePoint2d& basePoint, const AcGeVector2d& startDirection,
                                  double startRadius, double endRadius, double baseLength, double offset,
                                  int segmentCount)
{
    // Checked before assertWriteEnabled, so a refused call neither marks the entity as modified
    // nor changes a field.
    if (segmentCount < 1)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_basePoint = basePoint;
    m_startDirection = startDirection;
    m_startRadius = startRadius;
    m_endRadius = endRadius;
    m_baseLength = baseLength;
    m_offset = offset;
    m_segmentCount = segmentCount;
    return Acad::eOk;
}

AcGePoint2d VdDbSpiral::basePoint() const
{
    assertReadEnabled();
    return m_basePoint;
}

Acad::ErrorStatus VdDbSpiral::setBasePoint(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_basePoint = point;
    return Acad::eOk;
}

AcGeVector2d VdDbSpiral::startDirection() const
{
    assertReadEnabled();
    return m_startDirection;
}

Acad::ErrorStatus VdDbSpiral::setStartDirection(const AcGeVector2d& direction)
{
    assertWriteEnabled();
    m_startDirection = direction;
    return Acad::eOk;
}

double VdDbSpiral::startRadius() const
{
    assertReadEnabled();
    return m_startRadius;
}

Acad::ErrorStatus VdDbSpiral::setStartRadius(double radius)
{
    assertWriteEnabled();
    m_startRadius = radius;
    return Acad::eOk;
}

double VdDbSpiral::endRadius() const
{
    assertReadEnabled();
    return m_endRadius;
}

// The sign is stored as given; spiral() takes the magnitude whenever the geometry is built.
Acad::ErrorStatus VdDbSpiral::setEndRadius(double radius)
{
    assertWriteEnabled();
    m_endRadius = radius;
    return Acad::eOk;
}

double VdDbSpiral::baseLength() const
{
    assertReadEnabled();
    return m_baseLength;
}

Acad::ErrorStatus VdDbSpiral::setBaseLength(double length)
{
    assertWriteEnabled();
    m_baseLength = length;
    return Acad::eOk;
}

double VdDbSpiral::offset() const
{
    assertReadEnabled();
    return m_offset;
}

Acad::ErrorStatus VdDbSpiral::setOffset(double offset)
{
    assertWriteEnabled();
    m_offset = offset;
    return Acad::eOk;
}

int VdDbSpiral::segmentCount() const
{
    assertReadEnabled();
    return m_segmentCount;
}

Acad::ErrorStatus VdDbSpiral::setSegmentCount(int count)
{
    // No drawing step can come of fewer than one segment.
    if (count < 1)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_segmentCount = count;
    return Acad::eOk;
}

int VdDbSpiral::arrowVisibility() const
{
    assertReadEnabled();
    return m_arrowVisibility;
}

Acad::ErrorStatus VdDbSpiral::setArrowVisibility(int visible)
{
    assertWriteEnabled();
    m_arrowVisibility = visible;
    return Acad::eOk;
}

// dwgInFields stores the count as it finds it in the file, without the check the setters make.
// This floor keeps approximationPoints from dividing by zero or stepping backwards.
int VdDbSpiral::drawingSegments() const
{
    return m_segmentCount < 1 ? 1 : m_segmentCount;
}

// --- Geometry ---

VdGeSpiral VdDbSpiral::spiral() const
{
    // Built anew on each call, so no cached geometry has to be refreshed after a field changes. A
    // method that needs several answers should hold one copy, as subGetOsnapPoints does.
    assertReadEnabled();
    return VdGeSpiral(m_basePoint, m_startDirection, m_startRadius, std::fabs(m_endRadius), m_baseLength, m_offset);
}

// Takes the five values of the clothoid itself; the offset, the segment count and the arrow
// setting stay as they were.
Acad::ErrorStatus VdDbSpiral::setSpiral(const VdGeSpiral& spiral)
{
    assertWriteEnabled();
    m_basePoint = spiral.basePoint();
    m_startDirection = spiral.startDirection();
    m_startRadius = spiral.startRadius();
    m_endRadius = spiral.endRadius();
    m_baseLength = spiral.baseLength();
    return Acad::eOk;
}

// The length is that of the curve at its offset, which differs from m_baseLength when the offset
// is not zero. The base length is the fallback when the library cannot compute it.
double VdDbSpiral::length() const
{
    assertReadEnabled();
    double value = 0.0;
    if (spiral().math_getLength(value) < 0)
        return m_baseLength;
    return value;
}

AcGePoint2d VdDbSpiral::startPoint() const
{
    assertReadEnabled();
    AcGePoint2d point;
    if (spiral().math_getPointAtDist(0.0, point) < 0)
        return AcGePoint2d(0.0, 0.0);
    return point;
}

// The end is found at length(), not at m_baseLength, because distances are measured along the
// offset curve. A failure yields the origin, which a caller cannot tell from a real end point
// there.
AcGePoint2d VdDbSpiral::endPoint() const
{
    assertReadEnabled();
    AcGePoint2d point;
    if (spiral().math_getPointAtDist(length(), point) < 0)
        return AcGePoint2d(0.0, 0.0);
    return point;
}

// The tangent at distance 0 gives the direction of travel, measured clockwise from +Y as azimuthOf
// defines it.
double VdDbSpiral::startAzimuth() const
{
    assertReadEnabled();
    AcGeVector2d tangent;
    spiral().math_getTangentAtDist(0.0, tangent);
    return vdDbSpiral::azimuthOf(tangent);
}

double VdDbSpiral::endAzimuth() const
{
    assertReadEnabled();
    AcGeVector2d tangent;
    spiral().math_getTangentAtDist(length(), tangent);
    return vdDbSpiral::azimuthOf(tangent);
}

// The library is given a step, not a count: a length of 100 with 20 segments gives a step of 5.
// The z of each returned point holds the radius there, not a height; subWorldDraw reads it for the
// bulges, and other users must flatten the points.
int VdDbSpiral::approximationPoints(AcGePoint3dArray& points) const
{
    return spiral().math_getPolyline(length() / drawingSegments(), points);
}

// --- Copies ---

AcRxObject* VdDbSpiral::clone() const
{
    assertReadEnabled();
    auto* copy = new VdDbSpiral(*this);
    // The copy constructor has set the fields already; this call is needed for the entity
    // properties, which it leaves at their defaults.
    copy->copyFrom(this);
    return copy;
}

Acad::ErrorStatus VdDbSpiral::copyFrom(const AcRxObject* other)
{
    const VdDbSpiral* source = VdDbSpiral::cast(other);
    // An object of another class is refused before anything is written.
    if (source == nullptr)
        return Acad::eInvalidInput;
    // Copying onto itself would only mark the entity as modified.
    if (source == this)
        return Acad::eOk;
    assertWriteEnabled();
    setPropertiesFrom(source, Adesk::kTrue);
    m_basePoint = source->m_basePoint;
    m_startDirection = source->m_startDirection;
    m_startRadius = source->m_startRadius;
    m_endRadius = source->m_endRadius;
    m_baseLength = source->m_baseLength;
    m_offset = source->m_offset;
    m_segmentCount = source->m_segmentCount;
    return Acad::eOk;
}

// --- Filing ---

Acad::ErrorStatus VdDbSpiral::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version goes first so that dwgInFields can decide how to read the rest. The order and
    // types below must match the reads there; a new field needs a higher version number and a
    // branch on it when reading.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint2d(m_basePoint);
    filer->writeVector2d(m_startDirection);
    filer->writeDouble(m_startRadius);
    filer->writeDouble(m_endRadius);
    filer->writeDouble(m_baseLength);
    filer->writeDouble(m_offset);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_segmentCount));
    // Filed as a boolean, so any non-zero visibility comes back as 1.
    filer->writeBoolean(m_arrowVisibility != 0);
    // The polyline writes its own fields into the same stream, last, and must be read back from
    // the same position.
    m_pApproximation->dwgOutFields(filer);
    return filer->filerStatus();
}

// Everything is read into locals first and the members are assigned only after the last read has
// succeeded, so a broken stream leaves the spiral's own fields as they were. The base class part
// is the exception: it is read straight into the object.
Acad::ErrorStatus VdDbSpiral::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Data from a newer module cannot be interpreted here; this status makes AutoCAD keep the
    // object as a proxy with its data preserved.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 kept nothing after the version.
    if (version == 0)
        return filer->filerStatus();
    AcGePoint2d basePoint;
    AcGeVector2d direction;
    double startRadius = 0.0;
    double endRadius = 0.0;
    double baseLength = 0.0;
    double offset = 0.0;
    Adesk::UInt32 segments = 0;
    Adesk::Boolean arrow = Adesk::kTrue;
    // The eight reads are not checked one by one, because the filer keeps its error status; the
    // single test after them covers the whole group.
    filer->readPoint2d(&basePoint);
    filer->readVector2d(&direction);
    filer->readDouble(&startRadius);
    filer->readDouble(&endRadius);
    filer->readDouble(&baseLength);
    filer->readDouble(&offset);
    filer->readUInt32(&segments);
    filer->readBoolean(&arrow);
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    // Read whole into a new polyline; taken only when the stream is sound.
    auto approximation = std::make_unique<AcDbPolyline>();
    if ((es = approximation->dwgInFields(filer)) != Acad::eOk)
        return es;
    m_basePoint = basePoint;
    m_startDirection = direction;
    m_startRadius = startRadius;
    m_endRadius = endRadius;
    m_baseLength = baseLength;
    m_offset = offset;
    m_segmentCount = static_cast<int>(segments);
    m_arrowVisibility = arrow ? 1 : 0;
    // The old polyline is freed only now that no failure can follow, and release() hands the new
    // one to the member, which the destructor deletes.
    delete m_pApproximation;
    m_pApproximation = approximation.release();
    return Acad::eOk;
}

// --- Planes ---

Adesk::Boolean VdDbSpiral::isPlanar() const
{
    assertReadEnabled();
    return Adesk::kTrue;
}

// The plane is fixed, in step with spatial(), which gives every point z = 0.
Acad::ErrorStatus VdDbSpiral::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    plane.set(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

// --- Curve protocol ---

Adesk::Boolean VdDbSpiral::isClosed() const
{
    assertReadEnabled();
    return Adesk::kFalse;
}

Adesk::Boolean VdDbSpiral::isPeriodic() const
{
    assertReadEnabled();
    return Adesk::kFalse;
}

Acad::ErrorStatus VdDbSpiral::getStartParam(double& param) const
{
    assertReadEnabled();
    param = 0.0;
    return Acad::eOk;
}

// The end is 1 whatever the length; the distance methods multiply or divide by length() to
// convert.
Acad::ErrorStatus VdDbSpiral::getEndParam(double& param) const
{
    assertReadEnabled();
    param = 1.0;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSpiral::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = vdDbSpiral::spatial(startPoint());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSpiral::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = vdDbSpiral::spatial(endPoint());
    return Acad::eOk;
}

// The parameter is a fraction of the length: 0.25 on a curve 200 long asks for the point at
// distance 50. The range is not checked here, so a value outside 0 to 1 goes on to the library as
// a distance beyond the ends.
Acad::ErrorStatus VdDbSpiral::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    return getPointAtDist(param * length(), point);
}

// The result goes through a local, so the caller's point is untouched when the library fails.
Acad::ErrorStatus VdDbSpiral::getPointAtDist(double dist, AcGePoint3d& point) const
{
    assertReadEnabled();
    AcGePoint2d found;
    if (spiral().math_getPointAtDist(dist, found) < 0)
        return Acad::eNotApplicable;
    point = vdDbSpiral::spatial(found);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSpiral::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    dist = param * length();
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSpiral::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    const double total = length();
    // A spiral of no length has no parameter for any distance.
    if (total == 0.0)
        return Acad::eNotApplicable;
    // The inverse of getDistAtParam: distance 50 on a length of 200 gives 0.25. Like it, this does
    // not limit the result to 0 to 1.
    param = dist / total;
    return Acad::eOk;
}

// The point is first projected to the plan. On failure dist keeps the value the caller had in it.
Acad::ErrorStatus VdDbSpiral::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    assertReadEnabled();
    double found = 0.0;
    if (spiral().math_getDistAtPoint(vdDbSpiral::plan(point), found) < 0)
        return Acad::eNotApplicable;
    dist = found;
    return Acad::eOk;
}

// Goes by way of the distance, so it fails when the point has no distance on the curve and also
// when the curve has no length.
Acad::ErrorStatus VdDbSpiral::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    double dist = 0.0;
    const Acad::ErrorStatus es = getDistAtPoint(point, dist);
    if (es != Acad::eOk)
        return es;
    return getParamAtDist(dist, param);
}

// The derivative is the plan tangent at the matching distance, as the library returns it, with no
// z part.
Acad::ErrorStatus VdDbSpiral::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    AcGeVector2d tangent;
    if (spiral().math_getTangentAtDist(param * length(), tangent) < 0)
        return Acad::eNotApplicable;
    firstDeriv.set(tangent.x, tangent.y, 0.0);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSpiral::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    const VdGeSpiral geometry = spiral();
    double dist = 0.0;
    AcGeVector2d tangent;
    // The order matters: the second call needs the distance found by the first, and || skips it
    // when the first fails.
    if (geometry.math_getDistAtPoint(vdDbSpiral::plan(point), dist) < 0 ||
        geometry.math_getTangentAtDist(dist, tangent) < 0)
        return Acad::eNotApplicable;
    firstDeriv.set(tangent.x, tangent.y, 0.0);
    return Acad::eOk;
}

// The extend flag has no effect, since the spiral is not continued beyond its ends.
Acad::ErrorStatus VdDbSpiral::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                Adesk::Boolean /*extend*/) const
{
    assertReadEnabled();
    AcGePoint2d closest;
    if (spiral().math_getClosestPoint(vdDbSpiral::plan(givenPoint), closest) < 0)
        return Acad::eNotApplicable;
    pointOnCurve = vdDbSpiral::spatial(closest);
    return Acad::eOk;
}

// The projection direction is ignored; the nearest point is sought in plan, as in the overload
// above.
Acad::ErrorStatus VdDbSpiral::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& /*direction*/,
                                                AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    return getClosestPointTo(givenPoint, pointOnCurve, extend);
}

// A piece runs along the spiral itself (offset 0) from the foot of the point at a to the foot
// of the point at b, and keeps this spiral's offset: so an offset spiral splits into offset
// pieces that lie on it. Without an offset the feet are the points themselves.
Acad::ErrorStatus VdDbSpiral::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    curveSegments.removeAll();
    if (params.isEmpty())
        return Acad::eInvalidInput;
    double start = 0.0;
    double end = 0.0;
    if (getStartParam(start) != Acad::eOk || getEndParam(end) != Acad::eOk)
        return Acad::eInvalidParameter;
    // The parameters are framed by the ends but not sorted. With {0.7, 0.3} the bounds are 0, 0.7,
    // 0.3, 1 and the pieces run 0 to 0.7, 0.7 back to 0.3, and 0.3 to 1, so callers wanting pieces
    // that do not overlap must pass ascending values.
    AcGeDoubleArray bounds;
    bounds.append(start);
    bounds.append(params);
    bounds.append(end);

    // The same clothoid with its offset removed. Pieces are described by their base line, so
    // radii, tangents and lengths must be taken here and not on the offset curve.
    VdGeSpiral base = spiral();
    base.setOffset(0.0);
    // The distance along the spiral itself of the point at a parameter.
    auto baseDistance = [this, &base](double param, const AcGePoint3d& point, double& distance)
    {
        // Without an offset both curves coincide, and multiplying by the length avoids a search
        // for the nearest point.
        if (m_offset == 0.0)
            return getDistAtParam(param, distance) == Acad::eOk;
        return base.math_getDistAtPoint(vdDbSpiral::plan(point), distance) >= 0;
    };
    for (int i = 0; i + 1 < bounds.length(); ++i)
    {
        double a = bounds[i];
        double b = bounds[i + 1];
        // Equal neighbours would give a piece of no length. This drops repeated parameters, and
        // also a 0 or 1 passed by the caller, which would repeat an end already in the bounds.
        if (vdutDblCmp(a, b) == 0)
            continue;
        // A descending pair is built in ascending order and turned round at the end, since the
        // radii and the tangent are taken in the direction of travel.
        const bool reversed = a > b;
        if (reversed)
            std::swap(a, b);
        AcGePoint3d pointA;
        AcGePoint3d pointB;
        Acad::ErrorStatus es = getPointAtParam(a, pointA);
        if (es != Acad::eOk)
            return es;
        if ((es = getPointAtParam(b, pointB)) != Acad::eOk)
            return es;
        double distA = 0.0;
        double distB = 0.0;
        if (!baseDistance(a, pointA, distA) || !baseDistance(b, pointB, distB))
            return Acad::eInvalidParameter;
        AcGePoint2d footA;
        AcGeVector2d tangentA;
        double radiusA = 0.0;
        double radiusB = 0.0;
        if (base.math_getPointAtDist(distA, footA) < 0 || base.math_getTangentAtDist(distA, tangentA) < 0 ||
            base.math_getRadiusAtDist(distA, radiusA) < 0 || base.math_getRadiusAtDist(distB, radiusB) < 0)
            return Acad::eInvalidParameter;
        // Created through the run-time class, so a class derived from this one splits into pieces
        // of its own kind.
        VdDbSpiral* piece = VdDbSpiral::cast(isA()->create());
        if (piece == nullptr)
            return Acad::eCreateFailed;
        piece->setPropertiesFrom(this);
        // The fields are written directly because the piece is new and not yet in a database. The
        // base point is the foot on the base line, not the point on the offset curve; the offset
        // set below puts the piece back onto it.
        piece->m_basePoint = footA;
        piece->m_startDirection = tangentA;
        piece->m_startRadius = radiusA;
        piece->m_endRadius = radiusB;
        piece->m_baseLength = std::fabs(distB - distA);
        piece->m_offset = m_offset;
        // Each piece gets the full count, so it is drawn more finely than the whole: with no
        // offset, half of a 100 long spiral with 20 segments is stepped by 2.5 instead of 5.
        piece->m_segmentCount = drawingSegments();
        if (reversed)
            piece->reverseCurve();
        curveSegments.append(piece);
    }
    return Acad::eOk;
}

// The points are turned into parameters in the order given, so points listed against the direction
// of travel lead to reversed pieces. A point with no parameter ends the call before a single piece
// is made.
Acad::ErrorStatus VdDbSpiral::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcGeDoubleArray params;
    for (int i = 0; i < points.length(); ++i)
    {
        double param = 0.0;
        const Acad::ErrorStatus es = getParamAtPoint(points[i], param);
        if (es != Acad::eOk)
            return es;
        params.append(param);
    }
    return getSplitCurves(params, curveSegments);
}

Acad::ErrorStatus VdDbSpiral::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    VdGeSpiral geometry = spiral();
    // The new offset is measured from the base line, not from this curve: a spiral with offset 2
    // asked for 3 more gives one with offset 5.
    geometry.setOffset(m_offset + offsetDist);
    // Zero means valid here. The test runs on the temporary geometry, so nothing has been
    // allocated if the offset cannot be applied.
    if (geometry.math_isValid() != 0)
        return Acad::eNotApplicable;
    // The copy keeps the base line, radii and properties and differs only in its offset. The
    // caller takes ownership of it through the array.
    auto* copy = static_cast<VdDbSpiral*>(clone());
    copy->m_offset = m_offset + offsetDist;
    offsetCurves.append(copy);
    return Acad::eOk;
}

// The reversed geometry runs along the same points the other way; its offset, measured across
// the new direction of travel, has the other sign, and the entity takes it with the rest so
// that an offset spiral stays where it is.
Acad::ErrorStatus VdDbSpiral::reverseCurve()
{
    assertWriteEnabled();
    // The reversal is done on a temporary, and the fields are taken from it only after it has
    // succeeded.
    VdGeSpiral geometry = spiral();
    // When the numeric library cannot reverse it, nothing changes.
    if (geometry.math_reverseParam(1) < 0)
        return Acad::eOk;
    m_basePoint = geometry.basePoint();
    m_startDirection = geometry.startDirection();
    m_startRadius = geometry.startRadius();
    m_endRadius = geometry.endRadius();
    m_baseLength = geometry.baseLength();
    // setSpiral would leave this value alone, which is why the fields are assigned one by one
    // here.
    m_offset = geometry.offset();
    return Acad::eOk;
}

// --- Drawing and listing ---

Adesk::Boolean VdDbSpiral::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    AcGePoint3dArray points;
    // The points come with radii in z. The bulges have to be worked out before the loop below sets
    // z to zero.
    approximationPoints(points);
    const int count = points.length();
    if (count >= 2)
    {
        // The old vertices are dropped, not reused, because addVertexAt inserts and would
        // otherwise push them behind the new ones.
        m_pApproximation->reset(Adesk::kFalse, static_cast<unsigned int>(count));
        for (int i = 0; i < count; ++i)
        {
            double bulge = 0.0;
            // The last vertex starts no span of this open polyline, so its bulge stays 0.
            if (i + 1 < count)
            {
                const AcGePoint2d from = vdDbSpiral::plan(points[i]);
                const AcGePoint2d to = vdDbSpiral::plan(points[i + 1]);
                // The radius at the start of a span stands for the whole span, so the
                // approximation is a chain of circular arcs; more segments bring it closer to the
                // clothoid.
                const double radius = points[i].z;
                // Clockwise spans (positive radius) turn right: negative bulges.
                bulge = radius >= 0.0 ? -VdGeSpiral::bulgeFromRadius(from, to, radius)
                                      : VdGeSpiral::bulgeFromRadius(from, to, std::fabs(radius));
            }
            m_pApproximation->addVertexAt(static_cast<unsigned int>(i), vdDbSpiral::plan(points[i]), bulge);
        }
    }
    worldDraw->subEntityTraits().setTrueColor(entityColor());
    // Without this the polyline would be drawn at heights equal to the radii. The drawn line joins
    // the points by straight chords, while the arcs exist only in m_pApproximation.
    for (int i = 0; i < count; ++i)
        points[i].z = 0.0;
    if (count >= 2)
        worldDraw->geometry().polyline(static_cast<Adesk::UInt32>(count), points.asArrayPtr(), nullptr, -1);
    if (m_arrowVisibility == 0)
        return Adesk::kFalse;

    // The direction arrow on the approximation: tip at 0.5 L + 0.0425 L from the start,
    // 0.085 L long, 0.012 L wide on each side.
    double endParam = 0.0;
    double total = 0.0;
    AcGePoint3d tip;
    AcGeVector3d u;
    // The tests rely on || to run in order, each using what the one before it filled in. An
    // approximation of no length or without a tangent gives no arrow, and the curve drawn above
    // remains.
    if (m_pApproximation->getEndParam(endParam) != Acad::eOk ||
        m_pApproximation->getDistAtParam(endParam, total) != Acad::eOk || total <= 0.0 ||
        m_pApproximation->getPointAtDist(0.5 * total + 0.0425 * total, tip) != Acad::eOk ||
        m_pApproximation->getFirstDeriv(tip, u) != Acad::eOk || u.isZeroLength())
        return Adesk::kFalse;
    u.normalize();
    // For a length of 100 the tip is at 54.25 and the base 8.5 behind it, which centres the arrow
    // on the middle of the curve at 50. The arrow is straight, so on a bend its base lies beside
    // the curve.
    const AcGePoint3d base = tip - u * (0.085 * total);
    AcGeVector3d n = u;
    // A quarter turn about Z gives the plan normal, along which the two base corners are set off,
    // 1.2 each way for a length of 100.
    n.rotateBy(vdDbSpiral::kPi / 2.0, AcGeVector3d::kZAxis);
    n.normalize();
    const AcGeVector3d side = n * (0.012 * total);
    const AcGePoint3d left[2] = {base + side, tip};
    const AcGePoint3d right[2] = {base - side, tip};
    const AcGePoint3d back[2] = {base + side, base - side};
    worldDraw->geometry().polyline(2, left, nullptr, -1);
    worldDraw->geometry().polyline(2, right, nullptr, -1);
    worldDraw->geometry().polyline(2, back, nullptr, -1);
    return Adesk::kFalse;
}

void VdDbSpiral::subList() const
{
    assertReadEnabled();
    VdDbCurve::subList();
    // A spiral not yet added to a drawing has no database, so the working one supplies the display
    // precision, and the module setting serves when there is none at all.
    AcDbDatabase* db = database() != nullptr ? database() : acdbHostApplicationServices()->workingDatabase();
    const int decimals = db != nullptr ? db->luprec() : vdutGetPrecision();
    auto text = [decimals](double value) { return vdutDoubleToStr(value, decimals, TRUE); };

    acutPrintf(L"\n----- ПАРАМЕТРЫ КЛОТОИДЫ -----");
    // The casts are needed because acutPrintf takes variable arguments and must receive plain
    // character pointers. The temporary strings live until the end of the statement, so the
    // pointers stay valid during the call.
    acutPrintf(L"\n\tНачальная точка\t\t\t= (%s, %s)", static_cast<const wchar_t*>(text(m_basePoint.x)),
               static_cast<const wchar_t*>(text(m_basePoint.y)));
    acutPrintf(L"\n\tНаправление\t\t\t\t= (%s, %s)", static_cast<const wchar_t*>(text(m_startDirection.x)),
               static_cast<const wchar_t*>(text(m_startDirection.y)));
    CString startRadius;
    // The sign is shown for an infinite start radius too, since it still tells which way the
    // spiral turns.
    if (m_startRadius == vdDbSpiral::kInfinite)
        startRadius = L"+Бесконечность";
    else if (m_startRadius == -vdDbSpiral::kInfinite)
        startRadius = L"-Бесконечность";
    else
        startRadius = text(m_startRadius);
    acutPrintf(L"\n\tНачальный радиус\t\t= %s", static_cast<const wchar_t*>(startRadius));
    // For the end radius only the magnitude counts, so both infinities print the same word.
    const CString endRadius =
        std::fabs(m_endRadius) == vdDbSpiral::kInfinite ? CString(L"Бесконечность") : text(m_endRadius);
    acutPrintf(L"\n\tКонечный радиус\t\t\t= %s", static_cast<const wchar_t*>(endRadius));
    acutPrintf(L"\n\tДлина (базовая)\t\t\t= %s", static_cast<const wchar_t*>(text(m_baseLength)));
    acutPrintf(L"\n\tДлина (общая)\t\t\t= %s", static_cast<const wchar_t*>(text(length())));
    acutPrintf(L"\n\tСмещение\t\t\t\t= %s", static_cast<const wchar_t*>(text(m_offset)));
    acutPrintf(L"\n\tКоличество сегментов    = %d", m_segmentCount);
}

// --- Entity services ---

Acad::ErrorStatus VdDbSpiral::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker /*gsSelectionMark*/,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& /*viewXform*/, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // One geometry serves whichever mode is asked for. A failed search adds no point and the
    // method still returns eOk, which leaves the other entities free to offer their snaps.
    const VdGeSpiral geometry = spiral();
    AcGePoint2d point;
    AcGePoint2dArray found;
    switch (osnapMode)
    {
    case AcDb::kOsModeEnd:
        if (geometry.math_getPointAtDist(0.0, point) >= 0)
            snapPoints.append(vdDbSpiral::spatial(point));
        if (geometry.math_getPointAtDist(length(), point) >= 0)
            snapPoints.append(vdDbSpiral::spatial(point));
        break;
    case AcDb::kOsModeMid:
        if (geometry.math_getPointAtDist(length() / 2.0, point) >= 0)
            snapPoints.append(vdDbSpiral::spatial(point));
        break;
    // The node snap is the point where the tangents at the two ends meet, which in general is not
    // on the curve.
    case AcDb::kOsModeNode:
        if (geometry.math_getPointTangentIntersect(point) >= 0)
            snapPoints.append(vdDbSpiral::spatial(point));
        break;
    // Perpendicular and tangent snaps start from the last point entered, while the nearest snap
    // uses the cursor position. There may be several solutions, and each is offered.
    case AcDb::kOsModePerp:
        if (geometry.math_getNormalPoint(vdDbSpiral::plan(lastPoint), found) >= 1)
            vdDbSpiral::appendPlanPoints(found, snapPoints);
        break;
    case AcDb::kOsModeTan:
        if (geometry.math_getTangentPoints(vdDbSpiral::plan(lastPoint), found) >= 1)
            vdDbSpiral::appendPlanPoints(found, snapPoints);
        break;
    case AcDb::kOsModeNear:
        if (geometry.math_getClosestPoint(vdDbSpiral::plan(pickPoint), point) >= 0)
            snapPoints.append(vdDbSpiral::spatial(point));
        break;
    default:
        break;
    }
    return Acad::eOk;
}

// There is a single grip, at index 0, on the start of the offset curve. subMoveGripPointsAt
// depends on that index.
Acad::ErrorStatus VdDbSpiral::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                               AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    AcGePoint2d start;
    if (spiral().math_getPointAtDist(0.0, start) >= 0)
        gripPoints.append(vdDbSpiral::spatial(start));
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSpiral::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    // The move is applied once even if index 0 occurs twice, as the loop stops at the first match.
    // Moving the base point shifts the whole spiral without turning it, so the grip follows by the
    // same vector; z is dropped.
    for (int i = 0; i < indices.length(); ++i)
        if (indices[i] == 0)
        {
            m_basePoint += AcGeVector2d(offset.x, offset.y);
            break;
        }
    return Acad::eOk;
}

// The base point moves as a point and the start direction turns as a vector. A map that
// keeps plan shapes (a rotation, a mirror, a uniform scale, with any move) also scales the
// radii, lengths and offset, and a mirror turns the spiral the other way: the start radius and
// the offset change sign. A map that would distort the clothoid is refused (eNotApplicable).
Acad::ErrorStatus VdDbSpiral::subTransformBy(const AcGeMatrix3d& xform)
{
    // The images of the unit axes show what the map does to the plan. Vectors are used so that a
    // translation has no influence.
    AcGeVector3d ex = AcGeVector3d::kXAxis;
    AcGeVector3d ey = AcGeVector3d::kYAxis;
    ex.transformBy(xform);
    ey.transformBy(xform);
    const double a = ex.x;
    const double b = ex.y;
    const double c = ey.x;
    const double d = ey.y;
    const double scaleX = std::hypot(a, b);
    const double scaleY = std::hypot(c, d);
    // The tolerance grows with the scale, so large drawings are not refused for rounding, and does
    // not fall below 1e-9.
    const double tol = 1e-9 * std::fmax(1.0, std::fmax(scaleX, scaleY));
    // Refuses a collapsed plan, unequal scales and axes that are no longer perpendicular. A tilt
    // is caught as well: turned 60 degrees about X, the Y axis has a plan length of 0.5 against 1
    // for X. Testing before assertWriteEnabled leaves the entity unmarked.
    if (scaleX <= tol || std::fabs(scaleX - scaleY) > tol || std::fabs(a * c + b * d) > tol * std::fmax(1.0, scaleX))
        return Acad::eNotApplicable;
    assertWriteEnabled();
    const double scale = scaleX;
    // A negative determinant means the plan is flipped: a mirror across the Y axis has a = -1, d =
    // 1 and b = c = 0, which gives -1.
    const bool mirrored = a * d - b * c < 0.0;
    AcGePoint3d base(m_basePoint.x, m_basePoint.y, 0.0);
    base.transformBy(xform);
    AcGeVector3d direction(m_startDirection.x, m_startDirection.y, 0.0);
    direction.transformBy(xform);
    // The map also scales the direction, so it is brought back to unit length; the scale belongs
    // in the radii and lengths below.
    AcGeVector2d planDirection(direction.x, direction.y);
    if (!planDirection.isZeroLength())
        planDirection.normalize();
    m_basePoint.set(base.x, base.y);
    m_startDirection = planDirection;
    // Infinite radii stay infinite, with the sense of turning.
    auto scaled = [scale](double radius)
    { return std::fabs(radius) == vdDbSpiral::kInfinite ? radius : radius * scale; };
    // Scaling an infinite radius by 2 would store 2e20, which no longer equals kInfinite and would
    // be listed as an ordinary number.
    m_startRadius = scaled(m_startRadius);
    m_endRadius = scaled(m_endRadius);
    m_baseLength *= scale;
    m_offset *= scale;
    if (mirrored)
    {
        // The end radius keeps its sign, because spiral() uses only its magnitude.
        m_startRadius = -m_startRadius;
        m_offset = -m_offset;
    }
    return Acad::eOk;
}

// The box is taken round straight chords between the approximation points, so how closely it fits
// depends on the segment count.
Acad::ErrorStatus VdDbSpiral::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    AcGePoint3dArray points;
    approximationPoints(points);
    AcDbPolyline outline;
    // The vertex is made from x and y alone, which keeps the radius in z out of the box.
    for (int i = 0; i < points.length(); ++i)
        outline.addVertexAt(static_cast<unsigned int>(i), vdDbSpiral::plan(points[i]));
    return outline.getGeomExtents(extents);
}

Acad::ErrorStatus VdDbSpiral::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    // A clone is handed out because the spiral keeps and later deletes its own polyline. The
    // result has the arc spans of the latest approximation rather than the chords that are drawn.
    if (AcRxObject* copy = m_pApproximation->clone())
        entitySet.append(copy);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSpiral::intersectInPlan(const AcDbEntity* entity, AcDb::Intersect intType,
                                              AcGePoint3dArray& points) const
{
    // The spiral itself is never extended; the other entity is for kExtendArg and kExtendBoth.
    const bool extendOther = intType == AcDb::kExtendArg || intType == AcDb::kExtendBoth;
    // The branches below leave their outcome in code, which starts at 0 so that a branch with
    // nothing to compute ends in eOk; a negative value becomes eNotApplicable at the end.
    const VdGeSpiral geometry = spiral();
    AcGePoint2dArray found;
    int code = 0;
    // The last argument tells the library whether to treat the segment as an endless line (1) or
    // to stay between its ends (0).
    auto lineThrough = [&](const AcGePoint3d& from, const AcGePoint3d& to, int extended)
    {
        code = geometry.math_getPointIntersection(
            AcGeLineSeg2d(vdDbSpiral::plan(from), vdDbSpiral::plan(to)), found, extended);
        if (code >= 0)
            vdDbSpiral::appendPlanPoints(found, points);
    };
    // The same choice for arcs: 1 takes the full circle, 0 only the arc between its angles.
    auto arcOf = [&](const AcGeCircArc2d& arc, bool wholeCircle)
    {
        code = geometry.math_getPointIntersection(arc, found, wholeCircle ? 1 : 0);
        if (code >= 0)
            vdDbSpiral::appendPlanPoints(found, points);
    };

    if (const AcDbLine* line = AcDbLine::cast(entity))
        lineThrough(line->startPoint(), line->endPoint(), extendOther ? 1 : 0);
    else if (const VdDbLine* element = VdDbLine::cast(entity))
        lineThrough(element->startPoint(), element->endPoint(), extendOther ? 1 : 0);
    else if (const AcDbEllipse* ellipse = AcDbEllipse::cast(entity))
    {
        // A ratio of exactly 1 makes the ellipse a circle, which the library can handle.
        if (ellipse->radiusRatio() != 1.0)
            return Acad::eOk; // no intersection with true ellipses
        const AcGePoint2d centre = vdDbSpiral::plan(ellipse->center());
        AcGePoint3d start;
        ellipse->getStartPoint(start);
        // With both axes equal each point of the curve is one radius from the centre, so the start
        // point is enough to measure it.
        const double radius = centre.distanceTo(vdDbSpiral::plan(start));
        if (ellipse->isClosed())
            arcOf(AcGeCircArc2d(centre, radius), true);
        else
            arcOf(AcGeCircArc2d(centre, radius, ellipse->startAngle(), ellipse->endAngle()), extendOther);
    }
    else if (const AcDbArc* arc = AcDbArc::cast(entity))
        arcOf(AcGeCircArc2d(vdDbSpiral::plan(arc->center()), arc->radius(), arc->startAngle(), arc->endAngle()),
              extendOther);
    else if (const VdDbArc* arcElement = VdDbArc::cast(entity))
    {
        const AcGePoint2d centre = vdDbSpiral::plan(arcElement->center());
        const double radius = centre.distanceTo(vdDbSpiral::plan(arcElement->startPoint()));
        arcOf(AcGeCircArc2d(centre, radius, arcElement->startAngle(), arcElement->endAngle()), extendOther);
    }
    else if (const VdDb3dPolyline* polyline3d = VdDb3dPolyline::cast(entity))
    {
        const int count = polyline3d->numVerts();
        // A closed polyline has one span more than an open one: 4 vertices give 4 spans when
        // closed and 3 when open.
        const int spans = polyline3d->isClosed() ? count : count - 1;
        // The first failing span stops the loop; points from earlier spans stay in the array
        // although the call then returns an error.
        for (int i = 0; i < spans && code >= 0; ++i)
        {
            AcGePoint3d from;
            AcGePoint3d to;
            double bulge = 0.0;
            polyline3d->getPointAt(i, from);
            // The remainder leads the closing span back to the first vertex: with 4 vertices, span
            // 3 runs from 3 to 0.
            polyline3d->getPointAt((i + 1) % count, to);
            polyline3d->getBulgeAt(i, bulge);
            code = vdDbSpiral::intersectSpan(geometry, vdDbSpiral::plan(from), vdDbSpiral::plan(to), bulge, points);
        }
    }
    else if (const AcDbPolyline* polyline = AcDbPolyline::cast(entity))
    {
        const int count = static_cast<int>(polyline->numVerts());
        const int spans = polyline->isClosed() ? count : count - 1;
        // The same walk as for VdDb3dPolyline, with vertices that are already plan points. The
        // intersection type is not used: spans are not extended for either kind.
        for (int i = 0; i < spans && code >= 0; ++i)
        {
            AcGePoint2d from;
            AcGePoint2d to;
            double bulge = 0.0;
            polyline->getPointAt(static_cast<unsigned int>(i), from);
            polyline->getPointAt(static_cast<unsigned int>((i + 1) % count), to);
            polyline->getBulgeAt(static_cast<unsigned int>(i), bulge);
            code = vdDbSpiral::intersectSpan(geometry, from, to, bulge, points);
        }
    }
    else if (const AcDbCircle* circle = AcDbCircle::cast(entity))
        arcOf(AcGeCircArc2d(vdDbSpiral::plan(circle->center()), circle->radius()), true);
    else if (const AcDbRay* ray = AcDbRay::cast(entity))
    {
        const AcGePoint2d base = vdDbSpiral::plan(ray->basePoint());
        const AcGeVector2d direction(ray->unitDir().x, ray->unitDir().y);
        // The library knows segments and endless lines but no half-line, so the ray is searched as
        // an endless line and the points behind it are filtered out below.
        code = geometry.math_getPointIntersection(AcGeLineSeg2d(base, base + direction), found, 1);
        // Only the points ahead of the base point (within one radian of the ray's direction).
        for (int i = 0; code >= 0 && i < found.length(); ++i)
        {
            const AcGeVector2d toPoint = found[i] - base;
            // The points lie on the line, so the angle is either near 0 or near pi and 1.0
            // separates the two clearly. A point at the base itself has no direction and is kept.
            if (toPoint.isZeroLength() || toPoint.angleTo(direction) <= 1.0)
                points.append(vdDbSpiral::spatial(found[i]));
        }
    }
    else if (const AcDbXline* xline = AcDbXline::cast(entity))
        lineThrough(xline->basePoint(), xline->basePoint() + xline->unitDir(), 1);
    else if (const VdDbSpiral* other = VdDbSpiral::cast(entity))
    {
        code = geometry.math_getPointIntersection(other->spiral(), found);
        // Unlike the branches above, a code of 0 is reported here as eNotApplicable, not as eOk
        // with no points.
        if (code <= 0)
            return Acad::eNotApplicable;
        vdDbSpiral::appendPlanPoints(found, points);
    }
    else
        return Acad::eIllegalEntityType;
    return code < 0 ? Acad::eNotApplicable : Acad::eOk;
}

Acad::ErrorStatus VdDbSpiral::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                               AcGePoint3dArray& points, Adesk::GsMarker /*thisGsMarker*/,
                                               Adesk::GsMarker /*otherGsMarker*/) const
{
    assertReadEnabled();
    return intersectInPlan(entity, intType, points);
}

// The projection plane is ignored, because intersections are worked out in the XY plan; both
// overloads give the same result.
Acad::ErrorStatus VdDbSpiral::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                               const AcGePlane& /*projPlane*/, AcGePoint3dArray& points,
                                               Adesk::GsMarker /*thisGsMarker*/,
                                               Adesk::GsMarker /*otherGsMarker*/) const
{
    assertReadEnabled();
    return intersectInPlan(entity, intType, points);
}

Acad::ErrorStatus VdDbSpiral::subGetClassID(CLSID* pClsid) const
{
    assertReadEnabled();
    // The identifier names the COM class that represents this entity to automation clients, so it
    // has to stay equal to the one that class is registered under.
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    // {08CA5165-6E01-450E-AC63-11DC5C1BD6C9}
    *pClsid = {0x08CA5165, 0x6E01, 0x450E, {0xAC, 0x63, 0x11, 0xDC, 0x5C, 0x1B, 0xD6, 0xC9}};
    return Acad::eOk;
}
