/*
 * Holds the cross-slope state of one station: lane and shoulder grades and widths for both sides,
 * with a type, a direction and a smoothing length. The station is kept as an offset from the start
 * or end of the plan element of the linked curve, so the record moves with that element when the
 * plan changes. The type chooses which end, so link and type must be in place before setStation.
 * Filing, reading and copying carry the raw offset, and values() fixes the order in which the
 * sixteen grades and widths are filed.
 */
#include "VdRsSuperElevationCriticalStation.h"

#include "VdRsSuperElevationCurve.h"

#include "VdRsEntity.h"

#include "db/AcDbDwgFiler.h"

#include <algorithm>
#include <array>

// The curve is only stored here, not read and not owned. Null is allowed and makes the record
// free-standing, with its station taken as absolute.
VdRsSuperElevationCriticalStation::VdRsSuperElevationCriticalStation(VdRsSuperElevationCurve* curve, AcDbObject* owner)
    : VdRsObject(owner), m_pSuperElevationCurve(curve)
{
}

// Everything is left to the assignment, so a new field needs adding there and not here.
VdRsSuperElevationCriticalStation::VdRsSuperElevationCriticalStation(const VdRsSuperElevationCriticalStation& source)
    : VdRsObject(nullptr)
{
    *this = source;
}

// A field missing from this list would be lost on reading as well as on copying, because
// readFields delivers its result through this assignment.
VdRsSuperElevationCriticalStation& VdRsSuperElevationCriticalStation::operator=(
    const VdRsSuperElevationCriticalStation& source)
{
    if (this == &source)
        return *this;
    VdRsObject::operator=(source);
    // The raw offset may be copied as it is because the type and the link come along below;
    // together they give the copy the same station.
    m_dStation = source.m_dStation;
    m_dGradeLaneInsideLeft = source.m_dGradeLaneInsideLeft;
    m_dGradeLaneOutsideLeft = source.m_dGradeLaneOutsideLeft;
    m_dGradeLaneInsideRight = source.m_dGradeLaneInsideRight;
    m_dGradeLaneOutsideRight = source.m_dGradeLaneOutsideRight;
    m_dGradeShoulderInsideLeft = source.m_dGradeShoulderInsideLeft;
    m_dGradeShoulderOutsideLeft = source.m_dGradeShoulderOutsideLeft;
    m_dGradeShoulderInsideRight = source.m_dGradeShoulderInsideRight;
    m_dGradeShoulderOutsideRight = source.m_dGradeShoulderOutsideRight;
    m_dWidthLaneInsideLeft = source.m_dWidthLaneInsideLeft;
    m_dWidthLaneOutsideLeft = source.m_dWidthLaneOutsideLeft;
    m_dWidthLaneInsideRight = source.m_dWidthLaneInsideRight;
    m_dWidthLaneOutsideRight = source.m_dWidthLaneOutsideRight;
    m_dWidthShoulderInsideLeft = source.m_dWidthShoulderInsideLeft;
    m_dWidthShoulderOutsideLeft = source.m_dWidthShoulderOutsideLeft;
    m_dWidthShoulderInsideRight = source.m_dWidthShoulderInsideRight;
    m_dWidthShoulderOutsideRight = source.m_dWidthShoulderOutsideRight;
    m_dSmoothCurveLength = source.m_dSmoothCurveLength;
    m_nStationType = source.m_nStationType;
    m_nDirection = source.m_nDirection;
    m_pSuperElevationCurve = source.m_pSuperElevationCurve;
    return *this;
}

VdRsSuperElevationCriticalStation::~VdRsSuperElevationCriticalStation() = default;

// Finds the station that the offset is counted from; false, with base untouched, when there is no
// linked curve or its plan element is missing. Types from 100 up count from the element's end, the
// others from its start. For an element from 200 to 350, type 10 gives 200 and type 110 gives 350.
bool VdRsSuperElevationCriticalStation::stationBase(double& base) const
{
    if (m_pSuperElevationCurve == nullptr)
        return false;
    const VdRsEntity* element = m_pSuperElevationCurve->planEntity();
    if (element == nullptr)
        return false;
    base = m_nStationType >= 100 ? element->endStation(0) : element->startStation(0);
    return true;
}

// Worked out on each call from the current plan. With type 110 and offset -20, an element ending
// at 350 gives 330; once that end moves to 400 the answer is 380. Without a base the stored number
// is the station itself.
double VdRsSuperElevationCriticalStation::station() const
{
    assertReadEnabled();
    double base = 0.0;
    return stationBase(base) ? m_dStation + base : m_dStation;
}

// The inverse of station(), using the type and link of this moment. Station 330 on an element
// ending at 350 is stored as -20 for type 110.
void VdRsSuperElevationCriticalStation::setStation(double station)
{
    assertWriteEnabled(1, 1);
    double base = 0.0;
    m_dStation = stationBase(base) ? station - base : station;
}

VdRsSuperElevationCriticalStation::StationType VdRsSuperElevationCriticalStation::stationType() const
{
    assertReadEnabled();
    return m_nStationType;
}

// Does not convert the stored offset. Passing the limit of 100 changes the base, so the same
// offset then means another station: -20 on an element from 200 to 350 reads 330 with type 110 but
// 180 with type 10. Call setStation again after such a change.
void VdRsSuperElevationCriticalStation::setStationType(StationType type)
{
    assertWriteEnabled(1, 1);
    m_nStationType = type;
}

double VdRsSuperElevationCriticalStation::smoothCurveLength() const
{
    assertReadEnabled();
    return m_dSmoothCurveLength;
}

// Kept and filed as given; the station and the grades do not depend on it.
void VdRsSuperElevationCriticalStation::setSmoothCurveLength(double length)
{
    assertWriteEnabled(1, 1);
    m_dSmoothCurveLength = length;
}

int VdRsSuperElevationCriticalStation::direction() const
{
    assertReadEnabled();
    return m_nDirection;
}

// Signed, and filed as a signed number, so negative values survive filing.
void VdRsSuperElevationCriticalStation::setDirection(int direction)
{
    assertWriteEnabled(1, 1);
    m_nDirection = direction;
}

VdRsSuperElevationCurve* VdRsSuperElevationCriticalStation::superElevationCurve() const
{
    assertReadEnabled();
    return m_pSuperElevationCurve;
}

// Changes the link alone. The offset stays, so a record whose station was set without a link is
// read as an offset from the element once it has one. Unlike the other setters, this one makes no
// access check. The link is not filed, so a record read into a fresh object has to be linked
// separately.
void VdRsSuperElevationCriticalStation::setSuperElevationCurve(VdRsSuperElevationCurve* curve)
{
    m_pSuperElevationCurve = curve;
}

// The grade accessors from here on pass the number through without scaling, sign change or range
// check; left and right are separate fields, and setting one leaves the other alone.
double VdRsSuperElevationCriticalStation::gradeLaneInsideLeft() const
{
    assertReadEnabled();
    return m_dGradeLaneInsideLeft;
}

void VdRsSuperElevationCriticalStation::setGradeLaneInsideLeft(double grade)
{
    assertWriteEnabled(1, 1);
    m_dGradeLaneInsideLeft = grade;
}

double VdRsSuperElevationCriticalStation::gradeLaneOutsideLeft() const
{
    assertReadEnabled();
    return m_dGradeLaneOutsideLeft;
}

void VdRsSuperElevationCriticalStation::setGradeLaneOutsideLeft(double grade)
{
    assertWriteEnabled(1, 1);
    m_dGradeLaneOutsideLeft = grade;
}

double VdRsSuperElevationCriticalStation::gradeLaneInsideRight() const
{
    assertReadEnabled();
    return m_dGradeLaneInsideRight;
}

void VdRsSuperElevationCriticalStation::setGradeLaneInsideRight(double grade)
{
    assertWriteEnabled(1, 1);
    m_dGradeLaneInsideRight = grade;
}

double VdRsSuperElevationCriticalStation::gradeLaneOutsideRight() const
{
    assertReadEnabled();
    return m_dGradeLaneOutsideRight;
}

void VdRsSuperElevationCriticalStation::setGradeLaneOutsideRight(double grade)
{
    assertWriteEnabled(1, 1);
    m_dGradeLaneOutsideRight = grade;
}

double VdRsSuperElevationCriticalStation::gradeShoulderInsideLeft() const
{
    assertReadEnabled();
    return m_dGradeShoulderInsideLeft;
}

void VdRsSuperElevationCriticalStation::setGradeShoulderInsideLeft(double grade)
{
    assertWriteEnabled(1, 1);
    m_dGradeShoulderInsideLeft = grade;
}

double VdRsSuperElevationCriticalStation::gradeShoulderOutsideLeft() const
{
    assertReadEnabled();
    return m_dGradeShoulderOutsideLeft;
}

void VdRsSuperElevationCriticalStation::setGradeShoulderOutsideLeft(double grade)
{
    assertWriteEnabled(1, 1);
    m_dGradeShoulderOutsideLeft = grade;
}

double VdRsSuperElevationCriticalStation::gradeShoulderInsideRight() const
{
    assertReadEnabled();
    return m_dGradeShoulderInsideRight;
}

void VdRsSuperElevationCriticalStation::setGradeShoulderInsideRight(double grade)
{
    assertWriteEnabled(1, 1);
    m_dGradeShoulderInsideRight = grade;
}

double VdRsSuperElevationCriticalStation::gradeShoulderOutsideRight() const
{
    assertReadEnabled();
    return m_dGradeShoulderOutsideRight;
}

void VdRsSuperElevationCriticalStation::setGradeShoulderOutsideRight(double grade)
{
    assertWriteEnabled(1, 1);
    m_dGradeShoulderOutsideRight = grade;
}

// The widths follow the same pattern as the grades: zero and negative numbers are stored as they
// come.
double VdRsSuperElevationCriticalStation::widthLaneInsideLeft() const
{
    assertReadEnabled();
    return m_dWidthLaneInsideLeft;
}

void VdRsSuperElevationCriticalStation::setWidthLaneInsideLeft(double width)
{
    assertWriteEnabled(1, 1);
    m_dWidthLaneInsideLeft = width;
}

double VdRsSuperElevationCriticalStation::widthLaneOutsideLeft() const
{
    assertReadEnabled();
    return m_dWidthLaneOutsideLeft;
}

void VdRsSuperElevationCriticalStation::setWidthLaneOutsideLeft(double width)
{
    assertWriteEnabled(1, 1);
    m_dWidthLaneOutsideLeft = width;
}

double VdRsSuperElevationCriticalStation::widthLaneInsideRight() const
{
    assertReadEnabled();
    return m_dWidthLaneInsideRight;
}

void VdRsSuperElevationCriticalStation::setWidthLaneInsideRight(double width)
{
    assertWriteEnabled(1, 1);
    m_dWidthLaneInsideRight = width;
}

double VdRsSuperElevationCriticalStation::widthLaneOutsideRight() const
{
    assertReadEnabled();
    return m_dWidthLaneOutsideRight;
}

void VdRsSuperElevationCriticalStation::setWidthLaneOutsideRight(double width)
{
    assertWriteEnabled(1, 1);
    m_dWidthLaneOutsideRight = width;
}

double VdRsSuperElevationCriticalStation::widthShoulderInsideLeft() const
{
    assertReadEnabled();
    return m_dWidthShoulderInsideLeft;
}

void VdRsSuperElevationCriticalStation::setWidthShoulderInsideLeft(double width)
{
    assertWriteEnabled(1, 1);
    m_dWidthShoulderInsideLeft = width;
}

double VdRsSuperElevationCriticalStation::widthShoulderOutsideLeft() const
{
    assertReadEnabled();
    return m_dWidthShoulderOutsideLeft;
}

void VdRsSuperElevationCriticalStation::setWidthShoulderOutsideLeft(double width)
{
    assertWriteEnabled(1, 1);
    m_dWidthShoulderOutsideLeft = width;
}

double VdRsSuperElevationCriticalStation::widthShoulderInsideRight() const
{
    assertReadEnabled();
    return m_dWidthShoulderInsideRight;
}

void VdRsSuperElevationCriticalStation::setWidthShoulderInsideRight(double width)
{
    assertWriteEnabled(1, 1);
    m_dWidthShoulderInsideRight = width;
}

double VdRsSuperElevationCriticalStation::widthShoulderOutsideRight() const
{
    assertReadEnabled();
    return m_dWidthShoulderOutsideRight;
}

void VdRsSuperElevationCriticalStation::setWidthShoulderOutsideRight(double width)
{
    assertWriteEnabled(1, 1);
    m_dWidthShoulderOutsideRight = width;
}

// Writes the version, the raw offset, the sixteen values, the smoothing length, the type and the
// direction; readFields must take them in exactly this order. After the version, single write
// results are not looked at, and the filer's status at the end answers for them together.
Acad::ErrorStatus VdRsSuperElevationCriticalStation::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeDouble(m_dStation);
    for (const double* value : values())
        filer->writeDouble(*value);
    filer->writeDouble(m_dSmoothCurveLength);
    filer->writeUInt32(m_nStationType);
    filer->writeInt32(m_nDirection);
    return filer->filerStatus();
}

// A refused read leaves the record as it was.
Acad::ErrorStatus VdRsSuperElevationCriticalStation::dwgInFields(AcDbDwgFiler* filer)
{
    // The class-qualified calls bypass virtual dispatch, so this class's own fields are read and
    // written even when a derived class overrides the filing methods.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsSuperElevationCriticalStation::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsSuperElevationCriticalStation::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsSuperElevationCriticalStation::readFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Checked before any field is read, since the layout of a newer version is unknown here.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 has no fields after its number, so the record keeps its values.
    if (version == 0)
        return filer->filerStatus();
    // Read into a copy first, so that a short stream leaves the record as it was.
    VdRsSuperElevationCriticalStation read(*this);
    // The copy started from this record and so already holds the curve link, which is not in the
    // stream; the final assignment would otherwise wipe it out.
    filer->readDouble(&read.m_dStation);
    for (double* value : read.values())
        filer->readDouble(value);
    filer->readDouble(&read.m_dSmoothCurveLength);
    Adesk::UInt32 type = 0;
    filer->readUInt32(&type);
    // The number is taken without a check against the known types; from 100 up it means an offset
    // from the element's end.
    read.m_nStationType = static_cast<StationType>(type);
    Adesk::Int32 direction = 0;
    filer->readInt32(&direction);
    read.m_nDirection = direction;
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    *this = read;
    return Acad::eOk;
}

// The order is part of the file format: lane grades, shoulder grades, lane widths, shoulder
// widths, each group as inside left, outside left, inside right, outside right. Index 6 is thus
// the right inside shoulder grade and index 11 the right outside lane width. Reordering would make
// filed records load into the wrong fields. The pointers lead into this object and must not
// outlive it.
std::array<double*, 16> VdRsSuperElevationCriticalStation::values()
{
    return {
        &m_dGradeLaneInsideLeft,
        &m_dGradeLaneOutsideLeft,
        &m_dGradeLaneInsideRight,
        &m_dGradeLaneOutsideRight,
        &m_dGradeShoulderInsideLeft,
        &m_dGradeShoulderOutsideLeft,
        &m_dGradeShoulderInsideRight,
        &m_dGradeShoulderOutsideRight,
        &m_dWidthLaneInsideLeft,
        &m_dWidthLaneOutsideLeft,
        &m_dWidthLaneInsideRight,
        &m_dWidthLaneOutsideRight,
        &m_dWidthShoulderInsideLeft,
        &m_dWidthShoulderOutsideLeft,
        &m_dWidthShoulderInsideRight,
        &m_dWidthShoulderOutsideRight};
}

// Built from the writable list so that the order is written down once. The cast is used just to
// collect addresses; nothing is changed through it.
std::array<const double*, 16> VdRsSuperElevationCriticalStation::values() const
{
    // The same sixteen fields in the same order as the writable list, read only.
    const auto writable = const_cast<VdRsSuperElevationCriticalStation*>(this)->values();
    std::array<const double*, 16> readOnly{};
    // An array of double* does not convert to an array of const double* as a whole, but its
    // elements do, one by one.
    std::copy(writable.begin(), writable.end(), readOnly.begin());
    return readOnly;
}
