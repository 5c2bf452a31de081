/*
 * Implements a railway switch as an AutoCAD entity: a position, a normal and four plan vectors for
 * the branches A to D, plus flags and sizes for the optional parts of the symbol. Lengths, angles,
 * mark and side are not stored but worked out from the vectors, so a changed vector shows in the
 * drawing, the listing and the snap points alike. Drawing builds everything from these fields, and
 * exploding replays that drawing into a recorder. The fields are filed under a version number, in
 * one fixed order shared by writing and reading.
 */
#include "VdDbSwitch.h"

#include "VdGiWorldDraw.h"
#include "VdUtMathematics.h"
#include "vdedColors.h"
#include "vdobFunctions.h"
#include "vdutCoordinates.h"
#include "vdutDatabase.h"
#include "vdutFormat.h"
#include "vdutNumbers.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbHatch.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbPoint.h"
#include "db/AcDbText.h"
#include "db/AcGeDwgIO.h"
#include "db/resbuf.h"
#include "ed/EdInputTrans.h"
#include "ed/acedOutput.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxMembers.h"

#include <climits>
#include <cmath>
#include <numbers>

// Defines the runtime class of the entity, which VdDbSwitch::cast() in clone() relies on, and the
// class name used in DXF.
ACRX_DXF_DEFINE_MEMBERS(VdDbSwitch, VdDbEntity, 29, 6, 3071, VDDBSWITCH, VdObjects | Железнодорожная стрелка)

namespace vdDbSwitch
{
constexpr double kPi = std::numbers::pi;

AcDbDatabase* workingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// The factor that turns plotted sizes into drawing units. Without a working database sizes are
// taken as they are, with a factor of 1.
double outputScale()
{
    AcDbDatabase* db = workingDatabase();
    return db != nullptr ? vdobGetOutputScale(db) : 1.0;
}

// Branch vectors carry no height, so z is 0 and the branches run parallel to the world XY plane
// whatever the normal of the entity is.
AcGeVector3d in3d(const AcGeVector2d& v)
{
    return AcGeVector3d(v.x, v.y, 0.0);
}

// The unit vector, or the zero vector for a zero one.
AcGeVector3d unit(const AcGeVector3d& v)
{
    return v.isZeroLength() ? AcGeVector3d(0.0, 0.0, 0.0) : v.normal();
}

// The unit perpendicular of v, turned to the side of `towards` (negated when the angle between
// them exceeds a right angle).
AcGeVector3d perpTowards(const AcGeVector3d& v, const AcGeVector3d& towards)
{
    AcGeVector3d p = unit(v.perpVector());
    // angleTo() of 3D vectors lies between 0 and pi, so one comparison with a right angle tells
    // which of the two perpendiculars faces the wanted side.
    if (p.angleTo(towards) > kPi / 2.0)
        p.negate();
    return p;
}

// The null normal and the marker -1 mean that no extrusion direction and no subentity marker go
// with the line.
void line(AcGiWorldDraw* worldDraw, const AcGePoint3d& from, const AcGePoint3d& to)
{
    const AcGePoint3d points[2] = {from, to};
    worldDraw->geometry().polyline(2, points, nullptr, -1);
}

void line3(AcGiWorldDraw* worldDraw, const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c)
{
    const AcGePoint3d points[3] = {a, b, c};
    worldDraw->geometry().polyline(3, points, nullptr, -1);
}

// "%.Nlf", the number format of the list.
CString numberFormat()
{
    CString format;
    // The doubled percent sign leaves one literal percent in the result, so a precision of 3 gives
    // "%.3lf".
    format.Format(L"%%.%ilf", vdutGetPrecision());
    return format;
}

// The point is taken by value because vdutTransToUcs() works on the variable itself, and the
// caller's point must stay in world coordinates. The number format is spliced in three times to
// build one format string for x, y and z.
CString pointText(AcGePoint3d point, const CString& format)
{
    vdutTransToUcs(point);
    CString text;
    text.Format(L"(" + format + L"," + format + L"," + format + L")", point.x, point.y, point.z);
    return text;
}
} // namespace vdDbSwitch

// --- Construction and copying ---

VdDbSwitch::VdDbSwitch(const AcGePoint3d& position, int transit)
    : m_position(position), m_transit(transit), m_hatchPattern(L"SOLID"), m_numberTextStyle(L"Standard"),
      m_izostykColor(vdedStringToColor(L"BYLAYER"))
{
    // The vectors are indexed by Branch throughout the class without a bounds check, so four of
    // them must exist from the start. Each begins as one unit along X, which gives every branch
    // length 1 and angle 0.
    for (int i = 0; i < 4; ++i)
        m_vectors.append(AcGeVector2d(1.0, 0.0));
}

VdDbSwitch::VdDbSwitch(const VdDbSwitch& other) : VdDbEntity()
{
    // The base part is default constructed, so the copy takes over only what copyFields() lists,
    // not the entity properties held by the base.
    copyFields(other);
}

VdDbSwitch& VdDbSwitch::operator=(const VdDbSwitch& other)
{
    if (this != &other)
    {
        // Assignment changes an existing object, which must be open for write. The base part of
        // the target is left as it is.
        assertWriteEnabled();
        copyFields(other);
    }
    return *this;
}

VdDbSwitch::~VdDbSwitch() = default;

// The one list of fields behind the copy constructor, assignment and clone(). A new field has to
// be added here as well as in dwgOutFields() and dwgInFields(), or copies silently lose it.
void VdDbSwitch::copyFields(const VdDbSwitch& other)
{
    m_switchType = other.m_switchType;
    m_transferType = other.m_transferType;
    m_position = other.m_position;
    m_normal = other.m_normal;
    m_number = other.m_number;
    m_name = other.m_name;
    m_description = other.m_description;
    m_railStation = other.m_railStation;
    m_transit = other.m_transit;
    m_vectors = other.m_vectors;
    m_markerRadius = other.m_markerRadius;
    m_markerHeight = other.m_markerHeight;
    m_showMarker = other.m_showMarker;
    m_markerDistance = other.m_markerDistance;
    m_showHatch = other.m_showHatch;
    m_hatchPattern = other.m_hatchPattern;
    m_showCenterLine = other.m_showCenterLine;
    m_centerLineLength = other.m_centerLineLength;
    m_joinEnds = other.m_joinEnds;
    m_offsetLines = other.m_offsetLines;
    m_offsetDistance = other.m_offsetDistance;
    m_showOstrjakLine = other.m_showOstrjakLine;
    m_sideOstrjakLine = other.m_sideOstrjakLine;
    m_showNumberText = other.m_showNumberText;
    m_numberTextHeight = other.m_numberTextHeight;
    m_numberTextStyle = other.m_numberTextStyle;
    m_numberTextOffset = other.m_numberTextOffset;
    m_ostrjakDistance = other.m_ostrjakDistance;
    m_showIzostyk = other.m_showIzostyk;
    m_izostykDistance = other.m_izostykDistance;
    m_izostykColor = other.m_izostykColor;
    m_railType = other.m_railType;
    m_projectNumber = other.m_projectNumber;
}

// Replaces the position and the two types only; branch vectors and display settings keep their
// values.
Acad::ErrorStatus VdDbSwitch::set(const AcGePoint3d& position, SwitchType switchType, TransferType transferType)
{
    assertWriteEnabled();
    m_position = position;
    m_switchType = switchType;
    m_transferType = transferType;
    return Acad::eOk;
}

AcRxObject* VdDbSwitch::clone() const
{
    assertReadEnabled();
    VdDbSwitch* copy = VdDbSwitch::cast(VdDbEntity::clone());
    // The base class makes the object, then the assignment lays all fields of this class over it,
    // so the result does not depend on how much the base clone carried across.
    if (copy != nullptr)
        *copy = *this;
    return copy;
}

// --- Accessors ---

#define VD_SWITCH_ACCESSORS(TYPE, GETTER, SETTER, MEMBER)                                                   \
    TYPE VdDbSwitch::GETTER() const                                                                         \
    {                                                                                                       \
        assertReadEnabled();                                                                                \
        return MEMBER;                                                                                      \
    }                                                                                                       \
    void VdDbSwitch::SETTER(TYPE value)                                                                     \
    {                                                                                                       \
        assertWriteEnabled();                                                                               \
        MEMBER = value;                                                                                     \
    }

// The same pair for class types: the setter takes a reference to avoid a temporary copy, while the
// getter still returns a copy that cannot reach into the object. Neither form checks or limits the
// value.
#define VD_SWITCH_REF_ACCESSORS(TYPE, GETTER, SETTER, MEMBER)                                               \
    TYPE VdDbSwitch::GETTER() const                                                                         \
    {                                                                                                       \
        assertReadEnabled();                                                                                \
        return MEMBER;                                                                                      \
    }                                                                                                       \
    void VdDbSwitch::SETTER(const TYPE& value)                                                              \
    {                                                                                                       \
        assertWriteEnabled();                                                                               \
        MEMBER = value;                                                                                     \
    }

// Each line expands to a getter that needs the object open for read and a setter that needs it
// open for write.
VD_SWITCH_ACCESSORS(VdDbSwitch::SwitchType, switchType, setSwitchType, m_switchType)
VD_SWITCH_ACCESSORS(VdDbSwitch::TransferType, transferType, setTransferType, m_transferType)
VD_SWITCH_REF_ACCESSORS(AcGePoint3d, position, setPosition, m_position)
VD_SWITCH_REF_ACCESSORS(AcGeVector3d, normal, setNormal, m_normal)
VD_SWITCH_REF_ACCESSORS(CString, number, setNumber, m_number)
VD_SWITCH_REF_ACCESSORS(CString, name, setName, m_name)
VD_SWITCH_REF_ACCESSORS(CString, description, setDescription, m_description)
VD_SWITCH_REF_ACCESSORS(CString, railStation, setRailStation, m_railStation)
VD_SWITCH_ACCESSORS(double, markerRadius, setMarkerRadius, m_markerRadius)
VD_SWITCH_ACCESSORS(double, markerHeight, setMarkerHeight, m_markerHeight)
VD_SWITCH_ACCESSORS(double, markerDistance, setMarkerDistance, m_markerDistance)
VD_SWITCH_ACCESSORS(int, showMarker, setShowMarker, m_showMarker)
VD_SWITCH_ACCESSORS(int, showHatch, setShowHatch, m_showHatch)
VD_SWITCH_REF_ACCESSORS(CString, hatchPattern, setHatchPattern, m_hatchPattern)
VD_SWITCH_ACCESSORS(int, showCenterLine, setShowCenterLine, m_showCenterLine)
VD_SWITCH_ACCESSORS(double, centerLineLength, setCenterLineLength, m_centerLineLength)
VD_SWITCH_ACCESSORS(int, joinEnds, setJoinEnds, m_joinEnds)
VD_SWITCH_ACCESSORS(int, offsetLines, setOffsetLines, m_offsetLines)
VD_SWITCH_ACCESSORS(double, offsetDistance, setOffsetDistance, m_offsetDistance)
VD_SWITCH_ACCESSORS(int, showOstrjakLine, setShowOstrjakLine, m_showOstrjakLine)
VD_SWITCH_ACCESSORS(int, sideOstrjakLine, setSideOstrjakLine, m_sideOstrjakLine)
VD_SWITCH_ACCESSORS(int, showNumberText, setShowNumberText, m_showNumberText)
VD_SWITCH_ACCESSORS(double, numberTextHeight, setNumberTextHeight, m_numberTextHeight)
VD_SWITCH_REF_ACCESSORS(CString, numberTextStyle, setNumberTextStyle, m_numberTextStyle)
VD_SWITCH_ACCESSORS(double, numberTextOffset, setNumberTextOffset, m_numberTextOffset)
VD_SWITCH_ACCESSORS(double, ostrjakDistance, setOstrjakDistance, m_ostrjakDistance)
VD_SWITCH_ACCESSORS(int, showIzostyk, setShowIzostyk, m_showIzostyk)
VD_SWITCH_ACCESSORS(double, izostykDistance, setIzostykDistance, m_izostykDistance)
VD_SWITCH_REF_ACCESSORS(AcCmColor, izostykColor, setIzostykColor, m_izostykColor)
VD_SWITCH_ACCESSORS(VdDbSwitch::RailType, railType, setRailType, m_railType)
VD_SWITCH_REF_ACCESSORS(CString, projectNumber, setProjectNumber, m_projectNumber)

#undef VD_SWITCH_ACCESSORS
#undef VD_SWITCH_REF_ACCESSORS

double VdDbSwitch::isTransit() const
{
    assertReadEnabled();
    return m_transit;
}

void VdDbSwitch::setTransit(int transit)
{
    assertWriteEnabled();
    m_transit = transit;
}

// --- Branch geometry ---

AcGePoint3d VdDbSwitch::branchEnd(Branch branch) const
{
    // The vector of A runs into the position and those of B, C and D run out of it, so A ends at
    // the position minus its vector. With the position at (10,0) and a vector of (4,0), A ends at
    // (6,0) and B at (14,0).
    const AcGeVector3d v = vdDbSwitch::in3d(m_vectors[branch]);
    return branch == kA ? m_position - v : m_position + v;
}

double VdDbSwitch::lengthA() const
{
    assertReadEnabled();
    return m_vectors[kA].length();
}

double VdDbSwitch::lengthB() const
{
    assertReadEnabled();
    return m_vectors[kB].length();
}

double VdDbSwitch::lengthC() const
{
    assertReadEnabled();
    return m_vectors[kC].length();
}

double VdDbSwitch::lengthD() const
{
    assertReadEnabled();
    return m_vectors[kD].length();
}

// Replaces the length and keeps the direction by scaling the unit vector: (3,4) set to 10 becomes
// (0.6,0.8) and then (6,8). A length of 0 leaves the zero vector, which no longer holds a
// direction, and a negative length turns the branch round.
void VdDbSwitch::setBranchLength(Branch branch, double length)
{
    assertWriteEnabled();
    AcGeVector2d& v = m_vectors[branch];
    v.normalize();
    v *= length;
}

void VdDbSwitch::setLengthA(double length)
{
    setBranchLength(kA, length);
}

void VdDbSwitch::setLengthB(double length)
{
    setBranchLength(kB, length);
}

void VdDbSwitch::setLengthC(double length)
{
    setBranchLength(kC, length);
}

void VdDbSwitch::setLengthD(double length)
{
    setBranchLength(kD, length);
}

// The absolute angle of A from the X axis, in radians. It is the reference for angleB(), angleC()
// and angleD().
double VdDbSwitch::angleA() const
{
    assertReadEnabled();
    return m_vectors[kA].angle();
}

double VdDbSwitch::baseAngle() const
{
    return m_vectors[kA].angle();
}

double VdDbSwitch::directionA() const
{
    return m_vectors[kA].angle();
}

// The absolute angle of the branch, unlike angleB(), which measures it against A.
double VdDbSwitch::directionB() const
{
    return m_vectors[kB].angle();
}

double VdDbSwitch::directionC() const
{
    return m_vectors[kC].angle();
}

double VdDbSwitch::directionD() const
{
    return m_vectors[kD].angle();
}

// The angle from B to A, positive when B lies clockwise of A: with A at 90 and B at 80 degrees it
// is 10. The difference is not wrapped, so A at 10 and B at 350 degrees give -340. setAngleB()
// undoes the same subtraction and so accepts either form.
double VdDbSwitch::angleB() const
{
    assertReadEnabled();
    return m_vectors[kA].angle() - m_vectors[kB].angle();
}

double VdDbSwitch::angleC() const
{
    assertReadEnabled();
    return m_vectors[kA].angle() - m_vectors[kC].angle();
}

double VdDbSwitch::angleD() const
{
    assertReadEnabled();
    return m_vectors[kA].angle() - m_vectors[kD].angle();
}

// Turns the branch to the absolute angle, keeping its length.
void VdDbSwitch::setBranchAngle(Branch branch, double angle)
{
    // Rotating by the difference avoids rebuilding the vector from its length. Write access is not
    // asserted here, so the calling setter must do it first.
    AcGeVector2d& v = m_vectors[branch];
    v.rotateBy(angle - v.angle());
}

// Turns A alone. The other branches stay where they are, so their angles relative to A change;
// setBaseAngle() turns the whole switch.
void VdDbSwitch::setAngleA(double angle)
{
    assertWriteEnabled();
    setBranchAngle(kA, angle);
}

void VdDbSwitch::setAngleB(double angle)
{
    assertWriteEnabled();
    // Solves angleB() for the direction of B, so the current direction of A must already be the
    // intended one when this is called.
    setBranchAngle(kB, m_vectors[kA].angle() - angle);
}

void VdDbSwitch::setAngleC(double angle)
{
    assertWriteEnabled();
    setBranchAngle(kC, m_vectors[kA].angle() - angle);
}

void VdDbSwitch::setAngleD(double angle)
{
    assertWriteEnabled();
    setBranchAngle(kD, m_vectors[kA].angle() - angle);
}

// Turns the whole switch as a rigid figure. With A at 10 and C at 4 degrees, c is 6, and a new
// base angle of 90 puts C at 84.
void VdDbSwitch::setBaseAngle(double angle)
{
    assertWriteEnabled();
    // The relative angles must be taken before A is turned, because afterwards they would be
    // measured against the new direction.
    const double b = m_vectors[kA].angle() - m_vectors[kB].angle();
    const double c = m_vectors[kA].angle() - m_vectors[kC].angle();
    const double d = m_vectors[kA].angle() - m_vectors[kD].angle();
    setBranchAngle(kA, angle);
    setBranchAngle(kB, angle - b);
    setBranchAngle(kC, angle - c);
    setBranchAngle(kD, angle - d);
}

// --- Derived values ---

int VdDbSwitch::mark() const
{
    assertReadEnabled();
    const AcGeVector2d& b = m_vectors[kB];
    const AcGeVector2d& c = m_vectors[kC];
    if (b.isZeroLength() || c.isZeroLength())
        return 0;
    // The mark is taken from the angle between B and C. Opposite branches are caught by the range
    // check below as well, since the tangent of pi comes out as a tiny number and the quotient
    // becomes huge.
    const double theta = b.angleTo(c);
    const double k = m_switchType == kSymmetric ? 2.0 : 1.0;
    // For a tangent of 1/9 an ordinary switch gives 9 and a symmetric one 18 before rounding.
    // markString() puts the same factor in the numerator, so 1/9 and 2/18 both state that tangent.
    const double value = k / std::tan(theta);
    // Parallel branches (tangent 0) have no mark; nor has a value no int can hold.
    if (!std::isfinite(value) || std::fabs(value) >= static_cast<double>(INT_MAX))
        return 0;
    return vdutRound(value, 10);
}

CString VdDbSwitch::markString() const
{
    assertReadEnabled();
    CString text;
    // The numerator has to agree with the factor k in mark(). A switch without a mark shows a
    // denominator of 0.
    text.Format(m_switchType == kSymmetric ? L"2/%d" : L"1/%d", mark());
    return text;
}

VdDbSwitch::SwitchSide VdDbSwitch::side() const
{
    assertReadEnabled();
    // Only an ordinary switch has a side, as it depends on which way C leaves B.
    if (m_switchType != kOrdinary)
        return kSideUnknown;
    const AcGePoint2d start(m_position.x, m_position.y);
    const AcGeLineSeg2d segment(start, start + m_vectors[kB]);
    // A point one unit along C is enough, because only the sign of its offset from the line
    // through B is used. An offset of exactly 0, with C lying along B, leaves the side unknown.
    const AcGePoint2d point = start + m_vectors[kC].normal();
    AcGePoint2d foot;
    double offset = 0.0;
    VdUtMathematics::getNormalPoint(segment, point, foot, offset);
    if (offset > 0.0)
        return kSideRight;
    if (offset < 0.0)
        return kSideLeft;
    return kSideUnknown;
}

CString VdDbSwitch::railTypeName(RailType type)
{
    // The default branch also serves numbers that match no rail type, which can arrive from a
    // drawing because readEnum() stores whatever integer it reads.
    switch (type)
    {
    case kRailR43:
        return L"Р43";
    case kRailR50:
        return L"Р50";
    case kRailR65:
        return L"Р65";
    case kRailR75:
        return L"Р75";
    default:
        return L"Не задан";
    }
}

// --- Drawing ---

Adesk::Boolean VdDbSwitch::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    using vdDbSwitch::line;
    using vdDbSwitch::unit;
    // Marker sizes, the centre line length, the length of the switch-point line and the text
    // height are multiplied by this scale. The edge line offset, the distances along A to the
    // switch-point line and the insulating joint, and the text offset are plain drawing units.
    const double w = vdDbSwitch::outputScale();
    const AcGeVector3d a = vdDbSwitch::in3d(m_vectors[kA]);
    const AcGeVector3d b = vdDbSwitch::in3d(m_vectors[kB]);
    const AcGeVector3d c = vdDbSwitch::in3d(m_vectors[kC]);
    const AcGeVector3d d = vdDbSwitch::in3d(m_vectors[kD]);
    const AcGeVector3d aUnit = unit(a);
    const AcGePoint3d ea = branchEnd(kA), eb = branchEnd(kB), ec = branchEnd(kC), ed = branchEnd(kD);
    const bool withD = hasD();
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    traits.setTrueColor(entityColor());

    // Branch lines.
    line(worldDraw, m_position, ea);
    line(worldDraw, m_position, eb);
    line(worldDraw, m_position, ec);
    if (withD)
        line(worldDraw, m_position, ed);

    // Edge lines.
    const double offset = m_offsetDistance;
    if (m_offsetLines != 0 && offset > 0.0 && withD)
    {
        // One edge line follows A and B, the other D and C, each bent on the direction between its
        // two branches. With the position at the origin, A ending at (-10,0), B at (0,10) and an
        // offset of 1, u1 is (-0.707,0.707), p1 is (0,1) and p2 is (-1,0). The line then runs from
        // (-10,1) through (-0.707,0.707) to (-1,10).
        const AcGeVector3d u1 = unit(b - a);
        const AcGeVector3d p1 = vdDbSwitch::perpTowards(-a, u1);
        const AcGeVector3d p2 = vdDbSwitch::perpTowards(b, u1);
        vdDbSwitch::line3(worldDraw, ea + p1 * offset, m_position + u1 * offset, eb + p2 * offset);
        const AcGeVector3d u2 = unit(c + d);
        const AcGeVector3d p3 = vdDbSwitch::perpTowards(d, u2);
        const AcGeVector3d p4 = vdDbSwitch::perpTowards(c, u2);
        vdDbSwitch::line3(worldDraw, ed + p3 * offset, m_position + u2 * offset, ec + p4 * offset);
    }

    // Hatch between the branches, in the world XY plane; an unknown pattern leaves it out.
    if (m_showHatch != 0)
    {
        AcGePoint2dArray vertices;
        auto add = [&vertices](const AcGePoint3d& p) { vertices.append(AcGePoint2d(p.x, p.y)); };
        // Both outlines are closed by repeating the first vertex. Without edge lines the loop is
        // the triangle of B and C, and with D the triangle of A and D follows, the two meeting at
        // the position.
        if (!withD || m_offsetLines == 0)
        {
            for (const AcGePoint3d& p : {m_position, eb, ec, m_position})
                add(p);
            if (withD)
                for (const AcGePoint3d& p : {ea, ed, m_position})
                    add(p);
        }
        else
        {
            // The same two triangles, but walked from the end of A through the position, so that
            // the outline starts and ends there.
            for (const AcGePoint3d& p : {ea, m_position, eb, ec, m_position, ed, ea})
                add(p);
        }
        // A polyline loop needs one bulge for each vertex; 0 makes the edge straight.
        AcGeDoubleArray bulges;
        for (int i = 0; i < vertices.length(); ++i)
            bulges.append(0.0);
        AcDbHatch hatch;
        hatch.setHatchObjectType(AcDbHatch::kHatchObject);
        hatch.appendLoop(AcDbHatch::kPolyline, vertices, bulges);
        // The loop is already in place here, so evaluateHatch() can work out the pattern inside
        // it. The hatch is a temporary entity with properties of its own, which is why it is given
        // the colour of the switch explicitly.
        if (hatch.setPattern(AcDbHatch::kPreDefined, m_hatchPattern) == Acad::eOk)
        {
            hatch.evaluateHatch();
            hatch.setColor(color());
            worldDraw->geometry().draw(&hatch);
        }
    }

    // Signal-post marker beyond the end of A.
    if (m_showMarker != 0)
    {
        // Set before the marker is drawn because the sector further down has to come out solid.
        traits.setFillType(kAcGiFillAlways);
        AcGePoint3d s = ea;
        if (m_markerDistance != 0.0)
        {
            // The unit vector of A points towards the position, so subtracting it moves further
            // away from the switch. The marker then stands at the far end of this connecting line.
            const AcGePoint3d beyond = s - aUnit * (m_markerDistance * w);
            line(worldDraw, beyond, s);
            s = beyond;
        }
        AcGeMatrix3d ucs;
        acedGetCurrentUCS(ucs);
        AcGePoint3d origin;
        AcGeVector3d xAxis, yAxis, zAxis;
        ucs.getCoordSystem(origin, xAxis, yAxis, zAxis);
        // The post is perpendicular to A, on the side nearer to the Y axis of the current UCS, so
        // the marker can change sides when the switch is redrawn under another UCS. For A along X
        // and a normal along Z, p is the Y axis and stays so in the world UCS.
        AcGeVector3d p = unit(m_normal.crossProduct(aUnit));
        if (p.angleTo(yAxis) > vdDbSwitch::kPi / 2.0)
            p.negate();
        const AcGePoint3d top = s + p * (m_markerHeight * w);
        line(worldDraw, s, top);
        const double radius = m_markerRadius * w;
        // Two half circles make up the head: a filled sector starting at p and, after filling is
        // switched off, a bare arc starting at -p that closes the circle.
        worldDraw->geometry().circularArc(top, radius, m_normal, p, vdDbSwitch::kPi, kAcGiArcSector);
        traits.setFillType(kAcGiFillNever);
        worldDraw->geometry().circularArc(top, radius, m_normal, -p, vdDbSwitch::kPi, kAcGiArcSimple);
        line(worldDraw, m_position - a * w, m_position);
    }

    // Centre line: across A without D, along the bisector of B and -A with it.
    if (m_showCenterLine != 0)
    {
        // The vector of A points at the position, so -a points back along the branch, and b - a
        // lies between the two branches as seen from the position. The line extends by the full
        // length to both sides, so it is twice m_centerLineLength long before scaling.
        AcGeVector3d v = withD ? unit(b - a) : aUnit;
        if (!withD)
            v.rotateBy(vdDbSwitch::kPi / 2.0, AcGeVector3d::kZAxis);
        const double length = m_centerLineLength * w;
        line(worldDraw, m_position + v * length, m_position - v * length);
    }

    // Switch-point line, across A.
    if (m_showOstrjakLine != 0 && !a.isZeroLength())
    {
        // The line starts on A, the set distance back from the position, and runs to one side
        // only. m_sideOstrjakLine picks the side, and the number text follows the same choice.
        const AcGePoint3d q = m_position - aUnit * m_ostrjakDistance;
        AcGeVector3d v = a.perpVector();
        if (m_sideOstrjakLine != 0)
            v.negate();
        v = unit(v) * (m_centerLineLength * w);
        line(worldDraw, q, q + v);
    }

    // Switch number beside the middle of A, reading from left to right. A drawing without
    // the text style goes without the text only.
    AcDbObjectId styleId;
    if (m_showNumberText != 0 && vddbGetTextStyleIdFromString(m_numberTextStyle, styleId) == Acad::eOk)
    {
        // Directions pointing left are turned by half a circle so the text is never upside down:
        // 120 degrees becomes 300 and 200 becomes 20. Exactly 90 stays and 270 becomes 90, so
        // vertical text reads upwards.
        double rotation = m_vectors[kA].angle();
        if (rotation > vdDbSwitch::kPi / 2.0 && rotation < vdDbSwitch::kPi)
            rotation += vdDbSwitch::kPi;
        else if (rotation >= vdDbSwitch::kPi && rotation <= 1.5 * vdDbSwitch::kPi)
            rotation -= vdDbSwitch::kPi;
        const AcGeVector3d across = unit(a.perpVector());
        const AcGePoint3d middle = m_position - a / 2.0;
        AcDbText text;
        text.setTextString(m_number);
        text.setTextStyle(styleId);
        text.setHeight(m_numberTextHeight * w);
        text.setRotation(rotation);
        text.setHorizontalMode(AcDb::kTextCenter);
        // The text goes to the same side of A as the switch-point line, since both use the
        // perpendicular of a and the same flag. The vertical mode changes with the side.
        if (m_sideOstrjakLine == 0)
        {
            text.setVerticalMode(AcDb::kTextBase);
            text.setAlignmentPoint(middle + across * m_numberTextOffset);
        }
        else
        {
            text.setVerticalMode(AcDb::kTextTop);
            text.setAlignmentPoint(middle - across * m_numberTextOffset);
        }
        // Centred text is placed by its alignment point, and the insertion point has to be
        // computed from it before drawing. The temporary text belongs to no database, so one is
        // passed in; the clone drawn by subExplode() has none either and falls back to the working
        // database.
        text.adjustAlignment(database() != nullptr ? database() : vdDbSwitch::workingDatabase());
        worldDraw->geometry().draw(&text);
    }

    // End joins.
    if (m_joinEnds != 0 && withD)
    {
        line(worldDraw, ea, eb);
        line(worldDraw, ec, ed);
    }

    // Insulating joint on A; its sizes are drawing units.
    if (m_showIzostyk != 0)
    {
        // This colour stays in force for everything drawn after it, so the joint must remain the
        // last part or the entity colour must be set again.
        traits.setTrueColor(m_izostykColor.entityColor());
        const AcGePoint3d j = m_position - aUnit * m_izostykDistance;
        // Draws a bar across A with a short cap at each end. With A along X, a normal along Z, the
        // position at the origin and a distance of 5, the bar runs from (-5,-0.8) to (-5,0.8) and
        // the caps from x = -5.5 to -4.5.
        AcGeVector3d t = aUnit * 0.8;
        t.rotateBy(vdDbSwitch::kPi / 2.0, m_normal);
        const AcGeVector3d h = aUnit * 0.5;
        const AcGePoint3d e1 = j + t, e2 = j - t;
        line(worldDraw, j, e1);
        line(worldDraw, j, e2);
        line(worldDraw, e1 + h, e1 - h);
        line(worldDraw, e2 + h, e2 - h);
    }
    // True tells AutoCAD that the drawing is complete and no separate drawing for each viewport is
    // needed.
    return Adesk::kTrue;
}

// --- Listing ---

void VdDbSwitch::subList() const
{
    assertReadEnabled();
    VdDbEntity::subList();
    const CString format = vdDbSwitch::numberFormat();
    // The cast hands the variadic acutPrintf() a plain string pointer instead of a CString object.
    acutPrintf(L"\n\t\tМестоположение     = %s", static_cast<const wchar_t*>(vdDbSwitch::pointText(m_position, format)));
    acutPrintf(L"\n\t\tНормаль            = %s",
               static_cast<const wchar_t*>(vdDbSwitch::pointText(AcGePoint3d::kOrigin + m_normal, format)));
    CString text;
    // Angles are kept in radians and listed in degrees. A is listed by its absolute direction, the
    // other branches by their angle to A.
    text.Format(L"\n\t\tБазовое направление = " + format + L"; Длина А = " + format,
                vdutRadToDeg(m_vectors[kA].angle()), m_vectors[kA].length());
    acutPrintf(L"%s", static_cast<const wchar_t*>(text));
    text.Format(L"\n\t\tУгол В = " + format + L"; Длина В = " + format, vdutRadToDeg(angleB()),
                m_vectors[kB].length());
    acutPrintf(L"%s", static_cast<const wchar_t*>(text));
    text.Format(L"\n\t\tУгол C = " + format + L"; Длина C = " + format, vdutRadToDeg(angleC()),
                m_vectors[kC].length());
    acutPrintf(L"%s", static_cast<const wchar_t*>(text));
    text.Format(L"\n\t\tУгол D = " + format + L"; Длина D = " + format, vdutRadToDeg(angleD()),
                m_vectors[kD].length());
    acutPrintf(L"%s", static_cast<const wchar_t*>(text));
    acutPrintf(L"\n\t\tНомер = %s", static_cast<const wchar_t*>(m_number));
    acutPrintf(L"\n\t\tНомер типового проекта = %s", static_cast<const wchar_t*>(m_projectNumber));
    acutPrintf(L"\n\t\tНазвание = %s", static_cast<const wchar_t*>(m_name));
    acutPrintf(L"\n\t\tОписание = %s", static_cast<const wchar_t*>(m_description));
    acutPrintf(L"\n\t\tСтанция = %s", static_cast<const wchar_t*>(m_railStation));
    acutPrintf(L"\n\t\tМарка = %s", static_cast<const wchar_t*>(markString()));
    acutPrintf(L"\n\t\tТип рельса = %s", static_cast<const wchar_t*>(railTypeName(m_railType)));
    // Indexed directly by side(), so the order must match the values of SwitchSide: unknown 0,
    // left 1, right 2.
    const wchar_t* sides[] = {L"Неизвестно", L"Лево", L"Право"};
    acutPrintf(L"\n\t\tСторонность = %s", sides[side()]);
}

// --- Entity services ---

Acad::ErrorStatus VdDbSwitch::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker /*gsSelectionMark*/,
                                                const AcGePoint3d& /*pickPoint*/, const AcGePoint3d& /*lastPoint*/,
                                                const AcGeMatrix3d& /*viewXform*/, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // Node snap finds the position and end snap the branch ends; other modes add nothing and still
    // succeed. The end of A is offered whatever its length, while B, C and D are left out when
    // their vector is zero.
    if (osnapMode == AcDb::kOsModeNode)
        snapPoints.append(m_position);
    else if (osnapMode == AcDb::kOsModeEnd)
    {
        snapPoints.append(branchEnd(kA));
        for (const Branch branch : {kB, kC, kD})
            if (m_vectors[branch].lengthSqrd() > 0.0)
                snapPoints.append(branchEnd(branch));
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSwitch::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                               AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // The only grip, so it has index 0, which subMoveGripPointsAt() tests for. Another grip must
    // be appended after it.
    gripPoints.append(m_position);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSwitch::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    // Write access is required only when the position really moves. The branches are relative to
    // it and follow along.
    if (indices.contains(0))
    {
        assertWriteEnabled();
        m_position += offset;
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSwitch::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_position.transformBy(xform);
    m_normal.transformBy(xform);
    AcGeVector3d planeNormal = AcGeVector3d::kZAxis;
    double elevation = 0.0;
    // Branch vectors are two-dimensional, so they need the plan part of the matrix, taken for a
    // plane normal along Z. Vectors ignore its translation but follow its rotation and scale, so
    // scaling lengthens the branches while marker, text and offset sizes stay.
    const AcGeMatrix2d planeXform = xform.convertToLocal(planeNormal, elevation);
    for (int i = 0; i < m_vectors.length(); ++i)
        m_vectors[i].transformBy(planeXform);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSwitch::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    plane.set(m_position, m_normal);
    planarity = AcDb::kNonPlanar;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSwitch::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    // Exploding draws a clone into a recorder instead of building the parts a second time, so the
    // result follows subWorldDraw() and its display flags. The inner block ends the recorder's
    // life before the clone it was given is deleted.
    AcDbEntity* copy = AcDbEntity::cast(clone());
    if (copy == nullptr)
        return Acad::eOk;
    {
        VdGiWorldDraw recorder(copy);
        copy->worldDraw(&recorder);
        recorder.entityArray(entitySet);
    }
    delete copy;
    return Acad::eOk;
}

bool VdDbSwitch::model2d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    // Reduces the switch to a point at its position and a line for each branch with a length. The
    // objects are newly allocated and handed over through the array, so whoever receives it must
    // dispose of them or add them to a database.
    auto* point = new AcDbPoint(m_position);
    point->setNormal(m_normal);
    point->setPropertiesFrom(this);
    entities.append(point);
    for (const Branch branch : {kA, kB, kC, kD})
    {
        if (m_vectors[branch].length() <= 0.0)
            continue;
        auto* branchLine = new AcDbLine(m_position, branchEnd(branch));
        branchLine->setPropertiesFrom(this);
        entities.append(branchLine);
    }
    return true;
}

bool VdDbSwitch::model3d(AcArray<void*>& entities) const
{
    // The branches are flat, so the 3D model is the same set of objects.
    return model2d(entities);
}

Acad::ErrorStatus VdDbSwitch::subGetClassID(CLSID* pClsid) const
{
    assertReadEnabled();
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    // {4D97F0C6-6B2F-4108-B13F-291E8C8FB605}
    *pClsid = {0x4D97F0C6, 0x6B2F, 0x4108, {0xB1, 0x3F, 0x29, 0x1E, 0x8C, 0x8F, 0xB6, 0x05}};
    return Acad::eOk;
}

// --- Filing ---

Acad::ErrorStatus VdDbSwitch::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The base fields come first, and each call after them must match dwgInFields() in order and
    // type, as the stream holds no field names.
    Acad::ErrorStatus es = VdDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version decides which groups of fields the reader expects. A new field goes at the end,
    // with a higher version number and a matching check in dwgInFields().
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    filer->writeInt32(m_switchType);
    filer->writeInt32(m_transferType);
    filer->writePoint3d(m_position);
    filer->writeVector3d(m_normal);
    filer->writeString(m_number);
    filer->writeString(m_name);
    filer->writeString(m_description);
    filer->writeString(m_railStation);
    // Flags are filed as booleans, so any non-zero value comes back as 1.
    filer->writeBoolean(m_transit != 0);
    AcGeDwgIO::outFields(filer, m_vectors);
    filer->writeDouble(m_markerRadius);
    filer->writeDouble(m_markerHeight);
    filer->writeDouble(m_markerDistance);
    filer->writeBoolean(m_showMarker != 0);
    filer->writeBoolean(m_showHatch != 0);
    filer->writeString(m_hatchPattern);
    filer->writeBoolean(m_showCenterLine != 0);
    filer->writeDouble(m_centerLineLength);
    filer->writeBoolean(m_joinEnds != 0);
    filer->writeBoolean(m_offsetLines != 0);
    filer->writeDouble(m_offsetDistance);
    filer->writeBoolean(m_showOstrjakLine != 0);
    filer->writeBoolean(m_sideOstrjakLine != 0);
    filer->writeBoolean(m_showNumberText != 0);
    filer->writeDouble(m_numberTextHeight);
    filer->writeString(m_numberTextStyle);
    filer->writeDouble(m_numberTextOffset);
    filer->writeDouble(m_ostrjakDistance);
    filer->writeBoolean(m_showIzostyk != 0);
    filer->writeDouble(m_izostykDistance);
    m_izostykColor.dwgOut(filer);
    filer->writeInt32(m_railType);
    filer->writeString(m_projectNumber);
    // The results of the single writes are not looked at; an error among them is reported through
    // the filer's own status.
    return filer->filerStatus();
}

namespace vdDbSwitch
{
// A failed read keeps the current value, and a successful one gives exactly 0 or 1.
void readFlag(AcDbDwgFiler* filer, int& flag)
{
    Adesk::Boolean value = flag != 0;
    if (filer->readBoolean(&value) == Acad::eOk)
        flag = value ? 1 : 0;
}

// readString() allocates the buffer, so it is released here on both paths after the text has been
// copied. A failed read leaves the old text.
void readText(AcDbDwgFiler* filer, CString& text)
{
    ACHAR* value = nullptr;
    if (filer->readString(&value) == Acad::eOk && value != nullptr)
        text = value;
    acutDelString(value);
}

// The integer is stored without being compared with the enumerators, so code that uses the field
// has to cope with other values. A failed read leaves the field alone.
template <class Enum> void readEnum(AcDbDwgFiler* filer, Enum& field)
{
    Adesk::Int32 value = field;
    if (filer->readInt32(&value) == Acad::eOk)
        field = static_cast<Enum>(value);
}
} // namespace vdDbSwitch

// Restores the rule that there are exactly four branch vectors, whatever count was read. Six are
// cut to the first four; two are filled up with two vectors of (1,0).
void VdDbSwitch::normaliseBranchCount()
{
    if (m_vectors.length() > 4)
        m_vectors.setLogicalLength(4);
    while (m_vectors.length() < 4)
        m_vectors.append(AcGeVector2d(1.0, 0.0));
}

Acad::ErrorStatus VdDbSwitch::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // A drawing written by a newer version has fields this code cannot place. The status makes
    // AutoCAD keep the object as a proxy instead of reading it wrongly.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    using vdDbSwitch::readFlag;
    using vdDbSwitch::readText;
    vdDbSwitch::readEnum(filer, m_switchType);
    vdDbSwitch::readEnum(filer, m_transferType);
    filer->readPoint3d(&m_position);
    filer->readVector3d(&m_normal);
    readText(filer, m_number);
    readText(filer, m_name);
    readText(filer, m_description);
    readText(filer, m_railStation);
    readFlag(filer, m_transit);
    // The array reader takes one vector at a time, so a damaged count cannot make it allocate
    // more than the stream holds.
    m_vectors.setLogicalLength(0);
    AcGeDwgIO::inFields(filer, m_vectors);
    // Must come before anything uses a Branch index, because the accessors and the drawing code
    // read all four vectors unchecked.
    normaliseBranchCount();
    filer->readDouble(&m_markerRadius);
    filer->readDouble(&m_markerHeight);
    // Each check covers the fields added with that version; for older data they keep the values
    // the object had before reading. Version 4 added no field here, so it is read like 3: reading
    // stops after the text offset, and the distance of the switch-point line and the joint
    // settings stay unchanged.
    if (version >= 2)
    {
        filer->readDouble(&m_markerDistance);
        readFlag(filer, m_showMarker);
        readFlag(filer, m_showHatch);
        readText(filer, m_hatchPattern);
        readFlag(filer, m_showCenterLine);
        filer->readDouble(&m_centerLineLength);
        readFlag(filer, m_joinEnds);
        readFlag(filer, m_offsetLines);
        filer->readDouble(&m_offsetDistance);
    }
    if (version >= 3)
    {
        readFlag(filer, m_showOstrjakLine);
        readFlag(filer, m_sideOstrjakLine);
        readFlag(filer, m_showNumberText);
        filer->readDouble(&m_numberTextHeight);
        readText(filer, m_numberTextStyle);
        filer->readDouble(&m_numberTextOffset);
    }
    if (version >= 5)
        filer->readDouble(&m_ostrjakDistance);
    if (version >= 6)
    {
        readFlag(filer, m_showIzostyk);
        filer->readDouble(&m_izostykDistance);
        m_izostykColor.dwgIn(filer);
        vdDbSwitch::readEnum(filer, m_railType);
        readText(filer, m_projectNumber);
    }
    // Failures of the single reads after the version number are not returned where they happen and
    // surface only here.
    return filer->filerStatus();
}
