/*
 * Supplies the defaults of the abstract plan element: a query that a kind leaves alone answers
 * zero, null, a type of -1 or the undefined value, and a modifier left alone only checks write
 * access. The parameter queries are built on other virtuals such as length, pointLocation,
 * stationOffset and direction, so a kind that overrides those gets working parameter queries with
 * them. Asserting write access also makes the owning plan drop its joints, so modifiers must
 * assert before they change a field.
 */
#include "VdRsEntity.h"

#include "VdRsAlignmentPlan.h"
#include "VdRsEntityTangent.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcGeContext.h"

namespace
{
// Marks a missing answer. Code here passes it on unscaled, because paramAtPoint recognises it by
// exact comparison.
constexpr double kEntityUndefined = -1e20;

AcGePoint2d entityUndefinedPoint()
{
    return AcGePoint2d(kEntityUndefined, kEntityUndefined);
}
} // namespace

VdRsEntity::VdRsEntity(AcDbObject* owner) : VdRsObject(owner) {}

// The base gets a null owner, and the links and plan keep their null defaults, so writing to a
// copy cannot disturb the source's plan.
VdRsEntity::VdRsEntity(const VdRsEntity& source) : VdRsObject(nullptr), m_nNumber(source.m_nNumber) {}

void VdRsEntity::assertWriteEnabled(int autoUndo, int recordModified)
{
    VdRsObject::assertWriteEnabled(autoUndo, recordModified);
    // Joints derived from the old geometry would be stale after the write. A free element has no
    // plan to tell.
    if (m_pPlan != nullptr)
        m_pPlan->dropJoints();
}

VdRsEntity::~VdRsEntity() = default;

int VdRsEntity::number() const
{
    assertReadEnabled();
    return m_nNumber;
}

void VdRsEntity::setNumber(int number)
{
    // This goes through the override above, so renumbering an element inside a plan drops the
    // joints too.
    assertWriteEnabled();
    m_nNumber = number;
}

VdRsEntityTangent* VdRsEntity::asTangent() const
{
    assertReadEnabled();
    // The virtual type() alone decides the cast, with no runtime check, so only classes derived
    // from VdRsEntityTangent may answer kTangent.
    return type() == VdSt::kTangent ? static_cast<VdRsEntityTangent*>(const_cast<VdRsEntity*>(this)) : nullptr;
}

bool VdRsEntity::isFullLengthActive(int fullLength) const
{
    // The null test must precede the call to the plan, since free elements are asked too.
    return fullLength != 0 && m_pPlan != nullptr && m_pPlan->useFullLength() != 0;
}

int VdRsEntity::intersectWith(const AcGeLine2d&, AcGePoint2dArray&) const
{
    assertReadEnabled();
    return 0;
}

int VdRsEntity::getSamplePoints(AcGePoint2dArray&, VdSt::FixingType, double, int, int) const
{
    assertReadEnabled();
    return 0;
}

int VdRsEntity::set(AcDbEntity*)
{
    assertWriteEnabled();
    return 0;
}

VdSt::EntityType VdRsEntity::type() const
{
    assertReadEnabled();
    // A value that matches no kind, so the as... casts that test type() yield null.
    return static_cast<VdSt::EntityType>(-1);
}

AcGePoint2d VdRsEntity::startPoint(int) const
{
    assertReadEnabled();
    return AcGePoint2d(0.0, 0.0);
}

double VdRsEntity::startEasting(int) const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsEntity::startNorthing(int) const
{
    assertReadEnabled();
    return 0.0;
}

AcGePoint2d VdRsEntity::endPoint(int) const
{
    assertReadEnabled();
    return AcGePoint2d(0.0, 0.0);
}

double VdRsEntity::endEasting(int) const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsEntity::endNorthing(int) const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsEntity::startStation(int) const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsEntity::startOffset(int) const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsEntity::endStation(int) const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsEntity::endOffset(int) const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsEntity::startDirection(int) const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsEntity::endDirection(int) const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsEntity::startAzimuth(int) const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsEntity::endAzimuth(int) const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsEntity::startDegree() const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsEntity::endDegree() const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsEntity::length(int) const
{
    assertReadEnabled();
    return 0.0;
}

void VdRsEntity::move(const AcGeVector2d&)
{
    assertWriteEnabled();
}

void VdRsEntity::rotateBy(double, const AcGePoint2d&)
{
    assertWriteEnabled();
}

void VdRsEntity::flip()
{
    assertWriteEnabled();
}

VdRsEntity* VdRsEntity::clone() const
{
    assertReadEnabled();
    // createSplitCurveIfItOne hands out whatever clone() returns, so a kind that uses it has to
    // override this.
    return nullptr;
}

AcDbEntity* VdRsEntity::acadEntity() const
{
    assertReadEnabled();
    return nullptr;
}

AcGePoint2d VdRsEntity::stationOffset(const AcGePoint2d&) const
{
    assertReadEnabled();
    return entityUndefinedPoint();
}

void VdRsEntity::stationOffset(const AcGePoint2d& point, double& station, double& offset) const
{
    assertReadEnabled();
    // Dispatches to the one-argument virtual, so a kind overriding only that one serves both
    // forms. With no projection, station and offset both become -1e20.
    const AcGePoint2d answer = stationOffset(point);
    station = answer.x;
    offset = answer.y;
}

AcGePoint2d VdRsEntity::pointLocation(const AcGePoint2d& stationOffset) const
{
    assertReadEnabled();
    return pointLocation(stationOffset.x, stationOffset.y);
}

AcGePoint2d VdRsEntity::pointLocation(double, double) const
{
    assertReadEnabled();
    return entityUndefinedPoint();
}

AcGePoint2d VdRsEntity::pointAtParam(double param) const
{
    assertReadEnabled();
    // The stored length is used because pointLocation takes stations of the stored element. With a
    // length of 50, parameter 0.25 asks for station 12.5 at offset 0.
    const double len = length(0);
    if (len == 0.0)
        return entityUndefinedPoint();
    return pointLocation(len * param, 0.0);
}

AcGeVector2d VdRsEntity::directionAtParam(double param) const
{
    assertReadEnabled();
    const double len = length(0);
    if (len == 0.0)
        return AcGeVector2d(kEntityUndefined, kEntityUndefined);
    return direction(len * param);
}

double VdRsEntity::paramAtPoint(const AcGePoint2d& point) const
{
    assertReadEnabled();
    const double len = length(0);
    if (len == 0.0)
        return kEntityUndefined;
    const double station = stationOffset(point).x;
    // The mark is tested before dividing: over a length of 50 it would become -2e18, which no
    // caller would recognise. A real station of 12.5 gives 0.25.
    return station != kEntityUndefined ? station / len : kEntityUndefined;
}

AcGeVector2d VdRsEntity::direction(double) const
{
    assertReadEnabled();
    return AcGeVector2d(kEntityUndefined, kEntityUndefined);
}

double VdRsEntity::degree(double) const
{
    assertReadEnabled();
    return 0.0;
}

void VdRsEntity::draw(AcGiWorldDraw*) const
{
    assertReadEnabled();
}

int VdRsEntity::createSplitCurveIfItOne(const AcGePoint2d& at, VdRsEntity*& first, VdRsEntity*& second) const
{
    assertReadEnabled();
    // Tested first, so that the undefined point yields a whole copy even of a closed element. The
    // comparisons use the library's default tolerance, not exact equality.
    if (at.isEqualTo(entityUndefinedPoint()))
    {
        first = clone();
        return 1;
    }
    // The stored ends are used, without any spiral shares. For ends (0, 0) and (10, 0), the point
    // (10, 0) sets only first, while (4, 0) returns 0 and leaves the cut to the caller.
    const AcGePoint2d start = startPoint(0);
    const AcGePoint2d end = endPoint(0);
    // A closed element has no start or end to cut at.
    if (start.isEqualTo(end))
        return 1;
    if (at.isEqualTo(start))
    {
        second = clone();
        return 1;
    }
    if (at.isEqualTo(end))
    {
        first = clone();
        return 1;
    }
    return 0;
}

Acad::ErrorStatus VdRsEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The version goes first because readFields decides from it whether the rest can be read.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_nNumber);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsEntity::dwgInFields(AcDbDwgFiler* filer)
{
    // The qualified calls keep both directions to the base part. Unqualified, they would dispatch
    // to the derived kind and include its fields.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsEntity::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsEntity::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsEntity::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    Adesk::Int32 number = 0;
    // The member changes only after a successful read, so a failed one keeps the old number.
    if (filer->readInt32(&number) == Acad::eOk)
        m_nNumber = number;
    return filer->filerStatus();
}
