#include "VdRsCorridorLink.h"

#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorPoint.h"

#include "db/AcDbDwgFiler.h"

namespace vdRsCorridorLink
{
// The point a filed number names in the owning applied subassembly; -1 names none.
VdRsCorridorPoint* pointOfNumber(VdRsAppliedSubassembly* owner, Adesk::Int32 number)
{
    if (owner == nullptr || number == -1)
        return nullptr;
    return owner->pointByNumber(number);
}

Adesk::Int32 numberOfPoint(const VdRsCorridorPoint* point)
{
    return point != nullptr ? static_cast<Adesk::Int32>(point->number()) : -1;
}
} // namespace vdRsCorridorLink

VdRsCorridorLink::VdRsCorridorLink() = default;

VdRsCorridorLink::VdRsCorridorLink(const VdRsCorridorLink& source) : VdRsObject(source)
{
    copyFields(source);
}

VdRsCorridorLink& VdRsCorridorLink::operator=(const VdRsCorridorLink& source)
{
    if (this != &source)
    {
        VdRsObject::operator=(source);
        copyFields(source);
    }
    return *this;
}

VdRsCorridorLink::~VdRsCorridorLink() = default;

void VdRsCorridorLink::copyFields(const VdRsCorridorLink& source)
{
    m_start = source.m_start;
    m_end = source.m_end;
    m_codes = source.m_codes;
    m_ownerApplied = source.m_ownerApplied;
    m_number = source.m_number;
}

VdRsCorridorPoint* VdRsCorridorLink::startPoint() const
{
    assertReadEnabled();
    return m_start;
}

void VdRsCorridorLink::setStartPoint(VdRsCorridorPoint* point)
{
    assertWriteEnabled();
    m_start = point;
}

VdRsCorridorPoint* VdRsCorridorLink::endPoint() const
{
    assertReadEnabled();
    return m_end;
}

void VdRsCorridorLink::setEndPoint(VdRsCorridorPoint* point)
{
    assertWriteEnabled();
    m_end = point;
}

int VdRsCorridorLink::codesCount() const
{
    assertReadEnabled();
    return m_codes.length();
}

CString VdRsCorridorLink::codeAt(int index) const
{
    assertReadEnabled();
    return m_codes[index];
}

void VdRsCorridorLink::getCodes(AcArray<CString>& codes) const
{
    assertReadEnabled();
    codes = m_codes;
}

void VdRsCorridorLink::addCode(const CString& code)
{
    assertWriteEnabled();
    m_codes.append(code);
}

void VdRsCorridorLink::addCode(const AcArray<CString>& codes)
{
    assertWriteEnabled();
    m_codes.append(codes);
}

void VdRsCorridorLink::setCodes(const AcArray<CString>& codes)
{
    assertWriteEnabled();
    m_codes = codes;
}

bool VdRsCorridorLink::hasCode(const CString& code) const
{
    assertReadEnabled();
    for (const CString& own : m_codes)
    {
        if (own.CompareNoCase(code) == 0)
            return true;
    }
    return false;
}

void VdRsCorridorLink::removeAllCodes()
{
    assertWriteEnabled();
    m_codes.removeAll();
}

long VdRsCorridorLink::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdRsCorridorLink::setNumber(long number)
{
    assertWriteEnabled();
    m_number = number;
}

VdRsAppliedSubassembly* VdRsCorridorLink::ownerAppliedSubassembly() const
{
    assertReadEnabled();
    return m_ownerApplied;
}

void VdRsCorridorLink::setOwnerAppliedSubassembly(VdRsAppliedSubassembly* owner)
{
    assertWriteEnabled();
    m_ownerApplied = owner;
}

Acad::ErrorStatus VdRsCorridorLink::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(vdRsCorridorLink::numberOfPoint(m_start));
    filer->writeInt32(vdRsCorridorLink::numberOfPoint(m_end));
    VdRsCorridorPoint::writeCodeList(filer, m_codes);
    filer->writeInt32(static_cast<Adesk::Int32>(m_number));
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsCorridorLink::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    Adesk::Int32 startNumber = -1;
    Adesk::Int32 endNumber = -1;
    filer->readInt32(&startNumber);
    filer->readInt32(&endNumber);
    AcArray<CString> codes;
    if (const Acad::ErrorStatus es = VdRsCorridorPoint::readCodeList(filer, codes); es != Acad::eOk)
        return es;
    Adesk::Int32 number = 0;
    filer->readInt32(&number);
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    m_start = vdRsCorridorLink::pointOfNumber(m_ownerApplied, startNumber);
    m_end = vdRsCorridorLink::pointOfNumber(m_ownerApplied, endNumber);
    m_codes = codes;
    m_number = number;
    return Acad::eOk;
}
