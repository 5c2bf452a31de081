/*
 * Holds the inputs, user parameters and computed quantities of one pit, and turns them into
 * volumes, a plan contour, a hit test and a filed record. Setters and property calls only store
 * values; calculate must run afterwards to bring areas, volumes, weight and perimeter in line and
 * to flag the owning trench. Those quantities rest on a few private helpers for the bottom sides,
 * the widening and the layer volume, and drawing and hit testing share the contour that upContour
 * builds from the same helpers. Filing stores the outputs beside the inputs, so a pit read back
 * has its quantities without a recalculation. The writer and the reader must keep the same field
 * order.
 */
#include "VdRsNetTrenchDitch.h"

#include "VdMtMathematics.h"
#include "vdntRecordFiling.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGePolyline3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>

namespace vdRsNetTrenchDitch
{
// One small number with three uses here: below it a diameter counts as no diameter, it is the
// least slope that may be stored, and a hit tolerance up to it counts as none.
constexpr double kTol = vdnt::kTolerance;
constexpr double kPi = 3.141592653589793;
} // namespace vdRsNetTrenchDitch

VdRsNetTrenchDitch::VdRsNetTrenchDitch()
{
    resetAll();
}

VdRsNetTrenchDitch::VdRsNetTrenchDitch(const VdRsNetTrenchDitch& source) = default;

VdRsNetTrenchDitch& VdRsNetTrenchDitch::operator=(const VdRsNetTrenchDitch& source) = default;

VdRsNetTrenchDitch::~VdRsNetTrenchDitch() = default;

// Fills a default-built pit field by field instead of using the copy constructor, which would also
// bring over the position, the index in group and the outputs. The copy needs a calculate call
// before its quantities mean anything.
VdRsNetTrenchDitch* VdRsNetTrenchDitch::getCopy() const
{
    assertReadEnabled();
    auto* copy = new VdRsNetTrenchDitch();
    copy->m_number = m_number;
    copy->m_shaftId = m_shaftId;
    copy->m_netName = m_netName;
    copy->m_shaftNumber = m_shaftNumber;
    copy->m_shaftDiameter = m_shaftDiameter;
    copy->m_shaftA = m_shaftA;
    copy->m_shaftB = m_shaftB;
    copy->m_shaftHeight = m_shaftHeight;
    copy->m_direction = m_direction;
    copy->m_workZone = m_workZone;
    copy->copyUserParams(this);
    return copy;
}

// A null source changes nothing. Only what the user enters is taken, so the well's identity, sizes
// and position stay; the outputs stay too and are out of step until calculate runs.
void VdRsNetTrenchDitch::copyUserParams(const VdRsNetTrenchDitch* other)
{
    assertWriteEnabled();
    if (other == nullptr)
        return;
    m_shaftMark = other->shaftMark();
    m_grade = other->grade();
    m_sandBaseHeight = other->sandBaseHeight();
    m_density = other->density();
    // The bucket is taken whole and the shortage separately, past the bucket setters: those
    // replace the shortage with the value the bucket returns, and a shortage typed by hand would
    // be lost.
    m_bucket = other->m_bucket;
    m_shortage = other->shortage();
    m_workZone = other->workZone();
    m_description = other->description();
    m_color = other->color();
}

// Sets identifiers and indexes to -1, the value for none. For the index in group this matters to
// getProperty, which then looks the pit up in its trench.
void VdRsNetTrenchDitch::resetInputParams()
{
    assertWriteEnabled();
    m_shaftId = m_number = m_indexInGroup = m_shaftNumber = -1;
    m_netName.Empty();
    m_shaftDiameter = m_shaftA = m_shaftB = m_workZone = m_shaftHeight = 0.0;
}

void VdRsNetTrenchDitch::resetUserParams()
{
    assertWriteEnabled();
    m_shaftMark.Empty();
    m_description.Empty();
    m_bucket.type = VdDbNetTrench::kBucketNone;
    m_bucket.volumeType = VdDbNetTrench::kVolumeOther; // the capacity goes with the outputs
    // The slope divides the depth in widening, so its default must not be zero. At 2 a wall runs
    // out half its depth: 1 m sideways for a pit 2 m deep.
    m_grade = 2.0;
    m_sandBaseHeight = m_density = m_shortage = 0.0;
}

// Zeroes the values that calculate fills, and the bucket capacity along with them. The loop runs
// over member addresses, so a new output has to be added to this list as well.
void VdRsNetTrenchDitch::resetOutputParams()
{
    assertWriteEnabled();
    for (double* output : {&m_bottomArea, &m_upArea, &m_ditchVolume, &m_shaftVolume, &m_sandVolume,
                           &m_filingUpVolume, &m_excessVolume, &m_excessWeight, &m_manualDiggingVolume,
                           &m_mechanizedDiggingVolume, &m_perimeter, &m_bucket.volume})
        *output = 0.0;
}

void VdRsNetTrenchDitch::resetAll()
{
    resetInputParams();
    resetUserParams();
    resetOutputParams();
}

// Plain accessors: read check for the getters, write check for the setters.
#define VDNT_DITCH_FIELD(Type, getter, setter, member)                                                       \
    Type VdRsNetTrenchDitch::getter() const                                                                  \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return member;                                                                                       \
    }                                                                                                        \
    void VdRsNetTrenchDitch::setter(const Type& value)                                                       \
    {                                                                                                        \
        assertWriteEnabled();                                                                                \
        member = value;                                                                                      \
    }
// The same pair for ints and doubles, with a setter that takes its argument by value, as the class
// declares it. The macro above passes strings, points and vectors by const reference.
#define VDNT_DITCH_VALUE(Type, getter, setter, member)                                                       \
    Type VdRsNetTrenchDitch::getter() const                                                                  \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return member;                                                                                       \
    }                                                                                                        \
    void VdRsNetTrenchDitch::setter(Type value)                                                              \
    {                                                                                                        \
        assertWriteEnabled();                                                                                \
        member = value;                                                                                      \
    }

// Only fields whose setter has no side effect are listed here. Diameter, sides, slope and bucket
// are written out below, because their setters clear another field, bound the value or change the
// shortage. Values stored through the output setters last until the next calculate, which
// overwrites them.
VDNT_DITCH_FIELD(CString, netName, setNetName, m_netName)
VDNT_DITCH_FIELD(CString, shaftMark, setShaftMark, m_shaftMark)
VDNT_DITCH_FIELD(CString, description, setDescription, m_description)
VDNT_DITCH_FIELD(AcGePoint3d, shaftPosition, setShaftPosition, m_shaftPosition)
VDNT_DITCH_FIELD(AcGeVector2d, direction, setDirection, m_direction)
VDNT_DITCH_VALUE(int, number, setNumber, m_number)
VDNT_DITCH_VALUE(int, shaftId, setShaftId, m_shaftId)
VDNT_DITCH_VALUE(int, shaftNumber, setShaftNumber, m_shaftNumber)
VDNT_DITCH_VALUE(double, shaftHeight, setShaftHeight, m_shaftHeight)
VDNT_DITCH_VALUE(double, sandBaseHeight, setSandBaseHeight, m_sandBaseHeight)
VDNT_DITCH_VALUE(double, density, setDensity, m_density)
VDNT_DITCH_VALUE(double, workZone, setWorkZone, m_workZone)
VDNT_DITCH_VALUE(double, shortage, setShortage, m_shortage)
VDNT_DITCH_VALUE(double, bottomArea, setBottomArea, m_bottomArea)
VDNT_DITCH_VALUE(double, upArea, setUpArea, m_upArea)
VDNT_DITCH_VALUE(double, ditchVolume, setDitchVolume, m_ditchVolume)
VDNT_DITCH_VALUE(double, shaftVolume, setShaftVolume, m_shaftVolume)
VDNT_DITCH_VALUE(double, sandVolume, setSandVolume, m_sandVolume)
VDNT_DITCH_VALUE(double, filingUpVolume, setFilingUpVolume, m_filingUpVolume)
VDNT_DITCH_VALUE(double, excessVolume, setExcessVolume, m_excessVolume)
VDNT_DITCH_VALUE(double, excessWeight, setExcessWeight, m_excessWeight)
VDNT_DITCH_VALUE(double, manualDiggingVolume, setManualDiggingVolume, m_manualDiggingVolume)
VDNT_DITCH_VALUE(double, mechanizedDiggingVolume, setMechanizedDiggingVolume, m_mechanizedDiggingVolume)
VDNT_DITCH_VALUE(double, perimeter, setPerimeter, m_perimeter)
#undef VDNT_DITCH_FIELD
#undef VDNT_DITCH_VALUE

double VdRsNetTrenchDitch::shaftDiameter() const
{
    assertReadEnabled();
    return m_shaftDiameter;
}

// Diameter and sides exclude each other: setting one form clears the other, so isRound can tell
// the shape from the diameter alone. For a rectangular well both setShaftA and setShaftB are
// needed, in either order.
void VdRsNetTrenchDitch::setShaftDiameter(double value)
{
    assertWriteEnabled();
    m_shaftA = m_shaftB = 0.0;
    m_shaftDiameter = value;
}

double VdRsNetTrenchDitch::shaftA() const
{
    assertReadEnabled();
    return m_shaftA;
}

void VdRsNetTrenchDitch::setShaftA(double value)
{
    assertWriteEnabled();
    m_shaftDiameter = 0.0;
    m_shaftA = value;
}

double VdRsNetTrenchDitch::shaftB() const
{
    assertReadEnabled();
    return m_shaftB;
}

void VdRsNetTrenchDitch::setShaftB(double value)
{
    assertWriteEnabled();
    m_shaftDiameter = 0.0;
    m_shaftB = value;
}

double VdRsNetTrenchDitch::grade() const
{
    assertReadEnabled();
    return m_grade;
}

void VdRsNetTrenchDitch::setGrade(double value)
{
    assertWriteEnabled();
    // The comparison is written so that a value that is not a number also fails it and ends up as
    // the lower bound, which keeps the division in widening away from zero.
    m_grade = value > vdRsNetTrenchDitch::kTol ? value : vdRsNetTrenchDitch::kTol;
}

VdDbNetTrench::BucketType VdRsNetTrenchDitch::bucketType() const
{
    assertReadEnabled();
    return m_bucket.type;
}

// The bucket returns the shortage that goes with its new state, and this replaces the stored one.
// The same holds for the capacity class and the capacity, so a shortage set by hand must be set
// after these three calls. The manual and mechanized volumes follow at the next calculate.
void VdRsNetTrenchDitch::setBucketType(VdDbNetTrench::BucketType type)
{
    assertWriteEnabled();
    m_shortage = m_bucket.setType(type);
}

VdDbNetTrench::BucketVolumeType VdRsNetTrenchDitch::bucketVolumeType() const
{
    assertReadEnabled();
    return m_bucket.volumeType;
}

void VdRsNetTrenchDitch::setBucketVolumeType(VdDbNetTrench::BucketVolumeType type)
{
    assertWriteEnabled();
    m_shortage = m_bucket.setVolumeType(type);
}

double VdRsNetTrenchDitch::bucketVolume() const
{
    assertReadEnabled();
    return m_bucket.volume;
}

void VdRsNetTrenchDitch::setBucketVolume(double value)
{
    assertWriteEnabled();
    m_shortage = m_bucket.setVolume(value);
}

AcCmColor VdRsNetTrenchDitch::color() const
{
    assertReadEnabled();
    return m_color;
}

// The second argument is ignored. A colour affects no quantity, so neither colour setter calls for
// a recalculation.
Acad::ErrorStatus VdRsNetTrenchDitch::setColor(const AcCmColor& color, int)
{
    assertWriteEnabled();
    m_color = color;
    return Acad::eOk;
}

Acad::ErrorStatus VdRsNetTrenchDitch::setColorIndex(Adesk::UInt16 colorIndex, int)
{
    assertWriteEnabled();
    m_color.setColorIndex(colorIndex);
    return Acad::eOk;
}

double VdRsNetTrenchDitch::deltaVolume() const
{
    assertReadEnabled();
    return m_ditchVolume - m_shaftVolume;
}

// ---- properties ----

double* VdRsNetTrenchDitch::doubleField(PropertyType property)
{
    switch (property)
    {
    case kShaftDiameter:
        return &m_shaftDiameter;
    case kShaftA:
        return &m_shaftA;
    case kShaftB:
        return &m_shaftB;
    case kGrade:
        return &m_grade;
    case kSandBaseHeight:
        return &m_sandBaseHeight;
    case kShaftHeight:
        return &m_shaftHeight;
    case kDensity:
        return &m_density;
    case kShortage:
        return &m_shortage;
    case kWorkZone:
        return &m_workZone;
    case kBottomArea:
        return &m_bottomArea;
    case kUpArea:
        return &m_upArea;
    case kDitchVolume:
        return &m_ditchVolume;
    case kShaftVolume:
        return &m_shaftVolume;
    case kSandVolume:
        return &m_sandVolume;
    case kManualDiggingVolume:
        return &m_manualDiggingVolume;
    case kMechanizedDiggingVolume:
        return &m_mechanizedDiggingVolume;
    case kFilingUpVolume:
        return &m_filingUpVolume;
    case kExcessVolume:
        return &m_excessVolume;
    case kExcessWeight:
        return &m_excessWeight;
    case kPerimeter:
        return &m_perimeter;
    default:
        return nullptr;
    }
}

int VdRsNetTrenchDitch::getProperty(PropertyType property, int& value) const
{
    assertReadEnabled();
    if (property == kShaftNumber)
    {
        value = m_shaftNumber;
        return 1;
    }
    if (property != kNumber)
        return 0;
    // An index given from outside wins and is returned as it is. Otherwise the place in the
    // trench's list is used, raised by one: list index 2 is reported as 3, and a not-found index
    // of -1 becomes 0.
    if (m_indexInGroup != -1)
        value = m_indexInGroup;
    else
    {
        const VdDbNetTrench* trench = dynamic_cast<VdDbNetTrench*>(ownerDbObject());
        value = trench != nullptr ? trench->ditchIndexByNumber(m_number) + 1 : 0;
    }
    return 1;
}

int VdRsNetTrenchDitch::getProperty(PropertyType property, double& value) const
{
    assertReadEnabled();
    if (property == kDeltaVolume)
    {
        value = m_ditchVolume - m_shaftVolume;
        return 1;
    }
    // The cast only lets the const getter share doubleField with the setter; the member is read
    // through a pointer to const.
    const double* field = const_cast<VdRsNetTrenchDitch*>(this)->doubleField(property);
    if (field == nullptr)
        return 0;
    value = *field;
    return 1;
}

int VdRsNetTrenchDitch::getProperty(PropertyType property, CString& value) const
{
    assertReadEnabled();
    switch (property)
    {
    case kNetName:
        value = m_netName;
        return 1;
    case kShaftMark:
        value = m_shaftMark;
        return 1;
    case kDescription:
        value = m_description;
        return 1;
    default:
        return 0;
    }
}

int VdRsNetTrenchDitch::setProperty(PropertyType property, const int& value)
{
    if (property != kShaftNumber)
        return 0;
    setShaftNumber(value);
    return 1;
}

int VdRsNetTrenchDitch::setProperty(PropertyType property, const double& value)
{
    // The digging volumes follow from the shortage: they are not set directly.
    if (property == kManualDiggingVolume || property == kMechanizedDiggingVolume)
        return 0;
    double* field = doubleField(property);
    if (field == nullptr)
        return 0;
    // The slope goes through its setter so that the lower bound holds on this path too. The other
    // fields are stored as given.
    if (property == kGrade)
    {
        setGrade(value);
        return 1;
    }
    assertWriteEnabled();
    *field = value;
    return 1;
}

int VdRsNetTrenchDitch::setProperty(PropertyType property, const CString& value)
{
    switch (property)
    {
    case kNetName:
        setNetName(value);
        return 1;
    case kShaftMark:
        setShaftMark(value);
        return 1;
    case kDescription:
        setDescription(value);
        return 1;
    default:
        return 0;
    }
}

// The table is indexed by the property number, so its order must match PropertyType from 0 to 25;
// for instance entry 7 is the slope. A number outside the table gives an empty string.
CString VdRsNetTrenchDitch::propertyName(PropertyType property)
{
    static const wchar_t* const kNames[] = {L"Номер",
                                            L"Номер колодца",
                                            L"Имя сети",
                                            L"Марка колодца",
                                            L"Диаметр колодца",
                                            L"A",
                                            L"B",
                                            L"Откос",
                                            L"Высота песчаного основания",
                                            L"Высота колодца",
                                            L"Плотность грунта",
                                            L"Толщина недобора",
                                            L"Размер рабочей зоны",
                                            L"Площадь основания",
                                            L"Площадь верха",
                                            L"Объем котлована",
                                            L"Объем колодца",
                                            L"Объем колодца - объем котлована",
                                            L"Объем песка",
                                            L"Объем ручной копки",
                                            L"Объем механизированной копки",
                                            L"Объем засыпки",
                                            L"Объем лишнего грунта",
                                            L"Вес лишнего грунта",
                                            L"Периметр",
                                            L"Описание"};
    const int count = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
    return property >= 0 && property < count ? CString(kNames[property]) : CString();
}

// ---- quantities ----

bool VdRsNetTrenchDitch::isRound() const
{
    return std::fabs(m_shaftDiameter) > vdRsNetTrenchDitch::kTol;
}

// The work zone is added on both sides, hence twice: a round well of diameter 1 with a work zone
// of 0.5 gives a bottom side of 2.
double VdRsNetTrenchDitch::bottomSideX() const
{
    return (isRound() ? m_shaftDiameter : m_shaftA) + 2.0 * m_workZone;
}

double VdRsNetTrenchDitch::bottomSideY() const
{
    return (isRound() ? m_shaftDiameter : m_shaftB) + 2.0 * m_workZone;
}

// Both opposite walls run out by depth / slope, so the factor 2 gives the growth of a whole side:
// depth 2 at slope 2 widens each side by 2.
double VdRsNetTrenchDitch::widening(double depth) const
{
    return 2.0 * depth / m_grade;
}

double VdRsNetTrenchDitch::prismoid(double depth) const
{
    const double l1 = bottomSideX();
    const double l2 = bottomSideY();
    const double t = widening(depth);
    // Bottom area, top area and four times the middle area, times depth / 6. The last product is
    // that fourfold middle area, since a middle side is l + t / 2. With sides 2 and 2, depth 2 and
    // t = 2 it gives 2 / 6 * (4 + 16 + 36), about 18.67. A depth of 0 gives 0.
    return depth / 6.0 * (l1 * l2 + (l1 + t) * (l2 + t) + (2.0 * l1 + t) * (2.0 * l2 + t));
}

// Later values build on earlier ones, so the order matters: the pit, well and sand volumes must
// come before backfill, excess and the digging split. Inputs are not changed.
void VdRsNetTrenchDitch::calculate()
{
    assertWriteEnabled();
    const double l1 = bottomSideX();
    const double l2 = bottomSideY();
    const double depth = m_sandBaseHeight + m_shaftHeight;
    const double t = widening(depth);
    const double d = m_shaftDiameter;
    m_bottomArea = l1 * l2;
    m_upArea = (l1 + t) * (l2 + t);
    m_ditchVolume = prismoid(depth);
    m_shaftVolume = isRound() ? vdRsNetTrenchDitch::kPi * d * d * m_shaftHeight / 4.0
                              : m_shaftA * m_shaftB * m_shaftHeight;
    // The sand is the lowest layer, under the well, so its volume starts from the same bottom
    // sides. With sides of 2, slope 2 and a base of 0.2 the widening is 0.2 and the volume about
    // 0.88.
    m_sandVolume = prismoid(m_sandBaseHeight);
    m_filingUpVolume = m_ditchVolume - m_shaftVolume - m_sandVolume;
    // The well and the sand take the place of dug soil, so their volume is what remains after
    // backfilling. Backfill plus excess therefore equals the pit volume.
    m_excessVolume = m_shaftVolume + m_sandVolume;
    m_excessWeight = m_excessVolume * m_density;
    // The shortage is the layer left at the bottom for digging by hand, measured up from the pit
    // bottom; the machine's share is the rest. With sides of 2, slope 2 and a shortage of 0.1 the
    // manual volume is about 0.42.
    m_manualDiggingVolume = prismoid(m_shortage);
    m_mechanizedDiggingVolume = m_ditchVolume - m_manualDiggingVolume;
    // This is the perimeter of the well, not of the pit: a diameter of 1 gives about 3.14, and
    // sides 1 by 2 give 6.
    m_perimeter = isRound() ? vdRsNetTrenchDitch::kPi * d : 2.0 * (m_shaftA + m_shaftB);
    // A free copy has no owner, so the cast gives null and nothing is flagged.
    if (VdDbNetTrench* trench = dynamic_cast<VdDbNetTrench*>(ownerDbObject()))
        trench->setNeedToUpdate(1);
}

AcDbPolyline* VdRsNetTrenchDitch::upContour() const
{
    assertReadEnabled();
    const double t = widening(m_sandBaseHeight + m_shaftHeight);
    // Half sides of the top edge, because the corners are laid out around the well's centre before
    // being turned and moved. A bottom side of 2 widened by 2 gives 2.
    const double x = (bottomSideX() + t) / 2.0;
    const double y = (bottomSideY() + t) / 2.0;
    // A zero direction leaves the pit unturned, with its sides along the drawing axes.
    const double angle = m_direction.length() > 0.0 ? std::atan2(m_direction.y, m_direction.x) : 0.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double corners[5][2] = {{-x, -y}, {-x, y}, {x, y}, {x, -y}, {-x, -y}};
    auto* contour = new AcDbPolyline();
    for (unsigned int i = 0; i < 5; ++i)
    {
        const double u = corners[i][0];
        const double v = corners[i][1];
        // Rotates the local corner by the angle, then shifts it to the well. With the direction
        // (0, 1), the corner (2, 1) lands at (-1, 2) from the well.
        contour->addVertexAt(
            i, AcGePoint2d(m_shaftPosition.x + u * c - v * s, m_shaftPosition.y + u * s + v * c));
    }
    return contour;
}

// Works in plan only: the contour's vertices and the point are both put at height 0, so the
// point's z has no influence.
bool VdRsNetTrenchDitch::isPointInside(const AcGePoint3d& point, double tolerance) const
{
    AcDbPolyline* contour = upContour();
    AcGePoint3dArray vertices;
    for (unsigned int i = 0; i < contour->numVerts(); ++i)
    {
        AcGePoint2d vertex;
        contour->getPointAt(i, vertex);
        vertices.append(AcGePoint3d(vertex.x, vertex.y, 0.0));
    }
    const AcGePoint3d flat(point.x, point.y, 0.0);
    VdMtMathematics maths;
    int location = 0;
    bool inside = maths.vdmtPointLocationContour(AcGePolyline3d(vertices), flat, location) == 0 &&
                  (location == 1 || location == 2);
    // The distance to the edge matters only for a point outside, and only when a real tolerance
    // was given. If the closest point cannot be found, the point stays outside.
    if (!inside && tolerance > vdRsNetTrenchDitch::kTol)
    {
        AcGePoint3d closest;
        inside =
            contour->getClosestPointTo(flat, closest) == Acad::eOk && tolerance >= closest.distanceTo(flat);
    }
    // The contour belongs to this method, so each path above has to reach this line; an early
    // return would leak it.
    delete contour;
    return inside;
}

// The contour is a temporary, rebuilt from the current inputs at each draw and freed after it, so
// a changed size or direction shows without calling calculate.
bool VdRsNetTrenchDitch::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    AcDbPolyline* contour = upContour();
    if (worldDraw != nullptr)
        worldDraw->geometry().draw(contour);
    delete contour;
    return true;
}

// ---- filing ----

Acad::ErrorStatus VdRsNetTrenchDitch::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The version comes first because the reader decides by it what follows. Later writes are not
    // checked one by one; the filer's status at the end answers for them.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_shaftId);
    filer->writeInt32(m_number);
    filer->writeString(m_netName);
    filer->writeInt32(m_number);
    filer->writeString(m_shaftMark);
    for (const double value : {m_shaftDiameter, m_shaftA, m_shaftB})
        filer->writeDouble(value);
    filer->writePoint3d(m_shaftPosition);
    filer->writeVector2d(m_direction);
    // The order of these 17 numbers is the record format and must match the list in readFields. A
    // new field belongs after the bucket under a higher version number, or existing records would
    // be misread.
    for (const double value :
         {m_grade, m_shaftHeight, m_sandBaseHeight, m_density, m_workZone, m_shortage, m_manualDiggingVolume,
          m_mechanizedDiggingVolume, m_bottomArea, m_upArea, m_ditchVolume, m_shaftVolume, m_sandVolume,
          m_filingUpVolume, m_excessVolume, m_excessWeight, m_perimeter})
        filer->writeDouble(value);
    filer->writeString(m_description);
    m_color.dwgOut(filer);
    // Version 2: the bucket.
    filer->writeInt32(m_bucket.type);
    filer->writeInt32(m_bucket.volumeType);
    filer->writeDouble(m_bucket.volume);
    return filer->filerStatus();
}

// readFields assigns members as it goes and can stop half way, so it is not called directly:
// readWhole gets it together with the matching writer.
Acad::ErrorStatus VdRsNetTrenchDitch::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsNetTrenchDitch::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Refused before any member is touched, as the layout of a newer record is unknown here.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    // The filer reads fixed-width integers, so they go through locals that start at -1 and are
    // then stored in the plain int members.
    Adesk::Int32 shaftId = -1, number = -1;
    filer->readInt32(&shaftId);
    filer->readInt32(&number);
    vdnt::readText(filer, m_netName);
    // The second copy of the number is the one kept.
    filer->readInt32(&number);
    m_shaftId = shaftId;
    m_number = number;
    vdnt::readText(filer, m_shaftMark);
    for (double* value : {&m_shaftDiameter, &m_shaftA, &m_shaftB})
        filer->readDouble(value);
    filer->readPoint3d(&m_shaftPosition);
    filer->readVector2d(&m_direction);
    for (double* value :
         {&m_grade, &m_shaftHeight, &m_sandBaseHeight, &m_density, &m_workZone, &m_shortage,
          &m_manualDiggingVolume, &m_mechanizedDiggingVolume, &m_bottomArea, &m_upArea, &m_ditchVolume,
          &m_shaftVolume, &m_sandVolume, &m_filingUpVolume, &m_excessVolume, &m_excessWeight, &m_perimeter})
        filer->readDouble(value);
    vdnt::readText(filer, m_description);
    // Stops here on a failed read, before the slope is bounded and the colour is read from the
    // same filer.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    // The walls' runs divide by the slope: a stored slope of 0 (or below, or no number) is
    // bounded as setGrade bounds it.
    if (!(m_grade > vdRsNetTrenchDitch::kTol))
        m_grade = vdRsNetTrenchDitch::kTol;
    if (const Acad::ErrorStatus es = m_color.dwgIn(filer); es != Acad::eOk)
        return es;
    if (version >= 2)
    {
        Adesk::Int32 type = VdDbNetTrench::kBucketNone, volumeType = VdDbNetTrench::kVolumeOther;
        filer->readInt32(&type);
        filer->readInt32(&volumeType);
        filer->readDouble(&m_bucket.volume);
        // The bucket members are set directly, since its setters would work out a shortage and the
        // one just read from the record has to stay.
        m_bucket.type = static_cast<VdDbNetTrench::BucketType>(type);
        m_bucket.volumeType = static_cast<VdDbNetTrench::BucketVolumeType>(volumeType);
    }
    return filer->filerStatus();
}
