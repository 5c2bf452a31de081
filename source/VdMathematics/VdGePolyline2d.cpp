/*
 * Keeps plane vertices in one array with a shared elevation and closed flag, files them, and
 * exchanges them with AcDbPolyline entities and point arrays. Each conversion in empties the array
 * before refilling it and replaces the flag and elevation too, so nothing of the former polyline
 * stays. Conversion out builds a new entity.
 */
#include "VdGePolyline2d.h"

#include "db/AcDbPolyline.h"
#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(VdGePolyline2d, VdGePolyline, 1)

VdGePolyline2d::VdGePolyline2d(int count)
{
    // A negative count gives an empty polyline, because SetSize raises it to 0.
    SetSize(count);
}

VdGePolyline2d::VdGePolyline2d(const VdGePolyline2d& other)
    : VdGePolyline(other), m_elevation(other.m_elevation), m_closed(other.m_closed)
{
    m_vertices.Copy(other.m_vertices);
}

VdGePolyline2d& VdGePolyline2d::operator=(const VdGePolyline2d& other)
{
    // Keeps the vertex array from being copied onto itself.
    if (this != &other)
    {
        m_elevation = other.m_elevation;
        m_closed = other.m_closed;
        m_vertices.Copy(other.m_vertices);
    }
    return *this;
}

void VdGePolyline2d::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // Reading takes the fields in this same order; the count must come before the vertices so
        // that the array can be sized.
        ar << m_closed << m_elevation << GetCount();
        for (int i = 0; i < GetCount(); ++i)
            m_vertices[i].Serialize(ar);
        return;
    }
    int count = 0;
    ar >> m_closed >> m_elevation >> count;
    // Done before the early return, so a filed count of 0 clears vertices held earlier.
    m_vertices.RemoveAll();
    if (count <= 0)
        return;
    // Two doubles take 16 bytes. The cast comes before the product because 200,000,000 vertices
    // need 3,200,000,000 bytes, more than an int holds.
    ar.EnsureAvailable(static_cast<ULONGLONG>(count) * 16);
    m_vertices.SetSize(count);
    for (int i = 0; i < count; ++i)
        m_vertices[i].Serialize(ar);
}

VdGePoint3d VdGePolyline2d::GetPoint3dAt(int index) const
{
    const VdGePoint2d& v = m_vertices[index];
    return VdGePoint3d(v.x(), v.y(), m_elevation);
}

AcDbEntity* VdGePolyline2d::GetAcDbEntity() const
{
    return GetAcDbPolyline();
}

void VdGePolyline2d::RemoveFirst()
{
    if (GetCount() > 0)
        m_vertices.RemoveAt(0);
}

void VdGePolyline2d::RemoveLast()
{
    if (GetCount() > 0)
        m_vertices.RemoveAt(GetCount() - 1);
}

void VdGePolyline2d::ConvertFromPolyline(const AcDbPolyline* polyline)
{
    m_vertices.RemoveAll();
    if (polyline == nullptr)
    {
        m_closed = 0;
        m_elevation = 0.0;
        return;
    }
    for (unsigned int i = 0; i < polyline->numVerts(); ++i)
    {
        AcGePoint3d point;
        polyline->getPointAt(i, point);
        // The z of the point is dropped; the height is kept once, from the entity's elevation.
        Add(point.x, point.y);
    }
    m_closed = polyline->isClosed() ? 1 : 0;
    m_elevation = polyline->elevation();
}

void VdGePolyline2d::ConvertFromPoint2dArray(const AcGePoint2dArray& points, double elevation, int closed)
{
    m_vertices.RemoveAll();
    for (int i = 0; i < points.length(); ++i)
        Add(VdGePoint2d(points[i]));
    SetElevation(elevation);
    SetClosed(closed);
}

void VdGePolyline2d::ConvertFromPoint3dArray(const AcGePoint3dArray& points, int closed)
{
    m_vertices.RemoveAll();
    for (int i = 0; i < points.length(); ++i)
        Add(points[i].x, points[i].y);
    // Only the first z counts: points (1, 2, 5) and (3, 4, 9) give elevation 5.
    m_elevation = points.length() > 0 ? points[0].z : 0.0;
    m_closed = closed;
}

AcDbPolyline* VdGePolyline2d::GetAcDbPolyline() const
{
    if (GetCount() == 0)
        return nullptr;
    // The count only reserves room; the vertices themselves are put in by addVertexAt.
    AcDbPolyline* polyline = new AcDbPolyline(static_cast<unsigned int>(GetCount()));
    for (int i = 0; i < GetCount(); ++i)
        polyline->addVertexAt(static_cast<unsigned int>(i), m_vertices[i].GetAcGePoint2d(), 0.0, -1.0, -1.0);
    polyline->setElevation(m_elevation);
    if (IsClosed())
        polyline->setClosed(Adesk::kTrue);
    return polyline;
}
