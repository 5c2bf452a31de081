/*
 * Adds a bulge for each vertex, and two distances, to the spatial polyline. The bulges sit in an
 * array beside the inherited vertices, and bulge i belongs to vertex i, so methods that add,
 * remove or resize vertices do the same to both arrays. An assignment through a base-class
 * reference changes the vertices alone; Serialize, Add and SetBulgeAt therefore size the bulges to
 * the vertex count before using them, and GetBulgeAt answers 0 past their end.
 */
#include "VdGePolyline3dWithArc.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbObject.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "mfc/CArchive.h"

#include <cmath>
#include <memory>

IMPLEMENT_SERIAL(VdGePolyline3dWithArc, VdGePolyline3d, 1)

namespace
{
// A bulge beyond a half circle is not kept.
double keptBulge(double bulge)
{
    // The limit itself is kept: 1.0 and -1.0 pass unchanged, while 1.5 and -2.0 become 0.
    return std::fabs(bulge) > 1.0 ? 0.0 : bulge;
}
} // namespace

VdGePolyline3dWithArc::VdGePolyline3dWithArc(int count) : VdGePolyline3d(count)
{
    // The base constructor has already turned a negative count into 0, so its result is used
    // rather than the argument.
    m_bulges.SetSize(GetCount());
}

VdGePolyline3dWithArc::VdGePolyline3dWithArc(const VdGePolyline3dWithArc& other)
    : VdGePolyline3d(other), m_arcDist(other.m_arcDist), m_lineDist(other.m_lineDist)
{
    m_bulges.Copy(other.m_bulges);
}

VdGePolyline3dWithArc& VdGePolyline3dWithArc::operator=(const VdGePolyline3dWithArc& other)
{
    if (this != &other)
    {
        // Copies the vertices and closed flag; the fields of this class follow.
        VdGePolyline3d::operator=(other);
        m_bulges.Copy(other.m_bulges);
        m_arcDist = other.m_arcDist;
        m_lineDist = other.m_lineDist;
    }
    return *this;
}

void VdGePolyline3dWithArc::Serialize(CArchive& ar)
{
    // Must run first: on reading, it fills the vertices whose count decides how many bulges are
    // kept.
    VdGePolyline3d::Serialize(ar);
    const int count = GetCount();
    if (ar.IsStoring())
    {
        // One bulge per vertex, whatever reached the vertices through a base-class reference.
        m_bulges.SetSize(count);
        // The count is filed again, apart from the one the base wrote, so a reader can step over
        // the bulges without relying on the vertex count.
        ar << m_arcDist << m_lineDist << count;
        for (int i = 0; i < count; ++i)
        {
            // The limit is applied to the polyline in memory too, so after saving a bulge of 1.5
            // reads as 0.
            m_bulges[i] = keptBulge(m_bulges[i]);
            ar << m_bulges[i];
        }
        return;
    }
    int stored = 0;
    ar >> m_arcDist >> m_lineDist >> stored;
    m_bulges.RemoveAll();
    // A bulge takes 8 bytes; the cast keeps the product from overflowing an int.
    if (stored > 0)
        ar.EnsureAvailable(static_cast<ULONGLONG>(stored) * 8);
    // Runs to the filed count, not the vertex count. With 5 filed and 3 vertices, the last two are
    // read and dropped, which leaves the archive just past this polyline.
    for (int i = 0; i < stored; ++i)
    {
        double bulge = 0.0;
        ar >> bulge;
        if (i < count)
            m_bulges.Add(keptBulge(bulge));
    }
    m_bulges.SetSize(count); // a file with fewer bulges than vertices gets 0 for the rest
}

AcDbEntity* VdGePolyline3dWithArc::GetAcDbEntity() const
{
    // The entity carries no bulges; GetAcDbPolyline is the conversion that passes them on.
    return GetAcDb3dPolyline();
}

void VdGePolyline3dWithArc::RemoveFirst()
{
    // Tested here as well as in the base, because the bulge removal below needs an element to
    // remove.
    if (GetCount() == 0)
        return;
    VdGePolyline3d::RemoveFirst();
    m_bulges.RemoveAt(0);
}

void VdGePolyline3dWithArc::RemoveLast()
{
    if (GetCount() == 0)
        return;
    VdGePolyline3d::RemoveLast();
    // Uses the bulge array's own size, since the vertex count has already dropped by one.
    m_bulges.RemoveAt(m_bulges.GetSize() - 1);
}

void VdGePolyline3dWithArc::RemoveAll()
{
    VdGePolyline3d::RemoveAll();
    m_bulges.RemoveAll();
}

void VdGePolyline3dWithArc::RemoveAt(int index)
{
    VdGePolyline3d::RemoveAt(index);
    m_bulges.RemoveAt(index);
}

void VdGePolyline3dWithArc::SetSize(int count)
{
    VdGePolyline3d::SetSize(count);
    // Reads the count back from the vertices, so a negative argument ends as 0 in both arrays.
    m_bulges.SetSize(GetCount());
}

int VdGePolyline3dWithArc::Add(const VdGePoint3d& point)
{
    return Add(point, 0.0);
}

int VdGePolyline3dWithArc::Add(double x, double y, double z)
{
    return Add(VdGePoint3d(x, y, z), 0.0);
}

int VdGePolyline3dWithArc::Add(const VdGePoint3d& point, double bulge)
{
    // Lines the arrays up before adding. With 3 vertices and 2 bulges, a 0 is filled in first, so
    // the new bulge and the new vertex both land at index 3.
    m_bulges.SetSize(GetCount());
    m_bulges.Add(bulge);
    return VdGePolyline3d::Add(point);
}

int VdGePolyline3dWithArc::Add(double x, double y, double z, double bulge)
{
    return Add(VdGePoint3d(x, y, z), bulge);
}

void VdGePolyline3dWithArc::SetAt(int index, const VdGePoint3d& point, double bulge)
{
    VdGePolyline3d::SetAt(index, point);
    SetBulgeAt(index, bulge);
}

void VdGePolyline3dWithArc::SetPointAt(int index, const VdGePoint3d& point)
{
    // The bulge at this index stays as it is.
    VdGePolyline3d::SetAt(index, point);
}

void VdGePolyline3dWithArc::SetBulgeAt(int index, double bulge)
{
    // Grows a short array first, so each index that names a vertex also names a bulge.
    m_bulges.SetSize(GetCount());
    m_bulges[index] = bulge;
}

double VdGePolyline3dWithArc::GetBulgeAt(int index) const
{
    static_cast<void>(m_vertices[index]); // the index must name a vertex
    // A vertex that reached the polyline through a base-class reference has bulge 0.
    return index < m_bulges.GetSize() ? m_bulges[index] : 0.0;
}

void VdGePolyline3dWithArc::ConvertFromPolyline(const AcDbPolyline* polyline)
{
    RemoveAll();
    if (polyline == nullptr)
    {
        SetClosed(0);
        return;
    }
    const int count = static_cast<int>(polyline->numVerts());
    // The override sizes vertices and bulges together, which the indexed writes below depend on.
    SetSize(count);
    for (int i = 0; i < count; ++i)
    {
        AcGePoint3d point;
        double bulge = 0.0;
        polyline->getPointAt(static_cast<unsigned int>(i), point);
        polyline->getBulgeAt(static_cast<unsigned int>(i), bulge);
        // Takes z from the point itself, where the base class puts the entity's elevation.
        m_vertices[i].Set(point);
        // Stored without the half-circle limit, which is applied only on filing.
        m_bulges[i] = bulge;
    }
    SetClosed(polyline->isClosed() ? 1 : 0);
}

void VdGePolyline3dWithArc::ConvertFrom3dPolyline(const AcDb3dPolyline* polyline)
{
    RemoveAll();
    if (polyline == nullptr)
    {
        SetClosed(0);
        return;
    }
    std::unique_ptr<AcDbObjectIterator> vertices(polyline->vertexIterator());
    for (vertices->start(); !vertices->done(); vertices->step())
    {
        AcDb3dPolylineVertex* vertex = nullptr;
        // Opening by id is tried first, and the result is remembered so that only a vertex opened
        // here is closed.
        bool opened = acdbOpenObject(vertex, vertices->objectId(), AcDb::kForRead) == Acad::eOk;
        if (!opened)
        {
            vertex = nullptr;
            // A null id marks a vertex outside a database, which the iterator hands over directly.
            // A vertex with an id that would not open stays null and is skipped.
            if (vertices->objectId().isNull())
                vertex = AcDb3dPolylineVertex::cast(vertices->entity());
        }
        if (vertex == nullptr)
            continue;
        const AcGePoint3d p = vertex->position();
        Add(p.x, p.y, p.z, 0.0);
        if (opened)
            vertex->close();
    }
    SetClosed(polyline->isClosed() ? 1 : 0);
}

void VdGePolyline3dWithArc::ConvertFromPoint3dArray(const AcGePoint3dArray& points, int closed)
{
    RemoveAll();
    SetSize(points.length());
    for (int i = 0; i < points.length(); ++i)
    {
        m_vertices[i].Set(points[i]);
        // Sets 0 outright, as the points bring no arc data.
        m_bulges[i] = 0.0;
    }
    SetClosed(closed);
}

AcDb3dPolyline* VdGePolyline3dWithArc::GetAcDb3dPolyline() const
{
    return VdGePolyline3d::GetAcDb3dPolyline();
}

AcDbPolyline* VdGePolyline3dWithArc::GetAcDbPolyline() const
{
    // The bulge array's own size is passed, so if it is shorter than the vertices the remaining
    // segments come out straight.
    return makeAcDbPolyline(m_bulges.GetData(), static_cast<int>(m_bulges.GetSize()));
}

// Drops the sign, then keeps 0 as 0 and brings other values into 0.1 to 10000: -0.05 gives 0.1,
// -25 gives 25 and 25000 gives 10000.
double VdGePolyline3dWithArc::limitedDistance(double distance)
{
    double d = std::fabs(distance);
    if (d > 0.0 && d < 0.1)
        d = 0.1;
    if (d > 10000.0)
        d = 10000.0;
    return d;
}
