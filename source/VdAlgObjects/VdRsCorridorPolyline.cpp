/*
 * Holds one coded corridor polyline as two separate geometries: a vertex list, which gives the
 * extents, and a list of pieces on the heap that the record owns. Pieces cross the interface only
 * as copies, in both directions, so no pointer is shared with a caller or another record. Each way
 * of replacing them goes through clearSegments first. Reading gathers everything in locals and
 * changes the record only after the last read has succeeded.
 */
#include "VdRsCorridorPolyline.h"

#include "VdDbCorridor.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcGeDwgIO.h"
#include "ge/AcGePolyline3d.h"

VdRsCorridorPolyline::VdRsCorridorPolyline(AcDbObject* owner) : VdRsObject(owner) {}

// Starts without owner or region; whoever takes the copy sets them, as polylineAppend of the
// region does.
VdRsCorridorPolyline::VdRsCorridorPolyline(const VdRsCorridorPolyline& source) : VdRsObject(nullptr)
{
    *this = source;
}

VdRsCorridorPolyline& VdRsCorridorPolyline::operator=(const VdRsCorridorPolyline& source)
{
    // Without this test a self-assignment would delete the pieces in clearSegments before they
    // could be copied.
    if (this == &source)
        return *this;
    m_number = source.m_number;
    m_name = source.m_name;
    m_description = source.m_description;
    m_points = source.m_points;
    clearSegments();
    // Copies the geometry and not the pointers, since both records delete their pieces when they
    // go.
    for (const AcGePolyline3d* segment : source.m_segments)
        m_segments.append(new AcGePolyline3d(*segment));
    return *this;
}

VdRsCorridorPolyline::~VdRsCorridorPolyline()
{
    clearSegments();
}

void VdRsCorridorPolyline::clearSegments()
{
    for (AcGePolyline3d* segment : m_segments)
        delete segment;
    // The pointers are dropped with the pieces; left in place, they would be deleted a second time
    // by the next call or by the destructor.
    m_segments.setLogicalLength(0);
}

int VdRsCorridorPolyline::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdRsCorridorPolyline::setNumber(int number)
{
    assertWriteEnabled(1, 1);
    m_number = number;
}

CString VdRsCorridorPolyline::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsCorridorPolyline::setName(const CString& name)
{
    assertWriteEnabled(1, 1);
    m_name = name;
}

CString VdRsCorridorPolyline::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsCorridorPolyline::setDescription(const CString& description)
{
    assertWriteEnabled(1, 1);
    m_description = description;
}

VdDbCorridor* VdRsCorridorPolyline::ownerCorridor() const
{
    return VdDbCorridor::cast(ownerDbObject());
}

void VdRsCorridorPolyline::getPolyline(AcGePoint3dArray& points) const
{
    assertReadEnabled();
    points = m_points;
}

// Leaves the pieces alone. A caller that changes the shape must also call setSegments, or the
// extents follow the new vertices while the old pieces are still held.
void VdRsCorridorPolyline::setPolyline(const AcGePoint3dArray& points)
{
    assertWriteEnabled(1, 1);
    m_points = points;
}

void VdRsCorridorPolyline::getSegments(AcArray<AcGePolyline3d*>& segments) const
{
    assertReadEnabled();
    // The length is set first so that the slots written in the loop exist.
    segments.setLogicalLength(m_segments.length());
    for (int i = 0; i < m_segments.length(); ++i)
        segments[i] = new AcGePolyline3d(*m_segments[i]);
}

// The old pieces are deleted before the new ones are copied. An array obtained from getSegments
// can be passed back, because it holds copies.
void VdRsCorridorPolyline::setSegments(const AcArray<AcGePolyline3d*>& segments)
{
    assertWriteEnabled(1, 1);
    clearSegments();
    for (const AcGePolyline3d* segment : segments)
        m_segments.append(new AcGePolyline3d(*segment));
}

Acad::ErrorStatus VdRsCorridorPolyline::getGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    if (m_points.isEmpty())
        return Acad::eInvalidExtents;
    // Gathered in a fresh box so that what the caller's extents held before does not count. A
    // single vertex gives a box of size zero and still eOk.
    AcDbExtents box;
    for (const AcGePoint3d& point : m_points)
        box.addPoint(point);
    extents = box;
    return Acad::eOk;
}

Acad::ErrorStatus VdRsCorridorPolyline::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_number);
    filer->writeString(m_name);
    filer->writeString(m_description);
    AcGeDwgIO::outFields(filer, m_points);
    // The count precedes the pieces, because dwgInFields must know how many to read.
    filer->writeInt32(m_segments.length());
    for (const AcGePolyline3d* segment : m_segments)
        AcGeDwgIO::outFields(filer, *segment);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsCorridorPolyline::dwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Read aside, taken whole.
    Adesk::Int32 number = -1;
    filer->readInt32(&number);
    const CString name = vdstReadString(filer);
    const CString description = vdstReadString(filer);
    AcGePoint3dArray points;
    AcGeDwgIO::inFields(filer, points);
    Adesk::Int32 count = 0;
    filer->readInt32(&count);
    // The count is used only after the status shows that it and everything before it was read.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Every piece files at least its count.
    if (count < 0 || !vdstFilerHolds(filer, count, 1))
        return Acad::eEndOfFile;
    AcArray<AcGePolyline3d*> segments;
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        auto* segment = new AcGePolyline3d;
        // Appended before it is read, so that the clean-up below also finds a piece whose read
        // failed.
        segments.append(segment);
        AcGeDwgIO::inFields(filer, *segment);
    }
    if (filer->filerStatus() != Acad::eOk)
    {
        for (AcGePolyline3d* segment : segments)
            delete segment;
        return filer->filerStatus();
    }
    // Nothing can be refused from here on, so the old values may be overwritten.
    m_number = number;
    m_name = name;
    m_description = description;
    m_points = points;
    clearSegments();
    // Copies the pointers only. The local array frees its buffer but not the pieces, so they now
    // belong to the record alone.
    m_segments = segments;
    return Acad::eOk;
}
