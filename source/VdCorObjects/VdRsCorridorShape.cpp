/*
 * Keeps the corners of a closed section shape as pointers to points it does not own, and derives
 * outline and area from them on each call. Since nothing is cached, a moved point shows up in the
 * next outline. Filing replaces the pointers by point numbers, and reading looks those numbers up
 * again through the owning applied subassembly. That owner and its points must therefore be in
 * place before a shape is read.
 */
#include "VdRsCorridorShape.h"

#include "VdRsCorridorPoint.h"

#include "vdcrFiling.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePolyline2d.h"

VdRsCorridorShape::VdRsCorridorShape() : VdRsCorridorElement(-1)
{
}

VdRsCorridorShape::VdRsCorridorShape(const VdRsCorridorShape& source) : VdRsCorridorElement(source)
{
    copyFields(source);
}

VdRsCorridorShape& VdRsCorridorShape::operator=(const VdRsCorridorShape& source)
{
    if (this != &source)
    {
        VdRsCorridorElement::operator=(source);
        copyFields(source);
    }
    return *this;
}

VdRsCorridorShape::~VdRsCorridorShape() = default;

// Copies the pointers, not the points: both shapes then share the same corners, and moving one of
// those points changes both outlines.
void VdRsCorridorShape::copyFields(const VdRsCorridorShape& source)
{
    m_points = source.m_points;
}

// Returns the live array, so later changes to the corners show through the reference.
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

bool VdRsCorridorShape::codeContains(const CString& code) const
{
    return hasCode(code);
}

void VdRsCorridorShape::getPolyline(AcArray<AcGePoint2d>& outline) const
{
    assertReadEnabled();
    outline.removeAll();
    for (const VdRsCorridorPoint* point : m_points)
    {
        // An empty corner is left out, and its neighbours are joined directly.
        if (point != nullptr)
            outline.append(point->asPoint2d());
    }
    // Corners (0,0), (4,0), (4,2) give four points, ending in (0,0) again. A single corner equals
    // itself and is not repeated.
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
    // A temporary polyline that stays outside the database does the area calculation. The outline
    // already repeats its first point, so no closed flag is set; corners (0,0), (4,0), (4,2) give
    // 4.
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
        filer->writeInt32(numberOfPoint(point));
    writeCodesAndNumber(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsCorridorShape::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = vdcrReadCount(filer, count, 1); es != Acad::eOk)
        return es;
    const bool owned = ownerAppliedSubassembly() != nullptr;
    AcArray<VdRsCorridorPoint*> points;
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        Adesk::Int32 number = -1;
        // The number is read even without an owner, because the codes that follow are read from
        // the next position in the filer.
        filer->readInt32(&number);
        // Without an owning applied subassembly the numbers name no points.
        if (owned)
            points.append(pointOfNumber(number));
    }
    AcArray<CString> codes;
    Adesk::Int32 number = 0;
    if (const Acad::ErrorStatus es = readCodesAndNumber(filer, codes, number); es != Acad::eOk)
        return es;
    // Members change only from here on, after the last possible refusal.
    m_points = points;
    takeCodesAndNumber(codes, number);
    return Acad::eOk;
}
