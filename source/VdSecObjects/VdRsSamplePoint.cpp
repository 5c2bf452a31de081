// The sample point record: fields, naming and codes, and its filing.

#include "VdRsSamplePoint.h"

#include "VdDbSampleLine.h"
#include "vdgeFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

// Holds one sample point's data, guards it by the owner's open state and files it. Getters start
// with a read check and setters with a write check. The point's kind decides which of its two
// placements is the input: changing that one makes the owning line rebuild itself, while changing
// the other only stores it. Names and codes are compared ignoring case before they are changed.
// Filing goes through dwgOutFields and readFields, whose field order must stay the same.
VdRsSamplePoint::VdRsSamplePoint(VdSc::SamplePointType type, AcDbObject* owner) : VdRsObject(owner), m_type(type) {}

VdRsSamplePoint::VdRsSamplePoint(const VdRsSamplePoint& source) : VdRsObject(nullptr)
{
    copyFields(source);
}

VdRsSamplePoint& VdRsSamplePoint::operator=(const VdRsSamplePoint& source)
{
    if (this != &source)
    {
        assertWriteEnabled();
        // The position and offset are copied straight into the fields, so an assignment does not
        // rebuild the owning line as the setters do.
        copyFields(source);
    }
    return *this;
}

VdRsSamplePoint::~VdRsSamplePoint() = default;

// Every field but the reserved flag and the owner.
void VdRsSamplePoint::copyFields(const VdRsSamplePoint& source)
{
    m_number = source.m_number;
    m_isValid = source.m_isValid;
    m_type = source.m_type;
    m_name = source.m_name;
    m_stationName = source.m_stationName;
    m_description = source.m_description;
    m_code = source.m_code;
    m_additionalCodes = source.m_additionalCodes;
    m_coordinate = source.m_coordinate;
    m_offset = source.m_offset;
    m_elevation = source.m_elevation;
}

long VdRsSamplePoint::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdRsSamplePoint::setNumber(long number)
{
    assertWriteEnabled();
    m_number = number;
}

int VdRsSamplePoint::isValid() const
{
    assertReadEnabled();
    return m_isValid;
}

VdSc::SamplePointType VdRsSamplePoint::type() const
{
    assertReadEnabled();
    return m_type;
}

CString VdRsSamplePoint::name() const
{
    assertReadEnabled();
    return m_name;
}

int VdRsSamplePoint::setName(const CString& name)
{
    assertWriteEnabled();
    // Names are unique within a station, not within the line: with P1 and P2 in station A,
    // renaming P2 to "p1" is refused, while a point of station B may take it. The loop also meets
    // this point, so a change of letter case alone returns 0.
    if (const VdDbSampleLine* line = ownerSampleLine())
    {
        for (int i = 0; i < line->countSamplePoint(); ++i)
        {
            const VdRsSamplePoint* other = line->samplePointAt(i);
            if (isStringEqual(other->m_stationName, m_stationName, 1) && isStringEqual(other->m_name, name, 1))
                return 0;
        }
    }
    else if (isStringEqual(m_name, name, 1))
        return 0;
    m_name = name;
    return 1;
}

CString VdRsSamplePoint::stationName() const
{
    assertReadEnabled();
    return m_stationName;
}

int VdRsSamplePoint::setStationName(const CString& name)
{
    assertWriteEnabled();
    // setName compares within the current station, so a new point should get its station name
    // before its name.
    m_stationName = name;
    return 1;
}

CString VdRsSamplePoint::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsSamplePoint::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

CString VdRsSamplePoint::code() const
{
    assertReadEnabled();
    return m_code;
}

int VdRsSamplePoint::setCode(const CString& code)
{
    assertWriteEnabled();
    // Tested before the additional codes and without storing anything: with the code "Edge",
    // setting "EDGE" returns 1 and leaves "Edge".
    if (isStringEqual(m_code, code, 1))
        return 1;
    for (const CString& other : m_additionalCodes)
    {
        // A code already in the additional list cannot become the main code as well.
        if (isStringEqual(other, code, 1))
            return 0;
    }
    m_code = code;
    return 1;
}

int VdRsSamplePoint::isCodeExist(const CString& code) const
{
    assertReadEnabled();
    if (isStringEqual(m_code, code, 1))
        return 1;
    for (const CString& other : m_additionalCodes)
    {
        if (isStringEqual(other, code, 1))
            return 1;
    }
    return 0;
}

void VdRsSamplePoint::getAdditionalCodes(AcArray<CString>& codes) const
{
    assertReadEnabled();
    codes = m_additionalCodes;
}

void VdRsSamplePoint::setAdditionalCodes(const AcArray<CString>& codes)
{
    assertWriteEnabled();
    m_additionalCodes = codes;
}

AcGePoint2d VdRsSamplePoint::coordinate() const
{
    assertReadEnabled();
    return m_coordinate;
}

void VdRsSamplePoint::setCoordinate(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_coordinate = point;
    // Only a point placed by coordinate starts a rebuild, and the new position is stored first so
    // that the rebuild can use it. For a point placed by offset the position is a derived value.
    if (m_type == VdSc::kPointByCoordinate)
    {
        if (VdDbSampleLine* line = ownerSampleLine())
            line->updateLine();
    }
}

double VdRsSamplePoint::offset() const
{
    assertReadEnabled();
    return m_offset;
}

void VdRsSamplePoint::setOffset(double offset)
{
    assertWriteEnabled();
    m_offset = offset;
    // The mirror of setCoordinate: here the offset is the input and the plan position follows from
    // it. A point without an owning line just keeps the value.
    if (m_type == VdSc::kPointByOffset)
    {
        if (VdDbSampleLine* line = ownerSampleLine())
            line->updateLine();
    }
}

double VdRsSamplePoint::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}

void VdRsSamplePoint::setElevation(double elevation)
{
    assertWriteEnabled();
    // The elevation has no part in the plan placement, so the line is not rebuilt for either kind.
    m_elevation = elevation;
}

AcGePoint3d VdRsSamplePoint::position() const
{
    assertReadEnabled();
    return AcGePoint3d(m_coordinate.x, m_coordinate.y, m_elevation);
}

VdDbSampleLine* VdRsSamplePoint::ownerSampleLine() const
{
    // Null when there is no owner or the owner is of another class, so callers test the result.
    return VdDbSampleLine::cast(ownerDbObject());
}

Acad::ErrorStatus VdRsSamplePoint::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_number);
    filer->writeBoolean(m_isValid != 0);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_type));
    filer->writeString(m_name);
    filer->writeString(m_stationName);
    filer->writeString(m_description);
    // Filed although copies leave it out, so the flag survives saving and loading but not copying.
    filer->writeBoolean(m_reserved);
    filer->writeString(m_code);
    // The count must come directly before the codes, since readFields uses it to know how many
    // strings follow.
    filer->writeInt32(m_additionalCodes.length());
    for (const CString& code : m_additionalCodes)
        filer->writeString(code);
    filer->writePoint2d(m_coordinate);
    filer->writeDouble(m_offset);
    filer->writeDouble(m_elevation);
    // The writes after the version are not checked one by one; their outcome is reported here.
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsSamplePoint::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsSamplePoint::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Refused before any member has been touched.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    // Number, validity, kind and the reserved flag are read into locals of the filer's types and
    // converted into the members at the end. If the code count cannot be read, these four keep
    // their old values.
    Adesk::Int32 number = -1;
    filer->readInt32(&number);
    Adesk::Boolean valid = false;
    filer->readBoolean(&valid);
    Adesk::UInt8 type = 0;
    filer->readUInt8(&type);
    m_name = vdstReadString(filer);
    m_stationName = vdstReadString(filer);
    m_description = vdstReadString(filer);
    Adesk::Boolean reserved = false;
    filer->readBoolean(&reserved);
    m_code = vdstReadString(filer);
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // Appended one by one: a stored count is never trusted to size the list.
    m_additionalCodes.setLogicalLength(0);
    // A negative count runs no pass and leaves the list empty.
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        CString code = vdstReadString(filer);
        // Checked for every code, so a count larger than the stored data ends at the first failed
        // read instead of appending empty strings up to the count.
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        m_additionalCodes.append(code);
    }
    filer->readPoint2d(&m_coordinate);
    filer->readDouble(&m_offset);
    filer->readDouble(&m_elevation);
    m_number = number;
    m_isValid = valid ? 1 : 0;
    m_type = static_cast<VdSc::SamplePointType>(type);
    m_reserved = reserved != 0;
    return filer->filerStatus();
}

void VdRsSamplePoint::draw(AcGiWorldDraw* worldDraw) const
{
    assertReadEnabled();
    // Traits apply to geometry drawn after them, so this has to come before the circle.
    worldDraw->subEntityTraits().setFillType(kAcGiFillNever);
    const AcGePoint2d plan = coordinate();
    worldDraw->geometry().circle(AcGePoint3d(plan.x, plan.y, elevation()), 1.0, AcGeVector3d::kZAxis);
}
