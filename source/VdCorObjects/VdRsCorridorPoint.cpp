#include "VdRsCorridorPoint.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsCorridorPoint::VdRsCorridorPoint() = default;

VdRsCorridorPoint::VdRsCorridorPoint(const VdRsCorridorPoint& source) : VdRsObject(source)
{
    copyFields(source);
}

VdRsCorridorPoint& VdRsCorridorPoint::operator=(const VdRsCorridorPoint& source)
{
    if (this != &source)
    {
        VdRsObject::operator=(source);
        copyFields(source);
    }
    return *this;
}

VdRsCorridorPoint::~VdRsCorridorPoint() = default;

void VdRsCorridorPoint::copyFields(const VdRsCorridorPoint& source)
{
    m_offset = source.m_offset;
    m_elevation = source.m_elevation;
    m_station = source.m_station;
    m_codes = source.m_codes;
    m_number = source.m_number;
    m_ownerApplied = source.m_ownerApplied;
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

void VdRsCorridorPoint::move(const AcGeVector2d& shift)
{
    assertWriteEnabled();
    m_offset += shift.x;
    m_elevation += shift.y;
}

int VdRsCorridorPoint::codesCount() const
{
    assertReadEnabled();
    return m_codes.length();
}

CString VdRsCorridorPoint::codeAt(int index) const
{
    assertReadEnabled();
    return m_codes[index];
}

void VdRsCorridorPoint::getCodes(AcArray<CString>& codes) const
{
    codes = m_codes;
}

void VdRsCorridorPoint::addCode(const CString& code)
{
    assertWriteEnabled();
    m_codes.append(code);
}

void VdRsCorridorPoint::addCode(const AcArray<CString>& codes)
{
    assertWriteEnabled();
    m_codes.append(codes);
}

void VdRsCorridorPoint::setCodes(const AcArray<CString>& codes)
{
    assertWriteEnabled();
    m_codes = codes;
}

bool VdRsCorridorPoint::hasCode(const CString& code) const
{
    assertReadEnabled();
    for (const CString& own : m_codes)
    {
        if (own.CompareNoCase(code) == 0)
            return true;
    }
    return false;
}

void VdRsCorridorPoint::removeAllCodes()
{
    assertWriteEnabled();
    m_codes.removeAll();
}

long VdRsCorridorPoint::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdRsCorridorPoint::setNumber(long number)
{
    assertWriteEnabled();
    m_number = number;
}

VdRsAppliedSubassembly* VdRsCorridorPoint::ownerAppliedSubassembly() const
{
    assertReadEnabled();
    return m_ownerApplied;
}

void VdRsCorridorPoint::setOwnerAppliedSubassembly(VdRsAppliedSubassembly* owner)
{
    m_ownerApplied = owner;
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
    if (m_offset != other.m_offset || m_elevation != other.m_elevation || m_station != other.m_station ||
        m_number != other.m_number || m_useToConnect != other.m_useToConnect ||
        m_codes.length() != other.m_codes.length())
        return false;
    for (int i = 0; i < m_codes.length(); ++i)
    {
        if (m_codes[i].Compare(other.m_codes[i]) != 0)
            return false;
    }
    return true;
}

Acad::ErrorStatus VdRsCorridorPoint::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeDouble(m_offset);
    filer->writeDouble(m_elevation);
    filer->writeDouble(m_station);
    writeCodeList(filer, m_codes);
    filer->writeInt32(static_cast<Adesk::Int32>(m_number));
    filer->writeBoolean(m_useToConnect != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsCorridorPoint::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    double offset = 0.0;
    double elevation = 0.0;
    double station = 0.0;
    filer->readDouble(&offset);
    filer->readDouble(&elevation);
    filer->readDouble(&station);
    AcArray<CString> codes;
    if (const Acad::ErrorStatus es = readCodeList(filer, codes); es != Acad::eOk)
        return es;
    Adesk::Int32 number = 0;
    filer->readInt32(&number);
    Adesk::Boolean use = false;
    filer->readBoolean(&use);
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    m_offset = offset;
    m_elevation = elevation;
    m_station = station;
    m_codes = codes;
    m_number = number;
    m_useToConnect = use ? 1 : 0;
    return Acad::eOk;
}

void VdRsCorridorPoint::writeCodeList(AcDbDwgFiler* filer, const AcArray<CString>& codes)
{
    filer->writeInt32(codes.length());
    for (const CString& code : codes)
        filer->writeString(code);
}

Acad::ErrorStatus VdRsCorridorPoint::readCodeList(AcDbDwgFiler* filer, AcArray<CString>& codes)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, 1))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    AcArray<CString> read;
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        read.append(vdstReadString(filer));
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    codes = read;
    return Acad::eOk;
}
