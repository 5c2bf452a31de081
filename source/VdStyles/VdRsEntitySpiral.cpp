/*
 * Stores a transition spiral as base point, start angle, two radii, base length and offset, and
 * answers the plan element protocol from them. Geometric queries go through spiral(), which builds
 * a fresh VdGeSpiral from the stored values, so there is no cached curve to refresh after an edit.
 * Edits open the object for write first and then change the fields, mostly through store(). When
 * the plan uses full lengths, isSplit() and isIncluded() look at the neighbouring elements and
 * decide whether the spiral gives up its length to them. Results that do not exist are reported as
 * -1e20, singly or as both coordinates.
 */
#include "VdRsEntitySpiral.h"

#include "VdRsAlignmentPlan.h"
#include "vdgeFunctions.h"

#include "VdDbSpiral.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>
#include <vector>

namespace
{
constexpr double kSpiralUndefined = -1e20;
constexpr double kSpiralInfiniteRadius = 1e20;
constexpr double kSpiralPi = 3.14159265358979323846;
constexpr double kSpiralTwoPi = 2.0 * kSpiralPi;
// Beyond this the base point is taken out of the end-point evaluation, which keeps the
// clothoid's own numbers small.
constexpr double kSpiralLargeCoordinate = 100000.0;

const AcGePoint2d kSpiralUndefinedPoint(kSpiralUndefined, kSpiralUndefined);
const AcGeVector2d kSpiralUndefinedVector(kSpiralUndefined, kSpiralUndefined);

// Directions a rounding error below a full turn are reported as 0, so that an eastward tangent
// does not flip between 0 and 2 pi. With a tolerance of 1e-10, 2 pi - 1e-12 becomes 0.
double spiralDirectionAngle(const AcGeVector2d& v)
{
    const double a = v.angle();
    return std::fabs(a - kSpiralTwoPi) <= AcGeContext::gTol.equalPoint() ? 0.0 : a;
}

// Negative radii pass because the sign carries the sense, and a straight end passes as a radius of
// 1e20. Zero and NaN are refused.
bool spiralRadiusUsable(double r)
{
    return r != 0.0 && !std::isnan(r);
}
} // namespace

VdRsEntitySpiral::VdRsEntitySpiral(AcDbObject* owner) : VdRsEntity(owner) {}

// The fields are listed by hand, so a new field has to be added here as well; the defaulted
// assignment operator picks it up by itself.
VdRsEntitySpiral::VdRsEntitySpiral(const VdRsEntitySpiral& source)
    : VdRsEntity(source), m_basePoint(source.m_basePoint), m_startAngle(source.m_startAngle),
      m_startRadius(source.m_startRadius), m_endRadius(source.m_endRadius), m_baseLength(source.m_baseLength),
      m_offset(source.m_offset), m_blockLength(source.m_blockLength), m_drawSegmentCount(source.m_drawSegmentCount),
      m_addToPrevPI(source.m_addToPrevPI)
{
}

// The radii are taken as given and must be neither zero nor NaN; the test for that sits in set()
// and in the radius setters.
VdRsEntitySpiral::VdRsEntitySpiral(const AcGePoint2d& basePoint, double startRadius, double startAngle,
                                   double endRadius, double baseLength, double offset)
    : VdRsEntity(nullptr), m_basePoint(basePoint), m_startAngle(startAngle), m_startRadius(startRadius),
      m_endRadius(endRadius), m_baseLength(baseLength), m_offset(offset)
{
}

VdRsEntitySpiral::VdRsEntitySpiral(const VdGeSpiral& spiral)
    : VdRsEntity(nullptr), m_basePoint(spiral.basePoint()), m_startAngle(spiral.startDirection().angle()),
      m_startRadius(spiral.startRadius()), m_endRadius(spiral.endRadius()), m_baseLength(spiral.baseLength()),
      m_offset(spiral.offset())
{
}

// A null pointer leaves the fields at their default values.
VdRsEntitySpiral::VdRsEntitySpiral(const VdDbSpiral* spiral) : VdRsEntity(nullptr)
{
    if (spiral == nullptr)
        return;
    store(spiral->basePoint(), spiral->startRadius(), spiral->startDirection().angle(), spiral->endRadius(),
          spiral->baseLength(), spiral->offset());
}

VdRsEntitySpiral::~VdRsEntitySpiral() = default;

VdRsEntitySpiral& VdRsEntitySpiral::operator=(const VdRsEntitySpiral& source) = default;

// Neither opens the object for write nor tests the radii; that is left to the callers. The start
// radius comes before the start angle, the reverse of the filing order, and since both are doubles
// a swap would compile silently.
void VdRsEntitySpiral::store(const AcGePoint2d& basePoint, double startRadius, double startAngle, double endRadius,
                             double baseLength, double offset)
{
    m_basePoint = basePoint;
    m_startRadius = startRadius;
    m_startAngle = startAngle;
    m_endRadius = endRadius;
    m_baseLength = baseLength;
    m_offset = offset;
}

void VdRsEntitySpiral::set(const AcGePoint2d& basePoint, double startRadius, double startAngle, double endRadius,
                           double baseLength, double offset)
{
    assertWriteEnabled(1, 1);
    // One bad radius refuses the whole change, so the spiral never ends up with a new base point
    // and an old radius.
    if (!spiralRadiusUsable(startRadius) || !spiralRadiusUsable(endRadius))
        return;
    store(basePoint, startRadius, startAngle, endRadius, baseLength, offset);
}

void VdRsEntitySpiral::set(const VdGeSpiral& spiral)
{
    set(spiral.basePoint(), spiral.startRadius(), spiral.startDirection().angle(), spiral.endRadius(),
        spiral.baseLength(), spiral.offset());
}

int VdRsEntitySpiral::set(const AcDbEntity* entity)
{
    // The kind test is what makes the static_cast below valid. An entity of another kind gives 0
    // and leaves the spiral as it was.
    if (entity == nullptr || !entity->isKindOf(VdDbSpiral::desc()))
        return 0;
    const VdDbSpiral* spiral = static_cast<const VdDbSpiral*>(entity);
    set(spiral->basePoint(), spiral->startRadius(), spiral->startDirection().angle(), spiral->endRadius(),
        spiral->baseLength(), spiral->offset());
    return 1;
}

// ---- Values ----

VdGeSpiral VdRsEntitySpiral::spiral() const
{
    assertReadEnabled();
    // The end radius goes in as a magnitude, so the sense comes from the sign of the start radius
    // alone: stored radii of -500 and -200 reach the geometry as -500 and 200.
    return VdGeSpiral(m_basePoint, AcGeVector2d(std::cos(m_startAngle), std::sin(m_startAngle)), m_startRadius,
                      std::fabs(m_endRadius), m_baseLength, m_offset);
}

AcGePoint2d VdRsEntitySpiral::basePoint() const
{
    assertReadEnabled();
    return m_basePoint;
}

void VdRsEntitySpiral::setBasePoint(const AcGePoint2d& point)
{
    assertWriteEnabled(1, 1);
    m_basePoint = point;
}

double VdRsEntitySpiral::startAngle() const
{
    assertReadEnabled();
    return m_startAngle;
}

void VdRsEntitySpiral::setStartAngle(double angle)
{
    assertWriteEnabled(1, 1);
    // The angle is kept as given, without reduction to one turn; spiral() uses only its cosine and
    // sine, so 7.0 and 7.0 - 2 pi describe the same curve although startAngle() returns different
    // numbers.
    m_startAngle = angle;
}

double VdRsEntitySpiral::startRadius() const
{
    assertReadEnabled();
    return m_startRadius;
}

void VdRsEntitySpiral::setStartRadius(double radius)
{
    assertWriteEnabled(1, 1);
    if (spiralRadiusUsable(radius))
        m_startRadius = radius;
}

double VdRsEntitySpiral::endRadius() const
{
    assertReadEnabled();
    return m_endRadius;
}

void VdRsEntitySpiral::setEndRadius(double radius)
{
    assertWriteEnabled(1, 1);
    if (spiralRadiusUsable(radius))
        m_endRadius = radius;
}

double VdRsEntitySpiral::baseLength() const
{
    assertReadEnabled();
    return m_baseLength;
}

void VdRsEntitySpiral::setBaseLength(double length)
{
    assertWriteEnabled(1, 1);
    m_baseLength = length;
}

double VdRsEntitySpiral::offset() const
{
    assertReadEnabled();
    return m_offset;
}

void VdRsEntitySpiral::setOffset(double offset)
{
    assertWriteEnabled(1, 1);
    m_offset = offset;
}

int VdRsEntitySpiral::drawSegmentCount() const
{
    assertReadEnabled();
    return m_drawSegmentCount;
}

void VdRsEntitySpiral::setDrawSegmentCount(int count)
{
    assertWriteEnabled(1, 1);
    // draw() divides the length by this count, so values below 1 are ignored and the old count
    // stays.
    if (count >= 1)
        m_drawSegmentCount = count;
}

int VdRsEntitySpiral::isClockWise() const
{
    assertReadEnabled();
    // A straight start still has a sense, because its radius is stored as 1e20 or -1e20 and the
    // sign survives.
    return m_startRadius > 0.0 ? 1 : 0;
}

double VdRsEntitySpiral::angle() const
{
    const double a = startDirection(0), b = endDirection(0);
    // Comparing unit vectors instead of subtracting angles copes with the jump at 2 pi: a start of
    // 6.2 and an end of 0.1 give about 0.183, not -6.1. The result is unsigned and lies in [0,
    // pi].
    return AcGeVector2d(std::cos(a), std::sin(a)).angleTo(AcGeVector2d(std::cos(b), std::sin(b)));
}

AcGePoint2d VdRsEntitySpiral::intersection() const
{
    AcGePoint2d point;
    // The math_ calls of the geometry return 0 on success, the opposite of intersectWith and
    // getNormalPoints, whose results are tested as true on success.
    if (spiral().math_getPointTangentIntersect(point) != 0)
        return kSpiralUndefinedPoint;
    return point;
}

double VdRsEntitySpiral::startDegree() const
{
    const double r = spiral().startRadius();
    // A straight start has degree 0 and not 1e-20, so callers can compare with zero. Other radii
    // keep their sign: -500 gives -0.002.
    if (std::fabs(r) == kSpiralInfiniteRadius || r == 0.0)
        return 0.0;
    return 1.0 / r;
}

double VdRsEntitySpiral::endDegree() const
{
    // The end degree is unsigned, unlike the start degree; isClockWise() gives the sense.
    const double r = std::fabs(spiral().endRadius());
    if (r == kSpiralInfiniteRadius || r == 0.0)
        return 0.0;
    return 1.0 / r;
}

int VdRsEntitySpiral::blockLength() const
{
    assertReadEnabled();
    return m_blockLength;
}

void VdRsEntitySpiral::setBlockLength(int value)
{
    assertWriteEnabled(1, 1);
    m_blockLength = value;
}

int VdRsEntitySpiral::addToPrevPI() const
{
    assertReadEnabled();
    return m_addToPrevPI;
}

void VdRsEntitySpiral::setAddToPrevPI(int value)
{
    assertWriteEnabled(1, 1);
    m_addToPrevPI = value;
}

VdSt::EntityType VdRsEntitySpiral::type() const
{
    return VdSt::kSpiral;
}

// ---- Full-length convention ----

bool VdRsEntitySpiral::isSplit() const
{
    const VdRsEntity* p = prevEntity();
    const VdRsEntity* n = nextEntity();
    // Without a plan, or as the first or last element, a spiral has no pair of neighbours to share
    // it and is never split.
    if (plan() == nullptr || p == nullptr || n == nullptr || !plan()->useFullLength())
        return false;
    const int a = p->type(), b = n->type();
    const bool x = plan()->useFullLengthExcludeLast() != 0;
    const bool aArc = a == VdSt::kCurve || a == VdSt::kSpiral;
    const bool bArc = b == VdSt::kCurve || b == VdSt::kSpiral;
    // Between two elements that are each a curve or a spiral, the split applies whatever the
    // exclude-last setting. Between a tangent and a curve it applies only when exclude-last is
    // off. A tangent next to another spiral does not split this one.
    return (a == VdSt::kTangent && b == VdSt::kCurve && !x) || (a == VdSt::kCurve && b == VdSt::kTangent && !x) ||
           (aArc && bArc);
}

bool VdRsEntitySpiral::isIncluded() const
{
    const VdRsEntity* p = prevEntity();
    const VdRsEntity* n = nextEntity();
    if (plan() == nullptr || p == nullptr || n == nullptr || !plan()->useFullLength() ||
        !plan()->useFullLengthExcludeLast())
        return false;
    const int a = p->type(), b = n->type();
    const bool aArc = a == VdSt::kCurve || a == VdSt::kSpiral;
    const bool bArc = b == VdSt::kCurve || b == VdSt::kSpiral;
    // This needs exclude-last on and a tangent on exactly one side, while isSplit() with
    // exclude-last on needs a curve or spiral on both sides, so the two are never true together.
    // For tangent, spiral, curve: exclude-last off means split, on means included.
    return (a == VdSt::kTangent && bArc) || (aArc && b == VdSt::kTangent);
}

// ---- Points, directions, lengths ----

AcGePoint2d VdRsEntitySpiral::startPoint(int fullLength) const
{
    const VdGeSpiral geometry = spiral();
    // A split spiral starts and ends at parameter 0.5, so it shrinks to one point that both
    // neighbours can meet. Only the value 1 asks for this; any other argument gives the true end.
    if (fullLength == 1 && isSplit())
        return geometry.evalPoint(0.5);
    return geometry.evalPoint(0.0);
}

AcGePoint2d VdRsEntitySpiral::endPoint(int fullLength) const
{
    VdGeSpiral geometry = spiral();
    if (fullLength == 1 && isSplit())
        return geometry.evalPoint(0.5);
    if (std::fabs(m_basePoint.x) <= kSpiralLargeCoordinate && std::fabs(m_basePoint.y) <= kSpiralLargeCoordinate)
        return geometry.evalPoint(1.0);
    // Moving a spiral does not change its shape, so the end is evaluated on the local copy based
    // at the origin and the base point is added afterwards.
    geometry.setBasePoint(AcGePoint2d(0.0, 0.0));
    const AcGePoint2d local = geometry.evalPoint(1.0);
    // The test has to come before the addition: doubles near 1e20 are 16384 apart, so adding a
    // base coordinate of 500000 would shift the marker and callers would no longer recognise it.
    if (local.isEqualTo(kSpiralUndefinedPoint))
        return kSpiralUndefinedPoint;
    return AcGePoint2d(local.x + m_basePoint.x, local.y + m_basePoint.y);
}

double VdRsEntitySpiral::startEasting(int fullLength) const
{
    return startPoint(fullLength).x;
}

double VdRsEntitySpiral::startNorthing(int fullLength) const
{
    return startPoint(fullLength).y;
}

double VdRsEntitySpiral::endEasting(int fullLength) const
{
    return endPoint(fullLength).x;
}

double VdRsEntitySpiral::endNorthing(int fullLength) const
{
    return endPoint(fullLength).y;
}

double VdRsEntitySpiral::startStation(int fullLength) const
{
    assertReadEnabled();
    if (plan() == nullptr)
        return kSpiralUndefined;
    // The station comes from projecting the point onto the whole plan, not from adding up element
    // lengths. The plan returns station in x and offset in y.
    return plan()->stationOffset(startPoint(fullLength)).x;
}

double VdRsEntitySpiral::endStation(int fullLength) const
{
    assertReadEnabled();
    if (plan() == nullptr)
        return kSpiralUndefined;
    return plan()->stationOffset(endPoint(fullLength)).x;
}

double VdRsEntitySpiral::startOffset(int) const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsEntitySpiral::endOffset(int) const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsEntitySpiral::length(int fullLength) const
{
    // Split or included, the neighbours account for the length, so counting it here too would add
    // it twice.
    if (fullLength == 1 && (isSplit() || isIncluded()))
        return 0.0;
    return spiral().length();
}

double VdRsEntitySpiral::startDirection(int fullLength) const
{
    return spiralDirectionAngle(spiral().tangent(fullLength == 1 && isSplit() ? 0.5 : 0.0));
}

double VdRsEntitySpiral::endDirection(int fullLength) const
{
    // For a split spiral this is the same parameter as in startDirection(), so both directions
    // agree at the shared point.
    return spiralDirectionAngle(spiral().tangent(fullLength == 1 && isSplit() ? 0.5 : 1.0));
}

double VdRsEntitySpiral::startAzimuth(int fullLength) const
{
    return vdgeDirectionToAzimuth(startDirection(fullLength), false, kSpiralPi / 2.0, true);
}

double VdRsEntitySpiral::endAzimuth(int fullLength) const
{
    return vdgeDirectionToAzimuth(endDirection(fullLength), false, kSpiralPi / 2.0, true);
}

// ---- Editing ----

void VdRsEntitySpiral::move(const AcGeVector2d& offset)
{
    assertWriteEnabled(1, 1);
    m_basePoint += offset;
}

void VdRsEntitySpiral::rotateBy(double angle, const AcGePoint2d& base)
{
    assertWriteEnabled(1, 1);
    m_basePoint.rotateBy(angle, base);
    // Turning a vector instead of adding angles brings the result back within one turn: 6.0
    // rotated by 1.0 is stored as about 0.717. Radii, length and offset do not change under
    // rotation.
    AcGeVector2d start(std::cos(m_startAngle), std::sin(m_startAngle));
    start.rotateBy(angle);
    m_startAngle = start.angle();
}

void VdRsEntitySpiral::flip()
{
    assertWriteEnabled(1, 1);
    VdGeSpiral geometry = spiral();
    // The reversal is done on a copy and the six geometric values are then written back together;
    // the flags and the segment count stay.
    geometry.reverseParam();
    // The clothoid's own length stays the base length; the length of an offset curve differs.
    store(geometry.basePoint(), geometry.startRadius(), geometry.startDirection().angle(), geometry.endRadius(),
          geometry.baseLength(), geometry.offset());
}

VdRsEntity* VdRsEntitySpiral::clone() const
{
    assertReadEnabled();
    return new VdRsEntitySpiral(*this);
}

AcDbEntity* VdRsEntitySpiral::acadEntity() const
{
    assertReadEnabled();
    // The caller receives a new entity that belongs to no database yet and has to add or delete
    // it.
    return new VdDbSpiral(m_basePoint, AcGeVector2d(std::cos(m_startAngle), std::sin(m_startAngle)), m_startRadius,
                          m_endRadius, m_baseLength, m_offset, 10);
}

// ---- Stations and offsets ----

double VdRsEntitySpiral::paramAtDistance(const VdGeSpiral& geometry, double s) const
{
    const double total = geometry.length();
    // The parameter is taken as proportional to the length: 30 along a spiral of 120 gives 0.25. A
    // spiral without length gives 0 instead of a division by zero.
    return total > 0.0 ? s / total : 0.0;
}

AcGePoint2d VdRsEntitySpiral::stationOffset(const AcGePoint2d& point) const
{
    const VdGeSpiral geometry = spiral();
    // When both ends coincide there is no usable line to project onto.
    if (geometry.evalPoint(0.0).isEqualTo(geometry.evalPoint(1.0)))
        return kSpiralUndefinedPoint;
    AcGePoint2dArray feet;
    AcGeDoubleArray params;
    if (!geometry.getNormalPoints(point, feet, params) || feet.isEmpty() || params.length() != feet.length())
        return kSpiralUndefinedPoint;
    // Of the first two feet the nearer one wins, and a tie keeps the first.
    const int nearer = feet.length() >= 2 && feet[1].distanceTo(point) < feet[0].distanceTo(point) ? 1 : 0;
    const AcGePoint2d foot = feet[nearer];
    const double param = params[nearer];
    const double station = geometry.length(param);
    const double d = foot.distanceTo(point);
    // The point lies to the right of travel when it turns clockwise from the tangent.
    const AcGeVector2d t = geometry.tangent(param);
    const AcGeVector2d toPoint = point - foot;
    // Travelling along (1, 0) with the point at (0, -3) from its foot, the cross product is -3 and
    // the offset becomes +3.
    const double cross = t.x * toPoint.y - t.y * toPoint.x;
    return AcGePoint2d(station, cross < 0.0 ? d : -d);
}

AcGePoint2d VdRsEntitySpiral::pointLocation(double station, double offset) const
{
    const VdGeSpiral geometry = spiral();
    // The sign of the station is ignored: -20 gives the same place as 20. Stations past the end
    // are undefined, not extrapolated.
    const double s = std::fabs(station);
    if (s > geometry.length())
        return kSpiralUndefinedPoint;
    const double param = paramAtDistance(geometry, s);
    const AcGePoint2d p = geometry.evalPoint(param);
    if (offset == 0.0)
        return p;
    const AcGeVector2d t = geometry.tangent(param);
    if (t.x == kSpiralUndefined || p.isEqualTo(kSpiralUndefinedPoint))
        return kSpiralUndefinedPoint;
    // (t.y, -t.x) is the tangent turned a quarter turn clockwise, so a positive offset goes to the
    // right as in stationOffset(): travelling along (1, 0), an offset of 3 adds (0, -3).
    return p + AcGeVector2d(t.y, -t.x) * offset;
}

AcGeVector2d VdRsEntitySpiral::direction(double station) const
{
    const VdGeSpiral geometry = spiral();
    const double s = std::fabs(station);
    if (s > geometry.length())
        return kSpiralUndefinedVector;
    return geometry.tangent(paramAtDistance(geometry, s));
}

double VdRsEntitySpiral::degree(double station) const
{
    const VdGeSpiral geometry = spiral();
    const double s = std::fabs(station);
    // Past the end the answer is -1e20 and not 0, because 0 is the valid degree of a straight end.
    if (s > geometry.length())
        return kSpiralUndefined;
    const double r = geometry.radiusAtParam(paramAtDistance(geometry, s));
    if (std::fabs(r) == kSpiralInfiniteRadius || r == 0.0)
        return 0.0;
    return 1.0 / r;
}

// ---- Intersections and sampling ----

int VdRsEntitySpiral::intersectWith(const AcGeLine2d& line, AcGePoint2dArray& points) const
{
    // Points are collected separately and appended only on success, so a failed call leaves the
    // caller's array as it was.
    AcGePoint2dArray found;
    if (!spiral().intersectWith(line, found, AcGeContext::gTol))
        return 0;
    points.append(found);
    return 1;
}

int VdRsEntitySpiral::getSamplePoints(AcGePoint2dArray& points, VdSt::FixingType mode, double step, int count,
                                      int) const
{
    const VdGeSpiral geometry = spiral();
    if (mode == VdSt::kFixingEndPoints)
    {
        points.append(geometry.evalPoint(0.0));
        points.append(geometry.evalPoint(1.0));
    }
    else if (mode == VdSt::kFixingCount)
        geometry.getSamplePoints(count, points);
    else if (mode == VdSt::kFixingStep)
    {
        // A step that is not positive, or one that asks for more points than an int holds,
        // adds nothing: the ends are taken below.
        const double n = step > 0.0 ? std::trunc(geometry.length() / step) : 0.0;
        // The step only fixes a number of points: a length of 100 with step 30 asks for 3, while
        // step 40 gives 2 and falls through to the two ends.
        if (n > 2.0 && n < 2147483647.0)
            geometry.getSamplePoints(static_cast<int>(n), points);
    }
    // This looks at the whole array, so a caller relying on the fallback to the ends must pass it
    // in empty.
    if (points.isEmpty())
    {
        points.append(geometry.evalPoint(0.0));
        points.append(geometry.evalPoint(1.0));
    }
    return 1;
}

// ---- Splitting ----

int VdRsEntitySpiral::getObjectSplitCurve(const AcGePoint2d& from, const AcGePoint2d& to, VdRsEntity*& piece) const
{
    piece = nullptr;
    const VdGeSpiral geometry = spiral();
    double d0 = 0.0, d1 = 0.0, r0 = 0.0, r1 = 0.0;
    // The order matters: the distances are filled in before the radius calls use them, and the
    // first failure stops the chain with piece still null.
    if (geometry.math_getDistAtPoint(from, d0) != 0 || geometry.math_getDistAtPoint(to, d1) != 0 ||
        geometry.math_getRadiusAtDist(d0, r0) != 0 || geometry.math_getRadiusAtDist(d1, r1) != 0)
        return 0;
    VdRsEntitySpiral* copy = new VdRsEntitySpiral(*this);
    copy->assertWriteEnabled(1, 1);
    // The piece begins at the from point with base length d1 - d0, so from has to come before to
    // along the travel: 20 and 70 give 50. The copy keeps the flags, and the caller owns it.
    copy->store(from, r0, spiralDirectionAngle(direction(d0)), r1, d1 - d0, 0.0);
    piece = copy;
    return 1;
}

int VdRsEntitySpiral::getObjectSplitCurves(const AcGePoint2d& at, VdRsEntity*& first, VdRsEntity*& second) const
{
    first = nullptr;
    second = nullptr;
    if (createSplitCurveIfItOne(at, first, second))
        return 1;
    const VdGeSpiral geometry = spiral();
    const double a = stationOffset(at).x;
    double r = 0.0;
    if (geometry.math_getRadiusAtDist(a, r) != 0)
        r = 0.0;
    // Out of a plan the stations are unknown; the piece after the point then takes the rest of
    // the element's own length.
    const double rest = plan() != nullptr ? endStation(0) - startStation(0) - a : length(0) - a;
    // Both pieces are full copies, so they inherit the flags and the segment count. They share the
    // radius r at the cut, as the end of the first and the start of the second, which keeps the
    // curvature continuous. Cutting a length of 120 at 45 gives 45 and 75. The caller owns both.
    VdRsEntitySpiral* before = new VdRsEntitySpiral(*this);
    before->assertWriteEnabled(1, 1);
    before->store(startPoint(0), m_startRadius, startDirection(0), r, a, 0.0);
    VdRsEntitySpiral* after = new VdRsEntitySpiral(*this);
    after->assertWriteEnabled(1, 1);
    after->store(at, r, spiralDirectionAngle(direction(a)), m_endRadius, rest, 0.0);
    first = before;
    second = after;
    return 1;
}

// ---- Filing and drawing ----

Acad::ErrorStatus VdRsEntitySpiral::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = VdRsEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = filer->writeUInt32(kCurrentVersion)) != Acad::eOk)
        return es;
    // The order from here on must match readFields(). The segment count is not filed, so a spiral
    // read back keeps the count its object already had.
    filer->writePoint2d(m_basePoint);
    filer->writeDouble(m_startAngle);
    filer->writeDouble(m_startRadius);
    filer->writeDouble(m_endRadius);
    filer->writeDouble(m_baseLength);
    filer->writeDouble(m_offset);
    filer->writeBoolean(m_blockLength != 0);
    filer->writeBoolean(m_addToPrevPI != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsEntitySpiral::dwgInFields(AcDbDwgFiler* filer)
{
    // Naming the class in both calls turns off virtual dispatch, so an override in a derived class
    // is not entered from here.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsEntitySpiral::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsEntitySpiral::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsEntitySpiral::readFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = VdRsEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // The layout of a newer version is unknown, so reading stops before any field is touched.
    if (version > kCurrentVersion)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    // Read into locals so that a damaged stream leaves the spiral as it was.
    AcGePoint2d base;
    double startAngle = 0.0, startRadius = 0.0, endRadius = 0.0, baseLength = 0.0, offset = 0.0;
    Adesk::Boolean blockLength = true, addToPrevPI = true;
    filer->readPoint2d(&base);
    filer->readDouble(&startAngle);
    filer->readDouble(&startRadius);
    filer->readDouble(&endRadius);
    filer->readDouble(&baseLength);
    filer->readDouble(&offset);
    filer->readBoolean(&blockLength);
    // Version 1 ends with the block length flag; reading another value there would consume data
    // that belongs to whatever follows.
    if (version >= 2)
        filer->readBoolean(&addToPrevPI);
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    store(base, startRadius, startAngle, endRadius, baseLength, offset);
    m_blockLength = blockLength ? 1 : 0;
    m_addToPrevPI = version >= 2 ? (addToPrevPI ? 1 : 0) : 1;
    return es;
}

void VdRsEntitySpiral::draw(AcGiWorldDraw* wd) const
{
    if (wd == nullptr)
        return;
    const VdGeSpiral geometry = spiral();
    AcGePoint3dArray points;
    // length(0) is the true length; length(1) would be 0 for a split or included spiral. With a
    // length of 120 and 10 segments the spans are 12 long.
    geometry.math_getPolyline(length(0) / m_drawSegmentCount, points);
    if (points.length() < 2)
        return;
    // The geometry puts each span's radius into z; the plan drawing lies flat.
    std::vector<AcGePoint3d> flat;
    flat.reserve(points.length());
    for (int i = 0; i < points.length(); ++i)
        flat.emplace_back(points[i].x, points[i].y, 0.0);
    wd->geometry().polyline(static_cast<Adesk::UInt32>(flat.size()), flat.data());
}

void VdRsEntitySpiral::draw(AcGiWorldDraw* wd, long) const
{
    draw(wd);
}

// Defined here because the downcast needs the complete spiral class. It trusts type(), so a class
// that reports kSpiral must derive from VdRsEntitySpiral. The pointer is not const, but the
// setters still demand write access.
VdRsEntitySpiral* VdRsEntity::asSpiral() const
{
    assertReadEnabled();
    return type() == VdSt::kSpiral ? static_cast<VdRsEntitySpiral*>(const_cast<VdRsEntity*>(this)) : nullptr;
}
