/*
 * Holds a straight run as two stored 2D points and works out direction, length, station and offset
 * from them at each request, so no derived value has to be refreshed after an edit. Point, end
 * direction and length queries that are asked for full length first check useFullLengthStart or
 * useFullLengthEnd, and may then answer from the neighbouring spiral. Cloning and splitting go
 * through the copy constructor, which carries the lock flags along. Filing writes and reads the
 * fields in one fixed order, after the base part.
 */
#include "VdRsEntityTangent.h"

#include "VdRsAlignmentPlan.h"
#include "vdgeFunctions.h"

#include "VdDbLine.h"
#include "VdUtMathematics.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbLine.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>
#include <numbers>

namespace
{
// Stands for "no answer" in stations, offsets, points and direction vectors. Callers have to test
// for it before calculating with a result.
constexpr double kTangentUndefined = -1e20;
constexpr double kTangentTwoPi = 2.0 * std::numbers::pi;

AcGePoint2d tangentPoint2d(const AcGePoint3d& point)
{
    return AcGePoint2d(point.x, point.y);
}

// Evenly spaced points from start to end, both included; one point is the start.
void appendEvenPoints(AcGePoint2dArray& points, const AcGePoint2d& start, const AcGePoint2d& end, int count)
{
    // A count of zero or less appends nothing, which getSamplePoints relies on to fall back to the
    // two ends.
    if (count <= 0)
        return;
    // Handled apart because the spacing below divides by count - 1, which would be zero.
    if (count == 1)
    {
        points.append(start);
        return;
    }
    const AcGeVector2d span = end - start;
    // Four points from (0,0) to (9,0) fall at x = 0, 3, 6 and 9. The last one is end itself, not a
    // computed value, so rounding cannot shift it.
    for (int i = 0; i < count; ++i)
        points.append(i == count - 1 ? end : start + span * (static_cast<double>(i) / (count - 1)));
}
} // namespace

VdRsEntityTangent::VdRsEntityTangent(AcDbObject* owner) : VdRsEntity(owner) {}

VdRsEntityTangent::VdRsEntityTangent(const VdRsEntityTangent& source)
    : VdRsEntity(source), m_ptStart(source.m_ptStart), m_ptEnd(source.m_ptEnd),
      m_bBlockLength(source.m_bBlockLength), m_bBlockDirection(source.m_bBlockDirection)
{
}

// The line is dereferenced at once, so it must not be null. Both lock flags start at 1 from their
// member initialisers, as in the other constructors that take points.
VdRsEntityTangent::VdRsEntityTangent(AcDbLine* line)
    : m_ptStart(tangentPoint2d(line->startPoint())), m_ptEnd(tangentPoint2d(line->endPoint()))
{
}

VdRsEntityTangent::VdRsEntityTangent(VdDbLine* line)
    : m_ptStart(tangentPoint2d(line->startPoint())), m_ptEnd(tangentPoint2d(line->endPoint()))
{
}

VdRsEntityTangent::VdRsEntityTangent(const AcGeLineSeg2d& segment)
    : m_ptStart(segment.startPoint()), m_ptEnd(segment.endPoint())
{
}

VdRsEntityTangent::VdRsEntityTangent(const AcGeLineSeg3d& segment)
    : m_ptStart(tangentPoint2d(segment.startPoint())), m_ptEnd(tangentPoint2d(segment.endPoint()))
{
}

VdRsEntityTangent::VdRsEntityTangent(const AcGePoint2d& start, const AcGePoint2d& end) : m_ptStart(start), m_ptEnd(end)
{
}

VdRsEntityTangent::VdRsEntityTangent(double x1, double y1, double x2, double y2) : m_ptStart(x1, y1), m_ptEnd(x2, y2)
{
}

VdRsEntityTangent::~VdRsEntityTangent() = default;

void VdRsEntityTangent::set(const AcGePoint2d& start, const AcGePoint2d& end)
{
    assertWriteEnabled();
    m_ptStart = start;
    m_ptEnd = end;
}

void VdRsEntityTangent::setStartPoint(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_ptStart = point;
}

void VdRsEntityTangent::setEndPoint(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_ptEnd = point;
}

// For (0,0) to (10,0) and a length of 20, anchor 0 gives an end of (20,0), anchor 2 a start of
// (-10,0), and any other anchor (-5,0) to (15,0). A negative length turns the tangent round,
// because the unit vector is multiplied by it.
void VdRsEntityTangent::setLength(double length, int anchor)
{
    assertWriteEnabled();
    // The zero vector when the points coincide: such a tangent keeps its place.
    AcGeVector2d unit = m_ptEnd - m_ptStart;
    const double current = unit.length();
    // The test avoids a division by zero when both points coincide.
    unit = current > 0.0 ? unit / current : AcGeVector2d(0.0, 0.0);
    if (anchor == 0)
    {
        m_ptEnd = m_ptStart + unit * length;
    }
    else if (anchor == 2)
    {
        m_ptStart = m_ptEnd - unit * length;
    }
    else
    {
        // The middle is taken before either point changes. Computing it after the start has moved
        // would shift the end.
        const AcGePoint2d middle = m_ptStart + (m_ptEnd - m_ptStart) * 0.5;
        m_ptStart = middle - unit * (length / 2.0);
        m_ptEnd = middle + unit * (length / 2.0);
    }
}

double VdRsEntityTangent::direction() const
{
    assertReadEnabled();
    const double angle = (m_ptEnd - m_ptStart).angle();
    // A heading a hair below east comes out just under 2 pi. Folding it to 0 keeps nearly equal
    // headings from differing by a full turn.
    return std::fabs(angle - kTangentTwoPi) <= AcGeContext::gTol.equalPoint() ? 0.0 : angle;
}

double VdRsEntityTangent::azimuth() const
{
    assertReadEnabled();
    // Built on direction(), so it too follows the stored points and the fold near 2 pi.
    return vdgeDirectionToAzimuth(direction(), false, std::numbers::pi / 2.0, true);
}

AcGeLineSeg2d VdRsEntityTangent::tangent(int fullLength) const
{
    assertReadEnabled();
    return AcGeLineSeg2d(startPoint(fullLength), endPoint(fullLength));
}

int VdRsEntityTangent::blockLength() const
{
    assertReadEnabled();
    return m_bBlockLength;
}

void VdRsEntityTangent::setBlockLength(int block)
{
    assertWriteEnabled();
    m_bBlockLength = block;
}

int VdRsEntityTangent::blockDirection() const
{
    assertReadEnabled();
    return m_bBlockDirection;
}

void VdRsEntityTangent::setBlockDirection(int block)
{
    assertWriteEnabled();
    m_bBlockDirection = block;
}

bool VdRsEntityTangent::useFullLengthStart() const
{
    // The order of the tests matters: the plan and the neighbour are checked for null before they
    // are used. A true result therefore also promises callers that prevEntity() can be
    // dereferenced.
    const VdRsAlignmentPlan* owningPlan = plan();
    return owningPlan != nullptr && prevEntity() != nullptr && owningPlan->useFullLength() != 0 &&
           owningPlan->useFullLengthExcludeLast() == 0 && prevEntity()->type() == VdSt::kSpiral;
}

bool VdRsEntityTangent::useFullLengthEnd() const
{
    const VdRsAlignmentPlan* owningPlan = plan();
    return owningPlan != nullptr && nextEntity() != nullptr && owningPlan->useFullLength() != 0 &&
           owningPlan->useFullLengthExcludeLast() == 0 && nextEntity()->type() == VdSt::kSpiral;
}

// Tests the stored segment, without the full-length convention. A crossing is added to what the
// array already holds, and the return value is the number of points added, 0 or 1.
int VdRsEntityTangent::intersectWith(const AcGeLine2d& line, AcGePoint2dArray& points) const
{
    assertReadEnabled();
    AcGePoint2d crossing;
    if (!AcGeLineSeg2d(m_ptStart, m_ptEnd).intersectWith(line, crossing))
        return 0;
    points.append(crossing);
    return 1;
}

int VdRsEntityTangent::getSamplePoints(AcGePoint2dArray& points, VdSt::FixingType mode, double step, int count,
                                       int) const
{
    assertReadEnabled();
    switch (mode)
    {
    case VdSt::kFixingEndPoints:
        points.append(m_ptStart);
        points.append(m_ptEnd);
        break;
    case VdSt::kFixingCount:
        appendEvenPoints(points, m_ptStart, m_ptEnd, count);
        break;
    case VdSt::kFixingStep:
        // A step that is not positive, or a quotient beyond int, samples nothing here: the
        // two ends below stand in.
        if (step > 0.0)
        {
            // Dividing the length by the step gives the number of points, cut down to a whole
            // number. A length of 5 with a step of 10 gives 0.5, hence a count of 0, and the
            // fallback below supplies the two ends.
            const double quotient = m_ptStart.distanceTo(m_ptEnd) / step;
            // Converting a double outside the range of int is undefined in C++, so the size is
            // checked before the cast.
            if (quotient < 2147483647.0)
                appendEvenPoints(points, m_ptStart, m_ptEnd, static_cast<int>(quotient));
        }
        break;
    default:
        break;
    }
    // The array is not cleared on entry, so this fallback applies only if the caller passed it
    // empty and the chosen mode added nothing.
    if (points.isEmpty())
    {
        points.append(m_ptStart);
        points.append(m_ptEnd);
    }
    return 1;
}

int VdRsEntityTangent::set(AcDbEntity* entity)
{
    assertWriteEnabled();
    // A failed cast returns 0 with the points untouched. On success only the points change; the
    // lock flags stay as they were.
    auto* line = VdDbLine::cast(entity);
    if (line == nullptr)
        return 0;
    m_ptStart = tangentPoint2d(line->startPoint());
    m_ptEnd = tangentPoint2d(line->endPoint());
    return 1;
}

VdSt::EntityType VdRsEntityTangent::type() const
{
    assertReadEnabled();
    return VdSt::kTangent;
}

AcGePoint2d VdRsEntityTangent::startPoint(int fullLength) const
{
    assertReadEnabled();
    // The spiral's mid point is fetched at each call and never stored, so the answer follows later
    // changes to the neighbour and m_ptStart keeps its own value.
    if (fullLength != 0 && useFullLengthStart())
        return prevEntity()->pointAtParam(0.5);
    return m_ptStart;
}

double VdRsEntityTangent::startEasting(int fullLength) const
{
    return startPoint(fullLength).x;
}

double VdRsEntityTangent::startNorthing(int fullLength) const
{
    return startPoint(fullLength).y;
}

AcGePoint2d VdRsEntityTangent::endPoint(int fullLength) const
{
    assertReadEnabled();
    if (fullLength != 0 && useFullLengthEnd())
        return nextEntity()->pointAtParam(0.5);
    return m_ptEnd;
}

double VdRsEntityTangent::endEasting(int fullLength) const
{
    return endPoint(fullLength).x;
}

double VdRsEntityTangent::endNorthing(int fullLength) const
{
    return endPoint(fullLength).y;
}

double VdRsEntityTangent::startStation(int fullLength) const
{
    assertReadEnabled();
    if (plan() == nullptr)
        return kTangentUndefined;
    // The plan returns the station in x and the offset in y; only the station is wanted. With full
    // length the point measured is the spiral's mid point.
    return plan()->stationOffset(startPoint(fullLength)).x;
}

double VdRsEntityTangent::endStation(int fullLength) const
{
    assertReadEnabled();
    if (plan() == nullptr)
        return kTangentUndefined;
    return plan()->stationOffset(endPoint(fullLength)).x;
}

double VdRsEntityTangent::startDirection(int fullLength) const
{
    assertReadEnabled();
    // Uses the same condition as startPoint, so point and direction always come from the same
    // element.
    if (fullLength != 0 && useFullLengthStart())
        return prevEntity()->directionAtParam(0.5).angle();
    return direction();
}

double VdRsEntityTangent::endDirection(int fullLength) const
{
    assertReadEnabled();
    if (fullLength != 0 && useFullLengthEnd())
        return nextEntity()->directionAtParam(0.5).angle();
    return direction();
}

// The full-length argument is ignored: both azimuths describe the stored segment, also where
// startDirection answers from a spiral.
double VdRsEntityTangent::startAzimuth(int) const
{
    return azimuth();
}

double VdRsEntityTangent::endAzimuth(int) const
{
    return azimuth();
}

double VdRsEntityTangent::length(int fullLength) const
{
    assertReadEnabled();
    double result = m_ptStart.distanceTo(m_ptEnd);
    if (fullLength != 0)
    {
        // Each neighbour is asked for its plain length with argument 0. A tangent of 100 between
        // spirals of 40 and 60 gives 100 + 20 + 30 = 150.
        if (useFullLengthStart())
            result += prevEntity()->length(0) / 2.0;
        if (useFullLengthEnd())
            result += nextEntity()->length(0) / 2.0;
    }
    return result;
}

void VdRsEntityTangent::move(const AcGeVector2d& offset)
{
    assertWriteEnabled();
    m_ptStart += offset;
    m_ptEnd += offset;
}

void VdRsEntityTangent::rotateBy(double angle, const AcGePoint2d& base)
{
    AcGePoint2d start = m_ptStart;
    AcGePoint2d end = m_ptEnd;
    start.rotateBy(angle, base);
    end.rotateBy(angle, base);
    assertWriteEnabled();
    m_ptStart = start;
    m_ptEnd = end;
}

// Swapping the points reverses the travel, so left and right offsets change sides. The lock flags
// are not touched.
void VdRsEntityTangent::flip()
{
    assertWriteEnabled();
    std::swap(m_ptStart, m_ptEnd);
}

// The copy is allocated with new and handed over to the caller.
VdRsEntity* VdRsEntityTangent::clone() const
{
    assertReadEnabled();
    return new VdRsEntityTangent(*this);
}

AcDbEntity* VdRsEntityTangent::acadEntity() const
{
    assertReadEnabled();
    return new VdDbLine(AcGePoint3d(m_ptStart.x, m_ptStart.y, 0.0), AcGePoint3d(m_ptEnd.x, m_ptEnd.y, 0.0));
}

AcGePoint2d VdRsEntityTangent::stationOffset(const AcGePoint2d& point) const
{
    assertReadEnabled();
    const AcGePoint2d undefined(kTangentUndefined, kTangentUndefined);
    // Points that coincide within tolerance give no line to project onto, so this is settled
    // before the foot is sought.
    if (m_ptStart.isEqualTo(m_ptEnd))
        return undefined;
    AcGePoint2d foot;
    double offset = 0.0;
    if (VdUtMathematics::getNormalPoint(AcGeLineSeg2d(m_ptStart, m_ptEnd), point, foot, offset) != 1)
        return undefined;
    // The station is the distance from the start to the foot of the perpendicular. For (0,0) to
    // (100,0) and the point (30,4) the foot is (30,0) and the station 30; the offset and its sign
    // come from getNormalPoint.
    return AcGePoint2d(m_ptStart.distanceTo(foot), offset);
}

AcGePoint2d VdRsEntityTangent::pointLocation(double station, double offset) const
{
    assertReadEnabled();
    // The sign of the station is dropped, so -30 and 30 name the same place. Stations count from
    // this tangent's own start, not from the start of the plan.
    const double s = std::fabs(station);
    const double len = length(0);
    if (s > len)
        return AcGePoint2d(kTangentUndefined, kTangentUndefined);
    // A zero-length tangent is its start point at station 0.
    const AcGeVector2d span = m_ptEnd - m_ptStart;
    AcGePoint2d point = len > 0.0 ? m_ptStart + span * (s / len) : m_ptStart;
    // On (0,0) to (100,0), station 30 with offset 5 has the unit vector (1,0) and the side (0,-1),
    // which gives (30,-5). A zero-length tangent has no side, so its offset is ignored.
    if (offset != 0.0 && len > 0.0)
    {
        const AcGeVector2d unit = span / len;
        // Right of travel is the direction turned by -90 degrees.
        const AcGeVector2d side = offset > 0.0 ? AcGeVector2d(unit.y, -unit.x) : AcGeVector2d(-unit.y, unit.x);
        point += side * std::fabs(offset);
    }
    return point;
}

AcGeVector2d VdRsEntityTangent::direction(double station) const
{
    assertReadEnabled();
    // The station only decides whether there is an answer; along a straight segment the direction
    // is the same everywhere.
    if (std::fabs(station) > length(0))
        return AcGeVector2d(kTangentUndefined, kTangentUndefined);
    return (m_ptEnd - m_ptStart).normal();
}

int VdRsEntityTangent::getObjectSplitCurve(const AcGePoint2d& from, const AcGePoint2d& to, VdRsEntity*& piece) const
{
    assertReadEnabled();
    // Copying first and then replacing the points keeps the lock flags in the piece. The caller
    // receives the new object, and whatever piece pointed to before is overwritten without being
    // deleted.
    auto* copy = new VdRsEntityTangent(*this);
    copy->set(from, to);
    piece = copy;
    return 1;
}

int VdRsEntityTangent::getObjectSplitCurves(const AcGePoint2d& at, VdRsEntity*& first, VdRsEntity*& second) const
{
    assertReadEnabled();
    first = nullptr;
    second = nullptr;
    // A nonzero result means the split is already settled, and the outputs are left as that call
    // set them. Otherwise two new pieces meet at the given point, which is not checked to lie on
    // the segment.
    if (createSplitCurveIfItOne(at, first, second) != 0)
        return 1;
    auto* before = new VdRsEntityTangent(*this);
    before->set(m_ptStart, at);
    auto* after = new VdRsEntityTangent(*this);
    after->set(at, m_ptEnd);
    first = before;
    second = after;
    return 1;
}

Acad::ErrorStatus VdRsEntityTangent::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdRsEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writePoint2d(m_ptStart);
    filer->writePoint2d(m_ptEnd);
    // Flags are filed as Booleans, so any nonzero value comes back as 1.
    filer->writeBoolean(m_bBlockLength != 0);
    filer->writeBoolean(m_bBlockDirection != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsEntityTangent::dwgInFields(AcDbDwgFiler* filer)
{
    // The class-qualified calls bypass virtual dispatch, so a subclass override is not run from
    // here and exactly the fields of this level are handled.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsEntityTangent::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsEntityTangent::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsEntityTangent::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdRsEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Checked before any later field is read, since the layout of a newer version is unknown here.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Read into locals in the order dwgOutFields writes them, and assigned only once the filer
    // reports success. Otherwise a failure halfway could leave a new start with an old end.
    AcGePoint2d start;
    AcGePoint2d end;
    Adesk::Boolean blockLength = true;
    Adesk::Boolean blockDirection = true;
    filer->readPoint2d(&start);
    filer->readPoint2d(&end);
    filer->readBoolean(&blockLength);
    filer->readBoolean(&blockDirection);
    // A short stream leaves the tangent as it was.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    m_ptStart = start;
    m_ptEnd = end;
    m_bBlockLength = blockLength ? 1 : 0;
    m_bBlockDirection = blockDirection ? 1 : 0;
    return Acad::eOk;
}

// Draws the stored points, so the full-length convention does not show in the drawing.
void VdRsEntityTangent::draw(AcGiWorldDraw* draw) const
{
    assertReadEnabled();
    const AcGePoint3d vertices[2] = {AcGePoint3d(m_ptStart.x, m_ptStart.y, 0.0),
                                     AcGePoint3d(m_ptEnd.x, m_ptEnd.y, 0.0)};
    draw->geometry().polyline(2, vertices, nullptr, -1);
}
