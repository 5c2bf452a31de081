#pragma once
// A serialisable 3-D point: x, y and z, filed as three doubles; the element of a TIN's point
// part and of its ".pnt" file. Compared exactly (no tolerance).

#include "VdMathematicsExport.h"

#include "ge/AcGePoint3d.h"
#include "mfc/CObject.h"

class VD_MATHEMATICS_API VdGePoint3d : public CObject
{
    DECLARE_SERIAL(VdGePoint3d)
public:
    VdGePoint3d() = default;
    VdGePoint3d(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}
    VdGePoint3d(const AcGePoint3d& point) : m_x(point.x), m_y(point.y), m_z(point.z) {}
    VdGePoint3d(const VdGePoint3d& other) : CObject(), m_x(other.m_x), m_y(other.m_y), m_z(other.m_z) {}
    VdGePoint3d& operator=(const VdGePoint3d& other)
    {
        m_x = other.m_x;
        m_y = other.m_y;
        m_z = other.m_z;
        return *this;
    }
    ~VdGePoint3d() override = default;

    void Serialize(CArchive& ar) override;

    void Set(double x, double y, double z)
    {
        m_x = x;
        m_y = y;
        m_z = z;
    }
    void Set(const AcGePoint3d& point) { Set(point.x, point.y, point.z); }
    AcGePoint3d GetAcGePoint3d() const { return AcGePoint3d(m_x, m_y, m_z); }
    // (x, y, 0).
    AcGePoint3d GetAcGePoint3dPlan() const { return AcGePoint3d(m_x, m_y, 0.0); }

    int operator==(const VdGePoint3d& other) const
    {
        return m_x == other.m_x && m_y == other.m_y && m_z == other.m_z ? 1 : 0;
    }
    int operator!=(const VdGePoint3d& other) const { return operator==(other) ? 0 : 1; }
    // y for 1, z for 2, x for every other index.
    double operator[](int index) const { return index == 1 ? m_y : (index == 2 ? m_z : m_x); }
    double& operator[](int index) { return index == 1 ? m_y : (index == 2 ? m_z : m_x); }

    double x() const { return m_x; }
    double y() const { return m_y; }
    double z() const { return m_z; }

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
};
