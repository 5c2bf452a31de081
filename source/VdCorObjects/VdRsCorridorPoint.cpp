/*
 * Keeps one coded section point: offset, elevation, station and a connect flag, on top of the
 * codes and number kept by the base class. The coordinate and flag accessors run the read or write
 * check before touching a field, so the owner object must be open accordingly. Copying goes
 * through copyFields, and dwgInFields reads the items in the order dwgOutFields writes them.
 * Reading collects everything in locals first and assigns the members only after the last status
 * check.
 */
#include "VdRsCorridorPoint.h"

#include "vdcrFiling.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

// The base class gets 0 as the starting number, where a shape starts at -1.
VdRsCorridorPoint::VdRsCorridorPoint() : VdRsCorridorElement(0)
{
}

VdRsCorridorPoint::VdRsCorridorPoint(const VdRsCorridorPoint& source) : VdRsCorridorElement(source)
{
    copyFields(source);
}

VdRsCorridorPoint& VdRsCorridorPoint::operator=(const VdRsCorridorPoint& source)
{
    if (this != &source)
    {
        VdRsCorridorElement::operator=(source);
        copyFields(source);
    }
    return *this;
}

VdRsCorridorPoint::~VdRsCorridorPoint() = default;

// Covers only the fields declared in this class; both callers copy the base part first. A new
// field must be added here, in isEqualTo and in both filing methods.
void VdRsCorridorPoint::copyFields(const VdRsCorridorPoint& source)
{
    m_offset = source.m_offset;
    m_elevation = source.m_elevation;
    m_station = source.m_station;
    m_useToConnect = source.m_useToConnect;
}

AcGePoint2d VdRsCorridorPoint::asPoint2d() const
{
    assertReadEnabled();
    return AcGePoint2d(m_offset, m_elevation);
}

AcGePoint3d VdRsCorridorPoint::asPoint3d() const
{
    assertReadEnabled();
    return AcGePoint3d(m_offset, m_elevation, m_station);
}

double VdRsCorridorPoint::offset() const
{
    assertReadEnabled();
    return m_offset;
}

double VdRsCorridorPoint::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}

double VdRsCorridorPoint::station() const
{
    assertReadEnabled();
    return m_station;
}

void VdRsCorridorPoint::setOffset(double offset)
{
    assertWriteEnabled();
    m_offset = offset;
}

void VdRsCorridorPoint::setElevation(double elevation)
{
    assertWriteEnabled();
    m_elevation = elevation;
}

void VdRsCorridorPoint::setStation(double station)
{
    assertWriteEnabled();
    m_station = station;
}

void VdRsCorridorPoint::set(double offset, double elevation)
{
    assertWriteEnabled();
    m_offset = offset;
    m_elevation = elevation;
}

void VdRsCorridorPoint::set(double offset, double elevation, double station)
{
    assertWriteEnabled();
    m_offset = offset;
    m_elevation = elevation;
    m_station = station;
}

// Moves the point within its section and leaves the station alone: (3.0, 1.0) shifted by (0.5,
// -0.25) becomes (3.5, 0.75).
void VdRsCorridorPoint::move(const AcGeVector2d& shift)
{
    assertWriteEnabled();
    m_offset += shift.x;
    m_elevation += shift.y;
}

void VdRsCorridorPoint::getCodes(AcArray<CString>& codes) const
{
    codes = codeList();
}

void VdRsCorridorPoint::setOwnerAppliedSubassembly(VdRsAppliedSubassembly* owner)
{
    adoptOwner(owner);
}

int VdRsCorridorPoint::useToConnect() const
{
    assertReadEnabled();
    return m_useToConnect;
}

void VdRsCorridorPoint::setUseToConnect(int use)
{
    assertWriteEnabled();
    m_useToConnect = use;
}

bool VdRsCorridorPoint::isEqualTo(const VdRsCorridorPoint& other) const
{
    assertReadEnabled();
    // The doubles are compared without a tolerance, so 0.1 + 0.2 does not match 0.3.
    return m_offset == other.m_offset && m_elevation == other.m_elevation && m_station == other.m_station &&
           m_useToConnect == other.m_useToConnect && sameCodesAndNumber(other);
}

Acad::ErrorStatus VdRsCorridorPoint::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeDouble(m_offset);
    filer->writeDouble(m_elevation);
    filer->writeDouble(m_station);
    writeCodesAndNumber(filer);
    // Filed as a Boolean, so a non-zero flag comes back as 1: 5 is written as true and read as 1.
    filer->writeBoolean(m_useToConnect != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsCorridorPoint::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    double offset = 0.0;
    double elevation = 0.0;
    double station = 0.0;
    filer->readDouble(&offset);
    filer->readDouble(&elevation);
    filer->readDouble(&station);
    AcArray<CString> codes;
    Adesk::Int32 number = 0;
    if (const Acad::ErrorStatus es = readCodesAndNumber(filer, codes, number); es != Acad::eOk)
        return es;
    Adesk::Boolean use = false;
    filer->readBoolean(&use);
    // This check has to precede the assignments below: up to here only locals have changed, so
    // returning leaves the point untouched.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    m_offset = offset;
    m_elevation = elevation;
    m_station = station;
    takeCodesAndNumber(codes, number);
    m_useToConnect = use ? 1 : 0;
    return Acad::eOk;
}
