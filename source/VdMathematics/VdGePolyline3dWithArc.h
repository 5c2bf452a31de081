#pragma once
// A 3-D polyline with one bulge per vertex (the bulge of the span from that vertex to the
// next, as the lightweight polyline defines it), and two distances kept for its users.
//
// Every operation that adds, removes or resizes vertices does the same to the bulges, the
// point-only Add forms included (they add a bulge of 0), so filing always finds one bulge per
// vertex. Filing: the VdGePolyline3d layout, then arc distance, line distance (doubles), the
// bulge count (int, the vertex count) and the bulges. A bulge whose magnitude exceeds 1 is
// stored and written as 0.

#include "VdGePolyline3d.h"

class VD_MATHEMATICS_API VdGePolyline3dWithArc : public VdGePolyline3d
{
    DECLARE_SERIAL(VdGePolyline3dWithArc)
public:
    VdGePolyline3dWithArc() = default;
    // n vertices at (0, 0, 0) with bulges 0.
    explicit VdGePolyline3dWithArc(int count);
    VdGePolyline3dWithArc(const VdGePolyline3dWithArc& other);
    VdGePolyline3dWithArc& operator=(const VdGePolyline3dWithArc& other);
    ~VdGePolyline3dWithArc() override = default;

    void Serialize(CArchive& ar) override;
    VdGePoint3d GetPoint3dAt(int index) const override { return VdGePolyline3d::GetPoint3dAt(index); }
    AcDbEntity* GetAcDbEntity() const override;

    void RemoveFirst() override;
    void RemoveLast() override;
    void RemoveAll() override;
    void RemoveAt(int index) override;
    void SetSize(int count) override;
    // The point-only forms append a bulge of 0.
    int Add(const VdGePoint3d& point) override;
    int Add(double x, double y, double z) override;
    using VdGePolyline3d::SetAt;
    // The entity's world vertices and bulges, and its closed flag.
    void ConvertFromPolyline(const AcDbPolyline* polyline) override;
    // Every vertex the entity's iterator yields (control vertices included), each with bulge 0.
    void ConvertFrom3dPolyline(const AcDb3dPolyline* polyline) override;
    void ConvertFromPoint3dArray(const AcGePoint3dArray& points, int closed) override;
    // The bulges are not carried over: a 3-D polyline entity has straight spans only.
    AcDb3dPolyline* GetAcDb3dPolyline() const override;
    // With the bulges; elevation 0.
    AcDbPolyline* GetAcDbPolyline() const override;

    virtual void SetAt(int index, const VdGePoint3d& point, double bulge);
    virtual void SetPointAt(int index, const VdGePoint3d& point);
    virtual void SetBulgeAt(int index, double bulge);
    virtual double GetBulgeAt(int index) const;
    virtual int Add(const VdGePoint3d& point, double bulge);
    virtual int Add(double x, double y, double z, double bulge);

    double GetArcDist() const { return m_arcDist; }
    double GetLineDist() const { return m_lineDist; }
    // The magnitude, raised to 0.1 when between 0 and 0.1 and cut to 10000; 0 stays 0.
    void SetArcDist(double distance) { m_arcDist = limitedDistance(distance); }
    void SetLineDist(double distance) { m_lineDist = limitedDistance(distance); }

private:
    static double limitedDistance(double distance);

    CArray<double, double> m_bulges;
    double m_arcDist = 5.0;
    double m_lineDist = 0.0;
};
