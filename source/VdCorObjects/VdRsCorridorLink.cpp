/*
 * Joins two points of a cross section by plain pointers and files them by point number, since a
 * pointer means nothing in a drawing. Codes and number are kept and filed by the base class, whose
 * helpers this code calls. Reading needs the owning applied subassembly set and its points in
 * place first, because the numbers are looked up there.
 */
#include "VdRsCorridorLink.h"

#include "vdcrFiling.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsCorridorLink::VdRsCorridorLink() : VdRsCorridorElement(-1)
{
}

VdRsCorridorLink::VdRsCorridorLink(const VdRsCorridorLink& source) : VdRsCorridorElement(source)
{
    copyFields(source);
}

VdRsCorridorLink& VdRsCorridorLink::operator=(const VdRsCorridorLink& source)
{
    if (this != &source)
    {
        VdRsCorridorElement::operator=(source);
        copyFields(source);
    }
    return *this;
}

VdRsCorridorLink::~VdRsCorridorLink() = default;

// Only the pointers are copied, so a link copied into another result refers to the source's points
// until setStartPoint and setEndPoint give it new ones.
void VdRsCorridorLink::copyFields(const VdRsCorridorLink& source)
{
    m_start = source.m_start;
    m_end = source.m_end;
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

void VdRsCorridorLink::getCodes(AcArray<CString>& codes) const
{
    assertReadEnabled();
    codes = codeList();
}

Acad::ErrorStatus VdRsCorridorLink::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(numberOfPoint(m_start));
    filer->writeInt32(numberOfPoint(m_end));
    writeCodesAndNumber(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsCorridorLink::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Starts as -1, the number of a missing end.
    Adesk::Int32 startNumber = -1;
    Adesk::Int32 endNumber = -1;
    filer->readInt32(&startNumber);
    filer->readInt32(&endNumber);
    AcArray<CString> codes;
    Adesk::Int32 number = 0;
    if (const Acad::ErrorStatus es = readCodesAndNumber(filer, codes, number); es != Acad::eOk)
        return es;
    // Resolved only after the last read has succeeded. Numbers 3 and -1 give the owner's point 3
    // as start and no end point.
    m_start = pointOfNumber(startNumber);
    m_end = pointOfNumber(endNumber);
    takeCodesAndNumber(codes, number);
    return Acad::eOk;
}
