#include "VdRsCorridorShape.h"

#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorPoint.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePolyline2d.h"

VdRsCorridorShape::VdRsCorridorShape() = default;

VdRsCorridorShape::VdRsCorridorShape(const VdRsCorridorShape& source) : VdRsObject(source)
{
    copyFields(source);
}

VdRsCorridorShape& VdRsCorridorShape::operator=(const VdRsCorridorShape& source)
{
    if (this != &source)
    {
        VdRsObject::operator=(source);
        copyFields(source);
    }
    return *this;
}

VdRsCorridorShape::~VdRsCorridorShape() = default;

void VdRsCorridorShape::copyFields(const VdRsCorridorShape& source)
{
    m_points = source.m_points;
    m_codes = source.m_codes;
    m_ownerApplied = source.m_ownerApplied;
    m_number = source.m_number;
}

const AcArray<VdRsCorridorPoint*>& VdRsCorridorShape::points() const
{
    assertReadEnabled();
    return m_points;
}

void VdRsCorridorShape::addPoint(VdRsCorridorPoint* point)
{
    assertWriteEnabled();
    m_points.append(point);
}

void VdRsCorridorShape::addPoint(const AcArray<VdRsCorridorPoint*>& points)
{
    assertWriteEnabled();
    m_points.append(points);
}

void VdRsCorridorShape::insertPointAt(int index, VdRsCorridorPoint* point)
{
    assertWriteEnabled();
    m_points.insertAt(index, point);
}

void VdRsCorridorShape::setPointAt(int index, VdRsCorridorPoint* point)
{
    assertWriteEnabled();
    m_points[index] = point;
}

void VdRsCorridorShape::removeAllPoints()
{
    assertWriteEnabled();
    m_points.removeAll();
}

int VdRsCorridorShape::codesCount() const
{
    assertReadEnabled();
    return m_codes.length();
}

CString VdRsCorridorShape::codeAt(int index) const
{
    assertReadEnabled();
    return m_codes[index];
}

void VdRsCorridorShape::addCode(const CString& code)
{
    assertWriteEnabled();
    m_codes.append(code);
}

void VdRsCorridorShape::addCode(const AcArray<CString>& codes)
{
    assertWriteEnabled();
    m_codes.append(codes);
}

bool VdRsCorridorShape::codeContains(const CString& code) const
{
    assertReadEnabled();
    for (const CString& own : m_codes)
    {
        if (own.CompareNoCase(code) == 0)
            return true;
    }
    return false;
}

void VdRsCorridorShape::removeAllCodes()
{
    assertWriteEnabled();
    m_codes.removeAll();
}

long VdRsCorridorShape::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdRsCorridorShape::setNumber(long number)
{
    assertWriteEnabled();
    m_number = number;
}

VdRsAppliedSubassembly* VdRsCorridorShape::ownerAppliedSubassembly() const
{
    assertReadEnabled();
    return m_ownerApplied;
}

void VdRsCorridorShape::setOwnerAppliedSubassembly(VdRsAppliedSubassembly* owner)
{
    assertWriteEnabled();
    m_ownerApplied = owner;
}

void VdRsCorridorShape::getPolyline(AcArray<AcGePoint2d>& outline) const
{
    assertReadEnabled();
    outline.removeAll();
    for (const VdRsCorridorPoint* point : m_points)
    {
        if (point != nullptr)
            outline.append(point->asPoint2d());
    }
    if (!outline.isEmpty() && !outline.first().isEqualTo(outline.last(), AcGeContext::gTol))
        outline.append(outline.first());
}

void VdRsCorridorShape::getPolyline(AcGePolyline2d& outline) const
{
    AcArray<AcGePoint2d> points;
    getPolyline(points);
    outline = AcGePolyline2d(points);
}

double VdRsCorridorShape::area() const
{
    AcArray<AcGePoint2d> outline;
    getPolyline(outline);
    AcDbPolyline polyline;
    for (int i = 0; i < outline.length(); ++i)
        polyline.addVertexAt(static_cast<unsigned int>(i), outline[i]);
    double enclosed = 0.0;
    if (polyline.getArea(enclosed) != Acad::eOk)
        return 0.0;
    return enclosed;
}

Acad::ErrorStatus VdRsCorridorShape::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_points.length());
    for (const VdRsCorridorPoint* point : m_points)
        filer->writeInt32(point != nullptr ? static_cast<Adesk::Int32>(point->number()) : -1);
    VdRsCorridorPoint::writeCodeList(filer, m_codes);
    filer->writeInt32(static_cast<Adesk::Int32>(m_number));
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsCorridorShape::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, 1))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    AcArray<VdRsCorridorPoint*> points;
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        Adesk::Int32 number = -1;
        filer->readInt32(&number);
        // Without an owning applied subassembly the numbers name no points.
        if (m_ownerApplied != nullptr)
            points.append(number == -1 ? nullptr : m_ownerApplied->pointByNumber(number));
    }
    AcArray<CString> codes;
    if (const Acad::ErrorStatus es = VdRsCorridorPoint::readCodeList(filer, codes); es != Acad::eOk)
        return es;
    Adesk::Int32 number = 0;
    filer->readInt32(&number);
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    m_points = points;
    m_codes = codes;
    m_number = number;
    return Acad::eOk;
}
