#pragma once
// A serialisable 3-D polyline: vertices (x, y, z), open or closed.
//
// Filing: closed flag (int), vertex count (int), the vertices (three doubles each); a vertex z
// read that is not a finite number is kept as 0. The conversions from entities and arrays
// call the virtual RemoveAll, SetSize, Add and SetClosed, so the arc kind keeps its bulges.

#include "VdGePoint3d.h"
#include "VdGePolyline.h"

#include "ge/AcGeArrays.h"
#include "mfc/CArray.h"

class AcDb3dPolyline;
class AcDbPolyline;

class VD_MATHEMATICS_API VdGePolyline3d : public VdGePolyline
{
    DECLARE_SERIAL(VdGePolyline3d)
public:
    VdGePolyline3d() = default;
    // n vertices at (0, 0, 0).
    explicit VdGePolyline3d(int count);
    VdGePolyline3d(const VdGePolyline3d& other);
    VdGePolyline3d& operator=(const VdGePolyline3d& other);
    ~VdGePolyline3d() override = default;

    void Serialize(CArchive& ar) override;
    VdGePoint3d GetPoint3dAt(int index) const override { return m_vertices[index]; }
    int IsClosed() const override { return m_closed; }
    int GetCount() const override { return static_cast<int>(m_vertices.GetSize()); }
    // GetAcDb3dPolyline.
    AcDbEntity* GetAcDbEntity() const override;

    virtual void SetClosed(int closed) { m_closed = closed; }
    // RemoveFirst and RemoveLast do nothing on an empty polyline.
    virtual void RemoveFirst();
    virtual void RemoveLast();
    virtual void RemoveAll();
    virtual void RemoveAt(int index);
    virtual void SetSize(int count);
    virtual void SetAt(int index, const VdGePoint3d& point);
    // The new vertex's index.
    virtual int Add(const VdGePoint3d& point);
    virtual int Add(double x, double y, double z);
    // The entity's world vertices with its elevation as z, and its closed flag; a null entity
    // gives an empty polyline.
    virtual void ConvertFromPolyline(const AcDbPolyline* polyline);
    // The simple and fit vertices of the entity in order (spline control vertices are skipped),
    // and its closed flag. A vertex of a resident entity that cannot be opened is skipped.
    virtual void ConvertFrom3dPolyline(const AcDb3dPolyline* polyline);
    virtual void ConvertFromPoint3dArray(const AcGePoint3dArray& points, int closed);
    // A new 3-D polyline entity of simple vertices, closed as the polyline; null when empty.
    virtual AcDb3dPolyline* GetAcDb3dPolyline() const;
    // A new lightweight polyline from x and y (no bulges, default widths, elevation 0), closed
    // as the polyline; null when empty.
    virtual AcDbPolyline* GetAcDbPolyline() const;

    VdGePoint3d& operator[](int index) { return m_vertices[index]; }
    const VdGePoint3d& operator[](int index) const { return m_vertices[index]; }
    VdGePoint3d& GetAt(int index) { return m_vertices[index]; }
    const VdGePoint3d& GetAt(int index) const { return m_vertices[index]; }

protected:
    // A new lightweight polyline; vertex i gets bulges[i] when i < bulgeCount, else 0.
    AcDbPolyline* makeAcDbPolyline(const double* bulges, int bulgeCount) const;

    int m_closed = 0;
    CArray<VdGePoint3d, const VdGePoint3d&> m_vertices;
};
