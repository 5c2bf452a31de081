/*
 * Implements the plan element that has a position but no extent: the path arrives in one direction
 * and leaves in another at the same point. Start and end queries therefore share m_position and
 * differ only in their angles, and the turn between them is always derived from the two stored
 * angles, never stored itself. Setters keep angles as given, while flip and rotateBy bring them
 * back into one revolution. Every modifier asserts write access before touching a field, and
 * filing puts the base part ahead of the break's own.
 */
#include "VdRsEntityBreak.h"

#include "VdRsAlignmentPlan.h"
#include "vdgeFunctions.h"

#include "VdDbBreak.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr double kBreakPi = std::numbers::pi;
constexpr double kBreakTwoPi = 2.0 * std::numbers::pi;
// Radius of the disc a break is shown by in the plan, drawing units.
constexpr double kBreakDiscRadius = 5.0;
// Display radius of the drawing break made from the element.
constexpr double kBreakEntityRadius = 0.2;

// The angle brought into [0, 2 pi).
double breakReducedAngle(double angle)
{
    // fmod keeps the sign of its argument, so -pi/2 stays negative and needs a revolution added to
    // become 3pi/2.
    double reduced = std::fmod(angle, kBreakTwoPi);
    if (reduced < 0.0)
        reduced += kBreakTwoPi;
    // A tiny negative angle such as -1e-20 rounds to exactly 2 pi in the addition above, which
    // lies outside the half-open range.
    if (reduced >= kBreakTwoPi)
        reduced = 0.0;
    return reduced;
}

// The turn from the start direction to the end direction, counter-clockwise positive, in
// (-pi, pi]; angles given outside [0, 2 pi) (after setAngle, or as read) turn the same.
double breakSignedTurn(double startAngle, double endAngle)
{
    // remainder picks the nearest whole revolution, so crossing the X axis works: from 350 to 10
    // degrees the difference of -340 becomes +20, a turn to the left.
    double turn = std::remainder(endAngle - startAngle, kBreakTwoPi);
    // A half turn may come out as -pi or pi; folding it to pi gives a reversal one answer,
    // counter-clockwise.
    if (turn <= -kBreakPi)
        turn += kBreakTwoPi;
    return turn;
}

// The angle of the unit X vector turned by the angle and then by the rotation.
double breakTurnedAngle(double angle, double rotation)
{
    // Going through a vector drops whole revolutions, so repeated rotations do not let the angle
    // grow.
    AcGeVector2d direction = AcGeVector2d::kXAxis;
    direction.rotateBy(angle);
    direction.rotateBy(rotation);
    return direction.angle();
}
} // namespace

VdRsEntityBreak::VdRsEntityBreak(AcDbObject* owner) : VdRsEntity(owner) {}

VdRsEntityBreak::VdRsEntityBreak(const VdRsEntityBreak& source)
    : VdRsEntity(source), m_position(source.m_position), m_startAngle(source.m_startAngle),
      m_endAngle(source.m_endAngle), m_blockAngle(source.m_blockAngle)
{
}

VdRsEntityBreak::VdRsEntityBreak(VdDbBreak* source) : VdRsEntity(nullptr)
{
    // The source must not be null. Its elevation is dropped, and the block angle keeps its default
    // because it is not taken from the drawing entity.
    const AcGePoint3d position = source->position();
    m_position.set(position.x, position.y);
    m_startAngle = source->startAngle();
    m_endAngle = source->endAngle();
}

VdRsEntityBreak::VdRsEntityBreak(const AcGePoint2d& position, double startAngle, double endAngle)
    : VdRsEntity(nullptr), m_position(position), m_startAngle(startAngle), m_endAngle(endAngle)
{
}

VdRsEntityBreak::~VdRsEntityBreak() = default;

AcGePoint2d VdRsEntityBreak::position() const
{
    assertReadEnabled();
    return m_position;
}

void VdRsEntityBreak::setPosition(const AcGePoint2d& position)
{
    assertWriteEnabled(1, 1);
    m_position = position;
}

double VdRsEntityBreak::startAngle() const
{
    assertReadEnabled();
    return m_startAngle;
}

void VdRsEntityBreak::setStartAngle(double angle)
{
    assertWriteEnabled(1, 1);
    m_startAngle = angle;
}

double VdRsEntityBreak::endAngle() const
{
    assertReadEnabled();
    return m_endAngle;
}

void VdRsEntityBreak::setEndAngle(double angle)
{
    assertWriteEnabled(1, 1);
    m_endAngle = angle;
}

double VdRsEntityBreak::angle() const
{
    assertReadEnabled();
    // Only the size of the turn, from 0 to pi; isClockWise gives its side.
    return std::fabs(breakSignedTurn(m_startAngle, m_endAngle));
}

void VdRsEntityBreak::setAngle(double turn)
{
    assertWriteEnabled(1, 1);
    // A positive turn is clockwise here, the opposite of breakSignedTurn. From start 0, a turn of
    // pi/6 stores -pi/6, and angle() then gives pi/6 with isClockWise 1. A turn above pi reads
    // back as the shorter way round: 3pi/2 becomes pi/2 counter-clockwise.
    m_endAngle = m_startAngle - turn;
}

int VdRsEntityBreak::isClockWise() const
{
    assertReadEnabled();
    // No turn at all counts as clockwise, an exact reversal does not.
    return breakSignedTurn(m_startAngle, m_endAngle) <= 0.0 ? 1 : 0;
}

int VdRsEntityBreak::blockAngle() const
{
    assertReadEnabled();
    return m_blockAngle;
}

void VdRsEntityBreak::setBlockAngle(int block)
{
    assertWriteEnabled(1, 1);
    m_blockAngle = block;
}

int VdRsEntityBreak::set(AcDbEntity* entity)
{
    assertWriteEnabled(1, 1);
    // The cast yields null for another kind of entity, so a refusal leaves position and angles
    // alone. On success the block angle is still kept.
    VdDbBreak* source = VdDbBreak::cast(entity);
    if (source == nullptr)
        return 0;
    const AcGePoint3d position = source->position();
    m_position.set(position.x, position.y);
    m_startAngle = source->startAngle();
    m_endAngle = source->endAngle();
    return 1;
}

VdSt::EntityType VdRsEntityBreak::type() const
{
    return VdSt::kBreak;
}

AcGePoint2d VdRsEntityBreak::startPoint(int) const
{
    assertReadEnabled();
    return m_position;
}

double VdRsEntityBreak::startEasting(int fullLength) const
{
    return startPoint(fullLength).x;
}

double VdRsEntityBreak::startNorthing(int fullLength) const
{
    return startPoint(fullLength).y;
}

AcGePoint2d VdRsEntityBreak::endPoint(int) const
{
    assertReadEnabled();
    return m_position;
}

double VdRsEntityBreak::endEasting(int fullLength) const
{
    return endPoint(fullLength).x;
}

double VdRsEntityBreak::endNorthing(int fullLength) const
{
    return endPoint(fullLength).y;
}

double VdRsEntityBreak::startStation(int) const
{
    assertReadEnabled();
    // The station belongs to the whole plan, which finds it by projecting the position; a free
    // break has nothing to measure along.
    if (plan() == nullptr)
        return -1e20;
    return plan()->stationOffset(m_position).x;
}

double VdRsEntityBreak::endStation(int fullLength) const
{
    // Both ends are the same point, hence the same station.
    return startStation(fullLength);
}

double VdRsEntityBreak::startDirection(int) const
{
    assertReadEnabled();
    return m_startAngle;
}

double VdRsEntityBreak::endDirection(int) const
{
    assertReadEnabled();
    return m_endAngle;
}

double VdRsEntityBreak::startAzimuth(int) const
{
    return startAzimuth();
}

double VdRsEntityBreak::endAzimuth(int) const
{
    return endAzimuth();
}

double VdRsEntityBreak::startAzimuth() const
{
    assertReadEnabled();
    // North is the direction pi/2 in plan coordinates, and azimuths run the other way round: east,
    // direction 0, has azimuth pi/2.
    return vdgeDirectionToAzimuth(m_startAngle, false, kBreakPi / 2.0, true);
}

double VdRsEntityBreak::endAzimuth() const
{
    assertReadEnabled();
    return vdgeDirectionToAzimuth(m_endAngle, false, kBreakPi / 2.0, true);
}

void VdRsEntityBreak::move(const AcGeVector2d& offset)
{
    assertWriteEnabled(1, 1);
    m_position += offset;
}

void VdRsEntityBreak::rotateBy(double angle, const AcGePoint2d& base)
{
    assertWriteEnabled(1, 1);
    m_position.rotateBy(angle, base);
    // Both directions turn by the same angle as the position, so the size and side of the break's
    // turn survive the rotation.
    m_startAngle = breakTurnedAngle(m_startAngle, angle);
    m_endAngle = breakTurnedAngle(m_endAngle, angle);
}

void VdRsEntityBreak::flip()
{
    assertWriteEnabled(1, 1);
    // Saved because the next line overwrites it. Travelling backwards swaps the two directions and
    // reverses each: start 0 and end pi/2 become 3pi/2 and pi, so a left turn becomes a right turn
    // of the same size.
    const double start = m_startAngle;
    m_startAngle = breakReducedAngle(m_endAngle + kBreakPi);
    m_endAngle = breakReducedAngle(start + kBreakPi);
}

VdRsEntity* VdRsEntityBreak::clone() const
{
    assertReadEnabled();
    return new VdRsEntityBreak(*this);
}

AcDbEntity* VdRsEntityBreak::acadEntity() const
{
    assertReadEnabled();
    // The block angle is not handed to the drawing entity, so a trip through it and set() does not
    // carry that flag.
    return new VdDbBreak(AcGePoint3d(m_position.x, m_position.y, 0.0), m_startAngle, m_endAngle, kBreakEntityRadius,
                         AcGeVector3d::kZAxis);
}

AcGePoint2d VdRsEntityBreak::pointAtParam(double) const
{
    assertReadEnabled();
    // Every parameter means the one position, so no length is needed.
    return m_position;
}

AcGeVector2d VdRsEntityBreak::directionAtParam(double) const
{
    assertReadEnabled();
    const VdRsEntity* previous = prevEntity();
    const VdRsEntity* next = nextEntity();
    // The null tests come first because a break may be first or last in the chain, or free. Beside
    // any other kind of element the X axis is the fallback.
    if (previous == nullptr || next == nullptr || previous->type() != VdSt::kTangent || next->type() != VdSt::kTangent)
        return AcGeVector2d::kXAxis;
    AcGeVector2d arriving = AcGeVector2d::kXAxis;
    arriving.rotateBy(previous->endDirection(0));
    AcGeVector2d leaving = AcGeVector2d::kXAxis;
    leaving.rotateBy(next->startDirection(0));
    // Built from the neighbours' directions, not from this break's angles. Arriving along (1, 0)
    // and leaving along (0, 1) gives (1, -1), pointing to the outer side of the corner. The result
    // is not a unit vector, and it is zero when both tangents run the same way.
    return arriving - leaving;
}

double VdRsEntityBreak::paramAtPoint(const AcGePoint2d&) const
{
    assertReadEnabled();
    return 0.0;
}

int VdRsEntityBreak::getObjectSplitCurve(const AcGePoint2d& from, const AcGePoint2d& to, VdRsEntity*& piece) const
{
    assertReadEnabled();
    piece = nullptr;
    // A piece exists only when both points fall on the break. The result is 1 either way, so
    // callers must test piece for null.
    if (from.isEqualTo(to) && to.isEqualTo(m_position))
    {
        auto* copy = new VdRsEntityBreak(*this);
        copy->setPosition(from);
        piece = copy;
    }
    return 1;
}

int VdRsEntityBreak::getObjectSplitCurves(const AcGePoint2d& at, VdRsEntity*& first, VdRsEntity*& second) const
{
    assertReadEnabled();
    first = nullptr;
    second = nullptr;
    // A point cannot be cut in two, so any other location, the break's own included, leaves both
    // outputs null while still returning 1.
    if (at.isEqualTo(AcGePoint2d(-1e20, -1e20)))
        first = clone();
    return 1;
}

Acad::ErrorStatus VdRsEntityBreak::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdRsEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // A second version number, for the break's part alone, follows the one in the base part. The
    // order from here on must match readFields.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writePoint2d(m_position);
    filer->writeDouble(m_startAngle);
    filer->writeDouble(m_endAngle);
    // Only zero or non-zero is kept, so a block angle of 5 comes back as 1.
    filer->writeBoolean(m_blockAngle != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsEntityBreak::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsEntityBreak::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsEntityBreak::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsEntityBreak::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled(1, 1);
    // Qualified so that only the base part is read; a virtual call would come back to this class
    // and recurse.
    if (const Acad::ErrorStatus es = VdRsEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Values are read into locals and stored only once the filer reports success, so a broken read
    // never leaves a new position with old angles. The number in the base part has already been
    // replaced by then.
    AcGePoint2d position;
    double startAngle = 0.0;
    double endAngle = 0.0;
    Adesk::Boolean blockAngle = Adesk::kTrue;
    filer->readPoint2d(&position);
    filer->readDouble(&startAngle);
    filer->readDouble(&endAngle);
    filer->readBoolean(&blockAngle);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_position = position;
    m_startAngle = startAngle;
    m_endAngle = endAngle;
    m_blockAngle = blockAngle ? 1 : 0;
    return Acad::eOk;
}

void VdRsEntityBreak::draw(AcGiWorldDraw* worldDraw) const
{
    assertReadEnabled();
    if (worldDraw == nullptr)
        return;
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    // The fill type is remembered and put back after the circle, since traits apply to everything
    // drawn afterwards and would otherwise fill later graphics.
    const AcGiFillType fill = traits.fillType();
    traits.setFillType(kAcGiFillAlways);
    worldDraw->geometry().circle(AcGePoint3d(m_position.x, m_position.y, 0.0), kBreakDiscRadius, AcGeVector3d::kZAxis);
    traits.setFillType(fill);
}

// The element interface's cast to this kind lives with the kind, where its class is complete.
VdRsEntityBreak* VdRsEntity::asBreak() const
{
    assertReadEnabled();
    // As in asTangent, type() alone vouches for the cast. The pointer is mutable even from a const
    // element, and the setters behind it still assert write access.
    return type() == VdSt::kBreak ? static_cast<VdRsEntityBreak*>(const_cast<VdRsEntity*>(this)) : nullptr;
}
