/*
 * Holds a switch as one position plus an array of four branches, and answers start, end and
 * station queries from that single position. Branch A's angle is the reference from which the
 * directions of the other three are worked out, so turning the element rewrites that one angle.
 * Data arrives from a drawing switch, from the setters or from a filer, and leaves through
 * acadEntity, clone or dwgOutFields. A new stored field therefore has to be added to the copy
 * constructor, dwgOutFields and readFields, and to both drawing switch conversions if the drawing
 * switch has it too.
 */
#include "VdRsEntitySwitch.h"

#include "VdRsAlignmentPlan.h"
#include "vdgeFunctions.h"
#include "vdstStoreFunctions.h"

#include "VdDbSwitch.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr double kSwitchPi = std::numbers::pi;
// The full turn that flip uses to bring branch A's angle back into one revolution.
constexpr double kSwitchTwoPi = 2.0 * std::numbers::pi;
} // namespace

VdRsEntitySwitch::VdRsEntitySwitch(AcDbObject* owner) : VdRsEntity(owner) {}

VdRsEntitySwitch::VdRsEntitySwitch(const VdRsEntitySwitch& source)
    : VdRsEntity(source), m_switchType(source.m_switchType), m_transferType(source.m_transferType),
      m_position(source.m_position), m_strNumber(source.m_strNumber), m_strName(source.m_strName),
      m_strDescription(source.m_strDescription), m_strRailStation(source.m_strRailStation),
      m_transit(source.m_transit), m_blockStation(source.m_blockStation), m_blockOffset(source.m_blockOffset)
{
    // The array is copied item by item in the body because the initializer list leaves it out. A
    // member added to the class must be named in this constructor as well, otherwise clone and
    // both split methods hand out copies with its default value.
    for (int i = 0; i < kBranchCount; ++i)
        m_branches[i] = source.m_branches[i];
}

// The source is dereferenced at once, so it must not be null. The element starts without an owner,
// and its lock flags keep the defaults of the class because nothing here sets them.
VdRsEntitySwitch::VdRsEntitySwitch(VdDbSwitch* source) : VdRsEntity(nullptr)
{
    // The type passes through an unsigned byte, the same width in which dwgOutFields files it, so
    // values from 0 to 255 survive both routes unchanged.
    m_switchType = VdSt::SwitchType(static_cast<Adesk::UInt8>(source->switchType()));
    m_transferType = VdSt::SwitchTransferType(static_cast<Adesk::UInt8>(source->transferType()));
    const AcGePoint3d position = source->position();
    // The elevation is dropped here: a switch at (10, 20, 5) is stored as (10, 20), and acadEntity
    // later builds its entity at elevation 0.
    m_position.set(position.x, position.y);
    m_strNumber = source->number();
    m_strName = source->name();
    m_strDescription = source->description();
    m_strRailStation = source->railStation();
    m_transit = static_cast<int>(source->isTransit());
    // Angles are taken as they stand, without conversion. The index order 0 to 3 for A to D must
    // match the accessor macro uses, acadEntity and the filing loop.
    m_branches[0].angle = source->angleA();
    m_branches[0].length = source->lengthA();
    m_branches[1].angle = source->angleB();
    m_branches[1].length = source->lengthB();
    m_branches[2].angle = source->angleC();
    m_branches[2].length = source->lengthC();
    m_branches[3].angle = source->angleD();
    m_branches[3].length = source->lengthD();
}

// Sets just the position and the transit flag. Types, texts, branches and lock flags keep the
// default values given in the class.
VdRsEntitySwitch::VdRsEntitySwitch(const AcGePoint2d& position, int transit)
    : VdRsEntity(nullptr), m_position(position), m_transit(transit)
{
}

VdRsEntitySwitch::~VdRsEntitySwitch() = default;

VdRsEntitySwitch::VdStSwitchItem& VdRsEntitySwitch::at(int index)
{
    // A change made through this reference does not pass assertWriteEnabled, unlike the named
    // setters such as setAngleA. On a non-const element the compiler picks this form even for
    // plain reading, so the read check of the const form is then skipped too.
    return m_branches[index];
}

VdRsEntitySwitch::VdStSwitchItem VdRsEntitySwitch::at(int index) const
{
    assertReadEnabled();
    return m_branches[index];
}

VdRsEntitySwitch::VdStSwitchItem& VdRsEntitySwitch::operator[](int index)
{
    return m_branches[index];
}

VdRsEntitySwitch::VdStSwitchItem VdRsEntitySwitch::operator[](int index) const
{
    assertReadEnabled();
    return m_branches[index];
}

// Branch accessors, A to D: the read check for the getters, the write check for the setters.
#define VD_SWITCH_BRANCH_MEMBERS(letter, index)                                                                         \
    double VdRsEntitySwitch::angle##letter() const                                                                      \
    {                                                                                                                   \
        assertReadEnabled();                                                                                            \
        return m_branches[index].angle;                                                                                 \
    }                                                                                                                   \
    void VdRsEntitySwitch::setAngle##letter(double angle)                                                               \
    {                                                                                                                   \
        assertWriteEnabled(1, 1);                                                                                       \
        m_branches[index].angle = angle;                                                                                \
    }                                                                                                                   \
    double VdRsEntitySwitch::length##letter() const                                                                     \
    {                                                                                                                   \
        assertReadEnabled();                                                                                            \
        return m_branches[index].length;                                                                                \
    }                                                                                                                   \
    void VdRsEntitySwitch::setLength##letter(double length)                                                             \
    {                                                                                                                   \
        assertWriteEnabled(1, 1);                                                                                       \
        m_branches[index].length = length;                                                                              \
    }                                                                                                                   \
    double VdRsEntitySwitch::direction##letter() const                                                                  \
    {                                                                                                                   \
        assertReadEnabled();                                                                                            \
        return branchDirection(index);                                                                                  \
    }                                                                                                                   \
    double VdRsEntitySwitch::azimuth##letter() const                                                                    \
    {                                                                                                                   \
        assertReadEnabled();                                                                                            \
        return vdgeDirectionToAzimuth(branchDirection(index), false, kSwitchPi / 2.0, true);                            \
    }                                                                                                                   \
    int VdRsEntitySwitch::blockAngle##letter() const                                                                    \
    {                                                                                                                   \
        assertReadEnabled();                                                                                            \
        return m_branches[index].blockAngle;                                                                            \
    }                                                                                                                   \
    void VdRsEntitySwitch::setBlockAngle##letter(int block)                                                             \
    {                                                                                                                   \
        assertWriteEnabled(1, 1);                                                                                       \
        m_branches[index].blockAngle = block;                                                                           \
    }                                                                                                                   \
    int VdRsEntitySwitch::blockLength##letter() const                                                                   \
    {                                                                                                                   \
        assertReadEnabled();                                                                                            \
        return m_branches[index].blockLength;                                                                           \
    }                                                                                                                   \
    void VdRsEntitySwitch::setBlockLength##letter(int block)                                                            \
    {                                                                                                                   \
        assertWriteEnabled(1, 1);                                                                                       \
        m_branches[index].blockLength = block;                                                                          \
    }

// Each use defines the ten accessors of one branch and ties its letter to an array index. Swapping
// two indices would still compile but would exchange the data of those branches. The direction and
// azimuth members go through branchDirection, so the result for B, C and D depends on branch A's
// angle as well as on their own.
VD_SWITCH_BRANCH_MEMBERS(A, 0)
VD_SWITCH_BRANCH_MEMBERS(B, 1)
VD_SWITCH_BRANCH_MEMBERS(C, 2)
VD_SWITCH_BRANCH_MEMBERS(D, 3)

#undef VD_SWITCH_BRANCH_MEMBERS

double VdRsEntitySwitch::branchDirection(int index) const
{
    // A needs its own case, because the general formula would subtract it from itself and give 0.
    // With A at 1.5 and B holding 0.1, B points to 1.4; with B holding -0.1 it points to 1.6, so a
    // positive stored angle lies clockwise of A. The result is not brought into one revolution: A
    // at 0.1 and C holding 0.3 give -0.2.
    return index == 0 ? m_branches[0].angle : m_branches[0].angle - m_branches[index].angle;
}

double VdRsEntitySwitch::baseAngle() const
{
    assertReadEnabled();
    // The same field as angleA, so the two getters cannot disagree.
    return m_branches[0].angle;
}

void VdRsEntitySwitch::setBaseAngle(double angle)
{
    assertWriteEnabled(1, 1);
    // Changing this angle turns the directions of B, C and D by the same amount, since they are
    // derived from it. To keep one of them fixed in the plan, its own angle must be changed by the
    // same difference.
    m_branches[0].angle = angle;
}

int VdRsEntitySwitch::blockStation() const
{
    assertReadEnabled();
    return m_blockStation;
}

void VdRsEntitySwitch::setBlockStation(int block)
{
    assertWriteEnabled(1, 1);
    // The number is kept as given, but filing reduces it to zero or non-zero: a flag set to 5
    // reads back as 1. The same holds for the offset lock and for the lock flags of the branches.
    m_blockStation = block;
}

int VdRsEntitySwitch::blockOffset() const
{
    assertReadEnabled();
    return m_blockOffset;
}

void VdRsEntitySwitch::setBlockOffset(int block)
{
    assertWriteEnabled(1, 1);
    m_blockOffset = block;
}

AcGePoint2d VdRsEntitySwitch::position() const
{
    assertReadEnabled();
    return m_position;
}

void VdRsEntitySwitch::setPosition(const AcGePoint2d& position)
{
    assertWriteEnabled(1, 1);
    m_position = position;
}

double VdRsEntitySwitch::isTransit() const
{
    assertReadEnabled();
    // Widens the stored integer without reducing it to 0 or 1. After setTransit(2) the answer is
    // 2.0, and once the element has been filed and read back it is 1.0.
    return static_cast<double>(m_transit);
}

void VdRsEntitySwitch::setTransit(int transit)
{
    assertWriteEnabled(1, 1);
    m_transit = transit;
}

VdSt::SwitchType VdRsEntitySwitch::switchType() const
{
    assertReadEnabled();
    return m_switchType;
}

void VdRsEntitySwitch::setSwitchType(VdSt::SwitchType type)
{
    assertWriteEnabled(1, 1);
    // The value must fit in an unsigned byte, since dwgOutFields casts it to one; 256 would be
    // filed as 0. The transfer type has the same limit.
    m_switchType = type;
}

VdSt::SwitchTransferType VdRsEntitySwitch::switchTransferType() const
{
    assertReadEnabled();
    return m_transferType;
}

void VdRsEntitySwitch::setSwitchTransferType(VdSt::SwitchTransferType type)
{
    assertWriteEnabled(1, 1);
    m_transferType = type;
}

CString VdRsEntitySwitch::switchNumber() const
{
    assertReadEnabled();
    return m_strNumber;
}

void VdRsEntitySwitch::setSwitchNumber(const CString& number)
{
    assertWriteEnabled(1, 1);
    m_strNumber = number;
}

CString VdRsEntitySwitch::switchName() const
{
    assertReadEnabled();
    return m_strName;
}

void VdRsEntitySwitch::setSwitchName(const CString& name)
{
    assertWriteEnabled(1, 1);
    m_strName = name;
}

CString VdRsEntitySwitch::switchDescription() const
{
    assertReadEnabled();
    return m_strDescription;
}

void VdRsEntitySwitch::setSwitchDescription(const CString& description)
{
    assertWriteEnabled(1, 1);
    m_strDescription = description;
}

CString VdRsEntitySwitch::switchRailStation() const
{
    assertReadEnabled();
    return m_strRailStation;
}

void VdRsEntitySwitch::setSwitchRailStation(const CString& station)
{
    assertWriteEnabled(1, 1);
    m_strRailStation = station;
}

VdSt::EntityType VdRsEntitySwitch::type() const
{
    // asSwitch trusts this answer for its static cast, so a class that reports this kind must be a
    // VdRsEntitySwitch or derive from it.
    return VdSt::kSwitch;
}

// The full-length argument has no effect, because start and end are the same point. The easting
// and northing queries pass it on and rely on the read check made here.
AcGePoint2d VdRsEntitySwitch::startPoint(int) const
{
    assertReadEnabled();
    return m_position;
}

double VdRsEntitySwitch::startEasting(int fullLength) const
{
    return startPoint(fullLength).x;
}

double VdRsEntitySwitch::startNorthing(int fullLength) const
{
    return startPoint(fullLength).y;
}

AcGePoint2d VdRsEntitySwitch::endPoint(int) const
{
    assertReadEnabled();
    return m_position;
}

double VdRsEntitySwitch::endEasting(int fullLength) const
{
    return endPoint(fullLength).x;
}

double VdRsEntitySwitch::endNorthing(int fullLength) const
{
    return endPoint(fullLength).y;
}

double VdRsEntitySwitch::startStation(int) const
{
    assertReadEnabled();
    // Without a plan there is no line to measure along, so callers must test for -1e20 before they
    // calculate with the station.
    if (plan() == nullptr)
        return -1e20;
    // The plan projects the position and the x part of its answer is the station. It is worked out
    // at each call and not stored, so it needs no update when the switch moves.
    return plan()->stationOffset(m_position).x;
}

double VdRsEntitySwitch::endStation(int fullLength) const
{
    // With no length the end lies at the start, so both stations agree, including the -1e20 given
    // without a plan.
    return startStation(fullLength);
}

void VdRsEntitySwitch::move(const AcGeVector2d& offset)
{
    assertWriteEnabled(1, 1);
    // A shift leaves directions as they are, so the branches need no change.
    m_position += offset;
}

void VdRsEntitySwitch::rotateBy(double angle, const AcGePoint2d& base)
{
    assertWriteEnabled(1, 1);
    m_position.rotateBy(angle, base);
    // The new angle is read back from a turned unit vector instead of being summed, which brings
    // it into one revolution. For example, branch A at 6.0 turned by 1.0 gives about 0.717 and not
    // 7.0. The other branches follow without being touched, as branchDirection subtracts their
    // angles from this one.
    AcGeVector2d direction = AcGeVector2d::kXAxis;
    direction.rotateBy(m_branches[0].angle);
    direction.rotateBy(angle);
    m_branches[0].angle = direction.angle();
}

void VdRsEntitySwitch::flip()
{
    assertWriteEnabled(1, 1);
    // Half a turn is added and whole revolutions are removed: branch A at 4.0 becomes about 7.142
    // and then 0.858. The position and the relative angles of B, C and D stay, so the whole figure
    // turns about its centre.
    double turned = std::fmod(m_branches[0].angle + kSwitchPi, kSwitchTwoPi);
    // fmod keeps the sign of its first argument, so a negative angle can leave a negative
    // remainder. Branch A at -4.0 gives about -0.858, which one added revolution turns into 5.425.
    if (turned < 0.0)
        turned += kSwitchTwoPi;
    m_branches[0].angle = turned;
}

VdRsEntity* VdRsEntitySwitch::clone() const
{
    assertReadEnabled();
    // The caller receives a newly allocated element and owns it. Unlike acadEntity, this route
    // keeps the lock flags.
    return new VdRsEntitySwitch(*this);
}

AcDbEntity* VdRsEntitySwitch::acadEntity() const
{
    assertReadEnabled();
    // The result is allocated anew at each call, and the element keeps no pointer to it, so the
    // caller must take charge of it.
    auto* entity = new VdDbSwitch(AcGePoint3d(m_position.x, m_position.y, 0.0), m_transit);
    // The casts carry the bare number across, so the enumerations of the element and of the
    // drawing switch must give the same number to the same kind.
    entity->setSwitchType(static_cast<VdDbSwitch::SwitchType>(m_switchType));
    entity->setTransferType(static_cast<VdDbSwitch::TransferType>(m_transferType));
    entity->setNumber(m_strNumber);
    entity->setName(m_strName);
    entity->setDescription(m_strDescription);
    entity->setRailStation(m_strRailStation);
    // Angles pass unchanged, mirroring the constructor that takes a drawing switch. A trip to the
    // drawing and back therefore keeps the angles and lengths, while the lock flags return to
    // their defaults.
    entity->setAngleA(m_branches[0].angle);
    entity->setLengthA(m_branches[0].length);
    entity->setAngleB(m_branches[1].angle);
    entity->setLengthB(m_branches[1].length);
    entity->setAngleC(m_branches[2].angle);
    entity->setLengthC(m_branches[2].length);
    entity->setAngleD(m_branches[3].angle);
    entity->setLengthD(m_branches[3].length);
    return entity;
}

int VdRsEntitySwitch::getObjectSplitCurve(const AcGePoint2d& from, const AcGePoint2d& to, VdRsEntity*& piece) const
{
    assertReadEnabled();
    // Cleared first, so the caller finds a null pointer when nothing matches. The return value is
    // 1 in both cases, so the pointer is what tells whether there is a piece.
    piece = nullptr;
    // A point element can be cut out only by an empty stretch lying on it. Both comparisons work
    // within the geometry library's tolerance, so the points may differ slightly from the stored
    // position.
    if (from.isEqualTo(to) && to.isEqualTo(m_position))
    {
        auto* copy = new VdRsEntitySwitch(*this);
        // Places the piece exactly at the requested point, removing any small difference the
        // tolerance let through. The caller owns the copy.
        copy->setPosition(from);
        piece = copy;
    }
    return 1;
}

int VdRsEntitySwitch::getObjectSplitCurves(const AcGePoint2d& at, VdRsEntity*& first, VdRsEntity*& second) const
{
    assertReadEnabled();
    first = nullptr;
    second = nullptr;
    // The point (-1e20, -1e20) stands for no split location, and the element then goes whole to
    // the first side. For other points, even the switch's own position, both pointers stay null,
    // so callers must test them. The second one is never filled.
    if (at.isEqualTo(AcGePoint2d(-1e20, -1e20)))
        first = clone();
    return 1;
}

Acad::ErrorStatus VdRsEntitySwitch::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The base part goes first because readFields reads it first. The order and width of every
    // write below must match the reads there.
    if (const Acad::ErrorStatus es = VdRsEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The version precedes the switch's own data, so a reader can refuse a newer layout before it
    // interprets any of it. A change to the layout needs a higher version number and a matching
    // branch in readFields.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_switchType));
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_transferType));
    filer->writePoint2d(m_position);
    filer->writeString(m_strNumber);
    filer->writeString(m_strName);
    filer->writeString(m_strDescription);
    filer->writeString(m_strRailStation);
    filer->writeBoolean(m_transit != 0);
    // Four values per branch, in index order A to D. The count is not filed, so changing the
    // number of branches changes the layout.
    for (const VdStSwitchItem& branch : m_branches)
    {
        filer->writeDouble(branch.angle);
        filer->writeDouble(branch.length);
        filer->writeBoolean(branch.blockAngle != 0);
        filer->writeBoolean(branch.blockLength != 0);
    }
    filer->writeBoolean(m_blockStation != 0);
    filer->writeBoolean(m_blockOffset != 0);
    // The writes after the version are not tested one by one; a failure among them is reported
    // through the filer's status here.
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsEntitySwitch::dwgInFields(AcDbDwgFiler* filer)
{
    // Hands over a reader and a writer for the same fields, so the two must stay in step. The
    // qualified names bypass virtual dispatch: a derived class's own dwgOutFields is not called
    // from here, and the pair covers exactly the fields of this class and its base.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsEntitySwitch::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsEntitySwitch::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsEntitySwitch::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled(1, 1);
    // The base part is read straight into the element, before the version is known. A later
    // failure in this method thus leaves the switch's own members as they were, but not
    // necessarily the base's.
    if (const Acad::ErrorStatus es = VdRsEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A newer layout cannot be interpreted, so reading stops before the first switch value. A
    // lower number is accepted and read with the same layout.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Values go into locals first and reach the members after the status check below, so a broken
    // stream cannot leave a half-filled switch.
    Adesk::UInt8 switchType = 0;
    Adesk::UInt8 transferType = 0;
    AcGePoint2d position;
    Adesk::Boolean transit = true;
    filer->readUInt8(&switchType);
    filer->readUInt8(&transferType);
    filer->readPoint2d(&position);
    // Each text is read in a statement of its own, which fixes the order in which they are taken
    // from the filer.
    const CString number = vdstReadString(filer);
    const CString name = vdstReadString(filer);
    const CString description = vdstReadString(filer);
    const CString railStation = vdstReadString(filer);
    filer->readBoolean(&transit);
    VdStSwitchItem branches[kBranchCount];
    for (VdStSwitchItem& branch : branches)
    {
        Adesk::Boolean blockAngle = true;
        Adesk::Boolean blockLength = true;
        filer->readDouble(&branch.angle);
        filer->readDouble(&branch.length);
        filer->readBoolean(&blockAngle);
        filer->readBoolean(&blockLength);
        branch.blockAngle = blockAngle ? 1 : 0;
        branch.blockLength = blockLength ? 1 : 0;
    }
    Adesk::Boolean blockStation = true;
    Adesk::Boolean blockOffset = true;
    filer->readBoolean(&blockStation);
    filer->readBoolean(&blockOffset);
    // The single test for all reads since the version; everything below it is plain assignment and
    // cannot fail on the filer.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_switchType = VdSt::SwitchType(switchType);
    m_transferType = VdSt::SwitchTransferType(transferType);
    m_position = position;
    m_strNumber = number;
    m_strName = name;
    m_strDescription = description;
    m_strRailStation = railStation;
    // Flags are normalised to 0 or 1, whatever non-zero number was set before filing.
    m_transit = transit ? 1 : 0;
    for (int i = 0; i < kBranchCount; ++i)
        m_branches[i] = branches[i];
    m_blockStation = blockStation ? 1 : 0;
    m_blockOffset = blockOffset ? 1 : 0;
    return Acad::eOk;
}

// The element interface's cast to this kind lives with the kind, where its class is complete.
VdRsEntitySwitch* VdRsEntity::asSwitch() const
{
    assertReadEnabled();
    // The kind is tested before the cast, so other elements give a null pointer that callers must
    // check. The const is removed, so a const element yields a pointer that allows changes; the
    // named setters still make their own write check.
    return type() == VdSt::kSwitch ? static_cast<VdRsEntitySwitch*>(const_cast<VdRsEntity*>(this)) : nullptr;
}
