#pragma once
// A serialisable plane polyline: vertices (x, y) at one elevation, open or closed.
//
// Filing: closed flag (int), elevation (double), vertex count (int), the vertices (two doubles
// each). Indexes are not checked against the count beyond what the vertex array itself does.

#include "VdGePoint2d.h"
#include "VdGePolyline.h"

#include "ge/AcGeArrays.h"
#include "mfc/CArray.h"

class AcDbPolyline;

class VD_MATHEMATICS_API VdGePolyline2d : public VdGePolyline
{
    DECLARE_SERIAL(VdGePolyline2d)
public:
    VdGePolyline2d() = default;
    // n vertices at (0, 0).
    explicit VdGePolyline2d(int count);
    VdGePolyline2d(const VdGePolyline2d& other);
    VdGePolyline2d& operator=(const VdGePolyline2d& other);
    ~VdGePolyline2d() override = default;

    void Serialize(CArchive& ar) override;
    // (x, y, elevation).
    VdGePoint3d GetPoint3dAt(int index) const override;
    int IsClosed() const override { return m_closed; }
    int GetCount() const override { return static_cast<int>(m_vertices.GetSize()); }
    // GetAcDbPolyline.
    AcDbEntity* GetAcDbEntity() const override;

    virtual void SetClosed(int closed) { m_closed = closed; }
    virtual void SetElevation(double elevation) { m_elevation = elevation; }
    double GetElevation() const { return m_elevation; }

    VdGePoint2d& operator[](int index) { return m_vertices[index]; }
    const VdGePoint2d& operator[](int index) const { return m_vertices[index]; }
    VdGePoint2d& GetAt(int index) { return m_vertices[index]; }
    const VdGePoint2d& GetAt(int index) const { return m_vertices[index]; }
    void SetAt(int index, const VdGePoint2d& point) { m_vertices[index].Set(point.x(), point.y()); }
    // The new vertex's index.
    int Add(double x, double y) { return Add(VdGePoint2d(x, y)); }
    int Add(const VdGePoint2d& point) { return static_cast<int>(m_vertices.Add(point)); }
    void SetSize(int count) { m_vertices.SetSize(count < 0 ? 0 : count); }
    void RemoveAll() { m_vertices.RemoveAll(); }
    void RemoveAt(int index) { m_vertices.RemoveAt(index); }
    void RemoveFirst();
    void RemoveLast();

    // From the entity's vertices (their world x and y), closed flag and elevation; a null
    // entity gives an empty polyline.
    void ConvertFromPolyline(const AcDbPolyline* polyline);
    void ConvertFromPoint2dArray(const AcGePoint2dArray& points, double elevation, int closed);
    // x and y of the points; the elevation is z of the first point, 0 for no points.
    void ConvertFromPoint3dArray(const AcGePoint3dArray& points, int closed);
    // A new lightweight polyline (no bulges, default widths) at the elevation, closed as the
    // polyline; null when there are no vertices.
    AcDbPolyline* GetAcDbPolyline() const;

private:
    double m_elevation = 0.0;
    int m_closed = 0;
    CArray<VdGePoint2d, const VdGePoint2d&> m_vertices;
};
