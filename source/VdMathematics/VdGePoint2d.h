/*
 * Keeps a pair of doubles that starts at zero, converts to and from AcGePoint2d, and gives access
 * by name or by index.
 */
#pragma once
// A serialisable 2-D point: x and y, filed as two doubles. Compared exactly (no tolerance).

#include "VdMathematicsExport.h"

#include "ge/AcGePoint2d.h"
#include "mfc/CObject.h"

class VD_MATHEMATICS_API VdGePoint2d : public CObject
{
    DECLARE_SERIAL(VdGePoint2d)
public:
    VdGePoint2d() = default;
    VdGePoint2d(double x, double y) : m_x(x), m_y(y) {}
    // Not explicit, so an AcGePoint2d can be passed wherever a VdGePoint2d is expected.
    VdGePoint2d(const AcGePoint2d& point) : m_x(point.x), m_y(point.y) {}
    VdGePoint2d(const VdGePoint2d& other) : CObject(), m_x(other.m_x), m_y(other.m_y) {}
    VdGePoint2d& operator=(const VdGePoint2d& other)
    {
        m_x = other.m_x;
        m_y = other.m_y;
        return *this;
    }
    ~VdGePoint2d() override = default;

    void Serialize(CArchive& ar) override;

    void Set(double x, double y)
    {
        m_x = x;
        m_y = y;
    }
    AcGePoint2d GetAcGePoint2d() const { return AcGePoint2d(m_x, m_y); }

    // Gives 1 or 0. With exact comparison 0.0 equals -0.0, while a point holding NaN does not even
    // equal itself.
    int operator==(const VdGePoint2d& other) const { return m_x == other.m_x && m_y == other.m_y ? 1 : 0; }
    int operator!=(const VdGePoint2d& other) const { return operator==(other) ? 0 : 1; }
    // y for index 1, x for every other index.
    double operator[](int index) const { return index == 1 ? m_y : m_x; }
    // Returns a reference, so one coordinate can be written alone: p[1] = 5.0 sets y, and p[7] =
    // 5.0 sets x.
    double& operator[](int index) { return index == 1 ? m_y : m_x; }

    double x() const { return m_x; }
    double y() const { return m_y; }

private:
    double m_x = 0.0;
    double m_y = 0.0;
};
