/*
 * Stores the vertices of a spatial polyline, files them, and exchanges them with drawing entities
 * and point arrays. Conversions in empty the polyline, refill it and set the closed flag last;
 * conversions out build a new entity, or give null when there are no vertices. Serialize works on
 * the vertex array directly, not through the virtual SetSize, so a derived class with data per
 * vertex must bring that data into step itself.
 */
#include "VdGePolyline3d.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbObject.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "mfc/CArchive.h"

#include <cmath>
#include <memory>

IMPLEMENT_SERIAL(VdGePolyline3d, VdGePolyline, 1)

VdGePolyline3d::VdGePolyline3d(int count)
{
    // Sizes the array directly: during this constructor a virtual call would not reach a derived
    // SetSize, so a derived class sizes its own data in its own constructor.
    m_vertices.SetSize(count < 0 ? 0 : count);
}

VdGePolyline3d::VdGePolyline3d(const VdGePolyline3d& other) : VdGePolyline(other), m_closed(other.m_closed)
{
    m_vertices.Copy(other.m_vertices);
}

VdGePolyline3d& VdGePolyline3d::operator=(const VdGePolyline3d& other)
{
    // Keeps the vertex array from being copied onto itself.
    if (this != &other)
    {
        m_closed = other.m_closed;
        // Touches the vertices only. Assigning through a base-class reference to an arc polyline
        // therefore leaves its bulges as they were.
        m_vertices.Copy(other.m_vertices);
    }
    return *this;
}

void VdGePolyline3d::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_closed << GetCount();
        for (int i = 0; i < GetCount(); ++i)
            m_vertices[i].Serialize(ar);
        return;
    }
    int count = 0;
    ar >> m_closed >> count;
    // Clears former vertices even when the filed count is 0 or negative.
    m_vertices.RemoveAll();
    if (count <= 0)
        return;
    // Three doubles take 24 bytes. Widening first matters: 100,000,000 vertices need 2,400,000,000
    // bytes, more than an int holds.
    ar.EnsureAvailable(static_cast<ULONGLONG>(count) * 24);
    m_vertices.SetSize(count);
    for (int i = 0; i < count; ++i)
    {
        VdGePoint3d& v = m_vertices[i];
        v.Serialize(ar);
        // Only z is repaired; x and y stay as read.
        if (!std::isfinite(v.z()))
            v.Set(v.x(), v.y(), 0.0);
    }
}

AcDbEntity* VdGePolyline3d::GetAcDbEntity() const
{
    return GetAcDb3dPolyline();
}

void VdGePolyline3d::RemoveFirst()
{
    if (GetCount() > 0)
        m_vertices.RemoveAt(0);
}

void VdGePolyline3d::RemoveLast()
{
    if (GetCount() > 0)
        m_vertices.RemoveAt(GetCount() - 1);
}

void VdGePolyline3d::RemoveAll()
{
    m_vertices.RemoveAll();
}

void VdGePolyline3d::RemoveAt(int index)
{
    m_vertices.RemoveAt(index);
}

void VdGePolyline3d::SetSize(int count)
{
    m_vertices.SetSize(count < 0 ? 0 : count);
}

void VdGePolyline3d::SetAt(int index, const VdGePoint3d& point)
{
    m_vertices[index] = point;
}

int VdGePolyline3d::Add(const VdGePoint3d& point)
{
    return static_cast<int>(m_vertices.Add(point));
}

int VdGePolyline3d::Add(double x, double y, double z)
{
    // The qualified call stays in this class and does not go to a derived Add.
    return VdGePolyline3d::Add(VdGePoint3d(x, y, z));
}

void VdGePolyline3d::ConvertFromPolyline(const AcDbPolyline* polyline)
{
    RemoveAll();
    if (polyline == nullptr)
    {
        SetClosed(0);
        return;
    }
    const int count = static_cast<int>(polyline->numVerts());
    // Gives each vertex its slot first, so the loop below can write by index.
    SetSize(count);
    for (int i = 0; i < count; ++i)
    {
        AcGePoint3d point;
        polyline->getPointAt(static_cast<unsigned int>(i), point);
        // The height is the entity's elevation, not the z that getPointAt returned.
        m_vertices[i].Set(point.x, point.y, polyline->elevation());
    }
    SetClosed(polyline->isClosed() ? 1 : 0);
}

void VdGePolyline3d::ConvertFrom3dPolyline(const AcDb3dPolyline* polyline)
{
    RemoveAll();
    if (polyline == nullptr)
    {
        SetClosed(0);
        return;
    }
    // The caller owns the iterator, and unique_ptr deletes it when the method ends.
    std::unique_ptr<AcDbObjectIterator> vertices(polyline->vertexIterator());
    for (vertices->start(); !vertices->done(); vertices->step())
    {
        const AcDbObjectId id = vertices->objectId();
        AcDb3dPolylineVertex* vertex = nullptr;
        bool opened = false;
        // A null id means the vertex is not in a database: it is taken straight from the iterator
        // and needs neither opening nor closing.
        if (id.isNull())
        {
            vertex = AcDb3dPolylineVertex::cast(vertices->entity());
        }
        else if (acdbOpenObject(vertex, id, AcDb::kForRead) == Acad::eOk)
        {
            opened = true;
        }
        if (vertex == nullptr)
            continue;
        const AcDb::Vertex3dType type = vertex->vertexType();
        if (type == AcDb::k3dSimpleVertex || type == AcDb::k3dFitVertex)
        {
            const AcGePoint3d p = vertex->position();
            Add(p.x, p.y, p.z);
        }
        // Only a vertex opened above is closed here. Left open for read, it could not later be
        // opened for write.
        if (opened)
            vertex->close();
    }
    SetClosed(polyline->isClosed() ? 1 : 0);
}

void VdGePolyline3d::ConvertFromPoint3dArray(const AcGePoint3dArray& points, int closed)
{
    RemoveAll();
    SetSize(points.length());
    for (int i = 0; i < points.length(); ++i)
        m_vertices[i].Set(points[i]);
    SetClosed(closed);
}

AcDb3dPolyline* VdGePolyline3d::GetAcDb3dPolyline() const
{
    if (GetCount() == 0)
        return nullptr;
    AcDb3dPolyline* polyline = new AcDb3dPolyline();
    // The new entity takes over each vertex appended to it, so none is deleted here.
    for (int i = 0; i < GetCount(); ++i)
        polyline->appendVertex(new AcDb3dPolylineVertex(m_vertices[i].GetAcGePoint3d()));
    if (IsClosed())
        polyline->makeClosed();
    return polyline;
}

// The index test comes before the array is read, so bulges may be null when bulgeCount is 0. With
// 4 vertices and 2 bulges, vertices 0 and 1 get their own and vertices 2 and 3 get 0.
AcDbPolyline* VdGePolyline3d::makeAcDbPolyline(const double* bulges, int bulgeCount) const
{
    if (GetCount() == 0)
        return nullptr;
    AcDbPolyline* polyline = new AcDbPolyline(static_cast<unsigned int>(GetCount()));
    for (int i = 0; i < GetCount(); ++i)
        polyline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(m_vertices[i].x(), m_vertices[i].y()),
                              i < bulgeCount ? bulges[i] : 0.0, -1.0, -1.0);
    // The vertex heights do not reach the entity, which lies flat at 0.
    polyline->setElevation(0.0);
    if (IsClosed())
        polyline->setClosed(Adesk::kTrue);
    return polyline;
}

AcDbPolyline* VdGePolyline3d::GetAcDbPolyline() const
{
    return makeAcDbPolyline(nullptr, 0);
}
