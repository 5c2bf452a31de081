/*
 * Stores a triangulated strip as a vertex list plus three parallel index arrays, answers its
 * extents and face list, and files it. The setters take the arrays as given, without checking the
 * indexes against the vertices. That check sits in keepWholeFaces, which shellFaces runs on copies
 * and dwgInFields runs on the arrays just read. Vertices and indexes can therefore be set in
 * either order, and the faces are judged when they are used.
 */
#include "VdRsCorridorSurface.h"

#include "VdDbCorridor.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcGeDwgIO.h"

#include <algorithm>

VdRsCorridorSurface::VdRsCorridorSurface(AcDbObject* owner) : VdRsObject(owner) {}

// Starts without an owner and with the default region pointer, then lets assignment fill in the
// rest.
VdRsCorridorSurface::VdRsCorridorSurface(const VdRsCorridorSurface& source) : VdRsObject(nullptr)
{
    *this = source;
}

// Owner and region stay those of the target, so a surface already placed in a region can take
// another's content without changing hands. No write access is asked for here, unlike in the
// setters.
VdRsCorridorSurface& VdRsCorridorSurface::operator=(const VdRsCorridorSurface& source)
{
    if (this == &source)
        return *this;
    m_number = source.m_number;
    m_name = source.m_name;
    m_description = source.m_description;
    m_coordinates = source.m_coordinates;
    m_first = source.m_first;
    m_second = source.m_second;
    m_third = source.m_third;
    m_drawSlope = source.m_drawSlope;
    m_startBoundary = source.m_startBoundary;
    m_endBoundary = source.m_endBoundary;
    return *this;
}

VdRsCorridorSurface::~VdRsCorridorSurface() = default;

int VdRsCorridorSurface::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdRsCorridorSurface::setNumber(int number)
{
    assertWriteEnabled(1, 1);
    m_number = number;
}

CString VdRsCorridorSurface::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsCorridorSurface::setName(const CString& name)
{
    assertWriteEnabled(1, 1);
    m_name = name;
}

CString VdRsCorridorSurface::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsCorridorSurface::setDescription(const CString& description)
{
    assertWriteEnabled(1, 1);
    m_description = description;
}

// Null when the owner is missing or is not a corridor, so callers have to test the answer.
VdDbCorridor* VdRsCorridorSurface::ownerCorridor() const
{
    return VdDbCorridor::cast(ownerDbObject());
}

void VdRsCorridorSurface::getCoordinate(AcGePoint3dArray& points) const
{
    assertReadEnabled();
    points = m_coordinates;
}

// The face indexes stay as they were. After a shorter list is set, faces that point past its end
// drop out of shellFaces but remain in the index arrays.
void VdRsCorridorSurface::setCoordinate(const AcGePoint3dArray& points)
{
    assertWriteEnabled(1, 1);
    m_coordinates = points;
}

void VdRsCorridorSurface::getFaceIndex(AcGeIntArray& first, AcGeIntArray& second, AcGeIntArray& third) const
{
    assertReadEnabled();
    first = m_first;
    second = m_second;
    third = m_third;
}

// The three arrays should have equal lengths, since entry i of each one makes up face i. Unequal
// lengths are stored as they come, and the surplus entries are ignored when faces are listed.
void VdRsCorridorSurface::setFaceIndex(const AcGeIntArray& first, const AcGeIntArray& second,
                                       const AcGeIntArray& third)
{
    assertWriteEnabled(1, 1);
    m_first = first;
    m_second = second;
    m_third = third;
}

int VdRsCorridorSurface::drawSlope() const
{
    assertReadEnabled();
    return m_drawSlope;
}

void VdRsCorridorSurface::setDrawSlope(int drawSlope)
{
    assertWriteEnabled(1, 1);
    m_drawSlope = drawSlope;
}

AcGePolyline3d VdRsCorridorSurface::startBoundary() const
{
    assertReadEnabled();
    return m_startBoundary;
}

void VdRsCorridorSurface::setStartBoundary(const AcGePolyline3d& boundary)
{
    assertWriteEnabled(1, 1);
    m_startBoundary = boundary;
}

AcGePolyline3d VdRsCorridorSurface::endBoundary() const
{
    assertReadEnabled();
    return m_endBoundary;
}

void VdRsCorridorSurface::setEndBoundary(const AcGePolyline3d& boundary)
{
    assertWriteEnabled(1, 1);
    m_endBoundary = boundary;
}

Acad::ErrorStatus VdRsCorridorSurface::getGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    if (m_coordinates.isEmpty())
        return Acad::eInvalidExtents;
    // The box is gathered aside and then replaces the caller's extents, so it is not united with
    // what they held. Every vertex counts, including those no face uses.
    AcDbExtents box;
    for (const AcGePoint3d& point : m_coordinates)
        box.addPoint(point);
    extents = box;
    return Acad::eOk;
}

namespace vdRsCorridorSurface
{
// Keeps the faces whose three indexes lie inside the vertex list, up to the shortest array.
void keepWholeFaces(int vertexCount, AcGeIntArray& first, AcGeIntArray& second, AcGeIntArray& third)
{
    // With lengths 5, 4 and 5 only faces 0 to 3 are looked at, which keeps the subscripts below
    // within all three arrays.
    const int faces = std::min({first.length(), second.length(), third.length()});
    AcGeIntArray a, b, c;
    auto inside = [vertexCount](int index) { return index >= 0 && index < vertexCount; };
    // A face is kept or dropped as a whole, so the arrays stay parallel and the order is kept.
    // With 4 vertices, face (0, 1, 2) stays and face (2, 3, 4) goes, because the highest valid
    // index is 3.
    for (int i = 0; i < faces; ++i)
        if (inside(first[i]) && inside(second[i]) && inside(third[i]))
        {
            a.append(first[i]);
            b.append(second[i]);
            c.append(third[i]);
        }
    first = a;
    second = b;
    third = c;
}
} // namespace vdRsCorridorSurface

AcArray<Adesk::Int32> VdRsCorridorSurface::shellFaces() const
{
    // Works on copies because keepWholeFaces rewrites its arguments, while the stored arrays must
    // stay as they were set.
    AcGeIntArray a = m_first, b = m_second, c = m_third;
    vdRsCorridorSurface::keepWholeFaces(m_coordinates.length(), a, b, c);
    AcArray<Adesk::Int32> faces;
    for (int i = 0; i < a.length(); ++i)
    {
        // Each face is led by its vertex count, as a shell's face list requires. Faces (0, 1, 2)
        // and (0, 2, 3) give 3, 0, 1, 2, 3, 0, 2, 3.
        faces.append(3);
        faces.append(a[i]);
        faces.append(b[i]);
        faces.append(c[i]);
    }
    return faces;
}

Acad::ErrorStatus VdRsCorridorSurface::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_number);
    filer->writeString(m_name);
    filer->writeString(m_description);
    AcGeDwgIO::outFields(filer, m_coordinates);
    // The index arrays go out unfiltered; faces that are not whole are dropped only when the
    // record is read back.
    AcGeDwgIO::outFields(filer, m_first);
    AcGeDwgIO::outFields(filer, m_second);
    AcGeDwgIO::outFields(filer, m_third);
    filer->writeBoolean(m_drawSlope != 0);
    AcGeDwgIO::outFields(filer, m_startBoundary);
    AcGeDwgIO::outFields(filer, m_endBoundary);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsCorridorSurface::dwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 carries no fields, so the members keep their present values.
    if (version != kCurrentVersionNumber)
        return filer->filerStatus();
    Adesk::Int32 number = -1;
    filer->readInt32(&number);
    const CString name = vdstReadString(filer);
    const CString description = vdstReadString(filer);
    AcGePoint3dArray coordinates;
    AcGeIntArray first, second, third;
    AcGeDwgIO::inFields(filer, coordinates);
    AcGeDwgIO::inFields(filer, first);
    AcGeDwgIO::inFields(filer, second);
    AcGeDwgIO::inFields(filer, third);
    Adesk::Boolean drawSlope = false;
    filer->readBoolean(&drawSlope);
    AcGePolyline3d startBoundary, endBoundary;
    AcGeDwgIO::inFields(filer, startBoundary);
    AcGeDwgIO::inFields(filer, endBoundary);
    // All fields are still in locals at this point, so a failed stream returns without having
    // changed a member.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Measured against the vertices just read, not m_coordinates, which still holds the old list
    // here.
    vdRsCorridorSurface::keepWholeFaces(coordinates.length(), first, second, third);
    m_number = number;
    m_name = name;
    m_description = description;
    m_coordinates = coordinates;
    m_first = first;
    m_second = second;
    m_third = third;
    m_drawSlope = drawSlope ? 1 : 0;
    m_startBoundary = startBoundary;
    m_endBoundary = endBoundary;
    return Acad::eOk;
}
